/*
 * Passes reads of points exchanges, and the save of one exchange with its related changes, to the
 * server class TIntegralChangeRule. Each data method makes a single inherited call with its
 * arguments in declared order.
 */
#include "IntegralChangeRuleClient.h"

#include "methods/IntegralChangeRuleMethods.h"

QString TIntegralChangeRuleClient::ServerClassName() const
{
    return TIntegralChangeRule::Class.toString();
}

OleVariant TIntegralChangeRuleClient::GetByAutoID(int aAutoID)
{
    return call(TIntegralChangeRule::GetByAutoID, aAutoID);
}

OleVariant TIntegralChangeRuleClient::GetVByDate(const QString& aStartDate, const QString& aEndDate,
                                                 const QString& aShopID)
{
    return call(TIntegralChangeRule::GetVByDate, aStartDate, aEndDate, aShopID);
}

// Adds the client as a fourth argument after the three of GetVByDate and uses a descriptor of its
// own.
OleVariant TIntegralChangeRuleClient::GetVByDateWithClientID(const QString& aStartDate,
                                                             const QString& aEndDate,
                                                             const QString& aShopID,
                                                             const QString& aClientID)
{
    return call(TIntegralChangeRule::GetVByDateWithClientID, aStartDate, aEndDate, aShopID,
                aClientID);
}

// The four change sets share the type OleVariant, so only their position tells them apart:
// exchange, client, money log, stock. An exchange without stock rows still has to fill the fourth
// place, with Null.
void TIntegralChangeRuleClient::Save(const OleVariant& aIntegralChangeDelta,
                                     const OleVariant& aClientDelta,
                                     const OleVariant& aMoneyLogDelta,
                                     const OleVariant& aStockChangeSet, int& oErrorCount,
                                     QString& oMessage)
{
    call(TIntegralChangeRule::Save, aIntegralChangeDelta, aClientDelta, aMoneyLogDelta,
         aStockChangeSet, oErrorCount, oMessage);
}
