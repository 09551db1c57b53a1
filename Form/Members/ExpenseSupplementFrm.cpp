/*
 * Recharges a consumption card, or pays its whole balance out and disables it, with a page for
 * each. CardExit or SetACardID leads to LoadCard, which applies the page's rules and fills
 * cdsExpenseCard and, for a refund, the consumption lines. SumPayments then checks the amounts and
 * writes payType, buildSave turns card, record and payments into three change packets, and
 * btnSaveClick sends them, logs, prints and empties the window. FType, read through isRefund,
 * tells the methods which page they serve. m_settingAmounts silences the amount handlers while
 * code writes to the fields.
 */
#include "ExpenseSupplementFrm.h"

#include "ExpenseCardDeskLogic.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "ExpenseCardRecord.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "datamodules/BaseDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace expense_supplement_frm {

namespace C = ExpenseCardRecord::Card;
const QString kSupplement = u"Supplement"_s;
const QString kReceiptStep = u"consumption-card supplement receipt"_s;

// An amount field as money; empty or not a number counts 0 (the field shows "0" then).
Currency amountOf(const QLineEdit* aField)
{
    return Currency::parse(aField->text().trimmed()).value_or(Currency());
}

// Reads a card field as text, empty when no card is loaded or the field is missing, so showCard
// can call it on a closed dataset and blank its labels. The const_cast is there for FindField; the
// card is not changed.
QString supplementCardText(const TClientDataSet& aCard, QStringView aField)
{
    TField* f = aCard.Active() && aCard.RecordCount() > 0
                    ? const_cast<TClientDataSet&>(aCard).FindField(aField.toString())
                    : nullptr;
    return f ? f->AsString() : QString();
}

// The worker lines of the refund statement, each headship as its order index ten digits
// wide, so that the workers of a line sort as the headships do.
void refundStatementWorkers(const OleVariant& aWorkers, TClientDataSet& oWorkers)
{
    oWorkers.Close();
    if (aWorkers.isNull())
        return;
    oWorkers.SetData(aWorkers);
    TClientDataSet* headships = BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr;
    TField* headship = oWorkers.FindField(u"F_HEADSHIPID"_s);
    if (!headship || !headships || !headships->Active())
        return;
    TClientDataSet walk;
    walk.CloneCursor(headships, true);
    for (oWorkers.First(); !oWorkers.Eof(); oWorkers.Next()) {
        if (!walk.Locate(u"F_ID"_s, OleVariant(headship->AsString())))
            continue;
        oWorkers.Edit();
        // The digits are padded because the index compares text: 12 would sort before 3, but
        // 0000000012 comes after 0000000003. The number overwrites the headship id in this
        // printing copy; a worker whose headship is not in the list keeps the id.
        headship->SetAsString(
            walk.FieldByName(u"F_ORDERINDEX"_s)->AsString().rightJustified(10, u'0'));
        oWorkers.Post();
    }
    // Set after the loop: with the index active, changing F_HEADSHIPID would move the row, and the
    // walk could skip or repeat lines.
    oWorkers.SetIndexFieldNames(u"F_CONSUMEID;F_HEADSHIPID"_s);
}

// The refund statement: the card's lines by bill and item, their workers beneath.
void printRefundStatement(const OleVariant& aLines, const OleVariant& aWorkers,
                          const QMap<QString, QString>& aVariables, int aCopies, bool aPreview)
{
    TClientDataSet lines;
    TClientDataSet workers;
    if (!aLines.isNull()) {
        TClientDataSet stored;
        stored.SetData(aLines);
        // The item's name from the shared goods list, as the grid shows it.
        ExpenseCardDesk::CopyWithTexts(stored, {u"F_GoodsName"_s}, lines);
        TField* name = lines.FieldByName(u"F_GoodsName"_s);
        for (lines.First(); !lines.Eof(); lines.Next()) {
            if (!name->AsString().isEmpty())
                continue;
            lines.Edit();
            name->SetAsString(GetGoodsNameByID(lines.FieldByName(u"F_GOODSID"_s)->AsString()));
            lines.Post();
        }
        lines.SetIndexFieldNames(u"F_RECEIVEID;F_GOODSID"_s);
    }
    refundStatementWorkers(aWorkers, workers);
    ExpenseCardDesk::TDeskReceipt r;
    r.Template = u"ExpenseCardConsume.frf"_s;
    r.DataName = u"cdsConsume"_s;
    r.Data = &lines;
    r.MoreData = {{u"cdsConsumeWorker"_s, &workers}};
    r.Variables = aVariables;
    r.Copies = aCopies;
    r.Preview = aPreview;
    ExpenseCardDesk::PrintReceipt(r);
}

// The packets of a receipt travel with the operation; the step makes them datasets again.
void printSupplementReceipt(const TCommittedCheckout& aDone)
{
    // Runs as the after-commit step, apart from any window: what it needs comes in aDone, under
    // the keys printAfterCommit wrote. The variables travel as variants and become strings again
    // here.
    QMap<QString, QString> variables;
    const QVariantMap vars = aDone.Extra.value(u"variables"_s).toMap();
    for (auto it = vars.cbegin(); it != vars.cend(); ++it)
        variables.insert(it.key(), it.value().toString());
    const int copies = aDone.Extra.value(u"copies"_s).toInt();
    if (aDone.Extra.value(u"refund"_s).toBool()) {
        printRefundStatement(aDone.Consume, aDone.ConsumeWorker, variables, copies, false);
        return;
    }
    TClientDataSet record;
    if (!aDone.CheckOut.isNull())
        record.SetData(aDone.CheckOut);
    ExpenseCardDesk::TDeskReceipt r;
    r.Template = u"ExpenseSupplement.frf"_s;
    r.DataName = u"cdsExpenseSupplement"_s;
    r.Data = &record;
    r.Variables = variables;
    r.Copies = copies;
    ExpenseCardDesk::PrintReceipt(r);
}

} // namespace expense_supplement_frm

TExpenseSupplementForm::TExpenseSupplementForm(QWidget* parent) : TBaseForm(parent)
{
    using namespace expense_supplement_frm;
    setObjectName(u"ExpenseSupplementForm"_s);
    setWindowTitle(u"消费卡充值退款"_s);
    SetEnterMovesFocus(true);
    // Puts the receipt step on the card-supplement road before any save can reach
    // printAfterCommit, which starts that road. The step is asked to run on the user-interface
    // thread.
    TCheckoutAfterCommit::Install(kReceiptStep, &printSupplementReceipt,
                                  TCheckoutAfterCommit::Thread::UserInterface,
                                  TCheckoutRoad::CardSupplement);
    auto* root = new QVBoxLayout(this);

    auto* head = new QGroupBox(u"消费卡"_s, this);
    auto* h = new QGridLayout(head);
    edtCardID = new QLineEdit(head);
    edtCardID->setObjectName(u"edtCardID"_s);
    edtName = new QLineEdit(head);
    edtMoveTel = new QLineEdit(head);
    const auto value = [head] { return new QLabel(head); };
    lblCanCost = value();
    lblUsed = value();
    lblSupplementTotal = value();
    lblType = value();
    lblMoneyIn = value();
    lblMoneyOut = value();
    const std::pair<const char16_t*, QWidget*> cells[] = {
        {u"卡    号", edtCardID},  {u"姓    名", edtName},    {u"手    机", edtMoveTel},
        {u"可用余额", lblCanCost}, {u"消费金额", lblUsed},    {u"充值累计", lblSupplementTotal},
        {u"类    型", lblType},    {u"转入金额", lblMoneyIn}, {u"转出金额", lblMoneyOut}};
    int at = 0;
    for (const auto& [caption, w] : cells) {
        h->addWidget(new QLabel(QString::fromUtf16(caption), head), at / 3, (at % 3) * 2);
        h->addWidget(w, at / 3, (at % 3) * 2 + 1);
        ++at;
    }
    root->addWidget(head);

    // Makes an amount field that starts at 0 and takes at most four decimals. The pattern also
    // lets an empty text through, which amountOf counts as 0.
    const auto amount = [](QWidget* aParent) {
        auto* e = new QLineEdit(u"0"_s, aParent);
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(u"-?[0-9]*(\\.[0-9]{0,4})?"_s), e));
        return e;
    };
    // Builds the payment rows both pages share and hands the widgets back through the references,
    // so each page fills its own members. Rows 0 to 4 are used here; the refund page adds row 5
    // for what is still to be paid.
    const auto page = [&](QLineEdit*& cash, QLineEdit*& bank, QComboBox*& o1, QLineEdit*& a1,
                          QComboBox*& o2, QLineEdit*& a2, QLabel*& total, const QString& caption,
                          QGridLayout*& grid) {
        auto* w = new QWidget;
        grid = new QGridLayout(w);
        cash = amount(w);
        bank = amount(w);
        o1 = new QComboBox(w);
        o2 = new QComboBox(w);
        a1 = amount(w);
        a2 = amount(w);
        a1->setEnabled(false);
        a2->setEnabled(false);
        total = new QLabel(u"0"_s, w);
        grid->addWidget(new QLabel(u"现金"_s, w), 0, 0);
        grid->addWidget(cash, 0, 1);
        grid->addWidget(new QLabel(u"银行卡"_s, w), 1, 0);
        grid->addWidget(bank, 1, 1);
        grid->addWidget(o1, 2, 0);
        grid->addWidget(a1, 2, 1);
        grid->addWidget(o2, 3, 0);
        grid->addWidget(a2, 3, 1);
        grid->addWidget(new QLabel(caption, w), 4, 0);
        grid->addWidget(total, 4, 1);
        for (QComboBox* o : {o1, o2}) {
            o->addItem(QString());
            o->setFocusPolicy(Qt::ClickFocus);
        }
        return w;
    };
    pcMain = new QTabWidget(this);
    QGridLayout* sg = nullptr;
    QGridLayout* rg = nullptr;
    pcMain->addTab(page(edtCash, edtBank, cbOther1, edtOther1, cbOther2, edtOther2, lblTotal,
                        u"充值合计"_s, sg),
                   u"充值"_s);
    QWidget* refund = page(edtRCash, edtRBank, cbROther1, edtROther1, cbROther2, edtROther2,
                           lblRTotal, u"退款合计"_s, rg);
    lblRNeed = new QLabel(u"0"_s, refund);
    rg->addWidget(new QLabel(u"还需退款："_s, refund), 5, 0);
    rg->addWidget(lblRNeed, 5, 1);
    grdConsume = new TDataSetGrid(&cdsConsume, refund);
    grdConsume->model()->setColumns({{u"F_ExpenseCardID"_s, u"消费卡"_s},
                                     {u"F_GOODSID"_s, u"消费项目"_s},
                                     {u"F_AMOUNT"_s, u"数量"_s},
                                     {u"F_GATHERINGSUM"_s, u"金额"_s},
                                     {u"F_WORKERTEXT"_s, u"职员"_s},
                                     {u"F_HANDBRANDID"_s, u"手牌"_s},
                                     {u"F_ROOMID"_s, u"房间"_s},
                                     {u"F_PRICE"_s, u"现价"_s},
                                     {u"F_RECEIVABLESUM"_s, u"应收金额"_s},
                                     {u"F_ExpenseCardCode"_s, u"唯一码"_s},
                                     {u"F_RECEIVEID"_s, u"接待单号"_s}});
    grdConsume->model()->setFooters({{u"F_GATHERINGSUM"_s, TGridFooter::Sum, u"合计:0"_s}});
    grdConsume->updateStrips();
    // The worker lines of the line under the cursor, beneath it.
    grdConsumeWorker = new TDataSetGrid(&m_lineWorkers, refund);
    grdConsumeWorker->setObjectName(u"grdConsumeWorker"_s);
    grdConsumeWorker->model()->setColumns({{u"F_WORKERID"_s, u"职员"_s}});
    grdConsumeWorker->setMaximumHeight(120);
    auto* linesBox = new QVBoxLayout;
    linesBox->addWidget(grdConsume, 1);
    linesBox->addWidget(grdConsumeWorker);
    rg->addLayout(linesBox, 0, 2, 7, 1);
    rg->setColumnStretch(2, 1);
    for (QGridLayout* g : {sg, rg})
        g->setRowStretch(6, 1);
    pcMain->addTab(refund, u"退款"_s);
    root->addWidget(pcMain, 1);

    auto* bar = new QHBoxLayout;
    chkAutoPrint = new QCheckBox(u"自动打印"_s, this);
    chkAutoPrint->setChecked(true);
    edtAmount = new QLineEdit(u"1"_s, this);
    edtAmount->setMaximumWidth(60);
    edtAmount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), edtAmount));
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    btnSave->setObjectName(u"bbtnSave"_s);
    bbtnPrint = new QPushButton(u"打印预览(&P)"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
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
    bar->addWidget(bbtnPrint);
    bar->addWidget(bbtnReturn);
    root->addLayout(bar);

    // The other payment types: not stopped, taken at checkout, not cash, credit, stored value
    // or bank card.
    TClientDataSet* types = BaseDSSM ? BaseDSSM->cdsT_CHECKOUTTYPE : nullptr;
    if (types && types->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(types, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            TField* stop = walk.FindField(u"F_IsStop"_s);
            TField* checkout = walk.FindField(u"F_IsCheckout"_s);
            const QString name = walk.FieldByName(u"F_NAME"_s)->AsString();
            if ((stop && stop->AsInteger() != 0) || (checkout && checkout->AsInteger() != 1) ||
                name == u"现金"_s || name == u"挂帐"_s || name == u"储值卡"_s ||
                name == u"银行卡"_s)
                continue;
            for (QComboBox* o : {cbOther1, cbOther2, cbROther1, cbROther2})
                o->addItem(name);
        }
    }

    connect(edtCardID, &QLineEdit::editingFinished, this, [this] { CardExit(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(bbtnPrint, &QPushButton::clicked, this, [this] { bbtnPrintClick(); });
    connect(bbtnReturn, &QPushButton::clicked, this, [this] { close(); });
    for (const auto& [list, field] : {std::pair{cbOther1, edtOther1},
                                      {cbOther2, edtOther2},
                                      {cbROther1, edtROther1},
                                      {cbROther2, edtROther2}})
        connect(list, &QComboBox::currentTextChanged, this, [field](const QString& aName) {
            field->setEnabled(!aName.isEmpty());
            if (!aName.isEmpty())
                field->setFocus();
        });
    // setText inside the handler raises textChanged again, and the flag stops that second round.
    // An emptied field or a negative amount turns to 0 at once: typing -5 in the cash field leaves
    // 0. This covers the recharge page; RefundCashChanged does the like for the refund fields.
    for (QLineEdit* e : {edtCash, edtBank, edtOther1, edtOther2})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (m_settingAmounts)
                return;
            m_settingAmounts = true;
            for (QLineEdit* f : {edtCash, edtBank, edtOther1, edtOther2})
                if (f->text().trimmed().isEmpty() ||
                    expense_supplement_frm::amountOf(f) < Currency())
                    f->setText(u"0"_s);
            m_settingAmounts = false;
        });
    for (QLineEdit* e :
         {edtCash, edtBank, edtOther1, edtOther2, edtRCash, edtRBank, edtROther1, edtROther2})
        connect(e, &QLineEdit::editingFinished, this, [this] { SumPayments(); });
    // textEdited comes from typing alone, so the balance that LoadCard writes into the field does
    // not start the redistribution.
    connect(edtRCash, &QLineEdit::textEdited, this, [this] { RefundCashChanged(); });
    // The selection model goes with the grid's model; setting another model on the view would
    // leave this connection on the old one.
    connect(grdConsume->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showWorkersOfLine(); });
    // A card is loaded under the rules of one page, so changing pages drops it and its lines.
    // FType must be set before ApplyMode, which asks isRefund.
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int) {
        cdsExpenseCard.Close();
        cdsConsume.Close();
        cdsConsumeWorker.Close();
        grdConsume->model()->refresh();
        showWorkersOfLine();
        FType = pcMain->currentIndex() == 0 ? expense_supplement_frm::kSupplement : u"Refund"_s;
        ApplyMode();
    });
    ApplyMode();
}

// setCurrentIndex raises currentChanged only when the page really changes, so ApplyMode is called
// here as well for a window already on the right page. A page change closes the loaded card, so
// the type has to be set before SetACardID.
void TExpenseSupplementForm::SetAType(const QString& aType)
{
    FType = aType;
    pcMain->setCurrentIndex(aType == expense_supplement_frm::kSupplement ? 0 : 1);
    ApplyMode();
}

// A non-empty FCardID also keeps ApplyMode from emptying the inputs; btnSaveClick clears it after
// a save. An empty number loads nothing.
void TExpenseSupplementForm::SetACardID(const QString& aCardID)
{
    FCardID = aCardID;
    if (aCardID.isEmpty())
        return;
    edtCardID->setText(aCardID);
    LoadCard(aCardID);
    edtName->setFocus();
}

bool TExpenseSupplementForm::isRefund() const
{
    return FType != expense_supplement_frm::kSupplement;
}

// The one place that picks the payment fields of the active page; through it SumPayments and
// buildSave run the same code for both modes.
TExpenseSupplementForm::TAmounts TExpenseSupplementForm::amounts() const
{
    if (isRefund())
        return {edtRCash, edtRBank, cbROther1, edtROther1, cbROther2, edtROther2};
    return {edtCash, edtBank, cbOther1, edtOther1, cbOther2, edtOther2};
}

Currency TExpenseSupplementForm::balance() const
{
    return cdsExpenseCard.Active() && cdsExpenseCard.RecordCount() > 0
               ? const_cast<TClientDataSet&>(cdsExpenseCard)
                     .FieldByName(expense_supplement_frm::C::CanCostMoney.toString())
                     ->AsCurrency()
               : Currency();
}

void TExpenseSupplementForm::ApplyMode()
{
    resize(isRefund() ? 1010 : 730, height());
    bbtnPrint->setVisible(isRefund());
    if (FCardID.isEmpty())
        ResetInputs();
}

// Works on the inputs and leaves the card dataset alone. The refund cash takes balance(), which is
// 0 once the card is closed, so code that drops a card closes it before coming here.
void TExpenseSupplementForm::ResetInputs()
{
    m_settingAmounts = true;
    FSupplementTotalMoney = u"0"_s;
    for (QLineEdit* e : {edtCash, edtBank, edtOther1, edtOther2, edtRBank, edtROther1, edtROther2})
        e->setText(u"0"_s);
    edtRCash->setText(balance().toString());
    for (QComboBox* o : {cbOther1, cbOther2, cbROther1, cbROther2})
        o->setCurrentIndex(0);
    for (QLineEdit* e : {edtOther1, edtOther2, edtROther1, edtROther2})
        e->setEnabled(false);
    lblTotal->setText(u"0"_s);
    lblRTotal->setText(u"0"_s);
    lblRNeed->setText(u"0"_s);
    m_settingAmounts = false;
    edtCardID->clear();
    edtCardID->setFocus();
}

void TExpenseSupplementForm::showCard()
{
    using namespace expense_supplement_frm;
    const TClientDataSet& c = cdsExpenseCard;
    edtName->setText(supplementCardText(c, C::Name));
    edtMoveTel->setText(supplementCardText(c, C::MoveTel));
    lblCanCost->setText(supplementCardText(c, C::CanCostMoney));
    lblUsed->setText(supplementCardText(c, C::CurrentUsedMoney));
    lblSupplementTotal->setText(supplementCardText(c, C::SupplementTotalMoney));
    lblType->setText(supplementCardText(c, C::Type));
    lblMoneyIn->setText(supplementCardText(c, C::MoneyIn));
    lblMoneyOut->setText(supplementCardText(c, C::MoneyOut));
}

// An empty message clears without a word, as when the user declines to recharge the master card.
// The dataset is closed before showCard so that the labels go blank.
void TExpenseSupplementForm::clearCard(const QString& aMessage)
{
    if (!aMessage.isEmpty())
        MsgBox(aMessage, MB::OK | MB::ICONINFORMATION);
    cdsExpenseCard.Close();
    showCard();
    edtCardID->clear();
    edtCardID->setFocus();
}

void TExpenseSupplementForm::CardExit()
{
    const QString text = edtCardID->text().trimmed();
    // ResetInputs leaves this field empty and focused, so leaving it empty is normal and looks
    // nothing up.
    if (text.isEmpty())
        return;
    // A reader's internal code, or the card number itself.
    QString card = ExpenseCardDesk::CardOfInternalCode(text);
    if (card.isEmpty())
        card = text;
    edtCardID->setText(card);
    LoadCard(card);
}

// Loads the card and applies the page's rules; false means the operation cannot go on with it. A
// recharge ends after the member and master checks. A refund goes on: the card must not be
// disabled and have no tags bound, its lines are shown, open bills are checked out, and last the
// balance is offered as cash.
bool TExpenseSupplementForm::LoadCard(const QString& aCardID)
{
    using namespace expense_supplement_frm;
    m_rechargedSlave.clear();
    if (!ExpenseCardDesk::LoadCard(aCardID, cdsExpenseCard)) {
        clearCard(u"消费卡不存在!"_s);
        return false;
    }
    if (supplementCardText(cdsExpenseCard, C::Type) == C::TypeMember) {
        clearCard(u"会员卡不允许在此充值或退款!"_s);
        return false;
    }
    const QString number = supplementCardText(cdsExpenseCard, C::CardID);
    if (!isRefund()) {
        // A slave card's recharge goes to its master. With slave S bound to master M, a yes runs
        // LoadCard again for M, and a no, the default button, clears the card. The recursion ends
        // at a card whose master is empty or itself.
        const QString master = ExpenseCardDesk::MasterOf(number);
        if (ExpenseCardDesk::CardsOfUniqueCode(supplementCardText(cdsExpenseCard, C::UniqueCode)) >
                1 &&
            !master.isEmpty() && master != number) {
            if (MsgBox(u"消费卡["_s + number +
                           u"] 是从卡,充值将会把金额充入主卡,确认要给主卡充值么？"_s,
                       MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES) {
                clearCard({});
                return false;
            }
            edtCardID->setText(master);
            const bool loaded = LoadCard(master);
            // Set after the inner call, because that call clears it at its start. buildSave uses
            // it for the remark that names the slave.
            if (loaded)
                m_rechargedSlave = number;
            return loaded;
        }
        showCard();
        return true;
    }
    // Tested after the recharge branch: a disabled card can be recharged, and buildSave makes it
    // usable again, but it cannot be refunded.
    if (supplementCardText(cdsExpenseCard, C::State) == C::StateDisabled) {
        clearCard(u"禁用的消费卡不允许退卡操作!"_s);
        return false;
    }
    TClientDataSet tags;
    tags.SetData(ExpenseCardDesk::TagsOfCard(number));
    if (tags.Active() && tags.RecordCount() > 0) {
        showCard();
        MsgBox(u"未解绑["_s + tags.FieldByName(u"F_SHOWID"_s)->AsString() +
                   u"]手牌,不允许退款,请先解绑手牌!"_s,
               MB::OK | MB::ICONINFORMATION);
        return false;
    }
    {
        TClientDataSet stored;
        stored.SetData(ExpenseCardDesk::CardLines(number));
        cdsConsumeWorker.Close();
        cdsConsumeWorker.SetData(ExpenseCardDesk::CardWorkerLines(number));
        ExpenseCardDesk::ShowLineWorkers(stored, cdsConsumeWorker, cdsConsume);
    }
    ExpenseCardDesk::ShowLineTexts(cdsConsume);
    grdConsume->model()->refresh();
    if (grdConsume->model()->rowCount() > 0)
        grdConsume->view()->setCurrentIndex(grdConsume->model()->index(0, 0));
    showWorkersOfLine();
    bool open = false;
    if (cdsConsume.Active())
        for (cdsConsume.First(); !cdsConsume.Eof(); cdsConsume.Next())
            open =
                open || cdsConsume.FieldByName(u"F_CHECKOUTID"_s)->AsString().trimmed().isEmpty();
    if (open) {
        if (MsgBox(u"消费卡["_s + number + u"] 有未转为结账的单子是否全部转为结账!"_s,
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES) {
            edtCardID->setFocus();
            edtCardID->selectAll();
            return false;
        }
        QString message;
        if (!ExpenseCardDesk::CheckOutCard(number, message)) {
            MsgBox(u"消费卡["_s + number + u"] 消费单全部转为结账失败! 请检查"_s,
                   MB::OK | MB::ICONINFORMATION);
            edtCardID->setFocus();
            edtCardID->selectAll();
            return false;
        }
        // The checkout took what the bills still owed: the balance to pay out is the
        // server's after it.
        ExpenseCardDesk::LoadCard(number, cdsExpenseCard);
    }
    showCard();
    m_settingAmounts = true;
    // The refund starts as all cash: with a balance of 80 the cash field and 还需退款 both show 80,
    // until SumPayments sets the latter to the balance less the sum entered, here 0.
    edtRCash->setText(balance().toString());
    lblRNeed->setText(balance().toString());
    m_settingAmounts = false;
    edtRCash->setFocus();
    edtRCash->selectAll();
    return true;
}

// The lower grid follows the current line through a clone of cdsConsumeWorker with its own filter;
// cdsConsumeWorker itself stays unfiltered for the printed statement. The clone is closed first,
// so with no lines loaded the grid is empty.
void TExpenseSupplementForm::showWorkersOfLine()
{
    m_lineWorkers.Close();
    QString line;
    if (cdsConsume.Active() && cdsConsumeWorker.Active()) {
        const int row = grdConsume->view()->currentIndex().row();
        TClientDataSet& shown = grdConsume->model()->cursor();
        if (row >= 0 && row < grdConsume->model()->rowCount()) {
            // Grid rows count from 0 and record numbers from 1. The record is taken from the
            // model's own cursor so that it is the line the user sees.
            shown.SetRecNo(row + 1);
            line = shown.FieldByName(u"F_ID"_s)->AsString();
        }
        m_lineWorkers.CloneCursor(&cdsConsumeWorker, true);
        // A quote inside the id is doubled to stay part of the filter's text constant: A'1 becomes
        // A''1.
        line.replace(u'\'', u"''"_s);
        m_lineWorkers.SetFilter(u"F_CONSUMEID = '"_s + line + u'\'');
        m_lineWorkers.SetFiltered(true);
        ExpenseCardDesk::ShowWorkerNumbers(m_lineWorkers);
    }
    grdConsumeWorker->model()->refresh();
}

// Spreads the balance while the cash amount is typed: what cash and the two other types leave goes
// to the bank card. With a balance of 100 and 20 in another type, cash 30 gives bank card 50. Cash
// above the balance is cut to it first. Typing in the other fields does not come here; SumPayments
// checks the sum when they are left.
void TExpenseSupplementForm::RefundCashChanged()
{
    using namespace expense_supplement_frm;
    if (m_settingAmounts)
        return;
    m_settingAmounts = true;
    for (QLineEdit* f : {edtRCash, edtROther1, edtROther2})
        if (f->text().trimmed().isEmpty() || amountOf(f) < Currency())
            f->setText(u"0"_s);
    if (amountOf(edtRCash) > balance()) {
        edtRCash->setText(balance().toString());
        edtRCash->selectAll();
    }
    edtRBank->setText(
        (balance() - amountOf(edtRCash) - amountOf(edtROther1) - amountOf(edtROther2)).toString());
    m_settingAmounts = false;
}

// Rebuilds payType from the amounts above 0, as [type]:amount one after another; the browsing
// window counts the brackets to tell one payment type from several. btnSaveClick must call it
// before buildSave, which stores payType and compares it. A recharge passes here even at 0, which
// buildSave then refuses.
bool TExpenseSupplementForm::SumPayments()
{
    using namespace expense_supplement_frm;
    const TAmounts a = amounts();
    payType.clear();
    const std::pair<QString, QLineEdit*> parts[] = {{u"现金"_s, a.cash},
                                                    {u"银行卡"_s, a.bank},
                                                    {a.other1->currentText(), a.amount1},
                                                    {a.other2->currentText(), a.amount2}};
    Currency total;
    for (const auto& [name, field] : parts) {
        const Currency m = amountOf(field);
        if (m > Currency())
            payType += u'[' + name + u"]:"_s + m.toString();
        total += m;
    }
    if (!isRefund()) {
        lblTotal->setText(total.toString());
        return true;
    }
    lblRTotal->setText(total.toString());
    lblRNeed->setText((balance() - total).toString());
    // A refund empties the card, so it must pay out exactly the balance: with 100 on the card, 90
    // and 110 are both refused. A card with balance 0 passes with all amounts at 0.
    if (total != balance()) {
        MsgBox(u"退款合计金额必须等于可用余额!"_s, MB::OK | MB::ICONINFORMATION);
        return false;
    }
    return true;
}

// Words the bindings for the card log: a master lists its slaves with their limits, a slave its
// own binding. Without bindings the text is empty.
QString TExpenseSupplementForm::describeBindings(const QString& aCardID, bool aAsMaster) const
{
    TClientDataSet rows;
    rows.SetData(aAsMaster ? ExpenseCardDesk::BindingsOfMaster(aCardID)
                           : ExpenseCardDesk::BindingOfSlave(aCardID));
    if (!rows.Active() || rows.RecordCount() == 0)
        return {};
    rows.First();
    QString text =
        aAsMaster
            ? u"主从卡解绑: 主卡["_s + rows.FieldByName(u"F_MasterCARDID"_s)->AsString() + u']'
            : u"从卡解绑: 从卡["_s + rows.FieldByName(u"F_SlaveCARDID"_s)->AsString() + u']';
    for (; !rows.Eof(); rows.Next())
        text += u"[从卡:"_s + rows.FieldByName(u"F_SlaveCARDID"_s)->AsString() + u" 限制金额:"_s +
                rows.FieldByName(u"F_LimitMoney"_s)->AsString() + u" 限制时间:"_s +
                rows.FieldByName(u"F_LimitDateTime"_s)->AsString() + u']';
    return text;
}

// Makes the packets from a copy of the card and leaves cdsExpenseCard unchanged, so a refused save
// finds the card as it was loaded. It also sets m_recordId and, for a refund,
// FSupplementTotalMoney, which the later steps of btnSaveClick use.
bool TExpenseSupplementForm::buildSave(OleVariant& oRecord, OleVariant& oCard,
                                       OleVariant& oPayments, QString& oRemark, bool& oIsMaster)
{
    using namespace expense_supplement_frm;
    const TAmounts a = amounts();
    const QString number = supplementCardText(cdsExpenseCard, C::CardID);
    Currency total;
    for (QLineEdit* f : {a.cash, a.bank, a.amount1, a.amount2})
        total += amountOf(f);
    if (!isRefund() && total <= Currency())
        return false; // a recharge of nothing has no payment rows and is not saved
    // The card as loaded with what changes: built afresh for every save, so that a save sent
    // again after a lost answer sends the same change.
    TClientDataSet card;
    card.SetData(cdsExpenseCard.Data());
    card.First();
    card.Edit();
    card.FieldByName(C::Name.toString())->SetAsString(edtName->text());
    card.FieldByName(C::MoveTel.toString())->SetAsString(edtMoveTel->text());
    const QString type =
        isRefund() ? ExpenseCardRecord::SupplementRefund : ExpenseCardRecord::SupplementRecharge;
    if (!isRefund()) {
        // A refund empties the unique code and disables the card, so recharging a disabled card
        // gives it a new code. A card with a master keeps the code it has.
        if (card.FieldByName(C::State.toString())->AsString() == C::StateDisabled &&
            ExpenseCardDesk::MasterOf(number).isEmpty())
            card.FieldByName(C::UniqueCode.toString())
                ->SetAsString(ExpenseCardDesk::NewId(T_UNIQUECODE));
        card.FieldByName(C::State.toString())->SetAsString(C::StateUsable);
        for (QStringView f : {C::SupplementTotalMoney, C::CanCostMoney})
            card.FieldByName(f.toString())
                ->SetAsCurrency(card.FieldByName(f.toString())->AsCurrency() + total);
        oIsMaster = false;
        if (!m_rechargedSlave.isEmpty() && m_rechargedSlave != number)
            oRemark = u"消费卡["_s + m_rechargedSlave + u"]自动充入主卡["_s + number + u']';
    } else {
        // A slave shares its unique code with at least one more card and has a master. Any other
        // card, even one with no bindings, is sent as a master.
        const bool slave = ExpenseCardDesk::CardsOfUniqueCode(
                               supplementCardText(cdsExpenseCard, C::UniqueCode)) > 1 &&
                           !ExpenseCardDesk::MasterOf(number).isEmpty();
        oIsMaster = !slave;
        oRemark = describeBindings(number, oIsMaster);
        // Kept before the zeroing below, because the statement prints the recharge total the card
        // had.
        FSupplementTotalMoney =
            card.FieldByName(C::SupplementTotalMoney.toString())->AsCurrency().toString();
        card.FieldByName(C::UniqueCode.toString())->SetAsString(QString());
        card.FieldByName(C::State.toString())->SetAsString(C::StateDisabled);
        for (QStringView f : {C::Name, C::MoveTel, C::Remark})
            card.FieldByName(f.toString())->Clear();
        // The amounts are set to 0 where the texts are cleared, so the next recharge has a number
        // to add to.
        for (QStringView f : {C::SupplementTotalMoney, C::CanCostMoney, C::CurrentUsedMoney,
                              C::MoneyOut, C::MoneyIn})
            card.FieldByName(f.toString())->SetAsCurrency(Currency());
    }
    card.Post();
    oCard = card.Delta();

    const QString key = number + u'|' + type + u'|' + payType + u'|' + total.toString();
    // Sending the same card, kind, payment text and total again after a lost answer keeps the id.
    // Raising the total from 100 to 200 changes the key and takes a new id.
    if (m_recordId.isEmpty() || m_recordKey != key) {
        m_recordId = ExpenseCardDesk::NewId(T_EXPENSESUPPLEMENT);
        m_recordKey = key;
    }
    TClientDataSet record;
    for (const char* f :
         {"F_ID", "F_ExpenseCardID", "F_PayType", "F_USERID", "F_SHOPID", "F_TYPE", "F_REMARK"})
        record.AddFieldDef(QString::fromLatin1(f), ftString, 250);
    record.AddFieldDef(u"F_Money"_s, ftCurrency, 0);
    record.AddFieldDef(u"F_DATETIME"_s, ftDateTime, 0);
    record.CreateDataSet();
    // Values are matched by position, so they must follow the order of the field definitions
    // above. A refund's record gets no remark: its binding text goes to the card log alone.
    record.AppendRecord({OleVariant(m_recordId), OleVariant(number), OleVariant(payType),
                         OleVariant(gUserName), OleVariant(gShopID), OleVariant(type),
                         OleVariant(isRefund() ? QString() : oRemark), OleVariant(total),
                         OleVariant(Clock::now())});
    oRecord = record.Delta();

    TClientDataSet payments;
    for (const char* f : {"F_ID", "F_ExpenseSupplementID", "F_TYPE"})
        payments.AddFieldDef(QString::fromLatin1(f), ftString, 50);
    payments.AddFieldDef(u"F_MONEY"_s, ftCurrency, 0);
    payments.CreateDataSet();
    const std::pair<QString, QLineEdit*> parts[] = {{u"现金"_s, a.cash},
                                                    {u"银行卡"_s, a.bank},
                                                    {a.other1->currentText(), a.amount1},
                                                    {a.other2->currentText(), a.amount2}};
    int n = 0;
    // The suffix counts the payments written, not the rows of the page: cash 0, bank card 50 and
    // another type 20 give -1 for the bank card and -2 for the other. A repeated save with the
    // same record id yields the same payment ids.
    for (const auto& [name, field] : parts)
        if (amountOf(field) > Currency())
            payments.AppendRecord({OleVariant(m_recordId + u'-' + QString::number(++n)),
                                   OleVariant(m_recordId), OleVariant(name),
                                   OleVariant(amountOf(field))});
    oPayments = payments.Delta();
    return true;
}

// Checks, sends, then logs, prints and clears, in that order: the log and the receipt read the
// card and its lines, which the clearing at the end takes away.
void TExpenseSupplementForm::btnSaveClick()
{
    using namespace expense_supplement_frm;
    if (!cdsExpenseCard.Active() || cdsExpenseCard.RecordCount() == 0) {
        clearCard(u"消费卡号不能为空!"_s);
        return;
    }
    if (supplementCardText(cdsExpenseCard, C::Type) == C::TypeMember) {
        MsgBox(u"会员卡不允许在此充值或退款!"_s, MB::OK | MB::ICONINFORMATION);
        edtCardID->setFocus();
        edtCardID->selectAll();
        return;
    }
    const QString number = supplementCardText(cdsExpenseCard, C::CardID);
    if (isRefund()) {
        // Asked again at save time, since LoadCard leaves the card loaded after refusing it for
        // its tags, and a tag may have been bound since.
        TClientDataSet tags;
        tags.SetData(ExpenseCardDesk::TagsOfCard(number));
        if (tags.Active() && tags.RecordCount() > 0) {
            MsgBox(u"未解绑["_s + tags.FieldByName(u"F_SHOWID"_s)->AsString() +
                       u"]手牌,不允许退款,请先解绑手牌!"_s,
                   MB::OK | MB::ICONINFORMATION);
            return;
        }
    }
    if (!SumPayments())
        return;
    OleVariant record, card, payments;
    QString remark;
    bool isMaster = false;
    if (!buildSave(record, card, payments, remark, isMaster))
        return;
    QString message;
    // No answer (a lost connection) keeps the record's id for the same save sent again.
    const bool saved = ExpenseCardDesk::SaveSupplement(
        record, card, payments, isRefund() ? number : QString(), isMaster, message);
    // The id is copied for the steps below and then dropped, whether the save was accepted or
    // refused, so the next save takes a new one. It stays set when the call above does not return
    // normally.
    const QString recordId = m_recordId;
    m_recordId.clear();
    if (!saved) {
        MsgBox(u"有错误产生，请检查！"_s + message, MB::OK | MB::ICONERROR);
        return;
    }
    TClientDataSet stored;
    stored.SetData(ExpenseCardDesk::LoadSupplementRecord(recordId));
    const Currency money = stored.Active() && stored.RecordCount() > 0
                               ? stored.FieldByName(u"F_Money"_s)->AsCurrency()
                               : Currency();
    // cdsExpenseCard still holds the card as loaded, so a refund is logged under the unique code
    // that the save has just emptied.
    ExpenseCardDesk::LogCard(number, supplementCardText(cdsExpenseCard, C::UniqueCode),
                             u"消费卡["_s + number + u']' +
                                 (isRefund() ? ExpenseCardRecord::SupplementRefund
                                             : ExpenseCardRecord::SupplementRecharge) +
                                 money.toString() + remark);
    FlashSavedTip(pnlTip, Qt::red, 1000);
    // Must run before the datasets are closed below, as it copies the consumption lines.
    if (chkAutoPrint->isChecked())
        printAfterCommit(recordId, stored.Active() ? stored.Data() : OleVariant(), money);
    FCardID.clear();
    m_rechargedSlave.clear();
    // The card is closed before showCard and ResetInputs, which then leave blank labels and a
    // refund cash of 0.
    cdsExpenseCard.Close();
    cdsConsume.Close();
    cdsConsumeWorker.Close();
    grdConsume->model()->refresh();
    showCard();
    ResetInputs();
}

// The last argument asks for a preview. The copies come from edtAmount, which on this window holds
// a number of copies and not money.
void TExpenseSupplementForm::bbtnPrintClick()
{
    // On screen, before anything is refunded: nothing is paid out yet.
    expense_supplement_frm::printRefundStatement(
        cdsConsume.Active() ? cdsConsume.Data() : OleVariant(),
        cdsConsumeWorker.Active() ? cdsConsumeWorker.Data() : OleVariant(),
        {{u"操作员"_s, gUserName}, {u"充值总额"_s, u"0"_s}, {u"退款金额"_s, u"0"_s}},
        ExpenseCardDesk::CopiesOf(edtAmount->text()), true);
}

// Packs what the receipt needs into the operation, since btnSaveClick closes the datasets right
// afterwards. A refund adds its consumption and worker lines as data packets; a recharge prints
// from the stored record alone.
void TExpenseSupplementForm::printAfterCommit(const QString& aRecordID, const OleVariant& aRecord,
                                              Currency aMoney)
{
    TCommittedCheckout done;
    done.Road = TCheckoutRoad::CardSupplement;
    done.CheckoutID = aRecordID;
    done.CheckOut = aRecord;
    if (isRefund() && cdsConsume.Active())
        done.Consume = cdsConsume.Data();
    if (isRefund() && cdsConsumeWorker.Active())
        done.ConsumeWorker = cdsConsumeWorker.Data();
    // The keys are the ones printSupplementReceipt looks up. FSupplementTotalMoney is the recharge
    // total that buildSave noted before zeroing the card.
    done.Extra = {{u"refund"_s, isRefund()},
                  {u"copies"_s, ExpenseCardDesk::CopiesOf(edtAmount->text())},
                  {u"variables"_s, isRefund() ? QVariantMap{{u"操作员"_s, gUserName},
                                                            {u"充值总额"_s, FSupplementTotalMoney},
                                                            {u"退款金额"_s, aMoney.toString()}}
                                              : QVariantMap{}}};
    TCheckoutAfterCommit::Run(done);
}
