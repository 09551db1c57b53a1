#include "BandHandBrandFrm.h"
#include "ExpenseCardDeskLogic.h"
#include "ExpenseSupplementBrowseFrm.h"
#include "ExpenseSupplementFrm.h"
#include "FastConsumeFrm.h"
#include "Kiv.Checkout.AfterCommit.h"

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
#include "proxies/BaseInfoRuleClient.h"
#include "store/Store.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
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
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gShopList = u"'001'"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        Store& s = store();
        s.exec(u"UPDATE T_EXPENSECARD SET F_CANCOSTMONEY = ? WHERE F_CARDID = 'C10001'"_s,
               {money(Currency(100))});
        s.exec(u"UPDATE T_GOODS SET F_PRICE = ? WHERE F_ID = '0001'"_s, {money(Currency(20))});
        s.exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_CARDID, F_SHOWID, F_TYPE, "
               u"F_ISHIDE) VALUES ('001-OWN1', '001', '空闲', 'IC-C10001', 'C10001', '随意', 1)"_s);
        QSqlQuery t = s.exec(u"SELECT MIN(F_ID) FROM T_TICKETTYPE"_s);
        ASSERT_TRUE(t.next());
        ticketType = t.value(0).toString();
        t.finish();
        s.exec(u"UPDATE T_TICKETTYPE SET F_MONEY = ?, F_IsStop = 0, F_SHOPID = NULL WHERE "
               u"F_ID = ?"_s,
               {money(Currency(30)), ticketType});
        BaseDSSM->cdsT_TICKETTYPE->SetData(
            TBaseInfoRuleClient().GetAll(int(T_TICKETTYPE), true, false));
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
        goods.MergeChangeLog();
        ExpenseCardDesk::SetReceiptPrinter(
            [this](const ExpenseCardDesk::TDeskReceipt& r) { receipts << r; });
    }
    void TearDown() override
    {
        ExpenseCardDesk::SetReceiptPrinter({});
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
    QVariant money(Currency c) { return store().driver().moneyValue(c); }
    Currency balance(const QString& card)
    {
        QSqlQuery q =
            store().exec(u"SELECT F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_CARDID = ?"_s, {card});
        return q.next() ? store().driver().readMoney(q.value(0)).value_or(Currency()) : Currency();
    }
    int count(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }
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
        form.cbTicketType->setCurrentIndex(c.coupon ? form.cbTicketType->findData(ticketType) : 0);
        swipe(form, c.swiped);
        EXPECT_EQ(balance(u"C10001"_s), c.after);
        EXPECT_EQ(boxes.lastText(), c.box);
        EXPECT_TRUE(form.edtCardId->text().isEmpty());
        if (c.box.isEmpty()) {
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
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDLOG WHERE F_ExpenseCardID = 'C10001' "
                    u"AND F_OLDMONEY IS NOT NULL"_s),
              2);
    saveScreenshot(form, u"FastConsumeForm"_s);

    // Three of 20 on 60 left: the card covers exactly; then nothing is left for a fourth.
    form.spnAmount->setValue(3);
    swipe(form, u"030"_s);
    EXPECT_EQ(balance(u"C10001"_s), Currency());
    EXPECT_EQ(form.spnAmount->value(), 1) << "a booking sets the count back to 1";
    boxes.clear();
    swipe(form, u"030"_s);
    EXPECT_TRUE(boxes.lastText().startsWith(u"失败:"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(balance(u"C10001"_s), Currency());
}

// A negative count asks right 166, below -1 right 295, and at most 5000 back; without the
// right the count goes back to 1.
TEST_F(ExpenseCardDeskTest, QuickConsumptionGivenBackAsksItsRightsAndLimit)
{
    QList<int> asked;
    TCashBehavior::SetTempAuthorization([&](int aRight, const QString&, const QString&, bool) {
        asked << aRight;
        return false;
    });
    gPopedomValue[166 - 1] = u'0';
    TFastConsumeForm form;
    form.SetGoods(u"0001"_s, 1);
    form.spnAmount->setValue(-1);
    EXPECT_EQ(asked, QList<int>{166});
    EXPECT_EQ(boxes.lastText(), u"您没有权限进行退消费操作!"_s);
    EXPECT_EQ(form.spnAmount->value(), 1);
    gPopedomValue[166 - 1] = u'6';
    form.spnAmount->setValue(-1);
    EXPECT_EQ(form.GatheringSum(), Currency(-20));
    gPopedomValue[295 - 1] = u'0';
    form.spnAmount->setValue(-2);
    EXPECT_EQ(boxes.lastText(), u"您没有权限进行改负数量退消费操作!"_s);
    EXPECT_EQ(form.GoodsAmount(), 1);
    gPopedomValue[295 - 1] = u'6';
    form.spnAmount->setValue(-251); // 5020 back
    EXPECT_EQ(boxes.lastText(), u"您退消费的累计金额已大于5000,禁止操作,请检查!"_s);
    EXPECT_EQ(form.GoodsAmount(), 1);
    form.spnAmount->setValue(-250); // exactly 5000
    EXPECT_EQ(form.GatheringSum(), Currency(-5000));
    // Given back on the card: the server books it.
    boxes.clear();
    form.spnAmount->setValue(-2);
    swipe(form, u"C10001"_s);
    EXPECT_TRUE(boxes.lastText().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(balance(u"C10001"_s), Currency(140));
}

// A line's id is taken once per request and kept until an answer comes, so the same
// request sent again after a lost answer carries it; another request takes a new one.
TEST_F(ExpenseCardDeskTest, ABookingKeepsItsLineIdUntilItIsAnswered)
{
    ExpenseCardDesk::TLineIds ids;
    const QString first = ids.Take(u"C10001|0001|1"_s);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(ids.Take(u"C10001|0001|1"_s), first);
    const QString other = ids.Take(u"C10001|0001|2"_s);
    EXPECT_NE(other, first);
    ids.Answered();
    EXPECT_NE(ids.Take(u"C10001|0001|2"_s), other);
    // A receipt's copies field: digits, an empty one is one copy.
    EXPECT_EQ(ExpenseCardDesk::CopiesOf(QString()), 1);
    EXPECT_EQ(ExpenseCardDesk::CopiesOf(u"0"_s), 1);
    EXPECT_EQ(ExpenseCardDesk::CopiesOf(u"3"_s), 3);
}

// Tags bound one after another to a card that stays entered, each binding billing the
// default item on the card; a bound or own tag refused; unbinding and exchanging on the
// server; every binding and unbinding in the card's log.
TEST_F(ExpenseCardDeskTest, TagsAreBoundUnboundAndExchangedOnTheServer)
{
    store().exec(u"UPDATE T_EXPENSECARD SET F_INTERNALCARDID = 'IC-C10001' WHERE "
                 u"F_CARDID = 'C10001'"_s);
    TBandHandBrandForm form;
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.edtCard);
    form.SetDefaultGoods(u"0001"_s, 1);
    form.edtCard->setText(u"IC-C10001"_s);
    form.CardExit();
    EXPECT_EQ(form.edtCard->text(), u"C10001"_s);
    EXPECT_EQ(form.cdsAppendHandBrand.RecordCount(), 1) << "the demo's tag 030";

    form.edtTag->setText(u"030"_s);
    form.TagExit();
    EXPECT_EQ(boxes.lastText(), u"手牌已经和消费卡[C10001]绑定,\r不能重复绑定"_s);
    EXPECT_TRUE(form.edtTag->text().isEmpty());
    boxes.clear();
    form.edtTag->setText(u"C10001"_s);
    form.TagExit();
    EXPECT_TRUE(form.edtTag->text().isEmpty()) << "a card's own tag is no tag here";
    form.btnBindClick();
    EXPECT_EQ(boxes.lastText(), u"手牌不能为空!"_s);

    for (const QString& tag : {u"001"_s, u"002"_s}) {
        boxes.clear();
        form.edtTag->setText(tag);
        form.TagExit();
        form.btnBindClick();
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
        EXPECT_EQ(form.edtCard->text(), u"C10001"_s) << "the card stays for the next tag";
    }
    EXPECT_EQ(balance(u"C10001"_s), Currency(60));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HANDBRAND WHERE F_BindExpenseCardID = 'C10001'"_s), 3);
    {
        QSqlQuery q = store().exec(u"SELECT F_Content FROM T_EXPENSECARDLOG WHERE F_Content "
                                   u"LIKE '【手牌绑定】%' ORDER BY F_ID"_s);
        QStringList logged;
        while (q.next())
            logged << q.value(0).toString();
        EXPECT_EQ(logged, (QStringList{u"【手牌绑定】操作员[admin] 手牌列表:[030]"_s,
                                       u"【手牌绑定】操作员[admin] 手牌列表:[001][030]"_s}));
    }
    ASSERT_EQ(receipts.size(), 2);
    EXPECT_TRUE(receipts.last().Variables.value(u"单号"_s).startsWith(u"接待单[001"_s));
    saveScreenshot(form, u"BandHandBrandForm"_s);

    form.SetPage(TBandHandBrandForm::pgUnbind);
    form.edtUnbindTag->setText(u"004"_s);
    form.UnbindTagExit();
    EXPECT_EQ(boxes.lastText(), u"手牌未和任何消费卡绑定,不需要解绑"_s);
    boxes.clear();
    form.edtUnbindTag->setText(u"001"_s);
    form.UnbindTagExit();
    form.btnUnbindClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HANDBRAND WHERE F_SHOWID = '001' AND F_SHOPID = "
                    u"'001' AND COALESCE(F_BindExpenseCardID, '') = ''"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDLOG WHERE F_Content = "
                    u"'【手牌解绑】操作员[admin] 手牌[001]'"_s),
              1);

    form.SetPage(TBandHandBrandForm::pgChange);
    form.edtOldTag->setText(u"002"_s);
    form.OldTagExit();
    form.edtNewTag->setText(u"030"_s);
    form.NewTagExit();
    EXPECT_EQ(boxes.lastText(), u"新手牌未解绑, 不能换手牌操作"_s);
    boxes.clear();
    form.edtNewTag->setText(u"005"_s);
    form.NewTagExit();
    form.btnChangeClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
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
    store().exec(u"INSERT INTO T_EXPENSECARD (F_ID, F_CARDID, F_NAME, F_TYPE, F_CANCOSTMONEY, "
                 u"F_CURRENTUSEDMONEY, F_SUPPLEMENTTOTALMONEY, F_STATE, F_SHOPID, F_IsAvaliable, "
                 u"F_Version, F_MoneyIn, F_MoneyOut) VALUES ('001-E00009', 'C20001', '乙', '散客', "
                 u"?, ?, ?, '禁用', '001', 1, 0, ?, ?)"_s,
                 {money(Currency()), money(Currency()), money(Currency()), money(Currency()),
                  money(Currency())});
    TExpenseSupplementForm form;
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
    EXPECT_EQ(form.edtCardID->text(), u"C10001"_s);

    boxes.clear();
    form.edtCardID->setText(u"C20001"_s);
    form.CardExit();
    form.edtCash->setText(u"100"_s);
    form.edtBank->setText(u"20"_s);
    ASSERT_TRUE(form.SumPayments());
    EXPECT_EQ(form.PayType(), u"[现金]:100[银行卡]:20"_s);
    saveScreenshot(form, u"ExpenseSupplementForm"_s);
    form.btnSaveClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(balance(u"C20001"_s), Currency(120));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARD WHERE F_CARDID = 'C20001' AND F_STATE "
                    u"= '可用' AND COALESCE(F_UniqueCode, '') <> ''"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSESUPPLEMENTPAYMENT p JOIN T_EXPENSESUPPLEMENT "
                    u"s ON s.F_ID = p.F_ExpenseSupplementID WHERE s.F_ExpenseCardID = 'C20001'"_s),
              2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDLOG WHERE F_Content = "
                    u"'消费卡[C20001]充值120'"_s),
              1);
    TCheckoutAfterCommit::WaitForDone(2000);
    QApplication::processEvents();
    ASSERT_EQ(receipts.size(), 1);
    EXPECT_EQ(receipts.first().Template, u"ExpenseSupplement.frf"_s);
    EXPECT_TRUE(form.edtCardID->text().isEmpty()) << "ready for the next card";

    form.SetAType(u"Refund"_s);
    form.edtCardID->setText(u"C10001"_s);
    form.CardExit();
    EXPECT_EQ(boxes.lastText(), u"未解绑[030]手牌,不允许退款,请先解绑手牌!"_s);
    boxes.clear();
    form.edtCardID->setText(u"C20001"_s);
    form.CardExit();
    EXPECT_EQ(form.edtRCash->text(), u"120"_s);
    // Cash above the balance is cut to it; the bank takes what the cash leaves.
    form.edtRCash->selectAll();
    QTest::keyClicks(form.edtRCash, u"500"_s);
    EXPECT_EQ(form.edtRCash->text(), u"120"_s);
    EXPECT_EQ(form.edtRBank->text(), u"0"_s);
    form.edtRCash->selectAll();
    QTest::keyClicks(form.edtRCash, u"100"_s);
    EXPECT_EQ(form.edtRBank->text(), u"20"_s);
    form.btnSaveClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(balance(u"C20001"_s), Currency());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARD WHERE F_CARDID = 'C20001' AND "
                    u"F_STATE = '禁用'"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSESUPPLEMENT WHERE F_ExpenseCardID = "
                    u"'C20001' AND F_TYPE = '退款' AND F_PayType = '[现金]:100[银行卡]:20'"_s),
              1);
    TCheckoutAfterCommit::WaitForDone(2000);
    QApplication::processEvents();
    ASSERT_EQ(receipts.size(), 2);
    EXPECT_EQ(receipts.last().Template, u"ExpenseCardConsume.frf"_s);
    EXPECT_EQ(receipts.last().Variables.value(u"充值总额"_s), u"120"_s);
    EXPECT_EQ(receipts.last().Variables.value(u"退款金额"_s), u"120"_s);
}

// The records of a period, one row per record with a column per payment type; a record
// paid in one type has its type changed on the server and in the card's log, one paid in
// two is refused.
TEST_F(ExpenseCardDeskTest, TheRecordsListOneRowPerRecordAndChangeASinglePaymentType)
{
    const auto record = [&](const QString& id, Currency total, const QString& payText,
                            const QList<std::pair<QString, Currency>>& paid) {
        store().exec(
            u"INSERT INTO T_EXPENSESUPPLEMENT (F_ID, F_ExpenseCardID, F_Money, "
            u"F_PayType, F_DATETIME, F_USERID, F_SHOPID, F_TYPE) VALUES (?, 'C10001', ?, "
            u"?, ?, 'admin', '001', '充值')"_s,
            {id, money(total), payText,
             storeValue(store().driver(), OleVariant(Clock::now()), CatalogueFieldType::DateTime)});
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
    form.dbdtehStart->setText(u"2000-01-01 00:00:00"_s);
    form.dbdtehEnd->setText(u"2300-12-12 23:59:59"_s);
    form.RefreshList();
    ASSERT_EQ(form.cdsVExpenseSupplement.RecordCount(), 2);
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"ExpenseSupplementBrowseForm"_s);
    ASSERT_TRUE(form.cdsVExpenseSupplement.Locate(u"F_ID"_s, OleVariant(u"001-ES01"_s)));
    EXPECT_EQ(form.cdsVExpenseSupplement.FieldByName(u"F_MONEY"_s)->AsCurrency(), Currency(80));
    EXPECT_EQ(form.cdsVExpenseSupplement.FieldByName(u"现金"_s)->AsCurrency(), Currency(50));
    EXPECT_EQ(form.cdsVExpenseSupplement.FieldByName(u"银行卡"_s)->AsCurrency(), Currency(30));

    TExpenseSupplementBrowseForm::SetTypeChooser(
        [](const QString&, const QString&, const QString&) { return u"银行卡"_s; });
    ASSERT_TRUE(form.SelectRecord(u"001-ES01"_s));
    form.ChangePaymentType();
    EXPECT_EQ(boxes.lastText(), u"不允许修改多种付款方式的记录！"_s);
    boxes.clear();
    ASSERT_TRUE(form.SelectRecord(u"001-ES02"_s));
    form.ChangePaymentType();
    TExpenseSupplementBrowseForm::SetTypeChooser({});
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSESUPPLEMENT WHERE F_ID = '001-ES02' AND "
                    u"F_PayType = '[银行卡]:40'"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDLOG WHERE F_UniqueCode = '编号:001-ES02' "
                    u"AND F_Content LIKE '%修改付款方式 [现金]:40->[银行卡]:40'"_s),
              1);
    EXPECT_TRUE(form.SelectRecord(u"001-ES02"_s));
    form.Reprint();
    ASSERT_EQ(receipts.size(), 1);
    EXPECT_EQ(receipts.first().Template, u"ExpenseSupplement.frf"_s);
}
