/*
 * Runs the satisfaction-card rules through client calls against a test server, once per database
 * dialect. The fixture seeds one shop with a bill, two technician lines and one reward rule. The
 * tests then scan cards, save bill lines and rules, or read technician lines, partly as users with
 * few rights. Results are checked twice: by the returned code or error count, and by querying the
 * tables, so that a refusal which still stored something would fail.
 */
#include "BillMarksFixture.h"

#include "methods/SatisfyCardRuleMethods.h"
#include "methods/WorkerRuleMethods.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/SatisfyCardRuleClient.h"

#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

using C = TSatisfyCardRule::TSatisfyCredit;

// A scanned satisfaction card credits its technician line: the server reads the line, its
// worker, its item and the rule's reward as stored (shop 950's bill B1, technician 1001 =
// archive 001-0001 of the demo chain).
class SatisfyCardCreditTest : public BillMarksTest
{
protected:
    void SetUp() override
    {
        BillMarksTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so this one has to stop by
        // itself before it uses the server.
        if (IsSkipped())
            return;
        makeShop();
        room(u"9501"_s, u"01"_s);
        bill(u"B1"_s, u"9501"_s);
        line(u"C1"_s, u"B1"_s, u"A01"_s, at(10, 0), at(11, 0));
        line(u"C2"_s, u"B1"_s, u"Z99"_s, at(10, 0), at(11, 0));
        // Both lines belong to the same technician and differ in their item: C1 carries A01, which
        // rule S1 rewards with 5, and C2 carries Z99, which no rule names. Only the item can
        // therefore make their scans end differently.
        technician(u"CW1"_s, u"C1"_s);
        technician(u"CW2"_s, u"C2"_s);
        exec(u"INSERT INTO T_SATISFYCARD (F_ID, F_SHOPID, F_CONTACTITEM, F_MONEY) "
             u"VALUES ('S1', '950', 'A01', ?)"_s,
             {money(5)});
        parameter(u"SatisfyCardGoodsID"_s, u"M01"_s);
    }
    // The line stores the archive key 001-0001, while a scan sends the work number 1001, so a
    // credit succeeds only if the server matches the two.
    void technician(const QString& id, const QString& consume)
    {
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_HEADSHIPID, F_WORKERID, "
             u"F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
             u"VALUES (?, ?, '01', '001-0001', 0, ?, ?, '1')"_s,
             {id, consume, money(1), money(1)});
    }
    // Turns the numeric reply into the enum and drops the message; the goods ID is handed on only
    // to callers that pass a pointer.
    C credit(const QString& line, const QString& worker, QString* goods = nullptr)
    {
        QString g;
        QString message;
        const auto c = C(TSatisfyCardRuleClient().CreditByScan(line, worker, g, message));
        if (goods)
            *goods = g;
        return c;
    }
};

TEST_P(SatisfyCardCreditTest, AScanCreditsTheRulesRewardOnceAndUpdatesAfter)
{
    struct Case
    {
        QString line;
        QString worker;
        C expected;
    };
    // The cases share one database, so their order counts: the first valid scan of CW1 inserts the
    // credit and the next one finds it and updates it. The two NotInView scans before them must
    // leave nothing behind, or the first valid scan would not be an insert.
    const Case cases[] = {
        {u"CW1"_s, u"2001"_s, C::NotInView}, // not that line's technician
        {u"nope"_s, u"1001"_s, C::NotInView}, {u"CW1"_s, u"1001"_s, C::Inserted},
        {u"CW1"_s, u"1001"_s, C::Updated},    {u"CW2"_s, u"1001"_s, C::NotCardItem},
    };
    for (const Case& c : cases)
        EXPECT_EQ(credit(c.line, c.worker), c.expected) << c.line.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERSATISFIED"_s), 1);
    QSqlQuery q = store().exec(u"SELECT F_MONEY FROM T_WORKERSATISFIED WHERE "
                               u"F_CONSUMEWORKERID = 'CW1'"_s);
    ASSERT_TRUE(q.next());
    // The client never sent an amount, so the 5 can only come from rule S1. It is read through the
    // driver because the stored form of money depends on the dialect.
    EXPECT_EQ(store().driver().readMoney(q.value(0)), Currency(5));
    // Releases the result set before the next calls go to the server.
    q.finish();
    QString goods;
    EXPECT_EQ(credit(u"CW2"_s, u"1001"_s, &goods), C::NotCardItem);
    EXPECT_EQ(goods, u"Z99"_s);

    // Once the shop's satisfaction item rewards the line, the card credits nothing more.
    line(u"C3"_s, u"B1"_s, u"M01"_s, at(11, 0), at(11, 0));
    // C3 holds M01, the item set as SatisfyCardGoodsID, and now points at CW1. CW1 still has its
    // credit row, so this also shows that AlreadyAdded takes precedence over Updated.
    exec(u"UPDATE T_CONSUME SET F_SATISFYCOMSUMEWORKERID = 'CW1' WHERE F_ID = 'C3'"_s);
    EXPECT_EQ(credit(u"CW1"_s, u"1001"_s), C::AlreadyAdded);
}

// A user of shop 001 may not credit a line of shop 950's bill, however he calls.
TEST_P(SatisfyCardCreditTest, TheLineOfAnotherShopIsRefused)
{
    auto other = userWithOnlyRights(*server, u"clerk001"_s, {});
    QString goods;
    QString message;
    EXPECT_THROW(other->invoke(TSatisfyCardRule::CreditByScan, u"CW1"_s, u"1001"_s, goods, message),
                 Exception);
    // This call names the line and the amount directly, without a scan, and has to be refused as
    // well.
    EXPECT_THROW(
        other->invoke(TSatisfyCardRule::InsertIntoWorkerSatisfied, u"CW1"_s, Currency(5), message),
        Exception);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERSATISFIED"_s), 0);
}

// Two scans of one card at once each add the satisfaction item: the second save is refused,
// in one set or in two.
TEST_P(SatisfyCardCreditTest, ABillSaveKeepsOneSatisfactionLineForATechnicianLine)
{
    const std::vector<Field> fields = {{u"F_ID"_s},
                                       {u"F_RECEIVEID"_s},
                                       {u"F_GOODSID"_s},
                                       {u"F_SATISFYCOMSUMEWORKERID"_s},
                                       {u"F_AMOUNT"_s, ftCurrency},
                                       {u"F_PRICE"_s, ftCurrency},
                                       {u"F_USERID"_s}};
    // Builds an insert delta with one M01 line per ID, all of them pointing at CW1.
    const auto satisfaction = [&](std::vector<QString> ids) {
        std::vector<std::vector<OleVariant>> rows;
        for (const QString& id : ids)
            rows.push_back({id, u"B1"_s, u"M01"_s, u"CW1"_s, Currency(1), Currency(0), u"admin"_s});
        return appended(fields, rows);
    };
    TConsumeRuleClient consume;
    // Starting at -1 makes the checks below fail if the call never sets the count.
    int errors = -1;
    QString message;
    // Neither row is in the table yet, so the clash lies within the set itself. The whole set is
    // dropped, including M1, which is accepted when sent alone below.
    consume.SaveConsume(satisfaction({u"M1"_s, u"M2"_s}), errors, message);
    EXPECT_GT(errors, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_SATISFYCOMSUMEWORKERID = 'CW1'"_s), 0);
    consume.SaveConsume(satisfaction({u"M1"_s}), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // Here the clash is with the stored M1, and the message has to name the technician line
    // concerned.
    consume.SaveConsume(satisfaction({u"M2"_s}), errors, message);
    EXPECT_GT(errors, 0);
    EXPECT_TRUE(message.contains(u"CW1"_s)) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_SATISFYCOMSUMEWORKERID = 'CW1'"_s), 1);
}

// Without right 18 the technician lines are the acting user's, whatever user the station
// names; with it, the station's choice stands. The satisfied money travels with each line.
TEST_P(SatisfyCardCreditTest, TheLinesOfOtherUsersNeedRight18)
{
    exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K1' WHERE F_ID = 'B1'"_s);
    // Only C2 becomes the clerk's, so a list filtered to the clerk holds CW2 and not CW1.
    exec(u"UPDATE T_CONSUME SET F_USERID = 'clerk' WHERE F_ID = 'C2'"_s);
    ASSERT_EQ(credit(u"CW1"_s, u"1001"_s), C::Inserted);
    auto clerk = userWithOnlyRights(*server, u"clerk"_s, {});
    exec(u"UPDATE T_USER SET F_SHOPID = NULL WHERE F_USERNAME = 'clerk'"_s);
    // Logs in again so that the session starts after the user's shop was cleared.
    clerk = server->openClient(u"clerk"_s, u"only-pw"_s);
    // Gives each line as ID=money in the order the server returns them, so the comparisons below
    // check the order too. The shop is passed with its own quotes inside the text.
    const auto lines = [](RpcClient& c, const QString& user) {
        TClientDataSet ds;
        ds.SetData(c.invoke(TWorkerRule::GetConsumeWorker, u"2026-03-01 00:00:00"_s,
                            u"2026-03-03 00:00:00"_s, u"'950'"_s, user));
        QStringList ids;
        for (ds.First(); !ds.Eof(); ds.Next())
            ids << ds.FieldByName(u"F_CONSUMEWORKERID"_s)->AsString() + u'=' +
                       ds.FieldByName(u"F_SATISFIEDMONEY"_s)->AsString();
        return ids;
    };
    auto admin = server->openClient();
    // CW2 was never credited and reads 0, not empty. The admin sees both lines or just the named
    // user's, while the clerk gets CW2 even when naming admin.
    EXPECT_EQ(lines(*admin, {}), (QStringList{u"CW1=5"_s, u"CW2=0"_s}));
    EXPECT_EQ(lines(*admin, u"clerk"_s), QStringList{u"CW2=0"_s});
    EXPECT_EQ(lines(*clerk, {}), QStringList{u"CW2=0"_s});
    EXPECT_EQ(lines(*clerk, u"admin"_s), QStringList{u"CW2=0"_s});
}

// A rule's items are at most 200 characters, whoever saves it.
TEST_P(SatisfyCardCreditTest, AnOverlongRuleIsRefused)
{
    // The field is declared 400 wide so that 201 characters, one over the limit, fit into the
    // delta and the refusal comes from the save.
    const OleVariant delta = appended({{u"F_ID"_s},
                                       {u"F_SHOPID"_s},
                                       {u"F_CONTACTITEM"_s, ftString, 400},
                                       {u"F_MONEY"_s, ftCurrency}},
                                      {{u"S9"_s, u"950"_s, QString(201, u'A'), Currency(1)}});
    int errors = -1;
    QString message;
    TSatisfyCardRuleClient().Save(delta, errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SATISFYCARD WHERE F_ID = 'S9'"_s), 0);
}

} // namespace

// The TEST_P bodies above are only patterns; this line creates the runs for the dialects.
KIV_INSTANTIATE_FOR_DIALECTS(SatisfyCardCreditTest);
