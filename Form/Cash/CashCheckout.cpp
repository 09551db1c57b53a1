/*
 * Takes a bill from the press of a payment type to a committed checkout and then runs the
 * follow-up at the station. SaveCheckOut tidies and recalculates the bill, prepare questions the
 * cashier, collects the payment and commits through TClassicCheckout, and afterCheckout runs once
 * the commit has saved. These steps share the datasets of CdsDSSM, the window callbacks in
 * m_window and the flags in m_logic, so their order matters. The rooms and hand tags that prepare
 * collects are what cancel needs to put states back. The text builders near the end call neither
 * the window nor the devices.
 */
#include "CashCheckout.h"

#include "AppInfo.h"
#include "CashLogic.h"
#include "DateTime.h"
#include "Exception.h"
#include "ICCard.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Checkout.h"
#include "Kiv.CashBehavior.Print.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "Log4Kiv.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "MicroPayFrm.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "ServicePhoto.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"
#include "proxies/AwokeCheckoutRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/PayOrderRuleClient.h"
#include "proxies/TicketRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

#include <QDialog>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

const QString kCcCash = u"现金"_s;
// This text is compared both with the pressed type and with F_TYPE of the payment rows, so its
// spelling has to match the stored data exactly.
const QString kCcStoredValue = u"储值卡"_s;
const QString kCcOnAccount = u"挂账"_s;
const QString kCcMobile = u"移动支付"_s;
const QString kCcBank = u"银行卡"_s;

TClientDataSet* ccDs(TClientDataSet* TCdsDSSM::*aMember)
{
    return CdsDataSet(aMember);
}

// Null and closed count the same here, so the result of ccDs can be passed in without a check of
// its own.
bool ccOpen(const TClientDataSet* aDataSet)
{
    return aDataSet && aDataSet->Active();
}

bool ccRows(const TClientDataSet* aDataSet)
{
    return ccOpen(aDataSet) && !aDataSet->IsEmpty();
}

// Reads the current row. A field the dataset lacks gives the same empty text as an empty value, so
// a misspelled field name shows up as missing data and not as an error.
QString ccText(const TClientDataSet& aDataSet, QStringView aField)
{
    const TField* f = aDataSet.FindField(aField);
    return f ? f->AsString() : QString();
}

// A missing field and a null both read as zero, so a caller cannot tell "no amount" from an amount
// of 0.
Currency ccMoney(const TClientDataSet& aDataSet, QStringView aField)
{
    const TField* f = aDataSet.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// Wider than a database null: a missing field and an empty string count too. Checks on end times
// and member ids rely on this.
bool ccNull(const TClientDataSet& aDataSet, QStringView aField)
{
    const TField* f = aDataSet.FindField(aField);
    return !f || f->IsNull() || f->AsString().isEmpty();
}

void ccInfo(const QString& aText)
{
    MsgBox(aText, MB::ICONINFORMATION);
}

// A question whose default answer is No.
bool ccAskNo(const QString& aText)
{
    return MsgBox(aText, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES;
}

void ccClose(TClientDataSet* TCdsDSSM::*aMember)
{
    if (TClientDataSet* d = ccDs(aMember); d && d->Active())
        d->Close();
}

} // namespace

// The callbacks are tested before they are called, so a window may leave some unset. An unset
// optional step is skipped, while an unset dialog that has to collect a payment or a stored-value
// member counts as a refusal.
TCashCheckout::TCashCheckout(TCashLogic& aLogic, TCashCheckoutWindow aWindow)
    : m_logic(aLogic), m_window(std::move(aWindow))
{
}

namespace {

// The device layer's camera, IC card reader and visual-card printer.
TCashCheckoutDevices ccDeviceLayer()
{
    TCashCheckoutDevices d;
    d.TakeOne = [] { ServicePhoto().SendTakeOne(); };
    d.SetKeyID = [](const QString& aKeyID, const QString& aBillType) {
        ServicePhoto().SendSetKeyID(aKeyID, aBillType);
    };
    d.EndNew = [](int aState) { ServicePhoto().SendEndNew(aState); };
    // The key bytes become text as Latin-1, the reverse of the toLatin1 call in rewriteICCard, so
    // the reader gets back the characters the decrypted password had.
    d.ReadICCard = [](const QByteArray& aKey, QString& oData) {
        return ICCardReader().ReadEncryptAsciiData(oData, QString::fromLatin1(aKey));
    };
    d.WriteICCard = [](const QByteArray& aKey, const QString& aData) {
        return ICCardReader().WriteEncryptAsciiData(aData, QString::fromLatin1(aKey));
    };
    d.ShowICCardForm = [] {
        if (const auto& card = memberGateway().ICCard)
            card(nullptr);
    };
    d.EjectVisualCard = [] { ::EjectVisualCard(); };
    return d;
}

// The coupon gift asks an outside service; it goes to the after-commit steps' own thread so
// the cashier never waits on it, once per checkout.
void ccInstallCouponGift()
{
    // prepare calls this function on each attempt that reaches the commit; the flag keeps the step
    // registered once per process.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    TCheckoutAfterCommit::Install(u"coupon gift"_s, [](const TCommittedCheckout& c) {
        // The step works from the values addCouponGift put into Extra and does not read the
        // datasets. A checkout without the key reads as false and is skipped.
        if (!c.Extra.value(u"CouponGift"_s).toBool())
            return;
        // The hooks are looked up when the step runs, so one that is assigned after the
        // installation is still used.
        const TCheckoutCouponGift& gift = TCashCheckout::CouponGift();
        const QString code = c.Extra.value(u"CouponGiftShoppingCode"_s).toString();
        // A shopping code takes precedence over the member's user id, and one checkout uses just
        // one of the two roads. A hook that is not set leaves a log line instead.
        if (!code.isEmpty()) {
            if (gift.SendCheckoutCouponGiftByShoppingCode)
                gift.SendCheckoutCouponGiftByShoppingCode(code, c.CheckoutID);
            else
                LogInfo(u"结账赠券(购物码)未接入 CheckOutID="_s + c.CheckoutID);
            return;
        }
        const QString user = c.Extra.value(u"CouponGiftKivUserID"_s).toString();
        if (gift.SendCheckoutCouponGift)
            gift.SendCheckoutCouponGift(c.Extra.value(u"CouponGiftTenantId"_s).toString(),
                                        c.Extra.value(u"CouponGiftShopCode"_s).toString(), user,
                                        c.CheckoutID);
        else
            LogInfo(u"结账赠券未接入 CheckOutID="_s + c.CheckoutID + u" KivUserID="_s + user);
    });
}

} // namespace

// One set of devices, built on first use and shared by every TCashCheckout. The reference is
// mutable, so a caller can replace a single device function; code that uses a device tests it for
// being set.
TCashCheckoutDevices& TCashCheckout::Devices()
{
    static TCashCheckoutDevices devices = ccDeviceLayer();
    return devices;
}

// One shared set of hooks for the process. Until they are assigned, the after-commit step only
// logs the checkout id.
TCheckoutCouponGift& TCashCheckout::CouponGift()
{
    static TCheckoutCouponGift gift;
    return gift;
}

// Gives one line for each receive with a memo, joined with CR LF, for instance "房间[101]: text".
// The room name is F_ROOMSHOWID, else the show number found by F_ROOMID, else F_ROOMID itself.
QString TCashCheckout::MemoRandumText(TClientDataSet& aReceive)
{
    if (!aReceive.Active())
        return {};
    QStringList memos;
    TClientDataSet walk;
    // The clone has its own position, so walking it does not move the current row of the bill,
    // which later steps read.
    walk.CloneCursor(&aReceive, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString memo = ccText(walk, u"F_MEMORANDUM");
        if (memo.isEmpty())
            continue;
        QString room = ccText(walk, u"F_ROOMSHOWID");
        if (room.isEmpty()) {
            // The room's show number from the station's rooms when the bill has no look-up.
            room = ccText(walk, u"F_ROOMID");
            if (TClientDataSet* rooms = ccDs(&TCdsDSSM::cdsRoom);
                ccOpen(rooms) && !room.isEmpty()) {
                // An unknown room id gives a null here, and the id then stays as the name in the
                // memo line.
                const OleVariant shown =
                    rooms->Lookup(u"F_ID"_s, {OleVariant(room)}, u"F_SHOWID"_s);
                if (!shown.isNull() && !shown.toString().isEmpty())
                    room = shown.toString();
            }
        }
        memos << u"房间["_s + room + u"]: "_s + memo;
    }
    return memos.join(u"\r\n"_s);
}

void TCashCheckout::CheckMemoRandum()
{
    TClientDataSet* receive = ccDs(&TCdsDSSM::cdsReceive);
    if (!receive)
        return;
    const QString memos = MemoRandumText(*receive);
    if (!memos.isEmpty())
        MsgBox(memos, u"备忘录"_s, MB::OK);
}

// Loads the order, stamps it with user, checkout and time, and sends the change to the server. It
// returns true when the server reports zero errors; otherwise oMessage holds the text for the
// cashier. Exceptions of the proxy pass through, and finishPayOrder catches them.
bool TCashCheckout::FinishLocalPayOrder(const QString& aPayOrderID, const QString& aUserID,
                                        const QString& aCheckoutID, QString& oMessage)
{
    oMessage.clear();
    TPayOrderRuleClient proxy;
    TClientDataSet order;
    order.SetData(proxy.GetPayOrderDataByPayOrderId(aPayOrderID));
    if (!order.Active() || order.IsEmpty()) {
        oMessage = u"支付订单["_s + aPayOrderID + u"]不存在"_s;
        return false;
    }
    order.First();
    order.Edit();
    order.FieldByName(u"F_FinishUserID"_s)->SetAsString(aUserID);
    order.FieldByName(u"F_FinishID"_s)->SetAsString(aCheckoutID);
    order.FieldByName(u"F_FinishTime"_s)
        ->SetAsDateTime(TDateTime::fromDateTime(Clock::currentDateTime()));
    order.FieldByName(u"F_PayState"_s)->SetAsInteger(2);
    // Posted before Delta is taken, because the delta carries the posted changes.
    order.Post();
    // Starts at -1, so a Save that leaves the count untouched is taken as a failure and not as
    // zero errors.
    int errors = -1;
    proxy.Save(order.Delta(), errors, oMessage);
    return errors == 0;
}

// Each early return hands back an outcome that was not marked as saved. The result of prepare can
// be ignored because prepare sets Saved and CheckoutID in the outcome itself, and does so only
// after a successful commit.
TCashCheckoutOutcome TCashCheckout::SaveCheckOut(const QString& aType)
{
    LogInfo(u"TCashForm.SaveCheckOut Begin: "_s + aType);
    const auto trace = qScopeGuard([] { LogInfo(u"TCashForm.SaveCheckOut End"_s); });
    TCashCheckoutOutcome outcome;
    TClientDataSet* receive = ccDs(&TCdsDSSM::cdsReceive);
    // A user who may not swipe cards checks out without the bill's member, unless the
    // member's card is what pays.
    if (m_qrClientID.isEmpty() && !HasRight(255) && aType != kCcStoredValue && aType != kCcOnAccount && ccOpen(receive)) {
        for (receive->First(); !receive->Eof(); receive->Next()) {
            // Receives without a member are passed over, so they are not edited and do not turn up
            // as changed rows.
            if (ccNull(*receive, u"F_CLIENTID"))
                continue;
            receive->Edit();
            receive->FieldByName(u"F_CLIENTID"_s)->SetValue(OleVariant());
            receive->Post();
        }
        // The member is closed together with the cleared ids, because the remainder texts in
        // prepare take the member from cdsClient without asking the receive again.
        ccClose(&TCdsDSSM::cdsClient);
    }
    CheckMemoRandum();
    // A bill that already carries a checkout id is not checked out a second time.
    if (ccRows(receive) && !ccText(*receive, u"F_CHECKOUTID").isEmpty())
        return outcome;
    if (ccOpen(receive) && receive->RecordCount() == 1 &&
        (!m_qrClientID.isEmpty() || !gShopWorkerQueueParameter.IsCheckoutingCancelGroup) &&
        !ccText(*receive, u"F_JOINID").isEmpty() &&
        ccAskNo(u"该接待单有团体号，要并单结帐吗？"_s)) {
        // The group id is read before the window saves, and the receive dataset is looked up again
        // after the gathering, so neither depends on what the callbacks do to the rows.
        const QString join = ccText(*receive, u"F_JOINID");
        // The bill has to be saved before the group is gathered. If the save is missing or
        // refused, the whole attempt ends here with nothing committed.
        if (!m_window.SaveBill || !m_window.SaveBill())
            return outcome;
        if (m_window.GatherGroup)
            m_window.GatherGroup(join);
        receive = ccDs(&TCdsDSSM::cdsReceive);
    }
    if (m_qrClientID.isEmpty() && m_window.CheckPendingBills &&
        !m_window.CheckPendingBills(aType))
        return outcome;
    if (m_window.SetGoodsGridEnabled)
        m_window.SetGoodsGridEnabled(false);
    // Enables the goods grid again on every way out, including an exception, so the cashier is not
    // left with a locked grid after a refused checkout.
    const auto grid = qScopeGuard([this] {
        if (m_window.SetGoodsGridEnabled)
            m_window.SetGoodsGridEnabled(true);
    });
    TCdsDSSM* m = CdsDSSM;
    // The recalculation runs before prepare, so that TClassicCheckout::Begin and the payment
    // dialogs start from the bill these calls leave behind.
    TCashCalcBehavior::CalRoomLeast();
    TCashCalcBehavior::CalHandBrandOverTime();
    TCashCalcBehavior::CalHandBrandLeast(QString());
    TCashCalcBehavior::CalOnlySmallGoodsPaid();
    if (m && ccOpen(m->cdsConsume))
        TCashCalcBehavior::CalWokerHeadShipGoodsPlusMoney_singer(
            *m->cdsConsume, *m->cdsConsumeWorker, *m->cdsGoodsPlus, *m->cdsVGoods,
            *m->cdsVGoodsDeductDetailIsSale, *m->cdsWorkerNameList);
    TCashCalcBehavior::CalOverNight();
    prepare(aType, outcome);
    return outcome;
}

// Checks the bill, collects the payment and commits. A refusal leaves in one of three ways: a
// plain return while no rooms are collected yet, cancel(false) while this attempt has not begun a
// checkout, and cancelled(true) from Begin onwards. A new exit has to use the form that fits its
// place.
bool TCashCheckout::prepare(const QString& aType, TCashCheckoutOutcome& oOutcome)
{
    TClientDataSet* receive = ccDs(&TCdsDSSM::cdsReceive);
    TClientDataSet* consume = ccDs(&TCdsDSSM::cdsConsume);
    // Lets a refusal after Begin be written as one return statement. EndNew(0) reports the
    // broken-off attempt to the photo service, where afterCheckout reports EndNew(1) for a saved
    // one.
    const auto cancelled = [this](bool aCloseCheckout) {
        cancel(aCloseCheckout);
        if (const auto& end = Devices().EndNew)
            end(0);
        return false;
    };
    // An empty bill may be checked out if the cashier confirms it; the default answer is No. The
    // rooms have not been collected yet, so there is nothing to put back.
    if (!ccRows(consume) && !ccAskNo(u"您未输入任何消费项目，要继续结帐吗？"_s))
        return false;
    if (!ccRows(receive)) {
        ccInfo(u"您没有开单，不能进行结帐！"_s);
        return false;
    }
    // Emptied first, because the lists are members and may still hold rooms and tags of an earlier
    // attempt.
    m_rooms.clear();
    m_handBrands.clear();
    {
        TClientDataSet walk;
        walk.CloneCursor(receive, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const TField* room = walk.FieldByName(u"F_ROOMID"_s);
            // Both the stored and the edited room are collected. A receive changed from room A to
            // room B but not yet saved adds A and B, so the state of the room that was left is
            // refreshed too.
            if (!room->OldValue().isNull() && !room->OldValue().toString().isEmpty())
                m_rooms << room->OldValue().toString();
            if (!room->AsString().isEmpty())
                m_rooms << room->AsString();
            const TField* tag = walk.FieldByName(u"F_HANDBRANDID"_s);
            // The earlier tag is added only when it differs from the present one, which means the
            // receive was given another tag since it was loaded.
            if (!tag->OldValue().isNull() && tag->OldValue().toString() != tag->AsString() &&
                !tag->OldValue().toString().isEmpty())
                m_handBrands << tag->OldValue().toString();
            if (!tag->AsString().isEmpty())
                m_handBrands << tag->AsString();
        }
        // Two receives in one room, or an unchanged room added through both its old and new value,
        // leave a single entry.
        m_rooms.removeDuplicates();
        m_handBrands.removeDuplicates();
    }
    // A new bill of one receive: its rooms are not left by this checkout.
    m_isAddReceive = receive->RecordCount() == 1 &&
                     TCashLogic::BillState(receive) == TCashBillState::NewReceive;
    const TSystemParameter& sys = gSystemParameter;
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    // Two strictness levels. With CanCheckBeforeEndConsume and the worker queue on, an unfinished
    // line brings a warning and sets FIsWorkerOn. With CanCheckBeforeEndConsume off, an unfinished
    // line blocks the checkout. With the parameter on but no worker queue, neither check runs.
    if (sys.CanCheckBeforeEndConsume && shop.IsUseWorkerQueue) {
        // Reset before the walk, since the flag lives in m_logic and could still be set from an
        // earlier press.
        m_logic.FIsWorkerOn = false;
        TClientDataSet walk;
        walk.CloneCursor(consume, true);
        TClientDataSet* goods = ccDs(&TCdsDSSM::cdsVGoods);
        for (walk.First(); ccOpen(consume) && !walk.Eof(); walk.Next()) {
            const OleVariant starts =
                ccOpen(goods) ? goods->Lookup(u"F_ID"_s, {OleVariant(ccText(walk, u"F_GOODSID"))},
                                              u"F_STARTTIMES"_s)
                              : OleVariant();
            // Goods count as timed when F_STARTTIMES is a number above zero. "1" is timed, while
            // "0", a null, an unknown goods id or text that does not parse is not.
            const bool timed = !starts.isNull() &&
                               Currency::parse(starts.toString()).value_or(Currency()) > Currency();
            // A line matters here when it is timed, has no end time and has F_WORKERDEDUCT filled.
            // The first such line is enough, so the warning appears once.
            if (!timed || !ccNull(walk, u"F_ENDDATETIME") || ccNull(walk, u"F_WORKERDEDUCT"))
                continue;
            ccInfo(shop.IsUseWorkerOnWithPriorCheckOut
                       ? u"账单中有未下钟的技师！只能预结账操作。"_s
                       : u"账单中有未下钟的技师！建议预结账操作！\r如果不进行预结账，技师将自动下钟"_s);
            m_logic.FIsWorkerOn = true;
            break;
        }
    } else if (!sys.CanCheckBeforeEndConsume && ccOpen(consume)) {
        TClientDataSet walk;
        walk.CloneCursor(consume, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (ccNull(walk, u"F_ENDDATETIME")) {
                ccInfo(u"当前有未完成的项目,不允许结帐,请检查!"_s);
                // Begin has not run yet, so the checkout dataset is left alone and just the room,
                // hand tag and worker states are refreshed.
                cancel(false);
                return false;
            }
    }
    bool canCheckOut = true;
    bool allPackage = false;
    TCashAssistBehavior::CheckAllConsumeIsPackAge(canCheckOut, allPackage);
    if (!canCheckOut) {
        ccInfo(u"套票项目不能与其它项目一起结账，请进行拆单操作!"_s);
        cancel(false);
        return false;
    }
    // Emptied before the window fills it. Otherwise lines freed in a cancelled attempt would be
    // logged by afterCheckout under a later checkout's id.
    m_freedLines.clear();
    if (m_window.CheckNotStartIsFree && !m_window.CheckNotStartIsFree(m_freedLines)) {
        cancel(false);
        return false;
    }
    // Begin comes before the dialogs because they and the questions below work on cdsCheckOut.
    // From here on a refusal has to close that dataset, hence cancelled(true).
    if (!TClassicCheckout::Begin(aType, m_logic.ChangeRemark))
        return cancelled(true);
    TClientDataSet* checkout = ccDs(&TCdsDSSM::cdsCheckOut);
    // The member of the checkout is the first receive's that has one.
    for (receive->First(); !receive->Eof(); receive->Next())
        if (!ccNull(*receive, u"F_CLIENTID"))
            break;
    // No receive has a member; the cursor goes to the last one so that F_PASSWORD below is read
    // from a real row.
    if (receive->Eof())
        receive->Last();

    const bool member = !ccText(*checkout, u"F_CLIENTID").isEmpty();
    // The amounts are filled by ShowCheckOutInput alone. Clearing them keeps an earlier checkout's
    // cash and change off this receipt when another dialog is used.
    m_gathering.clear();
    m_change.clear();
    const auto inputClient = [this](bool aVIP, bool aAsk) -> bool {
        if (!m_window.InputClient)
            return false;
        // No answer counts as a refusal here, because a stored-value or on-account checkout cannot
        // go on without a member. The confirming branch further down treats no answer differently.
        const std::optional<bool> taken = m_window.InputClient(true, aVIP, 3, aAsk);
        return taken.value_or(false);
    };
    if (!m_qrClientID.isEmpty()) {
        // The QR-code member: the card dialog with the member pre-selected, then the bill
        // priced again for the member.
        TCashAssistBehavior::UpdateConsumeEndTime(false);
        if (!m_window.InputClientByQRCode || !m_window.InputClientByQRCode(m_qrClientID))
            return cancelled(true);
        // The dataset is fetched again after the dialog. The question is left out when
        // F_SUPPLEMENTMONEY is above zero; a missing value reads as zero and so brings the
        // question.
        if (ccMoney(*ccDs(&TCdsDSSM::cdsCheckOut), u"F_SUPPLEMENTMONEY") <= Currency()) {
            const TClientDataSet* client = ccDs(&TCdsDSSM::cdsClient);
            const QString question = StoredValueQuestion(
                client ? ccText(*client, u"F_ID") : QString(), ccDs(&TCdsDSSM::cdsCheckOutPay),
                ccMoney(*ccDs(&TCdsDSSM::cdsCheckOut), u"F_GATHERING"));
            if (MsgBox(question, MB::YESNO | MB::ICONQUESTION) != IDYES)
                return cancelled(true);
        }
        // Runs after the cashier has accepted the member and the deduction, so a refusal above
        // leaves before the bill is repriced.
        TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
        TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
        TCashCalcBehavior::CalcCheckOut(false, true);
    } else if (member && ccText(*receive, u"F_PASSWORD").isEmpty() && aType != kCcStoredValue &&
        aType != kCcOnAccount) {
        // The member confirms with the card and password; a station without the card
        // dialog checks the bill out with the member as it stands.
        if (m_window.InputClient) {
            // Only an explicit false stops the checkout. An empty result lets it go on with the
            // member as it stands, unlike the inputClient helper.
            const std::optional<bool> taken = m_window.InputClient(true, false, 3, true);
            if (taken.has_value() && !*taken)
                return cancelled(true);
        }
        // Every result other than 1 is a refusal. On acceptance the dialog has filled m_gathering
        // and m_change, which go to the receipt.
        if (!m_window.ShowCheckOutInput ||
            m_window.ShowCheckOutInput(m_gathering, m_change) != 1)
            return cancelled(true);
    } else if (aType == kCcMobile) {
        if (!m_window.ShowMicroPay || m_window.ShowMicroPay() != 1)
            return cancelled(true);
    } else if (aType == kCcStoredValue) {
        if (!inputClient(true, true))
            return cancelled(true);
        if (ccMoney(*checkout, u"F_SUPPLEMENTMONEY") <= Currency()) {
            const TClientDataSet* client = ccDs(&TCdsDSSM::cdsClient);
            const QString question = StoredValueQuestion(
                client ? ccText(*client, u"F_ID") : QString(), ccDs(&TCdsDSSM::cdsCheckOutPay),
                ccMoney(*checkout, u"F_GATHERING"));
            if (MsgBox(question, MB::YESNO | MB::ICONQUESTION) != IDYES)
                return cancelled(true);
        }
    } else if (aType == kCcOnAccount) {
        // On-account checkouts ask for the member but show no question about a deduction
        // afterwards, unlike the stored-value branch.
        if (!inputClient(true, false))
            return cancelled(true);
    } else {
        if (!m_window.ShowCheckOutInput ||
            m_window.ShowCheckOutInput(m_gathering, m_change) != 1)
            return cancelled(true);
    }
    // Looked up again, since the dialogs above may have changed which datasets are there. The code
    // below does not rely on pointers taken before them.
    checkout = ccDs(&TCdsDSSM::cdsCheckOut);
    TClientDataSet* client = ccDs(&TCdsDSSM::cdsClient);
    if (!ccText(*checkout, u"F_CLIENTID").isEmpty() && ccRows(client)) {
        // The notes are added behind the remark the bill already has, and are posted before the
        // commit so they belong to the checkout it saves. RebateNotes puts a space before each
        // note, which separates it from that remark.
        if (const QString notes = RebateNotes(*client); !notes.isEmpty()) {
            checkout->Edit();
            checkout->FieldByName(u"F_REMARK"_s)->SetAsString(ccText(*checkout, u"F_REMARK") + notes);
            checkout->Post();
        }
    }

    TClassicCheckoutRequest request;
    request.Type = aType;
    // A mixed payment adds one entry per row, for instance stored value 100 and cash 50. Without
    // payment rows the list stays empty and the request carries just the pressed type.
    if (TClientDataSet* pay = ccDs(&TCdsDSSM::cdsCheckOutPay); ccRows(pay)) {
        TClientDataSet walk;
        walk.CloneCursor(pay, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            request.Payments.append({ccText(walk, u"F_TYPE"), ccMoney(walk, u"F_GATHERING")});
    }
    request.ChangeRemark = m_logic.ChangeRemark;
    request.IsRoomCheckOutState = m_logic.FIsRoomCheckOutState;
    request.IsAddReceive = m_isAddReceive;
    // The mobile payment id is left out for a QR-code member. afterCheckout still clears
    // FMicroPayID, since it tests the field itself and not the request.
    request.MicroPayID = m_qrClientID.isEmpty() ? m_logic.FMicroPayID : QString();
    request.IsQRCode = !m_qrClientID.isEmpty();
    if (request.IsQRCode && !m_logic.FPayOrderID.isEmpty())
        request.RemarkPrefix = u"微信确认会员 "_s;
    const bool cardKind = aType == kCcStoredValue || aType == kCcOnAccount;
    // A window without the IsPrint callback prints.
    const bool print = !m_window.IsPrint || m_window.IsPrint();
    const TAppInfo station(stationFolder());
    // The receipt waits for the guest's rating when the customer display takes it.
    const bool holdForRating = print && shop.IsUseSatisfyCard != 0 &&
                               shop.IsUseWaitEvaluationForm && shop.IsEvaluationCombineDeduct &&
                               shop.EvaluationType == 1 && station.IsShowEffectByCheckOut() &&
                               m_window.IsClientCashShowing && m_window.IsClientCashShowing();
    // Kept for finishWindow, which returns early while a receipt is held and so does not replace
    // or close the bill in the window.
    m_logic.IsNeedEffectPrint = holdForRating;
    // Zero pages means no receipt. When printing is on and the window gives no page text, one copy
    // is printed.
    request.Extra.insert(u"PrintPages"_s,
                         print ? PrintCopies(m_window.PrintPages ? m_window.PrintPages()
                                                                 : u"1"_s)
                               : 0);
    request.Extra.insert(u"HoldReceipt"_s, holdForRating);
    // Stored-value and on-account checkouts carry empty amounts. The other types carry what
    // ShowCheckOutInput filled in, or empty text where that dialog did not run.
    request.Extra.insert(u"MemoGathering"_s, cardKind ? QString() : m_gathering);
    request.Extra.insert(u"MemoChange"_s, cardKind ? QString() : m_change);
    const bool timeCards = station.TimeCardIsCanCostMoneySend();
    ccInstallCouponGift();
    // The datasets are read when this function is called, not when the request is built. It
    // captures this object, so the request must not outlive it.
    request.CompleteExtra = [this, timeCards](QVariantMap& oExtra) {
        addCouponGift(oExtra);
        TClientDataSet* client = ccDs(&TCdsDSSM::cdsClient);
        TClientDataSet* lines = ccDs(&TCdsDSSM::cdsConsume);
        // Without a loaded member there are no remainder texts, but the coupon data has already
        // been added by then.
        const QString clientID = ccRows(client) ? ccText(*client, u"F_ID") : QString();
        if (clientID.isEmpty() || !lines)
            return;
        TClientDataSet tickets;
        // A failed ticket read does not stop the checkout. The tickets dataset then has no rows,
        // and BuildRemainTexts leaves the ticket part out.
        try {
            tickets.SetData(TTicketRuleClient().GetLocalClientPackageTicket(clientID));
        } catch (const std::exception& e) {
            LogError(u"会员套票读取失败: "_s + exceptionMessage(e));
        }
        const auto [sms, weChat] =
            BuildRemainTexts(clientID, *lines, ccDs(&TCdsDSSM::cdsMemberByTime), &tickets, timeCards);
        oExtra.insert(u"SmsDetail"_s, sms);
        oExtra.insert(u"WeChatDetail"_s, weChat);
    };
    const TClassicCheckoutResult result = TClassicCheckout::Commit(request);
    if (!result.Saved) {
        // Nothing of the attempt stays: the engine put the bill back; the member is read
        // again so that the next press deducts from what the server holds.
        readMemberAgain();
        TCashAssistBehavior::UpdateWorkerState(false);
        m_logic.FIsPriorCheckOut = false;
        if (const auto& end = Devices().EndNew)
            end(0);
        return false;
    }
    // Set before the follow-up, because the checkout is saved on the server from here on, whatever
    // a later step at the station reports.
    oOutcome.Saved = true;
    oOutcome.CheckoutID = result.CheckoutID;
    if (!m_qrClientID.isEmpty() && !m_logic.FPayOrderID.isEmpty())
        if (const auto& finish = FinishLocalPayOrder())
            finish(m_logic.FPayOrderID);
    // The code is used up by this checkout. It is cleared only after a successful commit, so a
    // retry after a failed one still has it and the next bill does not send it again.
    if (gShopWorkerQueueParameter.EnableSlashCodePresent)
        m_logic.FShoppingCodeJson.clear();
    afterCheckout(aType, result.CheckoutID, oOutcome);
    return true;
}

// Takes back an attempt that was refused before the commit. The room and tag lists are handed to
// the state updates first and cleared last; clearing them earlier would leave those updates with
// nothing to refresh.
void TCashCheckout::cancel(bool aCloseCheckout)
{
    m_logic.FIsPriorCheckOut = false;
    if (aCloseCheckout)
        ccClose(&TCdsDSSM::cdsCheckOut);
    TCashAssistBehavior::UpdateRoomState(m_rooms, false);
    TCashAssistBehavior::UpdateHandBrandState(m_handBrands);
    TCashAssistBehavior::UpdateWorkerState(m_isAddReceive);
    m_rooms.clear();
    m_handBrands.clear();
}

void TCashCheckout::readMemberAgain()
{
    TClientDataSet* client = ccDs(&TCdsDSSM::cdsClient);
    TClientDataSet* receive = ccDs(&TCdsDSSM::cdsReceive);
    if (!client || !ccRows(receive))
        return;
    // Takes the first member id found on the receives, the same choice prepare makes for the
    // checkout.
    QString member;
    TClientDataSet walk;
    walk.CloneCursor(receive, true);
    for (walk.First(); !walk.Eof() && member.isEmpty(); walk.Next())
        member = ccText(walk, u"F_CLIENTID");
    if (member.isEmpty())
        return;
    // A failing read is logged and swallowed, so that prepare can still finish its handling of the
    // failed commit.
    try {
        client->SetData(TClientRuleClient().GetByID(member));
        TCashAssistBehavior::GetMemberbyTime();
    } catch (const std::exception& e) {
        LogError(u"结帐失败后重读会员失败: "_s + exceptionMessage(e));
    }
}

// The checkout is already saved here, so no step can refuse it any more. Failures of the pay
// order, the room requests and the worker queue are shown or logged and the rest goes on. The
// member and checkout datasets have to stay open until the card, the summary and the print are
// done.
void TCashCheckout::afterCheckout(const QString& aType, const QString& aCheckoutID,
                                  TCashCheckoutOutcome& oOutcome)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    // The checkout id goes to the photo service before EndNew closes the attempt as saved.
    if (const auto& key = Devices().SetKeyID)
        key(aCheckoutID, u"-1"_s);
    if (const auto& end = Devices().EndNew)
        end(1);
    // Each line the window made free gets its own log entry tied to this checkout. They are
    // written here and not when freed, because the checkout id exists only now.
    for (const QString& line : std::as_const(m_freedLines))
        TKivLog::CreateDataUploadLog(u"T_CONSUME"_s, line, u"修改"_s, u"未起钟不收费"_s,
                                     {aCheckoutID, QString(), line});
    m_freedLines.clear();
    // The kept record is removed by its id first and the id is cleared afterwards. Left set, it
    // would go into the request of the next checkout.
    if (!m_logic.FMicroPayID.isEmpty()) {
        // The mobile payment is with its checkout now (job 1002 ties the record).
        TMicroPayKept::Remove(stationFolder() + u'/', m_logic.FMicroPayID);
        m_logic.FMicroPayID.clear();
    }
    finishPayOrder(aCheckoutID);
    if (shop.IsUseAwokeCheckout)
        answerAwokeCheckout(aCheckoutID);
    try {
        TWorkerQueueRuleClient().UpdateState(gShopID);
    } catch (const std::exception& e) {
        LogError(u"结帐后更新技师排钟失败: "_s + exceptionMessage(e));
    }
    m_rooms.clear();
    m_handBrands.clear();
    if (m_window.CheckClientBirthday)
        m_window.CheckClientBirthday(QString());

    // Set up before the card and print steps, so finishWindow runs last, after the member datasets
    // are closed, and also when one of those steps throws.
    const auto reset = qScopeGuard([this] { finishWindow(); });
    TClientDataSet* client = ccDs(&TCdsDSSM::cdsClient);
    // Has to run while cdsClient is open, since the new balance and points come from it.
    rewriteICCard();
    // The text is built before the datasets are closed. MemberSummary returns empty text for types
    // other than stored value and on account, and then no message appears.
    if (ccRows(client))
        oOutcome.MemberSummary =
            MemberSummary(aType, *client, gSystemParameter.EnableClientPresentMoney);
    TClientDataSet* checkout = ccDs(&TCdsDSSM::cdsCheckOut);
    const bool viewCard = m_window.IsViewCard && m_window.IsViewCard();
    // Printing on the visual card needs a member on the checkout. The ejection below is for the
    // opposite case, when the window is not set to visual cards but the shop uses them.
    if (viewCard && ccOpen(checkout) && !ccText(*checkout, u"F_CLIENTID").isEmpty())
        TCashPrintBehavior::PrintCheckOut(false, m_gathering, m_change, aType,
                                          PrintCopies(m_window.PrintPages ? m_window.PrintPages()
                                                                          : u"1"_s),
                                          TCashBaseBehavior::SplitReceiveID(), true);
    if (!viewCard && shop.IsUseViewCard)
        if (const auto& eject = Devices().EjectVisualCard)
            eject();
    if (!oOutcome.MemberSummary.isEmpty())
        ccInfo(oOutcome.MemberSummary);
    // The rating window waits for the guest through the after-commit road's rating step.
    for (TClientDataSet* TCdsDSSM::*d : {&TCdsDSSM::cdsClient, &TCdsDSSM::cdsMemberByTime,
                                         &TCdsDSSM::cdsVMemberByTime,
                                         &TCdsDSSM::cdsCheckoutPayment})
        ccClose(d);
}

void TCashCheckout::finishPayOrder(const QString& aCheckoutID)
{
    // The platform's pay orders are the shop server's own until the station has a client of
    // the platform: with or without the online member service the order is finished there.
    const QString order = m_logic.FPayOrderID;
    if (order.isEmpty())
        return;
    QString message;
    bool finished = false;
    // An exception and a refused save end in the same message to the cashier. The checkout itself
    // stays saved in both cases.
    try {
        finished = FinishLocalPayOrder(order, gUserName, aCheckoutID, message);
    } catch (const std::exception& e) {
        message = exceptionMessage(e);
    }
    if (!finished) {
        LogError(u"结账完成支付订单失败 PayOrderID="_s + order + u" "_s + message);
        ccInfo(u"微信确认会员结帐成功保存失败:"_s + message);
    }
}

// Writes the keys that the coupon step reads later, so the names have to match on both sides.
// Nothing is added when the shop parameter is off or the checkout has no member, and the step then
// does nothing.
void TCashCheckout::addCouponGift(QVariantMap& oExtra) const
{
    if (!gShopWorkerQueueParameter.EnableSlashCodePresent)
        return;
    TClientDataSet* checkout = ccDs(&TCdsDSSM::cdsCheckOut);
    TClientDataSet* client = ccDs(&TCdsDSSM::cdsClient);
    if (!ccRows(checkout) || ccText(*checkout, u"F_CLIENTID").isEmpty())
        return;
    oExtra.insert(u"CouponGift"_s, true);
    // With a shopping code the tenant, shop and user id are not needed, because the step takes the
    // code first.
    if (!m_logic.FShoppingCodeJson.isEmpty()) {
        oExtra.insert(u"CouponGiftShoppingCode"_s, m_logic.FShoppingCodeJson);
        return;
    }
    oExtra.insert(u"CouponGiftTenantId"_s, gSystemParameter.TenantId);
    oExtra.insert(u"CouponGiftShopCode"_s, gShopWorkerQueueParameter.OnlineDestineTenantCode);
    oExtra.insert(u"CouponGiftKivUserID"_s,
                  ccRows(client) ? ccText(*client, u"F_KIVUSERID") : QString());
}

// Answers the rooms' checkout requests. Each row is stamped with the checkout and saved on its
// own, and a notice is sent for those that were saved.
void TCashCheckout::answerAwokeCheckout(const QString& aCheckoutID)
{
    TClientDataSet* awoke = ccDs(&TCdsDSSM::cdsAwokeCheckout);
    TClientDataSet* checkout = ccDs(&TCdsDSSM::cdsCheckOut);
    if (!ccRows(awoke) || !ccOpen(checkout))
        return;
    const Currency canCost = ccMoney(*checkout, u"F_CLIENTCANCOSTMONEY");
    const Currency gathering = ccMoney(*checkout, u"F_GATHERINGSUM");
    m_logic.AwokeCheckout.CanCostMoney = canCost;
    m_logic.AwokeCheckout.Gathering = gathering;
    const QString type = ccText(*checkout, u"F_TYPE");
    for (awoke->First(); !awoke->Eof(); awoke->Next()) {
        awoke->Edit();
        awoke->FieldByName(u"F_CHECKOUTID"_s)->SetAsString(aCheckoutID);
        awoke->FieldByName(u"F_CanCostMoney"_s)->SetAsCurrency(canCost);
        awoke->FieldByName(u"F_Consumption"_s)->SetAsCurrency(gathering);
        awoke->FieldByName(u"F_EndDateTime"_s)->SetAsDateTime(Clock::now());
        awoke->FieldByName(u"F_IsShowToRoom"_s)->SetAsInteger(1);
        awoke->FieldByName(u"F_Remark"_s)->SetAsString(u"结帐方式:"_s + type);
        awoke->FieldByName(u"F_SynState"_s)->SetAsInteger(2);
        awoke->Post();
        // As with the pay order, -1 makes a call that throws or leaves the count untouched a
        // failure.
        int errors = -1;
        QString message;
        try {
            TAwokeCheckoutRuleClient().Save(awoke->Delta(), errors, message);
        } catch (const std::exception& e) {
            message = exceptionMessage(e);
        }
        if (errors != 0) {
            ccInfo(u"房间申请结帐日志保存失败:"_s + message);
            // The next request is still handled, but no notice goes out for a row the server did
            // not take.
            continue;
        }
        // Marks the saved change as settled, so the delta for the next row does not send it again.
        awoke->MergeChangeLog();
        TSmartRemindData notice;
        notice.RoomID = notice.ForwardRoomID = ccText(*awoke, u"F_RoomID");
        notice.RemindType = SRTAwokeCheckout;
        notice.WorkerID = ccText(*awoke, u"F_WorkerID");
        // The receiver gets one line of comma-separated pairs, such as
        // "ReceiveID=R1,CheckoutID=C1,WorkerID=W1". The member, balance, amount and payment type
        // follow in the same form.
        notice.Value = u"ReceiveID="_s + ccText(*checkout, u"F_RECEIVEID") + u",CheckoutID="_s +
                       ccText(*awoke, u"F_CheckoutID") + u",WorkerID="_s +
                       ccText(*awoke, u"F_WorkerID") + u",ClientID="_s +
                       ccText(*awoke, u"F_ClientID") + u",CanCostMoney="_s + canCost.toString() +
                       u",Gathering="_s + gathering.toString() + u",PayType="_s + type;
        TKivService::SendSmartRemindData(notice);
    }
}

// Brings the member's IC card up to date after the checkout. It runs only if the card was read for
// this bill and IsMoneySaveCard is 1 or 3. The card is read once more before writing, so that
// ICCardRecord can tell whether the member's own card is still in the reader.
void TCashCheckout::rewriteICCard()
{
    TClientDataSet* client = ccDs(&TCdsDSSM::cdsClient);
    TClientDataSet* checkout = ccDs(&TCdsDSSM::cdsCheckOut);
    const int mode = gSystemParameter.IsMoneySaveCard;
    if (!ccRows(client) || !m_logic.IsReadICCard || (mode != 1 && mode != 3))
        return;
    const TCashCheckoutDevices& d = Devices();
    if (!d.ReadICCard || !d.WriteICCard)
        return;
    const QByteArray key =
        TKivSystem::PowerDecry(gSystemParameter.CardPassword,
                               TKivAppInfo(stationFolder()).SettingsCipherKey())
            .toLatin1();
    QString read;
    if (!d.ReadICCard(key, read)) {
        ccInfo(u"读储值卡错误,请检查!"_s);
        if (d.ShowICCardForm)
            d.ShowICCardForm();
        return;
    }
    // An empty record means the card belongs to someone else, and then nothing is written. Without
    // a checkout dataset the amount is recorded as zero.
    const QString record = ICCardRecord(read, *client, gShopID,
                                        checkout ? ccMoney(*checkout, u"F_GATHERINGSUM")
                                                 : Currency());
    if (!record.isEmpty() && !d.WriteICCard(key, record)) {
        ccInfo(u"写储值卡错误,请检查!"_s);
        if (d.ShowICCardForm)
            d.ShowICCardForm();
    }
    // Cleared so that the next bill does not write to a card nobody has read for it.
    m_logic.IsReadICCard = false;
}

// Decides what the window shows next. A held receipt keeps the present bill, a split bill opens
// its remaining receive, a window set to close after saving closes, and otherwise an empty bill
// opens with the focus on the goods.
void TCashCheckout::finishWindow()
{
    const bool closeAfterSave = m_window.IsCloseAfterSave && m_window.IsCloseAfterSave();
    // The split id from TCashBaseBehavior wins; the one in m_logic is the fallback.
    QString split = TCashBaseBehavior::SplitReceiveID();
    if (split.isEmpty())
        split = m_logic.FSplitReceiveID;
    // The list of receives is refreshed for an existing bill or a prior checkout. The window is
    // hidden only if no split part is still waiting to be opened.
    if (!m_isAddReceive || m_logic.FIsPriorCheckOut) {
        if (closeAfterSave && split.isEmpty() && m_window.Hide)
            m_window.Hide();
        if (m_window.ReloadReceiveBrowse)
            m_window.ReloadReceiveBrowse();
    }
    // Done before the early return below, so the bill's filter is removed while a receipt is held
    // as well.
    if (TClientDataSet* receive = ccDs(&TCdsDSSM::cdsReceive)) {
        receive->SetFiltered(false);
        receive->SetFilter(QString());
    }
    if (m_logic.IsNeedEffectPrint)
        return;
    if (!split.isEmpty()) {
        // Both stored ids are cleared before the receive opens, so the split part is not taken up
        // again after its own checkout. The local copy still names it.
        TCashBaseBehavior::SetSplitReceiveID(QString());
        m_logic.FSplitReceiveID.clear();
        if (m_window.OpenReceive)
            m_window.OpenReceive(split);
        TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
    } else if (closeAfterSave) {
        if (m_window.Close)
            m_window.Close();
    } else {
        if (m_window.OpenReceive)
            m_window.OpenReceive(QString());
        if (m_window.FocusGoods)
            m_window.FocusGoods();
    }
}

// Builds the same content twice, with commas for the SMS and line marks for WeChat. A time-card
// line for 2 uses with 8 left reads "[name]2次剩8次". Without matching time cards or tickets both
// texts are empty.
std::pair<QString, QString> TCashCheckout::BuildRemainTexts(const QString& aClientID,
                                                            TClientDataSet& aConsume,
                                                            const TClientDataSet* aMemberByTime,
                                                            const TClientDataSet* aTicketDetail,
                                                            bool aTimeCards)
{
    // Two characters, a backslash and an n, not a real line break.
    const QString nl = u"\\n"_s;
    QString sms;
    QString weChat;
    if (aTimeCards && aConsume.Active()) {
        TClientDataSet walk;
        walk.CloneCursor(&aConsume, true);
        bool marked = false;
        for (walk.First(); !walk.Eof(); walk.Next()) {
            // Lines on another member's time card, or on none, are left out of this member's text.
            if (ccText(walk, u"F_TIMEMEMBERID") != aClientID)
                continue;
            // The heading is written with the first matching line, so it does not appear on its
            // own.
            if (!marked) {
                sms += u"<次卡>"_s;
                weChat += u"<次卡>"_s + nl;
                marked = true;
            }
            Currency left;
            // The first card row with the same goods id gives the remainder. If none matches or
            // the dataset is closed, the text says zero are left.
            if (ccOpen(aMemberByTime)) {
                TClientDataSet cards;
                // CloneCursor takes a non-const pointer, hence the cast. The clone is only read
                // and moves its own cursor, not the caller's.
                cards.CloneCursor(const_cast<TClientDataSet*>(aMemberByTime), true);
                for (cards.First(); !cards.Eof(); cards.Next())
                    if (ccText(cards, u"F_GOODSID") == ccText(walk, u"F_GOODSID")) {
                        left = ccMoney(cards, u"F_AMOUNT");
                        break;
                    }
            }
            const QString item = u"["_s + ccText(walk, u"F_GoodsName") + u"]"_s +
                                 ccMoney(walk, u"F_AMOUNT").toString() + u"次剩"_s +
                                 left.toString() + u"次"_s;
            sms += item + u","_s;
            weChat += item + nl;
        }
    }
    if (ccRows(aTicketDetail)) {
        // kinds and counts run in parallel, one index for both. Tickets of types A, B, A give the
        // kinds A, B and the counts 2, 1, in the order in which the types first appear.
        QList<std::pair<QString, QString>> kinds; // type id, name
        QList<int> counts;
        TClientDataSet walk;
        walk.CloneCursor(const_cast<TClientDataSet*>(aTicketDetail), true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString type = ccText(walk, u"F_TYPE");
            int at = -1;
            for (int i = 0; i < kinds.size(); ++i)
                if (kinds[i].first == type)
                    at = i;
            if (at < 0) {
                kinds.append({type, ccText(walk, u"F_TYPENAME")});
                counts.append(1);
            } else {
                ++counts[at];
            }
        }
        sms += u"<套票>"_s;
        weChat += u"<套票>"_s + nl;
        for (int i = 0; i < kinds.size(); ++i) {
            const QString item =
                u"["_s + kinds[i].second + u"]剩"_s + QString::number(counts[i]) + u"张"_s;
            sms += item + u","_s;
            weChat += item + nl;
        }
    }
    return {sms, weChat};
}

QString TCashCheckout::MemberSummary(const QString& aType, const TClientDataSet& aClient,
                                     bool aShowPresent)
{
    if (aType != kCcStoredValue && aType != kCcOnAccount)
        return {};
    QString s = u"卡号："_s + ccText(aClient, u"F_ID") + u"\r姓名："_s + ccText(aClient, u"F_NAME") +
                u"\r余额："_s + ccMoney(aClient, u"F_CANCOSTMONEY").toString() + u"\r"_s;
    if (aShowPresent)
        s += u"赠送金额："_s + ccMoney(aClient, u"F_PRESENTMONEY").toString() + u"\r"_s;
    s += u"-------------"_s;
    // Arrears, and credit in the same way below, appear only when they are not zero, so a member
    // without debts sees just the balance part.
    const QString arrears = ccText(aClient, u"F_ARREARAGEMONEY");
    if (!arrears.isEmpty() && ccMoney(aClient, u"F_ARREARAGEMONEY") != Currency())
        s += u"\r欠款："_s + ccMoney(aClient, u"F_ARREARAGEMONEY").toString();
    const QString credit = ccText(aClient, u"F_CREDITMONEY");
    if (!credit.isEmpty() && ccMoney(aClient, u"F_CREDITMONEY") != Currency())
        s += u"\r挂账："_s + ccMoney(aClient, u"F_CREDITMONEY").toString();
    return s;
}

// Lists the member's rates that differ from 100. A rate of 85 under the name X adds " X:85%",
// while a null, a missing field or exactly 100 adds nothing.
QString TCashCheckout::RebateNotes(const TClientDataSet& aClient)
{
    const TSystemParameter& sys = gSystemParameter;
    const std::pair<const char16_t*, QString> rebates[] = {
        {u"F_GOODSREBATE", sys.GTGoods},   {u"F_SERVEREBATE", sys.GTServe},
        {u"F_GOODSREBATE1", sys.GTGoods1}, {u"F_SERVEREBATE1", sys.GTServe1},
        {u"F_SERVEREBATE2", sys.GTServe2}, {u"F_SERVEREBATE3", sys.GTServe3}};
    QString notes;
    for (const auto& [field, name] : rebates) {
        const TField* f = aClient.FindField(QStringView(field));
        if (!f || f->IsNull())
            continue;
        const Currency rebate = f->AsCurrency();
        if (rebate != Currency(100))
            notes += u" "_s + name + u":"_s + rebate.toString() + u"%"_s;
    }
    return notes;
}

// Without payment rows one sentence names the whole amount. With stored value 100 on card C1 and
// cash 50, the text has a line for taking 100 from C1, a line for paying 50 in cash, and the
// closing question.
QString TCashCheckout::StoredValueQuestion(const QString& aClientID,
                                           const TClientDataSet* aPayments, Currency aGathering)
{
    if (!ccRows(aPayments))
        return u"将从"_s + aClientID + u"卡扣去"_s + aGathering.toString() +
               u"元，确定要用此储值卡结帐吗？"_s;
    QString s = u"确认"_s;
    TClientDataSet walk;
    walk.CloneCursor(const_cast<TClientDataSet*>(aPayments), true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString type = ccText(walk, u"F_TYPE");
        const QString money = ccMoney(walk, u"F_GATHERING").toString();
        s += type == kCcStoredValue ? QString(u"将从"_s + aClientID + u"卡扣去"_s + money + u"元"_s)
                                    : QString(type + u"支付:"_s + money + u"元"_s);
        s += u"\r\n"_s;
    }
    return s + u"使用以上方式结帐吗？"_s;
}

// Renews the card's text, whose entries are separated by CR. Entry 0 has to equal the member's id;
// otherwise the result is empty and rewriteICCard leaves the card alone. Entries not set here keep
// what was read.
QString TCashCheckout::ICCardRecord(const QString& aRead, const TClientDataSet& aClient,
                                    const QString& aShopID, Currency aGatheringSum)
{
    QStringList lines = aRead.split(u'\r');
    if (lines.isEmpty() || lines.first() != ccText(aClient, u"F_ID"))
        return {};
    // Entry 18 is written below, so a shorter record is filled up first. One with 7 entries gets
    // 12 empty ones.
    while (lines.size() < 19)
        lines.append(QString());
    lines[6] = ccMoney(aClient, u"F_CANCOSTMONEY").toString();
    const TField* last = aClient.FindField(u"F_LastDate");
    lines[7] = last && !last->IsNull()
                   ? last->AsDateTime().toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)
                   : QString();
    lines[8] = aShopID;
    lines[9] = aGatheringSum.toString();
    lines[18] = ccMoney(aClient, u"F_INTEGRAL").toString();
    // Entries past the first 19 are dropped, so the record does not grow beyond that count.
    return lines.mid(0, 19).join(u'\r');
}

// Text that is not a whole number gives one copy, and blanks around a number are ignored: " 2 "
// gives 2 and "abc" gives 1. A plain "0" is a valid number and stays 0.
int TCashCheckout::PrintCopies(const QString& aText)
{
    bool ok = false;
    const int copies = aText.trimmed().toInt(&ok);
    return ok ? copies : 1;
}
