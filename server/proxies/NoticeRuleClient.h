#pragma once

#include "DSProxyClient.h"

// The methods of the server class TNoticeRule that the station calls.
class TNoticeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll();
    OleVariant GetByAutoId(int aAutoId);
    bool DeleteByAutoId(int aAutoId, QString& oMessage);
    bool DeleteByNowTime(const QString& aNowTime, const QString& aUserName, QString& oMessage);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    int GetNewAutoID();
    QString GetShowData(const QString& aShopId, const QString& aNowTime, const QString& aType);
    QString GetAwokeShowData(const QString& aShopId, const QString& aNowTime, const QString& aType);
};
