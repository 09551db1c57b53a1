/*
 * Answers the client's calls on items: their units, shop links, commissions, packages, add-clock
 * rules, tastes and schemes, both the reads and most of the saves and deletes. A read builds a
 * condition text and, beside it, the list of values for its placeholders, then hands both to a
 * table, layout or join helper, so the two must grow in the same order. Most writes run as a
 * lambda under RuleTransaction, where a refusal is a thrown exception; several apply the change
 * set first and judge the stored rows afterwards, so those checks must stay inside the same
 * lambda. The functions share no state beyond the ServerContext they are given. The registration
 * at the end ties each function to its descriptor in G, and the same descriptors go to StockReads
 * with the shop argument.
 */
#include "BillMarks.h"
#include "GoodsItemSave.h"
#include "GoodsRules.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "StockReads.h"
#include "TimeKeeping.h"
#include "store/QueryPacket.h"

#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/GoodsRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"
#include "store/StoreDriver.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace goods_rule {

namespace G = TGoodsRule;

// ---- Reads ----

OleVariant rowsOf(ServerContext& ctx, const QString& table, const QString& column,
                  const QString& value, const QString& orderBy = {})
{
    // Table and column go into the SQL as text, so callers pass literals; only the value is bound.
    // It is trimmed first, so blanks around an id sent by a client take no part in the comparison.
    return BillMarks::tableRows(ctx, table, column + u" = ?"_s, {value.trimmed()}, orderBy);
}

// Rows of a view layout of the start-up caches, with a condition of the caller's.
OleVariant layoutRows(ServerContext& ctx, const QString& dataSet, const QString& where,
                      const QVariantList& binds, const QString& orderBy)
{
    // The condition may be empty, as GetVDetailAll passes it, for the rows of the whole view.
    // Otherwise the binds have to stand in the order of the placeholders in the condition.
    return OleVariant(selectedPacket(
        ctx.store.database(), LayoutQuery::layout(u"TCdsDSSM"_s, dataSet), where, binds, orderBy));
}

// "F_GOODSID IN (the items linked to the shops)" for the method's shop argument.
QString linkedTo(const RpcMethodInfo& aMethod, const QString& aColumn, const QString& aShopID,
                 QVariantList& ioBinds, int aOrdinal = -1)
{
    // The shop condition adds its own values to ioBinds as the text is built. The caller must
    // therefore place the returned text behind the conditions whose values are already in the
    // list, and ahead of those still to come.
    return aColumn + u" IN (SELECT F_GOODSID FROM T_SHOPGOODS WHERE "_s +
           StockReads::shops(aMethod, u"F_SHOPID"_s, aShopID, ioBinds, aOrdinal) + u')';
}

// The shop's items (view rows of cdsVGoods), with a further condition.
OleVariant shopGoods(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& aShopID,
                     const QString& aCondition = {}, const QVariantList& aBinds = {})
{
    QVariantList binds;
    // The shop condition comes first in the text, so its values are the first in the list; the
    // further condition and its values follow in the same order.
    QString where = linkedTo(aMethod, u"F_ID"_s, aShopID, binds, 0);
    if (!aCondition.isEmpty())
        where += u" AND "_s + aCondition;
    // Appended only now because aCondition stands behind the shop condition. Put in front, the
    // caller's values would land in the shop placeholders.
    binds << aBinds;
    return layoutRows(ctx, u"cdsVGoods"_s, where, binds, u"F_ID"_s);
}

// Sale units of items besides their own (F_AUTOID, F_GOODID, F_UNITID, F_BARCODE, F_RATE,
// F_UNITNAME, F_UNITPRICE), the unit's name beside each.
OleVariant units(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    // Built once and shared by later calls. The entries pair with the SELECT columns below by
    // position, not by name: the sixth column u.F_NAME fills F_UNITNAME and the eighth, g.F_NAME,
    // fills F_GOODNAME. A column added to one list needs its partner at the same place in the
    // other.
    static const CatalogueField fields[] = {
        {.name = u"F_AUTOID"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_GOODID"_s, .size = 30},
        {.name = u"F_UNITID"_s, .size = 10},
        {.name = u"F_BARCODE"_s, .size = 50},
        {.name = u"F_RATE"_s, .type = CatalogueFieldType::Decimal, .size = 15, .scale = 4},
        {.name = u"F_UNITNAME"_s, .size = 20},
        {.name = u"F_UNITPRICE"_s, .type = CatalogueFieldType::Decimal, .size = 15, .scale = 2},
        // The item's name and number, for the voucher editor's item picker.
        {.name = u"F_GOODNAME"_s, .size = 100},
        {.name = u"F_GOODNAMEABC"_s, .size = 100},
        {.name = u"F_ShowID"_s, .size = 30},
    };
    // Both joins are outer ones, so a sale unit whose T_UNIT or T_GOODS row is gone still comes
    // back, with empty names. The condition is placed straight behind WHERE and has to use the
    // alias d for the unit rows.
    return queryPacket(ctx.store, fields,
                       u"SELECT d.F_AUTOID, d.F_GOODID, d.F_UNITID, d.F_BARCODE, d.F_RATE, "
                       u"u.F_NAME, d.F_UNITPRICE, g.F_NAME, g.F_NAMEABC, g.F_ShowID FROM "
                       u"T_GOODUNIT d LEFT JOIN T_UNIT u ON u.F_ID = d.F_UNITID LEFT JOIN T_GOODS "
                       u"g ON g.F_ID = d.F_GOODID WHERE "_s +
                           where + u" ORDER BY d.F_GOODID, d.F_AUTOID"_s,
                       binds);
}

OleVariant GetVAllGoodUnit(ServerContext& ctx, const QString& aShopID, bool /*aIfAll*/)
{
    QVariantList binds;
    // Passing binds in the same call that fills it works because units takes the list by
    // reference: linkedTo has finished before the body of units runs, whichever argument is
    // evaluated first. A by-value parameter would make the result depend on that order.
    return units(ctx, linkedTo(G::GetVAllGoodUnit, u"d.F_GOODID"_s, aShopID, binds), binds);
}

OleVariant GetUnitByGoodsID(ServerContext& ctx, const QString& aGoodsID)
{
    return units(ctx, u"d.F_GOODID = ?"_s, {aGoodsID.trimmed()});
}

// The parts of every composed item, in the layout of cdsVGoodsDetail.
OleVariant GetVDetailAll(ServerContext& ctx, bool /*aIsReGet*/)
{
    return layoutRows(ctx, u"cdsVGoodsDetail"_s, {}, {}, u"F_GOODSID"_s);
}

OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    return rowsOf(ctx, u"T_GOODS"_s, u"F_ID"_s, aID);
}

OleVariant GetDetailByGoodsID(ServerContext& ctx, const QString& aGoodsID)
{
    return rowsOf(ctx, u"T_GOODSDETAIL"_s, u"F_GOODSID"_s, aGoodsID, u"F_AUTOID"_s);
}

OleVariant GetGoodsDeductDetailByGoodsID(ServerContext& ctx, const QString& aGoodsID)
{
    return rowsOf(ctx, u"T_GOODSDEDUCTDETAIL"_s, u"F_GOODSID"_s, aGoodsID, u"F_AUTOID"_s);
}

OleVariant GetGoodsDeductDetailByShopID(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    // The shop picks the items, through their links in T_SHOPGOODS; the F_SHOPID of the commission
    // rows themselves is not tested. GetVGoodsHeadShipDeductByIsSale tests both.
    return BillMarks::tableRows(
        ctx, u"T_GOODSDEDUCTDETAIL"_s,
        linkedTo(G::GetGoodsDeductDetailByShopID, u"F_GOODSID"_s, aShopID, binds), binds,
        u"F_GOODSID, F_AUTOID"_s);
}

OleVariant GetGoodsTimeByGoodsID(ServerContext& ctx, const QString& aGoodsID)
{
    return rowsOf(ctx, u"T_GOODSTIME"_s, u"F_GOODSID"_s, aGoodsID, u"F_AUTOID"_s);
}

OleVariant GetShopGoodsByGoodsID(ServerContext& ctx, const QString& aGoodsID)
{
    return rowsOf(ctx, u"T_SHOPGOODS"_s, u"F_GOODSID"_s, aGoodsID, u"F_SHOPID"_s);
}

OleVariant GetShopGoodsData(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    // Tests the F_SHOPID of the link rows directly, since T_SHOPGOODS is itself the table that
    // linkedTo looks items up in.
    return BillMarks::tableRows(
        ctx, u"T_SHOPGOODS"_s,
        StockReads::shops(G::GetShopGoodsData, u"F_SHOPID"_s, aShopID, binds), binds,
        u"F_GOODSID"_s);
}

OleVariant GetAllShopGoodsData(ServerContext& ctx)
{
    return BillMarks::tableRows(ctx, u"T_SHOPGOODS"_s, {}, {}, u"F_SHOPID, F_GOODSID"_s);
}

// The shop's items with their display numbers, to keep a typed number unique in the shop.
OleVariant GetVByShopID(ServerContext& ctx, const QString& aID, bool /*aIfAll*/)
{
    return shopGoods(ctx, G::GetVByShopID, aID);
}

// The items technicians are queued for: those on sale that a headship serves.
OleVariant GetVByIsQueue(ServerContext& ctx, const QString& aShopID)
{
    // The condition holds no placeholder, so no further values are passed with it.
    return shopGoods(ctx, G::GetVByIsQueue, aShopID,
                     u"F_ISSALE = 1 AND F_HEADSHIPFLAG IS NOT NULL AND F_HEADSHIPFLAG <> ''"_s);
}

// Items on sale but tea (the shop's tea types: its parameter DefaultTeaType).
OleVariant GetVByIsSaleAndFilterTea(ServerContext& ctx, const QString& aShopID, bool /*aIfAll*/)
{
    // The tea types are a parameter of one shop, so the argument is resolved to a single shop
    // here, while shopGoods below resolves it again for the item condition.
    const QString shop = StockReads::shop(G::GetVByIsSaleAndFilterTea, aShopID, 0);
    const QStringList teas =
        parseQuotedIdList(BillMarks::shopParameter(ctx.store, shop, u"DefaultTeaType"_s));
    QVariantList binds;
    QString condition = u"F_ISSALE = 1"_s;
    // With no tea types configured the filter is left out altogether, since an empty NOT IN () is
    // not valid SQL; all items on sale are then returned. Two types give "NOT IN (?, ?)" and two
    // binds. The COALESCE keeps items that have no type: NULL NOT IN (...) is unknown, and the row
    // would drop out.
    if (!teas.isEmpty()) {
        condition += u" AND COALESCE(F_GOODSTYPEID, '') NOT IN ("_s +
                     QStringList(teas.size(), u"?"_s).join(u", "_s) + u')';
        for (const QString& t : teas)
            binds << t;
    }
    return shopGoods(ctx, G::GetVByIsSaleAndFilterTea, aShopID, condition, binds);
}

OleVariant GetIsSaleGoodsByHeadShipID(ServerContext& ctx, const QString& aShopID,
                                      const QString& aHeadShipId)
{
    // An IN over the commission rows rather than a join, so an item with several commission rows
    // for the headship still appears once.
    return shopGoods(ctx, G::GetIsSaleGoodsByHeadShipID, aShopID,
                     u"F_ISSALE = 1 AND F_ID IN (SELECT F_GOODSID FROM T_GOODSDEDUCTDETAIL WHERE "
                     u"F_HEADSHIPID = ?)"_s,
                     {aHeadShipId.trimmed()});
}

// The consumables of the shop's items: their parts with the part's sub-category.
OleVariant GetExpendGoodsDetail(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    // As in GetGoodsDeductDetailByShopID, the shop selects the composed items, here by F_GOODSID.
    // The order groups the parts by sub-category first, then by part, then by the item that uses
    // them.
    return layoutRows(ctx, u"cdsVGoodsDetail"_s,
                      linkedTo(G::GetExpendGoodsDetail, u"F_GOODSID"_s, aShopID, binds), binds,
                      u"F_GOODSTYPE1ID, F_GOODSDETAILID, F_GOODSID"_s);
}

// The items on sale of the shops, one row per item and headship with the headship's name and
// commission: the rules' item pickers show them and write the item ids.
OleVariant GetVGoodsHeadShipDeductByIsSale(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        queryText(u"F_ID", 30),
        queryText(u"F_NAME", 100),
        queryText(u"F_HeadShipNAME", 20),
        queryTyped(u"F_DEDUCT", CatalogueFieldType::Decimal, 15, 2),
        queryText(u"F_DEDUCTTYPE", 10),
        queryTyped(u"F_HeadShipType", CatalogueFieldType::SmallInt),
        queryText(u"F_SHOPID", 10),
        queryText(u"F_HEADSHIPID", 10),
        queryTyped(u"F_ISSALE", CatalogueFieldType::SmallInt)};
    // The shop argument is used twice, once for the item links and once for the commission rows,
    // so its values are bound twice, in the order the two conditions stand in the text.
    QVariantList binds;
    QString shops = linkedTo(G::GetVGoodsHeadShipDeductByIsSale, u"g.F_ID"_s, aShopID, binds);
    shops += u" AND "_s +
             StockReads::shops(G::GetVGoodsHeadShipDeductByIsSale, u"d.F_SHOPID"_s, aShopID, binds);
    // The commission join is an inner one: an item on sale without a commission row for these
    // shops does not appear. The headship join is an outer one, so a commission whose headship is
    // gone stays, without a name. The columns fill the field list by position, h.F_NAME as
    // F_HeadShipNAME and h.F_TYPE as F_HeadShipType.
    return queryPacket(ctx.store, fields,
                       u"SELECT g.F_ID, g.F_NAME, h.F_NAME, d.F_DEDUCT, d.F_DEDUCTTYPE, h.F_TYPE, "
                       u"d.F_SHOPID, d.F_HEADSHIPID, g.F_ISSALE FROM V_GOODS g "
                       u"JOIN T_GOODSDEDUCTDETAIL d ON d.F_GOODSID = g.F_ID "
                       u"LEFT JOIN T_HEADSHIP h ON h.F_ID = d.F_HEADSHIPID "
                       u"WHERE g.F_ISSALE = 1 AND "_s +
                           shops + u" ORDER BY g.F_ID, d.F_HEADSHIPID"_s,
                       binds);
}

OleVariant GetGoodsPrice(ServerContext& ctx)
{
    static const CatalogueField fields[] = {
        queryText(u"F_ID", 30), queryText(u"F_NAME", 100),
        queryTyped(u"F_PRICE", CatalogueFieldType::Decimal, 9, 2),
        queryTyped(u"F_VIPPRICE", CatalogueFieldType::Decimal, 15, 2)};
    // Covers the whole item table, with neither a shop nor an on-sale condition.
    return queryPacket(ctx.store, fields,
                       u"SELECT F_ID, F_NAME, F_PRICE, F_VIPPRICE FROM T_GOODS ORDER BY F_ID"_s);
}

// Whether the line's item is billed by overtime (its F_ISOVERTIME); 0 for no such line.
int GetIsOverTimeByConsumeID(ServerContext& ctx, const QString& aConsumeID)
{
    QSqlQuery q = ctx.store.exec(u"SELECT g.F_ISOVERTIME FROM T_CONSUME c JOIN T_GOODS g ON "
                                 u"g.F_ID = c.F_GOODSID WHERE c.F_ID = ?"_s,
                                 {aConsumeID.trimmed()});
    // The inner join means a bill line whose item is gone also answers 0, as does a NULL flag.
    return q.next() ? q.value(0).toInt() : 0;
}

// Showcase items of the shop with the item's name and price.
OleVariant showcase(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& aShopID,
                    const QString& aType = {})
{
    QVariantList binds;
    QString where = StockReads::shops(aMethod, u"d.F_SHOPID"_s, aShopID, binds, 0);
    // Null and empty differ here: a null type, the default, means no type condition at all, while
    // an empty one still goes through equalOrAny. Testing with isEmpty instead would merge the two
    // cases.
    if (!aType.isNull())
        where += u" AND "_s + StockReads::equalOrAny(u"d.F_SHOWGOODSTYPEID"_s, aType, binds);
    // StockReads::rows names its main table d, which the join, condition and order texts rely on.
    // The added columns are given as a name, an expression and a text length, hence the cast that
    // turns the price into text.
    return StockReads::rows(ctx, u"T_SHOWGOODS"_s,
                            {{u"F_GOODSNAME"_s, u"g.F_NAME"_s, 100},
                             {u"F_PRICE"_s, u"CAST(g.F_PRICE AS VARCHAR(30))"_s, 30}},
                            u"LEFT JOIN T_GOODS g ON g.F_ID = d.F_GOODSID"_s, where, binds,
                            u"d.F_ORDERINDEX, d.F_AUTOID"_s);
}

OleVariant GetShowGoods(ServerContext& ctx, const QString& aShopID)
{
    return BillMarks::tableRows(ctx, u"T_SHOWGOODS"_s, u"F_SHOPID = ?"_s,
                                {StockReads::shop(G::GetShowGoods, aShopID)},
                                u"F_ORDERINDEX, F_AUTOID"_s);
}

OleVariant GetShowGoodsDetail(ServerContext& ctx, const QString& aShopID)
{
    return showcase(ctx, G::GetShowGoodsDetail, aShopID);
}

OleVariant GetShowGoodsByTypeID(ServerContext& ctx, const QString& aShopID, const QString& aTypeID)
{
    // A null type id is replaced by a literal that is not null, so showcase adds its type
    // condition for this method, which GetShowGoodsDetail goes without.
    return showcase(ctx, G::GetShowGoodsByTypeID, aShopID, aTypeID.isNull() ? u""_s : aTypeID);
}

// ---- Packages and grade surcharges ----

OleVariant GetGoodsPacketByID(ServerContext& ctx, const QString& aID)
{
    return rowsOf(ctx, u"T_GOODSPACKET"_s, u"F_ID"_s, aID);
}

OleVariant GetPacketDetailByPacketID(ServerContext& ctx, const QString& aID)
{
    return layoutRows(ctx, u"cdsVGoodsPacket"_s, u"F_PACKETID = ?"_s, {aID.trimmed()}, u"F_ID"_s);
}

OleVariant GetGoodsPacketByShopID(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    // The shop is recorded on a package's items, not on the package, so a package without items is
    // found for no shop. The IN keeps a package to one row however many of its items belong to the
    // shop.
    return BillMarks::tableRows(
        ctx, u"T_GOODSPACKET"_s,
        u"F_ID IN (SELECT F_PACKETID FROM T_GOODSPACKETDETAIL WHERE "_s +
            StockReads::shops(G::GetGoodsPacketByShopID, u"F_SHOPID"_s, aShopID, binds) + u')',
        binds, u"F_ID"_s);
}

OleVariant GetPacketDetailByShopID(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    // Returns only the package items of the given shops, so a package that also has items for
    // another shop comes back in part. GetPacketDetailByPacketID gives them all.
    return layoutRows(ctx, u"cdsVGoodsPacket"_s,
                      StockReads::shops(G::GetPacketDetailByShopID, u"F_SHOPID"_s, aShopID, binds),
                      binds, u"F_PACKETID, F_ID"_s);
}

OleVariant GetGoodsPlusByGoodsID(ServerContext& ctx, const QString& aGoodsId)
{
    return rowsOf(ctx, u"T_GOODSPLUS"_s, u"F_GOODSID"_s, aGoodsId, u"F_LEVELID, F_ID"_s);
}

// ---- Saves ----

void saveOne(ServerContext& ctx, const QString& table, const OleVariant& aDelta, int& oErrorCount,
             QString& oMessage)
{
    // For a change set of one table with no rule of its own in this layer; the error count and
    // message are left to DeltaSave to fill. A save that needs checks uses RuleTransaction and
    // applyDelta directly instead.
    DeltaSave::saveDelta(ctx.store, table, aDelta, oErrorCount, oMessage);
}

void applyOne(ServerContext& ctx, const QString& table, const OleVariant& aDelta)
{
    // Opens no transaction itself, so it belongs inside one, as in saveTwo. A variant that holds
    // no packet is passed over, which lets a caller send only the head or only the lines.
    if (const std::shared_ptr<const DataPacket> d = DeltaSave::packetIn(aDelta))
        DeltaSave::applyDelta(ctx.store, table, *d);
}

// Two change logs that belong together (a package and its items, a category and its items,
// a scheme and its items) stand or fall together.
void saveTwo(ServerContext& ctx, const QString& head, const OleVariant& aHead, const QString& lines,
             const OleVariant& aLines, int& oErrorCount, QString& oMessage)
{
    // The head goes first, so new lines are written after the head row they name. An exception
    // from either step leaves the lambda and reaches RuleTransaction, which is why neither is
    // caught here.
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        applyOne(ctx, head, aHead);
        applyOne(ctx, lines, aLines);
    });
}

// The item editor's change set: only its six tables, each at most once, applied in the
// order sent, judged by GoodsItemSave.
void Save(ServerContext& ctx, const OleVariant& aAllData, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage,
                          [&] { GoodsItemSave::apply(ctx, aAllData); });
}

// The material rows of an item. A row that names its unit row takes its base quantity from
// the stored unit's rate (quantity × rate, four decimals), whatever the set says.
void SaveDetail(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    // The change set is written first and the base quantity worked out afterwards from the stored
    // row. A modification may carry only the columns that changed, so quantity and unit can be
    // read together only once the row is stored.
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const std::shared_ptr<const DataPacket> d = DeltaSave::packetIn(aDelta);
        if (!d)
            return;
        DeltaSave::applyDelta(ctx.store, u"T_GOODSDETAIL"_s, *d);
        const int key = d->fieldIndex(u"F_AUTOID");
        // Without the key column the written rows cannot be found again, so the save ends here
        // with the quantities as sent.
        if (key < 0)
            return;
        DeltaSave::forEachChange(*d, [&](dataset::RecordStatus s, int r, int original) {
            if (s == dataset::RecordStatus::Deleted)
                return;
            // A modified record leaves unchanged columns null, and the key seldom changes, so it
            // is then read from the original record. Example: a change of quantity alone arrives
            // with F_AUTOID null in row r, and the key comes from row original.
            const int row =
                s == dataset::RecordStatus::Modified && d->isNull(r, key) ? original : r;
            if (row < 0)
                return;
            const QVariant id = d->value(row, key).toInt();
            // The inner join finds nothing for a row that names no unit, or one that is no longer
            // stored; such a row keeps the F_AMOUNT of the change set.
            QSqlQuery q = ctx.store.exec(
                u"SELECT d.F_UNITAMOUNT, u.F_RATE, u.F_GOODID, d.F_GOODSDetailID FROM "
                u"T_GOODSDETAIL d JOIN T_GOODUNIT u ON u.F_AUTOID = d.F_GOODUNITAUTOID WHERE "
                u"d.F_AUTOID = ?"_s,
                {id});
            if (!q.next())
                return;
            // The unit has to belong to the material (F_GOODSDetailID), not to the composed item.
            // Its rate is relative to its own item, so a unit of another one would give a
            // meaningless base quantity. The row is already written at this point, and the throw
            // makes the transaction take it back.
            if (q.value(2).toString().trimmed() != q.value(3).toString().trimmed())
                throw EDatabaseError(u"材料的单位不属于该产品"_s);
            const StoreDriver& driver = ctx.store.driver();
            // A quantity of 3 in a unit with rate 12 is stored as 36 base units. Currency keeps
            // four decimals; a NULL quantity or rate counts as 0 and makes the result 0.
            const Currency amount = driver.readMoney(q.value(0)).value_or(Currency()) *
                                    driver.readMoney(q.value(1)).value_or(Currency());
            ctx.store.exec(u"UPDATE T_GOODSDETAIL SET F_AMOUNT = ? WHERE F_AUTOID = ?"_s,
                           {driver.moneyValue(amount), id});
        });
    });
}

void SaveShowGoods(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                   QString& oMessage)
{
    saveOne(ctx, u"T_SHOWGOODS"_s, aDelta, oErrorCount, oMessage);
}

// The rights of the package list's buttons, whatever the window let its user do: a new
// package 172, a changed one (its items among it) 183, a removed one 184.
void refusePacketRights(ServerContext& ctx, const DataPacket* aHead, const DataPacket* aLines)
{
    using dataset::RecordStatus;
    // The system actor passes without a check; for anyone else the first missing right ends the
    // save.
    const auto need = [&](int right) {
        if (!ctx.actor().isSystem() && !holdsOrTakesRight(ctx, right))
            throw EDatabaseError(u"您没有此操作的权限!"_s);
    };
    // Has to be settled by the walk over the head before the items are looked at. Items sent along
    // with a new package are covered by right 172: a new package with five items asks for 172 once
    // and never for 183. Items sent without a head row ask for 183.
    bool newPacket = false;
    if (aHead)
        DeltaSave::forEachChange(*aHead, [&](RecordStatus s, int, int) {
            newPacket = newPacket || s == RecordStatus::Inserted;
            need(s == RecordStatus::Inserted ? 172 : s == RecordStatus::Modified ? 183 : 184);
        });
    if (aLines)
        DeltaSave::forEachChange(*aLines, [&](RecordStatus, int, int) {
            if (!newPacket)
                need(183);
        });
}

// A package item's discount is taken off the item's price: below 0 or above that price the
// line would come out dearer or negative. Judged on the stored rows after the change, for
// every package the change touches.
void refusePacketDiscounts(Store& store, const DataPacket& aLines)
{
    const int packet = aLines.fieldIndex(u"F_PACKETID");
    // Without the package column the change set does not tell which packages it touches, so there
    // is nothing to look up.
    if (packet < 0)
        return;
    QStringList packets;
    // Both the changed and the original record are read. A modification that leaves the package id
    // null is found by its original, and an item moved from one package to another puts both
    // packages on the list. Deleted items count too, so the rest of their package is judged again.
    DeltaSave::forEachChange(aLines, [&](dataset::RecordStatus, int r, int original) {
        for (const int row : {r, original})
            if (row >= 0 && !aLines.isNull(row, packet))
                packets << aLines.value(row, packet).toString().trimmed();
    });
    packets.removeDuplicates();
    for (const QString& id : std::as_const(packets)) {
        // Reads all items of the package, not just the changed ones, so an old item whose price
        // has since fallen below its discount also stops the save. The outer join keeps items
        // whose T_GOODS row is gone.
        QSqlQuery q =
            store.exec(u"SELECT d.F_PREFERENTIAL, g.F_PRICE FROM T_GOODSPACKETDETAIL d "
                       u"LEFT JOIN T_GOODS g ON g.F_ID = d.F_GOODSID WHERE d.F_PACKETID = ?"_s,
                       {id});
        while (q.next()) {
            const Currency discount = store.driver().readMoney(q.value(0)).value_or(Currency());
            if (discount < Currency())
                throw EDatabaseError(u"优惠金额不能小于0"_s);
            // With a price of 100.00 a discount of 100.00 passes and 100.01 is refused. An item
            // without a known price has only the lower bound; reading its NULL as 0 would refuse
            // every discount on it.
            if (!q.value(1).isNull() &&
                discount > store.driver().readMoney(q.value(1)).value_or(Currency()))
                throw EDatabaseError(u"优惠金额不能大于项目单价"_s);
        }
    }
}

void SaveGoodsPacket(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aDetailDelta,
                     int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const std::shared_ptr<const DataPacket> head = DeltaSave::packetIn(aDelta);
        const std::shared_ptr<const DataPacket> lines = DeltaSave::packetIn(aDetailDelta);
        // Comes before the first write. Either packet may be missing, in which case its pointer is
        // null and its part of the check is passed over.
        refusePacketRights(ctx, head.get(), lines.get());
        if (head)
            DeltaSave::applyDelta(ctx.store, u"T_GOODSPACKET"_s, *head);
        if (lines) {
            // The discounts have to be judged after this step, since refusePacketDiscounts reads
            // the stored lines and not the change set.
            DeltaSave::applyDelta(ctx.store, u"T_GOODSPACKETDETAIL"_s, *lines);
            refusePacketDiscounts(ctx.store, *lines);
        }
    });
}

void SaveGoodsPlus(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                   QString& oMessage)
{
    saveOne(ctx, u"T_GOODSPLUS"_s, aDelta, oErrorCount, oMessage);
}

bool DeleteGoodsPacketByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        // The items go before the package they name. If the package then turns out not to exist,
        // the throw takes this delete back as well.
        ctx.store.exec(u"DELETE FROM T_GOODSPACKETDETAIL WHERE F_PACKETID = ?"_s, {aID.trimmed()});
        if (ctx.store.exec(u"DELETE FROM T_GOODSPACKET WHERE F_ID = ?"_s, {aID.trimmed()})
                .numRowsAffected() != 1)
            throw EDatabaseError(u"套餐不存在或已被删除"_s);
    });
}

bool DeleteGoodsPlusByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        // The row count is the existence check: a surcharge another station has already removed
        // gives 0 rows and a refusal instead of a silent success.
        if (ctx.store.exec(u"DELETE FROM T_GOODSPLUS WHERE F_ID = ?"_s, {aID.trimmed()})
                .numRowsAffected() != 1)
            throw EDatabaseError(u"等级加价不存在或已被删除"_s);
    });
}

// An item billed, in stock or on a voucher stays: its history would lose its name.
bool DeleteByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        const QString id = aID.trimmed();
        // The outer join still finds an item that has no sub-category. Both flags then read as 0,
        // which the rights check treats as an item that is neither kind.
        QSqlQuery kind = ctx.store.exec(
            u"SELECT t.F_ISSALE, t.F_ISSTORAGE FROM T_GOODS g LEFT JOIN T_GOODSTYPE1 t "
            u"ON t.F_ID = g.F_GOODSTYPE1ID WHERE g.F_ID = ?"_s,
            {id});
        if (!kind.next())
            throw EDatabaseError(u"项目不存在或已被删除"_s);
        // The right of the stored item's kind: 182 for an item on sale, 184 for a stock
        // product, either for an item that is both or neither.
        const bool sale = kind.value(0).toInt() == 1;
        const bool storage = kind.value(1).toInt() == 1;
        // The flags are copied out before the statement is closed, because its values cannot be
        // read after finish() and further statements follow on the same connection.
        kind.finish();
        if (!ctx.actor().isSystem()) {
            // True when both flags are set or neither is, and then 182 or 184 alone is enough.
            // With only the sale flag set the test comes down to 182, with only the storage flag
            // to 184.
            const bool either = sale == storage;
            const bool mayDelete = ((sale || either) && holdsOrTakesRight(ctx, 182)) ||
                                   ((storage || either) && holdsOrTakesRight(ctx, 184));
            if (!mayDelete) {
                // Picks the right named in the refusal: 184 for a pure stock product, 182 in all
                // other cases, including those where either right would have done.
                const int right = storage && !sale ? 184 : 182;
                throw EDatabaseError(refusalText(ctx, rpcRightNamed(G::DeleteByID, right), right));
            }
        }
        if (ctx.store.exec(u"SELECT 1 FROM T_CONSUME WHERE F_GOODSID = ?"_s, {id}).next())
            throw EDatabaseError(u"该项目已经开单消费, 不能删除, 只能修改"_s);
        // Table names cannot be bound, so they come from this fixed list, and the item id stays a
        // bound value. One row in any of the tables is enough to keep the item.
        for (const QString& t : {u"T_STORAGE"_s, u"T_STOCKINDETAIL"_s, u"T_TAKEOUTDETAIL"_s,
                                 u"T_ADJUSTDETAIL"_s, u"T_ATTEMPER"_s}) {
            if (ctx.store.exec(u"SELECT 1 FROM "_s + t + u" WHERE F_GOODSID = ?"_s, {id}).next())
                throw EDatabaseError(u"该项目已有库存记录, 不能删除"_s);
        }
        // The dependent rows go first and T_GOODS last. The column stands beside each table
        // because it varies: T_GOODUNIT calls it F_GOODID, and T_GOODS is matched by its own F_ID.
        // A new table that hangs on items belongs in this list ahead of T_GOODS.
        for (const auto& [table, column] :
             {std::pair{u"T_SHOPGOODS"_s, u"F_GOODSID"_s},
              std::pair{u"T_GOODUNIT"_s, u"F_GOODID"_s},
              std::pair{u"T_GOODSDEDUCTDETAIL"_s, u"F_GOODSID"_s},
              std::pair{u"T_GOODSTIME"_s, u"F_GOODSID"_s},
              std::pair{u"T_GOODSDETAIL"_s, u"F_GOODSID"_s},
              std::pair{u"T_GOODSAREA"_s, u"F_GOODSID"_s}, std::pair{u"T_GOODS"_s, u"F_ID"_s}})
            ctx.store.exec(u"DELETE FROM "_s + table + u" WHERE "_s + column + u" = ?"_s, {id});
    });
}

// The area of several items at once; the ids are a quoted list, bound, never SQL.
bool SetGoodsArea(ServerContext& ctx, const QString& aGoodsIDs, const QString& aArea)
{
    return RuleTransaction::attempt(ctx.store, u"TGoodsRule.SetGoodsArea"_s, [&] {
        const QStringList ids = parseInList(aGoodsIDs, u"项目"_s);
        if (ids.isEmpty())
            throw EConvertError(u"项目列表为空"_s);
        // The text the item list shows the areas from; a longer one would be cut unseen.
        if (aArea.size() > 200)
            throw EConvertError(u"项目区域太长"_s);
        // All items succeed or none: an unknown id in third place throws, and the areas already
        // set for the first two are taken back with it.
        for (const QString& id : ids) {
            if (!ctx.store.exec(u"SELECT 1 FROM T_GOODS WHERE F_ID = ?"_s, {id}).next())
                throw EDatabaseError(u"项目不存在: "_s + id.left(30));
            // Delete and insert together leave exactly one area row per item, whether it had none,
            // one or several before.
            ctx.store.exec(u"DELETE FROM T_GOODSAREA WHERE F_GOODSID = ?"_s, {id});
            ctx.store.exec(u"INSERT INTO T_GOODSAREA (F_GOODSID, F_AREA) VALUES (?, ?)"_s,
                           {id, aArea.left(250)});
            // The same text is kept a second time on the item itself, so the two writes must stay
            // together. An empty area clears this column to NULL, while the T_GOODSAREA row is
            // still written.
            ctx.store.exec(u"UPDATE T_GOODS SET F_SMTTypeName = ? WHERE F_ID = ?"_s,
                           {aArea.isEmpty() ? QVariant() : QVariant(aArea), id});
        }
    });
}

// ---- Add-clock rules, custom categories, tastes ----

OleVariant GetAllGoodsAddClockRule(ServerContext& ctx, const QString& aShopID)
{
    return BillMarks::tableRows(ctx, u"T_GOODSADDCLOCKRULE"_s, u"F_SHOPID = ?"_s,
                                {StockReads::shop(G::GetAllGoodsAddClockRule, aShopID)}, u"F_ID"_s);
}

OleVariant GetGoodsAddClockRuleByID(ServerContext& ctx, const QString& aID)
{
    return rowsOf(ctx, u"T_GOODSADDCLOCKRULE"_s, u"F_ID"_s, aID);
}

void SaveGoodsAddClockRule(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                           QString& oErrorMsg)
{
    saveOne(ctx, u"T_GOODSADDCLOCKRULE"_s, aDelta, oErrorCount, oErrorMsg);
}

// An item may follow another as an added clock unless the shop's rules for the first one
// leave it out (or forbid it).
bool CheckGoodsAddClockRule(ServerContext& ctx, const QString& aShopID, const QString& aPreGoodsID,
                            const QString& aCurGoodsID)
{
    const QString shop = StockReads::shop(G::CheckGoodsAddClockRule, aShopID, 0);
    // A NULL F_ISALLOW counts as allowed, so a rule that merely lists a following item permits it.
    QSqlQuery q = ctx.store.exec(u"SELECT F_CURGOODSID, COALESCE(F_ISALLOW, 1) FROM "
                                 u"T_GOODSADDCLOCKRULE WHERE F_SHOPID = ? AND F_PREGOODSID = ?"_s,
                                 {shop, aPreGoodsID.trimmed()});
    bool any = false;
    while (q.next()) {
        any = true;
        if (q.value(0).toString() == aCurGoodsID.trimmed())
            return q.value(1).toInt() != 0;
    }
    // Reached when no rule names the current item. Suppose the rules for A list B as allowed and C
    // as forbidden: B gives true, C false, and an unlisted D false because A has rules. An item
    // without any rule may be followed by anything.
    return !any;
}

OleVariant GetAllGoodsCustomTypes(ServerContext& ctx, const QString& aShopID)
{
    return BillMarks::tableRows(ctx, u"T_GOODSCUSTOMTYPE"_s, u"F_SHOPID = ?"_s,
                                {StockReads::shop(G::GetAllGoodsCustomTypes, aShopID)},
                                u"F_ORDERINDEX, F_ID"_s);
}

OleVariant GetGoodsCustomTypesByID(ServerContext& ctx, const QString& aID)
{
    return rowsOf(ctx, u"T_GOODSCUSTOMTYPE"_s, u"F_ID"_s, aID);
}

OleVariant GetGoodsCustomTypeDetailsByTypeID(ServerContext& ctx, const QString& aTypeID)
{
    return StockReads::rows(ctx, u"T_GOODSCUSTOMTYPEDETAIL"_s,
                            {{u"F_GOODSNAME"_s, u"g.F_NAME"_s, 100}},
                            u"LEFT JOIN T_GOODS g ON g.F_ID = d.F_GOODSID"_s, u"d.F_TYPEID = ?"_s,
                            {aTypeID.trimmed()}, u"d.F_AUTOID"_s);
}

bool SaveGoodsCustomTypeData(ServerContext& ctx, const OleVariant& aGoodsCustomTypeData,
                             const OleVariant& aGoodsCustomTypeDetailData, int& oErrorCount,
                             QString& oMessage)
{
    // The category goes in as the head and its items as the lines, so both are written in that
    // order in one transaction.
    saveTwo(ctx, u"T_GOODSCUSTOMTYPE"_s, aGoodsCustomTypeData, u"T_GOODSCUSTOMTYPEDETAIL"_s,
            aGoodsCustomTypeDetailData, oErrorCount, oMessage);
    // The result is derived from the counter that the transaction has filled, so it must be read
    // after saveTwo and not before.
    return oErrorCount == 0;
}

// The categories of the listed shops, one row per item of each.
OleVariant GetAllGoodsCustomTypeInfos(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    // The shop is on the category, so the category join is an inner one and detail rows without a
    // category drop out. A category without items gives no row here; GetAllGoodsCustomTypes lists
    // those as well.
    return StockReads::rows(
        ctx, u"T_GOODSCUSTOMTYPEDETAIL"_s,
        {{u"F_TYPENAME"_s, u"t.F_NAME"_s, 50},
         {u"F_SHOPID"_s, u"t.F_SHOPID"_s, 10},
         {u"F_GOODSNAME"_s, u"g.F_NAME"_s, 100}},
        u"JOIN T_GOODSCUSTOMTYPE t ON t.F_ID = d.F_TYPEID LEFT JOIN T_GOODS g ON g.F_ID = "
        u"d.F_GOODSID"_s,
        StockReads::shops(G::GetAllGoodsCustomTypeInfos, u"t.F_SHOPID"_s, aShopID, binds), binds,
        u"t.F_SHOPID, t.F_ORDERINDEX, d.F_TYPEID, d.F_AUTOID"_s);
}

OleVariant GetTastes(ServerContext& ctx, const QString& aShopID)
{
    return BillMarks::tableRows(ctx, u"T_TASTE"_s, u"F_SHOPID = ?"_s,
                                {StockReads::shop(G::GetTastes, aShopID)}, u"F_ORDERINDEX, F_ID"_s);
}

// The item's tastes: one row per item and shop, the names joined by ";". Two stations giving
// an item its first row at once would leave two; the second is refused.
void SaveGoodsTaste(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                    QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const std::shared_ptr<const DataPacket> d = DeltaSave::packetIn(aDelta);
        if (!d)
            return;
        const int shop = d->fieldIndex(u"F_SHOPID");
        const int goods = d->fieldIndex(u"F_GOODSID");
        const int taste = d->fieldIndex(u"F_TASTE");
        QList<std::pair<QString, QString>> items;
        // First pass over the change set, before anything is written: it refuses texts over 500
        // characters (500 itself passes) and notes the shop and item of each inserted row for the
        // locks and counts below. A null taste is not measured.
        DeltaSave::forEachChange(*d, [&](dataset::RecordStatus s, int r, int) {
            if (taste >= 0 && s != dataset::RecordStatus::Deleted && !d->isNull(r, taste) &&
                d->value(r, taste).toString().size() > 500)
                throw EDatabaseError(u"口味太多, 不能超过500个字符"_s);
            if (s == dataset::RecordStatus::Inserted && shop >= 0 && goods >= 0)
                items.push_back({d->value(r, shop).toString().trimmed(),
                                 d->value(r, goods).toString().trimmed()});
        });
        // The locks have to be taken before the rows are written. The key joins shop and item with
        // a colon, so shop 01 and item 205 give "01:205" and other items are not held up.
        for (const auto& [shopId, goodsId] : items)
            TimeKeeping::lockKey(ctx.store, u"T_GOODSTASTE"_s, shopId + u':' + goodsId);
        DeltaSave::applyDelta(ctx.store, u"T_GOODSTASTE"_s, *d);
        // Counts after the write, so the new row is included: 1 is the normal result. A count of 2
        // means the item already had a row, from an earlier save or from another station, and the
        // insert is refused.
        for (const auto& [shopId, goodsId] : items) {
            QSqlQuery q = ctx.store.exec(
                u"SELECT COUNT(*) FROM T_GOODSTASTE WHERE F_SHOPID = ? AND F_GOODSID = ?"_s,
                {shopId, goodsId});
            if (q.next() && q.value(0).toInt() > 1)
                throw EDatabaseError(u"该项目的口味已经在别处设置, 请重新打开"_s);
        }
    });
}

// The shop's tastes. A name with ";" would split into two where an item's tastes are joined.
void SaveTaste(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const std::shared_ptr<const DataPacket> d = DeltaSave::packetIn(aDelta);
        if (!d)
            return;
        const int name = d->fieldIndex(u"F_NAME");
        // The names are checked in the change set itself, before the write, since each name can be
        // judged alone and needs no stored row.
        DeltaSave::forEachChange(*d, [&](dataset::RecordStatus s, int r, int) {
            // A null name in a modification means the name did not change, so it is left alone. An
            // inserted row with a null name goes on, reads as empty text and is refused below.
            if (s == dataset::RecordStatus::Deleted || name < 0 ||
                (s == dataset::RecordStatus::Modified && d->isNull(r, name)))
                return;
            const QString text = d->value(r, name).toString();
            if (text.trimmed().isEmpty())
                throw EDatabaseError(u"口味名称不能为空"_s);
            if (text.contains(u';'))
                throw EDatabaseError(u"口味名称不能含有分号(;)"_s);
        });
        DeltaSave::applyDelta(ctx.store, u"T_TASTE"_s, *d);
    });
}

OleVariant GetGoodsTaste(ServerContext& ctx, const QString& aShopID, const QString& aGoodsID)
{
    return StockReads::rows(
        ctx, u"T_GOODSTASTE"_s, {{u"F_GOODSNAME"_s, u"g.F_NAME"_s, 100}},
        u"LEFT JOIN T_GOODS g ON g.F_ID = d.F_GOODSID"_s, u"d.F_SHOPID = ? AND d.F_GOODSID = ?"_s,
        {StockReads::shop(G::GetGoodsTaste, aShopID, 0), aGoodsID.trimmed()}, u"d.F_ID"_s);
}

// The item's tastes as one text, their names joined by commas.
QString GetTasteByGoodsID(ServerContext& ctx, const QString& aShopID, const QString& aGoodsID)
{
    // Reads in F_ID order, so the joined text keeps the same sequence from call to call.
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_TASTE FROM T_GOODSTASTE WHERE F_SHOPID = ? AND F_GOODSID = ? ORDER BY F_ID"_s,
        {StockReads::shop(G::GetTasteByGoodsID, aShopID, 0), aGoodsID.trimmed()});
    QStringList names;
    // Empty parts are dropped, so a stored "a;;b" comes out as "a,b". No row at all gives an empty
    // text.
    while (q.next())
        for (const QString& n : q.value(0).toString().split(u';', Qt::SkipEmptyParts))
            names << n;
    return names.join(u',');
}

// ---- Schemes and their time windows ----

OleVariant GetGoodsScheme(ServerContext& ctx, const QString& pvShopId, const QString& pvSchemeId)
{
    // Both shop and id have to match: asking for a scheme of another shop gives an empty result,
    // not that scheme.
    return BillMarks::tableRows(
        ctx, u"T_GOODSSCHEME"_s, u"F_SHOPID = ? AND F_ID = ?"_s,
        {StockReads::shop(G::GetGoodsScheme, pvShopId, 0), pvSchemeId.trimmed()}, u"F_ID"_s);
}

OleVariant schemeLines(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& aShopID,
                       const QString& aSchemeID)
{
    // The shop is bound first because its placeholder, inside the subquery, stands first in the
    // text. It is tested on the scheme itself rather than on the F_SHOPID of the lines.
    QVariantList binds{StockReads::shop(aMethod, aShopID, 0)};
    QString where = u"d.F_SCHEMEID IN (SELECT F_ID FROM T_GOODSSCHEME WHERE F_SHOPID = ?)"_s;
    // A blank scheme id leaves this condition out, and the result is then the lines of all schemes
    // of the shop.
    if (!aSchemeID.trimmed().isEmpty()) {
        where += u" AND d.F_SCHEMEID = ?"_s;
        binds << aSchemeID.trimmed();
    }
    return StockReads::rows(
        ctx, u"T_GOODSSCHEMEDETAIL"_s,
        {{u"F_GOODSNAME"_s, u"g.F_NAME"_s, 100}, {u"F_SCHEMENAME"_s, u"s.F_NAME"_s, 50}},
        u"LEFT JOIN T_GOODS g ON g.F_ID = d.F_GOODSID LEFT JOIN T_GOODSSCHEME "
        u"s ON s.F_ID = d.F_SCHEMEID"_s,
        where, binds, u"d.F_SCHEMEID, d.F_AUTOID"_s);
}

OleVariant GetSchemeDetail(ServerContext& ctx, const QString& pvShopId, const QString& pvSchemeId)
{
    return schemeLines(ctx, G::GetSchemeDetail, pvShopId, pvSchemeId);
}

OleVariant GetVGoodsScheme(ServerContext& ctx, const QString& pvShopId, const QString& pvSchemeId)
{
    // A blank id would make schemeLines return the lines of all the shop's schemes, which is what
    // GetSchemeDetail does. The substitute is not blank, so the scheme condition stays in place
    // for this method.
    return schemeLines(ctx, G::GetVGoodsScheme, pvShopId,
                       pvSchemeId.trimmed().isEmpty() ? u"-99999"_s : pvSchemeId);
}

OleVariant FindSchemeByGoodsId(ServerContext& ctx, const QString& pvGoodsId)
{
    // Looks across all shops, as there is no shop argument. The IN gives a scheme once even when
    // the item stands in it twice.
    return BillMarks::tableRows(
        ctx, u"T_GOODSSCHEME"_s,
        u"F_ID IN (SELECT F_SCHEMEID FROM T_GOODSSCHEMEDETAIL WHERE F_GOODSID = ?)"_s,
        {pvGoodsId.trimmed()}, u"F_ID"_s);
}

// The text of a change's column: the modification's own value, else its original's.
QString schemeChangeText(const DataPacket& d, int aRow, int aOriginal, int aColumn)
{
    if (aColumn < 0)
        return {};
    // A null in the change means "unchanged" when there is an original to fall back on. For an
    // update of the name alone, F_ID is null in aRow and is taken from aOriginal. A record without
    // an original (negative index) gives its own value, empty if null.
    if (!d.isNull(aRow, aColumn) || aOriginal < 0)
        return d.value(aRow, aColumn).toString().trimmed();
    return d.value(aOriginal, aColumn).toString().trimmed();
}

// The schemes a change set touches (their own rows and the schemes of changed items), and
// the schemes it deletes.
void schemeKeysOf(const DataPacket* aHead, const DataPacket* aLines, QStringList& oTouched,
                  QStringList& oDeleted)
{
    // Serves both change sets. Only a deleted head row means a deleted scheme; a deleted item
    // merely touches its scheme, hence the aHead flag next to the status test.
    const auto collect = [&](const DataPacket& d, const char16_t* aColumn, bool aHead) {
        const int key = d.fieldIndex(QString::fromUtf16(aColumn));
        DeltaSave::forEachChange(d, [&](dataset::RecordStatus st, int r, int original) {
            const QString id = schemeChangeText(d, r, original, key);
            if (id.isEmpty())
                return;
            if (st == dataset::RecordStatus::Deleted && aHead)
                oDeleted << id;
            else if (!oTouched.contains(id))
                oTouched << id;
        });
    };
    if (aHead)
        collect(*aHead, u"F_ID", true);
    if (aLines)
        collect(*aLines, u"F_SCHEMEID", false);
}

// The stored schemes a save touched, judged as they now stand: a name and a benefit not below
// 0; the items take the scheme's shop whatever the change set said. An item may stand twice:
// the batch generation combines sequences that may share items. A deleted scheme takes its
// items and validity with it.
void refuseSchemeRows(Store& store, const QStringList& aTouched, const QStringList& aDeleted)
{
    // Runs after the scheme rows themselves have been deleted by the change set. The items and
    // windows are found by scheme id, so any that the client did not send as deleted go as well.
    for (const QString& id : aDeleted) {
        store.exec(u"DELETE FROM T_GOODSSCHEMEDETAIL WHERE F_SCHEMEID = ?"_s, {id});
        store.exec(u"DELETE FROM T_GOODSSCHEMEDATETIME WHERE F_SCHEMEID = ?"_s, {id});
    }
    for (const QString& id : aTouched) {
        // A scheme removed together with changes to its items is on both lists. Without this skip
        // the lookup below would find no row and refuse a valid deletion.
        if (aDeleted.contains(id))
            continue;
        // The sign is tested in SQL and comes back as 0 or 1, so the benefit is never converted
        // here; a NULL benefit counts as 0 and passes.
        QSqlQuery s = store.exec(u"SELECT F_NAME, F_SHOPID, CASE WHEN COALESCE(F_VALUE, 0) < 0 "
                                 u"THEN 1 ELSE 0 END FROM T_GOODSSCHEME WHERE F_ID = ?"_s,
                                 {id});
        // Also catches items sent for a scheme that another station has removed in the meantime:
        // their rows have just been written and are taken back by the throw.
        if (!s.next())
            throw EDatabaseError(u"方案[%1]不存在或已被删除"_s.arg(id));
        const QString name = s.value(0).toString().trimmed();
        const QString shop = s.value(1).toString();
        const bool negative = s.value(2).toInt() != 0;
        s.finish();
        if (name.isEmpty())
            throw EDatabaseError(u"组合方案名称不能为空"_s);
        if (negative)
            throw EDatabaseError(u"方案[%1]的优惠不能小于0"_s.arg(name));
        // Rewrites the shop on all lines of the scheme, not just the changed ones, so moving a
        // scheme to another shop moves its unchanged items too.
        store.exec(u"UPDATE T_GOODSSCHEMEDETAIL SET F_SHOPID = ? WHERE F_SCHEMEID = ?"_s,
                   {shop, id});
    }
}

// 0: saved, even when the message says something. The scheme and its items stand or fall
// together; the stored rows are judged after the change (refuseSchemeRows).
int SaveGoodsScheme(ServerContext& ctx, const OleVariant& pvSchemeDelta,
                    const OleVariant& pvSchemeDetailDelta, QString& oMessage)
{
    int errors = 0;
    RuleTransaction::save(ctx.store, errors, oMessage, [&] {
        const std::shared_ptr<const DataPacket> head = DeltaSave::packetIn(pvSchemeDelta);
        const std::shared_ptr<const DataPacket> lines = DeltaSave::packetIn(pvSchemeDetailDelta);
        QStringList touched, deleted;
        // Works on the change sets, so it can run before the writes; the ids it collects are what
        // refuseSchemeRows uses to read the stored result afterwards.
        schemeKeysOf(head.get(), lines.get(), touched, deleted);
        if (head)
            DeltaSave::applyDelta(ctx.store, u"T_GOODSSCHEME"_s, *head);
        if (lines)
            DeltaSave::applyDelta(ctx.store, u"T_GOODSSCHEMEDETAIL"_s, *lines);
        // Must come after both writes and inside the lambda. Run earlier it would judge the old
        // rows; run outside, its refusal could no longer undo the save.
        refuseSchemeRows(ctx.store, touched, deleted);
    });
    return errors;
}

// A scheme whose items still sit on open bills stays; otherwise it goes with its items and
// time windows.
bool DelGoodsScheme(ServerContext& ctx, const QString& pvSchemeId, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        const QString id = pvSchemeId.trimmed();
        if (!ctx.store.exec(u"SELECT 1 FROM T_GOODSSCHEME WHERE F_ID = ?"_s, {id}).next())
            throw EDatabaseError(u"方案不存在或已被删除"_s);
        // A scheme that still has time windows is refused, and they have to be removed first, for
        // example through DelSchemeDateTime. This differs from deleting a scheme in
        // SaveGoodsScheme, where the windows go along with it.
        if (ctx.store.exec(u"SELECT 1 FROM T_GOODSSCHEMEDATETIME WHERE F_SCHEMEID = ?"_s, {id})
                .next())
            throw EDatabaseError(u"方案[%1]已设置使用时间, 请先删除其时间设置"_s.arg(id));
        ctx.store.exec(u"DELETE FROM T_GOODSSCHEMEDETAIL WHERE F_SCHEMEID = ?"_s, {id});
        ctx.store.exec(u"DELETE FROM T_GOODSSCHEME WHERE F_ID = ?"_s, {id});
        // Set on success too, so a caller has to go by the returned bool and not by whether the
        // message is empty.
        oMessage = u"删除成功"_s;
    });
}

// Whether the scheme may be used at the moment: it exists, is not disabled, and when it has
// time windows the moment falls in one (days, times of day, weekdays "1".."7" Monday first).
bool CheckSchemeInTime(ServerContext& ctx, const QString& pvSchemeId, TDateTime pvDateTime,
                       QString& oMessage)
{
    // Cleared first so that a text left by the caller does not pass for a reason; it stays empty
    // when the answer is true.
    oMessage.clear();
    QSqlQuery s =
        ctx.store.exec(u"SELECT COALESCE(F_ISDISABLE, 0) FROM T_GOODSSCHEME WHERE F_ID = ?"_s,
                       {pvSchemeId.trimmed()});
    if (!s.next()) {
        oMessage = u"方案不存在"_s;
        return false;
    }
    if (s.value(0).toInt() != 0) {
        oMessage = u"方案已停用"_s;
        return false;
    }
    s.finish();
    const QDateTime at = pvDateTime.toDateTime();
    QSqlQuery q = ctx.store.exec(u"SELECT F_STARTDATE, F_ENDDATE, F_STARTTIME, F_ENDTIME, "
                                 u"F_WEEKDAYS, F_STARTDATETIME, F_ENDDATETIME, F_WEEK FROM "
                                 u"T_GOODSSCHEMEDATETIME WHERE F_SCHEMEID = ?"_s,
                                 {pvSchemeId.trimmed()});
    bool any = false;
    // The windows are alternatives and the first that fits ends the search. Within one window all
    // limits that are set must hold together, and each test below moves on to the next window when
    // its limit fails.
    while (q.next()) {
        any = true;
        const QDate from = q.value(0).toDate();
        const QDate to = q.value(1).toDate();
        const QTime start = q.value(2).toTime();
        const QTime end = q.value(3).toTime();
        const QString days = q.value(4).toString();
        // A missing date reads as an invalid QDate and sets no limit on that side. Both end days
        // are included.
        if ((from.isValid() && at.date() < from) || (to.isValid() && at.date() > to))
            continue;
        // A start later than the end runs over midnight. With 22:00 to 02:00, 23:00 and 01:00 pass
        // and 12:00 fails, being both before the start and after the end. The times count only if
        // both are set. The date and weekday tests use the moment's own day, so 01:00 on Tuesday
        // counts as Tuesday.
        if (start.isValid() && end.isValid() &&
            (start <= end ? (at.time() < start || at.time() > end)
                          : (at.time() < start && at.time() > end)))
            continue;
        // A plain search for the day's digit: "135" stands for Monday, Wednesday and Friday, with
        // or without separators. A blank text sets no limit.
        if (!days.trimmed().isEmpty() && !days.contains(QString::number(at.date().dayOfWeek())))
            continue;
        // The scheme windows' range and weekday bits (bit 0 Monday).
        const QDateTime rangeFrom = q.value(5).toDateTime();
        const QDateTime rangeTo = q.value(6).toDateTime();
        // Compares date and time together, both ends included, unlike the separate day and
        // time-of-day limits above. A side that is not set is open.
        if ((rangeFrom.isValid() && at < rangeFrom) || (rangeTo.isValid() && at > rangeTo))
            continue;
        // Wednesday is day 3, so its bit is 1 << 2 = 4. A stored 5 (Monday 1 + Wednesday 4) gives
        // 5 & 4 = 4 and passes; on Tuesday 5 & 2 = 0 fails. NULL sets no limit, while 0 would
        // match no day.
        if (!q.value(7).isNull() && (q.value(7).toInt() & (1 << (at.date().dayOfWeek() - 1))) == 0)
            continue;
        return true;
    }
    // A scheme without any window is usable at all times; only one that has windows, none of them
    // fitting, is refused.
    if (!any)
        return true;
    oMessage = u"当前时间不在方案的使用时间内"_s;
    return false;
}

OleVariant GetSchemeDateTime(ServerContext& ctx, const QString& pvShopId, const QString& pvName)
{
    // The shop is the first bind because its placeholder leads the condition; equalOrAny adds what
    // it needs for the name behind it.
    QVariantList binds{StockReads::shop(G::GetSchemeDateTime, pvShopId, 0)};
    return BillMarks::tableRows(ctx, u"T_GOODSSCHEMEDATETIME"_s,
                                u"F_SHOPID = ? AND "_s +
                                    StockReads::equalOrAny(u"F_NAME"_s, pvName, binds),
                                binds, u"F_SCHEMEID, F_AUTOID"_s);
}

// 0: saved. Each changed validity is judged as stored: its scheme exists and has no other
// validity, its end is not before its start and it names at least one weekday (bits 0..6);
// it takes the scheme's name and shop whatever the change set said.
int SaveSchemeDateTime(ServerContext& ctx, const OleVariant& pvSchemeDTDelta, QString& oMessage)
{
    int errors = 0;
    RuleTransaction::save(ctx.store, errors, oMessage, [&] {
        const std::shared_ptr<const DataPacket> d = DeltaSave::packetIn(pvSchemeDTDelta);
        if (!d)
            return;
        const int key = d->fieldIndex(u"F_AUTOID");
        const int scheme = d->fieldIndex(u"F_SCHEMEID");
        QStringList rows, schemes;
        // Collects two things before the write: the keys of the rows to judge again afterwards,
        // and the schemes to lock. Deleted validities need neither. Both texts fall back to the
        // original record, as a change of the end time alone carries neither column.
        DeltaSave::forEachChange(*d, [&](dataset::RecordStatus st, int r, int original) {
            if (st == dataset::RecordStatus::Deleted)
                return;
            rows << schemeChangeText(*d, r, original, key);
            const QString s = schemeChangeText(*d, r, original, scheme);
            if (!s.isEmpty() && !schemes.contains(s))
                schemes << s;
        });
        // Two stations giving one scheme its first validity at once would store two.
        std::sort(schemes.begin(), schemes.end());
        // Taken in sorted order, so two saves that name the same schemes ask for the locks in the
        // same sequence and cannot end up waiting for each other.
        for (const QString& s : std::as_const(schemes))
            TimeKeeping::lockKey(ctx.store, u"T_GOODSSCHEMEDATETIME"_s, s);
        DeltaSave::applyDelta(ctx.store, u"T_GOODSSCHEMEDATETIME"_s, *d);
        for (const QString& row : std::as_const(rows)) {
            // Reads the row as stored, with unchanged columns filled in. The scheme is joined from
            // outside, so a missing one shows as a NULL s.F_ID and can be refused by name instead
            // of the row just not being found.
            QSqlQuery t = ctx.store.exec(
                u"SELECT t.F_SCHEMEID, s.F_ID, s.F_NAME, s.F_SHOPID, t.F_STARTDATETIME, "
                u"t.F_ENDDATETIME, t.F_WEEK FROM T_GOODSSCHEMEDATETIME t LEFT JOIN T_GOODSSCHEME "
                u"s ON s.F_ID = t.F_SCHEMEID WHERE t.F_AUTOID = ?"_s,
                {row.toLongLong()});
            if (!t.next())
                continue;
            const QString schemeID = t.value(0).toString();
            if (t.value(1).isNull())
                throw EDatabaseError(u"方案[%1]不存在或已被删除"_s.arg(schemeID));
            const QString name = t.value(2).toString();
            const QString shop = t.value(3).toString();
            const QDateTime from = t.value(4).toDateTime();
            const QDateTime to = t.value(5).toDateTime();
            const QVariant week = t.value(6);
            t.finish();
            // An end equal to the start is accepted. With either side missing there is nothing to
            // compare.
            if (from.isValid() && to.isValid() && to < from)
                throw EDatabaseError(u"方案[%1]的结束时间不能早于开始时间"_s.arg(name));
            // Seven weekday bits add up to 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127, so 1 to 127 means
            // at least one day and no stray bit. NULL passes, and CheckSchemeInTime reads it as no
            // weekday limit.
            if (!week.isNull() && (week.toInt() < 1 || week.toInt() > 127))
                throw EDatabaseError(u"方案[%1]请至少选择一个星期"_s.arg(name));
            QSqlQuery n = ctx.store.exec(
                u"SELECT COUNT(*) FROM T_GOODSSCHEMEDATETIME WHERE F_SCHEMEID = ?"_s, {schemeID});
            // The row just written is part of the count, so 1 is right and 2 means the scheme had
            // a validity already. The locks taken before the write are what make this count
            // dependable between stations.
            if (n.next() && n.value(0).toInt() > 1)
                throw EDatabaseError(u"方案[%1]已经设置了使用时间, 请刷新后再设置"_s.arg(name));
            n.finish();
            // Name and shop are copied from the scheme after all checks have passed.
            // GetSchemeDateTime filters on these copies, so they have to agree with the scheme.
            ctx.store.exec(u"UPDATE T_GOODSSCHEMEDATETIME SET F_NAME = ?, F_SHOPID = ? WHERE "
                           u"F_AUTOID = ?"_s,
                           {name, shop, row.toLongLong()});
        }
    });
    return errors;
}

bool DelSchemeDateTime(ServerContext& ctx, const QString& pvSchemeId, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        // Removes all windows of the scheme, after which CheckSchemeInTime no longer limits its
        // use. The row count is not tested, so a scheme without windows also counts as done.
        ctx.store.exec(u"DELETE FROM T_GOODSSCHEMEDATETIME WHERE F_SCHEMEID = ?"_s,
                       {pvSchemeId.trimmed()});
    });
}

// The shop's schemes, each with its time windows (a scheme without one: a row of its own).
OleVariant GetGoodsSchemeWithTime(ServerContext& ctx, const QString& pvShopId)
{
    // A scheme with two windows comes back as two rows. The window's name gets the column
    // F_DTNAME, as F_NAME is the scheme's own, and dates and times are cast because the added
    // columns are text.
    return StockReads::rows(
        ctx, u"T_GOODSSCHEME"_s,
        {{u"F_DTNAME"_s, u"t.F_NAME"_s, 50},
         {u"F_STARTDATE"_s, u"CAST(t.F_STARTDATE AS VARCHAR(30))"_s, 30},
         {u"F_ENDDATE"_s, u"CAST(t.F_ENDDATE AS VARCHAR(30))"_s, 30},
         {u"F_STARTTIME"_s, u"CAST(t.F_STARTTIME AS VARCHAR(30))"_s, 30},
         {u"F_ENDTIME"_s, u"CAST(t.F_ENDTIME AS VARCHAR(30))"_s, 30},
         {u"F_WEEKDAYS"_s, u"t.F_WEEKDAYS"_s, 20}},
        u"LEFT JOIN T_GOODSSCHEMEDATETIME t ON t.F_SCHEMEID = d.F_ID"_s, u"d.F_SHOPID = ?"_s,
        {StockReads::shop(G::GetGoodsSchemeWithTime, pvShopId)}, u"d.F_ID, t.F_AUTOID"_s);
}

} // namespace goods_rule

// Binds each descriptor to the function that answers it; a function added above is not reachable
// through this class until it has its line here. Methods without an implementation are listed as
// not supported, so that they are declared on purpose rather than left out.
void registerGoodsRule(RpcDispatcher& d)
{
    using namespace goods_rule;
    // The start-up caches' lists (GetVAll, GetVByShop, GetVByIsSale, GetVByIsStorage, the
    // teas, commissions, time prices, surcharges, packages and the shop links' save) are
    // served with the other caches (MasterDataRule).
    ServerClass(d)
        .method(G::GetByID, &GetByID)
        .method(G::GetVByIsQueue, &GetVByIsQueue)
        .method(G::DeleteByID, &DeleteByID)
        .method(G::Save, &Save)
        .method(G::SaveDetail, &SaveDetail)
        .method(G::GetVDetailAll, &GetVDetailAll)
        .method(G::GetDetailByGoodsID, &GetDetailByGoodsID)
        .method(G::GetVByShopID, &GetVByShopID)
        .method(G::GetUnitByGoodsID, &GetUnitByGoodsID)
        .method(G::GetVAllGoodUnit, &GetVAllGoodUnit)
        .method(G::GetGoodsDeductDetailByGoodsID, &GetGoodsDeductDetailByGoodsID)
        .method(G::GetGoodsDeductDetailByShopID, &GetGoodsDeductDetailByShopID)
        .method(G::GetGoodsTimeByGoodsID, &GetGoodsTimeByGoodsID)
        .method(G::GetVByIsSaleAndFilterTea, &GetVByIsSaleAndFilterTea)
        .method(G::GetShowGoodsByTypeID, &GetShowGoodsByTypeID)
        .method(G::GetIsOverTimeByConsumeID, &GetIsOverTimeByConsumeID)
        .method(G::GetShowGoods, &GetShowGoods)
        .method(G::GetShowGoodsDetail, &GetShowGoodsDetail)
        .method(G::SaveShowGoods, &SaveShowGoods)
        .method(G::GetIsSaleGoodsByHeadShipID, &GetIsSaleGoodsByHeadShipID)
        .method(G::GetExpendGoodsDetail, &GetExpendGoodsDetail)
        .method(G::GetVGoodsHeadShipDeductByIsSale, &GetVGoodsHeadShipDeductByIsSale)
        .method(G::GetGoodsPrice, &GetGoodsPrice)
        .method(G::GetGoodsPacketByID, &GetGoodsPacketByID)
        .method(G::GetPacketDetailByPacketID, &GetPacketDetailByPacketID)
        .method(G::GetGoodsPacketByShopID, &GetGoodsPacketByShopID)
        .method(G::GetPacketDetailByShopID, &GetPacketDetailByShopID)
        .method(G::SaveGoodsPacket, &SaveGoodsPacket)
        .method(G::SaveGoodsPlus, &SaveGoodsPlus)
        .method(G::DeleteGoodsPacketByID, &DeleteGoodsPacketByID)
        .method(G::DeleteGoodsPlusByID, &DeleteGoodsPlusByID)
        .method(G::SetGoodsArea, &SetGoodsArea)
        .method(G::GetShopGoodsData, &GetShopGoodsData)
        .method(G::GetShopGoodsByGoodsID, &GetShopGoodsByGoodsID)
        .method(G::GetAllShopGoodsData, &GetAllShopGoodsData)
        .method(G::GetGoodsPlusByGoodsID, &GetGoodsPlusByGoodsID)
        .method(G::GetAllGoodsAddClockRule, &GetAllGoodsAddClockRule)
        .method(G::GetGoodsAddClockRuleByID, &GetGoodsAddClockRuleByID)
        .method(G::SaveGoodsAddClockRule, &SaveGoodsAddClockRule)
        .method(G::CheckGoodsAddClockRule, &CheckGoodsAddClockRule)
        .method(G::GetAllGoodsCustomTypes, &GetAllGoodsCustomTypes)
        .method(G::GetGoodsCustomTypesByID, &GetGoodsCustomTypesByID)
        .method(G::GetGoodsCustomTypeDetailsByTypeID, &GetGoodsCustomTypeDetailsByTypeID)
        .method(G::SaveGoodsCustomTypeData, &SaveGoodsCustomTypeData)
        .method(G::GetAllGoodsCustomTypeInfos, &GetAllGoodsCustomTypeInfos)
        .method(G::GetTastes, &GetTastes)
        .method(G::SaveGoodsTaste, &SaveGoodsTaste)
        .method(G::SaveTaste, &SaveTaste)
        .method(G::GetGoodsTaste, &GetGoodsTaste)
        .method(G::GetTasteByGoodsID, &GetTasteByGoodsID)
        .method(G::GetGoodsScheme, &GetGoodsScheme)
        .method(G::GetSchemeDetail, &GetSchemeDetail)
        .method(G::GetVGoodsScheme, &GetVGoodsScheme)
        .method(G::SaveGoodsScheme, &SaveGoodsScheme)
        .method(G::DelGoodsScheme, &DelGoodsScheme)
        .method(G::FindSchemeByGoodsId, &FindSchemeByGoodsId)
        .method(G::CheckSchemeInTime, &CheckSchemeInTime)
        .method(G::GetSchemeDateTime, &GetSchemeDateTime)
        .method(G::SaveSchemeDateTime, &SaveSchemeDateTime)
        .method(G::DelSchemeDateTime, &DelSchemeDateTime)
        .method(G::GetGoodsSchemeWithTime, &GetGoodsSchemeWithTime)
        // The filters these name (a type, a foot-care type, spices) and the recommendation
        // mark have nothing behind them in this store, and no window calls them.
        .notSupported(G::GetVByIsSaleByType)
        .notSupported(G::GetVByIsSaleByPedicure)
        .notSupported(G::GetVConsumeSpiceByIsSale)
        .notSupported(G::UpdateGoodsRecomment);
    // Registers the sub-category rules on the same dispatcher, so a caller of this function gets
    // both classes with one call.
    registerGoodsType1Rule(d);
}
