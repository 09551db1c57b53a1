#pragma once

#include "DSProxyClient.h"

// The methods of the server class TCardChangeRule that the station calls: card changes and
// transfers.
class TCardChangeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The card changes between the two dates of members who had not come for aDay days or more.
    OleVariant GetAwokeBetweenDate(const QString& aStartDate, const QString& aEndDate, int aDay,
                                   const QString& aShopId);

    OleVariant GetBetweenDate(const QString& aStartDate, const QString& aEndDate,
                              const QString& aShopId);
    OleVariant GetByAutoID(int aAutoID);
    void Save(const OleVariant& aAllData, int& oErrorCount, QString& oMessage);
    OleVariant GetCardChangeByClient(const QString& aStartDate, const QString& aEndDate,
                                     const QString& aClientID);
    OleVariant GetCardChangeInfo(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aStartTime, const QString& aEndTime,
                                 const QString& aShopID);
    OleVariant GetCardChangeTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                      const QString& aShopID);
    OleVariant GetGroupByShopIDByDate(const QString& aStartDate, const QString& aEndDate);
    void SaveAndModifyClient(const OleVariant& aAllData, const QString& aUpdateOldID,
                             const QString& aUpdateNewId, int& oErrorCount, QString& oMessage);
};
