/*
 * Drives the technicians' queue on the room board: the fixture opens the real board form over a
 * TestServer, and its tests press grid cells, type command letters or trigger menu items, then
 * read the outcome from the store, the recorded message boxes, the relay client's queued lines or
 * the tiles. The QueueMenuTest cases need no server; they build a TWorkerQueuePanel over a bare
 * TRoomStateBoardLogic, with gateways and host callbacks that record what the panel asks for. Both
 * kinds work through process-wide globals such as gPopedomValue and gShopWorkerQueueParameter, so
 * what a test changes has to be put back before the next one runs. Within the fixture, open() must
 * come before anything that uses panel.
 */
#include "BoardWindowsGateway.h"
#include "CheckoutGateway.h"
#include "DestineGateway.h"
#include "QueueGrid.h"
#include "Receive/ReceiveTimingLockingFrm.h"
#include "RoomState/PriorQueueView.h"
#include "RoomState/RoomDeviceCommands.h"
#include "RoomState/RoomStateWithFilterFrm.h"
#include "RoomState/RoomTileActions.h"
#include "RoomState/StateHintFrm.h"
#include "RoomState/WorkerQueuePanel.h"
#include "WorkersGateway.h"

#include "TestPorts.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "CardReaders.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "MergedCellGrid.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "ServerOnlineFrm.h"
#include "TileList.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/ScheduleRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"
#include "report/Report.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Polls done() while QTest::qWait keeps the event loop turning, since the board's background
// results arrive through events and a plain sleep would hold them back. The final call decides the
// result, so a condition that turns true during the last 5 ms still counts. A time-out gives false
// and fails nothing by itself; callers wrap it in ASSERT_TRUE.
bool rsqWait(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QTest::qWait(5);
    return done();
}

// The board over the demo shop (technicians 1001, 1002, ... of the shifts 001S01 "早班",
// out window 13:00 to 15:00, and 001S02); what it sends to the relay stays queued for reading.
class RoomStateQueueBoardTest : public ::testing::Test
{
protected:
    // Builds the station from the bottom up: the connection pool first, then the shared data
    // modules, then the global settings, and at the end the hand tags, rooms and schedules fetched
    // through the rule clients. Both parameter records are copied before their first field
    // changes, so TearDown can hand the process back as it was.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // One character per right, with right n at index n - 1: right 31 is index 30 and right 231
        // is index 230. The tests use '6' for a right that is held and '5' or '0' for one that is
        // refused, so this string grants everything.
        gPopedomValue = QString(400, u'6');
        gShopWorkerQueueParameter.IsUseWorkerQueue = true;
        gShopWorkerQueueParameter.EnableOptimizationDraw = true;
        // The end lies before the start on the clock, so the business day runs past midnight. The
        // times the command test fixes, 14:00 and 14:50, fall inside it.
        gSystemParameter.BusinessStartTime = u"08:00:00"_s;
        gSystemParameter.BusinessEndTime = u"02:00:00"_s;
        gSpeakOption = TSpeakOption{};
        gSpeakOption.IsSendToSmart = true;
        client = std::make_unique<TKivTcpClient>();
        // The port refuses connections, so nothing leaves the client and queuedLines() still holds
        // each line when a test looks.
        client->setPort(QString::number(nobody.port()));
        gKivTcpClient = client.get();
        // Whatever the board keeps for its station, such as grid layouts and report templates, is
        // found under the temporary folder. The callback captures the fixture and has to be
        // emptied before the fixture goes.
        windowServices().programFolder = [this] { return dir.path(); };
        THandBrandRuleClient tags;
        CdsDSSM->cdsHandBrand->SetData(tags.GetByShopIDForSearch(QString()));
        TRoomRuleClient rooms;
        CdsDSSM->cdsRoom->SetData(rooms.GetByShopID(u"001"_s));
        CdsDSSM->cdsSchedule->SetData(TScheduleRuleClient().GetAll(u"001"_s));
    }
    // Takes things down from the top: the board goes first, while the client, the modules and the
    // pool it works with still exist, and the pool goes last. The global client pointer is cleared
    // before the client itself is freed, so it does not dangle in between.
    void TearDown() override
    {
        // The QPointer is null when a test opened no board or has already deleted it, and deleting
        // null does nothing.
        delete board.data();
        // Lifts the fixed time that the command-letter test leaves behind; otherwise later tests
        // in the same process would run at a frozen 14:50.
        Clock::setSource({});
        gKivTcpClient = nullptr;
        client.reset();
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gSpeakOption = TSpeakOption{};
        gShopID.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }

    Store& store() { return server.server().store(); }
    // Gives the first column of the first row. Without a row it gives an invalid QVariant, which
    // reads as 0 through toInt() and as an empty text through toString(), so a missing row shows
    // up as a wrong value and not as a crash.
    QVariant value(const QString& sql, const QVariantList& args = {})
    {
        QSqlQuery q = store().exec(sql, args);
        return q.next() ? q.value(0) : QVariant();
    }
    // More than an idle board is asked for: the queue dataset must also be open and hold rows,
    // because press() later searches the grid for technicians. The null test comes first since the
    // QPointer may be empty, and Active() is asked before IsEmpty().
    bool loaded() const
    {
        return board && !board->IsRunningTask() && board->TileCount() > 0 &&
               board->Logic().cdsVWorkerQueueTmp.Active() &&
               !board->Logic().cdsVWorkerQueueTmp.IsEmpty();
    }
    // Shows a new board, waits for its first load and then swaps in the headships. It has to
    // return void, because ASSERT_TRUE leaves a function with a bare return.
    void open()
    {
        board = new TRoomStateWithFilterForm();
        board->resize(1280, 900);
        board->show();
        ASSERT_TRUE(rsqWait([this] { return loaded(); }));
        // Belongs to the board and lives no longer than it does. A test that deletes the board
        // must call open() again before it uses panel.
        panel = board->QueuePanel();
        // The demo shop's headships, as the master data would bring them.
        TClientDataSet& heads = board->Logic().cdsHeadShipTmp;
        // The dataset is closed and stripped of its fields and definitions first, so that
        // CreateDataSet builds exactly the three columns added below, whatever the load had put
        // there.
        heads.Close();
        heads.ClearFields();
        heads.FieldDefs().clear();
        heads.AddFieldDef(u"F_ID"_s, ftWideString, 10);
        heads.AddFieldDef(u"F_NAME"_s, ftWideString, 20);
        heads.AddFieldDef(u"F_ORDERINDEX"_s, ftInteger);
        heads.CreateDataSet();
        // Counts up while the rows are appended, so the three headships get the order indexes 1, 2
        // and 3 in the order of the list.
        int order = 0;
        for (const auto& [id, name] :
             {std::pair{u"01"_s, u"足疗技师"_s}, std::pair{u"02"_s, u"推拿技师"_s},
              std::pair{u"03"_s, u"修脚师"_s}})
            heads.AppendRecord({OleVariant(id), OleVariant(name), OleVariant(++order)});
        // The headships were replaced after the board's own load, so the panel has to take them in
        // before the grid is drawn from them.
        panel->RefreshMasterData();
        panel->DrawGrid(TWorkerQueueFilter{});
    }
    void reload()
    {
        board->RefreshRoomState();
        ASSERT_TRUE(rsqWait([this] { return !board->IsRunningTask(); }));
        panel->DrawGrid(TWorkerQueueFilter{});
    }
    // Presses the grid cell of a technician, as a right click before the menu does.
    void press(const QString& aNumber)
    {
        // Rows 0 and 1 and the first and last columns are left out of the search. The first cell
        // whose text yields the number wins and becomes the pressed cell, without a mouse event.
        // If no cell matches, the test is marked as failed and the previously pressed cell stays.
        const QueueGrid::TLayout& layout = panel->Layout();
        for (int r = 2; r < layout.RowCount; ++r)
            for (int c = 1; c < layout.ColCount - 1; ++c)
                if (QueueGrid::WorkerNumberOfCell(layout.Cell(c, r)) == aNumber) {
                    panel->SetPressedCell(c, r);
                    return;
                }
        FAIL() << "no cell of " << aNumber.toStdString();
    }
    // Takes the archive id, not the number on the grid: technician 1001 is "001-0001". A
    // technician without a queue row reads as 0, which is neither of the states 1 and 3 the tests
    // look for.
    int queueState(const QString& aArchive)
    {
        return value(u"SELECT F_WORKERSTATE FROM T_WORKERQUEUE WHERE F_WORKERID = ?"_s, {aArchive})
            .toInt();
    }

    // Declared first and so destroyed last, after the members that talk to it.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    // Keeps the text of each message box instead of showing it, so no modal box stops a test and
    // lastText() tells what the user would have read.
    RecordingMessageBox boxes;
    const TestPort nobody = TestPort::refusing();
    std::unique_ptr<TKivTcpClient> client;
    QPointer<TRoomStateWithFilterForm> board;
    TWorkerQueuePanel* panel = nullptr;
};

} // namespace

// "1001D" sends technician 1001 out within his shift's window, "1001F" brings him back.
TEST_F(RoomStateQueueBoardTest, TheCommandLettersSendATechnicianOutAndBack)
{
    open();
    // 14:00 lies inside the out window of 13:00 to 15:00, and the return at 14:50 is still ahead
    // of its end. The clock is fixed after open(), so the load itself runs on the real time.
    Clock::setFixed(QDateTime(QDate::currentDate(), QTime(14, 0)));
    panel->CommandPanel()->show();
    // Typed in lower case here and in upper case for the return, so the command must not depend on
    // the case of its letter.
    panel->CommandEdit()->setText(u"1001d"_s);
    panel->CommandEnter();
    EXPECT_EQ(boxes.lastText(), u"操作成功！"_s);
    EXPECT_TRUE(panel->CommandEdit()->text().isEmpty());
    // State 3 is a technician who is out; after the return the same row reads 1.
    EXPECT_EQ(queueState(u"001-0001"_s), 3);
    EXPECT_EQ(value(u"SELECT F_REMARK FROM T_ATTENDANCE WHERE F_WORKERID = ?"_s, {u"001-0001"_s})
                  .toString(),
              u"外出 操作员:admin"_s);
    Clock::setFixed(QDateTime(QDate::currentDate(), QTime(14, 50)));
    panel->CommandEdit()->setText(u"1001F"_s);
    panel->CommandEnter();
    EXPECT_EQ(boxes.lastText(), u"操作成功！"_s);
    EXPECT_EQ(queueState(u"001-0001"_s), 1);
    // Leaving and coming back each write an attendance row, and both must count as 正常 since both
    // fall inside the window: two rows in all.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_STATE = ?"_s, {u"正常"_s}).toInt(),
              2);
}

// Without the clock rights another user may lend them for the one operation; refused, the
// right's message tells why.
TEST_F(RoomStateQueueBoardTest, ClockingWithoutTheRightAsksForATemporaryAuthorisation)
{
    struct Asked
    {
        int right;
        QString from, summary;
    };
    // Grows by one entry per question put to the hook, so its size tells how often somebody was
    // asked for the right.
    QList<Asked> asked;
    bool lend = false;
    // The hook is static and outlives the test, while the lambda refers to the locals asked and
    // lend. The guard below is declared after them and therefore empties the hook before they go
    // out of scope.
    TRoomStateWithFilterForm::TempAuthorization() = [&](int r, const QString& f,
                                                        const QString& s) {
        asked.append({r, f, s});
        return lend;
    };
    const auto restore = qScopeGuard([] { TRoomStateWithFilterForm::TempAuthorization() = {}; });
    gShopWorkerQueueParameter.IsTempAccredit = true;
    // Indexes 215 and 216 are the rights 216 and 217 that the loop below expects to be asked for,
    // one per menu item.
    gPopedomValue[215] = u'5';
    gPopedomValue[216] = u'5';
    open();
    panel->InitQueueMenus();
    panel->ApplyQueueMenuRights();
    press(u"1001"_s);
    for (const auto& [item, right, caption] :
         {std::tuple{u"pmiWorker"_s, 216, u"起钟"_s}, std::tuple{u"pmiWorkerFree"_s, 217, u"下钟"_s}}) {
        asked.clear();
        boxes.clear();
        lend = false;
        // With lend false the hook is asked exactly once and the refusal box appears. The second
        // trigger, with lend true, asks once more, which makes two entries, and must leave no text
        // about rights behind; the boxes are cleared in between so that the first refusal is not
        // read twice.
        panel->Item(item)->trigger();
        ASSERT_EQ(asked.size(), 1) << item.toStdString();
        EXPECT_EQ(asked[0].right, right);
        EXPECT_EQ(asked[0].from, caption);
        EXPECT_EQ(asked[0].summary, u"员工:1001"_s);
        EXPECT_TRUE(boxes.lastText().contains(u"权限"_s)) << boxes.lastText().toStdString();
        boxes.clear();
        lend = true;
        panel->Item(item)->trigger();
        EXPECT_EQ(asked.size(), 2);
        EXPECT_FALSE(boxes.lastText().contains(u"权限"_s)) << "lent: the clock goes on";
    }
    // With the right nobody is asked.
    gPopedomValue[215] = u'6';
    asked.clear();
    panel->Item(u"pmiWorker"_s)->trigger();
    EXPECT_TRUE(asked.isEmpty());
}

// While automatic dispatch is paused from the board the floating paused line shows; resuming
// frees it.
TEST_F(RoomStateQueueBoardTest, PausingAutomaticDispatchShowsThePausedLine)
{
    open();
    // Counts the windows instead of looking for one, so a second line left over from an earlier
    // pause would be noticed. Hidden forms do not count, and neither do forms of another type than
    // 1.
    const auto pausedLines = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TServerOnlineForm*>(w); f && f->isVisible() && f->aType() == 1)
                ++n;
        return n;
    };
    QAction* pause = panel->Item(u"pmiStopAutoDDispatch"_s);
    ASSERT_FALSE(pause->isChecked());
    pause->trigger();
    EXPECT_TRUE(pause->isChecked());
    EXPECT_EQ(pausedLines(), 1);
    pause->trigger();
    EXPECT_FALSE(pause->isChecked());
    EXPECT_EQ(pausedLines(), 0);
}

TEST_F(RoomStateQueueBoardTest, TheWatchIsNotedAndSpoken)
{
    // The mark is set before open(), because the panel works from the queue rows the board has
    // loaded.
    store().exec(u"UPDATE T_WORKERQUEUE SET F_ISTHEWATCH = 1 WHERE F_WORKERID IN (?, ?)"_s,
                 {u"001-0001"_s, u"001-0004"_s});
    // The reminders sound on the front desk's speaker.
    gSoundDeviceList.load({{u"1"_s, u"前台电脑"_s, u"扬声器A"_s}});
    gPlaySoundList.load({{u"提醒"_s, u"1"_s, 1, 0}});
    // Both lists are globals that TearDown does not touch, so the test empties them itself, also
    // when an ASSERT ends it early.
    const auto clear = qScopeGuard([] {
        gSoundDeviceList.clear();
        gPlaySoundList.clear();
    });
    open();
    // Lines the load may have queued are skipped by this offset; the lines after it come from
    // SpeakTheWatch.
    const qsizetype before = client->queuedLines().size();
    panel->SpeakTheWatch();
    auto* memo = board->findChild<QPlainTextEdit*>(u"mmTag"_s);
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->toPlainText(), u"值班技师:1001,1004"_s);
    const QStringList lines = client->queuedLines().mid(before);
    ASSERT_EQ(lines.size(), 1) << "spoken once through the relay";
    // The queued line is in the relay's own packet form and has to be decoded before its content
    // can be compared.
    EXPECT_TRUE(
        TKivService::DecKivServiceData(lines.first()).Content.contains(u"值班技师:1001,1004"_s));
}

// The pressed technician's rooms are the only tiles; without rooms the board's filter is back.
TEST_F(RoomStateQueueBoardTest, FilteringTheRoomsOfATechnician)
{
    open();
    const int all = board->TileCount();
    TClientDataSet& states = board->Logic().cdsWorkerState;
    // Rebuilt from nothing, so that technician 1001 has the one row and technician 1002 has no
    // rooms at all.
    states.Close();
    states.ClearFields();
    states.FieldDefs().clear();
    states.AddFieldDef(u"F_WORKERID"_s, ftWideString, 20);
    states.AddFieldDef(u"F_ROOMIDINFO"_s, ftWideString, 100);
    states.CreateDataSet();
    // The list has a space after one comma and ends in another comma. It must still give just the
    // two tiles 101 and 103, with no empty entry taken for a room.
    states.AppendRecord({OleVariant(u"001-0001"_s), OleVariant(u"101, 103,"_s)});
    press(u"1001"_s);
    panel->FilterRoomByWorkerID();
    ASSERT_EQ(board->TileCount(), 2);
    EXPECT_EQ(board->TileData(0)->Caption, u"101"_s);
    EXPECT_EQ(board->TileData(1)->Caption, u"103"_s);
    press(u"1002"_s);
    panel->FilterRoomByWorkerID();
    EXPECT_EQ(board->TileCount(), all);
    // Filtered again, then a click beside the technicians: the board's own rooms come back,
    // and a second such click leaves them as they are.
    press(u"1001"_s);
    panel->FilterRoomByWorkerID();
    ASSERT_EQ(board->TileCount(), 2);
    const QueueGrid::TLayout& layout = panel->Layout();
    // (-1, -1) stands for "none found yet". Both loops test it in their conditions, since a break
    // would leave the inner loop and let the outer one run on to a later cell.
    QPoint empty(-1, -1);
    for (int r = 2; r < layout.RowCount && empty.x() < 0; ++r)
        for (int c = 1; c < layout.ColCount - 1 && empty.x() < 0; ++c)
            if (layout.Cell(c, r).isEmpty())
                empty = QPoint(c, r);
    ASSERT_GE(empty.x(), 0) << "the demo queue leaves a cell free";
    for (int click = 0; click < 2; ++click) {
        // Emitting cellClicked replaces the mouse, so the pressed cell has to be set by hand
        // first.
        panel->SetPressedCell(empty.x(), empty.y());
        emit panel->Grid()->cellClicked(empty.x(), empty.y());
        EXPECT_EQ(board->TileCount(), all) << click;
    }
}

// The print looks for its template in the station folder, which is an empty temporary one here, so
// WorkerQueue.fr3 is copied in before the board opens.
TEST_F(RoomStateQueueBoardTest, TheQueuePrintHasThePicture)
{
    QDir().mkpath(dir.filePath(u"Report"_s));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR "/WorkerQueue.fr3"),
                            dir.filePath(u"Report/WorkerQueue.fr3"_s)));
    open();
    bool picture = false;
    bool prepared = false;
    // Takes the place of the preview window. It runs inside PrintWorkerQueue with the finished
    // report, looks for the picture first and then prepares the pages. Both flags start as false,
    // so a print that never reaches the hook fails the test.
    panel->ShowReport = [&](TReport& report) {
        const TReportObject* p = report.FindObject(u"Picture");
        picture = p && !p->picture.isNull();
        report.PrepareReport();
        prepared = report.IsPrepared();
    };
    panel->PrintWorkerQueue();
    EXPECT_TRUE(picture);
    EXPECT_TRUE(prepared);
}

// The two grids get different widths, 217 and 188, and keep them in separate files. Deleting the
// board is what writes them, and the second open() reads them back because the folder stays the
// same throughout the test.
TEST_F(RoomStateQueueBoardTest, TheGridLayoutsAreKeptWhenTheBoardCloses)
{
    open();
    panel->ConsumeGrid()->view()->setColumnWidth(2, 217);
    panel->PriorGrid()->view()->setColumnWidth(3, 188);
    delete board.data();
    EXPECT_TRUE(QFile::exists(dir.filePath(u"GridIni/RoomStateWithFilterForm-Main.ini"_s)));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"GridIni/RoomStateWithFilterForm-PriorQueue.ini"_s)));
    open();
    EXPECT_EQ(panel->ConsumeGrid()->view()->columnWidth(2), 217);
    EXPECT_EQ(panel->PriorGrid()->view()->columnWidth(3), 188);
}

// The cabinet-lock readers of the station: the RF issuer and the door-lock encoder take the
// locker card back before the checkout; the locker reader and the boxed issuer leave it.
TEST_F(RoomStateQueueBoardTest, ACabinetCardStartsTheCheckoutOfItsHandTag)
{
    TFakeCardDevices devices;
    TRecordingCheckoutGateway checkout;
    gShopWorkerQueueParameter.IsUseCabinetLock = true;
    gShopWorkerQueueParameter.EnableNewCheckout = false;
    const QString card = u"C3A7F1E2"_s; // the locker card bound to hand tag 003
    store().exec(u"UPDATE T_HANDBRAND SET F_CABINETLOCKCARDID = ? WHERE F_ID = ?"_s,
                 {card, u"00100003"_s});
    // SetUp read the hand tags before the card was bound, so the shared dataset is read again;
    // otherwise the card would belong to no tag.
    CdsDSSM->cdsHandBrand->SetData(THandBrandRuleClient().GetByShopIDForSearch(QString()));
    open();
    devices.rfCardIssuer->card = card;
    devices.doorLockEncoder->card = card;
    devices.cabinetLock->card = card;
    for (int type : {0, 1, 2, 3})
        EXPECT_EQ(board->ReadCabinetCard(type), card) << type;

    QStringList collected;
    board->CollectCabinetCards = [&collected](const QString& id) { collected << id; };
    // The type is looked up on each read, so changing the parameter on the open board is enough.
    // Four reads must give four checkouts, but just two collected cards.
    for (int type : {0, 1, 2, 3}) {
        gShopWorkerQueueParameter.CabinetLockType = type;
        board->ReadCabinetLockCardId();
    }
    ASSERT_EQ(checkout.Requests.size(), 4);
    EXPECT_EQ(checkout.Requests.first().ID, u"00100003"_s);
    EXPECT_TRUE(checkout.Requests.first().IsElectron);
    EXPECT_EQ(collected, (QStringList{u"0010000003"_s, u"0010000003"_s}))
        << "types 1 and 3 take back the tag's card";

    // A card of no hand tag does nothing.
    devices.rfCardIssuer->card = u"FFFFFFFF"_s;
    // The loop left the type at 3. Type 1 goes back to the RF issuer, the device that now holds
    // the unknown card, and the count must stay at 4. The menu item further down reads through
    // type 1 as well.
    gShopWorkerQueueParameter.CabinetLockType = 1;
    board->ReadCabinetLockCardId();
    EXPECT_EQ(checkout.Requests.size(), 4);

    // "锁柜买单" of the tile menu reads the card the same way.
    devices.rfCardIssuer->card = card;
    QAction* byCard = board->TileActions().Item(u"pmmiCheckoutByCabinetLock"_s);
    ASSERT_TRUE(byCard);
    EXPECT_EQ(byCard->text(), u"锁柜买单"_s);
    byCard->trigger();
    ASSERT_EQ(checkout.Requests.size(), 5);
    EXPECT_EQ(checkout.Requests.last().ID, u"00100003"_s);
    EXPECT_TRUE(checkout.Requests.last().IsElectron);
}

TEST_F(RoomStateQueueBoardTest, TheOverAmountQueryGetsTheRoomsAndHandTags)
{
    // Installs the window's factory for the length of this test, before the board opens, so that
    // the menu item has a window to open and is enabled.
    TScopedBoardWindow locking(TBoardWindow::ReceiveTimingLocking,
                               [](QWidget* o, const TBoardWindowPreset&) -> QWidget* {
                                   return new TReceiveTimingLockingForm(o);
                               });
    open();
    auto* commands = board->findChild<TRoomDeviceCommands*>();
    ASSERT_TRUE(commands);
    // Starts at -1 to tell "the window never came up" from "the window came up without rooms".
    int rooms = -1;
    // Replaces the modal run, which would otherwise block the test, and reads the room count while
    // the dialog is alive.
    commands->ShowModal = [&rooms](QDialog& d) {
        if (auto* f = qobject_cast<TReceiveTimingLockingForm*>(&d))
            rooms = f->cdsRoom.RecordCount();
    };
    QAction* item = board->TileActions().Item(u"pmmiReceiveLocking"_s);
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(rooms, CdsDSSM->cdsRoom->RecordCount());
    // Guards the comparison above: two empty datasets would be equal as well.
    EXPECT_GT(rooms, 0);
}

// The hint's lines arrive as a packet without labels; the columns still read as the board's.
TEST(StateHintCaptionsTest, TheLineColumnsHaveTheirCaptions)
{
    TClientDataSet lines;
    for (const char16_t* f : {u"F_ROOMSHOWID", u"F_HANDBRANDSHOWID", u"F_NAME", u"F_STARTDATETIME",
                              u"F_WORKERCOSTTIMES", u"F_ISNAMED"})
        lines.AddFieldDef(QString::fromUtf16(f), ftWideString, 20);
    lines.CreateDataSet();
    TStateHinTForm hint(0, nullptr);
    // The hint gets a pointer to the dataset. lines is declared before hint, so it is destroyed
    // after it.
    hint.SetClient(&lines);
    QStringList captions;
    for (const TGridColumn& c : hint.WorkerGrid()->model()->columns())
        captions << c.caption;
    // The captions follow the order of the fields above, so F_ROOMSHOWID reads 房间 and
    // F_WORKERCOSTTIMES reads 剩余时长.
    EXPECT_EQ(captions, (QStringList{u"房间"_s, u"手牌"_s, u"项目"_s, u"开始时间"_s, u"剩余时长"_s,
                                     u"指定"_s}));
}

// "预约技师" opens the reservation window through its gateway with the pressed technician.
TEST(QueueMenuTest, TheTechniciansReservationGoesThroughTheGateway)
{
    TRoomStateBoardLogic logic;
    {
        TWorkerQueuePanel panel(logic, {});
        panel.InitQueueMenus();
        EXPECT_FALSE(panel.Item(u"mmiDestineWorker"_s)->isEnabled()) << "no window installed";
    }
    // Has to exist before the panel sets up its menus: the first panel, built without it, leaves
    // the same item disabled.
    TRecordingDestineGateway recording;
    TWorkerQueuePanel panel(logic, {});
    panel.InitQueueMenus();
    QAction* item = panel.Item(u"mmiDestineWorker"_s);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_EQ(recording.Openings.size(), 1);
    // No cell is pressed here, so the opening is compared with the panel's own answer and not with
    // a fixed number. The two empty ids below show that the technician is all that is handed over.
    EXPECT_EQ(recording.Openings[0].WorkerIDs, panel.PressedWorkerNumber());
    EXPECT_TRUE(recording.Openings[0].ID.isEmpty());
    EXPECT_TRUE(recording.Openings[0].RoomID.isEmpty());
}

// "查看员工技能" opens the workers area's skills window through its gateway for the pressed
// technician, and stays off while that window is not installed.
TEST(QueueMenuTest, TheTechniciansSkillsGoThroughTheWorkersGateway)
{
    TRoomStateBoardLogic logic;
    {
        TWorkerQueuePanel panel(logic, {});
        EXPECT_FALSE(panel.Item(u"mmiWorkerSkill"_s)->isEnabled()) << "no window installed";
    }
    TRecordingWorkersGateway recording;
    TWorkerQueuePanel panel(logic, {});
    QAction* item = panel.Item(u"mmiWorkerSkill"_s);
    EXPECT_EQ(item->text(), u"查看员工技能"_s);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(recording.SkillOpenings, QStringList{panel.PressedWorkerNumber()});
}

// "员工排钟" needs right 31; the day's queue window is modal and the board reads everything
// again once it closes.
TEST(QueueMenuTest, TheQueueWindowNeedsItsRightAndReloadsTheBoardWhenClosed)
{
    const QString rights = gPopedomValue;
    // Turns null by itself when the window is deleted, which is how the test sees that closing
    // really destroyed it.
    QPointer<QWidget> opened;
    TBoardWindowsGateway::Install(TBoardWindow::WorkerQueue,
                                  [&opened](QWidget* aOwner, const TBoardWindowPreset&) {
                                      opened = new QWidget(aOwner, Qt::Window);
                                      return opened.data();
                                  });
    // Declared before the panel and so run after the panel is gone. If the panel took the window
    // with it, the pointer is null by then and the delete does nothing.
    const auto restore = qScopeGuard([&] {
        gPopedomValue = rights;
        TBoardWindowsGateway::Install(TBoardWindow::WorkerQueue, {});
        delete opened.data();
    });
    int reloads = 0;
    TRoomStateBoardLogic logic;
    TQueuePanelHost host;
    host.LoadDataSource = [&reloads] { ++reloads; };
    TWorkerQueuePanel panel(logic, host);
    QAction* item = panel.Item(u"pmiWorkerQueue"_s);
    // The item stays enabled even without the right; the right is checked when it is triggered,
    // and the refusal comes as a message box.
    ASSERT_TRUE(item->isEnabled());
    RecordingMessageBox boxes;
    gPopedomValue = QString(400, u'6');
    gPopedomValue[30] = u'0'; // right 31
    item->trigger();
    EXPECT_TRUE(opened.isNull());
    EXPECT_TRUE(boxes.lastText().startsWith(u"对不起，您没有"_s)) << boxes.lastText().toStdString();
    gPopedomValue[30] = u'6';
    item->trigger();
    ASSERT_FALSE(opened.isNull());
    EXPECT_EQ(opened->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(reloads, 0);
    opened->close();
    // Deferred deletes wait for an event loop to return to, and none is running here, so they are
    // delivered by hand. The reload is expected once the window is gone, not while it is open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.isNull());
    EXPECT_EQ(reloads, 1);
}

// "钟数统计" shows only to users with right 231 and opens the clock counts modally.
TEST(QueueMenuTest, TheClockCountsNeedRight231)
{
    const QString rights = gPopedomValue;
    QPointer<QWidget> opened;
    TBoardWindowsGateway::Install(TBoardWindow::ClockByDate,
                                  [&opened](QWidget* aOwner, const TBoardWindowPreset&) {
                                      opened = new QWidget(aOwner, Qt::Window);
                                      return opened.data();
                                  });
    const auto restore = qScopeGuard([&] {
        gPopedomValue = rights;
        TBoardWindowsGateway::Install(TBoardWindow::ClockByDate, {});
        delete opened.data();
    });
    // The case with the right comes last on purpose of order: the string it leaves behind still
    // grants right 231 when the panel after the loop triggers the item.
    for (const bool right : {false, true}) {
        gPopedomValue = QString(400, u'6');
        gPopedomValue[230] = right ? u'6' : u'0'; // right 231
        TRoomStateBoardLogic logic;
        TWorkerQueuePanel panel(logic, {});
        panel.InitQueueMenus();
        QAction* item = panel.Item(u"pmmiClockByDate"_s);
        EXPECT_EQ(item->text(), u"钟数统计"_s);
        EXPECT_EQ(item->isVisible(), right);
        EXPECT_EQ(item->isEnabled(), right) << "a hidden item is off";
    }
    TRoomStateBoardLogic logic;
    TWorkerQueuePanel panel(logic, {});
    panel.Item(u"pmmiClockByDate"_s)->trigger();
    ASSERT_FALSE(opened.isNull());
    EXPECT_EQ(opened->windowModality(), Qt::ApplicationModal);
}

// "上下钟明细" refuses another shop's technicians and opens nothing without a technician of
// the queue pressed.
TEST(QueueMenuTest, TheClockDetailIsOfTheOwnShopsQueueOnly)
{
    int opened = 0;
    for (TBoardWindow kind :
         {TBoardWindow::WorkerQueueDetail, TBoardWindow::WorkerQueueStatisticsDetail})
        TBoardWindowsGateway::Install(
            kind, [&opened](QWidget*, const TBoardWindowPreset&) { return ++opened, nullptr; });
    const auto restore = qScopeGuard([] {
        TBoardWindowsGateway::Install(TBoardWindow::WorkerQueueDetail, {});
        TBoardWindowsGateway::Install(TBoardWindow::WorkerQueueStatisticsDetail, {});
    });
    QString shown = u"002"_s;
    TQueuePanelHost host;
    // Refers to shown, so assigning the variable later moves the panel to another shop without
    // building a new one.
    host.CurShopId = [&shown] { return shown; };
    host.StationShopId = [] { return u"001"_s; };
    TRoomStateBoardLogic logic;
    TWorkerQueuePanel panel(logic, host);
    RecordingMessageBox boxes;
    panel.Item(u"pmmiWorkerQueueDetail"_s)->trigger();
    EXPECT_EQ(boxes.lastText(), u"您不能查看其它店员工的上下钟信息!"_s);
    // Now the shop is the station's own, but no cell has been pressed: neither a message nor a
    // window may come. The zero at the end covers this try and the refused one.
    shown = u"001"_s;
    boxes.clear();
    panel.Item(u"pmmiWorkerQueueDetail"_s)->trigger();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(opened, 0);
}

// The queue menu follows the shop's options and the user's rights.
TEST(QueueMenuTest, TheItemsFollowTheShopsOptions)
{
    const TShopWorkerQueueParameter saved = gShopWorkerQueueParameter;
    const QString rights = gPopedomValue;
    const auto restore = qScopeGuard([&] {
        gShopWorkerQueueParameter = saved;
        gPopedomValue = rights;
    });
    struct Case
    {
        bool theWatch, forward, dynamic, satisfy, rotation;
    };
    // The third case differs from the second in dynamic alone. It shows that forwarding the watch
    // needs both the option and queue type 1: with forward true and type 0 the item is hidden.
    for (const Case& c :
         {Case{false, false, false, false, false}, Case{true, true, true, true, true},
          Case{true, true, false, true, true}}) {
        gShopWorkerQueueParameter.IsUseTheWatch = c.theWatch;
        gShopWorkerQueueParameter.IsForwardTheWatchWorker = c.forward;
        gShopWorkerQueueParameter.WorkerQueueType = c.dynamic ? 1 : 0;
        gShopWorkerQueueParameter.IsUseSatisfyCard = c.satisfy ? 1 : 0;
        gShopWorkerQueueParameter.IsUseWorkerQueue = c.rotation;
        gPopedomValue = QString(400, u'6');
        TRoomStateBoardLogic logic;
        TWorkerQueuePanel panel(logic, {});
        panel.InitQueueMenus();
        panel.ApplyQueueMenuRights();
        EXPECT_EQ(panel.Item(u"pmmiOnDuty"_s)->isVisible(), c.theWatch);
        EXPECT_EQ(panel.Item(u"pmmiForwardTheWatch"_s)->isVisible(), c.forward && c.dynamic);
        EXPECT_EQ(panel.Item(u"pmmiSatisfyCardPrint"_s)->isVisible(), c.satisfy);
        EXPECT_FALSE(panel.Item(u"pmmiWorkerQueueOutMenu"_s)->isVisible()) << "reached by D and F";
        EXPECT_TRUE(panel.Item(u"pmmiWorkerQueueOut"_s)->isEnabled()) << "right 214";
    }
    // Without right 218 the prior order and the pause are off.
    gPopedomValue = QString(400, u'6');
    // Index 217 is right 218. The rights are read when ApplyQueueMenuRights runs, so the string
    // has to be changed before that call.
    gPopedomValue[217] = u'5';
    TRoomStateBoardLogic logic;
    TWorkerQueuePanel panel(logic, {});
    panel.ApplyQueueMenuRights();
    for (const char16_t* n :
         {u"pmmiSetTop", u"pmmiIndex", u"pmmiStopWalkThrouch", u"pmmiAutoWalkThrouch"})
        EXPECT_FALSE(panel.Prior()->Item(QString::fromUtf16(n))->isEnabled());
}
