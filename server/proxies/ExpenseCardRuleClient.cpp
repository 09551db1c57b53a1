#include "ExpenseCardRuleClient.h"

#include "methods/ExpenseCardRuleMethods.h"

OleVariant TExpenseCardRuleClient::GetAll(const QString& ashopID)
{
    return call(TExpenseCardRule::GetAll, ashopID);
}

QString TExpenseCardRuleClient::GetUniqueCodeByCardID(const QString& aCardID)
{
    return call(TExpenseCardRule::GetUniqueCodeByCardID, aCardID);
}

QString TExpenseCardRuleClient::GetCardIDByInternalCardID(const QString& aInternalCardID)
{
    return call(TExpenseCardRule::GetCardIDByInternalCardID, aInternalCardID);
}

void TExpenseCardRuleClient::SaveLog(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TExpenseCardRule::SaveLog, aDelta, oErrorCount, oMessage);
}

QString TExpenseCardRuleClient::GetMasterCardIdByCardId(const QString& pvCardId)
{
    return call(TExpenseCardRule::GetMasterCardIdByCardId, pvCardId);
}

QString TExpenseCardRuleClient::GetMasterCardIdByHandBeandId(const QString& pvHandBeandId)
{
    return call(TExpenseCardRule::GetMasterCardIdByHandBeandId, pvHandBeandId);
}

OleVariant TExpenseCardRuleClient::GetClientByCardId(const QString& pvCardId, int& oErrorCount)
{
    return call(TExpenseCardRule::GetClientByCardId, pvCardId, oErrorCount);
}

QString TExpenseCardRuleClient::ServerClassName() const
{
    return TExpenseCardRule::Class.toString();
}

OleVariant TExpenseCardRuleClient::CheckAllowDeleteReceives(const QString& aReceiveIDs,
                                                            int& oErrorCount, QString& oMessage)
{
    return call(TExpenseCardRule::CheckAllowDeleteReceives, aReceiveIDs, oErrorCount, oMessage);
}

void TExpenseCardRuleClient::AutoCheckoutByExpenseCard(const QString& pvShopId)
{
    call(TExpenseCardRule::AutoCheckoutByExpenseCard, pvShopId);
}
