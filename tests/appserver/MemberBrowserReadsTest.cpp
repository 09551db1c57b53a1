/*
 * Runs the member reads through a real client connection to a test server and compares the packets
 * with five known members. The fixture stores the members and opens an administrator's client; a
 * helper creates a second user who lacks chosen rights. The tests cover paging and totals, the
 * equality of two ways to read a shop's members, and the masking and scaling applied for users
 * with fewer rights. Expected values are derived from the fixture's figures, so changing a member
 * there changes results in several tests.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"
#include "store/UserPassword.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace member_browser_reads_test {

// The member browser's reads on SQLite and PostgreSQL: five members of a shop of their own
// ("097"), two of them not in state "正常", numbered out of their insertion order.
class MemberBrowserReadsTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        // A skip raised in the base set-up returns from that function only, so this one has to
        // stop by itself before it touches the server.
        if (IsSkipped())
            return;
        Store& s = server->server().store();
        // Money is a hundred times the card number and points equal it, so a sum shows which
        // members went into it. M01 and M04 are the two not in the normal state: 100 + 400 = 500
        // in money and 1 + 4 = 5 in points.
        const struct
        {
            const char16_t* id;
            const char16_t* state;
            int money;
            int points;
        } members[] = {
            {u"M05", u"正常", 500, 5}, {u"M01", u"停用", 100, 1}, {u"M03", u"正常", 300, 3},
            {u"M02", u"正常", 200, 2}, {u"M04", u"注销", 400, 4},
        };
        for (const auto& m : members)
            s.exec(
                u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_STATE, F_SHOPID, F_TELEPHONE, F_MOVETEL, "
                u"F_ADDRESS, F_CANCOSTMONEY, F_ARREARAGEMONEY, F_INTEGRAL) VALUES (?, ?, ?, "
                u"'097', '0755-1', '13800000000', '深圳', ?, ?, ?)"_s,
                {QString::fromUtf16(m.id), QString(u"会员"_s + QString::fromUtf16(m.id)),
                 QString::fromUtf16(m.state), s.driver().moneyValue(Currency(m.money)),
                 s.driver().moneyValue(Currency(10)), s.driver().moneyValue(Currency(m.points))});
        admin = server->openClient();
    }

    // A user of shop 097 holding every right but those named, his shop showing balances at
    // 80 percent.
    std::unique_ptr<RpcClient> userWithout(std::initializer_list<int> aRights)
    {
        QString rights(307, u'6');
        // The string holds one character per right, and rights count from 1: right 91 is at index
        // 90, right 108 at index 107. Numbers must stay within 1 to 307, the length of the string.
        for (int r : aRights)
            rights[r - 1] = u'0';
        Store& s = server->server().store();
        // The helper may run several times within one test, so the user and the shop's percentage
        // are deleted before they are inserted again.
        s.exec(u"DELETE FROM T_USER WHERE F_USERNAME = 'desk'"_s);
        s.exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
               u"F_SHOPID) VALUES ('desk', ?, ?, 0, '097')"_s,
               {hashUserPassword(u"desk-pw"_s), rights});
        s.exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '097' AND "
               u"F_ID = 'BusinessPercentage'"_s);
        s.exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES ('097', "
               u"'BusinessPercentage', '80')"_s);
        return server->openClient(u"desk"_s, u"desk-pw"_s);
    }

    // Collects one field of all records in packet order, so comparing the list checks the order
    // too. A packet without records gives an empty list.
    static QStringList column(const OleVariant& aPacket, const char16_t* aField)
    {
        TClientDataSet ds;
        ds.SetData(aPacket);
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(aField)->AsString();
        return out;
    }

    // Owns the connection. The rule proxies are handed the bare pointer, so it has to outlive
    // them.
    std::unique_ptr<RpcClient> admin;
};

} // namespace member_browser_reads_test

using member_browser_reads_test::MemberBrowserReadsTest;

TEST_P(MemberBrowserReadsTest, PagesGoInCardNumberOrderAndTotalsCountTheStoppedApart)
{
    TClientRuleClient members(admin.get());
    const struct
    {
        const char* name;
        int top, skip;
        bool onlyNormal;
        QStringList ids;
    } pages[] = {
        {"first page", 2, 0, false, {u"M01"_s, u"M02"_s}},
        {"second page", 2, 2, false, {u"M03"_s, u"M04"_s}},
        {"last page", 2, 4, false, {u"M05"_s}},
        {"past the end", 2, 6, false, {}},
        {"only normal", 2, 0, true, {u"M02"_s, u"M03"_s}},
        {"only normal, second page", 2, 2, true, {u"M05"_s}},
        {"no page size: every row",
         0,
         0,
         false,
         {u"M01"_s, u"M02"_s, u"M03"_s, u"M04"_s, u"M05"_s}},
    };
    for (const auto& p : pages)
        EXPECT_EQ(
            column(members.GetVPageByShopID(p.top, p.skip, u"'097'"_s, p.onlyNormal), u"F_ID"),
            p.ids)
            << p.name;

    TClientDataSet totals;
    totals.SetData(members.GetVTotalDataByShopID(u"'097'"_s));
    ASSERT_EQ(totals.RecordCount(), 1);
    EXPECT_EQ(totals.FieldByName(u"F_AllCount")->AsInteger(), 5);
    EXPECT_EQ(totals.FieldByName(u"F_StopCount")->AsInteger(), 2);
    // All five members count here, the stopped ones included: 100 + 200 + 300 + 400 + 500 = 1500.
    // The stop fields are a part of these totals, not an addition to them.
    EXPECT_EQ(totals.FieldByName(u"F_AllMoney")->AsCurrency(), Currency(1500));
    EXPECT_EQ(totals.FieldByName(u"F_StopMoney")->AsCurrency(), Currency(500));
    EXPECT_EQ(totals.FieldByName(u"F_AllIntegral")->AsCurrency(), Currency(15));
    EXPECT_EQ(totals.FieldByName(u"F_StopIntegral")->AsCurrency(), Currency(5));
    // A shop without members totals nothing.
    totals.SetData(members.GetVTotalDataByShopID(u"'096'"_s));
    EXPECT_EQ(totals.FieldByName(u"F_AllCount")->AsInteger(), 0);
    EXPECT_EQ(totals.FieldByName(u"F_AllMoney")->AsCurrency(), Currency(0));
}

// Rights 91 and 108 are kept by the server: the packets a user without them receives carry
// only what his browser shows.
// The members of a shop come straight into their packet: the very packet the page read builds
// from its rows, every field and value alike, with no password in it.
TEST_P(MemberBrowserReadsTest, ShopMembersAnswerThePageReadsPacketWithoutPasswords)
{
    // Two members get a stored password first; otherwise the empty password column expected below
    // would prove nothing.
    server->server().store().exec(u"UPDATE T_CLIENT SET F_PASSWORD = 'secret-1' WHERE F_ID IN "
                                  u"('M02', 'M04')"_s);
    TClientRuleClient members(admin.get());
    const OleVariant byShop = members.GetVByShopID(u"'097'"_s);
    // A page size of 0 returns all rows, which makes the page read comparable with the read of the
    // whole shop.
    const OleVariant page = members.GetVPageByShopID(0, 0, u"'097'"_s, false);
    ASSERT_TRUE(byShop.packet() && page.packet());
    EXPECT_EQ(*byShop.packet(), *page.packet());
    EXPECT_EQ(column(byShop, u"F_ID"),
              (QStringList{u"M01"_s, u"M02"_s, u"M03"_s, u"M04"_s, u"M05"_s}));
    // One empty entry is expected for each of the five members. The field itself stays in the
    // packet, and QString compares null and empty as equal.
    EXPECT_EQ(column(byShop, u"F_PASSWORD"), QStringList(5, QString()));
}

TEST_P(MemberBrowserReadsTest, AUserWithoutTheRightsReceivesMaskedContactsAndScaledBalances)
{
    // Each right acts on its own: without 91 the contact fields are masked, without 108 money is
    // shown at the shop's 80 percent. M03's 300 becomes 240 and the shop's 1500 becomes 1200.
    const struct
    {
        const char* name;
        std::initializer_list<int> without;
        QString phone;
        Currency balance;
        Currency allMoney;
    } cases[] = {
        {"both rights", {}, u"13800000000"_s, Currency(300), Currency(1500)},
        {"without 91", {91}, u"*********"_s, Currency(300), Currency(1500)},
        {"without 108", {108}, u"13800000000"_s, Currency(240), Currency(1200)},
        {"without either", {91, 108}, u"*********"_s, Currency(240), Currency(1200)},
    };
    for (const auto& c : cases) {
        // The user is created anew for each case, and this client must live as long as the proxy
        // that borrows it.
        auto desk = userWithout(c.without);
        TClientRuleClient members(desk.get());
        // Three different reads return the same member, and the restrictions must hold in each of
        // them.
        const QList<OleVariant> lists = {
            members.GetVPageByShopID(50, 0, u"'097'"_s, false),
            members.GetVByShopID(u"'097'"_s),
            members.GetVByIDNamePhoneMoveTelOtherShop(u"M03"_s, u"097"_s, false),
        };
        for (const OleVariant& list : lists) {
            TClientDataSet ds;
            ds.SetData(list);
            ASSERT_TRUE(ds.Locate(u"F_ID"_s, u"M03"_s)) << c.name;
            EXPECT_EQ(ds.FieldByName(u"F_MOVETEL")->AsString(), c.phone) << c.name;
            // The expected phone also tells whether the case masks: if it starts with an asterisk,
            // telephone and address must show the same mask, otherwise their stored values.
            EXPECT_EQ(ds.FieldByName(u"F_TELEPHONE")->AsString(),
                      c.phone.startsWith(u'*') ? c.phone : u"0755-1"_s)
                << c.name;
            EXPECT_EQ(ds.FieldByName(u"F_ADDRESS")->AsString(),
                      c.phone.startsWith(u'*') ? c.phone : u"深圳"_s)
                << c.name;
            EXPECT_EQ(ds.FieldByName(u"F_CANCOSTMONEY")->AsCurrency(), c.balance) << c.name;
            // Arrears are scaled along with the balance: 80 percent of 10 is 8.
            EXPECT_EQ(ds.FieldByName(u"F_ARREARAGEMONEY")->AsCurrency(),
                      c.balance == Currency(300) ? Currency(10) : Currency(8))
                << c.name;
        }
        TClientDataSet totals;
        totals.SetData(members.GetVTotalDataByShopID(u"'097'"_s));
        EXPECT_EQ(totals.FieldByName(u"F_AllMoney")->AsCurrency(), c.allMoney) << c.name;
        // The number of members is not money and stays at 5, whatever rights are missing.
        EXPECT_EQ(totals.FieldByName(u"F_AllCount")->AsInteger(), 5) << c.name;
    }
    // The stored rows keep their values.
    QSqlQuery q =
        server->server().store().exec(u"SELECT F_MOVETEL FROM T_CLIENT WHERE F_ID = 'M03'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"13800000000"_s);
}

KIV_INSTANTIATE_FOR_DIALECTS(MemberBrowserReadsTest);
