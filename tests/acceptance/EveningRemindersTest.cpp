#include "EveningDesk.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Gbk.h"
#include "ShellServices.h"
#include "SmsOutbox.h"
#include "store/Store.h"

#include <QCoreApplication>
#include <QFile>

using namespace Qt::StringLiterals;

namespace EveningRemindersSteps {

class EveningReminders : public EveningDesk
{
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
    exec(u"UPDATE T_CLIENT SET F_BORNDATE = NULL, F_LUNARYBORNDATE = NULL"_s);
    exec(u"UPDATE T_DYEBURN SET F_BORNDATE = NULL"_s);
    const QString member = text(u"SELECT MIN(F_ID) FROM T_CLIENT WHERE F_SHOPID = '001'"_s);
    exec(u"UPDATE T_CLIENT SET F_BORNDATE = ?, F_MOVETEL = '13988887777' WHERE F_ID = ?"_s,
         {storeValue(server->server().store().driver(),
                     OleVariant(TDateTime::fromDate(QDate(1985, today.month(), today.day()))),
                     CatalogueFieldType::Date),
          member});
    const QString sms = QCoreApplication::applicationDirPath() + u"/sms.txt"_s;
    QFile::remove(sms);

    const auto& run = shellServices().runDailyNotice;
    ASSERT_TRUE(run);
    ASSERT_TRUE(run(u"MemberBirthday"_s, nullptr));
    ASSERT_TRUE(TSmsOutbox::Instance().WaitIdle(20000));
    QFile file(sms);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(Gbk::decode(file.readAll()), u"13988887777\r\n发送内容\r\n生日快乐!\r\n"_s);
    EXPECT_EQ(TAppInfo().BirthDaySendDate(), today.toString(u"yyyy-MM-dd"_s));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TBirthdayForm") || w->inherits("TDyeBurnBrowseForm"))
            EXPECT_FALSE(w->isVisible());
}
