#include "ConsumeRuleClient.h"

#include "methods/ConsumeRuleMethods.h"

OleVariant TConsumeRuleClient::CheckWorkerIsClock(const QString& aWorkerID, const QString& aShopID,
                                                  bool aIsAll)
{
    return call(TConsumeRule::CheckWorkerIsClock, aWorkerID, aShopID, aIsAll);
}

bool TConsumeRuleClient::CheckNotCheckOutForSpecialSwitch(const QString& aRoomId,
                                                          const QString& aSpecialGoodsIds)
{
    return call(TConsumeRule::CheckNotCheckOutForSpecialSwitch, aRoomId, aSpecialGoodsIds);
}

QString TConsumeRuleClient::ServerClassName() const
{
    return TConsumeRule::Class.toString();
}
