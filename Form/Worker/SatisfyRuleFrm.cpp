/*
 * Builds the list and edit windows for satisfaction-card commissions and PK score rules, and the
 * item picker that both editors embed. A list window loads the rules of the chosen shop into its
 * own dataset, lends that dataset to an editor, and reloads after each save and once more when the
 * editor returns. The editors leave the rule itself to a logic object, which gets the shop first,
 * then the id, and is asked to save at the end. Recharge scores have no editor window: they are
 * edited in place on the second tab and sent to the server as a delta.
 */
#include "SatisfyRuleFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "FieldLinks.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "RecordForms.h"
#include "SharedLookups.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// No is the default button, so a stray Enter on a delete question deletes nothing.
constexpr std::uint64_t kYesNo = MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2;

QPushButton* button(QWidget* aOwner, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aOwner);
    b->setObjectName(aName);
    // Qt makes push buttons in a dialog auto-default, and Enter in a line edit would then press
    // one; in the editors Enter moves the focus or picks an item instead.
    b->setAutoDefault(false);
    return b;
}

template <class F> void onClick(QPushButton* aButton, QObject* aOwner, const QString& aWhere, F aDo)
{
    // aOwner is the context of the connection, so it ends with the window. The action is copied
    // into the connection, and whatever it captures by pointer must live as long as aOwner.
    QObject::connect(aButton, &QPushButton::clicked, aOwner,
                     [aWhere, aDo] { runGuarded(aWhere, aDo); });
}

// The shop box: the shops of the chain, the station's shown; disabled on a station of no
// shop.
QComboBox* shopBox(QWidget* aOwner, const QString& aName)
{
    auto* box = new QComboBox(aOwner);
    box->setObjectName(aName);
    box->setMinimumWidth(120);
    if (CdsDSSM && CdsDSSM->cdsShop && CdsDSSM->cdsShop->Active()) {
        // The walk uses a clone, so the shared shop dataset keeps its current record for its other
        // users.
        TClientDataSet walk;
        walk.CloneCursor(CdsDSSM->cdsShop, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            box->addItem(walk.FieldByName(u"F_ID"_s)->AsString());
    }
    if (gShopID.isEmpty()) {
        box->setEnabled(false);
        return box;
    }
    // A combo box that is not editable ignores setCurrentText for a text it does not hold, so a
    // station shop missing from the shop list is added first.
    if (box->findText(gShopID) < 0)
        box->addItem(gShopID);
    box->setCurrentText(gShopID);
    return box;
}

// Names instead of ids in a grid column.
void showAs(TClientDataSet& aRows, const QString& aField, QString (*aName)(const QString&))
{
    // Only the displayed text changes: AsString still gives the stored id, which the saving and
    // deleting code reads. A field the dataset lacks is passed over.
    if (TField* f = aRows.FindField(aField))
        f->OnGetText = [aName](TField& aSender, QString& aText, bool) {
            aText = aName(aSender.AsString());
        };
}

void whole(TClientDataSet& aRows, const QString& aField)
{
    // An amount of 15.00 is displayed as 15; the value in the field stays as it is.
    if (TField* f = aRows.FindField(aField))
        f->SetDisplayFormat(u"0"_s);
}

QString ruleNames(const QString& aItems)
{
    return RuleItemNames(aItems);
}

QString goodsName(const QString& aID)
{
    return RuleItemNames(aID);
}

// What a save of a rule editor shows.
bool tellSave(TRuleSave aResult, const QString& aMessage, QWidget* aFocus)
{
    // True comes back for Saved alone, so the callers reset the form, flash the tip and call
    // OnSaved only after a real save. A null aFocus leaves the focus where it is.
    switch (aResult) {
    case TRuleSave::Refused:
        // The focus is set before the message box opens, so the user is back at the refused field
        // once the box closes.
        if (aFocus)
            aFocus->setFocus();
        MsgBox(aMessage, MB::ICONINFORMATION);
        return false;
    case TRuleSave::NothingToSave:
        MsgBox(u"内容没有改变无需保存"_s, MB::ICONINFORMATION);
        return false;
    case TRuleSave::Failed:
        MsgBox(u"有错误产生，请检查！"_s + aMessage, MB::ICONINFORMATION);
        return false;
    case TRuleSave::Saved:
        return true;
    }
    // Reached only by a value outside the cases above, which counts as not saved.
    return false;
}

} // namespace

// ---- the picker panel ----

TRuleItemPickerPanel::TRuleItemPickerPanel(TRuleItemPicker& aPicker, QWidget* aParent)
    : QWidget(aParent), m_picker(aPicker)
{
    edtGoodsID = new QLineEdit(this);
    edtGoodsID->setObjectName(u"edtGoodsID"_s);
    edtGoodsID->setPlaceholderText(u"项目编号或名称"_s);
    edtGoodsID->installEventFilter(this);
    // The grid works on the picker's own dataset and not on a copy, so a changed offer needs only
    // a refresh of the model.
    grid = new TDataSetGrid(&m_picker.Available, this);
    grid->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                               {u"F_NAME"_s, u"名称"_s},
                               {u"F_HeadShipNAME"_s, u"职务"_s},
                               {u"F_DEDUCT"_s, u"提成"_s},
                               {u"F_DEDUCTTYPE"_s, u"提成类型"_s}});
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    lbSelected = new QListWidget(this);
    lbSelected->setObjectName(u"lbSelected"_s);
    btnAdd = button(this, u"btnAdd"_s, u">"_s);
    btnAddAll = button(this, u"btnAddAll"_s, u">>"_s);
    btnReturn = button(this, u"btnReturn"_s, u"<"_s);
    btnReturnAll = button(this, u"btnReturnAll"_s, u"<<"_s);

    auto* left = new QVBoxLayout;
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(u"查找项目"_s, this));
    filter->addWidget(edtGoodsID, 1);
    left->addLayout(filter);
    left->addWidget(grid, 1);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QPushButton* b : {btnAdd, btnAddAll, btnReturn, btnReturnAll})
        moves->addWidget(b);
    moves->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(u"已选项目"_s, this));
    right->addWidget(lbSelected, 1);
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addLayout(left, 3);
    root->addLayout(moves);
    root->addLayout(right, 2);

    // Clearing a filled box from code comes through here too, so the offer is refiltered and
    // redrawn then as well.
    connect(edtGoodsID, &QLineEdit::textChanged, this, [this](const QString& aText) {
        m_picker.FilterItemList(aText);
        Refresh();
    });
    // Wraps an action so that it ends with Refresh. The list widget holds copies of the chosen
    // names and would otherwise go on showing the state before the move.
    auto moved = [this](auto aMove) {
        return [this, aMove] {
            aMove();
            Refresh();
        };
    };
    onClick(btnAdd, this, u"TRuleItemPicker.Add"_s, moved([this] {
                m_picker.AddFirst();
                edtGoodsID->setFocus();
            }));
    onClick(btnAddAll, this, u"TRuleItemPicker.AddAll"_s, moved([this] { m_picker.AddAll(); }));
    onClick(btnReturn, this, u"TRuleItemPicker.Return"_s,
            moved([this] { m_picker.ReturnFirst(); }));
    onClick(btnReturnAll, this, u"TRuleItemPicker.ReturnAll"_s,
            moved([this] { m_picker.ReturnAll(); }));
    connect(grid->view(), &QTableView::doubleClicked, this, [this] {
        // The dataset has to stand on the clicked row before the name is read from its current
        // record; without a row nothing is moved.
        if (!grid->gotoCurrentRow())
            return;
        m_picker.AddPickedItem(m_picker.Available.FieldByName(u"F_NAME"_s)->AsString());
        Refresh();
    });
    connect(lbSelected, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* aItem) {
        // The text of the entry is the key by which the picker takes the item back, so the list
        // must show the strings of m_picker.Chosen unaltered. Refresh deletes aItem, so nothing
        // may touch it after that call.
        m_picker.ReturnChosen(aItem->text());
        Refresh();
    });
}

// Has to run after every change to the picker's data. The chosen list is rebuilt in full, which
// drops its selection and deletes the earlier list items.
void TRuleItemPickerPanel::Refresh()
{
    grid->model()->refresh();
    lbSelected->clear();
    lbSelected->addItems(m_picker.Chosen);
}

// Enter in the filter box moves the first offered item and starts the next search.
bool TRuleItemPickerPanel::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == edtGoodsID && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        // The main Return key and the keypad's Enter are different key codes in Qt, so both are
        // tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runGuarded(u"TRuleItemPicker.Enter"_s, [this] {
                // The move comes before the clear, because it takes the first row of the offer as
                // narrowed by the typed text. Clearing first would refilter the offer and could
                // put another item in front.
                m_picker.AddFirst();
                edtGoodsID->setFocus();
                edtGoodsID->clear();
                // Clearing refreshes the panel through textChanged only if the box held text; when
                // Enter is pressed in an empty box, this call is what shows the move.
                Refresh();
            });
            // The key is used up here, so the line edit neither handles it nor passes it on to its
            // parents.
            return true;
        }
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

// ---- "满意卡提成编辑" ----

TSatisfyCardEdiTForm::TSatisfyCardEdiTForm(TClientDataSet* aRules, QWidget* aOwner)
    : TBaseForm(aOwner)
{
    setObjectName(u"SatisfyCardEdiTForm"_s);
    setWindowTitle(u"满意卡提成编辑"_s);
    SetEnterMovesFocus(true);
    // The dataset is borrowed from the list window, which also reloads it after a save. It must
    // outlive the editor, as it does when edit() creates the editor as a local object.
    m_logic.Rules = aRules;
    edtID = new QLineEdit(this);
    edtID->setObjectName(u"edtID"_s);
    edtID->setMaxLength(20);
    edtMoney = new QLineEdit(this);
    edtMoney->setObjectName(u"edtMoney"_s);
    edtMoney->setMaxLength(9);
    lblEffect = new QLabel(u"反馈意见"_s, this);
    cbbEffect = new QComboBox(this);
    cbbEffect->setObjectName(u"cbbEffect"_s);
    // The empty entry allows a rule without an opinion. It is the only entry if the shared opinion
    // list is absent or not open.
    cbbEffect->addItem(QString());
    if (BaseDSSM && BaseDSSM->cdsT_EFFECT && BaseDSSM->cdsT_EFFECT->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(BaseDSSM->cdsT_EFFECT, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            cbbEffect->addItem(walk.FieldByName(u"F_NAME"_s)->AsString());
    }
    // With the parameter off the opinion box is hidden but still created, so the code that fills
    // and links it needs no second path.
    const bool opinions = gShopWorkerQueueParameter.IsEvaluationCombineDeduct;
    lblEffect->setVisible(opinions);
    cbbEffect->setVisible(opinions);
    picker = new TRuleItemPickerPanel(m_logic.Picker, this);
    btnSave = button(this, u"bbtnSave"_s, u"保存(&S)"_s);
    auto* btnClose = button(this, u"bbtnClose"_s, u"返回(&R)"_s);
    pnlAWoke = RecordSavedTip(this);

    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(u"编号"_s, this));
    fields->addWidget(edtID);
    fields->addWidget(new QLabel(u"奖励金额"_s, this));
    fields->addWidget(edtMoney);
    fields->addWidget(lblEffect);
    fields->addWidget(cbbEffect);
    fields->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(fields);
    root->addWidget(picker, 1);
    root->addLayout(buttons);
    resize(900, 560);

    // The links carry values between the widgets and the logic's record, which is why SaveClick of
    // this form reads no widget itself.
    m_links = new TFieldLinks(&m_logic.Record, this);
    m_links->link(edtID, u"F_ID"_s);
    m_links->link(edtMoney, u"F_MONEY"_s);
    // This link must be made before the handler below is connected: Qt calls the slots of a signal
    // in the order of their connection, and OpinionChanged needs the new opinion already in the
    // record.
    m_links->link(cbbEffect, u"F_EFFECT"_s);
    // After the link has written the chosen opinion into the rule.
    connect(cbbEffect, &QComboBox::textActivated, this, [this] {
        // The flag is up while SetID or SaveClick replaces the values, and a choice reported in
        // that time must not rework the offer.
        if (m_loading)
            return;
        runGuarded(u"TSatisfyCardEdiTForm.Effect"_s, [this] {
            m_logic.OpinionChanged();
            picker->Refresh();
        });
    });
    onClick(btnSave, this, u"TSatisfyCardEdiTForm.Save"_s, [this] { SaveClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
}

TSatisfyCardEdiTForm::~TSatisfyCardEdiTForm() = default;

// The list window calls this before SetID, so the logic already knows the shop when it prepares
// the rule.
void TSatisfyCardEdiTForm::SetShopID(const QString& aShopID)
{
    m_logic.ShopID = aShopID;
}

// An empty aID starts a new rule, any other opens an existing one. The record is exchanged and the
// widgets are refilled under m_loading, so that filling them does not count as the user's choice.
void TSatisfyCardEdiTForm::SetID(const QString& aID)
{
    m_loading = true;
    m_logic.SetID(aID);
    shown();
    m_loading = false;
}

// Brings the widgets in line with the logic after SetID: the linked boxes from the record, the
// panel from the picker.
void TSatisfyCardEdiTForm::shown()
{
    whole(m_logic.Record, u"F_MONEY"_s);
    m_links->refresh();
    picker->Refresh();
    // Only a new rule, whose ID() is empty, can be given a number. The number of an existing rule
    // identifies it and stays locked.
    edtID->setReadOnly(!m_logic.ID().isEmpty());
    edtID->setFocus();
}

void TSatisfyCardEdiTForm::SaveClick()
{
    QString message, focus;
    // Asked before Save, since a saved rule may have an ID by then and would no longer pass as
    // new.
    const bool wasNew = m_logic.ID().isEmpty();
    m_loading = true;
    const TRuleSave result = m_logic.Save(message, focus);
    m_loading = false;
    // Only a refusal that names F_ID has a box to return to; for the others the focus is not
    // moved.
    if (!tellSave(result, message, focus == u"F_ID"_s ? edtID : nullptr))
        return;
    // After a new rule the form turns to the next empty one, so several can be entered in a row,
    // while an edited rule stays on screen. Clearing the filter first lets the next rule start
    // from an unfiltered search box.
    if (wasNew) {
        picker->edtGoodsID->clear();
        m_loading = true;
        m_logic.SetID({});
        shown();
        m_loading = false;
    }
    FlashSavedTip(pnlAWoke, QColor(255, 0, 0), 1000);
    // In the list window this hook reloads the dataset that m_logic.Rules points to, so the open
    // editor also goes on with the rules as stored.
    if (OnSaved)
        OnSaved();
    edtID->setFocus();
}

// ---- "满意卡浏览" ----

TSatisfyCardBrowseForm::TSatisfyCardBrowseForm(QWidget* aOwner) : TBaseForm(aOwner)
{
    setObjectName(u"SatisfyCardBrowseForm"_s);
    setWindowTitle(u"满意卡浏览"_s);
    // No handler is connected to this box. Another shop's rules appear only with the next Load,
    // that is after the refresh button, an edit or a successful delete.
    cbbShop = shopBox(this, u"cbbShop"_s);
    grid = new TDataSetGrid(&m_rules, this);
    grid->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                               {u"F_CONTACTITEM"_s, u"对应项目"_s},
                               {u"F_EFFECT"_s, u"反馈意见"_s},
                               {u"F_MONEY"_s, u"金额"_s},
                               {u"F_SHOPID"_s, u"店号"_s}});
    grid->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    grid->updateStrips();
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* btnAdd = button(this, u"btnAdd"_s, u"新增(&A)"_s);
    auto* btnEdit = button(this, u"btnEdit"_s, u"编辑(&E)"_s);
    auto* btnDelete = button(this, u"btnDelete"_s, u"删除(&D)"_s);
    auto* btnRefresh = button(this, u"btnRefresh"_s, u"刷新(&F)"_s);
    auto* btnClose = button(this, u"btnClose"_s, u"返回(&R)"_s);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cbbShop);
    top->addStretch(1);
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete, btnRefresh, btnClose})
        top->addWidget(b);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grid, 1);
    resize(900, 560);

    onClick(btnAdd, this, u"TSatisfyCardBrowseForm.Add"_s, [this] { AddClick(); });
    onClick(btnEdit, this, u"TSatisfyCardBrowseForm.Edit"_s, [this] { EditClick(); });
    onClick(btnDelete, this, u"TSatisfyCardBrowseForm.Delete"_s, [this] { DeleteClick(); });
    onClick(btnRefresh, this, u"TSatisfyCardBrowseForm.Refresh"_s, [this] { Load(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connect(grid->view(), &QTableView::doubleClicked, this,
            [this] { runGuarded(u"TSatisfyCardBrowseForm.Edit"_s, [this] { EditClick(); }); });
    // The first load is server work like the button actions and therefore runs under the same
    // guard.
    runGuarded(u"TSatisfyCardBrowseForm.Create"_s, [this] { Load(); });
}

void TSatisfyCardBrowseForm::Load()
{
    // SetData comes first because the calls after it look up the fields of the loaded rows by name
    // and pass over those they cannot find. The model is refreshed last, when the names and
    // formats are in place.
    m_rules.SetData(SatisfyRules::SatisfyCards(cbbShop->currentText()));
    showAs(m_rules, u"F_CONTACTITEM"_s, &ruleNames);
    whole(m_rules, u"F_MONEY"_s);
    grid->model()->refresh();
}

void TSatisfyCardBrowseForm::edit(const QString& aID)
{
    // The editor is a local object despite its parent and is destroyed when this method returns.
    // ShowEdit must therefore be done with it before returning and must not keep its address.
    TSatisfyCardEdiTForm form(&m_rules, this);
    form.SetShopID(cbbShop->currentText());
    form.SetID(aID);
    // The editor can stay open for several rules, so the list behind it is brought up to date
    // after each save and not only at the end.
    form.OnSaved = [this] { Load(); };
    // A set ShowEdit receives the prepared editor in place of the modal loop.
    if (ShowEdit)
        ShowEdit(form);
    else
        form.exec();
    // The list is loaded again even if nothing was saved, because the editor has been working with
    // this same dataset.
    Load();
}

void TSatisfyCardBrowseForm::AddClick()
{
    edit({});
}

void TSatisfyCardBrowseForm::EditClick()
{
    // A double click on the grid leads here as well, so an empty list must simply do nothing.
    if (m_rules.IsEmpty())
        return;
    // Moves the dataset to the row marked in the grid, since the id is read from the dataset's
    // current record.
    grid->gotoCurrentRow();
    edit(m_rules.FieldByName(u"F_ID"_s)->AsString());
}

void TSatisfyCardBrowseForm::DeleteClick()
{
    if (m_rules.IsEmpty()) {
        MsgBox(u"没有可删除的数据！"_s, MB::ICONINFORMATION);
        return;
    }
    grid->gotoCurrentRow();
    // The id is taken once, before the question, so the rule that is deleted is the one the
    // question names.
    const QString id = m_rules.FieldByName(u"F_ID"_s)->AsString();
    if (MsgBox(u"您真的要删除["_s + id + u"]的对应项目吗？"_s, kYesNo) != IDYES)
        return;
    QString message;
    if (!SatisfyRules::DeleteSatisfyCard(id, message)) {
        MsgBox(u"删除失败!"_s + message, MB::ICONINFORMATION);
        return;
    }
    // The deletion goes to the server by id and does not touch m_rules, so the row leaves the grid
    // only through this reload.
    Load();
}

void TSatisfyCardBrowseForm::closeEvent(QCloseEvent* aEvent)
{
    // The push happens once per closing, however many rules were edited and even if none was. It
    // comes before the base class handles the event.
    runGuarded(u"TSatisfyCardBrowseForm.Close"_s, [] { SatisfyRules::PushSatisfyCards(); });
    TBaseForm::closeEvent(aEvent);
}

// ---- "PK项目积分设置" ----

TGoodsScoreRuleEditForm::TGoodsScoreRuleEditForm(TClientDataSet* aRules, QWidget* aOwner)
    : TBaseForm(aOwner)
{
    setObjectName(u"GoodsScoreRuleEditForm"_s);
    setWindowTitle(u"PK项目积分设置"_s);
    SetEnterMovesFocus(true);
    m_logic.Rules = aRules;
    cbbClockType = new QComboBox(this);
    cbbClockType->setObjectName(u"cbbClockType"_s);
    // setCurrentText finds only existing entries, so without this one shown() could not display a
    // rule that has no clock type yet.
    cbbClockType->addItem(QString());
    cbbClockType->addItems(PKClockTypes());
    edtScore = new QLineEdit(this);
    edtScore->setObjectName(u"edtScore"_s);
    edtScore->setMaxLength(15);
    picker = new TRuleItemPickerPanel(m_logic.Picker, this);
    btnSave = button(this, u"bbtnSave"_s, u"保存(&S)"_s);
    auto* btnClose = button(this, u"bbtnClose"_s, u"返回(&R)"_s);
    pnlAWoke = RecordSavedTip(this);

    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(u"钟态"_s, this));
    fields->addWidget(cbbClockType);
    fields->addWidget(new QLabel(u"奖励积分"_s, this));
    fields->addWidget(edtScore);
    fields->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(fields);
    root->addWidget(picker, 1);
    root->addLayout(buttons);
    resize(900, 560);

    connect(cbbClockType, &QComboBox::textActivated, this, [this](const QString& aText) {
        if (m_loading)
            return;
        runGuarded(u"TGoodsScoreRuleEditForm.ClockType"_s, [this, aText] {
            // This editor has no linked record: the handlers write the clock type and the score
            // into the logic themselves. A new clock type can change the offer, hence the refresh
            // of the panel.
            m_logic.ClockTypeChanged(aText);
            picker->Refresh();
        });
    });
    // Unlike textChanged, textEdited is not raised by setText, so filling the box in shown() does
    // not write back into the logic.
    connect(edtScore, &QLineEdit::textEdited, this,
            [this](const QString& aText) { m_logic.Score = aText; });
    onClick(btnSave, this, u"TGoodsScoreRuleEditForm.Save"_s, [this] { SaveClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
}

void TGoodsScoreRuleEditForm::SetShopID(const QString& aShopID)
{
    m_logic.ShopID = aShopID;
}

// Follows the same pattern as the satisfaction-card editor: an empty aID means a new rule, and
// m_loading covers the exchange of values.
void TGoodsScoreRuleEditForm::SetID(const QString& aID)
{
    m_loading = true;
    m_logic.SetID(aID);
    shown();
    m_loading = false;
}

// The logic is the source here and the widgets are overwritten, so anything typed must have
// reached m_logic before this call.
void TGoodsScoreRuleEditForm::shown()
{
    cbbClockType->setCurrentText(m_logic.ClockType);
    edtScore->setText(m_logic.Score);
    picker->Refresh();
    cbbClockType->setFocus();
}

void TGoodsScoreRuleEditForm::SaveClick()
{
    // The handlers see only what the user chooses or types. Reading both widgets once more makes
    // sure that what is saved is what the window shows.
    m_logic.ClockType = cbbClockType->currentText();
    m_logic.Score = edtScore->text();
    QString message, focus;
    const bool wasNew = m_logic.ID().isEmpty();
    const TRuleSave result = m_logic.Save(message, focus);
    // Here focus carries the name of a widget, not of a field as in the satisfaction-card editor.
    // The cast is needed because a combo box pointer and a line edit pointer have no common type
    // in a conditional expression.
    QWidget* at = focus == u"cbbClockType"_s ? static_cast<QWidget*>(cbbClockType)
                  : focus == u"edtScore"_s   ? edtScore
                                             : nullptr;
    if (!tellSave(result, message, at))
        return;
    m_loading = true;
    // There is no SetID after a new rule, unlike in the satisfaction-card editor; shown() displays
    // whatever state Save has left in m_logic.
    if (wasNew)
        picker->edtGoodsID->clear();
    // The loaded rules changed: the offer is pruned against them at the next choice.
    shown();
    m_loading = false;
    FlashSavedTip(pnlAWoke, QColor(255, 0, 0), 1000);
    if (OnSaved)
        OnSaved();
    cbbClockType->setFocus();
    edtScore->clear();
    // Clearing the box does not raise textEdited, so the score in the logic has to be emptied
    // separately to match it.
    m_logic.Score.clear();
}

// ---- "PK积分设置浏览" ----

TGoodsScoreRuleBrowseForm::TGoodsScoreRuleBrowseForm(QWidget* aOwner) : TBaseForm(aOwner)
{
    setObjectName(u"GoodsScoreRuleBrowseForm"_s);
    setWindowTitle(u"PK积分设置浏览"_s);
    tabs = new QTabWidget(this);
    tabs->setObjectName(u"pgcMain"_s);

    auto* goodsTab = new QWidget(tabs);
    // Each tab has a shop box of its own, so the two lists can show different shops at the same
    // time.
    cbbShop = shopBox(goodsTab, u"cbbShop"_s);
    grid = new TDataSetGrid(&m_rules, goodsTab);
    grid->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                               {u"F_SHOPID"_s, u"店号"_s},
                               {u"F_GoodsID"_s, u"项目"_s},
                               {u"F_ClockType"_s, u"钟态"_s},
                               {u"F_Score"_s, u"奖励积分"_s}});
    grid->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    grid->updateStrips();
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* btnAdd = button(goodsTab, u"btnAdd"_s, u"新增(&A)"_s);
    auto* btnEdit = button(goodsTab, u"btnEdit"_s, u"编辑(&E)"_s);
    auto* btnDelete = button(goodsTab, u"btnDelete"_s, u"删除(&D)"_s);
    auto* btnRefresh = button(goodsTab, u"btnRefresh"_s, u"刷新(&F)"_s);
    auto* goodsTop = new QHBoxLayout;
    goodsTop->addWidget(new QLabel(u"店号"_s, goodsTab));
    goodsTop->addWidget(cbbShop);
    goodsTop->addStretch(1);
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete, btnRefresh})
        goodsTop->addWidget(b);
    auto* goodsRoot = new QVBoxLayout(goodsTab);
    goodsRoot->addLayout(goodsTop);
    goodsRoot->addWidget(grid, 1);
    tabs->addTab(goodsTab, u"项目积分设置"_s);

    auto* supplementTab = new QWidget(tabs);
    cbbSupplementShop = shopBox(supplementTab, u"cbbSupplementShop"_s);
    gridSupplement = new TDataSetGrid(&m_supplement, supplementTab);
    gridSupplement->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                         {u"F_SHOPID"_s, u"店号"_s},
                                         {u"F_CardTypeID"_s, u"卡类型"_s},
                                         {u"F_Score"_s, u"奖励积分"_s}});
    gridSupplement->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridSupplement->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // This box edits the shop of the current row, while cbbSupplementShop above decides which rows
    // are loaded and which shop a new row starts with.
    cbbRecordShop = shopBox(supplementTab, u"cbbRecordShop"_s);
    // Replaces the enabled state that shopBox has set from gShopID.
    cbbRecordShop->setEnabled(RecordFrame::RecordShopEnabled(113));
    cbbCardType = new QComboBox(supplementTab);
    cbbCardType->setObjectName(u"cbbCardType"_s);
    cbbCardType->setMinimumWidth(140);
    edtSupplementScore = new QLineEdit(supplementTab);
    edtSupplementScore->setObjectName(u"edtSupplementScore"_s);
    edtSupplementScore->setMaxLength(15);
    auto* btnSAdd = button(supplementTab, u"btnSupplementAdd"_s, u"新增(&A)"_s);
    auto* btnSSave = button(supplementTab, u"bbtnSave"_s, u"保存(&S)"_s);
    auto* btnSDelete = button(supplementTab, u"btnSupplementDelete"_s, u"删除(&D)"_s);
    auto* btnSCancel = button(supplementTab, u"btnSupplementCancel"_s, u"取消(&C)"_s);
    auto* btnSRefresh = button(supplementTab, u"btnSupplementRefresh"_s, u"刷新(&F)"_s);
    pnlAWoke = RecordSavedTip(supplementTab);
    auto* supplementTop = new QHBoxLayout;
    supplementTop->addWidget(new QLabel(u"店号"_s, supplementTab));
    supplementTop->addWidget(cbbSupplementShop);
    supplementTop->addStretch(1);
    supplementTop->addWidget(pnlAWoke);
    for (QPushButton* b : {btnSAdd, btnSSave, btnSDelete, btnSCancel, btnSRefresh})
        supplementTop->addWidget(b);
    auto* edits = new QHBoxLayout;
    edits->addWidget(new QLabel(u"店号"_s, supplementTab));
    edits->addWidget(cbbRecordShop);
    edits->addWidget(new QLabel(u"充卡类型"_s, supplementTab));
    edits->addWidget(cbbCardType);
    edits->addWidget(new QLabel(u"奖励积分"_s, supplementTab));
    edits->addWidget(edtSupplementScore);
    edits->addStretch(1);
    auto* supplementRoot = new QVBoxLayout(supplementTab);
    supplementRoot->addLayout(supplementTop);
    supplementRoot->addWidget(gridSupplement, 1);
    supplementRoot->addLayout(edits);
    tabs->addTab(supplementTab, u"充值积分设置"_s);

    auto* btnClose = button(this, u"btnClose"_s, u"返回(&R)"_s);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addWidget(tabs, 1);
    root->addLayout(bottom);
    resize(960, 600);

    onClick(btnAdd, this, u"TGoodsScoreRuleBrowseForm.Add"_s, [this] { AddClick(); });
    onClick(btnEdit, this, u"TGoodsScoreRuleBrowseForm.Edit"_s, [this] { EditClick(); });
    onClick(btnDelete, this, u"TGoodsScoreRuleBrowseForm.Delete"_s, [this] { DeleteClick(); });
    onClick(btnRefresh, this, u"TGoodsScoreRuleBrowseForm.Refresh"_s, [this] { Load(); });
    connect(grid->view(), &QTableView::doubleClicked, this,
            [this] { runGuarded(u"TGoodsScoreRuleBrowseForm.Edit"_s, [this] { EditClick(); }); });
    onClick(btnSAdd, this, u"TGoodsScoreRuleBrowseForm.SupplementAdd"_s,
            [this] { SupplementAddClick(); });
    onClick(btnSSave, this, u"TGoodsScoreRuleBrowseForm.SupplementSave"_s,
            [this] { SupplementSaveClick(); });
    onClick(btnSDelete, this, u"TGoodsScoreRuleBrowseForm.SupplementDelete"_s,
            [this] { SupplementDeleteClick(); });
    onClick(btnSCancel, this, u"TGoodsScoreRuleBrowseForm.SupplementCancel"_s,
            [this] { SupplementCancelClick(); });
    onClick(btnSRefresh, this, u"TGoodsScoreRuleBrowseForm.SupplementRefresh"_s,
            [this] { LoadSupplement(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });

    m_links = new TFieldLinks(&m_supplement, this);
    m_links->link(cbbRecordShop, u"F_SHOPID"_s);
    // The box shows the name of a card type, but the field stores its id; this is why the entries
    // below are added as pairs of name and id.
    m_links->linkKey(cbbCardType, u"F_CardTypeID"_s);
    m_links->link(edtSupplementScore, u"F_Score"_s);
    m_links->follow(gridSupplement);
    runGuarded(u"TGoodsScoreRuleBrowseForm.Create"_s, [this] {
        // The card types are loaded before the scores, because LoadSupplement refreshes the links
        // and the box must by then hold the entry for the row's card type.
        m_cardTypes.SetData(SatisfyRules::CardTypes());
        // The empty pair stands for a row whose card type has not been chosen yet, a state
        // SupplementSaveClick refuses.
        cbbCardType->addItem(QString(), QString());
        for (m_cardTypes.First(); !m_cardTypes.Eof(); m_cardTypes.Next())
            cbbCardType->addItem(m_cardTypes.FieldByName(u"F_NAME"_s)->AsString(),
                                 m_cardTypes.FieldByName(u"F_ID"_s)->AsString());
        Load();
        LoadSupplement();
    });
}

void TGoodsScoreRuleBrowseForm::Load()
{
    m_rules.SetData(SatisfyRules::GoodsScores(cbbShop->currentText()));
    showAs(m_rules, u"F_GoodsID"_s, &goodsName);
    grid->model()->refresh();
}

void TGoodsScoreRuleBrowseForm::edit(const QString& aID)
{
    // Same life cycle as the satisfaction-card editor: a local object lent m_rules, with the shop
    // set before the id.
    TGoodsScoreRuleEditForm form(&m_rules, this);
    form.SetShopID(cbbShop->currentText());
    form.SetID(aID);
    form.OnSaved = [this] { Load(); };
    if (ShowEdit)
        ShowEdit(form);
    else
        form.exec();
    Load();
}

void TGoodsScoreRuleBrowseForm::AddClick()
{
    edit({});
}

void TGoodsScoreRuleBrowseForm::EditClick()
{
    if (m_rules.IsEmpty())
        return;
    grid->gotoCurrentRow();
    edit(m_rules.FieldByName(u"F_ID"_s)->AsString());
}

void TGoodsScoreRuleBrowseForm::DeleteClick()
{
    if (m_rules.IsEmpty()) {
        MsgBox(u"没有可删除的数据！"_s, MB::ICONINFORMATION);
        return;
    }
    grid->gotoCurrentRow();
    const QString id = m_rules.FieldByName(u"F_ID"_s)->AsString();
    if (MsgBox(u"您真的要删除["_s + id + u"]的对应项目吗？"_s, kYesNo) != IDYES)
        return;
    QString message;
    if (!SatisfyRules::DeleteGoodsScore(id, message)) {
        MsgBox(u"删除失败!"_s + message, MB::ICONINFORMATION);
        return;
    }
    Load();
}

void TGoodsScoreRuleBrowseForm::LoadSupplement()
{
    // SetData replaces the rows along with the change log, so edits not yet sent are gone after
    // this call.
    m_supplement.SetData(SatisfyRules::SupplementScores(cbbSupplementShop->currentText()));
    showAs(m_supplement, u"F_CardTypeID"_s, &GetCardTypeNameByID);
    gridSupplement->model()->refresh();
    // The linked boxes still show the row of the former data and have to be filled again.
    m_links->refresh();
}

void TGoodsScoreRuleBrowseForm::SupplementAddClick()
{
    // The new row exists only in this dataset until it is saved; SupplementCancelClick can still
    // discard it without a server call.
    m_supplement.Append();
    m_supplement.FieldByName(u"F_ID"_s)->SetAsString(SatisfyRules::NewSupplementKey());
    // The shop above the grid is the preset for the new row. If that box is empty, F_SHOPID is
    // left unset.
    if (!cbbSupplementShop->currentText().isEmpty())
        m_supplement.FieldByName(u"F_SHOPID"_s)->SetAsString(cbbSupplementShop->currentText());
    m_links->refresh();
    cbbCardType->setFocus();
}

void TGoodsScoreRuleBrowseForm::SupplementSaveClick()
{
    // A first row still being inserted may not count yet, so an empty dataset in insert state must
    // be let through.
    if (m_supplement.IsEmpty() && m_supplement.State() != dsInsert)
        return;
    // The checks read the fields the links have filled and run before Post, so a refused row stays
    // open for correction.
    if (m_supplement.FieldByName(u"F_CardTypeID"_s)->AsString().trimmed().isEmpty()) {
        MsgBox(u"卡类型不能为空！"_s, MB::ICONERROR);
        cbbCardType->setFocus();
        return;
    }
    if (m_supplement.FieldByName(u"F_Score"_s)->AsString().trimmed().isEmpty()) {
        MsgBox(u"奖励积分不能为空！"_s, MB::ICONERROR);
        edtSupplementScore->setFocus();
        return;
    }
    // Only a new row is checked for a duplicate: an existing row with its shop and card type
    // unchanged would find itself.
    if (m_supplement.State() == dsInsert) {
        const QString shop = cbbRecordShop->currentText();
        if (SatisfyRules::SupplementRuleExists(
                shop, m_supplement.FieldByName(u"F_CardTypeID"_s)->AsString())) {
            // The line with the shop is left out of the message when no shop is chosen.
            MsgBox((shop.isEmpty() ? QString() : u"店号:  "_s + shop + u"\r"_s) + u"卡类型: "_s +
                       cbbCardType->currentText() + u"\r"_s + u"已经存在不能重复添加！"_s,
                   MB::ICONINFORMATION);
            return;
        }
    }
    // The row has to be posted first, because the change count and the delta cover only posted
    // changes, not the row still in the edit buffer.
    if (m_supplement.State() == dsInsert || m_supplement.State() == dsEdit)
        m_supplement.Post();
    // Without a change there is neither a server call nor a saved tip.
    if (m_supplement.ChangeCount() == 0)
        return;
    int errors = 0;
    QString message;
    SatisfyRules::SaveSupplementScores(m_supplement.Delta(), errors, message);
    // After an error the rows are not reloaded: the entries stay on screen, and the next save
    // sends the same delta again.
    if (errors != 0) {
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONINFORMATION);
        return;
    }
    FlashSavedTip(pnlAWoke, QColor(255, 0, 0), 1000);
    // The reload also starts an empty change log; otherwise the next save would send the changes
    // already stored once more.
    LoadSupplement();
}

void TGoodsScoreRuleBrowseForm::SupplementDeleteClick()
{
    if (m_supplement.IsEmpty())
        return;
    if (MsgBox(u"您真的要删除该记录吗？"_s, kYesNo) != IDYES)
        return;
    QString message;
    // The row is deleted on the server by its key and then vanishes with the reload. A local
    // delete would instead enter the change log and go out with the next save.
    if (!SatisfyRules::DeleteSupplementScore(m_supplement.FieldByName(u"F_ID"_s)->AsString(),
                                             message)) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return;
    }
    LoadSupplement();
}

void TGoodsScoreRuleBrowseForm::SupplementCancelClick()
{
    // Two levels are undone: Cancel drops the row still in the edit buffer, and CancelUpdates then
    // takes back posted changes, such as those left by a failed save. The server is not asked.
    if (m_supplement.State() == dsInsert || m_supplement.State() == dsEdit)
        m_supplement.Cancel();
    m_supplement.CancelUpdates();
    gridSupplement->model()->refresh();
    m_links->refresh();
}
