#include "DialectStore.h"

#include "../server/TestServer.h"
#include "BatchDisposeRule.h"
#include "TwoStations.h"
#include "proxies/DisposeRuleClient.h"
#include "proxies/WorkerRuleClient.h"
#include "store/UserPassword.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace roster_rules_test {

// A roster row as the fill routines see it, with the shifts A, B and the rest shift R.
struct TRosterRow
{
    TClientDataSet row;
    TClientDataSet shifts;
    TRosterRow()
    {
        for (int d = 1; d <= 31; ++d)
            row.AddFieldDef(u"F_%1"_s.arg(d), ftString, 10);
        for (const char16_t* f :
             {u"F_TMPLASTDISPOSEOPTION", u"F_LASTDISPOSEOPTION", u"F_User", u"F_Remark"})
            row.AddFieldDef(QString::fromUtf16(f), ftString, 50);
        row.AddFieldDef(u"F_LastProcessDate"_s, ftDateTime);
        row.CreateDataSet();
        row.Append();
        row.Post();
        shifts.AddFieldDef(u"F_ID"_s, ftString, 10);
        shifts.AddFieldDef(u"F_NAME"_s, ftString, 20);
        shifts.CreateDataSet();
        for (const auto& [id, name] : {std::pair{u"A"_s, u"早班"_s}, std::pair{u"B"_s, u"晚班"_s},
                                       std::pair{u"R"_s, u"休息"_s}})
            shifts.AppendRecord({OleVariant(id), OleVariant(name)});
    }
    // The days as one letter each, "." for an empty day.
    QString days() const
    {
        QString out;
        for (int d = 1; d <= 31; ++d) {
            const QString v = row.FieldByName(u"F_%1"_s.arg(d))->AsString();
            out += v.isEmpty() ? u"."_s : v;
        }
        return out;
    }
};

// n days of a repeating pattern starting at its offset, padded with "." to 31.
QString cycle(const QString& aPattern, int aOffset, int aDays)
{
    QString out;
    for (int d = 0; d < aDays; ++d)
        out += aPattern[(aOffset + d) % aPattern.size()];
    return out + QString(31 - aDays, u'.');
}

TDateTime monthOf(int aYear, int aMonth)
{
    return TDateTime::fromDate(QDate(aYear, aMonth, 1));
}

// The three kinds over month lengths, carried rotations (sound and broken), rest days and a
// start in the middle of the list.
TEST(BatchDisposeRuleTest, TheThreeKindsLayTheirListsOverTheMonth)
{
    struct Case
    {
        const char* name;
        QString kind;
        QString list;
        TDateTime month;
        QString carried;
        int start = -1, startDay = 1, scheduleDay = 0;
        QString days;
        QString state;
        bool warned = false;
    };
    const QString byDay = TBatchDisposeRule::ByDay;
    const QString fixup = TBatchDisposeRule::ByFixup;
    const QString week = TBatchDisposeRule::ByWeek;
    const Case cases[] = {
        {"DayCounts31",
         byDay,
         u"A:2:1,B:1:2"_s,
         monthOf(2024, 3),
         {},
         -1,
         1,
         0,
         cycle(u"AAB"_s, 0, 31),
         u"A:1:1"_s},
        {"DayCountsCarried", byDay, u"A:2:1,B:1:2"_s, monthOf(2024, 4), u"A:1:1"_s, -1, 1, 0,
         cycle(u"AAB"_s, 1, 30), u"A:1:1"_s},
        {"DayCounts28",
         byDay,
         u"A:2:1,B:1:2"_s,
         monthOf(2026, 2),
         {},
         -1,
         1,
         0,
         cycle(u"AAB"_s, 0, 28),
         u"A:1:1"_s},
        {"RestDaysStayEmpty",
         byDay,
         u"A:1:1,R:1:2"_s,
         monthOf(2024, 4),
         {},
         -1,
         1,
         0,
         cycle(u"A."_s, 0, 30),
         u"R:1:2"_s},
        {"FixedDates",
         fixup,
         u"A:1:1,B:16:2"_s,
         monthOf(2024, 3),
         {},
         -1,
         1,
         0,
         QString(15, u'A') + QString(16, u'B'),
         u"B:-1:2"_s},
        {"FixedDatesCarried", fixup, u"A:5:1,B:20:2"_s, monthOf(2024, 4), u"B:-1:2"_s, -1, 1, 0,
         u"BBBB"_s + QString(15, u'A') + QString(11, u'B') + u"."_s, u"B:-1:2"_s},
        // May 2024 begins on a Wednesday: A until Saturday, B over the weekend.
        {"Weekdays",
         week,
         u"A:1:1,B:6:2"_s,
         monthOf(2024, 5),
         {},
         -1,
         1,
         0,
         cycle(u"AAABBAA"_s, 0, 31),
         u"A:-1:1"_s},
        {"WeekdaysCarried", week, u"A:1:1,B:6:2"_s, monthOf(2024, 6), u"A:-1:1"_s, -1, 1, 0,
         u"BB"_s + cycle(u"AAAAABB"_s, 0, 28).left(28) + u"."_s, u"B:-1:2"_s},
        // From the second entry on the 15th, with two of its three days left.
        {"StartInTheMiddle",
         byDay,
         u"A:2:1,B:3:2"_s,
         monthOf(2024, 3),
         {},
         2,
         15,
         2,
         QString(QString(14, u'.') + u"BB"_s + cycle(u"AABBB"_s, 0, 15)).left(31),
         u"B:3:2"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRosterRow r;
        r.row.Edit();
        r.row.FieldByName(u"F_TMPLASTDISPOSEOPTION")->SetAsString(c.carried);
        r.row.Post();
        QString warning;
        ASSERT_TRUE(TBatchDisposeRule::DisposeByKind(c.kind, r.row, c.start, c.startDay, c.list,
                                                     c.month, c.scheduleDay, warning, &r.shifts));
        EXPECT_EQ(r.days(), c.days);
        EXPECT_EQ(r.row.FieldByName(u"F_LASTDISPOSEOPTION")->AsString(), c.state);
        EXPECT_EQ(warning.isEmpty(), !c.warned);
        EXPECT_TRUE(r.row.FieldByName(u"F_Remark")->AsString().startsWith(u"自动排班:"_s));
    }

    // A carried rotation the list does not hold starts at the first entry, with a line.
    for (const QString& broken : {u"A:x:1"_s, u"A:-3:1"_s, u"A:1:9"_s, u"Q:1:1"_s, u"A"_s}) {
        SCOPED_TRACE(broken.toStdString());
        TRosterRow r;
        r.row.Edit();
        r.row.FieldByName(u"F_TMPLASTDISPOSEOPTION")->SetAsString(broken);
        r.row.Post();
        const QString warning = TBatchDisposeRule::DisposeWorkersByDay(
            r.row, -1, 1, u"A:2:1,B:1:2"_s, monthOf(2024, 3), 0, &r.shifts);
        EXPECT_EQ(r.days(), cycle(u"AAB"_s, 0, 31));
        EXPECT_TRUE(warning.contains(broken)) << warning.toStdString();
    }

    // A broken list is refused, and a kind that is none of the three fills nothing.
    TRosterRow r;
    EXPECT_THROW(TBatchDisposeRule::DisposeWorkersByDay(r.row, -1, 1, u"A:2"_s, monthOf(2024, 3), 0,
                                                        &r.shifts),
                 EConvertError);
    EXPECT_THROW(TBatchDisposeRule::DisposeWorkersByDay(r.row, -1, 1, QString(), monthOf(2024, 3),
                                                        0, &r.shifts),
                 EConvertError);
    r.row.Cancel();
    QString warning;
    EXPECT_FALSE(TBatchDisposeRule::DisposeByKind(u"按月排班"_s, r.row, -1, 1, u"A:1:1"_s,
                                                  monthOf(2024, 3), 0, warning, &r.shifts));
    EXPECT_EQ(r.days(), QString(31, u'.'));
}

// The template editor's table and its text, both ways.
TEST(BatchDisposeRuleTest, TheShiftListTextAndItsTableMatch)
{
    TRosterRow r;
    TClientDataSet table, option;
    table.AddFieldDef(u"F_SCHEDULEID"_s, ftString, 10);
    table.AddFieldDef(u"F_DAYCOUT"_s, ftInteger);
    option.AddFieldDef(u"F_SCHEDULE"_s, ftString, 200);
    option.CreateDataSet();
    option.Append();
    option.Post();
    TBatchDisposeRule::SetSchedule(u"A:2:1,Z:4:2,,B:1:4"_s, table, r.shifts);
    ASSERT_EQ(table.RecordCount(), 4);
    table.SetRecNo(2);
    EXPECT_EQ(table.FieldByName(u"F_SCHEDULEID")->AsString(), u"Z"_s);
    EXPECT_TRUE(table.FieldByName(u"F_DAYCOUT")->IsNull());
    TBatchDisposeRule::ScheduleList(table, option);
    option.Post();
    // The empty row keeps its place in the numbering.
    EXPECT_EQ(option.FieldByName(u"F_SCHEDULE")->AsString(), u"A:2:1,Z::2,B:1:4"_s);
    EXPECT_EQ(TBatchDisposeRule::FillSchedule(r.shifts),
              (QStringList{u"早班"_s, u"晚班"_s, u"休息"_s}));
}

const QString kShop = u"940"_s;

// Automatic rostering against the server: three workers of a shop of its own with the
// three kinds of template, one of them without a usable template.
class RosterRulesTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        if (IsSkipped())
            return;
        server->installPool(2, 5000);
        m_clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        exec(u"INSERT INTO T_SHOP (F_ID, F_NAME, F_CANVIP, F_CANREBATE, F_GENERALCARDTYPE, "
             u"F_GENERALGOODS, F_ALLOWRECHARGED) VALUES (?, '排班店', 1, 1, 1, 1, 1)"_s,
             {kShop});
        worker(u"R1"_s, u"401"_s, u"O1"_s);
        worker(u"R2"_s, u"402"_s, QString());
        worker(u"R3"_s, u"403"_s, u"gone"_s);
        for (const auto& [id, name, kind, list] :
             {std::tuple{u"O1"_s, u"两天一轮"_s, TBatchDisposeRule::ByDay, u"A:2:1,B:1:2"_s},
              std::tuple{u"O2"_s, u"默认"_s, TBatchDisposeRule::ByFixup, u"A:1:1,B:16:2"_s},
              std::tuple{u"O3"_s, u"周末"_s, TBatchDisposeRule::ByWeek, u"A:1:1,B:6:2"_s}})
            exec(u"INSERT INTO T_BATCHDISPOSEOPTION (F_ID, F_SHOPID, F_NAME, F_DISPOSETYPE, "
                 u"F_SCHEDULE) VALUES (?, ?, ?, ?, ?)"_s,
                 {id, kShop, name, kind, list});
        // February's row of R1 ends on day one of his two A days.
        exec(u"INSERT INTO T_DISPOSE (F_ID, F_SHOPID, F_WORKID, F_MONTH, F_29, "
             u"F_LASTDISPOSEOPTION) VALUES ('F1', ?, 'R1', ?, 'A', 'A:1:1')"_s,
             {kShop, QDateTime(QDate(2024, 2, 1), QTime(0, 0))});
        m_shop = std::make_unique<QString>(gShopID);
        gShopID = kShop;
    }
    void TearDown() override
    {
        if (m_shop)
            gShopID = *m_shop;
        TestServer::removePool();
        m_clock.reset();
    }

    QSqlQuery exec(const QString& sql, const QVariantList& binds = {})
    {
        return server->server().store().exec(sql, binds);
    }
    QString value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = exec(sql, binds);
        return q.next() ? q.value(0).toString() : u"<none>"_s;
    }
    void worker(const QString& archive, const QString& number, const QString& option)
    {
        exec(u"INSERT INTO T_WORKER (F_ID, F_ARCHIVESID, F_NAME, F_SEX, F_STATE, F_SHOPID, "
             u"F_INDEX, F_INDEXTYPE, F_DEDUCTQUOTIETY, F_NAMEDEDUCTQUOTIETY, F_SALARY, "
             u"F_ISDEDUCTENABLE, F_ISCONTRACT, F_ISARCHIVES, F_HEADSHIPTRAIT, F_DISPOSEOPTIONID) "
             u"VALUES (?, ?, ?, '女', '在职', ?, 1, 0, 1, 1, 0, 1, 0, 0, 0, ?)"_s,
             {number, archive, QString(u"技师"_s + number), kShop,
              option.isEmpty() ? QVariant() : QVariant(option)});
    }
    // The March days of a worker's rows, one text per row.
    QStringList march(const QString& archive)
    {
        QStringList rows;
        QSqlQuery q = exec(u"SELECT F_1, F_2, F_3, F_16, F_31, F_LASTDISPOSEOPTION, "
                           u"F_TMPLASTDISPOSEOPTION, F_Remark FROM T_DISPOSE WHERE F_WORKID = ? "
                           u"AND F_MONTH >= ? ORDER BY F_ID"_s,
                           {archive, QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 8; ++i)
                cells << q.value(i).toString();
            rows << cells.join(u'|');
        }
        return rows;
    }

    std::unique_ptr<ScopedFixedClock> m_clock;
    std::unique_ptr<QString> m_shop;
};

KIV_INSTANTIATE_FOR_DIALECTS(RosterRulesTest);

} // namespace roster_rules_test

using namespace roster_rules_test;

// A run plans every worker without a March row once: by his own template, by the shop's
// default, or not at all when his template is gone; a second run finds nothing to do.
TEST_P(RosterRulesTest, AutomaticRosteringPlansEachWorkerOnceAMonth)
{
    if (IsSkipped())
        return;
    // Dates up to 2000-12-30 stand for now, the clock's March.
    const QString text = BatchDisposeWorkers(TDateTime::fromDate(QDate(2000, 12, 30)));
    EXPECT_EQ(text, u"【工号:403 - 姓名:技师403】未排班：没有排班模板！\r"_s);
    // R1 continues February's rotation: the second A day, then B.
    EXPECT_EQ(march(u"R1"_s), QStringList{u"A|B|A|A|A|A:2:1|A:1:1|自动排班:按天数排"_s});
    EXPECT_EQ(march(u"R2"_s), QStringList{u"A|A|A|B|B|B:-1:2||自动排班:固定日期"_s});
    EXPECT_EQ(
        march(u"R3"_s),
        QStringList{u"|||||||自动排班失败:【工号:403 - 姓名:技师403】未排班：没有排班模板！"_s});
    // Keys issued by the server, the month's first day, the user.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_DISPOSE WHERE F_ID LIKE '-%'"_s), u"0"_s);
    EXPECT_EQ(value(u"SELECT F_LASTSCHEDULEID FROM T_DISPOSE WHERE F_WORKID = 'R1' AND "
                    u"F_ID <> 'F1'"_s),
              u"A"_s);

    EXPECT_EQ(BatchDisposeWorkers(u"1999-12-30"_s), QString());
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_DISPOSE"_s), u"4"_s);
    // A row with empty days is a plan too: the workers without a March row are none.
    TClientDataSet left;
    left.SetData(TWorkerRuleClient().GetNotDisposeWorker(kShop, u"2024-03-01"_s));
    EXPECT_EQ(left.RecordCount(), 0);
    EXPECT_EQ(TWorkerRuleClient().GetDisposeByWorker(u"R1"_s), u"O1"_s);
}

// Two stations starting at once both plan March: one row per worker, and neither reports
// a failure, the second rereading what the first stored.
TEST_P(RosterRulesTest, TwoStationsPlanningTheSameMonthStoreOneRowPerWorker)
{
    if (IsSkipped())
        return;
    TwoStations stations(*server);
    QString first = u"<none>"_s, second = u"<none>"_s;
    const TDateTime fifth = TDateTime::fromDate(QDate(2024, 3, 5));
    stations.race(
        [&](RpcClient& c) { first = TBatchDisposeRule().ProcessWorkerDispose(kShop, fifth, &c); },
        [&](RpcClient& c) { second = TBatchDisposeRule().ProcessWorkerDispose(kShop, fifth, &c); });
    const QString missing = u"【工号:403 - 姓名:技师403】未排班：没有排班模板！\r"_s;
    EXPECT_TRUE(first == missing || first.isEmpty()) << first.toStdString();
    EXPECT_TRUE(second == missing || second.isEmpty()) << second.toStdString();
    for (const QString& w : {u"R1"_s, u"R2"_s, u"R3"_s})
        EXPECT_EQ(march(w).size(), 1) << w.toStdString();

    // A station adding a second March row by hand is refused.
    TDisposeRuleClient rule;
    TClientDataSet rows;
    rows.SetData(rule.GetDispose());
    rows.Append();
    rows.FieldByName(u"F_ID")->SetAsString(u"M9"_s);
    rows.FieldByName(u"F_SHOPID")->SetAsString(kShop);
    rows.FieldByName(u"F_WORKID")->SetAsString(u"R2"_s);
    rows.FieldByName(u"F_MONTH")->SetAsDateTime(TDateTime::fromDate(QDate(2024, 3, 20)));
    rows.Post();
    int errors = 0;
    QString message;
    rule.Save(rows.Delta(), errors, message);
    EXPECT_GE(errors, 1);
    EXPECT_TRUE(message.contains(u"排班表已经存在"_s)) << message.toStdString();
    EXPECT_EQ(march(u"R2"_s).size(), 1);
}

// Roster, template and custom-shift saves and deletes need right 31 on the server; a
// batch of custom shifts is one transaction, so a refused batch stores none of its rows
// and the corrected second send stores each once.
TEST_P(RosterRulesTest, RosterWritesNeedTheRightAndCustomBatchesAreWhole)
{
    if (IsSkipped())
        return;
    exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
         u"F_SHOPID) VALUES ('rosterless', ?, '', 0, ?)"_s,
         {hashUserPassword(u"r-pw"_s), kShop});
    const std::unique_ptr<RpcClient> clerk = server->openClient(u"rosterless"_s, u"r-pw"_s);
    TDisposeRuleClient denied(clerk.get());
    TClientDataSet custom;
    custom.SetData(denied.GetCustomById(u"-1"_s));
    auto add = [&](const QString& id, const QString& archive) {
        custom.Append();
        custom.FieldByName(u"F_ID")->SetAsString(id);
        custom.FieldByName(u"F_WORKERID")->SetAsString(archive);
        custom.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDate(QDate(2024, 3, 10)));
        custom.FieldByName(u"F_SHOPID")->SetAsString(kShop);
        custom.FieldByName(u"F_SCHEDULEID")->SetAsString(u"A"_s);
        custom.Post();
    };
    for (const auto& [id, archive] :
         {std::pair{u"C1"_s, u"R1"_s}, std::pair{u"C2"_s, u"R2"_s}, std::pair{u"C3"_s, u"R3"_s}})
        add(id, archive);
    int errors = 0;
    QString message;
    EXPECT_THROW(denied.SaveCustom(custom.Delta(), errors, message), EKivException);
    EXPECT_THROW(denied.Save(custom.Delta(), errors, message), EKivException);
    EXPECT_THROW(denied.DeleteCustomById(u"C1"_s, message), EKivException);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CUSTOMDISPOSE"_s), u"0"_s);

    // The third row's key is taken already: nothing of the batch is stored.
    exec(u"INSERT INTO T_CUSTOMDISPOSE (F_ID, F_WORKERID, F_SHOPID) VALUES ('C3', 'R9', ?)"_s,
         {kShop});
    TDisposeRuleClient rule;
    rule.SaveCustom(custom.Delta(), errors, message);
    EXPECT_GE(errors, 1);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CUSTOMDISPOSE WHERE F_WORKERID LIKE 'R_' AND "
                    u"F_WORKERID <> 'R9'"_s),
              u"0"_s);
    exec(u"DELETE FROM T_CUSTOMDISPOSE WHERE F_ID = 'C3'"_s);
    rule.SaveCustom(custom.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    for (const QString& w : {u"R1"_s, u"R2"_s, u"R3"_s})
        EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CUSTOMDISPOSE WHERE F_WORKERID = ?"_s, {w}),
                  u"1"_s);
}
