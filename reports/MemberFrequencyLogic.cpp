#include "MemberFrequencyLogic.h"

#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/FlowAwayRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

using namespace Qt::StringLiterals;

OleVariant TMemberFrequencyLogic::DailyConsume(const QString& aStart, const QString& aEnd,
                                               const QString& aShops, const QString& aCard)
{
    return TClientRuleClient().GetClientDailyConsumeReport(aStart, aEnd, aShops, aCard.trimmed());
}

OleVariant TMemberFrequencyLogic::TimeConsume(const QString& aStart, const QString& aEnd,
                                              const QString& aShops, const QString& aCard)
{
    return TClientRuleClient().GetClientTimeConsumeReport(aStart, aEnd, aShops, aCard.trimmed());
}

OleVariant TMemberFrequencyLogic::ControlLog(int aDays)
{
    return TClientRuleClient().GetClientControlLogReport(aDays);
}

OleVariant TMemberFrequencyLogic::MonthSettlement(const QString& aShops, const QString& aStart,
                                                  const QString& aEnd)
{
    return TClientRuleClient().GetClientMonthSettlement(aShops, aStart, aEnd);
}

void TMemberFrequencyLogic::CreateSettlement(TClientDataSet& aRows)
{
    aRows.Close();
    aRows.ClearFields();
    aRows.FieldDefs().clear();
    aRows.AddFieldDef(u"F_ID"_s, ftString, 20);
    aRows.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    for (const QString& f : {u"F_OPENINGBALANCE"_s, u"F_SUPPLEMENTSUM"_s, u"F_CHECKOUTSUM"_s,
                             u"F_CARDCHANGE"_s, u"F_BALANCE"_s})
        aRows.AddFieldDef(f, ftCurrency);
    aRows.CreateDataSet();
}

OleVariant TMemberFrequencyLogic::Course(const QString& aStart, const QString& aEnd)
{
    return TClientRuleClient().GetVCourseByCheckDate(aStart, aEnd, QString());
}

QString TMemberFrequencyLogic::SmsNumbers(const QStringList& aShown)
{
    QStringList numbers;
    for (const QString& shown : aShown) {
        const QString n = shown.trimmed();
        // A masked number (the server's "*********") is no number to send to.
        if (n.isEmpty() || n.contains(u'*'))
            continue;
        numbers << n;
    }
    return numbers.join(u';');
}

QString TMemberFrequencyLogic::ShopMemo(const QStringList& aCheckedShopIDs)
{
    return aCheckedShopIDs.isEmpty() ? u"全部店"_s : aCheckedShopIDs.join(u',') + u"店"_s;
}

int TMemberFrequencyLogic::ShownRows(TClientDataSet& aRows)
{
    return aRows.Active() ? aRows.RecordCount() : 0;
}

TMemberFrequencyLogic::TFlowAway
TMemberFrequencyLogic::FlowAway(const QString& aShops, const QString& aStart, const QString& aEnd)
{
    TFlowAwayRuleClient proxy;
    TFlowAway out;
    out.ByDay = proxy.GetReportDataByDay(aShops, aStart, aEnd);
    out.ByHour = proxy.GetReportDataByHour(aShops, aStart, aEnd);
    return out;
}

OleVariant TMemberFrequencyLogic::EntryRows(const QString& aShops, const QString& aStart,
                                            const QString& aEnd)
{
    return TReceiveRuleClient().GetEntryStatisticData(aShops, aStart, aEnd);
}

TMemberFrequencyLogic::TEntryCounts TMemberFrequencyLogic::EntryCounts(const QString& aShops,
                                                                       const QString& aStart,
                                                                       const QString& aEnd)
{
    TEntryCounts c;
    TReceiveRuleClient().GetEntryStatisticCount(aShops, aStart, aEnd, c.EnterSum, c.EnterMan,
                                                c.EnterWomen, c.StaySum, c.StayMan, c.StayWomen);
    return c;
}

bool TMemberFrequencyLogic::EntryShown(const QDateTime& aEnter, bool aLeft, bool aEnterBox,
                                       bool aStayBox, const QDateTime& aStart,
                                       const QDateTime& aEnd)
{
    if (aEnterBox && aStayBox)
        return true;
    if (aEnterBox)
        return aEnter.isValid() && aEnter > aStart && aEnter < aEnd;
    if (aStayBox)
        return !aLeft;
    return true;
}

void TMemberFrequencyLogic::FilterEntries(TClientDataSet& aRows, bool aEnterBox, bool aStayBox,
                                          const QDateTime& aStart, const QDateTime& aEnd)
{
    aRows.SetFiltered(false);
    aRows.SetFilter(QString());
    if (aEnterBox == aStayBox) {
        aRows.OnFilterRecord = {};
        return;
    }
    aRows.OnFilterRecord = [aEnterBox, aStayBox, aStart, aEnd](TClientDataSet& ds, bool& accept) {
        const TField* enter = ds.FindField(u"F_EnterTime");
        const TField* leave = ds.FindField(u"F_LeaveTime");
        const QDateTime entered =
            enter && !enter->IsNull() ? enter->AsDateTime().toDateTime() : QDateTime();
        accept = EntryShown(entered, leave && !leave->IsNull(), aEnterBox, aStayBox, aStart, aEnd);
    };
    aRows.SetFiltered(true);
}
