#include "BillMarks.h"
#include "BillStore.h"
#include "RuleTransaction.h"

#include "core/ServerContext.h"
#include "methods/RemindSchemeRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

// Remind schemes raise reminders for the rooms of open bills; reminders are
// closed or postponed from the boards; time-outs are read by the background
// service (docs/station/bill-marks-and-reminders.md).
namespace remind_scheme_rule {
namespace {

using BillMarks::CallOpen;

// A scheme's rooms are a quoted list the reminders read back as bound ids; a list that
// cannot be read (a room id with a quote in it, say) is refused here rather than name no
// room later.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg)
{
    RuleTransaction::save(ctx.store, oErrorCount, oErrorMsg, [&] {
        const auto packet = DeltaSave::packetIn(aDelta);
        if (!packet)
            return;
        if (const int rooms = packet->fieldIndex(u"F_ROOMID"); rooms >= 0)
            DeltaSave::forEachChange(*packet, [&](dataset::RecordStatus s, int r, int) {
                if (s != dataset::RecordStatus::Deleted && !packet->isNull(r, rooms))
                    parseInList(packet->value(r, rooms).toString(), u"房间"_s);
            });
        DeltaSave::applyDelta(ctx.store, u"T_REMINDSCHEME"_s, *packet);
    });
    oErrorCount = oErrorCount == 0 ? 0 : 1;
}

// The words of a scheme's kind when it has no text of its own: 0 tea, 1
// check, 2 urge the bill (the boards know the last by "催单").
QString defaultMessage(int kind)
{
    switch (kind) {
    case 0:
        return u"茶水"_s;
    case 1:
        return u"检查"_s;
    case 2:
        return u"催单"_s;
    default:
        return u"提醒"_s;
    }
}

QList<const CatalogueField*> remindFields()
{
    static const CatalogueField fields[] = {
        {.name = u"F_TYPE"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_ROOMID"_s, .size = 10},
        {.name = u"F_MSG"_s, .size = 200},
        {.name = u"F_SHOWID"_s, .size = 10},
    };
    static const QList<const CatalogueField*> list = {&fields[0], &fields[1], &fields[2],
                                                      &fields[3]};
    return list;
}

struct Scheme
{
    int id = 0;
    int kind = 0;
    QString message;
    int first = 0;
    int interval = 0;
    QStringList rooms; // empty: every room of the shop
    bool anyRoom = true;
};

struct OpenBill
{
    QString id, room, show;
    QDateTime opened;
    bool teaPaused = false;
    qint64 openedMs = 0;
};

// The schemes known to have raised for each open bill of a shop, per
// database: kept between the service's calls, for pairs that stay so.
class RaisedPairs
{
public:
    static QHash<QString, QSet<int>> take(const QString& key)
    {
        QMutexLocker lock(&mutex());
        return cache().take(key);
    }
    static void put(const QString& key, QHash<QString, QSet<int>> pairs)
    {
        QMutexLocker lock(&mutex());
        cache().insert(key, std::move(pairs));
    }

private:
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    static QHash<QString, QHash<QString, QSet<int>>>& cache()
    {
        static QHash<QString, QHash<QString, QSet<int>>> c;
        return c;
    }
};

QString raisedCacheKey(const Store& s, const QString& shop)
{
    const StoreSettings& st = s.settings();
    return (st.driver == StoreSettings::Driver::Sqlite
                ? st.file
                : u"%1:%2/%3"_s.arg(st.host).arg(st.port).arg(st.database)) +
           u'|' + shop;
}

// A scheme raises for a bill of its room (or of any room), tea reminders not
// while the room's automatic tea is paused.
bool schemeApplies(const Scheme& sc, const OpenBill& b)
{
    return (sc.anyRoom || sc.rooms.contains(b.room)) && !(sc.kind == 0 && b.teaPaused);
}

// The scheme window keeps a scheme's rooms as a quoted comma list ('R01','R02'); a list
// that cannot be read names no room, rather than every room of the shop.
void readSchemeRooms(Scheme& sc, const QString& stored)
{
    if (stored.trimmed().isEmpty())
        return;
    sc.anyRoom = false;
    try {
        sc.rooms = parseInList(stored, u"房间"_s);
    } catch (const Exception&) {
        sc.rooms.clear();
    }
}

// The text of a reminder: the template's "[房间]" stands for the room's number.
QString schemeMessage(const Scheme& sc, const OpenBill& b)
{
    QString text = sc.message;
    return text.replace(u"[房间]"_s, b.show.isEmpty() ? b.room : b.show, Qt::CaseInsensitive);
}

// Raises the reminders the shop's schemes make due now and answers them,
// with those whose postponement ran out; Null when there is none.
bool AutoPrccessRemind(ServerContext& ctx, const QString& aShopID, OleVariant& oRemindBill)
{
    oRemindBill = OleVariant();
    readShop(TRemindSchemeRule::AutoPrccessRemind, aShopID);
    Store& s = ctx.store;
    const QDateTime now = Clock::currentDateTime();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    QList<Scheme> schemes;
    {
        QSqlQuery q = s.exec(u"SELECT F_AUTOID, F_TYPE, F_MSGMASTERPLATE, F_FIRSTMINUTE, "
                             u"F_INTERVALMINUTE, F_ROOMID FROM T_REMINDSCHEME WHERE F_SHOPID = ? "
                             u"AND F_STATE = 1 ORDER BY F_AUTOID"_s,
                             {aShopID});
        while (q.next()) {
            Scheme sc;
            sc.id = q.value(0).toInt();
            sc.kind = q.value(1).toInt();
            sc.message = q.value(2).toString().trimmed();
            sc.first = qMax(q.value(3).toInt(), 0);
            sc.interval = qMax(q.value(4).toInt(), 0);
            readSchemeRooms(sc, q.value(5).toString());
            if (sc.message.isEmpty())
                sc.message = defaultMessage(sc.kind);
            // A first time of 0 is not used: the first reminder comes one
            // interval after the bill was opened; a scheme with neither never
            // falls due.
            if (sc.first <= 0)
                sc.first = sc.interval;
            if (sc.first <= 0)
                continue;
            schemes << sc;
        }
    }
    QList<OpenBill> bills;
    if (!schemes.isEmpty()) {
        QSqlQuery q = s.exec(u"SELECT r.F_ID, r.F_ROOMID, rm.F_SHOWID, r.F_DATETIME, "
                             u"COALESCE(rm.F_ISAUTOTEAREMIND, 1) FROM T_RECEIVE r JOIN T_ROOM rm "
                             u"ON rm.F_ID = r.F_ROOMID WHERE r.F_SHOPID = ? AND "_s +
                                 BillStore::openBill(u"r"_s) + u" ORDER BY r.F_ID"_s,
                             {aShopID});
        while (q.next()) {
            bills << OpenBill{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              storedDateTime(q.value(3)), q.value(4).toInt() == 0};
            if (bills.last().opened.isValid())
                bills.last().openedMs = bills.last().opened.toMSecsSinceEpoch();
        }
    }
    // What has been raised for the open bills, without reading every
    // reminder they carry (a bill of a long stay has one per scheme and
    // repeat, and the service asks every second): a scheme and bill once
    // seen with a reminder stay so, since reminders are never deleted and
    // never change their scheme, bill or shop, so only the pairs not known
    // yet that could fall due are looked up (another server's reminders are
    // found there); the pairs whose reminders are all closed, the only ones
    // that can repeat, are read with their last time from the closed ones.
    QList<QSet<int>> raised(bills.size());
    QList<QHash<int, QDateTime>> closed(bills.size());
    if (!bills.isEmpty()) {
        const QString cacheKey = raisedCacheKey(s, aShopID);
        const QHash<QString, QSet<int>> known = RaisedPairs::take(cacheKey);
        QHash<QString, qsizetype> indexOf;
        QStringList unknown;
        for (qsizetype i = 0; i < bills.size(); ++i) {
            const OpenBill& b = bills[i];
            indexOf.insert(b.id, i);
            raised[i] = known.value(b.id);
            if (!b.opened.isValid())
                continue;
            for (const Scheme& sc : std::as_const(schemes)) {
                if (schemeApplies(sc, b) && !raised[i].contains(sc.id) &&
                    b.openedMs + qint64(sc.first) * 60000 <= nowMs) {
                    unknown << b.id;
                    break;
                }
            }
        }
        if (!unknown.isEmpty()) {
            QVariantList binds;
            const QString in = BillStore::marks(unknown, binds);
            binds << aShopID;
            QSqlQuery q = s.exec(u"SELECT DISTINCT F_SCHEMEID, F_RECEIVEID FROM T_RCCALL WHERE "
                                 u"F_RECEIVEID IN ("_s +
                                     in + u") AND F_TYPE = 1 AND F_SHOPID = ?"_s,
                                 binds);
            while (q.next()) {
                const auto at = indexOf.constFind(q.value(1).toString());
                if (at != indexOf.constEnd())
                    raised[*at].insert(q.value(0).toInt());
            }
        }
        QVariantList binds;
        QStringList open;
        for (const OpenBill& b : std::as_const(bills))
            open << b.id;
        const QString receives = BillStore::marks(open, binds);
        binds << aShopID;
        // States are 0 (open), 1 and 2: a reminder is closed when above 0.
        QSqlQuery q = s.exec(
            u"SELECT c.F_SCHEMEID, c.F_RECEIVEID, MAX(c.F_DATETIME) FROM T_RCCALL c WHERE "
            u"c.F_RECEIVEID IN ("_s +
                receives +
                u") AND c.F_STATE > 0 AND c.F_TYPE = 1 AND c.F_SHOPID = ? AND NOT EXISTS "
                u"(SELECT 1 FROM T_RCCALL o WHERE o.F_RECEIVEID = c.F_RECEIVEID AND "
                u"(o.F_STATE = 0 OR o.F_STATE IS NULL) AND o.F_SCHEMEID = c.F_SCHEMEID AND "
                u"o.F_TYPE = 1 AND o.F_SHOPID = c.F_SHOPID) GROUP BY c.F_RECEIVEID, c.F_SCHEMEID"_s,
            binds);
        while (q.next()) {
            const auto at = indexOf.constFind(q.value(1).toString());
            if (at == indexOf.constEnd())
                continue;
            raised[*at].insert(q.value(0).toInt());
            closed[*at].insert(q.value(0).toInt(), storedDateTime(q.value(2)));
        }
        QHash<QString, QSet<int>> keep;
        for (qsizetype i = 0; i < bills.size(); ++i) {
            if (!raised[i].isEmpty())
                keep.insert(bills[i].id, raised[i]);
        }
        RaisedPairs::put(cacheKey, std::move(keep));
    }
    // What falls due now: new reminders, and postponed ones whose minutes ran
    // out. Nothing due writes nothing (the background service asks every few
    // seconds).
    QList<QVariantList> raise;
    QList<QVariantList> out;
    for (const Scheme& sc : std::as_const(schemes)) {
        for (qsizetype i = 0; i < bills.size(); ++i) {
            const OpenBill& b = bills[i];
            if (!schemeApplies(sc, b) || !b.opened.isValid())
                continue;
            // Milliseconds since the epoch: the same instants as adding seconds
            // to the times, without a time-zone look-up per pair.
            qint64 due = 0;
            if (!raised[i].contains(sc.id)) {
                due = b.openedMs + qint64(sc.first) * 60000;
            } else {
                const auto last = closed[i].constFind(sc.id);
                if (last == closed[i].constEnd() || sc.interval <= 0 || !last->isValid())
                    continue;
                due = last->toMSecsSinceEpoch() + qint64(sc.interval) * 60000;
            }
            if (due > nowMs)
                continue;
            const QString message = schemeMessage(sc, b);
            raise << QVariantList{BillMarks::newKey(), aShopID, b.room, b.id, sc.kind,
                                  sc.id, message.left(200), now};
            out << QVariantList{sc.kind, b.room, message, b.show};
        }
    }
    {
        QSqlQuery q = s.exec(u"SELECT c.F_KIND, c.F_ROOMID, c.F_MSG, rm.F_SHOWID FROM T_RCCALL c "
                             u"LEFT JOIN T_ROOM rm ON rm.F_ID = c.F_ROOMID WHERE c.F_SHOPID = ? "
                             u"AND c.F_STATE = 0 AND c.F_DUETIME IS NOT NULL AND c.F_DUETIME <= ? "
                             u"ORDER BY c.F_DATETIME, c.F_ID"_s,
                             {aShopID, now});
        while (q.next())
            out << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3)};
    }
    if (out.isEmpty())
        return true;
    StoreTransaction t(s);
    QSqlQuery insert = s.prepare(
        u"INSERT INTO T_RCCALL (F_ID, F_SHOPID, F_ROOMID, F_RECEIVEID, F_TYPE, F_KIND, "
        u"F_SCHEMEID, F_MSG, F_DATETIME, F_STATE) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, 0)"_s);
    for (const QVariantList& values : std::as_const(raise)) {
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i, values[i]);
        s.run(insert);
    }
    s.exec(u"UPDATE T_RCCALL SET F_DUETIME = NULL WHERE F_SHOPID = ? AND F_STATE = 0 AND "
           u"F_DUETIME IS NOT NULL AND F_DUETIME <= ?"_s,
           {aShopID, now});
    t.commit();
    oRemindBill = OleVariant(packetOf(s.driver(), remindFields(), out));
    BillMarks::changed(ctx, aShopID);
    return true;
}

// Ends (aMinute 0) or postpones the room's open reminders: kind 0 names all
// of them, 1 the check reminders, 2 the urging ones. Each is noted.
bool CancelrccessRemindState(ServerContext& ctx, const QString& aRoomID, int aType, int aMinute)
{
    if (aType < 0 || aType > 2 || aMinute < 0)
        return false;
    Store& s = ctx.store;
    const QDateTime now = Clock::currentDateTime();
    QString where = u"c.F_ROOMID = ? AND c.F_TYPE = 1 AND c.F_STATE = 0"_s;
    QVariantList binds{aRoomID};
    if (aType != 0) {
        where += u" AND c.F_KIND = ?"_s;
        binds << aType;
    }
    QStringList shops;
    {
        StoreTransaction t(s);
        QSqlQuery q = s.exec(u"SELECT c.F_ID, c.F_SHOPID, c.F_KIND, c.F_MSG, rm.F_SHOWID FROM "
                             u"T_RCCALL c LEFT JOIN T_ROOM rm ON rm.F_ID = c.F_ROOMID WHERE "_s +
                                 where,
                             binds);
        QList<QVariantList> found;
        while (q.next())
            found << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
        q.finish();
        for (const QVariantList& c : std::as_const(found)) {
            if (aMinute > 0)
                s.exec(u"UPDATE T_RCCALL SET F_DUETIME = ? WHERE F_ID = ?"_s,
                       {now.addSecs(qint64(aMinute) * 60), c[0]});
            else
                s.exec(u"UPDATE T_RCCALL SET F_STATE = 1, F_ENDDATETIME = ? WHERE F_ID = ?"_s,
                       {now, c[0]});
            s.exec(u"INSERT INTO T_REMINDNOTES (F_ID, F_DATETIME, F_SHOPID, F_ROOMID, "
                   u"F_ROOMSHOWID, F_TYPE, F_MSG, F_MINUTE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   {BillMarks::newKey(), now, c[1], aRoomID, c[4], c[2], c[3], aMinute});
            if (!shops.contains(c[1].toString()))
                shops << c[1].toString();
        }
        t.commit();
    }
    // The stations' boards hear of it from here: the callers tell nobody.
    for (const QString& shop : std::as_const(shops))
        BillMarks::changed(ctx, shop);
    return true;
}

OleVariant GetRemindNotes(ServerContext& ctx, const QString& aStartDateTime,
                          const QString& aEndDateTime, const QString& aShopID,
                          const QString& aWorkerID)
{
    QVariantList binds;
    QString where = u"F_SHOPID IN ("_s + BillMarks::listMarks(aShopID, binds, u"分店"_s) +
                    u") AND F_DATETIME >= ? AND F_DATETIME <= ?"_s;
    binds << BillStore::dateBound(aStartDateTime, false)
          << BillStore::dateBound(aEndDateTime, true);
    if (!aWorkerID.trimmed().isEmpty()) {
        where += u" AND F_WORKERID = ?"_s;
        binds << aWorkerID.trimmed();
    }
    return BillMarks::tableRows(ctx, u"T_REMINDNOTES"_s, where, binds, u"F_DATETIME, F_ID"_s);
}

// Rooms whose open tea bill waits aTeaMinute minutes or more (F_TYPE 0) and
// rooms whose call from the room waits aCallMinute or more (F_TYPE 1); 0
// leaves that kind out.
OleVariant GetTimeOutBill(ServerContext& ctx, const QString& aShopID, int aTeaMinute,
                          int aCallMinute)
{
    static const CatalogueField fields[] = {
        {.name = u"F_TYPE"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_ROOMID"_s, .size = 10},
    };
    static const QList<const CatalogueField*> list = {&fields[0], &fields[1]};
    const QDateTime now = Clock::currentDateTime();
    QList<QVariantList> rows;
    if (aTeaMinute > 0) {
        QSqlQuery q = ctx.store.exec(
            u"SELECT DISTINCT COALESCE(t.F_ROOMID, r.F_ROOMID) FROM T_TEABILL t JOIN T_RECEIVE r "
            u"ON r.F_ID = t.F_RECEIVEID WHERE r.F_SHOPID = ? AND t.F_ENDDATETIME IS NULL AND "
            u"t.F_STARTDATETIME <= ? AND "_s +
                BillStore::openBill(u"r"_s) + u" ORDER BY 1"_s,
            {aShopID, now.addSecs(-qint64(aTeaMinute) * 60)});
        while (q.next())
            if (!q.value(0).toString().isEmpty())
                rows << QVariantList{0, q.value(0)};
    }
    if (aCallMinute > 0) {
        QSqlQuery q = ctx.store.exec(
            u"SELECT DISTINCT F_ROOMID FROM T_RCCALL WHERE F_SHOPID = ? AND F_TYPE = 0 AND "
            u"F_STATE = 0 AND F_DATETIME <= ? ORDER BY F_ROOMID"_s,
            {aShopID, now.addSecs(-qint64(aCallMinute) * 60)});
        while (q.next())
            rows << QVariantList{1, q.value(0)};
    }
    return OleVariant(packetOf(ctx.store.driver(), list, rows));
}

} // namespace
} // namespace remind_scheme_rule

// GetByShopID is one of the master-data getters; AsyncNotifyGenerateRoom is
// registered with the other room services.
void registerRemindSchemeRule(RpcDispatcher& d)
{
    using namespace remind_scheme_rule;
    namespace S = TRemindSchemeRule;
    ServerClass(d)
        .method(S::Save, &Save)
        .method(S::AutoPrccessRemind, &AutoPrccessRemind)
        .method(S::CancelrccessRemindState, &CancelrccessRemindState)
        .notSupported(S::SaveRemindNotes)
        .method(S::GetRemindNotes, &GetRemindNotes)
        .notSupported(S::UpdateCleanBill)
        .method(S::GetTimeOutBill, &GetTimeOutBill);
}
