#include "AccountDetailRuleClient.h"

#include "methods/AccountDetailRuleMethods.h"

QString TAccountDetailRuleClient::ServerClassName() const
{
    return TAccountDetailRule::Class.toString();
}

OleVariant TAccountDetailRuleClient::GetByAutoID(int aAutoID)
{
    return call(TAccountDetailRule::GetByAutoID, aAutoID);
}

OleVariant TAccountDetailRuleClient::GetVByBetweenDate(const QString& aStartDate,
                                                       const QString& aEndDate,
                                                       const QString& aShopID)
{
    return call(TAccountDetailRule::GetVByBetweenDate, aStartDate, aEndDate, aShopID);
}

void TAccountDetailRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TAccountDetailRule::Save, aDelta, oErrorCount, oMessage);
}

Currency TAccountDetailRuleClient::GetAVGAmountByDate(const QString& aDate, const QString& aShopID)
{
    return call(TAccountDetailRule::GetAVGAmountByDate, aDate, aShopID);
}

Currency TAccountDetailRuleClient::GetSumAmountByAVGDate(const QString& aDate,
                                                         const QString& aShopID)
{
    return call(TAccountDetailRule::GetSumAmountByAVGDate, aDate, aShopID);
}
