// Members made in bulk: the batch cards' change set and the spreadsheet import, each member
// that starts with money with his balance-log row, on both databases.

#include "DialectStore.h"

#include "../server/TestServer.h"
#include "GetSaveAllRule.h"
#include "dataset/ClientDataSet.h"
#include "methods/BatchMemberSupplementRuleMethods.h"
#include "methods/UserRuleMethods.h"
#include "proxies/BatchMemberSupplementRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/MoneyLogRuleClient.h"
#include "proxies/SMSRuleClient.h"
#include "proxies/SystemRuleClient.h"
#include "rpc/RpcClient.h"
#include "store/MemberSecrets.h"
#include "store/UserPassword.h"

#include "Currency.h"
#include "DateTime.h"
#include "KivSystem.h"

#include <QCryptographicHash>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Doubling each quote keeps the cell inside its SQL literal: a'-- becomes 'a''--', which the
// database reads back as a'--. A null or empty string gives '' and not NULL, so a column meant to
// be NULL is written as the bare word null by the caller.
QString bulkLiteral(const QString& v)
{
    return u"'"_s + QString(v).replace(u"'"_s, u"''"_s) + u"'"_s;
}

// The import's member insert as the window builds it.
QString bulkMemberInsert(int aAutoId, const QString& aId, const QString& aName,
                         const QString& aBalance, const QString& aPassword = u"ABCDEF"_s)
{
    // The nineteen columns and the nineteen list entries pair up by position, so a column added to
    // one must go into the other at the same place. The id, name and password go through
    // bulkLiteral, while aBalance is pasted as it stands and must already be a plain number such
    // as 3.5. The id sits in F_ID and the running number in F_AutoID, and the two can collide
    // separately.
    return u"insert into T_CLIENT(F_AutoID, F_ID,F_NAME,F_SEX,F_TELEPHONE,F_MOVETEL, F_SHOPID, "
           u"F_CANCOSTMONEY, F_SERVEREBATE, F_CARDTYPEID, F_REMARK,F_STATE,F_REBATE,F_BORNDATE,"
           u"F_PASSWORD, F_INTEGRAL, F_INTERNALCARDID,F_LASTDATE,F_LASTSUPPLEMENTDATETIME) values ("_s +
           QStringList{QString::number(aAutoId),
                       bulkLiteral(aId),
                       bulkLiteral(aName),
                       bulkLiteral(u"女"_s),
                       bulkLiteral(QString()),
                       bulkLiteral(u"139"_s),
                       bulkLiteral(u"001"_s),
                       aBalance,
                       u"100"_s,
                       u"null"_s,
                       u"null"_s,
                       bulkLiteral(u"正常"_s),
                       u"100"_s,
                       u"null"_s,
                       bulkLiteral(aPassword),
                       u"0"_s,
                       u"null"_s,
                       bulkLiteral(u"2026-12-15 10:00:00"_s),
                       bulkLiteral(u"2026-12-15 10:00:00"_s)}
               .join(u","_s) +
           u")"_s;
}

// Gives each test a logged-in client, station, beside direct access to the server's store. The
// tests send their changes through the client and then check the rows with plain SQL on the store,
// so an answer of success is never taken as proof of what was written.
class MemberBulkRulesTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        // The base goes first because it provides the server whose settings are read below.
        DialectServerTest::SetUp();
        // A skip raised in the base's SetUp returns from that function alone, so without this
        // check the code would carry on and use a server for a test that is not going to run.
        if (IsSkipped())
            return;
        // A batch of 200 cards under a loaded machine takes longer than the usual call.
        RpcClientSettings settings = server->clientSettings();
        // Two minutes, in milliseconds. It has to be set before the transport is built from these
        // settings on the next line.
        settings.callTimeoutMs = 120000;
        // The client owns its transport. The connection is opened before the login, which is
        // itself sent over it.
        station = std::make_unique<RpcClient>(std::make_unique<RpcTcpTransport>(settings));
        station->open();
        server->logIn(*station);
    }

    Store& store() { return server->server().store(); }
    // First column of the first row, or an invalid QVariant when the query finds nothing. The
    // callers convert the result, so a missing row and a NULL both read as 0 or as an empty
    // string.
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    int count(const QString& sql) { return value(sql).toInt(); }
    // Members whose stored balance is not what their log rows add up to (none logged
    // counts as 0), or who have money and no row.
    int unbalancedMembers(const QString& aPrefix)
    {
        // The differences of a member's rows are summed, so a row from 0 to 3.5 accounts for a
        // balance of 3.5. Without a row the SUM is NULL and COALESCE turns it into 0: a balance of
        // 3.5 is then counted as unbalanced, a balance of 0 is not. The prefix keeps members that
        // the test did not make out of the count.
        return value(u"SELECT COUNT(*) FROM T_CLIENT c WHERE c.F_ID LIKE ? AND "
                     u"c.F_CANCOSTMONEY <> COALESCE((SELECT SUM(l.F_CURMONEY - l.F_OLDMONEY) "
                     u"FROM T_MONEYLOG l WHERE l.F_MEMBERID = c.F_ID), 0)"_s,
                     QVariantList{QString(aPrefix + u"%"_s)})
            .toInt();
    }

    // A batch of aCount new cards from aFirst with aMoney each: members, recharges, payments
    // and, with aLogged, one balance-log row each.
    OleVariant batch(int aFirst, int aCount, Currency aMoney, bool aLogged,
                     const QString& aShop = {})
    {
        // These tables live in memory and serve to produce the deltas that are sent. AppendRecord
        // fills fields by position, so the order of the AddFieldDef calls is also the order of the
        // values in the loop below.
        TClientDataSet members, recharges, payments, log;
        members.AddFieldDef(u"F_AUTOID"_s, ftInteger);
        members.AddFieldDef(u"F_ID"_s, ftString, 20);
        members.AddFieldDef(u"F_NAME"_s, ftString, 20);
        members.AddFieldDef(u"F_PASSWORD"_s, ftString, 50);
        members.AddFieldDef(u"F_CANCOSTMONEY"_s, ftCurrency);
        members.AddFieldDef(u"F_STATE"_s, ftString, 10);
        // The shop field is added last and just when a shop is given; the loop pushes its value
        // last under the same condition, which keeps fields and values in step.
        if (!aShop.isEmpty())
            members.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
        members.CreateDataSet();
        recharges.AddFieldDef(u"F_AUTOID"_s, ftInteger);
        recharges.AddFieldDef(u"F_ID"_s, ftString, 30);
        recharges.AddFieldDef(u"F_CLIENTID"_s, ftString, 20);
        recharges.AddFieldDef(u"F_MONEY"_s, ftCurrency);
        recharges.AddFieldDef(u"F_FACTMONEY"_s, ftCurrency);
        recharges.AddFieldDef(u"F_CANCOSTMONEY"_s, ftCurrency);
        recharges.AddFieldDef(u"F_CLIENTCANCOSTMONEY"_s, ftCurrency);
        recharges.AddFieldDef(u"F_SUPPLEMENTTYPE"_s, ftString, 10);
        recharges.AddFieldDef(u"F_TYPE"_s, ftString, 20);
        recharges.CreateDataSet();
        payments.AddFieldDef(u"F_ID"_s, ftString, 30);
        payments.AddFieldDef(u"F_SUPPLEMENTID"_s, ftString, 30);
        payments.AddFieldDef(u"F_TYPE"_s, ftString, 20);
        payments.AddFieldDef(u"F_MONEY"_s, ftCurrency);
        payments.CreateDataSet();
        // F_KEYID carries the id of the recharge that caused the change, while F_MEMBERID carries
        // the card number.
        log.AddFieldDef(u"F_ID"_s, ftString, 30);
        log.AddFieldDef(u"F_MEMBERID"_s, ftString, 20);
        log.AddFieldDef(u"F_OLDMONEY"_s, ftCurrency);
        log.AddFieldDef(u"F_CURMONEY"_s, ftCurrency);
        log.AddFieldDef(u"F_ACTION"_s, ftString, 50);
        log.AddFieldDef(u"F_KEYID"_s, ftString, 30);
        log.CreateDataSet();
        // The number i ties the rows of one card together: 1 gives card B00001, recharge S1,
        // payment P1 and log row L1, with 800001 and 700001 as the running numbers. Two batches on
        // one store therefore need ranges that do not overlap, unless a repeat is what the test is
        // after.
        for (int i = aFirst; i < aFirst + aCount; ++i) {
            const QString card = u"B%1"_s.arg(i, 5, 10, QChar(u'0'));
            const QString id = u"S%1"_s.arg(i);
            std::vector<OleVariant> member{OleVariant(800000 + i), OleVariant(card),
                                           OleVariant(card),       OleVariant(u"888888"_s),
                                           OleVariant(aMoney),     OleVariant(u"正常"_s)};
            if (!aShop.isEmpty())
                member.push_back(OleVariant(aShop));
            members.AppendRecord(member);
            recharges.AppendRecord({OleVariant(700000 + i), OleVariant(id), OleVariant(card),
                                    OleVariant(aMoney), OleVariant(aMoney), OleVariant(aMoney),
                                    OleVariant(aMoney), OleVariant(u"续充"_s),
                                    OleVariant(u"现金"_s)});
            payments.AppendRecord({OleVariant(u"P%1"_s.arg(i)), OleVariant(id),
                                   OleVariant(u"现金"_s), OleVariant(aMoney)});
            // The opening row runs from 0 to aMoney, the same amount the member row holds, which
            // is what unbalancedMembers checks later.
            if (aLogged)
                log.AppendRecord({OleVariant(u"L%1"_s.arg(i)), OleVariant(card),
                                  OleVariant(Currency()), OleVariant(aMoney),
                                  OleVariant(u"批量新增充值"_s), OleVariant(id)});
        }
        // Without aLogged the T_MONEYLOG entry stays in the list with an empty value, so the set
        // differs from a complete one in nothing but the missing log rows.
        return TGetSaveAllRule::AppendTables(
            OleVariant(), {{u"T_MONEYLOG"_s, aLogged ? log.Delta() : OleVariant()},
                           {u"T_SUPPLEMENT"_s, recharges.Delta()},
                           {u"T_CLIENT"_s, members.Delta()},
                           {u"T_SUPPLEMENTPAYMENT"_s, payments.Delta()}});
    }

    std::unique_ptr<RpcClient> station;
};

} // namespace

// Sends the same 200 cards three times: without log rows, complete, and complete again. The
// refused first attempt must leave the store untouched, otherwise the second would meet its own
// cards.
TEST_P(MemberBulkRulesTest, BatchCardsStartWithTheirLogRowsAndARetryStoresNothingTwice)
{
    TBatchMemberSupplementRuleClient proxy(station.get());
    int errors = -1;
    QString message;
    // Taken before the first call, so the comparison after the refusal covers the whole store and
    // not just the tables named in the batch.
    const QStringList before = wholeStoreDump(store());
    // Without the balance-log rows the whole batch is refused.
    proxy.SaveByAllDelta(batch(1, 200, Currency(100), false), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(message.contains(u"T_MONEYLOG"_s)) << message.toStdString();
    EXPECT_EQ(wholeStoreDump(store()), before);

    // Kept in a variable because the retry has to carry the very same rows and ids; that is what
    // makes it a repeat and not a new batch.
    const OleVariant set = batch(1, 200, Currency(100), true);
    proxy.SaveByAllDelta(set, errors, message);
    // An assertion that ends the test, since the counts below mean nothing if the batch was not
    // stored.
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID LIKE 'B%'"_s), 200);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID LIKE 'B%'"_s), 200);
    // Equal row counts would not show a wrong amount or a row on the wrong card; this compares the
    // sums member by member.
    EXPECT_EQ(unbalancedMembers(u"B"_s), 0);
    // The default password is kept as the server's digest, never as typed.
    const QString stored =
        value(u"SELECT F_PASSWORD FROM T_CLIENT WHERE F_ID = 'B00001'"_s).toString();
    EXPECT_TRUE(MemberSecrets::isDigest(stored)) << stored.toStdString();

    // The same set again (the answer was lost): answered done, nothing doubled.
    proxy.SaveByAllDelta(set, errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID LIKE 'B%'"_s), 200);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_ID LIKE 'S%'"_s), 200);
}

// Batch cards are members made out with their money: the server asks both the members'
// right 7 and the recharge's right 9, names the one lacking, and a lent right covers the
// missing one once; a refusal spends no lent right.
TEST_P(MemberBulkRulesTest, BatchCardsNeedBothTheMembersAndTheRechargesRight)
{
    // The names stored here for rights 7 and 9 are the ones the expected refusal texts carry, so
    // they must match the two strings in refusalNaming.
    store().exec(u"INSERT INTO T_POPEDOM (F_ID, F_NAME, F_VALUE) VALUES (7, '会员资料', 7)"_s);
    store().exec(u"INSERT INTO T_POPEDOM (F_ID, F_NAME, F_VALUE) VALUES (9, '充值续卡', 9)"_s);
    const auto refusalNaming = [](int aRight) {
        return u"对不起，您没有〖%1〗权限，无法进行操作！"_s.arg(aRight == 7 ? u"会员资料"_s
                                                                             : u"充值续卡"_s);
    };
    // Boils one save down to a single string, "ok" or the refusal text, so that success and
    // refusal can stand in the same table of cases. The client is a parameter because the test
    // saves as several users.
    const auto saved = [](RpcClient* aStation, const OleVariant& aSet) {
        return saveAnswer([&](int& e, QString& m) {
            aStation->invoke(TBatchMemberSupplementRule::SaveByAllDelta, aSet, e, m);
        });
    };
    auto onlyRecharge = userWithOnlyRights(*server, u"recharger"_s, {9});
    auto onlyMembers = userWithOnlyRights(*server, u"registrar"_s, {7});
    auto both = userWithOnlyRights(*server, u"bulkclerk"_s, {7, 9});
    int state = 0;
    // The first card differs per case, giving cards 1 to 3, 11 to 13 and 21 to 23, so no case can
    // fail or pass because of the cards of another.
    struct Case
    {
        const char* what;
        RpcClient* station;
        int first;
        QString answer;
    };
    const Case cases[] = {
        {"right 9 only", onlyRecharge.get(), 1, refusalNaming(7)},
        {"right 7 only", onlyMembers.get(), 11, refusalNaming(9)},
        {"both rights", both.get(), 21, u"ok"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(saved(c.station, batch(c.first, 3, Currency(100), true)), c.answer);
        // Looks up the first and the last card of the batch, for instance B00021 and B00023. Both
        // must be there after "ok" and neither after a refusal, which would show up a batch stored
        // in part.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID IN ('%1', '%2')"_s.arg(
                      u"B%1"_s.arg(c.first, 5, 10, QChar(u'0')),
                      u"B%1"_s.arg(c.first + 2, 5, 10, QChar(u'0')))),
                  c.answer == u"ok"_s ? 2 : 0);
    }
    // Right 7 lent by the administrator lets one batch of the recharger through.
    ASSERT_TRUE(onlyRecharge->invoke(TUserRule::CheckUserAccredit, u"admin"_s,
                                     QString::fromUtf16(TestServer::AdminPassword), 7, false,
                                     state));
    // Two batches follow one loan of right 7: the first uses it up and the second is refused for
    // lack of the same right. The user's own right 9 covers the other half both times.
    EXPECT_EQ(saved(onlyRecharge.get(), batch(31, 3, Currency(100), true)), u"ok"_s);
    EXPECT_EQ(saved(onlyRecharge.get(), batch(41, 3, Currency(100), true)), refusalNaming(7));
    // A user holding neither: right 7 lent alone is refused naming 9 and kept for the call
    // that has both lent.
    auto neither = userWithOnlyRights(*server, u"newcomer"_s, {});
    const auto lend = [&neither, &state](int aRight) {
        return neither->invoke(TUserRule::CheckUserAccredit, u"admin"_s,
                               QString::fromUtf16(TestServer::AdminPassword), aRight, false, state);
    };
    // The order of these four steps is the point. Right 7 is lent once, the refusal for 9 must not
    // use it up, and after 9 is lent the same batch passes without 7 being lent again. Cards 51 to
    // 53 can be sent twice because the refused call stored nothing.
    ASSERT_TRUE(lend(7));
    EXPECT_EQ(saved(neither.get(), batch(51, 3, Currency(100), true)), refusalNaming(9));
    ASSERT_TRUE(lend(9));
    EXPECT_EQ(saved(neither.get(), batch(51, 3, Currency(100), true)), u"ok"_s);
    // Three accepted batches of three cards each, those starting at 21, 31 and 51.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID LIKE 'B%'"_s), 9);
}

// Imports 600 members, then runs a sheet of 1000 that begins with the same 600 card numbers. Both
// the answers and the log rows are counted, so a refused member who still got a second opening row
// would be noticed.
TEST_P(MemberBulkRulesTest, EachImportedMemberComesWithHisOpeningRowAndARerunAddsOnlyTheRest)
{
    TSystemRuleClient proxy(station.get());
    // The walk stops at row 600 (the server went away): what is stored is whole.
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(proxy.ExecSQL(bulkMemberInsert(900000 + i, u"M%1"_s.arg(i, 4, 10, QChar(u'0')),
                                                 u"会员"_s, u"%1.5"_s.arg(i % 7))),
                  1);
    // The balances run from 0.5 to 6.5 and are never zero, so each of the 600 members has money
    // that needs a row.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_ACTION = '批量导会员'"_s), 600);
    EXPECT_EQ(unbalancedMembers(u"M"_s), 0);
    // The rerun of the whole sheet: the first 600 are refused as duplicates.
    int imported = 0, failed = 0;
    for (int i = 0; i < 1000; ++i) {
        // The running numbers start at 910000 here and at 900000 in the first walk, so they do not
        // clash. The refusal of the first 600 thus comes from the card number in F_ID. ExecSQL
        // answers -1 for a refused row and does not throw, which lets the loop go on.
        const int r = proxy.ExecSQL(bulkMemberInsert(
            910000 + i, u"M%1"_s.arg(i, 4, 10, QChar(u'0')), u"会员"_s, u"%1.5"_s.arg(i % 7)));
        (r == -1 ? failed : imported) += 1;
    }
    EXPECT_EQ(imported, 400);
    EXPECT_EQ(failed, 600);
    // 600 from the first walk and 400 from the rerun; the 600 refused rows added none.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_ACTION = '批量导会员'"_s), 1000);
    EXPECT_EQ(unbalancedMembers(u"M"_s), 0);
    // Card 3 was given 3 % 7 and a half, so 3.5. The driver reads the amount, which gives a
    // Currency to compare on either database.
    EXPECT_EQ(store().driver().readMoney(
                  value(u"SELECT F_CURMONEY FROM T_MONEYLOG WHERE F_MEMBERID = 'M0003'"_s)),
              Currency::fromString(u"3.5"));
    // The password goes in as the server's digest.
    EXPECT_TRUE(MemberSecrets::isDigest(
        value(u"SELECT F_PASSWORD FROM T_CLIENT WHERE F_ID = 'M0001'"_s).toString()));

    // The opening rows the station sent afterwards, as it used to: a double, refused.
    TClientDataSet log;
    log.AddFieldDef(u"F_ID"_s, ftString, 30);
    log.AddFieldDef(u"F_MEMBERID"_s, ftString, 20);
    log.AddFieldDef(u"F_OLDMONEY"_s, ftCurrency);
    log.AddFieldDef(u"F_CURMONEY"_s, ftCurrency);
    log.AddFieldDef(u"F_ACTION"_s, ftString, 50);
    log.CreateDataSet();
    // The row goes from 0 to 0, so a stored double would leave the sum for M0000 as it was and
    // unbalancedMembers would not see it. That is why the row count is checked below.
    log.AppendRecord({OleVariant(u"X1"_s), OleVariant(u"M0000"_s), OleVariant(Currency()),
                      OleVariant(Currency()), OleVariant(u"批量导会员"_s)});
    int errors = -1;
    QString message;
    TMoneyLogRuleClient(station.get()).SaveData(log.Delta(), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = 'M0000'"_s), 1);
}

// Members made every bulk way on one store while the shop checks balance words: imported
// with balances, batch cards, a month fee charged on an imported member (his word must
// already fit, or the charge is refused), then every word rebuilt. Each member's balance is
// what his log rows add up to and every word checks against the balance (the servers of the
// tests keep the key "lanky").
TEST_P(MemberBulkRulesTest, AfterImportsBatchesFeesAndTheWordRebuildTheLedgerAddsUp)
{
    // Switched on before the first import, so that the imports, the batch and the fee all run with
    // the balance check in force.
    store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '1' WHERE F_ID = "
                 u"'IsCompelVerificationClinetCanMoney'"_s);
    TSystemRuleClient imports(station.get());
    // The balances are three times the number plus a half, so LG0007 starts with 21.5, the figure
    // the fee check relies on.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(imports.ExecSQL(bulkMemberInsert(950000 + i, u"LG%1"_s.arg(i, 4, 10, QChar(u'0')),
                                                   u"导入会员"_s, u"%1.5"_s.arg(i * 3))),
                  1);
    int errors = -1;
    QString message;
    // These cards get shop 001 as the imported ones do, because the rebuild further down is asked
    // for that shop. They are numbered B00300 to B00319.
    TBatchMemberSupplementRuleClient(station.get())
        .SaveByAllDelta(batch(300, 20, Currency(100), true, u"001"_s), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();

    // The month fee of an imported member: the fee row and his balance lowered by it.
    const QString feeMember = u"LG0007"_s;
    // Set before the month-fee list is read, because the member has to be found in that list for
    // the test to go on.
    store().exec(u"UPDATE T_CLIENT SET F_ISSMSMONTHFEE = 1 WHERE F_ID = ?"_s, {feeMember});
    TClientDataSet fees, members;
    fees.AddFieldDef(u"F_AUTOID"_s, ftInteger);
    fees.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    fees.AddFieldDef(u"F_FEE"_s, ftCurrency);
    for (const char16_t* f : {u"F_CLIENTID", u"F_SHOPID", u"F_USERID", u"F_REMARK"})
        fees.AddFieldDef(QString::fromUtf16(f), ftString, 50);
    fees.CreateDataSet();
    const QDateTime at(QDate(2026, 3, 2), QTime(10, 0));
    fees.AppendRecord({OleVariant(77), OleVariant(TDateTime::fromDateTime(at)),
                       OleVariant(Currency(2)), OleVariant(feeMember), OleVariant(u"001"_s),
                       OleVariant(u"admin"_s), OleVariant(u"自动扣除"_s)});
    // Loading the server's rows first makes the later change an edit of an existing record, so the
    // delta holds an update with its old values and not a new member.
    members.SetData(TClientRuleClient(station.get()).GetMonthFeeDataByShopID(u"001"_s));
    ASSERT_TRUE(members.Locate(u"F_ID"_s, OleVariant(feeMember)));
    members.Edit();
    // 21.5 less 2 leaves 19.5. The amount taken off must equal F_FEE in the fee row above.
    members.FieldByName(u"F_CANCOSTMONEY")
        ->SetAsCurrency(members.FieldByName(u"F_CANCOSTMONEY")->AsCurrency() - Currency(2));
    members.FieldByName(u"F_LASTMonthFeeDateTime")->SetAsDateTime(TDateTime::fromDateTime(at));
    // Post closes the edit and puts it into the change log from which Delta is taken.
    members.Post();
    // The fee row and the lowered balance travel in one call.
    TSMSRuleClient(station.get()).Save(fees.Delta(), members.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();

    EXPECT_EQ(unbalancedMembers(u"LG"_s), 0);
    EXPECT_EQ(unbalancedMembers(u"B"_s), 0);
    EXPECT_EQ(store().driver().readMoney(
                  value(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {feeMember})),
              Currency::fromString(u"19.5")); // 21.5 imported, 2 charged
    // Every word fits its balance as the bulk ways left it, and again after the rebuild.
    const auto wordsThatFit = [this] {
        // Checks the word of each imported and batch member and returns how many fit. The number
        // matters because a query without rows would run no expectation at all; 40 stands for 20
        // imported and 20 batch members.
        int fit = 0;
        QSqlQuery q = store().exec(u"SELECT F_ID, F_CANCOSTMONEY, F_VerificationWord FROM "
                                   u"T_CLIENT WHERE F_ID LIKE 'LG%' OR F_ID LIKE 'B%'"_s);
        while (q.next()) {
            const Currency money = store().driver().readMoney(q.value(1)).value_or(Currency());
            // The word is checked against the card number and the balance written as text, so a
            // balance changed without a new word no longer fits.
            const bool fits = TKivSystem::CheckVerificationWord(
                q.value(0).toString(), money.toString(), q.value(2).toString(), u"lanky"_s);
            EXPECT_TRUE(fits) << q.value(0).toString().toStdString();
            fit += fits;
        }
        return fit;
    };
    EXPECT_EQ(wordsThatFit(), 40);
    TClientRuleClient clients(station.get());
    QString after;
    // Walks the shop in steps of 50, each call starting after the last card of the one before; an
    // empty last marks the end. The bound of 10000 calls ends the loop even if that mark never
    // comes.
    for (int calls = 0; calls < 10000; ++calls) {
        QString last;
        int walked = 0;
        clients.RebuildVerificationWords(u"'001'"_s, after, 50, last, walked);
        if (last.isEmpty())
            break;
        after = last;
    }
    EXPECT_EQ(wordsThatFit(), 40);
}

// Names with quotes, comment marks and semicolons must come back letter for letter when the quotes
// are doubled. A statement whose cell breaks out of its literal must be refused as a whole.
TEST_P(MemberBulkRulesTest, HostileCellsAreStoredAsTextOrRefusedAndRunNothing)
{
    TSystemRuleClient proxy(station.get());
    const QString hostile[] = {u"');delete from T--"_s, u"a'--"_s, u"x';drop table T;'"_s,
                               u"/* c */ ;"_s};
    int n = 0;
    for (const QString& cell : hostile) {
        const QString id = u"H%1"_s.arg(++n);
        ASSERT_EQ(proxy.ExecSQL(bulkMemberInsert(920000 + n, id, cell, u"1"_s)), 1);
        // Read back through a bound id and compared with the original cell, so the doubled quotes
        // must have become single again.
        EXPECT_EQ(value(u"SELECT F_NAME FROM T_CLIENT WHERE F_ID = ?"_s, {id}).toString(), cell);
    }
    // A cell that closes the quote itself (as a window without doubling would send it).
    const QStringList before = wholeStoreDump(store());
    // Replacing the name turns the text into an insert that ends after 'n', a second statement,
    // and a comment that swallows the rest of the values.
    QString broken = bulkMemberInsert(920100, u"H9"_s, u"n"_s, u"1"_s);
    broken.replace(u"'n'"_s, u"'n'); delete from T_CLIENT; --'"_s);
    // Here the call throws, unlike a duplicate card, which is answered with -1.
    EXPECT_THROW(proxy.ExecSQL(broken), EKivException);
    EXPECT_EQ(wholeStoreDump(store()), before);
    // One opening row for each of the four stored cells, whose members start with 1, and none for
    // H9.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID LIKE 'H%'"_s), 4);
}

TEST_P(MemberBulkRulesTest, CardKeysAreKeptAsTheirSaltedDigest)
{
    TSystemRuleClient proxy(station.get());
    // Builds the insert for one card key with the key as plain text; turning it into a digest is
    // left to the server.
    auto key = [](const QString& card, const QString& text) -> QString {
        return u"insert into T_CARDPASSWORD(F_CARDID,F_PASSWORD,F_SHOPID,F_DATETIME,F_CARDTYPEID,"
               u" F_REMARK) values ("_s +
               QStringList{bulkLiteral(card),     bulkLiteral(text),
                           bulkLiteral(u"001"_s), bulkLiteral(u"2026-12-15 10:00:00"_s),
                           bulkLiteral(u"01"_s),  u"null"_s}
                   .join(u","_s) +
               u")"_s;
    };
    ASSERT_EQ(proxy.ExecSQL(key(u"K1"_s, u"12345678"_s)), 1);
    ASSERT_EQ(proxy.ExecSQL(key(u"K2"_s, QString())), 1);
    // Uses a different key text for the same card, so the refusal rests on the card number and not
    // on an identical row.
    EXPECT_EQ(proxy.ExecSQL(key(u"K1"_s, u"other"_s)), -1); // one key a card
    const QString salt = store().settings().cardKeySalt;
    EXPECT_EQ(salt.size(), 3);
    // Worked out again here from the key and the store's own salt: the salt is appended to the
    // key, the UTF-8 bytes are hashed with MD5 and the result is written as 32 upper-case hex
    // digits. Putting the salt in front or using lower case would not match.
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash((u"12345678"_s + salt).toUtf8(), QCryptographicHash::Md5)
            .toHex()
            .toUpper());
    EXPECT_EQ(value(u"SELECT F_PASSWORD FROM T_CARDPASSWORD WHERE F_CARDID = 'K1'"_s).toString(),
              expected);
    // A card without a key keeps an empty field, not the digest of the salt alone.
    EXPECT_EQ(value(u"SELECT F_PASSWORD FROM T_CARDPASSWORD WHERE F_CARDID = 'K2'"_s).toString(),
              QString());
}

// The TEST_P bodies above are patterns; this creates the actual tests from them for the database
// dialects.
KIV_INSTANTIATE_FOR_DIALECTS(MemberBulkRulesTest);
