/*
 * Builds and fills wage check records in a client dataset, and passes these and the day report's
 * field structure to the server through a temporary proxy per call. A caller builds the dataset
 * once, appends checks, and hands its change log to SaveChecks. Nothing is kept here between
 * calls.
 */
#include "WageCheckLogic.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/CheckDeductRuleClient.h"
#include "proxies/DayReportRuleClient.h"

using namespace Qt::StringLiterals;

namespace WageCheck {

QString NewId(int aTable, const QString& aShopId)
{
    return TAutoIDRuleClient().GetNewStringIDByShop(aTable, aShopId);
}

void BuildCheckDeduct(TClientDataSet& aChecks)
{
    // Old fields and definitions are dropped first, so a dataset that already has columns can be
    // rebuilt without defining them twice.
    aChecks.Close();
    aChecks.ClearFields();
    aChecks.FieldDefs().clear();
    aChecks.AddFieldDef(u"F_ID"_s, ftWideString, 20);
    aChecks.AddFieldDef(u"F_WorkerID"_s, ftWideString, 30);
    aChecks.AddFieldDef(u"F_Deduct"_s, ftCurrency);
    aChecks.AddFieldDef(u"F_DateTime"_s, ftDateTime);
    aChecks.AddFieldDef(u"F_ShopId"_s, ftWideString, 10);
    aChecks.AddFieldDef(u"F_CheckDateTime"_s, ftDateTime);
    aChecks.AddFieldDef(u"F_Remark"_s, ftWideString, 250);
    aChecks.CreateDataSet();
}

void AppendCheck(TClientDataSet& aChecks, const QString& aId, const QString& aArchivesId,
                 const QString& aDeduct, const QString& aDateTime, const QString& aShopId,
                 const QDateTime& aCheckedAt)
{
    // Both texts are parsed before Append, so a bad one throws without leaving a half-filled
    // record in the dataset.
    const std::optional<Currency> amount = Currency::parse(aDeduct);
    if (!amount)
        throw EConvertError(u"'%1' 不是有效的金额"_s.arg(aDeduct));
    // Outer blanks are dropped, but the full pattern is required: "2024-05-01 09:30:00" passes,
    // while "2024-05-01" alone throws.
    const QDateTime at = QDateTime::fromString(aDateTime.trimmed(), u"yyyy-MM-dd HH:mm:ss"_s);
    if (!at.isValid())
        throw EConvertError(u"'%1' 不是有效的日期时间"_s.arg(aDateTime));
    aChecks.Append();
    aChecks.FieldByName(u"F_ID"_s)->SetAsString(aId);
    aChecks.FieldByName(u"F_WorkerID"_s)->SetAsString(aArchivesId);
    aChecks.FieldByName(u"F_Deduct"_s)->SetAsCurrency(*amount);
    aChecks.FieldByName(u"F_DateTime"_s)->SetAsDateTime(TDateTime::fromDateTime(at));
    aChecks.FieldByName(u"F_ShopId"_s)->SetAsString(aShopId);
    aChecks.FieldByName(u"F_CheckDateTime"_s)->SetAsDateTime(TDateTime::fromDateTime(aCheckedAt));
    aChecks.Post();
}

void SaveChecks(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    // The outcome comes back in oErrorCount and oMessage, so the caller has to look at them after
    // the call.
    TCheckDeductRuleClient().Save(aDelta, oErrorCount, oMessage);
}

OleVariant Structure(const QString& aShopId, const QString& aTableName)
{
    return TDayReportRuleClient().GetDayReportStructure(aShopId, aTableName);
}

void SaveStructure(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    TDayReportRuleClient().SaveDayReportStructure(aDelta, oErrorCount, oMessage);
}

QStringList Offered(const QStringList& aNames, const QString& aFilter)
{
    if (aFilter.isEmpty())
        return aNames;
    QStringList out;
    // A match may sit anywhere in the name, and the order of aNames is kept.
    for (const QString& n : aNames)
        if (n.contains(aFilter, Qt::CaseSensitive))
            out << n;
    return out;
}

QString Joined(const QStringList& aChosen)
{
    QStringList names;
    // Skipping empty names avoids doubled commas: "A", "" and "B" give "A,B". With nothing left
    // the result is empty.
    for (const QString& n : aChosen)
        if (!n.isEmpty())
            names << n;
    return names.join(u',');
}

} // namespace WageCheck
