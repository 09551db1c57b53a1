/*
 * Runs the cashier's window for taking a payment by a scanned customer code, or for refunding an
 * order. ShowKivPayPro sets the form up through SetPayment or SetRefund and runs it modally; the
 * rule object does the talking to the service. A payment is sent under one request id, and m_asked
 * then turns every further confirmation into a query of that id until the service refuses it. Both
 * ways lead to paid(), which alone decides whether a payment closes the window with 1.
 */
#include "KivPayProFrm.h"

#include "AppInfo.h"
#include "CashProKivPay.h"
#include "GuardedConnect.h"
#include "ParameterRecord.h"
#include "WindowServices.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Kept in a function so that it exists at first use, whatever the order of static set-up. It
// starts empty, which makes ShowKivPayPro open the real window.
TKivPayProRunner& kppRunner()
{
    static TKivPayProRunner runner;
    return runner;
}

const QString kNotSet = u"当前系统未设置接入岚朔支付"_s;

} // namespace

TKivPayProForm::TKivPayProForm(std::unique_ptr<TKivPayRule> aRule, QWidget* parent)
    : TQuorBaseForm(parent), m_rule(std::move(aRule))
{
    setObjectName(u"KivPayProForm"_s);
    setWindowTitle(u"岚朔支付"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont big = font();
    big.setPixelSize(20);
    lblMoneyCaption = new QLabel(u"收款金额:"_s, this);
    edtMoney = new QLineEdit(this);
    edtMoney->setObjectName(u"edtMoney"_s);
    edtMoney->setFont(big);
    edtCode = new QLineEdit(this);
    edtCode->setObjectName(u"edtCode"_s);
    edtCode->setFont(big);
    edtCode->setPlaceholderText(u"请扫描客人付款码"_s);
    edtCode->setMinimumHeight(38);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(u"lblStatus"_s);
    lblStatus->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(lblMoneyCaption, edtMoney);
    form->addRow(u"付款码:"_s, edtCode);

    // Fills the three button members, so it must run before they are connected below.
    QHBoxLayout* buttons = PayCodeButtons(this, btnOK, btnQuery, btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblStatus);
    layout->addLayout(buttons);
    guardedConnect(btnOK, &QPushButton::clicked, this, &TKivPayProForm::btnOKClick);
    guardedConnect(btnQuery, &QPushButton::clicked, this, &TKivPayProForm::btnQueryClick);
    guardedConnect(btnCancel, &QPushButton::clicked, this, &TKivPayProForm::reject);
    guardedConnect(edtCode, &QLineEdit::returnPressed, this, &TKivPayProForm::btnOKClick);
    resize(460, 240);
}

TKivPayProForm::~TKivPayProForm() = default;

// aMaxMoney is both the amount proposed and the upper limit; the cashier may lower it until the
// payment is sent.
void TKivPayProForm::SetPayment(const QString& aPayID, const QString& aRequestId,
                                Currency aMaxMoney)
{
    m_refund = false;
    m_payID = aPayID;
    m_requestId = aRequestId;
    m_money = aMaxMoney;
    lblMoneyCaption->setText(u"收款金额:"_s);
    edtMoney->setText(aMaxMoney.toString());
    edtMoney->setReadOnly(false);
    edtCode->setEnabled(true);
    edtCode->setFocus();
}

// Both boxes are locked and only show the values: the refund is made from m_orderId and m_money,
// not from their text.
void TKivPayProForm::SetRefund(const QString& aPayID, const QString& aOrderId, Currency aMoney)
{
    m_refund = true;
    m_payID = aPayID;
    m_orderId = aOrderId;
    m_money = aMoney;
    setWindowTitle(u"岚朔支付 - 退款"_s);
    lblMoneyCaption->setText(u"退款金额:"_s);
    edtMoney->setText(aMoney.toString());
    edtMoney->setReadOnly(true);
    edtCode->setText(aOrderId);
    edtCode->setEnabled(false);
    btnOK->setText(u"退款"_s);
}

void TKivPayProForm::setStatus(const QString& aText, bool aError)
{
    lblStatus->setText(aText);
    lblStatus->setStyleSheet(aError ? u"color: #c00000"_s : u"color: #006000"_s);
}

void TKivPayProForm::btnOKClick()
{
    if (!m_rule) {
        setStatus(kNotSet, true);
        ShowInfo(kNotSet);
        return;
    }
    QString message;
    if (m_refund) {
        const TKivPayOutcome outcome = m_rule->Refund(m_orderId, m_money, m_info, message);
        if (outcome == TKivPayOutcome::Refunded) {
            done(1);
            return;
        }
        setStatus(u"退款失败: "_s + message, true);
        return;
    }
    if (m_asked) {
        // Once sent, the request id is asked after, never paid again.
        btnQueryClick();
        return;
    }
    const std::optional<Currency> money = Currency::parse(edtMoney->text().trimmed());
    // With a limit of 100, 100 passes, while 0, 100.01 and text that is no amount are refused
    // before anything is sent.
    if (!money || *money <= Currency() || *money > m_money) {
        setStatus(u"收款金额须大于0且不超过%1"_s.arg(m_money.toString()), true);
        edtMoney->setFocus();
        return;
    }
    const QString code = edtCode->text().trimmed();
    if (code.isEmpty()) {
        setStatus(u"请扫描客人付款码"_s, true);
        edtCode->setFocus();
        return;
    }
    // Set before the call: should PayAndWait end in an exception, the id already counts as sent
    // and the next click asks after it instead of paying again.
    m_asked = true;
    btnQuery->setEnabled(true);
    edtMoney->setReadOnly(true);
    edtCode->setEnabled(false);
    setStatus(u"正在收款..."_s, false);
    const TKivPayOutcome outcome = m_rule->PayAndWait(attemptId(), m_payID, code, *money, Queries,
                                                      IntervalMs, m_info, message);
    // From here m_money is the amount asked for, which paid() compares with the amount taken:
    // limit 100 and 60 typed give 60. The amount box stays locked after a refusal, so a new
    // attempt asks for the same 60.
    m_money = std::min(m_money, *money);
    paid(outcome, message);
}

// For request id R7 the attempts are R7, R7-1, R7-2. The number grows only on a refusal, so a
// query always carries the id of the payment last sent.
QString TKivPayProForm::attemptId() const
{
    return m_attempt == 0 ? m_requestId : m_requestId + u'-' + QString::number(m_attempt);
}

void TKivPayProForm::btnQueryClick()
{
    if (!m_rule || m_refund || !m_asked)
        return;
    QString message;
    paid(m_rule->Query(attemptId(), m_info, message), message);
}

void TKivPayProForm::paid(TKivPayOutcome aOutcome, const QString& aMessage)
{
    switch (aOutcome) {
    case TKivPayOutcome::Paid: {
        const QString wrong = TKivPayRule::CheckPaid(m_info, m_money);
        if (wrong.isEmpty()) {
            done(1);
            return;
        }
        // Paid, but not as asked: the order is not taken, the cashier settles it with the
        // service.
        setStatus(wrong + u", 请核对订单[%1]"_s.arg(m_info.OrderId), true);
        return;
    }
    // Here and in the default case m_asked stays set, so neither button can start a second payment
    // while the first may still go through.
    case TKivPayOutcome::Pending:
        setStatus(u"等待客人确认付款, 请稍后点击\"查询\""_s, true);
        return;
    case TKivPayOutcome::Refused:
        // Nothing was taken: another code may be scanned, as a new attempt.
        m_asked = false;
        // The refused id is spent; the next code goes out under a new one.
        ++m_attempt;
        btnQuery->setEnabled(false);
        edtCode->setEnabled(true);
        edtCode->clear();
        edtCode->setFocus();
        setStatus(u"收款失败: "_s + aMessage, true);
        return;
    default:
        setStatus(u"收款结果未知, 请点击\"查询\": "_s + aMessage, true);
        return;
    }
}

// The buttons belong to aParent; the returned layout has no parent yet, so the caller must add it
// to one. The query button starts disabled, as there is nothing to ask after before a payment is
// sent.
QHBoxLayout* PayCodeButtons(QWidget* aParent, QPushButton*& oOK, QPushButton*& oQuery,
                            QPushButton*& oCancel)
{
    oOK = new QPushButton(u"确认"_s, aParent);
    oOK->setObjectName(u"btnOK"_s);
    oQuery = new QPushButton(u"查询"_s, aParent);
    oQuery->setObjectName(u"btnQuery"_s);
    oQuery->setEnabled(false);
    oCancel = new QPushButton(u"取消"_s, aParent);
    oCancel->setObjectName(u"btnCancel"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {oOK, oQuery, oCancel}) {
        b->setMinimumSize(96, 36);
        // In a dialog Enter also clicks an auto-default button. The code box already handles Enter
        // through returnPressed, so without this one scan could trigger a second click.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    return buttons;
}

std::unique_ptr<TKivPayRule> StationKivPayRule()
{
    return TKivPayRule::FromSettings(stationFolder() + u'/',
                                     gShopWorkerQueueParameter.KivPayBaseURI);
}

// Returns 1 when paid or refunded and 0 when cancelled. oInfo is overwritten in both cases, so the
// caller must go by the result. Without a request id from the caller a new one is made for the
// payment.
int ShowKivPayPro(const QString& aPayID, TKivPayInfo& oInfo, const QString& aOrderId,
                  bool aIsRefund, Currency aMoney, const QString& aRequestId)
{
    if (kppRunner())
        return kppRunner()(aPayID, oInfo, aOrderId, aIsRefund, aMoney, aRequestId);
    TKivPayProForm form(StationKivPayRule());
    if (aIsRefund && !aOrderId.isEmpty())
        form.SetRefund(aPayID, aOrderId, aMoney);
    else
        form.SetPayment(aPayID, aRequestId.isEmpty() ? TCashProKivPay::NewRequestID() : aRequestId,
                        aMoney);
    const int result = form.exec();
    oInfo = form.PayInfo();
    return result;
}

// Once set, the runner answers in place of the window; handing over an empty one brings the window
// back.
void SetKivPayProRunner(TKivPayProRunner aRunner)
{
    kppRunner() = std::move(aRunner);
}
