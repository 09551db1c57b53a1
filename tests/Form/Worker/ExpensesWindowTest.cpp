#include "Worker/ExpensesFrm.h"

#include "Screenshot.h"
#include "WorkerWindowFixture.h"

#include "ParameterRecord.h"
#include "WorkersGateway.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace expenses_window_test {

// Worker expenses of shop 001 on 10 March 2024 with the types 培训费 (E1) and 服装费 (E2):
// 601 was entered five months ago and falls due tomorrow, 602 is done, 603 is due in a month.
class ExpensesWindowTest : public WorkerWindowFixture
{
protected:
    void SetUp() override
    {
        WorkerWindowFixture::SetUp();
        savedShop = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter.RizivExpenses = 3;
        store().exec(u"INSERT INTO T_EXPENSESTYPE (F_ID, F_NAME) VALUES ('E1', '培训费'), "
                     u"('E2', '服装费')"_s);
        auto add = [this](int id, const QDate& entered, const QDate& due, int complete) {
            store().exec(u"INSERT INTO T_EXPENSES (F_AUTOID, F_SHOPID, F_EXPENSESTYPEID, "
                         u"F_USERNAME, F_DATE, F_WORKERID, F_TRANSACTDATE, F_ISINCOME, F_MONEY, "
                         u"F_ISCOMPLETE) VALUES (?, '001', 'E1', 'admin', ?, '001-0001', ?, 0, "
                         u"?, ?)"_s,
                         {id, entered, due, money(u"50"_s), complete});
        };
        add(601, QDate(2023, 10, 10), QDate(2024, 3, 11), 0);
        add(602, QDate(2024, 3, 1), QDate(2024, 3, 9), 1);
        add(603, QDate(2024, 3, 2), QDate(2024, 4, 10), 0);
    }
    void TearDown() override
    {
        gShopWorkerQueueParameter = savedShop;
        WorkerWindowFixture::TearDown();
    }
    static QStringList keys(TClientDataSet& aRows)
    {
        QStringList out;
        for (aRows.First(); !aRows.Eof(); aRows.Next())
            out << aRows.FieldByName(u"F_AUTOID")->AsString();
        out.sort();
        return out;
    }

    TShopWorkerQueueParameter savedShop;
};

// The entry-date mode lists the last three months; the reminder mode the open records due
// within the shop's days, whatever the dates say; the texts are the users'.
TEST_F(ExpensesWindowTest, TheReminderModeListsTheDueRecordsAndIgnoresTheDates)
{
    TExpensesBrowseForm list;
    EXPECT_EQ(keys(list.Rows()), (QStringList{u"602"_s, u"603"_s}));
    list.SetAwoke(true);
    EXPECT_EQ(keys(list.Rows()), QStringList{u"601"_s});
    EXPECT_FALSE(list.dtpStart->isEnabled());
    TDataSetModel* model = list.grid->model();
    auto cell = [&](const QString& field) {
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == field)
                return model->index(0, c).data().toString();
        return QString();
    };
    EXPECT_EQ(cell(u"员工工号"_s), u"1001"_s);
    EXPECT_EQ(cell(u"费用类型"_s), u"培训费"_s);
    EXPECT_EQ(cell(u"收入或支出"_s), u"支出"_s);
    EXPECT_EQ(cell(u"是否完成"_s), u"未完成"_s);
    list.resize(1366, 768);
    list.show();
    QApplication::processEvents();
    saveScreenshot(list, u"ExpensesBrowseForm"_s);

    // The workers gateway opens the list in the same mode.
    TWorkersGateway::InstallSideRecords(TWorkerSideRecord::Expenses, &TExpensesBrowseForm::Open);
    EXPECT_TRUE(TWorkersGateway::HasSideRecords(TWorkerSideRecord::Expenses));
    TWorkersGateway::InstallSideRecords(TWorkerSideRecord::Expenses, {});
}

// A new expense by the worker's number is stored with his archive number and its money to
// the cent; the editor starts the next one.
TEST_F(ExpensesWindowTest, ANewExpenseIsStoredWithTheArchiveNumberAndItsMoney)
{
    TExpensesEdiTForm form;
    form.SetAutoID(-1);
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    form.cbbType->setCurrentIndex(form.cbbType->findData(u"E2"_s));
    form.cbbWorker->setCurrentIndex(form.cbbWorker->findText(u"1002"_s));
    form.dtpTransact->setDate(QDate(2024, 3, 12));
    form.cbbIncome->setCurrentIndex(1);
    form.edtMoney->setText(u"120.55"_s);
    form.edtRemark->setText(u"工服"_s);
    form.edtMoney->setFocus();
    saveScreenshot(form, u"ExpensesEdiTForm"_s);
    ASSERT_TRUE(form.SaveClick()) << boxes.lastText().toStdString();
    QSqlQuery q = store().exec(u"SELECT F_WORKERID, F_EXPENSESTYPEID, F_ISINCOME, F_MONEY, "
                               u"F_SHOPID, F_USERNAME FROM T_EXPENSES WHERE F_REMARK = '工服'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"001-0002"_s);
    EXPECT_EQ(q.value(1).toString(), u"E2"_s);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toString(), money(u"120.55"_s));
    EXPECT_EQ(q.value(4).toString() + q.value(5).toString(), u"001admin"_s);
    EXPECT_TRUE(form.IsNew());
}

// Deleting asks first, then needs right 197.
TEST_F(ExpensesWindowTest, ADeletionAsksThenNeedsItsRight)
{
    TExpensesBrowseForm list;
    ASSERT_TRUE(list.Rows().Locate(u"F_AUTOID"_s, OleVariant(603)));
    gPopedomValue[197 - 1] = u'0';
    boxes.answerNext(IDYES);
    EXPECT_FALSE(list.DeleteClick());
    EXPECT_EQ(boxes.lastText(), u"对不起,您没有此项操作的权限!"_s);
    gPopedomValue = QString(400, u'6');
    ASSERT_TRUE(list.Rows().Locate(u"F_AUTOID"_s, OleVariant(603)));
    boxes.answerNext(IDYES);
    EXPECT_TRUE(list.DeleteClick());
    EXPECT_EQ(boxes.lastText(), u"删除成功!"_s);
    EXPECT_EQ(keys(list.Rows()), QStringList{u"602"_s});
}

} // namespace expenses_window_test
