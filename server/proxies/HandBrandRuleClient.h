#pragma once

#include "DSProxyClient.h"

// The methods of the server class THandBrandRule that the station calls.
class THandBrandRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByShopIDForSearch(const QString& aShopID);
    OleVariant GetByShopIDForShow(const QString& aShopID);
    // The tag rows with that id (F_ID, F_ACTIVATED "1" when opened).
    OleVariant GetByID(const QString& aID);
    // The shop's tag rows with that show number.
    OleVariant GetByShowID(const QString& aShowID, const QString& aShopID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
