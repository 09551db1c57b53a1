/*
 * Checks the clock queries in two layers. The ClockQueryLogic tests call the calculation, filter,
 * search list and matrix functions on values and in-memory datasets, with no window or server. The
 * ClockQueryWindowTest tests seed bills, lines and clock records in the demo shop, then work the
 * windows and rule clients and read results from datasets, labels, recorded messages and the
 * store. Time stands at 15:00 on 14 December 2026, which makes the default ranges and the minutes
 * predictable. Rights and shop parameters are globals, so tests set them before the form or call
 * that uses them.
 */
#include "WorkerQueue/WorkerQueueDetailFrm.h"
#include "WorkerQueue/WorkerQueueOnTimeLogFrm.h"
#include "WorkerQueue/WorkerQueueOnTimeLogic.h"
#include "WorkerQueue/WorkerQueueQueryLogic.h"
#include "WorkerQueue/WorkerQueueStatisticsDetailFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "DateTime.h"
#include "Kiv.Exception.Define.h"
#include "Kiv.WorkerQueue.ChangeFiles.h"
#include "store/InList.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "CheckComboBox.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/AttendanceRuleClient.h"
#include "proxies/SmartMessageRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>

using namespace Qt::StringLiterals;
namespace Q = WorkerQueueQuery;
namespace OT = WorkerQueueOnTime;

namespace {

// Times of the same day as the window tests' fixed clock; only hour and minute vary between cases.
TDateTime cqAt(int aHour, int aMinute)
{
    return TDateTime::fromDateTime(QDateTime(QDate(2026, 12, 14), QTime(aHour, aMinute)));
}

TEST(ClockQueryLogic, MinutesOfAClockByQueueDayAndByReceivingDate)
{
    struct Case {
        double nominal;
        TDateTime start, end;
        int delay;
        // An empty optional means the cell stays blank, which is different from a calculated 0 or
        // a negative number.
        std::optional<int> real, glom;
    };
    const Case cases[] = {
        // 60 minutes nominal, 50 on the clock, 5 allowed: 45 real, 15 short.
        {60, cqAt(10, 0), cqAt(10, 50), 5, 45, 15},
        // Longer than nominal plus delay: a negative short time (shown, not red).
        {60, cqAt(10, 0), cqAt(11, 20), 5, 75, -15},
        // Real minus delay negative: no short time.
        {60, cqAt(10, 0), cqAt(10, 3), 5, -2, std::nullopt},
        // A nominal length below one minute: nothing.
        {0.5, cqAt(10, 0), cqAt(10, 50), 0, std::nullopt, std::nullopt},
        // An open clock: nothing.
        {60, cqAt(10, 0), TDateTime(), 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        Q::TClockTimes t;
        t.StartTimes = c.nominal;
        t.Start = c.start;
        t.End = c.end;
        t.Delay = c.delay;
        t.Plan = cqAt(9, 50);
        t.Out = cqAt(9, 58);
        // Real is the time on the clock less the delay, and Glom is the nominal length less Real.
        // Second case: 80 - 5 = 75 and 60 - 75 = -15. Third case: 3 - 5 = -2, a negative Real, so
        // Glom is left blank.
        const Q::TClockMinutes m = Q::StatisticsMinutes(t);
        EXPECT_EQ(m.Real, c.real);
        EXPECT_EQ(m.Glom, c.glom);
        // Answer runs from Plan 9:50 to Out 9:58, so it needs no end time and is 8 for the open
        // clock too; only a nominal length below one minute blanks it.
        EXPECT_EQ(m.Answer, c.nominal < 1 ? std::nullopt : std::optional<int>(8));
    }
    EXPECT_FALSE(Q::IsGlomRed(-15));
    EXPECT_FALSE(Q::IsGlomRed(std::nullopt));
    EXPECT_TRUE(Q::IsGlomRed(15));
    // By receiving date the delay does not count.
    Q::TClockTimes t;
    t.StartTimes = 60;
    t.Start = cqAt(10, 0);
    t.End = cqAt(10, 50);
    t.Delay = 5;
    // The same 50 minutes gave 45 and 15 above; here Real is the full 50 and Glom is 60 - 50 = 10,
    // although Delay is still 5.
    EXPECT_EQ(Q::DetailMinutes(t).Real, 50);
    EXPECT_EQ(Q::DetailMinutes(t).Glom, 10);
    // A default TDateTime as the end marks a clock still running, for which no minutes are given.
    t.End = TDateTime();
    EXPECT_FALSE(Q::DetailMinutes(t).Real);
}

TEST(ClockQueryLogic, TypeChangeRefusalsTurnsAndMethod)
{
    // The first argument is the present type, the second the wanted one. A filled result is the
    // message to show, and an empty one means the change may go ahead.
    EXPECT_EQ(Q::TypeChangeRefusal(u"奖钟"_s, u"正常"_s), u"奖钟,罚钟,跳钟类型不允许更改!"_s);
    EXPECT_EQ(Q::TypeChangeRefusal(u"跳钟"_s, u"加班"_s), u"奖钟,罚钟,跳钟类型不允许更改!"_s);
    EXPECT_EQ(Q::TypeChangeRefusal(u"加班"_s, u"加班"_s), u"更改的类型和原来一样!"_s);
    EXPECT_TRUE(Q::TypeChangeRefusal(u"加班"_s, u"正常"_s).isEmpty());
    EXPECT_EQ(Q::TypeChangeQuestion(u"1001"_s, u"正常"_s), u"您真的要把工号[1001]的上钟类型更改为[正常]吗?"_s);
    EXPECT_EQ(Q::EndByHandQuestion(u"1001"_s), u"您真的要把工号[1001]的上钟时间修改为当前时间吗?"_s);
    struct Case {
        const char16_t* type;
        bool overTime, prior;
        int turns;
    };
    // Overtime counts turns only with the overTime flag and 优钟 only with the prior flag, while 正常
    // needs neither. Where turns count they are 3 * 2.0 = 6, otherwise 0.
    for (const Case& c : {Case{u"正常", false, false, 6}, Case{u"加班", false, false, 0},
                          Case{u"加班", true, false, 6}, Case{u"优钟", false, false, 0},
                          Case{u"优钟", false, true, 6}}) {
        SCOPED_TRACE(QString::fromUtf16(c.type).toStdString());
        EXPECT_EQ(Q::TypeChangeTurns(QString::fromUtf16(c.type), 3, 2.0, c.overTime, c.prior),
                  c.turns);
    }
    // A filled value gives true and an empty one false; K1 is also the check-out id seeded for
    // bill CQR2 in the window fixture.
    EXPECT_TRUE(Q::UseByServe(u"K1"_s));
    EXPECT_FALSE(Q::UseByServe(QString()));
}

// Rows of the statistics list for the last-clock filter.
void cqRows(TClientDataSet& ds, const QList<std::tuple<QString, QString, QString, int>>& rows)
{
    // Callers fill the same dataset twice, so it is closed and its old field definitions are
    // dropped before the four fields are added again.
    ds.Close();
    ds.FieldDefs().clear();
    for (const QString& f : {u"F_ID"_s, u"F_WORKERID"_s, u"F_SHOWWORKERID"_s})
        ds.AddFieldDef(f, ftString, 10);
    ds.AddFieldDef(u"F_STARTDATETIME"_s, ftDateTime);
    ds.CreateDataSet();
    for (const auto& [id, worker, show, hour] : rows)
        ds.AppendRecord({OleVariant(id), OleVariant(worker), OleVariant(show),
                         OleVariant(cqAt(hour, 0))});
}

TEST(ClockQueryLogic, OnlyTheLastClockOfEachNamedTechnician)
{
    TClientDataSet ds;
    // 男 and 随意 stand in the worker column without naming a technician. With nobody named the
    // filter text is empty, and applying it must leave both rows visible rather than hide them.
    cqRows(ds, {{u"1"_s, u"男"_s, u"男"_s, 10}, {u"2"_s, u"随意"_s, u"随意"_s, 11}});
    EXPECT_TRUE(Q::LastClockFilter(ds).isEmpty());
    Q::ApplyLastClock(ds, true);
    EXPECT_EQ(ds.RecordCount(), 2);

    // Worker A has clocks at 11 and 12, B has two at the same hour, and C has no shown number.
    cqRows(ds, {{u"1"_s, u"男"_s, u"男"_s, 10},
                {u"2"_s, u"A"_s, u"1001"_s, 11},
                {u"3"_s, u"A"_s, u"1001"_s, 12},
                {u"4"_s, u"B"_s, u"1002"_s, 12},
                {u"5"_s, u"B"_s, u"1002"_s, 12},
                {u"6"_s, u"C"_s, QString(), 13}});
    // A keeps row 3, the later one. B's rows tie at 12:00 and the first, 4, stays, so a row
    // replaces the one before only when it is strictly later. C is left out for lack of a shown
    // number, and so is the placeholder.
    EXPECT_EQ(Q::LastClockFilter(ds), u"F_ID in ('3','4')"_s);
    Q::ApplyLastClock(ds, true);
    EXPECT_EQ(ds.RecordCount(), 2);
    // Switching off brings back all six rows, so the filter hides rows and deletes none.
    Q::ApplyLastClock(ds, false);
    EXPECT_EQ(ds.RecordCount(), 6);
}

TEST(ClockQueryLogic, SearchTextBecomesQuotedNumberAndArchiveLists)
{
    // Stands in for the lookup from job number to archive number; an empty result means the number
    // is unknown.
    const auto archives = [](const QString& n) {
        return n == u"8"_s ? u"A8"_s : n == u"9"_s ? u"A9"_s : QString();
    };
    // Pieces are trimmed and empty ones dropped, so the stray blanks and trailing commas leave
    // exactly 8 and 9.
    OT::TSearchLists l = OT::SearchLists(u" 8, 9 ,,"_s, archives);
    EXPECT_EQ(l.Numbers, u"'8','9'"_s);
    EXPECT_EQ(l.Archives, u"'A8','A9'"_s);
    EXPECT_EQ(l.Searched, (QSet<QString>{u"8"_s, u"9"_s}));
    // An unknown number: the archive list is the number list so far.
    l = OT::SearchLists(u"8,77"_s, archives);
    // The A8 already found for 8 is given up once 77 has no archive number, so the list never
    // mixes archive numbers with job numbers here.
    EXPECT_EQ(l.Archives, u"'8','77'"_s);
    // Quotes typed into the field stay inside their value.
    l = OT::SearchLists(u"1'); --"_s, archives);
    // The inner quote is doubled as in an SQL literal, so the text stays one value instead of
    // ending early.
    EXPECT_EQ(l.Numbers, u"'1''); --'"_s);
    EXPECT_TRUE(OT::SearchLists(QString(), archives).Numbers.isEmpty());
}

TEST(ClockQueryLogic, TypedNumbersReachTheServerAsExactlyTheItemsTyped)
{
    // Whatever is typed, the server's in-list reader gets back the trimmed items themselves.
    for (const QString& text :
         {u"8,9"_s, u"'8',9"_s, u"a'',b'"_s, u"1) OR (1=1"_s, u"''''"_s, u" x , , y "_s,
          u"\\',\"\"'"_s, u"中文,工号"_s}) {
        SCOPED_TRACE(text.toStdString());
        QStringList items;
        for (const QString& piece : text.split(u','))
            if (!piece.trimmed().isEmpty())
                items << piece.trimmed();
        // This lookup knows nobody, so Archives falls back to the typed numbers and both lists can
        // be compared with the same expected items.
        const OT::TSearchLists l = OT::SearchLists(text, [](const QString&) { return QString(); });
        EXPECT_EQ(parseInList(l.Numbers), items);
        EXPECT_EQ(parseInList(l.Archives), items);
    }
}

TEST(ClockQueryLogic, MatricesOfAnEmptyAndOfAFullSnapshot)
{
    TClientDataSet heads;
    heads.AddFieldDef(u"F_ID"_s, ftString, 10);
    heads.AddFieldDef(u"F_NAME"_s, ftString, 10);
    heads.CreateDataSet();
    heads.AppendRecord({OleVariant(u"01"_s), OleVariant(u"足疗技师"_s)});
    TClientDataSet names;
    for (const QString& f : {u"F_ID"_s, u"F_ARCHIVESID"_s, u"F_SEX"_s})
        names.AddFieldDef(f, ftString, 10);
    names.CreateDataSet();
    TClientDataSet snapshot;
    snapshot.AddFieldDef(u"F_WORKERID"_s, ftString, 10);
    snapshot.AddFieldDef(u"F_HEADSHIPID"_s, ftString, 10);
    for (const QString& f : {u"F_CURRENTINDEX"_s, u"F_WORKERSTATE"_s, u"F_QUEUESTATE"_s,
                             u"F_TRUNTIMES"_s})
        snapshot.AddFieldDef(f, ftInteger);
    snapshot.CreateDataSet();
    // The sources are held by pointer, so the rows appended to names and snapshot further down are
    // seen by the second BuildMatrix without rebuilding src. The datasets must outlive it.
    OT::TMatrixSources src{&snapshot, &heads, &names, nullptr, nullptr};
    OT::TMatrixParams p;
    p.P = 10;
    p.IsGridShowTurns = true;
    TWorkerQueueLayout L = OT::BuildMatrix(src, p);
    // Four heading rows plus one blank data row, so an empty snapshot still draws a grid. Its
    // headings come from Cell, while Cells, which holds the technicians, is empty.
    EXPECT_EQ(L.RowCount, 5);
    EXPECT_EQ(L.Cell(0, 0), u"调整前顺序"_s);
    EXPECT_EQ(L.Cell(0, 2), u"职务"_s);
    EXPECT_EQ(L.Cell(11, 3), u"序号"_s);
    EXPECT_TRUE(L.Cells.isEmpty());

    for (int i = 1; i <= 25; ++i) {
        names.AppendRecord({OleVariant(QString::number(i)), OleVariant(u"W%1"_s.arg(i)),
                            OleVariant(u"女"_s)});
        // 21 turns show as the number, 20 as its mark, none without a mark; kind 9 has none.
        const int turns = i == 1 ? 21 : i == 2 ? 20 : 0;
        // Technician 3 alone gets worker state 2 and queue state 9; the others have 1 and 2. The
        // index equals i, so each one's place in the matrix can be worked out.
        snapshot.AppendRecord({OleVariant(u"W%1"_s.arg(i)), OleVariant(u"01"_s), OleVariant(i),
                               OleVariant(i == 3 ? 2 : 1), OleVariant(i == 3 ? 9 : 2),
                               OleVariant(turns)});
    }
    p.After = true;
    L = OT::BuildMatrix(src, p);
    EXPECT_EQ(L.Cell(0, 0), u"调整后顺序"_s);
    // 25 technicians at 10 to a row need three data rows below the four heading rows. The range
    // labels stand in column 11, just past the ten positions.
    EXPECT_EQ(L.RowCount, 4 + 3);
    EXPECT_EQ(L.Cell(11, 4), u"1-10"_s);
    EXPECT_EQ(L.Cell(11, 5), u"11-20"_s);
    EXPECT_EQ(L.Cell(11, 6), u"21-30"_s);
    // Index 21 lands in column (21 - 1) % 10 + 1 = 1 and row 4 + (21 - 1) / 10 = 6. The trailing
    // blank is part of the cell text.
    EXPECT_EQ(L.Cell(1, 6), u"21 "_s);
    EXPECT_EQ(OT::SecondLine(L.Cells.value(QPoint(1, 4))), u"21"_s);
    EXPECT_EQ(OT::SecondLine(L.Cells.value(QPoint(2, 4))), u"⒇"_s);
    EXPECT_TRUE(OT::SecondLine(L.Cells.value(QPoint(4, 4))).isEmpty());
    EXPECT_EQ(L.Cell(3, 4), u"3 "_s);
    // The width left after the side parts is 1046, and 1046 / 60 gives 17 whole positions.
    EXPECT_EQ(OT::PositionsPerRow(1366, 60, 200, 0, 10), (1366 - 60 - 200 - 60) / 60);
    // A window too narrow for its side parts would give a negative count, so the result is held at
    // 1 or more.
    EXPECT_EQ(OT::PositionsPerRow(100, 60, 200, 0, 10), 1);
    // A column width of 0 cannot be divided by, so the given default of 10 is returned.
    EXPECT_EQ(OT::PositionsPerRow(1366, 0, 200, 0, 10), 10);
    EXPECT_EQ(OT::ChangeTypeText(0), u"整理"_s);
    EXPECT_EQ(OT::ChangeTypeText(1), u"自动"_s);
}

// The windows over the demo shop, with clock records seeded on the server: two technicians'
// clocks of the queue day, one of them checked out.
class ClockQueryWindowTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        GetLocalData({}, dir.path());
        // The user's shops, as the login leaves them: the selector's list when none is checked.
        gShopList = u"'001'"_s;
        TShopWorkerQueueParameter& s = gShopWorkerQueueParameter;
        s.IsUserWorkerQueueTime = true;
        // The business day runs past midnight: at 15:00 on the 14th it covers 10:00 that day to
        // 02:00 on the 15th, which the date fields are expected to show.
        s.WorkerQueueStartTime = u"10:00:00"_s;
        s.WorkerQueueEndTime = u"02:00:00"_s;
        s.DefaultColWidth = 60;
        s.DefaultRowHeight = 40;
        s.OneRowsWorkerAmount = 10;
        gSystemParameter.BusinessStartTime = u"10:00:00"_s;
        gSystemParameter.BusinessEndTime = u"02:00:00"_s;
        QSqlQuery g = store().exec(
            u"SELECT F_ID FROM T_GOODS WHERE F_STARTTIMES > 0 ORDER BY F_ID"_s);
        // A failed assertion in SetUp makes the framework skip the test body, so no test runs on
        // half-seeded data.
        ASSERT_TRUE(g.next());
        const QString goods = g.value(0).toString();
        // Amounts are bound in the form the store's driver uses for money, not as plain integers.
        auto money = [this](int n) { return store().driver().moneyValue(Currency(n)); };
        // An empty checkout leaves the bill open. The room id is the shop followed by 0001, and
        // minutesAgo counts back from kNow.
        auto bill = [&](const QString& id, const QString& shop, const QString& checkout,
                        int minutesAgo) {
            store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                         u"F_EARNEST, F_USERID, F_ISSTROKECARD, F_CHECKOUTID) "
                         u"VALUES (?, ?, ?, ?, 1, ?, 'admin', 0, ?)"_s,
                         {id, shop, QString(shop + u"0001"_s), kNow.addSecs(-60 * minutesAgo), money(0),
                          checkout});
        };
        // A line of a bill with its technician and, for the queue shop, its clock record.
        int n = 0;
        // A negative startAgo or endAgo stores no time at all. The counter n ties the rows
        // together: the first call writes CQL1, WCQL1 and CQ1, so the CQ numbers used in the tests
        // follow the order of the calls below.
        auto line = [&](const QString& bill, const QString& worker, int startAgo, int endAgo,
                        const QString& type) {
            const QString id = u"CQL%1"_s.arg(++n);
            // A null that still carries the date-time type, so the column is bound as an empty
            // time.
            const QVariant none(QMetaType(QMetaType::QDateTime));
            store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, "
                         u"F_PRICE, F_GATHERINGSUM, F_USERID, F_STARTDATETIME, F_ENDDATETIME) "
                         u"VALUES (?, ?, ?, ?, ?, ?, 'admin', ?, ?)"_s,
                         {id, bill, goods, money(2), money(98), money(196),
                          startAgo < 0 ? none : QVariant(kNow.addSecs(-60 * startAgo)),
                          endAgo < 0 ? none : QVariant(kNow.addSecs(-60 * endAgo))});
            store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                         u"F_HEADSHIPID, F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, "
                         u"F_DEDUCTTYPE, F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH) "
                         u"VALUES (?, ?, ?, '01', ?, 0, ?, ?, '1', 0, 0)"_s,
                         {QString(u"W"_s + id), id, bill, worker, money(1), money(1)});
            // Without a type the line gets no clock record; the shop 002 line uses this and so
            // appears in counts of bill lines but not in the statistics list.
            if (type.isEmpty())
                return;
            // The max keeps the record's time in the past: startAgo = -1 would otherwise give one
            // minute after kNow, whereas 1 gives 14:59.
            store().exec(u"INSERT INTO T_WORKERQUEUESTATISTICS (F_ID, F_WORKERID, F_HEADSHIPID, "
                         u"F_DATETIME, F_TYPE, F_QUEUESTATE, F_TURNTIME, F_GOODSFULLTIME, "
                         u"F_CONSUMEWORKERID, F_SHOPID) VALUES (?, ?, '01', ?, ?, 2, 1, 1, ?, "
                         u"'001')"_s,
                         {u"CQ%1"_s.arg(n), worker, kNow.addSecs(-60 * std::max(startAgo, 1)),
                          type, QString(u"W"_s + id)});
        };
        bill(u"CQR1"_s, u"001"_s, QString(), 60);
        bill(u"CQR2"_s, u"001"_s, u"K1"_s, 240);
        bill(u"CQR3"_s, u"002"_s, QString(), 30);
        // Counted back from 15:00, CQ1 runs 14:10 to 14:55, CQ2 starts at 14:20 and is open, CQ3
        // runs 12:00 to 13:00 on the checked-out bill, and CQ4 is a placeholder that has not
        // started.
        line(u"CQR1"_s, u"001-0001"_s, 50, 5, u"加班"_s);
        line(u"CQR1"_s, u"001-0002"_s, 40, -1, u"奖钟"_s);
        line(u"CQR2"_s, u"001-0001"_s, 180, 120, u"正常"_s);
        line(u"CQR1"_s, u"随意"_s, -1, -1, u"正常"_s);
        line(u"CQR3"_s, u"002-0001"_s, 20, -1, QString());
    }
    void TearDown() override
    {
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    // Returns the first column of the first row, so it also serves to read a single number such as
    // F_TURNTIME. -1 means no row was found, which a count of 0 would not tell.
    int count(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }

    static inline const QDateTime kNow{QDate(2026, 12, 14), QTime(15, 0)};
    // As a member it is constructed before SetUp runs, so seeding and windows both see the fixed
    // time.
    ScopedFixedClock clock{kNow};
};

TEST_F(ClockQueryWindowTest, StatisticsWindowListsTheDaysClocksAndTakesATypeChange)
{
    TWorkerQueueStatisticsDetailForm f;
    f.resize(1366, 768);
    f.show();
    QApplication::processEvents();
    saveScreenshot(f, u"WorkerQueueStatisticsDetailForm"_s);
    EXPECT_EQ(f.windowTitle(), u"员工上下钟查询"_s);
    EXPECT_EQ(f.cbYestDateTime->count(), 3);
    EXPECT_EQ(f.dbDateEhStart->dateTime(), QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    EXPECT_EQ(f.dbDateEhEnd->dateTime(), QDateTime(QDate(2026, 12, 15), QTime(2, 0)));
    // CQ1 to CQ4, the placeholder included; the shop 002 line has no clock record to list.
    EXPECT_EQ(f.cdsWorkerQueueStatisticsDetail.RecordCount(), 4);
    EXPECT_TRUE(f.edtWorkerID->hasFocus());

    // An unknown job number asks for all technicians.
    f.SetWorkerID(u"nobody"_s);
    EXPECT_EQ(f.cdsWorkerQueueStatisticsDetail.RecordCount(), 4);

    // A reward clock keeps its type; an overtime clock becomes a normal one.
    f.cxGrid1->model()->sortBy(f.cxGrid1->model()->columnOf(u"F_DATETIME"_s), Qt::DescendingOrder);
    auto select = [&](const QString& id) {
        TDataSetModel* m = f.cxGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            // The returned text is not needed: reading a cell moves the model's cursor to row r,
            // and F_ID is then read from that cursor. Rows are searched this way because the
            // sorted grid order differs from the seeding order.
            m->cellText(r, 0);
            if (m->cursor().FieldByName(u"F_ID")->AsString() == id) {
                f.cxGrid1->view()->selectRow(r);
                return;
            }
        }
        // FAIL returns from this lambda only, so the test carries on after recording the failure.
        FAIL() << id.toStdString();
    };
    select(u"CQ2"_s);
    // No answer is queued, because the refusal comes before any question is asked.
    f.ChangeType(u"正常"_s);
    EXPECT_EQ(boxes.lastText(), u"奖钟,罚钟,跳钟类型不允许更改!"_s);
    select(u"CQ1"_s);
    boxes.answerNext(IDYES);
    f.ChangeType(u"正常"_s);
    EXPECT_EQ(boxes.lastText(), u"修改成功!"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERQUEUESTATISTICS WHERE F_ID = 'CQ1' AND "
                    u"F_TYPE = '正常'"_s),
              1);
    // A checked-out bill's clock: its turns without the overtime parameter are 0.
    gShopWorkerQueueParameter.IsOverTimeAddTrunTime = false;
    select(u"CQ3"_s);
    boxes.answerNext(IDYES);
    f.ChangeType(u"加班"_s);
    EXPECT_EQ(boxes.lastText(), u"修改成功!"_s);
    // The record was seeded with a turn time of 1, so 0 shows that the type change recalculated
    // and stored it.
    EXPECT_EQ(count(u"SELECT F_TURNTIME FROM T_WORKERQUEUESTATISTICS WHERE F_ID = 'CQ3'"_s), 0);
    // The end by hand reaches the server and the list.
    select(u"CQ2"_s);
    // After a No the question stays the last text shown, which proves that no success message
    // followed.
    boxes.answerNext(IDNO);
    f.pmmiEndByHandClick();
    EXPECT_EQ(boxes.lastText(), u"您真的要把工号[1002]的上钟时间修改为当前时间吗?"_s);
    // The second button is the default, so pressing Enter by habit does not change the record.
    EXPECT_EQ(boxes.shown().last().flags & MB::DEFBUTTON2, MB::DEFBUTTON2);
    select(u"CQ2"_s);
    boxes.answerNext(IDYES);
    f.pmmiEndByHandClick();
    EXPECT_EQ(boxes.lastText(), u"修改成功!"_s);
    ASSERT_TRUE(f.cdsWorkerQueueStatisticsDetail.Locate(u"F_ID"_s, OleVariant(u"CQ2"_s)));
    // The end time can be compared exactly because the clock is fixed at kNow.
    EXPECT_EQ(f.cdsWorkerQueueStatisticsDetail.FieldByName(u"f_enddateTime1")->AsDateTime().toDateTime(),
              kNow);
    // "仅显示最后一个钟": one row per named technician, the placeholder hidden.
    f.cbOnlyLastOne->setChecked(true);
    // CQ1 started later than CQ3 for 001-0001, and CQ2 is the only clock of 001-0002; CQ4 names
    // nobody.
    EXPECT_EQ(f.cdsWorkerQueueStatisticsDetail.RecordCount(), 2);
}

TEST_F(ClockQueryWindowTest, PresetsAndControlsFollowTheRights)
{
    gPopedomValue = QString(400, u'0');
    // Only right 222 is granted, at index 221. It leaves two of the three presets and keeps the
    // date and shop fields locked.
    gPopedomValue[222 - 1] = u'6';
    {
        TWorkerQueueStatisticsDetailForm f;
        EXPECT_EQ(f.cbYestDateTime->count(), 2);
        EXPECT_FALSE(f.dbDateEhStart->isEnabled());
        EXPECT_FALSE(f.cbbShop->isEnabled());
        // Without right 233 no correction is made.
        f.ChangeType(u"正常"_s);
        EXPECT_FALSE(boxes.lastText().isEmpty());
        // CQ1 is the one overtime record seeded, so a count of 1 shows it was not changed.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERQUEUESTATISTICS WHERE F_TYPE = '加班'"_s), 1);
    }
    gPopedomValue = QString(400, u'0');
    TWorkerQueueStatisticsDetailForm none;
    // With no right at all the preset list is empty and disabled, yet the form must still open
    // with a usable date range.
    EXPECT_EQ(none.cbYestDateTime->count(), 0);
    EXPECT_FALSE(none.cbYestDateTime->isEnabled());
    // The day still holds today's range.
    EXPECT_EQ(none.dbDateEhStart->dateTime(), QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
}

TEST_F(ClockQueryWindowTest, ABadLayoutFileIsReportedAndDeleted)
{
    const QString file = dir.filePath(u"GridIni/WorkerQueueStatisticsDetailForm1.ini"_s);
    QDir().mkpath(dir.filePath(u"GridIni"_s));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The explicit length keeps the bytes behind the embedded zero, where a plain C string would
    // stop.
    out.write(QByteArray("\x01\x02garbage\0\x03", 12));
    // Closed before the form is built, so the bytes are on disk when its constructor loads the
    // layout.
    out.close();
    TWorkerQueueStatisticsDetailForm f;
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.shown().first().text,
              u"加载配置文件GridIni\\WorkerQueueStatisticsDetailForm1.ini失败，请关闭并重新打开界面！"_s);
    // The broken file is removed, so it cannot fail again the next time the window is opened, as
    // the message asks the user to do.
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(ClockQueryWindowTest, ClockDetailAndCountsByBusinessDay)
{
    TWorkerQueueDetailForm d;
    d.show();
    // It opens maximised; the picture is of a 1366x768 screen.
    d.setWindowState(Qt::WindowNoState);
    d.resize(1366, 768);
    QApplication::processEvents();
    saveScreenshot(d, u"WorkerQueueDetailForm"_s);
    EXPECT_TRUE(d.edtWorkerID->hasFocus());
    EXPECT_GT(d.cdsVWorkerQueueDetail.RecordCount(), 0);
    // An open clock shows no minutes.
    TClientDataSet& rows = d.cdsVWorkerQueueDetail;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (rows.FieldByName(u"F_ENDDATETIME")->IsNull()) {
            EXPECT_TRUE(rows.FieldByName(u"F_REALYMinutes")->IsNull());
        }
    }
    ASSERT_TRUE(rows.Locate(u"F_RECEIVEID"_s, OleVariant(u"CQR2"_s)));
    // The line of CQR2 ran from 180 to 120 minutes before kNow, which is 60 minutes.
    EXPECT_EQ(rows.FieldByName(u"F_REALYMinutes")->AsInteger(), 60);
    EXPECT_FALSE(rows.FieldByName(u"F_ROOMID")->DisplayText().isEmpty());
    // A bill whose room is gone shows an empty room cell, its id kept.
    store().exec(u"UPDATE T_RECEIVE SET F_ROOMID = 'GONE' WHERE F_ID = 'CQR2'"_s);
    // The refresh reads the rows again, so the record has to be located anew before its fields are
    // checked.
    d.bbtnRefrushClick();
    ASSERT_TRUE(rows.Locate(u"F_RECEIVEID"_s, OleVariant(u"CQR2"_s)));
    EXPECT_EQ(rows.FieldByName(u"F_ROOMID")->AsString(), u"GONE"_s);
    EXPECT_TRUE(rows.FieldByName(u"F_ROOMID")->DisplayText().isEmpty());

    TClockByDateForm c;
    // The counts stay at 0 until the query button is pressed; opening the window does not count by
    // itself.
    EXPECT_EQ(c.lblTotalClock->text(), u"0"_s);
    EXPECT_EQ(c.lblCheckoutClock->text(), u"0"_s);
    EXPECT_EQ(c.lblNotCheckoutClock->text(), u"0"_s);
    c.bbtnQueryClick();
    // One line belongs to the checked-out CQR2 and two to the open CQR1, 3 in all. The placeholder
    // line of CQR1 is not counted.
    EXPECT_EQ(c.lblCheckoutClock->text(), u"1"_s);
    EXPECT_EQ(c.lblNotCheckoutClock->text(), u"2"_s);
    EXPECT_EQ(c.lblTotalClock->text(), u"3"_s);
    c.show();
    QApplication::processEvents();
    saveScreenshot(c, u"ClockByDateForm"_s);
    EXPECT_TRUE(c.cbYestDateTime->hasFocus());
}

TEST_F(ClockQueryWindowTest, CountsOfTwoShopsThroughTheQuotedList)
{
    // Starting at -1 shows up an output that a call never filled, since a real count cannot be
    // negative.
    int one = -1, none = -1, both = -1, open = -1;
    TWorkerQueueRuleClient p;
    p.GetTotalAmountByShopAndDate(u"'001'"_s, u"2026-12-13"_s, u"2026-12-15"_s, none, one);
    p.GetTotalAmountByShopAndDate(u"'001','002'"_s, u"2026-12-13"_s, u"2026-12-15"_s, none, both);
    p.GetTotalAmountByShopAndDate(u"001"_s, u"2026-12-13"_s, u"2026-12-15"_s, none, open);
    // The last output counts lines of open bills: two of CQR1 for shop 001, and CQR3 adds the
    // third when shop 002 is listed. A bare 001 reads the same as the quoted one.
    EXPECT_EQ(one, 2);
    EXPECT_EQ(both, 3);
    EXPECT_EQ(open, one);
    // A list that does not read is refused, not spliced.
    EXPECT_THROW(p.GetTotalAmountByShopAndDate(u"'001' OR 1=1 --"_s, u"2026-12-13"_s,
                                               u"2026-12-15"_s, none, open),
                 EKivException);
}

TEST_F(ClockQueryWindowTest, ServerReadsOfTheChangeLogsDetailLists)
{
    TClientDataSet smart;
    smart.SetData(TSmartMessageRuleClient().GetSmartLogByWorkerAndDate(
        u"2026-12-14 10:00:00"_s, u"2026-12-15 02:00:00"_s, u"001"_s, u"'1001'"_s));
    EXPECT_EQ(smart.RecordCount(), 0);
    // The field names must be there even with no rows, because the result is checked for its
    // columns rather than for data.
    for (const QString& f : {u"F_ID"_s, u"F_WorkerShowID"_s, u"F_DATETIME"_s, u"F_RoomShowID"_s,
                             u"F_HandBrandShowID"_s, u"F_TYPE"_s, u"F_Remark"_s})
        EXPECT_TRUE(smart.FindField(f)) << f.toStdString();
    store().exec(u"INSERT INTO T_ATTENDANCE (F_ID, F_WORKERID, F_DATETIME, F_STATE, F_SHOPID) "
                 u"VALUES ('AT1', '001-0001', ?, '正常', '001')"_s,
                 {kNow.addSecs(-3600)});
    TClientDataSet att;
    att.SetData(TAttendanceRuleClient().GetVByDateID(u"2026-12-14 10:00:00"_s,
                                                     u"2026-12-15 02:00:00"_s, u"'001'"_s,
                                                     u"'001-0001'"_s));
    // Asserted, not just expected, since the field checks below need a current row.
    ASSERT_EQ(att.RecordCount(), 1);
    EXPECT_EQ(att.FieldByName(u"F_STATE")->AsString(), u"正常"_s);
    EXPECT_FALSE(att.FieldByName(u"F_SHOWWORKERID")->AsString().isEmpty());
    // Texts that are not dates end in an exception instead of an empty list.
    EXPECT_THROW(TAttendanceRuleClient().GetVByDateID(u"x"_s, u"y"_s, u"'001'"_s, QString()),
                 EKivException);
}

TEST_F(ClockQueryWindowTest, ChangeLogViewerSearchesAndMarksTheTypedNumbers)
{
    // A day without records: the two matrices with their headers only.
    {
        // Built and destroyed in its own block before any change file is written to the folder, so
        // it sees the day without records.
        TWorkerQueueOnTimeForm empty;
        EXPECT_EQ(empty.cdsWorkerQueueOnTimeLogFile.RecordCount(), 0);
        EXPECT_EQ(empty.StartLayout().Cell(0, 0), u"调整前顺序"_s);
        EXPECT_EQ(empty.EndLayout().Cell(0, 0), u"调整后顺序"_s);
        EXPECT_EQ(empty.StartLayout().RowCount, 5);
        EXPECT_TRUE(empty.StartLayout().Cells.isEmpty());
    }
    // One save of the demo's queue, as the queue board leaves it.
    TClientDataSet queue;
    queue.SetData(TWorkerQueueRuleClient().GetByShopID(u"001"_s));
    queue.Open();
    // The snapshot before must be saved first, as the next call adds the one after and the change
    // record that the viewer lists. The queue is not altered in between, and one record is still
    // written.
    TWorkerQueueChangeFiles::SaveBeforeSnapshot(queue, dir.path());
    ASSERT_EQ(TWorkerQueueChangeFiles::SaveAfterSnapshotAndChangeRecord(
                  queue, u"001"_s, dir.path(), TWorkerQueueChangeFiles::SavedMessage),
              TWorkerQueueChangeFiles::SavedMessage);

    TWorkerQueueOnTimeForm f;
    f.resize(1366, 768);
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(f.cdsWorkerQueueOnTimeLogFile.RecordCount(), 1);
    // 整理 is the text for change type 0.
    EXPECT_EQ(f.cxgrdList->model()->cellText(0, 1), u"整理"_s);
    f.cdsWorkerQueueOnTimeLogFile.First();
    // Shows the record the dataset stands on, hence the First just before it.
    f.ShowCurrentRecord();
    EXPECT_TRUE(f.pnlInfo->isHidden());
    // Column 0 holds headings, so an x of 1 or more means the technician was found at a position.
    EXPECT_GE(f.StartLayout().FindWorker(u"1001"_s).x(), 1);
    EXPECT_GE(f.EndLayout().FindWorker(u"1002"_s).x(), 1);
    f.edtScan->setText(u"1001,1002"_s);
    // The search also fills the clock list: CQ1 and CQ3 belong to 1001 and CQ2 to 1002, three rows
    // together.
    f.bbtnSearchClick();
    QApplication::processEvents();
    EXPECT_FALSE(f.pnlInfo->isHidden());
    EXPECT_EQ(f.Searched(), (QSet<QString>{u"1001"_s, u"1002"_s}));
    // The clocks of the searched technicians on that day.
    EXPECT_EQ(f.cdsWorkerQueueStatisticsDetail.RecordCount(), 3);
    saveScreenshot(f, u"WorkerQueueOnTimeForm"_s);
    // The first call reveals the extra pages and the second hides them again, so the window ends
    // as it began.
    f.ToggleSnapshotPages();
    EXPECT_TRUE(f.pgcUpper->isTabVisible(2));
    f.ToggleSnapshotPages();
    EXPECT_FALSE(f.pgcUpper->isTabVisible(3));

    store().exec(u"INSERT INTO T_WORKERQUEUELOG (F_DATETIME, F_OPERATION, F_USERNAME, F_SHOPID, "
                 u"F_WORKERID, F_CAUSATION, F_REMARK) VALUES (?, '清零', 'admin', '001', "
                 u"'1001', '自动整理班次时轮数清零操作', '轮数 3 -> 0')"_s,
                 {kNow.addSecs(-600)});
    TWorkerQueueLogBrowseForm b;
    // This window looks back a month, from 14 November, while its end is the same 02:00 close of
    // the business day as in the statistics window.
    EXPECT_EQ(b.dbDateEhStart->dateTime(), QDateTime(QDate(2026, 11, 14), QTime(10, 0)));
    EXPECT_EQ(b.dbDateEhEnd->dateTime(), QDateTime(QDate(2026, 12, 15), QTime(2, 0)));
    b.resize(1366, 768);
    b.show();
    QApplication::processEvents();
    saveScreenshot(b, u"WorkerQueueLogBrowseForm"_s);
    EXPECT_TRUE(b.edtWorkerId->hasFocus());
}

} // namespace
