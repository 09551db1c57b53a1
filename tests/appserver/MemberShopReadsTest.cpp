#include "DialectStore.h"
#include "MemberChain.h"

#include "methods/ClientRuleMethods.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/SupplementRuleClient.h"

#include "Currency.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "rpc/RpcValue.h"

#include <QMap>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace member_shop_reads_test {

// The chain's member reads over the seeded chain (MemberChain): the settlement's groups, the
// cross-shop transactions, the shop summary and the daily balances, all kept to the reader's
// shop group and agreeing with the balance log.
class MemberShopReadsTest : public DialectPooledServerTest
{
protected:
    void SetUp() override
    {
        DialectPooledServerTest::SetUp();
        if (IsSkipped())
            return;
        MemberChain::addTo(store());
        // The reader is a manager of shop 001: his shop group is 001, 002 and 003.
        store().exec(u"UPDATE T_USER SET F_SHOPID = '001' WHERE F_USERNAME = 'admin'"_s);
        TestServer::removePool();
        server->installPool(2, 5000);
    }
    Store& store() { return server->server().store(); }

    // "key fields joined by /" -> "value fields joined by /" (money to the cent).
    static QMap<QString, QString> rows(const OleVariant& aPacket, const QStringList& aKeys,
                                       const QStringList& aValues)
    {
        TClientDataSet ds;
        ds.SetData(aPacket);
        QMap<QString, QString> out;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList key, value;
            for (const QString& k : aKeys)
                key << ds.FieldByName(k)->AsString().trimmed();
            for (const QString& v : aValues) {
                const TField* f = ds.FieldByName(v);
                value << (f->IsNull()                 ? u"-"_s
                          : f->DataType() == ftString ? f->AsString()
                                                      : f->AsCurrency().toString(2));
            }
            const QString k = key.join(u'/');
            EXPECT_FALSE(out.contains(k)) << "twice: " << k.toStdString();
            out.insert(k, value.join(u'/'));
        }
        return out;
    }
    Currency stored(const QString& aSql)
    {
        QSqlQuery q = store().exec(aSql, {});
        return q.next() ? store().driver().readMoney(q.value(0)).value_or(Currency()) : Currency();
    }
};

} // namespace member_shop_reads_test

using namespace member_shop_reads_test;

// One row per pair of shops, both of the reader's group: the other group's member and shop
// are not there; consumption is the bills' consumption, the actual what they took.
TEST_P(MemberShopReadsTest, SettlementGroupsAreOneRowPerPairOfTheGroup)
{
    const QString from = u"2026-12-01 00:00:00"_s, to = u"2026-12-31 23:59:59"_s;
    EXPECT_EQ(rows(TSupplementRuleClient().GetGroupByShopIDByDate(from, to),
                   {u"F_SHOPID"_s, u"F_ClientSHOPID"_s}, {u"F_MONEY"_s}),
              (QMap<QString, QString>{{u"001/001"_s, u"200.00"_s},
                                      {u"002/001"_s, u"100.00"_s},
                                      {u"002/002"_s, u"100.00"_s}}));
    EXPECT_EQ(rows(TCheckOutRuleClient().GetGroupByShopIDByDate(from, to),
                   {u"F_SHOPID"_s, u"F_ClientSHOPID"_s}, {u"F_Gatheringed"_s, u"F_Gatheringed1"_s}),
              (QMap<QString, QString>{{u"002/001"_s, u"60.00/50.00"_s},
                                      {u"003/001"_s, u"30.00/30.00"_s},
                                      {u"001/002"_s, u"20.00/20.00"_s}}));
    // The recharges and member-card bills with an empty shop are the group's.
    TClientDataSet recharges;
    recharges.SetData(TSupplementRuleClient().GetVByDate(from, to, QString()));
    Currency recharged;
    for (recharges.First(); !recharges.Eof(); recharges.Next()) {
        EXPECT_NE(recharges.FieldByName(u"F_SHOPID")->AsString(), u"009"_s);
        recharged += recharges.FieldByName(u"F_MONEY")->AsCurrency();
    }
    EXPECT_EQ(recharged, stored(u"SELECT SUM(F_MONEY) FROM T_SUPPLEMENT WHERE F_CLIENTID IN "
                                u"('CA1', 'CB1')"_s));
    TClientDataSet bills;
    bills.SetData(TCheckOutRuleClient().GetVIPCardByDate(from, to, QString()));
    QStringList ids;
    for (bills.First(); !bills.Eof(); bills.Next())
        if (bills.FieldByName(u"F_ID")->AsString().startsWith(u"CK"_s))
            ids << bills.FieldByName(u"F_ID")->AsString();
    ids.sort();
    // CK4 is 001's too, but paid by another group's member: it is a bill of 001 all the same.
    EXPECT_EQ(ids, (QStringList{u"CK1"_s, u"CK2"_s, u"CK3"_s, u"CK4"_s}));
    for (const char16_t* f :
         {u"F_CLIENTID", u"F_DATETIME", u"F_SHOPID", u"F_CONSUME", u"F_EARNEST", u"F_REBATEMONEY",
          u"F_ODDMENT", u"F_TICKET", u"F_CLIENTREBATE", u"F_OTHERINFO"})
        EXPECT_NE(bills.FindField(QStringView(f)), nullptr) << QString::fromUtf16(f).toStdString();
}

// Direction 0: the members of the shops elsewhere; 1: other members here. Another group's
// member (CX1 in 001) is never listed; the transactions carry the fields the window shows.
TEST_P(MemberShopReadsTest, CrossShopTransactionsInBothDirections)
{
    const QString from = u"2026-12-01 00:00:00"_s, to = u"2026-12-31 23:59:59"_s;
    TClientRuleClient proxy;
    const QStringList keys = {u"F_TYPE"_s, u"F_ID"_s};
    const QStringList values = {u"F_CLIENTID"_s, u"F_CLIENTSHOPID"_s, u"F_SHOPID"_s,
                                u"F_SHOPNAME"_s, u"F_MONEY"_s};
    EXPECT_EQ(rows(proxy.GetVClientConsumeIsShopID(from, to, u"'001'"_s), keys, values),
              (QMap<QString, QString>{{u"充值/99002"_s, u"CA1/001/002/悦心1分店/100.00"_s},
                                      {u"消费/CK1"_s, u"CA1/001/002/悦心1分店/50.00"_s},
                                      {u"消费/CK2"_s, u"CA1/001/003/悦心3分店/30.00"_s}}));
    EXPECT_EQ(rows(proxy.GetVClientConsumeNotShopID(from, to, u"'001'"_s), keys, values),
              (QMap<QString, QString>{{u"消费/CK3"_s, u"CB1/002/001/悦心总店/20.00"_s}}));
    TClientDataSet packet;
    packet.SetData(proxy.GetVClientConsumeNotShopID(from, to, u"'001'"_s));
    for (const char16_t* f :
         {u"F_DATETIME", u"F_TYPE", u"F_CLIENTID", u"F_NAME", u"F_CLIENTSHOPID",
          u"F_CLIENTSHOPNAME", u"F_MONEY", u"F_CANCOSTMONEY", u"F_USERID", u"F_SHOPID",
          u"F_SHOPNAME", u"F_ID", u"F_REBATE", u"F_CLIENTCANCOSTMONEY", u"F_ADDSUPPLEMENTMONEY",
          u"F_ADDFACTSUPPLEMENTMONEY"})
        EXPECT_NE(packet.FindField(QStringView(f)), nullptr) << QString::fromUtf16(f).toStdString();

    // The shop summary of 001 by kind.
    EXPECT_EQ(
        rows(proxy.GetClientSettlementReprot(from, to, u"001"_s), {u"F_TYPE"_s},
             {u"F_ConsuemGatheringed"_s, u"F_ConsumeFactGatheringed"_s, u"F_SupplementMoney"_s}),
        (QMap<QString, QString>{{u"本店会员本店消费"_s, u"0.00/0.00/200.00"_s},
                                {u"本店会员在外消费"_s, u"90.00/80.00/100.00"_s},
                                {u"外来会员本店消费"_s, u"20.00/20.00/0.00"_s}}));
    // A shop outside the reader's group is refused, whichever read names it.
    for (const auto& call :
         {std::function<void()>([&] { proxy.GetVClientConsumeIsShopID(from, to, u"'009'"_s); }),
          std::function<void()>([&] { proxy.GetClientSettlementReprot(from, to, u"009"_s); }),
          std::function<void()>(
              [&] { proxy.GetEverySingleDay(u"2026-12-01"_s, u"2026-12-31"_s, u"009"_s); })}) {
        try {
            call();
            ADD_FAILURE() << "another group's shop was answered";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(u"您不能对其它店数据进行操作!"_s))
                << e.message().toStdString();
        }
    }
}

// The daily balances of a month: each day's end is the next day's start, the changes of a
// day are its balance-log rows and time cards, and today's end is what the members hold now.
TEST_P(MemberShopReadsTest, DailyBalancesFollowTheBalanceLog)
{
    TClientDataSet days;
    days.SetData(TClientRuleClient().GetEverySingleDay(u"2026-11-25"_s, u"3000-01-01"_s, u"001"_s));
    ASSERT_GT(days.RecordCount(), 5);
    QMap<QDate, QList<Currency>> byDay;
    for (days.First(); !days.Eof(); days.Next()) {
        EXPECT_EQ(days.FieldByName(u"F_SHOPID")->AsString(), u"001"_s);
        QList<Currency>& v = byDay[days.FieldByName(u"F_DATE")->AsDateTime().toDateTime().date()];
        for (const char16_t* f : {u"F_STARTMONEY", u"F_ENDMONEY", u"F_STARTTIMEMONEY",
                                  u"F_ENDTIMEMONEY", u"F_STARTTIMECOUNT", u"F_ENDTIMECOUNT"})
            v << days.FieldByName(QStringView(f))->AsCurrency();
    }
    EXPECT_EQ(byDay.firstKey(), QDate(2026, 11, 25));
    EXPECT_EQ(byDay.lastKey(), Clock::currentDate());
    EXPECT_EQ(byDay.size(), QDate(2026, 11, 25).daysTo(Clock::currentDate()) + 1);
    QDate previous;
    for (auto it = byDay.cbegin(); it != byDay.cend(); ++it) {
        if (previous.isValid()) {
            EXPECT_EQ(it.value()[0], byDay[previous][1]) << it.key().toString().toStdString();
            EXPECT_EQ(it.value()[2], byDay[previous][3]);
            EXPECT_EQ(it.value()[4], byDay[previous][5]);
        }
        previous = it.key();
    }
    const auto change = [&](int aDay, int aStart) {
        const QList<Currency>& v = byDay[QDate(2026, 12, aDay)];
        return (v[aStart + 1] - v[aStart]).toString(2);
    };
    // CA1 of 001: +200 and 8 uses on the 3rd, +100 - 50 on the 5th, -30 and 3 uses on the 6th.
    EXPECT_EQ(change(3, 0), u"200.00"_s);
    EXPECT_EQ(change(3, 2), u"80.00"_s);
    EXPECT_EQ(change(3, 4), u"8.00"_s);
    EXPECT_EQ(change(5, 0), u"50.00"_s);
    EXPECT_EQ(change(6, 0), u"-30.00"_s);
    EXPECT_EQ(change(6, 4), u"-3.00"_s);
    EXPECT_EQ(change(4, 0), u"0.00"_s);
    EXPECT_EQ(byDay.last()[1],
              stored(u"SELECT SUM(F_CANCOSTMONEY) FROM T_CLIENT WHERE F_SHOPID = '001'"_s));
    EXPECT_EQ(byDay.last()[5].toString(2),
              stored(u"SELECT SUM(m.F_AMOUNT) FROM T_MEMBERBYTIME m JOIN T_CLIENT c ON c.F_ID = "
                     u"m.F_MEMBERID WHERE c.F_SHOPID = '001'"_s)
                  .toString(2));
}

KIV_INSTANTIATE_FOR_DIALECTS(MemberShopReadsTest);
