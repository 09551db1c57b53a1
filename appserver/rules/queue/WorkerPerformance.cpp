#include "WorkerPerformance.h"

#include "BillStore.h"
#include "Rules.h"
#include "TimeKeeping.h"

#include "Exception.h"
#include "core/ServerContext.h"
#include "methods/MinisterRuleMethods.h"
#include "methods/WorkerRuleMethods.h"
#include "store/InList.h"
#include "store/QueryPacket.h"
#include "store/RowReader.h"
#include "store/Store.h"

#include <QSqlQuery>

#include <map>

using namespace Qt::StringLiterals;

namespace WorkerPerformance {

Period period(const QString& aStart, const QString& aEnd, const QString& aStartTime,
              const QString& aEndTime)
{
    auto bound = [](const QString& text, const QString& time, bool end) {
        QDateTime at = BillStore::dateBound(text, end);
        const QTime t = QTime::fromString(time.trimmed(), u"HH:mm:ss"_s);
        if (at.isValid() && t.isValid() && !text.trimmed().contains(u' '))
            at.setTime(t);
        return at;
    };
    Period p{bound(aStart, aStartTime, false), bound(aEnd, aEndTime, true)};
    if (!p.from.isValid() || !p.to.isValid())
        throw EConvertError(u"日期格式错误"_s);
    return p;
}

namespace clock_parts {

// The conditions every clock read shares: those on the bill, its line and the technician
// line, and those on the worker (alias k), each with its own values.
struct ClockParts
{
    QString lineWhere;
    QVariantList lineBinds;
    QString workerWhere;
    QVariantList workerBinds;
};

ClockParts clockParts(Store& store, const Choice& choice)
{
    ClockParts p;
    p.lineWhere = u"r.F_DATETIME >= ? AND r.F_DATETIME <= ? AND r.F_CHECKOUTID IS NOT NULL AND "
                  u"r.F_CHECKOUTID <> '' AND w.F_WORKERID NOT IN ('男', '女', '随意') AND "
                  u"c.F_GOODSID <> 'StopClock'"_s;
    p.lineBinds << TimeKeeping::at(store, choice.period.from)
                << TimeKeeping::at(store, choice.period.to);
    if (choice.byWorkerShop)
        p.workerWhere = choice.shops.condition(u"k.F_SHOPID"_s, p.workerBinds);
    else
        p.lineWhere += u" AND "_s + choice.shops.condition(u"r.F_SHOPID"_s, p.lineBinds);
    if (!choice.worker.trimmed().isEmpty()) {
        if (!p.workerWhere.isEmpty())
            p.workerWhere += u" AND "_s;
        p.workerWhere += u"(k.F_ID = ? OR k.F_ARCHIVESID = ?)"_s;
        p.workerBinds << choice.worker.trimmed() << choice.worker.trimmed();
    }
    if (p.workerWhere.isEmpty())
        p.workerWhere = u"1 = 1"_s;
    if (!choice.foreman.trimmed().isEmpty()) {
        p.lineWhere += u" AND COALESCE(NULLIF(c.F_MINISTERID, ''), r.F_Ministerid) = ?"_s;
        p.lineBinds << choice.foreman.trimmed();
    }
    if (!choice.leaveOutHeadships.isEmpty())
        p.lineWhere += u" AND (w.F_HEADSHIPID IS NULL OR w.F_HEADSHIPID NOT IN ("_s +
                       BillStore::marks(choice.leaveOutHeadships, p.lineBinds) + u"))"_s;
    return p;
}

} // namespace clock_parts

QString clocksSql(Store& store, const Choice& choice, QVariantList& binds)
{
    const clock_parts::ClockParts parts = clock_parts::clockParts(store, choice);
    binds << parts.lineBinds << parts.workerBinds;
    const QString named = choice.smallIsNamed
                              ? u"CASE WHEN w.F_ISNAMED = 1 OR g.F_ISSMALL = 1 THEN 1 ELSE 0 END"_s
                              : u"CASE WHEN w.F_ISNAMED = 1 THEN 1 ELSE 0 END"_s;
    return u"SELECT w.F_ID, r.F_ID, r.F_DATETIME, r.F_CHECKOUTID, r.F_SHOPID, r.F_CLIENTID, "
           u"r.F_ROOMID, r.F_HANDBRANDID, c.F_GOODSID, g.F_NAME, g.F_GOODSTYPE1ID, t.F_NAME, "
           u"CASE WHEN t.F_ISSTORAGE = 1 THEN 1 ELSE 0 END, c.F_AMOUNT, c.F_PRICE, w.F_MONEY, "
           u"w.F_DEDUCT, "_s +
           named +
           u", CASE WHEN w.F_ISADDCLOCK = 1 THEN 1 ELSE 0 END, w.F_WORKERID, k.F_ID, k.F_NAME, "
           u"k.F_SHOPID, k.F_STATE, w.F_HEADSHIPID, h.F_NAME, "
           u"COALESCE(NULLIF(c.F_MINISTERID, ''), r.F_Ministerid), c.F_STARTDATETIME, "
           u"c.F_ENDDATETIME, c.F_USERID "
           u"FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
           u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
           u"JOIN T_WORKER k ON k.F_ARCHIVESID = w.F_WORKERID "
           u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
           u"LEFT JOIN T_GOODSTYPE1 t ON t.F_ID = g.F_GOODSTYPE1ID "
           u"LEFT JOIN T_HEADSHIP h ON h.F_ID = w.F_HEADSHIPID WHERE "_s +
           parts.lineWhere + u" AND "_s + parts.workerWhere +
           u" ORDER BY r.F_DATETIME, r.F_ID, c.F_ID, w.F_ID"_s;
}

QString summedLinesSql(Store& store, const Choice& choice, QVariantList& binds, QString& workersSql,
                       QVariantList& workerBinds)
{
    const clock_parts::ClockParts parts = clock_parts::clockParts(store, choice);
    // The lines of workers the choice leaves out are dropped where the workers are looked up.
    binds << parts.lineBinds;
    workerBinds = parts.workerBinds;
    workersSql = u"SELECT k.F_ARCHIVESID, k.F_ID, k.F_NAME, k.F_SHOPID FROM T_WORKER k WHERE "_s +
                 parts.workerWhere;
    return u"SELECT w.F_WORKERID, c.F_GOODSID, w.F_HEADSHIPID, "
           u"CASE WHEN w.F_ISNAMED = 1 THEN 1 ELSE 0 END, "
           u"CASE WHEN w.F_ISADDCLOCK = 1 THEN 1 ELSE 0 END, c.F_AMOUNT, w.F_MONEY, w.F_DEDUCT, "
           u"r.F_DATETIME FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
           u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID WHERE "_s +
           parts.lineWhere;
}

QString rechargesSql(Store& store, const Choice& choice, const QString& userId, QVariantList& binds)
{
    QString where = u"s.F_DATETIME >= ? AND s.F_DATETIME <= ?"_s;
    binds << TimeKeeping::at(store, choice.period.from) << TimeKeeping::at(store, choice.period.to);
    where += u" AND "_s +
             choice.shops.condition(choice.byWorkerShop ? u"k.F_SHOPID"_s : u"s.F_SHOPID"_s, binds);
    if (!choice.worker.trimmed().isEmpty()) {
        where += u" AND (k.F_ID = ? OR k.F_ARCHIVESID = ?)"_s;
        binds << choice.worker.trimmed() << choice.worker.trimmed();
    }
    if (!userId.trimmed().isEmpty()) {
        where += u" AND s.F_USERID = ?"_s;
        binds << userId.trimmed();
    }
    return u"SELECT s.F_WORKERID, k.F_ID, k.F_NAME, s.F_SHOPID, s.F_DATETIME, s.F_CARDTYPEID, "
           u"s.F_MONEY, s.F_WORKERDEDUCT, s.F_USERID, s.F_CLIENTID, s.F_AUTOID "
           u"FROM T_SUPPLEMENT s JOIN T_WORKER k ON k.F_ARCHIVESID = s.F_WORKERID WHERE "_s +
           where + u" ORDER BY s.F_DATETIME, s.F_AUTOID"_s;
}

} // namespace WorkerPerformance

namespace worker_performance {
namespace {

using namespace WorkerPerformance;
using T = CatalogueFieldType;

CatalogueField money(QAnyStringView aName)
{
    return queryTyped(aName, T::Currency);
}

CatalogueField amount(QAnyStringView aName)
{
    return queryTyped(aName, T::Decimal, 18, 2);
}

CatalogueField count(QAnyStringView aName)
{
    return queryTyped(aName, T::Integer);
}

// One clock as read.
struct Clock
{
    QVariantList v;
    Currency cur(const StoreDriver& d, int column) const
    {
        return d.readMoney(v[column]).value_or(Currency());
    }
    QString text(int column) const { return v[column].toString(); }
    bool flag(int column) const { return v[column].toInt() == 1; }
};

QList<Clock> clocks(ServerContext& ctx, const Choice& choice)
{
    QVariantList binds;
    QSqlQuery q = ctx.store.exec(clocksSql(ctx.store, choice, binds), binds);
    QList<Clock> out;
    while (q.next()) {
        Clock c;
        c.v.reserve(ColumnCount);
        for (int i = 0; i < ColumnCount; ++i)
            c.v << q.value(i);
        out << c;
    }
    return out;
}

Choice choiceOf(const RpcMethodInfo& method, const QString& aStart, const QString& aEnd,
                const QString& aStartTime, const QString& aEndTime, const QString& aShops,
                const QString& aWorker, bool aByWorkerShop = false)
{
    Choice c;
    c.period = period(aStart, aEnd, aStartTime, aEndTime);
    c.shops = readShops(method, aShops);
    c.worker = aWorker;
    c.byWorkerShop = aByWorkerShop;
    return c;
}

// Sums per key in key order: lines, amount, named lines, add clocks, performance, commission.
struct Sum
{
    QVariantList head;
    int lines = 0, named = 0, added = 0;
    Currency amount, money, deduct;
};

template <class KeyOf, class HeadOf>
std::map<QString, Sum> summed(const StoreDriver& d, const QList<Clock>& list, KeyOf keyOf,
                              HeadOf headOf)
{
    std::map<QString, Sum> sums;
    for (const Clock& c : list) {
        auto [it, added] = sums.try_emplace(keyOf(c));
        Sum& s = it->second;
        if (added)
            s.head = headOf(c);
        ++s.lines;
        s.named += c.flag(IsNamed) ? 1 : 0;
        s.added += c.flag(IsAddClock) ? 1 : 0;
        s.amount += c.cur(d, Amount);
        s.money += c.cur(d, Money);
        s.deduct += c.cur(d, Deduct);
    }
    return sums;
}

QVariantList sumCells(const Sum& s)
{
    return {s.lines, QVariant::fromValue(s.amount), s.named,
            s.added, QVariant::fromValue(s.money),  QVariant::fromValue(s.deduct)};
}

const CatalogueField kSumFields[] = {count(u"F_COUNT"),      amount(u"F_AMOUNT"),
                                     count(u"F_NAMEDCOUNT"), count(u"F_ADDCOUNT"),
                                     money(u"F_MONEY"),      money(u"F_DEDUCT")};

// Clocks summed per worker and item, the worker's and the item's names beside. A month holds
// tens of thousands of lines and a few hundred sums: the lines are read narrow and forward
// only, and the few workers, items and headships they name are held here instead of being
// joined again for every line.
OleVariant perWorkerAndItem(ServerContext& ctx, const Choice& choice, ClockKind kind)
{
    std::vector<CatalogueField> fields{
        queryText(u"F_WORKERID", 20),      queryText(u"F_SHOWWORKERID", 10),
        queryText(u"F_NAME", 20),          queryText(u"F_HEADSHIPNAME", 20),
        queryText(u"F_WORKERSHOPID", 10),  queryText(u"F_GOODSID", 30),
        queryText(u"F_GOODSNAME", 100),    queryText(u"F_GOODSTYPE1ID", 10),
        queryText(u"F_GOODSTYPE1NAME", 20)};
    fields.insert(fields.end(), std::begin(kSumFields), std::end(kSumFields));
    const StoreDriver& d = ctx.store.driver();
    const QSqlDatabase db = ctx.store.database();
    QVariantList binds, workerBinds;
    QString workersSql;
    const QString linesSql = summedLinesSql(ctx.store, choice, binds, workersSql, workerBinds);

    // A line counts once for every worker row of its archive number, as a join would.
    struct Worker
    {
        QVariant number, name, shop;
    };
    QHash<QString, QList<Worker>> workers;
    {
        RowReader r(db, workersSql, workerBinds, u"T_WORKER"_s);
        while (r.next())
            workers[r.value(0).toString()] << Worker{r.value(1), r.value(2), r.value(3)};
    }
    struct Item
    {
        QVariant name, type1, type1Name;
        bool goods = false, small = false;
    };
    QHash<QString, Item> items;
    {
        RowReader r(db,
                    u"SELECT g.F_ID, g.F_NAME, g.F_GOODSTYPE1ID, t.F_NAME, CASE WHEN "
                    u"t.F_ISSTORAGE = 1 THEN 1 ELSE 0 END, CASE WHEN g.F_ISSMALL = 1 THEN 1 "
                    u"ELSE 0 END FROM T_GOODS g LEFT JOIN T_GOODSTYPE1 t ON t.F_ID = "
                    u"g.F_GOODSTYPE1ID"_s,
                    {}, u"T_GOODS"_s);
        while (r.next())
            items.insert(r.value(0).toString(),
                         Item{r.value(1), r.value(2), r.value(3), r.value(4).toInt() == 1,
                              r.value(5).toInt() == 1});
    }
    QHash<QString, QVariant> headships;
    {
        RowReader r(db, u"SELECT F_ID, F_NAME FROM T_HEADSHIP"_s, {}, u"T_HEADSHIP"_s);
        while (r.next())
            headships.insert(r.value(0).toString(), r.value(1));
    }

    auto moneyAt = [&d](const RowReader& r, int column) {
        return (r.kind(column) == RowReader::Kind::Integer ? d.readMoney(r.integer(column))
                                                           : d.readMoney(r.value(column)))
            .value_or(Currency());
    };
    // Sums by worker number and item, in that order; a line finds the sums it adds to
    // through its archive number and item, looked up once per pair.
    std::map<QString, Sum> sums;
    QHash<QString, QList<Sum*>> targets;
    RowReader r(db, linesSql, binds, u"T_CONSUMEWORKER"_s);
    while (r.next()) {
        const QString archive = r.value(0).toString();
        const QVariant goodsId = r.value(1);
        const QString goodsKey = goodsId.toString();
        const auto item = items.constFind(goodsKey);
        const bool goods = item != items.cend() && item->goods;
        const bool named =
            r.value(3).toInt() == 1 || (choice.smallIsNamed && item != items.cend() && item->small);
        if ((kind == ClockKind::Goods) != goods || (kind == ClockKind::NamedServices && !named))
            continue;
        const QVariant headship = headships.value(r.value(2).toString());
        const QString targetKey = archive + u'\x1f' + goodsKey;
        auto target = targets.find(targetKey);
        if (target == targets.end()) {
            QList<Sum*> list;
            for (const Worker& w : workers.value(archive)) {
                auto [it, isNew] = sums.try_emplace(w.number.toString() + u'\x1f' + goodsKey);
                if (isNew) {
                    it->second.head = {r.value(0), w.number, w.name, headship, w.shop, goodsId};
                    if (item != items.cend())
                        it->second.head << item->name << item->type1 << item->type1Name;
                    else
                        it->second.head << QVariant() << QVariant() << QVariant();
                }
                list << &it->second;
            }
            target = targets.insert(targetKey, list);
        }
        if (target->isEmpty())
            continue;
        const Currency amount = moneyAt(r, 5), money = moneyAt(r, 6), deduct = moneyAt(r, 7);
        const bool added = r.value(4).toInt() == 1;
        for (Sum* s : std::as_const(*target)) {
            // Lines of one worker can carry different headships: the answer must not
            // depend on the order the database reads them in.
            if (!headship.isNull() &&
                (s->head[3].isNull() || headship.toString() < s->head[3].toString()))
                s->head[3] = headship;
            ++s->lines;
            s->named += named ? 1 : 0;
            s->added += added ? 1 : 0;
            s->amount += amount;
            s->money += money;
            s->deduct += deduct;
        }
    }
    QList<QVariantList> rows;
    for (const auto& [key, s] : sums)
        rows << s.head + sumCells(s);
    return rowsPacket(d, fields, rows);
}

QList<Clock> only(const QList<Clock>& list, bool (*keep)(const Clock&))
{
    QList<Clock> out;
    for (const Clock& c : list) {
        if (keep(c))
            out << c;
    }
    return out;
}

bool isGoods(const Clock& c)
{
    return c.flag(IsGoods);
}

// ---- TWorkerRule ----

// The detail lines of the performance report, one per clock.
OleVariant GetWorkerDetial(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                           const QString& aStartTime, const QString& aEndTime,
                           const QString& aShopId, const QString& aWorkerId,
                           int /*aJiShiChaZhongShiJian*/, bool /*aSelectModel*/)
{
    static const CatalogueField fields[] = {queryText(u"F_id", 20),
                                            queryTyped(u"F_DateTime", T::DateTime),
                                            queryText(u"F_type", 100),
                                            amount(u"F_AMOUNT"),
                                            money(u"F_MONEY"),
                                            money(u"F_DEDUCT"),
                                            count(u"f_isnamed"),
                                            queryText(u"F_WORKERSHOPID", 10),
                                            queryText(u"F_WORKERID", 10),
                                            queryText(u"F_NAME", 20),
                                            queryText(u"F_HEADSHIPNAME", 20),
                                            queryText(u"F_WORKERSTATE", 10),
                                            queryText(u"f_shopId", 10),
                                            queryText(u"f_clientid", 20),
                                            queryText(u"f_type1", 20),
                                            queryText(u"f_handworkid", 20),
                                            queryText(u"f_GoodType1Name", 20),
                                            count(u"F_ISADDCLOCK"),
                                            queryText(u"F_CONSUMEWORKERID", 20)};
    const QList<Clock> list =
        clocks(ctx, choiceOf(TWorkerRule::GetWorkerDetial, aStartDate, aEndDate, aStartTime,
                             aEndTime, aShopId, aWorkerId));
    QList<QVariantList> rows;
    for (const Clock& c : list)
        rows << QVariantList{c.v[ReceiveId],
                             c.v[ReceiveTime],
                             c.v[GoodsName],
                             QVariant::fromValue(c.cur(ctx.store.driver(), Amount)),
                             QVariant::fromValue(c.cur(ctx.store.driver(), Money)),
                             QVariant::fromValue(c.cur(ctx.store.driver(), Deduct)),
                             c.v[IsNamed],
                             c.v[WorkerShop],
                             c.v[WorkerNumber],
                             c.v[WorkerName],
                             c.v[HeadshipName],
                             c.v[WorkerState],
                             c.v[BillShop],
                             c.v[ClientId],
                             c.flag(IsGoods) ? u"产品"_s : u"项目"_s,
                             c.v[HandBrandId],
                             c.v[GoodsType1Name],
                             c.v[IsAddClock],
                             c.v[LineId]};
    return rowsPacket(ctx.store.driver(), fields, rows);
}

OleVariant serviceRead(ServerContext& ctx, const RpcMethodInfo& method, const QString& aStartDate,
                       const QString& aEndDate, const QString& aStartTime, const QString& aEndTime,
                       const QString& aShopID, const QString& aWorkerID, bool aIsWorkerShopId,
                       bool IsSmallGoodsIsNamed, ClockKind kind)
{
    Choice c = choiceOf(method, aStartDate, aEndDate, aStartTime, aEndTime, aShopID, aWorkerID,
                        aIsWorkerShopId);
    c.smallIsNamed = IsSmallGoodsIsNamed;
    return perWorkerAndItem(ctx, c, kind);
}

OleVariant GetWorkerService(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                            const QString& aStartTime, const QString& aEndTime,
                            const QString& aShopID, const QString& aWorkerID,
                            int /*aJiShiChaZhongShiJian*/, bool aIsWorkerShopId,
                            bool IsSmallGoodsIsNamed)
{
    return serviceRead(ctx, TWorkerRule::GetWorkerService, aStartDate, aEndDate, aStartTime,
                       aEndTime, aShopID, aWorkerID, aIsWorkerShopId, IsSmallGoodsIsNamed,
                       ClockKind::Services);
}

OleVariant GetWorkerServiceNamed(ServerContext& ctx, const QString& aStartDate,
                                 const QString& aEndDate, const QString& aStartTime,
                                 const QString& aEndTime, const QString& aShopID,
                                 const QString& aWorkerID, int /*aJiShiChaZhongShiJian*/,
                                 bool aIsWorkerShopId, bool IsSmallGoodsIsNamed)
{
    return serviceRead(ctx, TWorkerRule::GetWorkerServiceNamed, aStartDate, aEndDate, aStartTime,
                       aEndTime, aShopID, aWorkerID, aIsWorkerShopId, IsSmallGoodsIsNamed,
                       ClockKind::NamedServices);
}

OleVariant GetWorkerGoods(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                          const QString& aStartTime, const QString& aEndTime,
                          const QString& aShopID, const QString& aWorkerId,
                          int /*aJiShiChaZhongShiJian*/, bool aIsWorkerShopId)
{
    return serviceRead(ctx, TWorkerRule::GetWorkerGoods, aStartDate, aEndDate, aStartTime, aEndTime,
                       aShopID, aWorkerId, aIsWorkerShopId, false, ClockKind::Goods);
}

// The recharges the workers brought in, line by line.
OleVariant GetWorkerSuppleMent(ServerContext& ctx, const QString& aStartDate,
                               const QString& aEndDate, const QString& aStartTime,
                               const QString& aEndTime, const QString& aShopID,
                               const QString& aWorkerID, const QString& aUserID,
                               bool aIsWorkerShopId)
{
    static const CatalogueField fields[] = {queryText(u"F_WORKERID", 20),
                                            queryText(u"F_SHOWWORKERID", 10),
                                            queryText(u"F_NAME", 20),
                                            queryText(u"F_SHOPID", 10),
                                            queryTyped(u"F_DATETIME", T::DateTime),
                                            queryText(u"F_CARDTYPEID", 10),
                                            money(u"F_MONEY"),
                                            money(u"F_DEDUCT"),
                                            queryText(u"F_USERID", 20),
                                            queryText(u"F_CLIENTID", 20),
                                            queryTyped(u"F_AUTOID", T::Integer)};
    const Choice c = choiceOf(TWorkerRule::GetWorkerSuppleMent, aStartDate, aEndDate, aStartTime,
                              aEndTime, aShopID, aWorkerID, aIsWorkerShopId);
    QVariantList binds;
    QSqlQuery q = ctx.store.exec(rechargesSql(ctx.store, c, aUserID, binds), binds);
    const StoreDriver& d = ctx.store.driver();
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < 11; ++i)
            row << q.value(i);
        row[6] = QVariant::fromValue(d.readMoney(q.value(6)).value_or(Currency()));
        row[7] = QVariant::fromValue(d.readMoney(q.value(7)).value_or(Currency()));
        rows << row;
    }
    return rowsPacket(d, fields, rows);
}

// The satisfaction bonuses of the period's clocks.
OleVariant GetWorkerSatisfied(ServerContext& ctx, const QString& aStartDate,
                              const QString& aEndDate, const QString& aStartTime,
                              const QString& aEndTime, const QString& aShopID,
                              const QString& aWorkerID, int /*aJiShiChaZhongShiJian*/,
                              bool aIsWorkerShopId)
{
    static const CatalogueField fields[] = {
        queryText(u"F_CONSUMEWORKERID", 20),   queryText(u"F_WORKERID", 20),
        queryText(u"F_SHOWWORKERID", 10),      queryText(u"F_NAME", 20),
        queryText(u"F_RECEIVEID", 20),         queryText(u"F_GOODSID", 30),
        queryText(u"F_GOODSNAME", 100),        money(u"F_MONEY"),
        queryTyped(u"F_DATETIME", T::DateTime)};
    const QList<Clock> list =
        clocks(ctx, choiceOf(TWorkerRule::GetWorkerSatisfied, aStartDate, aEndDate, aStartTime,
                             aEndTime, aShopID, aWorkerID, aIsWorkerShopId));
    QHash<QString, const Clock*> byLine;
    for (const Clock& c : list)
        byLine.insert(c.text(LineId), &c);
    const StoreDriver& d = ctx.store.driver();
    QList<QVariantList> rows;
    if (!byLine.isEmpty()) {
        QSqlQuery q = ctx.store.exec(u"SELECT F_CONSUMEWORKERID, F_MONEY, F_DATETIME FROM "
                                     u"T_WORKERSATISFIED ORDER BY F_DATETIME, F_CONSUMEWORKERID"_s);
        while (q.next()) {
            const Clock* c = byLine.value(q.value(0).toString());
            if (!c)
                continue;
            rows << QVariantList{q.value(0),
                                 c->v[WorkerArchive],
                                 c->v[WorkerNumber],
                                 c->v[WorkerName],
                                 c->v[ReceiveId],
                                 c->v[GoodsId],
                                 c->v[GoodsName],
                                 QVariant::fromValue(d.readMoney(q.value(1)).value_or(Currency())),
                                 q.value(2)};
        }
    }
    return rowsPacket(d, fields, rows);
}

Choice expendChoice(const RpcMethodInfo& method, const QString& aStartDate, const QString& aEndDate,
                    const QString& aStartTime, const QString& aEndTime, const QString& aShopId,
                    const QString& aWorkerId, const QString& aMinstrHeadShipIDs)
{
    Choice c = choiceOf(method, aStartDate, aEndDate, aStartTime, aEndTime, aShopId, aWorkerId);
    c.leaveOutHeadships = parseInList(aMinstrHeadShipIDs, u"职务"_s);
    return c;
}

// The goods the workers used, line by line.
OleVariant GetWorkerExpendGoods(ServerContext& ctx, const QString& aStartDate,
                                const QString& aEndDate, const QString& aStartTime,
                                const QString& aEndTime, const QString& aShopId,
                                const QString& aWorkerId, const QString& aMinstrHeadShipIDs)
{
    static const CatalogueField fields[] = {queryText(u"F_CONSUMEWORKERID", 20),
                                            queryText(u"F_RECEIVEID", 20),
                                            queryTyped(u"F_DATETIME", T::DateTime),
                                            queryText(u"F_SHOPID", 10),
                                            queryText(u"F_WORKERID", 20),
                                            queryText(u"F_SHOWWORKERID", 10),
                                            queryText(u"F_NAME", 20),
                                            queryText(u"F_HEADSHIPNAME", 20),
                                            queryText(u"F_GOODSID", 30),
                                            queryText(u"F_GOODSNAME", 100),
                                            queryText(u"F_GOODSTYPE1ID", 10),
                                            queryText(u"F_GOODSTYPE1NAME", 20),
                                            amount(u"F_AMOUNT"),
                                            money(u"F_PRICE"),
                                            money(u"F_MONEY")};
    const QList<Clock> list = only(
        clocks(ctx, expendChoice(TWorkerRule::GetWorkerExpendGoods, aStartDate, aEndDate,
                                 aStartTime, aEndTime, aShopId, aWorkerId, aMinstrHeadShipIDs)),
        &isGoods);
    const StoreDriver& d = ctx.store.driver();
    QList<QVariantList> rows;
    for (const Clock& c : list)
        rows << QVariantList{c.v[LineId],
                             c.v[ReceiveId],
                             c.v[ReceiveTime],
                             c.v[BillShop],
                             c.v[WorkerArchive],
                             c.v[WorkerNumber],
                             c.v[WorkerName],
                             c.v[HeadshipName],
                             c.v[GoodsId],
                             c.v[GoodsName],
                             c.v[GoodsType1Id],
                             c.v[GoodsType1Name],
                             QVariant::fromValue(c.cur(d, Amount)),
                             QVariant::fromValue(c.cur(d, Price)),
                             QVariant::fromValue(c.cur(d, Money))};
    return rowsPacket(d, fields, rows);
}

OleVariant GetWorkerExpendGoodsCollect(ServerContext& ctx, const QString& aStartDate,
                                       const QString& aEndDate, const QString& aStartTime,
                                       const QString& aEndTime, const QString& aShopId,
                                       const QString& aWorkerId, const QString& aMinstrHeadShipIDs)
{
    return perWorkerAndItem(ctx,
                            expendChoice(TWorkerRule::GetWorkerExpendGoodsCollect, aStartDate,
                                         aEndDate, aStartTime, aEndTime, aShopId, aWorkerId,
                                         aMinstrHeadShipIDs),
                            ClockKind::Goods);
}

// Every clock of the period line by line, the technician line's id first (the satisfaction
// card names it); aUserID keeps the lines that user entered.
OleVariant GetConsumeWorker(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                            const QString& aShopID, const QString& aUserID)
{
    static const CatalogueField fields[] = {queryText(u"F_ID", 20),
                                            queryText(u"F_RECEIVEID", 20),
                                            queryTyped(u"F_DATETIME", T::DateTime),
                                            queryText(u"F_SHOPID", 10),
                                            queryText(u"F_ROOMID", 10),
                                            queryText(u"F_HANDBRANDID", 10),
                                            queryText(u"F_WORKERID", 20),
                                            queryText(u"F_SHOWWORKERID", 10),
                                            queryText(u"F_NAME", 20),
                                            queryText(u"F_HEADSHIPNAME", 20),
                                            queryText(u"F_GOODSID", 30),
                                            queryText(u"F_GOODSNAME", 100),
                                            amount(u"F_AMOUNT"),
                                            money(u"F_MONEY"),
                                            money(u"F_DEDUCT"),
                                            count(u"F_ISNAMED"),
                                            count(u"F_ISADDCLOCK"),
                                            queryText(u"F_USERID", 20)};
    const QList<Clock> list = clocks(
        ctx, choiceOf(TWorkerRule::GetConsumeWorker, aStartDate, aEndDate, {}, {}, aShopID, {}));
    const StoreDriver& d = ctx.store.driver();
    QList<QVariantList> rows;
    for (const Clock& c : list) {
        if (!aUserID.trimmed().isEmpty() && c.text(UserId) != aUserID.trimmed())
            continue;
        rows << QVariantList{c.v[LineId],
                             c.v[ReceiveId],
                             c.v[ReceiveTime],
                             c.v[BillShop],
                             c.v[RoomId],
                             c.v[HandBrandId],
                             c.v[WorkerArchive],
                             c.v[WorkerNumber],
                             c.v[WorkerName],
                             c.v[HeadshipName],
                             c.v[GoodsId],
                             c.v[GoodsName],
                             QVariant::fromValue(c.cur(d, Amount)),
                             QVariant::fromValue(c.cur(d, Money)),
                             QVariant::fromValue(c.cur(d, Deduct)),
                             c.v[IsNamed],
                             c.v[IsAddClock],
                             c.v[UserId]};
    }
    return rowsPacket(d, fields, rows);
}

// Per worker: clocks, named clocks, add clocks, amount and performance.
OleVariant GetWorkerQueueAmount(ServerContext& ctx, const QString& aStartDate,
                                const QString& aEndDate, const QString& aStartTime,
                                const QString& aEndTime, const QString& aShopId,
                                const QString& aWorkerId)
{
    std::vector<CatalogueField> fields{queryText(u"F_WORKERID", 20),
                                       queryText(u"F_SHOWWORKERID", 10), queryText(u"F_NAME", 20),
                                       queryText(u"F_HEADSHIPNAME", 20)};
    fields.insert(fields.end(), std::begin(kSumFields), std::end(kSumFields));
    const QList<Clock> list =
        clocks(ctx, choiceOf(TWorkerRule::GetWorkerQueueAmount, aStartDate, aEndDate, aStartTime,
                             aEndTime, aShopId, aWorkerId));
    const auto sums = summed(
        ctx.store.driver(), list, [](const Clock& c) -> QString { return c.text(WorkerNumber); },
        [](const Clock& c) {
            return QVariantList{c.v[WorkerArchive], c.v[WorkerNumber], c.v[WorkerName],
                                c.v[HeadshipName]};
        });
    QList<QVariantList> rows;
    for (const auto& [key, s] : sums)
        rows << s.head + sumCells(s);
    return rowsPacket(ctx.store.driver(), fields, rows);
}

// ---- TMinisterRule ----

Choice foremanChoice(const RpcMethodInfo& method, const QString& aStart, const QString& aEnd,
                     const QString& aShopID, const QString& aForeman)
{
    Choice c = choiceOf(method, aStart, aEnd, {}, {}, aShopID, {});
    c.foreman = aForeman;
    return c;
}

// The clocks a foreman placed, line by line, with the technician's headship and the item's
// start times.
OleVariant foremanLines(ServerContext& ctx, const QList<Clock>& list)
{
    static const CatalogueField fields[] = {queryText(u"F_MINISTERID", 20),
                                            queryText(u"F_MINISTERNAME", 20),
                                            queryText(u"F_RECEIVEID", 20),
                                            queryTyped(u"F_DATETIME", T::DateTime),
                                            queryText(u"F_SHOPID", 10),
                                            queryText(u"F_ROOMID", 10),
                                            queryText(u"F_HANDBRANDID", 10),
                                            queryText(u"F_GOODSID", 30),
                                            queryText(u"F_GOODSNAME", 100),
                                            amount(u"F_AMOUNT"),
                                            money(u"F_MONEY"),
                                            queryText(u"F_WORKERID", 20),
                                            queryText(u"F_SHOWWORKERID", 10),
                                            queryText(u"F_WORKERNAME", 20),
                                            queryText(u"F_WORKERHEADSHIPID", 10),
                                            queryText(u"F_WORKERHEADSHIPNAME", 20),
                                            count(u"F_ISNAMED"),
                                            count(u"F_ISADDCLOCK"),
                                            queryTyped(u"F_STARTDATETIME", T::DateTime),
                                            queryTyped(u"F_ENDDATETIME", T::DateTime),
                                            amount(u"F_STARTTIMES")};
    QHash<QString, QString> names;
    QSqlQuery n = ctx.store.exec(u"SELECT F_ARCHIVESID, F_NAME FROM T_WORKER"_s);
    while (n.next())
        names.insert(n.value(0).toString(), n.value(1).toString());
    const StoreDriver& d = ctx.store.driver();
    QList<QVariantList> rows;
    for (const Clock& c : list) {
        // A clock's start times: a clock that was started counts, one never started does not.
        const bool started = !c.v[StartTime].isNull() && c.v[StartTime].toDateTime().isValid();
        rows << QVariantList{c.v[Foreman],
                             names.value(c.text(Foreman)),
                             c.v[ReceiveId],
                             c.v[ReceiveTime],
                             c.v[BillShop],
                             c.v[RoomId],
                             c.v[HandBrandId],
                             c.v[GoodsId],
                             c.v[GoodsName],
                             QVariant::fromValue(c.cur(d, Amount)),
                             QVariant::fromValue(c.cur(d, Money)),
                             c.v[WorkerArchive],
                             c.v[WorkerNumber],
                             c.v[WorkerName],
                             c.v[HeadshipId],
                             c.v[HeadshipName],
                             c.v[IsNamed],
                             c.v[IsAddClock],
                             c.v[StartTime],
                             c.v[EndTime],
                             QVariant::fromValue(started ? c.cur(d, Amount) : Currency())};
    }
    return rowsPacket(d, fields, rows);
}

QList<Clock> foremanClocks(ServerContext& ctx, const RpcMethodInfo& method, const QString& aStart,
                           const QString& aEnd, const QString& aShopID, const QString& aForeman)
{
    QList<Clock> out;
    for (const Clock& c : clocks(ctx, foremanChoice(method, aStart, aEnd, aShopID, aForeman))) {
        if (!c.text(Foreman).trimmed().isEmpty())
            out << c;
    }
    return out;
}

OleVariant GetMinisterDetail(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                             const QString& aShopID, const QString& aWorkerID)
{
    return foremanLines(ctx, foremanClocks(ctx, TMinisterRule::GetMinisterDetail, aStart, aEnd,
                                           aShopID, aWorkerID));
}

OleVariant GetMinisterAnalysisA(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                                const QString& aShopID, const QString& aMinisterArchiveID)
{
    return foremanLines(ctx, foremanClocks(ctx, TMinisterRule::GetMinisterAnalysisA, aStart, aEnd,
                                           aShopID, aMinisterArchiveID));
}

// Sums of a foreman's clocks by a key of the clock, the foreman's name beside.
template <class KeyOf, class HeadOf>
OleVariant foremanSums(ServerContext& ctx, const QList<Clock>& list,
                       std::vector<CatalogueField> fields, KeyOf keyOf, HeadOf headOf)
{
    fields.insert(fields.end(), std::begin(kSumFields), std::end(kSumFields));
    QList<QVariantList> rows;
    for (const auto& [key, s] : summed(ctx.store.driver(), list, keyOf, headOf))
        rows << s.head + sumCells(s);
    return rowsPacket(ctx.store.driver(), fields, rows);
}

OleVariant GetMinisterStatistics(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                                 const QString& aShopID, const QString& aWorkerID)
{
    return foremanSums(
        ctx,
        foremanClocks(ctx, TMinisterRule::GetMinisterStatistics, aStart, aEnd, aShopID, aWorkerID),
        {queryText(u"F_MINISTERID", 20)}, [](const Clock& c) -> QString { return c.text(Foreman); },
        [](const Clock& c) { return QVariantList{c.v[Foreman]}; });
}

OleVariant GetMinisterAnalysis(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                               const QString& aShopID, const QString& aMinisterArchiveID)
{
    return foremanSums(
        ctx,
        foremanClocks(ctx, TMinisterRule::GetMinisterAnalysis, aStart, aEnd, aShopID,
                      aMinisterArchiveID),
        {queryText(u"F_MINISTERID", 20), queryText(u"F_HEADSHIPID", 10),
         queryText(u"F_HEADSHIPNAME", 20)},
        [](const Clock& c) -> QString { return c.text(Foreman) + u'\x1f' + c.text(HeadshipId); },
        [](const Clock& c) {
            return QVariantList{c.v[Foreman], c.v[HeadshipId], c.v[HeadshipName]};
        });
}

bool isNamed(const Clock& c)
{
    return c.flag(IsNamed);
}

OleVariant GetMinisterNamedStatics(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                                   const QString& aShopID, const QString& aMinisterArchiveID)
{
    return foremanSums(
        ctx,
        only(foremanClocks(ctx, TMinisterRule::GetMinisterNamedStatics, aStart, aEnd, aShopID,
                           aMinisterArchiveID),
             &isNamed),
        {queryText(u"F_MINISTERID", 20), queryText(u"F_WORKERID", 20),
         queryText(u"F_SHOWWORKERID", 10), queryText(u"F_NAME", 20)},
        [](const Clock& c) -> QString { return c.text(Foreman) + u'\x1f' + c.text(WorkerArchive); },
        [](const Clock& c) {
            return QVariantList{c.v[Foreman], c.v[WorkerArchive], c.v[WorkerNumber],
                                c.v[WorkerName]};
        });
}

// The gratis lines of the period's bills that name the foreman.
OleVariant GetMinisterGratistConsume(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                                     const QString& aShopID, const QString& aMinisterArchiveID)
{
    static const CatalogueField fields[] = {queryText(u"F_ID", 20),
                                            queryText(u"F_RECEIVEID", 20),
                                            queryTyped(u"F_DATETIME", T::DateTime),
                                            queryText(u"F_GOODSID", 30),
                                            queryText(u"F_GOODSNAME", 100),
                                            queryText(u"F_GOODSTYPE1NAME", 20),
                                            queryText(u"F_GOODSTYPENAME", 20),
                                            money(u"F_PRICE"),
                                            amount(u"F_AMOUNT"),
                                            queryText(u"F_REMARK", 250),
                                            queryText(u"F_USERID", 20),
                                            queryText(u"F_ROOMID", 10),
                                            queryText(u"F_HANDBRANDID", 10),
                                            queryText(u"F_MINISTERID", 10)};
    const Period p = period(aStart, aEnd);
    QVariantList binds{TimeKeeping::at(ctx.store, p.from), TimeKeeping::at(ctx.store, p.to)};
    QString where = u"r.F_DATETIME >= ? AND r.F_DATETIME <= ? AND "_s +
                    readShops(TMinisterRule::GetMinisterGratistConsume, aShopID)
                        .condition(u"r.F_SHOPID"_s, binds);
    if (!aMinisterArchiveID.trimmed().isEmpty()) {
        where += u" AND x.F_MINISTERID = ?"_s;
        binds << aMinisterArchiveID.trimmed();
    } else {
        where += u" AND x.F_MINISTERID IS NOT NULL AND x.F_MINISTERID <> ''"_s;
    }
    QSqlQuery q = ctx.store.exec(
        u"SELECT x.F_ID, x.F_RECEIVEID, r.F_DATETIME, x.F_GOODSID, "
        u"COALESCE(NULLIF(x.F_GOODSNAME, ''), g.F_NAME), t1.F_NAME, t.F_NAME, x.F_PRICE, "
        u"x.F_AMOUNT, x.F_REMARK, r.F_USERID, r.F_ROOMID, r.F_HANDBRANDID, x.F_MINISTERID "
        u"FROM T_GRATISTCONSUME x JOIN T_RECEIVE r ON r.F_ID = x.F_RECEIVEID "
        u"LEFT JOIN T_GOODS g ON g.F_ID = x.F_GOODSID "
        u"LEFT JOIN T_GOODSTYPE1 t1 ON t1.F_ID = g.F_GOODSTYPE1ID "
        u"LEFT JOIN T_GOODSTYPE t ON t.F_ID = g.F_GOODSTYPEID WHERE "_s +
            where + u" ORDER BY r.F_DATETIME, x.F_ID"_s,
        binds);
    const StoreDriver& d = ctx.store.driver();
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < 14; ++i)
            row << q.value(i);
        row[7] = QVariant::fromValue(d.readMoney(q.value(7)).value_or(Currency()));
        row[8] = QVariant::fromValue(d.readMoney(q.value(8)).value_or(Currency()));
        rows << row;
    }
    return rowsPacket(d, fields, rows);
}

} // namespace
} // namespace worker_performance

void registerWorkerPerformance(RpcDispatcher& d)
{
    using namespace worker_performance;
    namespace W = TWorkerRule;
    namespace M = TMinisterRule;
    ServerClass(d)
        .method(W::GetWorkerDetial, &GetWorkerDetial)
        .method(W::GetWorkerService, &GetWorkerService)
        .method(W::GetWorkerServiceNamed, &GetWorkerServiceNamed)
        .method(W::GetWorkerGoods, &GetWorkerGoods)
        .method(W::GetWorkerSuppleMent, &GetWorkerSuppleMent)
        .method(W::GetWorkerSatisfied, &GetWorkerSatisfied)
        .method(W::GetWorkerExpendGoods, &GetWorkerExpendGoods)
        .method(W::GetWorkerExpendGoodsCollect, &GetWorkerExpendGoodsCollect)
        .method(W::GetConsumeWorker, &GetConsumeWorker)
        .method(W::GetWorkerQueueAmount, &GetWorkerQueueAmount)
        .method(M::GetMinisterDetail, &GetMinisterDetail)
        .method(M::GetMinisterStatistics, &GetMinisterStatistics)
        .method(M::GetMinisterAnalysis, &GetMinisterAnalysis)
        .method(M::GetMinisterNamedStatics, &GetMinisterNamedStatics)
        .method(M::GetMinisterAnalysisA, &GetMinisterAnalysisA)
        .notSupported(M::GetMinisterNamedStaticsA)
        .method(M::GetMinisterGratistConsume, &GetMinisterGratistConsume);
}
