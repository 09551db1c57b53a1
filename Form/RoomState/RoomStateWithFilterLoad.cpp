/*
 * Loads the board's data in the background and carries it to the screen. LoadDataSource copies its
 * parameters into one task; the task's messages are merged into the datasets of m_logic, and the
 * effect bits that come back decide what applyMergeEffects redraws. RefreshView filters the rows
 * and fills m_tiles, from which paintTile draws. FIsRunningTask admits one load at a time and is
 * released by the finish effect or, failing that, by the task's termination. Timer1Timer keeps the
 * cycle going by asking the feed for a new read, whose notice starts the next load.
 */
#include "RoomStateWithFilterFrm.h"
#include "RoomDeviceCommands.h"

#include "RoomStateSetupFrm.h"
#include "RoomStateWithFilterIni.h"
#include "WaitingTimeOutFrm.h"
#include "RoomTileActions.h"
#include "RoomTileDispatch.h"
#include "RoomTileDrop.h"
#include "RoomTilePainter.h"
#include "BoardReminders.h"
#include "BalloonHint.h"

#include "AppInfo.h"
#include "BackgroundTask.h"
#include "CardReaders.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "Kiv.Logger.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Kiv.Cash.Behavior.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "QueuePanelHost.h"
#include "RoomBoardFeed.h"
#include "Rights.h"
#include "TileList.h"
#include "WindowServices.h"
#include "WorkerQueuePanel.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/cxGridMenuUnt.h"
#include "proxies/RoomRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A quoted comma list of a parameter's ids, the form the room and hand-tag reads take.
QString rswQuotedList(const QString& aIds)
{
    // Ids may come bare or already quoted, with blanks and empty entries between them. For example
    // 12, '15',, gives the two ids 12 and 15, each quoted once by QuotedStr and joined by a comma;
    // an empty list gives an empty string.
    QStringList out;
    for (QString id : aIds.split(u',', Qt::SkipEmptyParts)) {
        id = id.trimmed();
        // The length test keeps a lone quote, which both starts and ends with itself, from passing
        // as a quoted pair.
        if (id.startsWith(u'\'') && id.endsWith(u'\'') && id.size() >= 2)
            id = id.mid(1, id.size() - 2);
        if (!id.isEmpty())
            out << TRoomStateBoardLogic::QuotedStr(id);
    }
    return out.join(u',');
}

} // namespace

void TRoomStateWithFilterForm::RoomDataChanged(const QString& aShopID,
                                               const QString& aRefreshTime)
{
    Q_UNUSED(aShopID);
    // The label shows the time of the feed's read, even when the load that follows is dropped.
    Label1->setText(aRefreshTime);
    LoadDataSource();
}

void TRoomStateWithFilterForm::RefreshRoomState()
{
    // The feed installs the read and tells every board, this one included (RoomDataChanged).
    roomBoardFeed().Refresh(gShopID);
}

void TRoomStateWithFilterForm::LoadDataSource()
{
    if (FIsRunningTask)
        return;
    if (IsReconnecting() || isTypingOnTiles())
        return;
    // From here the flag stays set until the finish effect or the task's termination clears it, so
    // no early return may be added between this line and the start of the task.
    FIsRunningTask = true;
    // The master data is read on demand and kept for later loads; while the headship list is
    // empty, each load tries again.
    if (!m_logic.cdsHeadShip.Active() || m_logic.cdsHeadShip.IsEmpty()) {
        m_logic.LoadQueueMasterData(gShopID);
        m_queuePanel->RefreshMasterData();
    }
    m_headShipTabsLoaded = false;
    // Emptying both ids makes them equal, so Merge is told that the board shows the station's own
    // shop. Otherwise station A with B in the chooser gives A and B, which differ, while an empty
    // chooser falls back to A for both.
    if (gSystemParameter.IsSingelStoreChain) {
        m_curShopId.clear();
        m_thisShopId.clear();
    } else {
        m_curShopId = gShopID;
        m_thisShopId = cbShop->currentText().isEmpty() ? m_curShopId : cbShop->currentText();
    }
    // The selection is remembered before the refill, so that RefreshView can restore it if the
    // index still exists.
    FCurrentSelectIndex = lvRoom->currentIndex();
    lvRoom->setTileSize(m_style.tileSize);
    lvRoom->setRowGap(10);

    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    TBoardLoadParams p;
    QString date;
    GetWorkerQueueBusinessDay(p.StartDate, p.EndDate, date);
    // One reading of the clock serves both the business window and the calendar day, so midnight
    // cannot fall between them. The calendar bounds ignore business hours: at half past one at
    // night they already cover the new date from 00:00:00 to 23:59:59.
    const QDateTime now = Clock::currentDateTime();
    TRoomStateBoardLogic::BusinessDayWindow(BusinessStartTime(), BusinessEndTime(), now,
                                            p.BusinessStart, p.BusinessEnd);
    p.TodayStart = now.date().toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
    p.TodayEnd = now.date().toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s;
    // ShopId carries the fallback to the station's shop, or is empty in a single-store chain;
    // ChooserShopId is the raw text and stays empty when nothing is chosen.
    p.ShopId = m_thisShopId;
    p.ChooserShopId = cbShop->currentText();
    p.IsRoomChecked = rbRoom->isChecked();
    p.HasRight231 = CheckRightWithMessage(gPopedomValue, 231, oNoPopedomMsg);
    p.FormatDefaultTeaTypeForSql = rswQuotedList(shop.DefaultTeaType);
    p.FormatDefaultGoodsForSql = rswQuotedList(shop.DefaultQueueGoodsId);
    p.MinisterCostHeadShipIds = m_logic.MinisterCostHeadShipIds;
    p.IsUseRFIDDeiver = shop.IsUseRFIDDeiver;
    p.IsUseRoomStateViewReceiveTime = shop.IsUseRoomStateViewReceiveTime;
    p.IsDestineCombineWorkerQueue = shop.IsDestineCombineWorkerQueue;
    p.IsDepurate = shop.IsDepurate;
    p.DepurateType = shop.DepurateType;
    p.IsUseBathhouseMode = shop.IsUseBathhouseMode;
    p.EntryStatisticType = shop.EntryStatisticType;
    p.IsUseWorkerQueue = shop.IsUseWorkerQueue;
    p.WorkerQueueType = shop.WorkerQueueType;
    p.IsUseTeaBill = shop.IsUseTeaBill;
    p.IsUseStopClock = shop.IsUseStopClock;

    // The room rows come from the station's shared dataset. They are taken before the task starts,
    // so its messages are merged after them.
    if (CdsDSSM && CdsDSSM->cdsJsonRoom) {
        m_logic.TakeRooms(*CdsDSSM->cdsJsonRoom);
    } else {
        const TClientDataSet none;
        m_logic.TakeRooms(none);
    }
    // Dropping the old handle also means that a late termination of that task no longer equals
    // m_loadTask and cannot release the flag of the new load.
    if (!m_loadTask.isNull())
        m_loadTask.cancel();
    m_loadTask = {};
    bbtnRefresh->setEnabled(false);
    // FillRoomTiles does nothing during a drag, so a drag flag left set would keep this load's
    // rooms off the screen.
    FIsDraging = false;
    // The task takes its own copy of what it asks for; it never reads the window.
    m_loadTask = OmniEventMonitor()->run(u"LoadDataSource"_s, p.toMap(), [p](TTaskContext& c) {
        TRoomStateBoardLogic::LoadDataSourceTask(c, p);
    });
    const bool rooms = rbRoom->isChecked();
    gbRoomState->setVisible(rooms);
    tsAmount->setVisible(rooms);
    tsRoomType->setVisible(rooms);
    tsFloor->setVisible(rooms);
    // Starting the timer again restarts its countdown, so the next tick comes a full interval
    // after this load began: the default of 30 seconds gives 30000 milliseconds.
    Timer1->setInterval(m_refreshSecond * 1000);
    if (IsAutoRefresh)
        Timer1->start();
}

void TRoomStateWithFilterForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                           const QVariant& aValue)
{
    if (aTask.name() != u"LoadDataSource"_s)
        return;
    const bool rooms = m_roomState == TRoomState::Room;
    // Stays zero when Merge throws, so a failed message causes no redraw.
    int effects = 0;
    try {
        effects = m_logic.Merge(aId, aValue, rooms, m_style.roomCall, m_curShopId == m_thisShopId);
    } catch (const std::exception& e) {
        // A message that cannot be merged leaves its dataset as it is; the next load mends it.
        TKivLogger::LogException(e, u"TRoomStateWithFilterForm.Merge"_s);
    } catch (...) {
        TKivLogger::Log(SynLogLevel::sllError, u"TRoomStateWithFilterForm.Merge"_s);
    }
    // The finish bit is added outside Merge, so the board is released even when merging the last
    // message threw.
    if (aId == BoardMsg::Finish)
        effects |= TRoomStateBoardLogic::Finished;
    try {
        applyMergeEffects(effects);
    } catch (const std::exception& e) {
        // A task message arrives from the event loop, which must not see the exception.
        TKivLogger::LogException(e, u"TRoomStateWithFilterForm.applyMergeEffects"_s);
    } catch (...) {
        TKivLogger::Log(SynLogLevel::sllError, u"TRoomStateWithFilterForm.applyMergeEffects"_s);
    }
}

void TRoomStateWithFilterForm::OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask)
{
    // A load that ended without its FINISH (stopped, or died) must not keep the board from
    // ever loading again.
    if (aTask == m_loadTask && FIsRunningTask) {
        FIsRunningTask = false;
        bbtnRefresh->setEnabled(true);
    }
    TBaseForm::OmniEventMonitorTaskTerminated(aTask);
}

// The bits are independent and one message may carry several: RefreshRooms together with Counters
// first refills the tiles and then sets the counter texts. Finished comes last, so the refresh
// button returns only after the redraws. Should one of them throw, the termination handler does
// the release instead.
void TRoomStateWithFilterForm::applyMergeEffects(int e)
{
    using L = TRoomStateBoardLogic;
    if (e & (L::RefreshRooms | L::RefreshHandBrands))
        RefreshView();
    if (e & L::BuildHeadShipTabs)
        buildHeadShipTabs();
    if (e & L::DrawGrid)
        DrawGrid();
    if (e & L::ConsumeLines)
        FilterConsumeState();
    if (e & L::PriorQueue) {
        BuildPriorQueue();
        // The guests whose wait grew sharply since the last load.
        if (gShopWorkerQueueParameter.IsRemindPriorQueueWorker)
            CheckWaitingTimeOut(m_logic.cdsPriorQueueWorker, this);
    }
    if (e & L::Counters)
        UpdateCounters(m_logic.FGuestCount);
    if (e & L::RepaintQueue) {
        lblClockMsg->setText(m_logic.FClockMsg.trimmed());
        if (m_queuePanel)
            m_queuePanel->RefreshLegend();
        pnlQueue->update();
    }
    if (e & L::Finished) {
        FIsRunningTask = false;
        bbtnRefresh->setEnabled(true);
    }
}
QWidget* TRoomStateWithFilterForm::showingWindow(TWatchedWindow aWindow) const
{
    // Order entry and the cashier are opened by several parts of the station, each keeping
    // its own pointer: the station finds whichever shows.
    QWidget* w = TBoardWindowsGateway::Showing(aWindow);
    return w != this ? w : nullptr;
}

bool TRoomStateWithFilterForm::isOtherWindowShowing(const QList<TWatchedWindow>& aWindows) const
{
    for (TWatchedWindow w : aWindows)
        if (showingWindow(w))
            return true;
    return false;
}

void TRoomStateWithFilterForm::FormActivate()
{
    if (QWidget* cash = showingWindow(TWatchedWindow::ClassicCashier)) {
        // The bill stays above the board the cashier clicked past.
        cash->raise();
        // Returning here leaves the tiles without focus and, if FormDeactivate disabled them,
        // still disabled while the cashier shows.
        return;
    }
    // Whoever opened order entry, the tiles come back once no bill window is left.
    if (!lvRoom->isEnabled() && !isOtherWindowShowing(busyWindows()))
        lvRoom->setEnabled(true);
    // Still disabled means that one of the busy windows shows; focus and selection wait for a
    // later activation or refresh.
    if (!lvRoom->isEnabled())
        return;
    lvRoom->setFocus();
    // A refill may have left fewer tiles: a remembered index of 12 with 10 tiles selects nothing,
    // and -1 means that no tile was selected.
    if (FCurrentSelectIndex >= 0 && FCurrentSelectIndex < lvRoom->count())
        lvRoom->setCurrentIndex(FCurrentSelectIndex);
}

void TRoomStateWithFilterForm::FormDeactivate()
{
    // A key meant for the bill must not act on a tile behind it.
    if (isOtherWindowShowing({TWatchedWindow::ClassicCashier, TWatchedWindow::OrderEntry}))
        lvRoom->setEnabled(false);
}

QList<TWatchedWindow> TRoomStateWithFilterForm::busyWindows()
{
    // A kind added here holds back the enabling of the tiles in FormActivate and RefreshView; it
    // does not disable them, which the shorter lists in those callers and in FormDeactivate
    // decide.
    return {TWatchedWindow::ClassicCashier, TWatchedWindow::OrderEntry,
            TWatchedWindow::ReceiveBrowser, TWatchedWindow::ClientBrowser,
            TWatchedWindow::InputReceive,   TWatchedWindow::ReceiveChange};
}

void TRoomStateWithFilterForm::RefreshView()
{
    // A hidden board skips the work, but its datasets are merged all the same, so the next call on
    // a visible board shows what arrived meanwhile.
    if (!isVisible())
        return;
    if (m_roomState == TRoomState::Room) {
        if (m_logic.cdsRoom.Active()) {
            // The filter goes first because fillTiles counts and walks the dataset as it stands at
            // that moment.
            ApplyRoomFilter();
            FillRoomTiles();
        }
        pnlFilter->hide();
        pnlHandBrand->hide();
    } else {
        if (m_logic.cdsHandBrand.Active()) {
            ApplyHandBrandFilter();
            FillHandBrandTiles();
        }
        pnlHandBrand->show();
    }
    // There are three outcomes: with no busy window the tiles are enabled, with the cashier or
    // order entry they are disabled, and with only one of the other busy windows they keep the
    // state they had.
    if (!isOtherWindowShowing(busyWindows())) {
        lvRoom->setEnabled(true);
        if (isActiveWindow())
            lvRoom->setFocus();
        if (FCurrentSelectIndex >= 0 && FCurrentSelectIndex < lvRoom->count())
            lvRoom->setCurrentIndex(FCurrentSelectIndex);
    } else if (isOtherWindowShowing({TWatchedWindow::ClassicCashier, TWatchedWindow::OrderEntry})) {
        lvRoom->setEnabled(false);
    }
}

TTileContext TRoomStateWithFilterForm::tileContext(bool aPrepared) const
{
    TTileContext c;
    // The context borrows the style by pointer and its callbacks capture the board, so it must not
    // outlive the board.
    c.style = &m_style;
    c.prepared = aPrepared;
    // One moment for the whole context, so the tiles of one fill are all measured against the same
    // time.
    c.now = Clock::currentDateTime();
    c.refreshTime = QDateTime::fromString(gLastRoomRefreshTime, u"yyyy-MM-dd HH:mm:ss"_s);
    c.IsUseRoomStateViewReceiveTime = gShopWorkerQueueParameter.IsUseRoomStateViewReceiveTime;
    c.EnableHandBrandActivate = gShopWorkerQueueParameter.EnableHandBrandActivate;
    c.isLocked = [this](const QString& id) { return m_logic.IsHandBrandLocked(id); };
    // The time is captured by value because the local context is returned, and a reference into it
    // could dangle.
    c.handBrandUsedTime = [this, now = c.now](const QString& show) {
        return m_logic.GetHandBrandUsedTime(show, m_thisShopId, now);
    };
    return c;
}

void TRoomStateWithFilterForm::fillTiles(TClientDataSet& rows, bool aHandBrand, int& aLastCount)
{
    // Keeps paintTile and the timer's refresh away while tiles and rows are out of step.
    IsNotDrawItem = true;
    const TTileContext context = tileContext(true);
    // With 40 tiles and a last count of 40, a new read of 40 rows is compared row by row, while 41
    // rows or a last count set to zero rebuild everything. The size test protects the indexing
    // below: both kinds share m_tiles, so its size need not match the last count of this kind.
    const int count = rows.RecordCount();
    // The same rows keep their tiles: only a tile whose record changed is replaced and
    // painted again. Another number of rows, a switch of kind or a new style builds anew.
    const bool rebuild = count != aLastCount || aLastCount == 0 || int(m_tiles.size()) != count;
    if (rebuild) {
        m_tiles.clear();
        m_tiles.reserve(size_t(count));
    }
    int i = 0;
    for (rows.First(); !rows.Eof(); rows.Next(), ++i) {
        TRoomDrawData d = aHandBrand ? PrepareHandBrandDrawData(rows, context)
                                     : PrepareRoomDrawData(rows, context);
        if (rebuild) {
            m_tiles.push_back(std::make_unique<TRoomDrawData>(std::move(d)));
        } else if (!(*m_tiles[size_t(i)] == d)) {
            // Tiles are matched by position, not by key, so two differing rows that swap places
            // count as two changed tiles.
            m_tiles[size_t(i)] = std::make_unique<TRoomDrawData>(std::move(d));
            lvRoom->updateTile(i);
        }
    }
    aLastCount = count;
    if (rebuild) {
        // Tiles and paint counts already have their new size when the list learns the count, so it
        // cannot ask for an index they lack.
        m_paintCounts.assign(size_t(count), 0);
        lvRoom->setCount(count);
    }
    IsNotDrawItem = false;
    FRoomUpdateResize = false;
}

void TRoomStateWithFilterForm::FillRoomTiles()
{
    // A fill during a drag could replace the tile being dragged, so it is left to a later refresh.
    if (IsBusy() || FIsDraging || !m_logic.cdsRoom.Active())
        return;
    // Coming from the hand tags, m_tiles holds the other kind; a zero count makes fillTiles
    // rebuild even when both kinds have the same number of rows.
    if (m_roomState != TRoomState::Room)
        FLastRoomCount = 0;
    m_roomState = TRoomState::Room;
    fillTiles(m_logic.cdsRoom, false, FLastRoomCount);
}

void TRoomStateWithFilterForm::FillHandBrandTiles()
{
    if (IsBusy() || !m_logic.cdsHandBrand.Active())
        return;
    m_roomState = TRoomState::HandBrand;
    fillTiles(m_logic.cdsHandBrand, true, FLastHandBrandCount);
}

const TRoomDrawData* TRoomStateWithFilterForm::TileData(int aIndex) const
{
    // The record stays owned by m_tiles and the pointer may die with the next fill, so callers
    // must not keep it.
    return aIndex >= 0 && aIndex < int(m_tiles.size()) ? m_tiles[size_t(aIndex)].get() : nullptr;
}

int TRoomStateWithFilterForm::TilePaintCount(int aIndex) const
{
    return aIndex >= 0 && aIndex < int(m_paintCounts.size()) ? m_paintCounts[size_t(aIndex)] : 0;
}

void TRoomStateWithFilterForm::paintTile(QPainter& p, int aIndex, const QRect& r, bool aSelected)
{
    if (IsNotDrawItem)
        return;
    const TRoomDrawData* record = TileData(aIndex);
    if (!record)
        return;
    if (aIndex < int(m_paintCounts.size()))
        ++m_paintCounts[size_t(aIndex)];
    const bool prepared = gShopWorkerQueueParameter.EnableOptimizationDraw;
    TRoomDrawData direct;
    const TRoomDrawData* d = record;
    if (!prepared) {
        // Direct mode: the tile's row, worked out again at every paint.
        TClientDataSet& rows = record->IsHandBrand ? m_logic.cdsHandBrand : m_logic.cdsRoom;
        // Locate moves the cursor of the dataset that fillTiles also walks, so a paint must never
        // run inside that loop; IsNotDrawItem prevents it. A row that is gone or filtered out
        // since the fill draws nothing.
        const QString key = record->IsHandBrand ? u"F_SHOWID"_s : u"F_ROOMSHOWID"_s;
        if (!rows.Active() || !rows.Locate(key, OleVariant(record->Caption)))
            return;
        const TTileContext c = tileContext(false);
        direct =
            record->IsHandBrand ? PrepareHandBrandDrawData(rows, c) : PrepareRoomDrawData(rows, c);
        d = &direct;
    } else if (d->IsUsedTimeFigure && !d->RoomAwokeTime.isEmpty()) {
        // The stored time dates from the last fill and would stand still between loads. It is
        // renewed in a copy, so that the stored record still compares equal to an unchanged row in
        // fillTiles.
        direct = *d;
        direct.RoomAwokeTime =
            m_logic.GetHandBrandUsedTime(d->Caption, m_thisShopId, Clock::currentDateTime());
        d = &direct;
    }
    TTilePaintState ps;
    ps.selected = aSelected;
    ps.selectJoinID = SelectJoinID;
    ps.prepared = prepared;
    const QString call = d->IsHandBrand ? QString() : m_logic.RoomCallText(d->Caption);
    // A call shows only with both the style's option and a text for this room; hand tags get an
    // empty text above and so never show one. The colour is read at each paint, so a changed
    // RoomCallColor appears once the tile is painted again.
    if (m_style.roomCall && !call.isEmpty()) {
        ps.calling = true;
        ps.callColor = RoomCallColor;
        ps.callText = call;
    }
    m_tileCache.Paint(p, r, *d, m_style, ps, TRoomTileCache::Under(lvRoom->viewport()));
}

void TRoomStateWithFilterForm::UpdateCounters(int aGuestCount)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    const TRoomStateBoardLogic::TCounterTexts t =
        m_logic.UpdateCounters(aGuestCount, HasRight(231), shop.IsUseBathhouseMode,
                               shop.OverTimeByBeginClock, Clock::currentDateTime());
    cbIsOnlyShowWait->setText(t.wait);
    cbIsOnlyShowOverTime->setText(t.overTime);
    // An empty amount leaves the previous text standing.
    if (!t.amount.isEmpty())
        lblAmount->setText(t.amount);
    lblHandBrandFree->setText(t.handBrandFree);
    lblHandBrandUse->setText(t.handBrandUse);
    // The captions are taken by position, in the order of the five buttons below. With another
    // number of captions, the buttons and both room labels keep their old texts.
    if (t.stateCaptions.size() == 5) {
        dtsEmpty->setText(t.stateCaptions[0]);
        dtsNoConsume->setText(t.stateCaptions[1]);
        dtsUsing->setText(t.stateCaptions[2]);
        dtsEnd->setText(t.stateCaptions[3]);
        dtsCheckedOut->setText(t.stateCaptions[4]);
        lblRoomFree->setText(t.roomFree);
        lblRoomUse->setText(t.roomUse);
    }
}

void TRoomStateWithFilterForm::Timer1Timer()
{
    // The timer stands still during the tick, so a slow one cannot be followed by another at once.
    // The guard restarts it on every way out, exceptions included, and reads IsAutoRefresh only
    // then, so switching it off during the tick takes effect.
    Timer1->stop();
    const auto restart = qScopeGuard([this] {
        if (IsAutoRefresh)
            Timer1->start();
    });
    // A board in the background does not ask for data itself, but still loads when the feed's
    // notice reaches RoomDataChanged.
    if (IsNotDrawItem || !isActiveWindow())
        return;
    // Shorter than busyWindows: order entry, for one, does not hold back the refresh by itself.
    if (isOtherWindowShowing({TWatchedWindow::ClassicCashier, TWatchedWindow::ReceiveBrowser,
                              TWatchedWindow::ClientBrowser}))
        return;
    // The load this leads to runs in the background, so the exports below work with whatever has
    // been merged so far and do not wait for its result.
    RefreshRoomState();
    // The copies in the documents folder are for other programs; a failure to write them
    // never stops the board.
    try {
        m_queuePanel->SaveConsumeDataToFile();
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TRoomStateWithFilterForm.SaveConsumeDataToFile"_s);
    }
    // A separate try block, so that a failure of the first export does not skip the second.
    try {
        m_queuePanel->WorkerQueueToJPG();
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TRoomStateWithFilterForm.WorkerQueueToJPG"_s);
    }
}
