/*
 * Plays a manager's evening at the desk: a new shift, a new period, a clocking entered by hand and
 * the printed attendance report. Each step first queues an answer, a callback that will work in
 * the window, and then runs the menu command that opens it. The store is checked after the command
 * returns. The steps build on each other: the report at the end shows the clocking entered before
 * it, on a shift planned at the start.
 */
#include "EveningDesk.h"

#include "DateTime.h"
#include "MainCommandDispatcher.h"
#include "ParameterRecord.h"
#include "Worker/AttendanceBrowseFrm.h"
#include "Worker/AttendanceHandcraftFrm.h"
#include "Worker/ScheduleFrm.h"
#include "report/Report.h"
#include "report/ReportPrint.h"
#include "store/Store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningAttendanceAdminSteps {

class EveningAttendanceAdmin : public EveningDesk
{
protected:
    // Holds the printed PDF. QTemporaryDir removes the folder together with the fixture.
    QTemporaryDir m_pdfDir;
};

// Typed keys for a number; a Chinese name comes in as an input method hands it over.
void eaaType(QLineEdit* aEdit, const QString& aText)
{
    // Focus and selection come first, so that the typed keys replace the old content instead of
    // being added to it.
    aEdit->setFocus();
    aEdit->selectAll();
    // One character outside ASCII sends the whole text the other way: "001S05" is typed key by
    // key, "午班" is set at once. An empty text counts as ASCII and types nothing, so it would leave
    // the field as it was.
    bool ascii = true;
    for (const QChar c : aText)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        QTest::keyClicks(aEdit, aText);
        return;
    }
    aEdit->setText(aText);
    // setText does not send textEdited, so handlers that wait for a user's edit are told by hand.
    emit aEdit->textEdited(aText);
}

} // namespace EveningAttendanceAdminSteps

using namespace EveningAttendanceAdminSteps;

// The manager keeps a new shift "午班" and a period "白班时段", enters technician 1001's
// forgotten clocking of yesterday 09:20 on the demo 早班 (09:00) by hand, and prints the
// attendance report of yesterday to the PDF printer: the row is late by 20 minutes.
TEST_F(EveningAttendanceAdmin, TheManagerKeepsShiftsAndEntersAForgottenClocking)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    // Taken from the real calendar, so column, month and report dates are all derived from this
    // one value.
    const QDate yesterday = QDate::currentDate().addDays(-1);
    Store& store = server->server().store();
    // The plan has a row per month and a column per day. If yesterday was the 14th, the shift goes
    // into F_14 of the row dated the 1st of that month. On the first of a month, both parts fall
    // in the month before.
    store.exec(
        u"INSERT INTO T_DISPOSE (F_ID, F_WORKID, F_SHOPID, F_MONTH, F_%1) "
        u"VALUES ('EAA1', '001-0001', '001', ?, '001S01')"_s.arg(yesterday.day()),
        {storeValue(store.driver(),
                    OleVariant(TDateTime::fromDate(QDate(yesterday.year(), yesterday.month(), 1))),
                    CatalogueFieldType::DateTime)});
    TMainCommandDispatcher dispatcher(nullptr);

    // The callback gets a widget and reaches the form through window(). The static_cast is not
    // checked at run time, so the object name given here has to belong to this kind of form.
    answer({u"cbbType"_s, u"95-ScheduleForm"_s, [](QWidget& aWindow) {
                auto& w = static_cast<TScheduleForm&>(*aWindow.window());
                QTest::mouseClick(w.bbtnAdd, Qt::LeftButton);
                eaaType(w.dbeID, u"001S05"_s);
                eaaType(w.dbeName, u"午班"_s);
                QTest::mouseClick(w.bbtnSave, Qt::LeftButton);
                w.close();
            }});
    dispatcher.Run(u"mmiScheduleClick"_s);
    EXPECT_EQ(text(u"SELECT F_NAME FROM T_SCHEDULE WHERE F_ID = '001S05'"_s), u"午班"_s)
        << boxes.lastText().toStdString();
    // The type was never entered: a new shift is expected to start as 上班.
    EXPECT_EQ(text(u"SELECT F_TYPE FROM T_SCHEDULE WHERE F_ID = '001S05'"_s), u"上班"_s);

    answer({u"dbeOnStart"_s, u"96-ScheduleTimeForm"_s, [](QWidget& aWindow) {
                auto& w = static_cast<TScheduleTimeForm&>(*aWindow.window());
                QTest::mouseClick(w.bbtnAdd, Qt::LeftButton);
                eaaType(w.dbeName, u"白班时段"_s);
                QTest::mouseClick(w.bbtnSave, Qt::LeftButton);
                w.close();
            }});
    dispatcher.Run(u"mmiScheduleTimeClick"_s);
    // Only the name was typed, so the 5 minutes are a default of the new period.
    EXPECT_EQ(text(u"SELECT F_ONCOSTMINUTE FROM T_SCHEDULETIME WHERE F_NAME = '白班时段'"_s),
              u"5"_s)
        << boxes.lastText().toStdString();
    EXPECT_GT(text(u"SELECT F_AUTOID FROM T_SCHEDULETIME WHERE F_NAME = '白班时段'"_s).toInt(), 0);

    answer({u"chkUpdate"_s, u"97-AttendanceHandcraftAddEdiTForm"_s, [&](QWidget& aWindow) {
                auto& e = static_cast<TAttendanceHandcraftAddEdiTForm&>(*aWindow.window());
                e.dbcbbWorkerID->setCurrentIndex(e.dbcbbWorkerID->findData(u"001-0001"_s));
                // Changing the index in code does not send activated, which Qt keeps for the
                // user's choice, so it is emitted here. The same goes for textActivated on the
                // state below.
                emit e.dbcbbWorkerID->activated(e.dbcbbWorkerID->currentIndex());
                e.dtpDateTime->setDateTime(QDateTime(yesterday, QTime(9, 20)));
                // Leaving the technician box is played only once both technician and time are set.
                e.dbcbbWorkerIDExit();
                e.cbbState->setCurrentText(u"迟到"_s);
                emit e.cbbState->textActivated(u"迟到"_s);
                e.chkUpdate->setChecked(false);
                QTest::mouseClick(e.btnEnter, Qt::LeftButton);
            }});
    dispatcher.Run(u"mmiAttendanceHandcraftEditClick"_s);
    // A pattern for several queries: %1 takes the column to read. F_ISHANDCRAFT = 1 leaves out
    // clockings that were not entered by hand.
    const QString manual = u"SELECT %1 FROM T_ATTENDANCE WHERE F_WORKERID = '001-0001' AND "
                           u"F_ISHANDCRAFT = 1"_s;
    // No shift was picked in the window. The expected 001S01 is the one planned for that day in
    // T_DISPOSE.
    EXPECT_EQ(text(manual.arg(u"F_SCHEDULEID"_s)), u"001S01"_s) << boxes.lastText().toStdString();
    EXPECT_EQ(text(manual.arg(u"F_STATE"_s)), u"迟到"_s);
    EXPECT_TRUE(text(manual.arg(u"F_ID"_s)).startsWith(u"001"_s)) << "the shop's key";

    const QString pdf = m_pdfDir.path() + u"/attendance.pdf"_s;
    // ReportShower is shared by all windows of this class, so the earlier function is kept and put
    // back after the run. The replacement refers to local variables and must not outlive the test,
    // which is why no ASSERT, with its early return, stands in between.
    const auto shower = TAttendanceBrowseForm::ReportShower();
    QStringList printed;
    TAttendanceBrowseForm::ReportShower() = [&](TReport& aReport, QWidget*) {
        // The report has to be prepared before its lines can be read. The lines are kept for the
        // checks below, and the same report is then printed to the PDF file.
        aReport.PrepareReport();
        printed = reportLines(aReport);
        TReportPrintOptions options;
        options.outputFileName = pdf;
        PrintReport(aReport, options);
    };
    answer({u"dbgehMainDBTableView1"_s, u"98-AttendanceBrowseForm"_s, [&](QWidget& aWindow) {
                auto& w = static_cast<TAttendanceBrowseForm&>(*aWindow.window());
                w.dtpStartDate->setDate(yesterday);
                w.dtpEndDate->setDate(yesterday);
                QTest::mouseClick(w.bbtnRefresh, Qt::LeftButton);
                QTest::mouseClick(w.bbtnPrint, Qt::LeftButton);
                w.close();
            }});
    dispatcher.Run(u"mmiAttendanceBrowseClick"_s);
    TAttendanceBrowseForm::ReportShower() = shower;
    const QString period = yesterday.toString(u"yyyy-MM-dd"_s);
    // The period may be a line of its own or part of a longer one. With both dates on yesterday it
    // reads like 2026-03-05~2026-03-05.
    EXPECT_TRUE(printed.contains(period + u'~' + period) ||
                !printed.filter(period + u'~' + period).isEmpty())
        << printed.join(u'\n').toStdString();
    const QStringList row = printed.filter(u"1001"_s);
    // Exactly one line may mention 1001. The test stops otherwise, as first() needs an entry.
    ASSERT_EQ(row.size(), 1) << printed.join(u'\n').toStdString();
    EXPECT_TRUE(row.first().contains(u"迟到 20"_s)) << row.first().toStdString();
    // QFileInfo gives size 0 for a file that does not exist, so this also proves that the PDF was
    // written.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(answered());
}
