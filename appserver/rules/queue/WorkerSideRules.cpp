// The records kept beside a worker: photographs, further study, departures, transfers
// between shops and the technicians' rooms.

#include "BackOfficeReads.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "TimeKeeping.h"
#include "WorkerRecords.h"

#include "Exception.h"
#include "core/AccessGate.h"
#include "core/ActingUser.h"
#include "core/ServerContext.h"
#include "dataset/DataPacket.h"
#include "methods/WorkerDimissionRuleMethods.h"
#include "methods/WorkerImageRuleMethods.h"
#include "methods/WorkerRedeployRuleMethods.h"
#include "methods/WorkerRoomRuleMethods.h"
#include "methods/WorkerStudyRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace worker_side_rules {
namespace {

using T = CatalogueFieldType;

void saveTable(ServerContext& ctx, const QString& table, const OleVariant& aDelta, int& oErrorCount,
               QString& oMessage)
{
    BackOffice::saveOnly(ctx, table, aDelta, oErrorCount, oMessage);
}

bool deleteRow(ServerContext& ctx, const QString& table, int aAutoID, const QString& what,
               QString& oMessage)
{
    return TimeKeeping::deleteById(ctx.store, table, u"F_AUTOID"_s, QString::number(aAutoID), what,
                                   oMessage);
}

// A table's rows with the worker's number, name, phone, headship, joining date, state and
// shop beside them, joined by the archive number the rows keep.
OleVariant withWorker(ServerContext& ctx, const QString& table, const QString& workerColumn,
                      const QString& where, const QVariantList& binds, const QString& orderBy,
                      const QList<std::pair<CatalogueField, QString>>& more = {})
{
    std::vector<CatalogueField> fields = TimeKeeping::tableFields(table);
    const QString columns = TimeKeeping::columnList(fields, u"x"_s);
    const size_t own = fields.size();
    auto isOwn = [&](const QString& name) {
        for (size_t i = 0; i < own; ++i) {
            if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    // The worker's columns the table does not keep itself.
    QString extra;
    for (const auto& [field, column] :
         {std::pair{queryText(u"F_SHOWWORKERID", 10), u"w.F_ID"_s},
          std::pair{queryText(u"F_NAME", 20), u"w.F_NAME"_s},
          std::pair{queryText(u"F_TELEPHONE", 30), u"w.F_TELEPHONE"_s},
          std::pair{queryText(u"F_HEADSHIPID", 10), u"w.F_HEADSHIPID"_s},
          std::pair{queryText(u"F_HEADSHIPNAME", 20), u"h.F_NAME"_s},
          std::pair{queryTyped(u"F_JOINDATE", T::Date), u"w.F_JOINDATE"_s},
          std::pair{queryText(u"F_STATE", 10), u"w.F_STATE"_s},
          std::pair{queryText(u"F_WORKERSHOPID", 10), u"w.F_SHOPID"_s}}) {
        if (isOwn(field.name))
            continue;
        fields.push_back(field);
        extra += u", "_s + column;
    }
    for (const auto& [field, column] : more) {
        fields.push_back(field);
        extra += u", "_s + column;
    }
    return queryPacket(ctx.store, std::span<const CatalogueField>(fields),
                       u"SELECT "_s + columns + extra + u" FROM "_s + table +
                           u" x LEFT JOIN T_WORKER w ON w.F_ARCHIVESID = x."_s + workerColumn +
                           u" LEFT JOIN T_HEADSHIP h ON h.F_ID = w.F_HEADSHIPID WHERE "_s + where +
                           u" ORDER BY "_s + orderBy,
                       binds);
}

// ---- photographs ----

// The photo rows of a worker: the editor asks by archive number, the upload keys the row by
// the worker number; both are his.
OleVariant ImageGetByWorkerID(ServerContext& ctx, const QString& aWorkerID)
{
    const QString id = aWorkerID.trimmed();
    return TimeKeeping::tableRows(
        ctx.store, u"T_WORKERIMAGE"_s,
        u"F_WORKERID = ? OR F_WORKERID IN (SELECT F_ID FROM T_WORKER WHERE F_ARCHIVESID = ?)"_s,
        {id, id});
}

void ImageSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    saveTable(ctx, u"T_WORKERIMAGE"_s, aDelta, oErrorCount, oMessage);
}

// ---- further study ----

OleVariant StudyGetByAutoID(ServerContext& ctx, int aAutoID)
{
    return TimeKeeping::tableRows(ctx.store, u"T_WORKERSTUDY"_s, u"F_AUTOID = ?"_s, {aAutoID});
}

OleVariant StudyGetVByWorkerIDAndDate(ServerContext& ctx, const QString& aWorkerID,
                                      const QString& BeginDate, const QString& EndDate)
{
    QVariantList binds{aWorkerID.trimmed()};
    const QString period =
        BackOffice::periodWhere(ctx.store, u"x.F_DATE"_s, T::Date, BeginDate, EndDate, binds);
    return withWorker(ctx, u"T_WORKERSTUDY"_s, u"F_WORKERID"_s, u"x.F_WORKERID = ? AND "_s + period,
                      binds, u"x.F_DATE, x.F_AUTOID"_s);
}

OleVariant StudyGetVByBetweenDate(ServerContext& ctx, const QString& aStartDate,
                                  const QString& aEndDate, const QString& aShopID)
{
    QVariantList binds;
    QString where =
        BackOffice::periodWhere(ctx.store, u"x.F_DATE"_s, T::Date, aStartDate, aEndDate, binds);
    where += u" AND "_s + BackOffice::shopWhere(TWorkerStudyRule::GetVByBetweenDate,
                                                u"w.F_SHOPID"_s, aShopID, binds);
    return withWorker(ctx, u"T_WORKERSTUDY"_s, u"F_WORKERID"_s, where, binds,
                      u"x.F_DATE, x.F_AUTOID"_s);
}

void StudySave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    saveTable(ctx, u"T_WORKERSTUDY"_s, aDelta, oErrorCount, oMessage);
}

void StudySaveAndLog(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aLogDelta,
                     int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        WorkerRecords::applyTable(ctx.store, u"T_WORKERSTUDY"_s, aDelta);
        WorkerRecords::applyTable(ctx.store, u"T_DATAUPLOADLOG"_s, aLogDelta);
    });
}

bool StudyDeleteByAutoID1(ServerContext& ctx, int aAutoID, QString& oMessage)
{
    return deleteRow(ctx, u"T_WORKERSTUDY"_s, aAutoID, u"学习记录"_s, oMessage);
}

// The record and the data-change journal rows of its deletion, together or neither.
bool StudyDeleteByAutoID(ServerContext& ctx, int aAutoID, const OleVariant& aDelta,
                         QString& oMessage)
{
    oMessage.clear();
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        if (ctx.store.exec(u"DELETE FROM T_WORKERSTUDY WHERE F_AUTOID = ?"_s, {aAutoID})
                .numRowsAffected() <= 0)
            throw EDatabaseError(u"学习记录不存在或已被删除"_s);
        WorkerRecords::applyTable(ctx.store, u"T_DATAUPLOADLOG"_s, aDelta);
    });
}

// ---- departures ----

OleVariant DimissionGetBetweenDate(ServerContext& ctx, const QString& aStartDate,
                                   const QString& aEndDate)
{
    QVariantList binds;
    const QString period =
        BackOffice::periodWhere(ctx.store, u"x.F_DATE"_s, T::Date, aStartDate, aEndDate, binds);
    // The list shows the departure type by its name.
    return withWorker(
        ctx, u"T_DIMISSION"_s, u"F_WORKERID"_s, period, binds, u"x.F_DATE, x.F_AUTOID"_s,
        {{queryText(u"F_DIMISSIONTYPENAME", 20),
          u"(SELECT t.F_NAME FROM T_DIMISSIONTYPE t WHERE t.F_ID = x.F_DIMISSIONTYPE)"_s}});
}

OleVariant DimissionGetByAutoID(ServerContext& ctx, int aAutoID)
{
    return TimeKeeping::tableRows(ctx.store, u"T_DIMISSION"_s, u"F_AUTOID = ?"_s, {aAutoID});
}

bool DimissionDeleteByAutoID(ServerContext& ctx, int aAutoID, QString& oMessage)
{
    return deleteRow(ctx, u"T_DIMISSION"_s, aAutoID, u"离职记录"_s, oMessage);
}

// What a departure changes of its worker: his state, leaving date and number after leaving,
// and the card and attendance number it frees. Anything else of a worker (his card rights,
// pay, headship) is the worker window's, under its own rights.
void requireDepartureFieldsOnly(const OleVariant& aWorkerDelta)
{
    const std::shared_ptr<const DataPacket> workers = DeltaSave::packetIn(aWorkerDelta);
    if (!workers)
        return;
    static const QSet<QString> departure = {u"F_STATE"_s, u"F_DIMISSIONDATE"_s, u"F_ID"_s,
                                            u"F_CARDID"_s, u"F_ATTID"_s};
    DeltaSave::forEachChange(*workers, [&](dataset::RecordStatus s, int r, int) {
        if (s != dataset::RecordStatus::Modified)
            throw EDatabaseError(u"离职只能修改员工资料, 不能增加或删除员工"_s);
        for (int f = 0; f < workers->fieldCount(); ++f) {
            const QString name = workers->fields()[size_t(f)].Name.toUpper();
            if (workers->cellState(r, f) != dataset::CellState::Unassigned &&
                !departure.contains(name))
                throw EDatabaseError(u"离职不能修改员工的 %1"_s.arg(name));
        }
    });
}

// The departure rows and the worker rows they change in one transaction; every new
// departure leaves its worker "离职" from its date on, with his card and attendance number
// free for another worker, whatever the worker delta says. A worker still in the queue
// cannot leave, nor one of another shop without right 290.
void DimissionSave(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aWokerDelta,
                   int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
        struct Leaving
        {
            QString archive;
            QVariant day;
        };
        QList<Leaving> leaving;
        if (delta) {
            const int worker = delta->fieldIndex(u"F_WORKERID");
            const int date = delta->fieldIndex(u"F_DATE");
            DeltaSave::forEachChange(*delta, [&](dataset::RecordStatus s, int r, int) {
                if (s != dataset::RecordStatus::Inserted)
                    return;
                leaving.append(
                    {worker < 0 || delta->isNull(r, worker)
                         ? QString()
                         : delta->value(r, worker).toString().trimmed(),
                     date < 0 || delta->isNull(r, date)
                         ? QVariant()
                         : storeValue(ctx.store.driver(), delta->value(r, date), T::Date)});
            });
        }
        for (const Leaving& l : leaving) {
            QSqlQuery q = ctx.store.exec(u"SELECT F_SHOPID FROM T_WORKER WHERE F_ARCHIVESID = ?"_s,
                                         {l.archive});
            if (!q.next())
                throw EDatabaseError(u"该档案不存在!"_s + (l.archive.isEmpty()
                                                               ? QString()
                                                               : u" ("_s + l.archive + u')'));
            const QString shop = q.value(0).toString().trimmed();
            const ActingUser& actor = ctx.actor();
            if (!actor.isSystem() && !actor.shopId.isEmpty() && shop != actor.shopId &&
                !holdsOrTakesRight(ctx, 290))
                throw EDatabaseError(u"您没有对其他店员工进行离职操作的权限"_s);
            QSqlQuery queued = ctx.store.exec(
                u"SELECT COUNT(*) FROM T_WORKERQUEUE WHERE F_WORKERID = ?"_s, {l.archive});
            if (queued.next() && queued.value(0).toInt() > 0)
                throw EDatabaseError(u"请先在员工排钟界面删除该员工,然后再离职!"_s);
        }
        if (delta)
            DeltaSave::applyDelta(ctx.store, u"T_DIMISSION"_s, *delta);
        requireDepartureFieldsOnly(aWokerDelta);
        WorkerRecords::apply(ctx.store, aWokerDelta);
        for (const Leaving& l : leaving)
            ctx.store.exec(
                u"UPDATE T_WORKER SET F_STATE = ?, F_CARDID = NULL, F_ATTID = NULL, "
                u"F_DIMISSIONDATE = COALESCE(?, F_DIMISSIONDATE) WHERE F_ARCHIVESID = ?"_s,
                {u"离职"_s, l.day, l.archive});
    });
}

// ---- transfers ----

OleVariant RedeployGetBetweenDate(ServerContext& ctx, const QString& aStartDate,
                                  const QString& aEndDate, const QString& aShopID)
{
    QVariantList binds;
    QString where =
        BackOffice::periodWhere(ctx.store, u"F_DATE"_s, T::Date, aStartDate, aEndDate, binds);
    const ShopChoice shops = readShops(TWorkerRedeployRule::GetBetweenDate, aShopID);
    // A transfer belongs to both of its shops.
    where += u" AND ("_s + shops.condition(u"F_SHOPID"_s, binds) + u" OR "_s +
             shops.condition(u"F_NEWSHOPID"_s, binds) + u')';
    return TimeKeeping::tableRows(ctx.store, u"T_REDEPLOY"_s, where, binds, u"F_DATE, F_AUTOID"_s);
}

OleVariant RedeployGetByAutoID(ServerContext& ctx, int aAutoID)
{
    return TimeKeeping::tableRows(ctx.store, u"T_REDEPLOY"_s, u"F_AUTOID = ?"_s, {aAutoID});
}

OleVariant RedeployGetByArchivesIdAndDate(ServerContext& ctx, const QString& aArchivesId,
                                          const QString& BeginDate, const QString& EndDate)
{
    QVariantList binds{aArchivesId.trimmed()};
    const QString period =
        BackOffice::periodWhere(ctx.store, u"F_DATE"_s, T::Date, BeginDate, EndDate, binds);
    return TimeKeeping::tableRows(ctx.store, u"T_REDEPLOY"_s, u"F_ARCHIVESID = ? AND "_s + period,
                                  binds, u"F_DATE, F_AUTOID"_s);
}

bool RedeployDeleteByAutoID(ServerContext& ctx, int aAutoID, QString& oMessage)
{
    return deleteRow(ctx, u"T_REDEPLOY"_s, aAutoID, u"调动记录"_s, oMessage);
}

// The transfer row alone: the editor saves the worker's new number, shop and headship with
// TWorkerRule.Save afterwards. A new transfer to a number another worker holds is refused
// here, before anything is stored (the worker table's key would refuse the worker save).
void RedeploySave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        QList<int> added;
        const int key = delta->fieldIndex(u"F_AUTOID");
        DeltaSave::forEachChange(*delta, [&](dataset::RecordStatus s, int r, int) {
            if (s == dataset::RecordStatus::Inserted && key >= 0 && !delta->isNull(r, key))
                added.append(delta->value(r, key).toInt());
        });
        DeltaSave::applyDelta(ctx.store, u"T_REDEPLOY"_s, *delta);
        for (int id : added) {
            QSqlQuery t = ctx.store.exec(u"SELECT F_NEWWORKERID, F_ARCHIVESID FROM T_REDEPLOY "
                                         u"WHERE F_AUTOID = ?"_s,
                                         {id});
            if (!t.next())
                continue;
            const QString number = t.value(0).toString().trimmed();
            const QString archive = t.value(1).toString().trimmed();
            if (number.isEmpty())
                throw EDatabaseError(u"请输入新工号"_s);
            // The number is the worker table's key: held by anyone else, in whichever shop,
            // the worker save that follows could never give it.
            QSqlQuery o = ctx.store.exec(u"SELECT F_SHOPID FROM T_WORKER WHERE F_ID = ? AND "
                                         u"COALESCE(F_ARCHIVESID, '') <> ?"_s,
                                         {number, archive});
            if (o.next())
                throw EDatabaseError(u"您输入的新工号已存在,请检查!"_s +
                                     u" (%1, %2店)"_s.arg(number, o.value(0).toString().trimmed()));
        }
    });
}

// ---- technicians' rooms ----

void RoomSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    saveTable(ctx, u"T_WORKERROOM"_s, aDelta, oErrorCount, oMessage);
}

} // namespace
} // namespace worker_side_rules

void registerWorkerSideRules(RpcDispatcher& d)
{
    using namespace worker_side_rules;
    ServerClass(d)
        .method(TWorkerImageRule::GetByWorkerID, &ImageGetByWorkerID)
        .method(TWorkerImageRule::Save, &ImageSave)
        .method(TWorkerStudyRule::GetByAutoID, &StudyGetByAutoID)
        .method(TWorkerStudyRule::GetVByWorkerIDAndDate, &StudyGetVByWorkerIDAndDate)
        .method(TWorkerStudyRule::GetVByBetweenDate, &StudyGetVByBetweenDate)
        .method(TWorkerStudyRule::Save, &StudySave)
        .method(TWorkerStudyRule::SaveAndLog, &StudySaveAndLog)
        .method(TWorkerStudyRule::DeleteByAutoID1, &StudyDeleteByAutoID1)
        .method(TWorkerStudyRule::DeleteByAutoID, &StudyDeleteByAutoID)
        .method(TWorkerDimissionRule::GetBetweenDate, &DimissionGetBetweenDate)
        .method(TWorkerDimissionRule::GetByAutoID, &DimissionGetByAutoID)
        .method(TWorkerDimissionRule::DeleteByAutoID, &DimissionDeleteByAutoID)
        .method(TWorkerDimissionRule::Save, &DimissionSave)
        .method(TWorkerRedeployRule::GetBetweenDate, &RedeployGetBetweenDate)
        .method(TWorkerRedeployRule::GetByAutoID, &RedeployGetByAutoID)
        .method(TWorkerRedeployRule::GetByArchivesIdAndDate, &RedeployGetByArchivesIdAndDate)
        .method(TWorkerRedeployRule::DeleteByAutoID, &RedeployDeleteByAutoID)
        .method(TWorkerRedeployRule::Save, &RedeploySave)
        .method(TWorkerRoomRule::Save, &RoomSave);
}
