#include "BillStore.h"
#include "Rules.h"
#include "WorkerQueueRules.h"
#include "WorkerQueueStore.h"

#include "core/ServerContext.h"
#include "methods/WorkerQueueRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/LayoutQuery.h"
#include "store/RowReader.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

// The clock totals of the boards' status lines and the clock counts the
// arrangement rests on (docs/station/queue-rotation.md, "Queue day" and "Statistics").
namespace worker_queue_statistic_rule {
namespace {

namespace S = WorkerQueueStore;

QTime qtParameterTime(Store& store, const QString& shop, const QString& name, QTime fallback)
{
    const QString text = S::parameter(store, shop, name);
    for (const QString& f : {u"HH:mm:ss"_s, u"H:mm:ss"_s, u"HH:mm"_s, u"H:mm"_s}) {
        const QTime t = QTime::fromString(text, f);
        if (t.isValid())
            return t;
    }
    return fallback;
}

// One clock per started technician line of a real technician (not a
// placeholder, not the stop clock) of the shop, counted by its start.
struct QtCounts
{
    int checkedOut = 0;
    int open = 0;
};

QtCounts qtStartedLines(Store& store, const ShopChoice& shops, const QDateTime& from,
                        const QDateTime& to)
{
    QVariantList binds;
    QString sql = u"SELECT r.F_CHECKOUTID, w.F_WORKERID FROM T_CONSUMEWORKER w "
                  u"JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
                  u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID WHERE "_s +
                  shops.condition(u"r.F_SHOPID"_s, binds) +
                  u" AND c.F_GOODSID <> 'StopClock' AND c.F_STARTDATETIME IS NOT NULL AND "
                  u"c.F_STARTDATETIME > ?"_s;
    binds << QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    if (from.isValid()) {
        sql += u" AND c.F_STARTDATETIME >= ?"_s;
        binds << from;
    }
    if (to.isValid()) {
        sql += u" AND c.F_STARTDATETIME <= ?"_s;
        binds << to;
    }
    QSqlQuery q = store.exec(sql, binds);
    QtCounts c;
    while (q.next()) {
        const QString w = q.value(1).toString();
        if (w.isEmpty() || QueueRotation::isPlaceholder(w))
            continue;
        ++(q.value(0).toString().trimmed().isEmpty() ? c.open : c.checkedOut);
    }
    return c;
}

} // namespace
} // namespace worker_queue_statistic_rule

namespace WorkerQueueDay {

std::pair<QDateTime, QDateTime> current(QTime start, QTime end, const QDateTime& now)
{
    // The day ends at the first end time from now on and began at the last
    // start time before that end.
    QDateTime to(now.date(), end);
    if (to < now)
        to = to.addDays(1);
    QDateTime from(to.date(), start);
    if (from >= to)
        from = from.addDays(-1);
    return {from, to};
}

} // namespace WorkerQueueDay

namespace worker_queue_statistic_rule {
namespace {

void GetOneDayTotalAmountByShop(ServerContext& ctx, const QString& aShopID, int& oOneDayCheckAount,
                                int& oOneDayNoCheckAmount, int& oNoCheckAmount)
{
    const QString shop = aShopID.trimmed();
    const auto [from, to] = WorkerQueueDay::current(
        qtParameterTime(ctx.store, shop, u"WorkerQueueStartTime"_s, QTime(0, 0)),
        qtParameterTime(ctx.store, shop, u"WorkerQueueEndTime"_s, QTime(23, 59, 59)),
        Clock::currentDateTime());
    const ShopChoice shops = ShopChoice::of({shop});
    const QtCounts day = qtStartedLines(ctx.store, shops, from, to);
    oOneDayCheckAount = day.checkedOut;
    oOneDayNoCheckAmount = day.open;
    oNoCheckAmount = qtStartedLines(ctx.store, shops, {}, {}).open;
}

// aShopID: the shops in the stations' in-list form ("'001','002'"), or one bare id.
void GetTotalAmountByShopAndDate(ServerContext& ctx, const QString& aShopID,
                                 const QString& aStartDate, const QString& aEndDate,
                                 int& oCheckAount, int& oNoCheckAmount)
{
    const QDateTime from = BillStore::dateBound(aStartDate, false);
    const QDateTime to = BillStore::dateBound(aEndDate, true);
    if (!from.isValid() || !to.isValid())
        throw EConvertError(u"日期格式错误"_s);
    const QtCounts c = qtStartedLines(
        ctx.store, readShops(TWorkerQueueRule::GetTotalAmountByShopAndDate, aShopID), from, to);
    oCheckAount = c.checkedOut;
    oNoCheckAmount = c.open;
}

// Clock counts per headship and technician of the period, from the current
// and the handed-over clock records of real clocks: every kind but reward and
// penalty, or only named (3) or added (6) clocks; added ones left out when
// asked.
OleVariant qtClockCounts(ServerContext& ctx, const QString& aStartTime, const QString& aEndTime,
                         const QString& aShopID, bool aIsNotAddColock, int onlyKind)
{
    static const CatalogueField fields[] = {
        {.name = u"F_HEADSHIPID"_s, .size = 10},
        {.name = u"F_WORKERID"_s, .size = 10},
        {.name = u"F_TURNTIMECOUNT"_s, .type = CatalogueFieldType::Integer},
    };
    const QDateTime from = BillStore::dateBound(aStartTime, false);
    const QDateTime to = BillStore::dateBound(aEndTime, true);
    if (!from.isValid() || !to.isValid())
        throw EConvertError(u"日期格式错误"_s);
    QString kinds =
        onlyKind > 0 ? u"F_QUEUESTATE = %1"_s.arg(onlyKind) : u"F_QUEUESTATE NOT IN (4, 5)"_s;
    if (aIsNotAddColock)
        kinds += u" AND F_QUEUESTATE <> 6"_s;
    const QString one = u"SELECT F_HEADSHIPID, F_WORKERID FROM %1 WHERE F_SHOPID = ? AND "
                        u"F_DATETIME >= ? AND F_DATETIME <= ? AND F_CONSUMEWORKERID IS NOT NULL "
                        u"AND "_s +
                        kinds;
    const QString shop = aShopID.trimmed();
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_HEADSHIPID, F_WORKERID, COUNT(*) FROM ("_s +
            one.arg(u"T_WORKERQUEUESTATISTICS"_s) + u" UNION ALL "_s +
            one.arg(u"T_WORKERQUEUESTATISTICS_H"_s) +
            u") x GROUP BY F_HEADSHIPID, F_WORKERID ORDER BY F_HEADSHIPID, F_WORKERID"_s,
        {shop, from, to, shop, from, to});
    QList<QVariantList> rows;
    while (q.next())
        rows << QVariantList{q.value(0), q.value(1), q.value(2).toInt()};
    return OleVariant(packetOf(ctx.store.driver(), {&fields[0], &fields[1], &fields[2]}, rows));
}

OleVariant GetVStatisticsDataByDate(ServerContext& ctx, const QString& aStartTime,
                                    const QString& aEndTime, const QString& aShopID,
                                    bool aIsNotAddColock)
{
    return qtClockCounts(ctx, aStartTime, aEndTime, aShopID, aIsNotAddColock, 0);
}

OleVariant GetVStatisticsNamedDataByDate(ServerContext& ctx, const QString& aStartTime,
                                         const QString& aEndTime, const QString& aShopID,
                                         bool aIsNotAddColock)
{
    return qtClockCounts(ctx, aStartTime, aEndTime, aShopID, aIsNotAddColock, 3);
}

OleVariant GetVStatisticsAddDataByDate(ServerContext& ctx, const QString& aStartTime,
                                       const QString& aEndTime, const QString& aShopID,
                                       bool aIsNotAddColock)
{
    return qtClockCounts(ctx, aStartTime, aEndTime, aShopID, aIsNotAddColock, 6);
}

// The period of the statistics windows: the start date at the queue start
// time to the end date at the queue end time, a day later when that end is
// not after the start.
std::pair<QDateTime, QDateTime> qtPeriod(const QString& startDate, const QString& endDate,
                                         const QString& startTime, const QString& endTime)
{
    auto time = [](const QString& t, QTime fallback) {
        for (const QString& f : {u"HH:mm:ss"_s, u"H:mm:ss"_s, u"HH:mm"_s, u"H:mm"_s}) {
            const QTime v = QTime::fromString(t.trimmed(), f);
            if (v.isValid())
                return v;
        }
        if (!t.trimmed().isEmpty())
            throw EConvertError(u"时间格式错误: "_s + t.left(20));
        return fallback;
    };
    const QDateTime from0 = BillStore::dateBound(startDate, false);
    const QDateTime to0 = BillStore::dateBound(endDate, false);
    if (!from0.isValid() || !to0.isValid())
        throw EConvertError(u"日期格式错误"_s);
    const QDateTime from(from0.date(), time(startTime, QTime(0, 0)));
    QDateTime to(to0.date(), time(endTime, QTime(23, 59, 59, 999)));
    if (to <= from)
        to = to.addDays(1);
    return {from, to};
}

// A moment of a clock row as the minutes count it: the local wall-clock time in
// milliseconds, none for an empty or zero date (as storedDateTime reads it).
using QtMoment = std::optional<qint64>;

QtMoment qtMoment(QDate date, QTime time)
{
    if (!date.isValid() || date <= QDate(1899, 12, 30))
        return std::nullopt;
    return date.toJulianDay() * 86400000 + time.msecsSinceStartOfDay();
}

QtMoment qtMoment(const QVariant& v)
{
    const QDateTime t = storedDateTime(v);
    if (!t.isValid())
        return std::nullopt;
    const QDateTime local = t.toLocalTime();
    return qtMoment(local.date(), local.time());
}

// The moment of the row's date column.
QtMoment qtMoment(const RowReader& r, int column)
{
    QDate date;
    QTime time;
    return r.dateTime(column, date, time) ? qtMoment(date, time) : qtMoment(r.value(column));
}

// Whole minutes from a to b, as QDateTime::secsTo counts them; 0 without both.
int qtMinutes(const QtMoment& a, const QtMoment& b)
{
    return a && b ? int((*b - *a) / 1000 / 60) : 0;
}

// Field field's cell from the row's date column, and the moment it holds, read once: from
// SQLite's text straight, or as QtSql reads the value.
QtMoment qtReadMoment(PacketFiller& out, int field, const RowReader& r, int column)
{
    QDate date;
    QTime time;
    if (r.dateTime(column, date, time)) {
        out.set(field,
                dataset::dateTimeToCell(out.def(field), TDateTime::fromDateTime(date, time)));
        return qtMoment(date, time);
    }
    out.read(field, r, column);
    return qtMoment(r.value(column));
}

// The columns a clock record shows of one small table (technicians, headships, goods, rooms,
// tags), read once per call and found in memory: joined, the database would look them up again
// for every one of a month's tens of thousands of records.
struct QtNames
{
    // Per key, the cells of fields, read through look as the record's own read would.
    QHash<QString, std::vector<dataset::Cell>> rows;
    // The goods' nominal minutes (F_STARTTIMES), for the goods table.
    QHash<QString, int> minutes;

    // Column 0 of select is the key, columns 1.. fill fields; with nominal the last column is
    // the nominal minutes. False when a key repeats (the join would repeat the record) or a
    // value does not fit its field (the join refuses it when a record names it): the caller
    // then joins.
    bool load(ServerContext& ctx, PacketFiller& look, const QString& select,
              const QList<int>& fields, bool nominal = false)
    {
        try {
            RowReader r(ctx.store.database(), select, {}, {});
            while (r.next()) {
                if (r.kind(0) == RowReader::Kind::Null)
                    continue;
                const QString key = r.text(0);
                if (rows.contains(key))
                    return false;
                std::vector<dataset::Cell> cells;
                cells.reserve(size_t(fields.size()));
                for (qsizetype i = 0; i < fields.size(); ++i) {
                    look.read(fields[i], r, int(i) + 1);
                    cells.push_back(look.cell(fields[i]));
                }
                rows.insert(key, std::move(cells));
                if (nominal) {
                    // A decimal column: read as one (SQLite keeps its ten-thousandths).
                    const std::optional<Currency> m =
                        ctx.store.driver().readMoney(r.value(int(fields.size()) + 1));
                    minutes.insert(key, m ? int(std::lround(m->toDouble())) : 0);
                }
            }
        } catch (const EDatabaseError&) {
            return false;
        }
        return true;
    }
    // The row of the key in column of r; none for a null or unknown key (the join's nulls).
    const std::vector<dataset::Cell>* find(const RowReader& r, int column, QString& key) const
    {
        if (r.kind(column) == RowReader::Kind::Null)
            return nullptr;
        key = r.text(column);
        const auto it = rows.constFind(key);
        return it == rows.constEnd() ? nullptr : &*it;
    }
};

// The clock records of the period (current and handed over, or the virtual
// ones), one row per record with its bill, item and technician line. The rows go
// straight into the packet (a month holds tens of thousands).
OleVariant qtDetail(ServerContext& ctx, const QStringList& tables, const QString& aStartDate,
                    const QString& aEndDate, const QString& aStartTime, const QString& aEndTime,
                    const ShopChoice& aShops, const QStringList& workers)
{
    using T = CatalogueFieldType;
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_WORKERID"_s, .size = 10},
        {.name = u"F_SHOWWORKERID"_s, .size = 10},
        {.name = u"F_HEADSHIPID"_s, .size = 10},
        {.name = u"F_HEADSHIPNAME"_s, .size = 20},
        {.name = u"F_DATETIME"_s, .type = T::DateTime},
        {.name = u"F_TURNTIME"_s, .type = T::Integer},
        {.name = u"F_GOODSFULLTIME"_s, .type = T::Integer},
        {.name = u"F_TYPE"_s, .size = 20},
        {.name = u"F_QUEUESTATE"_s, .type = T::Integer},
        {.name = u"F_SHOPID"_s, .size = 10},
        {.name = u"F_USERID"_s, .size = 20},
        {.name = u"F_REMARK"_s, .size = 200},
        {.name = u"F_RECEIVEID"_s, .size = 20},
        {.name = u"F_RECEIVEDATETIME"_s, .type = T::DateTime},
        {.name = u"F_CHECKOUTID"_s, .size = 20},
        {.name = u"F_CHECKOUTDATETIME"_s, .type = T::DateTime},
        {.name = u"F_GOODSID"_s, .size = 30},
        {.name = u"F_GOODSNAME"_s, .size = 200},
        {.name = u"F_AMOUNT"_s, .type = T::Currency},
        {.name = u"F_GOODSPRICESUM"_s, .type = T::Currency},
        {.name = u"F_ROOMID"_s, .size = 10},
        {.name = u"F_ROOMSHOWID"_s, .size = 10},
        {.name = u"F_HANDBRANDID"_s, .size = 10},
        {.name = u"F_HANDBRANDSHOWID"_s, .size = 10},
        {.name = u"F_STARTDATETIME"_s, .type = T::DateTime},
        {.name = u"F_ENDDATETIME"_s, .type = T::DateTime},
        {.name = u"F_STARTTIMES"_s, .type = T::Integer},
        {.name = u"F_REALYMinutes"_s, .type = T::Integer},
        {.name = u"F_GlomMinutes"_s, .type = T::Integer},
        {.name = u"F_DELAY"_s, .type = T::Integer},
        {.name = u"F_OUTDATETIME"_s, .type = T::DateTime},
        {.name = u"F_BACKDATETIME"_s, .type = T::DateTime},
        {.name = u"F_LOCKTIME"_s, .type = T::DateTime},
        {.name = u"F_STARTTIMEBYPLAN"_s, .type = T::DateTime},
        {.name = u"F_STARTTIMEBYGOODS"_s, .type = T::DateTime},
        {.name = u"f_ministerid"_s, .size = 10},
        {.name = u"F_MINISTERSHOWID"_s, .size = 10},
        {.name = u"F_XIANGYINGSHICHANG"_s, .type = T::Integer},
        // The clock's end as its record counts it (an end by hand sets it).
        {.name = u"f_enddateTime1"_s, .type = T::DateTime},
    };
    // Fields filled from the small tables, and the select's columns of their keys.
    enum : int {
        ShowWorker = 2, WorkerKey = 1,
        HeadShipName = 4, HeadShipKey = 3,
        GoodsName = 18, GoodsKey = 17,
        RoomShow = 22, RoomKey = 21,
        TagShow = 24, TagKey = 23,
        Nominal = 27,
        MinisterShow = 37, MinisterKey = 34,
    };
    const auto [from, to] = qtPeriod(aStartDate, aEndDate, aStartTime, aEndTime);
    const QDateTime now = Clock::currentDateTime();
    QList<const CatalogueField*> list;
    for (const CatalogueField& f : fields)
        list << &f;
    PacketFiller out(ctx.store.driver(), list, packetDefs(list));

    // The small tables in memory; where one cannot stand in for its join exactly, all are
    // joined.
    PacketFiller look(ctx.store.driver(), list, packetDefs(list));
    QtNames technicians, headships, goods, rooms, tags;
    const bool inMemory =
        technicians.load(ctx, look, u"SELECT F_ARCHIVESID, F_ID, F_ID FROM T_WORKER"_s,
                         {ShowWorker, MinisterShow}) &&
        headships.load(ctx, look, u"SELECT F_ID, F_NAME FROM T_HEADSHIP"_s, {HeadShipName}) &&
        goods.load(ctx, look, u"SELECT F_ID, F_NAME, F_STARTTIMES FROM T_GOODS"_s, {GoodsName},
                   true) &&
        rooms.load(ctx, look, u"SELECT F_ID, F_SHOWID FROM T_ROOM"_s, {RoomShow}) &&
        tags.load(ctx, look, u"SELECT F_ID, F_SHOWID FROM T_HANDBRAND"_s, {TagShow});
    auto joined = [&](const QString& column) { return inMemory ? u"NULL"_s : column; };

    QStringList parts;
    QVariantList binds;
    for (const QString& table : tables) {
        QString where = u"s.F_DATETIME >= ? AND s.F_DATETIME <= ?"_s;
        binds << from << to;
        where += u" AND "_s + aShops.condition(u"s.F_SHOPID"_s, binds);
        if (!workers.isEmpty())
            where += u" AND s.F_WORKERID IN ("_s + BillStore::marks(workers, binds) + u')';
        // The virtual records lack some columns of the real ones.
        auto col = [&](const QString& c) {
            return ctx.store.hasColumn(table, c) ? u"s."_s + c : u"NULL"_s;
        };
        QString part =
            u"SELECT s.F_ID, s.F_WORKERID, "_s + joined(u"wk.F_ID"_s) +
            u" AS SHOWID, s.F_HEADSHIPID, "_s + joined(u"h.F_NAME"_s) +
            u" AS HEADSHIPNAME, s.F_DATETIME, s.F_TURNTIME, "_s + col(u"F_GOODSFULLTIME"_s) +
            u", s.F_TYPE, "_s + col(u"F_QUEUESTATE"_s) +
            u", s.F_SHOPID, s.F_USERID, s.F_REMARK, "
            u"r.F_ID AS RECEIVEID, r.F_DATETIME AS RECEIVEDATETIME, r.F_CHECKOUTID, "
            u"k.F_DATETIME AS CHECKOUTDATETIME, COALESCE(c.F_GOODSID, s.F_GOODSID) AS "
            u"GOODSID, "_s +
            joined(u"g.F_NAME"_s) + u" AS GOODSNAME, c.F_AMOUNT, c.F_GATHERINGSUM, r.F_ROOMID, "_s +
            joined(u"rm.F_SHOWID"_s) + u" AS ROOMSHOWID, r.F_HANDBRANDID, "_s +
            joined(u"hb.F_SHOWID"_s) +
            u" AS HANDSHOWID, c.F_STARTDATETIME, c.F_ENDDATETIME, "_s +
            joined(u"g.F_STARTTIMES"_s) +
            u" AS STARTTIMES, c.F_DELAY, w.F_OUTDATETIME, w.F_BACKDATETIME, w.F_LOCKTIME, "_s +
            col(u"F_STARTTIMEBYPLAN"_s) + u", "_s + col(u"F_STARTTIMEBYGOODS"_s) +
            u", c.F_MINISTERID, "_s + joined(u"mn.F_ID"_s) +
            u" AS MINISTERSHOWID, w.F_ENTERDATETIME, "_s + col(u"F_ENDDATETIME"_s) + u" FROM "_s +
            table +
            u" s LEFT JOIN T_CONSUMEWORKER w ON w.F_ID = s.F_CONSUMEWORKERID "
            u"LEFT JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
            u"LEFT JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
            u"LEFT JOIN T_CHECKOUT k ON k.F_ID = r.F_CHECKOUTID "_s;
        if (!inMemory)
            part += u"LEFT JOIN T_GOODS g ON g.F_ID = COALESCE(c.F_GOODSID, s.F_GOODSID) "
                    u"LEFT JOIN T_ROOM rm ON rm.F_ID = r.F_ROOMID "
                    u"LEFT JOIN T_HANDBRAND hb ON hb.F_ID = r.F_HANDBRANDID "
                    u"LEFT JOIN T_WORKER wk ON wk.F_ARCHIVESID = s.F_WORKERID "
                    u"LEFT JOIN T_WORKER mn ON mn.F_ARCHIVESID = c.F_MINISTERID "
                    u"LEFT JOIN T_HEADSHIP h ON h.F_ID = s.F_HEADSHIPID "_s;
        parts << part + u"WHERE "_s + where;
    }
    const QtMoment nowMoment = qtMoment(QVariant(now));
    RowReader r(ctx.store.database(), parts.join(u" UNION ALL "_s) + u" ORDER BY 6, 1"_s, binds,
                {});
    auto integer = [&](int field, int value) {
        out.set(field, dataset::intToCell(out.def(field), value));
    };
    QString key;
    auto name = [&](const QtNames& names, int column, int field, size_t cell = 0) {
        if (const std::vector<dataset::Cell>* cells = names.find(r, column, key))
            out.put(field, (*cells)[cell]);
        else
            out.set(field, {});
    };
    while (r.next()) {
        for (int i = 0; i < 25; ++i)
            out.read(i, r, i);
        const QtMoment start = qtReadMoment(out, 25, r, 25);
        const QtMoment end = qtReadMoment(out, 26, r, 26);
        if (inMemory) {
            name(technicians, WorkerKey, ShowWorker);
            name(headships, HeadShipKey, HeadShipName);
            name(rooms, RoomKey, RoomShow);
            name(tags, TagKey, TagShow);
            if (const std::vector<dataset::Cell>* cells = goods.find(r, GoodsKey, key)) {
                out.put(GoodsName, cells->front());
                integer(Nominal, goods.minutes.value(key));
            } else {
                out.set(GoodsName, {});
                integer(Nominal, 0);
            }
        } else {
            // The item's nominal minutes, a decimal column: read as one (SQLite keeps its
            // ten-thousandths).
            const std::optional<Currency> m = ctx.store.driver().readMoney(r.value(Nominal));
            integer(Nominal, m ? int(std::lround(m->toDouble())) : 0);
        }
        integer(28, end ? qtMinutes(start, end) : 0);         // F_REALYMinutes
        integer(29, qtMinutes(start, end ? end : nowMoment)); // F_GlomMinutes
        for (int i = 28; i < 36; ++i) // F_DELAY .. F_MINISTERSHOWID
            out.read(i + 2, r, i);
        if (inMemory)
            name(technicians, MinisterKey, MinisterShow, 1);
        integer(38, qtMinutes(qtMoment(r, 36), start)); // F_XIANGYINGSHICHANG
        out.read(39, r, 37);                            // f_enddateTime1
        out.endRow();
    }
    return OleVariant(out.packet());
}

// aIsGetRemoteData: this server keeps one store; the records are always its own.
OleVariant GetWorkerQueueStatisticsDetail(ServerContext& ctx, const QString& aStartDate,
                                          const QString& aEndDate, const QString& aStartTime,
                                          const QString& aEndTime, const QString& aShopId,
                                          const QString& aWorkerId, bool)
{
    return qtDetail(ctx, {u"T_WORKERQUEUESTATISTICS"_s, u"T_WORKERQUEUESTATISTICS_H"_s}, aStartDate,
                    aEndDate, aStartTime, aEndTime,
                    readShops(TWorkerQueueRule::GetWorkerQueueStatisticsDetail, aShopId),
                    parseInList(aWorkerId, u"员工"_s));
}

// The technician comes without quotes here (empty for all).
OleVariant GetVIRTUALSTATISTICS(ServerContext& ctx, const QString& aStartDate,
                                const QString& aEndDate, const QString& aStartTime,
                                const QString& aEndTime, const QString& aShopId,
                                const QString& aWorkerId, bool)
{
    const QString worker = aWorkerId.trimmed();
    return qtDetail(ctx, {u"T_VIRTUALSTATISTICS"_s}, aStartDate, aEndDate, aStartTime, aEndTime,
                    readShops(TWorkerQueueRule::GetVIRTUALSTATISTICS, aShopId),
                    worker.isEmpty() ? QStringList() : QStringList{worker});
}
} // namespace
} // namespace worker_queue_statistic_rule

void registerWorkerQueueStatisticRule(RpcDispatcher& d)
{
    using namespace worker_queue_statistic_rule;
    namespace W = TWorkerQueueRule;
    ServerClass(d)
        .method(W::GetOneDayTotalAmountByShop, &GetOneDayTotalAmountByShop)
        .method(W::GetTotalAmountByShopAndDate, &GetTotalAmountByShopAndDate)
        .method(W::GetVStatisticsDataByDate, &GetVStatisticsDataByDate)
        .method(W::GetVStatisticsNamedDataByDate, &GetVStatisticsNamedDataByDate)
        .method(W::GetVStatisticsAddDataByDate, &GetVStatisticsAddDataByDate)
        .method(W::GetWorkerQueueStatisticsDetail, &GetWorkerQueueStatisticsDetail)
        .method(W::GetVIRTUALSTATISTICS, &GetVIRTUALSTATISTICS);
}
