/*
 * Both functions pack one request into a lambda and pass it to sendGuarded, which builds a new
 * platform client, runs the lambda on it and turns an Exception into a log entry and false. The
 * caller therefore gets a plain yes or no and can go on with the recharge either way.
 */
#include "TorvixCouponGift.h"

#include "KivHttp.h"
#include "TorvixPlatformClient.h"

#include "Kiv.Logger.h"

using namespace Qt::StringLiterals;

namespace torvix_coupon_gift {

constexpr int kRechargeTrigger = 14;
constexpr int kRechargeShoppingCodeTrigger = 12;

template <class Send> bool sendGuarded(Send aSend)
{
    // The recharge is stored already: a platform that is not set up or not reachable costs
    // the member his gift, never the recharge.
    try {
        // Created inside the try because the constructor itself raises when no platform address is
        // set.
        TTorvixPlatformClient client;
        return aSend(client);
    } catch (const Exception& e) {
        TKivLogger::Log(SynLogLevel::sllError, u"[TTorvixClient] 充值赠券: "_s + e.message());
        return false;
    }
}

} // namespace torvix_coupon_gift

bool SendRechargeCouponGift(const QString& aTenantId, const QString& aTenantCode,
                            const QString& aUserId, const QString& aRechargeId)
{
    return torvix_coupon_gift::sendGuarded([&](TTorvixPlatformClient& c) {
        return c.SendCouponGift(torvix_coupon_gift::kRechargeTrigger, aTenantId, aTenantCode,
                                aUserId, aRechargeId);
    });
}

bool SendRechargeCouponGiftByShoppingCode(const QString& aShoppingCodeJson,
                                          const QString& aRechargeId)
{
    // Only blank text stops here, before a client is built; text that is no JSON object is turned
    // down later by SendCouponGiftByShoppingCode.
    if (aShoppingCodeJson.trimmed().isEmpty())
        return false;
    return torvix_coupon_gift::sendGuarded([&](TTorvixPlatformClient& c) {
        return c.SendCouponGiftByShoppingCode(torvix_coupon_gift::kRechargeShoppingCodeTrigger,
                                              aShoppingCodeJson, aRechargeId);
    });
}
