/*
 * Chooses which technician goes to a guest, records that he was sent, and moves a line from one
 * technician to another. Reads become a set of pick facts, QueueRotation::pick chooses from the
 * shop's rows, and the result goes back through the store inside one transaction. The manual and
 * the automatic change share pickFacts and moveLine, and both work inside WorkerQueueChange::run,
 * whose callback edits the rows it is given and returns false to refuse. The remaining calls read
 * lines of bills and return packets or single values without changing the queue. Business refusals
 * come back as false with a message, while an unusable argument can throw.
 */
#include "BillStore.h"
#include "Rules.h"
#include "WorkerQueueRules.h"
#include "WorkerQueueStore.h"

#include "core/ServerContext.h"
#include "methods/WorkerQueueRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// Dispatch: the pick, the mark, the change of technicians on running clocks
// and the lists of sent technicians (docs/station/queue-rotation.md).
namespace worker_queue_dispatch_rule {
namespace {

using QueueRotation::Row;
namespace Q = QueueRotation;
namespace S = WorkerQueueStore;

// Technicians who must not be sent to this bill, gathered from the lists on its lines.
// F_DONTWORKER holds ids parted by commas, with or without single quotes: "'1001', 1002," gives
// 1001 and 1002, the empty last part being dropped. A blank bill id gives an empty set, which
// excludes nobody.
QSet<QString> dontSendOf(Store& store, const QString& receive)
{
    QSet<QString> out;
    if (receive.trimmed().isEmpty())
        return out;
    QSqlQuery q = store.exec(u"SELECT w.F_DONTWORKER FROM T_CONSUMEWORKER w "
                             u"JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID WHERE c.F_RECEIVEID = ? "
                             u"AND w.F_DONTWORKER IS NOT NULL AND w.F_DONTWORKER <> ''"_s,
                             {receive.trimmed()});
    while (q.next()) {
        for (const QString& part : q.value(0).toString().split(u',')) {
            QString id = part.trimmed();
            // A lone quote is both the first and the last character, so the length is checked
            // before one character is cut from each end.
            if (id.size() >= 2 && id.startsWith(u'\'') && id.endsWith(u'\''))
                id = id.mid(1, id.size() - 2);
            if (!id.isEmpty())
                out.insert(id);
        }
    }
    return out;
}

// Technicians entered as unable to do this product. An entry without a headship or without a shop
// counts for every headship or shop, hence the null and empty tests beside each equality. Without
// a product nobody is excluded.
QSet<QString> cannotDo(Store& store, const QString& shop, const QString& headship,
                       const QString& goods)
{
    QSet<QString> out;
    if (goods.trimmed().isEmpty())
        return out;
    QSqlQuery q = store.exec(u"SELECT F_WORKERID FROM T_WORKERSKILL WHERE F_unGOODSID = ? AND "
                             u"(F_HEADSHIPID = ? OR F_HEADSHIPID IS NULL OR F_HEADSHIPID = '') AND "
                             u"(F_SHOPID = ? OR F_SHOPID IS NULL OR F_SHOPID = '')"_s,
                             {goods.trimmed(), headship, shop});
    while (q.next())
        out.insert(q.value(0).toString());
    return out;
}

// Collects what Q::pick needs besides the rows, so that the choice itself works on plain values.
// Callers pass rows read in the same transaction; facts taken at another moment could disagree
// with them about who is busy or reserved.
Q::PickFacts pickFacts(Store& store, const QString& shop, const QList<Row>& rows,
                       const QString& receive, const QString& headship, const QString& goods,
                       const QDateTime& now)
{
    Q::PickFacts facts;
    facts.workers = S::workers(store, rows);
    facts.busy = S::busyWorkers(store, shop);
    facts.reserved = S::reserved(store, shop, now);
    facts.dontSend = dontSendOf(store, receive);
    facts.cannotDoGoods = cannotDo(store, shop, headship, goods);
    facts.dynamic = S::isDynamic(store, shop);
    facts.useTheWatch = S::parameterOn(store, shop, u"IsUseTheWatch"_s);
    // Only the time of day goes into the facts; the reservations above are read with the full date
    // and time.
    facts.now = now.time();
    return facts;
}

// Picks the next technician and reserves him for the bill in one transaction. It does not mark him
// as sent; that is left to MarkWorkStateyWorkerId or moveLine, which also release the reservation.
QString GetFirstWorkerByHeadShip(ServerContext& ctx, const QString& aReceiveID,
                                 const QString& aShopId, const QString& aHeadShipId,
                                 const QString& aSex, int aHeadShipTrait, const QString& aGoodsId)
{
    const QString shop = readShop(TWorkerQueueRule::GetFirstWorkerByHeadShip, aShopId);
    const QDateTime now = Clock::currentDateTime();
    StoreTransaction t(ctx.store);
    // The lock comes before the rows and reservations are read. Two stations picking at the same
    // moment would otherwise read the same queue and could both be given the same technician.
    S::lockShop(ctx.store, shop);
    const QList<Row> rows = S::shopRows(ctx.store, shop);
    const Q::PickFacts facts =
        pickFacts(ctx.store, shop, rows, aReceiveID, aHeadShipId.trimmed(), aGoodsId, now);
    const QString chosen =
        Q::pick(rows, {aHeadShipId.trimmed(), aSex.trimmed(), aHeadShipTrait, aGoodsId}, facts);
    // With nobody to send there is nothing to reserve, and the caller gets an empty string rather
    // than an error.
    if (!chosen.isEmpty())
        S::reserve(ctx.store, shop, chosen, aReceiveID.trimmed(), now);
    t.commit();
    return chosen;
}

// Marks the technician as sent and drops his reservation. The result is true when the change went
// through and he has at least one row in this shop's queue; for an unknown id the callback returns
// false.
bool MarkWorkStateyWorkerId(ServerContext& ctx, const QString& aShopID, const QString& aWorkerID)
{
    const QString shop = readShop(TWorkerQueueRule::MarkWorkStateyWorkerId, aShopID);
    const QString worker = aWorkerID.trimmed();
    const QDateTime now = Clock::currentDateTime();
    bool known = false;
    const bool done = WorkerQueueChange::run(ctx, shop, [&](QList<Row>& rows) {
        // He can have a row for more than one headship, so one match anywhere in the list is
        // enough.
        for (const Row& r : rows)
            known = known || r.workerId == worker;
        Q::mark(rows, worker, now);
        S::release(ctx.store, shop, worker);
        return known;
    });
    return done && known;
}

// True means the technician is on the bill's refusal list. aIdType says what aReceiveID holds, in
// upper or lower case: the bill itself, or a technician line that is first traced to its bill.
// Another type throws, so that an id is not looked up in the wrong table.
bool CheckDontWorkerByReceiveID(ServerContext& ctx, const QString& aReceiveID,
                                const QString& aWorkerID, const QString& aIdType)
{
    const QString kind = aIdType.trimmed().toUpper();
    QString receive = aReceiveID.trimmed();
    if (kind == u"CONSUMEWORKERID") {
        QSqlQuery q =
            ctx.store.exec(u"SELECT c.F_RECEIVEID FROM T_CONSUMEWORKER w JOIN T_CONSUME c "
                           u"ON c.F_ID = w.F_CONSUMEID WHERE w.F_ID = ?"_s,
                           {receive});
        // A line that does not exist leaves the bill id empty, and dontSendOf then answers with an
        // empty set, so the result is false.
        receive = q.next() ? q.value(0).toString() : QString();
    } else if (kind != u"RECEIVEID") {
        throw EConvertError(u"无效的编号类型: "_s + aIdType.left(20));
    }
    return dontSendOf(ctx.store, receive).contains(aWorkerID.trimmed());
}

// The one unended line of the technician on an open bill of the shop.
bool runningLine(Store& store, const QString& shop, const QString& worker, S::OpenLine& line,
                 QString& error)
{
    // The caller's line is written only when exactly one is found. With two or more there is no
    // telling which one is being returned, so the call is refused and the staff settle it by hand.
    const QList<S::OpenLine> lines = S::openLines(store, shop, worker);
    const QString shown = S::shownNumber(store, worker);
    if (lines.isEmpty()) {
        error = u"技师【%1】未上钟，请您输入正确退钟技师！"_s.arg(shown);
        return false;
    }
    if (lines.size() > 1) {
        error = u"请您输入的退钟技师存在同时多项目上钟, 请手工处理！"_s;
        Q_UNUSED(shown);
        return false;
    }
    line = lines.first();
    return true;
}

// Gives the line to the replacement inside the caller's transaction: the
// line, its current records and both technicians' rows.
void moveLine(ServerContext& ctx, const QString& shop, const S::OpenLine& line,
              const QString& replacement, bool named, bool punish, QList<Row>& rows)
{
    // The old technician in the WHERE clause guards against a change made since the line was read:
    // no row matches then, and the throw stops the move before the records or rows are touched.
    // ChangeWorker turns the exception into its message; AutoChangedWorker lets it pass to its
    // caller.
    const QDateTime now = Clock::currentDateTime();
    QSqlQuery q = ctx.store.exec(
        u"UPDATE T_CONSUMEWORKER SET F_WORKERID = ?, F_ISNAMED = ?, F_ENTERDATETIME = ? "
        u"WHERE F_ID = ? AND F_WORKERID = ?"_s,
        {replacement, named ? 1 : 0, now, line.id, line.workerId});
    if (q.numRowsAffected() != 1)
        throw EDatabaseError(u"技师已经变动过，请刷新后重试"_s);
    const QString fromShown = S::shownNumber(ctx.store, line.workerId);
    const QString toShown = S::shownNumber(ctx.store, replacement);
    QSqlQuery records = ctx.store.exec(
        u"SELECT F_ID, F_REMARK, F_TURNTIME, F_HEADSHIPID FROM T_WORKERQUEUESTATISTICS "
        u"WHERE F_CONSUMEWORKERID = ?"_s,
        {line.id});
    // The records are read to the end and the query is finished before the first update, so no
    // result set on this table is still open while its rows are being written.
    QList<std::pair<QString, QString>> changes;
    int movedTurns = 0; // what the returning technician loses in the line's headship
    while (records.next()) {
        // Turns count per headship, so records of another headship do not lower his total here.
        // Two records with 1 turn each in the line's headship and one in another give 2.
        if (records.value(3).toString() == line.headshipId)
            movedTurns += records.value(2).toInt();
        const QString remark = records.value(1).toString();
        // The remark grows into a chain of shown numbers. A first change from 12 to 15 writes
        // "12->15", and a second to 20 writes "12->15->20". The cut to 200 characters below keeps
        // the right end, where the latest change stands.
        const QString chain = remark.isEmpty() ? fromShown : remark;
        changes << std::pair{records.value(0).toString(), QString(chain + u"->"_s + toShown)};
    }
    records.finish();
    for (const auto& [id, remark] : std::as_const(changes)) {
        QString sql = u"UPDATE T_WORKERQUEUESTATISTICS SET F_WORKERID = ?, F_REMARK = ?"_s;
        QVariantList binds{replacement, remark.right(200)};
        // A replacement the guest asked for by name gets the turns of the moved records only if
        // the shop's parameter says so; otherwise they become 0. The returning technician's loss
        // was summed above from the old values and is not affected.
        if (named) {
            sql += u", F_QUEUESTATE = 3"_s;
            if (!S::parameterOn(ctx.store, shop, u"IsWorkerNamedAddTrunTime"_s))
                sql += u", F_TURNTIME = 0"_s;
        }
        // The added SET parts carry literals and no placeholders, so the binds stay in order
        // whichever parts are present: replacement, remark, record id.
        ctx.store.exec(sql + u" WHERE F_ID = ?"_s, binds << id);
    }
    // The moved records take their turns away from the returning technician, and this new one
    // gives him a turn back as a penalty. If the moved record counted 1 turn, his recorded total
    // stays as it was.
    if (punish) {
        S::Record r;
        r.workerId = line.workerId;
        r.headshipId = line.headshipId;
        r.type = u"罚钟"_s;
        r.queueState = Q::Penalty;
        r.turnTime = 1;
        r.remark = u"退钟罚钟"_s;
        S::addRecord(ctx.store, shop, r, now);
    }
    // Unpunished, he goes back where he stood before the clock; the turns he
    // loses are taken here, so that the refresh does not move him again.
    for (Row& r : rows) {
        // Only his row in the line's headship changes; a row he has in another headship keeps its
        // turns and place.
        if (r.workerId != line.workerId || r.headshipId != line.headshipId)
            continue;
        r.turns -= movedTurns;
        // A lastIndex of 0 or less names no place to go back to, so he stays where the list has
        // him. A punished technician is not moved back either.
        if (!punish && r.lastIndex > 0)
            Q::toPosition(rows, r, r.lastIndex);
    }
    // The replacement may hold a reservation from an earlier pick. Once he is marked as sent it
    // has done its work and is dropped in the same transaction.
    Q::mark(rows, replacement, now);
    S::release(ctx.store, shop, replacement);
}

// Replaces the technician on a line. Each technician may come as a system id or as a shown number,
// the id being used when both are given. Instead of a number the replacement may be a placeholder
// such as 男, 女 or 随意, and the queue then chooses him. The old product and room are filled in only
// on success.
bool ChangeWorker(ServerContext& ctx, const QString& aShopID, const QString& aReturnWorkerID,
                  const QString& aReplaceWorkerID, const QString& aReturnSHowWorkerID,
                  const QString& aReplaceSHowWorkerID, const QString& aReturnWorkerIsPunish,
                  const QString& aReplaceWorkerIsNamed, QString& OErrorMessage,
                  QString& oOldGoodsID, QString& oOldRoomSysID)
{
    const QString shop = readShop(TWorkerQueueRule::ChangeWorker, aShopID);
    QString returning = aReturnWorkerID.trimmed();
    if (returning.isEmpty())
        returning = S::systemId(ctx.store, aReturnSHowWorkerID.trimmed());
    QString replacement = aReplaceWorkerID.trimmed();
    const QString replaceText = aReplaceSHowWorkerID.trimmed();
    // A placeholder is not a number to look up. It leaves the replacement empty on purpose, which
    // tells the callback below to pick one.
    if (replacement.isEmpty() && !Q::isPlaceholder(replaceText))
        replacement = S::systemId(ctx.store, replaceText);
    const bool punish = aReturnWorkerIsPunish.trimmed() == u"1";
    const bool named = aReplaceWorkerIsNamed.trimmed() == u"1";
    if (returning.isEmpty()) {
        OErrorMessage = u"请您输入退钟员工！"_s;
        return false;
    }
    // Still empty without a placeholder means that the shown number belongs to nobody.
    if (replacement.isEmpty() && !Q::isPlaceholder(replaceText)) {
        OErrorMessage = u"没有员工【%1】"_s.arg(replaceText);
        return false;
    }
    if (replacement == returning) {
        OErrorMessage = u"退钟员工和上钟员工不能相同"_s;
        return false;
    }
    // Declared outside the callback because the product and room found there are returned after
    // the change has gone through.
    S::OpenLine line;
    bool ok = false;
    try {
        ok = WorkerQueueChange::run(ctx, shop, [&](QList<Row>& rows) {
            if (!runningLine(ctx.store, shop, returning, line, OErrorMessage))
                return false;
            if (replacement.isEmpty()) {
                // The pick is made here and not before the change, so that it uses the rows this
                // transaction works on. The placeholder text is handed over as the wanted sex.
                const Q::PickFacts facts =
                    pickFacts(ctx.store, shop, rows, line.receiveId, line.headshipId, line.goodsId,
                              Clock::currentDateTime());
                replacement = Q::pick(rows, {line.headshipId, replaceText, 0, line.goodsId}, facts);
                if (replacement.isEmpty()) {
                    OErrorMessage = u"没有可上钟的%1技师"_s.arg(replaceText);
                    return false;
                }
            } else if (S::busyWorkers(ctx.store, shop).contains(replacement)) {
                // A replacement named by the caller is tested against the busy technicians alone;
                // the other pick facts serve the queue's own choice.
                OErrorMessage = u"员工【%1】正在上钟"_s.arg(S::shownNumber(ctx.store, replacement));
                return false;
            }
            moveLine(ctx, shop, line, replacement, named, punish, rows);
            return true;
        });
    } catch (const EDatabaseError& e) {
        OErrorMessage = e.message();
        return false;
    }
    if (ok) {
        oOldGoodsID = line.goodsId;
        oOldRoomSysID = line.roomId;
        OErrorMessage.clear();
    } else if (OErrorMessage.isEmpty()) {
        // The change can fail without the callback having given a reason. The user is then told to
        // try again instead of getting an empty message.
        OErrorMessage = u"排钟表已经变动过，请重新操作"_s;
    }
    return ok;
}

// Replaces the technicians on lines whose clock has not started. Each id is a change of its own,
// so one that is refused does not stop the others. With two ids of which one is refused, the list
// has one entry, the message one error, and the result is true; with both refused it is false. An
// empty id list returns true with both texts empty.
bool AutoChangedWorker(ServerContext& ctx, const QString& aShopId,
                       const QString& aConsumeWorkerAutoIDs, const QString& aType,
                       const QString& aReceiveID, QString& oReplaceWorkerList,
                       QString& oErrorMessage, const QString& aReplaceSex,
                       bool IsReplaceWithConsumeId)
{
    const QString shop = readShop(TWorkerQueueRule::AutoChangedWorker, aShopId);
    Q_UNUSED(aType);
    Q_UNUSED(aReceiveID);
    const QStringList ids = parseInList(aConsumeWorkerAutoIDs, u"技师明细编号"_s);
    const QString sex = aReplaceSex.trimmed().isEmpty() ? u"随意"_s : aReplaceSex.trimmed();
    QStringList entries;
    QStringList errors;
    for (const QString& id : ids) {
        QString shown;
        const bool done = WorkerQueueChange::run(ctx, shop, [&](QList<Row>& rows) {
            S::OpenLine line;
            bool found = false;
            // The shop's open lines are read again for each id, since the change before may have
            // altered them.
            for (const S::OpenLine& l : S::openLines(ctx.store, shop, {})) {
                if (l.id == id) {
                    line = l;
                    found = true;
                }
            }
            // A started line is refused: its technician is already at work, and that exchange
            // belongs to ChangeWorker.
            if (!found || line.started) {
                errors << u"技师明细[%1]不在等待上钟"_s.arg(id);
                return false;
            }
            Q::PickFacts facts = pickFacts(ctx.store, shop, rows, line.receiveId, line.headshipId,
                                           line.goodsId, Clock::currentDateTime());
            // The waiting technician could otherwise be picked as his own replacement. The set is
            // a local copy, so the stored refusals are not changed.
            facts.dontSend.insert(line.workerId);
            const QString next = Q::pick(rows, {line.headshipId, sex, 0, line.goodsId}, facts);
            if (next.isEmpty()) {
                errors << u"技师明细[%1]没有可替换的技师"_s.arg(id);
                return false;
            }
            // Neither named nor punished: the moved records keep their state and turns, and the
            // returning technician goes back to his former place if one is known.
            moveLine(ctx, shop, line, next, false, false, rows);
            shown = S::shownNumber(ctx.store, next);
            return true;
        });
        // With the flag set, the line id follows the shown number, as in "15|880123", so that the
        // caller can match entries to lines even when some ids failed.
        if (done)
            entries << (IsReplaceWithConsumeId ? QString(shown + u'|' + id) : shown);
    }
    oReplaceWorkerList = entries.join(u',');
    oErrorMessage = errors.join(u';');
    return !entries.isEmpty() || errors.isEmpty();
}

// Lines whose sent technician waited longer than his headship's waiting time.
OleVariant GetChangeWorker(ServerContext& ctx, const QString& aShopID)
{
    // The order of these fields must match the order of the values put into each row below; the
    // two are joined by position alone.
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 20},        {.name = u"F_WorkerID"_s, .size = 10},
        {.name = u"F_RoomID"_s, .size = 10},    {.name = u"f_handbrandid"_s, .size = 10},
        {.name = u"F_GoodsID"_s, .size = 30},   {.name = u"F_RECEIVEID"_s, .size = 20},
        {.name = u"F_CONSUMEID"_s, .size = 20},
    };
    // Waiting time in minutes by headship. A headship without an entry, or with zero or less, puts
    // none of its lines on the list.
    QHash<QString, int> waits;
    QSqlQuery wq = ctx.store.exec(u"SELECT F_HEADSHIPID, F_TIME FROM T_WAITINGTIMEFORCHANGEWORKER "
                                  u"WHERE F_SHOPID = ? OR F_SHOPID IS NULL OR F_SHOPID = ''"_s,
                                  {aShopID});
    while (wq.next())
        waits.insert(wq.value(0).toString(), wq.value(1).toInt());
    const QDateTime now = Clock::currentDateTime();
    QSqlQuery q = ctx.store.exec(
        u"SELECT w.F_ID, w.F_WORKERID, r.F_ROOMID, r.F_HANDBRANDID, c.F_GOODSID, r.F_ID, "
        u"c.F_ID, w.F_HEADSHIPID, w.F_ENTERDATETIME, c.F_STARTDATETIME FROM T_CONSUMEWORKER w "
        u"JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
        u"WHERE r.F_SHOPID = ? AND "_s +
            BillStore::openBill(u"r"_s) + u" ORDER BY w.F_ENTERDATETIME, w.F_ID"_s,
        {aShopID});
    QList<QVariantList> rows;
    while (q.next()) {
        const QString worker = q.value(1).toString();
        // A placeholder has nobody to replace, and a line with a start time is no longer waiting.
        if (worker.isEmpty() || Q::isPlaceholder(worker) || !q.value(9).isNull())
            continue;
        const auto wait = waits.constFind(q.value(7).toString());
        const QDateTime sent = q.value(8).toDateTime();
        // The limit itself counts as too long: with a wait of 10 minutes, a technician sent 599
        // seconds ago is skipped and one sent 600 seconds ago is listed. The product is formed in
        // 64 bits so that a large setting cannot overflow.
        if (wait == waits.constEnd() || *wait <= 0 || !sent.isValid() ||
            sent.secsTo(now) < qint64(*wait) * 60)
            continue;
        rows << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3),
                             q.value(4), q.value(5), q.value(6)};
    }
    QList<const CatalogueField*> list;
    for (const CatalogueField& f : fields)
        list << &f;
    return OleVariant(packetOf(ctx.store.driver(), list, rows));
}

// Serves both lists. Not started gives six columns and one row for each joined line and statistics
// record; started gives the technician alone, once each.
OleVariant sentWorkers(ServerContext& ctx, const QString& shop, bool started)
{
    static const CatalogueField fields[] = {
        {.name = u"F_WORKERID"_s, .size = 10},
        {.name = u"F_WORKERENTERDATETIME"_s, .type = CatalogueFieldType::DateTime},
        {.name = u"F_QUEUESTATE"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_TYPE"_s, .size = 20},
        {.name = u"F_GOODSID"_s, .size = 30},
        {.name = u"F_ROOMID"_s, .size = 10},
    };
    QSqlQuery q = ctx.store.exec(
        u"SELECT w.F_WORKERID, w.F_ENTERDATETIME, s.F_QUEUESTATE, s.F_TYPE, c.F_GOODSID, "
        u"r.F_ROOMID, c.F_STARTDATETIME, c.F_ENDDATETIME FROM T_CONSUMEWORKER w "
        u"JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
        u"LEFT JOIN T_WORKERQUEUESTATISTICS s ON s.F_CONSUMEWORKERID = w.F_ID "
        u"WHERE r.F_SHOPID = ? AND c.F_GOODSID <> 'StopClock' AND "_s +
            BillStore::openBill(u"r"_s) + u" ORDER BY w.F_ENTERDATETIME, w.F_ID"_s,
        {shop});
    QList<QVariantList> rows;
    QSet<QString> seen;
    while (q.next()) {
        const QString worker = q.value(0).toString();
        if (worker.isEmpty() || Q::isPlaceholder(worker))
            continue;
        const QDateTime end = q.value(7).toDateTime();
        // 1899-12-30 is day zero of OLE dates, so an end on or before it means that no end was
        // set. The start below is read in the same way.
        if (end.isValid() && end.date() > QDate(1899, 12, 30))
            continue;
        const QDateTime start = q.value(6).toDateTime();
        const bool isStarted = start.isValid() && start.date() > QDate(1899, 12, 30);
        if (isStarted != started)
            continue;
        if (started) {
            // A technician with several started lines, or several statistics records on one line,
            // would otherwise appear more than once.
            if (seen.contains(worker))
                continue;
            seen.insert(worker);
        }
        // The join to the statistics is an outer one, so a line without a record arrives with a
        // null state and is reported as 2.
        rows << QVariantList{q.value(0), q.value(1), q.value(2).isNull() ? QVariant(2) : q.value(2),
                             q.value(3), q.value(4), q.value(5)};
    }
    QList<const CatalogueField*> list;
    for (const CatalogueField& f : fields)
        list << &f;
    // The columns and the rows are cut down together; if only one of them were, the values would
    // no longer fit the field list.
    if (started)
        list = {&fields[0]};
    if (started) {
        for (QVariantList& r : rows)
            r = {r.value(0)};
    }
    return OleVariant(packetOf(ctx.store.driver(), list, rows));
}

OleVariant GetNotStartedWorker(ServerContext& ctx, const QString& aShopID)
{
    return sentWorkers(ctx, aShopID, false);
}

OleVariant GetStartedWorker(ServerContext& ctx, const QString& aShopID)
{
    return sentWorkers(ctx, aShopID, true);
}

// A satisfaction card: by the line, or by the technician's newest unended line.
bool GetSatisfyCardDataByConsumeWorkerID(ServerContext& ctx, const QString& aShopID,
                                         const QString& aWorkerID, const QString& aConsumeWorkerID,
                                         bool, QString& oGoodsName, QString& oIsNamed,
                                         QString& oHandbrandID, QString& oConsumeWorkerID)
{
    QString line = aConsumeWorkerID.trimmed();
    if (line.isEmpty()) {
        const QList<S::OpenLine> lines = S::openLines(ctx.store, aShopID, aWorkerID.trimmed());
        if (lines.isEmpty())
            return false;
        // Taking the last entry as the newest relies on openLines listing the oldest line first.
        line = lines.last().id;
    }
    // The product is joined loosely, so a line whose product no longer exists still gives a card,
    // with an empty name. An unknown line returns false and leaves the outputs untouched.
    QSqlQuery q = ctx.store.exec(
        u"SELECT g.F_NAME, w.F_ISNAMED, r.F_HANDBRANDID, w.F_ID FROM T_CONSUMEWORKER w "
        u"JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
        u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID WHERE w.F_ID = ?"_s,
        {line});
    if (!q.next())
        return false;
    oGoodsName = q.value(0).toString();
    oIsNamed = q.value(1).toInt() == 1 ? u"1"_s : u"0"_s;
    oHandbrandID = q.value(2).toString();
    oConsumeWorkerID = q.value(3).toString();
    return true;
}

} // namespace
} // namespace worker_queue_dispatch_rule

// The handlers live in an unnamed namespace and are reached from outside through this table. A new
// one stays uncallable until it is bound here to its method name.
void registerWorkerQueueDispatchRule(RpcDispatcher& d)
{
    using namespace worker_queue_dispatch_rule;
    namespace W = TWorkerQueueRule;
    ServerClass(d)
        .method(W::GetFirstWorkerByHeadShip, &GetFirstWorkerByHeadShip)
        .method(W::MarkWorkStateyWorkerId, &MarkWorkStateyWorkerId)
        .method(W::CheckDontWorkerByReceiveID, &CheckDontWorkerByReceiveID)
        .method(W::ChangeWorker, &ChangeWorker)
        .method(W::AutoChangedWorker, &AutoChangedWorker)
        .method(W::GetChangeWorker, &GetChangeWorker)
        .method(W::GetNotStartedWorker, &GetNotStartedWorker)
        .method(W::GetStartedWorker, &GetStartedWorker)
        .method(W::GetSatisfyCardDataByConsumeWorkerID, &GetSatisfyCardDataByConsumeWorkerID);
}
