#include "RuleTransaction.h"
#include "Rules.h"
#include "ScheduleRule.h"
#include "TimeKeeping.h"

#include "core/ServerContext.h"
#include "methods/DisposeRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

// The roster and custom shifts (see docs/server/queue.md). The server keeps one roster: the
// "server" and "local" methods read and write the same rows.
namespace dispose_rule {
namespace {

using TimeKeeping::at;

// The shop's working technicians that today's column of this month's roster
// gives no shift: a roster row with an empty day, or no row while the shop
// keeps a roster this month. A shop without a roster this month names nobody,
// so a shop that plans no shifts never sees everyone as "no shift".
OleVariant GetCurDayNOScheduleData(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField archives{.name = u"F_ARCHIVESID"_s, .size = 10};
    const QString shop = aShopID.trimmed();
    const QDate today = Clock::currentDateTime().date();
    const QDateTime month(QDate(today.year(), today.month(), 1), QTime(0, 0));
    // The day's column is named by the server from the date, never by a caller.
    const QString day = u"F_%1"_s.arg(today.day());
    QSqlQuery plan = ctx.store.exec(u"SELECT F_WORKID, "_s + day +
                                        u" FROM T_DISPOSE WHERE F_SHOPID = ? AND F_MONTH >= ? "
                                        u"AND F_MONTH < ?"_s,
                                    {shop, month, month.addMonths(1)});
    bool planned = false;
    QSet<QString> withShift;
    while (plan.next()) {
        planned = true;
        if (!plan.value(1).toString().trimmed().isEmpty())
            withShift.insert(plan.value(0).toString());
    }
    QList<QVariantList> rows;
    if (planned) {
        QSqlQuery q = ctx.store.exec(
            u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = ? AND F_ARCHIVESID IS NOT NULL "
            u"AND F_ARCHIVESID <> '' AND (F_STATE IS NULL OR F_STATE <> '离职') "
            u"ORDER BY F_ARCHIVESID"_s,
            {shop});
        while (q.next()) {
            if (!withShift.contains(q.value(0).toString()))
                rows << QVariantList{q.value(0)};
        }
    }
    return OleVariant(packetOf(ctx.store.driver(), {&archives}, rows));
}

const QString kRoster = u"T_DISPOSE"_s;

// Roster rows of the months [from, until), by technician: every column, or only the keys
// and the days (what the boards and the queue read of the month).
OleVariant rosterRows(ServerContext& ctx, QString where, QVariantList binds, const QDateTime& from,
                      const QDateTime& until, bool every = true)
{
    where += u" AND F_MONTH >= ? AND F_MONTH < ?"_s;
    binds << at(ctx.store, from) << at(ctx.store, until);
    if (every)
        return TimeKeeping::tableRows(ctx.store, kRoster, where, binds, u"F_WORKID, F_ID"_s);
    std::vector<CatalogueField> fields = TimeKeeping::tableFields(kRoster);
    std::erase_if(fields, [](const CatalogueField& f) {
        static const QRegularExpression day(u"^F_([1-9]|[12][0-9]|3[01])$"_s);
        return !day.match(f.name).hasMatch() && f.name != u"F_ID" && f.name != u"F_SHOPID" &&
               f.name != u"F_WORKID" && f.name != u"F_MONTH";
    });
    return queryPacket(ctx.store, std::span<const CatalogueField>(fields),
                       u"SELECT "_s + TimeKeeping::columnList(fields) + u" FROM "_s + kRoster +
                           u" WHERE "_s + where + u" ORDER BY F_WORKID, F_ID"_s,
                       binds);
}

// The shop's roster rows for the month that holds aMonth, one per technician: the days.
OleVariant GetByMonth(ServerContext& ctx, TDateTime aMonth, const QString& aShopId)
{
    const QDateTime month = TimeKeeping::monthOf(aMonth);
    return rosterRows(ctx, u"F_SHOPID = ?"_s, {aShopId.trimmed()}, month, month.addMonths(1),
                      false);
}

// The same rows with every column, as the roster window edits and saves them.
OleVariant GetServerByMonth(ServerContext& ctx, TDateTime aMonth, const QString& aShopId)
{
    const QDateTime month = TimeKeeping::monthOf(aMonth);
    return rosterRows(ctx, u"F_SHOPID = ?"_s, {readShop(TDisposeRule::GetServerByMonth, aShopId)},
                      month, month.addMonths(1));
}

OleVariant GetByIDDate(ServerContext& ctx, const QString& rIzivID, TDateTime aDate)
{
    const QDateTime month = TimeKeeping::monthOf(aDate);
    return rosterRows(ctx, u"F_WORKID = ?"_s, {rIzivID.trimmed()}, month, month.addMonths(1));
}

OleVariant GetByBetweenMonth(ServerContext& ctx, TDateTime aStartMonth, TDateTime aEndMonth)
{
    const QDateTime from = TimeKeeping::monthOf(aStartMonth);
    const QDateTime until = TimeKeeping::monthOf(aEndMonth).addMonths(1);
    return rosterRows(ctx, u"1 = 1"_s, {}, from, until);
}

// The previous month's rows of the shop; callers read F_<aDay>, the month's last day.
OleVariant GetByLastMonthAndDay(ServerContext& ctx, const QString& aMonth, const QString& aDay,
                                const QString& aShopID)
{
    bool ok = false;
    const int days = aDay.trimmed().toInt(&ok);
    if (!ok || days < 28 || days > 31)
        throw EConvertError(u"无效的月份天数: "_s + aDay.left(10));
    const QDateTime month = TimeKeeping::monthOf(TimeKeeping::required(aMonth, false));
    if (month.date().daysInMonth() != days)
        throw EConvertError(u"月份 %1 没有 %2 天"_s.arg(month.toString(u"yyyy-MM"_s)).arg(days));
    return rosterRows(ctx, u"F_SHOPID = ?"_s,
                      {readShop(TDisposeRule::GetByLastMonthAndDay, aShopID)}, month,
                      month.addMonths(1));
}

OleVariant GetDispose(ServerContext& ctx)
{
    return TimeKeeping::tableRows(ctx.store, kRoster, u"1 = 0"_s);
}

// The worker and month of each row the delta adds or moves: (archive number, month).
QList<std::pair<QString, QDateTime>> rosterKeys(const DataPacket& delta)
{
    QList<std::pair<QString, QDateTime>> keys;
    const int worker = delta.fieldIndex(u"F_WORKID");
    const int month = delta.fieldIndex(u"F_MONTH");
    if (worker < 0 || month < 0)
        return keys;
    auto cell = [&](int r, int original, int f) -> OleVariant {
        if (delta.cellState(r, f) != dataset::CellState::Unassigned)
            return delta.value(r, f);
        return original >= 0 ? delta.value(original, f) : OleVariant();
    };
    DeltaSave::forEachChange(delta, [&](dataset::RecordStatus s, int r, int original) {
        if (s == dataset::RecordStatus::Deleted)
            return;
        if (s == dataset::RecordStatus::Modified &&
            delta.cellState(r, worker) == dataset::CellState::Unassigned &&
            delta.cellState(r, month) == dataset::CellState::Unassigned)
            return;
        const OleVariant w = cell(r, original, worker);
        const OleVariant m = cell(r, original, month);
        if (w.isNull() || m.isNull())
            return;
        keys.push_back({w.toString().trimmed(), TimeKeeping::monthOf(m.toDateTime())});
    });
    return keys;
}

// A row another station changed since it was read is refused, not merged: the save matches
// every value the row had when read (each day column among them). A worker has one row a
// month: two stations planning the same month at once each lock the worker's month, and
// the second finds the first's row and is refused.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        const QList<std::pair<QString, QDateTime>> keys = rosterKeys(*delta);
        for (const auto& [worker, month] : keys)
            TimeKeeping::lockKey(ctx.store, u"roster"_s,
                                 worker + u'@' + month.toString(u"yyyy-MM"_s));
        DeltaSave::applyDelta(ctx.store, kRoster, *delta);
        for (const auto& [worker, month] : keys) {
            QSqlQuery q = ctx.store.exec(
                u"SELECT COUNT(*) FROM T_DISPOSE WHERE F_WORKID = ? AND F_MONTH >= ? AND "
                u"F_MONTH < ?"_s,
                {worker, at(ctx.store, month), at(ctx.store, month.addMonths(1))});
            if (q.next() && q.value(0).toInt() > 1)
                throw EDatabaseError(u"档案号【%1】%2的排班表已经存在"_s.arg(
                    worker.left(20), month.toString(u"yyyy年MM月"_s)));
        }
    });
}

// ---- custom shifts ----

const QString kCustom = u"T_CUSTOMDISPOSE"_s;

std::pair<QDateTime, QDateTime> dayOf(const QString& aDate)
{
    const QString day = aDate.trimmed().left(10);
    return {TimeKeeping::required(day, false), TimeKeeping::required(day, true)};
}

// The custom shifts of a day with the workers' names and the shifts' names and times.
OleVariant GetCustomByDate(ServerContext& ctx, const QString& aDate, const QString& aShopId)
{
    const auto [start, end] = dayOf(aDate);
    std::vector<CatalogueField> fields = TimeKeeping::tableFields(kCustom);
    const QString columns = TimeKeeping::columnList(fields, u"c"_s);
    fields.push_back(queryText(u"F_WORKERNAME", 20));
    fields.push_back(queryText(u"F_SCHEDULENAME", 20));
    fields.push_back(queryTyped(u"F_TIME", CatalogueFieldType::Time));
    fields.push_back(queryTyped(u"F_TIMEOFF", CatalogueFieldType::Time));
    return queryPacket(ctx.store, std::span<const CatalogueField>(fields),
                       u"SELECT "_s + columns +
                           u", w.F_NAME, s.F_NAME, s.F_TIME, s.F_TIMEOFF FROM T_CUSTOMDISPOSE c "
                           u"LEFT JOIN T_WORKER w ON w.F_ARCHIVESID = c.F_WORKERID "
                           u"LEFT JOIN T_SCHEDULE s ON s.F_ID = c.F_SCHEDULEID "
                           u"WHERE c.F_SHOPID = ? AND c.F_DATETIME >= ? AND c.F_DATETIME <= ? "
                           u"ORDER BY c.F_WORKERID, c.F_CONTROLDATETIME, c.F_ID"_s,
                       {readShop(TDisposeRule::GetCustomByDate, aShopId), at(ctx.store, start),
                        at(ctx.store, end)});
}

// Per technician only the custom shift of the day entered last: the worker, the shift and
// its times, what the queue and the clock-in window read.
OleVariant GetCustomByDateOnlyNewest(ServerContext& ctx, const QString& aDate,
                                     const QString& aShopID)
{
    static const CatalogueField fields[] = {
        queryText(u"F_WORKERID", 20),
        queryText(u"F_SCHEDULEID", 10),
        queryTyped(u"F_STARTTIME", CatalogueFieldType::Time),
        queryTyped(u"F_ENDTIME", CatalogueFieldType::Time),
    };
    const auto [start, end] = dayOf(aDate);
    const QVariant from = at(ctx.store, start);
    const QVariant until = at(ctx.store, end);
    const QString shop = readShop(TDisposeRule::GetCustomByDateOnlyNewest, aShopID);
    const QString entered = u"COALESCE(%1.F_CONTROLDATETIME, %1.F_DATETIME)"_s;
    return queryPacket(
        ctx.store, std::span<const CatalogueField>(fields),
        u"SELECT c.F_WORKERID, c.F_SCHEDULEID, c.F_STARTTIME, c.F_ENDTIME FROM T_CUSTOMDISPOSE c "
        u"WHERE c.F_SHOPID = ? AND c.F_DATETIME >= ? AND c.F_DATETIME <= ? AND NOT EXISTS "
        u"(SELECT 1 FROM T_CUSTOMDISPOSE n WHERE n.F_WORKERID = c.F_WORKERID AND "
        u"n.F_SHOPID = ? AND n.F_DATETIME >= ? AND n.F_DATETIME <= ? AND ("_s +
            entered.arg(u"n"_s) + u" > "_s + entered.arg(u"c"_s) + u" OR ("_s +
            entered.arg(u"n"_s) + u" = "_s + entered.arg(u"c"_s) +
            u" AND n.F_ID > c.F_ID))) ORDER BY c.F_WORKERID"_s,
        {shop, from, until, shop, from, until});
}

void SaveCustom(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, kCustom, aDelta, oErrorCount, oMessage);
}

bool DeleteCustomById(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    return TimeKeeping::deleteById(ctx.store, kCustom, u"F_ID"_s, aID, u"自定义班次"_s, oMessage);
}

OleVariant GetCustomById(ServerContext& ctx, const QString& aID)
{
    return TimeKeeping::tableRows(ctx.store, kCustom, u"F_ID = ?"_s, {aID.trimmed()});
}

} // namespace
} // namespace dispose_rule

void registerDisposeRule(RpcDispatcher& d)
{
    using namespace dispose_rule;
    namespace D = TDisposeRule;
    // One roster: the "server" reads and the "local" save are the same as their pairs.
    ServerClass(d)
        .notSupported(D::GetAll)
        .method(D::GetByIDDate, &GetByIDDate)
        .method(D::GetByMonth, &GetByMonth)
        .method(D::GetByBetweenMonth, &GetByBetweenMonth)
        .method(D::Save, &Save)
        .method(D::GetByLastMonthAndDay, &GetByLastMonthAndDay)
        .notSupported(D::GetByWorkerIDAndLastMonthAndDay)
        .method(D::GetDispose, &GetDispose)
        .method(D::GetServerByMonth, &GetServerByMonth)
        .method(D::SaveToLocal, &Save)
        .method(D::GetServerByIDDate, &GetByIDDate)
        .method(D::GetCurDayNOScheduleData, &GetCurDayNOScheduleData)
        .method(D::GetCustomByDate, &GetCustomByDate)
        .method(D::SaveCustom, &SaveCustom)
        .method(D::DeleteCustomById, &DeleteCustomById)
        .method(D::GetCustomById, &GetCustomById)
        .method(D::GetCustomByDateOnlyNewest, &GetCustomByDateOnlyNewest);
    registerScheduleRule(d);
    registerBatchDisposeOptionRule(d);
}
