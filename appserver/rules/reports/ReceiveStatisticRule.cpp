/*
 * Answers remote calls about receives, the rows of T_RECEIVE: guest totals, receives by period or
 * checkout, room use, and checks on cards and technician lines. registerReceiveStatisticRule hands
 * the handlers to the dispatcher, and each call works on the ServerContext it is given. Where a
 * shop choice applies, readShops resolves it and condition() turns it into SQL while appending its
 * values to the bind list. That list must follow the order of the marks in the text, so the
 * sequence of the appends matters throughout. Results go out as a packet built from a field list
 * and rows, or through BillStore's receives; AddDontWorkerByConsumeWorkerID runs the one UPDATE
 * here.
 */
#include "BillStore.h"
#include "Rules.h"
#include "ServerTables.h"

#include "core/ServerContext.h"
#include "methods/ReceiveRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QMap>
#include <QSqlQuery>

#include <map>

using namespace Qt::StringLiterals;

// Guest counts and period reads of receives, their local copies, and the
// technician checks on receives the queue and the satisfaction cards ask.
namespace receive_statistic_rule {
namespace {

using BillStore::openBill;
using BillStore::receives;

// Leaves the type at CatalogueField's default, which the text columns of the packets below rely
// on.
CatalogueField statText(const char* name, int size)
{
    return {.name = QString::fromLatin1(name), .size = size};
}
// Leaves the size at its default, as the date and integer columns here state none.
CatalogueField statTyped(const char* name, CatalogueFieldType type)
{
    return {.name = QString::fromLatin1(name), .type = type};
}

// The list holds pointers into the caller's array, so the array must outlive the packet being
// built. The callers keep theirs static const for this.
template <size_t N>
QList<const CatalogueField*> statFields(const CatalogueField (&fields)[N])
{
    QList<const CatalogueField*> list;
    for (const CatalogueField& f : fields)
        list << &f;
    return list;
}

// Reads the query forward to its end, so it can be used once per result. The column count must
// equal the number of fields the packet is built with.
QList<QVariantList> statRows(QSqlQuery& q, int columns)
{
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}


// Guests in all and men of the receives of where; women are the rest.
void guestCounts(ServerContext& ctx, const QString& where, const QVariantList& binds, int& all,
                 int& men, int& women)
{
    // The condition goes into the SQL as text, so its values must come through the binds. SUM over
    // no rows is NULL, and COALESCE makes that 0.
    QSqlQuery q = ctx.store.exec(
        u"SELECT COALESCE(SUM(F_AMOUNT), 0), COALESCE(SUM(F_MALEAMOUNT), 0) FROM T_RECEIVE WHERE "_s +
            where,
        binds);
    all = q.next() ? q.value(0).toInt() : 0;
    // isValid() is still true after a successful next(), so this reads the second column of the
    // same row without moving on.
    men = q.isValid() ? q.value(1).toInt() : 0;
    // 5 guests with 2 men give 3 women. Should the men exceed the total, say 3 of 2, the women are
    // 0 and not -1.
    women = qMax(0, all - men);
}

// Entered: the guests of the receives opened in the period; staying: those
// of the shop's open receives.
void GetEntryStatisticCount(ServerContext& ctx, const QString& aShopID, const QString& aStartDate,
                            const QString& aEndDate, int& oEnterSum, int& oEnterMan,
                            int& oEnterWomen, int& oStaySum, int& oStayMan, int& oStayWomen)
{
    // condition() fills the binds for the shops first, because both statements below open with the
    // shop condition.
    QVariantList binds;
    const QString shops = readShops(TReceiveRule::GetEntryStatisticCount, aShopID)
                              .condition(u"F_SHOPID"_s, binds);
    // The dates go into a copy. The second count has only the shop marks, and two extra values
    // would not fit its text.
    QVariantList period = binds;
    period << BillStore::dateBound(aStartDate, false) << BillStore::dateBound(aEndDate, true);
    guestCounts(ctx, shops + u" AND F_DATETIME >= ? AND F_DATETIME <= ?"_s, period, oEnterSum,
                oEnterMan, oEnterWomen);
    // No period applies here, so a receive opened in the period and still open counts under both
    // entered and staying.
    guestCounts(ctx, shops + u" AND "_s + openBill(), binds, oStaySum, oStayMan, oStayWomen);
}

// One row per guest of the receives opened in the period or still open: men
// first, then women; the leave time is the checkout's.
OleVariant GetEntryStatisticData(ServerContext& ctx, const QString& aShopID,
                                 const QString& aStartDate, const QString& aEndDate)
{
    // The order of these fields is the order of the values in each row built below.
    static const CatalogueField fields[] = {
        statText("F_ReceiveID", 20),       statText("F_SHOPID", 10),
        statText("F_USERID", 20),          statText("F_HandbrandShowID", 10),
        statText("F_SEX", 10),             statTyped("F_EnterTime", CatalogueFieldType::DateTime),
        statTyped("F_LeaveTime", CatalogueFieldType::DateTime),
    };
    QVariantList binds;
    const QString shops = readShops(TReceiveRule::GetEntryStatisticData, aShopID)
                              .condition(u"r.F_SHOPID"_s, binds);
    binds << BillStore::dateBound(aStartDate, false) << BillStore::dateBound(aEndDate, true);
    // The LEFT JOINs keep receives without a hand brand or a checkout; an open one simply has no
    // leave time. The brackets around the OR matter: without them, open receives of other shops
    // would get past the shop condition.
    QSqlQuery q = ctx.store.exec(
        u"SELECT r.F_ID, r.F_SHOPID, r.F_USERID, hb.F_SHOWID, r.F_DATETIME, k.F_DATETIME, "
        u"r.F_AMOUNT, r.F_MALEAMOUNT FROM T_RECEIVE r "
        u"LEFT JOIN T_HANDBRAND hb ON hb.F_ID = r.F_HANDBRANDID "
        u"LEFT JOIN T_CHECKOUT k ON k.F_ID = r.F_CHECKOUTID WHERE "_s +
            shops + u" AND ((r.F_DATETIME >= ? AND r.F_DATETIME <= ?) OR "_s + openBill(u"r"_s) +
            u") ORDER BY r.F_DATETIME, r.F_ID"_s,
        binds);
    QList<QVariantList> rows;
    while (q.next()) {
        // A receive with an amount of 0 or NULL still gets one row, and the men are held between 0
        // and that number. An amount of 3 with 1 man gives one row of men and two of women.
        const int all = qMax(1, q.value(6).toInt());
        const int men = qBound(0, q.value(7).toInt(), all);
        for (int g = 0; g < all; ++g) {
            rows << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3),
                                 g < men ? u"男"_s : u"女"_s, q.value(4), q.value(5)};
        }
    }
    return OleVariant(packetOf(ctx.store.driver(), statFields(fields), rows));
}

// Picks receives by the time of their checkout, not by the time they were opened. The shop test is
// on the receive itself. It appends the shop values and then the two dates, so the caller must
// pass a bind list that holds nothing for later marks.
QString checkedOutIn(const ShopChoice& shops, QVariantList& binds, const QString& start,
                     const QString& end)
{
    const QString in = shops.condition(u"F_SHOPID"_s, binds);
    binds << BillStore::dateBound(start, false) << BillStore::dateBound(end, true);
    return in + u" AND F_CHECKOUTID IN (SELECT F_ID FROM T_CHECKOUT WHERE F_DATETIME >= ? AND "
                u"F_DATETIME <= ?)"_s;
}

// A receive opened before the period is included if its checkout falls inside it; an open one
// without a checkout is not.
OleVariant GetCheckOutedBetweenDate(ServerContext& ctx, const QString& aShopID,
                                    const QString& aStartDate, const QString& aEndDate)
{
    QVariantList binds;
    const QString where = checkedOutIn(readShops(TReceiveRule::GetCheckOutedBetweenDate, aShopID), binds, aStartDate, aEndDate);
    return receives(ctx, where, binds);
}

// Selects as GetCheckOutedBetweenDate does, but takes the shop last and resolves it under its own
// method entry.
OleVariant GetRecByCheckOut(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                            const QString& aShopID)
{
    QVariantList binds;
    const QString where = checkedOutIn(readShops(TReceiveRule::GetRecByCheckOut, aShopID), binds, aStartDate, aEndDate);
    return receives(ctx, where, binds);
}

// One checkout can settle several receives, so the packet may hold more than one row.
OleVariant GetByCheckOutID(ServerContext& ctx, const QString& aID)
{
    return receives(ctx, u"F_CHECKOUTID = ?"_s, {aID});
}

// Looks the receive up by its own id and applies no shop condition.
OleVariant GetLocalDataByReceiveID(ServerContext& ctx, const QString& aReceiveID)
{
    return receives(ctx, u"F_ID = ?"_s, {aReceiveID});
}

// Uses the same condition as GetByCheckOutID; a change to how a checkout's receives are found
// concerns both.
OleVariant GetLocalDataByCheckoutID(ServerContext& ctx, const QString& aCheckoutId)
{
    return receives(ctx, u"F_CHECKOUTID = ?"_s, {aCheckoutId});
}

// Two receives of the checkout in the same room give one row. Receives with a NULL or empty room
// are left out, so a checkout without rooms gives a packet with no rows.
OleVariant GetRoomIDByCheckoutID(ServerContext& ctx, const QString& ACheckOutID)
{
    static const CatalogueField fields[] = {statText("F_ROOMID", 10)};
    QSqlQuery q = ctx.store.exec(u"SELECT DISTINCT F_ROOMID FROM T_RECEIVE WHERE F_CHECKOUTID = ? "
                                 u"AND F_ROOMID IS NOT NULL AND F_ROOMID <> '' ORDER BY F_ROOMID"_s,
                                 {ACheckOutID});
    return OleVariant(packetOf(ctx.store.driver(), statFields(fields), statRows(q, 1)));
}

// The part of a receive's time its visits are counted by, keyed as the visit charts label
// it: weekday 0 (Sunday) to 6, hour 0 to 23, day of the month, month 1 to 12, year; any
// other word is refused.
int partKey(const QString& part, const QDateTime& at)
{
    // Qt numbers the days 1 for Monday to 7 for Sunday; the remainder by 7 turns Sunday into 0 and
    // leaves the others as they are.
    if (part.compare(u"WeekDay", Qt::CaseInsensitive) == 0)
        return at.date().dayOfWeek() % 7;
    if (part.compare(u"Hour", Qt::CaseInsensitive) == 0)
        return at.time().hour();
    if (part.compare(u"Day", Qt::CaseInsensitive) == 0)
        return at.date().day();
    if (part.compare(u"Month", Qt::CaseInsensitive) == 0)
        return at.date().month();
    if (part.compare(u"Year", Qt::CaseInsensitive) == 0)
        return at.date().year();
    // Only the first 20 characters of the refused word are repeated in the message.
    throw EConvertError(u"无效的统计时段: "_s + part.left(20));
}

// Receives of the period grouped by the part: F_NAME (the key), the receives (F_AMOUNT) and
// their guests (F_PERSONAMOUNT), in key order.
OleVariant GetGroupByPart(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                          const QString& aPart, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        statText("F_NAME", 10),
        statTyped("F_AMOUNT", CatalogueFieldType::Integer),
        statTyped("F_PERSONAMOUNT", CatalogueFieldType::Integer),
    };
    // The result is thrown away. Without this call an unknown word would go unnoticed whenever the
    // period has no receives, since partKey would not be reached in the loop.
    partKey(aPart, QDateTime(QDate(2000, 1, 1), QTime(0, 0))); // refuses before reading
    QVariantList binds;
    const QString shops =
        readShops(TReceiveRule::GetGroupByPart, aShopID).condition(u"F_SHOPID"_s, binds);
    binds << BillStore::dateBound(aStartDate, false) << BillStore::dateBound(aEndDate, true);
    // Fetches a row per receive and leaves the grouping to partKey, so a long period means many
    // rows read.
    QSqlQuery q = ctx.store.exec(u"SELECT F_DATETIME, F_AMOUNT FROM T_RECEIVE WHERE "_s + shops +
                                     u" AND F_DATETIME >= ? AND F_DATETIME <= ?"_s,
                                 binds);
    // The map sorts by number, so hour 2 comes before hour 10 although F_NAME is sent as text.
    std::map<int, QPair<int, int>> groups;
    while (q.next()) {
        const QDateTime at = q.value(0).toDateTime();
        // A time that cannot be read as a date has no key, so its receive is left out of all
        // groups.
        if (!at.isValid())
            continue;
        // A new key starts at 0 and 0. By hour, receives at 14:05 with 2 guests and 14:50 with 3
        // end as key 14 with 2 receives and 5 guests. Keys carry no larger unit: by month, May of
        // two different years falls into one group.
        auto& g = groups[partKey(aPart, at)];
        ++g.first;
        g.second += q.value(1).toInt();
    }
    QList<QVariantList> rows;
    for (const auto& [key, g] : groups)
        rows << QVariantList{QString::number(key), g.first, g.second};
    return OleVariant(packetOf(ctx.store.driver(), statFields(fields), rows));
}

// The shop's rooms being cleaned now: cleaning records not ended yet. The filter
// board asks for them at every refresh while the shop cleans its rooms.
OleVariant GetDepurateByShopID(ServerContext& ctx, const QString& aShopID)
{
    // Matches a single shop by its id, and sorts by room so that several records of one room stand
    // together.
    const LayoutRows rows = LayoutQuery::select(
        ctx.store.database(), u"T_DEPURATE"_s, serverTableFields(u"T_DEPURATE"_s),
        u"F_SHOPID = ? AND F_ENDTIME IS NULL"_s, {aShopID}, u"F_ROOMID, F_ID"_s);
    return OleVariant(packetOf(rows));
}

// Each room of the shops with its seats, its receives of the period (times used) and their
// guests, the guests per day of the period and the occupancy: guests per seat and day. A
// receive of a room the shop no longer has keeps its row, so the counts add up to the
// period's receives with a room.
OleVariant GetUsagByRoomID(ServerContext& ctx, const QString& aShopID, const QString& aStartDate,
                           const QString& aEndDate)
{
    static const CatalogueField fields[] = {
        statText("F_SHOPID", 10),
        statText("F_ShowID", 10),
        statText("F_ROOMID", 10),
        statTyped("F_ROOMAMOUNT", CatalogueFieldType::Integer),
        statTyped("F_Count", CatalogueFieldType::Integer),
        statTyped("F_Amount", CatalogueFieldType::Integer),
        {.name = u"F_AVGAmount"_s,
         .type = CatalogueFieldType::Decimal,
         .precision = 18,
         .scale = 2},
        {.name = u"F_SEATINGRATE"_s,
         .type = CatalogueFieldType::Decimal,
         .precision = 18,
         .scale = 2},
    };
    // The choice is resolved once and turned into a condition twice, each time with a fresh bind
    // list, since each statement needs its own values.
    const ShopChoice shops = readShops(TReceiveRule::GetUsagByRoomID, aShopID);
    const QDateTime from = BillStore::dateBound(aStartDate, false);
    const QDateTime to = BillStore::dateBound(aEndDate, true);
    // Gathers one output row. The room id is not kept here but in the map key.
    struct Room
    {
        QString shop, show;
        int seats = 0, count = 0, guests = 0;
    };
    // Keying by shop as well keeps equal room ids of two shops apart, and the key order is also
    // the order of the rows sent.
    QMap<QPair<QString, QString>, Room> rooms; // by shop and room id
    {
        QVariantList binds;
        QSqlQuery q =
            ctx.store.exec(u"SELECT F_SHOPID, F_ID, F_SHOWID, F_AMOUNT FROM T_ROOM WHERE "_s +
                               shops.condition(u"F_SHOPID"_s, binds),
                           binds);
        // The rooms must be loaded before the receives are counted: insert replaces an existing
        // entry and would wipe its counts. Loading them first also gives unused rooms a row with
        // zeros.
        while (q.next())
            rooms.insert({q.value(0).toString(), q.value(1).toString()},
                         {q.value(0).toString(), q.value(2).toString(), q.value(3).toInt()});
    }
    {
        QVariantList binds;
        const QString where = shops.condition(u"F_SHOPID"_s, binds);
        // The dates follow the shop values, as their marks do in the text.
        binds << from << to;
        QSqlQuery q = ctx.store.exec(
            u"SELECT F_SHOPID, F_ROOMID, COUNT(*), COALESCE(SUM(F_AMOUNT), 0) FROM T_RECEIVE WHERE "_s +
                where +
                u" AND F_DATETIME >= ? AND F_DATETIME <= ? AND F_ROOMID IS NOT NULL AND "
                u"F_ROOMID <> '' GROUP BY F_SHOPID, F_ROOMID"_s,
            binds);
        while (q.next()) {
            // Creates the entry when T_ROOM gave none for this key. Such a row has its shop filled
            // in below, an empty F_ShowID and 0 seats.
            Room& r = rooms[{q.value(0).toString(), q.value(1).toString()}];
            r.shop = q.value(0).toString();
            r.count += q.value(2).toInt();
            r.guests += q.value(3).toInt();
        }
    }
    // The days of the period, both ends counted; an open end counts up to today.
    const QDate last = qMin(to.date(), Clock::currentDateTime().date());
    // 1 to 3 May is 2 days apart plus 1, so 3 days. If today is 10 May, a period of 1 to 31 May
    // counts 10 days. A period that starts after today counts as 1, which keeps the divisor above
    // zero.
    const qint64 days = qMax<qint64>(1, from.date().daysTo(qMax(last, from.date())) + 1);
    // Gives 0 when the divisor is 0, as for a room without seats, and otherwise a value of two
    // decimals. With 45 guests, 10 seats and 3 days the daily guests are 45 / 3 = 15.00 and the
    // occupancy is 45 / 30 = 1.50.
    auto ratio = [](qint64 a, qint64 b) {
        return b > 0 ? Currency::fromString((Currency(a) / Currency(b)).toString(2)) : Currency();
    };
    QList<QVariantList> rows;
    for (auto it = rooms.cbegin(); it != rooms.cend(); ++it) {
        const Room& r = it.value();
        rows << QVariantList{r.shop,
                             r.show,
                             it.key().second,
                             r.seats,
                             r.count,
                             r.guests,
                             QVariant::fromValue(ratio(r.guests, days)),
                             QVariant::fromValue(ratio(r.guests, qint64(r.seats) * days))};
    }
    return OleVariant(packetOf(ctx.store.driver(), statFields(fields), rows));
}

// True when no open bill of the card is left (in the shop, when one is
// given): a bill of the member card, or one paid with the card as a
// consumption card, which the checkout by card takes.
bool CheckIsAllCheckoutByCardId(ServerContext& ctx, const QString& pvCardId,
                                const QString& pvShopId)
{
    // The brackets keep the OR inside the card test, so the open-bill and shop conditions hold for
    // both kinds of card use.
    QString sql = u"SELECT COUNT(*) FROM T_RECEIVE WHERE (F_CLIENTID = ? OR F_ExpenseCardID = ?) "
                  u"AND "_s +
                  openBill();
    // The card id is bound twice, once for each of the two columns, before the shop values are
    // added.
    QVariantList binds{pvCardId, pvCardId};
    sql += u" AND "_s + readShops(TReceiveRule::CheckIsAllCheckoutByCardId, pvShopId)
                            .condition(u"F_SHOPID"_s, binds);
    QSqlQuery q = ctx.store.exec(sql, binds);
    // COUNT returns a row even when nothing matches, so a card with no bills at all also gives
    // true.
    return !q.next() || q.value(0).toInt() == 0;
}

// A technician line that still asks for a technician of a sex has no
// technician to count.
const QString kRealTechnician =
    u"w.F_WORKERID IS NOT NULL AND w.F_WORKERID <> '' AND w.F_WORKERID NOT IN ('男', '女', '随意')"_s;

// Per receive and room: technician lines in all, named, added and the rest.
OleVariant GetClockCountByReceiveId(ServerContext& ctx, const QString& pvReceiveIds)
{
    static const CatalogueField fields[] = {
        statText("F_ROOMID", 10),
        statText("F_RECEIVEID", 20),
        statTyped("F_RECEIVEAMOUNT", CatalogueFieldType::Integer),
        statTyped("F_NAMEDAMOUNT", CatalogueFieldType::Integer),
        statTyped("F_NORMALAMOUNT", CatalogueFieldType::Integer),
        statTyped("F_ADDAMOUNT", CatalogueFieldType::Integer),
    };
    // marks() supplies the text inside IN (...) and adds the ids to the binds, which are the only
    // values this statement takes.
    QVariantList binds;
    const QString in = BillStore::marks(BillStore::idList(pvReceiveIds), binds);
    // The inner joins give no row for a receive without a counted line. NULL flags count as not
    // set. A line both named and added is in both of those sums, so the three parts can add up to
    // more than the total. The test for a NULL item is needed because NULL <> 'StopClock' is not
    // true in SQL and would drop the line.
    QSqlQuery q = ctx.store.exec(
        u"SELECT r.F_ROOMID, r.F_ID, COUNT(*), "
        u"SUM(CASE WHEN w.F_ISNAMED = 1 THEN 1 ELSE 0 END), "
        u"SUM(CASE WHEN COALESCE(w.F_ISNAMED, 0) <> 1 AND COALESCE(w.F_ISADDCLOCK, 0) <> 1 "
        u"THEN 1 ELSE 0 END), "
        u"SUM(CASE WHEN w.F_ISADDCLOCK = 1 THEN 1 ELSE 0 END) "
        u"FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
        u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID WHERE r.F_ID IN ("_s +
            in + u") AND (c.F_GOODSID IS NULL OR c.F_GOODSID <> 'StopClock') AND "_s +
            kRealTechnician + u" GROUP BY r.F_ROOMID, r.F_ID ORDER BY r.F_ROOMID, r.F_ID"_s,
        binds);
    return OleVariant(packetOf(ctx.store.driver(), statFields(fields), statRows(q, 6)));
}

// The ids of a do-not-send list: archive ids joined by commas.
QStringList dontWorkers(const QString& text)
{
    QStringList ids;
    for (const QString& part : text.split(u',')) {
        QString id = part.trimmed();
        // Ids may be stored in single quotes. The length test keeps a lone quote mark from being
        // treated as a pair.
        if (id.size() >= 2 && id.startsWith(u'\'') && id.endsWith(u'\''))
            id = id.mid(1, id.size() - 2);
        // Skips the gaps left by doubled or trailing commas: 'A1', A2,, gives A1 and A2.
        if (!id.isEmpty())
            ids << id;
    }
    return ids;
}

// Tells whether the technician is on the do-not-send list of at least one technician line. aIdType
// decides what aID names: a receive, a single technician line or a room; case and outer spaces do
// not matter.
bool CheckDontWorkerByReceiveID(ServerContext& ctx, const QString& aID, const QString& aWorkerID,
                                const QString& aIdType)
{
    QString which;
    QVariantList binds;
    const QString kind = aIdType.trimmed().toUpper();
    if (kind == u"RECEIVEID") {
        which = u"w.F_CONSUMEID IN (SELECT F_ID FROM T_CONSUME WHERE F_RECEIVEID = ?)"_s;
        binds << aID;
    } else if (kind == u"CONSUMEWORKERID") {
        which = u"w.F_ID = ?"_s;
        binds << aID;
    } else if (kind == u"ROOMID") {
        // Only lines of the room's open bills count, so the lists of earlier guests of the room do
        // not bar a technician.
        which = u"w.F_CONSUMEID IN (SELECT c.F_ID FROM T_CONSUME c JOIN T_RECEIVE r ON "
                u"r.F_ID = c.F_RECEIVEID WHERE r.F_ROOMID = ? AND "_s +
                openBill(u"r"_s) + u')';
        binds << aID;
    } else {
        // Thrown before the technician is looked at, so a wrong type is reported even when the
        // technician id is empty.
        throw EConvertError(u"无效的编号类型: "_s + aIdType.left(20));
    }
    const QString worker = aWorkerID.trimmed();
    if (worker.isEmpty())
        return false;
    QSqlQuery q = ctx.store.exec(u"SELECT w.F_DONTWORKER FROM T_CONSUMEWORKER w WHERE "_s + which +
                                     u" AND w.F_DONTWORKER IS NOT NULL AND w.F_DONTWORKER <> ''"_s,
                                 binds);
    // The lists are split and compared id by id, because a text search for 12 would also find 112.
    while (q.next()) {
        if (dontWorkers(q.value(0).toString()).contains(worker))
            return true;
    }
    return false;
}

// The list keeps the most recent ids that fit its column.
constexpr int kDontWorkerWidth = 200;

// Returns true when the id is on the list afterwards or when no id was given, and false when the
// line does not exist or the id alone is wider than the column.
bool AddDontWorkerByConsumeWorkerID(ServerContext& ctx, const QString& aConsumeWorkerID,
                                    const QString& aWorkerID)
{
    const QString worker = aWorkerID.trimmed();
    QSqlQuery q = ctx.store.exec(u"SELECT F_DONTWORKER FROM T_CONSUMEWORKER WHERE F_ID = ?"_s,
                                 {aConsumeWorkerID});
    if (!q.next())
        return false;
    // Comes after the row test, so an empty technician id on a missing line still gives false.
    if (worker.isEmpty())
        return true;
    QStringList ids = dontWorkers(q.value(0).toString());
    // An id already listed keeps its place; adding it again does not make it the newest.
    if (ids.contains(worker))
        return true;
    ids << worker;
    // Drops ids from the front, the oldest first, and never the one just added. Ids of 10
    // characters take 11 each with the comma: 18 of them need 197 characters, a 19th makes 208, so
    // one goes.
    while (ids.size() > 1 && ids.join(u',').size() > kDontWorkerWidth)
        ids.removeFirst();
    // Reached with a single id left that is still too long; the stored list then stays unchanged.
    if (ids.join(u',').size() > kDontWorkerWidth)
        return false;
    // Writes the list back in plain form, without the quotes and spaces that dontWorkers removed.
    ctx.store.exec(u"UPDATE T_CONSUMEWORKER SET F_DONTWORKER = ? WHERE F_ID = ?"_s,
                   {ids.join(u','), aConsumeWorkerID});
    return true;
}

// Goes from the technician line over its consume line to the receive. The result is empty both for
// an unknown line and for one whose receive lies outside the chosen shops.
QString GetReceiveIDByConsumeWorkerID(ServerContext& ctx, const QString& aShopID,
                                      const QString& aConsumeWorkerID)
{
    QString sql = u"SELECT r.F_ID FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
                  u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID WHERE w.F_ID = ?"_s;
    QVariantList binds{aConsumeWorkerID};
    sql += u" AND "_s + readShops(TReceiveRule::GetReceiveIDByConsumeWorkerID, aShopID)
                            .condition(u"r.F_SHOPID"_s, binds);
    QSqlQuery q = ctx.store.exec(sql, binds);
    return q.next() ? q.value(0).toString() : QString();
}

// A satisfaction item is kept as a line of the item that names the technician
// line it rewards.
bool CheckIsAddSatisfyCardGoodsID(ServerContext& ctx, const QString& aConsumeWorkerID,
                                  const QString& /*aWorkerId*/, const QString& aGoodsId)
{
    // The technician line and the item together identify the reward, so a different item for the
    // same line does not count as added.
    QSqlQuery q = ctx.store.exec(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_SATISFYCOMSUMEWORKERID = ? "
                                 u"AND F_GOODSID = ?"_s,
                                 {aConsumeWorkerID, aGoodsId});
    return q.next() && q.value(0).toInt() > 0;
}

} // namespace
} // namespace receive_statistic_rule

// The handlers sit in an unnamed namespace, so this table is what makes them reachable for the
// dispatcher; a new handler needs its entry here. The R prefix tells a method's entry from the
// function of the same name.
void registerReceiveStatisticRule(RpcDispatcher& d)
{
    namespace R = TReceiveRule;
    using namespace receive_statistic_rule;
    ServerClass(d)
        .method(R::GetEntryStatisticCount, &GetEntryStatisticCount)
        .method(R::GetEntryStatisticData, &GetEntryStatisticData)
        .method(R::GetCheckOutedBetweenDate, &GetCheckOutedBetweenDate)
        .method(R::GetRecByCheckOut, &GetRecByCheckOut)
        .method(R::GetByCheckOutID, &GetByCheckOutID)
        .method(R::GetGroupByPart, &GetGroupByPart)
        .method(R::GetUsagByRoomID, &GetUsagByRoomID)
        .method(R::GetDepurateByShopID, &GetDepurateByShopID)
        .method(R::GetLocalDataByReceiveID, &GetLocalDataByReceiveID)
        .method(R::GetLocalDataByCheckoutID, &GetLocalDataByCheckoutID)
        .method(R::GetRoomIDByCheckoutID, &GetRoomIDByCheckoutID)
        .method(R::CheckIsAllCheckoutByCardId, &CheckIsAllCheckoutByCardId)
        .method(R::GetClockCountByReceiveId, &GetClockCountByReceiveId)
        .method(R::CheckDontWorkerByReceiveID, &CheckDontWorkerByReceiveID)
        .method(R::AddDontWorkerByConsumeWorkerID, &AddDontWorkerByConsumeWorkerID)
        .method(R::GetReceiveIDByConsumeWorkerID, &GetReceiveIDByConsumeWorkerID)
        .method(R::CheckIsAddSatisfyCardGoodsID, &CheckIsAddSatisfyCardGoodsID);
}
