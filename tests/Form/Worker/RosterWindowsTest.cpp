#include "Worker/BatchChangeDisposeFrm.h"
#include "Worker/ChangeWorkerDisposeFrm.h"
#include "Worker/CustomDisposeFrm.h"
#include "Worker/DisposeFrm.h"
#include "Worker/SelectWorkerToDisposeFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "BatchDisposeRule.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/ScheduleRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace roster_windows_test {

// The days a shift-week click fills, by the weekday the shift changes on.
TEST(RosterMonthTest, AShiftWeekRunsFromItsChangeDayCutToTheMonth)
{
    struct Case
    {
        QDate clicked;
        int changeDay;
        int first, last;
    };
    // October 2023 begins on a Sunday, March 2024 on a Friday.
    const Case cases[] = {
        {QDate(2023, 10, 2), 2, 1, 3},  // Monday: the week began in September
        {QDate(2023, 10, 4), 2, 4, 10}, // Wednesday starts the week
        {QDate(2023, 10, 31), 2, 25, 31}, {QDate(2024, 3, 6), 0, 4, 10}, // Monday to Sunday
        {QDate(2024, 3, 1), 0, 1, 3},     {QDate(2024, 3, 27), 0, 25, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked.toString(u"yyyy-MM-dd"_s).toStdString());
        EXPECT_EQ(TRosterMonth::ShiftWeekRange(c.clicked, c.changeDay),
                  (std::pair{c.first, c.last}));
    }
}

// The roster windows on the demo shop 001 in March 2024, with its two shifts (001S01 早班,
// 001S02 晚班) and a template of each kind.
class RosterWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2024, 3, 10), QTime(11, 0)));
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter();
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        for (const auto& [id, name, kind, list] :
             {std::tuple{u"O1"_s, u"默认"_s, TBatchDisposeRule::ByDay, u"001S01:2:1,001S02:1:2"_s},
              std::tuple{u"O2"_s, u"半月"_s, TBatchDisposeRule::ByFixup,
                         u"001S01:1:1,001S02:16:2"_s},
              std::tuple{u"O3"_s, u"周末"_s, TBatchDisposeRule::ByWeek,
                         u"001S01:1:1,001S02:6:2"_s}})
            store().exec(u"INSERT INTO T_BATCHDISPOSEOPTION (F_ID, F_SHOPID, F_NAME, "
                         u"F_DISPOSETYPE, F_SCHEDULE) VALUES (?, '001', ?, ?, ?)"_s,
                         {id, name, kind, list});
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
    }
    void TearDown() override
    {
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        clock.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    QString value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : u"<none>"_s;
    }
    // A worker's March days, "." for an empty one.
    QString march(const QString& archive)
    {
        QStringList days;
        for (int d = 1; d <= 31; ++d)
            days << u"COALESCE(F_%1, '.')"_s.arg(d);
        QSqlQuery q = store().exec(u"SELECT "_s + days.join(u", "_s) +
                                       u" FROM T_DISPOSE WHERE F_WORKID = ? AND F_MONTH >= ?"_s,
                                   {archive, QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
        if (!q.next())
            return u"<none>"_s;
        QStringList out;
        for (int d = 0; d < 31; ++d)
            out << q.value(d).toString().right(1);
        return out.join(QString());
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<ScopedFixedClock> clock;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    RecordingMessageBox boxes;
};

} // namespace roster_windows_test

using namespace roster_windows_test;

// A manager plans by shift week, copies one worker's plan onto another, saves and reloads;
// a row another station changed meanwhile is refused, and closing with changes asks.
TEST_F(RosterWindowsTest, TheMonthRosterPlansCopiesSavesAndAsksBeforeDroppingChanges)
{
    gShopWorkerQueueParameter.IsAutoDisposeSchedule = true;
    auto form = std::make_unique<TDisposeForm>();
    form->deMonth->setDate(QDate(2024, 3, 1));
    form->show();
    QApplication::processEvents();
    TClientDataSet& rows = form->Roster().Dispose();
    // Every attendance worker has his March row, planned by the default template.
    ASSERT_GE(rows.RecordCount(), 2);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_DISPOSE WHERE F_ID LIKE '-%'"_s), u"0"_s);
    EXPECT_EQ(march(u"001-0001"_s), u"1121121121121121121121121121121"_s);
    EXPECT_FALSE(form->Roster().HasChanges());
    saveScreenshot(*form, u"DisposeForm"_s);

    // Week mode from Monday: a click on Wednesday the 6th empties 4..10 (they held shifts).
    form->chkFixShift->setChecked(true);
    form->cbShift->setCurrentIndex(form->cbShift->findData(u"001S02"_s));
    form->chkByWeek->setChecked(true);
    form->cbChangeDay->setCurrentIndex(0);
    ASSERT_TRUE(form->GotoRow(0));
    const QString first = rows.FieldByName(u"F_WORKID")->AsString();
    form->DayClicked(0, 6);
    form->DayClicked(0, 6);
    ASSERT_TRUE(rows.Locate(u"F_WORKID"_s, OleVariant(first)));
    EXPECT_EQ(rows.FieldByName(u"F_4")->AsString(), u"001S02"_s);
    EXPECT_EQ(rows.FieldByName(u"F_10")->AsString(), u"001S02"_s);
    EXPECT_EQ(rows.FieldByName(u"F_Remark")->AsString(), u"手工排班"_s);

    // Copy onto the second worker, save, and the stored rows match.
    ASSERT_TRUE(form->GotoRow(0));
    form->CopyClick();
    EXPECT_TRUE(form->mmiPaste->isEnabled());
    ASSERT_TRUE(form->GotoRow(1));
    const QString second = rows.FieldByName(u"F_WORKID")->AsString();
    form->PasteClick();
    ASSERT_TRUE(form->SaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(march(second), march(first));
    EXPECT_EQ(march(first).mid(3, 7), u"2222222"_s);
    form->LoadMonth();
    ASSERT_TRUE(rows.Locate(u"F_WORKID"_s, OleVariant(second)));
    EXPECT_EQ(rows.FieldByName(u"F_5")->AsString(), u"001S02"_s);

    // Another station changes the first row; this station's edit of it is refused and kept.
    store().exec(u"UPDATE T_DISPOSE SET F_1 = '001S02' WHERE F_WORKID = ? AND F_MONTH >= ?"_s,
                 {first, QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
    ASSERT_TRUE(form->GotoRow(0));
    form->Roster().SetDay(2, QString());
    EXPECT_FALSE(form->SaveClick());
    EXPECT_TRUE(boxes.lastText().startsWith(u"保存失败，请检查！"_s))
        << boxes.lastText().toStdString();
    EXPECT_TRUE(form->Roster().HasChanges());

    // Closing asks; "否" closes without saving.
    boxes.answerNext(IDNO);
    form->close();
    EXPECT_EQ(boxes.lastText(), u"你还有没有保存的数据,不保存的话则会丢失,需要先保存吗？"_s);
    EXPECT_FALSE(form->isVisible());
}

// The template window lays a template from a middle entry and day over two workers; its
// preview is what is stored, and the template becomes the workers' own.
TEST_F(RosterWindowsTest, TheTemplateWindowPreviewsWhatItSavesForSeveralWorkers)
{
    TChangeWorkerDisposeForm form;
    EXPECT_THROW(form.SetWorkerID(u"1001"_s), Exception);
    form.SetShopID(u"001"_s);
    form.SetMonth(QDate(2024, 3, 1));
    form.SetWorkerID(u"1001"_s);
    form.cbOption->setCurrentIndex(form.cbOption->findData(u"O1"_s));
    ASSERT_EQ(form.lstShifts->rowCount(), 2);
    // The second entry (晚班, one day) on the 15th.
    form.lstShifts->setCurrentCell(1, 0);
    emit form.lstShifts->cellClicked(1, 0);
    form.edtDays->setText(u"5"_s);
    EXPECT_FALSE(form.DaysExit());
    EXPECT_EQ(boxes.lastText(), u"你输入的天数不能大于允许的天数1"_s);
    form.edtDays->setText(u"1"_s);
    form.edtStartDay->setValue(15);
    form.PreviewClick();
    TClientDataSet& preview = form.Template().Dispose();
    QString shown;
    for (int d = 1; d <= 31; ++d) {
        const QString v = preview.FieldByName(u"F_%1"_s.arg(d))->AsString();
        shown += v.isEmpty() ? u"."_s : v.right(1);
    }
    EXPECT_EQ(shown, QString(14, u'.') + u"21121121121121121"_s);
    form.edtWorkers->setText(u"1001,1002"_s);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"ChangeWorkerDisposeForm"_s);
    form.OKClick();
    EXPECT_EQ(march(u"001-0001"_s), shown);
    EXPECT_EQ(march(u"001-0002"_s), shown);
    EXPECT_EQ(value(u"SELECT F_DISPOSEOPTIONID FROM T_WORKER WHERE F_ID = '1002'"_s), u"O1"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_DISPOSE WHERE F_WORKID = '001-0001'"_s), u"1"_s);
}

// Custom shifts: a batch of three workers is stored once each; the list shows them; the
// companion of the roster refuses tomorrow on the month's last day.
TEST_F(RosterWindowsTest, ABatchOfCustomShiftsIsStoredOnceForEachWorker)
{
    TBatchCustomDisposeForm batch;
    batch.Load();
    EXPECT_FALSE(batch.SaveClick());
    EXPECT_EQ(boxes.lastText(), u"未输入员工"_s);
    for (const QString& n : {u"1001"_s, u"1002"_s, u"1003"_s, u"1001"_s, u"9999"_s}) {
        batch.edtWorkerID->setText(n);
        batch.FindClick();
    }
    EXPECT_EQ(batch.Chosen().RecordCount(), 3);
    batch.cbShift->setCurrentIndex(batch.cbShift->findData(u"001S02"_s));
    EXPECT_EQ(batch.teStart->time(), QTime(14, 0));
    ASSERT_TRUE(batch.SaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(batch.Chosen().RecordCount(), 0);
    EXPECT_EQ(value(u"SELECT COUNT(DISTINCT F_WORKERID) FROM T_CUSTOMDISPOSE"_s), u"3"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CUSTOMDISPOSE"_s), u"3"_s);

    TCustomDisposeForm list;
    list.deDate->setDate(QDate(2024, 3, 10));
    list.show();
    QApplication::processEvents();
    EXPECT_EQ(list.Rows().RecordCount(), 3);
    saveScreenshot(list, u"CustomDisposeForm"_s);
    // Deleting asks; the row goes on "是".
    list.grid->view()->selectRow(0);
    boxes.answerNext(IDYES);
    EXPECT_TRUE(list.DeleteClick());
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CUSTOMDISPOSE"_s), u"2"_s);

    // The business day runs past midnight: at 01:30 it is still yesterday's.
    EXPECT_EQ(TCustomDisposeForm::BusinessDate(QDateTime(QDate(2024, 3, 10), QTime(1, 30)),
                                               u"10:00:00"_s, u"02:00:00"_s),
              QDate(2024, 3, 9));
    EXPECT_EQ(TCustomDisposeForm::BusinessDate(QDateTime(QDate(2024, 3, 10), QTime(9, 0)),
                                               u"10:00:00"_s, u"02:00:00"_s),
              QDate(2024, 3, 10));

    // The month's last day (one fixed clock at a time).
    clock.reset();
    clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2024, 3, 31), QTime(11, 0)));
    TBatchChangeDisposeForm change;
    change.SetMonth(QDate(2024, 3, 1));
    QStringList written;
    change.SetTarget([&](const QStringList& aIDs, int aDay, const QString&) {
        written << aIDs.join(u',') + u'@' + QString::number(aDay);
    });
    change.Load();
    change.edtWorkerID->setText(u"1001"_s);
    change.FindClick();
    change.cbShift->setCurrentIndex(1);
    change.cbQuick->setCurrentIndex(1);
    emit change.cbQuick->activated(1);
    EXPECT_FALSE(change.ApplyClick());
    EXPECT_TRUE(written.isEmpty());
    change.cbQuick->setCurrentIndex(0);
    emit change.cbQuick->activated(0);
    EXPECT_TRUE(change.ApplyClick());
    EXPECT_EQ(written, QStringList{u"1001@31"_s});
}

// "过滤最后班次": the picker shows each worker's shift of last month's last day, with his
// headship's name, and lists only those who ended on the shift chosen.
TEST_F(RosterWindowsTest, ThePickerFiltersByTheShiftLastMonthEndedOn)
{
    const auto archivesOf = [this](const QString& number) {
        return value(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ID = ?"_s, {number});
    };
    const QDateTime february(QDate(2024, 2, 1), QTime(0, 0));
    int key = 9000;
    for (const auto& [number, shift] :
         {std::pair{u"1001"_s, u"001S01"_s}, std::pair{u"1002"_s, u"001S01"_s},
          std::pair{u"1003"_s, u"001S02"_s}})
        store().exec(u"INSERT INTO T_DISPOSE (F_ID, F_WORKID, F_MONTH, F_SHOPID, F_29) "
                     u"VALUES (?, ?, ?, '001', ?)"_s,
                     {++key, archivesOf(number), february, shift});
    store().exec(u"UPDATE T_WORKER SET F_ATTENDANCE = 1 WHERE F_SHOPID = '001'"_s);
    CdsDSSM->cdsSchedule->SetData(TScheduleRuleClient().GetAll(u"001"_s));
    BaseDSSM->cdsT_HEADSHIP->SetData(TBaseInfoRuleClient().GetAll(2, true, false));
    const QString headship =
        value(u"SELECT h.F_NAME FROM T_WORKER w JOIN T_HEADSHIP h ON h.F_ID = w.F_HEADSHIPID "
              u"WHERE w.F_ID = '1001'"_s);

    TSelectWorkerToDisposeForm picker;
    picker.SetCandidates(TCustomShifts::AttendanceWorkers(u"001"_s));
    picker.LoadLastMonth(u"001"_s);
    const int all = picker.gridCandidates->model()->rowCount();
    ASSERT_GE(all, 3);
    const int early = picker.cbbLastShift->findText(u"早班"_s);
    ASSERT_GT(early, 0);
    picker.cbbLastShift->setCurrentIndex(early);
    TClientDataSet& shown = picker.gridCandidates->model()->cursor();
    QStringList numbers;
    for (shown.First(); !shown.Eof(); shown.Next()) {
        numbers << shown.FieldByName(u"F_ID")->AsString();
        if (numbers.last() == u"1001"_s) {
            EXPECT_EQ(shown.FieldByName(u"F_HEADSHIPNAME")->AsString(), headship);
        }
        EXPECT_EQ(shown.FieldByName(u"F_LASTDAYNAME")->AsString(), u"早班"_s);
    }
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{u"1001"_s, u"1002"_s}));
    picker.resize(1366, 768);
    picker.show();
    QApplication::processEvents();
    saveScreenshot(picker, u"SelectWorkerToDisposeForm"_s);
    picker.cbbLastShift->setCurrentIndex(0);
    EXPECT_EQ(picker.gridCandidates->model()->rowCount(), all);
}
