#pragma once

#include "DSProxyClient.h"

// The methods of the server class TCardTypeRule that the station calls.
class TCardTypeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetVAll(bool aIsReGet);
    OleVariant GetVCardTypeByTimeAll(bool aIsReGet);

    OleVariant GetByID(const QString& aID);
    OleVariant GetCardTypeByTimeByID(const QString& aID);
    void Save(const OleVariant& aDelta, const OleVariant& aDetailDelta,
              const OleVariant& aPackageDelta, const OleVariant& aPackageTicketDelta,
              int& oErrorCount, QString& oMessage);
    bool DeleteByID(const QString& aID, QString& oMessage);
    OleVariant GetByState(int aState);
    OleVariant GetVCardTypeByTicketAll(bool aIsReGet);
};
