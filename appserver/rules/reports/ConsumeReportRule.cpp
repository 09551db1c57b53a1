/*
 * Answers the sales reports on consumption lines and hands the result back as a data packet. The
 * sales reads put their arguments into a LineQuery through byCheckout(), byEntry() or openLines();
 * crWhere() turns that into one WHERE text plus its bound values, and saleDetail(), saleStat() or
 * consumeDetail() runs the select and shapes the rows. The coupon read stands apart and builds its
 * own statement over T_TICKET. The SQL fragments share fixed table aliases, and the bound values
 * sit in one list that must follow the question marks of the finished text. Nothing is kept
 * between calls but constant column tables, and registerConsumeReportRule() ties the reads to the
 * dispatcher.
 */
#include "BillStore.h"
#include "Rules.h"

#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/ConsumeRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/QueryPacket.h"
#include "store/RowReader.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/FieldValue.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

// The sales reads of consumption: the consumption detail, the goods-sale
// details and statistics with their room-area twins, and the two hand-over
// reads of one cashier. Each read's columns are those its window reads:
//
// | read                                   | columns                                      |
// |----------------------------------------|----------------------------------------------|
// | GetVByDate, GetVByDateUserID           | the consumption detail (detailColumns below) |
// | GetGoodsSaleFilterDetail(A), GetGoods- | F_GOODSTYPENAME, F_GOODSTYPE1ID,             |
// |   SaleDetail                           | F_GOODSTYPE1NAME, F_GOODSTYPEID,             |
// |                                        | f_enterdatetime, F_DATETIME, F_GOODSID,      |
// |                                        | F_GOODSNAME, F_PRICE, F_AMOUNT, F_SUM,       |
// |                                        | F_GATHERINGSUM, F_COST, F_GrossProfit,       |
// |                                        | F_ROOMID, F_HANDBRANDID, F_USERID            |
// | GetGoodsSaleStat(A), GetGoodsSale-     | F_GOODSTYPENAME, F_GOODSTYPE1ID,             |
// |   StatByUserId                         | F_GOODSTYPE1NAME, F_GOODSTYPEID, F_GOODSID,  |
// |                                        | F_GOODSNAME, F_AMOUNT, F_SUM,                |
// |                                        | F_GATHERINGSUM, F_GrossProfit                |
// | ...WithRoomArea                        | those of the twin, then F_ROOMAREA           |
// | GetConsumeTicketByUserId               | F_ID, F_TYPE, F_TYPENAME, F_MONEY,           |
// |                                        | F_CHECKOUTID, F_CHECKOUTTIME, F_CLIENTID     |
//
// Amounts are the stored ones, added and multiplied as Currency: F_SUM is
// price times quantity, F_GATHERINGSUM what was charged, F_GrossProfit of a
// detail row (price - cost) times quantity and of a statistics row the cost
// of what was sold (the windows label it "成本"). Stopped clocks are no sales.
namespace consume_report_rule {
namespace {

using T = CatalogueFieldType;

// readMoney() may yield no amount, and a default Currency then stands in, so the products and
// totals further down need no null case of their own.
Currency crMoney(const StoreDriver& driver, const QVariant& v)
{
    return driver.readMoney(v).value_or(Currency());
}

// Which lines a read covers; every kind leaves stopped clocks out.
enum class Selection {
    CheckedOutInPeriod, // bills whose checkout lies in the period
    EnteredInPeriod,    // lines of checked-out bills entered in the period
    OpenEnteredInPeriod // lines of open bills entered in the period
};

// The helpers below fill this with designated initializers, which C++ requires in declaration
// order; a member they leave out takes the default given here. An empty operatorId or cashier
// means no restriction, not "nobody".
struct LineQuery
{
    Selection selection = Selection::CheckedOutInPeriod;
    QString from = {};       // the period as sent
    QString to = {};
    ShopChoice shops = {};   // the shops
    QString operatorId = {}; // the line's operator; empty: every operator
    QString cashier = {};    // the checkout's operator; empty: every cashier
    bool allOpen = false; // add every line of the shops' open bills
};

// The WHERE of a selection over "c" (T_CONSUME), "r" (T_RECEIVE) and "k"
// (T_CHECKOUT); every value bound.
QString crWhere(const LineQuery& q, QVariantList& binds)
{
    // The flag tells the start of the period from its end, and both ends are inclusive in the
    // comparisons below. A text that gives no valid date adds no condition, which leaves that side
    // of the period open.
    const QDateTime from = BillStore::dateBound(q.from, false);
    const QDateTime to = BillStore::dateBound(q.to, true);
    // The selection decides which clock counts. A line entered on 30 April on a bill checked out
    // on 2 May is in a May read for CheckedOutInPeriod, which tests the checkout time, but not for
    // EnteredInPeriod, which tests the line's own entry time.
    const QString period = q.selection == Selection::CheckedOutInPeriod ? u"k.F_DATETIME"_s
                                                                        : u"c.F_ENTERDATETIME"_s;
    QStringList inPeriod;
    // T_CHECKOUT is left-joined, so k.F_ID is null for a bill without a checkout row; the not-null
    // test is what keeps such bills out of the two checked-out selections. The open selection asks
    // BillStore::openBill(), the same condition allOpen adds further down.
    if (q.selection == Selection::OpenEnteredInPeriod)
        inPeriod << BillStore::openBill(u"r"_s);
    else
        inPeriod << u"k.F_ID IS NOT NULL"_s;
    // Binds are appended in the order their question marks appear: start, end, cashier, then the
    // shops, then the operator. A condition moved without its bind would hand the later values to
    // the wrong marks.
    if (from.isValid()) {
        inPeriod << period + u" >= ?"_s;
        binds << from;
    }
    if (to.isValid()) {
        inPeriod << period + u" <= ?"_s;
        binds << to;
    }
    // This sits inside the period part, so it would not restrict the open bills that allOpen adds.
    // The reads here never set both: allOpen comes from byEntry(), the cashier from a byCheckout()
    // read.
    if (!q.cashier.isEmpty()) {
        inPeriod << u"k.F_USERID = ?"_s;
        binds << q.cashier;
    }
    // Only the fixed texts above go into the statement; every value is bound.
    QString where = u"("_s + inPeriod.join(u" AND "_s) + u')';
    // Only the period part is widened: with allOpen, a May read also takes a line entered on 20
    // April if its bill is still open. The outer brackets keep the OR from reaching past the AND
    // conditions around it, so the item, shop and operator tests hold for open bills too. The item
    // test names NULL explicitly because in SQL NULL <> 'StopClock' is not true and would drop
    // lines without an item.
    if (q.allOpen)
        where = u"("_s + where + u" OR "_s + BillStore::openBill(u"r"_s) + u')';
    where = u"(c.F_GOODSID IS NULL OR c.F_GOODSID <> 'StopClock') AND "_s + where;
    where += u" AND "_s + q.shops.condition(u"r.F_SHOPID"_s, binds);
    // An id of blanks counts as none, and the trimmed text is what gets bound, so callers may pass
    // the operator as they received it.
    if (!q.operatorId.trimmed().isEmpty()) {
        where += u" AND c.F_USERID = ?"_s;
        binds << q.operatorId.trimmed();
    }
    return where;
}

// The inner join needs a bill for a line to count; the left joins keep a line whose checkout,
// item, item type or room is not found, with nulls in those columns. The text starts and ends with
// a blank, because callers put it right after a select list and append WHERE or further joins
// directly.
const QString kCrFrom = u" FROM T_CONSUME c JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
                        u"LEFT JOIN T_CHECKOUT k ON k.F_ID = r.F_CHECKOUTID "
                        u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
                        u"LEFT JOIN T_GOODSTYPE gt ON gt.F_ID = g.F_GOODSTYPEID "
                        u"LEFT JOIN T_GOODSTYPE1 g1 ON g1.F_ID = g.F_GOODSTYPE1ID "
                        u"LEFT JOIN T_ROOM rm ON rm.F_ID = r.F_ROOMID "_s;

// One sold line as the goods-sale reads see it.
struct SaleLine
{
    QString typeName, type1Id, type1Name, typeId, goodsId, goodsName;
    // These stay QVariant so that a null date reaches the packet as null; checkedOut is null when
    // the bill has no checkout row.
    QVariant entered, checkedOut;
    Currency price, amount, gathering, cost;
    QString roomId, handBrandId, userId, roomArea;
    bool present = false;
};

// Fetches the lines for both the detail and the statistics, so the two cover the same lines when
// given the same query.
QList<SaleLine> saleLines(ServerContext& ctx, const LineQuery& query)
{
    QVariantList binds;
    const QString where = crWhere(query, binds);
    // An item missing from T_GOODS is shown under its id instead of a name. The area stored on the
    // line wins, and when it is null or empty the area of the bill's room is used. The order by
    // entry time and id also matters to saleStat(), which takes a group's descriptive values from
    // the first line it meets.
    QSqlQuery q = ctx.store.exec(
        u"SELECT gt.F_NAME, g.F_GOODSTYPE1ID, g1.F_NAME, g.F_GOODSTYPEID, c.F_GOODSID, "
        u"COALESCE(g.F_NAME, c.F_GOODSID), c.F_ENTERDATETIME, k.F_DATETIME, c.F_PRICE, "
        u"c.F_AMOUNT, c.F_GATHERINGSUM, c.F_COST, r.F_ROOMID, r.F_HANDBRANDID, c.F_USERID, "
        u"COALESCE(NULLIF(c.F_ROOMAREA, ''), rm.F_ROOMAREANAME), c.F_ISPRESENT"_s +
            kCrFrom + u"WHERE "_s + where + u" ORDER BY c.F_ENTERDATETIME, c.F_ID"_s,
        binds);
    const StoreDriver& d = ctx.store.driver();
    QList<SaleLine> out;
    while (q.next()) {
        SaleLine l;
        // The cells are read by position, so the numbers 0 to 16 must follow the select list
        // above; a column inserted there shifts the ones after it.
        l.typeName = q.value(0).toString();
        l.type1Id = q.value(1).toString();
        l.type1Name = q.value(2).toString();
        l.typeId = q.value(3).toString();
        l.goodsId = q.value(4).toString();
        l.goodsName = q.value(5).toString();
        l.entered = q.value(6);
        l.checkedOut = q.value(7);
        l.price = crMoney(d, q.value(8));
        l.amount = crMoney(d, q.value(9));
        l.gathering = crMoney(d, q.value(10));
        l.cost = crMoney(d, q.value(11));
        l.roomId = q.value(12).toString();
        l.handBrandId = q.value(13).toString();
        l.userId = q.value(14).toString();
        l.roomArea = q.value(15).toString();
        // Just the value 1 marks a free line; null converts to 0 and so counts as sold.
        l.present = q.value(16).toInt() == 1;
        out << l;
    }
    return out;
}

// Wraps the Currency itself in the variant, so the amount goes through no floating-point step on
// its way into the row.
QVariant crAmount(Currency c)
{
    return QVariant::fromValue(c);
}

// Lives at namespace scope because withArea() puts its address into field lists; a local would be
// gone by the time the packet is built.
const CatalogueField kCrRoomArea = queryText("F_ROOMAREA", 20);

// The area field goes last, so a caller must append the area value last as well and on the same
// flag, otherwise fields and row values no longer match. The list is taken by value, and the
// caller's own is left unchanged.
QList<const CatalogueField*> withArea(QList<const CatalogueField*> fields, bool area)
{
    if (area)
        fields << &kCrRoomArea;
    return fields;
}

// Gives one row per line in saleLines() order, with nothing grouped or merged.
OleVariant saleDetail(ServerContext& ctx, const LineQuery& aQuery, bool area)
{
    // The goods sale detail of someone without right 18 is his own lines, whatever operator
    // the station sends.
    LineQuery query = aQuery;
    // Replaces the operator before the WHERE is built, so the restriction becomes part of the SQL
    // and the shop and period conditions still apply beside it. isUser() is tested first, so the
    // right is asked for only when a user is acting. The name put in is compared with c.F_USERID.
    if (const ActingUser& actor = ctx.actor(); actor.isUser() && !holdsOrTakesRight(ctx, 18))
        query.operatorId = actor.name;
    // The row values further down are listed in this same order; a field added here needs its
    // value at the same place there.
    static const CatalogueField fields[] = {
        queryText("F_GOODSTYPENAME", 20),
        queryText("F_GOODSTYPE1ID", 10),
        queryText("F_GOODSTYPE1NAME", 20),
        queryText("F_GOODSTYPEID", 10),
        queryTyped("f_enterdatetime", T::DateTime),
        queryTyped("F_DATETIME", T::DateTime),
        queryText("F_GOODSID", 30),
        queryText("F_GOODSNAME", 100),
        queryTyped("F_PRICE", T::Decimal, 9, 2),
        queryTyped("F_AMOUNT", T::Decimal, 9, 2),
        queryTyped("F_SUM", T::Decimal, 15, 2),
        queryTyped("F_GATHERINGSUM", T::Decimal, 15, 2),
        queryTyped("F_COST", T::Decimal, 9, 2),
        queryTyped("F_GrossProfit", T::Decimal, 15, 2),
        queryText("F_ROOMID", 10),
        queryText("F_HANDBRANDID", 10),
        queryText("F_USERID", 20),
    };
    QList<QVariantList> rows;
    for (const SaleLine& l : saleLines(ctx, query)) {
        // Two pieces at price 30.00 and cost 12.00 give F_SUM 60.00 and F_GrossProfit (30.00 -
        // 12.00) * 2 = 36.00. Both come from the list of stored unit values, while F_GATHERINGSUM
        // is passed through as stored; a lower charge therefore does not change the profit shown.
        QVariantList row{l.typeName,
                         l.type1Id,
                         l.type1Name,
                         l.typeId,
                         l.entered,
                         l.checkedOut,
                         l.goodsId,
                         l.goodsName,
                         crAmount(l.price),
                         crAmount(l.amount),
                         crAmount(l.price * l.amount),
                         crAmount(l.gathering),
                         crAmount(l.cost),
                         crAmount((l.price - l.cost) * l.amount),
                         l.roomId,
                         l.handBrandId,
                         l.userId};
        if (area)
            row << l.roomArea;
        rows << row;
    }
    return OleVariant(packetOf(ctx.store.driver(), withArea(fieldsOf(fields), area), rows));
}

// The statistics' grouping: 0 one row per item, unit price and whether the
// line was given free; 1 one row per item whatever its price; 2 one row per
// item and unit price. The room-area twins add the area to the key.
enum class Grouping { Default = 0, ByItem = 1, ByItemAndPrice = 2 };

Grouping grouping(int option)
{
    // The check guards the cast below, which would accept any int. An unchecked 5 would equal
    // neither ByItem nor Default and so group silently like option 2.
    if (option < 0 || option > 2)
        throw EConvertError(u"不支持的统计选项: %1"_s.arg(option));
    return Grouping(option);
}

OleVariant saleStat(ServerContext& ctx, const LineQuery& query, Grouping how, bool area)
{
    static const CatalogueField fields[] = {
        queryText("F_GOODSTYPENAME", 20),
        queryText("F_GOODSTYPE1ID", 10),
        queryText("F_GOODSTYPE1NAME", 20),
        queryText("F_GOODSTYPEID", 10),
        queryText("F_GOODSID", 30),
        queryText("F_GOODSNAME", 100),
        queryTyped("F_AMOUNT", T::Decimal, 15, 2),
        queryTyped("F_SUM", T::Decimal, 15, 2),
        queryTyped("F_GATHERINGSUM", T::Decimal, 15, 2),
        queryTyped("F_GrossProfit", T::Decimal, 15, 2),
    };
    struct Group
    {
        // The first line of the group lends its names, types and area to the row. Its own price
        // and amount are not shown; the totals beside it are.
        SaleLine first;
        Currency amount, sum, gathering, cost;
    };
    QList<Group> groups;
    // Maps a key to a position in groups rather than to a pointer, because the list may move its
    // elements when it grows.
    QHash<QString, qsizetype> byKey;
    for (const SaleLine& l : saleLines(ctx, query)) {
        QString key = l.goodsId;
        // The separator keeps neighbouring parts from running together: item "1" with raw price 25
        // and item "12" with raw price 5 would otherwise both give "125".
        if (how != Grouping::ByItem)
            key += u'\x1f' + QString::number(l.price.raw());
        // The literal is split in two on purpose: a hex escape takes in every hex digit that
        // follows, so "\x1f1" would be one other character instead of the separator and a 1.
        if (how == Grouping::Default)
            key += l.present ? u"\x1f" "1"_s : u"\x1f" "0"_s;
        if (area)
            key += u'\x1f' + l.roomArea;
        auto it = byKey.constFind(key);
        // The position is noted before the append, when size() is still the index the new group
        // will get. The totals start empty, because the additions below run for the first line of
        // a group too.
        if (it == byKey.constEnd()) {
            it = byKey.insert(key, groups.size());
            groups << Group{l, {}, {}, {}, {}};
        }
        // Taken only after the append, since growing the list could invalidate an earlier
        // reference.
        Group& g = groups[*it];
        // The unit cost is multiplied by the quantity, unlike the charge, which is stored per
        // line. Two pieces at price 30.00 and cost 12.00 add 60.00 to sum and 24.00 to cost.
        g.amount += l.amount;
        g.sum += l.price * l.amount;
        g.gathering += l.gathering;
        g.cost += l.cost * l.amount;
    }
    // A ranking: the largest sales first.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        if (a.sum != b.sum)
            return a.sum > b.sum;
        // Equal sums fall back to the item id. Rows equal in both, such as one item sold 2 at
        // 10.00 and 4 at 5.00, keep the order in which their first lines were entered, because the
        // sort is stable.
        return a.first.goodsId < b.first.goodsId;
    });
    QList<QVariantList> rows;
    for (const Group& g : groups) {
        QVariantList row{g.first.typeName,  g.first.type1Id,   g.first.type1Name,
                         g.first.typeId,    g.first.goodsId,   g.first.goodsName,
                         crAmount(g.amount), crAmount(g.sum),  crAmount(g.gathering),
                         crAmount(g.cost)};
        if (area)
            row << g.first.roomArea;
        rows << row;
    }
    return OleVariant(packetOf(ctx.store.driver(), withArea(fieldsOf(fields), area), rows));
}

// Reads settled bills by checkout time. Operator and cashier stay empty, and callers that need
// them set them afterwards.
LineQuery byCheckout(const QString& from, const QString& to, const ShopChoice& shops)
{
    return {.selection = Selection::CheckedOutInPeriod, .from = from, .to = to, .shops = shops};
}
// Reads lines of settled bills by entry time; the checkout itself may lie after the period. With
// allOpen the shops' open bills join in whatever their entry time.
LineQuery byEntry(const QString& from, const QString& to, const ShopChoice& shops, bool allOpen)
{
    return {.selection = Selection::EnteredInPeriod,
            .from = from,
            .to = to,
            .shops = shops,
            .allOpen = allOpen};
}

OleVariant GetGoodsSaleFilterDetail(ServerContext& ctx, const QString& aStartDate,
                                    const QString& aEndDate, const QString& aShopID,
                                    bool aIsShowAllNoCheckout, const QString& aUserID)
{
    // readShops() is given the name of the read being answered, the same one it is registered
    // under at the end. A new read modelled on this one has to pass its own name.
    LineQuery q =
        byEntry(aStartDate, aEndDate, readShops(TConsumeRule::GetGoodsSaleFilterDetail, aShopID),
                aIsShowAllNoCheckout);
    q.operatorId = aUserID;
    return saleDetail(ctx, q, false);
}
OleVariant GetGoodsSaleFilterDetailWithRoomArea(ServerContext& ctx, const QString& aStartDate,
                                                const QString& aEndDate, const QString& aShopID,
                                                bool aIsShowAllNoCheckout, const QString& aUserID)
{
    // Same lines as the read above; only the last argument to saleDetail() differs, which adds the
    // area column.
    LineQuery q = byEntry(aStartDate, aEndDate,
                          readShops(TConsumeRule::GetGoodsSaleFilterDetailWithRoomArea, aShopID),
                          aIsShowAllNoCheckout);
    q.operatorId = aUserID;
    return saleDetail(ctx, q, true);
}
OleVariant GetGoodsSaleFilterDetailA(ServerContext& ctx, const QString& aStartDate,
                                     const QString& aEndDate, const QString& aShopID,
                                     const QString& aUserID)
{
    // The A reads go by checkout time where their namesakes go by entry time, and they have no
    // switch to add open bills.
    LineQuery q = byCheckout(aStartDate, aEndDate,
                             readShops(TConsumeRule::GetGoodsSaleFilterDetailA, aShopID));
    q.operatorId = aUserID;
    return saleDetail(ctx, q, false);
}
OleVariant GetGoodsSaleFilterDetailAWithRoomArea(ServerContext& ctx, const QString& aStartDate,
                                                 const QString& aEndDate, const QString& aShopID,
                                                 const QString& aUserID)
{
    LineQuery q =
        byCheckout(aStartDate, aEndDate,
                   readShops(TConsumeRule::GetGoodsSaleFilterDetailAWithRoomArea, aShopID));
    q.operatorId = aUserID;
    return saleDetail(ctx, q, true);
}
// The day's consumption not settled yet.
LineQuery openLines(const QString& from, const QString& to, const ShopChoice& shops,
                    const QString& user)
{
    return {.selection = Selection::OpenEnteredInPeriod,
            .from = from,
            .to = to,
            .shops = shops,
            .operatorId = user};
}
OleVariant GetGoodsSaleDetail(ServerContext& ctx, const QString& aStartDate,
                              const QString& aEndDate, const QString& aShopID,
                              const QString& aUserID)
{
    // The period applies to the entry time here, so an open bill's lines from before the start
    // date are left out, unlike with allOpen.
    return saleDetail(ctx,
                      openLines(aStartDate, aEndDate,
                                readShops(TConsumeRule::GetGoodsSaleDetail, aShopID), aUserID),
                      false);
}
OleVariant GetGoodsSaleDetailWithRoomArea(ServerContext& ctx, const QString& aStartDate,
                                          const QString& aEndDate, const QString& aShopID,
                                          const QString& aUserID)
{
    return saleDetail(ctx,
                      openLines(aStartDate, aEndDate,
                                readShops(TConsumeRule::GetGoodsSaleDetailWithRoomArea, aShopID),
                                aUserID),
                      true);
}
OleVariant GetGoodsSaleStat(ServerContext& ctx, const QString& aStartDate,
                            const QString& aEndDate, const QString& aShopID,
                            bool aIsShowAllNoCheckout, int Option)
{
    // grouping() is evaluated before saleStat() is entered, so an unsupported option throws before
    // the sales select runs.
    return saleStat(ctx,
                    byEntry(aStartDate, aEndDate,
                            readShops(TConsumeRule::GetGoodsSaleStat, aShopID),
                            aIsShowAllNoCheckout),
                    grouping(Option), false);
}
OleVariant GetGoodsSaleStatWithRoomArea(ServerContext& ctx, const QString& aStartDate,
                                        const QString& aEndDate, const QString& aShopID,
                                        bool aIsShowAllNoCheckout)
{
    // This twin takes no option: lines are split by item, price, free or not, and area, so one
    // item sold in two areas gives at least two rows.
    return saleStat(ctx,
                    byEntry(aStartDate, aEndDate,
                            readShops(TConsumeRule::GetGoodsSaleStatWithRoomArea, aShopID),
                            aIsShowAllNoCheckout),
                    Grouping::Default, true);
}
OleVariant GetGoodsSaleStatA(ServerContext& ctx, const QString& aStartDate,
                             const QString& aEndDate, const QString& aShopID, int Option)
{
    return saleStat(
        ctx, byCheckout(aStartDate, aEndDate, readShops(TConsumeRule::GetGoodsSaleStatA, aShopID)),
        grouping(Option), false);
}
OleVariant GetGoodsSaleStatAWithRoomArea(ServerContext& ctx, const QString& aStartDate,
                                         const QString& aEndDate, const QString& aShopID)
{
    return saleStat(ctx,
                    byCheckout(aStartDate, aEndDate,
                               readShops(TConsumeRule::GetGoodsSaleStatAWithRoomArea, aShopID)),
                    Grouping::Default, true);
}

// A cashier's hand-over: what the bills he checked out in the period sold.
OleVariant GetGoodsSaleStatByUserId(ServerContext& ctx, const QString& aStartDate,
                                    const QString& aEndDate, const QString& aShopID,
                                    const QString& aUserId)
{
    LineQuery q = byCheckout(aStartDate, aEndDate,
                             readShops(TConsumeRule::GetGoodsSaleStatByUserId, aShopID));
    // Trimmed here because crWhere() tests the cashier for emptiness as it stands; blanks would be
    // bound as an id. With no cashier the statistics cover every cashier of the shops.
    q.cashier = aUserId.trimmed();
    return saleStat(ctx, q, Grouping::Default, false);
}

// The coupons the cashier took at the checkouts he made in the period.
OleVariant GetConsumeTicketByUserId(ServerContext& ctx, const QString& aStartDate,
                                    const QString& aEndDate, const QString& aShopID,
                                    const QString& aUserId)
{
    // The select list below names its seven expressions in the order of these fields.
    static const CatalogueField fields[] = {
        queryText("F_ID", 20),         queryText("F_TYPE", 10),
        queryText("F_TYPENAME", 20),   queryTyped("F_MONEY", T::Decimal, 15, 2),
        queryText("F_CHECKOUTID", 20), queryTyped("F_CHECKOUTTIME", T::DateTime),
        queryText("F_CLIENTID", 20),
    };
    const QDateTime from = BillStore::dateBound(aStartDate, false);
    const QDateTime to = BillStore::dateBound(aEndDate, true);
    QVariantList binds;
    // The conditions use the checkout data stored on the coupon itself, with no join to
    // T_CHECKOUT. The base condition drops coupons whose checkout id is null or empty, and the
    // left join keeps a coupon of an unknown type, with a null type name.
    QString sql = u"SELECT t.F_ID, t.F_TYPE, tt.F_NAME, t.F_MONEY, t.F_CHECKOUTID, "
                  u"t.F_CHECKOUTTIME, t.F_CLIENTID FROM T_TICKET t "
                  u"LEFT JOIN T_TICKETTYPE tt ON tt.F_ID = t.F_TYPE "
                  u"WHERE t.F_CHECKOUTID IS NOT NULL AND t.F_CHECKOUTID <> ''"_s;
    // A blank user leaves the condition out, and the coupons of all users in the shops are
    // returned.
    if (!aUserId.trimmed().isEmpty()) {
        sql += u" AND t.F_CHECKOUTUSER = ?"_s;
        binds << aUserId.trimmed();
    }
    if (from.isValid()) {
        sql += u" AND t.F_CHECKOUTTIME >= ?"_s;
        binds << from;
    }
    if (to.isValid()) {
        sql += u" AND t.F_CHECKOUTTIME <= ?"_s;
        binds << to;
    }
    // condition() appends its own values to binds, so the shop text has to come after the user and
    // the dates, just as its values do.
    sql += u" AND "_s + readShops(TConsumeRule::GetConsumeTicketByUserId, aShopID)
                            .condition(u"t.F_CHECKOUTSHOPID"_s, binds);
    sql += u" ORDER BY t.F_CHECKOUTTIME, t.F_ID"_s;
    return queryPacket(ctx.store, fields, sql, binds);
}

// The consumption detail: every line of the bills checked out in the period,
// with its bill, item, room, hand tag, card and bath head counts.
struct DetailColumn
{
    // Field and SQL expression sit side by side, so consumeDetail() can build the field list and
    // the select list in one pass with matching positions.
    CatalogueField field;
    const char* expression; // nullptr: computed below
};

const QList<DetailColumn>& detailColumns()
{
    // Workers and bath amounts come from subselects rather than joins: a line with three
    // T_CONSUMEWORKER rows would otherwise appear three times. The expressions use the aliases of
    // kCrFrom and those consumeDetail() joins itself (u, hb, m, ct). An item missing from T_GOODS
    // still has its id as show id, but its name is null.
    static const QList<DetailColumn> columns = {
        {queryText("F_ID", 20), "c.F_ID"},
        {queryText("F_CHECKOUTID", 20), "r.F_CHECKOUTID"},
        {queryText("F_RECEIVEID", 20), "c.F_RECEIVEID"},
        {queryText("F_HANDWORKID", 50), "k.F_HANDWORKID"},
        {queryTyped("F_DATETIME", T::DateTime), "k.F_DATETIME"},
        {queryText("F_GOODSID", 30), "c.F_GOODSID"},
        {queryText("F_GOODSSHOWID", 30), "COALESCE(g.F_ShowID, c.F_GOODSID)"},
        {queryText("F_GOODSNAME", 100), "g.F_NAME"},
        {queryText("F_UNITNAME", 20), "u.F_NAME"},
        {queryText("F_GOODSTYPEID", 10), "g.F_GOODSTYPEID"},
        {queryText("F_GOODSTYPENAME", 20), "gt.F_NAME"},
        {queryText("F_GOODSTYPE1NAME", 20), "g1.F_NAME"},
        {queryTyped("F_OLDPRICE", T::Decimal, 9, 2), "c.F_OLDPRICE"},
        {queryTyped("F_PRICE", T::Decimal, 9, 2), "c.F_PRICE"},
        {queryTyped("F_AMOUNT", T::Decimal, 9, 2), "c.F_AMOUNT"},
        {queryTyped("F_SUM", T::Decimal, 9, 2), nullptr},
        {queryTyped("F_OLDSUM", T::Decimal, 15, 2), "c.F_OLDSUM"},
        {queryTyped("F_RECEIVABLESUM", T::Decimal, 15, 2), "c.F_RECEIVABLESUM"},
        {queryTyped("F_GATHERINGSUM", T::Decimal, 15, 2), "c.F_GATHERINGSUM"},
        {queryTyped("F_PRACTICESUM", T::Decimal, 15, 2), nullptr},
        {queryTyped("F_TICKETMONEY", T::Decimal, 9, 2), "c.F_TICKETMONEY"},
        {queryTyped("F_COST", T::Decimal, 9, 2), "c.F_COST"},
        {queryTyped("F_REBATE", T::Decimal, 9, 2), "c.F_REBATE"},
        {queryTyped("F_CLIENTREBATE", T::Decimal, 9, 2), "c.F_CLIENTREBATE"},
        {queryTyped("F_CLIENTGOODSREBATE", T::Decimal, 9, 2), "c.F_CLIENTGOODSREBATE"},
        {queryTyped("F_PROMOTIONREBATE", T::Decimal, 9, 2), "c.F_PROMOTIONREBATE"},
        {queryTyped("F_CHECKOUTREBATE", T::Decimal, 9, 2), "c.F_CHECKOUTREBATE"},
        {queryTyped("F_ISPRESENT", T::SmallInt), "c.F_ISPRESENT"},
        {queryTyped("F_CANREBATE", T::SmallInt), "c.F_CANREBATE"},
        {queryTyped("F_ISTIME", T::SmallInt), "c.F_ISTIME"},
        {queryText("F_TIMEMEMBERID", 20), "c.F_TIMEMEMBERID"},
        {queryTyped("F_ISPROMOTION", T::SmallInt), "c.F_ISPROMOTION"},
        {queryTyped("F_ISTOGO", T::SmallInt), "c.F_ISTOGO"},
        {queryTyped("F_ISNAMED", T::Integer),
         "(SELECT MAX(w.F_ISNAMED) FROM T_CONSUMEWORKER w WHERE w.F_CONSUMEID = c.F_ID)"},
        {queryTyped("F_ISADDCLOCK", T::Integer), "c.F_ISADDCLOCK"},
        {queryTyped("F_STARTDATETIME", T::DateTime), "c.F_STARTDATETIME"},
        {queryTyped("F_ENDDATETIME", T::DateTime), "c.F_ENDDATETIME"},
        {queryTyped("F_STARTTIMES", T::Decimal, 18, 2), "g.F_STARTTIMES"},
        {queryText("F_WORKERDEDUCT", 200), "c.F_WORKERDEDUCT"},
        {queryText("f_ministerid", 10), "c.F_MINISTERID"},
        {queryText("F_MINISTERSHOWID", 10), "m.F_ID"},
        {queryText("F_HANDBRANDID", 10), "r.F_HANDBRANDID"},
        {queryText("F_HANDBRANDSHOWID", 10), "hb.F_SHOWID"},
        {queryText("F_ROOMID", 10), "r.F_ROOMID"},
        {queryText("F_ROOMSHOWID", 10), "rm.F_SHOWID"},
        {queryText("F_CLIENTID", 20), "k.F_CLIENTID"},
        {queryText("F_CARDNAME", 20), "ct.F_NAME"},
        {queryTyped("F_ALLAMOUNT", T::Decimal, 15, 2),
         "(SELECT SUM(b.F_Amount) FROM T_BATHAMOUNT b WHERE b.F_CONSUMEID = c.F_ID)"},
        {queryTyped("F_GiveAmount", T::Decimal, 15, 2),
         "(SELECT SUM(b.F_GiveAmount) FROM T_BATHAMOUNT b WHERE b.F_CONSUMEID = c.F_ID)"},
        {queryTyped("F_ManJianAmount", T::Decimal, 15, 2),
         "(SELECT SUM(b.F_ManJianAmount) FROM T_BATHAMOUNT b WHERE b.F_CONSUMEID = c.F_ID)"},
        {queryText("f_turnremark", 200), "c.F_TURNREMARK"},
        {queryText("F_REMARK", 250), "c.F_REMARK"},
        {queryText("F_USERID", 20), "c.F_USERID"},
        {queryText("F_SHOPID", 10), "r.F_SHOPID"},
    };
    return columns;
}

// A money cell of the reader as crMoney() reads QtSql's value of it.
Currency crMoneyAt(const StoreDriver& driver, const RowReader& r, int column)
{
    // Null and integer cells are handled without building a QVariant; other kinds take the
    // crMoney() route, so the fast read and the row-list read work out their amounts alike.
    switch (r.kind(column)) {
    case RowReader::Kind::Null:
        return Currency();
    case RowReader::Kind::Integer:
        return driver.readMoney(r.integer(column)).value_or(Currency());
    default:
        return crMoney(driver, r.value(column));
    }
}

// Where the detail's worked-out amounts and their operands sit among its fields.
struct DetailMoney
{
    // Positions in the field list, and thus in the select too. The -1 marks a column not found
    // yet; consumeDetail() must have found all six before they are used, so the names it looks for
    // have to stay in detailColumns().
    int sum = -1, practice = -1, price = -1, amount = -1, gathering = -1, ticket = -1;
};

// The detail's rows read straight from the select into the packet (a year of a chain's
// lines makes no value list per row); null when a stored value is beyond its field, which
// packetOf() reads with the field widened.
std::shared_ptr<const DataPacket> detailPacket(ServerContext& ctx,
                                               const QList<const CatalogueField*>& fields,
                                               const QString& sql, const QVariantList& binds,
                                               const DetailMoney& m)
{
    const StoreDriver& d = ctx.store.driver();
    try {
        PacketFiller out(d, fields, packetDefs(fields));
        RowReader r(ctx.store.database(), sql, binds, {});
        const int n = int(fields.size());
        while (r.next()) {
            // The two worked-out columns are skipped, as the select holds just NULL for them; they
            // are filled below before the row is ended.
            for (int i = 0; i < n; ++i) {
                if (i != m.sum && i != m.practice)
                    out.read(i, r, i);
            }
            // A price of 12.50 times 3 gives 37.50, and a charge of 80.00 with 15.00 in coupons
            // gives 65.00. The operands are read from the reader again rather than from the packet
            // cells.
            const Currency sum = crMoneyAt(d, r, m.price) * crMoneyAt(d, r, m.amount);
            const Currency practice = crMoneyAt(d, r, m.gathering) - crMoneyAt(d, r, m.ticket);
            out.put(m.sum, dataset::currencyToCell(out.def(m.sum), sum));
            out.put(m.practice, dataset::currencyToCell(out.def(m.practice), practice));
            out.endRow();
        }
        return out.packet();
    } catch (const EDatabaseError&) {
        // Any EDatabaseError ends up here, and the half-filled packet is dropped with its filler.
        // The caller then runs the whole statement again through the store, so a failing statement
        // gets its second run there. Other exceptions pass through.
        return nullptr;
    }
}

// Builds one statement and has two ways to read it: straight into a packet, or through a list of
// rows. Both must fill the two worked-out columns by the same formulas.
OleVariant consumeDetail(ServerContext& ctx, const QString& from, const QString& to,
                         const ShopChoice& shops, const QString& user)
{
    const QList<DetailColumn>& columns = detailColumns();
    QStringList select;
    QList<const CatalogueField*> fields;
    DetailMoney m;
    // Taken by reference into the static table, because the addresses of its fields are kept in
    // the list below; a copy would leave them dangling.
    for (const DetailColumn& c : columns) {
        const QString& n = c.field.name;
        // The size before the append is the index this column is about to get.
        const int at = int(fields.size());
        if (n == u"F_SUM")
            m.sum = at;
        else if (n == u"F_PRACTICESUM")
            m.practice = at;
        else if (n == u"F_PRICE")
            m.price = at;
        else if (n == u"F_AMOUNT")
            m.amount = at;
        else if (n == u"F_GATHERINGSUM")
            m.gathering = at;
        else if (n == u"F_TICKETMONEY")
            m.ticket = at;
        // A worked-out column is still selected, as NULL, so that position i means the same column
        // in the select, the field list and the row.
        select << (c.expression ? QString::fromLatin1(c.expression) : u"NULL"_s);
        fields << &c.field;
    }
    LineQuery query = byCheckout(from, to, shops);
    query.operatorId = user;
    QVariantList binds;
    const QString where = crWhere(query, binds);
    const QString sql = u"SELECT "_s + select.join(u", "_s) + kCrFrom +
                        u"LEFT JOIN T_UNIT u ON u.F_ID = g.F_UNITID "
                        u"LEFT JOIN T_HANDBRAND hb ON hb.F_ID = r.F_HANDBRANDID "
                        u"LEFT JOIN T_WORKER m ON m.F_ARCHIVESID = c.F_MINISTERID "
                        u"LEFT JOIN T_CLIENT cl ON cl.F_ID = k.F_CLIENTID "
                        u"LEFT JOIN T_CARDTYPE ct ON ct.F_ID = cl.F_CARDTYPEID WHERE "_s +
                        where + u" ORDER BY k.F_DATETIME, c.F_RECEIVEID, c.F_ID"_s;
    // A cashier's own lines are few: their read keeps the store's checks of the bound user id.
    if (user.trimmed().isEmpty()) {
        // A null packet is no error here; it sends the read on to the slower way below.
        if (std::shared_ptr<const DataPacket> packet = detailPacket(ctx, fields, sql, binds, m))
            return OleVariant(std::move(packet));
    }
    const StoreDriver& d = ctx.store.driver();
    QSqlQuery q = ctx.store.exec(sql, binds);
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            row << q.value(i);
        // Overwrites the selected NULLs. Price, amount, charge and coupon cells stay as stored and
        // are only read.
        row[m.sum] = crAmount(crMoney(d, row[m.price]) * crMoney(d, row[m.amount]));
        row[m.practice] = crAmount(crMoney(d, row[m.gathering]) - crMoney(d, row[m.ticket]));
        rows << row;
    }
    return OleVariant(packetOf(d, fields, rows));
}

OleVariant GetVByDate(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                      const QString& aShopID)
{
    // The empty last argument means every operator, so this is the read that tries the direct
    // packet first.
    return consumeDetail(ctx, aStartDate, aEndDate, readShops(TConsumeRule::GetVByDate, aShopID), {});
}

// One operator's lines; no operator would be every operator's, which this
// read is not for.
OleVariant GetVByDateUserID(ServerContext& ctx, const QString& aStartDate,
                            const QString& aEndDate, const QString& aShopID,
                            const QString& aUserID)
{
    // Blanks are refused along with an empty id, because crWhere() trims the operator and would
    // otherwise leave the restriction out.
    if (aUserID.trimmed().isEmpty())
        throw EConvertError(u"没有指定操作员"_s);
    return consumeDetail(ctx, aStartDate, aEndDate, readShops(TConsumeRule::GetVByDateUserID, aShopID), aUserID);
}

} // namespace
} // namespace consume_report_rule

// The reads live in an unnamed namespace, so this function is the way they become reachable from
// outside. A read added above has to be listed here under the same name it passes to readShops().
void registerConsumeReportRule(RpcDispatcher& d)
{
    namespace C = TConsumeRule;
    using namespace consume_report_rule;
    ServerClass(d)
        .method(C::GetVByDate, &GetVByDate)
        .method(C::GetVByDateUserID, &GetVByDateUserID)
        .method(C::GetGoodsSaleFilterDetailA, &GetGoodsSaleFilterDetailA)
        .method(C::GetGoodsSaleFilterDetailAWithRoomArea, &GetGoodsSaleFilterDetailAWithRoomArea)
        .method(C::GetGoodsSaleDetail, &GetGoodsSaleDetail)
        .method(C::GetGoodsSaleDetailWithRoomArea, &GetGoodsSaleDetailWithRoomArea)
        .method(C::GetGoodsSaleStatA, &GetGoodsSaleStatA)
        .method(C::GetGoodsSaleStatAWithRoomArea, &GetGoodsSaleStatAWithRoomArea)
        .method(C::GetGoodsSaleStat, &GetGoodsSaleStat)
        .method(C::GetGoodsSaleStatWithRoomArea, &GetGoodsSaleStatWithRoomArea)
        .method(C::GetGoodsSaleFilterDetail, &GetGoodsSaleFilterDetail)
        .method(C::GetGoodsSaleFilterDetailWithRoomArea, &GetGoodsSaleFilterDetailWithRoomArea)
        .method(C::GetGoodsSaleStatByUserId, &GetGoodsSaleStatByUserId)
        .method(C::GetConsumeTicketByUserId, &GetConsumeTicketByUserId);
}
