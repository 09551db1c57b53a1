/*
 * Declares a client that adds no data members and inherits its constructors from TDSAdminClient.
 * The four saves share one signature, a change set in and an error count and message out, so the
 * method name is what decides which kind of rows is stored.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class TRFIDRule (RFID hand-tag readings) that the station calls.
class TRFIDRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAllNotCheckoutHandbrandLastPoint(const QString& aShopID);
    OleVariant GetRFIDDriverByShopID(const QString& aShopID);
    void SaveRFIDDriverData(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg);
    OleVariant GetRFIDLogByShopID(const QString& aHandBrandID);
    void SaveRFIDLogData(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg);
    OleVariant GetHandBrandByShopID(const QString& aShopID);
    void SaveHandBrandData(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg);
    QString GetHandbrandLastPoint(const QString& aShopID, const QString& aHandBrandID);
    // The result is a single id as text, unlike the OleVariant reads of this class.
    QString GetNotCheckoutReceiveIDByHandbrandID(const QString& aShopID,
                                                 const QString& aHandbrandID,
                                                 const QString& aGoodsID);
    void SaveConsumeData(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg);
};
