/*
 * Runs the consumption-card rules of a real server through RPC clients and checks the outcome in
 * the database as well as in the answers. The fixture seeds known balances and prices and logs two
 * stations in; its helpers build the packets, call a rule, and read balances, log rows and counts
 * directly from the store. A test usually builds a packet, sends it through a station, then
 * compares the error count, the message and the stored money. Packets that change cards hold the
 * difference between a card as read and an edited copy, so the moment of reading matters. The
 * randomised tests ignore single answers and check at the end that balances agree with the card
 * log.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "dataset/ClientDataSet.h"
#include "methods/UserRuleMethods.h"
#include "proxies/ExpenseCardMoneyChangeRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/ExpenseSupplementRuleClient.h"
#include "proxies/MasterSlaveRelationRuleClient.h"
#include "proxies/PackageTicketRuleClient.h"
#include "store/UserPassword.h"

#include "Currency.h"
#include "DateTime.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <optional>
#include <random>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// The demo shop's cards: a master and its slave; B a third card of the shop.
const QString kCardMaster = u"C10001"_s;
// Tests expect this card to be bound to the master from the start, and to hold no money of its
// own. The test that binds two slaves deletes the existing relations first, so that it can bind
// this card itself.
const QString kCardSlave = u"C10002"_s;
// SetUp inserts this card with a zero balance, so a test that needs money on it calls setBalance
// first.
const QString kCardB = u"C20001"_s;
// The SQL texts below also spell the shop as the literal '001', so changing only this constant
// would part the seeded rows from the packets built with it.
const QString kCardShop = u"001"_s;
// The demo shop's last hand tag, bound to the master.
const QString kCardTag = u"00100030"_s;
// SetUp prices this item at 1, which lets the tests read an amount of units as a sum of money. The
// second bill in the ApplyCheckout test names the same item as a literal.
const QString kCardGoods = u"0001"_s;

// One column of a row being built. Definition and value travel together, so one list can both
// define the fields of a data set and fill a record. Where only the structure is wanted the value
// is left as {}, and define does not read it.
struct CardCell
{
    // Only a pointer is kept, not the text. The literals passed here live as long as the program;
    // a pointer into a temporary string could dangle by the time define reads it.
    const char16_t* name;
    TFieldType type;
    OleVariant value;
};

// The real server on SQLite and PostgreSQL with the demo cards (the master at 100), and two
// stations on loopback connections of their own.
class ExpenseCardRulesTest : public DialectServerTest
{
protected:
    // Builds the state that the numbers in the tests rest on: master at 100, item price 1, card B
    // at 0, and both stations logged in. The base SetUp has to run first, since the store and the
    // server used here come from it.
    void SetUp() override
    {
        DialectServerTest::SetUp();
        // A skip in the base SetUp only marks the test and returns from that function; control
        // still comes back here. Without this check the lines below would go on to use a server
        // that may not have been started.
        if (IsSkipped())
            return;
        setBalance(kCardMaster, Currency(100));
        store().exec(u"UPDATE T_GOODS SET F_PRICE = ? WHERE F_ID = ?"_s,
                     {money(Currency(1)), kCardGoods});
        // Apart from the card number, the bound values are zero amounts. They go through money(),
        // so that the driver of the dialect under test decides how an amount is stored. The unique
        // code differs from the one the master and its slave share.
        store().exec(u"INSERT INTO T_EXPENSECARD (F_ID, F_CARDID, F_NAME, F_TYPE, F_CANCOSTMONEY, "
                     u"F_CURRENTUSEDMONEY, F_SUPPLEMENTTOTALMONEY, F_STATE, F_SHOPID, "
                     u"F_IsAvaliable, F_Version, F_UniqueCode, F_MoneyIn, F_MoneyOut) VALUES "
                     u"('001-E00009', ?, '乙', '消费卡', ?, ?, ?, '可用', '001', 1, 0, "
                     u"'001U000009', ?, ?)"_s,
                     {kCardB, money(Currency()), money(Currency()), money(Currency()),
                      money(Currency()), money(Currency())});
        // Looping over the addresses fills both members with the same steps. Each client gets a
        // transport of its own, so the stations are two connections and can be used from two
        // threads at once. A client is opened before it is logged in.
        for (auto* c : {&a, &b}) {
            *c = std::make_unique<RpcClient>(
                std::make_unique<RpcTcpTransport>(server->clientSettings()));
            (*c)->open();
            server->logIn(**c);
        }
    }

    // Reaches the server's own store directly, past the rules. The tests use it to arrange a state
    // without an RPC call and to see what was really written, whatever the answer claimed.
    Store& store() { return server->server().store(); }
    QVariant money(Currency c) { return store().driver().moneyValue(c); }
    // Writes the balance by plain SQL and adds no card-log row itself. A ledger test must
    // therefore call it before it records the start balances; called later, the start plus the
    // logged moves would no longer give the stored balance.
    void setBalance(const QString& card, Currency c)
    {
        store().exec(u"UPDATE T_EXPENSECARD SET F_CANCOSTMONEY = ? WHERE F_CARDID = ?"_s,
                     {money(c), card});
    }
    // The column name goes into the SQL text because a name cannot be a bound value, so pass only
    // fixed column names, and only money columns. A missing card fails the test through
    // EXPECT_TRUE. An amount that reads as no value comes back as zero.
    Currency stored(const QString& card, const QString& column = u"F_CANCOSTMONEY"_s)
    {
        QSqlQuery q =
            store().exec(u"SELECT %1 FROM T_EXPENSECARD WHERE F_CARDID = ?"_s.arg(column), {card});
        EXPECT_TRUE(q.next());
        return store().driver().readMoney(q.value(0)).value_or(Currency());
    }
    // Returns the first column of the first row as a number, so it suits COUNT queries. With no
    // row at all the result is -1, which cannot be mistaken for a count of zero.
    int count(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Counts only rows that carry an old balance. An entry that merely notes an event, such as the
    // one SaveLog stores with both amounts empty, is left out, so the result is the number of
    // logged money changes.
    int logRows(const QString& card)
    {
        return count(u"SELECT COUNT(*) FROM T_EXPENSECARDLOG WHERE F_ExpenseCardID = ? AND "
                     u"F_OLDMONEY IS NOT NULL"_s,
                     {card});
    }

    // The definitions have to be added before CreateDataSet, which builds the empty set from them.
    // Their order also fixes the order in which AppendRecord expects its values. Strings get a
    // width of 50; the other types pass 0.
    static void define(TClientDataSet& ds, const QList<CardCell>& fields)
    {
        for (const CardCell& c : fields)
            ds.AddFieldDef(QString::fromUtf16(c.name), c.type, c.type == ftString ? 50 : 0);
        ds.CreateDataSet();
    }
    // New rows of one table, as a delta.
    static OleVariant inserted(const QList<QList<CardCell>>& rows)
    {
        TClientDataSet ds;
        // The first row supplies the field definitions, so the list must not be empty. Later rows
        // must name the same columns in the same order, because their values are appended by
        // position and their names are not looked at.
        define(ds, rows.first());
        for (const QList<CardCell>& row : rows) {
            std::vector<OleVariant> values;
            for (const CardCell& c : row)
                values.push_back(c.value);
            ds.AppendRecord(values);
        }
        // The appended records are not merged, so they are still pending changes and the delta
        // carries them as inserts. Calling MergeChangeLog before this would leave nothing to send.
        return ds.Delta();
    }
    struct Line
    {
        QString id;
        // What the station claims: the price of one unit, the number of units and the sum to
        // collect. The three need not agree. Tests send 10 units at 1 with only 5 to collect to
        // see the server refuse the line.
        Currency price, amount, gathering;
    };
    // Builds the line packet for a booking in which price, amount and sum are chosen freely. An
    // empty list still gives a packet with its columns and no rows, which is what the "no lines"
    // case sends.
    static OleVariant pricedLines(const QList<Line>& lines)
    {
        TClientDataSet ds;
        define(ds, {{u"F_ID", ftString, {}},
                    {u"F_GOODSID", ftString, {}},
                    {u"F_AMOUNT", ftCurrency, {}},
                    {u"F_PRICE", ftCurrency, {}},
                    {u"F_GATHERINGSUM", ftCurrency, {}}});
        for (const Line& l : lines)
            ds.AppendRecord({OleVariant(l.id), OleVariant(kCardGoods), OleVariant(l.amount),
                             OleVariant(l.price), OleVariant(l.gathering)});
        // Merging turns the appended rows into plain data, so that Data() hands over a set of
        // rows. This is the opposite of inserted(), which leaves the rows unmerged and sends them
        // as changes.
        ds.MergeChangeLog();
        return ds.Data();
    }
    // Lines to book: id and amount to collect each, as that many of the demo's first item
    // (priced 1 by the fixture).
    static OleVariant consumption(const QList<std::pair<QString, Currency>>& lines)
    {
        // At a price of 1 the amount and the sum are the same number: Currency(30) becomes 30
        // units at 1 with 30 to collect. A negative sum gives a negative amount, which is how the
        // tests give consumption back.
        QList<Line> priced;
        for (const auto& [id, sum] : lines)
            priced << Line{id, Currency(1), sum, sum};
        return pricedLines(priced);
    }
    // Always one row. A tag or ticket type that is not given becomes an empty variant, not an
    // empty string. The user named is admin whichever station sends the packet, so the rights
    // tests depend on the server judging the logged-in user and not this field.
    static OleVariant userInfo(const QString& tag = {}, const QString& ticketType = {})
    {
        TClientDataSet ds;
        define(ds, {{u"F_SHOPID", ftString, {}},
                    {u"F_USERID", ftString, {}},
                    {u"F_HANDBRANDID", ftString, {}},
                    {u"F_ROOMID", ftString, {}},
                    {u"F_DEPARTMENT", ftString, {}},
                    {u"F_TicketTypeID", ftString, {}}});
        ds.AppendRecord({OleVariant(kCardShop), OleVariant(u"admin"_s),
                         tag.isEmpty() ? OleVariant() : OleVariant(tag), OleVariant(), OleVariant(),
                         ticketType.isEmpty() ? OleVariant() : OleVariant(ticketType)});
        ds.MergeChangeLog();
        return ds.Data();
    }
    // Books lines on a card through the given station, always under the demo tag. The result is
    // the server's error count, with 0 as success. The message carries the bill on success and the
    // reason on refusal, so tests print it or compare it.
    int book(RpcClient* station, const QString& card, const OleVariant& lines, QString& message,
             const QString& ticketType = {})
    {
        // Starting at -1 keeps a call that leaves the count untouched from looking like a success.
        int errors = -1;
        TExpenseCardRuleClient(station).SaveDirectOrderByExpenseCard(
            card, lines, userInfo(kCardTag, ticketType), OleVariant(), errors, message);
        return errors;
    }
    // The cards as a station read them, each moved to its new money columns.
    OleVariant
    cardsChanged(const QList<std::pair<QString, QList<std::pair<QString, Currency>>>>& edits)
    {
        // Works in two passes: first it gathers the rows of all the cards into one set, then it
        // edits that copy. The cards are read through station a at the moment of the call, and
        // nothing is written to the database. The result shows the server what the station saw and
        // what it wants instead.
        TClientDataSet ds;
        for (const auto& e : edits) {
            TClientDataSet one;
            one.SetData(TExpenseCardRuleClient(a.get()).GetByCardID(e.first));
            // The first card's packet brings the structure along with its row; later cards only
            // add rows to it. A field count of zero marks the set as not yet filled.
            if (ds.FieldCount() == 0)
                ds.SetData(one.Data());
            else
                ds.AppendData(one.Data());
        }
        // Makes the gathered rows the baseline, so that the delta returned at the end consists of
        // the edits below and not of the loading.
        ds.MergeChangeLog();
        for (const auto& e : edits) {
            // The edit applies to the current record, so the card has to be located first.
            EXPECT_TRUE(ds.Locate(u"F_CARDID"_s, OleVariant(e.first)));
            ds.Edit();
            for (const auto& [column, value] : e.second)
                ds.FieldByName(column)->SetAsCurrency(value);
            // Posting completes the edit, and the old and new column values enter the change log
            // that Delta() reads.
            ds.Post();
        }
        return ds.Delta();
    }
    // Gives a one-row insert for a transfer. The id is what makes a later call a retry, so tests
    // that repeat a transfer reuse it. The row leaves out the balances before the move; the first
    // transfer test checks that the server fills them in.
    OleVariant transferRow(const QString& id, const QString& out, const QString& in, Currency m)
    {
        return inserted({{{u"F_ID", ftString, OleVariant(id)},
                          {u"F_OutCardID", ftString, OleVariant(out)},
                          {u"F_InCardID", ftString, OleVariant(in)},
                          {u"F_Money", ftCurrency, OleVariant(m)},
                          {u"F_UserID", ftString, OleVariant(u"admin"_s)},
                          {u"F_SHOPID", ftString, OleVariant(kCardShop)},
                          {u"F_DateTime", ftDateTime, OleVariant(Clock::now())}}});
    }
    // Saves a transfer together with the changed cards and returns the error count. As in book,
    // the initial -1 keeps an untouched count from passing for success.
    int transfer(RpcClient* station, const OleVariant& rows, const OleVariant& cards,
                 QString& message)
    {
        int errors = -1;
        TExpenseCardMoneyChangeRuleClient(station).Save(rows, cards, errors, message);
        return errors;
    }

    // Every card ends as its start plus what its card-log rows moved, and the sequence
    // moved money.
    void expectLedger(const QStringList& cards, std::map<QString, Currency>& start)
    {
        // Counted over all cards together, not per card, for the check at the end.
        int rows = 0;
        for (const QString& card : cards) {
            SCOPED_TRACE(card.toStdString());
            Currency moved;
            QSqlQuery q = store().exec(u"SELECT F_OLDMONEY, F_CURMONEY FROM T_EXPENSECARDLOG "
                                       u"WHERE F_ExpenseCardID = ? AND F_OLDMONEY IS NOT NULL"_s,
                                       {card});
            while (q.next()) {
                // A log row contributes its new balance less its old one. A row from 100 to 70
                // adds -30, so a card that started at 100 is expected to stand at 70. A refused
                // operation that left a row behind, or a change without a row, breaks the
                // equality.
                moved += store().driver().readMoney(q.value(1)).value_or(Currency()) -
                         store().driver().readMoney(q.value(0)).value_or(Currency());
                ++rows;
            }
            EXPECT_EQ(stored(card), start[card] + moved);
            EXPECT_GE(stored(card), Currency());
        }
        // Keeps the check from passing on nothing: if nearly every step had been refused, no money
        // would have moved and the equalities above would hold trivially.
        EXPECT_GT(rows, 10) << "the sequence moved money";
    }

    // Both clients are created in SetUp, and googletest builds a new fixture object for each test,
    // so no connection is carried from one test to another. Station b mostly plays the second
    // party: it repeats a request over another connection or competes with station a.
    std::unique_ptr<RpcClient> a;
    std::unique_ptr<RpcClient> b;
};

} // namespace

TEST_P(ExpenseCardRulesTest, ABookingTakesItsValueOnceWithOneCardLogRow)
{
    QString message;
    // The packet is kept so that the retry below sends the same line id again. That id is what
    // ties the two requests together.
    const OleVariant lines = consumption({{u"001-BK0001"_s, Currency(30)}});
    ASSERT_EQ(book(a.get(), kCardMaster, lines, message), 0) << message.toStdString();
    // The answer to the first booking is remembered because the retry has to give the same bill
    // and not open another.
    const QString bill = message;
    EXPECT_FALSE(bill.isEmpty());
    EXPECT_EQ(stored(kCardMaster), Currency(70));
    EXPECT_EQ(logRows(kCardMaster), 1);
    // A log row must not only exist but also hold the exact step, from 100 to 70.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDLOG WHERE F_ExpenseCardID = ? AND "
                    u"F_OLDMONEY = ? AND F_CURMONEY = ?"_s,
                    {kCardMaster, money(Currency(100)), money(Currency(70))}),
              1);
    // The same booking sent again after a lost answer is done already and books nothing.
    EXPECT_EQ(book(b.get(), kCardMaster, lines, message), 0);
    EXPECT_EQ(message, bill);
    EXPECT_EQ(stored(kCardMaster), Currency(70));
    EXPECT_EQ(logRows(kCardMaster), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_ID = '001-BK0001'"_s), 1);
    // The line sits on the card's open bill of the tag.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE r JOIN T_CONSUME c ON c.F_RECEIVEID = "
                    u"r.F_ID WHERE r.F_ExpenseCardID = ? AND r.F_HANDBRANDID = ? AND "
                    u"(r.F_CHECKOUTID IS NULL OR r.F_CHECKOUTID = '')"_s,
                    {kCardMaster, kCardTag}),
              1);
}

TEST_P(ExpenseCardRulesTest, ABookingTheCardCannotPayOrThatIsMalformedStoresNothing)
{
    struct Case
    {
        const char* what;
        QString card;
        OleVariant lines;
    };
    // The cases carry line ids of their own, or none, so a refusal cannot come from an id met
    // before. The sum 101 is the smallest whole amount above the balance of 100. A price of 0.5
    // for 10 units does make the 5 asked for, but the stored price of 1 makes 10, so the line is
    // refused all the same.
    const Case cases[] = {
        {"above the balance", kCardMaster, consumption({{u"001-BK0101"_s, Currency(101)}})},
        {"unknown card", u"C99999"_s, consumption({{u"001-BK0102"_s, Currency(1)}})},
        {"line without id", kCardMaster, consumption({{QString(), Currency(1)}})},
        {"no lines", kCardMaster, consumption({})},
        // The card pays what the server's price makes of the line, whatever the station says.
        {"a price below the item's", kCardMaster,
         pricedLines({{u"001-BK0103"_s, *Currency::parse(u"0.5"_s), Currency(10),
                                  Currency(5)}})},
        {"less to collect than the price makes", kCardMaster,
         pricedLines({{u"001-BK0104"_s, Currency(1), Currency(10), Currency(5)}})},
    };
    for (const Case& c : cases) {
        QString message;
        EXPECT_NE(book(a.get(), c.card, c.lines, message), 0) << c.what;
        // A refusal has to come with a reason, because the station has nothing else to show its
        // user.
        EXPECT_FALSE(message.isEmpty()) << c.what;
    }
    // Checked once after the loop for all cases together: a case that took money, wrote a log row
    // or opened a bill on a card would show up here, even if it had answered with an error.
    EXPECT_EQ(stored(kCardMaster), Currency(100));
    EXPECT_EQ(logRows(kCardMaster), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ExpenseCardID IS NOT NULL AND "
                    u"F_ExpenseCardID <> ''"_s),
              0);
}

// A coupon type chosen at the till takes its money off the line, at most the line's sum.
TEST_P(ExpenseCardRulesTest, ABookingWithACouponTypeTakesTheTypesMoneyOff)
{
    // MIN(F_ID) picks an existing coupon type without naming one, and the same pick is read back
    // below. With its value at 4, a line of 10 units at 1 comes to 10 - 4 = 6.
    store().exec(u"UPDATE T_TICKETTYPE SET F_MONEY = ? WHERE F_ID = "
                 u"(SELECT MIN(F_ID) FROM T_TICKETTYPE)"_s,
                 {money(Currency(4))});
    QSqlQuery q = store().exec(u"SELECT MIN(F_ID) FROM T_TICKETTYPE"_s);
    ASSERT_TRUE(q.next());
    const QString type = q.value(0).toString();
    // Ends the SELECT before the server is asked to write, so that no open cursor holds a read
    // lock on the database in the meantime.
    q.finish();
    QString message;
    // The station asks for the full 10 as if there were no coupon. The server is expected to
    // refuse and to name its own result, 6.00, in the message.
    EXPECT_NE(book(a.get(), kCardMaster,
                   pricedLines({{u"001-BK0501"_s, Currency(1), Currency(10),
                                            Currency(10)}}),
                   message, type),
              0);
    EXPECT_TRUE(message.contains(u"计算结果 6.00"_s)) << message.toStdString();
    ASSERT_EQ(book(a.get(), kCardMaster,
                   pricedLines({{u"001-BK0502"_s, Currency(1), Currency(10),
                                            Currency(6)}}),
                   message, type),
              0)
        << message.toStdString();
    // 100 - 6 = 94: only the second booking took money, and it took the reduced sum.
    EXPECT_EQ(stored(kCardMaster), Currency(94));
}

TEST_P(ExpenseCardRulesTest, ASlaveBooksFromItsMasterWithinItsLimitAndIsRefusedAboveIt)
{
    TMasterSlaveRelationRuleClient relations(a.get());
    // The limit is passed as text, here 50 for the slave's spending from its master.
    ASSERT_TRUE(relations.UpdateLimitMoney(kCardSlave, u"50"_s));
    QString message;
    ASSERT_EQ(book(a.get(), kCardSlave, consumption({{u"001-BK0201"_s, Currency(40)}}), message), 0)
        << message.toStdString();
    // The slave's booking of 40 is paid by the master, 100 - 40 = 60, while the slave's own
    // balance stays at zero.
    EXPECT_EQ(stored(kCardMaster), Currency(60));
    EXPECT_EQ(stored(kCardSlave), Currency());
    // 51 is one above the limit of 50 but still below the 60 on the master, so the refusal has to
    // come from the limit and not from a lack of money.
    EXPECT_NE(book(a.get(), kCardSlave, consumption({{u"001-BK0202"_s, Currency(51)}}), message),
              0);
    EXPECT_EQ(stored(kCardMaster), Currency(60));
    // Past its time limit the slave spends nothing; lifting the limit lets it again.
    ASSERT_TRUE(relations.UpdateLimitDate(kCardSlave, u"2000-01-01 00:00:00"_s));
    EXPECT_NE(book(a.get(), kCardSlave, consumption({{u"001-BK0203"_s, Currency(1)}}), message), 0);
    // The word NULL as text is what removes the date limit. The money limit is then raised as
    // well, because the old 50 would refuse the booking of 60 that follows.
    ASSERT_TRUE(relations.UpdateLimitDate(kCardSlave, u"NULL"_s));
    ASSERT_TRUE(relations.UpdateLimitMoney(kCardSlave, u"999999"_s));
    EXPECT_EQ(book(a.get(), kCardSlave, consumption({{u"001-BK0204"_s, Currency(60)}}), message), 0)
        << message.toStdString();
    // The 60 booked last was all the master had left. Spending down to exactly zero is allowed.
    EXPECT_EQ(stored(kCardMaster), Currency());
}

TEST_P(ExpenseCardRulesTest, AMoneyLimitIsAWholeNonNegativeNumberOrNothingChanges)
{
    TMasterSlaveRelationRuleClient relations(a.get());
    ASSERT_TRUE(relations.UpdateLimitMoney(kCardSlave, u"80"_s));
    // The texts fail in different ways: letters, a minus sign, a fraction, nothing at all, and
    // digits followed by a letter. A parser that stopped at the first bad character would wrongly
    // take "12a" as 12.
    for (const QString& text : {u"abc"_s, u"-1"_s, u"1.5"_s, QString(), u"12a"_s})
        EXPECT_FALSE(relations.UpdateLimitMoney(kCardSlave, text)) << text.toStdString();
    EXPECT_FALSE(relations.UpdateLimitMoney(kCardMaster, u"10"_s)); // no slave
    QSqlQuery q = store().exec(
        u"SELECT F_LimitMoney FROM T_MASTERSLAVERELATION WHERE F_SlaveCARDID = ?"_s, {kCardSlave});
    ASSERT_TRUE(q.next());
    // The 80 set at the start has to survive all the refused calls, so a rejected text neither
    // changes nor clears the limit.
    EXPECT_EQ(q.value(0).toLongLong(), 80);
    EXPECT_FALSE(relations.UpdateLimitDate(kCardSlave, u"not a date"_s));
}

TEST_P(ExpenseCardRulesTest, ATransferOf30FromAToBLeaves70And30)
{
    setBalance(kCardB, Currency());
    QString message;
    // The station works out both new balances itself and sends them with the transfer: 100 - 30 =
    // 70 for the master and 0 + 30 = 30 for B, along with the running totals of money moved out
    // and in.
    const OleVariant cards = cardsChanged(
        {{kCardMaster, {{u"F_CANCOSTMONEY"_s, Currency(70)}, {u"F_MoneyOut"_s, Currency(30)}}},
         {kCardB, {{u"F_CANCOSTMONEY"_s, Currency(30)}, {u"F_MoneyIn"_s, Currency(30)}}}});
    ASSERT_EQ(transfer(a.get(), transferRow(u"001-MC0001"_s, kCardMaster, kCardB, Currency(30)),
                       cards, message),
              0)
        << message.toStdString();
    EXPECT_EQ(stored(kCardMaster), Currency(70));
    EXPECT_EQ(stored(kCardB), Currency(30));
    EXPECT_EQ(stored(kCardMaster, u"F_MoneyOut"_s), Currency(30));
    EXPECT_EQ(stored(kCardB, u"F_MoneyIn"_s), Currency(30));
    // One transfer is expected to leave one log row on each of the two cards, so that either
    // card's ledger adds up by itself.
    EXPECT_EQ(logRows(kCardMaster), 1);
    EXPECT_EQ(logRows(kCardB), 1);
    QSqlQuery q = store().exec(u"SELECT F_OutCanCostMoney, F_InCanCostMoney FROM "
                               u"T_EXPENSECARDMONEYCHANGE WHERE F_ID = '001-MC0001'"_s);
    ASSERT_TRUE(q.next());
    // The balances from before the move, the server's.
    EXPECT_EQ(store().driver().readMoney(q.value(0)), Currency(100));
    EXPECT_EQ(store().driver().readMoney(q.value(1)), Currency());
}

// Random transfers both ways and bookings, some forged, some retried under their id:
// whatever was refused, every card ends as its start plus what its card-log rows moved.
TEST_P(ExpenseCardRulesTest, EveryCardBalanceIsItsStartPlusItsCardLogRows)
{
    // Has to come before the start balances are taken, since setBalance leaves no log row that
    // could explain the change.
    setBalance(kCardB, Currency(50));
    const QStringList cards{kCardMaster, kCardB};
    std::map<QString, Currency> start;
    for (const QString& card : cards)
        start[card] = stored(card);
    // The fixed seed makes the generator yield the same numbers on each run, so a failing sequence
    // can be repeated.
    std::mt19937 random(20261217);
    for (int step = 0; step < 30; ++step) {
        QString message;
        // About one step in five reuses the number of the step before. The amount, and perhaps the
        // kind of operation, is drawn anew, so an old id can return with different contents.
        // Bookings and transfers use different prefixes, so their ids do not meet.
        const int op = step > 0 && random() % 5 == 0 ? step - 1 : step; // a retry keeps its id
        if (random() % 3 == 0) {
            // Draws a sum from 0 to 29. The answer is not looked at: whether the booking is taken,
            // refused or recognised as a repeat, the ledger has to hold.
            book(a.get(), kCardMaster,
                 consumption({{u"L%1"_s.arg(op), Currency(int(random() % 30))}}), message);
            continue;
        }
        const bool toB = random() % 2 == 0;
        const QString& from = toB ? kCardMaster : kCardB;
        const QString& to = toB ? kCardB : kCardMaster;
        // From 1 to 40, which can exceed what the sending card holds. The new balance sent is then
        // negative, and the closing check would catch a server that stored it.
        const Currency amount(int(random() % 40) + 1);
        // In about one transfer in four the receiving card claims 1 more than the sending card
        // gives up. Accepting it would create money, so the balances would no longer fit the
        // amount of the transfer.
        const Currency forged = random() % 4 == 0 ? Currency(1) : Currency();
        transfer(a.get(),
                 transferRow(u"001-MC%1"_s.arg(op, 4, 10, QChar(u'0')), from, to, amount),
                 cardsChanged({{from,
                                {{u"F_CANCOSTMONEY"_s, stored(from) - amount},
                                 {u"F_MoneyOut"_s, stored(from, u"F_MoneyOut"_s) + amount}}},
                               {to,
                                {{u"F_CANCOSTMONEY"_s, stored(to) + amount + forged},
                                 {u"F_MoneyIn"_s, stored(to, u"F_MoneyIn"_s) + amount}}}}),
                 message);
    }
    expectLedger(cards, start);
}

TEST_P(ExpenseCardRulesTest, AForgedOrUnfitTransferIsRefusedAndMovesNothing)
{
    // Turns the slave into a member-type card, so that the last case has a receiver that may not
    // get money.
    store().exec(u"UPDATE T_EXPENSECARD SET F_TYPE = '会员' WHERE F_CARDID = ?"_s, {kCardSlave});
    struct Case
    {
        const char* what;
        QString in;
        Currency money;
        // The balances the station claims for after the transfer, not the ones the test expects in
        // the store. The stored balances must not change in any of the cases.
        Currency outAfter;
        Currency inAfter;
    };
    // In the first case 30 leaves a card of 100, so 70 would be right and the claimed 90 is
    // forged. In the case of 130 the sums do agree, 100 - 130 = -30 and 0 + 130 = 130, so only the
    // check against the available balance can refuse it.
    const Case cases[] = {
        {"balances not old less and plus the amount", kCardB, Currency(30), Currency(90),
         Currency(30)},
        {"amount zero", kCardB, Currency(), Currency(100), Currency()},
        {"more than the balance", kCardB, Currency(130), Currency(-30), Currency(130)},
        {"member-type receiving card", kCardSlave, Currency(10), Currency(90), Currency(10)},
    };
    for (const Case& c : cases) {
        QString message;
        const OleVariant cards = cardsChanged(
            {{kCardMaster, {{u"F_CANCOSTMONEY"_s, c.outAfter}, {u"F_MoneyOut"_s, c.money}}},
             {c.in, {{u"F_CANCOSTMONEY"_s, c.inAfter}, {u"F_MoneyIn"_s, c.money}}}});
        // One transfer id serves all the cases, because none of them may be stored. A case that
        // got through would leave a row that the count after the loop finds.
        EXPECT_NE(transfer(a.get(), transferRow(u"001-MC0101"_s, kCardMaster, c.in, c.money), cards,
                           message),
                  0)
            << c.what;
    }
    // B is disabled only now. The cases above need it usable, so that they are refused for their
    // own reason and not for its state.
    store().exec(u"UPDATE T_EXPENSECARD SET F_STATE = '禁用' WHERE F_CARDID = ?"_s, {kCardB});
    QString message;
    EXPECT_NE(
        transfer(
            a.get(), transferRow(u"001-MC0102"_s, kCardMaster, kCardB, Currency(10)),
            cardsChanged(
                {{kCardMaster,
                  {{u"F_CANCOSTMONEY"_s, Currency(90)}, {u"F_MoneyOut"_s, Currency(10)}}},
                 {kCardB, {{u"F_CANCOSTMONEY"_s, Currency(10)}, {u"F_MoneyIn"_s, Currency(10)}}}}),
            message),
        0);
    EXPECT_EQ(stored(kCardMaster), Currency(100));
    EXPECT_EQ(stored(kCardB), Currency());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDMONEYCHANGE"_s), 0);
    EXPECT_EQ(logRows(kCardMaster), 0);
}

// The transfer window's refusals come from the server in the window's words, whatever the
// station checked; the whole balance may go, and a retry after a lost answer moves it once.
TEST_P(ExpenseCardRulesTest, ATransferIsRefusedInTheWindowsWordsAndAnExactOneIsStoredOnce)
{
    const QString kCardC = u"C20002"_s;
    // Adds a disabled consumption card and a usable member card, both with a zero balance, to
    // serve as unfit parties on either side of a transfer.
    store().exec(u"INSERT INTO T_EXPENSECARD (F_ID, F_CARDID, F_NAME, F_TYPE, F_CANCOSTMONEY, "
                 u"F_STATE, F_SHOPID, F_UniqueCode, F_MoneyIn, F_MoneyOut) VALUES "
                 u"('001-E00010', ?, '丙', '消费卡', ?, '禁用', '001', '001U000010', ?, ?), "
                 u"('001-E00011', 'C20003', '丁', '会员', ?, '可用', '001', '001U000011', ?, ?)"_s,
                 {kCardC, money(Currency()), money(Currency()), money(Currency()),
                  money(Currency()), money(Currency()), money(Currency())});
    struct Case
    {
        const char* what;
        QString out;
        QString in;
        Currency money;
        // Text that the refusal has to contain. It tells apart cases that would otherwise all just
        // fail.
        QString words;
    };
    const Case cases[] = {
        {"to itself", kCardMaster, kCardMaster, Currency(10), u"转出卡和转入卡不能相同"_s},
        {"disabled in card", kCardMaster, kCardC, Currency(10), u"不允许给禁用的消费卡转钱!"_s},
        {"disabled out card", kCardC, kCardB, Currency(10),
         u"消费卡[C20002]处于禁用状态,请先对消费卡进行激活"_s},
        {"member in card", kCardMaster, u"C20003"_s, Currency(10), u"不允许给会员卡转钱!"_s},
        {"member out card", u"C20003"_s, kCardB, Currency(10), u"不允许给会员卡转钱!"_s},
        {"more than the balance", kCardMaster, kCardB, Currency(101),
         u"转入金额不能大于转出卡的可用金额"_s},
        {"nothing", kCardMaster, kCardB, Currency(), u"转入金额必须大于0"_s},
    };
    for (const Case& c : cases) {
        QString message;
        // A transfer to itself has a single card to send, so only its outgoing total is edited.
        // The other cases send both cards with matching sums. A disabled or member card that pays
        // out holds 0 and so claims -10; the expected words then show that its state or type is
        // reported rather than its balance.
        const OleVariant cards =
            c.out == c.in ? cardsChanged({{c.out, {{u"F_MoneyOut"_s, c.money}}}})
                          : cardsChanged({{c.out,
                                           {{u"F_CANCOSTMONEY"_s, stored(c.out) - c.money},
                                            {u"F_MoneyOut"_s, c.money}}},
                                          {c.in,
                                           {{u"F_CANCOSTMONEY"_s, stored(c.in) + c.money},
                                            {u"F_MoneyIn"_s, c.money}}}});
        EXPECT_NE(
            transfer(a.get(), transferRow(u"001-MC0301"_s, c.out, c.in, c.money), cards, message),
            0)
            << c.what;
        // Being refused is not enough: a case turned down for some other reason fails here.
        EXPECT_TRUE(message.contains(c.words)) << c.what << ": " << message.toStdString();
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDMONEYCHANGE"_s), 0);
    EXPECT_EQ(stored(kCardMaster), Currency(100));

    // The exact balance: the out card ends at 0, and the same transfer sent again (its answer
    // was lost) is done already.
    const OleVariant row = transferRow(u"001-MC0302"_s, kCardMaster, kCardB, Currency(100));
    // Row and cards are built once and sent twice, so the repeat is identical down to the time and
    // the old balances.
    const OleVariant cards = cardsChanged(
        {{kCardMaster, {{u"F_CANCOSTMONEY"_s, Currency()}, {u"F_MoneyOut"_s, Currency(100)}}},
         {kCardB, {{u"F_CANCOSTMONEY"_s, Currency(100)}, {u"F_MoneyIn"_s, Currency(100)}}}});
    QString message;
    ASSERT_EQ(transfer(a.get(), row, cards, message), 0) << message.toStdString();
    // By now the store holds 0 and 100, while the packet still shows the balances from before the
    // first send. The repeat can only succeed if the server recognises the transfer as already
    // done.
    EXPECT_EQ(transfer(b.get(), row, cards, message), 0) << message.toStdString();
    EXPECT_EQ(stored(kCardMaster), Currency());
    EXPECT_EQ(stored(kCardB), Currency(100));
    EXPECT_EQ(stored(kCardMaster, u"F_MoneyOut"_s), Currency(100));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDMONEYCHANGE"_s), 1);
    EXPECT_EQ(logRows(kCardMaster), 1);
    EXPECT_EQ(logRows(kCardB), 1);
}

// Random transfers (some retried under their id), bindings of free cards to a master
// (some retried), unbindings and bookings: every card ends as its start plus its card-log
// rows, and the cards together lose exactly what the bookings took.
TEST_P(ExpenseCardRulesTest, TheCardLedgerHoldsThroughTransfersBindingsAndBookings)
{
    // The order in this list matters: positions 0 and 1 are the master and B, and the three cards
    // added below take positions 2 to 4, which is where the binding and unbinding steps pick from.
    QStringList cards{kCardMaster, kCardB};
    for (int i = 1; i <= 3; ++i) {
        const QString number = u"C3000%1"_s.arg(i);
        // The three cards get 20, 40 and 60, so that binding one of them has a balance to move.
        store().exec(u"INSERT INTO T_EXPENSECARD (F_ID, F_CARDID, F_NAME, F_TYPE, "
                     u"F_CANCOSTMONEY, F_CURRENTUSEDMONEY, F_SUPPLEMENTTOTALMONEY, F_STATE, "
                     u"F_SHOPID, F_IsAvaliable, F_Version, F_UniqueCode, F_MoneyIn, F_MoneyOut) "
                     u"VALUES (?, ?, '从', '消费卡', ?, ?, ?, '可用', '001', 1, 0, ?, ?, ?)"_s,
                     {u"001-E0030%1"_s.arg(i), number, money(Currency(20 * i)), money(Currency()),
                      money(Currency()), u"001U00030%1"_s.arg(i), money(Currency()),
                      money(Currency())});
        cards << number;
    }
    setBalance(kCardB, Currency(60));
    std::map<QString, Currency> start;
    Currency total;
    // Records the start only after all the direct writes. The five cards begin with 100 + 60 + 20
    // + 40 + 60 = 280 in total.
    for (const QString& card : cards) {
        start[card] = stored(card);
        total += start[card];
    }
    TMasterSlaveRelationRuleClient relations(a.get());
    Currency booked;
    std::mt19937 random(20261228);
    for (int step = 0; step < 60; ++step) {
        QString message;
        int errors = -1;
        const int op = step > 0 && random() % 5 == 0 ? step - 1 : step; // a retry keeps its id
        // Both ends are drawn independently, so they can be the same card, or a slave that an
        // earlier step left disabled. Such steps may be refused; the checks after the loop hold
        // either way.
        const QString from = cards.at(int(random() % cards.size()));
        const QString to = cards.at(int(random() % cards.size()));
        switch (random() % 4) {
        case 0: { // booked on a card that pays (a slave from its master)
            // The card drawn need not be the one that pays, since a bound slave spends from its
            // master. Comparing the sum of all cards before and after shows what was really taken.
            // A repeat that the server recognises changes nothing and adds 0, so no booking is
            // counted twice.
            const auto all = [&] {
                Currency sum;
                for (const QString& c : cards)
                    sum += stored(c);
                return sum;
            };
            // Has to be read before the call; taken afterwards, the difference would be zero.
            const Currency before = all();
            if (book(random() % 2 ? a.get() : b.get(), from,
                     consumption({{u"LB%1"_s.arg(op), Currency(int(random() % 15) + 1)}}),
                     message) == 0)
                booked += before - all();
            break;
        }
        case 1: { // a transfer from what the station read
            const Currency amount(int(random() % 30) + 1);
            transfer(random() % 2 ? a.get() : b.get(),
                     transferRow(u"001-ML%1"_s.arg(op, 4, 10, QChar(u'0')), from, to, amount),
                     cardsChanged({{from,
                                    {{u"F_CANCOSTMONEY"_s, stored(from) - amount},
                                     {u"F_MoneyOut"_s, stored(from, u"F_MoneyOut"_s) + amount}}},
                                   {to,
                                    {{u"F_CANCOSTMONEY"_s, stored(to) + amount},
                                     {u"F_MoneyIn"_s, stored(to, u"F_MoneyIn"_s) + amount}}}}),
                     message);
            break;
        }
        case 2: { // a free card bound to B, its balance moved
            // Skips the master and B, so B is never bound to itself. The card drawn may already be
            // bound, in which case the request is one more that the server has to deal with.
            const QString slave = cards.at(2 + int(random() % 3));
            const Currency held = stored(slave);
            TClientDataSet binding;
            define(binding, {{u"F_ID", ftString, {}},
                             {u"F_MasterCARDID", ftString, {}},
                             {u"F_SlaveCARDID", ftString, {}},
                             {u"F_LimitMoney", ftCurrency, {}},
                             {u"F_SHOPID", ftString, {}}});
            binding.AppendRecord({OleVariant(u"001-RL%1"_s.arg(op)), OleVariant(kCardB),
                                  OleVariant(slave), OleVariant(Currency(999999)),
                                  OleVariant(kCardShop)});
            TClientDataSet moves;
            define(moves, {{u"F_ID", ftString, {}},
                           {u"F_OutCardID", ftString, {}},
                           {u"F_InCardID", ftString, {}},
                           {u"F_Money", ftCurrency, {}}});
            // An empty card has nothing to hand over, so its binding is sent with the relation
            // alone, without money rows or changed cards.
            if (held > Currency())
                moves.AppendRecord({OleVariant(u"001-MR%1"_s.arg(op)), OleVariant(slave),
                                    OleVariant(kCardB), OleVariant(held)});
            // Slave and master change together. With 40 on the slave and 60 on B, for example, the
            // packet asks for 0 and 100 and raises the slave's outgoing and B's incoming total by
            // 40.
            const OleVariant changed =
                held > Currency()
                    ? cardsChanged({{slave,
                                     {{u"F_CANCOSTMONEY"_s, Currency()},
                                      {u"F_MoneyOut"_s, stored(slave, u"F_MoneyOut"_s) + held}}},
                                    {kCardB,
                                     {{u"F_CANCOSTMONEY"_s, stored(kCardB) + held},
                                      {u"F_MoneyIn"_s, stored(kCardB, u"F_MoneyIn"_s) + held}}}})
                    : OleVariant();
            relations.Save(binding.Delta(), changed,
                           held > Currency() ? moves.Delta() : OleVariant(), errors, message);
            break;
        }
        default: { // unbound: the slave stays disabled and empty
            relations.DeleteBySlaveID(cards.at(2 + int(random() % 3)));
            break;
        }
        }
    }
    std::map<QString, Currency> startCopy = start;
    int rows = 0;
    Currency now;
    // Checks each card against its own log as expectLedger does, and also adds up the balances for
    // the comparison over all five cards.
    for (const QString& card : cards) {
        SCOPED_TRACE(card.toStdString());
        Currency moved;
        QSqlQuery q = store().exec(u"SELECT F_OLDMONEY, F_CURMONEY FROM T_EXPENSECARDLOG "
                                   u"WHERE F_ExpenseCardID = ? AND F_OLDMONEY IS NOT NULL"_s,
                                   {card});
        while (q.next()) {
            moved += store().driver().readMoney(q.value(1)).value_or(Currency()) -
                     store().driver().readMoney(q.value(0)).value_or(Currency());
            ++rows;
        }
        EXPECT_EQ(stored(card), startCopy[card] + moved);
        EXPECT_GE(stored(card), Currency());
        now += stored(card);
    }
    EXPECT_GT(rows, 10) << "the sequence moved money";
    // Transfers and bindings only shift money between these cards, so their sum can fall only
    // through bookings: 280 less what was booked.
    EXPECT_EQ(now, total - booked);
    // Ids beginning with 001-MR are given only to money moved by a binding. At least one such row
    // proves that this path ran with a balance and not just with empty cards.
    EXPECT_GT(count(u"SELECT COUNT(*) FROM T_EXPENSECARDMONEYCHANGE WHERE F_ID LIKE '001-MR%'"_s),
              0)
        << "a binding moved money";
}

TEST_P(ExpenseCardRulesTest, TwoStationsTransferringFromOneCardAtOnceMoveItOnce)
{
    // Both read the master at 100 before either saves.
    const OleVariant first = cardsChanged(
        {{kCardMaster, {{u"F_CANCOSTMONEY"_s, Currency(40)}, {u"F_MoneyOut"_s, Currency(60)}}},
         {kCardB, {{u"F_CANCOSTMONEY"_s, Currency(60)}, {u"F_MoneyIn"_s, Currency(60)}}}});
    const OleVariant second = cardsChanged(
        {{kCardMaster, {{u"F_CANCOSTMONEY"_s, Currency(30)}, {u"F_MoneyOut"_s, Currency(70)}}},
         {kCardB, {{u"F_CANCOSTMONEY"_s, Currency(70)}, {u"F_MoneyIn"_s, Currency(70)}}}});
    // Each value is written by one thread and read after both are joined. The start value of -1
    // does not count as success if a call never sets it.
    std::atomic<int> stored0{-1};
    std::atomic<int> stored1{-1};
    // Each thread works through a client of its own and does no checking itself; the results are
    // compared on the main thread after the joins.
    std::thread one([&] {
        QString m;
        stored0 = transfer(a.get(), transferRow(u"001-MC0201"_s, kCardMaster, kCardB, Currency(60)),
                           first, m);
    });
    std::thread two([&] {
        QString m;
        stored1 = transfer(b.get(), transferRow(u"001-MC0202"_s, kCardMaster, kCardB, Currency(70)),
                           second, m);
    });
    one.join();
    two.join();
    // The transfers ask for 60 and 70, together 130 out of 100, so both cannot stand. Whichever is
    // saved first, the other still shows an old balance of 100 that is no longer true. Which one
    // wins is left open.
    EXPECT_EQ((stored0 == 0) + (stored1 == 0), 1);
    // Holds for either winner, 40 + 60 or 30 + 70, and fails if money was created or lost.
    EXPECT_EQ(stored(kCardMaster) + stored(kCardB), Currency(100));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDMONEYCHANGE"_s), 1);
}

TEST_P(ExpenseCardRulesTest, ARechargeAddsOnceAndARefundZeroesAndDisablesTheCard)
{
    TExpenseSupplementRuleClient supplements(a.get());
    // Builds a recharge or refund record for B. The time is taken at each call, so a record built
    // again under the same id can differ from the first in its time and still has to be recognised
    // as the same one.
    auto record = [](const QString& id, const QString& type, Currency m) {
        return inserted({{{u"F_ID", ftString, OleVariant(id)},
                          {u"F_ExpenseCardID", ftString, OleVariant(kCardB)},
                          {u"F_Money", ftCurrency, OleVariant(m)},
                          {u"F_PayType", ftString, OleVariant(u"现金"_s)},
                          {u"F_DATETIME", ftDateTime, OleVariant(Clock::now())},
                          {u"F_USERID", ftString, OleVariant(u"admin"_s)},
                          {u"F_SHOPID", ftString, OleVariant(kCardShop)},
                          {u"F_TYPE", ftString, OleVariant(type)}}});
    };
    // The payment row refers to its record through F_ExpenseSupplementID and covers the full 80.
    const OleVariant payment =
        inserted({{{u"F_ID", ftString, OleVariant(u"001-SP0001"_s)},
                   {u"F_ExpenseSupplementID", ftString, OleVariant(u"001-ES0001"_s)},
                   {u"F_TYPE", ftString, OleVariant(u"现金"_s)},
                   {u"F_MONEY", ftCurrency, OleVariant(Currency(80))}}});
    const OleVariant card = cardsChanged(
        {{kCardB,
          {{u"F_CANCOSTMONEY"_s, Currency(80)}, {u"F_SUPPLEMENTTOTALMONEY"_s, Currency(80)}}}});
    int errors = -1;
    QString message;
    supplements.Save(record(u"001-ES0001"_s, u"充值"_s, Currency(80)), card, payment, QString(),
                     true, errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(stored(kCardB), Currency(80));
    // The retry of the same record is done already and adds nothing.
    supplements.Save(record(u"001-ES0001"_s, u"充值"_s, Currency(80)), card, payment, QString(),
                     true, errors, message);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(stored(kCardB), Currency(80));
    EXPECT_EQ(logRows(kCardB), 1);

    // The card is read after the recharge, so the old balance in the delta is 80. One delta serves
    // both refund attempts below, because the refused one leaves the card unchanged.
    TClientDataSet refund;
    refund.SetData(TExpenseCardRuleClient(a.get()).GetByCardID(kCardB));
    refund.Edit();
    refund.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(Currency());
    refund.FieldByName(u"F_STATE")->SetAsString(u"禁用"_s);
    refund.Post();
    // A refund of less than the balance is refused.
    supplements.Save(record(u"001-ES0002"_s, u"退款"_s, Currency(50)), refund.Delta(), OleVariant(),
                     kCardB, true, errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_EQ(stored(kCardB), Currency(80));
    // Paid back as cash 60 and bank 20.
    const OleVariant paidBack =
        inserted({{{u"F_ID", ftString, OleVariant(u"001-SP0003"_s)},
                   {u"F_ExpenseSupplementID", ftString, OleVariant(u"001-ES0003"_s)},
                   {u"F_TYPE", ftString, OleVariant(u"现金"_s)},
                   {u"F_MONEY", ftCurrency, OleVariant(Currency(60))}},
                  {{u"F_ID", ftString, OleVariant(u"001-SP0004"_s)},
                   {u"F_ExpenseSupplementID", ftString, OleVariant(u"001-ES0003"_s)},
                   {u"F_TYPE", ftString, OleVariant(u"银行卡"_s)},
                   {u"F_MONEY", ftCurrency, OleVariant(Currency(20))}}});
    supplements.Save(record(u"001-ES0003"_s, u"退款"_s, Currency(80)), refund.Delta(), paidBack,
                     kCardB, true, errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(stored(kCardB), Currency());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARD WHERE F_CARDID = ? AND F_STATE = '禁用'"_s,
                    {kCardB}),
              1);
    // One row for the recharge and one for the refund. Neither the retry nor the refused refund
    // added any.
    EXPECT_EQ(logRows(kCardB), 2);
}

TEST_P(ExpenseCardRulesTest, ApplyCheckoutSettlesTwoBillsInOneCheckoutAndARetryChangesNothing)
{
    QString message;
    // The first bill comes from a normal booking, so its 20 leave the card at once: 100 - 20 = 80.
    ASSERT_EQ(book(a.get(), kCardMaster, consumption({{u"001-BK0301"_s, Currency(20)}}), message),
              0)
        << message.toStdString();
    // A second bill of the master, its line added by order entry and not yet paid.
    store().exec(
        u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_AMOUNT, F_ISSTROKECARD, "
        u"F_ExpenseCardID) VALUES ('001-BX0001', '001', ?, 1, 0, ?)"_s,
        {storeValue(store().driver(), OleVariant(Clock::now()), CatalogueFieldType::DateTime),
         kCardMaster});
    // This line is written directly and has taken nothing from the card yet. Of its 35 a coupon
    // covers 5, so 30 are still owed.
    store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_GATHERINGSUM, "
                 u"F_TICKETMONEY, F_ISPROMOTION, F_ISTOGO, F_ISPRESENT, F_CANREBATE, F_ISTIME, "
                 u"F_ISSTORAGE, F_ISADDCLOCK, F_ISROOMCOST, F_ISPRIOR) VALUES ('001-BX0101', "
                 u"'001-BX0001', '0001', ?, ?, 0, 0, 0, 1, 0, 0, 0, 0, 0)"_s,
                 {money(Currency(35)), money(Currency(5))});
    // The booking opened its bill under an id chosen by the server. Excluding the bill inserted
    // above leaves that one.
    QSqlQuery q = store().exec(
        u"SELECT F_ID FROM T_RECEIVE WHERE F_ExpenseCardID = ? AND F_ID <> '001-BX0001'"_s,
        {kCardMaster});
    ASSERT_TRUE(q.next());
    const QString booked = q.value(0).toString();
    q.finish();
    // The bills go to ApplyCheckout as one text, with each id in single quotes and a comma between
    // them.
    const QString ids = u"'%1','001-BX0001'"_s.arg(booked);
    int errors = -1;
    TExpenseCardRuleClient(a.get()).ApplyCheckout(ids, userInfo(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // The booked 20 was taken at booking; the checkout takes the 30 the other bill owes.
    EXPECT_EQ(stored(kCardMaster), Currency(50));
    EXPECT_EQ(logRows(kCardMaster), 2);
    EXPECT_EQ(count(u"SELECT COUNT(DISTINCT F_CHECKOUTID) FROM T_RECEIVE WHERE F_ID IN (?, ?) "
                    u"AND F_CHECKOUTID IS NOT NULL AND F_CHECKOUTID <> ''"_s,
                    {booked, u"001-BX0001"_s}),
              1);
    QSqlQuery c = store().exec(u"SELECT F_ID, F_GATHERINGSUM FROM T_CHECKOUT WHERE F_TYPE = "
                               u"'消费卡'"_s);
    ASSERT_TRUE(c.next());
    // The checkout covers both bills in full, 20 + 30 = 50, including what was paid at booking.
    // That the card also has 50 left is a coincidence of the numbers.
    EXPECT_EQ(store().driver().readMoney(c.value(1)), Currency(50));
    TClientDataSet checkout;
    checkout.SetData(TExpenseCardRuleClient(a.get()).GetCheckoutByID(c.value(0).toString()));
    EXPECT_EQ(checkout.FieldByName(u"F_ExpenseCardID")->AsString(), kCardMaster);
    TClientDataSet lines;
    lines.SetData(TExpenseCardRuleClient(a.get()).GetConsumeByCheckOutID(c.value(0).toString()));
    // Each bill has one line, so two lines under this checkout show that both bills belong to it.
    EXPECT_EQ(lines.RecordCount(), 2);
    c.finish();

    // Unlike a repeated booking, a repeated checkout is not answered as done: it is refused with
    // the words that the bill is already checked out, and neither money nor checkouts change.
    TExpenseCardRuleClient(b.get()).ApplyCheckout(ids, userInfo(), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_TRUE(message.contains(u"该单已结账"_s)) << message.toStdString();
    EXPECT_EQ(stored(kCardMaster), Currency(50));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 1);
}

TEST_P(ExpenseCardRulesTest, AFaultBeforeTheCommitLeavesNoBillCheckedOutAndNoBalanceMoved)
{
    // The trigger below is written in SQLite's own syntax, so the test is skipped on the other
    // dialect.
    if (GetParam() != Dialect::Sqlite)
        GTEST_SKIP() << "the fault is a SQLite trigger";
    QString message;
    ASSERT_EQ(book(a.get(), kCardMaster, consumption({{u"001-BK0401"_s, Currency(20)}}), message),
              0);
    // An order-entry line not yet paid, so the checkout moves money.
    QSqlQuery q = store().exec(u"SELECT F_RECEIVEID FROM T_CONSUME WHERE F_ID = '001-BK0401'"_s);
    ASSERT_TRUE(q.next());
    const QString bill = q.value(0).toString();
    q.finish();
    // The booking paid 20 for this line. Raising its sum to 45 leaves 45 - 20 = 25 owed, which
    // gives the checkout a reason to write to the card log.
    store().exec(u"UPDATE T_CONSUME SET F_GATHERINGSUM = ? WHERE F_ID = '001-BK0401'"_s,
                 {money(Currency(45))});
    // Makes any insert into the card log fail, so the checkout breaks off in the middle of its
    // work and everything it wrote before has to be rolled back. The trigger must come after the
    // booking above, which writes a log row of its own.
    store().exec(u"CREATE TRIGGER kiv_test_fault BEFORE INSERT ON T_EXPENSECARDLOG BEGIN "
                 u"SELECT RAISE(ABORT, 'injected fault'); END"_s);
    int errors = -1;
    TExpenseCardRuleClient(a.get()).ApplyCheckout(u"'%1'"_s.arg(bill), userInfo(), errors, message);
    EXPECT_NE(errors, 0);
    // Removed before the second attempt, which would otherwise run into the same fault.
    store().exec(u"DROP TRIGGER kiv_test_fault"_s);
    // 80 is the balance after the booking. Neither the 25 nor a checkout row nor a mark on the
    // bill may remain from the failed attempt.
    EXPECT_EQ(stored(kCardMaster), Currency(80));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = ? AND (F_CHECKOUTID IS NULL OR "
                    u"F_CHECKOUTID = '')"_s,
                    {bill}),
              1);
    // Without the fault the same checkout goes through and takes the 25 still owed.
    TExpenseCardRuleClient(a.get()).ApplyCheckout(u"'%1'"_s.arg(bill), userInfo(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // 80 - 25 = 55. The bill was left open by the failure, so the same request can still settle
    // it.
    EXPECT_EQ(stored(kCardMaster), Currency(55));
}

TEST_P(ExpenseCardRulesTest, BindingASlaveMovesItsBalanceToTheMasterAndRefusesABadBinding)
{
    setBalance(kCardB, Currency(40));
    auto relation = [](const QString& id, const QString& master, const QString& slave) {
        return inserted({{{u"F_ID", ftString, OleVariant(id)},
                          {u"F_MasterCARDID", ftString, OleVariant(master)},
                          {u"F_SlaveCARDID", ftString, OleVariant(slave)},
                          {u"F_LimitMoney", ftCurrency, OleVariant(Currency(999999))},
                          {u"F_SHOPID", ftString, OleVariant(kCardShop)}}});
    };
    auto moneyRow = [](const QString& id, const QString& out, const QString& in, Currency m) {
        return inserted({{{u"F_ID", ftString, OleVariant(id)},
                          {u"F_OutCardID", ftString, OleVariant(out)},
                          {u"F_InCardID", ftString, OleVariant(in)},
                          {u"F_Money", ftCurrency, OleVariant(m)},
                          {u"F_REMARK", ftString, OleVariant(u"主从卡绑定,自动转出到主卡"_s)}}});
    };
    // The slave's side as the station sends it: balance set to zero, and the unique code of the
    // master's group taken over. The master's own row is not part of the packet.
    TClientDataSet slave;
    slave.SetData(TExpenseCardRuleClient(a.get()).GetByCardID(kCardB));
    slave.Edit();
    slave.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(Currency());
    slave.FieldByName(u"F_UniqueCode")->SetAsString(u"001U000001"_s);
    slave.Post();
    TMasterSlaveRelationRuleClient relations(a.get());
    int errors = -1;
    QString message;
    // A slave as master, or the master's own balance forged, is refused.
    relations.Save(relation(u"001-R00009"_s, kCardSlave, kCardB), slave.Delta(),
                   moneyRow(u"001-MC0901"_s, kCardB, kCardSlave, Currency(40)), errors, message);
    EXPECT_NE(errors, 0);
    relations.Save(relation(u"001-R00009"_s, kCardMaster, kCardB), slave.Delta(),
                   moneyRow(u"001-MC0901"_s, kCardB, kCardMaster, Currency(39)), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_EQ(stored(kCardB), Currency(40));

    // The ids of the refused attempts are used again, which works only if those attempts stored
    // nothing under them.
    relations.Save(relation(u"001-R00009"_s, kCardMaster, kCardB), slave.Delta(),
                   moneyRow(u"001-MC0901"_s, kCardB, kCardMaster, Currency(40)), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(stored(kCardB), Currency());
    // 100 + 40 = 140. The packet held only the slave's card, so the server had to work out the
    // master's new balance itself.
    EXPECT_EQ(stored(kCardMaster), Currency(140));
    EXPECT_EQ(logRows(kCardB), 1);
    EXPECT_EQ(logRows(kCardMaster), 1);
    EXPECT_EQ(relations.GetMasterIDBySlaveID(kCardB), kCardMaster);
    EXPECT_TRUE(relations.IsExistSlaveCardID(kCardB));
    EXPECT_EQ(TExpenseCardRuleClient(a.get()).GetMasterCardIdByCardId(kCardB), kCardMaster);
    // Bound once only.
    relations.Save(relation(u"001-R00010"_s, kCardMaster, kCardB), OleVariant(), OleVariant(),
                   errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_TRUE(relations.DeleteBySlaveID(kCardB));
    // The relation is already gone, so a second removal reports that it found nothing to remove.
    EXPECT_FALSE(relations.DeleteBySlaveID(kCardB));
    EXPECT_TRUE(relations.GetMasterIDBySlaveID(kCardB).isEmpty());
}

// Two slaves of 30 and 50 bound to a master of 100 in one save: two transfer rows, both
// slaves empty, the master at 180, a card-log row per change; the retry binds nothing again,
// and the unbound slave is left disabled without the group's code.
TEST_P(ExpenseCardRulesTest, BindingTwoSlavesOf30And50ToAMasterOf100LeavesItAt180)
{
    // A master of its own, without slaves.
    store().exec(u"DELETE FROM T_MASTERSLAVERELATION"_s);
    setBalance(kCardSlave, Currency(30));
    setBalance(kCardB, Currency(50));
    // Without a WHERE clause this resets the totals of every card, so that the totals checked
    // below consist only of what this binding moved.
    store().exec(u"UPDATE T_EXPENSECARD SET F_MoneyOut = ?, F_MoneyIn = ?"_s,
                 {money(Currency()), money(Currency())});
    TClientDataSet relationRows;
    define(relationRows, {{u"F_ID", ftString, {}},
                          {u"F_MasterCARDID", ftString, {}},
                          {u"F_SlaveCARDID", ftString, {}},
                          {u"F_LimitMoney", ftCurrency, {}},
                          {u"F_SHOPID", ftString, {}}});
    TClientDataSet moneyRows;
    define(moneyRows, {{u"F_ID", ftString, {}},
                       {u"F_OutCardID", ftString, {}},
                       {u"F_InCardID", ftString, {}},
                       {u"F_Money", ftCurrency, {}},
                       {u"F_OutCanCostMoney", ftCurrency, {}},
                       {u"F_InCanCostMoney", ftCurrency, {}},
                       {u"F_REMARK", ftString, {}}});
    int n = 0;
    Currency total;
    // The running total gives each money row the master's balance just before that row: 100 for
    // the first slave and 100 + 30 = 130 for the second.
    for (const auto& [slave, held] :
         {std::pair{kCardSlave, Currency(30)}, std::pair{kCardB, Currency(50)}}) {
        ++n;
        relationRows.AppendRecord({OleVariant(u"001-R0010%1"_s.arg(n)), OleVariant(kCardMaster),
                                   OleVariant(slave), OleVariant(Currency(999999)),
                                   OleVariant(kCardShop)});
        moneyRows.AppendRecord({OleVariant(u"001-MC100%1"_s.arg(n)), OleVariant(slave),
                                OleVariant(kCardMaster), OleVariant(held), OleVariant(held),
                                OleVariant(Currency(100) + total),
                                OleVariant(u"主从卡绑定,自动转出到主卡"_s)});
        total += held;
    }
    // The master appears once with the result of both moves, 100 + 30 + 50 = 180 and 80 received,
    // and not once for each slave.
    const OleVariant cards = cardsChanged(
        {{kCardSlave, {{u"F_CANCOSTMONEY"_s, Currency()}, {u"F_MoneyOut"_s, Currency(30)}}},
         {kCardB, {{u"F_CANCOSTMONEY"_s, Currency()}, {u"F_MoneyOut"_s, Currency(50)}}},
         {kCardMaster, {{u"F_CANCOSTMONEY"_s, Currency(180)}, {u"F_MoneyIn"_s, Currency(80)}}}});
    TMasterSlaveRelationRuleClient relations(a.get());
    int errors = -1;
    QString message;
    relations.Save(relationRows.Delta(), cards, moneyRows.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // The retry sends the old card balances again although they no longer match the store. It has
    // to succeed without moving or binding anything more.
    relations.Save(relationRows.Delta(), cards, moneyRows.Delta(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(stored(kCardMaster), Currency(180));
    EXPECT_EQ(stored(kCardMaster, u"F_MoneyIn"_s), Currency(80));
    for (const auto& [slave, held] :
         {std::pair{kCardSlave, Currency(30)}, std::pair{kCardB, Currency(50)}}) {
        EXPECT_EQ(stored(slave), Currency());
        EXPECT_EQ(stored(slave, u"F_MoneyOut"_s), held);
        EXPECT_EQ(logRows(slave), 1);
    }
    // Two moves into the master may be logged as one row or as two, so only a minimum is asked for
    // here; the sum of the rows is checked further down.
    EXPECT_GE(logRows(kCardMaster), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDMONEYCHANGE"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MASTERSLAVERELATION"_s), 2);
    // The limit is stored as the number the bookings read: 999999, no limit.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MASTERSLAVERELATION WHERE F_LimitMoney = 999999"_s),
              2);
    // The master's log rows add up to what it gained.
    Currency gained;
    QSqlQuery q = store().exec(u"SELECT F_OLDMONEY, F_CURMONEY FROM T_EXPENSECARDLOG WHERE "
                               u"F_ExpenseCardID = ? AND F_OLDMONEY IS NOT NULL"_s,
                               {kCardMaster});
    while (q.next())
        gained += store().driver().readMoney(q.value(1)).value_or(Currency()) -
                  store().driver().readMoney(q.value(0)).value_or(Currency());
    q.finish();
    EXPECT_EQ(gained, Currency(80));

    // Unbinding does more than drop the relation: the card is expected to end up disabled and
    // without the group's unique code.
    ASSERT_TRUE(relations.DeleteBySlaveID(kCardB));
    QSqlQuery unbound = store().exec(
        u"SELECT F_STATE, F_UniqueCode FROM T_EXPENSECARD WHERE F_CARDID = ?"_s, {kCardB});
    ASSERT_TRUE(unbound.next());
    EXPECT_EQ(unbound.value(0).toString(), u"禁用"_s);
    EXPECT_TRUE(unbound.value(1).toString().isEmpty());
}

TEST_P(ExpenseCardRulesTest, TheCardLogTakesEntriesButNoBalanceChangeThatDidNotHappen)
{
    TExpenseCardRuleClient cards(a.get());
    // An amount that is not given is sent as an empty variant, which makes the entry a plain note
    // without a change of balance.
    auto entry = [](const QString& id, std::optional<Currency> from, std::optional<Currency> to) {
        return inserted({{{u"F_ID", ftString, OleVariant(id)},
                          {u"F_ExpenseCardID", ftString, OleVariant(kCardMaster)},
                          {u"F_Content", ftString, OleVariant(u"【手牌解绑】"_s)},
                          {u"F_SHOPID", ftString, OleVariant(kCardShop)},
                          {u"F_OLDMONEY", ftCurrency, from ? OleVariant(*from) : OleVariant()},
                          {u"F_CURMONEY", ftCurrency, to ? OleVariant(*to) : OleVariant()}}});
    };
    int errors = -1;
    QString message;
    cards.SaveLog(entry(u"001-000901"_s, {}, {}), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    // Claims a step from 100 to 0 that no rule has carried out. Storing it would make the log
    // disagree with the card's balance, so it has to be refused.
    cards.SaveLog(entry(u"001-000902"_s, Currency(100), Currency()), errors, message);
    EXPECT_NE(errors, 0);
    // Only the plain note was stored.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARDLOG"_s), 1);
}

TEST_P(ExpenseCardRulesTest, LookUpsAnswerEmptyStructuresAndPages)
{
    TExpenseCardRuleClient cards(a.get());
    TClientDataSet ds;
    ds.SetData(cards.GetByID(u"-1"_s));
    EXPECT_EQ(ds.RecordCount(), 0);
    // An unknown id gives no rows but still the columns, so a caller can look up fields on the
    // empty answer.
    EXPECT_NE(ds.FindField(u"F_CANCOSTMONEY"), nullptr);
    ds.SetData(cards.GetByCardID(u"C99999"_s));
    EXPECT_EQ(ds.RecordCount(), 0);
    // The master and its slave share this code, hence two rows. B has a code of its own.
    ds.SetData(cards.GetByUniqueCode(u"001U000001"_s));
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(cards.GetUniqueCodeByCardID(kCardSlave), u"001U000001"_s);
    EXPECT_EQ(cards.GetMasterCardIdByHandBeandId(kCardTag), kCardMaster);
    EXPECT_TRUE(cards.CheckIsExpenseCardByCardId(kCardMaster));
    // The first number is the page size and the second the rows to skip. The shop has three cards,
    // so the first page has two rows and the next, after skipping two, has the one left.
    ds.SetData(cards.GetVPageByShopID(2, 0, kCardShop, false));
    EXPECT_EQ(ds.RecordCount(), 2);
    ds.SetData(cards.GetVPageByShopID(2, 2, kCardShop, false));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(u"F_CARDID")->AsString(), kCardB);
    ds.SetData(cards.GetExpenseCardInfoByCardID(kCardSlave));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_TRUE(ds.FieldByName(u"F_NAME")->AsString().contains(u"子卡"_s));
    // The slave has no money of its own, so the 100 shown here is the master's, the amount the
    // slave can draw on.
    EXPECT_EQ(ds.FieldByName(u"F_CANCOSTMONEY")->AsCurrency(), Currency(100));
}

// The hub's member cards carry their member's plate, real share and card type's name beside
// the card, and whether each is a slave.
TEST_P(ExpenseCardRulesTest, MemberCardsCarryTheirMembersPlateShareAndCardType)
{
    // Gives an existing client record the master's card number as its id, which is how the card
    // finds its member. The slave gets no such record, so its member columns are expected to stay
    // null.
    store().exec(u"UPDATE T_CLIENT SET F_ID = ?, F_CARID = ?, F_REBATE = ? WHERE F_ID = "
                 u"'A0000002'"_s,
                 {kCardMaster, u"粤B00001"_s, store().driver().moneyValue(Currency(50))});
    QSqlQuery q = store().exec(u"SELECT t.F_NAME FROM T_CARDTYPE t JOIN T_CLIENT c ON "
                               u"c.F_CARDTYPEID = t.F_ID WHERE c.F_ID = ?"_s,
                               {kCardMaster});
    ASSERT_TRUE(q.next());
    const QString typeName = q.value(0).toString();
    q.finish();
    TClientDataSet ds;
    // The search text is the common beginning of both card numbers, so one answer has to contain
    // master and slave.
    ds.SetData(TExpenseCardRuleClient(a.get()).GetVByIDNamePhoneMoveTelOtherShop(u"C1000"_s,
                                                                                 kCardShop, false));
    ASSERT_TRUE(ds.Locate(u"F_CARDID"_s, OleVariant(kCardMaster)));
    EXPECT_EQ(ds.FieldByName(u"F_CARID"_s)->AsString(), u"粤B00001"_s);
    EXPECT_EQ(ds.FieldByName(u"F_REBATE"_s)->AsCurrency(), Currency(50));
    EXPECT_EQ(ds.FieldByName(u"F_CARDTYPENAME"_s)->AsString(), typeName);
    EXPECT_EQ(ds.FieldByName(u"F_ISSLAVECARD"_s)->AsInteger(), 0);
    ASSERT_TRUE(ds.Locate(u"F_CARDID"_s, OleVariant(kCardSlave)));
    EXPECT_TRUE(ds.FieldByName(u"F_CARID"_s)->IsNull()) << "no member record of that number";
    EXPECT_EQ(ds.FieldByName(u"F_ISSLAVECARD"_s)->AsInteger(), 1);
}

TEST_P(ExpenseCardRulesTest, AnIssuedPackageIsVoidedAndRestoredAndNotDeleted)
{
    store().exec(u"INSERT INTO T_PackageTicketIssuing (F_ID, F_PackageTicketID, F_ExpenseCardID, "
                 u"F_STATE, F_SHOPID) VALUES ('001-PI0001', '001-P00001', ?, '正常', '001')"_s,
                 {kCardMaster});
    TPackageTicketRuleClient packages(a.get());
    QString message;
    // The package has been issued to a card, so deleting it has to fail and give a reason.
    EXPECT_FALSE(packages.DeleteByID(u"001-P00001"_s, message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(packages.UpdatePackageByID(u"001-PI0001"_s, message)) << message.toStdString();
    // The issued ticket is already void, and voiding it again is reported as a failure.
    // SetPackageNormalByID then restores it.
    EXPECT_FALSE(packages.UpdatePackageByID(u"001-PI0001"_s, message));
    EXPECT_TRUE(packages.SetPackageNormalByID(u"001-PI0001"_s, message));
    TClientDataSet ds;
    ds.SetData(packages.GetTicketsByPackageId(u"001-P00001"_s));
    EXPECT_EQ(ds.RecordCount(), 1);
    ds.SetData(packages.GetByCardTypeId(u"99"_s));
    EXPECT_EQ(ds.RecordCount(), 0);
}

// Runs the suite once per dialect. Googletest expands the instantiation when the tests are
// registered at run time, so the TEST_P cases defined after this line are included too.
KIV_INSTANTIATE_FOR_DIALECTS(ExpenseCardRulesTest);

namespace {

// The desk's user of shop 001 without the rights named, logged in on a station of his own.
std::unique_ptr<RpcClient> deskWithout(TestServer& server, std::initializer_list<int> aRights)
{
    // One character per right, numbered from 1, so right 166 is at index 165. Only numbers from 1
    // to 307 are valid here; a right is taken away by setting its character to '0'.
    QString rights(307, u'6');
    for (int r : aRights)
        rights[r - 1] = u'0';
    Store& s = server.server().store();
    // Removing the user first lets one test call this helper several times. The give-back test
    // goes on using its first client after a second call has replaced the row, so it depends on
    // the rights being those from that client's login.
    s.exec(u"DELETE FROM T_USER WHERE F_USERNAME = 'desk'"_s);
    s.exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
           u"F_SHOPID) VALUES ('desk', ?, ?, 0, '001')"_s,
           {hashUserPassword(u"desk-pw"_s), rights});
    return server.openClient(u"desk"_s, u"desk-pw"_s);
}

} // namespace

// Consumption given back by a negative count: the server asks the rights itself (a lent
// right will do, once) and keeps what one card got back per business day within 5000.
TEST_P(ExpenseCardRulesTest, ConsumptionGivenBackNeedsItsRightsAndStaysWithinTheDaysLimit)
{
    // Between the business day's end (03:00) and the next day's start (08:00): what is given
    // back in those hours counts for the coming day, not for none.
    ScopedFixedClock clock(QDateTime(QDate(2026, 12, 5), QTime(3, 30)));
    setBalance(kCardMaster, Currency(100));
    auto noRefund = deskWithout(*server, {166});
    struct Case
    {
        const char* what;
        RpcClient* station;
        int amount;
        bool booked;
        const char16_t* refusal;
    };
    auto noMany = deskWithout(*server, {295});
    // The order matters, because the amounts given back add up over the day: 1 and then 4999 make
    // exactly 5000, which is still allowed, and one more would make 5001. The refused cases must
    // not count towards the sum.
    const Case cases[] = {
        {"-1 without right 166", noRefund.get(), -1, false, u"您没有权限进行退消费操作!"},
        {"-1 with 166 only", noMany.get(), -1, true, nullptr},
        {"-2 without right 295", noMany.get(), -2, false, u"您没有权限进行改负数量退消费操作!"},
        {"-4999 with both", a.get(), -4999, true, nullptr},
        {"one more than 5000 a day", a.get(), -1, false, u"您退消费的累计金额已大于5000"},
    };
    Currency balance(100);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString message;
        const int errors =
            book(c.station, kCardMaster,
                 consumption({{u"001-RB%1"_s.arg(++n), Currency(c.amount)}}), message);
        if (c.booked) {
            EXPECT_EQ(errors, 0) << message.toStdString();
            // The amounts are negative, so subtracting them raises the expected balance: 100 + 1 +
            // 4999 = 5100 after the accepted cases.
            balance -= Currency(c.amount);
        } else {
            EXPECT_NE(errors, 0);
            // Reached only for refused cases. The accepted ones have no refusal text, and it must
            // not be read for them.
            EXPECT_TRUE(message.contains(QString::fromUtf16(c.refusal))) << message.toStdString();
        }
        EXPECT_EQ(stored(kCardMaster), balance);
    }
    EXPECT_EQ(logRows(kCardMaster), 2);
    // A right lent by the administrator lets the next booking through once.
    int state = 0;
    // The administrator's name and password lend right 166 to a station whose user lacks it.
    ASSERT_TRUE(noRefund->invoke(TUserRule::CheckUserAccredit, u"admin"_s,
                                 QString::fromUtf16(TestServer::AdminPassword), 166, false, state));
    // Raises the day's limit to 5010. With 5000 already given back, the next booking would
    // otherwise fail on the limit, and the lent right could not be seen to work.
    store().exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES ('001', "
                 u"'ExpenseCardRefundLimit', '5010')"_s);
    QString message;
    EXPECT_EQ(
        book(noRefund.get(), kCardMaster, consumption({{u"001-RB90"_s, Currency(-1)}}), message), 0)
        << message.toStdString();
    // The lent right was used up by the booking before, so the same station is refused again.
    EXPECT_NE(
        book(noRefund.get(), kCardMaster, consumption({{u"001-RB91"_s, Currency(-1)}}), message),
        0);
    EXPECT_EQ(stored(kCardMaster), balance + Currency(1));
}

// Two stations booking the card's last 50 at once: one booking stands.
TEST_P(ExpenseCardRulesTest, TwoBookingsForTheCardsLastFiftyStoreOne)
{
    setBalance(kCardMaster, Currency(50));
    // Counts the successful answers of both threads. It is atomic because both may add to it at
    // the same moment.
    std::atomic<int> booked{0};
    std::thread other([&] {
        QString message;
        if (book(b.get(), kCardMaster, consumption({{u"001-LF0002"_s, Currency(50)}}), message) ==
            0)
            ++booked;
    });
    QString message;
    if (book(a.get(), kCardMaster, consumption({{u"001-LF0001"_s, Currency(50)}}), message) == 0)
        ++booked;
    other.join();
    // Either booking alone uses up the 50, and both together would leave -50. Exactly one may
    // succeed, whichever comes first.
    EXPECT_EQ(booked.load(), 1);
    EXPECT_EQ(stored(kCardMaster), Currency());
    EXPECT_EQ(logRows(kCardMaster), 1);
}

// Binding bills the default item on the card for the tag and binds it in the same
// transaction: of two stations binding one free tag to two cards, one binding stands.
TEST_P(ExpenseCardRulesTest, ATagIsBoundOnceWhateverTwoStationsDo)
{
    setBalance(kCardB, Currency(50));
    // Picks the first visible tag that is still free. COALESCE treats a null and an empty card
    // number alike as not bound.
    QSqlQuery q = store().exec(
        u"SELECT F_ID FROM T_HANDBRAND WHERE F_SHOPID = '001' AND COALESCE(F_ISHIDE, 0) = 0 AND "
        u"COALESCE(F_BindExpenseCardID, '') = '' ORDER BY F_ID"_s);
    ASSERT_TRUE(q.next());
    const QString tag = q.value(0).toString();
    q.finish();
    // Bills a line of 5 on the card and binds the tag to it in one call. The tag is the same for
    // both stations, while card and line id differ, so only the tag can bring them into conflict.
    auto bind = [&](RpcClient* station, const QString& card, const QString& line,
                    QString& message) {
        int errors = -1;
        TExpenseCardRuleClient(station).BillingByHandBrandId(
            card, tag, consumption({{line, Currency(5)}}), userInfo(tag), OleVariant(), errors,
            message);
        return errors;
    };
    std::atomic<int> bound{0};
    std::thread other([&] {
        QString message;
        if (bind(b.get(), kCardB, u"001-TB0002"_s, message) == 0)
            ++bound;
    });
    QString message;
    if (bind(a.get(), kCardMaster, u"001-TB0001"_s, message) == 0)
        ++bound;
    other.join();
    EXPECT_EQ(bound.load(), 1);
    // 100 + 50 - 5 = 145: the binding that lost must not have billed its item either.
    EXPECT_EQ(stored(kCardMaster) + stored(kCardB), Currency(145));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HANDBRAND WHERE F_ID = ? AND "
                    u"F_BindExpenseCardID IN (?, ?)"_s,
                    {tag, kCardMaster, kCardB}),
              1);
    // A tag bound already, to this card or another, is refused and moves nothing.
    for (const QString& t : {kCardTag, tag}) {
        int errors = -1;
        TExpenseCardRuleClient(a.get()).BillingByHandBrandId(
            kCardB, t, consumption({{u"001-TB0003"_s, Currency(1)}}), userInfo(t), OleVariant(),
            errors, message);
        EXPECT_NE(errors, 0) << t.toStdString();
        EXPECT_TRUE(message.contains(u"不能重复绑定"_s)) << message.toStdString();
    }
    EXPECT_EQ(stored(kCardMaster) + stored(kCardB), Currency(145));
    // Unbinding checks the tag's bill out and frees it for the next card.
    const QString owner = stored(kCardB) == Currency(45) ? kCardB : kCardMaster;
    int errors = -1;
    TExpenseCardRuleClient(a.get()).CheckOutByHandBrandId(tag, userInfo(tag), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HANDBRAND WHERE F_ID = ? AND "
                    u"COALESCE(F_BindExpenseCardID, '') = ''"_s,
                    {tag}),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ExpenseCardID = ? AND "
                    u"F_HANDBRANDID = ? AND (F_CHECKOUTID IS NULL OR F_CHECKOUTID = '')"_s,
                    {owner, tag}),
              0);
    // Bound again without a default item: the tag is bound and nothing is booked.
    const Currency before = stored(kCardB);
    // Here a packet with no lines is accepted, unlike in a plain booking, because binding the tag
    // is already a result.
    TExpenseCardRuleClient(a.get()).BillingByHandBrandId(
        kCardB, tag, consumption({}), userInfo(tag), OleVariant(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(stored(kCardB), before);
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM T_HANDBRAND WHERE F_ID = ? AND F_BindExpenseCardID = ?"_s,
              {tag, kCardB}),
        1);
}

// The checkout of a card's open bills, of a tag's bills and the booking of a tag onto a card
// move the card's money: they ask the consumption-card checkout's right (34), refused before
// anything moves; the refund of a card's cash checks the card's bills out with its own (252).
TEST_P(ExpenseCardRulesTest, TheCardCheckoutsAndTheTagBookingAskTheCheckoutsRight)
{
    setBalance(kCardB, Currency(140));
    QString message;
    ASSERT_EQ(book(a.get(), kCardB, consumption({{u"001-NR0001"_s, Currency(20)}}), message), 0)
        << message.toStdString();
    const auto openBills = [&] {
        return count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ExpenseCardID = ? AND "
                     u"(F_CHECKOUTID IS NULL OR F_CHECKOUTID = '')"_s,
                     {kCardB});
    };
    // Covers the whole card log and not one card, so a row written for any card by a refused call
    // would be noticed.
    const auto cardLogs = [&] { return count(u"SELECT COUNT(*) FROM T_EXPENSECARDLOG"_s); };
    const Currency balance = stored(kCardB);
    const int logs = cardLogs();
    ASSERT_EQ(openBills(), 1);
    // Two users with one right each, so each answer below can be traced to the right that is held
    // or missing.
    auto desk = userWithOnlyRights(*server, u"desk17"_s, {17});
    auto refunds = userWithOnlyRights(*server, u"refund252"_s, {252});
    int errors = -1;
    TExpenseCardRuleClient card(desk.get());
    // A missing right arrives here as an exception, not as an error count as with the give-back
    // bookings, so these calls need EXPECT_THROW.
    EXPECT_THROW(card.CheckOutByExpenseCard(kCardB, userInfo(), errors, message), EKivException);
    EXPECT_THROW(card.CheckOutByHandBrandId(kCardTag, userInfo(kCardTag), errors, message),
                 EKivException);
    EXPECT_THROW(card.BillingByHandBrandId(kCardB, kCardTag,
                                           consumption({{u"001-NR0002"_s, Currency(5)}}),
                                           userInfo(kCardTag), OleVariant(), errors, message),
                 EKivException);
    EXPECT_EQ(stored(kCardB), balance);
    EXPECT_EQ(cardLogs(), logs);
    EXPECT_EQ(openBills(), 1);

    // The same checkout that was denied above goes through for a user who holds only the refund's
    // right.
    TExpenseCardRuleClient(refunds.get())
        .CheckOutByExpenseCard(kCardB, userInfo(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(openBills(), 0);
}

// A refund pays the whole balance out in positive amounts only, and waits for the card's
// tags and bills; sent again after a lost answer it is stored once.
TEST_P(ExpenseCardRulesTest, ARefundPaysTheWholeBalanceOutOnceAndOnlyWhenTheCardIsFree)
{
    // 140 less the 20 booked next leaves 120, the amount of the refund record below.
    setBalance(kCardB, Currency(140));
    QString message;
    ASSERT_EQ(book(a.get(), kCardB, consumption({{u"001-RF0001"_s, Currency(20)}}), message), 0)
        << message.toStdString();
    TExpenseSupplementRuleClient supplements(a.get());
    // Built once and used for every attempt, so they all share one id. The refused attempts must
    // not use that id up, or the later valid one would be taken for a repeat.
    const OleVariant record =
        inserted({{{u"F_ID", ftString, OleVariant(u"001-ES0101"_s)},
                   {u"F_ExpenseCardID", ftString, OleVariant(kCardB)},
                   {u"F_Money", ftCurrency, OleVariant(Currency(120))},
                   {u"F_PayType", ftString, OleVariant(u"[现金]:100[银行卡]:20"_s)},
                   {u"F_DATETIME", ftDateTime, OleVariant(Clock::now())},
                   {u"F_USERID", ftString, OleVariant(u"admin"_s)},
                   {u"F_SHOPID", ftString, OleVariant(kCardShop)},
                   {u"F_TYPE", ftString, OleVariant(u"退款"_s)}}});
    auto payments = [](Currency cash, Currency bank) {
        return inserted({{{u"F_ID", ftString, OleVariant(u"001-SP0101"_s)},
                          {u"F_ExpenseSupplementID", ftString, OleVariant(u"001-ES0101"_s)},
                          {u"F_TYPE", ftString, OleVariant(u"现金"_s)},
                          {u"F_MONEY", ftCurrency, OleVariant(cash)}},
                         {{u"F_ID", ftString, OleVariant(u"001-SP0102"_s)},
                          {u"F_ExpenseSupplementID", ftString, OleVariant(u"001-ES0101"_s)},
                          {u"F_TYPE", ftString, OleVariant(u"银行卡"_s)},
                          {u"F_MONEY", ftCurrency, OleVariant(bank)}}});
    };
    // Reads the card anew for each attempt, so the packet fits the current balance, then asks for
    // zero and the disabled state. The reason of a refusal ends up in the message variable
    // outside, where the checks after the call read it.
    auto refund = [&](const OleVariant& paid) {
        TClientDataSet card;
        card.SetData(TExpenseCardRuleClient(a.get()).GetByCardID(kCardB));
        card.Edit();
        card.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(Currency());
        card.FieldByName(u"F_STATE")->SetAsString(u"禁用"_s);
        card.Post();
        int errors = -1;
        supplements.Save(record, card.Delta(), paid, kCardB, false, errors, message);
        return errors;
    };
    // The bill on the card is not checked out yet.
    EXPECT_NE(refund(payments(Currency(100), Currency(20))), 0);
    EXPECT_TRUE(message.contains(u"有未转为结账的单子"_s)) << message.toStdString();
    int errors = -1;
    TExpenseCardRuleClient(a.get()).CheckOutByExpenseCard(kCardB, userInfo(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // A tag still lent on the card.
    store().exec(u"UPDATE T_HANDBRAND SET F_BindExpenseCardID = ? WHERE F_ID = ("
                 u"SELECT MAX(F_ID) FROM T_HANDBRAND WHERE COALESCE(F_BindExpenseCardID, '') = '' "
                 u"AND COALESCE(F_ISHIDE, 0) = 0)"_s,
                 {kCardB});
    EXPECT_NE(refund(payments(Currency(100), Currency(20))), 0);
    EXPECT_TRUE(message.contains(u"手牌,不允许退款,请先解绑手牌!"_s)) << message.toStdString();
    // Frees the tag again, so the next refusals can only be about the payment rows.
    store().exec(
        u"UPDATE T_HANDBRAND SET F_BindExpenseCardID = NULL WHERE F_BindExpenseCardID = ?"_s,
        {kCardB});
    // Rows that add up only with a negative amount, or to less than the balance.
    EXPECT_NE(refund(payments(Currency(140), Currency(-20))), 0);
    EXPECT_NE(refund(payments(Currency(90), Currency(20))), 0);
    EXPECT_EQ(stored(kCardB), Currency(120));
    ASSERT_EQ(refund(payments(Currency(100), Currency(20))), 0) << message.toStdString();
    EXPECT_EQ(refund(payments(Currency(100), Currency(20))), 0) << "the retry is done already";
    EXPECT_EQ(stored(kCardB), Currency());
    // The retry sent the same two payment rows again, and they must not be stored a second time.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSESUPPLEMENTPAYMENT WHERE "
                    u"F_ExpenseSupplementID = '001-ES0101'"_s),
              2);
    EXPECT_EQ(logRows(kCardB), 2); // the booking and the refund
}

// Random bookings (some given back, some retried under their ids), tag bindings with their
// bills and checkouts, recharges and refunds, some refused: every card ends as its start
// plus what its card-log rows moved.
TEST_P(ExpenseCardRulesTest, EveryCardBalanceIsItsStartPlusItsLogRowsAfterADeskDay)
{
    setBalance(kCardB, Currency(50));
    QSqlQuery q = store().exec(
        u"SELECT F_ID FROM T_HANDBRAND WHERE F_SHOPID = '001' AND COALESCE(F_ISHIDE, 0) = 0 AND "
        u"COALESCE(F_BindExpenseCardID, '') = '' ORDER BY F_ID"_s);
    QStringList tags;
    // Takes at most three tags. The assertion after the loop stops the test if there are fewer,
    // since the steps below draw an index from 0 to 2.
    while (q.next() && tags.size() < 3)
        tags << q.value(0).toString();
    q.finish();
    ASSERT_EQ(tags.size(), 3);
    const QStringList cards{kCardMaster, kCardB};
    std::map<QString, Currency> start;
    for (const QString& card : cards)
        start[card] = stored(card);
    TExpenseSupplementRuleClient supplements(a.get());
    std::mt19937 random(20261228);
    for (int step = 0; step < 40; ++step) {
        QString message;
        int errors = -1;
        const QString card = cards.at(int(random() % 2));
        const int op = step > 0 && random() % 5 == 0 ? step - 1 : step; // a retry keeps its id
        switch (random() % 4) {
        case 0: {
            // Gives -5 to 15. The values below zero are consumption given back, and zero can occur
            // as well.
            const int amount = int(random() % 21) - 5; // some given back
            book(random() % 2 ? a.get() : b.get(), card,
                 consumption({{u"D%1"_s.arg(op), Currency(amount)}}), message);
            break;
        }
        case 1: {
            const QString& tag = tags.at(int(random() % 3));
            TExpenseCardRuleClient(a.get()).BillingByHandBrandId(
                card, tag, consumption({{u"T%1"_s.arg(op), Currency(int(random() % 10) + 1)}}),
                userInfo(tag), OleVariant(), errors, message);
            // Only about half of the bindings are followed by a checkout. The other tags stay
            // bound, so later bindings of the same tag and refunds of that card run into refusals.
            if (random() % 2)
                TExpenseCardRuleClient(a.get()).CheckOutByHandBrandId(tag, userInfo(tag), errors,
                                                                      message);
            break;
        }
        case 2: {
            const Currency m(int(random() % 50) + 1);
            const QString id = u"001-EX%1"_s.arg(op, 4, 10, QChar(u'0'));
            // The packet is made from the balance at this moment, so a retried id can come back
            // with another amount and other old values than the first time.
            const OleVariant cardRow = cardsChanged(
                {{card,
                  {{u"F_CANCOSTMONEY"_s, stored(card) + m},
                   {u"F_SUPPLEMENTTOTALMONEY"_s, stored(card, u"F_SUPPLEMENTTOTALMONEY"_s) + m}}}});
            supplements.Save(inserted({{{u"F_ID", ftString, OleVariant(id)},
                                        {u"F_ExpenseCardID", ftString, OleVariant(card)},
                                        {u"F_Money", ftCurrency, OleVariant(m)},
                                        {u"F_PayType", ftString, OleVariant(u"现金"_s)},
                                        {u"F_DATETIME", ftDateTime, OleVariant(Clock::now())},
                                        {u"F_USERID", ftString, OleVariant(u"admin"_s)},
                                        {u"F_SHOPID", ftString, OleVariant(kCardShop)},
                                        {u"F_TYPE", ftString, OleVariant(u"充值"_s)}}}),
                             cardRow,
                             inserted({{{u"F_ID", ftString, OleVariant(id + u"P"_s)},
                                        {u"F_ExpenseSupplementID", ftString, OleVariant(id)},
                                        {u"F_TYPE", ftString, OleVariant(u"现金"_s)},
                                        {u"F_MONEY", ftCurrency, OleVariant(m)}}}),
                             QString(), false, errors, message);
            break;
        }
        default: {
            // A refund of what the card holds now; refused while tags or bills hold it.
            const Currency m = stored(card);
            const QString id = u"001-RX%1"_s.arg(op, 4, 10, QChar(u'0'));
            TClientDataSet row;
            row.SetData(TExpenseCardRuleClient(a.get()).GetByCardID(card));
            row.Edit();
            row.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(Currency());
            row.FieldByName(u"F_STATE")->SetAsString(u"禁用"_s);
            row.Post();
            supplements.Save(inserted({{{u"F_ID", ftString, OleVariant(id)},
                                        {u"F_ExpenseCardID", ftString, OleVariant(card)},
                                        {u"F_Money", ftCurrency, OleVariant(m)},
                                        {u"F_PayType", ftString, OleVariant(u"现金"_s)},
                                        {u"F_DATETIME", ftDateTime, OleVariant(Clock::now())},
                                        {u"F_USERID", ftString, OleVariant(u"admin"_s)},
                                        {u"F_SHOPID", ftString, OleVariant(kCardShop)},
                                        {u"F_TYPE", ftString, OleVariant(u"退款"_s)}}}),
                             row.Delta(),
                             m > Currency()
                                 ? inserted({{{u"F_ID", ftString, OleVariant(id + u"P"_s)},
                                              {u"F_ExpenseSupplementID", ftString, OleVariant(id)},
                                              {u"F_TYPE", ftString, OleVariant(u"现金"_s)},
                                              {u"F_MONEY", ftCurrency, OleVariant(m)}}})
                                 : OleVariant(),
                             card, card == kCardMaster, errors, message);
            // A disabled card takes nothing more: make it usable again for the next steps.
            store().exec(u"UPDATE T_EXPENSECARD SET F_STATE = '可用' WHERE F_CARDID = ?"_s, {card});
            break;
        }
        }
    }
    expectLedger(cards, start);
}
