/*
 * Drives the recharge, refund and edit rules of TSupplementLogic against a real test server and
 * compares their answers with the rows the store then holds. The fixture puts the member back to a
 * known state, builds a window's datasets in fresh(), and hands them to the rules through data().
 * Tests either go through the rules, as a window would, or build a change set by hand with
 * rechargeSet() and send it with sendAs(), which leaves the rules' own checks out. The acting
 * shop, user and rights are globals that SetUp sets and TearDown clears, so the order of those
 * steps matters.
 */
#include "DialectStore.h"

#include "../rules/FakeSupplementPlatform.h"
#include "../server/TestServer.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "Kiv.MoneyLog.h"
#include "Kiv.SupplementLogic.h"
#include "Kiv.SupplementLogicOnline.h"
#include "KivDataSetJson.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/SupplementRuleClient.h"

#include "AppInfo.h"
#include "Currency.h"
#include "DateTime.h"
#include "Gbk.h"
#include "GetSaveAllRule.h"
#include "ParameterRecord.h"
#include "dataset/ClientDataSet.h"

#include "RuleTalk.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <random>
#include <thread>

using namespace Qt::StringLiterals;

namespace supplement_logic_test {

// The member whose row SetUp resets and fresh() loads. Some statements in the rights test spell
// the same id out in their SQL, so a new value here has to be carried over there.
const QString kRechargeMember = u"A0000001"_s;

// One column for dataSet(); the name is UTF-16 so that it can be written as a u"" literal.
struct Field
{
    const char16_t* name;
    TFieldType type;
};

// Makes an empty in-memory dataset. String columns get a size of 250 and the other types 0, and
// the definitions must be complete before CreateDataSet builds the columns from them.
std::unique_ptr<TClientDataSet> dataSet(std::initializer_list<Field> aFields)
{
    auto ds = std::make_unique<TClientDataSet>();
    for (const Field& f : aFields)
        ds->AddFieldDef(QString::fromUtf16(f.name), f.type, f.type == ftString ? 250 : 0);
    ds->CreateDataSet();
    return ds;
}

// One recharge window's datasets over the real server on SQLite and PostgreSQL: the demo
// shop's member A0000001 with 300 on his card, a card type "09" with two timed items and a
// commission rate of 10 %.
class SupplementLogicTest : public DialectPooledServerTest
{
protected:
    void SetUp() override
    {
        DialectPooledServerTest::SetUp();
        // The base SetUp can skip the test; nothing below may then touch the server.
        if (IsSkipped())
            return;
        // Puts the member on known figures: 300 on the card, no points, debt or gift money, in
        // use, at shop 001 and without an introducer. The expected sums in the tests count from
        // these.
        store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = ?, F_ARREARAGEMONEY = "
                     u"?, F_PRESENTMONEY = ?, F_SHOPID = '001', F_STATE = '正常', F_INTRODUCERID = "
                     u"NULL WHERE F_ID = ?"_s,
                     {money(300), money(0), money(0), money(0), kRechargeMember});
        // The globals are kept before they are replaced, so that TearDown can put back what was
        // there and a test may change a parameter freely.
        savedSystem = gSystemParameter;
        savedShop = gShopWorkerQueueParameter;
        gSystemParameter = TSystemParameter{};
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // One character stands for one right, with right n at index n - 1, as the rights tests
        // below show. The window's own user gets the same '6' at all 400 positions.
        gPopedomValue = QString(400, u'6');
        // Answers the rebate question with no and without a dialog. The test about that question
        // installs its own, and the next SetUp replaces it again.
        TSupplementLogic::SetRebateQuestion([](const QString&) { return false; });
        TCheckoutAfterCommit::ForgetRuns();
        // Comes last because it reads the member back from the server and so needs the UPDATE
        // above to be done.
        fresh();
    }
    void TearDown() override
    {
        // Steps after a commit may still be running on a background thread, so they are waited for
        // before the globals and the server they could use go away.
        TCheckoutAfterCommit::WaitForDone();
        gSystemParameter = savedSystem;
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        DialectPooledServerTest::TearDown();
    }

    Store& store() { return server->server().store(); }
    // Money goes through the driver, which knows how its dialect stores an amount, so the same
    // statements serve both databases.
    QVariant money(qint64 yuan) { return store().driver().moneyValue(Currency(yuan)); }
    Currency stored(const QString& column, const QString& id = kRechargeMember)
    {
        // The column name is put into the text because a name can't be bound as a value; callers
        // pass literals. A NULL comes back as zero, so this can't tell the two apart.
        QSqlQuery q = store().exec(u"SELECT %1 FROM T_CLIENT WHERE F_ID = ?"_s.arg(column), {id});
        EXPECT_TRUE(q.next());
        return store().driver().readMoney(q.value(0)).value_or(Currency());
    }
    int count(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        // Without a row the answer is -1, which no expected count equals, so a query that finds
        // nothing to read can't pass as zero.
        return q.next() ? q.value(0).toInt() : -1;
    }

    // A new window: the member loaded, one recharge row appended.
    void fresh()
    {
        // Replaces the window's datasets, which frees the old ones; pointers taken from data()
        // before this call are then dead.
        client = std::make_unique<TClientDataSet>();
        client->SetData(TClientRuleClient().GetByID(kRechargeMember));
        supplement = std::make_unique<TClientDataSet>();
        supplement->SetData(TSupplementRuleClient().GetByAutoID(QString()));
        // The window's own view of the shops: 001 has the three flags on, 002 has F_CANVIP off.
        // The server goes by its T_SHOP table, which the rights test changes separately.
        shop = dataSet({{u"F_ID", ftString},
                        {u"F_CANVIP", ftInteger},
                        {u"F_CANREBATE", ftInteger},
                        {u"F_ALLOWRECHARGED", ftInteger}});
        shop->AppendRecord({OleVariant(u"001"_s), OleVariant(1), OleVariant(1), OleVariant(1)});
        shop->AppendRecord({OleVariant(u"002"_s), OleVariant(0), OleVariant(1), OleVariant(1)});
        cardType = dataSet({{u"F_ID", ftString},
                            {u"F_ISTIME", ftInteger},
                            {u"F_DEDUCT", ftCurrency},
                            {u"F_PRICE", ftCurrency},
                            {u"F_CANCOSTMONEY", ftCurrency},
                            {u"F_FIRSTLIMITMONEY", ftCurrency},
                            {u"F_ISLEASTMONEY", ftInteger},
                            {u"F_LEASTMONEY", ftCurrency},
                            {u"F_STATE", ftInteger}});
        // The values go in by position and must follow the field list above. The third is
        // F_DEDUCT, the rate of 10 that turns a recharge of 500 into a commission of 50.
        cardType->AppendRecord({OleVariant(u"09"_s), OleVariant(0), OleVariant(Currency(10)),
                                OleVariant(Currency(500)), OleVariant(Currency(500)),
                                OleVariant(Currency(50)), OleVariant(1), OleVariant(Currency(200)),
                                OleVariant(1)});
        // The items the card type offers, filled by a test; byTime below has the same goods
        // columns plus the ids that tie a row to one recharge. Both start empty.
        cardTypeByTime = dataSet({{u"F_GOODSID", ftString},
                                  {u"F_PRICE", ftCurrency},
                                  {u"F_AMOUNT", ftCurrency},
                                  {u"F_REMARK", ftString}});
        byTime = dataSet({{u"F_AUTOID", ftInteger},
                          {u"F_ID", ftString},
                          {u"F_SUPPLEMENTID", ftString},
                          {u"F_GOODSID", ftString},
                          {u"F_PRICE", ftCurrency},
                          {u"F_AMOUNT", ftCurrency},
                          {u"F_REMARK", ftString}});
        memberByTime = std::make_unique<TClientDataSet>();
        memberByTime->SetData(TClientRuleClient().GetMemberByTimeByID(kRechargeMember));
        arrearage = std::make_unique<TClientDataSet>();
        // The sellers of the recharge. F_DEDUCTFACTOR carries the commission rate and
        // F_MONEYFACTOR the seller's share; the shares of one recharge have to add up to 100.
        worker = dataSet({{u"F_AUTOID", ftInteger},
                          {u"F_ID", ftString},
                          {u"F_WORKERID", ftString},
                          {u"F_SUPPLEMENTIID", ftString},
                          {u"F_DEDUCTFACTOR", ftCurrency},
                          {u"F_MONEYFACTOR", ftCurrency},
                          {u"F_DEDUCT", ftCurrency}});
        payment = dataSet({{u"F_ID", ftString},
                           {u"F_SUPPLEMENTID", ftString},
                           {u"F_TYPE", ftString},
                           {u"F_MONEY", ftCurrency}});
        // What the desk enters when a recharge is paid in several ways, one row for each way. It
        // stays empty for a plain recharge.
        pay = dataSet({{u"F_TYPE", ftString}, {u"F_MONEY", ftCurrency}});
        // The recharge row has to be there before ProcessClient works on it. perPoint is read
        // here, so a test that wants points sets it before calling fresh().
        TSupplementLogic::AppendData(supplement.get(), nullptr);
        TSupplementLogic::ProcessClient(client.get(), supplement.get(), perPoint);
    }
    TSupplementData data()
    {
        // Positional, so the order must match the members of TSupplementData. The pointers are
        // borrowed from the fixture, which is why the struct is built anew for each call and not
        // kept.
        return {client.get(),         supplement.get(),   shop.get(),      byTime.get(),
                cardTypeByTime.get(), memberByTime.get(), arrearage.get(), worker.get(),
                cardType.get(),       payment.get(),      pay.get(),       nullptr};
    }
    void amounts(Currency aMoney, Currency aSpendable)
    {
        // Leaves the row in edit state on purpose: tests go on to set the card type or other
        // fields without another Edit.
        supplement->Edit();
        supplement->FieldByName(u"F_MONEY")->SetAsCurrency(aMoney);
        supplement->FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(aSpendable);
    }
    TResultValue save(const TUIValue& ui = {}, const TSupplementFlags& fl = {})
    {
        // Filled by SaveAdd and dropped here, since these tests judge the answer and the store.
        TFullValue full;
        TSupplementFlags flags = fl;
        // Overrides whatever the caller put in the flags, so that SaveAdd reckons points with the
        // same figure fresh() gave to ProcessClient.
        flags.IntegralSupplementMoney = perPoint;
        return TSupplementLogic::SaveAdd(data(), ui, flags, full);
    }
    // Reads the id off the current row, so it has to be asked for before the next fresh() replaces
    // that row.
    QString rechargeId() const { return supplement->FieldByName(u"F_ID")->AsString(); }

    // A recharge set built by hand from the window's rows: the member raised by aRaise for
    // a recharge of aRecharge (a refund when aRecharge is below zero).
    OleVariant rechargeSet(Currency aRecharge, Currency aRaise, Currency aGift = {},
                           Currency aPoints = {})
    {
        // Starts from a new window, so figures a test set earlier through amounts() do not reach
        // the set.
        fresh();
        amounts(aRecharge, aRecharge);
        // A new number for each set keeps the ids apart, or a second set could pass for a repeat
        // of the first. The first call gives 001-F1, 901 and L1, the next 001-F2, 902 and L2.
        const QString tag = QString::number(++m_sets);
        supplement->FieldByName(u"F_ID")->SetAsString(u"001-F"_s + tag);
        supplement->FieldByName(u"F_AUTOID")->SetAsInteger(900 + m_sets);
        supplement->FieldByName(u"F_PRESENTMONEY")->SetAsCurrency(aGift);
        // The whole amount counts as paid, so the set claims no debt.
        supplement->FieldByName(u"F_FACTMONEY")->SetAsCurrency(aRecharge);
        supplement->FieldByName(u"F_INTEGRAL")->SetAsCurrency(aPoints);
        if (aRecharge < Currency())
            supplement->FieldByName(u"F_SUPPLEMENTTYPE")->SetAsString(u"退卡返现"_s);
        const Currency before = client->FieldByName(u"F_CANCOSTMONEY")->AsCurrency();
        // Recharge row, member row and log row tell the same story about the balance. With a
        // recharge of 100 and a raise of 1000 all three say 1300, and just the recharge amount of
        // 100 contradicts them.
        supplement->FieldByName(u"F_CLIENTCANCOSTMONEY")->SetAsCurrency(before + aRaise);
        supplement->Post();
        client->First();
        // Post at the end of this edit is what puts the new values into Delta(), which is read
        // further down.
        client->Edit();
        client->FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(before + aRaise);
        // Gift money and points are written as totals, not added. That equals a raise because
        // SetUp put both at 0.
        client->FieldByName(u"F_PRESENTMONEY")->SetAsCurrency(aGift);
        client->FieldByName(u"F_INTEGRAL")->SetAsCurrency(aPoints);
        client->Post();
        // The log row repeats the old and new balance and carries the recharge's id as its key,
        // which ties the movement of money to the recharge.
        TMoneyLog log;
        log.Append({.id = u"L"_s + tag,
                    .action = u"会员充值"_s,
                    .oldMoney = before,
                    .curMoney = before + aRaise,
                    .keyId = rechargeId(),
                    .memberId = kRechargeMember,
                    .shopId = u"001"_s,
                    .userId = u"admin"_s});
        TClientDataSet set;
        // The set has one row for each table, holding the table's name and its change set.
        set.SetData(TGetSaveAllRule::GetSaveStructure());
        for (const auto& [table, delta] :
             {std::pair{u"T_SUPPLEMENT"_s, supplement->Delta()},
              std::pair{u"T_CLIENT"_s, client->Delta()}, std::pair{u"T_MONEYLOG"_s, log.Delta()}}) {
            set.Append();
            set.FieldByName(u"F_Table")->SetAsString(table);
            set.FieldByName(u"F_Delta")->SetValue(delta);
            set.Post();
        }
        // Returns the data itself, so the set outlives the local dataset that built it.
        return set.Data();
    }
    // The set sent by a station of its own (the pool's when null): its errors and message.
    std::pair<int, QString> sendAs(RpcClient* aStation, const OleVariant& aSet)
    {
        int errors = 0;
        QString message;
        // The user logged on to the station is the acting user whose rights the server checks, so
        // the rights tests pass a station of the cashier's.
        if (aStation)
            TSupplementRuleClient(aStation).SaveByAllDelta(aSet, errors, message);
        else
            TSupplementRuleClient().SaveByAllDelta(aSet, errors, message);
        return {errors, message};
    }

    // Money needed for one point: 100 turns a recharge of 250 into 2.5 points. Zero, the default,
    // means no points scheme.
    Currency perPoint;
    TSystemParameter savedSystem;
    TShopWorkerQueueParameter savedShop;
    // The fixture owns the datasets; rules and tests work on plain pointers into them.
    std::unique_ptr<TClientDataSet> client, supplement, shop, cardType, cardTypeByTime, byTime,
        memberByTime, arrearage, worker, payment, pay;
    // Number of sets built by rechargeSet() in this test, the source of their ids.
    int m_sets = 0;
};

} // namespace supplement_logic_test

using namespace supplement_logic_test;

// The recharge cases the desk meets, each through SaveAdd against the real server: what it answers,
// and what the store holds afterwards.
TEST_P(SupplementLogicTest, TheRechargeCasesStoreWhatTheyShould)
{
    // Serves payments and timed items alike. For an item, type holds the goods id and money the
    // amount.
    struct Pay
    {
        const char16_t* type;
        qint64 money;
    };
    const struct Case
    {
        const char* what;
        qint64 money;
        QList<Pay> pays;  // empty: one payment of the recharge's type
        // Text as typed by the desk. Left blank it counts as no debt when the expected sums are
        // worked out below.
        QString arrears;  // the arrears editor
        QList<Pay> items; // the card type's timed items
        qint64 perPoint;  // IntegralSupplementMoney
        bool wholePoints;
        bool cardType;
        // For any result but etSuccessAndClose the loop expects an unchanged store and skips the
        // checks of the rows.
        TErrorType result;
        QString text;     // in the message
        // Two payments are joined as text and cut to ten GBK bytes. The first payment with its
        // colon, sum and bar takes 4 + 5 = 9 bytes, so the tenth would fall inside the next
        // two-byte character.
        QString typeText; // the recharge's F_TYPE stored
        // A recharge of 250 at 100 a point gives 2 by whole units and 2.5 with decimals. The raw
        // value counts ten-thousandths, so 25000 is 2.5.
        Currency points;  // the member's points after
    } cases[] = {
        {"one payment",
         500,
         {},
         {},
         {},
         0,
         false,
         true,
         etSuccessAndClose,
         u"保存成功"_s,
         u"现金"_s,
         {}},
        {"two payments",
         500,
         {{u"现金", 300}, {u"银行卡", 200}},
         {},
         {},
         0,
         false,
         true,
         etSuccessAndClose,
         {},
         Gbk::leftBytes(u"现金:300|银行卡:200"_s, 10),
         {}},
        {"payments short of the money",
         500,
         {{u"现金", 300}, {u"银行卡", 100}},
         {},
         {},
         0,
         false,
         true,
         etExitProcs,
         u"实收金额：400"_s,
         {},
         {}},
        {"arrears of 100",
         500,
         {},
         u"100"_s,
         {},
         0,
         false,
         true,
         etSuccessAndClose,
         {},
         u"现金"_s,
         {}},
        {"arrears above the money",
         500,
         {},
         u"500.01"_s,
         {},
         0,
         false,
         true,
         etArrearageMoney,
         u"请确认欠款金额小于充值金额"_s,
         {},
         {}},
        {"an item of amount 0",
         500,
         {},
         {},
         {{u"0001", 0}, {u"0002", 5}},
         0,
         false,
         true,
         etSuccessAndClose,
         {},
         u"现金"_s,
         {}},
        {"points by whole units",
         250,
         {},
         {},
         {},
         100,
         true,
         true,
         etSuccessAndClose,
         {},
         u"现金"_s,
         Currency(2)},
        {"points with decimals",
         250,
         {},
         {},
         {},
         100,
         false,
         true,
         etSuccessAndClose,
         {},
         u"现金"_s,
         Currency::fromRaw(25000)},
        {"no card type", 500, {}, {}, {}, 0, false, false, etSuccessAndClose, {}, u"现金"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from 300 again. Recharge rows of earlier cases stay in the store, which
        // is why the checks below go by the recharge's id or by a count taken beforehand.
        store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = ?, F_ARREARAGEMONEY = "
                     u"? WHERE F_ID = ?"_s,
                     {money(300), money(0), money(0), kRechargeMember});
        // The server has its own points scheme in this table and refuses points it can't account
        // for. The old scheme is removed first, so that a case without points runs against a store
        // without a scheme.
        store().exec(u"DELETE FROM T_INTEGRALPROJECT"_s);
        if (c.perPoint)
            store().exec(
                u"INSERT INTO T_INTEGRALPROJECT (F_AUTOID, F_INTEGRALSUPPLEMENTMONEY, "
                u"F_INTEGRALMOD, F_INTRODUCERFIRSTBONUSRATE, F_INTRODUCERBONUSRATE) VALUES "
                u"(1, ?, ?, ?, ?)"_s,
                {money(c.perPoint), c.wholePoints ? 1 : 0, money(0), money(0)});
        // Has to agree with the scheme just stored and has to be set before fresh(), which passes
        // it on.
        perPoint = Currency(c.perPoint);
        fresh();
        amounts(Currency(c.money), Currency(c.money));
        if (c.cardType)
            supplement->FieldByName(u"F_CARDTYPEID")->SetAsString(u"09"_s);
        for (const Pay& p : c.items)
            cardTypeByTime->AppendRecord({OleVariant(QString::fromUtf16(p.type)),
                                          OleVariant(Currency(10)), OleVariant(Currency(p.money)),
                                          OleVariant(u"疗程"_s)});
        for (const Pay& p : c.pays)
            pay->AppendRecord(
                {OleVariant(QString::fromUtf16(p.type)), OleVariant(Currency(p.money))});
        // One seller with the full share of 100 and a rate of 10. The ids are left null because
        // the recharge has none to give yet.
        worker->AppendRecord({OleVariant(), OleVariant(), OleVariant(u"1001"_s), OleVariant(),
                              OleVariant(Currency(10)), OleVariant(Currency(100)), OleVariant()});
        TUIValue ui;
        ui.ArrearageMoney = c.arrears;
        // The payments typed into pay count when this view is open. With it closed the recharge is
        // one payment of its own type.
        ui.MorePayVisible = !c.pays.isEmpty();
        ui.CardType = c.cardType ? u"测试卡"_s : QString();
        // The loop runs over pointers to the six fields, so the assignment reaches ui itself. 100
        // stands for a full price without rebate.
        for (QString* r : {&ui.GoodsRebate, &ui.ServerRebate, &ui.GoodsRebate1, &ui.ServerRebate1,
                           &ui.ServerRebate2, &ui.ServerRebate3})
            *r = u"100"_s;
        TSupplementFlags flags;
        flags.IsIntegralMod = c.wholePoints;
        // Taken after the setup and before the save, so the refused cases can show that no
        // recharge row was added.
        const int before = count(u"SELECT COUNT(*) FROM T_SUPPLEMENT"_s);
        const TResultValue r = save(ui, flags);
        EXPECT_EQ(r.ErrorType, c.result) << r.ErrorMsg.toStdString();
        EXPECT_TRUE(r.ErrorMsg.contains(c.text)) << r.ErrorMsg.toStdString();
        // The two refused cases are payments of 400 against 500 and a debt of 500.01, one cent
        // above the money.
        if (c.result != etSuccessAndClose) {
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT"_s), before);
            EXPECT_EQ(stored(u"F_CANCOSTMONEY"_s), Currency(300));
            continue;
        }
        const QString id = rechargeId();
        // The balance rises by the full recharge even when part of it is owed: with a debt of 100
        // it is still 300 + 500 = 800.
        EXPECT_EQ(stored(u"F_CANCOSTMONEY"_s), Currency(300 + c.money));
        EXPECT_EQ(
            count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_KEYID = ? AND F_ACTION = '会员充值'"_s,
                  {id}),
            1);
        QSqlQuery row = store().exec(
            u"SELECT F_TYPE, F_FACTMONEY, F_DEDUCT FROM T_SUPPLEMENT WHERE F_ID = ?"_s, {id});
        ASSERT_TRUE(row.next());
        EXPECT_EQ(row.value(0).toString(), c.typeText);
        const Currency debt = Currency::parse(c.arrears).value_or(Currency());
        // What was really paid is the money less the debt, so 500 with 100 owed is stored as 400.
        EXPECT_EQ(store().driver().readMoney(row.value(1)).value_or(Currency()),
                  Currency(c.money) - debt);
        // 10 % of the money for the one seller with the card type; nothing without one.
        EXPECT_EQ(store().driver().readMoney(row.value(2)).value_or(Currency()),
                  c.cardType ? Currency(c.money) / 10 : Currency());
        // Without typed payments there must still be one payment row for the whole sum, hence the
        // lower bound of 1.
        EXPECT_EQ(
            count(u"SELECT COUNT(*) FROM T_SUPPLEMENTPAYMENT WHERE F_SUPPLEMENTID = ?"_s, {id}),
            std::max<int>(1, int(c.pays.size())));
        // The debt was set to 0 at the top of the loop, so the member's debt equals that of this
        // one recharge.
        EXPECT_EQ(stored(u"F_ARREARAGEMONEY"_s), debt);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ARREARAGE WHERE F_SUPPLEMENTID = ?"_s, {id}),
                  debt.isZero() ? 0 : 1);
        EXPECT_EQ(stored(u"F_INTEGRAL"_s), c.points);
        EXPECT_EQ(
            count(u"SELECT COUNT(*) FROM T_SUPPLEMENTBYTIME WHERE F_SUPPLEMENTID = ?"_s, {id}),
            int(c.items.size()));
        if (!c.items.isEmpty()) {
            // The item of amount 0 is recorded with the recharge, not onto the member.
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MEMBERBYTIME WHERE F_MEMBERID = ? AND "
                            u"F_GOODSID = '0001'"_s,
                            {kRechargeMember}),
                      0);
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MEMBERBYTIME WHERE F_MEMBERID = ? AND "
                            u"F_GOODSID = '0002'"_s,
                            {kRechargeMember}),
                      1);
        }
    }
}

// A retry after a lost answer sends the same recharge id and stores once; the steps after the
// commit run once.
TEST_P(SupplementLogicTest, ARetryAfterALostAnswerStoresOnce)
{
    // Atomic because the step runs on a background thread. The step holds a reference to it, so
    // the step must be finished and removed before this test ends.
    std::atomic<int> steps{0};
    TCheckoutAfterCommit::Install(
        u"test.recharge"_s, [&steps](const TCommittedCheckout&) { ++steps; },
        TCheckoutAfterCommit::Thread::Background, TCheckoutRoad::Recharge);
    // The server does its work but one answer is lost on the way back. That is why the first save
    // throws although the balance already stands at 800.
    auto drops = server->dropAnswers(u"TSupplementRule.SaveByAllDelta"_s, 1);
    amounts(Currency(500), Currency(500));
    EXPECT_ANY_THROW(save());
    EXPECT_EQ(stored(u"F_CANCOSTMONEY"_s), Currency(800));
    // The window still holds the same row with the same id, so the server can tell the repeat. A
    // second booking would show as 1300.
    const TResultValue again = save();
    EXPECT_EQ(again.ErrorType, etSuccessAndClose) << again.ErrorMsg.toStdString();
    EXPECT_EQ(stored(u"F_CANCOSTMONEY"_s), Currency(800));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_CLIENTID = ?"_s, {kRechargeMember}),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = ?"_s, {kRechargeMember}),
              1);
    // The count may be read after the background steps are done; before that, a 1 would not rule
    // out a second run still to come.
    TCheckoutAfterCommit::WaitForDone();
    EXPECT_EQ(steps.load(), 1);
    TCheckoutAfterCommit::Remove(u"test.recharge"_s);
}

// The card type's recharge package: the server makes out its coupons inside the recharge's
// transaction, to the member named for them, unused, valid from the recharge day; a retry
// after a lost answer makes none more.
TEST_P(SupplementLogicTest, TheServerMakesOutTheRechargePackageOnce)
{
    // Turns the demo package of card type 01 into one given on a recharge, with coupons valid for
    // 30 days.
    store().exec(u"UPDATE T_PackageTicket SET F_TYPE = '充值', F_ValidityDay = 30 WHERE "
                 u"F_CARDTYPEID = '01'"_s);
    auto drops = server->dropAnswers(u"TSupplementRule.SaveByAllDelta"_s, 1);
    amounts(Currency(100), Currency(100));
    supplement->FieldByName(u"F_CARDTYPEID")->SetAsString(u"01"_s);
    supplement->FieldByName(u"F_PresentCardID")->SetAsString(u"A0000002"_s);
    EXPECT_ANY_THROW(save());
    // Opens the row again without changing a field. It keeps its id, so this save is a retry and
    // not a new recharge.
    supplement->Edit();
    EXPECT_EQ(save().ErrorType, etSuccessAndClose);
    // The coupons belong to the member in F_PresentCardID, not to the one who recharges. The
    // remark carries the recharge's id and picks out the coupons of this recharge.
    const QString tickets = u"SELECT COUNT(*) FROM T_TICKET WHERE F_CLIENTID = 'A0000002' AND "
                            u"F_TYPE = '01' AND F_STATE = 0 AND F_REMARK = ?"_s;
    // The package has five coupons. Had the retry made its own, ten would be found.
    EXPECT_EQ(count(tickets, {QVariant(QString(u"充值套票 "_s + rechargeId()))}), 5);
    // The earliest start and the latest end bound the whole group.
    QSqlQuery q = store().exec(u"SELECT MIN(F_STARTDATE), MAX(F_ENDDATE) FROM T_TICKET WHERE "
                               u"F_REMARK = ?"_s,
                               {QVariant(QString(u"充值套票 "_s + rechargeId()))});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDateTime().date(), Clock::currentDateTime().date());
    // The recharge day is the first of the 30 valid days, so the last one is 29 days later.
    EXPECT_EQ(q.value(1).toDateTime().date(), Clock::currentDateTime().date().addDays(29));
    // A recharge of a card type without a package makes none.
    fresh();
    // The new window has a recharge id of its own, so the five coupons from before do not match
    // the remark counted below.
    amounts(Currency(100), Currency(100));
    supplement->FieldByName(u"F_CARDTYPEID")->SetAsString(u"02"_s);
    EXPECT_EQ(save().ErrorType, etSuccessAndClose);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TICKET WHERE F_REMARK = ?"_s,
                    {QVariant(QString(u"充值套票 "_s + rechargeId()))}),
              0);
}

// Sets a station could forge: each refused whole, nothing stored.
// A recharge that leaves the member's actual rebate above 100 (paid 500 for 10 of spending
// money) is asked through the rules' talk, No by default: declined, nothing is stored;
// accepted, it is.
TEST_P(SupplementLogicTest, AnAbnormalRebateIsAskedThroughTheRulesTalk)
{
    TSupplementLogic::SetRebateQuestion(
        [](const QString& aText) { return ruleAsk(aText, RuleDefault::No, RuleTone::Info); });
    // Read once for both rounds. This holds because the declined round comes first and leaves the
    // balance as it was.
    const Currency before = stored(u"F_CANCOSTMONEY"_s);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        fresh();
        amounts(Currency(500), Currency(10));
        // A new recorder for each round, so the count of one question below is this round's alone.
        TRecordingRuleTalk talk;
        // The answer has to be ready before save(), as the question is asked while that call runs.
        talk.answerNext(yes);
        const TResultValue r = save();
        EXPECT_EQ(r.ErrorType, yes ? etSuccessAndClose : etRebate) << r.ErrorMsg.toStdString();
        ASSERT_EQ(talk.said().size(), 1);
        EXPECT_TRUE(talk.said().first().question);
        EXPECT_TRUE(talk.lastText().contains(u"已出现异常(小于0或大于100)"_s));
        // The member gains the 10 of spending money, not the 500 he paid.
        EXPECT_EQ(stored(u"F_CANCOSTMONEY"_s), before + (yes ? Currency(10) : Currency()));
    }
}

// Sends sets past the window's rules to show that the server checks the figures itself. In each
// case one thing is wrong and the rest agrees, so that the refusal can be pinned to it.
TEST_P(SupplementLogicTest, AForgedRechargeIsRefusedWhole)
{
    const struct
    {
        const char* what;
        // In the order rechargeSet() takes them. A raw value of 1000010 is 100.001, one digit more
        // than money may have; recharge and raise are equal there, so nothing but the decimals is
        // wrong.
        Currency recharge, raise, gift, points;
        // A piece of the expected message. It shows that the set failed on the intended check and
        // not on some other one.
        QString refusal;
    } cases[] = {
        {"a balance raised by 1,000 for 100", Currency(100), Currency(1000), {}, {}, u"余额变化"_s},
        {"a gift without gift money", Currency(100), Currency(100), Currency(50), {}, u"赠送"_s},
        {"points no scheme gives", Currency(100), Currency(100), {}, Currency(7), u"积分"_s},
        {"a recharge that credits nobody", Currency(100), Currency(), {}, {}, u"余额变化"_s},
        {"three decimals",
         Currency::fromRaw(1000010),
         Currency::fromRaw(1000010),
         {},
         {},
         u"两位小数"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A dump of the whole store also catches a change in a table the set does not name.
        const QStringList before = wholeStoreDump(store());
        const auto [errors, message] =
            sendAs(nullptr, rechargeSet(c.recharge, c.raise, c.gift, c.points));
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(message.contains(c.refusal)) << message.toStdString();
        EXPECT_EQ(wholeStoreDump(store()), before);
    }
}

// Two stations recharge one member from the same reading: one stored, the other refused whole.
TEST_P(SupplementLogicTest, TwoStationsAtOnceStoreOne)
{
    amounts(Currency(100), Currency(100));
    // The copy is taken before the first save, because that save brings the window's own member up
    // to date. It therefore still says 300.
    auto second = std::make_unique<TClientDataSet>();
    second->SetData(client->Data());
    const TResultValue first = save();
    ASSERT_EQ(first.ErrorType, etSuccessAndClose) << first.ErrorMsg.toStdString();
    // The other window's member as it was read, edited to its own figures.
    second->First();
    second->Edit();
    // The second station's figure is reckoned from the old 300, while the store holds 400 by now.
    // Storing it would wipe out the first recharge.
    second->FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(Currency(350));
    second->Post();
    TClientDataSet set;
    set.SetData(TGetSaveAllRule::GetSaveStructure());
    set.Append();
    set.FieldByName(u"F_Table")->SetAsString(u"T_CLIENT"_s);
    set.FieldByName(u"F_Delta")->SetValue(second->Delta());
    set.Post();
    int errors = 0;
    QString message;
    TSupplementRuleClient().SaveByAllDelta(set.Data(), errors, message);
    EXPECT_EQ(errors, 1);
    // 300 plus the 100 of the first station; the 350 of the second left no trace.
    EXPECT_EQ(stored(u"F_CANCOSTMONEY"_s), Currency(400));
}

TEST_P(SupplementLogicTest, ARefundLowersTheBalanceOnceWithItsKeyedLogRow)
{
    TUIValue ui;
    // A refund is a recharge with a negative amount and takes its own way through
    // SaveDataByDiscount instead of SaveAdd.
    amounts(Currency(-100), Currency(-100));
    const TResultValue r = TSupplementLogic::SaveDataByDiscount(supplement.get(), client.get(),
                                                                payment.get(), pay.get(), ui);
    ASSERT_EQ(r.ErrorType, etSaveDiscountSuccess) << r.ErrorMsg.toStdString();
    EXPECT_EQ(r.ErrorMsg, u"保存成功!"_s);
    EXPECT_EQ(stored(u"F_CANCOSTMONEY"_s), Currency(200));
    const QString id = rechargeId();
    QSqlQuery log = store().exec(
        u"SELECT F_OLDMONEY, F_CURMONEY, F_KEYID, F_ACTION FROM T_MONEYLOG WHERE F_MEMBERID = ?"_s,
        {kRechargeMember});
    ASSERT_TRUE(log.next());
    // Compared without a fallback, unlike in stored(), so a NULL in the log fails here and does
    // not pass for zero.
    EXPECT_EQ(store().driver().readMoney(log.value(0)), Currency(300));
    EXPECT_EQ(store().driver().readMoney(log.value(1)), Currency(200));
    EXPECT_EQ(log.value(2).toString(), id);
    EXPECT_EQ(log.value(3).toString(), u"退卡返现"_s);
    // Shows that the refund wrote a single log row.
    EXPECT_FALSE(log.next());
    // The same click again: the server answers the repeat, nothing moves.
    const TResultValue again = TSupplementLogic::SaveDataByDiscount(supplement.get(), client.get(),
                                                                    payment.get(), pay.get(), ui);
    // The repeat carries the id already stored, so the balance stays at 200; a second refund would
    // leave 100.
    EXPECT_EQ(stored(u"F_CANCOSTMONEY"_s), Currency(200));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_CLIENTID = ?"_s, {kRechargeMember}),
              1);
    EXPECT_EQ(again.ErrorType, etSaveDiscountSuccess) << again.ErrorMsg.toStdString();
    // A refund whose member is not loaded is refused before anything is sent.
    fresh();
    amounts(Currency(-100), Currency(-100));
    // The recharge row is in order and just the member is missing, so this failure comes from the
    // empty dataset.
    client->EmptyDataSet();
    const TResultValue missing = TSupplementLogic::SaveDataByDiscount(
        supplement.get(), client.get(), payment.get(), pay.get(), ui);
    EXPECT_EQ(missing.ErrorType, etSaveDiscountError);
    EXPECT_EQ(stored(u"F_CANCOSTMONEY"_s), Currency(200));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_CLIENTID = ?"_s, {kRechargeMember}),
              1);
}

TEST_P(SupplementLogicTest, AnEditChangesSellersOnlyAndJournalsTheChange)
{
    amounts(Currency(500), Currency(500));
    supplement->FieldByName(u"F_CARDTYPEID")->SetAsString(u"09"_s);
    // Two sellers with shares of 60 and 40, which make up the full 100.
    for (const auto& [number, share] : {std::pair{u"1001"_s, 60}, std::pair{u"1002"_s, 40}})
        worker->AppendRecord({OleVariant(), OleVariant(), OleVariant(number), OleVariant(),
                              OleVariant(Currency(10)), OleVariant(Currency(share)), OleVariant()});
    TUIValue ui;
    ui.CardType = u"测试卡"_s;
    ASSERT_EQ(save(ui).ErrorType, etSuccessAndClose);
    const QString id = rechargeId();
    // Tells the rules which stored recharge is being edited, so it can be set after the first save
    // and no earlier.
    ui.SupplementAutoID = id;
    // The shares swapped.
    QString journal;
    worker->First();
    worker->Edit();
    // After this Post the shares are 40 and 40, a total of 80. The sum is checked when the edit is
    // saved, so steps in between may be off.
    worker->FieldByName(u"F_MONEYFACTOR")->SetAsCurrency(Currency(40));
    worker->Post();
    worker->Next();
    worker->Edit();
    worker->FieldByName(u"F_MONEYFACTOR")->SetAsCurrency(Currency(60));
    worker->Post();
    // The journal text, built without sending.
    {
        // Works on a merged copy, so building the text leaves the change log of the window's own
        // recharge alone.
        TClientDataSet copyS;
        copyS.SetData(supplement->Data());
        copyS.MergeChangeLog();
        const TResultValue built = TSupplementLogic::PrepareEdit(
            worker.get(), &copyS, cardType.get(), nullptr, ui, journal);
        EXPECT_EQ(built.ErrorType, etBuildSupplementSuccess);
        // One entry for each of the two sellers, as both shares changed.
        EXPECT_EQ(journal.count(u" /修改员工:"_s), 2) << journal.toStdString();
    }
    const TResultValue edited = TSupplementLogic::SaveDataByEdit(worker.get(), supplement.get(),
                                                                 cardType.get(), payment.get(), ui);
    EXPECT_EQ(edited.ErrorType, etSaveEditSuccess) << edited.ErrorMsg.toStdString();
    // The stored share of seller 1001 is the new 40 and not the 60 he began with.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENTWORKER WHERE F_SUPPLEMENTIID = ? AND "
                    u"F_WORKERID = '1001' AND F_MONEYFACTOR = ?"_s,
                    {id, money(40)}),
              1);
    // Shares of 60 and 30: refused, nothing sent.
    worker->First();
    worker->Edit();
    // Seller 1001 goes from 40 to 30 while 1002 keeps 60, which gives the 90 named in the message.
    worker->FieldByName(u"F_MONEYFACTOR")->SetAsCurrency(Currency(30));
    worker->Post();
    const TResultValue short90 = TSupplementLogic::SaveDataByEdit(
        worker.get(), supplement.get(), cardType.get(), payment.get(), ui);
    EXPECT_EQ(short90.ErrorType, etFactor);
    EXPECT_EQ(short90.ErrorMsg, u"请确认提成比例总和是100,当前为90"_s);
    // Drops the share of 30 that was posted but not saved. With it in place the next edit would
    // fail on the shares again and not get as far as the money.
    worker->CancelUpdates();
    // An edit of the money is refused by the server.
    supplement->Edit();
    supplement->FieldByName(u"F_MONEY")->SetAsCurrency(Currency(5000));
    supplement->Post();
    const TResultValue forged = TSupplementLogic::SaveDataByEdit(worker.get(), supplement.get(),
                                                                 cardType.get(), payment.get(), ui);
    EXPECT_EQ(forged.ErrorType, etSaveEditWrong);
    // The message names the column that may not change, which shows that the server refused the
    // edit because of the money.
    EXPECT_TRUE(forged.ErrorMsg.contains(u"F_MONEY"_s)) << forged.ErrorMsg.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_ID = ? AND F_MONEY = ?"_s,
                    {id, money(500)}),
              1);
}

// Who may recharge whose card, as the server holds the acting user to it: a refund needs 252,
// another shop's card 110 and both shops taking its kind, the member in use and his shop
// taking recharges.
TEST_P(SupplementLogicTest, TheServerAppliesTheShopRulesAndRightsToTheActingUser)
{
    server->setPassword(u"cashier"_s, u"cash-pw"_s);
    // Logs on anew at each call, so each case gets a station opened after its own setup.
    const auto cashier = [&] { return server->openClient(u"cashier"_s, u"cash-pw"_s); };
    const struct
    {
        const char* what;
        // The setups build on one another, so the order of the cases matters. The second moves the
        // member to shop 002, where he stays, and each later case clears the obstacle of the one
        // before and adds the next.
        QString setup;
        Currency recharge;
        QString refusal;
    } cases[] = {
        {"a refund without right 252", {}, Currency(-100), u"对不起，您没有"_s},
        {"a card of another shop without right 110",
         u"UPDATE T_CLIENT SET F_SHOPID = '002' WHERE F_ID = 'A0000001'"_s, Currency(100),
         u"您不能对其他店的卡进行充值，请检查!"_s},
        {"a stored-value card the other shop does not take",
         u"UPDATE T_USER SET F_POPEDOMVALUE = ? WHERE F_USERNAME = '收银员'"_s, Currency(100),
         u"002店的储值卡不能在本店进行此操作!"_s},
        {"a stopped member", u"UPDATE T_CLIENT SET F_STATE = '停用' WHERE F_ID = 'A0000001'"_s,
         Currency(100), u"该会员已停用，不能进行充值操作！"_s},
        {"a shop that takes no recharges",
         u"UPDATE T_SHOP SET F_ALLOWRECHARGED = 0 WHERE F_ID = '002'"_s, Currency(100),
         u"002店会员已暂停充值，不能进行充值操作！"_s},
    };
    // Shop 002 does not take the card until the loop turns this on. The first case is untouched by
    // it, since the member still belongs to 001 there.
    store().exec(u"UPDATE T_SHOP SET F_CANVIP = 0 WHERE F_ID = '002'"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.setup.contains(u"F_POPEDOMVALUE"_s)) {
            // Gives the cashier the rights asked for so far, 110 among them, except 252. The third
            // case thus gets past the right and fails on the shop's refusal of the card.
            QString rights(307, u'6');
            rights[252 - 1] = u'5';
            store().exec(c.setup, {rights});
        } else if (!c.setup.isEmpty()) {
            store().exec(c.setup);
        }
        // The stopped member's case needs shop 002 to take the card, or the refusal of the case
        // before would come first.
        if (c.setup.contains(u"停用"_s))
            store().exec(u"UPDATE T_SHOP SET F_CANVIP = 1 WHERE F_ID = '002'"_s);
        // Puts the member back in use, so that the last case is refused for the shop's pause in
        // recharges and not for his state.
        if (c.setup.contains(u"F_ALLOWRECHARGED"_s))
            store().exec(u"UPDATE T_CLIENT SET F_STATE = '正常' WHERE F_ID = 'A0000001'"_s);
        const auto station = cashier();
        // Taken after the setup and the logon, so a difference could come from the set alone.
        const QStringList before = wholeStoreDump(store());
        // Raise and recharge are equal, so the figures are sound and the refusal must come from
        // rights or shop rules.
        const auto [errors, message] = sendAs(station.get(), rechargeSet(c.recharge, c.recharge));
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(message.contains(c.refusal)) << message.toStdString();
        EXPECT_EQ(wholeStoreDump(store()), before);
    }
}

// A recharge paid by a type the shop marks as needing authorisation needs right 303 of the
// acting user: without it the set is refused whole, with it (or an unmarked type) stored.
TEST_P(SupplementLogicTest, AnAuthorisedPaymentTypeNeedsRight303OnTheServer)
{
    server->setPassword(u"cashier"_s, u"cash-pw"_s);
    QString rights(307, u'6');
    // Right 303 is at index 302. The cashier keeps the other rights, so a refusal can be laid to
    // this one.
    rights[303 - 1] = u'5';
    store().exec(u"UPDATE T_USER SET F_POPEDOMVALUE = ? WHERE F_USERNAME = '收银员'"_s, {rights});
    const struct
    {
        const char* what;
        int marked;
        int errors;
    } cases[] = {{"a marked type", 1, 1}, {"an unmarked type", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Changes the mark on cash alone, the type of the recharge built below. The cashier's
        // rights stay the same in both cases.
        store().exec(u"UPDATE T_CHECKOUTTYPE SET F_IsNeedAuthorize = ? WHERE F_NAME = '现金'"_s,
                     {c.marked});
        const auto station = server->openClient(u"cashier"_s, u"cash-pw"_s);
        const QStringList before = wholeStoreDump(store());
        // Built apart from the sending, so that the payment type can be checked in between. With
        // another type the mark would have no bearing on the result.
        const OleVariant set = rechargeSet(Currency(100), Currency(100));
        ASSERT_EQ(supplement->FieldByName(u"F_TYPE")->AsString(), u"现金"_s);
        const auto [errors, message] = sendAs(station.get(), set);
        EXPECT_EQ(errors, c.errors) << message.toStdString();
        if (c.errors) {
            EXPECT_TRUE(message.contains(u"对不起，您没有"_s)) << message.toStdString();
            EXPECT_EQ(wholeStoreDump(store()), before);
        }
    }
}

// Balances kept on IC cards too: the server stays the ledger, and the window's member holds
// the stored balance to write onto the card.
TEST_P(SupplementLogicTest, CardModeOneStoresTheRowsOfModeZero)
{
    // Set for this test alone; TearDown puts the saved parameters back.
    gSystemParameter.IsMoneySaveCard = 1;
    amounts(Currency(500), Currency(500));
    const TResultValue r = save();
    ASSERT_EQ(r.ErrorType, etSuccessAndClose) << r.ErrorMsg.toStdString();
    EXPECT_EQ(stored(u"F_CANCOSTMONEY"_s), Currency(800));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_KEYID = ?"_s, {rechargeId()}), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENTPAYMENT WHERE F_SUPPLEMENTID = ?"_s,
                    {rechargeId()}),
              1);
    client->First();
    // The window shows the balance as stored, 300 + 500, without being loaded again.
    EXPECT_EQ(client->FieldByName(u"F_CANCOSTMONEY")->AsCurrency(), Currency(800));
    // No change is left pending on the member, so his row counts as already saved.
    EXPECT_EQ(client->ChangeCount(), 0);
}

// Random recharges, refunds and edits: the member ends at his start plus his log rows, each
// row starting where the one before ended.
TEST_P(SupplementLogicTest, TheLedgerAddsUpAfterRandomRechargesRefundsAndEdits)
{
    // A fixed seed gives the same run each time. The numbers are cut down with a remainder because
    // the standard's distributions may differ between libraries.
    std::mt19937 random(7);
    Currency expected(300);
    for (int i = 0; i < 12; ++i) {
        fresh();
        // 0 is a plain recharge, 1 a refund and 2 a recharge whose sellers are edited afterwards.
        const int kind = int(random() % 3);
        // Whole amounts from 10 to 99.
        const Currency amount(10 + qint64(random() % 90));
        // A refund larger than the balance is not tried; the round becomes a recharge instead. So
        // each round books money exactly once, which the count of 12 log rows relies on.
        if (kind == 1 && expected >= amount) {
            amounts(Currency() - amount, Currency() - amount);
            const TResultValue r = TSupplementLogic::SaveDataByDiscount(
                supplement.get(), client.get(), payment.get(), pay.get(), {});
            ASSERT_EQ(r.ErrorType, etSaveDiscountSuccess) << r.ErrorMsg.toStdString();
            expected -= amount;
            continue;
        }
        amounts(amount, amount);
        supplement->FieldByName(u"F_CARDTYPEID")->SetAsString(u"09"_s);
        worker->AppendRecord({OleVariant(), OleVariant(), OleVariant(u"1001"_s), OleVariant(),
                              OleVariant(Currency(10)), OleVariant(Currency(100)), OleVariant()});
        TUIValue ui;
        ui.CardType = u"测试卡"_s;
        const TResultValue r = save(ui);
        ASSERT_EQ(r.ErrorType, etSuccessAndClose) << r.ErrorMsg.toStdString();
        expected += amount;
        if (kind == 2) {
            // The seller's share moved to a second one: no money moves.
            worker->First();
            worker->Edit();
            // 40 here and 60 for the second seller keep the total at 100, which the edit insists
            // on.
            worker->FieldByName(u"F_MONEYFACTOR")->SetAsCurrency(Currency(40));
            worker->Post();
            worker->AppendRecord({OleVariant(), OleVariant(), OleVariant(u"1002"_s), OleVariant(),
                                  OleVariant(Currency(10)), OleVariant(Currency(60)),
                                  OleVariant()});
            ui.SupplementAutoID = rechargeId();
            const TResultValue e = TSupplementLogic::SaveDataByEdit(
                worker.get(), supplement.get(), cardType.get(), payment.get(), ui);
            ASSERT_EQ(e.ErrorType, etSaveEditSuccess) << e.ErrorMsg.toStdString();
        }
    }
    EXPECT_EQ(stored(u"F_CANCOSTMONEY"_s), expected);
    // The id settles the order of rows that carry the same time.
    QSqlQuery log = store().exec(u"SELECT F_OLDMONEY, F_CURMONEY FROM T_MONEYLOG WHERE F_MEMBERID "
                                 u"= ? ORDER BY F_DATETIME, F_ID"_s,
                                 {kRechargeMember});
    Currency at(300);
    int rows = 0;
    while (log.next()) {
        // Each row must start where the last one ended: after a row from 300 to 350 the next has
        // to begin at 350. A lost or doubled booking breaks the chain.
        EXPECT_EQ(store().driver().readMoney(log.value(0)).value_or(Currency()), at);
        at = store().driver().readMoney(log.value(1)).value_or(Currency());
        ++rows;
    }
    // One row for each round; the edits of sellers add none.
    EXPECT_EQ(rows, 12);
    EXPECT_EQ(at, expected);
}

// Online: the same rules and rows, the member as the platform holds him, one signed request
// and nothing stored on the application server but the rows' ids.
TEST_P(SupplementLogicTest, AnOnlineRechargeIsOneSignedRequestAndNoChangeSet)
{
    using namespace fake_supplement_platform;
    // Shared with the online rules, so the test can still read what the platform received after
    // the request.
    auto platform = std::make_shared<FakeSupplementPlatform>();
    // The platform gets the member as the window loaded him, with the 300 both sides start from.
    platform->member = DataSetToJsonArray(*client);
    TSupplementLogicOnline::SetPlatform(platform);
    TSupplementLogicOnline::SetKeys(kKeys);
    amounts(Currency(500), Currency(500));
    supplement->FieldByName(u"F_CARDTYPEID")->SetAsString(u"09"_s);
    worker->AppendRecord({OleVariant(), OleVariant(), OleVariant(u"1001"_s), OleVariant(),
                          OleVariant(Currency(10)), OleVariant(Currency(100)), OleVariant()});
    TUIValue ui;
    ui.CardType = u"测试卡"_s;
    ui.ArrearageMoney = u"100"_s;
    TFullValue full;
    std::unique_ptr<TAddSupplementDTO> dto;
    // Checks and builds the request without sending it, so its contents can be looked at first.
    const TResultValue built = TSupplementLogicOnline::BuildAddDTO(data(), ui, {}, full, dto);
    ASSERT_EQ(built.ErrorType, etSuccessAndClose) << built.ErrorMsg.toStdString();
    ASSERT_TRUE(dto);
    // The full 500 is to be credited; the 100 owed travels in a field of its own and is not taken
    // off.
    EXPECT_EQ(dto->canCostMoney, Currency(500));
    EXPECT_EQ(dto->arrearsMoney, Currency(100));
    EXPECT_TRUE(dto->supplementWorkersDetail.contains(u"1001"_s));
    // The window's member as he will be, for the receipt and the card.
    client->First();
    // Already 800 although nothing has been sent yet: the build sets the window's member to the
    // coming balance.
    EXPECT_EQ(client->FieldByName(u"F_CANCOSTMONEY")->AsCurrency(), Currency(800));
    // The request is handed over with its ownership, so dto is empty from here on.
    const TResultValue sent = TSupplementLogicOnline::SaveAdd(std::move(dto));
    EXPECT_EQ(sent.ErrorType, etSuccessAndClose) << sent.ErrorMsg.toStdString();
    EXPECT_TRUE(platform->signOk) << platform->bodies.value(0).toStdString();
    // The local store keeps the old balance, as online the platform is the one that books.
    EXPECT_EQ(stored(u"F_CANCOSTMONEY"_s), Currency(300));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ARREARAGE WHERE F_CLIENTID = ?"_s, {kRechargeMember}),
              0);
    // The platform is held by the class and not by the fixture, so it is taken out here to keep
    // the fake from later tests.
    TSupplementLogicOnline::SetPlatform(nullptr);
}

// Runs the parameterised tests above once for each database dialect; without an instantiation
// GoogleTest would have no parameters to run them with.
KIV_INSTANTIATE_FOR_DIALECTS(SupplementLogicTest);
