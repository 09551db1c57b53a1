/*
 * Copies checkouts, receives, lines and technician lines into backup tables and reads those copies
 * back by shop and period. A copy request checks the record, counts the rows it will need,
 * reserves that many ids in one block, and then walks down from the record, handing the id of each
 * copy to its children. One Deletion object travels through the whole walk, so the copies share
 * shop, user, type and time and draw from the same run of ids. The RPC entry points open their own
 * transaction, while ReceiveBackup::copyCheckoutWithin joins the caller's. Source rows are only
 * read here; removing them is left to the caller.
 */
#include "ReceiveBackup.h"

#include "BillStore.h"
#include "RuleTransaction.h"

#include "core/AppServer.h"
#include "core/ServerContext.h"
#include "methods/ReceiveRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/LayoutQuery.h"
#include "store/ShopArgument.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

#include <vector>

using namespace Qt::StringLiterals;

// Copies of business data taken before it is deleted or reopened, and their
// reads. A copy carries the deletion's own fields, then the record's columns;
// a copy names the copy of the record it belongs to (a receive's the
// checkout's, a line's the receive's, a technician line's the line's), so the
// log shows what went together.
namespace receive_backup_rule {
namespace {

// Callers send these numbers as aDataType, so they must not change. The range check for records
// not checked out also relies on kinds 2 to 4 being consecutive.
enum BackupKind
{
    CheckoutKind = 1,
    ReceiveKind = 2,
    LineKind = 3,
    TechnicianKind = 4
};

// State of one copy request, passed by reference so that nested copies advance the same counter.
struct Deletion
{
    QString shop;
    QString user;
    QString type; // "删除" or "改单"
    QDateTime at;
    // The next unused number of the reserved block; each copyRow call takes one.
    qint64 nextId = 0;
};

// One copy of a record of source into backup; parentColumn names the copy
// it belongs to. Returns the new copy's id.
QString copyRow(Store& store, Deletion& d, const QString& backup, const QString& source,
                const QString& id, const QString& parentColumn = {}, const QString& parent = {})
{
    const SchemaTable* to = StoreSchema::table(backup);
    const SchemaTable* from = StoreSchema::table(source);
    // A table the schema doesn't know stops the copy here, before any SQL is built from its name.
    if (!to || !from)
        throw EDatabaseError(u"不能备份到表 "_s + backup);
    // The number is padded to ten digits, so shop 001 and number 42 give "001-0000000042". Cutting
    // from the left to 20 characters keeps the digits that tell copies of one shop apart and
    // shortens only an overlong shop id. The fixed width also makes text order follow number order
    // within a shop.
    const QString deleteId =
        u"%1-%2"_s.arg(d.shop).arg(qlonglong(d.nextId++), 10, 10, QChar(u'0')).right(20);
    // Columns, values and binds grow in step. Placeholders are positional, so the five deletion
    // fields come first, then the parent if there is one, and the record id last for the WHERE
    // clause.
    QStringList columns{u"F_DELETEID"_s, u"F_DELETE_DATETIME"_s, u"F_DELETE_TYPE"_s,
                        u"F_DELETE_USERID"_s, u"F_DELETE_SHOPID"_s};
    QStringList values{u"?"_s, u"?"_s, u"?"_s, u"?"_s, u"?"_s};
    QVariantList binds{deleteId, d.at, d.type, d.user, d.shop};
    if (!parentColumn.isEmpty()) {
        columns << parentColumn;
        values << u"?"_s;
        binds << parent;
    }
    // The backup table decides what is kept: a column is copied when the source has one of the
    // same name. Backup columns without a counterpart are left out of the INSERT, and source
    // columns the backup lacks are not kept.
    for (const SchemaColumn& c : to->columns) {
        // A column already listed, such as the parent link, must not be named twice in the INSERT,
        // and the deletion's own fields must not be overwritten from the source.
        if (columns.contains(c.name, Qt::CaseInsensitive) || c.name.startsWith(u"F_DELETE"))
            continue;
        if (from->column(c.name)) {
            columns << c.name;
            values << u"s."_s + c.name;
        }
    }
    // What the layouts of the log show beside the record's own columns.
    const auto also = [&](const QString& column, const QString& expression) {
        // The looked-up name is added only if the backup has the column and the source did not
        // already supply it. This also keeps an expression out of the SQL for tables where it has
        // no place, for instance s.F_GOODSID for a checkout. A look-up that matches nothing stores
        // NULL.
        if (to->column(column) && !from->column(column) &&
            !columns.contains(column, Qt::CaseInsensitive)) {
            columns << column;
            values << expression;
        }
    };
    also(u"F_ROOMSHOWID"_s, u"(SELECT o.F_SHOWID FROM T_ROOM o WHERE o.F_ID = s.F_ROOMID)"_s);
    also(u"F_HANDBRANDSHOWID"_s,
         u"(SELECT h.F_SHOWID FROM T_HANDBRAND h WHERE h.F_ID = s.F_HANDBRANDID)"_s);
    also(u"F_GoodsName"_s, u"(SELECT g.F_NAME FROM T_GOODS g WHERE g.F_ID = s.F_GOODSID)"_s);
    binds << id;
    // The row is copied inside the database in one statement. An id that matches no row inserts
    // nothing, yet the number is used up and returned, so callers make sure the record exists
    // first.
    store.exec(u"INSERT INTO %1 (%2) SELECT %3 FROM %4 s WHERE s.F_ID = ?"_s.arg(
                   backup, columns.join(u", "_s), values.join(u", "_s), source),
               binds);
    return deleteId;
}

// Reads all ids into a list before returning, so no query is left open while the caller inserts
// copies. The ordering makes the copies, and so their numbers, follow the record ids.
QStringList idsWhere(Store& store, const QString& table, const QString& column,
                     const QString& value)
{
    QStringList ids;
    QSqlQuery q =
        store.exec(u"SELECT F_ID FROM %1 WHERE %2 = ? ORDER BY F_ID"_s.arg(table, column), {value});
    while (q.next())
        ids << q.value(0).toString();
    return ids;
}

// Without lineCopy the technician line is the top of the request, and the link column is left out
// instead of being written empty.
void copyTechnicianLine(Store& s, Deletion& d, const QString& id, const QString& lineCopy = {})
{
    copyRow(s, d, u"T_BACKUP_CONSUMEWORKER"_s, u"T_CONSUMEWORKER"_s, id,
            lineCopy.isEmpty() ? QString() : u"F_CONSUMEID_DELETEID"_s, lineCopy);
}

void copyLine(Store& s, Deletion& d, const QString& id, const QString& receiveCopy = {})
{
    // The line goes first because its technician lines store the id of this copy.
    const QString copy =
        copyRow(s, d, u"T_BACKUP_CONSUME"_s, u"T_CONSUME"_s, id,
                receiveCopy.isEmpty() ? QString() : u"F_RECEIVEID_DELETEID"_s, receiveCopy);
    for (const QString& w : idsWhere(s, u"T_CONSUMEWORKER"_s, u"F_CONSUMEID"_s, id))
        copyTechnicianLine(s, d, w, copy);
}

// Copies the receive and then its lines, each of which brings its own technician lines. Whether
// the receive is open isn't asked here, since the receives of a checkout come through here too.
void copyReceive(Store& s, Deletion& d, const QString& id, const QString& checkoutCopy = {})
{
    const QString copy =
        copyRow(s, d, u"T_BACKUP_RECEIVE"_s, u"T_RECEIVE"_s, id,
                checkoutCopy.isEmpty() ? QString() : u"F_CHECKOUTID_DELETEID"_s, checkoutCopy);
    for (const QString& c : idsWhere(s, u"T_CONSUME"_s, u"F_RECEIVEID"_s, id))
        copyLine(s, d, c, copy);
}

// The statement must have exactly one placeholder, for the id, and give the count in its first
// column.
int rowsOf(Store& s, const QString& sql, const QString& id)
{
    QSqlQuery q = s.exec(sql, {id});
    return q.next() ? q.value(0).toInt() : 0;
}

// How many copies a record of the kind makes: its own and those of what
// belongs to it (reserved at once, before the copying transaction).
int copiesOf(Store& s, int kind, const QString& id)
{
    // These counts must match what the copy functions walk through; a new level or child table has
    // to be added in both places, or the copies would run past the reserved numbers. A checkout
    // with one receive of 2 lines and 3 technician lines, and another of 1 line, needs 1 + (1 + 2
    // + 3) + (1 + 1 + 0) = 9.
    const QString workersOfReceive = u"SELECT COUNT(*) FROM T_CONSUMEWORKER WHERE F_CONSUMEID IN "
                                     u"(SELECT F_ID FROM T_CONSUME WHERE F_RECEIVEID = ?)"_s;
    switch (kind) {
    case CheckoutKind: {
        int n = 1;
        for (const QString& r : idsWhere(s, u"T_RECEIVE"_s, u"F_CHECKOUTID"_s, id))
            n += copiesOf(s, ReceiveKind, r);
        return n;
    }
    case ReceiveKind:
        return 1 + rowsOf(s, u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, id) +
               rowsOf(s, workersOfReceive, id);
    case LineKind:
        return 1 + rowsOf(s, u"SELECT COUNT(*) FROM T_CONSUMEWORKER WHERE F_CONSUMEID = ?"_s, id);
    default:
        return 1;
    }
}

// Whether the record of the kind is there (and, for a receive, still open).
bool recordExists(Store& s, int kind, const QString& id)
{
    // Only the record asked for is checked, not its children. An unknown kind counts as missing,
    // which turns it away before any number is reserved.
    switch (kind) {
    case CheckoutKind:
        return rowsOf(s, u"SELECT COUNT(*) FROM T_CHECKOUT WHERE F_ID = ?"_s, id) > 0;
    case ReceiveKind:
        return rowsOf(s,
                      u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = ? AND "_s +
                          BillStore::openBill(),
                      id) > 0;
    case LineKind:
        return rowsOf(s, u"SELECT COUNT(*) FROM T_CONSUME WHERE F_ID = ?"_s, id) > 0;
    case TechnicianKind:
        return rowsOf(s, u"SELECT COUNT(*) FROM T_CONSUMEWORKER WHERE F_ID = ?"_s, id) > 0;
    default:
        return false;
    }
}

// The copies of the record of the kind, inside the caller's transaction; false when the
// record is not there.
bool copyWithin(Store& s, const QString& aShopID, const QString& aDataID, const QString& aUserID,
                const QString& aDelType, int kind)
{
    // Checked before the reservation, so a missing record uses up no numbers and writes nothing.
    if (!recordExists(s, kind, aDataID))
        return false;
    const int copies = copiesOf(s, kind, aDataID);
    // The clock is read once, so everything copied together carries the same time.
    Deletion d{aShopID, aUserID, aDelType, Clock::currentDateTime(), 0};
    // The counter's answer is taken as the last number of the block: with 9 copies and an answer
    // of 57, the first is 57 - 9 + 1 = 49 and the copies use 49 to 57.
    d.nextId = IdCounter::reserveWithin(s, u"BackupDeleteID"_s, aShopID, copies) - copies + 1;
    switch (kind) {
    case CheckoutKind: {
        const QString copy = copyRow(s, d, u"T_BACKUP_CHECKOUT"_s, u"T_CHECKOUT"_s, aDataID);
        for (const QString& r : idsWhere(s, u"T_RECEIVE"_s, u"F_CHECKOUTID"_s, aDataID))
            copyReceive(s, d, r, copy);
        break;
    }
    case ReceiveKind:
        copyReceive(s, d, aDataID);
        break;
    case LineKind:
        copyLine(s, d, aDataID);
        break;
    case TechnicianKind:
        copyTechnicianLine(s, d, aDataID);
        break;
    default:
        return false;
    }
    return true;
}

// Runs the copy in a transaction of its own, for the two RPC entry points.
bool backup(ServerContext& ctx, const QString& aShopID, const QString& aDataID,
            const QString& aUserID, const QString& aDelType, int kind)
{
    // Only the two types the log knows are accepted; anything else is refused before a transaction
    // starts.
    if (aDelType != u"删除"_s && aDelType != u"改单"_s)
        return false;
    bool copied = false;
    const QString place = u"备份删除数据失败 ["_s + aDataID + u']';
    const bool done = RuleTransaction::attempt(ctx.store, place, [&] {
        copied = copyWithin(ctx.store, aShopID, aDataID, aUserID, aDelType, kind);
    });
    // Both are needed: a missing record lets the transaction finish normally with nothing copied,
    // and must still answer false.
    return done && copied;
}

// Kinds 2 (an open receive), 3 (a line) and 4 (a technician line).
bool DeleteNotCheckoutBusinessDataToBackup(ServerContext& ctx, const QString& aShopID,
                                           const QString& aDataID, const QString& aUserID,
                                           const QString& aDelType, int aDataType)
{
    const QString shop = readShop(TReceiveRule::DeleteNotCheckoutBusinessDataToBackup, aShopID);
    // A checkout is refused here, as it has its own method.
    if (aDataType < ReceiveKind || aDataType > TechnicianKind)
        return false;
    return backup(ctx, shop, aDataID, aUserID, aDelType, aDataType);
}

// Kind 1: a checkout with its receives, lines and technician lines.
bool DeleteCheckoutBusinessDataToBackup(ServerContext& ctx, const QString& aShopID,
                                        const QString& aDataID, const QString& aUserID,
                                        const QString& aDelType, int aDataType)
{
    const QString shop = readShop(TReceiveRule::DeleteCheckoutBusinessDataToBackup, aShopID);
    if (aDataType != CheckoutKind)
        return false;
    return backup(ctx, shop, aDataID, aUserID, aDelType, aDataType);
}

// Every column of the backup table, in its order.
const QList<const CatalogueField*>& backupFields(const QString& table)
{
    // The position in this list links a table to its entry in both statics below, so the argument
    // must be one of these four names.
    static const QStringList tables = {u"T_BACKUP_CHECKOUT"_s, u"T_BACKUP_RECEIVE"_s,
                                       u"T_BACKUP_CONSUME"_s, u"T_BACKUP_CONSUMEWORKER"_s};
    static const auto all = [] {
        std::vector<std::vector<CatalogueField>> fields(size_t(tables.size()));
        for (qsizetype i = 0; i < tables.size(); ++i) {
            for (const SchemaColumn& c : StoreSchema::table(tables[i])->columns)
                fields[size_t(i)].push_back(c.field());
        }
        return fields;
    }();
    // Pointers are taken only once all the vectors are complete, because a growing vector moves
    // its elements. Both statics live until the program ends, so the returned list stays valid.
    static const auto pointers = [] {
        std::vector<QList<const CatalogueField*>> out;
        for (const auto& list : all) {
            QList<const CatalogueField*> p;
            for (const CatalogueField& f : list)
                p << &f;
            out.push_back(p);
        }
        return out;
    }();
    return pointers[size_t(tables.indexOf(table))];
}

// The log window sends its checked shops as a list ("'001','002'"): every shop it names
// that the user may read.
OleVariant backups(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& table,
                   const QString& aShopID, const QString& aStartDate, const QString& aEndDate)
{
    QVariantList binds;
    const QString shops = readShops(aMethod, aShopID).condition(u"F_DELETE_SHOPID"_s, binds);
    // The shop condition comes first in the SQL and has already added its binds, so the two dates
    // must follow it. Both ends of the period are included.
    binds << BillStore::dateBound(aStartDate, false) << BillStore::dateBound(aEndDate, true);
    const LayoutRows rows =
        LayoutQuery::select(ctx.store.database(), table, backupFields(table),
                            shops + u" AND F_DELETE_DATETIME >= ? AND F_DELETE_DATETIME <= ?"_s,
                            binds, u"F_DELETE_DATETIME, F_DELETEID"_s);
    return OleVariant(packetOf(rows));
}

// This read and the three after it differ only in the table and in the method name under which the
// shops are read.
OleVariant GetBuckupBusinessDataCheckout(ServerContext& ctx, const QString& aShopID,
                                         const QString& aStartDate, const QString& aEndDate)
{
    return backups(ctx, TReceiveRule::GetBuckupBusinessDataCheckout, u"T_BACKUP_CHECKOUT"_s,
                   aShopID, aStartDate, aEndDate);
}

OleVariant GetBuckupBusinessDataReceive(ServerContext& ctx, const QString& aShopID,
                                        const QString& aStartDate, const QString& aEndDate)
{
    return backups(ctx, TReceiveRule::GetBuckupBusinessDataReceive, u"T_BACKUP_RECEIVE"_s, aShopID,
                   aStartDate, aEndDate);
}

OleVariant GetBuckupBusinessDataConsume(ServerContext& ctx, const QString& aShopID,
                                        const QString& aStartDate, const QString& aEndDate)
{
    return backups(ctx, TReceiveRule::GetBuckupBusinessDataConsume, u"T_BACKUP_CONSUME"_s, aShopID,
                   aStartDate, aEndDate);
}

OleVariant GetBuckupBusinessDataConsumeWorker(ServerContext& ctx, const QString& aShopID,
                                              const QString& aStartDate, const QString& aEndDate)
{
    return backups(ctx, TReceiveRule::GetBuckupBusinessDataConsumeWorker,
                   u"T_BACKUP_CONSUMEWORKER"_s, aShopID, aStartDate, aEndDate);
}

} // namespace
} // namespace receive_backup_rule

// Opens no transaction and catches nothing: an exception reaches the caller, who must then roll
// back the copies already written. It has to run before the checkout's rows are deleted or
// unlinked, since the walk finds the receives through F_CHECKOUTID.
bool ReceiveBackup::copyCheckoutWithin(Store& aStore, const QString& aShopID,
                                       const QString& aCheckoutID, const QString& aUserID,
                                       bool aIsChange)
{
    return receive_backup_rule::copyWithin(aStore, aShopID, aCheckoutID, aUserID,
                                           aIsChange ? u"改单"_s : u"删除"_s,
                                           receive_backup_rule::CheckoutKind);
}

void registerReceiveBackupRule(RpcDispatcher& d)
{
    using namespace receive_backup_rule;
    namespace R = TReceiveRule;
    // These methods belong to the same TReceiveRule as the look-ups; registerReceiveRule calls
    // this function with its own dispatcher.
    ServerClass(d)
        .method(R::DeleteNotCheckoutBusinessDataToBackup, &DeleteNotCheckoutBusinessDataToBackup)
        .method(R::DeleteCheckoutBusinessDataToBackup, &DeleteCheckoutBusinessDataToBackup)
        .method(R::GetBuckupBusinessDataCheckout, &GetBuckupBusinessDataCheckout)
        .method(R::GetBuckupBusinessDataReceive, &GetBuckupBusinessDataReceive)
        .method(R::GetBuckupBusinessDataConsume, &GetBuckupBusinessDataConsume)
        .method(R::GetBuckupBusinessDataConsumeWorker, &GetBuckupBusinessDataConsumeWorker);
}
