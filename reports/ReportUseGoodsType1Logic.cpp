/*
 * Keeps a shop's list of report sub-classes in step with the classification and sends the changes
 * to the server. Load fetches the rows of gShopID, then adds and deletes rows in the client
 * dataset; like the user's edits, these stay in its change log until Save sends them. TickAll and
 * TickUsed differ only in the test they give tickAndSave, which sets the flags, saves and loads
 * again. The classification is read through cloned cursors, so the current row of the shared
 * dataset does not move.
 */
#include "ReportUseGoodsType1Logic.h"

#include "AppInfo.h"
#include "DefineUnt.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/GoodsType1RuleClient.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

QString rugText(const TClientDataSet& aDs, const QString& aField)
{
    const TField* f = aDs.FindField(aField);
    // A missing field, a null and a blank value all read as empty text, so callers need only one
    // test.
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

TReportUseGoodsType1Logic::TReportUseGoodsType1Logic()
{
    cdsReportUseGoodsType1.SetName(u"cdsReportUseGoodsType1"_s);
    cdsGoodsType1Used.SetName(u"cdsGoodsType1Used"_s);
}

TClientDataSet* TReportUseGoodsType1Logic::GoodsTypes() const
{
    // m_types, when set, takes the place of the shared dataset. The result can be null or closed,
    // so callers check both.
    return m_types ? m_types : CdsDataSet(&TCdsDSSM::cdsGoodsType1);
}

QString TReportUseGoodsType1Logic::TypeName(const QString& aTypeID) const
{
    TClientDataSet* types = GoodsTypes();
    if (!types || !types->Active())
        return {};
    TClientDataSet walk;
    // Reset is true, so the clone starts without the source's filter and also finds sub-classes
    // hidden there.
    walk.CloneCursor(types, true);
    return walk.Locate(u"F_ID"_s, OleVariant(aTypeID)) ? rugText(walk, u"F_NAME"_s) : QString();
}

void TReportUseGoodsType1Logic::Load()
{
    TClientDataSet& list = cdsReportUseGoodsType1;
    // The filter must go before the rows are walked: a row it hid would be missing from listed,
    // and the completion would add its sub-class a second time.
    list.SetFiltered(false);
    list.SetFilter(QString());
    list.Close();
    list.DisableControls();
    // Controls are enabled again by the destructor, so this also happens on the early return below
    // and when a server call throws.
    struct Resume
    {
        TClientDataSet& ds;
        ~Resume() { ds.EnableControls(); }
    } resume{list};
    list.SetData(TGoodsType1RuleClient().GetReportUseType1Data(gShopID, false));
    list.Open();
    TClientDataSet* shared = GoodsTypes();
    // Without the classification the list stays as the server sent it. Going on would leave known
    // empty, and the clean-up would delete every row.
    if (!shared || !shared->Active())
        return;
    TClientDataSet types;
    types.CloneCursor(shared, true);
    QSet<QString> listed;
    for (list.First(); !list.Eof(); list.Next())
        listed.insert(rugText(list, u"F_GOODSTYPE1"_s));
    QSet<QString> known;
    TAutoIDRuleClient ids;
    // Completion: every sub-class without a row gets one, not shown until ticked.
    for (types.First(); !types.Eof(); types.Next()) {
        const QString type = rugText(types, u"F_ID"_s);
        known.insert(type);
        if (type.isEmpty() || listed.contains(type))
            continue;
        list.Append();
        list.FieldByName(u"F_ID"_s)->SetAsString(
            ids.GetNewStringIDByShop(T_ReportUseGoodsType1, gShopID));
        list.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
        list.FieldByName(u"F_GOODSTYPE1"_s)->SetAsString(type);
        list.FieldByName(u"F_IsReportView"_s)->SetAsInteger(0);
        list.Post();
        // Keeps a sub-class that occurs twice in the classification from getting two rows.
        listed.insert(type);
    }
    // Clean-up: rows of sub-classes the classification no longer has.
    list.First();
    while (!list.Eof()) {
        // Delete already makes the following row current, so Next is called only for a row that is
        // kept; calling it after both would skip a row unchecked.
        if (!known.contains(rugText(list, u"F_GOODSTYPE1"_s)))
            list.Delete();
        else
            list.Next();
    }
    list.First();
}

TReportUseGoodsType1Logic::TSaved TReportUseGoodsType1Logic::Save(QString& oMessage)
{
    TClientDataSet& list = cdsReportUseGoodsType1;
    if (!list.Active())
        return TSaved::Nothing;
    // A row still being edited is not in the change log yet. Without this Post, ChangeCount could
    // be 0 and the last edit would be left out.
    if (list.State() == dsEdit || list.State() == dsInsert)
        list.Post();
    if (list.ChangeCount() == 0)
        return TSaved::Nothing;
    int errors = 0;
    oMessage.clear();
    // The delta holds just the changes, including rows that Load added or removed. So a save can
    // have work to do although the user changed nothing.
    TGoodsType1RuleClient().SaveReportUseType1Data(list.Delta(), errors, oMessage);
    if (errors != 0)
        return TSaved::Failed;
    // Makes the saved rows the new starting point; otherwise the next Save would send the same
    // changes again. On failure the log is kept for another try.
    list.MergeChangeLog();
    return TSaved::Saved;
}

void TReportUseGoodsType1Logic::tickAndSave(const std::function<bool(const QString&)>& aTick,
                                            const std::function<void(const QString&)>& aShow)
{
    TClientDataSet& list = cdsReportUseGoodsType1;
    if (list.Active() && !list.IsEmpty()) {
        list.DisableControls();
        // Rows hidden by the filter are not visited, so with a mask typed only the rows on view
        // are ticked.
        for (list.First(); !list.Eof(); list.Next()) {
            // Rows already at 1 are left alone to keep them out of the change log. If all are
            // ticked and nothing else has changed, Save then finds no changes.
            if (!aTick(rugText(list, u"F_GOODSTYPE1"_s)) ||
                list.FieldByName(u"F_IsReportView"_s)->AsInteger() == 1)
                continue;
            list.Edit();
            list.FieldByName(u"F_IsReportView"_s)->SetAsInteger(1);
            list.Post();
        }
        list.EnableControls();
    }
    QString message;
    // Called even if no row was ticked, since earlier edits may still wait in the change log.
    switch (Save(message)) {
    case TSaved::Nothing:
        aShow(u"数据未修改"_s);
        break;
    case TSaved::Saved:
        aShow(u"保存成功"_s);
        break;
    case TSaved::Failed:
        aShow(u"保存失败:"_s + message);
        break;
    }
    // Runs whatever the outcome. After a failure the ticks that were not saved are therefore
    // replaced by the server's rows.
    Load();
}

void TReportUseGoodsType1Logic::TickAll(const std::function<void(const QString&)>& aShow)
{
    tickAndSave([](const QString&) { return true; }, aShow);
}

void TReportUseGoodsType1Logic::TickUsed(const std::function<void(const QString&)>& aShow)
{
    cdsGoodsType1Used.Close();
    cdsGoodsType1Used.SetData(TGoodsType1RuleClient().GetGoodsType1UsedData(gShopID, true));
    cdsGoodsType1Used.Open();
    QSet<QString> used;
    for (cdsGoodsType1Used.First(); !cdsGoodsType1Used.Eof(); cdsGoodsType1Used.Next())
        used.insert(rugText(cdsGoodsType1Used, u"F_GOODSTYPE1ID"_s));
    // Capturing used by reference is enough, because tickAndSave calls the test only before it
    // returns.
    tickAndSave([&used](const QString& aType) { return used.contains(aType); }, aShow);
}

QString TReportUseGoodsType1Logic::InFilter(const QStringList& aTypeIDs)
{
    QStringList quoted;
    // The id is taken by value because replace changes it in place. The ids A1 and B'2 give
    // F_GOODSTYPE1 in('A1','B''2'). An empty list would give "in()", so Filter returns before
    // calling this without ids.
    for (QString id : aTypeIDs)
        quoted << u'\'' + id.replace(u'\'', u"''"_s) + u'\'';
    return u"F_GOODSTYPE1 in("_s + quoted.join(u',') + u')';
}

void TReportUseGoodsType1Logic::Filter(const QString& aText)
{
    TClientDataSet& list = cdsReportUseGoodsType1;
    if (aText.isEmpty()) {
        list.SetFiltered(false);
        return;
    }
    TClientDataSet* shared = GoodsTypes();
    if (!shared || !shared->Active())
        return;
    // The names are matched in code: what is typed is text, never part of an expression.
    TClientDataSet types;
    types.CloneCursor(shared, true);
    QStringList ids;
    for (types.First(); !types.Eof(); types.Next())
        if (rugText(types, u"F_NAME"_s).contains(aText, Qt::CaseInsensitive))
            ids << rugText(types, u"F_ID"_s);
    // The former filter stays in force: if "ab" matched and "abx" matches nothing, the rows for
    // "ab" remain.
    if (ids.isEmpty())
        return;
    list.SetFilter(InFilter(ids));
    list.SetFiltered(true);
}
