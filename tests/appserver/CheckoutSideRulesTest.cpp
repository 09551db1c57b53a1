#include "DialectStore.h"

#include "../server/TestServer.h"
#include "proxies/BossRestRuleClient.h"
#include "proxies/CalMoneyRuleClient.h"
#include "proxies/ClientUsedStatRuleClient.h"
#include "proxies/MoneyLogRuleClient.h"
#include "proxies/PayOrderRuleClient.h"
#include "proxies/WeiXinPushRuleClient.h"
#include "store/MoneySave.h"

#include "Currency.h"
#include "Exception.h"
#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kSideMember = u"A0000001"_s;
const QString kSidePay = u"PAY-0001"_s;

// The real server on the demo chain, reached through the station's pool; the member has
// 100 and the newer checkout's payment list holds the rows each test puts there.
class CheckoutSideRulesTest : public DialectPooledServerTest
{
protected:
    void SetUp() override
    {
        DialectPooledServerTest::SetUp();
        if (IsSkipped())
            return;
        store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s,
                     {store().driver().moneyValue(Currency(100)), kSideMember});
    }

    Store& store() { return server->server().store(); }
    QVariant money(Currency c) { return store().driver().moneyValue(c); }
    QVariant at(const QDateTime& t)
    {
        return storeValue(store().driver(), OleVariant(TDateTime::fromDateTime(t)),
                          CatalogueFieldType::DateTime);
    }
    Currency balance()
    {
        QSqlQuery q =
            store().exec(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kSideMember});
        EXPECT_TRUE(q.next());
        return storeRead(store().driver(), q.value(0), CatalogueFieldType::Decimal).toCurrency();
    }
    int count(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toInt() : -1;
    }
    void payment(const QString& id, const QString& name, Currency amount)
    {
        store().exec(u"INSERT INTO T_PROPAYMENTLIST (F_ID, F_PAYID, F_CLIENTID, F_NAME, F_MONEY) "
                     u"VALUES (?, ?, ?, ?, ?)"_s,
                     {id, kSidePay, kSideMember, name, money(amount)});
    }
    void rename(const QString& id)
    {
        store().exec(u"UPDATE T_PROPAYMENTLIST SET F_NAME = ? WHERE F_ID = ?"_s, {u"储值卡"_s, id});
    }
    // A stored-value deduction as a checkout's change set brings it: the member's balance
    // from and to, and its log row naming the pay id and the payment row.
    QList<DeltaSave::ChangeSetRow> deduction(Currency from, Currency to, const QString& paymentId)
    {
        TClientDataSet member;
        member.AddFieldDef(u"F_ID"_s, ftString, 20);
        member.AddFieldDef(u"F_CANCOSTMONEY"_s, ftCurrency);
        member.CreateDataSet();
        member.AppendRecord({OleVariant(kSideMember), OleVariant(from)});
        member.MergeChangeLog();
        member.Edit();
        member.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(to);
        member.Post();
        TClientDataSet log;
        for (const char16_t* f : {u"F_ID", u"F_MEMBERID", u"F_KEYID", u"F_PAYMENTID", u"F_ACTION"})
            log.AddFieldDef(QString::fromUtf16(f), ftString, 30);
        log.AddFieldDef(u"F_OLDMONEY"_s, ftCurrency);
        log.AddFieldDef(u"F_CURMONEY"_s, ftCurrency);
        log.CreateDataSet();
        log.AppendRecord({OleVariant(u"L-"_s + paymentId + QString::number(++m_logs)),
                          OleVariant(kSideMember), OleVariant(kSidePay), OleVariant(paymentId),
                          OleVariant(u"储值卡消费"_s), OleVariant(from), OleVariant(to)});
        return {{u"T_CLIENT"_s, member.Delta()}, {u"T_MONEYLOG"_s, log.Delta()}};
    }
    bool confirmed(Currency amount)
    {
        return TMoneyLogRuleClient().CheckMoneyLogByPayIDAndClientID(kSidePay, kSideMember, amount);
    }
    int m_logs = 0;
};

} // namespace

// Two unconfirmed stored-value payments of one amount on one bill, both deducted: each check
// confirms one, and after both are renamed nothing is left to confirm.
TEST_P(CheckoutSideRulesTest, TwoUnconfirmedDeductionsOfOneAmountAreConfirmedOneByOne)
{
    const Currency amount = *Currency::parse(u"12.34"_s);
    payment(u"P1"_s, u"储值卡-未扣款"_s, amount);
    payment(u"P2"_s, u"储值卡-未扣款"_s, amount);
    EXPECT_FALSE(confirmed(amount)); // nothing deducted yet

    ASSERT_EQ(MoneySave::save(store(), deduction(Currency(100), Currency(100) - amount, u"P1"_s))
                  .errorCount,
              0);
    EXPECT_TRUE(confirmed(amount));
    EXPECT_FALSE(confirmed(*Currency::parse(u"12.3401"_s))); // the amount is matched exactly
    rename(u"P2"_s); // whichever row the station renames, one deduction confirms one row
    EXPECT_FALSE(confirmed(amount));

    ASSERT_EQ(MoneySave::save(store(), deduction(Currency(100) - amount,
                                                 Currency(100) - amount - amount, u"P2"_s))
                  .errorCount,
              0);
    EXPECT_TRUE(confirmed(amount));
    rename(u"P1"_s);
    EXPECT_FALSE(confirmed(amount)); // no unconfirmed row left
}

// A deduction whose answer was lost is retried under its operation id and changes nothing;
// the same deduction under another id is refused by its pay id and payment row.
TEST_P(CheckoutSideRulesTest, ALostAnswerThenARetryDeductsOnce)
{
    MoneySave::Options options;
    options.operationKind = u"TCheckOutRule.SaveByAllDelta"_s;
    options.operationId = u"001-C0000001"_s;
    const auto set = deduction(Currency(100), Currency(90), u"P1"_s);
    ASSERT_EQ(MoneySave::save(store(), set, options).errorCount, 0);
    const MoneySave::Result retry = MoneySave::save(store(), set, options);
    EXPECT_EQ(retry.errorCount, 0);
    EXPECT_TRUE(retry.alreadyDone);

    store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s,
                 {money(Currency(100)), kSideMember}); // as if read again before the first landed
    options.operationId = u"001-C0000002"_s;
    const MoneySave::Result twice = MoneySave::save(store(), set, options);
    EXPECT_EQ(twice.errorCount, 1);
    EXPECT_TRUE(twice.message.contains(u"不能重复扣款"_s)) << twice.message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG"_s), 1);
}

// The import's opening rows: the first row of its member from 0 to the stored balance.
TEST_P(CheckoutSideRulesTest, TheImportStoresOnlyOpeningRowsOfTheImportedBalance)
{
    auto opening = [](const QString& id, Currency from, Currency to) {
        TClientDataSet log;
        for (const char16_t* f : {u"F_ID", u"F_MEMBERID", u"F_ACTION"})
            log.AddFieldDef(QString::fromUtf16(f), ftString, 30);
        log.AddFieldDef(u"F_OLDMONEY"_s, ftCurrency);
        log.AddFieldDef(u"F_CURMONEY"_s, ftCurrency);
        log.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
        log.CreateDataSet();
        log.AppendRecord(
            {OleVariant(id), OleVariant(kSideMember), OleVariant(u"批量导会员"_s), OleVariant(from),
             OleVariant(to),
             OleVariant(TDateTime::fromDateTime(QDateTime(QDate(2026, 12, 1), QTime(9, 0))))});
        return log.Delta();
    };
    int errors = -1;
    QString message;
    TMoneyLogRuleClient().SaveData(opening(u"L1"_s, Currency(0), Currency(99)), errors, message);
    EXPECT_EQ(errors, 1); // not the member's balance
    TMoneyLogRuleClient().SaveData(opening(u"L1"_s, Currency(5), Currency(100)), errors, message);
    EXPECT_EQ(errors, 1); // not from 0
    TMoneyLogRuleClient().SaveData(opening(u"L1"_s, Currency(0), Currency(100)), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    TMoneyLogRuleClient().SaveData(opening(u"L2"_s, Currency(0), Currency(100)), errors, message);
    EXPECT_EQ(errors, 1); // the member has its opening row already
    EXPECT_EQ(balance(), Currency(100));

    TClientDataSet rows;
    rows.SetData(TMoneyLogRuleClient().GetLogByDateTimeWithMemberID(
        TDateTime::fromDate(QDate(1900, 1, 1)), TDateTime::fromDate(QDate(3000, 1, 1)),
        kSideMember));
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(rows.FieldByName(u"F_IN")->AsCurrency(), Currency(100));
    EXPECT_EQ(rows.FieldByName(u"F_OUT")->AsCurrency(), Currency(0));
    EXPECT_EQ(rows.FieldByName(u"F_CURMONEY")->AsCurrency(), Currency(100));
    rows.SetData(TMoneyLogRuleClient().GetLogByDateTimeWithMemberID(
        TDateTime::fromDate(QDate(2026, 12, 2)), TDateTime::fromDate(QDate(3000, 1, 1)),
        kSideMember));
    EXPECT_EQ(rows.RecordCount(), 0);
}

// A pay order answers within its time only, once it is finished never again; a WeChat
// identification answers the bare card number until it expires.
TEST_P(CheckoutSideRulesTest, APayOrderIsFoundByItsKeyWithinTheCheckTime)
{
    const QDateTime now = Clock::currentDateTime();
    store().exec(u"INSERT INTO T_PAYORDER (F_ID, F_ShopID, F_DateTime, F_ClientID, F_OrderID, "
                 u"F_PayState) VALUES (?, '001', ?, ?, ?, 0)"_s,
                 {u"PO1"_s, at(now.addSecs(-600)), kSideMember, u"KEY-1"_s});
    TPayOrderRuleClient orders;
    EXPECT_EQ(orders.CheckHaveOrder(u"KEY-1"_s, 30), u"PO1"_s);
    EXPECT_TRUE(orders.CheckHaveOrder(u"KEY-1"_s, 5).isEmpty()); // made ten minutes ago
    EXPECT_EQ(orders.CheckHaveOrder(u"KEY-1"_s, 0), u"PO1"_s);
    EXPECT_TRUE(orders.CheckHaveOrder(u"KEY-2"_s, 30).isEmpty());
    EXPECT_EQ(orders.GetClientIDByPayOrderID(u"PO1"_s), kSideMember);
    EXPECT_TRUE(orders.GetClientIDByPayOrderID(u"PO9"_s).isEmpty());
    store().exec(u"UPDATE T_PAYORDER SET F_PayState = 2 WHERE F_ID = 'PO1'"_s);
    EXPECT_TRUE(orders.CheckHaveOrder(u"KEY-1"_s, 30).isEmpty());

    store().exec(u"INSERT INTO T_WEIXINCLIENT (F_ID, F_DATETIME, F_CLIENTID, F_NONCESTR, "
                 u"F_ENDTIME) VALUES ('W1', ?, ?, 'N1', ?), ('W2', ?, 'A0000002', 'N2', ?)"_s,
                 {at(now), kSideMember, at(now.addSecs(600)), at(now), at(now.addSecs(-60))});
    EXPECT_EQ(orders.GetClientIDByWeiXin(u"N1"_s), kSideMember);
    EXPECT_TRUE(orders.GetClientIDByWeiXin(u"N2"_s).isEmpty()); // expired
    TClientDataSet list;
    list.SetData(orders.GetClientDataByWeiXin(u"'001','002'"_s, QString(), QString()));
    EXPECT_EQ(list.RecordCount(), 0); // the identifications carry no shop
    store().exec(u"UPDATE T_WEIXINCLIENT SET F_SHOPID = '001'"_s);
    list.SetData(orders.GetClientDataByWeiXin(u"'001','002'"_s, QString(), QString()));
    EXPECT_EQ(list.RecordCount(), 2);
    // An empty shop names none.
    list.SetData(orders.GetClientDataByWeiXin(QString(), QString(), QString()));
    EXPECT_EQ(list.RecordCount(), 0);
}

// A script comes back byte for byte; a shop list of several shops names no shop.
TEST_P(CheckoutSideRulesTest, AStoredScriptReturnsByteForByteAndAShopListMatchesNoShop)
{
    const QString script = u"begin\n  Result := VarMoney * 0.1; // 提成 ' \" \\ \t\n  "
                           u"if x < 5 then Result := 0;\r\nend;  "_s +
                           QString(40000, u'x');
    // The demo shop comes with commission options of its own.
    store().exec(u"DELETE FROM T_CALMONEYFUNCTION"_s);
    TClientDataSet fn;
    fn.SetData(TCalMoneyRuleClient().GetFunctionDataByShopID(u"001"_s, QString()));
    ASSERT_EQ(fn.RecordCount(), 0);
    fn.Append();
    fn.FieldByName(u"F_AUTOID")->SetAsInteger(1);
    fn.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
    fn.FieldByName(u"F_TYPE")->SetAsString(u"0"_s);
    fn.FieldByName(u"F_ISLADDERDEDUCT")->SetAsInteger(1);
    fn.FieldByName(u"F_LADDERMAXDEDUCT")->SetAsInteger(500);
    fn.FieldByName(u"F_DEFAULTSERVERTYPE")->SetAsInteger(0);
    fn.FieldByName(u"F_FUNCTION")->SetAsString(script);
    fn.FieldByName(u"F_MSGFUNCTION")->SetAsString(u"短信 ' ; DROP TABLE T_CLIENT; --"_s);
    fn.Post();
    TClientDataSet all;
    all.AddFieldDef(u"F_Table"_s, ftString, 50);
    all.AddFieldDef(u"F_Delta"_s, ftBlob);
    all.CreateDataSet();
    all.AppendRecord({OleVariant(u"T_CALMONEYFUNCTION"_s), fn.Delta()});
    int errors = -1;
    QString message;
    TCalMoneyRuleClient().Save(OleVariant(all.DataPacketPtr()), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();

    TClientDataSet run;
    run.SetData(TCalMoneyRuleClient().GetFunctionDataForRun(u"001"_s));
    ASSERT_EQ(run.RecordCount(), 1);
    EXPECT_EQ(run.FieldByName(u"F_FUNCTION")->AsString(), script);
    EXPECT_EQ(run.FieldByName(u"F_MSGFUNCTION")->AsString(), u"短信 ' ; DROP TABLE T_CLIENT; --"_s);
    EXPECT_EQ(run.FieldByName(u"F_LADDERMAXDEDUCT")->AsInteger(), 500);
    run.SetData(TCalMoneyRuleClient().GetFunctionDataForRun(u"001','002"_s));
    EXPECT_EQ(run.RecordCount(), 0);

    // A save-all set may hold the function table only.
    all.EmptyDataSet();
    all.AppendRecord({OleVariant(u"T_CLIENT"_s), fn.Delta()});
    TCalMoneyRuleClient().Save(OleVariant(all.DataPacketPtr()), errors, message);
    EXPECT_EQ(errors, 1);
}

// The statistics window holds its proxy (and its pooled connection) for its life: the other
// calls of the station still find a place in the pool of two.
TEST_P(CheckoutSideRulesTest, TheStatisticsWindowsHeldConnectionLeavesThePoolToTheOthers)
{
    store().exec(u"INSERT INTO T_CLIENTUSEDSTATGOODS (F_CLIENTID, F_NAME, F_AMOUNT, F_SHOPID) "
                 u"VALUES (?, '足疗', 3, '009'), (?, '茶', 1, '001')"_s,
                 {kSideMember, kSideMember});
    TClientUsedStatRuleClient window;
    EXPECT_TRUE(
        window.Start(u"001"_s, u"2000-01-01"_s, u"2000-01-31"_s, u"'01','0''2'"_s, QString()));
    TClientDataSet counts;
    counts.SetData(TClientUsedStatRuleClient().GetDataGoods(kSideMember));
    // The run replaced shop 001's counts by those of a period without bills.
    ASSERT_EQ(counts.RecordCount(), 1);
    EXPECT_EQ(counts.FieldByName(u"F_NAME")->AsString(), u"足疗"_s);
    EXPECT_EQ(counts.FieldByName(u"F_AMOUNT")->AsInteger(), 3);
    window.Stop();
    EXPECT_TRUE(TPayOrderRuleClient().GetClientIDByPayOrderID(u"PO1"_s).isEmpty());
    EXPECT_THROW(window.Start(u"001"_s, QString(), QString(), u"'01"_s, QString()),
                 EKivException); // an open quote is no list
}

// The owner's remote service (but the technicians' states the reservation window reads) and
// the push queue's reads have no caller on the station: the server refuses them by name
// instead of inventing rows.
TEST_P(CheckoutSideRulesTest, TheMethodsWithoutCallersAreNotSupported)
{
    int errors = 0;
    QString message;
    const OleVariant none;
    const std::vector<std::function<void()>> uncalled = {
        [] { TBossRestRuleClient().EchoString(u"x"_s); },
        [] { TBossRestRuleClient().GetRoom(u"001"_s, QString()); },
        [] { TBossRestRuleClient().GetHandBrand(u"001"_s); },
        [] { TBossRestRuleClient().GetShopList(); },
        [&] { TBossRestRuleClient().DeleteAndroidMonitorConfiByID(u"1"_s, message); },
        [] { TBossRestRuleClient().GetAndroidMonitorConfig(u"001"_s); },
        [] { TBossRestRuleClient().GetAndroidMonitorConfigById(u"1"_s); },
        [&] { TBossRestRuleClient().SaveAndroidMonitorConfig(none, errors, message); },
        [&] { TBossRestRuleClient().SaveAndroidMonitorConfigLocal(none, errors, message); },
        [&] { TBossRestRuleClient().DownLoadAndroidMonitorConfig(u"001"_s, errors, message); },
        [&] { TBossRestRuleClient().UploadAndroidMonitorConfig(u"001"_s, errors, message); },
        [&] { TWeiXinPushRuleClient().Save(none, errors, message); },
        [] { TWeiXinPushRuleClient().GetToBeSentMsg(u"001"_s); },
        [] { TWeiXinPushRuleClient().GetToPushMsgByShopID(u"001"_s); },
        [] {
            TWeiXinPushRuleClient().GetMsgByShopIDAndDate(u"001"_s, u"2026-12-16"_s,
                                                         u"2026-12-17"_s, true);
        },
    };
    for (size_t i = 0; i < uncalled.size(); ++i) {
        try {
            uncalled[i]();
            ADD_FAILURE() << "answered: " << i;
        } catch (const EKivException& e) {
            EXPECT_TRUE(e.message().contains(u"not supported"_s, Qt::CaseInsensitive) ||
                        e.message().contains(u"不支持"_s))
                << i << " " << e.message().toStdString();
        }
    }
}

KIV_INSTANTIATE_FOR_DIALECTS(CheckoutSideRulesTest);
