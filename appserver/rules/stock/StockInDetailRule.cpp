#include "BillMarks.h"
#include "MonthStock.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "StockReads.h"
#include "StockRules.h"
#include "StockStore.h"

#include "core/AccessGate.h"
#include "core/ActingUser.h"
#include "core/ServerContext.h"
#include "methods/StockInDetailRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace stock_in_detail_rule {

// The voucher kinds the station names, the table that keeps each, and the stock figure its
// lines move.
struct Sheet
{
    QString table;
    QString quantity;
};

Sheet stockSheet(const QString& aTableName)
{
    const QString name = aTableName.trimmed();
    for (const auto& [kind, quantity] :
         {std::pair{u"STOCKINDETAIL"_s, u"F_IN"_s}, std::pair{u"TAKEOUTDETAIL"_s, u"F_OUT"_s},
          std::pair{u"ADJUSTDETAIL"_s, u"F_ADJUST"_s}}) {
        if (name.compare(kind, Qt::CaseInsensitive) == 0)
            return {u"T_"_s + kind, quantity};
    }
    throw EDatabaseError(u"不支持的单据类型 "_s + name.left(50));
}

OleVariant GetByID(ServerContext& ctx, const QString& aTableName, const QString& aID)
{
    const QString table = stockSheet(aTableName).table;
    const bool none = aID.trimmed().isEmpty();
    return BillMarks::tableRows(ctx, table, none ? u"1 = 0"_s : u"F_ID = ?"_s,
                                none ? QVariantList{} : QVariantList{aID.trimmed()}, u"F_AUTOID"_s);
}

// The lines of several bills: "('B1','B2')", each id bound, never read as SQL.
OleVariant GetByIDList(ServerContext& ctx, const QString& aTableName, const QString& aID)
{
    const QString table = stockSheet(aTableName).table;
    QVariantList binds;
    const QString marks = BillMarks::listMarks(aID, binds, u"单据编号"_s);
    return BillMarks::tableRows(ctx, table, u"F_ID IN ("_s + marks + u')', binds, u"F_AUTOID"_s);
}

OleVariant GetByIDOrID1(ServerContext& ctx, const QString& aTableName, const QString& aID,
                        const QString& aID1)
{
    return BillMarks::tableRows(ctx, stockSheet(aTableName).table, u"F_ID = ? OR F_ID = ?"_s,
                                {aID.trimmed(), aID1.trimmed()}, u"F_AUTOID"_s);
}

OleVariant GetByAutoID(ServerContext& ctx, const QString& aTableName, int aAutoID)
{
    return BillMarks::tableRows(ctx, stockSheet(aTableName).table, u"F_AUTOID = ?"_s, {aAutoID},
                                u"F_AUTOID"_s);
}

// The voucher list: lines of the shop (and depot, when one is picked) with the names shown.
OleVariant listed(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& aTableName,
                  const QString& aRange, QVariantList binds, const QString& aShopID,
                  const QString& aDepotID)
{
    const QString table = stockSheet(aTableName).table;
    // One condition after the other, so that their values are bound in their order.
    QString where = aRange;
    where += u" AND "_s + StockReads::shops(aMethod, u"d.F_SHOPID"_s, aShopID, binds);
    where += u" AND "_s + StockReads::equalOrAny(u"d.F_DEPOTID"_s, aDepotID, binds);
    return StockReads::rows(ctx, table, StockReads::voucherNames(), StockReads::voucherJoins(),
                            where, binds, u"d.F_DATE, d.F_ID, d.F_AUTOID"_s);
}

OleVariant GetVByBetweenMonth(ServerContext& ctx, const QString& aTableName,
                              const QString& aStartMonth, const QString& aEndMonth,
                              const QString& aShopID, const QString& aDepotID)
{
    QVariantList binds;
    const QString range = StockReads::monthRange(u"d.F_MONTH"_s, aStartMonth, aEndMonth, binds);
    return listed(ctx, TStockInDetailRule::GetVByBetweenMonth, aTableName, range, binds, aShopID,
                  aDepotID);
}

OleVariant GetVByBetweenDate(ServerContext& ctx, const QString& aTableName,
                             const QString& aStartDate, const QString& aEndDate,
                             const QString& aShopID, const QString& aDepotID)
{
    QVariantList binds;
    const QString range = StockReads::dayRange(ctx, u"d.F_DATE"_s, aStartDate, aEndDate, binds);
    return listed(ctx, TStockInDetailRule::GetVByBetweenDate, aTableName, range, binds, aShopID,
                  aDepotID);
}

// The rights of a kind: who enters and changes its lines, who deletes them from a voucher.
struct SheetRights
{
    int write;
    int remove;
};

SheetRights sheetRights(const QString& aTable)
{
    if (aTable == u"T_TAKEOUTDETAIL"_s)
        return {47, 48};
    if (aTable == u"T_ADJUSTDETAIL"_s)
        return {50, 51};
    return {44, 45};
}

// The voucher's own line rows of the set, each with what the station did to it.
struct LineChange
{
    dataset::RecordStatus status;
    std::shared_ptr<const DataPacket> delta;
    int row;
    int original;
};

QList<LineChange> lineChanges(const QString& aTable, const QList<DeltaSave::ChangeSetRow>& aRows)
{
    QList<LineChange> changes;
    for (const DeltaSave::ChangeSetRow& row : aRows) {
        if (row.table.trimmed().compare(aTable, Qt::CaseInsensitive) != 0)
            continue;
        const std::shared_ptr<const DataPacket> d = DeltaSave::packetIn(row.delta);
        if (!d)
            continue;
        DeltaSave::forEachChange(*d, [&](dataset::RecordStatus st, int r, int original) {
            changes.append({st, d, r, original});
        });
    }
    return changes;
}

// A line's field as the station leaves it: the new value when it set one, else the one
// it read.
OleVariant lineValue(const LineChange& c, QStringView aField)
{
    const int f = c.delta->fieldIndex(aField);
    if (f < 0)
        return {};
    if (c.delta->cellState(c.row, f) != dataset::CellState::Unassigned || c.original < 0)
        return c.delta->value(c.row, f);
    return c.delta->value(c.original, f);
}

QString lineText(const LineChange& c, QStringView aField)
{
    const OleVariant v = lineValue(c, aField);
    return v.isNull() ? QString() : v.toString().trimmed();
}

std::optional<Currency> lineAmount(const LineChange& c, QStringView aField)
{
    const OleVariant v = lineValue(c, aField);
    return v.isNull() ? std::optional<Currency>(Currency()) : v.exactCurrency();
}

// Whether the station set a price on the line that is not its unit's own: choosing a unit
// brings its price along, typing another one is a price change.
bool changesPrice(ServerContext& ctx, const LineChange& c)
{
    if (c.status == dataset::RecordStatus::Deleted)
        return false;
    const int f = c.delta->fieldIndex(u"F_GOODUNITPRICE");
    if (f < 0 || c.delta->cellState(c.row, f) == dataset::CellState::Unassigned)
        return false;
    const std::optional<Currency> price = lineAmount(c, u"F_GOODUNITPRICE");
    if (!price)
        return true;
    if (c.original >= 0 && c.delta->cellState(c.original, f) == dataset::CellState::Value &&
        c.delta->value(c.original, f).exactCurrency() == price)
        return false;
    const OleVariant unit = lineValue(c, u"F_GOODUNITAUTOID");
    Currency unitPrice;
    if (!unit.isNull()) {
        QSqlQuery q = ctx.store.exec(u"SELECT F_UNITPRICE FROM T_GOODUNIT WHERE F_AUTOID = ?"_s,
                                     {unit.toInt()});
        if (q.next())
            unitPrice = ctx.store.driver().readMoney(q.value(0)).value_or(Currency());
    }
    return *price != unitPrice;
}

// The change set may touch only the voucher's own table, the stock and the journal, and is
// stored whole or not at all; the stock moves by what the voucher adds (StockStore), and by
// exactly what its lines move, on the voucher's own figure.
// A voucher's lines need the kind's right: 44, 47 or 50 to enter or change them, 45, 48 or
// 51 to delete one, and 174 to set a price other than the unit's. The lines a checkout
// takes out of stock carry the checkout's (or bill's) id, and so do the lines a deleted bill
// puts back: the cashier who checks out (34) or deletes the bill (36, 223) stores them
// without a voucher right, at the bill's prices.
void requireVoucherRight(ServerContext& ctx, const QString& aTable,
                         const QList<DeltaSave::ChangeSetRow>& aRows)
{
    const QList<LineChange> changes = lineChanges(aTable, aRows);
    const auto ofCheckout = [&](const QString& id) {
        return !id.isEmpty() &&
               ctx.store.exec(u"SELECT 1 FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}).next();
    };
    const auto ofBill = [&](const QString& id) {
        return !id.isEmpty() &&
               ctx.store.exec(u"SELECT 1 FROM T_RECEIVE WHERE F_ID = ?"_s, {id}).next();
    };
    // The lines of one checkout share its id: each id is looked up once.
    QHash<QString, bool> billLines;
    const auto ofABill = [&](const LineChange& c) {
        const QString id = lineText(c, u"F_ID");
        auto it = billLines.find(id);
        if (it == billLines.end())
            it = billLines.insert(id, ofCheckout(id) || ofBill(id));
        return *it;
    };
    const SheetRights rights = sheetRights(aTable);
    bool writes = false;
    bool removes = false;
    for (const LineChange& c : changes)
        (c.status == dataset::RecordStatus::Deleted ? removes : writes) = true;
    if ((!writes || holdsOrTakesRight(ctx, rights.write)) &&
        (!removes || holdsOrTakesRight(ctx, rights.remove))) {
        for (const LineChange& c : changes) {
            if (changesPrice(ctx, c) && !ofABill(c) && !holdsOrTakesRight(ctx, 174))
                throw EDatabaseError(u"您没有此操作的权限!"_s);
        }
        return;
    }
    const bool sells = holdsOrTakesRight(ctx, 34);
    const bool deletes = holdsOrTakesAnyRight(ctx, {36, 223});
    if (!sells && !deletes)
        throw EDatabaseError(u"您没有此操作的权限!"_s);
    QSet<QString> ids;
    for (const LineChange& c : changes) {
        const int f = c.delta->fieldIndex(u"F_ID");
        const int at = f >= 0 && c.delta->cellState(c.row, f) == dataset::CellState::Value
                           ? c.row
                           : c.original;
        ids.insert(at >= 0 && f >= 0 ? c.delta->value(at, f).toString().trimmed() : QString());
    }
    for (const QString& id : std::as_const(ids)) {
        if (!((sells && (ofCheckout(id) || ofBill(id))) || (deletes && ofBill(id))))
            throw EDatabaseError(u"您没有此操作的权限!"_s);
    }
}

// A voucher's lines live in their shop's open month: a line of a closed month is history and
// is neither entered, changed nor deleted, judged by the stored line where there is one. The
// lines of a checkout or a bill (a deleted bill's take-out of an earlier month) follow their
// bill, not this rule.
void requireOpenMonth(ServerContext& ctx, const QString& aTable,
                      const QList<DeltaSave::ChangeSetRow>& aRows)
{
    QHash<QString, QString> open;
    const auto openOf = [&](const QString& shop) {
        auto it = open.find(shop);
        if (it == open.end())
            it = open.insert(shop, MonthStock::openMonth(ctx.store, shop).name);
        return *it;
    };
    for (const LineChange& c : lineChanges(aTable, aRows)) {
        const QString id = lineText(c, u"F_ID");
        if (!id.isEmpty() &&
            (ctx.store.exec(u"SELECT 1 FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}).next() ||
             ctx.store.exec(u"SELECT 1 FROM T_RECEIVE WHERE F_ID = ?"_s, {id}).next()))
            continue;
        QString month = lineText(c, u"F_MONTH");
        QString shop = lineText(c, u"F_SHOPID");
        const int key = c.delta->fieldIndex(u"F_AUTOID");
        const int at = c.original >= 0 ? c.original : c.row;
        if (c.status != dataset::RecordStatus::Inserted && key >= 0 &&
            c.delta->cellState(at, key) == dataset::CellState::Value) {
            QSqlQuery q = ctx.store.exec(u"SELECT F_MONTH, COALESCE(F_SHOPID, '') FROM "_s +
                                             aTable + u" WHERE F_AUTOID = ?"_s,
                                         {c.delta->value(at, key).toInt()});
            if (q.next()) {
                month = q.value(0).toString().trimmed();
                shop = q.value(1).toString().trimmed();
            }
        }
        if (!month.isEmpty() && month != openOf(shop))
            throw EDatabaseError(u"月份[%1]已经月结, 不能修改该月的单据"_s.arg(month));
    }
}

// A save whose answer was lost is sent again with the same line keys and voucher number:
// when every line it enters or changes is stored with the figures it carries and every line
// it deletes is gone, it was saved already and nothing is applied again.
bool savedAlready(ServerContext& ctx, const QString& aTable,
                  const QList<DeltaSave::ChangeSetRow>& aRows)
{
    const QList<LineChange> changes = lineChanges(aTable, aRows);
    bool enters = false;
    for (const LineChange& c : changes) {
        const int key = c.delta->fieldIndex(u"F_AUTOID");
        if (key < 0)
            return false;
        const int at = c.original >= 0 ? c.original : c.row;
        if (c.delta->cellState(at, key) != dataset::CellState::Value)
            return false;
        const int autoId = c.delta->value(at, key).toInt();
        QSqlQuery q = ctx.store.exec(u"SELECT F_GOODSID, F_DEPOTID, COALESCE(F_SHOPID, ''), "
                                     u"F_MONTH, F_SNID, F_AMOUNT FROM "_s +
                                         aTable + u" WHERE F_AUTOID = ?"_s,
                                     {autoId});
        const bool stored = q.next();
        if (c.status == dataset::RecordStatus::Deleted) {
            if (stored)
                return false;
            continue;
        }
        if (!stored)
            return false;
        enters = true;
        const std::optional<Currency> amount = lineAmount(c, u"F_AMOUNT");
        if (q.value(0).toString().trimmed() != lineText(c, u"F_GOODSID") ||
            q.value(1).toString().trimmed() != lineText(c, u"F_DEPOTID") ||
            q.value(2).toString().trimmed() != lineText(c, u"F_SHOPID") ||
            q.value(3).toString().trimmed() != lineText(c, u"F_MONTH") ||
            q.value(4).toString().trimmed() != lineText(c, u"F_SNID") || !amount ||
            ctx.store.driver().readMoney(q.value(5)) != amount)
            return false;
    }
    return enters;
}

void SaveByAllDelta(ServerContext& ctx, const QString& aTableName, const OleVariant& aData,
                    int& oErrorCount, QString& oMessage)
{
    bool repeated = false;
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const Sheet sheet = stockSheet(aTableName);
        QList<StockStore::Part> parts;
        StockStore::Expected expected;
        const QList<DeltaSave::ChangeSetRow> rows = DeltaSave::changeSetRows(aData);
        requireVoucherRight(ctx, sheet.table, rows);
        // A repeated save finds the first one's lines; one racing the first (not yet
        // committed) fails on their keys, so neither counts twice.
        if (savedAlready(ctx, sheet.table, rows)) {
            repeated = true;
            return;
        }
        requireOpenMonth(ctx, sheet.table, rows);
        for (const DeltaSave::ChangeSetRow& row : rows) {
            parts.append({row.table, row.delta});
            if (row.table.trimmed().compare(sheet.table, Qt::CaseInsensitive) == 0)
                StockStore::expectLines(expected, row.delta, u"F_DEPOTID"_s, u"F_SHOPID"_s, {},
                                        false);
        }
        const QList<StockStore::Move> moves = StockStore::applyChangeSet(
            ctx.store, parts, {sheet.table, u"T_STORAGE"_s, u"T_DATAUPLOADLOG"_s});
        StockStore::requireMoves(expected, moves, sheet.quantity);
    });
    if (repeated && oErrorCount == 0)
        oMessage = u"该单据已保存"_s;
}

// Deletes voucher lines and takes what they moved back off the stock rows of their month,
// in one transaction; the lines of a closed month stay.
bool DeleteByAutoID(ServerContext& ctx, const QString& aTableName, int aAutoID, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        const Sheet sheet = stockSheet(aTableName);
        QSqlQuery q = ctx.store.exec(u"SELECT F_GOODSID, COALESCE(F_SHOPID, ''), F_DEPOTID, "
                                     u"F_MONTH, F_AMOUNT FROM "_s +
                                         sheet.table + u" WHERE F_AUTOID = ?"_s,
                                     {aAutoID});
        if (!q.next())
            throw EDatabaseError(u"单据记录不存在或已被删除"_s);
        const QString goods = q.value(0).toString();
        const QString shop = q.value(1).toString();
        const QString depot = q.value(2).toString();
        const QString month = q.value(3).toString();
        const Currency amount = ctx.store.driver().readMoney(q.value(4)).value_or(Currency());
        q.finish();
        if (month != MonthStock::openMonth(ctx.store, shop).name)
            throw EDatabaseError(u"月份[%1]已经月结, 不能删除该月的单据"_s.arg(month));
        ctx.store.exec(u"DELETE FROM "_s + sheet.table + u" WHERE F_AUTOID = ?"_s, {aAutoID});
        StockStore::moveStock(ctx.store, {goods, shop, depot, month, {}}, sheet.quantity,
                              Currency() - amount);
    });
}

} // namespace stock_in_detail_rule

void registerStockInDetailRule(RpcDispatcher& d)
{
    using namespace stock_in_detail_rule;
    namespace S = TStockInDetailRule;
    ServerClass(d)
        .method(S::GetByAutoID, &GetByAutoID)
        .method(S::GetByID, &GetByID)
        .method(S::GetByIDList, &GetByIDList)
        .method(S::GetByIDOrID1, &GetByIDOrID1)
        .method(S::GetVByBetweenMonth, &GetVByBetweenMonth)
        .method(S::GetVByBetweenDate, &GetVByBetweenDate)
        .method(S::SaveByAllDelta, &SaveByAllDelta)
        .method(S::DeleteByAutoID, &DeleteByAutoID)
        // Every voucher save goes through SaveByAllDelta.
        .notSupported(S::Save);
    registerStorageRule(d);
    registerDepotRule(d);
    registerAttemperRule(d);
    registerSupplierRule(d);
}
