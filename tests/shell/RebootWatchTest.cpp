#include "RebootWatch.h"

#include "DemoShopWindowTest.h"

#include "AppInfo.h"
#include "Screenshot.h"
#include "proxies/WorkerQueueParameterRuleClient.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Counts the restarts instead of doing them.
class FakeRestart : public TRestartGateway
{
public:
    bool Restart() override
    {
        ++calls;
        return works;
    }
    int calls = 0;
    bool works = true;
};

// Another station of shop 001 watching the order the parameter editor's station issued,
// over the real server.
class RebootWatchTest : public DemoShopWindowTest
{
protected:
    std::unique_ptr<TRebootWatch> watch(const QString& aFolder)
    {
        TRebootWatch::Hooks h;
        h.modalOpen = [this] { return modal; };
        h.notice = [this](int aLeft) { notices << aLeft; };
        h.restart = &restart;
        h.startTimers = false;
        return std::make_unique<TRebootWatch>(aFolder, u"001"_s, std::move(h));
    }
    void countDown(TRebootWatch& aWatch, int aTimes)
    {
        for (int i = 0; i < aTimes; ++i)
            aWatch.CountDown();
    }

    QTemporaryDir other;
    FakeRestart restart;
    QList<int> notices;
    bool modal = false;
};

TEST_F(RebootWatchTest, AnotherStationRestartsOnceAfterTheNotice)
{
    auto stationB = watch(other.path());
    stationB->Check();
    EXPECT_FALSE(stationB->Pending()) << "no order issued: nothing happens";

    // The editor's station issues the order and keeps its value, as "重启…" does.
    const QString order = TWorkerQueueParameterRuleClient().SaveRebootValue(u"001"_s);
    ASSERT_FALSE(order.isEmpty());
    TAppInfo(dir.path()).setRebootValue(order);
    auto stationA = watch(dir.path());
    stationA->Check();
    EXPECT_FALSE(stationA->Pending()) << "the issuing station does not restart itself";

    // B sees it at its next look: the value is stored at once, the notice counts 30 s.
    modal = true;
    stationB->Check();
    EXPECT_TRUE(stationB->Pending());
    EXPECT_EQ(TAppInfo(other.path()).RebootValue(), order);
    EXPECT_TRUE(notices.isEmpty()) << "no notice over a modal window";
    modal = false;
    stationB->Check();
    ASSERT_EQ(notices, QList<int>{TRebootWatch::NoticeSeconds});
    countDown(*stationB, TRebootWatch::NoticeSeconds - 1);
    EXPECT_EQ(stationB->SecondsLeft(), 1);
    EXPECT_EQ(restart.calls, 0);
    // A window opened in the last second is finished before the restart.
    modal = true;
    countDown(*stationB, 3);
    EXPECT_EQ(restart.calls, 0);
    modal = false;
    stationB->CountDown();
    EXPECT_EQ(restart.calls, 1);
    EXPECT_EQ(notices.last(), -1) << "the notice is closed";
    stationB->Check();
    countDown(*stationB, TRebootWatch::NoticeSeconds + 1);
    EXPECT_EQ(restart.calls, 1) << "restarted once";

    // The restarted program finds the value stored and stays up.
    auto restartedB = watch(other.path());
    restartedB->Check();
    EXPECT_FALSE(restartedB->Pending());
}

TEST_F(RebootWatchTest, AFailedRestartOrReadTriesAgain)
{
    restart.works = false;
    TWorkerQueueParameterRuleClient().SaveRebootValue(u"001"_s);
    auto b = watch(other.path());
    b->Check();
    countDown(*b, TRebootWatch::NoticeSeconds);
    EXPECT_EQ(restart.calls, 1);
    EXPECT_TRUE(b->Pending()) << "the order is kept when the program could not start";
    restart.works = true;
    b->Check();
    EXPECT_EQ(b->SecondsLeft(), TRebootWatch::NoticeSeconds) << "the notice shows again";
    countDown(*b, TRebootWatch::NoticeSeconds);
    EXPECT_EQ(restart.calls, 2);

    // A server that cannot answer: quiet, nothing stored, asked again later.
    QTemporaryDir third;
    TRebootWatch::Hooks h;
    h.readValue = [](const QString&) -> QString { throw std::runtime_error("away"); };
    h.restart = &restart;
    h.startTimers = false;
    TRebootWatch c(third.path(), u"001"_s, std::move(h));
    c.Check();
    EXPECT_FALSE(c.Pending());
    EXPECT_TRUE(TAppInfo(third.path()).RebootValue().isEmpty());
}

TEST(RebootWatchTimers, LooksOnceAMinute)
{
    QTemporaryDir folder;
    FakeRestart restart;
    TRebootWatch::Hooks h;
    h.readValue = [](const QString&) { return QString(); };
    h.restart = &restart;
    TRebootWatch w(folder.path(), u"001"_s, std::move(h));
    const auto timers = w.findChildren<QTimer*>();
    ASSERT_EQ(timers.size(), 2);
    EXPECT_TRUE(timers[0]->isActive());
    EXPECT_EQ(timers[0]->interval(), 60'000);
    EXPECT_FALSE(timers[1]->isActive()) << "the notice's second timer runs only with a notice";
}

// The station's own notice: a small window on top that counts the seconds down, closed when
// the program restarts.
TEST(RebootWatchNotice, CountsDownOnTopOfTheStation)
{
    QTemporaryDir folder;
    FakeRestart restart;
    TRebootWatch::Hooks h;
    h.readValue = [](const QString&) { return u"20261230010000000"_s; };
    h.modalOpen = [] { return false; };
    h.restart = &restart;
    h.startTimers = false;
    TRebootWatch w(folder.path(), u"001"_s, std::move(h));
    w.Check();
    QWidget* notice = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == u"RebootNotice"_s && top->isVisible())
            notice = top;
    }
    ASSERT_NE(notice, nullptr);
    auto* label = notice->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), TRebootWatch::NoticeText(30));
    w.CountDown();
    EXPECT_EQ(label->text(), TRebootWatch::NoticeText(29));
    saveScreenshot(*notice, u"RebootNotice"_s);
    for (int i = 0; i < 29; ++i)
        w.CountDown();
    EXPECT_EQ(restart.calls, 1);
    EXPECT_FALSE(notice->isVisible());
}

} // namespace
