// The workers' expense and talk records, the talk templates and the walk-away records of the
// back office. The reminder reads (GetDataByAwoke and the counters') are AwokeReadRules'.

#include "BackOfficeReads.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ExpensesRuleMethods.h"
#include "methods/FlowAwayRuleMethods.h"
#include "methods/TalkRuleMethods.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "DateTime.h"

#include <QSqlQuery>

#include <map>

using namespace Qt::StringLiterals;

namespace worker_record_rules {
namespace {

using T = CatalogueFieldType;

// A worker's records (archive number) in a period of entry dates; empty dates: all of them.
OleVariant byWorker(ServerContext& ctx, const QString& aTable, const QString& aWorkerID,
                    const QString& aStartDate, const QString& aEndDate)
{
    // The archive number is bound first because its placeholder stands first in the condition;
    // periodWhere gets the same list afterwards, for the values of its own placeholders. Swapping
    // the two halves of the text without the binds would compare the worker with a date.
    QVariantList binds{aWorkerID.trimmed()};
    const QString period =
        BackOffice::periodWhere(ctx.store, u"F_DATE"_s, T::Date, aStartDate, aEndDate, binds);
    return BackOffice::tableRows(ctx, aTable, u"F_WORKERID = ? AND "_s + period, binds,
                                 u"F_DATE, F_AUTOID"_s);
}

// The records of the chosen shops in a period, for T_EXPENSES and T_TALK alike, so both tables
// need F_DATE, F_SHOPID and F_AUTOID. The caller hands in its own RPC method because shopWhere
// reads the shop argument together with that method's description.
OleVariant byShops(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& aTable,
                   const QString& aShopID, const QString& aStartDate, const QString& aEndDate)
{
    QVariantList binds;
    const QString period =
        BackOffice::periodWhere(ctx.store, u"F_DATE"_s, T::Date, aStartDate, aEndDate, binds);
    // Called after periodWhere, as the condition below puts the period before the shops: both
    // calls share one bind list, and the order of the calls has to stay the order of the texts.
    const QString shops = BackOffice::shopWhere(aMethod, u"F_SHOPID"_s, aShopID, binds);
    return BackOffice::tableRows(ctx, aTable, period + u" AND "_s + shops, binds,
                                 u"F_DATE, F_AUTOID"_s);
}

bool deleteRecord(ServerContext& ctx, const QString& aTable, int aAutoID)
{
    // The delete RPCs answer only a bool, so the text deleteByKey hands back ends here and the
    // station learns no more than success or failure.
    QString message;
    return BackOffice::deleteByKey(ctx, aTable, u"F_AUTOID"_s, aAutoID, message);
}

OleVariant ExpensesGetDataByWorkerID(ServerContext& ctx, const QString& aWorkerID,
                                     const QString& aStartDate, const QString& aEndDate)
{
    return byWorker(ctx, u"T_EXPENSES"_s, aWorkerID, aStartDate, aEndDate);
}

OleVariant ExpensesGetDataByAutoID(ServerContext& ctx, int aAutoID)
{
    // The lookup goes by F_AUTOID alone: neither a shop nor a period takes part in the condition.
    return BackOffice::tableRows(ctx, u"T_EXPENSES"_s, u"F_AUTOID = ?"_s, {aAutoID});
}

OleVariant ExpensesGetDataByShopID(ServerContext& ctx, const QString& aShopID,
                                   const QString& aStartDate, const QString& aEndDate)
{
    return byShops(ctx, TExpensesRule::GetDataByShopID, u"T_EXPENSES"_s, aShopID, aStartDate,
                   aEndDate);
}

bool ExpensesDelDataByAutoID(ServerContext& ctx, int aAutoID)
{
    return deleteRecord(ctx, u"T_EXPENSES"_s, aAutoID);
}

void ExpensesSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_EXPENSES"_s, aDelta, oErrorCount, oMessage);
}

OleVariant TalkGetDataByWorkerID(ServerContext& ctx, const QString& aWorkerID,
                                 const QString& aStartDate, const QString& aEndDate)
{
    return byWorker(ctx, u"T_TALK"_s, aWorkerID, aStartDate, aEndDate);
}

OleVariant TalkGetDataByAutoID(ServerContext& ctx, int aAutoID)
{
    return BackOffice::tableRows(ctx, u"T_TALK"_s, u"F_AUTOID = ?"_s, {aAutoID});
}

OleVariant TalkGetDataByShopID(ServerContext& ctx, const QString& aShopID,
                               const QString& aStartDate, const QString& aEndDate)
{
    return byShops(ctx, TTalkRule::GetDataByShopID, u"T_TALK"_s, aShopID, aStartDate, aEndDate);
}

bool TalkDelDataByAutoID(ServerContext& ctx, int aAutoID)
{
    return deleteRecord(ctx, u"T_TALK"_s, aAutoID);
}

void TalkSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_TALK"_s, aDelta, oErrorCount, oMessage);
}

// The detail rows of all talk templates: no condition and no binds are given, so no shop narrows
// them. Sorting by F_TALKTYPEID first keeps the rows of one talk type together.
OleVariant GetTemplateDetailData(ServerContext& ctx)
{
    return BackOffice::tableRows(ctx, u"T_TALKTEMPLATEDETAIL"_s, {}, {},
                                 u"F_TALKTYPEID, F_AUTOID"_s);
}

void TemplateDataSave(ServerContext& ctx, const OleVariant& aTemplateDetailDelta, int& oErrorCount,
                      QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_TALKTEMPLATEDETAIL"_s, aTemplateDetailDelta, oErrorCount,
                         oMessage);
}

// Walk-aways ----------------------------------------------------------------------------------

OleVariant FlowGetAllDataByDate(ServerContext& ctx, const QString& aShopID,
                                const QString& aStartDate, const QString& aEndDate)
{
    QVariantList binds;
    const QString period =
        BackOffice::periodWhere(ctx.store, u"F_DATE"_s, T::Date, aStartDate, aEndDate, binds);
    const QString shops =
        BackOffice::shopWhere(TFlowAwayRule::GetAllDataByDate, u"F_SHOPID"_s, aShopID, binds);
    // Walk-aways of one day follow their time, and those of the same time their F_ID, so the order
    // stays the same from one read to the next.
    return BackOffice::tableRows(ctx, u"T_FLOWAWAY"_s, period + u" AND "_s + shops, binds,
                                 u"F_DATE, F_TIME, F_ID"_s);
}

// The key is text here, unlike the integer F_AUTOID of the expense and talk records, hence the
// trim before it is bound.
OleVariant FlowGetByID(ServerContext& ctx, const QString& aID)
{
    return BackOffice::tableRows(ctx, u"T_FLOWAWAY"_s, u"F_ID = ?"_s, {aID.trimmed()});
}

void FlowSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg)
{
    BackOffice::saveOnly(ctx, u"T_FLOWAWAY"_s, aDelta, oErrorCount, oErrorMsg);
}

// Records and persons of a quoted shop list and a period, summed by the key a row gives
// (its day, or its hour), in the key's order.
template <class Key>
OleVariant flowTotals(ServerContext& ctx, const ShopChoice& aShops, const QString& aStartDate,
                      const QString& aEndDate, const CatalogueField& aKeyField,
                      Key (*aKeyOf)(const StoreDriver&, const QVariant& day, const QVariant& time),
                      QVariant (*aStored)(const StoreDriver&, const Key&))
{
    QVariantList binds;
    const QString period =
        BackOffice::periodWhere(ctx.store, u"F_DATE"_s, T::Date, aStartDate, aEndDate, binds);
    const QString shops = aShops.condition(u"F_SHOPID"_s, binds);
    // Reads single records and leaves the grouping to the loop below, since the key comes from
    // aKeyOf and not from a column. The loop takes the columns by position: 0 the day, 1 the time,
    // 2 the persons.
    QSqlQuery q = ctx.store.exec(u"SELECT F_DATE, F_TIME, F_AMOUNT FROM T_FLOWAWAY WHERE "_s +
                                     period + u" AND "_s + shops,
                                 binds);
    // Key to (records, persons). The map's ordering of its keys is what sorts the report; a day or
    // hour without a record gets no row, not a row of zeros.
    std::map<Key, std::pair<int, int>> totals;
    const StoreDriver& driver = ctx.store.driver();
    while (q.next()) {
        // The first record of a key creates its pair as 0 and 0. Two records of hour 14 with
        // F_AMOUNT 2 and 3 end as count 2, persons 5; a null F_AMOUNT adds to the count but no
        // person.
        auto& [count, persons] = totals[aKeyOf(driver, q.value(0), q.value(1))];
        ++count;
        persons += q.value(2).toInt();
    }
    // The order of these fields must match the cells of each row built below: key, count, persons.
    const CatalogueField fields[] = {aKeyField, queryTyped(u"F_COUNT", T::Integer),
                                     queryTyped(u"F_HUMAN", T::Integer)};
    QList<QVariantList> rows;
    for (const auto& [key, total] : totals)
        rows << QVariantList{aStored(driver, key), total.first, total.second};
    return rowsPacket(driver, fields, rows);
}

QDate flowDay(const StoreDriver&, const QVariant& aDay, const QVariant&)
{
    return storedDateTime(aDay).date();
}

// Turns the grouped day back into the driver's stored form of a date, the counterpart of the
// reading in flowDay.
QVariant flowStoredDay(const StoreDriver& aDriver, const QDate& aDay)
{
    return storeValue(aDriver, OleVariant(TDateTime::fromDate(aDay)), T::Date);
}

// The hour a record counts under: 14:35 gives 14. A record without a time goes to hour 0, together
// with those from 00:00 to 00:59.
int flowHour(const StoreDriver& aDriver, const QVariant&, const QVariant& aTime)
{
    const OleVariant t = storeRead(aDriver, aTime, T::Time);
    return t.isNull() ? 0 : t.toDateTime().toDateTime().time().hour();
}

// The hour is a plain number and needs no conversion. It is taken by reference only to fit the
// aStored parameter of flowTotals.
QVariant flowStoredHour(const StoreDriver&, const int& aHour)
{
    return aHour;
}

OleVariant FlowGetReportDataByDay(ServerContext& ctx, const QString& aShopID,
                                  const QString& aStartDate, const QString& aEndDate)
{
    return flowTotals<QDate>(ctx, readShops(TFlowAwayRule::GetReportDataByDay, aShopID), aStartDate,
                             aEndDate, queryTyped(u"F_DATE", T::Date), &flowDay, &flowStoredDay);
}

// Adds up the same hour across all days of the period: 14:05 on one day and 14:50 on the next both
// fall in row 14. The F_TIME field of this packet holds that hour as a small integer, not a time
// of day.
OleVariant FlowGetReportDataByHour(ServerContext& ctx, const QString& aShopID,
                                   const QString& aStartDate, const QString& aEndDate)
{
    return flowTotals<int>(ctx, readShops(TFlowAwayRule::GetReportDataByHour, aShopID), aStartDate,
                           aEndDate, queryTyped(u"F_TIME", T::SmallInt), &flowHour,
                           &flowStoredHour);
}

} // namespace
} // namespace worker_record_rules

// The handlers above have internal linkage, so this function is their way out to the dispatcher: a
// new one stays unreachable until it is listed here.
void registerWorkerRecordRules(RpcDispatcher& d)
{
    using namespace worker_record_rules;
    // Each entry ties a method description to its handler, whose parameters have to fit it. The
    // two DelDataByDate methods have no handler and are declared as not supported.
    ServerClass(d)
        .method(TExpensesRule::GetDataByWorkerID, &ExpensesGetDataByWorkerID)
        .method(TExpensesRule::GetDataByAutoID, &ExpensesGetDataByAutoID)
        .method(TExpensesRule::GetDataByShopID, &ExpensesGetDataByShopID)
        .method(TExpensesRule::DelDataByAutoID, &ExpensesDelDataByAutoID)
        .notSupported(TExpensesRule::DelDataByDate)
        .method(TExpensesRule::Save, &ExpensesSave)
        .method(TTalkRule::GetDataByWorkerID, &TalkGetDataByWorkerID)
        .method(TTalkRule::GetDataByAutoID, &TalkGetDataByAutoID)
        .method(TTalkRule::GetDataByShopID, &TalkGetDataByShopID)
        .method(TTalkRule::DelDataByAutoID, &TalkDelDataByAutoID)
        .notSupported(TTalkRule::DelDataByDate)
        .method(TTalkRule::Save, &TalkSave)
        .method(TTalkRule::GetTemplateDetailData, &GetTemplateDetailData)
        .method(TTalkRule::TemplateDataSave, &TemplateDataSave)
        .method(TFlowAwayRule::GetAllDataByDate, &FlowGetAllDataByDate)
        .method(TFlowAwayRule::GetByID, &FlowGetByID)
        .method(TFlowAwayRule::Save, &FlowSave)
        .method(TFlowAwayRule::GetReportDataByDay, &FlowGetReportDataByDay)
        .method(TFlowAwayRule::GetReportDataByHour, &FlowGetReportDataByHour);
}
