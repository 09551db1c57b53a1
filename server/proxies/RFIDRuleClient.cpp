/*
 * Forwards requests about RFID drivers, tag logs, hand brands and consume rows through the
 * inherited call. Reads return either an OleVariant or a single string, and the saves report
 * through an error count and a message that the caller supplies by reference.
 */
#include "RFIDRuleClient.h"

#include "methods/RFIDRuleMethods.h"

OleVariant TRFIDRuleClient::GetAllNotCheckoutHandbrandLastPoint(const QString& aShopID)
{
    return call(TRFIDRule::GetAllNotCheckoutHandbrandLastPoint, aShopID);
}

QString TRFIDRuleClient::ServerClassName() const
{
    return TRFIDRule::Class.toString();
}

OleVariant TRFIDRuleClient::GetRFIDDriverByShopID(const QString& aShopID)
{
    return call(TRFIDRule::GetRFIDDriverByShopID, aShopID);
}

void TRFIDRuleClient::SaveRFIDDriverData(const OleVariant& aDelta, int& oErrorCount,
                                         QString& oErrorMsg)
{
    call(TRFIDRule::SaveRFIDDriverData, aDelta, oErrorCount, oErrorMsg);
}

// Takes a hand-brand id, in spite of the ShopID in the method's name.
OleVariant TRFIDRuleClient::GetRFIDLogByShopID(const QString& aHandBrandID)
{
    return call(TRFIDRule::GetRFIDLogByShopID, aHandBrandID);
}

void TRFIDRuleClient::SaveRFIDLogData(const OleVariant& aDelta, int& oErrorCount,
                                      QString& oErrorMsg)
{
    call(TRFIDRule::SaveRFIDLogData, aDelta, oErrorCount, oErrorMsg);
}

OleVariant TRFIDRuleClient::GetHandBrandByShopID(const QString& aShopID)
{
    return call(TRFIDRule::GetHandBrandByShopID, aShopID);
}

void TRFIDRuleClient::SaveHandBrandData(const OleVariant& aDelta, int& oErrorCount,
                                        QString& oErrorMsg)
{
    call(TRFIDRule::SaveHandBrandData, aDelta, oErrorCount, oErrorMsg);
}

// Answers for one hand brand with a plain string, whereas GetAllNotCheckoutHandbrandLastPoint
// takes just a shop and returns an OleVariant that the caller has to unpack.
QString TRFIDRuleClient::GetHandbrandLastPoint(const QString& aShopID, const QString& aHandBrandID)
{
    return call(TRFIDRule::GetHandbrandLastPoint, aShopID, aHandBrandID);
}

// Shop, hand brand and goods are all QStrings, so their order has to be kept by hand.
QString TRFIDRuleClient::GetNotCheckoutReceiveIDByHandbrandID(const QString& aShopID,
                                                              const QString& aHandbrandID,
                                                              const QString& aGoodsID)
{
    return call(TRFIDRule::GetNotCheckoutReceiveIDByHandbrandID, aShopID, aHandbrandID, aGoodsID);
}

void TRFIDRuleClient::SaveConsumeData(const OleVariant& aDelta, int& oErrorCount,
                                      QString& oErrorMsg)
{
    call(TRFIDRule::SaveConsumeData, aDelta, oErrorCount, oErrorMsg);
}
