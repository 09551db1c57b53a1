#include "ScheduleRule.h"

#include "RuleTransaction.h"
#include "TimeKeeping.h"

#include "Exception.h"
#include "core/ServerContext.h"
#include "methods/ScheduleRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "dataset/DataPacket.h"

#include <QRegularExpression>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

// Shifts (see docs/server/queue.md): reads with their attendance time slot's name, saves, and
// deletion, which a shift still named by a roster day or a custom shift refuses.
namespace schedule_rule {
namespace {

OleVariant shifts(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    std::vector<CatalogueField> fields = TimeKeeping::tableFields(u"T_SCHEDULE"_s);
    const QString columns = TimeKeeping::columnList(fields, u"s"_s);
    fields.push_back(queryText(u"F_ScheduleTimename", 20));
    return queryPacket(ctx.store, std::span<const CatalogueField>(fields),
                       u"SELECT "_s + columns +
                           u", t.F_NAME FROM T_SCHEDULE s LEFT JOIN T_SCHEDULETIME t "
                           u"ON t.F_AUTOID = s.F_SCHEDULETIMEAUTOID WHERE "_s +
                           where + u" ORDER BY s.F_ID"_s,
                       binds);
}

OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    return shifts(ctx, u"s.F_ID = ?"_s, {aID.trimmed()});
}

OleVariant GetByShopId(ServerContext& ctx, const QString& aShopId)
{
    return shifts(ctx, u"s.F_SHOPID = ?"_s, {readShop(TScheduleRule::GetByShopId, aShopId)});
}

// Why a shift may not go: a roster day or a custom shift still names it; empty when free.
QString usedBy(Store& store, const QString& id)
{
    QStringList days;
    for (int d = 1; d <= 31; ++d)
        days << u"F_%1 = ?"_s.arg(d);
    QVariantList binds;
    for (int d = 1; d <= 31; ++d)
        binds << id;
    QSqlQuery roster =
        store.exec(u"SELECT COUNT(*) FROM T_DISPOSE WHERE "_s + days.join(u" OR "_s), binds);
    if (roster.next() && roster.value(0).toInt() > 0)
        return u"班次[%1]已在排班中使用, 不能删除"_s.arg(id);
    QSqlQuery custom =
        store.exec(u"SELECT COUNT(*) FROM T_CUSTOMDISPOSE WHERE F_SCHEDULEID = ?"_s, {id});
    if (custom.next() && custom.value(0).toInt() > 0)
        return u"班次[%1]已在自定义班次中使用, 不能删除"_s.arg(id);
    return {};
}

bool DeleteByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    const QString id = aID.trimmed();
    bool deleted = false;
    const bool ran = RuleTransaction::save(ctx.store, oMessage, [&] {
        if (const QString why = usedBy(ctx.store, id); !why.isEmpty())
            throw EDatabaseError(why);
        deleted =
            ctx.store.exec(u"DELETE FROM T_SCHEDULE WHERE F_ID = ?"_s, {id}).numRowsAffected() > 0;
    });
    if (ran && !deleted)
        oMessage = u"班次不存在或已被删除"_s;
    return ran && deleted;
}

// A shift deleted through a save is held to the same rule as DeleteByID; a shift id may not
// hold the signs of the templates' shift lists.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        const int key = delta->fieldIndex(u"F_ID");
        DeltaSave::forEachChange(*delta, [&](dataset::RecordStatus s, int r, int) {
            // The rostering templates list shifts as "id:days:number" joined by ",": an id
            // holding either sign would break every list that names it.
            if (s != dataset::RecordStatus::Deleted && key >= 0 &&
                delta->cellState(r, key) != dataset::CellState::Unassigned &&
                delta->value(r, key).toString().contains(QRegularExpression(u"[,:]"_s)))
                throw EConvertError(u"班次编号不能含有逗号或冒号"_s);
            if (s != dataset::RecordStatus::Deleted || key < 0)
                return;
            if (const QString why = usedBy(ctx.store, delta->value(r, key).toString().trimmed());
                !why.isEmpty())
                throw EDatabaseError(why);
        });
        DeltaSave::applyDelta(ctx.store, u"T_SCHEDULE"_s, *delta);
    });
}

void SaveTime(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_SCHEDULETIME"_s, aDelta, oErrorCount, oMessage);
}

} // namespace
} // namespace schedule_rule

void registerScheduleRule(RpcDispatcher& d)
{
    using namespace schedule_rule;
    ServerClass(d)
        .method(TScheduleRule::GetByID, &GetByID)
        .method(TScheduleRule::Save, &Save)
        .method(TScheduleRule::GetByShopId, &GetByShopId)
        .method(TScheduleRule::DeleteByID, &DeleteByID)
        .notSupported(TScheduleRule::GetWorkerScheduleIDByWorkerID)
        .method(TScheduleRule::SaveTime, &SaveTime);
}
