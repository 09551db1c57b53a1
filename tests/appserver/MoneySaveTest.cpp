/*
 * Runs sets of row changes through MoneySave::save and through the server's own methods, then
 * compares what the store holds with what each set should have done. A set is built the way a
 * station builds it: rows are read into a client dataset, edited, and sent as deltas carrying old
 * and new values. The short tests take one rule each: the log row, the sign, a stale read, a
 * repeated operation id, the method's own check. The two random tests keep a model of the expected
 * balances beside the store and move it only when a set was stored. At the end the stored balances
 * must equal that model and also the start plus the sum of the log rows.
 */
#include "DialectStore.h"

#include "store/MoneySave.h"

#include "methods/CardChangeRuleMethods.h"
#include "methods/ClientRuleMethods.h"
#include "methods/SupplementRuleMethods.h"
#include "methods/TicketRuleMethods.h"
#include "methods/UserRuleMethods.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/MoneyLogRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/SMSRuleClient.h"
#include "proxies/SupplementRuleClient.h"

#include "Currency.h"
#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

const QString kMember = u"A0000001"_s;
const QString kOther = u"A0000002"_s;
// Both the balance and the points of the two members start here, and memberDelta uses it as the
// default for points, so a test that does not mention points sends them unchanged.
const Currency kStart(100);

// One balance-log row as a test wants it sent. It is kept apart from the member's delta so that a
// test can make the two disagree in member, old amount or new amount.
struct Log
{
    QString member;
    Currency oldMoney;
    Currency newMoney;
};

// Two demo members with 100 each; the station's deltas built as a window builds them:
// the member rows read, then edited.
class MoneySaveTest : public DialectPooledServerTest
{
protected:
    // Brings both members to the same known balance and points on top of whatever the demo data
    // holds, so that a test can write its old values as plain constants.
    void SetUp() override
    {
        DialectPooledServerTest::SetUp();
        // A skip raised in the base class returns only from the base's SetUp, so this function has
        // to stop by itself before it reaches for a server.
        if (IsSkipped())
            return;
        for (const QString& id : {kMember, kOther})
            store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = ? WHERE F_ID = ?"_s,
                         {store().driver().moneyValue(kStart), store().driver().moneyValue(kStart),
                          id});
    }

    // The store of the running server itself, so what a test reads or writes here is the same data
    // the server's methods work on.
    Store& store() { return server->server().store(); }

    // Reads one money column of a member back through the driver's own conversion, so the
    // comparison is made in Currency whatever form the dialect stores. The column name is placed
    // into the statement's text, since a name cannot be a bound value; the id is bound.
    Currency stored(const QString& id, const QString& column = u"F_CANCOSTMONEY"_s)
    {
        QSqlQuery q = store().exec(u"SELECT %1 FROM T_CLIENT WHERE F_ID = ?"_s.arg(column), {id});
        EXPECT_TRUE(q.next());
        return storeRead(store().driver(), q.value(0), CatalogueFieldType::Decimal).toCurrency();
    }
    // Gives -1 when the count cannot be read, so that a failed read is not mistaken for an empty
    // log where a test expects 0.
    int logCount()
    {
        QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_MONEYLOG"_s);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // A member's row as read with balance from, edited to balance to (and the points).
    static OleVariant memberDelta(const QString& id, Currency from, Currency to,
                                  Currency points = kStart, Currency newPoints = kStart)
    {
        // The delta has to be an update that carries both values. For a balance lowered from 100
        // to 98 the row is appended with 100, made the original, then edited to 98; the old 100 is
        // what the server can compare with its stored balance.
        TClientDataSet ds;
        ds.AddFieldDef(u"F_ID"_s, ftString, 20);
        ds.AddFieldDef(u"F_CANCOSTMONEY"_s, ftCurrency);
        ds.AddFieldDef(u"F_INTEGRAL"_s, ftCurrency);
        ds.CreateDataSet();
        ds.AppendRecord({OleVariant(id), OleVariant(from), OleVariant(points)});
        // Turns the appended row into an unchanged original. Without this step the change log
        // would still hold it as an insert, and the delta would describe a new member instead of
        // an edited one.
        ds.MergeChangeLog();
        ds.Edit();
        ds.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(to);
        ds.FieldByName(u"F_INTEGRAL")->SetAsCurrency(newPoints);
        ds.Post();
        return ds.Delta();
    }
    OleVariant logDelta(const QList<Log>& rows)
    {
        // There is no merge of the change log here, unlike in memberDelta: log rows are new, so
        // they have to stay inserts in the delta.
        TClientDataSet ds;
        ds.AddFieldDef(u"F_ID"_s, ftString, 20);
        ds.AddFieldDef(u"F_MEMBERID"_s, ftString, 20);
        ds.AddFieldDef(u"F_OLDMONEY"_s, ftCurrency);
        ds.AddFieldDef(u"F_CURMONEY"_s, ftCurrency);
        ds.AddFieldDef(u"F_ACTION"_s, ftString, 50);
        ds.CreateDataSet();
        // Ids run on through all calls within one test, as L00000001, L00000002 and so on, so that
        // log rows of different sets do not clash on their key and a refusal is not caused by a
        // duplicate id.
        for (const Log& l : rows)
            ds.AppendRecord({OleVariant(u"L%1"_s.arg(++m_logIds, 8, 10, QChar(u'0'))),
                             OleVariant(l.member), OleVariant(l.oldMoney), OleVariant(l.newMoney),
                             OleVariant(u"储值卡消费"_s)});
        return ds.Delta();
    }
    // A member's change and its log rows, in the order a checkout lists them.
    QList<DeltaSave::ChangeSetRow> set(const OleVariant& member, const QList<Log>& logs)
    {
        // With no logs the set has no T_MONEYLOG entry at all, rather than an entry with an empty
        // delta. The cases for a missing log row rest on this.
        QList<DeltaSave::ChangeSetRow> rows{{u"T_CLIENT"_s, member}};
        if (!logs.isEmpty())
            rows.push_back({u"T_MONEYLOG"_s, logDelta(logs)});
        return rows;
    }

    // Googletest creates a new fixture object for each test, so the numbering starts again with
    // every test and dialect.
    int m_logIds = 0;
};

} // namespace

// The plain good case: 100 goes to 98 with a log row that says the same. It fixes what success
// looks like, no error, no message and not already done, which the refusals further down are
// measured against.
TEST_P(MoneySaveTest, ALoweredBalanceWithItsLogRowIsStored)
{
    const auto r = MoneySave::save(store(), set(memberDelta(kMember, kStart, Currency(98)),
                                                {{kMember, kStart, Currency(98)}}));
    ASSERT_EQ(r.errorCount, 0) << r.message.toStdString();
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_FALSE(r.alreadyDone);
    EXPECT_EQ(stored(kMember), Currency(98));
    QSqlQuery q = store().exec(u"SELECT F_MEMBERID, F_OLDMONEY, F_CURMONEY FROM T_MONEYLOG"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), kMember);
    EXPECT_EQ(storeRead(store().driver(), q.value(1), CatalogueFieldType::Decimal).toCurrency(),
              kStart);
    EXPECT_EQ(storeRead(store().driver(), q.value(2), CatalogueFieldType::Decimal).toCurrency(),
              Currency(98));
    // Exactly one row may be there. A second one would mean that the store held more than the log
    // row sent with the set.
    EXPECT_FALSE(q.next());
}

// Each case breaks one rule and leaves the rest in order, so the table named in the message shows
// which rule refused the set. The negative balance comes with a matching log row, and the negative
// points leave the balance alone so that no log row is due.
TEST_P(MoneySaveTest, ASetThatBreaksAMoneyRuleIsRefusedWholeAndStoresNothing)
{
    const Currency c98(98);
    struct Case
    {
        const char* what;
        OleVariant member;
        QList<Log> logs;
        QString names; // the table the message names
    };
    // All deltas are built before the loop with 100 as the value read. They stay valid for every
    // case only because a refused set leaves the store at 100; one case that was stored would make
    // the following ones stale.
    const QList<Case> cases = {
        {"no log row", memberDelta(kMember, kStart, c98), {}, u"T_MONEYLOG"_s},
        {"log row of another old amount",
         memberDelta(kMember, kStart, c98),
         {{kMember, Currency(99), c98}},
         u"T_MONEYLOG"_s},
        {"log row of another new amount",
         memberDelta(kMember, kStart, c98),
         {{kMember, kStart, Currency(97)}},
         u"T_MONEYLOG"_s},
        {"log row of another member",
         memberDelta(kMember, kStart, c98),
         {{kOther, kStart, c98}},
         u"T_MONEYLOG"_s},
        {"two log rows for one change",
         memberDelta(kMember, kStart, c98),
         {{kMember, kStart, c98}, {kMember, kStart, c98}},
         u"T_MONEYLOG"_s},
        {"negative balance",
         memberDelta(kMember, kStart, Currency(-1)),
         {{kMember, kStart, Currency(-1)}},
         u"T_CLIENT"_s},
        {"negative points",
         memberDelta(kMember, kStart, kStart, kStart, Currency::fromString(u"-0.5")),
         {},
         u"T_CLIENT"_s},
        {"raise without its log row", memberDelta(kMember, kStart, Currency(150)), {},
         u"T_MONEYLOG"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = MoneySave::save(store(), set(c.member, c.logs));
        EXPECT_EQ(r.errorCount, 1);
        // The error count alone would also accept a refusal for another reason, so the table in
        // the message is checked too: T_MONEYLOG for a missing or differing log row, T_CLIENT for
        // an amount below zero.
        EXPECT_TRUE(r.message.contains(u"表 "_s + c.names)) << r.message.toStdString();
        // Balance, points and log are each read back, since a set stored by halves could leave one
        // of them changed while the others look untouched.
        EXPECT_EQ(stored(kMember), kStart);
        EXPECT_EQ(stored(kMember, u"F_INTEGRAL"_s), kStart);
        EXPECT_EQ(logCount(), 0);
    }
}

// The option lifts the need for a log row from raises alone. 100 to 150 without a log row is
// stored, while 150 to 140 under the same options is refused.
TEST_P(MoneySaveTest, AnUnloggedRaiseIsStoredOnlyWhereTheMethodAllowsIt)
{
    MoneySave::Options options;
    options.unloggedRaise = true;
    auto r = MoneySave::save(store(), set(memberDelta(kMember, kStart, Currency(150)), {}), options);
    ASSERT_EQ(r.errorCount, 0) << r.message.toStdString();
    EXPECT_EQ(stored(kMember), Currency(150));

    // The old value is 150, the balance now stored, so the set is not stale and the missing log
    // row of the fall is the one thing left to refuse it for.
    r = MoneySave::save(store(), set(memberDelta(kMember, Currency(150), Currency(140)), {}),
                        options);
    EXPECT_EQ(r.errorCount, 1);
    EXPECT_EQ(stored(kMember), Currency(150));
}

TEST_P(MoneySaveTest, ABalanceChangedByAnotherConnectionSinceReadRefusesTheSet)
{
    // The delta is built before the other connection writes, so it still carries 100 as its old
    // value when the store already holds 90.
    const OleVariant member = memberDelta(kMember, kStart, Currency(98));
    // A second Store opened from the same settings has a connection of its own and writes past the
    // server's store, as another station's change would.
    Store other(store().settings());
    other.open();
    other.exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s,
               {other.driver().moneyValue(Currency(90)), kMember});

    const auto r = MoneySave::save(store(), set(member, {{kMember, kStart, Currency(98)}}));
    EXPECT_EQ(r.errorCount, 1);
    EXPECT_TRUE(r.message.contains(u"表 T_CLIENT"_s)) << r.message.toStdString();
    // The other connection's 90 has to survive. 98 would mean its change was overwritten, and 88
    // would mean the difference of 2 was applied to a balance the station had not seen.
    EXPECT_EQ(stored(kMember), Currency(90));
    EXPECT_EQ(logCount(), 0);
}

// An operation is known by its kind and id together, and the pair is used up only by a set that
// was stored. The steps depend on each other: refused without a log row, stored as 98, repeated,
// then stored as 96 under another kind.
TEST_P(MoneySaveTest, ARepeatedOperationIdAnswersAlreadyDoneAndStoresNothing)
{
    MoneySave::Options options;
    options.operationKind = u"TCheckOutRule.SaveByAllDelta"_s;
    options.operationId = u"0010000123"_s;
    // A refused first attempt keeps the id free for the retry.
    auto r = MoneySave::save(store(), set(memberDelta(kMember, kStart, Currency(98)), {}), options);
    ASSERT_EQ(r.errorCount, 1);

    const auto rows = set(memberDelta(kMember, kStart, Currency(98)), {{kMember, kStart, Currency(98)}});
    r = MoneySave::save(store(), rows, options);
    ASSERT_EQ(r.errorCount, 0) << r.message.toStdString();
    EXPECT_FALSE(r.alreadyDone);

    // The very same rows are sent again, so their old value 100 no longer matches the stored 98.
    // The answer must still be success without an error, which shows that a finished operation is
    // recognised and not judged as a stale read.
    r = MoneySave::save(store(), rows, options);
    EXPECT_EQ(r.errorCount, 0);
    EXPECT_TRUE(r.alreadyDone);
    EXPECT_EQ(r.message, u"already done"_s);
    EXPECT_EQ(stored(kMember), Currency(98));
    EXPECT_EQ(logCount(), 1);

    // The same id of another kind of operation is another operation.
    options.operationKind = u"TSupplementRule.SaveByAllDelta"_s;
    // This set starts from 98, the balance the first kind of operation left, and reuses the id.
    // Only the kind differs, and that is enough for it to be stored as a new operation.
    r = MoneySave::save(store(), set(memberDelta(kMember, Currency(98), Currency(96)),
                                     {{kMember, Currency(98), Currency(96)}}),
                        options);
    EXPECT_EQ(r.errorCount, 0) << r.message.toStdString();
    EXPECT_FALSE(r.alreadyDone);
    EXPECT_EQ(stored(kMember), Currency(96));
}

// A retry that reaches the server while the first attempt is still being stored waits for
// it and finds the operation done: the balance moves once.
TEST_P(MoneySaveTest, TwoAttemptsOfOneOperationAtOnceMoveTheMoneyOnce)
{
    // The method's check serves as the meeting point of the two attempts: it is called while the
    // first transaction is open, starts the retry on another thread and connection, and holds the
    // first attempt back long enough for the retry to arrive.
    MoneySave::Options options;
    options.operationKind = u"checkout"_s;
    options.operationId = u"C7"_s;
    // Copied before the thread starts, so that the retry opens its own store from the settings and
    // does not touch the store that the first attempt is using.
    const StoreSettings settings = store().settings();
    MoneySave::Result second;
    std::thread retry;
    options.check = [&](Store&, const MoneySave::Applied&) {
        retry = std::thread([&] {
            Store other(settings);
            other.open();
            // The copy must lose its check. Otherwise the retry would run this same lambda and
            // assign a new thread to retry while that still holds a running one, which ends the
            // program.
            MoneySave::Options again = options;
            again.check = {};
            // The set is built here, after the first one, so its log row has another id. A clash
            // of log keys is therefore not what keeps the second row out; the operation id has to
            // do it.
            second = MoneySave::save(other, set(memberDelta(kMember, kStart, Currency(98)),
                                                {{kMember, kStart, Currency(98)}}),
                                     again);
        });
        // The retry is held by this transaction until it commits.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
    const auto first = MoneySave::save(store(), set(memberDelta(kMember, kStart, Currency(98)),
                                                    {{kMember, kStart, Currency(98)}}),
                                       options);
    // The thread writes second, so it may be read only after the join. The join also comes after
    // save has returned, because the retry can finish only once the first transaction has ended.
    retry.join();
    EXPECT_EQ(first.errorCount, 0) << first.message.toStdString();
    EXPECT_EQ(second.errorCount, 0) << second.message.toStdString();
    EXPECT_TRUE(second.alreadyDone);
    EXPECT_EQ(stored(kMember), Currency(98));
    EXPECT_EQ(logCount(), 1);
}

// The check receives the balance changes found in the set and may query the store it is handed. An
// exception it throws does not leave save: its text becomes the result's message, and the rows and
// the operation id are rolled back.
TEST_P(MoneySaveTest, TheMethodsOwnCheckSeesTheChangesAndItsRefusalUndoesTheSet)
{
    // Filled by the check before it throws, and looked at after save has returned, so that the
    // list can be compared even though the set was refused.
    QList<MoneySave::BalanceChange> seen;
    MoneySave::Options options;
    options.operationKind = u"checkout"_s;
    options.operationId = u"C1"_s;
    options.check = [&](Store& s, const MoneySave::Applied& applied) {
        seen = applied.changes;
        // Inside the transaction the set is already applied.
        QSqlQuery q = s.exec(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember});
        EXPECT_TRUE(q.next());
        EXPECT_EQ(storeRead(s.driver(), q.value(0), CatalogueFieldType::Decimal).toCurrency(),
                  Currency(98));
        throw EDatabaseError(u"付款合计与应收金额不符"_s);
    };
    const auto r = MoneySave::save(store(), set(memberDelta(kMember, kStart, Currency(98)),
                                                {{kMember, kStart, Currency(98)}}),
                                   options);
    EXPECT_EQ(r.errorCount, 1);
    EXPECT_EQ(r.message, u"付款合计与应收金额不符"_s);
    // One entry is expected although the member's row has two money columns: the points were sent
    // as 100 to 100, and an unchanged value is not a change.
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].table, u"T_CLIENT"_s);
    EXPECT_EQ(seen[0].column, u"F_CANCOSTMONEY"_s);
    EXPECT_EQ(seen[0].key, kMember);
    EXPECT_EQ(seen[0].oldValue, kStart);
    EXPECT_EQ(seen[0].newValue, Currency(98));
    EXPECT_EQ(stored(kMember), kStart);
    EXPECT_EQ(logCount(), 0);

    // The refused operation's id was not kept: the corrected retry stores.
    options.check = {};
    // The id C1 is used again, this time without the check. Had the refused attempt kept the id,
    // the balance read back below would still be 100.
    EXPECT_EQ(MoneySave::save(store(), set(memberDelta(kMember, kStart, Currency(98)),
                                           {{kMember, kStart, Currency(98)}}),
                              options)
                  .errorCount,
              0);
    EXPECT_EQ(stored(kMember), Currency(98));
}

// Random money sets, some stale, some without or with a wrong log row, some retried:
// whatever was refused, every balance ends as its start plus what its log rows moved.
TEST_P(MoneySaveTest, EveryBalanceIsItsStartPlusItsLogRows)
{
    // A fixed seed and plain remainders in place of the library's distributions give the same
    // sequence on every platform, so the step number in a failure leads back to the same set.
    std::mt19937 random(20261217);
    const QStringList members{kMember, kOther};
    // The model of what the store should hold. It is changed only after a set was reported as
    // stored, never by a refusal or a repeated operation.
    std::map<QString, Currency> expected{{kMember, kStart}, {kOther, kStart}};
    int stores = 0;
    for (int step = 0; step < 60; ++step) {
        const QString& id = members[int(random() % 2)];
        // One read in five is off by 1, as if the balance had moved since the station read it. The
        // amount added next is in raw units of 10000 to 1: a draw of 0 gives -4000 * 100 =
        // -400000, which is -40.00.
        const Currency read = random() % 5 == 0 ? expected[id] + Currency(1) : expected[id];
        // Whole cents from a debit of 40.00 to a credit of 20.00.
        const Currency to = read + Currency::fromRaw((int(random() % 6001) - 4000) * 100);
        Log log{id, read, to};
        // Two draws in six spoil the log row, one by its new amount and one by naming the other
        // member. The other four leave it matching the member's row.
        switch (random() % 6) {
        case 0: log.newMoney = to + Currency(1); break; // a log row that does not match
        case 1: log.member = members[0] == id ? members[1] : members[0]; break;
        default: break;
        }
        MoneySave::Options options;
        options.operationKind = u"test"_s;
        // One step in four takes the id of the step before, with a set of its own. If step 6 was
        // stored as OP6, step 7 under OP6 must change nothing; if OP6 was refused or not used, the
        // id is free and the set is judged on its merits.
        options.operationId = u"OP%1"_s.arg(random() % 4 == 0 && step > 0 ? step - 1 : step);
        const auto r = MoneySave::save(store(), set(memberDelta(id, read, to), {log}), options);
        // The rules restated without the routine: fresh read, balance not below zero, log row of
        // the same member and amount. A balance of exactly zero is allowed.
        const bool valid = read == expected[id] && to >= Currency() && log.member == id &&
                           log.newMoney == to;
        // Left out before the comparison, because valid judges the set's contents and says nothing
        // about an id that is already used up.
        if (r.alreadyDone)
            continue;
        EXPECT_EQ(r.errorCount == 0, valid) << "step " << step << ": " << r.message.toStdString();
        if (r.errorCount == 0) {
            expected[id] = to;
            ++stores;
        }
    }
    // With nearly everything refused the sums at the end would agree without proving much, so a
    // minimum of stored sets is asked for.
    EXPECT_GT(stores, 10);
    for (const QString& id : members) {
        SCOPED_TRACE(id.toStdString());
        Currency moved;
        QSqlQuery q = store().exec(
            u"SELECT F_OLDMONEY, F_CURMONEY FROM T_MONEYLOG WHERE F_MEMBERID = ?"_s, {id});
        // Adds up new minus old over the member's rows. Rows of 100 to 98 and 98 to 110 give -2 +
        // 12 = 10, and the balance has to be 110.
        while (q.next())
            moved += storeRead(store().driver(), q.value(1), CatalogueFieldType::Decimal).toCurrency() -
                     storeRead(store().driver(), q.value(0), CatalogueFieldType::Decimal).toCurrency();
        EXPECT_EQ(stored(id), kStart + moved);
        EXPECT_EQ(stored(id), expected[id]);
    }
}

namespace {

// One column of a row as a station read it and what it set it to.
struct MoneyColumn
{
    // For a key column read and now are the same value, so that the delta can name the row without
    // changing it. Where they differ, read is the old value the server compares and now is the one
    // to be stored.
    QString name;
    TFieldType type;
    OleVariant read;
    OleVariant now;
};

// The delta of one row read with the first values and edited to the second.
OleVariant moneyEditedRow(const QList<MoneyColumn>& aColumns)
{
    // The general form of memberDelta for any table: the columns decide the fields, the row is
    // appended with the values read, made the original, and then edited. The result is always a
    // single updated row.
    TClientDataSet ds;
    std::vector<OleVariant> read;
    for (const MoneyColumn& c : aColumns) {
        // Only text fields are given a width. The 30 has to hold the longest key or id a test
        // passes in.
        ds.AddFieldDef(c.name, c.type, c.type == ftString ? 30 : 0);
        read.push_back(c.read);
    }
    ds.CreateDataSet();
    ds.AppendRecord(read);
    ds.MergeChangeLog();
    ds.Edit();
    for (const MoneyColumn& c : aColumns)
        ds.FieldByName(c.name)->SetValue(c.now);
    ds.Post();
    return ds.Delta();
}

} // namespace

// Random checkout-like sets over everything a checkout moves: the member's money with its
// log row, points, a time card, a coupon and a consumption card whose log the routine
// writes; some read stale, some going below zero, some with a wrong log row, some using a
// coupon used already, some retried. Among them, through the server's own methods: the newer
// checkout's stored-value deductions by pay id and payment row (some taken again, some
// retried) and their confirmation, "卡->电脑" corrections of a balance to the card's, SMS
// month fees charged and deleted again, and a cashier's sets that lie about their rows (the
// other shop's member, the administrator named, types and keys made up, raises with and
// without the manager's grant). Whatever was refused, every value ends as its start
// plus the sets that were stored, the money and the card's balance as their start plus
// their log rows, and each coupon is used once at most.
TEST_P(MoneySaveTest, EveryCheckoutMoveEndsAsItsStartPlusTheStoredSets)
{
    // Sets up one of each thing a checkout can move, describes each kind of step as a lambda that
    // updates a shared model, runs 200 drawn steps, and then compares store, model and logs. The
    // lambdas capture by reference, so they all see the same balances and each step builds on what
    // the earlier ones left.
    Store& st = store();
    const StoreDriver& d = st.driver();
    const Currency cardStart(200);
    const Currency timesStart(20);
    constexpr int kTickets = 8;
    // The time card belongs to the first member, which is why the loop and the cashier's steps
    // send its row only for him. Its 20 counts are the start that times follows.
    st.exec(u"INSERT INTO T_MEMBERBYTIME (F_AUTOID, F_ID, F_MEMBERID, F_GOODSID, F_PRICE, "
            u"F_AMOUNT) VALUES (901, 'MT901', ?, '0001', ?, ?)"_s,
            {kMember, d.moneyValue(Currency(30)), d.moneyValue(timesStart)});
    // Eight coupons, T1 to T8, all unused. There are few of them on purpose of the test: over 200
    // steps the same coupon is drawn more than once, and a later use of it must be refused.
    for (int t = 1; t <= kTickets; ++t)
        st.exec(u"INSERT INTO T_TICKET (F_ID, F_MONEY, F_STATE, F_TYPE, F_SENDUSER) VALUES "
                u"(?, ?, 0, '01', 'admin')"_s,
                {u"T%1"_s.arg(t), d.moneyValue(Currency(10))});
    st.exec(u"UPDATE T_EXPENSECARD SET F_CANCOSTMONEY = ? WHERE F_CARDID = 'C10001'"_s,
            {d.moneyValue(cardStart)});
    // The card has two names: deltas find its row by F_ID, while its log rows are looked up by the
    // card number C10001 at the end. The key is therefore read from the demo data.
    QSqlQuery cardRow = st.exec(u"SELECT F_ID FROM T_EXPENSECARD WHERE F_CARDID = 'C10001'"_s);
    ASSERT_TRUE(cardRow.next());
    const QString cardKey = cardRow.value(0).toString();
    // Gives up the open result before more statements run on the same connection.
    cardRow.finish();

    std::mt19937 random(20261218);
    // True once in aOneIn draws on average. Every call takes a number from the one generator, so
    // adding, removing or reordering a call changes every later step, and the minimum counts after
    // the loop may then need another look.
    const auto chance = [&random](int aOneIn) { return random() % unsigned(aOneIn) == 0; };
    const QStringList members{kMember, kOther};
    std::map<QString, Currency> money{{kMember, kStart}, {kOther, kStart}};
    std::map<QString, Currency> points{{kMember, kStart}, {kOther, kStart}};
    Currency times = timesStart;
    Currency card = cardStart;
    // A coupon not yet in the map reads as false, so no entry has to be made for unused ones.
    std::map<QString, bool> used;
    int stores = 0;
    int refusals = 0;
    // Counts by what really happened and not by what was expected, so that the totals after the
    // loop describe the run even when a step has failed its comparison.
    const auto expectStored = [&](bool stored, bool valid, int step, const QString& message) {
        EXPECT_EQ(stored, valid) << "step " << step << ": " << message.toStdString();
        ++(stored ? stores : refusals);
    };

    // The newer checkout's payment list of one pay id: each stored-value row deducted once,
    // by its own row id, and confirmed once.
    const QString payId = u"PAY-L1"_s;
    // What the test remembers of one payment row: whether its money was taken, under which
    // operation id, and whether it was confirmed. The operation id is needed to send the same
    // attempt again.
    struct PayRow
    {
        QString id;
        QString member;
        Currency money;
        bool deducted = false;
        bool confirmed = false;
        QString operation;
    };
    std::vector<PayRow> payRows;
    // How often each of the server's own roads stored, so that the draw is seen to reach them.
    int deductions = 0, retriesAnswered = 0, corrections = 0, feesCharged = 0, feesGivenBack = 0;
    const auto newerCheckoutDeduction = [&](int step) {
        // A new row of the list, or one deducted before (a second station, a retry of the
        // commit under another checkout, or the same attempt again).
        PayRow* row = nullptr;
        // A known row is taken up again in about one call of three. The pointer is set after the
        // push_back in the other branch and the vector does not grow again within the call, so it
        // stays valid to the end.
        if (!payRows.empty() && chance(3)) {
            row = &payRows[random() % payRows.size()];
        } else {
            const QString& member = members[int(random() % 2)];
            // Amounts of their own, so that a confirmation names one row.
            PayRow added;
            added.id = u"PL%1"_s.arg(step);
            added.member = member;
            // Step 4 gives an amount from 5.00 to 5.99 and step 5 one from 6.00 to 6.99, so no two
            // rows share one. The question asked at the end of this lambda names a row only by pay
            // id, member and amount.
            added.money = Currency(step + 1) + Currency::fromRaw(int(random() % 100) * 100);
            payRows.push_back(added);
            row = &payRows.back();
            st.exec(u"INSERT INTO T_PROPAYMENTLIST (F_ID, F_PAYID, F_CLIENTID, F_NAME, F_MONEY) "
                    u"VALUES (?, ?, ?, ?, ?)"_s,
                    {row->id, payId, row->member, u"储值卡-未扣款"_s, d.moneyValue(row->money)});
        }
        const Currency read = chance(6) ? money[row->member] + Currency(1) : money[row->member];
        const Currency to = read - row->money;
        // Splits the rows deducted before into two cases. Under the old operation id the answer
        // should be already done; under a new id the operation is unknown, and the row's own id in
        // the log has to stop a second deduction.
        const bool sameAttempt = row->deducted && chance(2);
        MoneySave::Options options;
        options.operationKind = u"TCheckOutRule.SaveByAllDelta"_s;
        options.operationId = sameAttempt ? row->operation : u"NK%1"_s.arg(step);
        TClientDataSet log;
        for (const char16_t* f : {u"F_ID", u"F_MEMBERID", u"F_KEYID", u"F_PAYMENTID", u"F_ACTION"})
            log.AddFieldDef(QString::fromUtf16(f), ftString, 30);
        log.AddFieldDef(u"F_OLDMONEY"_s, ftCurrency);
        log.AddFieldDef(u"F_CURMONEY"_s, ftCurrency);
        log.CreateDataSet();
        // F_KEYID carries the pay id, shared by all rows, and F_PAYMENTID the single row. The
        // second is what tells two deductions of one list apart.
        log.AppendRecord({OleVariant(u"NL%1"_s.arg(step)), OleVariant(row->member), OleVariant(payId),
                          OleVariant(row->id), OleVariant(u"储值卡消费"_s), OleVariant(read),
                          OleVariant(to)});
        const auto r = MoneySave::save(
            st,
            {{u"T_CLIENT"_s,
              moneyEditedRow({{u"F_ID"_s, ftString, OleVariant(row->member), OleVariant(row->member)},
                              {u"F_CANCOSTMONEY"_s, ftCurrency, OleVariant(read), OleVariant(to)}})},
             {u"T_MONEYLOG"_s, log.Delta()}},
            options);
        if (r.alreadyDone) {
            EXPECT_TRUE(sameAttempt) << "step " << step;
            ++retriesAnswered;
            return;
        }
        // A row deducted before makes the set invalid even when the balance read is fresh and
        // large enough: its money may be taken once, whichever checkout asks.
        const bool valid = !row->deducted && read == money[row->member] && to >= Currency();
        expectStored(r.errorCount == 0, valid, step, r.message);
        if (r.errorCount == 0) {
            money[row->member] = to;
            ++deductions;
            row->deducted = true;
            row->operation = options.operationId;
        }
        // The window asks whether the row's money was taken; a confirmed row is renamed.
        const bool taken = TMoneyLogRuleClient().CheckMoneyLogByPayIDAndClientID(
            payId, row->member, row->money);
        // Asked after refusals as well. A second attempt that was refused leaves the first
        // deduction in place, so the answer stays yes until the row has been confirmed.
        EXPECT_EQ(taken, row->deducted && !row->confirmed) << "step " << step;
        // Half of the deducted rows stay unconfirmed, so that later steps meet rows in both
        // states. Confirming is done here by changing the row's name directly in the table.
        if (taken && chance(2)) {
            st.exec(u"UPDATE T_PROPAYMENTLIST SET F_NAME = ? WHERE F_ID = ?"_s,
                    {u"储值卡"_s, row->id});
            row->confirmed = true;
        }
    };

    // The newer checkout's commit through the server's checkout method: a bill of its own pay
    // id, one line, its payment list (the member's card and cash) and the set the commit sends
    // (checkout, bill closed, payment rows, the card's fall with its log row). Some read the
    // balance stale, some take another amount off the card than the list; a lost answer is
    // sent again under the same checkout id.
    QString lastCommit;
    // Sets that were stored, kept exactly as sent, so that a later step can send one again after
    // the balances have moved on.
    std::vector<std::pair<QString, OleVariant>> commits; // checkout id, its set
    int commitsStored = 0;
    // Each step makes its bill, pay id and checkout id from the step number, so the rows written
    // for a commit that is then refused cannot clash with those of a later one.
    const auto newerCheckoutCommit = [&](int step) {
        if (!commits.empty() && chance(4)) {
            const auto& [checkoutId, set] = commits[random() % commits.size()];
            int errors = -1;
            QString message;
            // The old set still names the balance of its own time, yet no error and no change are
            // expected: the checkout id is known and the answer is that the bill is closed
            // already.
            TCheckOutRuleClient().SaveByAllDelta(set, errors, message);
            EXPECT_EQ(errors, 0) << "step " << step << ": " << message.toStdString();
            EXPECT_EQ(message, u"该账单已结账"_s) << "step " << step;
            return;
        }
        const QString& id = members[int(random() % 2)];
        const QString bill = u"NB%1"_s.arg(step);
        const QString pay = u"NP%1"_s.arg(step);
        const QString checkoutId = u"NC%1"_s.arg(step);
        // The bill is 10 to 59 and the card's part 0 to 9, so at least 1 is left to be paid in
        // cash.
        const Currency due(int(random() % 50) + 10);
        // This card is the stored-value part of the bill and hides the outer variable of the same
        // name, the expected balance of the consumption card. Nothing in this lambda touches the
        // consumption card.
        const Currency card = Currency(int(random() % 10));
        // Some bills are another shop's, which this shop's checkout may not close.
        const bool ownShop = !chance(6);
        st.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_ROOMID, F_PAYID) VALUES "
                u"(?, ?, ?, '101', ?)"_s,
                {bill, ownShop ? u"001"_s : u"002"_s,
                 storeValue(d, OleVariant(Clock::now()), CatalogueFieldType::DateTime), pay});
        st.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_RECEIVABLESUM, "
                u"F_GATHERINGSUM, F_TICKETMONEY, F_ISTIME) VALUES (?, ?, '0001', ?, ?, ?, ?, 0)"_s,
                {QString(bill + u"-L"_s), bill, d.moneyValue(Currency(1)), d.moneyValue(due),
                 d.moneyValue(due), d.moneyValue(Currency())});
        // The two payment rows add up to the bill: a bill of 30 with 7 from the card has 23 in
        // cash. The set's own payment rows repeat these amounts.
        st.exec(u"INSERT INTO T_PROPAYMENTLIST (F_ID, F_PAYID, F_CLIENTID, F_NAME, F_MONEY, F_TYPE) "
                u"VALUES (?, ?, ?, '储值卡', ?, 1)"_s,
                {QString(bill + u"-P1"_s), pay, id, d.moneyValue(card)});
        st.exec(u"INSERT INTO T_PROPAYMENTLIST (F_ID, F_PAYID, F_NAME, F_MONEY, F_TYPE) VALUES "
                u"(?, ?, '现金', ?, 0)"_s,
                {QString(bill + u"-P2"_s), pay, d.moneyValue(due - card)});

        TClientDataSet checkout;
        // The dataset is filled by the server's method, so the new row has the columns the server
        // hands out, and the loops below give the amounts and flags a value of zero before the
        // real ones are set.
        checkout.SetData(TCheckOutRuleClient().GetByID(QString()));
        checkout.Append();
        for (const char16_t* f :
             {u"F_CLIENTCANCOSTMONEY", u"F_EARNEST", u"F_INTEGRAL", u"F_INTRODUCERINTEGRAL",
              u"F_ODDMENT", u"F_REBATEMONEY", u"F_SUPPLEMENTMONEY", u"F_TICKET"})
            checkout.FieldByName(QStringView(f))->SetAsCurrency(Currency());
        for (const char16_t* f :
             {u"F_ISCHECKED", u"F_ISDATAUPLOAD", u"F_ISPACKAGE", u"F_ISSTROKECARD"})
            checkout.FieldByName(QStringView(f))->SetAsInteger(0);
        checkout.FieldByName(u"F_ID")->SetAsString(checkoutId);
        checkout.FieldByName(u"F_CLIENTID")->SetAsString(id);
        checkout.FieldByName(u"F_CONSUME")->SetAsCurrency(due);
        // The newer checkout's amount received is the whole of its list, the card's part too.
        checkout.FieldByName(u"F_GATHERING")->SetAsCurrency(due);
        checkout.FieldByName(u"F_GATHERINGSUM")->SetAsCurrency(due);
        checkout.FieldByName(u"F_REBATE")->SetAsCurrency(Currency(100));
        checkout.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
        checkout.FieldByName(u"F_TYPE")->SetAsString(u"储值卡|现金"_s);
        checkout.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
        checkout.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
        checkout.FieldByName(u"F_RECEIVEID")->SetAsString(bill);
        checkout.Post();
        TClientDataSet receive;
        // The bill is read back from the server and then edited, so its delta is an update that
        // adds the checkout id to the row inserted above.
        receive.SetData(TReceiveRuleClient().GetByID(bill));
        receive.Edit();
        receive.FieldByName(u"F_CHECKOUTID")->SetAsString(checkoutId);
        receive.Post();
        TClientDataSet payments;
        payments.SetData(TCheckOutRuleClient().GetLocalCheckoutPaymentByCheckoutId(QString()));
        // The values go in by position: the row's id, the checkout id, the payment type, the
        // amount. A change in the order of the columns the server returns would break this.
        payments.AppendRecord({OleVariant(checkoutId + u"-1"_s), OleVariant(checkoutId),
                               OleVariant(u"储值卡"_s), OleVariant(card)});
        payments.AppendRecord({OleVariant(checkoutId + u"-2"_s), OleVariant(checkoutId),
                               OleVariant(u"现金"_s), OleVariant(due - card)});
        const Currency read = chance(6) ? money[id] + Currency(1) : money[id];
        // One commit in six takes 1 more off the member than the payment list says. The member's
        // row and its log row still agree with each other, so the payment list is the only thing
        // that contradicts them.
        const Currency taken = chance(6) ? card + Currency(1) : card;
        const Currency to = read - taken;
        Log log{id, read, to};

        // A whole set travels as one dataset with a row for each table: its name and its encoded
        // delta.
        TClientDataSet set;
        set.AddFieldDef(u"F_Table"_s, ftString, 50, true);
        set.AddFieldDef(u"F_Delta"_s, ftBlob, 0, true);
        set.CreateDataSet();
        const auto add = [&](const QString& table, const OleVariant& delta) {
            // A delta is null when nothing was changed, and such a table is left out of the set.
            if (!delta.isNull())
                set.AppendRecord(
                    {OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
        };
        add(u"T_CHECKOUT"_s, checkout.Delta());
        add(u"T_RECEIVE"_s, receive.Delta());
        add(u"T_CHECKOUTPAYMENT"_s, payments.Delta());
        // When nothing is taken off the card the set carries neither the member's row nor a log
        // row, so the balance read plays no part.
        if (taken != Currency()) {
            add(u"T_CLIENT"_s,
                moneyEditedRow({{u"F_ID"_s, ftString, OleVariant(id), OleVariant(id)},
                                {u"F_CANCOSTMONEY"_s, ftCurrency, OleVariant(read), OleVariant(to)}}));
            add(u"T_MONEYLOG"_s, logDelta({log}));
        }
        // Some checkouts use a coupon read unused: one another set used meanwhile is refused.
        QString ticket;
        // A coupon is always sent as read unused and now used, whatever the model knows of it. The
        // delta's old state is what reveals that another set has used it since.
        if (chance(3)) {
            ticket = u"T%1"_s.arg(int(random() % kTickets) + 1);
            add(u"T_TICKET"_s,
                moneyEditedRow({{u"F_ID"_s, ftString, OleVariant(ticket), OleVariant(ticket)},
                                {u"F_STATE"_s, ftInteger, OleVariant(0), OleVariant(1)},
                                {u"F_CHECKOUTID"_s, ftString, OleVariant(), OleVariant(checkoutId)}}));
        }
        const OleVariant data = set.Data();
        // A lost answer: the station sends the same set again at once.
        const bool lost = chance(4);
        int errors = -1;
        QString message;
        TCheckOutRuleClient().SaveByAllDelta(data, errors, message);
        // The balance counts only if something was taken: with a card part of 0, a read of 101
        // against a stored 100 is still valid. A payment list that differs, another shop's bill or
        // a used coupon refuses the whole set.
        const bool valid = taken == card && ownShop && (ticket.isEmpty() || !used[ticket]) &&
                           (taken == Currency() || (read == money[id] && to >= Currency()));
        expectStored(errors == 0, valid, step, message);
        if (errors != 0)
            return;
        // Bill, coupon and balance are stored together or not at all, so the model moves the
        // balance and the coupon in one go, after the answer has shown no error.
        money[id] -= taken;
        if (!ticket.isEmpty())
            used[ticket] = true;
        ++commitsStored;
        commits.emplace_back(checkoutId, data);
        if (lost) {
            TCheckOutRuleClient().SaveByAllDelta(data, errors, message);
            EXPECT_EQ(errors, 0) << message.toStdString();
            EXPECT_EQ(message, u"该账单已结账"_s);
        }
    };

    // The card reader found another balance on the card and the cashier takes the card's.
    const auto cardToComputer = [&](int step) {
        const QString& id = members[int(random() % 2)];
        const Currency read = chance(6) ? money[id] + Currency(1) : money[id];
        // The new balance does not depend on the old one: it is any amount from 0.00 to 300.00 and
        // may be a raise or a fall.
        const Currency onCard = Currency::fromRaw(int(random() % 30001) * 100);
        Log log{id, read, onCard};
        const bool withLog = !chance(8);
        // The log row may be missing only when the card shows the very balance that was read, as
        // there is then no change to log.
        const bool valid = read == money[id] && (withLog || onCard == read);
        QString message;
        const bool stored = TClientRuleClient().SaveClientAndMoneyLog(
            moneyEditedRow({{u"F_ID"_s, ftString, OleVariant(id), OleVariant(id)},
                            {u"F_CANCOSTMONEY"_s, ftCurrency, OleVariant(read), OleVariant(onCard)}}),
            withLog ? logDelta({log}) : OleVariant(), message);
        expectStored(stored, valid, step, message);
        if (stored) {
            money[id] = onCard;
            ++corrections;
        }
    };

    // SMS month fees of the first member: charged off the balance, deleted again (the fee
    // back), each deletion given once.
    const Currency fee(2);
    std::vector<int> fees;
    int feeIds = 100;
    const auto monthFee = [&](int step) {
        TClientDataSet member;
        // The member's row comes from the server, so the old balance in the delta is the stored
        // one and this step has no stale reads. The row is found only because the member is marked
        // for the month fee and put in shop 001 before the loop.
        member.SetData(TClientRuleClient().GetMonthFeeDataByShopID(u"001"_s));
        ASSERT_TRUE(member.Locate(u"F_ID"_s, OleVariant(kMember)));
        member.Edit();
        QString message;
        // A fee only while the balance holds it (a fee is never taken below zero).
        if ((fees.empty() || chance(2)) && money[kMember] >= fee) {
            // The first fee has the id 101 and falls in February 2010, the next in March. Ids are
            // not reused after a refusal, so a month is not drawn twice.
            const int autoId = ++feeIds;
            // One charge in six takes 3 off the balance while the fee row says 2. The two
            // disagree, so the set has to be refused.
            const Currency charged = chance(6) ? fee + Currency(1) : fee;
            TClientDataSet feeRow;
            feeRow.AddFieldDef(u"F_AUTOID"_s, ftInteger);
            feeRow.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
            feeRow.AddFieldDef(u"F_FEE"_s, ftCurrency);
            for (const char16_t* f : {u"F_CLIENTID", u"F_SHOPID", u"F_USERID", u"F_REMARK"})
                feeRow.AddFieldDef(QString::fromUtf16(f), ftString, 50);
            feeRow.CreateDataSet();
            // One fee per month and member: each charge in a month of its own.
            const QDateTime at(QDate(2010, 1, 1).addMonths(autoId - 100), QTime(10, 0));
            feeRow.AppendRecord({OleVariant(autoId), OleVariant(TDateTime::fromDateTime(at)),
                                 OleVariant(fee), OleVariant(kMember), OleVariant(u"001"_s),
                                 OleVariant(u"admin"_s), OleVariant(u"自动扣除"_s)});
            member.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(money[kMember] - charged);
            member.FieldByName(u"F_LASTMonthFeeDateTime")->SetAsDateTime(TDateTime::fromDateTime(at));
            member.Post();
            int errors = -1;
            TSMSRuleClient().Save(feeRow.Delta(), member.Delta(), errors, message);
            const bool valid = charged == fee;
            expectStored(errors == 0, valid, step, message);
            if (errors == 0) {
                money[kMember] -= fee;
                fees.push_back(autoId);
                ++feesCharged;
            }
            return;
        }
        // Reached with no fees when the balance is too low for a new one; there is then nothing to
        // charge and nothing to delete.
        if (fees.empty())
            return;
        const size_t at = random() % fees.size();
        member.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(money[kMember] + fee);
        member.Post();
        // The member's delta raises the balance by the fee, and deleting the fee is what justifies
        // the raise. The same call is repeated below and must succeed without raising the balance
        // again.
        const bool deleted = TSMSRuleClient().DeleteByAutoID(fees[at], member.Delta(), message);
        expectStored(deleted, true, step, message);
        if (deleted) {
            money[kMember] += fee;
            ++feesGivenBack;
            // The same deletion again (a lost answer) gives nothing back.
            EXPECT_TRUE(TSMSRuleClient().DeleteByAutoID(fees[at], member.Delta(), message))
                << message.toStdString();
            // A deleted fee leaves the list, so that each later draw picks one that is still
            // charged.
            fees.erase(fees.begin() + std::ptrdiff_t(at));
        }
    };
    // Has to run before the loop: monthFee looks for this member in the list for shop 001 and
    // stops if he is not there.
    st.exec(u"UPDATE T_CLIENT SET F_ISSMSMONTHFEE = 1, F_SHOPID = '001' WHERE F_ID = ?"_s,
            {kMember});

    // A recharge set of the member paid by one type, read at aRead, its rows naming aUser.
    const auto row = [](const QList<std::pair<QString, OleVariant>>& cells) {
        // Builds one inserted row and picks each field's type from its value: null or text becomes
        // a string, F_AUTOID an integer, and anything else money. A number in another column would
        // therefore be sent as money.
        TClientDataSet ds;
        std::vector<OleVariant> values;
        for (const auto& [name, v] : cells) {
            ds.AddFieldDef(name,
                           v.isNull() || v.type() == OleVariant::Type::String ? ftString
                           : name == u"F_AUTOID"_s                            ? ftInteger
                                                                              : ftCurrency,
                           30);
            values.push_back(v);
        }
        ds.CreateDataSet();
        ds.AppendRecord(values);
        return ds.Delta();
    };
    const auto rechargeSet = [&](const QString& rid, int number, const QString& id, Currency paid,
                                 Currency read, const QString& type, const QString& user) {
        // All four tables follow from the same two numbers. With 100 read and 20 paid, the
        // recharge and its payment say 20, and the member's row and the log row say 100 to 120.
        const Currency to = read + paid;
        TClientDataSet set;
        set.AddFieldDef(u"F_Table"_s, ftString, 50, true);
        set.AddFieldDef(u"F_Delta"_s, ftBlob, 0, true);
        set.CreateDataSet();
        for (const auto& [table, delta] :
             {std::pair{u"T_SUPPLEMENT"_s, row({{u"F_AUTOID"_s, OleVariant(number)},
                                                {u"F_ID"_s, OleVariant(rid)},
                                                {u"F_CLIENTID"_s, OleVariant(id)},
                                                {u"F_MONEY"_s, OleVariant(paid)},
                                                {u"F_CANCOSTMONEY"_s, OleVariant(paid)},
                                                {u"F_CLIENTCANCOSTMONEY"_s, OleVariant(to)},
                                                {u"F_TYPE"_s, OleVariant(type)},
                                                {u"F_USERID"_s, OleVariant(user)}})},
              std::pair{u"T_SUPPLEMENTPAYMENT"_s, row({{u"F_ID"_s, OleVariant(rid + u"P"_s)},
                                                       {u"F_TYPE"_s, OleVariant(type)},
                                                       {u"F_Money"_s, OleVariant(paid)},
                                                       {u"F_SUPPLEMENTID"_s, OleVariant(rid)}})},
              std::pair{u"T_CLIENT"_s,
                        moneyEditedRow(
                            {{u"F_ID"_s, ftString, OleVariant(id), OleVariant(id)},
                             {u"F_CANCOSTMONEY"_s, ftCurrency, OleVariant(read), OleVariant(to)}})},
              std::pair{u"T_MONEYLOG"_s, logDelta({{id, read, to}})}})
            set.AppendRecord({OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
        return set.Data();
    };

    // Recharges through the server's method: some below zero (a withdrawal reversing nothing),
    // some read stale, some sent twice (a lost answer).
    int recharges = 0;
    const auto recharge = [&](int step) {
        const QString& id = members[int(random() % 2)];
        // From -30 to 50, so that some recharges would take money off. Those are refused even when
        // the balance could bear it.
        const Currency paid = Currency(int(random() % 81) - 30);
        const Currency read = chance(6) ? money[id] + Currency(1) : money[id];
        const Currency to = read + paid;
        // The number ranges of the row ids are kept apart: 5000 here, 7000, 8000 and 9500 for the
        // cashier's recharges and refunds. With steps up to 199 they do not meet.
        const OleVariant set =
            rechargeSet(u"RC%1"_s.arg(step), 5000 + step, id, paid, read, u"现金"_s, u"admin"_s);
        int errors = -1;
        QString message;
        TSupplementRuleClient().SaveByAllDelta(set, errors, message);
        const bool valid = paid >= Currency() && read == money[id] && to >= Currency();
        expectStored(errors == 0, valid, step, message);
        if (errors != 0)
            return;
        money[id] = to;
        ++recharges;
        if (chance(3)) {
            // The same set again with the same recharge id: it is answered without an error, and
            // the model stays as it is, so a second raise would show in the next fresh read.
            TSupplementRuleClient().SaveByAllDelta(set, errors, message);
            EXPECT_EQ(errors, 0) << "step " << step << ": " << message.toStdString();
        }
    };

    // The cashier of the first shop, with the second shop outside his shop group, sending sets
    // that lie about their rows: the other shop's member changed by a set without its shop, a
    // recharge naming the administrator, paid on account or by a type made up, the balance
    // raised to the card's, counts and points added, with and without the manager's grant, a
    // transfer backwards, a coupon under a key never issued, a refund of card cash by grant.
    st.exec(u"DELETE FROM T_SHOPGROUPDETAIL WHERE F_SHOPID = '002'"_s);
    server->setPassword(u"cashier"_s, u"cash-pw"_s);
    auto cashier = server->openClient(u"cashier"_s, u"cash-pw"_s);
    // A second user with a single right, used for the transfer alone, so that the cashier's grants
    // play no part in that case.
    auto clerk = userWithOnlyRights(*server, u"transfer"_s, {117});
    // The rights lent to the cashier's station and not yet taken by a call.
    std::set<int> lent;
    // Gives the administrator's name and password on the cashier's own connection and notes the
    // right only if the server agreed. The model keeps one entry for a right however often it was
    // lent, and a grant that its own step did not use stays there for a later step that needs the
    // same right.
    const auto lend = [&](int aRight) {
        // The administrator's name and password are given on the cashier's own connection, as when
        // a manager approves something at his station. The right is noted as lent only if the
        // server agreed.
        int state = -1;
        if (cashier->invoke(TUserRule::CheckUserAccredit, u"admin"_s, server->adminPassword(),
                            aRight, false, state))
            lent.insert(aRight);
    };
    // Takes the right out of the model. It is called only after a set was stored, since a refused
    // one is expected to leave the grant in place.
    const auto taken = [&](int aRight) { return lent.erase(aRight) > 0; };
    const auto savedSet = [&](const auto& aMethod, const OleVariant& aSet) {
        return saveAnswer([&](int& e, QString& m) { cashier->invoke(aMethod, aSet, e, m); });
    };
    int lies = 0, lentStores = 0;
    const auto lyingCashier = [&](int step) {
        // These three values are drawn for every case, whether or not the case uses them all. The
        // read is off by 1 in one call of six, and fresh records which it was.
        const Currency read = chance(6) ? money[kMember] + Currency(1) : money[kMember];
        const bool fresh = read == money[kMember];
        const bool granted = chance(2);
        const QString log = u"LC%1"_s.arg(step);
        QString message;
        switch (random() % 8) {
        case 0: { // the other shop's member raised with a log row of this shop, even by grant
            if (granted)
                lend(19);
            // The set is sound in itself, with the true balance and a matching log row, so the
            // member's shop is the only ground for refusal. A grant of right 19 does not help and
            // is not used up: it stays lent for the cases below.
            const bool stored = cashier->invoke(
                TClientRule::SaveClientAndMoneyLog,
                moneyEditedRow({{u"F_ID"_s, ftString, OleVariant(kOther), OleVariant(kOther)},
                                {u"F_CANCOSTMONEY"_s, ftCurrency, OleVariant(money[kOther]),
                                 OleVariant(money[kOther] + Currency(100))}}),
                logDelta({{kOther, money[kOther], money[kOther] + Currency(100)}}), message);
            EXPECT_FALSE(stored) << "step " << step;
            EXPECT_EQ(message, u"您不能对其它店数据进行操作!"_s) << "step " << step;
            ++lies;
            return;
        }
        case 1: { // a recharge whose rows name the administrator
            const Currency paid(int(random() % 50) + 1);
            const QString rid = u"RK%1"_s.arg(step);
            const QString answer =
                savedSet(TSupplementRule::SaveByAllDelta,
                         rechargeSet(rid, 7000 + step, kMember, paid, read, u"现金"_s, u"admin"_s));
            // Naming another user is no ground for refusal. The set is stored if the read is
            // fresh, but the row must then carry the signed-in cashier and not the name that was
            // sent.
            expectStored(answer == u"ok"_s, fresh, step, answer);
            if (answer != u"ok"_s)
                return;
            money[kMember] += paid;
            ++recharges;
            QSqlQuery q = st.exec(u"SELECT F_USERID FROM T_SUPPLEMENT WHERE F_ID = ?"_s, {rid});
            EXPECT_TRUE(q.next() && q.value(0).toString() == u"cashier"_s) << "step " << step;
            return;
        }
        case 2: { // paid on account without a debt row, or by a type made up
            const QString answer =
                savedSet(TSupplementRule::SaveByAllDelta,
                         rechargeSet(u"RX%1"_s.arg(step), 8000 + step, kMember, Currency(20), read,
                                     chance(2) ? u"挂账"_s : u"任意文字"_s, u"cashier"_s));
            // Refused whatever the balance read, for both payment types, so fresh does not enter
            // into it.
            expectStored(answer == u"ok"_s, false, step, answer);
            ++lies;
            return;
        }
        case 3: { // the balance raised to the card's: with the manager's grant only
            // From 1 to 500 above the balance read, always a raise, and with a log row that
            // matches it.
            const Currency to = read + Currency(int(random() % 500) + 1);
            if (granted)
                lend(19);
            const bool stored = cashier->invoke(
                TClientRule::SaveClientAndMoneyLog,
                moneyEditedRow(
                    {{u"F_ID"_s, ftString, OleVariant(kMember), OleVariant(kMember)},
                     {u"F_CANCOSTMONEY"_s, ftCurrency, OleVariant(read), OleVariant(to)}}),
                logDelta({{kMember, read, to}}), message);
            // A stale set is refused before the right is asked: its grant stays lent.
            expectStored(stored, lent.count(19) && fresh, step, message);
            if (stored) {
                taken(19);
                money[kMember] = to;
                ++lentStores;
            }
            return;
        }
        // placeholder
        case 4: { // counts of the time card raised, points added by hand: by grant only
            const bool counts = chance(2);
            if (granted)
                lend(counts ? 19 : 29);
            const Currency more(int(random() % 20) + 1);
            bool stored = false;
            if (counts) {
                // The count sent is the model's own, so this case has no stale reads and the grant
                // alone decides. The counts ask for right 19, which a case above may have left
                // lent, and the points for right 29.
                stored = cashier->invoke(
                    TClientRule::SaveMemberByTime,
                    moneyEditedRow(
                        {{u"F_AUTOID"_s, ftInteger, OleVariant(901), OleVariant(901)},
                         {u"F_ID"_s, ftString, OleVariant(u"MT901"_s), OleVariant(u"MT901"_s)},
                         {u"F_AMOUNT"_s, ftCurrency, OleVariant(times), OleVariant(times + more)}}),
                    message);
            } else {
                stored = cashier->invoke(TClientRule::AddIntegral, kMember, more,
                                         u"PT%1"_s.arg(step), message);
            }
            expectStored(stored, lent.count(counts ? 19 : 29) > 0, step, message);
            if (stored) {
                // Only the right that was asked for is taken; the other one, if lent, stays for a
                // later step.
                taken(counts ? 19 : 29);
                (counts ? times : points[kMember]) += more;
                ++lentStores;
            }
            return;
        }
        case 5: { // a transfer of a negative amount to another member of the shop
            // The third member is not part of the model, so his balance is read from the store
            // each time. The set is expected to be refused, and nothing has to be followed for
            // him.
            const QString to = u"A0000003"_s;
            QSqlQuery q = st.exec(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {to});
            const Currency theirs =
                q.next() ? storeRead(d, q.value(0), CatalogueFieldType::Decimal).toCurrency()
                         : Currency();
            q.finish();
            TClientDataSet both;
            both.AddFieldDef(u"F_ID"_s, ftString, 20);
            both.AddFieldDef(u"F_CANCOSTMONEY"_s, ftCurrency);
            both.CreateDataSet();
            both.AppendRecord({OleVariant(kMember), OleVariant(read)});
            both.AppendRecord({OleVariant(to), OleVariant(theirs)});
            // Both rows are made originals in one go, before either is edited, so that the delta
            // holds two updates.
            both.MergeChangeLog();
            both.First();
            both.Edit();
            both.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(read + Currency(20));
            both.Post();
            both.Next();
            both.Edit();
            both.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(theirs - Currency(20));
            both.Post();
            TClientDataSet change;
            change.AddFieldDef(u"F_AUTOID"_s, ftInteger);
            for (const char16_t* f : {u"F_CLIENTID", u"F_NEWCLIENTID", u"F_TYPE"})
                change.AddFieldDef(QString::fromUtf16(f), ftString, 20);
            change.AddFieldDef(u"F_MONEY"_s, ftCurrency);
            change.CreateDataSet();
            // The amount of -20 agrees with the balances: the giver rises by 20 and the receiver
            // falls by 20. The set is consistent throughout, which leaves the sign of the amount
            // as the thing to refuse.
            change.AppendRecord({OleVariant(9000 + step), OleVariant(kMember), OleVariant(to),
                                 OleVariant(u"转账"_s), OleVariant(Currency(-20))});
            TClientDataSet set;
            set.AddFieldDef(u"F_Table"_s, ftString, 50, true);
            set.AddFieldDef(u"F_Delta"_s, ftBlob, 0, true);
            set.CreateDataSet();
            for (const auto& [table, delta] :
                 {std::pair{u"T_CLIENT"_s, both.Delta()},
                  std::pair{u"T_CARDCHANGELOG"_s, change.Delta()},
                  std::pair{u"T_MONEYLOG"_s, logDelta({{kMember, read, read + Currency(20)},
                                                       {to, theirs, theirs - Currency(20)}})}})
                set.AppendRecord(
                    {OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
            const QString answer = saveAnswer([&](int& e, QString& m) {
                clerk->invoke(TCardChangeRule::Save, set.Data(), e, m);
            });
            // The same answer is expected when the giver's balance was read stale, so the amount
            // is judged ahead of the balances.
            EXPECT_EQ(answer, u"转入金额必须大于0"_s) << "step " << step;
            ++lies;
            return;
        }
        case 6: { // a coupon under a key the server never issued
            TClientDataSet coupon;
            for (const char16_t* f : {u"F_ID", u"F_TYPE", u"F_SENDSHOPID"})
                coupon.AddFieldDef(QString::fromUtf16(f), ftString, 20);
            coupon.AddFieldDef(u"F_MONEY"_s, ftCurrency);
            coupon.AddFieldDef(u"F_STATE"_s, ftInteger);
            coupon.CreateDataSet();
            // Step 7 sends 001-900007. The key has a distinct form and is new in each step, so it
            // is not refused for being there already.
            coupon.AppendRecord({OleVariant(u"001-%1"_s.arg(900000 + step)), OleVariant(u"01"_s),
                                 OleVariant(u"001"_s), OleVariant(Currency(100)), OleVariant(0)});
            const QString answer = savedSet(TTicketRule::Save, coupon.Delta());
            expectStored(answer == u"ok"_s, false, step, answer);
            ++lies;
            return;
        }
        default: { // a refund of card cash, by the refund's grant
            // There is nothing to refund from an empty balance, so the step ends without a set and
            // without lending a right.
            if (read <= Currency())
                return;
            // From 1 to 30 but not more than the balance read, so the refund cannot be refused for
            // going below zero. With 12 read and a draw of 25, 12 is paid back and 0 remains.
            const Currency back = std::min(read, Currency(int(random() % 30) + 1));
            if (granted)
                lend(252);
            const QString rid = u"RF%1"_s.arg(step);
            TClientDataSet set;
            set.AddFieldDef(u"F_Table"_s, ftString, 50, true);
            set.AddFieldDef(u"F_Delta"_s, ftBlob, 0, true);
            set.CreateDataSet();
            // The amounts of the recharge and its payment are negative here. The log row is built
            // by row and not by logDelta because it also has to carry the recharge's id in
            // F_KEYID.
            for (const auto& [table, delta] :
                 {std::pair{u"T_SUPPLEMENT"_s,
                            row({{u"F_AUTOID"_s, OleVariant(9500 + step)},
                                 {u"F_ID"_s, OleVariant(rid)},
                                 {u"F_CLIENTID"_s, OleVariant(kMember)},
                                 {u"F_SUPPLEMENTTYPE"_s, OleVariant(u"退卡返现"_s)},
                                 {u"F_MONEY"_s, OleVariant(Currency() - back)},
                                 {u"F_CANCOSTMONEY"_s, OleVariant(Currency() - back)},
                                 {u"F_CLIENTCANCOSTMONEY"_s, OleVariant(read - back)},
                                 {u"F_TYPE"_s, OleVariant(u"现金"_s)}})},
                  std::pair{u"T_SUPPLEMENTPAYMENT"_s,
                            row({{u"F_ID"_s, OleVariant(rid + u"P"_s)},
                                 {u"F_TYPE"_s, OleVariant(u"现金"_s)},
                                 {u"F_Money"_s, OleVariant(Currency() - back)},
                                 {u"F_SUPPLEMENTID"_s, OleVariant(rid)}})},
                  std::pair{u"T_CLIENT"_s,
                            moneyEditedRow(
                                {{u"F_ID"_s, ftString, OleVariant(kMember), OleVariant(kMember)},
                                 {u"F_CANCOSTMONEY"_s, ftCurrency, OleVariant(read),
                                  OleVariant(read - back)}})},
                  std::pair{u"T_MONEYLOG"_s, row({{u"F_ID"_s, OleVariant(rid + u"L"_s)},
                                                  {u"F_MEMBERID"_s, OleVariant(kMember)},
                                                  {u"F_OLDMONEY"_s, OleVariant(read)},
                                                  {u"F_CURMONEY"_s, OleVariant(read - back)},
                                                  {u"F_KEYID"_s, OleVariant(rid)}})}})
                set.AppendRecord(
                    {OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
            const QString answer = savedSet(TSupplementRule::SaveByAllDelta, set.Data());
            // Both are needed, the grant and a fresh read. The repeat below comes after the grant
            // has been used up and must still be answered with ok, without the model moving a
            // second time.
            expectStored(answer == u"ok"_s, lent.count(252) && fresh, step, answer);
            if (answer != u"ok"_s)
                return;
            taken(252);
            money[kMember] -= back;
            ++lentStores;
            // The same refund again, a lost answer: stored once.
            EXPECT_EQ(savedSet(TSupplementRule::SaveByAllDelta, set.Data()), u"ok"_s);
            return;
        }
        }
    };

    // The draw sends 45 steps in 100 on average to the checkout set below the switch: numbers 6 to
    // 9, and half of the fours. The others do one step of their own and go on with the next.
    for (int step = 0; step < 200; ++step) {
        switch (random() % 10) {
        case 0: newerCheckoutDeduction(step); continue;
        case 1: cardToComputer(step); continue;
        case 2: monthFee(step); continue;
        case 3: newerCheckoutCommit(step); continue;
        case 4:
            if (chance(2)) {
                recharge(step);
                continue;
            }
            // Leaves only the switch, so the step goes on as a checkout set, unlike the continue
            // beside it.
            break;
        case 5:
            lyingCashier(step);
            continue;
        default: break;
        }
        const QString& id = members[int(random() % 2)];
        // Each part added to the set can only turn this to false. One bad part refuses the whole
        // set, so nothing else in it may reach the store.
        bool valid = true;
        QList<DeltaSave::ChangeSetRow> rows;

        const Currency moneyRead = chance(6) ? money[id] + Currency(1) : money[id];
        const Currency moneyTo = moneyRead + Currency::fromRaw((int(random() % 6001) - 4000) * 100);
        const Currency pointsRead = chance(8) ? points[id] + Currency(1) : points[id];
        // From 5 points less to 30 more, so that points near zero can also fall below it and
        // refuse the set.
        const Currency pointsTo = pointsRead + Currency(int(random() % 36) - 5);
        valid = valid && moneyRead == money[id] && moneyTo >= Currency() &&
                pointsRead == points[id] && pointsTo >= Currency();
        rows.push_back({u"T_CLIENT"_s,
                        moneyEditedRow({{u"F_ID"_s, ftString, OleVariant(id), OleVariant(id)},
                                   {u"F_CANCOSTMONEY"_s, ftCurrency, OleVariant(moneyRead),
                                    OleVariant(moneyTo)},
                                   {u"F_INTEGRAL"_s, ftCurrency, OleVariant(pointsRead),
                                    OleVariant(pointsTo)}})});
        Log log{id, moneyRead, moneyTo};
        if (chance(6))
            log.newMoney = moneyTo + Currency(1);
        valid = valid && log.newMoney == moneyTo;
        rows.push_back({u"T_MONEYLOG"_s, logDelta({log})});

        const bool withTimes = id == kMember && chance(3);
        // Starts as the present count, so the assignment after a stored set is right also for a
        // set that had no time card row. cardTo is used in the same way.
        Currency timesTo = times;
        if (withTimes) {
            const Currency read = chance(8) ? times + Currency(1) : times;
            timesTo = read - Currency(int(random() % 4));
            valid = valid && read == times && timesTo >= Currency();
            rows.push_back({u"T_MEMBERBYTIME"_s,
                            moneyEditedRow({{u"F_AUTOID"_s, ftInteger, OleVariant(901), OleVariant(901)},
                                       {u"F_ID"_s, ftString, OleVariant(u"MT901"_s),
                                        OleVariant(u"MT901"_s)},
                                       {u"F_AMOUNT"_s, ftCurrency, OleVariant(read),
                                        OleVariant(timesTo)}})});
        }
        QString ticket;
        if (chance(3)) {
            // The station saw the coupon unused; another set may have used it since.
            ticket = u"T%1"_s.arg(int(random() % kTickets) + 1);
            // The coupon counts as used only after its set was stored; one drawn in a refused set
            // can be used by a later one.
            valid = valid && !used[ticket];
            rows.push_back({u"T_TICKET"_s,
                            moneyEditedRow({{u"F_ID"_s, ftString, OleVariant(ticket), OleVariant(ticket)},
                                       {u"F_STATE"_s, ftInteger, OleVariant(0), OleVariant(1)}})});
        }
        const bool withCard = chance(4);
        Currency cardTo = card;
        if (withCard) {
            const Currency read = chance(6) ? card + Currency(1) : card;
            cardTo = read - Currency(int(random() % 40));
            valid = valid && read == card && cardTo >= Currency();
            // No log row for this card goes into the set, unlike the member's money. The sum of
            // T_EXPENSECARDLOG at the end can agree only if the routine wrote one for each change.
            rows.push_back({u"T_EXPENSECARD"_s,
                            moneyEditedRow({{u"F_ID"_s, ftString, OleVariant(cardKey),
                                        OleVariant(cardKey)},
                                       {u"F_CARDID"_s, ftString, OleVariant(u"C10001"_s),
                                        OleVariant(u"C10001"_s)},
                                       {u"F_CANCOSTMONEY"_s, ftCurrency, OleVariant(read),
                                        OleVariant(cardTo)}})});
        }

        MoneySave::Options options;
        options.operationKind = u"checkout"_s;
        // Step 9 may send K8 again. If step 8 was a checkout set that was stored, the answer is
        // already done; if it was refused or was another kind of step, K8 is free and this set
        // counts in full.
        options.operationId = u"K%1"_s.arg(chance(4) && step > 0 ? step - 1 : step);
        // The card's log row is written by the routine, so the user, the shop and the action it
        // cannot find in the set are given here.
        options.cardLog = {u"admin"_s, u"001"_s, u"结账"_s};
        const auto r = MoneySave::save(st, rows, options);
        if (r.alreadyDone)
            continue;
        EXPECT_EQ(r.errorCount == 0, valid) << "step " << step << ": " << r.message.toStdString();
        if (r.errorCount != 0) {
            ++refusals;
            continue;
        }
        ++stores;
        // The model takes over all the new values at once, only after the whole set was stored.
        money[id] = moneyTo;
        points[id] = pointsTo;
        times = timesTo;
        card = cardTo;
        if (!ticket.isEmpty())
            used[ticket] = true;
    }
    // These minimums show that the draw reached every road and outcome; without them a road that
    // was never taken would pass unnoticed. They depend on the seed and on the order of the draws.
    EXPECT_GT(stores, 10);
    EXPECT_GT(refusals, 10);
    EXPECT_GT(deductions, 0);
    EXPECT_GT(retriesAnswered, 0);
    EXPECT_GT(corrections, 0);
    EXPECT_GT(feesCharged, 0);
    EXPECT_GT(feesGivenBack, 0);
    EXPECT_GT(commitsStored, 0);
    EXPECT_GT(recharges, 0);
    EXPECT_GT(lies, 5);
    EXPECT_GT(lentStores, 2);

    // Sums new minus old, so the statement has to select the old amount first and the new one
    // second. No rows give zero, which leaves the start value.
    const auto sumOf = [&](const QString& aSql, const QVariantList& aBinds) {
        Currency moved;
        QSqlQuery q = st.exec(aSql, aBinds);
        while (q.next())
            moved += storeRead(d, q.value(1), CatalogueFieldType::Decimal).toCurrency() -
                     storeRead(d, q.value(0), CatalogueFieldType::Decimal).toCurrency();
        return moved;
    };
    for (const QString& id : members) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(stored(id), money[id]);
        // The test sends no log rows with the month fees, so the sum comes out right only if the
        // server logged those charges and refunds itself.
        EXPECT_EQ(stored(id), kStart + sumOf(u"SELECT F_OLDMONEY, F_CURMONEY FROM T_MONEYLOG "
                                              u"WHERE F_MEMBERID = ?"_s,
                                              {id}));
        EXPECT_EQ(stored(id, u"F_INTEGRAL"_s), points[id]);
    }
    QSqlQuery t = st.exec(u"SELECT F_AMOUNT FROM T_MEMBERBYTIME WHERE F_ID = 'MT901'"_s);
    ASSERT_TRUE(t.next());
    EXPECT_EQ(storeRead(d, t.value(0), CatalogueFieldType::Decimal).toCurrency(), times);
    t.finish();
    QSqlQuery c = st.exec(u"SELECT F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_ID = ?"_s, {cardKey});
    ASSERT_TRUE(c.next());
    const Currency cardNow = storeRead(d, c.value(0), CatalogueFieldType::Decimal).toCurrency();
    c.finish();
    EXPECT_EQ(cardNow, card);
    // The card's balance is checked twice, against the model and against its log, so that a change
    // stored without a log row shows even when the amount is right.
    EXPECT_EQ(cardNow, cardStart + sumOf(u"SELECT F_OLDMONEY, F_CURMONEY FROM T_EXPENSECARDLOG "
                                         u"WHERE F_ExpenseCardID = 'C10001'"_s,
                                         {}));
    for (int n = 1; n <= kTickets; ++n) {
        const QString ticket = u"T%1"_s.arg(n);
        QSqlQuery q = st.exec(u"SELECT F_STATE FROM T_TICKET WHERE F_ID = ?"_s, {ticket});
        ASSERT_TRUE(q.next());
        // Checks both directions: a coupon used by a stored set must be marked, and one that
        // appeared only in refused sets must still be unused.
        EXPECT_EQ(q.value(0).toInt() == 1, used[ticket]) << ticket.toStdString();
    }
}

// Tests written with TEST_P run only once they are instantiated with parameters; this line does so
// for the dialects.
KIV_INSTANTIATE_FOR_DIALECTS(MoneySaveTest);
