#include "Rules.h"
#include "ServerTables.h"

#include "RuleTransaction.h"
#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/FileRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "dataset/DataPacket.h"

#include "DateTime.h"
#include "Exception.h"
#include "LocalClock.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace file_rule {
namespace {

// FileManageSize in kilobytes; 0 (no limit) when unset or not a positive number.
qint64 fileSizeLimitKb(Store& store)
{
    QSqlQuery q = store.exec(u"SELECT F_VALUE FROM T_SYSTEMPARAMETERS WHERE F_ID = ?"_s,
                             {u"FileManageSize"_s});
    bool ok = false;
    const qint64 kb = q.next() ? q.value(0).toString().trimmed().toLongLong(&ok) : 0;
    return ok && kb > 0 ? kb : 0;
}

OleVariant fileKeyOf(const DataPacket& delta, int record, int keyField)
{
    if (delta.isNull(record, keyField) && delta.originalOf(record) >= 0)
        return delta.value(delta.originalOf(record), keyField);
    return delta.value(record, keyField);
}

// The rights follow the row: a new file needs 177, a changed one 178 (or 177 for the
// user's own file), a deleted one 179. The stored row says whose file it is.
void requireFileRights(ServerContext& ctx, const DataPacket& delta, int keyField)
{
    for (int r = 0; r < delta.recordCount(); ++r) {
        switch (delta.status(r)) {
        case DataPacket::RecordStatus::Inserted:
            if (!holdsOrTakesRight(ctx, 177))
                throw EAccessDenied(u"您没有此操作的权限!"_s);
            break;
        case DataPacket::RecordStatus::Modified: {
            if (holdsOrTakesRight(ctx, 178))
                break;
            QSqlQuery q = ctx.store.exec(u"SELECT F_USERID FROM T_FILE WHERE F_AUTOID = ?"_s,
                                         {fileKeyOf(delta, r, keyField).toVariant()});
            const QString owner = q.next() ? q.value(0).toString().trimmed() : QString();
            if (!holdsOrTakesRight(ctx, 177) ||
                owner.compare(ctx.actor().name, Qt::CaseInsensitive) != 0)
                throw EAccessDenied(u"您没有此操作的权限!"_s);
            break;
        }
        case DataPacket::RecordStatus::Deleted:
            if (!holdsOrTakesRight(ctx, 179))
                throw EAccessDenied(u"您没有此操作的权限!"_s);
            break;
        default:
            break;
        }
    }
}

// The file rows of the cabinet as the window sends them; the content travels in F_FILE.
// Who stored and who changed a file are written as the acting user (the catalogue's user
// columns), and no stored file may exceed FileManageSize.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TFileRule.Save"_s, oErrorCount, oMessage, [&] {
        const auto delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        const int keyField = delta->fieldIndex(u"F_AUTOID");
        if (keyField < 0)
            throw EDatabaseError(u"文件记录缺少编号"_s);
        requireFileRights(ctx, *delta, keyField);
        DeltaSave::applyDelta(ctx.store, u"T_FILE"_s, *delta);
        const qint64 limitKb = fileSizeLimitKb(ctx.store);
        if (limitKb <= 0)
            return;
        for (int r = 0; r < delta->recordCount(); ++r) {
            const auto status = delta->status(r);
            if (status != DataPacket::RecordStatus::Inserted &&
                status != DataPacket::RecordStatus::Modified)
                continue;
            QSqlQuery q = ctx.store.exec(u"SELECT F_FILE FROM T_FILE WHERE F_AUTOID = ?"_s,
                                         {fileKeyOf(*delta, r, keyField).toVariant()});
            if (q.next() && q.value(0).toByteArray().size() / 1024 > limitKb)
                throw EDatabaseError(u"文件超过设定大小,请重新选择!"_s);
        }
    });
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
