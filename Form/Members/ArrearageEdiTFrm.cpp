/*
 * Builds the window for one debt or one repayment and carries the entry between its fields and
 * m_logic, which loads, checks and stores it. SetMoneyType has to come before SetAutoID, since the
 * kind decides what SetAutoID loads and which fields it shows. Leaving the card field looks the
 * member up; saving collects the fields into an Entry, and a refusal comes back as a message with
 * the field to focus. A saved entry may be printed before the window is accepted.
 */
#include "ArrearageEdiTFrm.h"
#include "Kiv.Logger.h"

#include "IniFile.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace arrearage_edit_frm {
namespace {

const QString kOptionsFile = u"/GridIni/Arrearage"_s;

QString optionsFile()
{
    return stationFolder() + kOptionsFile;
}

} // namespace
} // namespace arrearage_edit_frm

using namespace arrearage_edit_frm;

// One static printer is shared by all editors and handed out by reference, so a function assigned
// to it replaces the preview for each later slip. The default blocks until the preview is closed,
// so the report outlives it.
TArrearageEdiTForm::Printer& TArrearageEdiTForm::SlipPrinter()
{
    static Printer printer = [](TReport& aReport) {
        TReportPreviewForm preview(&aReport, nullptr);
        preview.exec();
    };
    return printer;
}

TArrearageEdiTForm::TArrearageEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ArrearageEdiTForm"_s);
    setWindowTitle(u"欠还款编辑"_s);
    setFixedSize(420, 420);

    dbedtClientID = new QLineEdit(this);
    dbedtClientID->setObjectName(u"dbedtClientID"_s);
    dbtCleintName = new QLabel(this);
    lblArrearage = new QLabel(u"欠    款"_s, this);
    dbtArrearageMoney = new QLabel(this);
    cxdbcbType = new QComboBox(this);
    cxdbcbType->addItems({u"欠款"_s, u"还款"_s});
    cxdbcbType->setEnabled(false);
    cxdbedtDate = new QLineEdit(this);
    cxdbedtDate->setReadOnly(true);
    cxdbedtDate->setFocusPolicy(Qt::NoFocus);
    lblBackDate = new QLabel(u"还款日期"_s, this);
    cxdbedtBackDate = new QLineEdit(this);
    cxdbedtBackDate->setObjectName(u"cxdbedtBackDate"_s);
    // The mask leaves its dashes in text() even when no digit is typed, which is why dueDate()
    // strips them before it tests for an empty date.
    cxdbedtBackDate->setInputMask(u"9999-99-99; "_s);
    dbeMoney = new QLineEdit(this);
    dbeMoney->setObjectName(u"dbeMoney"_s);
    dbeMoney->setMaxLength(14);
    // Up to ten digits and at most two decimals: 1234.5 can be typed, 1.234 and -5 cannot. An
    // empty text is left to the check in Save.
    dbeMoney->setValidator(new QRegularExpressionValidator(
        QRegularExpression(u"[0-9]{0,10}(\\.[0-9]{0,2})?"_s), dbeMoney));
    dbeRemark = new QLineEdit(this);
    dbeRemark->setMaxLength(250);
    lblPayType = new QLabel(u"支付方式"_s, this);
    dbcbType = new QComboBox(this);
    chkPrint = new QCheckBox(u"保存打印"_s, this);
    // Set before toggled is connected below, so that reading the stored tick does not write it
    // back.
    chkPrint->setChecked(TIniFile(optionsFile()).ReadBool(u"Arrearage"_s, u"Print"_s, false));
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    // Without auto-default, Enter in a field does not press a button but reaches keyPressEvent.
    bbtnSave->setAutoDefault(false);
    bbtnPrint = new QPushButton(u"打印(&P)"_s, this);
    bbtnPrint->setAutoDefault(false);
    bbtnClose = new QPushButton(u"返回(&R)"_s, this);
    bbtnClose->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(u"卡    号"_s, dbedtClientID);
    form->addRow(u"姓    名"_s, dbtCleintName);
    form->addRow(lblArrearage, dbtArrearageMoney);
    form->addRow(u"类    型"_s, cxdbcbType);
    form->addRow(u"日    期"_s, cxdbedtDate);
    form->addRow(lblBackDate, cxdbedtBackDate);
    form->addRow(u"金    额"_s, dbeMoney);
    form->addRow(u"备    注"_s, dbeRemark);
    form->addRow(lblPayType, dbcbType);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkPrint);
    buttons->addStretch();
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnPrint);
    buttons->addWidget(bbtnClose);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(form);
    whole->addStretch();
    whole->addLayout(buttons);

    dbedtClientID->installEventFilter(this);
    connect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(bbtnPrint, &QPushButton::clicked, this, &TArrearageEdiTForm::bbtnPrintClick);
    connect(bbtnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(chkPrint, &QCheckBox::toggled, this, [](bool aOn) {
        // A choice that cannot be kept is not worth stopping the cashier for.
        try {
            QDir().mkpath(QFileInfo(optionsFile()).path());
            TIniFile(optionsFile()).WriteBool(u"Arrearage"_s, u"Print"_s, aOn);
        } catch (const std::exception& e) {
            // Only the tick for the next opening is lost; the debt and its print are not.
            TKivLogger::LogException(e, u"TArrearageEdiTForm.chkPrint"_s);
        }
    });
    SetMoneyType(TArrearageEditLogic::kDebt);
}

TArrearageEdiTForm::~TArrearageEdiTForm() = default;

// Only a repayment has a way of payment; for a debt the list is emptied, so Save gets an empty
// payType. aType has to be one of the two texts in cxdbcbType for the box to follow it.
void TArrearageEdiTForm::SetMoneyType(const QString& aType)
{
    m_logic.SetMoneyType(aType);
    const bool repayment = m_logic.IsRepayment();
    dbcbType->clear();
    if (repayment)
        dbcbType->addItems(TArrearageEditLogic::PayTypes());
    lblPayType->setVisible(repayment);
    dbcbType->setVisible(repayment);
    cxdbcbType->setCurrentText(aType);
}

// m_logic loads first, because the date, the open part and the member shown here are read from it.
// For the repayment of a given debt the card is fixed by that debt and locked, so the cursor
// starts at the sum; otherwise it starts at the card.
void TArrearageEdiTForm::SetAutoID(const QString& aAutoID)
{
    m_logic.SetAutoID(aAutoID);
    const bool repayment = m_logic.IsRepayment() && !aAutoID.trimmed().isEmpty();
    cxdbcbType->setCurrentText(m_logic.MoneyType());
    const TField* on = m_logic.Arrearage().FindField(u"F_DATE");
    cxdbedtDate->setText(on ? on->AsDateTime().toDateTime().toString(u"yyyy-MM-dd"_s) : QString());
    dbeMoney->setText(u"0"_s);
    lblBackDate->setVisible(!repayment);
    cxdbedtBackDate->setVisible(!repayment);
    dbtArrearageMoney->setVisible(!repayment);
    dbedtClientID->setEnabled(!repayment);
    if (repayment) {
        lblArrearage->setText(u"当前欠款："_s + m_logic.OpenPart().toString(2));
        dbcbType->setCurrentText(u"现金"_s);
        dbedtClientID->setText(m_logic.Arrearage().FieldByName(u"F_CLIENTID")->AsString());
        showClient();
        dbeMoney->setFocus();
    } else {
        lblArrearage->setText(u"欠    款"_s);
        dbedtClientID->setFocus();
    }
}

// Empty labels stand for a card that was not found, so that the previous member's name and debts
// do not stay on view.
void TArrearageEdiTForm::showClient()
{
    TClientDataSet& c = m_logic.Client();
    dbtCleintName->setText(c.IsEmpty() ? QString() : c.FieldByName(u"F_NAME")->AsString());
    dbtArrearageMoney->setText(
        c.IsEmpty() ? QString() : c.FieldByName(u"F_ARREARAGEMONEY")->AsCurrency().toString(2));
}

bool TArrearageEdiTForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == dbedtClientID && aEvent->type() == QEvent::FocusOut)
        dbedtClientIDExit();
    return TBaseForm::eventFilter(aWatched, aEvent);
}

// Enter moves on as Tab does; leaving the card field this way raises FocusOut and with it the
// member lookup.
void TArrearageEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}

void TArrearageEdiTForm::dbedtClientIDExit()
{
    const QString card = dbedtClientID->text().trimmed();
    // A cashier leaving by the return button is not held back by a message about the card.
    if (card.isEmpty() || focusWidget() == bbtnClose)
        return;
    const TArrearageEditLogic::MemberLoad load = m_logic.LoadClient(card);
    showClient();
    if (load == TArrearageEditLogic::MemberLoad::WordRefused)
        MsgBox(u"会员余额校验出错,请通知管理员!"_s, MB::ICONINFORMATION);
    // A refused word leaves the member loaded and shown, so the test for a stopped card still
    // follows it.
    if (load == TArrearageEditLogic::MemberLoad::NotFound) {
        MsgBox(u"无此卡号，请检查！"_s, MB::ICONINFORMATION);
        dbedtClientID->setFocus();
    } else if (m_logic.ClientStopped()) {
        MsgBox(u"此卡号已停用，请输入一个正常的卡号！"_s, MB::ICONINFORMATION);
        dbedtClientID->setFocus();
    }
}

// oValid tells two kinds of date apart: nothing typed is valid and means no due date, while a
// partial or impossible one, such as February 30, is not.
QDate TArrearageEdiTForm::dueDate(bool& oValid) const
{
    QString text = cxdbedtBackDate->text();
    text.remove(u'-');
    oValid = true;
    if (text.trimmed().isEmpty())
        return {};
    const QDate date = QDate::fromString(cxdbedtBackDate->text(), u"yyyy-MM-dd"_s);
    oValid = date.isValid();
    return date;
}

bool TArrearageEdiTForm::bbtnSaveClick()
{
    TArrearageEditLogic::Entry entry;
    entry.cardID = dbedtClientID->text();
    entry.money = dbeMoney->text();
    entry.remark = dbeRemark->text();
    entry.payType = dbcbType->currentText();
    bool valid = true;
    // Tested before Save, because an Entry with an invalid date would pass there as one without a
    // due date.
    entry.dueDate = dueDate(valid);
    if (!valid) {
        MsgBox(u"还款日期不正确！"_s, MB::ICONINFORMATION);
        cxdbedtBackDate->setFocus();
        return false;
    }
    const TArrearageEditLogic::Outcome done = m_logic.Save(entry);
    if (!done.saved) {
        MsgBox(done.message, MB::ICONINFORMATION);
        using F = TArrearageEditLogic::Focus;
        if (done.focus == F::Card)
            dbedtClientID->setFocus();
        else if (done.focus == F::Money)
            dbeMoney->setFocus();
        else if (done.focus == F::DueDate)
            cxdbedtBackDate->setFocus();
        return false;
    }
    // Printed after Save has put the stored row in place and before accept() closes the window.
    // bbtnPrintClick catches its own failures, so a printer fault does not keep the window open
    // after a save.
    if (chkPrint->isChecked())
        bbtnPrintClick();
    accept();
    return true;
}

void TArrearageEdiTForm::bbtnPrintClick()
{
    try {
        TReport report(u"欠还款"_s);
        if (m_logic.IsRepayment()) {
            report.LoadFromFile(stationFolder() + u"/Report/BackArrearage.frf"_s);
            // The repayment slip says whether the debt is settled; the editor never settles
            // by its box, so it reads "未还清" as the box's slip always did.
            report.SetMemoFirstLine(u"bd", u"未还清"_s);
        } else {
            report.LoadFromFile(stationFolder() + u"/Report/Arrearage.frf"_s);
        }
        report.BindDataSet(u"cdsArrearage"_s, &m_logic.Arrearage());
        report.PrepareReport();
        SlipPrinter()(report);
        // Done on both paths, so that the working directory is the station folder again whatever
        // the printing did to it.
        QDir::setCurrent(stationFolder());
    } catch (...) {
        QDir::setCurrent(stationFolder());
        MsgBox(u"打印转卡/售卡出错，请检查打印机是否正确！"_s, MB::ICONINFORMATION);
    }
}
