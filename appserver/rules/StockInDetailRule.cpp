/*
 * Serves stock sheets and the month's stock figures to the stations. The getters build a condition
 * with bound values and leave the reading to BillMarks::tableRows. The save sorts a mixed change
 * set by table, refuses tables that do not belong to the sheet, and applies the parts through
 * StockStore in one transaction. Table names sent by a caller are matched against fixed names, and
 * only the fixed spelling goes further.
 */
#include "BillMarks.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "StockStore.h"

#include "core/ServerContext.h"
#include "methods/StockInDetailRuleMethods.h"
#include "methods/StorageRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace stock_in_detail_rule {
namespace {

// The sheet kinds the station names, and the table that keeps each.
QString stockSheetTable(const QString& aTableName)
{
    // Blanks around the name and its case are ignored, so " stockindetail " also finds
    // T_STOCKINDETAIL. Any other name throws, which the getters pass on and the save turns into
    // its error message.
    if (aTableName.trimmed().compare(u"STOCKINDETAIL"_s, Qt::CaseInsensitive) == 0)
        return u"T_STOCKINDETAIL"_s;
    if (aTableName.trimmed().compare(u"TAKEOUTDETAIL"_s, Qt::CaseInsensitive) == 0)
        return u"T_TAKEOUTDETAIL"_s;
    throw EDatabaseError(u"不支持的单据类型 "_s + aTableName.left(50));
}

OleVariant GetStockSheetByID(ServerContext& ctx, const QString& aTableName, const QString& aID)
{
    const QString table = stockSheetTable(aTableName);
    // An empty id gives the condition 1 = 0, which matches no row, so the caller gets an answer
    // without rows instead of an error. The bind list must then be empty too, as the condition has
    // no placeholder.
    const bool none = aID.trimmed().isEmpty();
    return BillMarks::tableRows(ctx, table, none ? u"1 = 0"_s : u"F_ID = ?"_s,
                                none ? QVariantList{} : QVariantList{aID.trimmed()}, u"F_AUTOID"_s);
}

OleVariant GetStockSheetByAutoID(ServerContext& ctx, const QString& aTableName, int aAutoID)
{
    return BillMarks::tableRows(ctx, stockSheetTable(aTableName), u"F_AUTOID = ?"_s, {aAutoID},
                                u"F_AUTOID"_s);
}

// The change set may touch only the sheet's own table, the stock and the journal, and is
// stored whole or not at all; the stock moves by what the sheet adds (StockStore).
void SaveStockSheetByAllDelta(ServerContext& ctx, const QString& aTableName,
                              const OleVariant& aData, int& oErrorCount, QString& oMessage)
{
    oErrorCount = 0;
    oMessage.clear();
    try {
        const QString sheet = stockSheetTable(aTableName);
        // Everything up to the transaction only reads the change set, so a foreign table in its
        // last row is refused before anything is written.
        const QList<DeltaSave::ChangeSetRow> rows = DeltaSave::changeSetRows(aData);
        QList<std::pair<QString, std::shared_ptr<const DataPacket>>> parts;
        for (const DeltaSave::ChangeSetRow& row : rows) {
            const QString table = row.table.trimmed();
            QString own;
            // The match is kept in the spelling used here, and that spelling, not the caller's
            // text, is handed on to StockStore.
            for (const QString& t : {sheet, u"T_STORAGE"_s, u"T_DATAUPLOADLOG"_s}) {
                if (table.compare(t, Qt::CaseInsensitive) == 0)
                    own = t;
            }
            if (own.isEmpty())
                throw EDatabaseError(u"不能保存到表 "_s + table.left(50));
            // A row whose delta yields no packet is skipped, though its table name has been
            // checked by then.
            if (auto packet = DeltaSave::packetIn(row.delta))
                parts.append({own, std::move(packet)});
        }
        RuleTransaction::run(ctx.store, [&] {
            // Parts are applied in the order in which the change set lists them.
            for (const auto& [table, delta] : std::as_const(parts))
                StockStore::applyTable(ctx.store, table, *delta);
        });
    } catch (const Exception& e) {
        // Reached for errors of the checks as well as of the transaction. The count is 1 however
        // many rows were involved, because the first exception ends the work.
        oErrorCount = 1;
        oMessage = e.message();
    }
}

OleVariant GetStorageByMonthAndShopID(ServerContext& ctx, const QString& aMonth,
                                      const QString& aShopID, const QString& aDepotID)
{
    QString where = u"F_MONTH = ? AND F_SHOPID = ?"_s;
    QVariantList binds{aMonth.trimmed(), aShopID.trimmed()};
    // The depot is optional: left empty, the answer covers all depots of the shop. The condition
    // and its bind value are added together to keep placeholders and values in step.
    if (!aDepotID.trimmed().isEmpty()) {
        where += u" AND F_DEPOTID = ?"_s;
        binds << aDepotID.trimmed();
    }
    return BillMarks::tableRows(ctx, u"T_STORAGE"_s, where, binds, u"F_AUTOID"_s);
}

OleVariant GetStorageByMonthAndShopIDAndDepotID(ServerContext& ctx, const QString& aMonth,
                                                const QString& aShopID, const QString& aDepotID)
{
    // Without this check an empty depot would fall through to the wider query and return the stock
    // of every depot.
    if (aDepotID.trimmed().isEmpty())
        throw EDatabaseError(u"默认出库仓库未设置！"_s);
    return GetStorageByMonthAndShopID(ctx, aMonth, aShopID, aDepotID);
}

// What is left of a goods in a depot: the month's opening stock, what came in, went out,
// was adjusted and transferred; 0 without a row. Summed exactly, answered as the double the
// method declares.
double GetAmoutByGoodsID(ServerContext& ctx, const QString& aMonth, const QString& aGoodsID,
                         const QString& aDepotID, const QString& aShopID)
{
    Store& s = ctx.store;
    // Each column is wrapped in COALESCE because a single NULL would make the whole expression
    // NULL. Opening 10, in 5, out 3, adjusted -1 and transferred 2 leave 13.
    const QString left = u"COALESCE(F_INITIAL, 0) + COALESCE(F_IN, 0) - COALESCE(F_OUT, 0) + "
                         u"COALESCE(F_ADJUST, 0) + COALESCE(F_ATTEMPER, 0)"_s;
    QSqlQuery q =
        s.exec(u"SELECT "_s + s.driver().moneySum(left) +
                   u" FROM T_STORAGE WHERE F_MONTH = ? AND F_GOODSID = ? AND "
                   u"F_DEPOTID = ? AND COALESCE(F_SHOPID, '') = ?"_s,
               {aMonth.trimmed(), aGoodsID.trimmed(), aDepotID.trimmed(), aShopID.trimmed()});
    if (!q.next())
        return 0.0;
    // A sum over no rows is NULL in SQL and still comes back as a row, so value_or supplies the
    // zero in that case. The conversion to double comes last, after the exact sum.
    return s.driver().readMoney(q.value(0)).value_or(Currency()).toDouble();
}

} // namespace
} // namespace stock_in_detail_rule

void registerStockInDetailRule(RpcDispatcher& d)
{
    using namespace stock_in_detail_rule;
    ServerClass(d)
        .method(TStockInDetailRule::GetByID, &GetStockSheetByID)
        .method(TStockInDetailRule::SaveByAllDelta, &SaveStockSheetByAllDelta)
        .method(TStockInDetailRule::GetByAutoID, &GetStockSheetByAutoID);
    // The storage rule is registered here as well, since its getters share the helpers of this
    // file.
    ServerClass(d)
        .method(TStorageRule::GetByMonthAndShopID, &GetStorageByMonthAndShopID)
        .method(TStorageRule::GetByMonthAndShopIDAndDepotID, &GetStorageByMonthAndShopIDAndDepotID)
        .method(TStorageRule::GetAmoutByGoodsID, &GetAmoutByGoodsID);
}
