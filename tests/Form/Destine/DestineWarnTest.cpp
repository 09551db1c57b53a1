/*
 * Checks the reservation badge and the online notice against the demo shop's tables at fixed
 * times. Rows are written by SQL, then the badge logic reloads the day and counts it for a time
 * the test passes in, so minute limits can be hit exactly. Reminders go into a string list instead
 * of out by SMS, and the rule of one text a day is followed across a restart and a second folder.
 * The last two tests drive the real windows and call their timer handlers directly instead of
 * waiting for the timers.
 */
#include "Destine/DestineWarnFrm.h"
#include "Destine/DestineWarnLogic.h"
#include "Destine/HttpDestineNoticeFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "DateTime.h"
#include "DestineGateway.h"
#include "proxies/DestineRuleClient.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace destine_warn_test {

// The demo shop "001" on 2026-03-10; the badge's reservations as stations stored them.
class DestineWarnTest : public DemoShopWindowTest
{
protected:
    ScopedFixedClock clock{QDateTime(QDate(2026, 3, 10), QTime(13, 0))};

    // Writes one reservation that is kept keepMinutes from its start: 13:20 with 30 ends at 13:50.
    // An empty client or phone is stored as NULL, which makes the guest a non-member or one
    // without a number to text.
    void reserve(const QString& id, QTime start, int keepMinutes, const QString& state = u"正常"_s,
                 const QString& client = {}, const QStringList& archives = {},
                 const QString& phone = u"13900001111"_s)
    {
        const QDateTime at(QDate(2026, 3, 10), start);
        store().exec(u"INSERT INTO T_DESTINE (F_ID, F_NAME, F_DATETIME, F_USERID, F_STATE, "
                     u"F_SHOPID, F_STARTDATETIME, F_ENDDATETIME, F_ISCHECKED, F_ROOMID, "
                     u"F_CLIENTID, F_SURETEL) VALUES (?, '王女士', ?, 'admin', ?, '001', ?, ?, 0, "
                     u"'0010001', ?, ?)"_s,
                     {id, QVariant(at.addDays(-1)), state, QVariant(at),
                      QVariant(at.addSecs(keepMinutes * 60)),
                      client.isEmpty() ? QVariant() : QVariant(client),
                      phone.isEmpty() ? QVariant() : QVariant(phone)});
        // The row's id reads n before ++n gives F_AutoID, since a braced list is evaluated from
        // left to right: the first technician of M1 gets id M1W0 and number 1.
        int n = 0;
        for (const QString& a : archives)
            store().exec(u"INSERT INTO T_DESTINEWORKER (F_ID, F_DESTINEID, F_WORKERID, "
                         u"F_AutoID) VALUES (?, ?, ?, ?)"_s,
                         {QString(id + u"W"_s + QString::number(n)), id, a, ++n});
    }
    // A badge of a station in aFolder, reminding members 10 and other guests 5 minutes ahead.
    std::unique_ptr<TDestineWarnLogic> badge(const QString& aFolder, QStringList& aTexts)
    {
        auto b = std::make_unique<TDestineWarnLogic>(aFolder);
        b->Options.IsClientNotComeDestine = true;
        b->Options.ClientMinute = 10;
        b->Options.ClientNotComeDestineMsg = u"[姓名]您好，您[预约时间]的预约保留到[保留时间]"_s;
        b->Options.IsUnClientNotComeDestine = true;
        b->Options.UnClientMinute = 5;
        b->Options.UnClientNotComeDestineMsg = u"[房间]"_s;
        // The lambda holds a reference to the caller's list, so the list must outlive the badge;
        // the tests declare it first.
        b->Sms = [&aTexts](const QString& aPhone, const QString& aText) {
            aTexts << aPhone + u'|' + aText;
        };
        return b;
    }
    TDestineWarnLogic::TCounts tick(TDestineWarnLogic& aBadge, QTime aNow, int aPreset = 20)
    {
        // The day is read again before counting, so rows added since the last tick are seen.
        // CountDestines also sends the reminders that have come due, so a tick is more than a
        // query.
        aBadge.LoadDay(TDestineRuleClient().GetOneDayAllDestineData(u"2026-03-10"_s,
                                                                    u"2026-03-10"_s, u"001"_s));
        return aBadge.CountDestines(QDateTime(QDate(2026, 3, 10), aNow), aPreset);
    }
};

} // namespace destine_warn_test

using destine_warn_test::DestineWarnTest;

// A reservation turns due at 20 whole minutes ahead, with seconds dropped, and overdue when its
// end has passed, not its start. At 13:21 D1 has begun but is kept until 13:50, so it counts as
// neither.
TEST_F(DestineWarnTest, CountsDueOverdueAndAllAtFixedClocks)
{
    reserve(u"D1"_s, QTime(13, 20), 30, u"正常"_s, {}, {}, {});                 // due at 13:00
    reserve(u"D2"_s, QTime(11, 0), 60, u"正常"_s, {}, {}, {});                  // kept until 12:00
    reserve(u"D3"_s, QTime(12, 50), 30, u"正常"_s, {}, {u"A1"_s, u"A2"_s}, {}); // running, twice
    // Cancelled: it starts 10 minutes after the first clock yet is not counted as due, though it
    // still adds to the total.
    reserve(u"D4"_s, QTime(13, 10), 30, u"取消"_s, {}, {}, {});
    reserve(u"D5"_s, QTime(14, 0), 30, u"正常"_s, {}, {}, {}); // later
    QStringList texts;
    auto b = badge(dir.path(), texts);
    struct Case
    {
        QTime now;
        int timeOut, beCome;
    } const cases[] = {
        {QTime(13, 0), 1, 1},     // D1 exactly 20 minutes ahead
        {QTime(12, 59, 1), 1, 1}, // 20 whole minutes and some seconds
        {QTime(12, 59), 1, 0},    // 21 minutes: not yet
        {QTime(13, 21), 3, 0},    // D3 kept until 13:20 passed, a row a technician
        {QTime(13, 40), 3, 1},    // D5 due
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString());
        const auto counts = tick(*b, c.now);
        EXPECT_EQ(counts.TimeOut, c.timeOut);
        EXPECT_EQ(counts.BeCome, c.beCome);
        // Five reservations give six rows, because D3 is listed once for each of its two
        // technicians.
        EXPECT_EQ(counts.Total, 6);
    }
    EXPECT_EQ(TDestineWarnLogic::TimeOutText({3, 1, 6}), u"超时:3"_s);
    EXPECT_EQ(TDestineWarnLogic::BeComeText({2, 1, 6}), u"将到:1"_s);
    EXPECT_TRUE(texts.isEmpty());
}

// Both guests are expected at 13:08. At 13:00 they are 8 minutes ahead, inside the member's limit
// of 10 but outside the other guest's 5; at 13:04 the second limit is reached too.
TEST_F(DestineWarnTest, AGuestIsRemindedOnceADayAlsoAfterARestartAndFromTwoStations)
{
    reserve(u"M1"_s, QTime(13, 8), 30, u"正常"_s, u"C001"_s, {u"A1"_s, u"A2"_s});
    reserve(u"G1"_s, QTime(13, 8), 30);
    QStringList texts;
    {
        auto b = badge(dir.path(), texts);
        tick(*b, QTime(13, 0)); // member 10 minutes ahead: yes; guest 5 minutes: not yet
        // Comparing the whole list also shows that M1, listed twice for two technicians, gets a
        // single text.
        EXPECT_EQ(texts, QStringList{u"13900001111|王女士您好，您2026-03-10 13:08:00的预约保留到"
                                     u"2026-03-10 13:38:00"_s});
        tick(*b, QTime(13, 1));
        EXPECT_EQ(texts.size(), 1);
    }
    EXPECT_TRUE(QFile::exists(TDestineWarnLogic::SentFileName(dir.path(), QDate(2026, 3, 10))));
    auto restarted = badge(dir.path(), texts);
    // Asked before this badge has loaded the day, so the answer has to come from the list in the
    // folder.
    EXPECT_TRUE(restarted->IsReminded(u"M1"_s));
    tick(*restarted, QTime(13, 4));
    EXPECT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.last(), u"13900001111|0010001"_s);

    // Another station, its own folder: the server says both were sent.
    QTemporaryDir other;
    QStringList otherTexts;
    auto second = badge(other.path(), otherTexts);
    // Both guests are 3 minutes ahead here, so only what the loaded day says about them can hold
    // the texts back.
    tick(*second, QTime(13, 5));
    EXPECT_TRUE(otherTexts.isEmpty());
    EXPECT_TRUE(second->IsReminded(u"M1"_s));
    EXPECT_TRUE(second->IsReminded(u"G1"_s));
}

TEST_F(DestineWarnTest, AListThatCannotBeSavedStillRemindsOnceAndAnEmptyTemplateCounts)
{
    // "LocalData" is a file: the list cannot be written.
    QFile blocker(dir.path() + u"/LocalData"_s);
    // An ordinary file of this name keeps a folder of the same name from being created, so saving
    // the list fails.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    reserve(u"G1"_s, QTime(13, 2), 30);
    reserve(u"G2"_s, QTime(13, 2), 30, u"正常"_s, u"C002"_s);
    QStringList texts;
    auto b = badge(dir.path(), texts);
    // Without a template the member G2 gets no text but is still marked as reminded. G1 uses the
    // other template and is texted at 13:00, not again at 13:01.
    b->Options.ClientNotComeDestineMsg.clear();
    tick(*b, QTime(13, 0));
    tick(*b, QTime(13, 1));
    EXPECT_EQ(texts, QStringList{u"13900001111|0010001"_s});
    EXPECT_TRUE(b->IsReminded(u"G2"_s));
    EXPECT_FALSE(TDestineWarnLogic::SentFileName(dir.path(), QDate(2026, 3, 10))
                     .section(u'/', -1)
                     .contains(u"2026/"_s));
}

TEST_F(DestineWarnTest, TheBadgeShowsTheCountsAndOpensTheReservationListsByDoubleClick)
{
    gSystemParameter.BusinessStartTime = u"09:00:00"_s;
    gSystemParameter.BusinessEndTime = u"02:00:00"_s;
    gShopWorkerQueueParameter.DestinePresetMinutes = 20;
    TRecordingDestineGateway opened;
    TDestineWarnFrom::ToggleDestineWarn();
    // The guarded pointer turns null when the form is deleted, which the end of the test relies
    // on.
    QPointer<TDestineWarnFrom> form = TDestineWarnFrom::Instance();
    ASSERT_TRUE(form);
    // No reservation today: the badge stays hidden.
    EXPECT_FALSE(form->isVisible());

    reserve(u"D1"_s, QTime(13, 20), 30, u"正常"_s, {}, {}, {});
    reserve(u"D2"_s, QTime(11, 0), 60, u"正常"_s, {}, {u"A1"_s, u"A2"_s}, {});
    form->Timer1Timer();
    EXPECT_TRUE(form->isVisible());
    auto* timeOut = form->findChild<QLabel*>(u"lblTimeOut"_s);
    auto* beCome = form->findChild<QLabel*>(u"lblBeCome"_s);
    // D2 is overdue and has two technicians, so it counts twice; with D1 the total is 3.
    EXPECT_EQ(timeOut->text(), u"超时:2"_s);
    EXPECT_EQ(beCome->text(), u"将到:1"_s);
    EXPECT_EQ(form->findChild<QLabel*>(u"lblTotal"_s)->text(), u"3"_s);
    saveScreenshot(*form, u"DestineWarnFrom"_s);

    // The place of the double click picks the list: overdue opens page 3, due page 4, and the
    // badge itself page 0.
    QTest::mouseDClick(timeOut, Qt::LeftButton);
    QTest::mouseDClick(beCome, Qt::LeftButton);
    QTest::mouseDClick(form, Qt::LeftButton);
    ASSERT_EQ(opened.Openings.size(), 3);
    EXPECT_EQ(opened.Openings[0].PageType, 3);
    EXPECT_EQ(opened.Openings[1].PageType, 4);
    EXPECT_EQ(opened.Openings[2].PageType, 0);
    EXPECT_TRUE(opened.Openings[0].ID.isEmpty());
    EXPECT_FALSE(opened.Openings[0].CanChangeID);
    EXPECT_TRUE(form->isVisible());

    TDestineWarnFrom::ToggleDestineWarn();
    // A deletion put off with deleteLater waits for the event loop, which a test does not run;
    // this carries it out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);
    EXPECT_EQ(TDestineWarnFrom::Instance(), nullptr);
}

TEST_F(DestineWarnTest, TheOnlineNoticeShowsWhileReservationsWaitAndHidesWhenNone)
{
    for (const char* trade : {"T1", "T2"})
        store().exec(u"INSERT INTO T_HTTPDESTINE (tradeNo, code, shopId, datetime, destinetime, "
                     u"clientName, moveTel, state) VALUES (?, 'C', '001', ?, ?, '赵女士', "
                     u"'13700001111', 0)"_s,
                     {QString::fromLatin1(trade),
                      QVariant(QDateTime(QDate(2026, 3, 10), QTime(12, 0))),
                      QVariant(QDateTime(QDate(2026, 3, 10), QTime(16, 30)))});
    THttpDestineNoticeForm notice;
    // The load ends some time after the handler returns, so this waits up to 250 times 20 ms,
    // about 5 seconds. A failed ASSERT here leaves only the lambda, not the test.
    const auto poll = [&] {
        notice.tmrHttpDestineTimer();
        for (int i = 0; i < 250 && !notice.IsReLoadData(); ++i)
            QTest::qWait(20);
        ASSERT_TRUE(notice.IsReLoadData());
    };
    // Sets the interval in seconds, 10 becoming 10000 ms, and starts a first load without waiting
    // for the timer.
    notice.CheckHttpDestine(10);
    for (int i = 0; i < 250 && !notice.IsReLoadData(); ++i)
        QTest::qWait(20);
    EXPECT_EQ(notice.Timer()->interval(), 10000);
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.cdsHttpDestineInfo.RecordCount(), 2);
    saveScreenshot(notice, u"HttpDestineNoticeForm"_s);
    // State 0 means waiting, so after this update the next poll finds nothing to announce and the
    // notice hides.
    store().exec(u"UPDATE T_HTTPDESTINE SET state = 1"_s);
    poll();
    EXPECT_FALSE(notice.isVisible());
}
