#include "DeltaSave.h"
#include "DeltaChanges.h"

#include "LayoutQuery.h"
#include "MemberSecrets.h"
#include "Store.h"
#include "StoreSchema.h"
#include "core/AccessGate.h"
#include "core/ActingUser.h"

#include "Exception.h"
#include "Gbk.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "dataset/DataPacketCodec.h"
#include "rpc/RpcDispatcher.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using dataset::CellState;
using dataset::RecordStatus;

KIV_DECLARE_EXCEPTION(ESaveConflict, EDatabaseError)

// The packets this thread decoded from binary forms during the call it runs,
// so that a refusal can tell at which ordinal (and row of a change set) the
// packet came. Dropped when the next call starts.
struct Decoded
{
    quint64 serial = 0;
    std::vector<std::pair<QByteArray, std::weak_ptr<const DataPacket>>> packets;
};
thread_local Decoded t_decoded;
// A call decodes a few packets; a flood of them only loses the ordinal of a
// refusal.
constexpr size_t kMaxDecoded = 1024;

void noteDecoded(const QByteArray& bytes, const std::shared_ptr<const DataPacket>& packet)
{
    const RpcCall* call = rpcCurrentCall();
    if (!call)
        return;
    if (t_decoded.serial != call->serial) {
        t_decoded.serial = call->serial;
        t_decoded.packets.clear();
    }
    if (t_decoded.packets.size() < kMaxDecoded)
        t_decoded.packets.emplace_back(bytes, packet);
}

std::shared_ptr<const DataPacket> decodedFrom(const QByteArray& bytes)
{
    const RpcCall* call = rpcCurrentCall();
    if (!call || t_decoded.serial != call->serial)
        return {};
    for (const auto& [source, packet] : t_decoded.packets) {
        if (source.constData() == bytes.constData() || source == bytes) {
            if (auto p = packet.lock())
                return p;
        }
    }
    return {};
}

// The packet a value of the call is or became.
std::shared_ptr<const DataPacket> packetOfValue(const OleVariant& v)
{
    if (v.isPacket())
        return v.packet();
    if (v.type() == OleVariant::Type::Bytes)
        return decodedFrom(v.toBytes());
    return {};
}

// "服务器方法 X 的参数不符: 序号 N" (and the row of a change set) for what
// the current call was sent: the packet given, or else the raw value. Empty
// outside a call.
QString sentAt(const DataPacket* packet, const OleVariant* raw)
{
    const RpcCall* call = rpcCurrentCall();
    if (!call)
        return {};
    const auto holds = [&](const OleVariant& v) {
        if (raw)
            return v == *raw;
        return packet && packetOfValue(v).get() == packet;
    };
    const QString head = u"服务器方法 %1 的参数不符: "_s.arg(*call->method);
    for (const RpcParam& p : *call->params) {
        if (holds(p.value))
            return head + u"序号 %1"_s.arg(p.ordinal);
    }
    for (const RpcParam& p : *call->params) {
        const auto set = packetOfValue(p.value);
        if (!set)
            continue;
        const int deltaField = set->fieldIndex(u"F_Delta");
        if (deltaField < 0)
            continue;
        for (int r = 0; r < set->recordCount(); ++r) {
            if (holds(set->value(r, deltaField)))
                return head + u"序号 %1 第 %2 行"_s.arg(p.ordinal).arg(r + 1);
        }
    }
    return head.chopped(2);
}

// The kind a value travelled as (a JSON object arrives as its text).
RpcType sentKind(const OleVariant& v)
{
    if (const RpcCall* call = rpcCurrentCall()) {
        for (const RpcParam& p : *call->params) {
            if (p.value == v)
                return p.type;
        }
    }
    return rpcTypeOf(v);
}

QString withSentAt(const QString& where, const QString& what)
{
    return where.isEmpty() ? what : where + u": "_s + what;
}

struct Column
{
    int field = -1; // in the packet; -1 for a column the server fills itself
    const SchemaColumn* column = nullptr;
    bool actingUser = false; // written as the acting user
};

// Rows copied from another store keep who they name (CopiedRows).
thread_local int t_copying = 0;

// Whether the server writes the table's user columns as the acting user: a user's call, not
// the server's own work nor a copy of rows made elsewhere.
bool stampsActingUser()
{
    return currentActingUser().isUser() && t_copying == 0;
}

// The packet's fields that are columns of the table; the others (look-ups
// and joined names of a view layout) are not stored. A user column of the table that the
// packet leaves out is added for the new rows, which the server writes it for.
QList<Column> columnsOf(const SchemaTable& table, const DataPacket& delta)
{
    QList<Column> out;
    const bool stamp = stampsActingUser();
    for (int f = 0; f < delta.fieldCount(); ++f) {
        if (const SchemaColumn* c = table.column(delta.fields()[size_t(f)].Name))
            out.push_back({f, c, stamp && table.actingUser.contains(c->name)});
    }
    if (!stamp)
        return out;
    for (const QString& name : table.actingUser) {
        const bool sent = std::any_of(out.cbegin(), out.cend(),
                                      [&](const Column& c) { return c.column->name == name; });
        if (!sent)
            out.push_back({-1, table.column(name), true});
    }
    return out;
}

OleVariant actingUserName()
{
    return OleVariant(currentActingUser().name);
}

bool isDateTime(CatalogueFieldType t)
{
    return t == CatalogueFieldType::DateTime || t == CatalogueFieldType::Date ||
           t == CatalogueFieldType::Time;
}

QString rowText(const DataPacket& delta, int record, const SchemaTable& table)
{
    QStringList parts;
    for (const QString& k : table.key) {
        const int f = delta.fieldIndex(k);
        if (f >= 0)
            parts << k + u'=' + delta.value(record, f).toString();
    }
    return parts.join(u", "_s);
}

// A member's card password: no station reads it (the reads answer it empty), so it is
// never compared as read, and what a station sends is stored as the server's digest.
bool isMemberPassword(const SchemaTable& table, const Column& c)
{
    return table.name == u"T_CLIENT"_s &&
           c.column->name.compare(u"F_PASSWORD"_s, Qt::CaseInsensitive) == 0;
}

OleVariant sentValue(const Store& store, const SchemaTable& table, const Column& c,
                     const OleVariant& value)
{
    if (!isMemberPassword(table, c) || value.isNull())
        return value;
    return OleVariant(MemberSecrets::passwordToStore(store, value.toString()));
}

// The statements of one apply, each prepared once: the rows of a delta
// mostly share their shape, and preparing a statement costs more than
// running it.
class Statements
{
public:
    explicit Statements(Store& store) : m_store(store) {}

    QSqlQuery& get(const QString& sql)
    {
        auto it = m_prepared.find(sql);
        if (it == m_prepared.end())
            it = m_prepared.emplace(sql, m_store.prepare(sql)).first;
        return it->second;
    }

    // The insert of the columns a row gives (indexes into columns); the last
    // shape is kept, so a run of like rows builds no text at all.
    QSqlQuery& insertOf(const SchemaTable& table, const QList<Column>& columns,
                        const std::vector<int>& shape)
    {
        if (m_lastInsert && shape == m_lastShape)
            return *m_lastInsert;
        QStringList names;
        QStringList marks;
        for (int i : shape) {
            names << m_store.driver().quote(columns[i].column->name);
            marks << u"?"_s;
        }
        m_lastShape = shape;
        m_lastInsert = &get(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
            m_store.driver().quote(table.name), names.join(u", "_s), marks.join(u", "_s)));
        return *m_lastInsert;
    }

    Store& store() { return m_store; }
    std::vector<int> shape; // scratch of the current row

private:
    Store& m_store;
    std::map<QString, QSqlQuery> m_prepared; // nodes stay put: m_lastInsert points into it
    std::vector<int> m_lastShape;
    QSqlQuery* m_lastInsert = nullptr;
};

void insertRow(Statements& st, const SchemaTable& table, const QList<Column>& columns,
               const DataPacket& delta, int record)
{
    st.shape.clear();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i].field >= 0 &&
            delta.cellState(record, columns[i].field) != CellState::Unassigned)
            st.shape.push_back(int(i));
    }
    if (st.shape.empty())
        throw EDatabaseError(u"新增的记录没有字段值"_s);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i].field < 0)
            st.shape.push_back(int(i));
    }
    // SQLite would number a null integer key itself and keep a null text key, where
    // PostgreSQL refuses both: the station fills every key, so a set without one means
    // the same on both, refused.
    for (const QString& k : table.key) {
        const int f = delta.fieldIndex(k);
        if (f < 0 || delta.isNull(record, f))
            throw EDatabaseError(u"表 %1 新增的记录缺少主键 %2"_s.arg(table.name, k));
    }
    QSqlQuery& q = st.insertOf(table, columns, st.shape);
    int position = 0;
    for (int i : st.shape) {
        const Column& c = columns[i];
        const OleVariant value =
            c.actingUser ? actingUserName()
                         : sentValue(st.store(), table, c, delta.value(record, c.field));
        q.bindValue(position++,
                    storeColumnValue(st.store().driver(), value, *c.column, table.name));
    }
    st.store().run(q);
}

// WHERE of a row as it was read: its key and every other value it had.
QString matchOriginal(Store& store, const SchemaTable& table, const QList<Column>& columns,
                      const DataPacket& delta, int original, QVariantList& values)
{
    QStringList terms;
    for (const Column& c : columns) {
        if (c.field < 0 || delta.cellState(original, c.field) == CellState::Unassigned ||
            isMemberPassword(table, c))
            continue;
        terms << store.driver().sameValue(store.driver().quote(c.column->name),
                                          isDateTime(c.column->type));
        values << storeValue(store.driver(), delta.value(original, c.field), c.column->type);
    }
    return terms.join(u" AND "_s);
}

void requireKey(const SchemaTable& table, const DataPacket& delta)
{
    for (const QString& k : table.key) {
        if (delta.fieldIndex(k) < 0)
            throw EDatabaseError(u"数据包缺少主键字段 "_s + k + u" (表 "_s + table.name + u')');
    }
}

void runMatching(Statements& st, const QString& sql, const QVariantList& values,
                 const SchemaTable& table, const DataPacket& delta, int original)
{
    QSqlQuery& q = st.get(sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bindValue(int(i), values[i]);
    st.store().run(q);
    if (q.numRowsAffected() != 1) {
        throw ESaveConflict(u"记录已被其他用户修改或删除, 请重新读取: 表 "_s + table.name + u" ("_s +
                            rowText(delta, original, table) + u')');
    }
}

void updateRow(Statements& st, const SchemaTable& table, const QList<Column>& columns,
               const DataPacket& delta, int original, int modified)
{
    requireKey(table, delta);
    Store& store = st.store();
    QStringList sets;
    QVariantList values;
    for (const Column& c : columns) {
        if (c.field < 0 || delta.cellState(modified, c.field) == CellState::Unassigned)
            continue;
        sets << store.driver().quote(c.column->name) + u" = ?"_s;
        // A user column set to somebody names the acting user; one kept as read stays.
        const bool kept = delta.cellState(original, c.field) != CellState::Unassigned &&
                          delta.value(original, c.field) == delta.value(modified, c.field);
        const OleVariant value = c.actingUser && !kept
                                     ? actingUserName()
                                     : sentValue(store, table, c, delta.value(modified, c.field));
        values << storeColumnValue(store.driver(), value, *c.column, table.name);
    }
    if (sets.isEmpty())
        return;
    const QString where = matchOriginal(store, table, columns, delta, original, values);
    const QString sql = u"UPDATE %1 SET %2 WHERE %3"_s.arg(store.driver().quote(table.name),
                                                           sets.join(u", "_s), where);
    runMatching(st, sql, values, table, delta, original);
}

void deleteRow(Statements& st, const SchemaTable& table, const QList<Column>& columns,
               const DataPacket& delta, int record)
{
    requireKey(table, delta);
    Store& store = st.store();
    QVariantList values;
    const QString where = matchOriginal(store, table, columns, delta, record, values);
    const QString sql = u"DELETE FROM %1 WHERE %2"_s.arg(store.driver().quote(table.name), where);
    runMatching(st, sql, values, table, delta, record);
}

// Another shop's member may be changed with the right to serve other shops' cards.
constexpr int kRightOtherShopsCards = 110;

// The shops a change set touches, judged by the rows as stored: a row of a shop outside the
// acting user's shop group is not his to store, change or delete, whatever method carries it
// and whatever the set says of its shop; a member of such a shop (and a row of such a
// member: his time cards, his balance log) is, with right 110. A row takes its own shop and,
// where the catalogue names one, the shop of the row it belongs to.
class RowShops
{
public:
    RowShops(Statements& st, const SchemaTable& table, const DataPacket& delta)
        : m_st(st), m_table(table), m_delta(delta)
    {
        if (const SchemaColumn* c = table.column(u"F_SHOPID"_s)) {
            m_shopColumn = c;
            m_shopField = delta.fieldIndex(c->name);
        }
        if (!table.shopThrough.isEmpty()) {
            const QStringList parent = table.shopThroughTable.split(u'.');
            m_parent = StoreSchema::table(parent.value(0));
            m_parentColumn = m_parent ? m_parent->column(parent.value(1)) : nullptr;
            if (!m_parentColumn || !m_parent->column(u"F_SHOPID"_s))
                throw EDatabaseError(
                    u"表 %1 的门店来源 %2 不存在"_s.arg(table.name, table.shopThroughTable));
            m_throughColumn = table.column(table.shopThrough);
            m_throughField = delta.fieldIndex(table.shopThrough);
        }
        m_members = table.name == u"T_CLIENT"_s || (m_parent && m_parent->name == u"T_CLIENT"_s);
        m_readStored = !currentActingUser().actsOnEveryShop() && (m_shopColumn || m_parent);
    }

    void inserted(int r)
    {
        requireSent(r);
        if (m_readStored && assigned(m_throughField, r))
            require(parentShop(m_delta.value(r, m_throughField)));
    }

    void modified(int original, int r)
    {
        requireSent(r);
        stored(original);
        if (m_readStored && assigned(m_throughField, r))
            require(parentShop(m_delta.value(r, m_throughField)));
    }

    void deleted(int r) { stored(r); }

private:
    bool assigned(int field, int r) const
    {
        return field >= 0 && r >= 0 && m_delta.cellState(r, field) != CellState::Unassigned;
    }

    void require(const QString& shop) const
    {
        const ActingUser& actor = currentActingUser();
        if (actor.mayActOnShop(shop))
            return;
        if (m_members && holdsOrTakesRight(kRightOtherShopsCards))
            return;
        throw EAccessDenied(u"您不能对其它店数据进行操作!"_s);
    }

    static QString shopText(const QVariant& v)
    {
        return v.isNull() ? QString() : v.toString().trimmed();
    }

    // The shop a row names for itself.
    void requireSent(int r) const
    {
        if (assigned(m_shopField, r))
            require(m_delta.isNull(r, m_shopField)
                        ? QString()
                        : m_delta.value(r, m_shopField).toString().trimmed());
    }

    // The shops of the stored row the change finds by its key: its own and its parent's. A
    // row not found is left to the change itself, which then finds nothing to change.
    void stored(int original)
    {
        if (!m_readStored || original < 0)
            return;
        Store& store = m_st.store();
        QStringList where;
        QVariantList binds;
        for (const QString& k : m_table.key) {
            const int f = m_delta.fieldIndex(k);
            if (f < 0)
                return;
            where << store.driver().quote(k) + u" = ?"_s;
            binds << storeValue(store.driver(), m_delta.value(original, f),
                                m_table.column(k)->type);
        }
        if (where.isEmpty())
            return;
        const QString sql = u"SELECT %1, %2 FROM %3 WHERE %4"_s.arg(
            m_shopColumn ? store.driver().quote(m_shopColumn->name) : u"NULL"_s,
            m_throughColumn ? store.driver().quote(m_throughColumn->name) : u"NULL"_s,
            store.driver().quote(m_table.name), where.join(u" AND "_s));
        QSqlQuery& q = m_st.get(sql);
        for (qsizetype i = 0; i < binds.size(); ++i)
            q.bindValue(int(i), binds[i]);
        store.run(q);
        if (!q.next())
            return;
        const QString shop = shopText(q.value(0));
        const QVariant parent = q.value(1);
        q.finish();
        if (m_shopColumn)
            require(shop);
        if (m_throughColumn && !parent.isNull())
            require(parentShop(OleVariant(parent.toString())));
    }

    QString parentShop(const OleVariant& key)
    {
        if (key.isNull())
            return {};
        const QString text = key.toString().trimmed();
        const auto known = m_parentShops.constFind(text);
        if (known != m_parentShops.cend())
            return *known;
        Store& store = m_st.store();
        QSqlQuery& q = m_st.get(u"SELECT F_SHOPID FROM %1 WHERE %2 = ?"_s.arg(
            store.driver().quote(m_parent->name), store.driver().quote(m_parentColumn->name)));
        q.bindValue(0, storeValue(store.driver(), key, m_parentColumn->type));
        store.run(q);
        const QString shop = q.next() ? shopText(q.value(0)) : QString();
        q.finish();
        m_parentShops.insert(text, shop);
        return shop;
    }

    Statements& m_st;
    const SchemaTable& m_table;
    const DataPacket& m_delta;
    const SchemaColumn* m_shopColumn = nullptr;
    int m_shopField = -1;
    const SchemaTable* m_parent = nullptr;
    const SchemaColumn* m_parentColumn = nullptr;
    const SchemaColumn* m_throughColumn = nullptr;
    int m_throughField = -1;
    bool m_members = false;
    bool m_readStored = false;
    QHash<QString, QString> m_parentShops;
};

// A column naming somebody else than the acting user (a seller, who handled the money)
// names a worker of a shop he may act on, or a user.
void requirePersons(Store& store, const SchemaTable& table, const DataPacket& delta, int r,
                    int original)
{
    if (table.persons.isEmpty() || !stampsActingUser())
        return;
    for (const QString& name : table.persons) {
        const int f = delta.fieldIndex(name);
        if (f < 0 || delta.cellState(r, f) == CellState::Unassigned || delta.isNull(r, f))
            continue;
        const QString who = delta.value(r, f).toString().trimmed();
        if (who.isEmpty() ||
            (original >= 0 && delta.cellState(original, f) != CellState::Unassigned &&
             delta.value(original, f).toString().trimmed() == who))
            continue;
        QSqlQuery worker = store.exec(
            u"SELECT F_SHOPID FROM T_WORKER WHERE F_ID = ? OR F_ARCHIVESID = ?"_s, {who, who});
        bool known = false;
        while (!known && worker.next())
            known = currentActingUser().mayActOnShop(
                worker.value(0).isNull() ? QString() : worker.value(0).toString().trimmed());
        worker.finish();
        if (!known) {
            QSqlQuery user = store.exec(u"SELECT 1 FROM T_USER WHERE F_USERNAME = ? AND "
                                        u"COALESCE(F_USEFULSTATE, 0) <> 2"_s,
                                        {who});
            known = user.next();
        }
        if (!known)
            throw EDatabaseError(u"表 %1 字段\"%2\"的\"%3\"不是本店的员工或用户"_s.arg(
                table.name, name, who.left(20)));
    }
}

void applyRows(Store& store, const QString& tableName, const DataPacket& delta)
{
    const SchemaTable* table = &DeltaSave::stationTable(tableName);
    const QList<Column> columns = columnsOf(*table, delta);
    Statements st(store);
    RowShops shops(st, *table, delta);
    DeltaSave::forEachChange(delta, [&](RecordStatus status, int r, int original) {
        switch (status) {
        case RecordStatus::Inserted:
            shops.inserted(r);
            requirePersons(store, *table, delta, r, -1);
            insertRow(st, *table, columns, delta, r);
            break;
        case RecordStatus::Modified:
            if (original < 0)
                throw EConvertError(u"修改的记录没有原值"_s);
            requireKey(*table, delta);
            shops.modified(original, r);
            requirePersons(store, *table, delta, r, original);
            updateRow(st, *table, columns, delta, original, r);
            break;
        case RecordStatus::Deleted:
            requireKey(*table, delta);
            shops.deleted(r);
            deleteRow(st, *table, columns, delta, r);
            break;
        default:
            break;
        }
    });
}

SaveResult failed(const Exception& e)
{
    return {1, e.message()};
}

} // namespace

namespace DeltaSave {

CopiedRows::CopiedRows()
{
    ++t_copying;
}

CopiedRows::~CopiedRows()
{
    --t_copying;
}

std::shared_ptr<const DataPacket> packetIn(const OleVariant& v)
{
    switch (v.type()) {
    case OleVariant::Type::Null: return {};
    case OleVariant::Type::Packet: return v.packet();
    case OleVariant::Type::Bytes: {
        const QByteArray bytes = v.toBytes();
        if (bytes.isEmpty())
            return {};
        auto packet = DataPacketCodec::decode(bytes);
        noteDecoded(bytes, packet);
        return packet;
    }
    default: break;
    }
    // A text, a number or a JSON object is no change: saving nothing and
    // answering success would lose what the station meant to store.
    throw EConvertError(withSentAt(sentAt(nullptr, &v), u"应为 data packet 或 delta, 收到的是 %1"_s.arg(
                                                            rpcTypeName(sentKind(v)))));
}

const SchemaTable& stationTable(const QString& name)
{
    const SchemaTable* table = StoreSchema::table(name);
    // A station's delta naming a server table could forge a retry's "already done" or an
    // id block.
    if (!table || table->name.startsWith(u"KIV_"_s, Qt::CaseInsensitive))
        throw EDatabaseError(u"不能保存到表 "_s + name);
    return *table;
}

void applyDelta(Store& store, const QString& tableName, const DataPacket& delta)
{
    try {
        applyRows(store, tableName, delta);
    } catch (const EStoreValueError& e) {
        throw EStoreValueError(withSentAt(sentAt(&delta, nullptr), e.message()));
    }
}


SaveResult saveDelta(Store& store, const QString& table, const OleVariant& delta)
{
    try {
        const auto packet = DeltaSave::packetIn(delta);
        if (!packet)
            return {};
        StoreTransaction t(store);
        applyDelta(store, table, *packet);
        t.commit();
        return {};
    } catch (const Exception& e) {
        return failed(e);
    }
}

void saveDelta(Store& store, const QString& table, const OleVariant& delta, int& oErrorCount,
               QString& oMessage)
{
    const SaveResult r = saveDelta(store, table, delta);
    oErrorCount = r.errorCount;
    oMessage = r.message;
}

QList<ChangeSetRow> changeSetRows(const OleVariant& changeSet)
{
    const auto set = DeltaSave::packetIn(changeSet);
    if (!set)
        return {};
    const int tableField = set->fieldIndex(u"F_Table");
    const int deltaField = set->fieldIndex(u"F_Delta");
    if (tableField < 0 || deltaField < 0)
        throw EConvertError(u"变更集缺少 F_Table 或 F_Delta 字段"_s);
    QList<ChangeSetRow> rows;
    for (int r = 0; r < set->recordCount(); ++r) {
        const RecordStatus s = set->status(r);
        if (s == RecordStatus::Original || s == RecordStatus::Deleted)
            continue;
        rows.push_back({set->value(r, tableField).toString(), set->value(r, deltaField)});
    }
    return rows;
}

SaveResult saveChangeSet(Store& store, const OleVariant& changeSet)
{
    try {
        const QList<ChangeSetRow> rows = changeSetRows(changeSet);
        StoreTransaction t(store);
        for (const ChangeSetRow& row : rows) {
            const auto delta = DeltaSave::packetIn(row.delta);
            if (!delta)
                continue;
            applyDelta(store, row.table, *delta);
        }
        t.commit();
        return {};
    } catch (const Exception& e) {
        return failed(e);
    }
}

} // namespace DeltaSave

namespace {

TFieldDef fieldDefOf(const CatalogueField& f)
{
    TFieldDef d;
    d.Name = f.name;
    switch (f.type) {
    case CatalogueFieldType::String: d.DataType = ftString; d.Size = f.size; break;
    case CatalogueFieldType::WideString: d.DataType = ftWideString; d.Size = f.size; break;
    case CatalogueFieldType::Integer: d.DataType = ftInteger; break;
    case CatalogueFieldType::SmallInt: d.DataType = ftSmallint; break;
    case CatalogueFieldType::Decimal:
        d.DataType = ftFMTBcd;
        d.Size = f.effectiveScale();
        d.Precision = f.effectivePrecision();
        break;
    case CatalogueFieldType::Currency: d.DataType = ftCurrency; break;
    case CatalogueFieldType::DateTime: d.DataType = ftDateTime; break;
    case CatalogueFieldType::Date: d.DataType = ftDate; break;
    case CatalogueFieldType::Time: d.DataType = ftTime; break;
    case CatalogueFieldType::Blob: d.DataType = ftBlob; break;
    case CatalogueFieldType::Memo:
    case CatalogueFieldType::Aggregate: d.DataType = ftMemo; break;
    }
    return d;
}

} // namespace

namespace {

std::shared_ptr<const DataPacket> packetWith(const StoreDriver& driver,
                                             const QList<const CatalogueField*>& fields,
                                             const std::vector<TFieldDef>& defs,
                                             const QList<QVariantList>& rows)
{
    TClientDataSet ds;
    for (const TFieldDef& d : defs)
        ds.FieldDefs().push_back(d);
    ds.CreateDataSet();
    ds.SetLogChanges(false);
    std::vector<OleVariant> values(size_t(fields.size()));
    for (const QVariantList& row : rows) {
        for (qsizetype i = 0; i < fields.size(); ++i)
            values[size_t(i)] = storeRead(driver, row.value(i), fields[i]->type);
        ds.AppendRecord(values);
    }
    return ds.DataPacketPtr();
}

int wholeDigits(Currency c)
{
    qint64 whole = c.truncated();
    int digits = 1;
    while (whole >= 10 || whole <= -10) {
        whole /= 10;
        ++digits;
    }
    return digits;
}

// Widens a field to the values stored in its column: a value its layout is too
// narrow for (written before values were checked, or through a wider layout of
// the table) still reads.
void widenToStored(TFieldDef& d, const OleVariant& v)
{
    if (v.isNull())
        return;
    switch (d.DataType) {
    case ftFMTBcd: {
        const int precision = wholeDigits(v.toCurrency()) + d.Size;
        if (precision > d.bcdPrecision())
            d.Precision = precision;
        break;
    }
    case ftSmallint:
        if (v.toInt() < -32768 || v.toInt() > 32767)
            d.DataType = ftInteger;
        break;
    case ftString:
        if (d.Size > 0)
            d.Size = std::max(d.Size, int(Gbk::byteLength(v.toString())));
        break;
    case ftWideString:
        if (d.Size > 0)
            d.Size = std::max(d.Size, int(v.toString().size()));
        break;
    default: break;
    }
}

} // namespace

std::shared_ptr<const DataPacket> packetOf(const StoreDriver& driver,
                                           const QList<const CatalogueField*>& fields,
                                           const QList<QVariantList>& rows)
{
    std::vector<TFieldDef> defs;
    defs.reserve(size_t(fields.size()));
    for (const CatalogueField* f : fields)
        defs.push_back(fieldDefOf(*f));
    try {
        return packetWith(driver, fields, defs, rows);
    } catch (const EDatabaseError&) {
        // A stored value beyond its field: read again with the fields widened.
        for (const QVariantList& row : rows) {
            for (qsizetype i = 0; i < fields.size(); ++i)
                widenToStored(defs[size_t(i)], storeRead(driver, row.value(i), fields[i]->type));
        }
        return packetWith(driver, fields, defs, rows);
    }
}

std::shared_ptr<const TFieldDefList> packetDefs(const QList<const CatalogueField*>& fields)
{
    TClientDataSet ds;
    for (const CatalogueField* f : fields)
        ds.FieldDefs().push_back(fieldDefOf(*f));
    ds.CreateDataSet();
    return ds.DataPacketPtr()->sharedFields();
}

std::shared_ptr<const DataPacket> selectedPacket(const QSqlDatabase& db, const QString& object,
                                                 const QList<const CatalogueField*>& fields,
                                                 const QString& where, const QVariantList& binds,
                                                 const QString& orderBy)
{
    try {
        return LayoutQuery::selectPacket(db, object, fields, packetDefs(fields), where, binds,
                                         orderBy);
    } catch (const EDatabaseError&) {
        // A stored value beyond its field: packetOf() reads it with the fields widened.
        return packetOf(LayoutQuery::select(db, object, fields, where, binds, orderBy));
    }
}

std::shared_ptr<const DataPacket> selectedPacket(const QSqlDatabase& db,
                                                 const CatalogueDataSet& layout,
                                                 const QString& where, const QVariantList& binds,
                                                 const QString& orderBy)
{
    return selectedPacket(db, layout.schemaObject, layout.dataFields(), where, binds, orderBy);
}

std::shared_ptr<const DataPacket> queriedPacket(const QSqlDatabase& db,
                                                const QList<const CatalogueField*>& fields,
                                                const QString& sql, const QVariantList& binds)
{
    try {
        return queryRowsPacket(db, fields, packetDefs(fields), sql, binds);
    } catch (const EDatabaseError&) {
        QSqlQuery q(db);
        if (!q.prepare(sql))
            throw EDatabaseError(q.lastError().text());
        for (const QVariant& v : binds)
            q.addBindValue(v);
        if (!q.exec())
            throw EDatabaseError(q.lastError().text());
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            row.reserve(fields.size());
            for (qsizetype i = 0; i < fields.size(); ++i)
                row << q.value(int(i));
            rows << row;
        }
        return packetOf(StoreDriver::of(db), fields, rows);
    }
}

std::shared_ptr<const DataPacket> packetOf(const LayoutRows& rows)
{
    if (!rows.driver && !rows.rows.isEmpty())
        throw EDatabaseError(u"读取的记录没有数据库驱动"_s);
    static const auto none = StoreDriver::create(StoreSettings::Driver::Sqlite);
    return packetOf(rows.driver ? *rows.driver : *none, rows.fields, rows.rows);
}
