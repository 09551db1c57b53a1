/*
 * Checks the reminder panel from its counters to its clicks: what each counter asks the server,
 * how rights and failures shape the gathering, how counts become stacked labels, and what a click
 * opens. The counter tests replace server methods with ones that record their arguments. The panel
 * tests hand counts straight to the panel and need no server, while the station tests take the
 * whole path against the demo shop. Clock, shop and start delay are process-wide, and the fixtures
 * that change them set them back.
 */
#include "AwokePanel.h"

#include "StationFixture.h"
#include "journal/InProcessServer.h"

#include "MainCommandDispatcher.h"
#include "MainFrm.h"
#include "MainTimers.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "Kiv.Exception.Define.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Screenshot.h"
#include "Worker/TalkFrm.h"
#include "WorkersGateway.h"
#include "dataset/ClientDataSet.h"
#include "rpc/RpcBind.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// A dataset answer without rows. The one field is there to give the dataset a structure that can
// be opened and packed.
OleVariant apEmptyPacket()
{
    TClientDataSet ds;
    ds.AddFieldDef(u"F_ID"_s, ftString, 20);
    ds.CreateDataSet();
    return OleVariant(ds.DataPacketPtr());
}

// What a stand-in server method was asked, by method.
struct ApRecorder
{
    // Guards the map, because a handler need not run on the thread of the test that reads it.
    std::mutex m;
    QHash<QString, QStringList> asked;

    // Builds a handler that keeps the arguments of the latest call as texts under the method's
    // name. An int result goes out as that number; anything else, such as the {} passed by many
    // tests, becomes an empty dataset. The ordinal is the place of the result after the inputs,
    // counted from 0, so a method with five inputs answers at 5.
    RpcHandler answer(const QString& aMethod, int aResultOrdinal, QVariant aResult)
    {
        return [this, aMethod, aResultOrdinal, aResult](RpcSession&, const RpcParams& in,
                                                        RpcParams& out) {
            QStringList args;
            for (const RpcParam& p : in)
                args << p.value.toString();
            {
                std::lock_guard lock(m);
                asked[aMethod] = args;
            }
            if (aResult.typeId() == QMetaType::Int)
                out.push_back(rpcParam(aResultOrdinal, aResult.toInt()));
            else
                out.push_back(rpcParam(aResultOrdinal, apEmptyPacket()));
        };
    }
};

class AwokeCountersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed day lets the tests write the expected ranges as plain texts.
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
        gShopID = u"001"_s;
        gCurMonth = u"202612"_s;
    }
    void TearDown() override
    {
        Clock::setSource({});
        gShopID.clear();
        gCurMonth.clear();
        // A fresh record undoes the day counts that a test has set.
        gShopWorkerQueueParameter = TShopWorkerQueueParameter();
    }
    // Installs the recording method, runs the counter and returns the arguments that arrived. The
    // list is empty if the counter did not call this method, so a wrong method name fails the
    // comparison.
    QStringList ask(const QString& aKey, const QString& aMethod, int aResultOrdinal,
                    QVariant aResult = 0)
    {
        server.replace(aMethod, recorder.answer(aMethod, aResultOrdinal, aResult));
        TAwokeCounters::GetAwokeCount(aKey);
        std::lock_guard lock(recorder.m);
        return recorder.asked.value(aMethod);
    }

    InProcessServer server;
    ApRecorder recorder;
};

} // namespace

TEST_F(AwokeCountersTest, BirthdayRangesRunFromTodayOverTheLookAheadLessOne)
{
    // 2026-12-16 is the eighth day of the eleventh lunar month.
    EXPECT_EQ(TAwokeCounters::LunarMonthDay(QDate(2026, 12, 16)), u"1108"_s);
    // The range ends at today plus the days less one, in both calendars: 3 days give 1216 to 1218
    // and 1108 to 1110. With 0 days the end lies one day before the start.
    const struct
    {
        int days;
        QStringList args;
    } cases[] = {
        {1, {u"1216"_s, u"1216"_s, u"1108"_s, u"1108"_s, u"001"_s}},
        {0, {u"1216"_s, u"1215"_s, u"1108"_s, u"1107"_s, u"001"_s}},
        {3, {u"1216"_s, u"1218"_s, u"1108"_s, u"1110"_s, u"001"_s}},
    };
    for (const auto& c : cases) {
        gShopWorkerQueueParameter.RizivClientBirthdayDay = c.days;
        gShopWorkerQueueParameter.RizivWorkerBirthdayDay = c.days;
        EXPECT_EQ(ask(u"RizivClientBirthday"_s, u"TClientRule.GetAWokeVBirthDayAwokeCount"_s, 5),
                  c.args)
            << c.days;
        EXPECT_EQ(ask(u"RizivWorkerBirthday"_s, u"TWorkerRule.GetVBirthDayAwokeCount"_s, 5), c.args)
            << c.days;
    }
}

TEST_F(AwokeCountersTest, EachCounterSendsItsDatesAsText)
{
    auto& p = gShopWorkerQueueParameter;
    // The values all differ, so an argument shows which parameter it was taken from.
    p.RizivClientNotComeDays = 10;
    p.RizivWorkerDimission = 7;
    p.RizivClientMature = 5;
    p.RizivClientCommemorateDay = 20;
    p.RizivWorkerTalk = 4;
    p.RizivCardChangeLogNotComeDays = 60;
    p.RizivClientVisitorsAnalysisDayCount = 30;
    p.RizivClientVisitorsAnalysisConsumeCount = 3;
    // Ten days back from 12-16 is 12-06, taken to its last second; the range starts a year before
    // that day.
    EXPECT_EQ(
        ask(u"RizivClientNotComeDays"_s, u"TClientRule.GetRizivNotComeDaysByClientCount"_s, 3),
        (QStringList{u"2025-12-06"_s, u"2026-12-06 23:59:59"_s, u"001"_s}));
    EXPECT_EQ(ask(u"AwokeMemberIdeaData"_s, u"TMemberIdeaRule.GetAwokeByBetweenDate"_s, 3, {}),
              (QStringList{u"2026-11-16"_s, u"2026-12-16 23:59:59"_s, u"001"_s}));
    // Seven days back is 12-09, and the range runs to the last second of tomorrow.
    EXPECT_EQ(ask(u"RizivWorkerDimission"_s, u"TWorkerDimissionRule.GetAwokeBetweenDate"_s, 2, {}),
              (QStringList{u"2026-12-09"_s, u"2026-12-17 23:59:59"_s}));
    EXPECT_EQ(ask(u"RizivClientMatureData"_s, u"TClientRule.GetAwokeClientMaturebyDate"_s, 2, {}),
              (QStringList{u"2026-12-16"_s, u"2026-12-21"_s}));
    // Month and day travel without a year. Twenty days on from 12-16 is 01-05, so over New Year
    // the end is smaller than the start as text.
    EXPECT_EQ(
        ask(u"RizivClientCommemorateData"_s, u"TClientRule.GetAwokeCommemoratebyDate"_s, 2, {}),
        (QStringList{u"1216"_s, u"0105"_s}));
    EXPECT_EQ(ask(u"RizivTalkData"_s, u"TTalkRule.GetAwokeDataByAwoke"_s, 2, {}),
              (QStringList{u"001"_s, u"4"_s}));
    EXPECT_EQ(ask(u"RizivStorageLess"_s, u"TStorageRule.GetRizivStorageMonth"_s, 2, {}),
              (QStringList{u"202612"_s, u"001"_s}));
    EXPECT_EQ(ask(u"AwokeArrearageData"_s, u"TArrearageRule.GetAwokeVArrearageByShopID"_s, 3, {}),
              (QStringList{u"2026-11-16"_s, u"2026-12-17"_s, u"001"_s}));
    // The 60 days are passed on as an argument of their own and do not move the dates.
    EXPECT_EQ(ask(u"AwokeCardChangeData"_s, u"TCardChangeRule.GetAwokeBetweenDate"_s, 4, {}),
              (QStringList{u"2026-11-16"_s, u"2026-12-17"_s, u"60"_s, u"001"_s}));
    EXPECT_EQ(ask(u"RizivClientConsumeCountData"_s, u"TClientRule.GetAwokeVByBetweenDate"_s, 4, {}),
              (QStringList{u"001"_s, u"2026-11-16"_s, u"2026-12-17"_s, u"3"_s}));
    // An unknown key counts as 0 and raises no error.
    EXPECT_EQ(TAwokeCounters::GetAwokeCount(u"NoSuchKind"_s), 0);
}

TEST_F(AwokeCountersTest, ARefreshStopsWithItsPanelAndAsksNothingAfterwards)
{
    std::atomic<int> asked{0};
    server.replace(u"TClientRule.GetAWokeVBirthDayAwokeCount"_s,
                   [&](RpcSession&, const RpcParams&, RpcParams& out) {
                       ++asked;
                       // Holds the first call open long enough for the panel to be destroyed in
                       // the middle of it.
                       QThread::msleep(300);
                       out.push_back(rpcParam(5, 0));
                   });
    server.replace(u"TStorageRule.GetRizivStorageMonth"_s,
                   [&](RpcSession&, const RpcParams&, RpcParams& out) {
                       ++asked;
                       out.push_back(rpcParam(2, apEmptyPacket()));
                   });
    // Lets the refresh begin at once; the usual delay is put back after the block.
    TAwokePanel::SetStartDelayMs(0);
    {
        QWidget host;
        auto* picture = new QLabel(&host);
        TAwokePanel panel(nullptr, &host, picture);
        panel.ShowAwokeInfoAsync();
        QElapsedTimer t;
        t.start();
        // The block may end only when the first call is running, or the test would stop a refresh
        // that had not begun. The limit keeps a refresh that never starts from hanging the run.
        while (asked == 0 && t.elapsed() < 5000)
            QThread::msleep(5);
    }
    TAwokePanel::SetStartDelayMs(1000);
    // The call it was in when the panel went ended; no later count was asked.
    QThread::msleep(100);
    // The storage count comes second in the gathering order, so going on after the panel was gone
    // would have made this 2.
    EXPECT_EQ(asked, 1);
}

TEST_F(AwokeCountersTest, ACardChangeReadThatFailsCountsNothing)
{
    server.replace(
        u"TCardChangeRule.GetAwokeBetweenDate"_s,
        [](RpcSession&, const RpcParams&, RpcParams&) { throw std::runtime_error("down"); });
    // The counter deals with this failure itself, so it would not end a whole gathering.
    EXPECT_EQ(TAwokeCounters::GetAwokeCount(u"AwokeCardChangeData"_s), 0);
}

TEST(AwokeCountersGather, RightsGateTheirCountsAndAFailureKeepsWhatWasCounted)
{
    QStringList asked;
    // Returns the number of the call, so each field of the result shows which call filled it.
    auto count = [&](const QString& aKey) {
        asked << aKey;
        if (aKey == u"AwokeArrearageData"_s)
            throw EKivException(u"服务器断开"_s);
        return int(asked.size());
    };
    QString error;
    // Grants right 122 alone, which leaves out the counts that hang on other rights.
    const TAwokeInfoCount c = TAwokeCounters::Gather(
        count, [](int aRight) { return aRight == 122; }, &error);
    // Without rights 264, 199, 203 and 101 their counts are not asked.
    EXPECT_EQ(asked, (QStringList{u"RizivClientBirthday"_s, u"RizivStorageLess"_s,
                                  u"RizivWorkerBirthday"_s, u"RizivWorkerYear"_s,
                                  u"RizivClientCommemorateData"_s, u"RizivWorkerCommemorateData"_s,
                                  u"RizivClientMatureData"_s, u"RizivWorkerDimission"_s,
                                  u"RizivDyeBurnData"_s, u"RizivClientVisit"_s,
                                  u"RizivClientNotComeDays"_s, u"RizivClientVisit"_s,
                                  u"AwokeMemberIdeaData"_s, u"AwokeArrearageData"_s}));
    EXPECT_EQ(c.BirthDayCount, 1);
    // RizivClientVisit is asked twice: call 10 fills ConnectCount and call 12 fills ContactCount.
    EXPECT_EQ(c.ConnectCount, 10);
    EXPECT_EQ(c.ContactCount, 12);
    EXPECT_EQ(c.MemberIdeaCount, 13);
    EXPECT_EQ(c.TalkCount, 0);
    EXPECT_EQ(c.RizivPromotionCount, 0);
    // The failure ends the gathering: the counts after it stay 0.
    EXPECT_EQ(c.BackArrearageCount, 0);
    EXPECT_EQ(c.ClientConsumeCount, 0);
    // The text starts with the key of the count that failed, so a reader can tell where the
    // gathering stopped.
    EXPECT_TRUE(error.startsWith(u"AwokeArrearageData: "_s)) << error.toStdString();
}

namespace {

// The panel over a bare picture panel, no main window.
class AwokePanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sizes give round positions: a host 600 high and a picture 300 high put the picture's
        // top at 300.
        host.resize(800, 600);
        picture = new QLabel(&host);
        picture->resize(220, 300);
        panel = std::make_unique<TAwokePanel>(nullptr, &host, picture);
        // A child counts as visible only when its parents are shown, so the visibility checks need
        // the host on screen.
        host.show();
    }
    QLabel* label(const QString& aName) { return panel->Label(aName); }

    QWidget host;
    QLabel* picture = nullptr;
    // Declared last and so destroyed first, while the host and the picture it points to still
    // exist.
    std::unique_ptr<TAwokePanel> panel;
};

} // namespace

TEST_F(AwokePanelTest, CountsFillShowAndStackTheLabelsBelowThePictureTop)
{
    // Clears the labels first, so a text found later must come from the counts.
    for (QLabel* l : panel->Labels())
        l->clear();
    TAwokeInfoCount c;
    c.BirthDayCount = 2;
    c.MemberIdeaCount = 1;
    c.TalkCount = 3;
    c.ExpenesCount = 0;
    c.RizivPromotionCount = 1;
    panel->ApplyCounts(c);
    // The picture is moved to the lower edge of the host.
    EXPECT_EQ(picture->y(), 600 - 300);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(label(u"lblBirthday"_s)->text(), u"您最近有2会员生日快到了!"_s);
    EXPECT_EQ(label(u"lblMemberIdea"_s)->text(), u"您最近有1个客户投诉没有回复!"_s);
    EXPECT_EQ(label(u"lblTalk"_s)->text(), u"您有3条员工谈话需要处理!"_s);
    EXPECT_EQ(label(u"lblClinetPromotionProcess"_s)->text(), u"今天有充值促销待完成!"_s);
    EXPECT_TRUE(label(u"lblTalk"_s)->isVisible());
    // A count of 0 leaves its label out, and the labels after it close up without a gap.
    EXPECT_FALSE(label(u"lblExpenses"_s)->isVisible());
    EXPECT_TRUE(label(u"lblStorage"_s)->text().isEmpty());
    // In the stacking order, 20 apart, the first 40 below the picture's top.
    EXPECT_EQ(label(u"lblClinetPromotionProcess"_s)->y(), 300 + 40);
    EXPECT_EQ(label(u"lblBirthday"_s)->y(), 300 + 60);
    EXPECT_EQ(label(u"lblMemberIdea"_s)->y(), 300 + 80);
    EXPECT_EQ(label(u"lblTalk"_s)->y(), 300 + 100);
    // Without the shoe-care title there is no pick-up line.
    TAwokePanel::PickUpCount() = [] { return 4; };
    panel->ApplyCounts(c);
    EXPECT_TRUE(label(u"lblReceive"_s)->text().isEmpty());
    gProjectCaption = u"擦鞋修鞋店"_s;
    panel->ApplyCounts(c);
    // The title and the pick-up source are globals and are reset as soon as the panel has used
    // them.
    gProjectCaption.clear();
    TAwokePanel::PickUpCount() = {};
    EXPECT_EQ(label(u"lblReceive"_s)->text(), u"您最近有4单货客人要来取了!"_s);
    // The pick-up line takes its place between the birthdays and the complaints.
    EXPECT_EQ(label(u"lblReceive"_s)->y(), 300 + 80);
    // The extra line moves the labels after it down by 20: the complaints from 80 to 100 and the
    // talks from 100 to 120.
    EXPECT_EQ(label(u"lblMemberIdea"_s)->y(), 300 + 100);
    EXPECT_EQ(label(u"lblTalk"_s)->y(), 300 + 120);
}

TEST_F(AwokePanelTest, OnlyTheContactLabelLeavesThePictureHidden)
{
    for (QLabel* l : panel->Labels())
        l->clear();
    TAwokeInfoCount c;
    c.ContactCount = 2;
    panel->ApplyCounts(c);
    EXPECT_EQ(label(u"lblContact"_s)->text(), u"您有需要回访的记录2条!"_s);
    // The label shows while the picture is hidden, which works only because it is not a child of
    // the picture.
    EXPECT_TRUE(label(u"lblContact"_s)->isVisible());
    EXPECT_FALSE(picture->isVisible());
    // A later count of 0 hides the count-switched label again.
    label(u"lblContact"_s)->clear();
    // A default record has all its counts at 0.
    panel->ApplyCounts(TAwokeInfoCount());
    EXPECT_FALSE(label(u"lblContact"_s)->isVisible());
}

TEST_F(AwokePanelTest, ALabelWhoseWindowIsNotRegisteredIsGreyAndTheHoverColourIsTeal)
{
    // The talks list is not installed in the workers gateway for this panel.
    const bool installed = TWorkersGateway::HasSideRecords(TWorkerSideRecord::Talk);
    TWorkersGateway::InstallSideRecords(TWorkerSideRecord::Talk, {});
    // The panel from SetUp was built while the list could still be installed, so a new one is
    // needed to see the change.
    panel = std::make_unique<TAwokePanel>(nullptr, &host, picture);
    EXPECT_FALSE(label(u"lblTalk"_s)->isEnabled());
    // The gateway is shared by the whole program; the list goes back only if it was there before.
    if (installed)
        TWorkersGateway::InstallSideRecords(TWorkerSideRecord::Talk, &TTalkBrowseForm::Open);
    QEvent enter(QEvent::Enter);
    // sendEvent delivers at once, so the colour can be read on the next line and no real pointer
    // is needed.
    QApplication::sendEvent(label(u"lblBirthday"_s), &enter);
    EXPECT_EQ(label(u"lblBirthday"_s)->palette().color(QPalette::WindowText), QColor(0, 128, 128));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label(u"lblBirthday"_s), &leave);
    EXPECT_EQ(label(u"lblBirthday"_s)->palette().color(QPalette::WindowText), QColor(Qt::black));
}

namespace {

// A stand-in for the windows the labels open.
class ApFakeForm : public QDialog
{
public:
    explicit ApFakeForm(QWidget* aOwner) : QDialog(aOwner)
    {
        auto* awoke = new QRadioButton(this);
        awoke->setObjectName(u"rbAwoke"_s);
    }
};

// The station after its start-up, with the demo shop on the server.
class AwokeStationTest : public StationFixture
{
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        TWelcomeForm welcome(nullptr, station);
        // A failed assertion in SetUp makes the test framework skip the test body, so no test runs
        // on a half-started station.
        ASSERT_TRUE(startUp(welcome)) << boxes.lastText().toStdString();
        boxes.clear();
        TAwokePanel::SetStartDelayMs(0);
    }
    void TearDown() override
    {
        TAwokePanel::SetStartDelayMs(1000);
        // Destroys what was released with deleteLater now, ahead of the base fixture's clean-up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StationFixture::TearDown();
    }
    // Starts a refresh and waits until its task is gone. It runs events while waiting, so work
    // posted to this thread can finish. After 20 seconds it gives up without a message, and the
    // checks that follow show what is missing.
    static void refresh(TAwokePanel& aPanel)
    {
        aPanel.ShowAwokeInfoAsync();
        QElapsedTimer t;
        t.start();
        while (!aPanel.FAnonTask().isNull() && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

} // namespace

TEST_F(AwokeStationTest, TheReminderPanelShowsTheShopsCountsFromTheServer)
{
    const QDate today = Clock::currentDate();
    // One birthday is today and one tomorrow. The look-ahead of 3 days set below covers today and
    // the two days after, so both are counted.
    exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_STATE, F_SHOPID, F_BORNDATE) "
         u"VALUES ('AW1', '甲', '正常', '001', ?), ('AW2', '乙', '正常', '001', ?)"_s,
         {today.addYears(-30), today.addDays(1).addYears(-40)});
    // Of the two complaints the one with state 0 is open and the other is settled, which makes the
    // expected count 1.
    exec(u"INSERT INTO T_MEMBERIDEA (F_AUTOID, F_DATE, F_NAME, F_IDEA, F_STATE, F_SHOPID) "
         u"VALUES (9001, ?, '甲', '水太凉', 0, '001'), (9002, ?, '乙', '已处理', 1, '001')"_s,
         {today.addDays(-6), today.addDays(-5)});
    gShopWorkerQueueParameter.RizivClientBirthdayDay = 3;
    gPopedomValue = QString(400, u'6');
    TMainForm form(nullptr, station);
    TAwokePanel& panel = *form.AwokePanel();
    refresh(panel);
    EXPECT_EQ(panel.Label(u"lblBirthday"_s)->text(), u"您最近有2会员生日快到了!"_s);
    EXPECT_EQ(panel.Label(u"lblMemberIdea"_s)->text(), u"您最近有1个客户投诉没有回复!"_s);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    form.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.imgAwoke->isVisible());
    // The lower edge of the picture meets the lower edge of the main panel.
    EXPECT_EQ(form.imgAwoke->y() + form.imgAwoke->height(), form.pnlMain->height());
    saveScreenshot(form, u"MainFormAwoke"_s);
}

TEST_F(AwokeStationTest, ALabelClickTestsItsRightBeforeItOpensItsWindow)
{
    QString rights(400, u'6');
    // Right n stands at index n - 1, so this takes away right 203, which the talks label needs,
    // and leaves the rest.
    rights[203 - 1] = u'0';
    gPopedomValue = rights;
    TMainForm form(nullptr, station);
    TAwokePanel& panel = *form.AwokePanel();
    // The talks open through the workers gateway, in their reminder mode (recorded after the
    // main window installed the real lists).
    TRecordingWorkersGateway workers;
    panel.Click(u"lblTalk"_s);
    EXPECT_TRUE(workers.SideLists.isEmpty());
    // The refusal shows one box. The granted clicks below must reach the gateway.
    EXPECT_EQ(boxes.shown().size(), 1);
    gPopedomValue = QString(400, u'6');
    panel.Click(u"lblTalk"_s);
    panel.Click(u"lblExpenses"_s);
    ASSERT_EQ(workers.SideLists.size(), 2);
    EXPECT_EQ(workers.SideLists[0].kind, TWorkerSideRecord::Talk);
    EXPECT_EQ(workers.SideLists[1].kind, TWorkerSideRecord::Expenses);
    EXPECT_TRUE(workers.SideLists[0].awoke && workers.SideLists[1].awoke);
}

TEST_F(AwokeStationTest, AnEmptyLabelThatNeedsItsTextOpensNothing)
{
    auto storage = TScopedFormRegistration::Of<ApFakeForm>(u"TStorageBrowseForm"_s);
    auto birthdays = TScopedFormRegistration::Of<ApFakeForm>(u"TBirthdayForm"_s);
    QStringList opened;
    // Takes the place of the modal loop: it notes the FormType property of the window and returns
    // at once.
    TScopedModalRunner runner([&](QWidget& aForm) {
        opened << aForm.property("FormType").toString();
        return 0;
    });
    QString rights(400, u'6');
    // Takes away two rights, so that the order of the tests for right and text shows in whether a
    // box appears.
    rights[53 - 1] = u'0';
    rights[167 - 1] = u'0';
    gPopedomValue = rights;
    TMainForm form(nullptr, station);
    TAwokePanel& panel = *form.AwokePanel();
    for (QLabel* l : panel.Labels())
        l->clear();
    // The stock label tests its text before its right, the birthday label its right first.
    panel.Click(u"lblStorage"_s);
    // No box, because the empty text ended the click before the right was tested.
    EXPECT_TRUE(boxes.shown().isEmpty());
    panel.Click(u"lblBirthday"_s);
    // The text is empty here too, but the missing right is tested first and raises the box.
    EXPECT_EQ(boxes.shown().size(), 1);
    gPopedomValue = QString(400, u'6');
    panel.Click(u"lblBirthday"_s);
    // With the right granted, the empty text stops the click without a message.
    EXPECT_TRUE(opened.isEmpty());
    panel.Label(u"lblBirthday"_s)->setText(u"您最近有1会员生日快到了!"_s);
    panel.Click(u"lblBirthday"_s);
    EXPECT_EQ(opened, QStringList{u"FY_Birthday"_s});
    // Still the one box from the missing right; opening the window added none.
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(AwokeStationTest, AParameterRefreshTellsTheServerThisProgramHasItsParameters)
{
    TMainForm form(nullptr, station);
    EXPECT_TRUE(form.UpdateBaseDataAndParameter());
    EXPECT_EQ(TMainTimers::Of(&form)->ParameterIndicator(), 2);
    EXPECT_EQ(form.Panel(3)->text(), u"更新参数完成"_s);
    QSqlQuery q = server->server().store().exec(
        u"SELECT F_SHOPID, F_IsUpdate FROM T_AUTOUPDATEPARAMETERS WHERE F_PROJECTNAME = ?"_s,
        {form.FProjectNameByParameter});
    // The row is read from the server's store under this program's own project name, so the check
    // does not rely on what the status bar says.
    ASSERT_TRUE(q.next()) << form.FProjectNameByParameter.toStdString();
    EXPECT_EQ(q.value(0).toString(), u"001"_s);
    EXPECT_EQ(q.value(1).toInt(), 1);
}

TEST_F(AwokeStationTest, OnlyAClickOnPanelThreeOpensTheParameterPushWindow)
{
    auto registration = TScopedFormRegistration::Of<ApFakeForm>(u"TUpdateParameterForm"_s);
    int opened = 0;
    TScopedModalRunner runner([&](QWidget&) {
        ++opened;
        return 0;
    });
    TMainForm form(nullptr, station);
    // The clicks below are given as x positions, so the status bar must be laid out before the
    // panels are measured.
    form.show();
    QCoreApplication::processEvents();
    TMainTimers* timers = TMainTimers::Of(&form);
    const int inPanel3 = form.Panel(3)->x() + form.Panel(3)->width() / 2;
    timers->sbBottonClick(inPanel3);
    // With the feature off, a click in the right place gives the message and opens nothing.
    EXPECT_EQ(boxes.lastText(), u"未开启自动更新参数功能！"_s);
    EXPECT_EQ(opened, 0);
    gShopWorkerQueueParameter.IsUseAutoUpdateBaseDataAndParameter = true;
    boxes.clear();
    // This hits panel 2, five pixels inside its left edge; the feature is on by now, so the
    // position alone keeps the window shut.
    timers->sbBottonClick(form.Panel(2)->x() + 5);
    EXPECT_EQ(opened, 0);
    timers->sbBottonClick(inPanel3);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
}
