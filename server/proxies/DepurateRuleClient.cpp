#include "DepurateRuleClient.h"

#include "methods/DepurateRuleMethods.h"

int TDepurateRuleClient::AddRoom(const QString& aRoomID, const QString& aShopID,
                                 const QString& aAutoID, const QString& WorkerIDs)
{
    return call(TDepurateRule::AddRoom, aRoomID, aShopID, aAutoID, WorkerIDs);
}

int TDepurateRuleClient::AddRoomWithReceive(const QString& aRoomID, const QString& aShopID,
                                            const QString& aAutoID, const QString& WorkerIDs,
                                            const QString& ReceiveIds, int aReceiveAmount,
                                            int aNamedAmount, int aNormalAmount, int aAddAmount)
{
    return call(TDepurateRule::AddRoomWithReceive, aRoomID, aShopID, aAutoID, WorkerIDs, ReceiveIds,
                aReceiveAmount, aNamedAmount, aNormalAmount, aAddAmount);
}

bool TDepurateRuleClient::SetDepurateState(const QString& aRoomID, const QString& aShopID,
                                           const QString& aWorkerID, const QString& aType)
{
    return call(TDepurateRule::SetDepurateState, aRoomID, aShopID, aWorkerID, aType);
}

OleVariant TDepurateRuleClient::GetDepurateDataByDate(const QString& aStart, const QString& aEnd,
                                                      const QString& aShopID)
{
    return call(TDepurateRule::GetDepurateDataByDate, aStart, aEnd, aShopID);
}

OleVariant TDepurateRuleClient::GetDepurateDataToMonitor(const QString& aShopID)
{
    return call(TDepurateRule::GetDepurateDataToMonitor, aShopID);
}

int TDepurateRuleClient::CheckRoomIsDepurate(const QString& aRoomID, const QString& aShopID,
                                             const QString& aWorkerID)
{
    return call(TDepurateRule::CheckRoomIsDepurate, aRoomID, aShopID, aWorkerID);
}

OleVariant TDepurateRuleClient::GetDepurateEfficiency(const QString& aStart, const QString& aEnd,
                                                      const QString& aShopID,
                                                      const QString& aWorkerID)
{
    return call(TDepurateRule::GetDepurateEfficiency, aStart, aEnd, aShopID, aWorkerID);
}

bool TDepurateRuleClient::SetCheckupState(const QString& aRoomID, const QString& aWorkerID,
                                          const QString& aShopID)
{
    return call(TDepurateRule::SetCheckupState, aRoomID, aWorkerID, aShopID);
}

bool TDepurateRuleClient::SetHandBrandOutRoom(const QString& aRoomID, const QString& aShopID)
{
    return call(TDepurateRule::SetHandBrandOutRoom, aRoomID, aShopID);
}

QString TDepurateRuleClient::ServerClassName() const
{
    return TDepurateRule::Class.toString();
}
