/*
 * Passes the member-price requests to the server class TClientPriceRule, with arguments in
 * unchanged order and no state kept between calls.
 */
#include "ClientPriceRuleClient.h"

#include "methods/ClientPriceRuleMethods.h"

QString TClientPriceRuleClient::ServerClassName() const
{
    return TClientPriceRule::Class.toString();
}

OleVariant TClientPriceRuleClient::GetVClientPrice(const QString& aShopID)
{
    return call(TClientPriceRule::GetVClientPrice, aShopID);
}

OleVariant TClientPriceRuleClient::GetVClientPriceByGoodsID(const QString& aGoodsID)
{
    return call(TClientPriceRule::GetVClientPriceByGoodsID, aGoodsID);
}

OleVariant TClientPriceRuleClient::GetClientPriceByID(const QString& aID)
{
    return call(TClientPriceRule::GetClientPriceByID, aID);
}

void TClientPriceRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TClientPriceRule::Save, aDelta, oErrorCount, oMessage);
}

bool TClientPriceRuleClient::DeleteByID(const QString& aID, QString& oMessage)
{
    return call(TClientPriceRule::DeleteByID, aID, oMessage);
}

// The four strings together form the combination looked for, in the order shop, goods, card type,
// time window. An empty window is passed on as it is and not replaced here, so it stays distinct
// from a filled one.
bool TClientPriceRuleClient::CheckExist(const QString& aShopId, const QString& aGoodsID,
                                        const QString& aCardTypeID, const QString& aTimQuantun)
{
    return call(TClientPriceRule::CheckExist, aShopId, aGoodsID, aCardTypeID, aTimQuantun);
}
