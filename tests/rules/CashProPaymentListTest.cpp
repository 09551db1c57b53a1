/*
 * Drives TCashProPaymentList against a test server and checks both sides: what the window reports
 * through Paid(), PayID() and its messages, and what the tables hold afterwards. The first
 * recorded payment gives the bill a pay id, and the rows in T_PROPAYMENTLIST hang on it. Two pairs
 * of datasets stand for two windows on the same bill; they share nothing but the server, so one
 * sees the other's rows after SetPayID() and Reload(). Some tests change the tables directly to
 * play another station.
 */
#include "Kiv.CashPro.PaymentList.h"

#include "../server/TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "ParameterRecord.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ReceiveRuleClient.h"
#include "store/Store.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace cashpropaymentlisttest {

// The payment list of two windows on the open bill R1 against the real server.
class CashProPaymentListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pool comes before the data modules, and TearDown() takes them down in the reverse
        // order.
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // The bill starts without F_PAYID and F_CHECKOUTID: open, and with nothing recorded yet.
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_AMOUNT, F_EARNEST, "
                     u"F_USERID, F_ISSTROKECARD) VALUES ('R1', '001', ?, 1, ?, 'admin', 0)"_s,
                     {Clock::currentDateTime(), store().driver().moneyValue(Currency())});
        receive.SetData(TReceiveRuleClient().GetByIDs(u"'R1'"_s));
        // A copy of its own, fetched before any pay id exists, so what the first window writes
        // later does not show in it.
        otherReceive.SetData(TReceiveRuleClient().GetByIDs(u"'R1'"_s));
    }
    void TearDown() override
    {
        gShopID.clear();
        gUserName.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // First column of the first row. A missing row and a NULL both come back as an empty string.
    QString text(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    // Counts the whole table, whatever the pay id, so a row saved under a wrong pay id would be
    // counted too. A negative kind counts all types.
    int rows(int kind = -1)
    {
        return text(kind < 0 ? u"SELECT COUNT(*) FROM T_PROPAYMENTLIST"_s
                             : u"SELECT COUNT(*) FROM T_PROPAYMENTLIST WHERE F_TYPE = %1"_s.arg(kind))
            .toInt();
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TClientDataSet receive, list, otherReceive, otherList;
};

// The text must be a valid amount, as the parse result is dereferenced without a check.
Currency m(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

TEST_F(CashProPaymentListTest, RowsAreKeptOnTheServerUnderThePayId)
{
    TCashProPaymentList payments(receive, list);
    QString message;
    ASSERT_TRUE(payments.AppendPayment(u"现金"_s, m("30.5"), message)) << message.toStdString();
    const QString pay = payments.PayID();
    ASSERT_FALSE(pay.isEmpty());
    EXPECT_EQ(text(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID = 'R1'"_s), pay);
    EXPECT_EQ(text(u"SELECT F_REMARK FROM T_PROPAYMENTLIST"_s), u"现金付款30.5元"_s);
    EXPECT_EQ(receive.FieldByName(u"F_PAYID"_s)->AsString(), pay);

    // One zero row per type.
    ASSERT_TRUE(payments.AppendPayment(u"现金"_s, Currency(), message));
    // The rule concerns zero amounts: the 30.5 already there did not block the first zero row, and
    // 银行卡 may still have one of its own.
    EXPECT_FALSE(payments.AppendPayment(u"现金"_s, Currency(), message));
    EXPECT_EQ(message, u"不允许输入多次0金额[现金]"_s);
    EXPECT_TRUE(payments.AppendPayment(u"银行卡"_s, Currency(), message));

    // A second window on the pay id sees the rows and adds its own, which the first sees.
    TCashProPaymentList other(otherReceive, otherList);
    // Handed over by hand, because otherReceive was read before the pay id was made.
    other.SetPayID(pay);
    other.Reload();
    EXPECT_EQ(other.Paid(), m("30.5"));
    ASSERT_TRUE(other.AppendPayment(u"银行卡"_s, Currency(20), message)) << message.toStdString();
    payments.Reload();
    EXPECT_EQ(payments.Paid(), m("50.5"));
    // Cash 30.5 and 0, bank card 0 and 20: both ways of paying are stored as type 0.
    EXPECT_EQ(rows(0), 4);
}

TEST_F(CashProPaymentListTest, ARowOfACheckedOutBillIsRefusedAndNotCounted)
{
    struct Case
    {
        const char* name;
        bool payIdFirst; // the bill had its pay id before it was checked out
    };
    for (const Case c : {Case{"first row", false}, Case{"later row", true}}) {
        SCOPED_TRACE(c.name);
        // Puts the bill back to open and without rows, so the second round does not inherit the
        // first. The receive is fetched again afterwards, because the local copy would keep the
        // old values.
        store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = NULL, F_PAYID = NULL"_s);
        store().exec(u"DELETE FROM T_PROPAYMENTLIST"_s);
        receive.SetData(TReceiveRuleClient().GetByIDs(u"'R1'"_s));
        TCashProPaymentList payments(receive, list);
        QString message;
        if (c.payIdFirst) {
            ASSERT_TRUE(payments.AppendPayment(u"现金"_s, Currency(10), message));
        }
        // Checked out on the server alone: the window's own copy still shows an open bill, so the
        // refusal has to come from saving.
        store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'X1' WHERE F_ID = 'R1'"_s);
        EXPECT_FALSE(payments.AppendPayment(u"银行卡"_s, Currency(50), message));
        EXPECT_TRUE(message.startsWith(u"支付记录保存失败:"_s)) << message.toStdString();
        // The refused 50 must not stay in the window's total: the later-row case shows 10, not 60.
        EXPECT_EQ(payments.Paid(), c.payIdFirst ? Currency(10) : Currency());
        EXPECT_EQ(rows(), c.payIdFirst ? 1 : 0);
    }
}

TEST_F(CashProPaymentListTest, OddmentDiscountAndGiftKeepTheirRules)
{
    TCashProPaymentList payments(receive, list);
    QString message;
    // The arguments are the oddment, the highest oddment allowed and the rest due. Here 6 is over
    // the limit of 5.
    EXPECT_FALSE(payments.AddOddmentPayment(Currency(6), Currency(5), Currency(10), message));
    EXPECT_EQ(message, u"零头不能大于5"_s);
    // 0.8 is within the limit but more than the 0.5 still due; the message is the same.
    EXPECT_FALSE(payments.AddOddmentPayment(m("0.8"), Currency(5), m("0.5"), message));
    EXPECT_EQ(message, u"零头不能大于5"_s);
    EXPECT_EQ(rows(), 0);
    ASSERT_TRUE(payments.AddOddmentPayment(m("0.5"), Currency(5), m("0.5"), message))
        << message.toStdString();
    // Recorded again: one row with the last amount (the rest due counts the old one back).
    ASSERT_TRUE(payments.AddOddmentPayment(m("0.3"), Currency(5), Currency(), message))
        << message.toStdString();
    EXPECT_EQ(rows(5), 1);
    EXPECT_EQ(payments.Paid(), m("0.3"));

    ASSERT_TRUE(payments.AddRebatePayment(QString(), Currency(90), message));
    // The second discount replaces the first: one row with 80, not two rows and not 72.
    ASSERT_TRUE(payments.AddRebatePayment(QString(), Currency(80), message));
    EXPECT_EQ(rows(6), 1);
    EXPECT_EQ(text(u"SELECT F_REMARK FROM T_PROPAYMENTLIST WHERE F_TYPE = 6"_s), u"手工折扣80"_s);

    // The coupon row is written straight into the table, so the window learns of it through the
    // Reload() that follows.
    store().exec(u"INSERT INTO T_PROPAYMENTLIST (F_ID, F_PAYID, F_TYPE, F_NAME, F_CONSUMEID) "
                 u"VALUES ('C1', ?, 4, '用券', 'L1')"_s,
                 {payments.PayID()});
    payments.Reload();
    // A line that already has a coupon cannot also be given away; L2, which has none, can.
    EXPECT_FALSE(payments.AppendPresentPayment(u"L1"_s, u"足浴"_s, Currency(1), message));
    EXPECT_EQ(message, u"该项目已使用券, 请先取消券后再进行赠送操作!"_s);
    ASSERT_TRUE(payments.AppendPresentPayment(u"L2"_s, u"足浴"_s, Currency(1), message));
    EXPECT_EQ(text(u"SELECT F_REMARK FROM T_PROPAYMENTLIST WHERE F_TYPE = 9"_s), u"项目赠送 足浴*1"_s);

    const QString gift = text(u"SELECT F_ID FROM T_PROPAYMENTLIST WHERE F_TYPE = 9"_s);
    ASSERT_TRUE(payments.RemovePayment(gift, message)) << message.toStdString();
    EXPECT_EQ(rows(9), 0);
    // A coupon gives something back: not removed here.
    EXPECT_FALSE(payments.RemovePayment(u"C1"_s, message));
    EXPECT_EQ(rows(4), 1);
}

TEST_F(CashProPaymentListTest, ClosingTakesThePayIdBackOnlyWhenNothingIsPaid)
{
    TCashProPaymentList payments(receive, list);
    QString message;
    ASSERT_TRUE(payments.AddPromotionPayment(u"周三"_s, u"PR1"_s, message));
    // Kept before closing, so the last check can show that there was a pay id to take back.
    const QString pay = payments.PayID();
    // A promotion row alone does not count as paid: the row is deleted, the pay id cleared, and
    // the receives it was taken from are returned.
    EXPECT_EQ(payments.CheckRemovePayID(), QStringList{u"R1"_s});
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(text(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID = 'R1'"_s).isEmpty());

    // Another station recorded a payment meanwhile: the pay id stays.
    receive.SetData(TReceiveRuleClient().GetByIDs(u"'R1'"_s));
    TCashProPaymentList again(receive, list);
    ASSERT_TRUE(again.AddPromotionPayment(u"周三"_s, u"PR1"_s, message));
    TCashProPaymentList other(otherReceive, otherList);
    other.SetPayID(again.PayID());
    other.Reload();
    ASSERT_TRUE(other.AppendPayment(u"现金"_s, Currency(10), message));
    // This window has not reloaded since the other one recorded the cash, so its own list does not
    // show the payment; the pay id stays all the same.
    EXPECT_TRUE(again.CheckRemovePayID().isEmpty());
    EXPECT_EQ(text(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID = 'R1'"_s), again.PayID());
    // The promotion row goes even though the pay id stays; the other station's cash row is left
    // alone.
    EXPECT_EQ(rows(3), 0);
    EXPECT_EQ(rows(0), 1);
    EXPECT_NE(pay, QString());
}

} // namespace cashpropaymentlisttest
