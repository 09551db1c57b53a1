#include "WorkerDimissionRuleClient.h"

#include "methods/WorkerDimissionRuleMethods.h"

QString TWorkerDimissionRuleClient::ServerClassName() const
{
    return TWorkerDimissionRule::Class.toString();
}

OleVariant TWorkerDimissionRuleClient::GetAwokeBetweenDate(const QString& aStartDate,
                                                           const QString& aEndDate)
{
    return call(TWorkerDimissionRule::GetAwokeBetweenDate, aStartDate, aEndDate);
}
