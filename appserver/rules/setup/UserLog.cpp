/*
 * Each log entry becomes one row inserted into T_USERLOG. write() and writeFromDelta() both end in
 * writeAs(), which alone builds the row, so key, time and column conversion are the same whichever
 * way an entry arrives. No transaction is opened or committed here; the caller's transaction on
 * ctx.store decides whether the row stays.
 */
#include "UserLog.h"

#include "core/ServerContext.h"
#include "store/DeltaSave.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "DateTime.h"
#include "dataset/DataPacket.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace UserLog {

void write(ServerContext& ctx, const QString& operation, const QString& remark)
{
    writeAs(ctx, ctx.actor().name, ctx.actor().shopId, operation, remark);
}

void writeAs(ServerContext& ctx, const QString& user, const QString& shop, const QString& operation,
             const QString& remark)
{
    const SchemaTable* table = StoreSchema::table(u"T_USERLOG"_s);
    // The look-up result is dereferenced directly, so each name bound below must be a column of
    // the T_USERLOG schema.
    const auto bind = [&](const QString& column, const OleVariant& v) {
        return storeColumnValue(ctx.store.driver(), v, *table->column(column), table->name);
    };
    // The values follow the column list by position. An operation of 160 characters keeps its
    // first 150.
    ctx.store.exec(u"INSERT INTO T_USERLOG (F_ID, F_USERNAME, F_OPERATION, F_DATETIME, F_SHOPID, "
                   u"F_REMARK) VALUES (?, ?, ?, ?, ?, ?)"_s,
                   {QUuid::createUuid().toString(QUuid::WithoutBraces),
                    bind(u"F_USERNAME"_s, OleVariant(user)),
                    bind(u"F_OPERATION"_s, OleVariant(operation.left(150))),
                    bind(u"F_DATETIME"_s, OleVariant(Clock::now())),
                    bind(u"F_SHOPID"_s, OleVariant(shop)),
                    bind(u"F_REMARK"_s, OleVariant(remark))});
}

void writeFromDelta(ServerContext& ctx, const OleVariant& aLogDelta, const QString& fallback)
{
    bool written = false;
    if (const auto delta = DeltaSave::packetIn(aLogDelta)) {
        for (int r = 0; r < delta->recordCount(); ++r) {
            if (delta->status(r) != dataset::RecordStatus::Inserted)
                continue;
            // A missing field or a null gives an empty string, so a delta may omit either column.
            const auto text = [&](QStringView field) {
                const int f = delta->fieldIndex(field);
                return f >= 0 && !delta->isNull(r, f) ? delta->value(r, f).toString() : QString();
            };
            const QString operation = text(u"F_OPERATION").trimmed();
            // With operations "A" and "  ", two rows result: "A" and the fallback.
            write(ctx, operation.isEmpty() ? fallback : operation, text(u"F_REMARK"));
            written = true;
        }
    }
    // Also reached when aLogDelta holds no packet or only rows that were not inserted, so the
    // change still leaves a trace.
    if (!written)
        write(ctx, fallback, QString());
}

} // namespace UserLog
