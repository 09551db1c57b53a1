/*
 * Shows the two technician lists of one item and passes moves, typed numbers and saves to the
 * TGoodsWorkerLogic it owns. The grids are built on the logic's cdsCan and cdsCannot, so a handler
 * changes the logic first and then calls refresh to bring both models up to date. Single moves go
 * through current beforehand, because the logic acts on the current row of its data set.
 * SetGoodsID has to be called before the first show, since the items are loaded once, in the first
 * showEvent.
 */
#include "GoodsWorkerFrm.h"

#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "RecordForms.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QList<TGridColumn> kWorkerColumns = {{u"F_ShowWORKERID"_s, u"工号"_s},
                                           {u"F_WorkerNAME"_s, u"姓名"_s},
                                           {u"F_HEADSHIPNAME"_s, u"排钟职务"_s},
                                           {u"F_SEX"_s, u"性别"_s}};

// Both lists use the same columns and cannot be edited in place; a technician changes sides only
// through the logic. Single selection of whole rows fits the moves, which take one current row or
// the entire list.
TDataSetGrid* listGrid(TClientDataSet* aRows, QWidget* aParent, const QString& aName)
{
    auto* g = new TDataSetGrid(aRows, aParent);
    g->setObjectName(aName);
    g->model()->setColumns(kWorkerColumns);
    g->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

QPushButton* workerButton(QWidget* aParent, const QString& aName, const QString& aCaption)
{
    auto* b = new QPushButton(aCaption, aParent);
    b->setObjectName(aName);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
    // of them while a number is being entered.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TGoodsWorkerForm::TGoodsWorkerForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"GoodsWorkerForm"_s);
    setWindowTitle(u"项目排钟技师管理"_s);
    cbGoods = new QComboBox(this);
    cbGoods->setObjectName(u"cbGoods"_s);
    cbGoods->setMinimumWidth(320);
    edtWorkerID = new QLineEdit(this);
    edtWorkerID->setObjectName(u"edtWorkerID"_s);
    edtWorkerID->setPlaceholderText(u"输入工号回车"_s);
    edtWorkerID->setToolTip(u"输入工号回车"_s);
    grdCan = listGrid(&m_logic.cdsCan, this, u"grdCan"_s);
    grdCannot = listGrid(&m_logic.cdsCannot, this, u"grdCannot"_s);
    btnRight = workerButton(this, u"btnRight"_s, u">"_s);
    btnAllRight = workerButton(this, u"btnAllRight"_s, u">>"_s);
    btnLeft = workerButton(this, u"btnLeft"_s, u"<"_s);
    btnAllLeft = workerButton(this, u"btnAllLeft"_s, u"<<"_s);
    bbtnSave = workerButton(this, u"bbtnSave"_s, u"保存(&S)"_s);
    bbtnReturn = workerButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);
    pnlAWoke = RecordSavedTip(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"项目"_s, this));
    top->addWidget(cbGoods);
    top->addStretch(1);
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(u"会做此项目的技师"_s, this), 0, 0);
    lists->addWidget(new QLabel(u"不会做此项目的技师"_s, this), 0, 2);
    lists->addWidget(edtWorkerID, 1, 0);
    lists->addWidget(grdCan, 2, 0);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QPushButton* b : {btnRight, btnAllRight, btnLeft, btnAllLeft})
        moves->addWidget(b);
    moves->addStretch(1);
    lists->addLayout(moves, 2, 1);
    // The right grid spans rows 1 and 2, because only the left side has a number edit above its
    // grid; this keeps the lower edges level.
    lists->addWidget(grdCannot, 1, 2, 2, 1);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);
    lists->setRowStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(lists, 1);
    root->addLayout(buttons);

    // The activated signal comes only from a choice by the user. Filling the combo and setting its
    // index in fillGoods therefore does not run ItemChosen, and the item is loaded once there.
    guardedConnect(cbGoods, &QComboBox::activated, this, [this] { ItemChosen(); });
    guardedConnect(btnRight, &QPushButton::clicked, this, &TGoodsWorkerForm::btnRightClick);
    guardedConnect(btnAllRight, &QPushButton::clicked, this, &TGoodsWorkerForm::btnAllRightClick);
    guardedConnect(btnLeft, &QPushButton::clicked, this, &TGoodsWorkerForm::btnLeftClick);
    guardedConnect(btnAllLeft, &QPushButton::clicked, this, &TGoodsWorkerForm::btnAllLeftClick);
    // A double click does the same as the single-row button of that side, including the step that
    // settles the current row.
    guardedConnect(grdCan->view(), &QTableView::doubleClicked, this,
                   &TGoodsWorkerForm::btnRightClick);
    guardedConnect(grdCannot->view(), &QTableView::doubleClicked, this,
                   &TGoodsWorkerForm::btnLeftClick);
    guardedConnect(edtWorkerID, &QLineEdit::returnPressed, this, &TGoodsWorkerForm::NumberEntered);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { SaveData(); });
    connect(bbtnReturn, &QPushButton::clicked, this, &QDialog::reject);
    resize(860, 560);
}

TGoodsWorkerForm::~TGoodsWorkerForm() = default;

void TGoodsWorkerForm::SetGoodsID(const QString& aGoodsID)
{
    // Only stored here; fillGoods looks it up among the items on the first show.
    m_goodsID = aGoodsID.trimmed();
}

void TGoodsWorkerForm::fillGoods()
{
    // Set before loading, so that another show event, during the load or after a failed one, does
    // not start a second fill.
    m_filled = true;
    const bool found = m_logic.LoadGoods(m_goodsID);
    cbGoods->clear();
    TClientDataSet& goods = m_logic.cdsGoods;
    for (goods.First(); goods.Active() && !goods.Eof(); goods.Next()) {
        const QString id = goods.FieldByName(u"F_ID"_s)->AsString().trimmed();
        // The shown number and the shop are optional fields, and a result without them just leaves
        // that part out. With "12", "A" and "003" the entry reads "12  A  003". The trimmed F_ID
        // goes in as the entry's data, which ItemChosen reads back.
        const TField* shown = goods.FindField(u"F_SHOWID"_s);
        const TField* shop = goods.FindField(u"F_SHOPID"_s);
        cbGoods->addItem((shown ? shown->AsString().trimmed() + u"  "_s : QString()) +
                             goods.FieldByName(u"F_NAME"_s)->AsString().trimmed() +
                             (shop ? u"  "_s + shop->AsString().trimmed() : QString()),
                         id);
    }
    // When the wanted item is not in the list, the combo stays without a choice and LoadItem gets
    // an empty id, which empties both lists.
    cbGoods->setCurrentIndex(found ? cbGoods->findData(m_goodsID) : -1);
    m_logic.LoadItem(found ? m_goodsID : QString());
    refresh();
}

void TGoodsWorkerForm::showEvent(QShowEvent* aEvent)
{
    // Filling comes before the base handler so that the lists are ready when the window appears.
    // Later shows keep the item and any unsaved moves.
    if (!m_filled)
        fillGoods();
    TBaseForm::showEvent(aEvent);
    edtWorkerID->setFocus();
}

void TGoodsWorkerForm::ItemChosen()
{
    m_logic.LoadItem(cbGoods->currentData().toString());
    refresh();
}

void TGoodsWorkerForm::refresh()
{
    for (TDataSetGrid* g : {grdCan, grdCannot})
        g->model()->refresh();
}

void TGoodsWorkerForm::current(TDataSetGrid* aGrid)
{
    aGrid->gotoCurrentRow();
}

void TGoodsWorkerForm::btnRightClick()
{
    // Has to come before the move, because MoveRight takes the current row of cdsCan and knows
    // nothing of the grid.
    current(grdCan);
    m_logic.MoveRight();
    refresh();
}

void TGoodsWorkerForm::btnAllRightClick()
{
    m_logic.MoveAllRight();
    refresh();
}

void TGoodsWorkerForm::btnLeftClick()
{
    current(grdCannot);
    m_logic.MoveLeft();
    refresh();
}

void TGoodsWorkerForm::btnAllLeftClick()
{
    m_logic.MoveAllLeft();
    refresh();
}

void TGoodsWorkerForm::NumberEntered()
{
    // A number that was found is cleared to make room for the next one; an unknown number stays
    // for correction. The focus returns to the edit either way, so several technicians can be
    // entered in a row.
    if (m_logic.MoveNumber(edtWorkerID->text())) {
        edtWorkerID->clear();
        refresh();
    }
    edtWorkerID->setFocus();
}

bool TGoodsWorkerForm::SaveData()
{
    // Asked here as well as in Save, because Save answers true when there is nothing to save and
    // the saved tip would then flash without a save. False thus means either no changes or a
    // refusal, which Save has already reported.
    if (!m_logic.HasChanges())
        return false;
    if (!m_logic.Save())
        return false;
    FlashSavedTip(pnlAWoke, QColor(255, 0, 0), 1000);
    return true;
}

void TGoodsWorkerForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Enter in the number edit is its own; elsewhere it does not close the window.
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter)
        return;
    // Other keys, Esc among them, go on to the base form.
    TBaseForm::keyPressEvent(aEvent);
}
