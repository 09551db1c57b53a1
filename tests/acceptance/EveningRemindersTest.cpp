#include "EveningDesk.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Gbk.h"
#include "ShellServices.h"
#include "SmsOutbox.h"
#include "store/Store.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace EveningRemindersSteps {

class EveningReminders : public EveningDesk
{
protected:
    // The SMS tool's stand-in beside the program, keeping what it was handed in
    // "sms-sent.txt"; it, what it kept and an SMSSetup.ini the evening made go at the end.
    void installSmsTool()
    {
        folder = QCoreApplication::applicationDirPath() + u'/';
        QFile::remove(folder + u"sms-sent.txt"_s);
        QFile tool(folder + u"SMS.exe"_s);
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\ncd \"$(dirname \"$0\")\"\ncat sms.txt >> sms-sent.txt\n");
        tool.close();
        QFile::setPermissions(tool.fileName(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        hadSettings = QFile::exists(TAppInfo().AppPath() + u"/SMSSetup.ini"_s);
    }
    void TearDown() override
    {
        if (!folder.isEmpty()) {
            QFile::remove(folder + u"SMS.exe"_s);
            QFile::remove(folder + u"sms-sent.txt"_s);
            if (!hadSettings)
                QFile::remove(TAppInfo().AppPath() + u"/SMSSetup.ini"_s);
        }
        EveningDesk::TearDown();
    }
    // What the tool was handed, once the outbox has sent it.
    QString sent()
    {
        EXPECT_TRUE(TSmsOutbox::Instance().WaitIdle(20000));
        QFile file(folder + u"sms-sent.txt"_s);
        return file.open(QIODevice::ReadOnly) ? Gbk::decode(file.readAll()) : QString();
    }

    QString folder;
    bool hadSettings = false;
};

} // namespace EveningRemindersSteps

using EveningRemindersSteps::EveningReminders;

// At the birthday notice's send time the main window's daily job reads the birthday list
// through the members gateway, unseen: today's member gets the station's birthday text once,
// through the SMS outbox, and the day is written so that the notice waits for tomorrow.
TEST_F(EveningReminders, TheDailyBirthdayNoticeTextsTodaysMemberOnce)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const QDate today = Clock::currentDate();
    // The notice looks BirthDayDays ahead, as the station is set.
    const int ahead = TAppInfo().BirthDayDays();
    const QDate born = ahead < 1 ? today : today.addDays(ahead);
    exec(u"UPDATE T_CLIENT SET F_BORNDATE = NULL, F_LUNARYBORNDATE = NULL"_s);
    exec(u"UPDATE T_DYEBURN SET F_BORNDATE = NULL"_s);
    const QString member = text(u"SELECT MIN(F_ID) FROM T_CLIENT WHERE F_SHOPID = '001'"_s);
    exec(u"UPDATE T_CLIENT SET F_BORNDATE = ?, F_MOVETEL = '13988887777' WHERE F_ID = ?"_s,
         {storeValue(server->server().store().driver(),
                     OleVariant(TDateTime::fromDate(QDate(1985, born.month(), born.day()))),
                     CatalogueFieldType::Date),
          member});
    installSmsTool();

    const auto& run = shellServices().runDailyNotice;
    ASSERT_TRUE(run);
    ASSERT_TRUE(run(u"MemberBirthday"_s, nullptr));
    EXPECT_EQ(sent(), u"13988887777\r\n发送内容\r\n生日快乐!\r\n"_s);
    EXPECT_EQ(TAppInfo().BirthDaySendDate(), today.toString(u"yyyy-MM-dd"_s));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("TBirthdayForm") || w->inherits("TDyeBurnBrowseForm")) {
            EXPECT_FALSE(w->isVisible());
        }
    }
}

// At the worker-birthday notice's send time the daily job reads the worker list unseen,
// filtered to today's birthdays: today's worker gets the station's worker birthday text, and
// the day is written so that the notice waits for tomorrow.
TEST_F(EveningReminders, TheDailyWorkerBirthdayNoticeTextsTodaysWorker)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const QDate today = Clock::currentDate();
    exec(u"UPDATE T_WORKER SET F_BORNDATE = NULL, F_LUNARYBORNDATE = NULL"_s);
    // A leap year's date stands for every day of the year.
    exec(u"UPDATE T_WORKER SET F_BORNDATE = ?, F_TELEPHONE = '13911112222' WHERE F_ID = '1001'"_s,
         {storeValue(server->server().store().driver(),
                     OleVariant(TDateTime::fromDate(QDate(1988, today.month(), today.day()))),
                     CatalogueFieldType::Date)});
    installSmsTool();
    const auto& run = shellServices().runDailyNotice;
    ASSERT_TRUE(run);
    ASSERT_TRUE(run(u"WorkerBirthday"_s, nullptr));
    EXPECT_EQ(sent(), u"13911112222\r\n发送内容\r\n生日快乐!\r\n"_s);
    EXPECT_EQ(TAppInfo().WorkerBirthDaySendDate(), today.toString(u"yyyy-MM-dd"_s));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->inherits("TWorkerBrowseForm") && w->isVisible());
}
