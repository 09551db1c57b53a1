// The newer checkout window: the payment-type buttons, the plain payments, the hand
// discount, the oddment, the gift of a line and the removal of a payment. Every row goes to
// the server at once under the pay id (TCashProPaymentList); what the server refuses is shown
// and not counted.

#include "CheckoutProFrm.h"

#include "CashProKivPay.h"
#include "CashProMemberPayments.h"
#include "CashProTicketPayments.h"
#include "CheckoutProLogic.h"
#include "InputCheckoutProFrm.h"
#include "InputRebateFrm.h"
#include "MsgCommitFrm.h"

#include "AppInfo.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.CashPro.PaymentList.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/AutoIDRuleClient.h"

#include <QGroupBox>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Missing, null and blank all become empty, which the checks below treat as "no value".
QString cwpText(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() ? field->AsString().trimmed() : QString();
}

// Returns -1 rather than 0 when the kind is missing, because 0 is a real kind that can be removed.
// RemovePaymentRow refuses negative kinds.
int cwpKind(const TClientDataSet& ds)
{
    const TField* field = ds.FindField(u"F_TYPE");
    return field && !field->IsNull() ? field->AsInteger() : -1;
}

Currency cwpMoney(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() ? field->AsCurrency() : Currency();
}

// The id of the first payment row of the kind (and line, when given); empty when none.
QString cwpRowOf(TClientDataSet& aList, int aKind, const QString& aLineID = QString())
{
    if (!aList.Active())
        return {};
    TClientDataSet walk;
    // Walking a clone leaves the current row of the payment list where it was; callers that need
    // the found row itself must locate it by the returned id.
    walk.CloneCursor(&aList, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        if (cwpKind(walk) == aKind &&
            (aLineID.isEmpty() || cwpText(walk, u"F_CONSUMEID") == aLineID))
            return cwpText(walk, u"F_ID");
    return {};
}

} // namespace

// ---- payment types -----------------------------------------------------------------------

void TCheckoutProForm::LoadCheckoutTypes()
{
    QStringList shop;
    // If the lookup is absent or closed, the shop list stays empty and only the two fixed types
    // are offered.
    if (TClientDataSet* types = CdsDataSet(&TCdsDSSM::cdsCheckoutTypeCheckout);
        types && types->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(types, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString name = cwpText(walk, u"F_NAME");
            // On account (挂账) is owed by a member and needs his credit row, which only the
            // classic cashier's card dialog writes; the server refuses it as a payment.
            if (name != u"现金" && name != u"储值卡" && name != u"挂账" &&
                cwpText(walk, u"F_IsStop") != u"1")
                shop << name;
        }
    }
    // The buttons, the paging and the click handler all read m_types, so it has to be filled
    // before a page is shown.
    m_types = TCheckoutProLogic::CheckoutTypes(shop);
    FTotalPage = TCheckoutProLogic::PageCount(int(m_types.size()));
}

void TCheckoutProForm::ShowCheckoutTypePage(int aPage)
{
    const TCheckoutProLogic::TTypePage page = TCheckoutProLogic::TypePage(m_types, aPage);
    // Takes the corrected page, not aPage: with 10 types a request for page 5 shows page 2, and
    // btnMoreClick has to go on from there.
    m_page = page.Page;
    btnMore->setText(page.More);
    for (int i = 0; i < TCheckoutProLogic::kButtons; ++i) {
        btnC[size_t(i)]->setText(page.Captions[size_t(i)]);
        // Positions beyond the last type have empty captions, and their buttons cannot be pressed.
        btnC[size_t(i)]->setEnabled(!page.Captions[size_t(i)].isEmpty());
    }
}

void TCheckoutProForm::btnMoreClick()
{
    ShowCheckoutTypePage(TCheckoutProLogic::NextPage(m_page, int(m_types.size())));
}

void TCheckoutProForm::btnC1Click(int aIndex)
{
    if (aIndex < 0 || aIndex >= TCheckoutProLogic::kButtons || IsLockedForEdit())
        return;
    {
        // The inner block ends the loading state before any dialog opens. PresentConsume and
        // RemovePaymentRow, among others, do nothing while it is on.
        SetIsLoading(true);
        const auto loaded = qScopeGuard([this] { SetIsLoading(false); });
        RefreshSum();
    }
    // The type comes from the caption because aIndex counts within the page: index 0 on page 2 is
    // the ninth type. An empty caption, or one no longer in m_types, is ignored.
    const QString name = btnC[size_t(aIndex)]->text();
    if (name.isEmpty() || !m_types.contains(name))
        return;
    // Asks for a temporary authorization only when the type needs one and the operator lacks right
    // 303. Without that authorization no payment is added.
    if (!IsCheckOutTypeNeedAuthorize(name) || HasRight(303)) {
        AddPaymentByType(name);
        return;
    }
    // The pay id part is left out while the bill has none yet.
    const QString summary = (PayID().isEmpty() ? QString() : u"支付单["_s + PayID() + u"]"_s) +
                            u"结账方式["_s + name + u"]操作员["_s + gUserName + u"]"_s;
    if (TCashBehavior::RequestTempAuthorization(303, u"多种支付方式"_s, summary, true))
        AddPaymentByType(name);
}

// Bundles what the member, ticket and pay service payments need from this window. The callbacks
// capture this and the list is passed by address, so a host must not outlive the form.
TCashProPaymentHost TCheckoutProForm::PaymentHost()
{
    TCashProPaymentHost host;
    host.PaymentList = &m_paymentList;
    host.EnsurePayID = [this] {
        m_payments->EnsurePayID();
        return PayID();
    };
    host.NewRowID = [] { return TAutoIDRuleClient().GetNewPayListID(gShopID); };
    // Save reads the bills again through afterPaymentSaved, whether or not the server accepted.
    // Row cursors of the window may therefore have moved when it returns.
    host.Save = [this] {
        QString message;
        const bool ok = m_payments->UpdateReceivePayIDs(message);
        afterPaymentSaved(ok, message);
        return ok;
    };
    // Unlike Save, this sends only the changes to the payment list and recalculates, without
    // reading the bills again.
    host.SaveRemoval = [this] {
        QString message;
        const bool ok = m_payments->SavePaymentListDelta(message);
        if (!ok)
            ShowInfo(message);
        RunCalc();
        RefreshSum();
        return ok;
    };
    // oDue is the full amount, not the remainder; what is still open is oDue less oPaid.
    host.Sums = [this](Currency& oDue, Currency& oPaid) {
        oDue = TotalGathering();
        oPaid = Paid();
    };
    return host;
}

// What follows every save of new or changed rows: the bills read again by their pay id and
// priced. A refused row is told and the bills stay as they were (their ids, not a pay id the
// server never gave them).
bool TCheckoutProForm::afterPaymentSaved(bool aSaved, const QString& aMessage)
{
    // Callers such as AddPaymentByType have already switched loading on and end it with their own
    // guard. Switching it off here would end their state too early, so only a state begun here is
    // ended here.
    const bool wasLoading = FIsLoading;
    if (!wasLoading)
        SetIsLoading(true);
    if (aSaved) {
        LoadByPayID(PayID());
    } else {
        LoadReceives(FReceiveIds->Items().join(u','));
        RunCalc();
        RefreshSum();
    }
    if (!wasLoading)
        SetIsLoading(false);
    RefreshSum();
    // The refusal is shown last, when the bills and totals behind the message have already been
    // loaded again.
    if (!aSaved)
        paymentFailed(aMessage);
    // Nothing left to pay: the next key the cashier presses is the commit's.
    else if (btnCommitCheckout->isVisible() && btnCommitCheckout->isEnabled() &&
             TotalRest() == Currency())
        btnCommitCheckout->setFocus();
    return aSaved;
}

void TCheckoutProForm::paymentFailed(const QString& aMessage)
{
    // A failure without a text opens no message box.
    if (!aMessage.isEmpty())
        ShowInfo(aMessage);
}

void TCheckoutProForm::AddPaymentByType(const QString& aName)
{
    // Stored value has its own dialogs and saves through the host, so the amount input below is
    // skipped.
    if (aName == u"储值卡") {
        if (TCashProMemberPayments::PayByStoredValue(PaymentHost()))
            RefreshSum();
        return;
    }
    const Currency rest = TotalGathering() - Paid();
    Currency money;
    Currency tendered;
    const bool cash = aName == u"现金";
    // A dialog set through amountDialog() replaces the input window. It has no parameter for the
    // tendered money, which then stays zero.
    const int answer = amountDialog() ? amountDialog()(aName, cash, money, rest)
                                      : ShowInputCheckoutPro(aName, cash, money, rest, &tendered);
    if (answer != 1)
        return;
    // Keeps the change from going negative. Paying 30 with 50 tendered leaves 20 of change; with
    // tendered still zero it is raised to 30 and the change is 0.
    tendered = std::max(tendered, money);
    if (TCheckoutProLogic::IsRepeatedZero(m_paymentList, aName, money)) {
        ShowInfo(TCheckoutProLogic::RepeatedZeroText(aName));
        return;
    }
    SetIsLoading(true);
    const auto loaded = qScopeGuard([this] { SetIsLoading(false); });
    QString message;
    const bool ok = m_payments->AppendPayment(aName, money, message);
    // This refusal is recognised by the opening words of its text, so a changed wording would send
    // it into the full reload below instead of a plain message.
    if (!ok && message.startsWith(u"不允许输入多次0金额")) {
        ShowInfo(message);
        return;
    }
    // Change adds up over several cash payments: 20 and then 5 make 25. RemovePaymentRow sets it
    // back to zero.
    if (ok && cash)
        m_cashChange += tendered - money;
    afterPaymentSaved(ok, message);
}

// ---- hand discount, oddment, coupons, pay service ----------------------------------------

void TCheckoutProForm::btnRebateClick()
{
    if (IsLockedForEdit())
        return;
    Currency rebate(100);
    const int answer = rebateDialog() ? rebateDialog()(rebate) : ShowInputRebate(rebate);
    if (answer != 1)
        return;
    // Kind 6 is the hand discount for the whole bill. An empty id means none is recorded, so a
    // typed 100 has nothing to remove.
    const QString row = cwpRowOf(m_paymentList, 6);
    switch (TCheckoutProLogic::RebateAction(rebate, !row.isEmpty())) {
    case TCheckoutProLogic::TRebateAction::Nothing:
        return;
    case TCheckoutProLogic::TRebateAction::Remove:
        // RemovePaymentRow asks for confirmation and refreshes the totals itself. It needs loading
        // to be off, which is why only the Record case switches it on.
        RemovePaymentRow(row);
        return;
    case TCheckoutProLogic::TRebateAction::Record: {
        SetIsLoading(true);
        const auto loaded = qScopeGuard([this] { SetIsLoading(false); });
        QString message;
        // afterPaymentSaved takes the message by reference, so it sees the text filled in by
        // AddRebatePayment, which finishes before the body starts.
        afterPaymentSaved(m_payments->AddRebatePayment(QString(), rebate, message), message);
        return;
    }
    }
}

void TCheckoutProForm::btnAddOddClick()
{
    if (IsLockedForEdit())
        return;
    const Currency amount = OddmentText();
    if (amount <= Currency())
        return;
    // Never more than OddmentMax nor than is still due (the box can be typed over).
    QString message;
    const Currency rest = TotalRest();
    Currency restWithout = rest;
    // An oddment already recorded (kind 5) is added back before the check. With 0.5 recorded and a
    // rest of 0 the limit becomes 0.5, so typing 0.5 again is not refused for exceeding the rest.
    // Locate is needed because cwpMoney reads the current row.
    if (const QString row = cwpRowOf(m_paymentList, 5); !row.isEmpty() &&
                                                         m_paymentList.Locate(u"F_ID"_s, OleVariant(row)))
        restWithout += cwpMoney(m_paymentList, u"F_MONEY");
    if (!TCheckoutProLogic::CheckOddment(amount, gSystemParameter.OddmentMax, restWithout, message)) {
        ShowInfo(message);
        return;
    }
    SetIsLoading(true);
    const auto loaded = qScopeGuard([this] { SetIsLoading(false); });
    const bool ok = m_payments->AddOddmentPayment(amount, gSystemParameter.OddmentMax, rest, message);
    // Matched by its opening words too; such a refusal is only shown and the bills are not read
    // again.
    if (!ok && message.startsWith(u"零头不能大于")) {
        ShowInfo(message);
        return;
    }
    afterPaymentSaved(ok, message);
}

void TCheckoutProForm::btnTicketClick()
{
    if (IsLockedForEdit())
        return;
    // The coupon code saves through the host, so the bills are already reloaded when it returns
    // true.
    if (TCashProTicketPayments::PayWholeBill(PaymentHost()))
        RefreshSum();
}

void TCheckoutProForm::btnKivPayClick()
{
    if (IsLockedForEdit())
        return;
    // The pay id is handed over by value below, so it must exist before TakePayment is called.
    m_payments->EnsurePayID();
    const TCashProPaymentHost host = PaymentHost();
    if (TCashProKivPay::TakePayment(PayID(), TotalGathering() - Paid(), m_paymentList, host.Save))
        RefreshSum();
}

// ---- gift of a line ----------------------------------------------------------------------

void TCheckoutProForm::PresentConsume(const QString& aLineID)
{
    if (FIsLoading || aLineID.isEmpty() || IsLockedForEdit())
        return;
    // Puts the cursor on the line; the name, the amount and the gift mark below are read from the
    // current row.
    if (!m_consume.Locate(u"F_ID"_s, OleVariant(aLineID)))
        return;
    // A line paid by coupon (kind 4) cannot be given away as well; the coupon has to be removed
    // first.
    if (!cwpRowOf(m_paymentList, 4, aLineID).isEmpty()) {
        ShowInfo(u"该项目已使用券, 请先取消券后再进行赠送操作!"_s);
        return;
    }
    const QString name = cwpText(m_consume, u"F_GOODSNAME");
    const Currency amount = cwpMoney(m_consume, u"F_AMOUNT");
    // Choosing a line that is already a gift takes the gift back by removing its row of kind 9.
    // Without such a row nothing happens.
    if (cwpText(m_consume, u"F_ISPRESENT") == u"1") {
        if (const QString row = cwpRowOf(m_paymentList, 9, aLineID); !row.isEmpty())
            RemovePaymentRow(row);
        return;
    }
    if (ShowMsgCommit(u"是否赠送该项目?\r\n"_s + name + u'*' + amount.toString(),
                      {u"是"_s, u"否"_s}) != 101)
        return;
    SetIsLoading(true);
    const auto loaded = qScopeGuard([this] { SetIsLoading(false); });
    QString message;
    const bool ok = m_payments->AppendPresentPayment(aLineID, name, amount, message);
    if (!ok && message.startsWith(u"该项目已使用券")) {
        ShowInfo(message);
        return;
    }
    afterPaymentSaved(ok, message);
    // The save has reloaded the bills, so the line is looked up again. The mark is set by hand
    // only if the reloaded line does not carry it yet.
    if (ok && m_consume.Locate(u"F_ID"_s, OleVariant(aLineID)) &&
        cwpText(m_consume, u"F_ISPRESENT") != u"1") {
        m_consume.Edit();
        m_consume.FieldByName(u"F_ISPRESENT"_s)->SetAsInteger(1);
        m_consume.Post();
    }
}

void TCheckoutProForm::LineTicket(const QString& aLineID)
{
    if (FIsLoading || aLineID.isEmpty() || IsLockedForEdit())
        return;
    // The goods name and amount passed on below come from the current row, so a line that is not
    // found ends the call.
    if (!m_consume.Locate(u"F_ID"_s, OleVariant(aLineID)))
        return;
    if (TCashProTicketPayments::PayLine(PaymentHost(), aLineID, cwpText(m_consume, u"F_GOODSNAME"),
                                        cwpMoney(m_consume, u"F_AMOUNT")))
        RefreshSum();
}

void TCheckoutProForm::LineTimes(const QString& aLineID)
{
    if (FIsLoading || aLineID.isEmpty() || IsLockedForEdit())
        return;
    if (!m_consume.Locate(u"F_ID"_s, OleVariant(aLineID)))
        return;
    const bool isTime = cwpText(m_consume, u"F_ISTIME") == u"1";
    // The last argument lets the member code take back a row of kind 8 on this line. If there is
    // none, the empty id makes RemovePaymentRow return false.
    if (TCashProMemberPayments::PayByTimes(
            PaymentHost(), aLineID, cwpText(m_consume, u"F_GOODSID"),
            cwpText(m_consume, u"F_GOODSNAME"), cwpMoney(m_consume, u"F_AMOUNT"), isTime,
            [this, aLineID] { return RemovePaymentRow(cwpRowOf(m_paymentList, 8, aLineID)); }))
        RefreshSum();
}

// ---- removing a payment ------------------------------------------------------------------

bool TCheckoutProForm::RemovePaymentRow(const QString& aRowID)
{
    // False means the removal was not begun: the window is busy or locked, the row is not there,
    // or its kind cannot be removed. True means only that the request was dealt with, even if the
    // cashier said no or the server refused, so it does not prove the row is gone.
    if (FIsLoading || aRowID.isEmpty() || IsLockedForEdit())
        return false;
    if (!m_paymentList.Active() || !m_paymentList.Locate(u"F_ID"_s, OleVariant(aRowID)))
        return false;
    const int kind = cwpKind(m_paymentList);
    // The promotion is the shop's, not the cashier's; nothing from 10 on is a payment.
    if (kind < 0 || kind == 3 || kind >= 10)
        return false;
    // The change of a cash payment told before no longer holds once a row goes.
    m_cashChange = Currency();
    SetIsLoading(true);
    // Runs on every return from here on, so a cancelled or refused removal also ends the loading
    // state and refreshes the totals.
    const auto loaded = qScopeGuard([this] {
        SetIsLoading(false);
        RefreshSum();
    });
    const auto saveRemoval = [this] {
        QString message;
        const bool ok = m_payments->SavePaymentListDelta(message);
        if (!ok)
            ShowInfo(message);
        return ok;
    };
    // A pay service row is refunded rather than simply deleted. RefundRow gets the save step as a
    // callback, and the questions below are skipped.
    if (kind == 7) {
        TCashProKivPay::RefundRow(PayID(), m_paymentList, saveRemoval);
        RunCalc();
        return true;
    }
    QString question;
    QStringList captions;
    switch (kind) {
    case 1:
    case 8:
        // RemovalQuestion also fills the button captions through its second argument.
        question = TCashProMemberPayments::RemovalQuestion(m_paymentList, captions);
        break;
    case 4:
        question = u"您确定要取消/移除该券吗?\r\n\r\n已发出券将变更为正常未使用状态\r\n新加券将被删除"_s;
        captions = {u"确定"_s, u"取消"_s};
        break;
    case 9:
        question = u"取消项目赠送吗?"_s;
        captions = {u"是"_s, u"否"_s};
        break;
    case 6:
        question = u"取消手工折扣吗?"_s;
        captions = {u"是"_s, u"否"_s};
        break;
    // The other kinds, such as plain payments (0) and the oddment (5), have no question and are
    // deleted without asking.
    default:
        break;
    }
    if (!question.isEmpty() && ShowMsgCommit(question, captions) != 101)
        return true;
    // Delete acts on the current row, and the cursor may have moved since the first lookup, so the
    // row is located again.
    if (!m_paymentList.Locate(u"F_ID"_s, OleVariant(aRowID)))
        return true;
    // Read before the delete, because afterwards the cursor no longer stands on this row.
    const QString line = cwpText(m_paymentList, u"F_CONSUMEID");
    m_paymentList.Delete();
    // On refusal the method stops here, so a gift keeps its mark on the line.
    if (!saveRemoval())
        return true;
    // Taking back a gift also clears the mark on its line, and does so before RunCalc so that the
    // calculation finds the line without it.
    if (kind == 9 && m_consume.Active() && m_consume.Locate(u"F_ID"_s, OleVariant(line))) {
        m_consume.Edit();
        m_consume.FieldByName(u"F_ISPRESENT"_s)->SetAsInteger(0);
        m_consume.Post();
    }
    RunCalc();
    return true;
}
