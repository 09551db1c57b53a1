#include "CheckoutSetFixture.h"

#include "proxies/TicketRuleClient.h"

#include "DefineUnt.h"
#include "NewRowIds.h"
#include "catalogue/CatalogueDataSets.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace Qt::StringLiterals;

namespace coupon_checkout_test {

using checkout_set::kMember;

// The classic cashier's checkout of the fixture, whose coupon T1 (type 01, printed number
// "Q-1") the station checked when it was entered; the server checks it again at the commit.
class CouponCheckoutTest : public checkout_set::CheckoutSetFixture
{
protected:
    void SetUp() override
    {
        CheckoutSetFixture::SetUp();
        if (IsSkipped())
            return;
        store().exec(u"UPDATE T_TICKET SET F_SNID = 'Q-1', F_SENDSHOPID = '001', F_ENDDATE = ? "
                     u"WHERE F_ID = 'T1'"_s,
                     {dateTime(Clock::currentDateTime().addDays(30))});
    }
    // The day only, as the coupon layout of the fixture reads it back.
    QVariant dateTime(const QDateTime& at)
    {
        const QDateTime whole(at.date(), QTime(0, 0));
        return storeValue(store().driver(), OleVariant(TDateTime::fromDateTime(whole)),
                          CatalogueFieldType::DateTime);
    }
    // A second coupon of type aType on the same checkout, as read from the store.
    static std::function<void(Checkout&)> secondCoupon(const QString& aID)
    {
        return [aID](Checkout& c) {
            TClientDataSet other;
            other.SetData(TTicketRuleClient().GetByID(aID));
            ASSERT_FALSE(other.IsEmpty());
            c.ticket.SetLogChanges(false);
            c.ticket.Append();
            for (int i = 0; i < other.FieldCount(); ++i)
                c.ticket.FieldByName(other.Field(i)->FieldName())
                    ->SetValue(other.Field(i)->Value());
            c.ticket.Post();
            c.ticket.SetLogChanges(true);
            c.ticket.Edit();
            c.ticket.FieldByName(u"F_STATE")->SetAsInteger(1);
            c.ticket.FieldByName(u"F_CHECKOUTID")->SetAsString(u"K1"_s);
            c.ticket.Post();
        };
    }
};

} // namespace coupon_checkout_test

using namespace coupon_checkout_test;

// A coupon that changed between its entry at the desk and the commit refuses the whole
// checkout in the desk's words, naming the coupon, and nothing is stored.
TEST_P(CouponCheckoutTest, ACouponNoLongerUsableRefusesTheWholeCheckout)
{
    Store& s = store();
    s.exec(u"INSERT INTO T_TICKETTYPE (F_ID, F_NAME, F_MONEY, F_FACTORTYPE, F_ISCHECKSHOPID, "
           u"F_IsStop) VALUES ('D1', '整单9折', ?, 1, 0, 0), ('D2', '单品8折', ?, 2, 0, 0)"_s,
           {money(90), money(80)});
    for (const auto& [id, type] : {std::pair{u"T2"_s, u"D1"_s}, std::pair{u"T3"_s, u"D1"_s},
                                   std::pair{u"T4"_s, u"D2"_s}, std::pair{u"T5"_s, u"D2"_s}})
        s.exec(u"INSERT INTO T_TICKET (F_ID, F_MONEY, F_OLDMONEY, F_STATE, F_TYPE, F_SENDUSER) "
               u"VALUES (?, ?, ?, 0, ?, 'admin')"_s,
               {id, money(90), money(90), type});
    const struct
    {
        const char* what;
        QString prepare;                    // what another station changed meanwhile
        std::function<void(Checkout&)> add; // more coupons on the bill
        QString refusal;
    } cases[] = {
        {"used by another checkout",
         u"UPDATE T_TICKET SET F_STATE = 1, F_CHECKOUTID = 'K0' WHERE F_ID = 'T1'"_s,
         {},
         u"【消费券:Q-1】已经使用！"_s},
        {"run out",
         u"UPDATE T_TICKET SET F_ENDDATE = ? WHERE F_ID = 'T1'"_s,
         {},
         u"【消费券:Q-1】已经过期！"_s},
        {"of another shop, its type kept to the issuing shop",
         u"UPDATE T_TICKET SET F_SENDSHOPID = '002' WHERE F_ID = 'T1'"_s,
         {},
         u"002店【消费券:T1】不能在本店使用！"_s},
        {"two whole-bill discounts",
         {},
         [](Checkout& c) {
             secondCoupon(u"T2"_s)(c);
             secondCoupon(u"T3"_s)(c);
         },
         u"不能使用多个折扣券！"_s},
        {"two item discounts",
         {},
         [](Checkout& c) {
             secondCoupon(u"T4"_s)(c);
             secondCoupon(u"T5"_s)(c);
         },
         u"打折券不能使用多张！"_s},
    };
    const QStringList before = wholeStoreDump(s);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.prepare.contains(u"F_ENDDATE"_s))
            s.exec(k.prepare, {dateTime(Clock::currentDateTime())});
        else if (k.prepare.contains(u"F_SENDSHOPID"_s)) {
            s.exec(u"UPDATE T_TICKETTYPE SET F_ISCHECKSHOPID = 1 WHERE F_ID = '01'"_s);
            s.exec(k.prepare);
        } else if (!k.prepare.isEmpty())
            s.exec(k.prepare);
        Checkout c;
        build(c, u"K1"_s, Currency(30), Currency(), k.add);
        QString message;
        EXPECT_EQ(save(c.set.Data(), message), 1);
        EXPECT_TRUE(message.contains(k.refusal)) << message.toStdString();
        EXPECT_EQ(count(u"T_CHECKOUT"_s), 0);
        EXPECT_EQ(count(u"T_TICKET"_s, u"F_CHECKOUTID = 'K1'"_s), 0);
        EXPECT_EQ(balance(), Currency(100));
        // Put back for the next case.
        s.exec(u"UPDATE T_TICKET SET F_STATE = 0, F_CHECKOUTID = NULL, F_SENDSHOPID = '001', "
               u"F_ENDDATE = ? WHERE F_ID = 'T1'"_s,
               {dateTime(Clock::currentDateTime().addDays(30))});
        s.exec(u"UPDATE T_TICKETTYPE SET F_ISCHECKSHOPID = 0 WHERE F_ID = '01'"_s);
    }
    EXPECT_EQ(wholeStoreDump(s).size(), before.size());
    // The same coupons one of a kind: stored, each used by this checkout once.
    Checkout c;
    build(c, u"K1"_s, Currency(30), Currency(), [](Checkout& k) {
        secondCoupon(u"T2"_s)(k);
        secondCoupon(u"T4"_s)(k);
    });
    QString message;
    ASSERT_EQ(save(c.set.Data(), message), 0) << message.toStdString();
    EXPECT_EQ(count(u"T_TICKET"_s, u"F_CHECKOUTID = 'K1' AND F_STATE = 1"_s), 3);
}

// A coupon made out at the desk is stored under the key the server gave it: one still
// carrying the desk's temporary key is refused; a number holding quotes or "%" finds nothing.
TEST_P(CouponCheckoutTest, ATemporaryKeyIsRefusedAndANumberIsOnlyAValue)
{
    Checkout c;
    build(c, u"K1"_s, Currency(30), Currency(), [](Checkout& k) {
        k.ticket.Append();
        k.ticket.FieldByName(u"F_ID")->SetAsString(u"-10000"_s);
        k.ticket.FieldByName(u"F_TYPE")->SetAsString(u"01"_s);
        k.ticket.FieldByName(u"F_MONEY")->SetAsCurrency(Currency(5));
        k.ticket.FieldByName(u"F_STATE")->SetAsInteger(1);
        k.ticket.FieldByName(u"F_CHECKOUTID")->SetAsString(u"K1"_s);
        k.ticket.FieldByName(u"F_SENDUSER")->SetAsString(u"admin"_s);
        k.ticket.Post();
    });
    QString message;
    EXPECT_EQ(save(c.set.Data(), message), 1);
    EXPECT_TRUE(message.contains(u"券[-10000]没有正式编号"_s)) << message.toStdString();
    EXPECT_EQ(count(u"T_CHECKOUT"_s), 0);
    EXPECT_EQ(count(u"T_TICKET"_s, u"F_ID = '-10000'"_s), 0);

    TTicketRuleClient tickets;
    for (const QString& typed :
         {u"Q-1' OR '1'='1"_s, u"%"_s, u"Q%"_s, u"'; DELETE FROM T_TICKET; --"_s}) {
        TClientDataSet found;
        found.SetData(tickets.GetByID(typed));
        EXPECT_TRUE(found.IsEmpty()) << typed.toStdString();
        found.SetData(tickets.GetByAutoId(typed));
        EXPECT_TRUE(found.IsEmpty()) << typed.toStdString();
        found.SetData(tickets.GetByNameCradIDPhone(typed));
        EXPECT_TRUE(found.IsEmpty()) << typed.toStdString();
        EXPECT_TRUE(tickets.CheckReceiveIDBySNID(typed));
    }
    EXPECT_EQ(count(u"T_TICKET"_s, u"F_ID = 'T1'"_s), 1);
}

// Checkouts one after another, some refused for a coupon used or run out: every member's
// balance is its start plus its log rows, and every coupon used names one stored checkout.
TEST_P(CouponCheckoutTest, AfterCheckoutsAndRefusalsTheLedgerAddsUp)
{
    Store& s = store();
    const Currency start = balance();
    std::mt19937 random(99);
    QString lastUsed;
    int stored = 0;
    for (int i = 1; i <= 9; ++i) {
        const QString bill = u"RB%1"_s.arg(i);
        const QString id = u"KB%1"_s.arg(i);
        QString coupon = u"CB%1"_s.arg(i);
        s.exec(
            u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_ROOMID) VALUES (?, '001', "
            u"?, '101')"_s,
            {bill, storeValue(s.driver(), OleVariant(Clock::now()), CatalogueFieldType::DateTime)});
        const int kind = int(random() % 3); // 0 a good coupon, 1 one used already, 2 run out
        s.exec(u"INSERT INTO T_TICKET (F_ID, F_MONEY, F_STATE, F_TYPE, F_SENDUSER, F_ENDDATE) "
               u"VALUES (?, ?, 0, '01', 'admin', ?)"_s,
               {coupon, money(10), dateTime(Clock::currentDateTime().addDays(kind == 2 ? 0 : 30))});
        if (kind == 1 && !lastUsed.isEmpty())
            coupon = lastUsed;
        const Currency card(qint64(random() % 31));
        Checkout c;
        build(c, id, card, Currency(), [&](Checkout& k) {
            setMoney(k.checkout, u"F_INTEGRAL", Currency());
            setMoney(k.member, u"F_INTEGRAL", Currency());
            k.receive.SetData(TReceiveRuleClient().GetByID(bill));
            k.receive.Edit();
            k.receive.FieldByName(u"F_CHECKOUTID")->SetAsString(id);
            k.receive.Post();
            k.consume.Edit();
            k.consume.FieldByName(u"F_RECEIVEID")->SetAsString(bill);
            k.consume.Post();
            k.ticket.SetData(TTicketRuleClient().GetByID(coupon));
            k.ticket.Edit();
            k.ticket.FieldByName(u"F_STATE")->SetAsInteger(1);
            k.ticket.FieldByName(u"F_CHECKOUTID")->SetAsString(id);
            k.ticket.Post();
        });
        QString message;
        const int errors = save(c.set.Data(), message);
        const bool good = kind == 0 || (kind == 1 && lastUsed.isEmpty());
        EXPECT_EQ(errors, good ? 0 : 1) << i << ": " << message.toStdString();
        if (errors == 0) {
            ++stored;
            lastUsed = coupon;
        }
    }
    EXPECT_EQ(count(u"T_CHECKOUT"_s), stored);
    EXPECT_GT(stored, 0);
    EXPECT_LT(stored, 9) << "the rounds refused none";
    QSqlQuery logs =
        s.exec(u"SELECT F_OLDMONEY, F_CURMONEY FROM T_MONEYLOG WHERE F_MEMBERID = ?"_s, {kMember});
    Currency logged;
    while (logs.next())
        logged += storeRead(s.driver(), logs.value(1), CatalogueFieldType::Decimal).toCurrency() -
                  storeRead(s.driver(), logs.value(0), CatalogueFieldType::Decimal).toCurrency();
    EXPECT_EQ(balance(), start + logged);
    EXPECT_EQ(count(u"T_TICKET"_s, u"F_STATE = 1 AND (SELECT COUNT(*) FROM T_CHECKOUT k WHERE "
                                   u"k.F_ID = T_TICKET.F_CHECKOUTID) <> 1"_s),
              0);
    EXPECT_EQ(count(u"T_TICKET"_s, u"F_STATE = 1"_s), stored);
}

// Coupons made out by the back office (a numbered batch, a gift and a recharge promotion
// scheme's two coupons for the member, one save under the server's keys) and spent by
// checkouts, some of them a coupon used already, with attempts
// to give a used one back through the coupon save between them: every used coupon names one
// stored checkout, none is used twice, and the member's balance is its start plus its log.
TEST_P(CouponCheckoutTest, IssuedBatchesAndGiftsAreSpentOnceAndTheLedgerAddsUp)
{
    Store& s = store();
    const Currency start = balance();
    // The coupon edit layout with the scheme's column, as the promotion window holds it.
    std::unique_ptr<TClientDataSet> rows = createDataSet(u"TCdsDSSM"_s, u"cdsTicketEdit"_s);
    TClientDataSet& issued = *rows;
    TFieldDef schemeColumn;
    schemeColumn.Name = u"F_ClientPromotionID"_s;
    schemeColumn.Size = 20;
    issued.AddField(schemeColumn);
    issued.CreateDataSet();
    // The day only, as the coupon layout reads it back.
    const QDateTime until(Clock::currentDate().addDays(30), QTime(0, 0));
    for (const QString& number :
         {u"L001"_s, u"L002"_s, u"L003"_s, u"L004"_s, u"Z1234567"_s, u"P1"_s, u"P2"_s}) {
        issued.Append();
        if (number.startsWith(u'P')) {
            issued.FieldByName(u"F_ClientPromotionID")->SetAsString(u"CP9"_s);
            issued.FieldByName(u"F_CLIENTID")->SetAsString(kMember);
            issued.FieldByName(u"F_SENDDATE")->SetAsDateTime(Clock::now());
        }
        issued.FieldByName(u"F_ID")->SetAsString(QString::number(issued.RecordCount() + 1));
        issued.FieldByName(u"F_SNID")->SetAsString(number);
        issued.FieldByName(u"F_TYPE")->SetAsString(u"01"_s);
        issued.FieldByName(u"F_MONEY")->SetAsCurrency(Currency(10));
        issued.FieldByName(u"F_OLDMONEY")->SetAsCurrency(Currency(10));
        issued.FieldByName(u"F_STATE")->SetAsInteger(0);
        issued.FieldByName(u"F_SENDUSER")->SetAsString(u"admin"_s);
        issued.FieldByName(u"F_SENDSHOPID")->SetAsString(u"001"_s);
        issued.FieldByName(u"F_ENDDATE")->SetAsDateTime(TDateTime::fromDateTime(until));
        issued.Post();
    }
    FillNewAutoIDsByShop(issued, T_TICKET, 2, u"001"_s);
    int errors = -1;
    QString message;
    TTicketRuleClient().Save(issued.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(count(u"T_TICKET"_s, u"F_CLIENTPROMOTIONID = 'CP9'"_s), 2);
    QStringList keys;
    for (issued.First(); !issued.Eof(); issued.Next())
        keys << issued.FieldByName(u"F_ID")->AsString();

    std::mt19937 random(31);
    QStringList used;
    int stored = 0;
    for (int i = 1; i <= 9; ++i) {
        const QString bill = u"RL%1"_s.arg(i);
        const QString id = u"KL%1"_s.arg(i);
        s.exec(
            u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_ROOMID) VALUES (?, '001', "
            u"?, '101')"_s,
            {bill, storeValue(s.driver(), OleVariant(Clock::now()), CatalogueFieldType::DateTime)});
        const QString coupon = keys.at(int(random() % keys.size()));
        const bool again = used.contains(coupon);
        Checkout c;
        build(c, id, Currency(qint64(random() % 21)), Currency(), [&](Checkout& k) {
            setMoney(k.checkout, u"F_INTEGRAL", Currency());
            setMoney(k.member, u"F_INTEGRAL", Currency());
            k.receive.SetData(TReceiveRuleClient().GetByID(bill));
            k.receive.Edit();
            k.receive.FieldByName(u"F_CHECKOUTID")->SetAsString(id);
            k.receive.Post();
            k.consume.Edit();
            k.consume.FieldByName(u"F_RECEIVEID")->SetAsString(bill);
            k.consume.Post();
            k.ticket.SetData(TTicketRuleClient().GetByID(coupon));
            k.ticket.Edit();
            k.ticket.FieldByName(u"F_STATE")->SetAsInteger(1);
            k.ticket.FieldByName(u"F_CHECKOUTID")->SetAsString(id);
            k.ticket.Post();
        });
        EXPECT_EQ(save(c.set.Data(), message), again ? 1 : 0) << i << ": " << message.toStdString();
        if (!again) {
            ++stored;
            used << coupon;
        }
        // The back office tries to give the coupon back as unused: refused.
        TClientDataSet back;
        back.SetData(TTicketRuleClient().GetByAutoId(coupon));
        back.Edit();
        back.FieldByName(u"F_STATE")->SetAsInteger(0);
        back.Post();
        TTicketRuleClient().Save(back.Delta(), errors, message);
        EXPECT_EQ(errors, 1) << i;
    }
    EXPECT_GT(stored, 0);
    EXPECT_EQ(count(u"T_TICKET"_s, u"F_STATE = 1"_s), stored);
    EXPECT_EQ(count(u"T_TICKET"_s, u"F_STATE = 1 AND (SELECT COUNT(*) FROM T_CHECKOUT k WHERE "
                                   u"k.F_ID = T_TICKET.F_CHECKOUTID) <> 1"_s),
              0);
    QSqlQuery logs =
        s.exec(u"SELECT F_OLDMONEY, F_CURMONEY FROM T_MONEYLOG WHERE F_MEMBERID = ?"_s, {kMember});
    Currency logged;
    while (logs.next())
        logged += storeRead(s.driver(), logs.value(1), CatalogueFieldType::Decimal).toCurrency() -
                  storeRead(s.driver(), logs.value(0), CatalogueFieldType::Decimal).toCurrency();
    EXPECT_EQ(balance(), start + logged);
}

// Online codes among the checkouts: each new code is one coupon made on its bill and its
// tracking row marked used with it; a code used already refuses the checkout that brings it
// again. Every code ends on at most one coupon and the member's balance on his log.
TEST_P(CouponCheckoutTest, AnOnlineCodeIsSpentByOneCheckoutOnly)
{
    Store& s = store();
    const Currency start = balance();
    std::mt19937 random(7);
    QStringList used;
    int stored = 0;
    int refusedRepeats = 0;
    for (int i = 1; i <= 10; ++i) {
        const QString bill = u"RO%1"_s.arg(i);
        const QString id = u"KO%1"_s.arg(i);
        s.exec(
            u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_ROOMID) VALUES (?, '001', "
            u"?, '101')"_s,
            {bill, storeValue(s.driver(), OleVariant(Clock::now()), CatalogueFieldType::DateTime)});
        const bool repeat = !used.isEmpty() && random() % 3 == 0;
        const QString code = repeat ? used.at(int(random() % used.size())) : u"OC-%1"_s.arg(i);
        if (!repeat)
            s.exec(u"INSERT INTO T_ONLINEECoupon (F_ID, ticketCode, isDone) VALUES (?, ?, 0)"_s,
                   {QString(u"E"_s + code), code});
        // Small card payments: the member's money lasts every round.
        const Currency card(qint64(random() % 6));
        Checkout c;
        build(c, id, card, Currency(), [&](Checkout& k) {
            setMoney(k.checkout, u"F_INTEGRAL", Currency());
            setMoney(k.member, u"F_INTEGRAL", Currency());
            k.receive.SetData(TReceiveRuleClient().GetByID(bill));
            k.receive.Edit();
            k.receive.FieldByName(u"F_CHECKOUTID")->SetAsString(id);
            k.receive.Post();
            k.consume.Edit();
            k.consume.FieldByName(u"F_RECEIVEID")->SetAsString(bill);
            k.consume.Post();
            // The coupon of the code, made on this bill.
            k.ticket.SetData(TTicketRuleClient().GetByAutoId(QString()));
            k.ticket.Append();
            k.ticket.FieldByName(u"F_ID")->SetAsString(u"TO%1"_s.arg(i));
            k.ticket.FieldByName(u"F_SNID")->SetAsString(code);
            k.ticket.FieldByName(u"F_IsECoupon")->SetAsInteger(1);
            k.ticket.FieldByName(u"F_TYPE")->SetAsString(u"01"_s);
            k.ticket.FieldByName(u"F_MONEY")->SetAsCurrency(Currency(10));
            k.ticket.FieldByName(u"F_OLDMONEY")->SetAsCurrency(Currency(10));
            k.ticket.FieldByName(u"F_SENDUSER")->SetAsString(u"admin"_s);
            k.ticket.FieldByName(u"F_STATE")->SetAsInteger(1);
            k.ticket.FieldByName(u"F_CHECKOUTID")->SetAsString(id);
            k.ticket.Post();
            auto online = std::make_unique<TClientDataSet>();
            online->SetData(TTicketRuleClient().GetOnlineECouponByCode(code));
            if (online->FieldByName(u"isDone")->AsInteger() != 1) {
                online->Edit();
                online->FieldByName(u"isDone")->SetAsInteger(1);
                online->Post();
            }
            k.extra.emplace_back(u"T_ONLINEECoupon"_s, std::move(online));
        });
        QString message;
        const int errors = save(c.set.Data(), message);
        EXPECT_EQ(errors, repeat ? 1 : 0) << i << ": " << message.toStdString();
        if (repeat) {
            EXPECT_TRUE(message.contains(u"不能重复使用"_s)) << message.toStdString();
        }
        if (errors == 0) {
            ++stored;
            used << code;
        } else {
            ++refusedRepeats;
        }
    }
    EXPECT_GT(refusedRepeats, 0) << "the rounds repeated no code";
    EXPECT_EQ(count(u"T_CHECKOUT"_s), stored);
    EXPECT_EQ(count(u"T_TICKET"_s, u"F_IsECoupon = 1"_s), stored);
    EXPECT_EQ(count(u"T_TICKET"_s, u"F_IsECoupon = 1 AND F_STATE = 1 AND F_CHECKOUTID LIKE "
                                   u"'KO%'"_s),
              stored);
    EXPECT_EQ(count(u"T_ONLINEECoupon"_s, u"isDone = 1"_s), stored);
    EXPECT_EQ(count(u"T_ONLINEECoupon"_s, u"isDone = 0"_s), 0);
    QSqlQuery logs =
        s.exec(u"SELECT F_OLDMONEY, F_CURMONEY FROM T_MONEYLOG WHERE F_MEMBERID = ?"_s, {kMember});
    Currency logged;
    while (logs.next())
        logged += storeRead(s.driver(), logs.value(1), CatalogueFieldType::Decimal).toCurrency() -
                  storeRead(s.driver(), logs.value(0), CatalogueFieldType::Decimal).toCurrency();
    EXPECT_EQ(balance(), start + logged);
}

KIV_INSTANTIATE_FOR_DIALECTS(CouponCheckoutTest);
