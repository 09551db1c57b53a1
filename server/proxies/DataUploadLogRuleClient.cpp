#include "DataUploadLogRuleClient.h"

OleVariant TDataUploadLogRuleClient::GetDataByTransmitGroup(const QString& aTransmitGroup)
{
    return call<OleVariant>(u"GetDataByTransmitGroup", in(aTransmitGroup));
}

OleVariant TDataUploadLogRuleClient::GetDataStructure()
{
    return call<OleVariant>(u"GetDataStructure");
}

OleVariant TDataUploadLogRuleClient::GetAllByTime(const QString& aStartDateTime,
                                                  const QString& aEndDateTime,
                                                  const QString& aShopID)
{
    return call<OleVariant>(u"GetAllByTime", in(aStartDateTime), in(aEndDateTime), in(aShopID));
}

void TDataUploadLogRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(u"Save", in(aDelta), out(oErrorCount), out(oMessage));
}

void TDataUploadLogRuleClient::SetAllNullByTransmitGroup(const QString& aTransmitGroup)
{
    call(u"SetAllNullByTransmitGroup", in(aTransmitGroup));
}

QString TDataUploadLogRuleClient::GetLastTime()
{
    return call<QString>(u"GetLastTime");
}

OleVariant TDataUploadLogRuleClient::GetAllByOperation(const QString& aOperation,
                                                       const QString& aStartDateTime,
                                                       const QString& aEndDateTime,
                                                       const QString& aShopID)
{
    return call<OleVariant>(u"GetAllByOperation", in(aOperation), in(aStartDateTime),
                            in(aEndDateTime), in(aShopID));
}

OleVariant TDataUploadLogRuleClient::GetDataByRoomIDAndDate(const QString& aShopID,
                                                            const QString& aRoomID,
                                                            const QString& aReceiveID,
                                                            const QString& aStartDate,
                                                            const QString& aEndDate)
{
    return call<OleVariant>(u"GetDataByRoomIDAndDate", in(aShopID), in(aRoomID), in(aReceiveID),
                            in(aStartDate), in(aEndDate));
}

OleVariant TDataUploadLogRuleClient::GetDataByID(const QString& aKeyID)
{
    return call<OleVariant>(u"GetDataByID", in(aKeyID));
}
