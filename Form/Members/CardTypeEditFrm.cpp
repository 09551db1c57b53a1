#include "CardTypeEditFrm.h"

#include "AppInfo.h"
#include "CardTypeRebateSyncFrm.h"
#include "CardTypeWindowParts.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/GetParameterUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace card_type_edit_frm {

const QStringList kClassNames = {u"服务项目"_s,  u"服务项目1"_s, u"服务项目2"_s,
                                 u"服务项目3"_s, u"产品"_s,      u"产品1"_s};

Currency amountOf(const QLineEdit* aEdit)
{
    return Currency::parse(aEdit->text().trimmed()).value_or(Currency());
}

// The shop parameter IsUsePelmMode (venue mode), off while the shop's parameters are not
// loaded.
bool venueMode()
{
    try {
        return CdsDSSM && TGetShopParameter(CdsDSSM).GetBooleanByID(u"IsUsePelmMode"_s);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace card_type_edit_frm

TCardTypeEdiTForm::TCardTypeEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"CardTypeEdiTForm"_s);
    setWindowTitle(u"卡类型编辑"_s);
    auto* root = new QVBoxLayout(this);

    auto* main = new QGroupBox(u"卡类型"_s, this);
    auto* g = new QGridLayout(main);
    const auto box = [&](const QString& caption, int row, int col) {
        auto* e = new QLineEdit(main);
        g->addWidget(new QLabel(caption, main), row, col * 2);
        g->addWidget(e, row, col * 2 + 1);
        return e;
    };
    edtID = box(u"编号"_s, 0, 0);
    edtName = box(u"名称"_s, 0, 1);
    edtPrice = box(u"单价"_s, 0, 2);
    edtCanCostMoney = box(u"可消费金额"_s, 1, 0);
    // The commission as money or as a percentage of the price, one kept from the other.
    edtDeductMoney = new QLineEdit(main);
    edtDeduct = new QLineEdit(main);
    auto* commission = new QHBoxLayout;
    commission->addWidget(edtDeductMoney);
    commission->addWidget(new QLabel(u"元或"_s, main));
    commission->addWidget(edtDeduct);
    commission->addWidget(new QLabel(u"%"_s, main));
    g->addWidget(new QLabel(u"提成"_s, main), 1, 2);
    g->addLayout(commission, 1, 3);
    edtFirstLimitMoney = box(u"当日限额"_s, 1, 2);
    edtLeastMoney = box(u"最低充值"_s, 2, 0);
    edtIntegral = box(u"充值积分"_s, 2, 1);
    chkIsTime = new QCheckBox(u"是否为次卡"_s, main);
    chkIsFixed = new QCheckBox(u"固定卡类型"_s, main);
    chkIsGeneral = new QCheckBox(u"各店通用"_s, main);
    chkStop = new QCheckBox(u"停用"_s, main);
    auto* flags = new QHBoxLayout;
    for (QCheckBox* c : {chkIsTime, chkIsFixed, chkIsGeneral, chkStop})
        flags->addWidget(c);
    g->addLayout(flags, 2, 4, 1, 2);
    root->addWidget(main);

    // The rules a recharge and a checkout of the card type obey.
    auto* rules = new QGroupBox(u"充值与结账规则"_s, this);
    auto* rg = new QGridLayout(rules);
    const auto check = [&](const QString& caption, int row, int col, int span = 1) {
        auto* c = new QCheckBox(caption, rules);
        rg->addWidget(c, row, col, 1, span);
        return c;
    };
    chkCanChangeMoney = check(u"充值时允许更改金额和次数"_s, 0, 0, 2);
    chkIsLeastMoney = check(u"是否启用最低充值"_s, 0, 2, 2);
    chkIsHundred = check(u"充值金额限制100的倍数"_s, 0, 4, 2);
    chkIsCopyMoney = check(u"是否启用同步充值金额到可消费金额(可消费金额无法修改)"_s, 1, 0, 3);
    chkIsCopyWithScale =
        check(u"是否启用按比例同步充值金额到可消费金额(可消费金额无法修改)"_s, 1, 3, 3);
    chkIsVipPrice = check(u"储值卡结账享受会员价"_s, 2, 0, 2);
    chkIsVipPriceNoCash = check(u"非储值卡结账享受会员价"_s, 2, 2, 2);
    chkIsRoomCostFree = check(u"不收房费"_s, 2, 4);
    chkIsSpecialCard = check(u"是否特殊卡"_s, 2, 5);
    chkIsSpecialCard->setVisible(card_type_edit_frm::venueMode());
    // Both synchronisations cannot hold: the scaled one wins.
    connect(chkIsCopyWithScale, &QCheckBox::toggled, this, [this](bool aOn) {
        if (aOn)
            chkIsCopyMoney->setChecked(false);
    });
    connect(chkIsCopyMoney, &QCheckBox::toggled, this, [this](bool aOn) {
        if (aOn)
            chkIsCopyWithScale->setChecked(false);
    });
    const auto ruleBox = [&](const QString& caption, int row, int col) {
        auto* e = new QLineEdit(rules);
        rg->addWidget(new QLabel(caption, rules), row, col);
        rg->addWidget(e, row, col + 1);
        return e;
    };
    rg->addWidget(new QLabel(u"积分方案"_s, rules), 3, 0);
    cbbIntegralType = new QComboBox(rules);
    cbbIntegralType->addItems({u"按积分规则"_s, u"按卡积分"_s});
    rg->addWidget(cbbIntegralType, 3, 1);
    edtClientPrefix = ruleBox(u"卡类型前缀"_s, 3, 2);
    edtClientPrefix->setMaxLength(10);
    edtCreditMoney = ruleBox(u"信用额度"_s, 3, 4);
    for (QWidget* w : {static_cast<QWidget*>(edtCreditMoney), rg->itemAtPosition(3, 4)->widget()})
        w->setVisible(gSystemParameter.IsUseCredit);
    rg->addWidget(new QLabel(u"开始时段"_s, rules), 4, 0);
    tmStartPeriod = new QTimeEdit(rules);
    tmStartPeriod->setDisplayFormat(u"HH:mm:ss"_s);
    tmStartPeriod->setButtonSymbols(QAbstractSpinBox::NoButtons);
    rg->addWidget(tmStartPeriod, 4, 1);
    rg->addWidget(new QLabel(u"结束时段"_s, rules), 4, 2);
    tmEndPeriod = new QTimeEdit(rules);
    tmEndPeriod->setDisplayFormat(u"HH:mm:ss"_s);
    tmEndPeriod->setButtonSymbols(QAbstractSpinBox::NoButtons);
    rg->addWidget(tmEndPeriod, 4, 3);
    edtShopID = ruleBox(u"店号"_s, 4, 4);
    edtShopID->setReadOnly(true);
    for (QWidget* w : {static_cast<QWidget*>(edtShopID), rg->itemAtPosition(4, 4)->widget()})
        w->setVisible(!gShopID.isEmpty());
    chkValidPeriod = check(u"时效设置"_s, 5, 0);
    dtStart = new QDateTimeEdit(rules);
    dtStart->setDisplayFormat(u"yyyy-MM-dd HH:mm"_s);
    dtStart->setCalendarPopup(true);
    dtEnd = new QDateTimeEdit(rules);
    dtEnd->setDisplayFormat(u"yyyy-MM-dd HH:mm"_s);
    dtEnd->setCalendarPopup(true);
    rg->addWidget(new QLabel(u"开始时间"_s, rules), 5, 1);
    rg->addWidget(dtStart, 5, 2);
    rg->addWidget(new QLabel(u"结束时间"_s, rules), 5, 3);
    rg->addWidget(dtEnd, 5, 4);
    connect(chkValidPeriod, &QCheckBox::toggled, this, [this](bool aOn) {
        dtStart->setEnabled(aOn);
        dtEnd->setEnabled(aOn);
    });
    edtRemark = new QLineEdit(rules);
    edtRemark->setMaxLength(250);
    rg->addWidget(new QLabel(u"备注"_s, rules), 6, 0);
    rg->addWidget(edtRemark, 6, 1, 1, 5);
    root->addWidget(rules);

    auto* classes = new QGroupBox(u"可消费类型"_s, this);
    auto* cg = new QGridLayout(classes);
    for (int i = 0; i < card_type_edit_frm::kClassNames.size(); ++i) {
        auto* c = new QCheckBox(card_type_edit_frm::kClassNames[i], classes);
        auto* e = new QLineEdit(classes);
        auto* sync = new QPushButton(u"同步至会员"_s, classes);
        cg->addWidget(c, i / 3, (i % 3) * 4);
        cg->addWidget(new QLabel(card_type_edit_frm::kClassNames[i] + u"折扣(%)"_s, classes), i / 3,
                      (i % 3) * 4 + 1);
        cg->addWidget(e, i / 3, (i % 3) * 4 + 2);
        cg->addWidget(sync, i / 3, (i % 3) * 4 + 3);
        connect(sync, &QPushButton::clicked, this, [this, i] { SyncRebate(i); });
        sync->setVisible(HasRightChar(gPopedomValue, 280));
        chkClasses << c;
        edtRebates << e;
    }
    root->addWidget(classes);

    auto* lists = new QHBoxLayout;
    auto* items = new QGroupBox(u"次卡项目"_s, this);
    auto* il = new QVBoxLayout(items);
    grdItems = new TDataSetGrid(&m_logic.cdsCardTypeByTime, items);
    grdItems->model()->setColumns({{u"F_GOODSID"_s, u"消费项目编号"_s},
                                   {u"F_PRICE"_s, u"价格"_s},
                                   {u"F_AMOUNT"_s, u"数量"_s},
                                   {u"F_REMARK"_s, u"备注"_s}});
    grdItems->model()->setFooters({{u"F_GOODSID"_s, TGridFooter::Count, u"合计:0"_s},
                                   {u"F_AMOUNT"_s, TGridFooter::Sum, u"0"_s}});
    il->addWidget(grdItems);
    auto* addItem = new QHBoxLayout;
    cbbNewGoods = new QComboBox(items);
    cbbNewGoods->setMinimumContentsLength(20);
    auto* btnItem = new QPushButton(u"添加项目"_s, items);
    connect(btnItem, &QPushButton::clicked, this, [this] {
        AddItem(cbbNewGoods->currentData().toString());
        cbbNewGoods->setCurrentIndex(0);
    });
    addItem->addWidget(new QLabel(u"消费项目"_s, items));
    addItem->addWidget(cbbNewGoods, 1);
    addItem->addWidget(btnItem);
    il->addLayout(addItem);
    lists->addWidget(items);

    auto* tickets = new QGroupBox(u"套票券"_s, this);
    auto* tl = new QVBoxLayout(tickets);
    auto* validity = new QHBoxLayout;
    edtValidityDay = new QLineEdit(tickets);
    validity->addWidget(new QLabel(u"有效时长"_s, tickets));
    validity->addWidget(edtValidityDay);
    tl->addLayout(validity);
    grdTickets = new TDataSetGrid(&m_logic.cdsPackageTicket, tickets);
    grdTickets->model()->setColumns({{u"F_TicketTypeID"_s, u"券类型编号"_s},
                                     {u"F_NAME"_s, u"券名称"_s},
                                     {u"F_Amount"_s, u"数量"_s}});
    tl->addWidget(grdTickets);
    auto* addTicket = new QHBoxLayout;
    cbbNewTicketType = new QComboBox(tickets);
    cbbNewTicketType->setMinimumContentsLength(20);
    auto* btnTicket = new QPushButton(u"添加券"_s, tickets);
    connect(btnTicket, &QPushButton::clicked, this, [this] {
        AddPackageTicket(cbbNewTicketType->currentData().toString(), 1);
        cbbNewTicketType->setCurrentIndex(0);
    });
    addTicket->addWidget(new QLabel(u"券类型"_s, tickets));
    addTicket->addWidget(cbbNewTicketType, 1);
    addTicket->addWidget(btnTicket);
    tl->addLayout(addTicket);
    lists->addWidget(tickets);
    root->addLayout(lists, 1);

    const auto line = CardTypeWindowParts::AddSaveLine(this, root);
    pnlSaved = line.Saved;
    bbtnSave = line.Save;
    connect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    resize(1100, 740);

    // Leaving the price proposes it as the least recharge; a negative least recharge is
    // the price; the daily limit stays between 0 and the spendable amount.
    connect(edtPrice, &QLineEdit::editingFinished, this,
            [this] { edtLeastMoney->setText(card_type_edit_frm::amountOf(edtPrice).toString()); });
    connect(edtDeduct, &QLineEdit::textChanged, this, [this] {
        if (!m_settingPercent)
            showCommissionAmount();
    });
    connect(edtDeductMoney, &QLineEdit::editingFinished, this, [this] { commissionAmountLeft(); });
    connect(edtLeastMoney, &QLineEdit::editingFinished, this, [this] {
        if (card_type_edit_frm::amountOf(edtLeastMoney) < Currency())
            edtLeastMoney->setText(card_type_edit_frm::amountOf(edtPrice).toString());
    });
    connect(edtFirstLimitMoney, &QLineEdit::editingFinished, this, [this] {
        const Currency limit = card_type_edit_frm::amountOf(edtFirstLimitMoney);
        const Currency canCost = card_type_edit_frm::amountOf(edtCanCostMoney);
        if (limit <= Currency())
            edtFirstLimitMoney->setText(u"0"_s);
        else if (limit > canCost)
            edtFirstLimitMoney->setText(canCost.toString());
    });
    m_logic.LoadLists();
    CardTypeWindowParts::FillChoices(cbbNewGoods, &m_logic.cdsGoods,
                                     &CardTypeWindowParts::GoodsChoice);
    CardTypeWindowParts::FillChoices(cbbNewTicketType, &m_logic.cdsTicketType,
                                     &CardTypeWindowParts::CouponTypeChoice, true);
}

void TCardTypeEdiTForm::SetID(const QString& aID)
{
    m_logic.Load(aID);
    showRecord();
    edtID->setReadOnly(FCanChangeID && !m_logic.ID().isEmpty());
    QTimer::singleShot(0, this, [this] { (edtID->isReadOnly() ? edtName : edtID)->setFocus(); });
}

void TCardTypeEdiTForm::showCommissionAmount()
{
    edtDeductMoney->setText(TCardTypeLogic::CommissionAmountText(
        card_type_edit_frm::amountOf(edtPrice), card_type_edit_frm::amountOf(edtDeduct),
        gSystemParameter.DeductOddmentType));
}

void TCardTypeEdiTForm::commissionAmountLeft()
{
    const QString typed = edtDeductMoney->text().trimmed();
    const Currency price = card_type_edit_frm::amountOf(edtPrice);
    const std::optional<Currency> amount = Currency::parse(typed);
    if (!typed.isEmpty() && !amount) {
        MsgBox(u"金额输入错误！"_s, MB::ICONINFORMATION);
        const std::optional<Currency> worked = Currency::parse(TCardTypeLogic::CommissionAmountText(
            price, card_type_edit_frm::amountOf(edtDeduct), gSystemParameter.DeductOddmentType));
        edtDeductMoney->setText(worked.value_or(Currency()).toString(0));
        return;
    }
    const std::optional<QString> percent =
        TCardTypeLogic::CommissionPercentText(price, amount.value_or(Currency()));
    if (!percent) {
        edtDeductMoney->setText(u"0"_s);
        return;
    }
    // The percentage follows the amount typed; the amount box keeps what was typed.
    m_settingPercent = true;
    edtDeduct->setText(*percent);
    m_settingPercent = false;
    if (*percent == u"0"_s)
        edtDeductMoney->setText(u"0"_s);
}

void TCardTypeEdiTForm::showRecord()
{
    TClientDataSet& c = m_logic.cdsCardType;
    const auto text = [&c](QStringView f) {
        const TField* field = c.FindField(f);
        return field ? field->AsString() : QString();
    };
    const auto money = [&c](QStringView f) {
        const TField* field = c.FindField(f);
        return field ? field->AsCurrency().toString() : QString();
    };
    edtID->setText(text(u"F_ID"));
    edtName->setText(text(u"F_NAME"));
    edtPrice->setText(money(u"F_PRICE"));
    edtCanCostMoney->setText(money(u"F_CANCOSTMONEY"));
    edtDeduct->setText(money(u"F_DEDUCT"));
    showCommissionAmount();
    edtFirstLimitMoney->setText(money(u"F_FIRSTLIMITMONEY"));
    edtLeastMoney->setText(money(u"F_LEASTMONEY"));
    edtIntegral->setText(money(u"F_INTEGRAL"));
    const QString classes = text(u"F_CANGOODSTYPE");
    for (int i = 0; i < chkClasses.size(); ++i) {
        chkClasses[i]->setChecked(classes.contains(TCardTypeLogic::GoodsClasses()[i].Code));
        edtRebates[i]->setText(money(TCardTypeLogic::GoodsClasses()[i].RebateField));
    }
    chkIsTime->setChecked(text(u"F_ISTIME") == u"1"_s);
    chkIsFixed->setChecked(text(u"F_ISFIXED") == u"1"_s);
    chkIsGeneral->setChecked(text(u"F_ISGENERAL") != u"0"_s);
    chkStop->setChecked(text(u"F_STATE") == u"1"_s);
    chkCanChangeMoney->setChecked(text(u"F_CANCHANGEMONEY") == u"1"_s);
    chkIsLeastMoney->setChecked(text(u"F_ISLEASTMONEY") == u"1"_s);
    chkIsHundred->setChecked(text(u"F_ISHUNDRED") == u"1"_s);
    chkIsCopyMoney->setChecked(text(u"F_ISCOPYMONEY") == u"1"_s);
    chkIsCopyWithScale->setChecked(text(u"F_ISCOPYMONEYWITHSCALE") == u"1"_s);
    chkIsVipPrice->setChecked(text(u"F_ISVIPPRICE") == u"1"_s);
    chkIsVipPriceNoCash->setChecked(text(u"F_ISVIPPRICEBYNOCASH") == u"1"_s);
    chkIsRoomCostFree->setChecked(text(u"F_ISROOMCOSTFREE") == u"1"_s);
    chkIsSpecialCard->setChecked(text(u"F_IsSpecialCard") == u"1"_s);
    cbbIntegralType->setCurrentIndex(text(u"F_INTEGRALTYPE") == u"1"_s ? 1 : 0);
    edtClientPrefix->setText(text(u"F_CLIENTPREFIX"));
    edtCreditMoney->setText(money(u"F_CREDITMONEY"));
    edtRemark->setText(text(u"F_REMARK"));
    edtShopID->setText(text(u"F_SHOPID"));
    const auto timeOf = [&c](QStringView f, QTime aDefault) {
        const TField* field = c.FindField(f);
        if (!field || field->IsNull())
            return aDefault;
        const QTime t = field->AsDateTime().toDateTime().time();
        return t.isValid() ? t : aDefault;
    };
    tmStartPeriod->setTime(timeOf(u"F_STARTPERIODTIME", QTime(0, 0)));
    tmEndPeriod->setTime(timeOf(u"F_ENDPERIODTIME", QTime(23, 59, 59)));
    const TField* from = c.FindField(u"F_STARTDATETIME");
    const TField* to = c.FindField(u"F_ENDDATETIME");
    const bool valid = from && to && !from->IsNull() && !to->IsNull();
    chkValidPeriod->setChecked(valid);
    dtStart->setEnabled(valid);
    dtEnd->setEnabled(valid);
    const QDate today = QDate::currentDate();
    dtStart->setDateTime(valid ? from->AsDateTime().toDateTime() : QDateTime(today, QTime(0, 0)));
    dtEnd->setDateTime(valid ? to->AsDateTime().toDateTime()
                             : QDateTime(today.addYears(1), QTime(23, 59)));
    const TField* validity = m_logic.cdsPackage.FindField(u"F_ValidityDay");
    edtValidityDay->setText(validity ? validity->AsString() : u"1"_s);
}

// The boxes into the card type's row, only where they differ, so that an untouched window
// holds no change.
void TCardTypeEdiTForm::storeRecord()
{
    TClientDataSet& c = m_logic.cdsCardType;
    const auto put = [&c](QStringView f, const OleVariant& v, bool aMoney) {
        TField* field = c.FindField(f);
        if (!field)
            return;
        const bool same =
            aMoney ? field->AsCurrency() == v.toCurrency() : field->AsString() == v.toString();
        if (same && !field->IsNull())
            return;
        if (c.State() != dsInsert && c.State() != dsEdit)
            c.Edit();
        if (aMoney)
            field->SetAsCurrency(v.toCurrency());
        else
            field->SetAsString(v.toString());
    };
    put(u"F_ID", OleVariant(edtID->text().trimmed()), false);
    put(u"F_NAME", OleVariant(edtName->text().trimmed()), false);
    put(u"F_PRICE", OleVariant(card_type_edit_frm::amountOf(edtPrice)), true);
    put(u"F_CANCOSTMONEY", OleVariant(card_type_edit_frm::amountOf(edtCanCostMoney)), true);
    put(u"F_DEDUCT", OleVariant(card_type_edit_frm::amountOf(edtDeduct)), true);
    put(u"F_FIRSTLIMITMONEY", OleVariant(card_type_edit_frm::amountOf(edtFirstLimitMoney)), true);
    put(u"F_LEASTMONEY", OleVariant(card_type_edit_frm::amountOf(edtLeastMoney)), true);
    put(u"F_INTEGRAL", OleVariant(card_type_edit_frm::amountOf(edtIntegral)), true);
    // Points of its own make the card earn by the card's points; cleared points go back to
    // the points rules.
    if (card_type_edit_frm::amountOf(edtIntegral) > Currency())
        cbbIntegralType->setCurrentIndex(1);
    else if (card_type_edit_frm::amountOf(edtIntegral) == Currency())
        cbbIntegralType->setCurrentIndex(0);
    // The rule fields change only where the box says otherwise than the row: a field not
    // set reads as 0 or empty, so an untouched window holds no change.
    const auto edit = [&c] {
        if (c.State() != dsInsert && c.State() != dsEdit)
            c.Edit();
    };
    const auto number = [&c, &edit](QStringView f, int aValue) {
        TField* field = c.FindField(f);
        if (!field || (field->IsNull() ? 0 : field->AsInteger()) == aValue)
            return;
        edit();
        field->SetAsInteger(aValue);
    };
    const auto words = [&c, &edit](QStringView f, const QString& aText) {
        TField* field = c.FindField(f);
        if (!field || field->AsString().trimmed() == aText)
            return;
        edit();
        if (aText.isEmpty())
            field->Clear();
        else
            field->SetAsString(aText);
    };
    number(u"F_INTEGRALTYPE", cbbIntegralType->currentIndex());
    const auto flag = [&number](QStringView f, const QCheckBox* aBox) {
        number(f, aBox->isChecked() ? 1 : 0);
    };
    flag(u"F_CANCHANGEMONEY", chkCanChangeMoney);
    flag(u"F_ISLEASTMONEY", chkIsLeastMoney);
    flag(u"F_ISHUNDRED", chkIsHundred);
    flag(u"F_ISCOPYMONEY", chkIsCopyMoney);
    flag(u"F_ISCOPYMONEYWITHSCALE", chkIsCopyWithScale);
    flag(u"F_ISVIPPRICE", chkIsVipPrice);
    flag(u"F_ISVIPPRICEBYNOCASH", chkIsVipPriceNoCash);
    flag(u"F_ISROOMCOSTFREE", chkIsRoomCostFree);
    if (chkIsSpecialCard->isVisibleTo(this))
        flag(u"F_IsSpecialCard", chkIsSpecialCard);
    words(u"F_CLIENTPREFIX", edtClientPrefix->text().trimmed());
    words(u"F_REMARK", edtRemark->text().trimmed());
    if (gSystemParameter.IsUseCredit)
        if (TField* credit = c.FindField(u"F_CREDITMONEY")) {
            const Currency typed = card_type_edit_frm::amountOf(edtCreditMoney);
            if (credit->AsCurrency() != typed || (credit->IsNull() && typed != Currency())) {
                edit();
                credit->SetAsCurrency(typed);
            }
        }
    // Times of day to the second, the validity to the minute the boxes show.
    const auto putTime = [&c, &edit](QStringView f, const QDateTime& aAt, bool aSet,
                                     const QString& aShown) {
        TField* field = c.FindField(f);
        if (!field)
            return;
        const bool same = aSet ? !field->IsNull() && field->AsDateTime().toDateTime().toString(
                                                         aShown) == aAt.toString(aShown)
                               : field->IsNull();
        if (same)
            return;
        edit();
        if (aSet)
            field->SetAsDateTime(TDateTime::fromDateTime(aAt));
        else
            field->Clear();
    };
    const QDate periodDay(1899, 12, 30);
    putTime(u"F_STARTPERIODTIME", QDateTime(periodDay, tmStartPeriod->time()), true, u"HH:mm:ss"_s);
    putTime(u"F_ENDPERIODTIME", QDateTime(periodDay, tmEndPeriod->time()), true, u"HH:mm:ss"_s);
    putTime(u"F_STARTDATETIME", dtStart->dateTime(), chkValidPeriod->isChecked(),
            u"yyyy-MM-dd HH:mm"_s);
    putTime(u"F_ENDDATETIME", dtEnd->dateTime(), chkValidPeriod->isChecked(),
            u"yyyy-MM-dd HH:mm"_s);
    for (int i = 0; i < edtRebates.size(); ++i)
        put(TCardTypeLogic::GoodsClasses()[i].RebateField,
            OleVariant(card_type_edit_frm::amountOf(edtRebates[i])), true);
    put(u"F_ISTIME", OleVariant(QString::number(chkIsTime->isChecked() ? 1 : 0)), false);
    put(u"F_ISFIXED", OleVariant(QString::number(chkIsFixed->isChecked() ? 1 : 0)), false);
    put(u"F_ISGENERAL", OleVariant(QString::number(chkIsGeneral->isChecked() ? 1 : 0)), false);
    put(u"F_STATE", OleVariant(QString::number(chkStop->isChecked() ? 1 : 0)), false);
    TClientDataSet& p = m_logic.cdsPackage;
    if (TField* v = p.FindField(u"F_ValidityDay");
        v && v->AsString() != edtValidityDay->text().trimmed()) {
        if (p.State() != dsInsert && p.State() != dsEdit)
            p.Edit();
        v->SetAsInteger(std::max(1, edtValidityDay->text().trimmed().toInt()));
        p.Post();
    }
}

TCardTypeLogic::SaveStep TCardTypeEdiTForm::bbtnSaveClick()
{
    if (edtFirstLimitMoney->text().trimmed().isEmpty()) {
        edtFirstLimitMoney->setFocus();
        return TCardTypeLogic::SaveStep::Unchanged;
    }
    storeRecord();
    QList<bool> allowed;
    for (QCheckBox* c : std::as_const(chkClasses))
        allowed << (c->isChecked() || c->isHidden());
    const bool wasNew = m_logic.ID().isEmpty();
    QString message;
    const auto step = m_logic.Save(TCardTypeLogic::CanGoodsType(allowed), message);
    switch (step) {
    case TCardTypeLogic::SaveStep::NoCode:
        MsgBox(u"编号不能为空！"_s, MB::ICONERROR);
        edtID->setFocus();
        break;
    case TCardTypeLogic::SaveStep::NoClass:
        MsgBox(u"请至少勾选一项可消费类型！"_s, MB::ICONERROR);
        break;
    case TCardTypeLogic::SaveStep::Refused:
        MsgBox(u"保存信息时有错误产生，请检查！"_s + message, MB::ICONERROR);
        break;
    case TCardTypeLogic::SaveStep::Saved:
        TCardTypeLogic::PushCardTypes();
        showRecord();
        FlashSavedTip(pnlSaved, Qt::red, 1000);
        (wasNew ? edtID : edtName)->setFocus();
        break;
    case TCardTypeLogic::SaveStep::Unchanged:
        break;
    }
    return step;
}

void TCardTypeEdiTForm::AddItem(const QString& aGoodsID)
{
    if (!aGoodsID.isEmpty())
        m_logic.AppendItem(aGoodsID);
}

void TCardTypeEdiTForm::AddPackageTicket(const QString& aTicketTypeID, int aAmount)
{
    if (!aTicketTypeID.isEmpty())
        m_logic.AppendPackageTicket(aTicketTypeID, aAmount);
}

void TCardTypeEdiTForm::SyncRebate(int aClass)
{
    storeRecord();
    if (m_logic.Modified()) {
        MsgBox(u"数据已修改,请先保存!"_s, MB::ICONINFORMATION);
        return;
    }
    // The dialog numbers the discounts in its own order.
    static constexpr int kRebateTypeOfClass[] = {0, 3, 1, 4, 2, 5};
    const int rebateType = kRebateTypeOfClass[std::clamp(aClass, 0, 5)];
    TClientDataSet& c = m_logic.cdsCardType;
    TCardTypeRebateSyncForm sync(this);
    sync.SetValue(m_logic.ID(), c.FieldByName(u"F_NAME")->AsString(), rebateType,
                  c.FieldByName(TCardTypeRebateSyncForm::RebateField(rebateType))->AsCurrency());
    sync.exec();
}
