#include "NoticeRuleClient.h"

QString TNoticeRuleClient::GetAwokeShowData(const QString& aShopId, const QString& aNowTime, const QString& aType)
{
    return call<QString>(u"GetAwokeShowData", in(aShopId), in(aNowTime), in(aType));
}
