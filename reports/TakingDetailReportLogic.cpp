/*
 * Makes the report window's one server read, on the calling thread, and recognises ".fr3"
 * templates by name.
 */
#include "TakingDetailReportLogic.h"

#include "DateTime.h"
#include "proxies/BusinessReportRuleClient.h"

OleVariant TTakingDetailReportLogic::Read(const TRequest& aRequest)
{
    TBusinessReportRuleClient rule;
    return rule.GetConsumeAnalyse(TDateTime::fromDateTime(aRequest.start),
                                  TDateTime::fromDateTime(aRequest.end), aRequest.startTime,
                                  aRequest.endTime, aRequest.shops, QString(), true,
                                  IsTotal(aRequest.checkedShops));
}

bool TTakingDetailReportLogic::IsFr3(const QString& aFileName)
{
    // No dot is looked for: "Day.FR3" matches, and a name shorter than three characters is
    // compared whole.
    return aFileName.right(3).toLower() == QStringLiteral("fr3");
}
