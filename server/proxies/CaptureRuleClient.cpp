#include "CaptureRuleClient.h"

#include "methods/CaptureRuleMethods.h"

QString TCaptureRuleClient::ServerClassName() const
{
    return TCaptureRule::Class.toString();
}

OleVariant TCaptureRuleClient::GetCapturesByTime(TDateTime aStartTime, TDateTime aEndTime)
{
    return call(TCaptureRule::GetCapturesByTime, aStartTime, aEndTime);
}

OleVariant TCaptureRuleClient::GetInfosByIDnType(const QString& aID, const QString& aType)
{
    return call(TCaptureRule::GetInfosByIDnType, aID, aType);
}
