#include "ExpenseCardMoneyChangeFrm.h"

#include "ExpenseCardDeskLogic.h"
#include "ExpenseCardHubLogic.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "ExpenseCardRecord.h"
#include "IniFile.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "WindowServices.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace expense_card_money_change_frm {

namespace C = ExpenseCardRecord::Card;
const QString kTransferReceiptStep = u"consumption-card transfer receipt"_s;
const QString kIniSection = u"ExpenseCardChangeForm"_s;

QString transferCardText(const TClientDataSet& aCard, QStringView aField)
{
    TField* f = aCard.Active() && aCard.RecordCount() > 0
                    ? const_cast<TClientDataSet&>(aCard).FindField(aField.toString())
                    : nullptr;
    return f ? f->AsString() : QString();
}

Currency transferCardMoney(const TClientDataSet& aCard)
{
    TField* f = aCard.Active() && aCard.RecordCount() > 0
                    ? const_cast<TClientDataSet&>(aCard).FindField(C::CanCostMoney.toString())
                    : nullptr;
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// The transfer row travels with the operation; the step prints it.
void printTransferReceipt(const TCommittedCheckout& aDone)
{
    TClientDataSet row;
    if (!aDone.CheckOut.isNull())
        row.SetData(aDone.CheckOut);
    ExpenseCardDesk::TDeskReceipt r;
    r.Template = u"ExpenseCardMoneyChange.frf"_s;
    r.DataName = u"cdsExpenseCardMoneyChange"_s;
    r.Data = &row;
    r.Copies = aDone.Extra.value(u"copies"_s).toInt();
    r.FailureText = ExpenseCardDesk::kTransferPrintFailed;
    ExpenseCardDesk::PrintReceipt(r);
}

} // namespace expense_card_money_change_frm

TExpenseCardMoneyChangeForm::TExpenseCardMoneyChangeForm(QWidget* parent) : TBaseForm(parent)
{
    using namespace expense_card_money_change_frm;
    setObjectName(u"ExpenseCardMoneyChangeForm"_s);
    setWindowTitle(u"消费卡转卡"_s);
    SetEnterMovesFocus(true);
    TCheckoutAfterCommit::Install(kTransferReceiptStep, &printTransferReceipt,
                                  TCheckoutAfterCommit::Thread::UserInterface,
                                  TCheckoutRoad::CardTransfer);
    auto* root = new QVBoxLayout(this);
    auto* cards = new QHBoxLayout;
    cards->addWidget(cardGroup(u"转出卡信息"_s, edtOutCardID, m_out));
    cards->addWidget(cardGroup(u"转入卡信息"_s, edtInCardID, m_in));
    root->addLayout(cards);

    auto* money = new QGridLayout;
    edtMoney = new QLineEdit(u"0"_s, this);
    edtMoney->setObjectName(u"edtMoney"_s);
    edtMoney->setValidator(new QRegularExpressionValidator(
        QRegularExpression(u"-?[0-9]*(\\.[0-9]{0,2})?"_s), edtMoney));
    edtRemark = new QLineEdit(this);
    edtMoney->setMaximumWidth(200);
    edtRemark->setMaximumWidth(600);
    money->setColumnStretch(2, 1);
    money->addWidget(new QLabel(u"转入金额"_s, this), 0, 0);
    money->addWidget(edtMoney, 0, 1);
    money->addWidget(new QLabel(u"备注"_s, this), 1, 0);
    money->addWidget(edtRemark, 1, 1);
    root->addLayout(money);
    root->addStretch(1);

    auto* bar = new QHBoxLayout;
    chkAutoPrint = new QCheckBox(u"自动打印"_s, this);
    edtAmount = new QLineEdit(u"1"_s, this);
    edtAmount->setMaximumWidth(60);
    edtAmount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), edtAmount));
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    btnReturn = new QPushButton(u"返回(&R)"_s, this);
    pnlTip = new QFrame(this);
    auto* tip = new QHBoxLayout(pnlTip);
    tip->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlTip));
    pnlTip->setVisible(false);
    bar->addWidget(chkAutoPrint);
    bar->addWidget(new QLabel(u"份数"_s, this));
    bar->addWidget(edtAmount);
    bar->addWidget(pnlTip);
    bar->addStretch(1);
    bar->addWidget(btnSave);
    bar->addWidget(btnReturn);
    root->addLayout(bar);
    resize(760, 420);

    connect(edtOutCardID, &QLineEdit::editingFinished, this, [this] { LoadOutCard(); });
    connect(edtInCardID, &QLineEdit::editingFinished, this, [this] { LoadInCard(); });
    connect(edtMoney, &QLineEdit::editingFinished, this, [this] { AmountExit(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveTransfer(); });
    connect(btnReturn, &QPushButton::clicked, this, [this] { close(); });
    readSettings();
    ResetTransfer();
}

TExpenseCardMoneyChangeForm::~TExpenseCardMoneyChangeForm()
{
    // The dialog hides while it is destroyed, and the field losing the focus would load a
    // card into datasets already gone.
    for (QLineEdit* e : {edtOutCardID, edtInCardID, edtMoney})
        e->disconnect(this);
    writeSettings();
}

QWidget* TExpenseCardMoneyChangeForm::cardGroup(const QString& aCaption, QLineEdit*& aNumber,
                                                TCardLabels& aLabels)
{
    auto* box = new QGroupBox(aCaption, this);
    auto* g = new QGridLayout(box);
    aNumber = new QLineEdit(box);
    const auto value = [box] {
        auto* l = new QLabel(box);
        l->setMinimumWidth(160);
        return l;
    };
    aLabels = {value(), value(), value(), value(), value()};
    const std::pair<const char16_t*, QWidget*> cells[] = {
        {u"卡号", aNumber},      {u"姓名", aLabels.name},      {u"手机", aLabels.phone},
        {u"类型", aLabels.type}, {u"可用金额", aLabels.money}, {u"状态", aLabels.state}};
    int row = 0;
    for (const auto& [caption, w] : cells) {
        g->addWidget(new QLabel(QString::fromUtf16(caption), box), row, 0);
        g->addWidget(w, row++, 1);
    }
    return box;
}

void TExpenseCardMoneyChangeForm::showCard(TClientDataSet& aCard, const TCardLabels& aLabels)
{
    using namespace expense_card_money_change_frm;
    aLabels.name->setText(transferCardText(aCard, C::Name));
    aLabels.phone->setText(transferCardText(aCard, C::MoveTel));
    aLabels.type->setText(transferCardText(aCard, C::Type));
    aLabels.money->setText(transferCardText(aCard, C::CanCostMoney));
    aLabels.state->setText(transferCardText(aCard, C::State));
}

bool TExpenseCardMoneyChangeForm::refuseCard(TClientDataSet& aCard, QLineEdit* aField,
                                             const TCardLabels& aLabels, const QString& aMessage)
{
    MsgBox(aMessage, MB::OK | MB::ICONINFORMATION);
    aCard.Close();
    showCard(aCard, aLabels);
    aField->clear();
    aField->setFocus();
    return false;
}

bool TExpenseCardMoneyChangeForm::LoadOutCard()
{
    using namespace expense_card_money_change_frm;
    const QString number = edtOutCardID->text().trimmed();
    if (number.isEmpty())
        return false;
    if (!ExpenseCardDesk::LoadCard(number, cdsExpenseCardOut))
        return refuseCard(cdsExpenseCardOut, edtOutCardID, m_out,
                          u"消费卡["_s + number + u"]不存在"_s);
    // A member's card holds no money of its own here: the server refuses it on either side.
    if (transferCardText(cdsExpenseCardOut, C::Type) == C::TypeMember)
        return refuseCard(cdsExpenseCardOut, edtOutCardID, m_out, u"不允许给会员卡转钱!"_s);
    if (transferCardText(cdsExpenseCardOut, C::State) == C::StateDisabled)
        return refuseCard(cdsExpenseCardOut, edtOutCardID, m_out,
                          u"消费卡["_s + number + u"]处于禁用状态,请先对消费卡进行激活"_s);
    showCard(cdsExpenseCardOut, m_out);
    return true;
}

bool TExpenseCardMoneyChangeForm::LoadInCard()
{
    using namespace expense_card_money_change_frm;
    const QString number = edtInCardID->text().trimmed();
    if (number.isEmpty())
        return false;
    if (!ExpenseCardDesk::LoadCard(number, cdsExpenseCardIn))
        return refuseCard(cdsExpenseCardIn, edtInCardID, m_in,
                          u"消费卡["_s + number + u"]不存在"_s);
    if (transferCardText(cdsExpenseCardIn, C::Type) == C::TypeMember)
        return refuseCard(cdsExpenseCardIn, edtInCardID, m_in, u"不允许给会员卡转钱!"_s);
    if (transferCardText(cdsExpenseCardIn, C::State) == C::StateDisabled)
        return refuseCard(cdsExpenseCardIn, edtInCardID, m_in, u"不允许给禁用的消费卡转钱!"_s);
    const QString out = transferCardText(cdsExpenseCardOut, C::CardID);
    if (!out.isEmpty() && number == out)
        return refuseCard(cdsExpenseCardIn, edtInCardID, m_in, u"转出卡和转入卡不能相同"_s);
    if (!out.isEmpty() && ExpenseCardDesk::MasterOf(number) == out)
        return refuseCard(cdsExpenseCardIn, edtInCardID, m_in,
                          u"不允许给从卡["_s + number + u"]转钱!"_s);
    showCard(cdsExpenseCardIn, m_in);
    return true;
}

void TExpenseCardMoneyChangeForm::AmountExit()
{
    using namespace expense_card_money_change_frm;
    const std::optional<Currency> m = Currency::parse(edtMoney->text().trimmed());
    if (!m || *m < Currency()) {
        edtMoney->setText(u"0"_s);
        edtMoney->selectAll();
        return;
    }
    if (*m > transferCardMoney(cdsExpenseCardOut)) {
        MsgBox(u"转入金额不能大于转出卡的可用金额"_s, MB::OK | MB::ICONINFORMATION);
        edtMoney->setFocus();
        edtMoney->selectAll();
    }
}

bool TExpenseCardMoneyChangeForm::SaveTransfer()
{
    using namespace expense_card_money_change_frm;
    const auto refuse = [](const QString& aMessage) {
        MsgBox(aMessage, MB::OK | MB::ICONINFORMATION);
        return false;
    };
    if (edtOutCardID->text().trimmed().isEmpty() || !cdsExpenseCardOut.Active() ||
        cdsExpenseCardOut.RecordCount() == 0)
        return refuse(u"转出卡号不能为空!"_s);
    if (edtInCardID->text().trimmed().isEmpty() || !cdsExpenseCardIn.Active() ||
        cdsExpenseCardIn.RecordCount() == 0)
        return refuse(u"转入卡号不能为空!"_s);
    const QString out = transferCardText(cdsExpenseCardOut, C::CardID);
    const QString in = transferCardText(cdsExpenseCardIn, C::CardID);
    if (out == in)
        return refuse(u"转出卡和转入卡不能相同"_s);
    const QString typed = edtMoney->text().trimmed();
    const Currency money = Currency::parse(typed).value_or(Currency());
    if (money <= Currency())
        return refuse(u"转入金额必须大于0"_s);
    const Currency outBalance = transferCardMoney(cdsExpenseCardOut);
    const Currency inBalance = transferCardMoney(cdsExpenseCardIn);
    if (money > outBalance) {
        refuse(u"转入金额不能大于转出卡的可用金额"_s);
        edtMoney->setFocus();
        edtMoney->selectAll();
        return false;
    }

    // The id is taken once per transfer and kept while its answer is lost.
    const QString key = out + u'|' + in + u'|' + money.toString() + u'|' + edtRemark->text();
    if (m_transferId.isEmpty() || m_transferKey != key) {
        m_transferId = ExpenseCardDesk::NewId(T_EXPENSECARDMONEYCHANGE);
        m_transferKey = key;
    }
    TClientDataSet transfer;
    for (const char* f : {"F_ID", "F_OutCardID", "F_InCardID", "F_UserID", "F_SHOPID"})
        transfer.AddFieldDef(QString::fromLatin1(f), ftString, 30);
    transfer.AddFieldDef(u"F_REMARK"_s, ftString, 250);
    transfer.AddFieldDef(u"F_DateTime"_s, ftDateTime, 0);
    for (const char* f : {"F_Money", "F_OutCanCostMoney", "F_InCanCostMoney"})
        transfer.AddFieldDef(QString::fromLatin1(f), ftCurrency, 0);
    transfer.CreateDataSet();
    transfer.AppendRecord({OleVariant(m_transferId), OleVariant(out), OleVariant(in),
                           OleVariant(gUserName), OleVariant(gShopID),
                           OleVariant(edtRemark->text()), OleVariant(Clock::now()),
                           OleVariant(money), OleVariant(outBalance), OleVariant(inBalance)});

    // Both cards as loaded, with what the transfer makes of them; the server takes them only
    // when they are its stored balances less and plus the amount.
    TClientDataSet cards;
    cards.SetData(cdsExpenseCardOut.Data());
    cards.AppendData(cdsExpenseCardIn.Data());
    cards.MergeChangeLog();
    const auto change = [&cards](const QString& aCard, Currency aBy, QStringView aCounter) {
        cards.Locate(C::CardID.toString(), OleVariant(aCard));
        cards.Edit();
        TField* balance = cards.FieldByName(C::CanCostMoney.toString());
        balance->SetAsCurrency(balance->AsCurrency() + aBy);
        TField* counter = cards.FieldByName(aCounter.toString());
        counter->SetAsCurrency(counter->AsCurrency() + (aBy < Currency() ? -aBy : aBy));
        cards.Post();
    };
    change(out, -money, C::MoneyOut);
    change(in, money, C::MoneyIn);

    const QString log = u"消费卡转卡["_s + out + u" 转出前可用金额:"_s + outBalance.toString() +
                        u"]->["_s + in + u" 转入前可用金额:"_s + inBalance.toString() +
                        u"],金额:"_s + typed;
    QString message;
    const bool stored = ExpenseCardHub::SaveTransfer(transfer.Delta(), cards.Delta(), message);
    const QString transferId = m_transferId;
    m_transferId.clear();
    if (!stored) {
        MsgBox(u"有错误产生，请检查！"_s + message, MB::OK | MB::ICONERROR);
        return false;
    }
    // The server wrote the log rows of both balances; this line only says what was done.
    try {
        ExpenseCardDesk::LogCard(out, transferCardText(cdsExpenseCardOut, C::UniqueCode), log);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"ExpenseCardMoneyChange"_s);
    }
    FlashSavedTip(pnlTip, Qt::red, 1000);
    if (chkAutoPrint->isChecked()) {
        transfer.MergeChangeLog();
        TCommittedCheckout done;
        done.Road = TCheckoutRoad::CardTransfer;
        done.CheckoutID = transferId;
        done.CheckOut = transfer.Data();
        done.Extra = {{u"copies"_s, ExpenseCardDesk::CopiesOf(edtAmount->text())}};
        TCheckoutAfterCommit::Run(done);
    }
    ResetTransfer();
    return true;
}

void TExpenseCardMoneyChangeForm::ResetTransfer()
{
    cdsExpenseCardOut.Close();
    cdsExpenseCardIn.Close();
    showCard(cdsExpenseCardOut, m_out);
    showCard(cdsExpenseCardIn, m_in);
    edtOutCardID->clear();
    edtInCardID->clear();
    edtMoney->setText(u"0"_s);
    edtRemark->clear();
    edtOutCardID->setFocus();
}

QString TExpenseCardMoneyChangeForm::iniPath() const
{
    const QString folder = windowServices().programFolder ? windowServices().programFolder()
                                                          : TAppInfo::ExecutableFolder();
    return QDir(folder).filePath(u"GridIni/ExpenseCardChangeForm.Ini"_s);
}

void TExpenseCardMoneyChangeForm::readSettings()
{
    using namespace expense_card_money_change_frm;
    try {
        TIniFile ini(iniPath());
        chkAutoPrint->setChecked(ini.ReadBool(kIniSection, u"自动打印"_s, false));
        edtAmount->setText(ini.ReadString(kIniSection, u"份数"_s, u"1"_s));
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"ExpenseCardMoneyChange"_s);
    }
}

void TExpenseCardMoneyChangeForm::writeSettings() const
{
    using namespace expense_card_money_change_frm;
    try {
        QDir().mkpath(QFileInfo(iniPath()).absolutePath());
        TIniFile ini(iniPath());
        ini.WriteBool(kIniSection, u"自动打印"_s, chkAutoPrint->isChecked());
        ini.WriteString(kIniSection, u"份数"_s, edtAmount->text());
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"ExpenseCardMoneyChange"_s);
    }
}
