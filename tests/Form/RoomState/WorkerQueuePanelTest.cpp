/*
 * Checks the queue board from the bottom up: the remaining-time calculation on consumption lines,
 * the layout of the technician grid, typed and menu commands, the prediction of who serves a
 * waiting line, and the panel and reminders built on them. Small builders fill client datasets
 * with lines, technicians and headships measured from one fixed time, and the tests hand those
 * datasets to the code and compare exact texts, cells and row counts. Message boxes and input
 * boxes are replaced by recorders whose answers are queued before the call that asks. Tests that
 * change the shop parameters or other globals put them back afterwards, because later tests read
 * the same globals. The server tests install a connection pool and shared data modules first and
 * remove them in reverse order.
 */
#include "RoomState/WorkerQueuePanel.h"
#include "QueueGrid.h"
#include "RoomState/BoardReminders.h"
#include "RoomState/ConsumeLineState.h"
#include "RoomState/PriorQueue.h"
#include "RoomState/QueueCommands.h"
#include "RoomState/RoomStateBoardLogic.h"
#include "RoomState/RoomStateWithFilterFrm.h"

#include "Screenshot.h"
#include "TestPorts.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "InputBox.h"
#include "MergedCellGrid.h"
#include "grid/DataSetGrid.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "TheWatchRoutines.h"
#include "datamodules/SharedDataModules.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The fixed present of the tests: expected minutes are worked out from 14:00, so results do not
// depend on when the tests run.
const QDateTime kWqtNow(QDate(2026, 3, 2), QTime(14, 0));

// Turns a distance in minutes into a time: 55 gives 13:05, and a negative value lies ahead of now,
// so -3000 is a start 50 hours in the future. The 60LL makes the multiplication 64-bit.
TDateTime wqtAgo(int minutes)
{
    return TDateTime::fromDateTime(kWqtNow.addSecs(-60LL * minutes));
}

// The consumption lines with the fields the calculation reads.
void wqtLineFields(TClientDataSet& ds)
{
    // Worker, goods and bill ids are text, which lets a line carry a sex such as 女 in F_WORKERID
    // while nobody is assigned yet.
    for (const char16_t* f : {u"F_ID", u"F_CONSUMEWORKERID", u"F_RECEIVEID", u"F_GOODSID",
                              u"F_WORKERID", u"F_ShowWORKERID", u"F_HEADSHIPID", u"F_USERID",
                              u"F_HANDBRANDID", u"F_ROOMSHOWID", u"f_headshipname"})
        ds.AddFieldDef(QString::fromUtf16(f), ftWideString, 30);
    // Tests also write these through SetAsCurrency when an exact four-decimal value matters.
    for (const char16_t* f : {u"F_STARTTIMES", u"F_AMOUNT", u"F_PRICE"})
        ds.AddFieldDef(QString::fromUtf16(f), ftFloat);
    for (const char16_t* f : {u"F_DELAY", u"F_ISNAMED", u"F_WALKTHROUGHINDEX", u"F_HEADSHIPLEVEL"})
        ds.AddFieldDef(QString::fromUtf16(f), ftInteger);
    for (const char16_t* f : {u"F_STARTDATETIME", u"F_ENDDATETIME", u"F_ENTERDATETIME",
                              u"F_WORKERENTERDATETIME", u"F_OUTDATETIME"})
        ds.AddFieldDef(QString::fromUtf16(f), ftDateTime);
    // The definitions have to be complete before this call, which creates the fields from them and
    // opens the dataset for appending.
    ds.CreateDataSet();
}

// Describes one line by distances in minutes. The tests fill it by position, so {60, 40, 30} means
// 60 booked minutes, started 40 minutes ago, ended 30 minutes after that. Reordering the members
// would silently change what those lists mean.
struct WqtLineSpec
{
    double startTimes = 60;
    std::optional<int> startedAgo = std::nullopt; // minutes; negative = in the future
    std::optional<int> endedAfter = std::nullopt; // minutes after the start
    // Minutes since the line was entered. It matters for lines that have not started, where the
    // waiting time is shown in place of the time left.
    int enteredAgo = 5;
    QString goods = u"0001"_s;
    QString worker = u"A1"_s;
    QString headship = u"01"_s;
};

// Posts one line and leaves the cursor on it, so a test can call Edit straight afterwards to
// change a further field. Two lines in one dataset need different ids, since tests locate them by
// F_ID; the consumption id is derived from it, L1 giving WL1.
void wqtAddLine(TClientDataSet& ds, const WqtLineSpec& s, const QString& id = u"L1"_s)
{
    ds.Append();
    ds.FieldByName(u"F_ID")->SetAsString(id);
    ds.FieldByName(u"F_CONSUMEWORKERID")->SetAsString(u"W"_s + id);
    ds.FieldByName(u"F_RECEIVEID")->SetAsString(u"R1"_s);
    ds.FieldByName(u"F_GOODSID")->SetAsString(s.goods);
    ds.FieldByName(u"F_WORKERID")->SetAsString(s.worker);
    ds.FieldByName(u"F_ShowWORKERID")->SetAsString(s.worker);
    ds.FieldByName(u"F_HEADSHIPID")->SetAsString(s.headship);
    ds.FieldByName(u"f_headshipname")->SetAsString(u"足疗"_s);
    ds.FieldByName(u"F_STARTTIMES")->SetAsFloat(s.startTimes);
    ds.FieldByName(u"F_AMOUNT")->SetAsFloat(1);
    ds.FieldByName(u"F_PRICE")->SetAsFloat(168);
    ds.FieldByName(u"F_ENTERDATETIME")->SetAsDateTime(wqtAgo(s.enteredAgo));
    ds.FieldByName(u"F_WORKERENTERDATETIME")->SetAsDateTime(wqtAgo(s.enteredAgo));
    // Without a start both dates stay null, which is what marks a waiting line, and an end given
    // without a start is ignored.
    if (s.startedAgo) {
        ds.FieldByName(u"F_STARTDATETIME")->SetAsDateTime(wqtAgo(*s.startedAgo));
        // The end is converted back to a distance from now: started 60 minutes ago and ended after
        // 40 gives 60 - 40 = 20 minutes ago, which is 13:40. Equal values, as in {45, 40, 40}, end
        // the line exactly at 14:00.
        if (s.endedAfter)
            ds.FieldByName(u"F_ENDDATETIME")->SetAsDateTime(wqtAgo(*s.startedAgo - *s.endedAfter));
    }
    ds.Post();
}

// Parameters shared by the calculation tests. With a threshold of 10 minutes, a line with 5
// minutes left gets the 催 mark and one with 30 left does not.
ConsumeLineState::TCalcParams wqtParams(bool stopClock = false)
{
    ConsumeLineState::TCalcParams p;
    p.Now = kWqtNow;
    p.ConsumeAwokeTime = 10;
    p.IsUseStopClock = stopClock;
    // Answers 60 minutes for whatever item is asked. Tests that need the minutes taken from the
    // line itself replace this with a function returning -1.
    p.GoodsMinutes = [](const QString&, const QDateTime&) { return 60; };
    return p;
}

// The queue as the load delivers it.
void wqtQueueFields(TClientDataSet& ds)
{
    // F_SCHEDULEID, F_AWOKE and the name fields are defined but left null by wqtAddTech, so a
    // technician here has no shift unless a test writes one.
    for (const char16_t* f : {u"F_WORKERID", u"F_ShowWORKERID", u"F_WORKERNAME", u"F_SEX",
                              u"F_HEADSHIPID", u"F_HEADSHIPNAME", u"F_HEADSHIPFLAG",
                              u"F_SCHEDULEID", u"F_AWOKE"})
        ds.AddFieldDef(QString::fromUtf16(f), ftWideString, 20);
    for (const char16_t* f : {u"F_WORKERSTATE", u"F_QUEUESTATE", u"F_CURRENTINDEX",
                              u"F_ORIGINALINDEX", u"F_REMAINSECOND", u"F_TRUNTIMES",
                              u"F_ISDRAWQUEUESTATE", u"F_ISTHEWATCH", u"F_ISNOCHECKOUT"})
        ds.AddFieldDef(QString::fromUtf16(f), ftInteger);
    ds.AddFieldDef(u"f_lastdatetime"_s, ftDateTime);
    ds.CreateDataSet();
    // Turns off the change log, so later edits go straight into the data and leave no pending
    // changes.
    ds.SetLogChanges(false);
}

// One technician of the queue, filled by position in the tests as number, headship, sex, state,
// index, queue state, turns, seconds left, original index and queue letter. New members belong at
// the end, or the existing lists shift.
struct WqtTech
{
    QString number;
    QString headship = u"01"_s;
    QString sex = u"女"_s;
    // As the tests use it: 1 is free, 2 on the clock, 3 has the hanging tag, 4 the stop tag and 6
    // is reserved.
    int state = 1;
    int index = 1;
    // A value of 1 makes the technician a prior one, shown with the letter 优 in the grid and
    // announced as 优钟; the default 2 shows no such letter.
    int queueState = 2;
    int turns = 0;
    int remain = 0;
    // Zero means not given, and the current index is then stored as the original one.
    int original = 0;
    int drawQueue = 0;
};

// Posts one technician whose id is the shown number with an A in front. Lines refer to this id, so
// worker A1 on a line and number 1 in the queue are the same person; a different prefix in one of
// the two builders would break every such match.
void wqtAddTech(TClientDataSet& ds, const WqtTech& t)
{
    ds.Append();
    ds.FieldByName(u"F_WORKERID")->SetAsString(u"A"_s + t.number);
    ds.FieldByName(u"F_ShowWORKERID")->SetAsString(t.number);
    ds.FieldByName(u"F_SEX")->SetAsString(t.sex);
    ds.FieldByName(u"F_HEADSHIPID")->SetAsString(t.headship);
    ds.FieldByName(u"F_WORKERSTATE")->SetAsInteger(t.state);
    ds.FieldByName(u"F_QUEUESTATE")->SetAsInteger(t.queueState);
    ds.FieldByName(u"F_CURRENTINDEX")->SetAsInteger(t.index);
    ds.FieldByName(u"F_ORIGINALINDEX")->SetAsInteger(t.original ? t.original : t.index);
    ds.FieldByName(u"F_REMAINSECOND")->SetAsInteger(t.remain);
    ds.FieldByName(u"F_TRUNTIMES")->SetAsInteger(t.turns);
    ds.FieldByName(u"F_ISDRAWQUEUESTATE")->SetAsInteger(t.drawQueue);
    ds.FieldByName(u"F_ISTHEWATCH")->SetAsInteger(0);
    ds.Post();
}

// Creates the headship list in the order of the rows given. The dataset must not have fields or be
// open yet, because the definitions are added here.
void wqtHeadShips(TClientDataSet& ds, const QList<std::pair<QString, QString>>& rows)
{
    ds.AddFieldDef(u"F_ID"_s, ftWideString, 10);
    ds.AddFieldDef(u"F_NAME"_s, ftWideString, 20);
    ds.AddFieldDef(u"F_ORDERINDEX"_s, ftInteger);
    ds.CreateDataSet();
    // The order index counts up from 1 with the rows, so the caller's list decides the order of
    // the blocks in the grid.
    int order = 1;
    for (const auto& [id, name] : rows)
        ds.AppendRecord({OleVariant(id), OleVariant(name), OleVariant(order++)});
}

// Chooses a screen width from which the layout arrives at the wanted number of technician columns.
// For 10 it is 60 + 60 + 600 = 720, and the grid then has 12 columns: the headship, ten places and
// the range at the right end.
QueueGrid::TParams wqtGrid(int columns)
{
    QueueGrid::TParams p;
    p.DefaultColWidth = 60;
    p.ScreenWidth = 60 + 60 + columns * 60; // the headship column's 60 and one column's width
    p.IsUseWorkerQueue = true;
    return p;
}

// A board stand-in that counts what the operations ask of it.
class WqtFakeBoard : public QueueCommands::IQueueBoard
{
public:
    // Both shops are the same, so the operations see a station working on its own shop.
    QString CurShopId() const override { return u"001"_s; }
    QString StationShopId() const override { return u"001"_s; }
    // Counts the requests to pause and ignores the ones to resume, so zero means an operation gave
    // up before it touched the refresh.
    void PauseRefresh(bool aPause) override { pauses += aPause ? 1 : 0; }
    // A notice follows a change that other rooms must learn of, so the tests read a count of 0 as
    // proof that nothing was sent.
    void NotifyRooms() override { ++notices; }
    // Stores worker id and headship id joined by a slash, such as A15/01, in call order.
    void Highlight(const QString& a, const QString& h) override { highlighted << a + u'/' + h; }
    void Reload() override {}
    void Announce(const QString&, const QString&) override {}
    void OpenWorkerLeave(const QString&) override {}
    void EndWorkerLeave(const QString&) override {}
    void WorkerOutOrBack(const QString&, const QString&, bool) override {}
    // Answers yes, so this question does not hold up an operation under test.
    bool CheckAutoPriorQueue(const QString&, const QString&) override { return true; }
    int pauses = 0;
    int notices = 0;
    QStringList highlighted;
};

} // namespace

// ---- remaining time

TEST(ConsumeLineStateTest, RemainingTimeTextsOfTheLines)
{
    // One row gives a line, the stop clock setting and the exact text expected, with its leading
    // blanks.
    struct Case
    {
        const char* what;
        WqtLineSpec line;
        bool stopClock;
        const char16_t* cost;
    };
    const Case cases[] = {
        {"55 of 60 minutes run: hastened", {60, 55}, false, u"  5催"},
        {"70 of 60 minutes run: three blanks, negative", {60, 70}, false, u"   -10催"},
        {"finished after 40 minutes", {60, 40, 40}, false, u"完成 20"},
        {"one blank between 10 and 100", {60, 30}, false, u" 30"},
        {"a start far ahead with stop clocks", {60, -3000}, true, u"正在停钟"},
        {"the same without stop clocks", {60, -3000}, false, u"3060"},
        {"an untimed item", {0}, false, u"无"},
        {"not started: minutes since entry", {60, std::nullopt, std::nullopt, 12}, false, u"12"},
    };
    for (const Case& c : cases) {
        // A new dataset for each case keeps one line in it, and the cursor stays on that line for
        // LineTimes, which is not given an id.
        TClientDataSet ds;
        wqtLineFields(ds);
        wqtAddLine(ds, c.line);
        const ConsumeLineState::TLineTimes t = ConsumeLineState::LineTimes(ds, wqtParams(c.stopClock));
        EXPECT_EQ(t.CostTimes, QString::fromUtf16(c.cost)) << c.what;
        EXPECT_EQ(t.WorkerCostTimes, QString::fromUtf16(c.cost)) << c.what;
    }
    // The padding follows the size: two blanks below 10, one from 10 up to 100 and none at 100.
    // Zero is the exception and gets no blanks.
    EXPECT_EQ(ConsumeLineState::RemainText(Currency(0), false), u"0"_s);
    EXPECT_EQ(ConsumeLineState::RemainText(Currency(100), false), u"100"_s);
    // The raw value counts ten-thousandths, so 95000 is 9.5; the fraction is kept and the two
    // blanks are still added.
    EXPECT_EQ(ConsumeLineState::RemainText(Currency::fromRaw(95000), false), u"  9.5"_s);
}

// Runs the calculation over a whole dataset with the queue attached and checks both sides: the
// values written into the lines and the marks left on the technicians they name.
TEST(ConsumeLineStateTest, TheCalculationStoresItsValuesAndMarksTheQueue)
{
    TClientDataSet lines;
    wqtLineFields(lines);
    wqtAddLine(lines, {60, 55}, u"L1"_s);
    // No start is given, so this line waits; its entry 7 minutes ago is the value expected later
    // in the technician's F_AWOKE.
    WqtLineSpec waiting{60, std::nullopt, std::nullopt, 7};
    waiting.worker = u"A2"_s;
    wqtAddLine(lines, waiting, u"L2"_s);
    TClientDataSet queue;
    wqtQueueFields(queue);
    WqtTech a1{u"1"_s};
    WqtTech a2{u"2"_s};
    wqtAddTech(queue, a1);
    wqtAddTech(queue, a2);
    // The queue is handed over by pointer and changed in place. Passing null instead, as other
    // tests do, calculates the lines alone.
    ConsumeLineState::CalculateLines(lines, wqtParams(), &queue, nullptr);
    // The calculation walks the dataset, so the cursor is set to the first line before its fields
    // are read.
    lines.First();
    EXPECT_EQ(lines.FieldByName(u"F_CostTimes")->AsString(), u"  5催"_s);
    // One unit at 168 each gives 168.
    EXPECT_EQ(lines.FieldByName(u"F_Sum")->AsCurrency().toString(), u"168"_s);
    // The running line marks its technician's cell for the queue letter; the waiting one
    // tells how long he has waited and that he has not come.
    ASSERT_TRUE(queue.Locate(u"F_WORKERID"_s, OleVariant(u"A1"_s)));
    EXPECT_EQ(queue.FieldByName(u"F_ISDRAWQUEUESTATE")->AsInteger(), 1);
    EXPECT_TRUE(queue.FieldByName(u"F_AWOKE")->AsString().isEmpty());
    ASSERT_TRUE(queue.Locate(u"F_WORKERID"_s, OleVariant(u"A2"_s)));
    // Text and not a number: the field holds the minutes waited, here the 7 since entry.
    EXPECT_EQ(queue.FieldByName(u"F_AWOKE")->AsString(), u"7"_s);
    EXPECT_EQ(queue.FieldByName(u"F_ISNOCHECKOUT")->AsInteger(), 1);
}

// Values binary floating point gets wrong: 45 x 1.1 is 49.50000000000001 there, and
// 1.2345 x 0.3 rounds to 0.3703 instead of 0.3704.
TEST(ConsumeLineStateTest, AmountAndRemainingTimeAreExactDecimals)
{
    TClientDataSet lines;
    wqtLineFields(lines);
    // With the amount raised to 1.1 the booked time is 45 x 1.1 = 49.5 minutes; 40 of them were
    // used, which leaves 9.5.
    wqtAddLine(lines, {45, 40, 40});
    // Works on the line just added, since the cursor is still there after the post.
    lines.Edit();
    // 11000 ten-thousandths are 1.1. Going through the raw value keeps a binary fraction out of
    // the input.
    lines.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency::fromRaw(11000));
    lines.Post();
    wqtAddLine(lines, {60, 30}, u"L2"_s);
    lines.Edit();
    // 1.2345 times the 0.3 below is 0.37035, exactly halfway between two four-decimal values, so
    // the rounding decides the result.
    lines.FieldByName(u"F_PRICE")->SetAsCurrency(Currency::fromRaw(12345));
    lines.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency::fromRaw(3000));
    lines.Post();
    ConsumeLineState::TCalcParams p = wqtParams();
    // With -1 the item supplies no length of its own, and the booked minutes come from the line,
    // F_STARTTIMES times F_AMOUNT.
    p.GoodsMinutes = [](const QString&, const QDateTime&) { return -1; };
    ConsumeLineState::CalculateLines(lines, p, nullptr, nullptr);
    ASSERT_TRUE(lines.Locate(u"F_ID"_s, OleVariant(u"L1"_s)));
    EXPECT_EQ(lines.FieldByName(u"F_CostTimes")->AsString(), u"完成  9.5"_s);
    // 168 x 1.1 = 184.8, which is 1848000 in ten-thousandths.
    EXPECT_EQ(lines.FieldByName(u"F_Sum")->AsCurrency(), Currency::fromRaw(1848000));
    ASSERT_TRUE(lines.Locate(u"F_ID"_s, OleVariant(u"L2"_s)));
    // The half is rounded up: 0.37035 becomes 0.3704.
    EXPECT_EQ(lines.FieldByName(u"F_Sum")->AsCurrency(), Currency::fromRaw(3704));
}

// Fixes the texts for a room tile down to the blanks and the \n\r line ends, because they are
// shown as they are built.
TEST(ConsumeLineStateTest, TileHintAndCaption)
{
    // This dataset is never opened. The builder must accept that and return the caption with a
    // zero total and an empty hint.
    TClientDataSet none;
    EXPECT_EQ(ConsumeLineState::BuildTileHint(none).Caption, u"备忘:     总额：0 "_s);
    EXPECT_TRUE(ConsumeLineState::BuildTileHint(none).Hint.isEmpty());

    TClientDataSet cw;
    for (const char16_t* f : {u"F_ID", u"F_RECEIVEID", u"F_WORKSTR", u"F_ROOMSHOWID",
                              u"F_HANDBRANDSHOWID", u"F_GOODSNAME", u"F_RECEIVEREMARK"})
        cw.AddFieldDef(QString::fromUtf16(f), ftWideString, 40);
    cw.AddFieldDef(u"F_SUM"_s, ftCurrency);
    cw.CreateDataSet();
    // Two bills with one line each, so the change of F_RECEIVEID between the rows starts a new
    // block in the hint.
    cw.AppendRecord({u"1", u"B1", u"12 小红", u"101", u"", u"足疗", u"常客", Currency::fromDouble(168)});
    cw.AppendRecord({u"2", u"B2", u"", u"101", u"", u"茶", u"", Currency::fromDouble(20)});
    const ConsumeLineState::TTileHint h = ConsumeLineState::BuildTileHint(cw);
    // A block opens with the bill number and its remark, then the column heads, then one row per
    // line with an empty hand brand leaving just its padding.
    EXPECT_TRUE(h.Hint.startsWith(u"【B1】:常客\n\r 房间   手牌   项目        员工     单价 \n\r"
                                  u"101           足疗12 小红    168"_s))
        << h.Hint.toStdString();
    // A block that is followed by another ends with its count, its own total of 168 and a dashed
    // line before the next bill number.
    EXPECT_TRUE(h.Hint.contains(u"数量：1  消费总额:168\n\r-------------------------------\n\r【B2】"_s));
    // The last block has no dashed line after it, and its total line has three blanks where the
    // earlier block has two.
    EXPECT_TRUE(h.Hint.endsWith(u"\n\r数量：1   消费总额:20"_s));
    // The caption runs through both bills: each line adds its room and item, and 员工 appears just
    // for the line that has a worker text.
    EXPECT_EQ(h.Caption, u"备忘:常客     总额：20  房间：101 足疗 员工：12 小红 房间：101 茶"_s);
}

TEST(ConsumeLineStateTest, GridFilterParts)
{
    // With nothing chosen the text is 1=1, a condition that every row meets, so the result can be
    // used as a filter without a special case for none.
    ConsumeLineState::TFilterInput in;
    EXPECT_EQ(ConsumeLineState::GridFilterText(in), u"1=1"_s);
    in.OverTimeLimit = kWqtNow;
    in.OnlyWait = true;
    in.OnlyOverTime = true;
    const QString both = ConsumeLineState::GridFilterText(in);
    // The two choices are alternatives, joined by "or" inside one pair of brackets. A line counts
    // as waiting when its worker is a sex or 随意, or when it is a named line entered by the user
    // 澜穹盒1; it is overdue when it has an assigned worker, booked time, no start and an entry
    // before the limit.
    EXPECT_EQ(both, u"((F_WORKERID in ('男', '女','随意') or (F_ISNAMED = 1 and F_USERID = '澜穹盒1')) or "
                    u"((not F_WORKERID in ('男', '女','随意')) AND (F_STARTTIMES <> 0 ) and "
                    u"F_STARTDATETIME is null and F_ENTERDATETIME < '2026-03-02 14:00:00'))"_s);
    // The limit stays set, but without this choice it no longer appears in the text.
    in.OnlyOverTime = false;
    in.TileCondition = u"F_ROOMSHOWID='101'"_s;
    in.OnlySelectRoom = true;
    in.FilterMinister = true;
    in.MinisterCostHeadShipIds = u"'09'"_s;
    // The tile, the waiting choice and the headship exclusion narrow the result together, so they
    // are joined by "and". The headship ids arrive already quoted and go into the brackets
    // unchanged.
    EXPECT_EQ(ConsumeLineState::GridFilterText(in),
              u"F_ROOMSHOWID='101' and (F_WORKERID in ('男', '女','随意') or (F_ISNAMED = 1 and "
              u"F_USERID = '澜穹盒1')) and  not F_HEADSHIPID in ('09')"_s);

    // The dataset evaluates the texts: a waiting line, a line not started in time, a running one.
    TClientDataSet lines;
    wqtLineFields(lines);
    // The worker is a sex, so this line passes as waiting whatever its entry time is.
    WqtLineSpec wait{60, std::nullopt, std::nullopt, 3};
    wait.worker = u"女"_s;
    wqtAddLine(lines, wait, u"L1"_s);
    // Worker A1 is assigned but has not started, and the entry was 40 minutes ago, at 13:20.
    wqtAddLine(lines, {60, std::nullopt, std::nullopt, 40}, u"L2"_s);
    // Started at 13:40, so it meets neither alternative.
    wqtAddLine(lines, {60, 20}, u"L3"_s);
    lines.SetFilter(both);
    lines.SetFiltered(true);
    EXPECT_EQ(lines.RecordCount(), 2) << "the waiting line and the one entered before 14:00";
    in = {};
    // The input was reset just before, which clears the tile, the room and the headship choices of
    // the earlier text.
    in.OnlyWait = true;
    in.OnlyOverTime = true;
    // One hour back puts the limit at 13:00, so the line entered at 13:20 drops out and the
    // waiting one remains.
    in.OverTimeLimit = kWqtNow.addSecs(-60 * 60);
    lines.SetFilter(ConsumeLineState::GridFilterText(in));
    EXPECT_EQ(lines.RecordCount(), 1) << "13:20 is not before 13:00";
}

// ---- queue grid

TEST(QueueGridTest, BlocksRowsAndRangesByHeadship)
{
    // The headship list, not the queue, decides which blocks can appear and in what order.
    TClientDataSet heads, queue;
    wqtHeadShips(heads, {{u"00"_s, u"空职"_s}, {u"01"_s, u"足疗"_s}, {u"02"_s, u"按摩"_s}});
    wqtQueueFields(queue);
    // Twelve technicians in ten places need two rows: index 12 goes to row 2 + (12 - 1) / 10 = 3
    // and column (12 - 1) % 10 + 1 = 2.
    for (int i = 1; i <= 12; ++i)
        wqtAddTech(queue, {QString::number(i), u"01"_s, u"女"_s, 1, i});
    // The index starts again at 1 in each headship, so this one stands in the first column of his
    // own block.
    wqtAddTech(queue, {u"50"_s, u"02"_s, u"男"_s, 1, 1});
    QueueGrid::PrepareQueueOrder(queue, 0);
    // Cells are addressed as column, then row. Rows 0 and 1 are headers, column 0 holds the
    // headship and the last column the range of places in that row.
    const QueueGrid::TLayout L = QueueGrid::Build(wqtGrid(10), {&queue, &heads});
    EXPECT_EQ(L.A, 10);
    EXPECT_EQ(L.ColCount, 12);
    // The empty headship takes no rows: the first block starts on row 2.
    EXPECT_EQ(L.Cell(0, 2), u"足疗"_s);
    // The range names the places of the row and not the technicians present, so the second row
    // says 11-20 with two people in it.
    EXPECT_EQ(L.Cell(11, 2), u"1-10"_s);
    EXPECT_EQ(L.Cell(11, 3), u"11-20"_s);
    EXPECT_EQ(L.Cell(0, 4), u"按摩"_s);
    EXPECT_EQ(L.RowCount, 5);
    // A number is followed by one character for its letter; with no letter that is a blank, so
    // comparisons must include it.
    EXPECT_EQ(L.Cell(1, 2), u"1 "_s);
    EXPECT_EQ(L.Cell(2, 3), u"12 "_s);
    EXPECT_EQ(L.Cell(1, 4), u"50 "_s);
    EXPECT_EQ(L.Cell(11, 1), u"序号"_s);
    EXPECT_EQ(L.Cell(10, 1), u"10"_s);
    EXPECT_EQ(L.Cell(0, 0), u"职务"_s);
    EXPECT_EQ(L.Cell(1, 0), u"当前顺序"_s);
    EXPECT_TRUE(L.HasLegend());
    // Row 3 is the second row of the first block and still answers with that block's headship,
    // while the header row 1 belongs to none.
    EXPECT_EQ(QueueGrid::GetRowHeadShipID(L, 3, 0, &heads), u"01"_s);
    EXPECT_EQ(QueueGrid::GetRowHeadShipID(L, 4, 0, &heads), u"02"_s);
    EXPECT_TRUE(QueueGrid::GetRowHeadShipID(L, 1, 0, &heads).isEmpty());
}

TEST(QueueGridTest, PositionsFollowTheQueueIndexWhateverTheDatasetOrder)
{
    TClientDataSet heads, queue;
    wqtHeadShips(heads, {{u"01"_s, u"足疗"_s}});
    wqtQueueFields(queue);
    // With ten places per row, index 15 falls at row 2 + 14 / 10 = 3 and column 14 % 10 + 1 = 5.
    // The gap at 12 to 14 stays empty.
    wqtAddTech(queue, {u"7"_s, u"01"_s, u"女"_s, 1, 15});
    for (int i = 1; i <= 11; ++i)
        wqtAddTech(queue, {QString::number(100 + i), u"01"_s, u"女"_s, 1, i});
    queue.SetIndexFieldNames(u"F_ShowWORKERID"_s); // an order unrelated to the queue index
    const QueueGrid::TLayout L = QueueGrid::Build(wqtGrid(10), {&queue, &heads});
    EXPECT_EQ(L.Cell(5, 3), u"7 "_s) << "index 15 sits in the second row, column 5";
    // Number 111 has index 11 and therefore opens the second row, although text order by number
    // would put it near the end.
    EXPECT_EQ(L.Cell(1, 3), u"111 "_s);
}

TEST(QueueGridTest, TheFourOrders)
{
    TClientDataSet heads, queue;
    wqtHeadShips(heads, {{u"01"_s, u"足疗"_s}});
    wqtQueueFields(queue);
    // number, current index, original index, seconds left
    wqtAddTech(queue, {u"3"_s, u"01"_s, u"女"_s, 2, 1, 2, 0, 900, 2});
    wqtAddTech(queue, {u"1"_s, u"01"_s, u"女"_s, 2, 2, 2, 0, 300, 3});
    wqtAddTech(queue, {u"2"_s, u"01"_s, u"女"_s, 2, 3, 2, 0, 600, 1});
    struct Case
    {
        int order;
        const char16_t* cells[3];
    };
    // The current index gives 3, 1, 2 for order 0, and the original index gives 2, 3, 1 for order
    // 2. Rising numbers and rising seconds (300, 600, 900) both give 1, 2, 3, the row expected for
    // orders 1 and 3.
    const Case cases[] = {{0, {u"3 ", u"1 ", u"2 "}},
                          {1, {u"1 ", u"2 ", u"3 "}},
                          {2, {u"2 ", u"3 ", u"1 "}},
                          {3, {u"1 ", u"2 ", u"3 "}}};
    for (const Case& c : cases) {
        // Sorts the queue and selects the matching index before the layout is built. The same
        // order number goes into GridShowWorkerType below, so the sorted dataset and the layout
        // agree.
        QueueGrid::PrepareQueueOrder(queue, c.order);
        EXPECT_EQ(queue.IndexName(), QueueGrid::OrderIndexName(c.order));
        QueueGrid::TParams p = wqtGrid(10);
        p.GridShowWorkerType = c.order;
        const QueueGrid::TLayout L = QueueGrid::Build(p, {&queue, &heads});
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(L.Cell(1 + i, 2), QString::fromUtf16(c.cells[i])) << "order " << c.order;
    }
    EXPECT_EQ(QueueGrid::OrderHeaderColor(3, 2), QColor(232, 171, 203));
    EXPECT_EQ(QueueGrid::OrderHeaderColor(1, 2), QColor(0, 128, 128));
}

TEST(QueueGridTest, MenAndWomenBlocksLettersAndMarks)
{
    TClientDataSet heads, queue, noShift;
    wqtHeadShips(heads, {{u"01"_s, u"足疗"_s}});
    wqtQueueFields(queue);
    // The two ones at the end of the state values are the index and the prior queue state,
    // followed by 7 turns.
    wqtAddTech(queue, {u"1"_s, u"01"_s, u"男"_s, 1, 1, 1, 7});           // waiting, prior clock
    wqtAddTech(queue, {u"2"_s, u"01"_s, u"女"_s, 6, 2, 2, 23});          // reserved
    wqtAddTech(queue, {u"3"_s, u"01"_s, u"女"_s, 2, 3, 2, 0, 0, 0, 1});  // on clock, queue letter
    // The list of those without a shift holds worker ids, so A1 stands for the technician shown as
    // 1.
    noShift.AddFieldDef(u"F_ARCHIVESID"_s, ftWideString, 10);
    noShift.CreateDataSet();
    noShift.AppendRecord({u"A1"});
    QueueGrid::TParams p = wqtGrid(10);
    // Splits the headship into a block for men and one for women. Places are then counted inside
    // the block: index 2 and 3 are the first two women and stand in columns 1 and 2.
    p.DrawWokerModel = 1;
    p.IsGridShowTurns = true;
    p.IsAutoDisposeSchedule = true;
    QueueGrid::TSources s{&queue, &heads};
    s.CurDayNoSchedule = &noShift;
    const QueueGrid::TLayout L = QueueGrid::Build(p, s);
    EXPECT_EQ(L.Cell(0, 2), u"足疗男"_s);
    EXPECT_EQ(L.Cell(0, 3), u"足疗女"_s);
    EXPECT_EQ(QueueGrid::GetRowHeadShipID(L, 3, 1, &heads), u"01"_s) << "the sex is dropped";
    // The letter comes from three different fields: 优 from the queue state, 约 from the reserved
    // state 6 and 排 from the queue letter flag.
    EXPECT_EQ(L.Cell(1, 2), u"1优"_s);
    EXPECT_EQ(L.Cell(1, 3), u"2约"_s);
    EXPECT_EQ(L.Cell(2, 3), u"3排"_s);
    // Seven turns are drawn as a circled number, 23 turns as plain digits since the signs end at
    // 20, and no turns leave the mark empty.
    EXPECT_EQ(L.Marks.value(QPoint(1, 2)).TurnTimes, u"⑦"_s);
    EXPECT_EQ(L.Marks.value(QPoint(1, 3)).TurnTimes, u"23"_s);
    EXPECT_TRUE(L.Marks.value(QPoint(2, 3)).TurnTimes.isEmpty());
    EXPECT_EQ(L.NoScheduleWorkers, QStringList{u"A1"_s});

    QueueGrid::TLegendParams lp;
    // Just two counts are supplied, the second one empty. The legend shows 0 for the empty one as
    // well as for those missing from the list.
    lp.Counts = {u"3"_s, u""_s};
    // The count of those without a shift is taken from the layout, so the layout has to be built
    // before the legend.
    lp.NoScheduleCount = int(L.NoScheduleWorkers.size());
    const QList<QueueGrid::TLegendItem> legend = QueueGrid::Legend(lp);
    ASSERT_EQ(legend.size(), 7) << "the day's clock counts are on the board's status line";
    EXPECT_EQ(legend[0].Text, u"待钟(3)"_s);
    EXPECT_EQ(legend[1].Text, u"上钟(0)"_s);
    EXPECT_EQ(legend[5].Text, u"待加(0)"_s) << "reservations stay out without their parameter";
    EXPECT_EQ(legend[6].Text, u"无班次(1)"_s);
    EXPECT_EQ(legend[6].X, 523 - 65);

    // A waiting technician without a shift is silver.
    const QueueGrid::TCellStyle silver =
        QueueGrid::TechnicianStyle({&queue, nullptr, nullptr, &L.NoScheduleWorkers}, u"A1"_s, u"01"_s);
    // The style lookup gets a pointer to the list inside the layout, which therefore has to live
    // as long as the call.
    EXPECT_EQ(silver.Brush, QColor(192, 192, 192));
    EXPECT_TRUE(silver.Bold);
}

// The signs change series after ten: up to 10 they are circled, from 11 to 20 they stand in
// brackets. Each series needs its own starting character, which is why the values on both sides of
// the change are tested.
TEST(QueueGridTest, TurnMarksAndNarrowGrids)
{
    EXPECT_EQ(QueueGrid::TurnMark(1), u"①"_s);
    EXPECT_EQ(QueueGrid::TurnMark(10), u"⑩"_s);
    EXPECT_EQ(QueueGrid::TurnMark(11), u"⑾"_s);
    EXPECT_EQ(QueueGrid::TurnMark(20), u"⒇"_s);
    EXPECT_TRUE(QueueGrid::TurnMark(0).isEmpty());
    TClientDataSet heads, queue;
    wqtHeadShips(heads, {{u"01"_s, u"足疗"_s}});
    wqtQueueFields(queue);
    wqtAddTech(queue, {u"1"_s});
    // Three places plus the headship and range columns make 5 columns, too few for the order
    // captions and the legend.
    const QueueGrid::TLayout L = QueueGrid::Build(wqtGrid(3), {&queue, &heads});
    EXPECT_EQ(L.ColCount, 5);
    EXPECT_FALSE(L.HasLegend());
    EXPECT_TRUE(L.Cell(1, 0).isEmpty()) << "no order captions under 6 columns";
}

// A cell's last clock time never covers its number: beside it when both fit on the top line,
// else on the line below with the reminder at that line's left.
TEST(QueueGridTest, TheClockTimeKeepsClearOfTheNumber)
{
    // A cell away from the origin, so a calculation that forgets the cell's own left or top edge
    // fails.
    const QRect cell(80, 120, 80, 60);
    // Widths in pixels of the number and of the time, whether there is a time, and whether it must
    // move to the lower line. In a cell 80 wide, 42 + 32 = 74 still fits on one line, while 44 +
    // 32 = 76 does not; without a time nothing moves, even at 46 + 34.
    struct Case
    {
        int number, clock;
        bool hasClock, below;
    } cases[] = {{20, 32, true, false},
                 {46, 34, true, true},
                 {46, 34, false, false},
                 {42, 32, true, false},
                 {44, 32, true, true}};
    for (const Case& k : cases) {
        const QueueGrid::TMarkPlaces m =
            QueueGrid::MarkPlaces(cell, k.number, 17, k.clock, 16, 60, k.hasClock);
        // Rebuilds the area the number takes, 2 pixels in and 1 down from the corner of the cell,
        // to compare it with the place given to the time.
        const QRect number(cell.left() + 2, cell.top() + 1, k.number, 17);
        // The time is flush with the right of its area. QRect::right() is the last pixel inside,
        // so the left edge needs the + 1: a right of 157 and a width of 32 start at 126.
        const QRect clock(m.Clock.right() - k.clock + 1, m.Clock.top(), k.clock, m.Clock.height());
        SCOPED_TRACE(k.number);
        EXPECT_EQ(m.Clock.top() > cell.top() + 1, k.below);
        EXPECT_TRUE(cell.contains(m.Clock)) << "the time stays inside its cell";
        // Without a time its area may lie anywhere in the cell, so an overlap with the number has
        // no meaning.
        if (k.hasClock) {
            EXPECT_FALSE(number.intersects(clock));
        }
        if (k.below) {
            EXPECT_EQ(m.AwokeAlign, Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
}

TEST(QueueGridTest, MergedCellsAnswerForTheirBlock)
{
    TMergedCellGrid grid;
    grid.setColCount(4);
    grid.setRowCount(4);
    // Joins one column and three rows starting at column 0, row 1, so rows 1 to 3 act as one cell.
    grid.mergeCells(0, 1, 1, 3);
    // Writes through the lowest row of the block; reading the top row returns the same text
    // because both lead to the base cell.
    grid.setCell(0, 3, u"足疗"_s);
    EXPECT_EQ(grid.cell(0, 1), u"足疗"_s);
    EXPECT_EQ(grid.baseCell(0, 2), QPoint(0, 1));
    // A covered cell reports the rectangle of the whole block and not its own row.
    EXPECT_EQ(grid.cellRect(0, 2).height(), 3 * grid.rowHeight(1));
    grid.setDefaultColWidth(50);
    grid.setDefaultRowHeight(20);
    // With columns 50 wide and rows 20 high, x 120 lies past two columns and y 45 past two rows.
    EXPECT_EQ(grid.cellAt(QPoint(120, 45)), QPoint(2, 2));
}

// ---- commands and operations

TEST(QueueCommandsTest, CommandTexts)
{
    struct Case
    {
        const char16_t* text;
        bool valid;
        const char16_t* number;
        char16_t letter; // 0: none
    };
    // A trailing letter is split off and made upper case, and blanks around the text are dropped.
    // A single character is too short to be a command. The b in 12b is no command letter and stays
    // part of the number, so the command is valid and has no letter.
    const Case cases[] = {{u"12a", true, u"12", u'A'}, {u"12A", true, u"12", u'A'},
                          {u" 12/ ", true, u"12", u'/'}, {u"12", true, u"12", 0},
                          {u"1", false, u"", 0},         {u"7+", true, u"7", u'+'},
                          {u"12b", true, u"12b", 0}};
    for (const Case& c : cases) {
        const QueueCommands::TCommand cmd = QueueCommands::ParseCommand(QString::fromUtf16(c.text));
        EXPECT_EQ(cmd.Valid, c.valid) << QString::fromUtf16(c.text).toStdString();
        // The remaining fields have no meaning for an invalid command.
        if (!c.valid)
            continue;
        EXPECT_EQ(cmd.WorkerNumber, QString::fromUtf16(c.number));
        // Checks that the letter is present before the code below reads it out of the optional.
        EXPECT_EQ(cmd.Letter.has_value(), c.letter != 0);
        if (c.letter) {
            EXPECT_EQ(*cmd.Letter, QChar(c.letter));
        }
    }
}

TEST(QueueCommandsTest, StateChecksOfLettersAndMenuItems)
{
    TClientDataSet q;
    wqtQueueFields(q);
    // One technician per state: 12 on the clock, 13 with the hanging tag, 14 with the stop tag and
    // 15 free. The shown number goes into the message and the id finds the row.
    wqtAddTech(q, {u"12"_s, u"01"_s, u"女"_s, 2});
    wqtAddTech(q, {u"13"_s, u"01"_s, u"女"_s, 3});
    wqtAddTech(q, {u"14"_s, u"01"_s, u"女"_s, 4});
    wqtAddTech(q, {u"15"_s, u"01"_s, u"女"_s, 1});
    using QueueCommands::CommandRefusal;
    // An empty text means allowed; anything else is the message to show. The checks run both ways:
    // some letters are refused in a given state, others are refused outside it, as * is without a
    // hanging tag.
    EXPECT_EQ(CommandRefusal(u'/', u"12"_s, u"A12"_s, q), u"技师12处于上钟状态，您不能进行此操作!"_s);
    EXPECT_TRUE(CommandRefusal(u'A', u"15"_s, u"A15"_s, q).isEmpty());
    EXPECT_EQ(CommandRefusal(u'*', u"15"_s, u"A15"_s, q), u"技师15不处于挂牌状态，您不能进行此操作!"_s);
    EXPECT_EQ(CommandRefusal(u'S', u"13"_s, u"A13"_s, q), u"技师13不处于停牌状态，您不能进行此操作!"_s);
    EXPECT_EQ(CommandRefusal(u'Z', u"14"_s, u"A14"_s, q), u"技师14处于停牌状态，您不能进行此操作!"_s);
    // The builder leaves the shift field null, which is the case this letter refuses.
    EXPECT_EQ(CommandRefusal(u'D', u"15"_s, u"A15"_s, q), u"【员工:15】没有班次!"_s);
    EXPECT_EQ(CommandRefusal(u'F', u"15"_s, u"A15"_s, q), u"【员工:15】是休息状态!"_s);

    using I = QueueCommands::TMenuItem;
    // The menu check takes the leave question as a function. Both options default to false, so
    // most calls describe a technician who is not on leave.
    const auto refusal = [&q](I item, const char16_t* n, bool suspendOffDuty = false, bool leave = false) {
        return QueueCommands::MenuRefusal(item, QString::fromUtf16(n), u"A"_s + QString::fromUtf16(n), q,
                                          suspendOffDuty, [leave](const QString&) { return leave; });
    };
    EXPECT_EQ(refusal(I::Suspend, u"12"), u"技师12处于上钟状态，您不能进行此操作!"_s);
    EXPECT_TRUE(refusal(I::Suspend, u"14").isEmpty()) << "a stopped technician may hang his tag";
    EXPECT_TRUE(refusal(I::Stop, u"13").isEmpty()) << "a hanging technician may stop";
    // The state itself would allow lifting the tag, so the refusal comes from the leave alone.
    EXPECT_EQ(refusal(I::CancelSuspend, u"13", false, true), u"技师请假或未销假,请先销假!"_s);
    EXPECT_EQ(refusal(I::OverTime, u"14"), u"技师14处于停牌状态，您不能进行此操作!"_s);
    // The flag lifts the ban on overtime for a stopped technician, who is refused one line
    // earlier.
    EXPECT_TRUE(refusal(I::OverTime, u"14", true).isEmpty());
}

// The two boards word and check the tag items apart: the classic board asks about a leave
// only before lifting a stop tag, and its stop-tag texts end with a blank.
TEST(QueueCommandsTest, TheBoardsCheckALeaveBeforeLiftingTheirOwnTags)
{
    TClientDataSet q;
    wqtQueueFields(q);
    wqtAddTech(q, {u"12"_s, u"01"_s, u"女"_s, 2});
    wqtAddTech(q, {u"13"_s, u"01"_s, u"女"_s, 3});
    wqtAddTech(q, {u"14"_s, u"01"_s, u"女"_s, 4});
    using I = QueueCommands::TMenuItem;
    // The last text is compared exactly, trailing blank included, since that blank is part of the
    // difference between the boards.
    struct Case
    {
        I item;
        const char16_t* number;
        bool onLeave, classic;
        const char16_t* refusal;
    };
    // The same item and technician appear with classic on and off. Lifting the hanging tag of 13
    // on leave passes on the classic board and is refused on the other.
    const Case cases[] = {
        {I::CancelStop, u"14", true, true, u"技师请假或未销假,请先销假! "},
        {I::CancelStop, u"14", true, false, u"技师请假或未销假,请先销假!"},
        {I::CancelSuspend, u"13", true, true, u""},
        {I::CancelSuspend, u"13", true, false, u"技师请假或未销假,请先销假!"},
        {I::CancelStop, u"14", false, true, u""},
        {I::Stop, u"12", false, true, u"技师12处于上钟状态，您不能进行此操作! "},
        {I::Stop, u"12", false, false, u"技师12处于上钟状态，您不能进行此操作!"},
        {I::CancelStop, u"13", false, true, u"技师13不处于停牌状态，您不能进行此操作! "},
        {I::CancelSuspend, u"14", false, true, u"技师14不处于挂牌状态，您不能进行此操作!"},
        {I::Suspend, u"12", false, true, u"技师12处于上钟状态，您不能进行此操作!"},
    };
    for (const Case& c : cases) {
        // Collects the ids the leave question was asked for. For hanging or stopping it must stay
        // empty, so these items do not depend on leave data being at hand.
        QStringList asked;
        const QString got = QueueCommands::MenuRefusal(
            c.item, QString::fromUtf16(c.number), u"A"_s + QString::fromUtf16(c.number), q, false,
            [&](const QString& a) {
                asked << a;
                return c.onLeave;
            },
            c.classic);
        EXPECT_EQ(got, QString::fromUtf16(c.refusal))
            << int(c.item) << " " << QString::fromUtf16(c.number).toStdString() << " " << c.classic;
        if (c.item == I::Stop || c.item == I::Suspend) {
            EXPECT_TRUE(asked.isEmpty()) << "a tag hung or stopped asks no leave";
        }
    }
}

// Gives the operations a board logic filled by hand and the counting board, with no server behind
// them. Technician 12 is on the clock and 15 is free in the working queue; the other two queue
// datasets hold 15 alone.
class QueueOperationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The parameters are one global shared by all tests, so the whole structure is kept here
        // and put back in TearDown.
        savedShop = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter.WorkerQueueType = 0;
        wqtQueueFields(logic.cdsVWorkerQueueTmp);
        wqtAddTech(logic.cdsVWorkerQueueTmp, {u"12"_s, u"01"_s, u"女"_s, 2});
        wqtAddTech(logic.cdsVWorkerQueueTmp, {u"15"_s, u"01"_s, u"女"_s, 1});
        wqtQueueFields(logic.cdsVWorkerQueue);
        wqtAddTech(logic.cdsVWorkerQueue, {u"15"_s, u"01"_s, u"女"_s, 1});
        wqtQueueFields(logic.cdsVWorkerQueueClone);
        wqtAddTech(logic.cdsVWorkerQueueClone, {u"15"_s, u"01"_s, u"女"_s, 1});
        wqtHeadShips(logic.cdsHeadShipTmp, {{u"01"_s, u"足疗"_s}});
    }
    void TearDown() override { gShopWorkerQueueParameter = savedShop; }

    TRoomStateBoardLogic logic;
    WqtFakeBoard board;
    // Keeps references to the two members above it. Members are created in the order they are
    // declared, so this one has to stay below them.
    QueueCommands::TQueueOperations ops{logic, board};
    RecordingMessageBox boxes;
    RecordingInputBox inputs;
    TShopWorkerQueueParameter savedShop;
};

TEST_F(QueueOperationsTest, ARefusedCommandKeepsItsTextAndHighlightsNobody)
{
    // False tells the caller to leave the typed text where it is; true lets it be cleared, even
    // for input that does nothing.
    EXPECT_FALSE(ops.RunCommand(u"12/"_s, u"足疗"_s));
    EXPECT_EQ(boxes.lastText(), u"技师12处于上钟状态，您不能进行此操作!"_s);
    EXPECT_TRUE(board.highlighted.isEmpty());
    // A number alone only highlights; one character does nothing at all.
    EXPECT_TRUE(ops.RunCommand(u"15"_s, u"足疗"_s));
    EXPECT_EQ(board.highlighted, QStringList{u"A15/01"_s});
    EXPECT_TRUE(ops.RunCommand(u"1"_s, u"足疗"_s));
    EXPECT_EQ(board.highlighted.size(), 1);
}

TEST_F(QueueOperationsTest, ATurnCountThatIsNoNumberChangesNothing)
{
    // Answers have to be queued before the call, because the box is answered while the operation
    // is still running.
    inputs.answerNext(u"abc"_s);
    // The last argument false selects taking turns away, as the prompt with 减 shows.
    EXPECT_FALSE(ops.ChangeTurns(u"A15"_s, u"15"_s, u"01"_s, false));
    EXPECT_EQ(boxes.lastText(), u"输入的轮数不合法!"_s);
    ASSERT_EQ(inputs.asked().size(), 1);
    EXPECT_EQ(inputs.asked()[0].caption, u"轮数输入"_s);
    EXPECT_EQ(inputs.asked()[0].prompts, QStringList{u"请输入你要减的轮数:"_s});
    EXPECT_EQ(board.notices, 0);
}

TEST_F(QueueOperationsTest, ACancelledReasonSendsNoNotice)
{
    // Cancelling must end the operation before the refresh is paused, so neither a pause nor a
    // notice may be counted.
    inputs.cancelNext();
    EXPECT_FALSE(ops.ChangeWorkerQueueState(u"A15"_s, u"15"_s, 1, u"优钟"_s, u"1"_s, u"01"_s));
    ASSERT_EQ(inputs.asked().size(), 1);
    EXPECT_EQ(inputs.asked()[0].caption, u"确定对【员工:15】优钟操作吗？"_s);
    // This question has its own button texts, taken from the relabelled options.
    EXPECT_EQ(inputs.asked()[0].options.okText, InputBoxOptions::relabelled().okText);
    EXPECT_EQ(board.notices, 0);
    EXPECT_EQ(board.pauses, 0);
    // A hang tag asks its reason the same way.
    inputs.cancelNext();
    EXPECT_FALSE(ops.ChangeWorkerState(u"15"_s, u"3"_s, false));
    EXPECT_EQ(inputs.asked().last().caption, u"确定要对【员工:15】挂牌操作吗？"_s);
    EXPECT_EQ(inputs.asked().last().prompts, QStringList{u"挂牌原因"_s});
}

TEST_F(QueueOperationsTest, ZeroingATechnicianWithoutTurnsCallsNothing)
{
    // Two boxes follow each other, first the confirmation and then the reason, and both are
    // answered so that the operation gets as far as looking at the turns.
    boxes.answerNext(IDYES);
    inputs.answerNext(u"月初"_s);
    // No server is reachable here: a call would raise.
    EXPECT_FALSE(ops.ZeroTurnTimes(u"15"_s, u"01"_s, false));
    EXPECT_EQ(boxes.shown().first().text, u"您确定要清空轮数吗？"_s);
    EXPECT_EQ(board.notices, 0);
    // Technician 15 was added with 0 turns, so there is nothing to clear and no statistics row is
    // written.
    EXPECT_EQ(logic.cdsWorkerQueueStatistics.RecordCount(), 0);
}

TEST_F(QueueOperationsTest, TheChangeWorkerCheckOfTheOneTakenOffAndTheOnePutOn)
{
    // Adds someone who is neither free nor on the clock, for the case where a technician to be put
    // on is refused.
    wqtAddTech(logic.cdsVWorkerQueueTmp, {u"17"_s, u"01"_s, u"女"_s, 3});
    // Works on the dataset inside the board logic, since the check reads the open lines from
    // there.
    TClientDataSet& lines = logic.cdsVConsumeStateTmp;
    for (const char16_t* f : {u"F_WORKERID", u"F_ENDDATETIME", u"F_CONSUMEWORKERID"})
        lines.AddFieldDef(QString::fromUtf16(f), ftWideString, 20);
    lines.AddFieldDef(u"F_STARTTIMES"_s, ftInteger);
    lines.CreateDataSet();
    // The running clock of technician 12: no end time and a start count above zero.
    lines.AppendRecord({OleVariant(u"A12"_s), OleVariant(), OleVariant(u"CW1"_s), OleVariant(1)});
    // A finished line and a waiting one are not running clocks.
    lines.AppendRecord({OleVariant(u"A12"_s), OleVariant(u"2026-12-17 10:00"_s),
                        OleVariant(u"CW0"_s), OleVariant(1)});
    // A start count of 0 keeps this line out although it has no end time either.
    lines.AppendRecord({OleVariant(u"A12"_s), OleVariant(), OleVariant(u"CW2"_s), OleVariant(0)});
    TClientDataSet& stats = logic.cdsWQSTATISTICSNOTFINISHED;
    stats.AddFieldDef(u"F_CONSUMEWORKERID"_s, ftWideString, 20);
    stats.AddFieldDef(u"F_REMARK"_s, ftWideString, 60);
    stats.CreateDataSet();
    // Tied to the line by the consumption id CW1. The remark is what the check returns after 退钟记录
    // for the technician taken off.
    stats.AppendRecord({OleVariant(u"CW1"_s), OleVariant(u"轮钟 20:10"_s)});

    // Each row gives the typed worker, the direction, the answer to a question, and the expected
    // result, message and record text. An empty input fails without a message; a sex is accepted
    // for putting on, because it asks for any technician of that sex.
    struct Case
    {
        QString worker;
        bool returning;
        int answer; // the answer to a question, 0 for none asked
        bool passes;
        QString box;
        QString list;
    } cases[] = {
        {u""_s, true, 0, false, {}, {}},
        {u"99"_s, false, 0, false, u"请您输入一个参与排班的员工！"_s, {}},
        {u"15"_s, true, 0, false, u"请您输入的退钟员工不是上钟状态, 请检查！"_s, {}},
        {u"12"_s, true, 0, true, {}, u"退钟记录 轮钟 20:10"_s},
        {u"12"_s, false, IDNO, false, u"技师【12】正在上钟，您是否确定安排该技师上钟？"_s, {}},
        {u"12"_s, false, IDYES, true, u"技师【12】正在上钟，您是否确定安排该技师上钟？"_s, {}},
        {u"17"_s, false, 0, false, u"请您输入的上钟员工不是空闲状态, 请检查！"_s, {}},
        {u"15"_s, false, 0, true, {}, {}},
        {u"女"_s, false, 0, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worker.toStdString() + (c.returning ? " off" : " on"));
        // A recorder of its own for each row, so shown() holds the boxes of this row alone.
        RecordingMessageBox seen;
        if (c.answer)
            seen.answerNext(c.answer);
        // Starts with old text, which must be gone afterwards, also when the check fails.
        QString list = u"stale"_s;
        EXPECT_EQ(ops.CheckChangeWorkerID(c.worker, c.returning, list), c.passes);
        EXPECT_EQ(seen.shown().isEmpty() ? QString() : seen.shown().first().text, c.box);
        EXPECT_EQ(list, c.list);
    }
    // Only the ones put on are highlighted; a placeholder has no cell.
    EXPECT_EQ(board.highlighted, (QStringList{u"A12/01"_s, u"A15/01"_s}));

    // A second running clock cannot be told apart: the cashier handles it by hand.
    lines.AppendRecord({OleVariant(u"A12"_s), OleVariant(), OleVariant(u"CW3"_s), OleVariant(2)});
    RecordingMessageBox seen;
    QString list;
    // The added line gives technician 12 two running clocks, CW1 and CW3, so the check that passed
    // above now refuses.
    EXPECT_FALSE(ops.CheckChangeWorkerID(u"12"_s, true, list));
    EXPECT_EQ(seen.lastText(),
              u"请您输入的退钟员工存在同时多项目上钟, 请手工处理！或者请从左边表格中双击进行操作！"_s);
}

TEST(WorkerQueuePanelTest, AClickedTechniciansNameAndPhoneForTheStatusLine)
{
    TClientDataSet workers;
    workers.AddFieldDef(u"F_ArchivesID"_s, ftWideString, 20);
    workers.AddFieldDef(u"F_NAME"_s, ftWideString, 20);
    workers.AddFieldDef(u"F_TELEPHONE"_s, ftWideString, 20);
    workers.CreateDataSet();
    workers.AppendRecord({OleVariant(u"A12"_s), OleVariant(u"小美"_s), OleVariant(u"13800000012"_s)});
    // The telephone is null here; its label stays and the value after it is empty.
    workers.AppendRecord({OleVariant(u"A15"_s), OleVariant(u"小兰"_s), OleVariant()});
    EXPECT_EQ(TWorkerQueuePanel::WorkerStatusText(workers, u"A12"_s),
              u"姓名:小美  手机号:13800000012"_s);
    EXPECT_EQ(TWorkerQueuePanel::WorkerStatusText(workers, u"A15"_s), u"姓名:小兰  手机号:"_s);
    // Unknown, or the list not loaded yet: the line is emptied.
    EXPECT_EQ(TWorkerQueuePanel::WorkerStatusText(workers, u"A99"_s), QString());
    // Has neither fields nor rows, so the lookup must notice that it is not open before searching.
    TClientDataSet closed;
    EXPECT_EQ(TWorkerQueuePanel::WorkerStatusText(closed, u"A12"_s), QString());
}

TEST(TheWatchTest, Questions)
{
    TTheWatchRequest r;
    // The numbers are shown bare, without the quotes they travel in.
    r.ShowWorkerIdLists = u"'12','15'"_s;
    // The ids decide the form of the question: while they are filled the technicians are listed,
    // and once they are cleared the headship name is used.
    r.WorkerIdLists = u"'A12','A15'"_s;
    EXPECT_EQ(TheWatchQuestion(r), u"您确定安排技师【12,15】值班吗？"_s);
    // Turns arranging a watch into cancelling it; the earlier question relied on the default.
    r.IsOnDuty = false;
    EXPECT_EQ(TheWatchQuestion(r), u"您确定取消技师【12,15】值班吗？"_s);
    r.WorkerIdLists.clear();
    r.HeadShipName = u"足疗"_s;
    EXPECT_EQ(TheWatchQuestion(r), u"您确定取消足疗技师值班吗？"_s);
    // The question defaults to No: Enter does not change the watch.
    RecordingMessageBox boxes;
    // No answer is queued, so the recorder's default applies and the request must come back as not
    // done.
    EXPECT_FALSE(UpdateTheWatch(r, {}));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(msgBoxDefaultButton(boxes.shown().first().flags), IDNO);
}

// ---- prior queue

class PriorQueueTest : public ::testing::Test
{
protected:
    // Creates the datasets the prediction reads, all empty but the headships. Those left empty
    // still need their fields, because the prediction looks things up in them.
    void SetUp() override
    {
        wqtLineFields(lines);
        wqtQueueFields(queue);
        wqtHeadShips(heads, {{u"01"_s, u"足疗"_s}});
        // The technicians with a reservation, by worker id.
        destine.AddFieldDef(u"F_WORKERID"_s, ftWideString, 10);
        destine.CreateDataSet();
        goods.AddFieldDef(u"F_ID"_s, ftWideString, 10);
        // A set of bits naming the levels an item asks for. The same field in the technicians'
        // list tells which levels a person has.
        goods.AddFieldDef(u"F_HEADSHIPTRAIT"_s, ftInteger);
        goods.CreateDataSet();
        names.AddFieldDef(u"F_ID"_s, ftWideString, 10);
        names.AddFieldDef(u"F_HEADSHIPTRAIT"_s, ftInteger);
        names.CreateDataSet();
    }
    // Adds a line that waits for somebody of the given sex; the order value is the server's place
    // in the waiting list, independent of the order of adding.
    void waitingLine(const QString& id, const QString& sex, int order, const QString& goodsId = u"0001"_s)
    {
        WqtLineSpec s;
        s.worker = sex;
        s.goods = goodsId;
        wqtAddLine(lines, s, id);
        lines.Edit();
        lines.FieldByName(u"F_WALKTHROUGHINDEX")->SetAsInteger(order);
        lines.Post();
    }
    // Runs the prediction over the current datasets and fills both result datasets. Whatever a
    // test adds has to be in place before this call.
    void build()
    {
        PriorQueue::TSources s;
        s.Lines = &lines;
        s.Queue = &queue;
        s.Destine = &destine;
        s.Goods = &goods;
        s.WorkerNames = &names;
        s.HeadShips = &heads;
        s.Now = kWqtNow;
        // Nobody is barred here, so exclusions in the results come from state, sex, reservation or
        // level.
        s.DontWorker = [](const QString&, const QString&) { return false; };
        PriorQueue::Build(prior, clone, s);
    }
    // Reads the predicted worker numbers in row order and leaves the cursor at the end, so a test
    // must call First before it reads further fields.
    QStringList predicted()
    {
        QStringList out;
        for (prior.First(); !prior.Eof(); prior.Next())
            out << prior.FieldByName(u"F_PRIORWORKERID")->AsString();
        return out;
    }
    TClientDataSet lines, queue, heads, destine, goods, names, prior, clone;
};

TEST_F(PriorQueueTest, SoonestFreeFirstAndNoneTwice)
{
    // On the clock with 600 seconds left, so this technician is behind the free one despite the
    // lower index.
    wqtAddTech(queue, {u"8"_s, u"01"_s, u"女"_s, 2, 1, 2, 0, 600});
    wqtAddTech(queue, {u"9"_s, u"01"_s, u"女"_s, 1, 2, 2, 0, 0});
    wqtAddTech(queue, {u"5"_s, u"01"_s, u"男"_s, 1, 3, 2, 0, 0});
    wqtAddTech(queue, {u"6"_s, u"01"_s, u"女"_s, 4, 4, 2, 0, 0}); // stopped: never sent
    // Added out of order on purpose: the place in the waiting list must decide, not the position
    // in the dataset.
    waitingLine(u"L2"_s, u"女"_s, 2);
    waitingLine(u"L1"_s, u"女"_s, 1);
    waitingLine(u"L3"_s, u"女"_s, 3);
    build();
    // L1 gets 9, who is free at once, and L2 gets 8, free in 10 minutes. The man is the wrong sex
    // and the other woman is stopped, so L3 stays without a name but keeps its row.
    EXPECT_EQ(predicted(), (QStringList{u"9"_s, u"8"_s, u""_s}));
    prior.First();
    EXPECT_EQ(prior.FieldByName(u"F_ID")->AsString(), u"L1"_s) << "in the server's prior order";
    EXPECT_EQ(prior.FieldByName(u"F_SEQUENCEINDEX")->AsInteger(), 1);
    prior.Next();
    // The seconds left are given in minutes: 600 / 60 = 10.
    EXPECT_DOUBLE_EQ(prior.FieldByName(u"F_PRIORCOSTTIME")->AsFloat(), 10.0);
    EXPECT_EQ(clone.RecordCount(), 3);
}

TEST_F(PriorQueueTest, ReservedTechniciansAndLevelsAreLeftOut)
{
    wqtAddTech(queue, {u"8"_s, u"01"_s, u"女"_s, 1, 1});
    wqtAddTech(queue, {u"9"_s, u"01"_s, u"女"_s, 1, 2});
    wqtAddTech(queue, {u"7"_s, u"01"_s, u"男"_s, 1, 3});
    destine.AppendRecord({u"A8"});
    // Level 3 is two bits. Technician 9 has 1, and 3 & 1 = 1 is not enough; technician 7 has 3 and
    // covers both.
    goods.AppendRecord({u"0009", 3});
    // This list is keyed by the shown number, while the reservations above use the worker id with
    // its A.
    names.AppendRecord({u"9", 1});
    names.AppendRecord({u"7", 3});
    waitingLine(u"L1"_s, u"女"_s, 1);
    // 随意 accepts either sex, which is how the man can be chosen for this line.
    waitingLine(u"L2"_s, u"随意"_s, 2, u"0009"_s);
    build();
    EXPECT_EQ(predicted(), (QStringList{u"9"_s, u"7"_s}))
        << "8 is reserved; the level 3 item needs both bits, which only 7 has";
    // Places count from 1 to the number of rows; everything outside that, or no number at all,
    // comes back as 0.
    EXPECT_EQ(PriorQueue::ParseSequence(u"0"_s, 2), 0);
    EXPECT_EQ(PriorQueue::ParseSequence(u"3"_s, 2), 0);
    EXPECT_EQ(PriorQueue::ParseSequence(u"x"_s, 2), 0);
    EXPECT_EQ(PriorQueue::ParseSequence(u"2"_s, 2), 2);
}

// ---- on the server

class QueueServerTest : public ::testing::Test
{
protected:
    // The pool has to exist before the data modules are created, and the user, shop and rights are
    // set before a board is opened.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        gShopWorkerQueueParameter.IsUseWorkerQueue = true;
    }
    // Takes things down in reverse: the form goes before the modules and the connections it may
    // use. Deleting is harmless when no form was opened, as the pointer is then null.
    void TearDown() override
    {
        delete board.data();
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    // Becomes null by itself if the form is destroyed earlier, so TearDown cannot delete it twice.
    QPointer<TRoomStateWithFilterForm> board;
};

TEST_F(QueueServerTest, AStateTheServerDoesNotChangeIsToldAsAFailure)
{
    TRoomStateBoardLogic logic;
    WqtFakeBoard fake;
    QueueCommands::TQueueOperations ops(logic, fake);
    RecordingMessageBox boxes;
    // Overtime asks no reason; the server knows no technician "nobody". The refusal keeps no
    // log row, on the server or on the board; the classic board words it its own way.
    for (const bool classic : {false, true}) {
        SCOPED_TRACE(classic);
        ops.SetClassicWords(classic);
        EXPECT_FALSE(ops.ChangeWorkerState(u"nobody"_s, u"5"_s, false));
        EXPECT_EQ(boxes.lastText(), classic ? u"更新员工状态失败!"_s : u"更新员工状态失败~！"_s);
        EXPECT_EQ(fake.notices, 0);
        // The log dataset may never have been opened, so Active is asked before the rows are
        // counted.
        EXPECT_FALSE(logic.cdsWorkerQueueLog.Active() && logic.cdsWorkerQueueLog.RecordCount() > 0);
    }
    // Looks straight into the server's store, which shows that no row was written there either.
    QSqlQuery rows = server.server().store().exec(u"SELECT COUNT(*) FROM T_WORKERQUEUELOG"_s);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toInt(), 0);
}

TEST_F(QueueServerTest, TheBoardShowsTheQueueAndTheOpenLines)
{
    RecordingMessageBox boxes;
    gShopWorkerQueueParameter.ConsumeAwokeTime = 10;
    board = new TRoomStateWithFilterForm();
    board->resize(1280, 960);
    board->show();
    QTest::qWait(200);
    // Waits up to 200 x 20 ms = 4 seconds for the loading started by the form, so late server data
    // does not replace the rows entered below. The loop ends earlier once no task is running.
    for (int i = 0; i < 200 && board->IsRunningTask(); ++i)
        QTest::qWait(20);
    TRoomStateBoardLogic& logic = board->Logic();
    logic.cdsHeadShipTmp.Close();
    // The form has already created this dataset. Its fields and definitions are removed, since the
    // builder would otherwise add the same names a second time.
    logic.cdsHeadShipTmp.ClearFields();
    logic.cdsHeadShipTmp.FieldDefs().clear();
    wqtHeadShips(logic.cdsHeadShipTmp, {{u"01"_s, u"足疗"_s}, {u"02"_s, u"按摩"_s}});
    TClientDataSet queue;
    wqtQueueFields(queue);
    // The formulas spread the cases over 14 technicians: every third is a man, and states run from
    // 1 to 6. For i = 1 the state is 1 + 1 % 6 = 2, so 901 is on the clock, which the command at
    // the end depends on.
    for (int i = 1; i <= 14; ++i)
        wqtAddTech(queue, {QString::number(900 + i), u"01"_s, i % 3 ? u"女"_s : u"男"_s, 1 + i % 6, i,
                           i == 2 ? 1 : 2, i % 4, i * 60, 0, 1});
    for (int i = 1; i <= 5; ++i)
        wqtAddTech(queue, {QString::number(950 + i), u"02"_s, u"男"_s, i == 3 ? 2 : 1, i});
    logic.WorkerCounts = {u"8"_s, u"5"_s, u"2"_s, u"2"_s, u"2"_s, u"0"_s, u"0"_s};
    // Sends the rows through the same merge as server data instead of writing into the board's
    // datasets.
    board->Logic().Merge(BoardMsg::WorkerQueue, QVariant::fromValue(queue.Data()), true, true, true);
    TClientDataSet lines;
    wqtLineFields(lines);
    wqtAddLine(lines, {60, 55}, u"L1"_s);
    wqtAddLine(lines, {60, 20}, u"L2"_s);
    WqtLineSpec wait{60, std::nullopt, std::nullopt, 25};
    wait.worker = u"女"_s;
    wqtAddLine(lines, wait, u"L3"_s);
    wqtAddLine(lines, {60, 5}, u"L4"_s);
    wqtAddLine(lines, {90, 40, 30}, u"L5"_s);
    {
        // The merge calculates the remaining times, so the clock stands at 14:00 just for this
        // step; L1 then has 60 - 55 = 5 minutes left and shows 催.
        ScopedFixedClock clock(kWqtNow);
        board->Logic().Merge(BoardMsg::ConsumeState, QVariant::fromValue(lines.Data()), true, true, true);
    }
    TWorkerQueuePanel* panel = board->QueuePanel();
    ASSERT_NE(panel, nullptr);
    // Master data first, then the line filter, then the drawing, so that the grid is built from
    // refreshed lists.
    panel->RefreshMasterData();
    panel->FilterConsumeState();
    panel->DrawGrid(TWorkerQueueFilter{});
    EXPECT_EQ(panel->Layout().Cell(0, 2), u"足疗"_s);
    EXPECT_EQ(board->Logic().cdsVConsumeState.FieldByName(u"F_CostTimes")->AsString(), u"  5催"_s);
    QTest::qWait(50);
    saveScreenshot(*board, u"RoomStateWithFilterForm-Queue"_s);
    // On the cashier's screens the five lines are whole in the grid.
    for (const QSize window : {QSize(1366, 728), QSize(1920, 1040)}) {
        board->resize(window);
        QTest::qWait(50);
        QTableView* v = panel->ConsumeGrid()->view();
        ASSERT_EQ(v->model()->rowCount(), 5);
        // The last of the five rows, index 4, has to end inside the visible area, so no scrolling
        // is needed.
        EXPECT_LE(v->visualRect(v->model()->index(4, 0)).bottom(), v->viewport()->height())
            << window.width();
        // The window is 40 lower than the screen, so the picture is named after the screen: 728 +
        // 40 = 768 and 1040 + 40 = 1080.
        saveScreenshot(*board, u"RoomStateWithFilterForm-Queue-%1x%2"_s.arg(window.width())
                                   .arg(window.height() + 40));
    }
    board->resize(1280, 960);

    // The command line: a refused command keeps its text in the edit.
    panel->CommandPanel()->show();
    panel->CommandEdit()->setText(u"901/"_s);
    // Runs the typed text as Enter would. The number leads to a technician in state 2, so the
    // slash command is refused before the server is asked.
    panel->CommandEnter();
    EXPECT_EQ(panel->CommandEdit()->text(), u"901/"_s);
    EXPECT_EQ(boxes.lastText(), u"技师901处于上钟状态，您不能进行此操作!"_s);
}

// ---- reminders

// "重启程序" ends only the program System.ini names: with no name set it ends nothing and
// says what is missing.
TEST(BoardRemindersTest, TheRestartWithoutAConfiguredProgramEndsNothing)
{
    // The test holds just for a setup without this entry, so that is made sure of first; with a
    // name set, the call below would act on a real program.
    ASSERT_TRUE(TAppInfo::GetSystemIniNodeValue(u"Option"_s, u"KivZOLVSmartFileName"_s)
                    .trimmed()
                    .isEmpty());
    QString message;
    EXPECT_FALSE(BoardReminders::RestartCompanion(message));
    EXPECT_EQ(message, u"没有设置澜穹盒程序(KivZOLVSmartFileName)。"_s);
}

TEST(BoardRemindersTest, PagesHasteningAndAnnouncements)
{
    TClientDataSet lines;
    wqtLineFields(lines);
    WqtLineSpec running{60, 20};
    running.worker = u"A7"_s;
    wqtAddLine(lines, running, u"L1"_s);
    lines.Edit();
    lines.FieldByName(u"F_ROOMSHOWID")->SetAsString(u"101"_s);
    lines.Post();
    // Has to run before the reminders are asked for, because whether a line is due is read from
    // its calculated time.
    ConsumeLineState::CalculateLines(lines, wqtParams(), nullptr, nullptr);
    EXPECT_FALSE(BoardReminders::CallWorkerData(lines, u"A8"_s, u"01"_s)) << "no running line";
    const auto call = BoardReminders::CallWorkerData(lines, u"A7"_s, u"01"_s);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->RemindType, SRTCallWorker);
    EXPECT_EQ(call->WorkerID, u"A7"_s);
    EXPECT_FALSE(BoardReminders::HastenData(lines, u"A7"_s, u"01"_s)) << "40 minutes left: no 催";
    TClientDataSet due;
    wqtLineFields(due);
    // Moves the start back so that 5 minutes remain, under the threshold of 10, and the line is
    // marked 催.
    running.startedAgo = 55;
    wqtAddLine(due, running, u"L2"_s);
    ConsumeLineState::CalculateLines(due, wqtParams(), nullptr, nullptr);
    ASSERT_TRUE(BoardReminders::HastenData(due, u"A7"_s, u"01"_s));
    // Blanks alone count as no plate, and the result is empty instead of a reminder without a
    // worker.
    EXPECT_FALSE(BoardReminders::PlateData(u"  "_s));
    EXPECT_EQ(BoardReminders::PlateData(u"A123"_s)->WorkerID, u"A123"_s);

    // The next clock: a named line is a named clock; an untimed one is not announced.
    TClientDataSet waiting, queue;
    wqtLineFields(waiting);
    wqtQueueFields(queue);
    // The last 1 is the prior queue state, from which the kind 优钟 follows as long as the line is
    // not named.
    wqtAddTech(queue, {u"7"_s, u"01"_s, u"女"_s, 1, 1, 1});
    WqtLineSpec next{60};
    next.worker = u"A7"_s;
    wqtAddLine(waiting, next, u"L3"_s);
    auto a = BoardReminders::AnnouncementOf(waiting, queue, u"A7"_s, u"01"_s);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Kind, u"优钟"_s);
    waiting.Edit();
    // A named line outranks the queue state: the technician is still prior in the queue, yet the
    // kind changes to 点钟.
    waiting.FieldByName(u"F_ISNAMED")->SetAsInteger(1);
    waiting.Post();
    EXPECT_EQ(BoardReminders::AnnouncementOf(waiting, queue, u"A7"_s, u"01"_s)->Kind, u"点钟"_s);
    waiting.Edit();
    // Zero booked time makes the item untimed, so there is no clock to announce and the result is
    // empty.
    waiting.FieldByName(u"F_STARTTIMES")->SetAsFloat(0);
    waiting.Post();
    EXPECT_FALSE(BoardReminders::AnnouncementOf(waiting, queue, u"A7"_s, u"01"_s));
}

// The announcement goes out as the shop's clock voice text (the monitor shows who goes where
// for which clock), not as a text named after the template.
TEST(BoardRemindersTest, AnAnnouncementUsesTheShopsClockVoiceText)
{
    // Nothing accepts a connection on this port, so the lines stay in the client's queue, where
    // they can be read.
    const TestPort nobody = TestPort::refusing();
    TKivTcpClient client;
    client.setPort(QString::number(nobody.port()));
    gKivTcpClient = &client;
    // The global points at a local client and must be cleared before that client goes. The guard
    // is declared after the client and so runs first, also when an assertion leaves the test
    // early.
    const auto restore = qScopeGuard([] {
        gKivTcpClient = nullptr;
        gSpeakOption = TSpeakOption();
    });
    gSpeakOption = TSpeakOption();
    gSpeakOption.NormalGoods = u"请[工号]到[房间][钟型]"_s;
    BoardReminders::Announce({u"15"_s, u"101"_s, u"点钟"_s, QString()});
    QList<TTTSData> shown;
    // The queue may hold other commands, so each line is decoded and just the voice texts are
    // kept.
    for (const QString& line : client.queuedLines()) {
        const TKivServiceData d = TKivService::DecKivServiceData(line);
        if (d.Command == KivServiceCommandTTSData)
            shown << TKivService::DecTTSData(d.Content);
    }
    ASSERT_EQ(shown.size(), 1) << client.queuedLines().join(u" / "_s).toStdString();
    EXPECT_EQ(shown[0].WorkerID, u"15"_s);
    EXPECT_EQ(shown[0].RoomShowID, u"101"_s);
    EXPECT_EQ(shown[0].ClockState, u"点钟"_s);
}

TEST_F(PriorQueueTest, TheDispatchDialogGetsTenLinesAtMost)
{
    // Odd numbers ask for women and even ones for men, so the first line, L1, asks for a woman.
    for (int i = 1; i <= 15; ++i)
        waitingLine(u"L"_s + QString::number(i), i % 2 ? u"女"_s : u"男"_s, i);
    build();
    ASSERT_EQ(prior.RecordCount(), 15);
    TClientDataSet dispatch;
    // The prediction has 15 rows and the dialog takes the first ten in their order.
    PriorQueue::BuildDispatchRows(prior, dispatch, PriorQueue::TDispatchKind::ByOrder, {}, true);
    EXPECT_EQ(dispatch.RecordCount(), 10);
    dispatch.First();
    EXPECT_EQ(dispatch.FieldByName(u"F_SEX")->AsString(), u"女"_s) << "the requested sex";
    // Uses the same target dataset again. No line belongs to 按摩, and the ten earlier rows must be
    // gone.
    PriorQueue::BuildDispatchRows(prior, dispatch, PriorQueue::TDispatchKind::ByHeadship, u"按摩"_s, true);
    EXPECT_TRUE(dispatch.IsEmpty());
    // Here the text is the id of a line and picks that one row.
    PriorQueue::BuildDispatchRows(prior, dispatch, PriorQueue::TDispatchKind::Single, u"L3"_s, false);
    EXPECT_EQ(dispatch.RecordCount(), 1);
}

TEST_F(PriorQueueTest, AutomaticPriorSchedulingAfterAClockOff)
{
    waitingLine(u"L1"_s, u"女"_s, 1, u"0009"_s);
    goods.AppendRecord({u"0009", 3});
    build();
    // Two counters show how far the check gets: whether it asked the user and whether it went on
    // to look for the next work.
    int asked = 0;
    int checked = 0;
    PriorQueue::TAutoPriorInput in;
    in.IsUseWalkthrough = true;
    in.IsAutoRedeploymentWalkthrough = true;
    in.Prior = &prior;
    in.Goods = &goods;
    in.WorkerNumber = u"12"_s;
    in.LineForWorker = [] { return u"WL1"_s; };
    // The comma counts the call and then answers yes.
    in.Ask = [&asked](const QString&) { return ++asked, true; };
    in.NextWork = [&checked](QString&) { return ++checked, true; };
    // Paused dispatch: no question, the clock-off goes on.
    in.IsDispatchPaused = [] { return true; };
    // True means the clock-off may go on. It is the result in most cases here; false is left for
    // the case where the next-work check refuses.
    EXPECT_TRUE(PriorQueue::CheckAutoPriorQueue(in));
    EXPECT_EQ(asked, 0);
    in.IsDispatchPaused = [] { return false; };
    // Level 3 asks for both bits; a technician with bit 1 is not offered the line.
    in.WorkerTrait = 1;
    EXPECT_TRUE(PriorQueue::CheckAutoPriorQueue(in));
    EXPECT_EQ(asked, 0);
    // Has both bits of level 3 now, so the same line is offered and the question appears.
    in.WorkerTrait = 3;
    QString question;
    // Keeps the text of the question and answers No, which lets the clock-off go on without
    // reaching the next-work check.
    in.Ask = [&question](const QString& q) { return question = q, false; };
    EXPECT_TRUE(PriorQueue::CheckAutoPriorQueue(in));
    EXPECT_TRUE(question.startsWith(u"是否安排技师【12】到\r房间【"_s));
    EXPECT_TRUE(question.endsWith(u"】？\r缺【女】"_s));
    EXPECT_EQ(checked, 0);
    // The classic board asks with a plain question mark.
    in.ClassicWords = true;
    EXPECT_TRUE(PriorQueue::CheckAutoPriorQueue(in));
    EXPECT_TRUE(question.endsWith(u"】?\r缺【女】"_s)) << question.toStdString();
    in.ClassicWords = false;
    // A refusal of the next-work check stops the clock-off with its message.
    in.Ask = [](const QString&) { return true; };
    QString told;
    // Refuses and gives its reason through the reference, which must then arrive at Tell.
    in.NextWork = [](QString& m) { return m = u"没有合适的技师"_s, false; };
    in.Tell = [&told](const QString& m) { told = m; };
    EXPECT_FALSE(PriorQueue::CheckAutoPriorQueue(in));
    EXPECT_EQ(told, u"没有合适的技师"_s);
    // By the technicians' order the question is the plain one, in each board's words; No
    // arranges nothing and the clock-off goes on.
    in.IsWalkthroughByWorkerIndex = true;
    for (const bool classic : {false, true}) {
        in.ClassicWords = classic;
        // Emptied first, so the text of the previous round cannot pass for a new question.
        question.clear();
        in.Ask = [&question](const QString& q) { return question = q, false; };
        EXPECT_TRUE(PriorQueue::CheckAutoPriorQueue(in));
        // The classic text ends with a plain question mark and a blank, the other with a
        // full-width mark and no blank.
        EXPECT_EQ(question, classic ? u"有技师下钟，是否进行自动预排操作? "_s
                                    : u"有技师下钟，是否进行自动预排操作？"_s);
    }
}

// A line of technician 7 that the room's smart box entered, waiting for confirmation.
void wqtSmartBoxLine(TRoomStateBoardLogic& logic)
{
    // Fills the open lines of the logic directly; no calculation is run on them.
    wqtLineFields(logic.cdsVConsumeState);
    WqtLineSpec line{60};
    line.worker = u"A7"_s;
    wqtAddLine(logic.cdsVConsumeState, line, u"L1"_s);
    logic.cdsVConsumeState.Edit();
    // The same user name that the waiting filter looks for; it is what makes the panel treat the
    // line as entered by the box.
    logic.cdsVConsumeState.FieldByName(u"F_USERID")->SetAsString(u"澜穹盒1"_s);
    // The builder put the id A7 here as well; the texts for the user need the plain number.
    logic.cdsVConsumeState.FieldByName(u"F_ShowWORKERID")->SetAsString(u"7"_s);
    logic.cdsVConsumeState.Post();
}

TEST(WorkerQueuePanelTest, ASmartBoxClockNeedsAManagerCard)
{
    TRoomStateBoardLogic logic;
    wqtSmartBoxLine(logic);
    logic.cdsWorker.AddFieldDef(u"F_CARDID"_s, ftWideString, 20);
    logic.cdsWorker.AddFieldDef(u"F_POPEDOMVALUE"_s, ftWideString, 20);
    logic.cdsWorker.CreateDataSet();
    // A card that is known but whose rights do not include this one, so the refusal differs from
    // that for an unknown card.
    logic.cdsWorker.AppendRecord({u"C1", u"6666000"});
    TWorkerQueuePanel panel(logic, {});
    // Makes the grid take over the rows of the dataset, so that row 0 exists for the double click.
    panel.ConsumeGrid()->model()->refresh();
    RecordingMessageBox boxes;
    RecordingInputBox inputs;
    inputs.answerNext(u"999"_s);
    panel.ConsumeLineDoubleClicked(0);
    ASSERT_EQ(inputs.asked().size(), 1);
    EXPECT_EQ(inputs.asked()[0].caption, u"确认点钟/选钟身份验证"_s);
    EXPECT_TRUE(inputs.asked()[0].options.masked);
    EXPECT_EQ(boxes.lastText(), u"您输入的卡号错误~！"_s);
    inputs.answerNext(u"C1"_s);
    // The same line can be clicked again, since the failed attempt before it left the line
    // unconfirmed.
    panel.ConsumeLineDoubleClicked(0);
    EXPECT_EQ(boxes.lastText(), u"您没有该权限~！"_s);
    // An empty answer does nothing.
    boxes.clear();
    // An empty answer ends the check without a message, unlike the wrong card 999.
    inputs.answerNext(u""_s);
    panel.ConsumeLineDoubleClicked(0);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Where the shop lends rights, the smart box's clock asks another user's authorisation of
// right 5 instead of a manager's card; refused, the line stays as it is.
TEST(WorkerQueuePanelTest, ASmartBoxClockAsksALentRightWhereTheShopLendsThem)
{
    const TShopWorkerQueueParameter saved = gShopWorkerQueueParameter;
    // The guard holds its own copy of the parameters and puts them back at the end of the test,
    // also after a failed assertion.
    const auto restore = qScopeGuard([saved] { gShopWorkerQueueParameter = saved; });
    gShopWorkerQueueParameter.IsTempAccredit = true;
    TRoomStateBoardLogic logic;
    wqtSmartBoxLine(logic);
    QList<std::tuple<int, QString, QString>> asked;
    TQueuePanelHost host;
    // Stands in for the other user's authorisation: it notes the right, the function and the
    // description, and refuses.
    host.TempAuthorization = [&asked](int r, const QString& f, const QString& s) {
        asked.append({r, f, s});
        return false;
    };
    TWorkerQueuePanel panel(logic, host);
    panel.ConsumeGrid()->model()->refresh();
    RecordingMessageBox boxes;
    RecordingInputBox inputs;
    panel.ConsumeLineDoubleClicked(0);
    EXPECT_TRUE(inputs.asked().isEmpty()) << "no card asked";
    ASSERT_EQ(asked.size(), 1);
    // The description names the bill R1, the line L1 and the shown number 7 instead of the id A7,
    // so whoever lends the right can see which clock it is for.
    EXPECT_EQ(asked[0], std::make_tuple(5, u"上钟"_s, u"接待单号[R1]项目单号[L1]技师-7"_s));
    // The line still carries the box's user name, so it goes on counting as unconfirmed.
    EXPECT_EQ(logic.cdsVConsumeState.FieldByName(u"F_USERID")->AsString(), u"澜穹盒1"_s);
}
