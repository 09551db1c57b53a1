/*
 * Packs the changes of several tables into one dataset whose rows pair a table name with that
 * table's delta. GetConsume and AppendTables load a change set into a dataset of their own, append
 * a row per non-null delta and return the packet, or null when there is nothing to send. The
 * registered dataset is shared state, but it serves only as the template for the empty structure.
 */
#include "GetSaveAllRule.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

TClientDataSet* gSaveDataSet = nullptr; // not owned

const QString kSaveLayout = u"F_Table S50*, F_Delta B*"_s;

// CreateDataSet leaves no rows, so anything cdsSave held is dropped. Data must be taken before the
// last Close, while the dataset is still open.
OleVariant emptySaveStructure(TClientDataSet& cdsSave)
{
    cdsSave.Close();
    cdsSave.CreateDataSet();
    OleVariant data = cdsSave.Data();
    cdsSave.Close();
    return data;
}

} // namespace

// Only the pointer is kept, so the owner must clear it before the dataset goes away;
// GetSaveStructure would still use it otherwise.
void TGetSaveAllRule::SetSaveDataSet(TClientDataSet* cdsSave)
{
    gSaveDataSet = cdsSave;
}

OleVariant TGetSaveAllRule::GetSaveStructure()
{
    if (gSaveDataSet)
        return emptySaveStructure(*gSaveDataSet);
    TClientDataSet cdsSave(u"cdsSave"_s);
    cdsSave.AddFields(parseFieldDefs(kSaveLayout));
    return emptySaveStructure(cdsSave);
}

OleVariant TGetSaveAllRule::GetCustomSaveStructure()
{
    TClientDataSet cds;
    cds.AddFieldDef(u"F_Table"_s, ftString, 50);
    cds.AddFieldDef(u"F_Delta"_s, ftBlob);
    cds.AddFieldDef(u"F_OPERATION"_s, ftInteger);
    cds.CreateDataSet();
    return cds.Data();
}

OleVariant TGetSaveAllRule::GetConsume(
    const OleVariant& aConsuemDelta, const OleVariant& aConsuemWorkerDetla,
    const OleVariant& aWorkerQueueStatistics, const OleVariant& aWorkerQueueStatisticsHistory,
    const OleVariant& aReceiveDelta, const OleVariant& aVirtualStatisticsDelta,
    const OleVariant& aSynBusinessDelta, const OleVariant& aDestineDelta,
    const OleVariant& aTicketDelta, const OleVariant& aBathAmountDelta,
    const OleVariant& aOverNightAmountDelta, const OleVariant& aExpenseCardDelta,
    const OleVariant& aOnlineECouponDelta)
{
    // Arguments are matched to table names here, and this order becomes the row order. The
    // pointers avoid copying the packets and stay valid because the arguments outlive this array.
    const std::pair<const OleVariant*, QString> parts[] = {
        {&aConsuemDelta, u"T_CONSUME"_s},
        {&aConsuemWorkerDetla, u"T_CONSUMEWORKER"_s},
        {&aWorkerQueueStatistics, u"T_WORKERQUEUESTATISTICS"_s},
        {&aWorkerQueueStatisticsHistory, u"T_WORKERQUEUESTATISTICS_H"_s},
        {&aReceiveDelta, u"T_RECEIVE"_s},
        {&aVirtualStatisticsDelta, u"T_VIRTUALSTATISTICS"_s},
        {&aSynBusinessDelta, u"T_SYN_BUSINESS_M"_s},
        {&aDestineDelta, u"T_DESTINE"_s},
        {&aTicketDelta, u"T_TICKET"_s},
        {&aBathAmountDelta, u"T_BathAmount"_s},
        {&aOverNightAmountDelta, u"T_OverNightAmount"_s},
        {&aExpenseCardDelta, u"T_ExpenseCard"_s},
        {&aOnlineECouponDelta, u"T_ONLINEECoupon"_s},
    };
    TClientDataSet cds;
    cds.SetData(GetSaveStructure());
    cds.Open();
    for (const auto& [packet, table] : parts) {
        if (packet->isNull())
            continue;
        cds.Append();
        cds.FieldByName(u"F_Table")->SetAsString(table);
        cds.FieldByName(u"F_Delta")->SetValue(*packet);
        cds.Post();
    }
    // The rows appended above are the only changes, so a count of 0 means that all packets were
    // null.
    if (cds.ChangeCount() > 0)
        return cds.Data();
    return OleVariant();
}

OleVariant TGetSaveAllRule::AppendTables(const OleVariant& aSaveAll,
                                         const QList<std::pair<QString, OleVariant>>& aRows)
{
    TClientDataSet cds;
    cds.SetData(aSaveAll.isNull() ? GetSaveStructure() : aSaveAll);
    cds.Open();
    for (const auto& [table, delta] : aRows) {
        if (delta.isNull())
            continue;
        cds.Append();
        cds.FieldByName(u"F_Table"_s)->SetAsString(table);
        cds.FieldByName(u"F_Delta"_s)->SetValue(delta);
        cds.Post();
    }
    // Rows that came in with aSaveAll count too: two of them and only null deltas in aRows still
    // give a packet with those two.
    if (cds.IsEmpty())
        return OleVariant();
    return cds.Data();
}

OleVariant BuildUserLogDelta(const QString& aTableName, const QString& aUserName,
                             const QString& aOperation, const QString& aRemark)
{
    Q_UNUSED(aTableName);
    TClientDataSet cds;
    cds.AddFieldDef(u"F_USERNAME"_s, ftString, 50);
    cds.AddFieldDef(u"F_OPERATION"_s, ftString, 150);
    cds.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    cds.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    cds.AddFieldDef(u"F_REMARK"_s, ftString, 8000);
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName(u"F_USERNAME")->SetAsString(aUserName);
    cds.FieldByName(u"F_OPERATION")->SetAsString(aOperation);
    cds.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    // With no shop set, the field is left unassigned instead of being given empty text.
    if (!gShopID.isEmpty())
        cds.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    cds.FieldByName(u"F_REMARK")->SetAsString(aRemark);
    cds.Post();
    if (cds.ChangeCount() == 0)
        return OleVariant();
    // Delta rather than Data, so the row travels as an insert to be applied.
    return cds.Delta();
}
