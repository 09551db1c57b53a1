/*
 * Shows one day's reservations as room and technician tiles, and the technicians' current states
 * as a table on a second page. A refresh runs its server reads in a background task, which posts
 * each result as a message; the handler on this object stores them in datasets, and the finish
 * message joins them into tile lists. The painters read nothing but those lists, so the tile count
 * and the lists have to change together. The table is loaded directly on the calling thread, by a
 * timer or a button, and takes schedule ids from the technician dataset the last background run
 * left behind.
 */
#include "DestineBoards.h"

#include "DestineLogic.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "Kiv.Logger.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "TileList.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/BossRestRuleClient.h"
#include "proxies/DestineRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace DestineBoardsParts {

// FillBoards skips reservation rows in every other state, so they put neither a time nor a room on
// a tile.
const QString kOpen = u"正常"_s;

// FindField answers null for a column the result does not have, so a missing column reads as empty
// text instead of raising.
QString text(const TClientDataSet& aRow, const QString& aField)
{
    const TField* f = aRow.FindField(aField);
    return f ? f->AsString() : QString();
}

// A missing column, a null and a stored 0 all come back as 0. Where that difference matters, as
// with F_Awoke on technician tiles, callers ask isSet as well.
int number(const TClientDataSet& aRow, const QString& aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

bool isSet(const TClientDataSet& aRow, const QString& aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() && !f->AsString().isEmpty();
}

// The date is dropped: in a range that passes midnight, times of both days look alike on the
// tiles. Null gives an empty string.
QString hhmm(const TClientDataSet& aRow, const QString& aField)
{
    const TField* f = aRow.FindField(aField);
    if (!f || f->IsNull())
        return {};
    return f->AsDateTime().toDateTime().toString(u"HH:mm"_s);
}

// The old data is closed before the new packet goes in, and Open is called only when SetData has
// not already left the dataset active.
void take(TClientDataSet& aDataSet, const QVariant& aValue)
{
    aDataSet.Close();
    aDataSet.SetData(aValue.value<OleVariant>());
    if (!aDataSet.Active())
        aDataSet.Open();
}

// Windows colour values keep blue in the high byte.
QColor windowsColor(unsigned aBgr)
{
    // The low byte is red: 0xCBABE8 gives red 0xE8, green 0xAB and blue 0xCB. Passing such a value
    // straight to QColor as RGB would swap red and blue.
    return QColor(int(aBgr & 0xFF), int((aBgr >> 8) & 0xFF), int((aBgr >> 16) & 0xFF));
}

// Accepts "09:30:00" as well as "09:30". Text in neither form gives an invalid QTime, which
// formats as an empty string.
QTime timeOf(const QString& aText)
{
    QTime t = QTime::fromString(aText.trimmed(), u"HH:mm:ss"_s);
    if (!t.isValid())
        t = QTime::fromString(aText.trimmed(), u"HH:mm"_s);
    return t;
}

// Reservation starts written as the tiles write them: even ones at the left, odd ones after
// their own width and 5 pixels, the line advancing after each odd one.
void drawTimes(QPainter& p, const QRect& r, const QStringList& aTimes, int aTop)
{
    if (aTimes.isEmpty())
        return;
    QFont f = p.font();
    f.setPointSize(9);
    f.setBold(false);
    p.setFont(f);
    p.setPen(Qt::blue);
    const QFontMetrics m(f);
    int line = 0;
    for (qsizetype i = 0; i < aTimes.size(); ++i) {
        const int x =
            (i % 2 == 0) ? r.left() + 2 : r.left() + 2 + m.horizontalAdvance(aTimes[i]) + 5;
        // Drawing at a QPoint places the baseline there, so the ascent is added to make aTop the
        // top edge of the text. The painters do the same wherever they draw at a point.
        p.drawText(QPoint(x, r.top() + aTop + line * 12 + m.ascent()), aTimes[i]);
        if (i % 2 == 1)
            ++line;
    }
}

// A tile's face: its colour, the frame (red on the current tile) and its number at the top
// left in bold Arial of that pixel size, grey on a free tile. Answers the font, bold off.
QFont drawFace(QPainter& p, const QRect& r, const QColor& aFill, bool aSelected, bool aFree,
               const QString& aNumber, int aPixels, const QPoint& aInset)
{
    p.fillRect(r.adjusted(1, 1, -1, -1), aFill);
    p.setPen(aSelected ? QPen(Qt::red, 2) : QPen(Qt::gray));
    // QPainter draws a rectangle's outline one pixel beyond its width and height, hence -2 here
    // against -1 for the fill. On a tile 100 pixels wide the fill covers pixels 1 to 98 and a
    // one-pixel outline ends on 98 too.
    p.drawRect(r.adjusted(1, 1, -2, -2));
    QFont f(u"Arial"_s);
    f.setPixelSize(aPixels);
    f.setBold(true);
    p.setFont(f);
    p.setPen(aFree ? Qt::gray : Qt::white);
    p.drawText(r.adjusted(aInset.x(), aInset.y(), -2, -2), Qt::AlignLeft | Qt::AlignTop, aNumber);
    // Only the returned copy loses the bold; the painter itself still holds the bold font, so a
    // caller has to set the returned one before drawing normal text.
    f.setBold(false);
    return f;
}

} // namespace DestineBoardsParts

namespace DB = DestineBoardsParts;

// Both pages are built without a parent and then handed to aPages, which owns them from then on.
// The task signals are connected before any refresh can start, so no message of a run is missed.
TDestineBoards::TDestineBoards(TDestineLogic& aLogic, QTabWidget* aPages)
    : QObject(aPages), m_logic(aLogic)
{
    buildGraph();
    m_graph->setParent(aPages);
    buildTable();
    m_table->setParent(aPages);
    connect(&m_tasks, &TBackgroundTaskMonitor::taskMessage, this,
            [this](const TBackgroundTask&, int aId, const QVariant& aValue) {
                runGuarded(u"TDestineForm.RunRefreshData"_s, [&] { TakeMessage(aId, aValue); });
            });
    connect(&m_tasks, &TBackgroundTaskMonitor::taskTerminated, this,
            [this](const TBackgroundTask& aTask) {
                const TaskError e = aTask.error();
                if (e.isSet())
                    TKivLogger::Log(SynLogLevel::sllError,
                                    u"异步线程:RunRefreshData 异常:"_s + e.message);
                else
                    TKivLogger::Log(SynLogLevel::sllInfo, u"异步线程:RunRefreshData 终止"_s);
                // A run that raises never reaches its finish message, so the buttons
                // RefreshDestineBoards disabled are released here as well. Without this a failed
                // load would leave them grey.
                btnRefresh->setEnabled(true);
                btnTableRefresh->setEnabled(true);
            });
    m_tableTimer = new QTimer(this);
    m_tableTimer->setInterval(30000);
    connect(m_tableTimer, &QTimer::timeout, this, [this] {
        // Stopped during the load and started again after it, so the 30 seconds count from the end
        // of one load to the start of the next, and a slow server cannot make loads pile up.
        m_tableTimer->stop();
        // A page added to a QTabWidget sits inside its internal stacked widget, so the tab widget
        // is the grandparent. If the table is not a tab, or not the current one, this tick loads
        // nothing.
        auto* pages = qobject_cast<QTabWidget*>(
            m_table->parentWidget() ? m_table->parentWidget()->parentWidget() : nullptr);
        if (pages && pages->currentWidget() == m_table)
            runGuarded(u"TDestineForm.LoadRestTable"_s, [this] { LoadRestTable(); });
        m_tableTimer->start();
    });
    m_tableTimer->start();
}

TDestineBoards::~TDestineBoards()
{
    // Cancelling does not interrupt a server call already under way; the task body looks at the
    // flag only between its reads. It works on captured copies, not on members of this object.
    m_tasks.cancelAll();
}

void TDestineBoards::buildGraph()
{
    m_graph = new QWidget();
    m_graph->setObjectName(u"pnlGraph"_s);
    auto* layout = new QVBoxLayout(m_graph);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout();
    dtpBoard = new QDateEdit(Clock::currentDate(), m_graph);
    dtpBoard->setObjectName(u"dtpBoard"_s);
    dtpBoard->setDisplayFormat(u"yyyy-MM-dd"_s);
    dtpBoard->setCalendarPopup(true);
    btnPrior = new QPushButton(u"前一天"_s, m_graph);
    btnToday = new QPushButton(u"今天"_s, m_graph);
    btnNext = new QPushButton(u"后一天"_s, m_graph);
    btnRefresh = new QPushButton(u"刷新(&F)"_s, m_graph);
    btnPrior->setObjectName(u"btnPrior"_s);
    btnToday->setObjectName(u"btnToday"_s);
    btnNext->setObjectName(u"btnNext"_s);
    btnRefresh->setObjectName(u"btnRefresh"_s);
    bar->addWidget(dtpBoard);
    for (QPushButton* b : {btnPrior, btnToday, btnNext, btnRefresh}) {
        // Inside a QDialog an auto-default button can be pressed by Enter typed in another field,
        // which would start a load by accident.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch(1);
    layout->addLayout(bar);
    auto* split = new QSplitter(Qt::Vertical, m_graph);
    lstRooms = new TTileList(split);
    lstRooms->setObjectName(u"lstRooms"_s);
    lstRooms->setTileSize({RoomTileWidth, RoomTileHeight});
    lstRooms->setRowGap(0);
    lstWorkers = new TTileList(split);
    lstWorkers->setObjectName(u"lstWorkers"_s);
    lstWorkers->setTileSize({WorkerTileWidth, WorkerTileHeight});
    lstWorkers->setRowGap(0);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    // The painter receives an index, not a tile, and looks it up in m_roomTiles at paint time.
    // FillBoards therefore has to set the count each time it replaces the list.
    lstRooms->setTilePainter(
        [this](QPainter& p, int i, const QRect& r, bool s) { paintRoom(p, i, r, s); });
    lstWorkers->setTilePainter(
        [this](QPainter& p, int i, const QRect& r, bool s) { paintWorker(p, i, r, s); });
    guardedConnect(btnPrior, &QPushButton::clicked, this, [this] {
        // SetDay only moves the date editor, so the handler has to start the load itself.
        SetDay(Day().addDays(-1));
        RefreshDestineBoards();
    });
    guardedConnect(btnToday, &QPushButton::clicked, this, [this] {
        SetDay(Clock::currentDate());
        RefreshDestineBoards();
    });
    guardedConnect(btnNext, &QPushButton::clicked, this, [this] {
        SetDay(Day().addDays(1));
        RefreshDestineBoards();
    });
    guardedConnect(btnRefresh, &QPushButton::clicked, this, [this] { RefreshDestineBoards(); });
    guardedConnect(lstRooms, &TTileList::activated, this, [this](int i) {
        // The index is checked against the list as it is now, and a tile without a shown number is
        // ignored. The callback is optional and is tested before the call.
        if (i >= 0 && i < m_roomTiles.size() && OnRoomChosen && !m_roomTiles[i].ShowID.isEmpty())
            OnRoomChosen(m_roomTiles[i].RoomID, m_roomTiles[i].ShowID);
    });
    guardedConnect(lstWorkers, &TTileList::activated, this, [this](int i) {
        if (i >= 0 && i < m_workerTiles.size() && OnWorkerChosen &&
            !m_workerTiles[i].WorkerID.isEmpty())
            OnWorkerChosen(m_workerTiles[i].WorkerID);
    });
}

void TDestineBoards::buildTable()
{
    m_table = new QWidget();
    m_table->setObjectName(u"pnlTable"_s);
    auto* layout = new QVBoxLayout(m_table);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout();
    btnTableRefresh = new QPushButton(u"刷新(&F)"_s, m_table);
    btnTableRefresh->setObjectName(u"btnTableRefresh"_s);
    btnTableRefresh->setAutoDefault(false);
    bar->addWidget(btnTableRefresh);
    bar->addStretch(1);
    layout->addLayout(bar);
    grdRest = new TDataSetGrid(&cdsRest, m_table);
    grdRest->setObjectName(u"grdRest"_s);
    // These names have to match the fields LoadRestTable defines in cdsRest; a column added here
    // needs its field there too.
    grdRest->model()->setColumns({{u"F_WORKERID"_s, u"工号"_s},
                                  {u"F_NAME"_s, u"姓名"_s},
                                  {u"F_HEADSHIPNAME"_s, u"职务"_s},
                                  {u"F_SEX"_s, u"性别"_s},
                                  {u"F_STATENAME"_s, u"状态"_s},
                                  {u"F_SCHEDULENAME"_s, u"班次"_s},
                                  {u"F_ROOMID"_s, u"房间"_s},
                                  {u"F_REMAINMINUTES"_s, u"剩余时间"_s},
                                  {u"F_ENDDATETIME"_s, u"结束时间"_s},
                                  {u"F_ORDER"_s, u"顺序"_s}});
    layout->addWidget(grdRest, 1);
    guardedConnect(btnTableRefresh, &QPushButton::clicked, this, [this] {
        // The first call only starts the background run and returns. The table load that follows
        // uses cdsWorkers as it stands at that moment, not what the new run will bring.
        RefreshDestineBoards();
        LoadRestTable();
    });
    guardedConnect(grdRest->view(), &QAbstractItemView::doubleClicked, this, [this] {
        if (OnTableDoubleClick)
            OnTableDoubleClick();
    });
}

QDate TDestineBoards::Day() const
{
    return dtpBoard->date();
}

void TDestineBoards::SetDay(const QDate& aDay)
{
    dtpBoard->setDate(aDay);
}

bool TDestineBoards::IsLoading() const
{
    // Has to be the same task name that RefreshDestineBoards passes to run.
    return m_tasks.isRunning(u"RunRefreshData"_s);
}

// Turns the configured opening hours into the text limits of one business day. An end not later
// than the start means the day passes midnight. With 09:00 to 06:00 and the 10th chosen, at 15:00
// the range is the 10th 09:00 to the 11th 06:00; at 03:00 it is the 9th 09:00 to the 10th 06:00.
// Equal times give a full 24 hours.
void TDestineBoards::BoardRange(const QDate& aDate, const QString& aStartTime,
                                const QString& aEndTime, const QDateTime& aNow, QString& oFrom,
                                QString& oTo)
{
    const QTime start = DB::timeOf(aStartTime);
    const QTime end = DB::timeOf(aEndTime);
    const bool passesMidnight = !(start < end);
    QDate base = aDate;
    // Up to and including the end time, the business day that began yesterday still counts. Only
    // the time of day in aNow is looked at, so the step back applies to whichever date was passed
    // in.
    if (passesMidnight && !(aNow.time() > end))
        base = aDate.addDays(-1);
    const QDate last = passesMidnight ? base.addDays(1) : base;
    oFrom = base.toString(u"yyyy-MM-dd"_s) + u' ' + start.toString(u"HH:mm:ss"_s);
    oTo = last.toString(u"yyyy-MM-dd"_s) + u' ' + end.toString(u"HH:mm:ss"_s);
}

// Rows are rounded up: width 1000 with tiles of 95 gives 10 columns, and 23 tiles then need (23 +
// 9) / 10 = 3 rows. Columns never drop below 1, which keeps the division valid for a narrow or
// zero width; an empty list still answers one row.
TDestineBoards::TLayout TDestineBoards::Layout(int aWidth, int aTileWidth, int aCount)
{
    TLayout l;
    l.columns = qMax(1, aTileWidth > 0 ? aWidth / aTileWidth : 1);
    l.rows = aCount <= 0 ? 1 : (aCount + l.columns - 1) / l.columns;
    return l;
}

void TDestineBoards::RefreshDestineBoards()
{
    QString from, to;
    BoardRange(Day(), QueueStart, QueueEnd, Clock::currentDateTime(), from, to);
    btnRefresh->setEnabled(false);
    btnTableRefresh->setEnabled(false);
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    // Globals, window services and the date editor are read here, before the task starts, and the
    // task body gets copies. Reading them inside the body would touch them from another thread.
    const QString shop = gShopID;
    const bool queue = p.IsUseWorkerQueue;
    const bool reconnecting = windowServices().isReconnecting();
    const QString tea = QuoteCommaList(p.DefaultTeaType);
    const QString goods = QuoteCommaList(p.DefaultQueueGoodsId);
    // A run started for another day makes this one stale: nothing of it is shown.
    m_tasks.run(
        u"RunRefreshData"_s, {{u"StartDateTime"_s, from}, {u"EndDateTime"_s, to}},
        [=](TTaskContext& c) {
            c.post(MsgStart, u"START"_s);
            c.post(MsgDestine, QVariant::fromValue(TDestineRuleClient().GetOneDayAllDestineData(
                                   c.param(u"StartDateTime"_s).toString(),
                                   c.param(u"EndDateTime"_s).toString(), shop)));
            // While reconnecting, or without the worker queue, only reservations are read.
            // cdsWorkers and cdsRooms then keep their earlier rows, and the finish message is
            // still posted.
            if (!reconnecting && queue && !c.isCancelled()) {
                c.post(MsgWorkers,
                       QVariant::fromValue(
                           TWorkerQueueRuleClient().GetWorkerQueueDataForRoomStateMonitor(
                               shop, false, false)));
                TRoomRuleClient rooms;
                rooms.GenerateRoomFastForShow(shop);
                int total = 0;
                c.post(MsgRooms, QVariant::fromValue(
                                     rooms.GetVByShopIDForRoomState(shop, tea, goods, total)));
            }
            // Has to stay last: TakeMessage builds the tiles on this message and expects every
            // dataset of the run to be in place by then.
            c.post(MsgFinish, u"FINISH"_s);
        });
}

// Receives the messages of the background run in the order they were posted. The data messages
// only replace their dataset; nothing on the boards changes until the finish message, so the tiles
// are not built from half a run.
void TDestineBoards::TakeMessage(int aId, const QVariant& aValue)
{
    switch (aId) {
    case MsgStart:
        btnRefresh->setEnabled(false);
        break;
    case MsgDestine:
        DB::take(cdsBoardDestine, aValue);
        break;
    case MsgRooms:
        DB::take(cdsRooms, aValue);
        break;
    case MsgWorkers:
        DB::take(cdsWorkers, aValue);
        break;
    case MsgFinish:
        // Without the worker queue there is no room or technician data to show, so the tiles are
        // left alone and only the buttons are released.
        if (gShopWorkerQueueParameter.IsUseWorkerQueue)
            FillBoards();
        btnRefresh->setEnabled(true);
        btnTableRefresh->setEnabled(true);
        break;
    default:
        break;
    }
}

QString TDestineBoards::RoomColorState(const TClientDataSet& aRoom)
{
    const QString state = DB::text(aRoom, u"F_State"_s);
    const int checkIn = DB::number(aRoom, u"F_CheckIn"_s);
    const int noDo = DB::number(aRoom, u"F_NODOAMOUNT"_s);
    if (state == u"占用") {
        // Zero check-ins are tested first, since otherwise 0 finished out of 0 would count as
        // completed. With 2 check-ins, one not done gives 未点单; none left and F_OVERAMOUNT 2 gives
        // 已完成; F_OVERAMOUNT 1 stays 占用.
        if (checkIn == 0 || noDo >= 1)
            return u"未点单"_s;
        if (DB::number(aRoom, u"F_OVERAMOUNT"_s) == checkIn)
            return u"已完成"_s;
    }
    if (state == u"空闲" && DB::number(aRoom, u"F_ISTAKE"_s) == 1)
        return u"空闲占用"_s;
    return state;
}

// Maps the numeric state to the name StateColor knows. State 3 and those above 6 fall to 挂牌, while
// 0 and negative ones give an empty name, which has no colour of its own.
QString TDestineBoards::WorkerColorState(int aState, int aIsWorker, int aAwoke)
{
    QString s;
    switch (aState) {
    case 1:
        s = u"待钟"_s;
        break;
    case 2:
        s = u"上钟"_s;
        break;
    case 4:
        s = u"休息"_s;
        break;
    case 5:
        s = u"加班"_s;
        break;
    case 6:
        s = gShopWorkerQueueParameter.IsDestineCombineWorkerQueue ? u"预约"_s : u"挂牌"_s;
        break;
    default:
        s = aState >= 3 ? u"挂牌"_s : QString();
        break;
    }
    // An awoke value of 0, which also stands for a missing or null field, leaves 上钟 as it is. For
    // aIsWorker 1 and a ConsumeAwokeTime of 10, a value of 8 gives 催钟 and 15 stays 上钟; negative
    // values give 催钟 too.
    if (s == u"上钟" && aAwoke != 0) {
        if (aIsWorker == 0 || aIsWorker == 2)
            return u"未起钟"_s;
        if (aIsWorker == 1 && gShopWorkerQueueParameter.ConsumeAwokeTime >= aAwoke)
            return u"催钟"_s;
    }
    return s;
}

QColor TDestineBoards::StateColor(const QString& aState)
{
    static const QHash<QString, QColor> colors = {{u"空闲"_s, Qt::white},
                                                  {u"占用"_s, Qt::green},
                                                  {u"未点单"_s, Qt::green},
                                                  {u"空闲占用"_s, Qt::green},
                                                  {u"已结账"_s, Qt::darkCyan},
                                                  {u"已完成"_s, Qt::darkCyan},
                                                  {u"待钟"_s, Qt::white},
                                                  {u"上钟"_s, Qt::green},
                                                  {u"未起钟"_s, Qt::green},
                                                  {u"催钟"_s, Qt::green},
                                                  {u"挂牌"_s, QColor(192, 192, 192)},
                                                  {u"预约"_s, DB::windowsColor(0x9AFF9A)},
                                                  {u"休息"_s, DB::windowsColor(0x666666)},
                                                  {u"加班"_s, DB::windowsColor(0xCBABE8)}};
    // Black marks a name that is not in the table, and paintRoom relies on it to recognise unknown
    // states. A state really meant to be black would be drawn there as a free room.
    return colors.value(aState, QColor(Qt::black));
}

// Joins the three datasets into the two tile lists in one pass each: reservations are first
// grouped by room id and by technician id, then looked up while the room and technician rows are
// walked. Loops run on cloned cursors, so the position of the member datasets does not move.
void TDestineBoards::FillBoards()
{
    // The open reservations by room and by technician, in list order.
    QHash<QString, QStringList> roomTimes, workerTimes;
    QHash<QString, QString> workerRoom;
    if (cdsBoardDestine.Active()) {
        TClientDataSet rows;
        rows.CloneCursor(&cdsBoardDestine, true);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (DB::text(rows, u"F_STATE"_s) != DB::kOpen)
                continue;
            const QString at = DB::hhmm(rows, u"F_STARTDATETIME"_s);
            const QString room = DB::text(rows, u"F_ROOMID"_s);
            if (!room.isEmpty()) {
                QStringList& times = roomTimes[room];
                // Several technicians booked into one room for the same start show as one time:
                // 14:00, 14:00, 15:00 becomes 14:00, 15:00. Only neighbours are compared, so this
                // depends on the rows' order. The technician lists keep every entry.
                if (times.isEmpty() || times.last() != at)
                    times << at;
            }
            const QString worker = DB::text(rows, u"F_WORKERID"_s);
            if (!worker.isEmpty()) {
                workerTimes[worker] << at;
                const QString show = DB::text(rows, u"F_ROOMSHOWID"_s);
                // The first open reservation that names a room decides which room the technician's
                // tile shows; later ones do not replace it.
                if (!show.isEmpty() && !workerRoom.contains(worker))
                    workerRoom.insert(worker, show);
            }
        }
    }
    m_roomTiles.clear();
    if (cdsRooms.Active()) {
        const QDateTime now = Clock::currentDateTime();
        TClientDataSet rows;
        rows.CloneCursor(&cdsRooms, true);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            TRoomTile t;
            t.RoomID = DB::text(rows, u"F_ID"_s);
            t.ShowID = DB::text(rows, u"F_SHOWID"_s);
            t.State = RoomColorState(rows);
            const QString stored = DB::text(rows, u"F_State"_s);
            const int checkIn = DB::number(rows, u"F_CheckIn"_s);
            // DrawState steers the texts and State the colour. They differ for an occupied room
            // with check-ins and F_NODOAMOUNT of 1 or more: State becomes 未点单, while DrawState can
            // stay 占用 and so still gets a reminder time.
            t.DrawState = stored;
            if (stored == u"占用" && checkIn == 0)
                t.DrawState = u"未点单"_s;
            else if (stored == u"占用" && DB::number(rows, u"F_OVERAMOUNT"_s) == checkIn)
                t.DrawState = u"已完成"_s;
            else if (stored == u"空闲" && DB::number(rows, u"F_ISTAKE"_s) == 1)
                t.DrawState = u"空闲占用"_s;
            t.Guests = QString::number(DB::number(rows, u"F_CHECKINAMOUNT"_s)) + u'/' +
                       QString::number(DB::number(rows, u"F_AMOUNT"_s));
            if (t.DrawState == u"占用") {
                const int awoke = DB::number(rows, u"F_Awoke"_s);
                // A negative value shows the present time; otherwise a stored finish time wins,
                // and failing that the minutes are added to now: at 14:10 a value of 25 gives
                // 14:35. The text is fixed here and does not move on until the next fill.
                if (awoke < 0)
                    t.Reminder = now.toString(u"HH:mm"_s);
                else if (DB::isSet(rows, u"F_FINISHDATE"_s))
                    t.Reminder = DB::hhmm(rows, u"F_FINISHDATE"_s);
                else
                    t.Reminder = now.addSecs(qint64(awoke) * 60).toString(u"HH:mm"_s);
            }
            t.NotStarted = t.DrawState == u"未点单" && DB::isSet(rows, u"F_NODOTIME"_s);
            if (DB::number(rows, u"F_ISTAKE"_s) == 1) {
                t.TakenWorker = DB::text(rows, u"F_WORKERID"_s);
                t.TakenAt = DB::hhmm(rows, u"F_DESTINEDATETIME"_s);
            }
            t.RemindStopped = DB::number(rows, u"F_ISREMINDSTOP"_s) == 1;
            t.DestineTimes = roomTimes.value(t.RoomID);
            m_roomTiles << t;
        }
    }
    m_workerTiles.clear();
    if (cdsWorkers.Active()) {
        TClientDataSet* schedules = CdsDataSet(&TCdsDSSM::cdsSchedule);
        TClientDataSet rows;
        rows.CloneCursor(&cdsWorkers, true);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            TWorkerTile t;
            t.ArchivesID = DB::text(rows, u"F_WORKERID"_s);
            t.WorkerID = DB::text(rows, u"F_showWORKERID"_s);
            // Rows without a shown number get it looked up from the archive id. Reservations are
            // still matched by ArchivesID further down, not by the number on the tile.
            if (t.WorkerID.isEmpty())
                t.WorkerID = FindWorkerIDByArchivesID(t.ArchivesID);
            const int state = DB::number(rows, u"F_WORKERSTATE"_s);
            const int isWorker = DB::number(rows, u"F_IsWorker"_s);
            const int awoke = DB::number(rows, u"F_Awoke"_s);
            t.State = WorkerColorState(state, isWorker, awoke);
            // Any state other than 1 and 2 counts as 挂牌 here, even those WorkerColorState names
            // differently. The two refined names of 上钟 are then taken over from State, as the
            // start text depends on them.
            t.DrawState = state == 1 ? u"待钟"_s : state == 2 ? u"上钟"_s : u"挂牌"_s;
            if (t.DrawState == u"上钟" && (t.State == u"未起钟" || t.State == u"催钟"))
                t.DrawState = t.State;
            t.Headship = DB::text(rows, u"F_HEADSHIPNAME"_s);
            const QString schedule = DB::text(rows, u"F_SCHEDULEID"_s);
            if (schedules && schedules->Active() && !schedule.isEmpty()) {
                const OleVariant name =
                    schedules->Lookup(u"F_ID"_s, {OleVariant(schedule)}, u"F_NAME"_s);
                if (!name.isNull())
                    t.Schedule = name.toString();
            }
            // The colon goes in only after a schedule name: "早班" on watch gives "早班:值", without a
            // schedule just "值".
            if (!t.Schedule.isEmpty())
                t.Schedule += u':';
            if (DB::number(rows, u"F_ISTHEWATCH"_s) > 0)
                t.Schedule += u"值"_s;
            if (t.DrawState == u"上钟" || t.DrawState == u"催钟" || t.DrawState == u"未起钟") {
                const TField* f = rows.FindField(u"F_STARTDATETIME"_s);
                if (f && !f->IsNull()) {
                    const QDateTime start = f->AsDateTime().toDateTime();
                    t.Start = start.toString(u"HH:mm"_s);
                    // isSet separates an empty F_Awoke, which leaves the start time showing, from
                    // a stored 0. Minutes count from the start, or from now under 催钟: a 14:00
                    // start with 60 shows 15:00, and 催钟 at 14:55 with 5 shows 15:00 too.
                    if (DB::isSet(rows, u"F_Awoke"_s))
                        t.Start = awoke < 0
                                      ? u"已完成"_s
                                      : (t.DrawState == u"催钟" ? Clock::currentDateTime() : start)
                                            .addSecs(qint64(awoke) * 60)
                                            .toString(u"HH:mm"_s);
                } else {
                    t.Start = u"未起钟"_s;
                }
            }
            t.DestineTimes = workerTimes.value(t.ArchivesID);
            t.RoomID = workerRoom.value(t.ArchivesID);
            m_workerTiles << t;
        }
    }
    // The counts follow the finished lists, so no index reaches past their end. The number of
    // tiles is often unchanged while their content is new, hence the explicit repaint of both
    // lists.
    lstRooms->setCount(int(m_roomTiles.size()));
    lstWorkers->setCount(int(m_workerTiles.size()));
    lstRooms->updateAll();
    lstWorkers->updateAll();
}

void TDestineBoards::paintRoom(QPainter& p, int aIndex, const QRect& r, bool aSelected) const
{
    if (aIndex < 0 || aIndex >= m_roomTiles.size())
        return;
    const TRoomTile& t = m_roomTiles[aIndex];
    // Unknown room states are drawn as free ones.
    const QColor fill = StateColor(t.State);
    // Free and unknown rooms both get a white face, and drawFace then writes the number in grey,
    // because white on white could not be read.
    const bool free = t.State == u"空闲" || fill == QColor(Qt::black);
    p.save();
    QFont f =
        DB::drawFace(p, r, free ? QColor(Qt::white) : fill, aSelected, free, t.ShowID, 19, {4, 2});
    p.setFont(f);
    const QFontMetrics m(f);
    p.drawText(QPoint(r.left() + RoomTileWidth - m.horizontalAdvance(t.Guests) - 10,
                      r.top() + 5 + m.ascent()),
               t.Guests);
    if (!t.TakenWorker.isEmpty()) {
        p.drawText(QPoint(r.right() - 32, r.top() + 20 + m.ascent()), t.TakenWorker);
        p.drawText(QPoint(r.right() - 35, r.top() + 35 + m.ascent()), t.TakenAt);
    }
    DB::drawTimes(p, r, t.DestineTimes, 25);
    if (!t.Reminder.isEmpty()) {
        // drawTimes leaves its own font and blue pen on the painter when it has drawn something,
        // so both are set again for the reminder.
        p.setFont(f);
        p.setPen(Qt::yellow);
        p.drawText(QRect(r.left(), r.top() + 5, r.width(), m.height()), Qt::AlignHCenter,
                   t.Reminder);
    } else if (t.NotStarted) {
        QFont small = f;
        small.setPointSize(8);
        p.setFont(small);
        p.drawText(QRect(r.left() + 5, r.top() + 5, r.width(), m.height()), Qt::AlignHCenter,
                   u"未起钟"_s);
    }
    if (t.RemindStopped) {
        QFont stop = f;
        stop.setPointSize(10);
        p.setFont(stop);
        p.setPen(Qt::red);
        p.drawText(QPoint(r.right() - 15, r.top() + RoomTileHeight - QFontMetrics(stop).height() -
                                              5 + QFontMetrics(stop).ascent()),
                   u"停"_s);
    }
    p.restore();
}

void TDestineBoards::paintWorker(QPainter& p, int aIndex, const QRect& r, bool aSelected) const
{
    if (aIndex < 0 || aIndex >= m_workerTiles.size())
        return;
    const TWorkerTile& t = m_workerTiles[aIndex];
    const bool free = t.State == u"待钟";
    p.save();
    // The colour is used as it comes: unlike rooms, a technician state that StateColor does not
    // know gives a black tile.
    QFont f = DB::drawFace(p, r, StateColor(t.State), aSelected, free, t.WorkerID, 16, {3, 1});
    f.setPixelSize(11);
    p.setFont(f);
    if (!t.Start.isEmpty()) {
        p.setPen(free ? Qt::red : Qt::yellow);
        p.drawText(
            QPoint(r.left() + WorkerTileWidth / 2 - 10, r.top() + 2 + QFontMetrics(f).ascent()),
            t.Start);
    }
    DB::drawTimes(p, r, t.DestineTimes, 20);
    f.setPixelSize(12);
    p.setFont(f);
    const QFontMetrics m(f);
    p.setPen(free ? Qt::gray : Qt::white);
    p.drawText(
        QPoint(r.right() - m.horizontalAdvance(t.Headship) - 2, r.bottom() - 2 - m.descent()),
        t.Headship);
    f.setPixelSize(13);
    p.setFont(f);
    const QFontMetrics sm(f);
    const int scheduleWidth = sm.horizontalAdvance(t.Schedule);
    const int y = r.top() + (r.height() - sm.height()) / 2 + sm.ascent();
    p.setPen(Qt::black);
    p.drawText(QPoint(r.right() - 2 - scheduleWidth, y), t.Schedule);
    if (!t.RoomID.isEmpty()) {
        QFont room = f;
        room.setPointSize(9);
        p.setFont(room);
        p.setPen(Qt::magenta);
        // Placed to the left of the schedule text with a gap of 3 pixels. With the right edge at
        // 100, a schedule 30 wide starts at 68, and a room text 20 wide starts at 45 and ends at
        // 65.
        p.drawText(QPoint(r.right() - 2 - scheduleWidth - 3 -
                              QFontMetrics(room).horizontalAdvance(t.RoomID),
                          y),
                   t.RoomID);
    }
    p.restore();
}

// Rebuilds the table from a direct server call, so the calling thread waits for the answer. The
// call comes before cdsRest is closed: if it raises, the rows already shown stay.
void TDestineBoards::LoadRestTable()
{
    TClientDataSet rest;
    rest.SetData(TBossRestRuleClient().GetWorkerState(gShopID, false));
    if (!rest.Active())
        rest.Open();
    cdsRest.Close();
    // The definitions survive Close, so without clearing them each reload would add the same ten
    // fields again.
    cdsRest.FieldDefs().clear();
    for (const char16_t* name :
         {u"F_WORKERID", u"F_NAME", u"F_HEADSHIPNAME", u"F_SEX", u"F_STATENAME", u"F_SCHEDULENAME",
          u"F_ROOMID", u"F_REMAINMINUTES", u"F_ENDDATETIME", u"F_ORDER"})
        cdsRest.AddFieldDef(QString::fromUtf16(name), ftString, 40);
    cdsRest.CreateDataSet();
    // The position in the list is the state number; 0 and numbers outside the list give an empty
    // name. These names are the table's own: state 4 is 停牌 here but 休息 on the tiles.
    static const QStringList states = {u""_s,     u"待钟"_s, u"上钟"_s, u"挂牌"_s,
                                       u"停牌"_s, u"加班"_s, u"预约"_s, u"待加"_s};
    TClientDataSet* schedules = CdsDataSet(&TCdsDSSM::cdsSchedule);
    for (rest.First(); !rest.Eof(); rest.Next()) {
        cdsRest.Append();
        const QString archive = DB::text(rest, u"F_WORKERID"_s);
        const QString shown = DB::text(rest, u"F_ShowWORKERID"_s);
        cdsRest.FieldByName(u"F_WORKERID"_s)
            ->SetAsString(shown.isEmpty() ? FindWorkerIDByArchivesID(archive) : shown);
        cdsRest.FieldByName(u"F_NAME"_s)->SetAsString(DB::text(rest, u"F_WORKERNAME"_s));
        for (const char16_t* copy : {u"F_HEADSHIPNAME", u"F_SEX", u"F_ROOMID"})
            cdsRest.FieldByName(QString::fromUtf16(copy))
                ->SetAsString(DB::text(rest, QString::fromUtf16(copy)));
        const int state = DB::number(rest, u"F_WORKERSTATE"_s);
        cdsRest.FieldByName(u"F_STATENAME"_s)->SetAsString(states.value(state));
        const int seconds = DB::number(rest, u"F_REMAINSECOND"_s);
        // Whole minutes, rounded down: 125 seconds show "2" and 59 show "0". Zero or a missing
        // value leaves the cell blank.
        cdsRest.FieldByName(u"F_REMAINMINUTES"_s)
            ->SetAsString(seconds == 0 ? QString() : QString::number(seconds / 60));
        cdsRest.FieldByName(u"F_ENDDATETIME"_s)->SetAsString(DB::text(rest, u"F_CURENDDATETIME"_s));
        cdsRest.FieldByName(u"F_ORDER"_s)->SetAsString(DB::text(rest, u"F_CURRENTINDEX"_s));
        if (schedules && schedules->Active()) {
            // Once cdsWorkers is loaded it alone supplies the schedule id, found by the archive id
            // and not by the shown number; the row's own F_SCHEDULEID serves only before that. A
            // null at either lookup leaves the schedule cell unset.
            const OleVariant id =
                cdsWorkers.Active()
                    ? cdsWorkers.Lookup(u"F_WORKERID"_s, {OleVariant(archive)}, u"F_SCHEDULEID"_s)
                    : OleVariant(DB::text(rest, u"F_SCHEDULEID"_s));
            if (!id.isNull()) {
                const OleVariant name = schedules->Lookup(u"F_ID"_s, {id}, u"F_NAME"_s);
                if (!name.isNull())
                    cdsRest.FieldByName(u"F_SCHEDULENAME"_s)->SetAsString(name.toString());
            }
        }
        cdsRest.Post();
    }
    // Makes the appended rows the dataset's base data, so they do not remain in the change log as
    // pending inserts.
    cdsRest.MergeChangeLog();
    cdsRest.First();
    grdRest->model()->refresh();
}
