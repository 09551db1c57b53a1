/*
 * Manages surcharge rows, which tie an item, a headship and a level to an additional item, in a
 * list window and an editor. The list loads one shop's rows, opens the editor by item code and
 * reloads after it closes. The editor's boxes are not bound to the dataset: showRow copies the
 * current row into them and take writes a choice back, posting the row once it is complete. Both
 * windows show codes as names through GoodsPlusNames, whose handlers are installed again whenever
 * rows are reloaded or refreshed.
 */
#include "GoodsPlusFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "GoodsSideLogic.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "RecordForms.h"
#include "SharedLookups.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace goods_plus_frm {
namespace {

// Finds a name by key, or returns an empty string when the list is null, closed or has no such
// key. The search runs on an unfiltered clone, so rows hidden in the shared list are found too,
// and that list keeps its own filter and position.
QString lookUp(TClientDataSet* aList, const QString& aKey, const OleVariant& aValue)
{
    if (!aList || !aList->Active())
        return {};
    TClientDataSet all;
    all.CloneCursor(aList, true);
    all.SetFiltered(false);
    return all.Locate(aKey, aValue) ? all.FieldByName(u"F_NAME")->AsString() : QString();
}

const QList<TGridColumn> kPlusColumns = {{u"F_GOODSID"_s, u"项目编号"_s},
                                         {u"F_LEVELID"_s, u"等级"_s},
                                         {u"F_HEADSHIPID"_s, u"职务"_s},
                                         {u"F_GOODSPLUSID"_s, u"附加项目"_s},
                                         {u"F_SHOPID"_s, u"店号"_s}};

} // namespace
} // namespace goods_plus_frm

using namespace goods_plus_frm;

QString GoodsPlusNames::Headship(const QString& aID)
{
    // Before the data module exists, a null list is passed on and the name comes back empty.
    return lookUp(BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr, u"F_ID"_s, OleVariant(aID));
}

QString GoodsPlusNames::Level(int aID)
{
    return lookUp(CdsDataSet(&TCdsDSSM::cdsHeadShipTrait), u"F_ID"_s, OleVariant(aID));
}

namespace goods_plus_frm {
namespace {

// A key shown by its name (the key itself when the name is unknown).
void showName(TClientDataSet& aRows, const char16_t* aField, QString (*aName)(TField&))
{
    if (TField* f = aRows.FindField(QStringView(aField)))
        f->OnGetText = [aName](TField& aF, QString& aText, bool aDisplay) {
            // Names are used for display alone; when the text is asked for editing, the key itself
            // is given. A level 3 named "A" thus shows "A" and edits as "3", and shows "3" when
            // the list has no such level.
            const QString name = aDisplay && !aF.IsNull() ? aName(aF) : QString();
            aText = name.isEmpty() ? aF.AsString() : name;
        };
}

QString headshipName(TField& f)
{
    return GoodsPlusNames::Headship(f.AsString().trimmed());
}

QString levelName(TField& f)
{
    return GoodsPlusNames::Level(f.AsInteger());
}

// Keeps the code in front of the name, as in "1001 Tea". With an unknown name the code still
// shows, followed by a blank.
QString goodsName(TField& f)
{
    const QString id = f.AsString().trimmed();
    return id + u' ' + GetGoodsNameByID(id);
}

} // namespace
} // namespace goods_plus_frm

// The handlers sit on the dataset's field objects, so the dataset needs its fields by now. A
// column it lacks is passed over.
void GoodsPlusNames::Install(TClientDataSet& aRows)
{
    showName(aRows, u"F_HEADSHIPID", &headshipName);
    showName(aRows, u"F_LEVELID", &levelName);
    showName(aRows, u"F_GOODSPLUSID", &goodsName);
    showName(aRows, u"F_GOODSID", &goodsName);
}

// ---- the editor ----

TGoodsPlusEditForm::TGoodsPlusEditForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"GoodsPlusEditForm"_s);
    setWindowTitle(u"项目等级附加编辑"_s);
    cbbGoods = new QComboBox(this);
    cbbGoods->setObjectName(u"cbbGoods"_s);
    // Offers the items of the shared list without its filter, read through a clone that leaves the
    // shared cursor alone. The trimmed code is the item data, which SetID searches for.
    if (TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods); goods && goods->Active()) {
        TClientDataSet all;
        all.CloneCursor(goods, true);
        all.SetFiltered(false);
        for (all.First(); !all.Eof(); all.Next()) {
            const QString id = all.FieldByName(u"F_ID")->AsString().trimmed();
            cbbGoods->addItem(id + u"  "_s + all.FieldByName(u"F_NAME")->AsString(), id);
        }
    }
    // A combo box selects its first entry when it is filled; cleared here so that no item looks
    // chosen before the user picks one.
    cbbGoods->setCurrentIndex(-1);
    grdGoodsPlus = new TDataSetGrid(&m_logic.cdsGoodsPlus, this);
    grdGoodsPlus->setObjectName(u"grdGoodsPlus"_s);
    grdGoodsPlus->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGoodsPlus->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdGoodsPlus->model()->setColumns({{u"F_HEADSHIPID"_s, u"职务"_s},
                                       {u"F_LEVELID"_s, u"职务特性"_s},
                                       {u"F_GOODSPLUSID"_s, u"附加项目"_s}});
    cbbHeadship = new QComboBox(this);
    cbbLevel = new QComboBox(this);
    if (TClientDataSet* traits = CdsDataSet(&TCdsDSSM::cdsHeadShipTrait);
        traits && traits->Active()) {
        // Level keys are stored as integers, unlike the item codes, which are text. Both showRow
        // and take depend on this type.
        TClientDataSet all;
        all.CloneCursor(traits, true);
        for (all.First(); !all.Eof(); all.Next())
            cbbLevel->addItem(all.FieldByName(u"F_NAME")->AsString(),
                              all.FieldByName(u"F_ID")->AsInteger());
    }
    cbbPlusGoods = new QComboBox(this);
    for (const TGoodsPlusLogic::TChoice& c : m_logic.PlusGoods())
        cbbPlusGoods->addItem(c.id + u"  "_s + c.name, c.id);
    bbtnAdd = new QPushButton(u"新增(&A)"_s, this);
    bbtnDelete = new QPushButton(u"删除(&D)"_s, this);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    pnlAWoke = RecordSavedTip(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"项目名称"_s, this));
    top->addWidget(cbbGoods, 1);
    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(u"职务"_s, this));
    fields->addWidget(cbbHeadship, 1);
    fields->addWidget(new QLabel(u"职务特性"_s, this));
    fields->addWidget(cbbLevel, 1);
    fields->addWidget(new QLabel(u"附加项目"_s, this));
    fields->addWidget(cbbPlusGoods, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnDelete, bbtnSave})
        buttons->addWidget(b);
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grdGoodsPlus, 1);
    root->addLayout(fields);
    root->addLayout(buttons);
    resize(900, 560);

    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TGoodsPlusEditForm::bbtnAddClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, &TGoodsPlusEditForm::bbtnDeleteClick);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(cbbGoods, &QComboBox::activated, this, &TGoodsPlusEditForm::cbbGoodsChosen);
    // The signal activated fires for the user's choices alone. With currentIndexChanged, showRow
    // filling the boxes would call take and so edit the row it is merely showing.
    guardedConnect(cbbHeadship, &QComboBox::activated, this,
                   [this](int i) { take(u"F_HEADSHIPID", cbbHeadship->itemData(i)); });
    guardedConnect(cbbLevel, &QComboBox::activated, this,
                   [this](int i) { take(u"F_LEVELID", cbbLevel->itemData(i)); });
    guardedConnect(cbbPlusGoods, &QComboBox::activated, this,
                   [this](int i) { take(u"F_GOODSPLUSID", cbbPlusGoods->itemData(i)); });
    // Moving to another grid row brings that row's values into the three boxes.
    connect(grdGoodsPlus->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showRow(); });
    // Brings the window to its starting state, with no item fixed and the item box open for a
    // choice; a caller with an item calls SetID again.
    SetID(QString());
}

TGoodsPlusEditForm::~TGoodsPlusEditForm() = default;

// A given item is selected and its box locked, while a blank ID leaves the box open and empty. The
// logic is told first, because the headship list and the grid rows are read from it afterwards.
void TGoodsPlusEditForm::SetID(const QString& aID)
{
    m_logic.SetID(aID);
    cbbGoods->setEnabled(aID.trimmed().isEmpty());
    cbbGoods->setCurrentIndex(aID.trimmed().isEmpty() ? -1 : cbbGoods->findData(aID.trimmed()));
    fillHeadships();
    refresh();
}

// Run after the logic has been given an item, since the choices are asked from the logic anew each
// time. It empties the selection, which the refresh that follows sets again from the current row.
void TGoodsPlusEditForm::fillHeadships()
{
    cbbHeadship->clear();
    for (const TGoodsPlusLogic::TChoice& c : m_logic.Headships())
        cbbHeadship->addItem(c.name, c.id);
}

void TGoodsPlusEditForm::refresh()
{
    // The name handlers must be in place before the model is refreshed, or the grid would show
    // bare keys.
    GoodsPlusNames::Install(m_logic.cdsGoodsPlus);
    grdGoodsPlus->model()->refresh();
    showRow();
}

// Copies the current row into the boxes. The dataset follows the grid just while browsing; with a
// row being inserted or edited the cursor stays put, so that the unposted row is not left.
void TGoodsPlusEditForm::showRow()
{
    TClientDataSet& r = m_logic.cdsGoodsPlus;
    if (r.State() == dsBrowse)
        grdGoodsPlus->gotoCurrentRow();
    // A first row still being inserted counts as a row, even though the dataset may report itself
    // as empty.
    const bool any = r.Active() && (!r.IsEmpty() || r.State() == dsInsert);
    const auto pick = [&](QComboBox* aBox, const char16_t* aField) {
        TField* f = any ? r.FieldByName(QStringView(aField)) : nullptr;
        // findData compares types as well, so the value searched for must match the item data: an
        // integer field of 3 is searched as the number 3, a text field "05 " as "05". A null field
        // or an unknown key leaves the box without a selection.
        aBox->setCurrentIndex(!f || f->IsNull()
                                  ? -1
                                  : aBox->findData(f->DataType() == ftInteger
                                                       ? QVariant(f->AsInteger())
                                                       : QVariant(f->AsString().trimmed())));
    };
    pick(cbbHeadship, u"F_HEADSHIPID");
    pick(cbbLevel, u"F_LEVELID");
    pick(cbbPlusGoods, u"F_GOODSPLUSID");
}

// Writes a chosen value into the current row. Nothing happens when the rows are closed, when there
// is no row to write to, or when the value is invalid, as it is for index -1.
void TGoodsPlusEditForm::take(const char16_t* aField, const QVariant& aValue)
{
    TClientDataSet& r = m_logic.cdsGoodsPlus;
    if (!r.Active() || (r.IsEmpty() && r.State() != dsInsert) || !aValue.isValid())
        return;
    // A browsed row is put into edit state after the dataset has moved to the grid's row. A row
    // already open just takes the value, so several choices can gather in it.
    if (r.State() == dsBrowse) {
        grdGoodsPlus->gotoCurrentRow();
        r.Edit();
    }
    TField* f = r.FieldByName(QStringView(aField));
    // The item data's type picks the setter: levels arrive as integers, item codes as text.
    if (aValue.typeId() == QMetaType::Int)
        f->SetAsInteger(aValue.toInt());
    else
        f->SetAsString(aValue.toString());
    // Complete, the row joins the grid.
    const bool complete =
        !r.FieldByName(u"F_HEADSHIPID")->IsNull() && !r.FieldByName(u"F_LEVELID")->IsNull() &&
        !r.FieldByName(u"F_GOODSPLUSID")->IsNull() && !r.FieldByName(u"F_GOODSID")->IsNull();
    // A new row with an item stays open after headship and level are chosen and is posted with the
    // additional item. A stored row has its four keys already, so a single changed choice posts it
    // at once.
    if (complete) {
        r.Post();
        grdGoodsPlus->model()->refresh();
    }
}

void TGoodsPlusEditForm::cbbGoodsChosen(int aIndex)
{
    if (aIndex < 0)
        return;
    // The logic takes the item first; the headship choices and the rows shown are then fetched for
    // it.
    m_logic.SetGoods(cbbGoods->itemData(aIndex).toString());
    fillHeadships();
    refresh();
}

void TGoodsPlusEditForm::bbtnAddClick()
{
    // The refresh that follows clears the boxes for fields still null, and the typing starts at
    // the headship.
    m_logic.Append();
    refresh();
    cbbHeadship->setFocus();
}

void TGoodsPlusEditForm::bbtnDeleteClick()
{
    // With a row open, the dataset already stands on the one to delete; moving to the grid's row
    // would leave it.
    if (m_logic.cdsGoodsPlus.State() == dsBrowse)
        grdGoodsPlus->gotoCurrentRow();
    if (m_logic.DeleteCurrent())
        refresh();
}

// True just for a real save. A refusal or an exception shows its message and keeps the window as
// it was, rows included.
bool TGoodsPlusEditForm::bbtnSaveClick()
{
    QString message;
    // Starts as refused, so that an exception out of Save is handled like a refusal, with its text
    // as the message.
    TSaveResult r = TSaveResult::Refused;
    // The button is off while the save runs, so a second click cannot start another; the catch
    // lets the line that turns it on again be reached.
    bbtnSave->setEnabled(false);
    try {
        r = m_logic.Save(message);
    } catch (const std::exception& e) {
        // A row half filled in: its post names the field left empty.
        message = exceptionMessage(e);
    }
    bbtnSave->setEnabled(true);
    if (r == TSaveResult::Refused) {
        MsgBox(message, MB::ICONERROR);
        // Without an item the save cannot be repeated successfully, so the focus goes to the box
        // where one is chosen.
        if (m_logic.GoodsId().isEmpty())
            cbbGoods->setFocus();
        return false;
    }
    // With no fixed item, the box is opened and cleared for the next one; an editor opened for a
    // given item keeps it locked and selected.
    cbbGoods->setEnabled(m_logic.ID().isEmpty());
    if (m_logic.ID().isEmpty())
        cbbGoods->setCurrentIndex(-1);
    refresh();
    // A result that is neither refused nor saved passes quietly: no message, no tip, and false is
    // returned.
    if (r == TSaveResult::Saved)
        FlashSavedTip(pnlAWoke, QColor(255, 0, 0), 1000);
    return r == TSaveResult::Saved;
}

// ---- the list ----

std::function<void(TGoodsPlusEditForm&)>& TGoodsPlusForm::Editor()
{
    // The function is static and returned by reference, so assigning to Editor() changes how later
    // editors are run. The default blocks in exec until the window closes, which openEditor relies
    // on.
    static std::function<void(TGoodsPlusEditForm&)> editor = [](TGoodsPlusEditForm& aForm) {
        aForm.exec();
    };
    return editor;
}

TGoodsPlusForm::TGoodsPlusForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"GoodsPlusForm"_s);
    setWindowTitle(u"项目等级附加管理"_s);
    cbbShop = new QComboBox(this);
    cbbShop->setObjectName(u"cbbShop"_s);
    // The station's shop comes first and is therefore the one selected; the loop leaves it out to
    // avoid a second entry. For station "02" and shops 01, 02, 03 the box reads 02, 01, 03.
    if (!gShopID.isEmpty())
        cbbShop->addItem(gShopID);
    if (TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active()) {
        TClientDataSet all;
        all.CloneCursor(shops, true);
        for (all.First(); !all.Eof(); all.Next())
            if (const QString id = all.FieldByName(u"F_ID")->AsString().trimmed(); id != gShopID)
                cbbShop->addItem(id);
    }
    // A station of no shop lists the rows of no shop.
    cbbShop->setEnabled(!gShopID.isEmpty());
    // With no selection currentText is empty, and that is the shop the refresh then asks for.
    if (gShopID.isEmpty())
        cbbShop->setCurrentIndex(-1);
    grdGoodsPlus = new TDataSetGrid(&cdsGoodsPlus, this);
    grdGoodsPlus->setObjectName(u"grdGoodsPlus"_s);
    grdGoodsPlus->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGoodsPlus->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdGoodsPlus->model()->setColumns(kPlusColumns);
    bbtnAdd = new QPushButton(u"新增(&A)"_s, this);
    bbtnEdit = new QPushButton(u"修改(&E)"_s, this);
    bbtnDelete = new QPushButton(u"删除(&D)"_s, this);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cbbShop);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnEdit, bbtnDelete, bbtnRefresh})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grdGoodsPlus, 1);
    root->addLayout(buttons);
    resize(900, 560);
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TGoodsPlusForm::bbtnAddClick);
    guardedConnect(bbtnEdit, &QPushButton::clicked, this, &TGoodsPlusForm::bbtnEditClick);
    guardedConnect(grdGoodsPlus->view(), &QAbstractItemView::doubleClicked, this,
                   &TGoodsPlusForm::bbtnEditClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, [this] { bbtnDeleteClick(); });
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &TGoodsPlusForm::bbtnRefreshClick);
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    runGuarded(u"TGoodsPlusForm.FormCreate"_s, [this] { bbtnRefreshClick(); });
}

TGoodsPlusForm::~TGoodsPlusForm() = default;

// Reads the shop box at the moment of loading, so another choice there takes effect with the next
// refresh. The name handlers are installed again for the newly loaded rows.
void TGoodsPlusForm::bbtnRefreshClick()
{
    cdsGoodsPlus.SetData(GoodsSideCalls::SurchargesOfShop(cbbShop->currentText()));
    GoodsPlusNames::Install(cdsGoodsPlus);
    grdGoodsPlus->model()->refresh();
}

// An empty ID keeps the state the editor's constructor set up. The editor is a local object, so
// the call that runs it must not return before the window is finished with. The list is reloaded
// afterwards whether or not anything was saved.
void TGoodsPlusForm::openEditor(const QString& aID)
{
    TGoodsPlusEditForm editor(this);
    if (!aID.isEmpty())
        editor.SetID(aID);
    Editor()(editor);
    bbtnRefreshClick();
}

void TGoodsPlusForm::bbtnAddClick()
{
    openEditor(QString());
}

void TGoodsPlusForm::bbtnEditClick()
{
    if (cdsGoodsPlus.IsEmpty() || !grdGoodsPlus->gotoCurrentRow())
        return;
    // The editor is opened by the row's item code, not by the row's own F_ID.
    openEditor(cdsGoodsPlus.FieldByName(u"F_GOODSID")->AsString().trimmed());
}

// Returns true when the row was deleted on the server and in the list. No row, a "no" to the
// question and a failed call each give false and leave the list unchanged.
bool TGoodsPlusForm::bbtnDeleteClick()
{
    if (cdsGoodsPlus.IsEmpty() || !grdGoodsPlus->gotoCurrentRow())
        return false;
    const QString item =
        GetGoodsNameByID(cdsGoodsPlus.FieldByName(u"F_GOODSID")->AsString().trimmed());
    const QString level =
        GoodsPlusNames::Level(cdsGoodsPlus.FieldByName(u"F_LEVELID")->AsInteger());
    // The second button is the default, so a plain Enter does not delete.
    if (MsgBox(u"您真的要删除【"_s + item + u"】["_s + level + u"]吗？"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QString message;
    if (!GoodsSideCalls::DeleteSurcharge(cdsGoodsPlus.FieldByName(u"F_ID")->AsString(), message)) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return false;
    }
    // The row leaves the list without a reload.
    cdsGoodsPlus.Delete();
    // The server has deleted the row already; merging clears the local deletion from the change
    // log, so it does not linger as an unsent change.
    cdsGoodsPlus.MergeChangeLog();
    grdGoodsPlus->model()->refresh();
    return true;
}
