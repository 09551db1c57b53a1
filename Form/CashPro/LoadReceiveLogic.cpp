/*
 * Turns typed text into listed receives, and checked receives back into ids. Find leads the way
 * in: Resolve makes a value and a type number of the text, TReceiveRuleClient fetches the
 * receives, and AddFound appends the new ones, after which a second fetch may bring in their
 * group. CollectChecked later reads the same list. No state is kept here; the list and the lookup
 * data belong to the caller, and CreateReceiveList has to lay out the list before the other
 * methods use it.
 */
#include "LoadReceiveLogic.h"

#include "SharedLookups.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ReceiveRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// A missing field and a null one both read as empty text, so callers need only one test.
QString lrText(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// aResult of the row whose aKey is aValue, looked up on a cursor of its own; empty when none.
QString lrLookUp(TClientDataSet& aDataSet, const QString& aKey, const QString& aValue,
                 QStringView aResult)
{
    if (aValue.isEmpty() || !aDataSet.Active() || !aDataSet.FindField(aKey))
        return QString();
    TClientDataSet rows;
    // Locating on a clone leaves the current row of aDataSet where it was.
    rows.CloneCursor(&aDataSet, true);
    return rows.Locate(aKey, OleVariant(aValue)) ? lrText(rows, aResult) : QString();
}

} // namespace

void TLoadReceiveLogic::CreateReceiveList(TClientDataSet& aList)
{
    // The shown numbers and the paid flag are held in the rows (set as a receive is listed
    // from the copies of the room and hand-tag lists), so that the grid's own cursor shows
    // them too.
    aList.Close();
    // Dropping the old fields first lets the method be called again on a list that already has a
    // layout.
    aList.ClearFields();
    aList.AddFields(parseFieldDefs(
        u"F_CHECKED BOOL (internal calc), F_ROOMSHOWID S20 (internal calc), "
        u"F_HANDBRANDSHOWID S20 (internal calc), F_ID S20, F_DATETIME DT, F_JOINID S20, "
        u"F_HASPAY BOOL (internal calc), F_ROOMID S20, F_HANDBRANDID S20, F_PAYID S30"));
    const std::pair<const char16_t*, const char16_t*> labels[] = {
        {u"F_CHECKED", u"选择"},       {u"F_ROOMSHOWID", u"房间"},   {u"F_HANDBRANDSHOWID", u"手牌"},
        {u"F_ID", u"接待单号"},        {u"F_DATETIME", u"接待时间"}, {u"F_JOINID", u"团体号"},
        {u"F_HASPAY", u"付款"}};
    for (const auto& [field, label] : labels)
        aList.FieldByName(QStringView(field))->SetDisplayLabel(QString::fromUtf16(label));
    aList.CreateDataSet();
}

TLoadReceiveLogic::Search TLoadReceiveLogic::Resolve(int aKind, const QString& aText,
                                                     TClientDataSet& aRooms,
                                                     TClientDataSet& aHandBrands)
{
    // The untouched default, not ok and without a message, is the answer for blank text and for an
    // unknown kind; Find then returns an empty message and nothing is shown.
    Search s;
    const QString value = aText.trimmed();
    if (value.isEmpty())
        return s;
    switch (aKind) {
    case HandBrand: {
        // The number on the tag, else the number of the card in it.
        QString id = lrLookUp(aHandBrands, u"F_SHOWID"_s, value, u"F_ID");
        if (id.isEmpty())
            id = lrLookUp(aHandBrands, u"F_CARDID"_s, value, u"F_ID");
        if (id.isEmpty()) {
            s.message = u"未找到对应手牌"_s;
            return s;
        }
        // Type 2 goes with a hand-tag id, 1 with a room id, 3 with a worker's archive id, and 0
        // with both group and receive numbers. A tag shown as "88" whose F_ID is "H5" is thus
        // searched as "H5" with type 2.
        s = {true, QString(), id, 2, true};
        return s;
    }
    // The value is already the group, so no follow-up is asked for. Like a receive number it goes
    // out as typed, and one that matches nothing brings no message.
    case Join:
        return {true, QString(), value, 0, false};
    case Room: {
        const QString id = lrLookUp(aRooms, u"F_SHOWID"_s, value, u"F_ID");
        if (id.isEmpty()) {
            s.message = u"无效的房间号"_s;
            return s;
        }
        return {true, QString(), id, 1, true};
    }
    case Receive:
        return {true, QString(), value, 0, true};
    case Worker: {
        const QString archives = GetArchivesIDByWorkerID(value);
        if (archives.isEmpty()) {
            s.message = u"未找到员工:"_s + value;
            return s;
        }
        return {true, QString(), archives, 3, true};
    }
    default:
        return s;
    }
}

QString TLoadReceiveLogic::AddFound(TClientDataSet& aList, TClientDataSet& aFound,
                                    TClientDataSet& aRooms, TClientDataSet& aHandBrands)
{
    QString group;
    if (!aFound.Active())
        return group;
    // A cursor of its own over the list, which sees the rows appended meanwhile.
    TClientDataSet listed;
    listed.CloneCursor(&aList, true);
    for (aFound.First(); !aFound.Eof(); aFound.Next()) {
        const QString id = lrText(aFound, u"F_ID");
        // Skips receives from earlier searches as well as repeats within aFound. A skipped row
        // does not supply the group either, so repeating a search whose receives are all listed
        // starts no follow-up.
        if (listed.Locate(u"F_ID"_s, OleVariant(id)))
            continue;
        const QString payID = lrText(aFound, u"F_PAYID");
        aList.Append();
        // Any pay id leaves the row unchecked, even that of the checkout in progress, which is not
        // known here. If the cashier checks such a row, CollectChecked accepts it.
        aList.FieldByName(u"F_CHECKED")->SetAsBoolean(payID.isEmpty());
        for (const QStringView field :
             {u"F_ID", u"F_ROOMID", u"F_HANDBRANDID", u"F_DATETIME", u"F_JOINID", u"F_PAYID"}) {
            // A field the answer lacks stays unset in the new row.
            if (const TField* from = aFound.FindField(field))
                aList.FieldByName(field)->SetValue(from->Value());
        }
        aList.FieldByName(u"F_ROOMSHOWID")
            ->SetAsString(lrLookUp(aRooms, u"F_ID"_s, lrText(aFound, u"F_ROOMID"), u"F_SHOWID"));
        aList.FieldByName(u"F_HANDBRANDSHOWID")
            ->SetAsString(lrLookUp(aHandBrands, u"F_ID"_s, lrText(aFound, u"F_HANDBRANDID"), u"F_SHOWID"));
        aList.FieldByName(u"F_HASPAY")->SetAsBoolean(!payID.isEmpty());
        aList.Post();
        if (group.isEmpty())
            group = lrText(aFound, u"F_JOINID");
    }
    return group;
}

QString TLoadReceiveLogic::Find(TClientDataSet& aList, int aKind, const QString& aText,
                                TClientDataSet& aRooms, TClientDataSet& aHandBrands)
{
    const Search s = Resolve(aKind, aText, aRooms, aHandBrands);
    if (!s.ok)
        return s.message;
    TClientDataSet found;
    found.SetData(TReceiveRuleClient().FindReceive(s.value, s.type));
    const QString group = AddFound(aList, found, aRooms, aHandBrands);
    // Only the first group is followed. If a room search finds A in group G1 and B in G2, G1 is
    // fetched and its members other than A and B are appended; G2 is not fetched, and the result
    // of the second AddFound is ignored.
    if (s.followGroup && !group.isEmpty()) {
        found.SetData(TReceiveRuleClient().FindReceive(group, 0));
        AddFound(aList, found, aRooms, aHandBrands);
    }
    return QString();
}

bool TLoadReceiveLogic::IsOtherPayment(const QString& aReceivePayID, const QString& aPayID)
{
    // With no pay id for the checkout, every receive that has one counts as another payment's; a
    // receive without one never does.
    return !aReceivePayID.isEmpty() && aReceivePayID != aPayID;
}

TLoadReceiveLogic::AddResult TLoadReceiveLogic::CollectChecked(TClientDataSet& aList,
                                                          const QString& aPayID)
{
    AddResult j;
    // Completes an edit still pending in the list, so that a box checked just before the click is
    // counted by the clone below.
    aList.CheckBrowseMode();
    TClientDataSet rows;
    rows.CloneCursor(&aList, true);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (!rows.FieldByName(u"F_CHECKED")->AsBoolean())
            continue;
        ++j.checked;
        // A receive paid under another payment keeps its own payments: loading it here would
        // count its lines twice, so it is left out as the notice says.
        if (IsOtherPayment(lrText(rows, u"F_PAYID"), aPayID)) {
            ++j.ignored;
            continue;
        }
        j.ids << lrText(rows, u"F_ID");
    }
    if (j.checked == 0) {
        // close stays false here, which keeps the dialog open.
        j.message = u"未选择接待单"_s;
        return j;
    }
    // With three checked and one of them paid elsewhere, the notice says 3 and 1 and two ids go
    // back. If all three are paid elsewhere, close is still set and ids is empty, so a caller must
    // accept an empty list.
    if (j.ignored > 0)
        j.message = u"注意: \r\n您共选择了%1张接待单\r\n其中%2张接待单已有支付记录, 将忽略这些接待单!"_s
                        .arg(j.checked)
                        .arg(j.ignored);
    j.close = true;
    return j;
}
