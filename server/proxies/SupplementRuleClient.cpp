#include "SupplementRuleClient.h"

#include "methods/SupplementRuleMethods.h"

TDateTime TSupplementRuleClient::GetLastSupplementDateTime(const QString& aShopID)
{
    return call(TSupplementRule::GetLastSupplementDateTime, aShopID);
}

QString TSupplementRuleClient::ServerClassName() const
{
    return TSupplementRule::Class.toString();
}
