/*
 * Checks the member reports by writing members, bills and log rows straight into the store and
 * reading them back through the client proxy. The answers are turned into maps of text keyed by
 * one field, so a test can look up a card and compare single columns. The rows lie in 2031, many
 * of them right at or beside the edges of the period asked for, which shows which side each edge
 * belongs to. The tests use different card and bill ids, so their rows do not collide. Expected
 * sums are either worked out by hand or added up again from the tables.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"

#include "proxies/ClientRuleClient.h"

#include "Currency.h"
#include "DateTime.h"
#include "dataset/ClientDataSet.h"
#include "store/UserPassword.h"

#include <QMap>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace member_frequency_reads_test {

// The member frequency, history and settlement reads over the demo chain with members,
// bills and balance-log rows of their own in January 2031 (and around it).
class MemberFrequencyReadsTest : public DialectPooledServerTest
{
protected:
    Store& store() { return server->server().store(); }
    // A moment in the form the database in use stores, so it can be bound in inserts and in
    // comparisons alike. With the defaults, at(1, 5) is noon on 5 January 2031; at(1, 1, 0, 0) is
    // the midnight that opens the month.
    QVariant at(int mo, int d, int h = 12, int mi = 0, int y = 2031)
    {
        return storeValue(
            store().driver(),
            OleVariant(TDateTime::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi)))),
            CatalogueFieldType::DateTime);
    }
    // Whole units only; the driver turns them into the form its money columns take.
    QVariant money(int units) { return store().driver().moneyValue(Currency(units)); }

    // Writes the balance without a log row. A test that also logs changes must end them on this
    // balance: Z1 is given 550 here and its last change ends on 550. The mobile number goes into
    // both telephone fields.
    void member(int autoId, const QString& id, const QString& shop, int balance,
                const QString& mobile = {})
    {
        store().exec(u"INSERT INTO T_CLIENT (F_AUTOID, F_ID, F_NAME, F_STATE, F_SHOPID, "
                     u"F_CANCOSTMONEY, F_MOVETEL, F_TELEPHONE, F_CARDTYPEID) VALUES (?, ?, ?, "
                     u"'正常', ?, ?, ?, ?, '01')"_s,
                     {autoId, id, QString(id + u"名"_s), shop, money(balance), mobile, mobile});
    }
    // Records a change from before to after without touching the member's balance. The caller
    // keeps the chain whole, each row starting where the one before it ended.
    void log(const QString& id, const QString& card, const QVariant& when, int before, int after,
             const QString& action)
    {
        store().exec(u"INSERT INTO T_MONEYLOG (F_ID, F_DATETIME, F_MEMBERID, F_OLDMONEY, "
                     u"F_CURMONEY, F_ACTION, F_SHOPID, F_USERID) VALUES (?, ?, ?, ?, ?, ?, "
                     u"'001', 'admin')"_s,
                     {id, when, card, money(before), money(after), action});
    }
    // With a sum the bill gets a receive row and a consume row, their ids made by putting R and L
    // before the bill's: K71 brings RK71 and LK71. With sum 0 the checkout row stands alone, which
    // is enough for the tests that count bills.
    void bill(const QString& id, const QString& card, const QVariant& when, int sum = 0,
              int present = 0)
    {
        store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_CLIENTCANCOSTMONEY, F_CONSUME, F_DATETIME, "
                     u"F_EARNEST, F_GATHERING, F_GATHERINGSUM, F_INTEGRAL, F_INTRODUCERINTEGRAL, "
                     u"F_ISCHECKED, F_ISDATAUPLOAD, F_ISPACKAGE, F_ISSTROKECARD, F_ODDMENT, "
                     u"F_REBATE, F_REBATEMONEY, F_TICKET, F_TYPE, F_USERID, F_SHOPID, F_CLIENTID, "
                     u"F_EFFECT, F_OTHERINFO, F_REMARK) VALUES (?, 0, ?, ?, 0, ?, ?, 0, 0, 0, 0, "
                     u"0, 0, 0, 100, 0, 0, '储值卡', 'admin', '001', ?, '满意', '其它', '备注')"_s,
                     {id, money(sum), when, money(sum), money(sum), card});
        if (sum == 0)
            return;
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                     u"F_MALEAMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD, F_CHECKOUTID) VALUES "
                     u"(?, '001', '0010001', ?, 1, 1, 0, 'admin', 0, ?)"_s,
                     {QString(u"R"_s + id), when, id});
        // One piece at the full sum, so price and line total are both equal to the bill.
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
                     u"F_GATHERINGSUM, F_USERID, F_ISPRESENT, F_STATE) VALUES (?, ?, '0003', ?, "
                     u"?, ?, 'admin', ?, '正常')"_s,
                     {QString(u"L"_s + id), QString(u"R"_s + id), money(1), money(sum), money(sum),
                      present});
    }
    // Turns a packet into rows by key, with each value as text. If two rows share a key the later
    // one replaces the earlier, so the size of the map is the number of different keys and not of
    // rows.
    static QMap<QString, QVariantMap> byKey(const OleVariant& aPacket, const QString& aKey)
    {
        TClientDataSet ds;
        ds.SetData(aPacket);
        QMap<QString, QVariantMap> out;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QVariantMap row;
            for (int i = 0; i < ds.FieldCount(); ++i)
                row[ds.Field(i)->FieldName()] = ds.Field(i)->AsString();
            out[ds.FieldByName(aKey)->AsString()] = row;
        }
        return out;
    }
    // SUM over no rows gives NULL, which is read as zero here; a card without changes in the
    // month, such as Z2, is compared with 0 that way.
    Currency logged(const QString& aSql, const QVariantList& aBinds)
    {
        QSqlQuery q = store().exec(aSql, aBinds);
        return q.next() ? store().driver().readMoney(q.value(0)).value_or(Currency()) : Currency();
    }
};

} // namespace member_frequency_reads_test

using namespace member_frequency_reads_test;

// The settlement of January per card of the shop: Z1 with every kind of change in the month
// and one on each side of it, Z2 without a change, Z3 whose first change comes after the month;
// each closing balance is the opening one plus the card's logged changes of the month, and the
// recharges add up to the month's recharge records.
TEST_P(MemberFrequencyReadsTest, MonthSettlementAgreesWithTheBalanceLog)
{
    member(9101, u"Z1"_s, u"001"_s, 550);
    member(9102, u"Z2"_s, u"001"_s, 80);
    member(9103, u"Z3"_s, u"001"_s, 40);
    member(9104, u"Z4"_s, u"002"_s, 10);
    // M1 lies before the month and M8 falls on the first instant after it. M2 falls on the very
    // first instant of January and must count, so the opening balance is 500 and not 400.
    log(u"M1"_s, u"Z1"_s, at(12, 20, 12, 0, 2030), 0, 500, u"会员充值"_s);
    log(u"M2"_s, u"Z1"_s, at(1, 1, 0, 0), 500, 400, u"刷卡消费"_s);
    log(u"M3"_s, u"Z1"_s, at(1, 5), 400, 700, u"会员充值"_s);
    // The five actions test how changes are sorted into columns: the transfer out goes to
    // F_CARDCHANGE, while the spending, the repaid debt and the corrected bill go to
    // F_CHECKOUTSUM.
    log(u"M4"_s, u"Z1"_s, at(1, 9), 700, 650, u"转卡转出"_s);
    log(u"M5"_s, u"Z1"_s, at(1, 12), 650, 600, u"储值卡还账"_s);
    log(u"M6"_s, u"Z1"_s, at(1, 20), 600, 620, u"改单/删单"_s);
    log(u"M7"_s, u"Z1"_s, at(1, 25), 620, 600, u"刷卡消费"_s);
    log(u"M8"_s, u"Z1"_s, at(2, 1, 0, 0), 600, 550, u"刷卡消费"_s);
    // The one change of Z3 comes in February and starts from 20. January must therefore show 20,
    // although the member's stored balance is already 40.
    log(u"M9"_s, u"Z3"_s, at(2, 3), 20, 40, u"转卡转入"_s);
    // The recharge record behind M3, with the same moment and the same 300, so that the log and
    // the recharge table agree in the last check of sums.
    store().exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_DATETIME, F_MONEY, "
                 u"F_CANCOSTMONEY, F_USERID, F_DEDUCT, F_CLIENTCANCOSTMONEY, F_SHOPID, "
                 u"F_CARDTYPEID) VALUES (9301, 'S9301', 'Z1', ?, ?, ?, 'admin', 0, 0, '001', "
                 u"'01')"_s,
                 {at(1, 5), money(300), money(300)});

    TClientRuleClient proxy;
    const QString start = u"2031-01-01 00:00:00"_s;
    const QString end = u"2031-01-31 23:59:59"_s;
    const auto rows = byKey(proxy.GetClientMonthSettlement(u"'001'"_s, start, end), u"F_ID"_s);
    ASSERT_TRUE(rows.contains(u"Z1"_s));
    EXPECT_FALSE(rows.contains(u"Z4"_s)) << "a card of another shop";
    // The maps hold text, so amounts are parsed back to Currency; that way 500 and 500.00 compare
    // as equal.
    const auto amount = [](const QVariantMap& r, const char* f) {
        return Currency::fromString(r.value(QString::fromLatin1(f)).toString());
    };
    const QVariantMap z1 = rows[u"Z1"_s];
    EXPECT_EQ(z1.value(u"F_SHOPID"_s).toString(), u"001"_s);
    EXPECT_EQ(amount(z1, "F_OPENINGBALANCE"), Currency(500));
    EXPECT_EQ(amount(z1, "F_SUPPLEMENTSUM"), Currency(300));
    // Spent 100, repaid 50, got 20 back through the corrected bill and spent 20 more, which makes
    // 150. The closing balance follows as 500 + 300 - 150 - 50 = 600.
    EXPECT_EQ(amount(z1, "F_CHECKOUTSUM"), Currency(100 + 50 - 20 + 20));
    EXPECT_EQ(amount(z1, "F_CARDCHANGE"), Currency(-50));
    EXPECT_EQ(amount(z1, "F_BALANCE"), Currency(600));
    // Without a log row there is nothing to reckon from but the stored balance, so it stands as
    // opening and closing balance alike.
    EXPECT_EQ(amount(rows[u"Z2"_s], "F_OPENINGBALANCE"), Currency(80));
    EXPECT_EQ(amount(rows[u"Z2"_s], "F_BALANCE"), Currency(80));
    EXPECT_EQ(amount(rows[u"Z3"_s], "F_OPENINGBALANCE"), Currency(20));
    EXPECT_EQ(amount(rows[u"Z3"_s], "F_BALANCE"), Currency(20));

    Currency recharges;
    // Runs over each card in the answer, the planted ones and any others of the shop. The first
    // check ties the columns of a row to each other, the second ties them to the log itself.
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        const QVariantMap& r = it.value();
        EXPECT_EQ(amount(r, "F_BALANCE"),
                  amount(r, "F_OPENINGBALANCE") + amount(r, "F_SUPPLEMENTSUM") -
                      amount(r, "F_CHECKOUTSUM") + amount(r, "F_CARDCHANGE"))
            << it.key().toStdString();
        // The log is summed up to but not including 1 February, which matches a report period
        // ending at 23:59:59 for rows on whole seconds.
        EXPECT_EQ(amount(r, "F_BALANCE") - amount(r, "F_OPENINGBALANCE"),
                  logged(u"SELECT SUM(F_CURMONEY - F_OLDMONEY) FROM T_MONEYLOG WHERE "
                         u"F_MEMBERID = ? AND F_DATETIME >= ? AND F_DATETIME < ?"_s,
                         {it.key(), at(1, 1, 0, 0), at(2, 1, 0, 0)}))
            << it.key().toStdString();
        recharges += amount(r, "F_SUPPLEMENTSUM");
    }
    EXPECT_EQ(recharges,
              logged(u"SELECT SUM(F_CANCOSTMONEY) FROM T_SUPPLEMENT WHERE F_SHOPID = '001' AND "
                     u"F_DATETIME >= ? AND F_DATETIME < ?"_s,
                     {at(1, 1, 0, 0), at(2, 1, 0, 0)}));
    // A period that is no date is refused.
    EXPECT_ANY_THROW(proxy.GetClientMonthSettlement(u"'001'"_s, u"2031-01-01 00:00"_s, u"x'"_s));
}

// The day page and the hour page: one row per card, a count per day of the month or hour
// of the day, the total and, by day, the bills per calendar day of the period.
TEST_P(MemberFrequencyReadsTest, DayAndHourCountsComeOneRowPerCard)
{
    member(9111, u"Z5"_s, u"001"_s, 0);
    member(9112, u"Z6"_s, u"001"_s, 0);
    // Z5 has two bills on the 3rd and one on the 31st, but two in the hour from nine and one in
    // the hour from twenty-one. The same three bills thus give different columns on the two pages.
    bill(u"K51"_s, u"Z5"_s, at(1, 3, 9));
    bill(u"K52"_s, u"Z5"_s, at(1, 3, 21));
    bill(u"K53"_s, u"Z5"_s, at(1, 31, 9, 30));
    // Five minutes past midnight, close to the start of the day.
    bill(u"K61"_s, u"Z6"_s, at(1, 10, 0, 5));
    bill(u"K62"_s, u"Z6"_s, at(2, 3, 9)); // after the period

    TClientRuleClient proxy;
    const QString start = u"2031-01-01 00:00:00"_s;
    const QString end = u"2031-01-31 23:59:59"_s;
    const auto days =
        byKey(proxy.GetClientDailyConsumeReport(start, end, u"'001'"_s, {}), u"F_CLIENTID"_s);
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[u"Z5"_s].value(u"F_3"_s).toInt(), 2);
    EXPECT_EQ(days[u"Z5"_s].value(u"F_31"_s).toInt(), 1);
    EXPECT_EQ(days[u"Z5"_s].value(u"F_1"_s).toInt(), 0);
    EXPECT_EQ(days[u"Z5"_s].value(u"F_TOTAL"_s).toInt(), 3);
    // Three bills over the 31 days of the period are 0.0968, rounded to 0.10. Dividing by the two
    // days that had bills would give 1.50.
    EXPECT_EQ(Currency::fromString(days[u"Z5"_s].value(u"F_AVG"_s).toString()),
              Currency::fromString(u"0.10"));
    int total = 0;
    for (const QVariantMap& r : days)
        total += r.value(u"F_TOTAL"_s).toInt();
    // Three of Z5 and one of Z6; the February bill K62 is left out.
    EXPECT_EQ(total, 4) << "the member bills of the period";

    const auto hours =
        byKey(proxy.GetClientTimeConsumeReport(start, end, u"'001'"_s, u"Z5"_s), u"F_CLIENTID"_s);
    // With a card number given the answer holds that card alone, though Z6 has a bill in the same
    // period.
    ASSERT_EQ(hours.keys(), QStringList{u"Z5"_s});
    EXPECT_EQ(hours[u"Z5"_s].value(u"F_9"_s).toInt(), 2);
    EXPECT_EQ(hours[u"Z5"_s].value(u"F_21"_s).toInt(), 1);
    EXPECT_EQ(hours[u"Z5"_s].value(u"F_0"_s).toInt(), 0);
    EXPECT_EQ(hours[u"Z5"_s].value(u"F_TOTAL"_s).toInt(), 3);
    EXPECT_TRUE(hours[u"Z5"_s].contains(u"F_23"_s));

    // No bills: the columns without rows.
    TClientDataSet none;
    none.SetData(proxy.GetClientDailyConsumeReport(u"2040-01-01 00:00:00"_s,
                                                   u"2040-01-02 00:00:00"_s, u"'001'"_s, {}));
    EXPECT_EQ(none.RecordCount(), 0);
    // The day columns must exist even for a two-day period without bills, so a grid bound to them
    // finds its fields.
    EXPECT_NE(none.FindField(u"F_31"), nullptr);
    EXPECT_NE(none.FindField(u"F_AVG"), nullptr);
}

// The consumption history answers the 23 fields of its grid; a user without right 91 gets
// the two numbers masked.
TEST_P(MemberFrequencyReadsTest, CourseAnswersEveryFieldAndMasksNumbersWithoutRight91)
{
    member(9121, u"Z7"_s, u"001"_s, 0, u"13900000007"_s);
    // The last argument marks the line as a present, which is read back as F_ISPRESENT below.
    bill(u"K71"_s, u"Z7"_s, at(1, 4, 10), 98, 1);
    const QStringList names{u"F_AUTOID"_s,         u"F_RECEIVEID"_s,
                            u"F_GOODSID"_s,        u"F_NAME"_s,
                            u"F_GOODSTYPENAME"_s,  u"F_PRICE"_s,
                            u"F_AMOUNT"_s,         u"F_SUM"_s,
                            u"F_ISPRESENT"_s,      u"F_STATE"_s,
                            u"F_CHECKOUTID"_s,     u"F_CHECKOUTDATETIME"_s,
                            u"F_CLIENTID"_s,       u"F_CLIENTNAME"_s,
                            u"F_EFFECT"_s,         u"F_CARDTYPEID"_s,
                            u"F_CARDTYPENAME"_s,   u"F_RECEIVEDATETIME"_s,
                            u"F_SHOPID"_s,         u"F_OTHERINFO"_s,
                            u"F_REMARK"_s,         u"F_CLIENTMOVETEL"_s,
                            u"F_CLIENTTELEPHONE"_s};
    // The same read for both users, so the masked answer differs from the full one through the
    // rights alone.
    const auto read = [&](TClientRuleClient& p) {
        return byKey(
            p.GetVCourseByCheckDate(u"2031-01-04 00:00:00"_s, u"2031-01-04 23:59:59"_s, {}),
            u"F_AUTOID"_s);
    };
    TClientRuleClient proxy;
    const auto rows = read(proxy);
    // The key of the history line is the id of the consume row, which bill made by putting L
    // before K71.
    ASSERT_EQ(rows.keys(), QStringList{u"LK71"_s});
    const QVariantMap r = rows.first();
    // The equal count together with the name checks below shows that the answer has these fields
    // and no others.
    EXPECT_EQ(QStringList(r.keys()).size(), names.size());
    for (const QString& n : names)
        EXPECT_TRUE(r.contains(n)) << n.toStdString();
    EXPECT_EQ(r.value(u"F_CHECKOUTID"_s).toString(), u"K71"_s);
    EXPECT_EQ(r.value(u"F_RECEIVEID"_s).toString(), u"RK71"_s);
    EXPECT_EQ(r.value(u"F_ISPRESENT"_s).toInt(), 1);
    EXPECT_EQ(Currency::fromString(r.value(u"F_SUM"_s).toString()), Currency(98));
    EXPECT_EQ(r.value(u"F_CLIENTNAME"_s).toString(), u"Z7名"_s);
    EXPECT_EQ(r.value(u"F_EFFECT"_s).toString(), u"满意"_s);
    EXPECT_EQ(r.value(u"F_CLIENTMOVETEL"_s).toString(), u"13900000007"_s);

    // One character per right, counted from 0, so right 91 is at index 90. It is the one position
    // that differs from the rest.
    QString rights(307, u'6');
    rights[90] = u'0';
    // The password is stored hashed, while the login below gives it as typed.
    store().exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
                 u"F_SHOPID) VALUES ('desk', ?, ?, 0, '001')"_s,
                 {hashUserPassword(u"desk-pw"_s), rights});
    auto desk = server->openClient(u"desk"_s, u"desk-pw"_s);
    TClientRuleClient masked(desk.get());
    const QVariantMap m = read(masked).value(u"LK71"_s);
    // Nine stars stand for a number of eleven digits, so the mask does not give away the length.
    EXPECT_EQ(m.value(u"F_CLIENTMOVETEL"_s).toString(), u"*********"_s);
    EXPECT_EQ(m.value(u"F_CLIENTTELEPHONE"_s).toString(), u"*********"_s);
    // Masking touches the two numbers and leaves the row itself in the answer.
    EXPECT_EQ(m.value(u"F_CHECKOUTID"_s).toString(), u"K71"_s);
}

// GoogleTest expands the patterns when the program starts, not at this line, so the test defined
// below it is created for the dialects too.
KIV_INSTANTIATE_FOR_DIALECTS(MemberFrequencyReadsTest);

// The dormant cards: unused for the days or never used, with their last state change; a card
// used since is not listed.
TEST_P(MemberFrequencyReadsTest, DormantCardsComeWithTheirDaysAndLastStateChange)
{
    // The days are counted up to now, so the clock must stand still before the report is read, or
    // the 99 below would depend on the day of the run.
    const ScopedFixedClock clock(QDateTime(QDate(2031, 4, 10), QTime(10, 0)));
    member(9131, u"Z8"_s, u"001"_s, 0);
    member(9132, u"Z9"_s, u"001"_s, 0);
    store().exec(u"UPDATE T_CLIENT SET F_LASTDATE = ? WHERE F_ID = 'Z8'"_s, {at(1, 1, 9)});
    // Used the day before the fixed date, well within the 30 days asked for, so this card must be
    // missing from the list.
    store().exec(u"UPDATE T_CLIENT SET F_LASTDATE = ? WHERE F_ID = 'Z9'"_s, {at(4, 9, 9)});
    // Two changes for the same card, a month apart. The report must give one of them, the later,
    // with the user who made that one.
    store().exec(u"INSERT INTO T_CLIENTSTATECHANGELOG (F_AUTOID, F_CLIENTID, F_USERID, "
                 u"F_CONTENT, F_DATETIME, F_SHOPID) VALUES (9141, 'Z8', 'u1', '挂失', ?, '001'), "
                 u"(9142, 'Z8', 'u2', '解挂', ?, '001')"_s,
                 {at(2, 1), at(3, 1)});
    const auto rows = byKey(TClientRuleClient().GetClientControlLogReport(30), u"F_ClientID"_s);
    ASSERT_TRUE(rows.contains(u"Z8"_s));
    EXPECT_FALSE(rows.contains(u"Z9"_s));
    // From 1 January to 10 April 2031 it is 30 + 28 + 31 + 10 = 99 days.
    EXPECT_EQ(rows[u"Z8"_s].value(u"F_NoDay"_s).toInt(), 99);
    EXPECT_EQ(rows[u"Z8"_s].value(u"F_TYPE"_s).toString(), u"解挂"_s);
    EXPECT_EQ(rows[u"Z8"_s].value(u"F_USERID"_s).toString(), u"u2"_s);
}
