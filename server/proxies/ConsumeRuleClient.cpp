#include "ConsumeRuleClient.h"

OleVariant TConsumeRuleClient::CheckWorkerIsClock(const QString& aWorkerID, const QString& aShopID,
                                                  bool aIsAll)
{
    return call<OleVariant>(u"CheckWorkerIsClock", in(aWorkerID), in(aShopID), in(aIsAll));
}

bool TConsumeRuleClient::CheckNotCheckOutForSpecialSwitch(const QString& aRoomId,
                                                          const QString& aSpecialGoodsIds)
{
    return call<bool>(u"CheckNotCheckOutForSpecialSwitch", in(aRoomId), in(aSpecialGoodsIds));
}
