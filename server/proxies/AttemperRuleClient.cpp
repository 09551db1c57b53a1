/*
 * Forwards each typed method to call(), naming the server method by a descriptor from
 * TAttemperRule and passing the arguments in the declared order. Results come back as the method's
 * own return type, and out arguments are the caller's variables handed straight on. Nothing is
 * checked, changed or stored on the way, so empty or odd values reach call() as given.
 */
#include "AttemperRuleClient.h"

#include "methods/AttemperRuleMethods.h"

QString TAttemperRuleClient::ServerClassName() const
{
    return TAttemperRule::Class.toString();
}

OleVariant TAttemperRuleClient::GetByAutoID(int aAutoID)
{
    return call(TAttemperRule::GetByAutoID, aAutoID);
}

OleVariant TAttemperRuleClient::GetByID(const QString& aID)
{
    return call(TAttemperRule::GetByID, aID);
}

// The bounds here are months and in GetVByBetweenDate dates, but both are plain strings, so the
// compiler won't catch one passed for the other.
OleVariant TAttemperRuleClient::GetVByBetweenMonth(const QString& aStartMonth,
                                                   const QString& aEndMonth, const QString& aShopID)
{
    return call(TAttemperRule::GetVByBetweenMonth, aStartMonth, aEndMonth, aShopID);
}

OleVariant TAttemperRuleClient::GetVByBetweenDate(const QString& aStartDate,
                                                  const QString& aEndDate, const QString& aShopID)
{
    return call(TAttemperRule::GetVByBetweenDate, aStartDate, aEndDate, aShopID);
}

// The three deltas go in one call and share a single oErrorCount and oMessage, so the caller isn't
// told through them separately how each delta fared.
void TAttemperRuleClient::Save(const OleVariant& aDelta, const OleVariant& aDetailDelta,
                               const OleVariant& aDataUpLoadLogDelta, int& oErrorCount,
                               QString& oMessage)
{
    call(TAttemperRule::Save, aDelta, aDetailDelta, aDataUpLoadLogDelta, oErrorCount, oMessage);
}

bool TAttemperRuleClient::DeleteByAutoID(int aAutoID, QString& oMessage)
{
    return call(TAttemperRule::DeleteByAutoID, aAutoID, oMessage);
}

bool TAttemperRuleClient::UpdateTransmitGroupByIDStr(const QString& aAutoIDStr,
                                                     const QString& aTransmitGroup)
{
    return call(TAttemperRule::UpdateTransmitGroupByIDStr, aAutoIDStr, aTransmitGroup);
}
