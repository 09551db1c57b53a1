#pragma once

#include "DSProxyClient.h"

// The methods of the server class TDayLockRule that the station calls.
class TDayLockRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetWorkablenessDateTime(const QString& aShopID);
    OleVariant GetDayLockDateTime(const QString& aShopID);
    // Locks the shop's next open period, or unlocks its last locked one; false when the
    // server refused (another period, or one no longer there).
    bool LockData(const QString& aShopID, const QString& aStartDateTime,
                  const QString& aEndDateTime, const QString& aUserID);
    bool UnlockData(const QString& aShopID, const QString& aStartDateTime,
                    const QString& aEndDateTime, const QString& aUserID);
    // True when the checkout lies in a locked business day; raised for an id the server
    // does not know while the shop locks its days.
    bool GetCheckoutIdIsLock(const QString& aShopID, const QString& aCheckoutId);
    // True when the recharge lies in a locked business day; raised for an id the server
    // does not know while the shop locks its days.
    bool GetSupplentIdIsLock(const QString& aShopID, const QString& aSupplentId);
};
