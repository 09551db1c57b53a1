/*
 * Moves online orders through their life at the shop: waiting order, local reservation, bill.
 * Packets come from the rule server through static query methods, and the Apply methods put them
 * into the lists, keeping the current row, the filter and the column texts. TakeOrder works on the
 * row cdsMain stands on and sends it to a refund or a take. AutoTakeOrder moves that same cursor
 * before calling it. A take saves the reservation locally first and confirms it at the reservation
 * service afterwards, so a lost confirmation can be repeated. Refusals leave as exceptions,
 * message boxes or a plain false.
 */
#include "OnlineDestineCheckLogic.h"

#include "DestineRows.h"

#include "DestineDayList.h"
#include "DestineLogic.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "DestineHttpOrder.h"
#include "Kiv.Exception.Define.h"
#include "Kiv.Logger.h"
#include "Kiv.Message.Alert.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "journal/KivLog.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/DestineRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

using namespace Qt::StringLiterals;

namespace online_destine_check {

const QString kNormal = u"正常"_s;
const QString kTable = u"T_DESTINE"_s;
const QString kCaption = u"线上预约"_s;

using destine_rows::intOf;
using destine_rows::loadInto;
using destine_rows::textOf;

// A new packet into a list, the cursor back on the row of the same key when it is still there.
void replaceKeepingRow(TClientDataSet& aDataSet, const OleVariant& aPacket, const QString& aKey)
{
    // Key and filter are read before the load, because afterwards the cursor no longer tells which
    // row the user was on.
    const QString current = textOf(aDataSet, aKey);
    const QString filter = aDataSet.Filter();
    const bool filtered = aDataSet.Filtered();
    loadInto(aDataSet, aPacket);
    // SearchDestine leaves its filter on the list, so a search in force has to survive the reload
    // that a take or a poll brings.
    if (filtered && !filter.isEmpty()) {
        aDataSet.SetFilter(filter);
        aDataSet.SetFiltered(true);
    }
    // An empty key means there was no current row or no such column; the cursor then stays where
    // the load left it.
    if (!current.isEmpty() && aDataSet.FindField(aKey))
        aDataSet.Locate(aKey, OleVariant(current));
}

// A text as a string literal of the filter language.
QString quoted(const QString& aText)
{
    // Doubling the inner quotes keeps a typed quote from ending the literal: O'Neil becomes
    // 'O''Neil'.
    QString t = aText;
    t.replace(u'\'', u"''"_s);
    return u'\'' + t + u'\'';
}

} // namespace online_destine_check

namespace ODC = online_destine_check;

TOnlineDestineCheckLogic::TOnlineDestineCheckLogic()
{
    Hooks.Alert = [](const QString& aCaption, const QString& aText) {
        GetAlertManager()->Show(aCaption, aText);
    };
    Hooks.Speak = [](const QString& aText) { TKivService::PlayVoiceFront(aText, {}); };
    // Both reload hooks capture this, so the object must stay in place for as long as they can be
    // called. Replacing a hook changes how the reload runs without touching the take or refund
    // code.
    Hooks.ReloadOrders = [this] { LoadOrders(); };
    Hooks.ReloadNeedHandle = [this] { LoadNeedHandle(); };
    const QString ids = GetRecommendHeadshipIDs(BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr);
    // An empty id list is replaced by a quoted literal, so what take hands on to TDestineLogic is
    // not empty by default.
    MinisterCostHeadShipIds = ids.isEmpty() ? u"'$defaultheadshipids$'"_s : ids;
    // The items are loaded only here. If the shared list is not open at this moment, cdsGoods
    // stays closed and GoodsText falls back to the bare item id.
    if (TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods); goods && goods->Active())
        ODC::loadInto(cdsGoods, goods->Data());
    SetQueryDate(Clock::currentDateTime().date());
}

// Sets the text range that LoadNeedHandle and LoadCompleted send. addDays carries over month ends:
// 2024-03-31 gives "2024-03-31" and "2024-04-01". Neither list is reloaded here; the caller does
// that.
void TOnlineDestineCheckLogic::SetQueryDate(const QDate& aDate)
{
    // A fixed form: the server reads it whatever the desktop's short date looks like.
    FStartDateTime = aDate.toString(u"yyyy-MM-dd"_s);
    FEndDateTime = aDate.addDays(1).toString(u"yyyy-MM-dd"_s);
}

// Touches no member and builds its own client, so the slow call can run apart from the lists and
// its packet be handed to ApplyOrders afterwards.
OleVariant TOnlineDestineCheckLogic::QueryOrders()
{
    return TDestineRuleClient().GetDestineOrderNeedHandle(
        gShopWorkerQueueParameter.OnlineDestineTenantCode, 1, 5);
}

OleVariant TOnlineDestineCheckLogic::QueryNeedHandle(const QString& aStart, const QString& aEnd)
{
    return TDestineRuleClient().GetNeedHandle(gShopID, aStart, aEnd);
}

OleVariant TOnlineDestineCheckLogic::QueryComplete(const QString& aStart, const QString& aEnd)
{
    return TDestineRuleClient().GetComplete(gShopID, aStart, aEnd);
}

// Hangs display handlers on the fields, so the stored numbers stay readable through intOf while a
// reader of the display text gets words. It runs after each load. The FindField tests let one
// method serve lists with different columns, and a null field shows as empty text.
void TOnlineDestineCheckLogic::decorate(TClientDataSet& aList)
{
    if (TField* state = aList.FindField(u"state"_s))
        state->OnGetText = [](TField& aField, QString& aText, bool) {
            aText = aField.IsNull() ? QString() : OrderStateText(aField.AsInteger());
        };
    if (TField* source = aList.FindField(u"F_SOURCE"_s))
        source->OnGetText = [](TField& aField, QString& aText, bool) {
            aText = aField.IsNull() ? QString() : SourceText(aField.AsInteger());
        };
    if (TField* goods = aList.FindField(u"F_GOODSID"_s))
        goods->OnGetText = [this](TField& aField, QString& aText, bool) {
            // The amount is taken from the data set the field itself belongs to, so item and
            // amount come from the same row. Without that column the amount part stays empty.
            const TField* amount =
                aField.DataSet() ? aField.DataSet()->FindField(u"F_AMOUNT"_s) : nullptr;
            aText = GoodsText(aField.AsString(), amount ? amount->AsString() : QString());
        };
}

void TOnlineDestineCheckLogic::ApplyOrders(const OleVariant& aPacket)
{
    ODC::replaceKeepingRow(cdsMain, aPacket, u"uuid"_s);
    decorate(cdsMain);
    // An order no longer listed may come back later as a new one.
    QSet<QString> listed;
    if (cdsMain.Active() && cdsMain.FindField(u"uuid"_s)) {
        // The clone walks the rows so that cdsMain keeps the position replaceKeepingRow has just
        // restored.
        TClientDataSet rows;
        rows.CloneCursor(&cdsMain, true);
        for (rows.First(); !rows.Eof(); rows.Next())
            listed.insert(ODC::textOf(rows, u"uuid"_s));
    }
    // Keeps just the refusals that are still listed: refused {A, B} with listed {B, C} leaves {B}.
    // A closed list, or one without a uuid column, empties the set.
    m_autoRefused.intersect(listed);
}

// The reservation lists are keyed by the local F_ID, not by the uuid that identifies an online
// order.
void TOnlineDestineCheckLogic::ApplyNeedHandle(const OleVariant& aPacket)
{
    ODC::replaceKeepingRow(cdsNeedHandle, aPacket, u"F_ID"_s);
    decorate(cdsNeedHandle);
}

void TOnlineDestineCheckLogic::ApplyCompleted(const OleVariant& aPacket)
{
    ODC::replaceKeepingRow(cdsCompleted, aPacket, u"F_ID"_s);
    decorate(cdsCompleted);
}

// Queries and applies in one go on the calling thread, which waits for the server. It is the
// default behind Hooks.ReloadOrders.
void TOnlineDestineCheckLogic::LoadOrders()
{
    ApplyOrders(QueryOrders());
}

void TOnlineDestineCheckLogic::LoadNeedHandle()
{
    ApplyNeedHandle(QueryNeedHandle(FStartDateTime, FEndDateTime));
}

void TOnlineDestineCheckLogic::LoadCompleted()
{
    ApplyCompleted(QueryComplete(FStartDateTime, FEndDateTime));
}

// A list that has not been loaded counts as 0, so the label reads "待接单:0" instead of asking a
// closed data set.
QString TOnlineDestineCheckLogic::OrderLabel() const
{
    return u"待接单:%1"_s.arg(cdsMain.Active() ? cdsMain.RecordCount() : 0);
}

QString TOnlineDestineCheckLogic::OrderPageCaption() const
{
    return u"待接单(%1)"_s.arg(cdsMain.Active() ? cdsMain.RecordCount() : 0);
}

QString TOnlineDestineCheckLogic::NeedHandleLabel() const
{
    return u"待处理:%1"_s.arg(cdsNeedHandle.Active() ? cdsNeedHandle.RecordCount() : 0);
}

QString TOnlineDestineCheckLogic::NeedHandlePageCaption() const
{
    return u"待处理(%1)"_s.arg(cdsNeedHandle.Active() ? cdsNeedHandle.RecordCount() : 0);
}

QString TOnlineDestineCheckLogic::CompletedPageCaption() const
{
    return u"已完成(%1)"_s.arg(cdsCompleted.Active() ? cdsCompleted.RecordCount() : 0);
}

// Callers journal after the service has accepted the action. A failing log write is therefore
// logged and swallowed: raising it would make a finished take or refund look refused, and would
// skip the steps that follow it.
void TOnlineDestineCheckLogic::Journal(const QString& aKey, const QString& aRemark,
                                       const QString& aType)
{
    if (!gSystemParameter.IsDataUpLoad)
        return;
    try {
        TKivLog::Start();
        TKivLog::CreateDataUploadLog(ODC::kTable, aKey, aType, aRemark);
        TKivLog::Commit();
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TOnlineDestineCheckForm.Journal"_s);
    }
}

void TOnlineDestineCheckLogic::reloadOrders()
{
    if (Hooks.ReloadOrders)
        Hooks.ReloadOrders();
}

// The common end of a successful take or refund. The row goes from the list at once, so a further
// take cannot pick it up before the reload has brought new rows.
void TOnlineDestineCheckLogic::taken(const QString& aUuid, const QString& aText)
{
    if (Hooks.Alert)
        Hooks.Alert(ODC::kCaption, aText);
    // The order is looked up by uuid, since the cursor may have left its row in the meantime; a
    // row already gone is simply passed over.
    if (cdsMain.Active() && cdsMain.Locate(u"uuid"_s, OleVariant(aUuid)))
        cdsMain.Delete();
    // Folds the deletion into the base data, so it does not stay behind as a pending change.
    cdsMain.MergeChangeLog();
    reloadOrders();
    if (FIsAwokeVoice && Hooks.Speak)
        Hooks.Speak(aText);
}

// Expects cdsMain to stand on the wanted order. State 5 goes to refund, any other state to take.
// False means nothing was completed, and a refusal may also arrive as an exception.
bool TOnlineDestineCheckLogic::TakeOrder()
{
    if (!cdsMain.Active() || cdsMain.IsEmpty())
        return false;
    // The values are copied out of the row before the call, because a success deletes that row.
    const QString uuid = ODC::textOf(cdsMain, u"uuid"_s);
    if (ODC::intOf(cdsMain, u"state"_s) == 5)
        return refund(uuid);
    return take(uuid, ODC::textOf(cdsMain, u"orderNo"_s), ODC::intOf(cdsMain, u"version"_s));
}

// Tries at most one order per call, so a list of several needs several calls. With the first row
// handled, the second refused earlier and the third new, the third is tried. The walk moves
// cdsMain's own cursor because TakeOrder reads the current row.
bool TOnlineDestineCheckLogic::AutoTakeOrder()
{
    if (!cdsMain.Active() || cdsMain.IsEmpty())
        return false;
    for (cdsMain.First(); !cdsMain.Eof(); cdsMain.Next()) {
        const TField* handled = cdsMain.FindField(u"IsHandled"_s);
        // A missing column or a null value counts as not handled.
        if (handled && !handled->IsNull() && handled->AsBoolean())
            continue;
        const QString uuid = ODC::textOf(cdsMain, u"uuid"_s);
        if (m_autoRefused.contains(uuid))
            continue;
        try {
            const bool done = TakeOrder();
            // Recorded after TakeOrder returns, so a reload that ran inside it cannot drop the
            // entry again.
            if (!done)
                m_autoRefused.insert(uuid);
            // The walk must end here: a successful take has deleted the current row and may have
            // reloaded the whole list.
            return done;
        } catch (...) {
            // The order is remembered before the exception goes on to the caller, so its message
            // does not come back at the next automatic attempt.
            m_autoRefused.insert(uuid);
            throw;
        }
    }
    return false;
}

// Re-reads the order, finds its local reservation, checks that both sides agree and that the guest
// has no bill, then refunds at the service and cancels locally. Every check comes before
// RefundOrder, as money moves there.
bool TOnlineDestineCheckLogic::refund(const QString& aUuid)
{
    TClientDataSet order;
    // Read again from the server because the list row may be old; the version sent with the refund
    // comes from this fresh copy.
    ODC::loadInto(order, TDestineRuleClient().GetOneDestineOrderByUUID(aUuid));
    if (order.IsEmpty()) {
        reloadOrders();
        return false;
    }
    const QString destineID = ODC::textOf(order, u"destineID"_s);
    const QString orderNo = ODC::textOf(order, u"orderNo"_s);
    const int version = ODC::intOf(order, u"version"_s);
    QString localID;
    if (!TDestineRuleClient().CheckByUuid(orderNo, localID)) {
        // The guest was paid back for an order the shop never took: nothing to make here. A
        // reservation made now would keep a room and a technician for nobody.
        TKivLogger::Log(SynLogLevel::sllInfo,
                        u"线上预约退款单[%1]没有本地预约记录, 不接单"_s.arg(orderNo));
        MsgBox(
            u"线上预约单[%1]已申请退款, 本店没有对应的预约记录, 请与线上平台核对!"_s.arg(orderNo),
            MB::ICONINFORMATION);
        return false;
    }
    // The reservation named by the online order must be the one found here by order number, or the
    // refund would cancel somebody else's reservation.
    if (destineID != localID)
        throw EKivException(u"线上线下预约记录不一致, 请检查!"_s);
    TClientDataSet local;
    ODC::loadInto(local, TDestineRuleClient().GetByID(localID));
    const QString state = ODC::textOf(local, u"F_STATE"_s);
    // Either sign stops the refund: a state other than "正常", or a bill id. The message names what
    // was found: state "完成" gives "已完成", while "正常" with a bill id gives "已开单".
    if (state != ODC::kNormal || !ODC::textOf(local, u"F_RECEIVEID"_s).isEmpty()) {
        // A guest who came has a bill for this reservation: the refund is the cashier's.
        MsgBox(u"预约单[%1]已%2, 不能退款, 请检查!"_s.arg(localID, state == ODC::kNormal ? u"开单"_s
                                                                                         : state),
               MB::ICONINFORMATION);
        return false;
    }
    // The service comes before the local cancellation, so an exception from it leaves the
    // reservation untouched.
    TDestineHttpOrder::RefundOrder(destineID, orderNo, version);
    QString message = u"线上预约退款"_s;
    // The same string is handed in and, on a false result, becomes the text of the exception.
    if (!TDestineRuleClient().UpdateOnlineCanceled(localID, message))
        throw EKivException(message);
    Journal(localID, u"订单:"_s + orderNo, u"线上预约退款"_s);
    taken(aUuid, u"退款处理成功"_s);
    return true;
}

// Repeats just the confirmation for a reservation that already exists, writing nothing locally but
// the journal. A failure leaves as an exception, and the caller then does not reach taken, so the
// order stays in the list.
bool TOnlineDestineCheckLogic::retake(const QString& aLocalID, const QString& aOrderNo,
                                      int aVersion)
{
    TDestineHttpOrder::TakingOrder(aLocalID, aOrderNo, aVersion);
    Journal(aLocalID, u"订单:"_s + aOrderNo + u" 再次调用接单接口"_s, u"线上预约接单"_s);
    return true;
}

// Runs in a fixed order: the order must still exist, an existing reservation is merely confirmed,
// the worker is checked, the three record sets are filled and saved, and the service is told last.
// Confirming before the save could promise the guest a reservation the shop does not hold.
bool TOnlineDestineCheckLogic::take(const QString& aUuid, const QString& aOrderNo, int aVersion)
{
    TDestineRuleClient server;
    TClientDataSet order;
    ODC::loadInto(order, server.GetOneDestineOrderByUUID(aUuid));
    // The order has disappeared since the list was loaded, so the list is refreshed instead of
    // raising a message.
    if (order.IsEmpty()) {
        reloadOrders();
        return false;
    }
    QString localID;
    if (server.CheckByUuid(aOrderNo, localID)) {
        // An earlier take saved the reservation and its confirmation failed: confirm it now.
        retake(localID, aOrderNo, aVersion);
        taken(aUuid, u"接单成功"_s);
        return true;
    }

    TClientDataSet workers;
    ODC::loadInto(workers, server.GetOneDestineOrderWorkerByUUID(aUuid));
    if (workers.IsEmpty())
        throw EKivException(u"线上预约单不包含员工, 接单失败!"_s);
    // Looks at the first row before the count is tested, so an order with two workers and a blank
    // first number is reported as blank.
    if (ODC::textOf(workers, u"workerId"_s).trimmed().isEmpty())
        throw EKivException(u"线上预约单工号为空, 接单失败!"_s);
    if (workers.RecordCount() > 1)
        throw EKivException(u"线上预约单暂不能多员工预约, 接单失败!"_s);
    const QString workerID = ODC::textOf(workers, u"workerId"_s).trimmed();

    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    const TDateTime start = order.FieldByName(u"destineDateTime"_s)->AsDateTime();
    TAutoIDRuleClient ids;
    // The ids are drawn after the checks, so a refused order asks for none. The worker row and the
    // message both refer to destineID, which therefore has to be known before they are filled.
    const QString destineID = ids.GetNewStringIDByShop(T_DESTINE, gShopID);
    const QString workerRowID = ids.GetNewStringIDByShop(T_DESTINEWORKER, gShopID);
    const QString messageID = ids.GetNewStringIDByShop(T_SmartMessage, gShopID);

    TDestineLogic save;
    save.MinisterCostHeadShipIds = MinisterCostHeadShipIds;
    // The day range is the date of the visit, not today: a start of 2024-05-03 14:00 gives
    // "2024-05-03" for both ends.
    save.DayStart = start.toDateTime().date().toString(u"yyyy-MM-dd"_s);
    save.DayEnd = save.DayStart;
    TClientDataSet& d = save.cdsDestine;
    d.Append();
    d.FieldByName(u"F_ID"_s)->SetAsString(destineID);
    d.FieldByName(u"F_NAME"_s)->SetAsString(ODC::textOf(order, u"clientName"_s));
    d.FieldByName(u"F_STATE"_s)->SetAsString(ODC::kNormal);
    d.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
    d.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
    d.FieldByName(u"F_SURETEL"_s)->SetAsString(ODC::textOf(order, u"moveTel"_s));
    d.FieldByName(u"F_TELEPHONE"_s)->SetAsString(ODC::textOf(order, u"moveTel"_s));
    // This is the order's own dateTime; the visit time goes into the start and come fields below.
    d.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(order.FieldByName(u"dateTime"_s)->AsDateTime());
    d.FieldByName(u"F_CLIENTID"_s)->SetAsString(ODC::textOf(order, u"clientID"_s));
    d.FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(start);
    d.FieldByName(u"F_COMEDATETIME"_s)->SetAsDateTime(start);
    // The setting is in minutes and addSecs takes seconds: with 30 minutes, 1800 seconds move
    // 14:00 to 14:30.
    d.FieldByName(u"F_ENDDATETIME"_s)->SetAsDateTime(start.addSecs(p.DestineDelayMinutes * 60));
    d.FieldByName(u"F_REMARK"_s)->SetAsString(u"线上预约接单:"_s + aUuid);
    d.FieldByName(u"F_ISCHECKED"_s)->SetAsInteger(0);
    d.FieldByName(u"F_payMoney"_s)->SetAsCurrency(order.FieldByName(u"payMoney"_s)->AsCurrency());
    // F_uid holds the order number, not the uuid, which goes into the remark. HandleReservation
    // and SearchDestine read the order number from this field, so the two must not be swapped.
    d.FieldByName(u"F_uid"_s)->SetAsString(aOrderNo);
    // The item comes from the worker row of the order, not from its head.
    d.FieldByName(u"F_GOODSID"_s)->SetAsString(ODC::textOf(workers, u"goodsId"_s));
    d.FieldByName(u"F_AMOUNT"_s)->SetAsInteger(1);
    // The value SourceText shows as "小程序".
    d.FieldByName(u"F_SOURCE"_s)->SetAsInteger(3);
    d.Post();

    TClientDataSet& w = save.cdsDestineWorker;
    w.Append();
    w.FieldByName(u"F_ID"_s)->SetAsString(workerRowID);
    w.FieldByName(u"F_WORKERID"_s)->SetAsString(workerID);
    w.FieldByName(u"F_DESTINEID"_s)->SetAsString(destineID);
    w.Post();

    TClientDataSet& m = save.cdsSmartMessage;
    m.Append();
    m.FieldByName(u"F_ID"_s)->SetAsString(messageID);
    m.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
    m.FieldByName(u"F_WORKERID"_s)->SetAsString(workerID);
    m.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
    // A start at 14:30 gives "您在时间[14点30分]有预约.".
    m.FieldByName(u"F_MESSAGE"_s)
        ->SetAsString(TDestineLogic::FillPercentS(u"您在时间[%s]有预约."_s,
                                                  {start.toDateTime().toString(u"HH点mm分"_s)}));
    m.FieldByName(u"F_REMARK"_s)->SetAsString(ODC::kCaption);
    m.FieldByName(u"F_CORRELATIONID"_s)->SetAsString(destineID);
    m.FieldByName(u"F_TYPE"_s)->SetAsInteger(1);
    // Any SmartMessageRemindType other than 0 stores the message as already read; 0 stores it as
    // unread.
    m.FieldByName(u"F_ISREADED"_s)->SetAsInteger(p.SmartMessageRemindType != 0 ? 1 : 0);
    m.Post();

    if (save.SaveDestine() != TDestineLogic::TSaveResult::Saved) {
        // Refused: no reservation, so nothing to confirm. A station that took the same order
        // a moment earlier holds its reservation now: this one only confirms it.
        QString held;
        if (server.CheckByUuid(aOrderNo, held)) {
            retake(held, aOrderNo, aVersion);
            taken(aUuid, u"接单成功"_s);
            return true;
        }
        return false;
    }
    // A failed confirmation is logged and answered with false, without journal or success message.
    // Under AutoTakeOrder that false also puts the order among the refused ones, so while it stays
    // listed the confirmation comes from a take by hand.
    try {
        TDestineHttpOrder::TakingOrder(destineID, aOrderNo, aVersion);
    } catch (const std::exception& e) {
        // The reservation stays; the next take of the order only confirms it.
        TKivLogger::LogException(e, u"TOnlineDestineCheckForm.TakingOrder"_s);
        if (cdsMain.Locate(u"uuid"_s, OleVariant(aUuid)))
            cdsMain.Delete();
        cdsMain.MergeChangeLog();
        reloadOrders();
        return false;
    }
    Journal(destineID, u"订单:"_s + aOrderNo + u" 首次调用接单接口"_s, u"线上预约接单"_s);
    taken(aUuid, u"接单成功"_s);
    return true;
}

// Turns the current waiting reservation into a bill, then tells the service, then drops the row.
// False means the row was unsuitable, somebody else was faster or the bill was not made.
bool TOnlineDestineCheckLogic::HandleReservation()
{
    if (!cdsNeedHandle.Active() || cdsNeedHandle.IsEmpty() ||
        ODC::textOf(cdsNeedHandle, u"F_STATE"_s) != ODC::kNormal)
        return false;
    const QString id = ODC::textOf(cdsNeedHandle, u"F_ID"_s);
    const QString orderNo = ODC::textOf(cdsNeedHandle, u"F_uid"_s);
    // Uses the shared data set when there is one. The local one must live as long as the method,
    // because destine may refer to it.
    TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsDestine);
    TClientDataSet own;
    TClientDataSet& destine = shared ? *shared : own;
    ODC::loadInto(destine, TDestineRuleClient().GetByID(id));
    // The list may be old, so the state is tested again on the row just read, before a bill is
    // made.
    if (ODC::textOf(destine, u"F_STATE"_s) != ODC::kNormal) {
        MsgBox(u"预约状态已被其他人更新"_s, MB::ICONINFORMATION);
        return false;
    }
    // The bill, its prepayment and the reservation's "完成" are stored in one call there.
    if (!TDestineDayList::OnlineDestineToReceive(destine))
        return false;
    // Runs after the bill is stored, so the service does not hear of a reservation whose bill was
    // refused.
    TDestineHttpOrder::HandleOrder(id, orderNo);
    Journal(id, u"订单:"_s + orderNo + u" 处理预约调用HandleOrder接口"_s, u"线上预约接单"_s);
    if (Hooks.Alert)
        Hooks.Alert(ODC::kCaption, u"处理预约成功"_s);
    if (cdsNeedHandle.Locate(u"F_ID"_s, OleVariant(id)))
        cdsNeedHandle.Delete();
    cdsNeedHandle.MergeChangeLog();
    if (Hooks.ReloadNeedHandle)
        Hooks.ReloadNeedHandle();
    return true;
}

// Matches whole values, not parts: 138 gives F_uid = '138' or F_Telephone = '138'. The completed
// list is filtered just when the waiting one has no match. An empty text takes the filter off both
// open lists and returns 0.
int TOnlineDestineCheckLogic::SearchDestine(const QString& aText)
{
    const QString filter = aText.isEmpty() ? QString()
                                           : u"F_uid = "_s + ODC::quoted(aText) +
                                                 u" or F_Telephone = "_s + ODC::quoted(aText);
    const auto apply = [&](TClientDataSet& aList) {
        if (!aList.Active())
            return false;
        aList.SetFilter(filter);
        aList.SetFiltered(!filter.isEmpty());
        // The text is tested too, so a cleared search does not count as a hit and the caller is
        // not sent to a page.
        return !aList.IsEmpty() && !aText.isEmpty();
    };
    if (apply(cdsNeedHandle))
        return 1;
    return apply(cdsCompleted) ? 2 : 0;
}

// The journal row is written after the service has agreed and carries the new state as its key, as
// no reservation is involved.
bool TOnlineDestineCheckLogic::ChangeShopState(bool aIsClose)
{
    if (!TDestineHttpOrder::ChangeShopState(aIsClose))
        return false;
    Journal(aIsClose ? u"打烊"_s : u"开业"_s, QString(), u"操作店铺状态"_s);
    return true;
}

// oIsClose has a meaning only when the result is true. A failing service is logged rather than
// raised, so a refresh does not interrupt the user.
bool TOnlineDestineCheckLogic::QueryShopState(bool& oIsClose)
{
    try {
        return TDestineHttpOrder::GetShopState(oIsClose);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TOnlineDestineCheckForm.RefreshShopState"_s);
        return false;
    }
}

// States without a text of their own give an empty cell.
QString TOnlineDestineCheckLogic::OrderStateText(int aState)
{
    if (aState == 1)
        return u"待接单"_s;
    if (aState == 5)
        return u"待处理"_s;
    return {};
}

QString TOnlineDestineCheckLogic::SourceText(int aSource)
{
    switch (aSource) {
    case 0:
        return u"一般"_s;
    case 1:
        return u"口碑"_s;
    case 2:
        return u"美团"_s;
    case 3:
        return u"小程序"_s;
    default:
        return {};
    }
}

// Show id 101, name 足疗 and amount 2 give "101-足疗*2".
QString TOnlineDestineCheckLogic::GoodsText(const QString& aGoodsID, const QString& aAmount)
{
    if (aGoodsID.isEmpty() || !cdsGoods.Active())
        return aGoodsID;
    const OleVariant show = cdsGoods.Lookup(u"F_ID"_s, {OleVariant(aGoodsID)}, u"F_SHOWID"_s);
    const OleVariant name = cdsGoods.Lookup(u"F_ID"_s, {OleVariant(aGoodsID)}, u"F_NAME"_s);
    // The name alone decides whether the item is known; a null one leaves the id visible rather
    // than a half-filled text.
    if (name.isNull())
        return aGoodsID;
    return show.toString() + u'-' + name.toString() + u'*' + aAmount;
}
