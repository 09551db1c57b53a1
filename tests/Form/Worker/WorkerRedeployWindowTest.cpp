#include "Worker/WorkerRedeployEditFrm.h"
#include "Worker/WorkerRedeployFrm.h"

#include "Screenshot.h"
#include "WorkerWindowFixture.h"

#include "CheckComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace worker_redeploy_window_test {

// Transfers on the demo chain on 10 March 2024: 1001 (001-0001) of shop 001 goes to shop
// 002; 1003 (001-0003) has left.
class WorkerRedeployWindowTest : public WorkerWindowFixture
{
protected:
    void SetUp() override
    {
        WorkerWindowFixture::SetUp();
        store().exec(u"UPDATE T_WORKER SET F_STATE = '离职' WHERE F_ARCHIVESID = '001-0003'"_s);
    }
    QString worker(const QString& archive)
    {
        QSqlQuery q =
            store().exec(u"SELECT F_ID, F_SHOPID, COALESCE(F_HEADSHIPID, '-') FROM T_WORKER WHERE "
                         u"F_ARCHIVESID = ?"_s,
                         {archive});
        return q.next() ? u"%1 %2 %3"_s.arg(q.value(0).toString(), q.value(1).toString(),
                                            q.value(2).toString())
                        : u"<none>"_s;
    }
    QString transfers()
    {
        QSqlQuery q = store().exec(u"SELECT F_WORKERID, F_ARCHIVESID, F_SHOPID, F_NEWSHOPID, "
                                   u"F_NEWWORKERID, F_DUTY FROM T_REDEPLOY ORDER BY F_AUTOID"_s);
        QStringList rows;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < 6; ++i)
                row << q.value(i).toString();
            rows << row.join(u' ');
        }
        return rows.join(u" | "_s);
    }
    // The editor filled for 1001's move to shop 002 as number 2101, a 推拿技师.
    static void fillMove(TWorkerRedeployEdiTForm& form, const QString& aNumber = u"1001"_s,
                         const QString& aNewNumber = u"2101"_s)
    {
        form.dbeWorkerId->setText(aNumber);
        form.WorkerExit();
        form.dblcbNewShopId->setCurrentIndex(form.dblcbNewShopId->findData(u"002"_s));
        form.dbeNewDept->setText(u"足疗部"_s);
        form.dbeNewWorkerId->setText(aNewNumber);
        form.dblcbDuty->setCurrentIndex(form.dblcbDuty->findText(u"推拿技师"_s));
    }
};

// A worker moves: the transfer row keeps his old number and shop, his record takes the new
// number, shop and headship, and the window is ready for the next transfer.
TEST_F(WorkerRedeployWindowTest, AWorkerMovesWithHisNewNumberShopAndHeadship)
{
    TWorkerRedeployEdiTForm form;
    form.SetAutoID(-1);
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    fillMove(form);
    EXPECT_FALSE(form.lblName->text().isEmpty());
    EXPECT_EQ(form.dblcbShopId->currentData().toString(), u"001"_s);
    form.dbeNewWorkerId->setFocus();
    saveScreenshot(form, u"WorkerRedeployEdiTForm"_s);

    ASSERT_TRUE(form.SaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(transfers(), u"1001 001-0001 001 002 2101 推拿技师"_s);
    EXPECT_EQ(worker(u"001-0001"_s), u"2101 002 02"_s);
    EXPECT_TRUE(form.Logic().IsNew());
    EXPECT_TRUE(form.dbeWorkerId->text().isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
}

// The worker save after a stored transfer fails: the window says so, offers it again, and
// the retry moves him without a second transfer row.
TEST_F(WorkerRedeployWindowTest, AFailedWorkerUpdateIsOfferedAgain)
{
    // Another worker at work holds 1001's card: the server refuses 1001's save.
    store().exec(u"UPDATE T_WORKER SET F_CARDID = 'K-77' WHERE F_ARCHIVESID IN ('001-0001', "
                 u"'001-0002')"_s);
    TWorkerRedeployEdiTForm form;
    form.SetAutoID(-1);
    fillMove(form);
    boxes.answerNext(IDNO);
    EXPECT_FALSE(form.SaveClick());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.lastText().startsWith(u"调动记录已保存,但职员的工号、店号和职务没有更新:"_s))
        << boxes.lastText().toStdString();
    EXPECT_TRUE(boxes.lastText().contains(u"K-77"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(transfers(), u"1001 001-0001 001 002 2101 推拿技师"_s);
    EXPECT_EQ(worker(u"001-0001"_s), u"1001 001 01"_s);
    EXPECT_TRUE(form.Logic().HasPendingWorkerUpdate());

    // The card is sorted out; saving again moves the worker only.
    store().exec(u"UPDATE T_WORKER SET F_CARDID = NULL WHERE F_ARCHIVESID = '001-0002'"_s);
    ASSERT_TRUE(form.SaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(transfers(), u"1001 001-0001 001 002 2101 推拿技师"_s);
    EXPECT_EQ(worker(u"001-0001"_s), u"2101 002 02"_s);
    EXPECT_FALSE(form.Logic().HasPendingWorkerUpdate());

    // Answering Yes retries at once.
    store().exec(u"UPDATE T_WORKER SET F_CARDID = 'K-78' WHERE F_ARCHIVESID IN ('001-0004', "
                 u"'001-0002')"_s);
    boxes.clear();
    fillMove(form, u"1004"_s, u"2104"_s);
    boxes.answerNext(IDYES);
    store().exec(u"UPDATE T_WORKER SET F_CARDID = NULL WHERE F_ARCHIVESID = '001-0002'"_s);
    // The conflict is gone before the first try here: no question at all.
    ASSERT_TRUE(form.SaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(worker(u"001-0004"_s), u"2104 002 02"_s);
}

// What the editor refuses before anything is stored.
TEST_F(WorkerRedeployWindowTest, RefusalsStoreNothing)
{
    struct Case
    {
        QString number;
        QString newNumber;
        QString message;
    };
    const Case cases[] = {
        {QString(), u"2101"_s, u"工号不能为空！"_s},
        {u"1001"_s, QString(), u"请输入新工号"_s},
        {u"1001"_s, u"1002"_s, u"您输入的新工号已存在,请检查!"_s},
    };
    for (const Case& c : cases) {
        TWorkerRedeployEdiTForm form;
        form.SetAutoID(-1);
        fillMove(form, c.number, c.newNumber);
        boxes.clear();
        EXPECT_FALSE(form.SaveClick()) << c.message.toStdString();
        EXPECT_EQ(boxes.lastText(), c.message);
    }
    // A worker who has left, and a number nobody has.
    for (const QString& number : {u"1003"_s, u"9999"_s}) {
        TWorkerRedeployEdiTForm form;
        form.SetAutoID(-1);
        boxes.clear();
        form.dbeWorkerId->setText(number);
        EXPECT_FALSE(form.WorkerExit());
        EXPECT_EQ(boxes.lastText(), u"您输入的职员不存在,请检查!"_s);
        EXPECT_EQ(boxes.shown().first().text,
                  number == u"1003"_s ? u"您输入的职员已离职!"_s : u"您输入的职员不存在,请检查!"_s);
    }
    EXPECT_TRUE(transfers().isEmpty());
    EXPECT_EQ(worker(u"001-0001"_s), u"1001 001 01"_s);
}

// The list: its period, an open period without dates, and a deletion.
TEST_F(WorkerRedeployWindowTest, TheListShowsThePeriodsTransfersAndDeletesOne)
{
    for (const auto& [id, day] : {std::pair{7, u"2024-03-01"_s}, std::pair{8, u"2023-01-05"_s}})
        store().exec(u"INSERT INTO T_REDEPLOY (F_AUTOID, F_DATE, F_WORKERID, F_SHOPID, "
                     u"F_NEWSHOPID, F_NEWWORKERID, F_ARCHIVESID, F_USERID) VALUES (?, ?, '1005', "
                     u"'001', '002', '2105', '001-0005', 'admin')"_s,
                     {id, QDate::fromString(day, Qt::ISODate)});
    TWorkerRedeployForm list;
    list.resize(1366, 768);
    list.show();
    QApplication::processEvents();
    EXPECT_EQ(list.Rows().RecordCount(), 1);
    saveScreenshot(list, u"WorkerRedeployForm"_s);
    list.chkStart->setChecked(false);
    list.chkEnd->setChecked(false);
    list.LoadList();
    EXPECT_EQ(list.Rows().RecordCount(), 2);

    list.Rows().Locate(u"F_AUTOID"_s, OleVariant(8));
    boxes.answerNext(IDYES);
    EXPECT_TRUE(list.DeleteClick());
    EXPECT_EQ(list.Rows().RecordCount(), 1);
    EXPECT_EQ(transfers(), u"1005 001-0005 001 002 2105 "_s);
}

} // namespace worker_redeploy_window_test
