#include "Rules.h"
#include "WorkerQueueRules.h"
#include "WorkerQueueStore.h"

#include "core/ServerContext.h"
#include "methods/BossRestRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "dataset/DataPacket.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

// The owner's remote service (docs/server/queue.md). The reservation window reads the technicians'
// states; every other method has no caller yet and answers "not supported" rather than invent
// what its callers would read.
namespace boss_rest_rule {
namespace {

using T = CatalogueFieldType;

// The technician state rows, in the field order the reservation window copies.
const std::array<CatalogueField, 31>& stateFields()
{
    static const std::array<CatalogueField, 31> fields = {
        queryText(u"F_WORKERID", 10),
        queryText(u"F_WORKERNAME", 20),
        queryText(u"f_headshipid", 10),
        queryText(u"F_HEADSHIPNAME", 50),
        queryText(u"F_SEX", 10),
        queryTyped(u"F_WORKERSTATE", T::Integer),
        queryTyped(u"F_CURRENTINDEX", T::Integer),
        queryTyped(u"F_ORIGINALINDEX", T::Integer),
        queryTyped(u"F_REMAINSECOND", T::Integer),
        queryTyped(u"F_ISTHEWATCH", T::Integer),
        queryText(u"F_SCHEDULEID", 20),
        queryText(u"f_workerroomid", 10),
        queryTyped(u"F_NAMEDAMOUNT", T::Integer),
        queryTyped(u"F_NONAMEDAMOUNT", T::Integer),
        queryTyped(u"F_ADDCLOCKAMOUNT", T::Integer),
        queryTyped(u"F_ADDWORKERAMOUNT", T::Integer),
        queryTyped(u"F_ADDCLOCK_AND_NAMED_AMOUNT", T::Integer),
        queryTyped(u"F_AMERCEAMOUNT", T::Integer),
        queryText(u"F_ShowWORKERID", 10),
        queryText(u"F_QUEUEHEADSHIPID", 10),
        queryText(u"F_WAITROOMID", 100),
        queryText(u"F_MINENDDATETIME", 20),
        queryText(u"F_STARTDATETIME", 20),
        queryText(u"F_DESTINETIME", 20),
        queryText(u"F_AWOKEINFO", 50),
        queryText(u"F_ROOMID", 10),
        queryText(u"F_AWOKE", 100),
        queryText(u"F_ISWORKED", 10),
        queryText(u"F_HEADSHIPFLAG", 10),
        queryText(u"F_CURENDDATETIME", 20),
        queryText(u"F_CURWORKERSTATE", 10),
    };
    return fields;
}

// The clocks a technician was counted in the queue day (the shop's current records).
struct Counts
{
    int named = 0;
    int queued = 0;
    int added = 0;
    int overtime = 0;
    int addedAndNamed = 0;
    int penalties = 0;

    Counts& operator+=(const Counts& o)
    {
        named += o.named;
        queued += o.queued;
        added += o.added;
        overtime += o.overtime;
        addedAndNamed += o.addedAndNamed;
        penalties += o.penalties;
        return *this;
    }
};

QString workerKey(const QString& worker, const QString& headship)
{
    return worker + u'\x1f' + headship;
}

// Per technician and headship. A clock on a line both added and named counts there alone,
// whichever kind its record got; the station adds it to the named ones by its setting.
QHash<QString, Counts> dayCounts(Store& store, const QString& shop)
{
    QSqlQuery q =
        store.exec(u"SELECT s.F_WORKERID, s.F_HEADSHIPID, s.F_QUEUESTATE, s.F_TYPE, w.F_ISNAMED, "
                   u"w.F_ISADDCLOCK FROM T_WORKERQUEUESTATISTICS s LEFT JOIN T_CONSUMEWORKER w ON "
                   u"w.F_ID = s.F_CONSUMEWORKERID WHERE s.F_SHOPID = ? OR s.F_SHOPID IS NULL OR "
                   u"s.F_SHOPID = ''"_s,
                   {shop});
    QHash<QString, Counts> out;
    while (q.next()) {
        Counts& c = out[workerKey(q.value(0).toString(), q.value(1).toString())];
        const int kind = q.value(2).toInt();
        const bool clock = kind == 2 || kind == 3 || kind == 6 || kind == 7;
        if (kind == 5)
            ++c.penalties;
        if (!clock)
            continue;
        if (q.value(3).toString().trimmed() == u"加班")
            ++c.overtime;
        if ((kind == 3 || kind == 6) && q.value(4).toInt() == 1 && q.value(5).toInt() == 1)
            ++c.addedAndNamed;
        else if (kind == 3)
            ++c.named;
        else if (kind == 6)
            ++c.added;
        else if (kind == 2)
            ++c.queued;
    }
    return out;
}

QString stamp(const QDateTime& t)
{
    return t.toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// One row per technician of the shop's rotation (his first headship), or per technician and
// headship with pvShowWithHeadShip; the queue view's fields (the boards' own read), the room
// of his running clock and the rooms he was sent to and has not started in, and his clocks
// of the queue day.
OleVariant GetWorkerState(ServerContext& ctx, const QString& aShopId, bool pvShowWithHeadShip)
{
    const QString shop = readShop(TBossRestRule::GetWorkerState, aShopId);
    const auto view = DeltaSave::packetIn(WorkerQueueBoardCalls::stateView(ctx, shop, true));
    const QList<WorkerQueueStore::OpenLine> lines =
        WorkerQueueStore::openLines(ctx.store, shop, QString());
    const QHash<QString, Counts> counts = dayCounts(ctx.store, shop);
    const QDateTime now = Clock::currentDateTime();
    // The item's clock length (T_GOODS.F_STARTTIMES minutes, a decimal) in seconds.
    QHash<QString, qint64> clockSeconds;
    const auto secondsOf = [&](const QString& goods) {
        if (!clockSeconds.contains(goods)) {
            QSqlQuery q =
                ctx.store.exec(u"SELECT F_STARTTIMES FROM T_GOODS WHERE F_ID = ?"_s, {goods});
            clockSeconds.insert(goods, q.next() ? std::llround(q.value(0).toDouble() * 60) : 0);
        }
        return clockSeconds.value(goods);
    };

    const auto field = [&](int r, QStringView name) {
        return view->value(r, view->fieldIndex(name));
    };
    QSet<QString> seen;
    QList<QVariantList> out;
    for (int r = 0; view && r < view->recordCount(); ++r) {
        const QString worker = field(r, u"F_WORKERID").toString();
        const QString headship = field(r, u"F_HEADSHIPID").toString();
        if (!pvShowWithHeadShip && seen.contains(worker))
            continue;
        seen.insert(worker);
        Counts c;
        if (pvShowWithHeadShip) {
            c = counts.value(workerKey(worker, headship));
        } else {
            for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
                if (it.key().startsWith(worker + u'\x1f'))
                    c += it.value();
            }
        }
        // His running clock is his last started line, as the view takes it.
        const WorkerQueueStore::OpenLine* running = nullptr;
        QStringList waiting;
        for (const WorkerQueueStore::OpenLine& l : lines) {
            if (l.workerId != worker)
                continue;
            if (l.started)
                running = &l;
            else if (!waiting.contains(l.roomId))
                waiting << l.roomId;
        }
        const bool onClock = field(r, u"F_WORKERSTATE").toInt() == 2 && running;
        QVariant start, end;
        if (onClock) {
            const QDateTime started = now.addSecs(-field(r, u"F_GlomSecond").toInt());
            start = stamp(started);
            if (const qint64 length = secondsOf(running->goodsId); length > 0)
                end = stamp(started.addSecs(length));
        }
        const QVariant room = onClock ? QVariant(running->roomId) : QVariant();
        const QVariant none;
        out << QVariantList{worker,
                            field(r, u"F_WORKERNAME").toString(),
                            headship,
                            field(r, u"F_HEADSHIPNAME").toString(),
                            field(r, u"F_SEX").toString(),
                            field(r, u"F_WORKERSTATE").toInt(),
                            field(r, u"F_CURRENTINDEX").toInt(),
                            field(r, u"F_ORIGINALINDEX").toInt(),
                            field(r, u"F_REMAINSECOND").toInt(),
                            field(r, u"F_ISTHEWATCH").toInt(),
                            field(r, u"F_SCHEDULEID").toString(),
                            room,
                            c.named,
                            c.queued,
                            c.added,
                            c.overtime,
                            c.addedAndNamed,
                            c.penalties,
                            field(r, u"F_ShowWORKERID").toString(),
                            headship,
                            waiting.join(u','),
                            end,
                            start,
                            none,
                            none,
                            room,
                            field(r, u"F_AWOKE").toString(),
                            none,
                            field(r, u"F_HEADSHIPFLAG").toString(),
                            end,
                            none};
    }
    return rowsPacket(ctx.store.driver(), stateFields(), out);
}

} // namespace
} // namespace boss_rest_rule

void registerBossRestRule(RpcDispatcher& d)
{
    using namespace boss_rest_rule;
    ServerClass(d)
        .notSupported(TBossRestRule::EchoString)
        .notSupported(TBossRestRule::GetRoom)
        .notSupported(TBossRestRule::GetHandBrand)
        .notSupported(TBossRestRule::GetShopList)
        .method(TBossRestRule::GetWorkerState, &GetWorkerState)
        .notSupported(TBossRestRule::DeleteAndroidMonitorConfiByID)
        .notSupported(TBossRestRule::GetAndroidMonitorConfig)
        .notSupported(TBossRestRule::GetAndroidMonitorConfigById)
        .notSupported(TBossRestRule::SaveAndroidMonitorConfig)
        .notSupported(TBossRestRule::SaveAndroidMonitorConfigLocal)
        .notSupported(TBossRestRule::DownLoadAndroidMonitorConfig)
        .notSupported(TBossRestRule::UploadAndroidMonitorConfig);
}
