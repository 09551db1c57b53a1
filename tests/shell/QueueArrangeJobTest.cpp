#include "BackgroundJobs.h"

#include "DemoShopWindowTest.h"

#include "DateTime.h"
#include "Kiv.WorkerQueue.Arrange.h"
#include "datamodules/SharedMemoryDataUnt.h"

#include <QSqlQuery>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// The service's re-arrangement job over the demo shop's flow queue: the shop's time points
// read from the server into the station's file, the job's arrangement the real one.
class QueueArrangeJobTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        GetLocalData({}, dir.path());
        gShopWorkerQueueParameter.WorkerQueueType = 1;
        store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '1' WHERE F_SHOPID = '001' "
                     u"AND F_ID = 'WorkerQueueType'"_s);
    }
    void point(const QString& aId, const QTime& aTime, const QString& aMode)
    {
        store().exec(u"INSERT INTO T_AUTOWORKERQUEUETIME (F_ID, F_NAME, F_TIME, F_SHOPID, "
                     u"F_WORKERQUEUETYPE, F_IsClearAllRecord, F_IsBySchedule, F_IsCheckSchedule, "
                     u"F_FILTEROVERTIME, F_ISScheduleToDispose, F_IsTomorrow) VALUES (?, ?, ?, "
                     u"'001', ?, 0, 0, 0, 0, 0, 0)"_s,
                     {aId, aId, aTime, aMode});
    }
    std::unique_ptr<TBackgroundJobs> jobs()
    {
        TBackgroundJobs::Hooks h;
        h.addLog = [this](const QString& aJob, const QString& aText, const QDateTime&) {
            std::lock_guard lock(m);
            lines << aJob + u'|' + aText;
        };
        h.ticks = [] { return qint64(0); };
        h.arrangeQueue = [this](const QString& aId) {
            return ArrangeQueueTimePoint(file(), aId, u"001"_s, dir.path());
        };
        h.saveTimePoints = [this](const QList<TQueueTimePoint>& aPoints) {
            SaveQueueTimePointMarks(file(), aPoints);
        };
        auto j = std::make_unique<TBackgroundJobs>(std::move(h));
        j->LoadTimePoints(u"001"_s, file());
        TBackgroundJobOptions o;
        o.AutoWorkerQueue = true;
        o.HasTimePoints = true;
        o.ShopID = u"001"_s;
        j->Configure(o, QString());
        j->SetWork(TBackgroundJobs::SynchTime, [] {});
        return j;
    }
    QString file() const { return dir.filePath(u"AutoWorkerQueueTime.Dat"_s); }
    int records()
    {
        QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_WORKERQUEUECHANGEFILE"_s);
        return q.next() ? q.value(0).toInt() : -1;
    }

    ScopedFixedClock clock{QDateTime(QDate(2026, 12, 17), QTime(15, 0))};
    std::mutex m;
    QStringList lines;
};

} // namespace

// A point a few minutes back arranges the queue once, its change record is kept and the log
// says so.
TEST_F(QueueArrangeJobTest, APointAFewMinutesBackArrangesTheQueueOnce)
{
    point(u"P1"_s, QTime(14, 55), u"按当前顺序(固定排流水排都适用)"_s);
    auto j = jobs();
    j->CheckTime();
    EXPECT_TRUE(lines.contains(u"自动整理排钟顺序|执行成功"_s)) << lines.join(u'\n').toStdString();
    EXPECT_EQ(records(), 1);
    ASSERT_EQ(j->TimePoints().size(), 1);
    EXPECT_TRUE(j->TimePoints().first().runTime.isValid());
    j->CheckTime();
    EXPECT_EQ(records(), 1);
    // The mark is in the station's file: a restart today does not run it again.
    auto again = jobs();
    again->CheckTime();
    EXPECT_EQ(records(), 1);
}

// Another station moved a technician while the point ran: the job logs the failure and leaves
// the point to its next pass.
TEST_F(QueueArrangeJobTest, AQueueChangedMeanwhileLeavesThePointForItsNextPass)
{
    point(u"P1"_s, QTime(14, 55), u"按前一天排钟数(流水排)"_s);
    std::shared_ptr<const RpcDispatcher> real = AppServer::makeDispatcher(
        server.server().settings(), server.server().store(), server.server().board());
    auto& d = const_cast<RpcDispatcher&>(*server.server().dispatcher());
    const QString method = u"TWorkerQueueRule.GetVStatisticsDataByDate"_s;
    bool moved = false;
    d.replace(method, [&, real, method](RpcSession& s, const RpcParams& in, RpcParams& out) {
        if (!moved)
            store().exec(u"UPDATE T_WORKERQUEUE SET F_CURRENTINDEX = 9 WHERE F_WORKERID = "
                         u"'001-0004'"_s);
        moved = true;
        const RpcReply reply = real->dispatch(s, RpcRequest{0, method, in});
        if (!reply.ok)
            throw Exception(reply.errorMessage);
        out = reply.params;
    });
    auto j = jobs();
    j->CheckTime();
    EXPECT_TRUE(lines.contains(u"自动整理排钟顺序->返回消息|自动整理保存失败:排钟表已经变动过"_s))
        << lines.join(u'\n').toStdString();
    EXPECT_FALSE(j->TimePoints().first().runTime.isValid());
    EXPECT_EQ(records(), 0);
    // At the next pass nobody changes it: the point runs.
    j->CheckTime();
    EXPECT_TRUE(lines.contains(u"自动整理排钟顺序|执行成功"_s)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(j->TimePoints().first().runTime.isValid());
}
