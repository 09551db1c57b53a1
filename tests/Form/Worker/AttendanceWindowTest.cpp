/*
 * Tests clocking in through the card window, and the rule that decides which photo file may be
 * shown. The fixture starts a test server, fixes the clock, and sets the global parameters before
 * a form is built. A swipe puts text in the card box and presses Return, after which the tests
 * read the labels, the recorded messages and the attendance and leave tables. The photo test needs
 * neither server nor form and calls the static path check on files in a temporary folder.
 */
#include "Worker/AttendanceFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "store/Store.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace attendance_window_test {

// Two minutes before the early shift begins at 09:00, so clocking in counts as 正常 and not as late.
const QDateTime kAwNow(QDate(2024, 3, 10), QTime(8, 58));

// The card window on the demo chain at 08:58 on 10 March 2024: shop 001 with its shifts 早班
// (09:00-18:00) and 晚班, technician 1001 with card C1001 rostered on 早班 that day.
class AttendanceWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        clock = std::make_unique<ScopedFixedClock>(kAwNow);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // Both globals are copied before they are changed, and TearDown puts them back for the
        // tests that follow.
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter();
        gShopWorkerQueueParameter.IsUserWorkerQueueTime = true;
        gShopWorkerQueueParameter.WorkerQueueStartTime = u"08:00:00"_s;
        gShopWorkerQueueParameter.WorkerQueueEndTime = u"02:00:00"_s;
        gShopWorkerQueueParameter.AttendanceMode = true;
        // A wait of a minute lets text entered by the test pass as a card read. The first test
        // sets it to 0 to get the opposite case.
        gSystemParameter.ReadCardWaitMillisecond = 60000;
        gShopID = u"001"_s;
        // The id carries its own quote marks here, unlike gShopID.
        gShopList = u"'001'"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        // The callback captures this fixture, so TearDown has to clear it before the fixture is
        // destroyed.
        windowServices().programFolder = [this] { return dir.path(); };
        store().exec(u"UPDATE T_WORKER SET F_CARDID = 'C1001' WHERE F_ID = '1001'"_s);
        // Only F_10 is filled, the column for the clock's day, so 001S01 can be found on 10 March
        // alone.
        store().exec(
            u"INSERT INTO T_DISPOSE (F_ID, F_WORKID, F_SHOPID, F_MONTH, F_10) "
            u"VALUES ('RD1', '001-0001', '001', ?, '001S01')"_s,
            {storeValue(store().driver(), OleVariant(TDateTime::fromDate(QDate(2024, 3, 1))),
                        CatalogueFieldType::DateTime)});
    }
    void TearDown() override
    {
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gShopList.clear();
        gUserName.clear();
        gPopedomValue.clear();
        // Taken down in the reverse of the set-up order: the data modules first, then the clock,
        // and the pool last.
        modules.reset();
        clock.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    QString value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        // Unlike an empty string for both, the two markers keep a NULL column apart from a missing
        // row.
        return q.next() ? (q.value(0).isNull() ? u"<null>"_s : q.value(0).toString()) : u"<none>"_s;
    }
    QVariant at(const QDateTime& aAt)
    {
        return storeValue(store().driver(), OleVariant(TDateTime::fromDateTime(aAt)),
                          CatalogueFieldType::DateTime);
    }
    void swipe(TAttendanceForm& f, const QString& aText)
    {
        // The whole text arrives at once, as from a reader. Typing key by key is done with
        // keyClicks instead.
        f.edtCardID->setText(aText);
        QTest::keyClick(f.edtCardID, Qt::Key_Return);
    }
    void shoot(TAttendanceForm& f, const QString& aName)
    {
        f.show();
        f.resize(1366, 768);
        QApplication::processEvents();
        saveScreenshot(f, aName);
        // Writes a second picture to the system's temporary folder, besides the one from
        // saveScreenshot.
        f.grab().save(QDir::tempPath() + u'/' + aName + u".png"_s);
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<ScopedFixedClock> clock;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox boxes;
};

} // namespace attendance_window_test

using attendance_window_test::AttendanceWindowTest;
using attendance_window_test::kAwNow;

// A card clocks its technician in on his rostered shift and the day list shows it; a worker
// number typed too slowly by a user without right 68 gets the refusal that closes itself; with
// the right it clocks; an unknown number is named.
TEST_F(AttendanceWindowTest, ClocksByCardAndByNumber)
{
    TAttendanceForm f;
    EXPECT_EQ(f.windowTitle(), u"考勤"_s);
    EXPECT_EQ(f.edtCardID->echoMode(), QLineEdit::Password);
    // The form has not been shown yet, so isVisible would be false for both controls. isVisibleTo
    // tells whether they would appear with the form.
    EXPECT_TRUE(f.lblSchedule->isVisibleTo(&f));
    EXPECT_FALSE(f.dblcbehSchedule->isVisibleTo(&f));
    EXPECT_EQ(f.lbNowTime->text(), u"2024-03-10 08:58:00"_s);

    swipe(f, u"C1001"_s);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(value(u"SELECT F_STATE FROM T_ATTENDANCE WHERE F_WORKERID = '001-0001'"_s),
              u"正常"_s);
    EXPECT_EQ(value(u"SELECT F_SCHEDULEID FROM T_ATTENDANCE WHERE F_WORKERID = '001-0001'"_s),
              u"001S01"_s);
    // The box is emptied after a successful clocking, ready for the next card. A refusal further
    // down keeps its text.
    EXPECT_TRUE(f.edtCardID->text().isEmpty());
    EXPECT_TRUE(f.lbTime->text().isEmpty());
    EXPECT_EQ(f.lblName->text(), value(u"SELECT F_NAME FROM T_WORKER WHERE F_ID = '1001'"_s));
    EXPECT_TRUE(f.lblSchedule->text().startsWith(u"早班 09:00:00--18:00:00"_s));
    EXPECT_EQ(f.Logic().cdsVAttendance.RecordCount(), 1);

    // Typed slowly: the reader would have delivered it within the wait.
    f.Logic().Settings.ReadCardWaitMillisecond = 0;
    // The form already exists, so its own Settings are changed rather than the globals. Right 68
    // is the character at index 67.
    f.Logic().Settings.Rights = QString(400, u'6');
    f.Logic().Settings.Rights[67] = u'0';
    QTest::keyClicks(f.edtCardID, u"1001"_s);
    QTest::keyClick(f.edtCardID, Qt::Key_Return);
    // Must hold before last() is used below, as that needs a non-empty list.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.lastText(), u"对不起！您没有手工输入卡号的权限，请刷卡！\n\n5秒后自动关闭"_s);
    EXPECT_EQ(boxes.shown().last().timeoutMs, 5000);
    EXPECT_EQ(f.edtCardID->text(), u"1001"_s) << "kept, selected, for the next try";

    // The wait is still 0, so it is the restored right that lets the following numbers through.
    f.Logic().Settings.Rights[67] = u'6';
    swipe(f, u"9999"_s);
    EXPECT_EQ(boxes.lastText(), u"工号:9999不存在"_s);
    // Number 1001 leads to the worker who clocked in by card C1001 above, hence the answer that he
    // is already on duty.
    swipe(f, u"1001"_s);
    EXPECT_EQ(boxes.lastText(), u"早班:已经上班考勤"_s);
    shoot(f, u"AttendanceForm"_s);
}

// Manual-shift mode: the chosen shift clocks; one open leave ends with the clock, two open
// leaves refuse it.
TEST_F(AttendanceWindowTest, ManualShiftsAndOpenLeave)
{
    gShopWorkerQueueParameter.AttendanceMode = false;
    gShopWorkerQueueParameter.SycIsUseLeaveDay = true;
    // The leave runs from two hours before the clock to six hours after it, 06:58 to 14:58, so
    // clocking falls inside. F_ENDLEAVETIME is not set, which leaves it open.
    const auto leave = [&](int id, const QString& archive) {
        store().exec(
            u"INSERT INTO T_LEAVE (F_AUTOID, F_WORKERID, F_SHOPID, F_BEGINTIME, "
            u"F_ENDTIME, F_DAYCOUNT, F_STATE, F_ISLEAVE, F_ISSTOP, F_REMARK) "
            u"VALUES (?, ?, '001', ?, ?, ?, '事假', 1, 0, '家事')"_s,
            {id, archive, at(kAwNow.addSecs(-7200)), at(kAwNow.addSecs(6 * 3600)),
             storeValue(store().driver(), OleVariant(Currency(1)), CatalogueFieldType::Currency)});
    };
    leave(1, u"001-0002"_s);
    leave(2, u"001-0003"_s);
    leave(3, u"001-0003"_s);
    TAttendanceForm f;
    EXPECT_TRUE(f.dblcbehSchedule->isVisibleTo(&f));
    EXPECT_FALSE(f.lblSchedule->isVisibleTo(&f));
    // In this mode the shift comes from the box and not from the roster, so one has to be chosen
    // before the swipe.
    f.dblcbehSchedule->setCurrentIndex(f.dblcbehSchedule->findText(u"早班"_s));
    EXPECT_EQ(f.DBText1->text(), u"09:00:00"_s);

    swipe(f, u"1002"_s);
    EXPECT_EQ(boxes.lastText(), u"恭喜，考勤成功！\n销假成功"_s);
    EXPECT_EQ(value(u"SELECT F_REMARK FROM T_LEAVE WHERE F_AUTOID = 1"_s),
              u"家事/打卡销假 工号:1002"_s);
    EXPECT_NE(value(u"SELECT F_ENDLEAVETIME FROM T_LEAVE WHERE F_AUTOID = 1"_s), u"<null>"_s);
    EXPECT_EQ(value(u"SELECT F_SCHEDULEID FROM T_ATTENDANCE WHERE F_WORKERID = '001-0002'"_s),
              u"001S01"_s);

    swipe(f, u"1003"_s);
    EXPECT_EQ(boxes.lastText(), u"多条未销假记录\n请通知钟房销假！"_s);
    // The refusal comes before anything is written, so worker 1003 has no attendance row.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_WORKERID = '001-0003'"_s), u"0"_s);
    shoot(f, u"AttendanceForm-手工班次"_s);
}

// The photo path is server data: only a file below the photo folder, and not a huge one.
TEST(AttendancePhotoTest, OnlyAFileBelowThePhotoFolderIsShown)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(u"photos/sub"_s);
    const QString folder = dir.path() + u"/photos/"_s;
    // secret.png really exists beside the photo folder, so an empty answer for it is due to its
    // place and not to a missing file.
    for (const QString& name : {u"photos/sub/a.png"_s, u"secret.png"_s}) {
        QFile file(dir.path() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("png");
    }
    {
        QFile big(folder + u"big.png"_s);
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.resize(3 * 1024 * 1024);
    }
    // Backslashes in the stored path are taken as separators. The result is a canonical path, so
    // the expected one is made canonical as well, in case the temporary folder is reached through
    // a link.
    EXPECT_EQ(TAttendanceClockLogic::PhotoFileOf(folder, u"sub\\a.png"_s),
              QFileInfo(folder + u"sub/a.png"_s).canonicalFilePath());
    // Covers climbing out directly and by way of sub, absolute paths, a missing file, one of 3 MiB
    // and an empty path. An empty string is the answer to all of them.
    for (const QString& bad :
         {u"../secret.png"_s, u"sub/../../secret.png"_s, QString(dir.path() + u"/secret.png"_s),
          u"C:\\x.png"_s, u"none.png"_s, u"big.png"_s, QString()})
        EXPECT_TRUE(TAttendanceClockLogic::PhotoFileOf(folder, bad).isEmpty()) << bad.toStdString();
}
