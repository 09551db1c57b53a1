/*
 * Keeps the open bills in two parallel lists and moves copies of them to a third, the chosen list.
 * LoadReceives fills the first two from the server; a scan then filters the waiting list, while
 * Choose searches the unfiltered copy so that members hidden by the scan are still found. Save
 * sends the chosen numbers to the server and, on success, starts over with LoadReceives.
 */
#include "GroupLogic.h"

#include "AppInfo.h"
#include "proxies/ReceiveRuleClient.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// A missing field and a null value both read as an empty string, so callers test for one case.
QString grpText(const TClientDataSet& ds, const QString& aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Inner quotes are doubled so that typed text cannot end the literal early: 8'1 becomes '8''1'.
QString grpLiteral(const QString& aText)
{
    QString quoted = aText;
    quoted.replace(u'\'', u"''"_s);
    return u'\'' + quoted + u'\'';
}

// Appends the current row of aFrom to aTo. A field the source lacks stays unset in the new row.
// The source cursor is not moved, so this can be called inside a walk over it.
void grpCopy(const TClientDataSet& aFrom, TClientDataSet& aTo)
{
    aTo.Append();
    for (const QString& f : {u"F_ID"_s, u"F_ROOMShowID"_s, u"F_HandBrandShowID"_s,
                             u"F_DATETIME"_s, u"F_GATHERINGSUM"_s, u"F_JoinID"_s}) {
        if (const TField* from = aFrom.FindField(f))
            aTo.FieldByName(f)->SetValue(from->Value());
    }
    aTo.Post();
}

} // namespace

TGroupLogic::TGroupLogic()
{
    for (TClientDataSet* ds : {&cdsReceiveNotCheckout, &cdsReceiveClone, &cdsSelected}) {
        ds->AddFieldDef(u"F_ID"_s, ftString, 20);
        ds->AddFieldDef(u"F_DATETIME"_s, ftDateTime);
        ds->AddFieldDef(u"F_GATHERINGSUM"_s, ftCurrency);
        ds->AddFieldDef(u"F_ROOMShowID"_s, ftString, 10);
        ds->AddFieldDef(u"F_HandBrandShowID"_s, ftString, 10);
        ds->AddFieldDef(u"F_JoinID"_s, ftString, 10);
        // The fields exist once the data set is created, so the display handler is attached after
        // this.
        ds->CreateDataSet();
        // What the grids show for the group: a tick when the bill has one.
        ds->FieldByName(u"F_JoinID"_s)->OnGetText = [](TField& f, QString& text, bool) {
            text = f.AsString().trimmed().isEmpty() ? QString() : u"√"_s;
        };
    }
}

void TGroupLogic::LoadReceives()
{
    for (TClientDataSet* ds : {&cdsReceiveNotCheckout, &cdsReceiveClone, &cdsSelected}) {
        // A scan may have left the waiting list filtered; the filter goes off first so that
        // emptying and refilling deal with all rows.
        ds->SetFiltered(false);
        ds->EmptyDataSet();
    }
    TClientDataSet open;
    open.SetData(TReceiveRuleClient().GetVReceiveNotCheckOut(gShopID));
    for (open.First(); !open.Eof(); open.Next()) {
        grpCopy(open, cdsReceiveNotCheckout);
        grpCopy(open, cdsReceiveClone);
    }
    for (TClientDataSet* ds : {&cdsReceiveNotCheckout, &cdsReceiveClone, &cdsSelected}) {
        // Merging the change log makes the loaded rows the starting state instead of pending
        // inserts.
        ds->MergeChangeLog();
        ds->First();
    }
}

QString TGroupLogic::ScanFilter(const QString& aScan)
{
    if (aScan.isEmpty())
        return {};
    const QString literal = grpLiteral(aScan);
    return u"F_HandBrandShowID = "_s + literal + u" OR F_ROOMShowID = "_s + literal;
}

int TGroupLogic::ApplyScan(const QString& aScan)
{
    const QString filter = ScanFilter(aScan.trimmed());
    cdsReceiveNotCheckout.SetFiltered(false);
    cdsReceiveNotCheckout.SetFilter(filter);
    cdsReceiveNotCheckout.SetFiltered(!filter.isEmpty());
    cdsReceiveNotCheckout.First();
    return cdsReceiveNotCheckout.RecordCount();
}

void TGroupLogic::Scan(const QString& aScan)
{
    // A scan that leaves two or more bills just narrows the list. The blank test matters when the
    // shop has a single open bill: an empty scan also counts 1, but must not choose it.
    if (ApplyScan(aScan) == 1 && !aScan.trimmed().isEmpty()) {
        cdsReceiveNotCheckout.First();
        Choose(grpText(cdsReceiveNotCheckout, u"F_ID"_s));
    }
}

// With bills 1 and 2 in group 7 and bill 3 in none, choosing 1 adds 1 and 2, and choosing 3 adds 3
// alone. False also comes back for an empty number or one that is not among the loaded bills.
bool TGroupLogic::Choose(const QString& aReceiveID)
{
    if (aReceiveID.isEmpty() || cdsSelected.Locate(u"F_ID"_s, OleVariant(aReceiveID)) ||
        !cdsReceiveClone.Locate(u"F_ID"_s, OleVariant(aReceiveID)))
        return false;
    const QString join = grpText(cdsReceiveClone, u"F_JoinID"_s).trimmed();
    if (join.isEmpty()) {
        grpCopy(cdsReceiveClone, cdsSelected);
    } else {
        // This walk moves the cursor of cdsReceiveClone, so the group number was copied out
        // beforehand. Members still on the chosen list are skipped to avoid duplicates.
        for (cdsReceiveClone.First(); !cdsReceiveClone.Eof(); cdsReceiveClone.Next()) {
            if (grpText(cdsReceiveClone, u"F_JoinID"_s).trimmed() == join &&
                !cdsSelected.Locate(u"F_ID"_s,
                                    OleVariant(grpText(cdsReceiveClone, u"F_ID"_s))))
                grpCopy(cdsReceiveClone, cdsSelected);
        }
    }
    cdsSelected.MergeChangeLog();
    return true;
}

void TGroupLogic::RemoveSelected(const QString& aReceiveID)
{
    if (cdsSelected.Locate(u"F_ID"_s, OleVariant(aReceiveID))) {
        cdsSelected.Delete();
        cdsSelected.MergeChangeLog();
    }
}

void TGroupLogic::RemoveAll()
{
    cdsSelected.EmptyDataSet();
    cdsSelected.MergeChangeLog();
}

QString TGroupLogic::SelectedIDs() const
{
    QStringList ids;
    TClientDataSet walk;
    // A cloned cursor leaves the current row of cdsSelected where it is. CloneCursor takes a
    // non-const pointer, hence the cast.
    walk.CloneCursor(const_cast<TClientDataSet*>(&cdsSelected), true);
    for (walk.First(); !walk.Eof(); walk.Next())
        ids << grpText(walk, u"F_ID"_s);
    return ids.join(u',');
}

bool TGroupLogic::Save(QString& oMessage)
{
    oMessage.clear();
    const QString ids = SelectedIDs();
    if (ids.isEmpty())
        return false;
    if (!TReceiveRuleClient().GroupReceive(ids, gUserName, gShopID, oMessage))
        return false;
    // Reached on success alone, so a refused save keeps the chosen bills.
    LoadReceives();
    return true;
}
