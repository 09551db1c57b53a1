// A shop's local (middleware) server bringing a checkout changed or deleted centrally into
// line with its own database (design in local-bill-reconciliation.md).

#include "BillMarks.h"
#include "BillStore.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/CheckOutRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <optional>

using namespace Qt::StringLiterals;

namespace local_check_out_rule {
namespace {

// The reconciliation's statements: the table, the column it selects by and whether by a list
// ("in") or one id ("="). Nothing else is read.
struct Statement
{
    QString table;
    QString column;
    bool list;
};

const QList<Statement>& statements()
{
    static const QList<Statement> all{
        {u"T_RECEIVE"_s, u"F_ID"_s, true},
        {u"T_CONSUME"_s, u"F_RECEIVEID"_s, true},
        {u"T_CONSUMEWORKER"_s, u"F_CONSUMEID"_s, true},
        {u"T_WORKERQUEUESTATISTICS"_s, u"F_CONSUMEWORKERID"_s, true},
        {u"T_WORKERQUEUESTATISTICS_H"_s, u"F_CONSUMEWORKERID"_s, true},
        {u"T_CHECKOUT"_s, u"F_ID"_s, false},
        {u"T_SYN_BILL"_s, u"F_CHECKOUTID"_s, false},
    };
    return all;
}

// The schema's name of a table of the reconciliation; empty for any other.
QString reconciledTable(const QString& aTable)
{
    for (const Statement& s : statements())
        if (s.table.compare(aTable, Qt::CaseInsensitive) == 0)
            return s.table;
    return {};
}

// The quoted ids of a value text: "'a'" or, for a list, "('a','b')"; none on any other text.
std::optional<QStringList> quotedIds(const QString& aValues, bool aList)
{
    static const QRegularExpression literal(uR"(\s*'((?:[^']|'')*)'\s*)"_s);
    QString rest = aValues;
    if (aList) {
        rest = rest.trimmed();
        if (!rest.startsWith(u'(') || !rest.endsWith(u')'))
            return std::nullopt;
        rest = rest.mid(1, rest.size() - 2);
    }
    QStringList ids;
    qsizetype at = 0;
    while (true) {
        const QRegularExpressionMatch m = literal.match(
            rest, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return std::nullopt;
        ids << m.captured(1).replace(u"''"_s, u"'"_s);
        at = m.capturedEnd(0);
        if (at == rest.size())
            break;
        if (!aList || rest.at(at) != u',')
            return std::nullopt;
        ++at;
    }
    return ids;
}

// The rows one of the seven statements selects from a store, the ids bound; any other text
// (another table or column, a second statement, a spliced condition) is refused.
OleVariant select(ServerContext& ctx, const QString& aSql)
{
    static const QRegularExpression shape(
        uR"(^\s*SELECT\s+\*\s+FROM\s+(\w+)\s+WHERE\s+(\w+)\s*(=|\bin\b)(.*)$)"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QString refused = u"查询语句格式错误"_s;
    const QRegularExpressionMatch m = shape.match(aSql);
    if (!m.hasMatch())
        throw EDatabaseError(refused);
    const bool list = m.captured(3).compare(u"in"_s, Qt::CaseInsensitive) == 0;
    const Statement* statement = nullptr;
    for (const Statement& s : statements())
        if (s.table.compare(m.captured(1), Qt::CaseInsensitive) == 0 &&
            s.column.compare(m.captured(2), Qt::CaseInsensitive) == 0 && s.list == list)
            statement = &s;
    const std::optional<QStringList> ids = quotedIds(m.captured(4), list);
    if (!statement || !ids || ids->isEmpty())
        throw EDatabaseError(refused);
    QStringList marks;
    QVariantList binds;
    for (const QString& id : *ids) {
        marks << u"?"_s;
        binds << id;
    }
    return BillMarks::tableRows(ctx, statement->table,
                                u"%1 IN (%2)"_s.arg(statement->column, marks.join(u", "_s)),
                                binds, u"F_ID"_s);
}

// The central database's session: the same user over the central store; a server without
// one holds the only copy, and its own store is the central one.
ServerContext centralOf(ServerContext& ctx)
{
    return ServerContext{ctx.central ? *ctx.central : ctx.store, ctx.user, ctx.isMiddleWare,
                         nullptr, ctx.computers, ctx.loginUser, nullptr};
}

bool SeverIsMiddleWare(ServerContext& ctx)
{
    return ctx.central != nullptr;
}

OleVariant LoadServerReceiveData(ServerContext& ctx, const QString& aSql)
{
    ServerContext central = centralOf(ctx);
    return select(central, aSql);
}

OleVariant LoadLocalReceiveData(ServerContext& ctx, const QString& aSql)
{
    return select(ctx, aSql);
}

// One central row of a reconciled table by one of its columns, to copy into the local store.
OleVariant GetDataForUpLoadByServerByTable(ServerContext& ctx, const QString& aTableName,
                                           const QString& aFieldName, const QString& aID)
{
    const QString table = reconciledTable(aTableName);
    const SchemaTable* schema = table.isEmpty() ? nullptr : StoreSchema::table(table);
    const SchemaColumn* column = schema ? schema->column(aFieldName) : nullptr;
    if (!column)
        throw EDatabaseError(u"表[%1]或字段[%2]不能读取"_s.arg(aTableName, aFieldName));
    ServerContext central = centralOf(ctx);
    return BillMarks::tableRows(central, table, column->name + u" = ?"_s, {aID}, u"F_ID"_s);
}

// The reconciliation's change set, applied to the local store in one transaction: only the
// seven tables of the bill; a row it inserts takes the place of a local row of the same key
// (the central copy wins), deletions and changes find their rows by the values read.
void SaveLocalBusinessData(ServerContext& ctx, const OleVariant& aAllData, int& oErrorCount,
                           QString& oMessage)
{
    BillStore::save(ctx, oErrorCount, oMessage, [&](BillStore::Changes& changes) {
        for (const DeltaSave::ChangeSetRow& row : DeltaSave::changeSetRows(aAllData)) {
            const QString table = reconciledTable(row.table);
            if (table.isEmpty())
                throw EDatabaseError(u"不能保存到表 "_s + row.table.left(40));
            const auto delta = DeltaSave::packetIn(row.delta);
            if (!delta)
                continue;
            const SchemaTable& schema = *StoreSchema::table(table);
            QStringList where;
            QList<int> keys;
            for (const QString& k : schema.key) {
                const int i = delta->fieldIndex(k);
                if (i < 0)
                    throw EDatabaseError(u"表 %1 的数据缺少主键 %2"_s.arg(table, k));
                keys << i;
                where << k + u" = ?"_s;
            }
            for (int r = 0; r < delta->recordCount(); ++r) {
                if (delta->status(r) != dataset::RecordStatus::Inserted)
                    continue;
                QVariantList binds;
                for (int k : keys)
                    binds << delta->value(r, k).toString();
                ctx.store.exec(u"DELETE FROM %1 WHERE %2"_s.arg(table, where.join(u" AND "_s)),
                               binds);
            }
            changes.note(table, *delta);
            DeltaSave::applyDelta(ctx.store, table, *delta);
        }
    });
}

} // namespace
} // namespace local_check_out_rule

void registerLocalCheckOutRule(RpcDispatcher& d)
{
    using namespace local_check_out_rule;
    ServerClass(d)
        .method(TCheckOutRule::LoadServerReceiveData, &LoadServerReceiveData)
        .method(TCheckOutRule::LoadLocalReceiveData, &LoadLocalReceiveData)
        // The reconciliation's deletions travel in its change set instead.
        .notSupported(TCheckOutRule::DelDataByLocalByTableByID)
        .method(TCheckOutRule::GetDataForUpLoadByServerByTable, &GetDataForUpLoadByServerByTable)
        .method(TCheckOutRule::SeverIsMiddleWare, &SeverIsMiddleWare)
        .method(TCheckOutRule::SaveLocalBusinessData, &SaveLocalBusinessData);
}
