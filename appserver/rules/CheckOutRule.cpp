#include "BillMarks.h"
#include "BillStore.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/CheckOutRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/InList.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QRegularExpression>

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace check_out_rule {
namespace {

// The time of the shop's latest checkout; zero (long ago) when it has none, so
// that a shop without one never makes a station's clock look wrong.
TDateTime GetLastCheckOutDateTime(ServerContext& ctx, const QString& aShopID)
{
    QSqlQuery q =
        ctx.store.exec(u"SELECT MAX(F_DATETIME) FROM T_CHECKOUT WHERE F_SHOPID = ?"_s, {aShopID});
    if (!q.next() || q.value(0).isNull())
        return TDateTime();
    return storeRead(ctx.store.driver(), q.value(0), CatalogueFieldType::DateTime).toDateTime();
}

// The hand-tag checkouts of the window: receives with a tag whose checkout lies in it. A tag
// checked out twice counts twice, as the board counts checkouts.
int GetCheckoutSHandbrandCount(ServerContext& ctx, const QString& aStartDate,
                               const QString& aEndDate, const QString& aShopID)
{
    QSqlQuery q = ctx.store.exec(
        u"SELECT COUNT(*) FROM T_RECEIVE r JOIN T_CHECKOUT k ON k.F_ID = r.F_CHECKOUTID "
        u"WHERE r.F_SHOPID = ? AND r.F_HANDBRANDID IS NOT NULL AND r.F_HANDBRANDID <> '' "
        u"AND k.F_DATETIME >= ? AND k.F_DATETIME <= ?"_s,
        {aShopID, BillStore::dateBound(aStartDate, false), BillStore::dateBound(aEndDate, true)});
    return q.next() ? q.value(0).toInt() : 0;
}

// One checkout by its id, as the operation log reads it before a change;
// an unknown id answers the empty packet of the layout.
OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsCheckOut"_s);
    return OleVariant(selectedPacket(ctx.store.database(), layout, u"F_ID = ?"_s, {aID}, u"F_ID"_s));
}

// This server is the station's local store too: the reprint reads the same row.
OleVariant GetLocalById(ServerContext& ctx, const QString& aID)
{
    return GetByID(ctx, aID);
}

// The payment lines of one checkout (type and amount of each), for the reprinted receipt.
OleVariant GetLocalCheckoutPaymentByCheckoutId(ServerContext& ctx, const QString& aCheckoutId)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsCheckoutPayment"_s);
    return OleVariant(selectedPacket(
        ctx.store.database(), layout, u"F_CHECKOUTID = ?"_s, {aCheckoutId}, u"F_ID"_s));
}

// The shop's hand tags checked out since the start, oldest first, for the fast-bill desk's
// list of tags that left: the tag's number, the checkout and its time. A tag checked out
// twice is listed twice; the caller keeps the first.
OleVariant GetCheckoutHandBrands(ServerContext& ctx, const QString& aStartTime,
                                 const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_SHOWID"_s, .size = 10},
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_DATETIME"_s, .type = CatalogueFieldType::DateTime},
    };
    QSqlQuery q = ctx.store.exec(
        u"SELECT COALESCE(h.F_SHOWID, r.F_HANDBRANDID), k.F_ID, k.F_DATETIME FROM T_RECEIVE r "
        u"JOIN T_CHECKOUT k ON k.F_ID = r.F_CHECKOUTID "
        u"LEFT JOIN T_HANDBRAND h ON h.F_ID = r.F_HANDBRANDID "
        u"WHERE r.F_SHOPID = ? AND r.F_HANDBRANDID IS NOT NULL AND r.F_HANDBRANDID <> '' "
        u"AND k.F_DATETIME >= ? ORDER BY k.F_DATETIME, k.F_ID, r.F_ID"_s,
        {aShopID, BillStore::dateBound(aStartTime, false)});
    QList<QVariantList> rows;
    while (q.next())
        rows.append({q.value(0), q.value(1), q.value(2)});
    return OleVariant(packetOf(ctx.store.driver(), {&fields[0], &fields[1], &fields[2]}, rows));
}

// The guest's evaluation of a stored checkout; an unknown checkout is an error.
void UpEffectByCheckOutID(ServerContext& ctx, const QString& aCheckOutID, const QString& aEffect)
{
    RuleTransaction::run(ctx.store, [&] {
        QSqlQuery q = ctx.store.exec(u"UPDATE T_CHECKOUT SET F_EFFECT = ? WHERE F_ID = ?"_s,
                                     {aEffect.left(20), aCheckOutID});
        if (q.numRowsAffected() != 1)
            throw EDatabaseError(u"结帐单[%1]不存在"_s.arg(aCheckOutID));
    });
}

// The payment type shown for a stored checkout; its payment lines stay as they were.
bool UpDateCheckOutType(ServerContext& ctx, const QString& aCheckOutID,
                        const QString& aCheckoutType)
{
    if (aCheckoutType.trimmed().isEmpty())
        return false;
    return RuleTransaction::attempt(ctx.store, u"TCheckOutRule.UpDateCheckOutType"_s, [&] {
        QSqlQuery q = ctx.store.exec(u"UPDATE T_CHECKOUT SET F_TYPE = ? WHERE F_ID = ?"_s,
                                     {aCheckoutType.left(200), aCheckOutID});
        if (q.numRowsAffected() != 1)
            throw EDatabaseError(u"结帐单[%1]不存在"_s.arg(aCheckOutID));
    });
}

// This server keeps its shop's only store: it is no middleware.
bool SeverIsMiddleWare(ServerContext&)
{
    return false;
}

// The tables and columns of the reconciliation's statements.
const QStringList& reconciledTables()
{
    static const QStringList tables{u"T_RECEIVE"_s,
                                    u"T_CONSUME"_s,
                                    u"T_CONSUMEWORKER"_s,
                                    u"T_WORKERQUEUESTATISTICS"_s,
                                    u"T_WORKERQUEUESTATISTICS_H"_s,
                                    u"T_CHECKOUT"_s};
    return tables;
}

// The schema's name of a reconciled table and of one of its columns; anything else refused.
std::pair<QString, QString> reconciledColumn(const QString& aTable, const QString& aColumn,
                                             const QString& aMessage)
{
    QString table;
    for (const QString& t : reconciledTables())
        if (t.compare(aTable, Qt::CaseInsensitive) == 0)
            table = t;
    const SchemaTable* schema = table.isEmpty() ? nullptr : StoreSchema::table(table);
    const SchemaColumn* column = schema ? schema->column(aColumn) : nullptr;
    if (!column)
        throw EDatabaseError(aMessage);
    return {table, column->name};
}

// The reconciliation's statements only, parsed: the table and column named from the schema,
// the values bound.
OleVariant LoadServerReceiveData(ServerContext& ctx, const QString& aSql)
{
    static const QRegularExpression shape(
        uR"(^\s*SELECT\s+\*\s+FROM\s+(\w+)\s+WHERE\s+(\w+)\s*(=|\bin\b)\s*(.*?)\s*;?\s*$)"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QString refused = u"查询语句格式错误"_s;
    const QRegularExpressionMatch m = shape.match(aSql);
    if (!m.hasMatch())
        throw EDatabaseError(refused);
    const auto [table, column] = reconciledColumn(m.captured(1), m.captured(2), refused);
    const bool isIn = m.captured(3).compare(u"in"_s, Qt::CaseInsensitive) == 0;
    const QString values = m.captured(4);
    if (isIn != values.startsWith(u'(') || values.contains(u';'))
        throw EDatabaseError(refused);
    QStringList ids;
    try {
        ids = parseInList(values);
    } catch (const Exception&) {
        throw EDatabaseError(refused);
    }
    if (ids.isEmpty() || (!isIn && ids.size() != 1))
        throw EDatabaseError(refused);
    QStringList marks;
    QVariantList binds;
    for (const QString& id : ids) {
        marks << u"?"_s;
        binds << id;
    }
    return BillMarks::tableRows(ctx, table, u"%1 IN (%2)"_s.arg(column, marks.join(u", "_s)), binds,
                                u"F_ID"_s);
}

OleVariant LoadLocalReceiveData(ServerContext& ctx, const QString& aSql)
{
    return LoadServerReceiveData(ctx, aSql);
}

// The central rows to copy into the local store: here they are the same rows.
OleVariant GetDataForUpLoadByServerByTable(ServerContext& ctx, const QString& aTableName,
                                           const QString& aFieldName, const QString& aID)
{
    const auto [table, column] = reconciledColumn(
        aTableName, aFieldName, u"表[%1]或字段[%2]不能读取"_s.arg(aTableName, aFieldName));
    return BillMarks::tableRows(ctx, table, column + u" = ?"_s, {aID}, u"F_ID"_s);
}

// Deleting "local" rows would delete the only copy this store has: the reconciliation's
// rows missing centrally are missing here too, so there is nothing to delete.
bool DelDataByLocalByTableByID(ServerContext&, const QString& aTableName, const QString& aFieldName,
                               const QString&)
{
    reconciledColumn(aTableName, aFieldName,
                     u"表[%1]或字段[%2]不能删除"_s.arg(aTableName, aFieldName));
    return true;
}

// A changed ("改单") or deleted ("删单") checkout in the bill log.
bool CreateLocalBillLog(ServerContext& ctx, const QString& aCheckOutID, const QString& aReceiveIDs,
                        const QString& aShopId, const QString& aChangeInfo)
{
    if (aChangeInfo != u"改单"_s && aChangeInfo != u"删单"_s)
        return false;
    return RuleTransaction::attempt(ctx.store, u"TCheckOutRule.CreateLocalBillLog"_s, [&] {
        const qint64 n = IdCounter::reserveWithin(ctx.store, u"T_LOCALBILLLOG"_s, aShopId, 1);
        ctx.store.exec(u"INSERT INTO T_LOCALBILLLOG (F_ID, F_CHECKOUTID, F_RECEIVEIDS, F_SHOPID, "
                       u"F_CHANGEINFO, F_DATETIME) VALUES (?, ?, ?, ?, ?, ?)"_s,
                       {u"%1%2"_s.arg(aShopId).arg(qlonglong(n), 12, 10, QChar(u'0')).right(30),
                        aCheckOutID, aReceiveIDs.left(500), aShopId, aChangeInfo,
                        storeValue(ctx.store.driver(), OleVariant(Clock::now()),
                                   CatalogueFieldType::DateTime)});
    });
}

// Float rows are only added: each gets its id here, the time now when it came without one.
void SaveImprestDelta(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                      QString& oMessage)
{
    RuleTransaction::save(
        ctx.store, u"TCheckOutRule.SaveImprestDelta"_s, oErrorCount, oMessage, [&] {
            const auto delta = DeltaSave::packetIn(aDelta);
            if (!delta)
                return;
            const auto value = [&](int r, const QString& f) {
                const int i = delta->fieldIndex(f);
                return i >= 0 ? delta->value(r, i) : OleVariant();
            };
            const StoreDriver& driver = ctx.store.driver();
            for (int r = 0; r < delta->recordCount(); ++r) {
                const auto status = delta->status(r);
                if (status == dataset::RecordStatus::Unmodified ||
                    status == dataset::RecordStatus::Dropped)
                    continue;
                if (status != dataset::RecordStatus::Inserted)
                    throw EDatabaseError(u"备用金记录只能增加, 不能修改或删除 (表 T_IMPREST)"_s);
                const QString shop = value(r, u"F_SHOPID"_s).toString();
                const OleVariant at = value(r, u"F_DATETIME"_s);
                const qint64 n = IdCounter::reserveWithin(ctx.store, u"T_IMPREST"_s, shop, 1);
                ctx.store.exec(
                    u"INSERT INTO T_IMPREST (F_ID, F_MONEY, F_DATETIME, F_USERNAME, F_SHOPID, "
                    u"F_REMARK) VALUES (?, ?, ?, ?, ?, ?)"_s,
                    {u"%1%2"_s.arg(shop).arg(qlonglong(n), 12, 10, QChar(u'0')).right(30),
                     storeValue(driver, OleVariant(value(r, u"F_MONEY"_s).toCurrency()),
                                CatalogueFieldType::Decimal),
                     storeValue(driver, at.isNull() ? OleVariant(Clock::now()) : at,
                                CatalogueFieldType::DateTime),
                     value(r, u"F_USERNAME"_s).toString().left(20), shop,
                     value(r, u"F_REMARK"_s).toString().left(250)});
            }
        });
}

} // namespace
} // namespace check_out_rule

void registerCheckOutRule(RpcDispatcher& d)
{
    using namespace check_out_rule;
    ServerClass(d)
        .method(TCheckOutRule::GetByID, &GetByID)
        .notSupported(TCheckOutRule::GetByDate)
        .notSupported(TCheckOutRule::GetByBetweenDateType)
        .notSupported(TCheckOutRule::GetGroupByPart)
        .notSupported(TCheckOutRule::GetGroupPresentByShopIDByDate)
        .notSupported(TCheckOutRule::GetCheckOutInfo)
        .notSupported(TCheckOutRule::GetCheckOutTotalInfo)
        .notSupported(TCheckOutRule::GetCheckOutPaymentInfo)
        .notSupported(TCheckOutRule::GetCheckOutPaymentTotalInfo)
        .notSupported(TCheckOutRule::GetCheckOutByDate)
        .method(TCheckOutRule::UpEffectByCheckOutID, &UpEffectByCheckOutID)
        .notSupported(TCheckOutRule::SaveByClientDelta)
        .method(TCheckOutRule::LoadServerReceiveData, &LoadServerReceiveData)
        .method(TCheckOutRule::LoadLocalReceiveData, &LoadLocalReceiveData)
        .notSupported(TCheckOutRule::SaveLocalReceiveData)
        .method(TCheckOutRule::DelDataByLocalByTableByID, &DelDataByLocalByTableByID)
        .method(TCheckOutRule::GetDataForUpLoadByServerByTable, &GetDataForUpLoadByServerByTable)
        .method(TCheckOutRule::SeverIsMiddleWare, &SeverIsMiddleWare)
        .notSupported(TCheckOutRule::DelLocalDataByReceiveID)
        .notSupported(TCheckOutRule::GetCheckOutPaymentInfoByPackage)
        .notSupported(TCheckOutRule::GetCheckOutPaymentTotalInfoByPackage)
        .method(TCheckOutRule::UpDateCheckOutType, &UpDateCheckOutType)
        .method(TCheckOutRule::GetLastCheckOutDateTime, &GetLastCheckOutDateTime)
        .notSupported(TCheckOutRule::IsHavePriorCheckOut)
        .method(TCheckOutRule::SaveImprestDelta, &SaveImprestDelta)
        .notSupported(TCheckOutRule::CheckWeiXinPayWord)
        .notSupported(TCheckOutRule::SaveWeiXinPayToLoaclData)
        .method(TCheckOutRule::CreateLocalBillLog, &CreateLocalBillLog)
        .method(TCheckOutRule::GetCheckoutSHandbrandCount, &GetCheckoutSHandbrandCount)
        .method(TCheckOutRule::GetCheckoutHandBrands, &GetCheckoutHandBrands)
        .notSupported(TCheckOutRule::GetCheckoutByTimeCount)
        .method(TCheckOutRule::GetLocalById, &GetLocalById)
        .method(TCheckOutRule::GetLocalCheckoutPaymentByCheckoutId,
                &GetLocalCheckoutPaymentByCheckoutId);
    registerCheckOutReadRule(d);
    registerCheckOutSaveRule(d);
}
