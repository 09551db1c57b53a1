/*
 * Puts promotion rows straight into the store with SQL, asks the server through the rule client
 * which of them apply to a shop at a moment, and compares the ids that come back. The moment
 * travels as text, so the same call also covers the parsing of dates. Expected lists are complete
 * and ordered: one row too many, or two rows swapped, fails a test.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "Kiv.Exception.Define.h"
#include "proxies/PromotionRuleClient.h"

#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kPromotionShop = u"071"_s;
// A Wednesday.
const QDate kDay(2026, 3, 11);

// The promotions in force at a moment, on both databases.
class PromotionReadsTest : public DialectPooledServerTest
{
protected:

    Store& store() { return server->server().store(); }

    // The tests fill it by position, so the order of the fields matters. A bound left as an empty
    // QVariant is stored as NULL, which the expectations treat as no limit on that side.
    struct Promotion
    {
        QString id;
        QVariant start;
        QVariant end;
        QVariant periodStart;
        QVariant periodEnd;
        QString shop = kPromotionShop;
        int serveRebate = 80;
        QString offWeekday = {}; // a weekday flag set to 0
    };
    void add(const Promotion& p)
    {
        const auto money = [this](qint64 units) {
            return store().driver().moneyValue(Currency(units));
        };
        QStringList flags = {u"F_ISMONDAYTOUSE"_s,   u"F_ISTUESDAYTOUSE"_s, u"F_ISWEDNESDAYTOUSE"_s,
                             u"F_ISTHURSDAYTOUSE"_s, u"F_ISFRIDAYTOUSE"_s,  u"F_ISSATURDAYTOUSE"_s,
                             u"F_ISSUNDAYTOUSE"_s};
        // Same order as the columns in the INSERT below: serveRebate, for example, is the ninth
        // value and F_SERVEREBATE the ninth column.
        QVariantList values{p.id,
                            QString(u"活动"_s + p.id),
                            p.start,
                            p.end,
                            p.periodStart,
                            p.periodEnd,
                            money(90),
                            money(95),
                            money(p.serveRebate),
                            money(85),
                            money(75),
                            money(70),
                            money(100),
                            p.shop};
        QString marks = u"?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"_s;
        // Fourteen marks stand for the fixed columns; each weekday adds one value and one mark, 21
        // in all. An empty offWeekday equals no flag name and leaves all seven days on.
        for (const QString& f : std::as_const(flags)) {
            values << (f == p.offWeekday ? 0 : 1);
            marks += u", ?"_s;
        }
        store().exec(u"INSERT INTO T_PROMOTION (F_ID, F_NAME, F_STARTTIME, F_ENDTIME, "
                     u"F_STARTPERIODTIME, F_ENDPERIODTIME, F_GOODSREBATE, F_GOODSREBATE1, "
                     u"F_SERVEREBATE, F_SERVEREBATE1, F_SERVEREBATE2, F_SERVEREBATE3, "
                     u"F_CLIENTREBATE, F_SHOPID, "_s +
                         flags.join(u", "_s) + u") VALUES ("_s + marks + u')',
                     values);
    }
    // Keeps the order of the packet, so the tests pin the server's order too: at 01:15 E1 is
    // expected before N1, although N1 was stored first.
    static QStringList ids(const OleVariant& packet)
    {
        TClientDataSet ds;
        ds.SetData(packet);
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(u"F_ID"_s)->AsString();
        return out;
    }
    static QString at(QTime t) { return QDateTime(kDay, t).toString(u"yyyy-MM-dd HH:mm:ss"_s); }
};

} // namespace

TEST_P(PromotionReadsTest, OnlyTheShopsPromotionsOfTheDayAndWeekdayAreInForce)
{
    // P3 ends at 11:59:59 and P4 begins at 12:00:01, one second on either side of noon. So P3
    // appears in the second query and P4 in neither.
    const QDateTime noon(kDay, QTime(12, 0));
    add({u"P1"_s,
         QDateTime(kDay.addDays(-10), QTime(0, 0)),
         QDateTime(kDay.addDays(10), QTime(0, 0)),
         {},
         {}});
    add({u"P2"_s, {}, {}, {}, {}});                                                      // no dates
    add({u"P3"_s, QDateTime(kDay.addDays(-10), QTime(0, 0)), noon.addSecs(-1), {}, {}}); // over
    add({u"P4"_s, noon.addSecs(1), {}, {}, {}});                                         // not yet
    add({u"P5"_s, {}, {}, {}, {}, u"072"_s});                                    // other shop
    add({u"P6"_s, {}, {}, {}, {}, kPromotionShop, 80, u"F_ISWEDNESDAYTOUSE"_s}); // not Wednesdays
    add({u"P7"_s, {}, {}, {}, {}, kPromotionShop, 80, u"F_ISTHURSDAYTOUSE"_s});  // Wednesdays too
    TPromotionRuleClient proxy;
    EXPECT_EQ(ids(proxy.GetByDate(at(QTime(12, 0)), kPromotionShop)),
              (QStringList{u"P1"_s, u"P2"_s, u"P7"_s}));
    // The bounds hold their own moment.
    EXPECT_EQ(ids(proxy.GetByDate(at(QTime(11, 59, 59)), kPromotionShop)),
              (QStringList{u"P1"_s, u"P2"_s, u"P3"_s, u"P7"_s}));
    // Pasted into the SQL text, this shop id would become a condition that holds for every row;
    // the empty result shows it is compared as a plain value.
    EXPECT_TRUE(ids(proxy.GetByDate(at(QTime(12, 0)), u"' OR '1'='1"_s)).isEmpty());
}

TEST_P(PromotionReadsTest, TheDailyWindowMayPassMidnightAndAnEmptyBoundIsOpen)
{
    // N1 wraps: 23:30 and 01:15 lie inside, 03:00 outside. D1 is a window of one moment, in force
    // at 10:00 and gone at 10:01. E1 has no start and S1 no end, yet S1 stops at midnight and is
    // absent at 01:15.
    add({u"N1"_s, {}, {}, QTime(22, 0), QTime(2, 0)});
    add({u"D1"_s, {}, {}, QTime(10, 0), QTime(10, 0)});
    add({u"E1"_s, {}, {}, {}, QTime(12, 0)});
    add({u"S1"_s, {}, {}, QTime(14, 0), {}});
    struct Case
    {
        QTime time;
        QStringList inForce;
    };
    const Case cases[] = {
        {QTime(23, 30), {u"N1"_s, u"S1"_s}},
        {QTime(1, 15), {u"E1"_s, u"N1"_s}},
        {QTime(3, 0), {u"E1"_s}},
        {QTime(10, 0), {u"D1"_s, u"E1"_s}},
        {QTime(10, 1), {u"E1"_s}},
        {QTime(13, 0), {}},
        {QTime(14, 0), {u"S1"_s}},
    };
    TPromotionRuleClient proxy;
    for (const Case& c : cases)
        EXPECT_EQ(ids(proxy.GetByDate(at(c.time), kPromotionShop)), c.inForce)
            << c.time.toString().toStdString();
}

TEST_P(PromotionReadsTest, TheRebatesComeBackExactlyAndABadMomentIsRefused)
{
    add({u"P1"_s, {}, {}, {}, {}, kPromotionShop, 80});
    TPromotionRuleClient proxy;
    TClientDataSet ds;
    ds.SetData(proxy.GetByDate(at(QTime(9, 30)), kPromotionShop));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(u"F_NAME"_s)->AsString(), u"活动P1"_s);
    EXPECT_EQ(ds.FieldByName(u"F_SERVEREBATE"_s)->AsCurrency(), Currency(80));
    EXPECT_EQ(ds.FieldByName(u"F_GOODSREBATE1"_s)->AsCurrency(), Currency(95));
    EXPECT_EQ(ds.FieldByName(u"F_SERVEREBATE3"_s)->AsCurrency(), Currency(70));
    EXPECT_EQ(ds.FieldByName(u"F_SHOPID"_s)->AsString(), kPromotionShop);
    for (const QString& bad : {QString(), u"明天"_s, u"2026-13-40 10:00:00"_s}) {
        try {
            proxy.GetByDate(bad, kPromotionShop);
            // Reached only if the call returned; without it an accepted moment would pass
            // unnoticed.
            ADD_FAILURE() << "accepted " << bad.toStdString();
        } catch (const EKivException& e) {
            EXPECT_TRUE(e.message().contains(u"日期格式错误"_s)) << e.message().toStdString();
        }
    }
}

KIV_INSTANTIATE_FOR_DIALECTS(PromotionReadsTest);
