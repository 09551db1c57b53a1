/*
 * Serves the therapy-record calls: two list searches, two reads of whole records and two saves.
 * The searches turn the caller's words into a WHERE text plus bound values in the same order and
 * pass both to chLines, which joins line, bill, item and record and then fills in the technicians
 * with a second query. The record reads share chRecords, whose columns and packet fields both come
 * from the table's schema, so values and fields meet by position. The saves run inside
 * BillStore::save and do their checks before the delta is applied.
 */
#include "BillStore.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ConsumeRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// Therapy records (T_CONSUMECASEHISTORY): the lines of a room, receive or
// member that can carry one, one record, a member's course of treatment, and
// the saves.
namespace consume_case_history_rule {
namespace {

using dataset::RecordStatus;

// The search the stations send names a column; only these three words are
// taken, each standing for a fixed column of the statement.
QString chColumn(const QString& type)
{
    // The result is pasted into the SQL text, because a bound value cannot stand for a column
    // name. It must therefore be one of the literals below, never the caller's own text. Case and
    // outer blanks do not matter: " f_roomid " gives r.F_ROOMID.
    const QString t = type.trimmed();
    if (t.compare(u"F_ROOMID", Qt::CaseInsensitive) == 0)
        return u"r.F_ROOMID"_s;
    if (t.compare(u"F_RECEIVEID", Qt::CaseInsensitive) == 0)
        return u"r.F_ID"_s;
    // The member on the record wins over the one on the bill; a line without a record falls back
    // to the bill's member.
    if (t.compare(u"F_CLIENTID", Qt::CaseInsensitive) == 0)
        return u"COALESCE(h.F_CLIENTID, r.F_CLIENTID)"_s;
    throw EConvertError(u"无效的查询类型: "_s + t.left(20));
}

// A whole number of rows, at most 1000.
int chCount(const QString& text)
{
    // toInt clears ok for empty text, for anything that is not a number and for a number too large
    // for int, so these throw just as "0" and "-5" do. "20" gives 20 and "5000" gives 1000.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 1)
        throw EConvertError(u"无效的记录数: "_s + text.left(10));
    return std::min(n, 1000);
}

const QStringList& chRecordColumns()
{
    // Built on the first call and kept. The order is the schema's, the same as in chRecordFields;
    // chRecords relies on that when it pairs values with fields by index.
    static const QStringList columns = [] {
        QStringList c;
        for (const SchemaColumn& col : StoreSchema::table(u"T_CONSUMECASEHISTORY"_s)->columns)
            c << col.name;
        return c;
    }();
    return columns;
}

QList<const CatalogueField*> chRecordFields()
{
    // The list has to be static because callers receive pointers into it. It is filled completely
    // before any address is taken, so no pointer is left behind by a growing list.
    static const QList<CatalogueField> fields = [] {
        QList<CatalogueField> f;
        for (const SchemaColumn& col : StoreSchema::table(u"T_CONSUMECASEHISTORY"_s)->columns)
            f << col.field();
        return f;
    }();
    QList<const CatalogueField*> out;
    for (const CatalogueField& f : fields)
        out << &f;
    return out;
}

// The line rows: the item, its technicians' shown numbers, the member, the
// record (when the line has one) and the item's kind of treatment; withRecord
// adds the record's own fields (the course).
OleVariant chLines(ServerContext& ctx, const QString& where, const QVariantList& binds,
                   bool withRecord, int limit)
{
    static const CatalogueField lineFields[] = {
        {.name = u"F_GOODNAME"_s, .size = 100},
        {.name = u"F_WORKERDEDUCT"_s, .size = 200},
        {.name = u"F_CLIENTID"_s, .size = 30},
        {.name = u"F_USERNAME"_s, .size = 20},
        {.name = u"F_CONSUMECASEHISTORYID"_s, .size = 30},
        {.name = u"F_CASEHISTORYTYPE"_s, .size = 10},
        {.name = u"F_CONSUMEID"_s, .size = 20},
        {.name = u"F_RECEIVEID"_s, .size = 20},
    };
    // Values are matched to fields by position, so this order and the SELECT list below must
    // change together.
    QList<const CatalogueField*> fields;
    for (const CatalogueField& f : lineFields)
        fields << &f;
    QStringList recordColumns;
    if (withRecord) {
        for (const CatalogueField* f : chRecordFields()) {
            // These four are already among the line fields: the record's F_ID travels as
            // F_CONSUMECASEHISTORYID, and the others keep their names. Adding them again would put
            // the same field name in the packet twice.
            if (f->name == u"F_ID" || f->name == u"F_CONSUMEID" || f->name == u"F_CLIENTID" ||
                f->name == u"F_USERNAME")
                continue;
            // The field and its column are added in the same step, which keeps the packet and the
            // SELECT list in line after the first eight columns.
            fields << f;
            recordColumns << u"h."_s + f->name;
        }
    }
    // The second column only holds the place of F_WORKERDEDUCT: it brings the line id, which is
    // replaced by the technicians' numbers further down.
    QString sql = u"SELECT g.F_NAME, c.F_ID, COALESCE(h.F_CLIENTID, r.F_CLIENTID), h.F_USERNAME, "
                  u"h.F_ID, g.F_CASEHISTORYTYPE, c.F_ID, r.F_ID"_s;
    for (const QString& c : std::as_const(recordColumns))
        sql += u", "_s + c;
    // The record is a LEFT JOIN, so a line without one still gives a row unless the caller's
    // condition excludes it. A line with two records gives two rows.
    sql += u" FROM T_CONSUME c JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
           u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
           u"LEFT JOIN T_CONSUMECASEHISTORY h ON h.F_CONSUMEID = c.F_ID WHERE "_s +
           where + (withRecord ? u" ORDER BY h.F_DATETIME DESC, c.F_ID"_s : u" ORDER BY c.F_ID"_s);
    QSqlQuery q = ctx.store.exec(sql, binds);
    QList<QVariantList> rows;
    QStringList lineIds;
    const int n = int(fields.size());
    // The limit is counted here and not in the SQL; 0 means no limit. As the course is sorted
    // newest first, a limit of 20 keeps the 20 latest records.
    while (q.next() && (limit <= 0 || rows.size() < limit)) {
        QVariantList row;
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        lineIds << q.value(1).toString();
        rows << row;
    }
    // Releases the first statement before the next one runs on the same store.
    q.finish();
    // The technicians of each line, by their shown numbers.
    if (!lineIds.isEmpty()) {
        // Reached only with at least one line, since an empty IN list would not be a usable
        // condition.
        QVariantList b;
        const QString in = BillStore::marks(lineIds, b);
        QSqlQuery w = ctx.store.exec(
            u"SELECT cw.F_CONSUMEID, COALESCE(wk.F_ID, cw.F_WORKERID) FROM T_CONSUMEWORKER cw "
            u"LEFT JOIN T_WORKER wk ON wk.F_ARCHIVESID = cw.F_WORKERID WHERE cw.F_CONSUMEID IN ("_s +
                in + u") ORDER BY cw.F_ID"_s,
            b);
        // Groups the numbers by line in the order of the technician rows. A line with technicians
        // 12 and 15 shows "12,15"; a line with none gets an empty text in place of its id.
        QHash<QString, QStringList> workers;
        while (w.next())
            workers[w.value(0).toString()] << w.value(1).toString();
        for (QVariantList& row : rows)
            row[1] = workers.value(row[1].toString()).join(u',');
    }
    return OleVariant(packetOf(ctx.store.driver(), fields, rows));
}

OleVariant GetVConsumeCaseHistory(ServerContext& ctx, const QString& aType, const QString& aValue,
                                  const QString& aShopId, const QString& aCount)
{
    // Both arguments are checked before any SQL runs, so a wrong search word or count throws
    // without a query.
    const QString column = chColumn(aType);
    const int limit = chCount(aCount);
    // The searched value goes in first because its mark stands before those of the shop condition,
    // which is handed the same list.
    QVariantList binds{aValue.trimmed()};
    // The test on h.F_ID undoes the LEFT JOIN of chLines: only lines that have a record remain.
    const QString where =
        u"h.F_ID IS NOT NULL AND "_s + column + u" = ? AND "_s +
        readShops(TConsumeRule::GetVConsumeCaseHistory, aShopId).condition(u"r.F_SHOPID"_s, binds);
    return chLines(ctx, where, binds, true, limit);
}

OleVariant GetVConsumeCaseHistoryByNotCheckout(ServerContext& ctx, const QString& aType,
                                               const QString& aValue, const QString& aShopId)
{
    // Unlike the course, this also returns lines that have no record yet, without a limit, so that
    // one can be written for them. StopClock lines are left out, and so are lines whose goods id
    // is null, as the comparison is not true for null.
    QVariantList binds{aValue.trimmed()};
    const QString where = BillStore::openBill(u"r"_s) + u" AND c.F_GOODSID <> 'StopClock' AND "_s +
                          chColumn(aType) + u" = ? AND "_s +
                          readShops(TConsumeRule::GetVConsumeCaseHistoryByNotCheckout, aShopId)
                              .condition(u"r.F_SHOPID"_s, binds);
    return chLines(ctx, where, binds, false, 0);
}

OleVariant chRecords(ServerContext& ctx, const QString& column, const QString& value)
{
    // The column name becomes part of the statement, so callers must pass a fixed name; both
    // callers here do. Only the value is bound.
    QSqlQuery q = ctx.store.exec(u"SELECT "_s + chRecordColumns().join(u", "_s) +
                                     u" FROM T_CONSUMECASEHISTORY WHERE "_s + column +
                                     u" = ? ORDER BY F_DATETIME, F_ID"_s,
                                 {value.trimmed()});
    QList<QVariantList> rows;
    const int n = int(chRecordColumns().size());
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        rows << row;
    }
    return OleVariant(packetOf(ctx.store.driver(), chRecordFields(), rows));
}

OleVariant GetConsumeCaseHistoryById(ServerContext& ctx, const QString& aId)
{
    return chRecords(ctx, u"F_ID"_s, aId);
}

OleVariant GetConsumeCaseHistoryByConsumeId(ServerContext& ctx, const QString& aConsumeId)
{
    return chRecords(ctx, u"F_CONSUMEID"_s, aConsumeId);
}

// Records keep the ids the station gave them; one still carrying a
// placeholder (a negative number such as "-10000") is refused.
void chCheckIds(const DataPacket& delta)
{
    // A column the delta does not carry has index -1, and the loop is skipped for it. Deleted rows
    // store no id and null values bring no new one, so neither is tested.
    for (const char16_t* name : {u"F_ID", u"F_CONSUMEID"}) {
        const int f = delta.fieldIndex(QStringView(name));
        for (int r = 0; f >= 0 && r < delta.recordCount(); ++r) {
            if (delta.status(r) == RecordStatus::Deleted || delta.isNull(r, f))
                continue;
            const QString id = delta.value(r, f).toString().trimmed();
            if (id.startsWith(u'-'))
                throw EDatabaseError(u"理疗记录的编号还没有分配: "_s + id);
        }
    }
}

// The line a record of the delta names: the new value, or the one it had.
QString chLineOf(const DataPacket& delta, int record, int field)
{
    // Without the column the line is unknown. The empty text returned then goes into the caller's
    // lookup like any other id.
    if (field < 0)
        return {};
    // A null in a changed record is read as "not changed", so the id comes from the record holding
    // the old values. If there is no such record, the result is empty.
    if (!delta.isNull(record, field))
        return delta.value(record, field).toString().trimmed();
    const int original = delta.originalOf(record);
    return original >= 0 ? delta.value(original, field).toString().trimmed() : QString();
}

void SaveConsumeCaseHistory(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                            QString& oMessage)
{
    BillStore::save(ctx, oErrorCount, oMessage, [&](BillStore::Changes&) {
        // When the argument holds no packet, nothing is applied and the save ends without a
        // change.
        if (const auto delta = DeltaSave::packetIn(aDelta)) {
            chCheckIds(*delta);
            DeltaSave::applyDelta(ctx.store, u"T_CONSUMECASEHISTORY"_s, *delta);
        }
    });
}

// The records must be of lines of the receive; the receive itself is not
// changed (the member number travels in the records).
void SaveConsumeCaseHistoryBindReceive(ServerContext& ctx, const OleVariant& aDelta,
                                       const QString& aReceiveID, const QString&, int& oErrorCount,
                                       QString& oMessage)
{
    BillStore::save(ctx, oErrorCount, oMessage, [&](BillStore::Changes&) {
        const auto delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        // Placeholder ids are refused first, so the lookups below work with final line ids.
        chCheckIds(*delta);
        const QString receive = aReceiveID.trimmed();
        const int f = delta->fieldIndex(u"F_CONSUMEID");
        for (int r = 0; r < delta->recordCount(); ++r) {
            // Only records that carry new values are tested; the record with a changed row's old
            // values is read through chLineOf.
            const RecordStatus s = delta->status(r);
            if (s != RecordStatus::Inserted && s != RecordStatus::Modified)
                continue;
            const QString line = chLineOf(*delta, r, f);
            QSqlQuery q = ctx.store.exec(
                u"SELECT COUNT(*) FROM T_CONSUME WHERE F_ID = ? AND F_RECEIVEID = ?"_s,
                {line, receive});
            // The count is 0 both for a line that does not exist and for one on another receive.
            // One such record refuses the whole set, because the delta is applied only after the
            // loop has passed every record.
            if (!q.next() || q.value(0).toInt() == 0)
                throw EDatabaseError(u"消费明细[%1]不在接待单[%2]上"_s.arg(line, receive));
        }
        DeltaSave::applyDelta(ctx.store, u"T_CONSUMECASEHISTORY"_s, *delta);
    });
}

} // namespace
} // namespace consume_case_history_rule

void registerConsumeCaseHistoryRule(RpcDispatcher& d)
{
    using namespace consume_case_history_rule;
    namespace C = TConsumeRule;
    // Ties each descriptor of TConsumeRule to its function; a new call needs an entry here as well
    // as the function.
    ServerClass(d)
        .method(C::GetVConsumeCaseHistory, &GetVConsumeCaseHistory)
        .method(C::GetVConsumeCaseHistoryByNotCheckout, &GetVConsumeCaseHistoryByNotCheckout)
        .method(C::GetConsumeCaseHistoryById, &GetConsumeCaseHistoryById)
        .method(C::GetConsumeCaseHistoryByConsumeId, &GetConsumeCaseHistoryByConsumeId)
        .method(C::SaveConsumeCaseHistory, &SaveConsumeCaseHistory)
        .method(C::SaveConsumeCaseHistoryBindReceive, &SaveConsumeCaseHistoryBindReceive);
}
