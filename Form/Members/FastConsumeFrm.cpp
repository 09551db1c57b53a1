#include "FastConsumeFrm.h"

#include "GoodsPickList.h"

#include "AppInfo.h"
#include "IniFile.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "Rights.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace fast_consume_frm {

namespace C = ExpenseCardRecord::Card;

const QString kRefundLimitText = u"您退消费的累计金额已大于5000,禁止操作,请检查!"_s;
const Currency kRefundLimit(-5000);
const QString kFastIniSection = u"FastConsume"_s;

void fastLog(const QString& aText)
{
    TKivLogger::Log(SynLogLevel::sllInfo, aText);
}

QString moneyText(Currency aValue)
{
    return aValue.toString(2);
}

// A copy of a shared list, empty when the list is not loaded.
void copyShared(TClientDataSet* aShared, TClientDataSet& aCopy)
{
    aCopy.Close();
    if (aShared && aShared->Active())
        aCopy.SetData(aShared->Data());
}

QString textOf(TClientDataSet& aRows, const QString& aField)
{
    TField* f = aRows.FindField(aField);
    return f ? f->AsString() : QString();
}

} // namespace fast_consume_frm

TFastConsumeForm::TFastConsumeForm(QWidget* parent) : TBaseForm(parent)
{
    using namespace fast_consume_frm;
    setObjectName(u"FastConsumeForm"_s);
    setWindowTitle(u"快速消费"_s);
    auto* root = new QVBoxLayout(this);

    auto* goods = new QGroupBox(u"消费项目"_s, this);
    auto* g = new QGridLayout(goods);
    edtGoods = new QLineEdit(goods);
    edtGoods->setObjectName(u"edtGoods"_s);
    edtGoods->setPlaceholderText(u"项目编号或拼音码"_s);
    edtGoods->setEnabled(false);
    btnModify = new QPushButton(u"修改"_s, goods);
    lblGoodsName = new QLabel(goods);
    lblGoodsShowID = new QLabel(goods);
    lblGoodsPrice = new QLabel(goods);
    spnAmount = new QSpinBox(goods);
    spnAmount->setObjectName(u"spnAmount"_s);
    spnAmount->setRange(-9999, 100000);
    spnAmount->setValue(1);
    spnAmount->setEnabled(false);
    lblAmount = new QLabel(u"1"_s, goods);
    cbTicketType = new QComboBox(goods);
    cbTicketType->setObjectName(u"cbTicketType"_s);
    btnClearTicket = new QPushButton(u"清空"_s, goods);
    g->addWidget(new QLabel(u"项目"_s, goods), 0, 0);
    g->addWidget(edtGoods, 0, 1);
    g->addWidget(btnModify, 0, 2);
    g->addWidget(new QLabel(u"项目名称"_s, goods), 1, 0);
    g->addWidget(lblGoodsName, 1, 1);
    g->addWidget(new QLabel(u"项目编号"_s, goods), 2, 0);
    g->addWidget(lblGoodsShowID, 2, 1);
    g->addWidget(new QLabel(u"单价"_s, goods), 3, 0);
    g->addWidget(lblGoodsPrice, 3, 1);
    g->addWidget(new QLabel(u"数量"_s, goods), 4, 0);
    g->addWidget(spnAmount, 4, 1);
    g->addWidget(lblAmount, 4, 2);
    g->addWidget(new QLabel(u"券类型"_s, goods), 5, 0);
    g->addWidget(cbTicketType, 5, 1);
    g->addWidget(btnClearTicket, 5, 2);
    g->setColumnStretch(1, 1);
    m_picker = new TGoodsPickList(edtGoods, &cdsVGoodsIsSale, goods);
    grdGoods = m_picker->Grid();
    g->addWidget(grdGoods, 6, 0, 1, 3);

    grpCard = new QGroupBox(u"消费卡信息"_s, this);
    auto* c = new QGridLayout(grpCard);
    const auto value = [this](const char16_t* aName) {
        auto* l = new QLabel(grpCard);
        l->setObjectName(QString::fromUtf16(aName));
        l->setMinimumWidth(160);
        return l;
    };
    lblCardID = value(u"lblCardID");
    lblName = value(u"lblName");
    lblMoveTel = value(u"lblMoveTel");
    lblType = value(u"lblType");
    lblBefore = value(u"lblBefore");
    lblUsed = value(u"lblUsed");
    lblSupplement = value(u"lblSupplement");
    lblState = value(u"lblState");
    lblAfter = value(u"lblAfter");
    const std::pair<const char16_t*, QLabel*> cells[] = {
        {u"卡号", lblCardID},       {u"姓名", lblName},         {u"手机号", lblMoveTel},
        {u"类型", lblType},         {u"消费前余额", lblBefore}, {u"已消费", lblUsed},
        {u"总充值", lblSupplement}, {u"状态", lblState},        {u"消费后余额", lblAfter}};
    int at = 0;
    for (const auto& [caption, label] : cells) {
        c->addWidget(new QLabel(QString::fromUtf16(caption), grpCard), at / 3, (at % 3) * 2);
        c->addWidget(label, at / 3, (at % 3) * 2 + 1);
        ++at;
    }

    auto* entry = new QHBoxLayout;
    chkAutoPrint = new QCheckBox(u"自动打印"_s, this);
    chkAutoPrint->setChecked(true);
    edtCopies = new QLineEdit(u"1"_s, this);
    edtCopies->setObjectName(u"edtCopies"_s);
    edtCopies->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), edtCopies));
    edtCopies->setMaximumWidth(60);
    edtCardId = new QLineEdit(this);
    edtCardId->setObjectName(u"edtCardId"_s);
    edtCardId->setPlaceholderText(u"请刷卡或手牌"_s);
    QFont big = edtCardId->font();
    big.setPointSize(16);
    edtCardId->setFont(big);
    entry->addWidget(new QLabel(u"请刷卡或手牌"_s, this));
    entry->addWidget(edtCardId, 1);
    entry->addWidget(chkAutoPrint);
    entry->addWidget(new QLabel(u"份数"_s, this));
    entry->addWidget(edtCopies);

    pnlTip = new QFrame(this);
    pnlTip->setObjectName(u"pnlTip"_s);
    auto* tip = new QHBoxLayout(pnlTip);
    lblTip = new QLabel(u"消费成功"_s, pnlTip);
    lblTip->setFont(big);
    tip->addWidget(lblTip);
    pnlTip->setVisible(false);
    m_tipTimer.setSingleShot(true);
    connect(&m_tipTimer, &QTimer::timeout, pnlTip, &QWidget::hide);

    g->setRowStretch(7, 1);
    root->addWidget(goods, 1);
    root->addWidget(grpCard);
    root->addLayout(entry);
    root->addWidget(pnlTip);
    root->addStretch(0);

    // The lists of the shared module, the coupon types not stopped and of every shop or
    // this one.
    copyShared(CdsDSSM ? CdsDSSM->cdsVGoodsIsSale : nullptr, cdsVGoodsIsSale);
    copyShared(BaseDSSM ? BaseDSSM->cdsT_TICKETTYPE : nullptr, cdsTicketType);
    ExpenseCardDesk::FillTicketTypes(cbTicketType, cdsTicketType);
    ClearRequests();

    TIniFile ini(iniPath());
    chkAutoPrint->setChecked(ini.ReadBool(kFastIniSection, u"自动打印"_s, true));
    edtCopies->setText(ini.ReadString(kFastIniSection, u"份数"_s, u"1"_s));
    bool ok = false;
    const int amount = ini.ReadString(kFastIniSection, u"数量"_s, u"1"_s).toInt(&ok);
    SetGoods(ini.ReadString(kFastIniSection, u"项目"_s, QString()), ok ? amount : 1);

    connect(btnModify, &QPushButton::clicked, this, [this] { btnModifyClick(); });
    connect(btnClearTicket, &QPushButton::clicked, this,
            [this] { cbTicketType->setCurrentIndex(0); });
    connect(spnAmount, &QSpinBox::valueChanged, this, [this](int v) { AmountChanged(v); });
    m_picker->OnChosen = [this](const QString& aId) { SetGoods(aId, spnAmount->value()); };
    m_picker->OnEscaped = [this](const QString& aId) { FGoodsId = aId; };
    m_picker->OnNoMatch = [this] { FGoodsId.clear(); };
    edtCardId->installEventFilter(this);
    edtCardId->setFocus();
}

TFastConsumeForm::~TFastConsumeForm()
{
    using namespace fast_consume_frm;
    try {
        QDir().mkpath(QFileInfo(iniPath()).absolutePath());
        TIniFile ini(iniPath());
        ini.WriteBool(kFastIniSection, u"自动打印"_s, chkAutoPrint->isChecked());
        ini.WriteString(kFastIniSection, u"份数"_s, edtCopies->text());
        ini.WriteString(kFastIniSection, u"项目"_s, FGoodsId);
        ini.WriteString(kFastIniSection, u"数量"_s, m_savedAmount);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"FastConsume"_s);
    }
}

QString TFastConsumeForm::iniPath() const
{
    const QString folder = windowServices().programFolder ? windowServices().programFolder()
                                                          : TAppInfo::ExecutableFolder();
    return QDir(folder).filePath(u"GridIni/FastConsume.ini"_s);
}

void TFastConsumeForm::SetGoodsAmount(int aValue)
{
    FGoodsAmount = aValue;
    fast_consume_frm::fastLog(u"FastConsume-GoodsAmount change to:"_s + QString::number(aValue));
}

void TFastConsumeForm::SetGatheringSum(Currency aValue)
{
    FGatheringSum = aValue;
    fast_consume_frm::fastLog(u"FastConsume-GatheringSum change to:"_s + aValue.toString(2));
}

void TFastConsumeForm::SetGoods(const QString& aGoodsID, int aAmount)
{
    using namespace fast_consume_frm;
    fastLog(u"in SetGoods:p1:"_s + aGoodsID);
    if (aGoodsID.trimmed().isEmpty() || !cdsVGoodsIsSale.Active())
        return;
    cdsVGoodsIsSale.SetFiltered(false);
    if (!cdsVGoodsIsSale.Locate(u"F_ID"_s, OleVariant(aGoodsID.trimmed())))
        return;
    fastLog(u"SetGoods:p1:"_s + aGoodsID);
    const int amount = aAmount == 0 ? 1 : aAmount;
    m_settingAmount = true;
    spnAmount->setValue(amount);
    m_settingAmount = false;
    SetGoodsAmount(spnAmount->value());
    lblAmount->setText(QString::number(FGoodsAmount));
    FGoodsId = aGoodsID.trimmed();
    FGoodsPrice = cdsVGoodsIsSale.FieldByName(u"F_PRICE"_s)->AsCurrency();
    SetGatheringSum(FGoodsPrice * Currency(FGoodsAmount));
    m_savedAmount = QString::number(FGoodsAmount);
    edtGoods->setText(cdsVGoodsIsSale.FieldByName(u"F_ShowID"_s)->AsString());
    lblGoodsName->setText(cdsVGoodsIsSale.FieldByName(u"F_NAME"_s)->AsString());
    lblGoodsShowID->setText(edtGoods->text());
    lblGoodsPrice->setText(moneyText(FGoodsPrice));
    grdGoods->setVisible(false);
}

void TFastConsumeForm::btnModifyClick()
{
    if (btnModify->text() == u"修改"_s) {
        edtGoods->setEnabled(true);
        spnAmount->setEnabled(true);
        edtGoods->setFocus();
        btnModify->setText(u"确认"_s);
        return;
    }
    const QString listed = m_picker->CurrentId();
    if (!listed.isEmpty())
        FGoodsId = listed;
    edtGoods->setEnabled(false);
    SetGoods(FGoodsId, spnAmount->value());
    edtCardId->setFocus();
    btnModify->setText(u"修改"_s);
}

bool TFastConsumeForm::isPackageGoods(const QString& aGoodsID)
{
    TClientDataSet walk;
    if (!cdsVGoodsIsSale.Active())
        return false;
    walk.CloneCursor(&cdsVGoodsIsSale, true);
    if (!walk.Locate(u"F_ID"_s, OleVariant(aGoodsID)))
        return false;
    TField* f = walk.FindField(u"F_ISPACKAGE"_s);
    return f && f->AsInteger() == 1;
}

void TFastConsumeForm::resetAmount()
{
    SetGoodsAmount(1);
    m_settingAmount = true;
    spnAmount->setValue(1);
    m_settingAmount = false;
    lblAmount->setText(u"1"_s);
    SetGatheringSum(FGoodsPrice);
    m_savedAmount = u"1"_s;
}

void TFastConsumeForm::AmountChanged(int aValue)
{
    using namespace fast_consume_frm;
    if (m_settingAmount)
        return;
    // The station's check only warns early: the server asks the same rights of the booking.
    if (aValue < 0 && !HasRight(166) &&
        !TCashBehavior::RequestTempAuthorization(166, u"开速消费"_s, u"退消费操作"_s, true)) {
        MsgBox(u"您没有权限进行退消费操作!"_s, MB::OK | MB::ICONINFORMATION);
        resetAmount();
        return;
    }
    if (aValue < -1) {
        if (!HasRight(295) &&
            !TCashBehavior::RequestTempAuthorization(295, u"可改负数量"_s, u"退消费操作"_s, true)) {
            MsgBox(u"您没有权限进行改负数量退消费操作!"_s, MB::OK | MB::ICONINFORMATION);
            resetAmount();
            return;
        }
        if (isPackageGoods(FGoodsId)) {
            MsgBox(u"您不能对套票项目进行改负数量退消费操作!"_s, MB::OK | MB::ICONINFORMATION);
            resetAmount();
            return;
        }
    }
    SetGoodsAmount(aValue);
    lblAmount->setText(QString::number(aValue));
    SetGatheringSum(Currency(aValue) * FGoodsPrice);
    if (FGatheringSum < kRefundLimit) {
        MsgBox(kRefundLimitText, MB::OK | MB::ICONINFORMATION);
        resetAmount();
        return;
    }
    m_savedAmount = QString::number(aValue);
}

Currency TFastConsumeForm::ticketTypeMoney() const
{
    return ExpenseCardDesk::TicketTypeMoney(cdsTicketType, cbTicketType->currentData().toString());
}

QString TFastConsumeForm::ticketTypeName() const
{
    return cbTicketType->currentData().toString().isEmpty() ? QString()
                                                            : cbTicketType->currentText();
}

void TFastConsumeForm::ClearRequests()
{
    m_line = {};
    m_who = {};
}

void TFastConsumeForm::ShowFailure(const QString& aText)
{
    MsgBox(aText, MB::OK | MB::ICONINFORMATION);
    fast_consume_frm::fastLog(u"FastConsume:"_s + aText);
}

void TFastConsumeForm::showCard()
{
    const bool has = cdsExpenseCard.Active() && cdsExpenseCard.RecordCount() > 0;
    const auto text = [&](QStringView aField) {
        return has ? cdsExpenseCard.FieldByName(aField.toString())->AsString() : QString();
    };
    const auto money = [&](QStringView aField) {
        return has ? fast_consume_frm::moneyText(
                         cdsExpenseCard.FieldByName(aField.toString())->AsCurrency())
                   : QString();
    };
    namespace C = ExpenseCardRecord::Card;
    lblCardID->setText(text(C::CardID));
    lblName->setText(text(C::Name));
    lblMoveTel->setText(text(C::MoveTel));
    lblType->setText(text(C::Type));
    lblBefore->setText(money(C::CanCostMoney));
    lblUsed->setText(money(C::CurrentUsedMoney));
    lblSupplement->setText(money(C::SupplementTotalMoney));
    lblState->setText(text(C::State));
    lblAfter->setText(
        has ? fast_consume_frm::moneyText(
                  cdsExpenseCard.FieldByName(C::CanCostMoney.toString())->AsCurrency() -
                  FCurrGatheringSum)
            : QString());
}

void TFastConsumeForm::PrepareData(const QString& aGoodsID, const QString& aTagID, int aAmount,
                                   const QString& aCardID)
{
    using namespace fast_consume_frm;
    fastLog(u"FastConsume-PrepareData:pvGoodsId:"_s + aGoodsID);
    cdsVGoodsIsSale.SetFiltered(false);
    if (cdsVGoodsIsSale.Locate(u"F_ID"_s, OleVariant(aGoodsID)))
        FGoodsPrice = cdsVGoodsIsSale.FieldByName(u"F_PRICE"_s)->AsCurrency();
    SetGatheringSum(Currency(aAmount) * FGoodsPrice);
    // What the coupon or the package tickets take off; consumption given back takes none.
    Currency d;
    const bool tickets = cdsTicket.Active() && cdsTicket.RecordCount() > 0;
    if (FGatheringSum > Currency()) {
        if (!tickets) {
            d = std::min(ticketTypeMoney(), FGatheringSum);
        } else {
            int position = 0;
            for (cdsTicket.First(); !cdsTicket.Eof(); cdsTicket.Next()) {
                ++position;
                if (position > 1 && position > aAmount)
                    break;
                d += std::min(cdsTicket.FieldByName(u"F_OLDMONEY"_s)->AsCurrency(), FGoodsPrice);
            }
            d = std::min(d, FGatheringSum);
        }
    }
    FCurrGatheringSum = FGatheringSum - d;
    fastLog(u"FastConsume-PrepareData:GatheringSum:"_s + FGatheringSum.toString(2));
    const QString typeId = tickets ? QString() : cbTicketType->currentData().toString();
    const QString key = QStringList{aCardID,
                                    aTagID,
                                    aGoodsID,
                                    QString::number(aAmount),
                                    FGoodsPrice.toString(4),
                                    FCurrGatheringSum.toString(4),
                                    typeId}
                            .join(u'|');
    m_line = {m_lineIds.Take(key), aGoodsID, Currency(aAmount), FGoodsPrice, FCurrGatheringSum};
    m_who = {gShopID, gUserName, aTagID.isEmpty() ? aCardID : aTagID, typeId};
    m_tickets = tickets ? cdsTicket.Data() : OleVariant();
}

bool TFastConsumeForm::HandleCard(const QString& aGoodsID, const QString& aTagID, QString& oMessage,
                                  int aAmount, const QString& aCardID)
{
    using namespace fast_consume_frm;
    fastLog(u"FastConsume-HandleCard:pvGoodsId:"_s + aGoodsID + u" pvHandBrandID:"_s + aTagID +
            u" pvGoodsAmount:"_s + QString::number(aAmount) + u" pvCardId:"_s + aCardID);
    ClearRequests();
    PrepareData(aGoodsID, aTagID, aAmount, aCardID);
    // A call that gets no answer keeps the line's id for the same request sent again.
    const bool booked = ExpenseCardDesk::BookDirect(aCardID, m_line, m_who, m_tickets, oMessage);
    m_lineIds.Answered();
    if (!booked) {
        cdsExpenseCard.Close();
    } else {
        resetAmount();
    }
    cdsTicket.Close();
    return booked;
}

void TFastConsumeForm::PrintReceipt(const QString& aGoodsName, const QString& aAmountText,
                                    const QString& aMessage, const QString& aTicketTypeID,
                                    const QString& aPriceText)
{
    ExpenseCardDesk::TDeskReceipt r;
    r.Template = u"FastConsume.frf"_s;
    r.DataName = u"cdsExpenseCard"_s;
    TClientDataSet row;
    ExpenseCardDesk::ReceiptCardRow(
        cdsExpenseCard, {{u"F_TICKETNAME"_s, m_ticketName}, {u"F_AFTERMONEY"_s, lblAfter->text()}},
        row);
    r.Data = &row;
    r.Variables = {
        {u"项目"_s, aGoodsName},
        {u"数量"_s, aAmountText},
        {u"金额"_s, aPriceText},
        {u"操作员"_s, gUserName},
        {u"单号"_s, u"结账单号["_s + aMessage + u']'},
        {u"消费后余额"_s, lblAfter->text()},
        {u"消费券金额"_s, aTicketTypeID.isEmpty() ? QString() : ticketTypeMoney().toString(2)},
        {u"消费券名称"_s, aTicketTypeID.isEmpty() ? QString() : ticketTypeName()}};
    r.Copies = ExpenseCardDesk::CopiesOf(edtCopies->text());
    ExpenseCardDesk::PrintReceipt(r);
}

void TFastConsumeForm::CardEntered()
{
    using namespace fast_consume_frm;
    const QString text = edtCardId->text().trimmed();
    if (text.isEmpty())
        return;
    const auto refuse = [this](const QString& aText) {
        ShowFailure(aText);
        edtCardId->clear();
        edtCardId->setFocus();
    };
    if (FGoodsId.trimmed().isEmpty()) {
        refuse(u"失败:请重新选择项目"_s);
        return;
    }
    if (FGatheringSum < kRefundLimit) {
        MsgBox(kRefundLimitText, MB::OK | MB::ICONINFORMATION);
        resetAmount();
        return;
    }
    FCurrGatheringSum = FGatheringSum - ticketTypeMoney();
    if (!ExpenseCardDesk::LoadTag(text, cdsHandBrand)) {
        refuse(u"非法消费卡,不能进行消费操作"_s);
        return;
    }
    QString card;
    QString tag;
    if (cdsHandBrand.FieldByName(u"F_ISHIDE"_s)->AsInteger() == 1) {
        card = cdsHandBrand.FieldByName(u"F_SHOWID"_s)->AsString();
    } else {
        card = cdsHandBrand.FieldByName(u"F_BindExpenseCardID"_s)->AsString().trimmed();
        tag = cdsHandBrand.FieldByName(u"F_ID"_s)->AsString();
        if (card.isEmpty()) {
            refuse(u"手牌未绑定消费卡,不能进行消费操作"_s);
            return;
        }
    }
    ExpenseCardDesk::LoadCard(card, cdsExpenseCard);
    ExpenseCardDesk::LoadTickets(cdsHandBrand.FieldByName(u"F_ID"_s)->AsString(), FGoodsId,
                                 cdsTicket);
    ExpenseCardDesk::ShowSpendable(cdsExpenseCard);
    QString ticketType = cbTicketType->currentData().toString();
    if (cdsTicket.Active() && cdsTicket.RecordCount() > 0) {
        cbTicketType->setCurrentIndex(0);
        ticketType.clear();
    }
    const QString goodsName = lblGoodsName->text();
    const QString price = lblGoodsPrice->text();
    const QString amountText = lblAmount->text();
    fastLog(u"FastConsume-edtCardIdKeyUp:GoodsId:"_s + FGoodsId);
    fastLog(u"FastConsume-edtCardIdKeyUp:TempConsumeAmount:"_s + amountText);
    fastLog(u"FastConsume-edtCardIdKeyUp:TempGoodsName:"_s + goodsName);
    fastLog(u"FastConsume-edtCardIdKeyUp:TempGoodsPrice:"_s + price);
    bool ok = false;
    int amount = amountText.toInt(&ok);
    if (!ok)
        amount = 1;
    m_ticketName =
        ExpenseCardDesk::ReceiptTicketName(cdsTicket, cdsTicketType, ticketTypeName(), amount);
    QString message;
    const bool booked = HandleCard(FGoodsId, tag, message, amount, card);
    showCard();
    ClearRequests();
    edtCardId->clear();
    edtCardId->setFocus();
    if (!booked) {
        ShowFailure(u"失败:"_s + message);
        return;
    }
    // The tip shows for three seconds without holding the window: the next guest's card
    // may be swiped at once.
    lblTip->setText(u"消费成功"_s);
    QPalette red = lblTip->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblTip->setPalette(red);
    pnlTip->show();
    m_tipTimer.start(3000);
    if (chkAutoPrint->isChecked())
        PrintReceipt(goodsName, amountText, message, ticketType, price);
}

bool TFastConsumeForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() != QEvent::KeyPress)
        return TBaseForm::eventFilter(aWatched, aEvent);
    const int key = static_cast<QKeyEvent*>(aEvent)->key();
    if (aWatched == edtCardId && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        CardEntered();
        return true;
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}
