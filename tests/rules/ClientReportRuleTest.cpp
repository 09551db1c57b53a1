/*
 * Runs the report functions of TClientReportRule against a server filled afresh by the fixture's
 * SetUp, then rebuilds the same totals from raw SQL and compares the two. The fixture fixes one
 * period in from and to, which both the rule calls and storedSum use, so the two sides cover the
 * same rows. Where the seeded data can't supply a wanted figure, changeAnswer rewrites the
 * server's packet on its way out, so the rule still computes on what it received. The arithmetic
 * helpers are also tested alone, with no server.
 */
#include "ClientReportRule.h"

#include "../appserver/DialectStore.h"
#include "ShopHistory.h"

#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"
#include "rpc/RpcDispatcher.h"
#include "store/UserPassword.h"

#include <QSqlQuery>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// The member statistics over a seeded year of shop 001 (tests/support/ShopHistory.h) on the
// loopback server, on both databases: the server's packets, the rule's results and their
// figures against the stored rows, and the phones a user without right 91 receives.
namespace client_report_rule_test {

using Rule = TClientReportRule;

// Seconds are the finest unit written, so a bound passed to the rule equals the QDateTime it came
// from only if that has no milliseconds; from and to have none.
QString text(const QDateTime& aAt)
{
    return aAt.toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// Joins name and label of the fields in their order, so a single string comparison catches a
// renamed, relabelled, moved, added or missing column.
QString layoutOf(const TClientDataSet& ds)
{
    QStringList out;
    for (int i = 0; i < ds.FieldCount(); ++i)
        out << ds.Field(i)->FieldName() + u'=' + ds.Field(i)->DisplayLabel();
    return out.join(u' ');
}

// The base class supplies the server and the database dialect; this class adds the seeded history,
// the period and the helpers that read or alter what the server holds.
class ClientReportRuleTest : public DialectPooledServerTest
{
protected:
    void SetUp() override
    {
        DialectPooledServerTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it must be checked here
        // before server is used.
        if (IsSkipped())
            return;
        ShopHistory history;
        // 1460 checkouts at four a day cover 365 days, the same span as one recharge a day, so a
        // 30-day window inside the year has both kinds of rows.
        history.checkouts = 1460; // four a day, one in four a member's
        history.recharges = 365;
        history.linesPerBill = 1;
        history.techniciansPerLine = 1;
        history.currentRecords = 0;
        history.addTo(server->server().store());
        const QDate today = Clock::currentDate();
        // The window covers 30 calendar days, both ends included, and closes 61 days before today.
        // That leaves room for a second window of equal length, today-60 to today-31, which the
        // comparison test places right after it.
        from = QDateTime(today.addDays(-90), QTime(0, 0));
        to = QDateTime(today.addDays(-61), QTime(23, 59, 59));
    }

    // Rows of a table whose F_DATETIME lies in the period, column aColumn as money.
    Currency storedSum(const QString& aSql, int aMoneyColumns = 1)
    {
        // The query must return the date in column 0 and money from column 1 on. The period is
        // applied here, not in the SQL, with both ends inclusive like the rule's bounds. Money
        // that doesn't read counts as zero.
        Store& s = server->server().store();
        QSqlQuery q = s.exec(aSql);
        Currency sum;
        while (q.next()) {
            const QDateTime at = storedDateTime(q.value(0));
            if (at < from || at > to)
                continue;
            Currency row = s.driver().readMoney(q.value(1)).value_or(Currency());
            // With two money columns the row is worth the second less the first: an old balance of
            // 100 and a current one of 300 add 200. This turns balance log rows into recharge
            // amounts.
            if (aMoneyColumns == 2)
                row = s.driver().readMoney(q.value(2)).value_or(Currency()) - row;
            sum += row;
        }
        return sum;
    }

    // A user of shop 001 with every right but aWithout.
    std::unique_ptr<RpcClient> userWithout(int aWithout)
    {
        // One character per right, and right n sits at index n - 1, so aWithout must lie in 1 to
        // 307. Right 91 is cleared at index 90.
        QString rights(307, u'6');
        rights[aWithout - 1] = u'0';
        Store& s = server->server().store();
        // The password is stored hashed, while the login below sends it plain. The user name is
        // fixed, so a second call in one test would insert the same user again.
        s.exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
               u"F_SHOPID) VALUES ('desk', ?, ?, 0, '001')"_s,
               {hashUserPassword(u"desk-pw"_s), rights});
        return server->openClient(u"desk"_s, u"desk-pw"_s);
    }

    // From now on the server's answers of the method go through aChange (with the call's
    // number, from 0) first.
    void changeAnswer(const QString& aMethod, std::function<void(TClientDataSet&, int)> aChange)
    {
        auto& dispatcher = const_cast<RpcDispatcher&>(*server->server().dispatcher());
        // The counter is shared because the handler lambdas are copied and outlive this function;
        // a local int captured by reference would dangle, and one captured by value would not be
        // shared between copies.
        auto calls = std::make_shared<int>(0);
        dispatcher.wrap(aMethod, [aChange, calls](RpcHandler inner) {
            return [aChange, inner, calls](RpcSession& s, const RpcParams& in, RpcParams& out) {
                // The real handler runs first, so the change starts from a genuine answer with its
                // full layout. If it throws, nothing is altered and the error goes on to the
                // caller.
                inner(s, in, out);
                for (RpcParam& p : out) {
                    if (p.type != RpcType::DataPacket)
                        continue;
                    // The packet is unpacked, changed and packed again; other output parameters
                    // pass through. The number grows per packet, so it equals the call's number as
                    // long as an answer carries one packet.
                    TClientDataSet ds;
                    ds.SetData(p.value);
                    ds.Open();
                    aChange(ds, (*calls)++);
                    p.value = ds.Data();
                }
            };
        });
    }

    // Set in SetUp and read by storedSum, so a test that queries another period can't check it
    // with that helper.
    QDateTime from, to;
};

// The period's figures agree with the stored rows: the recharges with the balance log's
// recharge rows, the takings with the member-card checkouts; one row per member who came or
// recharged.
TEST_P(ClientReportRuleTest, CallInSumsAgreeWithTheStoredRows)
{
    TClientDataSet ds;
    // The empty member number asks for all members; the call at the end of this test passes one
    // number to narrow the result.
    Rule::GetClientCallIn(text(from), text(to), u"'001'"_s, {}, ds);
    EXPECT_EQ(layoutOf(ds),
              u"F_CLIENTID=卡号 F_NAME=客户姓名 F_CARDTYPENAME=卡类型 F_MOVETEL=手机 "
              u"F_LASTDATETIME=最后消费时间 F_COUNT=消费次数 F_ConsumptionDays=消费天数 "
              u"F_PinLv=消费频率 F_AVGMoney=平均消费金额 F_SUMCONSUME=消费总金额 "
              u"F_SUMREBATEMONEY=折扣总金额 F_SUMODDMENT=零头总金额 F_SUMGATHERING=实收总金额 "
              u"F_SUMTICKET=消费劵总金额 F_SUPPLEMENTTOTALTIME=充值次数 "
              u"F_SUPPLEMENTTOTALMONEY=充值总金额"_s);
    ASSERT_GT(ds.RecordCount(), 1);
    const int days = Rule::WholeDays(text(from), text(to));
    // The window lacks one second of 30 days, and only whole days count.
    EXPECT_EQ(days, 29);
    Currency recharged, takings;
    int bills = 0, recharges = 0, rechargeOnly = 0;
    QSet<QString> members;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const int count = ds.FieldByName(u"F_COUNT")->AsInteger();
        // A member appearing twice would leave the sums right but split the figures, so uniqueness
        // is checked on its own.
        EXPECT_FALSE(members.contains(ds.FieldByName(u"F_CLIENTID")->AsString()));
        members.insert(ds.FieldByName(u"F_CLIENTID")->AsString());
        // Several bills can fall on one day, so the days of consumption can be fewer than the
        // bills but not more.
        EXPECT_LE(ds.FieldByName(u"F_ConsumptionDays")->AsInteger(), count);
        if (count == 0) { // a member who only recharged
            ++rechargeOnly;
            EXPECT_EQ(ds.FieldByName(u"F_PinLv")->AsString(), QString());
            EXPECT_EQ(ds.FieldByName(u"F_AVGMoney")->AsCurrency(), Currency());
            EXPECT_GT(ds.FieldByName(u"F_SUPPLEMENTTOTALTIME")->AsInteger(), 0);
        } else {
            // Integer division drops the remainder: 29 days and 4 bills give "7".
            EXPECT_EQ(ds.FieldByName(u"F_PinLv")->AsString(), QString::number(days / count));
            EXPECT_EQ(ds.FieldByName(u"F_AVGMoney")->AsCurrency(),
                      ds.FieldByName(u"F_SUMCONSUME")->AsCurrency() / count);
        }
        EXPECT_TRUE(ds.FieldByName(u"F_MOVETEL")->AsString().startsWith(u"138"));
        bills += count;
        recharges += ds.FieldByName(u"F_SUPPLEMENTTOTALTIME")->AsInteger();
        recharged += ds.FieldByName(u"F_SUPPLEMENTTOTALMONEY")->AsCurrency();
        takings += ds.FieldByName(u"F_SUMGATHERING")->AsCurrency();
    }
    EXPECT_EQ(recharged, storedSum(u"SELECT F_DATETIME, F_OLDMONEY, F_CURMONEY FROM T_MONEYLOG "
                                   u"WHERE F_ACTION = '充值'"_s,
                                   2));
    EXPECT_EQ(takings, storedSum(u"SELECT F_DATETIME, F_GATHERING FROM T_CHECKOUT "
                                 u"WHERE F_TYPE = '储值卡'"_s));
    // Two empty sides would agree as well; these counts show that the sums above compared real
    // rows.
    EXPECT_GT(bills, 0);
    EXPECT_GT(recharges, 0);
    EXPECT_GT(rechargeOnly, 0); // the seeded year has members who recharge and never come

    // One member alone.
    ds.First();
    const QString one = ds.FieldByName(u"F_CLIENTID")->AsString();
    const int oneCount = ds.FieldByName(u"F_COUNT")->AsInteger();
    TClientDataSet single;
    Rule::GetClientCallIn(text(from), text(to), u"'001'"_s, one, single);
    ASSERT_EQ(single.RecordCount(), 1);
    EXPECT_EQ(single.FieldByName(u"F_COUNT")->AsInteger(), oneCount);
}

// A row without bills costs no division: 0 and an empty frequency.
TEST_P(ClientReportRuleTest, CallInOfARowWithoutBills)
{
    // Only the packet's first row loses its bills, and the checks below read the result's first
    // row, so they rely on the rule keeping the row order.
    changeAnswer(u"TClientRule.GetVByBetweenDate"_s, [](TClientDataSet& ds, int) {
        ds.First();
        ds.Edit();
        ds.FieldByName(u"F_COUNT")->SetAsInteger(0);
        ds.Post();
    });
    TClientDataSet ds;
    Rule::GetClientCallIn(text(from), text(to), u"'001'"_s, {}, ds);
    ds.First();
    EXPECT_EQ(ds.FieldByName(u"F_AVGMoney")->AsCurrency(), Currency());
    EXPECT_EQ(ds.FieldByName(u"F_PinLv")->AsString(), QString());
    // A date that does not read fails before the result is touched.
    const int rows = ds.RecordCount();
    // Month 13 makes the start unreadable. The dataset still holds the previous result, whose row
    // count shows whether the failed call changed it.
    EXPECT_THROW(Rule::GetClientCallIn(u"2025-13-45"_s, text(to), u"'001'"_s, {}, ds),
                 EConvertError);
    EXPECT_EQ(ds.RecordCount(), rows);
}

// A plain TEST without the fixture: these functions work on their arguments alone, so they need no
// database and don't run per dialect.
TEST(ClientReportRulePieces, DaysFrequencyAndPercentages)
{
    EXPECT_EQ(Rule::WholeDays(u"2025-01-01 00:00:00"_s, u"2025-01-31 23:59:59"_s), 30);
    EXPECT_EQ(Rule::PinLv(30, 3), u"10"_s);
    // 30 / 4 is 7.5, cut to 7 rather than rounded.
    EXPECT_EQ(Rule::PinLv(30, 4), u"7"_s);
    EXPECT_EQ(Rule::PinLv(30, 0), QString());
    // A rise from zero has no ratio and is shown as a full 100 percent, while zero to zero is no
    // change. Otherwise the change is measured against the earlier figure: 4 to 3 is -1 / 4, or
    // -25.00%.
    EXPECT_EQ(Rule::CountChangeText(0, 5), u"100.00%"_s);
    EXPECT_EQ(Rule::CountChangeText(0, 0), u"0.00%"_s);
    EXPECT_EQ(Rule::CountChangeText(4, 3), u"-25.00%"_s);
    EXPECT_EQ(Rule::CountChangeText(3, 4), u"33.33%"_s);
    // The money variant writes the rise from zero without decimals, unlike the count variant; the
    // comparison test below depends on this difference.
    EXPECT_EQ(Rule::MoneyChangeText(Currency(0), Currency(500)), u"100%"_s);
    EXPECT_EQ(Rule::MoneyChangeText(Currency(0), Currency(0)), u"0.00%"_s);
    EXPECT_EQ(Rule::MoneyChangeText(Currency(200), Currency(150)), u"-25.00%"_s);
}

// The comparison row over two server summaries made to hold the figures of the cases.
TEST_P(ClientReportRuleTest, SupplePercentageComparesTwoPeriods)
{
    // Call 0 is taken as the earlier period, so the rule must ask for the periods in that order.
    // The figures cover a rise from zero (0 to 5, 0 to 500), no change at zero, and a fall from
    // 200 to 150.
    changeAnswer(u"TClientRule.GetClientSupplePercentage"_s, [](TClientDataSet& ds, int call) {
        const bool before = call == 0;
        ds.First();
        ds.Edit();
        ds.FieldByName(u"f_AddCount")->SetAsInteger(before ? 0 : 5);
        ds.FieldByName(u"f_AddMoney")->SetAsCurrency(Currency(before ? 0 : 500));
        ds.FieldByName(u"f_count")->SetAsInteger(0);
        ds.FieldByName(u"f_money")->SetAsCurrency(Currency(before ? 200 : 150));
        ds.Post();
    });
    // The second period starts one second after the first ends, so no checkout is counted in both
    // and none falls between them.
    const QDateTime afterFrom = to.addSecs(1), afterTo = to.addDays(30);
    TClientDataSet ds;
    Rule::GetClientSupplePercentage(text(from), text(to), text(afterFrom), text(afterTo),
                                    u"'001'"_s, ds);
    ASSERT_EQ(ds.RecordCount(), 1);
    const auto at = [&](const char16_t* f) { return ds.FieldByName(QStringView(f))->AsString(); };
    EXPECT_EQ(ds.FieldCount(), 24);
    // In the result f_AddCount is the difference between the periods, 5 - 0, whereas in the
    // server's packet the same name holds one period's count.
    EXPECT_EQ(QString(at(u"f_befAddCount") + u'|' + at(u"f_afAddCount") + u'|' + at(u"f_AddCount") +
                      u'|' + at(u"f_AddCountPercentage")),
              u"0|5|5|100.00%"_s);
    EXPECT_EQ(QString(at(u"f_AddMoney") + u'|' + at(u"f_AddMoneyPercentage")), u"500|100%"_s);
    EXPECT_EQ(QString(at(u"f_Count") + u'|' + at(u"f_CountPercentage")), u"0|0.00%"_s);
    // 150 - 200 gives -50, and -50 / 200 gives -25.00%.
    EXPECT_EQ(QString(at(u"f_Money") + u'|' + at(u"f_MoneyPercentage")), u"-50|-25.00%"_s);

    // The checkout comparison is the server's, copied.
    TClientDataSet bills;
    // Asked directly from the server and not altered by the wrapper above, which covers another
    // method, so these are the seeded figures the rule's row must repeat.
    bills.SetData(TClientRuleClient().GetClientOutPercentage(text(from), text(to), text(afterFrom),
                                                             text(afterTo), u"'001'"_s));
    ASSERT_EQ(bills.RecordCount(), 1);
    const int b = bills.FieldByName(u"f_beforCount")->AsInteger();
    const int a = bills.FieldByName(u"f_AfterCount")->AsInteger();
    EXPECT_GT(b, 0);
    EXPECT_EQ(bills.FieldByName(u"f_AddCount")->AsInteger(), a - b);
    EXPECT_EQ(ds.FieldByName(u"f_befCheckOutCount")->AsInteger(), b);
    EXPECT_EQ(ds.FieldByName(u"f_afCheckOutCount")->AsInteger(), a);
    EXPECT_EQ(at(u"f_CheckOutCountPercentage"), Rule::CountChangeText(b, a));
    // storedSum knows only the first period, so only the earlier amount is checked against the
    // rows. Every checkout with a member counts here, whatever its payment type.
    EXPECT_EQ(ds.FieldByName(u"f_befCheckOutMoney")->AsCurrency(),
              storedSum(u"SELECT F_DATETIME, F_GATHERING FROM T_CHECKOUT WHERE F_CLIENTID IS "
                        u"NOT NULL"_s));
    // The server's text has two decimals even for a rise from zero, where MoneyChangeText gives
    // "100%"; the replacement levels that one case and leaves texts such as "-25.00%" alone.
    EXPECT_EQ(at(u"f_CheckOutMoneyPercentage"),
              Rule::MoneyChangeText(ds.FieldByName(u"f_befCheckOutMoney")->AsCurrency(),
                                    ds.FieldByName(u"f_afCheckOutMoney")->AsCurrency())
                  .replace(u"100%"_s, u"100.00%"_s));
}

// The day's lines: each member payment and each recharge, by time, labelled.
TEST_P(ClientReportRuleTest, OnDayConsumeListsPaymentsAndRecharges)
{
    TClientDataSet ds;
    Rule::GetClientOnDayConsume(text(from), text(to), {}, u"'001'"_s, ds);
    EXPECT_EQ(layoutOf(ds),
              u"f_datetime=日期 f_checktype=类型 f_Clientid=会员编号 f_cardtypename=卡类型 "
              u"f_PayMent=付款方式 f_RoomID=房间 f_Name=会员姓名 f_money=金额 "
              u"f_reayMoney=实际金额 F_CLIENTCANCOSTMONEY=余额 F_ADDSUPPLEMENTMONEY=补充金额 "
              u"F_ADDFACTSUPPLEMENTMONEY=补充实际金额 F_shopId=店号 F_ClientshopId=会员店号 "
              u"F_USERID=操作员 F_ID=单号"_s);
    Currency paid, recharged;
    // Starts invalid, which Qt orders before valid times, so the first row passes. Equal times are
    // allowed, as a payment and a recharge may share a second.
    QDateTime last;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QDateTime at = ds.FieldByName(u"f_datetime")->AsDateTime().toDateTime();
        EXPECT_GE(at, last);
        last = at;
        EXPECT_EQ(ds.FieldByName(u"F_shopId")->AsString(), u"001"_s);
        // Whatever isn't a recharge is added to the payments, so a line of an unexpected kind with
        // an amount would upset the paid total below.
        const QString kind = ds.FieldByName(u"f_checktype")->AsString();
        (kind == u"充值" ? recharged : paid) += ds.FieldByName(u"f_money")->AsCurrency();
        if (kind == u"消费") {
            EXPECT_EQ(ds.FieldByName(u"f_PayMent")->AsString(), u"储值卡"_s);
        }
    }
    EXPECT_EQ(paid, storedSum(u"SELECT F_DATETIME, F_GATHERING FROM T_CHECKOUT WHERE "
                              u"F_TYPE = '储值卡'"_s));
    // Recharges are checked against their own table here, while the call-in test derives them from
    // the balance log.
    EXPECT_EQ(recharged, storedSum(u"SELECT F_DATETIME, F_MONEY FROM T_SUPPLEMENT"_s));
}

// Right 91 is the server's: without it the mobile of every member row reads "*********".
TEST_P(ClientReportRuleTest, PhonesAreMaskedForAUserWithoutRight91)
{
    auto desk = userWithout(91);
    TClientDataSet ds;
    // The client is bound to desk's connection, so the server applies that user's rights; desk
    // must stay alive while the call runs.
    ds.SetData(TClientRuleClient(desk.get())
                   .GetVByBetweenDate(text(from), text(to), u"'001'"_s, QString()));
    // Without rows the loop would check nothing and the test would pass.
    ASSERT_GT(ds.RecordCount(), 0);
    for (ds.First(); !ds.Eof(); ds.Next())
        EXPECT_EQ(ds.FieldByName(u"F_MOVETEL")->AsString(), u"*********"_s);
    // The stored phones are untouched.
    QSqlQuery q = server->server().store().exec(
        u"SELECT COUNT(*) FROM T_CLIENT WHERE F_MOVETEL = '*********'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// Value-parameterized tests run only when instantiated; this creates the TEST_P cases for the
// dialects, while the plain TEST above runs once regardless.
KIV_INSTANTIATE_FOR_DIALECTS(ClientReportRuleTest);

} // namespace client_report_rule_test
