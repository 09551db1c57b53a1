#include "ClassicBoardFixture.h"

#include "RoomState/WorkerQueuePanel.h"

#include "BoardWindowsGateway.h"
#include "FormRegistry.h"
#include "InputBox.h"
#include "MergedCellGrid.h"
#include "MessageBox.h"
#include "QueueGrid.h"
#include "Screenshot.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/ScheduleRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace roomStateFrmQueueTest {

// The classic board's technician queue over the demo shop: technicians 1001, 1002, ... of the
// headships 足疗技师 (1001, 1004, ...), 推拿技师 (1002, men) and 修脚师, all waiting.
class RoomStateFrmQueueTest : public RoomStateFrmTilesTest
{
protected:
    void openQueue()
    {
        // The master data as the station's start-up brings it.
        CdsDSSM->cdsHeadShip->SetData(THeadShipRuleClient().GetByQueue(true, false));
        CdsDSSM->cdsWorker->SetData(TWorkerRuleClient().GetAllNatural(true));
        CdsDSSM->cdsSchedule->SetData(TScheduleRuleClient().GetAll(u"001"_s));
        board = new TRoomStateForm;
        board->resize(1366, 768);
        board->show();
        ASSERT_TRUE(rftWait([this] { return idle() && board->Tiles().Count() > 0; }));
        TRoomRuleClient().GenerateRoomFastForShow(u"001"_s);
        board->RefashRoomState();
        ASSERT_TRUE(rftWait([this] {
            return idle() && board->Data().cdsRoomMune.Active() &&
                   board->Data().cdsVWorkerQueue.Active() &&
                   !board->Data().cdsVWorkerQueue.IsEmpty() &&
                   board->Data().cdsHeadShipTmp.Active();
        }));
        // Nothing reloads behind the test's back.
        board->RefreshTimer()->stop();
        panel = board->QueuePanel();
        ASSERT_NE(panel, nullptr);
        board->DrawGrid();
    }
    // Sets technicians' states on the server and loads the board again.
    void setStates(const QList<std::pair<QString, int>>& aStates)
    {
        for (const auto& [archive, state] : aStates)
            store().exec(u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = ? WHERE F_WORKERID = ?"_s,
                         {state, archive});
        reloadBoard();
        // The board has them once its queue copy shows them.
        ASSERT_TRUE(rftWait([&] {
            TClientDataSet& tmp = board->Data().cdsVWorkerQueueTmp;
            for (const auto& [archive, state] : aStates)
                if (!tmp.Active() || !tmp.Locate(u"F_WORKERID"_s, OleVariant(archive)) ||
                    tmp.FieldByName(u"F_WORKERSTATE"_s)->AsInteger() != state)
                    return false;
            return true;
        }));
        board->RefreshTimer()->stop();
        board->DrawGrid();
    }
    QPoint cellOf(const QString& aNumber) const
    {
        const QueueGrid::TLayout& layout = panel->Layout();
        for (int r = 2; r < layout.RowCount; ++r)
            for (int c = 1; c < layout.ColCount - 1; ++c)
                if (QueueGrid::WorkerNumberOfCell(layout.Cell(c, r)) == aNumber)
                    return {c, r};
        return {-1, -1};
    }
    void press(const QString& aNumber)
    {
        const QPoint cell = cellOf(aNumber);
        ASSERT_GE(cell.x(), 0) << "no cell of " << aNumber.toStdString();
        panel->SetPressedCell(cell.x(), cell.y());
    }
    // The board loads again; the waits below tell when it has what they look for.
    void reloadBoard()
    {
        TRoomRuleClient().GenerateRoomFastForShow(u"001"_s);
        board->RefashRoomState();
        ASSERT_TRUE(rftWait([this] { return idle(); }));
    }
    QAction* queueItem(const QString& aName) const
    {
        QAction* a = panel->Item(aName);
        EXPECT_NE(a, nullptr) << aName.toStdString();
        return a;
    }
    int serverState(const QString& aArchive)
    {
        QSqlQuery q = store().exec(
            u"SELECT F_WORKERSTATE FROM T_WORKERQUEUE WHERE F_WORKERID = ?"_s, {aArchive});
        return q.next() ? q.value(0).toInt() : -1;
    }
    int logRows(const QString& aOperation)
    {
        QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_WORKERQUEUELOG WHERE F_OPERATION = ?"_s,
                                   {aOperation});
        return q.next() ? q.value(0).toInt() : -1;
    }

    TWorkerQueuePanel* panel = nullptr;
};

// The queue below the tiles: one block per headship from row 2, each technician in his cell,
// the header's orders and the range column; the sex split titles its blocks "<name>男/女".
TEST_F(RoomStateFrmQueueTest, TheQueueIsDrawnBelowTheTilesByHeadshipAndSex)
{
    openQueue();
    const QueueGrid::TLayout& layout = panel->Layout();
    ASSERT_GE(layout.RowCount, 3);
    EXPECT_EQ(layout.Cell(0, 2), u"足疗技师"_s) << "the first block starts in row 2";
    EXPECT_EQ(layout.Cell(1, 0), u"当前顺序"_s);
    EXPECT_EQ(layout.Cell(layout.ColCount - 1, 1), u"序号"_s);
    EXPECT_TRUE(layout.Cell(layout.ColCount - 1, 2).startsWith(u"1-"_s));
    const QPoint first = cellOf(u"1001"_s);
    EXPECT_EQ(first, QPoint(1, 2));
    EXPECT_EQ(panel->Grid()->cell(first.x(), first.y()), layout.Cell(1, 2));
    // The headship of a row comes from its title.
    panel->SetPressedCell(first.x(), first.y());
    EXPECT_EQ(panel->PressedHeadShipId(), u"01"_s);
    EXPECT_EQ(panel->PressedWorkerNumber(), u"1001"_s);
    // The legend counts the technicians by state as the board's load counted them.
    EXPECT_TRUE(rftWait([this] {
        return panel->QueueLegendLabel()->text().contains(u"待钟("_s +
                                                          board->Logic().Counts.FreeCount + u')');
    }));
    EXPECT_NE(board->Logic().Counts.FreeCount, u"0"_s);
    saveScreenshot(*board, u"classic-board-queue-dynamic"_s);

    // The four orders from the header's buttons, each a picture.
    const QStringList orders{u"dynamic"_s, u"by-number"_s, u"starting-order"_s,
                             u"finishing-soon"_s};
    for (int type = 1; type < 4; ++type) {
        panel->SetGridShowWorkerType(type);
        EXPECT_EQ(panel->GridShowWorkerType(), type);
        EXPECT_EQ(panel->Layout().Cell(0, 2), u"足疗技师"_s);
        saveScreenshot(*board, u"classic-board-queue-"_s + orders[type]);
    }
    panel->SetGridShowWorkerType(0);

    gShopWorkerQueueParameter.DrawWokerModel = 1;
    board->DrawGrid();
    const QStringList titles = panel->Layout().RowBlockNames;
    EXPECT_TRUE(titles.contains(u"足疗技师女"_s)) << titles.join(u',').toStdString();
    EXPECT_TRUE(titles.contains(u"推拿技师男"_s)) << titles.join(u',').toStdString();
    EXPECT_FALSE(titles.contains(u"推拿技师女"_s)) << "a block without technicians has no rows";
    press(u"1002"_s);
    EXPECT_EQ(panel->PressedHeadShipId(), u"02"_s) << "the sex word is dropped for the look-up";
    saveScreenshot(*board, u"classic-board-queue-sex-split"_s);
}

// A dynamic queue shows each technician's last clock time in his cell; with the demo's
// four-digit numbers and their letter the time sits under the number, not over it.
TEST_F(RoomStateFrmQueueTest, TheLastClockTimeOfADynamicQueueLeavesTheNumberReadable)
{
    openQueue();
    gShopWorkerQueueParameter.WorkerQueueType = 1;
    TClientDataSet& queue = board->Data().cdsVWorkerQueue;
    for (queue.First(); !queue.Eof(); queue.Next()) {
        queue.Edit();
        queue.FieldByName(u"f_lastdatetime"_s)
            ->SetAsDateTime(TDateTime::fromDateTime(QDate(2026, 12, 17), QTime(14, 31)));
        queue.Post();
    }
    board->DrawGrid();
    const QPoint first = cellOf(u"1001"_s);
    ASSERT_GE(first.x(), 0);
    EXPECT_EQ(panel->Layout().Marks.value(first).LastDateTime, u"14:31"_s);
    TMergedCellGrid* grid = panel->Grid();
    // Where the panel put the time in the first cell: clear of the number as the grid drew it.
    const QRect cell(0, 0, grid->colWidth(first.x()), grid->rowHeight(first.y()));
    QFont bold = grid->font();
    bold.setBold(true);
    QFont small = grid->font();
    small.setPointSize(10);
    const QFontMetrics nf(bold), sf(small);
    const QString number = grid->cell(first.x(), first.y()).trimmed();
    const QueueGrid::TMarkPlaces m =
        QueueGrid::MarkPlaces(cell, nf.horizontalAdvance(number), nf.height(),
                              sf.horizontalAdvance(u"14:31"_s), sf.height(), cell.height(), true);
    const QRect drawnNumber(2, 1, nf.horizontalAdvance(number), nf.height());
    const QRect drawnClock(m.Clock.right() - sf.horizontalAdvance(u"14:31"_s) + 1, m.Clock.top(),
                           sf.horizontalAdvance(u"14:31"_s), sf.height());
    EXPECT_FALSE(drawnNumber.intersects(drawnClock)) << number.toStdString();
    EXPECT_TRUE(cell.contains(drawnClock));
    grid->grab().save(u"/tmp/g17rest-queue-clock.png"_s);
    saveScreenshot(*board, u"classic-board-queue-clock-times"_s);
}

// The queue menu's refusals on the classic board: a prior clock only for a waiting technician,
// a hung tag from a stopped one but not from one on a clock; a hung tag reaches the server with
// its log row.
TEST_F(RoomStateFrmQueueTest, TheQueueMenuChecksTheTechniciansStateFirst)
{
    openQueue();
    setStates({{u"001-0001"_s, 2}, {u"001-0004"_s, 4}});
    RecordingInputBox inputs;

    press(u"1001"_s);
    queueItem(u"pmiPriorClock"_s)->trigger();
    EXPECT_EQ(boxes.lastText(), u"1001号技师正在上钟, 您不能进行优钟操作!"_s);
    EXPECT_TRUE(inputs.asked().isEmpty());
    queueItem(u"pmmiUpdateSuspend"_s)->trigger();
    EXPECT_TRUE(boxes.lastText().contains(u"处于上钟"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(serverState(u"001-0001"_s), 2);

    boxes.clear();
    press(u"1004"_s);
    inputs.answerNext(u"身体不适"_s);
    queueItem(u"pmmiUpdateSuspend"_s)->trigger();
    ASSERT_EQ(inputs.asked().size(), 1) << boxes.lastText().toStdString();
    EXPECT_EQ(inputs.asked()[0].prompts, QStringList{u"挂牌原因"_s});
    EXPECT_EQ(serverState(u"001-0004"_s), 3);
    EXPECT_EQ(logRows(u"挂牌"_s), 1);
}

// A technician on leave keeps his stop tag: the board asks the server before lifting it, and
// lifts it once the leave is ended. His hang tag is lifted whatever his leave.
TEST_F(RoomStateFrmQueueTest, AStopTagStaysWhileTheTechnicianIsOnLeave)
{
    openQueue();
    const QDateTime now = Clock::currentDateTime();
    store().exec(u"INSERT INTO T_LEAVE (F_AUTOID, F_WORKERID, F_SHOPID, F_BEGINTIME, F_ENDTIME, "
                 u"F_ENDLEAVETIME, F_DAYCOUNT, F_STATE, F_ISLEAVE) VALUES "
                 u"(901, '001-0004', '001', ?, ?, NULL, 1, '请假', 1), "
                 u"(902, '001-0007', '001', ?, ?, NULL, 1, '请假', 1)"_s,
                 {now.addSecs(-3600), now.addSecs(3600), now.addSecs(-3600), now.addSecs(3600)});
    setStates({{u"001-0004"_s, 4}, {u"001-0007"_s, 3}});

    press(u"1004"_s);
    queueItem(u"pmmiCancelStop"_s)->trigger();
    EXPECT_EQ(boxes.lastText(), u"技师请假或未销假,请先销假! "_s);
    EXPECT_EQ(serverState(u"001-0004"_s), 4);
    EXPECT_EQ(logRows(u"取消停牌"_s), 0);

    boxes.clear();
    press(u"1007"_s);
    queueItem(u"pmmiCancelSuspend"_s)->trigger();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(serverState(u"001-0007"_s), 1);

    store().exec(u"UPDATE T_LEAVE SET F_ENDLEAVETIME = ? WHERE F_AUTOID = 901"_s, {now});
    press(u"1004"_s);
    queueItem(u"pmmiCancelStop"_s)->trigger();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(serverState(u"001-0004"_s), 1);
    EXPECT_EQ(logRows(u"取消停牌"_s), 1);
}

// Zeroing the turns of a headship where nobody has a turn stores nothing; with turns, the
// clock records and their log rows arrive together.
TEST_F(RoomStateFrmQueueTest, ZeroingTurnsByHeadshipSavesTheRecordsWithTheirLog)
{
    openQueue();
    RecordingInputBox inputs;
    // A press on the range column beside the technicians names no technician: nothing asked.
    panel->SetPressedCell(panel->Layout().ColCount - 1, 2);
    queueItem(u"pmiTurnTimeToZeroByHeadShip"_s)->trigger();
    EXPECT_TRUE(boxes.shown().isEmpty());
    press(u"1001"_s);
    boxes.answerNext(IDYES);
    inputs.answerNext(u"交班"_s);
    queueItem(u"pmiTurnTimeToZeroByHeadShip"_s)->trigger();
    EXPECT_EQ(logRows(u"清零"_s), 0);

    // Two turns each, as clock records give them.
    QSqlQuery foot = store().exec(u"SELECT F_WORKERID FROM T_WORKERQUEUE WHERE F_HEADSHIPID = "
                                  u"'01' AND F_SHOPID = '001'"_s);
    QStringList footWorkers;
    while (foot.next())
        footWorkers << foot.value(0).toString();
    foot.finish();
    for (const QString& w : std::as_const(footWorkers))
        store().exec(u"INSERT INTO T_WORKERQUEUESTATISTICS (F_ID, F_WORKERID, F_HEADSHIPID, "
                     u"F_DATETIME, F_TYPE, F_QUEUESTATE, F_TURNTIME, F_GOODSFULLTIME, F_SHOPID) "
                     u"VALUES (?, ?, '01', ?, '正常', 2, 2, 2, '001')"_s,
                     {QVariant(u"T-"_s + w), QVariant(w), QVariant(Clock::currentDateTime())});
    ASSERT_TRUE(TWorkerQueueRuleClient().UpdateState(u"001"_s));
    reloadBoard();
    // The board has the turns once its queue copy shows them.
    ASSERT_TRUE(rftWait([this] {
        TClientDataSet& clone = board->Data().cdsVWorkerQueueClone;
        return clone.Active() && clone.Locate(u"F_WORKERID"_s, OleVariant(u"001-0001"_s)) &&
               clone.FieldByName(u"F_TRUNTIMES"_s)->AsInteger() == 2;
    }));
    board->RefreshTimer()->stop();
    board->DrawGrid();
    const int technicians = int(footWorkers.size());
    ASSERT_GT(technicians, 1);
    press(u"1001"_s);
    boxes.answerNext(IDYES);
    inputs.answerNext(u"交班"_s);
    queueItem(u"pmiTurnTimeToZeroByHeadShip"_s)->trigger();
    EXPECT_EQ(logRows(u"清零"_s), technicians) << boxes.lastText().toStdString();
    EXPECT_EQ(board->Data().cdsWorkerQueueLog.ChangeCount(), 0) << "sent with the save";
    QSqlQuery records =
        store().exec(u"SELECT COUNT(*) FROM T_WORKERQUEUESTATISTICS WHERE F_TYPE = '清零'"_s);
    ASSERT_TRUE(records.next());
    EXPECT_EQ(records.value(0).toInt(), technicians);
}

// The round items in the classic board's words: a round added without a question only in the
// dynamic queue of type 3; a cancelled count does nothing, a wrong one is told.
TEST_F(RoomStateFrmQueueTest, TheRoundItemsAskTheirCountAsTheClassicBoardDoes)
{
    openQueue();
    EXPECT_EQ(queueItem(u"pmiPunish"_s)->text(), u"加轮数"_s);
    EXPECT_EQ(queueItem(u"pmiHortative"_s)->text(), u"减轮数"_s);
    RecordingInputBox inputs;
    press(u"1001"_s);
    inputs.cancelNext();
    queueItem(u"pmiHortative"_s)->trigger();
    ASSERT_EQ(inputs.asked().size(), 1);
    EXPECT_EQ(inputs.asked()[0].prompts, QStringList{u"请输入你要减的轮数:"_s});
    EXPECT_TRUE(boxes.shown().isEmpty());
    inputs.answerNext(u"x"_s);
    queueItem(u"pmiHortative"_s)->trigger();
    EXPECT_EQ(boxes.lastText(), u"输入的轮数不合法! "_s);

    gShopWorkerQueueParameter.WorkerQueueType = 1;
    gShopWorkerQueueParameter.DynamicQueueType = 3;
    inputs.answerNext(u"迟到"_s); // the reason, the only question
    queueItem(u"pmiPunish"_s)->trigger();
    ASSERT_EQ(inputs.asked().size(), 3);
    EXPECT_EQ(inputs.asked().last().caption, u"确定对【员工:1001】罚钟操作吗?"_s)
        << "the classic board asks with its own question mark";
    EXPECT_EQ(logRows(u"罚钟"_s), 1);
}

// Another station started 1004's clock after this board loaded his line: the board's clock
// start is refused by the server and says so; nothing is started twice.
TEST_F(RoomStateFrmQueueTest, AClockAnotherStationStartedFirstIsRefusedAndTold)
{
    bill(u"001-QC000001"_s, u"0010001"_s);
    store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
                 u"F_GATHERINGSUM, F_USERID) VALUES ('QC1', '001-QC000001', '0003', ?, ?, ?, "
                 u"'admin')"_s,
                 {money("1"), money("168"), money("168")});
    store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_HEADSHIPID, F_WORKERID, "
                 u"F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
                 u"VALUES ('WQC1', 'QC1', '01', '001-0004', 0, ?, ?, '1')"_s,
                 {money("1"), money("1")});
    openQueue();
    ASSERT_TRUE(rftWait([this] {
        TClientDataSet& lines = board->Data().cdsVConsumeStateClone;
        return lines.Active() && lines.Locate(u"F_ID"_s, OleVariant(u"QC1"_s));
    }));
    board->RefreshTimer()->stop();
    store().exec(u"UPDATE T_CONSUME SET F_STARTDATETIME = ? WHERE F_ID = 'QC1'"_s,
                 {Clock::currentDateTime()});
    press(u"1004"_s);
    queueItem(u"pmiWorker"_s)->trigger();
    EXPECT_EQ(boxes.lastText(), u"消费明细[QC1]已经起钟"_s);
    EXPECT_EQ(logRows(u"房态起钟"_s), 0) << "a refused clock keeps no log row";

    // Once the line is free again the board's start goes through with its row, in its words.
    store().exec(u"UPDATE T_CONSUME SET F_STARTDATETIME = NULL WHERE F_ID = 'QC1'"_s);
    boxes.clear();
    press(u"1004"_s);
    queueItem(u"pmiWorker"_s)->trigger();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    QSqlQuery row = store().exec(
        u"SELECT F_REMARK, F_WORKERID FROM T_WORKERQUEUELOG WHERE F_OPERATION = '房态起钟'"_s);
    ASSERT_TRUE(row.next());
    EXPECT_TRUE(row.value(0).toString().startsWith(u"员工:【1004】 【房间:"_s))
        << row.value(0).toString().toStdString();
    EXPECT_EQ(row.value(1).toString(), u"1004"_s);
    EXPECT_FALSE(row.next());
    EXPECT_EQ(board->Data().cdsWorkerQueueLog.ChangeCount(), 0) << "kept as sent";
}

// Answers Yes to every box and runs a step first, as the board's refresh may while a question
// is open; the texts are kept.
class AnsweringWhileAsked : public IMessageBoxService
{
public:
    explicit AnsweringWhileAsked(std::function<void()> aMeanwhile)
        : m_meanwhile(std::move(aMeanwhile)), m_previous(messageBoxService())
    {
        setMessageBoxService(this);
    }
    ~AnsweringWhileAsked() override { setMessageBoxService(m_previous); }
    int show(const QString& text, const QString&, std::uint64_t) override
    {
        texts << text;
        if (m_meanwhile)
            std::exchange(m_meanwhile, {})();
        return IDYES;
    }
    QStringList texts;

private:
    std::function<void()> m_meanwhile;
    IMessageBoxService* m_previous;
};

// 1004 has two lines not started. "起钟" asks before it starts them: No starts nothing; lines
// that changed while the question was open are not started in their place; Yes starts both
// with one log row. A headship list the lines cannot be filtered by is told, nothing sent.
TEST_F(RoomStateFrmQueueTest, AClockStartOfSeveralLinesAsksFirstAndStartsOnlyWhatWasAsked)
{
    bill(u"001-QC000002"_s, u"0010002"_s);
    for (const QString& id : {u"QD1"_s, u"QD2"_s}) {
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
                     u"F_GATHERINGSUM, F_USERID) VALUES (?, '001-QC000002', '0003', ?, ?, ?, "
                     u"'admin')"_s,
                     {id, money("1"), money("168"), money("168")});
        store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_HEADSHIPID, F_WORKERID, "
                     u"F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
                     u"VALUES (?, ?, '01', '001-0004', 0, ?, ?, '1')"_s,
                     {QString(u"W"_s + id), id, money("1"), money("1")});
    }
    openQueue();
    TClientDataSet& lines = board->Data().cdsVConsumeStateClone;
    ASSERT_TRUE(rftWait(
        [&lines] { return lines.Active() && lines.Locate(u"F_ID"_s, OleVariant(u"QD2"_s)); }));
    board->RefreshTimer()->stop();
    const auto started = [this] {
        QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_ID IN ('QD1', "
                                   u"'QD2') AND F_STARTDATETIME IS NOT NULL"_s);
        return q.next() ? q.value(0).toInt() : -1;
    };

    press(u"1004"_s);
    boxes.answerNext(IDNO);
    queueItem(u"pmiWorker"_s)->trigger();
    EXPECT_EQ(boxes.lastText(), u"工号:【1004】有多个未起钟项目! \r确认要全部起钟吗? \r"
                                u"您可以点击取消, 在开单界面对此技师的单个项目进行起钟. "_s);
    EXPECT_EQ(started(), 0);

    {
        // Meanwhile the board learnt that QD1 started elsewhere.
        AnsweringWhileAsked asked([&lines] {
            ASSERT_TRUE(lines.Locate(u"F_ID"_s, OleVariant(u"QD1"_s)));
            lines.Edit();
            lines.FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(Clock::now());
            lines.Post();
        });
        press(u"1004"_s);
        queueItem(u"pmiWorker"_s)->trigger();
        ASSERT_EQ(asked.texts.size(), 2);
        EXPECT_EQ(asked.texts[1], u"数据已变化,请重新操作!"_s);
    }
    EXPECT_EQ(started(), 0);
    EXPECT_EQ(logRows(u"房态起钟"_s), 0);

    const QString headships = board->Data().MinisterCostHeadShipIds;
    board->Data().MinisterCostHeadShipIds = u"'09"_s;
    boxes.clear();
    press(u"1004"_s);
    queueItem(u"pmiWorker"_s)->trigger();
    EXPECT_TRUE(boxes.lastText().startsWith(u"过滤异常, 请重新打开房态界面重试:"_s))
        << boxes.lastText().toStdString();
    board->Data().MinisterCostHeadShipIds = headships;
    EXPECT_EQ(started(), 0);

    // The board reads the lines again; Yes starts the two with one row.
    reloadBoard();
    ASSERT_TRUE(rftWait([&lines] {
        return lines.Active() && lines.Locate(u"F_ID"_s, OleVariant(u"QD1"_s)) &&
               lines.FieldByName(u"F_STARTDATETIME"_s)->IsNull();
    }));
    board->RefreshTimer()->stop();
    boxes.clear();
    boxes.answerNext(IDYES);
    press(u"1004"_s);
    queueItem(u"pmiWorker"_s)->trigger();
    EXPECT_EQ(boxes.shown().size(), 1) << boxes.lastText().toStdString();
    EXPECT_EQ(started(), 2);
    EXPECT_EQ(logRows(u"房态起钟"_s), 1);
}

// "上下钟明细" on a technician of the queue opens the shop's clock statistics for his number,
// modal.
TEST_F(RoomStateFrmQueueTest, TheClockDetailOpensForThePressedTechnician)
{
    QStringList numbers;
    QPointer<QWidget> opened;
    TBoardWindowsGateway::Install(TBoardWindow::WorkerQueueStatisticsDetail,
                                  [&](QWidget* aOwner, const TBoardWindowPreset& aPreset) {
                                      numbers << aPreset.WorkerNumber;
                                      opened = new QWidget(aOwner, Qt::Window);
                                      return opened.data();
                                  });
    const auto restore = qScopeGuard([&] {
        TBoardWindowsGateway::Install(TBoardWindow::WorkerQueueStatisticsDetail, {});
        delete opened.data();
    });
    gShopWorkerQueueParameter.IsUseWorkerQueue = true;
    openQueue();
    press(u"1004"_s);
    queueItem(u"pmmiWorkerQueueDetail"_s)->trigger();
    EXPECT_EQ(numbers, QStringList{u"1004"_s});
    ASSERT_FALSE(opened.isNull());
    EXPECT_EQ(opened->windowModality(), Qt::ApplicationModal);
}

// The queue menu's "打印满意卡" is the board's card print, with its checks.
TEST_F(RoomStateFrmQueueTest, TheQueueMenusSatisfactionCardIsTheBoardsPrint)
{
    TScopedFormRegistration window(u"TPrintSatisfyCardForm"_s,
                                   [](QWidget* aOwner) { return new QDialog(aOwner); });
    gShopWorkerQueueParameter.IsUseSatisfyCard = 1;
    openQueue();
    QAction* card = queueItem(u"pmmiSatisfyCardPrint"_s);
    ASSERT_TRUE(card->isEnabled());
    press(u"1004"_s);
    board->Data().cdsVConsumeState.Close();
    card->trigger();
    EXPECT_EQ(boxes.lastText(), u"当前没有消费数据，无法进行打印！"_s);
}

// A right press beside the technicians opens the queue menu only while the queue is in use;
// the menu as the cashier sees it.
TEST_F(RoomStateFrmQueueTest, ARightPressBesideTheTechniciansOpensTheMenuWithTheQueueInUse)
{
    openQueue();
    QMenu* menu = panel->QueueMenu();
    const QueueGrid::TLayout& layout = panel->Layout();
    const int rangeCol = layout.ColCount - 1;
    emit panel->Grid()->cellPressed(rangeCol, 2, Qt::RightButton, false);
    ASSERT_TRUE(rftWait([menu] { return menu->isVisible(); }, 2000));
    saveScreenshot(*menu, u"classic-board-queue-menu"_s);
    menu->hide();

    gShopWorkerQueueParameter.IsUseWorkerQueue = false;
    emit panel->Grid()->cellPressed(rangeCol, 2, Qt::RightButton, false);
    QTest::qWait(50);
    EXPECT_FALSE(menu->isVisible());
}

} // namespace roomStateFrmQueueTest
