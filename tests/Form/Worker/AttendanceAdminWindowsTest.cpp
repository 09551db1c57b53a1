/*
 * Drives the attendance windows against the test store and checks both what a window shows and
 * which rows reach the tables. The fixture fills the shared lists in CdsDSSM. A test then sets the
 * global parameters it needs, builds a window, and works it through clicks, hand-sent Qt signals
 * or direct handler calls. Messages are read back from boxes, and answers to questions are queued
 * there before the call that asks them. The two browse lists with an edit window get a ShowEdit
 * callback, so the steps inside the edit window run in the middle of the click on the add button.
 */
#include "Worker/AttenDanceDeferFrm.h"
#include "Worker/AttendanceBrowseFrm.h"
#include "Worker/AttendanceHandcraftFrm.h"
#include "Worker/DisposeOptionEditFrm.h"
#include "Worker/ScheduleFrm.h"

#include "Screenshot.h"
#include "WorkerWindowFixture.h"
#include "grid/DataSetGrid.h"

#include "ParameterRecord.h"
#include "Rights.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/ScheduleRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "proxies/WorkerRuleClient.h"
#include "report/Report.h"
#include "report/ReportTemplate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace attendance_admin_windows_test {

// The attendance administration windows on the demo chain (shop 001, shifts 001S01 早班
// 09:00-18:00 and 001S02 晚班 14:00-02:00, technician 1001 = 001-0001) on 10 March 2024.
class AttendanceAdminWindowsTest : public WorkerWindowFixture
{
protected:
    void SetUp() override
    {
        WorkerWindowFixture::SetUp();
        // Copied after the base set-up and put back before the base tear-down, because tests
        // overwrite AttendanceMode in this global and a later test would otherwise inherit the
        // change.
        savedShop = gShopWorkerQueueParameter;
        // The shared lists as the station's start-up loads them.
        CdsDSSM->cdsWorker->SetData(TWorkerRuleClient().GetAllNatural(true));
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
        // Holds the shop's two demo shifts. The first test relies on this, as it expects three
        // records here after saving one more.
        CdsDSSM->cdsSchedule->SetData(TScheduleRuleClient().GetAll(u"001"_s));
    }
    void TearDown() override
    {
        gShopWorkerQueueParameter = savedShop;
        WorkerWindowFixture::TearDown();
    }
    // Gives the first column of the first row. A missing row and a NULL both come back as an empty
    // string, so a check against empty text can't tell them apart.
    QString text(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    int count(const QString& sql, const QVariantList& binds = {})
    {
        // Text that is no number, including the empty string for no row, counts as 0.
        return text(sql, binds).toInt();
    }
    QVariant at(const QDateTime& aAt)
    {
        // Goes through storeValue with the store's own driver, so that a bound time has the form
        // used for DateTime columns.
        return storeValue(store().driver(), OleVariant(TDateTime::fromDateTime(aAt)),
                          CatalogueFieldType::DateTime);
    }
    // A roster row of technician 001-0001 for the month of aMonth with aShift on aDay.
    void roster(const QDate& aMonth, int aDay, const QString& aShift)
    {
        // The day picks the column, as in F_9 for day 9, and a column name can't be a bound value,
        // hence arg(). The key comes from the month alone, R2403 for March 2024, so a second call
        // for the same month would repeat it.
        store().exec(u"INSERT INTO T_DISPOSE (F_ID, F_WORKID, F_SHOPID, F_MONTH, F_%1) "
                     u"VALUES (?, '001-0001', '001', ?, ?)"_s.arg(aDay),
                     {QVariant(u"R"_s + aMonth.toString(u"yyMM"_s)),
                      at(QDateTime(aMonth, QTime(0, 0))), QVariant(aShift)});
    }
    template <class W> void show(W& aWindow)
    {
        aWindow.resize(1366, 768);
        aWindow.show();
        // Lets pending show and layout events run, so that visibility, focus and screenshots
        // reflect the finished window.
        QApplication::processEvents();
    }
    static void type(QLineEdit* aEdit, const QString& aText)
    {
        // setText emits textChanged but not textEdited, which Qt keeps for typing by the user.
        // Without the explicit signal, handlers bound to textEdited would not run.
        aEdit->setText(aText);
        emit aEdit->textEdited(aText);
    }
    static void pick(QComboBox* aBox, const QString& aData)
    {
        // findData returns -1 for unknown data, which clears the selection. The activated signal
        // is sent by hand because Qt emits it only when the user chooses an entry.
        aBox->setCurrentIndex(aBox->findData(aData));
        emit aBox->activated(aBox->currentIndex());
    }
    void setClock(const QDateTime& aNow)
    {
        // The old clock must be gone before the new one is built. Assignment alone would construct
        // the new clock first and run the old one's destructor after it.
        clock.reset();
        clock = std::make_unique<ScopedFixedClock>(aNow);
    }
    TShopWorkerQueueParameter savedShop;
};

} // namespace attendance_admin_windows_test

using namespace attendance_admin_windows_test;

// Two shifts named alike stop the save on the second with nothing sent; an id holding a
// template list sign is refused; a new shift takes the window's defaults.
TEST_F(AttendanceAdminWindowsTest, ShiftsAreSavedOnlyWithOwnNamesAndPlainIds)
{
    // Set before the window is built, so that its constructor already finds this mode.
    gShopWorkerQueueParameter.AttendanceMode = true;
    TScheduleForm w;
    show(w);
    ASSERT_EQ(w.Logic().Rows().RecordCount(), 2);
    QTest::mouseClick(w.bbtnAdd, Qt::LeftButton);
    EXPECT_EQ(w.dbeID->text(), QString());
    EXPECT_EQ(w.cbbType->currentText(), u"上班"_s);
    // Only hours and minutes are compared; left(5) cuts off whatever follows them.
    EXPECT_EQ(w.dbeTime->text().left(5), u"08:00"_s);
    EXPECT_EQ(w.dbeTimeOff->text().left(5), u"17:00"_s);
    EXPECT_EQ(w.dbeOutTimeOff->text().left(5), u"19:00"_s);
    EXPECT_EQ(w.dbeDistanceMinute->text(), u"60"_s);
    EXPECT_EQ(w.dbeOutDistanceMinute->text(), u"10"_s);
    EXPECT_EQ(QApplication::focusWidget(), w.dbeID);
    saveScreenshot(w, u"ScheduleForm"_s);

    QTest::mouseClick(w.bbtnSave, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), u"请输入班次编号！"_s);

    struct Case
    {
        QString id, name, refusal;
    };
    // The first case has a free id but the name of 001S01. The other two have a free name but a
    // comma or colon in the id, the signs that part entries and their fields in a template list
    // such as 001S01:3:1,001S02:2:2.
    const Case cases[] = {
        {u"001S03"_s, u"早班"_s, u"当前记录是重复的名称!请修改后再保存."_s},
        {u"A,1"_s, u"中班"_s, u"班次编号不能含有逗号或冒号"_s},
        {u"A:1"_s, u"中班"_s, u"班次编号不能含有逗号或冒号"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        type(w.dbeID, c.id);
        type(w.dbeName, c.name);
        // Two cases expect the same words, so a message left from the previous round could pass
        // for a new one.
        boxes.clear();
        QTest::mouseClick(w.bbtnSave, Qt::LeftButton);
        EXPECT_EQ(boxes.lastText(), c.refusal);
        // Asks the store rather than the window: still the two demo shifts, so the refused row was
        // not written.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SCHEDULE WHERE F_SHOPID = '001'"_s), 2);
    }
    // The same unsaved row is corrected and saved, which shows that a refusal keeps it open for
    // editing.
    type(w.dbeID, u"001S03"_s);
    type(w.dbeName, u"中班"_s);
    boxes.clear();
    QTest::mouseClick(w.bbtnSave, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_TYPE FROM T_SCHEDULE WHERE F_ID = '001S03'"_s), u"上班"_s);
    // The clock windows read the shared list: it has the new shift at once.
    EXPECT_EQ(CdsDSSM->cdsSchedule->RecordCount(), 3);
}

// A shift a roster day names stays, with the server's reason; a free one goes at once.
TEST_F(AttendanceAdminWindowsTest, AShiftARosterUsesIsNotDeleted)
{
    // Fills F_9 of the March row with 001S01, the one reference that has to block the deletion.
    // 001S02 stays unreferenced for the second half.
    roster(QDate(2024, 3, 1), 9, u"001S01"_s);
    TScheduleForm w;
    show(w);
    ASSERT_TRUE(w.Logic().Rows().Locate(u"F_ID"_s, OleVariant(u"001S01"_s)));
    // Queued beforehand, because the question comes up inside DeleteSchedule and is answered
    // there.
    boxes.answerNext(IDYES);
    EXPECT_FALSE(w.DeleteSchedule());
    EXPECT_TRUE(boxes.lastText().startsWith(u"删除失败！"_s));
    EXPECT_TRUE(boxes.lastText().contains(u"排班"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SCHEDULE WHERE F_ID = '001S01'"_s), 1);
    // DeleteSchedule works on the current record, so the cursor has to be moved to the other shift
    // first.
    ASSERT_TRUE(w.Logic().Rows().Locate(u"F_ID"_s, OleVariant(u"001S02"_s)));
    boxes.answerNext(IDYES);
    EXPECT_TRUE(w.DeleteSchedule());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SCHEDULE WHERE F_ID = '001S02'"_s), 0);
    EXPECT_EQ(w.Logic().Rows().RecordCount(), 1);
}

// In manual-shift mode only a "上下班" shift shows its off-duty time, and "外出" is offered.
TEST_F(AttendanceAdminWindowsTest, ManualShiftModeShowsTheOffTimeOnlyForOnAndOffShifts)
{
    gShopWorkerQueueParameter.AttendanceMode = false;
    TScheduleForm w;
    show(w);
    // findText gives -1 for a missing entry, so 0 or more means the type is offered.
    EXPECT_GE(w.cbbType->findText(u"外出"_s), 0);
    EXPECT_TRUE(w.dbeTimeOff->isVisible()) << "the demo shifts are 上下班";
    // The new row changes what is visible: the off-duty time shown for the demo shift disappears,
    // its text is empty and the time label reads just 时间.
    QTest::mouseClick(w.bbtnAdd, Qt::LeftButton);
    EXPECT_FALSE(w.dbeTimeOff->isVisible());
    EXPECT_EQ(w.lblTime->text(), u"时间"_s);
    EXPECT_EQ(w.dbeTimeOff->text(), QString());
}

// Two new periods get two server keys at one save; the counter starts again at -10000; a
// deletion of the last period is sent with the next save.
TEST_F(AttendanceAdminWindowsTest, NewPeriodsTakeServerKeysAndADeletionIsSent)
{
    TScheduleTimeForm w;
    show(w);
    // Later counts are relative to this one, so the test does not depend on how many periods the
    // demo data holds.
    const int before = count(u"SELECT COUNT(*) FROM T_SCHEDULETIME"_s);
    for (const QString& name : {u"白天"_s, u"夜间"_s}) {
        QTest::mouseClick(w.bbtnAdd, Qt::LeftButton);
        type(w.dbeName, name);
    }
    // Temporary keys count upwards from -10000, so the first added row has -10000 and the second,
    // now current, has -9999.
    EXPECT_EQ(w.Logic().Rows().FieldByName(u"F_AUTOID")->AsInteger(), -9999);
    EXPECT_EQ(w.dbeOnStart->text().left(5), u"09:00"_s);
    EXPECT_EQ(w.dbeOffEnd->text().left(5), u"02:00"_s);
    EXPECT_EQ(w.dbeOnCostMinute->text(), u"5"_s);
    saveScreenshot(w, u"ScheduleTimeForm"_s);
    ASSERT_TRUE(w.SaveScheduleTimes()) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SCHEDULETIME WHERE F_AUTOID > 0"_s), before + 2);
    // The distinct count would fall short if both new rows had been given the same server key,
    // which the plain count above would miss.
    EXPECT_EQ(count(u"SELECT COUNT(DISTINCT F_AUTOID) FROM T_SCHEDULETIME"_s), before + 2);
    QTest::mouseClick(w.bbtnAdd, Qt::LeftButton);
    // The restart means temporary keys are unique only among unsaved rows. After a save, -10000
    // can stand for a different period.
    EXPECT_EQ(w.Logic().Rows().FieldByName(u"F_AUTOID")->AsInteger(), -10000);
    // Drops the row that was added just to read its key, so that the next save has only deletions
    // to send.
    QTest::mouseClick(w.bbtnCancel, Qt::LeftButton);

    // Every period deleted: the empty list still sends the deletions.
    while (!w.Logic().Rows().IsEmpty())
        QTest::mouseClick(w.bbtnDelete, Qt::LeftButton);
    ASSERT_TRUE(w.SaveScheduleTimes()) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SCHEDULETIME"_s), 0);
}

// A template "by day" of 01:3:1,02:2:2 laid from day 1 over September 2024 (30 days, from a
// Sunday): 早班 on 1-3, 晚班 on 4-5, 早班 on 6-8 and so on; day 1 sits in row 1, column 6.
// A stored basis none of the three becomes "按天排班" and is saved with the next save.
TEST_F(AttendanceAdminWindowsTest, TheTemplatePreviewLaysTheMonthAndAnUnknownBasisIsMended)
{
    // The clock moves before the window is built, since every expected cell below belongs to
    // September 2024. The base fixture's date would give another month.
    setClock(QDateTime(QDate(2024, 9, 5), QTime(10, 0)));
    store().exec(u"INSERT INTO T_BATCHDISPOSEOPTION (F_ID, F_SHOPID, F_NAME, F_DISPOSETYPE, "
                 u"F_SCHEDULE) VALUES ('001-1', '001', '默认', 'abc', '001S01:3:1')"_s);
    TDisposeOptionEdiTForm w;
    show(w);
    TDisposeOptionLogic& l = w.Logic();
    ASSERT_EQ(l.cdsDisposeOption.RecordCount(), 1);
    EXPECT_EQ(l.cdsDisposeOption.FieldByName(u"F_DISPOSETYPE")->AsString(), u"按天排班"_s);
    // The mended basis is a pending change as soon as the window opens, before any input, which is
    // why the next save writes it.
    EXPECT_TRUE(l.HasChanges());
    EXPECT_EQ(w.lbSchedule->count(), 2);

    // The list rebuilt through the window: 晚班 for two days.
    w.lbSchedule->setCurrentRow(1);
    QTest::mouseClick(w.btnAdd, Qt::LeftButton);
    // One record came from splitting the stored 001S01:3:1, the other from the click.
    ASSERT_EQ(l.cdsCurSchedule.RecordCount(), 2);
    l.cdsCurSchedule.Last();
    l.cdsCurSchedule.Edit();
    l.cdsCurSchedule.FieldByName(u"F_DAYCOUT")->SetAsInteger(2);
    l.cdsCurSchedule.Post();
    // Posting a record rewrites the joined text in the template row. An entry holds the shift id,
    // its days and a number that follows its place in the list.
    EXPECT_EQ(l.cdsDisposeOption.FieldByName(u"F_SCHEDULE")->AsString(),
              u"001S01:3:1,001S02:2:2"_s);
    // An id without a shift, here GONE, is left out of the readable text instead of failing. The
    // third number is dropped.
    EXPECT_EQ(l.ListText(u"001S01:3:1,001S02:2:2,GONE:1:3"_s), u"早班:3,晚班:2"_s);

    QTest::mouseClick(w.btnStart, Qt::LeftButton);
    QStringList days;
    for (int d = 1; d <= 9; ++d)
        days << l.cdsDispose.FieldByName(u"F_%1"_s.arg(d))->AsString();
    // The pattern repeats every 3 + 2 = 5 days. Day d falls on (d - 1) % 5, where 0 to 2 give
    // 001S01 and 3 to 4 give 001S02.
    EXPECT_EQ(days, (QStringList{u"001S01"_s, u"001S01"_s, u"001S01"_s, u"001S02"_s, u"001S02"_s,
                                 u"001S01"_s, u"001S01"_s, u"001S01"_s, u"001S02"_s}));
    // The cycle runs on to the month's end: day 28 gives 27 % 5 = 2, the early shift, and day 30
    // gives 29 % 5 = 4, the late one.
    EXPECT_EQ(l.cdsDispose.FieldByName(u"F_28")->AsString(), u"001S01"_s);
    EXPECT_EQ(l.cdsDispose.FieldByName(u"F_30")->AsString(), u"001S02"_s);
    // A cell without an item yields nullptr, so this has to stop the test before the item is used.
    ASSERT_NE(w.sgPreview->item(1, 6), nullptr);
    EXPECT_EQ(w.sgPreview->item(1, 6)->text(), u"1\n早班"_s);
    // Row 0 holds the weekday headings, with Monday in column 0. A month starting on Sunday thus
    // leaves columns 0 to 5 of row 1 without items.
    EXPECT_EQ(w.sgPreview->item(0, 0)->text(), u"星期一"_s);
    EXPECT_EQ(w.sgPreview->item(1, 0), nullptr);
    EXPECT_EQ(w.sgPreview->item(1, 6)->foreground().color(), QColor(128, 0, 128));
    // Day 4 is a Wednesday in the second week, hence row 2, column 2. It carries the late shift,
    // so its colour differs from that of day 1.
    EXPECT_EQ(w.sgPreview->item(2, 2)->foreground().color(), QColor(0, 0, 255)) << "day 4";
    saveScreenshot(w, u"DisposeOptionEdiTForm"_s);

    ASSERT_TRUE(w.SaveDisposeOptions()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_DISPOSETYPE FROM T_BATCHDISPOSEOPTION WHERE F_ID = '001-1'"_s),
              u"按天排班"_s);
    EXPECT_EQ(text(u"SELECT F_SCHEDULE FROM T_BATCHDISPOSEOPTION WHERE F_ID = '001-1'"_s),
              u"001S01:3:1,001S02:2:2"_s);

    // A new template takes a shop key; a list past the field's 200 characters stays here.
    QTest::mouseClick(w.bbtnAdd, Qt::LeftButton);
    // The temporary key is text here because F_ID is a text column.
    EXPECT_EQ(l.cdsDisposeOption.FieldByName(u"F_ID")->AsString(), u"-1000"_s);
    w.cbbName->setCurrentText(u"夜班"_s);
    // setCurrentText does not emit textActivated, so the signal is sent by hand to let the window
    // take the name over.
    emit w.cbbName->textActivated(u"夜班"_s);
    // An entry such as 001S01:1:1 takes at least 10 characters, so twenty of them with 19 commas
    // come to at least 219, past the limit of 200.
    for (int i = 0; i < 20; ++i) {
        w.lbSchedule->setCurrentRow(i % 2);
        QTest::mouseClick(w.btnAdd, Qt::LeftButton);
    }
    boxes.clear();
    EXPECT_FALSE(w.SaveDisposeOptions());
    EXPECT_TRUE(boxes.lastText().contains(u"200"_s)) << boxes.lastText().toStdString();
    // Just the first template is stored; the overlong one was stopped before it reached the table.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_BATCHDISPOSEOPTION"_s), 1);
}

// The report lists the rows with their minutes, the states not "正常" in red, and prints the
// period line of the ticked pickers.
TEST_F(AttendanceAdminWindowsTest, TheReportFiguresTheMinutesAndPrintsThePeriod)
{
    // This shift crosses midnight, which makes the minutes depend on choosing the right day for
    // its start and end.
    store().exec(u"INSERT INTO T_SCHEDULE (F_ID, F_NAME, F_TYPE, F_TIME, F_TIMEOFF, F_SHOPID, "
                 u"F_DISTANCEMINUTE) VALUES ('001S09', '夜班', '上下班', ?, ?, '001', 0)"_s,
                 {QTime(22, 0), QTime(1, 0)});
    struct Row
    {
        const char* id;
        // An invalid due is stored as NULL, so for such a row the minutes have to come from the
        // shift's own times.
        QDateTime clock, due;
        const char16_t* state;
        const char* shift;
    };
    // A1 is late by 130 minutes, from 22:00 the evening before to 00:10. A2 leaves 90 minutes
    // before 01:00 of the next day. A3 has a due time and is 17 minutes past it. A4 is normal and
    // gets no minutes.
    const Row rows[] = {
        {"A1", QDateTime(QDate(2024, 5, 2), QTime(0, 10)), {}, u"迟到", "001S09"},
        {"A2", QDateTime(QDate(2024, 5, 2), QTime(23, 30)), {}, u"早退", "001S09"},
        {"A3", QDateTime(QDate(2024, 5, 3), QTime(9, 17)),
         QDateTime(QDate(2024, 5, 3), QTime(9, 0)), u"迟到", "001S01"},
        {"A4", QDateTime(QDate(2024, 5, 4), QTime(9, 0)), {}, u"正常", "001S01"},
    };
    for (const Row& r : rows)
        store().exec(u"INSERT INTO T_ATTENDANCE (F_ID, F_WORKERID, F_DATETIME, F_ONTIME, "
                     u"F_STATE, F_SCHEDULEID, F_SHOPID, F_ISONDUTY, F_ISOUT, F_ISHANDCRAFT) "
                     u"VALUES (?, '001-0001', ?, ?, ?, ?, '001', 1, 0, 0)"_s,
                     {QString::fromLatin1(r.id), at(r.clock),
                      r.due.isValid() ? at(r.due) : QVariant(), QString::fromUtf16(r.state),
                      QString::fromLatin1(r.shift)});
    TAttendanceBrowseForm w;
    // The rows lie in May while the fixed clock stands in March, so the period has to be set by
    // hand before the refresh.
    w.dtpStartDate->setDate(QDate(2024, 5, 1));
    w.dtpEndDate->setDate(QDate(2024, 5, 31));
    QTest::mouseClick(w.bbtnRefresh, Qt::LeftButton);
    show(w);
    QStringList minutes;
    for (w.cdsVAttendance.First(); !w.cdsVAttendance.Eof(); w.cdsVAttendance.Next())
        minutes << w.cdsVAttendance.FieldByName(u"F_Minute")->AsString();
    EXPECT_EQ(minutes, (QStringList{u"130"_s, u"90"_s, u"17"_s, QString()}));
    TDataSetModel* model = w.dbgehMainDBTableView1->model();
    // Columns are looked up by field name, so the checks survive a change of column order in the
    // grid.
    const int state = model->columnOf(u"F_STATE"_s);
    EXPECT_EQ(model->data(model->index(0, model->columnOf(u"F_Minute"_s))).toString(), u"130"_s);
    EXPECT_EQ(model->data(model->index(0, state), Qt::BackgroundRole).value<QColor>(),
              QColor(Qt::red));
    // A normal row returns an invalid variant for the background rather than a colour.
    EXPECT_FALSE(model->data(model->index(3, state), Qt::BackgroundRole).isValid());
    saveScreenshot(w, u"AttendanceBrowseForm"_s);

    // The template ships beside the program.
    QDir(dir.path()).mkpath(u"Report"_s);
    // QFile::copy does not create folders, so the Report folder has to exist before this.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIV_WORKER_REPORT_DIR) + u"/Report/Attendance.frf"_s,
                            dir.path() + u"/Report/Attendance.frf"_s));
    // ReportShower is shared by all windows of the class. The replacement holds a reference to the
    // local lines, so the old one must be put back before the test ends.
    const auto shower = TAttendanceBrowseForm::ReportShower();
    QStringList lines;
    TAttendanceBrowseForm::ReportShower() = [&lines](TReport& aReport, QWidget*) {
        lines << aReport.FindMemo(u"MemoBetweenDate")->lines.value(0);
    };
    EXPECT_TRUE(w.PrintAttendanceReport());
    w.chkStartDate->setChecked(false);
    EXPECT_TRUE(w.PrintAttendanceReport());
    TAttendanceBrowseForm::ReportShower() = shower;
    // Unticking the start date empties only its side of the line and keeps the tilde.
    EXPECT_EQ(lines, (QStringList{u"2024-05-01~2024-05-31"_s, u"~2024-05-31"_s}));
}

// A clocking entered for yesterday takes yesterday's shift and due time; off duty with the
// box ticked it puts the worker on the hang tag. Without 242 the list refuses adding with the
// standard refusal.
TEST_F(AttendanceAdminWindowsTest, AForgottenClockingTakesItsOwnDaysShift)
{
    roster(QDate(2024, 3, 1), 9, u"001S02"_s); // 晚班 yesterday only
    TAttendanceHandcraftAddForm list;
    bool shown = false;
    // Runs in place of opening the edit window for the user. The shown flag matters because, if
    // the callback were not called, the checks in it would be skipped without a failure.
    list.ShowEdit = [&](TAttendanceHandcraftAddEdiTForm& e) {
        shown = true;
        e.resize(420, 360);
        e.show();
        QApplication::processEvents();
        saveScreenshot(e, u"AttendanceHandcraftAddEdiTForm"_s);
        pick(e.dbcbbWorkerID, u"001-0001"_s);
        e.dtpDateTime->setDateTime(QDateTime(QDate(2024, 3, 9), QTime(2, 5)));
        // Called after the date is set, because the shift depends on worker and date together. Day
        // 10 has no roster entry, so finding 001S02 proves that the entered day was used instead
        // of the clock's.
        e.dbcbbWorkerIDExit();
        EXPECT_EQ(e.dbcbbSchedule->currentData().toString(), u"001S02"_s);
        EXPECT_EQ(
            e.Logic().cdsAttendanceHandcraft.FieldByName(u"F_ONTIME")->AsDateTime().toDateTime(),
            QDateTime(QDate(2024, 3, 9), QTime(14, 0)));
        // Choosing off duty also ticks chkUpdate, and that tick is what later moves the worker to
        // state 3.
        pick(e.lcbbOnDuty, u"0"_s);
        EXPECT_TRUE(e.chkUpdate->isChecked());
        EXPECT_TRUE(e.btnEnterClick()) << boxes.lastText().toStdString();
    };
    show(list);
    QTest::mouseClick(list.bbtnAdd, Qt::LeftButton);
    ASSERT_TRUE(shown);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_ISHANDCRAFT = 1 AND "
                    u"F_SCHEDULEID = '001S02' AND F_ISONDUTY = 0 AND F_WORKERID = '001-0001'"_s),
              1);
    EXPECT_EQ(TWorkerQueueRuleClient().GetWorkerStateById(u"001"_s, u"001-0001"_s), u"3"_s);
    // The clocking is dated 9 March, so the list's period has to begin there for the row to
    // appear.
    list.dtpStartDate->setDate(QDate(2024, 3, 9));
    QTest::mouseClick(list.bbtnRefresh, Qt::LeftButton);
    ASSERT_EQ(list.cdsVAttendance.RecordCount(), 1);
    // DisplayText gives the wording for the grid, while the stored value stays 1.
    EXPECT_EQ(list.cdsVAttendance.FieldByName(u"F_ISHANDCRAFT")->DisplayText(), u"是"_s);
    saveScreenshot(list, u"AttendanceHandcraftAddForm"_s);

    // Nothing changed: said so, the window stays.
    {
        TAttendanceHandcraftAddEdiTForm e;
        e.SetAutoID(list.cdsVAttendance.FieldByName(u"F_ID")->AsString());
        boxes.clear();
        EXPECT_FALSE(e.btnEnterClick());
        EXPECT_EQ(boxes.lastText(), u"没有更改数据!"_s);
    }

    // The list right without the add right.
    gPopedomValue[242 - 1] = u'0';
    // Right n is character n - 1 of gPopedomValue. The flag is still true from the first click, so
    // without this reset the check below would fail.
    shown = false;
    boxes.clear();
    QTest::mouseClick(list.bbtnAdd, Qt::LeftButton);
    EXPECT_FALSE(shown);
    QString refusal;
    // Fetches the expected text from the same function that words refusals, so the test doesn't
    // repeat it.
    CheckRightWithMessage(gPopedomValue, 242, refusal);
    EXPECT_EQ(boxes.lastText(), refusal);
}

// The minutes follow the two times; a second delay for a worker and date is offered for
// editing instead, and answering No leaves the window as it was.
TEST_F(AttendanceAdminWindowsTest, ADelaysMinutesFollowItsTimesAndADateHoldsOne)
{
    TAttenDanceDeferBrowseForm list;
    int opened = 0;
    // Runs once for each click on add, with the same input both times. The first run stores the
    // delay and the second one meets it.
    list.ShowEdit = [&](TAttenDanceDeferEdiTForm& e) {
        ++opened;
        e.show();
        QApplication::processEvents();
        e.edtWorkerId->setText(u"1001"_s);
        // setText neither moves the focus nor emits editingFinished, so leaving the number and
        // finishing the two times are triggered by hand.
        e.edtWorkerIdExit();
        e.edtPreDateTime->setText(u"2024-03-09 22:00:00"_s);
        emit e.edtPreDateTime->editingFinished();
        e.edtPreWorkerDateTime->setText(u"2024-03-09 23:35:00"_s);
        emit e.edtPreWorkerDateTime->editingFinished();
        // From 22:00 to 23:35 is 95 minutes.
        EXPECT_EQ(e.edtMinute->text(), u"95"_s);
        if (opened == 1)
            saveScreenshot(e, u"AttenDanceDeferEdiTForm"_s);
        // Meant for the second run, where the save asks whether to edit the existing delay
        // instead.
        boxes.answerNext(IDNO);
        e.bbtnSaveClick();
    };
    show(list);
    QTest::mouseClick(list.bbtnAdd, Qt::LeftButton);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ATTENDANCEDEFER WHERE F_WORKERID = '001-0001' "
                    u"AND F_MINUTE = 95"_s),
              1);
    ASSERT_EQ(list.cdsVAttendanceDefer.RecordCount(), 1);
    // The field stores 001-0001; the display text turns it into the worker number.
    EXPECT_EQ(list.cdsVAttendanceDefer.FieldByName(u"F_WORKERID")->DisplayText(), u"1001"_s);
    saveScreenshot(list, u"AttenDanceDeferBrowseForm"_s);

    boxes.clear();
    QTest::mouseClick(list.bbtnAdd, Qt::LeftButton);
    // The date in the question is the clock's day, 10 March, although both typed times lie on the
    // 9th.
    EXPECT_EQ(boxes.lastText(), u"【员工:1001】2024-03-10延时有重复！ 是否修改"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ATTENDANCEDEFER"_s), 1);

    // A resigned worker is refused on leaving the edit.
    store().exec(u"UPDATE T_WORKER SET F_STATE = '离职' WHERE F_ID = '1002'"_s);
    TAttenDanceDeferEdiTForm e;
    // An empty id starts a new record, so F_WORKERID is empty at first and has to stay so after
    // both refusals.
    e.SetID(QString());
    for (const auto& [number, refusal] : {std::pair{u"1002"_s, u"【员工:1002】已经离职！"_s},
                                          std::pair{u"9999"_s, u"【员工:9999】不存在！"_s}}) {
        e.edtWorkerId->setText(number);
        e.edtWorkerIdExit();
        EXPECT_EQ(boxes.lastText(), refusal);
        EXPECT_EQ(e.Logic().cdsAttedDanceDefer.FieldByName(u"F_WORKERID")->AsString(), QString());
    }
}
