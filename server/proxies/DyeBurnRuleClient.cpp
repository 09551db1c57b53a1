/*
 * Relays data card requests to the server class TDyeBurnRule, one call() for each method, with the
 * arguments passed on unchecked and in declared order.
 */
#include "DyeBurnRuleClient.h"

#include "methods/DyeBurnRuleMethods.h"

QString TDyeBurnRuleClient::ServerClassName() const
{
    return TDyeBurnRule::Class.toString();
}

OleVariant TDyeBurnRuleClient::GetRizivByBetweenDate(const QString& aStartDate,
                                                     const QString& aEndDate,
                                                     const QString& aShopID)
{
    // Start, end and shop are all strings, so a wrong order compiles. GetByBetweenDate takes the
    // same three, and only the entry named here selects the birthday search.
    return call(TDyeBurnRule::GetRizivByBetweenDate, aStartDate, aEndDate, aShopID);
}

OleVariant TDyeBurnRuleClient::GetByAutoID(int aAutoID)
{
    return call(TDyeBurnRule::GetByAutoID, aAutoID);
}

OleVariant TDyeBurnRuleClient::GetByBetweenDate(const QString& aStartDate, const QString& aEndDate,
                                                const QString& aShopID)
{
    return call(TDyeBurnRule::GetByBetweenDate, aStartDate, aEndDate, aShopID);
}

void TDyeBurnRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TDyeBurnRule::Save, aDelta, oErrorCount, oMessage);
}

bool TDyeBurnRuleClient::DeleteByAutoID(int aAutoID, QString& oMessage)
{
    return call(TDyeBurnRule::DeleteByAutoID, aAutoID, oMessage);
}
