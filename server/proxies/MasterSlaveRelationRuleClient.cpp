/*
 * Sends lookups and changes of the links between master and slave cards to the server class
 * TMasterSlaveRelationRule. Each data method is one inherited call with its arguments in declared
 * order. Card IDs are plain strings, so the method chosen, not the argument, says whether a card
 * is meant as master or slave.
 */
#include "MasterSlaveRelationRuleClient.h"

#include "methods/MasterSlaveRelationRuleMethods.h"

OleVariant TMasterSlaveRelationRuleClient::GetAll(const QString& aShopID)
{
    return call(TMasterSlaveRelationRule::GetAll, aShopID);
}

// Returns a single string, whereas GetBySlaveCardID returns an OleVariant.
QString TMasterSlaveRelationRuleClient::GetMasterIDBySlaveID(const QString& aSlaveID)
{
    return call(TMasterSlaveRelationRule::GetMasterIDBySlaveID, aSlaveID);
}

OleVariant TMasterSlaveRelationRuleClient::GetByMasterCardID(const QString& aCardID)
{
    return call(TMasterSlaveRelationRule::GetByMasterCardID, aCardID);
}

OleVariant TMasterSlaveRelationRuleClient::GetBySlaveCardID(const QString& aCardID)
{
    return call(TMasterSlaveRelationRule::GetBySlaveCardID, aCardID);
}

bool TMasterSlaveRelationRuleClient::IsExistSlaveCardID(const QString& aCardID)
{
    return call(TMasterSlaveRelationRule::IsExistSlaveCardID, aCardID);
}

// The relation, expense card and money change sets go out together in one call, in that order, and
// share one error count and message.
void TMasterSlaveRelationRuleClient::Save(const OleVariant& aDelta,
                                          const OleVariant& aExpenseCardDelta,
                                          const OleVariant& aCardMoneyChangeDelta, int& oErrorCount,
                                          QString& oMessage)
{
    call(TMasterSlaveRelationRule::Save, aDelta, aExpenseCardDelta, aCardMoneyChangeDelta,
         oErrorCount, oMessage);
}

// Only a bool comes back from the deletes and limit updates here; there is no message parameter to
// explain a false.
bool TMasterSlaveRelationRuleClient::DeleteBySlaveID(const QString& aCardID)
{
    return call(TMasterSlaveRelationRule::DeleteBySlaveID, aCardID);
}

bool TMasterSlaveRelationRuleClient::DeleteByMasterCardID(const QString& aCardID)
{
    return call(TMasterSlaveRelationRule::DeleteByMasterCardID, aCardID);
}

bool TMasterSlaveRelationRuleClient::UpdateLimitDate(const QString& aCardID,
                                                     const QString& aChangedDate)
{
    return call(TMasterSlaveRelationRule::UpdateLimitDate, aCardID, aChangedDate);
}

// The amount is passed as text and not converted to a number here, so its format is the caller's
// responsibility.
bool TMasterSlaveRelationRuleClient::UpdateLimitMoney(const QString& aCardID,
                                                      const QString& aChangedMoney)
{
    return call(TMasterSlaveRelationRule::UpdateLimitMoney, aCardID, aChangedMoney);
}

QString TMasterSlaveRelationRuleClient::ServerClassName() const
{
    return TMasterSlaveRelationRule::Class.toString();
}
