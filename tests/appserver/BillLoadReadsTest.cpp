/*
 * Inserts cards, members, hand tags, tickets and checkouts straight into the server's store, then
 * reads them back through the client proxies, so each answer passes through the server call and
 * its packet. Rows are written and read in separate steps: a test fills the tables first, and
 * cards() has to run before any lookup that expects cards M, S, L or V. Expected packet rows are
 * compared as text, with the chosen columns joined by a bar, as in Q1|R1.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "PacketRows.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/TicketRuleClient.h"

#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Cards M (master) with slave S, a lone card L, a member card V of member V; hand tag T1
// bound to S, T2 bound to nothing.
class BillLoadReadsTest : public DialectPooledServerTest
{
protected:

    Store& store() { return server->server().store(); }

    // The row id is the number with an E in front, so card S is stored as ES. Keeping F_ID and
    // F_CARDID different makes a lookup that mixes up the two columns fail.
    void card(const QString& number, const QString& type)
    {
        store().exec(u"INSERT INTO T_EXPENSECARD (F_ID, F_CARDID, F_TYPE, F_CANCOSTMONEY, "
                     u"F_CURRENTUSEDMONEY, F_SUPPLEMENTTOTALMONEY, F_STATE, F_IsAvaliable, "
                     u"F_Version) VALUES (?, ?, ?, ?, ?, ?, '可用', 1, 1)"_s,
                     {QString(u"E"_s + number), number, type, money(), money(), money()});
    }
    // A zero amount in the form the current dialect's driver binds for money columns.
    QVariant money() { return store().driver().moneyValue(Currency()); }
    // Nothing but the shared key V links the member card to its T_CLIENT row. The keys are fixed,
    // so a test calls this once.
    void cards()
    {
        card(u"M"_s, u"普通"_s);
        card(u"S"_s, u"普通"_s);
        card(u"L"_s, u"普通"_s);
        card(u"V"_s, u"会员"_s);
        store().exec(u"INSERT INTO T_MASTERSLAVERELATION (F_ID, F_MasterCARDID, F_SlaveCARDID, "
                     u"F_SHOPID) VALUES ('1', 'M', 'S', '001')"_s);
        store().exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_SHOWID, F_ISHIDE, "
                     u"F_BindExpenseCardID) VALUES ('T1', '001', '空闲', '001', 0, 'S')"_s);
        // F_BindExpenseCardID is left out, so T2 is a tag that exists with a null binding.
        store().exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_SHOWID, F_ISHIDE) "
                     u"VALUES ('T2', '001', '空闲', '002', 0)"_s);
        store().exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_SHOPID) VALUES ('V', '王', '001')"_s);
    }
};

} // namespace

TEST_P(BillLoadReadsTest, AMasterCardIsFoundForCardsAndBoundHandTags)
{
    cards();
    TExpenseCardRuleClient proxy;
    // A slave answers its master, while a master and a lone card answer themselves. An unknown
    // number and an empty one both answer an empty string.
    const std::vector<std::pair<QString, QString>> byCard = {
        {u"S"_s, u"M"_s}, {u"M"_s, u"M"_s}, {u"L"_s, u"L"_s}, {u"X"_s, QString()},
        {QString(), QString()}};
    for (const auto& [cardId, master] : byCard)
        EXPECT_EQ(proxy.GetMasterCardIdByCardId(cardId), master) << cardId.toStdString();
    // Two steps: T1 is bound to S, and S is a slave of M.
    EXPECT_EQ(proxy.GetMasterCardIdByHandBeandId(u"T1"_s), u"M"_s);
    // A tag without a card and a tag that does not exist (T9) give the same empty answer.
    EXPECT_EQ(proxy.GetMasterCardIdByHandBeandId(u"T2"_s), QString());
    EXPECT_EQ(proxy.GetMasterCardIdByHandBeandId(u"T9"_s), QString());
}

TEST_P(BillLoadReadsTest, OnlyAMemberCardAnswersItsMember)
{
    cards();
    TExpenseCardRuleClient proxy;
    for (const auto& [cardId, rows] : std::vector<std::pair<QString, QStringList>>{
             {u"V"_s, {u"V|王"_s}}, {u"L"_s, {}}, {u"X"_s, {}}}) {
        // Starts at a value neither outcome expects, so a call that leaves it untouched fails the
        // check.
        int errors = -1;
        const OleVariant packet = proxy.GetClientByCardId(cardId, errors);
        // L exists but is no member card and X does not exist at all; both report 1 with no rows.
        EXPECT_EQ(errors, rows.isEmpty() ? 1 : 0) << cardId.toStdString();
        EXPECT_EQ(PacketRows(packet, {u"F_ID"_s, u"F_NAME"_s}), rows) << cardId.toStdString();
    }
}

TEST_P(BillLoadReadsTest, TheTicketsOfAnOpenBillAreItsOwn)
{
    const auto ticket = [this](const QString& id, const QString& receive) {
        store().exec(u"INSERT INTO T_TICKET (F_ID, F_MONEY, F_STATE, F_TYPE, F_SENDUSER, "
                     u"F_OLDMONEY, F_RECEIVEID) VALUES (?, ?, 0, '1', 'admin', ?, ?)"_s,
                     {id, money(), money(), receive});
    };
    // Q2 goes in before Q1 but is expected after it, so the order has to come from the read and
    // not from insertion.
    ticket(u"Q2"_s, u"R1"_s);
    ticket(u"Q1"_s, u"R1"_s);
    ticket(u"Q3"_s, u"R2"_s);
    TTicketRuleClient proxy;
    EXPECT_EQ(PacketRows(proxy.GetByReceiveID(u"R1"_s), {u"F_ID"_s, u"F_RECEIVEID"_s}),
              (QStringList{u"Q1|R1"_s, u"Q2|R1"_s}));
    EXPECT_TRUE(PacketRows(proxy.GetByReceiveID(u"R9"_s), {u"F_ID"_s}).isEmpty());
}

TEST_P(BillLoadReadsTest, CheckedOutHandTagsSinceTheStartComeOldestFirst)
{
    const auto checkout = [this](const QString& id, int day, int h, const QString& shop) {
        store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID) VALUES (?, ?, ?)"_s,
                     {id, QDateTime(QDate(2026, 3, day), QTime(h, 0)), shop});
    };
    const auto bill = [this](const QString& id, const QString& tag, const QString& checkoutId,
                             const QString& shop) {
        // An empty tag is bound as null. All bills open at 08:00, before the 10:00 start used
        // below, so filtering on the bill's time instead of the checkout's would return nothing.
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_HANDBRANDID, F_CHECKOUTID, "
                     u"F_DATETIME, F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD) "
                     u"VALUES (?, ?, ?, ?, ?, 1, 0, 'admin', 0)"_s,
                     {id, shop, tag.isEmpty() ? QVariant() : QVariant(tag), checkoutId,
                      QDateTime(QDate(2026, 3, 10), QTime(8, 0))});
    };
    store().exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_SHOWID, F_ISHIDE) "
                 u"VALUES ('T1', '001', '空闲', '011', 0)"_s);
    checkout(u"K1"_s, 10, 9, u"001"_s); // before the start
    checkout(u"K2"_s, 10, 14, u"001"_s);
    checkout(u"K3"_s, 10, 11, u"001"_s);
    checkout(u"K4"_s, 10, 12, u"002"_s);
    checkout(u"K5"_s, 10, 13, u"001"_s);
    bill(u"R1"_s, u"T1"_s, u"K1"_s, u"001"_s);
    bill(u"R2"_s, u"T1"_s, u"K2"_s, u"001"_s);
    bill(u"R3"_s, u"T7"_s, u"K3"_s, u"001"_s); // a tag since removed: its id
    bill(u"R4"_s, u"T1"_s, u"K4"_s, u"002"_s); // another shop
    bill(u"R5"_s, QString(), u"K5"_s, u"001"_s); // no tag
    TCheckOutRuleClient proxy;
    // K1 is too early, K4 belongs to shop 002 and K5 has no tag. That leaves K3 at 11:00 and K2 at
    // 14:00, inserted the other way round. T7 has no T_HANDBRAND row, so its id takes the place of
    // the shown number, while T1 appears as 011.
    EXPECT_EQ(PacketRows(proxy.GetCheckoutHandBrands(u"2026-03-10 10:00:00"_s, u"001"_s),
                         {u"F_SHOWID"_s, u"F_ID"_s, u"F_DATETIME"_s}),
              (QStringList{u"T7|K3|10 11:00"_s, u"011|K2|10 14:00"_s}));
    // The start text has to parse as a date; otherwise the call throws with a message about the
    // date format instead of returning rows.
    try {
        proxy.GetCheckoutHandBrands(u"10:00' OR '1'='1"_s, u"001"_s);
        FAIL() << "a start that is no date was taken";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(u"日期格式错误"_s)) << e.message().toStdString();
    }
}

KIV_INSTANTIATE_FOR_DIALECTS(BillLoadReadsTest);
