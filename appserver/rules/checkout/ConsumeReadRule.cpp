/*
 * Answers the calls that read consumption lines and technician lines by shop, receive or checkout,
 * and one call that stamps a receive. The board reads share stateView, which joins a line with its
 * receive, item, room, hand tag and technicians, filters by stop clocks and headships, and works
 * out the elapsed minutes in C++. The remaining reads hand a condition to a shared helper or pair
 * a fixed field table with a select in the same order. Bind marks are positional, so condition
 * text and bind list have to grow in step.
 */
#include "BillStore.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ConsumeRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/QueryPacket.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// Reads of open consumption for the boards and the screens, and the reads that
// load and check out bills. Shops, receives and headships come as lists in
// whatever form a caller writes them (quoted, bare, one id); each is parsed
// and bound.
namespace consume_read_rule {
namespace {

using BillStore::lines;
using BillStore::technicianLines;

// The state view: every open line of the shops with its technician line (a
// line without one gives one row with empty technician fields), its receive,
// item, room and hand tag. Column and select expression in their order.
struct StateColumn
{
    // Name, type and size under which the value goes into the packet. The name is also how
    // stateView finds the three columns it handles separately.
    CatalogueField field;
    // Goes into the select as it stands, so its table alias has to be one of those in stateView's
    // FROM clause. It is converted as Latin-1, so other characters would be garbled.
    const char* expression;
};

// Built once, on the first call, and constant afterwards. stateView keeps pointers to the fields
// in this list while it builds a packet, so the elements must not move.
const QList<StateColumn>& stateColumns()
{
    using T = CatalogueFieldType;
    // Some cells are derived or fall back. Women are the total less the men: 5 guests with 2 men
    // give 3, and with no men entered 5, while F_MALEAMOUNT itself stays NULL. The shown worker id
    // comes from the T_WORKER row found by archive number, else from the stored value. The
    // add-clock mark of the technician line goes before that of the consumption line.
    static const QList<StateColumn> columns = {
        {queryText("F_ID", 20), "c.F_ID"},
        {queryText("F_CONSUMEWORKERID", 20), "w.F_ID"},
        {queryText("F_RECEIVEID", 20), "c.F_RECEIVEID"},
        {queryText("F_GOODSID", 30), "c.F_GOODSID"},
        {queryTyped("F_PRICE", T::Decimal, 9, 2), "c.F_PRICE"},
        {queryTyped("F_AMOUNT", T::Decimal, 9, 2), "c.F_AMOUNT"},
        {queryTyped("F_ISPRESENT", T::SmallInt), "c.F_ISPRESENT"},
        {queryTyped("F_CANREBATE", T::SmallInt), "c.F_CANREBATE"},
        {queryTyped("F_REBATE", T::Decimal, 9, 2), "c.F_REBATE"},
        {queryTyped("F_COST", T::Decimal, 9, 2), "c.F_COST"},
        {queryText("F_REMARK", 250), "c.F_REMARK"},
        {queryText("F_USERID", 20), "c.F_USERID"},
        {queryText("F_STATE", 10), "c.F_STATE"},
        {queryText("F_NAME", 100), "g.F_NAME"},
        {queryText("F_GOODSTYPEID", 10), "g.F_GOODSTYPEID"},
        {queryText("F_GOODSTYPENAME", 20), "gt.F_NAME"},
        {queryText("F_GOODSTYPE1ID", 10), "g.F_GOODSTYPE1ID"},
        {queryText("F_GOODSTYPE1NAME", 20), "g1.F_NAME"},
        {queryText("F_GOODSTYPE1STATE", 10), "g1.F_STATE"},
        {queryTyped("F_ISSTORAGE", T::SmallInt), "c.F_ISSTORAGE"},
        {queryTyped("F_DATETIME", T::DateTime), "r.F_DATETIME"},
        {queryText("F_CHECKOUTID", 20), "r.F_CHECKOUTID"},
        {queryText("F_PRIORCHECKOUTID", 20), "r.F_PRIORCHECKOUTID"},
        {queryText("F_SHOPID", 10), "r.F_SHOPID"},
        {queryText("F_HANDBRANDID", 10), "r.F_HANDBRANDID"},
        {queryText("F_ROOMID", 10), "r.F_ROOMID"},
        {queryText("F_ROOMSHOWID", 10), "rm.F_SHOWID"},
        {queryText("F_HANDBRANDSHOWID", 10), "hb.F_SHOWID"},
        {queryTyped("F_STARTDATETIME", T::DateTime), "c.F_STARTDATETIME"},
        {queryTyped("F_ENDDATETIME", T::DateTime), "c.F_ENDDATETIME"},
        {queryTyped("F_ENTERDATETIME", T::DateTime), "c.F_ENTERDATETIME"},
        {queryTyped("F_STARTTIMES", T::Decimal, 15, 2), "g.F_STARTTIMES"},
        {queryTyped("F_STARTTIMESPRICE", T::Decimal, 15, 2), "g.F_STARTTIMESPRICE"},
        {queryTyped("F_TIMES", T::Decimal, 15, 2), "g.F_TIMES"},
        {queryTyped("F_TIMESPRICE", T::Decimal, 15, 2), "g.F_TIMESPRICE"},
        {queryText("F_JOINID", 10), "r.F_JOINID"},
        {queryText("F_WORKERID", 10), "w.F_WORKERID"},
        // A request for a technician of a sex ("男", "女", "随意") shows as it is.
        {queryText("F_SHOWWORKERID", 20), "COALESCE(k.F_ID, w.F_WORKERID)"},
        {queryTyped("F_ISNAMED", T::Integer), "w.F_ISNAMED"},
        {queryText("F_HEADSHIPID", 10), "w.F_HEADSHIPID"},
        {queryText("f_headshipname", 20), "h.F_NAME"},
        {queryTyped("F_HEADSHIPLEVEL", T::Integer), "c.F_HEADSHIPLEVEL"},
        {queryText("f_ministerid", 10), "c.F_MINISTERID"},
        {queryTyped("F_PERSONTOTALAMOUNT", T::Integer), "r.F_AMOUNT"},
        {queryTyped("F_MALEAMOUNT", T::Integer), "r.F_MALEAMOUNT"},
        {queryTyped("F_FEMALEAMOUNT", T::Integer), "r.F_AMOUNT - COALESCE(r.F_MALEAMOUNT, 0)"},
        {queryText("F_RECEIVEREMARK", 250), "r.F_REMARK"},
        {queryTyped("F_OUTDATETIME", T::DateTime), "w.F_OUTDATETIME"},
        {queryTyped("F_BACKDATETIME", T::DateTime), "w.F_BACKDATETIME"},
        {queryTyped("F_WORKERENTERDATETIME", T::DateTime), "w.F_ENTERDATETIME"},
        // Filled below from the clock's start and end.
        {queryText("F_WORKERCOSTTIMES", 20), "NULL"},
        {queryTyped("F_ISADDCLOCK", T::Integer), "COALESCE(w.F_ISADDCLOCK, c.F_ISADDCLOCK)"},
        {queryTyped("F_DELAY", T::Integer), "c.F_DELAY"},
        {queryTyped("F_WALKTHROUGHINDEX", T::Integer), "w.F_WALKTHROUGHINDEX"},
        {queryTyped("F_ISSTOPWALKTHROUGH", T::Integer), "w.F_ISSTOPWALKTHROUGH"},
        {queryText("F_SEATNUMBER", 10), "c.F_SEATNUMBER"},
        // No line keeps a stop of its automatic tea on this server.
        {queryTyped("F_ISSTOPAUTOTEA", T::SmallInt), "0"},
    };
    return columns;
}

// Choice about lines whose item is 'StopClock': Included adds no condition, Left means left out,
// and Only keeps nothing but those lines.
enum class StopClocks { Included, Left, Only };

// receives, when given, narrows the rows to those bills. untendedOnly keeps the
// lines no technician serves.
OleVariant stateView(ServerContext& ctx, const ShopChoice& shops, const QString& leftOutHeadships,
                     StopClocks stops, const QString* receives = nullptr, bool untendedOnly = false)
{
    const QList<StateColumn>& columns = stateColumns();
    QStringList select;
    QList<const CatalogueField*> fields;
    // Positions of the three columns used for the elapsed time, looked up by name so that the
    // column list can be reordered freely. They index each row without a further check, so the
    // three names have to stay in the list.
    int costTimes = -1, start = -1, end = -1;
    for (const StateColumn& c : columns) {
        if (c.field.name == u"F_WORKERCOSTTIMES")
            costTimes = int(fields.size());
        else if (c.field.name == u"F_STARTDATETIME")
            start = int(fields.size());
        else if (c.field.name == u"F_ENDDATETIME")
            end = int(fields.size());
        select << QString::fromLatin1(c.expression);
        // The address is that of the element in the static list, because the loop variable is a
        // reference. A loop by value would store the address of a copy that is gone after each
        // turn.
        fields << &c.field;
    }
    // Values are matched to the question marks by position. Each condition below that carries
    // marks adds its values as it is appended: shops first, then receives, then headships. Moving
    // one condition means moving its binds with it.
    QVariantList binds;
    // The receive is an inner join because it decides shop and openness. The others are left
    // joins, so a line stays visible without a technician, item, room or hand tag. A line with two
    // technicians gives two rows with the same price and amount, so summing those columns over the
    // rows would count them twice.
    QString sql = u"SELECT "_s + select.join(u", "_s) +
                  u" FROM T_CONSUME c JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
                  u"LEFT JOIN T_CONSUMEWORKER w ON w.F_CONSUMEID = c.F_ID "
                  u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
                  u"LEFT JOIN T_GOODSTYPE gt ON gt.F_ID = g.F_GOODSTYPEID "
                  u"LEFT JOIN T_GOODSTYPE1 g1 ON g1.F_ID = g.F_GOODSTYPE1ID "
                  u"LEFT JOIN T_ROOM rm ON rm.F_ID = r.F_ROOMID "
                  u"LEFT JOIN T_HANDBRAND hb ON hb.F_ID = r.F_HANDBRANDID "
                  u"LEFT JOIN T_WORKER k ON k.F_ARCHIVESID = w.F_WORKERID "
                  u"LEFT JOIN T_HEADSHIP h ON h.F_ID = w.F_HEADSHIPID WHERE "_s +
                  BillStore::openBill(u"r"_s);
    sql += u" AND "_s + shops.condition(u"r.F_SHOPID"_s, binds);
    // A null pointer means no narrowing. A pointer to an empty text still adds the condition, so
    // an empty list is not read as every bill of the shops.
    if (receives)
        sql += u" AND r.F_ID IN ("_s + BillStore::idMarks(*receives, binds) + u')';
    // After the left join, a missing technician row shows as a NULL id. The headship filter below
    // then changes nothing, since F_HEADSHIPID is NULL as well.
    if (untendedOnly)
        sql += u" AND w.F_ID IS NULL"_s;
    // The NULL test is needed because in SQL a NULL compared with <> is not true, which would drop
    // the lines without an item.
    if (stops == StopClocks::Left)
        sql += u" AND (c.F_GOODSID IS NULL OR c.F_GOODSID <> 'StopClock')"_s;
    else if (stops == StopClocks::Only)
        sql += u" AND c.F_GOODSID = 'StopClock'"_s;
    const QStringList headships = BillStore::idList(leftOutHeadships);
    if (!headships.isEmpty()) {
        // Lines without a technician pass through the NULL test. The filter works on joined rows:
        // with headship A left out, a line served by A and B keeps its B row, while a line served
        // by A alone disappears altogether instead of showing empty technician fields.
        sql += u" AND (w.F_HEADSHIPID IS NULL OR w.F_HEADSHIPID NOT IN ("_s +
               BillStore::marks(headships, binds) + u"))"_s;
    }
    sql += u" ORDER BY r.F_ROOMID, c.F_ID, w.F_ID"_s;
    QSqlQuery q = ctx.store.exec(sql, binds);
    // Taken once, so the clocks still running are measured against the same moment throughout the
    // packet.
    const QDateTime now = Clock::currentDateTime();
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            row << q.value(i);
        // The technician's time so far: minutes of the clock up to its end or now.
        const QDateTime from = row[start].toDateTime();
        // Without a valid start the cell keeps the NULL from the select, which tells a clock that
        // has not begun from one at 0 minutes.
        if (from.isValid()) {
            // An end on or before 1899-12-30, the zero day of OLE dates, counts as no end. Seconds
            // are divided as integers: 10:00:00 to 11:30:59 is 5459 seconds and gives "90". A
            // start still ahead of the end or of now would be negative and is held at "0".
            QDateTime to = row[end].toDateTime();
            if (!to.isValid() || to.date() <= QDate(1899, 12, 30))
                to = now;
            row[costTimes] = QString::number(qMax<qint64>(0, from.secsTo(to) / 60));
        }
        rows << row;
    }
    // Fields and row values are paired by position, both in the order of stateColumns.
    return OleVariant(packetOf(ctx.store.driver(), fields, rows));
}

OleVariant GetVConsumeNotCheckOut(ServerContext& ctx, const QString& aShopID,
                                  const QString& aFilterMinisterHeadShipID)
{
    // Stopped clocks stay in the answer here; the two reads below split the same view into the
    // rest and the stopped clocks alone. Each passes its own call id to readShops beside the text.
    return stateView(ctx, readShops(TConsumeRule::GetVConsumeNotCheckOut, aShopID),
                     aFilterMinisterHeadShipID, StopClocks::Included);
}

OleVariant GetVConsumeNotCheckOutWithOutStopClock(ServerContext& ctx, const QString& aShopID,
                                                  const QString& aFilterMinisterHeadShipID)
{
    return stateView(ctx, readShops(TConsumeRule::GetVConsumeNotCheckOutWithOutStopClock, aShopID),
                     aFilterMinisterHeadShipID, StopClocks::Left);
}

OleVariant GetVConsumeStopClockNotCheckOut(ServerContext& ctx, const QString& aShopID,
                                           const QString& aFilterMinisterHeadShipID)
{
    return stateView(ctx, readShops(TConsumeRule::GetVConsumeStopClockNotCheckOut, aShopID),
                     aFilterMinisterHeadShipID, StopClocks::Only);
}

// The lines of the receives being checked out (ids bare or quoted), in the
// state view's layout; lines of the given headships are left out as on the
// boards. IsSmall narrows them to the lines no technician serves.
OleVariant GetNotCheckOutEndByReceiveIDs(ServerContext& ctx, const QString& aShopID,
                                         const QString& aReceiveIDs,
                                         const QString& aMinisterCostHeadShipId, bool IsSmall)
{
    // Shop and receive conditions both apply, so a listed receive of another shop gives no rows,
    // and neither does one that is no longer open. With IsSmall set, the headship list has no
    // effect, because the rows kept have no technician.
    return stateView(ctx, readShops(TConsumeRule::GetNotCheckOutEndByReceiveIDs, aShopID),
                     aMinisterCostHeadShipId, StopClocks::Left, &aReceiveIDs, IsSmall);
}

// Returns the condition text and appends the shops' values to binds, so the two belong together. A
// caller that adds conditions with marks after this text has to append their values afterwards.
QString openLinesOfShops(const ShopChoice& shops, QVariantList& binds)
{
    return u"F_RECEIVEID IN (SELECT F_ID FROM T_RECEIVE WHERE "_s +
           shops.condition(u"F_SHOPID"_s, binds) + u" AND "_s + BillStore::openBill() + u')';
}

OleVariant GetNotCheckOut(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    // Built in its own statement so that binds is filled before it is passed on; C++ does not fix
    // the order in which arguments are evaluated. The condition does not look at the item, so it
    // does not leave out 'StopClock' lines.
    const QString where = openLinesOfShops(readShops(TConsumeRule::GetNotCheckOut, aShopID), binds);
    return lines(ctx, where, binds);
}

// Lines of the shop's bills whose checkout was made in the period.
OleVariant GetCheckOutedBetweenDate(ServerContext& ctx, const QString& aShopID,
                                    const QString& aStartDate, const QString& aEndDate)
{
    QVariantList binds;
    const QString shops = readShops(TConsumeRule::GetCheckOutedBetweenDate, aShopID)
                              .condition(u"r.F_SHOPID"_s, binds);
    // The two dates follow the shop values because their marks come last in the text. Both ends
    // belong to the period, and the flag tells dateBound which end it is given.
    binds << BillStore::dateBound(aStartDate, false) << BillStore::dateBound(aEndDate, true);
    // The date tested is that of the checkout, while the shop is that of the receive. The inner
    // join drops receives whose checkout id matches no T_CHECKOUT row.
    return lines(ctx,
                 u"F_RECEIVEID IN (SELECT r.F_ID FROM T_RECEIVE r JOIN T_CHECKOUT k "
                 u"ON k.F_ID = r.F_CHECKOUTID WHERE "_s +
                     shops + u" AND k.F_DATETIME >= ? AND k.F_DATETIME <= ?)"_s,
                 binds);
}

OleVariant GetByReceiveIDByCheckOut(ServerContext& ctx, const QString& aReceiveID)
{
    // One id, bound as it stands: a quoted id or a list would be compared literally. The condition
    // does not ask whether the bill is open, so it also matches bills already checked out.
    return lines(ctx, u"F_RECEIVEID = ?"_s, {aReceiveID});
}

OleVariant GetConsumeWorkerByRecieveIDByCheckout(ServerContext& ctx, const QString& aID)
{
    // The condition uses its mark twice, once for the technician line's own receive and once for
    // the receive of its consumption line, so the id is bound twice.
    return technicianLines(ctx, BillStore::receiveTechniciansWhere(u"?"_s), {aID, aID});
}

OleVariant GetByReceiveIDS(ServerContext& ctx, const QString& aReceiveIDS)
{
    return BillStore::linesOfReceives(ctx, aReceiveIDS);
}

OleVariant GetConsumeWorkerByRecieveIDS(ServerContext& ctx, const QString& aReceiveIDS)
{
    return BillStore::techniciansOfReceives(ctx, aReceiveIDS);
}

OleVariant GetLocalCheckOutConsumeByReceiveIds(ServerContext& ctx, const QString& pvReceiveIds)
{
    // Gives the same answer as GetByReceiveIDS under a call id of its own, so a change in the
    // shared helper reaches both calls.
    return BillStore::linesOfReceives(ctx, pvReceiveIds);
}

OleVariant GetLocalCheckOutConsumeWorkerByReceiveIds(ServerContext& ctx,
                                                     const QString& pvReceiveIds)
{
    return BillStore::techniciansOfReceives(ctx, pvReceiveIds);
}

// Rows of a table kept per consumption line, for the lines of the receives.
OleVariant perLineRows(ServerContext& ctx, const QString& dataset, const QString& receives)
{
    QVariantList binds;
    // Appends the ids to binds and returns the marks for them, so it has to run before binds is
    // handed on.
    const QString in = BillStore::idMarks(receives, binds);
    // The layout supplies the columns of the packet. A dataset passed in here needs F_CONSUMEID,
    // which leads to the receive through T_CONSUME, and F_ID for the order.
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, dataset);
    return OleVariant(selectedPacket(
        ctx.store.database(), layout,
        u"F_CONSUMEID IN (SELECT F_ID FROM T_CONSUME WHERE F_RECEIVEID IN ("_s + in + u"))"_s,
        binds, u"F_ID"_s));
}

OleVariant GetBathAmount(ServerContext& ctx, const QString& aReceiveID)
{
    // The argument goes through the list parser, so several receives can be asked at once. Rows
    // come back, not a total.
    return perLineRows(ctx, u"cdsBathAmount"_s, aReceiveID);
}

OleVariant GetOverNightAmount(ServerContext& ctx, const QString& aReceiveID)
{
    return perLineRows(ctx, u"cdsOverNightAmount"_s, aReceiveID);
}

QString GetCheckOutIdByConsumeID(ServerContext& ctx, const QString& aConsumeId)
{
    QSqlQuery q = ctx.store.exec(u"SELECT r.F_CHECKOUTID FROM T_CONSUME c JOIN T_RECEIVE r "
                                 u"ON r.F_ID = c.F_RECEIVEID WHERE c.F_ID = ?"_s,
                                 {aConsumeId});
    // An unknown line and a line whose receive has no checkout id both give an empty string, so a
    // caller cannot tell them apart.
    return q.next() ? q.value(0).toString() : QString();
}

// The technician lines of the receives made under the pre-checkout, with what
// the guest's evaluation shows of them.
OleVariant GetVConsumeWorkerByProirCheckOutID(ServerContext& ctx, const QString& aID)
{
    // Paired with the select below by position, not by name: the select has F_NAME from two tables
    // and no aliases. A new column goes to the same place in both.
    static const CatalogueField fields[] = {
        queryText("F_CONSUMEWORKERID", 20),
        queryText("F_CONSUMEID", 20),
        queryText("F_RECEIVEID", 20),
        queryText("F_CONSUMEWORKERHEADSHIPID", 10),
        queryText("F_WORKERID", 10),
        queryText("F_SHOWWORKERID", 20),
        queryText("F_WORKERNAME", 20),
        queryText("F_GOODSID", 30),
        queryText("F_GOODSNAME", 100),
        queryTyped("F_ISNAMED", CatalogueFieldType::Integer),
        queryTyped("F_ISADDCLOCK", CatalogueFieldType::Integer),
    };
    // Receives without a pre-checkout may hold an empty id, and the test against '' keeps an empty
    // argument from matching them all. F_ISADDCLOCK is the technician line's own mark here,
    // without the fallback to the consumption line that the state view has.
    return queryPacket(
        ctx.store, fields,
        u"SELECT w.F_ID, w.F_CONSUMEID, c.F_RECEIVEID, w.F_HEADSHIPID, w.F_WORKERID, "
        u"COALESCE(k.F_ID, w.F_WORKERID), k.F_NAME, c.F_GOODSID, g.F_NAME, w.F_ISNAMED, "
        u"w.F_ISADDCLOCK FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
        u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
        u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
        u"LEFT JOIN T_WORKER k ON k.F_ARCHIVESID = w.F_WORKERID "
        u"WHERE r.F_PRIORCHECKOUTID = ? AND r.F_PRIORCHECKOUTID <> '' ORDER BY w.F_ID"_s,
        {aID});
}

// The gratis lines of the checkout's receives.
OleVariant GetVGratisConsumeByCheckoutID(ServerContext& ctx, const QString& pvCheckoutID)
{
    static const CatalogueField fields[] = {
        queryText("F_ID", 20),
        queryText("F_RECEIVEID", 20),
        queryText("F_GOODSID", 30),
        queryText("F_GOODSNAME", 100),
        queryTyped("F_PRICE", CatalogueFieldType::Decimal, 9, 2),
        queryTyped("F_AMOUNT", CatalogueFieldType::Decimal, 9, 2),
        queryText("F_REMARK", 250),
        queryText("F_MINISTERID", 10),
        queryText("F_STATE", 10),
        queryTyped("F_STARTDATETIME", CatalogueFieldType::DateTime),
        queryTyped("F_ENDDATETIME", CatalogueFieldType::DateTime),
        queryText("F_TEABILLID", 20),
        queryText("F_ROOMID", 10),
        queryText("F_HANDBRANDID", 10),
    };
    // The name stored with the gratis line wins; the item's present name is used only where that
    // is NULL. An empty stored name is not NULL and is shown as it is.
    return queryPacket(
        ctx.store, fields,
        u"SELECT s.F_ID, s.F_RECEIVEID, s.F_GOODSID, COALESCE(s.F_GOODSNAME, g.F_NAME), "
        u"s.F_PRICE, s.F_AMOUNT, s.F_REMARK, s.F_MINISTERID, s.F_STATE, s.F_STARTDATETIME, "
        u"s.F_ENDDATETIME, s.F_TEABILLID, r.F_ROOMID, r.F_HANDBRANDID FROM T_GRATISTCONSUME s "
        u"JOIN T_RECEIVE r ON r.F_ID = s.F_RECEIVEID "
        u"LEFT JOIN T_GOODS g ON g.F_ID = s.F_GOODSID WHERE r.F_CHECKOUTID = ? ORDER BY s.F_ID"_s,
        {pvCheckoutID});
}

bool UpdateReceiveUpdateTime(ServerContext& ctx, const QString& pvReceiveId)
{
    // The time comes from the server's clock, not from the caller. The result is false when no
    // receive has the id, and also when the driver cannot tell how many rows changed.
    QSqlQuery q = ctx.store.exec(u"UPDATE T_RECEIVE SET F_UPDATETIME = ? WHERE F_ID = ?"_s,
                                 {Clock::currentDateTime(), pvReceiveId});
    return q.numRowsAffected() > 0;
}

// The shop's open lines for the room-state monitor (stopped clocks are no
// lines of a room's use).
OleVariant GetNotCheckoutDataByShopID(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        queryText("F_ID", 20),
        queryText("F_ROOMSHOWID", 10),
        queryTyped("F_STARTDATETIME", CatalogueFieldType::DateTime),
        queryTyped("F_ENDDATETIME", CatalogueFieldType::DateTime),
        queryTyped("F_STARTTIMES", CatalogueFieldType::Decimal, 15, 2),
        queryTyped("F_AMOUNT", CatalogueFieldType::Decimal, 9, 2),
        queryText("F_ROOMID", 10),
        queryText("F_RECEIVEID", 20),
        queryText("F_GOODSID", 30),
    };
    QVariantList binds;
    const QString shops = readShops(TConsumeRule::GetNotCheckoutDataByShopID, aShopID)
                              .condition(u"r.F_SHOPID"_s, binds);
    // Lines whose bill has no known room stay in, with an empty F_ROOMSHOWID. As in the state
    // view, the NULL test keeps lines without an item.
    return queryPacket(
        ctx.store, fields,
        u"SELECT c.F_ID, rm.F_SHOWID, c.F_STARTDATETIME, c.F_ENDDATETIME, g.F_STARTTIMES, "
        u"c.F_AMOUNT, r.F_ROOMID, c.F_RECEIVEID, c.F_GOODSID FROM T_CONSUME c "
        u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
        u"LEFT JOIN T_ROOM rm ON rm.F_ID = r.F_ROOMID "
        u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID WHERE "_s +
            shops + u" AND "_s + BillStore::openBill(u"r"_s) +
            u" AND (c.F_GOODSID IS NULL OR c.F_GOODSID <> 'StopClock') ORDER BY r.F_ROOMID, "
            u"c.F_ID"_s,
        binds);
}

OleVariant GetNotCheckoutRoomListByShopID(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        queryText("F_ROOMSHOWID", 10),
        queryText("F_ROOMID", 10),
    };
    QVariantList binds;
    const QString shops = readShops(TConsumeRule::GetNotCheckoutRoomListByShopID, aShopID)
                              .condition(u"r.F_SHOPID"_s, binds);
    // Starts from the receives and not from the lines, so a room with an open bill but no
    // consumption yet is listed. DISTINCT reduces two open bills in one room to one row; the sort
    // uses only selected columns, as many databases require with DISTINCT. A room id missing from
    // T_ROOM still appears, with an empty show id.
    return queryPacket(ctx.store, fields,
                       u"SELECT DISTINCT rm.F_SHOWID, r.F_ROOMID FROM T_RECEIVE r "
                       u"LEFT JOIN T_ROOM rm ON rm.F_ID = r.F_ROOMID WHERE "_s +
                           shops + u" AND "_s + BillStore::openBill(u"r"_s) +
                           u" AND r.F_ROOMID IS NOT NULL AND r.F_ROOMID <> '' "
                           u"ORDER BY rm.F_SHOWID, r.F_ROOMID"_s,
                       binds);
}

} // namespace
} // namespace consume_read_rule

void registerConsumeReadRule(RpcDispatcher& d)
{
    namespace C = TConsumeRule;
    using namespace consume_read_rule;
    // The call ids and the functions have the same names. The ids are therefore reached through
    // the alias C, and only the functions' namespace is opened, which keeps the plain names
    // unambiguous.
    ServerClass(d)
        .method(C::GetNotCheckOut, &GetNotCheckOut)
        .method(C::GetCheckOutedBetweenDate, &GetCheckOutedBetweenDate)
        .method(C::GetVConsumeNotCheckOut, &GetVConsumeNotCheckOut)
        .method(C::GetVConsumeNotCheckOutWithOutStopClock, &GetVConsumeNotCheckOutWithOutStopClock)
        .method(C::GetVConsumeStopClockNotCheckOut, &GetVConsumeStopClockNotCheckOut)
        .method(C::GetByReceiveIDByCheckOut, &GetByReceiveIDByCheckOut)
        .method(C::GetConsumeWorkerByRecieveIDByCheckout, &GetConsumeWorkerByRecieveIDByCheckout)
        .method(C::GetNotCheckOutEndByReceiveIDs, &GetNotCheckOutEndByReceiveIDs)
        .method(C::GetVConsumeWorkerByProirCheckOutID, &GetVConsumeWorkerByProirCheckOutID)
        .method(C::GetByReceiveIDS, &GetByReceiveIDS)
        .method(C::GetConsumeWorkerByRecieveIDS, &GetConsumeWorkerByRecieveIDS)
        .method(C::GetBathAmount, &GetBathAmount)
        .method(C::GetOverNightAmount, &GetOverNightAmount)
        .method(C::GetCheckOutIdByConsumeID, &GetCheckOutIdByConsumeID)
        .method(C::GetVGratisConsumeByCheckoutID, &GetVGratisConsumeByCheckoutID)
        .method(C::GetLocalCheckOutConsumeByReceiveIds, &GetLocalCheckOutConsumeByReceiveIds)
        .method(C::GetLocalCheckOutConsumeWorkerByReceiveIds,
                &GetLocalCheckOutConsumeWorkerByReceiveIds)
        .method(C::UpdateReceiveUpdateTime, &UpdateReceiveUpdateTime)
        .method(C::GetNotCheckoutDataByShopID, &GetNotCheckoutDataByShopID)
        .method(C::GetNotCheckoutRoomListByShopID, &GetNotCheckoutRoomListByShopID);
}
