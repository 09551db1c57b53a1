/*
 * Exercises the server's handling of member balances and passwords once per database dialect. Each
 * test brings the row of one member into a known state by direct SQL, changes it through MoneySave
 * or the client proxy, and then reads the stored columns back, so that what the server answers and
 * what it keeps are both checked. The balance tests rest on the fixture's starting point: 100 on
 * the card with a word built for exactly that amount. The password tests share the same member but
 * go through the proxy's update, check, read and save calls.
 */
#include "DialectStore.h"

#include "store/MemberSecrets.h"
#include "store/MoneySave.h"
#include "store/StoreSchema.h"

#include "proxies/ClientRuleClient.h"

#include "Currency.h"
#include "KivSystem.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace member_secrets_test {

const QString kMember = u"A0000001"_s;
const QString kKey = u"lanky"_s; // the stations' key the servers of the tests keep

// A demo member with 100 on the card, read and edited as a station builds its deltas.
class MemberSecretsTest : public DialectPooledServerTest
{
protected:
    void SetUp() override
    {
        DialectPooledServerTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be tested
        // here before the store is touched.
        if (IsSkipped())
            return;
        // Balance and word are set in one statement because they must agree: with the switch on, a
        // save over a balance that does not match its word is refused.
        store().exec(
            u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_VerificationWord = ? WHERE F_ID = ?"_s,
            {store().driver().moneyValue(Currency(100)),
             TKivSystem::BuildVerificationWord(kMember, u"100"_s, kKey), kMember});
    }

    Store& store() { return server->server().store(); }

    void keepWords(bool aOn)
    {
        // An UPDATE adds no row, so the parameter must already exist in the database; otherwise
        // the switch would silently stay as it was.
        store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = ? WHERE F_ID = "
                     u"'IsCompelVerificationClinetCanMoney'"_s,
                     {aOn ? u"1"_s : u"0"_s});
    }

    QString column(const QString& aColumn)
    {
        QSqlQuery q =
            store().exec(u"SELECT %1 FROM T_CLIENT WHERE F_ID = ?"_s.arg(aColumn), {kMember});
        return q.next() ? q.value(0).toString() : u"<none>"_s;
    }

    // Reads through storeRead with the store's driver, so the comparison is made on Currency
    // whatever form the dialect returns the amount in.
    Currency balance()
    {
        QSqlQuery q =
            store().exec(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember});
        EXPECT_TRUE(q.next());
        return storeRead(store().driver(), q.value(0), CatalogueFieldType::Decimal).toCurrency();
    }

    // The balance from 100 to aTo with its log row; aWord: the word the station sends
    // (nullopt: none).
    MoneySave::Result pay(Currency aTo, std::optional<QString> aWord)
    {
        // Precondition: the stored balance is 100. The old value in the delta and F_OLDMONEY in
        // the log are both fixed at that amount; only the old word is fetched from the store.
        TClientDataSet member;
        member.AddFieldDef(u"F_ID"_s, ftString, 20);
        member.AddFieldDef(u"F_CANCOSTMONEY"_s, ftCurrency);
        member.AddFieldDef(u"F_VerificationWord"_s, ftString, 1000);
        member.CreateDataSet();
        member.AppendRecord({OleVariant(kMember), OleVariant(Currency(100)),
                             OleVariant(column(u"F_VerificationWord"_s))});
        // Makes the appended row the unchanged baseline, so that the edit below enters the delta
        // as a modification of an existing member and not as part of an insert.
        member.MergeChangeLog();
        member.Edit();
        member.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(aTo);
        // Without a word the field is left alone, and the delta then carries a change of the
        // balance only.
        if (aWord)
            member.FieldByName(u"F_VerificationWord")->SetAsString(*aWord);
        member.Post();
        TClientDataSet log;
        log.AddFieldDef(u"F_ID"_s, ftString, 20);
        log.AddFieldDef(u"F_MEMBERID"_s, ftString, 20);
        log.AddFieldDef(u"F_OLDMONEY"_s, ftCurrency);
        log.AddFieldDef(u"F_CURMONEY"_s, ftCurrency);
        log.CreateDataSet();
        // The counter gives L1, L2 and so on, keeping log keys distinct when one test pays several
        // times. This row is not merged, so it reaches the server as an insert.
        log.AppendRecord({OleVariant(u"L%1"_s.arg(++m_logs)), OleVariant(kMember),
                          OleVariant(Currency(100)), OleVariant(aTo)});
        return MoneySave::save(store(),
                               {{u"T_CLIENT"_s, member.Delta()}, {u"T_MONEYLOG"_s, log.Delta()}});
    }

    int m_logs = 0;
};

} // namespace member_secrets_test

using namespace member_secrets_test;

TEST_P(MemberSecretsTest, TheServerWritesTheWordOfEveryBalanceChange)
{
    keepWords(true);
    // Built with the right key but for 1000, so it is well formed and still wrong for the balance
    // being saved.
    const QString forged = TKivSystem::BuildVerificationWord(kMember, u"1000"_s, kKey);
    // Two rounds, one sending the wrong word and one sending none; both must end with the same
    // server-built word for 88.5.
    for (const std::optional<QString>& sent :
         {std::optional<QString>(forged), std::optional<QString>()}) {
        const Currency before = balance();
        ASSERT_EQ(before, Currency(100));
        const MoneySave::Result r = pay(Currency::fromString(u"88.5"), sent);
        ASSERT_EQ(r.errorCount, 0) << r.message.toStdString();
        // The word is the server's, and the station's check takes it.
        const QString word = column(u"F_VerificationWord"_s);
        EXPECT_NE(word, forged);
        EXPECT_TRUE(TKivSystem::CheckVerificationWord(kMember, u"88.5"_s, word, kKey));
        // Puts back the 100 and its word, which the next round's pay() and its opening balance
        // check depend on.
        store().exec(
            u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_VerificationWord = ? WHERE F_ID = ?"_s,
            {store().driver().moneyValue(Currency(100)),
             TKivSystem::BuildVerificationWord(kMember, u"100"_s, kKey), kMember});
    }

    // A balance changed behind the program's back no longer matches its word: refused.
    store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s,
                 {store().driver().moneyValue(Currency(100)), kMember});
    // The word now vouches for 50 while the row holds 100, which is the mismatch the next save has
    // to run into.
    store().exec(u"UPDATE T_CLIENT SET F_VerificationWord = ? WHERE F_ID = ?"_s,
                 {TKivSystem::BuildVerificationWord(kMember, u"50"_s, kKey), kMember});
    const MoneySave::Result refused = pay(Currency(90), std::nullopt);
    EXPECT_EQ(refused.errorCount, 1);
    EXPECT_TRUE(refused.message.contains(u"会员余额校验出错,请通知管理员!"_s))
        << refused.message.toStdString();
    EXPECT_EQ(balance(), Currency(100));

    // Without the switch the word is neither checked nor written.
    keepWords(false);
    // The stored word is still the one for 50, so success here shows that the check is off, and
    // finding the forged word afterwards shows that the server did not replace it.
    const MoneySave::Result r = pay(Currency(90), forged);
    ASSERT_EQ(r.errorCount, 0) << r.message.toStdString();
    EXPECT_EQ(column(u"F_VerificationWord"_s), forged);
}

// The word rebuild walks the shop's members in batches, each batch its own call; afterwards
// every member's word checks, and a second walk changes nothing.
TEST_P(MemberSecretsTest, TheWordRebuildWalksTheShopInBatchesAndOneMemberByCard)
{
    keepWords(true);
    store().exec(u"UPDATE T_CLIENT SET F_SHOPID = '001' WHERE F_ID = ?"_s, {kMember});
    // Clearing the words of the whole shop makes the first walk's change count equal the member
    // count.
    store().exec(u"UPDATE T_CLIENT SET F_VerificationWord = NULL WHERE F_SHOPID = '001'"_s);
    QSqlQuery n = store().exec(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_SHOPID = '001'"_s);
    ASSERT_TRUE(n.next());
    const int members = n.value(0).toInt();
    n.finish();
    ASSERT_GT(members, 0);

    // Each call continues after the last ID of the previous one, and an empty last ID ends the
    // walk. Three members in batches of two give 2, then 1, then an empty answer: walked is 3.
    auto walk = [&] {
        int changed = 0;
        int walked = 0;
        int calls = 0;
        QString after;
        for (;;) {
            QString last;
            int inBatch = -1;
            changed +=
                TClientRuleClient().RebuildVerificationWords(u"'001'"_s, after, 2, last, inBatch);
            EXPECT_LE(inBatch, 2);
            if (last.isEmpty())
                break;
            walked += inBatch;
            after = last;
            // Stops a walk whose last ID never becomes empty; batches of at least one member need
            // no more than one call per member.
            if (++calls > members + 1)
                break;
        }
        EXPECT_EQ(walked, members);
        return changed;
    };
    EXPECT_EQ(walk(), members);
    QSqlQuery q = store().exec(
        u"SELECT F_ID, F_CANCOSTMONEY, F_VerificationWord FROM T_CLIENT WHERE F_SHOPID = '001'"_s);
    while (q.next()) {
        const Currency money =
            storeRead(store().driver(), q.value(1), CatalogueFieldType::Decimal).toCurrency();
        EXPECT_TRUE(TKivSystem::CheckVerificationWord(q.value(0).toString(), money.toString(),
                                                      q.value(2).toString(), kKey))
            << q.value(0).toString().toStdString();
    }
    q.finish();
    EXPECT_EQ(walk(), 0);

    // The result tells the cases apart: -1 for an unknown member, 0 for a word that was already
    // right, 1 for one that was rewritten.
    EXPECT_EQ(TClientRuleClient().RebuildVerificationWord(u"NO-SUCH"_s), -1);
    EXPECT_EQ(TClientRuleClient().RebuildVerificationWord(kMember), 0);
    store().exec(u"UPDATE T_CLIENT SET F_VerificationWord = 'stale' WHERE F_ID = ?"_s, {kMember});
    EXPECT_EQ(TClientRuleClient().RebuildVerificationWord(kMember), 1);
    EXPECT_TRUE(TKivSystem::CheckVerificationWord(kMember, balance().toString(),
                                                  column(u"F_VerificationWord"_s), kKey));

    // Every shop at once is no batch the server takes: the shops are named.
    QString last;
    int walked = 0;
    EXPECT_ANY_THROW(
        TClientRuleClient().RebuildVerificationWords(QString(), QString(), 2, last, walked));
}

TEST_P(MemberSecretsTest, ABalanceChangeCarriesAtMostTwoDecimals)
{
    // The third decimal gets the save refused, not rounded: the balance stays at 100.
    const MoneySave::Result r = pay(Currency::fromString(u"99.995"), std::nullopt);
    EXPECT_EQ(r.errorCount, 1);
    EXPECT_TRUE(r.message.contains(u"最多两位小数"_s)) << r.message.toStdString();
    EXPECT_EQ(balance(), Currency(100));
}

TEST_P(MemberSecretsTest, PasswordsAreDigestsNoReadAnswers)
{
    TClientRuleClient proxy;
    QString message;
    // The station sends the new password sealed; the server keeps a digest.
    ASSERT_TRUE(proxy.UpdatePassword(kMember, TKivSystem::PowerEncry(u"8888"_s, kKey), message))
        << message.toStdString();
    // Looks at the column directly, since the proxy's reads below return the password empty.
    EXPECT_TRUE(MemberSecrets::isDigest(column(u"F_PASSWORD"_s)));
    EXPECT_TRUE(proxy.CheckPassword(kMember, u"8888"_s, message));
    EXPECT_FALSE(proxy.CheckPassword(kMember, u"8889"_s, message));
    EXPECT_EQ(message, u"密码错误!"_s);
    EXPECT_FALSE(proxy.CheckPassword(u"NOBODY"_s, u"8888"_s, message));

    for (const OleVariant& read : {proxy.GetByID(kMember), proxy.GetLocalByID(kMember),
                                   proxy.GetVByID(kMember), proxy.GetVProByID(kMember)}) {
        TClientDataSet rows;
        rows.SetData(read);
        ASSERT_EQ(rows.RecordCount(), 1);
        EXPECT_TRUE(rows.FieldByName(u"F_PASSWORD")->AsString().isEmpty());
    }

    // A row read without its password is saved as read; the password stays.
    TClientDataSet member;
    // The row arrives with an empty password and only the name is edited. Were that empty value
    // written back, the password check at the end would fail.
    member.SetData(proxy.GetByID(kMember));
    member.Edit();
    member.FieldByName(u"F_NAME")->SetAsString(u"改名"_s);
    member.Post();
    int errors = 0;
    proxy.Save(member.Delta(), OleVariant(), OleVariant(), OleVariant(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(column(u"F_NAME"_s), u"改名"_s);
    EXPECT_TRUE(proxy.CheckPassword(kMember, u"8888"_s, message));
}

TEST_P(MemberSecretsTest, RepeatedWrongPasswordsAreAnsweredAfterAPause)
{
    ScopedFixedClock clock(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    std::mutex mutex;
    QList<qint64> waits;
    // Replaces real waiting: the pause is recorded and the fixed clock moved on by the same
    // amount, so the test runs at once while the server sees the time pass.
    server->server().userGuard()->setSleeper([&](qint64 ms) {
        std::lock_guard lock(mutex);
        waits << ms;
        Clock::setFixed(Clock::currentDateTime().addMSecs(ms));
        return true;
    });
    TClientRuleClient proxy;
    QString message;
    ASSERT_TRUE(proxy.UpdatePassword(kMember, TKivSystem::PowerEncry(u"8888"_s, kKey), message));
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(proxy.CheckPassword(kMember, u"000"_s + QString::number(i), message));
    // Six wrong tries cost a single pause of 1000 ms in all; the next try waits 2000 ms although
    // its password is right.
    EXPECT_EQ(waits, (QList<qint64>{1000}));
    // The right one still answers, after its pause, and forgets the failures.
    EXPECT_TRUE(proxy.CheckPassword(kMember, u"8888"_s, message));
    EXPECT_EQ(waits, (QList<qint64>{1000, 2000}));
    EXPECT_TRUE(proxy.CheckPassword(kMember, u"8888"_s, message));
    // Still two pauses, so the success before it cleared the count.
    EXPECT_EQ(waits.size(), 2);
}

TEST_P(MemberSecretsTest, SealedPasswordsBecomeDigestsInTheSchemaStep)
{
    // Written straight into the column, because UpdatePassword would already store a digest.
    store().exec(u"UPDATE T_CLIENT SET F_PASSWORD = ? WHERE F_ID = ?"_s,
                 {TKivSystem::PowerEncry(u"123456"_s, kKey), kMember});
    // Until the step a sealed password still checks as the stations compared it.
    TClientRuleClient proxy;
    QString message;
    EXPECT_TRUE(proxy.CheckPassword(kMember, u"123456"_s, message));
    // Applies step 110 alone. If no step carried that version, the column would stay sealed and
    // the digest check below would fail.
    for (const StoreMigration& step : StoreSchema::migrations())
        if (step.version == 110)
            step.apply(store());
    EXPECT_TRUE(MemberSecrets::isDigest(column(u"F_PASSWORD"_s)));
    EXPECT_TRUE(proxy.CheckPassword(kMember, u"123456"_s, message));
    EXPECT_FALSE(proxy.CheckPassword(kMember, u"654321"_s, message));
}

// Parameterized tests run only once instantiated; this line supplies the dialects.
KIV_INSTANTIATE_FOR_DIALECTS(MemberSecretsTest);
