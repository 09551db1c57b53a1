/*
 * Checks the room board as a whole against a TestServer with a demo shop: what its tiles show,
 * when it loads again, what it repaints, what it stores for the station and how it lays itself
 * out. The data path is mostly the same: rows go into the store, a rule client has the rooms
 * generated, and the board loads them in the background, either by itself or from a read installed
 * in the feed. Tests therefore wait for the load to end before they look at tiles. Rights, options
 * and files in the station folder are mostly set before open(), and deleting the board and opening
 * another stands for a restart. The last tests on the setup form and the search keys need no
 * server.
 */
#include "RoomState/RoomStateWithFilterFrm.h"
#include "BoardWindowsGateway.h"
#include "CashPro/CashProFrm.h"
#include "ReportsGateway.h"
#include "RoomState/RoomStateSetupFrm.h"
#include "RoomState/RoomTileActions.h"
#include "RoomTileKeys.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "Currency.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "RoomBoardFeed.h"
#include "TileList.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/FloorRuleClient.h"
#include "proxies/RoomRuleClient.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Keeps the event loop running in steps of 5 ms until done() holds or the time is up, and returns
// what done() says at the end. It measures with QElapsedTimer and not with Clock, so it still
// times out in tests that freeze the clock.
bool rsWaitUntil(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QTest::qWait(5);
    return done();
}

// Answers every message box with IDOK at once and keeps its text, so no dialog can block a test
// and the order of the messages can be checked.
class RecordedBoxes : public IMessageBoxService
{
public:
    int show(const QString& text, const QString&, std::uint64_t) override
    {
        texts << text;
        return IDOK;
    }
    QStringList texts;
};

// Pads the number to four digits behind the shop's 001: 3 becomes "0010003", which is the room
// shown as 103.
QString rsRoomId(int n)
{
    return u"001%1"_s.arg(n, 4, 10, QChar(u'0'));
}

// The board over the real server with its demo shop, in a station folder of its own.
class RoomStateBoardTest : public ::testing::Test
{
protected:
    // The pool comes first, as the modules and the rule client need a server to talk to. The
    // parameter records are copied before they are changed, and the floors are read before any
    // board is built.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        gShopWorkerQueueParameter.EnableOptimizationDraw = true;
        gShopWorkerQueueParameter.IsUseWorkerQueue = true;
        gShopWorkerQueueParameter.DefaultTeaType = u"'T04'"_s;
        windowServices().programFolder = [this] { return dir.path(); };
        setMessageBoxService(&boxes);
        TFloorRuleClient floors;
        CdsDSSM->cdsFloor->SetData(floors.GetByShopID(u"001"_s));
    }
    // The board is deleted while the message service, the station folder and the pool are still in
    // place. The service is unset here because it points at a member of the fixture.
    void TearDown() override
    {
        delete board.data();
        setMessageBoxService(nullptr);
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }

    Store& store() { return server.server().store(); }
    // Takes the amount as text and lets the store's driver turn it into the value it binds. The
    // parse result is dereferenced unchecked, so the text must be a valid amount.
    QVariant money(const char* amount)
    {
        return store().driver().moneyValue(*Currency::parse(QString::fromLatin1(amount)));
    }
    // Opens a bill for a room some minutes back: 12 gives a start 720 seconds before the board's
    // clock. A bill without lines makes the room 未点单.
    void bill(const QString& id, const QString& room, int minutesAgo)
    {
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                     u"F_EARNEST, F_USERID, F_ISSTROKECARD) VALUES (?, '001', ?, ?, 2, ?, "
                     u"'admin', 0)"_s,
                     {id, room, Clock::currentDateTime().addSecs(-60 * minutesAgo), money("0")});
    }
    // Adds one service line to a bill and the technician who performs it, whose row takes the
    // line's id with a W in front: C3 gives WC3. A null end means that the service is still
    // running. The bill it names should be inserted first.
    void line(const QString& id, const QString& receive, const QVariant& start, const QVariant& end)
    {
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
                     u"F_ENDDATETIME, F_AMOUNT, F_PRICE, F_GATHERINGSUM, F_USERID) "
                     u"VALUES (?, ?, '0003', ?, ?, ?, ?, ?, 'admin')"_s,
                     {id, receive, start, end, money("1"), money("168"), money("168")});
        store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_HEADSHIPID, F_WORKERID, "
                     u"F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
                     u"VALUES (?, ?, '01', '001-0001', 0, ?, ?, '1')"_s,
                     {QString(u"W"_s + id), id, money("1"), money("1")});
    }
    // The shop's rooms as the stations left them: one of each state.
    void fillRooms()
    {
        // The times fit each other: room 3 has a 30-minute-old bill whose service began 20 minutes
        // ago and runs on, and room 4 a 90-minute-old bill whose service ran from 80 to 10 minutes
        // ago.
        const QDateTime now = Clock::currentDateTime();
        bill(u"R2"_s, rsRoomId(2), 12); // 未点单
        bill(u"R3"_s, rsRoomId(3), 30); // 使用中
        line(u"C3"_s, u"R3"_s, now.addSecs(-1200), QVariant());
        bill(u"R4"_s, rsRoomId(4), 90); // 已完成
        line(u"C4"_s, u"R4"_s, now.addSecs(-4800), now.addSecs(-600));
        store().exec(u"UPDATE T_ROOM SET F_STATE = '已结账' WHERE F_ID = ?"_s, {rsRoomId(5)});
        store().exec(u"UPDATE T_ROOM SET F_STATEPLUS = '维修' WHERE F_ID = ?"_s, {rsRoomId(6)});
        TRoomRuleClient rooms;
        // The rows above were written straight into the store, so the rooms are generated from
        // them afterwards. Called earlier, it would miss them.
        rooms.AsyncNotifyGenerateRoom(u"001"_s);
    }

    // Returns a value, so the wait is checked with EXPECT_TRUE; an ASSERT cannot be used in a
    // function that does not return void. The fixed size keeps the layout the same from run to
    // run.
    TRoomStateWithFilterForm* open()
    {
        board = new TRoomStateWithFilterForm();
        board->resize(1000, 620);
        board->show();
        EXPECT_TRUE(rsWaitUntil([this] { return loaded(); })) << "the first load did not end";
        return board;
    }
    bool loaded() const { return board && !board->IsRunningTask() && board->TileCount() > 0; }
    // The number of the latest load. Comparing it before and after tells a load that was refused
    // from one that ran and has already ended, which IsRunningTask() alone cannot.
    quint64 generation() const
    {
        return board->OmniEventMonitor()->task(u"LoadDataSource"_s).generation();
    }
    // Tile positions depend on the filters in force, so tests look rooms up by caption. A room
    // that is not shown gives -1, which must not be used as an index.
    int tileOf(const QString& caption) const
    {
        for (int i = 0; i < board->TileCount(); ++i)
            if (board->TileData(i)->Caption == caption)
                return i;
        return -1;
    }

    TestServer server;
    // One folder for the whole test: what one board writes there is what the next board in the
    // same test reads.
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordedBoxes boxes;
    QPointer<TRoomStateWithFilterForm> board;
};

} // namespace

TEST_F(RoomStateBoardTest, TheDemoShopShowsItsRoomsAsTilesWithTheirCounts)
{
    open();
    // The demo's 15 rooms, all free; the other switches' states are filtered out first.
    auto* free = board->findChild<QToolButton*>(u"dtsEmpty"_s);
    EXPECT_EQ(board->TileCount(), 15);
    EXPECT_EQ(board->TileData(0)->Caption, u"101"_s);
    EXPECT_EQ(board->TileData(0)->StateCaption, u"空闲"_s);
    EXPECT_EQ(free->text(), u"空闲(15)"_s);
    EXPECT_EQ(board->findChild<QLabel*>(u"lblRoomFree"_s)->text(), u"空闲:15"_s);
    EXPECT_EQ(board->findChild<QLabel*>(u"lblRoomUse"_s)->text(), u"使用:0"_s);
    EXPECT_TRUE(board->findChild<QPushButton*>(u"bbtnRefresh"_s)->isEnabled());
    EXPECT_EQ(board->FCurShopId(), u"001"_s);
    EXPECT_EQ(board->ThisShopID(), u"001"_s);
    EXPECT_TRUE(board->CheckShop());
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// The foreman headships (type 1) are the ones the board leaves out of its clock commands; the
// technicians' own headships are not among them.
TEST_F(RoomStateBoardTest, TheForemanHeadshipsAreTheHeadshipsOfType1)
{
    store().exec(u"INSERT INTO T_HEADSHIP (F_ID, F_NAME, F_ISQUEUE, F_ATTENDANCE, F_TYPE, "
                 u"F_ORDERINDEX, F_AVAILABLE) VALUES ('09', '领班', 0, 1, 1, 9, 1)"_s);
    // The shared headships are read after the insert and before the board opens, so that the new
    // one is among them when the board works out its list.
    BaseDSSM->cdsT_HEADSHIP->SetData(TBaseInfoRuleClient().GetAll(2, true, false));
    open();
    // The id comes in quotes, and the other headships are missing from the list.
    EXPECT_EQ(board->Logic().MinisterCostHeadShipIds, u"'09'"_s);
}

TEST_F(RoomStateBoardTest, TheSelectedTileStaysSelectedAcrossAReload)
{
    open();
    board->TileList()->setCurrentIndex(3);
    board->RefreshRoomState();
    ASSERT_TRUE(rsWaitUntil([this] { return !board->IsRunningTask(); }));
    EXPECT_EQ(board->TileList()->currentIndex(), 3);
}

TEST_F(RoomStateBoardTest, ARefreshDuringALoadOrRightAfterAKeyChangesNothing)
{
    // The pause after a key press is measured with Clock. Frozen, the key stays "just pressed"
    // however slowly the machine runs, until the clock is moved on below.
    ScopedFixedClock clock(QDateTime::currentDateTime());
    open();
    board->LoadDataSource();
    ASSERT_TRUE(board->IsRunningTask());
    // Remembers the load under way. The two calls that follow must neither queue another one nor
    // replace it, so the number has to stay the same.
    const quint64 running = generation();
    board->LoadDataSource();
    board->RefreshRoomState();
    EXPECT_EQ(generation(), running);
    ASSERT_TRUE(rsWaitUntil([this] { return !board->IsRunningTask(); }));
    QTest::keyClick(board->TileList(), Qt::Key_Right);
    board->LoadDataSource();
    EXPECT_FALSE(board->IsRunningTask());
    EXPECT_EQ(generation(), running);
    // The timer's tick right after the key is skipped as well.
    board->activateWindow();
    // Whether a window becomes active is up to the platform. Where it does not, the timer's tick
    // is left unchecked.
    if (QTest::qWaitForWindowActive(board)) {
        board->Timer1Timer();
        EXPECT_FALSE(board->IsRunningTask());
        EXPECT_EQ(generation(), running);
    }
    // One second on, the key no longer holds the board back: the same call that was ignored before
    // now starts a load with a higher number.
    Clock::advanceSecs(1);
    board->LoadDataSource();
    EXPECT_TRUE(board->IsRunningTask());
    EXPECT_GT(generation(), running);
    EXPECT_TRUE(rsWaitUntil([this] { return !board->IsRunningTask(); }));
}

TEST_F(RoomStateBoardTest, AFailingStepSkipsOnlyItselfAndTheEndEnablesRefresh)
{
    // The room calls cannot be read: that step fails, the steps after it load.
    server.server().store().exec(u"DROP TABLE T_RCCALL"_s);
    open();
    EXPECT_FALSE(board->Logic().cdsVRoomCall.Active());
    EXPECT_TRUE(board->Logic().cdsLockingHandBrand.Active());
    EXPECT_TRUE(board->Logic().cdsHandBrand.Active());
    EXPECT_TRUE(board->Logic().cdsVReceive.Active());
    EXPECT_TRUE(board->Logic().cdsCurDayNOSchedule.Active());
    EXPECT_TRUE(board->findChild<QPushButton*>(u"bbtnRefresh"_s)->isEnabled());
    EXPECT_FALSE(board->IsRunningTask());
}

TEST_F(RoomStateBoardTest, ASingleStoreChainHasNoShopIdsAndAnotherShopIsGuarded)
{
    gSystemParameter.IsSingelStoreChain = true;
    open();
    EXPECT_TRUE(board->FCurShopId().isEmpty());
    EXPECT_TRUE(board->ThisShopID().isEmpty());
    EXPECT_TRUE(board->CheckShop());
    // Switched on the open board: the shop is worked out anew at each question, so the ids are no
    // longer empty. Typing 002 then makes it another shop's board.
    gSystemParameter.IsSingelStoreChain = false;
    board->findChild<QComboBox*>(u"cbShop"_s)->setEditText(u"002"_s);
    ASSERT_TRUE(rsWaitUntil([this] { return !board->IsRunningTask(); }));
    EXPECT_EQ(board->ThisShopID(), u"002"_s);
    EXPECT_FALSE(board->CheckShop());
    // One message in all: the first CheckShop, in the single-store chain, passed without one.
    EXPECT_EQ(boxes.texts, QStringList{u"您不能对其它店数据进行操作!"_s});
}

TEST_F(RoomStateBoardTest, AChangeNoticeRepaintsOnlyTheRoomThatChanged)
{
    open();
    QTest::qWait(50);
    // The first paints may still come on a busy machine: wait until they are done.
    for (int settle = 0; settle < 40; ++settle) {
        // Compares the paint counts of all tiles across 50 ms and stops at the first round in
        // which none moved, after 40 rounds at the latest. Without this, a late first paint would
        // be taken for a repaint caused by the change.
        std::vector<int> counts;
        for (int i = 0; i < board->TileCount(); ++i)
            counts.push_back(board->TilePaintCount(i));
        QTest::qWait(50);
        bool same = true;
        for (int i = 0; i < board->TileCount(); ++i)
            same = same && counts[size_t(i)] == board->TilePaintCount(i);
        if (same)
            break;
    }
    const int changed = tileOf(u"103"_s);
    ASSERT_GE(changed, 0);
    // The addresses serve as identities: a tile that did not change must keep the very same data
    // object, while the changed one gets a new one.
    std::vector<const TRoomDrawData*> before;
    std::vector<int> painted;
    for (int i = 0; i < board->TileCount(); ++i) {
        before.push_back(board->TileData(i));
        painted.push_back(board->TilePaintCount(i));
    }
    store().exec(u"UPDATE T_ROOM SET F_STATEPLUS = '维修' WHERE F_ID = ?"_s, {rsRoomId(3)});
    TRoomRuleClient rooms;
    rooms.AsyncNotifyGenerateRoom(u"001"_s);
    // As the background worker hands its read to the feed.
    roomBoardFeed().Install(TRoomBoardFeed::Read(u"001"_s));
    ASSERT_TRUE(rsWaitUntil([this] { return !board->IsRunningTask(); }));
    QTest::qWait(50);
    // The count is settled first, because the checks below index the vectors taken before the
    // change.
    ASSERT_EQ(board->TileCount(), int(before.size()));
    EXPECT_EQ(board->TileData(changed)->StateCaption, u"维修"_s);
    EXPECT_NE(board->TileData(changed), before[size_t(changed)]);
    EXPECT_GT(board->TilePaintCount(changed), painted[size_t(changed)]);
    for (int i = 0; i < board->TileCount(); ++i) {
        if (i == changed)
            continue;
        EXPECT_EQ(board->TileData(i), before[size_t(i)]) << "tile " << i;
        EXPECT_EQ(board->TilePaintCount(i), painted[size_t(i)]) << "tile " << i;
    }
}

// The worker as the shell sets it up: its board reads go to the station's feed, which the
// boards listen to.
class TBoardFeedFixture
{
public:
    // The feed is published and the receivers are set before the worker starts, so its first read
    // already has somewhere to go. The pauses are zero to spare the test the waiting.
    TBoardFeedFixture()
    {
        windowServices().roomBoardFeed = &feed;
        TKivWorkerReceivers receivers;
        receivers.boardRead = [this](const TRoomBoardRead& aRead) { feed.Install(aRead); };
        TKivBackgroundWorker::SetReceivers(std::move(receivers));
        TKivBackgroundWorker::SetPauses(0, 0, 0);
        TKivBackgroundWorker::InitBackgroundWork();
    }
    // Stops the worker first, so that no read reaches a receiver that is being removed. The feed
    // is a member and is still alive while this runs; the pauses are given working values again
    // for whoever uses the worker next.
    ~TBoardFeedFixture()
    {
        TKivBackgroundWorker::CleanBackgroundWork();
        TKivBackgroundWorker::SetReceivers({});
        TKivBackgroundWorker::SetPauses(500, 300, 1000);
        windowServices().roomBoardFeed = nullptr;
    }
    TRoomBoardFeed feed;
};

TEST_F(RoomStateBoardTest, AChangeNoticeReadsTheBoardOnceAndOnlyTheBoardsRefreshReadsItself)
{
    // Counting has to begin before open(), because the first read belongs to the total. The
    // pointer is read again after each step: 1, 2, then 3.
    const auto reads = server.countCalls(u"TRoomStateRule.GetOnlyRoomForShow"_s);
    TBoardFeedFixture worker;
    open();
    // The first show refreshes: one read.
    EXPECT_EQ(*reads, 1);
    quint64 before = generation();
    // Another station's change: the notice schedules the worker's read, the board loads
    // from what the feed installed.
    TKivBackgroundWorker::Schedule(1005);
    // Waiting for the task to end is not enough, as the board is idle until the notice arrives.
    // The higher number proves that a new load took place.
    ASSERT_TRUE(rsWaitUntil([&] { return generation() > before && !board->IsRunningTask(); }));
    // With no further job 1005 waiting, the count of 2 is final and not just the count so far.
    ASSERT_TRUE(rsWaitUntil([] { return TKivBackgroundWorker::PendingCount(1005) == 0; }));
    EXPECT_EQ(*reads, 2);
    EXPECT_EQ(board->findChild<QLabel*>(u"Label1"_s)->text(), gLastRoomRefreshTime);
    // The refresh button reads the server itself, once.
    before = generation();
    board->findChild<QPushButton*>(u"bbtnRefresh"_s)->click();
    ASSERT_TRUE(rsWaitUntil([&] { return generation() > before && !board->IsRunningTask(); }));
    EXPECT_EQ(*reads, 3);
}

// The command buttons show their whole captions, and the lines grid shows whole lines.
TEST_F(RoomStateBoardTest, CommandButtonsHoldTheirCaptionsAndTheLinesGridWholeLines)
{
    open();
    for (const char* name : {"bbtnOpenTag", "bbtnEdit", "bbtnFastInvoice", "btnOpenCheckout",
                             "bbtnReceiveBrowse"}) {
        auto* b = board->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        // The ampersand marks the shortcut letter and is not drawn as such, so it is removed
        // before the text is measured in the button's own font.
        const int caption = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&'));
        EXPECT_GT(b->width(), caption) << name;
    }
    // Searched for inside its own tab page, so the grid found is the one with the lines of that
    // page.
    auto* lines = board->findChild<QWidget*>(u"tsCurQueueWorker"_s)
                      ->findChild<TDataSetGrid*>(u"cxgrdbtblvwMain"_s);
    ASSERT_TRUE(lines);
    QTableView* v = lines->view();
    // Room for the heading and at least three full rows.
    EXPECT_GE(lines->height(), v->horizontalHeader()->sizeHint().height() +
                                   3 * v->verticalHeader()->defaultSectionSize());
}

TEST_F(RoomStateBoardTest, FiltersAreKeptForTheStationAndTheFirstStartHasNoSeatCounts)
{
    open();
    auto* amounts = board->findChild<QTabBar*>(u"tsAmount"_s);
    // Without a settings file there are just two seat tabs. The board opened after the restart has
    // five, the first one followed by 1座 to 4座.
    ASSERT_EQ(amounts->count(), 2);
    EXPECT_EQ(amounts->tabText(1), u"0"_s);
    board->findChild<QToolButton*>(u"dtsEmpty"_s)->setChecked(false);
    board->findChild<QToolButton*>(u"dtsUsing"_s)->setChecked(true);
    // All the demo rooms are free, so hiding the free ones and showing the used ones leaves no
    // tile.
    EXPECT_EQ(board->TileCount(), 0);
    board->close();
    // Closing posts a deferred delete, which nothing here would deliver by itself. Once the
    // pointer is null the board is gone and its settings are written.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(rsWaitUntil([this] { return board.isNull(); }));
    ASSERT_TRUE(QFile::exists(dir.filePath(u"RoomStateWithFilter.ini"_s)));
    // This board is not shown and loads no data: the switches and the seat tabs are set up by the
    // constructor.
    board = new TRoomStateWithFilterForm();
    EXPECT_FALSE(board->findChild<QToolButton*>(u"dtsEmpty"_s)->isChecked());
    EXPECT_TRUE(board->findChild<QToolButton*>(u"dtsUsing"_s)->isChecked());
    amounts = board->findChild<QTabBar*>(u"tsAmount"_s);
    ASSERT_EQ(amounts->count(), 5);
    EXPECT_EQ(amounts->tabText(1), u"1座"_s);
    EXPECT_EQ(amounts->tabText(4), u"4座"_s);
}

TEST_F(RoomStateBoardTest, TheScreenshotShowsEveryStateACallAndAnAdditionalState)
{
    // The style has to be in the station folder before the board opens, since the board reads it
    // from there. Room calls are switched on for the 107 call below.
    TRoomTileStyle style = TRoomTileStyle::defaults();
    style.roomCall = true;
    style.save(dir.path() + u'/');
    fillRooms();
    open();
    // All five switches on, so that every state shows.
    for (const char* name : {"dtsEmpty", "dtsNoConsume", "dtsUsing", "dtsEnd", "dtsCheckedOut"})
        board->findChild<QToolButton*>(QString::fromLatin1(name))->setChecked(true);
    // Settles that each room has a tile, so that the lookups by caption below cannot give -1.
    ASSERT_EQ(board->TileCount(), 15);
    EXPECT_EQ(board->TileData(tileOf(u"102"_s))->RoomState, u"未点单"_s);
    EXPECT_EQ(board->TileData(tileOf(u"103"_s))->RoomState, u"使用中"_s);
    EXPECT_EQ(board->TileData(tileOf(u"104"_s))->RoomState, u"已完成"_s);
    EXPECT_EQ(board->TileData(tileOf(u"105"_s))->RoomState, u"已结账"_s);
    EXPECT_EQ(board->TileData(tileOf(u"106"_s))->StateCaption, u"维修"_s);
    // A call from room 107, as the load brings it.
    TClientDataSet calls;
    calls.AddFieldDef(u"F_SHOWID"_s, ftString, 10);
    calls.AddFieldDef(u"F_TYPE"_s, ftString, 10);
    calls.AddFieldDef(u"F_MSG"_s, ftString, 50);
    calls.CreateDataSet();
    calls.AppendRecord({u"107", u"1", u"呼叫服务"});
    // Feeds the calls in by the message that a load would use, so no row is needed in the store.
    board->Logic().Merge(BoardMsg::RoomCall, QVariant::fromValue(calls.Data()), true, true, true);
    // Called by hand so that the test need not wait for the timer.
    board->tmrRoomCallColorTimer();
    QTest::qWait(50);
    saveScreenshot(*board, u"RoomStateWithFilterForm"_s);
    // The cashier's screens: the board takes the whole of one, less the task bar.
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        // Leaves 40 pixels for the task bar: 1366 x 768 becomes 1366 x 728.
        const QSize window(screen.width(), screen.height() - 40);
        EXPECT_LE(board->minimumSizeHint().width(), window.width());
        EXPECT_LE(board->minimumSizeHint().height(), window.height());
        board->resize(window);
        QTest::qWait(50);
        // A window cannot be made smaller than its contents allow, so a size that differs here
        // means something in the layout is too large for the screen.
        ASSERT_EQ(board->size(), window);
        const QRect inside = board->rect();
        for (const char* name : {"bbtnClose", "lblRoomFree", "lblRoomUse", "bbtnRefresh",
                                 "cbIsOnlyShowWait", "cbIsOnlyShowOverTime", "lblClockMsg"}) {
            auto* w = board->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_TRUE(w) << name;
            // The corner is mapped from the widget's own coordinates to the board's, since the
            // widgets sit in nested panels.
            EXPECT_TRUE(inside.contains(QRect(w->mapTo(board, QPoint()), w->size()))) << name;
        }
        // The day's clock counts are whole on the status line.
        auto* clocks = board->findChild<QLabel*>(u"lblClockMsg"_s);
        EXPECT_TRUE(clocks->text().startsWith(u"当日总上钟数:"_s)) << clocks->text().toStdString();
        // Narrower than its size hint, the label would cut the text off.
        EXPECT_GE(clocks->width(), clocks->sizeHint().width());
        // Every tile is whole in the list.
        TTileList* tiles = board->TileList();
        for (int i = 0; i < board->TileCount(); ++i)
            EXPECT_TRUE(tiles->viewport()->rect().contains(tiles->tileRect(i))) << i;
        // The queue and the lines beside the tiles, not over them.
        auto* queue = board->findChild<QWidget*>(u"pnlQueue"_s);
        // Compares the queue's left edge with the tiles' right edge, both in the board's
        // coordinates.
        EXPECT_GE(queue->mapTo(board, QPoint()).x(), tiles->mapTo(board, QPoint()).x() + tiles->width());
        saveScreenshot(*board, u"RoomStateWithFilterForm-%1x%2"_s.arg(screen.width()).arg(screen.height()));
    }
}

// Opened by the main window, which gives it no size, the board fills the screen.
TEST_F(RoomStateBoardTest, TheTilesWaitWhileOrderEntryShowsWhoeverOpenedIt)
{
    open();
    board->TileList()->setCurrentIndex(2);
    // Opened the way the open-bill browser opens it: its own pointer, not the registry's; the
    // station finds it on screen.
    auto entry = std::make_unique<TCashProForm>();
    // Reports the window while it is visible and null otherwise, so hiding the entry is enough to
    // end the block. It refers to entry, which is declared earlier and so outlives it.
    TScopedWindowFinder found(TWatchedWindow::OrderEntry, [&entry]() -> QWidget* {
        return entry->isVisible() ? entry.get() : nullptr;
    });
    entry->show();
    // Delivers the event directly, so the test does not depend on the platform really moving the
    // activation between windows.
    auto send = [this](QEvent::Type t) {
        QEvent e(t);
        QCoreApplication::sendEvent(board.data(), &e);
    };
    send(QEvent::WindowDeactivate);
    EXPECT_FALSE(board->TileList()->isEnabled());
    send(QEvent::WindowActivate);
    EXPECT_FALSE(board->TileList()->isEnabled()) << "a bill still shows";
    entry->hide();
    send(QEvent::WindowActivate);
    EXPECT_TRUE(board->TileList()->isEnabled());
    // The selection made before the order entry came up has survived the disabling.
    EXPECT_EQ(board->TileList()->currentIndex(), 2);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(RoomStateBoardTest, TheBoardOpensMaximised)
{
    // Built here and not by open(), whose resize() would give it a size of its own.
    board = new TRoomStateWithFilterForm();
    board->show();
    EXPECT_TRUE(board->windowState() & Qt::WindowMaximized);
    ASSERT_TRUE(rsWaitUntil([this] { return loaded(); }));
}

TEST_F(RoomStateBoardTest, HandTagsShowAsTilesWithTheirOwnCounters)
{
    open();
    board->findChild<QRadioButton*>(u"rbHandBrand"_s)->setChecked(true);
    // The room tiles are still there right after the switch, so a tile count above zero proves
    // nothing. The board must also report that it is in the hand-tag state.
    ASSERT_TRUE(rsWaitUntil([this] {
        return !board->IsRunningTask() && board->TileCount() > 0 &&
               board->FRoomState() == TRoomStateWithFilterForm::TRoomState::HandBrand;
    }));
    EXPECT_EQ(board->TileCount(), 30);
    EXPECT_TRUE(board->TileData(0)->IsHandBrand);
    EXPECT_EQ(board->TileData(0)->StateCaption, u"空闲"_s);
    EXPECT_EQ(board->findChild<QLabel*>(u"lblHandBrandFree"_s)->text(), u"空闲:30"_s);
    // The user holds right 231: the checked-out count follows the use; without it, not.
    EXPECT_EQ(board->findChild<QLabel*>(u"lblHandBrandUse"_s)->text(), u"使用:0/0"_s);
    gPopedomValue[230] = u'0';
    // Writes the counters again from the data at hand; the changed right shows without a new load.
    board->UpdateCounters(-1);
    EXPECT_EQ(board->findChild<QLabel*>(u"lblHandBrandUse"_s)->text(), u"使用:0"_s);
    EXPECT_TRUE(board->findChild<QWidget*>(u"pnlHandBrand"_s)->isVisible());
    EXPECT_FALSE(board->findChild<QWidget*>(u"gbRoomState"_s)->isVisible());
}

// In bath-house mode a click on the hand-tag counters opens the customer-flow statistics of
// the reports; without them the cashier is told so, and outside that mode nothing happens.
TEST_F(RoomStateBoardTest, TheBathHouseCountersOpenTheCustomerFlowStatistics)
{
    open();
    board->findChild<QRadioButton*>(u"rbHandBrand"_s)->setChecked(true);
    ASSERT_TRUE(rsWaitUntil([this] { return !board->IsRunningTask(); }));
    QLabel* counter = board->findChild<QLabel*>(u"lblHandBrandFree"_s);
    ASSERT_TRUE(counter);
    int opened = 0;
    TReportsGateway::InstallEntryStatistic([&opened](QWidget*) { ++opened; });
    const auto uninstall = qScopeGuard([] { TReportsGateway::InstallEntryStatistic({}); });
    // Clicks the label with a real mouse event and then lets the posted events run, in case the
    // opening is deferred.
    const auto click = [&] {
        QTest::mouseClick(counter, Qt::LeftButton);
        QApplication::processEvents();
    };
    gShopWorkerQueueParameter.IsUseBathhouseMode = false;
    click();
    EXPECT_EQ(opened, 0);
    gShopWorkerQueueParameter.IsUseBathhouseMode = true;
    click();
    EXPECT_EQ(opened, 1);
    TReportsGateway::InstallEntryStatistic({});
    click();
    // value() gives an empty text for an index out of range, so with no message at all the
    // comparison fails instead of reading past the list.
    EXPECT_EQ(boxes.texts.value(boxes.texts.size() - 1),
              TReportsGateway::EntryStatisticAbsentText());
}

TEST_F(RoomStateBoardTest, CallingRoomsArePaintedAgainAtEachBlinkAndNoOtherTile)
{
    TRoomTileStyle style = TRoomTileStyle::defaults();
    style.roomCall = true;
    style.save(dir.path() + u'/');
    open();
    TClientDataSet calls;
    calls.AddFieldDef(u"F_SHOWID"_s, ftString, 10);
    calls.AddFieldDef(u"F_TYPE"_s, ftString, 10);
    calls.AddFieldDef(u"F_MSG"_s, ftString, 50);
    calls.CreateDataSet();
    // A call of type 3 without a message gets a standard text, while the type 1 call of room 105
    // shows the message it carries.
    calls.AppendRecord({u"102", u"3", u""});
    calls.AppendRecord({u"105", u"1", u"加水"});
    board->Logic().Merge(BoardMsg::RoomCall, QVariant::fromValue(calls.Data()), true, true, true);
    EXPECT_EQ(board->Logic().RoomCallText(u"102"_s), u"技师加钟"_s);
    EXPECT_EQ(board->Logic().RoomCallText(u"105"_s), u"加水"_s);
    // Selects one of the two calling rooms, so the blink is also checked on a tile that is drawn
    // as selected.
    board->TileList()->setCurrentIndex(tileOf(u"102"_s));
    // The selection repaints every tile; on a busy machine that may take a while.
    std::vector<int> painted;
    auto snapshot = [this] {
        std::vector<int> counts;
        for (int i = 0; i < board->TileCount(); ++i)
            counts.push_back(board->TilePaintCount(i));
        return counts;
    };
    QTest::qWait(30);
    for (int settle = 0; settle < 40; ++settle) {
        // A snapshot is kept once the counts stay the same for 50 ms, so paints caused by the
        // selection do not count as blinking.
        painted = snapshot();
        QTest::qWait(50);
        if (snapshot() == painted)
            break;
    }
    board->tmrRoomCallColorTimer();
    QTest::qWait(30);
    for (int i = 0; i < board->TileCount(); ++i) {
        const QString caption = board->TileData(i)->Caption;
        const bool calling = caption == u"102"_s || caption == u"105"_s;
        // Checks both directions at once: a calling tile must have been painted, and any other
        // must not.
        EXPECT_EQ(board->TilePaintCount(i) > painted[size_t(i)], calling) << caption.toStdString();
    }
}

TEST(RoomStateSetupTest, OnlyOkStoresTheStyleAndSyncingASizeKeepsTheColours)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    {
        TRoomStateSetupForm setup(folder);
        TRoomTileStyle changed = setup.Style();
        changed.samples[TRoomTileStyle::CheckIn].back = QColor(1, 2, 3);
        setup.SetStyle(changed);
        // Leaves the dialog without OK. The load that follows must give the default colour, not
        // the changed one.
        setup.reject();
    }
    EXPECT_EQ(TRoomTileStyle::load(folder).samples[TRoomTileStyle::CheckIn].back,
              QColor(0x00, 0x80, 0x40));
    TRoomStateSetupForm setup(folder);
    saveScreenshot(setup, u"RoomStateSetupForm"_s);
    EXPECT_EQ(setup.size(), QSize(476, 562));
    EXPECT_EQ(setup.windowTitle(), u"房态样式设置"_s);
    TRoomTileStyle changed = setup.Style();
    changed.samples[TRoomTileStyle::CheckIn].back = QColor(1, 2, 3);
    // One sample alone gets the new font. SyncFontSize has to carry it to the same text of all the
    // samples, while each keeps its yellow.
    changed.samples[TRoomTileStyle::Do].texts[TRoomTileStyle::Awoke].font =
        tileFont(u"Courier"_s, 30, false);
    setup.SetStyle(changed);
    // Names the text the size is taken from; SyncFontSize works from this label.
    setup.SetCurFontLabel(setup.SampleLabel(u"lblDoAwoke"_s));
    setup.SyncFontSize();
    for (const auto& sample : setup.Style().samples) {
        EXPECT_EQ(sample.texts[TRoomTileStyle::Awoke].font.family(), u"Courier"_s);
        EXPECT_EQ(sample.texts[TRoomTileStyle::Awoke].font.pixelSize(), 30);
        EXPECT_EQ(sample.texts[TRoomTileStyle::Awoke].color, QColor(0xFF, 0xFF, 0x00));
    }
    setup.findChild<QSpinBox*>(u"spnFreeWidth"_s)->setValue(150);
    setup.findChild<QSpinBox*>(u"spnFreeHeight"_s)->setValue(120);
    // Not a number, so the stored style must fall back to an interval of 30 instead of keeping the
    // text.
    setup.findChild<QLineEdit*>(u"edtSecond"_s)->setText(u"abc"_s);
    setup.bbtnOKSaveClick();
    EXPECT_EQ(setup.result(), QDialog::Accepted);
    const TRoomTileStyle stored = TRoomTileStyle::load(folder);
    EXPECT_EQ(stored.samples[TRoomTileStyle::CheckIn].back, QColor(1, 2, 3));
    EXPECT_EQ(stored.tileSize, QSize(150, 120));
    EXPECT_EQ(stored.refreshInterval(), 30);
    EXPECT_TRUE(QFile::exists(folder + u"GridIni/RoomStateFrom.Ini"_s));
}

TEST_F(RoomStateBoardTest, RightThirtyThreeWithoutFourOpensBillsButNotTheFastBill)
{
    // Index 3 is right 4. Right 33, at index 32, is still held and keeps the edit button on.
    gPopedomValue[3] = u'0';
    // With the window installed, its absence cannot be the reason for the disabled button; what is
    // left is the missing right.
    TScopedBoardWindow fast(
        TBoardWindow::FastInvoice,
        [](QWidget* o, const TBoardWindowPreset&) -> QWidget* { return new QDialog(o); });
    open();
    EXPECT_TRUE(board->findChild<QPushButton*>(u"bbtnEdit"_s)->isEnabled());
    EXPECT_FALSE(board->findChild<QPushButton*>(u"bbtnFastInvoice"_s)->isEnabled());
    board->TileList()->setCurrentIndex(0);
    TRoomTileActions& actions = board->TileActions();
    // The popup handler sets the menu items for the selected tile, so the selection has to be made
    // first.
    actions.pmFunctionPopup();
    for (const QString& name : {u"pmiEdit"_s, u"pmiNew"_s, u"pmiFastInvoice"_s})
        EXPECT_FALSE(actions.Item(name)->isEnabled()) << name.toStdString();
    // Both rights: everything is on; neither: the button is off too.
    delete board.data();
    gPopedomValue[3] = u'6';
    open();
    EXPECT_TRUE(board->findChild<QPushButton*>(u"bbtnFastInvoice"_s)->isEnabled());
    delete board.data();
    gPopedomValue[3] = u'0';
    gPopedomValue[32] = u'0';
    open();
    EXPECT_FALSE(board->findChild<QPushButton*>(u"bbtnEdit"_s)->isEnabled());
}

TEST_F(RoomStateBoardTest, WithoutTheOnlineReservationServiceTheCloseButtonTakesItsPlace)
{
    // A reference to the global itself, so these changes reach the board; TearDown puts the saved
    // record back.
    TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    shop.OnlineDestineTenantId = u"t1"_s;
    shop.OnlineDestineTenantCode = u"c1"_s;
    shop.OnlineDestineBaseUri = u"https://127.0.0.1:9"_s;
    shop.OnlineDestineGetCodeInterface = u"/code"_s;
    shop.OnlineDestineAckInterface = u"/ack"_s;
    // The row's last place is measured against the row itself, once its layout has run: the
    // window's width follows its other captions, which differ from load to load.
    const auto rowRight = [this] {
        // Activating the layout applies pending changes at once, so the row's right edge is
        // current when it is compared.
        QLayout* row = board->findChild<QPushButton*>(u"bbtnClose"_s)->parentWidget()->layout();
        row->activate();
        return row->contentsRect().right();
    };
    open();
    auto* online = board->findChild<QPushButton*>(u"btnHandleOnlineDestine"_s);
    EXPECT_TRUE(online->isVisible());
    EXPECT_EQ(online->geometry().right(), rowRight());
    delete board.data();
    // One parameter missing is as good as none.
    shop.OnlineDestineAckInterface.clear();
    open();
    online = board->findChild<QPushButton*>(u"btnHandleOnlineDestine"_s);
    auto* close = board->findChild<QPushButton*>(u"bbtnClose"_s);
    EXPECT_FALSE(online->isVisible());
    EXPECT_EQ(close->geometry().right(), rowRight());
}

TEST_F(RoomStateBoardTest, TheLockButtonShowsWithTheMarkerFile)
{
    open();
    EXPECT_FALSE(board->findChild<QPushButton*>(u"btnLock"_s)->isVisible());
    delete board.data();
    // An empty file will do: it is there for its name alone. It is created between two boards, and
    // the second one finds it.
    QFile marker(dir.path() + u"/NewLock"_s);
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    open();
    EXPECT_TRUE(board->findChild<QPushButton*>(u"btnLock"_s)->isVisible());
}

TEST_F(RoomStateBoardTest, AltF3TwiceRestoresThePanelsAndKeysWaitWhileLocked)
{
    open();
    bool locked = false;
    // Both callbacks stand in for the main window and refer to local variables, so the test can
    // lock the screen and count the requests.
    board->ScreenLocked = [&locked] { return locked; };
    int locks = 0;
    board->LockScreen = [&locks] { ++locks; };
    ASSERT_TRUE(board->IsQueuePanelShown());
    board->activateWindow();
    board->TileList()->setFocus();
    // Key handling is judged only with the window active and the tiles in focus; where the
    // platform grants neither, the test is skipped and not failed.
    if (!QTest::qWaitForWindowActive(board) || QApplication::focusWidget() != board->TileList())
        GTEST_SKIP() << "the platform gives no focus";
    QTest::keyClick(board->TileList(), Qt::Key_F3, Qt::AltModifier);
    EXPECT_FALSE(board->IsQueuePanelShown());
    QTest::keyClick(board->TileList(), Qt::Key_F3, Qt::AltModifier);
    EXPECT_TRUE(board->IsQueuePanelShown());
    QTest::keyClick(board->TileList(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(locks, 1);

    locked = true;
    QTest::keyClick(board->TileList(), Qt::Key_F3, Qt::AltModifier);
    QTest::keyClick(board->TileList(), Qt::Key_L, Qt::ControlModifier);
    // Locked, both keys are ignored: the panel keeps its place and the lock count stays at 1.
    EXPECT_TRUE(board->IsQueuePanelShown());
    EXPECT_EQ(locks, 1);
    // Without a main window the station counts as locked.
    board->ScreenLocked = {};
    EXPECT_TRUE(board->IsScreenLocked());
}

TEST(WorkerSearchKeysTest, ANumberTypedWithinTheQuietTimeIsTakenOnce)
{
    // Serves as the clock of the keys, so the gaps between them are exact and the test needs no
    // waiting.
    qint64 now = 1000;
    TWorkerSearchKeys keys;
    keys.SetTickSource([&now] { return now; });
    EXPECT_TRUE(keys.KeyPress(u'1'));
    now += 150;
    EXPECT_TRUE(keys.KeyPress(u'2'));
    QStringList taken;
    // The grid's timer ticks every 200 ms: nothing before the pause, "12" once after it.
    for (int tick = 0; tick < 4; ++tick) {
        // The last key came at 1150 and the ticks fall at 1350, 1550, 1750 and 1950. At 1350 only
        // 200 ms have passed and nothing is given; 1550 gives "12", and the last two must stay
        // empty.
        now += TWorkerSearchKeys::TickMs;
        if (const QString n = keys.Tick(); !n.isEmpty())
            taken << n;
    }
    EXPECT_EQ(taken, QStringList{u"12"_s});
    EXPECT_FALSE(keys.Pending());
    // Keys far apart are two numbers; other characters are not taken.
    EXPECT_FALSE(keys.KeyPress(u'-'));
    keys.KeyPress(u'a');
    // A gap of 400 ms ends whatever the 'a' began. The 7 therefore stands alone, and the tick 301
    // ms after it gives "7" without the letter in front.
    now += 400;
    keys.KeyPress(u'7');
    now += 301;
    EXPECT_EQ(keys.Tick(), u"7"_s);
}
