/*
 * Tests four windows around workers: card changes, the list of those changes, technician rooms and
 * showcase workers. The tests call the forms' handlers directly, then compare the recorded
 * messages, the grids and the stored rows. Several of them change the database behind an open
 * window, to show what happens when its data has grown old. The shared data sets are filled in
 * SetUp from rows changed just before, so the order there matters.
 */
#include "Worker/ShowWorkerFrm.h"
#include "Worker/WorkerCardChangeBrowseFrm.h"
#include "Worker/WorkerCardChangeFrm.h"
#include "Worker/WorkerRoomFrm.h"

#include "Screenshot.h"
#include "WorkerWindowFixture.h"

#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace worker_side_windows_test {

// The card changes, showcase workers and technician rooms of shop 001: worker 1002 (archive
// 001-0002) holds card OLD2, a hand tag carries card TAG1.
class WorkerSideWindowsTest : public WorkerWindowFixture
{
protected:
    void SetUp() override
    {
        WorkerWindowFixture::SetUp();
        store().exec(u"UPDATE T_WORKER SET F_CARDID = 'OLD2' WHERE F_ARCHIVESID = '001-0002'"_s);
        // MIN(F_ID) picks exactly one tag of the shop, whatever the demo data calls it.
        store().exec(u"UPDATE T_HANDBRAND SET F_CARDID = 'TAG1' WHERE F_ID = (SELECT MIN(F_ID) "
                     u"FROM T_HANDBRAND WHERE F_SHOPID = '001')"_s);
        // The shared data sets are copies, so they are filled after both updates; loaded earlier
        // they would lack cards OLD2 and TAG1.
        CdsDSSM->cdsHandBrand->SetData(THandBrandRuleClient().GetByShopIDForSearch(u"001"_s));
        CdsDSSM->cdsWorkerNameList->SetData(TWorkerRuleClient().GetWorkerList(true));
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
    }
    QString stored(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toString() : u"<none>"_s;
    }
    int count(const QString& sql) { return stored(sql).toInt(); }
    static void typeInto(QLineEdit* aEdit, const QString& aText)
    {
        aEdit->setText(aText);
        // setText resets the modified flag of a QLineEdit, so the flag has to be set afterwards
        // for the box to look typed into.
        aEdit->setModified(true);
    }
};

// A new card change: the worker box checks the number, the new-card box the card; the save
// stores the change with the fee and gives the worker his new card, then starts the next
// change.
TEST_F(WorkerSideWindowsTest, ACardChangeGivesTheWorkerTheNewCardAndStartsTheNext)
{
    TWorkerCardChangeForm form;
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"WorkerCardChangeForm"_s);

    // The refused number comes first and the good one last, so the form is left holding worker
    // 1002 for the card checks that follow.
    const struct
    {
        QString number;
        QString message;
    } workers[] = {{u"9999"_s, u"员工编号[9999]不存在!"_s}, {u"1002"_s, QString()}};
    for (const auto& w : workers) {
        // Emptied on each pass, so an accepted number is seen to leave no message; otherwise the
        // text of the refusal before it would still be there.
        boxes.clear();
        typeInto(form.edtWorker, w.number);
        EXPECT_EQ(form.edtWorkerExit(), w.message.isEmpty()) << w.number.toStdString();
        EXPECT_EQ(boxes.lastText(), w.message);
    }
    // The old card is not typed: it comes with worker 1002, from his stored F_CARDID.
    EXPECT_EQ(form.edtOldCard->text(), u"OLD2"_s);

    // One card taken by a hand tag, one held by another worker and one free. The free card is
    // last, so NEW2 stays in the box for the save.
    const struct
    {
        QString card;
        QString message;
    } cards[] = {{u"TAG1"_s, u"卡号:TAG1已经被手牌占用！"_s},
                 {u"OLD1"_s, u"卡号:OLD1已经被1001号员工使用！"_s},
                 {u"NEW2"_s, QString()}};
    // Given to 1001 after SetUp filled the shared data sets, and the check must still find it; the
    // message names him by number, not by archive.
    store().exec(u"UPDATE T_WORKER SET F_CARDID = 'OLD1' WHERE F_ARCHIVESID = '001-0001'"_s);
    for (const auto& c : cards) {
        boxes.clear();
        typeInto(form.edtNewCard, c.card);
        EXPECT_EQ(form.edtNewCardExit(), c.message.isEmpty()) << c.card.toStdString();
        EXPECT_EQ(boxes.lastText(), c.message);
    }
    form.edtMoney->setText(u"10"_s);
    form.cbbRemark->setEditText(u"丢失"_s);
    ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(stored(u"SELECT F_CARDID FROM T_WORKER WHERE F_ARCHIVESID = '001-0002'"_s),
              u"NEW2"_s);
    // The parts are joined in one query, so one comparison covers the cards, remark, user and
    // shop; a NULL among them would spoil the whole text.
    EXPECT_EQ(stored(u"SELECT F_OLDCARDID || '>' || F_NEWCARDID || ' ' || F_REMARK || ' ' || "
                     u"F_USERNAME || ' ' || F_SHOPID FROM T_WORKERCARDCHANGE"_s),
              u"OLD2>NEW2 丢失 admin 001"_s);
    EXPECT_EQ(stored(u"SELECT F_MONEY FROM T_WORKERCARDCHANGE"_s), money(u"10"_s));
    // The next change starts empty, the worker box focused.
    EXPECT_TRUE(form.edtWorker->text().isEmpty());
    // The data set already stands on a fresh row with F_ID -10000, and the fee is back to 0
    // instead of the 10 just saved.
    EXPECT_EQ(form.Logic().cdsCardChange.FieldByName(u"F_ID")->AsString(), u"-10000"_s);
    EXPECT_EQ(form.edtMoney->text(), u"0"_s);
}

// The worker's card changed at another station after the window read it: the server refuses
// and nothing is stored. A change of the fee alone goes without the worker's row.
TEST_F(WorkerSideWindowsTest, ACardChangedElsewhereIsRefusedAndAFeeAloneIsSaved)
{
    {
        // The inner block destroys this form before the second one opens, so the second reads the
        // worker anew.
        TWorkerCardChangeForm form;
        typeInto(form.edtWorker, u"1002"_s);
        ASSERT_TRUE(form.edtWorkerExit());
        // The form has read OLD2 by now, and the row changes to ELSE behind it. The save must
        // notice that the card it read is no longer the stored one.
        store().exec(u"UPDATE T_WORKER SET F_CARDID = 'ELSE' WHERE F_ARCHIVESID = '001-0002'"_s);
        typeInto(form.edtNewCard, u"NEW2"_s);
        form.edtMoney->setText(u"5"_s);
        EXPECT_FALSE(form.bbtnSaveClick());
        EXPECT_TRUE(boxes.lastText().startsWith(u"保存失败:"_s)) << boxes.lastText().toStdString();
        // The window puts its own opening before the server's reason, so both parts are looked
        // for.
        EXPECT_TRUE(boxes.lastText().contains(u"员工的卡号已经改变"_s));
        // Neither half may be stored: no change row, and the worker keeps ELSE instead of getting
        // NEW2.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERCARDCHANGE"_s), 0);
        EXPECT_EQ(stored(u"SELECT F_CARDID FROM T_WORKER WHERE F_ARCHIVESID = '001-0002'"_s),
                  u"ELSE"_s);
    }
    TWorkerCardChangeForm form;
    typeInto(form.edtWorker, u"1002"_s);
    ASSERT_TRUE(form.edtWorkerExit());
    // The new-card box is left empty, so F_NEWCARDID is stored as NULL, which the query below
    // turns into "-". The worker must keep his card ELSE and not lose it to the empty box.
    form.edtMoney->setText(u"20"_s);
    form.cbbRemark->setEditText(u"坏了"_s);
    ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(stored(u"SELECT COALESCE(F_NEWCARDID, '-') || ' ' || F_REMARK FROM "
                     u"T_WORKERCARDCHANGE"_s),
              u"- 坏了"_s);
    EXPECT_EQ(stored(u"SELECT F_CARDID FROM T_WORKER WHERE F_ARCHIVESID = '001-0002'"_s),
              u"ELSE"_s);
}

// The browse window lists the month's changes with the fee sum; a change another station
// deleted already is reported, a stored one is deleted after the question.
TEST_F(WorkerSideWindowsTest, TheBrowseWindowListsAndDeletesTheChanges)
{
    // Both rows are dated 5 March 2024 and show up without the test setting a period, so they must
    // lie within the one the window opens with.
    for (const auto& [id, fee] :
         {std::pair{u"001-C1"_s, u"10"_s}, std::pair{u"001-C2"_s, u"5.5"_s}})
        store().exec(u"INSERT INTO T_WORKERCARDCHANGE (F_ID, F_SHOPID, F_DATETIME, F_WORKERID, "
                     u"F_OLDCARDID, F_NEWCARDID, F_MONEY, F_USERNAME) VALUES (?, '001', ?, "
                     u"'001-0002', 'A', 'B', ?, 'admin')"_s,
                     {id, QDateTime(QDate(2024, 3, 5), QTime(9, 0)), money(fee)});
    TWorkerCardChangeBrowseForm form;
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    TDataSetModel* m = form.grdWorkerCardChangeBrowse->model();
    ASSERT_EQ(m->rowCount(), 2);
    // The row stores archive 001-0002; the grid shows the worker's number for it.
    EXPECT_EQ(m->data(m->index(0, m->columnOf(u"F_WORKERID"_s))).toString(), u"1002"_s);
    saveScreenshot(form, u"WorkerCardChangeBrowseForm"_s);

    TWorkerCardChangeForm* opened = nullptr;
    // Editor() gives access to a function shared by all windows of this type. The replacement
    // inspects the editor instead of running it, which would wait for a user. An existing change
    // opens with its worker fixed, so the worker box is disabled.
    TWorkerCardChangeBrowseForm::Editor() = [&](TWorkerCardChangeForm& aEditor) {
        opened = &aEditor;
        EXPECT_FALSE(aEditor.edtWorker->isEnabled());
        EXPECT_EQ(aEditor.edtWorker->text(), u"1002"_s);
    };
    form.grdWorkerCardChangeBrowse->view()->setCurrentIndex(m->index(0, 0));
    form.bbtnEditClick();
    EXPECT_NE(opened, nullptr);
    // Put back at once: the replacement refers to the local variable opened and would outlive it.
    TWorkerCardChangeBrowseForm::Editor() = [](TWorkerCardChangeForm& aEditor) { aEditor.exec(); };

    form.grdWorkerCardChangeBrowse->view()->setCurrentIndex(m->index(0, 0));
    // The row vanishes from the table while the grid still shows it. The test counts on row 0
    // being 001-C1; with 001-C2 there the delete would succeed.
    store().exec(u"DELETE FROM T_WORKERCARDCHANGE WHERE F_ID = '001-C1'"_s);
    boxes.answerNext(IDYES);
    EXPECT_FALSE(form.bbtnDeleteClick());
    EXPECT_EQ(boxes.lastText(), u"未找到要删除的数据,可能已经删除了!"_s);
    form.bbtnRefreshClick();
    // The same model pointer is read after the refresh, so the grid must keep its model and only
    // change the rows in it.
    ASSERT_EQ(m->rowCount(), 1);
    form.grdWorkerCardChangeBrowse->view()->setCurrentIndex(m->index(0, 0));
    boxes.answerNext(IDYES);
    EXPECT_TRUE(form.bbtnDeleteClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERCARDCHANGE"_s), 0);
    // The deleted row leaves the grid without another refresh.
    EXPECT_EQ(m->rowCount(), 0);
}

// A new room takes the next numeric code; a room without a name is refused.
TEST_F(WorkerSideWindowsTest, ANewRoomTakesTheNextCodeAndNeedsAName)
{
    store().exec(u"DELETE FROM T_WORKERROOM"_s);
    // Codes 01 to 09 are taken, so the next one has to pass from a leading zero to 10.
    for (int i = 1; i <= 9; ++i)
        store().exec(u"INSERT INTO T_WORKERROOM (F_ID, F_SHOPID, F_NAME) VALUES (?, '001', ?)"_s,
                     {u"0%1"_s.arg(i), u"房%1"_s.arg(i)});
    TWorkerRoomForm form;
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    form.bbtnAddClick();
    EXPECT_EQ(form.Logic().Rows().FieldByName(u"F_ID")->AsString(), u"10"_s);
    saveScreenshot(form, u"WorkerRoomForm"_s);
    // The refusal leaves the new row open: the name typed next goes into it and it is saved under
    // the same code 10.
    EXPECT_FALSE(form.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"技师房名称不能为空"_s);
    form.dbeName->setText(u"休息室"_s);
    // In Qt setText does not emit textEdited, which belongs to typing by the user, so the test
    // emits it itself for whatever listens to it.
    form.dbeName->textEdited(u"休息室"_s);
    ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(stored(u"SELECT F_NAME || ' ' || F_SHOPID FROM T_WORKERROOM WHERE F_ID = '10'"_s),
              u"休息室 001"_s);
}

// The batch panel adds the chosen workers the type does not list yet; the save keys them.
TEST_F(WorkerSideWindowsTest, TheBatchAddsOnlyWorkersNotListedUnderTheType)
{
    // The types are replaced as a whole so that the number of tabs is known: one for each of the
    // two inserted.
    store().exec(u"DELETE FROM T_SHOWWORKERTYPE"_s);
    store().exec(u"INSERT INTO T_SHOWWORKERTYPE (F_ID, F_NAME) VALUES ('01', '明星技师'), ('02', "
                 u"'新人')"_s);
    // Worker 001-0001 is listed under type 01 beforehand; he is the one the batch has to skip.
    store().exec(
        u"INSERT INTO T_SHOWWORKER (F_AUTOID, F_TYPEID, F_SHOPID, F_WORKERID) VALUES (900000, "
        u"'01', '001', '001-0001')"_s);
    TShowWorkerForm form;
    ASSERT_TRUE(form.Usable());
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.tabTypes->count(), 2);
    EXPECT_EQ(form.grdShowWorker->model()->rowCount(), 1);
    saveScreenshot(form, u"ShowWorkerForm"_s);

    form.btnBatchAddClick();
    // isVisible is true only when the parents are shown too, so this check depends on the show()
    // above.
    EXPECT_TRUE(form.pnlBatch->isVisible());
    // Saving is barred while the batch panel is open; the test closes the panel before it saves.
    EXPECT_FALSE(form.bbtnSave->isEnabled());
    boxes.clear();
    EXPECT_FALSE(form.btnBatchOkClick());
    EXPECT_EQ(boxes.lastText(), u"请选择需要展示的项目！"_s);
    // The state is set for every entry, ticked or not, so earlier ticks cannot slip in. The
    // entries are worker numbers, not archives.
    for (int i = 0; i < form.lstWorkers->count(); ++i) {
        const QString n = form.lstWorkers->item(i)->text();
        form.lstWorkers->item(i)->setCheckState(n == u"1001"_s || n == u"1002"_s ? Qt::Checked
                                                                                 : Qt::Unchecked);
    }
    form.MoveChecked(true);
    // Both move over, although 1001 is already listed: the choice itself is not filtered. The
    // duplicate is dropped when the batch is confirmed, which is why the grid later has 2 rows and
    // not 3.
    ASSERT_EQ(form.lstChosen->count(), 2);
    saveScreenshot(form, u"ShowWorkerForm-batch"_s);
    EXPECT_TRUE(form.btnBatchOkClick());
    EXPECT_EQ(form.lstChosen->count(), 0);
    form.btnBatchClose->click();
    // The batch's rows stay on screen until saved: the close does not reload them away.
    EXPECT_EQ(form.grdShowWorker->model()->rowCount(), 2);
    ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    // Counts only rows with a positive F_AUTOID, so the row added by the batch must have received
    // its key in the save.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SHOWWORKER WHERE F_TYPEID = '01' AND F_AUTOID > 0"_s),
              2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SHOWWORKER WHERE F_WORKERID = '001-0002'"_s), 1);

    // Another shop's rows are looked at, not changed.
    form.cbbShop->setCurrentText(u"002"_s);
    // The shop chosen in the box is followed by a refresh before the buttons are checked; shop 002
    // is not the fixture's own shop 001.
    form.bbtnRefreshClick();
    EXPECT_FALSE(form.bbtnAdd->isEnabled());
    EXPECT_FALSE(form.btnBatchAdd->isEnabled());
}

} // namespace worker_side_windows_test
