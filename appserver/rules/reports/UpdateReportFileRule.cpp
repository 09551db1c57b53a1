#include "MasterDataRule.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "ServerTables.h"

#include "core/ServerContext.h"
#include "methods/UpdateReportFileRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace update_report_file_rule {
namespace {

const QString kFiles = u"T_UPDATE_REPORTFILE"_s;
const QString kTargets = u"T_UPDATE_REPORTFILE_COMPUTE"_s;

// The target rows of one station whose file it has not installed yet.
OleVariant GetWaitForUpdateListByComputeId(ServerContext& ctx, const QString& aComputeId)
{
    return layoutPacket(ctx.store.database(), kTargets, serverTableFields(kTargets),
                        u"F_COMPUTEID = ? AND COALESCE(F_ISUPGRADED, 0) = 0"_s, {aComputeId},
                        u"F_ID"_s);
}

// One published file with its bytes.
OleVariant GetUpdateReportFileById(ServerContext& ctx, const QString& aId)
{
    return layoutPacket(ctx.store.database(), kFiles, serverTableFields(kFiles), u"F_ID = ?"_s,
                        {aId});
}

// Marks one target row installed; false when there is no such row.
bool MarkFileIsDownLoaded(ServerContext& ctx, const QString& aId)
{
    QSqlQuery q = ctx.store.exec(u"UPDATE T_UPDATE_REPORTFILE_COMPUTE SET F_ISUPGRADED = 1 WHERE "
                                 u"F_ID = ?"_s,
                                 {aId});
    return q.numRowsAffected() > 0;
}

// Every published file, newest first, without its bytes: the list shows them all at once.
OleVariant GetUpdateReportFileList(ServerContext& ctx)
{
    QList<const CatalogueField*> fields;
    for (const CatalogueField* f : serverTableFields(kFiles))
        if (f->name.compare(u"F_FILE"_s, Qt::CaseInsensitive) != 0)
            fields << f;
    return layoutPacket(ctx.store.database(), kFiles, fields, {}, {}, u"F_DATETIME DESC, F_ID"_s);
}

OleVariant GetUpdateReportFileComputeList(ServerContext& ctx)
{
    return layoutPacket(ctx.store.database(), kTargets, serverTableFields(kTargets), {}, {},
                        u"F_PID, F_ID"_s);
}

OleVariant GetUpdateReportFileComputeByPId(ServerContext& ctx, const QString& aId)
{
    return layoutPacket(ctx.store.database(), kTargets, serverTableFields(kTargets), u"F_PID = ?"_s,
                        {aId}, u"F_ID"_s);
}

// A file goes with its target rows, so that no station waits for a file that is gone.
bool DeleteUpdateReportFileById(ServerContext& ctx, const QString& aId)
{
    return RuleTransaction::commitIf(ctx.store, [&] {
        QSqlQuery gone = ctx.store.exec(u"DELETE FROM T_UPDATE_REPORTFILE WHERE F_ID = ?"_s, {aId});
        if (gone.numRowsAffected() != 1)
            return false;
        ctx.store.exec(u"DELETE FROM T_UPDATE_REPORTFILE_COMPUTE WHERE F_PID = ?"_s, {aId});
        return true;
    });
}

// The ids a delta names in a field: of every row it adds, changes or deletes.
QSet<QString> urfIds(const DataPacket& delta, QStringView aField)
{
    QSet<QString> ids;
    const int field = delta.fieldIndex(aField);
    if (field < 0)
        return ids;
    for (int r = 0; r < delta.recordCount(); ++r) {
        int from = r;
        if (delta.isNull(r, field) && delta.originalOf(r) >= 0)
            from = delta.originalOf(r);
        const QString id = delta.value(from, field).toString().trimmed();
        if (!id.isEmpty())
            ids.insert(id);
    }
    return ids;
}

// Where a file lands on a station: a folder under the program folder and a bare name. The
// stations check it again before they write.
void urfRequireTarget(const QString& aPath, const QString& aName)
{
    const QString path = QString(aPath).replace(u'\\', u'/');
    const QString name = QString(aName).replace(u'\\', u'/');
    const auto refuse = [&] {
        throw EDatabaseError(
            u"报表文件[%1%2]的路径不在程序目录内"_s.arg(aPath.left(60), aName.left(60)));
    };
    if (name.trimmed().isEmpty() || name.contains(u'/') || name.contains(u':'))
        refuse();
    if (path.startsWith(u'/') || path.contains(u':'))
        refuse();
    for (const QString& part : QString(path + name).split(u'/'))
        if (part.trimmed() == u".."_s)
            refuse();
}

qint64 urfSizeLimitKb(Store& store)
{
    QSqlQuery q = store.exec(u"SELECT F_VALUE FROM T_SYSTEMPARAMETERS WHERE F_ID = ?"_s,
                             {u"FileManageSize"_s});
    bool ok = false;
    const qint64 kb = q.next() ? q.value(0).toString().trimmed().toLongLong(&ok) : 0;
    return ok && kb > 0 ? kb : 0;
}

// The file delta and the target delta in one transaction. Every file the save touches must
// afterwards lie inside the program folder, be no larger than FileManageSize kilobytes and
// have a target station; every target row must name a stored file.
void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aDetailDelta,
          int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TUpdateReportFileRule.Save"_s, oErrorCount, oMessage, [&] {
        const auto files = DeltaSave::packetIn(aDelta);
        const auto targets = DeltaSave::packetIn(aDetailDelta);
        QSet<QString> touched;
        if (files) {
            touched = urfIds(*files, u"F_ID");
            DeltaSave::applyDelta(ctx.store, kFiles, *files);
        }
        if (targets) {
            touched.unite(urfIds(*targets, u"F_PID"));
            DeltaSave::applyDelta(ctx.store, kTargets, *targets);
        }
        const qint64 limitKb = urfSizeLimitKb(ctx.store);
        for (const QString& id : std::as_const(touched)) {
            QSqlQuery f = ctx.store.exec(
                u"SELECT F_FILENAME, F_FILEPATH, F_FILE FROM T_UPDATE_REPORTFILE WHERE F_ID = ?"_s,
                {id});
            if (!f.next()) {
                // A file deleted by the save takes its targets along; a target of no file
                // is refused.
                f.finish();
                if (files && urfIds(*files, u"F_ID").contains(id)) {
                    ctx.store.exec(u"DELETE FROM T_UPDATE_REPORTFILE_COMPUTE WHERE F_PID = ?"_s,
                                   {id});
                    continue;
                }
                throw EDatabaseError(u"升级的报表文件[%1]不存在"_s.arg(id.left(40)));
            }
            const QString name = f.value(0).toString();
            urfRequireTarget(f.value(1).toString(), name);
            if (limitKb > 0 && f.value(2).toByteArray().size() / 1024 > limitKb)
                throw EDatabaseError(u"文件超过设定大小,请重新选择!"_s);
            f.finish();
            QSqlQuery n = ctx.store.exec(
                u"SELECT COUNT(*) FROM T_UPDATE_REPORTFILE_COMPUTE WHERE F_PID = ?"_s, {id});
            if (!n.next() || n.value(0).toInt() == 0)
                throw EDatabaseError(u"请选择需要升级的客户端再保存~！"_s);
        }
    });
}

} // namespace
} // namespace update_report_file_rule

void registerUpdateReportFileRule(RpcDispatcher& d)
{
    using namespace update_report_file_rule;
    ServerClass(d)
        .method(TUpdateReportFileRule::GetWaitForUpdateListByComputeId,
                &GetWaitForUpdateListByComputeId)
        .method(TUpdateReportFileRule::GetUpdateReportFileById, &GetUpdateReportFileById)
        .method(TUpdateReportFileRule::MarkFileIsDownLoaded, &MarkFileIsDownLoaded)
        .method(TUpdateReportFileRule::GetUpdateReportFileList, &GetUpdateReportFileList)
        .method(TUpdateReportFileRule::GetUpdateReportFileComputeList,
                &GetUpdateReportFileComputeList)
        .notSupported(TUpdateReportFileRule::GetComputeList)
        .method(TUpdateReportFileRule::GetUpdateReportFileComputeByPId,
                &GetUpdateReportFileComputeByPId)
        .method(TUpdateReportFileRule::DeleteUpdateReportFileById, &DeleteUpdateReportFileById)
        .method(TUpdateReportFileRule::Save, &Save);
}
