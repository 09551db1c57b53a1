/*
 * Checks the server's rules for member prices, periods, packages, hand-tag types and goods schemes
 * by saving through the client proxies and then counting rows directly in the server's store. The
 * usual path is to fetch a packet for its field layout, append rows, send the delta, and look at
 * the error count and message. A row count after a refusal is what proves that nothing was kept.
 * Every test is parameterised by database, so SQL written here must be valid on both.
 */
#include "DialectStore.h"

#include "proxies/ClientPriceRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/HandBrandTypeRuleClient.h"
#include "proxies/TimeQuanTumRuleClient.h"

#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

// The server's rules behind the member price, period, package and hand-tag windows, on both
// databases, over the demo chain (item 0001 "足疗" at 98, card type 01).
class PriceRulesTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be tested here
        // before server is used.
        if (IsSkipped())
            return;
        conn = server->openClient();
    }
    Store& store() { return server->server().store(); }
    // Returns -1 when there is no row, which no expected count equals.
    int count(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // A delta of new member prices (id, item, card type, period or 0 for none, price).
    struct Price
    {
        int id;
        QString goods;
        QString card;
        int period;
        qint64 price;
    };
    // Fetches a packet for its layout and appends the new rows. Only appended rows enter the
    // delta, so anything the fetch returned would not be sent.
    static OleVariant prices(RpcClient* aConn, const QList<Price>& aRows)
    {
        TClientDataSet rows;
        rows.SetData(TClientPriceRuleClient(aConn).GetClientPriceByID(u"-1"_s));
        for (const Price& p : aRows) {
            rows.Append();
            rows.FieldByName(u"F_AUTOID"_s)->SetAsInteger(p.id);
            rows.FieldByName(u"F_GOODSID"_s)->SetAsString(p.goods);
            rows.FieldByName(u"F_CARDTYPEID"_s)->SetAsString(p.card);
            // With period 0 the field stays null, which is how a price without a period is sent;
            // writing 0 would name a period instead.
            if (p.period)
                rows.FieldByName(u"F_TIMEQUANTUMAUTOID"_s)->SetAsInteger(p.period);
            rows.FieldByName(u"F_VIPPRICE"_s)->SetAsCurrency(Currency(p.price));
            rows.FieldByName(u"F_SHOPID"_s)->SetAsString(u"001"_s);
            rows.Post();
        }
        return rows.Delta();
    }
    // Writes straight to the table, bypassing the server's save rules. Times are bound as QTime so
    // that the driver formats them for its database.
    void period(int aID, const QString& aName, const QString& aStart, const QString& aEnd)
    {
        store().exec(u"INSERT INTO T_TIMEQUANTUM (F_AUTOID, F_NAME, F_STARTTIME, F_ENDTIME, "
                     u"F_SHOPID) VALUES (?, ?, ?, ?, '001')"_s,
                     {aID, aName, QTime::fromString(aStart), QTime::fromString(aEnd)});
    }

    std::unique_ptr<RpcClient> conn;
};

} // namespace

// One combination of shop, item, card type and period is stored once: again (in a later
// save or twice in one batch) it is refused with the window's composed text, nothing of the
// refused save is kept; another period, or none, is another combination.
TEST_P(PriceRulesTest, AMemberPriceIsStoredOncePerCombination)
{
    period(7001, u"夜场"_s, u"20:00:00"_s, u"02:00:00"_s);
    TClientPriceRuleClient proxy(conn.get());
    int errors = 0;
    QString message;
    proxy.Save(prices(conn.get(), {{9001, u"0001"_s, u"01"_s, 0, 80}}), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_TRUE(proxy.CheckExist(u"001"_s, u"0001"_s, u"01"_s, QString()));

    // Same combination under a new id: 9002 must be refused because of 9001, although the keys and
    // the prices differ. The text expected below has nothing after the period label, since neither
    // row has one.
    proxy.Save(prices(conn.get(), {{9002, u"0001"_s, u"01"_s, 0, 70}}), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_EQ(message,
              u"店号:  001\r项目:  足疗\r卡类型: 普通卡\r时段:  \r已经存在不能重复添加！"_s);

    // Neither row clashes with a stored one; they clash with each other. The count stays at 1, so
    // the first of the pair is not kept either.
    proxy.Save(prices(conn.get(),
                      {{9003, u"0001"_s, u"01"_s, 7001, 60}, {9004, u"0001"_s, u"01"_s, 7001, 65}}),
               errors, message);
    EXPECT_NE(errors, 0) << "a batch doubling one combination";
    EXPECT_TRUE(message.contains(u"时段:  夜场"_s)) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLIENTPRICE WHERE F_GOODSID = '0001'"_s), 1);

    // 9005 repeats the values of the refused 9003 and now passes, since nothing of that batch was
    // stored. 9006 differs by card type 02. One row plus these two makes 3.
    proxy.Save(prices(conn.get(),
                      {{9005, u"0001"_s, u"01"_s, 7001, 60}, {9006, u"0001"_s, u"02"_s, 0, 75}}),
               errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLIENTPRICE WHERE F_GOODSID = '0001'"_s), 3);

    // A period in use stays, deleted alone or with the window's other changes.
    TTimeQuanTumRuleClient periods(conn.get());
    // Price 9005 uses period 7001, so the delete by id returns false and explains itself in the
    // message.
    EXPECT_FALSE(periods.DeleteByID(u"7001"_s, message));
    EXPECT_EQ(message, u"时段已被会员价使用"_s);
    TClientDataSet rows;
    rows.SetData(periods.GetAll(u"001"_s));
    ASSERT_TRUE(rows.Locate(u"F_AUTOID"_s, OleVariant(7001)));
    // The same delete sent as a delta, which takes the Save path. Both paths must give the same
    // refusal, and the period row must survive both.
    rows.Delete();
    periods.Save(rows.Delta(), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_EQ(message, u"时段已被会员价使用"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TIMEQUANTUM WHERE F_AUTOID = 7001"_s), 1);
}

// Two stations save the same combination at the same moment: one row is stored, the other
// station is refused.
TEST_P(PriceRulesTest, TwoStationsSavingOneCombinationStoreOneRow)
{
    auto second = server->openClient();
    // Both deltas are built before the threads start, so that only the two saves compete. Each
    // thread has its own connection and its own result variables, and these are read only after
    // both joins.
    const OleVariant a = prices(conn.get(), {{9101, u"0002"_s, u"03"_s, 0, 50}});
    const OleVariant b = prices(second.get(), {{9102, u"0002"_s, u"03"_s, 0, 55}});
    int errorsA = 0, errorsB = 0;
    QString messageA, messageB;
    std::thread one([&] { TClientPriceRuleClient(conn.get()).Save(a, errorsA, messageA); });
    std::thread two([&] { TClientPriceRuleClient(second.get()).Save(b, errorsB, messageB); });
    one.join();
    two.join();
    // Each comparison counts as 0 or 1, so a sum of 1 means exactly one save succeeded; 2 would
    // mean a duplicate and 0 that both were refused.
    EXPECT_EQ((errorsA == 0) + (errorsB == 0), 1)
        << messageA.toStdString() << " / " << messageB.toStdString();
    // Picks the message of whichever station lost, because either one may win.
    EXPECT_TRUE((errorsA ? messageA : messageB).endsWith(u"已经存在不能重复添加！"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLIENTPRICE WHERE F_GOODSID = '0002' AND "
                    u"F_CARDTYPEID = '03'"_s),
              1);
}

// A package item's discount lies between 0 and the item's price; a hand-tag type's minimum
// consumption is not below 0.
TEST_P(PriceRulesTest, DiscountsAndMinimumsStayWithinTheirBounds)
{
    TGoodsRuleClient goods(conn.get());
    TClientDataSet head, lines;
    head.SetData(goods.GetGoodsPacketByID(u"-10000"_s));
    lines.SetData(goods.GetPacketDetailByPacketID(u"-10000"_s));
    head.Append();
    head.FieldByName(u"F_ID"_s)->SetAsString(u"001-TC1"_s);
    head.FieldByName(u"F_NAME"_s)->SetAsString(u"足浴套餐"_s);
    head.FieldByName(u"F_ISDISABLE"_s)->SetAsInteger(0);
    head.Post();
    // Item 0001 costs 98: 120 is above it, -1 is below 0, and 98 is the highest discount still
    // allowed. The accepted case comes last because the refused ones check that the package does
    // not exist yet.
    const struct
    {
        qint64 discount;
        const char16_t* refusal;
    } cases[] = {{120, u"优惠金额不能大于项目单价"}, {-1, u"优惠金额不能小于0"}, {98, nullptr}};
    for (const auto& c : cases) {
        // Drops the line of the previous pass, so each save carries exactly one line with the
        // discount under test.
        lines.CancelUpdates();
        lines.Append();
        lines.FieldByName(u"F_ID"_s)->SetAsString(u"001-TD1"_s);
        lines.FieldByName(u"F_PACKETID"_s)->SetAsString(u"001-TC1"_s);
        lines.FieldByName(u"F_GOODSID"_s)->SetAsString(u"0001"_s);
        lines.FieldByName(u"F_SHOPID"_s)->SetAsString(u"001"_s);
        lines.FieldByName(u"F_PREFERENTIAL"_s)->SetAsCurrency(Currency(c.discount));
        lines.Post();
        int errors = 0;
        QString message;
        // The head's change log is never merged, so every pass sends the same insert of 001-TC1.
        // This works only because the refused passes stored nothing.
        goods.SaveGoodsPacket(head.Delta(), lines.Delta(), errors, message);
        if (c.refusal) {
            EXPECT_NE(errors, 0) << c.discount;
            EXPECT_EQ(message, QString::fromUtf16(c.refusal));
            // The fault is in the line, yet the package head must be missing too: head and lines
            // are saved together or not at all.
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSPACKET WHERE F_ID = '001-TC1'"_s), 0);
        } else {
            EXPECT_EQ(errors, 0) << message.toStdString();
        }
    }
    // Only the pass with 98 left a line behind.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSPACKETDETAIL WHERE F_PACKETID = '001-TC1'"_s), 1);
    QString deleted;
    EXPECT_TRUE(goods.DeleteGoodsPacketByID(u"001-TC1"_s, deleted)) << deleted.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSPACKET WHERE F_ID = '001-TC1'"_s), 0);

    THandBrandTypeRuleClient tags(conn.get());
    TClientDataSet types;
    types.SetData(tags.GetByShopID(u"'001'"_s));
    types.Append();
    types.FieldByName(u"F_ID"_s)->SetAsString(u"001-S9"_s);
    types.FieldByName(u"F_NAME"_s)->SetAsString(u"负数"_s);
    types.FieldByName(u"F_MONEY"_s)->SetAsCurrency(Currency(-5));
    types.FieldByName(u"F_SHOPID"_s)->SetAsString(u"001"_s);
    types.Post();
    int errors = 0;
    QString message;
    tags.Save(types.Delta(), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_EQ(message, u"最低消费不能小于0"_s);
}

// The package list's buttons' rights hold on the server: a user with 172 only adds
// packages and changes none.
TEST_P(PriceRulesTest, PackageRightsFollowTheButtons)
{
    auto adder = userWithOnlyRights(*server, u"adder"_s, {172});
    TGoodsRuleClient goods(adder.get());
    TClientDataSet head;
    head.SetData(goods.GetGoodsPacketByID(u"-10000"_s));
    head.Append();
    head.FieldByName(u"F_ID"_s)->SetAsString(u"001-TC2"_s);
    head.FieldByName(u"F_NAME"_s)->SetAsString(u"新套餐"_s);
    head.FieldByName(u"F_ISDISABLE"_s)->SetAsInteger(0);
    head.Post();
    int errors = 0;
    QString message;
    // An empty variant stands for no changes to the package's lines.
    goods.SaveGoodsPacket(head.Delta(), OleVariant(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // Makes the stored package the baseline, so the next delta is an edit and not another insert;
    // adding is what this user may do, changing is not.
    head.MergeChangeLog();
    head.Edit();
    head.FieldByName(u"F_NAME"_s)->SetAsString(u"改名"_s);
    head.Post();
    goods.SaveGoodsPacket(head.Delta(), OleVariant(), errors, message);
    EXPECT_NE(errors, 0);
    // The missing right shows up as an exception here, whereas the refused edit came back as an
    // error count. The final count finds the old name, so neither call took effect.
    EXPECT_ANY_THROW(goods.DeleteGoodsPacketByID(u"001-TC2"_s, message)) << "right 184";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSPACKET WHERE F_NAME = '新套餐'"_s), 1);
}

// The scheme windows' saves are judged as stored: every scheme keeps a name and a benefit not
// below 0, its items take its shop; a refused save keeps nothing. Both need right 181.
TEST_P(PriceRulesTest, SchemesAreJudgedAsStored)
{
    TGoodsRuleClient goods(conn.get());
    // Saves schemes and items in one call and returns the server's error count. Either list may be
    // empty, which lets a case send schemes alone or items alone.
    const auto save = [&](const QList<std::tuple<QString, QString, qint64>>& aSchemes,
                          const QList<std::pair<QString, QString>>& aItems, QString& oMessage) {
        TClientDataSet head, lines;
        head.SetData(goods.GetGoodsScheme(u"001"_s, u"-99999"_s));
        lines.SetData(goods.GetSchemeDetail(u"001"_s, u"-99999"_s));
        for (const auto& [id, name, value] : aSchemes) {
            head.Append();
            head.FieldByName(u"F_ID"_s)->SetAsString(id);
            head.FieldByName(u"F_NAME"_s)->SetAsString(name);
            head.FieldByName(u"F_VALUE"_s)->SetAsCurrency(Currency(value));
            head.FieldByName(u"F_PRIORITY"_s)->SetAsInteger(2);
            head.FieldByName(u"F_SHOPID"_s)->SetAsString(u"001"_s);
            head.Post();
        }
        // Static, so the numbers go on rising across calls and across the runs for both databases
        // in one process; no two lines get the same key.
        static int next = 700000;
        for (const auto& [scheme, item] : aItems) {
            lines.Append();
            lines.FieldByName(u"F_AUTOID"_s)->SetAsInteger(++next);
            lines.FieldByName(u"F_SCHEMEID"_s)->SetAsString(scheme);
            lines.FieldByName(u"F_GOODSID"_s)->SetAsString(item);
            lines.FieldByName(u"F_SHOPID"_s)->SetAsString(u"002"_s); // not believed
            lines.Post();
        }
        // A dataset without changes is sent as an empty variant instead of an empty delta.
        return goods.SaveGoodsScheme(head.ChangeCount() ? head.Delta() : OleVariant(),
                                     lines.ChangeCount() ? lines.Delta() : OleVariant(), oMessage);
    };
    QString message;
    // Two schemes may share a name within one save; their ids tell them apart. All three items
    // were sent with shop 002, so the count by shop 001 shows that the server replaced it.
    ASSERT_EQ(save({{u"001-1"_s, u"批量方案"_s, 100}, {u"001-2"_s, u"批量方案"_s, 100}},
                   {{u"001-1"_s, u"0001"_s}, {u"001-1"_s, u"0002"_s}, {u"001-2"_s, u"0001"_s}},
                   message),
              0)
        << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSSCHEMEDETAIL WHERE F_SHOPID = '001'"_s), 3);

    struct Case
    {
        const char* what;
        QList<std::tuple<QString, QString, qint64>> schemes;
        QList<std::pair<QString, QString>> items;
        QString refusal;
    };
    // A single space counts as an empty name. The last case sends only an item, whose scheme 001-9
    // exists neither in the save nor in the table.
    const QList<Case> cases{
        {"empty name", {{u"001-3"_s, u" "_s, 100}}, {}, u"组合方案名称不能为空"_s},
        {"benefit below 0", {{u"001-3"_s, u"负"_s, -1}}, {}, u"方案[负]的优惠不能小于0"_s},
        {"no such scheme", {}, {{u"001-9"_s, u"0001"_s}}, u"方案[001-9]不存在或已被删除"_s},
    };
    for (const Case& c : cases) {
        EXPECT_NE(save(c.schemes, c.items, message), 0) << c.what;
        EXPECT_TRUE(message.contains(c.refusal)) << c.what << ": " << message.toStdString();
    }
    // Still the 2 schemes and 3 items of the first save, so none of the three refused saves left a
    // row.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSSCHEME"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSSCHEMEDETAIL"_s), 3);

    // This user holds only right 25, so the delete must be stopped before it touches the scheme.
    auto other = userWithOnlyRights(*server, u"noschemes"_s, {25});
    TGoodsRuleClient refused(other.get());
    EXPECT_ANY_THROW(refused.DelGoodsScheme(u"001-1"_s, message)) << "right 181";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSSCHEME"_s), 2);
}

// A scheme has at most one validity, its end not before its start and at least one weekday;
// the validity takes the scheme's name and shop. The check of a moment reads its weekday bits
// (bit 0 Monday).
TEST_P(PriceRulesTest, ASchemesValidityIsOneRangeOfWeekdays)
{
    store().exec(u"INSERT INTO T_GOODSSCHEME (F_ID, F_SHOPID, F_NAME, F_VALUE) VALUES "
                 u"('001-1', '001', '午市', 10), ('001-2', '001', '午市', 10)"_s);
    TGoodsRuleClient goods(conn.get());
    // 28 December 2026 is a Monday; the dates below are offsets from it, so their weekdays can be
    // read off directly.
    const QDateTime monday(QDate(2026, 12, 28), QTime(12, 0));
    int next = 0;
    // Sends a wrong name and shop on purpose, to show that the server takes both from the scheme.
    // The key rises on refused saves too, so a refusal is never due to a repeated key.
    const auto save = [&](const QString& aScheme, const QDateTime& aFrom, const QDateTime& aTo,
                          int aWeek, QString& oMessage) {
        TClientDataSet rows;
        rows.SetData(goods.GetSchemeDateTime(u"001"_s, u"-"_s));
        rows.Append();
        rows.FieldByName(u"F_AUTOID"_s)->SetAsInteger(++next);
        rows.FieldByName(u"F_SCHEMEID"_s)->SetAsString(aScheme);
        rows.FieldByName(u"F_NAME"_s)->SetAsString(u"别的名字"_s);
        rows.FieldByName(u"F_SHOPID"_s)->SetAsString(u"002"_s);
        rows.FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(TDateTime::fromDateTime(aFrom));
        rows.FieldByName(u"F_ENDDATETIME"_s)->SetAsDateTime(TDateTime::fromDateTime(aTo));
        rows.FieldByName(u"F_WEEK"_s)->SetAsInteger(aWeek);
        rows.Post();
        return goods.SaveSchemeDateTime(rows.Delta(), oMessage);
    };
    QString message;
    // Monday to Friday, this week.
    ASSERT_EQ(save(u"001-1"_s, monday.addDays(-1), monday.addDays(6), 31, message), 0)
        << message.toStdString();
    // Finds the row under the scheme's name and shop, not under the 别的名字 and 002 that were sent.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSSCHEMEDATETIME WHERE F_NAME = '午市' AND "
                    u"F_SHOPID = '001'"_s),
              1);
    // The range and the weekdays are valid here; the refusal comes from 001-1 already having a
    // validity.
    EXPECT_NE(save(u"001-1"_s, monday, monday.addDays(1), 127, message), 0);
    // The next two saves use 001-2, which has no validity yet, so each fails for its own reason:
    // first an end one day before the start, then a week value of 0 with no day set.
    EXPECT_NE(save(u"001-2"_s, monday, monday.addDays(-1), 127, message), 0);
    EXPECT_TRUE(message.contains(u"结束时间不能早于开始时间"_s)) << message.toStdString();
    EXPECT_NE(save(u"001-2"_s, monday, monday.addDays(1), 0, message), 0);
    EXPECT_TRUE(message.contains(u"请至少选择一个星期"_s)) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSSCHEMEDATETIME"_s), 1);

    EXPECT_TRUE(goods.CheckSchemeInTime(u"001-1"_s, TDateTime::fromDateTime(monday), message))
        << message.toStdString();
    // Five days on is 2 January, still inside the range that ends on 3 January. Only the weekday
    // refuses it: 31 sets bits 0 to 4, and Saturday is bit 5.
    EXPECT_FALSE(
        goods.CheckSchemeInTime(u"001-1"_s, TDateTime::fromDateTime(monday.addDays(5)), message))
        << "Saturday";
    // Seven days on is a Monday again, so its weekday bit is set, and only the end of the range
    // refuses it.
    EXPECT_FALSE(
        goods.CheckSchemeInTime(u"001-1"_s, TDateTime::fromDateTime(monday.addDays(7)), message))
        << "after the end";
}

// The tests above are TEST_P bodies and run only through this instantiation, once for each
// database it supplies.
KIV_INSTANTIATE_FOR_DIALECTS(PriceRulesTest);
