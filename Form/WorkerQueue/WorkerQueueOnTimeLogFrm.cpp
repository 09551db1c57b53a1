/*
 * Holds two log windows for the worker queue. The first lists the queue changes of a day; a click
 * on one fetches its record, decodes the queue before and after the change into two snapshot
 * datasets, and DrawMatrices paints them one above the other. A search there outlines worker
 * numbers in both matrices and opens a detail panel, which loadLists fills from four queries. The
 * second window lists the queue operation log for a time range, shops and a worker, with export
 * and a saved column layout. The wot helpers build and load the grids of both.
 */
#include "WorkerQueueOnTimeLogFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "Kiv.Exception.Define.h"
#include "GuardedConnect.h"
#include "KivDeskRoutines.h"
#include "Kiv.WorkerQueue.ChangeFiles.h"
#include "MergedCellGrid.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WorkerQueueGridView.h"
#include "WorkerQueueQueryLogic.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/AttendanceRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/SmartMessageRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace OT = WorkerQueueOnTime;
namespace W = WorkerQueueQueryWidgets;

namespace {

// Also subtracted when DrawMatrices works out how many positions fit in a row and when the search
// sizes its panel, so the three stay in step.
constexpr int kListWidth = 200;

// Builds a read-only grid. aData may be null, as for the snapshot pages, which get their dataset
// later.
TDataSetGrid* wotGrid(TClientDataSet* aData, QWidget* aParent, const QString& aName,
                      const QList<TGridColumn>& aColumns)
{
    auto* g = new TDataSetGrid(aData, aParent);
    g->setObjectName(aName);
    g->model()->setColumns(aColumns);
    g->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

// Loads a reply into a list and tells its grid.
void wotLoad(TClientDataSet& aData, const OleVariant& aRows, TDataSetGrid* aGrid)
{
    aData.SetData(aRows);
    aGrid->model()->refresh();
    // Measured after the refresh, so the widths follow the rows just loaded.
    W::WidenColumnsToContents(*aGrid);
    aGrid->updateStrips();
}

// Built on the first call and shared by the log page of the detail panel and the log browser, so a
// column changed here changes in both.
const QList<TGridColumn>& wotLogColumns()
{
    static const QList<TGridColumn> columns{{u"F_DATETIME"_s, u" 日期"_s},
                                            {u"F_OPERATION"_s, u"操作"_s},
                                            {u"F_SHOPID"_s, u"店号"_s},
                                            {u"F_WORKERID"_s, u"工号"_s},
                                            {u"F_CAUSATION"_s, u"原因"_s},
                                            {u"F_REMARK"_s, u"备注"_s},
                                            {u"F_USERNAME"_s, u"操作员"_s}};
    return columns;
}

// Counts the rows under the date column. Both log grids call it once, right after they are built
// and before any rows are loaded.
void wotLogFooter(TDataSetGrid* aGrid)
{
    aGrid->model()->setFooters({{u"F_DATETIME"_s, TGridFooter::Count, u"合计:0"_s}});
    aGrid->updateStrips();
}

} // namespace

// Builds the widgets first, then connects them, then loads data. The last step, the first refresh,
// draws both matrices, so the legend, headships, shifts and empty snapshots all have to be in
// place before it.
TWorkerQueueOnTimeForm::TWorkerQueueOnTimeForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WorkerQueueOnTimeForm"_s);
    setWindowTitle(u"员工排钟变动实时日志"_s);
    lcbShop = new QComboBox(this);
    lcbShop->setObjectName(u"lcbShop"_s);
    // The shop is shown only for information; the queries take gShopID directly.
    lcbShop->setEnabled(false);
    dbDateEhMonth = new QDateEdit(Clock::currentDate(), this);
    dbDateEhMonth->setObjectName(u"dbDateEhMonth"_s);
    dbDateEhMonth->setDisplayFormat(u"yyyy-MM-dd"_s);
    dbDateEhMonth->setCalendarPopup(true);
    bbtnRefrush = new QPushButton(u"刷新"_s, this);
    bbtnRefrush->setObjectName(u"bbtnRefrush"_s);
    // In a QDialog an autoDefault button can be pressed by Enter typed in another field; switching
    // it off prevents that.
    bbtnRefrush->setAutoDefault(false);
    edtScan = new QLineEdit(this);
    edtScan->setObjectName(u"edtScan"_s);
    edtScan->setPlaceholderText(u"<输入工号进行查询>"_s);
    bbtnSearch = new QPushButton(u"查找"_s, this);
    bbtnSearch->setObjectName(u"bbtnSearch"_s);
    bbtnSearch->setAutoDefault(false);
    bbtnClose = new QPushButton(u"返回"_s, this);
    bbtnClose->setObjectName(u"bbtnClose"_s);
    bbtnClose->setAutoDefault(false);

    cxgrdList = wotGrid(&cdsWorkerQueueOnTimeLogFile, this, u"cxgrdList"_s,
                        {{u"F_DATETIME"_s, u"时间"_s}, {u"F_Type"_s, u"类型"_s}});
    cxgrdList->setFixedWidth(kListWidth);
    // "MM-DD hh:nn:ss" whole, the type in what is left of the fixed width.
    cxgrdList->view()->horizontalHeader()->resizeSection(0, 128);
    // 128 + 52 = 180, so 20 of the 200 pixels stay free of columns.
    cxgrdList->view()->horizontalHeader()->resizeSection(1, 52);
    // The splitter stacks its children in the order they are created: the queue before the change
    // on top, the queue after it below.
    auto* matrices = new QSplitter(Qt::Vertical, this);
    matrices->setObjectName(u"splMatrices"_s);
    advstrngrdStartLog = new TMergedCellGrid(matrices);
    advstrngrdStartLog->setObjectName(u"advstrngrdStartLog"_s);
    advstrngrdEndLog = new TMergedCellGrid(matrices);
    advstrngrdEndLog->setObjectName(u"advstrngrdEndLog"_s);
    m_start = std::make_unique<TWorkerQueueGridView>(advstrngrdStartLog);
    m_end = std::make_unique<TWorkerQueueGridView>(advstrngrdEndLog);
    // Runs after the views are constructed, because their constructors set paint functions on the
    // same grids and the form's own have to be the last ones set.
    installPainter(*m_start);
    installPainter(*m_end);
    // Creates pnlInfo, which the body layout below takes in, so it cannot move further down.
    buildDetail();

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(u"店号"_s, this));
    left->addWidget(lcbShop);
    left->addWidget(dbDateEhMonth);
    left->addWidget(bbtnRefrush);
    left->addWidget(cxgrdList, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(edtScan, 1);
    top->addWidget(bbtnSearch);
    top->addStretch(1);
    top->addWidget(bbtnClose);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(matrices, 1);
    body->addWidget(pnlInfo);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    resize(1366, 768);

    guardedConnect(bbtnRefrush, &QPushButton::clicked, this,
                   &TWorkerQueueOnTimeForm::bbtnRefrushClick);
    guardedConnect(bbtnSearch, &QPushButton::clicked, this,
                   &TWorkerQueueOnTimeForm::bbtnSearchClick);
    guardedConnect(edtScan, &QLineEdit::returnPressed, this,
                   &TWorkerQueueOnTimeForm::bbtnSearchClick);
    guardedConnect(cxgrdList->view(), &QTableView::clicked, this,
                   [this](const QModelIndex& aIndex) {
                       if (!aIndex.isValid())
                           return;
                       // Reading a cell puts the grid's cursor on its row.
                       cxgrdList->model()->cellText(aIndex.row(), 0);
                       // The id carries the choice from the grid's cursor over to the form's
                       // dataset, whose current record is what ShowCurrentRecord reads. If the id
                       // is not found there, nothing is redrawn.
                       const QString id =
                           cxgrdList->model()->cursor().FieldByName(u"F_ID")->AsString();
                       if (cdsWorkerQueueOnTimeLogFile.Locate(u"F_ID"_s, OleVariant(id)))
                           ShowCurrentRecord();
                   });
    connect(bbtnClose, &QPushButton::clicked, this, [this] { close(); });

    // Opening: the display settings, the shop, headships and shifts, empty snapshots, the
    // day's change list and both (empty) matrices.
    const TShopWorkerQueueParameter& s = gShopWorkerQueueParameter;
    // The painter set by installPainter reads m_legend while painting, and the shop settings are
    // read for it only here, so the legend stays as it was when the window opened.
    m_legend = OT::Legend(s.IsDestineCombineWorkerQueue, s.IsWorkedByApproachingTheOffDutyTime);
    m_start->SetLegend(m_legend);
    m_end->SetLegend(m_legend);
    if (TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active() &&
                                                                 !gShopID.isEmpty()) {
        TClientDataSet look;
        // A cloned cursor has its own position, so the lookup does not move the current record of
        // the shared shop dataset.
        look.CloneCursor(shops, true);
        if (look.Locate(u"F_ID"_s, OleVariant(gShopID)))
            lcbShop->addItem(look.FieldByName(u"F_NAME")->AsString(), gShopID);
    }
    runGuarded(u"TWorkerQueueOnTimeForm.FormCreate"_s, [this] {
        cdsHeadShip.SetData(THeadShipRuleClient().GetByQueue(true, false));
        cdsHeadShip.AddIndex(u"ixID"_s, u"F_ID"_s);
        cdsHeadShip.SetIndexName(u"ixID"_s);
    });
    // The form keeps the shifts in a dataset of its own, so moving through them does not move the
    // shared one. Without loaded shifts it stays unfilled.
    if (TClientDataSet* shifts = CdsDataSet(&TCdsDSSM::cdsSchedule); shifts && shifts->Active())
        cdsSchedule.SetData(shifts->Data());
    // Gives both snapshots their fields and no rows, so the matrices can be drawn before a change
    // has been picked. ShowCurrentRecord later replaces this data.
    for (TClientDataSet* snapshot : {&cdsWorkerQueueStartLog, &cdsWorkerQueueEndLog}) {
        snapshot->FieldDefs().clear();
        for (const QString& f : {u"F_WORKERID"_s, u"F_HEADSHIPID"_s, u"F_SCHEDULEID"_s})
            snapshot->AddFieldDef(f, ftString, 10);
        for (const QString& f : {u"F_CURRENTINDEX"_s, u"F_ORIGINALINDEX"_s, u"F_WORKERSTATE"_s,
                                 u"F_QUEUESTATE"_s, u"F_TRUNTIMES"_s})
            snapshot->AddFieldDef(f, ftInteger);
        snapshot->CreateDataSet();
    }
    runGuarded(u"TWorkerQueueOnTimeForm.FormCreate"_s, [this] { bbtnRefrushClick(); });
    edtScan->setFocus();
}

// Defaulted here, where TWorkerQueueGridView is a complete type, as std::unique_ptr needs to
// delete one.
TWorkerQueueOnTimeForm::~TWorkerQueueOnTimeForm() = default;

// Creates the hidden panel that a search opens: queue details in the upper tabs, box and
// attendance logs in the lower. The order of the upper tabs matters, because the snapshot pages
// are addressed as tabs 2 and 3 here and in ToggleSnapshotPages.
void TWorkerQueueOnTimeForm::buildDetail()
{
    pnlInfo = new QWidget(this);
    pnlInfo->setObjectName(u"pnlInfo"_s);
    auto* split = new QSplitter(Qt::Vertical, pnlInfo);
    pgcUpper = new QTabWidget(split);
    pgcUpper->setObjectName(u"pgcUpper"_s);
    pgcLower = new QTabWidget(split);
    pgcLower->setObjectName(u"pgcLower"_s);
    cxgrdStatistics = wotGrid(&cdsWorkerQueueStatisticsDetail, pgcUpper, u"cxgrdStatistics"_s,
                              {{u"F_SHOWWORKERID"_s, u"工号"_s},
                               {u"F_DATETIME"_s, u"日期"_s},
                               {u"F_STARTDATETIME"_s, u"开始时间"_s},
                               {u"F_ENDDATETIME"_s, u"结束时间"_s},
                               {u"F_TURNTIME"_s, u"轮数"_s},
                               {u"F_STARTTIMEBYPLAN"_s, u"派工时间"_s},
                               {u"F_GOODSFULLTIME"_s, u"项目轮数"_s},
                               {u"F_USERID"_s, u"操作员"_s},
                               {u"F_REMARK"_s, u"备注"_s},
                               {u"F_TYPE"_s, u"类别"_s},
                               {u"F_QUEUESTATE"_s, u"钟态"_s},
                               {u"F_CHECKOUTID"_s, u"结账单号"_s},
                               {u"F_CHECKOUTDATETIME"_s, u"结账时间"_s},
                               {u"F_RECEIVEDATETIME"_s, u"接待时间"_s},
                               {u"F_RECEIVEID"_s, u"接待单号"_s},
                               {u"F_GOODSNAME"_s, u"项目名称"_s},
                               {u"F_STARTTIMES"_s, u"钟长(分)"_s},
                               {u"F_ROOMSHOWID"_s, u"房间"_s},
                               {u"F_OUTDATETIME"_s, u"响应时间"_s},
                               {u"F_HANDBRANDSHOWID"_s, u"手牌"_s},
                               {u"F_BACKDATETIME"_s, u"回钟时间"_s},
                               {u"F_AMOUNT"_s, u"数量"_s},
                               {u"F_MINISTERSHOWID"_s, u"领班"_s},
                               {u"F_DELAY"_s, u"延时(分)"_s}});
    // The date column counts the rows, while the turn and amount columns show sums.
    cxgrdStatistics->model()->setFooters({{u"F_DATETIME"_s, TGridFooter::Count, u"合计:0"_s},
                                          {u"F_TURNTIME"_s, TGridFooter::Sum, QString()},
                                          {u"F_AMOUNT"_s, TGridFooter::Sum, QString()}});
    cxgrdStatistics->updateStrips();
    pgcUpper->addTab(cxgrdStatistics, u"上下钟明细"_s);
    cxgrdQueueLog = wotGrid(&cdsWorkerQueueLog, pgcUpper, u"cxgrdQueueLog"_s, wotLogColumns());
    wotLogFooter(cxgrdQueueLog);
    pgcUpper->addTab(cxgrdQueueLog, u"排钟操作日志"_s);
    // The snapshot pages bind their grids only while they show.
    cxgrdStartLog = wotGrid(nullptr, pgcUpper, u"cxgrdStartLog"_s, {});
    cxgrdEndLog = wotGrid(nullptr, pgcUpper, u"cxgrdEndLog"_s, {});
    // The page of each tab is the grid itself, so these pointers have to be renewed whenever
    // ToggleSnapshotPages rebuilds the grids.
    tsStartLog = cxgrdStartLog;
    tsEndLog = cxgrdEndLog;
    pgcUpper->addTab(tsStartLog, u"调整前日志"_s);
    pgcUpper->addTab(tsEndLog, u"调整后日志"_s);
    // Hidden until F12 turns the snapshot pages on.
    pgcUpper->setTabVisible(2, false);
    pgcUpper->setTabVisible(3, false);
    cxgrdSmartLog = wotGrid(&cdsSmartControlLog, pgcLower, u"cxgrdSmartLog"_s,
                            {{u"F_WorkerShowID"_s, u"工号"_s},
                             {u"F_DATETIME"_s, u"时间"_s},
                             {u"F_RoomShowID"_s, u"房间号"_s},
                             {u"F_HandBrandShowID"_s, u"手牌号"_s},
                             {u"F_TYPE"_s, u"操作类型"_s},
                             {u"F_Remark"_s, u"日志内容"_s}});
    pgcLower->addTab(cxgrdSmartLog, u"澜穹盒日志"_s);
    cxgrdAttendance = wotGrid(&cdsVAttendance, pgcLower, u"cxgrdAttendance"_s,
                              {{u"F_SHOWWORKERID"_s, u"工号"_s},
                               {u"F_WORKERNAME"_s, u"姓名"_s},
                               {u"F_STATE"_s, u"状态"_s},
                               {u"F_DATETIME"_s, u"时间"_s},
                               {u"F_ONTIME"_s, u"准时时间"_s},
                               {u"F_SCHEDULENAME"_s, u"班次"_s},
                               {u"F_SCHEDULETYPE"_s, u"班次类型"_s},
                               {u"F_REMARK"_s, u"备注"_s}});
    pgcLower->addTab(cxgrdAttendance, u"考勤日志"_s);
    auto* l = new QVBoxLayout(pnlInfo);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(split);
    // The explicit hide also makes DrawMatrices count the panel as 0 pixels wide.
    pnlInfo->setVisible(false);
}

// Sets the form's own paint functions on the view's grid: no sex filter or colour override, but a
// red outline for searched numbers and a blue second line. The layout is fetched from the view at
// each call, so a new Show needs no second install. The view is captured by address and has to
// stay where it is, which holds for the objects behind m_start and m_end.
void TWorkerQueueOnTimeForm::installPainter(TWorkerQueueGridView& aView)
{
    TMergedCellGrid* grid = aView.Grid();
    TWorkerQueueGridView* view = &aView;
    grid->setLookFunction([view](int c, int r, TMergedCellGrid::TCellLook& l) {
        const TWorkerQueueLayout& L = view->Layout();
        // Header rows and the first and last columns are centred vertically; the other cells keep
        // their text at the top, leaving the foot free for the second line.
        l.Align = Qt::AlignHCenter | (r < 4 || c == 0 || c == L.ColCount - 1 ? Qt::AlignVCenter
                                                                            : Qt::AlignTop);
        // Hides the grid's own drawing of the title, which the after-paint function draws in a
        // larger font.
        if (c == 0 && r == 0)
            l.Pen = Qt::transparent;
        // Only technician cells are found here; header and empty cells keep the grid's default
        // colours.
        const auto it = L.Cells.constFind(QPoint(c, r));
        if (it == L.Cells.constEnd())
            return;
        l.Brush = it->Brush;
        l.Pen = Qt::black;
        l.Bold = it->Male;
    });
    grid->setAfterPaint([this, view](QPainter& p, int c, int r, const QRect& rect) {
        const TWorkerQueueLayout& L = view->Layout();
        if (c == 0 && r == 0) {
            QFont f = p.font();
            f.setPointSize(15);
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::black);
            const int digit = QFontMetrics(f).height();
            // The box is two text lines high and sits at the foot of the cell: with a bottom of 99
            // and a line height of 20 it covers 59 to 98.
            p.drawText(QRect(rect.left() + 2, rect.bottom() - 2 * digit, rect.width(), 2 * digit),
                       Qt::AlignLeft | Qt::AlignBottom, L.Cell(0, 0));
            return;
        }
        if (c == 1 && r == 2) {
            QFont f = p.font();
            f.setPointSize(12);
            p.setFont(f);
            const QFontMetrics fm(f);
            for (const TWorkerQueueLegendItem& item : m_legend) {
                // The coloured box is as wide as its text plus 4 pixels, so a text 40 wide gets a
                // box of 44, starting item.X from the left edge of the cell.
                const QRect box(rect.left() + item.X, rect.top() + 1,
                                fm.horizontalAdvance(item.Text) + 4, rect.height() - 2);
                p.fillRect(box, item.Color);
                p.setPen(Qt::black);
                p.drawText(box, Qt::AlignCenter, item.Text);
            }
            return;
        }
        const auto it = L.Cells.constFind(QPoint(c, r));
        if (it == L.Cells.constEnd())
            return;
        // The number is cut out of the cell text and trimmed, because m_searched holds bare
        // numbers. The set is read at paint time, so a search has to store it before it redraws.
        if (m_searched.contains(QueueGrid::WorkerNumberOfCell(it->Text).trimmed())) {
            p.setPen(QPen(Qt::red, 2));
            p.drawRect(rect.adjusted(1, 1, -1, -1));
        }
        const QString second = OT::SecondLine(*it);
        if (second.isEmpty())
            return;
        QFont f = p.font();
        f.setPointSize(10);
        f.setBold(false);
        p.setFont(f);
        p.setPen(Qt::blue);
        const int digit = QFontMetrics(f).height();
        // One line high at the foot of the cell: a bottom of 99 and a line height of 16 give 83 to
        // 98.
        p.drawText(QRect(rect.left(), rect.bottom() - digit, rect.width(), digit),
                   Qt::AlignHCenter | Qt::AlignTop, second);
    });
}

QString TWorkerQueueOnTimeForm::SearchText() const
{
    return edtScan->text();
}

// Setting the text does not emit returnPressed, so the search is started here, under the same kind
// of guard as the other direct calls.
void TWorkerQueueOnTimeForm::SetSearchText(const QString& aText)
{
    edtScan->setText(aText);
    runGuarded(u"TWorkerQueueOnTimeForm.bbtnSearchClick"_s, [this] { bbtnSearchClick(); });
}

// The reference stays bound to the view's layout, whose content the next DrawMatrices replaces.
const TWorkerQueueLayout& TWorkerQueueOnTimeForm::StartLayout() const
{
    return m_start->Layout();
}

const TWorkerQueueLayout& TWorkerQueueOnTimeForm::EndLayout() const
{
    return m_end->Layout();
}

int TWorkerQueueOnTimeForm::screenWidth() const
{
    // The window opens maximised: its own width once shown, the screen's before.
    if (isVisible())
        return width();
    // Before the window is shown, width() would only give the size set in the constructor, so it
    // is the last resort when no screen is known.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().width() : width();
}

// Builds and shows both matrices from the current snapshots. It has to run again whenever a
// snapshot, the search or the available width changes, since the positions per row depend on the
// window, the list and the panel.
void TWorkerQueueOnTimeForm::DrawMatrices()
{
    const TShopWorkerQueueParameter& s = gShopWorkerQueueParameter;
    OT::TMatrixParams p = OT::ParamsFromShop();
    // isHidden tells whether the panel itself was hidden. isVisible would also be false while the
    // form is not yet shown, and the panel's width would be missed.
    const int panel = pnlInfo->isHidden() ? 0 : pnlInfo->width();
    p.P = OT::PositionsPerRow(screenWidth(), p.DefaultColWidth, kListWidth, panel,
                              s.OneRowsWorkerAmount);
    OT::TMatrixSources src;
    src.HeadShips = &cdsHeadShip;
    src.Names = CdsDataSet(&TCdsDSSM::cdsWorkerNameList);
    src.Schedules = &cdsSchedule;
    src.Natural = CdsDataSet(&TCdsDSSM::cdsVWorkerNatural);
    src.Snapshot = &cdsWorkerQueueStartLog;
    m_start->Show(OT::BuildMatrix(src, p));
    // The same sources and parameters serve both matrices; just the snapshot and the After flag
    // change, so the two have the same number of positions per row.
    src.Snapshot = &cdsWorkerQueueEndLog;
    p.After = true;
    m_end->Show(OT::BuildMatrix(src, p));
}

// Reloads the change list for the chosen calendar day, from 00:00:00 to 23:59:59, unlike
// loadLists, which uses the shop's queue hours. The snapshots are not touched, so the matrices go
// on showing the change opened last.
void TWorkerQueueOnTimeForm::bbtnRefrushClick()
{
    const QString day = dbDateEhMonth->date().toString(u"yyyy-MM-dd"_s);
    const OleVariant rows = TWorkerQueueRuleClient().GetWorkerQueueChangeFileDateAndType(
        day + u" 00:00:00"_s, day + u" 23:59:59"_s, gShopID);
    cdsWorkerQueueOnTimeLogFile.SetData(rows);
    // The display handlers are set after each load, on the fields that belong to the new data, and
    // before the grid refreshes.
    if (TField* type = cdsWorkerQueueOnTimeLogFile.FindField(u"F_Type"))
        type->OnGetText = [](TField& aField, QString& aText, bool) {
            aText = OT::ChangeTypeText(aField.AsInteger());
        };
    if (TField* at = cdsWorkerQueueOnTimeLogFile.FindField(u"F_DATETIME"))
        at->OnGetText = [](TField& aField, QString& aText, bool) {
            // A null time shows as empty text; otherwise month, day and a 24-hour time, such as
            // 03-05 14:07:09.
            aText = aField.IsNull() ? QString()
                                    : aField.AsDateTime().toDateTime().toString(u"MM-dd hh:mm:ss"_s);
        };
    // Newest change first.
    cdsWorkerQueueOnTimeLogFile.AddIndex(u"ixNewest"_s, u"F_DATETIME"_s, ixDescending);
    cdsWorkerQueueOnTimeLogFile.SetIndexName(u"ixNewest"_s);
    cxgrdList->model()->refresh();
    DrawMatrices();
}

// Fetches the record of the selected change by its id and replaces both snapshots with the queues
// stored in it. An empty list, or an id for which the server returns no row, leaves the matrices
// unchanged.
void TWorkerQueueOnTimeForm::ShowCurrentRecord()
{
    TClientDataSet& list = cdsWorkerQueueOnTimeLogFile;
    if (!list.Active() || list.IsEmpty())
        return;
    cdsWorkerQueueOnTimeLogClone.SetData(TWorkerQueueRuleClient().GetWorkerQueueChangeFileByID(
        list.FieldByName(u"F_ID")->AsString()));
    if (cdsWorkerQueueOnTimeLogClone.IsEmpty())
        return;
    // Both snapshots are decoded before either list changes: a record from another station
    // that does not decode leaves the matrices as they were.
    TClientDataSet before;
    TClientDataSet after;
    try {
        before.SetXMLData(cdsWorkerQueueOnTimeLogClone.FieldByName(u"F_STARTFILE")->AsBytes());
        after.SetXMLData(cdsWorkerQueueOnTimeLogClone.FieldByName(u"F_ENDFILE")->AsBytes());
    } catch (const std::exception&) {
        // A decoding failure of either snapshot ends in the same message, whatever the cause was.
        throw EKivException(TWorkerQueueChangeFiles::UnreadableMessage);
    }
    // Reached only when both have decoded, so the two matrices always come from the same change.
    cdsWorkerQueueStartLog.SetData(before.Data());
    cdsWorkerQueueEndLog.SetData(after.Data());
    DrawMatrices();
}

// Runs for the button, for Enter in the field and for SetSearchText. The panel is shown or hidden
// first because DrawMatrices subtracts its width, and m_searched is set before the redraw because
// the painter reads it. The queries come last, so the matrices are already redrawn if one of them
// fails.
void TWorkerQueueOnTimeForm::bbtnSearchClick()
{
    const QString text = edtScan->text().trimmed();
    if (!text.isEmpty()) {
        // Splits what the list leaves evenly between the matrices and the panel: a window 1366
        // wide gives (1366 - 200) / 2 = 583.
        pnlInfo->setFixedWidth((width() - kListWidth) / 2);
        pnlInfo->setVisible(true);
    } else {
        pnlInfo->setVisible(false);
    }
    // The lookup function is passed in so that the typed numbers also yield archive ids, which
    // some of the queries in loadLists take instead of numbers.
    const OT::TSearchLists lists = OT::SearchLists(text, &GetArchivesIDByWorkerID);
    m_searched = lists.Searched;
    DrawMatrices();
    loadLists(lists);
}

// Fills the four detail grids for the queue day that begins on the chosen date. Statistics and
// attendance are filtered by archive ids, the queue log and the box log by worker numbers, so the
// two lists must not be swapped.
void TWorkerQueueOnTimeForm::loadLists(const OT::TSearchLists& aLists)
{
    const QDate d = dbDateEhMonth->date();
    const QString day = d.toString(u"yyyy-MM-dd"_s);
    // The range ends on the next date at the shop's end time; addDays carries over the end of a
    // month, so the 31st is followed by the 1st.
    const QString next = d.addDays(1).toString(u"yyyy-MM-dd"_s);
    const QString start = day + u' ' + WorkerQueueStartTime();
    const QString end = next + u' ' + WorkerQueueEndTime();
    const QString shop = gShopID;
    TWorkerQueueRuleClient queue;
    // This list does not go through wotLoad: its rows are loaded by LoadWithMinutes and the state
    // names are set up next, so the three grid steps follow by hand once both are done.
    WorkerQueueQuery::LoadWithMinutes(
        cdsWorkerQueueStatisticsDetail,
        queue.GetWorkerQueueStatisticsDetail(day, next, WorkerQueueStartTime(),
                                             WorkerQueueEndTime(), shop, aLists.Archives, true),
        WorkerQueueQuery::TMinutesKind::Statistics);
    WorkerQueueQuery::ShowQueueStateNames(cdsWorkerQueueStatisticsDetail);
    cxgrdStatistics->model()->refresh();
    W::WidenColumnsToContents(*cxgrdStatistics);
    cxgrdStatistics->updateStrips();
    wotLoad(cdsWorkerQueueLog, queue.GetWorkerQueueLogByDate(start, end, shop, aLists.Numbers),
            cxgrdQueueLog);
    wotLoad(cdsVAttendance,
            TAttendanceRuleClient().GetVByDateID(start, end, WorkerQueueQuery::Quoted(shop),
                                                 aLists.Archives),
            cxgrdAttendance);
    wotLoad(cdsSmartControlLog,
            TSmartMessageRuleClient().GetSmartLogByWorkerAndDate(start, end, shop, aLists.Numbers),
            cxgrdSmartLog);
}

// Shows or hides the raw snapshot pages and rebuilds their grids each time, because the columns
// come from the fields the snapshots have at that moment.
void TWorkerQueueOnTimeForm::ToggleSnapshotPages()
{
    m_snapshotPages = !m_snapshotPages;
    pgcUpper->setTabVisible(2, m_snapshotPages);
    pgcUpper->setTabVisible(3, m_snapshotPages);
    auto bind = [this](TDataSetGrid*& aGrid, TClientDataSet* aData, const QString& aName,
                       int aTab, const QString& aCaption) {
        // Without an active dataset the column list stays empty; otherwise each field becomes a
        // column titled with its own name.
        QList<TGridColumn> columns;
        if (aData && aData->Active())
            for (const QString& f : aData->FieldNames())
                columns.append({f, f});
        auto* grid = wotGrid(aData, pgcUpper, aName, columns);
        // removeTab takes the page out but does not delete it, so the old grid is deleted
        // explicitly. Its successor goes in at the same index before the other page is handled,
        // which keeps tabs 2 and 3 in their places.
        pgcUpper->removeTab(aTab);
        delete aGrid;
        aGrid = grid;
        pgcUpper->insertTab(aTab, grid, aCaption);
        // An inserted tab starts out visible, so the state has to be applied again.
        pgcUpper->setTabVisible(aTab, m_snapshotPages);
    };
    bind(cxgrdStartLog, m_snapshotPages ? &cdsWorkerQueueStartLog : nullptr,
         u"cxgrdStartLog"_s, 2, u"调整前日志"_s);
    bind(cxgrdEndLog, m_snapshotPages ? &cdsWorkerQueueEndLog : nullptr, u"cxgrdEndLog"_s, 3,
         u"调整后日志"_s);
    // The old pages have been deleted, so the page pointers must follow the new grids.
    tsStartLog = cxgrdStartLog;
    tsEndLog = cxgrdEndLog;
}

// F12 toggles the snapshot pages, Escape returns to the search field and Enter moves the focus on.
// These keys return early, so the base class does not handle them as well.
void TWorkerQueueOnTimeForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F12:
        runGuarded(u"TWorkerQueueOnTimeForm.FormKeyDown"_s, [this] { ToggleSnapshotPages(); });
        return;
    case Qt::Key_Escape:
        edtScan->setFocus();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return;
    default:
        TBaseForm::keyPressEvent(event);
    }
}

void TWorkerQueueOnTimeForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    // The constructor drew the matrices for the width of the screen; from now on screenWidth
    // returns the window's own width, which can change the number of positions per row.
    runGuarded(u"TWorkerQueueOnTimeForm.FormShow"_s, [this] { DrawMatrices(); });
}

// Builds the window, sets the default time range and shops, and only then runs the first query,
// which reads its filters from these controls.
TWorkerQueueLogBrowseForm::TWorkerQueueLogBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WorkerQueueLogBrowseForm"_s);
    setWindowTitle(u"员工排钟操作日志"_s);
    cbbShop = new TCheckComboBox(this);
    cbbShop->setObjectName(u"cbbShop"_s);
    dbDateEhStart = W::NewDateTimeEdit(u"dbDateEhStart"_s, this);
    dbDateEhEnd = W::NewDateTimeEdit(u"dbDateEhEnd"_s, this);
    edtWorkerId = new QLineEdit(this);
    edtWorkerId->setObjectName(u"edtWorkerId"_s);
    edtWorkerId->setMaximumWidth(120);
    bbtnRefrush = new QPushButton(u"刷新(&F)"_s, this);
    bbtnRefrush->setObjectName(u"bbtnRefrush"_s);
    bbtnExcel = new QPushButton(u"导出&Excel"_s, this);
    bbtnExcel->setObjectName(u"bbtnExcel"_s);
    bbtnExcel->setAutoDefault(false);
    bbtnClose = new QPushButton(u"返回(&R)"_s, this);
    bbtnClose->setObjectName(u"bbtnClose"_s);
    bbtnClose->setAutoDefault(false);
    cxGrid1 = wotGrid(&cdsWorkerQueueLog, this, u"cxGrid1"_s, wotLogColumns());
    wotLogFooter(cxGrid1);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cbbShop, 1);
    top->addWidget(dbDateEhStart);
    top->addWidget(new QLabel(u"至"_s, this));
    top->addWidget(dbDateEhEnd);
    top->addWidget(new QLabel(u"工号"_s, this));
    top->addWidget(edtWorkerId);
    for (QPushButton* b : {bbtnRefrush, bbtnExcel, bbtnClose})
        top->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(cxGrid1, 1);
    resize(1100, 600);

    guardedConnect(bbtnRefrush, &QPushButton::clicked, this,
                   &TWorkerQueueLogBrowseForm::bbtnRefrushClick);
    guardedConnect(bbtnExcel, &QPushButton::clicked, this,
                   &TWorkerQueueLogBrowseForm::bbtnExcelClick);
    connect(bbtnClose, &QPushButton::clicked, this, [this] { close(); });

    // From the same day of the previous month to the end of the current queue day.
    const QString dayStart = WorkerQueueStartTime();
    const QString dayEnd = WorkerQueueEndTime();
    const QDateTime now = Clock::currentDateTime();
    const QDate base = DayPresetBaseDate(dayStart, dayEnd, now);
    const TDayPresetRange today = DayPresetRange(0, dayStart, dayEnd, now);
    const QString format = W::kDateTimeFormat.toString();
    // addMonths falls back to the last valid day, so 31 March gives the end of February. The
    // joined text has to match kDateTimeFormat, or fromString returns an invalid time.
    dbDateEhStart->setDateTime(QDateTime::fromString(
        base.addMonths(-1).toString(u"yyyy-MM-dd"_s) + u' ' + dayStart, format));
    dbDateEhEnd->setDateTime(QDateTime::fromString(today.End, format));
    FillShopCheckCombo(cbbShop);
    // Without this right the shops stay as FillShopCheckCombo left them, and the query still reads
    // them from the disabled box.
    cbbShop->setEnabled(HasRight(23));
    runGuarded(u"TWorkerQueueLogBrowseForm.FormCreate"_s, [this] { bbtnRefrushClick(); });
    // Restored after the first load, because wotLoad adjusts the column widths and would otherwise
    // change the saved ones.
    W::RestoreGridLayout(*cxGrid1, kGridIni.toString());
    edtWorkerId->setFocus();
}

TWorkerQueueLogBrowseForm::~TWorkerQueueLogBrowseForm() = default;

// Reads the filters afresh on each call, so edits take effect only with the next refresh. The
// worker number is trimmed and quoted, but a blank one is passed on as an empty string without
// quotes.
void TWorkerQueueLogBrowseForm::bbtnRefrushClick()
{
    const QString format = W::kDateTimeFormat.toString();
    const QString worker = edtWorkerId->text().trimmed();
    wotLoad(cdsWorkerQueueLog,
            TWorkerQueueRuleClient().GetWorkerQueueLogByDate(
                dbDateEhStart->dateTime().toString(format), dbDateEhEnd->dateTime().toString(format),
                W::CheckedShops(cbbShop),
                worker.isEmpty() ? QString() : WorkerQueueQuery::Quoted(worker)),
            cxGrid1);
}

void TWorkerQueueLogBrowseForm::bbtnExcelClick()
{
    // ChooseExportFile is handed over as the function that picks the target, with the given name
    // as its suggestion.
    W::ExportGridToExcel(*cxGrid1, u"排钟日志.xls"_s, ChooseExportFile, this);
}

// The base class decides first, so a refused close saves nothing. m_closed keeps a second close
// event from saving the layout again; the key is the one the constructor restores from.
void TWorkerQueueLogBrowseForm::closeEvent(QCloseEvent* event)
{
    TBaseForm::closeEvent(event);
    if (!event->isAccepted() || m_closed)
        return;
    m_closed = true;
    W::SaveGridLayout(*cxGrid1, kGridIni.toString());
}
