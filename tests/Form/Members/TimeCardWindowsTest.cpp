/*
 * Runs the time-card windows against a test server: purchases raise a member's count, uses lower
 * it, deletions undo either, and the browse lists show the outcome. The tests call the forms'
 * handlers directly instead of clicking, then check through SQL on the server's store, the forms'
 * own datasets and the last text given to a recording message box. The fixture sets the login
 * globals before a window is made and clears them afterwards. Within a test the steps build on
 * counts left by earlier ones, so their order matters.
 */
#include "MemberAmounTFrm.h"
#include "MemberCostEdiTFrm.h"
#include "MenberByTimeBrowseFrm.h"
#include "SupplementAmountEdiTFrm.h"
#include "TimeCardRecordsFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ShopRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace time_card_windows_test {

// Must exist in the server's demo data: dbeMemberIDExit has to accept it, and the count queries
// are keyed on it.
const QString kMember = u"A0000001"_s;

// The demo shop 001 on loopback, the administrator logged in, no time-card purchases yet.
class TimeCardWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pool goes in first and TearDown removes it last, so it outlives the modules and
        // covers the client call at the end of SetUp.
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        // The callback captures the fixture, so TearDown has to empty it; left in place it would
        // refer to a destroyed object and a removed folder.
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
    }
    void TearDown() override
    {
        windowServices().programFolder = {};
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // Reads the store itself, so the result doesn't depend on what a window has loaded. COALESCE
    // turns "no rows" into 0, which makes a member without purchases compare equal to Currency().
    Currency counts(const QString& aGoods)
    {
        QSqlQuery q = store().exec(u"SELECT COALESCE(SUM(F_AMOUNT), 0) FROM T_MEMBERAMOUNT WHERE "
                                   u"F_MEMBERID = ? AND F_GOODSID = ?"_s,
                                   {kMember, aGoods});
        return q.next() ? store().driver().readMoney(q.value(0)).value_or(Currency()) : Currency();
    }
    int purchases()
    {
        // -1 keeps a query without a result apart from an empty table, which counts 0.
        QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_SUPPLEMENTAMOUNT"_s);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // The fixed size keeps screenshots comparable. The short wait between two rounds of event
    // handling gives work deferred by showing the window a chance to run before the checks.
    static void showAt1366(QWidget& w)
    {
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        QTest::qWait(20);
        QApplication::processEvents();
    }

    // Declared first and therefore destroyed last; the modules are already reset in TearDown,
    // while server and folder still exist.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    // Freezes the program's clock, so dates that the windows derive from today are the same on
    // every run.
    ScopedFixedClock clock{QDateTime(QDate(2026, 12, 1), QTime(10, 0))};
};

TEST_F(TimeCardWindowsTest, APurchaseRaisesTheMembersCountAndTheListShowsIt)
{
    TSupplementAmountEdiTForm w;
    showAt1366(w);
    EXPECT_EQ(w.focusWidget(), w.dbeMemberID);
    ASSERT_GT(w.dblcGoods->count(), 0);
    const QString goods = w.dblcGoods->currentData().toString();

    EXPECT_FALSE(w.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"卡号不能为空！"_s);
    w.dbeMemberID->setText(u"NOBODY"_s);
    EXPECT_FALSE(w.dbeMemberIDExit());
    EXPECT_EQ(boxes.lastText(), u"您输入的会员不存在,请检查!"_s);
    // Neither the empty nor the unknown number may leave a purchase behind.
    EXPECT_EQ(purchases(), 0);

    w.dbeMemberID->setText(kMember);
    // setText moves no focus, so the exit handler is called by hand; it looks the member up and
    // fills in the name.
    ASSERT_TRUE(w.dbeMemberIDExit());
    EXPECT_FALSE(w.lblName->text().isEmpty());
    w.dbeAmount->setText(u"10"_s);
    w.dbePrice->setText(u"30"_s);
    ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(counts(goods), Currency(10));
    // A second purchase of the same item and worker raises the same count; a gift goes
    // without price.
    w.dbeMemberID->setText(kMember);
    ASSERT_TRUE(w.dbeMemberIDExit());
    w.dbeAmount->setText(u"2"_s);
    w.dbePrice->setText(u"30"_s);
    w.dbchkIsPresent->setChecked(true);
    ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(counts(goods), Currency(12));
    QSqlQuery q =
        store().exec(u"SELECT COUNT(*) FROM T_MEMBERAMOUNT WHERE F_MEMBERID = ?"_s, {kMember});
    ASSERT_TRUE(q.next());
    // The counts are merged, 10 + 2 in one row of 12, while T_SUPPLEMENTAMOUNT keeps a row for
    // each purchase.
    EXPECT_EQ(q.value(0).toInt(), 1);
    q = store().exec(u"SELECT F_PRICE FROM T_SUPPLEMENTAMOUNT WHERE F_ISPRESENT = 1"_s);
    ASSERT_TRUE(q.next());
    // A price of 30 was typed, yet the gift is stored with zero. The fallback of 1 makes an
    // unreadable price fail here instead of passing for zero.
    EXPECT_EQ(store().driver().readMoney(q.value(0)).value_or(Currency(1)), Currency());
    EXPECT_EQ(purchases(), 2);
    EXPECT_EQ(w.focusWidget(), w.dbeMemberID);

    // The next purchase on screen, the member's counts listed.
    w.dbeMemberID->setText(kMember);
    ASSERT_TRUE(w.dbeMemberIDExit());
    w.dbeMemberID->setFocus();
    EXPECT_EQ(w.cdsVMemberAmount.RecordCount(), 1);
    saveScreenshot(w, u"SupplementAmountEditForm"_s);

    TMemberAmounTForm list;
    showAt1366(list);
    ASSERT_EQ(list.cdsVMemberAmount.RecordCount(), 1);
    EXPECT_EQ(list.cdsVMemberAmount.FieldByName(u"F_MEMBERID")->AsString(), kMember);
    EXPECT_EQ(list.cdsVMemberAmount.FieldByName(u"F_AMOUNT")->AsCurrency(), Currency(12));
    saveScreenshot(list, u"MemberAmountForm"_s);
}

// The count runs 10 bought, 3 used, 7 left, 8 refused, 10 after the use is deleted, and 0 after
// the purchase is deleted.
TEST_F(TimeCardWindowsTest, UsesLowerTheCountAndPurchasesWhoseUsesWereTakenStay)
{
    // bbtnAddClick hands its editor to this replaceable callback; filling in and saving here
    // avoids a modal loop. A failed ASSERT leaves only the lambda, and the record count checked
    // below then shows the missing purchase.
    TSupplementAmountBrowseForm::PurchaseEditor() = [this](TSupplementAmountEdiTForm& w) {
        w.dbeMemberID->setText(kMember);
        ASSERT_TRUE(w.dbeMemberIDExit());
        w.dbeAmount->setText(u"10"_s);
        ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    };
    TSupplementAmountBrowseForm bought;
    showAt1366(bought);
    bought.bbtnAddClick();
    // Puts a modal callback back, because the one above holds this fixture and must not outlive
    // the test.
    TSupplementAmountBrowseForm::PurchaseEditor() = [](TSupplementAmountEdiTForm& w) { w.exec(); };
    ASSERT_EQ(bought.cdsRecords.RecordCount(), 1);
    const QString goods = bought.cdsRecords.FieldByName(u"F_GOODSID")->AsString();
    EXPECT_EQ(counts(goods), Currency(10));

    TMemberCostEdiTForm use;
    showAt1366(use);
    EXPECT_FALSE(use.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"卡号不能为空！"_s);
    use.dbeMemberID->setText(kMember);
    ASSERT_TRUE(use.dbeMemberIDExit());
    EXPECT_FALSE(use.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"您没有购买该项目,请检查!"_s);
    // A count has to be picked before saving: with only the member set, the save just above was
    // refused.
    use.PickCount(0);
    use.dbeAmount->setText(u"3"_s);
    saveScreenshot(use, u"MemberCostEditForm"_s);
    ASSERT_TRUE(use.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(counts(goods), Currency(7));
    use.dbeMemberID->setText(kMember);
    ASSERT_TRUE(use.dbeMemberIDExit());
    use.PickCount(0);
    use.dbeAmount->setText(u"8"_s);
    // 8 against the 7 left is refused as a whole; nothing is taken from the count.
    EXPECT_FALSE(use.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"您的次数已不足,请检查!"_s);
    EXPECT_EQ(counts(goods), Currency(7));

    // The purchase's uses were taken: its deletion is refused and it stays.
    bought.LoadRecords();
    // Queued before the click, because the confirmation is asked while bbtnDeleteClick runs.
    boxes.answerNext(IDYES);
    EXPECT_FALSE(bought.bbtnDeleteClick());
    EXPECT_TRUE(boxes.lastText().startsWith(u"删除失败！"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(purchases(), 1);
    EXPECT_EQ(counts(goods), Currency(7));

    // Deleting the use gives its count back; then the purchase may go. Rows that came with
    // the upload leave their deletion in the upload journal.
    const TSystemParameter savedSystem = gSystemParameter;
    gSystemParameter.IsDataUpLoad = true;
    for (const char* table : {"T_MEMBERAMOUNT", "T_MEMBERCOST", "T_SUPPLEMENTAMOUNT"})
        store().exec(u"UPDATE %1 SET F_TRANSMITGROUP = 'G1'"_s.arg(QLatin1String(table)));
    // Lists the tables journalled under one operation text. Sorting makes the comparison
    // independent of the order of deletion, and a table logged twice would appear twice and fail
    // it.
    const auto journal = [this](const QString& aOperation) {
        QSqlQuery q = store().exec(u"SELECT F_TABLENAME FROM T_DATAUPLOADLOG WHERE F_OPERATION "
                                   u"= ? ORDER BY F_TABLENAME"_s,
                                   {aOperation});
        QStringList tables;
        while (q.next())
            tables << q.value(0).toString();
        return tables;
    };
    TMemberCostBrowseForm uses;
    showAt1366(uses);
    ASSERT_EQ(uses.cdsRecords.RecordCount(), 1);
    boxes.answerNext(IDYES);
    ASSERT_TRUE(uses.bbtnDeleteClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(uses.cdsRecords.RecordCount(), 0);
    EXPECT_EQ(counts(goods), Currency(10));
    // One entry for each table the deletion touches: the use itself and the count it goes back to.
    EXPECT_EQ(journal(u"删除护理消费"_s), (QStringList{u"T_MEMBERAMOUNT"_s, u"T_MEMBERCOST"_s}));
    // Read again, so that the deletion starts from the purchase as it stands now that its use is
    // gone.
    bought.LoadRecords();
    boxes.answerNext(IDYES);
    ASSERT_TRUE(bought.bbtnDeleteClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(purchases(), 0);
    EXPECT_EQ(counts(goods), Currency());
    EXPECT_EQ(journal(u"删除护理购买"_s),
              (QStringList{u"T_MEMBERAMOUNT"_s, u"T_SUPPLEMENTAMOUNT"_s}));
    gSystemParameter = savedSystem;
    // An unticked end reaches to 3000.
    bought.chkEnd->setChecked(false);
    EXPECT_EQ(bought.EndText(), u"3000-01-01"_s);
}

TEST_F(TimeCardWindowsTest, TheRechargedItemsShowTheirWorthAndUsedUpOnesOnlyWhenAsked)
{
    // H1 is worth 12.50 x 3 = 37.50; H2 has nothing left and stays hidden until chkIsAll is
    // ticked. moneyValue puts the amounts into the form the store's driver keeps.
    store().exec(u"INSERT INTO T_MEMBERBYTIME (F_ID, F_AUTOID, F_MEMBERID, F_GOODSID, F_PRICE, "
                 u"F_AMOUNT) VALUES ('H1', 1, ?, '0001', ?, ?), ('H2', 2, ?, '0002', ?, ?)"_s,
                 {kMember, store().driver().moneyValue(Currency::fromString(u"12.50")),
                  store().driver().moneyValue(Currency(3)), kMember,
                  store().driver().moneyValue(Currency(20)),
                  store().driver().moneyValue(Currency())});
    TMenberByTimeBrowseForm w;
    showAt1366(w);
    ASSERT_EQ(w.cdsVMemberByTime.RecordCount(), 1);
    EXPECT_EQ(w.cdsVMemberByTime.FieldByName(u"F_CALMONEY")->AsCurrency(),
              Currency::fromString(u"37.50"));
    w.chkIsAll->setChecked(true);
    // Called explicitly, so the list is loaded with the new state of the tick box before the rows
    // are counted.
    w.LoadRemainingCounts();
    EXPECT_EQ(w.cdsVMemberByTime.RecordCount(), 2);
    // Every column of the browser, the member's own among them.
    EXPECT_EQ(w.cxgrdMemberByTime->model()->columnCount(), 21);
    w.cdsVMemberByTime.First();
    EXPECT_EQ(w.cdsVMemberByTime.FieldByName(u"F_CLIENTID")->AsString(), kMember);
    EXPECT_FALSE(w.cdsVMemberByTime.FieldByName(u"F_CLIENTNAME")->AsString().isEmpty());
    EXPECT_EQ(w.cdsVMemberByTime.FieldByName(u"F_SHOPID")->AsString(), u"001"_s);
    saveScreenshot(w, u"MenberByTimeBrowseForm"_s);
}

} // namespace time_card_windows_test
