/*
 * Reads and saves the base tables, picked by a type number that baseInfoTypeNameOf turns into a
 * table name, and keeps the list of those tables. Reads go through a catalogue layout when
 * hasLayout finds one for the type, otherwise straight to the table with tableRows. Save checks
 * the right for the table, then applies the station's delta; coupon types, room types and
 * headships first pass a check, in the same transaction, that refuses to delete a record still in
 * use. The table list has its own fixed fields and is written row by row.
 */
#include "Rules.h"

#include "MasterDataRule.h"
#include "RuleTransaction.h"
#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/BaseInfoRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "DefineUnt.h"
#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace base_info_rule {
namespace {

constexpr int kBaseSetupRight = 11;
constexpr int kTicketTypeRight = 145;

OleVariant rowsOf(ServerContext& ctx, const RpcMethodInfo& method,
                  const QList<OleVariant>& arguments)
{
    // The getter is found by method, and the arguments must stand in the order of that method's
    // own parameters.
    const MasterDataGetter* getter = findMasterDataGetter(method);
    if (!getter)
        throw EDatabaseError(u"没有读取方法 "_s + method.fullName());
    const LayoutRows rows = runMasterDataGetter(ctx.store.database(), *getter, arguments);
    return OleVariant(packetOf(rows));
}

// A kind whose table no station layout reads through this method: the whole
// table, available rows only unless all are asked for.
OleVariant tableRows(ServerContext& ctx, int aType, bool aIfAll, const ShopChoice& aShops)
{
    const SchemaTable* table = StoreSchema::table(baseInfoTypeNameOf(aType));
    if (!table)
        throw EDatabaseError(u"没有第%1类基础资料"_s.arg(aType));
    // Fields and quoted names are filled in one pass, so column i of the SELECT belongs to
    // fields[i] when the rows are read below.
    QList<CatalogueField> fields;
    QStringList names;
    for (const SchemaColumn& c : table->columns) {
        fields << c.field();
        names << ctx.store.driver().quote(c.name);
    }
    QStringList where;
    QVariantList binds;
    // A null F_AVAILABLE counts as available, so rows that never had the flag set are still
    // listed.
    if (!aIfAll && table->column(u"F_AVAILABLE"_s))
        where << u"COALESCE(F_AVAILABLE, 1) = 1"_s;
    // The shop condition adds its own values to binds. It is the only condition here that takes
    // any; another one with placeholders must add its values in the order of the SQL text.
    if (table->column(u"F_SHOPID"_s))
        where << aShops.condition(u"F_SHOPID"_s, binds);
    QString sql =
        u"SELECT "_s + names.join(u", "_s) + u" FROM "_s + ctx.store.driver().quote(table->name);
    if (!where.isEmpty())
        sql += u" WHERE "_s + where.join(u" AND "_s);
    // F_ID settles the order between rows of equal F_ORDERINDEX; tables without that column are
    // sorted by their key.
    sql += table->column(u"F_ORDERINDEX"_s) ? u" ORDER BY F_ORDERINDEX, F_ID"_s
                                            : u" ORDER BY "_s + table->key.join(u", "_s);
    QSqlQuery q = ctx.store.exec(sql, binds);
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < fields.size(); ++i)
            row << q.value(i);
        rows << row;
    }
    // The pointers are taken only once fields is complete, because a growing list may move its
    // elements and leave earlier pointers dangling.
    QList<const CatalogueField*> pointers;
    for (const CatalogueField& f : fields)
        pointers << &f;
    return OleVariant(packetOf(ctx.store.driver(), pointers, rows));
}

// Tells whether a catalogue data set with a schema object reads this type, recognised by an
// integer first argument equal to aType. The answer chooses between rowsOf and tableRows.
bool hasLayout(int aType)
{
    for (const CatalogueDataSet& ds : Catalogue::instance().dataSets()) {
        const CatalogueSource& s = ds.source;
        if (s.proxyClass == u"TBaseInfoRuleClient"_s && !s.arguments.isEmpty() &&
            s.arguments[0].kind == CatalogueArgument::Kind::Int &&
            s.arguments[0].intValue == aType && !ds.schemaObject.isEmpty())
            return true;
    }
    return false;
}

// aIsReGet only steers the station's own cache; aIfAll asks for the rows that
// are no longer available too.
OleVariant GetAll(ServerContext& ctx, int aType, bool aIsReGet, bool aIfAll)
{
    if (!hasLayout(aType))
        return tableRows(ctx, aType, aIfAll, ShopChoice::every());
    // aIsReGet has no effect on the direct table read, but is passed here to keep the arguments in
    // their positions.
    return rowsOf(ctx, TBaseInfoRule::GetAll, {aType, aIsReGet, aIfAll});
}

OleVariant GetAllByShopID(ServerContext& ctx, int aType, bool aIsReGet, bool aIfAll,
                          const QString& aShopID)
{
    // The direct read resolves the shop argument here, while the layout read hands the text on to
    // the getter as its fourth argument.
    if (!hasLayout(aType))
        return tableRows(ctx, aType, aIfAll, readShops(TBaseInfoRule::GetAllByShopID, aShopID));
    return rowsOf(ctx, TBaseInfoRule::GetAllByShopID, {aType, aIsReGet, aIfAll, aShopID});
}

// A coupon type that coupons or packages still name stays: they take their money and rules
// from it. Checked in the transaction of the delete, so a coupon made out after the
// station's own check is not orphaned either.
void refuseNamedTicketTypes(Store& store, const DataPacket& delta)
{
    const int id = delta.fieldIndex(u"F_ID");
    if (id < 0)
        return;
    // Inserted and modified rows pass unchecked; the first deleted type still in use ends the
    // whole save by its exception.
    DeltaSave::forEachChange(delta, [&](dataset::RecordStatus s, int r, int) {
        if (s != dataset::RecordStatus::Deleted)
            return;
        const QString type = delta.value(r, id).toString();
        // One row from either table is enough to refuse. The type is bound twice, once for each
        // half of the union.
        QSqlQuery q = store.exec(u"SELECT 1 FROM T_TICKET WHERE F_TYPE = ? UNION ALL SELECT 1 FROM "
                                 u"T_PackageTicketType WHERE F_TicketTypeID = ?"_s,
                                 {type, type});
        if (q.next())
            throw EDatabaseError(u"此类型有消费券！不能删除"_s);
    });
}

// A room type that rooms still have stays: their fee and their tiles come from it.
void refuseUsedRoomTypes(Store& store, const DataPacket& delta)
{
    const int id = delta.fieldIndex(u"F_ID");
    if (id < 0)
        return;
    DeltaSave::forEachChange(delta, [&](dataset::RecordStatus s, int r, int) {
        if (s != dataset::RecordStatus::Deleted)
            return;
        QSqlQuery q = store.exec(u"SELECT F_SHOWID FROM T_ROOM WHERE F_ROOMTYPEID = ?"_s,
                                 {delta.value(r, id).toString()});
        // The message names the first room found, so with rooms 101 and 102 of this type just one
        // of them is shown.
        if (q.next())
            throw EDatabaseError(
                u"该房间类型还有房间在用(房间 %1), 不能删除"_s.arg(q.value(0).toString()));
    });
}

// A headship that workers or commission rows still name stays: deleting it would leave
// them without one (the queue and the commissions read their flags and rates from it).
void refuseUsedHeadships(Store& store, const DataPacket& delta)
{
    const int id = delta.fieldIndex(u"F_ID");
    if (id < 0)
        return;
    DeltaSave::forEachChange(delta, [&](dataset::RecordStatus s, int r, int) {
        if (s != dataset::RecordStatus::Deleted)
            return;
        const QString headship = delta.value(r, id).toString();
        QSqlQuery q = store.exec(u"SELECT 1 FROM T_WORKER WHERE F_HEADSHIPID = ? UNION ALL "
                                 u"SELECT 1 FROM T_DUCTMODELDETIAL WHERE F_HEADSHIPID = ?"_s,
                                 {headship, headship});
        if (!q.next())
            return;
        // Looked up only on refusal, to show a name instead of an id. The id stands in when the
        // row is not found.
        QSqlQuery name = store.exec(u"SELECT F_NAME FROM T_HEADSHIP WHERE F_ID = ?"_s, {headship});
        const QString shown = name.next() ? name.value(0).toString() : headship;
        throw EDatabaseError(u"职务[%1]已有员工使用, 不能删除"_s.arg(shown));
    });
}

void Save(ServerContext& ctx, int aType, const OleVariant& aDelta, int& oErrorCount,
          QString& oMessage)
{
    const QString table = baseInfoTypeNameOf(aType);
    // An unknown type is reported through the output arguments, not by an exception, and nothing
    // is checked or written.
    if (table.isEmpty()) {
        oErrorCount = 1;
        oMessage = u"没有第%1类基础资料"_s.arg(aType);
        return;
    }
    const bool tickets = table.compare(u"T_TICKETTYPE"_s, Qt::CaseInsensitive) == 0;
    // The gate lets either right through: coupon types are their window's (145), every
    // other base table the setup's (11).
    const int right = tickets ? kTicketTypeRight : kBaseSetupRight;
    // Checked before any transaction starts, so a refusal leaves Save as an exception and does not
    // go through oErrorCount.
    if (!holdsOrTakesRight(ctx, right))
        throw EAccessDenied(refusalText(ctx, TBaseInfoRule::Access[0], right));
    const bool rooms = table.compare(u"T_ROOMTYPE"_s, Qt::CaseInsensitive) == 0;
    const bool headships = table.compare(u"T_HEADSHIP"_s, Qt::CaseInsensitive) == 0;
    // Tables without a check on deletion take the general path; the three others need a
    // transaction that spans both check and delete.
    if (!tickets && !rooms && !headships) {
        DeltaSave::saveDelta(ctx.store, table, aDelta, oErrorCount, oMessage);
        return;
    }
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        // Without a packet in aDelta there is nothing to check or apply.
        if (const auto p = DeltaSave::packetIn(aDelta)) {
            if (tickets)
                refuseNamedTicketTypes(ctx.store, *p);
            else if (rooms)
                refuseUsedRoomTypes(ctx.store, *p);
            else
                refuseUsedHeadships(ctx.store, *p);
            // Applied only after the check has passed. The order also matters for the headship
            // message, which reads the name from the row about to be deleted.
            DeltaSave::applyDelta(ctx.store, table, *p);
        }
    });
}

const QList<CatalogueField>& baseTableListFields()
{
    // Built once and kept for the life of the program, so pointers to its elements stay valid. The
    // order must match the SELECT in GetBaseTableList, which pairs values and fields by position.
    static const QList<CatalogueField> fields = [] {
        QList<CatalogueField> f;
        auto add = [&](const QString& name, CatalogueFieldType type, int size) {
            CatalogueField c;
            c.name = name;
            c.type = type;
            c.size = size;
            f.push_back(c);
        };
        add(u"F_INDEX"_s, CatalogueFieldType::Integer, 0);
        add(u"F_TABLENAME"_s, CatalogueFieldType::String, 50);
        add(u"F_DESCRIPTION"_s, CatalogueFieldType::String, 50);
        add(u"F_DIRECTORY"_s, CatalogueFieldType::String, 50);
        add(u"F_ISVISIBLE"_s, CatalogueFieldType::Integer, 0);
        return f;
    }();
    return fields;
}

OleVariant GetBaseTableList(ServerContext& ctx)
{
    QSqlQuery q = ctx.store.exec(u"SELECT F_INDEX, F_TABLENAME, F_DESCRIPTION, F_DIRECTORY, "
                                 "F_ISVISIBLE FROM KIV_BASETABLELIST ORDER BY F_INDEX"_s);
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        // Five is the number of selected columns and of baseTableListFields; a new column has to
        // be added in all three places.
        for (int i = 0; i < 5; ++i)
            row << q.value(i);
        rows << row;
    }
    QList<const CatalogueField*> fields;
    for (const CatalogueField& f : baseTableListFields())
        fields << &f;
    return OleVariant(packetOf(ctx.store.driver(), fields, rows));
}

// The list is the server's own table: the station's delta is applied here, row by row,
// and every row must name a base table, so that the editor never loads a table the
// program does not know.
void SaveBaseTableList(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                       QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const auto p = DeltaSave::packetIn(aDelta);
        if (!p)
            return;
        // The order is that of the placeholders in the INSERT and UPDATE below, and F_INDEX must
        // stay first because columns[0] and row[0] are read as the key.
        const QStringList names = {u"F_INDEX"_s, u"F_TABLENAME"_s, u"F_DESCRIPTION"_s,
                                   u"F_DIRECTORY"_s, u"F_ISVISIBLE"_s};
        QList<int> columns;
        for (const QString& n : names)
            columns << p->fieldIndex(n);
        if (columns[0] < 0)
            throw EDatabaseError(u"基础表列表缺少顺序号"_s);
        // A modification carries what changed; the rest is the original row's.
        auto valueOf = [&](int r, int original, int c) -> QVariant {
            // A column the delta does not carry is bound as null. F_INDEX cannot get here this
            // way, as its absence was refused above.
            if (c < 0)
                return {};
            // If a modification changes only F_DESCRIPTION, the other four cells are unassigned
            // and come from the original row. Inserted rows pass -1 and use their own cells
            // throughout.
            if (p->cellState(r, c) == dataset::CellState::Unassigned && original >= 0)
                return p->value(original, c).toVariant();
            return p->value(r, c).toVariant();
        };
        // Builds the five values for a row and refuses it before its statement runs if the key is
        // null or the table unknown.
        auto checked = [&](int r, int original) {
            QVariantList row;
            for (int c : columns)
                row << valueOf(r, original, c);
            if (row[0].isNull())
                throw EDatabaseError(u"基础表列表的顺序号不能为空"_s);
            const QString table = row[1].toString().trimmed();
            bool known = false;
            // Goes through the type numbers from 0 to TBaseInfoTypeCount - 1 and stops at the
            // first name that matches, ignoring case.
            for (int type = 0; type < TBaseInfoTypeCount && !known; ++type)
                known = baseInfoTypeNameOf(type).compare(table, Qt::CaseInsensitive) == 0;
            if (!known)
                throw EDatabaseError(u"[%1]不是基础资料表"_s.arg(table));
            return row;
        };
        DeltaSave::forEachChange(*p, [&](dataset::RecordStatus s, int r, int original) {
            switch (s) {
            case dataset::RecordStatus::Inserted:
                ctx.store.exec(u"INSERT INTO KIV_BASETABLELIST (F_INDEX, F_TABLENAME, "
                               u"F_DESCRIPTION, F_DIRECTORY, F_ISVISIBLE) VALUES (?, ?, ?, ?, ?)"_s,
                               checked(r, -1));
                break;
            case dataset::RecordStatus::Modified: {
                // Without the original row neither the unchanged cells nor the old key would be
                // known.
                if (original < 0)
                    throw EDatabaseError(u"基础表列表的修改缺少原记录"_s);
                QVariantList row = checked(r, original);
                // The old F_INDEX becomes the sixth value, for the WHERE clause, so that the key
                // itself can change: moving entry 3 to 7 sets F_INDEX = 7 where F_INDEX = 3.
                row << p->value(original, columns[0]).toVariant();
                ctx.store.exec(u"UPDATE KIV_BASETABLELIST SET F_INDEX = ?, F_TABLENAME = ?, "
                               u"F_DESCRIPTION = ?, F_DIRECTORY = ?, F_ISVISIBLE = ? "
                               u"WHERE F_INDEX = ?"_s,
                               row);
                break;
            }
            case dataset::RecordStatus::Deleted:
                // A deleted row carries its own key, so no original row is needed.
                ctx.store.exec(u"DELETE FROM KIV_BASETABLELIST WHERE F_INDEX = ?"_s,
                               {p->value(r, columns[0]).toVariant()});
                break;
            // Rows in any other state ask for no change.
            default:
                break;
            }
        });
    });
}

} // namespace
} // namespace base_info_rule

// GetProcedure is registered as not supported; the other methods are bound to the functions above.
void registerBaseInfoRule(RpcDispatcher& d)
{
    using namespace base_info_rule;
    ServerClass(d)
        .method(TBaseInfoRule::GetAll, &GetAll)
        .method(TBaseInfoRule::GetAllByShopID, &GetAllByShopID)
        .method(TBaseInfoRule::Save, &Save)
        .method(TBaseInfoRule::GetBaseTableList, &GetBaseTableList)
        .method(TBaseInfoRule::SaveBaseTableList, &SaveBaseTableList)
        .notSupported(TBaseInfoRule::GetProcedure);
}
