/*
 * Seeds a server database with one member, one open bill and one coupon, then assembles the change
 * set of a single checkout against those rows. build() reads the existing rows through the rule
 * proxies, edits them in client datasets, and packs each dataset's delta under its table name into
 * Checkout::set. A test sends that set with save(), or two sets together with saveAtOnce(), and
 * reads the outcome straight from the store with value(), count(), amount() and balance(). Those
 * readers go past the proxies, so they see what the database holds, not what a station was told.
 * Set-up must run before build(), because the bill, the member and the coupon are fetched by fixed
 * ids.
 */
#pragma once

#include "DialectStore.h"

#include "Kiv.MoneyLog.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/CreditRuleClient.h"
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

// The classic cashier's checkout set as the server receives it, for the checkout and coupon
// tests.
namespace checkout_set {

using namespace Qt::StringLiterals;

// SetUp only updates this member, so the demo data must already contain the row. As an inline
// variable it is one object for every source that includes the header.
inline const QString kMember = u"A0000001"_s;

// The real server on the demo chain, its member with 100 on the card, an open bill and an
// unused coupon; the station's datasets built as a checkout builds them.
class CheckoutSetFixture : public DialectPooledServerTest
{
protected:
    void SetUp() override
    {
        DialectPooledServerTest::SetUp();
        // A skip raised in the base set-up only returns from that function, so it has to be asked
        // for here before the store is touched.
        if (IsSkipped())
            return;
        Store& s = store();
        // Points and credit are zeroed too, so that a test can compare with fixed figures whatever
        // the demo data held.
        s.exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = ?, F_CREDITMONEY = ? "
               u"WHERE F_ID = ?"_s,
               {money(100), money(0), money(0), kMember});
        // The time goes through storeValue because it is bound in the form the current driver
        // stores.
        s.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_ROOMID) VALUES "
               u"('R1', '001', ?, '101')"_s,
               {storeValue(s.driver(), OleVariant(Clock::now()), CatalogueFieldType::DateTime)});
        // State 0 is the unused coupon: build() turns it to 1, and expectNothingStored() looks for
        // the 0 again.
        s.exec(u"INSERT INTO T_TICKET (F_ID, F_MONEY, F_STATE, F_TYPE, F_SENDUSER) VALUES "
               u"('T1', ?, 0, '01', 'admin')"_s,
               {money(10)});
    }

    // Reaches into the running test server, so it works only after the base set-up has started
    // one.
    Store& store() { return server->server().store(); }
    QVariant money(int yuan) { return store().driver().moneyValue(Currency(yuan)); }
    // Gives the first column of the first row. Without a row the result is a null QVariant, which
    // toInt() turns into 0 and toString() into an empty string.
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    int count(const QString& table, const QString& where = u"1 = 1"_s)
    {
        // Table and condition become part of the SQL text. The two-argument arg() fills both
        // places in one pass, so a percent sign inside the condition is not taken for a
        // placeholder.
        return value(u"SELECT COUNT(*) FROM %1 WHERE %2"_s.arg(table, where)).toInt();
    }
    Currency balance()
    {
        // The raw column value depends on the driver, so it is read back as a Decimal before it
        // becomes a Currency, the reverse of what money() does for binds.
        return storeRead(store().driver(),
                         value(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}),
                         CatalogueFieldType::Decimal)
            .toCurrency();
    }

    // One checkout as the newer checkout sends it: the checkout row, its bill closed, a line
    // of 100 added, 10 paid by the coupon, three payments of the other 90, 30 of them off the
    // card with its log row.
    struct Checkout
    {
        // One dataset for each table a plain checkout touches; they stay editable until build()
        // takes their deltas.
        TClientDataSet checkout, receive, consume, payments, member, ticket;
        TMoneyLog log;
        // The finished change set: one row per changed table, with the table name and its encoded
        // delta.
        TClientDataSet set;
        // Further tables a case adds (time cards, credit, another member).
        std::vector<std::pair<QString, std::unique_ptr<TClientDataSet>>> extra;
    };
    Currency amount(const QString& sql, const QVariantList& binds = {})
    {
        return storeRead(store().driver(), value(sql, binds), CatalogueFieldType::Decimal)
            .toCurrency();
    }
    static void setMoney(TClientDataSet& ds, const char16_t* field, Currency v)
    {
        // Edit and Post enclose the assignment so that the new amount becomes part of the row's
        // recorded change.
        ds.Edit();
        ds.FieldByName(QStringView(field))->SetAsCurrency(v);
        ds.Post();
    }
    // The payment row of that kind gets another amount.
    static void repay(Checkout& c, const QString& kind, Currency v)
    {
        // Only the payment row changes. The checkout's sums, the member's balance and the log keep
        // their figures, so the set no longer adds up unless the test adjusts those as well.
        for (c.payments.First(); !c.payments.Eof(); c.payments.Next())
            if (c.payments.FieldByName(u"F_TYPE")->AsString() == kind)
                setMoney(c.payments, u"F_GATHERING", v);
    }
    // That much of the cash goes on aMember's account, as the classic cashier books it: a
    // credit row, no payment row, the amount received less by as much.
    static void onAccount(Checkout& c, const QString& aMember, Currency aMoney)
    {
        // With 20 on account, the default cash row goes from 50 to 30 and F_GATHERING from 60 to
        // 40, while F_GATHERINGSUM stays at 90. This has to happen inside aTweak, before the
        // deltas are taken.
        for (c.payments.First(); !c.payments.Eof(); c.payments.Next())
            if (c.payments.FieldByName(u"F_TYPE")->AsString() == u"现金"_s)
                setMoney(c.payments, u"F_GATHERING",
                         c.payments.FieldByName(u"F_GATHERING")->AsCurrency() - aMoney);
        setMoney(c.checkout, u"F_GATHERING",
                 c.checkout.FieldByName(u"F_GATHERING")->AsCurrency() - aMoney);
        c.checkout.Edit();
        c.checkout.FieldByName(u"F_TYPE")->SetAsString(u"储值卡|现金|银行卡|挂账"_s);
        c.checkout.Post();
        auto credit = std::make_unique<TClientDataSet>();
        credit->SetData(TCreditRuleClient().GetByID(QString()));
        credit->Append();
        credit->FieldByName(u"F_ID")->SetAsString(u"C9"_s);
        // The credit row names K1 outright, so it belongs to a set built under the default id.
        credit->FieldByName(u"F_CHECKOUTID")->SetAsString(u"K1"_s);
        credit->FieldByName(u"F_CLIENTID")->SetAsString(aMember);
        credit->FieldByName(u"F_CREDITDATE")->SetAsDateTime(Clock::now());
        credit->FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
        credit->FieldByName(u"F_TYPE")->SetAsString(u"储值卡"_s);
        credit->FieldByName(u"F_CREDITMONEY")->SetAsCurrency(aMoney);
        credit->Post();
        // Extra tables are packed after the standard ones, in the order they were added here.
        c.extra.emplace_back(u"T_CREDIT"_s, std::move(credit));
    }
    // aEarlier: lines of that much stored on the bill before, paid in cash too.
    // aTweak changes the rows before the set is made of them.
    void build(Checkout& c, const QString& id = u"K1"_s, Currency card = Currency(30),
               Currency aEarlier = Currency(), const std::function<void(Checkout&)>& aTweak = {})
    {
        c.checkout.SetData(TCheckOutRuleClient().GetByID(QString()));
        c.checkout.Append();
        // The amounts and flags a plain checkout does not use are written as explicit zeros.
        // F_INTEGRAL is among them but gets its 100 further down, so this loop must come first.
        for (const char16_t* f :
             {u"F_CLIENTCANCOSTMONEY", u"F_EARNEST", u"F_INTEGRAL", u"F_INTRODUCERINTEGRAL",
              u"F_ODDMENT", u"F_REBATEMONEY", u"F_SUPPLEMENTMONEY"})
            c.checkout.FieldByName(QStringView(f))->SetAsCurrency(Currency());
        for (const char16_t* f :
             {u"F_ISCHECKED", u"F_ISDATAUPLOAD", u"F_ISPACKAGE", u"F_ISSTROKECARD"})
            c.checkout.FieldByName(QStringView(f))->SetAsInteger(0);
        c.checkout.FieldByName(u"F_ID")->SetAsString(id);
        c.checkout.FieldByName(u"F_INTEGRAL")->SetAsCurrency(Currency(100));
        c.checkout.FieldByName(u"F_CLIENTID")->SetAsString(kMember);
        c.checkout.FieldByName(u"F_CONSUME")->SetAsCurrency(Currency(100) + aEarlier);
        // With the defaults, 100 consumed less the coupon's 10 leaves 90 in F_GATHERINGSUM.
        // F_GATHERING leaves out the card's 30 as well and is 60, which is the cash of 50 plus the
        // bank card's 10.
        c.checkout.FieldByName(u"F_GATHERING")->SetAsCurrency(Currency(90) + aEarlier - card);
        c.checkout.FieldByName(u"F_GATHERINGSUM")->SetAsCurrency(Currency(90) + aEarlier);
        c.checkout.FieldByName(u"F_TICKET")->SetAsCurrency(Currency(10));
        c.checkout.FieldByName(u"F_REBATE")->SetAsCurrency(Currency(100));
        c.checkout.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
        c.checkout.FieldByName(u"F_TYPE")->SetAsString(u"储值卡|现金|银行卡"_s);
        c.checkout.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
        c.checkout.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
        c.checkout.FieldByName(u"F_RECEIVEID")->SetAsString(u"R1"_s);
        c.checkout.Post();

        // The bill is fetched and then edited, so its delta is an update of the stored row and not
        // an insert.
        c.receive.SetData(TReceiveRuleClient().GetByID(u"R1"_s));
        c.receive.Edit();
        c.receive.FieldByName(u"F_CHECKOUTID")->SetAsString(id);
        c.receive.Post();

        c.consume.AddFieldDef(u"F_ID"_s, ftString, 20);
        c.consume.AddFieldDef(u"F_RECEIVEID"_s, ftString, 20);
        c.consume.AddFieldDef(u"F_GOODSID"_s, ftString, 30);
        c.consume.AddFieldDef(u"F_RECEIVABLESUM"_s, ftCurrency);
        c.consume.AddFieldDef(u"F_GATHERINGSUM"_s, ftCurrency);
        c.consume.AddFieldDef(u"F_AMOUNT"_s, ftCurrency);
        c.consume.AddFieldDef(u"F_ISSTORAGE"_s, ftSmallint);
        // This table's fields are declared by hand, and AppendRecord fills them by position, so
        // the record below must follow the order of the definitions.
        c.consume.CreateDataSet();
        // Two of a goods kept in stock.
        c.consume.AppendRecord({OleVariant(id + u"-L"_s), OleVariant(u"R1"_s), OleVariant(u"G01"_s),
                                OleVariant(Currency(100)), OleVariant(Currency(100)),
                                OleVariant(Currency(2)), OleVariant(1)});

        c.payments.SetData(TCheckOutRuleClient().GetLocalCheckoutPaymentByCheckoutId(QString()));
        int n = 0;
        // The cash takes up whatever the card does not: 30 + 50 + 10 = 90 by default. With a card
        // amount of 50 the cash falls to 30 and the sum is still 90.
        for (const auto& [type, amount] :
             {std::pair{u"储值卡"_s, card}, std::pair{u"现金"_s, Currency(80) + aEarlier - card},
              std::pair{u"银行卡"_s, Currency(10)}}) {
            // Row ids count up from the checkout id, as K1-P1, K1-P2 and K1-P3. The four values
            // are positional and rely on the field order of the packet loaded above.
            c.payments.AppendRecord({OleVariant(u"%1-P%2"_s.arg(id).arg(++n)), OleVariant(id),
                                     OleVariant(type), OleVariant(amount)});
        }

        c.member.SetData(TClientRuleClient().GetByID(kMember));
        // The old balance is taken before the edit because both the new balance and the log row
        // derive from it: 100 becomes 70. Two sets built before either is saved both start from
        // the same 100.
        const Currency was = c.member.FieldByName(u"F_CANCOSTMONEY")->AsCurrency();
        c.member.Edit();
        c.member.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(was - card);
        c.member.FieldByName(u"F_INTEGRAL")->SetAsCurrency(Currency(100));
        c.member.Post();
        // The log's old and new money must match the member's change above; a test that alters one
        // in aTweak has to alter the other to keep the set consistent.
        c.log.Append({.action = u"储值卡消费"_s,
                      .oldMoney = was,
                      .curMoney = was - card,
                      .keyId = id,
                      .memberId = kMember,
                      .shopId = u"001"_s,
                      .userId = u"admin"_s});

        c.ticket.SetData(TTicketRuleClient().GetByID(u"T1"_s));
        c.ticket.Edit();
        c.ticket.FieldByName(u"F_STATE")->SetAsInteger(1);
        c.ticket.FieldByName(u"F_CHECKOUTID")->SetAsString(id);
        c.ticket.Post();

        // The last point at which rows can change. The deltas are encoded right after it, so a
        // later edit to the datasets would not reach the set.
        if (aTweak)
            aTweak(c);
        c.set.AddFieldDef(u"F_Table"_s, ftString, 50, true);
        c.set.AddFieldDef(u"F_Delta"_s, ftBlob, 0, true);
        c.set.CreateDataSet();
        const auto add = [&](const QString& table, const OleVariant& delta) {
            // A dataset without changes yields a null delta, which has no packet to encode, so
            // that table is left out of the set.
            if (!delta.isNull())
                c.set.AppendRecord(
                    {OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
        };
        add(u"T_CHECKOUT"_s, c.checkout.Delta());
        add(u"T_RECEIVE"_s, c.receive.Delta());
        add(u"T_CONSUME"_s, c.consume.Delta());
        add(u"T_CHECKOUTPAYMENT"_s, c.payments.Delta());
        add(u"T_CLIENT"_s, c.member.Delta());
        add(u"T_MONEYLOG"_s, c.log.Delta());
        add(u"T_TICKET"_s, c.ticket.Delta());
        for (const auto& [table, extra] : c.extra)
            add(table, extra->Delta());
    }
    int save(const OleVariant& set, QString& message)
    {
        // Starts at -1 so that a call that never fills in the count is not mistaken for 0 errors.
        int errors = -1;
        TCheckOutRuleClient().SaveByAllDelta(set, errors, message);
        return errors;
    }
    // Two stations send their sets at the same moment, each on a connection of its own.
    static void saveAtOnce(const OleVariant (&sets)[2], int (&errors)[2], QString (&messages)[2])
    {
        // Both threads create their proxy first and then spin until the counter reaches 2, so
        // neither sends before the other is ready and the two saves can overlap.
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        // The index is captured by value because the loop goes on changing it. Each thread writes
        // only its own slot of errors and messages, so those need no lock.
        for (int i = 0; i < 2; ++i)
            threads.emplace_back([&, i] {
                TCheckOutRuleClient proxy;
                ++ready;
                while (ready.load() < 2)
                    std::this_thread::yield();
                proxy.SaveByAllDelta(sets[i], errors[i], messages[i]);
            });
        // The threads hold references to locals and to the caller's arrays, so both must have
        // ended before this function returns.
        for (std::thread& t : threads)
            t.join();
    }
    void expectNothingStored()
    {
        // These counts cover whole tables, so they hold only if the test stored no other checkout
        // before. The T_CONSUME check would also count lines put on R1 for aEarlier. The member's
        // balance is not checked here; balance() reads it.
        EXPECT_EQ(count(u"T_CHECKOUT"_s), 0);
        EXPECT_EQ(count(u"T_CHECKOUTPAYMENT"_s), 0);
        EXPECT_EQ(count(u"T_MONEYLOG"_s), 0);
        EXPECT_EQ(count(u"T_CONSUME"_s, u"F_RECEIVEID = 'R1'"_s), 0);
        EXPECT_TRUE(
            value(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R1'"_s).toString().isEmpty());
        EXPECT_EQ(value(u"SELECT F_STATE FROM T_TICKET WHERE F_ID = 'T1'"_s).toInt(), 0);
    }
};

} // namespace checkout_set
