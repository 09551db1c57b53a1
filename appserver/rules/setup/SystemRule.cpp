#include "MonthStock.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/AccessGate.h"
#include "core/AppServer.h"
#include "core/ServerContext.h"
#include "methods/SystemRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/ImportStatement.h"
#include "store/MemberSecrets.h"
#include "store/MoneySave.h"
#include "store/QueryPacket.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "KivAppInfo.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace system_rule {
namespace {

// The server's time in the station's format, which the stations read back.
QString SynchDateTime(ServerContext&)
{
    return Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// The shop's open month of the books, as the month-end keeps it (docs/server/stock.md); empty
// while there is none.
QString GetCurMonthByShopId(ServerContext& ctx, const QString& aShopId)
{
    return MonthStock::openMonth(ctx.store, readShop(TSystemRule::GetCurMonthByShopId, aShopId))
        .name;
}

// The right of each import: members (with their cards and tags), card keys, workers.
int importRight(const BoundInsert& insert)
{
    if (insert.shape == &ImportShapes::cardKey())
        return 263;
    if (insert.shape == &ImportShapes::worker())
        return 20;
    return 271;
}

// What the server keeps in place of what an import sent: a member's password as the
// members' digest, a card key as its salted digest; the texts sent are dropped here.
void sealImportSecrets(const Store& store, BoundInsert& insert)
{
    const qsizetype at = insert.indexOf(u"F_PASSWORD"_s);
    if (at < 0 || insert.values.at(at).isNull())
        return;
    const QString sent = insert.values.at(at).toString();
    if (insert.shape == &ImportShapes::member())
        insert.values[at] = MemberSecrets::passwordToStore(store, sent);
    else if (insert.shape == &ImportShapes::cardKey())
        insert.values[at] = MemberSecrets::cardKeyDigest(store, sent);
}

QString importText(const BoundInsert& insert, const QString& column)
{
    const qsizetype at = insert.indexOf(column);
    return at < 0 ? QString() : insert.values.at(at).toString().trimmed();
}

// An imported member's opening balance-log row ("批量导会员", from 0 to the balance he was
// imported with), written through the money routine in the transaction of his insert, so
// that no member is stored with money and without its row.
void writeImportOpeningRow(ServerContext& ctx, const BoundInsert& member)
{
    const QString id = importText(member, u"F_ID"_s);
    QSqlQuery q = ctx.store.exec(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {id});
    const Currency balance =
        q.next() ? storeRead(ctx.store.driver(), q.value(0), CatalogueFieldType::Decimal)
                       .exactCurrency()
                       .value_or(Currency())
                 : Currency();
    q.finish();
    const ActingUser& actor = ctx.actor();
    TClientDataSet log;
    log.AddFieldDef(u"F_ID"_s, ftString, 30, true);
    log.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    log.AddFieldDef(u"F_MEMBERID"_s, ftString, 20);
    log.AddFieldDef(u"F_OLDMONEY"_s, ftCurrency);
    log.AddFieldDef(u"F_CURMONEY"_s, ftCurrency);
    log.AddFieldDef(u"F_ACTION"_s, ftString, 50);
    log.AddFieldDef(u"F_KEYID"_s, ftString, 30);
    log.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    log.AddFieldDef(u"F_USERID"_s, ftString, 20);
    log.AddFieldDef(u"F_MEMBERNAME"_s, ftString, 50);
    log.AddFieldDef(u"F_REMARK"_s, ftString, 250);
    log.CreateDataSet();
    const QString action = u"批量导会员"_s;
    log.Append();
    log.FieldByName(u"F_ID")->SetAsString(
        IdCounter::shopKeyWithin(ctx.store, u"T_MONEYLOG"_s, actor.shopId));
    log.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    log.FieldByName(u"F_MEMBERID")->SetAsString(id);
    log.FieldByName(u"F_OLDMONEY")->SetAsCurrency(Currency());
    log.FieldByName(u"F_CURMONEY")->SetAsCurrency(balance);
    log.FieldByName(u"F_ACTION")->SetAsString(action);
    log.FieldByName(u"F_KEYID")->SetAsString(id);
    log.FieldByName(u"F_SHOPID")->SetAsString(actor.shopId);
    log.FieldByName(u"F_USERID")->SetAsString(actor.name);
    log.FieldByName(u"F_MEMBERNAME")->SetAsString(importText(member, u"F_NAME"_s).left(50));
    log.FieldByName(u"F_REMARK")
        ->SetAsString(u"通过[%1]余额从[%2]变化到[%3]"_s.arg(action, Currency().toString(),
                                                            balance.toString()));
    log.Post();
    MoneySave::apply(ctx.store, {{u"T_MONEYLOG"_s, log.Delta()}}, false, {}, true);
}

// Runs bound inserts in one transaction; the number of rows written, or -1
// when the database refuses one (a duplicate key, a value that does not fit).
// A statement the server does not accept is refused with its error instead.
// A member comes with his opening balance-log row and his balance's word in the same
// transaction.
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
        // The method's entry lets any import's right in; each import has its own.
        if (const int right = importRight(inserts.last()); !holdsOrTakesRight(ctx, right))
            throw EAccessDenied(refusalText(ctx, rpcRightNamed(TSystemRule::ExecSQL, right)));
        sealImportSecrets(ctx.store, inserts.last());
    }
    int rows = 0;
    if (!RuleTransaction::attempt(ctx.store, u"TSystemRule.ExecSQL"_s, [&] {
            for (const BoundInsert& insert : std::as_const(inserts)) {
                rows += qMax(ctx.store.exec(insert.sql, insert.values).numRowsAffected(), 0);
                if (insert.shape == &ImportShapes::member()) {
                    writeImportOpeningRow(ctx, insert);
                    // The balance he came with carries its word, as every balance the server
                    // writes: with the word check on, his first payment is not refused.
                    MemberSecrets::rewriteWords(ctx.store, {importText(insert, u"F_ID"_s)});
                }
            }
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
