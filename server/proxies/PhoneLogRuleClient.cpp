/*
 * Forwards the reads, the save and the delete of the phone log through the inherited call, with a
 * descriptor of TPhoneLogRule choosing the server method.
 */
#include "PhoneLogRuleClient.h"

#include "methods/PhoneLogRuleMethods.h"

QString TPhoneLogRuleClient::ServerClassName() const
{
    return TPhoneLogRule::Class.toString();
}

OleVariant TPhoneLogRuleClient::GetByShopIDBetweenDate(const QString& aID,
                                                       const QString& aStartDate,
                                                       const QString& aEndDate)
{
    return call(TPhoneLogRule::GetByShopIDBetweenDate, aID, aStartDate, aEndDate);
}

void TPhoneLogRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TPhoneLogRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TPhoneLogRuleClient::GetStruct()
{
    return call(TPhoneLogRule::GetStruct);
}

// The request carries two dates and no shop id, unlike GetByShopIDBetweenDate, so nothing sent
// from here limits the deletion to one shop.
bool TPhoneLogRuleClient::DeleteByBetween(const QString& aStartDate, const QString& aEndDate,
                                          QString& oMessage)
{
    return call(TPhoneLogRule::DeleteByBetween, aStartDate, aEndDate, oMessage);
}
