#include "DataUploadLogRuleClient.h"

#include "methods/DataUploadLogRuleMethods.h"

OleVariant TDataUploadLogRuleClient::GetDataByTransmitGroup(const QString& aTransmitGroup)
{
    return call(TDataUploadLogRule::GetDataByTransmitGroup, aTransmitGroup);
}

OleVariant TDataUploadLogRuleClient::GetDataStructure()
{
    return call(TDataUploadLogRule::GetDataStructure);
}

OleVariant TDataUploadLogRuleClient::GetAllByTime(const QString& aStartDateTime,
                                                  const QString& aEndDateTime,
                                                  const QString& aShopID)
{
    return call(TDataUploadLogRule::GetAllByTime, aStartDateTime, aEndDateTime, aShopID);
}

void TDataUploadLogRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TDataUploadLogRule::Save, aDelta, oErrorCount, oMessage);
}

void TDataUploadLogRuleClient::SetAllNullByTransmitGroup(const QString& aTransmitGroup)
{
    call(TDataUploadLogRule::SetAllNullByTransmitGroup, aTransmitGroup);
}

QString TDataUploadLogRuleClient::GetLastTime()
{
    return call(TDataUploadLogRule::GetLastTime);
}

OleVariant TDataUploadLogRuleClient::GetAllByOperation(const QString& aOperation,
                                                       const QString& aStartDateTime,
                                                       const QString& aEndDateTime,
                                                       const QString& aShopID)
{
    return call(TDataUploadLogRule::GetAllByOperation, aOperation, aStartDateTime, aEndDateTime,
                aShopID);
}

OleVariant TDataUploadLogRuleClient::GetDataByRoomIDAndDate(const QString& aShopID,
                                                            const QString& aRoomID,
                                                            const QString& aReceiveID,
                                                            const QString& aStartDate,
                                                            const QString& aEndDate)
{
    return call(TDataUploadLogRule::GetDataByRoomIDAndDate, aShopID, aRoomID, aReceiveID,
                aStartDate, aEndDate);
}

OleVariant TDataUploadLogRuleClient::GetDataByID(const QString& aKeyID)
{
    return call(TDataUploadLogRule::GetDataByID, aKeyID);
}

QString TDataUploadLogRuleClient::ServerClassName() const
{
    return TDataUploadLogRule::Class.toString();
}
