/*
 * Keeps the data behind the room board and derives its lists, filters, counters and texts from it.
 * A background load fetches server packets and posts them as numbered messages; Merge takes each
 * message into its dataset and answers with flags that tell the board what to redo. Room rows are
 * the exception: Merge just asks for a refresh, and TakeRooms fills them from data handed in by
 * the caller. Merging the consume lines rebuilds the bill list and the worker tables, which also
 * read the bills and the room clone, so those should be in place by then. Shared master data is
 * copied into the board's own datasets, so that it can be sorted and filtered here.
 */
#include "RoomStateBoardLogic.h"

#include "RoomDrawData.h"

#include "BackgroundTask.h"
#include "DataSetRoutines.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/DestineRuleClient.h"
#include "proxies/DisposeRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/RFIDRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomCallRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace rbl {
namespace {

// Counterpart of load below, which takes the OleVariant out again.
QVariant packet(const OleVariant& v)
{
    return QVariant::fromValue(v);
}

QString text(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Missing, null, empty and non-numeric values all read as 0, so a result of 0 does not prove that
// the field held one.
int intOf(const TClientDataSet& ds, QStringView name)
{
    return text(ds, name).trimmed().toInt();
}

// A zero date-time counts as not set, just like a null or an empty text. A number field holding 0
// counts as set, because its text is "0".
bool isSet(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    if (!f || f->IsNull())
        return false;
    if (f->DataType() == ftDateTime || f->DataType() == ftDate || f->DataType() == ftTime)
        return !f->AsDateTime().isZero();
    return !f->AsString().isEmpty();
}

// Loads a packet of the load into a dataset; anything else is refused, so that the dataset
// keeps what it held.
void load(TClientDataSet& ds, const QVariant& value)
{
    // Tested before Close, since after it the old rows would be gone. Merge does not catch this
    // exception, so it reaches Merge's caller.
    if (!value.canConvert<OleVariant>())
        throw std::runtime_error("not a packet");
    ds.Close();
    ds.SetData(value.value<OleVariant>());
    ds.Open();
}

// Gives the target the same rows under a cursor and filter of its own; the source is not moved.
void copy(TClientDataSet& to, const TClientDataSet& from)
{
    to.Close();
    to.SetData(from.Data());
    to.Open();
}

TFieldDef fieldDef(const char16_t* name, TFieldType type, int size = 0)
{
    TFieldDef d;
    d.Name = QString::fromUtf16(name);
    d.DataType = type;
    d.Size = size;
    return d;
}

// One step of the load: a failed call ends the step, never the load.
template <class F> void step(const TTaskContext& context, const char* name, F&& f)
{
    // Cancelling is noticed between steps; a step already running goes on to its end.
    if (context.isCancelled())
        return;
    try {
        f();
    } catch (const std::exception& e) {
        // The step's name is the number given in LoadDataSourceTask, so a log line can be traced
        // to the calls that failed.
        TKivLogger::Log(SynLogLevel::sllError, u"TRoomStateWithFilterForm.LoadDataSource "_s +
                                                   QString::fromLatin1(name) + u": "_s +
                                                   exceptionMessage(e));
    } catch (...) {
        TKivLogger::Log(SynLogLevel::sllError, u"TRoomStateWithFilterForm.LoadDataSource "_s +
                                                   QString::fromLatin1(name) +
                                                   u": unknown exception"_s);
    }
}

// Returns the time of day alone. A text field in the full date and time form is cut to its time
// part, while any other text, such as "14:30", comes back unchanged.
QString timeText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    if (!f || f->IsNull())
        return QString();
    if (f->DataType() == ftDateTime || f->DataType() == ftTime || f->DataType() == ftDate)
        return f->AsDateTime().time().toString(u"hh:mm:ss"_s);
    const QString t = f->AsString();
    const QDateTime dt = QDateTime::fromString(t, u"yyyy-MM-dd HH:mm:ss"_s);
    return dt.isValid() ? dt.time().toString(u"hh:mm:ss"_s) : t;
}

} // namespace
} // namespace rbl

// The keys have to match those in fromMap letter for letter, and a new parameter has to be added
// in both places.
QVariantMap TBoardLoadParams::toMap() const
{
    return {{u"ShopId"_s, ShopId},
            {u"ChooserShopId"_s, ChooserShopId},
            {u"StartDate"_s, StartDate},
            {u"EndDate"_s, EndDate},
            {u"BusinessStart"_s, BusinessStart},
            {u"BusinessEnd"_s, BusinessEnd},
            {u"TodayStart"_s, TodayStart},
            {u"TodayEnd"_s, TodayEnd},
            {u"IsRoomChecked"_s, IsRoomChecked},
            {u"HasRight231"_s, HasRight231},
            {u"FormatDefaultTeaTypeForSql"_s, FormatDefaultTeaTypeForSql},
            {u"FormatDefaultGoodsForSql"_s, FormatDefaultGoodsForSql},
            {u"MinisterCostHeadShipIds"_s, MinisterCostHeadShipIds},
            {u"IsUseRFIDDeiver"_s, IsUseRFIDDeiver},
            {u"IsUseRoomStateViewReceiveTime"_s, IsUseRoomStateViewReceiveTime},
            {u"IsDestineCombineWorkerQueue"_s, IsDestineCombineWorkerQueue},
            {u"IsDepurate"_s, IsDepurate},
            {u"DepurateType"_s, DepurateType},
            {u"IsUseBathhouseMode"_s, IsUseBathhouseMode},
            {u"EntryStatisticType"_s, EntryStatisticType},
            {u"IsUseWorkerQueue"_s, IsUseWorkerQueue},
            {u"WorkerQueueType"_s, WorkerQueueType},
            {u"IsUseTeaBill"_s, IsUseTeaBill},
            {u"IsUseStopClock"_s, IsUseStopClock}};
}

// A missing or misspelt key raises no error: the field becomes an empty text, false or 0, whatever
// default the struct declares.
TBoardLoadParams TBoardLoadParams::fromMap(const QVariantMap& m)
{
    TBoardLoadParams p;
    p.ShopId = m.value(u"ShopId"_s).toString();
    p.ChooserShopId = m.value(u"ChooserShopId"_s).toString();
    p.StartDate = m.value(u"StartDate"_s).toString();
    p.EndDate = m.value(u"EndDate"_s).toString();
    p.BusinessStart = m.value(u"BusinessStart"_s).toString();
    p.BusinessEnd = m.value(u"BusinessEnd"_s).toString();
    p.TodayStart = m.value(u"TodayStart"_s).toString();
    p.TodayEnd = m.value(u"TodayEnd"_s).toString();
    p.IsRoomChecked = m.value(u"IsRoomChecked"_s).toBool();
    p.HasRight231 = m.value(u"HasRight231"_s).toBool();
    p.FormatDefaultTeaTypeForSql = m.value(u"FormatDefaultTeaTypeForSql"_s).toString();
    p.FormatDefaultGoodsForSql = m.value(u"FormatDefaultGoodsForSql"_s).toString();
    p.MinisterCostHeadShipIds = m.value(u"MinisterCostHeadShipIds"_s).toString();
    p.IsUseRFIDDeiver = m.value(u"IsUseRFIDDeiver"_s).toBool();
    p.IsUseRoomStateViewReceiveTime = m.value(u"IsUseRoomStateViewReceiveTime"_s).toBool();
    p.IsDestineCombineWorkerQueue = m.value(u"IsDestineCombineWorkerQueue"_s).toBool();
    p.IsDepurate = m.value(u"IsDepurate"_s).toBool();
    p.DepurateType = m.value(u"DepurateType"_s).toInt();
    p.IsUseBathhouseMode = m.value(u"IsUseBathhouseMode"_s).toBool();
    p.EntryStatisticType = m.value(u"EntryStatisticType"_s).toBool();
    p.IsUseWorkerQueue = m.value(u"IsUseWorkerQueue"_s).toBool();
    p.WorkerQueueType = m.value(u"WorkerQueueType"_s).toInt();
    p.IsUseTeaBill = m.value(u"IsUseTeaBill"_s).toBool();
    p.IsUseStopClock = m.value(u"IsUseStopClock"_s).toBool();
    return p;
}

TRoomStateBoardLogic::TRoomStateBoardLogic() = default;

// Finds the business day that aNow falls in and returns its bounds as texts. With hours 10:00:00
// to 04:00:00, at 15:00 it runs from today 10:00:00 to tomorrow 04:00:00; at 02:00 it runs from
// yesterday 10:00:00 to today 04:00:00.
void TRoomStateBoardLogic::BusinessDayWindow(const QString& aStart, const QString& aEnd,
                                             const QDateTime& aNow, QString& oFrom, QString& oTo)
{
    // The parsed times serve the comparisons alone; the bounds are made from the texts as they
    // were passed in.
    const QTime s = QTime::fromString(aStart, u"hh:mm:ss"_s);
    const QTime e = QTime::fromString(aEnd, u"hh:mm:ss"_s);
    const QDate today = aNow.date();
    auto bound = [](const QDate& d, const QString& t) -> QString {
        return d.toString(u"yyyy-MM-dd"_s) + u' ' + t;
    };
    // Strictly later than the start: at exactly 10:00:00 in the example above, the window is still
    // the one that began yesterday.
    if (aNow.time() > s) {
        oFrom = bound(today, aStart);
        oTo = bound(e < s ? today.addDays(1) : today, aEnd);
    } else {
        // Goes back a day when the hours cross midnight. With 08:00:00 to 22:00:00, a call at
        // 07:00 gives today's window, which has not begun yet.
        oFrom = bound(s > e ? today.addDays(-1) : today, aStart);
        oTo = bound(today, aEnd);
    }
}

// Every group of server calls runs as its own step, so a failure costs the messages that step had
// not yet posted and the load carries on. The posts outside the steps, Finish among them, go out
// even after a cancel, so the receiver can rely on Finish to end the load.
void TRoomStateBoardLogic::LoadDataSourceTask(TTaskContext& c, const TBoardLoadParams& P)
{
    const QString& shop = P.ShopId;
    c.post(BoardMsg::Start, u"START"_s);
    rbl::step(c, "50", [&] {
        TDisposeRuleClient p;
        c.post(BoardMsg::CurDayNOSchedule, rbl::packet(p.GetCurDayNOScheduleData(shop)));
    });
    if (P.IsUseRFIDDeiver) {
        rbl::step(c, "302", [&] {
            TRFIDRuleClient p;
            c.post(BoardMsg::RFIDLog, rbl::packet(p.GetAllNotCheckoutHandbrandLastPoint(shop)));
        });
    }
    rbl::step(c, "300", [&] {
        TReceiveRuleClient p;
        c.post(BoardMsg::LockingHandBrand, rbl::packet(p.GetLockingHandbrandData(shop)));
        // Shares the step with the locked tags, so when that call fails the open times are not
        // fetched either.
        if (P.IsUseRoomStateViewReceiveTime)
            c.post(BoardMsg::NotCheckoutHandbrandDateTime,
                   rbl::packet(p.GetNotCheckOutDataTime(shop)));
    });
    if (P.IsDestineCombineWorkerQueue) {
        rbl::step(c, "51", [&] {
            TDestineRuleClient p;
            c.post(BoardMsg::OneDayDestine,
                   rbl::packet(p.GetOneDayDataByCurTime(P.StartDate, P.EndDate, shop)));
        });
    }
    // Needs all three: the cleaning switch, the room view and cleaning type 1.
    if (P.IsDepurate && P.IsRoomChecked && P.DepurateType == 1) {
        rbl::step(c, "52", [&] {
            TReceiveRuleClient p;
            c.post(BoardMsg::Depurate, rbl::packet(p.GetDepurateByShopID(shop)));
        });
    }
    rbl::step(c, "53", [&] {
        TRoomCallRuleClient p;
        c.post(BoardMsg::RoomCall, rbl::packet(p.GetRoomCallDataByShopID(shop)));
    });
    // Lives outside the steps because step 54 learns the number and step 61 posts it, after the
    // consume lines.
    int totalCheckIn = 0;
    rbl::step(c, "54", [&] {
        TRoomRuleClient p;
        int total = 0;
        const OleVariant rows = p.GetVByShopIDForRoomState(shop, P.FormatDefaultTeaTypeForSql,
                                                           P.FormatDefaultGoodsForSql, total);
        // Handed over after the call has returned, so a call that throws leaves the number at 0.
        totalCheckIn = total;
        c.post(BoardMsg::Rooms, rbl::packet(rows));
    });
    rbl::step(c, "55", [&] {
        THandBrandRuleClient p;
        c.post(BoardMsg::HandBrands, rbl::packet(p.GetByShopID(shop, P.FormatDefaultTeaTypeForSql,
                                                               P.FormatDefaultGoodsForSql)));
    });
    if (P.HasRight231) {
        rbl::step(c, "48", [&] {
            TCheckOutRuleClient p;
            const int n = p.GetCheckoutSHandbrandCount(P.BusinessStart, P.BusinessEnd, shop);
            c.post(BoardMsg::CheckoutCount, QVariantMap{{u"CheckoutCount"_s, n}});
        });
    }
    rbl::step(c, "56", [&] {
        TReceiveRuleClient p;
        c.post(BoardMsg::Receives, rbl::packet(p.GetNotCheckOutAndJoin(shop)));
        // The bills are already posted at this point, so a failing statistic does not hold them
        // back.
        if (P.IsUseBathhouseMode) {
            int sum = 0, man = 0, women = 0, stay = 0, stayMan = 0, stayWomen = 0;
            const bool today = P.EntryStatisticType;
            p.GetEntryStatisticCount(shop, today ? P.TodayStart : P.BusinessStart,
                                     today ? P.TodayEnd : P.BusinessEnd, sum, man, women, stay,
                                     stayMan, stayWomen);
            c.post(BoardMsg::EntryCounts, QVariantMap{{u"EnterSum"_s, sum},
                                                      {u"EnterMan"_s, man},
                                                      {u"EnterWomen"_s, women},
                                                      {u"StaySum"_s, stay},
                                                      {u"StayMan"_s, stayMan},
                                                      {u"StayWomen"_s, stayWomen}});
        }
    });
    // Kept outside the step so that the counts can be posted near the end of the load, after the
    // consume lines.
    TBoardWorkerCounts counts;
    bool haveCounts = false;
    rbl::step(c, "57", [&] {
        TWorkerQueueRuleClient p;
        c.post(BoardMsg::WorkerQueue, rbl::packet(P.IsUseWorkerQueue ? p.GetVByShopID(shop, true)
                                                                     : p.GetWorkerStateData(shop)));
        if (P.IsUseWorkerQueue)
            p.GetWorkerCount(shop, counts.FreeCount, counts.WorkCount, counts.RestCount,
                             counts.LeaveCount, counts.StopCount, counts.DestineCount,
                             counts.ApproachingTheOffDutyTimeCount);
        else
            p.GetNOQueueWorkerCount(shop, counts.FreeCount, counts.WorkCount, counts.RestCount);
        // Set as soon as the counts are in: a later failure in this step does not keep them from
        // being posted, while an earlier one means no WorkerCounts message and the board keeps its
        // old counts.
        haveCounts = true;
        // Depends on the queue type alone, not on IsUseWorkerQueue.
        if (P.WorkerQueueType == 1)
            c.post(BoardMsg::QueueByDynamic, rbl::packet(p.GetWorkerQueueByDynamic(shop)));
        if (P.IsUseWorkerQueue) {
            c.post(BoardMsg::StatisticsNotFinished,
                   rbl::packet(p.GetWQSNotCheckOutFinished(shop, P.MinisterCostHeadShipIds)));
            c.post(BoardMsg::AbnormalQueue, rbl::packet(p.GetAbnormalWorkerQueue(shop)));
        }
        int checkedOut = 0, open = 0, allOpen = 0;
        // Uses the shop picked in the chooser, whereas the other calls of the load use ShopId.
        p.GetOneDayTotalAmountByShop(P.ChooserShopId, checkedOut, open, allOpen);
        // The explicit QString turns the joined pieces into a plain string before it is stored as
        // a message value. The last figure leaves out today's open clocks, which allOpen includes.
        c.post(BoardMsg::ClockMsg,
               QString(u" 当日总上钟数:"_s + QString::number(checkedOut + open) +
                       u" 当日已结账上钟数:"_s + QString::number(checkedOut) +
                       u" 当日未结上钟数:"_s + QString::number(open) +
                       u" 所有未结上钟数(不包含当日):"_s + QString::number(allOpen - open)));
    });
    // The order inside this step counts: CreatePriorQueue and GuestCount follow the consume lines
    // they are meant to come after. As they share the step, a failing query here means that
    // neither is posted.
    rbl::step(c, "61", [&] {
        TConsumeRuleClient p;
        if (P.IsUseTeaBill)
            c.post(BoardMsg::TeaBill, rbl::packet(p.GetTeaBillByNoCheckout(shop)));
        // With stop clocks in use, the query expects the shop as a quoted literal; the other one
        // takes it plain.
        c.post(BoardMsg::ConsumeStateClone,
               rbl::packet(
                   P.IsUseStopClock
                       ? p.GetVConsumeNotCheckOut(TRoomStateBoardLogic::QuotedStr(shop), QString())
                       : p.GetVConsumeNotCheckOutWithOutStopClock(shop, QString())));
        c.post(BoardMsg::ConsumeState,
               rbl::packet(p.GetVConsumeNotCheckOutWithOutStopClock(shop, QString())));
        c.post(BoardMsg::StopClock,
               rbl::packet(p.GetVConsumeStopClockNotCheckOut(shop, P.MinisterCostHeadShipIds)));
        c.post(BoardMsg::CreatePriorQueue, u"CreatePriorQueue"_s);
        c.post(BoardMsg::GuestCount, totalCheckIn);
    });
    if (haveCounts)
        c.post(BoardMsg::WorkerCounts, QVariant::fromValue(counts));
    c.post(BoardMsg::Finish, u"FINISH"_s);
}

// The result may combine several flags, and NoEffect means there is nothing to redo. aRoomsShown
// tells whether the board shows rooms or hand tags, and so which rows are updated and which
// refresh is asked for. A packet that load refuses leaves by exception, with the dataset
// unchanged.
int TRoomStateBoardLogic::Merge(int aId, const QVariant& v, bool aRoomsShown, bool aIsRoomCall,
                                bool aOwnShop)
{
    switch (aId) {
    case BoardMsg::CheckoutCount:
        FCheckoutCount = v.toMap().value(u"CheckoutCount"_s, 0).toInt();
        return NoEffect;
    case BoardMsg::EntryCounts:
        TakeEntryCounts(v.toMap());
        return NoEffect;
    case BoardMsg::CurDayNOSchedule:
        rbl::load(cdsCurDayNOSchedule, v);
        return NoEffect;
    case BoardMsg::LockingHandBrand:
        rbl::load(cdsLockingHandBrand, v);
        return NoEffect;
    case BoardMsg::NotCheckoutHandbrandDateTime:
        rbl::load(cdsNotCheckoutHandbrandDateTime, v);
        return NoEffect;
    case BoardMsg::RFIDLog:
        rbl::load(cdsRFIDLog, v);
        return NoEffect;
    case BoardMsg::OneDayDestine:
        rbl::load(cdsOneDayDestine, v);
        return NoEffect;
    case BoardMsg::Depurate:
        rbl::load(cdsDepurate, v);
        return NoEffect;
    case BoardMsg::QueueByDynamic:
        rbl::load(cdsWorkerQueueByDynamic, v);
        return NoEffect;
    case BoardMsg::StatisticsNotFinished:
        rbl::load(cdsWQSTATISTICSNOTFINISHED, v);
        return NoEffect;
    case BoardMsg::TeaBill:
        rbl::load(cdsTeaBill, v);
        return NoEffect;
    case BoardMsg::AbnormalQueue:
        rbl::load(cdsAbnormalWorkerQueue, v);
        return NoEffect;
    case BoardMsg::RoomCall:
        rbl::load(cdsVRoomCall, v);
        // Loaded first and then emptied: the dataset stays open with its columns, and RoomCallText
        // finds no call for any tile.
        if (!aRoomsShown || !aIsRoomCall)
            cdsVRoomCall.EmptyDataSet();
        return NoEffect;
    case BoardMsg::Rooms:
        // The packet itself is not read here; the rows arrive through TakeRooms once the board
        // acts on the flag.
        return aRoomsShown ? RefreshRooms : NoEffect;
    case BoardMsg::HandBrands:
        rbl::load(cdsHandBrand, v);
        // The join ids written into these rows later are local additions, so no change log is kept
        // for them.
        cdsHandBrand.SetLogChanges(false);
        return aRoomsShown ? NoEffect : RefreshHandBrands;
    case BoardMsg::Receives: {
        rbl::load(cdsVReceive, v);
        // The join ids go into the rows on show: bills are matched by room id for rooms and by
        // hand tag id for hand tags.
        TClientDataSet& target = aRoomsShown ? cdsRoom : cdsHandBrand;
        // Without open rows there is nothing to mark, but the bills stay loaded for
        // BuildRoomBillList.
        if (!target.Active())
            return NoEffect;
        target.SetLogChanges(false);
        for (cdsVReceive.First(); !cdsVReceive.Eof(); cdsVReceive.Next()) {
            const QString join = rbl::text(cdsVReceive, u"F_JOINID");
            // A bill without a join id is passed over, so it does not clear an id already in the
            // row.
            if (join.isEmpty())
                continue;
            const bool found =
                aRoomsShown
                    ? target.Locate(u"F_ROOMID"_s, OleVariant(rbl::text(cdsVReceive, u"F_ROOMID")))
                    : target.Locate(u"F_ID"_s,
                                    OleVariant(rbl::text(cdsVReceive, u"F_HANDBRANDID")));
            // Rows that already hold the id are not edited. When several bills of one room carry
            // different join ids, the last one read stays.
            if (found && target.FindField(u"F_JOINID") && rbl::text(target, u"F_JOINID") != join) {
                target.Edit();
                target.FieldByName(u"F_JOINID")->SetAsString(join);
                target.Post();
            }
        }
        return NoEffect;
    }
    case BoardMsg::WorkerQueue: {
        TKivLogger::Log(SynLogLevel::sllInfo, u"MSG_RoomState_WorkerQueue_MESSAGE"_s);
        // Has to be read before load, which leaves the dataset open. The tabs are asked for just
        // when the queue was closed until now; later loads only redraw the grid.
        const bool wasOpen = cdsVWorkerQueue.Active();
        rbl::load(cdsVWorkerQueue, v);
        rbl::copy(cdsVWorkerQueueTmp, cdsVWorkerQueue);
        rbl::copy(cdsVWorkerQueueClone, cdsVWorkerQueue);
        // Filled and then emptied to get the queue's columns without its rows.
        cdsSelectWorker.Close();
        cdsSelectWorker.SetData(cdsVWorkerQueue.Data());
        cdsSelectWorker.Open();
        cdsSelectWorker.EmptyDataSet();
        return (wasOpen ? NoEffect : BuildHeadShipTabs) | DrawGrid;
    }
    case BoardMsg::ConsumeState:
        rbl::load(cdsVConsumeState, v);
        // Runs before the copy and the two builds, so that they all see the calculated values.
        if (LineCalculation)
            LineCalculation(cdsVConsumeState);
        rbl::copy(cdsVConsumeStateTmp, cdsVConsumeState);
        // Both builds read the lines loaded above. For another shop the bill list returns at once
        // and keeps its old rows.
        BuildRoomBillList(aOwnShop);
        BuildWorkerClockInfo();
        return ConsumeLines;
    case BoardMsg::ConsumeStateClone:
        TKivLogger::Log(SynLogLevel::sllInfo, u"MSG_RoomState_ConsumeState_MESSAGE"_s);
        rbl::load(cdsVConsumeStateClone, v);
        if (LineCalculation)
            LineCalculation(cdsVConsumeStateClone);
        return DrawGrid;
    case BoardMsg::StopClock:
        rbl::load(cdsVConsumeStateStopClock, v);
        rbl::copy(cdsVConsumeStateStopClockOnly, cdsVConsumeStateStopClock);
        // Narrows this copy to stop-clock entries that have not ended; the full list stays in
        // cdsVConsumeStateStopClock.
        cdsVConsumeStateStopClockOnly.SetFilter(u"F_GoodsID = "_s + QuotedStr(u"StopClock"_s) +
                                                u" and F_ENDDATETIME is NULL"_s);
        cdsVConsumeStateStopClockOnly.SetFiltered(true);
        return NoEffect;
    case BoardMsg::CreatePriorQueue:
        return PriorQueue;
    case BoardMsg::GuestCount:
        FGuestCount = v.toInt();
        return Counters;
    case BoardMsg::WorkerCounts:
        WorkerCounts = v.value<TBoardWorkerCounts>();
        return RepaintQueue;
    case BoardMsg::ClockMsg:
        FClockMsg = v.toString();
        return RepaintQueue;
    case BoardMsg::Finish:
        return Finished;
    // Ids without a case of their own, Start among them, change nothing.
    default:
        return NoEffect;
    }
}

// Replaces all six counts together; a key that is missing sets its count to 0 instead of keeping
// the old one.
void TRoomStateBoardLogic::TakeEntryCounts(const QVariantMap& m)
{
    oEnterSum = m.value(u"EnterSum"_s).toInt();
    oEnterMan = m.value(u"EnterMan"_s).toInt();
    oEnterWomen = m.value(u"EnterWomen"_s).toInt();
    oStaySum = m.value(u"StaySum"_s).toInt();
    oStayMan = m.value(u"StayMan"_s).toInt();
    oStayWomen = m.value(u"StayWomen"_s).toInt();
}

// Takes over a new set of rooms while keeping the filters of cdsRoom and of its clone. A closed
// source closes both, so the board does not go on showing old rooms.
void TRoomStateBoardLogic::TakeRooms(const TClientDataSet& aJsonRoom)
{
    if (!aJsonRoom.Active()) {
        cdsRoom.Close();
        cdsRoomClone.Close();
        return;
    }
    // Remembered before the reload and set again after it, so that the user's choice of rooms
    // outlives a refresh.
    const QString filter = cdsRoom.Filter();
    const bool filtered = cdsRoom.Filtered();
    cdsRoom.Close();
    cdsRoom.SetData(aJsonRoom.Data());
    cdsRoom.Open();
    cdsRoom.SetLogChanges(false);
    if (cdsRoom.FindField(u"F_ROOMSHOWID")) {
        // Orders the rooms by show number, ignoring case. It is made after the new data is in, and
        // just when the column exists.
        cdsRoom.AddIndex(u"IndexRoom"_s, u"F_ROOMSHOWID"_s, ixCaseInsensitive);
        cdsRoom.SetIndexName(u"IndexRoom"_s);
    }
    cdsRoom.SetFilter(filter);
    cdsRoom.SetFiltered(filtered);
    // The clone has a filter different from that of cdsRoom, the one without room states, so it
    // must not simply take over the other. Its text is put back here; UpdateCounters switches
    // filtering on when it counts.
    const QString cloneFilter = cdsRoomClone.Filter();
    rbl::copy(cdsRoomClone, cdsRoom);
    cdsRoomClone.SetFilter(cloneFilter);
}

// Without the shared data module nothing happens, and a shared dataset that is closed leaves the
// board's copy as it was.
void TRoomStateBoardLogic::LoadQueueMasterData(const QString& aStationShopId)
{
    if (!CdsDSSM)
        return;
    auto copy = [](TClientDataSet& to, TClientDataSet* from) {
        if (from && from->Active())
            rbl::copy(to, *from);
    };
    copy(cdsHeadShip, CdsDSSM->cdsHeadShip);
    copy(cdsHeadShipTmp, CdsDSSM->cdsHeadShip);
    // Just the Tmp copy is sorted; cdsHeadShip is not given this order.
    if (cdsHeadShipTmp.Active() && cdsHeadShipTmp.FindField(u"F_ORDERINDEX"))
        cdsHeadShipTmp.SetIndexFieldNames(u"F_ORDERINDEX"_s);
    copy(cdsWorker, CdsDSSM->cdsWorker);
    copy(cdsWorkerHint, CdsDSSM->cdsWorker);
    copy(cdsGoodsTime, CdsDSSM->cdsGoodsTime);
    copy(cdsWorkerRoom, CdsDSSM->cdsWorkerRoom);
    if (cdsWorkerRoom.Active() && cdsWorkerRoom.FindField(u"F_SHOPID")) {
        // The shared list can hold the links of several shops, and the board works with those of
        // its own station.
        cdsWorkerRoom.SetFilter(u"F_SHOPID="_s + QuotedStr(aStationShopId));
        cdsWorkerRoom.SetFiltered(true);
    }
}

// Doubles quotes inside the text so that they cannot end the literal early: it's becomes 'it''s'.
// An empty text becomes a pair of quotes.
QString TRoomStateBoardLogic::QuotedStr(const QString& aText)
{
    QString t = aText;
    return u'\'' + t.replace(u'\'', u"''"_s) + u'\'';
}

// A and B give " ('A','B')". No values give an empty text rather than empty brackets, which
// RoomFilterText takes as "no condition".
QString TRoomStateBoardLogic::InList(const QStringList& aValues)
{
    if (aValues.isEmpty())
        return QString();
    QStringList quoted;
    for (const QString& v : aValues)
        quoted << QuotedStr(v);
    return u" ("_s + quoted.join(u',') + u')';
}

// Joins the conditions that are set. The list members must arrive ready-made with brackets and
// quotes, as InList builds them. States 空闲 and floor 2 give "F_STATE in ('空闲') AND F_FLOORAUTOID
// in ('2')", apart from extra blanks; no condition gives an empty text.
QString TRoomStateBoardLogic::RoomFilterText(const TRoomFilter& f)
{
    QString text;
    auto add = [&](const QString& member, const QString& first, const QString& more) {
        if (member.isEmpty())
            return;
        text += (text.trimmed().isEmpty() ? first : more) + member;
    };
    // Comes first, so the text is still empty and both openings can be the same.
    add(f.States, u" F_STATE in "_s, u" F_STATE in "_s);
    add(f.RoomTypeIds, u" F_ROOMTYPEID in "_s, u" AND F_ROOMTYPEID in "_s);
    add(f.FloorAutoIds, u" F_FLOORAUTOID in "_s, u" AND F_FLOORAUTOID in "_s);
    add(f.RoomAmounts, u" F_ROOMAMOUNT in "_s, u" AND F_ROOMAMOUNT in "_s);
    // The remark is inserted without quoting, so it must be a complete operand for "like"; the
    // closing bracket is added here.
    if (!f.Remark.isEmpty())
        text += (text.trimmed().isEmpty() ? u" (F_Remark like "_s : u" and (F_Remark like "_s) +
                f.Remark + u')';
    return text;
}

// No checked state means no limit on the state, not an empty list. With 空闲 checked and activated
// tags wanted, the text is "F_State in ('空闲') and F_ACTIVATED = 1".
QString TRoomStateBoardLogic::HandBrandFilterText(const QStringList& aCheckedStates,
                                                  bool aOnlyActivated)
{
    QStringList quoted;
    for (const QString& s : aCheckedStates)
        quoted << QuotedStr(s.trimmed());
    QString text;
    if (!quoted.isEmpty())
        text = u"F_State in ("_s + quoted.join(u',') + u')';
    if (aOnlyActivated)
        text += text.isEmpty() ? u"F_ACTIVATED = 1"_s : u" and F_ACTIVATED = 1"_s;
    return text;
}

// Take-first wins when both switches are on. The names must stay the same as those
// ApplyHandBrandFilter creates indexes under.
QString TRoomStateBoardLogic::HandBrandIndexName(bool aIsTakeFirst, bool aIsGroupID)
{
    if (aIsTakeFirst)
        return u"cdsHandBrandIndex1"_s;
    if (aIsGroupID)
        return u"cdsHandBrandF_JoinID"_s;
    return u"cdsHandBrandF_ShowID"_s;
}

void TRoomStateBoardLogic::ApplyRoomFilter(const TRoomFilter& aFilter)
{
    const QString text = RoomFilterText(aFilter);
    if (cdsRoom.Active()) {
        // An empty choice becomes a condition that is true for every row, so filtering can stay
        // on.
        cdsRoom.SetFilter(text.trimmed().isEmpty() ? u"1=1"_s : text);
        cdsRoom.SetFiltered(true);
    }
    // The counters count each state under the other filters: a switch that is off still
    // tells how many rooms it would show.
    TRoomFilter others = aFilter;
    others.States.clear();
    // Set even when cdsRoom is closed. It may be empty, which UpdateCounters allows for when it
    // adds a state.
    cdsRoomClone.SetFilter(RoomFilterText(others));
}

void TRoomStateBoardLogic::ApplyHandBrandFilter(const QStringList& aCheckedStates,
                                                bool aOnlyActivated, bool aIsTakeFirst,
                                                bool aIsGroupID)
{
    if (!cdsHandBrand.Active())
        return;
    const QString text = HandBrandFilterText(aCheckedStates, aOnlyActivated);
    cdsHandBrand.SetFilter(text.isEmpty() ? u"1=1"_s : text);
    cdsHandBrand.SetFiltered(true);
    const QString index = HandBrandIndexName(aIsTakeFirst, aIsGroupID);
    // Looked up in the dataset on each call rather than remembered, so an index that a reload has
    // dropped is noticed and made again.
    bool known = false;
    for (const TIndexDef& d : cdsHandBrand.IndexDefs())
        known = known || d.Name == index;
    if (!known && cdsHandBrand.FindField(u"F_SHOWID")) {
        // Both combined indexes end in F_ShowID, so tags with the same state or join id stay in
        // show-number order. When the column needed is missing, the plain show-number index is
        // made instead.
        if (index == u"cdsHandBrandIndex1"_s && cdsHandBrand.FindField(u"F_State"))
            cdsHandBrand.AddIndex(index, u"F_State;F_ShowID"_s, 0, u"F_State"_s);
        else if (index == u"cdsHandBrandF_JoinID"_s && cdsHandBrand.FindField(u"F_JOINID"))
            cdsHandBrand.AddIndex(index, u"F_JOINID;F_ShowID"_s, 0, u"F_JOINID"_s);
        else
            cdsHandBrand.AddIndex(u"cdsHandBrandF_ShowID"_s, u"F_ShowID"_s);
    }
    // Switches over just when the wanted index exists; otherwise the tags keep their present
    // order.
    for (const TIndexDef& d : cdsHandBrand.IndexDefs())
        if (d.Name == index)
            cdsHandBrand.SetIndexName(index);
}

// Works out the texts beside the board's switches from the consume lines, the hand tags and the
// room clone. Filters changed for counting are put back afterwards, so the board's view is not
// narrowed by it. A dataset that is closed counts as 0 or, for the rooms, leaves its texts empty.
TRoomStateBoardLogic::TCounterTexts
TRoomStateBoardLogic::UpdateCounters(int aGuestCount, bool aHasRight231, bool aIsUseBathhouseMode,
                                     int aOverTimeByBeginClock, const QDateTime& aNow)
{
    TCounterTexts t;
    // Lines waiting for a technician, and lines not started in time.
    int waiting = 0, late = 0;
    if (cdsVConsumeStateTmp.Active()) {
        const QStringList placeholders{u"男"_s, u"女"_s, u"随意"_s};
        // The cast comes before the multiplication, so a large number of minutes cannot overflow
        // an int. With 15 minutes the limit lies 900 seconds before aNow.
        const QDateTime limit = aNow.addSecs(-qint64(aOverTimeByBeginClock) * 60);
        const bool wasFiltered = cdsVConsumeStateTmp.Filtered();
        // Counts all lines, not just those the consume list shows at the moment. The switch is
        // restored below; the row position is not.
        cdsVConsumeStateTmp.SetFiltered(false);
        for (cdsVConsumeStateTmp.First(); !cdsVConsumeStateTmp.Eof(); cdsVConsumeStateTmp.Next()) {
            const QString worker = rbl::text(cdsVConsumeStateTmp, u"F_WORKERID");
            // The two counts must follow the same rules as WaitFilter and OverTimeFilter, or the
            // numbers will not match the lines the switches show. One line can count in both: a
            // named line of the fixed user with a real worker who has not started in time.
            const bool placeholder = placeholders.contains(worker);
            if (placeholder || (rbl::intOf(cdsVConsumeStateTmp, u"F_ISNAMED") == 1 &&
                                rbl::text(cdsVConsumeStateTmp, u"F_USERID") == u"澜穹盒1"_s))
                ++waiting;
            // A line that entered exactly at the limit is not late yet, and one without an entry
            // time is never counted as late.
            const TField* enter = cdsVConsumeStateTmp.FindField(u"F_ENTERDATETIME");
            if (!placeholder && !rbl::isSet(cdsVConsumeStateTmp, u"F_STARTDATETIME") && enter &&
                !enter->IsNull() && enter->AsDateTime().toDateTime() < limit)
                ++late;
        }
        cdsVConsumeStateTmp.SetFiltered(wasFiltered);
    }
    t.wait = u"待派工("_s + QString::number(waiting) + u')';
    t.overTime = u"未起钟("_s + QString::number(late) + u')';
    // -1 stands for an unknown number of guests and leaves the text empty.
    if (aGuestCount != -1)
        t.amount = u"客数:"_s + QString::number(aGuestCount);

    // Hand tags.
    int total = 0, free = 0;
    if (cdsHandBrand.Active()) {
        total = cdsHandBrand.RecordCount();
        // This dataset also serves the display, so its current row is remembered and taken up
        // again after the count, provided the bookmark is still valid.
        const TBookmark mark = cdsHandBrand.GetBookmark();
        for (cdsHandBrand.First(); !cdsHandBrand.Eof(); cdsHandBrand.Next())
            free += rbl::text(cdsHandBrand, u"F_STATE") == u"空闲"_s ? 1 : 0;
        if (mark.isValid() && cdsHandBrand.BookmarkValid(mark))
            cdsHandBrand.GotoBookmark(mark);
    }
    // In bathhouse mode the entry counts replace the tag counts, and the men and women present
    // replace the guest number set above.
    if (aIsUseBathhouseMode) {
        t.handBrandFree = u"进场:"_s + QString::number(oEnterSum);
        t.handBrandUse = u"在场:"_s + QString::number(oStaySum);
        t.amount = u"男"_s + QString::number(oStayMan) + u" 女"_s + QString::number(oStayWomen);
    } else {
        // Every tag that is not 空闲 counts as in use: 40 tags with 25 free show 使用:15, and with
        // right 231 and 8 checkouts 使用:15/8.
        t.handBrandFree = u"空闲:"_s + QString::number(free);
        t.handBrandUse = u"使用:"_s + QString::number(total - free);
        if (aHasRight231)
            t.handBrandUse += u'/' + QString::number(FCheckoutCount);
    }

    // Rooms, per state, under the room filter.
    if (cdsRoomClone.Active()) {
        // Kept because the loop overwrites the clone's filter for each state; it is the starting
        // point for every count and is restored at the end.
        const QString base = cdsRoomClone.Filter();
        const bool wasFiltered = cdsRoomClone.Filtered();
        const QStringList states{u"空闲"_s, u"未点单"_s, u"使用中"_s, u"已完成"_s, u"已结账"_s};
        QList<int> n;
        for (const QString& s : states) {
            // The base consists of conditions joined by AND, so one more can be added without
            // brackets.
            const QString f = base.trimmed().isEmpty()
                                  ? QString(u"F_STATE="_s + QuotedStr(s))
                                  : QString(base + u" AND F_STATE="_s + QuotedStr(s));
            cdsRoomClone.SetFilter(f);
            cdsRoomClone.SetFiltered(true);
            n << cdsRoomClone.RecordCount();
            t.stateCaptions << s + u'(' + QString::number(n.last()) + u')';
        }
        cdsRoomClone.SetFilter(base);
        cdsRoomClone.SetFiltered(wasFiltered);
        // Relies on the order of the states list: the first is free, and the other four, settled
        // rooms included, add up to the rooms in use.
        t.roomFree = u"空闲:"_s + QString::number(n[0]);
        t.roomUse = u"使用:"_s + QString::number(n[1] + n[2] + n[3] + n[4]);
    }
    return t;
}

// Makes an empty table with just the given columns; earlier rows are lost. The old definitions
// have to be cleared first, or CreateDataSet would build the table with both sets.
void TRoomStateBoardLogic::recreate(TClientDataSet& ds, const QList<TFieldDef>& fields)
{
    ds.Close();
    ds.ClearFields();
    ds.FieldDefs().clear();
    for (const TFieldDef& f : fields)
        ds.FieldDefs().push_back(f);
    ds.CreateDataSet();
    ds.SetLogChanges(false);
}

// Worker 12 on a named line for item X that has ended gives "12+ X↓". Without a worker number just
// the name is returned, with neither mark.
QString TRoomStateBoardLogic::ShortWorkerText(const TClientDataSet& ds)
{
    const QString number = rbl::text(ds, u"F_ShowWORKERID");
    const QString name = rbl::text(ds, u"F_NAME");
    if (number.isEmpty())
        return name;
    return number + (rbl::intOf(ds, u"F_ISNAMED") == 1 ? u"+"_s : QString()) + u' ' + name +
           (rbl::isSet(ds, u"F_ENDDATETIME") ? u"↓"_s : QString());
}

// Describes one line's clock. A named line for X, started at 14:30:00 with a cost time of 25,
// gives "点钟(X:14:30:00|剩余 25)". If it is neither named nor started and F_WORKERCOSTTIMES is 60, it
// gives "(X|未上钟 60)".
QString TRoomStateBoardLogic::ClockText(const TClientDataSet& ds, bool aBrackets)
{
    const QChar open = aBrackets ? u'[' : u'(';
    const QChar close = aBrackets ? u']' : u')';
    QString t = (rbl::intOf(ds, u"F_ISNAMED") == 1 ? u"点钟"_s : QString()) + open +
                rbl::text(ds, u"F_NAME");
    const bool started = rbl::isSet(ds, u"F_STARTDATETIME");
    if (started)
        t += u':' + rbl::timeText(ds, u"F_STARTDATETIME");
    if (rbl::isSet(ds, u"F_ENDDATETIME"))
        t += u"->"_s + rbl::timeText(ds, u"F_ENDDATETIME");
    const QString cost = rbl::text(ds, u"F_CostTimes");
    if (!cost.isEmpty()) {
        bool whole = false;
        // Called for its success flag alone: a cost time that is not a whole number is a ready
        // text and is added without a label.
        cost.toInt(&whole);
        if (whole && !started)
            t += u"|未上钟 "_s + rbl::text(ds, u"F_WORKERCOSTTIMES");
        else if (whole)
            t += u"|剩余 "_s + cost;
        else
            t += u'|' + cost;
    }
    return t + close;
}

// Builds one row per bill in two passes: first from the consume lines that have a room, collecting
// their worker texts, then from open bills that did not get a row. For another shop the list is
// left untouched.
void TRoomStateBoardLogic::BuildRoomBillList(bool aOwnShop)
{
    if (!aOwnShop)
        return;
    // Bill ids carry their shop ("001-00000123"): ten characters do not hold them.
    recreate(cdsRoomMune,
             {rbl::fieldDef(u"F_ROOMID", ftString, 10), rbl::fieldDef(u"F_RECEIVEID", ftString, 20),
              rbl::fieldDef(u"F_WORKERSTR", ftString, 100), rbl::fieldDef(u"F_COUNT", ftInteger),
              rbl::fieldDef(u"F_HANDBRANDID", ftString, 20),
              rbl::fieldDef(u"F_PRIORCHECKOUTID", ftString, 20)});
    cdsRoomMune.Open();
    // Lets a later line find its bill's row without a search. The numbers stay right because rows
    // are only appended while the list is built.
    QHash<QString, int> rowOf; // bill -> record number in cdsRoomMune
    auto append = [&](const QString& room, const QString& bill, const QString& text,
                      const QString& hand, const OleVariant& prior) {
        cdsRoomMune.AppendRecord({OleVariant(room), OleVariant(bill), OleVariant(text),
                                  OleVariant(1), OleVariant(hand), prior});
        rowOf.insert(bill, cdsRoomMune.RecNo());
    };
    if (cdsVConsumeState.Active()) {
        const QString filter = cdsVConsumeState.Filter();
        const bool filtered = cdsVConsumeState.Filtered();
        // The list must cover all lines, whatever the consume list is filtered to at the moment;
        // the filter is put back after the loop.
        cdsVConsumeState.SetFiltered(false);
        for (cdsVConsumeState.First(); !cdsVConsumeState.Eof(); cdsVConsumeState.Next()) {
            if (rbl::text(cdsVConsumeState, u"F_ROOMID").isEmpty())
                continue;
            const QString bill = rbl::text(cdsVConsumeState, u"F_RECEIVEID");
            const QString text = ShortWorkerText(cdsVConsumeState);
            if (rowOf.contains(bill)) {
                cdsRoomMune.SetRecNo(rowOf.value(bill));
                cdsRoomMune.Edit();
                const int count = cdsRoomMune.FieldByName(u"F_COUNT")->AsInteger();
                // The count goes on rising, but the text takes the first three lines only: five
                // lines give F_COUNT 5 and three entries separated by slashes.
                if (count < 3) {
                    TField* str = cdsRoomMune.FieldByName(u"F_WORKERSTR");
                    str->SetAsString(str->AsString().isEmpty() ? text
                                                               : str->AsString() + u'/' + text);
                }
                cdsRoomMune.FieldByName(u"F_COUNT")->SetAsInteger(count + 1);
                cdsRoomMune.Post();
            } else {
                append(rbl::text(cdsVConsumeState, u"F_ROOMSHOWID"), bill, text,
                       rbl::text(cdsVConsumeState, u"F_HANDBRANDSHOWID"),
                       OleVariant(rbl::text(cdsVConsumeState, u"F_PRIORCHECKOUTID")));
            }
        }
        cdsVConsumeState.SetFilter(filter);
        cdsVConsumeState.SetFiltered(filtered && !filter.isEmpty());
    }
    if (cdsVReceive.Active()) {
        const bool filtered = cdsVReceive.Filtered();
        cdsVReceive.SetFiltered(false);
        TClientDataSet* sharedRooms = CdsDSSM ? CdsDSSM->cdsRoom : nullptr;
        TClientDataSet* sharedTags = CdsDSSM ? CdsDSSM->cdsHandBrandByShop : nullptr;
        // Turns an id into its show number; an empty id, a closed dataset or an unknown id gives
        // an empty text.
        auto showOf = [](TClientDataSet* ds, const QString& id) {
            if (id.isEmpty() || !ds || !ds->Active() || !ds->FindField(u"F_SHOWID"))
                return QString();
            const OleVariant v = ds->Lookup(u"F_ID"_s, {OleVariant(id)}, u"F_SHOWID"_s);
            return v.isNull() ? QString() : v.toString();
        };
        for (cdsVReceive.First(); !cdsVReceive.Eof(); cdsVReceive.Next()) {
            const QString room = rbl::text(cdsVReceive, u"F_ROOMID");
            const QString hand = rbl::text(cdsVReceive, u"F_HANDBRANDID");
            const QString bill = rbl::text(cdsVReceive, u"F_ID");
            // Skips bills that have neither room nor hand tag, and those already listed. Rows
            // added in this pass count as listed too, so a bill that comes twice gets one row.
            if ((room.isEmpty() && hand.isEmpty()) || bill.isEmpty() || rowOf.contains(bill))
                continue;
            QString roomShow = showOf(sharedRooms, room);
            // The board's own rooms help out when the shared list does not know the room.
            if (roomShow.isEmpty() && !room.isEmpty() && cdsRoomClone.Active()) {
                const OleVariant v =
                    cdsRoomClone.Lookup(u"F_ROOMID"_s, {OleVariant(room)}, u"F_ROOMSHOWID"_s);
                roomShow = v.isNull() ? QString() : v.toString();
            }
            // Instead of workers the text says that nothing has been ordered yet, followed by the
            // bill id.
            append(roomShow, bill, u"未点单"_s + bill, showOf(sharedTags, hand), OleVariant());
        }
        cdsVReceive.SetFiltered(filtered);
    }
}

// Rebuilds two tables from the consume lines: cdsWorkerState with one row per worker, telling
// where and on what they work, and cdsConsumeWorker with one row per line id for the consume list.
// The first also needs the room clone; the second is filled without it.
void TRoomStateBoardLogic::BuildWorkerClockInfo()
{
    recreate(cdsWorkerState, {rbl::fieldDef(u"F_WORKERID", ftString, 20),
                              rbl::fieldDef(u"F_ROOMIDINFO", ftString, 200),
                              rbl::fieldDef(u"F_HANDBRANDIDINFO", ftString, 100),
                              rbl::fieldDef(u"F_GOODSINFO", ftString, 200),
                              rbl::fieldDef(u"F_WORKERINFO", ftString, 200),
                              rbl::fieldDef(u"F_RECEIVEIDINFO", ftString, 100)});
    recreate(cdsConsumeWorker,
             {rbl::fieldDef(u"F_ID", ftString, 20), rbl::fieldDef(u"F_RECEIVEID", ftString, 20),
              rbl::fieldDef(u"F_WORKSTR", ftString, 100),
              rbl::fieldDef(u"F_ROOMSHOWID", ftString, 10),
              rbl::fieldDef(u"F_HANDBRANDSHOWID", ftString, 10),
              rbl::fieldDef(u"F_GOODSNAME", ftString, 100), rbl::fieldDef(u"F_SUM", ftCurrency),
              rbl::fieldDef(u"F_RECEIVEREMARK", ftString, 200)});
    cdsWorkerState.Open();
    cdsConsumeWorker.Open();
    cdsConsumeWorker.FieldByName(u"F_ID")->SetRequired(true);
    // Without consume lines both tables are left open and empty, so readers find their columns.
    if (!cdsVConsumeState.Active())
        return;
    const QString filter = cdsVConsumeState.Filter();
    const bool filtered = cdsVConsumeState.Filtered();
    cdsVConsumeState.SetFiltered(false);
    // Texts are widened here as the tables' sizes allow; a longer text is cut, never refused.
    auto put = [](TClientDataSet& ds, QStringView field, const QString& value) {
        TField* f = ds.FieldByName(field);
        // Keeps half the declared size in characters: a field of 200 takes 100, and one of 10
        // takes 5. Fields without a size are not cut.
        f->SetAsString(f->Size() > 0 ? value.left(f->Size() / 2) : value);
    };
    QHash<QString, int> workerRow;
    // The room and start time of a worker's most recently started line that is still running.
    struct Latest
    {
        QString room;
        TDateTime start;
    };
    QHash<QString, Latest> latest;
    // A hash has no fixed order, so the order in which the workers were first met is kept
    // separately.
    QStringList latestOrder;
    if (!cdsVConsumeState.IsEmpty() && cdsRoomClone.Active()) {
        // The lines per room, in the rooms' order.
        QHash<QString, QList<int>> linesOfRoom;
        // Sorting the record numbers by room once saves going through all lines again for each
        // room. Lines whose room is not in the clone do not reach the worker table.
        for (cdsVConsumeState.First(); !cdsVConsumeState.Eof(); cdsVConsumeState.Next())
            linesOfRoom[rbl::text(cdsVConsumeState, u"F_ROOMID")] << cdsVConsumeState.RecNo();
        const bool roomsFiltered = cdsRoomClone.Filtered();
        // All rooms are needed here, not just those that match the counters' filter.
        cdsRoomClone.SetFiltered(false);
        for (cdsRoomClone.First(); !cdsRoomClone.Eof(); cdsRoomClone.Next()) {
            const QString roomId = rbl::text(cdsRoomClone, u"F_ROOMID");
            const QString roomShow = rbl::text(cdsRoomClone, u"F_ROOMSHOWID");
            for (int recNo : linesOfRoom.value(roomId)) {
                cdsVConsumeState.SetRecNo(recNo);
                const QString worker = rbl::text(cdsVConsumeState, u"F_WORKERID");
                // A line is running when it has a start time, a cost time and no end time.
                if (!rbl::isSet(cdsVConsumeState, u"F_ENDDATETIME") &&
                    !rbl::text(cdsVConsumeState, u"F_CostTimes").isEmpty() &&
                    rbl::isSet(cdsVConsumeState, u"F_STARTDATETIME")) {
                    const TDateTime start =
                        cdsVConsumeState.FieldByName(u"F_STARTDATETIME")->AsDateTime();
                    auto it = latest.find(worker);
                    // A later start replaces the room found so far; with equal starts the first
                    // one stays.
                    if (it == latest.end()) {
                        latest.insert(worker, {roomShow, start});
                        latestOrder << worker;
                    } else if (start > it->start) {
                        *it = {roomShow, start};
                    }
                }
                const QString headship = rbl::text(cdsVConsumeState, u"F_HEADSHIPID");
                // The id is compared with its quotes on, so 1 does not match '10'. The test comes
                // after the latest room is noted, so a worker can have a latest room but no row.
                if (!MinisterCostHeadShipIds.isEmpty() &&
                    MinisterCostHeadShipIds.contains(QuotedStr(headship)))
                    continue;
                const QString clock = ClockText(cdsVConsumeState, false);
                const QString bill = rbl::text(cdsVConsumeState, u"F_RECEIVEID");
                if (workerRow.contains(worker)) {
                    cdsWorkerState.SetRecNo(workerRow.value(worker));
                    cdsWorkerState.Edit();
                    const QString rooms = rbl::text(cdsWorkerState, u"F_ROOMIDINFO");
                    const QString info = rbl::text(cdsWorkerState, u"F_WORKERINFO");
                    // The commas around both sides make whole entries match: room 10 is not taken
                    // for part of 101.
                    if (QString(u',' + rooms + u',').contains(QString(u',' + roomShow + u','))) {
                        put(cdsWorkerState, u"F_WORKERINFO", info + clock);
                    } else {
                        // A further room adds its number, its bill and a new room heading to the
                        // texts; another line in a known room adds just its clock text.
                        const QString bills = rbl::text(cdsWorkerState, u"F_RECEIVEIDINFO");
                        put(cdsWorkerState, u"F_ROOMIDINFO",
                            rooms.isEmpty() ? roomShow : rooms + u',' + roomShow);
                        put(cdsWorkerState, u"F_RECEIVEIDINFO",
                            bills.isEmpty() ? bill : bills + u',' + bill);
                        put(cdsWorkerState, u"F_WORKERINFO",
                            info + u"    房间:"_s + roomShow + clock);
                    }
                    const QString goods = rbl::text(cdsWorkerState, u"F_GOODSINFO");
                    put(cdsWorkerState, u"F_GOODSINFO",
                        goods.isEmpty() ? clock : goods + u' ' + clock);
                    cdsWorkerState.Post();
                } else {
                    cdsWorkerState.Append();
                    put(cdsWorkerState, u"F_WORKERID", worker);
                    put(cdsWorkerState, u"F_ROOMIDINFO", roomShow);
                    put(cdsWorkerState, u"F_HANDBRANDIDINFO",
                        rbl::text(cdsVConsumeState, u"F_HANDBRANDSHOWID"));
                    put(cdsWorkerState, u"F_GOODSINFO", clock);
                    // The first room opens the text and later ones are appended, as in
                    // "上钟详细=房间:A01(X)    房间:A02(Y)".
                    put(cdsWorkerState, u"F_WORKERINFO", u"上钟详细=房间:"_s + roomShow + clock);
                    put(cdsWorkerState, u"F_RECEIVEIDINFO", bill);
                    cdsWorkerState.Post();
                    // Read after Post, when the new row has its place in the table.
                    workerRow.insert(worker, cdsWorkerState.RecNo());
                }
            }
        }
        cdsRoomClone.SetFiltered(roomsFiltered);
        // The current room is known for certain once all rooms have been read, so it is put in
        // front in a second pass. If the text gets too long, its end is cut and the current room
        // survives.
        for (const QString& worker : latestOrder) {
            // Workers whose lines were all left out by headship have no row to complete.
            if (!workerRow.contains(worker))
                continue;
            cdsWorkerState.SetRecNo(workerRow.value(worker));
            cdsWorkerState.Edit();
            put(cdsWorkerState, u"F_WORKERINFO",
                u"【当前房间:"_s + latest.value(worker).room + u"】"_s +
                    rbl::text(cdsWorkerState, u"F_WORKERINFO"));
            cdsWorkerState.Post();
        }
    }
    // Lines that share an id are several workers on one item, so they are gathered in one row.
    QHash<QString, int> lineRow;
    for (cdsVConsumeState.First(); !cdsVConsumeState.Eof(); cdsVConsumeState.Next()) {
        const QString archives = rbl::text(cdsVConsumeState, u"F_WORKERID");
        const QString number = archives.isEmpty() ? QString() : FindWorkerIDByArchivesID(archives);
        const QString id = rbl::text(cdsVConsumeState, u"F_ID");
        if (lineRow.contains(id)) {
            cdsConsumeWorker.SetRecNo(lineRow.value(id));
            cdsConsumeWorker.Edit();
            const QString str = rbl::text(cdsConsumeWorker, u"F_WORKSTR");
            // The second worker's number follows the first: "12+" becomes "12+/15". The mark for a
            // named line is set for the first worker only. When the first left the text empty, the
            // clock text in square brackets is used.
            put(cdsConsumeWorker, u"F_WORKSTR",
                str.isEmpty() ? ClockText(cdsVConsumeState, true) : str + u'/' + number);
            cdsConsumeWorker.Post();
        } else {
            cdsConsumeWorker.Append();
            put(cdsConsumeWorker, u"F_ID", id);
            put(cdsConsumeWorker, u"F_RECEIVEID", rbl::text(cdsVConsumeState, u"F_RECEIVEID"));
            put(cdsConsumeWorker, u"F_WORKSTR",
                number + (rbl::intOf(cdsVConsumeState, u"F_ISNAMED") == 1 ? u"+"_s : QString()));
            put(cdsConsumeWorker, u"F_ROOMSHOWID", rbl::text(cdsVConsumeState, u"F_ROOMSHOWID"));
            put(cdsConsumeWorker, u"F_HANDBRANDSHOWID",
                rbl::text(cdsVConsumeState, u"F_HANDBRANDSHOWID"));
            put(cdsConsumeWorker, u"F_GOODSNAME", rbl::text(cdsVConsumeState, u"F_NAME"));
            // A line without a price leaves F_SUM unset rather than writing a zero.
            if (const TField* sum = cdsVConsumeState.FindField(u"F_Sum"); sum && !sum->IsNull())
                cdsConsumeWorker.FieldByName(u"F_SUM")->SetAsCurrency(sum->AsCurrency());
            put(cdsConsumeWorker, u"F_RECEIVEREMARK",
                rbl::text(cdsVConsumeState, u"F_RECEIVEREMARK"));
            cdsConsumeWorker.Post();
            lineRow.insert(id, cdsConsumeWorker.RecNo());
        }
    }
    // Set after the loop, because sorting earlier would shift the record numbers held in lineRow.
    // It brings the rows of one bill together, which the bill breaks in FilterConsumeTexts depend
    // on.
    cdsConsumeWorker.SetIndexFieldNames(u"F_RECEIVEID;F_ID"_s);
    cdsVConsumeState.SetFilter(filter);
    // Filtering is switched on again just when there is a filter text to apply.
    cdsVConsumeState.SetFiltered(filtered && !filter.isEmpty());
}

// Goes from the show number to the tag's id, from there to the bill's opening time, and formats
// the minutes up to aNow. Whatever cannot be found on the way gives an empty text.
QString TRoomStateBoardLogic::GetHandBrandUsedTime(const QString& aShowId, const QString& aShopId,
                                                   const QDateTime& aNow) const
{
    if (!cdsNotCheckoutHandbrandDateTime.Active() || !CdsDSSM)
        return QString();
    const QString id = GetHandBrandID(CdsDSSM->cdsHandBrandByShop, aShowId, aShopId);
    if (id.isEmpty())
        return QString();
    // Lookup needs a dataset that is not const, hence the cast in a const method; the same holds
    // for the two methods below.
    auto& ds = const_cast<TClientDataSet&>(cdsNotCheckoutHandbrandDateTime);
    const OleVariant opened = ds.Lookup(u"F_HANDBRANDID"_s, {OleVariant(id)}, u"F_DATETIME"_s);
    if (opened.isNull())
        return QString();
    return FormatHandBrandUsedTime(WholeMinutes(opened.toDateTime().toDateTime(), aNow));
}

// Looks the id up and asks for the same column back, so any result other than null means that the
// tag is in the list. Before the list is loaded no tag counts as locked.
bool TRoomStateBoardLogic::IsHandBrandLocked(const QString& aHandBrandId) const
{
    if (!cdsLockingHandBrand.Active() || aHandBrandId.isEmpty())
        return false;
    auto& ds = const_cast<TClientDataSet&>(cdsLockingHandBrand);
    return !ds.Lookup(u"F_HANDBRANDID"_s, {OleVariant(aHandBrandId)}, u"F_HANDBRANDID"_s).isNull();
}

QString TRoomStateBoardLogic::RoomCallText(const QString& aShowId) const
{
    if (!cdsVRoomCall.Active() || cdsVRoomCall.IsEmpty())
        return QString();
    auto& ds = const_cast<TClientDataSet&>(cdsVRoomCall);
    const OleVariant type = ds.Lookup(u"F_SHOWID"_s, {OleVariant(aShowId)}, u"F_TYPE"_s);
    const OleVariant msg = ds.Lookup(u"F_SHOWID"_s, {OleVariant(aShowId)}, u"F_MSG"_s);
    if (type.isNull() && msg.isNull())
        return QString();
    // Calls of type 3 show a fixed text in place of their own message.
    return type.toString() == u"3"_s ? u"技师加钟"_s : msg.toString();
}

// Lists the controls that need a right. Where several rights stand in one entry, any one of them
// is enough.
const QList<TRoomStateBoardLogic::TControlRight>& TRoomStateBoardLogic::ControlRights()
{
    static const QList<TControlRight> rights = {
        {u"bbtnEdit"_s, {4, 33}},
        {u"bbtnFastInvoice"_s, {4}},
        {u"pmiEdit"_s, {4}},
        {u"pmiNew"_s, {4}},
        {u"pmiFastInvoice"_s, {4}},
        {u"pmiCheckOut"_s, {34}},
        {u"btnOpenCheckout"_s, {34}},
        {u"cbShop"_s, {23}},
        {u"bbtnReceiveBrowse"_s, {3}},
        {u"bbtnClientFind"_s, {6}},
        {u"bbtnMemberAmply"_s, {6}},
        {u"bbtnClient"_s, {7}},
        {u"bbtnSupplement"_s, {9}},
        {u"pmmiTurnReceive"_s, {161}},
        {u"pmmiDisconnectReceive"_s, {191}},
        {u"pmmiIssuingCards"_s, {259}},
        {u"pmmiCollectCards"_s, {256}},
        {u"pmmiCheckoutByCabinetLock"_s, {256}},
    };
    return rights;
}

// The first entry with the control's name decides. bbtnEdit is allowed with right 4 or right 33.
bool TRoomStateBoardLogic::ControlAllowed(const QString& aControl,
                                          const std::function<bool(int)>& aHasRight)
{
    for (const TControlRight& r : ControlRights()) {
        if (r.Control != aControl)
            continue;
        for (int right : r.Rights)
            if (aHasRight(right))
                return true;
        return false;
    }
    // A control that is not in the list is open to everyone, so a new one stays unrestricted until
    // it gets an entry.
    return true;
}

bool TRoomStateBoardLogic::OnlineDestineConfigured(const QString& aTenantId,
                                                   const QString& aTenantCode,
                                                   const QString& aBaseUri,
                                                   const QString& aGetCode, const QString& aAck)
{
    // All five settings are required, and one made up of blanks counts as missing. The list holds
    // pointers, so the texts are not copied.
    for (const QString* p : {&aTenantId, &aTenantCode, &aBaseUri, &aGetCode, &aAck})
        if (p->trimmed().isEmpty())
            return false;
    return true;
}

// Decides what a double click on a worker does, with three outcomes: nothing at all, a message to
// show, or Open with the headship of the one running line. The checks run in a fixed order, and
// the first that objects supplies the message.
TRoomStateBoardLogic::TQueueDoubleClick
TRoomStateBoardLogic::QueueDoubleClick(const QString& aArchivesID, const QString& aWorkerNumber,
                                       bool aHasRight268)
{
    TQueueDoubleClick answer;
    // The answer as created has neither a message nor Open set, so the click has no effect.
    if (aArchivesID.isEmpty() || !cdsVConsumeStateTmp.Active())
        return answer;
    QStringList headships;
    TClientDataSet lines;
    // Walks the lines on a cursor of its own, so the position in cdsVConsumeStateTmp stays where
    // it was.
    lines.CloneCursor(&cdsVConsumeStateTmp, true);
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const TField* end = lines.FindField(u"F_ENDDATETIME"_s);
        const TField* starts = lines.FindField(u"F_STARTTIMES"_s);
        // Counts just this worker's lines that have no end time and a start count above zero.
        if (rbl::text(lines, u"F_WORKERID") != aArchivesID || (end && !end->IsNull()) || !starts ||
            starts->AsInteger() <= 0)
            continue;
        headships << rbl::text(lines, u"F_HEADSHIPID");
    }
    if (headships.isEmpty())
        return answer;
    // Right 268 works as a prohibition: those who have it may not change the worker, and the
    // message says so.
    if (aHasRight268) {
        answer.Message = u"对不起!您[不允许录单改员工]，请检查!"_s;
        return answer;
    }
    if (cdsVConsumeStateStopClockOnly.Active() &&
        cdsVConsumeStateStopClockOnly.FindField(u"F_WORKERID")) {
        TClientDataSet stops;
        stops.CloneCursor(&cdsVConsumeStateStopClockOnly, true);
        // A worker on a stop clock has to end it first, so this comes before the number of lines
        // is looked at.
        if (stops.Locate(u"F_WORKERID"_s, OleVariant(aArchivesID))) {
            answer.Message = aWorkerNumber + u"当前正处于停钟状态,请先结束停钟！"_s;
            return answer;
        }
    }
    // With several running lines it is not clear which one is meant, so the user has to settle it
    // by hand. Lines are counted, not headships: two lines of the same headship stop here as well.
    if (headships.size() > 1) {
        answer.Message = u"请您输入的退钟员工存在同时多项目上钟, 请手工处理！"_s;
        return answer;
    }
    answer.Open = true;
    answer.HeadShipID = headships.first();
    return answer;
}
