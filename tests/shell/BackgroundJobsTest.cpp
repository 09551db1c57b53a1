#include "BackgroundJobs.h"
#include "BackgroundServiceFrm.h"

#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "LocalClock.h"
#include "dataset/ClientDataSet.h"
#include "rpc/RpcBind.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

struct BjtLine
{
    QString job;
    QString text;
};

// The jobs with their work replaced by a record of which ran, on a fixed clock.
class BackgroundJobsPass : public ::testing::Test
{
protected:
    BackgroundJobsPass() : fixed(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0))) {}

    TBackgroundJobs::Hooks hooks()
    {
        TBackgroundJobs::Hooks h;
        h.addLog = [this](const QString& aJob, const QString& aText, const QDateTime&) {
            lines.push_back({aJob, aText});
        };
        h.ticks = [this] { return ticks; };
        h.localClock = &clock;
        h.scheduleWork = [this](int aItem) { scheduled << aItem; };
        return h;
    }
    void recordAll(TBackgroundJobs& aJobs)
    {
        for (int no = 1; no <= TBackgroundJobs::JobCount; ++no)
            aJobs.SetWork(no, [this, no] { ran << no; });
    }
    QList<int> pass(TBackgroundJobs& aJobs)
    {
        ran.clear();
        aJobs.CheckTime();
        return ran;
    }

    ScopedFixedClock fixed;
    FakeLocalClock clock;
    qint64 ticks = 0;
    QList<int> ran;
    QList<int> scheduled;
    std::vector<BjtLine> lines;
};

} // namespace

TEST_F(BackgroundJobsPass, TimedJobsRunInTableOrderWhenTheirWholeSecondsHaveComeAndJobNineAtOnce)
{
    TBackgroundJobs jobs(hooks());
    TBackgroundJobOptions o;
    o.ChangedWorker = true;          // job 3, 30 s
    o.AutoChangePriorCheckout = true; // job 8, 100 s
    o.AutoPromoteClient = true;       // job 9, first pass
    jobs.Configure(o, QString());
    recordAll(jobs);

    EXPECT_EQ(pass(jobs), (QList<int>{2, 9}));
    Clock::advanceSecs(29);
    EXPECT_EQ(pass(jobs), (QList<int>{2}));
    Clock::advanceSecs(1);
    EXPECT_EQ(pass(jobs), (QList<int>{2, 3}));
    Clock::advanceSecs(70);
    EXPECT_EQ(pass(jobs), (QList<int>{2, 3, 8}));
    EXPECT_EQ(jobs.LastRun(8), Clock::currentDateTime());
    EXPECT_TRUE(jobs.IsOn(17));
    EXPECT_FALSE(jobs.IsOn(4));
}

TEST_F(BackgroundJobsPass, LeaveRunsEverySixtiethPassAndReconfigurationResetsTheIntervals)
{
    TBackgroundJobs jobs(hooks());
    TBackgroundJobOptions o;
    o.AutomaticLeave = true;
    o.ChangedWorker = true;
    jobs.Configure(o, QString());
    recordAll(jobs);
    int leaves = 0;
    for (int i = 1; i <= 130; ++i)
        leaves += pass(jobs).contains(6) ? 1 : 0;
    EXPECT_EQ(leaves, 2);

    Clock::advanceSecs(25);
    jobs.Configure(o, QString());
    recordAll(jobs);
    Clock::advanceSecs(10); // 35 s after the first configuration, 10 s after the second
    EXPECT_FALSE(pass(jobs).contains(3));
    Clock::advanceSecs(20);
    EXPECT_TRUE(pass(jobs).contains(3));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const BjtLine& l) {
                                return l.job == u"自动退钟"_s && l.text == u"启动"_s;
                            }),
              2);
}

TEST_F(BackgroundJobsPass, TemplateCheckIsScheduledEveryWholeHour)
{
    TBackgroundJobs jobs(hooks());
    jobs.Configure({}, QString());
    jobs.SetWork(2, [] {});
    jobs.CheckTime();
    Clock::advanceSecs(59 * 60 + 59);
    jobs.CheckTime();
    EXPECT_TRUE(scheduled.isEmpty());
    Clock::advanceSecs(1);
    jobs.CheckTime();
    EXPECT_EQ(scheduled, (QList<int>{1006}));
}

TEST_F(BackgroundJobsPass, AFailingJobIsLoggedAndThePassGoesOn)
{
    TBackgroundJobs jobs(hooks());
    TBackgroundJobOptions o;
    o.AutoPromoteClient = true;
    jobs.Configure(o, QString());
    recordAll(jobs);
    jobs.SetWork(2, [] { throw std::runtime_error("down"); });
    EXPECT_EQ(pass(jobs), (QList<int>{9}));
    EXPECT_EQ(lines.back().job, u"同步时间"_s);
}

// The clock job derives the server's time from a monotonic 64-bit count, so a count that
// passes 2^32 (a 32-bit tick count wraps there) moves it on by the elapsed time only.
TEST_F(BackgroundJobsPass, ClockIsSetOnlyWhenMoreThanOneSecondOffAndSurvivesATickWrap)
{
    struct Case
    {
        qint64 start;
        qint64 elapsed;
        bool set;
    };
    const Case cases[] = {{0, 1500, true},
                          {0, 800, false},
                          {(qint64(1) << 32) - 100, 1500, true},
                          {(qint64(1) << 32) - 100, 800, false}};
    for (const Case& c : cases) {
        clock.setTimes.clear();
        ticks = c.start;
        TBackgroundJobs jobs(hooks());
        jobs.Configure({}, u"2026-03-02 10:00:00"_s);
        ticks = c.start + c.elapsed;
        jobs.CheckTime();
        if (c.set) {
            ASSERT_EQ(clock.setTimes.size(), 1) << c.start;
            EXPECT_EQ(clock.setTimes.at(0), QDateTime(QDate(2026, 3, 2), QTime(10, 0, 1)));
        } else {
            EXPECT_TRUE(clock.setTimes.isEmpty()) << c.start;
        }
    }
}

TEST_F(BackgroundJobsPass, ARefusedClockSetIsLoggedOnceUntilASetSucceeds)
{
    TBackgroundJobs jobs(hooks());
    jobs.Configure({}, u"2026-03-02 10:00:05"_s);
    clock.refuse = true;
    auto refusals = [this] {
        return std::count_if(lines.begin(), lines.end(),
                             [](const BjtLine& l) {
                                 return l.job == u"同步时间"_s && l.text != u"启动"_s;
                             });
    };
    jobs.CheckTime();
    jobs.CheckTime();
    EXPECT_EQ(refusals(), 1);
    clock.refuse = false;
    jobs.CheckTime();
    clock.refuse = true;
    jobs.CheckTime();
    EXPECT_EQ(refusals(), 2);
}

TEST(BackgroundJobsTimePoints, APointRunsOnceADayWithinItsHourAndOnlyTheFirstPassedOneCounts)
{
    const QDate day(2026, 3, 2);
    auto at = [&](int h, int m) { return QDateTime(day, QTime(h, m)); };
    const QList<TQueueTimePoint> server{{u"1"_s, QTime(2, 0), {}}};

    // Started at 02:30: the 02:00 point runs.
    QList<TQueueTimePoint> points = MergeQueueTimePoints(server, {}, day);
    ASSERT_EQ(QueueTimePointToRun(points, at(2, 30)), std::optional<int>(0));
    points[0].runTime = at(2, 30);
    // Restarted at 02:40 with the saved marks: not again today; tomorrow it runs.
    points = MergeQueueTimePoints(server, points, day);
    EXPECT_EQ(QueueTimePointToRun(points, at(2, 40)), std::nullopt);
    EXPECT_EQ(QueueTimePointToRun(MergeQueueTimePoints(server, points, day.addDays(1)),
                                  QDateTime(day.addDays(1), QTime(2, 30))),
              std::optional<int>(0));
    // Started at 03:10: the point is more than an hour back and skipped.
    EXPECT_EQ(QueueTimePointToRun(MergeQueueTimePoints(server, {}, day), at(3, 10)),
              std::nullopt);

    // Two points within one hour: the first passed one in list order decides.
    QList<TQueueTimePoint> two{{u"a"_s, QTime(2, 0), {}}, {u"b"_s, QTime(2, 20), {}}};
    EXPECT_EQ(QueueTimePointToRun(two, at(2, 30)), std::optional<int>(0));
    two[0].runTime = at(2, 5);
    EXPECT_EQ(QueueTimePointToRun(two, at(2, 30)), std::nullopt);
    // A point yet to come is passed over for the next one.
    const QList<TQueueTimePoint> later{{u"a"_s, QTime(2, 50), {}}, {u"b"_s, QTime(2, 20), {}}};
    EXPECT_EQ(QueueTimePointToRun(later, at(2, 30)), std::optional<int>(1));
    // A point gone from the server goes from the station's list.
    EXPECT_TRUE(MergeQueueTimePoints({}, points, day).isEmpty());
}

TEST_F(BackgroundJobsPass, ArrangementSavesItsRunMarkOnlyOnSuccess)
{
    QList<QList<TQueueTimePoint>> saved;
    TBackgroundJobs::Hooks h = hooks();
    QString answer = u"排钟未完成"_s;
    h.arrangeQueue = [&](const QString&) { return answer; };
    h.saveTimePoints = [&](const QList<TQueueTimePoint>& p) { saved << p; };
    TBackgroundJobs jobs(std::move(h));
    jobs.SetTimePoints({{u"1"_s, QTime(9, 30), {}}});
    TBackgroundJobOptions o;
    o.AutoWorkerQueue = true;
    o.HasTimePoints = true;
    jobs.Configure(o, QString());
    jobs.SetWork(2, [] {});
    InProcessServer server;
    server.replace(u"TWorkerQueueRule.UpdateWorkerByDate"_s,
                   [](RpcSession&, const RpcParams&, RpcParams& out) {
                       out.push_back(rpcParam(2, true));
                   });
    jobs.CheckTime();
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(lines.back().job, u"自动整理排钟顺序->返回消息"_s);
    answer.clear();
    jobs.CheckTime();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.at(0).at(0).runTime, Clock::currentDateTime());
    jobs.CheckTime();
    EXPECT_EQ(saved.size(), 1);
}

TEST_F(BackgroundJobsPass, AShiftChangeMissedByMoreThanTenMinutesIsSkippedForTheDay)
{
    InProcessServer server;
    std::mutex m;
    int changes = 0;
    server.replace(u"TWorkerQueueRule.UpdateWorkerByDate"_s,
                   [](RpcSession&, const RpcParams&, RpcParams& out) {
                       out.push_back(rpcParam(2, true));
                   });
    server.replace(u"TWorkerQueueRule.UpdateState"_s,
                   [&](RpcSession&, const RpcParams&, RpcParams& out) {
                       std::lock_guard lock(m);
                       ++changes;
                       out.push_back(rpcParam(1, true));
                   });
    TBackgroundJobOptions o;
    o.UpdateSchdule = true;
    o.ShiftTimes = {u"08:00"_s, u"09:55"_s, u"08:00"_s};
    Clock::setFixed(QDateTime(QDate(2026, 3, 2), QTime(8, 15)));
    TBackgroundJobs jobs(hooks());
    jobs.Configure(o, QString());
    ASSERT_EQ(jobs.ShiftMarks().size(), 2);
    jobs.SetWork(2, [] {});
    Clock::advanceSecs(30);
    jobs.CheckTime();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(jobs.ShiftMarks().at(0).lastDate, QDate(2026, 3, 2));
    EXPECT_EQ(jobs.ShiftMarks().at(1).lastDate, QDate(1999, 1, 1));

    Clock::setFixed(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    jobs.CheckTime();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(lines.back().text, u"已处理！"_s);
    EXPECT_EQ(jobs.ShiftMarks().at(1).lastDate, QDate(2026, 3, 2));
}

namespace {

OleVariant bjtPriorPro(const QStringList& aPayIds)
{
    TClientDataSet ds;
    for (const char16_t* f : {u"F_PAYID", u"F_ROOMSHOWID", u"F_HANDBRANDSHOWID", u"F_SHOPID",
                              u"F_USERID"})
        ds.AddFieldDef(QString::fromUtf16(f), ftString, 40);
    ds.CreateDataSet();
    for (const QString& id : aPayIds)
        ds.AppendRecord({OleVariant(id), OleVariant(u"R"_s + id), OleVariant(u"H"_s + id),
                         OleVariant(u"001"_s), OleVariant(u"admin"_s)});
    ds.MergeChangeLog();
    return OleVariant(ds.DataPacketPtr());
}

} // namespace

TEST_F(BackgroundJobsPass, PriorProConversionStopsAtTheFirstSuccess)
{
    InProcessServer server;
    std::mutex m;
    QStringList tried;
    server.replace(u"TReceiveRule.GetPriorCheckoutDataPro"_s,
                   [](RpcSession&, const RpcParams&, RpcParams& out) {
                       out.push_back(rpcParam(1, bjtPriorPro({u"P1"_s, QString(), u"P2"_s,
                                                              u"P3"_s})));
                   });
    server.replace(u"TReceiveRule.ProcessPriorPro"_s,
                   [&](RpcSession&, const RpcParams& in, RpcParams& out) {
                       std::lock_guard lock(m);
                       const QString id = in.at(2).value.toString();
                       tried << id;
                       out.push_back(rpcParam(3, QString(id + u"结果"_s)));
                       out.push_back(rpcParam(4, id != u"P1"_s));
                   });
    TBackgroundJobOptions o;
    o.AutoCheckoutWhenDown = true;
    o.EnableNewCheckout = true;
    TBackgroundJobs jobs(hooks());
    jobs.Configure(o, QString());
    jobs.SetWork(2, [] {});
    Clock::advanceSecs(60);
    lines.clear();
    jobs.CheckTime();
    EXPECT_EQ(tried, (QStringList{u"P1"_s, u"P2"_s}));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, u"房间:RP1 手牌:HP1 支付单号, PAYID:P1"_s);
    EXPECT_EQ(lines[1].text, u"失败:P1结果"_s);
    EXPECT_EQ(lines[3].text, u"成功:P2结果"_s);
}

TEST(BackgroundServiceWindow, LogKeepsAtMostTwoHundredLinesDroppingTheOldestFifty)
{
    QTemporaryDir app;
    TBackgroundServiceForm form(nullptr, app.path(), false);
    form.LogMemo()->clear();
    const QDateTime t(QDate(2026, 3, 2), QTime(10, 0));
    for (int i = 1; i <= 201; ++i)
        form.AddLog(u"自动退钟"_s, QString::number(i), t);
    EXPECT_EQ(form.LogMemo()->document()->blockCount(), 201);
    form.AddLog(u"自动退钟"_s, u"202"_s, t);
    QTextDocument* doc = form.LogMemo()->document();
    EXPECT_EQ(doc->blockCount(), 152);
    EXPECT_EQ(doc->firstBlock().text(), TBackgroundServiceForm::FormatLogLine(u"自动退钟"_s,
                                                                             u"51"_s, t));
    EXPECT_EQ(TBackgroundServiceForm::FormatLogLine(u"同步时间"_s, u"启动"_s, t),
              u"【2026-03-02 10:00:00       同步时间】: "_s + QString(48, u' ') + u"启动"_s);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), u"后台服务程序"_s);
}
