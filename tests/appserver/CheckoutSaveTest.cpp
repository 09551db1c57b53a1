/*
 * Builds checkout sets the way a station would, saves them through the remote rule proxies and
 * compares the database afterwards with the figures expected. A set is a data set of table names
 * and encoded deltas. Most tests build one, change a row or the stored data so that one rule no
 * longer holds, save it, and then read the return code, the message and the tables. Later tests
 * cover taking a checkout back, settling credit, sending the same set twice and two stations
 * saving at once. Order matters throughout: whatever is changed before the build is read into the
 * set, and whatever is changed after it makes the set out of date.
 */
#include "CheckoutSetFixture.h"
#include "DialectStore.h"

#include "Kiv.MoneyLog.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/CreditRuleClient.h"
#include "proxies/StockInDetailRuleClient.h"
#include "proxies/StorageRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/TicketRuleClient.h"

#include "Currency.h"
#include "DateTime.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using checkout_set::kMember;

// Adds nothing to the base class; it gives these tests a suite name of their own, which the TEST_P
// lines and the instantiation at the end must both use.
class CheckoutSaveTest : public checkout_set::CheckoutSetFixture
{
};

} // namespace

TEST_P(CheckoutSaveTest, AWholeCheckoutIsStoredInOneCallAndSeenByAnotherStation)
{
    // The figures hang together: a card balance of 100 less a card payment of 30 leaves 70, and
    // the 60 expected below in F_GATHERING is the money taken by the other payments, so an amount
    // due of 90 is met by 30 + 60. Many later cases change one of these numbers and adjust the
    // rest to match.
    Checkout c;
    build(c);
    QString message;
    ASSERT_EQ(save(c.set.Data(), message), 0) << message.toStdString();
    EXPECT_EQ(balance(), Currency(70));
    EXPECT_EQ(count(u"T_CHECKOUTPAYMENT"_s, u"F_CHECKOUTID = 'K1'"_s), 3);
    EXPECT_EQ(count(u"T_CONSUME"_s, u"F_RECEIVEID = 'R1'"_s), 1);
    EXPECT_EQ(count(u"T_MONEYLOG"_s, u"F_KEYID = 'K1'"_s), 1);
    EXPECT_EQ(value(u"SELECT F_STATE FROM T_TICKET WHERE F_ID = 'T1'"_s).toInt(), 1);
    EXPECT_EQ(value(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R1'"_s).toString(), u"K1"_s);

    // A second station on a connection of its own reads what the first stored.
    RpcClient other(std::make_unique<RpcTcpTransport>(server->clientSettings()));
    // The connection has to be open and logged in before a proxy is pointed at it. The proxies
    // below are given this client explicitly, so their reads do not travel over the connection
    // that did the save.
    other.open();
    server->logIn(other);
    TClientDataSet seen;
    seen.SetData(TCheckOutRuleClient(&other).GetByID(u"K1"_s));
    ASSERT_EQ(seen.RecordCount(), 1);
    EXPECT_EQ(seen.FieldByName(u"F_GATHERING")->AsCurrency(), Currency(60));
    TClientDataSet paid;
    paid.SetData(TCheckOutRuleClient(&other).GetLocalCheckoutPaymentByCheckoutId(u"K1"_s));
    EXPECT_EQ(paid.RecordCount(), 3);

    // The same set again, as a retry after a lost answer, moves nothing twice.
    EXPECT_EQ(save(c.set.Data(), message), 0);
    // A repeat counts as success: the code is 0 and only the message tells that the bill was
    // already checked out. A station that lost the first answer can therefore treat both outcomes
    // alike.
    EXPECT_EQ(message, u"该账单已结账"_s);
    EXPECT_EQ(balance(), Currency(70));
    EXPECT_EQ(count(u"T_MONEYLOG"_s), 1);
}

// The server works the checkout out again from the rows it stores: a set whose figures do not
// add up is refused whole, whoever built it.
TEST_P(CheckoutSaveTest, ASetWhoseFiguresDoNotAddUpIsRefusedWhole)
{
    const QDateTime now = Clock::currentDateTime();
    // One way for a set to be wrong. The tweak changes the rows while the set is being built, the
    // reason is a fragment the refusal must contain, and before, where given, prepares the store
    // ahead of the build. It has a default so that most cases can leave it out.
    struct Case
    {
        const char* what;
        std::function<void(Checkout&)> tweak;
        QString reason;
        std::function<void()> before = {};
    };
    const Case cases[] = {
        {"consumption above the lines",
         [](Checkout& c) { setMoney(c.checkout, u"F_CONSUME", Currency(110)); }, u"消费金额"_s},
        {"rebate not the lines' rebate",
         [](Checkout& c) { setMoney(c.checkout, u"F_REBATEMONEY", Currency(5)); }, u"折扣金额"_s},
        {"coupon money above the bill",
         [](Checkout& c) { setMoney(c.checkout, u"F_TICKET", Currency(101)); }, u"抵用券"_s},
        {"amount due not what the totals leave",
         [](Checkout& c) { setMoney(c.checkout, u"F_GATHERINGSUM", Currency(80)); }, u"应收金额"_s},
        {"payments short of the amount due", [](Checkout& c) { repay(c, u"现金"_s, Currency(40)); },
         u"付款合计"_s},
        {"an odd amount the setting does not allow",
         [](Checkout& c) {
             // Three figures move together so that only the odd amount is left to object to. The
             // amount due falls from 90 to 85, and cash of 45 with the card's 30 and the bank
             // card's 10 makes 85 again. Changing F_ODDMENT alone could be refused for the totals
             // instead, and the case would prove nothing about the setting.
             setMoney(c.checkout, u"F_ODDMENT", Currency(5));
             setMoney(c.checkout, u"F_GATHERINGSUM", Currency(85));
             repay(c, u"现金"_s, Currency(45));
         },
         u"零头"_s},
        {"a checkout time ahead of the server",
         [now](Checkout& c) {
             // The time is one hour past the clock read at the start of the test, far enough ahead
             // that the seconds spent on earlier cases cannot bring it back into the past.
             c.checkout.Edit();
             c.checkout.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDateTime(now.addSecs(3600)));
             c.checkout.Post();
         },
         u"晚于服务器时间"_s},
        {"more off the card than its payment",
         [](Checkout& c) {
             // Card 20, cash 60 and the bank card's 10 still come to 90, so the payment total is
             // right. What no longer fits is the member row, whose balance still falls by 30 while
             // the card payment covers only 20.
             repay(c, u"储值卡"_s, Currency(20)), repay(c, u"现金"_s, Currency(60));
         },
         u"储值卡付款只有"_s},
        {"points the checkout does not give",
         [](Checkout& c) { setMoney(c.member, u"F_INTEGRAL", Currency(150)); }, u"积分"_s},
        {"a time card lowered without its lines",
         [this](Checkout& c) {
             // Reads the card that this case's before step stored with 5 counts and sends it back
             // with 4. No line of the bill uses a time card, so nothing accounts for the missing
             // count. The holding travels as an extra table of the set.
             auto cards = std::make_unique<TClientDataSet>();
             cards->SetData(TClientRuleClient().GetMemberByTimeByIDs(u"'"_s + kMember + u"'"_s));
             ASSERT_EQ(cards->RecordCount(), 1);
             setMoney(*cards, u"F_AMOUNT", Currency(4));
             c.extra.emplace_back(u"T_MEMBERBYTIME"_s, std::move(cards));
         },
         u"T_MEMBERBYTIME"_s,
         [this] {
             // This has to be stored before the set is built, because the tweak reads the row
             // through the proxy and asserts that exactly one comes back.
             store().exec(u"INSERT INTO T_MEMBERBYTIME (F_AUTOID, F_ID, F_MEMBERID, F_GOODSID, "
                          u"F_PRICE, F_AMOUNT) VALUES (1, 'MT1', ?, 'G01', ?, ?)"_s,
                          {kMember, money(50), money(5)});
         }},
        {"an amount received other than the payments took",
         [](Checkout& c) { setMoney(c.checkout, u"F_GATHERING", Currency(90)); }, u"实收金额"_s},
        {"on account named but owed by nobody",
         [](Checkout& c) {
             // The list of payment ways now names 挂账, but the set brings no credit row to say who
             // owes the money. The two have to agree, and the next cases break the same agreement
             // from other sides.
             c.checkout.Edit();
             c.checkout.FieldByName(u"F_TYPE")->SetAsString(u"储值卡|现金|银行卡|挂账"_s);
             c.checkout.Post();
         },
         u"没有挂账记录"_s},
        {"on account booked as a payment",
         [](Checkout& c) {
             // Walks the payments and renames the bank card row in place, leaving its amount
             // alone. The payment total therefore still fits, and the refusal has to come from the
             // payment type.
             for (c.payments.First(); !c.payments.Eof(); c.payments.Next())
                 if (c.payments.FieldByName(u"F_TYPE")->AsString() == u"银行卡"_s) {
                     c.payments.Edit();
                     c.payments.FieldByName(u"F_TYPE")->SetAsString(u"挂账"_s);
                     c.payments.Post();
                 }
         },
         u"挂账不能记为付款"_s},
        {"on account of no member", [](Checkout& c) { onAccount(c, QString(), Currency(20)); },
         u"没有挂账会员"_s},
        {"a balance below zero", [](Checkout& c) {}, u"不能为负数"_s,
         [this] {
             // With 20 on the card when the set is built, a card payment of 30 would leave -10.
             // The tweak is empty because the set is consistent in itself; only the stored balance
             // makes it impossible.
             store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s,
                          {money(20), kMember});
         }},
    };
    // The cases share one store, so each must leave it as it found it. The refusal stores nothing,
    // and the two statements at the end of the loop undo what a before step may have changed. They
    // run for every case, which costs little and spares a case its own clean-up.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.before)
            k.before();
        Checkout c;
        // A new set is built for each case after its before step, so the rows read into it already
        // show that step's changes. The id K1 can be used again each time because no earlier case
        // stored it.
        build(c, u"K1"_s, Currency(30), Currency(), k.tweak);
        QString message;
        EXPECT_EQ(save(c.set.Data(), message), 1);
        EXPECT_TRUE(message.contains(k.reason)) << message.toStdString();
        expectNothingStored();
        store().exec(u"DELETE FROM T_MEMBERBYTIME"_s);
        store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s,
                     {money(100), kMember});
    }
}

// Checkouts a station could send but no cashier may store, on every road of the checkout:
// each is refused in the server's words and leaves the store as it was.
TEST_P(CheckoutSaveTest, ALyingCheckoutIsRefusedByNameAndStoresNothing)
{
    // Turns a tweak into a prepare function. Nothing is built until the returned function is
    // called, so a case can first change the store and then call it, or build first and change the
    // store afterwards. The tweak is captured by value because the returned function outlives this
    // call. An empty tweak, as in tweaked({})(), gives the unaltered set.
    const auto tweaked = [this](std::function<void(Checkout&)> tweak) {
        return [this, tweak] {
            Checkout c;
            build(c, u"K1"_s, Currency(30), Currency(), tweak);
            return c.set.Data();
        };
    };
    // Unlike the cases of the test above, these hand over a finished set, since some need control
    // over what happens before and after the build. The undo text holds only what the common reset
    // at the end of the loop does not cover.
    const struct
    {
        const char* what;
        std::function<OleVariant()> prepare; // the set, built as the station would
        QString refusal;
        QString undo = {}; // statements that put the shop back
    } cases[] = {
        {"a coupon another checkout used, moved onto this one",
         [this, tweaked] {
             // The coupon is marked as used before the build, so the set is made from the used
             // row. It is not a matter of an outdated read: the server has to object to the
             // coupon's state itself, and the message names the coupon and the table.
             store().exec(u"UPDATE T_TICKET SET F_STATE = 1, F_CHECKOUTID = 'K0' WHERE F_ID = 'T1'"_s);
             return tweaked({})();
         },
         u"券[T1]已经使用, 不能再用于结账 (表 T_TICKET)"_s,
         u"UPDATE T_TICKET SET F_STATE = 0, F_CHECKOUTID = NULL WHERE F_ID = 'T1'"_s},
        {"a coupon marked for another checkout",
         tweaked([](Checkout& c) {
             // Here the stored coupon is unused and only the row in the set is wrong: it ties the
             // coupon to K0 while the checkout that brings it is K1.
             c.ticket.Edit();
             c.ticket.FieldByName(u"F_CHECKOUTID")->SetAsString(u"K0"_s);
             c.ticket.Post();
         }),
         u"券[T1]只能由本次结账使用 (表 T_TICKET)"_s},
        {"a payment below zero beside the others",
         tweaked([](Checkout& c) {
             // The sum is kept right on purpose: -10 on the bank card, 70 in cash and 30 on the
             // card make 90. A check of the total alone would let this pass, so the refusal has to
             // come from looking at each payment's sign.
             repay(c, u"银行卡"_s, Currency(-10));
             repay(c, u"现金"_s, Currency(70));
         }),
         u"结帐单[K1]的付款金额 -10.00 不能为负数 (表 T_CHECKOUTPAYMENT)"_s},
        {"payments above the amount due",
         tweaked([](Checkout& c) { repay(c, u"现金"_s, Currency(60)); }), u"付款合计"_s},
        {"totals below the lines",
         tweaked([](Checkout& c) { setMoney(c.checkout, u"F_CONSUME", Currency(90)); }),
         u"消费金额"_s},
        {"a coupon amount above the bill",
         tweaked([](Checkout& c) { setMoney(c.checkout, u"F_TICKET", Currency(101)); }),
         u"抵用券"_s},
        {"a balance lowered without its log row",
         [this] {
             // Removes the log row's entry from the finished set instead of tweaking a table. The
             // member's balance change still travels, but without the row that should record it.
             Checkout c;
             build(c);
             c.set.Locate(u"F_Table"_s, OleVariant(u"T_MONEYLOG"_s));
             c.set.Delete();
             return c.set.Data();
         },
         u"没有相符的余额日志"_s},
        {"a balance read before another station changed it",
         [this, tweaked] {
             // The order is the point of this case. The set is built while the balance is 100,
             // then the stored balance becomes 90, so the old value the set carries no longer
             // matches the row. With the two statements swapped the set would be up to date and
             // the case would test nothing.
             const OleVariant set = tweaked({})();
             store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s,
                          {money(90), kMember});
             return set;
         },
         u"记录已被其他用户修改或删除"_s},
        {"a bill of another shop",
         [this, tweaked] {
             // The bill is moved to shop 002 before the build while the checkout stays with 001.
             // The undo text moves it back, as every other case needs R1 in shop 001.
             store().exec(u"UPDATE T_RECEIVE SET F_SHOPID = '002' WHERE F_ID = 'R1'"_s);
             return tweaked({})();
         },
         u"接待单[R1]属于002店, 不能由001店结账 (表 T_RECEIVE)"_s,
         u"UPDATE T_RECEIVE SET F_SHOPID = '001' WHERE F_ID = 'R1'"_s},
        {"a member of a shop that takes no stored-value card here",
         [this, tweaked] {
             // Two settings make this case: the member belongs to shop 002, and that shop has
             // F_CANVIP at 0. Only the shop's flag needs an undo text, since the member's shop is
             // put back to 001 for every case at the end of the loop.
             store().exec(u"UPDATE T_CLIENT SET F_SHOPID = '002' WHERE F_ID = ?"_s, {kMember});
             store().exec(u"UPDATE T_SHOP SET F_CANVIP = 0 WHERE F_ID = '002'"_s);
             return tweaked({})();
         },
         u"002店的储值卡不能在本店使用！"_s,
         u"UPDATE T_SHOP SET F_CANVIP = 1 WHERE F_ID = '002'"_s},
        {"a member of a shop outside this closed group",
         [this, tweaked] {
             // The member's shop, the type of the groups and the group of shop 002 are all
             // changed. With 002 moved to group 2 and F_UNIVERSALLYTYPE at 1, a card from 002 is
             // no longer accepted in 001. The undo text has two statements, one for each of the
             // group tables.
             store().exec(u"UPDATE T_CLIENT SET F_SHOPID = '002' WHERE F_ID = ?"_s, {kMember});
             store().exec(u"UPDATE T_SHOPGROUP SET F_UNIVERSALLYTYPE = 1"_s);
             store().exec(u"UPDATE T_SHOPGROUPDETAIL SET F_SHOPGROUPAUTOID = 2 WHERE F_SHOPID = "
                          u"'002'"_s);
             return tweaked({})();
         },
         u"002店的卡不能在本店使用！"_s,
         u"UPDATE T_SHOPGROUPDETAIL SET F_SHOPGROUPAUTOID = 1; UPDATE T_SHOPGROUP SET "
         u"F_UNIVERSALLYTYPE = 0"_s},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const OleVariant set = k.prepare();
        // The dump is taken after prepare and before the save. Prepare may itself write to the
        // store, so an earlier dump would differ for reasons that have nothing to do with the
        // save. Comparing whole dumps also catches a stray write to a table that no single check
        // here names.
        const QStringList before = wholeStoreDump(store());
        QString message;
        EXPECT_EQ(save(set, message), 1);
        EXPECT_TRUE(message.contains(k.refusal)) << message.toStdString();
        EXPECT_EQ(wholeStoreDump(store()), before);
        // The undo text is cut at a semicolon followed by a space and run one statement at a time.
        // That pair of characters must therefore not occur inside a statement. An empty text
        // yields no parts and runs nothing.
        for (const QString& undo : k.undo.split(u"; "_s, Qt::SkipEmptyParts))
            store().exec(undo);
        store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_SHOPID = '001' WHERE F_ID = ?"_s,
                     {money(100), kMember});
    }
    // The same checkout, honest, is stored: the refusals were the lies'.
    Checkout c;
    // Also checks the clean-up of the loop: if a case had left the coupon, the bill, the member or
    // the shop settings changed, this plain set would be refused.
    build(c);
    QString message;
    EXPECT_EQ(save(c.set.Data(), message), 0) << message.toStdString();
}

TEST_P(CheckoutSaveTest, ACheckoutInALockedDayIsRefused)
{
    const QDateTime now = Clock::currentDateTime();
    // The locked span runs from a day ago to ten minutes ahead, so the checkout time falls inside
    // it even if the test runs slowly.
    store().exec(u"INSERT INTO T_DAYLOCK (F_SHOPID, F_DAYSTARTDATETIME, F_DAYENDDATETIME) "
                 u"VALUES ('001', ?, ?)"_s,
                 {now.addDays(-1), now.addSecs(600)});
    Checkout c;
    build(c);
    QString message;
    EXPECT_EQ(save(c.set.Data(), message), 1);
    EXPECT_TRUE(message.contains(u"日结"_s)) << message.toStdString();
    expectNothingStored();
    // Another shop's lock does not hold this one.
    store().exec(u"UPDATE T_DAYLOCK SET F_SHOPID = '002'"_s);
    // Sends the very same set that was just refused. It can still be stored because the refusal
    // changed none of the rows it was built from, and because the lock now belongs to shop 002.
    EXPECT_EQ(save(c.set.Data(), message), 0) << message.toStdString();
}

// The points of the member come with the set; the introducer's share and the credit owed the
// server adds itself, once.
TEST_P(CheckoutSaveTest, TheServerAddsTheIntroducersPointsAndTheCreditOwed)
{
    const QString introducer = u"A0000002"_s;
    // The introducer starts with 7 points and not 0, so that adding and overwriting give different
    // results: 7 + 10 must be 17, and taking the checkout back must give 7.
    store().exec(u"UPDATE T_CLIENT SET F_INTEGRAL = ? WHERE F_ID = ?"_s, {money(7), introducer});
    Checkout c;
    // The set names the introducer and the points only on the checkout row; no member row of the
    // introducer is added here. A change to that member's points can therefore only be the
    // server's work. The same holds for the credit of 20, which is expected on the member although
    // this tweak sets no F_CREDITMONEY.
    build(c, u"K1"_s, Currency(30), Currency(), [&](Checkout& k) {
        k.checkout.Edit();
        k.checkout.FieldByName(u"F_INTRODUCERID")->SetAsString(introducer);
        k.checkout.FieldByName(u"F_INTRODUCERINTEGRAL")->SetAsCurrency(Currency(10));
        k.checkout.Post();
        // 20 of the cash goes on the member's account.
        onAccount(k, kMember, Currency(20));
    });
    QString message;
    ASSERT_EQ(save(c.set.Data(), message), 0) << message.toStdString();
    const QString points = u"SELECT F_INTEGRAL FROM T_CLIENT WHERE F_ID = ?"_s;
    EXPECT_EQ(amount(points, {kMember}), Currency(100));
    EXPECT_EQ(amount(points, {introducer}), Currency(17));
    EXPECT_EQ(amount(u"SELECT F_CREDITMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}),
              Currency(20));
    // A retry gives nothing twice.
    EXPECT_EQ(save(c.set.Data(), message), 0);
    // Still 17 and not 27: the repeat must be recognised before the introducer's points are added
    // again.
    EXPECT_EQ(amount(points, {introducer}), Currency(17));
    // Taking the checkout back takes the introducer's points and the credit back too.
    int errors = -1;
    TCheckOutRuleClient().DeleteByID(true, u"K1"_s, u"admin"_s, u"001"_s, errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // Both amounts the server added must come off again: 17 - 10 is 7 for the introducer, and the
    // member's credit goes from 20 to nothing.
    EXPECT_EQ(amount(points, {introducer}), Currency(7));
    EXPECT_EQ(amount(u"SELECT F_CREDITMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}),
              Currency());
}

// A checkout id is one bill's: a set that gives a stored id to another bill is refused and
// stores nothing.
TEST_P(CheckoutSaveTest, AStoredCheckoutIdGivenToAnotherBillIsRefused)
{
    Checkout c;
    build(c);
    QString message;
    ASSERT_EQ(save(c.set.Data(), message), 0) << message.toStdString();
    // R2 is a second open bill of the same shop. It is inserted only after the first save, so K1
    // is already stored for R1 when the next set is built.
    store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_ROOMID) VALUES "
                 u"('R2', '001', ?, '102')"_s,
                 {storeValue(store().driver(), OleVariant(Clock::now()),
                             CatalogueFieldType::DateTime)});
    Checkout other;
    // Reuses the id K1 with no card payment and swaps the bill row for R2, marked as closed by K1.
    // This must not be mistaken for a repeat of the first set, which would return 0 and leave R2
    // open while the station believes it is paid.
    build(other, u"K1"_s, Currency(0), Currency(), [](Checkout& k) {
        k.receive.SetData(TReceiveRuleClient().GetByID(u"R2"_s));
        k.receive.Edit();
        k.receive.FieldByName(u"F_CHECKOUTID")->SetAsString(u"K1"_s);
        k.receive.Post();
    });
    EXPECT_EQ(save(other.set.Data(), message), 1);
    EXPECT_TRUE(message.contains(u"已用于其他账单"_s)) << message.toStdString();
    EXPECT_TRUE(
        value(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R2'"_s).toString().isEmpty());
    // The balance stays at the 70 left by the first checkout, so the refused set neither charged
    // the card nor gave anything back.
    EXPECT_EQ(balance(), Currency(70));
}

TEST_P(CheckoutSaveTest, ABalanceChangedMeanwhileRefusesTheWholeSet)
{
    Checkout c;
    build(c);
    // Changed after the build, so the set still carries 100 as the old balance. Storing it would
    // write 70 over the 90 and lose the other station's change of 10.
    store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s, {money(90), kMember});
    QString message;
    EXPECT_EQ(save(c.set.Data(), message), 1);
    EXPECT_TRUE(message.contains(u"T_CLIENT"_s)) << message.toStdString();
    EXPECT_EQ(balance(), Currency(90));
    expectNothingStored();
}

TEST_P(CheckoutSaveTest, ACardPaymentWithoutItsLogRowOrABillClosedMeanwhileStoresNothing)
{
    {
        // Each of the three blocks builds its own K1 and expects a refusal. The checks after the
        // last block cover all of them, which works only while none of them stores anything.
        Checkout c;
        build(c);
        c.set.First();
        ASSERT_TRUE(c.set.Locate(u"F_Table"_s, OleVariant(u"T_MONEYLOG"_s)));
        c.set.Delete();
        QString message;
        EXPECT_EQ(save(c.set.Data(), message), 1);
        EXPECT_TRUE(message.contains(u"T_MONEYLOG"_s)) << message.toStdString();
    }
    {
        Checkout c;
        build(c);
        // The bill is closed by K0 after the set was built, as if another station had been
        // quicker. The set still holds R1 as an open bill, so only a look at the stored row can
        // reveal the conflict.
        store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K0' WHERE F_ID = 'R1'"_s);
        QString message;
        EXPECT_EQ(save(c.set.Data(), message), 1);
        EXPECT_TRUE(message.contains(u"接待单[R1]已经结账"_s)) << message.toStdString();
        // The bill has to be open again before the next block builds its set; otherwise that set
        // would be refused for the closed bill and the unknown table would go untested.
        store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = NULL WHERE F_ID = 'R1'"_s);
    }
    {
        // A table no catalogue names refuses the set whole.
        Checkout c;
        build(c);
        TClientDataSet intruder;
        intruder.AddFieldDef(u"F_ID"_s, ftString, 20);
        intruder.CreateDataSet();
        intruder.AppendRecord({OleVariant(u"x"_s)});
        // Shows the form of a set: each row holds a table name and the encoded delta of that
        // table. The intruder is encoded properly, so the refusal is about the table's name and
        // not about an unreadable packet.
        c.set.AppendRecord({OleVariant(u"T_NOSUCHTABLE"_s),
                            OleVariant(DataPacketCodec::encode(*intruder.Delta().packet()))});
        QString message;
        EXPECT_EQ(save(c.set.Data(), message), 1);
    }
    EXPECT_EQ(balance(), Currency(100));
    expectNothingStored();
}

TEST_P(CheckoutSaveTest, AnEmptySetWritesNothingAndANullTableHasNoRow)
{
    TClientDataSet set;
    set.AddFieldDef(u"F_Table"_s, ftString, 50, true);
    set.AddFieldDef(u"F_Delta"_s, ftBlob, 0, true);
    set.CreateDataSet();
    // The message starts with a text of its own so that the check below proves something: it can
    // only be empty if the save cleared it.
    QString message = u"stale"_s;
    EXPECT_EQ(save(set.Data(), message), 0) << message.toStdString();
    EXPECT_TRUE(message.isEmpty());
    expectNothingStored();

    // Only the tables that changed travel: a checkout of cash alone.
    Checkout c;
    build(c, u"K2"_s, Currency());
    TClientDataSet cash;
    cash.SetData(TCheckOutRuleClient().GetLocalCheckoutPaymentByCheckoutId(QString()));
    // AppendRecord fills the columns by position, so the four values must follow the column order
    // of the query: the payment's id, its checkout, its type and its amount. One cash payment of
    // 90 covers the whole amount due.
    cash.AppendRecord({OleVariant(u"K2-P1"_s), OleVariant(u"K2"_s), OleVariant(u"现金"_s),
                       OleVariant(Currency(90))});
    TClientDataSet cashOnly;
    cashOnly.SetData(set.Data());
    // Assembles the set by hand from four deltas. No member, log or coupon row is added, and the
    // save must accept their absence because no card money moves. The balance of 100 and the empty
    // log below confirm it.
    for (const auto& [table, delta] :
         {std::pair{u"T_CHECKOUT"_s, c.checkout.Delta()}, std::pair{u"T_RECEIVE"_s, c.receive.Delta()},
          std::pair{u"T_CONSUME"_s, c.consume.Delta()},
          std::pair{u"T_CHECKOUTPAYMENT"_s, cash.Delta()}})
        cashOnly.AppendRecord(
            {OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
    ASSERT_EQ(save(cashOnly.Data(), message), 0) << message.toStdString();
    EXPECT_EQ(count(u"T_CHECKOUT"_s), 1);
    EXPECT_EQ(count(u"T_MONEYLOG"_s), 0);
    EXPECT_EQ(balance(), Currency(100));
}

TEST_P(CheckoutSaveTest, TakingACheckoutBackGivesTheMoneyCouponAndBillBack)
{
    Checkout c;
    build(c);
    QString message;
    ASSERT_EQ(save(c.set.Data(), message), 0) << message.toStdString();
    int errors = -1;
    // The first argument chooses between the two ways of undoing a checkout. With true the
    // checkout and its payments go, but the bill and its lines stay and can be checked out again;
    // with false, used further down, the bill and its lines are deleted too.
    TCheckOutRuleClient().DeleteByID(true, u"K1"_s, u"admin"_s, u"001"_s, errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(balance(), Currency(100));
    // The refund is written as a log row of its own with its own action text, so the movements of
    // the card stay traceable. The other way of deleting uses 删单退款 instead.
    EXPECT_EQ(count(u"T_MONEYLOG"_s, u"F_ACTION = '改单退款'"_s), 1);
    EXPECT_EQ(value(u"SELECT F_STATE FROM T_TICKET WHERE F_ID = 'T1'"_s).toInt(), 0);
    EXPECT_TRUE(
        value(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R1'"_s).toString().isEmpty());
    EXPECT_EQ(count(u"T_CHECKOUT"_s), 0);
    EXPECT_EQ(count(u"T_CHECKOUTPAYMENT"_s), 0);
    // The points given by the checkout are taken off again. The raw value goes through storeRead
    // with the decimal type before it is compared, so that the check does not depend on how a
    // database driver hands back decimals.
    EXPECT_EQ(storeRead(store().driver(),
                        value(u"SELECT F_INTEGRAL FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}),
                        CatalogueFieldType::Decimal)
                  .toCurrency(),
              Currency());

    // The repeat of the same taking back (a lost answer) is done; deleting what is gone is not.
    TCheckOutRuleClient().DeleteByID(true, u"K1"_s, u"admin"_s, u"001"_s, errors, message);
    // The two ways differ on a checkout that is already gone. Repeating the taking back reports
    // success and must not pay the 30 out a second time, whereas the full delete reports an error
    // with a message.
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(balance(), Currency(100));
    TCheckOutRuleClient().DeleteByID(false, u"K1"_s, u"admin"_s, u"001"_s, errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(message.isEmpty());

    // Deleted ("删单"): the bill and its lines go with the checkout, the money comes back.
    Checkout again;
    // The same bill can be checked out again because the taking back cleared its checkout id and
    // left its line in place. The card is charged 30 once more, from 100 to 70.
    build(again, u"K3"_s, Currency(30), Currency(100));
    ASSERT_EQ(save(again.set.Data(), message), 0) << message.toStdString();
    EXPECT_EQ(balance(), Currency(70));
    TCheckOutRuleClient().DeleteByID(false, u"K3"_s, u"admin"_s, u"001"_s, errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(balance(), Currency(100));
    EXPECT_EQ(count(u"T_RECEIVE"_s, u"F_ID = 'R1'"_s), 0);
    EXPECT_EQ(count(u"T_CONSUME"_s, u"F_RECEIVEID = 'R1'"_s), 0);
    EXPECT_EQ(count(u"T_MONEYLOG"_s, u"F_ACTION = '删单退款'"_s), 1);
    EXPECT_EQ(count(u"T_CHECKOUT"_s), 0);
}

// A checkout that sold a package ticket ("退套票" deletes it) is not deleted once one of the
// package's coupons was used, also when the coupon was used after the window looked.
TEST_P(CheckoutSaveTest, ACheckoutWhosePackageCouponWasUsedIsNotDeleted)
{
    Checkout c;
    build(c);
    QString message;
    ASSERT_EQ(save(c.set.Data(), message), 0) << message.toStdString();
    // The id of the line is not known here, so it is read back. The bill has a single line, which
    // makes MIN just a way to get one value.
    const QString line =
        value(u"SELECT MIN(F_ID) FROM T_CONSUME WHERE F_RECEIVEID = 'R1'"_s).toString();
    // Links the package to the line that sold it. The coupons below point to this issue row, so a
    // coupon leads to the checkout through the issue, the line and the bill.
    store().exec(u"INSERT INTO T_PackageTicketIssuing (F_ID, F_PackageTicketID, F_CONSUMEID, "
                 u"F_STATE, F_SHOPID) VALUES ('PI1', 'P1', ?, '正常', '001')"_s,
                 {line});
    store().exec(u"INSERT INTO T_TICKET (F_ID, F_MONEY, F_STATE, F_TYPE, F_SENDUSER, "
                 u"F_PackageTicketIssuingID) VALUES ('PT1', ?, 0, '01', 'admin', 'PI1'), "
                 u"('PT2', ?, 0, '01', 'admin', 'PI1')"_s,
                 {money(10), money(10)});
    // The window found every coupon unused; then a till used one.
    store().exec(u"UPDATE T_TICKET SET F_STATE = 1, F_CHECKOUTID = 'K9' WHERE F_ID = 'PT2'"_s);
    int errors = -1;
    TCheckOutRuleClient().DeleteByID(false, u"K1"_s, u"admin"_s, u"001"_s, errors, message);
    // The server has to look at the coupons itself at the moment of deletion. Refusing must undo
    // everything: the card stays at 70, no refund is logged, and even the unused coupon PT1 is
    // still there.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(message.contains(u"不允许退套票!"_s)) << message.toStdString();
    EXPECT_EQ(balance(), Currency(70));
    EXPECT_EQ(count(u"T_CHECKOUT"_s), 1);
    EXPECT_EQ(count(u"T_CONSUME"_s, u"F_RECEIVEID = 'R1'"_s), 1);
    EXPECT_EQ(count(u"T_MONEYLOG"_s, u"F_ACTION = '删单退款'"_s), 0);
    EXPECT_EQ(count(u"T_TICKET"_s, u"F_PackageTicketIssuingID = 'PI1'"_s), 2);
    // "改单" keeps the lines and the package they sold.
    TCheckOutRuleClient().DeleteByID(true, u"K1"_s, u"admin"_s, u"001"_s, errors, message);
    // The same checkout that could not be deleted can be taken back, because the line stays in
    // place and the package it sold remains valid.
    EXPECT_EQ(errors, 0) << message.toStdString();
}

// Unused, the package goes back with its checkout.
TEST_P(CheckoutSaveTest, ACheckoutWhosePackageCouponsAreUnusedIsDeleted)
{
    Checkout c;
    build(c);
    QString message;
    ASSERT_EQ(save(c.set.Data(), message), 0) << message.toStdString();
    const QString line =
        value(u"SELECT MIN(F_ID) FROM T_CONSUME WHERE F_RECEIVEID = 'R1'"_s).toString();
    // The same package as in the test above, but with one coupon that nobody used. The two tests
    // together show that the used coupon, and not the package as such, stops the deletion.
    store().exec(u"INSERT INTO T_PackageTicketIssuing (F_ID, F_PackageTicketID, F_CONSUMEID, "
                 u"F_STATE, F_SHOPID) VALUES ('PI1', 'P1', ?, '正常', '001')"_s,
                 {line});
    store().exec(u"INSERT INTO T_TICKET (F_ID, F_MONEY, F_STATE, F_TYPE, F_SENDUSER, "
                 u"F_PackageTicketIssuingID) VALUES ('PT1', ?, 0, '01', 'admin', 'PI1')"_s,
                 {money(10)});
    int errors = -1;
    TCheckOutRuleClient().DeleteByID(false, u"K1"_s, u"admin"_s, u"001"_s, errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(balance(), Currency(100));
    EXPECT_EQ(count(u"T_CHECKOUT"_s), 0);
    // Its coupons and its issue go in the same transaction: nothing is left to spend.
    EXPECT_EQ(count(u"T_TICKET"_s, u"F_PackageTicketIssuingID = 'PI1'"_s), 0);
    EXPECT_EQ(count(u"T_PackageTicketIssuing"_s, u"F_ID = 'PI1'"_s), 0);
}

// The counts a checkout took from time cards come back when it is taken back, onto the card
// they came from, the card the checkout emptied and removed too; a checkout never adds counts.
TEST_P(CheckoutSaveTest, TakingACheckoutBackGivesItsTimeCardCountsBack)
{
    Store& s = store();
    // Two holdings for the two ways a card can end: MT1 has 5 counts and keeps some, while MT2 has
    // just 1 and is used up by the checkout.
    s.exec(u"INSERT INTO T_MEMBERBYTIME (F_AUTOID, F_ID, F_MEMBERID, F_GOODSID, F_PRICE, "
           u"F_AMOUNT) VALUES (1, 'MT1', ?, 'G01', ?, ?), (2, 'MT2', ?, 'G02', ?, ?)"_s,
           {kMember, money(50), money(5), kMember, money(30), money(1)});
    int line = 0;
    // Adds the lines TL1, with 2 of G01, and TL2, with 1 of G02. They are flagged as paid by time
    // card and name the member. Their sums are 0, so the money of the bill stays as build expects
    // and only the counts have to be accounted for.
    for (const auto& [goods, amount] : {std::pair{u"G01"_s, 2}, std::pair{u"G02"_s, 1}})
        s.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_RECEIVABLESUM, "
               u"F_GATHERINGSUM, F_ISTIME, F_TIMEMEMBERID) VALUES (?, 'R1', ?, ?, ?, ?, 1, ?)"_s,
               {u"TL%1"_s.arg(++line), goods, money(amount), money(0), money(0), kMember});
    // Makes a tweak that loads the member's holdings, lets the caller change them and adds them to
    // the set. The ASSERT lines inside the callers' lambdas leave only the lambda and not the
    // test, and they compile only because those lambdas return void.
    const auto withCards = [this](std::function<void(TClientDataSet&)> change) {
        return [this, change](Checkout& c) {
            auto cards = std::make_unique<TClientDataSet>();
            cards->SetData(TClientRuleClient().GetMemberByTimeByIDs(u"'"_s + kMember + u"'"_s));
            change(*cards);
            c.extra.emplace_back(u"T_MEMBERBYTIME"_s, std::move(cards));
        };
    };
    const QString countOf = u"SELECT F_AMOUNT FROM T_MEMBERBYTIME WHERE F_ID = ?"_s;
    QString message;
    {
        // Tries to raise MT1 from 5 to 6. The refused set stores nothing, so the next block can
        // use K1 again and still finds 5 counts.
        Checkout raise;
        build(raise, u"K1"_s, Currency(30), Currency(), withCards([](TClientDataSet& cards) {
                  ASSERT_TRUE(cards.Locate(u"F_ID"_s, OleVariant(u"MT1"_s)));
                  setMoney(cards, u"F_AMOUNT", Currency(6));
              }));
        EXPECT_EQ(save(raise.set.Data(), message), 1);
        EXPECT_TRUE(message.contains(u"结帐不能增加会员[A0000001]的按次项目[G01]的次数"_s))
            << message.toStdString();
    }
    Checkout c;
    build(c, u"K1"_s, Currency(30), Currency(), withCards([](TClientDataSet& cards) {
              ASSERT_TRUE(cards.Locate(u"F_ID"_s, OleVariant(u"MT1"_s)));
              // The new count must match the bill's lines: 5 less the 2 of TL1 is 3. For MT2, 1
              // less 1 is 0, and the row is deleted instead of being kept at 0.
              setMoney(cards, u"F_AMOUNT", Currency(3));
              ASSERT_TRUE(cards.Locate(u"F_ID"_s, OleVariant(u"MT2"_s)));
              cards.Delete(); // emptied: a holding at 0 goes
          }));
    ASSERT_EQ(save(c.set.Data(), message), 0) << message.toStdString();
    EXPECT_EQ(amount(countOf, {u"MT1"_s}), Currency(3));
    EXPECT_EQ(count(u"T_MEMBERBYTIME"_s, u"F_ID = 'MT2'"_s), 0);

    int errors = -1;
    TCheckOutRuleClient().DeleteByID(true, u"K1"_s, u"admin"_s, u"001"_s, errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // The counts return to where they came from: 3 + 2 is 5 on MT1. MT2 no longer exists at this
    // point, so its row has to be created anew with its old id, its count of 1 and its price of
    // 30.
    EXPECT_EQ(amount(countOf, {u"MT1"_s}), Currency(5));
    EXPECT_EQ(amount(countOf, {u"MT2"_s}), Currency(1));
    EXPECT_EQ(amount(u"SELECT F_PRICE FROM T_MEMBERBYTIME WHERE F_ID = 'MT2'"_s), Currency(30));
    // No use record may remain once the counts are back, or they could be given back again.
    EXPECT_EQ(count(u"KIV_TIMECARDUSE"_s), 0);
}

// A coupon a checkout used goes back only with the checkout: the coupon save neither gives it
// back nor gives any coupon a checkout.
TEST_P(CheckoutSaveTest, ACouponUsedByACheckoutGoesBackOnlyWithIt)
{
    // T2 is a second coupon that no checkout has used. The test tries to free T1 and to bind T2,
    // one attempt in each direction.
    store().exec(u"INSERT INTO T_TICKET (F_ID, F_MONEY, F_STATE, F_TYPE, F_SENDUSER) VALUES "
                 u"('T2', ?, 0, '01', 'admin')"_s,
                 {money(10)});
    Checkout c;
    build(c);
    QString message;
    ASSERT_EQ(save(c.set.Data(), message), 0) << message.toStdString();
    // Goes through the coupon proxy and not through a checkout set. It reads the stored coupon
    // afresh, applies the edit and saves only the delta. It returns the error code and leaves the
    // text in the message of the test, so each message must be checked before the next call.
    const auto saveCoupon = [&](const QString& id, const std::function<void(TClientDataSet&)>& edit) {
        TClientDataSet t;
        t.SetData(TTicketRuleClient().GetByID(id));
        t.Edit();
        edit(t);
        t.Post();
        int errors = -1;
        TTicketRuleClient().Save(t.Delta(), errors, message);
        return errors;
    };
    EXPECT_EQ(saveCoupon(u"T1"_s,
                         [](TClientDataSet& t) {
                             t.FieldByName(u"F_STATE")->SetAsInteger(0);
                             t.FieldByName(u"F_CHECKOUTID")->Clear();
                         }),
              1);
    EXPECT_EQ(message, u"券[T1]已用于结帐单[K1], 只能删除结帐单退回 (表 T_TICKET)"_s);
    // T2 is free and K1 exists, so the values would make sense in themselves. The refusal is about
    // the route: only a checkout may write the checkout id of a coupon.
    EXPECT_EQ(saveCoupon(u"T2"_s,
                         [](TClientDataSet& t) {
                             t.FieldByName(u"F_STATE")->SetAsInteger(1);
                             t.FieldByName(u"F_CHECKOUTID")->SetAsString(u"K1"_s);
                         }),
              1);
    EXPECT_EQ(message, u"券[T2]的结帐单号只能由结账修改 (表 T_TICKET)"_s);
    EXPECT_EQ(count(u"T_TICKET"_s, u"F_CHECKOUTID = 'K1'"_s), 1);

    int errors = -1;
    TCheckOutRuleClient().DeleteByID(true, u"K1"_s, u"admin"_s, u"001"_s, errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // Both columns must be reset together. A coupon with state 0 that still names K1 would look
    // unused and yet belong to a checkout that is gone.
    EXPECT_EQ(count(u"T_TICKET"_s, u"F_ID = 'T1' AND F_STATE = 0 AND F_CHECKOUTID IS NULL"_s), 1);
}

// Two stations settle one credit from one card at the same moment: one of them does.
TEST_P(CheckoutSaveTest, TwoStationsSettlingOneCreditFromOneCardLeaveOneSettlement)
{
    store().exec(
        u"INSERT INTO T_CREDIT (F_ID, F_CHECKOUTID, F_CLIENTID, F_CREDITDATE, F_USERID, "
        u"F_SHOPID, F_CREDITMONEY) VALUES ('C1', 'K0', ?, ?, 'admin', '001', ?)"_s,
        {kMember,
         storeValue(store().driver(), OleVariant(Clock::now()), CatalogueFieldType::DateTime),
         money(40)});
    // The credit is kept in two places, on the bill C1 and as a total on the member, and both must
    // say 40 before the settlement.
    store().exec(u"UPDATE T_CLIENT SET F_CREDITMONEY = ? WHERE F_ID = ?"_s, {money(40), kMember});
    // Everything one station sends and receives. Each thread writes only to its own station, so
    // errors and message need no lock; the test reads them after both threads have been joined.
    struct Station
    {
        TClientDataSet credit, member;
        TMoneyLog log;
        int errors = -1;
        QString message;
    };
    Station stations[2];
    // Both sets are complete before a thread starts. Each is built on the open bill and a balance
    // of 100, and each wants to leave 60 on the card and no credit. If the sets were built inside
    // the threads, the slower one might see the finished settlement and the conflict would be
    // lost.
    for (Station& s : stations) {
        s.credit.SetData(TCreditRuleClient().GetByID(u"C1"_s));
        s.credit.Edit();
        s.credit.FieldByName(u"F_CLEARCREDITDATE")->SetAsDateTime(Clock::now());
        s.credit.FieldByName(u"F_TYPE")->SetAsString(u"储值卡"_s);
        s.credit.Post();
        s.member.SetData(TClientRuleClient().GetByID(kMember));
        s.member.Edit();
        s.member.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(Currency(60));
        s.member.FieldByName(u"F_CREDITMONEY")->SetAsCurrency(Currency());
        s.member.Post();
        s.log.Append({.action = u"储值卡还账"_s,
                      .oldMoney = Currency(100),
                      .curMoney = Currency(60),
                      .keyId = u"C1"_s,
                      .memberId = kMember,
                      .shopId = u"001"_s,
                      .userId = u"admin"_s});
    }
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (Station& s : stations)
        threads.emplace_back([&] {
            TCreditRuleClient proxy;
            ++ready;
            // Each thread waits until both have counted themselves in, so that the two saves start
            // as close together as possible. The 2 must match the number of stations: a larger
            // number would never be reached and the threads would spin for good.
            while (ready.load() < 2)
                std::this_thread::yield();
            proxy.Save(s.credit.Delta(), s.member.Delta(), s.log.Delta(), s.errors, s.message);
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ((stations[0].errors == 0 ? 1 : 0) + (stations[1].errors == 0 ? 1 : 0), 1)
        << stations[0].message.toStdString() << " / " << stations[1].message.toStdString();
    // Exactly one 0 and one 1 are allowed. The sum also catches a save that never set its code,
    // because the starting value of -1 would give a different total.
    EXPECT_EQ(stations[0].errors + stations[1].errors, 1);
    EXPECT_EQ(balance(), Currency(60));
    EXPECT_EQ(count(u"T_MONEYLOG"_s), 1);

    // Taking it back gives the card its money with one more log row; once only.
    TCreditRuleClient credit;
    // For a bill settled from the card, the call with false as its last argument is refused and
    // the one with true succeeds. The second call with true fails because the bill is open again,
    // so the 40 is paid back only once.
    EXPECT_FALSE(credit.UpdateCancelClearCreditData(u"C1"_s, kMember, Currency(40), false));
    EXPECT_TRUE(credit.UpdateCancelClearCreditData(u"C1"_s, kMember, Currency(40), true));
    EXPECT_EQ(balance(), Currency(100));
    EXPECT_EQ(count(u"T_MONEYLOG"_s), 2);
    EXPECT_FALSE(credit.UpdateCancelClearCreditData(u"C1"_s, kMember, Currency(40), true));
    EXPECT_EQ(balance(), Currency(100));

    // In cash: settled once, the member owes nothing; the repeat of the settlement (a lost
    // answer) is done and moves nothing, a settlement of another kind is refused.
    const QString owed = u"SELECT F_CREDITMONEY FROM T_CLIENT WHERE F_ID = ?"_s;
    // Sets the member's credit to 40 so that the cash settlement starts from a known figure. C1
    // itself is open again after the cancelling above.
    store().exec(u"UPDATE T_CLIENT SET F_CREDITMONEY = ? WHERE F_ID = ?"_s, {money(40), kMember});
    // The amount has to equal the bill: 39 against 40 is refused and leaves the bill open, which
    // the next call relies on.
    EXPECT_FALSE(credit.UpdateClearCreditDate(u"C1"_s, u"现金"_s, kMember, Currency(39)));
    EXPECT_TRUE(credit.UpdateClearCreditDate(u"C1"_s, u"现金"_s, kMember, Currency(40)));
    EXPECT_EQ(amount(owed, {kMember}), Currency());
    // The repeat returns true without taking another 40 off the member, so the credit stays at 0
    // and does not become -40. The call with 银行卡 shows that a repeat must also agree in the way of
    // payment.
    EXPECT_TRUE(credit.UpdateClearCreditDate(u"C1"_s, u"现金"_s, kMember, Currency(40)));
    EXPECT_FALSE(credit.UpdateClearCreditDate(u"C1"_s, u"银行卡"_s, kMember, Currency(40)));
    EXPECT_EQ(amount(owed, {kMember}), Currency());
    EXPECT_EQ(balance(), Currency(100));
    EXPECT_EQ(count(u"T_MONEYLOG"_s), 2);
}

// A card settlement of the whole balance leaves 0; the retry of its set after a lost answer
// settles once; a set whose balance or credit moves by another figure than the bill is
// refused, as is a second settlement of the bill by another station.
TEST_P(CheckoutSaveTest, ACardSettlementMovesTheBillOnceAndByTheBill)
{
    store().exec(
        u"INSERT INTO T_CREDIT (F_ID, F_CHECKOUTID, F_CLIENTID, F_CREDITDATE, F_USERID, "
        u"F_SHOPID, F_CREDITMONEY) VALUES ('C2', 'K0', ?, ?, 'admin', '001', ?)"_s,
        {kMember,
         storeValue(store().driver(), OleVariant(Clock::now()), CatalogueFieldType::DateTime),
         money(100)});
    store().exec(u"UPDATE T_CLIENT SET F_CREDITMONEY = ? WHERE F_ID = ?"_s, {money(100), kMember});
    // The local build below always writes 100 as the old balance in the log row, so the test stops
    // here if the card holds anything else.
    ASSERT_EQ(balance(), Currency(100));
    struct Set
    {
        TClientDataSet credit, member;
        TMoneyLog log;
    };
    // Hides the fixture's build inside this test. It reads the bill and the member afresh on each
    // call, so the old values in its deltas are those stored at that moment. The id of the log row
    // is passed in, which lets a retry carry the same id and another station a different one.
    auto build = [this](Set& s, Currency aBalance, Currency aCredit, const QString& aLogID) {
        s.credit.SetData(TCreditRuleClient().GetByID(u"C2"_s));
        s.credit.Edit();
        s.credit.FieldByName(u"F_CLEARCREDITDATE")->SetAsDateTime(Clock::now());
        s.credit.FieldByName(u"F_TYPE")->SetAsString(u"储值卡"_s);
        s.credit.Post();
        s.member.SetData(TClientRuleClient().GetByID(kMember));
        s.member.Edit();
        s.member.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(aBalance);
        s.member.FieldByName(u"F_CREDITMONEY")->SetAsCurrency(aCredit);
        s.member.Post();
        s.log.Append({.id = aLogID,
                      .action = u"储值卡还账"_s,
                      .oldMoney = Currency(100),
                      .curMoney = aBalance,
                      .keyId = u"C2"_s,
                      .memberId = kMember,
                      .shopId = u"001"_s,
                      .userId = u"admin"_s});
    };
    TCreditRuleClient proxy;
    int errors = -1;
    QString message;
    Set forged;
    // The set clears the credit of 100 but takes only 30 from the card, 100 down to 70. Its log
    // row agrees with the balance, so only a comparison with the bill can reveal it.
    build(forged, Currency(70), Currency(), u"L-F"_s);
    proxy.Save(forged.credit.Delta(), forged.member.Delta(), forged.log.Delta(), errors, message);
    EXPECT_EQ(errors, 1) << "the balance moved by 30 for a bill of 100";
    Set whole;
    build(whole, Currency(), Currency(), u"L-1"_s);
    // Sends identical deltas twice, with the same log id L-1. The second attempt must report
    // success and leave a single log row, even though the bill is already settled and the old
    // balance in the set no longer matches the store.
    for (int attempt = 0; attempt < 2; ++attempt) {
        proxy.Save(whole.credit.Delta(), whole.member.Delta(), whole.log.Delta(), errors, message);
        EXPECT_EQ(errors, 0) << attempt << ": " << message.toStdString();
    }
    EXPECT_EQ(balance(), Currency());
    EXPECT_EQ(count(u"T_MONEYLOG"_s), 1);
    // Another station that read the bill open before: its own log row, refused.
    store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s, {money(100), kMember});
    Set other;
    other.credit.SetData(whole.credit.Data());
    build(other, Currency(), Currency(), u"L-2"_s);
    // The bill's delta comes from the earlier set because that one was read while the bill was
    // still open. The member was read after the balance was put back to 100, so its figures are
    // current and the log id is new. What remains to object to is the bill itself, which is
    // already settled.
    proxy.Save(whole.credit.Delta(), other.member.Delta(), other.log.Delta(), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, u"当前记录已经还款！"_s);
    EXPECT_EQ(count(u"T_MONEYLOG"_s), 1);
}

// A bill of 200 settled from a card of 500: the server's figures, not the station's. A set
// that settles the bill in cash while it takes the card's money, that moves a member without
// a bill, that overdraws the card or keys its log row elsewhere is refused and stores nothing;
// the true set leaves 300 and one log row, and its taking back gives the 200 back.
TEST_P(CheckoutSaveTest, ACardSettlementIsCheckedAgainstTheStoredBillAndBalance)
{
    store().exec(
        u"INSERT INTO T_CREDIT (F_ID, F_CHECKOUTID, F_CLIENTID, F_CREDITDATE, F_USERID, "
        u"F_SHOPID, F_CREDITMONEY) VALUES ('C3', 'K0', ?, ?, 'admin', '001', ?)"_s,
        {kMember,
         storeValue(store().driver(), OleVariant(Clock::now()), CatalogueFieldType::DateTime),
         money(200)});
    // Each case gives the card's balance before the save and the figures the set claims. A refusal
    // of nullptr marks the one set that must be accepted.
    struct Case
    {
        const char* what;
        int balance;    // the card before
        QString type;   // the settlement's way
        bool withBill;  // the set brings the bill
        int newBalance; // what the set says the card holds after
        QString logKey; // the log row's key
        const char16_t* refusal;
    };
    // The accepted set must stay last. After each refusal the loop expects an empty log and an
    // open bill, and the checks after the loop read what the accepted set stored.
    const Case cases[] = {
        {"settled in cash, paid by the card", 500, u"现金"_s, true, 300, u"C3"_s,
         u"储值卡还账须将挂账记录以储值卡还清"},
        {"no bill at all", 500, u"储值卡"_s, false, 300, u"C3"_s, u"储值卡还账须有挂账记录"},
        {"a card of 100 for a bill of 200", 100, u"储值卡"_s, true, -100, u"C3"_s,
         u"您的余额已不足，请先充值！"},
        {"its log row keyed by another bill", 500, u"储值卡"_s, true, 300, u"C9"_s,
         u"余额变动记录须记在本挂账单上"},
        {"the true set", 500, u"储值卡"_s, true, 300, u"C3"_s, nullptr},
    };
    // Gives every attempt its own log id, so that no case can pass for a repeat of an earlier one.
    int logNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both figures are written anew for each case, because the balance differs between cases
        // and the member is read right afterwards.
        store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_CREDITMONEY = ? WHERE F_ID = ?"_s,
                     {money(c.balance), money(200), kMember});
        TClientDataSet credit, member;
        TMoneyLog log;
        credit.SetData(TCreditRuleClient().GetByID(u"C3"_s));
        credit.Edit();
        credit.FieldByName(u"F_CLEARCREDITDATE")->SetAsDateTime(Clock::now());
        credit.FieldByName(u"F_TYPE")->SetAsString(c.type);
        credit.Post();
        member.SetData(TClientRuleClient().GetByID(kMember));
        member.Edit();
        member.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(Currency(c.newBalance));
        member.FieldByName(u"F_CREDITMONEY")->SetAsCurrency(Currency());
        member.Post();
        log.Append({.id = u"L-C3-%1"_s.arg(++logNumber),
                    .action = u"储值卡还账"_s,
                    .oldMoney = Currency(c.balance),
                    .curMoney = Currency(c.newBalance),
                    .keyId = c.logKey,
                    .memberId = kMember,
                    .shopId = u"001"_s,
                    .userId = u"admin"_s});
        int errors = -1;
        QString message;
        // Without the bill an empty variant takes the place of its delta. The member and log rows
        // still travel, so the set would take 200 from the card with nothing to show for it.
        TCreditRuleClient().Save(c.withBill ? credit.Delta() : OleVariant(), member.Delta(),
                                 log.Delta(), errors, message);
        if (c.refusal) {
            EXPECT_EQ(errors, 1);
            EXPECT_TRUE(message.contains(QString::fromUtf16(c.refusal))) << message.toStdString();
            EXPECT_EQ(balance(), Currency(c.balance));
            EXPECT_EQ(count(u"T_MONEYLOG"_s), 0);
            // The bill must still be open, which also allows the next case to read it and settle
            // it again.
            EXPECT_EQ(count(u"T_CREDIT"_s, u"F_ID = 'C3' AND F_CLEARCREDITDATE IS NULL"_s), 1);
        } else {
            EXPECT_EQ(errors, 0) << message.toStdString();
        }
    }
    EXPECT_EQ(balance(), Currency(300));
    EXPECT_EQ(amount(u"SELECT F_CREDITMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}),
              Currency());
    EXPECT_EQ(count(u"T_MONEYLOG"_s, u"F_KEYID = 'C3' AND F_ACTION = '储值卡还账'"_s), 1);
    // The taking back is the settlement in reverse: 300 + 200 gives 500 on the card, and the
    // member owes 200 again. The log keeps the row of the settlement and gains a second one for
    // the cancelling.
    EXPECT_TRUE(
        TCreditRuleClient().UpdateCancelClearCreditData(u"C3"_s, kMember, Currency(200), true));
    EXPECT_EQ(balance(), Currency(500));
    EXPECT_EQ(amount(u"SELECT F_CREDITMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}),
              Currency(200));
    EXPECT_EQ(count(u"T_MONEYLOG"_s, u"F_KEYID = 'C3' AND F_ACTION = '取消储值卡还账'"_s), 1);
}

// Two stations check the same bill out at the same moment, each paying from the same card:
// one checkout is stored, the card is charged once.
TEST_P(CheckoutSaveTest, TwoStationsCheckingOutOneBillAtOnceStoreOneCheckout)
{
    Checkout first, second;
    // Both sets are built before either is saved, so both hold the bill as open and the balance as
    // 100. They differ in the checkout id, so the second cannot pass for a repeat of the first.
    build(first, u"K1"_s);
    build(second, u"K2"_s);
    const OleVariant sets[2] = {first.set.Data(), second.set.Data()};
    int errors[2] = {-1, -1};
    QString messages[2];
    saveAtOnce(sets, errors, messages);
    EXPECT_EQ(errors[0] + errors[1], 1)
        << messages[0].toStdString() << " / " << messages[1].toStdString();
    EXPECT_EQ(count(u"T_CHECKOUT"_s), 1);
    // Three payments are those of one checkout. Six would mean that the loser's rows were stored
    // as well, and a balance of 40 that the card was charged twice.
    EXPECT_EQ(count(u"T_CHECKOUTPAYMENT"_s), 3);
    EXPECT_EQ(count(u"T_MONEYLOG"_s), 1);
    EXPECT_EQ(balance(), Currency(70));
}

// Two stations check out two bills at the same moment, each with the one coupon it read unused:
// the coupon pays once.
TEST_P(CheckoutSaveTest, TwoCheckoutsOfOneCouponAtOnceStoreOne)
{
    store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_ROOMID) VALUES "
                 u"('R2', '001', ?, '102')"_s,
                 {storeValue(store().driver(), OleVariant(Clock::now()),
                             CatalogueFieldType::DateTime)});
    // Cash and card alone: nothing else the two sets share.
    const auto cashOnly = [](const QString& bill) {
        // Moves the set to the given bill and sets the points to zero on the checkout and on the
        // member. If both sets changed the member row, the loser could be refused for that row and
        // the coupon would never be the deciding matter. The line has to follow the bill, or it
        // would still belong to the bill it was built for.
        return [bill](Checkout& k) {
            setMoney(k.checkout, u"F_INTEGRAL", Currency());
            setMoney(k.member, u"F_INTEGRAL", Currency());
            k.receive.SetData(TReceiveRuleClient().GetByID(bill));
            k.receive.Edit();
            k.receive.FieldByName(u"F_CHECKOUTID")->SetAsString(k.checkout.FieldByName(u"F_ID")->AsString());
            k.receive.Post();
            k.consume.Edit();
            k.consume.FieldByName(u"F_RECEIVEID")->SetAsString(bill);
            k.consume.Post();
        };
    };
    Checkout first, second;
    build(first, u"K1"_s, Currency(), Currency(), cashOnly(u"R1"_s));
    build(second, u"K2"_s, Currency(), Currency(), cashOnly(u"R2"_s));
    const OleVariant sets[2] = {first.set.Data(), second.set.Data()};
    int errors[2] = {-1, -1};
    QString messages[2];
    saveAtOnce(sets, errors, messages);
    EXPECT_EQ(errors[0] + errors[1], 1)
        << messages[0].toStdString() << " / " << messages[1].toStdString();
    // Picks the loser's message: with the codes 0 and 1 that is the second one. The text must name
    // the coupon, which proves that the refusal came from there and not from some other conflict.
    EXPECT_TRUE(messages[errors[0] == 1 ? 0 : 1].contains(u"券[T1]已经使用"_s))
        << messages[0].toStdString() << " / " << messages[1].toStdString();
    EXPECT_EQ(count(u"T_CHECKOUT"_s), 1);
    EXPECT_EQ(count(u"T_TICKET"_s, u"F_ID = 'T1' AND F_CHECKOUTID IN ('K1', 'K2')"_s), 1);
}

// The stock the checkout takes travels in its set: the server stores it with the checkout or
// not at all, checks it against the bill's lines and the stock row read, and a repeat of the
// set takes nothing again.
TEST_P(CheckoutSaveTest, TheStockOfACheckoutIsTakenWithItOnceAndOnlyAsTheBillSays)
{
    // Reads the quantity taken out on the one stock row of this test. It starts at 5, and the 2
    // pieces of the bill bring it to 7.
    const auto stockOut = [this] {
        return amount(u"SELECT F_OUT FROM T_STORAGE WHERE F_AUTOID = 7"_s);
    };
    // The tweak works on the take-out row and on the stock row after both have been filled with
    // correct values, so a case changes only what it wants to be wrong. An empty reason marks the
    // set that must be stored.
    struct Case
    {
        const char* what;
        std::function<void(TClientDataSet& takeOut, TClientDataSet& stock)> tweak;
        QString reason; // empty: stored
        std::function<void()> before = {};
    };
    const auto setOut = [](TClientDataSet& ds, Currency v) { setMoney(ds, u"F_OUT", v); };
    const Case cases[] = {
        {"stock moved by more than it takes out",
         [&](TClientDataSet&, TClientDataSet& stock) { setOut(stock, Currency(8)); },
         u"库存出库数量变化"_s},
        {"more taken out than the line sold",
         [&](TClientDataSet& takeOut, TClientDataSet& stock) {
             // The two rows agree with each other here: 3 taken out moves the stock from 5 to 8.
             // The bill's line is the only thing that contradicts them, whereas in the case before
             // the stock row moved by 3 for a take-out of 2.
             setMoney(takeOut, u"F_AMOUNT", Currency(3));
             setOut(stock, Currency(8));
         },
         u"与账单不符"_s},
        {"a take-out row of another sheet",
         [](TClientDataSet& takeOut, TClientDataSet&) {
             takeOut.Edit();
             takeOut.FieldByName(u"F_ID")->SetAsString(u"X9"_s);
             takeOut.Post();
         },
         u"不属于本次结帐"_s},
        {"the stock received changed too",
         [](TClientDataSet&, TClientDataSet& stock) { setMoney(stock, u"F_IN", Currency(50)); },
         u"只能修改库存的出库数量"_s},
        {"the checkout's stock taken before",
         [](TClientDataSet&, TClientDataSet&) {}, u"不能重复出库"_s,
         [this] {
             // Stores a take-out row for K1 ahead of the save, with amount 0 so that no stock
             // figure is disturbed. The mere presence of such a row must be enough to refuse
             // another one.
             store().exec(u"INSERT INTO T_TAKEOUTDETAIL (F_AUTOID, F_ID, F_MONTH, F_DATE, "
                          u"F_GOODSID, F_AMOUNT, F_PRICE, F_USERNAME, F_DEPOTID) VALUES (90, 'K1', "
                          u"'2026-12', ?, 'G01', ?, ?, 'admin', '01')"_s,
                          {storeValue(store().driver(), OleVariant(Clock::now()),
                                      CatalogueFieldType::DateTime),
                           money(0), money(0)});
         }},
        {"the bill's stock", {}, QString()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Store& s = store();
        // Both tables are cleared and the stock row is written anew, so every case starts with 20
        // received and 5 taken out, whatever an earlier before step inserted.
        s.exec(u"DELETE FROM T_TAKEOUTDETAIL"_s);
        s.exec(u"DELETE FROM T_STORAGE"_s);
        s.exec(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_MONTH, F_DEPOTID, "
               u"F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (7, 'G01', '001', "
               u"'2026-12', '01', ?, ?, ?, ?, ?)"_s,
               {money(0), money(20), money(5), money(0), money(0)});
        if (k.before)
            k.before();
        Checkout c;
        // Runs while the set is being built and adds the two stock tables as extras. The correct
        // values come first: a take-out of 2 for K1 and a stock row raised from 5 to 7. Then the
        // case's tweak may spoil them.
        build(c, u"K1"_s, Currency(30), Currency(), [&](Checkout& b) {
            auto takeOut = std::make_unique<TClientDataSet>();
            takeOut->SetData(TStockInDetailRuleClient().GetByAutoID(u"TAKEOUTDETAIL"_s, -1));
            takeOut->Append();
            takeOut->FieldByName(u"F_AUTOID")->SetAsInteger(91);
            takeOut->FieldByName(u"F_ID")->SetAsString(u"K1"_s);
            takeOut->FieldByName(u"F_MONTH")->SetAsString(u"2026-12"_s);
            takeOut->FieldByName(u"F_DATE")->SetAsDateTime(Clock::now());
            takeOut->FieldByName(u"F_GOODSID")->SetAsString(u"G01"_s);
            takeOut->FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(2));
            takeOut->FieldByName(u"F_PRICE")->SetAsCurrency(Currency(50));
            takeOut->FieldByName(u"F_USERNAME")->SetAsString(u"admin"_s);
            takeOut->FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
            takeOut->FieldByName(u"F_DEPOTID")->SetAsString(u"01"_s);
            takeOut->FieldByName(u"F_REMARK")->SetAsString(u"结账时自动出库"_s);
            takeOut->Post();
            auto stock = std::make_unique<TClientDataSet>();
            stock->SetData(
                TStorageRuleClient().GetByMonthAndShopIDAndDepotID(u"2026-12"_s, u"001"_s, u"01"_s));
            // Leaves only this lambda if it fails, as the lambda returns void. The check matters
            // because the next statement edits the current row, so the row read must be the single
            // one inserted above.
            ASSERT_EQ(stock->RecordCount(), 1);
            setOut(*stock, Currency(7));
            // The last case has no tweak, and calling an empty std::function would throw. The
            // tweak also has to run before the two data sets are moved away.
            if (k.tweak)
                k.tweak(*takeOut, *stock);
            b.extra.emplace_back(u"T_TAKEOUTDETAIL"_s, std::move(takeOut));
            b.extra.emplace_back(u"T_STORAGE"_s, std::move(stock));
        });
        QString message;
        const int errors = save(c.set.Data(), message);
        if (!k.reason.isEmpty()) {
            EXPECT_EQ(errors, 1);
            EXPECT_TRUE(message.contains(k.reason)) << message.toStdString();
            expectNothingStored();
            // Checked after every refusal. The stock row belongs to the test and not to the
            // checkout, so it is compared here in addition to the general check that nothing was
            // stored.
            EXPECT_EQ(stockOut(), Currency(5)) << "a refused checkout takes no stock";
            continue;
        }
        ASSERT_EQ(errors, 0) << message.toStdString();
        EXPECT_EQ(stockOut(), Currency(7));
        EXPECT_EQ(count(u"T_TAKEOUTDETAIL"_s, u"F_ID = 'K1'"_s), 1);
        // The answer was lost and the station sends the set again.
        EXPECT_EQ(save(c.set.Data(), message), 0);
        EXPECT_EQ(message, u"该账单已结账"_s);
        // Still 7 and not 9: the repeat must be answered from the stored checkout before any stock
        // is moved.
        EXPECT_EQ(stockOut(), Currency(7));
        EXPECT_EQ(count(u"T_TAKEOUTDETAIL"_s), 1);
    }
}

// Tests written with TEST_P run only once the suite is instantiated with parameters, so without
// this line none of the tests above would be executed.
KIV_INSTANTIATE_FOR_DIALECTS(CheckoutSaveTest);
