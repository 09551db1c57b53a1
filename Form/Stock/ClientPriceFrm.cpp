/*
 * Shows member prices in a grid above an edit panel and turns clicks into calls on m_logic, which
 * holds the datasets and talks to the server. The constructor loads the pickers' lists but not the
 * prices; SetGoodsID or LoadDataSource brings those in. Adding a row or double-clicking one
 * enables the panel, saving gathers its controls into a TEntry, and the logic's answer decides
 * whether the panel is cleared, refilled or disabled. The grid and the logic share the current
 * record of cdsVClientPrice, so the handlers move it to the selected row before they load or
 * delete. An accepted close refreshes the shared data.
 */
#include "ClientPriceFrm.h"

#include "BatchAddClientPriceFrm.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "RecordForms.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Set by the constructor, so the window built last is the current one.
TClientPriceForm* gClientPriceForm = nullptr;

QPushButton* priceButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    // In a dialog, an auto-default button would be pressed by Enter, which here moves the focus
    // instead (SetEnterMovesFocus in the constructor).
    b->setAutoDefault(false);
    return b;
}

QComboBox* pricePicker(QWidget* aParent, const QString& aName)
{
    auto* c = new QComboBox(aParent);
    c->setObjectName(aName);
    c->setMinimumWidth(180);
    return c;
}

// Fills a picker with a list's names (its keys as the items' data); aEmpty puts an empty
// entry first (no choice).
void priceFill(QComboBox* aBox, TClientDataSet& aList, const QString& aKey, bool aEmpty,
               const std::function<QString(TClientDataSet&)>& aText)
{
    // The choice is remembered by key, not by position, because the refilled list may be longer,
    // shorter or in another order.
    const QVariant keep = aBox->currentData();
    aBox->clear();
    if (aEmpty)
        aBox->addItem(QString(), QVariant());
    if (aList.Active()) {
        TClientDataSet walk;
        // The walk runs on a clone, so the list's own current record does not move. An inactive
        // list gives no items.
        walk.CloneCursor(&aList, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            aBox->addItem(aText(walk), walk.FieldByName(aKey)->AsString());
    }
    // A key that is gone from the new list gives index -1, which leaves nothing chosen.
    aBox->setCurrentIndex(aBox->findData(keep));
}

QString priceText(TClientDataSet& aRows, const char16_t* aField)
{
    // A field the rows do not have reads as an empty text, so callers need no check of their own.
    TField* f = aRows.FindField(QString::fromUtf16(aField));
    return f ? f->AsString() : QString();
}

} // namespace

TClientPriceForm::TClientPriceForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ClientPriceForm"_s);
    setWindowTitle(u"会员时段价管理"_s);
    gClientPriceForm = this;
    ShowBatch = [](TBatchAddClientPriceForm& aBatch) { aBatch.exec(); };

    cxcbShop = pricePicker(this, u"cxcbShop"_s);
    if (const TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(const_cast<TClientDataSet*>(shops), true);
        for (walk.First(); !walk.Eof(); walk.Next())
            cxcbShop->addItem(priceText(walk, u"F_ID"));
    }
    // The logic's shop must be among the items, since setCurrentText on a picker that is not
    // editable can only choose an existing one. It is added when the shared shop list is not
    // loaded or lacks it.
    if (cxcbShop->findText(m_logic.Shop) < 0)
        cxcbShop->addItem(m_logic.Shop);
    cxcbShop->setCurrentText(m_logic.Shop);
    cxcbShop->setEnabled(!m_logic.Shop.isEmpty());
    // The selector names the shop the next load reads.
    guardedConnect(cxcbShop, &QComboBox::currentTextChanged, this,
                   [this](const QString& aShop) { m_logic.Shop = aShop; });

    cxGridMain = new TDataSetGrid(&m_logic.cdsVClientPrice, this);
    cxGridMain->setObjectName(u"cxGridMain"_s);
    cxGridMain->model()->setColumns({{u"F_GOODSID"_s, u"项目编号"_s},
                                     {u"F_GOODSNAME"_s, u"项目名称"_s},
                                     {u"F_CARDTYPEID"_s, u"卡类型编号"_s},
                                     {u"F_CARDTYPENAME"_s, u"卡类型"_s},
                                     {u"F_TIMEQUANTUMNAME"_s, u"时段"_s},
                                     {u"F_STARTTIME"_s, u"开始时间"_s},
                                     {u"F_ENDTIME"_s, u"结束时间"_s},
                                     {u"F_VIPPRICE"_s, u"价格"_s},
                                     {u"F_SHOPID"_s, u"店号"_s},
                                     {u"F_REMARK"_s, u"备注"_s}});
    QTableView* view = cxGridMain->view();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);

    pnlEdit = new QGroupBox(this);
    pnlEdit->setObjectName(u"pnlEdit"_s);
    cxlcbGoods = pricePicker(pnlEdit, u"cxlcbGoods"_s);
    // The user may type here to find an item, but NoInsert keeps typed text from becoming an item
    // without a key; bbtnSaveClick matches the text to the list.
    cxlcbGoods->setEditable(true);
    cxlcbGoods->setInsertPolicy(QComboBox::NoInsert);
    cxlcbCardType = pricePicker(pnlEdit, u"cxlcbCardType"_s);
    cxdblcbTimeQuantum = pricePicker(pnlEdit, u"cxdblcbTimeQuantum"_s);
    edtShop = new QLineEdit(pnlEdit);
    edtShop->setObjectName(u"edtShop"_s);
    edtShop->setReadOnly(true);
    edtPrice = new QLineEdit(pnlEdit);
    edtPrice->setObjectName(u"edtPrice"_s);
    edtRemark = new QLineEdit(pnlEdit);
    edtRemark->setObjectName(u"edtRemark"_s);
    edtRemark->setMaxLength(200);
    bbtnDelete = priceButton(pnlEdit, u"bbtnDelete"_s, u"删除(&D)"_s);
    bbtnSave = priceButton(pnlEdit, u"bbtnSave"_s, u"保存(&S)"_s);
    auto* grid = new QGridLayout(pnlEdit);
    // Each logical column takes two grid columns, the label's and the control's: column 2 puts its
    // label in 4 and its control in 5. That makes six in all, which the button row below spans,
    // and only the control columns 1, 3 and 5 stretch.
    const auto place = [&](int aRow, int aCol, const QString& aLabel, QWidget* aControl) {
        grid->addWidget(new QLabel(aLabel, pnlEdit), aRow, aCol * 2, Qt::AlignRight);
        grid->addWidget(aControl, aRow, aCol * 2 + 1);
    };
    place(0, 0, u"项目"_s, cxlcbGoods);
    place(0, 1, u"卡类型"_s, cxlcbCardType);
    place(0, 2, u"时段"_s, cxdblcbTimeQuantum);
    place(1, 0, u"店号"_s, edtShop);
    place(1, 1, u"价格"_s, edtPrice);
    place(1, 2, u"备注"_s, edtRemark);
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addStretch(1);
    panelButtons->addWidget(bbtnSave);
    panelButtons->addWidget(bbtnDelete);
    grid->addLayout(panelButtons, 2, 0, 1, 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    bbtnAdd = priceButton(this, u"bbtnAdd"_s, u"新增(&A)"_s);
    bbtnRefresh = priceButton(this, u"bbtnRefresh"_s, u"刷新(&F)"_s);
    bbtnCancel = priceButton(this, u"bbtnCancel"_s, u"取消(&C)"_s);
    btnBatchAdd = priceButton(this, u"btnBatchAdd"_s, u"批量新增"_s);
    bbtnReturn = priceButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);
    pnlAWoke = RecordSavedTip(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cxcbShop);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnRefresh, bbtnCancel, btnBatchAdd})
        buttons->addWidget(b);
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(cxGridMain, 1);
    root->addWidget(pnlEdit);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);

    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TClientPriceForm::bbtnAddClick);
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &TClientPriceForm::bbtnRefreshClick);
    guardedConnect(bbtnCancel, &QPushButton::clicked, this, &TClientPriceForm::bbtnCancelClick);
    guardedConnect(btnBatchAdd, &QPushButton::clicked, this, &TClientPriceForm::btnBatchAddClick);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, &TClientPriceForm::bbtnDeleteClick);
    guardedConnect(view, &QTableView::clicked, this,
                   &TClientPriceForm::cxGridMainDBTableViewMainCellClick);
    guardedConnect(view, &QTableView::doubleClicked, this,
                   &TClientPriceForm::cxGridMainDBTableViewMainCellDblClick);
    // For a new row, choosing a period also shows the shop selected at that moment, as the
    // selector may have changed since the row was added. A stored row keeps showing its own shop.
    guardedConnect(cxdblcbTimeQuantum, &QComboBox::currentIndexChanged, this, [this] {
        if (m_logic.Editing() && m_logic.IsNewRow())
            edtShop->setText(m_logic.Shop);
    });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);

    // The lists must be loaded before the pickers are filled from them. The panel then stays
    // disabled until a row is added or double-clicked.
    m_logic.LoadLists();
    fillPickers();
    setPanelEnabled(false);
    resize(1100, 640);
}

TClientPriceForm::~TClientPriceForm()
{
    // An older window that is destroyed late must not unregister a newer one that has taken its
    // place.
    if (gClientPriceForm == this)
        gClientPriceForm = nullptr;
}

TClientPriceForm* TClientPriceForm::Current()
{
    return gClientPriceForm;
}

void TClientPriceForm::fillPickers()
{
    priceFill(cxlcbGoods, m_logic.cdsGoods, u"F_ID"_s, false,
              [](TClientDataSet& r) { return priceText(r, u"F_NAME"); });
    priceFill(cxlcbCardType, m_logic.cdsVCardType, u"F_ID"_s, false,
              [](TClientDataSet& r) { return priceText(r, u"F_NAME"); });
    priceFill(cxdblcbTimeQuantum, m_logic.cdsTimeQuantum, u"F_AUTOID"_s, true,
              [](TClientDataSet& r) { return priceText(r, u"F_NAME"); });
    // Filling an empty combo box makes its first item current. Goods and card type have no blank
    // entry, so they are set to no choice, or the first item would look chosen by the user.
    cxlcbGoods->setCurrentIndex(-1);
    cxlcbCardType->setCurrentIndex(-1);
}

void TClientPriceForm::showList()
{
    // Only the displayed text changes: the field still holds the item's ID, which the logic works
    // with. The handler is set again each time the list is shown after a load.
    if (TField* goods = m_logic.cdsVClientPrice.FindField(u"F_GOODSID"_s))
        goods->OnGetText = [this](TField& aField, QString& aText, bool) {
            aText = m_logic.ShowID(aField.AsString());
        };
    cxGridMain->model()->refresh();
    cxGridMain->view()->resizeColumnsToContents();
}

void TClientPriceForm::SetGoodsID(const QString& aGoodsID)
{
    m_logic.SetGoodsID(aGoodsID);
    showList();
}

void TClientPriceForm::LoadDataSource()
{
    m_logic.LoadDataSource();
    showList();
}

void TClientPriceForm::setPanelEnabled(bool aOn)
{
    pnlEdit->setEnabled(aOn);
}

void TClientPriceForm::clearPanel()
{
    // The item box is editable, so the typed text is cleared together with the choice.
    cxlcbGoods->setCurrentIndex(-1);
    cxlcbGoods->setEditText(QString());
    cxlcbCardType->setCurrentIndex(-1);
    // Index 0 is the blank entry that fillPickers puts first in this picker, meaning no period.
    cxdblcbTimeQuantum->setCurrentIndex(0);
    edtPrice->clear();
    edtRemark->clear();
    // The shop comes from the edit row, so for a new row the logic's Add must have run before
    // this.
    edtShop->setText(priceText(m_logic.cdsClientPrice, u"F_SHOPID"));
}

void TClientPriceForm::showEditRow()
{
    TClientDataSet& row = m_logic.cdsClientPrice;
    // An item missing from the list cannot be selected, so its ID is shown as plain text instead.
    cxlcbGoods->setCurrentIndex(cxlcbGoods->findData(priceText(row, u"F_GOODSID")));
    if (cxlcbGoods->currentIndex() < 0)
        cxlcbGoods->setEditText(priceText(row, u"F_GOODSID"));
    cxlcbCardType->setCurrentIndex(cxlcbCardType->findData(priceText(row, u"F_CARDTYPEID")));
    const QString period = priceText(row, u"F_TIMEQUANTUMAUTOID");
    // findData gives -1 for an unknown key, and std::max turns that into 0, the blank entry. A
    // known period at index 3 stays 3.
    cxdblcbTimeQuantum->setCurrentIndex(
        period.isEmpty() ? 0 : std::max(0, cxdblcbTimeQuantum->findData(period)));
    TField* price = row.FindField(u"F_VIPPRICE"_s);
    // A null price shows as an empty box; otherwise two decimals are shown.
    edtPrice->setText(price && !price->IsNull() ? price->AsCurrency().toString(2) : QString());
    edtRemark->setText(priceText(row, u"F_REMARK"));
    edtShop->setText(priceText(row, u"F_SHOPID"));
}

void TClientPriceForm::bbtnAddClick()
{
    // The panel is enabled before setFocus below, because a disabled control cannot take the
    // focus.
    setPanelEnabled(true);
    m_logic.Add();
    clearPanel();
    cxlcbGoods->setFocus();
}

void TClientPriceForm::bbtnRefreshClick()
{
    // The logic reads the items and prices again; of the pickers only the item box is refilled,
    // and it keeps its choice if the item is still listed.
    m_logic.Refresh();
    priceFill(cxlcbGoods, m_logic.cdsGoods, u"F_ID"_s, false,
              [](TClientDataSet& r) { return priceText(r, u"F_NAME"); });
    showList();
}

void TClientPriceForm::bbtnCancelClick()
{
    // The logic cancels only a new row. For a stored row it answers false, and the panel stays as
    // it is.
    if (!m_logic.Cancel())
        return;
    clearPanel();
    setPanelEnabled(false);
}

void TClientPriceForm::btnBatchAddClick()
{
    // The batch window lives only in this call, so ShowBatch has to return after the window is
    // finished, as exec() does.
    TBatchAddClientPriceForm batch(this, cxcbShop->currentText());
    ShowBatch(batch);
}

bool TClientPriceForm::bbtnSaveClick()
{
    TClientPriceLogic::TEntry e;
    // A name typed into the item box counts when it names an item of the list.
    int goods = cxlcbGoods->currentIndex();
    // Typing can leave the index on the item chosen before, so the index counts only while its
    // text equals the box's. With item A chosen and B typed, findText looks up B. Where two items
    // share a name, the one chosen from the list is kept. Text that matches no item gives an empty
    // goodsID, which the logic refuses.
    if (goods < 0 || cxlcbGoods->itemText(goods) != cxlcbGoods->currentText())
        goods = cxlcbGoods->findText(cxlcbGoods->currentText());
    e.goodsID = goods >= 0 ? cxlcbGoods->itemData(goods).toString() : QString();
    e.goodsText = cxlcbGoods->currentText();
    e.cardTypeID = cxlcbCardType->currentData().toString();
    e.cardTypeText = cxlcbCardType->currentText();
    // The blank entry carries a null value, which the logic stores as no period.
    e.periodID = cxdblcbTimeQuantum->currentData();
    e.periodText = cxdblcbTimeQuantum->currentText();
    e.price = edtPrice->text();
    e.remark = edtRemark->text();
    const bool wasNew = m_logic.IsNewRow();
    TClientPriceLogic::TEmpty empty = TClientPriceLogic::TEmpty::None;
    bbtnSave->setEnabled(false);
    const bool saved = m_logic.Save(e, empty);
    bbtnSave->setEnabled(true);
    // The logic has already told the user what is empty; here the focus goes to that control.
    // Refusals for other reasons leave None and the focus where it was.
    switch (empty) {
    case TClientPriceLogic::TEmpty::Goods:
        cxlcbGoods->setFocus();
        break;
    case TClientPriceLogic::TEmpty::CardType:
        cxlcbCardType->setFocus();
        break;
    case TClientPriceLogic::TEmpty::Price:
        edtPrice->setFocus();
        break;
    case TClientPriceLogic::TEmpty::None:
        break;
    }
    if (!saved)
        return false;
    showList();
    FlashSavedTip(pnlAWoke, QColor(Qt::red), 1000);
    // After a new row the logic has already opened the next one, so the panel is emptied and stays
    // enabled for entering prices in a row. After a stored row the edit is over.
    if (wasNew) {
        clearPanel();
        cxlcbGoods->setFocus();
    } else {
        setPanelEnabled(false);
    }
    return true;
}

void TClientPriceForm::bbtnDeleteClick()
{
    // The logic deletes the list's current record, so that must first be the row selected in the
    // grid.
    cxGridMain->gotoCurrentRow();
    m_logic.Delete();
    showList();
    // Whether or not a row was deleted, the logic tries to load the list's current row for
    // editing. Editing() is false when there was none to load.
    if (m_logic.Editing())
        showEditRow();
    else {
        clearPanel();
        setPanelEnabled(false);
    }
}

void TClientPriceForm::cxGridMainDBTableViewMainCellClick()
{
    // While the panel is disabled a single click just selects. Once it is enabled, each click
    // loads the clicked row into it, replacing what was typed.
    if (!pnlEdit->isEnabled())
        return;
    cxGridMain->gotoCurrentRow();
    if (m_logic.LoadCurrent())
        showEditRow();
}

void TClientPriceForm::cxGridMainDBTableViewMainCellDblClick()
{
    setPanelEnabled(true);
    cxGridMain->gotoCurrentRow();
    if (m_logic.LoadCurrent())
        showEditRow();
    cxlcbGoods->setFocus();
}

void TClientPriceForm::closeEvent(QCloseEvent* aEvent)
{
    TBaseForm::closeEvent(aEvent);
    // The base class may refuse the close; the shared data is then left alone.
    if (!aEvent->isAccepted())
        return;
    // The checkout reads member prices from the shared data: it must see what was kept here.
    runGuarded(u"TClientPriceForm.FormClose"_s, [] {
        TSharedMemoryDataRule::PushGoodsToMemoryData();
        TSharedMemoryDataRule::PushBaseToMemoryData();
        TSharedMemoryDataRule::ReloadDataSet(u"cdsVClientPrice"_s);
    });
}
