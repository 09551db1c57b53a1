/*
 * Asks the server for record keys, passing a TAutoIDRule descriptor and the arguments through
 * call(). Keys are not computed or cached here, so each request for one is a separate call. The
 * exception to plain forwarding is GetIsDataSnapMiddleWare, which goes through callKept() because
 * its answer stays the same for the connection.
 */
#include "AutoIDRuleClient.h"

#include "methods/AutoIDRuleMethods.h"

// The result is the end of the reserved run, so the first key is result - aCount + 1: with aCount
// 3 and a result of 12, the caller owns 10, 11 and 12.
int TAutoIDRuleClient::GetNewAutoID(int aTable, int aCount)
{
    return call(TAutoIDRule::GetNewAutoID, aTable, aCount);
}

QString TAutoIDRuleClient::GetNewStringID(int aTable, int aCount)
{
    return call(TAutoIDRule::GetNewStringID, aTable, aCount);
}

QString TAutoIDRuleClient::GetNewJoinID(const QString& pvShopID)
{
    return call(TAutoIDRule::GetNewJoinID, pvShopID);
}

QString TAutoIDRuleClient::GetNewPayID(const QString& pvShopID)
{
    return call(TAutoIDRule::GetNewPayID, pvShopID);
}

// Answers in two parts, the int result and the text in oFormat, and the caller has to take both
// from the same call.
int TAutoIDRuleClient::GetNewStringIDSByShop(int aTable, int aCount, int aType,
                                             const QString& aShopID, QString& oFormat)
{
    return call(TAutoIDRule::GetNewStringIDSByShop, aTable, aCount, aType, aShopID, oFormat);
}

QString TAutoIDRuleClient::GetNewStringIDByShop(int aTable, const QString& aShopID)
{
    return call(TAutoIDRule::GetNewStringIDByShop, aTable, aShopID);
}

QString TAutoIDRuleClient::GetNewStringIDByShopRemote(int aTable, const QString& aShopID)
{
    return call(TAutoIDRule::GetNewStringIDByShopRemote, aTable, aShopID);
}

QString TAutoIDRuleClient::GetNewPayListID(const QString& aShopID)
{
    return call(TAutoIDRule::GetNewPayListID, aShopID);
}

QString TAutoIDRuleClient::GetNewArchivesId(const QString& aShopID)
{
    return call(TAutoIDRule::GetNewArchivesId, aShopID);
}

OleVariant TAutoIDRuleClient::ProcessAutoID(const OleVariant& aDelta, int aTable, int aType)
{
    return call(TAutoIDRule::ProcessAutoID, aDelta, aTable, aType);
}

// Returns nothing, so a changed dataset can come back only through aDataSet, which is why it is a
// non-const reference; ProcessAutoID instead leaves its delta alone and returns a variant.
void TAutoIDRuleClient::ProcessAutoIDByDataSet(RpcJson& aDataSet, int aTable, int aType)
{
    call(TAutoIDRule::ProcessAutoIDByDataSet, aDataSet, aTable, aType);
}

void TAutoIDRuleClient::ProcessAutoIDByDataSetByShop(RpcJson& aDataSet, int aTable, int aType,
                                                     const QString& aShopID)
{
    call(TAutoIDRule::ProcessAutoIDByDataSetByShop, aDataSet, aTable, aType, aShopID);
}

void TAutoIDRuleClient::ProcessUpdateIndexByDataSet(RpcJson& aDataSet, const QString& aTable)
{
    call(TAutoIDRule::ProcessUpdateIndexByDataSet, aDataSet, aTable);
}

int TAutoIDRuleClient::GetUpdateIndexs(const QString& aTable, int aCount)
{
    return call(TAutoIDRule::GetUpdateIndexs, aTable, aCount);
}

bool TAutoIDRuleClient::GetIsDataSnapMiddleWare()
{
    // The server's own setting, read at its start: once per connection.
    return callKept(TAutoIDRule::GetIsDataSnapMiddleWare);
}

QString TAutoIDRuleClient::ServerClassName() const
{
    return TAutoIDRule::Class.toString();
}
