/*
 * Drives the points exchange and time card rules through the client proxies against a live server,
 * then reads the tables directly to see what was stored. Helpers build the change sets a station
 * would send (exchange, member, log and stock deltas), and save() passes them to the server in one
 * call. Each delta is made from the rows as they stand when the helper runs, so it has to be built
 * after the state it should start from is in place. The time card fixture adds purchases and uses
 * of counts on top of the same setup. The last test mixes all of these at random and checks that
 * balances, points, stock and counts still agree with their records.
 */
#include "BillMarksFixture.h"

#include "dataset/DataPacketCodec.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/IntegralChangeRuleClient.h"
#include "proxies/MemberCostRuleClient.h"
#include "proxies/StockInDetailRuleClient.h"
#include "proxies/StorageRuleClient.h"
#include "proxies/SupplementAmountRuleClient.h"

#include "Currency.h"
#include "PointsExchange.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace points_exchange_rules_test {

// SetUp updates this member's row and does not insert it, so the base fixture's data must already
// hold him.
const QString kMember = u"A0000001"_s;

// The real server on both databases with a points scheme of 10 points a yuan and one point per
// 5 yuan of consumption, a member with 600 points and 100 on his card, and three stock gifts
// with 10 each in the default depot 01 of shop 001.
class PointsExchangeRulesTest : public BillMarksTest
{
protected:
    void SetUp() override
    {
        // The base setup must come first, since everything below works on its store. A skip raised
        // inside it returns only from that method, hence the separate check before going on.
        BillMarksTest::SetUp();
        if (IsSkipped())
            return;
        // The month comes from the store because the stock rows inserted below and the stock read
        // through the proxy must both belong to the current month.
        month = stored(u"SELECT F_NAME FROM T_MONTH WHERE F_ISCURMONTH = 1"_s);
        // With the table emptied, the row inserted next is the only scheme, which lets scheme()
        // update without a WHERE clause.
        exec(u"DELETE FROM T_INTEGRALPROJECT"_s);
        exec(u"INSERT INTO T_INTEGRALPROJECT (F_AUTOID, F_INTEGRALMONEY, "
             u"F_INTEGRALSUPPLEMENTMONEY, F_INTRODUCERBONUSRATE, F_INTRODUCERFIRSTBONUSRATE, "
             u"F_INTEGRALMOD, F_INTEGRALTYPE, F_INTEGRALTOMONEY) VALUES (1, ?, ?, ?, ?, 1, 0, ?)"_s,
             {money(5), money(10), money(0), money(0), money(10)});
        exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = ? WHERE F_ID = ?"_s,
             {money(100), money(600), kMember});
        // Only goods whose big type has F_ISSTORAGE = 1 qualify as gifts. The ordering keeps the
        // choice the same for the same data.
        QSqlQuery q = store().exec(u"SELECT g.F_ID FROM T_GOODS g JOIN T_GOODSTYPE1 t ON t.F_ID = "
                                   u"g.F_GOODSTYPE1ID WHERE t.F_ISSTORAGE = 1 ORDER BY g.F_ID"_s);
        while (q.next() && gifts.size() < 3)
            gifts << q.value(0).toString();
        // The tests index gifts 0 to 2 directly, so fewer than three must end the setup here.
        ASSERT_EQ(gifts.size(), 3);
        // Each gift opens the month at 10 with all movement columns at zero, so F_OUT later shows
        // exactly what the exchanges took.
        int id = 910001;
        for (const QString& g : std::as_const(gifts))
            exec(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, F_MONTH, "
                 u"F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (?, ?, '001', '01', ?, ?, "
                 u"?, ?, ?, ?)"_s,
                 {id++, g, month, money(10), money(0), money(0), money(0), money(0)});
    }

    Currency member(const QString& column)
    {
        // The column name is spliced into the SQL text because a bind cannot stand for a column,
        // so pass only a plain column of T_CLIENT. The value goes through the driver's readMoney,
        // as both databases run the same tests.
        QSqlQuery q =
            store().exec(u"SELECT %1 FROM T_CLIENT WHERE F_ID = ?"_s.arg(column), {kMember});
        EXPECT_TRUE(q.next());
        return store().driver().readMoney(q.value(0)).value_or(Currency());
    }
    Currency sum(const QString& sql, const QVariantList& binds = {})
    {
        // No row and an unreadable value both count as zero, so callers can compare with an empty
        // Currency without a special case.
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? store().driver().readMoney(q.value(0)).value_or(Currency()) : Currency();
    }
    Currency out(const QString& gift)
    {
        return sum(u"SELECT F_OUT FROM T_STORAGE WHERE F_GOODSID = ? AND F_DEPOTID = '01' AND "
                   u"F_MONTH = ?"_s,
                   {gift, month});
    }
    void scheme(qint64 perYuan, qint64 perPoint, bool whole)
    {
        // Changes the stored scheme only. The figures that exchange() computes come from its own
        // parameters, so a test that wants the two to agree must pass the same values there.
        exec(u"UPDATE T_INTEGRALPROJECT SET F_INTEGRALTOMONEY = ?, F_INTEGRALMONEY = ?, "
             u"F_INTEGRALMOD = ?"_s,
             {money(perYuan), money(perPoint), whole ? 1 : 0});
    }

    static OleVariant changeSet(const std::vector<std::pair<QString, OleVariant>>& parts)
    {
        // Packs several table deltas into one value: a row per table with its name and its encoded
        // packet. Rows keep the order given, and a null delta is left out, so the set names only
        // tables that have changes.
        TClientDataSet set;
        set.AddFieldDef(u"F_Table"_s, ftString, 50);
        set.AddFieldDef(u"F_Delta"_s, ftBlob);
        set.CreateDataSet();
        for (const auto& [table, delta] : parts)
            if (!delta.isNull())
                set.AppendRecord(
                    {OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
        return set.Data();
    }

    // What a station sends for an exchange (aNew) or its deletion.
    struct Sent
    {
        // A part that does not apply stays null: no log when no money moves, no stock when there
        // are no gifts. The lines and storage parts are filled by exchange() only, so that a test
        // can recombine them into a faulty stock set.
        OleVariant exchange;
        OleVariant member;
        OleVariant log;
        OleVariant stock;
        OleVariant lines; // the stock set's parts
        OleVariant storage;
    };

    // The member as read now, his points and balance moved.
    OleVariant memberMoved(Currency aPoints, Currency aMoney)
    {
        // The row is read afresh and edited, so the delta describes a move from the present
        // figures. Build it before the save it belongs to, and again after any other change to the
        // member.
        TClientDataSet ds;
        ds.SetData(TClientRuleClient().GetByID(kMember));
        ds.Open();
        ds.Edit();
        // The arguments are signed moves, not new totals: -530 on 600 points sends 70.
        ds.FieldByName(u"F_INTEGRAL")
            ->SetAsCurrency(ds.FieldByName(u"F_INTEGRAL")->AsCurrency() + aPoints);
        ds.FieldByName(u"F_CANCOSTMONEY")
            ->SetAsCurrency(ds.FieldByName(u"F_CANCOSTMONEY")->AsCurrency() + aMoney);
        ds.Post();
        return ds.Delta();
    }
    OleVariant logRow(const QString& action, Currency aMoney, const QString& key)
    {
        // The set is defined by hand instead of being read from the server, as a log row only
        // needs to be added.
        TClientDataSet ds;
        ds.AddFieldDef(u"F_ID"_s, ftString, 30);
        ds.AddFieldDef(u"F_MEMBERID"_s, ftString, 20);
        ds.AddFieldDef(u"F_OLDMONEY"_s, ftCurrency);
        ds.AddFieldDef(u"F_CURMONEY"_s, ftCurrency);
        ds.AddFieldDef(u"F_ACTION"_s, ftString, 50);
        ds.AddFieldDef(u"F_KEYID"_s, ftString, 30);
        ds.CreateDataSet();
        // The old balance is the one in the store now, so this must run before the save. With 100
        // on the card and 52 credited the row says 100 to 152; a deletion passes a negative
        // amount.
        const Currency before = member(u"F_CANCOSTMONEY"_s);
        // The counter gives every log row of a test its own key. A retry sends the same Sent again
        // and therefore repeats the key.
        ds.AppendRecord({OleVariant(u"ML%1"_s.arg(++logs)), OleVariant(kMember), OleVariant(before),
                         OleVariant(before + aMoney), OleVariant(action), OleVariant(key)});
        return ds.Delta();
    }
    // The month's stock rows of the gifts as read now, their F_OUT moved.
    OleVariant stockMoved(const std::vector<std::pair<int, qint64>>& aMoves)
    {
        // All moves end up in one delta over the same set. A positive count takes goods out by
        // raising F_OUT, a negative one puts them back.
        TClientDataSet ds;
        ds.SetData(TStorageRuleClient().GetByMonthAndShopIDAndDepotID(month, u"001"_s, u"01"_s));
        ds.Open();
        for (const auto& [gift, n] : aMoves) {
            // The search leaves the cursor on the gift's row, or at the end when the gift has no
            // stock row this month, which the check below reports.
            for (ds.First(); !ds.Eof(); ds.Next())
                if (ds.FieldByName(u"F_GOODSID")->AsString() == gifts[gift])
                    break;
            EXPECT_FALSE(ds.Eof());
            ds.Edit();
            ds.FieldByName(u"F_OUT")->SetAsCurrency(ds.FieldByName(u"F_OUT")->AsCurrency() +
                                                    Currency(n));
            ds.Post();
        }
        return ds.Delta();
    }

    // A new exchange of aPoints (by the scheme's figures unless aPointsOff is given), with
    // gifts (index, count) out of stock.
    Sent exchange(int id, const QString& mode, Currency aPoints,
                  const std::vector<std::pair<int, qint64>>& aGifts = {},
                  std::optional<Currency> aPointsOff = {}, bool whole = true, qint64 perYuan = 10,
                  qint64 perPoint = 5)
    {
        // For a stored-value exchange the points taken exceed the points exchanged. At 10 a yuan
        // and 5 a point, 520 points credit 52, and the 10 points that 52 would earn go too, so 530
        // come off. If the figures give no result, nothing is credited and only aPoints come off.
        Currency credited;
        Currency off = aPoints;
        if (mode == kPointsForMoney) {
            if (const auto f = StoredValueExchangeFigures(aPoints, Currency(perYuan),
                                                          Currency(perPoint), whole)) {
                credited = f->money;
                off = f->pointsOff(aPoints);
            }
        }
        // An explicit figure replaces just the points taken. The credited money stays as computed,
        // so a test can send a change that is wrong in this one respect.
        off = aPointsOff.value_or(off);
        TClientDataSet ds;
        // Key -1 is asked for to get the fields without a stored record, so the appended row is
        // the only change in the delta.
        ds.SetData(TIntegralChangeRuleClient().GetByAutoID(-1));
        ds.Open();
        ds.Append();
        ds.FieldByName(u"F_AUTOID")->SetValue(OleVariant(id));
        ds.FieldByName(u"F_DATE")->SetValue(OleVariant(TDateTime::fromDate(QDate::currentDate())));
        ds.FieldByName(u"F_CLIENTID")->SetValue(OleVariant(kMember));
        ds.FieldByName(u"F_CHANGEMODE")->SetValue(OleVariant(mode));
        // The record keeps the points exchanged, without the extra ones. That is why deletion()
        // has to be told the extra.
        ds.FieldByName(u"F_INTEGRAL")->SetAsCurrency(aPoints);
        ds.FieldByName(u"F_CHANGEMONEY")->SetAsCurrency(credited);
        ds.FieldByName(u"F_USERNAME")->SetValue(OleVariant(u"admin"_s));
        ds.FieldByName(u"F_SHOPID")->SetValue(OleVariant(u"001"_s));
        ds.FieldByName(u"F_ISSTORAGE")->SetValue(OleVariant(aGifts.empty() ? 0 : 1));
        ds.Post();
        Sent s;
        s.exchange = ds.Delta();
        // Both moves travel in one member row: points down by the full amount taken, balance up by
        // the credit, which is zero for gifts.
        s.member = memberMoved(Currency() - off, credited);
        if (!credited.isZero())
            s.log = logRow(kPointsForMoney, credited, QString::number(id));
        if (!aGifts.empty()) {
            TClientDataSet lines;
            lines.SetData(TStockInDetailRuleClient().GetByAutoID(u"TAKEOUTDETAIL"_s, -1));
            lines.Open();
            int line = 0;
            for (const auto& [gift, n] : aGifts) {
                lines.Append();
                // Line keys are the exchange id times ten plus the position, so exchange 7 with
                // three gifts uses 70, 71 and 72. More than ten gifts would run into the keys of
                // the next exchange.
                lines.FieldByName(u"F_AUTOID")->SetValue(OleVariant(id * 10 + line++));
                // F_ID ties the line to its exchange: deletion() finds the lines by it, and a test
                // swaps in lines with another id to have them refused.
                lines.FieldByName(u"F_ID")->SetValue(OleVariant(QString::number(id)));
                lines.FieldByName(u"F_MONTH")->SetValue(OleVariant(month));
                lines.FieldByName(u"F_DATE")->SetValue(
                    OleVariant(TDateTime::fromDate(QDate::currentDate())));
                lines.FieldByName(u"F_GOODSID")->SetValue(OleVariant(gifts[gift]));
                lines.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(n));
                lines.FieldByName(u"F_PRICE")->SetAsCurrency(Currency(5));
                lines.FieldByName(u"F_USERNAME")->SetValue(OleVariant(u"admin"_s));
                lines.FieldByName(u"F_SHOPID")->SetValue(OleVariant(u"001"_s));
                lines.FieldByName(u"F_DEPOTID")->SetValue(OleVariant(u"01"_s));
                lines.FieldByName(u"F_REMARK")->SetValue(OleVariant(u"积分兑换礼品"_s));
                lines.Post();
            }
            s.lines = lines.Delta();
            // The stock move is made from the same list as the lines, so the two agree unless a
            // test replaces one of them.
            s.storage = stockMoved(aGifts);
            s.stock = changeSet({{u"T_TAKEOUTDETAIL"_s, s.lines}, {u"T_STORAGE"_s, s.storage}});
        }
        return s;
    }

    // The deletion of a stored exchange: points (and the extra of a stored-value one) given
    // back, the money taken back, the gifts back in stock.
    Sent deletion(int id, Currency aExtra = {})
    {
        TClientDataSet ds;
        ds.SetData(TIntegralChangeRuleClient().GetByAutoID(id));
        ds.Open();
        // Later steps read and delete the current row, so the exchange must have been stored
        // before this is called.
        EXPECT_EQ(ds.RecordCount(), 1);
        // For an exchange of 500 points with 10 extra, the record says 500 and the caller adds 10,
        // giving back the 510 that were taken.
        const Currency points = ds.FieldByName(u"F_INTEGRAL")->AsCurrency() + aExtra;
        const Currency credited = ds.FieldByName(u"F_CHANGEMONEY")->AsCurrency();
        ds.Delete();
        Sent s;
        s.exchange = ds.Delta();
        s.member = memberMoved(points, Currency() - credited);
        // The log row of a deletion carries the member's id as its key, where the one of an
        // exchange carries the exchange's id.
        if (!credited.isZero())
            s.log = logRow(u"删除积分充值"_s, Currency() - credited, kMember);
        TClientDataSet lines;
        lines.SetData(TStockInDetailRuleClient().GetByID(u"TAKEOUTDETAIL"_s, QString::number(id)));
        lines.Open();
        std::vector<std::pair<int, qint64>> back;
        // Deleting the current row moves on to the next, so the loop needs no Next and ends once
        // the set is empty. Goods and amount must be read before the delete.
        while (!lines.IsEmpty()) {
            // The goods id is turned back into an index into gifts, as stockMoved() expects, and
            // the count is negated so that F_OUT goes down.
            back.push_back({int(gifts.indexOf(lines.FieldByName(u"F_GOODSID")->AsString())),
                            -lines.FieldByName(u"F_AMOUNT")->AsCurrency().truncated()});
            lines.Delete();
        }
        // An exchange without lines leaves the stock part null, the same as when it was made.
        if (!back.empty())
            s.stock = changeSet(
                {{u"T_TAKEOUTDETAIL"_s, lines.Delta()}, {u"T_STORAGE"_s, stockMoved(back)}});
        return s;
    }

    std::pair<int, QString> save(const Sent& s)
    {
        // Starting at -1 keeps a call that never sets the result from looking like success (0) or
        // a refusal (1).
        int errors = -1;
        QString message;
        TIntegralChangeRuleClient().Save(s.exchange, s.member, s.log, s.stock, errors, message);
        return {errors, message};
    }

    QString month;
    // Goods ids chosen in SetUp. The helpers and tests name a gift by its index here.
    QStringList gifts;
    int logs = 0;
};

TEST_P(PointsExchangeRulesTest, AStoredValueExchangeTakesThePointsTheServerComputes)
{
    struct Case
    {
        bool whole;
        const char16_t* pointsLeft;
    };
    // 520 points at 10 a yuan credit 52; the points 52 yuan would earn at 5 a point go too.
    int id = 0;
    // 52 yuan at 5 a point are 10.4 points. In whole points that is 10, so 530 go and 70 stay;
    // otherwise 530.4 go and 69.6 stay.
    for (const Case c : {Case{true, u"70"}, Case{false, u"69.6"}}) {
        SCOPED_TRACE(c.whole);
        // Both passes start from the same balance and points. The ids run on, so the second pass
        // does not meet the records of the first.
        exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = ? WHERE F_ID = ?"_s,
             {money(100), money(600), kMember});
        scheme(10, 5, c.whole);
        // A station that takes only the points spent is refused: the scheme says more.
        const Sent naive = exchange(++id, kPointsForMoney, Currency(520), {}, Currency(520));
        EXPECT_EQ(save(naive).first, 1);
        // The rounding mode is passed along so that the station's figures match the scheme just
        // stored; with the default the second case would take 530 instead of 530.4.
        const Sent s = exchange(++id, kPointsForMoney, Currency(520), {}, {}, c.whole);
        const auto [errors, message] = save(s);
        EXPECT_EQ(errors, 0) << message.toStdString();
        EXPECT_EQ(member(u"F_CANCOSTMONEY"_s), Currency(152));
        EXPECT_EQ(member(u"F_INTEGRAL"_s), Currency::fromString(c.pointsLeft));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = ? AND F_ACTION = "
                        u"'兑换充值' AND F_KEYID = ?"_s,
                        {kMember, QString::number(id)}),
                  1);
        // The retry after a lost answer stores nothing twice.
        EXPECT_EQ(save(s).first, 0);
        // Applying the change a second time would have made this 204. The retry reports success
        // but leaves the balance, and the single record, as they were.
        EXPECT_EQ(member(u"F_CANCOSTMONEY"_s), Currency(152));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_INTEGRALCHANGE WHERE F_AUTOID = ?"_s, {id}), 1);
    }
}

TEST_P(PointsExchangeRulesTest, AnExchangeBeyondThePointsOrWithoutAWorkingSchemeIsRefused)
{
    // 525 covers the 520 points exchanged but not the 10 extra, so a check of the exchanged points
    // alone would let this through.
    exec(u"UPDATE T_CLIENT SET F_INTEGRAL = ? WHERE F_ID = ?"_s, {money(525), kMember});
    // 520 + 10 needs 530 points.
    auto [errors, message] = save(exchange(1, kPointsForMoney, Currency(520)));
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(message.contains(u"会员积分不足"_s)) << message.toStdString();
    // One scheme has a negative rate per yuan, the other zero yuan per point. exchange() still
    // computes with its defaults of 10 and 5, so the request looks sound and the refusal must come
    // from the stored scheme.
    for (const auto& [perYuan, perPoint] : {std::pair{-10, 5}, std::pair{10, 0}}) {
        scheme(perYuan, perPoint, true);
        std::tie(errors, message) = save(exchange(2, kPointsForMoney, Currency(100)));
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(message.contains(u"不能兑换充值"_s)) << message.toStdString();
    }
    // Exactly all points is accepted, and gifts never credit money.
    std::tie(errors, message) = save(exchange(3, kPointsForGifts, Currency(525)));
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(member(u"F_INTEGRAL"_s), Currency());
    EXPECT_EQ(member(u"F_CANCOSTMONEY"_s), Currency(100));
    // Only the gift exchange is there; the refused attempts left no record.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_INTEGRALCHANGE"_s), 1);
}

TEST_P(PointsExchangeRulesTest, AGiftExchangeAndItsStockStandOrFallTogether)
{
    // Pairs of gift index and count, six units in all.
    const std::vector<std::pair<int, qint64>> three = {{0, 1}, {1, 2}, {2, 3}};
    // The stock part fails mid-call, after its lines and stock rows went in (its lines come
    // twice): nothing is stored anywhere.
    Sent broken = exchange(7, kPointsForGifts, Currency(60), three);
    broken.stock = changeSet({{u"T_TAKEOUTDETAIL"_s, broken.lines},
                              {u"T_STORAGE"_s, broken.storage},
                              {u"T_TAKEOUTDETAIL"_s, broken.lines}});
    // This dump stays the reference for all the refused saves below, because building a Sent only
    // reads the store.
    const QStringList before = wholeStoreDump(store());
    EXPECT_EQ(save(broken).first, 1);
    EXPECT_TRUE(wholeStoreDump(store()) == before);
    // Stock rows that move other than the lines say, or lines of another exchange.
    Sent lying = exchange(8, kPointsForGifts, Currency(60), three);
    // The lines take 1, 2 and 3 units while the stock rows move only the first gift by 1.
    lying.stock =
        changeSet({{u"T_TAKEOUTDETAIL"_s, lying.lines}, {u"T_STORAGE"_s, stockMoved({{0, 1}})}});
    EXPECT_EQ(save(lying).first, 1);
    // Lines of another voucher are not an exchange's.
    Sent foreign = exchange(8, kPointsForGifts, Currency(60), three);
    // Exchange 9 is never saved itself. It only lends its stock part, whose lines carry F_ID 9, to
    // exchange 8.
    const Sent other = exchange(9, kPointsForGifts, Currency(60), three);
    foreign.stock = other.stock;
    EXPECT_EQ(save(foreign).first, 1);
    EXPECT_TRUE(wholeStoreDump(store()) == before);

    const Sent s = exchange(10, kPointsForGifts, Currency(60), three);
    auto [errors, message] = save(s);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(save(s).first, 0); // the retry
    // 600 less 60 once, although the save ran twice.
    EXPECT_EQ(member(u"F_INTEGRAL"_s), Currency(540));
    // The counts in the list are index plus one, so gift 0 has 1 out, gift 1 has 2 and gift 2 has
    // 3.
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(out(gifts[g]), Currency(g + 1));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL WHERE F_ID = '10'"_s), 3);

    // Deleting it gives stock and points back.
    std::tie(errors, message) = save(deletion(10));
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(member(u"F_INTEGRAL"_s), Currency(600));
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(out(gifts[g]), Currency());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL WHERE F_ID = '10'"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_INTEGRALCHANGE"_s), 0);
}

// Gifts whose goods carry points (10 a unit, through their big type) cost exactly their sum:
// six units are 60 points, whatever the desk typed; gifts without points keep the typed
// figure.
TEST_P(PointsExchangeRulesTest, AGiftExchangeSpendsWhatItsGiftsAreWorth)
{
    const std::vector<std::pair<int, qint64>> three = {{0, 1}, {1, 2}, {2, 3}};
    const Sent typed = exchange(20, kPointsForGifts, Currency(45), three);
    EXPECT_EQ(save(typed).first, 0) << "no points on the gifts: the desk's figure stands";
    // 600 less the typed 45.
    EXPECT_EQ(member(u"F_INTEGRAL"_s), Currency(555));
    // Points sit on the big type, not on the goods. The subquery also works when several gifts
    // share one type. From here the gifts are worth 10 times 6 units, 60 points.
    store().exec(u"UPDATE T_GOODSTYPE1 SET F_INTEGRAL = ? WHERE F_ID IN (SELECT "
                 u"F_GOODSTYPE1ID FROM T_GOODS WHERE F_ID IN (?, ?, ?))"_s,
                 {store().driver().moneyValue(Currency(10)), gifts[0], gifts[1], gifts[2]});
    // One figure below the gifts' worth and one above it: both must be refused, so the server
    // wants equality and not just enough points.
    const std::pair<int, Currency> cases[] = {{21, Currency(50)}, {22, Currency(70)}};
    for (const auto& [id, points] : cases) {
        const auto [errors, message] = save(exchange(id, kPointsForGifts, points, three));
        EXPECT_EQ(errors, 1) << points.toString().toStdString();
        EXPECT_TRUE(message.contains(u"礼品积分合计 60"_s)) << message.toStdString();
    }
    EXPECT_EQ(member(u"F_INTEGRAL"_s), Currency(555));
    const auto [errors, message] = save(exchange(23, kPointsForGifts, Currency(60), three));
    EXPECT_EQ(errors, 0) << message.toStdString();
    // 555 less 60; the two refused attempts took nothing.
    EXPECT_EQ(member(u"F_INTEGRAL"_s), Currency(495));
}

TEST_P(PointsExchangeRulesTest, DeletingAnExchangeWhoseMoneyWasSpentIsRefused)
{
    ASSERT_EQ(save(exchange(1, kPointsForMoney, Currency(500))).first, 0); // +50, -510 points
    EXPECT_EQ(member(u"F_CANCOSTMONEY"_s), Currency(150));
    // Only 20 of the 50 credited are left to take back, so the deletion would bring the balance to
    // -30.
    exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s, {money(20), kMember});
    auto [errors, message] = save(deletion(1, Currency(10)));
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(message.contains(u"已被使用"_s)) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_INTEGRALCHANGE"_s), 1);
    // With the money still there the deletion gives back the points and the extra.
    exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s, {money(150), kMember});
    // The deletion is built again because the member row and the log row must start from the
    // restored balance of 150.
    std::tie(errors, message) = save(deletion(1, Currency(10)));
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(member(u"F_CANCOSTMONEY"_s), Currency(100));
    EXPECT_EQ(member(u"F_INTEGRAL"_s), Currency(600));
    // Exactly one row: the accepted deletion logged its money and the refused one logged nothing.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = ? AND F_ACTION = "
                    u"'删除积分充值'"_s,
                    {kMember}),
              1);
}

// Time cards ---------------------------------------------------------------------------

class TimeCardRulesTest : public PointsExchangeRulesTest
{
protected:
    // The member's counts as read now, the card of aGoods and aWorker moved by aBy (a new
    // card when he has none).
    OleVariant countsMoved(const QString& aGoods, const QString& aWorker, Currency aBy)
    {
        // A card is found by goods and worker together. A card without a worker reads as an empty
        // string there, so it matches an empty aWorker.
        TClientDataSet ds;
        ds.SetData(TClientRuleClient().GetMemberAmountByID(kMember));
        ds.Open();
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName(u"F_GOODSID")->AsString() == aGoods &&
                ds.FieldByName(u"F_WORKERID")->AsString() == aWorker)
                break;
        if (ds.Eof()) {
            ds.Append();
            // New cards get keys from 70001 up. The counter moves only when a card is appended,
            // not when an existing one is edited.
            ds.FieldByName(u"F_AUTOID")->SetValue(OleVariant(++cards + 70000));
            ds.FieldByName(u"F_MEMBERID")->SetValue(OleVariant(kMember));
            ds.FieldByName(u"F_GOODSID")->SetValue(OleVariant(aGoods));
            // Without a worker the field is left unset instead of being written as an empty
            // string.
            if (!aWorker.isEmpty())
                ds.FieldByName(u"F_WORKERID")->SetValue(OleVariant(aWorker));
            // A new card starts at the move itself, so a use for which the member has no card
            // sends a negative count.
            ds.FieldByName(u"F_AMOUNT")->SetAsCurrency(aBy);
        } else {
            ds.Edit();
            ds.FieldByName(u"F_AMOUNT")
                ->SetAsCurrency(ds.FieldByName(u"F_AMOUNT")->AsCurrency() + aBy);
        }
        ds.Post();
        return ds.Delta();
    }
    OleVariant record(const OleVariant& aEmpty, int id, const QString& aGoods,
                      const QString& aWorker, qint64 n)
    {
        // Purchases and uses share this builder, as the fields filled here exist in both; the
        // empty set passed in decides which table the record is for.
        TClientDataSet ds;
        ds.SetData(aEmpty);
        ds.Open();
        ds.Append();
        ds.FieldByName(u"F_AUTOID")->SetValue(OleVariant(id));
        ds.FieldByName(u"F_DATE")->SetValue(OleVariant(TDateTime::fromDate(QDate::currentDate())));
        ds.FieldByName(u"F_MEMBERID")->SetValue(OleVariant(kMember));
        ds.FieldByName(u"F_GOODSID")->SetValue(OleVariant(aGoods));
        if (!aWorker.isEmpty())
            ds.FieldByName(u"F_WORKERID")->SetValue(OleVariant(aWorker));
        ds.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(n));
        ds.Post();
        return ds.Delta();
    }
    std::pair<int, QString> buy(int id, const QString& goods, const QString& worker, qint64 n)
    {
        int errors = -1;
        QString message;
        TSupplementAmountRuleClient().Save(
            record(TSupplementAmountRuleClient().GetByAutoID(-1), id, goods, worker, n),
            countsMoved(goods, worker, Currency(n)), errors, message);
        // Cards that have come down to zero are cleared after the save, so they do not remain for
        // the next countsMoved() to find.
        TClientRuleClient().DeleteMemberAmountIsZero(message);
        return {errors, message};
    }
    std::pair<int, QString> use(int id, const QString& goods, const QString& worker, qint64 n,
                                const QString& cardWorker)
    {
        // The record names the worker who served, while the count comes off the card of
        // cardWorker. The two differ when a card is tied to nobody.
        int errors = -1;
        QString message;
        TMemberCostRuleClient().Save(
            record(TMemberCostRuleClient().GetByAutoID(-1), id, goods, worker, n),
            countsMoved(goods, cardWorker, Currency(-n)), OleVariant(), errors, message);
        // The clean-up gets its own string so that the caller still sees the message of the save.
        QString ignored;
        TClientRuleClient().DeleteMemberAmountIsZero(ignored);
        return {errors, message};
    }
    // Deleting a purchase (aCost false) or a use, with the count change it makes.
    template <class Client>
    std::pair<int, QString> remove(int id, const QString& goods, const QString& worker, qint64 by)
    {
        // The caller signs the count change: negative for deleting a purchase, positive for giving
        // back a use. No clean-up of zero cards follows here.
        TClientDataSet ds;
        ds.SetData(Client().GetByAutoID(id));
        ds.Open();
        ds.Delete();
        int errors = -1;
        QString message;
        // The two Save methods take different arguments, so the branch has to be chosen at compile
        // time; a plain if would not compile for either client.
        if constexpr (std::is_same_v<Client, TMemberCostRuleClient>)
            Client().Save(ds.Delta(), countsMoved(goods, worker, Currency(by)), OleVariant(),
                          errors, message);
        else
            Client().Save(ds.Delta(), countsMoved(goods, worker, Currency(by)), errors, message);
        return {errors, message};
    }
    Currency left(const QString& goods)
    {
        // Adds up the goods' cards over all workers, and gives zero when no card is left.
        return sum(
            u"SELECT COALESCE(SUM(F_AMOUNT), 0) FROM T_MEMBERAMOUNT WHERE F_MEMBERID = ? AND "
            u"F_GOODSID = ?"_s,
            {kMember, goods});
    }
    int cards = 0;
};

TEST_P(TimeCardRulesTest, CountsNeverGoNegativeNorAboveWhatWasBought)
{
    const QString g = gifts[0];
    auto [errors, message] = buy(1, g, u"1001"_s, 10);
    ASSERT_EQ(errors, 0) << message.toStdString();
    std::tie(errors, message) = use(1, g, u"1001"_s, 3, u"1001"_s);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // 10 bought less 3 used.
    EXPECT_EQ(left(g), Currency(7));
    // The purchase's uses were consumed: its deletion would leave -3.
    std::tie(errors, message) = remove<TSupplementAmountRuleClient>(1, g, u"1001"_s, -10);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(message.contains(u"不能删除"_s)) << message.toStdString();
    // 8 of 7 left.
    std::tie(errors, message) = use(2, g, u"1001"_s, 8, u"1001"_s);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, u"您的次数已不足,请检查!"_s);
    // A use given back with more than it took.
    std::tie(errors, message) = remove<TMemberCostRuleClient>(1, g, u"1001"_s, 4);
    // The use took 3; giving back 4 would leave 11 of 10 bought.
    EXPECT_EQ(errors, 1);
    std::tie(errors, message) = remove<TMemberCostRuleClient>(1, g, u"1001"_s, 3);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(left(g), Currency(10));
    // A card tied to no worker serves a use that names the worker who served.
    std::tie(errors, message) = buy(2, gifts[1], QString(), 2);
    ASSERT_EQ(errors, 0) << message.toStdString();
    std::tie(errors, message) = use(3, gifts[1], u"1002"_s, 2, QString());
    EXPECT_EQ(errors, 0) << message.toStdString();
    // Both units were used, so the card reached zero and the clean-up in use() removed its row.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MEMBERAMOUNT WHERE F_GOODSID = ?"_s, {gifts[1]}), 0);
    // Deleting that use later gives the count back on a new card.
    std::tie(errors, message) = remove<TMemberCostRuleClient>(3, gifts[1], QString(), 2);
    // With no card left, countsMoved() appends a new one holding the 2 units.
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(left(gifts[1]), Currency(2));
}

TEST_P(TimeCardRulesTest, DeletingARecordNeedsTheRightOfTheRecordsWindowsDelete)
{
    ASSERT_EQ(buy(1, gifts[0], QString(), 2).first, 0);
    ASSERT_EQ(use(1, gifts[0], QString(), 1, QString()).first, 0);
    // A clerk who may sell and use time cards (96, 41) but not delete their records (97, 42).
    QString rights(400, u'0');
    // Right n sits at index n - 1, so these two positions are rights 96 and 41, while 97 and 42
    // keep the '0' of the filled string.
    rights[95] = u'6';
    rights[40] = u'6';
    exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, F_SHOPID) "
         u"VALUES ('clerk', '', ?, 0, '001')"_s,
         {rights});
    // The clerk's row has to be in place before his password is set, and the password before he
    // signs in.
    server->setPassword(u"clerk"_s, u"clerk-pass"_s);
    const auto clerk = server->openClient(u"clerk"_s, u"clerk-pass"_s);
    for (const bool ofUse : {false, true}) {
        TClientDataSet ds;
        // Reading the record as the clerk works, so what is refused below is the deletion and not
        // the access to it.
        ds.SetData(ofUse ? TMemberCostRuleClient(clerk.get()).GetByAutoID(1)
                         : TSupplementAmountRuleClient(clerk.get()).GetByAutoID(1));
        ds.Open();
        ASSERT_EQ(ds.RecordCount(), 1);
        ds.Delete();
        int errors = -1;
        QString message;
        // The count change is read over the default connection; only the Save runs with the
        // clerk's rights.
        if (ofUse)
            TMemberCostRuleClient(clerk.get())
                .Save(ds.Delta(), countsMoved(gifts[0], QString(), Currency(1)), OleVariant(),
                      errors, message);
        else
            TSupplementAmountRuleClient(clerk.get())
                .Save(ds.Delta(), countsMoved(gifts[0], QString(), Currency(-1)), errors, message);
        EXPECT_EQ(errors, 1);
        // The message names the missing right, which shows that the refusal comes from the rights
        // check and not from the counts.
        EXPECT_TRUE(message.contains(ofUse ? u"权限42"_s : u"权限97"_s)) << message.toStdString();
    }
    EXPECT_EQ(left(gifts[0]), Currency(1));
    // The default client may delete the same use, so the clerk's attempt failed for lack of the
    // right alone.
    EXPECT_EQ(remove<TMemberCostRuleClient>(1, gifts[0], QString(), 1).first, 0);
    EXPECT_EQ(left(gifts[0]), Currency(2));
}

TEST_P(TimeCardRulesTest, AfterRandomWorkEveryLedgerAddsUp)
{
    // The fixed seed repeats the same sequence of draws on each run, so a failure can be
    // reproduced.
    QRandomGenerator rng(107);
    int exchanges = 100;
    int records = 100;
    // These lists hold only what the server accepted. Refusals are a normal outcome here, and the
    // ledger checks at the end must hold either way.
    QList<int> stored;
    QList<std::pair<int, int>> bought; // id, goods
    QList<std::pair<int, int>> used;
    const Currency startMoney = member(u"F_CANCOSTMONEY"_s);
    for (int step = 0; step < 40; ++step) {
        // A deletion drawn while its list is empty does nothing, so some of the 40 steps may pass
        // without a save.
        const int what = int(rng.bounded(6));
        if (what == 0) {
            ++exchanges;
            if (save(exchange(exchanges, kPointsForMoney, Currency(rng.bounded(1, 60)))).first == 0)
                stored << exchanges;
        } else if (what == 1) {
            ++exchanges;
            const int g = int(rng.bounded(3));
            if (save(exchange(exchanges, kPointsForGifts, Currency(rng.bounded(1, 30)),
                              {{g, rng.bounded(1, 3)}}))
                    .first == 0)
                stored << exchanges;
        } else if (what == 2 && !stored.isEmpty()) {
            // The id is taken out of the list first and put back if the deletion is refused, for
            // example because the money has been used.
            const int id = stored.takeAt(int(rng.bounded(qsizetype(stored.size()))));
            TClientDataSet ds;
            ds.SetData(TIntegralChangeRuleClient().GetByAutoID(id));
            ds.Open();
            const bool money = ds.FieldByName(u"F_CHANGEMODE")->AsString() == kPointsForMoney;
            // The scheme is not changed in this test, so the 10, 5 and whole points of SetUp apply
            // to every record. The extra counts only for the stored-value mode.
            const auto f = StoredValueExchangeFigures(ds.FieldByName(u"F_INTEGRAL")->AsCurrency(),
                                                      Currency(10), Currency(5), true);
            if (save(deletion(id, money ? f->extraPoints : Currency())).first != 0)
                stored << id;
        } else if (what == 3) {
            const int g = int(rng.bounded(2));
            if (buy(++records, gifts[g], QString(), rng.bounded(1, 5)).first == 0)
                bought << std::pair{records, g};
        } else if (what == 4) {
            // Purchases and uses draw from the same two goods so that they meet on the same cards.
            // A use may ask for more than is left and then be refused.
            const int g = int(rng.bounded(2));
            if (use(++records, gifts[g], QString(), rng.bounded(1, 4), QString()).first == 0)
                used << std::pair{records, g};
        } else if (what == 5 && !used.isEmpty()) {
            const auto [id, g] = used.takeAt(int(rng.bounded(qsizetype(used.size()))));
            TClientDataSet ds;
            ds.SetData(TMemberCostRuleClient().GetByAutoID(id));
            ds.Open();
            // Gives back exactly the amount the record holds, as giving back more would be
            // refused.
            if (remove<TMemberCostRuleClient>(id, gifts[g], QString(),
                                              ds.FieldByName(u"F_AMOUNT")->AsCurrency().truncated())
                    .first != 0)
                used << std::pair{id, g};
        }
    }
    // The work did happen: exchanges, purchases and uses stayed.
    EXPECT_GT(count(u"SELECT COUNT(*) FROM T_INTEGRALCHANGE"_s), 2);
    EXPECT_GT(count(u"SELECT COUNT(*) FROM T_SUPPLEMENTAMOUNT"_s), 2);
    EXPECT_GT(count(u"SELECT COUNT(*) FROM T_MEMBERCOST"_s), 0);
    // Balance: the start plus its log rows; points: the start less what the exchanges took.
    EXPECT_EQ(member(u"F_CANCOSTMONEY"_s),
              startMoney + sum(u"SELECT COALESCE(SUM(F_CURMONEY - F_OLDMONEY), 0) FROM T_MONEYLOG "
                               u"WHERE F_MEMBERID = ?"_s,
                               {kMember}));
    // Worked out again from the records that remain: a stored-value exchange of 50 points credits
    // 5, costs 1 extra and so took 51, while a gift exchange took just its own figure.
    Currency taken;
    QSqlQuery q = store().exec(u"SELECT F_CHANGEMODE, F_INTEGRAL FROM T_INTEGRALCHANGE"_s);
    while (q.next()) {
        const Currency p = store().driver().readMoney(q.value(1)).value_or(Currency());
        taken += q.value(0).toString() == kPointsForMoney
                     ? StoredValueExchangeFigures(p, Currency(10), Currency(5), true)->pointsOff(p)
                     : p;
    }
    EXPECT_EQ(member(u"F_INTEGRAL"_s), Currency(600) - taken);
    for (const QString& g : std::as_const(gifts)) {
        // Deleted exchanges must have lost their lines and lowered F_OUT alike, or the two sides
        // would differ.
        EXPECT_EQ(out(g), sum(u"SELECT COALESCE(SUM(F_AMOUNT), 0) FROM T_TAKEOUTDETAIL WHERE "
                              u"F_GOODSID = ?"_s,
                              {g}));
        // Counts left equal purchases less uses still on record. The third gift is never bought as
        // a card here, so both sides are zero for it.
        EXPECT_EQ(left(g), sum(u"SELECT COALESCE(SUM(F_AMOUNT), 0) FROM T_SUPPLEMENTAMOUNT WHERE "
                               u"F_GOODSID = ?"_s,
                               {g}) -
                               sum(u"SELECT COALESCE(SUM(F_AMOUNT), 0) FROM T_MEMBERCOST WHERE "
                                   u"F_GOODSID = ?"_s,
                                   {g}));
    }
}

// Runs each test once per database, with the dialect's name in the test name.
INSTANTIATE_TEST_SUITE_P(Dialects, PointsExchangeRulesTest,
                         ::testing::Values(Dialect::Sqlite, Dialect::Postgres),
                         [](const auto& info) { return dialectName(info.param); });
// A derived fixture is a suite of its own and needs its own instantiation; the tests of the base
// fixture are not run again through it.
INSTANTIATE_TEST_SUITE_P(Dialects, TimeCardRulesTest,
                         ::testing::Values(Dialect::Sqlite, Dialect::Postgres),
                         [](const auto& info) { return dialectName(info.param); });

} // namespace points_exchange_rules_test
