#include "DialectStore.h"

#include "methods/CheckOutRuleMethods.h"
#include "methods/ClientRuleMethods.h"
#include "proxies/AccountDetailRuleClient.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ClientRuleClient.h"

#include "Currency.h"
#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "rpc/RpcValue.h"

#include <QMap>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace chart_reads_test {

// The reads behind the chart windows and the income and expense totals, on the demo chain
// with rows of their own put straight into the store: every answer in the two columns a chart
// reads, keyed as the charts label them, adding up to the stored rows.
class ChartReadsTest : public DialectPooledServerTest
{
protected:
    Store& store() { return server->server().store(); }
    QVariant at(int y, int mo, int d, int h = 12, int mi = 0)
    {
        return storeValue(
            store().driver(),
            OleVariant(TDateTime::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi)))),
            CatalogueFieldType::DateTime);
    }
    QVariant day(int y, int mo, int d)
    {
        return storeValue(store().driver(), OleVariant(TDateTime::fromDate(QDate(y, mo, d))),
                          CatalogueFieldType::Date);
    }
    QVariant money(const Currency& c) { return store().driver().moneyValue(c); }

    void checkout(const QString& id, const QVariant& when, const Currency& consume,
                  const Currency& gathering, const QString& effect)
    {
        store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_CLIENTCANCOSTMONEY, F_CONSUME, F_DATETIME, "
                     u"F_EARNEST, F_GATHERING, F_GATHERINGSUM, F_INTEGRAL, F_INTRODUCERINTEGRAL, "
                     u"F_ISCHECKED, F_ISDATAUPLOAD, F_ISPACKAGE, F_ISSTROKECARD, F_ODDMENT, "
                     u"F_REBATE, F_REBATEMONEY, F_TICKET, F_TYPE, F_USERID, F_SHOPID, "
                     u"F_EFFECT) VALUES (?, 0, ?, ?, 0, ?, ?, 0, 0, 0, 0, 0, 0, 0, 100, 0, "
                     u"0, '现金', 'admin', '001', ?)"_s,
                     {id, money(consume), when, money(gathering), money(gathering), effect});
    }
    void seedCheckouts()
    {
        // December 2026: Sunday the 6th, Saturday the 12th twice; a year before, once.
        checkout(u"C1"_s, at(2026, 12, 6, 10), Currency(120), Currency::fromString(u"100.50"),
                 u"满意"_s);
        checkout(u"C2"_s, at(2026, 12, 12, 9, 30), Currency(50), Currency(50), u"满意"_s);
        checkout(u"C3"_s, at(2026, 12, 12, 21), Currency(30), Currency(30), u"一般"_s);
        checkout(u"C0"_s, at(2025, 12, 31, 12), Currency(70), Currency(70), u"满意"_s);
        store().exec(u"INSERT INTO T_CHECKOUTPAYMENT (F_ID, F_CHECKOUTID, F_TYPE, F_GATHERING) "
                     u"VALUES ('P1', 'C1', '储值卡', ?), ('P2', 'C2', '现金', ?)"_s,
                     {money(Currency(80)), money(Currency(50))});
    }
    // Key -> amount of a chart's answer, checking its two columns.
    static QMap<QString, Currency> groups(const OleVariant& aPacket, const QString& aValue)
    {
        TClientDataSet ds;
        ds.SetData(aPacket);
        EXPECT_NE(ds.FindField(u"F_NAME"), nullptr);
        EXPECT_NE(ds.FindField(aValue), nullptr) << aValue.toStdString();
        QMap<QString, Currency> out;
        if (!ds.FindField(u"F_NAME") || !ds.FindField(aValue))
            return out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out[ds.FieldByName(u"F_NAME")->AsString()] = ds.FieldByName(aValue)->AsCurrency();
        return out;
    }
    Currency stored(const QString& aSql)
    {
        QSqlQuery q = store().exec(aSql, {});
        return q.next() ? storeRead(store().driver(), q.value(0), CatalogueFieldType::Decimal)
                              .toCurrency()
                        : Currency();
    }
};

} // namespace chart_reads_test

using namespace chart_reads_test;

// The takings, consumption and card sales of a month by weekday, day and hour: the weekday of
// Sunday is 0, Saturday 6; the amounts are the stored ones to the cent and add up to the
// month's checkouts.
TEST_P(ChartReadsTest, TakingsByPartAreKeyedAsTheChartsLabelThemAndAddUp)
{
    seedCheckouts();
    TCheckOutRuleClient proxy;
    const QString from = u"2026-12-01 00:00:00"_s;
    const QString to = u"2026-12-31 23:59:59"_s;
    const auto weekdays =
        groups(proxy.GetMoneyByPart(from, to, u"WeekDay"_s, u"'001'"_s), u"F_AMOUNT"_s);
    EXPECT_EQ(weekdays, (QMap<QString, Currency>{{u"0"_s, Currency::fromString(u"100.50")},
                                                 {u"6"_s, Currency(80)}}));
    Currency total;
    for (const Currency& c : weekdays)
        total += c;
    EXPECT_EQ(total, stored(u"SELECT SUM(F_GATHERING) FROM T_CHECKOUT WHERE F_ID IN "
                            u"('C1', 'C2', 'C3')"_s));

    EXPECT_EQ(groups(proxy.GetConsumeByPart(u"2026-12-01"_s, u"2026-12-31"_s, u"Day"_s, u"001"_s),
                     u"F_SUM"_s),
              (QMap<QString, Currency>{{u"6"_s, Currency(120)}, {u"12"_s, Currency(80)}}));
    EXPECT_EQ(groups(proxy.GetConsumeByPart(u"2025-12-01"_s, u"2025-12-31"_s, u"Day"_s, u"001"_s),
                     u"F_SUM"_s),
              (QMap<QString, Currency>{{u"31"_s, Currency(70)}}));
    EXPECT_EQ(
        groups(proxy.GetCardSaleByPart(from, to, u"Hour"_s, u"001"_s, u"储值卡"_s), u"F_AMOUNT"_s),
        (QMap<QString, Currency>{{u"10"_s, Currency(80)}}));
    const auto hours = groups(proxy.GetMoneyByPart(from, to, u"Hour"_s, u"001"_s), u"F_AMOUNT"_s);
    EXPECT_EQ(hours.keys(), (QList<QString>{u"10"_s, u"21"_s, u"9"_s}));
    EXPECT_EQ(groups(proxy.GetMoneyByPart(u"2025-01-01"_s, to, u"Year"_s, u"001"_s), u"F_AMOUNT"_s)
                  .keys(),
              (QList<QString>{u"2025"_s, u"2026"_s}));
    EXPECT_THROW(proxy.GetMoneyByPart(from, to, u"F_DATETIME"_s, u"001"_s), EKivException);

    // The feedback: slices adding up to the month's checkouts.
    const auto effects = groups(proxy.GetGroupByEffect(from, to, u"001"_s), u"F_AMOUNT"_s);
    EXPECT_EQ(effects,
              (QMap<QString, Currency>{{u"一般"_s, Currency(1)}, {u"满意"_s, Currency(2)}}));
}

// Members (not visits) grouped by one of their fields or by age in the given year; the field
// is one of five words, anything else refused before a row is read.
TEST_P(ChartReadsTest, MembersGroupByTheirFieldsAndAge)
{
    // Start dates far from the demo's members, so that only these three count.
    store().exec(
        u"INSERT INTO T_CLIENT (F_AUTOID, F_ID, F_NAME, F_STATE, F_SHOPID, F_SEX, "
        u"F_BORNDATE, F_STARTDATE) VALUES (9001, 'Z1', 'a', '正常', '001', '男', ?, ?), "
        u"(9002, 'Z2', 'b', '正常', '001', '女', ?, ?), "
        u"(9003, 'Z3', 'c', '正常', '001', NULL, NULL, ?)"_s,
        {day(1990, 5, 1), day(2031, 1, 5), day(2001, 1, 1), day(2031, 1, 6), day(2031, 1, 7)});
    TClientRuleClient proxy;
    const QString from = u"2031-01-01"_s;
    const QString to = u"2031-01-31"_s;
    EXPECT_EQ(groups(proxy.GetGroupByPart(from, to, u"F_SEX"_s, u"'001'"_s), u"F_AMOUNT"_s),
              (QMap<QString, Currency>{
                  {u"男"_s, Currency(1)}, {u"女"_s, Currency(1)}, {u"未知"_s, Currency(1)}}));
    EXPECT_EQ(groups(proxy.GetGroupByPart(from, to, u"F_SHOPID"_s, u"'001'"_s), u"F_AMOUNT"_s),
              (QMap<QString, Currency>{{u"001"_s, Currency(3)}}));
    EXPECT_EQ(groups(proxy.GetGroupByAge(from, to, u"2031"_s, u"'001'"_s), u"F_AMOUNT"_s),
              (QMap<QString, Currency>{
                  {u"30"_s, Currency(1)}, {u"41"_s, Currency(1)}, {u"未知"_s, Currency(1)}}));
    // The members of the period only; an empty limit is none.
    EXPECT_TRUE(
        groups(proxy.GetGroupByPart(u"2031-02-01"_s, u"2031-02-28"_s, u"F_SEX"_s, u"'001'"_s),
               u"F_AMOUNT"_s)
            .isEmpty());
    EXPECT_GE(
        groups(proxy.GetGroupByPart({}, {}, u"F_CARDTYPENAME"_s, u"'001'"_s), u"F_AMOUNT"_s).size(),
        1);
    for (const QString& part :
         {u"F_NAME"_s, u"F_SEX; DROP TABLE T_CLIENT"_s, u"WeekDay"_s, QString()})
        EXPECT_THROW(proxy.GetGroupByPart(from, to, part, u"'001'"_s), EKivException)
            << part.toStdString();
    EXPECT_THROW(proxy.GetGroupByAge(from, to, u"31"_s, u"'001'"_s), EKivException);
}

// The cash book's totals per type equal the stored entries; a period without entries is Null.
TEST_P(ChartReadsTest, IncomeAndExpenseTotalsEqualTheirEntries)
{
    store().exec(u"INSERT INTO T_ACCOUNTTYPE (F_ID, F_NAME, F_TYPE) VALUES ('S1', '房租', '支出'), "
                 u"('S2', '废品', '收入')"_s,
                 {});
    int autoId = 9100;
    const auto entry = [&](const QString& type, const Currency& amount, const QVariant& when) {
        store().exec(u"INSERT INTO T_ACCOUNTDETAIL (F_AUTOID, F_ID, F_DATETIME, F_ACCOUNTTYPEID, "
                     u"F_AMOUNT, F_USERNAME, F_HANDLEID, F_SHOPID) VALUES (?, ?, ?, ?, ?, "
                     u"'admin', 'admin', '001')"_s,
                     {++autoId, QString::number(autoId), when, type, money(amount)});
    };
    entry(u"S1"_s, Currency(3000), at(2031, 3, 1));
    entry(u"S1"_s, Currency::fromString(u"0.35"), at(2031, 3, 31, 23));
    entry(u"S2"_s, Currency(12), at(2031, 3, 15));
    entry(u"S2"_s, Currency(99), at(2031, 4, 1));
    TAccountDetailRuleClient proxy;
    const OleVariant sums =
        proxy.GetSumByBetweenDate(u"2031-03-01 00:00:00"_s, u"2031-03-31 23:59:59"_s, u"'001'"_s);
    TClientDataSet rows;
    rows.SetData(sums);
    QMap<QString, Currency> byType;
    for (rows.First(); !rows.Eof(); rows.Next())
        byType[rows.FieldByName(u"F_ACCOUNTTYPEID")->AsString()] =
            rows.FieldByName(u"F_SUM")->AsCurrency();
    EXPECT_EQ(byType, (QMap<QString, Currency>{{u"S1"_s, Currency::fromString(u"3000.35")},
                                               {u"S2"_s, Currency(12)}}));
    EXPECT_EQ(byType.value(u"S1"_s),
              stored(u"SELECT SUM(F_AMOUNT) FROM T_ACCOUNTDETAIL WHERE F_ACCOUNTTYPEID = 'S1' "
                     u"AND F_AUTOID IN (9101, 9102)"_s));
    EXPECT_TRUE(
        proxy.GetSumByBetweenDate(u"2032-01-01 00:00:00"_s, u"2032-01-31 23:59:59"_s, u"'001'"_s)
            .isNull());
}

KIV_INSTANTIATE_FOR_DIALECTS(ChartReadsTest);

namespace chart_reads_test {

// The chart reads of the demo's cashier, whose shop group holds shop 001 alone.
class ChartShopGroupTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        if (IsSkipped())
            return;
        server->setPassword(u"cashier"_s, u"cash-pw"_s);
        // Shop 002 is a chain shop of its own: outside the user's group.
        server->server().store().exec(u"DELETE FROM T_SHOPGROUPDETAIL WHERE F_SHOPID = '002'"_s,
                                      {});
        cashier = server->openClient(u"cashier"_s, u"cash-pw"_s);
    }
    QString refusal(const RpcMethodInfo& aMethod, const RpcParams& aParams)
    {
        try {
            cashier->call(aMethod.fullName(), aParams);
            return {};
        } catch (const ERpcServerError& e) {
            return e.className() == u"EAccessDenied"_s ? e.message() : e.className();
        }
    }
    std::unique_ptr<RpcClient> cashier;
};

} // namespace chart_reads_test

// A client naming a shop outside the user's group is refused whole, for the member groups as
// for the takings; its own shop is answered.
TEST_P(ChartShopGroupTest, ReadsOfAnotherGroupsShopAreRefused)
{
    const QString other = u"您不能对其它店数据进行操作!"_s;
    const auto p = [](std::initializer_list<QString> aValues) {
        RpcParams params;
        int n = 0;
        for (const QString& v : aValues)
            params.push_back(rpcParam(n++, v));
        return params;
    };
    EXPECT_EQ(refusal(TClientRule::GetGroupByPart, p({{}, {}, u"F_SEX"_s, u"'002'"_s})), other);
    EXPECT_EQ(refusal(TClientRule::GetGroupByAge, p({{}, {}, u"2031"_s, u"'001','002'"_s})), other);
    EXPECT_EQ(refusal(TCheckOutRule::GetMoneyByPart, p({{}, {}, u"Hour"_s, u"'002'"_s})), other);
    EXPECT_EQ(refusal(TClientRule::GetGroupByPart, p({{}, {}, u"F_SEX"_s, u"'001'"_s})), QString());
}

KIV_INSTANTIATE_FOR_DIALECTS(ChartShopGroupTest);
