/*
 * Lets a station fetch the report files it has still to install: it lists its pending target rows,
 * reads a file by id, then marks the target row. The only progress kept is F_ISUPGRADED in
 * T_UPDATE_REPORTFILE_COMPUTE, so a row is listed again on each call until it is marked.
 */
#include "MasterDataRule.h"
#include "Rules.h"
#include "ServerTables.h"

#include "core/ServerContext.h"
#include "methods/UpdateReportFileRuleMethods.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace update_report_file_rule {
namespace {

// The target rows of one station whose file it has not installed yet.
OleVariant GetWaitForUpdateListByComputeId(ServerContext& ctx, const QString& aComputeId)
{
    // COALESCE makes a row whose flag was never set (NULL) count as pending, just like 0.
    return layoutPacket(ctx.store.database(), u"T_UPDATE_REPORTFILE_COMPUTE"_s,
                                            serverTableFields(u"T_UPDATE_REPORTFILE_COMPUTE"_s),
                                            u"F_COMPUTEID = ? AND COALESCE(F_ISUPGRADED, 0) = 0"_s,
                                            {aComputeId}, u"F_ID"_s);
}

// One published file with its bytes.
OleVariant GetUpdateReportFileById(ServerContext& ctx, const QString& aId)
{
    // This id is F_ID of the file table, not the F_ID of a target row that MarkFileIsDownLoaded
    // takes.
    return layoutPacket(ctx.store.database(), u"T_UPDATE_REPORTFILE"_s,
                                            serverTableFields(u"T_UPDATE_REPORTFILE"_s),
                                            u"F_ID = ?"_s, {aId});
}

// Marks one target row installed; false when there is no such row.
bool MarkFileIsDownLoaded(ServerContext& ctx, const QString& aId)
{
    QSqlQuery q = ctx.store.exec(
        u"UPDATE T_UPDATE_REPORTFILE_COMPUTE SET F_ISUPGRADED = 1 WHERE F_ID = ?"_s, {aId});
    // Qt reports -1 when the number of rows cannot be determined, so the test is for more than
    // zero and not for non-zero.
    return q.numRowsAffected() > 0;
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
        .method(TUpdateReportFileRule::MarkFileIsDownLoaded, &MarkFileIsDownLoaded);
}
