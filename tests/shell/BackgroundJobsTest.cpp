#include "BackgroundJobs.h"
#include "BackgroundServiceFrm.h"

#include "FakeCommandForm.h"
#include "TestServer.h"
#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "Gbk.h"
#include "LocalClock.h"
#include "MainCommandDispatcher.h"
#include "MessageBox.h"
#include "Rights.h"
#include "SmsOutbox.h"
#include "dataset/ClientDataSet.h"
#include "rpc/RpcBind.h"
#include "store/Store.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <mutex>
#include <optional>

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

TEST_F(BackgroundJobsPass, WithoutAnArrangementATimePointIsMarkedAndLoggedOnce)
{
    QList<QList<TQueueTimePoint>> saved;
    TBackgroundJobs::Hooks h = hooks();
    h.saveTimePoints = [&](const QList<TQueueTimePoint>& p) { saved << p; };
    TBackgroundJobs jobs(std::move(h));
    jobs.SetTimePoints({{u"1"_s, QTime(9, 30), {}}});
    TBackgroundJobOptions o;
    o.AutoWorkerQueue = true;
    o.HasTimePoints = true;
    jobs.Configure(o, QString());
    jobs.SetWork(2, [] {});
    const auto before = lines.size();
    jobs.CheckTime();
    jobs.CheckTime();
    jobs.CheckTime();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.at(0).at(0).runTime, Clock::currentDateTime());
    int arrangeLines = 0;
    for (auto i = before; i < lines.size(); ++i)
        arrangeLines += lines.at(i).job.startsWith(u"自动整理排钟"_s);
    EXPECT_EQ(arrangeLines, 1);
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

TEST(BackgroundJobsSmsFee, ADueIsOneMonthAfterTheLastChargeCountingTwentyNinthFebruaryAsTheDayBefore)
{
    const QDateTime leap(QDate(2028, 2, 29), QTime(9, 0));
    EXPECT_FALSE(SmsMonthFeeDue(leap, QDate(2028, 3, 27)));
    EXPECT_TRUE(SmsMonthFeeDue(leap, QDate(2028, 3, 28)));
    EXPECT_FALSE(SmsMonthFeeDue(QDateTime(QDate(2026, 1, 31), QTime()), QDate(2026, 2, 27)));
    EXPECT_TRUE(SmsMonthFeeDue(QDateTime(QDate(2026, 1, 31), QTime()), QDate(2026, 2, 28)));
    EXPECT_TRUE(SmsMonthFeeDue(QDateTime(), QDate(2026, 2, 28)));
}

namespace {

QString bjtSent(const QString& aFolder, int aIndex)
{
    QFile f(aFolder + u"/sent/"_s + QString::number(aIndex) + u".txt"_s);
    return f.open(QIODevice::ReadOnly) ? Gbk::decode(f.readAll()) : u"<missing>"_s;
}

} // namespace

// On the demo chain: one member never charged, one last charged on 29 February, one charged
// this month, one whose balance is at the limit.
TEST_F(BackgroundJobsPass, MonthFeesChargeTheDueMembersSwitchOffThoseAtTheLimitAndTextInOrder)
{
    QTemporaryDir app;
    const QString folder = app.path() + u'/';
    {
        QFile tool(folder + u"SMS.exe"_s);
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\ncd \"$(dirname \"$0\")\"\nn=$(ls sent 2>/dev/null | wc -l)\n"
                   "mkdir -p sent\ncp sms.txt sent/$n.txt\n");
        tool.close();
        QFile::setPermissions(tool.fileName(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    TestServer server;
    server.installPool(2, 5000);
    Store& store = server.server().store();
    Clock::setFixed(QDateTime(QDate(2028, 3, 28), QTime(9, 0)));
    auto member = [&](const QString& aId, int aBalance, const QVariant& aLast) {
        store.exec(u"UPDATE T_CLIENT SET F_ISSMSMONTHFEE = 1, F_ISSMSAWOKE = 1, "
                   "F_SHOPID = '001', F_CANCOSTMONEY = ?, F_LASTMonthFeeDateTime = ? "
                   "WHERE F_ID = ?"_s,
                   {store.driver().moneyValue(Currency(aBalance)), aLast, aId});
    };
    store.exec(u"UPDATE T_CLIENT SET F_ISSMSMONTHFEE = 0"_s);
    member(u"A0000001"_s, 100, QVariant());
    member(u"A0000002"_s, 50, QDateTime(QDate(2028, 2, 29), QTime(9, 0)));
    member(u"A0000003"_s, 50, QDateTime(QDate(2028, 3, 1), QTime(9, 0)));
    member(u"A0000004"_s, 10, QVariant());

    TSmsOutbox outbox(folder);
    TBackgroundJobs::Hooks h = hooks();
    h.smsOutbox = &outbox;
    QList<QDateTime> marked;
    h.markSmsChecked = [&](const QDateTime& aAt) { marked << aAt; };
    TBackgroundJobs jobs(std::move(h));
    TBackgroundJobOptions o;
    o.OpenAutoSMSFee = true;
    o.IsOpenSMSMonthFee = true;
    o.SMSMonthFee = 2;
    o.SMSMonthFeeLimitMoney = 10;
    o.IsMonthFeeSend = true;
    o.MonthFeeMsg = u"[卡号]扣[金额]余[余额]"_s;
    o.ShopID = u"001"_s;
    o.UserName = u"admin"_s;
    jobs.Configure(o, QString());
    jobs.SetWork(2, [] {});
    jobs.CheckTime();
    ASSERT_TRUE(outbox.WaitIdle(20000));

    auto row = [&](const QString& aId) {
        QSqlQuery q = store.exec(u"SELECT F_CANCOSTMONEY, F_ISSMSMONTHFEE FROM T_CLIENT "
                                 "WHERE F_ID = ?"_s,
                                 {aId});
        EXPECT_TRUE(q.next());
        return std::pair{
            storeRead(store.driver(), q.value(0), CatalogueFieldType::Decimal).toCurrency(),
            q.value(1).toInt()};
    };
    EXPECT_EQ(row(u"A0000001"_s), std::pair(Currency(98), 1));
    EXPECT_EQ(row(u"A0000002"_s), std::pair(Currency(48), 1));
    EXPECT_EQ(row(u"A0000003"_s), std::pair(Currency(50), 1));
    EXPECT_EQ(row(u"A0000004"_s), std::pair(Currency(10), 0));
    QSqlQuery logs = store.exec(u"SELECT COUNT(*) FROM T_MONEYLOG"_s);
    ASSERT_TRUE(logs.next());
    EXPECT_EQ(logs.value(0).toInt(), 2);

    EXPECT_EQ(bjtSent(folder, 0).section(u"\r\n"_s, 2, 2),
              u"A0000001扣"_s + Currency(2).toString() + u"余"_s + Currency(98).toString());
    EXPECT_EQ(bjtSent(folder, 1).section(u"\r\n"_s, 2, 2),
              u"A0000002扣"_s + Currency(2).toString() + u"余"_s + Currency(48).toString());
    EXPECT_EQ(bjtSent(folder, 2), u"<missing>"_s);
    EXPECT_EQ(marked.size(), 1);
    EXPECT_EQ(lines.back().text, u"执行成功！"_s);
    // Done for the day: the next pass does not charge again.
    EXPECT_FALSE(jobs.IsOn(TBackgroundJobs::SmsMonthFee));
    TestServer::removePool();
}

TEST(BackgroundServiceWindow, UpdatingWhileTheServiceRunsReconfiguresBetweenTwoPasses)
{
    QTemporaryDir app;
    TBackgroundServiceForm form(nullptr, app.path(), true);
    auto* update = form.findChild<QPushButton*>(u"btnUpdate"_s);
    ASSERT_NE(update, nullptr);
    form.LogMemo()->clear();
    update->click();
    // Nothing of the jobs is touched on this thread while the pass may run.
    EXPECT_FALSE(form.LogMemo()->toPlainText().contains(u"启动"_s));
    QElapsedTimer waited;
    waited.start();
    while (!form.LogMemo()->toPlainText().contains(u"启动"_s) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(form.LogMemo()->toPlainText().contains(u"启动"_s));
}

// "重新配置" opens the system parameter editor of the system setup once that part has
// registered it: in its background-service mode, modally, owned by this window, and only for
// a user with right 20; a user without it is told which right is missing.
TEST(BackgroundServiceWindow, ReconfigureOpensTheParameterEditorInItsBackgroundModeWithRightTwenty)
{
    QTemporaryDir app;
    RecordingMessageBox boxes;
    setPopedomNameLookup([](int aNo) -> std::optional<QString> {
        return aNo == 20 ? std::optional<QString>(u"系统参数设置"_s) : std::nullopt;
    });
    QString modalClass;
    QStringList modalWrites;
    QWidget* modalOwner = nullptr;
    TScopedModalRunner runner([&](QWidget& aForm) {
        auto& fake = static_cast<TFakeCommandForm&>(aForm);
        modalClass = fake.className;
        modalWrites = fake.written;
        modalOwner = fake.parentWidget();
        return 1;
    });
    std::optional<TScopedFormRegistration> editor;
    // The button follows the editor's registration: none at first, whatever an earlier test
    // of this program registered.
    TFormRegistry::Unregister(u"TSystemParameterEdiTForm"_s);
    TBackgroundServiceForm form(nullptr, app.path(), false);
    auto* setup = form.findChild<QPushButton*>(u"btnSetup"_s);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->text(), u"重新配置"_s);
    EXPECT_FALSE(setup->isEnabled());

    editor.emplace(
        u"TSystemParameterEdiTForm"_s,
        [](QWidget* aOwner) -> QWidget* {
            return new TFakeCommandForm(aOwner, u"TSystemParameterEdiTForm"_s);
        },
        &TFakeCommandForm::staticMetaObject);
    form.show();
    EXPECT_TRUE(setup->isEnabled());

    gPopedomValue = QString(400, u'6');
    gPopedomValue[19] = u'0';
    setup->click();
    EXPECT_TRUE(modalClass.isEmpty());
    EXPECT_EQ(boxes.lastText(), u"对不起，您没有〖系统参数设置〗权限，无法进行操作! "_s);

    boxes.clear();
    gPopedomValue[19] = u'6';
    const int alive = TFakeCommandForm::alive();
    setup->click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(modalClass, u"TSystemParameterEdiTForm"_s);
    EXPECT_EQ(modalWrites, QStringList{u"FBackgroundSetup=true"_s});
    EXPECT_EQ(modalOwner, &form);
    EXPECT_EQ(TFakeCommandForm::alive(), alive); // freed once it closed

    editor.reset();
    form.hide();
    form.show();
    EXPECT_FALSE(setup->isEnabled());
    gPopedomValue.clear();
    setPopedomNameLookup({});
}
