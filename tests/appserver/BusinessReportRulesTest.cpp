/*
 * Seeds a month of checkouts, recharges and repayments into the server's store and compares the
 * business reports with sums worked out from the same seeds. SetUp picks catalogue items and
 * workers; seedOf then derives a checkout from a running number, and seed writes its rows and
 * keeps it in a list. A test fetches a report through a client proxy, adds up its rows and holds
 * them against expected or its own loop over that list. Several tests also compare one report with
 * another, so changing a seed rule shifts both the stored rows and the wanted figures.
 */
#include "DialectStore.h"

#include "methods/BusinessReportRuleMethods.h"
#include "proxies/BusinessReportRuleClient.h"
#include "proxies/CheckOutRuleClient.h"
#include "rpc/RpcClient.h"
#include "store/Store.h"
#include "store/UserPassword.h"

#include "Currency.h"
#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>

using namespace Qt::StringLiterals;

namespace business_report_rules_test {

// Currency counts ten-thousandths here, so a cent is 100 raw units: cents(9850) is raw 985000,
// that is 98.50.
Currency cents(qint64 c)
{
    return Currency::fromRaw(c * 100);
}

// One seeded checkout: its bill, lines, payments or credit, and its technician's clock.
struct Seed
{
    QString id, shop, user, type;
    QDateTime at;
    Currency serve, goods, rebate, ticket, earnest, oddment;
    bool timeCard = false;
    QList<std::pair<QString, Currency>> pays;
    Currency credit;
    int guests = 1;
    Currency deduct;

    Currency consume() const { return serve + goods; }
    Currency due() const { return consume() - rebate - ticket - earnest - oddment; }
};

// A month (November 2025) of the demo shop 001 and a few checkouts of 002, with the figures
// the business report must find: cash, bank card, stored value and gift money, WeChat,
// credit, coupons, deposits, odd amounts, time cards, services and goods, recharges, card
// sales, a reversal and repayments; a checkout at 02:30 belongs to the business day before.
class BusinessReportRulesTest : public DialectPooledServerTest
{
protected:
    void SetUp() override
    {
        DialectPooledServerTest::SetUp();
        // A skip raised in the base SetUp merely leaves that function, so it has to be asked for
        // here before the store is used.
        if (IsSkipped())
            return;
        QSqlQuery q =
            store().exec(u"SELECT g.F_ID, t.F_ISSTORAGE FROM T_GOODS g JOIN "
                         u"T_GOODSTYPE1 t ON t.F_ID = g.F_GOODSTYPE1ID ORDER BY g.F_ID"_s);
        // Takes the first goods id of each kind: a type with F_ISSTORAGE 1 gives the goods item,
        // anything else the service item. Ordering by id makes the choice repeatable.
        while (q.next()) {
            QString& item = q.value(1).toInt() == 1 ? goodsItem : serviceItem;
            if (item.isEmpty())
                item = q.value(0).toString();
        }
        q.finish();
        QSqlQuery w = store().exec(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ARCHIVESID <> '' "
                                   u"ORDER BY F_ARCHIVESID"_s);
        while (w.next() && workers.size() < 2)
            workers << w.value(0).toString();
        w.finish();
        // A fatal failure in SetUp keeps the test body from running, so the tests may rely on both
        // items and on two workers being there.
        ASSERT_FALSE(serviceItem.isEmpty());
        ASSERT_FALSE(goodsItem.isEmpty());
        ASSERT_EQ(workers.size(), 2);
        // This payment type makes the business report carry its bank card columns; the test of the
        // empty period deletes it and expects those columns gone.
        exec(u"INSERT INTO T_CHECKOUTTYPE (F_ID, F_NAME, F_IsStop, F_IsCheckout, F_IsSupplent) "
             u"VALUES ('97', '银行卡', 0, 1, 1)"_s);
        exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE) "
             u"VALUES ('前台', ?, ?, 0)"_s,
             {hashUserPassword(u"front-pw"_s), frontRights()});
        // 60 checkouts go to 001, K000 to K059, and six to 002, K100 to K105. The number ranges
        // must not overlap, because the ids of a checkout and its rows derive from the number
        // alone, without the shop.
        for (int n = 0; n < 60; ++n)
            seed(seedOf(n, u"001"_s));
        for (int n = 0; n < 6; ++n)
            seed(seedOf(100 + n, u"002"_s));
        recharge(u"S1"_s, day(3, 10), u"admin"_s, u"新增"_s, cents(50000), cents(60000),
                 {{u"现金"_s, cents(30000)}, {u"银行卡"_s, cents(20000)}});
        // S2 and S3 belong to 前台 and cancel each other, 200.50 and -200.50, which is why expected
        // adds no recharge figure for that cashier.
        recharge(u"S2"_s, day(10, 11), u"前台"_s, u"续充"_s, cents(20050), cents(20050),
                 {{u"微信"_s, cents(20050)}});
        recharge(u"S3"_s, day(11, 9), u"前台"_s, u"续充"_s, cents(-20050), cents(-20050),
                 {{u"微信"_s, cents(-20050)}});
        // Of this recharge of 300.00 just 250.00 is paid and 50.00 stays owed. A3 below is the
        // matching debt, and A1 a repayment of 50.00 by bank card a day later.
        recharge(u"S4"_s, day(20, 15), u"admin"_s, u"续充"_s, cents(30000), cents(30000),
                 {{u"现金"_s, cents(25000)}, {u"欠款"_s, cents(5000)}});
        arrearage(u"A1"_s, u"还款"_s, day(21, 12), u"admin"_s, u"银行卡"_s, cents(5000));
        arrearage(u"A2"_s, u"还款"_s, day(22, 12), u"前台"_s, u"现金"_s, cents(3000));
        arrearage(u"A3"_s, u"欠款"_s, day(20, 15), u"admin"_s, QString(), cents(5000));
    }

    // Rights are one character each, numbered from 1, hence the minus one in the index. Here '0'
    // withholds right 108, which governs whether checkouts are left out, and right 18, which
    // governs the view of other cashiers.
    static QString frontRights()
    {
        QString rights(307, u'6');
        rights[108 - 1] = u'0';
        rights[18 - 1] = u'0';
        return rights;
    }
    // Days run from 1 to 30; 31 would give an invalid date, since the month is fixed to November.
    static QDateTime day(int d, int hour, int minute = 0)
    {
        return QDateTime(QDate(2025, 11, d), QTime(hour, minute));
    }

    // The remainders of n decide the figures, so the same n always yields the same checkout. For n
    // = 1 the service is 99.87 and the goods 20.13, together 120.00; the coupon of 10.00 leaves
    // 110.00 due, paid by bank card. For n = 3 the sum is 123.00 and a deposit of 20.00 leaves
    // 103.00, split into 20.00 cash and 83.00 WeChat.
    Seed seedOf(int n, const QString& shop) const
    {
        Seed s;
        s.id = u"K%1"_s.arg(n, 3, 10, QChar(u'0'));
        s.shop = shop;
        s.user = n % 3 == 0 ? u"前台"_s : u"admin"_s;
        // Each seventh checkout falls at 02:30, before the business day opens at 08:00, so K006 on
        // the 7th counts for the 6th. The others sit in the hours of 10 or 18 o'clock, two numbers
        // to a day. None of the numbers used lands at 02:30 on the 1st, which would lie before the
        // reported period.
        s.at = n % 7 == 6 ? day(n % 30 + 1, 2, 30) : day(n / 2 % 30 + 1, n % 2 ? 18 : 10, n % 59);
        s.serve = cents(9850 + 137 * n);
        s.goods = n % 2 ? cents(2000 + 13 * n) : Currency();
        s.timeCard = n % 5 == 0;
        s.rebate = n % 4 == 0 ? cents(500) : Currency();
        s.ticket = n % 6 == 1 ? cents(1000) : Currency();
        s.earnest = n % 8 == 3 ? cents(2000) : Currency();
        s.oddment = n % 10 == 9 ? cents(50) : Currency();
        s.guests = 1 + n % 3;
        s.deduct = cents(1000 + n);
        // Has to come after the deductions are set, since due() reads them; a figure changed below
        // this line would no longer match the payments.
        const Currency due = s.due();
        switch (n % 5) {
        case 0:
            s.type = u"现金"_s;
            s.pays = {{u"现金"_s, due}};
            break;
        case 1:
            s.type = u"银行卡"_s;
            s.pays = {{u"银行卡"_s, due}};
            break;
        case 2:
            s.type = u"储值卡"_s;
            // 10.00 of the amount is gift money and the rest comes from the card, so due has to
            // exceed 10.00 for the card part to stay positive.
            s.pays = {{u"储值卡"_s, due - cents(1000)}, {u"储值卡赠送"_s, cents(1000)}};
            break;
        case 3:
            s.type = u"现金,微信"_s;
            s.pays = {{u"现金"_s, cents(2000)}, {u"微信"_s, due - cents(2000)}};
            break;
        default:
            s.type = u"挂账"_s;
            s.credit = due;
        }
        return s;
    }

    Store& store() { return server->server().store(); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    // Goes through the driver of the store in use, so the bound value has the form that database
    // keeps for money; t does the same for times.
    QVariant m(Currency c) { return store().driver().moneyValue(c); }
    QVariant t(const QDateTime& at)
    {
        return storeValue(store().driver(), OleVariant(TDateTime::fromDateTime(at)),
                          CatalogueFieldType::DateTime);
    }

    // Writes one checkout as linked rows: the checkout itself, its bill named R plus the checkout
    // id, line -1 for the service with the technician's row -W, line -2 for goods, then payments
    // -P1 and -P2 or a credit -C. The bill is dated one hour before the checkout, which the test
    // of the clock reports takes into account when it counts days.
    void seed(const Seed& s)
    {
        seeds << s;
        const QString bill = u"R"_s + s.id;
        exec(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_USERID, F_TYPE, F_CONSUME, "
             u"F_REBATEMONEY, F_TICKET, F_EARNEST, F_ODDMENT, F_GATHERINGSUM) VALUES (?, ?, ?, ?, "
             u"?, ?, ?, ?, ?, ?, ?)"_s,
             {s.id, s.shop, t(s.at), s.user, s.type, m(s.consume()), m(s.rebate), m(s.ticket),
              m(s.earnest), m(s.oddment), m(s.due())});
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_CHECKOUTID, F_AMOUNT, "
             u"F_USERID) VALUES (?, ?, ?, ?, ?, ?)"_s,
             {bill, s.shop, t(s.at.addSecs(-3600)), s.id, s.guests, s.user});
        line(QString(bill + u"-1"_s), bill, serviceItem, s.serve, s.timeCard);
        // The last digit of the id picks the technician, even the first and odd the second, and
        // marks the clock as named for 0, 3, 6 and 9. Of ten checkouts in a row each technician
        // thus gets five clocks, two of them named.
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
             u"F_WORKERID, F_ISNAMED, F_MONEY, F_DEDUCT, F_ISADDCLOCK) VALUES (?, ?, ?, '01', "
             u"?, ?, ?, ?, 0)"_s,
             {QString(bill + u"-W"_s), QString(bill + u"-1"_s), bill,
              workers[s.id.back().digitValue() % 2], s.id.back().digitValue() % 3 == 0 ? 1 : 0,
              m(s.serve), m(s.deduct)});
        // Even numbers have no goods and get no second line. A goods line has no technician's row,
        // so the seeds give the worker reports services alone.
        if (s.goods != Currency())
            line(QString(bill + u"-2"_s), bill, goodsItem, s.goods, false);
        int p = 0;
        for (const auto& [type, amount] : s.pays)
            exec(u"INSERT INTO T_CHECKOUTPAYMENT (F_ID, F_CHECKOUTID, F_TYPE, F_GATHERING) "
                 u"VALUES (?, ?, ?, ?)"_s,
                 {QString(s.id + u"-P"_s + QString::number(++p)), s.id, type, m(amount)});
        if (s.credit != Currency())
            exec(u"INSERT INTO T_CREDIT (F_ID, F_CHECKOUTID, F_CLIENTID, F_CREDITDATE, "
                 u"F_USERID, F_SHOPID, F_TYPE, F_CREDITMONEY) VALUES (?, ?, 'A0000021', ?, ?, "
                 u"?, '挂账', ?)"_s,
                 {QString(s.id + u"-C"_s), s.id, t(s.at), s.user, s.shop, m(s.credit)});
    }
    void line(const QString& id, const QString& bill, const QString& item, Currency value,
              bool timeCard)
    {
        exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, F_AMOUNT, "
             u"F_RECEIVABLESUM, F_GATHERINGSUM, F_ISTIME, F_USERID) VALUES (?, ?, ?, ?, ?, ?, ?, "
             u"?, 'admin')"_s,
             {id, bill, item, m(value), m(Currency(1)), m(value), m(value), timeCard ? 1 : 0});
    }
    void recharge(const QString& id, const QDateTime& at, const QString& user, const QString& kind,
                  Currency paid, Currency credited, const QList<std::pair<QString, Currency>>& pays)
    {
        // Static, so the number goes on rising across the tests of one run. It has to stay below
        // 9900, which the settlement test uses for its own recharge.
        static int autoId = 9100;
        // The head row is typed 现金 whatever was paid with; the real split stands in the payment
        // rows below, and the expected bank card share of card sales, 200.00 from S1, comes from
        // there.
        exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_SHOPID, F_CLIENTID, F_DATETIME, "
             u"F_MONEY, F_CANCOSTMONEY, F_USERID, F_TYPE, F_SUPPLEMENTTYPE) VALUES (?, ?, '001', "
             u"'A0000001', ?, ?, ?, ?, '现金', ?)"_s,
             {++autoId, id, t(at), m(paid), m(credited), user, kind});
        int p = 0;
        for (const auto& [type, amount] : pays)
            exec(u"INSERT INTO T_SUPPLEMENTPAYMENT (F_ID, F_TYPE, F_Money, F_SUPPLEMENTID) "
                 u"VALUES (?, ?, ?, ?)"_s,
                 {QString(id + u"-P"_s + QString::number(++p)), type, m(amount), id});
    }
    void arrearage(const QString& id, const QString& kind, const QDateTime& at, const QString& user,
                   const QString& payType, Currency amount)
    {
        exec(u"INSERT INTO T_ARREARAGE (F_ID, F_CLIENTID, F_TYPE, F_MONEY, F_DATE, F_PAYTYPE, "
             u"F_USERNAME, F_SHOPID) VALUES (?, 'A0000021', ?, ?, ?, ?, ?, '001')"_s,
             {id, kind, m(amount), t(at), payType, user});
    }

    // What the report must answer for the seeds kept, the recharges and repayments of user
    // (empty: all), as the field note defines each figure.
    std::map<QString, Currency> expected(const QString& user,
                                         const std::function<bool(const Seed&)>& keep) const
    {
        // Reading a missing key through [] starts it at zero. A figure that no row touches may be
        // absent from the map, and expectFigures reads that as zero.
        std::map<QString, Currency> e;
        for (const Seed& s : seeds) {
            if (s.shop != u"001"_s || (!user.isEmpty() && s.user != user) || !keep(s))
                continue;
            e[u"F_CONSUME"_s] += s.consume();
            e[u"F_REBATEMONEY"_s] += s.rebate;
            e[u"F_TICKET"_s] += s.ticket;
            e[u"F_EARNESTSUM"_s] += s.earnest;
            e[u"F_ODDMENT"_s] += s.oddment;
            e[u"F_SERVESUM"_s] += s.serve;
            e[u"F_GOODSSUM"_s] += s.goods;
            if (s.timeCard)
                e[u"F_ISTIMESUM"_s] += s.serve;
            e[u"F_OtherCheckOut"_s] += s.credit;
            e[u"F_AMOUNT"_s] += Currency(s.guests);
            e[u"F_TAKINGAMOUNT"_s] += Currency(1); // "账单数": one per checkout
            // F_CARDNET is the card money less the rebate of checkouts paid by card. K012 costs
            // 114.94 and a rebate of 5.00 leaves 109.94 due, 99.94 from the card and 10.00 gift
            // money, so F_CARD grows by 99.94 and F_CARDNET by 94.94.
            bool card = false;
            for (const auto& [type, amount] : s.pays) {
                if (type == u"储值卡"_s) {
                    e[u"F_CARD"_s] += amount;
                    e[u"F_CARDNET"_s] += amount;
                    card = true;
                } else if (type == u"储值卡赠送"_s) {
                    e[u"F_PRESENTSUM"_s] += amount;
                } else {
                    e[u"F_NORMAL"_s] += amount;
                    if (type == u"银行卡"_s)
                        e[u"银行卡"_s] += amount;
                }
            }
            if (card)
                e[u"F_CARDNET"_s] -= s.rebate;
        }
        const bool admin = user.isEmpty() || user == u"admin"_s;
        // S1 is a new card, so its 500.00 is a card sale; S4 is a top-up of 300.00. The money
        // taken is 500.00 + 250.00, as 50.00 of S4 is owed, and the credited value is 600.00 +
        // 300.00. A1's 50.00 has its own bank column, while A2, paid in cash to 前台, enters none of
        // these figures.
        if (admin) {
            e[u"F_CARDSALESUM"_s] += cents(50000);
            e[u"F_CARDCANCOSTMONEY"_s] += cents(60000) + cents(30000);
            e[u"F_SUPPLEMENTAMOUNT"_s] += cents(30000);
            e[u"F_CARDSALENORMAL"_s] += cents(50000) + cents(25000);
            e[u"售卡银行卡"_s] += cents(20000);
            e[u"还款银行卡"_s] += cents(5000);
        }
        return e;
    }

    // The last three names are the bank card columns, which a report may lack. The test of the
    // empty period takes the first 18 by position, so a new fixed column belongs before those
    // three and that count must grow with it.
    static const QStringList& moneyFields()
    {
        static const QStringList names{
            u"F_CONSUME"_s,       u"F_CARDSALESUM"_s, u"F_CARDSALENORMAL"_s,
            u"F_EARNESTSUM"_s,    u"F_NORMAL"_s,      u"F_SUPPLEMENTAMOUNT"_s,
            u"F_TAKINGAMOUNT"_s,  u"F_SERVESUM"_s,    u"F_GOODSSUM"_s,
            u"F_CARD"_s,          u"F_CARDNET"_s,     u"F_ISTIMESUM"_s,
            u"F_OtherCheckOut"_s, u"F_PRESENTSUM"_s,  u"F_TICKET"_s,
            u"F_ODDMENT"_s,       u"F_REBATEMONEY"_s, u"F_CARDCANCOSTMONEY"_s,
            u"银行卡"_s,          u"售卡银行卡"_s,    u"还款银行卡"_s};
        return names;
    }

    // The report's rows, each field summed, with the number of rows.
    static std::map<QString, Currency> sums(const OleVariant& packet, int* rows = nullptr)
    {
        TClientDataSet ds;
        ds.SetData(packet);
        ds.Open();
        std::map<QString, Currency> out;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            // A column the packet lacks is passed over, as the bank card columns may be missing.
            // F_AMOUNT, the guest count, is a whole number and is turned into Currency to fit the
            // same map.
            for (const QString& f : moneyFields())
                if (TField* field = ds.FindField(f))
                    out[f] += field->AsCurrency();
            out[u"F_AMOUNT"_s] += Currency(ds.FieldByName(u"F_AMOUNT")->AsInteger());
        }
        if (rows)
            *rows = ds.RecordCount();
        return out;
    }

    static TDateTime at(const QDateTime& d) { return TDateTime::fromDateTime(d); }
    // The period runs from 08:00 on 1 November to 07:59:59 on 1 December, so business days stay
    // whole. With total set the answer has one row per shop instead of one per day. The skip comes
    // last here, though the method takes it right after the user.
    OleVariant report(TBusinessReportRuleClient& r, const QString& shops, const QString& user,
                      bool total, bool bank = false, const QString& skip = {})
    {
        return r.GetBusinessReport(
            at(day(1, 8)), at(QDateTime(QDate(2025, 12, 1), QTime(7, 59, 59))), u"08:00:00"_s,
            u"07:59:59"_s, shops, user, skip, true, total, bank);
    }

    static void expectFigures(const std::map<QString, Currency>& got,
                              const std::map<QString, Currency>& want, const std::string& what)
    {
        // A figure missing on either side counts as zero, so an absent column passes when nothing
        // was expected in it; the presence of columns is tested with the empty period. Comparing
        // texts with two decimals makes a failure show readable amounts.
        for (const QString& f : moneyFields() + QStringList{u"F_AMOUNT"_s}) {
            const Currency g = got.count(f) ? got.at(f) : Currency();
            const Currency w = want.count(f) ? want.at(f) : Currency();
            EXPECT_EQ(g.toString(2), w.toString(2)) << what << " " << f.toStdString();
        }
    }

    QString serviceItem, goodsItem;
    QStringList workers;
    QList<Seed> seeds;
};

TEST_P(BusinessReportRulesTest, EveryFieldOfTheSeededMonthIsItsStoredSumToTheCent)
{
    if (IsSkipped())
        return;
    TBusinessReportRuleClient r;
    int rows = 0;
    const auto all = [](const Seed&) { return true; };
    const auto total = sums(report(r, u"'001'"_s, {}, true), &rows);
    EXPECT_EQ(rows, 1);
    expectFigures(total, expected({}, all), "month");
    // What the checkouts were paid with adds up to what they were due.
    EXPECT_EQ(total.at(u"F_NORMAL"_s) + total.at(u"F_CARD"_s) + total.at(u"F_PRESENTSUM"_s) +
                  total.at(u"F_OtherCheckOut"_s),
              total.at(u"F_CONSUME"_s) - total.at(u"F_REBATEMONEY"_s) -
                  total.at(u"F_EARNESTSUM"_s) - total.at(u"F_TICKET"_s) - total.at(u"F_ODDMENT"_s));
    EXPECT_EQ(total.at(u"F_SERVESUM"_s) + total.at(u"F_GOODSSUM"_s), total.at(u"F_CONSUME"_s));

    // By business day: the rows add up to the month, and 02:30 belongs to the day before.
    const OleVariant byDay = report(r, u"'001'"_s, {}, false);
    expectFigures(sums(byDay, &rows), expected({}, all), "by day");
    EXPECT_GT(rows, 25);
    TClientDataSet ds;
    ds.SetData(byDay);
    ds.Open();
    const QDate early = day(7, 2, 30).date(); // K006 at 02:30 of the 7th
    bool found = false;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QDate d = ds.FieldByName(u"F_DATE")->AsDateTime().date();
        Currency consume;
        // Works out the business day from the seed itself: before 08:00 the date goes back by one,
        // so the 6th gets K006 besides K010 and K011.
        for (const Seed& s : seeds)
            if (s.shop == u"001"_s &&
                (s.at.time() < QTime(8, 0) ? s.at.date().addDays(-1) : s.at.date()) == d)
                consume += s.consume();
        EXPECT_EQ(ds.FieldByName(u"F_CONSUME")->AsCurrency(), consume)
            << d.toString().toStdString();
        EXPECT_EQ(ds.FieldByName(u"F_ShopName")->AsString().isEmpty(), false);
        found = found || d == early.addDays(-1);
    }
    // The loop checks just the rows that came, so this is what fails when the row of the 6th is
    // missing altogether.
    EXPECT_TRUE(found);

    // Two shops: a row each, 002 with its own few.
    const auto both = report(r, u"'001','002'"_s, {}, true);
    sums(both, &rows);
    EXPECT_EQ(rows, 2);
}

TEST_P(BusinessReportRulesTest, TheCashiersRowsAddUpToTheShopsTotal)
{
    if (IsSkipped())
        return;
    TBusinessReportRuleClient r;
    const auto all = [](const Seed&) { return true; };
    // Each cashier's figures are first held against his own seeds, then added and held against the
    // shop's total from a separate call. A checkout counted for both cashiers or for neither would
    // break that sum.
    std::map<QString, Currency> added;
    for (const QString& cashier : {u"admin"_s, u"前台"_s}) {
        const auto one = sums(report(r, u"'001'"_s, cashier, true));
        expectFigures(one, expected(cashier, all), cashier.toStdString());
        for (const auto& [f, v] : one)
            added[f] += v;
    }
    expectFigures(added, sums(report(r, u"'001'"_s, {}, true)), "hand-over");
}

TEST_P(BusinessReportRulesTest, AnEmptyPeriodGivesTheFieldsAndNoRows)
{
    if (IsSkipped())
        return;
    TBusinessReportRuleClient r;
    const QDateTime quiet(QDate(2025, 10, 5), QTime(8, 0));
    const auto empty = [&] {
        TClientDataSet ds;
        ds.SetData(r.GetBusinessReport(at(quiet), at(quiet.addSecs(86399)), u"08:00:00"_s,
                                       u"07:59:59"_s, u"'001'"_s, {}, {}, true, true, false));
        ds.Open();
        EXPECT_EQ(ds.RecordCount(), 0);
        for (const QString& f : {u"F_DATE"_s, u"F_ShopID"_s, u"F_ShopName"_s, u"F_AMOUNT"_s})
            EXPECT_NE(ds.FindField(f), nullptr) << f.toStdString();
        for (const QString& f : moneyFields().mid(0, 18))
            EXPECT_NE(ds.FindField(f), nullptr) << f.toStdString();
        return ds.FindField(u"银行卡") != nullptr && ds.FindField(u"还款银行卡") != nullptr;
    };
    EXPECT_TRUE(empty());
    // Without a payment type "银行卡" the bank columns are left out.
    exec(u"DELETE FROM T_CHECKOUTTYPE WHERE F_NAME = '银行卡'"_s);
    EXPECT_FALSE(empty());
}

// What a user may see is decided by his rights, not by the arguments his station sends.
TEST_P(BusinessReportRulesTest, TheSkipAndTheCashiersShownFollowTheUsersRights)
{
    if (IsSkipped())
        return;
    // Clears the shop's setting first, so the insert cannot meet an existing row and 3 is the
    // value in force.
    exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND F_ID = 'SkipNum'"_s);
    exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES ('001', "
         u"'SkipNum', '3')"_s);
    QList<Seed> order;
    for (const Seed& s : seeds)
        if (s.shop == u"001"_s)
            order << s;
    std::sort(order.begin(), order.end(), [](const Seed& a, const Seed& b) {
        return std::pair(a.at, a.id) < std::pair(b.at, b.id);
    });
    // The checkouts to leave out are counted in order of time, ids settling ties, across both
    // cashiers of the shop. The third, sixth, ninth and so on drop out, which is index 2 onwards
    // in steps of three and makes 20 of 60.
    QSet<QString> skipped;
    for (int i = 2; i < order.size(); i += 3)
        skipped << order[i].id;
    ASSERT_EQ(skipped.size(), 20);

    struct Case
    {
        const char* who;
        bool front;
        QString skip;
        bool bank;
        std::function<bool(const Seed&)> keep;
    };
    const auto notBank = [](const Seed& s) { return s.type != u"银行卡"_s; };
    // The first case sends a skip of 3 with the right held, the second sends none with the right
    // missing. Their results are the reverse of what was sent, which shows that the argument has
    // no say.
    const QList<Case> cases{
        {"right 108, skip sent", false, u"3"_s, false, [](const Seed&) { return true; }},
        {"no right 108, no skip sent",
         true,
         {},
         false,
         [&](const Seed& s) { return !skipped.contains(s.id); }},
        {"bank filter", false, {}, true, notBank},
    };
    auto front = server->openClient(u"前台"_s, u"front-pw"_s);
    for (const Case& c : cases) {
        TBusinessReportRuleClient r(c.front ? front.get() : nullptr);
        // The seeded recharges are typed "现金", so the bank filter leaves them all.
        expectFigures(sums(report(r, u"'001'"_s, {}, true, c.bank, c.skip)), expected({}, c.keep),
                      c.who);
    }

    // The takings by category: whoever lacks right 18 sees his own checkouts only.
    TClientDataSet ds;
    // The call names admin as cashier while 前台 is signed in, and the answer still has to be the
    // takings of 前台. The period here is the calendar month, not the business month.
    ds.SetData(TBusinessReportRuleClient(front.get())
                   .GetReportForGoodsType(u"2025-11-01 00:00:00"_s, u"2025-11-30 23:59:59"_s,
                                          u"'001'"_s, u"admin"_s, true));
    ds.Open();
    Currency seen;
    for (ds.First(); !ds.Eof(); ds.Next())
        seen += ds.FieldByName(u"F_SUM")->AsCurrency();
    Currency own;
    for (const Seed& s : seeds)
        if (s.shop == u"001"_s && s.user == u"前台"_s && s.at.date().month() == 11 &&
            s.at < QDateTime(QDate(2025, 11, 30), QTime(23, 59, 59)))
            own += s.consume();
    EXPECT_EQ(seen, own);
}

// The category report's JSON rows by archive number.
std::map<QString, QJsonObject> categoryRows(const OleVariant& aAnswer)
{
    // Rows are keyed by archive number, so a second row with the same number would replace the
    // first. Text that is no JSON object, or has no data array, gives an empty map.
    std::map<QString, QJsonObject> rows;
    const QJsonDocument doc = QJsonDocument::fromJson(aAnswer.toString().toUtf8());
    for (const QJsonValue& v : doc.object().value(u"data"_s).toArray())
        rows[v.toObject().value(u"档案号"_s).toString()] = v.toObject();
    return rows;
}

Currency member(const QJsonObject& o, const QString& aName)
{
    // A member that is missing or is a JSON number reads as empty text here, so a figure has to
    // arrive as a string to be seen; the zero passed along is the value for text that holds no
    // number.
    return Currency::fromString(o.value(aName).toString(), Currency());
}

// The category report counts the seeded clocks as JSON rows, its structure names the columns
// alone; the clock totals carry the same clocks with their days.
TEST_P(BusinessReportRulesTest, TheWorkerReportsCountTheClocksAndTheStructureHasNoRows)
{
    if (IsSkipped())
        return;
    TBusinessReportRuleClient r;
    // The twelfth argument is true here and false in the later calls. With it the answer is JSON
    // although a user is named, while the later call that names admin gives a packet.
    const QJsonObject structure =
        QJsonDocument::fromJson(r.GetWorkerDeductReport(u"2025-11-01"_s, u"2025-12-01"_s,
                                                        u"08:00:00"_s, u"07:59:59"_s, u"'001'"_s,
                                                        {}, false, true, false, u"admin"_s, 0, true,
                                                        false, true)
                                    .toString()
                                    .toUtf8())
            .object();
    EXPECT_TRUE(structure.value(u"data"_s).toArray().isEmpty());
    QStringList fields;
    for (const QJsonValue& v : structure.value(u"fields"_s).toArray())
        fields << v.toString();
    for (const QString& f : {u"工号"_s, u"服务|业绩"_s, u"点钟|次数"_s, u"轮钟&加钟|提成"_s,
                             u"基本工资"_s, u"钟数明细"_s, u"推荐业绩"_s})
        EXPECT_TRUE(fields.contains(f)) << f.toStdString();

    // worker: clocks, named clocks, commission, days with clocks
    struct Want
    {
        Currency clocks, named, deduct, money;
        QSet<QDate> days;
    };
    std::map<QString, Want> want;
    for (const Seed& s : seeds) {
        if (s.shop != u"001"_s)
            continue;
        // The 60 seeds split evenly, so each of the two workers ends with 30 clocks, 12 of them
        // named. The day noted is that of the bill, one hour before the checkout.
        Want& w = want[workers[s.id.back().digitValue() % 2]];
        w.clocks += Currency(1);
        if (s.id.back().digitValue() % 3 == 0)
            w.named += Currency(1);
        w.deduct += s.deduct;
        w.money += s.serve;
        w.days.insert(s.at.addSecs(-3600).date());
    }
    // No user is named, so the answer is JSON. The day bounds of 00:00:00 make the period whole
    // calendar days, unlike the business days used for the structure.
    const auto rows = categoryRows(
        r.GetWorkerDeductReport(u"2025-11-01"_s, u"2025-12-01"_s, u"00:00:00"_s, u"00:00:00"_s,
                                u"'001'"_s, {}, false, true, false, {}, 0, false, false, true));
    // The cashier's report by user names its user: it loads the per-worker sums as a packet.
    TClientDataSet byUser;
    byUser.SetData(r.GetWorkerDeductReport(u"2025-11-01"_s, u"2025-12-01"_s, u"00:00:00"_s,
                                           u"00:00:00"_s, u"'001'"_s, {}, false, true, false,
                                           u"admin"_s, 0, false, false, true));
    byUser.Open();
    EXPECT_EQ(byUser.RecordCount(), int(want.size()));
    for (byUser.First(); !byUser.Eof(); byUser.Next())
        EXPECT_EQ(byUser.FieldByName(u"F_DEDUCT"_s)->AsCurrency(),
                  want[byUser.FieldByName(u"F_WORKERID"_s)->AsString()].deduct);
    for (const auto& [worker, w] : want) {
        SCOPED_TRACE(worker.toStdString());
        ASSERT_TRUE(rows.contains(worker));
        const QJsonObject& o = rows.at(worker);
        EXPECT_EQ(member(o, u"总钟数"_s), w.clocks);
        EXPECT_EQ(member(o, u"总点钟数"_s), w.named);
        EXPECT_EQ(member(o, u"点钟|次数"_s), w.named);
        // What is not named must show up as 轮钟: 30 clocks less 12 named leaves 18. The seeds hold
        // no added clocks that would take a share.
        EXPECT_EQ(member(o, u"轮钟|次数"_s), w.clocks - w.named);
        EXPECT_EQ(member(o, u"服务|业绩"_s), w.money);
        EXPECT_EQ(member(o, u"总提成"_s), w.deduct);
        EXPECT_FALSE(o.value(u"工号"_s).toString().isEmpty());
    }

    TClientDataSet clocks;
    clocks.SetData(r.GetWorkerTotalClockReport(u"2025-11-01"_s, u"2025-12-01"_s, u"00:00:00"_s,
                                               u"00:00:00"_s, u"'001'"_s, {}, false, true, false, 0,
                                               false, true));
    clocks.Open();
    for (const QString& f : {u"工号"_s, u"职务"_s, u"钟数明细"_s, u"总钟数"_s, u"推荐业绩"_s})
        EXPECT_NE(clocks.FindField(f), nullptr) << f.toStdString();
    int seen = 0;
    for (clocks.First(); !clocks.Eof(); clocks.Next()) {
        // A listed worker without seeded clocks is passed over; the count after the loop then
        // shows that the expected workers were all found.
        const auto it = want.find(clocks.FieldByName(u"档案号")->AsString());
        if (it == want.end())
            continue;
        ++seen;
        EXPECT_EQ(clocks.FieldByName(u"总钟数")->AsCurrency(), it->second.clocks);
        Currency inDays;
        // The detail is a list of day and count pairs parted by semicolons, the count after the
        // first colon. "a:2;b:1" would give 3 clocks on two days.
        const QStringList days = clocks.FieldByName(u"钟数明细")->AsString().split(u';');
        for (const QString& d : days)
            inDays += Currency::fromString(d.section(u':', 1), Currency());
        EXPECT_EQ(inDays, it->second.clocks);
        EXPECT_EQ(days.size(), it->second.days.size());
    }
    EXPECT_EQ(seen, int(want.size()));
}

// "基本工资" is the worker's wage only for a holder of right 254; anyone else reads 0.
TEST_P(BusinessReportRulesTest, TheBasicWageNeedsItsRight)
{
    if (IsSkipped())
        return;
    // The update gives all workers the same wage, so the set of wages seen must shrink to one
    // value, and a single differing row would show as a second.
    exec(u"UPDATE T_WORKER SET F_SALARY = ?"_s, {m(Currency(3000))});
    const auto wages = [&](RpcClient* aClient) {
        TBusinessReportRuleClient r(aClient);
        std::set<Currency> seen;
        for (const auto& [w, o] : categoryRows(r.GetWorkerDeductReport(
                 u"2025-11-01"_s, u"2025-12-01"_s, u"00:00:00"_s, u"00:00:00"_s, u"'001'"_s, {},
                 false, true, false, {}, 0, false, false, false)))
            seen.insert(member(o, u"基本工资"_s));
        return seen;
    };
    EXPECT_EQ(wages(nullptr), std::set<Currency>{Currency(3000)});
    // The new string withholds right 254 and no longer withholds 108 and 18, so no checkouts drop
    // out and the wage is what differs. It is stored before the client logs in, so the session
    // cannot start with the old rights.
    exec(u"UPDATE T_USER SET F_POPEDOMVALUE = ? WHERE F_USERNAME = '前台'"_s, {[] {
             QString rights(307, u'6');
             rights[254 - 1] = u'0';
             return rights;
         }()});
    auto front = server->openClient(u"前台"_s, u"front-pw"_s);
    EXPECT_EQ(wages(front.get()), std::set<Currency>{Currency()});
}

// The item check's three levels: each technician's clocks, performance and commission are
// the worker report's, his items add up to him and an item's lines add up to the item, each
// line naming its consumption line, room, hand brand, kind of clock and times.
TEST_P(BusinessReportRulesTest, TheItemCheckLevelsAddUpToTheWorkerReport)
{
    if (IsSkipped())
        return;
    TBusinessReportRuleClient r;
    const QString from = u"2025-11-01 00:00:00"_s, to = u"2025-12-01 00:00:00"_s;
    using Sums = std::tuple<Currency, Currency, Currency>;
    std::map<QString, Sums> want;
    for (const auto& [worker, o] :
         categoryRows(r.GetWorkerDeductReport(from, to, u"00:00:00"_s, u"00:00:00"_s, u"'001'"_s,
                                              {}, false, true, false, {}, 0, false, false, false)))
        if (!member(o, u"总提成"_s).isZero())
            want[worker] = {member(o, u"服务|次数"_s) + member(o, u"产品|次数"_s),
                            member(o, u"服务|业绩"_s) + member(o, u"产品|业绩"_s),
                            member(o, u"服务|提成"_s) + member(o, u"产品|提成"_s)};
    ASSERT_FALSE(want.empty());

    TClientDataSet workers;
    workers.SetData(r.GetWorkerConsumesStata(from, to, u"'001'"_s));
    workers.Open();
    std::map<QString, Sums> got;
    for (workers.First(); !workers.Eof(); workers.Next()) {
        const QString worker = workers.FieldByName(u"F_WORKERID")->AsString();
        SCOPED_TRACE(worker.toStdString());
        EXPECT_FALSE(workers.FieldByName(u"F_ID")->AsString().isEmpty());
        EXPECT_FALSE(workers.FieldByName(u"F_NAME")->AsString().isEmpty());
        const Sums mine{workers.FieldByName(u"F_Amount")->AsCurrency(),
                        workers.FieldByName(u"F_Money")->AsCurrency(),
                        workers.FieldByName(u"F_Deduct")->AsCurrency()};
        got[worker] = mine;

        TClientDataSet goods;
        goods.SetData(r.GetWorkerConsumesGoodsStata(from, to, u"'001'"_s, worker));
        goods.Open();
        Sums items;
        for (goods.First(); !goods.Eof(); goods.Next()) {
            EXPECT_EQ(goods.FieldByName(u"F_WORKERID")->AsString(), worker);
            EXPECT_EQ(goods.FieldByName(u"F_NAME")->AsString(),
                      workers.FieldByName(u"F_NAME")->AsString());
            const QString item = goods.FieldByName(u"F_GOODSID")->AsString();
            const Sums item_{goods.FieldByName(u"F_Amount")->AsCurrency(),
                             goods.FieldByName(u"F_Money")->AsCurrency(),
                             goods.FieldByName(u"F_Deduct")->AsCurrency()};
            // The sums travel upwards: lines add up to lineSums, compared with their item, and
            // items add up to a total compared with the technician's row. A line lost or counted
            // twice thus shows up at its own item.
            std::get<0>(items) += std::get<0>(item_);
            std::get<1>(items) += std::get<1>(item_);
            std::get<2>(items) += std::get<2>(item_);

            TClientDataSet lines;
            lines.SetData(r.GetWorkerConsumesGoodsDetailStata(from, to, u"'001'"_s, item, worker));
            lines.Open();
            Sums lineSums;
            ASSERT_GT(lines.RecordCount(), 0);
            for (lines.First(); !lines.Eof(); lines.Next()) {
                EXPECT_EQ(lines.FieldByName(u"F_GOODSID")->AsString(), item);
                EXPECT_FALSE(lines.FieldByName(u"f_consumeid")->AsString().isEmpty());
                EXPECT_NE(lines.FindField(u"F_SHOWROOMID"), nullptr);
                EXPECT_NE(lines.FindField(u"F_SHOWHANDBRANDID"), nullptr);
                for (const QStringView mark : {u"F_ISNAMED", u"F_ISADDCLOCK"}) {
                    const QString v = lines.FieldByName(mark)->AsString();
                    EXPECT_TRUE(v == u"0"_s || v == u"1"_s) << v.toStdString();
                }
                for (const QStringView at :
                     {u"F_ENTERDATETIME", u"F_STARTDATETIME", u"f_enddatetime"})
                    EXPECT_NE(lines.FindField(at), nullptr);
                std::get<0>(lineSums) += lines.FieldByName(u"F_Amount")->AsCurrency();
                std::get<1>(lineSums) += lines.FieldByName(u"F_Money")->AsCurrency();
                std::get<2>(lineSums) += lines.FieldByName(u"F_Deduct")->AsCurrency();
            }
            EXPECT_EQ(lineSums, item_) << item.toStdString();
        }
        EXPECT_EQ(items, mine);
    }
    EXPECT_EQ(got, want);
}

// The category table: per shown sub-class and in total, named and not named, and the total
// agrees with the business report's consumption day by day.
TEST_P(BusinessReportRulesTest, TheCategoryTableShowsTheShopsSubClassesAndAddsUpToTheConsumption)
{
    if (IsSkipped())
        return;
    const auto typeOf = [&](const QString& item) {
        QSqlQuery q = store().exec(
            u"SELECT g.F_GOODSTYPE1ID, t.F_NAME FROM T_GOODS g JOIN T_GOODSTYPE1 t ON t.F_ID = "
            u"g.F_GOODSTYPE1ID WHERE g.F_ID = ?"_s,
            {item});
        EXPECT_TRUE(q.next());
        return std::pair(q.value(0).toString(), q.value(1).toString());
    };
    const auto col = [](const QString& item, const QString& qualifier,
                        const QString& measure) -> QString {
        // A column name has three parts, sub-class, qualifier and measure; with 合计 in the first
        // two places and 金额 in the third it is the money over all sub-classes.
        return item + u'|' + qualifier + u'|' + measure;
    };
    const auto [serviceType, serviceName] = typeOf(serviceItem);
    const auto [goodsType, goodsName] = typeOf(goodsItem);
    ASSERT_NE(serviceType, goodsType);
    // 001 shows the service sub-class and hides the goods one, while 002 gets no row here. The
    // goods money still has to appear in the total columns.
    exec(u"INSERT INTO T_ReportUseGoodsType1 (F_ID, F_SHOPID, F_GOODSTYPE1, F_IsReportView) "
         u"VALUES ('U1', '001', ?, 1), ('U2', '001', ?, 0)"_s,
         {serviceType, goodsType});
    TBusinessReportRuleClient r;
    const TDateTime from = at(day(1, 8));
    const TDateTime to = at(QDateTime(QDate(2025, 12, 1), QTime(7, 59, 59)));
    TClientDataSet table;
    table.SetData(
        r.GetConsumeAnalyse(from, to, u"08:00:00"_s, u"07:59:59"_s, u"'001'"_s, {}, true, false));
    table.Open();
    for (const QString& f : {u"日期"_s, u"店号"_s, u"店名"_s, u"合计|合计|金额"_s,
                             col(serviceName, u"指定"_s, u"次数"_s), u"客人|女|人数"_s})
        EXPECT_NE(table.FindField(f), nullptr) << f.toStdString();
    // The goods sub-class is not shown by the shop: no column of its own.
    EXPECT_EQ(table.FindField(col(goodsName, u"合计"_s, u"金额"_s)), nullptr);

    TClientDataSet business;
    business.SetData(report(r, u"'001'"_s, {}, false));
    business.Open();
    std::map<QDate, Currency> consumeOf;
    for (business.First(); !business.Eof(); business.Next())
        consumeOf[business.FieldByName(u"F_DATE")->AsDateTime().date()] +=
            business.FieldByName(u"F_CONSUME")->AsCurrency();
    Currency serve, total;
    qint64 guests = 0;
    int named = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        const QDate d = table.FieldByName(u"日期")->AsDateTime().date();
        EXPECT_EQ(table.FieldByName(u"店号")->AsString(), u"001"_s);
        EXPECT_FALSE(table.FieldByName(u"店名")->AsString().isEmpty());
        const Currency dayTotal = table.FieldByName(u"合计|合计|金额")->AsCurrency();
        // A day the business report lacks reads as zero from the map, so a day found in this table
        // alone fails unless its total is zero.
        EXPECT_EQ(dayTotal, consumeOf[d]) << d.toString().toStdString();
        total += dayTotal;
        for (const QString& item : {u"合计"_s, serviceName})
            for (const QString& measure : {u"次数"_s, u"金额"_s})
                EXPECT_EQ(table.FieldByName(col(item, u"指定"_s, measure))->AsCurrency() +
                              table.FieldByName(col(item, u"非指定"_s, measure))->AsCurrency(),
                          table.FieldByName(col(item, u"合计"_s, measure))->AsCurrency());
        serve += table.FieldByName(col(serviceName, u"合计"_s, u"金额"_s))->AsCurrency();
        named += int(
            table.FieldByName(col(serviceName, u"指定"_s, u"次数"_s))->AsCurrency().truncated());
        guests += table.FieldByName(u"客人|男|人数")->AsInteger() +
                  table.FieldByName(u"客人|女|人数")->AsInteger();
    }
    Currency wantServe, wantTotal;
    qint64 wantGuests = 0;
    int wantNamed = 0;
    // Of the 60 seeds 24 count as named, those whose id ends in 0, 3, 6 or 9.
    for (const Seed& s : seeds)
        if (s.shop == u"001"_s) {
            wantServe += s.serve;
            wantTotal += s.consume();
            wantGuests += s.guests;
            wantNamed += s.id.back().digitValue() % 3 == 0 ? 1 : 0;
        }
    EXPECT_EQ(serve, wantServe);
    EXPECT_EQ(total, wantTotal);
    EXPECT_EQ(guests, wantGuests);
    EXPECT_EQ(named, wantNamed);

    // Two shops in total: a row each; 002 shows no sub-class, so only its total counts.
    table.SetData(r.GetConsumeAnalyse(from, to, u"08:00:00"_s, u"07:59:59"_s, u"'001','002'"_s, {},
                                      true, true));
    table.Open();
    EXPECT_EQ(table.RecordCount(), 2);
    for (table.First(); !table.Eof(); table.Next())
        if (table.FieldByName(u"店号")->AsString() == u"002"_s)
            EXPECT_EQ(table.FieldByName(col(serviceName, u"合计"_s, u"金额"_s))->AsCurrency(),
                      Currency());
        else
            EXPECT_EQ(table.FieldByName(col(serviceName, u"合计"_s, u"金额"_s))->AsCurrency(),
                      wantServe);

    // Without right 108 the table leaves out the checkouts the business report leaves out.
    exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND F_ID = 'SkipNum'"_s);
    exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES ('001', "
         u"'SkipNum', '3')"_s);
    auto front = server->openClient(u"前台"_s, u"front-pw"_s);
    TBusinessReportRuleClient reduced(front.get());
    // Both reports are fetched as one row for the whole period through the same restricted client,
    // so the same checkouts must be missing from both. The test for less than the full total shows
    // that some were in fact left out.
    Currency shownConsume, shownTotal;
    business.SetData(report(reduced, u"'001'"_s, {}, true));
    business.Open();
    for (business.First(); !business.Eof(); business.Next())
        shownConsume += business.FieldByName(u"F_CONSUME")->AsCurrency();
    table.SetData(reduced.GetConsumeAnalyse(from, to, u"08:00:00"_s, u"07:59:59"_s, u"'001'"_s, {},
                                            true, true));
    table.Open();
    for (table.First(); !table.Eof(); table.Next())
        shownTotal += table.FieldByName(u"合计|合计|金额")->AsCurrency();
    EXPECT_LT(shownTotal, wantTotal);
    EXPECT_EQ(shownTotal, shownConsume);
}

// The settlement: a member of 002 recharging and spending in 001 is 001's "外来" and 002's
// "在外"; what is to be returned is the difference. The goods-type rows carry their class.
TEST_P(BusinessReportRulesTest, TheSettlementSetsEachShopsMembersAgainstTheOtherShops)
{
    if (IsSkipped())
        return;
    // Takes the first client other than A0000001, since the fixture's recharges belong to that one
    // and would blur the figures; the seeded checkouts name no client. The block closes the query
    // before the table is updated.
    QString member;
    {
        QSqlQuery q = store().exec(u"SELECT F_ID FROM T_CLIENT ORDER BY F_ID"_s);
        while (q.next() && member.isEmpty())
            if (q.value(0).toString() != u"A0000001"_s)
                member = q.value(0).toString();
    }
    ASSERT_FALSE(member.isEmpty());
    exec(u"UPDATE T_CLIENT SET F_SHOPID = '002' WHERE F_ID = ?"_s, {member});
    exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_SHOPID, F_CLIENTID, F_DATETIME, F_MONEY, "
         u"F_CANCOSTMONEY, F_USERID, F_TYPE, F_SUPPLEMENTTYPE) VALUES (9900, 'SX', '001', ?, ?, "
         u"?, ?, 'admin', '现金', '续充')"_s,
         {member, t(day(5, 10)), m(cents(10000)), m(cents(10000))});
    // The consumption is 60.00 and the payment 50.00, so a report that mixed up 消费 and 实际消费 would
    // fail below.
    exec(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_USERID, F_TYPE, F_CLIENTID, "
         u"F_CONSUME, F_GATHERING, F_GATHERINGSUM) VALUES ('KX1', '001', ?, 'admin', '储值卡', ?, "
         u"?, ?, ?)"_s,
         {t(day(5, 11)), member, m(cents(6000)), m(cents(5000)), m(cents(5000))});
    TClientDataSet ds;
    ds.SetData(TBusinessReportRuleClient().GetShopCheckOutReport(u"2025-11-01 00:00:00"_s,
                                                                 u"2025-11-30 23:59:59"_s));
    ds.Open();
    ASSERT_NE(ds.FindField(u"店号"), nullptr);
    ASSERT_NE(ds.FindField(u"店名"), nullptr);
    // Moves the dataset to the shop's row and reads the field there, so each call stands on its
    // own whatever row was read before. A shop that is not found records a failure.
    const auto at = [&ds](const QString& shop, const QString& field) {
        EXPECT_TRUE(ds.Locate(u"店号"_s, OleVariant(shop))) << shop.toStdString();
        return ds.FieldByName(field)->AsCurrency();
    };
    EXPECT_EQ(ds.FieldByName(u"本店充值")->DataType(), ftCurrency);
    EXPECT_EQ(at(u"001"_s, u"外来充值"_s), cents(10000));
    EXPECT_EQ(at(u"001"_s, u"外来消费"_s), cents(6000));
    EXPECT_EQ(at(u"001"_s, u"外来实际消费"_s), cents(5000));
    // The two signs run opposite ways. What is to be returned on recharges is 在外 less 外来, 0 -
    // 100.00 for 001 and 100.00 - 0 for 002. On consumption it is 外来 less 在外, 60.00 - 0 for 001
    // and, for the amount really paid, 0 - 50.00 for 002.
    EXPECT_EQ(at(u"001"_s, u"应退充值金额"_s), cents(-10000));
    EXPECT_EQ(at(u"001"_s, u"应退消费金额"_s), cents(6000));
    EXPECT_EQ(at(u"002"_s, u"在外充值"_s), cents(10000));
    EXPECT_EQ(at(u"002"_s, u"在外消费"_s), cents(6000));
    EXPECT_EQ(at(u"002"_s, u"在外实际消费"_s), cents(5000));
    EXPECT_EQ(at(u"002"_s, u"应退充值金额"_s), cents(10000));
    EXPECT_EQ(at(u"002"_s, u"应退实际消费金额"_s), cents(-5000));

    TClientDataSet types;
    types.SetData(TBusinessReportRuleClient().GetReportForGoodsType(
        u"2025-11-01 00:00:00"_s, u"2025-11-30 23:59:59"_s, u"'001'"_s, u"admin"_s, true));
    types.Open();
    ASSERT_NE(types.FindField(u"F_GOODSTYPEID"), nullptr);
    ASSERT_NE(types.FindField(u"F_GOODSTYPENAME"), nullptr);
    ASSERT_GT(types.RecordCount(), 0);
    QSqlQuery classes = store().exec(
        u"SELECT g.F_GOODSTYPE1ID, g.F_GOODSTYPEID, t.F_NAME FROM T_GOODS g JOIN T_GOODSTYPE t "
        u"ON t.F_ID = g.F_GOODSTYPEID"_s);
    // Expects a sub-class to lie in one class; if its goods were spread over several, the last row
    // read would decide what is wanted.
    QHash<QString, std::pair<QString, QString>> classOf;
    while (classes.next())
        classOf.insert(classes.value(0).toString(),
                       {classes.value(1).toString(), classes.value(2).toString()});
    for (types.First(); !types.Eof(); types.Next()) {
        const auto want = classOf.value(types.FieldByName(u"F_GOODSTYPE1ID")->AsString());
        EXPECT_EQ(types.FieldByName(u"F_GOODSTYPEID")->AsString(), want.first);
        EXPECT_EQ(types.FieldByName(u"F_GOODSTYPENAME")->AsString(), want.second);
    }
}

// The takings list ("营业流水报表") covers the checkouts the business report counts, with the
// same ones left out for a user without right 108 whatever his station sends, and its
// payments add up to the report's takings to the cent.
TEST_P(BusinessReportRulesTest, TheTakingsListAgreesWithTheBusinessReport)
{
    if (IsSkipped())
        return;
    // More checkouts than one page of the old list.
    for (int n = 200; n < 260; ++n)
        seed(seedOf(n, u"001"_s));
    exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND F_ID = 'SkipNum'"_s);
    exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES ('001', "
         u"'SkipNum', '3')"_s);
    auto front = server->openClient(u"前台"_s, u"front-pw"_s);

    struct Listed
    {
        QSet<QString> ids;
        int rows = 0;
        Currency consume, paid;
    };
    const auto list = [](TCheckOutRuleClient& proxy, const QString& user, const QString& skip) {
        TClientDataSet ds;
        ds.SetData(proxy.GetCheckOutByDateForShow(
            u"2025/11/01 08:00:00"_s, u"2025-12-01 07:59:59.998"_s, u"'001'"_s, user, skip, false));
        ds.Open();
        Listed l;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const QString id = ds.FieldByName(u"F_ID"_s)->AsString();
            // A checkout has a row per payment type, each repeating its consumption, so that is
            // added when the id is first seen. The test must stand before the insert into the set,
            // while payments are added on each row.
            if (!l.ids.contains(id))
                l.consume += ds.FieldByName(u"F_CONSUME"_s)->AsCurrency();
            l.ids.insert(id);
            l.paid += ds.FieldByName(u"F_PAYMONEY"_s)->AsCurrency();
            ++l.rows;
        }
        return l;
    };
    const auto reported = [&](TBusinessReportRuleClient& r, const QString& user) {
        const std::map<QString, Currency> f = sums(report(r, u"'001'"_s, user, true));
        const auto v = [&f](const QString& k) { return f.count(k) ? f.at(k) : Currency(); };
        // Credit stays out of the takings, since the list adds up payments and a checkout on
        // credit has none.
        return std::pair(v(u"F_CONSUME"_s),
                         v(u"F_NORMAL"_s) + v(u"F_CARD"_s) + v(u"F_PRESENTSUM"_s));
    };

    // Right 108: every checkout of the month, one row per checkout and payment type.
    TCheckOutRuleClient admin;
    const Listed all = list(admin, {}, u"3"_s);
    // The 60 of SetUp and the 60 numbered from 200 make 120, among them those on credit, which
    // have no payment and still must be listed. Card with gift money and cash with WeChat are two
    // payments each, hence more rows than ids.
    EXPECT_EQ(all.ids.size(), 120);
    EXPECT_GT(all.rows, all.ids.size());
    TBusinessReportRuleClient adminReport;
    const auto [consume, takings] = reported(adminReport, {});
    EXPECT_EQ(all.consume.toString(2), consume.toString(2));
    EXPECT_EQ(all.paid.toString(2), takings.toString(2));
    // A third source beside list and report: the raw payment rows. The query needs no dates,
    // because the shop's seeds all lie in the period.
    QSqlQuery paid =
        store().exec(u"SELECT p.F_GATHERING FROM T_CHECKOUTPAYMENT p JOIN T_CHECKOUT k ON k.F_ID = "
                     u"p.F_CHECKOUTID WHERE k.F_SHOPID = '001'"_s);
    Currency stored;
    while (paid.next())
        stored += store().driver().readMoney(paid.value(0)).value_or(Currency());
    EXPECT_EQ(all.paid.toString(2), stored.toString(2));

    // Without rights 108 and 18: his own checkouts, every third of the shop's left out as the
    // business report leaves it out, whatever skip number and cashier his station sends.
    TCheckOutRuleClient frontList(front.get());
    TBusinessReportRuleClient frontReport(front.get());
    const auto [ownConsume, ownTakings] = reported(frontReport, u"前台"_s);
    for (const QString& skip : {u""_s, u"0"_s, u"1; drop table T_CHECKOUT"_s}) {
        const Listed own = list(frontList, {}, skip);
        EXPECT_EQ(own.consume.toString(2), ownConsume.toString(2)) << skip.toStdString();
        EXPECT_EQ(own.paid.toString(2), ownTakings.toString(2)) << skip.toStdString();
        // 40 of the 120 belong to 前台, those whose number divides by three, so fewer than 40 shows
        // that some of his were left out.
        EXPECT_LT(own.ids.size(), 40);
        for (const QString& id : own.ids)
            EXPECT_TRUE(all.ids.contains(id));
    }
    EXPECT_EQ(list(frontList, u"admin"_s, {}).ids, list(frontList, {}, {}).ids);
}

// Tests written with TEST_P run once the suite is instantiated, and this stands inside the
// namespace so that the fixture's name is found.
KIV_INSTANTIATE_FOR_DIALECTS(BusinessReportRulesTest);

} // namespace business_report_rules_test
