#include "NoticeRuleClient.h"

#include "methods/NoticeRuleMethods.h"

OleVariant TNoticeRuleClient::GetAll()
{
    return call(TNoticeRule::GetAll);
}

OleVariant TNoticeRuleClient::GetByAutoId(int aAutoId)
{
    return call(TNoticeRule::GetByAutoId, aAutoId);
}

bool TNoticeRuleClient::DeleteByAutoId(int aAutoId, QString& oMessage)
{
    return call(TNoticeRule::DeleteByAutoId, aAutoId, oMessage);
}

bool TNoticeRuleClient::DeleteByNowTime(const QString& aNowTime, const QString& aUserName,
                                        QString& oMessage)
{
    return call(TNoticeRule::DeleteByNowTime, aNowTime, aUserName, oMessage);
}

void TNoticeRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TNoticeRule::Save, aDelta, oErrorCount, oMessage);
}

int TNoticeRuleClient::GetNewAutoID()
{
    return call(TNoticeRule::GetNewAutoID);
}

QString TNoticeRuleClient::GetShowData(const QString& aShopId, const QString& aNowTime,
                                       const QString& aType)
{
    return call(TNoticeRule::GetShowData, aShopId, aNowTime, aType);
}

QString TNoticeRuleClient::GetAwokeShowData(const QString& aShopId, const QString& aNowTime,
                                            const QString& aType)
{
    return call(TNoticeRule::GetAwokeShowData, aShopId, aNowTime, aType);
}

QString TNoticeRuleClient::ServerClassName() const
{
    return TNoticeRule::Class.toString();
}
