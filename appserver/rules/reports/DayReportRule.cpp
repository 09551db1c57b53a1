#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/DayReportRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace day_report_rule {
namespace {

using T = CatalogueFieldType;

const CatalogueField kDrFields[] = {
    queryText("F_ID", 30),      queryText("F_SHOPID", 10),      queryText("F_TABLENAME", 50),
    queryText("F_REMARK", 250), queryTyped("F_VALUE", T::Memo),
};

// The shop's field choice for one report: no row before the first save, one after.
OleVariant GetDayReportStructure(ServerContext& ctx, const QString& aShopID,
                                 const QString& aTableName)
{
    const QString shop = readShop(TDayReportRule::GetDayReportStructure, aShopID);
    return queryPacket(ctx.store, kDrFields,
                       u"SELECT F_ID, F_SHOPID, F_TABLENAME, F_REMARK, F_VALUE FROM "
                       u"T_DayReportStructure WHERE F_SHOPID = ? AND F_TABLENAME = ? "
                       u"ORDER BY F_ID"_s,
                       {shop, aTableName.trimmed()});
}

// The choice's delta: an edit of the one row, or the first row of a shop's report. A second
// row of the same shop and report would leave the windows reading either, so it is refused.
void SaveDayReportStructure(ServerContext& ctx, const OleVariant& aDetail, int& oErrorCount,
                            QString& oErrorMsg)
{
    RuleTransaction::save(ctx.store, oErrorCount, oErrorMsg, [&] {
        const auto delta = DeltaSave::packetIn(aDetail);
        if (!delta)
            return;
        DeltaSave::applyDelta(ctx.store, u"T_DayReportStructure"_s, *delta);
        QSqlQuery twice = ctx.store.exec(
            u"SELECT F_SHOPID, F_TABLENAME FROM T_DayReportStructure GROUP BY F_SHOPID, "
            u"F_TABLENAME HAVING COUNT(*) > 1"_s);
        if (twice.next())
            throw EDatabaseError(u"门店[%1]的报表[%2]已有字段设置"_s.arg(
                twice.value(0).toString(), twice.value(1).toString()));
    });
}

} // namespace
} // namespace day_report_rule

void registerDayReportRule(RpcDispatcher& d)
{
    using namespace day_report_rule;
    ServerClass(d)
        .notSupported(TDayReportRule::GetDayReportIsRun)
        .notSupported(TDayReportRule::SetDayReportIsRun)
        .notSupported(TDayReportRule::MakeDayReport)
        .notSupported(TDayReportRule::GetDayReport)
        .notSupported(TDayReportRule::GetIsStatisticsByDay)
        .notSupported(TDayReportRule::MoveDataToActiveTable)
        .notSupported(TDayReportRule::GetDayReportLog)
        .notSupported(TDayReportRule::GetDayReportCountByMonth)
        .method(TDayReportRule::GetDayReportStructure, &GetDayReportStructure)
        .method(TDayReportRule::SaveDayReportStructure, &SaveDayReportStructure);
}
