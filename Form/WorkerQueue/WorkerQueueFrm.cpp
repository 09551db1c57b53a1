/*
 * Shows the queue board, its change history and, on F12, the raw queue rows, on three tabs of one
 * window. The data sets and rules live in m_logic; the form passes user choices to it and hands
 * the layouts it returns to three grid views: m_board, m_before and m_after. FormCreate loads
 * everything and sets m_created only near its end, and resize, show and tab events draw nothing
 * until then. The layouts depend on the window's width, so a resize computes the board again. The
 * history grids are drawn when their tab is opened or something on that page is changed.
 */
#include "WorkerQueueFrm.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "Kiv.Logger.h"
#include "MergedCellGrid.h"
#include "MessageBox.h"
#include "QueueGrid.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "grid/GridExport.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The record list's width beside the history grids.
constexpr int kWqfListWidth = 170;

// Makes one coloured sample for the key above the history grids. Dark green is the one colour that
// gets white text; the others keep black.
QLabel* wqfPatch(const QString& aText, const QColor& aColor, QWidget* parent)
{
    auto* l = new QLabel(aText, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(56);
    // A label does not paint its own background by default, so without this the Window colour set
    // below would not show.
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, aColor);
    pal.setColor(QPalette::WindowText, aColor == QColor(0, 128, 0) ? Qt::white : Qt::black);
    l->setPalette(pal);
    return l;
}

} // namespace

// Builds the widgets first and loads the data last, because FormCreate fills boxes and views that
// the page builders create.
TWorkerQueueForm::TWorkerQueueForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WorkerQueueForm"_s);
    setWindowTitle(u"员工排钟"_s);
    resize(1366, 740);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    pgcWorkerQueue = new QTabWidget(this);
    pgcWorkerQueue->setObjectName(u"pgcWorkerQueue"_s);
    root->addWidget(pgcWorkerQueue);
    auto* tsWorkerQueue = new QWidget(pgcWorkerQueue);
    auto* tsHistory = new QWidget(pgcWorkerQueue);
    // The third tab, addressed by its fixed index 2 elsewhere; a tab added before it would shift
    // that number.
    tsData = new QWidget(pgcWorkerQueue);
    pgcWorkerQueue->addTab(tsWorkerQueue, u"排钟"_s);
    pgcWorkerQueue->addTab(tsHistory, u"历史操作记录"_s);
    pgcWorkerQueue->addTab(tsData, u"当前表数据"_s);
    // Passing the page as parent installs the layout, which showRawData later fetches through
    // tsData->layout().
    new QVBoxLayout(tsData);
    buildBoardPage(tsWorkerQueue);
    buildHistoryPage(tsHistory);
    // Enter in the search box looks up a job number; it never presses a button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    // Connected after the tabs are added, so adding them does not reach the handler.
    guardedConnect(pgcWorkerQueue, &QTabWidget::currentChanged, this,
                   &TWorkerQueueForm::pgcWorkerQueueChange);
    // Guarded, so a failed load still leaves a window. If it fails before m_created is set, the
    // size, show and tab handlers keep still.
    runGuarded(u"TWorkerQueueForm.FormCreate"_s, [this] { FormCreate(); });
    edtSearch->setFocus();
}

TWorkerQueueForm::~TWorkerQueueForm() = default;

// Builds the board page from top to bottom and connects its signals last, when every widget they
// use exists.
void TWorkerQueueForm::buildBoardPage(QWidget* aPage)
{
    auto* v = new QVBoxLayout(aPage);
    v->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout;
    rgOrder = new QGroupBox(u"顺序调整方式"_s, aPage);
    auto* order = new QHBoxLayout(rgOrder);
    rbOldIndex = new QRadioButton(u"原始顺序"_s, rgOrder);
    rbNewIndex = new QRadioButton(u"当前顺序"_s, rgOrder);
    // Current order is the starting choice. It also stays in force when FormCreate hides the box,
    // because the drawing code still reads these buttons.
    rbNewIndex->setChecked(true);
    order->addWidget(rbOldIndex);
    order->addWidget(rbNewIndex);
    bar->addWidget(rgOrder);
    auto* sex = new QGroupBox(u"性别颜色区分显示"_s, aPage);
    auto* sexRow = new QHBoxLayout(sex);
    chkMan = new QCheckBox(u"男"_s, sex);
    chkWoman = new QCheckBox(u"女"_s, sex);
    sexRow->addWidget(chkMan);
    sexRow->addWidget(chkWoman);
    bar->addWidget(sex);
    auto* search = new QGroupBox(u"查找工号"_s, aPage);
    auto* searchRow = new QHBoxLayout(search);
    edtSearch = new QLineEdit(search);
    edtSearch->setObjectName(u"edtSearch"_s);
    edtSearch->setPlaceholderText(u"输入工号后回车"_s);
    edtSearch->setMinimumWidth(140);
    searchRow->addWidget(edtSearch);
    bar->addWidget(search);
    bar->addStretch(1);
    bbtnPrinTForm = new QPushButton(u"打印界面(&P)"_s, aPage);
    bbtnExcel = new QPushButton(u"导出Excel"_s, aPage);
    bar->addWidget(bbtnPrinTForm);
    bar->addWidget(bbtnExcel);
    v->addLayout(bar);
    buildEditBar(aPage, v);
    advsgMain = new TMergedCellGrid(aPage);
    advsgMain->setObjectName(u"advsgMain"_s);
    m_board = std::make_unique<TWorkerQueueGridView>(advsgMain);
    v->addWidget(advsgMain, 1);
    dbgWorkerIndex = new TDataSetGrid(&m_logic.cdsWorkerIndex, aPage);
    dbgWorkerIndex->setObjectName(u"dbgWorkerIndex"_s);
    // Starts hidden; F11 shows and hides it.
    dbgWorkerIndex->setVisible(false);
    dbgWorkerIndex->setMaximumHeight(220);
    v->addWidget(dbgWorkerIndex);
    buildPanels(aPage);

    // Both buttons share one slot, which looks at rbOldIndex to learn which of them is on. The
    // clicked signal comes only from the user, so checking a button from code redraws nothing.
    guardedConnect(rbOldIndex, &QRadioButton::clicked, this, &TWorkerQueueForm::rbOldIndexClick);
    guardedConnect(rbNewIndex, &QRadioButton::clicked, this, &TWorkerQueueForm::rbOldIndexClick);
    guardedConnect(chkMan, &QCheckBox::clicked, this, &TWorkerQueueForm::chkManClick);
    guardedConnect(chkWoman, &QCheckBox::clicked, this, &TWorkerQueueForm::chkWomanClick);
    guardedConnect(bbtnPrinTForm, &QPushButton::clicked, this,
                   &TWorkerQueueForm::bbtnPrinTFormClick);
    guardedConnect(bbtnExcel, &QPushButton::clicked, this, &TWorkerQueueForm::bbtnExcelClick);
    guardedConnect(edtSearch, &QLineEdit::returnPressed, this,
                   &TWorkerQueueForm::advsgMainSearchFooterAction);
    connectEditing();
}

// Builds the record list on the left, at a fixed width, and the grids before and after a change
// one above the other on the right. kWqfListWidth is also passed to the history layout, so the
// list and the room left for the grids change together.
void TWorkerQueueForm::buildHistoryPage(QWidget* aPage)
{
    auto* h = new QHBoxLayout(aPage);
    h->setContentsMargins(2, 2, 2, 2);
    auto* left = new QVBoxLayout;
    cbShop = new QComboBox(aPage);
    cbShop->setObjectName(u"cbShop"_s);
    dtpHistory = new QDateEdit(aPage);
    dtpHistory->setObjectName(u"dtpHistory"_s);
    dtpHistory->setDisplayFormat(u"yyyy-MM-dd"_s);
    dtpHistory->setCalendarPopup(true);
    bbtnRefresh = new QPushButton(u"刷新"_s, aPage);
    lvRecords = new QTreeWidget(aPage);
    lvRecords->setObjectName(u"lvRecords"_s);
    lvRecords->setHeaderLabels({u"时间"_s, u"标记"_s});
    lvRecords->setRootIsDecorated(false);
    lvRecords->header()->resizeSection(0, 80);
    lvRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    left->addWidget(cbShop);
    left->addWidget(dtpHistory);
    left->addWidget(bbtnRefresh);
    left->addWidget(lvRecords, 1);
    auto* leftBox = new QWidget(aPage);
    leftBox->setLayout(left);
    leftBox->setFixedWidth(kWqfListWidth);
    h->addWidget(leftBox);

    auto* right = new QVBoxLayout;
    auto* bar = new QHBoxLayout;
    rgHistoryOrder = new QGroupBox(aPage);
    auto* order = new QHBoxLayout(rgHistoryOrder);
    order->setContentsMargins(6, 2, 6, 2);
    rbHisOldIndex = new QRadioButton(u"原始顺序"_s, rgHistoryOrder);
    rbHisNewIndex = new QRadioButton(u"当前顺序"_s, rgHistoryOrder);
    rbHisNewIndex->setChecked(true);
    order->addWidget(rbHisOldIndex);
    order->addWidget(rbHisNewIndex);
    bar->addWidget(rgHistoryOrder);
    bar->addWidget(wqfPatch(u"有变动"_s, QColor(255, 255, 0), aPage));
    bar->addWidget(wqfPatch(u"新增"_s, QColor(0, 128, 0), aPage));
    bar->addWidget(wqfPatch(u"删除"_s, QColor(255, 0, 0), aPage));
    bar->addStretch(1);
    bbtnCopyToQueue = new QPushButton(u"复制到当前排班表"_s, aPage);
    bar->addWidget(bbtnCopyToQueue);
    right->addLayout(bar);
    right->addWidget(new QLabel(u"调整前顺序"_s, aPage));
    advsgBefore = new TMergedCellGrid(aPage);
    advsgBefore->setObjectName(u"advsgBefore"_s);
    right->addWidget(advsgBefore, 1);
    right->addWidget(new QLabel(u"调整后顺序"_s, aPage));
    advsgAfter = new TMergedCellGrid(aPage);
    advsgAfter->setObjectName(u"advsgAfter"_s);
    right->addWidget(advsgAfter, 1);
    h->addLayout(right, 1);
    m_before = std::make_unique<TWorkerQueueGridView>(advsgBefore);
    m_after = std::make_unique<TWorkerQueueGridView>(advsgAfter);
    // Difference colours need the per-cell look-up the fast drawing leaves out.
    m_before->SetOverride([this](const TWorkerQueueCell& c) {
        // The flag tells DifferenceColor which side the cell belongs to: false for the rows before
        // the change, true for those after it. Params is read at each call, so the setting is not
        // frozen when the page is built.
        return m_logic.Params.EnableOptimizationDraw ? QColor() : m_logic.DifferenceColor(c, false);
    });
    m_after->SetOverride([this](const TWorkerQueueCell& c) {
        return m_logic.Params.EnableOptimizationDraw ? QColor() : m_logic.DifferenceColor(c, true);
    });

    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &TWorkerQueueForm::bbtnRefreshClick);
    // The item's position in the list serves as its record number, which works because
    // fillRecordList adds one item per record in data set order.
    guardedConnect(lvRecords, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* aItem, int) {
        lvRecordsClick(lvRecords->indexOfTopLevelItem(aItem));
    });
    guardedConnect(rbHisOldIndex, &QRadioButton::clicked, this,
                   &TWorkerQueueForm::rbHistoryOrderClick);
    guardedConnect(rbHisNewIndex, &QRadioButton::clicked, this,
                   &TWorkerQueueForm::rbHistoryOrderClick);
    guardedConnect(bbtnCopyToQueue, &QPushButton::clicked, this,
                   &TWorkerQueueForm::bbtnCopyToQueueClick);
}

// Ends in a slash, so callers append relative names such as "Report/WorkerQueue.fr3" directly.
QString TWorkerQueueForm::programFolder() const
{
    return stationFolder() + u'/';
}

// Loads the parameters, then the data, then fills the controls from both. Params must be set
// before Create and Legend use them.
void TWorkerQueueForm::FormCreate()
{
    pgcWorkerQueue->setTabVisible(2, false);
    m_logic.Params = TWorkerQueueBoardParams::FromParameters();
    // The choice between original and current order is offered only for queue type 0.
    const bool fixedQueue = m_logic.Params.WorkerQueueType == 0;
    rgOrder->setVisible(fixedQueue);
    rgHistoryOrder->setVisible(fixedQueue);
    // One reading of the clock serves both the load and the history date, so they cannot fall on
    // different days.
    const QDateTime now = Clock::currentDateTime();
    m_logic.Create(gShopID, programFolder(), now);
    setupEditing();
    // The shared shop list, else the list the creation read.
    TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop);
    // The shared list is used only when it is open, has rows and carries a name field; otherwise
    // the form falls back on its own. The fallback is checked again below, and if it fails too,
    // the loop adds no shops.
    if (!shops || !shops->Active() || shops->IsEmpty() || !shops->FindField(u"F_NAME"))
        shops = &m_logic.cdsShop;
    if (shops->Active() && shops->FindField(u"F_NAME")) {
        for (shops->First(); !shops->Eof(); shops->Next())
            cbShop->addItem(shops->FieldByName(u"F_NAME")->AsString(),
                            shops->FieldByName(u"F_ID")->AsString().trimmed());
    }
    // Without a shop the box is locked, and bbtnRefreshClick then passes an empty shop. Otherwise
    // the shop is looked up by its id, which is why the ids were trimmed when they were stored
    // with the items.
    if (gShopID.isEmpty()) {
        cbShop->setEnabled(false);
    } else {
        const int at = cbShop->findData(gShopID);
        if (at >= 0)
            cbShop->setCurrentIndex(at);
        else
            cbShop->addItem(gShopID, gShopID);
    }
    dtpHistory->setDate(now.date());
    const QList<TWorkerQueueLegendItem> legend = TWorkerQueueBoardLogic::Legend(m_logic.Params);
    m_board->SetLegend(legend);
    m_before->SetLegend(legend);
    m_after->SetLegend(legend);
    fillRecordList();
    // Set once the data and legends are ready; from here on resize and show events may draw.
    m_created = true;
    DrawQueueGrid();
}

// Asks the logic for a layout that fits the present width and hands it to the view. Call it after
// any change to the queue, its order or the window size.
void TWorkerQueueForm::DrawQueueGrid()
{
    m_board->Show(m_logic.DrawQueueGrid(rbOldIndex->isChecked(), width()));
}

void TWorkerQueueForm::DrawHistory()
{
    // Comes before both grids are drawn, since their cell colours come from the differences
    // between the two lists.
    m_logic.Compare();
    const bool byOriginal = rbHisOldIndex->isChecked();
    m_before->Show(
        m_logic.DrawHistoryGrid(m_logic.cdsBeforeQueue, byOriginal, width(), kWqfListWidth));
    m_after->Show(
        m_logic.DrawHistoryGrid(m_logic.cdsAfterQueue, byOriginal, width(), kWqfListWidth));
}

// Rebuilds the list with one item per change record, in data set order; lvRecordsClick relies on
// that to turn a row back into a record. A closed data set leaves the list empty.
void TWorkerQueueForm::fillRecordList()
{
    lvRecords->clear();
    TClientDataSet& r = m_logic.cdsWorkerQueueChange;
    if (!r.Active())
        return;
    // The loop moves the data set's cursor, so the current record is marked here and restored at
    // the end if the mark is still valid.
    const TBookmark mark = r.GetBookmark();
    for (r.First(); !r.Eof(); r.Next()) {
        // The flag field may be absent, in which case the record counts as flag 0 and is shown in
        // black.
        const int flag = r.FindField(u"F_FLAG") ? r.FieldByName(u"F_FLAG")->AsInteger() : 0;
        auto* item = new QTreeWidgetItem(
            lvRecords,
            {r.FieldByName(u"F_DATETIME")->AsDateTime().toDateTime().toString(u"HH:mm"_s),
             QString::number(flag)});
        const QColor text = flag == 1 ? QColor(0xA6, 0xCA, 0xF0) : QColor(Qt::black);
        item->setForeground(0, text);
        item->setForeground(1, text);
    }
    if (r.BookmarkValid(mark))
        r.GotoBookmark(mark);
}

// Both keys are toggles: F12 for the raw data tab, F11 for the worker index under the board.
void TWorkerQueueForm::FormKeyDown(int aKey)
{
    if (aKey == Qt::Key_F12)
        showRawData(!pgcWorkerQueue->isTabVisible(2));
    else if (aKey == Qt::Key_F11)
        dbgWorkerIndex->setVisible(dbgWorkerIndex->isHidden());
}

// Shows or removes a plain grid on the live queue data set. The grid is created when shown and
// deleted when hidden, so it costs nothing while the tab is closed.
void TWorkerQueueForm::showRawData(bool aShow)
{
    TClientDataSet& q = m_logic.cdsWorkerQueue;
    if (!aShow) {
        pgcWorkerQueue->setTabVisible(2, false);
        delete dbgWorkerQueue;
        // Reset so that the next call creates a new grid instead of using the deleted one.
        dbgWorkerQueue = nullptr;
        // The text handlers sit on fields of the data set that the board uses too, so they are
        // taken off together with the grid.
        for (const char16_t* f : {u"F_WORKERSTATE", u"F_QUEUESTATE"})
            if (TField* field = q.FindField(f))
                field->OnGetText = {};
        return;
    }
    if (TField* f = q.FindField(u"F_WORKERSTATE"))
        f->OnGetText = [](TField& s, QString& text, bool) {
            const int v = s.AsInteger();
            // States 1 to 5 have names; a value outside that range shows as blank.
            text = v >= 1 && v <= 5 ? QueueGrid::StateName(v) : QString();
        };
    if (TField* f = q.FindField(u"F_QUEUESTATE"))
        f->OnGetText = [](TField& s, QString& text, bool) {
            static const QStringList kinds{u"优钟"_s, u"排钟"_s, u"点钟"_s};
            const int v = s.AsInteger();
            // The list counts from 0 and the field from 1: a value of 2 takes kinds[1], "排钟".
            // Values such as 0 or 4 give an empty text instead of reading past the list.
            text = v >= 1 && v <= 3 ? kinds[v - 1] : QString();
        };
    if (!dbgWorkerQueue) {
        dbgWorkerQueue = new TDataSetGrid(&q, tsData);
        dbgWorkerQueue->setObjectName(u"dbgWorkerQueue"_s);
        tsData->layout()->addWidget(dbgWorkerQueue);
    }
    pgcWorkerQueue->setTabVisible(2, true);
    pgcWorkerQueue->setCurrentIndex(2);
}

// The history is drawn only when its tab, index 1, comes to the front.
void TWorkerQueueForm::pgcWorkerQueueChange(int aIndex)
{
    if (m_created && aIndex == 1)
        DrawHistory();
}

// Switches the queue to the matching index, 2 for original and 1 for current order, so that
// walking the rows follows the order shown. A closed data set skips that step but is still drawn.
void TWorkerQueueForm::rbOldIndexClick()
{
    TClientDataSet& q = m_logic.cdsWorkerQueue;
    if (q.Active())
        q.SetIndexName(rbOldIndex->isChecked() ? u"cdsWorkerQueueIndex2"_s
                                               : u"cdsWorkerQueueIndex1"_s);
    DrawQueueGrid();
}

// At most one of the two boxes is on, yet both may be off, which radio buttons would not allow.
// Unticking the other from code sends no clicked signal, so chkWomanClick does not run in turn.
void TWorkerQueueForm::chkManClick()
{
    if (chkMan->isChecked())
        chkWoman->setChecked(false);
    m_board->SetSexFilter(chkMan->isChecked(), chkWoman->isChecked());
}

void TWorkerQueueForm::chkWomanClick()
{
    if (chkWoman->isChecked())
        chkMan->setChecked(false);
    m_board->SetSexFilter(chkMan->isChecked(), chkWoman->isChecked());
}

// Prints a picture of the whole board: the grid is rendered to a bitmap, which the report then
// loads.
void TWorkerQueueForm::bbtnPrinTFormClick()
{
    const QString folder = programFolder();
    const QString picture = folder + u"Photo/WorkerQueue.bmp"_s;
    // Saving does not create missing folders, so this must come first. It does no harm when the
    // folder is already there.
    QDir().mkpath(folder + u"Photo"_s);
    if (advsgMain->renderAll().save(picture, "BMP"))
        QApplication::beep();
    TReport report(u"frxReport1"_s);
    report.LoadFromFile(folder + u"Report/WorkerQueue.fr3"_s);
    // With no picture file the report still opens, only without a picture loaded.
    if (QFileInfo::exists(picture))
        report.LoadPicture(u"Picture", picture);
    if (ShowReport)
        ShowReport(report);
    else
        ShowReportPreview(report, this);
}

void TWorkerQueueForm::bbtnExcelClick()
{
    const QString filter = u"Excel文件(*.xls)"_s;
    // A file dialog can change the program's working folder. It is noted here and restored before
    // the test for a cancelled choice, so both ways out leave it as it was.
    const QString folder = QDir::currentPath();
    QString file;
    if (ChooseExportFile)
        file = ChooseExportFile(u"排钟表.xls"_s, filter);
    else
        file = QFileDialog::getSaveFileName(this, u"导出Excel"_s, u"排钟表.xls"_s, filter);
    QDir::setCurrent(folder);
    if (file.isEmpty())
        return;
    GridExport::toHtml(*advsgMain, file);
}

// A negative x means the number is not on the board, and the focus then stays in the search box.
// Otherwise the cell is marked and the grid takes the focus, so the keyboard goes on from there.
void TWorkerQueueForm::advsgMainSearchFooterAction()
{
    const QPoint at = m_board->Layout().FindWorker(edtSearch->text());
    if (at.x() < 0)
        return;
    m_board->SetFocusCell(at);
    advsgMain->setFocus();
}

// Loads the change records of the chosen date and shop. The list and both grids are redrawn even
// when the load reports a failure, and the message comes last, so the page behind it already shows
// the new state.
void TWorkerQueueForm::bbtnRefreshClick()
{
    const QString shop = cbShop->isEnabled() ? cbShop->currentData().toString() : QString();
    QString message;
    const bool shown =
        m_logic.LoadChangeRecords(dtpHistory->date(), shop, programFolder(), message);
    fillRecordList();
    DrawHistory();
    if (!shown)
        MsgBox(message, MB::ICONWARNING);
}

// Shows one change record. A row of -1, a closed data set or a row past the last record is
// ignored.
void TWorkerQueueForm::lvRecordsClick(int aRow)
{
    TClientDataSet& r = m_logic.cdsWorkerQueueChange;
    if (aRow < 0 || !r.Active() || aRow >= r.RecordCount())
        return;
    // List rows count from 0 and records from 1, so the first row, 0, selects record 1.
    r.SetRecNo(aRow + 1);
    QString message;
    const bool shown = m_logic.ShowChangeRecord(programFolder(), message);
    // Rebuilt whether or not the record could be shown; the grids are redrawn only on success and
    // otherwise keep what they had.
    fillRecordList();
    if (!shown) {
        MsgBox(message, MB::ICONWARNING);
        return;
    }
    DrawHistory();
}

// Sorts both history lists by the same field, so the upper and lower grid stay comparable. A list
// that is closed or lacks the field is left as it is, and the drawing still goes ahead.
void TWorkerQueueForm::rbHistoryOrderClick()
{
    const QString index = rbHisOldIndex->isChecked() ? u"F_ORIGINALINDEX"_s : u"F_CURRENTINDEX"_s;
    for (TClientDataSet* d : {&m_logic.cdsBeforeQueue, &m_logic.cdsAfterQueue})
        if (d->Active() && d->FindField(index))
            d->SetIndexFieldNames(index);
    DrawHistory();
}

void TWorkerQueueForm::bbtnCopyToQueueClick()
{
    m_logic.CopyBeforeToQueue();
    // Copying changes the queue behind the first tab, so that grid is the one to redraw; the
    // history page stays in front.
    DrawQueueGrid();
}

// F11 and F12 are handled here and go no further; other keys pass to the base form.
void TWorkerQueueForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11 || event->key() == Qt::Key_F12) {
        runGuarded(u"TWorkerQueueForm.FormKeyDown"_s, [&] { FormKeyDown(event->key()); });
        return;
    }
    TBaseForm::keyPressEvent(event);
}

// The constructor sets a size before any data is loaded, so drawing waits for m_created.
void TWorkerQueueForm::resizeEvent(QResizeEvent* event)
{
    TBaseForm::resizeEvent(event);
    if (m_created)
        runGuarded(u"TWorkerQueueForm.FormResize"_s, [this] { DrawQueueGrid(); });
}

// Draws again on showing, because the width may differ from the one FormCreate worked with before
// the window was on screen.
void TWorkerQueueForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    if (m_created)
        runGuarded(u"TWorkerQueueForm.FormShow"_s, [this] { DrawQueueGrid(); });
}
