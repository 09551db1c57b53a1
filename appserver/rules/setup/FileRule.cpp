#include "Rules.h"
#include "ServerTables.h"

#include "core/ServerContext.h"
#include "methods/FileRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "LocalClock.h"

using namespace Qt::StringLiterals;

namespace file_rule {
namespace {

// The file rows of the cabinet as the window sends them; the content travels
// in F_FILE.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_FILE"_s, aDelta, oErrorCount, oMessage);
}

QVariant dateBound(const StoreDriver& driver, const QString& text)
{
    const std::optional<QDateTime> at = ParseStationDateTime(text);
    if (!at)
        throw EConvertError(u"无效的日期: "_s + text);
    return storeValue(driver, OleVariant(TDateTime::fromDateTime(*at)),
                      CatalogueFieldType::DateTime);
}

// The files created from aStart up to (not including) aEnd, short date texts;
// the cabinet passes the day after the last one it shows. aShopID is one shop
// id or a comma list of quoted ones; aUserID, when given, keeps that user's
// files only.
OleVariant GetFileDataByDate(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                             const QString& aShopID, const QString& aUserID)
{
    QStringList where{u"F_DATE >= ?"_s, u"F_DATE < ?"_s};
    QVariantList binds{dateBound(ctx.store.driver(), aStart), dateBound(ctx.store.driver(), aEnd)};
    where << readShops(TFileRule::GetFileDataByDate, aShopID).condition(u"F_SHOPID"_s, binds);
    if (!aUserID.trimmed().isEmpty()) {
        where << u"F_USERID = ?"_s;
        binds << aUserID.trimmed();
    }
    const LayoutRows rows =
        LayoutQuery::select(ctx.store.database(), u"T_FILE"_s, serverTableFields(u"T_FILE"_s),
                            where.join(u" AND "_s), binds, u"F_DATE, F_AUTOID"_s);
    return OleVariant(packetOf(rows));
}

} // namespace
} // namespace file_rule

void registerFileRule(RpcDispatcher& d)
{
    using namespace file_rule;
    ServerClass(d)
        .method(TFileRule::Save, &Save)
        .method(TFileRule::GetFileDataByDate, &GetFileDataByDate)
        .notSupported(TFileRule::GetFileDataByAutoID);
}
