#include "SMSRuleClient.h"

#include "methods/SMSRuleMethods.h"

void TSMSRuleClient::Save(const OleVariant& aFeeDelta, const OleVariant& aClientDelta,
                          int& oErrorCount, QString& oMessage)
{
    call(TSMSRule::Save, aFeeDelta, aClientDelta, oErrorCount, oMessage);
}

QString TSMSRuleClient::ServerClassName() const
{
    return TSMSRule::Class.toString();
}
