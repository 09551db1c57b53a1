/*
 * Exercises the member-reminder windows and the rules beneath them against an in-process test
 * server holding demo data. Plain tests check TReminderLogic by value; the window tests share a
 * fixture that fixes the clock at 30 December 2026, records message boxes and records texts
 * instead of sending them. A window test usually sets its parameters and rows first, because
 * several windows read their list while being built, then calls the click handlers directly and
 * compares dataset, store, recorded texts and boxes. Handlers that finish in the background are
 * waited for by polling with the event loop running.
 */
#include "BirthdayFrm.h"
#include "ClientMatureFrm.h"
#include "ClientUsedStaTFrm.h"
#include "CommemorateAlerTFrm.h"
#include "DyeBurnFrms.h"
#include "ExceptSupplemenTFrm.h"
#include "GiveTicketFrm.h"
#include "MemberGateway.h"
#include "MemberIdeaFrms.h"
#include "PromoteClientFrm.h"
#include "ReminderLogic.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "IniFile.h"
#include "KivLunar.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SearchFrm.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/SearchConditionRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "rpc/RpcDispatcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace reminder_windows_test {

// The reminder rules apart from any window.
TEST(ReminderLogicTest, RangesOfTheShopParameters)
{
    // A birthday range counts today as its first day, so n days end at today + n - 1: 1 day is
    // today alone, and 7 days from 30 December end on 5 January. The absence range looks
    // backwards: 30 days absent ends it at today - 30, and its start lies a further 365 days back,
    // hence 395.
    const QDate today(2026, 12, 30);
    EXPECT_EQ(TReminderLogic::BirthdayRange(today, 1).start, today);
    EXPECT_EQ(TReminderLogic::BirthdayRange(today, 1).end, today);
    EXPECT_EQ(TReminderLogic::BirthdayRange(today, 7).end, QDate(2027, 1, 5));
    EXPECT_EQ(TReminderLogic::NotComeRange(today, 30).start, today.addDays(-395));
    EXPECT_EQ(TReminderLogic::NotComeRange(today, 30).end, today.addDays(-30));
}

TEST(ReminderLogicTest, MonthDayRangesWrapOverTheYearEnd)
{
    // The year of the birthday plays no part, but the years of the range do. 28 December to 3
    // January runs over the year end and takes in 30 December and 2 January.
    struct Case
    {
        QDate day, start, end;
        bool in;
    };
    const Case cases[] = {
        {QDate(1990, 3, 7), QDate(2026, 3, 1), QDate(2026, 3, 7), true},
        {QDate(1985, 3, 8), QDate(2026, 3, 1), QDate(2026, 3, 7), false},
        {QDate(1980, 12, 30), QDate(2026, 12, 28), QDate(2027, 1, 3), true},
        {QDate(1981, 1, 2), QDate(2026, 12, 28), QDate(2027, 1, 3), true},
        {QDate(1981, 1, 4), QDate(2026, 12, 28), QDate(2027, 1, 3), false},
        {QDate(1981, 12, 27), QDate(2026, 12, 28), QDate(2027, 1, 3), false},
        // 29 February lies between 28 February and 1 March in every year.
        {QDate(2000, 2, 29), QDate(2027, 2, 28), QDate(2027, 3, 1), true},
        // A look-ahead of no days: the end is the day before the start.
        {QDate(1990, 5, 5), QDate(2026, 5, 6), QDate(2026, 5, 5), false},
        {QDate(), QDate(2026, 1, 1), QDate(2026, 12, 31), false},
    };
    // The range from 6 May to 5 May of one year must stay empty. Comparing month and day alone
    // would mistake it for a range over the year end and let in 5 May. An invalid birthday is
    // outside even a range that spans the whole year.
    for (const Case& c : cases)
        EXPECT_EQ(TReminderLogic::InMonthDays(c.day, c.start, c.end), c.in)
            << c.day.toString(u"yyyy-MM-dd"_s).toStdString() << " in "
            << c.start.toString(u"MM-dd"_s).toStdString() << ".."
            << c.end.toString(u"MM-dd"_s).toStdString();
}

TEST(ReminderLogicTest, DaysSinceTheLastVisitOrRecharge)
{
    // Calendar dates are counted, not elapsed hours: from 20 June 22:00 to 30 June 9:00 is less
    // than ten full days, yet the answer is 10. With a visit given, the older recharge does not
    // count; without one, the recharge of 21 May gives 40. With neither date the result is -1,
    // which callers must tell apart from a real number of days.
    const QDateTime now(QDate(2026, 6, 30), QTime(9, 0));
    const QDateTime visit(QDate(2026, 6, 20), QTime(22, 0));
    const QDateTime recharge(QDate(2026, 5, 21), QTime(8, 0));
    EXPECT_EQ(TReminderLogic::DaysSince(visit, recharge, now), 10);
    EXPECT_EQ(TReminderLogic::DaysSince({}, recharge, now), 40);
    EXPECT_EQ(TReminderLogic::DaysSince({}, {}, now), -1);
}

TEST(ReminderLogicTest, TextsOfTheSettings)
{
    // Empty pieces between or after commas are dropped, so no '' gets into the quoted list, and an
    // empty setting stays an empty text.
    EXPECT_EQ(TReminderLogic::QuotedList(u"a,b"_s), u"'a','b'"_s);
    EXPECT_EQ(TReminderLogic::QuotedList(u"a,,b,"_s), u"'a','b'"_s);
    EXPECT_EQ(TReminderLogic::QuotedList(QString()), QString());
    // A days setting that is not a number, or is negative, falls back to "2".
    EXPECT_EQ(TReminderLogic::ReminderDaysText(u"7"_s), u"7"_s);
    EXPECT_EQ(TReminderLogic::ReminderDaysText(u"abc"_s), u"2"_s);
    EXPECT_EQ(TReminderLogic::ReminderDaysText(u"-3"_s), u"2"_s);
}

// Who gets a text: members who want system texts, have a mobile and, with IsNotSendMsg,
// a balance above LimitMoney.
TEST(ReminderLogicTest, SmsNumbersFollowTheWishAndTheBalance)
{
    TClientDataSet list;
    list.AddFieldDef(u"F_ID"_s, ftString, 20);
    list.AddFieldDef(u"F_MOVETEL"_s, ftString, 50);
    list.AddFieldDef(u"F_ISSMSAWOKE"_s, ftInteger);
    list.AddFieldDef(u"F_CANCOSTMONEY"_s, ftCurrency);
    list.CreateDataSet();
    struct Row
    {
        const char16_t* id;
        const char16_t* mobile;
        int wants;
        const char16_t* balance;
    };
    // A sits exactly on the limit and B one cent above it, which shows that the balance must
    // exceed 100 and not just reach it. C does not want texts and D has no mobile, so both stay
    // out whatever their balance. E, with a balance of 0, comes in once the balance test is off.
    const Row rows[] = {{u"A", u"13800000001", 1, u"100"},
                        {u"B", u"13800000002", 1, u"100.01"},
                        {u"C", u"13800000003", 0, u"500"},
                        {u"D", u"", 1, u"500"},
                        {u"E", u"13800000005", 1, u"0"}};
    for (const Row& r : rows) {
        list.Append();
        list.FieldByName(u"F_ID")->SetAsString(QString::fromUtf16(r.id));
        list.FieldByName(u"F_MOVETEL")->SetAsString(QString::fromUtf16(r.mobile));
        list.FieldByName(u"F_ISSMSAWOKE")->SetAsInteger(r.wants);
        list.FieldByName(u"F_CANCOSTMONEY")
            ->SetAsCurrency(Currency::fromString(QString::fromUtf16(r.balance)));
        list.Post();
    }
    // The numbers come back as one text joined by semicolons, in the order of the rows, and that
    // is the form the SMS sender receives.
    EXPECT_EQ(TReminderLogic::SmsNumbers(list, true, Currency(100)), u"13800000002"_s);
    EXPECT_EQ(TReminderLogic::SmsNumbers(list, false, Currency(100)),
              u"13800000001;13800000002;13800000005"_s);
}

// The demo chain's shop 001 on loopback, the administrator with every right, the clock at
// the year end; sent texts recorded.
class ReminderWindowsTest : public ::testing::Test
{
protected:
    // The pool is installed before the shared modules are created and removed after they are
    // destroyed, so the modules live entirely within its lifetime. The globals that the tests
    // change are saved here or set from scratch.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // One character stands for one right, with right n at index n - 1. The string is long
        // enough for the rights the tests look up, and a test takes a right away by writing '0' at
        // its place.
        gPopedomValue = QString(400, u'6');
        // Settings files of the windows land in the temporary folder, so a test starts without
        // saved settings and can read back what a window wrote. The lambda holds this and has to
        // be cleared before the fixture goes.
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        savedSender = TReminderLogic::SmsSender();
        // A recorded text has the form numbers|text|kind, for example "13900000001||2" for one
        // number with an empty text and kind 2. The tests compare against this form, so changing
        // it means changing their expectations.
        TReminderLogic::SmsSender() = [this](const QString& n, const QString& t, int m) {
            sent << u"%1|%2|%3"_s.arg(n, t).arg(m);
        };
        // Birthdays of the demo data are wiped, so a birthday list can contain just the members a
        // test gives a date to.
        store().exec(u"UPDATE T_CLIENT SET F_BORNDATE = NULL, F_LUNARYBORNDATE = NULL"_s);
        QSqlQuery q =
            store().exec(u"SELECT F_ID FROM T_CLIENT WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        while (q.next())
            members << q.value(0).toString();
        // The tests index members[0] to members[2] without checking. A failed ASSERT here skips
        // the test body, while TearDown still runs.
        ASSERT_GE(members.size(), 3);
    }
    // The sender and the folder function both hold a pointer to this fixture, so they are replaced
    // before it is destroyed; a later test would otherwise call into a dead object.
    void TearDown() override
    {
        TReminderLogic::SmsSender() = savedSender;
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // Converts a date into the form in which the store's driver keeps it. Dates bound by the tests
    // go through this, so that they compare equal to those the application writes.
    QVariant day(const QDate& aDay)
    {
        return storeValue(store().driver(), OleVariant(TDateTime::fromDate(aDay)),
                          CatalogueFieldType::Date);
    }
    // The value and the member ID are bound, but the column name is pasted into the SQL text, so
    // aField must be a column name written in the test itself.
    void member(const QString& aID, const QString& aField, const QVariant& aValue)
    {
        store().exec(u"UPDATE T_CLIENT SET "_s + aField + u" = ? WHERE F_ID = ?"_s, {aValue, aID});
    }
    // Walks the dataset from first to last and returns one column in the dataset's own order. It
    // leaves the cursor at the end, so a test that reads a row afterwards must position it again,
    // as the absence test does with Locate.
    static QStringList ids(TClientDataSet& aList, const QString& aField = u"F_ID"_s)
    {
        QStringList out;
        for (aList.First(); !aList.Eof(); aList.Next())
            out << aList.FieldByName(aField)->AsString();
        return out;
    }

    QTemporaryDir dir;
    TestServer server;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TReminderLogic::Sender savedSender;
    QStringList members;
    QStringList sent;
    // Message boxes are recorded here, and questions take the answers queued with answerNext. An
    // answer must therefore be queued before the click that asks.
    RecordingMessageBox boxes;
    // As a member with an initialiser it takes effect before SetUp runs, so code that asks the
    // application clock sees 30 December 2026, 10:00. The expected dates in the window tests are
    // worked out from that day.
    ScopedFixedClock clock{QDateTime(QDate(2026, 12, 30), QTime(10, 0))};
};

// With 7 days the range is 30 December to 5 January. members[0] falls on its first day, members[1]
// on its last, and members[2] one day beyond it, so both limits are tested across the change of
// year.
TEST_F(ReminderWindowsTest, BirthdaysOverTheYearEndAndByLunarDate)
{
    gShopWorkerQueueParameter.RizivClientBirthdayDay = 7;
    member(members[0], u"F_BORNDATE"_s, day(QDate(1980, 12, 30)));
    member(members[1], u"F_BORNDATE"_s, day(QDate(1991, 1, 5)));
    member(members[2], u"F_BORNDATE"_s, day(QDate(1992, 1, 6)));
    // A lunar birthday on the lunar day of 2027-01-02 (solar birthday elsewhere in the year).
    int ly = 0, lm = 0, ld = 0;
    GetLunarDate(TDateTime::fromDate(QDate(2027, 1, 2)), ly, lm, ld);
    // The fixture promises three members, so the lunar case runs only when there is a fourth.
    if (members.size() > 3) {
        member(members[3], u"F_BORNDATE"_s, day(QDate(1970, 7, 1)));
        // The lunar month and day are stored as if they were an ordinary date, and the year 1970
        // is arbitrary. The solar birthday of 1 July is outside the range, so this member can be
        // listed only through the lunar date.
        member(members[3], u"F_LUNARYBORNDATE"_s, day(QDate(1970, lm, ld)));
    }
    TBirthdayForm form;
    form.SetFormType(TBirthdayForm::FY_Birthday);
    EXPECT_EQ(form.windowTitle(), u"会员生日提醒:提前0天发送短信"_s);
    EXPECT_EQ(form.dtpStartDate->date(), QDate(2026, 12, 30));
    EXPECT_EQ(form.dtpEndDate->date(), QDate(2027, 1, 5));
    QStringList expected{members[0], members[1]};
    if (members.size() > 3)
        expected << members[3];
    // Both sides are sorted, so the order of the rows is left untested here.
    QStringList listed = ids(form.cdsVClient());
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(form.GetAWokeCount(TBirthdayForm::FY_Birthday), expected.size());

    gShopWorkerQueueParameter.RizivClientBirthdayDay = 1;
    // Setting the kind the form already has must still reload the list, since that is how the
    // changed parameter takes effect. With 1 day the range is 30 December alone and just
    // members[0] is left.
    form.SetFormType(TBirthdayForm::FY_Birthday);
    EXPECT_EQ(ids(form.cdsVClient()), QStringList{members[0]});
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"BirthdayForm"_s);
}

TEST_F(ReminderWindowsTest, BirthdayOnTheTwentyNinthOfFebruary)
{
    // This clock takes the place of the fixture's for the length of the test. Two days from 28
    // February 2027 give 28 February to 1 March, a range without a 29th; the member born on the
    // 29th must still be listed, and the one born on 2 March must not.
    ScopedFixedClock leap{QDateTime(QDate(2027, 2, 28), QTime(9, 0))};
    gShopWorkerQueueParameter.RizivClientBirthdayDay = 2;
    member(members[0], u"F_BORNDATE"_s, day(QDate(2000, 2, 29)));
    member(members[1], u"F_BORNDATE"_s, day(QDate(2001, 3, 2)));
    TBirthdayForm form;
    form.SetFormType(TBirthdayForm::FY_Birthday);
    EXPECT_EQ(ids(form.cdsVClient()), QStringList{members[0]});
}

TEST_F(ReminderWindowsTest, NotComeListCountsDaysAndHandsOverOnlyWillingMembers)
{
    gShopWorkerQueueParameter.RizivClientNotComeDays = 30;
    // Gives noon on the day aDaysAgo before the fixed date. The time of day matters: noon on 30
    // November must still count as inside a range whose end date is 30 November, so the end day
    // has to be taken whole.
    const auto at = [this](int aDaysAgo) {
        return storeValue(store().driver(),
                          OleVariant(TDateTime::fromDateTime(
                              QDateTime(QDate(2026, 12, 30).addDays(-aDaysAgo), QTime(12, 0)))),
                          CatalogueFieldType::DateTime);
    };
    store().exec(u"UPDATE T_CLIENT SET F_LASTDATE = NULL"_s);
    // 40 and 30 days ago are inside the limit of 30 and 29 days ago is not. The demo members' last
    // visits were cleared above so that none of them joins the list.
    member(members[0], u"F_LASTDATE"_s, at(40));
    member(members[1], u"F_LASTDATE"_s, at(30));
    member(members[2], u"F_LASTDATE"_s, at(29));
    member(members[0], u"F_ISSMSAWOKE"_s, 1);
    member(members[0], u"F_MOVETEL"_s, u"13900000001"_s);
    member(members[1], u"F_ISSMSAWOKE"_s, 0);
    member(members[1], u"F_MOVETEL"_s, u"13900000002"_s);
    // Turns the balance condition off, which leaves the wish for texts and the mobile to decide
    // who gets one.
    TAppInfo().setIsNotSendMsg(false);
    TBirthdayForm form;
    form.SetFormType(TBirthdayForm::FY_NotComeDays);
    EXPECT_EQ(form.dtpStartDate->date(), QDate(2026, 12, 30).addDays(-395));
    EXPECT_EQ(form.dtpEndDate->date(), QDate(2026, 11, 30));
    EXPECT_EQ(ids(form.cdsVClient()), (QStringList{members[0], members[1]}));
    TClientDataSet& list = form.cdsVClient();
    ASSERT_TRUE(list.Locate(u"F_ID"_s, OleVariant(members[0])));
    // Noon on 20 November to 10:00 on 30 December is a little under 40 full days, so the column
    // too counts calendar dates.
    EXPECT_EQ(list.FieldByName(u"F_NotComeDays")->AsInteger(), 40);
    form.bbtnSMSClick();
    // Both members are listed, but members[1] does not want texts, so one number is handed over,
    // with an empty text.
    EXPECT_EQ(sent, QStringList{u"13900000001||2"_s});
    // The menu and the reminder labels set the kind by its name.
    TBirthdayForm named;
    // QObject::setProperty returns true only for a property declared in the class, and Qt turns
    // the text into the enum value of that name. Setting it also loads the list, as the last check
    // shows without a call to SetFormType. Renaming the property or the enum value would break
    // callers that use the names as text.
    EXPECT_TRUE(named.setProperty("FormType", u"FY_NotComeDays"_s));
    EXPECT_EQ(named.FormType(), TBirthdayForm::FY_NotComeDays);
    EXPECT_EQ(ids(named.cdsVClient()), (QStringList{members[0], members[1]}));
}

TEST_F(ReminderWindowsTest, ImportantDatesOfAnyYearAndOneGreetingPerMember)
{
    // Zero days means today alone, unlike the birthday parameter, where 1 has that meaning. The
    // dates of 2001 and 2005 both match 30 December because the year is ignored, while 31 December
    // stays out.
    gShopWorkerQueueParameter.RizivClientCommemorateDay = 0;
    member(members[0], u"F_MOVETEL"_s, u"13700000001"_s);
    store().exec(u"DELETE FROM T_COMMEMORATE"_s);
    const auto add = [this](int aID, const QString& aClient, const QDate& aDay,
                            const QString& aMsg) {
        store().exec(u"INSERT INTO T_COMMEMORATE (F_AUTOID, F_CLIENTID, F_NAME, F_DATE, F_MESSAGE) "
                     u"VALUES (?, ?, ?, ?, ?)"_s,
                     {aID, aClient, u"结婚纪念日"_s, day(aDay), aMsg});
    };
    add(1, members[0], QDate(2001, 12, 30), u"纪念日快乐"_s);
    add(2, members[0], QDate(2005, 12, 30), u"又一年"_s);
    add(3, members[1], QDate(2005, 12, 31), u"明天的"_s);
    TCommemorateAlerTForm form;
    EXPECT_EQ(ids(form.cdsVCommemorate, u"F_AUTOID"_s), (QStringList{u"1"_s, u"2"_s}));
    // "发送" with nothing queued sends nothing.
    form.SendQueued();
    EXPECT_TRUE(sent.isEmpty());
    // QueueCurrent works on the grid's current row, so the row is selected first. Rows 0 and 1
    // belong to the same member with different messages; the second is refused with a box and the
    // queue keeps its one entry.
    form.cxgrdCommemorate->view()->setCurrentIndex(form.cxgrdCommemorate->model()->index(0, 0));
    EXPECT_TRUE(form.QueueCurrent());
    form.cxgrdCommemorate->view()->setCurrentIndex(form.cxgrdCommemorate->model()->index(1, 0));
    EXPECT_FALSE(form.QueueCurrent());
    EXPECT_EQ(boxes.lastText(), u"对不起,同一个会员不能同时发送多条不同的信息！"_s);
    EXPECT_EQ(form.lstPart->count(), 1);
    form.SendQueued();
    EXPECT_EQ(sent, QStringList{u"13700000001|纪念日快乐|1"_s});
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"CommemorateAlerTForm"_s);
    // The visible list and lstPhone describe the same queue, so cancelling has to empty both.
    form.CancelQueue();
    EXPECT_EQ(form.lstPart->count(), 0);
    EXPECT_TRUE(form.lstPhone.isEmpty());
}

TEST_F(ReminderWindowsTest, CardExpiriesOfTheComingDays)
{
    // Here the parameter is added to today: 30 December + 30 is 29 January, which is still listed,
    // while 30 January is not.
    gShopWorkerQueueParameter.RizivClientMature = 30;
    store().exec(u"UPDATE T_CLIENT SET F_ENDDATE = NULL"_s);
    member(members[0], u"F_ENDDATE"_s, day(QDate(2027, 1, 29)));
    member(members[1], u"F_ENDDATE"_s, day(QDate(2027, 1, 30)));
    member(members[0], u"F_MOVETEL"_s, u"13600000001"_s);
    TClientMatureForm form;
    EXPECT_EQ(ids(form.cdsVClient), QStringList{members[0]});
    // In this window btnPrintClick is the handler that passes the listed members' numbers to the
    // SMS sender.
    form.btnPrintClick();
    EXPECT_EQ(sent, QStringList{u"13600000001||2"_s});
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"ClientMatureForm"_s);
}

// The daily jobs read the lists through the gateway; no window is shown.
TEST_F(ReminderWindowsTest, GatewayListsReadTheWindowsUnseen)
{
    // The gateway is handed to keep before InstallReminderListGateway changes it, so the two lines
    // must stay in this order.
    TScopedMemberGateway keep(memberGateway());
    InstallReminderListGateway();
    member(members[0], u"F_BORNDATE"_s, day(QDate(1980, 12, 30)));
    member(members[0], u"F_MOVETEL"_s, u"13500000001"_s);
    member(members[1], u"F_ENDDATE"_s, day(QDate(2026, 12, 30)));
    // Start and end are the same day and that day's birthday is found, so both ends of the range
    // are inclusive.
    const QList<TReminderContact> birthdays = memberGateway().ReminderList(
        TReminderList::Birthdays, QDate(2026, 12, 30), QDate(2026, 12, 30));
    ASSERT_EQ(birthdays.size(), 1);
    EXPECT_EQ(birthdays[0].ClientID, members[0]);
    EXPECT_EQ(birthdays[0].Mobile, u"13500000001"_s);
    const QList<TReminderContact> expiring = memberGateway().ReminderList(
        TReminderList::CardExpiry, QDate(2026, 12, 30), QDate(2026, 12, 30));
    // Card end dates of the demo data are not cleared in this test and more members may expire
    // that day, so the number of rows is left open.
    ASSERT_FALSE(expiring.isEmpty());
    EXPECT_EQ(expiring[0].EndDate, QDate(2026, 12, 30));
    // The lists may be read through window objects, but none of those may appear on screen during
    // a daily job.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
}

// Members of card type 02 in shop 001 qualify for 03 (a plan counting every visit from 0);
// those of 01 would go to a card type that was deleted.
TEST_F(ReminderWindowsTest, UpgradeMovesQualifyingMembersAndReportsAMissingCardType)
{
    EXPECT_EQ(int(T_PROMOTELOG), 138);
    store().exec(u"DELETE FROM T_PROMOTEPLAN"_s);
    store().exec(u"DELETE FROM T_PROMOTELOG"_s);
    // Inserts a plan for shop 001 whose amount is 0, so members of the aFrom card type qualify
    // whatever they have spent.
    const auto plan = [this](const QString& aID, const QString& aFrom, const QString& aTo) {
        store().exec(
            u"INSERT INTO T_PROMOTEPLAN (F_ID, F_SHOPID, F_PLANNAME, F_CARDTYPEID, "
            u"F_TOCARDTYPEID, F_CALWAY, F_MONEY) VALUES (?, '001', ?, ?, ?, ?, ?)"_s,
            {aID, QString(u"升级"_s + aID), aFrom, aTo, u"累计消费"_s,
             storeValue(store().driver(), OleVariant(Currency(0)), CatalogueFieldType::Decimal)});
    };
    // P1 leads from 03 to the existing type 04. P2 leads from 01 to 99, which has no card type, so
    // its members are candidates that cannot be moved.
    plan(u"P1"_s, u"03"_s, u"04"_s);
    plan(u"P2"_s, u"01"_s, u"99"_s);
    const auto column = [this](const QString& aSql) {
        QStringList out;
        QSqlQuery q = store().exec(aSql);
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    // Both groups are read before the window opens, because after the upgrade the card types in
    // the store no longer tell who was in which group.
    const QStringList silver = column(
        u"SELECT F_ID FROM T_CLIENT WHERE F_SHOPID = '001' AND F_CARDTYPEID = '03' ORDER BY F_ID"_s);
    const QStringList plain = column(
        u"SELECT F_ID FROM T_CLIENT WHERE F_SHOPID = '001' AND F_CARDTYPEID = '01' ORDER BY F_ID"_s);
    ASSERT_FALSE(silver.isEmpty());
    ASSERT_FALSE(plain.isEmpty());
    // Kept to prove at the end that an upgrade changes card type and rebates but leaves every
    // member's balance alone.
    const QStringList balances = column(u"SELECT F_CANCOSTMONEY FROM T_CLIENT ORDER BY F_ID"_s);

    TPromoteClientForm form;
    EXPECT_EQ(form.Logic().cdsPromoteClient.RecordCount(), silver.size() + plain.size());
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"PromoteClientForm"_s);

    // Cancel changes nothing.
    boxes.answerNext(IDNO);
    form.btnAddClick();
    EXPECT_EQ(column(u"SELECT COUNT(*) FROM T_PROMOTELOG"_s), QStringList{u"0"_s});

    // The boxes of the declined run are dropped, so that shown[0] below is the question of this
    // run.
    boxes.clear();
    boxes.answerNext(IDYES);
    form.btnAddClick();
    QStringList shown;
    for (const auto& b : boxes.shown())
        shown << b.text;
    // One question, one message for each member whose new card type is missing, and one closing
    // message: with two such members that makes four boxes. A missing type must not stop the
    // members that can be upgraded.
    ASSERT_EQ(shown.size(), 1 + plain.size() + 1) << shown.join(u"\n"_s).toStdString();
    EXPECT_EQ(shown[1], u"未找到编号为 99 的卡类型."_s);
    EXPECT_EQ(shown.last(), u"所有会员卡升级成功!"_s);
    // The card type's rebates came along (the demo's 钻石卡 gives 70 everywhere).
    for (const QString& f : {u"F_REBATE"_s, u"F_SERVEREBATE3"_s, u"F_GOODSREBATE1"_s}) {
        const QStringList rebates =
            column(u"SELECT "_s + f + u" FROM T_CLIENT WHERE F_ID = '"_s + silver.first() + u"'"_s);
        EXPECT_EQ(rebates, column(u"SELECT "_s + f + u" FROM T_CARDTYPE WHERE F_ID = '04'"_s))
            << f.toStdString();
        // Types 03 and 04 must differ in these rebates, or the comparison above would also pass if
        // nothing had been copied.
        EXPECT_NE(rebates, column(u"SELECT "_s + f + u" FROM T_CARDTYPE WHERE F_ID = '03'"_s));
    }
    for (const QString& id : silver)
        EXPECT_EQ(column(u"SELECT F_CARDTYPEID FROM T_CLIENT WHERE F_ID = '"_s + id + u"'"_s),
                  QStringList{u"04"_s});
    for (const QString& id : plain)
        EXPECT_EQ(column(u"SELECT F_CARDTYPEID FROM T_CLIENT WHERE F_ID = '"_s + id + u"'"_s),
                  QStringList{u"01"_s});
    // One log row is expected for each upgraded member and none for those left behind. The row
    // joins member, old type, new type, F_ISAUTO and user, so the first reads
    // "<id>:03:04:0:admin"; silver and the log are both ordered by member ID, which is why their
    // first entries belong together.
    EXPECT_EQ(column(u"SELECT F_CLIENTID || ':' || F_OLDCARDID || ':' || F_NEWCARDID || ':' || "
                     u"F_ISAUTO || ':' || F_USERID FROM T_PROMOTELOG ORDER BY F_CLIENTID"_s)
                  .size(),
              silver.size());
    EXPECT_EQ(column(u"SELECT F_CLIENTID || ':' || F_OLDCARDID || ':' || F_NEWCARDID || ':' || "
                     u"F_ISAUTO || ':' || F_USERID FROM T_PROMOTELOG ORDER BY F_CLIENTID"_s)
                  .first(),
              silver.first() + u":03:04:0:admin"_s);
    EXPECT_EQ(column(u"SELECT F_CANCOSTMONEY FROM T_CLIENT ORDER BY F_ID"_s), balances);
    // Reloaded: only the members bound for the missing card type are left.
    EXPECT_EQ(form.Logic().cdsPromoteClient.RecordCount(), plain.size());
}

TEST_F(ReminderWindowsTest, UpgradeWithNoCandidateShowsNothing)
{
    // Without plans nobody qualifies. The question is answered with yes, so it is the empty list,
    // not a refusal, that keeps further boxes away.
    store().exec(u"DELETE FROM T_PROMOTEPLAN"_s);
    TPromoteClientForm form;
    EXPECT_EQ(form.Logic().cdsPromoteClient.RecordCount(), 0);
    boxes.clear();
    boxes.answerNext(IDYES);
    form.btnAddClick();
    ASSERT_EQ(boxes.shown().size(), 1); // the question only
}

namespace {

// Waits until the form has finished its background read and returns false after 60 seconds instead
// of hanging the run. QTest::qWait keeps the event loop going, which a plain sleep would not, so
// queued results and signals can reach the form meanwhile.
bool rwtFinished(TExceptSupplemenTForm& aForm)
{
    QElapsedTimer timer;
    timer.start();
    while (aForm.IsQuerying() && timer.elapsed() < 60000)
        QTest::qWait(5);
    return !aForm.IsQuerying();
}

} // namespace

TEST_F(ReminderWindowsTest, AnomalousRechargesOverTheReminderDays)
{
    // Held by pointer so that the form can be destroyed in the middle of the test and the file it
    // writes on the way out can be read afterwards. With no settings file yet, the days start at
    // "2" and the range at 28 to 30 December.
    auto form = std::make_unique<TExceptSupplemenTForm>();
    EXPECT_EQ(form->edtDay->text(), u"2"_s);
    EXPECT_EQ(form->dtpStart->date(), QDate(2026, 12, 28));
    EXPECT_EQ(form->dtpEnd->date(), QDate(2026, 12, 30));
    ASSERT_TRUE(rwtFinished(*form));
    EXPECT_TRUE(form->cdsVSupplement.Active());
    // A pasted text that is no whole number goes back to the default at once.
    form->edtDay->setText(u"abc"_s);
    EXPECT_EQ(form->edtDay->text(), u"2"_s);
    form->edtDay->setText(u"7"_s);
    form->resize(1366, 768);
    form->show();
    QApplication::processEvents();
    saveScreenshot(*form, u"ExceptSupplemenTForm"_s);
    form.reset(); // the days are kept when the window goes
    EXPECT_EQ(TIniFile(dir.path() + u"/GridIni/ExcepetSupplement.ini"_s)
                  .ReadString(u"ExceptSupplement"_s, u"edtDay"_s, QString()),
              u"7"_s);
}

TEST_F(ReminderWindowsTest, AFailingAnomalyReadLeavesTheListClosedAndRefreshOn)
{
    // The dispatcher is handed out as const, so the cast is needed to swap a handler. The swap
    // must come before the form is built, since the form starts its read on its own.
    auto& dispatcher = const_cast<RpcDispatcher&>(*server.server().dispatcher());
    dispatcher.replace(
        u"TSupplementRule.GetVSupplenmentByTimeAndAutoID"_s,
        [](RpcSession&, const RpcParams&, RpcParams&) { throw EDatabaseError(u"连接中断"_s); });
    TExceptSupplemenTForm form;
    // A failed read has to end the querying state too; otherwise this wait would run into its
    // limit and the search button would stay disabled.
    ASSERT_TRUE(rwtFinished(form));
    EXPECT_FALSE(form.cdsVSupplement.Active());
    EXPECT_TRUE(form.bbtnSearch->isEnabled());
}

namespace {

// Works like rwtFinished, but for the statistics run: it keeps events flowing and gives up after
// 60 seconds.
bool rwtRunEnded(TClientUsedStaTForm& aForm)
{
    QElapsedTimer timer;
    timer.start();
    while (aForm.IsRunning() && timer.elapsed() < 60000)
        QTest::qWait(5);
    return !aForm.IsRunning();
}

} // namespace

// The run blocks its own connection while the server counts: the desk's single pooled
// connection stays free, and the window does not close meanwhile.
TEST_F(ReminderWindowsTest, StatisticsRunOnItsOwnConnectionWithItsJournalRows)
{
    // Replaces the fixture's pool by one with a single connection. If the run borrowed it, the
    // refresh made during the run would find none free.
    server.installPool(1, 3000);
    store().exec(u"DELETE FROM T_DATAUPLOADLOG"_s);
    // The flags are shared by the test and the server's handler, which runs while the test goes
    // on, hence atomics. The handler writes teas before setting started and the test reads it
    // after seeing started, so the flag also orders access to the plain string.
    std::atomic<bool> release{false};
    std::atomic<bool> started{false};
    QString teas;
    auto& dispatcher = const_cast<RpcDispatcher&>(*server.server().dispatcher());
    // A second dispatcher with the genuine handlers. The replacement passes the call on to it;
    // calling the server's own dispatcher would only reach the replacement again. It is captured
    // by value, so it lives as long as the handler does.
    std::shared_ptr<const RpcDispatcher> real = AppServer::makeDispatcher(
        server.server().settings(), server.server().store(), server.server().board());
    dispatcher.replace(u"TClientUsedStatRule.Start"_s, [&, real](RpcSession& s, const RpcParams& in,
                                                                 RpcParams& out) {
        teas = in.at(3).value.toString();
        started = true;
        // Holds the run open until the test has made its checks, so "while running" does not
        // depend on how fast the statistics are.
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const RpcReply reply = real->dispatch(s, RpcRequest{0, u"TClientUsedStatRule.Start"_s, in});
        // An error of the genuine handler arrives as a reply, not as an exception, and is thrown
        // again so that it reaches the form as a failed call.
        if (!reply.ok)
            throw Exception(reply.errorMessage);
        out = reply.params;
    });
    // The gap between the commas is deliberate: the server must receive '05','06' without an empty
    // entry.
    gShopWorkerQueueParameter.DefaultTeaType = u"05,,06"_s;
    TClientUsedStaTForm form;
    form.show();
    form.bbtnStartClick();
    QElapsedTimer wait;
    wait.start();
    while (!started && wait.elapsed() < 20000)
        QTest::qWait(5);
    ASSERT_TRUE(started);
    EXPECT_EQ(teas, u"'05','06'"_s);
    // The desk's calls go on meanwhile.
    form.bbtnRefrushClick();
    // The start row is already in the journal while the server is still counting, so it must be
    // written before the call and not together with the end row.
    EXPECT_EQ(form.cdsDataUpdateLog.RecordCount(), 1);
    form.close();
    EXPECT_TRUE(form.isVisible());
    // Must precede the wait, since the handler loops until it sees this flag.
    release = true;
    ASSERT_TRUE(rwtRunEnded(form));
    QStringList remarks;
    // Under the fixed clock both rows can carry the same time. The remark then decides, and the
    // start text sorts before the end text.
    QSqlQuery q = store().exec(
        u"SELECT F_REMARK, F_OPERATION, F_TABLENAME FROM T_DATAUPLOADLOG ORDER BY F_DATETIME, F_REMARK"_s);
    while (q.next()) {
        remarks << q.value(0).toString();
        EXPECT_EQ(q.value(1).toString(), u"会员统计"_s);
        EXPECT_EQ(q.value(2).toString(), u"T_CLIENTUSEDSTATGOODS"_s);
    }
    EXPECT_EQ(remarks, (QStringList{u"会员数据统计开始,起始日期为:2026-09-30->2026-12-30"_s,
                                    u"会员数据统计结束"_s}));
    // The list runs to the end of the end day.
    EXPECT_EQ(form.cdsDataUpdateLog.RecordCount(), 2);
}

TEST_F(ReminderWindowsTest, AFailingStatisticsRunKeepsOnlyItsStartRow)
{
    store().exec(u"DELETE FROM T_DATAUPLOADLOG"_s);
    auto& dispatcher = const_cast<RpcDispatcher&>(*server.server().dispatcher());
    dispatcher.replace(
        u"TClientUsedStatRule.Start"_s,
        [](RpcSession&, const RpcParams&, RpcParams&) { throw EDatabaseError(u"统计失败"_s); });
    TClientUsedStaTForm form;
    form.bbtnStartClick();
    ASSERT_TRUE(rwtRunEnded(form));
    // The server's error text has to reach the user. The start row stays as a trace of the
    // attempt, no end row follows, and the button is enabled again for another try.
    EXPECT_TRUE(boxes.lastText().contains(u"统计失败"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(form.cdsDataUpdateLog.RecordCount(), 1);
    EXPECT_TRUE(form.bbtnStart->isEnabled());
}

namespace {

// Swaps the function that runs the complaint editor, so that a test can fill the editor in without
// a modal window. The destructor puts the former one back, even when a failed ASSERT leaves the
// scope early. The old function is saved in the initialiser list, before the body overwrites it.
struct RwtIdeaRunner
{
    explicit RwtIdeaRunner(TMemberIdeaBrowseForm::EditorRunner aRun)
        : saved(TMemberIdeaBrowseForm::Editor())
    {
        TMemberIdeaBrowseForm::Editor() = std::move(aRun);
    }
    ~RwtIdeaRunner() { TMemberIdeaBrowseForm::Editor() = saved; }
    TMemberIdeaBrowseForm::EditorRunner saved;
};

} // namespace

TEST_F(ReminderWindowsTest, ComplaintEditorChecksAndIsReadyForTheNext)
{
    store().exec(u"DELETE FROM T_MEMBERIDEA"_s);
    TMemberIdeaEdiTForm editor;
    // -1 stands for a new complaint, and the editor returns to it after a successful save.
    editor.SetAutoID(-1);
    editor.bbtnSaveClick();
    EXPECT_EQ(boxes.lastText(), u"请输入投诉内容！"_s);
    // A reply on a complaint not marked replied is refused and its date cleared.
    editor.dbmmoF_IDEA->setPlainText(u"水太凉"_s);
    editor.dbmmoF_REPLYMSG1->setPlainText(u"已处理"_s);
    editor.cxdbDataDateReply->setDate(QDate(2026, 12, 30));
    editor.bbtnSaveClick();
    EXPECT_EQ(boxes.lastText(), u"非回复状态不能输入回复内容！"_s);
    EXPECT_TRUE(editor.Logic().cdsMemberIdea.FieldByName(u"F_REPLYDATE")->IsNull());
    {
        QSqlQuery none = store().exec(u"SELECT COUNT(*) FROM T_MEMBERIDEA"_s);
        ASSERT_TRUE(none.next());
        EXPECT_EQ(none.value(0).toInt(), 0);
    }
    editor.dbmmoF_REPLYMSG1->setPlainText(QString());
    editor.dbeMemberID->setText(members[0]);
    // Called directly, as setText does not move the focus. It looks the member up and fills in the
    // name, and a wrong ID is reported here, before any save.
    editor.MemberIDLeft();
    EXPECT_FALSE(editor.dbeF_NAME->text().isEmpty());
    boxes.clear();
    editor.bbtnSaveClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    QSqlQuery q = store().exec(
        u"SELECT F_CLIENTID, F_IDEA, F_STATE, F_USERNAME, F_SHOPID, F_NAME FROM T_MEMBERIDEA"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), members[0]);
    EXPECT_EQ(q.value(1).toString(), u"水太凉"_s);
    EXPECT_EQ(q.value(2).toInt(), 0);
    EXPECT_EQ(q.value(3).toString(), u"admin"_s);
    EXPECT_EQ(q.value(4).toString(), u"001"_s);
    EXPECT_EQ(q.value(5).toString(), editor.Logic().cdsVMember.FieldValue(u"F_NAME").toString());
    // Ready for the next complaint.
    EXPECT_EQ(editor.AutoID(), -1);
    EXPECT_TRUE(editor.dbmmoF_IDEA->toPlainText().isEmpty());
    // An unknown member is refused.
    editor.dbeMemberID->setText(u"NOSUCH"_s);
    editor.MemberIDLeft();
    EXPECT_EQ(boxes.lastText(), u"您输入的会员不存在,请检查!"_s);
}

TEST_F(ReminderWindowsTest, ComplaintBrowserFiltersRepliesAndDeletes)
{
    store().exec(u"DELETE FROM T_MEMBERIDEA"_s);
    const auto add = [this](int aID, const QDate& aDay, int aState, const QString& aMobile) {
        store().exec(u"INSERT INTO T_MEMBERIDEA (F_AUTOID, F_DATE, F_NAME, F_MOVETEL, F_IDEA, "
                     u"F_STATE, F_ISIDEAUSERSEND, F_ISHANDLEUSERSEND, F_ISTRANSMIT, F_USERNAME, "
                     u"F_SHOPID) VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, 'admin', '001')"_s,
                     {aID, day(aDay), u"客人%1"_s.arg(aID), aMobile, u"投诉%1"_s.arg(aID), aState});
    };
    // Complaints 1 and 3 are open and 2 is replied. Complaint 3 lies outside the default start
    // date and has no mobile, which matters for the date filter and again for the reply by SMS.
    add(1, QDate(2026, 12, 20), 0, u"13300000001"_s);
    add(2, QDate(2026, 12, 21), 1, u"13300000002"_s);
    add(3, QDate(1990, 5, 1), 0, QString());
    TMemberIdeaBrowseForm form;
    const auto listed = [&] { return ids(form.cdsVMemberIdea, u"F_AUTOID"_s); };
    EXPECT_EQ(listed(), (QStringList{u"1"_s, u"2"_s}));
    // Without a start date the bound becomes 1900-01-01, whatever date is passed in, so the
    // complaint of 1990 appears. The rows come in order of date: 3, 1, 2.
    form.chkStart->setChecked(false);
    form.bbtnRefreshClick();
    EXPECT_EQ(listed(), (QStringList{u"3"_s, u"1"_s, u"2"_s}));
    EXPECT_EQ(TMemberIdeaLogic::StartBound(QDate(2026, 1, 1), false), u"1900-01-01"_s);
    EXPECT_EQ(TMemberIdeaLogic::EndBound(QDate(2026, 1, 1), false), u"3000-01-01"_s);
    // Counts the rows the grid shows. Open only gives 2, both boxes 3, replied only 1, and no box
    // 3 again, so ticking neither means the same as ticking both.
    const auto shown = [&] { return form.cxgrdMemberIdea->model()->rowCount(); };
    form.chkNoRealy->setChecked(true);
    form.StateClick();
    EXPECT_EQ(shown(), 2);
    form.chkRealy->setChecked(true);
    form.StateClick();
    EXPECT_EQ(shown(), 3);
    form.chkNoRealy->setChecked(false);
    form.StateClick();
    EXPECT_EQ(shown(), 1);
    form.chkRealy->setChecked(false);
    form.StateClick();
    EXPECT_EQ(shown(), 3);
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"MemberIdeaBrowseForm"_s);

    // The reply goes by SMS to the row's mobile with the reply text only.
    {
        // Plays the user for each reply: it enters the text, leaves the field, asks for an SMS and
        // saves. It sets neither state nor reply date, so the values found in the store afterwards
        // come from the editor.
        RwtIdeaRunner run([](TMemberIdeaEdiTForm& aEditor) {
            EXPECT_EQ(aEditor.windowTitle(), u"投诉回复"_s);
            aEditor.dbmmoF_REPLYMSG1->setPlainText(u"已为您更换热水"_s);
            aEditor.ReplyLeft();
            aEditor.chkSendMsg->setChecked(true);
            aEditor.bbtnSaveClick();
            return aEditor.result();
        });
        ASSERT_TRUE(form.SelectComplaint(1));
        form.bbtnReplyClick();
        // Complaint 3 has no mobile: its reply is saved through the same steps, yet just the text
        // for complaint 1 is recorded.
        ASSERT_TRUE(form.SelectComplaint(3));
        form.bbtnReplyClick();
    }
    EXPECT_EQ(sent, QStringList{u"13300000001|已为您更换热水|1"_s});
    QSqlQuery q = store().exec(
        u"SELECT F_STATE, F_REPLYMSG, F_REPLYDATE IS NOT NULL FROM T_MEMBERIDEA WHERE F_AUTOID = 1"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), u"已为您更换热水"_s);
    EXPECT_TRUE(q.value(2).toBool());

    ASSERT_TRUE(form.SelectComplaint(2));
    boxes.answerNext(IDYES);
    form.bbtnDeleteClick();
    EXPECT_EQ(listed(), (QStringList{u"3"_s, u"1"_s}));
}

// The birthday list's return visits and the complaints' coupon gift open for the row's
// member; without right 122 or 123 the visits are refused before anything opens.
TEST_F(ReminderWindowsTest, ReturnVisitsAndCouponGiftOpenForTheRowsMember)
{
    gShopWorkerQueueParameter.RizivClientBirthdayDay = 1;
    member(members[0], u"F_BORNDATE"_s, day(QDate(1980, 12, 30)));
    TScopedMemberGateway keep(memberGateway());
    QStringList opened;
    // Recorders take the place of the real visit windows, and the prefix tells which of the two
    // was called and for which member.
    memberGateway().ClientVisits = [&](QWidget*, const QString& aID) { opened << u"看"_s + aID; };
    memberGateway().AddClientVisit = [&](QWidget*, const QString& aID) { opened << u"增"_s + aID; };
    TBirthdayForm birthdays;
    birthdays.SetFormType(TBirthdayForm::FY_Birthday);
    ASSERT_EQ(ids(birthdays.cdsVClient()), QStringList{members[0]});
    birthdays.ViewVisitsClick();
    birthdays.AddVisitClick();
    EXPECT_EQ(opened, (QStringList{u"看"_s + members[0], u"增"_s + members[0]}));
    for (int right : {122, 123}) {
        // The full rights are restored on every pass, so exactly one right is missing at a time.
        // The count of opened visits must stay at 2 while a refusal box appears.
        gPopedomValue = QString(400, u'6');
        gPopedomValue[right - 1] = u'0';
        boxes.clear();
        right == 122 ? birthdays.ViewVisitsClick() : birthdays.AddVisitClick();
        EXPECT_EQ(opened.size(), 2) << right;
        EXPECT_TRUE(boxes.lastText().contains(u"没有"_s)) << right;
    }
    gPopedomValue = QString(400, u'6');

    store().exec(u"DELETE FROM T_MEMBERIDEA"_s);
    // Name and mobile are written into the complaint row itself, and the gift window is expected
    // to show these together with the row's member ID.
    store().exec(u"INSERT INTO T_MEMBERIDEA (F_AUTOID, F_DATE, F_CLIENTID, F_NAME, F_MOVETEL, "
                 u"F_IDEA, F_STATE, F_ISIDEAUSERSEND, F_ISHANDLEUSERSEND, F_ISTRANSMIT, "
                 u"F_USERNAME, F_SHOPID) VALUES (7, ?, ?, '投诉人', '13300000007', '水凉', 0, 0, "
                 u"0, 0, 'admin', '001')"_s,
                 {day(QDate(2026, 12, 29)), members[0]});
    TMemberIdeaBrowseForm complaints;
    ASSERT_TRUE(complaints.SelectComplaint(7));
    QStringList given;
    // The timer is set before the click because the gift window is modal and the click does not
    // return until it closes. The timer then fires inside that window's event loop, reads the
    // fields and cancels. If no such window is active, given stays empty and the check below
    // fails.
    QTimer::singleShot(0, [&] {
        if (auto* give = qobject_cast<TGiveTickeTForm*>(QApplication::activeModalWidget())) {
            given << give->edtClientID->text() << give->edtName->text() << give->edtPhone->text();
            give->bbtnCancel->click();
        }
    });
    complaints.bbtnGiveTicketClick();
    EXPECT_EQ(given, (QStringList{members[0], u"投诉人"_s, u"13300000007"_s}));
}

namespace {

// Inserts a data card under an ID chosen by the caller. aBorn and aDay must already be in the
// store's form, as day() returns them; a null aBorn makes a card without a birthday.
void rwtDataCard(Store& aStore, int aID, const QString& aName, const QVariant& aBorn,
                 const QString& aMobile, const QVariant& aDay)
{
    aStore.exec(u"INSERT INTO T_DYEBURN (F_AUTOID, F_DATE, F_NAME, F_BORNDATE, F_MOVETEL, "
                u"F_MONEY, F_USERNAME, F_SHOPID, F_MONTH) VALUES (?, ?, ?, ?, ?, 0, 'admin', "
                u"'001', '2026-12')"_s,
                {aID, aDay, aName, aBorn, aMobile});
}

} // namespace

TEST_F(ReminderWindowsTest, DataCardBirthdayFilterWrapsOverTheYearEnd)
{
    store().exec(u"DELETE FROM T_DYEBURN"_s);
    const QVariant today = day(QDate(2026, 12, 29));
    rwtDataCard(store(), 1, u"三月七"_s, day(QDate(1990, 3, 7)), u"13100000001"_s, today);
    rwtDataCard(store(), 2, u"三月八"_s, day(QDate(1985, 3, 8)), u"13100000002"_s, today);
    rwtDataCard(store(), 3, u"年末"_s, day(QDate(1980, 12, 30)), u"13100000003"_s, today);
    rwtDataCard(store(), 4, u"年初"_s, day(QDate(1981, 1, 2)), u"13100000004"_s, today);
    rwtDataCard(store(), 5, u"无生日"_s, QVariant(), u"13100000005"_s, today);
    TDyeBurnBrowseForm form;
    const auto listed = [&] { return ids(form.cdsDyeBurn, u"F_NAME"_s); };
    EXPECT_EQ(listed().size(), 5);
    form.dtpBornStartDate->setDate(QDate(2026, 3, 1));
    form.dtpBornEndDate->setDate(QDate(2026, 3, 7));
    // Ticking the box filters at once, whereas dates changed while it is ticked take effect with
    // the search click below. Cards without a birthday drop out under the filter and return when
    // it is unticked.
    form.cbOnlyBirthday->setChecked(true);
    EXPECT_EQ(listed(), QStringList{u"三月七"_s});
    form.dtpBornStartDate->setDate(QDate(2026, 12, 28));
    form.dtpBornEndDate->setDate(QDate(2027, 1, 3));
    form.bbtnSearchClick();
    EXPECT_EQ(listed(), (QStringList{u"年末"_s, u"年初"_s}));
    form.bbtnSMSClick();
    EXPECT_EQ(sent, QStringList{u"13100000003;13100000004||2"_s});
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"DyeBurnBrowseForm"_s);
    form.cbOnlyBirthday->setChecked(false);
    EXPECT_EQ(listed().size(), 5);

    // The daily job's list: the window's own days (today and the next seven).
    TScopedMemberGateway keep(memberGateway());
    InstallReminderListGateway();
    // Both dates passed are 30 December, yet the card of 2 January is returned, because this list
    // follows the window's own range and not the arguments.
    const QList<TReminderContact> cards = memberGateway().ReminderList(
        TReminderList::DataCardBirthdays, QDate(2026, 12, 30), QDate(2026, 12, 30));
    QStringList mobiles;
    for (const TReminderContact& c : cards)
        mobiles << c.Mobile;
    EXPECT_EQ(mobiles, (QStringList{u"13100000003"_s, u"13100000004"_s}));
}

// The query bar finds cards by the conditions set up for "T_DYEBURN"; the birthday test
// still holds over what it finds, and ticking the birthday box starts a new search.
TEST_F(ReminderWindowsTest, DataCardQueryBarNarrowsTheList)
{
    store().exec(u"DELETE FROM T_DYEBURN"_s);
    store().exec(u"INSERT INTO T_SEARCHCONDITION (F_TABLE, F_FIELDNAME, F_SHOWCAPTION, F_TYPE) "
                 u"VALUES ('T_DYEBURN', 'F_NAME', '姓名', ''), ('T_CLIENT', 'F_ID', '编号', '')"_s);
    // The conditions are held in a shared dataset, so it is loaded again after the insert and
    // before the form reads it. Just one of the two new conditions belongs to this table, hence a
    // count of 1.
    CdsDSSM->cdsSearchCondition->SetData(TSearchConditionRuleClient().GetAll(true));
    const QVariant today = day(QDate(2026, 12, 29));
    rwtDataCard(store(), 1, u"王芳"_s, day(QDate(1980, 12, 30)), u"13100000001"_s, today);
    rwtDataCard(store(), 2, u"王芳"_s, day(QDate(1985, 6, 1)), u"13100000002"_s, today);
    rwtDataCard(store(), 3, u"李娜"_s, day(QDate(1981, 12, 31)), u"13100000003"_s, today);
    TDyeBurnBrowseForm form;
    const auto listed = [&] { return ids(form.cdsDyeBurn, u"F_MOVETEL"_s); };
    ASSERT_EQ(form.SearchFrame->dblcSearchCondition->count(), 1);
    form.SearchFrame->dblcSearchCondition->setCurrentIndex(0);
    form.SearchFrame->dblcSearchConditionClick();
    form.SearchFrame->edtContent->setText(u"王芳"_s);
    form.SearchFrame->bbtnFilterClick();
    EXPECT_EQ(listed(), (QStringList{u"13100000001"_s, u"13100000002"_s}));
    form.dtpBornStartDate->setDate(QDate(2026, 12, 28));
    form.dtpBornEndDate->setDate(QDate(2027, 1, 3));
    form.SearchFrame->bbtnFilterClick();
    // The new search drops the name condition: card 3 with another name comes in, and card 2, born
    // in June, falls out.
    form.cbOnlyBirthday->setChecked(true);
    EXPECT_EQ(listed(), (QStringList{u"13100000001"_s, u"13100000003"_s}));
    // Now name and birthday both hold. Of the three cards, 2 fails on the birthday and 3 on the
    // name, so one is left.
    form.SearchFrame->bbtnFilter1Click();
    EXPECT_EQ(listed(), QStringList{u"13100000001"_s});
}

TEST_F(ReminderWindowsTest, DataCardEditorSavesAndDeletes)
{
    store().exec(u"DELETE FROM T_DYEBURN"_s);
    TDyeBurnEdiTForm editor;
    editor.SetAutoID(-1);
    editor.dbeMemberID->setText(u"NOSUCH"_s);
    editor.MemberIDLeft();
    EXPECT_EQ(boxes.lastText(), u"您输入的会员不存在,请检查!"_s);
    editor.dbeMemberID->setText(members[0]);
    editor.MemberIDLeft();
    EXPECT_FALSE(editor.dbeName->text().isEmpty());
    editor.dbeDyeBurn->setText(u"烫发"_s);
    editor.dbeMoney->setText(u"88.50"_s);
    boxes.clear();
    editor.bbtnSaveClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(editor.AutoID(), -1);
    EXPECT_TRUE(editor.dbeName->text().isEmpty());
    // The editor has gone back to -1 after saving, so the ID the row was given must be read from
    // the store before the card can be selected for deletion.
    int saved = -1;
    {
        QSqlQuery q =
            store().exec(u"SELECT F_AUTOID, F_CLIENTID, F_DYEBURN, F_USERNAME FROM T_DYEBURN"_s);
        ASSERT_TRUE(q.next());
        saved = q.value(0).toInt();
        EXPECT_EQ(q.value(1).toString(), members[0]);
        EXPECT_EQ(q.value(2).toString(), u"烫发"_s);
        EXPECT_EQ(q.value(3).toString(), u"admin"_s);
    }
    TDyeBurnBrowseForm form;
    ASSERT_TRUE(form.SelectCard(saved));
    // The yes has to be queued before the click, as the question is asked inside the handler.
    boxes.answerNext(IDYES);
    form.bbtnDeleteClick();
    EXPECT_EQ(boxes.shown().last().text, u"您真的要删除吗？"_s);
    EXPECT_EQ(form.cdsDyeBurn.RecordCount(), 0);
}

} // namespace reminder_windows_test
