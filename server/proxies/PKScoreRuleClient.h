#pragma once

#include "DSProxyClient.h"

// The methods of the server class TPKScoreRule that the station calls.
class TPKScoreRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetGoodsScoreByShopID(const QString& aShopID);
    OleVariant GetGoodsScoreByID(const QString& aID);
    void SaveGoodsScore(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    bool DeleteGoodsScoreByID(const QString& aID, QString& oMessage);
    bool CheckExist(const QString& aShopId, const QString& aCardTypeID);
    bool DeleteSupplementScoreByID(const QString& aID, QString& oMessage);
    void SaveSupplementScore(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetSupplementScoreByShopID(const QString& aShopID);
    OleVariant GetPKScoreDetailData(const QString& aStartDateTime, const QString& aEndDateTime,
                                    const QString& aShopID);
    OleVariant GetScoreToTeamPkTable(const QString& aStartDateTime, const QString& aEndDateTime,
                                     const QString& aShopID);
    void SaveTeamDailyScore(const QString& aStartDateTime, const QString& aEndDateTime,
                            const QString& aShopID, const OleVariant& aDelta, int& oErrorCount,
                            QString& oMessage);
    OleVariant GetTeamTotalScore(const QString& aStartDateTime, const QString& aEndDateTime,
                                 const QString& aShopID);
    OleVariant GetPKDailyScoreData(const QString& aStartDateTime, const QString& aEndDateTime,
                                   const QString& aShopID);
};
