#include "DialectStore.h"

#include "../server/TestServer.h"
#include "ConnectionPool.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "catalogue/CatalogueDataSets.h"
#include "dataset/ClientDataSet.h"
#include "methods/TicketRuleMethods.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/PromotionRuleClient.h"
#include "proxies/SupplementRuleClient.h"
#include "proxies/TicketRuleClient.h"
#include "rpc/RpcClient.h"
#include "store/UserPassword.h"

#include <QSqlQuery>

#include <latch>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The coupons a recharge promotion scheme issues, and the promotions' card-type lists, on
// both databases.
class PromotionSavesTest : public DialectPooledServerTest
{
protected:
    Store& store() { return server->server().store(); }

    // One coupon of scheme aScheme for each member, issued at aSent, under the keys the server
    // hands out; their printed numbers from aPrefix.
    static OleVariant schemeCoupons(TTicketRuleClient&& aClient, const QString& aScheme,
                                    const QStringList& aMembers, const QString& aPrefix,
                                    const QDateTime& aSent)
    {
        // The coupon edit layout with the scheme's column, as the promotion window holds it.
        std::unique_ptr<TClientDataSet> rows = createDataSet(u"TCdsDSSM"_s, u"cdsTicketEdit"_s);
        TClientDataSet& t = *rows;
        TFieldDef scheme;
        scheme.Name = u"F_ClientPromotionID"_s;
        scheme.Size = 20;
        t.AddField(scheme);
        t.CreateDataSet();
        (void)aClient;
        int n = 0;
        for (const QString& member : aMembers) {
            t.Append();
            const QString id = aPrefix + QString::number(++n);
            t.FieldByName(u"F_ID")->SetAsString(
                TAutoIDRuleClient().GetNewStringIDByShop(T_TICKET, u"001"_s));
            t.FieldByName(u"F_SNID")->SetAsString(u"P"_s + id);
            t.FieldByName(u"F_TYPE")->SetAsString(u"01"_s);
            t.FieldByName(u"F_STATE")->SetAsInteger(0);
            t.FieldByName(u"F_MONEY")->SetAsCurrency(Currency(50));
            t.FieldByName(u"F_OLDMONEY")->SetAsCurrency(Currency(50));
            t.FieldByName(u"F_SENDUSER")->SetAsString(u"admin"_s);
            t.FieldByName(u"F_SENDDATE")->SetAsDateTime(TDateTime::fromDateTime(aSent));
            t.FieldByName(u"F_SENDSHOPID")->SetAsString(u"001"_s);
            t.FieldByName(u"F_STARTDATE")->SetAsDateTime(TDateTime::fromDateTime(aSent));
            t.FieldByName(u"F_ENDDATE")->SetAsDateTime(TDateTime::fromDateTime(aSent.addMonths(1)));
            t.FieldByName(u"F_CLIENTID")->SetAsString(member);
            t.FieldByName(u"F_ClientPromotionID")->SetAsString(aScheme);
            t.Post();
        }
        return t.Delta();
    }
    static QString save(TTicketRuleClient&& aClient, const OleVariant& aDelta)
    {
        int errors = 0;
        QString message;
        aClient.Save(aDelta, errors, message);
        return errors == 0 ? u"ok"_s : message;
    }
    // "member:count" of the scheme's coupons, by member.
    QString issued(const QString& aScheme)
    {
        QSqlQuery q = store().exec(u"SELECT F_CLIENTID, COUNT(*) FROM T_TICKET WHERE "
                                   u"F_CLIENTPROMOTIONID = ? GROUP BY F_CLIENTID ORDER BY "
                                   u"F_CLIENTID"_s,
                                   {aScheme});
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + u':' + q.value(1).toString();
        return out.join(u' ');
    }
};

// A scheme gives a member coupons once a day: two recharges of one member earn two coupons
// in one issue, a second issue that day is refused whole, another day or scheme is not.
TEST_P(PromotionSavesTest, ASchemeIssuesToAMemberOnceADay)
{
    const QDateTime now = Clock::currentDateTime();
    ASSERT_EQ(save(TTicketRuleClient(), schemeCoupons(TTicketRuleClient(), u"S1"_s,
                                                      {u"M1"_s, u"M1"_s, u"M2"_s}, u"A-"_s, now)),
              u"ok"_s);
    EXPECT_EQ(issued(u"S1"_s), u"M1:2 M2:1"_s);

    // Another station that did not see the first issue: M3 is new, M2 had his coupon today.
    const QString refused =
        save(TTicketRuleClient(),
             schemeCoupons(TTicketRuleClient(), u"S1"_s, {u"M3"_s, u"M2"_s}, u"B-"_s, now));
    EXPECT_TRUE(refused.contains(u"充值促销方案[S1]今天已经给会员[M2]发过券"_s))
        << refused.toStdString();
    EXPECT_EQ(issued(u"S1"_s), u"M1:2 M2:1"_s);

    EXPECT_EQ(save(TTicketRuleClient(),
                   schemeCoupons(TTicketRuleClient(), u"S1"_s, {u"M3"_s}, u"C-"_s, now)),
              u"ok"_s);
    EXPECT_EQ(save(TTicketRuleClient(),
                   schemeCoupons(TTicketRuleClient(), u"S2"_s, {u"M2"_s}, u"D-"_s, now)),
              u"ok"_s);
    EXPECT_EQ(save(TTicketRuleClient(),
                   schemeCoupons(TTicketRuleClient(), u"S1"_s, {u"M2"_s}, u"E-"_s, now.addDays(1))),
              u"ok"_s);
    EXPECT_EQ(issued(u"S1"_s), u"M1:2 M2:2 M3:1"_s);
}

// A scheme's coupons need the promotion operator's right 264 on the server, other coupons
// one of the coupon rights: the gate lets either through and the save asks by the rows.
TEST_P(PromotionSavesTest, ASchemesCouponsNeedTheSchemeRightAndPlainCouponsACouponRight)
{
    const auto answer = [](RpcClient* aStation, const OleVariant& aDelta) {
        return saveAnswer(
            [&](int& e, QString& m) { aStation->invoke(TTicketRule::Save, aDelta, e, m); });
    };
    auto promoter = userWithOnlyRights(*server, u"promoter"_s, {264});
    auto couponClerk = userWithOnlyRights(*server, u"couponclerk"_s, {146});
    auto both = userWithOnlyRights(*server, u"both"_s, {146, 264});
    const QString refused = u"您没有此操作的权限!"_s;
    struct Case
    {
        const char* what;
        RpcClient* station;
        const char16_t* scheme; // empty: plain coupons
        bool stored;
    };
    const Case cases[] = {
        {"scheme coupons by the promoter", promoter.get(), u"R264", true},
        {"plain coupons by the promoter", promoter.get(), u"", false},
        {"scheme coupons by the coupon clerk", couponClerk.get(), u"R146", false},
        {"plain coupons by the coupon clerk", couponClerk.get(), u"", true},
        {"scheme coupons by one holding both", both.get(), u"RBOTH", true},
    };
    const QDateTime now = Clock::currentDateTime();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString prefix = u"RT%1-"_s.arg(++n);
        const QString got =
            answer(c.station, schemeCoupons(TTicketRuleClient(), QString::fromUtf16(c.scheme),
                                            {u"M1"_s}, prefix, now));
        EXPECT_EQ(got, c.stored ? u"ok"_s : refused);
        QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_TICKET WHERE F_SNID = ?"_s,
                                   {QString(u"P"_s + prefix + u'1')});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), c.stored ? 1 : 0);
    }
}

// Two stations process one scheme at the same moment for the same 50 members: one issue is
// stored, the other refused, and each member holds the scheme's coupon once.
TEST_P(PromotionSavesTest, TwoStationsProcessingOneSchemeAtOnceIssueOnce)
{
    std::unique_ptr<TFixedConnectionPool> pools[2];
    for (auto& pool : pools) {
        pool = std::make_unique<TFixedConnectionPool>(
            u"127.0.0.1"_s, QString::fromUtf16(TestServer::User),
            QString::fromUtf16(TestServer::Password), server->port(), 1, 60000, 600000, 10000);
        server->logInStation(pool->Station());
    }
    QStringList members;
    for (int m = 1; m <= 50; ++m)
        members << u"R%1"_s.arg(m, 3, 10, QChar(u'0'));
    const QDateTime now = Clock::currentDateTime();
    QString answers[2];
    std::latch start(2);
    const auto station = [&](int i) {
        IConnection c = pools[i]->GetConnection();
        const OleVariant delta = schemeCoupons(TTicketRuleClient(&c.Connection()), u"RACE"_s,
                                               members, u"S%1-"_s.arg(i), now);
        start.arrive_and_wait();
        answers[i] = save(TTicketRuleClient(&c.Connection()), delta);
    };
    std::thread a(station, 0);
    std::thread b(station, 1);
    a.join();
    b.join();
    const QString both = answers[0] + u" / "_s + answers[1];
    EXPECT_EQ(int(answers[0] == u"ok"_s) + int(answers[1] == u"ok"_s), 1) << both.toStdString();
    QSqlQuery q = store().exec(u"SELECT COUNT(*), COUNT(DISTINCT F_CLIENTID) FROM T_TICKET "
                               u"WHERE F_CLIENTPROMOTIONID = 'RACE'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 50);
    EXPECT_EQ(q.value(1).toInt(), 50);
}

// A promotion's card-type list is refused on the server as the edit window refuses it: a
// stored list of 6000 characters (a check-list text of 5998) is too long, 5999 is kept.
// The recharges a scheme issues coupons for leave out a recharge taken back and the reversal
// that took it back.
TEST_P(PromotionSavesTest, AReversedRechargeEarnsNoSchemeCoupon)
{
    const QDateTime at(QDate(2026, 12, 10), QTime(15, 0));
    struct Row
    {
        int autoId;
        const char16_t* id;
        const char16_t* reversedBy; // F_UNSUPPLEMENTIID
        int reverses;               // F_UNSUPPLEMENTID: the reversed recharge's number
        int money;
    };
    for (const Row& r :
         {Row{9201, u"RP-KEEP", u"", 0, 300}, Row{9202, u"RP-BACK", u"RP-UNDO", 0, 500},
          Row{9203, u"RP-UNDO", u"", 9202, -500}})
        store().exec(
            u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_DATETIME, F_MONEY, "
            u"F_CANCOSTMONEY, F_USERID, F_DEDUCT, F_CLIENTCANCOSTMONEY, F_SHOPID, "
            u"F_CARDTYPEID, F_UNSUPPLEMENTIID, F_UNSUPPLEMENTID) VALUES (?, ?, "
            u"'A0000001', ?, ?, ?, 'admin', 0, 0, '001', '02', ?, ?)"_s,
            {r.autoId, QString::fromUtf16(r.id), at, store().driver().moneyValue(Currency(r.money)),
             store().driver().moneyValue(Currency(r.money)), QString::fromUtf16(r.reversedBy),
             r.reverses ? QVariant(r.reverses) : QVariant()});
    TClientDataSet rows;
    rows.SetData(TSupplementRuleClient().GetUsePromotionDataByDate(u"001"_s, u"2026-12-01"_s,
                                                                   u"2026-12-31"_s, u"02"_s));
    QStringList ids;
    for (rows.First(); !rows.Eof(); rows.Next())
        ids << rows.FieldByName(u"F_ID")->AsString();
    EXPECT_EQ(ids, QStringList{u"RP-KEEP"_s});
}

TEST_P(PromotionSavesTest, APromotionsCardTypeListLongerThanTheWindowAllowsIsRefused)
{
    const auto savePromotion = [](const QString& aID, int aTextLength) {
        TClientDataSet p;
        p.SetData(TPromotionRuleClient().GetByAutoID(u"-1"_s));
        p.Append();
        p.FieldByName(u"F_ID")->SetAsString(aID);
        p.FieldByName(u"F_NAME")->SetAsString(u"周末促销"_s);
        p.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
        for (const char16_t* f :
             {u"F_CLIENTREBATE", u"F_GOODSREBATE", u"F_GOODSREBATE1", u"F_SERVEREBATE",
              u"F_SERVEREBATE1", u"F_SERVEREBATE2", u"F_SERVEREBATE3"})
            p.FieldByName(f)->SetAsCurrency(Currency(100));
        for (const char16_t* f :
             {u"F_ISUSECLIENTREBATE", u"F_ISUSEGOODSREBATE", u"F_ISUSESERVEREBATE",
              u"F_ISUSEGOODSREBATE1", u"F_ISUSESERVEREBATE1", u"F_ISUSESERVEREBATE2",
              u"F_ISUSESERVEREBATE3", u"F_ISMONDAYTOUSE", u"F_ISTUESDAYTOUSE",
              u"F_ISWEDNESDAYTOUSE", u"F_ISTHURSDAYTOUSE", u"F_ISFRIDAYTOUSE", u"F_ISSATURDAYTOUSE",
              u"F_ISSUNDAYTOUSE"})
            p.FieldByName(f)->SetAsInteger(1);
        p.FieldByName(u"F_CARDTYPEID")->SetAsString(u";"_s + QString(aTextLength, u'7') + u";"_s);
        p.Post();
        int errors = 0;
        QString message;
        TPromotionRuleClient().Save(p.Delta(), errors, message);
        return errors == 0 ? u"ok"_s : message;
    };
    EXPECT_EQ(savePromotion(u"001-1"_s, 5997), u"ok"_s);
    const QString refused = savePromotion(u"001-2"_s, 5998);
    EXPECT_TRUE(refused.contains(u"促销活动适用的卡类型过多！"_s)) << refused.toStdString();
    QSqlQuery q = store().exec(u"SELECT F_ID FROM T_PROMOTION WHERE F_ID LIKE '001-%'"_s);
    QStringList ids;
    while (q.next())
        ids << q.value(0).toString();
    EXPECT_EQ(ids, QStringList{u"001-1"_s});
}

KIV_INSTANTIATE_FOR_DIALECTS(PromotionSavesTest);

} // namespace
