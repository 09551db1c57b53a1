/*
 * Drives the reward and penalty list and its editor against a test store and checks what they
 * show, ask and store. The fixture adds one type and two rows on top of the base set-up, and the
 * tests call the windows' own handlers or click their buttons. Results are read back from the
 * list's data set, from the recorded message boxes or by SQL. Dialogs for export and print are
 * replaced by hooks, so a test runs through without a user.
 */
#include "Worker/HortativeFrm.h"
#include "Worker/WorkerReports.h"

#include "Screenshot.h"
#include "WorkerWindowFixture.h"

#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace hortative_window_test {

// Rewards and penalties of shop 001 on 10 March 2024 with the type 迟到罚款 (H1): 701 of 1001
// a week ago, 702 of 1002 two months ago.
class HortativeWindowTest : public WorkerWindowFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs before the inserts, which go through the store it shares with the
        // tests.
        WorkerWindowFixture::SetUp();
        store().exec(u"INSERT INTO T_HORTATIVETYPE (F_ID, F_NAME) VALUES ('H1', '迟到罚款')"_s);
        // The placeholders fill in reading order: date and money of 701, then date and money of
        // 702.
        store().exec(u"INSERT INTO T_HORTATIVE (F_AUTOID, F_DATETIME, F_WORKERID, F_REASON, "
                     u"F_MONEY, F_USERID, F_SHOPID, F_TYPEID) VALUES (701, ?, '001-0001', '迟到', "
                     u"?, 'admin', '001', 'H1'), (702, ?, '001-0002', '早退', ?, 'admin', '001', "
                     u"'H1')"_s,
                     {QDateTime(QDate(2024, 3, 3), QTime(9, 0)), money(u"-20"_s),
                      QDateTime(QDate(2024, 1, 5), QTime(9, 0)), money(u"-10"_s)});
    }
};

// The list's month, an open period, one worker typed, and the worker shown as number-name.
TEST_F(HortativeWindowTest, TheListReadsItsPeriodAndTheTypedWorker)
{
    THortativeBrowseForm list;
    // Freshly opened, the list is bounded by its default period, which takes in 3 March (701) and
    // leaves out 5 January (702).
    ASSERT_EQ(list.Rows().RecordCount(), 1);
    // Five characters cover "1001-"; the name behind the dash is left unchecked.
    EXPECT_EQ(list.grid->model()->index(0, 2).data().toString().left(5), u"1001-"_s);
    list.chkStart->setChecked(false);
    list.chkEnd->setChecked(false);
    list.LoadData();
    EXPECT_EQ(list.Rows().RecordCount(), 2);
    list.edtWorker->setText(u"1002"_s);
    list.LoadData();
    // The typed number 1002 has to find the row stored under archive number 001-0002.
    ASSERT_EQ(list.Rows().RecordCount(), 1);
    EXPECT_EQ(list.Rows().FieldByName(u"F_AUTOID")->AsInteger(), 702);
    list.edtWorker->clear();
    list.LoadData();
    list.resize(1366, 768);
    list.show();
    QApplication::processEvents();
    saveScreenshot(list, u"HortativeBrowseForm"_s);

    // Deleting from an empty list asks nothing.
    list.edtWorker->setText(u"9999"_s);
    list.LoadData();
    // Earlier boxes are dropped so that the count of 1 below speaks for the delete alone.
    boxes.clear();
    EXPECT_FALSE(list.DeleteClick());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.lastText(), u"没有可删除的数据！"_s);
}

// The list exports the rows shown to ".xlsx" under its caption's name, prints the grid as
// shown, and "还原表格" puts a moved column back after asking.
TEST_F(HortativeWindowTest, TheListExportsPrintsAndRestoresItsGrid)
{
    THortativeBrowseForm list;
    list.chkStart->setChecked(false);
    list.chkEnd->setChecked(false);
    list.LoadData();
    QString offered;
    const QString file = dir.filePath(u"out.xlsx"_s);
    // The hook stands in for the file dialog: it notes the suggested name and returns a path in
    // the test's folder.
    list.ChooseExportFile = [&](const QString& aName, const QString&) {
        offered = aName;
        return file;
    };
    list.btnExport->click();
    EXPECT_EQ(offered, u"奖惩管理.xlsx"_s);
    EXPECT_GT(QFileInfo(file).size(), 0);

    int printed = 0;
    // GridPreview() is reached through the class, not the window, and its lambda refers to locals
    // of this test. It is therefore emptied right after the click, before those locals go.
    TWorkerReports::GridPreview() = [&](TDataSetGrid& aGrid) {
        EXPECT_EQ(&aGrid, list.grid);
        ++printed;
    };
    list.btnPrint->click();
    TWorkerReports::GridPreview() = {};
    EXPECT_EQ(printed, 1);

    QHeaderView* header = list.grid->view()->horizontalHeader();
    // Column 0 moves to position 5 and column 1 slides to the front, so logicalIndex(0) is 1 until
    // the grid is restored.
    header->moveSection(0, 5);
    // The answer is queued before the call that asks. IDNO must leave the moved column where it
    // is.
    boxes.answerNext(IDNO);
    list.RestoreGridClick();
    EXPECT_NE(header->logicalIndex(0), 0);
    boxes.answerNext(IDYES);
    list.RestoreGridClick();
    EXPECT_EQ(boxes.lastText(), u"您真的要还原表格吗？"_s);
    EXPECT_EQ(header->logicalIndex(0), 0);
}

// A new penalty needs its worker; stored with his archive number, money and points.
TEST_F(HortativeWindowTest, ANewPenaltyNeedsItsWorkerAndKeepsMoneyAndPoints)
{
    THortativeEdiTForm form;
    form.SetAutoID(-1);
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    EXPECT_FALSE(form.SaveClick());
    EXPECT_EQ(boxes.lastText(), u"工号不能为空！"_s);
    // The blank after 1003 keeps a longer number with the same start from matching. If nothing
    // matches, at stays -1 and the assertion stops the test before an index is set.
    int at = -1;
    for (int i = 0; i < form.cbbWorker->count(); ++i)
        if (form.cbbWorker->itemText(i).startsWith(u"1003 "_s))
            at = i;
    ASSERT_GE(at, 0);
    form.cbbWorker->setCurrentIndex(at);
    form.cbbType->setCurrentIndex(form.cbbType->findData(u"H1"_s));
    form.edtReason->setText(u"未打卡"_s);
    form.edtMoney->setText(u"-15.50"_s);
    form.edtIntegral->setText(u"-2"_s);
    form.edtReason->setFocus();
    saveScreenshot(form, u"HortativeEdiTForm"_s);
    ASSERT_TRUE(form.SaveClick()) << boxes.lastText().toStdString();
    // The reason serves as the key, since neither seeded row uses it.
    QSqlQuery q = store().exec(u"SELECT F_WORKERID, F_MONEY, F_INTEGRAL, F_SHOPID, F_TYPEID "
                               u"FROM T_HORTATIVE WHERE F_REASON = '未打卡'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"001-0003"_s);
    EXPECT_EQ(q.value(1).toString(), money(u"-15.50"_s));
    EXPECT_EQ(q.value(2).toString(), money(u"-2"_s));
    // Shop and type are joined into one comparison: "001" + "H1".
    EXPECT_EQ(q.value(3).toString() + q.value(4).toString(), u"001H1"_s);
    // After a successful save the editor still stands on a new record.
    EXPECT_TRUE(form.IsNew());
}

} // namespace hortative_window_test
