#include "BaseInfoRuleClient.h"

OleVariant TBaseInfoRuleClient::GetAll(int aType, bool aIsReGet, bool aIfAll)
{
    return call<OleVariant>(u"GetAll", in(aType), in(aIsReGet), in(aIfAll));
}

OleVariant TBaseInfoRuleClient::GetAllByShopID(int aType, bool aIsReGet, bool aIfAll,
                                               const QString& aShopID)
{
    return call<OleVariant>(u"GetAllByShopID", in(aType), in(aIsReGet), in(aIfAll), in(aShopID));
}

void TBaseInfoRuleClient::Save(int aType, const OleVariant& aDelta, int& oErrorCount,
                               QString& oMessage)
{
    call(u"Save", in(aType), in(aDelta), out(oErrorCount), out(oMessage));
}

OleVariant TBaseInfoRuleClient::GetBaseTableList()
{
    return call<OleVariant>(u"GetBaseTableList");
}

void TBaseInfoRuleClient::SaveBaseTableList(const OleVariant& aDelta, int& oErrorCount,
                                            QString& oMessage)
{
    call(u"SaveBaseTableList", in(aDelta), out(oErrorCount), out(oMessage));
}

void TBaseInfoRuleClient::GetProcedure(const QString& aTableName, const QString& aPrimaryName,
                                       const QString& aOldkey, const QString& aNewKey)
{
    call(u"GetProcedure", in(aTableName), in(aPrimaryName), in(aOldkey), in(aNewKey));
}
