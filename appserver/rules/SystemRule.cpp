#include "MonthStock.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/AppServer.h"
#include "core/ServerContext.h"
#include "methods/SystemRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/ImportStatement.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "KivAppInfo.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace system_rule {
namespace {

// The server's time in the station's format, which the stations read back.
QString SynchDateTime(ServerContext&)
{
    return Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// The shop's open month of the books, as the month-end keeps it (MonthRule.md); empty
// while there is none.
QString GetCurMonthByShopId(ServerContext& ctx, const QString& aShopId)
{
    return MonthStock::openMonth(ctx.store, readShop(TSystemRule::GetCurMonthByShopId, aShopId))
        .name;
}

// Runs bound inserts in one transaction; the number of rows written, or -1
// when the database refuses one (a duplicate key, a value that does not fit).
// A statement the server does not accept is refused with its error instead.
int runInserts(ServerContext& ctx,
               const QList<std::pair<QString, QList<const ImportShape*>>>& statements)
{
    QList<BoundInsert> inserts;
    for (const auto& [sql, shapes] : statements) {
        try {
            inserts << bindImportStatement(ctx.store.driver(), sql, shapes);
        } catch (const EConvertError& e) {
            appServerLog(u"TSystemRule.ExecSQL: "_s + e.message());
            return -1;
        }
    }
    int rows = 0;
    if (!RuleTransaction::attempt(ctx.store, u"TSystemRule.ExecSQL"_s, [&] {
            for (const BoundInsert& insert : std::as_const(inserts))
                rows += qMax(ctx.store.exec(insert.sql, insert.values).numRowsAffected(), 0);
        }))
        return -1;
    return rows;
}

// The spreadsheet imports' inserts: a member, a card key or a worker.
int ExecSQL(ServerContext& ctx, const QString& SQL)
{
    return runInserts(
        ctx, {{SQL, {&ImportShapes::member(), &ImportShapes::cardKey(), &ImportShapes::worker()}}});
}

// A member with its consumption card and its hand tag, all or nothing.
int ExecSQLByVOD(ServerContext& ctx, const QString& SQL, const QString& ExpenseCardSQL,
                 const QString& HandBrandSQL)
{
    return runInserts(ctx, {{SQL, {&ImportShapes::member()}},
                            {ExpenseCardSQL, {&ImportShapes::expenseCard()}},
                            {HandBrandSQL, {&ImportShapes::handBrand()}}});
}

// The server is built with the stations, so it reports the program's version.
QString GetServeVersion(ServerContext&)
{
    QString version;
    TKivAppInfo::GetVersion(version);
    return version;
}

// This server keeps the data of every shop in its own store, so its link to
// the remote data is up exactly when the store answers.
bool storeAnswers(ServerContext& ctx)
{
    try {
        QSqlQuery q = ctx.store.exec(u"SELECT 1"_s);
        return q.next();
    } catch (const EDatabaseError& e) {
        appServerLog(u"TSystemRule: "_s + e.message());
        return false;
    }
}

bool CheckConnectToMiddleWare(ServerContext& ctx)
{
    return storeAnswers(ctx);
}

bool GetRemoteConnectionState(ServerContext& ctx)
{
    return storeAnswers(ctx);
}

// No new version is kept for download here: "not ready", nothing to update.
int CheckUpdate(ServerContext&, const QString&, const QString&, QString& oUpdateUrl)
{
    oUpdateUrl.clear();
    return 0;
}

const QList<const CatalogueField*>& terminalFields()
{
    static const QList<CatalogueField> fields = [] {
        auto text = [](const QString& name, int size) {
            CatalogueField f;
            f.name = name;
            f.size = size;
            return f;
        };
        return QList<CatalogueField>{text(u"DeviceID"_s, 100), text(u"Name"_s, 50),
                                     text(u"ShopId"_s, 10), text(u"ShopName"_s, 20),
                                     text(u"LastDatetime"_s, 30)};
    }();
    static const QList<const CatalogueField*> pointers = [] {
        QList<const CatalogueField*> out;
        for (const CatalogueField& f : fields)
            out << &f;
        return out;
    }();
    return pointers;
}

// The client terminals registered under the tenant, by device; the last
// contact as ISO 8601 text.
OleVariant GetClientTerminalByTenantId(ServerContext& ctx, const QString& aTenantId)
{
    QSqlQuery q =
        ctx.store.exec(u"SELECT t.F_DEVICEID, t.F_NAME, t.F_SHOPID, s.F_NAME, t.F_LASTDATETIME "
                       u"FROM T_CLIENTTERMINAL t LEFT JOIN T_SHOP s ON s.F_ID = t.F_SHOPID "
                       u"WHERE t.F_TENANTID = ? ORDER BY t.F_DEVICEID"_s,
                       {aTenantId});
    QList<QVariantList> rows;
    while (q.next()) {
        const QDateTime last = q.value(4).toDateTime();
        rows << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3),
                             last.isValid() ? QVariant(last.toString(Qt::ISODate)) : QVariant()};
    }
    return OleVariant(packetOf(ctx.store.driver(), terminalFields(), rows));
}

// The server keeps no configuration flags of its own: errors are pushed
// nowhere ("system.log.errPushWxWork" is off), and a flag it does not know
// is off too.
bool GetFlagBool(ServerContext&, const QString&)
{
    return false;
}

// The shop "AppServer.ini" [Computers] assigns to a station's machine
// identity, compared without regard to case; empty for a computer it does
// not name.
QString GetShopIDFromComputerList(ServerContext& ctx, const QString& aSerialNumber)
{
    const QString identity = aSerialNumber.trimmed().toUpper();
    if (!ctx.computers || identity.isEmpty())
        return QString();
    return ctx.computers->value(identity);
}

} // namespace
} // namespace system_rule

void registerSystemRule(RpcDispatcher& d)
{
    using namespace system_rule;
    ServerClass(d)
        .method(TSystemRule::SynchDateTime, &SynchDateTime)
        .notSupported(TSystemRule::GetServerDateTime)
        .notSupported(TSystemRule::CheckSystemData)
        .notSupported(TSystemRule::GetCurMonth)
        .method(TSystemRule::GetCurMonthByShopId, &GetCurMonthByShopId)
        .notSupported(TSystemRule::GetCompanymData)
        .notSupported(TSystemRule::GetMiddleWareList)
        .notSupported(TSystemRule::UpdateMiddleWare)
        .notSupported(TSystemRule::SaveMiddleWare)
        .notSupported(TSystemRule::UpdateVersion)
        .notSupported(TSystemRule::GetIsMoneySaveCard)
        .method(TSystemRule::ExecSQL, &ExecSQL)
        .method(TSystemRule::ExecSQLByVOD, &ExecSQLByVOD)
        .notSupported(TSystemRule::UpdateEverySignelDay)
        .notSupported(TSystemRule::GetDataByTableName)
        .notSupported(TSystemRule::GetPhoneList)
        .notSupported(TSystemRule::SavePhoneList)
        .notSupported(TSystemRule::GetIsLocalHost)
        .notSupported(TSystemRule::GetIsDataSnapServerAlive)
        .notSupported(TSystemRule::GetIsDataSnapServerAliveByMiddleWare)
        .notSupported(TSystemRule::GetIsNeedUpdateSoftwareByLocalDataBaseVersion)
        .notSupported(TSystemRule::GetDBServerType)
        .method(TSystemRule::GetServeVersion, &GetServeVersion)
        .method(TSystemRule::CheckConnectToMiddleWare, &CheckConnectToMiddleWare)
        .notSupported(TSystemRule::GetTableStructure)
        .notSupported(TSystemRule::GetAutoUpdate)
        .notSupported(TSystemRule::GetAll)
        .notSupported(TSystemRule::GetUpdateSaveDB)
        .notSupported(TSystemRule::BackUpDataBase)
        .notSupported(TSystemRule::BackUpDiffDataBase)
        .notSupported(TSystemRule::GetCrmTenantBySever)
        .method(TSystemRule::CheckUpdate, &CheckUpdate)
        .method(TSystemRule::GetClientTerminalByTenantId, &GetClientTerminalByTenantId)
        .method(TSystemRule::GetFlagBool, &GetFlagBool)
        .notSupported(TSystemRule::GetFlagString)
        .notSupported(TSystemRule::GetFlagInt)
        .method(TSystemRule::GetRemoteConnectionState, &GetRemoteConnectionState)
        .method(TSystemRule::GetShopIDFromComputerList, &GetShopIDFromComputerList);
}
