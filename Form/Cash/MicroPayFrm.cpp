/*
 * Runs one pay-code payment for a checkout from the scan to the stored record, keeping its state
 * in m_kept and on disk so that it outlasts the dialog. SetPayment comes first and loads or
 * creates that state. btnOKClick then pays, queries or finishes, depending on Paid and m_asked,
 * and it and btnQueryClick pass the service's outcome to answered. A correct payment is saved and
 * goes on to storeAndClose; a refused or mismatched one goes to newAttempt, which changes the
 * request id; a pending or unknown one keeps its id so that it can be asked after again.
 */
#include "MicroPayFrm.h"

#include "CashPro/KivPayProFrm.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "KivPayRecord.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "dataset/ClientDataSet.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kMpNotSet = u"当前系统未设置接入岚朔支付"_s;

} // namespace

TMicroPayForm::TMicroPayForm(std::unique_ptr<TKivPayRule> aRule, QWidget* parent)
    : TBaseForm(parent), m_rule(std::move(aRule)), m_folder(stationFolder() + u'/')
{
    setObjectName(u"MicroPayForm"_s);
    setWindowTitle(u"微支付"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont big = font();
    big.setPixelSize(20);
    edtMoney = new QLineEdit(this);
    edtMoney->setObjectName(u"edtMoney"_s);
    edtMoney->setFont(big);
    edtMoney->setReadOnly(true);
    edtCode = new QLineEdit(this);
    edtCode->setObjectName(u"edtCode"_s);
    edtCode->setFont(big);
    edtCode->setPlaceholderText(u"请扫描客人付款码"_s);
    edtCode->setMinimumHeight(38);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(u"lblStatus"_s);
    lblStatus->setWordWrap(true);
    chkIsRoomCheckout = new QCheckBox(u"房间置空"_s, this);
    chkIsRoomCheckout->setObjectName(u"chkIsRoomCheckout"_s);
    chkIsRoomCheckout->setChecked(true);
    // Checked but hidden at first: IsRoomCheckoutChecked answers true even while the cashier
    // cannot see the box, so its answer is to be read together with IsRoomCheckoutVisible.
    chkIsRoomCheckout->setVisible(false);
    cbPriorCheckout = new QCheckBox(u"预结账"_s, this);
    cbPriorCheckout->setObjectName(u"cbPriorCheckout"_s);
    cbPriorCheckout->setVisible(gSystemParameter.IsPriorCheckout);
    auto* form = new QFormLayout;
    form->addRow(u"应收金额:"_s, edtMoney);
    form->addRow(u"付款码:"_s, edtCode);
    auto* choices = new QHBoxLayout;
    choices->addWidget(chkIsRoomCheckout);
    choices->addWidget(cbPriorCheckout);
    choices->addStretch();

    // Sets the three button pointers, which have no value before this call, so it must come before
    // the connections below.
    QHBoxLayout* buttons = PayCodeButtons(this, btnOK, btnQuery, btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(choices);
    layout->addWidget(lblStatus);
    layout->addLayout(buttons);
    guardedConnect(btnOK, &QPushButton::clicked, this, &TMicroPayForm::btnOKClick);
    guardedConnect(btnQuery, &QPushButton::clicked, this, &TMicroPayForm::btnQueryClick);
    guardedConnect(btnCancel, &QPushButton::clicked, this, &TMicroPayForm::reject);
    guardedConnect(edtCode, &QLineEdit::returnPressed, this, &TMicroPayForm::btnOKClick);
    resize(480, 260);
}

TMicroPayForm::~TMicroPayForm() = default;

void TMicroPayForm::SetPayment(const QStringList& aReceiveIDs, Currency aDue)
{
    m_receiveIDs = aReceiveIDs;
    m_due = aDue;
    edtMoney->setText(aDue.toString());
    m_kept = TMicroPayKept::Load(m_folder, TMicroPayKept::BillKeyOf(aReceiveIDs));
    if (m_kept.MicroPayID.isEmpty()) {
        // The record's id is taken once, before the first attempt: the service knows the
        // payment by it, however often the cashier tries.
        m_kept.MicroPayID = TMicroPayKept::NewMicroPayID();
        m_kept.RequestId = m_kept.MicroPayID;
        m_kept.Save(m_folder);
    }
    // An attempt sent before is sent again under its request id: the service answers the
    // same order, so the guest is never charged twice.
    m_asked = false;
    showKept();
    edtCode->setFocus();
}

void TMicroPayForm::showKept()
{
    if (!m_kept.Paid)
        return;
    // The code box only displays the order id here. Once Paid is set, btnOKClick leaves before it
    // reads the box, so this text is never sent as a pay code.
    edtCode->setText(m_kept.Info.OrderId);
    edtCode->setEnabled(false);
    setStatus(u"已收款%1元(订单%2), 请点击\"确认\"完成结账"_s.arg(m_kept.Info.Money.toString(),
                                                                  m_kept.Info.OrderId),
              false);
}

void TMicroPayForm::SetRoomCheckoutVisible(bool aVisible)
{
    chkIsRoomCheckout->setVisible(aVisible);
}

// Works one way: true shows, checks and locks the box whatever the system parameter says, while
// false changes nothing and does not undo an earlier true.
void TMicroPayForm::SetIsOnlyPriorCheckout(bool aValue)
{
    if (!aValue)
        return;
    cbPriorCheckout->setVisible(true);
    cbPriorCheckout->setChecked(true);
    cbPriorCheckout->setEnabled(false);
}

QString TMicroPayForm::MicroPayID() const
{
    // Empty until the record is stored, so a caller cannot tie its checkout to a record the server
    // has not accepted.
    return m_kept.Stored ? m_kept.MicroPayID : QString();
}

bool TMicroPayForm::IsRoomCheckoutVisible() const
{
    // isHidden tells the box's own setting. isVisible would also be false whenever the dialog
    // itself is not on screen, for example after it has closed.
    return !chkIsRoomCheckout->isHidden();
}

bool TMicroPayForm::IsRoomCheckoutChecked() const
{
    return chkIsRoomCheckout->isChecked();
}

bool TMicroPayForm::IsPriorCheckoutChecked() const
{
    return cbPriorCheckout->isChecked();
}

void TMicroPayForm::setStatus(const QString& aText, bool aError)
{
    lblStatus->setText(aText);
    lblStatus->setStyleSheet(aError ? u"color: #c00000"_s : u"color: #006000"_s);
}

void TMicroPayForm::btnOKClick()
{
    if (m_kept.Paid) {
        // Paid before (this dialog, or an earlier checkout that was refused): never again.
        if (m_kept.Info.Money != m_due) {
            // The due can have changed since the money was taken: with 100 kept and 120 now due,
            // the dialog stays open, nothing is stored and no second payment is started.
            setStatus(u"已收款%1元与应收金额%2元不符, 请核对订单[%3]"_s.arg(
                          m_kept.Info.Money.toString(), m_due.toString(), m_kept.Info.OrderId),
                      true);
            return;
        }
        storeAndClose();
        return;
    }
    if (!m_rule) {
        setStatus(kMpNotSet, true);
        MsgBox(kMpNotSet, MB::ICONINFORMATION);
        return;
    }
    if (m_due <= Currency()) {
        setStatus(u"应收金额须大于0"_s, true);
        return;
    }
    // A request is already out with its result open, so another Enter or click asks after it
    // instead of paying again.
    if (m_asked) {
        btnQueryClick();
        return;
    }
    const QString code = edtCode->text().trimmed();
    if (code.isEmpty()) {
        setStatus(u"请扫描客人付款码"_s, true);
        edtCode->setFocus();
        return;
    }
    // Set before the call, so that if PayAndWait throws, the next click queries this request
    // rather than sending a payment. Only newAttempt or SetPayment clears it.
    m_asked = true;
    btnQuery->setEnabled(true);
    edtCode->setEnabled(false);
    setStatus(u"正在收款..."_s, false);
    TKivPayInfo info;
    QString message;
    const TKivPayOutcome outcome = m_rule->PayAndWait(m_kept.RequestId, m_receiveIDs.value(0), code,
                                                      m_due, Queries, IntervalMs, info, message);
    m_kept.Info = info;
    answered(outcome, message);
}

void TMicroPayForm::btnQueryClick()
{
    if (!m_rule || !m_asked || m_kept.Paid)
        return;
    TKivPayInfo info;
    QString message;
    const TKivPayOutcome outcome = m_rule->Query(m_kept.RequestId, info, message);
    // The answer replaces Info whatever the outcome, but only in memory; the file is written when
    // the payment is accepted or a new attempt begins.
    m_kept.Info = info;
    answered(outcome, message);
}

void TMicroPayForm::answered(TKivPayOutcome aOutcome, const QString& aMessage)
{
    switch (aOutcome) {
    case TKivPayOutcome::Paid: {
        // Being named paid is not enough: the answer must pass CheckPaid and its amount must equal
        // the due exactly, so 99.99 against 100 is turned down just as 101 is.
        QString wrong = TKivPayRule::CheckPaid(m_kept.Info, m_due);
        if (wrong.isEmpty() && m_kept.Info.Money != m_due)
            wrong = u"收款金额%1元与应收金额%2元不符"_s.arg(m_kept.Info.Money.toString(),
                                                            m_due.toString());
        if (!wrong.isEmpty()) {
            // Paid, but not as asked: not taken for this bill; the cashier settles that order
            // with the service, and a new payment goes under a new request id.
            const QString order = m_kept.Info.OrderId;
            LogError(u"微支付应答不符 "_s + m_kept.MicroPayID + u" 订单"_s + order + u": "_s +
                     wrong);
            newAttempt();
            setStatus(wrong + u", 请核对订单[%1]"_s.arg(order), true);
            return;
        }
        // Saved as paid before the record goes to the server. If the program stops in between, the
        // next SetPayment for the same bills finds Paid set and Stored unset, and confirming
        // stores the record without charging again.
        m_kept.Paid = true;
        m_kept.Save(m_folder);
        storeAndClose();
        return;
    }
    // m_asked and the request id stay as they are and the code box stays locked, so both buttons
    // now lead to a query. The default case below does the same, because money may have been taken
    // there.
    case TKivPayOutcome::Pending:
        setStatus(u"等待客人确认付款, 请稍后点击\"查询\""_s, true);
        return;
    case TKivPayOutcome::Refused:
        // Nothing was taken: another code may be scanned, under a new request id.
        newAttempt();
        setStatus(u"收款失败: "_s + aMessage, true);
        return;
    default:
        setStatus(u"收款结果未知, 请点击\"查询\": "_s + aMessage, true);
        return;
    }
}

// The request id is the payment id plus a counter: for payment M the first request is M, then M-1,
// then M-2. The counter is saved with it, so a reopened dialog continues the numbering and does
// not reuse an id already refused. MicroPayID itself stays the same throughout.
void TMicroPayForm::newAttempt()
{
    m_asked = false;
    ++m_kept.Attempt;
    m_kept.RequestId = m_kept.MicroPayID + u'-' + QString::number(m_kept.Attempt);
    m_kept.Info = {};
    m_kept.Save(m_folder);
    btnQuery->setEnabled(false);
    edtCode->setEnabled(true);
    edtCode->clear();
    edtCode->setFocus();
}

bool TMicroPayForm::storeAndClose()
{
    // A payment stored earlier, whose checkout did not go through, skips the server call and just
    // closes, so no second record is written for it.
    if (!m_kept.Stored) {
        TKivPayRecord paid;
        paid.MicroPayID = m_kept.MicroPayID;
        paid.Info = m_kept.Info;
        paid.Remark = m_kept.Info.Des;
        paid.ReceiveIDs = m_receiveIDs.join(u',');
        paid.RequestID = m_kept.RequestId;
        paid.ShopID = gShopID;
        paid.User = gUserName;
        const std::unique_ptr<TClientDataSet> record = KivPaidRecord(paid);
        // Starts as a failure: if StoreRecord throws before setting it, the check below still
        // takes the error path. Only an explicit 0 counts as stored.
        int errors = -1;
        QString message;
        try {
            TMicroPayKept::StoreRecord(record->Delta(), errors, message);
        } catch (const std::exception& e) {
            message = exceptionMessage(e);
        }
        if (errors != 0) {
            // The guest has paid: the payment stays kept for this bill, "确认" tries again.
            LogError(u"微支付记录保存失败 "_s + m_kept.MicroPayID + u": "_s + message);
            setStatus(u"已收款%1元, 但支付记录保存失败, 请点击\"确认\"重试: "_s.arg(
                          m_kept.Info.Money.toString()) +
                          message,
                      true);
            return false;
        }
        m_kept.Stored = true;
        m_kept.Save(m_folder);
    }
    accept();
    return true;
}
