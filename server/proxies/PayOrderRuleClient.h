#pragma once

#include "DSProxyClient.h"

// The pay orders that a member's WeChat scan leaves for a key the cashier showed.
class TPayOrderRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The state of a pay order (not supported: no caller).
    int CheckOrderState(const QString& APayOrderId);
    // The id of the pay order made for the key within aCheckTime; empty while none.
    QString CheckHaveOrder(const QString& AOrderId, int aCheckTime);
    // The member's card number of a pay order; empty without one.
    QString GetClientIDByPayOrderID(const QString& APayOrderId);
    // The member of an order number (not supported: no caller).
    QString GetClientIDByOrderId(const QString& AOrderId);
    // The change set of pay-order rows; 0 errors = stored.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The pay orders of a period and a quoted shop list.
    OleVariant GetPayOrderDataByDate(const QString& aStart, const QString& aEnd,
                                     const QString& aShopID);
    // The pay-order row of one id; no row when there is none.
    OleVariant GetPayOrderDataByPayOrderId(const QString& APayOrderId);
    // The card number of a WeChat identification, possibly with one trailing comma.
    QString GetClientIDByWeiXin(const QString& ANonceStr);
    // The WeChat identifications of a quoted shop list and two dates.
    OleVariant GetClientDataByWeiXin(const QString& AShopID, const QString& AStart,
                                     const QString& AEnd);
};
