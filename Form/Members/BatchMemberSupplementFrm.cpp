#include "BatchMemberSupplementFrm.h"

#include "ControlRoutines.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace batch_member_frm {

QString bmfIniPath()
{
    return stationFolder() + u"/GridIni/cxpsBatch.ini"_s;
}

Currency bmfMoney(const QLineEdit* e)
{
    return Currency::fromString(e->text().trimmed(), Currency());
}

QDate bmfDate(const QLineEdit* e)
{
    return QDate::fromString(e->text().trimmed(), u"yyyy-MM-dd"_s);
}

} // namespace batch_member_frm

using namespace batch_member_frm;

TBatchMemberSupplemenTForm::TBatchMemberSupplemenTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"BatchMemberSupplemenTForm"_s);
    setWindowTitle(u"批量新增充值"_s);
    resize(900, 600);

    auto edit = [this](int width = 120) {
        auto* e = new QLineEdit(this);
        e->setMinimumWidth(width);
        return e;
    };
    edtFirst = edit();
    edtDigit = edit();
    edtStart = edit();
    edtAmount = edit();
    edtName = edit(200);
    edtRemark = edit(300);
    auto* numbering = new QGroupBox(u"卡号规则"_s, this);
    auto* grid = new QGridLayout(numbering);
    grid->addWidget(new QLabel(u"卡号前缀"_s), 0, 0);
    grid->addWidget(edtFirst, 0, 1);
    grid->addWidget(new QLabel(u"卡号长度"_s), 0, 2);
    grid->addWidget(edtDigit, 0, 3);
    grid->addWidget(new QLabel(u"起始编号"_s), 1, 0);
    grid->addWidget(edtStart, 1, 1);
    grid->addWidget(new QLabel(u"数量"_s), 1, 2);
    grid->addWidget(edtAmount, 1, 3);
    auto* skipDigits = new QHBoxLayout;
    auto* skipEndings = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        edtNumbers << edit(40);
        edtMantissas << edit(40);
        skipDigits->addWidget(edtNumbers.last());
        skipEndings->addWidget(edtMantissas.last());
    }
    grid->addWidget(new QLabel(u"跳过的数字"_s), 2, 0);
    grid->addLayout(skipDigits, 2, 1, 1, 3);
    grid->addWidget(new QLabel(u"跳过的尾数"_s), 3, 0);
    grid->addLayout(skipEndings, 3, 1, 1, 3);
    grid->addWidget(new QLabel(u"姓   名"_s), 4, 0);
    grid->addWidget(edtName, 4, 1);
    auto* hint = new QLabel(u"如果姓名不填，则默认以卡号作为姓名"_s);
    hint->setStyleSheet(u"color: #1f5fbf"_s);
    grid->addWidget(hint, 4, 2, 1, 2);
    grid->addWidget(new QLabel(u"备   注"_s), 5, 0);
    grid->addWidget(edtRemark, 5, 1, 1, 3);

    pcPages = new QTabWidget(this);
    auto* recharge = new QWidget(pcPages);
    dblcCardType = new QComboBox(recharge);
    dblcCardType->setMinimumWidth(200);
    edtMoney = edit();
    edtCanCostMoney = edit();
    edtPresentMoney = edit();
    cbType = new QComboBox(recharge);
    edtCreditMoney = edit();
    edtStartDate = edit();
    edtEndDate = edit();
    for (QLineEdit* d : {edtStartDate, edtEndDate}) {
        d->setInputMask(u"0000-00-00;_"_s);
        d->setPlaceholderText(u"YYYY-MM-DD"_s);
    }
    auto* form = new QGridLayout(recharge);
    form->addWidget(new QLabel(u"卡 类 型"_s), 0, 0);
    form->addWidget(dblcCardType, 0, 1);
    form->addWidget(new QLabel(u"充值类型"_s), 0, 2);
    form->addWidget(cbType, 0, 3);
    form->addWidget(new QLabel(u"充值金额"_s), 1, 0);
    form->addWidget(edtMoney, 1, 1);
    form->addWidget(new QLabel(u"可消费金额"_s), 1, 2);
    form->addWidget(edtCanCostMoney, 1, 3);
    form->addWidget(new QLabel(u"赠送金额"_s), 2, 0);
    form->addWidget(edtPresentMoney, 2, 1);
    lblCredit = new QLabel(u"信用额度"_s);
    form->addWidget(lblCredit, 2, 2);
    form->addWidget(edtCreditMoney, 2, 3);
    const QString labels[] = {gSystemParameter.GTServe,  gSystemParameter.GTServe1,
                              gSystemParameter.GTServe2, gSystemParameter.GTServe3,
                              gSystemParameter.GTGoods,  gSystemParameter.GTGoods1};
    const bool shown[] = {gSystemParameter.ShowGTServe,
                          gSystemParameter.ShowGTServe1,
                          gSystemParameter.ShowGTServe2,
                          gSystemParameter.ShowGTServe3,
                          true,
                          gSystemParameter.ShowGTGoods1};
    for (int i = 0; i < 6; ++i) {
        edtRebates << edit(80);
        edtRebates.last()->setText(u"100"_s);
        lblRebates << new QLabel(labels[i] + u"折扣(%)"_s);
        form->addWidget(lblRebates.last(), 3 + i / 2, (i % 2) * 2);
        form->addWidget(edtRebates.last(), 3 + i / 2, (i % 2) * 2 + 1);
        lblRebates.last()->setVisible(shown[i]);
        edtRebates.last()->setVisible(shown[i]);
    }
    form->addWidget(new QLabel(u"开始日期"_s), 6, 0);
    form->addWidget(edtStartDate, 6, 1);
    form->addWidget(new QLabel(u"结束日期"_s), 6, 2);
    form->addWidget(edtEndDate, 6, 3);
    form->setRowStretch(7, 1);
    pcPages->addTab(recharge, u"充值"_s);

    cdsItems.AddFieldDef(u"F_AUTOID"_s, ftInteger);
    cdsItems.AddFieldDef(u"F_GOODSID"_s, ftString, 20);
    cdsItems.AddFieldDef(u"F_GOODSNAME"_s, ftString, 50);
    cdsItems.AddFieldDef(u"F_PRICE"_s, ftCurrency);
    cdsItems.AddFieldDef(u"F_AMOUNT"_s, ftCurrency);
    cdsItems.AddFieldDef(u"F_REMARK"_s, ftString, 250);
    cdsItems.CreateDataSet();
    grdItems = new TDataSetGrid(&cdsItems, pcPages);
    grdItems->model()->setColumns({{u"F_AUTOID"_s, u"编号"_s},
                                   {u"F_GOODSID"_s, u"项目编号"_s},
                                   {u"F_GOODSNAME"_s, u"项目名称"_s},
                                   {u"F_PRICE"_s, u"价格"_s, {}, false, true},
                                   {u"F_AMOUNT"_s, u"数量"_s, {}, false, true},
                                   {u"F_REMARK"_s, u"备注"_s}});
    pcPages->addTab(grdItems, u"按次项目"_s);

    btnSave = new QPushButton(u"保存(&S)"_s, this);
    btnClose = new QPushButton(u"返回(&R)"_s, this);
    for (QPushButton* b : {btnSave, btnClose})
        b->setAutoDefault(false);
    pnlSaved = new QFrame(this);
    auto* savedText = new QLabel(TBatchMemberLogic::kSaved.toString(), pnlSaved);
    (new QHBoxLayout(pnlSaved))->addWidget(savedText);
    pnlSaved->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlSaved);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(numbering);
    whole->addWidget(pcPages, 1);
    whole->addLayout(buttons);

    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(dblcCardType, &QComboBox::activated, this, [this] { dblcCardTypeClick(); });

    applyRights();
    loadChoices();
    restoreBoxes();
    edtStart->setFocus();
}

TBatchMemberSupplemenTForm::~TBatchMemberSupplemenTForm()
{
    storeBoxes();
}

void TBatchMemberSupplemenTForm::applyRights()
{
    edtCreditMoney->setText(u"0"_s);
    edtCreditMoney->setEnabled(HasRight(159));
    lblCredit->setVisible(gSystemParameter.IsUseCredit);
    edtCreditMoney->setVisible(gSystemParameter.IsUseCredit);
    setMoneyBoxesEditable(HasRight(73));
    edtPresentMoney->setEnabled(gSystemParameter.EnableClientPresentMoney);
    edtMoney->setText(u"0"_s);
    edtCanCostMoney->setText(u"0"_s);
    edtPresentMoney->setText(u"0"_s);
}

void TBatchMemberSupplemenTForm::setMoneyBoxesEditable(bool aEditable)
{
    for (QLineEdit* e : edtRebates)
        e->setReadOnly(!aEditable);
    edtMoney->setReadOnly(!aEditable);
    edtCanCostMoney->setReadOnly(!aEditable);
}

void TBatchMemberSupplemenTForm::loadChoices()
{
    TBatchMemberLogic::LoadCardTypes(cdsCardType, cdsCardTypeByTime);
    dblcCardType->addItem(QString(), QString());
    for (cdsCardType.First(); !cdsCardType.Eof(); cdsCardType.Next()) {
        const QString id = cdsCardType.FieldByName(u"F_ID")->AsString();
        dblcCardType->addItem(id + u' ' + cdsCardType.FieldByName(u"F_NAME")->AsString(), id);
    }
    cbType->addItems({u"现金"_s, u"银行卡"_s});
    if (CdsDSSM && CdsDSSM->cdsCheckoutTypeSuplent && CdsDSSM->cdsCheckoutTypeSuplent->Active()) {
        TClientDataSet pays;
        pays.SetData(CdsDSSM->cdsCheckoutTypeSuplent->Data());
        for (pays.First(); !pays.Eof(); pays.Next()) {
            const QString name = pays.FieldByName(u"F_Name")->AsString();
            if (name != u"银行卡"_s)
                cbType->addItem(name);
        }
    }
}

void TBatchMemberSupplemenTForm::restoreBoxes()
{
    const TIniFile ini(bmfIniPath());
    const QString s = u"cxpsBatch"_s;
    edtDigit->setText(ini.ReadString(s, u"edtDigit"_s, QString()));
    edtFirst->setText(ini.ReadString(s, u"edtFirst"_s, QString()));
    for (int i = 0; i < 5; ++i) {
        edtNumbers[i]->setText(ini.ReadString(s, u"edtNumber%1"_s.arg(i + 1), QString()));
        edtMantissas[i]->setText(ini.ReadString(s, u"edtMantissa%1"_s.arg(i + 1), QString()));
    }
}

void TBatchMemberSupplemenTForm::storeBoxes() const
{
    try {
        QDir().mkpath(stationFolder() + u"/GridIni"_s);
        const TIniFile ini(bmfIniPath());
        const QString s = u"cxpsBatch"_s;
        ini.WriteString(s, u"edtDigit"_s, edtDigit->text());
        ini.WriteString(s, u"edtFirst"_s, edtFirst->text());
        for (int i = 0; i < 5; ++i) {
            ini.WriteString(s, u"edtNumber%1"_s.arg(i + 1), edtNumbers[i]->text());
            ini.WriteString(s, u"edtMantissa%1"_s.arg(i + 1), edtMantissas[i]->text());
        }
    } catch (const std::exception&) {
        // The boxes are a convenience: a folder that cannot be written keeps nothing.
    }
}

void TBatchMemberSupplemenTForm::dblcCardTypeClick()
{
    const QString id = dblcCardType->currentData().toString();
    cdsItems.EmptyDataSet();
    m_cardPrice = m_cardCanCost = m_cardIntegral = m_cardFirstLimit = Currency();
    if (id.isEmpty() || !cdsCardType.Locate(u"F_ID"_s, OleVariant(id)))
        return;
    auto money = [this](QStringView f) {
        TField* field = cdsCardType.FindField(f);
        return field ? field->AsCurrency() : Currency();
    };
    m_cardPrice = money(u"F_PRICE");
    m_cardCanCost = money(u"F_CANCOSTMONEY");
    m_cardIntegral = money(u"F_INTEGRAL");
    m_cardFirstLimit = money(u"F_FIRSTLIMITMONEY");
    edtMoney->setText(m_cardPrice.toString());
    if (gSystemParameter.EnableClientPresentMoney) {
        edtCanCostMoney->setText(m_cardPrice.toString());
        edtPresentMoney->setText((m_cardCanCost - m_cardPrice).toString());
    } else {
        edtCanCostMoney->setText(m_cardCanCost.toString());
        edtPresentMoney->setText(u"0"_s);
    }
    const char16_t* rebates[] = {u"F_SERVEREBATE",  u"F_SERVEREBATE1", u"F_SERVEREBATE2",
                                 u"F_SERVEREBATE3", u"F_GOODSREBATE",  u"F_GOODSREBATE1"};
    for (int i = 0; i < 6; ++i)
        edtRebates[i]->setText(money(rebates[i]).toString());
    edtCreditMoney->setText(money(u"F_CREDITMONEY").toString());
    setMoneyBoxesEditable(HasRight(73));
    const TField* change = cdsCardType.FindField(u"F_CANCHANGEMONEY");
    const bool canChange = change && change->AsInteger() == 1;
    edtMoney->setReadOnly(!canChange);
    edtCanCostMoney->setReadOnly(!canChange);
    grdItems->view()->setEditTriggers(canChange ? QAbstractItemView::AllEditTriggers
                                                : QAbstractItemView::NoEditTriggers);
    for (cdsCardTypeByTime.First(); !cdsCardTypeByTime.Eof(); cdsCardTypeByTime.Next()) {
        if (cdsCardTypeByTime.FieldByName(u"F_CARDTYPEID")->AsString() != id)
            continue;
        cdsItems.Append();
        for (const char16_t* f :
             {u"F_AUTOID", u"F_GOODSID", u"F_GOODSNAME", u"F_PRICE", u"F_AMOUNT", u"F_REMARK"})
            if (const TField* from = cdsCardTypeByTime.FindField(f))
                cdsItems.FieldByName(f)->SetValue(from->Value());
        cdsItems.Post();
    }
}

TBatchMemberInput TBatchMemberSupplemenTForm::Input() const
{
    TBatchMemberInput in;
    in.run.prefix = edtFirst->text();
    in.run.length = edtDigit->text();
    in.run.start = edtStart->text();
    in.run.count = edtAmount->text();
    for (int i = 0; i < 5; ++i) {
        in.run.skipDigits << edtNumbers[i]->text();
        in.run.skipEndings << edtMantissas[i]->text();
    }
    in.name = edtName->text();
    in.remark = edtRemark->text();
    in.cardTypeId = dblcCardType->currentData().toString();
    in.money = bmfMoney(edtMoney);
    in.canCostMoney = bmfMoney(edtCanCostMoney);
    in.presentMoney = bmfMoney(edtPresentMoney);
    in.cardMoney = m_cardPrice;
    in.cardCanCostMoney = m_cardCanCost;
    in.integral = m_cardIntegral;
    in.firstLimitMoney = m_cardFirstLimit;
    in.payType = cbType->currentText();
    in.rebates.clear();
    for (int i = 0; i < 6; ++i) {
        in.rebates << edtRebates[i]->text();
        in.rebateLabels[i] = lblRebates[i]->text().chopped(5); // without "折扣(%)"
    }
    in.creditLimit = bmfMoney(edtCreditMoney);
    in.startDate = bmfDate(edtStartDate);
    in.endDate = bmfDate(edtEndDate);
    if (!in.cardTypeId.isEmpty()) {
        TClientDataSet items;
        items.SetData(cdsItems.Data());
        for (items.First(); !items.Eof(); items.Next())
            in.items << TBatchMemberTimeItem{items.FieldByName(u"F_GOODSID")->AsString(),
                                             items.FieldByName(u"F_PRICE")->AsCurrency(),
                                             items.FieldByName(u"F_AMOUNT")->AsCurrency()};
    }
    return in;
}

void TBatchMemberSupplemenTForm::btnSaveClick()
{
    const TBatchMemberInput in = Input();
    QString error;
    const QStringList numbers = TBatchMemberLogic::Numbers(in.run, error);
    if (!error.isEmpty()) {
        MsgBox(error, MB::ICONINFORMATION);
        return;
    }
    if (MsgBox(TBatchMemberLogic::Question(in.run, numbers), msgBoxCaption(),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    m_logic.Build(in, numbers);
    int errors = 0;
    QString message;
    if (!m_logic.Save(errors, message)) {
        MsgBox(u"有错误产生,请检查!"_s + message, MB::ICONINFORMATION);
        return;
    }
    FlashSavedTip(pnlSaved, Qt::red, 1000);
    for (QLineEdit* e :
         {edtStart, edtName, edtAmount, edtStartDate, edtEndDate, edtRebates[0], edtRebates[4]})
        e->clear();
}

void TBatchMemberSupplemenTForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(event);
}
