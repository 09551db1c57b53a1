#include "AutoIDRuleClient.h"

int TAutoIDRuleClient::GetNewAutoID(int aTable, int aCount)
{
    return call<int>(u"GetNewAutoID", in(aTable), in(aCount));
}

QString TAutoIDRuleClient::GetNewStringID(int aTable, int aCount)
{
    return call<QString>(u"GetNewStringID", in(aTable), in(aCount));
}

QString TAutoIDRuleClient::GetNewJoinID(const QString& pvShopID)
{
    return call<QString>(u"GetNewJoinID", in(pvShopID));
}

QString TAutoIDRuleClient::GetNewPayID(const QString& pvShopID)
{
    return call<QString>(u"GetNewPayID", in(pvShopID));
}

int TAutoIDRuleClient::GetNewStringIDSByShop(int aTable, int aCount, int aType,
                                             const QString& aShopID, QString& oFormat)
{
    return call<int>(u"GetNewStringIDSByShop", in(aTable), in(aCount), in(aType), in(aShopID),
                     out(oFormat));
}

QString TAutoIDRuleClient::GetNewStringIDByShop(int aTable, const QString& aShopID)
{
    return call<QString>(u"GetNewStringIDByShop", in(aTable), in(aShopID));
}

QString TAutoIDRuleClient::GetNewStringIDByShopRemote(int aTable, const QString& aShopID)
{
    return call<QString>(u"GetNewStringIDByShopRemote", in(aTable), in(aShopID));
}

QString TAutoIDRuleClient::GetNewPayListID(const QString& aShopID)
{
    return call<QString>(u"GetNewPayListID", in(aShopID));
}

QString TAutoIDRuleClient::GetNewArchivesId(const QString& aShopID)
{
    return call<QString>(u"GetNewArchivesId", in(aShopID));
}

OleVariant TAutoIDRuleClient::ProcessAutoID(const OleVariant& aDelta, int aTable, int aType)
{
    return call<OleVariant>(u"ProcessAutoID", in(aDelta), in(aTable), in(aType));
}

void TAutoIDRuleClient::ProcessAutoIDByDataSet(RpcJson& aDataSet, int aTable, int aType)
{
    call(u"ProcessAutoIDByDataSet", var(aDataSet), in(aTable), in(aType));
}

void TAutoIDRuleClient::ProcessAutoIDByDataSetByShop(RpcJson& aDataSet, int aTable, int aType,
                                                     const QString& aShopID)
{
    call(u"ProcessAutoIDByDataSetByShop", var(aDataSet), in(aTable), in(aType), in(aShopID));
}

void TAutoIDRuleClient::ProcessUpdateIndexByDataSet(RpcJson& aDataSet, const QString& aTable)
{
    call(u"ProcessUpdateIndexByDataSet", var(aDataSet), in(aTable));
}

int TAutoIDRuleClient::GetUpdateIndexs(const QString& aTable, int aCount)
{
    return call<int>(u"GetUpdateIndexs", in(aTable), in(aCount));
}

bool TAutoIDRuleClient::GetIsDataSnapMiddleWare()
{
    return call<bool>(u"GetIsDataSnapMiddleWare");
}
