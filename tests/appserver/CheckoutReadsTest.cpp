/*
 * Runs client proxies against a real server and compares their answers with rows the fixture has
 * inserted by plain SQL. Reads come back as packets that are loaded into a TClientDataSet; saves
 * send the Delta of an edited dataset. Several tests pass condition or statement text and check
 * both sides, the shapes that are taken and the ones that end in an EKivException. The expected
 * counts rest on the seeded rows, so a changed seed shifts the numbers below it.
 */
#include "DialectStore.h"

#include "proxies/CheckOutRuleClient.h"
#include "proxies/CreditRuleClient.h"
#include "proxies/FingerPlateRuleClient.h"
#include "proxies/IntegralProjectRuleClient.h"
#include "proxies/TicketRuleClient.h"

#include "Currency.h"
#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The real server on the demo chain, reached through the station's pool, with the rows each
// read is asked about put straight into the store.
class CheckoutReadsTest : public DialectPooledServerTest
{
protected:
    Store& store() { return server->server().store(); }
    // Converts through the store's driver, so the same moment is bound in the form each dialect
    // stores. Without a time it is noon, well inside the day.
    QVariant at(int y, int mo, int d, int h = 12, int mi = 0)
    {
        return storeValue(
            store().driver(),
            OleVariant(TDateTime::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi)))),
            CatalogueFieldType::DateTime);
    }
    QVariant money(int yuan) { return store().driver().moneyValue(Currency(yuan)); }

    // Each ticket starts with F_STATE 0 and no F_CHECKOUTID; a test that needs a used one updates
    // the row afterwards.
    void ticket(const QString& id, const QString& client, const QString& name, const QString& phone)
    {
        store().exec(u"INSERT INTO T_TICKET (F_ID, F_MONEY, F_STATE, F_TYPE, F_SENDUSER, "
                     u"F_CLIENTID, F_NAME, F_PHONE) VALUES (?, ?, 0, '01', 'admin', ?, ?, ?)"_s,
                     {id, money(10), client, name, phone});
    }
    // Consumption and takings are separate so that a test can tell which of them a read sums. The
    // takings go into both F_GATHERING and F_GATHERINGSUM, and no T_CHECKOUTPAYMENT row is
    // written.
    void checkout(const QString& id, const QVariant& when, int consume, int gathering,
                  const QString& handWork = {})
    {
        store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_CLIENTCANCOSTMONEY, F_CONSUME, F_DATETIME, "
                     u"F_EARNEST, F_GATHERING, F_GATHERINGSUM, F_INTEGRAL, F_INTRODUCERINTEGRAL, "
                     u"F_ISCHECKED, F_ISDATAUPLOAD, F_ISPACKAGE, F_ISSTROKECARD, F_ODDMENT, "
                     u"F_REBATE, F_REBATEMONEY, F_TICKET, F_TYPE, F_USERID, F_SHOPID, "
                     u"F_HANDWORKID) VALUES (?, 0, ?, ?, 0, ?, ?, 0, 0, 0, 0, 0, 0, 0, 100, 0, "
                     u"0, '现金', 'admin', '001', ?)"_s,
                     {id, money(consume), when, money(gathering), money(gathering), handWork});
    }
    static int rows(const OleVariant& packet)
    {
        TClientDataSet ds;
        ds.SetData(packet);
        return ds.RecordCount();
    }
};

} // namespace

TEST_P(CheckoutReadsTest, TheGiftCouponConditionTakesOnlyItsOwnShapes)
{
    // The apostrophe in T1's name is there for the condition with the doubled quote below.
    ticket(u"T1"_s, u"A0000001"_s, u"O'Brien"_s, u"13900000001"_s);
    ticket(u"T2"_s, QString(), u"张三"_s, u"13900000002"_s);
    ticket(u"T3"_s, QString(), u"李四"_s, u"13900000003"_s);
    TTicketRuleClient tickets;
    // Each condition is paired with the number of tickets it must find. The second finds T1 and
    // T2, as '' inside a literal is one quote. In the last one the literal runs to the final
    // quote, so it asks for a ticket named ' or 1=1 -- and finds none.
    const QList<std::pair<QString, int>> found = {
        {u" and F_CLIENTID = 'A0000001'"_s, 1},
        {u" and F_NAME = 'O''Brien' or F_NAME = '张三'"_s, 2},
        {u"  AND  f_phone='13900000003'"_s, 1},
        {u" and F_NAME = '王五' or F_PHONE = '13900000002'"_s, 1},
        {u" and 1=2"_s, 0},
        {u" and F_NAME = ''' or 1=1 --'"_s, 0},
    };
    for (const auto& [condition, count] : found)
        EXPECT_EQ(rows(tickets.GetByCondition(condition)), count) << condition.toStdString();
    // An answer without rows still has to bring its columns.
    TClientDataSet empty;
    empty.SetData(tickets.GetByCondition(u" and 1=2"_s));
    EXPECT_NE(empty.FindField(u"F_SNID"_s), nullptr);

    // Each text breaks the accepted shape in one way or another: a second statement, a field that
    // is in the answer but not open to conditions (F_SNID), a union, a missing "and", an unclosed
    // literal, a constant other than 1=2, or an operator other than "=".
    for (const QString& refused :
         {u" and F_NAME = 'x'; drop table T_TICKET"_s, u" and F_NAME = 'x' ; select 1"_s,
          u" and F_SNID = 'x'"_s, u" and F_NAME = 'x' union select F_PASSWORD from T_USER"_s,
          u"' or 1=1 --"_s, u" and F_NAME = 'x"_s, u" and 1=1"_s, u" and F_NAME like 'x%'"_s}) {
        // Caught by hand instead of with EXPECT_THROW, because the message has to be the format
        // error and not, say, an SQL error from the store.
        try {
            tickets.GetByCondition(refused);
            ADD_FAILURE() << "took " << refused.toStdString();
        } catch (const EKivException& e) {
            EXPECT_TRUE(e.message().contains(u"查询条件格式错误"_s)) << e.message().toStdString();
        }
    }
    // T1 is still there after the refused drop.
    EXPECT_EQ(rows(tickets.GetByID(u"T1"_s)), 1);
}

TEST_P(CheckoutReadsTest, TheReconciliationReadsTakeOnlyTheirStatements)
{
    checkout(u"K1"_s, at(2026, 12, 1), 100, 100);
    TCheckOutRuleClient proxy;
    EXPECT_EQ(rows(proxy.LoadServerReceiveData(u"SELECT * FROM T_CHECKOUT WHERE F_ID = 'K1'"_s)),
              1);
    EXPECT_EQ(
        rows(proxy.LoadLocalReceiveData(u"SELECT * FROM T_RECEIVE WHERE F_ID in ('Default')"_s)),
        0);
    EXPECT_EQ(rows(proxy.GetDataForUpLoadByServerByTable(u"T_CHECKOUT"_s, u"F_ID"_s, u"K1"_s)), 1);
    // The seven shapes the reconciliation sends, any case and spacing; the ids are bound, so a
    // quote inside an id is an id.
    for (const QString& accepted :
         {u"SELECT * FROM T_RECEIVE WHERE F_ID in ('R1','R2')"_s,
          u"SELECT * FROM T_CONSUME WHERE F_RECEIVEID in ('R1')"_s,
          u"select * from t_consumeworker where f_consumeid IN ( 'C1' , 'C2' )"_s,
          u"SELECT * FROM T_WORKERQUEUESTATISTICS WHERE F_CONSUMEWORKERID in ('Default')"_s,
          u"SELECT * FROM T_WORKERQUEUESTATISTICS_H WHERE F_CONSUMEWORKERID in ('W''1')"_s,
          u"SELECT * FROM T_CHECKOUT WHERE F_ID = 'K1'' OR ''1''=''1'"_s,
          u"SELECT * FROM T_SYN_BILL WHERE F_CHECKOUTID = 'K1'"_s}) {
        // K1 exists, so the zero counts for the T_CHECKOUT text: its id is the whole of K1' OR
        // '1'='1. Read as a condition, it would bring K1 back.
        EXPECT_EQ(rows(proxy.LoadLocalReceiveData(accepted)), 0) << accepted.toStdString();
    }
    // Table, key column and operator belong together: T_CHECKOUT is asked with "=" and one id,
    // T_RECEIVE with an "in" list, T_CONSUME by F_RECEIVEID and not by F_ID. An empty list, a
    // trailing comma, a column list or anything after the condition is refused as well.
    for (const QString& refused :
         {u"SELECT * FROM T_USER WHERE F_ID = 'admin'"_s,
          u"SELECT * FROM T_CHECKOUT WHERE F_ID = 'K1'; DELETE FROM T_CHECKOUT"_s,
          u"SELECT * FROM T_CHECKOUT WHERE F_ID = 'K1' OR 1=1"_s,
          u"SELECT * FROM T_CHECKOUT WHERE F_NOTACOLUMN = 'K1'"_s,
          u"SELECT F_ID FROM T_CHECKOUT WHERE F_ID = 'K1'"_s,
          u"SELECT * FROM T_CHECKOUT WHERE F_ID in 'K1'"_s,
          u"SELECT * FROM T_CHECKOUT WHERE F_ID in ('K1')"_s,
          u"SELECT * FROM T_RECEIVE WHERE F_ID in ('R1') UNION SELECT * FROM T_USER"_s,
          u"SELECT * FROM T_RECEIVE WHERE F_ID in ('R1',)"_s,
          u"SELECT * FROM T_RECEIVE WHERE F_ID in ()"_s,
          u"SELECT * FROM T_CONSUME WHERE F_ID in ('C1')"_s}) {
        EXPECT_THROW(proxy.LoadServerReceiveData(refused), EKivException) << refused.toStdString();
    }
    // Here table and column arrive as separate arguments, and the table is still checked.
    EXPECT_THROW(proxy.GetDataForUpLoadByServerByTable(u"T_USER"_s, u"F_ID"_s, u"admin"_s),
                 EKivException);
    EXPECT_FALSE(proxy.SeverIsMiddleWare());
}

TEST_P(CheckoutReadsTest, TakingsByPartAnomaliesAndManualNumbers)
{
    // K1 takes 90 of 100 consumed, so the two sums differ: 180 consumed, 170 taken. Its manual
    // number H-1 is the one looked up at the end.
    checkout(u"K1"_s, at(2026, 12, 1, 10), 100, 90, u"H-1"_s);
    // K2 shares the hour 10 with K1 but lies alone between 10:15:00 and 10:30:00.998, the period
    // of a later read.
    checkout(u"K2"_s, at(2026, 12, 1, 10, 30), 50, 50);
    checkout(u"K3"_s, at(2026, 12, 3, 9), 30, 30);
    TCheckOutRuleClient proxy;
    TClientDataSet hours;
    hours.SetData(proxy.GetConsumeByPart(u"2026-12-01"_s, u"2026-12-31"_s, u"Hour"_s, u"001"_s));
    // Three checkouts fall into two hours, 10 and 9; hours without a checkout get no row.
    ASSERT_EQ(hours.RecordCount(), 2);
    ASSERT_TRUE(hours.Locate(u"F_NAME"_s, OleVariant(u"10"_s)));
    // 100 of K1 and 50 of K2, consumption and not takings.
    EXPECT_EQ(hours.FieldByName(u"F_SUM")->AsCurrency(), Currency(150));
    // Hours, days and weekdays are keyed by their numbers: 9, the 3rd, Thursday 4.
    EXPECT_TRUE(hours.Locate(u"F_NAME"_s, OleVariant(u"9"_s)));
    TClientDataSet days;
    days.SetData(proxy.GetConsumeByPart(u"2026-12-01"_s, u"2026-12-31"_s, u"Day"_s, u"001"_s));
    EXPECT_TRUE(days.Locate(u"F_NAME"_s, OleVariant(u"3"_s)));
    TClientDataSet weekdays;
    weekdays.SetData(
        proxy.GetConsumeByPart(u"2026-12-01"_s, u"2026-12-31"_s, u"WeekDay"_s, u"001"_s));
    EXPECT_TRUE(weekdays.Locate(u"F_NAME"_s, OleVariant(u"4"_s)));
    TClientDataSet months;
    // The shop list is taken with quotes here and without them in the calls above.
    months.SetData(proxy.GetMoneyByPart(u"2026-12-01"_s, u"2026-12-31"_s, u"Month"_s, u"'001'"_s));
    ASSERT_EQ(months.RecordCount(), 1);
    EXPECT_EQ(months.FieldByName(u"F_NAME")->AsString(), u"12"_s);
    // Takings this time: 90 + 50 + 30.
    EXPECT_EQ(months.FieldByName(u"F_AMOUNT")->AsCurrency(), Currency(170));
    EXPECT_THROW(proxy.GetConsumeByPart(u"2026-12-01"_s, u"2026-12-31"_s, u"Minute"_s, {}),
                 EKivException);

    // Starts at -1 so that the 1 checked below can only have been set by the call.
    int count = -1;
    EXPECT_EQ(rows(proxy.GetVCheckOutByTimeAndAutoID(u"2026-12-01"_s, u"2026-12-31 23:59:59"_s,
                                                     u"001"_s, 24, count)),
              1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(proxy.GetExceptCheckOutCountCount(u"2026-12-01"_s, u"2026-12-31"_s, u"001"_s, 72), 0);

    // No page: every checkout of the period, one row each without payment rows.
    EXPECT_EQ(rows(proxy.GetCheckOutByDateForShow(u"2026-12-01"_s, u"2026-12-31"_s, u"001"_s, {},
                                                  u"1"_s, false)),
              3);
    EXPECT_EQ(rows(proxy.GetCheckOutByDateForShow(u"2026-12-01"_s, u"2026-12-31"_s, u"001"_s,
                                                  u"someone"_s, u"0"_s, true)),
              0);
    // The skip number is not read, so no text of it reaches the select.
    EXPECT_EQ(rows(proxy.GetCheckOutByDateForShow(u"2026-12-01"_s, u"2026-12-31"_s, u"001"_s, {},
                                                  u"1; drop"_s, false)),
              3);
    // The station's start ("/" dates) and end (".998") are read; a bad one is refused.
    EXPECT_EQ(rows(proxy.GetCheckOutByDateForShow(
                  u"2026/12/01 10:15:00"_s, u"2026-12-01 10:30:00.998"_s, u"001"_s, {}, {}, false)),
              1);
    // A date that does not parse ends in an exception and is not passed on as text.
    EXPECT_THROW(proxy.GetCheckOutByDateForShow(u"2026-12-01' OR 1=1"_s, u"2026-12-31"_s, u"001"_s,
                                                {}, {}, false),
                 EKivException);
    EXPECT_EQ(proxy.GetDeleteCheckoutCount(u"2026-12-01"_s, u"2026-12-31"_s, u"'001','002'"_s), 0);

    // False means the number is already on a checkout, true that it is free.
    EXPECT_FALSE(proxy.CheckHandWorkId(u"H-1"_s));
    EXPECT_TRUE(proxy.CheckHandWorkId(u"H-2"_s));
    // Without an id the answer is an empty dataset that still has the checkout's columns.
    TClientDataSet fresh;
    fresh.SetData(proxy.GetByID(QString()));
    EXPECT_EQ(fresh.RecordCount(), 0);
    EXPECT_NE(fresh.FindField(u"F_GATHERINGSUM"_s), nullptr);
}

TEST_P(CheckoutReadsTest, CouponCreditSchemeAndFingerprintReads)
{
    auto tickets = std::make_unique<TTicketRuleClient>();
    EXPECT_EQ(rows(tickets->GetOnlineECouponByCode(u"NOPE"_s)), 0);
    store().exec(u"INSERT INTO T_ONLINEECoupon (F_ID, ticketCode, isDone) VALUES "
                 u"('E1', 'C-1', 0), ('E2', 'C-2', 1)"_s);
    // E2 is found although it is done, and the unknown C-3 adds nothing.
    EXPECT_EQ(rows(tickets->GetOnlineECouponByCodes(u"'C-1','C-2','C-3'"_s)), 2);
    // True means that the id exists, so the answer turns once the ticket is inserted.
    EXPECT_FALSE(tickets->CheckIDByID(u"T1"_s));
    ticket(u"T1"_s, u"A0000001"_s, {}, {});
    EXPECT_TRUE(tickets->CheckIDByID(u"T1"_s));

    store().exec(u"INSERT INTO T_CREDIT (F_ID, F_CHECKOUTID, F_CLIENTID, F_CREDITDATE, "
                 u"F_USERID, F_SHOPID, F_CREDITMONEY) VALUES (?, 'K1', 'A0000001', ?, 'admin', "
                 u"'001', ?), (?, 'K2', 'A0000002', ?, 'admin', '001', ?)"_s,
                 {u"C1"_s, at(2026, 1, 1), money(40), u"C2"_s, at(2026, 12, 1), money(60)});
    // C2 now counts as cleared, while C1 stays open; the last argument of the reads below tells
    // them apart.
    store().exec(u"UPDATE T_CREDIT SET F_CLEARCREDITDATE = ? WHERE F_ID = 'C2'"_s,
                 {at(2026, 12, 2)});
    tickets.reset();
    auto credit = std::make_unique<TCreditRuleClient>();
    EXPECT_EQ(rows(credit->GetVByDate(u"1900-01-01 00:00:00"_s, u"3000-01-01 00:00:00"_s, u"001"_s,
                                      {}, false)),
              2);
    // With true only open credits remain, which leaves C1.
    EXPECT_EQ(
        rows(credit->GetVByDate(u"1900-01-01 00:00:00"_s, u"3000-01-01 00:00:00"_s, {}, {}, true)),
        1);
    // The only credit of A0000002 is the cleared C2.
    EXPECT_EQ(rows(credit->GetVByClientID(u"A0000002"_s, true)), 0);

    credit.reset();
    TIntegralProjectRuleClient scheme;
    // Before a scheme row is inserted the getters answer with zero, "0" and false instead of
    // failing.
    EXPECT_EQ(scheme.GetIntegralMoney(), Currency());
    EXPECT_EQ(scheme.GetIntegralType(), u"0"_s);
    EXPECT_FALSE(scheme.GetIntegralMod());
    store().exec(u"INSERT INTO T_INTEGRALPROJECT (F_AUTOID, F_INTRODUCERFIRSTBONUSRATE, "
                 u"F_INTEGRALTOMONEY, F_INTEGRALSUPPLEMENTMONEY, F_INTEGRALMONEY, F_INTEGRALMOD, "
                 u"F_INTRODUCERBONUSRATE, F_INTEGRALTYPE) VALUES (1, ?, ?, ?, ?, 1, ?, 1)"_s,
                 {money(20), money(100), money(5), money(10), money(10)});
    // The same proxy object now gives the new values, so it must not keep its earlier answers.
    EXPECT_EQ(scheme.GetIntegralMoney(), Currency(10));
    EXPECT_EQ(scheme.GetIntegralToMoney(), Currency(100));
    EXPECT_EQ(scheme.GetIntroducerFirstBonusRate(), Currency(20));
    EXPECT_EQ(scheme.GetIntegralType(), u"1"_s);
    EXPECT_TRUE(scheme.GetIntegralMod());

    store().exec(
        u"INSERT INTO T_CLIENT_FINGERPRINTS (F_ID, F_CLIENTID, F_FINGER, F_FINGERPRINT) "
        u"VALUES ('F1', 'A0000001', '右手食指', 'x'), ('F2', 'A0000002', '左手食指', 'y')"_s);
    // No client id means everyone's fingerprints. The 2 holds only while the demo chain has none
    // of its own.
    EXPECT_EQ(rows(TFingerPlateRuleClient().GetClientFingerData({})), 2);
    EXPECT_EQ(rows(TFingerPlateRuleClient().GetClientFingerData(u"A0000002"_s)), 1);
}

TEST_P(CheckoutReadsTest, CouponFloatAndEvaluationSaves)
{
    ticket(u"T1"_s, {}, {}, {});
    ticket(u"T2"_s, {}, {}, {});
    // Marks T2 as used. K1 is not in T_CHECKOUT yet, so the refusal to delete T2 rests on the
    // ticket's own row.
    store().exec(u"UPDATE T_TICKET SET F_STATE = 1, F_CHECKOUTID = 'K1' WHERE F_ID = 'T2'"_s);
    {
        TTicketRuleClient tickets;
        QString message;
        EXPECT_FALSE(tickets.DeleteByID(u"T2"_s, message));
        EXPECT_FALSE(message.isEmpty());
        EXPECT_TRUE(tickets.DeleteByID(u"T1"_s, message)) << message.toStdString();
        EXPECT_FALSE(tickets.CheckIDByID(u"T1"_s));
    }
    // Two stations redeeming one e-coupon: the second one's row changed since it read it.
    store().exec(u"INSERT INTO T_ONLINEECoupon (F_ID, ticketCode, isDone) VALUES "
                 u"('E1', 'C-1', 0)"_s);
    // Both datasets are read before either is saved, so both carry the same original values.
    TClientDataSet first, second;
    first.SetData(TTicketRuleClient().GetOnlineECouponByCode(u"C-1"_s));
    second.SetData(TTicketRuleClient().GetOnlineECouponByCode(u"C-1"_s));
    for (TClientDataSet* d : {&first, &second}) {
        d->Edit();
        d->FieldByName(u"userId")->SetAsString(u"admin"_s);
        d->Post();
    }
    QString message;
    // Both deltas write the same userId, so the second is refused for its outdated original values
    // and not for what it wants to store.
    EXPECT_TRUE(TTicketRuleClient().SaveOnlineECoupon(first.Delta(), message))
        << message.toStdString();
    EXPECT_FALSE(TTicketRuleClient().SaveOnlineECoupon(second.Delta(), message));

    checkout(u"K1"_s, at(2026, 12, 1), 100, 100);
    TCheckOutRuleClient proxy;
    proxy.UpEffectByCheckOutID(u"K1"_s, u"满意"_s);
    // The two updates report an unknown checkout differently: this one throws, UpDateCheckOutType
    // returns false.
    EXPECT_THROW(proxy.UpEffectByCheckOutID(u"K0"_s, u"满意"_s), EKivException);
    EXPECT_TRUE(proxy.UpDateCheckOutType(u"K1"_s, u"银行卡"_s));
    EXPECT_FALSE(proxy.UpDateCheckOutType(u"K0"_s, u"银行卡"_s));
    TClientDataSet effects;
    // Start and end are the same date, and K1 at noon is inside: an end without a time covers its
    // whole day.
    effects.SetData(proxy.GetGroupByEffect(u"2026-12-01"_s, u"2026-12-01"_s, u"001"_s));
    ASSERT_EQ(effects.RecordCount(), 1);
    EXPECT_EQ(effects.FieldByName(u"F_NAME")->AsString(), u"满意"_s);
    // F_AMOUNT is a number of checkouts here, not money.
    EXPECT_EQ(effects.FieldByName(u"F_AMOUNT")->AsInteger(), 1);

    // A new row gets its id here; the day's row may change its amount, never be deleted.
    TClientDataSet float_;
    // No float exists for the day yet; the read supplies the columns that Append needs.
    float_.SetData(proxy.GetOneDayImprestData(u"2026-12-01"_s, u"2026-12-01 23:59:59"_s, u"admin"_s,
                                              u"001"_s));
    float_.Append();
    float_.FieldByName(u"F_ID")->SetAsString(u"x"_s);
    float_.FieldByName(u"F_MONEY")->SetAsCurrency(Currency(200));
    float_.FieldByName(u"F_DATETIME")
        ->SetAsDateTime(TDateTime::fromDateTime(QDateTime(QDate(2026, 12, 1), QTime(9, 0))));
    float_.FieldByName(u"F_USERNAME")->SetAsString(u"admin"_s);
    float_.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
    float_.Post();
    int errors = -1;
    proxy.SaveImprestDelta(float_.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // Read again because float_ still holds "x", and later changes need the id that was stored.
    TClientDataSet stored;
    stored.SetData(proxy.GetOneDayImprestData(u"2026-12-01"_s, u"2026-12-01 23:59:59"_s, u"admin"_s,
                                              u"001"_s));
    ASSERT_EQ(stored.RecordCount(), 1);
    EXPECT_EQ(stored.FieldByName(u"F_MONEY")->AsCurrency(), Currency(200));
    EXPECT_NE(stored.FieldByName(u"F_ID")->AsString(), u"x"_s);
    // Copied before the edit, so it keeps the amount 200 while the store moves on to 2000.
    TClientDataSet stale;
    stale.SetData(stored.Data());
    stored.Edit();
    stored.FieldByName(u"F_MONEY")->SetAsCurrency(Currency(2000));
    stored.Post();
    proxy.SaveImprestDelta(stored.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // A second station's change from the amount it read before is refused.
    stale.Edit();
    stale.FieldByName(u"F_MONEY")->SetAsCurrency(Currency(300));
    stale.Post();
    // The delta says 200 to 300, but the store holds 2000, so the row is counted as one error.
    proxy.SaveImprestDelta(stale.Delta(), errors, message);
    EXPECT_EQ(errors, 1);
    // Drops the refused 300, so that the next delta carries nothing but the user name.
    stale.CancelUpdates();
    stale.Edit();
    stale.FieldByName(u"F_USERNAME")->SetAsString(u"other"_s);
    stale.Post();
    proxy.SaveImprestDelta(stale.Delta(), errors, message);
    EXPECT_EQ(errors, 1);
    // Takes the saved 2000 over as the original value; the delta then holds only the deletion.
    stored.MergeChangeLog();
    stored.Delete();
    proxy.SaveImprestDelta(stored.Delta(), errors, message);
    EXPECT_EQ(errors, 1);
    // Reloads from the server, as the row is already gone from the local dataset. One row with
    // 2000 shows that none of the three refused saves left a trace.
    stored.SetData(proxy.GetOneDayImprestData(u"2026-12-01"_s, u"2026-12-01 23:59:59"_s, u"admin"_s,
                                              u"001"_s));
    ASSERT_EQ(stored.RecordCount(), 1);
    EXPECT_EQ(stored.FieldByName(u"F_MONEY")->AsCurrency(), Currency(2000));
}

// TEST_P bodies run only through an instantiation; this one repeats them for the dialects, so the
// inserts above must be SQL that each of them accepts.
KIV_INSTANTIATE_FOR_DIALECTS(CheckoutReadsTest);
