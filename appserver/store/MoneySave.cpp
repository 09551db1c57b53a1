#include "MoneySave.h"

#include "Store.h"
#include "StoreSchema.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

using dataset::CellState;
using dataset::RecordStatus;

enum class Kind
{
    Money,  // logged in T_MONEYLOG
    Amount, // never negative
    State,  // old value only
};

struct Guarded
{
    QString table;
    QString column;
    Kind kind;
};

const QList<Guarded>& guarded()
{
    static const QList<Guarded> columns = {
        {u"T_CLIENT"_s, u"F_CANCOSTMONEY"_s, Kind::Money},
        {u"T_CLIENT"_s, u"F_PRESENTMONEY"_s, Kind::Amount},
        {u"T_CLIENT"_s, u"F_INTEGRAL"_s, Kind::Amount},
        {u"T_CLIENT"_s, u"F_CREDITMONEY"_s, Kind::Amount},
        {u"T_CLIENT"_s, u"F_ARREARAGEMONEY"_s, Kind::Amount},
        {u"T_MEMBERBYTIME"_s, u"F_AMOUNT"_s, Kind::Amount},
        {u"T_MEMBERAMOUNT"_s, u"F_AMOUNT"_s, Kind::Amount},
        {u"T_TICKET"_s, u"F_STATE"_s, Kind::State},
        {u"T_CREDIT"_s, u"F_CLEARCREDITDATE"_s, Kind::State},
        {u"T_CREDIT"_s, u"F_TYPE"_s, Kind::State},
        {u"T_RECEIVE"_s, u"F_ISCHECKOUT"_s, Kind::State},
    };
    return columns;
}

const QString kLogTable = u"T_MONEYLOG"_s;
const QString kOperationTable = u"KIV_MONEYOPERATION"_s;

int fieldOf(const DataPacket& delta, const QString& name)
{
    for (int f = 0; f < delta.fieldCount(); ++f) {
        if (delta.fields()[size_t(f)].Name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    return -1;
}

QString text(const DataPacket& delta, int record, const QString& field)
{
    const int f = fieldOf(delta, field);
    return f >= 0 ? delta.value(record, f).toString() : QString();
}

// A guarded amount as an exact number; Null is nothing, zero.
Currency amountAt(const DataPacket& delta, int record, int field, const QString& where)
{
    const OleVariant v = delta.value(record, field);
    if (v.isNull())
        return {};
    const std::optional<Currency> c = v.exactCurrency();
    if (!c)
        throw EConvertError(where + u" 的值\"%1\"不是有效的数字"_s.arg(v.toString().left(60)));
    return *c;
}

QString keyOf(const SchemaTable& table, const DataPacket& delta, int record)
{
    QStringList parts;
    for (const QString& k : table.key)
        parts << text(delta, record, k);
    return parts.join(u", "_s);
}

// The guarded changes of one delta; refuses an edit of a guarded column that does not
// carry the value read, and a negative money or amount.
void collectChanges(const SchemaTable& table, const DataPacket& delta,
                    QList<MoneySave::BalanceChange>& changes)
{
    for (const Guarded& g : guarded()) {
        if (g.table.compare(table.name, Qt::CaseInsensitive) != 0)
            continue;
        const int f = fieldOf(delta, g.column);
        if (f < 0)
            continue;
        int pendingOriginal = -1;
        for (int r = 0; r < delta.recordCount(); ++r) {
            const RecordStatus s = delta.status(r);
            if (s == RecordStatus::Original) {
                pendingOriginal = r;
                continue;
            }
            if (s != RecordStatus::Inserted && s != RecordStatus::Modified)
                continue;
            int original = -1;
            if (s == RecordStatus::Modified) {
                original = delta.originalOf(r) >= 0 ? delta.originalOf(r) : pendingOriginal;
                pendingOriginal = -1;
                if (delta.cellState(r, f) == CellState::Unassigned)
                    continue;
                if (original < 0 || delta.cellState(original, f) == CellState::Unassigned)
                    throw EDatabaseError(u"表 %1 (%2) 修改了 %3, 但没有读取时的原值"_s.arg(
                        table.name, keyOf(table, delta, original < 0 ? r : original), g.column));
            } else if (delta.cellState(r, f) == CellState::Unassigned) {
                continue;
            }
            if (g.kind == Kind::State)
                continue;
            // A balance log names the member by its card number, whatever the key.
            const int at = original >= 0 ? original : r;
            const QString key =
                g.kind == Kind::Money ? text(delta, at, u"F_ID"_s) : keyOf(table, delta, at);
            const QString where = u"表 %1 (%2) 的 %3"_s.arg(table.name, key, g.column);
            const Currency oldValue = original >= 0 ? amountAt(delta, original, f, where)
                                                    : Currency();
            const Currency newValue = amountAt(delta, r, f, where);
            if (newValue == oldValue)
                continue;
            if (newValue < Currency())
                throw EDatabaseError(where + u" 不能为负数 (%1)"_s.arg(newValue.toString(2)));
            changes.push_back({table.name, g.column, key, oldValue, newValue});
        }
    }
}

struct LogRow
{
    QString member;
    Currency oldMoney;
    Currency newMoney;
    bool used = false;
};

void collectLogRows(const DataPacket& delta, QList<LogRow>& rows)
{
    const int oldField = fieldOf(delta, u"F_OLDMONEY"_s);
    const int newField = fieldOf(delta, u"F_CURMONEY"_s);
    for (int r = 0; r < delta.recordCount(); ++r) {
        const RecordStatus s = delta.status(r);
        if (s == RecordStatus::Unmodified || s == RecordStatus::Dropped)
            continue;
        if (s != RecordStatus::Inserted)
            throw EDatabaseError(u"表 T_MONEYLOG 的余额日志只能增加, 不能修改或删除"_s);
        const QString where = u"表 T_MONEYLOG (%1)"_s.arg(text(delta, r, u"F_ID"_s));
        LogRow row;
        row.member = text(delta, r, u"F_MEMBERID"_s);
        row.oldMoney = oldField >= 0 ? amountAt(delta, r, oldField, where) : Currency();
        row.newMoney = newField >= 0 ? amountAt(delta, r, newField, where) : Currency();
        rows.push_back(row);
    }
}

// Every money change has exactly one log row of its member, old and new amount; every
// log row that records a change belongs to one.
void matchLogRows(const QList<MoneySave::BalanceChange>& changes, QList<LogRow>& logRows,
                  bool unloggedRaise)
{
    for (const MoneySave::BalanceChange& c : changes) {
        if (c.column != u"F_CANCOSTMONEY"_s)
            continue;
        bool found = false;
        for (LogRow& row : logRows) {
            if (!row.used && row.member == c.key && row.oldMoney == c.oldValue &&
                row.newMoney == c.newValue) {
                row.used = found = true;
                break;
            }
        }
        if (!found && (c.newValue < c.oldValue || !unloggedRaise))
            throw EDatabaseError(
                u"表 %1 会员[%2]的 %3 从 %4 变为 %5, 没有相符的余额日志 (表 T_MONEYLOG)"_s.arg(
                    c.table, c.key, c.column, c.oldValue.toString(2), c.newValue.toString(2)));
    }
    for (const LogRow& row : logRows) {
        if (!row.used && row.oldMoney != row.newMoney)
            throw EDatabaseError(
                u"表 T_MONEYLOG 会员[%1]的余额日志从 %2 变为 %3, 与会员余额的变化不符"_s.arg(
                    row.member, row.oldMoney.toString(2), row.newMoney.toString(2)));
    }
}

bool operationStored(Store& store, const MoneySave::Options& o)
{
    QSqlQuery q = store.exec(u"SELECT COUNT(*) FROM KIV_MONEYOPERATION WHERE F_KIND = ? AND "
                             "F_ID = ?"_s,
                             {o.operationKind, o.operationId});
    return q.next() && q.value(0).toInt() > 0;
}

MoneySave::Result alreadyDone()
{
    return {0, MoneySave::kAlreadyDone, true};
}

} // namespace

namespace MoneySave {

Applied apply(Store& store, const QList<DeltaSave::ChangeSetRow>& rows, bool unloggedRaise)
{
    Applied applied;
    QList<LogRow> logRows;
    for (const DeltaSave::ChangeSetRow& row : rows) {
        const auto delta = DeltaSave::packetIn(row.delta);
        if (!delta)
            continue;
        const SchemaTable* table = StoreSchema::table(row.table);
        if (!table)
            throw EDatabaseError(u"不能保存到表 "_s + row.table);
        if (table->name == kOperationTable)
            throw EDatabaseError(u"不能保存到表 "_s + row.table);
        collectChanges(*table, *delta, applied.changes);
        if (table->name == kLogTable)
            collectLogRows(*delta, logRows);
        applied.deltas.push_back({table->name, delta});
    }
    matchLogRows(applied.changes, logRows, unloggedRaise);
    for (const AppliedDelta& d : std::as_const(applied.deltas))
        DeltaSave::applyDelta(store, d.table, *d.delta);
    return applied;
}

Result save(Store& store, const QList<DeltaSave::ChangeSetRow>& rows, const Options& options)
{
    const bool guard = !options.operationId.isEmpty();
    try {
        StoreTransaction t(store);
        if (guard) {
            if (operationStored(store, options))
                return alreadyDone();
            store.exec(u"INSERT INTO KIV_MONEYOPERATION (F_KIND, F_ID, F_DATETIME) VALUES (?, "
                       "?, ?)"_s,
                       {options.operationKind, options.operationId, Clock::currentDateTime()});
        }
        const Applied applied = apply(store, rows, options.unloggedRaise);
        if (options.check)
            options.check(store, applied);
        t.commit();
        return {};
    } catch (const std::exception& e) {
        const QString message = exceptionMessage(e);
        // A second attempt with the id that raced the first one waits for it and finds
        // its key taken: that one stored the set.
        if (guard) {
            try {
                if (operationStored(store, options))
                    return alreadyDone();
            } catch (const std::exception&) {
            }
        }
        return {1, message, false};
    }
}

Result save(Store& store, const OleVariant& changeSet, const Options& options)
{
    QList<DeltaSave::ChangeSetRow> rows;
    try {
        rows = DeltaSave::changeSetRows(changeSet);
    } catch (const std::exception& e) {
        return {1, exceptionMessage(e), false};
    }
    return save(store, rows, options);
}

bool save(Store& store, const OleVariant& changeSet, const Options& options, int& oErrorCount,
          QString& oMessage)
{
    const Result r = save(store, changeSet, options);
    oErrorCount = r.errorCount;
    oMessage = r.message;
    return r.errorCount == 0;
}

} // namespace MoneySave
