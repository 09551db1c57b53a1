#include "MasterDataRule.h"
#include "MemberReads.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "ServerTables.h"
#include "store/QueryPacket.h"

#include "core/ServerContext.h"
#include "methods/FingerPlateRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace finger_plate_rule {
namespace {

// The templates of one kind ("用户授权", "管理授权") of the shop.
OleVariant GetLocalAll(ServerContext& ctx, const QString& aType, const QString& aShopID)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TBaseDSSM"_s, u"cdsFingerPrintsUser"_s);
    QVariantList binds{aType};
    const QString where =
        u"F_TYPE = ? AND "_s +
        readShops(TFingerPlateRule::GetLocalAll, aShopID).condition(u"F_SHOPID"_s, binds);
    return layoutPacket(ctx.store.database(), layout, where, binds, u"F_ID"_s);
}

// The setup window's list: the same templates, each with the user or worker it belongs to.
// A template valid in every shop (no shop) is listed for every shop.
OleVariant GetAll(ServerContext& ctx, const QString& aType, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 10},
        {.name = u"F_TYPE"_s, .size = 10},
        {.name = u"F_IDENTITYID"_s, .size = 10},
        {.name = u"F_FINGER"_s, .size = 20},
        {.name = u"F_FINGERPRINT"_s, .type = CatalogueFieldType::Memo},
        {.name = u"F_ADDTIME"_s, .type = CatalogueFieldType::DateTime},
        {.name = u"F_SHOPID"_s, .size = 20},
        {.name = u"F_UserID"_s, .size = 20},
        {.name = u"F_WORKERID"_s, .size = 10},
        {.name = u"F_WORKERNAME"_s, .size = 20},
    };
    QString sql = u"SELECT f.F_ID, f.F_TYPE, f.F_IDENTITYID, f.F_FINGER, f.F_FINGERPRINT, "
                  u"f.F_ADDTIME, f.F_SHOPID, u.F_USERNAME, w.F_ID, w.F_NAME FROM T_FINGERPRINTS f "
                  u"LEFT JOIN T_USER u ON u.F_USERNAME = f.F_IDENTITYID AND f.F_TYPE = ? "
                  u"LEFT JOIN T_WORKER w ON w.F_ID = f.F_IDENTITYID AND f.F_TYPE = ? "
                  u"WHERE f.F_TYPE = ?"_s;
    QVariantList binds{u"用户授权"_s, u"管理授权"_s, aType,
                       readShop(TFingerPlateRule::GetAll, aShopID)};
    sql += u" AND (f.F_SHOPID = ? OR f.F_SHOPID IS NULL OR f.F_SHOPID = '')"_s;
    return queryPacket(ctx.store, fields, sql + u" ORDER BY f.F_ID"_s, binds);
}

// One member's templates; no member gives every member's, for the reader's memory.
OleVariant GetClientFingerData(ServerContext& ctx, const QString& aClientID)
{
    const QList<const CatalogueField*> fields = serverTableFields(u"T_CLIENT_FINGERPRINTS"_s);
    const LayoutRows rows =
        aClientID.isEmpty()
            ? LayoutQuery::select(ctx.store.database(), u"T_CLIENT_FINGERPRINTS"_s, fields, {}, {},
                                  u"F_CLIENTID, F_ID"_s)
            : LayoutQuery::select(ctx.store.database(), u"T_CLIENT_FINGERPRINTS"_s, fields,
                                  u"F_CLIENTID = ?"_s, {aClientID}, u"F_ID"_s);
    return OleVariant(packetOf(rows));
}

// The templates a member delta brings (new rows and changed templates).
QStringList fingerTemplatesSent(const OleVariant& aDelta)
{
    QStringList out;
    const auto delta = DeltaSave::packetIn(aDelta);
    if (!delta)
        return out;
    const int field = delta->fieldIndex(u"F_FINGERPRINT"_s);
    if (field < 0)
        return out;
    using Status = DataPacket::RecordStatus;
    for (int r = 0; r < delta->recordCount(); ++r) {
        const Status status = delta->status(r);
        if ((status == Status::Inserted || status == Status::Modified) &&
            delta->cellState(r, field) == DataPacket::CellState::Value) {
            const QString text = delta->value(r, field).toString();
            if (!text.isEmpty())
                out << text;
        }
    }
    return out;
}

// One finger belongs to one member: a template stored for another member refuses the
// whole set, whatever the station's own cache holds.
void SaveClient(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TFingerPlateRule.SaveClient"_s, oErrorCount, oMessage, [&] {
        MemberWrites::apply(ctx.store, u"T_CLIENT_FINGERPRINTS"_s, aDelta);
        for (const QString& text : fingerTemplatesSent(aDelta)) {
            QSqlQuery q = ctx.store.exec(u"SELECT COUNT(DISTINCT F_CLIENTID) FROM "
                                         u"T_CLIENT_FINGERPRINTS WHERE F_FINGERPRINT = ?"_s,
                                         {text});
            if (q.next() && q.value(0).toInt() > 1)
                throw EDatabaseError(u"已存在的指纹, 一颗指纹只能对应一个卡号!"_s);
        }
    });
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_FINGERPRINTS"_s, aDelta, oErrorCount, oMessage);
}

// The templates are kept in this one store, so a shop has nothing to fetch: the download
// succeeds with nothing to copy.
void DownloadData(ServerContext&, const QString& aShopID, int& oErrorCount, QString& oMessage)
{
    readShop(TFingerPlateRule::DownloadData, aShopID);
    oErrorCount = 0;
    oMessage.clear();
}

} // namespace
} // namespace finger_plate_rule

void registerFingerPlateRule(RpcDispatcher& d)
{
    using namespace finger_plate_rule;
    ServerClass(d)
        .method(TFingerPlateRule::GetLocalAll, &GetLocalAll)
        .method(TFingerPlateRule::GetAll, &GetAll)
        .method(TFingerPlateRule::GetClientFingerData, &GetClientFingerData)
        .method(TFingerPlateRule::SaveClient, &SaveClient)
        .method(TFingerPlateRule::Save, &Save)
        .method(TFingerPlateRule::DownloadData, &DownloadData);
}
