/*
 * Shows online reservations on two pages, waiting and handled, and passes the user's actions to
 * m_logic, which holds the data and does the work. Each page pairs a grid of orders with a grid of
 * their items, joined by tradeNo. The grids read through cursors of their own, so focusRow has to
 * carry the grid's row over to the logic's list before an action, and showItemsOf has to refilter
 * the items after a load or a row change. The date range travels both ways as text: showRange
 * fills the editors from the logic, takeRange reads them back before a query.
 */
#include "OnlineDestineFrm.h"

#include "GuardedConnect.h"
#include "grid/DataSetGrid.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace online_destine_form {

// Used for reading and writing the range and equal to the editors' display format. If the logic's
// texts had another form, fromString would give an invalid time.
const QString kRangeFormat = u"yyyy-MM-dd HH:mm:ss"_s;

// An empty text gives '', still a complete literal, which showItemsOf needs when no order is
// selected.
QString quotedText(const QString& aText)
{
    QString t = aText;
    t.replace(u'\'', u"''"_s);
    return u'\'' + t + u'\'';
}

} // namespace online_destine_form

namespace ODFM = online_destine_form;

// Builds the window without loading anything; the first showEvent does that. The pages come before
// the menu and the connections, because buildPage creates the grids these use.
TOnlineDestineForm::TOnlineDestineForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"OnlineDestineForm"_s);
    setWindowTitle(u"在线预约处理"_s);
    SetOriginCaption(windowTitle());
    resize(1100, 640);
    auto* outer = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"预约码"_s, this));
    edtOnlineDestineCode = new QLineEdit(this);
    edtOnlineDestineCode->setObjectName(u"edtOnlineDestineCode"_s);
    edtOnlineDestineCode->setPlaceholderText(u"查询预约码/手机号"_s);
    edtOnlineDestineCode->setMinimumWidth(260);
    top->addWidget(edtOnlineDestineCode);
    top->addStretch();
    btnDealDestine = new QPushButton(u"处理预约"_s, this);
    btnDealDestine->setObjectName(u"btnDealDestine"_s);
    btnClose = new QPushButton(u"关闭"_s, this);
    btnClose->setObjectName(u"btnClose"_s);
    for (QPushButton* b : {btnDealDestine, btnClose}) {
        b->setMinimumSize(96, 32);
        // In a dialog an auto-default button answers the Enter key. Enter in the code box is meant
        // to search, so the buttons must not take it.
        b->setAutoDefault(false);
        top->addWidget(b);
    }
    outer->addLayout(top);

    pgcMain = new QTabWidget(this);
    pgcMain->setObjectName(u"pgcMain"_s);
    tsTODO = buildPage(u"tsTODO"_s, &m_logic.cdshttpDestineInfoTODO, &m_logic.cdsDestineGoodsTODO,
                       grdTODO, grdTODOGoods, nullptr);
    auto* range = new QWidget(this);
    auto* rangeRow = new QHBoxLayout(range);
    rangeRow->setContentsMargins(0, 0, 0, 0);
    dbdtehStart = new QDateTimeEdit(range);
    dbdtehStart->setObjectName(u"dbdtehStart"_s);
    dbdtehEnd = new QDateTimeEdit(range);
    dbdtehEnd->setObjectName(u"dbdtehEnd"_s);
    for (QDateTimeEdit* e : {dbdtehStart, dbdtehEnd}) {
        e->setDisplayFormat(u"yyyy-MM-dd HH:mm:ss"_s);
        e->setCalendarPopup(true);
    }
    btnScan = new QPushButton(u"查询"_s, range);
    btnScan->setObjectName(u"btnScan"_s);
    btnScan->setAutoDefault(false);
    rangeRow->addWidget(dbdtehStart);
    rangeRow->addWidget(new QLabel(u"-->"_s, range));
    rangeRow->addWidget(dbdtehEnd);
    rangeRow->addWidget(btnScan);
    rangeRow->addStretch();
    // The range row is created before its page; buildPage puts it into the page's layout, which
    // also makes the page its parent.
    tsDone = buildPage(u"tsDone"_s, &m_logic.cdshttpDestineInfoDONE, &m_logic.cdsDestineGoodsDONE,
                       grdDONE, grdDONEGoods, range);
    pgcMain->addTab(tsTODO, u"待处理"_s);
    pgcMain->addTab(tsDone, u"已处理"_s);
    outer->addWidget(pgcMain, 1);

    pmDestine = new QMenu(this);
    mniDestineSuccess = pmDestine->addAction(u"处理预约"_s);
    mniDestineSuccess->setObjectName(u"mniDestineSuccess"_s);
    pmDestine->addSeparator();
    mniCancelDestine = pmDestine->addAction(u"预约作废"_s);
    mniCancelDestine->setObjectName(u"mniCancelDestine"_s);
    mmiSetNormal = pmDestine->addAction(u"取消作废"_s);
    mmiSetNormal->setObjectName(u"mmiSetNormal"_s);
    // Both grids share one menu, and pgcMainChange shows the entries that suit the page.
    grdTODO->setPopupMenu(pmDestine);
    grdDONE->setPopupMenu(pmDestine);

    // Button and menu entry run the same handler; the flag tells ProcessDestine which of them was
    // used.
    guardedConnect(btnDealDestine, &QPushButton::clicked, this,
                   [this] { btnDealDestineClick(false); });
    guardedConnect(mniDestineSuccess, &QAction::triggered, this,
                   [this] { btnDealDestineClick(true); });
    guardedConnect(mniCancelDestine, &QAction::triggered, this,
                   &TOnlineDestineForm::mniCancelDestineClick);
    guardedConnect(mmiSetNormal, &QAction::triggered, this, &TOnlineDestineForm::mmiSetNormalClick);
    guardedConnect(btnScan, &QPushButton::clicked, this, &TOnlineDestineForm::btnScanClick);
    guardedConnect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    guardedConnect(edtOnlineDestineCode, &QLineEdit::returnPressed, this,
                   &TOnlineDestineForm::LoadData);
    // Connected after the tabs are added, since adding the first tab already emits currentChanged
    // and would start a load before the window is shown.
    guardedConnect(pgcMain, &QTabWidget::currentChanged, this, &TOnlineDestineForm::pgcMainChange);
    // The window opens on the waiting page without pgcMainChange having run, so its menu state is
    // set here by hand.
    mmiSetNormal->setVisible(false);
}

// Builds one page and hands both grids back through the reference parameters. aTop, when given,
// sits above the grids. The lists must outlive the page, as the row handler keeps a pointer to the
// items.
QWidget* TOnlineDestineForm::buildPage(const QString& aName, TClientDataSet* aList,
                                       TClientDataSet* aItems, TDataSetGrid*& aGrid,
                                       TDataSetGrid*& aItemGrid, QWidget* aTop)
{
    auto* page = new QWidget(pgcMain);
    page->setObjectName(aName);
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(2, 2, 2, 2);
    if (aTop)
        l->addWidget(aTop);
    auto* split = new QSplitter(Qt::Vertical, page);
    aGrid = new TDataSetGrid(aList, split);
    aGrid->setObjectName(aName + u"Grid"_s);
    aGrid->model()->setColumns({{u"shopId"_s, u"店号"_s},
                                {u"datetime"_s, u"下单时间"_s},
                                {u"destinetime"_s, u"预约时间"_s},
                                {u"clientID"_s, u"会员卡号"_s},
                                {u"clientName"_s, u"会员姓名"_s},
                                {u"moveTel"_s, u"电话"_s},
                                {u"state"_s, u"状态"_s},
                                {u"amount"_s, u"数量"_s},
                                {u"paymentType"_s, u"付费方式"_s},
                                {u"payMoney"_s, u"预付金额"_s},
                                {u"reduceMoney"_s, u"减免金额"_s},
                                {u"remark"_s, u"备注"_s}});
    aGrid->model()->setFooters({{u"shopId"_s, TGridFooter::Count, u"合计:0"_s}});
    aGrid->updateStrips();
    aGrid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    aGrid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    aItemGrid = new TDataSetGrid(aItems, split);
    aItemGrid->setObjectName(aName + u"Goods"_s);
    aItemGrid->model()->setColumns({{u"goodsId"_s, u"项目编号"_s},
                                    {u"goodsName"_s, u"项目名称"_s},
                                    {u"goodsAmount"_s, u"数量"_s}});
    aItemGrid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    split->addWidget(aGrid);
    split->addWidget(aItemGrid);
    // Spare height is shared 3 to 1, so of 400 extra pixels about 300 go to the orders.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    l->addWidget(split, 1);
    // aGrid refers to a member of the window; the local copy gives the handler below a pointer of
    // its own.
    TDataSetGrid* grid = aGrid;
    // A view gets a new selection model when its model is exchanged, so this has to follow the
    // grid's setup, and a later exchange would need a new connection.
    guardedConnect(grid->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this, grid, aItems] { showItemsOf(grid, *aItems); });
    return page;
}

void TOnlineDestineForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // Qt sends a show event each time the window appears again; loading every time would throw
    // away the range the user has picked.
    if (m_shown)
        return;
    m_shown = true;
    edtOnlineDestineCode->setFocus();
    m_logic.aState = u"正常"_s;
    // The order matters: InitQueryDates sets the texts, showRange copies them into the editors,
    // and LoadData reads the editors back. Without showRange the editors' initial values would
    // overwrite the range.
    runGuarded(u"TOnlineDestineForm"_s, [this] {
        m_logic.InitQueryDates();
        showRange();
        LoadData();
    });
}

void TOnlineDestineForm::showRange()
{
    dbdtehStart->setDateTime(QDateTime::fromString(m_logic.StartText, ODFM::kRangeFormat));
    dbdtehEnd->setDateTime(QDateTime::fromString(m_logic.EndText, ODFM::kRangeFormat));
}

// The editors win over the logic's texts, so a range set in the logic must go through showRange
// first or it is lost here.
void TOnlineDestineForm::takeRange()
{
    m_logic.StartText = dbdtehStart->dateTime().toString(ODFM::kRangeFormat);
    m_logic.EndText = dbdtehEnd->dateTime().toString(ODFM::kRangeFormat);
}

// Code and range are handed over before the query that uses them. Formats and item filters follow
// it, because they depend on the rows just loaded.
void TOnlineDestineForm::LoadData()
{
    m_logic.Code = edtOnlineDestineCode->text().trimmed();
    takeRange();
    m_logic.LoadData();
    showTimes();
    showItemsOf(grdTODO, m_logic.cdsDestineGoodsTODO);
    showItemsOf(grdDONE, m_logic.cdsDestineGoodsDONE);
}

void TOnlineDestineForm::showTimes()
{
    // The grids read through cursors of their own, which took the fields as they came.
    for (TDataSetGrid* g : {grdTODO, grdDONE}) {
        TClientDataSet& cursor = g->model()->cursor();
        // A column the cursor lacks is skipped, and so is a cursor that is not open. In this
        // format nn stands for minutes: 2024-05-01 14:05 shows as "05-01 14:05".
        for (const char16_t* name : {u"datetime", u"destinetime"})
            if (TField* f = cursor.Active() ? cursor.FindField(QString::fromUtf16(name)) : nullptr)
                f->SetDisplayFormat(u"MM-dd hh:nn"_s);
        g->view()->resizeColumnsToContents();
    }
}

// The state must be set before LoadData, which queries with it. Changing to the handled page also
// resets the range, so dates chosen there earlier do not survive a change of page.
void TOnlineDestineForm::pgcMainChange()
{
    const bool todo = pgcMain->currentWidget() == tsTODO;
    m_logic.aState = todo ? u"正常"_s : u"完成"_s;
    mmiSetNormal->setVisible(!todo);
    mniCancelDestine->setVisible(todo);
    mniDestineSuccess->setVisible(todo);
    btnDealDestine->setEnabled(todo);
    if (!todo) {
        m_logic.InitQueryDates();
        showRange();
    }
    LoadData();
}

// Puts the logic's list on the order selected in the grid. False means there is nothing to act on:
// the list is closed or empty, or the order is no longer in it.
bool TOnlineDestineForm::focusRow(TDataSetGrid* aGrid, TClientDataSet& aList)
{
    if (!aList.Active() || aList.IsEmpty())
        return false;
    const int row = aGrid->view()->currentIndex().row();
    TClientDataSet& cursor = aGrid->model()->cursor();
    // Without a usable grid row the list keeps its own current row, and the action applies to that
    // one.
    if (row < 0 || !cursor.Active() || row >= cursor.RecordCount())
        return true;
    // Grid rows count from 0 and record numbers from 1, so row 2 is record 3.
    cursor.SetRecNo(row + 1);
    // The key is used rather than the position, as the two cursors need not have the same order of
    // rows.
    return aList.Locate(u"tradeNo"_s, OleVariant(cursor.FieldByName(u"tradeNo"_s)->AsString()));
}

// Narrows the item list to the grid's current order. With no orders the filter asks for an empty
// tradeNo, so the items of an earlier order do not linger.
void TOnlineDestineForm::showItemsOf(TDataSetGrid* aGrid, TClientDataSet& aItems)
{
    if (!aItems.Active())
        return;
    TClientDataSet& cursor = aGrid->model()->cursor();
    const int row = aGrid->view()->currentIndex().row();
    QString trade;
    if (cursor.Active() && !cursor.IsEmpty()) {
        // The row is held within the records. With 5 records, row -1 (nothing selected) becomes
        // record 1, and row 7, left from a longer list, becomes record 5.
        cursor.SetRecNo(qBound(0, row, cursor.RecordCount() - 1) + 1);
        trade = cursor.FieldByName(u"tradeNo"_s)->AsString();
    }
    aItems.SetFilter(u"tradeNo = "_s + ODFM::quotedText(trade));
    aItems.SetFiltered(true);
}

void TOnlineDestineForm::btnDealDestineClick(bool aFromMenu)
{
    // The page is tested first, so focusRow does not move the list when the handled page is in
    // front.
    if (pgcMain->currentWidget() != tsTODO || !focusRow(grdTODO, m_logic.cdshttpDestineInfoTODO))
        return;
    // Read again here, because the user may have typed a code without pressing Enter. The box is
    // cleared on success alone, so a refused code stays for another try.
    m_logic.Code = edtOnlineDestineCode->text().trimmed();
    if (m_logic.ProcessDestine(aFromMenu))
        edtOnlineDestineCode->clear();
}

// focusRow must come first, so that the list stands on the row the user sees selected, not on the
// one the last load left.
void TOnlineDestineForm::mniCancelDestineClick()
{
    if (focusRow(grdTODO, m_logic.cdshttpDestineInfoTODO))
        m_logic.CancelDestine();
}

void TOnlineDestineForm::mmiSetNormalClick()
{
    if (focusRow(grdDONE, m_logic.cdshttpDestineInfoDONE))
        m_logic.SetNormal();
}

// Reloads the handled orders for the range in the editors. The code box is not read here, so
// m_logic.Code keeps its last value, and the items of the waiting page stay as they are.
void TOnlineDestineForm::btnScanClick()
{
    takeRange();
    m_logic.LoadDoneByDate();
    showTimes();
    showItemsOf(grdDONE, m_logic.cdsDestineGoodsDONE);
}
