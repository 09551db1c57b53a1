#include "RemindSchemeRuleClient.h"

#include "methods/RemindSchemeRuleMethods.h"

OleVariant TRemindSchemeRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TRemindSchemeRule::GetByShopID, aShopID);
}

void TRemindSchemeRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg)
{
    call(TRemindSchemeRule::Save, aDelta, oErrorCount, oErrorMsg);
}

bool TRemindSchemeRuleClient::AutoPrccessRemind(const QString& aShopID, OleVariant& oRemindBill)
{
    return call(TRemindSchemeRule::AutoPrccessRemind, aShopID, oRemindBill);
}

bool TRemindSchemeRuleClient::CancelrccessRemindState(const QString& aRoomID, int aType,
                                                      int aMinute)
{
    return call(TRemindSchemeRule::CancelrccessRemindState, aRoomID, aType, aMinute);
}

void TRemindSchemeRuleClient::SaveRemindNotes(const OleVariant& aDelta, const QString& aRoomID,
                                              int& oErrorCount, QString& oErrorMsg)
{
    call(TRemindSchemeRule::SaveRemindNotes, aDelta, aRoomID, oErrorCount, oErrorMsg);
}

OleVariant TRemindSchemeRuleClient::GetRemindNotes(const QString& aStartDateTime,
                                                   const QString& aEndDateTime,
                                                   const QString& aShopID, const QString& aWorkerID)
{
    return call(TRemindSchemeRule::GetRemindNotes, aStartDateTime, aEndDateTime, aShopID,
                aWorkerID);
}

bool TRemindSchemeRuleClient::UpdateCleanBill(const QString& aWorkerID, const QString& aRoomID,
                                              const QString& aShopID, QString& oMessage)
{
    return call(TRemindSchemeRule::UpdateCleanBill, aWorkerID, aRoomID, aShopID, oMessage);
}

OleVariant TRemindSchemeRuleClient::GetTimeOutBill(const QString& aShopID, int aTeaMinute,
                                                   int aCallMinute)
{
    return call(TRemindSchemeRule::GetTimeOutBill, aShopID, aTeaMinute, aCallMinute);
}

void TRemindSchemeRuleClient::AsyncNotifyGenerateRoom(const QString& pvShopID)
{
    call(TRemindSchemeRule::AsyncNotifyGenerateRoom, pvShopID);
}

QString TRemindSchemeRuleClient::ServerClassName() const
{
    return TRemindSchemeRule::Class.toString();
}
