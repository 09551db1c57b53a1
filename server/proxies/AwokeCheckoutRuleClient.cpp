/*
 * Forwards the reading and saving of checkout requests to call() with TAwokeCheckoutRule
 * descriptors, adding no checks or state.
 */
#include "AwokeCheckoutRuleClient.h"

#include "methods/AwokeCheckoutRuleMethods.h"

QString TAwokeCheckoutRuleClient::ServerClassName() const
{
    return TAwokeCheckoutRule::Class.toString();
}

OleVariant TAwokeCheckoutRuleClient::GetAwokeData(const QString& aShopID)
{
    return call(TAwokeCheckoutRule::GetAwokeData, aShopID);
}

OleVariant TAwokeCheckoutRuleClient::GetAwokeDataByReceiveID(const QString& aReceiveID)
{
    return call(TAwokeCheckoutRule::GetAwokeDataByReceiveID, aReceiveID);
}

// The shop comes before the dates here, the reverse of the usual order in the other rule clients.
OleVariant TAwokeCheckoutRuleClient::GetAllData(const QString& aShopID, const QString& aStartDate,
                                                const QString& aEndDate)
{
    return call(TAwokeCheckoutRule::GetAllData, aShopID, aStartDate, aEndDate);
}

// Success or failure is told only in oErrorCount and oMessage.
void TAwokeCheckoutRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TAwokeCheckoutRule::Save, aDelta, oErrorCount, oMessage);
}
