/*
 * Takes one technician through a whole shift at the attendance window under a fixed clock, and
 * compares the swipes with the stored rows, the queue state and the window's own fields. The test
 * logs in, stores a shift, a roster entry and a card number, then opens the window through the
 * main dispatcher. The local swipe step sets the time and types the card; its three calls share
 * one clock, form and store, so they depend on running in time order.
 */
#include "EveningDesk.h"

#include "DateTime.h"
#include "FormRegistry.h"
#include "MainCommandDispatcher.h"
#include "ParameterRecord.h"
#include "Worker/AttendanceFrm.h"
#include "store/Store.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningAttendanceSteps {

class EveningAttendance : public EveningDesk
{
};

} // namespace EveningAttendanceSteps

using EveningAttendanceSteps::EveningAttendance;

// Technician 1001 is rostered on the ten o'clock shift (10:00-22:00). He swipes his card at
// the attendance window at 09:58 and again at 22:05: two rows "正常", in the queue waiting (待钟,
// 1) after the first and off it (挂牌, 3) after the second.
TEST_F(EveningAttendance, ATechnicianClocksInAndOutWithHisCard)
{
    const QDate day = QDate::currentDate().addDays(-1);
    // Held by pointer so that swipe can replace it. The time is fixed before logIn, so the login
    // already falls on the rostered day.
    std::unique_ptr<ScopedFixedClock> clock =
        std::make_unique<ScopedFixedClock>(QDateTime(day, QTime(9, 50)));
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    gShopWorkerQueueParameter.AttendanceMode = true;
    gShopWorkerQueueParameter.IsOutWithAtt = false;
    gShopWorkerQueueParameter.IsUserWorkerQueueTime = true;
    gShopWorkerQueueParameter.WorkerQueueStartTime = u"08:00:00"_s;
    gShopWorkerQueueParameter.WorkerQueueEndTime = u"03:00:00"_s;
    Store& store = server->server().store();
    store.exec(u"INSERT INTO T_SCHEDULE (F_ID, F_NAME, F_TIME, F_TYPE, F_TIMEOFF, F_SHOPID, "
               u"F_DISTANCEMINUTE) VALUES ('001S10', '十点班', ?, '上下班', ?, '001', 60)"_s,
               {QTime(10, 0), QTime(22, 0)});
    // The day's column name is built from the date: for the 14th, F_%1 becomes F_14. F_MONTH takes
    // the first of the same month, which still fits when yesterday was in the previous month.
    store.exec(u"INSERT INTO T_DISPOSE (F_ID, F_WORKID, F_SHOPID, F_MONTH, F_%1) "
               u"VALUES ('EA1', '001-0001', '001', ?, '001S10')"_s.arg(day.day()),
               {storeValue(store.driver(),
                           OleVariant(TDateTime::fromDate(QDate(day.year(), day.month(), 1))),
                           CatalogueFieldType::DateTime)});
    store.exec(u"UPDATE T_WORKER SET F_CARDID = 'EA-CARD-1001' WHERE F_ARCHIVESID = '001-0001'"_s);

    TMainCommandDispatcher dispatcher(nullptr);
    dispatcher.Run(u"mmiAttendanceClick"_s);
    // Found by name in the registry; a missing form, or one of another type, gives null and the
    // next check ends the test.
    QPointer<TAttendanceForm> form =
        qobject_cast<TAttendanceForm*>(TFormRegistry::Form(u"TAttendanceForm"_s));
    ASSERT_NE(form, nullptr) << boxes.lastText().toStdString();
    ASSERT_TRUE(waitFor([&] { return form->isVisible(); }));
    const auto swipe = [&](const QTime& aAt) {
        clock.reset(); // its end lets the clock go, so before the next one
        // Assigning over a living clock would build the new one first and destroy the old one
        // afterwards, releasing the time just set.
        clock = std::make_unique<ScopedFixedClock>(QDateTime(day, aAt));
        form->edtCardID->setFocus();
        QTest::keyClicks(form->edtCardID, u"EA-CARD-1001"_s);
        QTest::keyClick(form->edtCardID, Qt::Key_Return);
    };
    const QString states = u"SELECT F_STATE FROM T_ATTENDANCE WHERE F_WORKERID = '001-0001' "
                           u"ORDER BY F_DATETIME"_s;
    const QString queue =
        u"SELECT F_WORKERSTATE FROM T_WORKERQUEUE WHERE F_WORKERID = '001-0001'"_s;

    swipe(QTime(9, 58));
    EXPECT_EQ(column(states), (QStringList{u"正常"_s})) << boxes.lastText().toStdString();
    EXPECT_EQ(text(queue), u"1"_s);
    EXPECT_TRUE(form->lblSchedule->text().startsWith(u"十点班 10:00:00--22:00:00"_s));
    EXPECT_TRUE(form->edtCardID->text().isEmpty());
    shot(*form, u"90-AttendanceForm-on"_s);

    swipe(QTime(22, 5));
    EXPECT_EQ(column(states), (QStringList{u"正常"_s, u"正常"_s}))
        << boxes.lastText().toStdString();
    EXPECT_EQ(text(queue), u"3"_s);
    // F_ISONDUTY = 0 picks the clock-out row out of the two.
    EXPECT_EQ(text(u"SELECT F_REMARK FROM T_ATTENDANCE WHERE F_WORKERID = '001-0001' AND "
                   u"F_ISONDUTY = 0"_s)
                  .toStdString(),
              "下班考勤 钟态:挂牌");
    EXPECT_EQ(form->Logic().cdsVAttendance.RecordCount(), 2);
    shot(*form, u"91-AttendanceForm-off"_s);

    // A third swipe of the closed shift is refused and stores nothing.
    swipe(QTime(22, 10));
    EXPECT_EQ(boxes.lastText(), u"您当日已经上下班考勤过了, 请检查！"_s);
    EXPECT_EQ(column(states).size(), 2);
    form->close();
}
