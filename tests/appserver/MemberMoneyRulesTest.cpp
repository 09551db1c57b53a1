/*
 * Runs change sets against a real application server through its RPC rule clients and checks that
 * member balances, points, arrears and time-card counts move exactly as the sets declare or not at
 * all. The fixture puts two demo members at known values and logs in two stations. Its helpers
 * build client data sets whose deltas carry the old and new values a station would have read and
 * edited. A test sends such a set, looks at the returned error count and message, and then reads
 * the tables directly by SQL, past the RPC layer. Many steps build on the balance the step before
 * left behind, so their order within a test matters.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "core/AppServer.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "proxies/ArrearageRuleClient.h"
#include "proxies/BatchMemberSupplementRuleClient.h"
#include "proxies/CardChangeRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/IntegralChangeRuleClient.h"
#include "proxies/SupplementAmountRuleClient.h"
#include "proxies/SupplementRuleClient.h"
#include "store/UserPassword.h"

#include "Currency.h"
#include "DateTime.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <thread>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The giving card and the receiving card in the transfer tests; recharges and debts built by the
// helpers belong to kOld. Several count queries spell out 'A0000001' and 'A0000002' as text, so a
// change to these constants has to be made there as well.
const QString kOld = u"A0000001"_s;
const QString kNew = u"A0000002"_s;

// One field of a row a test builds: its name, type and value.
struct Cell
{
    // A plain pointer to UTF-16 text that the cell does not own. The tests pass u"" literals,
    // which live as long as the program; a pointer into a temporary QString would dangle once the
    // row is built.
    const char16_t* name;
    TFieldType type;
    OleVariant value;
};

// The real server on SQLite and PostgreSQL, two demo members with 100 each and two
// stations on loopback connections of their own.
class MemberMoneyRulesTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so control comes back
        // here. Without this check the lines below would go on to use a server and store that a
        // skipped run may not have.
        if (IsSkipped())
            return;
        // Both cards start at money 100, points 10 and arrears 0. The sets below quote these
        // figures as their old values, for example members({{kOld, {100, 10}}}, ...), so changing
        // them here makes the sets stale and turns expected saves into refusals.
        for (const QString& id : {kOld, kNew})
            store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = ?, "
                         u"F_ARREARAGEMONEY = ? WHERE F_ID = ?"_s,
                         {money(Currency(100)), money(Currency(10)), money(Currency()), id});
        // Each station gets a transport and a login of its own, so the server sees two sessions.
        // The concurrency tests need that: b can save a set built from a balance that a has
        // changed meanwhile.
        for (auto* c : {&a, &b}) {
            *c = std::make_unique<RpcClient>(
                std::make_unique<RpcTcpTransport>(server->clientSettings()));
            (*c)->open();
            server->logIn(**c);
        }
    }

    Store& store() { return server->server().store(); }
    QVariant money(Currency c) { return store().driver().moneyValue(c); }
    // The column name is put into the SQL text because an identifier cannot be bound as a
    // parameter; the id is bound. A missing member fails the expectation without ending the test.
    // A value the driver reads as no money comes back as 0, so an expected 0 does not tell a NULL
    // column from a stored zero.
    Currency stored(const QString& id, const QString& column = u"F_CANCOSTMONEY"_s)
    {
        QSqlQuery q = store().exec(u"SELECT %1 FROM T_CLIENT WHERE F_ID = ?"_s.arg(column), {id});
        EXPECT_TRUE(q.next());
        return store().driver().readMoney(q.value(0)).value_or(Currency());
    }
    // The old card's row number, with its name and state as the card change sets read them.
    int oldNumber()
    {
        // Asking for the number also writes to the row. replacementSet claims to have read the
        // name "旧卡" and the state "正常", so the stored row has to hold just these when the set is
        // sent. The call belongs before the save, since it would set a card stopped by a
        // replacement back to normal.
        store().exec(u"UPDATE T_CLIENT SET F_NAME = '旧卡', F_STATE = '正常' WHERE F_ID = ?"_s,
                     {kOld});
        return count(u"SELECT F_AUTOID FROM T_CLIENT WHERE F_ID = 'A0000001'"_s);
    }
    // Gives the first column of the first row as an integer, which serves COUNT(*) as well as a
    // single number such as F_AUTOID. A query without rows gives -1, so it cannot pass for a count
    // of 0.
    int count(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // New rows of one table.
    static OleVariant inserted(const QList<QList<Cell>>& rows)
    {
        TClientDataSet ds;
        // The first row alone defines the fields, so the list must not be empty and further rows
        // need the same cells in the same order. Strings get a width of 50; the other types take
        // 0.
        for (const Cell& c : rows.first())
            ds.AddFieldDef(QString::fromUtf16(c.name), c.type, c.type == ftString ? 50 : 0);
        ds.CreateDataSet();
        for (const QList<Cell>& row : rows) {
            std::vector<OleVariant> values;
            for (const Cell& c : row)
                values.push_back(c.value);
            ds.AppendRecord(values);
        }
        // The change log is not merged here, so the appended rows are still pending and Delta()
        // reports them as inserts.
        return ds.Delta();
    }
    // Members read with these balances (money, points) and changed to those.
    static OleVariant members(const QList<std::pair<QString, std::pair<Currency, Currency>>>& aFrom,
                              const QList<std::pair<Currency, Currency>>& aTo)
    {
        TClientDataSet ds;
        ds.AddFieldDef(u"F_ID"_s, ftString, 20);
        ds.AddFieldDef(u"F_CANCOSTMONEY"_s, ftCurrency);
        ds.AddFieldDef(u"F_INTEGRAL"_s, ftCurrency);
        ds.CreateDataSet();
        for (const auto& m : aFrom)
            ds.AppendRecord(
                {OleVariant(m.first), OleVariant(m.second.first), OleVariant(m.second.second)});
        // Merging makes the appended rows the unchanged originals. The edits below then appear in
        // the delta as modifications holding both the old and the new value; without the merge the
        // members would be sent as new rows.
        ds.MergeChangeLog();
        // aTo is matched to aFrom by position and must be at least as long. With aFrom {kOld,
        // {100, 10}} and aTo {300, 10}, the delta says that the money was read at 100 and becomes
        // 300, while the points stay 10.
        int i = 0;
        for (ds.First(); !ds.Eof(); ds.Next(), ++i) {
            ds.Edit();
            ds.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(aTo[i].first);
            ds.FieldByName(u"F_INTEGRAL")->SetAsCurrency(aTo[i].second);
            ds.Post();
        }
        return ds.Delta();
    }
    // Log ids count up over the whole test (L1, L2 and so on), so two sets built in one test do
    // not collide on them. This also means that a recharge built a second time with the same
    // number carries another log id, and the retry checks expect it to be taken as the same
    // recharge.
    OleVariant logs(const QList<std::tuple<QString, Currency, Currency>>& rows)
    {
        QList<QList<Cell>> cells;
        for (const auto& [member, from, to] : rows)
            cells << QList<Cell>{{u"F_ID", ftString, OleVariant(u"L%1"_s.arg(++m_logs))},
                                 {u"F_MEMBERID", ftString, OleVariant(member)},
                                 {u"F_OLDMONEY", ftCurrency, OleVariant(from)},
                                 {u"F_CURMONEY", ftCurrency, OleVariant(to)},
                                 {u"F_ACTION", ftString, OleVariant(u"充值"_s)}};
        return inserted(cells);
    }
    static OleVariant changeSet(const QList<std::pair<QString, OleVariant>>& rows)
    {
        return changeSetOf(rows);
    }
    // A recharge of aMoney (negative for a reversal of aReverses) that leaves the member at
    // aAfter.
    // aWithNumber false: the row leaves its number (F_AUTOID) Null.
    OleVariant recharge(int aNumber, Currency aMoney, Currency aBefore, Currency aAfter,
                        int aReverses = 0, std::optional<Currency> aPaid = {},
                        bool aWithNumber = true)
    {
        // The text id follows from the number: 501 becomes R501 and its payment P501. A reversal
        // names its partner by both forms, the number 501 and the text R501, and with aReverses 0
        // both fields stay Null.
        const QString id = u"R%1"_s.arg(aNumber);
        // The fixed time, 1 December 2026 at 10:00 in shop 001, is what the day-lock tests aim at:
        // their lock covers that day in that shop. A change of the date or the shop here would
        // make those refusals disappear.
        QList<Cell> row = {
            {u"F_AUTOID", ftInteger, aWithNumber ? OleVariant(aNumber) : OleVariant()},
            {u"F_ID", ftString, OleVariant(id)},
            {u"F_CLIENTID", ftString, OleVariant(kOld)},
            {u"F_SHOPID", ftString, OleVariant(u"001"_s)},
            {u"F_DATETIME", ftDateTime,
             OleVariant(TDateTime::fromDateTime(QDateTime(QDate(2026, 12, 1), QTime(10, 0))))},
            {u"F_MONEY", ftCurrency, OleVariant(aMoney)},
            {u"F_CANCOSTMONEY", ftCurrency, OleVariant(aMoney)},
            {u"F_CLIENTCANCOSTMONEY", ftCurrency, OleVariant(aAfter)},
            {u"F_TYPE", ftString, OleVariant(u"现金"_s)},
            {u"F_USERID", ftString, OleVariant(u"admin"_s)},
            {u"F_UNSUPPLEMENTID", ftInteger, aReverses ? OleVariant(aReverses) : OleVariant()},
            {u"F_UNSUPPLEMENTIID", ftString,
             aReverses ? OleVariant(u"R%1"_s.arg(aReverses)) : OleVariant()},
        };
        // The payment equals the recharge unless aPaid says otherwise. That is how a test sends
        // amounts that do not add up, such as a recharge of 50 with a payment of 40.
        const OleVariant payment =
            inserted({{{u"F_ID", ftString, OleVariant(u"P%1"_s.arg(aNumber))},
                       {u"F_TYPE", ftString, OleVariant(u"现金"_s)},
                       {u"F_Money", ftCurrency, OleVariant(aPaid.value_or(aMoney))},
                       {u"F_SUPPLEMENTID", ftString, OleVariant(id)}}});
        // The four tables describe one movement from four sides: the recharge with the balance it
        // leaves, its payment, the member's change and the balance log. aBefore and aAfter feed
        // both the member and the log row, while the points are sent as read and unchanged at 10,
        // so the member must hold 10 points when the set is saved.
        return changeSet(
            {{u"T_SUPPLEMENT"_s, inserted({row})},
             {u"T_SUPPLEMENTPAYMENT"_s, payment},
             {u"T_CLIENT"_s, members({{kOld, {aBefore, Currency(10)}}}, {{aAfter, Currency(10)}})},
             {u"T_MONEYLOG"_s, logs({{kOld, aBefore, aAfter}})}});
    }
    // A debt (aBackID empty) or a repayment of aBackID entered at aOn, due at aDue, with the
    // member's arrears read at aFrom and sent as aTo.
    OleVariant debtSet(const QString& aID, Currency aMoney, const QString& aBackID, Currency aFrom,
                       Currency aTo, const QDateTime& aOn, const QDateTime& aDue = {},
                       const QString& aMember = kOld)
    {
        // An empty aBackID alone decides that the row is a debt; the type text and F_BACKID follow
        // from it. The state is sent as "未还清" in both cases, and an invalid aDue leaves the due
        // date Null.
        const bool debt = aBackID.isEmpty();
        const OleVariant row =
            inserted({{{u"F_ID", ftString, OleVariant(aID)},
                       {u"F_TYPE", ftString, OleVariant(debt ? u"欠款"_s : u"还款"_s)},
                       {u"F_CLIENTID", ftString, OleVariant(kOld)},
                       {u"F_MONEY", ftCurrency, OleVariant(aMoney)},
                       {u"F_STATE", ftString, OleVariant(u"未还清"_s)},
                       {u"F_DATE", ftDateTime, OleVariant(TDateTime::fromDateTime(aOn))},
                       {u"F_BACKDATE", ftDateTime,
                        aDue.isValid() ? OleVariant(TDateTime::fromDateTime(aDue)) : OleVariant()},
                       {u"F_BACKID", ftString, debt ? OleVariant() : OleVariant(aBackID)},
                       {u"F_SHOPID", ftString, OleVariant(u"001"_s)}}});
        // The arrears change is a modification of one member row, read at aFrom and sent as aTo.
        // That row takes aMember while the debt row always names kOld, which lets a case send a
        // debt of one member together with another member's arrears.
        TClientDataSet member;
        member.AddFieldDef(u"F_ID"_s, ftString, 20);
        member.AddFieldDef(u"F_ARREARAGEMONEY"_s, ftCurrency);
        member.CreateDataSet();
        member.AppendRecord({OleVariant(aMember), OleVariant(aFrom)});
        member.MergeChangeLog();
        member.Edit();
        member.FieldByName(u"F_ARREARAGEMONEY")->SetAsCurrency(aTo);
        member.Post();
        return changeSet({{u"T_CLIENT"_s, member.Delta()}, {u"T_ARREARAGE"_s, row}});
    }
    // A missing row gives "(none)", so a deleted debt or repayment can be told from a stored one
    // by the same check that reads its state.
    QString debtState(const QString& aID)
    {
        QSqlQuery q = store().exec(u"SELECT F_STATE FROM T_ARREARAGE WHERE F_ID = ?"_s, {aID});
        return q.next() ? q.value(0).toString() : u"(none)"_s;
    }
    // The count starts at -1, so a call that leaves it unwritten matches neither the expected 0
    // nor the expected 1. The server's words come back through message for the checks on the
    // reason.
    int saveRecharge(RpcClient* station, const OleVariant& set, QString& message)
    {
        int errors = -1;
        TSupplementRuleClient(station).SaveByAllDelta(set, errors, message);
        return errors;
    }

    std::unique_ptr<RpcClient> a;
    std::unique_ptr<RpcClient> b;
    int m_logs = 0;
};

} // namespace

// Follows one member through a chain of saves: 100 plus 200 gives 300, the reversal brings back
// 100, and the refused sets after it must leave 100. Each step quotes the balance the previous one
// left, so a step cannot be moved or dropped without new figures in the later ones.
TEST_P(MemberMoneyRulesTest, ARechargeAndItsReversalPutTheBalanceBackWithTwoLogRows)
{
    QString message;
    ASSERT_EQ(
        saveRecharge(a.get(), recharge(501, Currency(200), Currency(100), Currency(300)), message),
        0)
        << message.toStdString();
    EXPECT_EQ(stored(kOld), Currency(300));
    // The station's retry of the same recharge moves nothing again.
    EXPECT_EQ(
        saveRecharge(a.get(), recharge(501, Currency(200), Currency(100), Currency(300)), message),
        0);
    EXPECT_EQ(stored(kOld), Currency(300));
    // A recharge of a closed day is not taken back until the day is opened again.
    store().exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND F_ID = "
                 u"'IsUseDayReport'"_s);
    // The day lock counts only for a shop that uses the day report, so the setting is switched on
    // for 001. The delete before it removes a value the demo data may hold, leaving one row for
    // this key.
    store().exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES ('001', "
                 u"'IsUseDayReport', '1')"_s);
    // The lock runs from midnight to the next midnight and so contains the 10:00 of the recharge.
    // Its rows are written by SQL, which puts the shop in the locked state without running a day
    // closing.
    const QDateTime day(QDate(2026, 12, 1), QTime(0, 0));
    store().exec(u"INSERT INTO T_DAYLOCK (F_SHOPID, F_DAYSTARTDATETIME, F_DAYENDDATETIME, "
                 u"F_USERID, F_DATETIME) VALUES ('001', ?, ?, 'admin', ?)"_s,
                 {day, day.addDays(1), day.addDays(1)});
    EXPECT_EQ(saveRecharge(a.get(),
                           recharge(502, Currency(-200), Currency(300), Currency(100), 501),
                           message),
              1);
    EXPECT_TRUE(message.contains(u"日结"_s)) << message.toStdString();
    EXPECT_EQ(stored(kOld), Currency(300));
    // The refused reversal must not leave its own row behind. The same number 502 is sent again
    // after the lock is gone, and a leftover row could make that save look like a retry.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_AUTOID = 502"_s), 0);
    store().exec(u"DELETE FROM T_DAYLOCK"_s);
    ASSERT_EQ(saveRecharge(a.get(),
                           recharge(502, Currency(-200), Currency(300), Currency(100), 501),
                           message),
              0)
        << message.toStdString();
    EXPECT_EQ(stored(kOld), Currency(100));
    // Two balance-log rows and two recharge rows remain after four saves and a refusal in between:
    // one pair for the recharge, one for the reversal. The retry of 501 and the refused 502 added
    // none.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT"_s), 2);
    // A recharge is taken back once.
    EXPECT_EQ(saveRecharge(a.get(), recharge(503, Currency(-200), Currency(100), Currency(0), 501),
                           message),
              1);
    EXPECT_EQ(stored(kOld), Currency(100));
    // Payments that do not add up to the amount, or a balance the recharge records that is
    // not the member's, are refused.
    EXPECT_EQ(
        saveRecharge(a.get(),
                     recharge(504, Currency(50), Currency(100), Currency(150), 0, Currency(40)),
                     message),
        1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_AUTOID = 504"_s), 0);
    // Here the member's change and the log row agree on 100 to 150, but the recharge records 999
    // as the balance it leaves. The set is built by hand because recharge() puts one aAfter in all
    // three places.
    EXPECT_EQ(
        saveRecharge(
            a.get(),
            changeSet(
                {{u"T_SUPPLEMENT"_s,
                  inserted({{{u"F_AUTOID", ftInteger, OleVariant(505)},
                             {u"F_CLIENTID", ftString, OleVariant(kOld)},
                             {u"F_MONEY", ftCurrency, OleVariant(Currency(50))},
                             {u"F_CLIENTCANCOSTMONEY", ftCurrency, OleVariant(Currency(999))}}})},
                 {u"T_CLIENT"_s, members({{kOld, {Currency(100), Currency(10)}}},
                                         {{Currency(150), Currency(10)}})},
                 {u"T_MONEYLOG"_s, logs({{kOld, Currency(100), Currency(150)}})}}),
            message),
        1);
    EXPECT_EQ(stored(kOld), Currency(100));
}

// A payment-type change books a recharge's one payment to another type; its amounts stay,
// and the server refuses what the window refuses (several types, the card or credit, the
// same type) and a recharge of a locked day.
TEST_P(MemberMoneyRulesTest, APaymentTypeChangeMovesOnlyTheTypeOfASinglePayment)
{
    // Two recharges set the scene: R601 lifts the balance from 100 to 300 and R602 from 300 to
    // 350. R601 keeps its single payment for the type change, while R602 gets a second one below.
    QString message;
    ASSERT_EQ(
        saveRecharge(a.get(), recharge(601, Currency(200), Currency(100), Currency(300)), message),
        0)
        << message.toStdString();
    ASSERT_EQ(
        saveRecharge(a.get(), recharge(602, Currency(50), Currency(300), Currency(350)), message),
        0)
        << message.toStdString();
    // A second payment row of R602 (an older station wrote one type for two rows).
    store().exec(u"INSERT INTO T_SUPPLEMENTPAYMENT (F_ID, F_SUPPLEMENTID, F_TYPE, F_Money) VALUES "
                 u"('P602B', 'R602', '现金', ?)"_s,
                 {money(Currency(0))});
    TSupplementRuleClient proxy(a.get());
    // Trims the value, so a column padded with blanks compares equal to the plain type name. A
    // missing row gives an empty string, which matches none of the expected types.
    const auto typeOf = [this](const QString& sql) {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toString().trimmed() : QString();
    };
    EXPECT_FALSE(proxy.UpDateSupplementType(u"R601"_s, u"现金"_s, u"TYPE1"_s)) << "the same type";
    EXPECT_FALSE(proxy.UpDateSupplementType(u"R602"_s, u"银行卡"_s, u"TYPE2"_s)) << "two payments";
    EXPECT_EQ(typeOf(u"SELECT F_TYPE FROM T_SUPPLEMENTPAYMENT WHERE F_ID = 'P602'"_s), u"现金"_s);
    // The recharge is marked as paid by the stored-value card directly in the table and set back
    // to cash after the check. Without the reset, the locked-day refusal further down could come
    // from the card type and would prove nothing about the lock.
    store().exec(u"UPDATE T_SUPPLEMENT SET F_TYPE = '储值卡' WHERE F_ID = 'R601'"_s);
    EXPECT_FALSE(proxy.UpDateSupplementType(u"R601"_s, u"银行卡"_s, u"TYPE3"_s))
        << "paid by the card";
    store().exec(u"UPDATE T_SUPPLEMENT SET F_TYPE = '现金' WHERE F_ID = 'R601'"_s);
    store().exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND F_ID = "
                 u"'IsUseDayReport'"_s);
    store().exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES ('001', "
                 u"'IsUseDayReport', '1')"_s);
    const QDateTime day(QDate(2026, 12, 1), QTime(0, 0));
    store().exec(u"INSERT INTO T_DAYLOCK (F_SHOPID, F_DAYSTARTDATETIME, F_DAYENDDATETIME, "
                 u"F_USERID, F_DATETIME) VALUES ('001', ?, ?, 'admin', ?)"_s,
                 {day, day.addDays(1), day.addDays(1)});
    EXPECT_FALSE(proxy.UpDateSupplementType(u"R601"_s, u"银行卡"_s, u"TYPE4"_s)) << "a locked day";
    EXPECT_EQ(typeOf(u"SELECT F_TYPE FROM T_SUPPLEMENT WHERE F_ID = 'R601'"_s), u"现金"_s);
    store().exec(u"DELETE FROM T_DAYLOCK"_s);
    EXPECT_TRUE(proxy.UpDateSupplementType(u"R601"_s, u"银行卡"_s, u"TYPE5"_s));
    // The type is held twice, on the recharge and on its payment row. Both must change together,
    // or the two tables would disagree on how the money came in.
    EXPECT_EQ(typeOf(u"SELECT F_TYPE FROM T_SUPPLEMENT WHERE F_ID = 'R601'"_s), u"银行卡"_s);
    EXPECT_EQ(typeOf(u"SELECT F_TYPE FROM T_SUPPLEMENTPAYMENT WHERE F_ID = 'P601'"_s), u"银行卡"_s);
    // The balance is still 100 + 200 + 50 = 350 and there are two log rows, one per recharge:
    // changing the type moves no money and writes no balance log.
    EXPECT_EQ(stored(kOld), Currency(350));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG"_s), 2);
}

// A reversal set as the records window builds it, for a stored recharge of 200 with its
// points, time-card items and debt: the server takes back exactly what the recharge brought,
// by the shop's points setting, and refuses a set that leaves anything below zero or moves
// another figure; a refused set stores nothing, a repeated one moves nothing again.
TEST_P(MemberMoneyRulesTest, AReversalTakesBackWhatItsRechargeBroughtAndNothingNegative)
{
    // One row of the table drives a whole round: the stored state before, the figures the station
    // sends, and the outcome. A null refusal means that the set must be stored; otherwise it is a
    // part of the message expected.
    struct Case
    {
        const char* what;
        int balance, held, given; // the member's balance and points, the recharge's points
        const char16_t* setting;  // DeSupplementIntegralMinus
        int items;                // the member's remaining count of the 10 bought, -1 none
        int debt;                 // the recharge's open debt (the member's arrears)
        int newBalance, newPoints, itemsAfter, debtAfter;
        const char16_t* refusal;
    };
    // The recharge is always 200, so 500 becomes 300 and 100 would become -100. With 30 points
    // held and 50 to take back, the set sends 0 (take what is there) or -20 (go below zero), and
    // the shop's setting decides which is accepted. For time cards, 4 left of 10 bought gives -6,
    // and an itemsAfter of 5 takes back 5 where 10 are due.
    const Case cases[] = {
        {"plain", 500, 30, 20, u"0", -1, 0, 300, 10, 0, 0, nullptr},
        {"points short, refused by setting 0", 500, 30, 50, u"0", -1, 0, 300, 0, 0, 0,
         u"当前设置[不允许对此类充值记录进行反充值操作]"},
        {"points short, setting 1 takes all", 500, 30, 50, u"1", -1, 0, 300, 0, 0, 0, nullptr},
        {"points short, setting 1 sent below zero", 500, 30, 50, u"1", -1, 0, 300, -20, 0, 0,
         u"F_INTEGRAL 不能为负数"},
        {"points short, setting 2 below zero", 500, 30, 50, u"2", -1, 0, 300, -20, 0, 0, nullptr},
        {"time card partly used", 500, 0, 0, u"0", 4, 0, 300, 0, -6, 0, u"F_AMOUNT 不能为负数"},
        {"time card unused", 500, 0, 0, u"0", 10, 0, 300, 0, 0, 0, nullptr},
        {"time card taken back short", 500, 0, 0, u"0", 10, 0, 300, 0, 5, 0, u"次卡次数变化"},
        {"open debt settled", 500, 0, 0, u"0", -1, 100, 300, 0, 0, 0, nullptr},
        {"open debt left", 500, 0, 0, u"0", -1, 100, 300, 0, 0, 100, u"欠款变化"},
        {"balance below zero", 100, 0, 0, u"0", -1, 0, -100, 0, 0, 0, u"不能为负数"},
    };
    const QDateTime on(QDate(2026, 12, 1), QTime(10, 0));
    // Rounds are ten numbers apart, 710 to 810, because the recharges of earlier rounds stay in
    // the table. Within a round n is the recharge, n + 1 its reversal and n + 2 the second attempt
    // at one.
    int n = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        n += 10;
        const QString original = u"R%1"_s.arg(n);
        const QString reversal = u"R%1"_s.arg(n + 1);
        // The time-card holdings are cleared because a round may have left some, and they would
        // count among the member's items in the next. The setting and the member's figures are
        // likewise rewritten below, so a round does not depend on the result of the one before.
        store().exec(u"DELETE FROM T_MEMBERBYTIME"_s);
        store().exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND F_ID = "
                     u"'DeSupplementIntegralMinus'"_s);
        store().exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES "
                     u"('001', 'DeSupplementIntegralMinus', ?)"_s,
                     {QString::fromUtf16(c.setting)});
        store().exec(
            u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = ?, F_ARREARAGEMONEY "
            u"= ? WHERE F_ID = ?"_s,
            {money(Currency(c.balance)), money(Currency(c.held)), money(Currency(c.debt)), kOld});
        // The original recharge is written by SQL, as if stored earlier, with the points, items
        // and debt the case needs. F_FACTMONEY is what was really paid: with a debt of 100 it is
        // 200 - 100 = 100.
        store().exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_DATETIME, F_MONEY, "
                     u"F_FACTMONEY, F_CANCOSTMONEY, F_USERID, F_DEDUCT, F_CLIENTCANCOSTMONEY, "
                     u"F_SHOPID, F_TYPE, F_SUPPLEMENTTYPE, F_INTEGRAL) VALUES (?, ?, ?, ?, ?, ?, "
                     u"?, 'admin', 0, ?, '001', '现金', '续充', ?)"_s,
                     {n, original, kOld, on, money(Currency(200)), money(Currency(200 - c.debt)),
                      money(Currency(200)), money(Currency(c.balance)), money(Currency(c.given))});
        store().exec(u"INSERT INTO T_SUPPLEMENTPAYMENT (F_ID, F_SUPPLEMENTID, F_TYPE, F_Money) "
                     u"VALUES (?, ?, '现金', ?)"_s,
                     {u"P%1"_s.arg(n), original, money(Currency(200))});
        // Two tables play different parts: T_SUPPLEMENTBYTIME keeps the 10 the recharge brought,
        // T_MEMBERBYTIME what the member has left of them. With c.items at 4 he has used 6, and
        // taking back 10 would need -6.
        if (c.items >= 0) {
            store().exec(
                u"INSERT INTO T_SUPPLEMENTBYTIME (F_AUTOID, F_ID, F_SUPPLEMENTID, "
                u"F_SUPPLEMENTAUTOID, F_GOODSID, F_PRICE, F_AMOUNT) VALUES (?, ?, ?, ?, "
                u"'0001', ?, ?)"_s,
                {n, u"B%1"_s.arg(n), original, n, money(Currency(20)), money(Currency(10))});
            store().exec(u"INSERT INTO T_MEMBERBYTIME (F_AUTOID, F_ID, F_MEMBERID, F_GOODSID, "
                         u"F_PRICE, F_AMOUNT) VALUES (?, ?, ?, '0001', ?, ?)"_s,
                         {n, u"M%1"_s.arg(n), kOld, money(Currency(20)), money(Currency(c.items))});
        }
        // The debt row points to the recharge through F_SUPPLEMENTID. That link is what makes it
        // this recharge's debt, which the reversal has to settle.
        if (c.debt)
            store().exec(u"INSERT INTO T_ARREARAGE (F_ID, F_CLIENTID, F_TYPE, F_MONEY, F_STATE, "
                         u"F_DATE, F_SUPPLEMENTID, F_SHOPID) VALUES (?, ?, '欠款', ?, '未还清', "
                         u"?, ?, '001')"_s,
                         {u"D%1"_s.arg(n), kOld, money(Currency(c.debt)), on, original});

        // The set: the reversed recharge naming its partner, the reversal, its payment, the
        // member, the balance log, the counts and the debt's repayment.
        TClientDataSet rec;
        // The recharge is read back through the server, so the data set has the fields and values
        // a station would really hold. The reversal is then made as a copy of that record.
        rec.SetData(TSupplementRuleClient(a.get()).GetByAutoID(original));
        ASSERT_EQ(rec.RecordCount(), 1);
        // The values are copied before the original is edited. The reversal therefore starts from
        // the recharge as stored and does not pick up the partner id that is written into the
        // original next.
        std::vector<OleVariant> values;
        for (int f = 0; f < rec.FieldCount(); ++f)
            values.push_back(rec.Field(f)->Value());
        // The fetched row is modified and the copy appended, so one delta carries both a
        // modification (the original naming its reversal) and an insert (the reversal naming its
        // original).
        rec.Edit();
        rec.FieldByName(u"F_UNSUPPLEMENTIID"_s)->SetAsString(reversal);
        rec.Post();
        rec.AppendRecord(values);
        rec.Edit();
        // Writes to the current record, which is the appended copy in edit state. Fields not set
        // here, such as the member and the shop, keep the recharge's values.
        const auto set = [&rec](const char16_t* f, const OleVariant& v) {
            rec.FieldByName(QString::fromUtf16(f))->SetValue(v);
        };
        set(u"F_AUTOID", OleVariant(n + 1));
        set(u"F_ID", OleVariant(reversal));
        for (const char16_t* f : {u"F_MONEY", u"F_CANCOSTMONEY"})
            set(f, OleVariant(Currency(-200)));
        set(u"F_FACTMONEY", OleVariant(Currency(c.debt - 200)));
        set(u"F_INTEGRAL", OleVariant(Currency(-c.given)));
        set(u"F_CLIENTCANCOSTMONEY", OleVariant(Currency(c.newBalance)));
        set(u"F_SUPPLEMENTTYPE", OleVariant(u"反充值"_s));
        set(u"F_UNSUPPLEMENTIID", OleVariant(original));
        rec.Post();
        TClientDataSet member;
        // The member comes from the server too, so the old values in the delta are what the table
        // holds. The new ones are taken from the case as they stand, even when they are negative,
        // since refusing them is the server's part.
        member.SetData(TClientRuleClient(a.get()).GetByID(kOld));
        member.Edit();
        member.FieldByName(u"F_CANCOSTMONEY"_s)->SetAsCurrency(Currency(c.newBalance));
        member.FieldByName(u"F_INTEGRAL"_s)->SetAsCurrency(Currency(c.newPoints));
        member.FieldByName(u"F_ARREARAGEMONEY"_s)->SetAsCurrency(Currency(c.debtAfter));
        member.Post();
        QList<std::pair<QString, OleVariant>> rows{
            {u"T_SUPPLEMENT"_s, rec.Delta()},
            {u"T_SUPPLEMENTPAYMENT"_s,
             inserted({{{u"F_ID", ftString, OleVariant(u"P%1"_s.arg(n + 1))},
                        {u"F_TYPE", ftString, OleVariant(u"现金"_s)},
                        {u"F_Money", ftCurrency, OleVariant(Currency(-200))},
                        {u"F_SUPPLEMENTID", ftString, OleVariant(reversal)}}})},
            {u"T_CLIENT"_s, member.Delta()},
            {u"T_MONEYLOG"_s, logs({{kOld, Currency(c.balance), Currency(c.newBalance)}})}};
        // The holding is sent as read at c.items and changed to c.itemsAfter. The small data set
        // has just the number, the id and the amount, which shows the changed row without the
        // other columns.
        if (c.items >= 0) {
            TClientDataSet items;
            items.AddFieldDef(u"F_AUTOID"_s, ftInteger);
            items.AddFieldDef(u"F_ID"_s, ftString, 20);
            items.AddFieldDef(u"F_AMOUNT"_s, ftCurrency);
            items.CreateDataSet();
            items.AppendRecord(
                {OleVariant(n), OleVariant(u"M%1"_s.arg(n)), OleVariant(Currency(c.items))});
            items.MergeChangeLog();
            items.Edit();
            items.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(Currency(c.itemsAfter));
            items.Post();
            rows.push_back({u"T_MEMBERBYTIME"_s, items.Delta()});
        }
        // The repayment is sent for the full debt in both debt cases. In "open debt left" the
        // member's arrears nevertheless stay at 100, so the set contradicts itself and must be
        // refused.
        if (c.debt)
            rows.push_back(
                {u"T_ARREARAGE1"_s,
                 inserted({{{u"F_ID", ftString, OleVariant(u"D%1B"_s.arg(n))},
                            {u"F_TYPE", ftString, OleVariant(u"还款"_s)},
                            {u"F_CLIENTID", ftString, OleVariant(kOld)},
                            {u"F_MONEY", ftCurrency, OleVariant(Currency(c.debt))},
                            {u"F_STATE", ftString, OleVariant(u"已还清"_s)},
                            {u"F_DATE", ftDateTime, OleVariant(TDateTime::fromDateTime(on))},
                            {u"F_BACKID", ftString, OleVariant(u"D%1"_s.arg(n))},
                            {u"F_SHOPID", ftString, OleVariant(u"001"_s)}}})});
        // The whole set is kept in one value, because the retry below has to send the identical
        // packet again, log id included.
        const OleVariant whole = changeSet(rows);
        QString message;
        const int errors = saveRecharge(a.get(), whole, message);
        // A template with two places: recharge id, then partner id. Called in both orders after a
        // stored reversal, it proves that the link is written on both rows.
        const QString partner = u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_ID = '%1' AND "
                                u"F_UNSUPPLEMENTIID = '%2'"_s;
        if (c.refusal) {
            EXPECT_EQ(errors, 1);
            EXPECT_TRUE(message.contains(QString::fromUtf16(c.refusal))) << message.toStdString();
            // A refusal has to undo the whole set: balance and points are as before, the reversal
            // row is absent, and the original does not name a partner that was never stored.
            EXPECT_EQ(stored(kOld), Currency(c.balance));
            EXPECT_EQ(stored(kOld, u"F_INTEGRAL"_s), Currency(c.held));
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_ID = '%1'"_s.arg(reversal)),
                      0);
            EXPECT_EQ(count(partner.arg(original, reversal)), 0);
            continue;
        }
        ASSERT_EQ(errors, 0) << message.toStdString();
        EXPECT_EQ(stored(kOld), Currency(c.newBalance));
        EXPECT_EQ(stored(kOld, u"F_INTEGRAL"_s), Currency(c.newPoints));
        EXPECT_EQ(stored(kOld, u"F_ARREARAGEMONEY"_s), Currency(c.debtAfter));
        EXPECT_EQ(count(partner.arg(original, reversal)), 1);
        EXPECT_EQ(count(partner.arg(reversal, original)), 1);
        // The station's retry after a lost answer moves nothing again; a second reversal of
        // the same recharge is refused.
        EXPECT_EQ(saveRecharge(a.get(), whole, message), 0) << message.toStdString();
        EXPECT_EQ(stored(kOld), Currency(c.newBalance));
        // The further attempt fits the plain case only: its figures are fixed at 300 to 100 with
        // 10 points, which is the state that round leaves. It uses the new number n + 2, so it
        // cannot pass as a retry, and it is refused because recharge n has its reversal already.
        if (std::string_view(c.what) == "plain") {
            TClientDataSet again;
            again.SetData(TSupplementRuleClient(a.get()).GetByAutoID(reversal));
            EXPECT_EQ(saveRecharge(a.get(),
                                   recharge(n + 2, Currency(-200), Currency(300), Currency(100), n),
                                   message),
                      1);
            EXPECT_EQ(stored(kOld), Currency(300));
        }
    }
}

// Recharges a station could send but no cashier may store: each is refused in the server's
// words, the same on both databases, and leaves the store as it was.
TEST_P(MemberMoneyRulesTest, ALyingRechargeIsRefusedByNameAndStoresNothing)
{
    // One good recharge brings the balance to 300, and it also serves as the recharge the false
    // reversal refers to. All cases are built before the loop from that 300, which stays right
    // because none of them is stored.
    QString message;
    ASSERT_EQ(
        saveRecharge(a.get(), recharge(801, Currency(200), Currency(100), Currency(300)), message),
        0)
        << message.toStdString();
    const struct
    {
        // Apart from the lie, the figures fit: -50 takes 300 to 250 and 50 takes it to 350, in the
        // member, the log and the recharge alike. The refusal is matched by text, so a set turned
        // away for some other reason fails the check.
        const char* what;
        OleVariant set;
        QString refusal;
    } cases[] = {
        {"a withdrawal named a recharge, reversing none",
         recharge(802, Currency(-50), Currency(300), Currency(250)), u"不能为负数"_s},
        {"a reversal of another amount than the recharge's",
         recharge(803, Currency(-50), Currency(300), Currency(250), 801), u"与原充值金额"_s},
        {"a recharge paid with a payment below zero",
         recharge(804, Currency(50), Currency(300), Currency(350), 0, Currency(-50)),
         u"付款"_s},
        {"a recharge without its number",
         recharge(805, Currency(50), Currency(300), Currency(350), 0, {}, false),
         u"表 T_SUPPLEMENT 新增的记录缺少主键 F_AUTOID"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The dump covers the whole store, so a leftover row in any table shows up, including ones
        // that the case does not think of. It is taken anew for each case.
        const QStringList before = wholeStoreDump(store());
        EXPECT_EQ(saveRecharge(a.get(), c.set, message), 1);
        EXPECT_TRUE(message.contains(c.refusal)) << message.toStdString();
        EXPECT_EQ(wholeStoreDump(store()), before);
    }
    EXPECT_EQ(stored(kOld), Currency(300));
}

// Shows why a set carries the values it was read with. Had the second recharge been written over
// the first, the balance would be 130 and the 50 of the first station would be lost.
TEST_P(MemberMoneyRulesTest, TheSameRechargeWhileAnotherStationChangedTheBalanceStoresNothing)
{
    // Both stations read the member at 100; the second saves after the first.
    const OleVariant first = recharge(601, Currency(50), Currency(100), Currency(150));
    const OleVariant second = recharge(602, Currency(30), Currency(100), Currency(130));
    QString message;
    ASSERT_EQ(saveRecharge(a.get(), first, message), 0) << message.toStdString();
    EXPECT_EQ(saveRecharge(b.get(), second, message), 1);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(stored(kOld), Currency(150));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_AUTOID = 602"_s), 0);
    // The payment and the log are checked beside the recharge itself: all parts of the refused set
    // must be gone, while the one log row of the first recharge stays.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENTPAYMENT WHERE F_ID = 'P602'"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG"_s), 1);
    // The same set without its balance-log row is refused as well.
    const OleVariant unlogged =
        changeSet({{u"T_CLIENT"_s, members({{kOld, {Currency(150), Currency(10)}}},
                                           {{Currency(180), Currency(10)}})}});
    // The unlogged set reads the member correctly at 150, so it is not stale. What it lacks is the
    // log row for the step from 150 to 180.
    EXPECT_EQ(saveRecharge(b.get(), unlogged, message), 1);
    EXPECT_EQ(stored(kOld), Currency(150));
}

// Sends a transfer three times with different figures. The first two are refused and must leave
// both cards at 100, which is the state the third one quotes as its old values.
TEST_P(MemberMoneyRulesTest, ACardTransferMovesBalancePointsAndCountsInOneCommitOrNotAtAll)
{
    store().exec(u"INSERT INTO T_MEMBERBYTIME (F_ID, F_AUTOID, F_MEMBERID, F_GOODSID, F_AMOUNT) "
                 u"VALUES ('H1', 1, ?, 'G1', ?)"_s,
                 {kOld, money(Currency(3))});
    // aNewStart is the balance the set claims to have read for the receiving card and aGiven what
    // it adds to it. The giving card always goes from 100 to 0 and the log row names 100, so any
    // other aGiven breaks the sum. Points move along, 10 to 0 and 10 to 20.
    auto transfer = [&](int aLog, Currency aNewStart, Currency aGiven, bool aCounts) {
        TClientDataSet counts;
        counts.SetData(TClientRuleClient(a.get()).GetMemberByTimeByID(kOld));
        // With counts, the old card's holding of 3 is set to 0 and a new row H2 gives 3 to the new
        // card. Without them, a Null value takes the place of the delta for that table.
        if (aCounts) {
            counts.Edit();
            counts.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency());
            counts.Post();
            counts.Append();
            counts.FieldByName(u"F_ID")->SetAsString(u"H2"_s);
            counts.FieldByName(u"F_AUTOID")->SetAsInteger(2);
            counts.FieldByName(u"F_MEMBERID")->SetAsString(kNew);
            counts.FieldByName(u"F_GOODSID")->SetAsString(u"G1"_s);
            counts.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(3));
            counts.Post();
        }
        const OleVariant log = inserted({{{u"F_AUTOID", ftInteger, OleVariant(aLog)},
                                          {u"F_CLIENTID", ftString, OleVariant(kOld)},
                                          {u"F_NEWCLIENTID", ftString, OleVariant(kNew)},
                                          {u"F_TYPE", ftString, OleVariant(u"转卡"_s)},
                                          {u"F_MONEY", ftCurrency, OleVariant(Currency(100))},
                                          {u"F_CURSHOPID", ftString, OleVariant(u"001"_s)}}});
        return changeSet(
            {{u"T_CLIENT"_s,
              members({{kOld, {Currency(100), Currency(10)}}, {kNew, {aNewStart, Currency(10)}}},
                      {{Currency(), Currency()}, {aNewStart + aGiven, Currency(20)}})},
             {u"T_MEMBERBYTIME"_s, aCounts ? counts.Delta() : OleVariant()},
             {u"T_CARDCHANGELOG"_s, log},
             {u"T_MONEYLOG"_s,
              logs({{kOld, Currency(100), Currency()}, {kNew, aNewStart, aNewStart + aGiven}})}});
    };
    int errors = -1;
    QString message;
    // The second member read at 90 though he holds 100: nothing of the set is stored.
    TCardChangeRuleClient(a.get()).Save(transfer(1, Currency(90), Currency(100), true), errors,
                                        message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(stored(kOld), Currency(100));
    EXPECT_EQ(stored(kNew), Currency(100));
    // The holdings in the first set were correct in themselves. That none arrived on the new card
    // shows that a stale balance takes the counts down with it.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MEMBERBYTIME WHERE F_MEMBERID = 'A0000002'"_s), 0);
    // More coming in than went out is refused.
    TCardChangeRuleClient(a.get()).Save(transfer(2, Currency(100), Currency(150), false), errors,
                                        message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(stored(kNew), Currency(100));
    // Without "卡内次数转出" the set has no holdings row; both members change together.
    TCardChangeRuleClient(a.get()).Save(transfer(3, Currency(100), Currency(100), false), errors,
                                        message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // Both sides are read after the good transfer: 100 to 0 and 100 to 200, with the points at 20.
    // The one change-log row also confirms that the two refusals stored none.
    EXPECT_EQ(stored(kOld), Currency());
    EXPECT_EQ(stored(kNew), Currency(200));
    EXPECT_EQ(stored(kNew, u"F_INTEGRAL"_s), Currency(20));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CARDCHANGELOG"_s), 1);
}

TEST_P(MemberMoneyRulesTest, DeletingADebtOrRepaymentCorrectsTheDebtByTheStoredRowsOnly)
{
    // The starting state is consistent: a debt D1 of 50 less its repayment B1 of 20 leaves arrears
    // of 30. The link from B1 to D1 is added afterwards by an update.
    store().exec(u"UPDATE T_CLIENT SET F_ARREARAGEMONEY = ? WHERE F_ID = ?"_s,
                 {money(Currency(30)), kOld});
    store().exec(u"INSERT INTO T_ARREARAGE (F_ID, F_CLIENTID, F_TYPE, F_MONEY, F_SHOPID) VALUES "
                 u"('D1', ?, '欠款', ?, '001'), ('B1', ?, '还款', ?, '001')"_s,
                 {kOld, money(Currency(50)), kOld, money(Currency(20))});
    store().exec(u"UPDATE T_ARREARAGE SET F_BACKID = 'D1' WHERE F_ID = 'B1'"_s);
    TArrearageRuleClient debts(a.get());
    QString message;
    // The correction is what the station wants taken off the arrears, so a repayment needs a
    // negative one. Deleting B1 with -20 gives 30 + 20 = 50, and deleting D1 with 50 gives 0. The
    // order matters: D1 can go only after B1 has gone.
    const struct
    {
        const char* name;
        QString row;
        Currency correction;
        bool deleted;
        Currency debtAfter;
    } cases[] = {
        {"a repayment with the station's wrong figure", u"B1"_s, Currency(20), false, Currency(30)},
        {"a debt that still has a repayment", u"D1"_s, Currency(30), false, Currency(30)},
        {"the repayment, negated", u"B1"_s, Currency(-20), true, Currency(50)},
        {"the debt, more than is open", u"D1"_s, Currency(60), false, Currency(50)},
        {"the debt, what is open", u"D1"_s, Currency(50), true, Currency()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(debts.DeleteByAutoID(c.row, kOld, c.correction, message), c.deleted) << c.name;
        EXPECT_EQ(stored(kOld, u"F_ARREARAGEMONEY"_s), c.debtAfter) << c.name;
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ARREARAGE"_s), 0);
}

// A debt raises the member's arrears by its amount and a repayment lowers them by its own;
// the server marks the debt settled from its stored repayments and refuses any other figure.
TEST_P(MemberMoneyRulesTest, DebtsAndRepaymentsMoveTheArrearsByTheirAmountsOnly)
{
    // The clock is held at 10:00 on 1 December 2026 until the test ends. The due dates of the
    // cases are written against that day, so "due today" and "due tomorrow" mean the same on any
    // date the test runs.
    ScopedFixedClock clock(QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
    const QDateTime now = Clock::currentDateTime();
    const QDateTime today(QDate(2026, 12, 1), QTime(0, 0));
    TArrearageRuleClient debts(a.get());
    int errors = -1;
    QString message;
    // The cases run in order on one debt. D1 is refused four times, then stored at 50 and sent
    // again. B1 repays 49.99 and leaves 0.01; B2 is refused at 0.02 and stored at 0.01. A raw
    // value of 100 is one cent, so 4999 * 100 stands for 49.99.
    const struct
    {
        const char* name;
        OleVariant set;
        int errors;
        Currency arrearsAfter;
    } cases[] = {
        {"due today", debtSet(u"D1"_s, Currency(50), {}, {}, Currency(50), now, today), 1, {}},
        {"a debt of 0", debtSet(u"D1"_s, {}, {}, {}, {}, now), 1, {}},
        {"arrears forged", debtSet(u"D1"_s, Currency(50), {}, {}, Currency(80), now), 1, {}},
        {"another member's arrears",
         debtSet(u"D1"_s, Currency(50), {}, {}, Currency(50), now, {}, kNew),
         1,
         {}},
        {"due tomorrow",
         debtSet(u"D1"_s, Currency(50), {}, {}, Currency(50), now, today.addDays(1)), 0,
         Currency(50)},
        {"the retry", debtSet(u"D1"_s, Currency(50), {}, {}, Currency(50), now, today.addDays(1)),
         0, Currency(50)},
        {"one cent less than open",
         debtSet(u"B1"_s, Currency::fromRaw((4999) * 100), u"D1"_s, Currency(50),
                 Currency::fromRaw((1) * 100), now),
         0, Currency::fromRaw((1) * 100)},
        {"more than open though within the arrears",
         debtSet(u"B2"_s, Currency::fromRaw((2) * 100), u"D1"_s, Currency::fromRaw((1) * 100), {},
                 now),
         1, Currency::fromRaw((1) * 100)},
        {"what is open",
         debtSet(u"B2"_s, Currency::fromRaw((1) * 100), u"D1"_s, Currency::fromRaw((1) * 100), {},
                 now),
         0,
         {}},
    };
    for (const auto& c : cases) {
        debts.Save(c.set, errors, message);
        EXPECT_EQ(errors, c.errors) << c.name << ": " << message.toStdString();
        EXPECT_EQ(stored(kOld, u"F_ARREARAGEMONEY"_s), c.arrearsAfter) << c.name;
        // The second member is looked at after every case, because one of them sends his arrears
        // with a debt that belongs to the first.
        EXPECT_EQ(stored(kNew, u"F_ARREARAGEMONEY"_s), Currency()) << c.name;
        // One cent is still open, so the debt must not be marked as settled yet. The state can be
        // seen only here, since a later case settles it.
        if (std::string(c.name) == "one cent less than open") {
            EXPECT_EQ(debtState(u"D1"_s), u"未还清"_s);
        }
    }
    EXPECT_EQ(debtState(u"D1"_s), u"已还清"_s);
    // Three rows remain from nine cases: D1, B1 and B2. The retry and the refused sets added
    // nothing.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ARREARAGE"_s), 3);

    // Deleting the settling repayment reopens the debt in the same transaction; a refused
    // deletion leaves the repayment and the debt's state as they were.
    EXPECT_FALSE(debts.DeleteByAutoID(u"B2"_s, kOld, Currency::fromRaw((1) * 100), message));
    // The text is the state the repayment itself was sent with, not that of the debt. A deleted
    // repayment would read "(none)" here.
    EXPECT_EQ(debtState(u"B2"_s), u"未还清"_s) << "the repayment is still there";
    EXPECT_EQ(debtState(u"D1"_s), u"已还清"_s);
    EXPECT_TRUE(debts.DeleteByAutoID(u"B2"_s, kOld, Currency::fromRaw((-1) * 100), message))
        << message.toStdString();
    EXPECT_EQ(debtState(u"B2"_s), u"(none)"_s);
    EXPECT_EQ(debtState(u"D1"_s), u"未还清"_s);
    // The correction of -0.01 raises the arrears from 0 to 0.01, the cent that B2 had settled, in
    // step with the debt's return to open.
    EXPECT_EQ(stored(kOld, u"F_ARREARAGEMONEY"_s), Currency::fromRaw((1) * 100));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG"_s), 0) << "debts write no balance log";
}

// Debts, repayments and deletions in a random order, some read stale, some with a forged
// figure, some repaying more than is open, some sent twice: whatever was refused, the member's
// arrears are always his stored debts less his stored repayments, and each debt's state says
// whether its repayments cover it.
TEST_P(MemberMoneyRulesTest, DebtsRepaymentsAndDeletionsInAnyOrderKeepTheArrearsTheirRows)
{
    const QDateTime now = Clock::currentDateTime();
    TArrearageRuleClient debts(a.get());
    // The seed is fixed and the draws use the generator's raw output with a remainder. The
    // sequence of mt19937 is laid down by the C++ standard, so a failing step can be reached
    // again. An added or removed draw shifts all later ones, and with them the counts asserted
    // after the loop.
    std::mt19937 random(20261228);
    const auto chance = [&random](int aOneIn) { return random() % unsigned(aOneIn) == 0; };
    const auto cents = [](int aCents) { return Currency::fromRaw(qint64(aCents) * 100); };
    // The test's own model of a sent set. Refused rows are kept too, with stored left false; a
    // deleted row keeps stored true and gets deleted as well, so the set can still be sent again.
    struct Row
    {
        QString id;
        Currency amount;
        QString debt; // the debt a repayment repays; empty for a debt
        bool stored = false;
        bool deleted = false;
        OleVariant set;
    };
    std::vector<Row> rows;
    Currency arrears;
    // Adds up the repayments of one debt that are stored and not deleted. This is the model's
    // measure of how far the debt is covered, used for the open amount, the deletion rule and the
    // final state.
    const auto repaidOf = [&rows](const QString& aDebt) {
        Currency sum;
        for (const Row& r : rows)
            if (r.debt == aDebt && r.stored && !r.deleted)
                sum += r.amount;
        return sum;
    };
    // Returns pointers into rows, and a push_back may move the vector's elements. The branches
    // below therefore finish with the chosen row before they append a new one.
    const auto live = [&rows](bool aDebts) {
        std::vector<Row*> out;
        for (Row& r : rows)
            if (r.stored && !r.deleted && r.debt.isEmpty() == aDebts)
                out.push_back(&r);
        return out;
    };
    int stores = 0, refusals = 0, repaid = 0, deletions = 0;
    for (int step = 0; step < 80; ++step) {
        SCOPED_TRACE(step);
        int errors = -1;
        QString message;
        // In about one step of five the station has read the arrears 1.00 too high. The value is
        // drawn in each step, also when the step turns out to be a retry or a deletion and does
        // not use it.
        const Currency read = chance(5) ? arrears + cents(100) : arrears;
        const std::vector<Row*> openDebts = live(true);
        // Of ten draws, 0 and 1 send a set again, 2 to 4 make a debt, 5 to 7 a repayment, and 8
        // and 9 a deletion. A debt is also made when there is nothing to resend or no debt to work
        // on, so the first steps fill the store.
        const unsigned road = random() % 10;
        if (road < 2 && !rows.empty()) {
            // A set sent again: stored once, the second answer is done.
            Row& r = rows[random() % rows.size()];
            // A set that was refused is passed over: whether it would be accepted now depends on
            // the arrears of the moment. The row drawn may have been deleted since; the answer
            // must still be success, and the check at the end of the step expects unchanged
            // arrears.
            if (!r.stored)
                continue;
            debts.Save(r.set, errors, message);
            EXPECT_EQ(errors, 0) << message.toStdString();
        } else if (road < 5 || openDebts.empty()) {
            Row r;
            r.id = u"D%1"_s.arg(step);
            // Amounts run from 1.00 to 90.99 (100 to 9099 cents). One set in six claims a new
            // total that is a cent above the old total plus the debt.
            r.amount = cents(int(random() % 9000) + 100);
            const bool forged = chance(6);
            r.set = debtSet(r.id, r.amount, {}, read,
                            read + r.amount + (forged ? cents(1) : Currency()), now);
            debts.Save(r.set, errors, message);
            // A set is valid when its old figure is the true one and its new figure follows from
            // the amount. The model is moved only on success, so a wrong answer from the server
            // shows in this check.
            const bool valid = read == arrears && !forged;
            EXPECT_EQ(errors == 0, valid) << message.toStdString();
            if (errors == 0) {
                r.stored = true;
                arrears += r.amount;
            }
            rows.push_back(r);
        } else if (road < 8) {
            Row* debt = openDebts[random() % openDebts.size()];
            // The list of debts includes those already covered in full. For such a debt the open
            // amount is 0, and any repayment drawn, being at least one cent, must be refused.
            const Currency open = debt->amount - repaidOf(debt->id);
            // One repayment in four asks for a cent more than is open. The others are drawn from
            // 0.01 to 50.00 and may exceed a small debt as well, so validity is worked out from
            // sum and open below.
            const Currency sum = chance(4) ? open + cents(1) : cents(int(random() % 5000) + 1);
            Row r;
            r.id = u"B%1"_s.arg(step);
            r.amount = sum;
            r.debt = debt->id;
            r.set = debtSet(r.id, sum, debt->id, read, read - sum, now);
            debts.Save(r.set, errors, message);
            const bool valid = read == arrears && sum <= open;
            EXPECT_EQ(errors == 0, valid) << message.toStdString();
            if (errors == 0) {
                r.stored = true;
                arrears -= sum;
                ++repaid;
            }
            rows.push_back(r);
        } else {
            // A deletion of a stored row, or of one deleted already (a retry), with the
            // station's correction right or off by a cent.
            std::vector<Row*> candidates = live(chance(2));
            // Rows deleted earlier join the candidates now and then, one in four for each, to play
            // a station that repeats its deletion after a lost answer.
            for (Row& r : rows)
                if (r.deleted && chance(4))
                    candidates.push_back(&r);
            if (candidates.empty())
                continue;
            Row& r = *candidates[random() % candidates.size()];
            const bool repayment = !r.debt.isEmpty();
            // The right correction has the sign of its effect on the arrears: a repayment of 20
            // needs -20, and a debt of 50 with 20 repaid counts for the 30 still open. That 30 is
            // refused all the same while the repayment exists.
            const Currency right = repayment ? Currency() - r.amount : r.amount - repaidOf(r.id);
            const bool off = chance(5);
            const bool done =
                debts.DeleteByAutoID(r.id, kOld, right + (off ? cents(1) : Currency()), message);
            // A repeated deletion must report success, even when its correction is off by a cent.
            // The step ends here without touching the model; the next step that reaches the
            // comparison would show arrears moved twice.
            if (r.deleted) {
                EXPECT_TRUE(done) << "a repeated deletion is done: " << message.toStdString();
                continue;
            }
            // Two conditions make a deletion valid: the correction is exact and, for a debt, no
            // live repayment points to it.
            const bool valid = !off && (repayment || repaidOf(r.id).isZero());
            EXPECT_EQ(done, valid) << message.toStdString();
            if (done) {
                r.deleted = true;
                arrears -= right;
                ++deletions;
            }
            errors = done ? 0 : 1;
        }
        ++(errors == 0 ? stores : refusals);
        // The model and the table are compared after each finished step, and the test stops at the
        // first difference. Going on would only report errors that follow from it.
        ASSERT_EQ(stored(kOld, u"F_ARREARAGEMONEY"_s), arrears);
    }
    // These limits make sure that the random run really went through repayments, deletions and
    // refusals. If a changed draw starves one of them, the test fails here and does not pass
    // without having tried it.
    EXPECT_GT(repaid, 3);
    EXPECT_GT(deletions, 3);
    EXPECT_GT(refusals, 5);
    // The stored rows alone give the arrears and each debt's state.
    Currency owed;
    // The last check leaves the running total aside and rebuilds the arrears from the table: debts
    // add, repayments subtract. The result has to match both the model and the member's own
    // column.
    QSqlQuery q = store().exec(u"SELECT F_ID, F_TYPE, F_MONEY, F_STATE FROM T_ARREARAGE"_s);
    while (q.next()) {
        const Currency amount = store().driver().readMoney(q.value(2)).value_or(Currency());
        const bool debt = q.value(1).toString() == u"欠款"_s;
        owed += debt ? amount : Currency() - amount;
        if (debt) {
            const QString id = q.value(0).toString();
            // A debt counts as open while its live repayments are below its amount, so deleting a
            // repayment must have reopened it and a full repayment must have closed it.
            EXPECT_EQ(q.value(3).toString(), repaidOf(id) < amount ? u"未还清"_s : u"已还清"_s)
                << id.toStdString();
        }
    }
    EXPECT_EQ(owed, arrears);
    EXPECT_EQ(stored(kOld, u"F_ARREARAGEMONEY"_s), owed);
    EXPECT_EQ(stored(kNew, u"F_ARREARAGEMONEY"_s), Currency());
}

// Walks through the entry points for points, time cards and new batch cards one after another. The
// points of kOld go from 10 to 15 and end at 0, those of kNew from 10 to 4 and then to 1, and each
// set quotes the value left by the one before.
TEST_P(MemberMoneyRulesTest, PointsTimeCardsAndBatchCardsKeepTheirCounts)
{
    TClientRuleClient client(a.get());
    QString message;
    EXPECT_TRUE(client.AddIntegral(kOld, Currency(5), u"OP1"_s, message)) << message.toStdString();
    EXPECT_EQ(stored(kOld, u"F_INTEGRAL"_s), Currency(15));
    // The retry after a lost answer adds nothing; without an id nothing is added at all.
    EXPECT_TRUE(client.AddIntegral(kOld, Currency(5), u"OP1"_s, message)) << message.toStdString();
    EXPECT_EQ(stored(kOld, u"F_INTEGRAL"_s), Currency(15));
    EXPECT_FALSE(client.AddIntegral(kOld, Currency(5), QString(), message));
    EXPECT_EQ(message, u"没有操作编号, 不能增加积分"_s);
    EXPECT_FALSE(client.AddIntegral(kOld, Currency(-20), u"OP2"_s, message)); // never below zero
    EXPECT_FALSE(client.AddIntegral(u"NOBODY"_s, Currency(5), u"OP3"_s, message));
    EXPECT_EQ(stored(kOld, u"F_INTEGRAL"_s), Currency(15));
    EXPECT_TRUE(client.UpdateIntegralByID(kOld, message)) << message.toStdString();
    // UpdateIntegralByID takes no amount: the 15 points are expected to be cleared to 0.
    EXPECT_EQ(stored(kOld, u"F_INTEGRAL"_s), Currency());

    // A points change of the member row alone (Null first delta); an exchange whose member
    // change is not what it says is refused.
    int errors = -1;
    TIntegralChangeRuleClient points(a.get());
    points.Save(OleVariant(),
                members({{kNew, {Currency(100), Currency(10)}}}, {{Currency(100), Currency(4)}}),
                OleVariant(), OleVariant(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    // The exchange is for 3 points. With 4 held, the member must end at 1; a set that ends at 2
    // takes just 2 and is refused. The same exchange is sent again with the right figure, which
    // works because the refused one left no row numbered 31.
    const OleVariant exchange = inserted({{{u"F_AUTOID", ftInteger, OleVariant(31)},
                                           {u"F_CLIENTID", ftString, OleVariant(kNew)},
                                           {u"F_CHANGEMODE", ftString, OleVariant(u"兑换礼品"_s)},
                                           {u"F_INTEGRAL", ftCurrency, OleVariant(Currency(3))}}});
    points.Save(exchange,
                members({{kNew, {Currency(100), Currency(4)}}}, {{Currency(100), Currency(2)}}),
                OleVariant(), OleVariant(), errors, message);
    EXPECT_EQ(errors, 1);
    points.Save(exchange,
                members({{kNew, {Currency(100), Currency(4)}}}, {{Currency(100), Currency(1)}}),
                OleVariant(), OleVariant(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(stored(kNew, u"F_INTEGRAL"_s), Currency(1));

    // Time-card purchases: counts sent must be the purchase's; a purchase that sends no
    // counts would leave the member's count short of it.
    auto purchase = [](int id, Currency n) {
        return inserted({{{u"F_AUTOID", ftInteger, OleVariant(id)},
                          {u"F_MEMBERID", ftString, OleVariant(kOld)},
                          {u"F_GOODSID", ftString, OleVariant(u"G1"_s)},
                          {u"F_WORKERID", ftString, OleVariant(u"1001"_s)},
                          {u"F_AMOUNT", ftCurrency, OleVariant(n)}}});
    };
    TSupplementAmountRuleClient cards(a.get());
    cards.Save(purchase(41, Currency(5)), OleVariant(), errors, message);
    EXPECT_EQ(errors, 1);
    cards.Save(purchase(42, Currency(5)), purchase(1, Currency(4)), errors, message);
    EXPECT_EQ(errors, 1);
    cards.Save(purchase(43, Currency(5)), purchase(1, Currency(5)), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENTAMOUNT"_s), 1);

    // A batch set: the new card's first balance needs its balance-log row.
    const OleVariant member =
        inserted({{{u"F_AUTOID", ftInteger, OleVariant(990001)},
                   {u"F_ID", ftString, OleVariant(u"BATCH1"_s)},
                   {u"F_NAME", ftString, OleVariant(u"批量"_s)},
                   {u"F_SHOPID", ftString, OleVariant(u"001"_s)},
                   {u"F_CANCOSTMONEY", ftCurrency, OleVariant(Currency(500))}}});
    // A new member with 500 on the card is itself a balance change from nothing, so a set holding
    // just the member row is refused. The next attempt adds the log row from 0 to 500 and reuses
    // the same member delta.
    TBatchMemberSupplementRuleClient(a.get()).SaveByAllDelta(changeSet({{u"T_CLIENT"_s, member}}),
                                                             errors, message);
    EXPECT_EQ(errors, 1);
    const OleVariant opening = inserted({{{u"F_ID", ftString, OleVariant(u"BL1"_s)},
                                          {u"F_MEMBERID", ftString, OleVariant(u"BATCH1"_s)},
                                          {u"F_OLDMONEY", ftCurrency, OleVariant(Currency())},
                                          {u"F_CURMONEY", ftCurrency, OleVariant(Currency(500))}}});
    TBatchMemberSupplementRuleClient(a.get()).SaveByAllDelta(
        changeSet({{u"T_MONEYLOG"_s, opening}, {u"T_CLIENT"_s, member}}), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(stored(u"BATCH1"_s), Currency(500));
}

namespace {

// The guarded values of a member in a card change set: balance, points, credit, arrears.
struct CardValues
{
    // The tests fill this struct by position, as in {320, 10, 5, 20}, so the order of the fields
    // must not change. An empty pair of braces stands for a card with nothing on it.
    Currency money, points, credit, arrears;
};

} // namespace

// A replacement's set as the window builds it: the old row gives aTo of its values, the new
// row under aNewID starts with aNew; the two balance-log rows carry the change number.
// The old row is read as the fixture leaves it: number aOldNumber, named "旧卡", "正常".
static OleVariant replacementSet(int aOldNumber, int aChange, const QString& aNewID,
                                 const CardValues& aFrom, const CardValues& aTo,
                                 const CardValues& aNew, Currency aMoved,
                                 const OleVariant& aCounts = {})
{
    // This set holds two members of different kinds: the old card as a modification and the new
    // card as an insert. The fields cover what a replacement moves, plus the number, name and
    // state.
    TClientDataSet ds;
    ds.AddFieldDef(u"F_AUTOID"_s, ftInteger);
    ds.AddFieldDef(u"F_ID"_s, ftString, 20);
    ds.AddFieldDef(u"F_NAME"_s, ftString, 20);
    ds.AddFieldDef(u"F_STATE"_s, ftString, 10);
    for (const char16_t* f :
         {u"F_CANCOSTMONEY", u"F_INTEGRAL", u"F_CREDITMONEY", u"F_ARREARAGEMONEY"})
        ds.AddFieldDef(QString::fromUtf16(f), ftCurrency);
    ds.CreateDataSet();
    // Writes the four values to whichever record is being appended or edited, so the same lambda
    // serves the old card as read, the old card as left and the new card.
    auto put = [&](const CardValues& v) {
        ds.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(v.money);
        ds.FieldByName(u"F_INTEGRAL")->SetAsCurrency(v.points);
        ds.FieldByName(u"F_CREDITMONEY")->SetAsCurrency(v.credit);
        ds.FieldByName(u"F_ARREARAGEMONEY")->SetAsCurrency(v.arrears);
    };
    ds.Append();
    ds.FieldByName(u"F_AUTOID")->SetAsInteger(aOldNumber);
    ds.FieldByName(u"F_ID")->SetAsString(kOld);
    ds.FieldByName(u"F_NAME")->SetAsString(u"旧卡"_s);
    ds.FieldByName(u"F_STATE")->SetAsString(u"正常"_s);
    put(aFrom);
    ds.Post();
    // The merge falls between the old card's values as read and their change. What comes before it
    // counts as the stored row, what comes after as the station's work; the new card is appended
    // later and is therefore sent as an insert.
    ds.MergeChangeLog();
    ds.First();
    ds.Edit();
    ds.FieldByName(u"F_STATE")->SetAsString(u"停用"_s);
    put(aTo);
    ds.Post();
    ds.Append();
    // The new card's number is derived from the change number, 31 giving 9031, so cards from
    // different changes in one test do not share one.
    ds.FieldByName(u"F_AUTOID")->SetAsInteger(9000 + aChange);
    ds.FieldByName(u"F_ID")->SetAsString(aNewID);
    ds.FieldByName(u"F_NAME")->SetAsString(u"新卡"_s);
    ds.FieldByName(u"F_STATE")->SetAsString(u"正常"_s);
    put(aNew);
    ds.Post();
    TClientDataSet log;
    log.AddFieldDef(u"F_ID"_s, ftString, 30);
    log.AddFieldDef(u"F_MEMBERID"_s, ftString, 20);
    log.AddFieldDef(u"F_ACTION"_s, ftString, 50);
    log.AddFieldDef(u"F_KEYID"_s, ftString, 30);
    log.AddFieldDef(u"F_OLDMONEY"_s, ftCurrency);
    log.AddFieldDef(u"F_CURMONEY"_s, ftCurrency);
    log.CreateDataSet();
    const QString key = QString::number(aChange);
    // The old card's log row goes from its balance before to the one left on it, and the new
    // card's from 0 to what it receives. For a whole balance of 320 the rows read 320 to 0 and 0
    // to 320.
    log.AppendRecord({OleVariant(u"CL%1A"_s.arg(aChange)), OleVariant(kOld),
                      OleVariant(u"换卡转出"_s), OleVariant(key), OleVariant(aFrom.money),
                      OleVariant(aTo.money)});
    log.AppendRecord({OleVariant(u"CL%1B"_s.arg(aChange)), OleVariant(aNewID),
                      OleVariant(u"换卡转入"_s), OleVariant(key), OleVariant(Currency()),
                      OleVariant(aNew.money)});
    TClientDataSet change;
    change.AddFieldDef(u"F_AUTOID"_s, ftInteger);
    change.AddFieldDef(u"F_CLIENTID"_s, ftString, 20);
    change.AddFieldDef(u"F_NEWCLIENTID"_s, ftString, 20);
    change.AddFieldDef(u"F_TYPE"_s, ftString, 10);
    change.AddFieldDef(u"F_MONEY"_s, ftCurrency);
    change.AddFieldDef(u"F_OLDCANCOSTMONEY"_s, ftCurrency);
    change.AddFieldDef(u"F_CLIENTCANCOSTMONEY"_s, ftCurrency);
    change.AddFieldDef(u"F_ISOLDSTOP"_s, ftInteger);
    change.AddFieldDef(u"F_CURSHOPID"_s, ftString, 20);
    change.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    change.CreateDataSet();
    // The balances sent are the station's guess; the server stores its own.
    change.AppendRecord(
        {OleVariant(aChange), OleVariant(kOld), OleVariant(aNewID), OleVariant(u"换卡"_s),
         OleVariant(aMoved), OleVariant(Currency(1)), OleVariant(Currency(2)), OleVariant(1),
         OleVariant(u"001"_s),
         OleVariant(TDateTime::fromDateTime(QDateTime(QDate(2026, 12, 1), QTime(10, 0))))});
    TClientDataSet set;
    set.AddFieldDef(u"F_Table"_s, ftString, 50);
    set.AddFieldDef(u"F_Delta"_s, ftBlob);
    set.CreateDataSet();
    // Each table becomes a row with its name and its encoded delta. A Null delta is left out, so a
    // replacement without aCounts has no holdings row at all.
    for (const auto& [table, delta] :
         {std::pair{u"T_CLIENT"_s, ds.Delta()}, std::pair{u"T_CARDCHANGELOG"_s, change.Delta()},
          std::pair{u"T_MONEYLOG"_s, log.Delta()}, std::pair{u"T_MEMBERBYTIME"_s, aCounts}})
        if (!delta.isNull())
            set.AppendRecord(
                {OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
    // The outer table is sent as plain data. The changes are in the encoded deltas within its
    // rows, so the outer rows are a container and not changes themselves.
    return set.Data();
}

// Prepares a card with something of everything: money 320 after a recharge, 10 points, credit 5,
// arrears 20, a password and one time-card row. Four false replacements are refused first and must
// leave all of it in place for the good one.
TEST_P(MemberMoneyRulesTest, AReplacementMovesTheCardsValuesOnceAndLeavesTheHistory)
{
    store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_CREDITMONEY = ?, "
                 u"F_ARREARAGEMONEY = ?, F_STATE = '正常' WHERE F_ID = ?"_s,
                 {money(Currency(300)), money(Currency(5)), money(Currency(20)), kOld});
    QString message;
    ASSERT_TRUE(TClientRuleClient(a.get()).UpdatePassword(kOld, u"8888"_s, message));
    // The password is compared in its stored form. It is read before the change and must appear
    // unaltered on the new card at the end, although replacementSet has no field for it.
    QSqlQuery read = store().exec(u"SELECT F_PASSWORD FROM T_CLIENT WHERE F_ID = ?"_s, {kOld});
    ASSERT_TRUE(read.next());
    const QString password = read.value(0).toString();
    // Ends the select, so it does not stay active while the server writes to the same tables in
    // the following steps.
    read.finish();
    store().exec(u"INSERT INTO T_MEMBERBYTIME (F_ID, F_AUTOID, F_MEMBERID, F_GOODSID, F_AMOUNT) "
                 u"VALUES ('H1', 1, ?, 'G1', ?)"_s,
                 {kOld, money(Currency(3))});
    ASSERT_EQ(
        saveRecharge(a.get(), recharge(701, Currency(20), Currency(300), Currency(320)), message),
        0)
        << message.toStdString();
    const CardValues before{Currency(320), Currency(10), Currency(5), Currency(20)};
    const CardValues emptied{};
    TCardChangeRuleClient cards(a.get());
    int errors = -1;
    // Refused whole: points copied onto the new card while the old one keeps them; the new
    // number taken already; numbers that are not the log row's; a new card with less money
    // than the log row moves.
    struct Refused
    {
        // newID is the card the set creates and argNew the one named in the call; they differ in
        // just one case. In the last case the totals fit, 20 kept and 300 given out of 320, but
        // the log row claims that 320 moved.
        const char* why;
        QString newID, argNew;
        CardValues oldTo, newGets;
        Currency moved;
    } refused[] = {
        {"points doubled",
         u"NEW1"_s,
         u"NEW1"_s,
         {Currency(), Currency(10), Currency(), Currency()},
         before,
         Currency(320)},
        {"number taken", kNew, kNew, emptied, before, Currency(320)},
        {"other numbers", u"NEW1"_s, u"NEW9"_s, emptied, before, Currency(320)},
        {"amount not the log's",
         u"NEW1"_s,
         u"NEW1"_s,
         {Currency(20), Currency(), Currency(), Currency()},
         {Currency(300), Currency(10), Currency(5), Currency(20)},
         Currency(320)},
    };
    // Each attempt gets a change number of its own, 21 to 24, so a refusal cannot be mixed up with
    // the repetition of an earlier set.
    int number = 20;
    for (const Refused& r : refused) {
        errors = -1;
        cards.SaveAndModifyClient(
            replacementSet(oldNumber(), ++number, r.newID, before, r.oldTo, r.newGets, r.moved),
            kOld, r.argNew, errors, message);
        EXPECT_EQ(errors, 1) << r.why;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CARDCHANGELOG"_s), 0) << r.why;
        EXPECT_EQ(stored(kOld), Currency(320)) << r.why;
    }
    // The default: the whole balance, points, credit and arrears move; sent twice (a lost
    // answer), stored once.
    const OleVariant set =
        replacementSet(oldNumber(), 31, u"NEW1"_s, before, emptied, before, Currency(320));
    for (int attempt = 0; attempt < 2; ++attempt) {
        errors = -1;
        cards.SaveAndModifyClient(set, kOld, u"NEW1"_s, errors, message);
        // The loop goes on only when the save succeeded, since the checks below describe the state
        // after a stored replacement. Success in the second round means that the repetition is
        // answered as done.
        ASSERT_EQ(errors, 0) << attempt << message.toStdString();
    }
    for (const auto& [column, oldValue, newValue] :
         {std::tuple{u"F_CANCOSTMONEY"_s, Currency(), Currency(320)},
          std::tuple{u"F_INTEGRAL"_s, Currency(), Currency(10)},
          std::tuple{u"F_CREDITMONEY"_s, Currency(), Currency(5)},
          std::tuple{u"F_ARREARAGEMONEY"_s, Currency(), Currency(20)}}) {
        EXPECT_EQ(stored(kOld, column), oldValue) << column.toStdString();
        EXPECT_EQ(stored(u"NEW1"_s, column), newValue) << column.toStdString();
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID = 'A0000001' AND "
                    u"F_STATE = '停用'"_s),
              1);
    // Two rows carry the change number as their key, one for each card. Four would mean that the
    // repeated set was written again.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_KEYID = '31'"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CARDCHANGELOG"_s), 1);
    QSqlQuery q = store().exec(
        u"SELECT F_OLDCANCOSTMONEY, F_CLIENTCANCOSTMONEY FROM T_CARDCHANGELOG WHERE F_AUTOID = 31"_s);
    ASSERT_TRUE(q.next());
    // The set sent 1 and 2 in these two columns. The 320 in both shows that the server put in the
    // balances it found itself.
    EXPECT_EQ(store().driver().readMoney(q.value(0)), Currency(320));
    EXPECT_EQ(store().driver().readMoney(q.value(1)), Currency(320));
    q.finish();
    // The list shows the balances the row implies: the old card after, the new card before.
    TClientDataSet list;
    list.SetData(
        cards.GetBetweenDate(u"2026-12-01 00:00:00"_s, u"2026-12-01 23:59:59"_s, u"'001'"_s));
    ASSERT_EQ(list.RecordCount(), 1);
    // Nothing was left on the old card and the new one began empty, so both columns show 0
    // although 320 changed cards. The mark in F_ISSTOPFLAG reflects the F_ISOLDSTOP of 1 in the
    // set.
    EXPECT_EQ(list.FieldByName(u"F_NOLDCANCOSTMONEY")->AsCurrency(), Currency());
    EXPECT_EQ(list.FieldByName(u"F_PNEWCANCOSTMONEY")->AsCurrency(), Currency());
    EXPECT_EQ(list.FieldByName(u"F_ISSTOPFLAG")->AsString(), u"√"_s);
    // The card password goes with the card, though no station read it.
    QSqlQuery pw = store().exec(u"SELECT F_PASSWORD FROM T_CLIENT WHERE F_ID = 'NEW1'"_s);
    ASSERT_TRUE(pw.next());
    EXPECT_FALSE(pw.value(0).toString().isEmpty());
    EXPECT_EQ(pw.value(0).toString(), password);
    pw.finish();
    // The timed items follow the card; the recharge stays where it happened.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MEMBERBYTIME WHERE F_MEMBERID = 'NEW1'"_s), 1);
    // The recharge made before the change still names the old card. Only the holdings were moved
    // to the new number.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_CLIENTID = 'A0000001'"_s), 1);
}

// A card change moves counts, never makes or loses them: the old card's rows and the new
// card's together hold per goods item what they held, whatever rows the set adds or deletes.
TEST_P(MemberMoneyRulesTest, ACardChangeThatMakesOrLosesCountsIsRefusedWhole)
{
    store().exec(u"INSERT INTO T_MEMBERBYTIME (F_ID, F_AUTOID, F_MEMBERID, F_GOODSID, F_AMOUNT) "
                 u"VALUES ('H1', 1, ?, 'G1', ?)"_s,
                 {kOld, money(Currency(3))});
    store().exec(u"INSERT INTO T_MEMBERBYTIME (F_ID, F_AUTOID, F_MEMBERID, F_GOODSID, F_AMOUNT) "
                 u"VALUES ('H9', 9, 'A0000003', 'G1', ?)"_s,
                 {money(Currency(2))});
    // What the set does to the holding it read: leave the row, set its amount to 0, or delete the
    // row. The last two both give up the counts but reach the server as different kinds of change.
    enum class Old
    {
        Keeps,
        Emptied,
        Deleted
    };
    // The old card's row as the set leaves it, and the rows it adds: (id, member, count).
    auto counts = [&](Old aOld, const QList<std::tuple<int, QString, Currency>>& aAdded,
                      const QString& aFrom = kOld) {
        // The holdings are read from the server, so the delta starts from the stored row. aFrom
        // selects whose row is read, which lets one case take counts from a member who has no part
        // in the change.
        TClientDataSet ds;
        ds.SetData(TClientRuleClient(a.get()).GetMemberByTimeByID(aFrom));
        ds.First();
        if (aOld == Old::Emptied) {
            ds.Edit();
            ds.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency());
            ds.Post();
        } else if (aOld == Old::Deleted) {
            ds.Delete();
        }
        for (const auto& [id, member, amount] : aAdded) {
            ds.Append();
            ds.FieldByName(u"F_ID")->SetAsString(u"H%1"_s.arg(id));
            ds.FieldByName(u"F_AUTOID")->SetAsInteger(id);
            ds.FieldByName(u"F_MEMBERID")->SetAsString(member);
            ds.FieldByName(u"F_GOODSID")->SetAsString(u"G1"_s);
            ds.FieldByName(u"F_AMOUNT")->SetAsCurrency(amount);
            ds.Post();
        }
        return ds.Delta();
    };
    // The set has no member rows and a moved amount of 0, so the counts alone can decide whether
    // it is stored.
    auto transfer = [&](int aLog, const OleVariant& aCounts) {
        const OleVariant log = inserted({{{u"F_AUTOID", ftInteger, OleVariant(aLog)},
                                          {u"F_CLIENTID", ftString, OleVariant(kOld)},
                                          {u"F_NEWCLIENTID", ftString, OleVariant(kNew)},
                                          {u"F_TYPE", ftString, OleVariant(u"转卡"_s)},
                                          {u"F_MONEY", ftCurrency, OleVariant(Currency())},
                                          {u"F_CURSHOPID", ftString, OleVariant(u"001"_s)}}});
        return changeSet({{u"T_MEMBERBYTIME"_s, aCounts}, {u"T_CARDCHANGELOG"_s, log}});
    };
    // Adds up all rows of a member for item G1, because a transfer may add a row or change one and
    // the total is what has to stay the same. No rows give 0.
    const auto counted = [&](const QString& member) {
        QSqlQuery q = store().exec(
            u"SELECT F_AMOUNT FROM T_MEMBERBYTIME WHERE F_MEMBERID = ? AND F_GOODSID = 'G1'"_s,
            {member});
        Currency total;
        while (q.next())
            total += store().driver().readMoney(q.value(0)).value_or(Currency());
        return total;
    };
    struct Case
    {
        const char* why;
        OleVariant counts;
    };
    // Between them the two cards hold 3 of G1 at the start. The cases would leave 6, 4 and 0, and
    // the last one would pay the new card from the 2 that belong to A0000003. The sets are built
    // once; they stay current because no refusal changes a holding.
    const Case refused[] = {
        {"new card gets 3, old keeps 3", counts(Old::Keeps, {{2, kNew, Currency(3)}})},
        {"old row deleted, new gets 4", counts(Old::Deleted, {{2, kNew, Currency(4)}})},
        {"old row deleted, nothing given", counts(Old::Deleted, {})},
        {"a third member's counts taken",
         counts(Old::Emptied, {{2, kNew, Currency(2)}}, u"A0000003"_s)},
    };
    int log = 40;
    for (const Case& c : refused) {
        int errors = -1;
        QString message;
        TCardChangeRuleClient(a.get()).Save(transfer(++log, c.counts), errors, message);
        EXPECT_EQ(errors, 1) << c.why;
        EXPECT_FALSE(message.isEmpty()) << c.why;
        EXPECT_EQ(counted(kOld), Currency(3)) << c.why;
        EXPECT_EQ(counted(kNew), Currency()) << c.why;
        EXPECT_EQ(counted(u"A0000003"_s), Currency(2)) << c.why;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CARDCHANGELOG"_s), 0) << c.why;
    }
    // A replacement whose set gives the new card a row while the old card's rows follow it.
    const CardValues before{Currency(100), Currency(10), Currency(), Currency()};
    int errors = -1;
    QString message;
    // In a replacement the old card's rows go to the new card by themselves, as the test before
    // shows. A set that also adds a row of 3 would give the new card 6, so the whole replacement
    // is refused and NEW1 is not created.
    TCardChangeRuleClient(a.get()).SaveAndModifyClient(
        replacementSet(oldNumber(), 51, u"NEW1"_s, before, CardValues{}, before, Currency(100),
                       counts(Old::Keeps, {{2, u"NEW1"_s, Currency(3)}})),
        kOld, u"NEW1"_s, errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(counted(kOld), Currency(3));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID = 'NEW1'"_s), 0);
    // The old row deleted and its counts given to a new row of the new card: moved, stored.
    TCardChangeRuleClient(a.get()).Save(
        transfer(++log, counts(Old::Deleted, {{2, kNew, Currency(3)}})), errors, message);
    // This is the same shape as the refused case with 4, now with 3 given for the 3 deleted. It
    // shows that deleting a row is allowed as long as the total is kept.
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(counted(kOld), Currency());
    EXPECT_EQ(counted(kNew), Currency(3));
}

// A member is deleted only when nothing of value is left on his card, counts included; his
// used-up rows go with him.
TEST_P(MemberMoneyRulesTest, AMemberHoldingCountsIsNotDeleted)
{
    // Money, points and arrears are cleared first, so the counts are the one thing of value left
    // that can stop the deletion.
    store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = 0, F_INTEGRAL = 0, F_ARREARAGEMONEY = 0 "
                 u"WHERE F_ID = ?"_s,
                 {kOld});
    // A real goods item is needed because the message names it. The name is read from the table,
    // so the expected text does not depend on what the demo shop sells.
    QSqlQuery goods = store().exec(u"SELECT F_ID, F_NAME FROM T_GOODS ORDER BY F_ID"_s);
    ASSERT_TRUE(goods.next()) << "the demo shop has goods";
    const QString goodsId = goods.value(0).toString().trimmed();
    const QString goodsName = goods.value(1).toString().trimmed();
    goods.finish();
    store().exec(u"INSERT INTO T_MEMBERBYTIME (F_ID, F_AUTOID, F_MEMBERID, F_GOODSID, F_AMOUNT) "
                 u"VALUES ('H1', 1, ?, ?, ?)"_s,
                 {kOld, goodsId, money(Currency(3))});
    // A second row with a count of 0 stands for used-up items. It must neither appear in the
    // message nor block the deletion, and it must vanish with the member.
    store().exec(u"INSERT INTO T_MEMBERBYTIME (F_ID, F_AUTOID, F_MEMBERID, F_GOODSID, F_AMOUNT) "
                 u"VALUES ('H2', 2, ?, 'G8', ?)"_s,
                 {kOld, money(Currency())});
    QString message;
    EXPECT_FALSE(TClientRuleClient(a.get()).DeleteByID(kOld, message));
    EXPECT_EQ(message, u"会员卡内还有计次项目，不能删除: %1 3次"_s.arg(goodsName));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MEMBERBYTIME WHERE F_MEMBERID = 'A0000001'"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID = 'A0000001'"_s), 1);
    // With the last count at 0 both rows are used up, and the deletion that was refused a moment
    // ago goes through and takes the two rows along.
    store().exec(u"UPDATE T_MEMBERBYTIME SET F_AMOUNT = 0 WHERE F_ID = 'H1'"_s);
    EXPECT_TRUE(TClientRuleClient(a.get()).DeleteByID(kOld, message)) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MEMBERBYTIME WHERE F_MEMBERID = 'A0000001'"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID = 'A0000001'"_s), 0);
}

// The figures of this set agree with the stored card and with each other: -50 is read, -50 moves
// and -50 arrives. It is refused all the same, no new card appears, and the balance stays where it
// was.
TEST_P(MemberMoneyRulesTest, AReplacementOfANegativeBalanceIsRefused)
{
    store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s,
                 {money(Currency(-50)), kOld});
    int errors = -1;
    QString message;
    TCardChangeRuleClient(a.get()).SaveAndModifyClient(
        replacementSet(oldNumber(), 41, u"NEW1"_s, {Currency(-50), Currency(10), {}, {}},
                       {Currency(), Currency(), {}, {}}, {Currency(-50), Currency(10), {}, {}},
                       Currency(-50)),
        kOld, u"NEW1"_s, errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID = 'NEW1'"_s), 0);
    EXPECT_EQ(stored(kOld), Currency(-50));
}

// Two stations transfer the same 100 out of one card at once: one set is stored, the other
// is refused as stale, and the sum of both balances stays 200.
TEST_P(MemberMoneyRulesTest, TwoStationsTransferringOutOfOneCardStoreOnlyOne)
{
    // Both stations quote the same old values, 100 on each card, and differ in the change number
    // and the log ids. Whichever is stored first makes the other one stale.
    auto transfer = [&](int aChange) {
        const OleVariant log = inserted({{{u"F_AUTOID", ftInteger, OleVariant(aChange)},
                                          {u"F_CLIENTID", ftString, OleVariant(kOld)},
                                          {u"F_NEWCLIENTID", ftString, OleVariant(kNew)},
                                          {u"F_TYPE", ftString, OleVariant(u"转卡"_s)},
                                          {u"F_MONEY", ftCurrency, OleVariant(Currency(100))}}});
        return changeSet(
            {{u"T_CLIENT"_s, members({{kOld, {Currency(100), Currency(10)}},
                                      {kNew, {Currency(100), Currency(10)}}},
                                     {{Currency(), Currency()}, {Currency(200), Currency(20)}})},
             {u"T_CARDCHANGELOG"_s, log},
             {u"T_MONEYLOG"_s,
              logs({{kOld, Currency(100), Currency()}, {kNew, Currency(100), Currency(200)}})}});
    };
    // Both sets are finished before the second thread starts, because building them counts up
    // m_logs, a member without a lock.
    const OleVariant first = transfer(51);
    const OleVariant second = transfer(52);
    int errorsA = -1, errorsB = -1;
    QString messageA, messageB;
    // The thread uses station b and its own result variables, while this one uses a, so the two
    // share nothing but constant data and the server. The join must come before the results are
    // read.
    std::thread other([&] { TCardChangeRuleClient(b.get()).Save(second, errorsB, messageB); });
    TCardChangeRuleClient(a.get()).Save(first, errorsA, messageA);
    other.join();
    // Either station may win, so the test asks for one refusal between them without saying whose.
    // The balances then come to 0 and 200, the same for both outcomes.
    EXPECT_EQ(errorsA + errorsB, 1) << messageA.toStdString() << messageB.toStdString();
    EXPECT_EQ(stored(kOld) + stored(kNew), Currency(200));
    EXPECT_EQ(stored(kNew), Currency(200));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CARDCHANGELOG"_s), 1);
}

// Another shop's member: a replacement needs right 267, a transfer between two shops 143.
TEST_P(MemberMoneyRulesTest, CardChangesOfAnotherShopsMemberNeedTheirRights)
{
    store().exec(u"UPDATE T_CLIENT SET F_SHOPID = '009' WHERE F_ID = ?"_s, {kNew});
    store().exec(u"UPDATE T_CLIENT SET F_SHOPID = '001' WHERE F_ID = ?"_s, {kOld});
    // One character per right, where right N sits at index N - 1. All 400 start at '6', and the
    // two under test are set to '0', so the refusals below come from these two and not from some
    // other right the user lacks.
    QString rights(400, u'6');
    rights[267 - 1] = u'0';
    rights[143 - 1] = u'0';
    // The password is stored as its hash, because the login that follows has to match it. The user
    // belongs to shop 002, while the cards are in 001 and 009, so both members are from another
    // shop for him.
    store().exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
                 u"F_SHOPID) VALUES ('desk', ?, ?, 0, '002')"_s,
                 {hashUserPassword(u"desk-pw"_s), rights});
    auto desk = server->openClient(u"desk"_s, u"desk-pw"_s);
    int errors = -1;
    QString message;
    TCardChangeRuleClient(desk.get())
        .SaveAndModifyClient(replacementSet(oldNumber(), 61, u"NEW1"_s,
                                            {Currency(100), Currency(10), {}, {}}, {},
                                            {Currency(100), Currency(10), {}, {}}, Currency(100)),
                             kOld, u"NEW1"_s, errors, message);
    EXPECT_EQ(errors, 1);
    // The whole message is compared, since the error count alone would not show that the right was
    // the reason. The two refusals differ in one word, 换卡 for a replacement and 转卡 for a transfer.
    EXPECT_EQ(message, u"对不起!您没有对其它店会员换卡的权限，请检查!"_s);
    const OleVariant log = inserted({{{u"F_AUTOID", ftInteger, OleVariant(62)},
                                      {u"F_CLIENTID", ftString, OleVariant(kOld)},
                                      {u"F_NEWCLIENTID", ftString, OleVariant(kNew)},
                                      {u"F_TYPE", ftString, OleVariant(u"转卡"_s)},
                                      {u"F_MONEY", ftCurrency, OleVariant(Currency(100))}}});
    TCardChangeRuleClient(desk.get())
        .Save(changeSet({{u"T_CLIENT"_s,
                          members({{kOld, {Currency(100), Currency(10)}},
                                   {kNew, {Currency(100), Currency(10)}}},
                                  {{Currency(), Currency(10)}, {Currency(200), Currency(10)}})},
                         {u"T_CARDCHANGELOG"_s, log},
                         {u"T_MONEYLOG"_s, logs({{kOld, Currency(100), Currency()},
                                                 {kNew, Currency(100), Currency(200)}})}}),
              errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, u"对不起!您没有对其它店会员转卡的权限，请检查!"_s);
    // Checked after both attempts: neither the replacement numbered 61 nor the transfer numbered
    // 62 left a change-log row.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CARDCHANGELOG"_s), 0);
}

// A TEST_P body does not run until its suite is instantiated with parameters. This line supplies
// them, so the tests above run for the database dialects.
KIV_INSTANTIATE_FOR_DIALECTS(MemberMoneyRulesTest);
