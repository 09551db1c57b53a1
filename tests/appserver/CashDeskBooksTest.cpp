/*
 * Checks the cash desk's back-office rules: payment types, day locks, gaps among the bills and
 * account entries. Tests put bills and payment types straight into the store with SQL, then call
 * the rules through proxies built without a connection argument, and compare the returned packets,
 * error counts and messages. The day-lock test also asks the lock rule directly in the server's
 * store, so both the call and its lasting effect are seen. The times used for bills, entries and
 * locks come mostly from one small helper for March 2026, which keeps the expected gaps easy to
 * work out.
 */
#include "DialectStore.h"

#include "proxies/AccountDetailRuleClient.h"
#include "proxies/AccountTypeRuleClient.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/CheckOutTypeRuleClient.h"
#include "proxies/DayLockRuleClient.h"
#include "rules/reports/DayLockRule.h"

#include "Currency.h"
#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The server's back-office books of the cash desk on the demo chain, through the pool.
class CashDeskBooksTest : public DialectPooledServerTest
{
protected:
    Store& store() { return server->server().store(); }
    // Turns a Qt time into the form the current driver stores, so rows inserted by raw SQL compare
    // correctly with those the rules write or query on either database.
    QVariant at(const QDateTime& t)
    {
        return storeValue(store().driver(), OleVariant(TDateTime::fromDateTime(t)),
                          CatalogueFieldType::DateTime);
    }
    // Stores a minimal bill in which ID, time and shop vary. Money is zero apart from a rebate of
    // 100, which a later test reads back.
    void checkout(const QString& id, const QDateTime& when, const QString& shop = u"001"_s)
    {
        const QVariant zero = store().driver().moneyValue(Currency());
        // The 14 binds fill the question marks by position, while the four flags, the payment type
        // and the user are literals. The rebate is the eleventh bind, so adding a column means
        // moving both lists together.
        store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_CLIENTCANCOSTMONEY, F_CONSUME, F_DATETIME, "
                     u"F_EARNEST, F_GATHERING, F_GATHERINGSUM, F_INTEGRAL, F_INTRODUCERINTEGRAL, "
                     u"F_ISCHECKED, F_ISDATAUPLOAD, F_ISPACKAGE, F_ISSTROKECARD, F_ODDMENT, "
                     u"F_REBATE, F_REBATEMONEY, F_TICKET, F_TYPE, F_USERID, F_SHOPID) VALUES "
                     u"(?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, ?, ?, '现金', 'admin', ?)"_s,
                     {id, zero, zero, at(when), zero, zero, zero, zero, zero, zero,
                      store().driver().moneyValue(Currency(100)), zero, zero, shop});
    }
    // A moment in March 2026, noon unless told otherwise: day(2, 18) is March 2 at 18:00.
    static QDateTime day(int d, int h = 12, int m = 0)
    {
        return QDateTime(QDate(2026, 3, d), QTime(h, m));
    }
    // Writes a time as the text form that LockData and UnlockData are given in these tests.
    static QString text(const QDateTime& t) { return t.toString(u"yyyy-MM-dd HH:mm:ss"_s); }
    static int rows(const OleVariant& packet)
    {
        TClientDataSet ds;
        ds.SetData(packet);
        return ds.RecordCount();
    }
};

} // namespace

// Sends five forbidden changes one at a time, each expected to give one error with an exact text,
// and then one permitted change to show that saving still works.
TEST_P(CashDeskBooksTest, AForgedPaymentTypeChangeIsRefusedByTheServer)
{
    store().exec(u"INSERT INTO T_CHECKOUTTYPE (F_ID, F_NAME, F_OrderID, F_IsStop, F_IsCheckout, "
                 u"F_IsSupplent, F_IsNeedAuthorize) VALUES ('W01', '储值卡', '90', 0, 1, 0, 0), "
                 u"('W02', '银行卡', '91', 0, 1, 1, 0)"_s);
    TCheckOutTypeRuleClient proxy;
    TClientDataSet types;
    types.SetData(proxy.GetAll());
    int errors = -1;
    QString message;
    // Each forged change alone: the server answers the editor's own text and stores nothing.
    const std::function<void()> forged[] = {
        [&] {
            // An ASSERT inside a lambda leaves the lambda and not the test, and it needs a void
            // return type, which is why the array holds std::function<void()>.
            ASSERT_TRUE(types.Locate(u"F_ID"_s, OleVariant(u"W01"_s)));
            types.Edit();
            types.FieldByName(u"F_NAME")->SetAsString(u"会员卡余额"_s);
            types.Post();
        },
        [&] {
            ASSERT_TRUE(types.Locate(u"F_ID"_s, OleVariant(u"W02"_s)));
            types.Delete();
        },
        [&] {
            // The ID is acceptable here; it is the name that is a reserved keyword.
            types.Append();
            types.FieldByName(u"F_ID")->SetAsString(u"77"_s);
            types.FieldByName(u"F_NAME")->SetAsString(u"现金"_s);
            types.Post();
        },
        [&] {
            // The lower-case "w9" shows that the reserved first letter is refused in either case.
            types.Append();
            types.FieldByName(u"F_ID")->SetAsString(u"w9"_s);
            types.FieldByName(u"F_NAME")->SetAsString(u"代金"_s);
            types.Post();
        },
        [&] {
            ASSERT_TRUE(types.Locate(u"F_ID"_s, OleVariant(u"03"_s)));
            types.Edit();
            types.FieldByName(u"F_NAME")->SetAsString(u"挂账"_s); // the demo's "06"
            types.Post();
        },
    };
    // Paired with the forged changes by index, so both lists must keep the same order. For the
    // rename of W01 the text quotes the new name, and for the delete of W02 the name of the
    // deleted row.
    const QStringList texts{u"不允许修改内置结账方式[会员卡余额]"_s,
                            u"不允许删除内置结账方式[银行卡]"_s,
                            u"不允许使用的结账方式关键字[现金]"_s,
                            u"结账方式编号不能以w/W开头[代金]"_s, u"重复的结账方式[挂账]"_s};
    for (int i = 0; i < int(std::size(forged)); ++i) {
        forged[i]();
        proxy.Save(types.Delta(), errors, message);
        EXPECT_EQ(errors, 1) << i;
        EXPECT_EQ(message, texts.at(i)) << message.toStdString();
        // Drops the refused change from the dataset. Otherwise the next delta would carry it as
        // well, and its error could hide the one being tested.
        types.CancelUpdates();
    }
    // Both original names must still stand under their W IDs, so neither the rename nor the delete
    // reached the table.
    QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_CHECKOUTTYPE WHERE F_NAME IN "
                               u"('储值卡', '银行卡') AND F_ID LIKE 'W%'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    // A plain change of a user type goes through.
    ASSERT_TRUE(types.Locate(u"F_ID"_s, OleVariant(u"03"_s)));
    // Type "03" was the target of the refused rename; stopping it without touching its name is
    // allowed.
    types.Edit();
    types.FieldByName(u"F_IsStop")->SetAsInteger(1);
    types.Post();
    proxy.Save(types.Delta(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
}

// Locks two periods in a row and opens them again in reverse. Each lock moves the start of the
// open period, so the calls depend on their order.
TEST_P(CashDeskBooksTest, OnlyTheNextOpenPeriodLocksAndOnlyTheLastLockedUnlocks)
{
    // This first bill fixes where the open period starts: March 1 at 10:00.
    checkout(u"001-0000000001"_s, day(1, 10));
    TDayLockRuleClient proxy;
    TClientDataSet free;
    free.SetData(proxy.GetWorkablenessDateTime(u"001"_s));
    ASSERT_EQ(free.RecordCount(), 1);
    // An empty end marks the period as still open.
    EXPECT_TRUE(free.FieldByName(u"F_DAYENDDATETIME")->IsNull());
    const QString start = text(day(1, 10));
    // Not where the open period starts, ending before its start, or in the future: refused.
    EXPECT_FALSE(proxy.LockData(u"001"_s, text(day(1, 11)), text(day(2, 2)), u"admin"_s));
    EXPECT_FALSE(proxy.LockData(u"001"_s, start, text(day(1, 9)), u"admin"_s));
    EXPECT_FALSE(
        proxy.LockData(u"001"_s, start, text(Clock::currentDateTime().addDays(2)), u"admin"_s));
    // Locks March 1 10:00 to March 2 02:00. The next open period then begins at 02:00 on March 2,
    // which is why the same call fails straight after and the following lock uses that start.
    ASSERT_TRUE(proxy.LockData(u"001"_s, start, text(day(2, 2)), u"admin"_s));
    // The same period again is no longer the open one.
    EXPECT_FALSE(proxy.LockData(u"001"_s, start, text(day(2, 2)), u"admin"_s));
    // The lock names the station's acting user, not the name it sends.
    ASSERT_TRUE(proxy.LockData(u"001"_s, text(day(2, 2)), text(day(3, 2)), u"mallory"_s));
    // DISTINCT folds the two locks into one row if both carry the same user, so a second row would
    // mean that the sent name had been stored.
    QSqlQuery who = store().exec(u"SELECT DISTINCT F_USERID FROM T_DAYLOCK"_s);
    ASSERT_TRUE(who.next());
    EXPECT_EQ(who.value(0).toString(), u"admin"_s);
    EXPECT_FALSE(who.next());
    TClientDataSet used;
    used.SetData(proxy.GetDayLockDateTime(u"001"_s));
    EXPECT_EQ(used.RecordCount(), 2);

    // March 2 at 20:00 lies in the second period. The next check uses the exact start of the
    // first, which counts as locked; March 3 at 03:00 is an hour past the last end and is free.
    // Shop "002" has no lock, so the same hour is open there.
    EXPECT_TRUE(DayLocks::isLocked(store(), u"001"_s, day(2, 20)));
    EXPECT_TRUE(DayLocks::isLocked(store(), u"001"_s, day(1, 10)));
    EXPECT_FALSE(DayLocks::isLocked(store(), u"001"_s, day(3, 3)));
    EXPECT_FALSE(DayLocks::isLocked(store(), u"002"_s, day(2, 20)));

    // The earlier period cannot reopen while the later one stays locked.
    EXPECT_FALSE(proxy.UnlockData(u"001"_s, start, text(day(2, 2)), u"admin"_s));
    ASSERT_TRUE(proxy.UnlockData(u"001"_s, text(day(2, 2)), text(day(3, 2)), u"admin"_s));
    ASSERT_TRUE(proxy.UnlockData(u"001"_s, start, text(day(2, 2)), u"admin"_s));
    // With both periods gone there is nothing left to open, so repeating the last unlock is
    // refused, and the hour checked as locked before is free again.
    EXPECT_FALSE(proxy.UnlockData(u"001"_s, start, text(day(2, 2)), u"admin"_s));
    EXPECT_FALSE(DayLocks::isLocked(store(), u"001"_s, day(2, 20)));
}

// A shop that closes its days but has no checkout yet may check its first bill out: the open
// period starts at that bill, and is the one the first lock takes.
TEST_P(CashDeskBooksTest, ANewShopsOpenPeriodStartsAtItsFirstBill)
{
    // Clears the shop's received bills so that R1, at 09:00 on March 1, is the earliest one and
    // its time can be expected exactly.
    store().exec(u"DELETE FROM T_RECEIVE WHERE F_SHOPID = '001'"_s);
    store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME) VALUES ('R1', '001', ?)"_s,
                 {at(day(1, 9))});
    TDayLockRuleClient proxy;
    TClientDataSet free;
    free.SetData(proxy.GetWorkablenessDateTime(u"001"_s));
    ASSERT_EQ(free.RecordCount(), 1);
    EXPECT_EQ(free.FieldByName(u"F_DAYSTARTDATETIME")->AsDateTime().toDateTime(), day(1, 9));
    EXPECT_TRUE(free.FieldByName(u"F_DAYENDDATETIME")->IsNull());
    // Locking from exactly the start that was reported shows that the read call and the lock agree
    // on where the open period begins.
    EXPECT_TRUE(proxy.LockData(u"001"_s, text(day(1, 9)), text(day(2, 2)), u"admin"_s));
}

TEST_P(CashDeskBooksTest, AMissingBillAndALongGapAreAnomalous)
{
    // Shop 001: 1, 2, 4 (3 missing), then 5 thirty hours later; shop 002 on its own numbers.
    checkout(u"001-0000000001"_s, day(1, 10));
    checkout(u"001-0000000002"_s, day(1, 11));
    checkout(u"001-0000000004"_s, day(1, 12));
    checkout(u"001-0000000005"_s, day(2, 18));
    checkout(u"002-0000000007"_s, day(1, 9), u"002"_s);
    checkout(u"002-0000000008"_s, day(1, 10), u"002"_s);
    TCheckOutRuleClient proxy;
    int count = -1;
    TClientDataSet found;
    // With a limit of 24 hours two bills stand out. Bill 4 follows bill 2, so number 3 is missing;
    // bill 5 follows 4 without a skip, but 30 hours later. Shop 002 adds nothing: its bills 7 and
    // 8 are an hour apart, and its first number is not measured against shop 001.
    found.SetData(proxy.GetVCheckOutByTimeAndAutoID(u"2026-03-01"_s, u"2026-03-31 23:59:59"_s,
                                                    u"'001','002'"_s, 24, count));
    EXPECT_EQ(count, 2);
    ASSERT_EQ(found.RecordCount(), 2);
    found.First();
    EXPECT_EQ(found.FieldByName(u"F_ID")->AsString(), u"001-0000000004"_s);
    // F_SKIPID is the number just before the found bill: 3 for bill 4, which is missing, and 4 for
    // bill 5, which exists but lies too far back in time.
    EXPECT_EQ(found.FieldByName(u"F_SKIPID")->AsInteger(), 3);
    EXPECT_EQ(found.FieldByName(u"F_REBATE")->AsCurrency(), Currency(100));
    found.Next();
    EXPECT_EQ(found.FieldByName(u"F_ID")->AsString(), u"001-0000000005"_s);
    EXPECT_EQ(found.FieldByName(u"F_SKIPID")->AsInteger(), 4);
    // Allowing 48 hours leaves only the missing bill; one shop alone, the same.
    EXPECT_EQ(proxy.GetExceptCheckOutCountCount(u"2026-03-01"_s, u"2026-03-31"_s,
                                                u"'001','002'"_s, 48),
              1);
    // With a limit of 0 hours, the single hour between bills 7 and 8 is already too long, which
    // gives one. The shop comes without quotes here, unlike the lists above, and is accepted as
    // well.
    EXPECT_EQ(proxy.GetExceptCheckOutCountCount(u"2026-03-01"_s, u"2026-03-31"_s, u"002"_s, 0), 1);
    // A negative number of hours has to raise an exception instead of returning a count.
    EXPECT_THROW(proxy.GetExceptCheckOutCountCount(u"2026-03-01"_s, u"2026-03-31"_s, {}, -1),
                 EKivException);
}

// Creates an account type, which the entries after it refer to, then saves entries with and
// without a daily share and reads back the ones that were accepted.
TEST_P(CashDeskBooksTest, EntriesKeepCentsAndTheirDailyAmount)
{
    TAccountTypeRuleClient types;
    TClientDataSet kinds;
    kinds.SetData(types.GetAll());
    kinds.Append();
    kinds.FieldByName(u"F_ID")->SetAsString(u"01"_s);
    kinds.FieldByName(u"F_NAME")->SetAsString(u"房租"_s);
    kinds.FieldByName(u"F_TYPE")->SetAsString(u"支出"_s);
    kinds.Post();
    int errors = -1;
    QString message;
    types.Save(kinds.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // Makes the saved row part of the base data. Without this the next delta would send the insert
    // again along with the edit, and an error would no longer point to the changed F_TYPE.
    kinds.MergeChangeLog();
    kinds.Edit();
    kinds.FieldByName(u"F_TYPE")->SetAsString(u"其它"_s);
    kinds.Post();
    types.Save(kinds.Delta(), errors, message);
    EXPECT_EQ(errors, 1);

    TAccountDetailRuleClient entries;
    // Saves one entry from a fresh dataset, so a refused one leaves nothing behind for the next
    // call. It returns the error count and leaves the text in message, which the outer scope
    // shares.
    const auto entry = [&](int autoId, Currency amount, std::optional<Currency> daily) {
        TClientDataSet e;
        e.SetData(entries.GetByAutoID(-1));
        e.Append();
        e.FieldByName(u"F_AUTOID")->SetAsInteger(autoId);
        e.FieldByName(u"F_ID")->SetAsString(u"V"_s + QString::number(autoId));
        e.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDateTime(day(5)));
        e.FieldByName(u"F_ACCOUNTTYPEID")->SetAsString(u"01"_s);
        e.FieldByName(u"F_AMOUNT")->SetAsCurrency(amount);
        e.FieldByName(u"F_HANDLEID")->SetAsString(u"1001"_s);
        e.FieldByName(u"F_USERNAME")->SetAsString(u"admin"_s);
        e.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
        // Without a daily amount the two dates and F_AVGAMOUNT stay unset; the three fields are
        // filled together or not at all.
        if (daily) {
            // Both end dates count as days, so March 1 to March 3 makes three, and 100 / 3 rounds
            // to 33.33. Three such shares come to 99.99, and the missing cent is accepted.
            e.FieldByName(u"F_STARTDATETIME")->SetAsDateTime(TDateTime::fromDateTime(day(1, 0)));
            e.FieldByName(u"F_ENDDATETIME")->SetAsDateTime(TDateTime::fromDateTime(day(3, 0)));
            e.FieldByName(u"F_AVGAMOUNT")->SetAsCurrency(*daily);
        }
        e.Post();
        entries.Save(e.Delta(), errors, message);
        return errors;
    };
    // 100 over three days is 33.33 a day; the four-decimal share is refused.
    EXPECT_EQ(entry(1, Currency(-100), -Currency::fromString(u"33.33")), 0)
        << message.toStdString();
    EXPECT_EQ(entry(2, Currency(-100), -Currency::fromString(u"33.3333")), 1);
    // Here the amount itself has a third decimal and there is no daily share, so the rule on cents
    // applies to F_AMOUNT too.
    EXPECT_EQ(entry(3, Currency::fromString(u"10.005"), std::nullopt), 1);
    EXPECT_EQ(entry(4, Currency(50), std::nullopt), 0) << message.toStdString();
    TClientDataSet shown;
    shown.SetData(
        entries.GetVByBetweenDate(u"2026-03-05 00:00:00"_s, u"2026-03-05 23:59:59"_s, u"'001'"_s));
    // Entries 1 and 4 were accepted and 2 and 3 refused, which leaves two rows, both dated March 5
    // at noon.
    ASSERT_EQ(shown.RecordCount(), 2);
    shown.First();
    EXPECT_EQ(shown.FieldByName(u"F_ACCOUNTTYPENAME")->AsString(), u"房租"_s);
    // Entry 1 is expected first, with the minus sign and the cents of its share intact.
    EXPECT_EQ(shown.FieldByName(u"F_AVGAMOUNT")->AsCurrency(), -Currency::fromString(u"33.33"));
    // Starting one day later leaves out both entries.
    EXPECT_EQ(rows(entries.GetVByBetweenDate(u"2026-03-06 00:00:00"_s, {}, u"'001'"_s)), 0);
}

// Runs the tests above once for each database dialect the macro sets up.
KIV_INSTANTIATE_FOR_DIALECTS(CashDeskBooksTest);
