#pragma once

#include "DSProxyClient.h"

// The methods of the server class TClientVisitRule that the station calls: return visits of
// members.
class TClientVisitRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The visits whose next contact is due by aDate ("yyyy-MM-dd").
    OleVariant GetAwokeVByNextDateShopID(const QString& aDate, const QString& aShopID);

    OleVariant GetAll();
    OleVariant GetVByShopID(const QString& aStartDate, const QString& aEndDate,
                            const QString& aShopID);
    OleVariant GetRizivVByShopID(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aShopID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    bool DeleteByID(int aAutoID, QString& oMessage);
    OleVariant GetByAutoID(int aID);
    OleVariant GetVByClientID(const QString& aClientID);
    OleVariant GetVByNextDateShopID(const QString& aDate, const QString& aShopID);
};
