#include "DestineRuleClient.h"

#include "methods/DestineRuleMethods.h"

OleVariant TDestineRuleClient::GetOneDayDataByCurTime(const QString& aStartDateTime,
                                                      const QString& aEndDateTime,
                                                      const QString& aShopID)
{
    return call(TDestineRule::GetOneDayDataByCurTime, aStartDateTime, aEndDateTime, aShopID);
}

QString TDestineRuleClient::ServerClassName() const
{
    return TDestineRule::Class.toString();
}

OleVariant TDestineRuleClient::GetWorkerOneDayDestineData(const QString& aStartDateTime,
                                                          const QString& aEndDateTime,
                                                          const QString& aWorkerID,
                                                          const QString& aCurDatetime,
                                                          const QString& aShopID)
{
    return call(TDestineRule::GetWorkerOneDayDestineData, aStartDateTime, aEndDateTime, aWorkerID,
                aCurDatetime, aShopID);
}

OleVariant TDestineRuleClient::GetByReceiveID(const QString& aReceiveID)
{
    return call(TDestineRule::GetByReceiveID, aReceiveID);
}

OleVariant TDestineRuleClient::GetWorkerDestineInfoByDate(const QString& aStartDateTime,
                                                          const QString& aEndDateTime,
                                                          const QString& aWorkerID,
                                                          const QString& aShopID)
{
    return call(TDestineRule::GetWorkerDestineInfoByDate, aStartDateTime, aEndDateTime, aWorkerID,
                aShopID);
}

OleVariant TDestineRuleClient::GetRoomDestineInfoByDate(const QString& aStartDateTime,
                                                        const QString& aEndDateTime,
                                                        const QString& aRoomID,
                                                        const QString& aShopID)
{
    return call(TDestineRule::GetRoomDestineInfoByDate, aStartDateTime, aEndDateTime, aRoomID,
                aShopID);
}

bool TDestineRuleClient::UpdateState(const QString& aID, const QString& aState, QString& oMessage)
{
    return call(TDestineRule::UpdateState, aID, aState, oMessage);
}
