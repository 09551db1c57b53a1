/*
 * Edits shop groups through three views of one current group: the grid, the linked fields and the
 * check list of shops. TShopGroupLogic holds the data and does the changes; the button handlers
 * call it and then shown(), which redraws all three from the dataset. Programmatic updates must
 * not look like user input, so selection signals are blocked while the grid is redrawn and
 * m_filling mutes the check list while it is filled. Construction loads the data first, since the
 * grid, the type list and the links are built on it.
 */
#include "ShopGroupFrm.h"

#include "FieldLinks.h"
#include "GuardedConnect.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPushButton* groupButton(QWidget* aWindow, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aWindow);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}

// The grid's cursor on the dataset's current group, without moving the dataset: the
// check list and the fields must speak of the same group as the grid.
void showCurrentGroup(TDataSetGrid& aGrid)
{
    TClientDataSet* rows = aGrid.model()->DataSet();
    if (!rows || !rows->Active() || rows->IsEmpty() || rows->State() == dsInsert)
        return;
    // The record is found by comparing bookmarks through the model's own cursor, so the dataset
    // itself doesn't move.
    const TBookmark at = rows->GetBookmark();
    TClientDataSet& shown = aGrid.model()->cursor();
    for (int r = 0; r < shown.RecordCount(); ++r) {
        // Record numbers start at 1 and grid rows at 0, so row 0 is record 1.
        shown.SetRecNo(r + 1);
        if (shown.GetBookmark() == at) {
            const QModelIndex index = aGrid.model()->index(r, 0);
            // Without the block, setting the row would fire currentRowChanged and refill the check
            // list in the middle of an update.
            QSignalBlocker still(aGrid.view()->selectionModel());
            aGrid.view()->setCurrentIndex(index);
            aGrid.view()->selectRow(r);
            aGrid.view()->scrollTo(index);
            return;
        }
    }
}

} // namespace

TShopGroupForm::TShopGroupForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ShopGroupForm"_s);
    setWindowTitle(u"店组管理"_s);
    runGuarded(u"TShopGroupForm.FormCreate"_s, [this] { m_logic.Load(); });

    cxgdGroup = new TDataSetGrid(&m_logic.Groups(), this);
    cxgdGroup->setObjectName(u"cxgdGroup"_s);
    cxgdGroup->model()->setColumns({{u"F_NAME"_s, u"店组名称"_s},
                                    {u"F_UNIVERSALLYTYPE"_s, u"卡通用类型"_s},
                                    {u"F_REMARK"_s, u"备    注"_s}});
    cxgdGroup->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgdGroup->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxgdGroup->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    cxgdGroup->view()->horizontalHeader()->setStretchLastSection(true);
    // Shows the stored number as text: 1 reads as valid within the group, any other number as
    // valid in all shops, and null stays blank. FindField may return null, in which case the
    // column keeps its plain value.
    if (TField* kind = m_logic.Groups().FindField(u"F_UNIVERSALLYTYPE"))
        kind->OnGetText = [](TField& aField, QString& aText, bool) {
            aText = aField.IsNull()           ? QString()
                    : aField.AsInteger() == 1 ? u"店组内通用"_s
                                              : u"所有店通用"_s;
        };

    dbedtName = new QLineEdit(this);
    dbedtName->setObjectName(u"dbedtName"_s);
    dbedtName->setMaxLength(50);
    dblcbUniversallyType = new QComboBox(this);
    dblcbUniversallyType->setObjectName(u"dblcbUniversallyType"_s);
    // The name is what the user sees and F_AUTOID is the item's data. The list is filled before
    // linkKey ties it to F_UNIVERSALLYTYPE.
    TClientDataSet& kinds = m_logic.cdsUniversallyType;
    for (kinds.First(); !kinds.Eof(); kinds.Next())
        dblcbUniversallyType->addItem(kinds.FieldByName(u"F_NAME")->AsString(),
                                      kinds.FieldByName(u"F_AUTOID")->AsString());
    dbedtRemark = new QLineEdit(this);
    dbedtRemark->setObjectName(u"dbedtRemark"_s);
    dbedtRemark->setMaxLength(500);
    clbShop = new QListWidget(this);
    clbShop->setObjectName(u"clbShop"_s);

    auto* form = new QFormLayout;
    form->addRow(u"店组名称"_s, dbedtName);
    form->addRow(u"卡通用类型"_s, dblcbUniversallyType);
    form->addRow(u"备    注"_s, dbedtRemark);
    auto* shopsBox = new QVBoxLayout;
    shopsBox->addWidget(new QLabel(u"店组包含的分店"_s, this));
    shopsBox->addWidget(clbShop, 1);

    bbtnAdd = groupButton(this, u"bbtnAdd"_s, u"新增(&A)"_s);
    bbtnDelete = groupButton(this, u"bbtnDelete"_s, u"删除(&D)"_s);
    bbtnSave = groupButton(this, u"bbtnSave"_s, u"保存(&S)"_s);
    bbtnCancel = groupButton(this, u"bbtnCancel"_s, u"取消(&C)"_s);
    bbtnReturn = groupButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnDelete, bbtnSave, bbtnCancel})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);

    auto* left = new QVBoxLayout;
    left->addWidget(cxgdGroup, 1);
    left->addLayout(form);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 2);
    middle->addLayout(shopsBox, 1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(middle, 1);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);

    m_links = new TFieldLinks(&m_logic.Groups(), this);
    m_links->link(dbedtName, u"F_NAME"_s);
    m_links->linkKey(dblcbUniversallyType, u"F_UNIVERSALLYTYPE"_s);
    m_links->link(dbedtRemark, u"F_REMARK"_s);
    m_links->follow(cxgdGroup);
    guardedConnect(cxgdGroup->view()->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [this] { RefreshShops(); });
    guardedConnect(clbShop, &QListWidget::itemChanged, this, [this](QListWidgetItem* aItem) {
        // itemChanged also fires when code sets a check mark, so ticks made by RefreshShops are
        // ignored here.
        if (!m_filling && aItem)
            clbShopClickCheck(aItem->text(), aItem->checkState() == Qt::Checked);
    });
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TShopGroupForm::bbtnAddClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, &TShopGroupForm::bbtnDeleteClick);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    guardedConnect(bbtnCancel, &QPushButton::clicked, this, &TShopGroupForm::bbtnCancelClick);
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    resize(900, 560);
    shown();
}

TShopGroupForm::~TShopGroupForm() = default;

void TShopGroupForm::shown()
{
    {
        // The blocker ends with this inner scope: the redraw stays silent, and normal row signals
        // work again afterwards.
        QSignalBlocker still(cxgdGroup->view()->selectionModel());
        cxgdGroup->model()->refresh();
    }
    showCurrentGroup(*cxgdGroup);
    m_links->refresh();
    RefreshShops();
}

void TShopGroupForm::RefreshShops()
{
    // Must stay set until the last item is in, because each setCheckState below emits itemChanged
    // and would otherwise be taken for a user's tick.
    m_filling = true;
    clbShop->clear();
    const QList<TShopGroupLogic::TShopChoice> choices = m_logic.Choices();
    clbShop->setEnabled(m_logic.HasGroup());
    for (const TShopGroupLogic::TShopChoice& c : choices) {
        // Passing the list to the constructor adds the item to it and makes the list its owner;
        // clear() deletes it.
        auto* item = new QListWidgetItem(c.shopID, clbShop);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(c.checked ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
}

// Redraws the grid and the fields after the tick, but not the check list: clearing it here would
// delete the item whose signal is still being handled.
void TShopGroupForm::clbShopClickCheck(const QString& aShopID, bool aChecked)
{
    m_logic.Tick(aShopID, aChecked);
    {
        QSignalBlocker still(cxgdGroup->view()->selectionModel());
        cxgdGroup->model()->refresh();
    }
    showCurrentGroup(*cxgdGroup);
    m_links->refresh();
}

void TShopGroupForm::bbtnAddClick()
{
    if (!m_logic.Append())
        return;
    shown();
    dbedtName->setFocus();
}

void TShopGroupForm::bbtnDeleteClick()
{
    // Only while browsing is the selected grid row carried over to the dataset. During an insert
    // or edit, the record being worked on stays the current one.
    if (m_logic.Groups().State() == dsBrowse)
        cxgdGroup->gotoCurrentRow();
    m_logic.Delete();
    shown();
}

void TShopGroupForm::bbtnCancelClick()
{
    m_logic.Cancel();
    shown();
}

bool TShopGroupForm::bbtnSaveClick()
{
    // The button is off while saving, so a second click can't start another save. On an exception
    // it is enabled again and the views are redrawn before the error goes on to the caller.
    bbtnSave->setEnabled(false);
    TSaveResult result = TSaveResult::Refused;
    try {
        result = m_logic.Save();
    } catch (...) {
        bbtnSave->setEnabled(true);
        shown();
        throw;
    }
    bbtnSave->setEnabled(true);
    shown();
    // Any result other than Saved, such as Refused, is reported as false.
    return result == TSaveResult::Saved;
}

void TShopGroupForm::done(int aResult)
{
    if (!m_closed) {
        // Set before the call, so a repeated done() doesn't run the closing step again.
        m_closed = true;
        runGuarded(u"TShopGroupForm.FormClose"_s, [] { TShopGroupLogic::Closed(); });
    }
    TBaseForm::done(aResult);
}
