#pragma once

#include <QString>

// The coupon gift of a saved recharge, asked of the online platform after the recharge is
// stored: never raises (a refusal is reported as the platform client reports it, and the
// recharge stands). SendRechargeCouponGift is for a member of the platform (trigger 14);
// SendRechargeCouponGiftByShoppingCode for one who showed a shopping code (trigger 12),
// nothing for empty code data. True when the platform took the gift.
bool SendRechargeCouponGift(const QString& aTenantId, const QString& aTenantCode,
                            const QString& aUserId, const QString& aRechargeId);
bool SendRechargeCouponGiftByShoppingCode(const QString& aShoppingCodeJson,
                                          const QString& aRechargeId);
