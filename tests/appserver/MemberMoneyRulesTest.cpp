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

#include "Currency.h"
#include "DateTime.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kOld = u"A0000001"_s;
const QString kNew = u"A0000002"_s;

// One field of a row a test builds: its name, type and value.
struct Cell
{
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
        if (IsSkipped())
            return;
        for (const QString& id : {kOld, kNew})
            store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = ?, "
                         u"F_ARREARAGEMONEY = ? WHERE F_ID = ?"_s,
                         {money(Currency(100)), money(Currency(10)), money(Currency()), id});
        for (auto* c : {&a, &b}) {
            *c = std::make_unique<RpcClient>(
                std::make_unique<RpcTcpTransport>(server->clientSettings()));
            (*c)->open();
            server->logIn(**c);
        }
    }

    Store& store() { return server->server().store(); }
    QVariant money(Currency c) { return store().driver().moneyValue(c); }
    Currency stored(const QString& id, const QString& column = u"F_CANCOSTMONEY"_s)
    {
        QSqlQuery q = store().exec(u"SELECT %1 FROM T_CLIENT WHERE F_ID = ?"_s.arg(column), {id});
        EXPECT_TRUE(q.next());
        return store().driver().readMoney(q.value(0)).value_or(Currency());
    }
    int count(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // New rows of one table.
    static OleVariant inserted(const QList<QList<Cell>>& rows)
    {
        TClientDataSet ds;
        for (const Cell& c : rows.first())
            ds.AddFieldDef(QString::fromUtf16(c.name), c.type, c.type == ftString ? 50 : 0);
        ds.CreateDataSet();
        for (const QList<Cell>& row : rows) {
            std::vector<OleVariant> values;
            for (const Cell& c : row)
                values.push_back(c.value);
            ds.AppendRecord(values);
        }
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
        ds.MergeChangeLog();
        int i = 0;
        for (ds.First(); !ds.Eof(); ds.Next(), ++i) {
            ds.Edit();
            ds.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(aTo[i].first);
            ds.FieldByName(u"F_INTEGRAL")->SetAsCurrency(aTo[i].second);
            ds.Post();
        }
        return ds.Delta();
    }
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
        TClientDataSet set;
        set.AddFieldDef(u"F_Table"_s, ftString, 50);
        set.AddFieldDef(u"F_Delta"_s, ftBlob);
        set.CreateDataSet();
        for (const auto& [table, delta] : rows)
            if (!delta.isNull())
                set.AppendRecord(
                    {OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
        return set.Data();
    }
    // A recharge of aMoney (negative for a reversal of aReverses) that leaves the member at
    // aAfter.
    // aWithNumber false: the row leaves its number (F_AUTOID) Null.
    OleVariant recharge(int aNumber, Currency aMoney, Currency aBefore, Currency aAfter,
                        int aReverses = 0, std::optional<Currency> aPaid = {},
                        bool aWithNumber = true)
    {
        const QString id = u"R%1"_s.arg(aNumber);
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
        const OleVariant payment =
            inserted({{{u"F_ID", ftString, OleVariant(u"P%1"_s.arg(aNumber))},
                       {u"F_TYPE", ftString, OleVariant(u"现金"_s)},
                       {u"F_Money", ftCurrency, OleVariant(aPaid.value_or(aMoney))},
                       {u"F_SUPPLEMENTID", ftString, OleVariant(id)}}});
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
    QString debtState(const QString& aID)
    {
        QSqlQuery q = store().exec(u"SELECT F_STATE FROM T_ARREARAGE WHERE F_ID = ?"_s, {aID});
        return q.next() ? q.value(0).toString() : u"(none)"_s;
    }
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
    store().exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES ('001', "
                 u"'IsUseDayReport', '1')"_s);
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
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_AUTOID = 502"_s), 0);
    store().exec(u"DELETE FROM T_DAYLOCK"_s);
    ASSERT_EQ(saveRecharge(a.get(),
                           recharge(502, Currency(-200), Currency(300), Currency(100), 501),
                           message),
              0)
        << message.toStdString();
    EXPECT_EQ(stored(kOld), Currency(100));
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

// Recharges a station could send but no cashier may store: each is refused in the server's
// words, the same on both databases, and leaves the store as it was.
TEST_P(MemberMoneyRulesTest, ALyingRechargeIsRefusedByNameAndStoresNothing)
{
    QString message;
    ASSERT_EQ(
        saveRecharge(a.get(), recharge(801, Currency(200), Currency(100), Currency(300)), message),
        0)
        << message.toStdString();
    const struct
    {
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
        const QStringList before = wholeStoreDump(store());
        EXPECT_EQ(saveRecharge(a.get(), c.set, message), 1);
        EXPECT_TRUE(message.contains(c.refusal)) << message.toStdString();
        EXPECT_EQ(wholeStoreDump(store()), before);
    }
    EXPECT_EQ(stored(kOld), Currency(300));
}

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
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENTPAYMENT WHERE F_ID = 'P602'"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG"_s), 1);
    // The same set without its balance-log row is refused as well.
    const OleVariant unlogged =
        changeSet({{u"T_CLIENT"_s, members({{kOld, {Currency(150), Currency(10)}}},
                                           {{Currency(180), Currency(10)}})}});
    EXPECT_EQ(saveRecharge(b.get(), unlogged, message), 1);
    EXPECT_EQ(stored(kOld), Currency(150));
}

TEST_P(MemberMoneyRulesTest, ACardTransferMovesBalancePointsAndCountsInOneCommitOrNotAtAll)
{
    store().exec(u"INSERT INTO T_MEMBERBYTIME (F_ID, F_AUTOID, F_MEMBERID, F_GOODSID, F_AMOUNT) "
                 u"VALUES ('H1', 1, ?, 'G1', ?)"_s,
                 {kOld, money(Currency(3))});
    auto transfer = [&](int aLog, Currency aNewStart, Currency aGiven, bool aCounts) {
        TClientDataSet counts;
        counts.SetData(TClientRuleClient(a.get()).GetMemberByTimeByID(kOld));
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
    EXPECT_EQ(stored(kOld), Currency());
    EXPECT_EQ(stored(kNew), Currency(200));
    EXPECT_EQ(stored(kNew, u"F_INTEGRAL"_s), Currency(20));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CARDCHANGELOG"_s), 1);
}

TEST_P(MemberMoneyRulesTest, DeletingADebtOrRepaymentCorrectsTheDebtByTheStoredRowsOnly)
{
    store().exec(u"UPDATE T_CLIENT SET F_ARREARAGEMONEY = ? WHERE F_ID = ?"_s,
                 {money(Currency(30)), kOld});
    store().exec(u"INSERT INTO T_ARREARAGE (F_ID, F_CLIENTID, F_TYPE, F_MONEY, F_SHOPID) VALUES "
                 u"('D1', ?, '欠款', ?, '001'), ('B1', ?, '还款', ?, '001')"_s,
                 {kOld, money(Currency(50)), kOld, money(Currency(20))});
    store().exec(u"UPDATE T_ARREARAGE SET F_BACKID = 'D1' WHERE F_ID = 'B1'"_s);
    TArrearageRuleClient debts(a.get());
    QString message;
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
    ScopedFixedClock clock(QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
    const QDateTime now = Clock::currentDateTime();
    const QDateTime today(QDate(2026, 12, 1), QTime(0, 0));
    TArrearageRuleClient debts(a.get());
    int errors = -1;
    QString message;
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
        EXPECT_EQ(stored(kNew, u"F_ARREARAGEMONEY"_s), Currency()) << c.name;
        if (std::string(c.name) == "one cent less than open") {
            EXPECT_EQ(debtState(u"D1"_s), u"未还清"_s);
        }
    }
    EXPECT_EQ(debtState(u"D1"_s), u"已还清"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ARREARAGE"_s), 3);

    // Deleting the settling repayment reopens the debt in the same transaction; a refused
    // deletion leaves the repayment and the debt's state as they were.
    EXPECT_FALSE(debts.DeleteByAutoID(u"B2"_s, kOld, Currency::fromRaw((1) * 100), message));
    EXPECT_EQ(debtState(u"B2"_s), u"未还清"_s) << "the repayment is still there";
    EXPECT_EQ(debtState(u"D1"_s), u"已还清"_s);
    EXPECT_TRUE(debts.DeleteByAutoID(u"B2"_s, kOld, Currency::fromRaw((-1) * 100), message))
        << message.toStdString();
    EXPECT_EQ(debtState(u"B2"_s), u"(none)"_s);
    EXPECT_EQ(debtState(u"D1"_s), u"未还清"_s);
    EXPECT_EQ(stored(kOld, u"F_ARREARAGEMONEY"_s), Currency::fromRaw((1) * 100));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG"_s), 0) << "debts write no balance log";
}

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
    EXPECT_EQ(stored(kOld, u"F_INTEGRAL"_s), Currency());

    // A points change of the member row alone (Null first delta); an exchange whose member
    // change is not what it says is refused.
    int errors = -1;
    TIntegralChangeRuleClient points(a.get());
    points.Save(OleVariant(),
                members({{kNew, {Currency(100), Currency(10)}}}, {{Currency(100), Currency(4)}}),
                OleVariant(), OleVariant(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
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
                          {u"F_WORKERID", ftString, OleVariant(u"W1"_s)},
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

    // A batch set without balance-log rows: the new cards with their first balance.
    const OleVariant member =
        inserted({{{u"F_AUTOID", ftInteger, OleVariant(990001)},
                   {u"F_ID", ftString, OleVariant(u"BATCH1"_s)},
                   {u"F_NAME", ftString, OleVariant(u"批量"_s)},
                   {u"F_SHOPID", ftString, OleVariant(u"001"_s)},
                   {u"F_CANCOSTMONEY", ftCurrency, OleVariant(Currency(500))}}});
    TBatchMemberSupplementRuleClient(a.get()).SaveByAllDelta(changeSet({{u"T_CLIENT"_s, member}}),
                                                             errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(stored(u"BATCH1"_s), Currency(500));
}

TEST_P(MemberMoneyRulesTest, AReplacementRenumbersTheMemberAndHisRecordsButMovesNoMoney)
{
    store().exec(u"INSERT INTO T_MEMBERBYTIME (F_ID, F_AUTOID, F_MEMBERID, F_GOODSID, F_AMOUNT) "
                 u"VALUES ('H1', 1, ?, 'G1', ?)"_s,
                 {kOld, money(Currency(3))});
    QString message;
    ASSERT_EQ(
        saveRecharge(a.get(), recharge(701, Currency(20), Currency(100), Currency(120)), message),
        0)
        << message.toStdString();
    auto log = [](int id) {
        return inserted({{{u"F_AUTOID", ftInteger, OleVariant(id)},
                          {u"F_CLIENTID", ftString, OleVariant(kOld)},
                          {u"F_NEWCLIENTID", ftString, OleVariant(u"NEW1"_s)},
                          {u"F_TYPE", ftString, OleVariant(u"换卡"_s)}}});
    };
    int errors = -1;
    TCardChangeRuleClient cards(a.get());
    // A replacement that would also change the balance is refused whole.
    cards.SaveAndModifyClient(
        changeSet({{u"T_CLIENT"_s, members({{kOld, {Currency(120), Currency(10)}}},
                                           {{Currency(130), Currency(10)}})},
                   {u"T_CARDCHANGELOG"_s, log(11)},
                   {u"T_MONEYLOG"_s, logs({{kOld, Currency(120), Currency(130)}})}}),
        kOld, u"NEW1"_s, errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID = 'NEW1'"_s), 0);
    // A new number that is taken is refused too.
    cards.SaveAndModifyClient(changeSet({{u"T_CARDCHANGELOG"_s, log(12)}}), kOld, kNew, errors,
                              message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CARDCHANGELOG"_s), 0);
    cards.SaveAndModifyClient(changeSet({{u"T_CARDCHANGELOG"_s, log(13)}}), kOld, u"NEW1"_s, errors,
                              message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(stored(u"NEW1"_s), Currency(120));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID = 'A0000001'"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MEMBERBYTIME WHERE F_MEMBERID = 'NEW1'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_CLIENTID = 'NEW1'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = 'NEW1'"_s), 1);
}

KIV_INSTANTIATE_FOR_DIALECTS(MemberMoneyRulesTest);
