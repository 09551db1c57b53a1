/*
 * Drives a test server through its RPC routines with hand-built table deltas whose rows disagree
 * with the store, and checks the exact refusal text and what the tables hold afterwards. Small
 * builders turn lists of cells into insert or edit deltas, and changeSetOf joins several of them
 * under their table names. The fixture seeds members, a card and passwords, then opens a cashier
 * and an admin session; the expected numbers in the tests follow from those seeded values. Rights
 * the cashier lacks are lent to his session for a single use, so the order of loans and calls
 * inside a test matters. Most refusals are paired with a nearly identical set that is accepted,
 * which shows which value caused the refusal.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "methods/AutoIDRuleMethods.h"
#include "methods/AutoUpdateParametersRuleMethods.h"
#include "methods/CardChangeRuleMethods.h"
#include "methods/ClientRuleMethods.h"
#include "methods/ExpenseSupplementRuleMethods.h"
#include "methods/SupplementRuleMethods.h"
#include "methods/TicketRuleMethods.h"
#include "methods/UserRuleMethods.h"

#include "Currency.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

// Change sets that say something else than the rows they change, sent by the demo's cashier of
// shop 001, with shop 002 outside his shop group: the server judges them by the stored rows,
// the acting user, and the shop's own tables and keys.
namespace lying_change_sets_test {

const QString kAdminPw = u"admin-pw"_s;
const QString kCashierPw = u"cash-pw"_s;
const QString kOwn = u"A0000001"_s;     // a member of shop 001
const QString kOwnToo = u"A0000003"_s;  // another of shop 001
const QString kForeign = u"A0000002"_s; // a member of shop 002
// Compared with the whole answer, so a refusal for another reason, such as a missing right, fails
// the test instead of passing as a shop refusal.
const QString kOtherShop = u"您不能对其它店数据进行操作!"_s;

// One named value of a row to be sent. The name is a raw pointer that is not copied, so it has to
// outlive the cell; the string literals used here do.
struct Cell
{
    const char16_t* name;
    OleVariant value;
};

// Picks the column type from the value itself. Whatever is not an integer, currency or date falls
// to string, and that includes a null, so a column whose first value is null becomes a text
// column.
TFieldType typeOf(const OleVariant& v)
{
    switch (v.type()) {
    case OleVariant::Type::Int:
        return ftInteger;
    case OleVariant::Type::Currency:
        return ftCurrency;
    case OleVariant::Type::DateTime:
        return ftDateTime;
    default:
        return ftString;
    }
}

// New rows of one table, all of the first row's fields.
OleVariant inserted(const QList<QList<Cell>>& rows)
{
    TClientDataSet ds;
    // Columns come from the first row alone. Later rows are matched by position and their names
    // are never read, so they must list the same fields in the same order. The list must hold at
    // least one row, because first() may not be called on an empty list.
    for (const Cell& c : rows.first())
        ds.AddFieldDef(QString::fromUtf16(c.name), typeOf(c.value), 300);
    ds.CreateDataSet();
    for (const QList<Cell>& row : rows) {
        std::vector<OleVariant> values;
        for (const Cell& c : row)
            values.push_back(c.value);
        // The appended rows are left in the change log, so Delta() reports them as inserts.
        // edited() below merges the log at this point to get the opposite effect.
        ds.AppendRecord(values);
    }
    return ds.Delta();
}

// One row as read (the first values) and edited (the second).
OleVariant edited(const QList<std::tuple<const char16_t*, OleVariant, OleVariant>>& cells)
{
    TClientDataSet ds;
    std::vector<OleVariant> read;
    for (const auto& [name, was, now] : cells) {
        // A field read as null has no type of its own, so the type is then taken from the new
        // value; with both null it ends up as text.
        ds.AddFieldDef(QString::fromUtf16(name), typeOf(was.isNull() ? now : was), 50);
        read.push_back(was);
    }
    ds.CreateDataSet();
    ds.AppendRecord(read);
    // Makes the appended row the state as read. Without this the delta would carry a new row
    // instead of a change from the first values to the second.
    ds.MergeChangeLog();
    ds.Edit();
    // Every field is written, the key too. A key given with equal old and new values tells the
    // server which row is meant without changing it.
    for (const auto& [name, was, now] : cells)
        ds.FieldByName(QString::fromUtf16(name))->SetValue(now);
    ds.Post();
    return ds.Delta();
}

OleVariant now()
{
    return OleVariant(Clock::now());
}

// What a call answers: "ok", or its refusal.
using Answer = std::function<QString()>;

class LyingChangeSetsTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        // A skip raised in the base SetUp leaves that function but not this one, so it has to be
        // asked for here before the server is touched.
        if (IsSkipped())
            return;
        // Both passwords must be set before the clients are opened below, since openClient logs in
        // with them.
        server->setPassword(u"admin"_s, kAdminPw);
        server->setPassword(u"cashier"_s, kCashierPw);
        // Shop 002 is a chain shop of its own: outside the cashier's group.
        exec(u"DELETE FROM T_SHOPGROUPDETAIL WHERE F_SHOPID = '002'"_s);
        // All three members start alike: balance 100, points 10, debt 0 and a normal state. The
        // tests count from these figures, so a recharge of 50 is expected to end at 150 and 10
        // added points at 20.
        for (const QString& id : {kOwn, kOwnToo, kForeign})
            exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = ?, F_ARREARAGEMONEY = ?, "
                 u"F_STATE = '正常' WHERE F_ID = ?"_s,
                 {money(100), money(10), money(0), id});
        // A consumption card stored for shop 002 with 100 on it and 100 recharged in total. The
        // bound amounts fill, in order, the balance, the used money, the recharged total, and the
        // money in and out.
        exec(u"INSERT INTO T_EXPENSECARD (F_ID, F_CARDID, F_NAME, F_TYPE, F_CANCOSTMONEY, "
             u"F_CURRENTUSEDMONEY, F_SUPPLEMENTTOTALMONEY, F_STATE, F_SHOPID, F_IsAvaliable, "
             u"F_Version, F_UniqueCode, F_MoneyIn, F_MoneyOut) VALUES ('002-E90001', 'C90001', "
             u"'分店卡', '消费卡', ?, ?, ?, '可用', '002', 1, 0, '002U900001', ?, ?)"_s,
             {money(100), money(0), money(100), money(0), money(0)});
        // Two separate sessions: a right lent to the cashier does not come from the admin session
        // but from admin's credentials sent over the cashier's own connection, see lend().
        cashier = server->openClient(u"cashier"_s, kCashierPw);
        admin = server->openClient(u"admin"_s, kAdminPw);
    }

    Store& store() { return server->server().store(); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    // Binds an amount in the form the current dialect's driver stores money in, so the same SQL
    // serves each database the suite runs on.
    QVariant money(qint64 yuan) { return store().driver().moneyValue(Currency(yuan)); }
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        // Gives the first column of the first row, or an invalid QVariant when no row matches;
        // toInt() on that yields 0 and toString() an empty text.
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    Currency balance(const QString& id, const QString& column = u"F_CANCOSTMONEY"_s)
    {
        // The column name is put into the SQL text while the id is bound. A missing member or an
        // unreadable amount comes back as 0, so an expected balance of 0 would not prove that the
        // row exists.
        return store()
            .driver()
            .readMoney(value(u"SELECT %1 FROM T_CLIENT WHERE F_ID = ?"_s.arg(column), {id}))
            .value_or(Currency());
    }
    // Another user lends the cashier's station right aRight for its next call that needs it.
    void lend(int aRight)
    {
        // The state is an output the tests do not look at. A failed ASSERT_TRUE leaves lend() but
        // not the calling test, which goes on without the right and then fails at its next
        // expectation.
        int state = -1;
        ASSERT_TRUE(cashier->invoke(TUserRule::CheckUserAccredit, u"admin"_s, kAdminPw, aRight,
                                    false, state));
    }

    // A recharge of the member as the cashier's window sends it: the recharge, its payments
    // (type and amount each), the member's change and its log row.
    OleVariant recharge(const QString& aID, const QString& aMember, Currency aMoney, Currency aFrom,
                        const QList<std::pair<QString, Currency>>& aPaid,
                        const QString& aUser = u"cashier"_s, const OleVariant& aMore = {})
    {
        // Payment ids are numbered from the recharge's id, so R13 with two payments sends R13P1
        // and R13P2. The amounts are not added up here: the caller must pass payments that sum to
        // aMoney if the set is to agree with itself.
        QList<QList<Cell>> payments;
        int n = 0;
        for (const auto& [type, sum] : aPaid)
            payments << QList<Cell>{{u"F_ID", OleVariant(u"%1P%2"_s.arg(aID).arg(++n))},
                                    {u"F_TYPE", OleVariant(type)},
                                    {u"F_Money", OleVariant(sum)},
                                    {u"F_SUPPLEMENTID", OleVariant(aID)}};
        // The new balance goes into the recharge, the member and the log row alike, so a set is
        // refused for the one thing a test made wrong and not for sums that disagree. From 100
        // with 50 recharged, all three say 150.
        const Currency to = aFrom + aMoney;
        // aID must be one letter and a number, because the text after the letter becomes F_AUTOID:
        // R31 gives 31. The recharge row takes the type of a single payment and cash otherwise,
        // and with no payments a null goes in place of the payment delta, since inserted() needs a
        // row.
        return changeSetOf(
            {{u"T_SUPPLEMENT"_s,
              inserted(
                  {{{u"F_AUTOID", OleVariant(aID.mid(1).toInt())},
                    {u"F_ID", OleVariant(aID)},
                    {u"F_CLIENTID", OleVariant(aMember)},
                    {u"F_SHOPID", OleVariant(u"001"_s)},
                    {u"F_DATETIME", now()},
                    {u"F_MONEY", OleVariant(aMoney)},
                    {u"F_CANCOSTMONEY", OleVariant(aMoney)},
                    {u"F_CLIENTCANCOSTMONEY", OleVariant(to)},
                    {u"F_TYPE", OleVariant(aPaid.size() == 1 ? aPaid.first().first : u"现金"_s)},
                    {u"F_USERID", OleVariant(aUser)}}})},
             {u"T_SUPPLEMENTPAYMENT"_s, payments.isEmpty() ? OleVariant() : inserted(payments)},
             {u"T_SUPPLEMENTWORKER"_s, aMore},
             {u"T_CLIENT"_s, edited({{u"F_ID", OleVariant(aMember), OleVariant(aMember)},
                                     {u"F_CANCOSTMONEY", OleVariant(aFrom), OleVariant(to)}})},
             {u"T_MONEYLOG"_s, inserted({{{u"F_ID", OleVariant(aID + u"L"_s)},
                                          {u"F_MEMBERID", OleVariant(aMember)},
                                          {u"F_OLDMONEY", OleVariant(aFrom)},
                                          {u"F_CURMONEY", OleVariant(to)},
                                          {u"F_ACTION", OleVariant(u"充值"_s)},
                                          {u"F_KEYID", OleVariant(aID)},
                                          {u"F_USERID", OleVariant(aUser)},
                                          {u"F_SHOPID", OleVariant(u"001"_s)}}})}});
    }
    QString saveRecharge(RpcClient& c, const OleVariant& aSet)
    {
        return saveAnswer(
            [&](int& e, QString& m) { c.invoke(TSupplementRule::SaveByAllDelta, aSet, e, m); });
    }
    // "卡->电脑": the member's balance set to the card's with its log row.
    QString correction(const QString& aLog, const QString& aMember, Currency aFrom, Currency aTo)
    {
        QString message;
        // Sends the new balance with its log row but no recharge and no payment, which makes a
        // raise sent this way money that nothing stands behind. The routine answers with a bool
        // and gives its reason in message.
        const bool stored =
            cashier->invoke(TClientRule::SaveClientAndMoneyLog,
                            edited({{u"F_ID", OleVariant(aMember), OleVariant(aMember)},
                                    {u"F_CANCOSTMONEY", OleVariant(aFrom), OleVariant(aTo)}}),
                            inserted({{{u"F_ID", OleVariant(aLog)},
                                       {u"F_MEMBERID", OleVariant(aMember)},
                                       {u"F_OLDMONEY", OleVariant(aFrom)},
                                       {u"F_CURMONEY", OleVariant(aTo)},
                                       {u"F_ACTION", OleVariant(u"修正"_s)},
                                       {u"F_SHOPID", OleVariant(u"001"_s)}}}),
                            message);
        return stored ? u"ok"_s : message;
    }

    std::unique_ptr<RpcClient> cashier;
    std::unique_ptr<RpcClient> admin;
};

// The four sets that leave the shop out or name the cashier's own: each is refused whole, and
// nothing of any table changes.
TEST_P(LyingChangeSetsTest, AnotherShopsRowIsJudgedByItsStoredShop)
{
    // The lambdas capture by reference and run in the loop below, after the right has been lent. A
    // lent value of 0 means that no loan is made for that case.
    const struct
    {
        const char* name;
        int lent; // the right the method itself asks, lent so that only the shop refuses
        Answer call;
    } cases[] = {
        {"a consumption card raised without its shop", 0,
         [&] {
             // The recharge row claims shop 001 and the card's edit names no shop, while the
             // stored card 002-E90001 belongs to shop 002. The amounts agree (100 + 50 = 150 and a
             // cash payment of 50), so the shop is what is left to refuse.
             return saveAnswer([&](int& e, QString& m) {
                 cashier->invoke(
                     TExpenseSupplementRule::Save,
                     inserted({{{u"F_ID", OleVariant(u"ES1"_s)},
                                {u"F_ExpenseCardID", OleVariant(u"C90001"_s)},
                                {u"F_TYPE", OleVariant(u"充值"_s)},
                                {u"F_Money", OleVariant(Currency(50))},
                                {u"F_SHOPID", OleVariant(u"001"_s)},
                                {u"F_DATETIME", now()}}}),
                     edited(
                         {{u"F_ID", OleVariant(u"002-E90001"_s), OleVariant(u"002-E90001"_s)},
                          {u"F_CARDID", OleVariant(u"C90001"_s), OleVariant(u"C90001"_s)},
                          {u"F_CANCOSTMONEY", OleVariant(Currency(100)), OleVariant(Currency(150))},
                          {u"F_SUPPLEMENTTOTALMONEY", OleVariant(Currency(100)),
                           OleVariant(Currency(150))}}),
                     inserted({{{u"F_ID", OleVariant(u"ESP1"_s)},
                                {u"F_ExpenseSupplementID", OleVariant(u"ES1"_s)},
                                {u"F_TYPE", OleVariant(u"现金"_s)},
                                {u"F_MONEY", OleVariant(Currency(50))}}}),
                     u"C90001"_s, false, e, m);
             });
         }},
        {"another shop's member stopped through the platform's copy", 186,
         [&] {
             // This routine reports a refusal by an exception and not through an output message,
             // so it is turned into text here to be compared like the other cases. Right 186 is
             // the one a change of F_STATE asks for.
             try {
                 cashier->invoke(
                     TClientRule::SaveClientToLocal,
                     edited({{u"F_ID", OleVariant(kForeign), OleVariant(kForeign)},
                             {u"F_STATE", OleVariant(u"正常"_s), OleVariant(u"停用"_s)}}));
                 return u"ok"_s;
             } catch (const ERpcServerError& e) {
                 return e.message();
             }
         }},
        {"another shop's member raised with a log row of this shop", 19,
         [&] { return correction(u"L1"_s, kForeign, Currency(100), Currency(200)); }},
        {"another shop's member given points by a set without a shop", 29,
         [&] {
             // The arguments name a member, an amount and an operation id but no shop, so the
             // server has to find the shop from the stored member.
             QString message;
             return cashier->invoke(TClientRule::AddIntegral, kForeign, Currency(10), u"OP-A"_s,
                                    message)
                        ? u"ok"_s
                        : message;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the right is lent, so the comparison after the call covers the loan as
        // well: neither lend() nor the refused call may leave a trace in the dumped tables.
        const QStringList before = wholeStoreDump(store());
        if (c.lent)
            lend(c.lent);
        EXPECT_EQ(c.call(), kOtherShop);
        EXPECT_EQ(wholeStoreDump(store()), before);
    }
    // The same points for the cashier's own member, with the right lent, are stored: it was
    // the shop that refused.
    lend(29);
    QString message;
    EXPECT_TRUE(cashier->invoke(TClientRule::AddIntegral, kOwn, Currency(10), u"OP-B"_s, message))
        << message.toStdString();
    EXPECT_EQ(balance(kOwn, u"F_INTEGRAL"_s), Currency(20));
}

// The user a money row names is the one who acts; a seller must be a real worker.
TEST_P(LyingChangeSetsTest, TheActingUserIsTheServersAndASellerARealWorker)
{
    // The row's F_AUTOID is the recharge's number plus 500, so R1 gives 501. The result goes into
    // recharge() as aMore and is sent as the T_SUPPLEMENTWORKER delta.
    const auto seller = [](const QString& aRecharge, const QString& aWorker) {
        return inserted({{{u"F_AUTOID", OleVariant(aRecharge.mid(1).toInt() + 500)},
                          {u"F_ID", OleVariant(aRecharge + u"W"_s)},
                          {u"F_WORKERID", OleVariant(aWorker)},
                          {u"F_SUPPLEMENTIID", OleVariant(aRecharge)},
                          {u"F_MONEYFACTOR", OleVariant(Currency(100))}}});
    };
    // The set is sent over the cashier's session but names admin as its user. The unknown worker
    // refuses it, and the message names the table, the field and the value.
    EXPECT_EQ(saveRecharge(*cashier, recharge(u"R1"_s, kOwn, Currency(50), Currency(100),
                                              {{u"现金"_s, Currency(50)}}, u"admin"_s,
                                              seller(u"R1"_s, u"nobody"_s))),
              u"表 T_SUPPLEMENTWORKER 字段\"F_WORKERID\"的\"nobody\"不是本店的员工或用户"_s);
    // The same recharge with worker 001-0001 goes through, so the worker alone caused the refusal
    // above. The false user name does not refuse the set; the server replaces it, as the next two
    // checks show.
    EXPECT_EQ(saveRecharge(*cashier, recharge(u"R1"_s, kOwn, Currency(50), Currency(100),
                                              {{u"现金"_s, Currency(50)}}, u"admin"_s,
                                              seller(u"R1"_s, u"001-0001"_s))),
              u"ok"_s);
    EXPECT_EQ(value(u"SELECT F_USERID FROM T_SUPPLEMENT WHERE F_ID = 'R1'"_s).toString(),
              u"cashier"_s);
    EXPECT_EQ(value(u"SELECT F_USERID FROM T_MONEYLOG WHERE F_ID = 'R1L'"_s).toString(),
              u"cashier"_s);
    // 100 + 50, counted once although the set was sent twice, because the first attempt was
    // refused whole.
    EXPECT_EQ(balance(kOwn), Currency(150));
}

// A member save moves no money, and the platform's copy of a member keeps the editor's rights.
TEST_P(LyingChangeSetsTest, MoneyMovesOnlyThroughTheMoneyRoutine)
{
    const auto local = [&](const OleVariant& aDelta) {
        try {
            cashier->invoke(TClientRule::SaveClientToLocal, aDelta);
            return u"ok"_s;
        } catch (const ERpcServerError& e) {
            return e.message();
        }
    };
    // Sends a new member together with a card of his own that holds aCard. Both calls use F_AUTOID
    // 9901, which works because the first member, N1, is refused and leaves no row to collide with
    // N2.
    const auto memberWithCard = [&](const QString& aID, Currency aCard) {
        return saveAnswer([&](int& e, QString& m) {
            // Null variants stand for the deltas this save does not bring; the routine takes its
            // tables by position, so their places must be kept.
            cashier->invoke(TClientRule::SaveByExpenseCard,
                            inserted({{{u"F_AUTOID", OleVariant(9901)},
                                       {u"F_ID", OleVariant(aID)},
                                       {u"F_NAME", OleVariant(u"新会员"_s)},
                                       {u"F_SHOPID", OleVariant(u"001"_s)},
                                       {u"F_STATE", OleVariant(u"正常"_s)}}}),
                            OleVariant(), OleVariant(), OleVariant(),
                            inserted({{{u"F_ID", OleVariant(u"001-E"_s + aID)},
                                       {u"F_CARDID", OleVariant(aID)},
                                       {u"F_TYPE", OleVariant(u"会员"_s)},
                                       {u"F_SHOPID", OleVariant(u"001"_s)},
                                       {u"F_CANCOSTMONEY", OleVariant(aCard)}}}),
                            OleVariant(), e, m);
        });
    };
    // No right is lent for any of these cases. Money fields are refused outright and point to the
    // money routines, while the state and the rebate are refused by naming the right that is
    // lacking.
    const struct
    {
        const char* name;
        Answer call;
        QString refusal;
    } cases[] = {
        {"a member's own card made out with 500",
         [&] { return memberWithCard(u"N1"_s, Currency(500)); },
         u"会员资料的保存不能修改金额: 表 T_EXPENSECARD 字段 F_CANCOSTMONEY, 请通过结账、充值或会员的保存"_s},
        {"the credit of the platform's copy",
         [&] {
             return local(
                 edited({{u"F_ID", OleVariant(kOwn), OleVariant(kOwn)},
                         {u"F_CREDITMONEY", OleVariant(Currency()), OleVariant(Currency(500))}}));
         },
         u"会员资料的保存不能修改余额、积分、挂账或欠款 (F_CREDITMONEY)，请通过充值、转卡或积分兑换办理"_s},
        {"the state of the platform's copy",
         [&] {
             return local(edited({{u"F_ID", OleVariant(kOwn), OleVariant(kOwn)},
                                  {u"F_STATE", OleVariant(u"正常"_s), OleVariant(u"停用"_s)}}));
         },
         u"您没有此操作的权限! (F_STATE, 权限186)"_s},
        {"the rebate of the platform's copy",
         [&] {
             return local(
                 edited({{u"F_ID", OleVariant(kOwn), OleVariant(kOwn)},
                         {u"F_REBATE", OleVariant(Currency(100)), OleVariant(Currency(50))}}));
         },
         u"您没有此操作的权限! (F_REBATE, 权限114)"_s},
    };
    // Dumped once for all cases, so each is compared with the same starting state and a change
    // left by an earlier case would show up in the later ones too.
    const QStringList before = wholeStoreDump(store());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.refusal);
        EXPECT_EQ(wholeStoreDump(store()), before);
    }
    // The member with his card at 0 is stored; a name of the copy changes.
    EXPECT_EQ(memberWithCard(u"N2"_s, Currency()), u"ok"_s);
    // The old name is read from the store, so the delta's value as read agrees with the row and
    // the edit is an honest one. A plain field such as the name needs no further right.
    EXPECT_EQ(local(edited({{u"F_ID", OleVariant(kOwn), OleVariant(kOwn)},
                            {u"F_NAME",
                             OleVariant(value(u"SELECT F_NAME FROM T_CLIENT WHERE F_ID "
                                              u"= 'A0000001'"_s)
                                            .toString()),
                             OleVariant(u"平台姓名"_s)}})),
              u"ok"_s);
}

// A raise no payment stands behind takes the manager's right or his grant, once.
TEST_P(LyingChangeSetsTest, NoMoneyOutOfNothingWithTheCheckoutsRight)
{
    const QString noRight = u"对不起，您没有该权限！"_s;
    // Sends a card of counted uses for the member with no payment beside it. The number makes the
    // key, so 2 gives MT2, and a new number is a new card and not a retry.
    const auto timeCard = [&](int aNumber, qint64 aCounts) {
        QString message;
        return cashier->invoke(TClientRule::SaveMemberByTime,
                               inserted({{{u"F_AUTOID", OleVariant(aNumber)},
                                          {u"F_ID", OleVariant(u"MT%1"_s.arg(aNumber))},
                                          {u"F_MEMBERID", OleVariant(kOwn)},
                                          {u"F_GOODSID", OleVariant(u"0001"_s)},
                                          {u"F_PRICE", OleVariant(Currency(30))},
                                          {u"F_AMOUNT", OleVariant(Currency(aCounts))}}}),
                               message)
                   ? u"ok"_s
                   : message;
    };
    // The operation id is what tells a retry from a new request: the same id again is answered
    // without adding points, another id counts as a new raise.
    const auto points = [&](Currency aPoints, const QString& aOperation) {
        QString message;
        return cashier->invoke(TClientRule::AddIntegral, kOwn, aPoints, aOperation, message)
                   ? u"ok"_s
                   : message;
    };
    // Refused without the right; nothing moved.
    EXPECT_EQ(correction(u"C1"_s, kOwn, Currency(100), Currency(1100)), noRight);
    EXPECT_EQ(timeCard(1, 100), noRight);
    EXPECT_EQ(points(Currency(500), u"P1"_s), noRight);
    // Balance and points still stand at the seeded 100 and 10, and no time card exists, so the
    // three refusals stored nothing.
    EXPECT_EQ(balance(kOwn), Currency(100));
    EXPECT_EQ(balance(kOwn, u"F_INTEGRAL"_s), Currency(10));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_MEMBERBYTIME WHERE F_MEMBERID = ?"_s, {kOwn}).toInt(),
              0);
    // Points beyond the server's bound stay refused with the right lent.
    lend(29);
    // 1000000 is over the limit of 10000 per call, and the lent right does not lift it. The
    // refused call does not use up the grant, which is still there for P3 further down.
    EXPECT_EQ(points(Currency(1000000), u"P2"_s), u"手工增加的积分一次不能超过 10000"_s);
    // With a grant each is stored once; the next raise needs a grant of its own.
    lend(19);
    EXPECT_EQ(correction(u"C2"_s, kOwn, Currency(100), Currency(1100)), u"ok"_s);
    // Starts from 1100, the balance C2 has just stored, so the set is up to date and the refusal
    // comes from the spent grant.
    EXPECT_EQ(correction(u"C3"_s, kOwn, Currency(1100), Currency(2100)), noRight);
    lend(19);
    // Right 19 covers time cards as well as balance corrections, and each needs a loan of its own.
    EXPECT_EQ(timeCard(2, 100), u"ok"_s);
    EXPECT_EQ(timeCard(3, 100), noRight);
    // Uses the grant of right 29 lent before P2. The repeat with id P3 is answered ok without a
    // grant, while P4 is a new operation and is refused.
    EXPECT_EQ(points(Currency(500), u"P3"_s), u"ok"_s);
    EXPECT_EQ(points(Currency(500), u"P3"_s), u"ok"_s) << "the retry adds nothing";
    EXPECT_EQ(points(Currency(500), u"P4"_s), noRight);
    EXPECT_EQ(balance(kOwn), Currency(1100));
    // The seeded 10 plus 500 once. Had the repeated P3 been added again, this would be 1010.
    EXPECT_EQ(balance(kOwn, u"F_INTEGRAL"_s), Currency(510));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_MEMBERBYTIME WHERE F_MEMBERID = ?"_s, {kOwn}).toInt(),
              1);
    // Lowering the balance to the card's is the checkout's to do.
    EXPECT_EQ(correction(u"C4"_s, kOwn, Currency(1100), Currency(80)), u"ok"_s);
    EXPECT_EQ(balance(kOwn), Currency(80));
}

// Transfers, payment types and their changes are judged by the shop's own tables.
TEST_P(LyingChangeSetsTest, AmountsAndTypesAreTheShopsOwn)
{
    // A transfer of -20 from the first member to the second: the second would pay the first.
    auto clerk = userWithOnlyRights(*server, u"transfer"_s, {117});
    // The three tables agree with each other: 100 to 120, 100 to 80 and a transfer of -20. The
    // clerk holds right 117 and no other, so the sign of the amount is left as the ground for
    // refusal.
    const OleVariant back =
        changeSetOf({{u"T_CLIENT"_s,
                      [] {
                          // Built by hand because edited() makes a delta of one row and a transfer
                          // changes two members. Both rows are appended and merged first, so that
                          // they count as read before either is edited.
                          TClientDataSet ds;
                          ds.AddFieldDef(u"F_ID"_s, ftString, 20);
                          ds.AddFieldDef(u"F_CANCOSTMONEY"_s, ftCurrency);
                          ds.CreateDataSet();
                          ds.AppendRecord({OleVariant(kOwn), OleVariant(Currency(100))});
                          ds.AppendRecord({OleVariant(kOwnToo), OleVariant(Currency(100))});
                          ds.MergeChangeLog();
                          // Appending leaves the cursor on the last row, so it has to go back
                          // before the first member is edited; Next() then reaches the second.
                          ds.First();
                          ds.Edit();
                          ds.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(Currency(120));
                          ds.Post();
                          ds.Next();
                          ds.Edit();
                          ds.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(Currency(80));
                          ds.Post();
                          return ds.Delta();
                      }()},
                     {u"T_CARDCHANGELOG"_s, inserted({{{u"F_AUTOID", OleVariant(71)},
                                                       {u"F_CLIENTID", OleVariant(kOwn)},
                                                       {u"F_NEWCLIENTID", OleVariant(kOwnToo)},
                                                       {u"F_TYPE", OleVariant(u"转账"_s)},
                                                       {u"F_MONEY", OleVariant(Currency(-20))}}})},
                     {u"T_MONEYLOG"_s, inserted({{{u"F_ID", OleVariant(u"T1"_s)},
                                                  {u"F_MEMBERID", OleVariant(kOwn)},
                                                  {u"F_OLDMONEY", OleVariant(Currency(100))},
                                                  {u"F_CURMONEY", OleVariant(Currency(120))}},
                                                 {{u"F_ID", OleVariant(u"T2"_s)},
                                                  {u"F_MEMBERID", OleVariant(kOwnToo)},
                                                  {u"F_OLDMONEY", OleVariant(Currency(100))},
                                                  {u"F_CURMONEY", OleVariant(Currency(80))}}})}});
    EXPECT_EQ(
        saveAnswer([&](int& e, QString& m) { clerk->invoke(TCardChangeRule::Save, back, e, m); }),
        u"转入金额必须大于0"_s);
    EXPECT_EQ(balance(kOwn), Currency(100));

    // A recharge paid by a type the shop does not take, or on account without its debt.
    const struct
    {
        const char* name;
        QList<std::pair<QString, Currency>> paid;
        QString answer;
    } recharges[] = {
        {"on account without its debt row",
         {{u"挂账"_s, Currency(50)}},
         u"充值挂账 50.00 须有相符的欠款记录 (表 T_ARREARAGE, 欠款 0.00)"_s},
        {"a type made up",
         {{u"任意文字"_s, Currency(50)}},
         u"充值的付款方式[任意文字]不是本店的充值付款方式 (表 T_CHECKOUTTYPE)"_s},
        {"half a type made up",
         {{u"现金"_s, Currency(20)}, {u"任意文字"_s, Currency(30)}},
         u"充值的付款方式[任意文字]不是本店的充值付款方式 (表 T_CHECKOUTTYPE)"_s},
        {"a type the shop takes for checkouts only",
         {{u"会员卡"_s, Currency(50)}},
         u"充值的付款方式[会员卡]不是本店的充值付款方式 (表 T_CHECKOUTTYPE)"_s},
        {"the bank card the window always offers", {{u"银行卡"_s, Currency(50)}}, u"ok"_s},
        {"a type of the shop's", {{u"银联卡"_s, Currency(50)}}, u"ok"_s},
    };
    int number = 10;
    // The balance the member should have, passed as the old balance of the next recharge. It grows
    // by 50 after an accepted case alone, so it goes from 100 to 150 after R15 and 200 after R16.
    Currency held(100);
    for (const auto& r : recharges) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(saveRecharge(*cashier,
                               recharge(u"R%1"_s.arg(++number), kOwn, Currency(50), held, r.paid)),
                  r.answer);
        if (r.answer == u"ok"_s)
            held += Currency(50);
    }
    EXPECT_EQ(balance(kOwn), held);

    // The payment type of a stored recharge: only to a recharge type, never of one taken back.
    const auto retype = [&](const QString& aRecharge, const QString& aType, const QString& aOp) {
        // Asked by admin, so a refusal here does not come from the cashier's missing rights but
        // from the type, the recharge's state or the operation id.
        return admin->invoke(TSupplementRule::UpDateSupplementType, aRecharge, aType, aOp);
    };
    EXPECT_FALSE(retype(u"R16"_s, u"挂账"_s, u"U1"_s));
    EXPECT_FALSE(retype(u"R16"_s, u"任意文字"_s, u"U2"_s));
    // Marks R15 as taken back directly in the table. Cash is a type that R16 is allowed to change
    // to below, so the mark is what refuses this change.
    exec(u"UPDATE T_SUPPLEMENT SET F_UNSUPPLEMENTIID = 'R99' WHERE F_ID = 'R15'"_s);
    EXPECT_FALSE(retype(u"R15"_s, u"现金"_s, u"U3"_s)) << "a recharge taken back";
    EXPECT_TRUE(retype(u"R16"_s, u"现金"_s, u"U4"_s));
    // The same operation id U4 is recognised as done, although R16 is already cash by now; the
    // same request under U5 is refused.
    EXPECT_TRUE(retype(u"R16"_s, u"现金"_s, u"U4"_s)) << "the retry is answered done";
    EXPECT_FALSE(retype(u"R16"_s, u"现金"_s, u"U5"_s)) << "another change to the same type";
    // 银联卡 was accepted for a recharge above and differs from the current type, so the absent
    // operation id is the one thing missing.
    EXPECT_FALSE(retype(u"R16"_s, u"银联卡"_s, QString())) << "without an operation id";
    // Read from the payment row and not from the recharge, so the change is seen to reach the row
    // that records how the money was paid.
    EXPECT_EQ(
        value(u"SELECT F_TYPE FROM T_SUPPLEMENTPAYMENT WHERE F_SUPPLEMENTID = 'R16'"_s).toString(),
        u"现金"_s);
}

// A coupon is stored only under a key the server handed out for the shop, once.
TEST_P(LyingChangeSetsTest, ACouponKeyIsOneTheServerIssued)
{
    const auto issue = [&](RpcClient& c, const QString& aShop) {
        return c.invoke(TAutoIDRule::GetNewStringIDByShop, int(T_TICKET), aShop);
    };
    const QString own = issue(*cashier, u"001"_s);
    const QString foreign = issue(*admin, u"002"_s);
    // Drops the shop number and the dash, so 001-000012 gives 12. The false keys below are built
    // from this number.
    const qint64 last = own.mid(4).toLongLong();
    // The sending shop is cut from the key itself, so the row never contradicts its key: a key of
    // shop 002 also names shop 002 as sender.
    const auto coupon = [&](const QString& aKey) {
        return saveAnswer([&](int& e, QString& m) {
            cashier->invoke(TTicketRule::Save,
                            inserted({{{u"F_ID", OleVariant(aKey)},
                                       {u"F_TYPE", OleVariant(u"01"_s)},
                                       {u"F_MONEY", OleVariant(Currency(100))},
                                       {u"F_OLDMONEY", OleVariant(Currency(100))},
                                       {u"F_STATE", OleVariant(0)},
                                       {u"F_SENDSHOPID", OleVariant(aKey.left(3))},
                                       {u"F_SENDUSER", OleVariant(u"cashier"_s)}}}),
                            e, m);
        });
    };
    const auto refused = [](const QString& aKey) {
        return u"消费券[%1]没有正式编号, 不能保存 (表 T_TICKET)"_s.arg(aKey);
    };
    // The number after the last one issued, padded to six digits: with 12 issued this is
    // 001-000013, well formed but not yet handed out.
    const QString unissued = u"001-%1"_s.arg(last + 1, 6, 10, QChar(u'0'));
    // With 12 as the issued number, the keys are one without padding, the right number in eight
    // digits (001-00000012), the next number, number zero, and a key that was really issued but
    // for shop 002.
    for (const QString& key : {u"001-1"_s, u"001-%1"_s.arg(last, 8, 10, QChar(u'0')), unissued,
                               u"001-000000"_s, foreign}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(coupon(key), refused(key));
    }
    // The five refusals before it have not used up the issued key.
    EXPECT_EQ(coupon(own), u"ok"_s);
    // Deleted and made out again, the key is not the server's to give twice.
    exec(u"DELETE FROM T_TICKET WHERE F_ID = ?"_s, {own});
    // The coupon's row is gone, so the server must know of the use from somewhere other than that
    // row. The text differs from the one for a key never issued.
    EXPECT_EQ(coupon(own), u"消费券[%1]的编号已经用过, 不能保存 (表 T_TICKET)"_s.arg(own));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_TICKET WHERE F_SENDUSER = 'cashier'"_s).toInt(), 0);
}

// A text longer than its column is refused naming the field, and the reads still answer.
TEST_P(LyingChangeSetsTest, AnOverLongTextOfAHandlersOwnInsertIsRefused)
{
    // 300 characters, more than the column for F_PROJECTNAME holds.
    const QString name(300, u'程');
    EXPECT_THROW(
        cashier->invoke(TAutoUpdateParametersRule::SetParameterIsUpdate, u"001"_s, name, true),
        ERpcServerError);
    // EXPECT_THROW proves the refusal but drops the exception, so the call is made a second time
    // to read its message. The text is matched in part, up to the table and field.
    try {
        cashier->invoke(TAutoUpdateParametersRule::SetParameterIsUpdate, u"001"_s, name, true);
    } catch (const ERpcServerError& e) {
        EXPECT_TRUE(
            e.message().contains(u"表 T_AUTOUPDATEPARAMETERS 字段\"F_PROJECTNAME\"的内容"_s))
            << e.message().toStdString();
    }
    cashier->invoke(TAutoUpdateParametersRule::SetParameterIsUpdate, u"001"_s, u"前台"_s, true);
    TClientDataSet rows;
    rows.SetData(cashier->invoke(TAutoUpdateParametersRule::GetParameterUpdateData, u"001"_s));
    // One row, the one with the short name: neither of the two refused calls stored anything, and
    // the read still works after them.
    EXPECT_EQ(rows.RecordCount(), 1);
}

// A one-time grant of the refund's right authorises one refund of card cash.
TEST_P(LyingChangeSetsTest, AGrantOfTheRefundsRightAuthorisesOneRefund)
{
    // Built apart from recharge() because a refund carries F_SUPPLEMENTTYPE and names no user. The
    // amount is negative throughout, so from 100 the member and the log row both end at 50.
    const auto refund = [&](const QString& aID, Currency aFrom) {
        const Currency paid(-50);
        return changeSetOf(
            {{u"T_SUPPLEMENT"_s, inserted({{{u"F_AUTOID", OleVariant(aID.mid(1).toInt())},
                                            {u"F_ID", OleVariant(aID)},
                                            {u"F_CLIENTID", OleVariant(kOwn)},
                                            {u"F_SHOPID", OleVariant(u"001"_s)},
                                            {u"F_DATETIME", now()},
                                            {u"F_SUPPLEMENTTYPE", OleVariant(u"退卡返现"_s)},
                                            {u"F_MONEY", OleVariant(paid)},
                                            {u"F_CANCOSTMONEY", OleVariant(paid)},
                                            {u"F_CLIENTCANCOSTMONEY", OleVariant(aFrom + paid)},
                                            {u"F_TYPE", OleVariant(u"现金"_s)}}})},
             {u"T_SUPPLEMENTPAYMENT"_s, inserted({{{u"F_ID", OleVariant(aID + u"P"_s)},
                                                   {u"F_TYPE", OleVariant(u"现金"_s)},
                                                   {u"F_Money", OleVariant(paid)},
                                                   {u"F_SUPPLEMENTID", OleVariant(aID)}}})},
             {u"T_CLIENT"_s,
              edited({{u"F_ID", OleVariant(kOwn), OleVariant(kOwn)},
                      {u"F_CANCOSTMONEY", OleVariant(aFrom), OleVariant(aFrom + paid)}})},
             {u"T_MONEYLOG"_s, inserted({{{u"F_ID", OleVariant(aID + u"L"_s)},
                                          {u"F_MEMBERID", OleVariant(kOwn)},
                                          {u"F_OLDMONEY", OleVariant(aFrom)},
                                          {u"F_CURMONEY", OleVariant(aFrom + paid)},
                                          {u"F_KEYID", OleVariant(aID)}}})}});
    };
    const QString noRight = u"对不起，您没有该权限！"_s;
    EXPECT_EQ(saveRecharge(*cashier, refund(u"R31"_s, Currency(100))), noRight);
    lend(252);
    EXPECT_EQ(saveRecharge(*cashier, refund(u"R31"_s, Currency(100))), u"ok"_s);
    // Sent again with the same id after the grant was spent, and still from a balance of 100. It
    // is answered as done and not judged anew.
    EXPECT_EQ(saveRecharge(*cashier, refund(u"R31"_s, Currency(100))), u"ok"_s)
        << "the same refund again is done";
    // A new id starting from 50, the balance R31 left, so the set is up to date and the used grant
    // is what refuses it.
    EXPECT_EQ(saveRecharge(*cashier, refund(u"R32"_s, Currency(50))), noRight);
    EXPECT_EQ(balance(kOwn), Currency(50));
    // One log row and a balance of 50 together show that the repeated R31 and the refused R32
    // moved no money.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = ?"_s, {kOwn}).toInt(), 1);
}

// The TEST_P bodies above are patterns that run when the suite is instantiated; this line creates
// them for the database dialects, so each test has to hold on every one of those.
KIV_INSTANTIATE_FOR_DIALECTS(LyingChangeSetsTest);

} // namespace lying_change_sets_test
