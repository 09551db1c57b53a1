#include "BackOfficeReads.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/AutoUpdateParametersRuleMethods.h"
#include "store/IdCounter.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace auto_update_parameters_rule {
namespace {

// One row per program of a shop: whether it has taken the last order to reload base data
// and parameters, and when it said so. Answers an empty text.
QString SetParameterIsUpdate(ServerContext& ctx, const QString& aShopID,
                             const QString& aProjectName, bool aIsUpdate)
{
    const QString shop = readShop(TAutoUpdateParametersRule::SetParameterIsUpdate, aShopID);
    const QString project = aProjectName.trimmed();
    if (project.isEmpty())
        throw EConvertError(u"程序名称不能为空"_s);
    const QVariant now =
        storeValue(ctx.store.driver(), OleVariant(Clock::now()), CatalogueFieldType::DateTime);
    auto update = [&] {
        return ctx.store
            .exec(u"UPDATE T_AUTOUPDATEPARAMETERS SET F_IsUpdate = ?, F_LASTTIME = ? "
                  u"WHERE F_SHOPID = ? AND F_PROJECTNAME = ?"_s,
                  {aIsUpdate ? 1 : 0, now, shop, project})
            .numRowsAffected();
    };
    if (update() < 1) {
        // The number first: the counter takes its own transaction.
        const qint64 id = IdCounter::reserve(ctx.store, u"T_AUTOUPDATEPARAMETERS"_s, QString(), 1);
        StoreTransaction t(ctx.store);
        // Another server may have added the program's row meanwhile.
        if (update() < 1)
            ctx.store.exec(u"INSERT INTO T_AUTOUPDATEPARAMETERS (F_AUTOID, F_LASTTIME, "
                           u"F_PROJECTNAME, F_SHOPID, F_IsUpdate) VALUES (?, ?, ?, ?, ?)"_s,
                           {id, now, project, shop, aIsUpdate ? 1 : 0});
        t.commit();
    }
    return QString();
}

// An order to every program of the shop: each row is marked not yet updated under a new
// update value, and each program acknowledges it with SetParameterIsUpdate.
bool SetUpdateParameter(ServerContext& ctx, const QString& aShopID)
{
    const QString shop = readShop(TAutoUpdateParametersRule::SetUpdateParameter, aShopID);
    const TDateTime now = Clock::now();
    StoreTransaction t(ctx.store);
    ctx.store.exec(u"UPDATE T_AUTOUPDATEPARAMETERS SET F_IsUpdate = 0, F_VALUE = ?, "
                   u"F_LASTTIME = ? WHERE F_SHOPID = ?"_s,
                   {now.toDateTime().toString(u"yyyyMMddHHmmsszzz"_s),
                    storeValue(ctx.store.driver(), OleVariant(now), CatalogueFieldType::DateTime),
                    shop});
    t.commit();
    return true;
}

OleVariant GetParameterUpdateData(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    const QString shops = BackOffice::shopWhere(TAutoUpdateParametersRule::GetParameterUpdateData,
                                                u"F_SHOPID"_s, aShopID, binds);
    return BackOffice::tableRows(ctx, u"T_AUTOUPDATEPARAMETERS"_s, shops, binds,
                                 u"F_PROJECTNAME, F_AUTOID"_s);
}

} // namespace
} // namespace auto_update_parameters_rule

void registerAutoUpdateParametersRule(RpcDispatcher& d)
{
    using namespace auto_update_parameters_rule;
    ServerClass(d)
        .method(TAutoUpdateParametersRule::SetParameterIsUpdate, &SetParameterIsUpdate)
        .method(TAutoUpdateParametersRule::SetUpdateParameter, &SetUpdateParameter)
        .method(TAutoUpdateParametersRule::GetParameterUpdateData, &GetParameterUpdateData);
}
