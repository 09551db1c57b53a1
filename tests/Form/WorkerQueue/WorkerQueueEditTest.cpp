/*
 * Runs the queue board's editing and saving against the demo shop's store, with the clock held at
 * a fixed time. A test prepares the store and the shared shop parameters, creates a board, edits
 * the board's own copy of the queue and usually saves it with SaveQueueBoard. Results are read
 * from the board's datasets and, after a save, from the server's queue and the change records.
 * Preparation comes before the board is created, because the board works on the copy it loaded
 * then.
 */
#include "WorkerQueue/WorkerQueueBoardLogic.h"

#include "DemoShopWindowTest.h"

#include "DateTime.h"
#include "Kiv.WorkerQueue.ChangeFiles.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Several checks depend on this day: the file name of the after picture, the stored day of the
// last arrangement, and the roster field F_17, which matches the day of the month.
const QDateTime kWqeNow(QDate(2026, 12, 17), QTime(15, 0));
const QString kWqeShop = u"001"_s;
const QString kWqeFoot = u"01"_s; // 足疗技师: 1001, 1004, 1007, 1010 at places 1..4

// The queue board's editing and saving over the demo shop, without its window: a board is
// its logic, created as the window creates it.
class WorkerQueueEditTest : public DemoShopWindowTest
{
protected:
    // The base set-up goes first, since queueType writes to the store at once. Type 0 makes the
    // fixed queue the starting point; tests of the other kind switch before they create a board.
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        GetLocalData({}, dir.path());
        queueType(0);
    }
    void TearDown() override
    {
        // Boards are destroyed while the base fixture is still up; left to the member destructors,
        // they would outlive its TearDown.
        boards.clear();
        DemoShopWindowTest::TearDown();
    }
    // The queue kind, on the station and on the server alike.
    void queueType(int aType)
    {
        // The parameter object is global, so a change here is seen beyond a single board. The
        // UPDATE adds no row: the server side follows only if the demo shop already has this
        // parameter stored.
        gShopWorkerQueueParameter.WorkerQueueType = aType;
        store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = ? WHERE F_SHOPID = ? AND "
                     u"F_ID = 'WorkerQueueType'"_s,
                     {QString::number(aType), kWqeShop});
    }
    // Technicians 1002 and 1003 join 足疗技师 at places 5 and 6.
    void sixInFoot()
    {
        // Counting up before each insert gives places 5 and 6, with the ids 001-X5 and 001-X6. The
        // same number goes into the current, original and next place, so the orders begin alike.
        // Call this before board(), so that the board loads the new rows.
        int place = 4;
        for (const QString& w : {u"001-0002"_s, u"001-0003"_s}) {
            ++place;
            store().exec(
                u"INSERT INTO T_WORKERQUEUE (F_ID, F_WORKERID, F_HEADSHIPID, F_SHOPID, "
                u"F_CURRENTINDEX, F_ORIGINALINDEX, F_TRUNTIMES, F_WORKERSTATE, F_QUEUESTATE, "
                u"F_ISOVERTIME, F_LASTINDEX, F_NEXTINDEX, F_BEFORESPELLINDEX, F_ISOUT, "
                u"F_ISTHEWATCH) VALUES (?, ?, ?, ?, ?, ?, 0, 1, 2, 0, 0, ?, 0, 0, 0)"_s,
                {QString(u"001-X"_s + QString::number(place)), w, kWqeFoot, kWqeShop, place, place,
                 place});
        }
    }
    // Each board sits behind its own unique_ptr, so a reference handed out earlier stays valid
    // when a second board makes the vector grow. The reference ends with boards.clear(), after
    // which a test has to ask for a new board.
    TWorkerQueueBoardLogic& board()
    {
        boards.push_back(std::make_unique<TWorkerQueueBoardLogic>());
        boards.back()->Create(kWqeShop, dir.path() + u'/', Clock::currentDateTime());
        return *boards.back();
    }
    // The technicians of a headship by a field, lowest first, as a dataset holds them.
    static QStringList order(TClientDataSet& q, QStringView field,
                             const QString& headship = kWqeFoot)
    {
        // The filter is lifted for the walk so that hidden rows count too, and put back
        // afterwards. Pairs compare by place and then by worker id, so two technicians on one
        // place come out in a fixed sequence. An entry reads like 001-0004@2. The walk moves the
        // dataset's cursor, so a caller has to locate a row again before reading it.
        std::vector<std::pair<int, QString>> rows;
        const bool filtered = q.Filtered();
        q.SetFiltered(false);
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(u"F_HEADSHIPID")->AsString().trimmed() == headship)
                rows.push_back({q.FieldByName(field)->AsInteger(),
                                q.FieldByName(u"F_WORKERID")->AsString().trimmed()});
        q.SetFiltered(filtered);
        std::stable_sort(rows.begin(), rows.end());
        QStringList out;
        for (const auto& r : rows)
            out << r.second + u'@' + QString::number(r.first);
        return out;
    }
    // A fresh dataset filled through the rule client shows what the server holds, independent of
    // any board's copy.
    QStringList serverOrder(QStringView field)
    {
        TClientDataSet q;
        q.SetData(TWorkerQueueRuleClient().GetByShopID(kWqeShop));
        q.Open();
        return order(q, field);
    }
    int changeRecords()
    {
        QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_WORKERQUEUECHANGEFILE"_s);
        // The -1 keeps a query without a result row apart from a true count of 0.
        return q.next() ? q.value(0).toInt() : -1;
    }

    // As a member it is constructed before SetUp runs, so the set-up and the boards already work
    // under the fixed time.
    ScopedFixedClock clock{kWqeNow};
    std::vector<std::unique_ptr<TWorkerQueueBoardLogic>> boards;
};

} // namespace

// The six start as 0001, 0004, 0007, 0010, 0002, 0003. Taking 0004 from 2 onto 5 moves those at 3,
// 4 and 5 up by one and leaves 1 and 6 alone. The target is named by the technician standing there
// and not by a number, so 0007, by then at 2, is the target for the way back.
TEST_F(WorkerQueueEditTest, MovingTheSecondOntoTheFifthShiftsThoseBetweenByOne)
{
    sixInFoot();
    TWorkerQueueBoardLogic& b = board();
    // Moves, swaps and the manual day start follow StartArrange in these tests; adding and
    // deleting are done without it.
    b.StartArrange();
    ASSERT_TRUE(b.MoveQueueWorker(u"001-0004"_s, kWqeFoot, u"001-0002"_s, kWqeFoot));
    EXPECT_EQ(order(b.cdsWorkerQueue, u"F_CURRENTINDEX"),
              (QStringList{u"001-0001@1"_s, u"001-0007@2"_s, u"001-0010@3"_s, u"001-0002@4"_s,
                           u"001-0004@5"_s, u"001-0003@6"_s}));
    // Equal places, or two headships, change nothing.
    EXPECT_FALSE(b.MoveQueueWorker(u"001-0004"_s, kWqeFoot, u"001-0004"_s, kWqeFoot));
    EXPECT_FALSE(b.MoveQueueWorker(u"001-0004"_s, kWqeFoot, u"001-0002"_s, u"02"_s));
    // Back from 5 onto 2: 2..4 move down again.
    ASSERT_TRUE(b.MoveQueueWorker(u"001-0004"_s, kWqeFoot, u"001-0007"_s, kWqeFoot));
    EXPECT_EQ(order(b.cdsWorkerQueue, u"F_CURRENTINDEX").mid(0, 5),
              (QStringList{u"001-0001@1"_s, u"001-0004@2"_s, u"001-0007@3"_s, u"001-0010@4"_s,
                           u"001-0002@5"_s}));
}

TEST_F(WorkerQueueEditTest, AddingToFourRowsGivesPlaceFiveAndRefusesTheSecondTime)
{
    TWorkerQueueBoardLogic& b = board();
    ASSERT_TRUE(b.AppendData(u"001-0002"_s, kWqeFoot));
    ASSERT_TRUE(b.cdsWorkerQueue.Locate(u"F_WORKERID;F_HEADSHIPID"_s,
                                        {OleVariant(u"001-0002"_s), OleVariant(kWqeFoot)}));
    EXPECT_EQ(b.cdsWorkerQueue.FieldByName(u"F_CURRENTINDEX")->AsInteger(), 5);
    EXPECT_EQ(b.cdsWorkerQueue.FieldByName(u"F_ORIGINALINDEX")->AsInteger(), 5);
    EXPECT_EQ(b.cdsWorkerQueue.FieldByName(u"F_QUEUESTATE")->AsInteger(), 2);
    EXPECT_EQ(b.cdsWorkerQueue.FieldByName(u"F_WORKERSTATE")->AsInteger(), 1);

    struct Case
    {
        QString worker, headship, message;
    };
    // The cases are a missing headship, a technician already in the queue, and an id the board
    // does not know. The second message shows the job number 1002, while the third can only show
    // the id itself.
    const QList<Case> refused{
        {u"001-0002"_s, QString(), u"请您先选择排钟职务"_s},
        {u"001-0002"_s, kWqeFoot, u"工号:【1002】已在足疗技师队列"_s},
        {u"999-0001"_s, kWqeFoot, u"工号:【999-0001】无法参与排钟，请先下载信息到本地再操作。"_s}};
    for (const Case& c : refused) {
        boxes.clear();
        EXPECT_FALSE(b.AppendData(c.worker, c.headship));
        EXPECT_EQ(boxes.lastText(), c.message);
    }
    // Saved, the new row is the server's.
    QString message;
    ASSERT_TRUE(b.SaveQueueBoard(message)) << message.toStdString();
    EXPECT_EQ(serverOrder(u"F_ORIGINALINDEX").last(), u"001-0002@5"_s);
}

// In the current order 0010, 0002 and 0003 go from 4, 5 and 6 to 3, 4 and 5. The last original
// place is 5 as well, so that order is closed up too. A second delete finds no row and returns
// false.
TEST_F(WorkerQueueEditTest, DeletingTheThirdOfSixLeavesOneToFiveWithoutAGap)
{
    sixInFoot();
    TWorkerQueueBoardLogic& b = board();
    ASSERT_TRUE(b.DeleteQueueWorker(u"001-0007"_s, kWqeFoot));
    EXPECT_EQ(order(b.cdsWorkerQueue, u"F_CURRENTINDEX"),
              (QStringList{u"001-0001@1"_s, u"001-0004@2"_s, u"001-0010@3"_s, u"001-0002@4"_s,
                           u"001-0003@5"_s}));
    EXPECT_EQ(order(b.cdsWorkerQueue, u"F_ORIGINALINDEX").last(), u"001-0003@5"_s);
    EXPECT_FALSE(b.DeleteQueueWorker(u"001-0007"_s, kWqeFoot));
}

// The swap exchanges the two named technicians, and 0004 and 0007 keep 2 and 3. Saving stores the
// order, writes one change record and the after picture, and ends arranging. With nothing changed
// since, the second save returns false with its own message and adds no record.
TEST_F(WorkerQueueEditTest, ASavedMoveIsStoredWithItsChangeRecordAndASecondSaveHasNothing)
{
    TWorkerQueueBoardLogic& b = board();
    b.StartArrange();
    ASSERT_TRUE(b.SwapQueueWorkers(u"001-0001"_s, kWqeFoot, u"001-0010"_s, kWqeFoot));
    QString message;
    ASSERT_TRUE(b.SaveQueueBoard(message)) << message.toStdString();
    EXPECT_EQ(message, TWorkerQueueChangeFiles::SavedMessage);
    EXPECT_FALSE(b.Arranging);
    EXPECT_EQ(serverOrder(u"F_CURRENTINDEX"),
              (QStringList{u"001-0010@1"_s, u"001-0004@2"_s, u"001-0007@3"_s, u"001-0001@4"_s}));
    EXPECT_EQ(changeRecords(), 1);
    EXPECT_TRUE(QFile::exists(TWorkerQueueChangeFiles::AfterFileName(dir.path(), kWqeNow.date())));

    EXPECT_FALSE(b.SaveQueueBoard(message));
    EXPECT_EQ(message, u"没有修改数据！"_s);
    EXPECT_EQ(changeRecords(), 1);
}

TEST_F(WorkerQueueEditTest, TwoOriginalPlacesFourBlockTheFixedQueuesSave)
{
    TWorkerQueueBoardLogic& b = board();
    TClientDataSet& q = b.cdsWorkerQueue;
    // The place is written straight into the dataset, past the board's own editing methods, so
    // that 0001 shares original place 4 with 0010. The refused save leaves no change record, and
    // the edit stays pending, which HasChanges reports.
    ASSERT_TRUE(q.Locate(u"F_WORKERID"_s, OleVariant(u"001-0001"_s)));
    q.Edit();
    q.FieldByName(u"F_ORIGINALINDEX")->SetAsInteger(4);
    q.Post();
    QString message;
    EXPECT_FALSE(b.SaveQueueBoard(message));
    EXPECT_EQ(message, u"排钟职务原始顺序有重复！请取消此次操作。再重新排钟"_s);
    EXPECT_EQ(changeRecords(), 0);
    EXPECT_TRUE(b.HasChanges());
}

// Two stations' boards over one queue: the second save after the first is refused for both
// kinds of queue, the second board reloads the first one's order, and only the first save
// wrote a change record.
TEST_F(WorkerQueueEditTest, TheSecondBoardsSaveIsRefusedAndItReloadsTheFirstOnesQueue)
{
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type);
        queueType(type);
        // The second round would otherwise start from what the first one saved. The boards are
        // dropped, the places reset and the change records emptied, so the count of 1 at the end
        // holds for each round by itself.
        boards.clear();
        // Both kinds start from the demo's order.
        int place = 0;
        for (const char16_t* w : {u"001-0001", u"001-0004", u"001-0007", u"001-0010"}) {
            ++place;
            store().exec(u"UPDATE T_WORKERQUEUE SET F_CURRENTINDEX = ?, F_ORIGINALINDEX = ?, "
                         u"F_NEXTINDEX = ? WHERE F_WORKERID = ?"_s,
                         {place, place, place, QString::fromUtf16(w)});
        }
        store().exec(u"DELETE FROM T_WORKERQUEUECHANGEFILE"_s);
        // Both boards are created before either saves, so the second still holds the queue as it
        // was before the first one's save.
        TWorkerQueueBoardLogic& first = board();
        TWorkerQueueBoardLogic& second = board();
        first.StartArrange();
        second.StartArrange();
        ASSERT_TRUE(first.SwapQueueWorkers(u"001-0001"_s, kWqeFoot, u"001-0004"_s, kWqeFoot));
        ASSERT_TRUE(second.SwapQueueWorkers(u"001-0001"_s, kWqeFoot, u"001-0010"_s, kWqeFoot));
        QString message;
        ASSERT_TRUE(first.SaveQueueBoard(message)) << message.toStdString();
        const QStringList stored = serverOrder(u"F_CURRENTINDEX");
        boxes.clear();
        // This refusal is told by a message box and leaves message empty, unlike the refusals for
        // unchanged data or doubled original places, which fill it. The second board's swap is
        // lost: it now holds the stored order with no pending changes and is out of arranging, so
        // the user has to start again.
        EXPECT_FALSE(second.SaveQueueBoard(message));
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        EXPECT_EQ(boxes.lastText(), u"排钟表已经变动过，请重新操作"_s);
        EXPECT_EQ(serverOrder(u"F_CURRENTINDEX"), stored);
        EXPECT_EQ(order(second.cdsWorkerQueue, u"F_CURRENTINDEX"), stored);
        EXPECT_FALSE(second.HasChanges());
        EXPECT_FALSE(second.Arranging);
        EXPECT_EQ(changeRecords(), 1);
    }
}

// The demo shop keeps a flow queue: its day start leaves every original place 0, which the
// save takes.
TEST_F(WorkerQueueEditTest, AFlowQueuesDayStartIsSaved)
{
    // After the day start ten rows share original place 0, so the check for doubled original
    // places that stops the fixed queue does not stop this kind. The turns of 2 set below give the
    // day start something to clear.
    queueType(1);
    store().exec(u"UPDATE T_WORKERQUEUE SET F_TRUNTIMES = 2 WHERE F_WORKERID = '001-0004'"_s);
    TWorkerQueueBoardLogic& b = board();
    b.StartArrange();
    ASSERT_TRUE(b.StartQueueDay(false));
    // Under this flag BuildWorkerIndex numbers entries below zero from 1 instead of from -100.
    EXPECT_TRUE(b.IsDevolveData);
    QString message;
    ASSERT_TRUE(b.SaveQueueBoard(message)) << message.toStdString();
    EXPECT_EQ(changeRecords(), 1);
    // The saved queue, as its after picture holds it: no original places, no turns.
    TClientDataSet saved;
    saved.LoadFromFile(TWorkerQueueChangeFiles::AfterFileName(dir.path(), kWqeNow.date()));
    ASSERT_EQ(saved.RecordCount(), 10);
    for (saved.First(); !saved.Eof(); saved.Next()) {
        EXPECT_EQ(saved.FieldByName(u"F_ORIGINALINDEX")->AsInteger(), 0);
        EXPECT_EQ(saved.FieldByName(u"F_TRUNTIMES")->AsInteger(), 0);
    }
    // Reading through a new TAppInfo on the station's folder shows that the day was kept outside
    // the board.
    EXPECT_EQ(TAppInfo(dir.path()).AutoWorkerQueueLastTime(), u"2026-12-17"_s);
}

TEST_F(WorkerQueueEditTest, TheUnattendedDayStartArrangesOnceADay)
{
    store().exec(u"UPDATE T_WORKERQUEUE SET F_TRUNTIMES = 1 WHERE F_WORKERID = '001-0004'"_s);
    // The last arrangement lies on the day before the fixed clock's, so the first call is due.
    // Both parameters are global and are set before the board is created.
    gShopWorkerQueueParameter.AutoWorkerQueueLastTime = u"2026-12-16 09:00:00"_s;
    // The day starts from the original order.
    gShopWorkerQueueParameter.StartWorkerQueueType = 1;
    TWorkerQueueBoardLogic& b = board();
    QString message;
    EXPECT_TRUE(b.AutoWorkerQueue(message)) << message.toStdString();
    EXPECT_EQ(message, TWorkerQueueChangeFiles::SavedMessage);
    EXPECT_EQ(gShopWorkerQueueParameter.AutoWorkerQueueLastTime.left(10), u"2026-12-17"_s);
    EXPECT_EQ(changeRecords(), 1);
    // The first run moved the stored time to the current day, so this call arranges nothing. It
    // still returns true: the message and the unchanged record count are what set it apart from a
    // run that did the work.
    EXPECT_TRUE(b.AutoWorkerQueue(message));
    EXPECT_EQ(message, u"程序已经整理过排钟顺序！"_s);
    EXPECT_EQ(changeRecords(), 1);
}

TEST_F(WorkerQueueEditTest, AShiftAssignedByClickIsRecordedInTheRosterWithATemporaryId)
{
    TWorkerQueueBoardLogic& b = board();
    // AssignShift takes the shift from Choices and not as an argument, so it has to be chosen
    // first. The call sets the shift on the queue row and also records it in the roster.
    b.Choices.ChosenShift = u"001S02"_s;
    b.AssignShift(u"001-0001"_s);
    ASSERT_TRUE(b.cdsWorkerQueue.Locate(u"F_WORKERID"_s, OleVariant(u"001-0001"_s)));
    EXPECT_EQ(b.cdsWorkerQueue.FieldByName(u"F_SCHEDULEID")->AsString(), u"001S02"_s);
    ASSERT_TRUE(b.cdsDisposeNew.Locate(u"F_WORKID"_s, OleVariant(u"001-0001"_s)));
    // Temporary ids are negative and count upward, -10000 and then -9999 for the next technician,
    // so unsaved rows stay distinct. After the save, an id that still began with a minus sign
    // would mean that the temporary one had been stored.
    EXPECT_EQ(b.cdsDisposeNew.FieldByName(u"F_ID")->AsString(), u"-10000"_s);
    EXPECT_EQ(b.cdsDisposeNew.FieldByName(u"F_17")->AsString(), u"001S02"_s);
    b.RecordPlanChange(u"001-0004"_s, u"001S01"_s);
    ASSERT_TRUE(b.cdsDisposeNew.Locate(u"F_WORKID"_s, OleVariant(u"001-0004"_s)));
    EXPECT_EQ(b.cdsDisposeNew.FieldByName(u"F_ID")->AsString(), u"-9999"_s);

    // Sent with the save, the rows take their ids from the server first.
    b.Choices.SyncPlan = true;
    QString message;
    ASSERT_TRUE(b.SaveQueueBoard(message)) << message.toStdString();
    QSqlQuery q = store().exec(u"SELECT F_ID FROM T_DISPOSE WHERE F_WORKID = '001-0001'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.value(0).toString().startsWith(u'-'));
}

// Deleting the name row stands for the departure: the queue's F_WORKERID then has no matching
// F_ARCHIVESID. ClearDeparted returns 1 for the one technician concerned and closes the gap, so
// 0007 and 0010 go from 3 and 4 to 2 and 3.
TEST_F(WorkerQueueEditTest, DepartedTechniciansAreClearedFromEveryHeadship)
{
    TWorkerQueueBoardLogic& b = board();
    TClientDataSet& names = b.cdsWorkerNameList;
    ASSERT_TRUE(names.Locate(u"F_ARCHIVESID"_s, OleVariant(u"001-0004"_s)));
    names.Delete();
    EXPECT_EQ(b.ClearDeparted(), 1);
    EXPECT_EQ(order(b.cdsWorkerQueue, u"F_CURRENTINDEX"),
              (QStringList{u"001-0001@1"_s, u"001-0007@2"_s, u"001-0010@3"_s}));
}
