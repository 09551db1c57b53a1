#include "MoneySave.h"
#include "DeltaChanges.h"
#include "Kiv.Logger.h"

#include "IdCounter.h"
#include "MemberSecrets.h"
#include "Store.h"
#include "StoreSchema.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"

#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

using dataset::CellState;
using dataset::RecordStatus;

enum class Kind
{
    Money,     // logged in T_MONEYLOG
    CardMoney, // logged in T_EXPENSECARDLOG
    Amount,    // never negative
    State,     // old value only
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
        {u"T_EXPENSECARD"_s, u"F_CANCOSTMONEY"_s, Kind::CardMoney},
        {u"T_EXPENSECARD"_s, u"F_CURRENTUSEDMONEY"_s, Kind::Amount},
        {u"T_EXPENSECARD"_s, u"F_SUPPLEMENTTOTALMONEY"_s, Kind::Amount},
        {u"T_EXPENSECARD"_s, u"F_MoneyIn"_s, Kind::Amount},
        {u"T_EXPENSECARD"_s, u"F_MoneyOut"_s, Kind::Amount},
    };
    return columns;
}

const QString kLogTable = u"T_MONEYLOG"_s;
const QString kCardTable = u"T_EXPENSECARD"_s;
const QString kCardLogTable = u"T_EXPENSECARDLOG"_s;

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

QString cardNumberOf(Store& store, const DataPacket& delta, int record);

bool twoDecimals(Currency c)
{
    return c.raw() % 100 == 0;
}

// The guarded changes of one delta; refuses an edit of a guarded column that does not
// carry the value read, and a negative money or amount.
void collectChanges(Store& store, const SchemaTable& table, const DataPacket& delta,
                    QList<MoneySave::BalanceChange>& changes, bool negativePoints)
{
    for (const Guarded& g : guarded()) {
        if (g.table.compare(table.name, Qt::CaseInsensitive) != 0)
            continue;
        const int f = fieldOf(delta, g.column);
        if (f < 0)
            continue;
        DeltaSave::forEachChange(delta, [&](RecordStatus s, int r, int original) {
            if (s == RecordStatus::Deleted)
                return;
            if (s == RecordStatus::Modified) {
                if (delta.cellState(r, f) == CellState::Unassigned)
                    return;
                if (original < 0 || delta.cellState(original, f) == CellState::Unassigned)
                    throw EDatabaseError(u"表 %1 (%2) 修改了 %3, 但没有读取时的原值"_s.arg(
                        table.name, keyOf(table, delta, original < 0 ? r : original), g.column));
            } else if (delta.cellState(r, f) == CellState::Unassigned) {
                return;
            }
            if (g.kind == Kind::State)
                return;
            // A balance log names the member or the card by its number, whatever the key.
            const int at = original >= 0 ? original : r;
            QString key = keyOf(table, delta, at);
            if (g.kind == Kind::Money)
                key = text(delta, at, u"F_ID"_s);
            else if (g.kind == Kind::CardMoney)
                key = cardNumberOf(store, delta, at);
            const QString where = u"表 %1 (%2) 的 %3"_s.arg(table.name, key, g.column);
            const Currency oldValue =
                original >= 0 ? amountAt(delta, original, f, where) : Currency();
            const Currency newValue = amountAt(delta, r, f, where);
            if (newValue == oldValue)
                return;
            if (newValue < Currency() &&
                !(negativePoints && table.name == u"T_CLIENT"_s &&
                  g.column.compare(u"F_INTEGRAL"_s, Qt::CaseInsensitive) == 0))
                throw EDatabaseError(where + u" 不能为负数 (%1)"_s.arg(newValue.toString(2)));
            // The balance log keeps two decimals: a change it cannot record exactly is refused.
            if (g.kind == Kind::Money && (!twoDecimals(oldValue) || !twoDecimals(newValue)))
                throw EDatabaseError(where + u" 的金额最多两位小数 (%1 → %2)"_s.arg(
                                                 oldValue.toString(), newValue.toString()));
            changes.push_back({table.name, g.column, key, oldValue, newValue});
        });
    }
}

// The card number of a card row of a delta: its F_CARDID, or the stored row's of its key.
QString cardNumberOf(Store& store, const DataPacket& delta, int record)
{
    const QString number = text(delta, record, u"F_CARDID"_s);
    if (!number.isEmpty())
        return number;
    QSqlQuery q = store.exec(u"SELECT F_CARDID FROM T_EXPENSECARD WHERE F_ID = ?"_s,
                             {text(delta, record, u"F_ID"_s)});
    return q.next() ? q.value(0).toString() : text(delta, record, u"F_ID"_s);
}

struct LogRow
{
    QString member;
    Currency oldMoney;
    Currency newMoney;
    bool used = false;
    QString id;
    QString keyId;     // the document (a stored-value deduction: the bill's pay id)
    QString paymentId; // a stored-value deduction's payment row
};

// The log rows of a balance log's delta (T_MONEYLOG, or the card log naming its card in
// ownerField); a card-log row that carries no amounts is an entry of its own and is left out.
void collectLogRows(const QString& table, const QString& ownerField, const DataPacket& delta,
                    QList<LogRow>& rows)
{
    const int oldField = fieldOf(delta, u"F_OLDMONEY"_s);
    const int newField = fieldOf(delta, u"F_CURMONEY"_s);
    const bool entriesAllowed = table == kCardLogTable;
    for (int r = 0; r < delta.recordCount(); ++r) {
        const RecordStatus s = delta.status(r);
        if (s == RecordStatus::Unmodified || s == RecordStatus::Dropped)
            continue;
        if (s != RecordStatus::Inserted)
            throw EDatabaseError(u"表 %1 的余额日志只能增加, 不能修改或删除"_s.arg(table));
        if (entriesAllowed && (oldField < 0 || delta.value(r, oldField).isNull()) &&
            (newField < 0 || delta.value(r, newField).isNull()))
            continue;
        const QString where = u"表 %1 (%2)"_s.arg(table, text(delta, r, u"F_ID"_s));
        LogRow row;
        row.member = text(delta, r, ownerField);
        row.id = text(delta, r, u"F_ID"_s);
        row.keyId = text(delta, r, u"F_KEYID"_s).trimmed();
        row.paymentId = text(delta, r, u"F_PAYMENTID"_s).trimmed();
        row.oldMoney = oldField >= 0 ? amountAt(delta, r, oldField, where) : Currency();
        row.newMoney = newField >= 0 ? amountAt(delta, r, newField, where) : Currency();
        if (table == kLogTable && (!twoDecimals(row.oldMoney) || !twoDecimals(row.newMoney)))
            throw EDatabaseError(where + u" 的金额最多两位小数 (%1 → %2)"_s.arg(
                                             row.oldMoney.toString(), row.newMoney.toString()));
        rows.push_back(row);
    }
}

// Marks the log row of one change used; false when the set has none.
bool takeLogRow(const MoneySave::BalanceChange& c, QList<LogRow>& logRows)
{
    for (LogRow& row : logRows) {
        if (!row.used && row.member == c.key && row.oldMoney == c.oldValue &&
            row.newMoney == c.newValue) {
            row.used = true;
            return true;
        }
    }
    return false;
}

// An imported member's opening row: from 0 to the balance the member has, and the first
// row of the member's log (of the store and of this set).
bool isOpeningRow(Store& store, const LogRow& row, const QList<LogRow>& logRows)
{
    if (row.oldMoney != Currency() || row.member.isEmpty())
        return false;
    for (const LogRow& other : logRows)
        if (&other != &row && other.member == row.member)
            return false;
    QSqlQuery q = store.exec(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {row.member});
    if (!q.next() ||
        storeRead(store.driver(), q.value(0), CatalogueFieldType::Decimal).exactCurrency() !=
            row.newMoney)
        return false;
    q.finish();
    QSqlQuery logged =
        store.exec(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = ?"_s, {row.member});
    return logged.next() && logged.value(0).toInt() == 0;
}

// Every log row that records a change belongs to one change of this set.
void refuseStrayLogRows(const QString& table, const QString& owner, const QList<LogRow>& logRows,
                        Store* openingStore = nullptr)
{
    for (const LogRow& row : logRows) {
        if (openingStore && !row.used && isOpeningRow(*openingStore, row, logRows))
            continue;
        if (!row.used && row.oldMoney != row.newMoney)
            throw EDatabaseError(u"表 %1 %2[%3]的余额日志从 %4 变为 %5, 与余额的变化不符"_s.arg(
                table, owner, row.member, row.oldMoney.toString(2), row.newMoney.toString(2)));
    }
}

// Every change of a member's money has exactly one log row of its member, old and new
// amount. A card's balance change without one gets its row from the routine (cardsToLog).
void matchLogRows(Store& store, const QList<MoneySave::BalanceChange>& changes,
                  QList<LogRow>& logRows, QList<LogRow>& cardLogRows, bool unloggedRaise,
                  bool openingLogRows, QList<MoneySave::BalanceChange>& cardsToLog)
{
    for (const MoneySave::BalanceChange& c : changes) {
        if (c.column != u"F_CANCOSTMONEY"_s)
            continue;
        if (c.table == kCardTable) {
            if (!takeLogRow(c, cardLogRows))
                cardsToLog << c;
            continue;
        }
        if (!takeLogRow(c, logRows) && (c.newValue < c.oldValue || !unloggedRaise))
            throw EDatabaseError(
                u"表 %1 会员[%2]的 %3 从 %4 变为 %5, 没有相符的余额日志 (表 T_MONEYLOG)"_s.arg(
                    c.table, c.key, c.column, c.oldValue.toString(2), c.newValue.toString(2)));
    }
    refuseStrayLogRows(kLogTable, u"会员"_s, logRows, openingLogRows ? &store : nullptr);
    refuseStrayLogRows(kCardLogTable, u"消费卡"_s, cardLogRows);
}

// The card-log rows of the card balance changes the set did not log itself, in the card's
// shop unless the caller names one; applied after the cards, so each row finds its card.
void writeCardLogRows(Store& store, const QList<MoneySave::BalanceChange>& cards,
                      const MoneySave::CardLog& log)
{
    if (cards.isEmpty())
        return;
    TClientDataSet rows;
    rows.AddFieldDef(u"F_ID"_s, ftString, 20, true);
    rows.AddFieldDef(u"F_UserID"_s, ftString, 20);
    rows.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    rows.AddFieldDef(u"F_UniqueCode"_s, ftString, 50);
    rows.AddFieldDef(u"F_ExpenseCardID"_s, ftString, 20);
    rows.AddFieldDef(u"F_Content"_s, ftString, 2000);
    rows.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    rows.AddFieldDef(u"F_OLDMONEY"_s, ftCurrency);
    rows.AddFieldDef(u"F_CURMONEY"_s, ftCurrency);
    rows.CreateDataSet();
    for (const MoneySave::BalanceChange& c : cards) {
        QSqlQuery q = store.exec(
            u"SELECT F_UniqueCode, F_SHOPID FROM T_EXPENSECARD WHERE F_CARDID = ? ORDER BY F_ID"_s,
            {c.key});
        const bool found = q.next();
        const QString code = found ? q.value(0).toString() : QString();
        const QString shop = !log.shopId.isEmpty() ? log.shopId
                             : found               ? q.value(1).toString()
                                                   : QString();
        q.finish();
        const QString content = log.content.isEmpty() ? u"余额变动"_s : log.content;
        rows.Append();
        rows.FieldByName(u"F_ID")->SetAsString(
            IdCounter::shopKeyWithin(store, kCardLogTable, shop));
        rows.FieldByName(u"F_UserID")->SetAsString(log.userId);
        rows.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
        rows.FieldByName(u"F_UniqueCode")->SetAsString(code);
        rows.FieldByName(u"F_ExpenseCardID")->SetAsString(c.key);
        rows.FieldByName(u"F_Content")
            ->SetAsString(
                u"%1: 余额 %2 → %3"_s.arg(content, c.oldValue.toString(2), c.newValue.toString(2))
                    .left(2000));
        rows.FieldByName(u"F_SHOPID")->SetAsString(shop);
        rows.FieldByName(u"F_OLDMONEY")->SetAsCurrency(c.oldValue);
        rows.FieldByName(u"F_CURMONEY")->SetAsCurrency(c.newValue);
        rows.Post();
    }
    const auto delta = DeltaSave::packetIn(rows.Delta());
    if (delta)
        DeltaSave::applyDelta(store, kCardLogTable, *delta);
}

// A stored-value deduction is known by its pay id and payment row: one the store holds
// already, or that the set brings twice, is not applied again.
void refuseDeductionsDone(Store& store, const QList<LogRow>& logRows)
{
    QSet<QString> keys;
    for (const LogRow& row : logRows) {
        if (row.paymentId.isEmpty())
            continue;
        const QString key = row.keyId + QChar(u'\n') + row.paymentId;
        QSqlQuery q = store.exec(
            u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_KEYID = ? AND F_PAYMENTID = ?"_s,
            {row.keyId, row.paymentId});
        if (keys.contains(key) || (q.next() && q.value(0).toInt() > 0))
            throw EDatabaseError(
                u"表 T_MONEYLOG 会员[%1]支付编号[%2]的储值卡扣款[%3]已经完成, 不能重复扣款"_s.arg(
                    row.member, row.keyId, row.paymentId));
        keys.insert(key);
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

// Tables whose rows are money themselves: balances, their logs, credit, time and count cards.
bool moneyTable(const QString& table)
{
    static const QStringList tables = {u"T_CLIENT"_s,       u"T_MONEYLOG"_s,     kCardLogTable,
                                       u"T_CREDIT"_s,       u"T_MEMBERBYTIME"_s, u"T_MEMBERAMOUNT"_s,
                                       u"T_CHECKOUT"_s,     u"T_CHECKOUTPAYMENT"_s};
    for (const QString& t : tables)
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool sameCell(const DataPacket& delta, int a, int b, int field)
{
    if (delta.cellState(b, field) == CellState::Unassigned)
        return false;
    const OleVariant x = delta.value(a, field);
    const OleVariant y = delta.value(b, field);
    if (x.isNull() || y.isNull())
        return x.isNull() && y.isNull();
    const std::optional<Currency> cx = x.exactCurrency();
    const std::optional<Currency> cy = y.exactCurrency();
    if (cx && cy)
        return *cx == *cy;
    return x.toString().trimmed() == y.toString().trimmed();
}

// A value a new row gives that is no money: none, zero or empty.
bool noMoney(const DataPacket& delta, int record, int field)
{
    const OleVariant v = delta.value(record, field);
    if (v.isNull())
        return true;
    if (const std::optional<Currency> c = v.exactCurrency())
        return *c == Currency();
    return v.toString().trimmed().isEmpty();
}

} // namespace

namespace MoneySave {

bool isDone(Store& store, const QString& operationKind, const QString& operationId)
{
    Options o;
    o.operationKind = operationKind;
    o.operationId = operationId;
    return !operationId.isEmpty() && operationStored(store, o);
}

void claim(Store& store, const QString& operationKind, const QString& operationId)
{
    store.exec(u"INSERT INTO KIV_MONEYOPERATION (F_KIND, F_ID, F_DATETIME) VALUES (?, ?, ?)"_s,
               {operationKind, operationId, Clock::currentDateTime()});
}

void refuseMoney(const QString& table, const DataPacket& delta, const QString& what)
{
    const SchemaTable* schema = StoreSchema::table(table);
    const QString name = schema ? schema->name : table;
    const auto refuse = [&](const QString& column) {
        throw EDatabaseError(u"%1不能修改金额: 表 %2%3, 请通过结账、充值或会员的保存"_s.arg(
            what, name, column.isEmpty() ? QString() : u" 字段 "_s + column));
    };
    if (moneyTable(table)) {
        DeltaSave::forEachChange(delta, [&](RecordStatus, int, int) { refuse({}); });
        return;
    }
    QList<int> fields;
    QStringList names; // the schema's, of fields
    QStringList guardedNames;
    for (const Guarded& g : guarded())
        if (g.table.compare(table, Qt::CaseInsensitive) == 0)
            guardedNames << g.column;
    // Which checkout used a coupon is the checkout's to say.
    if (table.compare(u"T_TICKET"_s, Qt::CaseInsensitive) == 0)
        guardedNames << u"F_CHECKOUTID"_s;
    if (guardedNames.isEmpty())
        return;
    for (const QString& n : std::as_const(guardedNames))
        if (const int f = fieldOf(delta, n); f >= 0) {
            fields << f;
            names << n;
        }
    const bool coupon = table.compare(u"T_TICKET"_s, Qt::CaseInsensitive) == 0;
    DeltaSave::forEachChange(delta, [&](RecordStatus st, int r, int original) {
        if (st == RecordStatus::Deleted) {
            // A coupon taken off a bill goes while it is unused and of no checkout, as read.
            if (!coupon)
                refuse({});
            for (qsizetype i = 0; i < fields.size(); ++i)
                if (delta.cellState(r, fields[i]) == CellState::Unassigned ||
                    !noMoney(delta, r, fields[i]))
                    refuse(names[i]);
            return;
        }
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const int f = fields[i];
            if (st == RecordStatus::Inserted) {
                if (!noMoney(delta, r, f))
                    refuse(names[i]);
            } else if (delta.cellState(r, f) != CellState::Unassigned &&
                       (original < 0 || !sameCell(delta, r, original, f))) {
                refuse(names[i]);
            }
        }
    });
}

Applied apply(Store& store, const QList<DeltaSave::ChangeSetRow>& rows, bool unloggedRaise,
              const CardLog& cardLog, bool openingLogRows)
{
    Options options;
    options.unloggedRaise = unloggedRaise;
    options.cardLog = cardLog;
    options.openingLogRows = openingLogRows;
    return apply(store, rows, options);
}

Applied apply(Store& store, const QList<DeltaSave::ChangeSetRow>& rows, const Options& options)
{
    Applied applied;
    QList<LogRow> logRows;
    QList<LogRow> cardLogRows;
    for (const DeltaSave::ChangeSetRow& row : rows) {
        const auto delta = DeltaSave::packetIn(row.delta);
        if (!delta)
            continue;
        const SchemaTable* table = &DeltaSave::stationTable(row.table);
        collectChanges(store, *table, *delta, applied.changes, options.negativePoints);
        if (table->name == kLogTable)
            collectLogRows(kLogTable, u"F_MEMBERID"_s, *delta, logRows);
        else if (table->name == kCardLogTable)
            collectLogRows(kCardLogTable, u"F_ExpenseCardID"_s, *delta, cardLogRows);
        applied.deltas.push_back({table->name, delta});
    }
    QList<BalanceChange> cardsToLog;
    matchLogRows(store, applied.changes, logRows, cardLogRows, options.unloggedRaise,
                 options.openingLogRows, cardsToLog);
    refuseDeductionsDone(store, logRows);
    // A balance that moves must still be the one its stored word was written for.
    for (const BalanceChange& c : std::as_const(applied.changes))
        if (c.table == u"T_CLIENT"_s && c.column == u"F_CANCOSTMONEY"_s)
            MemberSecrets::checkStoredWord(store, c.key);
    if (options.applyDeltas) {
        options.applyDeltas(store, applied.deltas);
    } else {
        for (const AppliedDelta& d : std::as_const(applied.deltas))
            DeltaSave::applyDelta(store, d.table, *d.delta);
    }
    writeCardLogRows(store, cardsToLog, options.cardLog);
    // Whatever word a station sent, the stored one is the server's.
    for (const AppliedDelta& d : std::as_const(applied.deltas))
        if (d.table == u"T_CLIENT"_s)
            MemberSecrets::rewriteWords(store, MemberSecrets::memberIDsOf(*d.delta));
    return applied;
}

Result save(Store& store, const QList<DeltaSave::ChangeSetRow>& rows, const Options& options)
{
    const bool guard = !options.operationId.isEmpty();
    try {
        StoreTransaction t(store);
        if (guard) {
            if (operationStored(store, options)) {
                if (options.repeated)
                    options.repeated(store, rows);
                return alreadyDone();
            }
            claim(store, options.operationKind, options.operationId);
        }
        const Applied applied = apply(store, rows, options);
        if (options.check)
            options.check(store, applied);
        t.commit();
        return {};
    } catch (const std::exception& e) {
        const QString message = exceptionMessage(e);
        // A second attempt with the id that raced the first one waits for it and finds
        // its key taken: that one stored the set.
        if (guard) {
            bool stored = false;
            try {
                stored = operationStored(store, options);
            } catch (const std::exception& lookup) {
                // Not known to be stored: the caller gets the first failure and retries with
                // the same operation id, which the next attempt finds.
                TKivLogger::LogException(lookup, u"MoneySave.operationStored"_s);
            }
            if (stored) {
                try {
                    if (options.repeated) {
                        StoreTransaction read(store);
                        options.repeated(store, rows);
                    }
                } catch (const std::exception& refused) {
                    return {1, exceptionMessage(refused), false};
                }
                return alreadyDone();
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
