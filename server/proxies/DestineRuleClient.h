#pragma once

#include "DSProxyClient.h"

// The methods of the server class TDestineRule (reservations) that the station calls.
class TDestineRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetOneDayDataByCurTime(const QString& aStartDateTime, const QString& aEndDateTime,
                                      const QString& aShopID);
    // The worker's (archive id) reservations starting in the span that still wait for
    // their guests; the caller counts the rows.
    OleVariant GetWorkerOneDayDestineData(const QString& aStartDateTime,
                                          const QString& aEndDateTime, const QString& aWorkerID,
                                          const QString& aCurDatetime, const QString& aShopID);
    // The reservations that led to the bill (all their fields).
    OleVariant GetByReceiveID(const QString& aReceiveID);
    // The reservations of a technician (archive id) or of a room (room id) that start in the
    // span and still wait for their guests, for the state hint.
    OleVariant GetWorkerDestineInfoByDate(const QString& aStartDateTime,
                                          const QString& aEndDateTime, const QString& aWorkerID,
                                          const QString& aShopID);
    OleVariant GetRoomDestineInfoByDate(const QString& aStartDateTime, const QString& aEndDateTime,
                                        const QString& aRoomID, const QString& aShopID);
    // Sets a reservation's state ("正常" when the bill it led to leaves it); false with the
    // reason in oMessage.
    bool UpdateState(const QString& aID, const QString& aState, QString& oMessage);
};
