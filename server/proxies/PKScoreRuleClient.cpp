#include "PKScoreRuleClient.h"

#include "methods/PKScoreRuleMethods.h"

QString TPKScoreRuleClient::ServerClassName() const
{
    return TPKScoreRule::Class.toString();
}

OleVariant TPKScoreRuleClient::GetGoodsScoreByShopID(const QString& aShopID)
{
    return call(TPKScoreRule::GetGoodsScoreByShopID, aShopID);
}

OleVariant TPKScoreRuleClient::GetGoodsScoreByID(const QString& aID)
{
    return call(TPKScoreRule::GetGoodsScoreByID, aID);
}

void TPKScoreRuleClient::SaveGoodsScore(const OleVariant& aDelta, int& oErrorCount,
                                        QString& oMessage)
{
    call(TPKScoreRule::SaveGoodsScore, aDelta, oErrorCount, oMessage);
}

bool TPKScoreRuleClient::DeleteGoodsScoreByID(const QString& aID, QString& oMessage)
{
    return call(TPKScoreRule::DeleteGoodsScoreByID, aID, oMessage);
}

bool TPKScoreRuleClient::CheckExist(const QString& aShopId, const QString& aCardTypeID)
{
    return call(TPKScoreRule::CheckExist, aShopId, aCardTypeID);
}

bool TPKScoreRuleClient::DeleteSupplementScoreByID(const QString& aID, QString& oMessage)
{
    return call(TPKScoreRule::DeleteSupplementScoreByID, aID, oMessage);
}

void TPKScoreRuleClient::SaveSupplementScore(const OleVariant& aDelta, int& oErrorCount,
                                             QString& oMessage)
{
    call(TPKScoreRule::SaveSupplementScore, aDelta, oErrorCount, oMessage);
}

OleVariant TPKScoreRuleClient::GetSupplementScoreByShopID(const QString& aShopID)
{
    return call(TPKScoreRule::GetSupplementScoreByShopID, aShopID);
}

OleVariant TPKScoreRuleClient::GetPKScoreDetailData(const QString& aStartDateTime,
                                                    const QString& aEndDateTime,
                                                    const QString& aShopID)
{
    return call(TPKScoreRule::GetPKScoreDetailData, aStartDateTime, aEndDateTime, aShopID);
}

OleVariant TPKScoreRuleClient::GetScoreToTeamPkTable(const QString& aStartDateTime,
                                                     const QString& aEndDateTime,
                                                     const QString& aShopID)
{
    return call(TPKScoreRule::GetScoreToTeamPkTable, aStartDateTime, aEndDateTime, aShopID);
}

void TPKScoreRuleClient::SaveTeamDailyScore(const QString& aStartDateTime,
                                            const QString& aEndDateTime, const QString& aShopID,
                                            const OleVariant& aDelta, int& oErrorCount,
                                            QString& oMessage)
{
    call(TPKScoreRule::SaveTeamDailyScore, aStartDateTime, aEndDateTime, aShopID, aDelta,
         oErrorCount, oMessage);
}

OleVariant TPKScoreRuleClient::GetTeamTotalScore(const QString& aStartDateTime,
                                                 const QString& aEndDateTime,
                                                 const QString& aShopID)
{
    return call(TPKScoreRule::GetTeamTotalScore, aStartDateTime, aEndDateTime, aShopID);
}

OleVariant TPKScoreRuleClient::GetPKDailyScoreData(const QString& aStartDateTime,
                                                   const QString& aEndDateTime,
                                                   const QString& aShopID)
{
    return call(TPKScoreRule::GetPKDailyScoreData, aStartDateTime, aEndDateTime, aShopID);
}
