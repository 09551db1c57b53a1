/*
 * Relays message and smart-device log traffic to TSmartMessageRule. Row sets come back as
 * OleVariant, a count as a plain int, and the outcome of the two saves in reference parameters.
 * The class declares no fields, so nothing is remembered here from one call to the next.
 */
#include "SmartMessageRuleClient.h"

#include "methods/SmartMessageRuleMethods.h"

QString TSmartMessageRuleClient::ServerClassName() const
{
    return TSmartMessageRule::Class.toString();
}

void TSmartMessageRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TSmartMessageRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TSmartMessageRuleClient::GetSmartLogByWorkerAndDate(const QString& aStartDate,
                                                               const QString& aEndDate,
                                                               const QString& aShopID,
                                                               const QString& aWorkerId)
{
    // Dates come first here, then shop and worker, while the GetData methods below start with the
    // shop. All four are strings, so an argument in the wrong place still compiles.
    return call(TSmartMessageRule::GetSmartLogByWorkerAndDate, aStartDate, aEndDate, aShopID,
                aWorkerId);
}

OleVariant TSmartMessageRuleClient::GetDataByDateTime(const QString& AShopID,
                                                      const QString& AStartDateTime,
                                                      const QString& AEndDateTime)
{
    return call(TSmartMessageRule::GetDataByDateTime, AShopID, AStartDateTime, AEndDateTime);
}

OleVariant TSmartMessageRuleClient::GetDataByWorkerID(const QString& AShopID,
                                                      const QString& AWorkerID)
{
    return call(TSmartMessageRule::GetDataByWorkerID, AShopID, AWorkerID);
}

int TSmartMessageRuleClient::GetDataCount(const QString& AShopID, const QString& AWorkerID)
{
    // Takes the same shop and worker as GetDataByWorkerID but brings back a number instead of
    // rows.
    return call(TSmartMessageRule::GetDataCount, AShopID, AWorkerID);
}

void TSmartMessageRuleClient::SaveSmartLog(const OleVariant& aSmartControlLog, int& oErrorCount,
                                           QString& oErrorMsg)
{
    // The log goes to a method of its own, apart from the message delta in Save; oErrorMsg plays
    // the part that oMessage has there.
    call(TSmartMessageRule::SaveSmartLog, aSmartControlLog, oErrorCount, oErrorMsg);
}

OleVariant TSmartMessageRuleClient::GetDataByRoomIDAndDate(const QString& aShopID,
                                                           const QString& aRoomID,
                                                           const QString& aStartDate,
                                                           const QString& aEndDate)
{
    return call(TSmartMessageRule::GetDataByRoomIDAndDate, aShopID, aRoomID, aStartDate, aEndDate);
}
