/*
 * Decides what the open-bill browser shows and carries its changes to the server through rule
 * client proxies. A load runs through LoadDataSourceTask, which posts packets as messages; Merge
 * hands them to TakeReceives and TakeConsumes, which rebuild the datasets, fill the browser's own
 * columns and set the display texts. Bills, consume lines and hang records sit in shared datasets:
 * the lines follow the current bill, and the hang records decide the bill's hang mark. The room,
 * hand brand and goods lists should be open before a load, because the shown numbers and names are
 * looked up in them while a packet is taken. The remaining code works out periods, filters, row
 * colours and refusals, mostly from its arguments alone.
 */
#include "ReceiveBrowseLogic.h"

#include "ReceiveQueryLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "catalogue/CdsDSSMLogic.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/DataPacket.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"

#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// In Qt formats MM is the month and mm the minute, and hh without an AM/PM mark runs from 00 to
// 23, so swapping the case changes the value without any error.
const QString kBrowseDateTimeFormat = u"yyyy-MM-dd hh:mm:ss"_s;

// Tries three spellings in turn, so "09:30:00", "9:30:00" and "09:30" all give half past nine.
// Text that fits none of them, empty text included, counts as midnight, so callers never get an
// invalid time.
QTime rblBrowseTime(const QString& aText)
{
    QTime t = QTime::fromString(aText.trimmed(), u"hh:mm:ss"_s);
    if (!t.isValid())
        t = QTime::fromString(aText.trimmed(), u"h:mm:ss"_s);
    if (!t.isValid())
        t = QTime::fromString(aText.trimmed(), u"hh:mm"_s);
    return t.isValid() ? t : QTime(0, 0);
}

// A field the dataset lacks and a field that is null both read as empty text, so callers need no
// check of their own when a packet comes without a column.
QString rbBrowseText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Quotes a text as a literal of the dataset filter language.
QString rbBrowseQuoted(const QString& aText)
{
    // Doubling the inner quotes keeps the literal whole: a'b becomes 'a''b', where a single quote
    // would end the text early and break the expression.
    QString q = aText;
    q.replace(u'\'', u"''"_s);
    return u'\'' + q + u'\'';
}

// Loads a packet with the persistent fields it carries, plus the browser's calculated ones.
void rbBrowseLoadWith(TClientDataSet& ds, const OleVariant& aData, const QList<TFieldDef>& aCalc)
{
    // The packet is checked before the dataset is closed, so a value that is no packet throws
    // while the old rows are still in place.
    const std::shared_ptr<const DataPacket> packet = aData.packet();
    if (!packet)
        throw std::runtime_error("not a packet");
    ds.Close();
    ds.ClearFields();
    for (const TFieldDef& def : packet->fields())
        ds.AddField(def);
    // A column the packet already brings wins over the calculated one of the same name. Callers
    // therefore test for fkInternalCalc before filling a column, so that values sent by the server
    // are not overwritten.
    for (const TFieldDef& calc : aCalc)
        if (!ds.FindField(calc.Name))
            ds.AddField(calc);
    ds.SetData(aData);
}

TFieldDef rbBrowseCalc(const QString& aName, TFieldType aType, const QString& aLabel)
{
    TFieldDef d;
    d.Name = aName;
    d.DataType = aType;
    // Held in the record, so that the grids' own cursors see it too.
    d.FieldKind = fkInternalCalc;
    d.DisplayLabel = aLabel;
    return d;
}

// Being noexcept, it lets no exception out of a step, so the steps after it run even when a server
// call throws.
template <class Step>
void rbBrowseStep(Step&& aStep) noexcept
{
    try {
        aStep();
    } catch (...) {
        // A failed read keeps that list as it was; the load still finishes.
    }
}

} // namespace

QVariantMap TReceiveBrowseLoadParams::toMap() const
{
    return {{u"StartDate"_s, StartDate},
            {u"EndDate"_s, EndDate},
            {u"Shop"_s, Shop},
            {u"IsNotCheckOut"_s, IsNotCheckOut}};
}

QString TBrowsePeriod::StartText() const
{
    return Start.toString(kBrowseDateTimeFormat);
}

QString TBrowsePeriod::EndText() const
{
    return End.toString(kBrowseDateTimeFormat);
}

TReceiveBrowseLogic::TReceiveBrowseLogic()
    : cdsReceive(u"cdsReceive"_s), cdsConsume(u"cdsConsume"_s), cdsGoods(u"cdsGoods"_s),
      cdsHangReceives(u"cdsHangReceives"_s), cdsHangReceivesClone(u"cdsHangReceivesClone"_s),
      cdsWorker(u"cdsWorker"_s)
{
}

// True when the business day ends on the next calendar day, as with 09:00 to 02:00. Equal times
// count too and make a day of 24 hours; two unreadable texts both become midnight and so land here
// as well.
bool TReceiveBrowseLogic::PastMidnight(const QString& aStart, const QString& aEnd)
{
    return rblBrowseTime(aStart) >= rblBrowseTime(aEnd);
}

// Finds the date on which the running business day began. With hours 09:00 to 02:00, 01:30 on 3
// May still belongs to 2 May, while 10:00 on 3 May gives 3 May. The closing minute itself,
// 02:00:00, counts to the old day.
QDate TReceiveBrowseLogic::BaseDay(const QString& aStart, const QString& aEnd,
                                   const QDateTime& aNow)
{
    if (PastMidnight(aStart, aEnd) && aNow.time() <= rblBrowseTime(aEnd))
        return aNow.date().addDays(-1);
    return aNow.date();
}

TBrowsePeriod TReceiveBrowseLogic::DefaultPeriod(const QString& aStart, const QString& aEnd,
                                                 const QDateTime& aNow)
{
    return QuickPeriod(0, aStart, aEnd, aNow);
}

// Turns a quick choice into a start and an end, counted from the business day and not from the
// calendar date. The numbers match the order of the texts in QuickChoices, so the two must change
// together.
TBrowsePeriod TReceiveBrowseLogic::QuickPeriod(int aChoice, const QString& aStart,
                                               const QString& aEnd, const QDateTime& aNow)
{
    const QDate d = BaseDay(aStart, aEnd, aNow);
    const bool past = PastMidnight(aStart, aEnd);
    const QTime start = rblBrowseTime(aStart);
    const QTime end = rblBrowseTime(aEnd);
    TBrowsePeriod p;
    switch (aChoice) {
    // The day before the business day. With hours 09:00 to 02:00 and a business day of 3 May this
    // runs from 2 May 09:00 to 3 May 02:00; with hours 09:00 to 18:00 both ends fall on 2 May.
    case 1:
        p.Start = QDateTime(d.addDays(-1), start);
        p.End = QDateTime(past ? d : d.addDays(-1), end);
        break;
    case 2:
        if (aNow.date().day() == 1) {
            p.Start = QDateTime(d, start);
            p.End = QDateTime(d.addDays(1), end);
        } else {
            const QDate today = aNow.date();
            p.Start = QDateTime(QDate(today.year(), today.month(), 1), start);
            p.End = QDateTime(d, end);
        }
        break;
    // Choice 0 and any number without a case of its own give the current business day, for example
    // 3 May 09:00 to 4 May 02:00. DefaultPeriod relies on this.
    default:
        p.Start = QDateTime(d, start);
        p.End = QDateTime(past ? d.addDays(1) : d, end);
        break;
    }
    return p;
}

// The list position is the choice number QuickPeriod expects, so a new text belongs at the end.
// Right 109 is tested first because it gives the longer list; with neither right there is nothing
// to choose.
QStringList TReceiveBrowseLogic::QuickChoices(bool aRight109, bool aRight222)
{
    if (aRight109)
        return {u"当日"_s, u"昨日"_s, u"本月"_s};
    if (aRight222)
        return {u"当日"_s, u"昨日"_s};
    return {};
}

// Works from its parameters and the context alone and touches none of the datasets; the rows
// travel as messages and are put in place by Merge.
void TReceiveBrowseLogic::LoadDataSourceTask(TTaskContext& aContext,
                                             const TReceiveBrowseLoadParams& aParams)
{
    // Merge ignores this message; it is there for a receiver that wants to know the load has
    // begun.
    aContext.post(ReceiveBrowseMsg::Start, u"START"_s);
    rbBrowseStep([&] {
        TReceiveRuleClient p;
        const OleVariant rows =
            aParams.IsNotCheckOut
                ? p.GetNotCheckOutPart(aParams.Shop)
                : p.GetCheckOutedBetweenDate(aParams.Shop, aParams.StartDate, aParams.EndDate);
        aContext.post(ReceiveBrowseMsg::Receives, QVariant::fromValue(rows));
    });
    // The lines are read in a step of their own, so they still arrive when the read of the bills
    // fails, and the other way round. Both steps use the same shops and period, which keeps lines
    // and bills matching.
    rbBrowseStep([&] {
        TConsumeRuleClient p;
        const OleVariant rows =
            aParams.IsNotCheckOut
                ? p.GetNotCheckOut(aParams.Shop)
                : p.GetCheckOutedBetweenDate(aParams.Shop, aParams.StartDate, aParams.EndDate);
        aContext.post(ReceiveBrowseMsg::Consumes, QVariant::fromValue(rows));
    });
    // Posted whether or not the reads succeeded, since this message is what makes Merge report the
    // end of the load.
    aContext.post(ReceiveBrowseMsg::Finish, u"FINISH"_s);
}

// Returns true for the finish message and false for everything else, including a packet that was
// taken and one that failed. The result therefore says that the load is over, not that it worked.
bool TReceiveBrowseLogic::Merge(int aId, const QVariant& aValue)
{
    if (aId == ReceiveBrowseMsg::Finish)
        return true;
    if (aId != ReceiveBrowseMsg::Receives && aId != ReceiveBrowseMsg::Consumes)
        return false;
    if (!aValue.canConvert<OleVariant>())
        return false;
    try {
        if (aId == ReceiveBrowseMsg::Receives)
            TakeReceives(aValue.value<OleVariant>());
        else
            TakeConsumes(aValue.value<OleVariant>());
    } catch (...) {
        // A packet that cannot be taken leaves the list as it was; the next load mends it.
    }
    return false;
}

void TReceiveBrowseLogic::TakeReceives(const OleVariant& aData)
{
    // The user's filter is remembered across the reload and put back after the marks are filled,
    // so a search stays in force when the list is refreshed.
    const QString filter = cdsReceive.Filter();
    const bool filtered = cdsReceive.Filtered();
    cdsReceive.DisableControls();
    LoadWithShowIDs(cdsReceive, aData, Rooms, HandBrands,
                    {rbBrowseCalc(u"F_FEMALEAMOUNT"_s, ftInteger, u"女宾数"_s),
                     rbBrowseCalc(u"F_ISHANG"_s, ftBoolean, u"挂单"_s)});
    // The marks the grid shows: a hang, and a lock by the server (1; a lock released by hand
    // is 2).
    if (TField* hang = cdsReceive.FindField(u"F_ISHANG"))
        hang->OnGetText = [](TField& aField, QString& aText, bool) {
            aText = TCdsDSSMLogic::checkMarkText(aField.AsBoolean() ? 1 : 0);
        };
    if (TField* lock = cdsReceive.FindField(u"F_RecieveLockingState"))
        lock->OnGetText = [](TField& aField, QString& aText, bool) {
            aText = TCdsDSSMLogic::checkMarkText(aField.AsInteger());
        };
    // Any value other than 1, a null included, shows as "否".
    for (const char16_t* flag : {u"F_IsContinuous", u"F_IsChangedTheOrder"})
        if (TField* f = cdsReceive.FindField(flag))
            f->OnGetText = [](TField& aField, QString& aText, bool) {
                aText = aField.AsInteger() == 1 ? u"是"_s : u"否"_s;
            };
    // A bill that starts a run of continued bills carries the marker, not a number.
    if (TField* f = cdsReceive.FindField(u"F_ContinuousId"))
        f->OnGetText = [](TField& aField, QString& aText, bool) {
            const QString id = aField.AsString();
            aText = id == u"IsContinuous"_s ? QString() : id;
        };
    if (TField* f = cdsReceive.FindField(u"F_DATETIME"))
        f->SetDisplayFormat(u"yyyy-MM-dd hh:mm"_s);
    // Marks the new bills from the hang records already in memory; records that arrive later bring
    // TakeHangReceives, which marks the bills again.
    MarkReceives();
    cdsReceive.SetFilter(filter);
    cdsReceive.SetFiltered(filtered);
    cdsReceive.First();
    cdsReceive.EnableControls();
}

void TReceiveBrowseLogic::TakeConsumes(const OleVariant& aData)
{
    cdsConsume.DisableControls();
    // The link to the bills is cut for the load. While it is in force the dataset shows the
    // current bill's lines, and the loop below would fill the sum and name for those alone.
    cdsConsume.SetMasterSource(nullptr, QString(), QString());
    TFieldDef sumDef = rbBrowseCalc(u"F_Sum"_s, ftCurrency, u"金额"_s);
    sumDef.DisplayFormat = u"0.00"_s;
    TFieldDef nameDef = rbBrowseCalc(u"F_GoodsName"_s, ftString, u"消费项目"_s);
    nameDef.Size = 200;
    rbBrowseLoadWith(cdsConsume, aData, {sumDef, nameDef});
    // With change logging off, the filled columns do not count as edits of the lines; the previous
    // setting returns after the loop.
    const bool logging = cdsConsume.LogChanges();
    cdsConsume.SetLogChanges(false);
    TField* sum = cdsConsume.FieldByName(u"F_Sum");
    const TField* price = cdsConsume.FindField(u"F_PRICE");
    const TField* amount = cdsConsume.FindField(u"F_AMOUNT");
    // The sum is worked out here when price and amount are both present and the packet brought no
    // F_Sum of its own; 12.50 times 2 gives 25.00.
    const bool fillSum = price && amount && sum->FieldKind() == fkInternalCalc;
    // The item's name from the shop's item list; an item not on it shows no name.
    TField* name = cdsConsume.FieldByName(u"F_GoodsName");
    // Without an open item list that has both F_ID and F_NAME the lookup is left out altogether,
    // and the name column stays unfilled.
    const bool fillName = name->FieldKind() == fkInternalCalc && cdsGoods.Active() &&
                          cdsGoods.FindField(u"F_ID") && cdsGoods.FindField(u"F_NAME");
    if (fillSum || fillName) {
        for (cdsConsume.First(); !cdsConsume.Eof(); cdsConsume.Next()) {
            cdsConsume.Edit();
            if (fillSum)
                sum->SetAsCurrency(price->AsCurrency() * amount->AsCurrency());
            if (fillName) {
                const QString goods = rbBrowseText(cdsConsume, u"F_GOODSID");
                const OleVariant v =
                    goods.isEmpty()
                        ? OleVariant()
                        : cdsGoods.Lookup(u"F_ID"_s, {OleVariant(goods)}, u"F_NAME"_s);
                name->SetAsString(v.isNull() ? QString() : v.toString());
            }
            cdsConsume.Post();
        }
    }
    cdsConsume.SetLogChanges(logging);
    // The line's marks as words: the flag's word for 1, nothing otherwise.
    const std::pair<const char16_t*, QString> marks[] = {{u"F_CANREBATE", u"可打折"_s},
                                                         {u"F_ISTIME", u"是"_s},
                                                         {u"F_ISPROMOTION", u"是"_s},
                                                         {u"F_ISTOGO", u"是"_s},
                                                         {u"F_ISPRESENT", u"送"_s}};
    // The handler copies its word by value, because the array it comes from is gone once this
    // method returns.
    for (const auto& [flag, word] : marks)
        if (TField* f = cdsConsume.FindField(flag))
            f->OnGetText = [word](TField& aField, QString& aText, bool) {
                aText = aField.AsInteger() == 1 ? word : QString();
            };
    // The item as people number it: its show number, else the id.
    if (TField* f = cdsConsume.FindField(u"F_GOODSID"); f && CdsDSSM)
        f->OnGetText = [](TField& aField, QString& aText, bool) {
            aText = CdsDSSM ? CdsDSSM->GoodsShowID(aField.AsString()) : aField.AsString();
        };
    // Links the lines to the bills again, F_RECEIVEID to the bill's F_ID, so that moving through
    // the bills changes the lines shown.
    cdsConsume.SetMasterSource(&cdsReceive, u"F_ID"_s, u"F_RECEIVEID"_s);
    cdsConsume.EnableControls();
}

// Both datasets get the same packet: the first is what is shown and edited, the second is searched
// by MarkReceives. Searching the second leaves the position and filter of the first alone.
void TReceiveBrowseLogic::TakeHangReceives(const OleVariant& aData)
{
    cdsHangReceives.Close();
    cdsHangReceives.SetData(aData);
    cdsHangReceivesClone.Close();
    cdsHangReceivesClone.SetData(aData);
    MarkReceives();
}

// Loads bills with two added columns, the room and hand brand numbers people know, looked up by
// id. It takes the dataset and the lists as arguments and so works for any bill dataset that has
// F_ROOMID and F_HANDBRANDID.
void TReceiveBrowseLogic::LoadWithShowIDs(TClientDataSet& aBills, const OleVariant& aData,
                                          TClientDataSet* aRooms, TClientDataSet* aHandBrands,
                                          const QList<TFieldDef>& aMore)
{
    QList<TFieldDef> extra = aMore;
    TFieldDef room = rbBrowseCalc(u"F_ROOMSHOWID"_s, ftString, u"房间"_s);
    room.Size = 10;
    TFieldDef tag = rbBrowseCalc(u"F_HANDBRANDSHOWID"_s, ftString, u"手牌"_s);
    tag.Size = 10;
    extra << room << tag;
    rbBrowseLoadWith(aBills, aData, extra);
    TField* roomShow = aBills.FindField(u"F_ROOMSHOWID");
    TField* tagShow = aBills.FindField(u"F_HANDBRANDSHOWID");
    // A column is filled when the packet did not bring it and its list is open; otherwise it is
    // left as loaded.
    const bool fillRoom = roomShow->FieldKind() == fkInternalCalc && aRooms && aRooms->Active();
    const bool fillTag = tagShow->FieldKind() == fkInternalCalc && aHandBrands &&
                         aHandBrands->Active();
    if (!fillRoom && !fillTag)
        return;
    // A bill without an id shows nothing, while an id that is not in the list shows as the id
    // itself, so the row can still be told apart.
    auto showOf = [](TClientDataSet* list, const QString& id) {
        if (id.isEmpty())
            return QString();
        const OleVariant v = list->Lookup(u"F_ID"_s, {OleVariant(id)}, u"F_SHOWID"_s);
        return v.isNull() ? id : v.toString();
    };
    const bool logging = aBills.LogChanges();
    aBills.SetLogChanges(false);
    for (aBills.First(); !aBills.Eof(); aBills.Next()) {
        aBills.Edit();
        if (fillRoom)
            roomShow->SetAsString(showOf(aRooms, rbBrowseText(aBills, u"F_ROOMID")));
        if (fillTag)
            tagShow->SetAsString(showOf(aHandBrands, rbBrowseText(aBills, u"F_HANDBRANDID")));
        aBills.Post();
    }
    aBills.SetLogChanges(logging);
    aBills.First();
}

// Fills the number of women and the hang mark for every loaded bill. It runs after new bills and
// after new hang records, since either side can change the marks.
void TReceiveBrowseLogic::MarkReceives()
{
    if (!cdsReceive.Active())
        return;
    TField* female = cdsReceive.FindField(u"F_FEMALEAMOUNT");
    TField* hang = cdsReceive.FindField(u"F_ISHANG");
    const bool calcFemale = female && female->FieldKind() == fkInternalCalc;
    const bool calcHang = hang && hang->FieldKind() == fkInternalCalc;
    if (!calcFemale && !calcHang)
        return;
    // The marks are the browser's own: they change no bill.
    const bool logging = cdsReceive.LogChanges();
    cdsReceive.SetLogChanges(false);
    const bool filtered = cdsReceive.Filtered();
    // The filter is lifted so that bills it hides are marked too; otherwise they would show old
    // marks once the filter is changed.
    cdsReceive.SetFiltered(false);
    const bool hangs = cdsHangReceivesClone.Active() && !cdsHangReceivesClone.IsEmpty();
    // The loop moves the cursor, so the current bill is remembered here and selected again at the
    // end, or the first one if the bookmark no longer holds.
    const TBookmark at = cdsReceive.GetBookmark();
    for (cdsReceive.First(); !cdsReceive.Eof(); cdsReceive.Next()) {
        cdsReceive.Edit();
        // Women are the total less the men: 5 guests with 2 men give 3. Empty or unreadable
        // numbers count as 0.
        if (calcFemale)
            female->SetAsInteger(rbBrowseText(cdsReceive, u"F_AMOUNT").toInt() -
                                 rbBrowseText(cdsReceive, u"F_MALEAMOUNT").toInt());
        // A bill is marked when a hang record carries its id together with F_ISCANCELED 0. Without
        // any hang records loaded the lookup is skipped and every bill gets false.
        if (calcHang)
            hang->SetAsBoolean(hangs && !cdsHangReceivesClone
                                             .Lookup(u"F_RECEIVEID;F_ISCANCELED"_s,
                                                     {OleVariant(rbBrowseText(cdsReceive, u"F_ID")),
                                                      OleVariant(0)},
                                                     u"F_ID"_s)
                                             .isNull());
        cdsReceive.Post();
    }
    cdsReceive.SetFiltered(filtered);
    cdsReceive.SetLogChanges(logging);
    if (cdsReceive.BookmarkValid(at))
        cdsReceive.GotoBookmark(at);
    else
        cdsReceive.First();
}

// Turns what was typed or scanned into a hand brand id. Text that matches nothing, or a list that
// is not open or is empty, gives the text back unchanged, so the search then compares with the
// text itself.
QString TReceiveBrowseLogic::HandBrandIdOf(const QString& aText, const QString& aShopID,
                                           TClientDataSet* aHandBrands)
{
    if (aText.isEmpty() || !aHandBrands || !aHandBrands->Active() || aHandBrands->IsEmpty())
        return aText;
    const OleVariant t(aText);
    // The order settles which match wins: the card number, then the shown number in the given
    // shop, then the shown number in any shop, then the id. The shop comes before the wider search
    // because two shops can use the same number.
    for (const auto& [keys, values] :
         {std::pair{u"F_CARDID"_s, std::vector<OleVariant>{t}},
          std::pair{u"F_SHOWID;F_SHOPID"_s, std::vector<OleVariant>{t, OleVariant(aShopID)}},
          std::pair{u"F_SHOWID"_s, std::vector<OleVariant>{t}},
          std::pair{u"F_ID"_s, std::vector<OleVariant>{t}}}) {
        // A list without the first key field skips that attempt, so one that has no F_CARDID still
        // finds tags by their shown number.
        if (!aHandBrands->FindField(keys.section(u';', 0, 0)))
            continue;
        const OleVariant id = aHandBrands->Lookup(keys, values, u"F_ID"_s);
        if (!id.isNull())
            return id.toString();
    }
    return aText;
}

QString TReceiveBrowseLogic::RoomIdOf(const QString& aText, const QString& aShopID,
                                      TClientDataSet* aRooms)
{
    if (aText.isEmpty() || !aRooms || !aRooms->Active() || aRooms->IsEmpty())
        return aText;
    const OleVariant t(aText);
    // The same order as for hand brands without the card number: the given shop's room first, then
    // any shop's, then the id.
    for (const auto& [keys, values] :
         {std::pair{u"F_SHOWID;F_SHOPID"_s, std::vector<OleVariant>{t, OleVariant(aShopID)}},
          std::pair{u"F_SHOWID"_s, std::vector<OleVariant>{t}},
          std::pair{u"F_ID"_s, std::vector<OleVariant>{t}}}) {
        const OleVariant id = aRooms->Lookup(keys, values, u"F_ID"_s);
        if (!id.isNull())
            return id.toString();
    }
    return aText;
}

// Builds the bill filter from ids, not shown numbers, so the texts go through HandBrandIdOf and
// RoomIdOf first. Ids A1 and B2 give F_HandBrandID = 'A1' and F_RoomID = 'B2'; two empty ids give
// an empty expression, which ApplyFilter takes as no filter.
QString TReceiveBrowseLogic::SearchExpression(const QString& aHandBrandID, const QString& aRoomID)
{
    QStringList parts;
    if (!aHandBrandID.isEmpty())
        parts << u"F_HandBrandID = "_s + rbBrowseQuoted(aHandBrandID);
    if (!aRoomID.isEmpty())
        parts << u"F_RoomID = "_s + rbBrowseQuoted(aRoomID);
    return parts.join(u" and "_s);
}

bool TReceiveBrowseLogic::ApplyFilter(TClientDataSet& aReceives, const QString& aExpression)
{
    // Nothing is done when the text and the on/off state already match, and false tells the caller
    // so. The state is compared as well because the same text can be set on the dataset while
    // filtering is off.
    if (aExpression == aReceives.Filter() && aReceives.Filtered() == !aExpression.isEmpty())
        return false;
    aReceives.DisableControls();
    aReceives.SetFilter(aExpression);
    aReceives.SetFiltered(!aExpression.isEmpty());
    aReceives.EnableControls();
    return true;
}

// Compares month and day and leaves out the year, so a date of any year matches its anniversary.
// Both ends count, and an invalid date among the three never passes.
bool TReceiveBrowseLogic::DeliveryPasses(const QDate& aDelivery, const QDate& aFrom,
                                         const QDate& aTo)
{
    if (!aDelivery.isValid() || !aFrom.isValid() || !aTo.isValid())
        return false;
    auto md = [](const QDate& d) { return d.month() * 100 + d.day(); };
    const int at = md(aDelivery);
    const int from = md(aFrom);
    const int to = md(aTo);
    // Month times 100 plus day keeps calendar order: 5 March is 305 and 20 March is 320, so 310
    // lies between them.
    if (from <= to)
        return at >= from && at <= to;
    // The range runs over New Year. From 30 December (1230) to 2 January (102), 1231 and 101 pass,
    // while 615 is neither after the start nor before the end.
    return at >= from || at <= to;
}

void TReceiveBrowseLogic::InstallDeliveryFilter(TClientDataSet& aReceives)
{
    // The handler reads the switch and both dates at each call, so changing them needs no second
    // install. It holds this object's pointer, so the object must live as long as the dataset can
    // still call it.
    aReceives.OnFilterRecord = [this](TClientDataSet& row, bool& accept) {
        if (!OnlyDelivery)
            return;
        const TField* f = row.FindField(u"F_DELIVERYDATE");
        accept = f && !f->IsNull() &&
                 DeliveryPasses(f->AsDateTime().toDateTime().date(), DeliveryFrom, DeliveryTo);
    };
}

int TReceiveBrowseLogic::PickUpCount(const OleVariant& aOpenBills, const QDate& aToday)
{
    TClientDataSet bills;
    bills.SetData(aOpenBills);
    const TField* delivery = bills.FindField(u"F_DELIVERYDATE");
    if (!delivery)
        return 0;
    // Counts the bills whose delivery day is today or tomorrow, whatever the year. On 31 December
    // the range is 1231 to 101, which DeliveryPasses treats as running over New Year.
    int count = 0;
    for (bills.First(); !bills.Eof(); bills.Next())
        if (!delivery->IsNull() && DeliveryPasses(delivery->AsDateTime().toDateTime().date(),
                                                  aToday, aToday.addDays(1)))
            ++count;
    return count;
}

int TReceiveBrowseLogic::ReadPickUpCount(const QString& aQuotedShops, const QDate& aToday)
{
    TReceiveRuleClient p;
    return PickUpCount(p.GetNotCheckOutPart(aQuotedShops), aToday);
}

bool TReceiveBrowseLogic::IsValidHang(const QString& aIsCanceled, const QString& aCancelID)
{
    // A hang is in force while it is neither flagged 1 nor tied to a cancelling id. A missing flag
    // reads as empty text and so does not cancel it.
    return aIsCanceled.trimmed() != u"1"_s && aCancelID.trimmed().isEmpty();
}

bool TReceiveBrowseLogic::HasValidHang() const
{
    if (!cdsHangReceives.Active())
        return false;
    TClientDataSet scan;
    // The scan uses a cursor of its own, so the record selected in the shown dataset stays where
    // it is.
    scan.CloneCursor(const_cast<TClientDataSet*>(&cdsHangReceives), true);
    for (scan.First(); !scan.Eof(); scan.Next())
        if (IsValidHang(rbBrowseText(scan, u"F_ISCANCELED"), rbBrowseText(scan, u"F_CANCELID")))
            return true;
    return false;
}

QString TReceiveBrowseLogic::HangWorkerRefusal(const QString& aWorker,
                                               const TClientDataSet& aWorkers)
{
    // The two sexes and "随意" (any) are requests for a kind of worker, not a worker's number, so
    // they are refused before the list is searched.
    if (aWorker.isEmpty() || aWorker == u"男"_s || aWorker == u"女"_s || aWorker == u"随意"_s)
        return u"工号["_s + aWorker + u"]非法!!"_s;
    // A worker list that is not open counts as not containing the number, so the hang is refused
    // and not let through unchecked.
    if (!aWorkers.Active() ||
        const_cast<TClientDataSet&>(aWorkers).Lookup(u"F_ID"_s, {OleVariant(aWorker)}, u"F_ID"_s)
            .isNull())
        return u"您输入的工号["_s + aWorker + u"]不存在"_s;
    return {};
}

OleVariant TReceiveBrowseLogic::AppendHang(const QString& aHangID, const QString& aReason,
                                           const QString& aWorker, const QString& aUserID,
                                           const QString& aShopID)
{
    if (!cdsHangReceives.Active()) {
        // The records are loaded only while the hang panel shows: a bill hung without it
        // gets an empty set of the table's fields.
        for (const auto& [name, type, size] :
             {std::tuple{u"F_ID"_s, ftString, 30}, std::tuple{u"F_RECEIVEID"_s, ftString, 30},
              std::tuple{u"F_WORKER"_s, ftString, 20}, std::tuple{u"F_REASON"_s, ftString, 200},
              std::tuple{u"F_DATETIME"_s, ftDateTime, 0},
              std::tuple{u"F_ROOMID"_s, ftString, 10},
              std::tuple{u"F_HANDBRANDID"_s, ftString, 10},
              std::tuple{u"F_REMARK"_s, ftString, 500}, std::tuple{u"F_SHOPID"_s, ftString, 10},
              std::tuple{u"F_USERID"_s, ftString, 20},
              std::tuple{u"F_ISCANCELED"_s, ftSmallint, 0},
              std::tuple{u"F_CANCELID"_s, ftString, 30}})
            cdsHangReceives.AddFieldDef(name, type, size);
        cdsHangReceives.CreateDataSet();
    }
    // The record is added to the local dataset first, because the server call takes the dataset's
    // change packet and not single values.
    cdsHangReceives.Append();
    cdsHangReceives.FieldByName(u"F_ID")->SetAsString(aHangID);
    cdsHangReceives.FieldByName(u"F_USERID")->SetAsString(aUserID);
    cdsHangReceives.FieldByName(u"F_REASON")->SetAsString(aReason);
    cdsHangReceives.FieldByName(u"F_WORKER")->SetAsString(aWorker);
    cdsHangReceives.FieldByName(u"F_REMARK")->SetAsString(QString());
    cdsHangReceives.FieldByName(u"F_RECEIVEID")->SetAsString(Current(u"F_ID"));
    cdsHangReceives.FieldByName(u"F_ISCANCELED")->SetAsInteger(0);
    cdsHangReceives.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    cdsHangReceives.FieldByName(u"F_CANCELID")->SetAsString(QString());
    cdsHangReceives.FieldByName(u"F_SHOPID")->SetAsString(aShopID);
    // The hang record gets the room and hand brand numbers as shown on the bill, so it depends on
    // the columns LoadWithShowIDs has filled.
    cdsHangReceives.FieldByName(u"F_ROOMID")->SetAsString(Current(u"F_ROOMSHOWID"));
    cdsHangReceives.FieldByName(u"F_HANDBRANDID")->SetAsString(Current(u"F_HANDBRANDSHOWID"));
    cdsHangReceives.Post();
    return cdsHangReceives.Delta();
}

QString TReceiveBrowseLogic::HangBillsFilter()
{
    QStringList ids;
    TClientDataSet scan;
    scan.CloneCursor(&cdsHangReceives, false, false);
    for (scan.First(); !scan.Eof(); scan.Next())
        ids << rbBrowseQuoted(rbBrowseText(scan, u"F_RECEIVEID"));
    // Gives a filter for the bills dataset: hang records of bills 1 and 2 become F_ID in
    // ('1','2'). A bill hung more than once appears more than once, which does not change what
    // matches.
    return u"F_ID in ("_s + ids.join(u',') + u')';
}

std::optional<QColor> TReceiveBrowseLogic::ReceiveRowColor(const QString& aPriorCheckOutID,
                                                           const QString& aContinuousID)
{
    // An earlier check-out is tested first, so a bill that has both ids is grey and not blue.
    if (!aPriorCheckOutID.trimmed().isEmpty())
        return QColor(128, 128, 128);
    if (!aContinuousID.trimmed().isEmpty())
        return QColor(166, 202, 240);
    return std::nullopt;
}

std::optional<QColor> TReceiveBrowseLogic::HangRowColor(const QString& aIsCanceled,
                                                        const QString& aCancelID)
{
    if (IsValidHang(aIsCanceled, aCancelID))
        return std::nullopt;
    return QColor(128, 128, 128);
}

// An empty result means the bill may be edited. Bills not checked out pass at once; for the others
// right 119 is needed, and right 224 lifts the time limit.
QString TReceiveBrowseLogic::EditRefusal(const QString& aCheckOutID, const QDateTime& aReceiveTime,
                                         const QDateTime& aNow, bool aRight119, bool aRight224,
                                         int aDays, const QString& aNoRightMessage)
{
    if (aCheckOutID.trimmed().isEmpty())
        return {};
    if (!aRight119)
        return aNoRightMessage;
    // The limit counts from the time of the bill, not from its check-out: with 3 days, a bill of 1
    // May 10:00 is refused after 4 May 10:00. The qint64 keeps the seconds from overflowing, which
    // a 32-bit int would do above 24855 days.
    if (!aRight224 && aNow > aReceiveTime.addSecs(qint64(aDays) * 24 * 3600))
        return u"接待单已经结帐!并且已经超过重新录入员工的期限[%1]天！请检查!"_s.arg(aDays);
    return {};
}

// With no dataset open or no bill in the list the result is empty, so callers that pass on an id
// should make sure a bill is selected.
QString TReceiveBrowseLogic::Current(QStringView aField) const
{
    return cdsReceive.Active() && !cdsReceive.IsEmpty() ? rbBrowseText(cdsReceive, aField)
                                                        : QString();
}

// The two times matter when reading by period and are ignored otherwise. Nothing is caught here,
// so a failed server call reaches the caller, unlike in the background load.
void TReceiveBrowseLogic::LoadHangReceives(const QString& aShopID, bool aByPeriod,
                                           const QString& aStart, const QString& aEnd)
{
    TReceiveRuleClient p;
    TakeHangReceives(aByPeriod ? p.GetPartHangedByDateTime(aShopID, aStart, aEnd)
                               : p.GetPartHanged(aShopID));
}

bool TReceiveBrowseLogic::LoadHangOfReceive(const QString& aQuotedReceiveIDs)
{
    // Replaces the shown hang records alone; the copy MarkReceives searches keeps its rows, so the
    // marks in the bill list do not shrink to this one bill.
    cdsHangReceives.Close();
    cdsHangReceives.SetData(TReceiveRuleClient().GetHangReceiveByReceiveID(aQuotedReceiveIDs));
    return HasValidHang();
}

// The steps build on each other: the new id goes into the local record, and that record's change
// packet goes to the server. The returned text reports success or failure, so the caller can show
// it as it is.
QString TReceiveBrowseLogic::HangReceive(const QString& aReason, const QString& aWorker,
                                         const QString& aUserID, const QString& aShopID)
{
    const QString bill = Current(u"F_ID");
    const QString hangId = TAutoIDRuleClient().GetNewStringIDByShop(189, aShopID);
    const OleVariant delta = AppendHang(hangId, aReason, aWorker, aUserID, aShopID);
    QString message;
    // The setting is worded as "don't empty", while the call asks whether to empty, hence the
    // negation.
    const bool ok = TReceiveRuleClient().AddHangReceive(
        bill, delta, !gShopWorkerQueueParameter.DontEmptyRoomIDWhenHangReceive, message);
    TRoomRuleClient().AsyncNotifyGenerateRoom(aShopID);
    return ok ? u"挂单成功"_s : u"挂单失败:"_s + message;
}

// Acts on the current hang record, so the dataset must stand on the right one. The change goes to
// the server and the local record keeps its old reason until the records are loaded again.
QString TReceiveBrowseLogic::ModifyHangReason(const QString& aReason)
{
    QString message;
    const bool ok = TReceiveRuleClient().ModifyHangReceive(rbBrowseText(cdsHangReceives, u"F_ID"),
                                                           aReason, message);
    return ok ? u"修改成功"_s : u"修改失败:"_s + message;
}

QString TReceiveBrowseLogic::ModifyHangWorker(const QString& aWorker)
{
    QString message;
    const bool ok = TReceiveRuleClient().ModifyHangReceiveWorker(
        rbBrowseText(cdsHangReceives, u"F_ID"), aWorker, message);
    return ok ? u"修改成功"_s : u"修改失败:"_s + message;
}

QString TReceiveBrowseLogic::CancelHang(const QString& aReason, const QString& aUserID,
                                        const QString& aShopID)
{
    QString message;
    const bool ok = TReceiveRuleClient().CancelHangReceive(rbBrowseText(cdsHangReceives, u"F_ID"),
                                                           aUserID, aReason, aShopID, message);
    TRoomRuleClient().AsyncNotifyGenerateRoom(aShopID);
    return ok ? u"已取消"_s : u"取消失败:"_s + message;
}

QString TReceiveBrowseLogic::ReceivesOfWorker(const QString& aArchivesID)
{
    TClientDataSet bills;
    bills.SetData(TReceiveRuleClient().FindReceive(aArchivesID, 3));
    QStringList ids;
    for (bills.First(); !bills.Eof(); bills.Next())
        ids << rbBrowseQuoted(rbBrowseText(bills, u"F_ID"));
    // The ids come back quoted and joined by commas, such as '1','2', the form LoadHangOfReceive
    // takes; a worker without bills gives empty text.
    return ids.join(u',');
}

bool TReceiveBrowseLogic::UpdatePersonAmount(const QString& aAmount)
{
    return TReceiveRuleClient().UpdatePersonAmountByReceiveID(Current(u"F_ID"), aAmount);
}

// Describes the release of a lock as data: the check that may refuse it, the server call, the new
// state 2, whether to stamp the time, and the two messages. ChangeLocking carries it out, so the
// general steps are written once.
TReceiveBrowseLogic::TLockingChange TReceiveBrowseLogic::Unlock(bool aStampTime,
                                                                const QString& aDone,
                                                                const QString& aFailed)
{
    return {&TReceiveQueryLogic::UnlockRefusal,
            &TReceiveRuleClient::CancelReceiveTimingMoneyOutnumberLocking,
            2,
            aStampTime,
            aDone,
            aFailed};
}

// Runs one lock change on the current bill and returns the text to show, be it a refusal, a
// failure or the success message. The local row changes only after the server has agreed, so a
// refused or failed change leaves it as it was.
QString TReceiveBrowseLogic::ChangeLocking(TClientDataSet& aReceives, const TLockingChange& aChange,
                                           const QString& aShopID)
{
    const TField* state = aReceives.FindField(u"F_RecieveLockingState");
    // A missing or null state counts as 0. This check comes before the one for right 270, so a
    // bill in the wrong state is reported as such even to a user without the right.
    const QString refusal = aChange.Refusal(state && !state->IsNull() ? state->AsInteger() : 0);
    if (!refusal.isEmpty())
        return refusal;
    QString noRight;
    if (!CheckRightWithMessage(gPopedomValue, 270, noRight))
        return noRight;
    TReceiveRuleClient p;
    if (!(p.*aChange.Call)(aReceives.FieldByName(u"F_ID")->AsString()))
        return aChange.Failed;
    p.AsyncNotifyGenerateRoom(aShopID);
    aReceives.Edit();
    aReceives.FieldByName(u"F_RecieveLockingState")->SetAsInteger(aChange.State);
    if (aChange.StampTime) {
        if (TField* time = aReceives.FindField(u"F_RecieveLockingTime"))
            time->SetAsDateTime(Clock::now());
    }
    aReceives.Post();
    // The server already has the new state, so the local edit is merged in and does not remain as
    // a pending change.
    aReceives.MergeChangeLog();
    return aChange.Done;
}
