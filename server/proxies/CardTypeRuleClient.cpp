#include "CardTypeRuleClient.h"

#include "methods/CardTypeRuleMethods.h"

OleVariant TCardTypeRuleClient::GetVAll(bool aIsReGet)
{
    return call(TCardTypeRule::GetVAll, aIsReGet);
}

OleVariant TCardTypeRuleClient::GetVCardTypeByTimeAll(bool aIsReGet)
{
    return call(TCardTypeRule::GetVCardTypeByTimeAll, aIsReGet);
}

QString TCardTypeRuleClient::ServerClassName() const
{
    return TCardTypeRule::Class.toString();
}

OleVariant TCardTypeRuleClient::GetByID(const QString& aID)
{
    return call(TCardTypeRule::GetByID, aID);
}

OleVariant TCardTypeRuleClient::GetCardTypeByTimeByID(const QString& aID)
{
    return call(TCardTypeRule::GetCardTypeByTimeByID, aID);
}

void TCardTypeRuleClient::Save(const OleVariant& aDelta, const OleVariant& aDetailDelta,
                               const OleVariant& aPackageDelta,
                               const OleVariant& aPackageTicketDelta, int& oErrorCount,
                               QString& oMessage)
{
    call(TCardTypeRule::Save, aDelta, aDetailDelta, aPackageDelta, aPackageTicketDelta, oErrorCount,
         oMessage);
}

bool TCardTypeRuleClient::DeleteByID(const QString& aID, QString& oMessage)
{
    return call(TCardTypeRule::DeleteByID, aID, oMessage);
}

OleVariant TCardTypeRuleClient::GetByState(int aState)
{
    return call(TCardTypeRule::GetByState, aState);
}

OleVariant TCardTypeRuleClient::GetVCardTypeByTicketAll(bool aIsReGet)
{
    return call(TCardTypeRule::GetVCardTypeByTicketAll, aIsReGet);
}
