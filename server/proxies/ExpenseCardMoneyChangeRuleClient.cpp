/*
 * Relays the saving and the date search of card money changes to the server class
 * TExpenseCardMoneyChangeRule, keeping no state between calls.
 */
#include "ExpenseCardMoneyChangeRuleClient.h"

#include "methods/ExpenseCardMoneyChangeRuleMethods.h"

void TExpenseCardMoneyChangeRuleClient::Save(const OleVariant& aDelta, const OleVariant& aCardDelta,
                                             int& oErrorCount, QString& oMessage)
{
    // Both deltas travel in one call, the money change first and the card second; they share a
    // type, so a swap would compile.
    call(TExpenseCardMoneyChangeRule::Save, aDelta, aCardDelta, oErrorCount, oMessage);
}

OleVariant TExpenseCardMoneyChangeRuleClient::GetBetweenDate(const QString& aStartDate,
                                                             const QString& aEndDate,
                                                             const QString& aShopId)
{
    return call(TExpenseCardMoneyChangeRule::GetBetweenDate, aStartDate, aEndDate, aShopId);
}

QString TExpenseCardMoneyChangeRuleClient::ServerClassName() const
{
    return TExpenseCardMoneyChangeRule::Class.toString();
}
