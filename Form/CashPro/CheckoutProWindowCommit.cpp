/*
 * Connects the checkout window to the commit code, which sees the window only as an
 * ICheckoutProCommitHost. InstallOnWindow registers a handler for the window's commands. For each
 * command the handler wraps the sending form in a host on the stack and passes it to Commit or
 * PriorSplit. The host keeps no data of its own: what it answers is read from the form at the
 * moment of the call, and what the commit changes or shows goes straight back to that form.
 */
#include "CheckoutProCommit.h"
#include "CheckoutProFrm.h"

#include "CashProMemberPayments.h"
#include "Checkout/CheckoutCompletedFrm.h"
#include "dataset/ClientDataSet.h"
#include "DateTime.h"
#include "MsgCommitFrm.h"
#include "QuorBaseFrm.h"
#include "Kiv.CashPro.Routines.h"

using namespace Qt::StringLiterals;

namespace {

// The checkout window as the commit sees it.
class TWindowCommitHost final : public ICheckoutProCommitHost
{
public:
    explicit TWindowCommitHost(TCheckoutProForm& aForm) : m_form(aForm) {}

    // The form's own datasets are handed out, not copies, so edits and cursor moves made through
    // them happen in the window.
    TClientDataSet& Receive() override { return m_form.cdsReceive(); }
    TClientDataSet& Consume() override { return m_form.cdsConsume(); }
    TClientDataSet& ConsumeWorker() override { return m_form.cdsConsumeWorker(); }
    TClientDataSet* HangReceive() override
    {
        // An inactive dataset is reported as null, so a caller has to test the pointer before
        // using it.
        return m_form.cdsHangReceive().Active() ? &m_form.cdsHangReceive() : nullptr;
    }
    QString PayID() const override { return m_form.PayID(); }
    QString PriorCheckoutID() const override { return m_form.PriorCheckoutID(); }
    QString ReceiveIds() const override
    {
        // From the bills loaded, whatever form the opener gave their ids in.
        QStringList ids;
        // Walking a clone leaves the window's current bill where it is. Bills 101 and 102 come out
        // as '101','102', ready for a list of quoted ids; no bills give an empty string.
        TClientDataSet bills;
        bills.CloneCursor(&m_form.cdsReceive(), true);
        for (bills.First(); !bills.Eof(); bills.Next())
            ids << QuotedStr(bills.FieldByName(u"F_ID"_s)->AsString());
        return ids.join(u',');
    }
    Currency Paid() const override { return m_form.Paid(); }
    QStringList PaymentNames() const override
    {
        QStringList names;
        TClientDataSet& list = m_form.cdsPaymentList();
        // A payment list that isn't open can't be cloned and walked, so it counts as having no
        // names.
        if (!list.Active())
            return names;
        TClientDataSet rows;
        rows.CloneCursor(&list, true);
        for (rows.First(); !rows.Eof(); rows.Next())
            names << rows.FieldByName(u"F_NAME"_s)->AsString();
        return names;
    }
    TDateTime CheckoutTime() const override { return TDateTime::fromDateTime(m_form.CheckoutTime()); }
    QString CheckoutTimeRefusal() const override { return m_form.CheckoutTimeRefusal(); }
    // The window has no remark box of its own.
    QString Remark() const override { return {}; }
    // The copy count is also the print switch: 0 means no receipt, 2 means a receipt in two
    // copies.
    bool PrintReceipt() const override { return m_form.PrinteCount() > 0; }
    int PrintCopies() const override { return m_form.PrinteCount(); }

    void RecoverPendingCardRow() override
    {
        TCashProMemberPayments::PayByStoredValue(m_form.PaymentHost());
    }
    void SetCommitButtonsEnabled(bool aEnabled) override
    {
        m_form.SetCommitButtonsEnabled(aEnabled);
    }
    void SetLoading(bool aLoading) override { m_form.SetIsLoading(aLoading); }
    void RunCalc() override { m_form.RunCalc(); }
    void ShowInfo(const QString& aText) override { m_form.ShowInfo(aText); }
    bool ConfirmCommit(const QString& aText) override
    {
        // Only the result 101 counts as consent; whatever else the message returns stops at false.
        return ShowMsgCommit(aText, {u"确定"_s, u"取消"_s}, true) == 101;
    }
    void ShowAlertInfo(const QString& aText) override { m_form.ShowAlert(qakInfo, aText); }
    void ShowReceipt(const QString& aCheckoutID, int aCopies) override
    {
        const Currency change = m_form.CashChange();
        // The cash tendered is rebuilt from what was paid plus the change: 80 paid with 20 change
        // is shown as 100 received.
        ShowCheckoutCompleted(aCheckoutID, aCopies, false, false, true,
                              TReceiptCash{m_form.Paid() + change, change});
    }
    void GoOnWithBills(const QString& aReceiveIds) override { m_form.GoOnWithBills(aReceiveIds); }
    void EndWindow() override { m_form.CloseAfterCommit(); }

private:
    // Not owned; the form must outlive the host, which lasts for one command.
    TCheckoutProForm& m_form;
};

} // namespace

void TCheckoutProCommit::InstallOnWindow()
{
    TCheckoutProForm::SetCommitHandler([](TCheckoutProForm& aForm, TCheckoutProCommand aCommand) {
        TWindowCommitHost host(aForm);
        // Commit and Prior run the same routine and differ only in its flag, so a change to Commit
        // affects both.
        switch (aCommand) {
        case TCheckoutProCommand::Commit:
            Commit(host, false);
            break;
        case TCheckoutProCommand::Prior:
            Commit(host, true);
            break;
        case TCheckoutProCommand::PriorSplit:
            PriorSplit(host);
            break;
        }
    });
}
