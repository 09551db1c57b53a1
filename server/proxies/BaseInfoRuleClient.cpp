/*
 * Sends reads and saves of the look-up tables to call() with TBaseInfoRule descriptors. One set of
 * methods serves many tables: aType travels with the request and picks the table, so no method per
 * table is needed. The type number is not checked here.
 */
#include "BaseInfoRuleClient.h"

#include "methods/BaseInfoRuleMethods.h"

OleVariant TBaseInfoRuleClient::GetAll(int aType, bool aIsReGet, bool aIfAll)
{
    return call(TBaseInfoRule::GetAll, aType, aIsReGet, aIfAll);
}

OleVariant TBaseInfoRuleClient::GetAllByShopID(int aType, bool aIsReGet, bool aIfAll,
                                               const QString& aShopID)
{
    return call(TBaseInfoRule::GetAllByShopID, aType, aIsReGet, aIfAll, aShopID);
}

// aType must be the kind the delta was read with, since nothing here compares the two.
void TBaseInfoRuleClient::Save(int aType, const OleVariant& aDelta, int& oErrorCount,
                               QString& oMessage)
{
    call(TBaseInfoRule::Save, aType, aDelta, oErrorCount, oMessage);
}

OleVariant TBaseInfoRuleClient::GetBaseTableList()
{
    return call(TBaseInfoRule::GetBaseTableList);
}

void TBaseInfoRuleClient::SaveBaseTableList(const OleVariant& aDelta, int& oErrorCount,
                                            QString& oMessage)
{
    call(TBaseInfoRule::SaveBaseTableList, aDelta, oErrorCount, oMessage);
}

// Has neither a result nor an out argument, so a normal return carries no outcome to inspect.
void TBaseInfoRuleClient::GetProcedure(const QString& aTableName, const QString& aPrimaryName,
                                       const QString& aOldkey, const QString& aNewKey)
{
    call(TBaseInfoRule::GetProcedure, aTableName, aPrimaryName, aOldkey, aNewKey);
}

QString TBaseInfoRuleClient::ServerClassName() const
{
    return TBaseInfoRule::Class.toString();
}
