/*
 * These tests drive the expense card desk's forms against a test server and then read the server's
 * tables to see what was really stored. A shared fixture prepares cards, tags, an item and a
 * coupon type, and collects printed receipts and message boxes. Tests act as a cashier would: fill
 * a field, leave it or press Enter, click, then compare balance, log rows, message and receipt.
 * Steps inside a test build on each other, so an expected balance depends on the bookings before
 * it. Work done after a commit has to be waited for before its receipt can be counted.
 */
#include "BandHandBrandFrm.h"
#include "ExpenseCardDeskLogic.h"
#include "ExpenseSupplementBrowseFrm.h"
#include "ExpenseSupplementFrm.h"
#include "FastConsumeFrm.h"
#include "Kiv.Checkout.AfterCommit.h"

#include "DeskReceiptText.h"
#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "DefineUnt.h"
#include "Kiv.CashBehavior.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "proxies/BaseInfoRuleClient.h"
#include "report/Report.h"
#include "store/Store.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace expense_card_desk_test {

// The demo shop 001 on loopback with the administrator logged in: the master card C10001
// at 100 with its slave C10002, the master's own tag (its number as tag number) and the
// demo's tag "030" bound to it, tag "001" free; item 0001 priced 20 and a coupon type of 30.
class ExpenseCardDeskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pool comes before the data modules, and both before the GetAll call below that loads
        // coupon types from the server.
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gShopList = u"'001'"_s;
        // The string holds one character per right, here '6' for all 400. Tests take a right away
        // by setting its character to '0'.
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        Store& s = store();
        s.exec(u"UPDATE T_EXPENSECARD SET F_CANCOSTMONEY = ? WHERE F_CARDID = 'C10001'"_s,
               {money(Currency(100))});
        s.exec(u"UPDATE T_GOODS SET F_PRICE = ? WHERE F_ID = '0001'"_s, {money(Currency(20))});
        // The own tag carries the card number in F_SHOWID, which is what a cashier swipes, and the
        // internal number IC-C10001 in F_CARDID.
        s.exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_CARDID, F_SHOWID, F_TYPE, "
               u"F_ISHIDE) VALUES ('001-OWN1', '001', '空闲', 'IC-C10001', 'C10001', '随意', 1)"_s);
        QSqlQuery t = s.exec(u"SELECT MIN(F_ID) FROM T_TICKETTYPE"_s);
        // Without a coupon type `ticketType` would stay empty and the update below would match
        // nothing, so the setup stops here.
        ASSERT_TRUE(t.next());
        ticketType = t.value(0).toString();
        // Finishing the select releases its cursor before the same table is updated.
        t.finish();
        s.exec(u"UPDATE T_TICKETTYPE SET F_MONEY = ?, F_IsStop = 0, F_SHOPID = NULL WHERE "
               u"F_ID = ?"_s,
               {money(Currency(30)), ticketType});
        // Loaded after the update, so the client's list already has the value of 30 and the type
        // is not stopped.
        BaseDSSM->cdsT_TICKETTYPE->SetData(
            TBaseInfoRuleClient().GetAll(int(T_TICKETTYPE), true, false));
        // The item list is built by hand instead of being fetched: old fields are dropped, new
        // ones defined, then the data set is created. The values in AppendRecord follow the order
        // of the field definitions.
        TClientDataSet& goods = *CdsDSSM->cdsVGoodsIsSale;
        goods.Close();
        goods.ClearFields();
        for (const char* f : {"F_ID", "F_ShowID", "F_NAME", "F_NAMEABC"})
            goods.AddFieldDef(QString::fromLatin1(f), ftString, 100);
        goods.AddFieldDef(u"F_PRICE"_s, ftCurrency, 0);
        goods.AddFieldDef(u"F_ISPACKAGE"_s, ftInteger, 0);
        goods.CreateDataSet();
        goods.AppendRecord({OleVariant(u"0001"_s), OleVariant(u"A01"_s), OleVariant(u"可乐"_s),
                            OleVariant(u"KL"_s), OleVariant(Currency(20)), OleVariant(0)});
        // Merging the change log turns the appended row into original data, so it no longer counts
        // as a pending edit.
        goods.MergeChangeLog();
        // Receipts are collected instead of printed. The callback captures the fixture, which is
        // why TearDown takes it out again.
        ExpenseCardDesk::SetReceiptPrinter(
            [this](const ExpenseCardDesk::TDeskReceipt& r) { receipts << r; });
    }
    void TearDown() override
    {
        ExpenseCardDesk::SetReceiptPrinter({});
        // One test installs an authorization callback that refers to its own local list, so it
        // must not stay behind for the next test.
        TCashBehavior::SetTempAuthorization({});
        windowServices().programFolder = {};
        gShopID.clear();
        gUserName.clear();
        gShopList.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // Amounts go through the driver for writing, and balance() reads them back through the same
    // driver, so tests compare Currency values whatever the column stores.
    QVariant money(Currency c) { return store().driver().moneyValue(c); }
    // An unknown card and a null amount both read as zero, so a zero balance alone does not prove
    // that the card exists.
    Currency balance(const QString& card)
    {
        QSqlQuery q =
            store().exec(u"SELECT F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_CARDID = ?"_s, {card});
        return q.next() ? store().driver().readMoney(q.value(0)).value_or(Currency()) : Currency();
    }
    // A query that returns no row gives -1, which cannot be mistaken for a count of zero.
    int count(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }
    static QString printedText(const ExpenseCardDesk::TDeskReceipt& r)
    {
        return deskReceiptText(r);
    }
    // The Enter key is what starts the booking; setting the text alone does not. A card reader
    // that ends its input with Enter takes the same path.
    static void swipe(TFastConsumeForm& f, const QString& aText)
    {
        f.edtCardId->setText(aText);
        QTest::keyClick(f.edtCardId, Qt::Key_Return);
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    QList<ExpenseCardDesk::TDeskReceipt> receipts;
    QString ticketType;
};

} // namespace expense_card_desk_test

using expense_card_desk_test::ExpenseCardDeskTest;

// From the swipe to the stored booking: through the card's own tag or a tag bound to it,
// with a coupon type, refused for a number that is no tag or a free tag, and for what the
// card cannot pay. The card's balance and log move only on the server.
TEST_F(ExpenseCardDeskTest, QuickConsumptionBooksOnTheServerAndSaysWhyItDidNot)
{
    TFastConsumeForm form;
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.edtCardId);
    swipe(form, u"C10001"_s);
    // No item has been chosen yet, so even a valid card is turned down before anything is booked.
    EXPECT_EQ(boxes.lastText(), u"失败:请重新选择项目"_s);
    form.SetGoods(u"0001"_s, 1);
    ASSERT_EQ(form.GoodsPrice(), Currency(20));

    struct Case
    {
        const char* what;
        QString swiped;
        bool coupon;
        Currency after; // the master's balance afterwards
        QString box;    // the message shown, empty for none
    };
    // The balance runs on from case to case: 100 - 20 = 80, then 80 - 20 = 60. The coupon of 30
    // covers the price of 20, so the card stays at 60, and the two refusals leave it there.
    // Reordering the cases changes the expected amounts.
    const Case cases[] = {
        {"the card's own number", u"C10001"_s, false, Currency(80), {}},
        {"the tag bound to it", u"030"_s, false, Currency(60), {}},
        {"a coupon of 30 on an item of 20", u"030"_s, true, Currency(60), {}},
        {"no tag", u"XYZ"_s, false, Currency(60), u"非法消费卡,不能进行消费操作"_s},
        {"a free tag", u"001"_s, false, Currency(60), u"手牌未绑定消费卡,不能进行消费操作"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        receipts.clear();
        // Index 0 is the entry without a coupon. It is set again for each case, so the coupon of
        // the third case does not carry over into the refusals.
        form.cbTicketType->setCurrentIndex(c.coupon ? form.cbTicketType->findData(ticketType) : 0);
        swipe(form, c.swiped);
        EXPECT_EQ(balance(u"C10001"_s), c.after);
        EXPECT_EQ(boxes.lastText(), c.box);
        // The field is emptied after a refusal as well as after a booking, ready for the next
        // swipe.
        EXPECT_TRUE(form.edtCardId->text().isEmpty());
        if (c.box.isEmpty()) {
            // A fatal check, because first() below needs a receipt to exist.
            ASSERT_EQ(receipts.size(), 1);
            EXPECT_TRUE(receipts.first().Variables.value(u"单号"_s).startsWith(u"结账单号[001"_s))
                << receipts.first().Variables.value(u"单号"_s).toStdString();
            EXPECT_EQ(receipts.first().Template, u"FastConsume.frf"_s);
            EXPECT_EQ(form.lblAfter->text(), c.after.toString(2));
        }
    }
    // The own tag's booking carries the card number as its tag, the bound tag's its id.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ExpenseCardID = 'C10001' AND "
                    u"F_HANDBRANDID IN ('C10001', '00100030')"_s),
              2);
    // Two rows again, matching the two bookings that changed the balance; the one paid by coupon
    // left it at 60.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDLOG WHERE F_ExpenseCardID = 'C10001' "
                    u"AND F_OLDMONEY IS NOT NULL"_s),
              2);
    saveScreenshot(form, u"FastConsumeForm"_s);

    // Three of 20 on 60 left: the card covers exactly; then nothing is left for a fourth.
    form.spnAmount->setValue(3);
    // 3 x 20 = 60 equals what is left, so an exact match is accepted and the balance becomes zero.
    swipe(form, u"030"_s);
    EXPECT_EQ(balance(u"C10001"_s), Currency());
    EXPECT_EQ(form.spnAmount->value(), 1) << "a booking sets the count back to 1";
    boxes.clear();
    // The count is back at 1, so this asks for 20 from an empty card and is refused without moving
    // the balance.
    swipe(form, u"030"_s);
    EXPECT_TRUE(boxes.lastText().startsWith(u"失败:"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(balance(u"C10001"_s), Currency());
}

// A negative count asks right 166, below -1 right 295, and at most 5000 back; without the
// right the count goes back to 1.
TEST_F(ExpenseCardDeskTest, QuickConsumptionGivenBackAsksItsRightsAndLimit)
{
    QList<int> asked;
    // When the user lacks a right, the form asks this callback for a temporary authorization. It
    // notes which right was wanted and refuses, so the form has to take the count back.
    TCashBehavior::SetTempAuthorization([&](int aRight, const QString&, const QString&, bool) {
        asked << aRight;
        return false;
    });
    // Rights are numbered from 1 and the string from 0, so right 166 sits at index 165.
    gPopedomValue[166 - 1] = u'0';
    TFastConsumeForm form;
    form.SetGoods(u"0001"_s, 1);
    form.spnAmount->setValue(-1);
    // The user's own right 166 is missing, so the callback is asked for exactly that one, and
    // once.
    EXPECT_EQ(asked, QList<int>{166});
    EXPECT_EQ(boxes.lastText(), u"您没有权限进行退消费操作!"_s);
    EXPECT_EQ(form.spnAmount->value(), 1);
    gPopedomValue[166 - 1] = u'6';
    form.spnAmount->setValue(-1);
    // With the right restored, -1 is accepted and the sum turns negative: -1 x 20 = -20.
    EXPECT_EQ(form.GatheringSum(), Currency(-20));
    gPopedomValue[295 - 1] = u'0';
    // Right 166 is enough for -1, but -2 also needs 295, which has just been taken away.
    form.spnAmount->setValue(-2);
    EXPECT_EQ(boxes.lastText(), u"您没有权限进行改负数量退消费操作!"_s);
    EXPECT_EQ(form.GoodsAmount(), 1);
    gPopedomValue[295 - 1] = u'6';
    // 251 x 20 = 5020 is above the limit of 5000, so the count falls back to 1 although both
    // rights are present.
    form.spnAmount->setValue(-251); // 5020 back
    EXPECT_EQ(boxes.lastText(), u"您退消费的累计金额已大于5000,禁止操作,请检查!"_s);
    EXPECT_EQ(form.GoodsAmount(), 1);
    // 250 x 20 = 5000 sits exactly on the limit and passes, so the comparison is "greater than".
    form.spnAmount->setValue(-250); // exactly 5000
    EXPECT_EQ(form.GatheringSum(), Currency(-5000));
    // Given back on the card: the server books it.
    boxes.clear();
    form.spnAmount->setValue(-2);
    swipe(form, u"C10001"_s);
    EXPECT_TRUE(boxes.lastText().isEmpty()) << boxes.lastText().toStdString();
    // Nothing was booked before this swipe, as the steps above changed just the count. The card
    // therefore goes from 100 to 100 + 2 x 20 = 140.
    EXPECT_EQ(balance(u"C10001"_s), Currency(140));
}

// A line's id is taken once per request and kept until an answer comes, so the same
// request sent again after a lost answer carries it; another request takes a new one.
TEST_F(ExpenseCardDeskTest, ABookingKeepsItsLineIdUntilItIsAnswered)
{
    ExpenseCardDesk::TLineIds ids;
    // The text stands for the whole request. Equal text gets the id already taken, which lets a
    // repeat be recognised as the same line.
    const QString first = ids.Take(u"C10001|0001|1"_s);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(ids.Take(u"C10001|0001|1"_s), first);
    // A different count makes it a different request, so it may not share the earlier id.
    const QString other = ids.Take(u"C10001|0001|2"_s);
    EXPECT_NE(other, first);
    // An answer ends the id's life: the same text asked again afterwards is a new booking and gets
    // a new id.
    ids.Answered();
    EXPECT_NE(ids.Take(u"C10001|0001|2"_s), other);
    // A receipt's copies field: digits, an empty one is one copy.
    EXPECT_EQ(ExpenseCardDesk::CopiesOf(QString()), 1);
    // Zero is raised to one copy, the same result as an empty field.
    EXPECT_EQ(ExpenseCardDesk::CopiesOf(u"0"_s), 1);
    EXPECT_EQ(ExpenseCardDesk::CopiesOf(u"3"_s), 3);
}

// Tags bound one after another to a card that stays entered, each binding billing the
// default item on the card; a bound or own tag refused; unbinding and exchanging on the
// server; every binding and unbinding in the card's log.
TEST_F(ExpenseCardDeskTest, TagsAreBoundUnboundAndExchangedOnTheServer)
{
    // Gives the card the internal number that is entered below, so that CardExit can find the card
    // by it.
    store().exec(u"UPDATE T_EXPENSECARD SET F_INTERNALCARDID = 'IC-C10001' WHERE "
                 u"F_CARDID = 'C10001'"_s);
    TBandHandBrandForm form;
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.edtCard);
    // Item and count that each binding bills to the card, here one unit at 20.
    form.SetDefaultGoods(u"0001"_s, 1);
    form.edtCard->setText(u"IC-C10001"_s);
    form.CardExit();
    // Leaving the field replaces the internal number with the card number, and the card's bound
    // tags are loaded into the list.
    EXPECT_EQ(form.edtCard->text(), u"C10001"_s);
    EXPECT_EQ(form.cdsAppendHandBrand.RecordCount(), 1) << "the demo's tag 030";

    form.edtTag->setText(u"030"_s);
    form.TagExit();
    // Tag 030 is bound already, so leaving the field reports its card and empties the field;
    // nothing reaches the bind button.
    EXPECT_EQ(boxes.lastText(), u"手牌已经和消费卡[C10001]绑定,\r不能重复绑定"_s);
    EXPECT_TRUE(form.edtTag->text().isEmpty());
    boxes.clear();
    form.edtTag->setText(u"C10001"_s);
    form.TagExit();
    EXPECT_TRUE(form.edtTag->text().isEmpty()) << "a card's own tag is no tag here";
    // The refused tag left the field empty, so binding now stops at the check for a missing tag.
    form.btnBindClick();
    EXPECT_EQ(boxes.lastText(), u"手牌不能为空!"_s);

    // TagExit has to run before the bind click, as it looks up and checks the entered tag.
    for (const QString& tag : {u"001"_s, u"002"_s}) {
        boxes.clear();
        form.edtTag->setText(tag);
        form.TagExit();
        form.btnBindClick();
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
        EXPECT_EQ(form.edtCard->text(), u"C10001"_s) << "the card stays for the next tag";
    }
    // Two bindings at 20 each: 100 - 40 = 60.
    EXPECT_EQ(balance(u"C10001"_s), Currency(60));
    // The demo's 030 plus the newly bound 001 and 002.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HANDBRAND WHERE F_BindExpenseCardID = 'C10001'"_s), 3);
    {
        // The expected lists lag one binding behind: binding 001 logs [030], and binding 002 logs
        // [001][030]. The tag being bound is not in its own entry.
        QSqlQuery q = store().exec(u"SELECT F_Content FROM T_EXPENSECARDLOG WHERE F_Content "
                                   u"LIKE '【手牌绑定】%' ORDER BY F_ID"_s);
        QStringList logged;
        while (q.next())
            logged << q.value(0).toString();
        EXPECT_EQ(logged, (QStringList{u"【手牌绑定】操作员[admin] 手牌列表:[030]"_s,
                                       u"【手牌绑定】操作员[admin] 手牌列表:[001][030]"_s}));
    }
    // One receipt for each of the two bindings, from the default item billed with it.
    ASSERT_EQ(receipts.size(), 2);
    EXPECT_TRUE(receipts.last().Variables.value(u"单号"_s).startsWith(u"接待单[001"_s));
    saveScreenshot(form, u"BandHandBrandForm"_s);
    // A double click takes a tag off the list only: it stays bound.
    EXPECT_EQ(form.grpTags->title(), u"手牌号"_s);
    ASSERT_EQ(form.grdTags->model()->rowCount(), 3);
    QTableView* tags = form.grdTags->view();
    const QPoint first = tags->visualRect(form.grdTags->model()->index(0, 0)).center();
    // A Qt item view accepts a double click on the index that was pressed before, so a plain click
    // on the same cell comes first.
    QTest::mouseClick(tags->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(tags->viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(form.grdTags->model()->rowCount(), 2);
    // The row left the grid, but the server still counts three bound tags.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HANDBRAND WHERE F_BindExpenseCardID = 'C10001'"_s), 3);

    form.SetPage(TBandHandBrandForm::pgUnbind);
    // The same tag list serves several pages, and its title changes with the page.
    EXPECT_EQ(form.grpTags->title(), u"消费卡未解绑的手牌"_s);
    // Tag 004 was never bound in this test, so there is nothing to undo and the form says so.
    form.edtUnbindTag->setText(u"004"_s);
    form.UnbindTagExit();
    EXPECT_EQ(boxes.lastText(), u"手牌未和任何消费卡绑定,不需要解绑"_s);
    boxes.clear();
    form.edtUnbindTag->setText(u"001"_s);
    form.UnbindTagExit();
    form.btnUnbindClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    // COALESCE treats null and an empty string alike, so the check holds however the server clears
    // the binding.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HANDBRAND WHERE F_SHOWID = '001' AND F_SHOPID = "
                    u"'001' AND COALESCE(F_BindExpenseCardID, '') = ''"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDLOG WHERE F_Content = "
                    u"'【手牌解绑】操作员[admin] 手牌[001]'"_s),
              1);

    form.SetPage(TBandHandBrandForm::pgChange);
    form.edtOldTag->setText(u"002"_s);
    form.OldTagExit();
    // 030 is still bound to the card and cannot serve as the new tag. The entry for the old tag
    // 002 stays valid, so below just the new one is entered again.
    form.edtNewTag->setText(u"030"_s);
    form.NewTagExit();
    EXPECT_EQ(boxes.lastText(), u"新手牌未解绑, 不能换手牌操作"_s);
    boxes.clear();
    form.edtNewTag->setText(u"005"_s);
    form.NewTagExit();
    form.btnChangeClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    // After the exchange the new tag carries the card that 002 was bound to.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HANDBRAND WHERE F_SHOWID = '005' AND F_SHOPID = "
                    u"'001' AND F_BindExpenseCardID = 'C10001'"_s),
              1);
}

// A walk-in card recharged over two payment types, then refunded as cash and bank; a
// slave's recharge goes to its master only when the cashier says so; a card with a tag
// still bound is not refunded. Balances, records, payment rows and log lines are the
// server's.
TEST_F(ExpenseCardDeskTest, ACardIsRechargedAndRefundedOverSeveralPaymentTypes)
{
    // The new card starts disabled ('禁用') with all amounts at zero, so the first recharge also has
    // to enable it.
    store().exec(u"INSERT INTO T_EXPENSECARD (F_ID, F_CARDID, F_NAME, F_TYPE, F_CANCOSTMONEY, "
                 u"F_CURRENTUSEDMONEY, F_SUPPLEMENTTOTALMONEY, F_STATE, F_SHOPID, F_IsAvaliable, "
                 u"F_Version, F_MoneyIn, F_MoneyOut) VALUES ('001-E00009', 'C20001', '乙', '散客', "
                 u"?, ?, ?, '禁用', '001', 1, 0, ?, ?)"_s,
                 {money(Currency()), money(Currency()), money(Currency()), money(Currency()),
                  money(Currency())});
    TExpenseSupplementForm form;
    // One form serves recharge and refund; this selects which of the two it does, and the test
    // switches it later.
    form.SetAType(u"Supplement"_s);
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.edtCardID);

    // The slave: No keeps nothing, Yes loads the master.
    boxes.answerNext(IDNO);
    form.edtCardID->setText(u"C10002"_s);
    form.CardExit();
    EXPECT_TRUE(boxes.lastText().contains(u"是从卡,充值将会把金额充入主卡"_s));
    EXPECT_TRUE(form.edtCardID->text().isEmpty());
    boxes.answerNext(IDYES);
    form.edtCardID->setText(u"C10002"_s);
    form.CardExit();
    // After Yes the form works on the master, so the recharge below is booked on C10001 although
    // C10002 was entered.
    EXPECT_EQ(form.edtCardID->text(), u"C10001"_s);
    // The master's recharge record and card log say whose recharge it was.
    form.edtCash->setText(u"30"_s);
    // Adds up the payment fields before saving; a false result would mean that there is no valid
    // sum to save.
    ASSERT_TRUE(form.SumPayments());
    form.btnSaveClick();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSESUPPLEMENT WHERE F_ExpenseCardID = 'C10001' "
                    u"AND F_REMARK = '消费卡[C10002]自动充入主卡[C10001]'"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDLOG WHERE F_Content LIKE "
                    u"'%消费卡[C10002]自动充入主卡[C10001]'"_s),
              1);
    // The receipt is produced after the commit, outside the save itself. Waiting and then running
    // the event loop lets it arrive, so that clearing the list really removes the master's receipt
    // and the count below starts from zero.
    TCheckoutAfterCommit::WaitForDone(2000);
    QApplication::processEvents();
    receipts.clear();

    boxes.clear();
    form.edtCardID->setText(u"C20001"_s);
    form.CardExit();
    form.edtCash->setText(u"100"_s);
    form.edtBank->setText(u"20"_s);
    ASSERT_TRUE(form.SumPayments());
    // The payment text lists type and amount pairs, here 100 in cash and 20 by bank card, and this
    // string is also what the record stores.
    EXPECT_EQ(form.PayType(), u"[现金]:100[银行卡]:20"_s);
    saveScreenshot(form, u"ExpenseSupplementForm"_s);
    form.btnSaveClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(balance(u"C20001"_s), Currency(120));
    // The first recharge switches the card from '禁用' to '可用' and gives it a unique code.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARD WHERE F_CARDID = 'C20001' AND F_STATE "
                    u"= '可用' AND COALESCE(F_UniqueCode, '') <> ''"_s),
              1);
    // One payment row per type used, so cash and bank card make two rows under a single recharge
    // record.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSESUPPLEMENTPAYMENT p JOIN T_EXPENSESUPPLEMENT "
                    u"s ON s.F_ID = p.F_ExpenseSupplementID WHERE s.F_ExpenseCardID = 'C20001'"_s),
              2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDLOG WHERE F_Content = "
                    u"'消费卡[C20001]充值120'"_s),
              1);
    TCheckoutAfterCommit::WaitForDone(2000);
    QApplication::processEvents();
    // Fatal, since the next check reads the first receipt. The count is 1 because the master's
    // receipt was cleared above.
    ASSERT_EQ(receipts.size(), 1);
    EXPECT_EQ(receipts.first().Template, u"ExpenseSupplement.frf"_s);
    EXPECT_TRUE(form.edtCardID->text().isEmpty()) << "ready for the next card";

    form.SetAType(u"Refund"_s);
    form.edtCardID->setText(u"C10001"_s);
    form.CardExit();
    // The master still has tag 030 bound, so the refund is refused as soon as the card is entered.
    EXPECT_EQ(boxes.lastText(), u"未解绑[030]手牌,不允许退款,请先解绑手牌!"_s);
    boxes.clear();
    form.edtCardID->setText(u"C20001"_s);
    form.CardExit();
    // The refund page proposes the whole balance of 120 as cash.
    EXPECT_EQ(form.edtRCash->text(), u"120"_s);
    // Cash above the balance is cut to it; the bank takes what the cash leaves.
    form.edtRCash->selectAll();
    // Typed key by key instead of set as text, so the field reacts as it would to a cashier. 500
    // exceeds the balance of 120 and is replaced by it, which leaves 0 for the bank.
    QTest::keyClicks(form.edtRCash, u"500"_s);
    EXPECT_EQ(form.edtRCash->text(), u"120"_s);
    EXPECT_EQ(form.edtRBank->text(), u"0"_s);
    form.edtRCash->selectAll();
    QTest::keyClicks(form.edtRCash, u"100"_s);
    // 120 - 100 = 20, filled in by the form without typing.
    EXPECT_EQ(form.edtRBank->text(), u"20"_s);
    form.btnSaveClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(balance(u"C20001"_s), Currency());
    // Paying out the full balance disables the card again, the reverse of what the first recharge
    // did.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARD WHERE F_CARDID = 'C20001' AND "
                    u"F_STATE = '禁用'"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSESUPPLEMENT WHERE F_ExpenseCardID = "
                    u"'C20001' AND F_TYPE = '退款' AND F_PayType = '[现金]:100[银行卡]:20'"_s),
              1);
    TCheckoutAfterCommit::WaitForDone(2000);
    QApplication::processEvents();
    // The recharge receipt is still in the list, so the refund's is the second and last.
    ASSERT_EQ(receipts.size(), 2);
    EXPECT_EQ(receipts.last().Template, u"ExpenseCardConsume.frf"_s);
    // Both totals are 120: all that was recharged on this card has been paid back.
    EXPECT_EQ(receipts.last().Variables.value(u"充值总额"_s), u"120"_s);
    EXPECT_EQ(receipts.last().Variables.value(u"退款金额"_s), u"120"_s);
}

// The records of a period, one row per record with a column per payment type; a record
// paid in one type has its type changed on the server and in the card's log, one paid in
// two is refused.
TEST_F(ExpenseCardDeskTest, TheRecordsListOneRowPerRecordAndChangeASinglePaymentType)
{
    // Writes a record and its payment rows straight into the store, without the form. `total` and
    // the sum of `paid` are separate arguments, so the caller has to keep them equal.
    const auto record = [&](const QString& id, Currency total, const QString& payText,
                            const QList<std::pair<QString, Currency>>& paid) {
        store().exec(
            u"INSERT INTO T_EXPENSESUPPLEMENT (F_ID, F_ExpenseCardID, F_Money, "
            u"F_PayType, F_DATETIME, F_USERID, F_SHOPID, F_TYPE) VALUES (?, 'C10001', ?, "
            u"?, ?, 'admin', '001', '充值')"_s,
            {id, money(total), payText,
             storeValue(store().driver(), OleVariant(Clock::now()), CatalogueFieldType::DateTime)});
        // Numbers the payment rows within their record, giving ids such as 001-ES01-1 and
        // 001-ES01-2.
        int n = 0;
        for (const auto& [type, m] : paid)
            store().exec(u"INSERT INTO T_EXPENSESUPPLEMENTPAYMENT (F_ID, F_ExpenseSupplementID, "
                         u"F_TYPE, F_MONEY) VALUES (?, ?, ?, ?)"_s,
                         {QVariant(id + u"-"_s + QString::number(++n)), QVariant(id),
                          QVariant(type), money(m)});
    };
    record(u"001-ES01"_s, Currency(80), u"[现金]:50[银行卡]:30"_s,
           {{u"现金"_s, Currency(50)}, {u"银行卡"_s, Currency(30)}});
    record(u"001-ES02"_s, Currency(40), u"[现金]:40"_s, {{u"现金"_s, Currency(40)}});
    TExpenseSupplementBrowseForm form;
    // A range this wide takes in whatever the clock gives as the records' time.
    form.dbdtehStart->setText(u"2000-01-01 00:00:00"_s);
    form.dbdtehEnd->setText(u"2300-12-12 23:59:59"_s);
    form.RefreshList();
    // Three payment rows exist, but the list has one row per record, hence 2.
    ASSERT_EQ(form.cdsVExpenseSupplement.RecordCount(), 2);
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"ExpenseSupplementBrowseForm"_s);
    ASSERT_TRUE(form.cdsVExpenseSupplement.Locate(u"F_ID"_s, OleVariant(u"001-ES01"_s)));
    // The columns are named after the payment types and split the total: 80 = 50 + 30.
    EXPECT_EQ(form.cdsVExpenseSupplement.FieldByName(u"F_MONEY"_s)->AsCurrency(), Currency(80));
    EXPECT_EQ(form.cdsVExpenseSupplement.FieldByName(u"现金"_s)->AsCurrency(), Currency(50));
    EXPECT_EQ(form.cdsVExpenseSupplement.FieldByName(u"银行卡"_s)->AsCurrency(), Currency(30));

    // Replaces the dialog that would ask for the new type; it picks the bank card whatever it is
    // given.
    TExpenseSupplementBrowseForm::SetTypeChooser(
        [](const QString&, const QString&, const QString&) { return u"银行卡"_s; });
    // ChangePaymentType works on the selected record, so the selection has to succeed first.
    ASSERT_TRUE(form.SelectRecord(u"001-ES01"_s));
    form.ChangePaymentType();
    EXPECT_EQ(boxes.lastText(), u"不允许修改多种付款方式的记录！"_s);
    boxes.clear();
    ASSERT_TRUE(form.SelectRecord(u"001-ES02"_s));
    form.ChangePaymentType();
    // The chooser is set on the class, not on this form, so it would outlast the test if it were
    // not removed.
    TExpenseSupplementBrowseForm::SetTypeChooser({});
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    // The amount stays at 40 and just the type within the text changes.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSESUPPLEMENT WHERE F_ID = '001-ES02' AND "
                    u"F_PayType = '[银行卡]:40'"_s),
              1);
    // The log entry is found by the record's number in F_UniqueCode and holds the old and the new
    // payment text.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDLOG WHERE F_UniqueCode = '编号:001-ES02' "
                    u"AND F_Content LIKE '%修改付款方式 [现金]:40->[银行卡]:40'"_s),
              1);
    EXPECT_TRUE(form.SelectRecord(u"001-ES02"_s));
    QStringList printed;
    // The text is made inside the callback because a receipt refers to its data set by pointer,
    // and that data may be gone once printing returns.
    ExpenseCardDesk::SetReceiptPrinter([&](const ExpenseCardDesk::TDeskReceipt& r) {
        receipts << r;
        printed << printedText(r);
    });
    form.Reprint();
    ASSERT_EQ(receipts.size(), 1);
    EXPECT_EQ(receipts.first().Template, u"ExpenseSupplement.frf"_s);
    // The stored record through the recharge's slip and the refund's.
    ExpenseCardDesk::TDeskReceipt refund = receipts.first();
    TClientDataSet stored;
    stored.SetData(ExpenseCardDesk::LoadSupplementRecord(u"001-ES02"_s));
    refund.Template = u"ExpenseRefund.frf"_s;
    // `stored` is declared in this test and outlives the print call that reads it through this
    // pointer.
    refund.Data = &stored;
    ExpenseCardDesk::PrintReceipt(refund);
    ASSERT_EQ(printed.size(), 2);
    // Both slips have to show the card and the changed payment type, which proves that they read
    // the stored record after the change.
    for (const QString& text : printed) {
        EXPECT_TRUE(text.contains(u"卡号: C10001"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"[银行卡]:40"_s)) << text.toStdString();
    }
}

// Package coupons of the card for the item: the receipt names their type and how many the
// count used, through the shipped slip; the server takes them off the price.
TEST_F(ExpenseCardDeskTest, QuickConsumptionPrintsThePackageCouponsItUses)
{
    Store& st = store();
    const QDateTime now = QDateTime::currentDateTime();
    st.exec(u"UPDATE T_TICKETTYPE SET F_NAME = '足浴套票' WHERE F_ID = ?"_s, {ticketType});
    // Fetched again after the renaming, so the client's list knows the name that the slip is
    // expected to print.
    BaseDSSM->cdsT_TICKETTYPE->SetData(
        TBaseInfoRuleClient().GetAll(int(T_TICKETTYPE), true, false));
    // Links the coupon type to item 0001, which makes the coupons usable for it.
    st.exec(u"INSERT INTO T_TicketTypeGoods (F_ID, F_TicketTypeID, F_GOODSID) VALUES "
            u"('TTG1', ?, '0001')"_s,
            {ticketType});
    st.exec(u"INSERT INTO T_PackageTicketIssuing (F_ID, F_PackageTicketID, F_ExpenseCardID, "
            u"F_STATE, F_SHOPID, F_SendDateTime) VALUES ('001-PI1', '001-P1', 'C10001', '正常', "
            u"'001', ?)"_s,
            {now});
    // Three unused coupons (state 0) of 15 each, tied to the card and to the package issued above.
    for (const char* id : {"PT1", "PT2", "PT3"})
        st.exec(
            u"INSERT INTO T_TICKET (F_ID, F_MONEY, F_OLDMONEY, F_STATE, F_TYPE, F_CLIENTID, "
            u"F_SENDUSER, F_SENDDATE, F_SENDSHOPID, F_PackageTicketIssuingID) VALUES (?, ?, "
            u"?, 0, ?, 'C10001', 'admin', ?, '001', '001-PI1')"_s,
            {QString::fromLatin1(id), money(Currency(15)), money(Currency(15)), ticketType, now});
    QStringList printed;
    ExpenseCardDesk::SetReceiptPrinter([&](const ExpenseCardDesk::TDeskReceipt& r) {
        receipts << r;
        printed << printedText(r);
    });
    TFastConsumeForm form;
    form.SetGoods(u"0001"_s, 1);
    struct Case
    {
        int count;
        Currency after;  // 100, less 20 a unit less 15 a coupon used
        QString coupons; // the slip's coupon line
        int couponsLeft;
    };
    // The first booking costs 20 - 15 = 5, so 100 becomes 95 and two coupons remain. The second is
    // 3 x 20 = 60 less 2 x 15 = 30, so 95 becomes 65. Three units could use three coupons, but two
    // are left.
    const Case cases[] = {
        {1, Currency(95), u"消费券: 足浴套票 * 1"_s, 2},
        {3, Currency(65), u"消费券: 足浴套票 * 2"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        boxes.clear();
        // Cleared for each case, so the fatal count below sees this booking's slip alone.
        printed.clear();
        form.spnAmount->setValue(c.count);
        swipe(form, u"C10001"_s);
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
        EXPECT_EQ(balance(u"C10001"_s), c.after);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TICKET WHERE F_PackageTicketIssuingID = "
                        u"'001-PI1' AND F_STATE = 0"_s),
                  c.couponsLeft);
        ASSERT_EQ(printed.size(), 1);
        EXPECT_TRUE(printed.first().contains(c.coupons)) << printed.first().toStdString();
        EXPECT_TRUE(printed.first().contains(u"消费后余额: "_s + c.after.toString(2)))
            << printed.first().toStdString();
        // This variable belongs to a coupon type picked in the combo box. Package coupons are
        // applied without a choice there, so it stays empty.
        EXPECT_TRUE(receipts.last().Variables.value(u"消费券名称"_s).isEmpty())
            << "no coupon type was chosen";
    }
}

// The item fields of quick consumption and of the binding's "设置": typing filters by
// number or pinyin initials, Down moves, Enter chooses, Esc takes the id only, nothing
// found leaves no item; the binding's "确认" makes the row its default item.
TEST_F(ExpenseCardDeskTest, TheItemPickersFilterMoveAndChoose)
{
    TClientDataSet& goods = *CdsDSSM->cdsVGoodsIsSale;
    // The second item shares the prefix "A0" with the first, so typing it leaves both rows to move
    // between, while "XB" finds this one alone.
    goods.AppendRecord({OleVariant(u"0002"_s), OleVariant(u"A02"_s), OleVariant(u"雪碧"_s),
                        OleVariant(u"XB"_s), OleVariant(Currency(15)), OleVariant(0)});
    goods.MergeChangeLog();
    struct Case
    {
        const char* what;
        QString typed;
        QList<Qt::Key> keys;
        QString chosen; // the item afterwards
    };
    // "xb" in lower case has to find the initials XB. "A0" starts on 0001, so one Down reaches
    // 0002, further ones stay on that last row, and Up stays on the first.
    const Case cases[] = {
        {"pinyin initials, Enter", u"xb"_s, {Qt::Key_Return}, u"0002"_s},
        {"number, Down, Enter", u"A0"_s, {Qt::Key_Down, Qt::Key_Return}, u"0002"_s},
        {"Down past the end stays on the last",
         u"A0"_s,
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
         u"0002"_s},
        {"Up from the first stays there", u"A0"_s, {Qt::Key_Up, Qt::Key_Return}, u"0001"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFastConsumeForm fast;
        fast.resize(1366, 768);
        fast.show();
        fast.SetGoods(u"0001"_s, 1);
        // Starts the change of item, after which typing in the field opens the list.
        fast.btnModifyClick();
        QTest::keyClicks(fast.edtGoods, c.typed);
        EXPECT_TRUE(fast.grdGoods->isVisible());
        for (Qt::Key k : c.keys)
            QTest::keyClick(fast.edtGoods, k);
        EXPECT_EQ(fast.GoodsId(), c.chosen);
        // Choosing closes the list, so a visible grid means that no choice has been completed.
        EXPECT_FALSE(fast.grdGoods->isVisible());

        TBandHandBrandForm band;
        band.resize(1366, 768);
        band.show();
        QApplication::processEvents();
        band.SetDefaultGoods(u"0001"_s, 1);
        band.btnSetGoods->click();
        EXPECT_TRUE(band.pnlSetGoods->isVisible());
        // SetDefaultGoods left the item's number in the field; without clearing it the typed text
        // would be appended to that.
        band.edtDefaultGoods->clear();
        QTest::keyClicks(band.edtDefaultGoods, c.typed);
        for (Qt::Key k : c.keys)
            QTest::keyClick(band.edtDefaultGoods, k);
        band.btnGoodsOk->click();
        EXPECT_FALSE(band.pnlSetGoods->isVisible());
        // The label joins the item's name and the count from SetDefaultGoods, such as "雪碧 x1".
        EXPECT_EQ(band.lblDefaultGoods->text(),
                  (c.chosen == u"0002"_s ? u"雪碧"_s : u"可乐"_s) + u" x1"_s);
    }
    // Esc takes the row's id without the rest; a text that finds nothing leaves no item.
    TFastConsumeForm fast;
    fast.resize(1366, 768);
    fast.show();
    fast.SetGoods(u"0001"_s, 1);
    fast.btnModifyClick();
    QTest::keyClicks(fast.edtGoods, u"XB"_s);
    // Esc takes over the id of the found row but not its price: the id becomes 0002 while the
    // price stays 20 and not the new item's 15.
    QTest::keyClick(fast.edtGoods, Qt::Key_Escape);
    EXPECT_EQ(fast.GoodsId(), u"0002"_s);
    EXPECT_EQ(fast.GoodsPrice(), Currency(20)) << "the price is still the chosen item's";
    fast.edtGoods->clear();
    QTest::keyClicks(fast.edtGoods, u"ZZ"_s);
    // A search without a match clears the id instead of keeping the last one.
    EXPECT_TRUE(fast.GoodsId().isEmpty());
    // The binding's "取消" keeps the default item.
    TBandHandBrandForm band;
    band.show();
    band.SetDefaultGoods(u"0001"_s, 2);
    band.btnSetGoods->click();
    band.edtDefaultGoods->clear();
    QTest::keyClicks(band.edtDefaultGoods, u"XB"_s);
    // Enter picks 0002 inside the panel, but the default item is not replaced until the panel is
    // confirmed.
    QTest::keyClick(band.edtDefaultGoods, Qt::Key_Return);
    band.btnGoodsCancel->click();
    EXPECT_EQ(band.lblDefaultGoods->text(), u"可乐 x2"_s);
    // Cancelling also puts the old item's number back into the field, so the next opening starts
    // from the real default.
    EXPECT_EQ(band.edtDefaultGoods->text(), u"A01"_s);
}

// "打印预览(&P)" on the refund page shows the card's statement before anything is paid out:
// its lines by item name, each line's workers beneath, nothing recharged or refunded yet.
TEST_F(ExpenseCardDeskTest, TheRefundPreviewShowsTheCardsLinesAndWorkers)
{
    Store& st = store();
    // The balance of 100 is written straight into the card row without a recharge record. The
    // unique code U20001 is what the card's lines are checked for below.
    st.exec(u"INSERT INTO T_EXPENSECARD (F_ID, F_CARDID, F_NAME, F_TYPE, F_CANCOSTMONEY, "
            u"F_CURRENTUSEDMONEY, F_SUPPLEMENTTOTALMONEY, F_STATE, F_SHOPID, F_IsAvaliable, "
            u"F_Version, F_MoneyIn, F_MoneyOut, F_UniqueCode) VALUES ('001-E00009', 'C20001', "
            u"'乙', '散客', ?, ?, ?, '可用', '001', 1, 0, ?, ?, 'U20001')"_s,
            {money(Currency(100)), money(Currency()), money(Currency(100)), money(Currency()),
             money(Currency())});
    // The card's own tag, needed so that swiping C20001 finds a card to book on.
    st.exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_CARDID, F_SHOWID, F_TYPE, "
            u"F_ISHIDE) VALUES ('001-OWN2', '001', '空闲', 'IC-C20001', 'C20001', '随意', 1)"_s);
    CdsDSSM->cdsVGoodsList->Close();
    CdsDSSM->cdsVGoodsList->ClearFields();
    // Gives the full item list the same rows as the list of items on sale, so the refund page can
    // show an item by name.
    CdsDSSM->cdsVGoodsList->SetData(CdsDSSM->cdsVGoodsIsSale->Data());
    {
        TFastConsumeForm fast;
        fast.SetGoods(u"0001"_s, 1);
        // Books one unit at 20 and leaves 80 on the card; the block ends the form before the
        // refund form is opened.
        swipe(fast, u"C20001"_s);
        ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    }
    QSqlQuery line =
        st.exec(u"SELECT F_ID, F_RECEIVEID FROM T_CONSUME WHERE F_ExpenseCardID = 'C20001'"_s);
    ASSERT_TRUE(line.next());
    // Attaches a worker to the line just booked, by archive id, using the line and bill ids read
    // above.
    st.exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
            u"F_WORKERID) VALUES ('CW1', ?, ?, '01', 'W-088')"_s,
            {line.value(0), line.value(1)});
    // A line saved before its worker was archived holds his number: shown as the number,
    // rewritten to the archive id.
    st.exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
            u"F_WORKERID) VALUES ('CW2', ?, ?, '01', '89')"_s,
            {line.value(0), line.value(1)});
    line.finish();
    {
        // Maps a worker's number (F_ID) to his archive id. The refund page needs both directions:
        // W-088 is shown as 88, and a stored 89 becomes W-089.
        TClientDataSet& workers = *CdsDSSM->cdsWorkerAllNatural;
        workers.Close();
        workers.ClearFields();
        workers.AddFieldDef(u"F_ID"_s, ftString, 10);
        workers.AddFieldDef(u"F_ARCHIVESID"_s, ftString, 10);
        workers.CreateDataSet();
        workers.AppendRecord({OleVariant(u"88"_s), OleVariant(u"W-088"_s)});
        workers.AppendRecord({OleVariant(u"89"_s), OleVariant(u"W-089"_s)});
        workers.MergeChangeLog();
    }
    QStringList shown;
    // Removes the receipt of the consumption above, so the preview is the one receipt counted
    // later.
    receipts.clear();
    ExpenseCardDesk::SetReceiptPrinter([&](const ExpenseCardDesk::TDeskReceipt& r) {
        receipts << r;
        shown << printedText(r);
    });
    TExpenseSupplementForm form;
    form.SetAType(u"Refund"_s);
    form.show();
    // Queued before CardExit, which finds the bill from the swipe still open and asks whether to
    // settle it.
    boxes.answerNext(IDYES); // the card's open bill checked out first
    form.edtCardID->setText(u"C20001"_s);
    form.CardExit();
    EXPECT_TRUE(boxes.lastText().contains(u"有未转为结账的单子是否全部转为结账!"_s))
        << boxes.lastText().toStdString();
    // 100 - 20 = 80 remains and is proposed as cash.
    EXPECT_EQ(form.edtRCash->text(), u"80"_s);
    EXPECT_EQ(form.grdConsume->model()->cellText(0, 1), u"可乐"_s) << "the item by its name";
    TDataSetModel* lines = form.grdConsume->model();
    // Both workers appear by number, although one row was stored with an archive id and the other
    // with a plain number.
    EXPECT_EQ(lines->cellText(0, lines->columnOf(u"F_WORKERTEXT"_s)), u"88 89"_s);
    EXPECT_EQ(lines->cellText(0, lines->columnOf(u"F_ExpenseCardCode"_s)), u"U20001"_s);
    TDataSetModel* workers = form.grdConsumeWorker->model();
    ASSERT_EQ(workers->rowCount(), 2) << "the workers of the line under the cursor";
    EXPECT_EQ(QStringList({workers->cellText(0, 0), workers->cellText(1, 0)}).join(u','),
              u"88,89"_s);
    form.cdsConsumeWorker.Locate(u"F_ID"_s, OleVariant(u"CW2"_s));
    // The grid shows 89, but the data set behind it now holds the archive id in place of the
    // number.
    EXPECT_EQ(form.cdsConsumeWorker.FieldByName(u"F_WORKERID"_s)->AsString(), u"W-089"_s);
    form.resize(1366, 768);
    saveScreenshot(form, u"ExpenseSupplementRefund"_s);
    ASSERT_TRUE(form.bbtnPrint->isVisible());
    form.bbtnPrint->click();
    // The preview runs through the same receipt printer as a real slip and is told apart by its
    // Preview flag.
    ASSERT_EQ(receipts.size(), 1);
    EXPECT_TRUE(receipts.first().Preview);
    EXPECT_EQ(receipts.first().Template, u"ExpenseCardConsume.frf"_s);
    ASSERT_EQ(shown.size(), 1) << boxes.lastText().toStdString();
    // Recharge and refund totals are 0 on the slip: the card's money came without a recharge
    // record, and no refund has been saved.
    for (const QString& text :
         {u"可乐"_s, u"职员: W-088"_s, u"充值总额: 0"_s, u"退款金额: 0"_s, u"操作员: admin"_s})
        EXPECT_TRUE(shown.first().contains(text)) << text.toStdString() << "\n"
                                                  << shown.first().toStdString();
    EXPECT_EQ(balance(u"C20001"_s), Currency(80)) << "a preview pays nothing out";
}
