/*
 * Takes back a finished checkout, either to change it or to delete it, and can change its payment
 * type. The constructor copies what is needed from the current list row. ModifyAllowed and
 * DeleteAllowed settle the user's rights and must be asked by the caller, since ModifyOrDelete
 * does not call them. ModifyOrDelete checks, confirms and has the server delete; AfterDelete then
 * writes the logs, refreshes room and worker states, reopens the bill for a change and messages
 * the member. A set of checkout ids shared by the whole program keeps AfterDelete from running
 * twice for one checkout.
 */
#include "TakingCorrection.h"

#include "TakingReportLogic.h"

#include "AppInfo.h"
#include "CheckoutGateway.h"
#include "DateTime.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "OrderEntryGateway.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "ServicePhoto.h"
#include "SharedLookups.h"
#include "SmsTemplate.h"
#include "WindowServices.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/DayLockRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/MicroPayRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/TicketRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace taking_correction {
namespace {

// The checkouts whose after-delete steps ran in this program: a repeat runs none.
QSet<QString>& tcRuns()
{
    static QSet<QString> ran;
    return ran;
}

// A column the dataset lacks reads as an empty text, and in tcMoney as 0, so lists with fewer
// columns do not fail here.
QString tcText(TClientDataSet& aRow, const QString& aField)
{
    const TField* f = aRow.FindField(aField);
    return f ? f->AsString() : QString();
}

Currency tcMoney(TClientDataSet& aRow, const QString& aField)
{
    const TField* f = aRow.FindField(aField);
    return f ? f->AsCurrency() : Currency();
}

// True means the day is closed and the user has already been told, so callers just return. With
// day reports switched off the server is not asked.
bool tcLocked(const QString& aShopID, const QString& aCheckoutID)
{
    if (!gShopWorkerQueueParameter.IsUseDayReport)
        return false;
    if (!TDayLockRuleClient().GetCheckoutIdIsLock(aShopID, aCheckoutID))
        return false;
    MsgBox(u"结帐单已日结,请反日结后再进行操作!"_s, MB::ICONINFORMATION);
    return true;
}

QString tcSummary()
{
    return u"操作员:"_s + gUserName;
}

} // namespace
} // namespace taking_correction

using namespace taking_correction;

TTakingCorrection::TTakingCorrection(TClientDataSet& aList, TClientDataSet& aPriorReceives)
    : m_prior(aPriorReceives)
{
    // Everything is copied now, because the later steps run after the checkout is deleted and must
    // not depend on the list still standing on its row.
    CheckoutID = tcText(aList, u"F_ID"_s);
    ClientID = tcText(aList, u"F_CLIENTID"_s);
    RoomShowIDs = tcText(aList, u"F_ROOMID"_s);
    ReceiveIDs = tcText(aList, u"F_RECEIVEID"_s);
    Type = tcText(aList, u"F_TYPE"_s);
    ShopID = tcText(aList, u"F_SHOPID"_s);
    Amount = tcMoney(aList, u"F_GATHERINGSUM"_s);
    Gathering = tcMoney(aList, u"F_GATHERING"_s);
    SupplementMoney = tcMoney(aList, u"F_SUPPLEMENTMONEY"_s);
    // Composed while the row still describes the checkout; AfterDelete puts it into the backup log
    // and the reopened bill's remark.
    BackupText = TTakingReportLogic::BackupText(aList);
}

void TTakingCorrection::ForgetRuns()
{
    // After this AfterDelete runs its steps again, even for a checkout it has already handled.
    tcRuns().clear();
}

bool TTakingCorrection::ModifyAllowed(const QDateTime& aCheckoutTime,
                                      const QString& aBusinessStartTime)
{
    const QDateTime limit =
        TTakingReportLogic::ModifyLimit(Clock::currentDateTime(), aBusinessStartTime,
                                        gShopWorkerQueueParameter.DisableCancelCheckOutDay);
    const TTakingReportLogic::TGuard guard =
        TTakingReportLogic::ModifyGuard(HasRight(305), HasRight(32), aCheckoutTime, limit);
    // Right 0 means that the guard asks for nothing more. Otherwise it names the right that
    // someone has to grant for this one action.
    if (guard.Right == 0)
        return true;
    return TCashBehavior::RequestTempAuthorization(guard.Right, guard.Origin, tcSummary(), true);
}

bool TTakingCorrection::DeleteAllowed()
{
    if (HasRight(17))
        return true;
    return TCashBehavior::RequestTempAuthorization(17, u"营业流水删单"_s, tcSummary(), true);
}

bool TTakingCorrection::isPriorCheckout() const
{
    if (!m_prior.Active() || m_prior.RecordCount() == 0)
        return false;
    TClientDataSet look;
    // The search runs on a clone, so the prior-receives dataset keeps its current row.
    look.CloneCursor(&m_prior, true);
    return look.Locate(u"F_PRIORCHECKOUTID"_s, OleVariant(CheckoutID));
}

bool TTakingCorrection::ModifyOrDelete(bool aIsChange)
{
    // The day lock is tested before anything else, so a closed day ends the call before the photo
    // request is sent.
    if (tcLocked(ShopID, CheckoutID))
        return false;
    ServicePhoto().SendTakeOne();
    if (CheckoutID.isEmpty())
        return false;
    if (isPriorCheckout()) {
        MsgBox(u"请先把预结账单转为结账单再进行改单删单操作！"_s, MB::ICONERROR);
        return false;
    }
    // Only a mobile payment is checked for its refund. The money must have gone back first, or the
    // call ends here.
    if (Type == u"移动支付"_s &&
        !TMicroPayRuleClient().CheckCheckoutIDIsRefund(CheckoutID, ShopID)) {
        MsgBox(u"此结帐单支付方式为微支付,如需改删单需要先退款。"_s, MB::ICONINFORMATION);
        return false;
    }
    // The id and amount of each ticket used on this checkout, for ConfirmText to build the
    // question from.
    QList<std::pair<QString, QString>> coupons;
    {
        TClientDataSet tickets;
        tickets.SetData(TTicketRuleClient().GetByCheckOutId(CheckoutID));
        if (tickets.Active())
            for (tickets.First(); !tickets.Eof(); tickets.Next())
                coupons.append(
                    {tcText(tickets, u"F_ID"_s), tcMoney(tickets, u"F_MONEY"_s).toString(2)});
    }
    const QString question =
        TTakingReportLogic::ConfirmText(aIsChange, CheckoutID, Type, SupplementMoney, coupons);
    // The second button, No, is the default, so a stray Enter does not delete. Any answer but Yes
    // ends the call before a delete is requested.
    if (MsgBox(question, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    // With the balance kept on the card itself, a delete on the server would leave card and
    // account apart, so it is refused.
    if (Type == u"储值卡"_s && gSystemParameter.IsMoneySaveCard == 1) {
        MsgBox(u"余额存在IC卡上时不能删除,以免造成余额不同步！"_s, MB::ICONERROR);
        return false;
    }
    TCheckOutRuleClient proxy;
    // The local bill log is kept only on a shop's local server.
    const bool middleWare = proxy.SeverIsMiddleWare();
    if (middleWare)
        proxy.CreateLocalBillLog(CheckoutID, ReceiveIDs, gShopID,
                                 aIsChange ? u"改单"_s : u"删单"_s);
    // The backup of the checkout and the stock return are the server's, in the same
    // transaction as the delete.
    int errors = 0;
    QString message;
    proxy.DeleteByID(aIsChange, CheckoutID, gUserName, gShopID, errors, message);
    // Both a positive count and -1 are failures. The server's message is shown, and the local copy
    // is left as it was.
    if (errors > 0 || errors == -1) {
        MsgBox(u"删除时有错误产生，请检查！"_s + message, MB::ICONERROR);
        MsgBox(u"操作失败，请检查！"_s, MB::ICONERROR);
        return false;
    }
    // The central copy changed; a shop's local server brings its own copy in line.
    if (middleWare)
        TLocalCheckOutGateway::BringLocalCopyInLine(TTakingReportLogic::ReceiveList(ReceiveIDs),
                                                    CheckoutID, aIsChange);
    ServicePhoto().SendSetKeyID(CheckoutID, u"改单删单"_s);
    ServicePhoto().SendEndNew(1);
    return true;
}

void TTakingCorrection::AfterDelete(bool aIsChange)
{
    if (tcRuns().contains(CheckoutID))
        return;
    // Recorded before the steps run, so an exception halfway does not make a second call repeat
    // the logs or the message.
    tcRuns().insert(CheckoutID);
    const QString receives = TTakingReportLogic::ReceiveList(ReceiveIDs);
    const QString rooms = TTakingReportLogic::RoomList(RoomShowIDs, &GetRoomIDByShowID);
    const QString first = TTakingReportLogic::FirstReceive(ReceiveIDs);
    // Both entries are written between one Start and Commit: the first names the bills and the
    // amount, the second holds the backup text.
    if (gSystemParameter.IsDataUpLoad) {
        TKivLog::Start();
        TKivLog::CreateDataUploadLog(
            u"T_CHECKOUT"_s, CheckoutID, aIsChange ? u"营业流水改单"_s : u"营业流水删单"_s,
            receives + u"  金额:"_s + Amount.toString(2), {CheckoutID, receives, QString(), rooms});
        TKivLog::CreateDataUploadLog(u"T_CHECKOUT"_s, CheckoutID,
                                     aIsChange ? u"改单记录备份"_s : u"删单记录备份"_s, BackupText);
        TKivLog::Commit();
    }
    // Only a change reopens the bill, so the states of rooms, hand brands and workers are updated
    // for it alone. A delete goes straight on to the member message.
    if (aIsChange) {
        if (!rooms.isEmpty()) {
            TRoomRuleClient roomRule;
            // The room notification follows only a successful update. A failure here or in the
            // next two steps is reported, and the work goes on, because the checkout is already
            // deleted.
            if (roomRule.UpdateStateByID(rooms, false))
                roomRule.AsyncNotifyGenerateRoom(gShopID);
            else
                MsgBox(u"更新房间时出错，请检查！"_s, MB::ICONINFORMATION);
        }
        if (!THandBrandRuleClient().UpdateState(gShopID))
            MsgBox(u"更新手牌时出错，请检查！"_s, MB::ICONINFORMATION);
        if (!TWorkerQueueRuleClient().UpdateState(gShopID))
            MsgBox(u"更新职员状态时出错，请检查！"_s, MB::ICONINFORMATION);
        if (!first.isEmpty()) {
            // The reopened bill's next checkout keeps the backup as its change remark. Without
            // a classic window in this program the bill opens in the order entry, as the
            // boards open it.
            IClassicCashierBill* classic = gShopWorkerQueueParameter.EnableNewCheckout
                                               ? nullptr
                                               : TClassicCashierGateway::BillWindow();
            if (classic) {
                // The bill is opened before the remark is set, so the remark goes to the loaded
                // bill; the window is shown last.
                classic->OpenBill(first, false);
                classic->SetChangeRemark(BackupText);
                TClassicCashierGateway::Show(*classic);
            } else if (IOrderEntryWindow* w = TOrderEntryGateway::Window()) {
                w->SetReceiveID(first);
                w->SetChangeRemark(BackupText);
                TOrderEntryGateway::Show(*w);
            }
        }
    }
    sendMemberMessage(aIsChange);
}

void TTakingCorrection::sendMemberMessage(bool aIsChange) const
{
    const TAppInfo info(stationFolder());
    // The message needs the station's switch, a message text and a member on the checkout; without
    // one of them nothing is read from the server.
    if (!info.IsSendDeleteCheckout() || info.DeleteCheckout().isEmpty() || ClientID.isEmpty())
        return;
    TClientDataSet member;
    member.SetData(TClientRuleClient().GetByID(ClientID));
    if (!member.Active() || member.RecordCount() == 0)
        return;
    const TField* awoke = member.FindField(u"F_ISSMSAWOKE"_s);
    const QString mobile = tcText(member, u"F_MOVETEL"_s).trimmed();
    // The member must have agreed to messages, with F_ISSMSAWOKE at 1, and have a number that is
    // not just blanks.
    if (!awoke || awoke->AsInteger() != 1 || mobile.isEmpty())
        return;
    TTakingReportLogic::TMessageValues v;
    v.Card = TTakingReportLogic::CardText(tcText(member, u"F_ID"_s), info.FormatClientCardByMsg());
    v.Name = tcText(member, u"F_NAME"_s);
    v.Time = TSmsTemplate::FormatDateTime(Clock::currentDateTime(), info.FormatDateTimeByMsg());
    // The sum copied from the list row at construction, not a value read back after the delete.
    v.Amount = Amount.toString(2);
    v.Shop = gShopName;
    v.CheckoutID = CheckoutID;
    v.Action = aIsChange ? u"改单"_s : u"删单"_s;
    v.User = gUserName;
    // The balance as read after the delete: a stored-value checkout's money is back.
    v.Balance = tcMoney(member, u"F_CANCOSTMONEY"_s).toString(2);
    try {
        SendSmsByHelper(mobile, TTakingReportLogic::MemberMessage(info.DeleteCheckout(), v), 1,
                        stationFolder());
    } catch (const std::exception& e) {
        // The correction stands; the message is logged.
        TKivLogger::Log(SynLogLevel::sllError,
                        u"TTakingReporTForm.DeleteCheckoutMsg: "_s + exceptionMessage(e));
    }
}

bool TTakingCorrection::ChangeType(QWidget* aOwner)
{
    if (tcLocked(ShopID, CheckoutID))
        return false;
    // The window is supplied through the gateway and may not be installed, so the function is
    // tested before it is called.
    if (!memberGateway().ChangeCheckoutType) {
        MsgBox(u"修改结帐方式窗口尚未安装"_s, MB::ICONINFORMATION);
        return false;
    }
    const QString newType = memberGateway().ChangeCheckoutType(aOwner, u"单号:"_s + CheckoutID,
                                                               Gathering.toString(2), Type);
    // An empty answer means that no new type was chosen; nothing has been changed yet.
    if (newType.isEmpty())
        return false;
    if (!TCheckOutRuleClient().UpDateCheckOutType(CheckoutID, newType))
        return false;
    // Logged only once the server has accepted the change, with the old and the new type in the
    // remark.
    TKivLog::Start();
    TKivLog::CreateDataUploadLog(u"T_Supplement"_s, CheckoutID, u"修改结账类型"_s,
                                 TTakingReportLogic::TypeChangeRemark(Type, newType));
    TKivLog::Commit();
    return true;
}
