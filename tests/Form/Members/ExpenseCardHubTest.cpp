/*
 * Drives the expense card windows without a user: the tests type into edit fields, call window
 * methods directly and then compare message texts, grid cells and stored rows. The fixture starts
 * a server with a seeded store, fills the login globals the windows rely on and swaps message
 * boxes and the receipt printer for recorders. Data goes in through the windows or raw SQL and is
 * read back with stored() and count(), so a result is checked on the server as well as on screen.
 * Questions need their answer queued before the call that asks them. The two ExpenseCardHubLimits
 * tests use no fixture and check pure date arithmetic against a fixed clock.
 */
#include "ExpenseCardDeskLogic.h"
#include "ExpenseCardFrm.h"
#include "ExpenseCardHubLogic.h"
#include "ExpenseCardLogFrm.h"
#include "ExpenseCardManageFrm.h"
#include "ExpenseCardMoneyChangeBrowseFrm.h"
#include "ExpenseCardMoneyChangeFrm.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "MasterSlaveEditFrm.h"
#include "MasterSlaveRelationFrm.h"
#include "PackageTicketIssuingFrm.h"

#include "DeskReceiptText.h"
#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "CardChangeEdiTFrm.h"
#include "DefineUnt.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/WorkerQueueParameterRuleClient.h"
#include "store/Store.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace expense_card_hub_test {

// The demo shop 001 on loopback with the administrator logged in: the master card C10001
// at 100 with its slave C10002, a plain card C20001 at 0 and a member-type card C20002.
class ExpenseCardHubTest : public ::testing::Test
{
protected:
    // The pool is installed before the data modules are built, and TearDown undoes the two in
    // reverse order. The globals and hooks set here are process-wide, so whatever is added here
    // needs its counterpart in TearDown.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gShopList = u"'001'"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        Store& s = store();
        // The balances in the tests start from this 100, for example 100 - 40 = 60 after the first
        // transfer. A test that needs other money updates the row itself.
        s.exec(u"UPDATE T_EXPENSECARD SET F_CANCOSTMONEY = ? WHERE F_CARDID = 'C10001'"_s,
               {money(Currency(100))});
        // Five money values are bound per row, in column order: three balances, then F_MoneyIn and
        // F_MoneyOut. C20001 is the ordinary receiving card, while the type 会员 on C20002 is what
        // gets it refused as one. The code 001U000009 is counted again in the binding test.
        s.exec(u"INSERT INTO T_EXPENSECARD (F_ID, F_CARDID, F_NAME, F_TYPE, F_CANCOSTMONEY, "
               u"F_CURRENTUSEDMONEY, F_SUPPLEMENTTOTALMONEY, F_STATE, F_SHOPID, F_IsAvaliable, "
               u"F_Version, F_UniqueCode, F_MoneyIn, F_MoneyOut) VALUES ('001-E00009', "
               u"'C20001', '乙', '消费卡', ?, ?, ?, '可用', '001', 1, 0, '001U000009', ?, ?), "
               u"('001-E00010', 'C20002', '丙', '会员', ?, ?, ?, '可用', '001', 1, 0, "
               u"'001U000010', ?, ?)"_s,
               {money(Currency()), money(Currency()), money(Currency()), money(Currency()),
                money(Currency()), money(Currency()), money(Currency()), money(Currency()),
                money(Currency()), money(Currency())});
        // Receipts land in a list instead of on a printer. The lambda holds this, so it must be
        // unset before the fixture object goes away.
        ExpenseCardDesk::SetReceiptPrinter(
            [this](const ExpenseCardDesk::TDeskReceipt& r) { receipts << r; });
        TCheckoutAfterCommit::ForgetRuns();
    }
    // Runs after a failed ASSERT too, because that only leaves the test body. Hooks capturing the
    // fixture are cleared first, and the modules go before the pool they were created on.
    void TearDown() override
    {
        ExpenseCardDesk::SetReceiptPrinter({});
        windowServices().programFolder = {};
        gShopID.clear();
        gUserName.clear();
        gShopList.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // Converts to the form the store's driver keeps money in, so rows written by raw SQL hold the
    // same representation that readMoney in stored() expects.
    QVariant money(Currency c) { return store().driver().moneyValue(c); }
    // The column name is spliced into the statement because SQL cannot bind an identifier; the
    // card number is bound. A missing row or an unreadable amount comes back as Currency(), the
    // same value as an empty card.
    Currency stored(const QString& card, const QString& column = u"F_CANCOSTMONEY"_s)
    {
        QSqlQuery q =
            store().exec(u"SELECT %1 FROM T_EXPENSECARD WHERE F_CARDID = ?"_s.arg(column), {card});
        return q.next() ? store().driver().readMoney(q.value(0)).value_or(Currency()) : Currency();
    }
    // Gives -1 when the query yields no row, which keeps that case apart from a genuine count of
    // 0.
    int count(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Declared first and therefore destroyed last, after the members below it. The modules do not
    // wait for that order, since TearDown resets them explicitly.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    // Stands in for the message boxes: lastText() is the latest text shown, and answerNext()
    // queues the reply to the next question.
    RecordingMessageBox boxes;
    QList<ExpenseCardDesk::TDeskReceipt> receipts;
};

} // namespace expense_card_hub_test

using expense_card_hub_test::ExpenseCardHubTest;

// From the two card numbers to the stored transfer: each refusal in the window's words with
// the field emptied, then 40 of the master's 100 moved to C20001 on the server with a log row
// per balance, the receipt printed once after the commit and the window ready again.
TEST_F(ExpenseCardHubTest, ATransferIsCheckedCardByCardAndStoredOnTheServer)
{
    TExpenseCardMoneyChangeForm form;
    form.resize(1366, 768);
    form.show();
    // Delivers the events raised by show(), without which the focus would not yet be on the first
    // field.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.edtOutCardID);
    // Ticked here so that the receipt expected after the save does not depend on the window's
    // default.
    form.chkAutoPrint->setChecked(true);

    form.edtOutCardID->setText(u"C99999"_s);
    EXPECT_FALSE(form.LoadOutCard());
    EXPECT_EQ(boxes.lastText(), u"消费卡[C99999]不存在"_s);
    EXPECT_TRUE(form.edtOutCardID->text().isEmpty());
    // This out card stays loaded through the refusals below. Two of them depend on it: C10002 is
    // refused as its slave, and C10001 as the same card.
    form.edtOutCardID->setText(u"C10001"_s);
    ASSERT_TRUE(form.LoadOutCard());

    struct Case
    {
        const char* what;
        QString in;
        QString box;
    };
    const Case refused[] = {
        {"unknown", u"C99998"_s, u"消费卡[C99998]不存在"_s},
        {"member card", u"C20002"_s, u"不允许给会员卡转钱!"_s},
        {"the out card's slave", u"C10002"_s, u"不允许给从卡[C10002]转钱!"_s},
        {"itself", u"C10001"_s, u"转出卡和转入卡不能相同"_s},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // A refusal empties the field, so the number is typed again for each case. The out card
        // has to survive the refusals, since C20001 is accepted afterwards without loading it
        // again.
        form.edtInCardID->setText(c.in);
        EXPECT_FALSE(form.LoadInCard());
        EXPECT_EQ(boxes.lastText(), c.box);
        EXPECT_TRUE(form.edtInCardID->text().isEmpty());
    }
    form.edtInCardID->setText(u"C20001"_s);
    ASSERT_TRUE(form.LoadInCard());

    // One value on each side of the allowed range: 0 misses the lower bound, and 150 exceeds the
    // 100 available on C10001.
    const std::pair<QString, QString> amounts[] = {
        {u"0"_s, u"转入金额必须大于0"_s},
        {u"150"_s, u"转入金额不能大于转出卡的可用金额"_s},
    };
    for (const auto& [typed, box] : amounts) {
        form.edtMoney->setText(typed);
        EXPECT_FALSE(form.SaveTransfer());
        EXPECT_EQ(boxes.lastText(), box);
    }
    // Refused amounts must stop before anything is written, so the transfer table is still empty
    // at this point.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDMONEYCHANGE"_s), 0);

    form.edtMoney->setText(u"40"_s);
    form.edtRemark->setText(u"换卡"_s);
    ASSERT_TRUE(form.SaveTransfer()) << boxes.lastText().toStdString();
    // Runs whatever the save left on the event loop before balances and the receipt are examined.
    QApplication::processEvents();
    // Both sides of the same 40 are checked: the giver drops from 100 to 60 with 40 in F_MoneyOut,
    // and the receiver rises from 0 to 40 with 40 in F_MoneyIn.
    EXPECT_EQ(stored(u"C10001"_s), Currency(60));
    EXPECT_EQ(stored(u"C10001"_s, u"F_MoneyOut"_s), Currency(40));
    EXPECT_EQ(stored(u"C20001"_s), Currency(40));
    EXPECT_EQ(stored(u"C20001"_s, u"F_MoneyIn"_s), Currency(40));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDMONEYCHANGE WHERE F_OutCardID = "
                    u"'C10001' AND F_InCardID = 'C20001' AND F_REMARK = '换卡'"_s),
              1);
    // F_OLDMONEY is filled on the rows that record a balance change, so the filter leaves other
    // log entries out. One row for each of the two cards makes 2.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDLOG WHERE F_OLDMONEY IS NOT NULL AND "
                    u"F_ExpenseCardID IN ('C10001', 'C20001')"_s),
              2);
    // The logged balance is the one from before the transfer, 100 and not 60. The trailing %
    // accepts whatever text follows it.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDLOG WHERE F_Content LIKE "
                    u"'消费卡转卡[C10001 转出前可用金额:100%'"_s),
              1);
    // An ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(receipts.size(), 1);
    EXPECT_EQ(receipts.first().Template, u"ExpenseCardMoneyChange.frf"_s);
    EXPECT_TRUE(form.edtOutCardID->text().isEmpty());
    EXPECT_EQ(form.edtMoney->text(), u"0"_s);

    // Only fills the window for the picture. The 60 typed is the whole balance left after the
    // transfer, and it is never saved.
    form.edtOutCardID->setText(u"C10001"_s);
    form.LoadOutCard();
    form.edtInCardID->setText(u"C20001"_s);
    form.LoadInCard();
    form.edtMoney->setText(u"60"_s);
    saveScreenshot(form, u"ExpenseCardMoneyChangeForm"_s);
}

// The list shows the transfers of the month with the balances from before each.
TEST_F(ExpenseCardHubTest, TheTransferListShowsTheMonthsTransfers)
{
    {
        // The inner scope destroys the transfer window before the list is opened, so the list can
        // only get the row from the store.
        TExpenseCardMoneyChangeForm form;
        form.edtOutCardID->setText(u"C10001"_s);
        ASSERT_TRUE(form.LoadOutCard());
        form.edtInCardID->setText(u"C20001"_s);
        ASSERT_TRUE(form.LoadInCard());
        form.edtMoney->setText(u"25"_s);
        ASSERT_TRUE(form.SaveTransfer()) << boxes.lastText().toStdString();
    }
    TExpenseCardMoneyChangeBrowseForm list;
    list.resize(1366, 768);
    list.show();
    QApplication::processEvents();
    // Stops the test when the row is missing, since the field reads below need a current record.
    ASSERT_EQ(list.cdsExpenseCardMoneyChange.RecordCount(), 1);
    list.cdsExpenseCardMoneyChange.First();
    EXPECT_EQ(list.cdsExpenseCardMoneyChange.FieldByName(u"F_Money"_s)->AsCurrency(), Currency(25));
    saveScreenshot(list, u"ExpenseCardMoneyChangeBrowseForm"_s);
    // "单据补打" previews the slips of the list through the shipped template.
    QStringList shown;
    // Replaces the fixture's recorder for this test and turns each slip into plain text. It refers
    // to the local list shown, so it must not outlive this test body; the failing printer set
    // further down takes its place.
    ExpenseCardDesk::SetReceiptPrinter([&](const ExpenseCardDesk::TDeskReceipt& r) {
        EXPECT_TRUE(r.Preview) << r.Template.toStdString() << r.DataName.toStdString() << r.Copies;
        shown << deskReceiptText(r);
    });
    list.Reprint();
    ASSERT_EQ(shown.size(), 1);
    // The slip has to carry the balances from before the transfer, 100 and 0, although the cards
    // now hold 75 and 25.
    for (const QString& text :
         {u"转出卡: C10001  转出前: 100"_s, u"转入卡: C20001  转入前: 0"_s, u"转卡金额: 25"_s})
        EXPECT_TRUE(shown.first().contains(text)) << text.toStdString() << "\n"
                                                  << shown.first().toStdString();
    // A printer that fails: the window's own words first, the printer's detail after them.
    ExpenseCardDesk::SetReceiptPrinter(
        [](const ExpenseCardDesk::TDeskReceipt&) { throw std::runtime_error("printer offline"); });
    // Empties the record so that the text checked next can only come from the failing reprint.
    boxes.clear();
    list.Reprint();
    // Reprint has to catch the exception itself: the text of what() appears on the second line of
    // the box instead of escaping to the caller.
    EXPECT_EQ(boxes.lastText(), u"打印消费卡转卡出错，请检查打印机是否正确！\nprinter offline"_s);
}

// Two slaves of 30 and 50 bound to a master of 100 through the edit window: after two
// questions one save, two transfer rows, the slaves empty, the master at 180. Unbinding a
// master whose slave wears a hand tag unbinds nothing; a free slave is unbound and left
// disabled.
TEST_F(ExpenseCardHubTest, BindingAndUnbindingSlavesThroughTheWindows)
{
    Store& s = store();
    // Gives the future master 100, the base of the 180 expected after binding.
    s.exec(u"UPDATE T_EXPENSECARD SET F_CANCOSTMONEY = ? WHERE F_CARDID = 'C20001'"_s,
           {money(Currency(100))});
    int n = 0;
    // The values sit in a braced list, which C++ evaluates from left to right, so ++n in the F_ID
    // comes before the plain n in the unique code. The first card gets 001-E00031 with 001U000031,
    // the second 001-E00032 with 001U000032. The held amount also fills F_SUPPLEMENTTOTALMONEY.
    for (const auto& [card, held] :
         {std::pair{u"C30001"_s, Currency(30)}, std::pair{u"C30002"_s, Currency(50)}})
        s.exec(u"INSERT INTO T_EXPENSECARD (F_ID, F_CARDID, F_NAME, F_TYPE, F_CANCOSTMONEY, "
               u"F_CURRENTUSEDMONEY, F_SUPPLEMENTTOTALMONEY, F_STATE, F_SHOPID, F_IsAvaliable, "
               u"F_Version, F_UniqueCode, F_MoneyIn, F_MoneyOut) VALUES (?, ?, '从', '消费卡', ?, "
               u"?, ?, '可用', '001', 1, 0, ?, ?, ?)"_s,
               {u"001-E0003%1"_s.arg(++n), card, money(held), money(Currency()), money(held),
                u"001U00003%1"_s.arg(n), money(Currency()), money(Currency())});
    {
        TMasterSlaveEditForm edit;
        edit.resize(1366, 768);
        edit.show();
        QApplication::processEvents();
        // C10002 is already a slave of C10001, and a slave cannot itself become a master, so
        // relations stay one level deep.
        edit.edtMasterCardID->setText(u"C10002"_s);
        EXPECT_FALSE(edit.CheckMasterCard());
        EXPECT_EQ(boxes.lastText(), u"消费卡[C10002]已经是其他卡的从卡,不允许作为主卡"_s);
        edit.edtMasterCardID->setText(u"C20001"_s);
        ASSERT_TRUE(edit.CheckMasterCard());
        // A slave must differ from the chosen master and must not belong to another one. Both
        // refusals leave C20001 in place as the master for the cards that follow.
        const std::pair<QString, QString> refused[] = {
            {u"C20001"_s, u"从卡和主卡卡号不能重复!"_s},
            {u"C10002"_s, u"消费卡[C10002]已经是[C10001]的从卡,不允许重复绑定"_s},
        };
        for (const auto& [slave, box] : refused) {
            edit.edtSlaveCardID->setText(slave);
            EXPECT_FALSE(edit.CheckSlaveCard());
            EXPECT_EQ(boxes.lastText(), box);
        }
        for (const QString& slave : {u"C30001"_s, u"C30002"_s}) {
            // The reply is queued before the check because CheckSlaveCard asks while it runs. The
            // question arises for these cards because they still hold money that binding will move
            // to the master.
            boxes.answerNext(IDYES);
            edit.edtSlaveCardID->setText(slave);
            ASSERT_TRUE(edit.CheckSlaveCard()) << boxes.lastText().toStdString();
        }
        EXPECT_TRUE(boxes.lastText().contains(u"绑定主卡将自动将卡内的可用金额转入到主卡中"_s));
        // The binding is not saved yet, so the duplicate has to be found among the pending rows in
        // cdsSlaveAdd. The count of 2 below shows that the refused card was not added again.
        edit.edtSlaveCardID->setText(u"C30001"_s);
        EXPECT_FALSE(edit.CheckSlaveCard());
        EXPECT_EQ(boxes.lastText(), u"消费卡[C30001]已经存在,不能重复新增!"_s);
        ASSERT_EQ(edit.cdsSlaveAdd.RecordCount(), 2);
        edit.cdsSlaveAdd.First();
        // A freshly added slave has no spending limit, and the field's display text says so in
        // words instead of a number.
        EXPECT_EQ(edit.cdsSlaveAdd.FieldByName(u"F_LimitMoney"_s)->Text(), u"无限额"_s);
        ASSERT_TRUE(edit.SaveBinding()) << boxes.lastText().toStdString();
    }
    // 100 + 30 + 50 = 180, of which the 80 received is also in F_MoneyIn. Each slave is emptied
    // and keeps the amount it gave in F_MoneyOut, 50 for C30002.
    EXPECT_EQ(stored(u"C20001"_s), Currency(180));
    EXPECT_EQ(stored(u"C20001"_s, u"F_MoneyIn"_s), Currency(80));
    EXPECT_EQ(stored(u"C30001"_s), Currency());
    EXPECT_EQ(stored(u"C30002"_s, u"F_MoneyOut"_s), Currency(50));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDMONEYCHANGE WHERE F_InCardID = "
                    u"'C20001' AND F_REMARK = '主从卡绑定,自动转出到主卡'"_s),
              2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MASTERSLAVERELATION WHERE F_MasterCARDID = "
                    u"'C20001'"_s),
              2);
    // Binding hands the master's unique code to its slaves: C20001, C30001 and C30002 now share
    // it, although the two slaves were inserted with codes of their own.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARD WHERE F_UniqueCode = '001U000009'"_s), 3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDLOG WHERE F_OLDMONEY IS NOT NULL AND "
                    u"F_ExpenseCardID IN ('C30001', 'C30002')"_s),
              2);

    // Ties a hand tag in use to C30002 only, which leaves C30001 free. That difference separates
    // the two unbinding results below.
    s.exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_CARDID, F_SHOWID, F_TYPE, "
           u"F_ISHIDE, F_BindExpenseCardID) VALUES ('001-HB77', '001', '使用', 'IC-77', '077', "
           u"'随意', 0, 'C30002')"_s);
    TMasterSlaveRelationForm list;
    list.resize(1366, 768);
    list.show();
    QApplication::processEvents();
    // The selected row is C30001, yet UnbindMaster works on its whole master and so meets the tag
    // on the other slave, C30002. The confirmation is answered with yes first; the refusal comes
    // after it.
    ASSERT_TRUE(list.SelectSlave(u"C30001"_s));
    boxes.answerNext(IDYES);
    EXPECT_FALSE(list.UnbindMaster());
    EXPECT_EQ(boxes.lastText(),
              u"消费卡[C30002]未解绑[077]手牌,\r不允许解绑主从关系,请先解绑手牌!"_s);
    // Still 2: the refusal is all or nothing, and the free slave C30001 was not unbound on the
    // way.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MASTERSLAVERELATION WHERE F_MasterCARDID = "
                    u"'C20001'"_s),
              2);
    // UnbindSlave concerns the selected slave alone, so the tag on C30002 does not stand in its
    // way.
    ASSERT_TRUE(list.SelectSlave(u"C30001"_s));
    boxes.answerNext(IDYES);
    ASSERT_TRUE(list.UnbindSlave()) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARD WHERE F_CARDID = 'C30001' AND "
                    u"F_STATE = '禁用'"_s),
              1);
    // An unbound card leaves the list, so it can no longer be selected.
    EXPECT_FALSE(list.SelectSlave(u"C30001"_s));
    // Searching by the master's number finds its one remaining relation, that of C30002.
    list.edtSearch->setText(u"C20001"_s);
    list.Search();
    EXPECT_EQ(list.grdList->model()->rowCount(), 1);
    list.edtSearch->clear();
    list.Search();
    saveScreenshot(list, u"MasterSlaveRelationForm"_s);
}

// The card log lists the transfer's log rows; empty date fields list the whole log.
TEST_F(ExpenseCardHubTest, TheCardLogListsTheServersRows)
{
    // One row is dated now and the other 2001, so only the first falls inside the period the
    // window opens with.
    store().exec(u"INSERT INTO T_EXPENSECARDLOG (F_ID, F_ExpenseCardID, F_Content, F_SHOPID, "
                 u"F_DATETIME, F_UserID) VALUES ('001-L1', 'C10001', '【手牌绑定】', '001', ?, "
                 u"'admin'), ('001-L2', 'C10001', '旧的', '001', ?, 'admin')"_s,
                 {QDateTime::currentDateTime(), QDateTime(QDate(2001, 1, 1), QTime(10, 0))});
    // The form is never shown; constructing it is enough to load the log.
    TExpenseCardLogForm form;
    EXPECT_EQ(form.cdsExpenseCardLog.RecordCount(), 1);
    // With both dates empty the period no longer limits the query, and the row from 2001 brings
    // the count from 1 to 2.
    form.edtStart->clear();
    form.edtEnd->clear();
    form.RefreshLog();
    EXPECT_EQ(form.cdsExpenseCardLog.RecordCount(), 2);
}

// Issued packages of the day with their coupons: found by the card's own tag, voided and
// restored; one with a used coupon is not returned.
TEST_F(ExpenseCardHubTest, IssuedPackagesAreVoidedRestoredAndNotReturnedOnceUsed)
{
    // gSystemParameter outlives this test, so the old hours are kept and put back at the end. The
    // business day is stretched from 00:00:00 to 23:59:59 so that rows stamped now belong to it at
    // whatever hour the test runs.
    const QString startTime = gSystemParameter.BusinessStartTime;
    const QString endTime = gSystemParameter.BusinessEndTime;
    gSystemParameter.BusinessStartTime = u"00:00:00"_s;
    gSystemParameter.BusinessEndTime = u"23:59:59"_s;
    Store& s = store();
    const QDateTime now = QDateTime::currentDateTime();
    // The card's own tag, a hidden one showing the card number. The search for C10001 below goes
    // by it.
    s.exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_CARDID, F_SHOWID, F_TYPE, "
           u"F_ISHIDE) VALUES ('001-OWN1', '001', '空闲', 'IC-C10001', 'C10001', '随意', 1)"_s);
    s.exec(u"INSERT INTO T_PackageTicketIssuing (F_ID, F_PackageTicketID, F_ExpenseCardID, "
           u"F_STATE, F_SHOPID, F_SendDateTime, F_CONSUMEID) VALUES ('001-PI1', '001-P1', "
           u"'C10001', '正常', '001', ?, 'CL1'), ('001-PI2', '001-P1', 'C20001', '正常', "
           u"'001', ?, 'CL2')"_s,
           {now, now});
    // Issue 001-PI1 gets two coupons, PT1 in state 0 and PT2 in state 1; the latter is the used
    // one that blocks the return. PT3 belongs to the other issue and must not appear beside them.
    s.exec(u"INSERT INTO T_TICKET (F_ID, F_MONEY, F_STATE, F_TYPE, F_SENDUSER, F_SENDDATE, "
           u"F_SENDSHOPID, F_PackageTicketIssuingID) VALUES ('PT1', ?, 0, '01', 'admin', ?, "
           u"'001', '001-PI1'), ('PT2', ?, 1, '01', 'admin', ?, '001', '001-PI1'), ('PT3', ?, 0, "
           u"'01', 'admin', ?, '001', '001-PI2')"_s,
           {money(Currency(10)), now, money(Currency(10)), now, money(Currency(10)), now});
    TPackageTicketIssuingForm form;
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    ASSERT_EQ(form.cdsPackageTicketIssuing.RecordCount(), 2);
    form.edtSearch->setText(u"C10001"_s);
    form.Search();
    EXPECT_EQ(form.grdIssues->model()->rowCount(), 1);
    ASSERT_TRUE(form.SelectIssue(u"001-PI1"_s));
    // Selecting an issue fills the second grid with its own coupons, here 2 of the 3 stored.
    EXPECT_EQ(form.grdTickets->model()->rowCount(), 2);

    EXPECT_FALSE(form.ReturnPackage());
    EXPECT_EQ(boxes.lastText(), u"套票中有消费券已被使用\n不允许退套票!"_s);
    ASSERT_TRUE(form.SelectIssue(u"001-PI1"_s));
    // A used coupon prevents returning the package but not voiding it. The issue is selected anew
    // before each operation, because these methods work on the current selection.
    ASSERT_TRUE(form.VoidPackage()) << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.lastText(), u"作废套票[001-PI1]成功!"_s);
    ASSERT_TRUE(form.SelectIssue(u"001-PI1"_s));
    // Voiding does not repeat: an issue already voided is refused, and the restore that follows
    // still works.
    EXPECT_FALSE(form.VoidPackage());
    EXPECT_TRUE(boxes.lastText().startsWith(u"作废套票失败！"_s));
    ASSERT_TRUE(form.SelectIssue(u"001-PI1"_s));
    ASSERT_TRUE(form.RestorePackage()) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PackageTicketIssuing WHERE F_ID = '001-PI1' AND "
                    u"F_STATE = '正常'"_s),
              1);
    form.edtSearch->clear();
    form.Search();
    form.SelectIssue(u"001-PI1"_s);
    saveScreenshot(form, u"PackageTicketIssuingForm"_s);
    gSystemParameter.BusinessStartTime = startTime;
    gSystemParameter.BusinessEndTime = endTime;
}

// A new card with its own tag: each refusal in the window's words; a second card with the
// same inner number is refused by the server.
TEST_F(ExpenseCardHubTest, ANewCardIsStoredWithItsOwnTagOnce)
{
    TExpenseCardForm form;
    // The card number is the first thing the save checks, so an empty form reports that and not
    // the missing inner number.
    EXPECT_FALSE(form.SaveCard());
    EXPECT_EQ(boxes.lastText(), u"卡号不能为空！"_s);
    form.edtCardID->setText(u"C10001"_s);
    EXPECT_FALSE(form.CheckCardNumber());
    EXPECT_EQ(boxes.lastText(), u"卡号已存在!"_s);
    // A free number passes its own check, and only then does the save get as far as the empty
    // inner number.
    form.edtCardID->setText(u"C40001"_s);
    EXPECT_TRUE(form.CheckCardNumber());
    EXPECT_FALSE(form.SaveCard());
    EXPECT_EQ(boxes.lastText(), u"卡内码不能为空!"_s);
    form.edtInternalCardID->setText(u"IC-40001"_s);
    form.edtName->setText(u"新卡"_s);
    ASSERT_TRUE(form.SaveCard()) << boxes.lastText().toStdString();
    // The test typed neither state nor type, so 禁用 and 散客 are what the window gives a new card by
    // itself.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARD WHERE F_CARDID = 'C40001' AND "
                    u"F_STATE = '禁用' AND F_TYPE = '散客'"_s),
              1);
    // The same save also writes the hidden tag: its F_SHOWID is the card number and its F_CARDID
    // the inner number.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HANDBRAND WHERE F_SHOWID = 'C40001' AND F_CARDID "
                    u"= 'IC-40001' AND F_ISHIDE = 1"_s),
              1);
    EXPECT_TRUE(form.edtCardID->text().isEmpty());
    // The card number is new but the inner number is taken, so the window's own checks let it
    // through and the refusal comes from the server, wrapped in the window's opening words.
    form.edtCardID->setText(u"C40002"_s);
    form.edtInternalCardID->setText(u"IC-40001"_s);
    EXPECT_FALSE(form.SaveCard());
    EXPECT_TRUE(boxes.lastText().startsWith(u"有错误产生，请检查！"_s));
    EXPECT_TRUE(boxes.lastText().contains(u"IC-40001"_s)) << boxes.lastText().toStdString();
    // The failed save must not leave a card row behind without its tag.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARD WHERE F_CARDID = 'C40002'"_s), 0);
}

// The hub lists the usable cards with their groups; a slave without expiry given a day more
// expires tomorrow; the limits of a master are refused; "取消限制金额" shows "无限额".
TEST_F(ExpenseCardHubTest, TheHubSetsASlavesLimitsAndRefusesAMasters)
{
    TExpenseCardManageForm hub;
    hub.show();
    QApplication::processEvents();
    ASSERT_TRUE(hub.SelectCard(u"C10001"_s));
    // C10001 counts as a master because C10002 is bound to it. Limits belong to the slave side of
    // a relation, so both setters refuse it.
    EXPECT_FALSE(hub.SetLimitDate(1));
    EXPECT_EQ(boxes.lastText(), u"主卡不允许设置限制到期时间!"_s);
    ASSERT_TRUE(hub.SelectCard(u"C10001"_s));
    EXPECT_FALSE(hub.SetLimitMoney(10));
    EXPECT_EQ(boxes.lastText(), u"主卡不允许设置限制金额!"_s);

    // Gives the slave a known start without an expiry. The statement goes past the hub, so
    // RefreshPage is needed before the hub sees the change.
    store().exec(u"UPDATE T_MASTERSLAVERELATION SET F_LimitDateTime = NULL WHERE "
                 u"F_SlaveCARDID = 'C10002'"_s);
    hub.RefreshPage();
    ASSERT_TRUE(hub.SelectCard(u"C10002"_s));
    ASSERT_TRUE(hub.SetLimitDate(1)) << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.lastText(), u"更新成功!"_s);
    ASSERT_TRUE(hub.SelectCard(u"C10002"_s));
    // Only the dates are compared, since the time of day is whatever the clock read during the
    // call.
    EXPECT_EQ(
        hub.cdsVExpenseCard.FieldByName(u"F_LimitDateTime"_s)->AsDateTime().toDateTime().date(),
        QDate::currentDate().addDays(1));
    ASSERT_TRUE(hub.SelectCard(u"C10002"_s));
    ASSERT_TRUE(hub.SetLimitMoney(50));
    ASSERT_TRUE(hub.SelectCard(u"C10002"_s));
    EXPECT_EQ(hub.cdsVExpenseCard.FieldByName(u"F_LimitMoney"_s)->Text(), u"50"_s);
    // 999999 is stored like any other amount but displayed as 无限额, whereas the 50 above is
    // displayed as a number.
    ASSERT_TRUE(hub.SetLimitMoney(999999));
    ASSERT_TRUE(hub.SelectCard(u"C10002"_s));
    EXPECT_EQ(hub.cdsVExpenseCard.FieldByName(u"F_LimitMoney"_s)->Text(), u"无限额"_s);
    // The pattern has no trailing %, so the log text must end in 延时1天. The changes of the money
    // limit therefore do not count here.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDLOG WHERE F_ExpenseCardID = 'C10002' "
                    u"AND F_Content LIKE '%延时1天'"_s),
              1);
    hub.edtSearch->setFocus();
    saveScreenshot(hub, u"ExpenseCardManageForm"_s);
}

// "延时一天" on a slave without expiry: tomorrow, not a day after 1900.
TEST(ExpenseCardHubLimits, ADayMoreOnASlaveWithoutExpiryIsTomorrow)
{
    const QDateTime now(QDate(2026, 12, 28), QTime(10, 30));
    // A null date and 1899-12-30, the zero of Delphi-style dates, both mean no expiry and start
    // from now, giving 2026-12-29 10:30. A real limit is extended from its own time: 2027-01-05
    // 12:00 becomes 2027-01-06 12:00, whatever now is.
    const std::pair<QDateTime, QDateTime> cases[] = {
        {QDateTime(), now.addDays(1)},
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), now.addDays(1)},
        {QDateTime(QDate(2027, 1, 5), QTime(12, 0)), QDateTime(QDate(2027, 1, 6), QTime(12, 0))},
    };
    for (const auto& [limit, expected] : cases)
        EXPECT_EQ(ExpenseCardHub::ExtendedLimit(limit, 1, now), expected)
            << limit.toString(Qt::ISODate).toStdString();
}

// The minutes a slave has left and its colour: light orange inside the warning minutes,
// light red from its expiry on, plain without one or further off.
TEST(ExpenseCardHubLimits, MinutesLeftAndTheirColour)
{
    using ExpenseCardHub::TLimitColour;
    const QDateTime now(QDate(2026, 12, 28), QTime(10, 30));
    struct Case
    {
        QDateTime limit;
        int minutes;
        TLimitColour colour; // with 60 warning minutes
    };
    // Minutes are rounded to the nearest one: 30 min 29 s gives 30, and 59 min 31 s gives 60. The
    // warning bound is exclusive, so 60 with 60 warning minutes stays plain. Rounding also decides
    // the expiry: 40 s left is 1 and a warning, while 20 s left is 0 and already counts as
    // expired.
    const Case cases[] = {
        {QDateTime(), ExpenseCardHub::kNoExpiryMinutes, TLimitColour::None},
        {now.addSecs(30 * 60 + 29), 30, TLimitColour::Warning},
        {now.addSecs(59 * 60 + 31), 60, TLimitColour::None},
        {now.addSecs(40), 1, TLimitColour::Warning},
        {now.addSecs(20), 0, TLimitColour::Expired},
        {now.addSecs(-5 * 60), -5, TLimitColour::Expired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ExpenseCardHub::MinutesLeft(c.limit, now), c.minutes);
        // The colour is worked out from the expected minutes, not from the result of MinutesLeft,
        // so an error in one function does not show up as a failure of the other.
        EXPECT_EQ(ExpenseCardHub::LimitColourOf(c.minutes, 60), c.colour);
    }
}

// The usable cards' grid: the minutes a slave has left and its row's colour (the master's
// column plain), and who changed each card last and when, from its card log.
TEST_F(ExpenseCardHubTest, TheUsableCardsShowTimeLeftAndTheirLastChange)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Two log rows for the same card; the grid must take user and time from the newer one and
    // ignore the user old.
    store().exec(u"INSERT INTO T_EXPENSECARDLOG (F_ID, F_ExpenseCardID, F_Content, F_SHOPID, "
                 u"F_DATETIME, F_UserID) VALUES ('001-L1', 'C10002', '旧', '001', ?, 'old'), "
                 u"('001-L2', 'C10002', '新', '001', ?, 'cashier')"_s,
                 {QDateTime(QDate(2001, 1, 1), QTime(10, 0)), QDateTime(now.date(), QTime(9, 5))});
    TExpenseCardManageForm hub;
    hub.show();
    // Sets the warning threshold before the first RefreshPage in the loop, so the 30 minute case
    // falls inside it and the 1440 minute case outside.
    hub.edtNoticeMinutes->setText(u"60"_s);
    TDataSetModel* m = hub.grdUsable->model();
    const int left = m->columnOf(u"F_CloneLimitDateTime"_s);
    const int master = m->columnOf(u"F_MasterCARDID"_s);
    ASSERT_GE(left, 0);
    struct Case
    {
        const char* what;
        QVariant limit;
        QString shown;
        QColor background;
    };
    // The hub reads the clock later than now was taken, and the 10 extra seconds absorb that
    // delay: 30 min 10 s still rounds to 30 after a few seconds, and -4 min 50 s rounds to -5. One
    // day is 24 * 60 = 1440 minutes. A null limit gives an empty cell.
    const Case cases[] = {
        {"half an hour left", now.addSecs(30 * 60 + 10), u"30"_s, QColor(254, 208, 124)},
        {"expired", now.addSecs(-5 * 60 + 10), u"-5"_s, QColor(232, 171, 171)},
        {"a day left", now.addDays(1), u"1440"_s, QColor()},
        {"no expiry", QVariant(), QString(), QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().exec(u"UPDATE T_MASTERSLAVERELATION SET F_LimitDateTime = ? WHERE "
                     u"F_SlaveCARDID = 'C10002'"_s,
                     {c.limit});
        hub.RefreshPage();
        ASSERT_TRUE(hub.SelectCard(u"C10002"_s));
        const int row = hub.grdUsable->view()->currentIndex().row();
        EXPECT_EQ(m->cellText(row, left), c.shown);
        // A cell without a background yields an invalid QColor, which equals the QColor() expected
        // for the plain cases.
        EXPECT_EQ(m->data(m->index(row, left), Qt::BackgroundRole).value<QColor>(), c.background);
        // On a coloured row the master's column is painted white explicitly, so the colour does
        // not run through it. Plain rows have nothing to override.
        if (c.background.isValid()) {
            EXPECT_EQ(m->data(m->index(row, master), Qt::BackgroundRole).value<QColor>(),
                      QColor(Qt::white));
        }
        EXPECT_EQ(m->cellText(row, m->columnOf(u"F_UserID"_s)), u"cashier"_s);
        // Only the end of the text is compared, which leaves the date part of the display format
        // open.
        EXPECT_TRUE(m->cellText(row, m->columnOf(u"F_DATETIME"_s)).endsWith(u"09:05"_s))
            << m->cellText(row, m->columnOf(u"F_DATETIME"_s)).toStdString();
    }
}

// In venue mode the member page finds members as their cards, a slave marked; its popup
// opens the member windows for the card chosen, "会员换卡" the card change captioned so.
TEST_F(ExpenseCardHubTest, InVenueModeTheMemberPageListsMemberCards)
{
    store().exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES ('001', "
                 u"'IsUsePelmMode', '1')"_s);
    // Reloads the shared parameter dataset so that the row just inserted is in it before the hub
    // is created.
    CdsDSSM->cdsWorkerQueueParameter->SetData(
        TWorkerQueueParameterRuleClient().GetByShopID(u"001"_s));
    // Renames a seeded member to the number of card C10001, which is how the card finds its member
    // record with plate and share.
    store().exec(u"UPDATE T_CLIENT SET F_ID = 'C10001', F_CARID = ?, F_REBATE = ? WHERE F_ID = "
                 u"'A0000002'"_s,
                 {u"粤B00001"_s, money(Currency(50))});
    // The type name is read from the store, so the test does not depend on how the seed data words
    // it. finish() releases the query before the windows use the store.
    QSqlQuery type = store().exec(u"SELECT t.F_NAME FROM T_CARDTYPE t JOIN T_CLIENT c ON "
                                  u"c.F_CARDTYPEID = t.F_ID WHERE c.F_ID = 'C10001'"_s);
    ASSERT_TRUE(type.next());
    const QString typeName = type.value(0).toString();
    type.finish();
    QStringList opened;
    // Takes the window the hub is about to open and notes its title, money label and client number
    // if it is a card change. The hook is static and refers to a local list, so it is removed
    // again as soon as the menu action has run.
    TExpenseCardManageForm::SetWindowOpener([&](QWidget* aWindow) {
        if (auto* change = qobject_cast<TCardChangeEdiTForm*>(aWindow))
            opened << change->windowTitle() + u'|' + change->lblMoney->text() + u'|' +
                          change->ClientID();
    });
    TExpenseCardManageForm hub;
    hub.show();
    hub.SetPage(TExpenseCardManageForm::Members);
    EXPECT_EQ(hub.lblSearch->text(), u"查 询 会 员 卡"_s);
    // The common beginning of C10001 and C10002, so the master and its slave are both found.
    hub.edtSearch->setText(u"C1000"_s);
    hub.SearchPage();
    EXPECT_TRUE(hub.grdMemberCards->isVisible());
    EXPECT_FALSE(hub.grdMembers->isVisible());
    TDataSetModel* m = hub.grdMemberCards->model();
    ASSERT_EQ(m->rowCount(), 2);
    QStringList slaves;
    for (int r = 0; r < m->rowCount(); ++r)
        slaves << m->cellText(r, 0) + u'=' +
                      m->data(m->index(r, m->columnOf(u"F_ISSLAVECARD"_s)), Qt::CheckStateRole)
                          .toString();
    // The check state is read as a number: 0 is Qt::Unchecked for the master, 2 is Qt::Checked for
    // the slave.
    EXPECT_EQ(slaves, (QStringList{u"C10001=0"_s, u"C10002=2"_s}));
    // The master's member record: its card type, plate and remaining money (the card's 100
    // at the member's real share of 50%).
    const QStringList member = {m->cellText(0, m->columnOf(u"F_CARDTYPENAME"_s)),
                                m->cellText(0, m->columnOf(u"F_CARID"_s))};
    EXPECT_EQ(member, (QStringList{typeName, u"粤B00001"_s}));
    hub.cdsVClientExpenseCard.First();
    EXPECT_EQ(hub.cdsVClientExpenseCard.FieldByName(u"F_Money"_s)->AsCurrency(), Currency(50));
    // The menu action works on the current row. Row 1 is the slave, so the window opened must
    // carry C10002 and not its master's number.
    hub.grdMemberCards->view()->setCurrentIndex(m->index(1, 0));
    for (QAction* a : hub.pmMembers->actions())
        if (a->text() == u"会员换卡"_s)
            a->trigger();
    TExpenseCardManageForm::SetWindowOpener({});
    // Also fails when the menu has no entry with that caption, because the list then stays empty.
    EXPECT_EQ(opened, QStringList{u"换卡|换卡金额|C10002"_s});
    hub.SetPage(TExpenseCardManageForm::Usable);
    EXPECT_EQ(hub.lblSearch->text(), u"查 询 消 费 卡"_s);
    EXPECT_FALSE(hub.cdsVClientExpenseCard.Active()) << "leaving the page closes the list";
}

// Out of venue mode the member page lists members with the car plate the member record
// keeps and the remaining money: the balance at the member's real share (200 at 80%: 160).
TEST_F(ExpenseCardHubTest, TheMemberPageShowsTheCarPlateAndTheRemainingMoney)
{
    store().exec(u"UPDATE T_CLIENT SET F_CARID = ?, F_CANCOSTMONEY = ?, F_REBATE = ? WHERE "
                 u"F_ID = 'A0000001'"_s,
                 {u"粤B12345"_s, money(Currency(200)), money(Currency(80))});
    // This test adds no IsUsePelmMode row, and reloading the shared dataset brings it in line with
    // this test's own store before the hub reads it.
    CdsDSSM->cdsWorkerQueueParameter->SetData(
        TWorkerQueueParameterRuleClient().GetByShopID(u"001"_s));
    TExpenseCardManageForm hub;
    hub.show();
    hub.SetPage(TExpenseCardManageForm::Members);
    hub.edtSearch->setText(u"A0000001"_s);
    hub.SearchPage();
    // Which of the two member grids is visible tells the mode: here the member list, in venue mode
    // the card list.
    ASSERT_TRUE(hub.grdMembers->isVisible());
    TDataSetModel* m = hub.grdMembers->model();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->cellText(0, m->columnOf(u"F_CARID"_s)), u"粤B12345"_s);
    // 200 * 80 / 100 = 160, checked exactly on the dataset. The grid cell below only has to show
    // something, so its money format is left open.
    EXPECT_EQ(hub.cdsVClient.FieldByName(u"F_Money"_s)->AsCurrency(), Currency(160));
    EXPECT_FALSE(m->cellText(0, m->columnOf(u"F_Money"_s)).isEmpty());
}
