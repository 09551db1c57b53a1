/*
 * Sends the packets built by ExpenseCardRecord through the rule proxies to a running server and
 * then reads the balances straight from the store. The fixture first sets known balances and a
 * known price, so the expected sums can be worked out by hand, and it runs on SQLite and on
 * PostgreSQL. Booking an order, billing a free tag and moving money between two cards are covered
 * this way. The last test uses no server and checks only how the spendable balance and the shown
 * name of a card are worked out.
 */
#include "DialectStore.h"

#include "ExpenseCardRecord.h"

#include "DateTime.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ExpenseCardMoneyChangeRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/MasterSlaveRelationRuleClient.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace expense_card_record_test {

namespace R = ExpenseCardRecord;

// The demo shop's master card C10001 (its slave C10002), bound to the shop's last hand tag,
// and a walk-in card C20009 of its own, on the real server over SQLite and PostgreSQL.
class ExpenseCardRecordTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        // A skip in the base SetUp returns from that function only, and the server is then not
        // created. Without this check the next line would use a null pointer.
        if (IsSkipped())
            return;
        // Fixes the balance of C10001 at 100, whatever the demo data gave it; the sums in the
        // tests start from this number.
        store().exec(u"UPDATE T_EXPENSECARD SET F_CANCOSTMONEY = ? WHERE F_CARDID = 'C10001'"_s,
                     {money(Currency(100))});
        // With a price of 1, an amount and its sum are the same number, as in the line of 30
        // pieces for 30.
        store().exec(u"UPDATE T_GOODS SET F_PRICE = ? WHERE F_ID = '0001'"_s, {money(Currency(1))});
        store().exec(u"INSERT INTO T_EXPENSECARD (F_ID, F_CARDID, F_NAME, F_TYPE, F_CANCOSTMONEY, "
                     u"F_CURRENTUSEDMONEY, F_SUPPLEMENTTOTALMONEY, F_STATE, F_SHOPID, "
                     u"F_IsAvaliable, F_Version, F_UniqueCode, F_MoneyIn, F_MoneyOut) VALUES "
                     u"('001-E00019', 'C20009', '丙', '散客', ?, ?, ?, '可用', '001', 1, 0, "
                     u"'001U000019', ?, ?)"_s,
                     {money(Currency()), money(Currency()), money(Currency()), money(Currency()),
                      money(Currency())});
        conn = server->openClient();
    }

    Store& store() { return server->server().store(); }
    // The two databases may hold money in different forms, so amounts are converted by the store's
    // driver on the way in and, in stored(), on the way out.
    QVariant money(Currency c) { return store().driver().moneyValue(c); }
    // The column name is put into the SQL text because a placeholder cannot stand for a column;
    // the card id is bound. A missing card fails the test, and a value that cannot be read as
    // money counts as zero.
    Currency stored(const QString& card, const QString& column = u"F_CANCOSTMONEY"_s)
    {
        QSqlQuery q =
            store().exec(u"SELECT %1 FROM T_EXPENSECARD WHERE F_CARDID = ?"_s.arg(column), {card});
        EXPECT_TRUE(q.next());
        return store().driver().readMoney(q.value(0)).value_or(Currency());
    }
    // Gives the lowest id of the tags bound to C10001, or empty text when there is none, which the
    // caller has to check.
    QString tag()
    {
        QSqlQuery q = store().exec(
            u"SELECT F_ID FROM T_HANDBRAND WHERE F_BindExpenseCardID = 'C10001' ORDER BY F_ID"_s);
        return q.next() ? q.value(0).toString() : QString();
    }

    // A member of the derived fixture is destroyed before those of its base, so the client goes
    // away while the server still exists.
    std::unique_ptr<RpcClient> conn;
};

} // namespace expense_card_record_test

using expense_card_record_test::ExpenseCardRecordTest;
namespace R = ExpenseCardRecord;

TEST_P(ExpenseCardRecordTest, TheBookingPacketsReadBackAndAreBooked)
{
    const QString handBrand = tag();
    ASSERT_FALSE(handBrand.isEmpty());
    const OleVariant lines = R::ConsumptionPacket(
        {{u"001-BK0101"_s, u"0001"_s, Currency(30), Currency(1), Currency(30)}});
    // The last value, the room, is left empty and must arrive as NULL, as the check on F_ROOMID
    // below shows.
    const OleVariant info = R::UserInfoPacket({u"001"_s, u"admin"_s, handBrand, QString()});

    // What the windows fill is what the server reads: field by field.
    TClientDataSet read;
    read.SetData(lines);
    ASSERT_EQ(read.RecordCount(), 1);
    EXPECT_EQ(read.FieldByName(u"F_GOODSID")->AsString(), u"0001"_s);
    EXPECT_EQ(read.FieldByName(u"F_AMOUNT")->AsCurrency(), Currency(30));
    EXPECT_EQ(read.FieldByName(u"F_GATHERINGSUM")->AsCurrency(), Currency(30));
    read.SetData(info);
    ASSERT_EQ(read.RecordCount(), 1);
    EXPECT_EQ(read.FieldByName(u"F_HANDBRANDID")->AsString(), handBrand);
    EXPECT_TRUE(read.FieldByName(u"F_ROOMID")->IsNull());
    EXPECT_TRUE(read.FieldByName(u"F_TicketTypeID")->IsNull());

    // Starting at -1 makes a zero proof that the call has set the result.
    int errors = -1;
    QString message;
    TExpenseCardRuleClient(conn.get())
        .SaveDirectOrderByExpenseCard(u"C10001"_s, lines, info, OleVariant(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // The card had 100 and the line costs 30.
    EXPECT_EQ(stored(u"C10001"_s), Currency(70));
}

// A tag billing sends the same declared packets: a free tag is bound to the walk-in card and
// the line booked on it; the slave's binding reads back under the declared field names.
TEST_P(ExpenseCardRecordTest, TheTagBillingPacketsAreBookedAndTheBindingReadsAsDeclared)
{
    // SetUp creates this card with a zero balance, so it needs money before it can pay for the
    // line of 20.
    store().exec(u"UPDATE T_EXPENSECARD SET F_CANCOSTMONEY = ? WHERE F_CARDID = 'C20009'"_s,
                 {money(Currency(50))});
    QString freeTag;
    {
        // Takes the first tag of shop 001 that is neither hidden nor bound. COALESCE makes a NULL
        // binding count as free, just like an empty one.
        QSqlQuery q = store().exec(
            u"SELECT F_ID FROM T_HANDBRAND WHERE F_SHOPID = '001' AND COALESCE(F_ISHIDE, 0) = 0 "
            u"AND COALESCE(F_BindExpenseCardID, '') = '' ORDER BY F_ID"_s);
        ASSERT_TRUE(q.next());
        freeTag = q.value(0).toString();
    }
    int errors = -1;
    QString message;
    TExpenseCardRuleClient(conn.get())
        .BillingByHandBrandId(u"C20009"_s, freeTag,
                              R::ConsumptionPacket({{u"001-BK0201"_s, u"0001"_s, Currency(20),
                                                     Currency(1), Currency(20)}}),
                              R::UserInfoPacket({u"001"_s, u"admin"_s, freeTag, QString()}),
                              OleVariant(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(stored(u"C20009"_s), Currency(30));
    {
        QSqlQuery q = store().exec(u"SELECT F_BindExpenseCardID FROM T_HANDBRAND WHERE F_ID = ?"_s,
                                   {freeTag});
        ASSERT_TRUE(q.next());
        // The tag is bound by the card's number C20009, not by the row id 001-E00019. The balance
        // above is 50 less 20.
        EXPECT_EQ(q.value(0).toString(), u"C20009"_s);
    }

    TClientDataSet binding;
    binding.SetData(TMasterSlaveRelationRuleClient(conn.get()).GetBySlaveCardID(u"C10002"_s));
    ASSERT_EQ(binding.RecordCount(), 1);
    EXPECT_EQ(binding.FieldByName(R::MasterSlave::MasterCardID)->AsString(), u"C10001"_s);
    EXPECT_EQ(binding.FieldByName(R::MasterSlave::SlaveCardID)->AsString(), u"C10002"_s);
    // Only the presence of these fields is checked, since their values depend on the demo data.
    for (QStringView f : {R::MasterSlave::ID, R::MasterSlave::LimitMoney,
                          R::MasterSlave::LimitDateTime, R::MasterSlave::ShopID})
        EXPECT_NE(binding.FindField(f), nullptr) << f.toString().toStdString();
}

TEST_P(ExpenseCardRecordTest, TheTransferDeltaMovesMoneyBetweenTwoCards)
{
    TClientDataSet cards;
    for (const QString& card : {u"C10001"_s, u"C20009"_s}) {
        TClientDataSet one;
        one.SetData(TExpenseCardRuleClient(conn.get()).GetByCardID(card));
        // The first card's packet also gives the dataset its fields; the second card is then added
        // to them.
        if (cards.FieldCount() == 0)
            cards.SetData(one.Data());
        else
            cards.AppendData(one.Data());
    }
    // Makes both loaded cards the unchanged starting state, so the delta sent later holds only the
    // edits made below.
    cards.MergeChangeLog();
    // The transfer is 40. C10001 goes from 100 to 60 and records 40 as money out; C20009 goes from
    // 0 to 40 and records 40 as money in.
    for (const auto& [card, money, column] :
         {std::tuple{u"C10001"_s, Currency(60), R::Card::MoneyOut},
          {u"C20009"_s, Currency(40), R::Card::MoneyIn}}) {
        ASSERT_TRUE(cards.Locate(R::Card::CardID.toString(), OleVariant(card)));
        cards.Edit();
        cards.FieldByName(R::Card::CanCostMoney)->SetAsCurrency(money);
        cards.FieldByName(column)->SetAsCurrency(Currency(40));
        cards.Post();
    }
    const OleVariant rows = R::TransferDelta({{u"001-MC0101"_s, u"C10001"_s, u"C20009"_s,
                                               Currency(40), u"admin"_s, u"001"_s, Clock::now()}});
    int errors = -1;
    QString message;
    // The transfer row and the changed balances go to the server in one call and have to agree on
    // the amount.
    TExpenseCardMoneyChangeRuleClient(conn.get()).Save(rows, cards.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(stored(u"C10001"_s), Currency(60));
    EXPECT_EQ(stored(u"C20009"_s), Currency(40));
    EXPECT_EQ(stored(u"C20009"_s, u"F_MoneyIn"_s), Currency(40));
}

// Runs each TEST_P of the fixture once per database. The plain TEST below is outside this and runs
// once.
KIV_INSTANTIATE_FOR_DIALECTS(ExpenseCardRecordTest);

TEST(ExpenseCardRecordSpendable, EachKindOfCardShowsItsOwnBalance)
{
    // The two amounts are the card's own balance and its open consumption: here 80 and 5.
    const R::TCardMoney walkIn{u"C1"_s, u"甲"_s, R::Card::TypeWalkIn, Currency(80), Currency(5)};
    const R::TCardMoney member{u"A1"_s, u"乙"_s, R::Card::TypeMember, Currency(0), Currency(30)};
    const R::TCardMoney slave{u"C2"_s, u"丙"_s, R::Card::TypeWalkIn, Currency(0), Currency(0)};
    const R::TCardMoney unnamed{u"C3"_s, QString(), R::Card::TypeWalkIn, Currency(0), Currency(0)};
    struct Case
    {
        R::TCardMoney card;
        std::optional<R::TCardMoney> master;
        // Set in the cases where a member card pays, whether it is the card itself or its master.
        // The balance stored on that card, 0 here, is then not used.
        std::optional<Currency> memberBalance;
        Currency balance;
        QString name;
    };
    const Case cases[] = {
        // A walk-in card: its own balance as loaded.
        {walkIn, std::nullopt, std::nullopt, Currency(80), u"甲"_s},
        // A member card: the member's balance less its own open consumption.
        {member, std::nullopt, Currency(200), Currency(170), u"乙"_s},
        // A slave of a walk-in master: the master's balance less the master's consumption.
        {slave, walkIn, std::nullopt, Currency(75), u"C1子卡(丙)"_s},
        // A slave of a member master: the member's balance less the master's consumption.
        {unnamed, member, Currency(200), Currency(170), u"A1子卡"_s},
    };
    // For the slave of the walk-in card, 80 less 5 gives 75; for both member cases, 200 less 30
    // gives 170. A slave's name starts with the master's card number, and its own name follows in
    // brackets only if it has one.
    for (const Case& c : cases) {
        const R::TSpendable s = R::Spendable(c.card, c.master, c.memberBalance);
        EXPECT_EQ(s.Balance, c.balance) << c.card.CardID.toStdString();
        EXPECT_EQ(s.Name, c.name) << c.card.CardID.toStdString();
    }
    // An amount of 999999 stands for no limit, while an ordinary one such as 500 is a real limit.
    EXPECT_TRUE(R::IsNoLimit(Currency(999999)));
    EXPECT_FALSE(R::IsNoLimit(Currency(500)));
}
