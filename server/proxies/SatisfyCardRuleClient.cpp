#include "SatisfyCardRuleClient.h"

#include "methods/SatisfyCardRuleMethods.h"

OleVariant TSatisfyCardRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TSatisfyCardRule::GetByShopID, aShopID);
}

OleVariant TSatisfyCardRuleClient::GetByID(const QString& aID)
{
    return call(TSatisfyCardRule::GetByID, aID);
}

bool TSatisfyCardRuleClient::CheckByGoodID(const QString& aGoodID, Currency& oMoney)
{
    return call(TSatisfyCardRule::CheckByGoodID, aGoodID, oMoney);
}

void TSatisfyCardRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TSatisfyCardRule::Save, aDelta, oErrorCount, oMessage);
}

bool TSatisfyCardRuleClient::DeleteByID(const QString& aID, QString& oMessage)
{
    return call(TSatisfyCardRule::DeleteByID, aID, oMessage);
}

bool TSatisfyCardRuleClient::InsertIntoWorkerSatisfied(const QString& aConsumeWorkerID,
                                                       Currency aMoney, QString& oMessage)
{
    return call(TSatisfyCardRule::InsertIntoWorkerSatisfied, aConsumeWorkerID, aMoney, oMessage);
}

bool TSatisfyCardRuleClient::CheckByConsumeWorkerID(const QString& aConsumeWorkerID)
{
    return call(TSatisfyCardRule::CheckByConsumeWorkerID, aConsumeWorkerID);
}

bool TSatisfyCardRuleClient::UpdateWorkerSatisfied(const QString& aConsumeWorkerID, Currency aMoney,
                                                   QString& oMessage)
{
    return call(TSatisfyCardRule::UpdateWorkerSatisfied, aConsumeWorkerID, aMoney, oMessage);
}

int TSatisfyCardRuleClient::CreditByScan(const QString& aConsumeWorkerID, const QString& aWorkerID,
                                         QString& oGoodsID, QString& oMessage)
{
    return call(TSatisfyCardRule::CreditByScan, aConsumeWorkerID, aWorkerID, oGoodsID, oMessage);
}

QString TSatisfyCardRuleClient::ServerClassName() const
{
    return TSatisfyCardRule::Class.toString();
}
