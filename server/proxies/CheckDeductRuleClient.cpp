/*
 * Forwards calls to the server class TCheckDeductRule: a method passes the TCheckDeductRule member
 * of its own name and its arguments, in the order received, to call, and keeps nothing between
 * calls.
 */
#include "CheckDeductRuleClient.h"

#include "methods/CheckDeductRuleMethods.h"

QString TCheckDeductRuleClient::ServerClassName() const
{
    return TCheckDeductRule::Class.toString();
}

void TCheckDeductRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    // Save returns nothing, so the caller reads the outcome from oErrorCount and oMessage, which
    // go into call with whatever values they held before.
    call(TCheckDeductRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TCheckDeductRuleClient::GetAll(const QString& aStartTime, const QString& aEndTime,
                                          const QString& aWorkerId, const QString& aShopID)
{
    return call(TCheckDeductRule::GetAll, aStartTime, aEndTime, aWorkerId, aShopID);
}

OleVariant TCheckDeductRuleClient::GetAllForCount(const QString& aStartTime,
                                                  const QString& aEndTime, const QString& aShopID)
{
    return call(TCheckDeductRule::GetAllForCount, aStartTime, aEndTime, aShopID);
}

OleVariant TCheckDeductRuleClient::GetLastCheckDate(const QString& aStartTime,
                                                    const QString& aEndTime, const QString& aShopID)
{
    return call(TCheckDeductRule::GetLastCheckDate, aStartTime, aEndTime, aShopID);
}
