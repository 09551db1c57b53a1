#include "BackOfficeReads.h"
#include "BillStore.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "TimeKeeping.h"
#include "WorkerPerformance.h"
#include "WorkerQueueStore.h"
#include "WorkerRecords.h"

#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/WorkerRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/LayoutQuery.h"
#include "store/QueryPacket.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace worker_rule {
namespace {

// F_ID is the archive number here, as the seniority report matches it.
OleVariant GetStartWorkingDataByShop(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 10},
        {.name = u"F_STARTWORKINGDATE"_s, .type = CatalogueFieldType::Date},
    };
    // Every shop is every shop the reader may see.
    QVariantList binds;
    const QString where =
        readShops(TWorkerRule::GetStartWorkingDataByShop, aShopID).condition(u"F_SHOPID"_s, binds);
    QSqlQuery q = ctx.store.exec(u"SELECT F_ARCHIVESID, F_STARTWORKINGDATE FROM T_WORKER WHERE "
                                 u"F_ARCHIVESID IS NOT NULL AND "_s +
                                     where + u" ORDER BY F_ARCHIVESID"_s,
                                 binds);
    QList<QVariantList> rows;
    while (q.next())
        rows << QVariantList{q.value(0), q.value(1)};
    return OleVariant(packetOf(ctx.store.driver(), {&fields[0], &fields[1]}, rows));
}

// The shop's technicians at work ("正常"), in the fields of the rotation's list: F_ID is the
// worker number the cashier types, F_SHOWWORKERID the number shown.
OleVariant GetNormalByShopID(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 10},           {.name = u"F_NAME"_s, .size = 20},
        {.name = u"F_SEX"_s, .size = 10},          {.name = u"F_HEADSHIPID"_s, .size = 10},
        {.name = u"F_SHOWWORKERID"_s, .size = 10},
    };
    QSqlQuery q = ctx.store.exec(u"SELECT F_ID, F_NAME, F_SEX, F_HEADSHIPID, F_ID FROM T_WORKER "
                                 u"WHERE F_SHOPID = ? AND F_STATE = ? ORDER BY F_ID"_s,
                                 {aShopID, u"正常"_s});
    QList<QVariantList> rows;
    while (q.next())
        rows << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    return OleVariant(packetOf(ctx.store.driver(),
                               {&fields[0], &fields[1], &fields[2], &fields[3], &fields[4]}, rows));
}

// The pickers' list of the shop's technicians in job-number order: f_flag 0 (nobody picked
// yet), the headship's name beside its id and the duty state as F_STATE2.
OleVariant GetVNaturalHaveFlagByShopID(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        queryTyped(u"f_flag", CatalogueFieldType::Integer),
        queryText(u"F_ID", 10),
        queryText(u"F_NAME", 20),
        queryText(u"F_SEX", 10),
        queryText(u"F_HEADSHIPID", 10),
        queryText(u"F_HEADSHIPNAME", 20),
        queryText(u"F_STATE", 10),
        queryText(u"F_SHOPID", 10),
        queryText(u"F_ARCHIVESID", 10),
        queryText(u"F_HEADSHIPFLAG", 10),
        queryText(u"F_STATE2", 10),
    };
    return queryPacket(
        ctx.store, std::span<const CatalogueField>(fields),
        u"SELECT 0, w.F_ID, w.F_NAME, w.F_SEX, w.F_HEADSHIPID, h.F_NAME, w.F_STATE, "
        u"w.F_SHOPID, w.F_ARCHIVESID, w.F_HEADSHIPFLAG, w.F_WORKSTATE FROM T_WORKER w "
        u"LEFT JOIN T_HEADSHIP h ON h.F_ID = w.F_HEADSHIPID WHERE w.F_SHOPID = ? "
        u"ORDER BY w.F_ID"_s,
        {aShopID.trimmed()});
}

// The technician lines of the bills received in the period (the placeholders "男", "女",
// "随意" and the stop clock left out), each with its bill, item and checkout; F_WORKERID is
// the worker number. The period's texts carry their times; aStartTime and aEndTime, the
// business day the window reckons with, only complete a bare date. aWorkerId: the worker
// number as typed, empty for all.
OleVariant GetWorkerQueueDetial(ServerContext& ctx, const QString& aStartDate,
                                const QString& aEndDate, const QString& aStartTime,
                                const QString& aEndTime, const QString& aShopId,
                                const QString& aWorkerId)
{
    using T = CatalogueFieldType;
    static const CatalogueField fields[] = {
        {.name = u"F_WORKERID"_s, .size = 10},
        {.name = u"F_ISNAMED"_s, .size = 4},
        {.name = u"F_HEADSHIPNAME"_s, .size = 20},
        {.name = u"F_RECEIVEID"_s, .size = 20},
        {.name = u"F_RECEIVEDATETIME"_s, .type = T::DateTime},
        {.name = u"F_CHECKOUTID"_s, .size = 20},
        {.name = u"F_CHECKOUTDATETIME"_s, .type = T::DateTime},
        {.name = u"F_GOODSNAME"_s, .size = 131},
        {.name = u"F_STARTTIMES"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_USERID"_s, .size = 20},
        {.name = u"F_SHOPID"_s, .size = 10},
        {.name = u"F_STARTDATETIME"_s, .type = T::DateTime},
        {.name = u"F_ENDDATETIME"_s, .type = T::DateTime},
        {.name = u"F_HANDBRANDID"_s, .size = 10},
        {.name = u"F_ROOMID"_s, .size = 10},
        {.name = u"f_outdatetime"_s, .type = T::DateTime},
        {.name = u"f_backdatetime"_s, .type = T::DateTime},
        {.name = u"F_FALLTIME"_s, .type = T::Integer},
    };
    const WorkerPerformance::Period p =
        WorkerPerformance::period(aStartDate, aEndDate, aStartTime, aEndTime);
    const QDateTime& from = p.from;
    const QDateTime& to = p.to;
    QVariantList binds{from, to};
    QString where = u"r.F_DATETIME >= ? AND r.F_DATETIME <= ? AND w.F_WORKERID NOT IN "
                    u"('男', '女', '随意') AND c.F_GOODSID <> 'StopClock'"_s;
    where +=
        u" AND "_s +
        readShops(TWorkerRule::GetWorkerQueueDetial, aShopId).condition(u"r.F_SHOPID"_s, binds);
    if (!aWorkerId.trimmed().isEmpty()) {
        where += u" AND wk.F_ID = ?"_s;
        binds << aWorkerId.trimmed();
    }
    QSqlQuery q = ctx.store.exec(
        u"SELECT wk.F_ID, w.F_ISNAMED, h.F_NAME, r.F_ID, r.F_DATETIME, r.F_CHECKOUTID, "
        u"k.F_DATETIME, g.F_NAME, g.F_STARTTIMES, c.F_USERID, r.F_SHOPID, c.F_STARTDATETIME, "
        u"c.F_ENDDATETIME, r.F_HANDBRANDID, r.F_ROOMID, w.F_OUTDATETIME, w.F_BACKDATETIME, "
        u"g.F_FALLTIME FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
        u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
        u"LEFT JOIN T_CHECKOUT k ON k.F_ID = r.F_CHECKOUTID "
        u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
        u"LEFT JOIN T_WORKER wk ON wk.F_ARCHIVESID = w.F_WORKERID "
        u"LEFT JOIN T_HEADSHIP h ON h.F_ID = w.F_HEADSHIPID WHERE "_s +
            where + u" ORDER BY r.F_DATETIME, r.F_ID, c.F_ID, w.F_ID"_s,
        binds);
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < 18; ++i)
            row << q.value(i);
        // The clock kind as the logs write it.
        row[1] = q.value(1).toInt() == 1 ? u"点钟"_s : u"排钟"_s;
        rows << row;
    }
    QList<const CatalogueField*> list;
    for (const CatalogueField& f : fields)
        list << &f;
    return OleVariant(packetOf(ctx.store.driver(), list, rows));
}

// ---- the worker records ----

const QString kLeft = u"离职"_s;

OleVariant workers(ServerContext& ctx, const QString& where, const QVariantList& binds = {})
{
    return TimeKeeping::tableRows(ctx.store, u"T_WORKER"_s, where, binds, u"F_SHOPID, F_ID"_s);
}

OleVariant GetAll(ServerContext& ctx)
{
    return workers(ctx, u"1 = 1"_s);
}

// The shop's workers who clock in: the worker marked so, or his headship.
OleVariant GetNeedAttendanceDataByShopID(ServerContext& ctx, const QString& aShopID)
{
    return workers(ctx,
                   u"F_SHOPID = ? AND (F_STATE IS NULL OR F_STATE <> ?) AND (F_ATTENDANCE = 1 OR "
                   u"F_HEADSHIPID IN (SELECT F_ID FROM T_HEADSHIP WHERE F_ATTENDANCE = 1))"_s,
                   {readShop(TWorkerRule::GetNeedAttendanceDataByShopID, aShopID), kLeft});
}

// One worker by archive number; no rows: no such worker.
OleVariant byArchive(ServerContext& ctx, const QString& aID)
{
    return workers(ctx, u"F_ARCHIVESID = ?"_s, {aID.trimmed()});
}

OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    return byArchive(ctx, aID);
}

OleVariant GetRemoteByID(ServerContext& ctx, const QString& aID)
{
    return byArchive(ctx, aID);
}

OleVariant GetByIDByServer(ServerContext& ctx, const QString& aID)
{
    return byArchive(ctx, aID);
}

OleVariant GetByArchivesId(ServerContext& ctx, const QString& aID)
{
    return byArchive(ctx, aID);
}

// A shop's workers; the sales report's empty id: every shop.
OleVariant GetByShopID(ServerContext& ctx, const QString& aID)
{
    QVariantList binds;
    const QString where = readShops(TWorkerRule::GetByShopID, aID).condition(u"F_SHOPID"_s, binds);
    return workers(ctx, where, binds);
}

// The right to see the workers' base salary ("基本工资").
constexpr int kSalaryRight = 254;

// The same with the headship's name beside its id. The base salary is paid information: a
// reader without its right gets 0, as the pay reports show it to him.
OleVariant GetVByShopID(ServerContext& ctx, const QString& aID)
{
    std::vector<CatalogueField> fields = TimeKeeping::tableFields(u"T_WORKER"_s);
    const bool salary = holdsOrTakesRight(ctx, kSalaryRight);
    QStringList names;
    for (const CatalogueField& f : fields)
        names << (f.name.compare(u"F_SALARY"_s, Qt::CaseInsensitive) == 0 && !salary
                      ? u"0"_s
                      : u"w."_s + f.name);
    const QString columns = names.join(u", "_s);
    fields.push_back(queryText(u"F_HEADSHIPNAME", 20));
    QVariantList binds;
    const QString where =
        readShops(TWorkerRule::GetVByShopID, aID).condition(u"w.F_SHOPID"_s, binds);
    return queryPacket(ctx.store, std::span<const CatalogueField>(fields),
                       u"SELECT "_s + columns +
                           u", h.F_NAME FROM T_WORKER w LEFT JOIN T_HEADSHIP h ON "
                           u"h.F_ID = w.F_HEADSHIPID WHERE "_s +
                           where + u" ORDER BY w.F_SHOPID, w.F_ID"_s,
                       binds);
}

OleVariant GetWorkerByAttId(ServerContext& ctx, int aATTD, const QString& aShopID)
{
    return workers(ctx, u"F_ATTID = ? AND F_SHOPID = ?"_s,
                   {aATTD, readShop(TWorkerRule::GetWorkerByAttId, aShopID)});
}

// The contact persons: new rows carry the worker number, the editor asks by archive number;
// both are his.
OleVariant GetContactPersonByWorkerID(ServerContext& ctx, const QString& aWorkerID)
{
    const QString id = aWorkerID.trimmed();
    return TimeKeeping::tableRows(
        ctx.store, u"T_ContactPerson"_s,
        u"F_WorkerID = ? OR F_WorkerID IN (SELECT F_ID FROM T_WORKER WHERE F_ARCHIVESID = ?)"_s,
        {id, id}, u"F_AutoID"_s);
}

// The values of a field in every row of a delta (inserted, changed and original rows).
QStringList deltaValues(const DataPacket& delta, const QString& field)
{
    QStringList out;
    const int f = delta.fieldIndex(field);
    if (f < 0)
        return out;
    for (int r = 0; r < delta.recordCount(); ++r) {
        if (!delta.isNull(r, f)) {
            const QString v = delta.value(r, f).toString().trimmed();
            if (!v.isEmpty() && !out.contains(v))
                out << v;
        }
    }
    return out;
}

// After the workers' rows of a save are applied: a card number, and an attendance number
// within a shop, belongs to one worker at work. The card is locked first, so two stations
// giving it to two workers at once wait for each other and the second finds the first.
void requireUniqueCards(Store& store, const QStringList& numbers, const QStringList& archives)
{
    if (numbers.isEmpty() && archives.isEmpty())
        return;
    QVariantList binds;
    QString where = u"1 = 0"_s;
    if (!numbers.isEmpty())
        where += u" OR F_ID IN ("_s + BillStore::marks(numbers, binds) + u')';
    if (!archives.isEmpty())
        where += u" OR F_ARCHIVESID IN ("_s + BillStore::marks(archives, binds) + u')';
    QSqlQuery q = store.exec(u"SELECT F_ID, F_CARDID, F_ATTID, F_SHOPID FROM T_WORKER WHERE ("_s +
                                 where + u") AND (F_STATE IS NULL OR F_STATE <> ?)"_s,
                             binds << kLeft);
    struct Held
    {
        QString id, card, shop;
        int att = 0;
    };
    QList<Held> held;
    while (q.next())
        held.push_back({q.value(0).toString(), q.value(1).toString().trimmed(),
                        q.value(3).toString(), q.value(2).toInt()});
    std::sort(held.begin(), held.end(),
              [](const Held& a, const Held& b) { return a.card < b.card; });
    for (const Held& h : held) {
        if (!h.card.isEmpty()) {
            TimeKeeping::lockKey(store, u"workercard"_s, h.card);
            QSqlQuery o = store.exec(u"SELECT F_ID FROM T_WORKER WHERE F_CARDID = ? AND F_ID <> ? "
                                     u"AND (F_STATE IS NULL OR F_STATE <> ?) ORDER BY F_ID"_s,
                                     {h.card, h.id, kLeft});
            if (o.next())
                throw EDatabaseError(
                    u"卡号 %1 已经被%2号员工使用！"_s.arg(h.card, o.value(0).toString()));
        }
        if (h.att != 0) {
            TimeKeeping::lockKey(store, u"workeratt"_s, h.shop + u':' + QString::number(h.att));
            QSqlQuery o =
                store.exec(u"SELECT F_ID FROM T_WORKER WHERE F_ATTID = ? AND F_SHOPID = ? "
                           u"AND F_ID <> ? AND (F_STATE IS NULL OR F_STATE <> ?)"_s,
                           {h.att, h.shop, h.id, kLeft});
            if (o.next())
                throw EDatabaseError(
                    u"考勤号【%1】已经存在！(%2号员工)"_s.arg(h.att).arg(o.value(0).toString()));
        }
    }
}

void applyWorkers(Store& store, const OleVariant& aDelta)
{
    WorkerRecords::apply(store, aDelta);
}

// The fields a user who may change only the card group (right 299 without 298) may change:
// the card and its type; the card's rights string only to one that grants nothing (a new
// card type starts without rights).
bool wrCardGroupOnly(const QString& aField, const OleVariant& aValue)
{
    if (aField.compare(u"F_CARDID"_s, Qt::CaseInsensitive) == 0 ||
        aField.compare(u"F_CARDTYPE"_s, Qt::CaseInsensitive) == 0)
        return true;
    return aField.compare(u"F_POPEDOMVALUE"_s, Qt::CaseInsensitive) == 0 &&
           !aValue.toString().contains(u'6');
}

// The edit window's rights, decided here whatever the station let its user do: a new worker
// needs right 297, a changed or removed one 298, or 299 for his card group alone; a worker of
// another shop than the user's (before or after the change) needs right 155.
void checkWorkerSaveRights(ServerContext& ctx, const OleVariant& aDelta)
{
    const ActingUser& actor = ctx.actor();
    if (actor.isSystem())
        return;
    const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
    if (!delta)
        return;
    const int idField = delta->fieldIndex(u"F_ID");
    const int shopField = delta->fieldIndex(u"F_SHOPID");
    const auto text = [&](int r, int f) {
        return f < 0 || r < 0 || delta->isNull(r, f) ? QString()
                                                     : delta->value(r, f).toString().trimmed();
    };
    const bool otherShops = actor.shopId.isEmpty() || holdsOrTakesRight(ctx, 155);
    DeltaSave::forEachChange(*delta, [&](dataset::RecordStatus s, int r, int original) {
        QStringList shops{text(r, shopField)};
        if (original >= 0)
            shops << text(original, shopField);
        QString number = text(r, idField);
        if (number.isEmpty())
            number = text(original, idField);
        for (const QString& shop : std::as_const(shops)) {
            if (!otherShops && !shop.isEmpty() && shop != actor.shopId)
                throw EDatabaseError(u"工号："_s + number + u"不是本店职员!"_s);
        }
        if (s == dataset::RecordStatus::Inserted) {
            if (!holdsOrTakesRight(ctx, 297))
                throw EDatabaseError(u"您没有此操作的权限!"_s);
            return;
        }
        if (holdsOrTakesRight(ctx, 298))
            return;
        if (s == dataset::RecordStatus::Deleted || !holdsOrTakesRight(ctx, 299))
            throw EDatabaseError(u"您没有[职员编辑]权限!"_s);
        for (int f = 0; f < delta->fieldCount(); ++f) {
            if (delta->cellState(r, f) == DataPacket::CellState::Unassigned)
                continue;
            const OleVariant now = delta->value(r, f);
            if (original >= 0 && now == delta->value(original, f))
                continue;
            if (!wrCardGroupOnly(delta->fields()[size_t(f)].Name, now))
                throw EDatabaseError(u"您没有[职员编辑]权限!"_s);
        }
    });
}

// The worker rows and his contact persons in one transaction; a null side has no changes.
void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aContactDelta,
          int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        checkWorkerSaveRights(ctx, aDelta);
        // The contacts are on the pages a card-group-only user cannot reach.
        const ActingUser& actor = ctx.actor();
        if (const auto contacts = DeltaSave::packetIn(aContactDelta);
            contacts && contacts->changeCount() > 0 && !actor.isSystem() &&
            !holdsOrTakesAnyRight(ctx, {297, 298}))
            throw EDatabaseError(u"您没有[职员编辑]权限!"_s);
        applyWorkers(ctx.store, aDelta);
        WorkerRecords::applyTable(ctx.store, u"T_ContactPerson"_s, aContactDelta);
    });
}

// Technician lines of the worker (archive number) on bills not yet checked out.
int openItems(Store& store, const QString& archive)
{
    QSqlQuery q = store.exec(u"SELECT COUNT(*) FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON "
                             u"c.F_ID = w.F_CONSUMEID JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
                             u"WHERE w.F_WORKERID = ? AND "_s +
                                 BillStore::openBill(u"r"_s),
                             {archive});
    return q.next() ? q.value(0).toInt() : 0;
}

int GetLocalWorkerHaveGoods(ServerContext& ctx, const QString& aWorkerID)
{
    return openItems(ctx.store, aWorkerID.trimmed());
}

// By worker number. Refused while he is on a bill not checked out or on a clock in the
// queue: the list's own count may be older than the bill.
bool DeleteByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    oMessage.clear();
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        QSqlQuery w = ctx.store.exec(
            u"SELECT F_ARCHIVESID, F_SHOPID FROM T_WORKER WHERE F_ID = ?"_s, {aID.trimmed()});
        if (!w.next())
            throw EDatabaseError(u"该工号不存在!"_s);
        const QString archive = w.value(0).toString();
        WorkerQueueStore::lockTechnicians(ctx.store, {archive});
        if (openItems(ctx.store, archive) > 0)
            throw EDatabaseError(u"技师本地已经有排钟项目,不能删除!"_s);
        QSqlQuery q = ctx.store.exec(u"SELECT COUNT(*) FROM T_WORKERQUEUE WHERE F_WORKERID = ? "
                                     u"AND F_WORKERSTATE = 2"_s,
                                     {archive});
        if (q.next() && q.value(0).toInt() > 0)
            throw EDatabaseError(u"技师正在上钟,不能删除!"_s);
        ctx.store.exec(u"DELETE FROM T_WORKERQUEUE WHERE F_WORKERID = ?"_s, {archive});
        ctx.store.exec(u"DELETE FROM T_WORKER WHERE F_ID = ?"_s, {aID.trimmed()});
    });
}

// ---- important dates ----

bool DeleteWorkerCommemorateByAutoId(ServerContext& ctx, const QString& aAutoId, QString& oMessage)
{
    bool ok = false;
    const int id = aAutoId.trimmed().toInt(&ok);
    if (!ok) {
        oMessage = u"编号格式错误"_s;
        return false;
    }
    return TimeKeeping::deleteById(ctx.store, u"T_WORKERCOMMEMORATE"_s, u"F_AUTOID"_s,
                                   QString::number(id), u"重要提醒"_s, oMessage);
}

OleVariant GetWorkerCommemoratebyWorkerid(ServerContext& ctx, const QString& aWorkerId)
{
    return TimeKeeping::tableRows(ctx.store, u"T_WORKERCOMMEMORATE"_s, u"F_WorkerID = ?"_s,
                                  {aWorkerId.trimmed()}, u"F_DATE, F_AUTOID"_s);
}

void SaveWorkerCommemorate(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                           QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_WORKERCOMMEMORATE"_s, aDelta, oErrorCount, oMessage);
}

// The reminders whose date falls in the range, of the shops named, each with its worker's
// name, number and telephone for the alert list.
OleVariant GetWorkerCommemoratebyDate(ServerContext& ctx, const QString& aStartDate,
                                      const QString& aEndDate, const QString& aShopID)
{
    QVariantList binds;
    const QString period = BackOffice::periodWhere(
        ctx.store, u"c.F_DATE"_s, CatalogueFieldType::Date, aStartDate, aEndDate, binds);
    const QString shops = readShops(TWorkerRule::GetWorkerCommemoratebyDate, aShopID)
                              .condition(u"c.F_SHOPID"_s, binds);
    std::vector<CatalogueField> fields = TimeKeeping::tableFields(u"T_WORKERCOMMEMORATE"_s);
    const QString own = TimeKeeping::columnList(fields, u"c"_s);
    fields.push_back(queryText(u"F_WorkerNAME", 50));
    fields.push_back(queryText(u"F_SHOWWORKERID", 20));
    fields.push_back(queryText(u"F_TELEPHONE", 30));
    return queryPacket(ctx.store, fields,
                       u"SELECT "_s + own +
                           u", w.F_NAME, w.F_ID, w.F_TELEPHONE FROM T_WORKERCOMMEMORATE c "
                           u"LEFT JOIN T_WORKER w ON w.F_ARCHIVESID = c.F_WorkerID WHERE "_s +
                           period + u" AND "_s + shops + u" ORDER BY c.F_DATE, c.F_AUTOID"_s,
                       binds);
}

bool UpdateWorkerRecomment(ServerContext& ctx, const QString& aWorkerID, bool aIsRecomment)
{
    return RuleTransaction::attempt(ctx.store, u"TWorkerRule.UpdateWorkerRecomment"_s, [&] {
        if (ctx.store
                .exec(u"UPDATE T_WORKER SET F_ISRECOMMEND = ? WHERE F_ID = ?"_s,
                      {aIsRecomment ? 1 : 0, aWorkerID.trimmed()})
                .numRowsAffected() != 1)
            throw EDatabaseError(u"该工号不存在!"_s);
    });
}

// ---- show workers, shifts, cards ----

OleVariant GetShowWorker(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    const QString where =
        readShops(TWorkerRule::GetShowWorker, aShopID).condition(u"F_SHOPID"_s, binds);
    return TimeKeeping::tableRows(ctx.store, u"T_SHOWWORKER"_s, where, binds, u"F_AUTOID"_s);
}

void SaveShowWorker(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                    QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_SHOWWORKER"_s, aDelta, oErrorCount, oMessage);
}

// The shop's workers at work who have no roster row for the month that holds the date: the
// ones automatic rostering still has to plan. A row with empty days is a plan too, so a
// second run never gives a worker a second row. The three choice rows are no workers.
OleVariant GetNotDisposeWorker(ServerContext& ctx, const QString& aShopID, const QString& aDate)
{
    const QString shop = readShop(TWorkerRule::GetNotDisposeWorker, aShopID);
    const QDate day = TimeKeeping::required(aDate, false).date();
    const QDateTime month(QDate(day.year(), day.month(), 1), QTime(0, 0));
    return workers(ctx,
                   u"F_SHOPID = ? AND (F_STATE IS NULL OR F_STATE <> ?) AND F_ID NOT IN (?, ?, ?) "
                   u"AND F_ARCHIVESID IS NOT NULL AND F_ARCHIVESID <> '' AND NOT EXISTS (SELECT 1 "
                   u"FROM T_DISPOSE d WHERE d.F_WORKID = T_WORKER.F_ARCHIVESID AND d.F_MONTH >= ? "
                   u"AND d.F_MONTH < ?)"_s,
                   {shop, kLeft, u"男"_s, u"女"_s, u"随意"_s, TimeKeeping::at(ctx.store, month),
                    TimeKeeping::at(ctx.store, month.addMonths(1))});
}

// The worker's own rostering template (archive number); empty: the shop's default.
QString GetDisposeByWorker(ServerContext& ctx, const QString& aWorkerID)
{
    QSqlQuery q = ctx.store.exec(u"SELECT F_DISPOSEOPTIONID FROM T_WORKER WHERE F_ARCHIVESID = ? "
                                 u"ORDER BY F_ID"_s,
                                 {aWorkerID.trimmed()});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

// True when another worker at work holds the card; his number in oWorkerId.
bool CheckCardIdIsUsed(ServerContext& ctx, const QString& aWorekrID, const QString& aCardId,
                       QString& oWorkerId)
{
    oWorkerId.clear();
    const QString card = aCardId.trimmed();
    if (card.isEmpty())
        return false;
    // A new worker has no number yet: bound as NULL it would hide every holder of the card.
    const QString self = aWorekrID.trimmed();
    QSqlQuery q = ctx.store.exec(u"SELECT F_ID FROM T_WORKER WHERE F_CARDID = ? AND F_ID <> ? AND "
                                 u"(F_STATE IS NULL OR F_STATE <> ?) ORDER BY F_ID"_s,
                                 {card, self.isNull() ? u""_s : self, kLeft});
    if (!q.next())
        return false;
    oWorkerId = q.value(0).toString();
    return true;
}

// Whether the technician line belongs to the worker (worker number); its item in oGoodsID.
bool CheckByTwoCode(ServerContext& ctx, const QString& aConsumeWorekrID, const QString& aWorkerId,
                    QString& oGoodsID)
{
    oGoodsID.clear();
    QSqlQuery q = ctx.store.exec(
        u"SELECT c.F_GOODSID FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
        u"JOIN T_WORKER k ON k.F_ARCHIVESID = w.F_WORKERID WHERE w.F_ID = ? AND k.F_ID = ?"_s,
        {aConsumeWorekrID.trimmed(), aWorkerId.trimmed()});
    if (!q.next())
        return false;
    oGoodsID = q.value(0).toString();
    return true;
}

OleVariant GetWorkerCardChangeByID(ServerContext& ctx, const QString& AID)
{
    return TimeKeeping::tableRows(ctx.store, u"T_WORKERCARDCHANGE"_s, u"F_ID = ?"_s,
                                  {AID.trimmed()});
}

OleVariant GetWorkerCardChangeByDate(ServerContext& ctx, const QString& AShopID,
                                     const QString& AStartDate, const QString& AEndDate)
{
    QVariantList binds;
    QString where = BackOffice::periodWhere(
        ctx.store, u"F_DATETIME"_s, CatalogueFieldType::DateTime, AStartDate, AEndDate, binds);
    where +=
        u" AND "_s +
        readShops(TWorkerRule::GetWorkerCardChangeByDate, AShopID).condition(u"F_SHOPID"_s, binds);
    return TimeKeeping::tableRows(ctx.store, u"T_WORKERCARDCHANGE"_s, where, binds,
                                  u"F_DATETIME, F_ID"_s);
}

// A card change's new card, judged under the card's key lock: no hand tag and no other
// worker at work may hold it.
void refuseHeldCard(Store& store, const QString& aCard, const QString& aArchive)
{
    TimeKeeping::lockKey(store, u"workercard"_s, aCard);
    if (store.exec(u"SELECT 1 FROM T_HANDBRAND WHERE F_CARDID = ?"_s, {aCard}).next())
        throw EDatabaseError(u"卡号:%1已经被手牌占用！"_s.arg(aCard));
    QSqlQuery o = store.exec(u"SELECT F_ID FROM T_WORKER WHERE F_CARDID = ? AND F_ARCHIVESID <> ? "
                             u"AND (F_STATE IS NULL OR F_STATE <> ?) ORDER BY F_ID"_s,
                             {aCard, aArchive, kLeft});
    if (o.next())
        throw EDatabaseError(u"卡号:%1已经被%2号员工使用！"_s.arg(aCard, o.value(0).toString()));
}

// One worker's card moved by a card change: from the card he held to the new one.
struct CardMove
{
    QString archive, from, to;
};

// Never a null text: bound as NULL it would match nothing.
QString trimmedText(const DataPacket& d, int r, int f)
{
    return f < 0 || r < 0 || d.isNull(r, f) ? u""_s : d.value(r, f).toString().trimmed();
}

// The rows of the card-change set, judged as the server sees them: the buttons' rights (a
// new change 246, a changed one 247, a removed one 248), the worker as stored (of the user's
// shop without right 155), the old card he holds now, and the new card free. Answers the
// card moves the worker rows take.
QList<CardMove> judgeCardChanges(ServerContext& ctx, const DataPacket& d)
{
    using dataset::RecordStatus;
    const ActingUser& actor = ctx.actor();
    const int worker = d.fieldIndex(u"F_WORKERID");
    const int oldCard = d.fieldIndex(u"F_OLDCARDID");
    const int newCard = d.fieldIndex(u"F_NEWCARDID");
    QList<CardMove> moves;
    DeltaSave::forEachChange(d, [&](RecordStatus s, int r, int original) {
        const int right = s == RecordStatus::Inserted   ? 246
                          : s == RecordStatus::Modified ? 247
                                                        : 248;
        if (!actor.isSystem() && !holdsOrTakesRight(ctx, right))
            throw EDatabaseError(u"您没有此操作的权限!"_s);
        if (s == RecordStatus::Deleted)
            return;
        // A modification names only what changed: the rest is its original's.
        const auto field = [&](int f) {
            if (s == RecordStatus::Modified && original >= 0 && f >= 0 && d.isNull(r, f))
                return trimmedText(d, original, f);
            return trimmedText(d, r, f);
        };
        const QString archive = field(worker);
        QSqlQuery w =
            ctx.store.exec(u"SELECT F_CARDID, F_SHOPID FROM T_WORKER WHERE F_ARCHIVESID = "
                           u"? ORDER BY F_ID"_s,
                           {archive});
        if (archive.isEmpty() || !w.next())
            throw EDatabaseError(u"员工编号[%1]不存在!"_s.arg(archive.left(10)));
        const QString held = w.value(0).toString().trimmed();
        const QString shop = w.value(1).toString().trimmed();
        if (!actor.isSystem() && shop != actor.shopId && !holdsOrTakesRight(ctx, 155))
            throw EDatabaseError(u"您没有此操作的权限!"_s);
        const QString to = field(newCard);
        // The card the change replaces must be the one he holds: a card changed since the
        // window read it would be overwritten unseen.
        QString from;
        if (s == RecordStatus::Inserted) {
            from = field(oldCard);
            if (from != held)
                throw EDatabaseError(u"员工的卡号已经改变(现为%1), 请重新输入工号."_s.arg(
                    held.isEmpty() ? u"空"_s : held));
        } else {
            const QString before = trimmedText(d, original, newCard);
            if (newCard < 0 || d.isNull(r, newCard) || to == before)
                return;
            if (before != held)
                throw EDatabaseError(u"员工的卡号已经改变, 不能再改这条换卡记录的新卡号."_s);
            from = held;
        }
        if (to.isEmpty() || to == from)
            return;
        refuseHeldCard(ctx.store, to, archive);
        moves.push_back({archive, from, to});
    });
    return moves;
}

// The worker rows that came with the card changes may carry the new card and nothing
// else: the card-change rights are no licence to edit a worker.
void refuseWorkerEdits(const OleVariant& aWorkerDelta, const QList<CardMove>& aMoves)
{
    const std::shared_ptr<const DataPacket> d = DeltaSave::packetIn(aWorkerDelta);
    if (!d)
        return;
    const int archive = d->fieldIndex(u"F_ARCHIVESID");
    const int card = d->fieldIndex(u"F_CARDID");
    DeltaSave::forEachChange(*d, [&](dataset::RecordStatus s, int r, int original) {
        if (s != dataset::RecordStatus::Modified || original < 0)
            throw EDatabaseError(u"换卡只能修改员工的卡号"_s);
        for (int f = 0; f < d->fieldCount(); ++f)
            if (f != card && !d->isNull(r, f) &&
                !(original >= 0 && d->value(r, f) == d->value(original, f)))
                throw EDatabaseError(u"换卡只能修改员工的卡号"_s);
        const QString who = trimmedText(*d, original, archive);
        const QString to = trimmedText(*d, r, card);
        const bool moved = std::any_of(aMoves.begin(), aMoves.end(), [&](const CardMove& m) {
            return m.archive == who && m.to == to;
        });
        if (!moved)
            throw EDatabaseError(u"员工的新卡号与换卡记录不符"_s);
    });
}

// The card-change rows and the workers' new card numbers together, in one transaction: the
// worker rows take the new cards the change rows name (the worker delta, when one came,
// must say the same), and each row stores its worker's shop and the acting user.
void SaveWorkerCardChange(ServerContext& ctx, const OleVariant& aDelta,
                          const OleVariant& AWorkerDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const std::shared_ptr<const DataPacket> d = DeltaSave::packetIn(aDelta);
        if (!d)
            return;
        const QList<CardMove> moves = judgeCardChanges(ctx, *d);
        refuseWorkerEdits(AWorkerDelta, moves);
        DeltaSave::applyDelta(ctx.store, u"T_WORKERCARDCHANGE"_s, *d);
        for (const CardMove& m : moves)
            if (ctx.store
                    .exec(u"UPDATE T_WORKER SET F_CARDID = ? WHERE F_ARCHIVESID = ? AND "
                          u"COALESCE(F_CARDID, '') = ?"_s,
                          {m.to, m.archive, m.from})
                    .numRowsAffected() < 1)
                throw EDatabaseError(u"员工的卡号已经改变, 请重新输入工号."_s);
        const int id = d->fieldIndex(u"F_ID");
        DeltaSave::forEachChange(*d, [&](dataset::RecordStatus s, int r, int original) {
            if (s == dataset::RecordStatus::Deleted || id < 0)
                return;
            const QString key = s == dataset::RecordStatus::Modified && d->isNull(r, id)
                                    ? trimmedText(*d, original, id)
                                    : trimmedText(*d, r, id);
            ctx.store.exec(u"UPDATE T_WORKERCARDCHANGE SET F_USERNAME = ?, F_SHOPID = (SELECT "
                           u"MIN(w.F_SHOPID) FROM T_WORKER w WHERE w.F_ARCHIVESID = "
                           u"T_WORKERCARDCHANGE.F_WORKERID) WHERE F_ID = ?"_s,
                           {ctx.actor().isSystem() ? u"system"_s : ctx.actor().name, key});
        });
    });
}

} // namespace
} // namespace worker_rule

void WorkerRecords::apply(Store& store, const OleVariant& aDelta)
{
    const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
    if (!delta)
        return;
    DeltaSave::applyDelta(store, u"T_WORKER"_s, *delta);
    worker_rule::requireUniqueCards(store, worker_rule::deltaValues(*delta, u"F_ID"_s),
                                    worker_rule::deltaValues(*delta, u"F_ARCHIVESID"_s));
}

void WorkerRecords::applyTable(Store& store, const QString& table, const OleVariant& aDelta)
{
    if (const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta))
        DeltaSave::applyDelta(store, table, *delta);
}

void registerWorkerRule(RpcDispatcher& d)
{
    using namespace worker_rule;
    namespace W = TWorkerRule;
    ServerClass(d)
        .method(W::GetAll, &GetAll)
        .method(W::GetNeedAttendanceDataByShopID, &GetNeedAttendanceDataByShopID)
        .method(W::GetByID, &GetByID)
        .method(W::GetRemoteByID, &GetRemoteByID)
        .method(W::GetByIDByServer, &GetByIDByServer)
        .method(W::GetByArchivesId, &GetByArchivesId)
        .method(W::GetByShopID, &GetByShopID)
        .method(W::GetVByShopID, &GetVByShopID)
        .method(W::Save, &Save)
        .method(W::DeleteByID, &DeleteByID)
        .method(W::DeleteWorkerCommemorateByAutoId, &DeleteWorkerCommemorateByAutoId)
        .method(W::GetWorkerCommemoratebyWorkerid, &GetWorkerCommemoratebyWorkerid)
        .method(W::SaveWorkerCommemorate, &SaveWorkerCommemorate)
        .method(W::GetWorkerCommemoratebyDate, &GetWorkerCommemoratebyDate)
        .method(W::GetStartWorkingDataByShop, &GetStartWorkingDataByShop)
        .method(W::GetNormalByShopID, &GetNormalByShopID)
        .method(W::GetVNaturalHaveFlagByShopID, &GetVNaturalHaveFlagByShopID)
        .method(W::GetWorkerQueueDetial, &GetWorkerQueueDetial)
        .method(W::GetWorkerByAttId, &GetWorkerByAttId)
        .method(W::UpdateWorkerRecomment, &UpdateWorkerRecomment)
        .method(W::GetShowWorker, &GetShowWorker)
        .method(W::SaveShowWorker, &SaveShowWorker)
        .method(W::GetNotDisposeWorker, &GetNotDisposeWorker)
        .method(W::GetDisposeByWorker, &GetDisposeByWorker)
        .method(W::CheckCardIdIsUsed, &CheckCardIdIsUsed)
        .method(W::CheckByTwoCode, &CheckByTwoCode)
        .method(W::GetContactPersonByWorkerID, &GetContactPersonByWorkerID)
        .method(W::GetWorkerCardChangeByID, &GetWorkerCardChangeByID)
        .method(W::GetWorkerCardChangeByDate, &GetWorkerCardChangeByDate)
        .method(W::SaveWorkerCardChange, &SaveWorkerCardChange)
        .method(W::GetLocalWorkerHaveGoods, &GetLocalWorkerHaveGoods)
        .notSupported(W::GetNaturalByID)
        .notSupported(W::UpdateLocalWorkerData)
        .notSupported(W::GetConWorkerDeduct)
        .notSupported(W::GetConWorkerClockAmount)
        .notSupported(W::GetConWorkerDeductTotal)
        .notSupported(W::GetConWorkerDeductInfo)
        .notSupported(W::GetConWorkerDeductTotalInfo)
        .notSupported(W::GetSupWorkerDeductInfo)
        .notSupported(W::GetSupTeamDeductInfo)
        .notSupported(W::GetSupWorkerDeductTotalInfo)
        .notSupported(W::GetTotalSalaryByShopID)
        .notSupported(W::GetWorkerStateById)
        .notSupported(W::GetVWorkerImageByShop)
        .notSupported(W::GetWorkerImageWorker)
        .notSupported(W::GetImageDataByShop)
        .notSupported(W::GetAllWorkerBreviaryImage)
        .notSupported(W::GetVQueueByShopByState)
        .notSupported(W::GetVWorkerImageByRecommend)
        .notSupported(W::GetByCARDID)
        .notSupported(W::GetWorkerCardChangeTotalInfo)
        .notSupported(W::GetWorkerCardChangeInfo)
        .notSupported(W::AddWorkerOutLog)
        .notSupported(W::GetConWorkerPrice)
        .notSupported(W::GetProirConsumeWorker)
        .notSupported(W::GetConTotalDeduct)
        .notSupported(W::GetSuppleMenTotalDeductt);
    registerWorkerPerformance(d);
}
