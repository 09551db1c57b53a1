/*
 * Declares a remote proxy for room work: callers pass ids, dates and amounts as plain values and
 * get an int, a bool or an OleVariant back. The constructors come from TDSAdminClient, and
 * ServerClassName tells that base which server class is meant.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class TDepurateRule that the station calls.
class TDepurateRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    int AddRoom(const QString& aRoomID, const QString& aShopID, const QString& aAutoID,
                const QString& WorkerIDs);
    // Starts with AddRoom's four arguments in the same order. The four amounts at the end are all
    // int, so a swapped pair still compiles.
    int AddRoomWithReceive(const QString& aRoomID, const QString& aShopID, const QString& aAutoID,
                           const QString& WorkerIDs, const QString& ReceiveIds, int aReceiveAmount,
                           int aNamedAmount, int aNormalAmount, int aAddAmount);
    bool SetDepurateState(const QString& aRoomID, const QString& aShopID, const QString& aWorkerID,
                          const QString& aType);
    OleVariant GetDepurateDataByDate(const QString& aStart, const QString& aEnd,
                                     const QString& aShopID);
    OleVariant GetDepurateDataToMonitor(const QString& aShopID);
    int CheckRoomIsDepurate(const QString& aRoomID, const QString& aShopID,
                            const QString& aWorkerID);
    OleVariant GetDepurateEfficiency(const QString& aStart, const QString& aEnd,
                                     const QString& aShopID, const QString& aWorkerID);
    // The worker id comes before the shop id here, the reverse of SetDepurateState and
    // CheckRoomIsDepurate.
    bool SetCheckupState(const QString& aRoomID, const QString& aWorkerID, const QString& aShopID);
    bool SetHandBrandOutRoom(const QString& aRoomID, const QString& aShopID);
};
