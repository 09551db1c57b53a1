#include "RoomState/SetWarningTimeFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SetWarningTimeFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(2, 5000);
        gShopID = u"001"_s;
    }
    void TearDown() override
    {
        gShopID.clear();
        TestServer::removePool();
    }
    QString stored(const QString& room)
    {
        QSqlQuery q = server.server().store().exec(
            u"SELECT F_CHECKOUTDATETIME FROM T_ROOM WHERE F_ID = ?"_s, {room});
        if (!q.next() || q.value(0).isNull())
            return {};
        return q.value(0).toDateTime().toString(u"yyyy-MM-dd HH:mm"_s);
    }

    TestServer server;
    RecordingMessageBox boxes;
};

TEST_F(SetWarningTimeFormTest, TheBoxesOfferTheDayFromTenAndMinutesByFive)
{
    TSetWarningTimeForm form;
    EXPECT_EQ(form.windowTitle(), u"设置房间提醒时间"_s);
    const QStringList hours = TSetWarningTimeForm::HourItems();
    ASSERT_EQ(hours.size(), 24);
    EXPECT_EQ(hours.first(), u"10"_s);
    EXPECT_EQ(hours[13], u"23"_s);
    EXPECT_EQ(hours[14], u"00"_s);
    EXPECT_EQ(hours.last(), u"09"_s);
    const QStringList minutes = TSetWarningTimeForm::MinuteItems();
    ASSERT_EQ(minutes.size(), 12);
    EXPECT_EQ(minutes[1], u"05"_s);
    EXPECT_EQ(minutes.last(), u"55"_s);
    // It opens on now.
    const QDateTime now = Clock::currentDateTime();
    EXPECT_EQ(form.dbdtedt1->text(), now.toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(form.cb1->currentText(), now.toString(u"HH"_s));
    EXPECT_EQ(TSetWarningTimeForm::ReminderText(u"2026-05-06"_s, u"14"_s, QString()), QString());
}

TEST_F(SetWarningTimeFormTest, TheMinuteTypedOrChosenIsStoredAfterTheColon)
{
    struct Case
    {
        bool typed;
        const char16_t* hour;
    };
    for (const Case c : {Case{true, u"14"}, Case{false, u"23"}}) {
        TSetWarningTimeForm form;
        form.SetRoomID(u"0010001"_s);
        form.dbdtedt1->setDate(QDate(2026, 5, 6));
        form.cb1->setEditText(QString::fromUtf16(c.hour));
        if (c.typed)
            form.cb2->setEditText(u"50"_s);
        else
            form.cb2->setCurrentIndex(form.cb2->findText(u"50"_s));
        form.btnEditTime->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        const QString expected = u"2026-05-06 "_s + QString::fromUtf16(c.hour) + u":50"_s;
        EXPECT_EQ(form.CheckoutDateTime(), expected);
        EXPECT_EQ(stored(u"0010001"_s), expected);
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(SetWarningTimeFormTest, AnEmptyBoxDoesNothingAndARefusalKeepsTheDialog)
{
    TSetWarningTimeForm form;
    form.SetRoomID(u"0010002"_s);
    form.cb2->setEditText(QString());
    form.btnEditTime->click();
    EXPECT_TRUE(form.CheckoutDateTime().isEmpty());
    EXPECT_TRUE(stored(u"0010002"_s).isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());

    form.SetRoomID(u"no such room"_s);
    form.cb2->setEditText(u"30"_s);
    form.show();
    form.btnEditTime->click();
    EXPECT_EQ(boxes.lastText(), u"设置房间提醒时间失败！"_s);
    EXPECT_TRUE(form.isVisible());
    form.btnCloseTime->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(SetWarningTimeFormTest, ScreenshotOfTheDialog)
{
    TSetWarningTimeForm form;
    form.dbdtedt1->setDate(QDate(2026, 5, 6));
    form.cb1->setEditText(u"21"_s);
    form.cb2->setEditText(u"30"_s);
    form.show();
    saveScreenshot(form, u"SetWarningTimeForm"_s);
}

} // namespace
