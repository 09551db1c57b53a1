#pragma once

#include "DSProxyClient.h"

// The fingerprint templates of users, workers and members.
class TFingerPlateRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The templates of one kind ("用户授权", "管理授权") of the shop.
    OleVariant GetLocalAll(const QString& aType, const QString& aShopID);
    // The same for the setup window, with the user's or worker's name.
    OleVariant GetAll(const QString& aType, const QString& aShopID);
    // A member's templates; an empty id gives every member's.
    OleVariant GetClientFingerData(const QString& aClientID);
    void SaveClient(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    void DownloadData(const QString& aShopID, int& oErrorCount, QString& oMessage);
};
