/*
 * The tests drive the room board at three levels: the pure text, filter and tile logic on datasets
 * built in memory, the background tasks against a test server, and the whole form with its timer,
 * tiles and saved layouts. The task tests collect the messages a body posts and compare their ids
 * in order, because the board is filled from that sequence. The form tests share a fixture that
 * sets global shop parameters and puts them back, so the order of its set-up and teardown matters.
 * Waiting goes through one polling helper that keeps the event loop running while the tasks work.
 */
#include "RoomState/RoomStateFrm.h"
#include "RoomBoardGateway.h"
#include "RoomState/RoomStateAsync.h"
#include "RoomState/RoomStateFrmLogic.h"
#include "RoomState/RoomStateWithFilterFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "BackgroundTask.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "TileList.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "grid/DataSetGrid.h"
#include "proxies/FloorRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/ScheduleRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Polls the condition every 5 ms and processes events in between, so queued signals and timers of
// the form are handled while the test waits. The condition runs repeatedly and once more at the
// end, so it must have no side effects.
bool rsfWaitUntil(const std::function<bool()>& done, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QTest::qWait(5);
    // Asking again, instead of returning false on timeout, accepts a condition that became true
    // during the last wait.
    return done();
}

// The per-receive worker lines the filter task reads.
OleVariant workerLines(const QList<QStringList>& aRows)
{
    // Each input row is positional: seven texts in the order of the field names, then the amount
    // as text. Missing texts become empty strings, but the eighth entry must be there and parse as
    // a currency, because the result is dereferenced unchecked.
    TClientDataSet ds;
    for (const char16_t* f : {u"F_ID", u"F_RECEIVEID", u"F_WORKSTR", u"F_ROOMSHOWID",
                              u"F_HANDBRANDSHOWID", u"F_GOODSNAME", u"F_RECEIVEREMARK"})
        ds.AddFieldDef(QString::fromUtf16(f), ftString, 40);
    ds.AddFieldDef(u"F_SUM"_s, ftCurrency);
    ds.CreateDataSet();
    for (const QStringList& r : aRows) {
        std::vector<OleVariant> row;
        for (int i = 0; i < 7; ++i)
            row.push_back(OleVariant(r.value(i)));
        row.push_back(OleVariant(*Currency::parse(r.value(7))));
        ds.AppendRecord(row);
    }
    return ds.Data();
}

OleVariant consumeLines()
{
    // Only R1 gets an entry time. A receive without a row here, such as R2 in the first test, is
    // expected to print its block without the time line.
    TClientDataSet ds;
    ds.AddFieldDef(u"F_RECEIVEID"_s, ftString, 20);
    ds.AddFieldDef(u"F_ENTERDATETIME"_s, ftString, 20);
    ds.CreateDataSet();
    ds.AppendRecord({OleVariant(u"R1"_s), OleVariant(u"2026-12-19 10:00:00"_s)});
    return ds.Data();
}

QList<int> ids(const QList<std::pair<int, QVariant>>& aMessages)
{
    // Drops the payloads but keeps order and duplicates, so one list comparison checks which
    // messages came, how often and in what sequence.
    QList<int> out;
    for (const auto& m : aMessages)
        out << m.first;
    return out;
}

} // namespace

TEST(RoomStateFilterTaskTest, TwoReceivesOnARoomGiveTwoBlocksEachWithItsOwnCounts)
{
    // R1 has two lines, 168 + 50.5 = 218.5, and R2 has one of 20. Each block must restart its own
    // count and sum, so the second shows 1 and 20, not 3 and 238.5.
    TFilterConsumeParams p;
    p.cdsVConsumeState = consumeLines();
    p.cdsConsumeWorker = workerLines(
        {{u"1"_s, u"R1"_s, u"001+"_s, u"101"_s, u"A01"_s, u"足浴"_s, u"常客"_s, u"168"_s},
         {u"2"_s, u"R1"_s, u"002"_s, u"101"_s, u""_s, u"修脚"_s, u"常客"_s, u"50.5"_s},
         {u"3"_s, u"R2"_s, u""_s, u"101"_s, u""_s, u""_s, u"新客"_s, u"20"_s}});
    p.HasSelected = true;
    p.SelectCaption = u"101"_s;
    p.HandBrandRoomID = u"0010001"_s;
    const TFilterConsumeTexts t = TRoomStateAsync::FilterConsumeTexts(p);
    // The line break is line feed first, then carriage return. The comparison is exact, so the
    // usual opposite order would fail it.
    const QString br = u"\n\r"_s;
    const QString header = u" 房间   手牌   项目        员工     单价 "_s;
    // The room and tag columns are seven wide and the worker column nine: "101" gets 4 blanks and
    // "001+" gets 5. In the R2 row the tag, item and worker are empty, which gives the 4 + 7 + 10
    // + 9 = 30 blanks before the amount.
    EXPECT_EQ(t.Bill,
              u"【R1】:常客"_s + br + u"2026-12-19 10:00:00"_s + br + header + br +
                  u"101    A01    足浴001+     168"_s + br + u"101           修脚002      50.5"_s +
                  br + u"数量: 2  消费总额: 218.5"_s + br + QString(31, u'-') + br +
                  u"【R2】新客"_s + br + header + br + u"101"_s + QString(4 + 7 + 10 + 9, u' ') +
                  u"20"_s + br + u"数量: 1   消费总额: 20"_s);
    // The memo joins the texts of both receives into one line. It carries R1's remark, and its
    // total is the 20 of R2.
    EXPECT_EQ(t.Memo,
              u"备忘: 常客     总额: 20  房间: 101 手牌: A01 足浴 员工: 001+ 房间: 101 修脚 "
              u"员工: 002 房间: 101 "_s);
    // A selected room alone does not narrow the lines. Without any of the filter boxes the result
    // is a condition that is true for every row, so it can be set as a filter as it stands.
    EXPECT_EQ(t.Filter, u"1=1"_s);
}

TEST(RoomStateFilterTaskTest, ALongRoomNumberStaysWholeAndNothingSelectedGivesEmptyTexts)
{
    // The room number has nine characters in a column of seven. It must be neither cut nor padded,
    // so the seven blanks that follow belong entirely to the empty tag column.
    TFilterConsumeParams p;
    p.cdsVConsumeState = consumeLines();
    p.cdsConsumeWorker =
        workerLines({{u"1"_s, u"R1"_s, u"001"_s, u"123456789"_s, u""_s, u"足浴"_s, u""_s, u"1"_s}});
    p.HasSelected = true;
    p.SelectCaption = u"123456789"_s;
    p.HandBrandRoomID = u"X"_s;
    EXPECT_TRUE(
        TRoomStateAsync::FilterConsumeTexts(p).Bill.contains(u"\n\r123456789       足浴"_s));

    // The same parameter object is used again with its lines still loaded, so the empty bill comes
    // from the cleared selection and not from missing data.
    p.HasSelected = false;
    p.SelectCaption.clear();
    p.HandBrandRoomID.clear();
    const TFilterConsumeTexts none = TRoomStateAsync::FilterConsumeTexts(p);
    EXPECT_EQ(none.Bill, QString());
    EXPECT_EQ(none.Memo, u"备忘:      总额: 0 "_s);
    EXPECT_EQ(none.Filter, u"1=1"_s);
}

TEST(RoomStateFilterTaskTest, TheConsumeFilterIsBuiltFromTheBoxesWithQuotedValues)
{
    // The two partial filters are taken from the class itself, so the cases below check how the
    // parts are joined and not the wording of each part.
    const QString wait = TRoomStateAsync::WaitFilter();
    const QString late = TRoomStateAsync::OverTimeFilter(u"2026-12-19 09:50:00"_s);
    const QString minister = u" (not F_HEADSHIPID in ('03'))"_s;
    struct Case
    {
        bool only, wait, late, minister;
        QString want;
    };
    // The caption 1'01 contains a quote, which must be doubled inside the literal. Otherwise the
    // literal would end after the 1 and the filter would be malformed.
    const QString sel = u"F_ROOMSHOWID='1''01'"_s;
    // Waiting and late widen each other and are joined by "or" in parentheses. The room and the
    // head ship exclusion narrow the result and are joined by "and". The parentheses matter
    // because "and" binds tighter than "or"; a single part is used without them.
    const QList<Case> cases = {
        {true, false, false, false, sel},
        {false, true, false, false, wait},
        {false, false, true, false, late},
        {false, true, true, false, u'(' + wait + u" or "_s + late + u')'},
        {true, true, false, true, sel + u" and "_s + wait + u" and "_s + minister},
        {false, false, false, true, minister},
    };
    for (const Case& c : cases) {
        TFilterConsumeParams p;
        p.SelectCaption = u"1'01"_s;
        p.HandBrandRoomID = u"0010001"_s;
        p.MinisterCostHeadShipIdS = u"'03'"_s;
        p.OverTimeLimit = u"2026-12-19 09:50:00"_s;
        p.OnlySelectRoom = c.only;
        p.IsOnlyShowWait = c.wait;
        p.IsOnlyShowOverTime = c.late;
        p.FilterMinister = c.minister;
        EXPECT_EQ(TRoomStateAsync::FilterConsumeTexts(p).Filter, c.want);
    }
    // Every form the task builds is one the lines' filter takes.
    TClientDataSet lines;
    // Every field named by one of the filters has to exist here, and the records below are filled
    // by position, so a new field changes both places.
    for (const char16_t* f :
         {u"F_WORKERID", u"F_ISNAMED", u"F_USERID", u"F_HEADSHIPID", u"F_ROOMSHOWID"})
        lines.AddFieldDef(QString::fromUtf16(f), ftString, 20);
    lines.AddFieldDef(u"F_STARTDATETIME"_s, ftDateTime);
    lines.AddFieldDef(u"F_ENTERDATETIME"_s, ftDateTime);
    lines.CreateDataSet();
    lines.AppendRecord({OleVariant(u"男"_s), OleVariant(u"0"_s), OleVariant(u"a"_s),
                        OleVariant(u"01"_s), OleVariant(u"1'01"_s), OleVariant(),
                        OleVariant(TDateTime::fromDateTime(QDate(2026, 12, 19), QTime(9, 0)))});
    lines.AppendRecord({OleVariant(u"001-1"_s), OleVariant(u"0"_s), OleVariant(u"a"_s),
                        OleVariant(u"03"_s), OleVariant(u"102"_s), OleVariant(),
                        OleVariant(TDateTime::fromDateTime(QDate(2026, 12, 19), QTime(9, 0)))});
    for (const Case& c : cases) {
        // Setting the text as a filter sends it through the dataset's own expression parser, which
        // an equality check on strings cannot do. The bound of 2 is simply the number of rows in
        // the dataset.
        lines.SetFilter(c.want);
        lines.SetFiltered(true);
        EXPECT_LE(lines.RecordCount(), 2) << c.want.toStdString();
    }
    lines.SetFilter(late);
    // Both rows entered at 09:00, before the 09:50 limit, and neither has a start time. That only
    // one of them counts shows that the late filter also looks at a column in which the two rows
    // differ.
    EXPECT_EQ(lines.RecordCount(), 1);
}

TEST(RoomStateFrmLogicTest, TheSecondsBoxStandsFromTenToEighteenHundred)
{
    // There are two different fallbacks: text that is no number, including empty text, gives 30,
    // while a number outside the range gives 15. So "5" and "2000" both become 15, and the limits
    // 10 and 1800 themselves are kept.
    const QList<std::pair<QString, int>> cases = {{u"abc"_s, 30},    {u"5"_s, 15},
                                                  {u"2000"_s, 15},   {u"10"_s, 10},
                                                  {u"1800"_s, 1800}, {u""_s, 30}};
    for (const auto& [text, want] : cases)
        EXPECT_EQ(TRoomStateFrmLogic::RefreshSecondOf(text), want) << text.toStdString();
}

TEST(RoomStateFrmLogicTest, TheSameCountKeepsTheTilesAndAnotherCountOrAResetBuildsThemAgain)
{
    // Fill gets the last count by reference and returns true when it rebuilt the list. From 0 to 2
    // captions it builds; from 2 to 2 it only rewrites the captions in the existing tiles.
    TRoomStateTiles tiles;
    int last = 0;
    EXPECT_TRUE(tiles.Fill({u"101"_s, u"102"_s}, last));
    const TRoomStateTile* first = tiles.Tile(0);
    EXPECT_FALSE(tiles.Fill({u"103"_s, u"104"_s}, last));
    // The address is compared because a tile pointer held by a caller must stay valid over a
    // refresh that does not change the count.
    EXPECT_EQ(tiles.Tile(0), first);
    EXPECT_EQ(tiles.Tile(1)->Caption, u"104"_s);
    // A mode switch resets the count: the list is built again although the count is equal.
    last = 0;
    EXPECT_TRUE(tiles.Fill({u"A1"_s, u"A2"_s}, last));
    EXPECT_EQ(tiles.Tile(0)->Caption, u"A1"_s);
    // Fewer captions than before also count as a change, and no surplus tile may be left from the
    // longer list.
    EXPECT_TRUE(tiles.Fill({u"A1"_s}, last));
    EXPECT_EQ(tiles.Count(), 1);
}

TEST(RoomStateFrmLogicTest, TheRoomFilterJoinsItsPartsAndNothingCheckedShowsAll)
{
    // The three lists are floors, room types and states. An empty list adds no condition at all,
    // since an empty "in ()" would match nothing or fail to parse.
    EXPECT_EQ(TRoomStateFrmLogic::RoomFilterText({}, {}, {}), QString());
    EXPECT_EQ(TRoomStateFrmLogic::RoomFilterText({u"3"_s}, {}, {u"空闲"_s, u"已结账"_s}),
              u"F_FLOORAUTOID in ('3') and F_State in ('空闲','已结账')"_s);
    EXPECT_EQ(TRoomStateFrmLogic::RoomFilterText({}, {u"0'1"_s}, {}),
              u"F_ROOMTYPEID in ('0''1')"_s);
}

TEST(RoomStateFrmLogicTest, CountersCountUnderTheirFiltersAndSayWhenTheyCannot)
{
    TRoomStateBoardLogic data;
    TRoomStateFrmLogic logic(data);
    // The temporary dataset has not been created yet, so counting cannot work. The failure has to
    // end up in the label texts and must not leave the call as an exception.
    TRoomStateFrmLogic::TCounterTexts t = logic.UpdateCounters(10, Clock::currentDateTime());
    EXPECT_EQ(t.Wait, u"待派工(计算出错)"_s);
    EXPECT_EQ(t.OverTime, u"未起钟(计算出错)"_s);

    TClientDataSet& tmp = data.cdsVConsumeStateTmp;
    for (const char16_t* f : {u"F_WORKERID", u"F_ISNAMED", u"F_USERID"})
        tmp.AddFieldDef(QString::fromUtf16(f), ftString, 20);
    tmp.AddFieldDef(u"F_STARTDATETIME"_s, ftDateTime);
    tmp.AddFieldDef(u"F_ENTERDATETIME"_s, ftDateTime);
    tmp.CreateDataSet();
    // A fixed time makes the result independent of the clock. The rows entered at 11:00, 11:00 and
    // 11:59 and none has started. With the limit argument 10, two of them count as waiting and one
    // as late.
    const QDateTime now(QDate(2026, 12, 19), QTime(12, 0));
    const auto at = [](const QDateTime& d) { return OleVariant(TDateTime::fromDateTime(d)); };
    tmp.AppendRecord({OleVariant(u"随意"_s), OleVariant(u"0"_s), OleVariant(u"a"_s), OleVariant(),
                      at(now.addSecs(-3600))});
    tmp.AppendRecord({OleVariant(u"001-1"_s), OleVariant(u"1"_s), OleVariant(u"澜穹盒1"_s),
                      OleVariant(), at(now.addSecs(-3600))});
    tmp.AppendRecord({OleVariant(u"001-2"_s), OleVariant(u"0"_s), OleVariant(u"a"_s), OleVariant(),
                      at(now.addSecs(-60))});
    t = logic.UpdateCounters(10, now);
    EXPECT_EQ(t.Wait, u"待派工(2)"_s);
    EXPECT_EQ(t.OverTime, u"未起钟(1)"_s);
}

// The board's tasks and window over the real server with its demo shop.
class RoomStateFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // The parameters are process-wide, so they are copied before a test changes them and
        // restored in the teardown. Without that, a switch set in one test would change the
        // following ones.
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        gShopWorkerQueueParameter.IsUseWorkerQueue = true;
        // The function captures the fixture, so the teardown has to clear it before the fixture is
        // gone.
        windowServices().programFolder = [this] { return dir.path(); };
        TFloorRuleClient floors;
        // The form reads its floors from this shared dataset, which therefore has to be filled
        // before a board is created.
        CdsDSSM->cdsFloor->SetData(floors.GetByShopID(u"001"_s));
    }
    void TearDown() override
    {
        // The board goes first, because its deletion writes layout files and it still needs the
        // folder, the modules and the pool for that. If it has already closed, the pointer is null
        // and the delete does nothing.
        delete board.data();
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }

    // Runs a task body on the framework's threads and collects its messages in order.
    QList<std::pair<int, QVariant>> run(std::function<void(TTaskContext&)> aBody)
    {
        // The lambdas write to local variables by reference, so the method must not return before
        // the task has ended; the wait below ensures that when it succeeds. It uses EXPECT because
        // ASSERT cannot be used in a function that returns a value.
        TBackgroundTaskMonitor monitor;
        QList<std::pair<int, QVariant>> got;
        bool ended = false;
        QObject::connect(&monitor, &TBackgroundTaskMonitor::taskMessage,
                         [&got](const TBackgroundTask&, int id, const QVariant& v) {
                             got.append({id, v});
                         });
        QObject::connect(&monitor, &TBackgroundTaskMonitor::taskTerminated,
                         [&ended](const TBackgroundTask&) { ended = true; });
        monitor.run(u"t"_s, {}, std::move(aBody));
        EXPECT_TRUE(rsfWaitUntil([&ended] { return ended; }));
        return got;
    }
    TRoomStateMainParams mainParams(bool aQueue, bool aRight231) const
    {
        TRoomStateMainParams p;
        p.ShopId = u"001"_s;
        // The id already carries its quotes, because the text is placed directly between the
        // parentheses of an "in" list.
        p.MinisterCostHeadShipIdS = u"'$defaultheadshipid$'"_s;
        // The working day runs from 08:00 to 07:59:59 of the next date, so it covers 24 hours
        // across midnight.
        p.QueueDayFrom = u"2026-12-19 08:00:00"_s;
        p.QueueDayTo = u"2026-12-20 07:59:59"_s;
        p.IsUseWorkerQueue = aQueue;
        p.HasRight231 = aRight231;
        return p;
    }
    void open()
    {
        board = new TRoomStateForm;
        board->resize(1366, 768);
        board->show();
        // Tiles alone are not enough: both tasks must be idle, or a later check on a running task
        // could see the opening refresh instead of its own. A failed ASSERT leaves only this
        // method, and the calling test goes on.
        ASSERT_TRUE(rsfWaitUntil([this] {
            return board->Tiles().Count() > 0 &&
                   !board->OmniEventMonitor()->isRunning(TRoomStateAsync::MainTaskName()) &&
                   !board->OmniEventMonitor()->isRunning(TRoomStateAsync::RoomListTaskName());
        }));
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox boxes;
    QPointer<TRoomStateForm> board;
};

TEST_F(RoomStateFrmTest, TheMainRefreshSendsItsMessagesInOrderAndGoesOnWithoutTheShiftList)
{
    using namespace RoomStateMsg;
    const TRoomStateMainParams queue = mainParams(true, true);
    auto got = run([queue](TTaskContext& c) { TRoomStateAsync::RunRefeshData(c, queue); });
    EXPECT_EQ(ids(got), (QList<int>{Start, HttpDestineCount, CurDayNOSchedule, Receives,
                                    WorkerQueue, ClockCount, StatisticsNotFinished, AbnormalQueue,
                                    ClockMsg, ConsumeStateClone, ConsumeState, StopClock, Counters,
                                    PriorQueue, Finish}));
    // Index 8 is the clock message in the list of 15. In the run without the queue two statistics
    // messages are missing, so the same message stands at index 6 there, and it is still sent,
    // with an empty text.
    EXPECT_TRUE(got[8].second.toString().startsWith(u" 当日总上钟数:"_s));

    // Without the queue: free, working and resting only, no statistics; without right 231 no
    // clock line.
    // The lines with stop clocks take the shop quoted, as a list.
    TRoomStateMainParams plain = mainParams(false, false);
    plain.IsUseStopClock = true;
    got = run([plain](TTaskContext& c) { TRoomStateAsync::RunRefeshData(c, plain); });
    EXPECT_EQ(ids(got), (QList<int>{Start, HttpDestineCount, CurDayNOSchedule, Receives,
                                    WorkerQueue, ClockCount, ClockMsg, ConsumeStateClone,
                                    ConsumeState, StopClock, Counters, PriorQueue, Finish}));
    const TClockCount counts = got[5].second.value<TClockCount>();
    EXPECT_FALSE(counts.FreeCount.isEmpty());
    EXPECT_TRUE(counts.LeaveCount.isEmpty());
    EXPECT_TRUE(counts.ApproachingTheOffDutyTimeCount.isEmpty());
    EXPECT_EQ(got[6].second.toString(), QString());

    // Dropping the table makes the shift list query fail. Only that message may be lost, 15 - 1 =
    // 14, and the end message must still arrive. The table is not restored, so this has to remain
    // the last part of the test.
    server.server().store().exec(u"DROP TABLE T_DISPOSE"_s);
    got = run([queue](TTaskContext& c) { TRoomStateAsync::RunRefeshData(c, queue); });
    EXPECT_FALSE(ids(got).contains(CurDayNOSchedule));
    EXPECT_EQ(ids(got).last(), int(Finish));
    EXPECT_EQ(ids(got).size(), 14);
}

TEST_F(RoomStateFrmTest, TheRoomListSendsCountsRoomsAndTagsAndNoCheckoutCountWithoutTheRight)
{
    using namespace RoomStateMsg;
    TRoomListParams p;
    p.ShopId = u"001"_s;
    p.HasRight231 = false;
    const auto got = run([p](TTaskContext& c) { TRoomStateAsync::GetRoomStateData(c, p); });
    // The positions are used below: the counts are at index 1 and the room packet at index 3.
    EXPECT_EQ(ids(got), (QList<int>{Start, ListCounts, RoomCall, Rooms, LockingHandBrand,
                                    HandBrands, Finish}));
    const QVariantMap counts = got[1].second.toMap();
    EXPECT_EQ(counts.value(u"CheckoutCount"_s).toInt(), 0);
    EXPECT_EQ(counts.value(u"TotalCheckInAmount"_s).toInt(), 0);
    EXPECT_FALSE(counts.value(u"refreshTime"_s).toString().isEmpty());
    EXPECT_FALSE(got[3].second.toByteArray().isEmpty());

    // A shop the server cannot answer for still ends with the end message.
    TRoomListParams broken = p;
    // Only the last message is checked, since how far the task gets before it fails is not part of
    // the rule.
    broken.ShopId = QString(300, u'x');
    const auto failed =
        run([broken](TTaskContext& c) { TRoomStateAsync::GetRoomStateData(c, broken); });
    EXPECT_EQ(ids(failed).last(), int(Finish));
}

TEST_F(RoomStateFrmTest, TheBoardOpensOnTheDemoShopAndSwitchesToHandTags)
{
    // The master data as the station's start-up brings it, so that the queue shows too.
    CdsDSSM->cdsHeadShip->SetData(THeadShipRuleClient().GetByQueue(true, false));
    CdsDSSM->cdsWorker->SetData(TWorkerRuleClient().GetAllNatural(true));
    CdsDSSM->cdsSchedule->SetData(TScheduleRuleClient().GetAll(u"001"_s));
    open();
    EXPECT_EQ(board->windowTitle().isEmpty(), false);
    EXPECT_EQ(board->FRoomState(), TRoomStateForm::TRoomState::rsRoom);
    // Widgets are found by object name, so renaming one in the form breaks these lookups. Most of
    // them are dereferenced without a check and would then crash the test instead of failing it.
    auto* button = board->findChild<QPushButton*>(u"btnHandleOnlineDestine"_s);
    ASSERT_NE(button, nullptr);
    // Without the online reservation settings the button is hidden.
    EXPECT_FALSE(button->isVisible());
    const int rooms = board->Tiles().Count();
    EXPECT_EQ(board->Tiles().Tile(0)->Caption,
              board->Data().cdsRoom.Active() ? QString(u"101"_s) : QString());
    EXPECT_EQ(board->focusWidget(), board->findChild<QLineEdit*>(u"edtSwipeCard"_s));
    // In the demo shop no room is in use, so the number of free rooms equals the number of tiles.
    EXPECT_EQ(board->findChild<QLabel*>(u"lblRoomFree"_s)->text(),
              u"空闲:"_s + QString::number(rooms));
    EXPECT_EQ(board->findChild<QLabel*>(u"lblRoomUse"_s)->text(), u"使用:0"_s);
    EXPECT_EQ(board->findChild<QLabel*>(u"Label1"_s)->text().size(), 19);
    // Nothing of the button strip is cut off.
    for (QPushButton* b : board->findChildren<QPushButton*>()) {
        if (!b->isVisible())
            continue;
        // The position is converted to board coordinates first, because a button's own position is
        // relative to its parent and could not be compared with the board's rectangle.
        const QRect r(b->mapTo(board.data(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(board->rect().contains(r)) << b->objectName().toStdString();
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()))
            << b->objectName().toStdString();
    }
    QTest::qWait(50);
    saveScreenshot(*board, u"RoomStateForm"_s);

    board->findChild<QRadioButton*>(u"rbHandBrand"_s)->setChecked(true);
    board->RefashRoomState();
    ASSERT_TRUE(rsfWaitUntil([this] {
        return board->FRoomState() == TRoomStateForm::TRoomState::rsHand &&
               board->Tiles().Count() > 0;
    }));
    EXPECT_NE(board->Tiles().Count(), 0);
    QTest::qWait(50);
    saveScreenshot(*board, u"RoomStateForm-HandBrand"_s);
    board->findChild<QRadioButton*>(u"rbRoom"_s)->setChecked(true);
    ASSERT_TRUE(
        rsfWaitUntil([this] { return board->FRoomState() == TRoomStateForm::TRoomState::rsRoom; }));
    EXPECT_EQ(board->Tiles().Count(), rooms);
}

TEST_F(RoomStateFrmTest, WithOrderEntryOpenTheTickWaitsAndTheTilesAreOff)
{
    open();
    // The hook stands in for a real order entry window. Both tasks are idle after the opening, so
    // a task found running after the tick could only have been started by it.
    board->IsWindowShowing = [](TWatchedWindow aWindow) {
        return aWindow == TWatchedWindow::ClassicCashier;
    };
    board->Timer1Timer();
    EXPECT_FALSE(board->OmniEventMonitor()->isRunning(TRoomStateAsync::MainTaskName()));
    EXPECT_FALSE(board->OmniEventMonitor()->isRunning(TRoomStateAsync::RoomListTaskName()));
    board->RefreshRoomList();
    EXPECT_FALSE(board->findChild<TTileList*>(u"lvRoom"_s)->isEnabled());

    board->IsWindowShowing = [](TWatchedWindow) { return false; };
    // The tiles follow the window state at the moment of a refresh. Replacing the hook changes
    // nothing until the list is refreshed again.
    board->RefreshRoomList();
    EXPECT_TRUE(board->findChild<TTileList*>(u"lvRoom"_s)->isEnabled());
}

TEST_F(RoomStateFrmTest, ClosingWaitsForTheConsumeFilter)
{
    open();
    // The task blocks on the semaphore, so it is certain to be running when the close is tried.
    // The two checks before the release are EXPECTs on purpose of flow: leaving the test there
    // would keep the worker blocked on a semaphore that no longer exists.
    QSemaphore release;
    board->OmniEventMonitor()->run(TRoomStateAsync::FilterTaskName(), {},
                                   [&release](TTaskContext&) { release.acquire(); });
    EXPECT_FALSE(board->close());
    EXPECT_TRUE(board->isVisible());
    release.release();
    ASSERT_TRUE(rsfWaitUntil([this] {
        return !board->OmniEventMonitor()->isRunning(TRoomStateAsync::FilterTaskName());
    }));
    EXPECT_TRUE(board->close());
    // The form is deleted through the event loop after the close, so the pointer becomes null only
    // after some waiting.
    EXPECT_TRUE(rsfWaitUntil([this] { return board.isNull(); }));
    EXPECT_EQ(TRoomStateForm::Board(), nullptr);
}

TEST_F(RoomStateFrmTest, TheRoomStateCommandOpensTheClassicBoardUnlessTheShopUsesFilters)
{
    // Each kind registers two functions: one returns the board that exists now, or null, and one
    // returns that board or creates it. Opening twice must therefore give the same widget.
    TRoomBoardGateway::Install(TRoomBoardGateway::Kind::Classic,
                               {[] { return static_cast<QWidget*>(TRoomStateForm::Board()); },
                                [](QWidget* aOwner) -> QWidget* {
                                    if (TRoomStateForm* b = TRoomStateForm::Board())
                                        return b;
                                    return new TRoomStateForm(aOwner);
                                }});
    QPointer<QWidget> filterBoard;
    TRoomBoardGateway::Install(TRoomBoardGateway::Kind::Filter,
                               {[&filterBoard] { return filterBoard.data(); },
                                [&filterBoard](QWidget* aOwner) -> QWidget* {
                                    if (!filterBoard)
                                        filterBoard = new TRoomStateWithFilterForm(aOwner);
                                    return filterBoard.data();
                                }});
    gShopWorkerQueueParameter.IsUseVODMode = false;
    gShopWorkerQueueParameter.IsUseRoomStateWithFilter = false;
    QWidget* classic = TRoomBoardGateway::Open(nullptr);
    EXPECT_NE(qobject_cast<TRoomStateForm*>(classic), nullptr);
    EXPECT_EQ(TRoomBoardGateway::Open(nullptr), classic);
    EXPECT_EQ(TRoomBoardGateway::AnyBoard(), classic);
    // The parameter is read at each opening, so the switch works without installing anything
    // again. The classic board still exists at this point, yet the filter board is the one
    // reported.
    gShopWorkerQueueParameter.IsUseRoomStateWithFilter = true;
    QWidget* filter = TRoomBoardGateway::Open(nullptr);
    EXPECT_NE(qobject_cast<TRoomStateWithFilterForm*>(filter), nullptr);
    EXPECT_EQ(TRoomBoardGateway::AnyBoard(), filter);
    // These boards are not held by the fixture, so the test deletes them itself. The empty
    // installs must follow before it returns, because the registered functions refer to the local
    // pointer.
    delete filter;
    delete classic;
    TRoomBoardGateway::Install(TRoomBoardGateway::Kind::Classic, {});
    TRoomBoardGateway::Install(TRoomBoardGateway::Kind::Filter, {});
}

// The line grid's layout and the board's boxes come back at the next opening, also once the
// lines have loaded into the grid; a timed refresh leaves the two whole files and nothing else
// in the documents folder.
TEST_F(RoomStateFrmTest, LayoutsComeBackAfterTheLoadAndATimedRefreshLeavesWholeFiles)
{
    const QString docs = dir.path() + u"/docs"_s;
    ASSERT_TRUE(QDir().mkpath(docs));
    open();
    // The grid is looked up anew on each call, since the test deletes the board and opens a second
    // one.
    auto grid = [this] { return board->findChild<TDataSetGrid*>(u"cxgrdbtblvwMain"_s); };
    QHeaderView* header = grid()->view()->horizontalHeader();
    ASSERT_EQ(header->count(), 17);
    // The timed length, the item id and the operator are kept out of sight, and so is the
    // waiting lines' id.
    for (int i = 0; i < header->count(); ++i)
        EXPECT_EQ(header->isSectionHidden(i), i >= 14) << i;
    QHeaderView* waiting = board->findChild<TDataSetGrid*>(u"cxgrdbtblvwPriorQueueWorker"_s)
                               ->view()
                               ->horizontalHeader();
    ASSERT_EQ(waiting->count(), 12);
    for (int i = 0; i < waiting->count(); ++i)
        EXPECT_EQ(waiting->isSectionHidden(i), i == 11) << i;
    // The header is addressed by visible position and converted to the logical index. Position 1
    // gets an unusual width of 123 and position 2 is hidden, two changes that a default layout
    // would not show by chance.
    header->resizeSection(header->logicalIndex(1), 123);
    header->setSectionHidden(header->logicalIndex(2), true);
    board->findChild<QCheckBox*>(u"chkIsTakeFirst"_s)->setChecked(true);

    // The folder is set only after the opening, so the files found there come from the one tick
    // below. They are listed right after the call, which means they must be written before it
    // returns.
    board->DocumentsFolder = [docs] { return docs; };
    board->Timer1Timer();
    // Hidden files are listed too, so a leftover temporary file would also break the comparison.
    const QStringList files = QDir(docs).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(files, (QStringList{u"岚朔员工排钟表.jpg"_s, u"岚朔当前消费数据.xml"_s}));
    EXPECT_FALSE(QImage(docs + u"/岚朔员工排钟表.jpg"_s).isNull());
    QFile packet(docs + u"/岚朔当前消费数据.xml"_s);
    ASSERT_TRUE(packet.open(QIODevice::ReadOnly));
    TClientDataSet lines;
    lines.SetData(OleVariant(DataPacketCodec::decode(packet.readAll())));
    EXPECT_EQ(lines.RecordCount(), board->Data().cdsVConsumeState.RecordCount());
    ASSERT_TRUE(rsfWaitUntil([this] {
        return !board->OmniEventMonitor()->isRunning(TRoomStateAsync::MainTaskName()) &&
               !board->OmniEventMonitor()->isRunning(TRoomStateAsync::RoomListTaskName());
    }));

    // Deleting the board is what saves the layouts. The folder appears in two spellings, GridIni
    // for the grids and gridIni for the boxes, which are two separate folders where file names are
    // case-sensitive.
    delete board.data();
    EXPECT_TRUE(QFileInfo::exists(dir.path() + u"/GridIni/RoomStateForm-Main.ini"_s));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + u"/GridIni/RoomStateForm-PriorQueue.ini"_s));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + u"/gridIni/RoomState.ini"_s));
    open();
    // A reload of the lines keeps the layout the opening put back.
    board->Timer1Timer();
    ASSERT_TRUE(rsfWaitUntil([this] {
        return board->Data().cdsVConsumeState.Active() &&
               !board->OmniEventMonitor()->isRunning(TRoomStateAsync::MainTaskName());
    }));
    QTest::qWait(20);
    // The earlier header died with the first board, so it has to be fetched again before the
    // checks.
    header = grid()->view()->horizontalHeader();
    EXPECT_EQ(header->sectionSize(header->logicalIndex(1)), 123);
    EXPECT_TRUE(header->isSectionHidden(header->logicalIndex(2)));
    EXPECT_TRUE(board->findChild<QCheckBox*>(u"chkIsTakeFirst"_s)->isChecked());
}
