/*
 * Drives the queue board window against the demo shop's store, with the clock held at a set
 * afternoon. A test first sets up the shared shop parameters, the server rows or the snapshot
 * files, and then calls open(), which builds the window from what it finds. From there it presses
 * buttons or calls handlers directly, and reads results from the board's layout, the client
 * datasets, the recorded message boxes or the server. Hooks such as ShowReport, ChooseExportFile
 * and RunModal take the place of dialogs. The history tests also need a before snapshot on disk
 * ahead of each recorded save.
 */
#include "WorkerQueue/WorkerQueueFrm.h"
#include "WorkerQueue/InputWorkerQueueNewFrm.h"
#include "WorkersGateway.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "CheckComboBox.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "Kiv.WorkerQueue.ChangeFiles.h"
#include "MergedCellGrid.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "report/Report.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The history list shows times as hours and minutes, so this instant gives the label 15:00, and
// 300 seconds later 15:05. The date also picks the day's before file.
const QDateTime kWqfNow(QDate(2026, 12, 14), QTime(15, 0));

// The queue board over the demo shop: three headships of the shop's ten technicians, each
// waiting in his rotation; the report templates in the station's folder.
class WorkerQueueFrmTest : public DemoShopWindowTest
{
protected:
    // The shop parameters are one global shared by the tests, so the values the layout checks
    // depend on are written afresh here. A test that needs another queue type changes them after
    // this and before open().
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        GetLocalData({}, dir.path());
        QDir().mkpath(dir.filePath(u"Report"_s));
        QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u"/WorkerQueue.fr3"_s,
                    dir.filePath(u"Report/WorkerQueue.fr3"_s));
        TShopWorkerQueueParameter& s = gShopWorkerQueueParameter;
        s.DefaultColWidth = 60;
        s.DefaultRowHeight = 40;
        s.OneRowsWorkerAmount = 10;
        s.IsGridShowTurns = true;
        s.IsGridShowSchedule = true;
        s.WorkerQueueType = 0;
        s.EnableOptimizationDraw = false;
    }
    void TearDown() override
    {
        // The test framework destroys the fixture's members only after TearDown, so without this
        // reset the window would outlive what the base class takes down.
        form.reset();
        DemoShopWindowTest::TearDown();
    }
    TWorkerQueueForm& open()
    {
        // Called late on purpose in many tests: whatever the test has put on the server or into
        // the parameters by now is what the window starts with.
        form = std::make_unique<TWorkerQueueForm>();
        form->resize(1366, 768);
        form->show();
        // The opening test asks for the keyboard focus, which a widget has only in an active
        // window, and the events must run before the window has settled.
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
        return *form;
    }
    void moveOnServer(const QString& aWorker, int aIndex)
    {
        // Writes straight to the table, behind the back of any open window. The filter is the
        // technician alone, so each of his rows gets the index, whatever the headship.
        store().exec(u"UPDATE T_WORKERQUEUE SET F_CURRENTINDEX = ? WHERE F_WORKERID = ?"_s,
                     {aIndex, aWorker});
    }
    // One save of the board as its save leaves the files: the queue as the server now holds
    // it is the after picture, and the reload writes the next before picture.
    void recordSave()
    {
        // Fetched anew on each call, so that it holds the moves made on the server since the last
        // picture.
        TClientDataSet queue;
        TWorkerQueueRuleClient proxy;
        queue.SetData(proxy.GetByShopID(u"001"_s));
        queue.Open();
        // The change record compares with the before file, so SaveBeforeSnapshot must have run
        // once before the first call. A failed ASSERT returns from this helper only: the next
        // before picture is then not written, but the calling test goes on.
        ASSERT_EQ(TWorkerQueueChangeFiles::SaveAfterSnapshotAndChangeRecord(
                      queue, u"001"_s, dir.path(), TWorkerQueueChangeFiles::SavedMessage),
                  TWorkerQueueChangeFiles::SavedMessage);
        // Has to come after the record. Written earlier, it would replace the old picture with the
        // new queue and leave no difference to find.
        TWorkerQueueChangeFiles::SaveBeforeSnapshot(queue, dir.path());
    }

    // A member, so the time already stands still when SetUp runs and until TearDown is over.
    ScopedFixedClock clock{kWqfNow};
    std::unique_ptr<TWorkerQueueForm> form;
};

} // namespace

TEST_F(WorkerQueueFrmTest, OpensOnTheDemoQueueWithEveryHeadshipAndTheFocusInTheSearch)
{
    TWorkerQueueForm& f = open();
    saveScreenshot(f, u"WorkerQueueForm"_s);
    EXPECT_EQ(f.windowTitle(), u"员工排钟"_s);
    // The third page stays hidden until F12 asks for it, see KeysSearchAndSexFilter.
    EXPECT_FALSE(f.pgcWorkerQueue->isTabVisible(2));
    const TWorkerQueueLayout& L = f.Board().Layout();
    // The column count follows from the width: at 1366 pixels it is (1366 - 60 - 60) / 60 = 1246 /
    // 60, which integer division cuts to 20.
    EXPECT_EQ(L.N, (f.width() - 60 - 60) / 60);
    // Cell takes the column first, then the row. Column 0 holds the headship names from row 4
    // down, and the technicians follow from column 1, their numbers ending in a blank.
    EXPECT_EQ(L.Cell(0, 4), u"足疗技师"_s);
    EXPECT_EQ(L.Cell(0, 5), u"推拿技师"_s);
    EXPECT_EQ(L.Cell(0, 6), u"修脚师"_s);
    EXPECT_EQ(L.Cell(1, 4), u"1001 "_s);
    // 足疗技师 has four of the ten technicians: 1001, 1004, 1007 and 1010 in columns 1 to 4. Later
    // tests count on this order.
    EXPECT_EQ(L.Cell(4, 4), u"1010 "_s);
    EXPECT_EQ(L.Cells.size(), 10);
    EXPECT_FALSE(L.Cells.value(QPoint(1, 4)).ScheduleText.isEmpty());
    EXPECT_EQ(f.advsgMain->cell(1, 4), u"1001 "_s);
    EXPECT_TRUE(f.edtSearch->hasFocus());
    EXPECT_TRUE(QFile::exists(TWorkerQueueChangeFiles::BeforeFileName(dir.path(), kWqfNow.date())));
    EXPECT_TRUE(f.rgOrder->isVisibleTo(&f));
}

TEST_F(WorkerQueueFrmTest, PrintsThePictureOfTheGridThroughTheQueueReport)
{
    TWorkerQueueForm& f = open();
    // The checks inside the hook count only if the hook runs. Without this flag a button that does
    // nothing would pass the test.
    bool shown = false;
    f.ShowReport = [&](TReport& r) {
        shown = true;
        EXPECT_TRUE(r.FileName().endsWith(u"Report/WorkerQueue.fr3"_s));
        EXPECT_NE(r.FindObject(u"Picture"), nullptr);
        r.PrepareReport();
        EXPECT_TRUE(r.IsPrepared());
    };
    f.bbtnPrinTForm->click();
    EXPECT_TRUE(shown);
    // The click leaves the grid's picture on disk as well. QImage is null for a file that is
    // absent or unreadable, so one check covers both.
    EXPECT_FALSE(QImage(dir.filePath(u"Photo/WorkerQueue.bmp"_s)).isNull());
}

TEST_F(WorkerQueueFrmTest, ExportsTheGridAsAnHtmlTableUnderTheChosenName)
{
    TWorkerQueueForm& f = open();
    QString offered;
    const QString file = dir.filePath(u"out.xls"_s);
    // Stands in for the file dialog: it notes the offered name and filter, joined by a bar, and
    // returns a path in the test's own folder.
    f.ChooseExportFile = [&](const QString& aName, const QString& aFilter) {
        offered = aName + u'|' + aFilter;
        return file;
    };
    f.bbtnExcel->click();
    EXPECT_EQ(offered, u"排钟表.xls|Excel文件(*.xls)"_s);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(out.readAll());
    // The file is named .xls but its content is HTML text, so it can be read as UTF-8 and
    // searched. The heading cell spans two rows.
    EXPECT_TRUE(html.contains(u"<td rowspan=\"2\">职务</td>"_s)) << html.left(400).toStdString();
    EXPECT_TRUE(html.contains(u"足疗技师"_s));
    EXPECT_TRUE(html.contains(u"1001 "_s));
}

// Two saves recorded on the day: the list shows the newest first, the first one is shown at
// once, and the moved technician is yellow in both pictures.
TEST_F(WorkerQueueFrmTest, TheHistoryPageComparesTwoRecordsSavedInTheDay)
{
    TClientDataSet queue;
    {
        TWorkerQueueRuleClient proxy;
        queue.SetData(proxy.GetByShopID(u"001"_s));
        queue.Open();
    }
    // The starting point of the first record. The moves must come after it, or they would be part
    // of the before picture and not count as changes.
    TWorkerQueueChangeFiles::SaveBeforeSnapshot(queue, dir.path());
    moveOnServer(u"001-0001"_s, 2);
    moveOnServer(u"001-0004"_s, 1);
    recordSave();
    // Gives the second record a time of its own. Without the step both rows would read 15:00 and
    // the order of the list could not be checked.
    Clock::advanceSecs(300);
    moveOnServer(u"001-0007"_s, 9);
    recordSave();

    TWorkerQueueForm& f = open();
    f.pgcWorkerQueue->setCurrentIndex(1);
    QApplication::processEvents();
    saveScreenshot(f, u"WorkerQueueFormHistory"_s);
    ASSERT_EQ(f.lvRecords->topLevelItemCount(), 2);
    EXPECT_EQ(f.lvRecords->topLevelItem(0)->text(0), u"15:05"_s);
    // The second column marks the record on show: "1" for the shown row and "0" for the others.
    // The click on the older row further down swaps the two.
    EXPECT_EQ(f.lvRecords->topLevelItem(0)->text(1), u"1"_s);
    EXPECT_EQ(f.lvRecords->topLevelItem(0)->foreground(0).color(), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(f.lvRecords->topLevelItem(1)->text(0), u"15:00"_s);

    // The newest record moved 001-0007 (place 3 of 足疗技师) to place 9.
    const TWorkerQueueLayout& before = f.BeforeGrid().Layout();
    const TWorkerQueueLayout& after = f.AfterGrid().Layout();
    const QPoint moved = before.FindWorker(u"1007"_s);
    // FindWorker answers with a negative column when the number is not on the board, so this stops
    // the test before a meaningless cell is looked up.
    ASSERT_GE(moved.x(), 0);
    // The flag tells which picture the cell comes from: false for the before grid, true for the
    // after grid.
    EXPECT_EQ(f.Logic().DifferenceColor(before.Cells.value(moved), false), QColor(255, 255, 0));
    EXPECT_EQ(f.Logic().DifferenceColor(after.Cells.value(after.FindWorker(u"1007"_s)), true),
              QColor(255, 255, 0));
    // 1001 moved in the 15:00 save but not in the 15:05 one. He has no colour here because a
    // record is compared with its own before picture, not with the start of the day. An invalid
    // QColor means no difference.
    EXPECT_FALSE(f.Logic()
                     .DifferenceColor(before.Cells.value(before.FindWorker(u"1001"_s)), false)
                     .isValid());

    f.lvRecordsClick(1);
    EXPECT_EQ(f.lvRecords->topLevelItem(1)->text(1), u"1"_s);
    EXPECT_EQ(f.lvRecords->topLevelItem(0)->text(1), u"0"_s);
    // The older record holds the moves of 001-0001 and 001-0004, hence two entries. The same two
    // are expected again after the refresh on an empty day.
    EXPECT_EQ(f.Logic().DifferenceList().size(), 2);

    // A day without records leaves the list's pictures and colours as they were.
    f.dtpHistory->setDate(kWqfNow.date().addDays(-3));
    f.bbtnRefreshClick();
    EXPECT_EQ(f.lvRecords->topLevelItemCount(), 0);
    EXPECT_EQ(f.Logic().DifferenceList().size(), 2);
    EXPECT_EQ(f.BeforeGrid().Layout().Cells.size(), 10);
}

// Another station's record whose before file does not decode: the page says so and keeps
// the pictures it showed.
TEST_F(WorkerQueueFrmTest, ARecordThatDoesNotDecodeLeavesTheGridsAndSaysSo)
{
    TWorkerQueueForm& f = open();
    f.pgcWorkerQueue->setCurrentIndex(1);
    // Kept for the comparison at the end, since a failed read must not clear or shrink the grid.
    const int shown = f.BeforeGrid().Layout().RowCount;
    QFile before(TWorkerQueueChangeFiles::BeforeFileName(dir.path(), kWqfNow.date()));
    // WriteOnly truncates the day's before file, and the text written next breaks off inside a
    // tag, so it can't be parsed as XML.
    ASSERT_TRUE(before.open(QIODevice::WriteOnly));
    before.write("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS");
    before.close();
    // Saving still reports success with the broken file in place. The trouble comes up only when
    // the page reads the record, which is listed all the same.
    recordSave();
    f.bbtnRefreshClick();
    EXPECT_EQ(boxes.lastText(), u"操作记录文件无法读取"_s);
    EXPECT_EQ(f.lvRecords->topLevelItemCount(), 1);
    EXPECT_EQ(f.BeforeGrid().Layout().RowCount, shown);
}

TEST_F(WorkerQueueFrmTest, CopyingTheBeforePictureEditsTheLiveQueue)
{
    TClientDataSet queue;
    {
        TWorkerQueueRuleClient proxy;
        queue.SetData(proxy.GetByShopID(u"001"_s));
        queue.Open();
    }
    TWorkerQueueChangeFiles::SaveBeforeSnapshot(queue, dir.path());
    // The two technicians trade places on the server after the snapshot: the before picture starts
    // with 1001, while the live queue opens with 1004 in front.
    moveOnServer(u"001-0001"_s, 2);
    moveOnServer(u"001-0004"_s, 1);
    recordSave();
    TWorkerQueueForm& f = open();
    EXPECT_EQ(f.Board().Layout().Cell(1, 4), u"1004 "_s);
    f.bbtnCopyToQueue->click();
    EXPECT_EQ(f.Board().Layout().Cell(1, 4), u"1001 "_s);
    EXPECT_GT(f.Logic().cdsWorkerQueue.ChangeCount(), 0); // sent only by a save
}

TEST_F(WorkerQueueFrmTest, KeysSearchAndSexFilter)
{
    TWorkerQueueForm& f = open();
    f.FormKeyDown(Qt::Key_F12);
    ASSERT_TRUE(f.pgcWorkerQueue->isTabVisible(2));
    ASSERT_NE(f.dbgWorkerQueue, nullptr);
    // The grid exists only while its page is shown. The second F12 sets dbgWorkerQueue back to
    // null, so this model is used only up to that point.
    TDataSetModel* m = f.dbgWorkerQueue->model();
    const int state = m->columnOf(u"F_WORKERSTATE"_s);
    // A negative column would mean the field is not in the grid, and cellText must not be asked
    // for it.
    ASSERT_GE(state, 0);
    EXPECT_EQ(m->cellText(0, state), u"待钟"_s);
    f.FormKeyDown(Qt::Key_F12);
    EXPECT_FALSE(f.pgcWorkerQueue->isTabVisible(2));
    EXPECT_EQ(f.dbgWorkerQueue, nullptr);
    f.FormKeyDown(Qt::Key_F11);
    EXPECT_FALSE(f.dbgWorkerIndex->isHidden());

    int prints = 0;
    // Counts reports instead of showing them, so that an Enter which also pressed the print button
    // would be noticed.
    f.ShowReport = [&](TReport&) { ++prints; };
    f.edtSearch->setText(u"1005"_s);
    QTest::keyClick(f.edtSearch, Qt::Key_Return);
    EXPECT_EQ(prints, 0); // Enter searches; it presses no button
    EXPECT_EQ(f.Board().FocusCell(), f.Board().Layout().FindWorker(u"1005"_s));
    // The comparison above would also hold if both sides stood for "not found". Column 1 or higher
    // proves that a technician's cell was reached, as column 0 holds the headships.
    EXPECT_GE(f.Board().FocusCell().x(), 1);

    f.chkMan->click();
    // The two boxes exclude each other: ticking the second takes the tick from the first.
    f.chkWoman->click();
    EXPECT_TRUE(f.chkWoman->isChecked());
    EXPECT_FALSE(f.chkMan->isChecked());
}

TEST_F(WorkerQueueFrmTest, TheDynamicQueueHidesTheOrderChoicesAndKeepsTheIndexModel)
{
    // Both values are set before open(), because the window arranges its controls and its index
    // model by them.
    gShopWorkerQueueParameter.WorkerQueueType = 1;
    gShopWorkerQueueParameter.EnableOptimizationDraw = true;
    TWorkerQueueForm& f = open();
    EXPECT_FALSE(f.rgOrder->isVisibleTo(&f));
    EXPECT_FALSE(f.rgHistoryOrder->isVisibleTo(&f));
    EXPECT_EQ(f.Board().Layout().Cell(0, 0), u"顺序调整"_s);
    EXPECT_EQ(f.Board().Layout().FixedColWidth, 80);
    // Each waiting technician has his next and his original place.
    EXPECT_EQ(f.Logic().cdsWorkerIndex.RecordCount(), 20);
}

TEST_F(WorkerQueueFrmTest, TheToolBarStartsClosedAndArrangingOpensAddingAndOrdering)
{
    TWorkerQueueForm& f = open();
    EXPECT_EQ(f.bbtnBegin->text(), u"开始排钟"_s);
    EXPECT_FALSE(f.bbtnInput->isEnabled());
    EXPECT_FALSE(f.bbtnSort->isEnabled());
    EXPECT_FALSE(f.bbtnSave->isEnabled());
    EXPECT_TRUE(f.cbSchedule->isVisibleTo(&f));
    EXPECT_EQ(f.cbSchedule->currentIndex(), f.cbSchedule->count() - 1);
    // Nobody registered the leave and custom-shift windows.
    EXPECT_FALSE(f.bbtnLeave->isEnabled());
    EXPECT_FALSE(f.bbtnCustomDispose->isEnabled());

    // The fixed queue drags only while arranging.
    const QPoint first = f.Board().Layout().FindWorker(u"1001"_s);
    const QPoint third = f.Board().Layout().FindWorker(u"1007"_s);
    // The same call is made again once arranging is on. Here it must leave no edit behind, which
    // the disabled save button shows.
    f.DragQueueWorker(first, third, false);
    EXPECT_FALSE(f.bbtnSave->isEnabled());

    f.bbtnBegin->click();
    EXPECT_EQ(f.bbtnBegin->text(), u"取消排钟"_s);
    EXPECT_TRUE(f.bbtnInput->isEnabled());
    EXPECT_TRUE(f.bbtnSort->isEnabled());
    f.DragQueueWorker(first, third, false);
    EXPECT_EQ(f.Board().Layout().Cell(third.x(), third.y()), u"1001 "_s);
    EXPECT_TRUE(f.bbtnSave->isEnabled());
    saveScreenshot(f, u"WorkerQueueFormArranging"_s);

    // "取消排钟" drops the edit.
    f.bbtnBegin->click();
    EXPECT_EQ(f.bbtnBegin->text(), u"开始排钟"_s);
    // Cancelling brings 1001 back to his first cell, and with no edit left the save button closes
    // again.
    EXPECT_EQ(f.Board().Layout().Cell(first.x(), first.y()), u"1001 "_s);
    EXPECT_FALSE(f.bbtnSave->isEnabled());
}

TEST_F(WorkerQueueFrmTest, ClickModesDeleteOrAssignTheChosenShift)
{
    TWorkerQueueForm& f = open();
    f.chkDeleteWorker->click();
    EXPECT_EQ(f.lblHint->text(), u"单击员工可删除"_s);
    // The two click modes shut each other out, since a click on a technician can mean only one
    // thing at a time.
    EXPECT_FALSE(f.chkChangeSchedule->isEnabled());
    const QPoint at = f.Board().Layout().FindWorker(u"1004"_s);
    // The deletion works without "开始排钟" having been pressed. The queue closes the gap: 1004 stood
    // second, and 1007 moves up from third place into his cell.
    f.advsgMainClickCell(at.x(), at.y());
    EXPECT_LT(f.Board().Layout().FindWorker(u"1004"_s).x(), 0);
    EXPECT_EQ(f.Board().Layout().Cell(at.x(), at.y()), u"1007 "_s);
    f.chkDeleteWorker->click();
    EXPECT_TRUE(f.chkChangeSchedule->isEnabled());

    // Index -1 is a combo box with nothing chosen. Both the change mode and arranging need a
    // shift, and each refuses with its own message and falls back to its earlier state.
    f.cbSchedule->setCurrentIndex(-1);
    f.chkChangeSchedule->click();
    EXPECT_EQ(boxes.lastText(), u"班次必须选择!"_s);
    EXPECT_FALSE(f.chkChangeSchedule->isChecked());
    f.bbtnBegin->click();
    EXPECT_EQ(boxes.lastText(), u"请选择要调整为的班次名称！"_s);
    EXPECT_EQ(f.bbtnBegin->text(), u"开始排钟"_s);
    f.cbSchedule->setCurrentIndex(1);
    f.chkChangeSchedule->click();
    EXPECT_EQ(f.lblHint->text(), u"单击员工可修改班次"_s);
    const QPoint one = f.Board().Layout().FindWorker(u"1001"_s);
    f.advsgMainClickCell(one.x(), one.y());
    TClientDataSet& q = f.Logic().cdsWorkerQueue;
    // Locate also moves the dataset to the row found, and the next line reads from there, so a
    // failed search has to end the test.
    ASSERT_TRUE(q.Locate(u"F_WORKERID"_s, OleVariant(u"001-0001"_s)));
    EXPECT_EQ(q.FieldByName(u"F_SCHEDULEID")->AsString(), f.cbSchedule->currentData().toString());
}

TEST_F(WorkerQueueFrmTest, ThePickerAddsTheCheckedTechniciansToItsQueue)
{
    TWorkerQueueForm& f = open();
    f.bbtnBegin->click();
    // Takes the place of the modal loop, so the hook has to show the picker itself. Casting to a
    // reference throws if another kind of window is opened, which fails the test.
    f.RunModal = [&](QDialog& d) {
        auto& picker = dynamic_cast<TInputWorkerQueueBaseForm&>(d);
        EXPECT_EQ(picker.windowTitle(),
                  QString(u"选择员工  排钟班次:"_s + f.cbSchedule->currentText()));
        picker.show();
        QApplication::processEvents();
        picker.SetTargetName(u"修脚师"_s);
        picker.TargetChanged();
        picker.chkHideWorkerQueue->click();
        EXPECT_TRUE(picker.Logic().Picked().isEmpty());
        // With nothing picked and the dialog rejected, the queue must stay unedited and the save
        // button closed.
        return int(QDialog::Rejected);
    };
    f.bbtnInputClick();
    EXPECT_FALSE(f.bbtnSave->isEnabled());

    // Changed while the board is open: the parameter is looked at on each request for a picker, so
    // the next one is of the other class.
    gShopWorkerQueueParameter.EnableNewInputWorkerQueueForm = true;
    f.RunModal = [&](QDialog& d) {
        auto& picker = dynamic_cast<TInputWorkerQueueNewForm&>(d);
        picker.show();
        QApplication::processEvents();
        // 足疗技师 and the men of 推拿技师 not yet in it.
        picker.cxCheckComboBox1->SetChecked(1, true);
        picker.chkHideWorkerQueue->click();
        picker.chkSelectAll->click();
        return int(QDialog::Accepted);
    };
    f.bbtnInputClick();
    // Locate gets two fields here, with the values in the order of the names. The technician's
    // number alone could match his row in another headship's queue.
    for (const char16_t* w : {u"001-0002", u"001-0005", u"001-0008"})
        EXPECT_TRUE(f.Logic().cdsWorkerQueue.Locate(
            u"F_WORKERID;F_HEADSHIPID"_s, {OleVariant(QString::fromUtf16(w)), OleVariant(u"01"_s)}))
            << QString::fromUtf16(w).toStdString();
    // The four technicians of 足疗技师 and the three added make seven, so the last one, 1008, stands
    // in column 7.
    EXPECT_EQ(f.Board().Layout().Cell(7, 4), u"1008 "_s);
    EXPECT_TRUE(f.bbtnSave->isEnabled());
}

TEST_F(WorkerQueueFrmTest, ClosingWithUnsavedEditsAsksAndCancelKeepsTheWindow)
{
    // A fixed queue on the server too, so that its refresh orders by the original places.
    store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '0' WHERE F_SHOPID = '001' AND "
                 u"F_ID = 'WorkerQueueType'"_s);
    TWorkerQueueForm& f = open();
    f.bbtnBegin->click();
    f.DragQueueWorker(f.Board().Layout().FindWorker(u"1001"_s),
                      f.Board().Layout().FindWorker(u"1004"_s), true);
    // The answer must be queued before close(), which asks its question at once.
    boxes.answerNext(IDCANCEL);
    f.close();
    EXPECT_TRUE(f.isVisible());
    ASSERT_FALSE(boxes.shown().isEmpty());
    const auto& asked = boxes.shown().last();
    EXPECT_EQ(asked.text, u"您有数据未保存, 是否先保存数据后再关闭?"_s);
    EXPECT_EQ(asked.flags & MB::TYPEMASK, MB::YESNOCANCEL);
    // The flags pack several settings into one number, so each is masked out by itself. The second
    // button of Yes, No and Cancel is No, which makes No the default.
    EXPECT_EQ(asked.flags & MB::DEFMASK, MB::DEFBUTTON2);
    // No closes at once, asked once; the edits stay unsaved.
    boxes.clear();
    boxes.answerNext(IDNO);
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(boxes.shown().size(), 1);
    // Closing only hid the window, as the fixture still owns it. Shown again, it has its unsaved
    // edits and can be closed a second time.
    f.show();
    // Yes saves, then closes; the save's own message is not shown.
    boxes.clear();
    boxes.answerNext(IDYES);
    f.close();
    EXPECT_FALSE(f.isVisible());
    // Exactly one box since the clear: the question itself. A message from the save would make it
    // two.
    EXPECT_EQ(boxes.shown().size(), 1);
    TClientDataSet q;
    q.SetData(TWorkerQueueRuleClient().GetByShopID(u"001"_s));
    ASSERT_TRUE(q.Locate(u"F_WORKERID"_s, OleVariant(u"001-0001"_s)));
    // Read back from the server, not from the window. 1001 was dragged from place 1 onto 1004 in
    // place 2, so 2 must have been stored.
    EXPECT_EQ(q.FieldByName(u"F_CURRENTINDEX")->AsInteger(), 2);
}

TEST_F(WorkerQueueFrmTest, LeaveNeedsRightOneHundredOneAndOpensTheLeaveList)
{
    // Created before open(), as the leave and custom-shift buttons are enabled only when a gateway
    // is there. Without one they stay disabled, see the tool bar test.
    TRecordingWorkersGateway leave;
    TWorkerQueueForm& f = open();
    EXPECT_TRUE(f.bbtnLeave->isEnabled());
    // Rights are counted from 1 and the string from 0, so right 101 is at index 100. It is changed
    // while the window is open: the button stays enabled and the right is looked up at the click.
    gPopedomValue[100] = u'0';
    f.bbtnLeave->click();
    EXPECT_TRUE(leave.Lists.isEmpty());
    EXPECT_TRUE(boxes.lastText().startsWith(u"对不起，您没有"_s)) << boxes.lastText().toStdString();
    gPopedomValue[100] = u'6';
    f.bbtnLeave->click();
    // One entry only: the refused click before it must not have reached the gateway.
    EXPECT_EQ(leave.Lists, QList<bool>{false});
    // The custom shifts come through the same gateway.
    EXPECT_TRUE(f.bbtnCustomDispose->isEnabled());
    f.bbtnCustomDispose->click();
    EXPECT_EQ(leave.CustomShiftOpenings, 1);
}
