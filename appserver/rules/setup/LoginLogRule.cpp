#include "BackOfficeReads.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/AppServer.h"
#include "core/ServerContext.h"
#include "methods/LoginLogRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QUuid>

using namespace Qt::StringLiterals;
using dataset::RecordStatus;

namespace login_log_rule {
namespace {

// The journal's own columns; the row's key is the server's.
const QStringList& loginLogColumns()
{
    static const QStringList columns = {u"F_USERNAME"_s, u"F_OPERATION"_s, u"F_DATETIME"_s,
                                        u"F_SHOPID"_s, u"F_REMARK"_s};
    return columns;
}

// The journal only grows: new rows are written, a changed or deleted row is
// refused, so that no station can rewrite who logged in when; the user of a row is
// the one the station logged in, whatever the row says.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TLoginLogRule.Save"_s, oErrorCount, oMessage, [&] {
        const auto delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        const SchemaTable* table = StoreSchema::table(u"T_LOGINLOG"_s);
        QList<int> fields;
        QList<const SchemaColumn*> columns;
        for (const QString& name : loginLogColumns()) {
            fields << delta->fieldIndex(name);
            columns << table->column(name);
        }
        for (int r = 0; r < delta->recordCount(); ++r) {
            const RecordStatus status = delta->status(r);
            if (status == RecordStatus::Modified || status == RecordStatus::Deleted ||
                status == RecordStatus::Original)
                throw EDatabaseError(u"登录日志只能增加, 不能修改或删除"_s);
            if (status != RecordStatus::Inserted)
                continue;
            QVariantList values{QUuid::createUuid().toString(QUuid::WithoutBraces)};
            for (qsizetype i = 0; i < fields.size(); ++i) {
                OleVariant v = fields[i] >= 0 && !delta->isNull(r, fields[i])
                                   ? delta->value(r, fields[i])
                                   : OleVariant();
                if (loginLogColumns()[i] == u"F_USERNAME"_s && ctx.actor().isUser())
                    v = OleVariant(ctx.actor().name);
                values << storeColumnValue(ctx.store.driver(), v, *columns[i], table->name);
            }
            ctx.store.exec(u"INSERT INTO T_LOGINLOG (F_ID, %1) VALUES (?, ?, ?, ?, ?, ?)"_s.arg(
                               loginLogColumns().join(u", "_s)),
                           values);
        }
    });
}

// The journal of a period for the shops of a shop list, oldest first.
OleVariant GetAllByTime(ServerContext& ctx, const QString& aStartDateTime,
                        const QString& aEndDateTime, const QString& aShopID)
{
    QVariantList binds;
    const QString period =
        BackOffice::periodWhere(ctx.store, u"F_DATETIME"_s, CatalogueFieldType::DateTime,
                                aStartDateTime, aEndDateTime, binds);
    const QString shops =
        BackOffice::shopWhere(TLoginLogRule::GetAllByTime, u"F_SHOPID"_s, aShopID, binds);
    return BackOffice::tableRows(ctx, u"T_LOGINLOG"_s, period + u" AND "_s + shops, binds,
                                 u"F_DATETIME, F_ID"_s);
}

} // namespace
} // namespace login_log_rule

void registerLoginLogRule(RpcDispatcher& d)
{
    using namespace login_log_rule;
    ServerClass(d)
        .method(TLoginLogRule::GetAllByTime, &GetAllByTime)
        .method(TLoginLogRule::Save, &Save)
        .notSupported(TLoginLogRule::SaveLoginLog);
}
