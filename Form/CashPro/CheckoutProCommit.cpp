/*
 * Carries a checkout from the window behind ICheckoutProCommitHost to the server, splits a prior
 * checkout, sends split lines back to their source bills, prints the details slip and opens the
 * member windows. Commit refuses what it can before changing a line, then runs Save, BeginCheckout
 * and SaveCheckout in that order on one TCashProCheckout. Until the checkout is stored a failure
 * stops the press; afterwards a failing step is shown or logged and the result stays Committed.
 * The ids of checkouts whose follow-up steps were started are shared by all presses in the
 * process, so a repeated press does not start them twice.
 */
#include "CheckoutProCommit.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "GetSaveAllRule.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Kiv.CashPro.Checkout.h"
#include "Kiv.CashPro.Loge.h"
#include "Kiv.CashPro.Routines.h"
#include "Kiv.Log.Analysis.h"
#include "Log4Kiv.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "dataset/FieldDef.h"
#include "journal/KivLog.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QDialog>
#include <QFileInfo>
#include <QVariant>

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A function-local static, so the ids outlive the window and the single press and are lost when
// the program ends. The set has no lock: keep its use on one thread.
QSet<QString>& finishedCheckouts()
{
    static QSet<QString> ids;
    return ids;
}

// A missing field and a null value both read as an empty text, so callers need just one isEmpty
// test. A field name that does not exist therefore does not throw here.
QString cpcText(const TClientDataSet& aDs, const QString& aField)
{
    const TField* f = aDs.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// A row set without the tick field, or with a null tick, counts as not ticked.
bool cpcChecked(const TClientDataSet& aDs)
{
    const TField* f = aDs.FindField(u"F_CHECKED"_s);
    return f && !f->IsNull() && f->AsBoolean();
}

// Empty ids are dropped before joining: "a", "", "b" gives two quoted ids and one comma. A list of
// empty ids gives an empty text, which UpdateState uses to leave out the server call.
QString cpcQuotedList(const QStringList& aIds)
{
    QStringList quoted;
    for (const QString& id : aIds)
        if (!id.isEmpty())
            quoted << QuotedStr(id);
    return quoted.join(u',');
}

// Enables the visible commit buttons again on every way out.
class TButtonsHeld
{
public:
    explicit TButtonsHeld(ICheckoutProCommitHost& aHost) : m_host(aHost)
    {
        m_host.SetCommitButtonsEnabled(false);
    }
    // Runs on an exception too, and after EndWindow or GoOnWithBills when Commit returns, so the
    // host must still exist at that point.
    ~TButtonsHeld() { m_host.SetCommitButtonsEnabled(true); }
    // Not copyable: the end of a copy would enable the buttons while the first holder is still at
    // work.
    TButtonsHeld(const TButtonsHeld&) = delete;
    TButtonsHeld& operator=(const TButtonsHeld&) = delete;

private:
    ICheckoutProCommitHost& m_host;
};

// A line whose technician is still on the clock: timed goods, no end, a technician named.
bool cpcOnTheClock(const TClientDataSet& aLine)
{
    // The two cheap tests on the line itself come first; an ended line, or one without a
    // technician, needs no goods lookup.
    if (!cpcText(aLine, u"F_ENDDATETIME"_s).isEmpty() ||
        cpcText(aLine, u"F_WORKERDEDUCT"_s).isEmpty())
        return false;
    // Without a loaded goods list no line can be recognised as timed, so each one counts as not
    // running.
    TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    if (!goods || !goods->Active())
        return false;
    const OleVariant starts = goods->Lookup(
        u"F_ID"_s, {OleVariant(cpcText(aLine, u"F_GOODSID"_s))}, u"F_STARTTIMES"_s);
    // A start value of 45 makes the goods timed; 0, a null or a text that is no number gives zero
    // or nothing and does not.
    return !starts.isNull() &&
           Currency::parse(starts.toString()).value_or(Currency()) > Currency();
}

// The checks of the lines before a checkout; false after the message when it stops. The
// running lines that the checkout is to end (the shop lets it) come back in oEnd.
bool cpcCheckLines(ICheckoutProCommitHost& aHost, QStringList& oEnd)
{
    // With no open line set there is nothing to check and the checkout may go on.
    TClientDataSet& consume = aHost.Consume();
    if (!consume.Active())
        return true;
    const TSystemParameter& sys = gSystemParameter;
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    TClientDataSet walk;
    // The walk has its own cursor on the same rows, so the window's current row stays where it is.
    // Its filter is off because lines hidden in the window count as well.
    walk.CloneCursor(&consume, true);
    walk.SetFiltered(false);
    // Three cases: with CanCheckBeforeEndConsume and the worker queue on, only timed lines still
    // running matter; with CanCheckBeforeEndConsume off, any line without an end time stops the
    // checkout; with it on and the queue off, no line is checked.
    if (sys.CanCheckBeforeEndConsume && shop.IsUseWorkerQueue) {
        QStringList running;
        for (walk.First(); !walk.Eof(); walk.Next())
            if (cpcOnTheClock(walk))
                running << cpcText(walk, u"F_ID"_s);
        if (running.isEmpty())
            return true;
        // Here the shop insists on a prior checkout first, so a running technician is a refusal.
        // Otherwise the operator is told that the technicians will be ended, and the line ids go
        // back to the caller.
        if (shop.IsUseWorkerOnWithPriorCheckOut) {
            aHost.ShowInfo(u"账单中有未下钟的技师！只能预结账操作。"_s);
            return false;
        }
        aHost.ShowInfo(u"账单中有未下钟的技师！建议预结账操作！\r如果不进行预结账，技师将自动下钟"_s);
        // Holds ticked and unticked lines alike; cpcEndLines picks the ticked ones later.
        oEnd = running;
        return true;
    }
    if (!sys.CanCheckBeforeEndConsume)
        for (walk.First(); !walk.Eof(); walk.Next())
            if (cpcText(walk, u"F_ENDDATETIME"_s).isEmpty()) {
                aHost.ShowInfo(u"当前有未完成的项目,不允许结帐,请检查!"_s);
                return false;
            }
    return true;
}

// A bill of the window checked out by another checkout than the one this station keeps for
// the pay id (the pay id's list holds open bills only, so it cannot tell). A bill closed by
// the kept checkout is this station's own earlier press whose answer was lost.
bool cpcCheckedOutElsewhere(const QString& aReceiveIds, const QString& aKeptCheckoutID)
{
    if (aReceiveIds.trimmed().isEmpty())
        return false;
    TClientDataSet bills;
    bills.SetData(TReceiveRuleClient().GetByIDs(aReceiveIds));
    for (bills.First(); !bills.Eof(); bills.Next()) {
        // With K1 kept, a bill with no checkout or with K1 passes and a bill with K2 returns true.
        // With nothing kept, any bill that has a checkout counts as closed elsewhere.
        const QString checkout = cpcText(bills, u"F_CHECKOUTID"_s);
        if (!checkout.isEmpty() && checkout != aKeptCheckoutID)
            return true;
    }
    return false;
}

void cpcEndLines(TClientDataSet& aConsume, const QStringList& aLines, TDateTime aTime)
{
    if (aLines.isEmpty())
        return;
    // The window's filter could hide lines that must be ended, so it is taken off for the walk and
    // put back afterwards.
    const bool filtered = aConsume.Filtered();
    aConsume.SetFiltered(false);
    for (aConsume.First(); !aConsume.Eof(); aConsume.Next()) {
        // A line must be both ticked and in the list. A running line left unticked keeps its empty
        // end time, as it is not part of this checkout.
        if (!cpcChecked(aConsume) || !aLines.contains(cpcText(aConsume, u"F_ID"_s)))
            continue;
        aConsume.Edit();
        aConsume.FieldByName(u"F_ENDDATETIME"_s)->SetAsDateTime(aTime);
        aConsume.Post();
    }
    aConsume.SetFiltered(filtered);
}

// Turns the stored prior checkout into a final one by a single server call on the pay id; none of
// the local Save or BeginCheckout steps are used. A declined question returns the result as
// constructed.
TCheckoutProCommitResult cpcConvert(ICheckoutProCommitHost& aHost)
{
    TCheckoutProCommitResult r;
    if (!aHost.ConfirmCommit(u"确定要把预结账单转为结账单吗?\r\n若在上次预结账后新加了消费\r\n"
                             u"请在转结账后再次付款结账"_s))
        return r;
    QString message;
    // Stays false when the call throws, so a refusal by the server and an exception end in the
    // same message and the same Failed outcome.
    bool ok = false;
    try {
        ok = TReceiveRuleClient().ProcessPriorPro(gShopID, gUserName, aHost.PayID(), message);
    } catch (const std::exception& e) {
        message = exceptionMessage(e);
        LogError(u"TReceiveRuleClient.ProcessPriorPro:"_s + message);
    }
    if (!ok) {
        aHost.ShowInfo(u"转结账失败!"_s + message);
        r.Result = TCheckoutProCommitResult::Outcome::Failed;
        return r;
    }
    aHost.ShowInfo(u"转结账成功!"_s + message);
    r.Result = TCheckoutProCommitResult::Outcome::Converted;
    // The prior checkout's id is reported as the result's id. It is read before EndWindow, while
    // the window's data is still there.
    r.CheckoutID = aHost.PriorCheckoutID();
    aHost.EndWindow();
    return r;
}

// The steps after a stored checkout, in their order; a failing step is shown or logged and
// the next one still runs.
void cpcAfterCommit(ICheckoutProCommitHost& aHost, TCashProCheckout& aCheckout, bool aIsPrior,
                    const QString& aCheckoutID)
{
    if (aIsPrior) {
        try {
            // The upload log is written only when the lock call returned true and uploading is on;
            // an exception from the lock skips it.
            if (TCheckoutProCommit::LockHandBrands(
                    aCheckout.QuotedHandBrandIdList().DelimitedText()) &&
                gSystemParameter.IsDataUpLoad) {
                TKivLog::Start();
                TKivLog::CreateDataUploadLog(
                    u"T_RECEIVE"_s, aCheckout.SpacedReceiveIdList().DelimitedText(), u"手牌锁定"_s,
                    u"预结账锁手牌:"_s + aCheckout.HandBrandShowIdList().DelimitedText() +
                        u" 房间:"_s + aCheckout.RoomShowIdList().DelimitedText());
                TKivLog::Commit();
            }
        } catch (const std::exception& e) {
            const QString text = exceptionMessage(e);
            LogError(u"TCashProFormHelper.LockHandBrands:"_s + text);
            // The prior checkout is stored: the boards must still show its states.
            aHost.ShowInfo(u"预结账锁手牌失败, 错误:"_s + text);
        }
    }
    // The last argument is true in one case only: a final checkout in a shop with
    // EmptyRoomWhenCheckout off. UpdateState throws for a failed update, which is logged here so
    // that the steps below still run.
    try {
        // A prior checkout leaves its bills open: its rooms are not checked out.
        TCheckoutProCommit::UpdateState(
            aCheckout.RoomIdList().Items(), aCheckout.HandBrandIdList().Items(),
            !gShopWorkerQueueParameter.EmptyRoomWhenCheckout && !aIsPrior);
    } catch (const std::exception& e) {
        LogError(u"TCashProFormHelper.UpdateState:"_s + exceptionMessage(e));
    }
    try {
        // Keep this after the steps that read aCheckout's lists; what follows uses only the host
        // and the checkout id.
        aCheckout.EndCheckout();
    } catch (const std::exception& e) {
        LogError(u"TCashProCheckout.EndCheckout:"_s + exceptionMessage(e));
    }
    if (aHost.PrintReceipt()) {
        try {
            aHost.ShowReceipt(aCheckoutID, aHost.PrintCopies());
        } catch (const std::exception& e) {
            const QString text = exceptionMessage(e);
            // The receipt window stays open with its "打印", which gathers it again.
            aHost.ShowAlertInfo(u"打印小票失败:"_s + text + u"\r\n"_s +
                                u"请在结账单窗口点[打印]重新打印!"_s);
            LogError(u"PrintCheckoutPro:"_s + text);
        }
    }
    QString message;
    bool moved = false;
    try {
        // Comes after the store because it takes lines off bills that this checkout has closed. A
        // false return and an exception both leave moved false and are reported once below.
        moved = TCheckoutProCommit::ProcessSplit(aHost.ReceiveIds(), message);
    } catch (const std::exception& e) {
        message = exceptionMessage(e);
    }
    if (!moved) {
        LogError(u"ProcessSplit:"_s + message);
        aHost.ShowInfo(u"拆单项目回退失败:"_s + message);
    }
}

} // namespace

// The refusals before Save return r as constructed, apart from the pending card case; from Save
// on, an unsuccessful step sets Failed. The order matters: questions and checks first, then the
// change to the lines, then the three storing steps.
TCheckoutProCommitResult TCheckoutProCommit::Commit(ICheckoutProCommitHost& aHost, bool aIsPrior)
{
    TCheckoutProCommitResult r;
    // A payment row with this name marks a stored-value card that is not charged yet. The host
    // deals with that row first and no checkout is attempted in this press.
    if (aHost.PaymentNames().contains(u"储值卡-未扣款"_s)) {
        aHost.RecoverPendingCardRow();
        r.Result = TCheckoutProCommitResult::Outcome::PendingCard;
        return r;
    }
    TButtonsHeld held(aHost);
    if (!TCashProLoge::CheckConsumeWorkerCount(aHost.Consume(), aHost.ConsumeWorker())) {
        aHost.ShowInfo(u"提成明细不正确, 请不要继续操作结账!\r\n请进入录单界面检查项目员工!"_s);
        return r;
    }
    aHost.SetLoading(true);
    try {
        // An exception goes on to the caller, but the loading state has to be ended first, or the
        // window would keep showing it.
        aHost.RunCalc();
    } catch (...) {
        aHost.SetLoading(false);
        throw;
    }
    aHost.SetLoading(false);
    // An existing prior checkout turns the press into a conversion, whichever value aIsPrior has.
    if (!aHost.PriorCheckoutID().isEmpty())
        return cpcConvert(aHost);

    const QString remark = aHost.Remark().trimmed();
    if (aIsPrior && !aHost.ConfirmCommit(u"确定要预结账吗?\r\n预结账后不能修改"_s))
        return r;
    // Read once, so the time that is checked, the end time of the lines and the time of the
    // checkout are the same value.
    const TDateTime time = aHost.CheckoutTime();
    QStringList running;
    // A prior checkout skips this check and leaves running empty, so its technicians stay on the
    // clock.
    if (!aIsPrior && !cpcCheckLines(aHost, running))
        return r;
    // The time is judged at the press.
    const QDateTime now = Clock::currentDateTime();
    if (time.toDateTime() > now) {
        aHost.ShowInfo(u"结账时间不能比当前晚"_s);
        return r;
    }
    // Both borders are allowed: the time may be exactly now or exactly six calendar months back.
    // Qt takes the last valid day when a month is shorter, so on 31 August the earliest day is the
    // last of February.
    if (time.toDateTime() < now.addMonths(-6)) {
        aHost.ShowInfo(u"结账时间不能早于当前时间6个月"_s);
        return r;
    }
    if (const QString refusal = aHost.CheckoutTimeRefusal(); !refusal.isEmpty()) {
        aHost.ShowInfo(refusal);
        return r;
    }
    TClientDataSet& receive = aHost.Receive();
    if (!receive.Active() || receive.IsEmpty()) {
        aHost.ShowInfo(u"当前无可结账接待单, 请关闭界面后重试!"_s);
        return r;
    }
    // The first test asks by pay id, the second looks at the bills themselves. The second server
    // call is made only when the first lets the checkout pass.
    if (!TCashProCheckout::CheckCanCheckOutByPayID(aHost.PayID()) ||
        cpcCheckedOutElsewhere(aHost.ReceiveIds(),
                               TCashProCheckout::KeptCheckoutID(aHost.PayID()))) {
        aHost.ShowInfo(u"不能重复结账, 请关闭界面后重试!"_s);
        return r;
    }

    // The ticked running lines end with the checkout, in its one change set.
    cpcEndLines(aHost.Consume(), running, time);
    // This press's own checkout run: its rows and lists die with the press, while the ids a
    // retry needs stay kept by pay id.
    TCashProCheckout checkout;
    aHost.SetLoading(true);
    TCashConsumeSum sum;
    QString message;
    // Has to come before BeginCheckout, which takes the sum filled in here. NewBills decides at
    // the end whether the window closes or goes on.
    if (!checkout.Save(receive, aHost.Consume(), aHost.ConsumeWorker(), aHost.HangReceive(),
                       aHost.Paid(), r.NewBills, sum, message, aIsPrior)) {
        aHost.ShowInfo(message);
        aHost.SetLoading(false);
        r.Result = TCheckoutProCommitResult::Outcome::Failed;
        return r;
    }
    // From here exceptions become a message and a Failed result rather than leaving Commit, and
    // the loading state is ended on each way.
    try {
        r.CheckoutID = checkout.BeginCheckout(aHost.PayID(), time, sum, aIsPrior, remark);
    } catch (const std::exception& e) {
        const QString text = exceptionMessage(e);
        LogError(u"TCashProCheckout.BeginCheckout:"_s + text);
        aHost.ShowInfo(u"处理结账数据失败, 错误:"_s + text);
        aHost.SetLoading(false);
        r.Result = TCheckoutProCommitResult::Outcome::Failed;
        return r;
    }
    bool saved = false;
    try {
        // A false return brings its own message and an exception has its text put there, so one
        // branch below serves both.
        saved = checkout.SaveCheckout(message);
    } catch (const std::exception& e) {
        message = exceptionMessage(e);
    }
    aHost.SetLoading(false);
    if (!saved) {
        // The ids stay kept: the next press stores this checkout or learns it is stored.
        aHost.ShowInfo(u"保存结账失败, 错误:"_s + message);
        r.Result = TCheckoutProCommitResult::Outcome::Failed;
        return r;
    }
    r.Result = TCheckoutProCommitResult::Outcome::Committed;
    // Example: the first press stores K1 but its answer is lost, so it returns Failed and K1 is
    // not in the set. The next press gets K1 again, is told it is stored, and runs the follow-up
    // steps. A further press with K1 finds it in the set and only ends the run.
    if (!finishedCheckouts().contains(r.CheckoutID)) {
        // Entered before the steps start, so a step that fails does not make a later press repeat
        // the locks, the receipt and the split.
        finishedCheckouts().insert(r.CheckoutID);
        r.AfterStepsRun = true;
        cpcAfterCommit(aHost, checkout, aIsPrior, r.CheckoutID);
    } else {
        checkout.EndCheckout();
    }
    // Bills left over from Save keep the window open for their own payment; without any the window
    // is finished.
    const QString newBills = r.NewBills.trimmed();
    if (!newBills.isEmpty())
        aHost.GoOnWithBills(newBills);
    else
        aHost.EndWindow();
    return r;
}

// Works only on a window with a prior checkout; otherwise, or when the question is declined, it
// returns r as constructed. It stores no new checkout and leaves r.CheckoutID unset.
TCheckoutProCommitResult TCheckoutProCommit::PriorSplit(ICheckoutProCommitHost& aHost)
{
    TCheckoutProCommitResult r;
    if (aHost.PriorCheckoutID().isEmpty())
        return r;
    if (!aHost.ConfirmCommit(u"确定要预拆吗?\r\n若在上次预结账后新加了消费\r\n预拆之后将进入新单的支付"_s))
        return r;
    TCashConsumeSum sum;
    QString message;
    aHost.SetLoading(true);
    bool saved = false;
    try {
        saved = TCashProCheckout::SavePriorSplit(aHost.Receive(), aHost.Consume(),
                                                 aHost.ConsumeWorker(), aHost.Paid(), r.NewBills,
                                                 sum, message);
    } catch (...) {
        // As in Commit, the loading state is ended before the exception goes on; here no message
        // is shown for it.
        aHost.SetLoading(false);
        throw;
    }
    aHost.SetLoading(false);
    if (!saved) {
        aHost.ShowInfo(message);
        r.Result = TCheckoutProCommitResult::Outcome::Failed;
        return r;
    }
    r.Result = TCheckoutProCommitResult::Outcome::Committed;
    // With no new bills the window simply stays as it is; unlike Commit, this never calls
    // EndWindow.
    if (!r.NewBills.trimmed().isEmpty())
        aHost.GoOnWithBills(r.NewBills.trimmed());
    return r;
}

// Expects ids that are already quoted and joined. An empty list is a success without a server
// call, so a checkout without hand tags does not look like a failure.
bool TCheckoutProCommit::LockHandBrands(const QString& aQuotedHandBrandIds)
{
    if (aQuotedHandBrandIds.trimmed().isEmpty())
        return true;
    return TReceiveRuleClient().LockHandBrand(aQuotedHandBrandIds);
}

void TCheckoutProCommit::UpdateState(const QStringList& aRoomIds, const QStringList& aHandBrandIds,
                                     bool aIsRoomCheckOutState)
{
    // Updates that return false are collected instead of stopping, so a failed room update does
    // not keep the tags from being updated. An exception from a call still leaves at once.
    QStringList failed;
    const QString rooms = cpcQuotedList(aRoomIds);
    if (!rooms.isEmpty()) {
        if (!TRoomRuleClient().UpdateStateByID(rooms, aIsRoomCheckOutState))
            failed << u"房间:"_s + rooms;
        // Sent whether or not the room update above succeeded.
        TKivService::SendUpdateRoomStateToSmart(rooms);
    }
    const QString tags = cpcQuotedList(aHandBrandIds);
    if (!tags.isEmpty() && !THandBrandRuleClient().UpdateStateByIDByShopID(gShopID, tags))
        failed << u"手牌:"_s + tags;
    if (!gShopID.isEmpty())
        TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
    // The technicians' states follow in the background.
    if (gShopWorkerQueueParameter.IsUseWorkerQueue)
        TKivBackgroundWorker::Schedule(1000);
    // Thrown last, after the notices and the background work have been started; the text names the
    // rooms and tags that failed.
    if (!failed.isEmpty())
        throw Exception(u"更新状态失败 "_s + failed.join(u' '));
}

// Swaps the bill and the source bill on each split line and saves lines and worker rows together.
// Returns true when there is nothing to move; false means the save reported errors, with oMessage
// handed to that call for its text.
bool TCheckoutProCommit::ProcessSplit(const QString& aReceiveIds, QString& oMessage)
{
    oMessage.clear();
    if (aReceiveIds.trimmed().isEmpty())
        return true;
    TConsumeRuleClient consume;
    TClientDataSet lines;
    lines.SetData(consume.GetInReceiveID(aReceiveIds));
    TClientDataSet workers;
    workers.SetData(consume.GetConsumeWorkerInRecieveID(aReceiveIds));
    // Taken before any edit: the log below compares the saved packet with these earlier rows.
    const OleVariant linesBefore = lines.Data();
    const OleVariant workersBefore = workers.Data();

    QSet<QString> moved;
    // Remembers the answer for each source bill, so ten lines from the same bill cost one query.
    QHash<QString, bool> sourceOpen;
    TReceiveRuleClient receives;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const QString source = cpcText(lines, u"F_SOURCERECEIVEID"_s);
        if (source.isEmpty())
            continue;
        if (!sourceOpen.contains(source)) {
            TClientDataSet bill;
            bill.SetData(receives.GetByID(source));
            // Only to a bill that is there and still open: a line is never sent to a bill
            // that is gone or paid.
            sourceOpen.insert(source, bill.RecordCount() == 1 &&
                                          cpcText(bill, u"F_CHECKOUTID"_s).isEmpty());
        }
        if (!sourceOpen.value(source))
            continue;
        // A line on bill P with source S ends on bill S with source P. The old bill must be read
        // before the first assignment overwrites it, and it stays on the line as a trace of where
        // the line was paid.
        const QString paid = cpcText(lines, u"F_RECEIVEID"_s);
        lines.Edit();
        lines.FieldByName(u"F_RECEIVEID"_s)->SetAsString(source);
        lines.FieldByName(u"F_SOURCERECEIVEID"_s)->SetAsString(paid);
        lines.Post();
        moved.insert(cpcText(lines, u"F_ID"_s));
    }
    if (moved.isEmpty())
        return true;
    for (workers.First(); !workers.Eof(); workers.Next()) {
        const QString source = cpcText(workers, u"F_SOURCERECEIVEID"_s);
        // A worker row moves only with its own line, and to the source named in the worker row
        // itself. One without a source stays unchanged even if its line moves.
        if (!moved.contains(cpcText(workers, u"F_CONSUMEID"_s)) || source.isEmpty())
            continue;
        const QString paid = cpcText(workers, u"F_RECEIVEID"_s);
        workers.Edit();
        workers.FieldByName(u"F_RECEIVEID"_s)->SetAsString(source);
        workers.FieldByName(u"F_SOURCERECEIVEID"_s)->SetAsString(paid);
        workers.Post();
    }
    TClientDataSet set;
    // Both tables go into one packet, so lines and worker rows reach the server in a single save
    // call.
    set.SetData(TGetSaveAllRule::GetSaveStructure());
    AppendSaveAllDelta(set, u"T_CONSUME"_s, lines);
    // The lines surely have changes here, since moved is not empty; the worker rows may have none
    // and are then left out.
    if (workers.ChangeCount() > 0)
        AppendSaveAllDelta(set, u"T_CONSUMEWORKER"_s, workers);
    const OleVariant packet = set.Data();
    // Starts at -1 so that a call which never sets the count is taken as a failure.
    int errors = -1;
    // The lines leave a paid bill: only the save for checked-out bills may change its lines
    // (never its checkout).
    consume.SaveByCheckout(packet, errors, oMessage, true);
    if (errors != 0)
        return false;
    if (gSystemParameter.IsDataUpLoad) {
        // The move is already saved, so a failing log is only noted and the result stays true.
        try {
            TKivLogAnalysis log;
            log.SetcdsConsume(linesBefore);
            log.SetcdsConsumeWorker(workersBefore);
            log.AnalyseLog(packet, {u"T_CONSUME"_s, u"T_CONSUMEWORKER"_s});
        } catch (const std::exception& e) {
            LogError(u"ProcessSplit 操作日志:"_s + exceptionMessage(e));
        }
    }
    return true;
}

// Afterwards a repeated commit of an already stored checkout runs its follow-up steps again.
void TCheckoutProCommit::ForgetFinished()
{
    finishedCheckouts().clear();
}

// ---- the details print and the member windows ------------------------------------------------

bool TCheckoutProExtras::PrintCheckoutDetails(const TCheckoutDetailsPrint& aPrint,
                                              const QString& aAppPath)
{
    // The template is looked for before any data is built. A missing file is the one case that
    // returns false; a failure while the report runs goes to the caller as an exception.
    const QString file = TAppInfo::WithTrailingSlash(aAppPath) + u"Report/CheckOutDetails.frf"_s;
    if (!QFileInfo::exists(file)) {
        MsgBox(u"明细小票报表文件不存在 Report\\CheckOutDetails.frf "_s, MB::ICONINFORMATION);
        return false;
    }
    // A one-row set made only for the print; the template reads the head of the slip from it.
    TClientDataSet checkout(u"cdsCheckout"_s);
    for (const char16_t* f : {u"F_ID", u"F_ROOMID", u"F_RECEIVEID", u"F_USERID",
                              u"F_HANDBRANDID", u"F_OTHERINFO", u"F_HANGINFO"})
        checkout.AddFieldDef(QString::fromUtf16(f), ftString, 500);
    checkout.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    for (const char16_t* f : {u"F_PAYEDMONEY", u"F_NEEDMONEY", u"F_GATHERINGSUM"})
        checkout.AddFieldDef(QString::fromUtf16(f), ftCurrency);
    checkout.CreateDataSet();
    checkout.Append();
    // This is the moment of printing, not the checkout time chosen in the window.
    checkout.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
    checkout.FieldByName(u"F_ID"_s)->SetAsString(aPrint.PayID);
    checkout.FieldByName(u"F_RECEIVEID"_s)->SetAsString(aPrint.ReceiveIds);
    checkout.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
    checkout.FieldByName(u"F_ROOMID"_s)->SetAsString(aPrint.RoomShowIds);
    checkout.FieldByName(u"F_HANDBRANDID"_s)->SetAsString(aPrint.HandBrandShowIds);
    checkout.FieldByName(u"F_OTHERINFO"_s)->SetAsString(aPrint.MemoRandom);
    checkout.FieldByName(u"F_PAYEDMONEY"_s)->SetAsCurrency(aPrint.Paid);
    checkout.FieldByName(u"F_NEEDMONEY"_s)->SetAsCurrency(aPrint.TotalRest);
    checkout.FieldByName(u"F_GATHERINGSUM"_s)->SetAsCurrency(aPrint.TotalGathering);
    checkout.FieldByName(u"F_HANGINFO"_s)->SetAsString(aPrint.HangInfo);
    checkout.Post();

    // Copies of the window's rows: the print filters and links its own, so the window's
    // filters and links stay as they are whatever happens.
    TClientDataSet lines(u"cdsConsume"_s);
    TClientDataSet workers(u"cdsConsumeWorker"_s);
    TClientDataSet gratis(u"cdsGratistConsume"_s);
    TClientDataSet sum(u"cdsSum"_s);
    // A source that is absent or closed leaves its copy closed, which is why Active is tested
    // again before the rows are linked.
    auto copyOf = [](TClientDataSet* aFrom, TClientDataSet& aTo) {
        if (aFrom && aFrom->Active())
            aTo.SetData(aFrom->Data());
    };
    copyOf(aPrint.ConsumeWorker, workers);
    copyOf(aPrint.GratistConsume, gratis);
    copyOf(aPrint.Sum, sum);
    if (aPrint.Consume && aPrint.Consume->Active()) {
        // The tick is the window's own field, not in the rows' data: the ticked ids are
        // taken from the window's lines. The goods' names come with the lines.
        QSet<QString> ticked;
        TClientDataSet walk;
        walk.CloneCursor(aPrint.Consume, true);
        walk.SetFiltered(false);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (cpcChecked(walk))
                ticked.insert(cpcText(walk, u"F_ID"_s));
        // Only stored fields are taken over, because the rows' data carries no values for the
        // window's calculated ones. The fields must be defined before SetData so that the extra
        // name field is part of the set.
        TFieldDefList defs;
        for (int i = 0; i < aPrint.Consume->FieldCount(); ++i)
            if (aPrint.Consume->Field(i)->Def().isStored())
                defs.push_back(aPrint.Consume->Field(i)->Def());
        // Compared without regard to case so that an existing name field is found and not added a
        // second time.
        const bool named = std::any_of(defs.begin(), defs.end(), [](const TFieldDef& d) {
            return d.Name.compare(u"F_GOODSNAME"_s, Qt::CaseInsensitive) == 0;
        });
        if (!named) {
            TFieldDef name;
            name.Name = u"F_GOODSNAME"_s;
            name.DataType = ftString;
            name.Size = 100;
            // An internally calculated field is kept in the record although the data packet lacks
            // it, so the loop below can write the name with Edit and Post.
            name.FieldKind = fkInternalCalc;
            defs.push_back(name);
        }
        lines.AddFields(defs);
        lines.SetData(aPrint.Consume->Data());
        TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
        // The header has no step on purpose: Delete already puts the cursor on the following row.
        // With A and B unticked, stepping after deleting A would pass over B and print it.
        for (lines.First(); !lines.Eof();) {
            if (!ticked.contains(cpcText(lines, u"F_ID"_s))) {
                lines.Delete();
                continue;
            }
            if (!named && goods && goods->Active()) {
                // Goods that are not found give an empty name and the line is still printed.
                const OleVariant name = goods->Lookup(
                    u"F_ID"_s, {OleVariant(cpcText(lines, u"F_GOODSID"_s))}, u"F_NAME"_s);
                lines.Edit();
                lines.FieldByName(u"F_GOODSNAME"_s)->SetAsString(name.isNull() ? QString()
                                                                               : name.toString());
                lines.Post();
            }
            lines.Next();
        }
        lines.First();
    }
    // Links each worker row to its line by id, so the report sees only the workers of the line it
    // is on. Without open lines or without the key field the workers stay unlinked.
    if (lines.Active() && workers.Active() && workers.FindField(u"F_CONSUMEID"_s))
        workers.SetMasterSource(&lines, u"F_ID"_s, u"F_CONSUMEID"_s);

    TReport report(u"frReportDetails"_s);
    report.LoadFromFile(file);
    // The names given here are the ones the template refers to; a rename has to be made in both
    // places.
    report.BindDataSet(u"cdsCheckout"_s, &checkout);
    report.BindDataSet(u"cdsConsume"_s, &lines);
    report.BindDataSet(u"cdsConsumeWorker"_s, &workers);
    report.BindDataSet(u"cdsGratistConsume"_s, &gratis);
    report.BindDataSet(u"cdsSum"_s, &sum);
    TReportJob job;
    job.preview = true;
    try {
        TReportOutput::Run(report, job);
    } catch (...) {
        // The link points to the local lines set and is taken off on the failing way as well as on
        // the normal one.
        workers.SetMasterSource(nullptr, QString(), QString());
        throw;
    }
    workers.SetMasterSource(nullptr, QString(), QString());
    return true;
}

namespace {

// The members area's entry behind each button; empty while that window is absent.
bool cpcMemberEntryInstalled(TCheckoutProMemberWindow aWindow)
{
    // Each entry is a callable that may be unset; the conversion to bool only tests that and calls
    // nothing.
    const TMemberGateway& members = memberGateway();
    switch (aWindow) {
    case TCheckoutProMemberWindow::ClientAdd:
        return bool(members.EditClient);
    case TCheckoutProMemberWindow::Supplement:
        // Must choose by the same setting as OpenMemberWindow, or the test would cover one
        // recharge entry and the call would use the other.
        return bool(gShopWorkerQueueParameter.EnableOnlineMemberService ? members.OnlineRecharge
                                                                        : members.Recharge);
    case TCheckoutProMemberWindow::ChangeCard:
        return bool(members.CardChanges);
    }
    return false;
}

} // namespace

// Tells only whether the entry is there. Rights are checked in OpenMemberWindow, so an available
// window can still be refused.
bool TCheckoutProExtras::IsMemberWindowAvailable(TCheckoutProMemberWindow aWindow)
{
    return cpcMemberEntryInstalled(aWindow);
}

bool TCheckoutProExtras::OpenMemberWindow(TCheckoutProMemberWindow aWindow, QWidget* aOwner)
{
    QString message;
    // Stays false for a value outside the listed windows, so such a call ends at the refusal
    // below.
    bool allowed = false;
    switch (aWindow) {
    case TCheckoutProMemberWindow::ClientAdd:
        allowed = CheckRightWithMessage(gPopedomValue, 7, message);
        break;
    case TCheckoutProMemberWindow::Supplement:
        allowed = CheckRightWithMessage(gPopedomValue, 9, message);
        break;
    case TCheckoutProMemberWindow::ChangeCard:
        // Either of the two rights is enough; the second is asked only when the first is refused.
        allowed = CheckRightWithMessage(gPopedomValue, 117, message) ||
                  CheckRightWithMessage(gPopedomValue, 118, message);
        break;
    }
    if (!allowed) {
        MsgBox(message, MB::ICONINFORMATION);
        return false;
    }
    // Has to stand before the calls below, which use the entry without testing it again. An absent
    // window returns false with no message.
    if (!cpcMemberEntryInstalled(aWindow))
        return false;
    const TMemberGateway& members = memberGateway();
    switch (aWindow) {
    case TCheckoutProMemberWindow::ClientAdd:
        // An empty card number is a new member.
        members.EditClient(aOwner, QString());
        break;
    case TCheckoutProMemberWindow::Supplement:
        (gShopWorkerQueueParameter.EnableOnlineMemberService ? members.OnlineRecharge
                                                             : members.Recharge)(aOwner, QString());
        break;
    case TCheckoutProMemberWindow::ChangeCard:
        members.CardChanges(aOwner);
        break;
    }
    // Means that the entry was called; what the user did in the window is not reported.
    return true;
}
