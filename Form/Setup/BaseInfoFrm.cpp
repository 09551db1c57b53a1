/*
 * Lets the user edit the rows of one base table, or the list of base tables, in a single window
 * with a tree for switching. A button handler passes the click to m_logic, which changes a
 * dataset, and shown() then redraws the grid and fields from it. Choosing a table runs
 * m_logic.SetBaseInfoType, then bindTable, then showMode, in that order, because the grid, the
 * field links and the enabled controls depend on the rows found in the first step. dbgData is
 * built once, while dbgBaseInfo and m_links are rebuilt for each table.
 */
#include "BaseInfoFrm.h"

#include "ControlRoutines.h"
#include "FieldLinks.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "RecordForms.h"
#include "StationSetupGateway.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPushButton* baseInfoButton(QWidget* aWindow, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aWindow);
    b->setObjectName(aName);
    // In a dialog a push button is auto-default, so Enter in a field would press one; here Enter
    // is meant to move the focus instead (SetEnterMovesFocus).
    b->setAutoDefault(false);
    return b;
}

// Fills the box with shop names as text and trimmed shop ids as item data, for the F_SHOPID link
// made in bindTable. The blank entry goes in first, so it is there even when the shop data are
// missing or closed.
void baseInfoShops(QComboBox* aBox)
{
    aBox->clear();
    aBox->addItem(QString(), QString());
    TClientDataSet* shops = CdsDSSM ? CdsDSSM->cdsShop : nullptr;
    if (!shops || !shops->Active())
        return;
    // A local dataset is walked instead of cdsShop, because First and Next would move the cursor
    // of the shared shop rows.
    TClientDataSet list;
    list.SetData(shops->Data());
    if (!list.Active())
        list.Open();
    for (list.First(); !list.Eof(); list.Next())
        aBox->addItem(list.FieldByName(u"F_NAME")->AsString(),
                      list.FieldByName(u"F_ID")->AsString().trimmed());
}

} // namespace

TBaseInfoForm::TBaseInfoForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"BaseInfoForm"_s);
    setWindowTitle(u"基础数据"_s);

    pnlTableList = new QFrame(this);
    pnlTableList->setObjectName(u"pnlTableList"_s);
    tvTableList = new QTreeWidget(pnlTableList);
    tvTableList->setObjectName(u"tvTableList"_s);
    tvTableList->setHeaderHidden(true);
    auto* treeLayout = new QVBoxLayout(pnlTableList);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(tvTableList);
    pnlTableList->setFixedWidth(220);

    dbgData = new TDataSetGrid(&m_logic.cdsData, this);
    dbgData->setObjectName(u"dbgData"_s);
    dbgData->model()->setColumns({{u"F_INDEX"_s, u"顺序号"_s, {}, false, true},
                                  {u"F_TABLENAME"_s, u"表名"_s, {}, false, true},
                                  {u"F_DESCRIPTION"_s, u"表说明"_s, {}, false, true},
                                  {u"F_DIRECTORY"_s, u"表类别"_s, {}, false, true},
                                  {u"F_ISVISIBLE"_s, u"是否展示"_s, {}, false, true}});
    dbgData->hide();

    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    dbeID = new QLineEdit(fields);
    dbeID->setObjectName(u"dbeID"_s);
    dbeID->setReadOnly(true);
    dbeName = new QLineEdit(fields);
    dbeName->setObjectName(u"dbeName"_s);
    dbeName->setMaxLength(50);
    dbeOrderIndex = new QLineEdit(fields);
    dbeOrderIndex->setObjectName(u"dbeOrderIndex"_s);
    lblShopID = new QLabel(u"店号"_s, fields);
    cbbShopID = new QComboBox(fields);
    cbbShopID->setObjectName(u"cbbShopID"_s);
    cbShowAllShop = new QCheckBox(u"显示所有店"_s, fields);
    cbShowAllShop->setObjectName(u"cbShowAllShop"_s);
    grid->addWidget(new QLabel(u"编号"_s, fields), 0, 0);
    grid->addWidget(dbeID, 0, 1);
    grid->addWidget(new QLabel(u"名称"_s, fields), 0, 2);
    grid->addWidget(dbeName, 0, 3);
    grid->addWidget(new QLabel(u"顺序"_s, fields), 1, 0);
    grid->addWidget(dbeOrderIndex, 1, 1);
    grid->addWidget(lblShopID, 1, 2);
    grid->addWidget(cbbShopID, 1, 3);
    grid->addWidget(cbShowAllShop, 1, 4);
    grid->setColumnStretch(3, 1);
    baseInfoShops(cbbShopID);

    bbtnAdd = baseInfoButton(this, u"bbtnAdd"_s, u"新增(&A)"_s);
    bbtnDelete = baseInfoButton(this, u"bbtnDelete"_s, u"删除(&D)"_s);
    bbtnSave = baseInfoButton(this, u"bbtnSave"_s, u"保存(&S)"_s);
    bbtnRefresh = baseInfoButton(this, u"bbtnRefresh"_s, u"刷新(&F)"_s);
    bbtnCancel = baseInfoButton(this, u"bbtnCancel"_s, u"取消(&C)"_s);
    btnUp = baseInfoButton(this, u"btnUp"_s, u"↑"_s);
    btnDown = baseInfoButton(this, u"btnDown"_s, u"↓"_s);
    bbtnReturn = baseInfoButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);
    pnlAWoke = RecordSavedTip(this);
    auto* buttons = new QHBoxLayout;
    // The return button is left out of this loop and added after the stretch, which keeps it at
    // the right edge, away from the editing buttons.
    for (QPushButton* b : {bbtnAdd, bbtnDelete, bbtnSave, bbtnRefresh, bbtnCancel, btnUp, btnDown})
        buttons->addWidget(b);
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);

    m_gridArea = new QVBoxLayout;
    m_gridArea->addWidget(dbgData, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(m_gridArea, 1);
    right->addWidget(fields);
    right->addLayout(buttons);
    auto* root = new QHBoxLayout(this);
    root->addWidget(pnlTableList);
    root->addLayout(right, 1);
    SetEnterMovesFocus(true);

    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TBaseInfoForm::bbtnAddClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, &TBaseInfoForm::bbtnDeleteClick);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &TBaseInfoForm::bbtnRefreshClick);
    guardedConnect(bbtnCancel, &QPushButton::clicked, this, &TBaseInfoForm::bbtnCancelClick);
    guardedConnect(btnUp, &QPushButton::clicked, this, &TBaseInfoForm::btnUpClick);
    guardedConnect(btnDown, &QPushButton::clicked, this, &TBaseInfoForm::btnDownClick);
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(tvTableList, &QTreeWidget::itemClicked, this,
                   [this](QTreeWidgetItem* aItem, int) {
                       if (aItem && aItem->childCount() == 0)
                           tvTableListClick(aItem->text(0));
                   });
    // Ticking the box only sets the flag. The grid keeps its rows until Load runs, by the refresh
    // button or by choosing the table again.
    guardedConnect(cbShowAllShop, &QCheckBox::toggled, this,
                   [this](bool aOn) { m_logic.ShowAllShops = aOn; });

    // The list must be loaded before the tree is built, since TreeTexts reads cdsBaseTableList and
    // yields nothing while that is closed.
    runGuarded(u"TBaseInfoForm.FormCreate"_s, [this] {
        m_logic.LoadTableList();
        buildTree();
    });
    showMode();
    resize(1000, 620);
}

TBaseInfoForm::~TBaseInfoForm() = default;

// Hangs the visible tables under one root node and makes the last of them current: B for rows A
// and B, the root itself when no row is visible. Setting the current item raises no itemClicked,
// so no table is loaded by it.
void TBaseInfoForm::buildTree()
{
    const QStringList texts = m_logic.TreeTexts();
    tvTableList->clear();
    if (m_logic.cdsBaseTableList.IsEmpty()) {
        pnlTableList->hide();
        return;
    }
    auto* root = new QTreeWidgetItem(tvTableList, {TBaseInfoLogic::kTreeRoot.toString()});
    QTreeWidgetItem* last = root;
    for (const QString& text : texts)
        last = new QTreeWidgetItem(root, {text});
    root->setExpanded(true);
    tvTableList->setCurrentItem(last);
}

// A type that fails the logic's checks throws in the first call, so bindTable is not reached and
// the earlier grid and links stay bound to the earlier rows.
void TBaseInfoForm::setBaseInfoType(const QVariant& aType)
{
    m_logic.SetBaseInfoType(aType);
    bindTable();
    showMode();
}

// Replaces the grid and the field links, since both are tied to one dataset and its fields. The
// links go first because they follow the grid. The pointers are nulled at once, as showMode and
// shown take null to mean that no table is bound.
void TBaseInfoForm::bindTable()
{
    delete m_links;
    m_links = nullptr;
    delete dbgBaseInfo;
    dbgBaseInfo = nullptr;
    TClientDataSet* rows = m_logic.Rows();
    if (!rows)
        return;
    dbgBaseInfo = new TDataSetGrid(rows, this);
    dbgBaseInfo->setObjectName(u"dbgBaseInfo"_s);
    // SetBaseInfoType accepts no table without code and name, so these two need no test. A plain
    // table shows just them; room types with order and availability show five columns.
    QList<TGridColumn> columns = {{u"F_ID"_s, u"编号"_s}, {u"F_NAME"_s, u"名称"_s}};
    if (m_logic.HasOrder())
        columns.append({u"F_ORDERINDEX"_s, u"顺序"_s});
    if (m_logic.HasAvailable())
        columns.append({u"F_AVAILABLE"_s, u"可用"_s, {}, true, true});
    if (m_logic.RoomTypes())
        columns.append({u"F_SHOPID"_s, u"店号"_s});
    dbgBaseInfo->model()->setColumns(columns);
    dbgBaseInfo->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgBaseInfo->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgBaseInfo->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgBaseInfo->view()->horizontalHeader()->setStretchLastSection(true);
    // Shares the area with dbgData; showMode makes only one of the two visible.
    m_gridArea->insertWidget(0, dbgBaseInfo, 1);

    m_links = new TFieldLinks(rows, this);
    m_links->link(dbeID, u"F_ID"_s);
    m_links->link(dbeName, u"F_NAME"_s);
    if (m_logic.HasOrder())
        m_links->link(dbeOrderIndex, u"F_ORDERINDEX"_s);
    if (m_logic.RoomTypes())
        m_links->linkKey(cbbShopID, u"F_SHOPID"_s);
    m_links->follow(dbgBaseInfo);
}

void TBaseInfoForm::showMode()
{
    const bool list = m_logic.ListMode();
    // The logic keeps its type while the table list is shown, so RoomTypes is still true after a
    // switch from room types to the list. The mode has to be tested too, or the shop controls
    // would stay visible there.
    const bool rooms = !list && m_logic.RoomTypes();
    dbeID->setEnabled(!list);
    dbeName->setEnabled(!list);
    dbeOrderIndex->setEnabled(!list && m_logic.HasOrder());
    dbeID->setReadOnly(true);
    lblShopID->setVisible(rooms);
    cbbShopID->setVisible(rooms);
    cbShowAllShop->setVisible(rooms);
    btnUp->setEnabled(!list && m_logic.HasOrder());
    btnDown->setEnabled(!list && m_logic.HasOrder());
    dbgData->setVisible(list);
    if (dbgBaseInfo)
        dbgBaseInfo->setVisible(!list);
    if (list)
        for (int c = 0; c < dbgData->model()->columnCount(); ++c)
            dbgData->view()->setColumnWidth(c, 120);
    shown();
}

// Call this after any change made through m_logic. The grid of the current mode is redrawn from
// its dataset, and in table mode the linked fields after it.
void TBaseInfoForm::shown()
{
    if (m_logic.ListMode()) {
        dbgData->model()->refresh();
        return;
    }
    if (!dbgBaseInfo)
        return;
    dbgBaseInfo->model()->refresh();
    if (m_links)
        m_links->refresh();
    // F_ID is given by Append and not typed, so the box is put back to read-only after the links
    // have been refreshed.
    dbeID->setReadOnly(true);
}

void TBaseInfoForm::tvTableListClick(const QString& aText)
{
    // List mode is only a switch: cdsData was loaded with the window, so unsaved edits in it
    // survive going to a table and back.
    if (aText == TBaseInfoLogic::kListNode) {
        m_logic.SetListMode(true);
        showMode();
        return;
    }
    if (aText == TBaseInfoLogic::kColumnsNode)
        return;
    const int type = m_logic.TypeOfNode(aText);
    if (type < 0)
        return;
    setBaseInfoType(type);
    // Set last, so that a table refused by an exception leaves the old caption in place.
    setWindowTitle(aText);
}

void TBaseInfoForm::bbtnAddClick()
{
    m_logic.Append();
    shown();
    if (!m_logic.ListMode())
        dbeName->setFocus();
}

void TBaseInfoForm::bbtnDeleteClick()
{
    TClientDataSet* rows = m_logic.Current();
    TDataSetGrid* grid = m_logic.ListMode() ? dbgData : dbgBaseInfo;
    // Delete removes the dataset's current row, so the dataset is first brought to the row
    // selected in the grid. A row still being inserted is left alone: it is current already, and
    // Delete cancels it.
    if (rows && rows->Active() && rows->State() != dsInsert && grid)
        grid->gotoCurrentRow();
    m_logic.Delete();
    shown();
}

void TBaseInfoForm::bbtnCancelClick()
{
    m_logic.Cancel();
    shown();
}

// True only for Saved; NothingToSave and Refused both give false. The button is disabled while the
// call runs so that it cannot be pressed twice, and both ways out, the exception too, enable it
// again and redraw.
bool TBaseInfoForm::bbtnSaveClick()
{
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
    if (result != TSaveResult::Saved)
        return false;
    FlashSavedTip(pnlAWoke, QColor(Qt::red), 1000);
    return true;
}

void TBaseInfoForm::bbtnRefreshClick()
{
    m_logic.Load();
    shown();
}

void TBaseInfoForm::btnUpClick()
{
    // The grid's selection may differ from the dataset's current row, and Move works on the
    // dataset.
    if (dbgBaseInfo)
        dbgBaseInfo->gotoCurrentRow();
    m_logic.Move(true);
    shown();
}

void TBaseInfoForm::btnDownClick()
{
    if (dbgBaseInfo)
        dbgBaseInfo->gotoCurrentRow();
    m_logic.Move(false);
    shown();
}

void TBaseInfoForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    dbeID->setFocus();
}

void TBaseInfoForm::done(int aResult)
{
    // Other windows see the saved rows, and the shared data hold their usual rows again.
    if (!m_closed) {
        // Set before the work, so that a second done() on the same window does not push the base
        // data again, even when the first push failed.
        m_closed = true;
        runGuarded(u"TBaseInfoForm.FormClose"_s, [] { TBaseInfoLogic::Closed(); });
    }
    TBaseForm::done(aResult);
}
