/*
 * Forwards reading, saving and deleting of the authorisation journal to the server class
 * TTempAccreditRule, without checks or state of its own. Reading and deleting take the same three
 * strings, start date, end date and then shop, so only the method name separates a query from a
 * removal.
 */
#include "TempAccreditRuleClient.h"

#include "methods/TempAccreditRuleMethods.h"

bool TTempAccreditRuleClient::DelDataByDate(const QString& aStartDate, const QString& aEndDate,
                                            const QString& aShopID)
{
    return call(TTempAccreditRule::DelDataByDate, aStartDate, aEndDate, aShopID);
}

OleVariant TTempAccreditRuleClient::GetDataByBetweenDate(const QString& aStartDate,
                                                         const QString& aEndDate,
                                                         const QString& aShopID)
{
    return call(TTempAccreditRule::GetDataByBetweenDate, aStartDate, aEndDate, aShopID);
}

void TTempAccreditRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TTempAccreditRule::Save, aDelta, oErrorCount, oMessage);
}

QString TTempAccreditRuleClient::ServerClassName() const
{
    return TTempAccreditRule::Class.toString();
}
