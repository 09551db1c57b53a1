/*
 * Supplies the classic board's background work: two server tasks that fetch data step by step and
 * post each result as a numbered message, and a filter task that turns copies of the board's lines
 * into three texts. The server tasks end with Finish on success and on failure, and pass the
 * exception on afterwards. The filter task does its work in one function that needs no task
 * context, then posts the three texts in a fixed order. The short calls at the end bypass the
 * tasks and give their answer straight to the caller.
 */
#include "RoomStateAsync.h"

#include "BackgroundTask.h"
#include "Currency.h"
#include "Params.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/DestineRuleClient.h"
#include "proxies/DisposeRuleClient.h"
#include "proxies/RFIDRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomCallRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/RoomStateRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace roomStateAsync {

// The OleVariant stays whole inside the QVariant, so the receiver has to take it out with
// value<OleVariant>().
QVariant packet(const OleVariant& v)
{
    return QVariant::fromValue(v);
}

// A missing field and a null one both give an empty text, so callers cannot tell them apart.
// Date-times take the fixed form of FilterDateTimeText instead of the field's own text.
QString text(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    if (!f || f->IsNull())
        return QString();
    if (f->DataType() == ftDateTime)
        return TRoomStateAsync::FilterDateTimeText(f->AsDateTime().toDateTime());
    return f->AsString();
}

// A missing or null price gives a default Currency, the same value the totals start from.
Currency sumOf(const TClientDataSet& ds)
{
    const TField* f = ds.FindField(u"F_SUM");
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

void open(TClientDataSet& ds, const OleVariant& data)
{
    // A null packet leaves the dataset closed, which is why the code that reads it tests Active()
    // first.
    if (data.isNull())
        return;
    ds.SetData(data);
    ds.Open();
}

// Right-padded with blanks to aWidth; a longer text stays whole.
QString padded(const QString& aText, int aWidth)
{
    // The width counts characters: with width 7, "A01" gets four blanks.
    return aText.leftJustified(aWidth, u' ', false);
}

// Line feed comes before carriage return here, so code that splits the bill text has to expect
// that order.
const QString lineBreak = u"\n\r"_s;
// The titles follow the order in which FilterConsumeTexts writes its columns: room, hand tag,
// item, worker, price.
const QString header = u" 房间   手牌   项目        员工     单价 "_s;

} // namespace roomStateAsync

// Holds two of the parameters; the switches and the queue's day are left out, as the task reads
// the struct itself.
QVariantMap TRoomStateMainParams::toMap() const
{
    return {{u"ShopId"_s, ShopId}, {u"MinisterCostHeadShipIdS"_s, MinisterCostHeadShipIdS}};
}

QVariantMap TRoomListParams::toMap() const
{
    return {{u"IsRoomOrHandBrand"_s, IsRoomOrHandBrand},
            {u"FormatDefaultTeaTypeForSql"_s, FormatDefaultTeaTypeForSql},
            {u"FormatDefaultGoodsForSql"_s, FormatDefaultGoodsForSql}};
}

// The three datasets, HandBrandID and OverTimeLimit are not in the map, so the filter's work
// cannot be repeated from it alone.
QVariantMap TFilterConsumeParams::toMap() const
{
    return {{u"IsRoomOrHandBrand"_s, IsRoomOrHandBrand},
            {u"HasSelected"_s, HasSelected},
            {u"SelectCaption"_s, SelectCaption},
            {u"MinisterCostHeadShipIdS"_s, MinisterCostHeadShipIdS},
            {u"OnlySelectRoom"_s, OnlySelectRoom},
            {u"IsOnlyShowWait"_s, IsOnlyShowWait},
            {u"IsOnlyShowOverTime"_s, IsOnlyShowOverTime},
            {u"FilterMinister"_s, FilterMinister},
            {u"ShopId"_s, ShopId},
            {u"HandBrandRoomID"_s, HandBrandRoomID}};
}

QString TRoomStateAsync::MainTaskName()
{
    return u"房态主异步线程"_s;
}

QString TRoomStateAsync::RoomListTaskName()
{
    return u"房态房间手牌异步线程"_s;
}

QString TRoomStateAsync::FilterTaskName()
{
    return u"FilterConsume"_s;
}

// aAllOpen has to include today's open clocks, because they are subtracted for the last figure.
// With 12 checked out, 5 open and 20 open in all, the line shows 17, 12, 5 and 15.
QString TRoomStateAsync::ClockTotalsText(int aCheckedOut, int aOpen, int aAllOpen)
{
    return u" 当日总上钟数:"_s + QString::number(aCheckedOut + aOpen) + u" 当日已结账上钟数:"_s +
           QString::number(aCheckedOut) + u" 当日未结上钟数:"_s + QString::number(aOpen) +
           u" 所有未结上钟数(不包含当日):"_s + QString::number(aAllOpen - aOpen);
}

// Year first and fixed width, so comparing two such texts gives the same order as comparing the
// times. An invalid time gives an empty text.
QString TRoomStateAsync::FilterDateTimeText(const QDateTime& aTime)
{
    return aTime.toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// A line waits when its worker id is one of the three placeholders (male, female, any), or when it
// is a named line entered under one fixed user id. UpdateCounters counts by the same rule, so
// change both together. The outer brackets let the text be joined to other conditions.
QString TRoomStateAsync::WaitFilter()
{
    return u"(F_WORKERID in ('男', '女','随意')or ( (F_ISNAMED = 1) and (F_USERID = "_s +
           TRoomStateBoardLogic::QuotedStr(u"澜穹盒1"_s) + u" ) ))"_s;
}

// Takes lines with a real worker, no start time and an entry time before the limit. A named line
// under the fixed user id of WaitFilter can match both filters.
QString TRoomStateAsync::OverTimeFilter(const QString& aLimit)
{
    return u"((not F_WORKERID in ('男', '女','随意')) and (F_STARTDATETIME is null) and "
           u"(F_ENTERDATETIME < "_s +
           TRoomStateBoardLogic::QuotedStr(aLimit) + u") )"_s;
}

// Each result is posted as soon as it is fetched, so a step that fails halfway does not take back
// the messages sent before it; the steps after it are skipped.
void TRoomStateAsync::RunRefeshData(TTaskContext& c, const TRoomStateMainParams& P)
{
    using namespace RoomStateMsg;
    using roomStateAsync::packet;
    const QString& shop = P.ShopId;
    c.post(Start, u"START"_s);
    try {
        {
            // The block ends the proxy's life with its calls, before the next proxy is made.
            TDestineRuleClient p;
            c.post(HttpDestineCount, p.GetHttpDestineCount(shop, 0));
        }
        // Swallows std::exception and its descendants; anything else thrown here still reaches the
        // outer handler and ends the refresh.
        try {
            TDisposeRuleClient p;
            c.post(CurDayNOSchedule, packet(p.GetCurDayNOScheduleData(shop)));
        } catch (const std::exception&) {
            // Workers without a shift only colour the queue; the refresh goes on without them.
        }
        if (P.IsUseRFIDDeiver) {
            TRFIDRuleClient p;
            c.post(RFIDLog, packet(p.GetAllNotCheckoutHandbrandLastPoint(shop)));
        }
        if (P.IsDestineCombineWorkerQueue) {
            TDestineRuleClient p;
            c.post(OneDayDestine,
                   packet(p.GetOneDayDataByCurTime(P.QueueDayFrom, P.QueueDayTo, shop)));
        }
        {
            TReceiveRuleClient p;
            c.post(Receives, packet(p.GetNotCheckOutAndJoin(shop)));
        }
        {
            TWorkerQueueRuleClient p;
            c.post(WorkerQueue, packet(P.IsUseWorkerQueue ? p.GetVByShopID(shop, true)
                                                          : p.GetWorkerStateData(shop)));
            // Without the worker queue just the free, work and rest counts are fetched; the other
            // four keep the values the struct starts with.
            TClockCount counts;
            if (P.IsUseWorkerQueue)
                p.GetWorkerCount(shop, counts.FreeCount, counts.WorkCount, counts.RestCount,
                                 counts.LeaveCount, counts.StopCount, counts.DestineCount,
                                 counts.ApproachingTheOffDutyTimeCount);
            else
                p.GetNOQueueWorkerCount(shop, counts.FreeCount, counts.WorkCount, counts.RestCount);
            c.post(ClockCount, QVariant::fromValue(counts));
            if (P.WorkerQueueType == 1)
                c.post(QueueByDynamic, packet(p.GetWorkerQueueByDynamic(shop)));
            if (P.IsUseWorkerQueue) {
                c.post(StatisticsNotFinished,
                       packet(p.GetWQSNotCheckOutFinished(shop, P.MinisterCostHeadShipIdS)));
                c.post(AbnormalQueue, packet(p.GetAbnormalWorkerQueue(shop)));
            }
            // The totals are fetched with or without right 231; the right decides whether the
            // message carries the line or an empty text.
            int checkedOut = 0, open = 0, allOpen = 0;
            p.GetOneDayTotalAmountByShop(shop, checkedOut, open, allOpen);
            c.post(ClockMsg,
                   P.HasRight231 ? ClockTotalsText(checkedOut, open, allOpen) : QString());
        }
        {
            TConsumeRuleClient p;
            // The two queries take the shop in different forms, the first as a quoted literal and
            // the second plain, so the argument has to change along with the query.
            c.post(ConsumeStateClone,
                   packet(P.IsUseStopClock
                              ? p.GetVConsumeNotCheckOut(TRoomStateBoardLogic::QuotedStr(shop),
                                                         QString())
                              : p.GetVConsumeNotCheckOutWithOutStopClock(shop, QString())));
            c.post(ConsumeState, packet(p.GetVConsumeNotCheckOutWithOutStopClock(shop, QString())));
            c.post(StopClock,
                   packet(p.GetVConsumeStopClockNotCheckOut(shop, P.MinisterCostHeadShipIdS)));
        }
        // Carries a constant 0, not a count; what matters is that it comes after the consume
        // lines.
        c.post(Counters, 0);
        {
            TWorkerQueueRuleClient p;
            c.post(RoomStateMsg::PriorQueue, packet(p.GetPriorQueueWorkerData(shop)));
        }
    } catch (...) {
        // Finish has to be posted before the rethrow, as nothing after it would run. The bare
        // throw keeps the original exception for the runner.
        c.post(Finish);
        throw;
    }
    c.post(Finish);
}

// One call, GetRoomForShow, brings the rooms, the hand tags and the time of the last change
// together; the parts are picked by parameter name and posted as separate messages.
void TRoomStateAsync::GetRoomStateData(TTaskContext& c, const TRoomListParams& P)
{
    using namespace RoomStateMsg;
    using roomStateAsync::packet;
    const QString& shop = P.ShopId;
    try {
        // The proxy is made inside the try but before Start, so if that fails, Finish arrives
        // without a Start.
        TRoomStateRuleClient rooms;
        c.post(Start);
        const TParams show = rooms.GetRoomForShow(shop);
        // Stays 0 without right 231 and is posted all the same, as are the six entry counts
        // outside bathhouse mode.
        int checkoutCount = 0;
        if (P.HasRight231) {
            TCheckOutRuleClient p;
            checkoutCount = p.GetCheckoutSHandbrandCount(P.BusinessFrom, P.BusinessTo, shop);
        }
        int sum = 0, man = 0, women = 0, stay = 0, stayMan = 0, stayWomen = 0;
        if (P.IsUseBathhouseMode) {
            TReceiveRuleClient p;
            // Chooses the span of the statistic: the calendar day when set, else the business day.
            const bool today = P.EntryStatisticType;
            p.GetEntryStatisticCount(shop, today ? P.TodayFrom : P.BusinessFrom,
                                     today ? P.TodayTo : P.BusinessTo, sum, man, women, stay,
                                     stayMan, stayWomen);
        }
        c.post(ListCounts,
               QVariantMap{{u"EnterSum"_s, sum},
                           {u"EnterMan"_s, man},
                           {u"EnterWomen"_s, women},
                           {u"StaySum"_s, stay},
                           {u"StayMan"_s, stayMan},
                           {u"StayWomen"_s, stayWomen},
                           {u"CheckoutCount"_s, checkoutCount},
                           {u"TotalCheckInAmount"_s, 0},
                           {u"refreshTime"_s, show.ParamByName(u"ROOMLASTMODIFYTIME").AsString()}});
        {
            TRoomCallRuleClient p;
            c.post(RoomCall, packet(p.GetRoomCallDataByShopID(shop)));
        }
        // Rooms and hand tags travel as raw bytes, not as wrapped packets like the calls and
        // locks, so the receiver has to decode them differently. Calls go before rooms and locks
        // before hand tags, so a receiver working in order has them when the rows arrive.
        c.post(Rooms, show.ParamByName(u"ROOMDATA").AsBytes());
        {
            TReceiveRuleClient p;
            c.post(LockingHandBrand, packet(p.GetLockingHandbrandData(shop)));
        }
        c.post(HandBrands, show.ParamByName(u"HANDBRANDDATA").AsBytes());
    } catch (...) {
        c.post(Finish);
        throw;
    }
    c.post(Finish);
}

// Opens its own datasets from the packets, narrows the worker lines to the selection, walks them
// once to build the bill and the summary, and finally joins the filter conditions.
TFilterConsumeTexts TRoomStateAsync::FilterConsumeTexts(const TFilterConsumeParams& P)
{
    using roomStateAsync::lineBreak;
    using roomStateAsync::padded;
    using roomStateAsync::text;
    TClientDataSet lines, workers, rfid;
    roomStateAsync::open(lines, P.cdsVConsumeState);
    roomStateAsync::open(workers, P.cdsConsumeWorker);
    roomStateAsync::open(rfid, P.cdsRFIDLog);

    QString selection;
    // HandBrandRoomID just tells that something is selected; the condition compares the show
    // number, for example F_ROOMSHOWID='A01'.
    if (!P.HandBrandRoomID.isEmpty()) {
        selection = (P.IsRoomOrHandBrand ? u"F_ROOMSHOWID="_s : u"F_HANDBRANDSHOWID="_s) +
                    TRoomStateBoardLogic::QuotedStr(P.SelectCaption);
        if (workers.Active()) {
            workers.SetFilter(selection);
            workers.SetFiltered(true);
        }
    }

    // Declared ahead of the bill block because the memo is put together from them even when no
    // bill text is built.
    QString bill, summary, firstRemark;
    Currency total;
    if (!P.HandBrandRoomID.isEmpty() && P.HasSelected && workers.Active() && !workers.IsEmpty()) {
        workers.First();
        QString receive = text(workers, u"F_RECEIVEID");
        firstRemark = text(workers, u"F_RECEIVEREMARK");
        QString entered;
        if (lines.Active() && lines.FindField(u"F_RECEIVEID")) {
            // A second cursor does the search, so that lines keeps its own position.
            TClientDataSet probe;
            probe.CloneCursor(&lines, true);
            if (probe.Locate(u"F_RECEIVEID"_s, OleVariant(receive)))
                entered = text(probe, u"F_ENTERDATETIME");
        }
        bill = u"【"_s + receive + u"】:"_s + firstRemark + lineBreak +
               (entered.isEmpty() ? u"无"_s : entered) + lineBreak + roomStateAsync::header;
        int count = 0;
        for (; !workers.Eof(); workers.Next()) {
            bill += lineBreak;
            const QString id = text(workers, u"F_RECEIVEID");
            // A new bill is recognised by comparing with the row before, so the rows of one bill
            // have to be adjacent. The finished bill gets its count and sum, then both start again
            // for the next.
            if (id != receive) {
                bill += u"数量: "_s + QString::number(count) + u"  消费总额: "_s +
                        total.toString() + lineBreak + QString(31, u'-') + lineBreak + u"【"_s +
                        id + u"】"_s + text(workers, u"F_RECEIVEREMARK") + lineBreak +
                        roomStateAsync::header + lineBreak;
                receive = id;
                count = 0;
                total = Currency();
            }
            const QString room = text(workers, u"F_ROOMSHOWID");
            const QString tag = text(workers, u"F_HANDBRANDSHOWID");
            const QString goods = text(workers, u"F_GOODSNAME");
            const QString worker = text(workers, u"F_WORKSTR");
            const Currency sum = roomStateAsync::sumOf(workers);
            // The item name is not padded, so a long one pushes the worker column to the right; an
            // empty one is replaced by ten blanks.
            bill += padded(room, 7) + padded(tag, 7) +
                    (goods.isEmpty() ? QString(10, u' ') : goods) + padded(worker, 9) +
                    sum.toString();
            ++count;
            total += sum;
            if (!room.isEmpty())
                summary += u" 房间: "_s + room;
            if (!tag.isEmpty())
                summary += u" 手牌: "_s + tag;
            summary += u' ' + goods;
            if (!worker.isEmpty())
                summary += u" 员工: "_s + worker;
        }
        // The last bill is closed here, since no further change of bill id follows it.
        bill += lineBreak + u"数量: "_s + QString::number(count) + u"   消费总额: "_s +
                total.toString();
    }
    // The tests run from left to right, so Locate is reached just with an open log that has the
    // column and with a known tag id. The line can be added even when no bill text was built.
    if (!P.IsRoomOrHandBrand && P.HasSelected && rfid.Active() && !P.HandBrandID.isEmpty() &&
        rfid.FindField(u"F_HANDBRANDID") &&
        rfid.Locate(u"F_HANDBRANDID"_s, OleVariant(P.HandBrandID)))
        bill += lineBreak + u"当前位置: "_s + text(rfid, u"F_SEAT");

    TFilterConsumeTexts out;
    out.Bill = bill;
    out.Memo = u"备忘: "_s + firstRemark + u"     总额: "_s + total.toString() + u' ' + summary;

    QString filter = P.OnlySelectRoom ? selection : QString();
    QString wait;
    if (P.IsOnlyShowWait)
        wait = WaitFilter();
    if (P.IsOnlyShowOverTime) {
        const QString late = OverTimeFilter(P.OverTimeLimit);
        // The brackets keep the two alternatives together: "and" binds tighter than "or", so
        // without them the selection would apply to the waiting lines and late lines of other
        // rooms would pass.
        wait = wait.isEmpty() ? late : u'(' + wait + u" or "_s + late + u')';
    }
    if (!wait.isEmpty())
        filter += (filter.isEmpty() ? QString() : u" and "_s) + wait;
    // The list goes in as it stands, so it must already be written in filter syntax.
    if (P.FilterMinister)
        filter += (filter.isEmpty() ? QString() : u" and "_s) + u" (not F_HEADSHIPID in ("_s +
                  P.MinisterCostHeadShipIdS + u"))"_s;
    // A condition that is true for every row stands in for "no filter", so the text is never
    // empty.
    out.Filter = filter.isEmpty() ? u"1=1"_s : filter;
    return out;
}

// If building the texts fails, FilterBegin is the one message sent; there is no end message, and
// FilterText is the last on success.
void TRoomStateAsync::FilterConsume(TTaskContext& c, const TFilterConsumeParams& aParams)
{
    c.post(RoomStateMsg::FilterBegin);
    const TFilterConsumeTexts t = FilterConsumeTexts(aParams);
    c.post(RoomStateMsg::FilterBill, t.Bill);
    c.post(RoomStateMsg::FilterMemo, t.Memo);
    c.post(RoomStateMsg::FilterText, t.Filter);
}

void TRoomStateCalls::NotifyGenerateRoom(const QString& aShopID)
{
    TRoomRuleClient().AsyncNotifyGenerateRoom(aShopID);
}

bool TRoomStateCalls::GetIsAutoDDispatch(const QString& aShopID)
{
    return TWorkerQueueRuleClient().GetIsAutoDDispatch(aShopID);
}

bool TRoomStateCalls::SetRoomStatePlus(const QString& aShopID, const QString& aRoomID,
                                       const QString& aState)
{
    return TRoomRuleClient().SetRoomStatePlus(aShopID, aRoomID, aState);
}

bool TRoomStateCalls::HandBrandHasOpenBill(const QString& aShopID, const QString& aHandBrandID,
                                           int aHours, QString& oLastCheckout)
{
    TReceiveRuleClient proxy;
    TClientDataSet bills;
    bills.SetData(proxy.GetNotCheckOutHandBrand(aShopID, aHandBrandID));
    // Asked for whether or not a bill is open, so the caller gets the time along with a false
    // answer too.
    oLastCheckout = proxy.GetLastCheckoutTimeByHandBrand(aHandBrandID, aHours);
    return bills.Active() && !bills.IsEmpty();
}
