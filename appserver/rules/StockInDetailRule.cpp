#include "BillMarks.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/StockInDetailRuleMethods.h"
#include "methods/StorageRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include "dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace stock_in_detail_rule {
namespace {

// The sheet kinds the station names, and the table that keeps each; the stock is kept only for
// stock received, so a sheet of goods taken out for a bill has no rows here.
QString stockSheetTable(const QString& aTableName)
{
    if (aTableName.trimmed().compare(u"STOCKINDETAIL"_s, Qt::CaseInsensitive) == 0)
        return u"T_STOCKINDETAIL"_s;
    if (aTableName.trimmed().compare(u"TAKEOUTDETAIL"_s, Qt::CaseInsensitive) == 0)
        return QString();
    throw EDatabaseError(u"不支持的单据类型 "_s + aTableName);
}

OleVariant GetStockSheetByID(ServerContext& ctx, const QString& aTableName, const QString& aID)
{
    const QString table = stockSheetTable(aTableName);
    const bool none = table.isEmpty() || aID.trimmed().isEmpty();
    return BillMarks::tableRows(ctx, u"T_STOCKINDETAIL"_s, none ? u"1 = 0"_s : u"F_ID = ?"_s,
                                none ? QVariantList{} : QVariantList{aID.trimmed()},
                                u"F_AUTOID"_s);
}

// The change set may touch only the sheet's own table, the stock and the journal.
void SaveStockSheetByAllDelta(ServerContext& ctx, const QString& aTableName,
                              const OleVariant& aData, int& oErrorCount, QString& oMessage)
{
    oErrorCount = 0;
    oMessage.clear();
    try {
        const QString sheet = stockSheetTable(aTableName);
        const auto packet = DeltaSave::packetIn(aData);
        if (packet) {
            TClientDataSet rows;
            rows.SetData(aData);
            for (rows.First(); !rows.Eof(); rows.Next()) {
                const QString table = rows.FieldByName(u"F_Table")->AsString().trimmed();
                const bool own = table.compare(u"T_STORAGE"_s, Qt::CaseInsensitive) == 0 ||
                                 table.compare(u"T_DATAUPLOADLOG"_s, Qt::CaseInsensitive) == 0 ||
                                 (!sheet.isEmpty() &&
                                  table.compare(sheet, Qt::CaseInsensitive) == 0);
                if (!own)
                    throw EDatabaseError(u"不能保存到表 "_s + table);
            }
        }
    } catch (const Exception& e) {
        oErrorCount = 1;
        oMessage = e.message();
        return;
    }
    const SaveResult r = DeltaSave::saveChangeSet(ctx.store, aData);
    oErrorCount = r.errorCount;
    oMessage = r.message;
}

OleVariant GetStorageByMonthAndShopID(ServerContext& ctx, const QString& aMonth,
                                      const QString& aShopID, const QString& aDepotID)
{
    QString where = u"F_MONTH = ? AND F_SHOPID = ?"_s;
    QVariantList binds{aMonth.trimmed(), aShopID.trimmed()};
    if (!aDepotID.trimmed().isEmpty()) {
        where += u" AND F_DEPOTID = ?"_s;
        binds << aDepotID.trimmed();
    }
    return BillMarks::tableRows(ctx, u"T_STORAGE"_s, where, binds, u"F_AUTOID"_s);
}

} // namespace
} // namespace stock_in_detail_rule

void registerStockInDetailRule(RpcDispatcher& d)
{
    using namespace stock_in_detail_rule;
    ServerClass(d)
        .method(TStockInDetailRule::GetByID, &GetStockSheetByID)
        .method(TStockInDetailRule::SaveByAllDelta, &SaveStockSheetByAllDelta);
    ServerClass(d).method(TStorageRule::GetByMonthAndShopID, &GetStorageByMonthAndShopID);
}
