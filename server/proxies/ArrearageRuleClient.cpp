#include "ArrearageRuleClient.h"

#include "methods/ArrearageRuleMethods.h"

QString TArrearageRuleClient::ServerClassName() const
{
    return TArrearageRule::Class.toString();
}

OleVariant TArrearageRuleClient::GetAwokeVArrearageByShopID(const QString& aStartDate,
                                                            const QString& aEndDate,
                                                            const QString& aShopID)
{
    return call(TArrearageRule::GetAwokeVArrearageByShopID, aStartDate, aEndDate, aShopID);
}
