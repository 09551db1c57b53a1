#include "NoticeRuleClient.h"

#include "methods/NoticeRuleMethods.h"

QString TNoticeRuleClient::GetAwokeShowData(const QString& aShopId, const QString& aNowTime,
                                            const QString& aType)
{
    return call(TNoticeRule::GetAwokeShowData, aShopId, aNowTime, aType);
}

QString TNoticeRuleClient::ServerClassName() const
{
    return TNoticeRule::Class.toString();
}
