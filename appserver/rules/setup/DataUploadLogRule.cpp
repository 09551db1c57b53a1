#include "Rules.h"

#include "MasterDataRule.h"
#include "core/ServerContext.h"
#include "methods/DataUploadLogRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "Exception.h"

#include <QDateTime>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace data_upload_log_rule {
namespace {

const CatalogueDataSet& journalLayout()
{
    return LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);
}

// The stations send date-times as "yyyy-mm-dd hh:nn:ss" texts, or a bare date.
QDateTime parseTime(const QString& text)
{
    const QString t = text.trimmed();
    for (const QString& format : {u"yyyy-MM-dd HH:mm:ss"_s, u"yyyy-MM-dd HH:mm:ss.zzz"_s,
                                  u"yyyy-MM-dd HH:mm"_s, u"yyyy-MM-dd"_s}) {
        const QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid())
            return dt;
    }
    throw EConvertError(u"无效的日期时间: "_s + text);
}

// The journal's rows in a time span, for the shops of the method's shop
// argument, with further fixed conditions of the caller.
OleVariant rowsInSpan(ServerContext& ctx, const RpcMethodInfo& aMethod, QStringList where,
                      QVariantList binds, const QString& aStartDateTime,
                      const QString& aEndDateTime, const QString& aShopID)
{
    where << u"F_DATETIME >= ?"_s << u"F_DATETIME <= ?"_s;
    binds << parseTime(aStartDateTime) << parseTime(aEndDateTime);
    where << readShops(aMethod, aShopID).condition(u"F_SHOPID"_s, binds);
    return layoutPacket(ctx.store.database(), journalLayout(),
                                            where.join(u" AND "_s), binds, u"F_DATETIME"_s);
}

OleVariant GetDataStructure(ServerContext& ctx)
{
    const CatalogueDataSet& layout = journalLayout();
    return layoutPacket(
        LayoutRows{layout.schemaObject, layout.dataFields(), {}, &ctx.store.driver()});
}

OleVariant GetAllByTime(ServerContext& ctx, const QString& aStartDateTime,
                        const QString& aEndDateTime, const QString& aShopID)
{
    return rowsInSpan(ctx, TDataUploadLogRule::GetAllByTime, {}, {}, aStartDateTime, aEndDateTime,
                      aShopID);
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, journalLayout().schemaObject, aDelta, oErrorCount, oMessage);
}

OleVariant GetAllByOperation(ServerContext& ctx, const QString& aOperation,
                             const QString& aStartDateTime, const QString& aEndDateTime,
                             const QString& aShopID)
{
    return rowsInSpan(ctx, TDataUploadLogRule::GetAllByOperation, {u"F_OPERATION = ?"_s},
                      {aOperation}, aStartDateTime, aEndDateTime, aShopID);
}

// The journal rows of one room and bill in a span of days, with the station
// proxy's parameters (another caller names the method with four, without the
// bill). An empty room or bill means any; a row counts for a room or bill it
// names now or before the change (F_OLDROOMID, F_OLDRECEIVEID). A bare end
// date includes its whole day.
OleVariant GetDataByRoomIDAndDate(ServerContext& ctx, const QString& aShopID,
                                  const QString& aRoomID, const QString& aReceiveID,
                                  const QString& aStartDate, const QString& aEndDate)
{
    QStringList where;
    QVariantList binds;
    if (!aRoomID.trimmed().isEmpty()) {
        where << u"(F_ROOMID = ? OR F_OLDROOMID = ?)"_s;
        binds << aRoomID.trimmed() << aRoomID.trimmed();
    }
    if (!aReceiveID.trimmed().isEmpty()) {
        where << u"(F_RECEIVEID = ? OR F_OLDRECEIVEID = ?)"_s;
        binds << aReceiveID.trimmed() << aReceiveID.trimmed();
    }
    const QString end = aEndDate.trimmed();
    const bool bareDate = QDate::fromString(end, u"yyyy-MM-dd"_s).isValid();
    return rowsInSpan(ctx, TDataUploadLogRule::GetDataByRoomIDAndDate, where, binds, aStartDate,
                      bareDate ? end + u" 23:59:59.999"_s : end, aShopID);
}

// The journal rows of one upload group, as the head office's upload read them.
OleVariant GetDataByTransmitGroup(ServerContext& ctx, const QString& aTransmitGroup)
{
    return layoutPacket(ctx.store.database(), journalLayout(), u"F_TRANSMITGROUP = ?"_s,
                        {aTransmitGroup.trimmed()}, u"F_DATETIME"_s);
}

// The journal rows of one changed record.
OleVariant GetDataByID(ServerContext& ctx, const QString& aKeyID)
{
    return layoutPacket(ctx.store.database(), journalLayout(), u"F_KEYID = ?"_s, {aKeyID.trimmed()},
                        u"F_DATETIME"_s);
}

// When the journal's last row was made ("yyyy-mm-dd hh:nn:ss"); empty for an empty journal.
QString GetLastTime(ServerContext& ctx)
{
    QSqlQuery q = ctx.store.exec(u"SELECT MAX(F_DATETIME) FROM T_DATAUPLOADLOG"_s);
    const QDateTime last = q.next() ? storedDateTime(q.value(0)) : QDateTime();
    return last.isValid() ? last.toString(u"yyyy-MM-dd HH:mm:ss"_s) : QString();
}

} // namespace
} // namespace data_upload_log_rule

void registerDataUploadLogRule(RpcDispatcher& d)
{
    using namespace data_upload_log_rule;
    ServerClass(d)
        .method(TDataUploadLogRule::GetDataByTransmitGroup, &GetDataByTransmitGroup)
        .method(TDataUploadLogRule::GetDataStructure, &GetDataStructure)
        .method(TDataUploadLogRule::GetAllByTime, &GetAllByTime)
        .method(TDataUploadLogRule::Save, &Save)
        // Emptying an upload group sends its rows to the head office again: that is the
        // upload's own bookkeeping, done where the upload runs, never asked by a station (no
        // station window clears a group, and a station that did would upload rows twice).
        .notSupported(TDataUploadLogRule::SetAllNullByTransmitGroup)
        .method(TDataUploadLogRule::GetLastTime, &GetLastTime)
        .method(TDataUploadLogRule::GetAllByOperation, &GetAllByOperation)
        .method(TDataUploadLogRule::GetDataByRoomIDAndDate, &GetDataByRoomIDAndDate)
        .method(TDataUploadLogRule::GetDataByID, &GetDataByID);
}
