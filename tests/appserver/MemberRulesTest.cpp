/*
 * Sends the member calls of the client proxies to a running server over TCP and checks what they
 * left behind with SQL run straight on that server's store. Rows are mostly planted by SQL too, so
 * a test starts from data that no server rule has touched. The fixture keeps one connection that
 * is logged in before a test body starts; the tests about rights add a second one for a clerk
 * whose rights text they have just written. Within a test the steps share the database, so many of
 * them rely on the state, number or password an earlier step left. Results come back as packets,
 * which are loaded into a client dataset to be counted, compared or edited and sent back as a
 * delta.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "Kiv.Exception.Define.h"
#include "core/AppServer.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ArrearageRuleClient.h"
#include "proxies/CardTypeRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ClientVisitRuleClient.h"
#include "proxies/DyeBurnRuleClient.h"
#include "proxies/FingerPlateRuleClient.h"
#include "proxies/IntegralChangeRuleClient.h"
#include "proxies/MemberCostRuleClient.h"
#include "proxies/MemberIdeaRuleClient.h"
#include "proxies/MemberImageRuleClient.h"
#include "proxies/PhoneLogRuleClient.h"
#include "proxies/PromotionRuleClient.h"
#include "proxies/SupplementAmountRuleClient.h"
#include "proxies/SupplementRuleClient.h"
#include "store/UserPassword.h"

#include "Currency.h"
#include "DateTime.h"
#include "KivSystem.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The real server on SQLite and PostgreSQL over the demo chain, with members of a shop of
// their own ("099") for the reads.
class MemberRulesTest : public DialectServerTest
{
protected:
    // The connection is opened and logged in only after the base class has set up the server,
    // because its settings come from that server.
    void SetUp() override
    {
        // The time is fixed before the base class starts anything, so whatever reads this clock
        // during start-up sees 10:00 on 16 December 2026 as well.
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
        DialectServerTest::SetUp();
        // A gtest skip raised in the base SetUp only leaves that function. Without this return the
        // code below would go on to use the server of a skipped test.
        if (IsSkipped())
            return;
        conn = std::make_unique<RpcClient>(
            std::make_unique<RpcTcpTransport>(server->clientSettings()));
        conn->open();
        server->logIn(*conn);
    }
    // The clock is set through static calls and outlives the fixture object, so a time left fixed
    // would reach the tests that run later in the same process.
    void TearDown() override { Clock::setSource({}); }

    Store& store() { return server->server().store(); }
    void exec(const QString& sql, const QVariantList& values = {}) { store().exec(sql, values); }
    // Gives the first column of the first row, or an invalid QVariant when no row matches. That
    // converts to an empty text or 0, so comparing with an expected non-empty text also fails when
    // the row is missing.
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    // Money is bound in the form the driver of the current dialect uses, so the same SQL text
    // serves the different databases.
    QVariant money(Currency c) { return store().driver().moneyValue(c); }
    // Reads money back through the same driver that wrote it. Where the driver finds no amount the
    // result is zero, so a check against a non-zero amount also proves that there was one to read.
    Currency moneyOf(const QString& sql, const QVariantList& binds = {})
    {
        return store().driver().readMoney(value(sql, binds)).value_or(Currency());
    }
    // Counts records by unpacking the answer as a client would, so a packet that is empty but well
    // formed counts as 0.
    static int rows(const OleVariant& aPacket)
    {
        TClientDataSet ds;
        ds.SetData(aPacket);
        return ds.RecordCount();
    }
    // Collects one field as text in the order of the packet, so comparing the lists checks the
    // sorting too. A list holding one empty text means a row without a value, while an empty list
    // means no row.
    static QStringList ids(const OleVariant& aPacket, const QString& aField = u"F_ID"_s)
    {
        TClientDataSet ds;
        ds.SetData(aPacket);
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(aField)->AsString();
        return out;
    }
    // Plants a member directly in the table, past the server's save rules. The phone goes into
    // both phone columns, and the upper-cased name stands in for the initials. Tests count on the
    // amounts given here: limit 0, balance 50 and points 5. The balance of 50 is what makes the
    // server refuse to delete such a member.
    void member(const QString& aId, const QString& aName, const QString& aPhone,
                const QString& aShop = u"099"_s)
    {
        // F_AUTOID is worked out from the number, which keeps it between 900000 and 989999 without
        // a counter shared by the tests.
        exec(u"INSERT INTO T_CLIENT (F_AUTOID, F_ID, F_NAME, F_TELEPHONE, F_MOVETEL, F_NAMEABC, "
             u"F_STATE, F_SHOPID, F_ISSMSAWOKE, F_ISSMSMONTHFEE, F_LIMITMONEY, F_CANCOSTMONEY, "
             u"F_INTEGRAL, F_PASSWORD) VALUES (?, ?, ?, ?, ?, ?, '正常', ?, 0, 0, ?, ?, ?, "
             u"'A1B2')"_s,
             {900000 + int(qHash(aId) % 90000), aId, aName, aPhone, aPhone, aName.toUpper(), aShop,
              money(Currency()), money(Currency(50)), money(Currency(5))});
    }

    // Saves sent over this connection are stamped with the user admin, which the test of the plan
    // stamp relies on.
    std::unique_ptr<RpcClient> conn;
};

} // namespace

// The planted members carry the characters that mean something in SQL: a percent sign, an
// underscore and a quote.
TEST_P(MemberRulesTest, ALookUpMatchesTheTypedTextLiterallyAtTheStartOfItsColumns)
{
    // All four phones begin with 555, so a wildcard let through would show at once: "555%" or
    // "555_" taken as a LIKE pattern would find all four members instead of one.
    member(u"P%1"_s, u"百分"_s, u"555%"_s);
    member(u"P_11"_s, u"下划"_s, u"555_1"_s);
    member(u"Q'1"_s, u"O'NEIL"_s, u"5551"_s);
    member(u"Q21"_s, u"普通"_s, u"5552"_s);
    // Blanks alone must find nobody. Cut down to an empty prefix they would match every member,
    // since any text starts with the empty one.
    const struct
    {
        const char* name;
        QString typed;
        QStringList found;
    } cases[] = {
        {"percent only", u"555%"_s, {u"P%1"_s}},
        {"underscore only", u"555_"_s, {u"P_11"_s}},
        {"quote", u"O'NEIL"_s, {u"Q'1"_s}},
        {"quote in a card number", u"q'1"_s, {u"Q'1"_s}},
        {"prefix of a mobile", u"5552"_s, {u"Q21"_s}},
        {"initials without regard to case", u"o'n"_s, {u"Q'1"_s}},
        {"nothing typed", u"  "_s, {}},
        {"nobody", u"zzz"_s, {}},
    };
    TClientRuleClient c(conn.get());
    for (const auto& k : cases) {
        const OleVariant found = c.GetByNamePhoneMoveTelNameABC(k.typed);
        EXPECT_EQ(ids(found), k.found) << k.name;
    }
    // No read shows a password, the member's own neither: the server checks it.
    EXPECT_EQ(ids(c.GetByNamePhoneMoveTelNameABC(u"5552"_s), u"F_PASSWORD"_s),
              QStringList{QString()});
    EXPECT_EQ(ids(c.GetByID(u"Q21"_s), u"F_PASSWORD"_s), QStringList{QString()});
    // The own shop's members come first.
    member(u"R1"_s, u"同名"_s, u"7001"_s, u"001"_s);
    // R1 was stored first and sorts first by number, so the expected order R2, R1 can only come
    // from putting shop 099 in front.
    member(u"R2"_s, u"同名"_s, u"7002"_s, u"099"_s);
    EXPECT_EQ(ids(c.GetByNameByPhoneByMoveTelByNameABCOrderByShopId(u"同名"_s, u"099"_s)),
              (QStringList{u"R2"_s, u"R1"_s}));
    // The last argument decides whether members of other shops are included: false leaves R2
    // alone, true brings R1 back as well.
    EXPECT_EQ(ids(c.GetVByIDNamePhoneMoveTelOtherShop(u"同名"_s, u"099"_s, false)),
              QStringList{u"R2"_s});
    EXPECT_EQ(ids(c.GetVByIDNamePhoneMoveTelOtherShop(u"同名"_s, u"099"_s, true)).size(), 2);
}

TEST_P(MemberRulesTest, TheNewerCheckoutsMemberReadCarriesTheCardTypesPriceSwitches)
{
    member(u"V1"_s, u"甲"_s, u"9001"_s);
    member(u"V2"_s, u"乙"_s, u"9002"_s);
    exec(u"INSERT INTO T_CARDTYPE (F_ID, F_NAME, F_ISVIPPRICE, F_ISVIPPRICEBYNOCASH) "
         u"VALUES ('K1', '金卡', 1, 0)"_s);
    exec(u"UPDATE T_CLIENT SET F_CARDTYPEID = 'K1', F_SERVEREBATE = ? WHERE F_ID = 'V1'"_s,
         {money(Currency(85))});
    // No card type K9 exists. The member must still be returned with empty switches, so the read
    // may not drop members whose card type has no match.
    exec(u"UPDATE T_CLIENT SET F_CARDTYPEID = 'K9' WHERE F_ID = 'V2'"_s);
    TClientRuleClient c(conn.get());
    TClientDataSet ds;
    ds.SetData(c.GetVProByID(u"V1"_s));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(u"F_CARDTYPEID")->AsString(), u"K1"_s);
    EXPECT_EQ(ds.FieldByName(u"F_ISVIPPRICE")->AsInteger(), 1);
    // The field is asked for in mixed case although the SQL above wrote the column in capitals;
    // both spellings have to find the same field.
    EXPECT_EQ(ds.FieldByName(u"F_IsVipPriceByNoCash")->AsInteger(), 0);
    // The value 0 alone would not tell a stored 0 from an empty field, and the difference matters
    // because an unknown card type leaves the switch empty.
    EXPECT_FALSE(ds.FieldByName(u"F_IsVipPriceByNoCash")->IsNull());
    EXPECT_EQ(ds.FieldByName(u"F_SERVEREBATE")->AsCurrency(), Currency(85));
    // An unknown card type leaves the switches empty; an unknown member has no row.
    ds.SetData(c.GetVProByID(u"V2"_s));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_TRUE(ds.FieldByName(u"F_ISVIPPRICE")->IsNull());
    EXPECT_EQ(rows(c.GetVProByID(u"V9"_s)), 0);
}

// One member with one debt, one visit and one holding is enough to tell the filters apart: a read
// gives 1 when its shop, member and dates fit and 0 otherwise.
TEST_P(MemberRulesTest, ReadsAnswerEmptyPacketsAndTakeBothShopFormsAndFarDateBounds)
{
    member(u"S1"_s, u"甲"_s, u"8001"_s);
    exec(u"INSERT INTO T_ARREARAGE (F_ID, F_CLIENTID, F_TYPE, F_MONEY, F_STATE, F_DATE, "
         u"F_SHOPID) VALUES ('D1', 'S1', '欠款', ?, '未还清', ?, '099')"_s,
         {money(Currency(30)), QDateTime(QDate(2026, 5, 1), QTime(9, 0))});
    exec(u"INSERT INTO T_CLIENTVISIT (F_AUTOID, F_DATE, F_CLIENTID, F_CONTENT, F_SHOPID) "
         u"VALUES (1, ?, 'S1', '回访', '099')"_s,
         {QDate(2026, 5, 2)});
    // The raw unit is a ten-thousandth, so 5000 is an amount of 0.5. That lies below one, which is
    // why the holdings read gives 0 rows when asked for at least one and 1 row when any count will
    // do.
    exec(u"INSERT INTO T_MEMBERBYTIME (F_ID, F_AUTOID, F_MEMBERID, F_GOODSID, F_AMOUNT) "
         u"VALUES ('H5', 5, 'S1', 'G1', ?)"_s,
         {money(Currency::fromRaw(5000))});
    TClientRuleClient client(conn.get());
    TArrearageRuleClient debts(conn.get());
    TClientVisitRuleClient visits(conn.get());
    TSupplementRuleClient recharges(conn.get());
    // These bounds stand for no limit in practice, and both databases have to accept them as
    // dates.
    const QString far1 = u"1900-01-01"_s;
    const QString far2 = u"2100-01-01"_s;
    // The reads are stored as functions and run in the loop below, so a wrong count is reported
    // under its name and the rest still run. The shop is passed both bare, as 099, and as a quoted
    // list, as '099','098'. The end date counts as part of the period: the visit of 2 May is found
    // from 2 May to 2 May. The debt of 1 May is not found up to 30 April.
    const struct
    {
        const char* name;
        std::function<OleVariant()> read;
        int count;
    } cases[] = {
        {"members of one shop", [&] { return client.GetVByShopID(u"099"_s); }, 1},
        {"members of a quoted list", [&] { return client.GetVByShopID(u"'099','098'"_s); }, 1},
        {"members of an unknown shop", [&] { return client.GetVByShopID(u"'098'"_s); }, 0},
        {"member holdings", [&] { return client.GetVMemberByTimeByID(u"S1"_s); }, 1},
        {"holdings of at least one",
         [&] { return client.GetVMenberByTimeDataByShopID(u"099"_s, false); }, 0},
        {"holdings of any count",
         [&] { return client.GetVMenberByTimeDataByShopID(u"'099'"_s, true); }, 1},
        {"birthdays of nobody",
         [&] {
             return client.GetVBirthDayAwoke(u"0101"_s, u"0101"_s, u"0101"_s, u"0101"_s, u"099"_s);
         },
         0},
        {"count cards", [&] { return client.GetVMemberAmountByID(u"S1"_s); }, 0},
        {"debts, far bounds",
         [&] { return debts.GetVArrearageByShopID(far1, far2, {}, u"'099'"_s); }, 1},
        {"debts of the member",
         [&] { return debts.GetVArrearageByShopID(far1, far2, u"S1"_s, u"099"_s); }, 1},
        {"debts before they were made",
         [&] { return debts.GetVArrearageByShopID(far1, u"2026-04-30"_s, {}, u"099"_s); }, 0},
        {"repayments", [&] { return debts.GetVBackArrearageByShopID({}, u"099"_s); }, 0},
        {"visits, far bounds", [&] { return visits.GetVByShopID(far1, far2, u"099"_s); }, 1},
        {"visits of a day",
         [&] { return visits.GetVByShopID(u"2026-05-02"_s, u"2026-05-02"_s, u"'099'"_s); }, 1},
        {"recharges", [&] { return recharges.GetVByDate(far1, far2, u"099"_s); }, 0},
        {"recharge payments", [&] { return recharges.GetVPaymentByDate(far1, far2, {}); }, 0},
        {"state changes", [&] { return client.GetcClientStateChangeLog(far1, far2, u"099"_s, {}); },
         0},
        {"member tickets", [&] { return client.GetClientTicketAmountByClientID(u"S1"_s); }, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows(c.read()), c.count) << c.name;
    // These calls answer a plain number rather than a packet, so they are checked apart from the
    // table. With nothing to count they give zero instead of failing.
    EXPECT_EQ(client.GetClientUseCountByCurDay(u"S1"_s, far1, far2), 0);
    EXPECT_EQ(client.GetNotComeDaysByClientCount(far1, far2, u"099"_s), 0);
    EXPECT_EQ(recharges.GetUnSupplementCount(far1, far2, u"099"_s), 0);
    // The debt D1 exists but nothing has been repaid on it, and the sum over no repayments comes
    // back as zero.
    EXPECT_EQ(debts.GetAlreadyBackMoneyByAutoID(u"D1"_s), Currency());
    // A quote that is never closed is neither a bare shop nor a quoted list. The server has to
    // raise an error, which reaches the caller as an exception, and not answer with an empty
    // packet.
    EXPECT_THROW(client.GetVByShopID(u"'099"_s), EKivException);
    // A date bound that cannot be read is an error as well; ignoring it would quietly widen the
    // period.
    EXPECT_THROW(debts.GetVArrearageByShopID(u"01/05/2026x"_s, far2, {}, u"099"_s), EKivException);
}

TEST_P(MemberRulesTest, CardStatesChipsAndTheMemberSaveKeepTheirRules)
{
    member(u"T1"_s, u"乙"_s, u"8101"_s);
    TClientRuleClient c(conn.get());
    // The holder starts with a text so that finding it empty proves the call cleared it.
    QString holder = u"x"_s;
    // True means the chip is free. Once T1 has it, the same question gives false and names T1 as
    // the holder.
    EXPECT_TRUE(c.CheckInternalCardID(u"CHIP9"_s, holder));
    EXPECT_TRUE(holder.isEmpty());
    QString message;
    ASSERT_TRUE(c.UpdateInternalCardID(u"T1"_s, u"CHIP9"_s, message)) << message.toStdString();
    EXPECT_FALSE(c.CheckInternalCardID(u"CHIP9"_s, holder));
    EXPECT_EQ(holder, u"T1"_s);

    // A cancellation without a prefix stops the card and keeps its number.
    EXPECT_TRUE(c.UpdateClientState(u"T1"_s, u"注销"_s, OleVariant(), message, QString()))
        << message.toStdString();
    // Asking for 注销 does not store that word: the member ends up with the state 停用.
    EXPECT_EQ(value(u"SELECT F_STATE FROM T_CLIENT WHERE F_ID = 'T1'"_s).toString(), u"停用"_s);
    EXPECT_FALSE(c.UpdateClientState(u"T1"_s, u"作废"_s, OleVariant(), message, QString()));
    // With a prefix the member and his records take the new number.
    exec(u"INSERT INTO T_MEMBERBYTIME (F_ID, F_AUTOID, F_MEMBERID, F_GOODSID, F_AMOUNT) "
         u"VALUES ('H77', 77, 'T1', 'G1', ?)"_s,
         {money(Currency(3))});
    // The last argument is the complete new number and is not put in front of the old one: T1
    // becomes LT1, and nothing is left under T1.
    ASSERT_TRUE(c.UpdateClientState(u"T1"_s, u"注销"_s, OleVariant(), message, u"LT1"_s))
        << message.toStdString();
    EXPECT_EQ(rows(c.GetByID(u"T1"_s)), 0);
    EXPECT_EQ(rows(c.GetByID(u"LT1"_s)), 1);
    // The holding was stored for T1, so finding it under LT1 shows that the member's records were
    // renumbered along with him.
    EXPECT_EQ(rows(c.GetMemberByTimeByID(u"LT1"_s)), 1);

    // The member alone, the three other deltas Null.
    TClientDataSet members;
    members.SetData(c.GetByID(u"LT1"_s));
    members.Edit();
    members.FieldByName(u"F_NAME")->SetAsString(u"乙二"_s);
    members.Post();
    // A start value of -1 means that a 0 afterwards was written by the call.
    int errors = -1;
    c.Save(members.Delta(), OleVariant(), OleVariant(), OleVariant(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(value(u"SELECT F_NAME FROM T_CLIENT WHERE F_ID = 'LT1'"_s).toString(), u"乙二"_s);
    // A member save that would change the balance is refused; nothing changes.
    members.MergeChangeLog();
    members.Edit();
    // The name is changed in the same row as the balance, so the checks below can show that the
    // refusal covers the whole row: the balance stays 50 and the name stays 乙二.
    members.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(Currency(5000));
    members.FieldByName(u"F_NAME")->SetAsString(u"乙三"_s);
    members.Post();
    c.Save(members.Delta(), OleVariant(), OleVariant(), OleVariant(), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(moneyOf(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = 'LT1'"_s), Currency(50));
    EXPECT_EQ(value(u"SELECT F_NAME FROM T_CLIENT WHERE F_ID = 'LT1'"_s).toString(), u"乙二"_s);
    // Nor is a member deleted with his money.
    EXPECT_FALSE(c.DeleteByID(u"LT1"_s, message));
    EXPECT_EQ(rows(c.GetByID(u"LT1"_s)), 1);
}

// In room-board shops a member has a consumption card of his own (type "会员", his number):
// its state and number change with his, in the same transaction; the plain call leaves it.
TEST_P(MemberRulesTest, TheMembersConsumptionCardFollowsHisStateAndNewNumber)
{
    member(u"V1"_s, u"丙"_s, u"8201"_s);
    // Plants a consumption card with no money on it, usable and in shop 099. F_ID names the row
    // and stays the same, while F_CARDID is the number that follows the member.
    const auto card = [&](const QString& id, const QString& number, const QString& type) {
        exec(u"INSERT INTO T_EXPENSECARD (F_ID, F_CARDID, F_TYPE, F_CANCOSTMONEY, "
             u"F_CURRENTUSEDMONEY, F_SUPPLEMENTTOTALMONEY, F_STATE, F_SHOPID, F_IsAvaliable, "
             u"F_Version) VALUES (?, ?, ?, ?, ?, ?, '可用', '099', 1, 0)"_s,
             {id, number, type, money(Currency()), money(Currency()), money(Currency())});
    };
    card(u"E1"_s, u"V1"_s, u"会员"_s);
    card(u"E2"_s, u"LV2"_s, u"普通"_s); // a card holding the number asked for below
    // Column and table are put into the text because SQL cannot bind names; only the row's key is
    // bound. A missing row reads as an empty text.
    const auto of = [&](const QString& column, const QString& table, const QString& id) {
        return value(u"SELECT %1 FROM %2 WHERE F_ID = ?"_s.arg(column, table), {id}).toString();
    };
    TClientRuleClient c(conn.get());
    QString message;
    // The steps build on one another, so their order matters: a resume needs the stop before it,
    // and the renumbering comes last. The member's 停用 goes with the card's 禁用 and his 正常 with the
    // card's 可用. The step that asks for LV2 fails because card E2 holds that number, and it must
    // leave the member as V1 and 正常, with his card unchanged.
    const struct
    {
        const char* name;
        // Chooses the call: true sends the change through UpdateClientStateWithExpenseCard, false
        // through the plain UpdateClientState.
        bool withCard;
        const char16_t* state;
        // An empty text keeps the number; anything else is the complete new number.
        const char16_t* prefix;
        bool ok;
        const char16_t* memberNumber; // where the member is afterwards
        const char16_t* memberState;
        const char16_t* cardNumber;
        const char16_t* cardState;
    } steps[] = {
        {"plain stop", false, u"停用", u"", true, u"V1", u"停用", u"V1", u"可用"},
        {"plain resume", false, u"正常", u"", true, u"V1", u"正常", u"V1", u"可用"},
        {"stop", true, u"停用", u"", true, u"V1", u"停用", u"V1", u"禁用"},
        {"resume", true, u"正常", u"", true, u"V1", u"正常", u"V1", u"可用"},
        {"cancel to a number a card holds", true, u"注销", u"LV2", false, u"V1", u"正常", u"V1",
         u"可用"},
        {"cancel keeping the number", true, u"注销", u"", true, u"V1", u"停用", u"V1", u"禁用"},
        {"resume", true, u"正常", u"", true, u"V1", u"正常", u"V1", u"可用"},
        {"cancel to a new number", true, u"注销", u"LV1", true, u"LV1", u"停用", u"LV1", u"禁用"},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.name);
        // The member is looked up by both numbers he can have, so a step does not need to know
        // whether an earlier one renamed him.
        const QString id =
            value(u"SELECT F_ID FROM T_CLIENT WHERE F_ID IN ('V1', 'LV1')"_s).toString();
        const QString state = QString::fromUtf16(st.state);
        const QString prefix = QString::fromUtf16(st.prefix);
        const bool ok = st.withCard ? c.UpdateClientStateWithExpenseCard(id, state, OleVariant(),
                                                                         message, prefix)
                                    : c.UpdateClientState(id, state, OleVariant(), message, prefix);
        EXPECT_EQ(ok, st.ok) << message.toStdString();
        const QString number = QString::fromUtf16(st.memberNumber);
        // The member is read under the number he should have by now. If the renumbering went
        // wrong, no row is found and the empty text fails the comparison.
        EXPECT_EQ(of(u"F_STATE"_s, u"T_CLIENT"_s, number), QString::fromUtf16(st.memberState));
        // The card is found by its fixed key E1, so its number can be checked whether or not it
        // changed.
        EXPECT_EQ(of(u"F_CARDID"_s, u"T_EXPENSECARD"_s, u"E1"_s),
                  QString::fromUtf16(st.cardNumber));
        EXPECT_EQ(of(u"F_STATE"_s, u"T_EXPENSECARD"_s, u"E1"_s), QString::fromUtf16(st.cardState));
    }
    // The other card is nobody's and stays as it was.
    EXPECT_EQ(of(u"F_STATE"_s, u"T_EXPENSECARD"_s, u"E2"_s), u"可用"_s);
}

TEST_P(MemberRulesTest, PromotionsCallLogsPhotosAndCardTypesSaveAsTheirWindowsSendThem)
{
    // Card types limited as ";id;id;", or none.
    TPromotionRuleClient promotions(conn.get());
    TClientDataSet p;
    // No promotion has the number -1, so the answer has no rows but still carries the fields. The
    // loop below uses it as the blank form for a new promotion.
    p.SetData(promotions.GetByAutoID(u"-1"_s));
    EXPECT_EQ(p.RecordCount(), 0);
    const struct
    {
        const char* name;
        QString id;
        // Null leaves the field unset, which stands for no limit on card types.
        OleVariant cardTypes;
        int errors;
    } cases[] = {
        {"every card type", u"PR1"_s, OleVariant(), 0},
        {"two card types", u"PR2"_s, OleVariant(u";01;02;"_s), 0},
        {"without the separators", u"PR3"_s, OleVariant(u"01,02"_s), 1},
    };
    // A fresh dataset per case keeps the delta to one new row, so a refused case cannot spoil the
    // next one.
    for (const auto& k : cases) {
        TClientDataSet row;
        row.SetData(promotions.GetByAutoID(u"-1"_s));
        row.Append();
        row.FieldByName(u"F_ID")->SetAsString(k.id);
        row.FieldByName(u"F_NAME")->SetAsString(u"促销"_s);
        row.FieldByName(u"F_SHOPID")->SetAsString(u"099"_s);
        // All the switches are set alike, so apart from the key the cases differ only in their
        // card types.
        for (const char16_t* flag :
             {u"F_ISUSECLIENTREBATE", u"F_ISUSEGOODSREBATE", u"F_ISUSESERVEREBATE",
              u"F_ISUSEGOODSREBATE1", u"F_ISUSESERVEREBATE1", u"F_ISUSESERVEREBATE2",
              u"F_ISUSESERVEREBATE3", u"F_ISMONDAYTOUSE", u"F_ISTUESDAYTOUSE",
              u"F_ISWEDNESDAYTOUSE", u"F_ISTHURSDAYTOUSE", u"F_ISFRIDAYTOUSE", u"F_ISSATURDAYTOUSE",
              u"F_ISSUNDAYTOUSE"})
            row.FieldByName(QString::fromUtf16(flag))->SetAsInteger(1);
        if (!k.cardTypes.isNull())
            row.FieldByName(u"F_CARDTYPEID")->SetAsString(k.cardTypes.toString());
        row.Post();
        int errors = -1;
        QString message;
        promotions.Save(row.Delta(), errors, message);
        EXPECT_EQ(errors, k.errors) << k.name << " " << message.toStdString();
    }
    EXPECT_EQ(rows(promotions.GetByAutoID(u"PR2"_s)), 1);
    // The text 01,02 lacks the semicolons around and between the numbers. The save reports one
    // error and stores nothing.
    EXPECT_EQ(rows(promotions.GetByAutoID(u"PR3"_s)), 0);

    // The call log: rows appended to the empty structure; a period's delete removes them all.
    TPhoneLogRuleClient calls(conn.get());
    TClientDataSet log;
    log.SetData(calls.GetStruct());
    for (int i = 0; i < 3; ++i) {
        log.Append();
        // The three calls fall on 10, 11 and 12 December.
        log.FieldByName(u"F_DATE")->SetAsDateTime(TDateTime::fromDate(QDate(2026, 12, 10 + i)));
        // Day zero of a TDateTime is 30 December 1899, so a value on that day is a pure time of
        // day: 9:00, 9:01 and 9:02 here.
        log.FieldByName(u"F_TIME")->SetAsDateTime(
            TDateTime::fromDateTime(QDateTime(QDate(1899, 12, 30), QTime(9, i))));
        log.FieldByName(u"F_PHONE")->SetAsString(u"1390000000%1"_s.arg(i));
        log.FieldByName(u"F_SHOPID")->SetAsString(u"099"_s);
        log.Post();
    }
    int errors = -1;
    QString message;
    calls.Save(log.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // The shop is left empty, which asks for the calls of all shops.
    EXPECT_EQ(rows(calls.GetByShopIDBetweenDate({}, u"2026-12-01"_s, u"2026-12-31"_s)), 3);
    // Both ends belong to the period: the calls of the 10th and 11th go and the one of the 12th
    // stays. If the last day were left out, two would remain.
    EXPECT_TRUE(calls.DeleteByBetween(u"2026-12-10"_s, u"2026-12-11"_s, message));
    EXPECT_EQ(rows(calls.GetByShopIDBetweenDate({}, u"1900-01-01"_s, u"3000-01-01"_s)), 1);

    // A member without a photo has none; storing one appends the row.
    TMemberImageRuleClient photos(conn.get());
    TClientDataSet photo;
    photo.SetData(photos.GetByMemberID(u"A0000001"_s));
    EXPECT_EQ(photo.RecordCount(), 0);
    photo.Append();
    photo.FieldByName(u"F_MEMBERID")->SetAsString(u"A0000001"_s);
    // The length is given because the data is bytes, not text: 0x89 followed by nine ASCII
    // characters makes 10. The first byte would not survive being treated as UTF-8.
    photo.FieldByName(u"F_IMAGE")->SetAsBytes(QByteArray("\x89PNG-bytes", 10));
    photo.Post();
    photos.Save(photo.Delta(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(rows(photos.GetByMemberID(u"A0000001"_s)), 1);

    // A card type saved alone, the other three deltas Null; both GetVAll forms answer.
    TCardTypeRuleClient cardTypes(conn.get());
    TClientDataSet card;
    // Card type 02 comes from the demo data, not from this test, so the read is asserted to give
    // one row before it is edited.
    card.SetData(cardTypes.GetByID(u"02"_s));
    ASSERT_EQ(card.RecordCount(), 1);
    card.Edit();
    card.FieldByName(u"F_NAME")->SetAsString(u"银卡二"_s);
    card.Post();
    cardTypes.Save(card.Delta(), OleVariant(), OleVariant(), OleVariant(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    // The flag may change what the two forms carry, but here both must list the same number of
    // card types.
    EXPECT_EQ(rows(cardTypes.GetVAll(false)), rows(cardTypes.GetVAll(true)));
    EXPECT_FALSE(cardTypes.DeleteByID(u"02"_s, message)); // the demo members hold it
}

// One instantiation serves the whole suite, including the tests defined further down, because
// gtest pairs tests and parameters only when it registers them at start-up.
KIV_INSTANTIATE_FOR_DIALECTS(MemberRulesTest);

// The editor's rights are the server's: a clerk without a field's right cannot change it,
// one who may not see the contacts (91) keeps them as stored, and a new member's card must
// be in stock when the shop says so and not serve a member already.
TEST_P(MemberRulesTest, AMemberSaveKeepsTheEditorsRightsAndTheCardStock)
{
    member(u"R1"_s, u"丙"_s, u"13800000001"_s);
    // The rights are one text with a character for each right: right r stands at index r - 1,
    // where 6 grants it and 5 withholds it. Right 21 is therefore index 20. Right 186 keeps its 6,
    // so the clerk may stop a card but, without 115, not resume it.
    QString rights(400, u'6');
    for (const int r : {21, 91, 114, 115, 300})
        rights[r - 1] = u'5';
    // The password is stored as a hash while the log-in below sends the plain text, so the two
    // must be made from the same word.
    exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
         u"F_SHOPID) VALUES ('clerk', ?, ?, 0, '001')"_s,
         {hashUserPassword(u"clerk-pw"_s), rights});
    auto clerk = server->openClient(u"clerk"_s, u"clerk-pw"_s);
    TClientRuleClient c(clerk.get());
    // Loads the row over the admin's connection and saves it over the clerk's. The delta then
    // carries the true stored values as its old ones, even for fields the clerk may not see, and
    // the given change is the only difference. It returns an empty text on success and the
    // server's message otherwise, so a refusal has to bring a message.
    const auto edited = [&](const std::function<void(TClientDataSet&)>& change) {
        TClientDataSet m;
        m.SetData(TClientRuleClient(conn.get()).GetByID(u"R1"_s));
        m.Edit();
        change(m);
        m.Post();
        int errors = -1;
        QString message;
        c.Save(m.Delta(), OleVariant(), OleVariant(), OleVariant(), errors, message);
        return errors == 0 ? QString() : message;
    };
    struct Case
    {
        const char* name;
        std::function<void(TClientDataSet&)> change;
        bool refused;
    };
    // The order matters for the state: the stop is allowed and leaves 停用, which the refused resume
    // then has to find and leave in place.
    const Case cases[] = {
        {"mobile without 300",
         [](TClientDataSet& m) { m.FieldByName(u"F_MOVETEL")->SetAsString(u"13900000002"_s); },
         true},
        {"real rebate without 114",
         [](TClientDataSet& m) { m.FieldByName(u"F_REBATE")->SetAsCurrency(Currency(80)); }, true},
        {"stop with 186",
         [](TClientDataSet& m) { m.FieldByName(u"F_STATE")->SetAsString(u"停用"_s); }, false},
        {"resume without 115",
         [](TClientDataSet& m) { m.FieldByName(u"F_STATE")->SetAsString(u"正常"_s); }, true},
        {"own shop's card types only without 21",
         [](TClientDataSet& m) { m.FieldByName(u"F_IsNongenericCard")->SetAsInteger(1); }, true},
        {"QQ and WeChat rights need no right",
         [](TClientDataSet& m) {
             m.FieldByName(u"F_QQ")->SetAsString(u"10001"_s);
             m.FieldByName(u"F_IsAllowWeiXinCheckConsume")->SetAsInteger(2);
         },
         false},
        {"address without 91 stays",
         [](TClientDataSet& m) {
             m.FieldByName(u"F_ADDRESS")->SetAsString(u"别处"_s);
             m.FieldByName(u"F_REMARK")->SetAsString(u"备注一"_s);
         },
         false},
    };
    // Gives the address a known value for the last case, where the clerk's new address must be
    // dropped without failing the save.
    exec(u"UPDATE T_CLIENT SET F_ADDRESS = '原处' WHERE F_ID = 'R1'"_s);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The fields a refusal could damage are joined into one text for a simple comparison. The
        // remark needs COALESCE, since joining a NULL would make the whole text NULL.
        const QString before =
            value(u"SELECT F_MOVETEL || F_STATE || COALESCE(F_REMARK, '') FROM T_CLIENT "
                  u"WHERE F_ID = 'R1'"_s)
                .toString();
        const QString message = edited(k.change);
        EXPECT_EQ(!message.isEmpty(), k.refused) << message.toStdString();
        if (k.refused) {
            EXPECT_EQ(value(u"SELECT F_MOVETEL || F_STATE || COALESCE(F_REMARK, '') FROM "
                            u"T_CLIENT WHERE F_ID = 'R1'"_s)
                          .toString(),
                      before);
        }
    }
    // The address and the remark were sent in one delta. The old address with the new remark shows
    // that the server left out the hidden field and still stored the rest.
    EXPECT_EQ(value(u"SELECT F_ADDRESS FROM T_CLIENT WHERE F_ID = 'R1'"_s).toString(), u"原处"_s);
    EXPECT_EQ(value(u"SELECT F_REMARK FROM T_CLIENT WHERE F_ID = 'R1'"_s).toString(), u"备注一"_s);
    EXPECT_EQ(value(u"SELECT F_STATE FROM T_CLIENT WHERE F_ID = 'R1'"_s).toString(), u"停用"_s);
    // The editor's QQ, WeChat choice, WeChat member mark and, with right 21, the own-shop flag
    // are stored and read back as the editor loads them.
    {
        TClientDataSet m;
        m.SetData(TClientRuleClient(conn.get()).GetByID(u"R1"_s));
        EXPECT_EQ(m.FieldByName(u"F_QQ")->AsString(), u"10001"_s);
        EXPECT_EQ(m.FieldByName(u"F_IsAllowWeiXinCheckConsume")->AsInteger(), 2);
        // Still 0, because the clerk's attempt to set it was refused. The admin now makes the same
        // change, and it goes through.
        EXPECT_EQ(m.FieldByName(u"F_IsNongenericCard")->AsInteger(), 0);
        m.Edit();
        m.FieldByName(u"F_IsNongenericCard")->SetAsInteger(1);
        m.FieldByName(u"F_ISWeiClient")->SetAsInteger(1);
        m.Post();
        int errors = -1;
        QString message;
        TClientRuleClient(conn.get())
            .Save(m.Delta(), OleVariant(), OleVariant(), OleVariant(), errors, message);
        ASSERT_EQ(errors, 0) << message.toStdString();
        // Reads the row anew from the server, so the checks do not just see the values set in this
        // dataset.
        m.SetData(TClientRuleClient(conn.get()).GetByID(u"R1"_s));
        EXPECT_EQ(m.FieldByName(u"F_IsNongenericCard")->AsInteger(), 1);
        EXPECT_EQ(m.FieldByName(u"F_ISWeiClient")->AsInteger(), 1);
        EXPECT_EQ(m.FieldByName(u"F_QQ")->AsString(), u"10001"_s);
    }

    // A new member: his card must be in his shop's stock with IsUseCardManger 1, and free; the
    // server then marks it given out, whatever stock delta the station sent (none here).
    exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_ID = 'IsUseCardManger'"_s);
    exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES "
         u"('001', 'IsUseCardManger', '1')"_s);
    // Of the cards tried below, S-NONE is not in the stock, S-USED is already given out, S-OTHER
    // is free but lies in shop 002, and only S-FREE is free in shop 001.
    exec(u"INSERT INTO T_CARDMANGER (F_ID, F_INTERNALCARDID, F_TYPE, F_STATE, F_SHOPID) VALUES "
         u"('S-USED', 'SN1', 'ID卡', '使用', '001'), ('S-FREE', 'SN2', 'ID卡', '正常', '001'), "
         u"('S-OTHER', 'SN3', 'ID卡', '正常', '002')"_s);
    for (const auto& [id, saved] : {std::pair{u"S-NONE"_s, false}, std::pair{u"S-USED"_s, false},
                                    std::pair{u"S-OTHER"_s, false}, std::pair{u"S-FREE"_s, true}}) {
        SCOPED_TRACE(id.toStdString());
        TClientDataSet m;
        // An empty number matches no member; the answer serves as a blank row layout for the new
        // member.
        m.SetData(c.GetByID(QString()));
        m.Append();
        m.FieldByName(u"F_ID")->SetAsString(id);
        m.FieldByName(u"F_NAME")->SetAsString(u"新"_s);
        // Gives numbers from 800000 to 808999, clear of the range the planted members use.
        m.FieldByName(u"F_AUTOID")->SetAsInteger(800000 + int(qHash(id) % 9000));
        m.FieldByName(u"F_STATE")->SetAsString(u"正常"_s);
        m.FieldByName(u"F_ISSMSAWOKE")->SetAsInteger(1);
        m.FieldByName(u"F_ISSMSMONTHFEE")->SetAsInteger(0);
        for (const char16_t* f :
             {u"F_CANCOSTMONEY", u"F_REBATE", u"F_INTEGRAL", u"F_SUPPLEMENTTOTALMONEY",
              u"F_SUPPLEMENTTOTALTIME", u"F_CONSUMETOTALMONEY", u"F_LIMITMONEY"})
            if (TField* field = m.FindField(f))
                field->SetAsCurrency(Currency());
        for (const char16_t* f : {u"F_SERVEREBATE", u"F_SERVEREBATE1", u"F_SERVEREBATE2",
                                  u"F_SERVEREBATE3", u"F_GOODSREBATE", u"F_GOODSREBATE1"})
            m.FieldByName(f)->SetAsCurrency(Currency(100));
        m.Post();
        int errors = -1;
        QString message;
        c.Save(m.Delta(), OleVariant(), OleVariant(), OleVariant(), errors, message);
        EXPECT_EQ(errors == 0, saved) << message.toStdString();
        if (!saved) {
            // The three refused cards fail for different reasons but bring the same message.
            EXPECT_TRUE(message.contains(u"该卡未进行发卡或已被其他会员使用,请检查！"_s))
                << message.toStdString();
        }
        // Counting the members shows that a refused card leaves no half-saved member behind.
        EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID = ?"_s, {id}).toInt(),
                  saved ? 1 : 0);
    }
    EXPECT_EQ(value(u"SELECT F_STATE FROM T_CARDMANGER WHERE F_ID = 'S-FREE'"_s).toString(),
              u"使用"_s);
    EXPECT_EQ(value(u"SELECT F_STATE FROM T_CARDMANGER WHERE F_ID = 'S-OTHER'"_s).toString(),
              u"正常"_s);
}

// The treatment plan's stamp is the server's: a save changing the plan stamps the time and
// the acting user, whatever the station sent; a save leaving the plan alone keeps the stamp.
TEST_P(MemberRulesTest, APlanChangeIsStampedByTheServer)
{
    member(u"P1"_s, u"丁"_s, u"13800000009"_s);
    exec(u"UPDATE T_CLIENT SET F_MASTERPOINT = '1.2', F_POINTLASTMODITYUSERNAME = 'earlier' "
         u"WHERE F_ID = 'P1'"_s);
    TClientRuleClient c(conn.get());
    struct Case
    {
        const char* name;
        const char16_t* field;
        QString value;
        bool stamped;
    };
    // Two cases touch a plan field without changing it: the main points are set to the 1.2 already
    // stored, and the adjusting points, empty so far, are cleared. Neither may be stamped. The
    // first two cases rely on the main points still being 1.2, so they must come before the one
    // that changes them.
    const Case cases[] = {
        {"remark only", u"F_REMARK", u"备注"_s, false},
        {"main points set to what they were", u"F_MASTERPOINT", u"1.2"_s, false},
        {"main points", u"F_MASTERPOINT", u"风池,肩井"_s, true},
        {"soups", u"F_HEALTHSOUPS", u"红枣汤"_s, true},
        {"adjusting points cleared", u"F_ADJUSTPOINT", QString(), false},
        {"assisting points", u"F_COSTARPOINT", u"3"_s, true},
    };
    int minute = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Moving the clock on by a minute per case makes the expected stamp unique. The main
        // points change in the third case and must show 11:03, so a time left from another case
        // would not pass.
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(11, ++minute)));
        // Puts the stamp back before the save, since a stamped case would otherwise leave admin
        // and a time behind for the next one.
        exec(u"UPDATE T_CLIENT SET F_POINTLASTMODITYUSERNAME = 'earlier', "
             u"F_POINTLASTMODITYDATE = NULL WHERE F_ID = 'P1'"_s);
        TClientDataSet m;
        m.SetData(c.GetByID(u"P1"_s));
        m.Edit();
        // A null text means the field is cleared to NULL, which is not the same as storing an
        // empty text.
        if (k.value.isNull())
            m.FieldByName(k.field)->Clear();
        else
            m.FieldByName(k.field)->SetAsString(k.value);
        // A stamp the station makes up is not what is stored.
        m.FieldByName(u"F_POINTLASTMODITYUSERNAME")->SetAsString(u"station"_s);
        m.Post();
        int errors = -1;
        QString message;
        c.Save(m.Delta(), OleVariant(), OleVariant(), OleVariant(), errors, message);
        ASSERT_EQ(errors, 0) << message.toStdString();
        TClientDataSet back;
        back.SetData(c.GetByID(u"P1"_s));
        // The field pointers belong to the dataset read back, so they are used only while it
        // exists.
        const TField* who = back.FieldByName(u"F_POINTLASTMODITYUSERNAME");
        const TField* when = back.FieldByName(u"F_POINTLASTMODITYDATE");
        if (k.stamped) {
            EXPECT_EQ(who->AsString(), u"admin"_s);
            EXPECT_EQ(when->AsDateTime().toDateTime(),
                      QDateTime(QDate(2026, 12, 16), QTime(11, minute)));
        } else {
            EXPECT_NE(who->AsString(), u"admin"_s);
            // The date was set to NULL before the save, so finding it empty proves that no time
            // was stamped.
            EXPECT_TRUE(when->IsNull());
        }
    }
}

// The browser's card actions are each refused on the server without their own right, and a
// deletion stores its journal row only when the member goes.
TEST_P(MemberRulesTest, CardActionsNeedTheirOwnRightAndADeletionItsJournalTogether)
{
    member(u"S1"_s, u"戊"_s, u"8201"_s);
    member(u"S2"_s, u"己"_s, u"8202"_s);
    // S2 is left without money so that he can be deleted, while S1 keeps his 50 so that he cannot.
    // A refusal for S2 must then come from the missing right.
    exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = 'S2'"_s, {money(Currency())});
    // The points are cleared for both, which leaves the balance as the difference between them.
    exec(u"UPDATE T_CLIENT SET F_INTEGRAL = ? WHERE F_ID IN ('S1', 'S2')"_s, {money(Currency())});
    // The clerk holds the stop (186) alone of the card rights.
    QString rights(400, u'6');
    for (const int r : {115, 251, 160, 116})
        rights[r - 1] = u'5';
    exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
         u"F_SHOPID) VALUES ('clerk2', ?, ?, 0, '001')"_s,
         {hashUserPassword(u"clerk-pw"_s), rights});
    auto clerk = server->openClient(u"clerk2"_s, u"clerk-pw"_s);
    TClientRuleClient c(clerk.get());
    const auto state = [&] {
        return value(u"SELECT F_STATE FROM T_CLIENT WHERE F_ID = 'S1'"_s).toString();
    };
    QString message;
    // The server may refuse by answering false or by raising an error; both count as a refusal
    // here, so the tests do not depend on which way a call takes.
    const auto refused = [&](const std::function<bool()>& call) {
        try {
            return !call();
        } catch (const Exception&) {
            return true;
        }
    };
    EXPECT_FALSE(refused([&] {
        return c.UpdateClientState(u"S1"_s, u"停用"_s, OleVariant(), message, QString());
    })) << message.toStdString();
    EXPECT_EQ(state(), u"停用"_s);
    EXPECT_TRUE(refused(
        [&] { return c.UpdateClientState(u"S1"_s, u"正常"_s, OleVariant(), message, QString()); }));
    EXPECT_EQ(state(), u"停用"_s);
    // The clerk may not resume the member, so SQL does it. The cancellation then starts from 正常,
    // and a state changed by mistake would show.
    exec(u"UPDATE T_CLIENT SET F_STATE = '正常' WHERE F_ID = 'S1'"_s);
    EXPECT_TRUE(refused(
        [&] { return c.UpdateClientState(u"S1"_s, u"注销"_s, OleVariant(), message, u"LS1"_s); }));
    EXPECT_EQ(state(), u"正常"_s);
    EXPECT_TRUE(refused([&] { return c.UpdateInternalCardID(u"S1"_s, u"CHIP7"_s, message); }));
    EXPECT_TRUE(refused([&] { return c.UpdateAllInternalID(u"S1"_s, u"CHIP7"_s, message); }));
    // The admin deletes the same member further down, which shows that the right alone stood in
    // the way here.
    EXPECT_TRUE(refused([&] { return c.DeleteByID(u"S2"_s, message); }));
    EXPECT_EQ(rows(c.GetByID(u"S2"_s)), 1);

    // The journal row goes with the deletion, and not when the member stays (S1 holds money).
    const auto journal = [](const QString& aKey) {
        TClientDataSet ds;
        ds.AddFieldDef(u"F_TABLENAME"_s, ftString, 50);
        ds.AddFieldDef(u"F_KEYID"_s, ftString, 50);
        ds.AddFieldDef(u"F_OPERATION"_s, ftString, 50);
        ds.CreateDataSet();
        ds.AppendRecord({u"T_CLIENT"_s, aKey, u"删除会员"_s});
        return ds.Delta();
    };
    const auto journalRows = [&](const QString& aKey) {
        return value(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_KEYID = ?"_s, {aKey}).toInt();
    };
    TClientRuleClient admin(conn.get());
    // The admin has the right, so it is the balance of S1 that stops this deletion, and the
    // journal row sent with it must not be stored.
    EXPECT_FALSE(admin.DeleteByIDWithLog(u"S1"_s, journal(u"S1"_s), message));
    EXPECT_EQ(journalRows(u"S1"_s), 0);
    EXPECT_EQ(rows(admin.GetByID(u"S1"_s)), 1);
    // Here the right is missing instead. Again neither the deletion nor the journal row may take
    // effect.
    EXPECT_TRUE(refused([&] { return c.DeleteByIDWithLog(u"S2"_s, journal(u"S2"_s), message); }));
    EXPECT_EQ(journalRows(u"S2"_s), 0);
    ASSERT_TRUE(admin.DeleteByIDWithLog(u"S2"_s, journal(u"S2"_s), message))
        << message.toStdString();
    EXPECT_EQ(journalRows(u"S2"_s), 1);
    EXPECT_EQ(rows(admin.GetByID(u"S2"_s)), 0);
}

// The password window's change: the server checks the old password (sealed texts differ by
// letter case) or, forced, right 74 or a one-time grant of it; the journal row goes with it
// and no read answers the password.
TEST_P(MemberRulesTest, APasswordChangeIsCheckedOnTheServer)
{
    const QString key = u"lanky"_s; // the stations' key the servers of the tests keep
    member(u"W1"_s, u"庚"_s, u"8301"_s);
    TClientRuleClient admin(conn.get());
    QString message;
    // The planted row holds a password text that was not sealed by this test, so the admin first
    // sets a known one. From here it goes from Ab12 to 5678, then to empty, then to 1111, and
    // every change needs the one before it.
    ASSERT_TRUE(admin.UpdatePassword(u"W1"_s, TKivSystem::PowerEncry(u"Ab12"_s, key), message))
        << message.toStdString();
    QString rights(400, u'6');
    // Right 74 is at index 73; the clerk lacks it and may therefore not force a change.
    rights[74 - 1] = u'5';
    exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
         u"F_SHOPID) VALUES ('clerk3', ?, ?, 0, '001')"_s,
         {hashUserPassword(u"clerk-pw"_s), rights});
    auto clerk = server->openClient(u"clerk3"_s, u"clerk-pw"_s);
    TClientRuleClient c(clerk.get());
    const auto sealed = [&](const QString& aText) { return TKivSystem::PowerEncry(aText, key); };
    // The old password travels as typed and the new one sealed. An error raised by the server is
    // turned into false with its message, so the checks can read both kinds of refusal alike.
    const auto change = [&](const QString& aOld, const QString& aNew, bool aForced) {
        try {
            return c.ChangePassword(u"W1"_s, aOld, sealed(aNew), aForced, OleVariant(), message);
        } catch (const Exception& e) {
            message = e.message();
            return false;
        }
    };
    // Asks the server whether a typed password fits. No read shows the stored one, so this is how
    // the test learns which password is in force.
    const auto matches = [&](const QString& aTyped) {
        QString why;
        return admin.CheckPassword(u"W1"_s, aTyped, why);
    };
    // Only the case of the first letter differs from Ab12, and that is enough to be refused.
    EXPECT_FALSE(change(u"ab12"_s, u"9999"_s, false));
    EXPECT_EQ(message, u"原始密码错误！"_s);
    // The old password is correct this time, but a forced change is judged by right 74 and not by
    // the password.
    EXPECT_FALSE(change(u"Ab12"_s, u"9999"_s, true)) << "forced without 74";
    EXPECT_TRUE(matches(u"Ab12"_s));
    // A station cannot set one without the old password and without 74 either.
    EXPECT_FALSE([&] {
        try {
            return c.UpdatePassword(u"W1"_s, sealed(u"9999"_s), message);
        } catch (const Exception&) {
            return false;
        }
    }());
    EXPECT_TRUE(matches(u"Ab12"_s));

    TClientDataSet journal;
    journal.AddFieldDef(u"F_TABLENAME"_s, ftString, 50);
    journal.AddFieldDef(u"F_KEYID"_s, ftString, 50);
    journal.AddFieldDef(u"F_OPERATION"_s, ftString, 50);
    journal.AddFieldDef(u"F_REMARK"_s, ftString, 100);
    journal.CreateDataSet();
    journal.AppendRecord({u"T_CLIENT"_s, u"W1"_s, u"修改会员资料"_s, u"/会员密码修改"_s});
    // Called directly because the helper above sends no journal row.
    ASSERT_TRUE(
        c.ChangePassword(u"W1"_s, u"Ab12"_s, sealed(u"5678"_s), false, journal.Delta(), message))
        << message.toStdString();
    EXPECT_TRUE(matches(u"5678"_s));
    // The remark is part of the condition, so the row counted is the one sent with this change.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_KEYID = 'W1' AND "
                    u"F_REMARK = '/会员密码修改'"_s)
                  .toInt(),
              1);
    // The empty password, on the member's own word.
    ASSERT_TRUE(change(u"5678"_s, QString(), false)) << message.toStdString();
    EXPECT_TRUE(matches(QString()));
    // Forced, by the admin who holds 74; the read answers no password.
    ASSERT_TRUE(
        admin.ChangePassword(u"W1"_s, QString(), sealed(u"1111"_s), true, OleVariant(), message))
        << message.toStdString();
    EXPECT_TRUE(matches(u"1111"_s));
    TClientDataSet read;
    read.SetData(admin.GetByID(u"W1"_s));
    EXPECT_TRUE(read.FieldByName(u"F_PASSWORD")->AsString().isEmpty());
}

// One finger belongs to one member: a template another member holds is refused on the
// server; the member's own finger saved again passes.
TEST_P(MemberRulesTest, AFingerprintOfAnotherMemberIsRefused)
{
    member(u"F1"_s, u"辛"_s, u"8401"_s);
    member(u"F2"_s, u"壬"_s, u"8402"_s);
    TFingerPlateRuleClient f(conn.get());
    // Loads the fingers the member already has and appends one, so the delta holds just the new
    // row. It returns an empty text when saved and the server's message when refused.
    const auto save = [&](const QString& aID, const QString& aClient, const QString& aFinger,
                          const QString& aTemplate) {
        TClientDataSet ds;
        ds.SetData(f.GetClientFingerData(aClient));
        ds.Append();
        ds.FieldByName(u"F_ID")->SetAsString(aID);
        ds.FieldByName(u"F_CLIENTID")->SetAsString(aClient);
        ds.FieldByName(u"F_FINGER")->SetAsString(aFinger);
        ds.FieldByName(u"F_FINGERPRINT")->SetAsString(aTemplate);
        ds.Post();
        int errors = -1;
        QString message;
        f.SaveClient(ds.Delta(), errors, message);
        return errors == 0 ? QString() : message;
    };
    EXPECT_TRUE(save(u"9001"_s, u"F1"_s, u"左手拇指"_s, u"TPL-A"_s).isEmpty());
    EXPECT_EQ(save(u"9002"_s, u"F2"_s, u"右手拇指"_s, u"TPL-A"_s),
              u"已存在的指纹, 一颗指纹只能对应一个卡号!"_s);
    // The refused template was not stored for F2 in any form.
    EXPECT_EQ(rows(f.GetClientFingerData(u"F2"_s)), 0);
    // The same template is accepted for another finger of F1: what counts is which member holds
    // it, not which finger it is filed under.
    EXPECT_TRUE(save(u"9003"_s, u"F1"_s, u"左手食指"_s, u"TPL-A"_s).isEmpty());
    // F2 can store a finger with a template of its own, so the refusal above was due to the
    // template and not to the member.
    EXPECT_TRUE(save(u"9004"_s, u"F2"_s, u"右手拇指"_s, u"TPL-B"_s).isEmpty());
}

namespace {

// The monthly SMS fee is switched on only from the stored balance, at or above the shop's
// limit: a list that showed a larger balance cannot switch it on.
TEST_P(MemberRulesTest, TheSmsMonthFeeNeedsTheStoredBalanceAtTheShopsLimit)
{
    // An existing limit for the shop is removed first, so the 100 inserted next is the only one
    // the server can find.
    exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '099' AND "
         u"F_ID = 'SMSMonthFeeLimitMoney'"_s);
    exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES ('099', "
         u"'SMSMonthFeeLimitMoney', '100')"_s);
    // The amounts sit around the limit of 100: exactly 100 is enough, 99.99 is not, and 250 is
    // well above.
    const struct
    {
        const char16_t* id;
        Currency balance;
        bool on;
    } cases[] = {
        {u"M1", Currency(100), true},
        {u"M2", Currency::fromRaw(999900), false}, // 99.99
        {u"M3", Currency(250), true},
    };
    TClientRuleClient c(conn.get());
    for (const auto& k : cases) {
        const QString id = QString::fromUtf16(k.id);
        member(id, u"短信"_s, u"6001"_s);
        // Replaces the planted balance of 50 and makes sure the fee starts switched off, so a 1
        // found later was set by the call.
        exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_ISSMSMONTHFEE = 0 WHERE F_ID = ?"_s,
             {money(k.balance), id});
        QString message;
        EXPECT_EQ(c.UpdateSMSFee(id, message), k.on) << id.toStdString();
        EXPECT_EQ(value(u"SELECT F_ISSMSMONTHFEE FROM T_CLIENT WHERE F_ID = ?"_s, {id}).toInt(),
                  k.on ? 1 : 0)
            << id.toStdString();
        // A message comes back only with a refusal, so the caller can rely on it to explain a
        // false answer.
        EXPECT_EQ(message.isEmpty(), k.on) << message.toStdString();
    }
    QString message;
    // A number that belongs to no member is refused with false rather than with an exception.
    EXPECT_FALSE(c.UpdateSMSFee(u"NOSUCH"_s, message));
}

} // namespace
