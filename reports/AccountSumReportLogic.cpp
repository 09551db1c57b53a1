/*
 * Puts the period in order, fetches the totals and loads them into a dataset, with no state kept
 * between the calls.
 */
#include "AccountSumReportLogic.h"

#include "ReportFrameLogic.h"

#include "dataset/ClientDataSet.h"
#include "proxies/AccountDetailRuleClient.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

TAccountSumReportLogic::TPeriod TAccountSumReportLogic::Period(const QString& aStart,
                                                               const QString& aEnd)
{
    const QString f = TReportFrameLogic::DateTimeFormat;
    const QDateTime start = QDateTime::fromString(aStart, f);
    const QDateTime end = QDateTime::fromString(aEnd, f);
    // Swaps only when both texts parse. If either does not, both go on unchanged and in the order
    // given; equal times stay as they are too.
    if (start.isValid() && end.isValid() && start > end)
        return {aEnd, aStart};
    return {aStart, aEnd};
}

OleVariant TAccountSumReportLogic::Fetch(const QString& aStart, const QString& aEnd,
                                         const QString& aShops)
{
    return TAccountDetailRuleClient().GetSumByBetweenDate(aStart, aEnd, aShops);
}

void TAccountSumReportLogic::Fill(TClientDataSet& aTarget, const OleVariant& aAnswer)
{
    aTarget.Close();
    if (aAnswer.isPacket()) {
        aTarget.SetData(aAnswer);
    } else {
        // Fields and definitions of an earlier answer are cleared first, or the four below would
        // be added to them.
        aTarget.ClearFields();
        aTarget.FieldDefs().clear();
        aTarget.AddFieldDef(u"F_ACCOUNTTYPEID"_s, ftString, 10, true);
        aTarget.AddFieldDef(u"F_ACCOUNTTYPENAME"_s, ftString, 50);
        aTarget.AddFieldDef(u"F_TYPE"_s, ftString, 10, true);
        aTarget.AddFieldDef(u"F_SUM"_s, ftCurrency, 0, true);
        aTarget.CreateDataSet();
    }
    // Either branch may leave the dataset closed or open; callers get it open.
    if (!aTarget.Active())
        aTarget.Open();
}
