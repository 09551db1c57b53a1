#include "DialectStore.h"

#include "../server/TestServer.h"
#include "TwoStations.h"
#include "proxies/AttendanceRuleClient.h"
#include "proxies/BatchDisposeOptionRuleClient.h"
#include "proxies/DisposeRuleClient.h"
#include "proxies/ScheduleRuleClient.h"
#include "proxies/WorkerLeaveRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <functional>
#include <latch>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kShop = u"920"_s;
const QString kOther = u"921"_s;
const QString kClockHeadship = u"92"_s;

QDateTime tkAt(int aMonth, int aDay, int aHour, int aMinute = 0)
{
    return QDateTime(QDate(2024, aMonth, aDay), QTime(aHour, aMinute));
}

TDateTime tkValue(const QDateTime& aAt)
{
    return TDateTime::fromDateTime(aAt);
}

// Attendance, shifts, the roster and leave as the stations reach them on loopback, over two
// shops of their own beside the demo chain; a second and third station have pools of their
// own for the races.
class TimeKeepingRulesTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        if (IsSkipped())
            return;
        server->installPool(2, 5000);
        m_clock = std::make_unique<ScopedFixedClock>(tkAt(2, 10, 14));
        for (const QString& shop : {kShop, kOther})
            exec(u"INSERT INTO T_SHOP (F_ID, F_NAME, F_CANVIP, F_CANREBATE, F_GENERALCARDTYPE, "
                 u"F_GENERALGOODS, F_ALLOWRECHARGED) VALUES (?, ?, 1, 1, 1, 1, 1)"_s,
                 {shop, QString(u"考勤店"_s + shop)});
        worker(u"W1"_s, u"201"_s, kShop, 1);
        worker(u"W2"_s, u"202"_s, kShop, 2);
        worker(u"W3"_s, u"301"_s, kOther, 1);
        exec(u"INSERT INTO T_SCHEDULE (F_ID, F_NAME, F_TIME, F_TYPE, F_TIMEOFF, F_SHOPID, "
             u"F_DISTANCEMINUTE) VALUES ('S1', '早班', ?, '正常', ?, ?, 0)"_s,
             {QTime(9, 0), QTime(18, 0), kShop});
        exec(u"INSERT INTO T_SCHEDULE (F_ID, F_NAME, F_TIME, F_TYPE, F_TIMEOFF, F_SHOPID, "
             u"F_DISTANCEMINUTE) VALUES ('S2', '晚班', ?, '正常', ?, ?, 0)"_s,
             {QTime(14, 0), QTime(23, 0), kShop});
        m_stations = std::make_unique<TwoStations>(*server);
    }
    void TearDown() override
    {
        m_stations.reset();
        TestServer::removePool();
        m_clock.reset();
    }

    Store& store() { return server->server().store(); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    QString value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : u"<none>"_s;
    }
    int number(const QString& sql, const QVariantList& binds = {})
    {
        return value(sql, binds).toInt();
    }
    QVariant money(int units) { return store().driver().moneyValue(Currency(units)); }

    // A technician of a shop with a row in its rotation, waiting.
    void worker(const QString& id, const QString& shown, const QString& shop, int index)
    {
        exec(u"INSERT INTO T_WORKER (F_ID, F_ARCHIVESID, F_NAME, F_SEX, F_HEADSHIPID, F_STATE, "
             u"F_SHOPID, F_INDEX, F_INDEXTYPE, F_DEDUCTQUOTIETY, F_NAMEDEDUCTQUOTIETY, F_SALARY, "
             u"F_ISDEDUCTENABLE, F_ISCONTRACT, F_ISARCHIVES, F_HEADSHIPTRAIT) "
             u"VALUES (?, ?, ?, '女', ?, '在职', ?, ?, 0, ?, ?, ?, 1, 0, 0, 0)"_s,
             {shown, id, QString(u"技师"_s + shown), kClockHeadship, shop, index, money(1),
              money(1), money(0)});
        exec(u"INSERT INTO T_WORKERQUEUE (F_ID, F_WORKERID, F_HEADSHIPID, F_SHOPID, "
             u"F_CURRENTINDEX, F_ORIGINALINDEX, F_TRUNTIMES, F_WORKERSTATE, F_QUEUESTATE, "
             u"F_ISOVERTIME, F_LASTINDEX, F_NEXTINDEX, F_BEFORESPELLINDEX, F_ISOUT, "
             u"F_ISTHEWATCH) VALUES (?, ?, ?, ?, ?, ?, 0, 1, 2, 0, 0, ?, 0, 0, 0)"_s,
             {QString(u"Q"_s + id), id, kClockHeadship, shop, index, index, index});
    }

    static void load(TClientDataSet& ds, const OleVariant& packet)
    {
        ds.SetData(packet);
        ds.Open();
    }
    // Appends a row of named values to a dataset read from the server.
    static void append(TClientDataSet& ds, const QList<std::pair<QString, QVariant>>& values)
    {
        ds.Append();
        for (const auto& [name, v] : values) {
            TField* f = ds.FieldByName(name);
            if (v.metaType().id() == QMetaType::QDateTime)
                f->SetAsDateTime(tkValue(v.toDateTime()));
            else if (v.metaType().id() == QMetaType::Int)
                f->SetAsInteger(v.toInt());
            else
                f->SetAsString(v.toString());
        }
        ds.Post();
    }
    static QStringList column(const OleVariant& packet, const QString& field)
    {
        TClientDataSet ds;
        load(ds, packet);
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(field)->AsString();
        return out;
    }

    // One clocking row in the change log a card attendance window sends.
    OleVariant clocking(const QString& id, const QString& worker, const QDateTime& when, int onDuty,
                        int out = 0)
    {
        TClientDataSet ds;
        load(ds, TAttendanceRuleClient().GetByAutoID(u"-1"_s));
        append(ds, {{u"F_ID"_s, id},
                    {u"F_WORKERID"_s, worker},
                    {u"F_SCHEDULEID"_s, u"S1"_s},
                    {u"F_DATETIME"_s, when},
                    {u"F_STATE"_s, u"正常"_s},
                    {u"F_SHOPID"_s, kShop},
                    {u"F_ISONDUTY"_s, onDuty},
                    {u"F_ISOUT"_s, out}});
        return ds.Delta();
    }
    std::pair<int, QString> saveClocking(const OleVariant& delta, const QString& worker,
                                         const QString& state, const QString& out = u"0"_s)
    {
        int errors = -1;
        QString message;
        TAttendanceRuleClient().SaveAttenDance(delta, kShop, worker, state, out, state != u"1",
                                               errors, message);
        return {errors, message};
    }

    OleVariant leaveRow(const QString& worker, const QDateTime& begin, const QDateTime& end,
                        int autoId)
    {
        TClientDataSet ds;
        load(ds, TWorkerLeaveRuleClient().GetByAutoID(-1));
        append(ds, {{u"F_AUTOID"_s, autoId},
                    {u"F_WORKERID"_s, worker},
                    {u"F_SHOPID"_s, kShop},
                    {u"F_BEGINTIME"_s, begin},
                    {u"F_ENDTIME"_s, end},
                    {u"F_DAYCOUNT"_s, u"1"_s},
                    {u"F_STATE"_s, u"事假"_s},
                    {u"F_ISLEAVE"_s, 1}});
        return ds.Delta();
    }

    // Runs the two calls on the two other stations, let go at the same moment.
    void race(const std::function<void(RpcClient&)>& first,
              const std::function<void(RpcClient&)>& second)
    {
        m_stations->race(first, second);
    }

    std::unique_ptr<ScopedFixedClock> m_clock;
    std::unique_ptr<TwoStations> m_stations;
};

KIV_INSTANTIATE_FOR_DIALECTS(TimeKeepingRulesTest);

} // namespace

// A card clocking moves the worker's queue state in the same call, as another station then
// reads it; one older than the worker's newest is stored and leaves the state alone.
TEST_P(TimeKeepingRulesTest, ACardClockingMovesTheQueueStateUnlessALaterOneExists)
{
    if (IsSkipped())
        return;
    TAttendanceRuleClient rule;
    EXPECT_FALSE(rule.CheckIsAfterAtt(u"2024-02-10 13:55:00"_s, u"W1"_s));
    const auto off =
        saveClocking(clocking(u"A1"_s, u"W1"_s, tkAt(2, 10, 13, 55), 0), u"W1"_s, u"3"_s);
    EXPECT_EQ(off, std::pair(0, QString()));
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_WORKERID = 'W1'"_s), 1);
    {
        IConnection other = m_stations->station(0).GetConnection();
        EXPECT_EQ(TWorkerQueueRuleClient(&other.Connection()).GetWorkerStateById(kShop, u"W1"_s),
                  u"3"_s);
    }
    // The download of an older on-duty clocking arrives late.
    EXPECT_TRUE(rule.CheckIsAfterAtt(u"2024-02-10 09:00:00"_s, u"W1"_s));
    const auto late = saveClocking(clocking(u"A0"_s, u"W1"_s, tkAt(2, 10, 9), 1), u"W1"_s, u"1"_s);
    EXPECT_EQ(late.first, 0);
    EXPECT_FALSE(late.second.isEmpty());
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_WORKERID = 'W1'"_s), 2);
    EXPECT_EQ(TWorkerQueueRuleClient().GetWorkerStateById(kShop, u"W1"_s), u"3"_s);
    // Back on duty: waiting again; the log tells each clocking's fate.
    EXPECT_EQ(saveClocking(clocking(u"A2"_s, u"W1"_s, tkAt(2, 10, 14), 1), u"W1"_s, u"1"_s).first,
              0);
    EXPECT_EQ(TWorkerQueueRuleClient().GetWorkerStateById(kShop, u"W1"_s), u"1"_s);
    EXPECT_EQ(column(rule.GetExDataByDateID(u"2024-02-10"_s, u"2024-02-10"_s,
                                            QString(u"'"_s + kShop + u"'"_s), QString()),
                     u"F_STATE"_s),
              (QStringList{u"下载超时"_s, u"已更新钟态"_s, u"已更新钟态"_s}));

    // What a clocking must be: one new row of the worker named, a known state; nothing kept.
    struct Bad
    {
        OleVariant delta;
        QString worker, state;
    };
    const Bad bad[] = {
        {clocking(u"B1"_s, u"W2"_s, tkAt(2, 10, 15), 1), u"W1"_s, u"1"_s},
        {clocking(u"B2"_s, u"W2"_s, tkAt(2, 10, 15), 1), u"W2"_s, u"2"_s},
        {OleVariant(), u"W2"_s, u"1"_s},
    };
    for (const Bad& b : bad) {
        const auto r = saveClocking(b.delta, b.worker, b.state);
        EXPECT_EQ(r.first, 1) << r.second.toStdString();
        EXPECT_FALSE(r.second.isEmpty());
    }
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_WORKERID = 'W2'"_s), 0);
    EXPECT_EQ(TWorkerQueueRuleClient().GetWorkerStateById(kShop, u"W2"_s), u"1"_s);
}

// A shift going out from the room board: the rows of its technicians and their queue states
// in one call; a row of a technician outside the list, or of another shop, keeps nothing.
TEST_P(TimeKeepingRulesTest, AShiftGoesOutWithItsRowsAndStatesTogether)
{
    if (IsSkipped())
        return;
    const auto rows = [&](const QList<std::pair<QString, QString>>& aRows) {
        TClientDataSet ds;
        load(ds, TAttendanceRuleClient().GetByAutoID(u"-1"_s));
        int n = 0;
        for (const auto& [worker, shop] : aRows)
            append(ds, {{u"F_ID"_s, u"GO%1"_s.arg(++n)},
                        {u"F_WORKERID"_s, worker},
                        {u"F_SCHEDULEID"_s, u"S1"_s},
                        {u"F_DATETIME"_s, tkAt(2, 10, 12)},
                        {u"F_STATE"_s, u"正常"_s},
                        {u"F_SHOPID"_s, shop},
                        {u"F_ISONDUTY"_s, 0},
                        {u"F_ISHANDCRAFT"_s, 1}});
        return ds.Delta();
    };
    const auto save = [&](const OleVariant& aDelta, const QString& aList, const QString& aState,
                          const QString& aOut) {
        int errors = -1;
        QString message;
        TAttendanceRuleClient().SaveOutAttenDanceByList(aDelta, kShop, aList, aState, aOut, errors,
                                                        message);
        return errors;
    };
    const auto stored = [&] {
        return number(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_ID LIKE 'GO%'"_s);
    };
    const QString both = u"'W1','W2'"_s;
    EXPECT_EQ(save(rows({{u"W1"_s, kShop}, {u"W2"_s, kShop}}), u"'W1'"_s, u"3"_s, u"1"_s), 1)
        << "W2 is not in the list";
    EXPECT_EQ(save(rows({{u"W1"_s, kShop}, {u"W2"_s, u"921"_s}}), both, u"3"_s, u"1"_s), 1)
        << "another shop's row";
    EXPECT_EQ(save(rows({{u"W1"_s, kShop}}), u"'W1'"_s, u"4"_s, u"1"_s), 1) << "no going out";
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(TWorkerQueueRuleClient().GetWorkerStateById(kShop, u"W1"_s), u"1"_s);

    EXPECT_EQ(save(rows({{u"W1"_s, kShop}, {u"W2"_s, kShop}}), both, u"3"_s, u"1"_s), 0);
    EXPECT_EQ(stored(), 2);
    for (const QString& w : {u"W1"_s, u"W2"_s})
        EXPECT_EQ(TWorkerQueueRuleClient().GetWorkerStateById(kShop, w), u"3"_s) << w.toStdString();
}

// Shop lists are parsed and bound: two quoted shops give both, a forged one is refused.
TEST_P(TimeKeepingRulesTest, ShopListsNameTheirShopsAndNothingMore)
{
    if (IsSkipped())
        return;
    TAttendanceRuleClient rule;
    int errors = -1;
    QString message;
    TClientDataSet ds;
    load(ds, rule.GetByAutoID(u"-1"_s));
    int n = 0;
    for (const auto& [worker, shop] : {std::pair{u"W1"_s, kShop}, std::pair{u"W3"_s, kOther}})
        append(ds, {{u"F_ID"_s, u"L%1"_s.arg(++n)},
                    {u"F_WORKERID"_s, worker},
                    {u"F_DATETIME"_s, tkAt(2, 9, 10)},
                    {u"F_STATE"_s, u"正常"_s},
                    {u"F_SHOPID"_s, shop},
                    {u"F_ISONDUTY"_s, 1},
                    {u"F_ISOUT"_s, 0}});
    rule.Save(ds.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    const QString both = u"'920','921'"_s;
    EXPECT_EQ(column(rule.GetVByDate(u"2024-02-09"_s, both), u"F_WORKERNAME"_s),
              (QStringList{u"技师201"_s, u"技师301"_s}));
    EXPECT_EQ(
        column(rule.GetVByDateID(u"2024-02-09"_s, u"2024-02-09 23:59:59"_s, u"'921'"_s, QString()),
               u"F_ID"_s),
        (QStringList{u"L2"_s}));
    EXPECT_EQ(column(rule.GetVByDate(u"2024-02-08"_s, both), u"F_ID"_s), QStringList());
    const std::function<void()> forged[] = {
        [&] { rule.GetVByDate(u"2024-02-09"_s, u"'1' or 1=1"_s); },
        [&] { rule.GetVByDateID(u"2024-02-09"_s, u"2024-02-09"_s, u"'920') OR (1=1"_s, {}); },
        [&] { rule.GetExDataByDateID(u"2024-02-09"_s, u"2024-02-09"_s, u"'1' or 1=1"_s, {}); },
        [&] {
            rule.GetVAttenDanceDeferByDate(u"2024-02-09"_s, u"2024-02-09"_s, u"'1' or 1=1"_s, {});
        },
        [&] { TBatchDisposeOptionRuleClient().GetByShopID(u"'1' or 1=1"_s); },
        [&] { rule.GetVByDate(u"gestern"_s, both); },
    };
    for (const auto& call : forged)
        EXPECT_THROW(call(), EKivException);
}

// The roster window edits the month a station loaded; a second station saving the same row
// from its older copy is refused with a count, at the same moment or after.
TEST_P(TimeKeepingRulesTest, TheSecondStationSavingTheSameRosterRowIsRefused)
{
    if (IsSkipped())
        return;
    TDisposeRuleClient rule;
    TClientDataSet plan;
    load(plan, rule.GetDispose());
    EXPECT_EQ(plan.RecordCount(), 0);
    ASSERT_NE(plan.FindField(u"F_31"), nullptr);
    ASSERT_NE(plan.FindField(u"F_LASTSCHEDULEID"), nullptr);
    append(plan, {{u"F_ID"_s, u"D1"_s},
                  {u"F_WORKID"_s, u"W1"_s},
                  {u"F_SHOPID"_s, kShop},
                  {u"F_MONTH"_s, tkAt(2, 1, 0)},
                  {u"F_1"_s, u"S1"_s},
                  {u"F_29"_s, u"S2"_s}});
    int errors = -1;
    QString message;
    rule.Save(plan.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();

    // The month arrives by any day of it, server and local alike: one roster.
    const TDateTime anyDay = tkValue(tkAt(2, 17, 8));
    EXPECT_EQ(column(rule.GetServerByMonth(anyDay, kShop), u"F_1"_s), QStringList{u"S1"_s});
    EXPECT_EQ(column(rule.GetByMonth(anyDay, kShop), u"F_ID"_s), QStringList{u"D1"_s});
    EXPECT_EQ(column(rule.GetServerByIDDate(u"W1"_s, anyDay), u"F_ID"_s), QStringList{u"D1"_s});
    EXPECT_EQ(column(rule.GetByBetweenMonth(tkValue(tkAt(1, 5, 0)), anyDay), u"F_ID"_s),
              QStringList{u"D1"_s});
    // Automatic rostering of March continues from February's last day, a leap day.
    EXPECT_EQ(column(rule.GetByLastMonthAndDay(u"2024-02-01"_s, u"29"_s, kShop), u"F_29"_s),
              QStringList{u"S2"_s});
    EXPECT_THROW(rule.GetByLastMonthAndDay(u"2024-02-01"_s, u"28"_s, kShop), EKivException);
    EXPECT_THROW(rule.GetByLastMonthAndDay(u"2024-02-01"_s, u"F_1 FROM x"_s, kShop), EKivException);

    // Two stations load the month; the first changes day 3 and saves, then the second.
    // A station's copy of the month with one day changed.
    auto edited = [&](TClientDataSet& ds, const QString& day, const QString& shift) {
        load(ds, rule.GetServerByMonth(anyDay, kShop));
        ds.Edit();
        ds.FieldByName(day)->SetAsString(shift);
        ds.Post();
    };
    TClientDataSet first, second;
    edited(first, u"F_3"_s, u"S2"_s);
    edited(second, u"F_3"_s, u"S1"_s);
    rule.Save(first.Delta(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    rule.SaveToLocal(second.Delta(), errors, message);
    EXPECT_GE(errors, 1);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(value(u"SELECT F_3 FROM T_DISPOSE WHERE F_ID = 'D1'"_s), u"S2"_s);

    // At the same moment: one of the two stands.
    TClientDataSet a, b;
    edited(a, u"F_5"_s, u"S1"_s);
    edited(b, u"F_5"_s, u"S2"_s);
    int errorsA = -1, errorsB = -1;
    race(
        [&](RpcClient& c) {
            QString m;
            TDisposeRuleClient(&c).Save(a.Delta(), errorsA, m);
        },
        [&](RpcClient& c) {
            QString m;
            TDisposeRuleClient(&c).Save(b.Delta(), errorsB, m);
        });
    EXPECT_EQ((errorsA == 0) + (errorsB == 0), 1) << errorsA << " " << errorsB;
}

// Leave: the overlap a station checks first is checked again by the save, so two stations
// entering overlapping leave for one worker cannot both succeed.
TEST_P(TimeKeepingRulesTest, OverlappingLeaveOfOneWorkerIsSavedOnce)
{
    if (IsSkipped())
        return;
    TWorkerLeaveRuleClient rule;
    // The multi-leave window appends one row per worker to the empty packet.
    TClientDataSet multi;
    load(multi, rule.GetByAutoID(-1));
    EXPECT_EQ(multi.RecordCount(), 0);
    for (const auto& [id, worker] : {std::pair{1, u"W1"_s}, std::pair{2, u"W2"_s}})
        append(multi, {{u"F_AUTOID"_s, id},
                       {u"F_WORKERID"_s, worker},
                       {u"F_SHOPID"_s, kShop},
                       {u"F_BEGINTIME"_s, tkAt(2, 12, 9)},
                       {u"F_ENDTIME"_s, tkAt(2, 13, 18)},
                       {u"F_DAYCOUNT"_s, u"2"_s},
                       {u"F_STATE"_s, u"事假"_s},
                       {u"F_ISLEAVE"_s, 1}});
    int errors = -1;
    QString message;
    rule.Save(multi.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(column(rule.GetByWorkerID(u"W2"_s), u"F_AUTOID"_s), QStringList{u"2"_s});

    struct Span
    {
        const char16_t* start;
        const char16_t* end;
        bool crossed;
    };
    const Span spans[] = {
        {u"2024-02-13 17:00:00", u"2024-02-14 10:00:00", true},
        {u"2024-02-11", u"2024-02-12", true},
        {u"2024-02-13 18:00:00", u"2024-02-14 10:00:00", false}, // begins as the other ends
        {u"2024-02-10", u"2024-02-11", false},
    };
    for (const Span& s : spans)
        EXPECT_EQ(
            rule.CheckIsCorssed(QString::fromUtf16(s.start), QString::fromUtf16(s.end), u"W1"_s),
            s.crossed)
            << QString::fromUtf16(s.start).toStdString();
    EXPECT_FALSE(rule.CheckIsCorssed(u"2024-02-12"_s, u"2024-02-12"_s, u"W3"_s));

    // A station that skipped the check is refused by the save itself.
    rule.Save(leaveRow(u"W1"_s, tkAt(2, 13, 12), tkAt(2, 14, 12), 3), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, u"该职员已在这段时间内已请过假， 请重新选择请假时间！"_s);

    // Two stations at once, overlapping leave of W3: one stands.
    const OleVariant first = leaveRow(u"W3"_s, tkAt(2, 20, 9), tkAt(2, 22, 18), 10);
    const OleVariant second = leaveRow(u"W3"_s, tkAt(2, 21, 9), tkAt(2, 23, 18), 11);
    int errorsA = -1, errorsB = -1;
    QString messageA, messageB;
    race([&](RpcClient& c) { TWorkerLeaveRuleClient(&c).Save(first, errorsA, messageA); },
         [&](RpcClient& c) { TWorkerLeaveRuleClient(&c).Save(second, errorsB, messageB); });
    EXPECT_EQ((errorsA == 0) + (errorsB == 0), 1)
        << messageA.toStdString() << " / " << messageB.toStdString();
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM T_LEAVE WHERE F_WORKERID = 'W3'"_s), 1);

    // Open leave as the clock-in window and the reminder see it.
    EXPECT_TRUE(rule.CheckWorkerDontLeave(u"W1"_s, kShop));
    EXPECT_FALSE(rule.CheckWorkerDontLeave(u"W1"_s, kOther));
    EXPECT_EQ(column(rule.GetLeaveAwokeByDay(3, kShop), u"F_AUTOID"_s),
              (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(
        column(rule.GetByWorkerIDAndDate(u"W1"_s, u"2024-02-13"_s, u"2024-02-20"_s), u"F_AUTOID"_s),
        QStringList{u"1"_s});
}

// Shifts and custom shifts: a shift still named by a roster day or a custom shift stays,
// with the reason; the newest custom shift of a day wins.
TEST_P(TimeKeepingRulesTest, AShiftStillUsedIsNotDeleted)
{
    if (IsSkipped())
        return;
    TScheduleRuleClient shifts;
    TDisposeRuleClient roster;
    EXPECT_EQ(column(shifts.GetByShopId(kShop), u"F_ID"_s), (QStringList{u"S1"_s, u"S2"_s}));
    {
        TClientDataSet one;
        load(one, shifts.GetByID(u"S1"_s));
        ASSERT_NE(one.FindField(u"F_ScheduleTimename"), nullptr);
    }
    TClientDataSet custom;
    load(custom, roster.GetCustomById(u"-1"_s));
    for (const auto& [id, shift, entered] : {std::tuple{u"C1"_s, u"S1"_s, tkAt(2, 1, 10)},
                                             std::tuple{u"C2"_s, u"S2"_s, tkAt(2, 2, 10)}})
        append(custom, {{u"F_ID"_s, id},
                        {u"F_WORKERID"_s, u"W2"_s},
                        {u"F_SHOPID"_s, kShop},
                        {u"F_SCHEDULEID"_s, shift},
                        {u"F_DATETIME"_s, tkAt(2, 15, 0)},
                        {u"F_CONTROLDATETIME"_s, entered}});
    int errors = -1;
    QString message;
    roster.SaveCustom(custom.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(column(roster.GetCustomByDateOnlyNewest(u"2024-02-15"_s, kShop), u"F_SCHEDULEID"_s),
              QStringList{u"S2"_s});
    EXPECT_EQ(column(roster.GetCustomByDate(u"2024-02-15"_s, kShop), u"F_SCHEDULENAME"_s),
              (QStringList{u"早班"_s, u"晚班"_s}));

    EXPECT_FALSE(shifts.DeleteByID(u"S2"_s, message));
    EXPECT_TRUE(message.contains(u"自定义班次"_s)) << message.toStdString();
    EXPECT_TRUE(roster.DeleteCustomById(u"C2"_s, message)) << message.toStdString();
    EXPECT_FALSE(roster.DeleteCustomById(u"C2"_s, message));
    EXPECT_TRUE(shifts.DeleteByID(u"S2"_s, message)) << message.toStdString();

    exec(u"INSERT INTO T_DISPOSE (F_ID, F_WORKID, F_SHOPID, F_MONTH, F_17) "
         u"VALUES ('D9', 'W1', ?, ?, 'S1')"_s,
         {kShop, tkAt(2, 1, 0)});
    roster.DeleteCustomById(u"C1"_s, message);
    EXPECT_FALSE(shifts.DeleteByID(u"S1"_s, message));
    EXPECT_TRUE(message.contains(u"排班"_s)) << message.toStdString();
    // The same through a save that deletes the row.
    TClientDataSet ds;
    load(ds, shifts.GetByID(u"S1"_s));
    ds.Delete();
    shifts.Save(ds.Delta(), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM T_SCHEDULE WHERE F_ID = 'S1'"_s), 1);
    EXPECT_FALSE(shifts.DeleteByID(u"S9"_s, message));
}

// The template window: a row of an unknown kind is refused in oErrorMsg, good rows stand.
TEST_P(TimeKeepingRulesTest, ARosteringTemplateOfAnUnknownKindIsRefused)
{
    if (IsSkipped())
        return;
    TBatchDisposeOptionRuleClient rule;
    TClientDataSet ds;
    load(ds, rule.GetByShopID(kShop));
    append(ds, {{u"F_ID"_s, u"T1"_s},
                {u"F_SHOPID"_s, kShop},
                {u"F_NAME"_s, u"两班倒"_s},
                {u"F_DISPOSETYPE"_s, u"按天排班"_s},
                {u"F_SCHEDULE"_s, u"S1,S2"_s}});
    int errors = -1;
    QString text;
    rule.Save(ds.Delta(), errors, text);
    ASSERT_EQ(errors, 0) << text.toStdString();
    ds.MergeChangeLog();
    append(ds, {{u"F_ID"_s, u"T2"_s},
                {u"F_SHOPID"_s, kOther},
                {u"F_NAME"_s, u"周末"_s},
                {u"F_DISPOSETYPE"_s, u"按固定周几排班"_s}});
    append(ds, {{u"F_ID"_s, u"T3"_s},
                {u"F_SHOPID"_s, kShop},
                {u"F_NAME"_s, u"乱来"_s},
                {u"F_DISPOSETYPE"_s, u"按心情排班"_s}});
    rule.Save(ds.Delta(), errors, text);
    EXPECT_NE(errors, 0);
    EXPECT_TRUE(text.contains(u"按心情排班"_s)) << text.toStdString();
    EXPECT_EQ(column(rule.GetByShopID(u"'920','921'"_s), u"F_ID"_s), QStringList{u"T1"_s});
    EXPECT_EQ(column(rule.GetByShopID(kShop), u"F_NAME"_s), QStringList{u"两班倒"_s});
}

// The month sheet of February (a leap year) for the shop's two workers: a day's first
// on-duty and last off-duty time, a leave day its kind, the business day past midnight.
TEST_P(TimeKeepingRulesTest, TheMonthSheetHasADayCellPerWorkerAndDay)
{
    if (IsSkipped())
        return;
    TAttendanceRuleClient rule;
    TClientDataSet ds;
    load(ds, rule.GetByAutoID(u"-1"_s));
    int n = 0;
    auto clock = [&](const QString& worker, const QDateTime& when, int onDuty, int out = 0) {
        append(ds, {{u"F_ID"_s, u"M%1"_s.arg(++n)},
                    {u"F_WORKERID"_s, worker},
                    {u"F_DATETIME"_s, when},
                    {u"F_STATE"_s, u"正常"_s},
                    {u"F_SHOPID"_s, kShop},
                    {u"F_ISONDUTY"_s, onDuty},
                    {u"F_ISOUT"_s, out}});
    };
    clock(u"W1"_s, tkAt(2, 1, 10, 5), 1);
    clock(u"W1"_s, tkAt(2, 1, 12), 1);    // a second on-duty clocking: the first counts
    clock(u"W1"_s, tkAt(2, 1, 15), 0, 1); // going out is no duty clocking
    clock(u"W1"_s, tkAt(2, 2, 1, 30), 0); // after midnight: still the 1st's business day
    clock(u"W1"_s, tkAt(2, 29, 10), 1);
    clock(u"W2"_s, tkAt(2, 3, 22), 0);
    clock(u"W1"_s, tkAt(3, 1, 10), 1); // the day after the month
    int errors = -1;
    QString message;
    rule.Save(ds.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    exec(u"INSERT INTO T_LEAVE (F_AUTOID, F_WORKERID, F_SHOPID, F_BEGINTIME, F_ENDTIME, "
         u"F_DAYCOUNT, F_STATE, F_ISLEAVE) VALUES (50, 'W2', ?, ?, ?, ?, '病假', 1)"_s,
         {kShop, tkAt(2, 5, 0), tkAt(2, 6, 23, 59),
          store().driver().moneyValue(Currency::fromString(u"2"_s))});

    // As the totals window asks: the month's first moment to its last plus a day.
    const OleVariant sheet = rule.GetTotalData(
        tkValue(tkAt(2, 1, 0)), tkValue(QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59, 999))),
        u"10:00:00"_s, u"02:00:00"_s, kShop);
    TClientDataSet rows;
    load(rows, sheet);
    ASSERT_EQ(rows.RecordCount(), 2);
    struct Cell
    {
        const char16_t* worker;
        int day;
        const char16_t* text;
    };
    const Cell cells[] = {
        {u"201", 1, u"10:05-01:30"},
        {u"201", 2, u""},
        {u"201", 29, u"10:00-"},
        {u"202", 3, u"-22:00"},
        {u"202", 5, u"病假"},
        {u"202", 6, u"病假"},
        {u"202", 7, u""},
        {u"202", 4, u""},
        {u"201", 30, u""},
    };
    for (const Cell& c : cells) {
        ASSERT_TRUE(rows.Locate(u"F_WorkerID"_s, QString::fromUtf16(c.worker)));
        EXPECT_EQ(rows.FieldByName(u"F_%1"_s.arg(c.day))->AsString(), QString::fromUtf16(c.text))
            << QString::fromUtf16(c.worker).toStdString() << " day " << c.day;
    }
    ASSERT_TRUE(rows.Locate(u"F_WorkerID"_s, u"201"_s));
    EXPECT_EQ(rows.FieldByName(u"F_WorkerName")->AsString(), u"技师201"_s);
    EXPECT_EQ(rows.FieldByName(u"F_HeadShipID")->AsString(), kClockHeadship);
    EXPECT_EQ(rows.FieldByName(u"F_Remark")->AsString(), u"出勤2天"_s);
    ASSERT_TRUE(rows.Locate(u"F_WorkerID"_s, u"202"_s));
    EXPECT_EQ(rows.FieldByName(u"F_Remark")->AsString(), u"出勤1天 请假2天"_s);
}

// A card swiped at two stations at once sends the same clocking twice: one row is stored, the
// other refused in the shop's lock with the words of an existing clock; an outing repeated
// before its return is refused the same way, one after its return is not.
TEST_P(TimeKeepingRulesTest, TheSameClockingFromTwoStationsIsStoredOnce)
{
    if (IsSkipped())
        return;
    const auto withDue = [&](const QString& id, const QDateTime& when, int onDuty, int out,
                             const QDateTime& due) {
        TClientDataSet ds;
        load(ds, TAttendanceRuleClient().GetByAutoID(u"-1"_s));
        append(ds, {{u"F_ID"_s, id},
                    {u"F_WORKERID"_s, u"W1"_s},
                    {u"F_SCHEDULEID"_s, u"S1"_s},
                    {u"F_DATETIME"_s, when},
                    {u"F_ONTIME"_s, due},
                    {u"F_STATE"_s, u"正常"_s},
                    {u"F_SHOPID"_s, kShop},
                    {u"F_ISONDUTY"_s, onDuty},
                    {u"F_ISOUT"_s, out}});
        return ds.Delta();
    };
    std::pair<int, QString> results[2];
    race(
        [&](RpcClient& c) {
            TAttendanceRuleClient(&c).SaveAttenDance(
                withDue(u"T1"_s, tkAt(2, 10, 8, 58), 1, 0, tkAt(2, 10, 9)), kShop, u"W1"_s, u"1"_s,
                u"0"_s, false, results[0].first, results[0].second);
        },
        [&](RpcClient& c) {
            TAttendanceRuleClient(&c).SaveAttenDance(
                withDue(u"T2"_s, tkAt(2, 10, 8, 58), 1, 0, tkAt(2, 10, 9)), kShop, u"W1"_s, u"1"_s,
                u"0"_s, false, results[1].first, results[1].second);
        });
    EXPECT_EQ(results[0].first + results[1].first, 1)
        << results[0].second.toStdString() << " / " << results[1].second.toStdString();
    EXPECT_TRUE(QString(results[0].second + results[1].second).contains(u"早班:已经签到成功!"_s));
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_WORKERID = 'W1'"_s), 1);

    // The off-duty clock is another kind; twice it is refused with its own words.
    EXPECT_EQ(
        saveClocking(withDue(u"T3"_s, tkAt(2, 10, 18, 1), 0, 0, tkAt(2, 10, 18)), u"W1"_s, u"3"_s)
            .first,
        0);
    const auto again =
        saveClocking(withDue(u"T4"_s, tkAt(2, 10, 18, 1), 0, 0, tkAt(2, 10, 18)), u"W1"_s, u"3"_s);
    EXPECT_EQ(again.first, 1);
    EXPECT_TRUE(again.second.contains(u"早班:已经签退成功!"_s)) << again.second.toStdString();

    // Outings alternate: out, out again refused, back, out again.
    const QDateTime outDue = tkAt(2, 10, 12), backDue = tkAt(2, 10, 13);
    EXPECT_EQ(
        saveClocking(withDue(u"O1"_s, tkAt(2, 10, 12, 5), 0, 1, outDue), u"W1"_s, u"3"_s, u"1"_s)
            .first,
        0);
    EXPECT_EQ(
        saveClocking(withDue(u"O2"_s, tkAt(2, 10, 12, 6), 0, 1, outDue), u"W1"_s, u"3"_s, u"1"_s)
            .first,
        1);
    EXPECT_EQ(
        saveClocking(withDue(u"O3"_s, tkAt(2, 10, 12, 50), 1, 1, backDue), u"W1"_s, u"1"_s).first,
        0);
    EXPECT_EQ(
        saveClocking(withDue(u"O4"_s, tkAt(2, 10, 12, 55), 0, 1, outDue), u"W1"_s, u"3"_s, u"1"_s)
            .first,
        0);
}

// Two stations entering a delay for the same worker and date at once keep one; a delay moved
// onto a date that has one is refused too.
TEST_P(TimeKeepingRulesTest, OneStartDelayPerWorkerAndDate)
{
    if (IsSkipped())
        return;
    const auto saveOn = [&](RpcClient* c, const QString& id, int day) {
        TAttendanceRuleClient rule(c);
        TClientDataSet ds;
        load(ds, rule.GetAttenDanceDeferByID(u"-1"_s));
        append(ds, {{u"F_ID"_s, id},
                    {u"F_WORKERID"_s, u"W1"_s},
                    {u"F_MINUTE"_s, 30},
                    {u"F_NEXTWROKERDATE"_s, tkAt(2, day, 0)},
                    {u"F_CAUSE"_s, u"加班"_s}});
        int errors = -1;
        QString message;
        rule.SaveAttenDanceDefer(ds.Delta(), errors, message);
        return errors == 0 ? QString() : message;
    };
    QString first, second;
    m_stations->race([&](RpcClient& c) { first = saveOn(&c, u"D1"_s, 12); },
                     [&](RpcClient& c) { second = saveOn(&c, u"D2"_s, 12); });
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM T_ATTENDANCEDEFER WHERE F_WORKERID = 'W1'"_s), 1);
    EXPECT_TRUE(first.isEmpty() != second.isEmpty()) << first.toStdString() << second.toStdString();
    EXPECT_TRUE(QString(first + second).contains(u"2024-02-12"_s));

    ASSERT_EQ(saveOn(nullptr, u"D3"_s, 13), QString());
    TAttendanceRuleClient rule;
    TClientDataSet ds;
    load(ds, rule.GetAttenDanceDeferByID(u"D3"_s));
    ds.Edit();
    ds.FieldByName(u"F_NEXTWROKERDATE")->SetAsDateTime(tkValue(tkAt(2, 12, 0)));
    ds.Post();
    int errors = -1;
    QString message;
    rule.SaveAttenDanceDefer(ds.Delta(), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(value(u"SELECT F_NEXTWROKERDATE FROM T_ATTENDANCEDEFER WHERE F_ID = 'D3'"_s).left(10),
              u"2024-02-13"_s);
}

// The templates list shifts as "id:days:number" joined by ",": a shift id holding either sign
// is refused, new or renamed.
TEST_P(TimeKeepingRulesTest, AShiftIdWithTheTemplateListSignsIsRefused)
{
    if (IsSkipped())
        return;
    TScheduleRuleClient shifts;
    for (const auto& [id, kept] :
         {std::pair{u"A,1"_s, false}, std::pair{u"A:1"_s, false}, std::pair{u"A1"_s, true}}) {
        TClientDataSet ds;
        load(ds, shifts.GetByID(u"-"_s));
        append(ds, {{u"F_ID"_s, id},
                    {u"F_NAME"_s, id},
                    {u"F_TYPE"_s, u"上班"_s},
                    {u"F_DISTANCEMINUTE"_s, 60},
                    {u"F_SHOPID"_s, kShop}});
        int errors = -1;
        QString message;
        shifts.Save(ds.Delta(), errors, message);
        EXPECT_EQ(errors == 0, kept) << id.toStdString();
        if (!kept) {
            EXPECT_EQ(message, u"班次编号不能含有逗号或冒号"_s);
        }
    }
    TClientDataSet ds;
    load(ds, shifts.GetByID(u"S1"_s));
    ds.Edit();
    ds.FieldByName(u"F_ID")->SetAsString(u"S,1"_s);
    ds.Post();
    int errors = -1;
    QString message;
    shifts.Save(ds.Delta(), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM T_SCHEDULE WHERE F_ID = 'S1'"_s), 1);
}
