#pragma once

#include "DSProxyClient.h"

// The proxy of the server class TDestineRule: reservations, web reservations and the orders
// of the online reservation service. The methods no window calls are answered "not supported".
class TDestineRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll();
    // One reservation by number, as stored; the empty packet for "-1" or an unknown id.
    OleVariant GetByID(const QString& aID);
    OleVariant GetVByWorkerID(const QString& aWorkerID, const QString& aStartDateTime,
                              const QString& aEndDateTime);
    // The technician rows of a reservation (F_WORKERID per row).
    OleVariant GetWorkerIDByID(const QString& aID);
    OleVariant GetVByDate(const QString& aStartDate, const QString& aEndDate,
                          const QString& aShopID);
    OleVariant GetVByControlDate(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aShopID);
    OleVariant GetVByComeDate(const QString& aComeDate, const QString& aShopID);
    OleVariant GetVNatural(const QString& aShopID);
    // Reservation, technician and reminder changes in one call; a side without changes is Null.
    void Save(const OleVariant& aDelta, const OleVariant& aDestineWorkerDelta,
              const OleVariant& aSmartMessageDelta, int& oErrorCount, QString& oMessage);
    void SaveWeiXinDestine(const OleVariant& aWeiXinDelta, const OleVariant& aDelta,
                           const OleVariant& aDestineWorkerDelta,
                           const OleVariant& aSmartMessageDelta, int& oErrorCount,
                           QString& oMessage);
    bool DeleteByID(const QString& aID, QString& oMessage);
    // Sets a reservation's state ("取消", "正常"); false with the reason in oMessage.
    bool UpdateState(const QString& aID, const QString& aState, QString& oMessage);
    // Moves an open reservation to a later start; false with the reason.
    bool UpdateStartDateTime(const QString& aID, const QString& aStartDateTime,
                             const QString& aEndDateTime, QString& oMessage);
    OleVariant GetDestineByDate(const QString& aStartDate, const QString& aEndDate,
                                const QString& aStartTime, const QString& aEndTime,
                                const QString& aShopID, const QString& aUserID);
    OleVariant GetDestineTotalByDate(const QString& aStartDate, const QString& aEndDate,
                                     const QString& aShopID);
    // A member's last aRecordCount reservations at the shop, newest first.
    OleVariant GetDestineByClientID(const QString& aClientID, const QString& aShopId,
                                    int aRecordCount);
    // The same by telephone number.
    OleVariant GetDestineByTelephone(const QString& aTelephone, const QString& aShopId,
                                     int aRecordCount);
    // The business day's open reservations for the boards: F_WORKERID, F_ROOMID, F_TIME.
    OleVariant GetOneDayDataByCurTime(const QString& aStartDateTime, const QString& aEndDateTime,
                                      const QString& aShopID);
    void SaveToLoaclData(const OleVariant& aDelta);
    // The worker's (archive id) reservations starting in the span that still wait for
    // their guests; the caller counts the rows.
    OleVariant GetWorkerOneDayDestineData(const QString& aStartDateTime,
                                          const QString& aEndDateTime, const QString& aWorkerID,
                                          const QString& aCurDatetime, const QString& aShopID);
    bool CheckCurRoomDestineState(const QString& aStartDateTime, const QString& aEndDateTime,
                                  const QString& aRoomID, const QString& aCurDatetime,
                                  const QString& aShopID);
    OleVariant GetOneDayDestineData(const QString& aStartDateTime, const QString& aEndDateTime,
                                    const QString& aID, const QString& aShopID, int aType);
    OleVariant GetCurRoomDestineState(const QString& aStartDateTime, const QString& aEndDateTime,
                                      const QString& aRoomID, const QString& aCurDatetime,
                                      const QString& aShopID);
    OleVariant GetDestineWorkerByID(const QString& aID);
    OleVariant GetDestinDailyInfo(const QString& aStartDate, const QString& aEndDate,
                                  const QString& aStartTime, const QString& aEndTime,
                                  const QString& aShopID);
    OleVariant GetDestineDailyTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                        const QString& aShopID);
    // Every reservation of the shop starting in the period.
    OleVariant GetOneDayAllDestineData(const QString& aStartDateTime, const QString& aEndDateTime,
                                       const QString& aShopID);
    // The reservations of a technician (archive id) or of a room (room id) that start in the
    // span and still wait for their guests, for the state hint.
    OleVariant GetWorkerDestineInfoByDate(const QString& aStartDateTime,
                                          const QString& aEndDateTime, const QString& aWorkerID,
                                          const QString& aShopID);
    OleVariant GetRoomDestineInfoByDate(const QString& aStartDateTime, const QString& aEndDateTime,
                                        const QString& aRoomID, const QString& aShopID);
    // The reservations that led to the bill (all their fields).
    OleVariant GetByReceiveID(const QString& aReceiveID);
    OleVariant GetAwokeVWeiXinDestineNoticeByShopID(const QString& aStartDateTime,
                                                    const QString& aEndDateTime,
                                                    const QString& aShopID, int aType);
    OleVariant GetAwokeWeiXinDestineNoticeByShopID(const QString& aStartDateTime,
                                                   const QString& aEndDateTime,
                                                   const QString& aShopID, int aType);
    OleVariant GetFASTDESTINEWORKERBYWorkerID(const QString& aStartDateTime,
                                              const QString& aEndDateTime, const QString& aShopID,
                                              const QString& aWorkerID);
    void SaveHttpDestine(const OleVariant& aDestineDelta, const OleVariant& aGoodsDelta,
                         int& oErrorCount, QString& oMessage);
    // The shop's web reservations in a state, narrowed to an order code unless it is empty.
    OleVariant GetHttpDestineInfoByShop(const QString& aShopID, const QString& aCode, int aState);
    // The shop's web reservations in a state placed in a date range.
    OleVariant GetHttpDestineInfoByDate(const QString& aShopID, const QString& aStartDate,
                                        const QString& aEndDate, int aState);
    // How many web reservations of the shop are in the state; 0 when none.
    int GetHttpDestineCount(const QString& aShopID, int aState);
    // The items of the shop's web reservations in the state.
    OleVariant GetHttpDestineGoods(const QString& aShopID, int aState);
    // Sets a web reservation's state (1 handled, -1 voided, 0 restored); false with the reason.
    bool UpdateDestineState(const QString& tradeNo, int aState, QString& oMessage);
    // A technician's open reservations whose hold time has passed.
    OleVariant GetExpiredByWorker(const QString& pvWorkerId);
    // The online service orders of an online shop code in either of two states.
    OleVariant GetDestineOrderNeedHandle(const QString& pvShopCode, int pvState, int pvState1);
    OleVariant GetOneDestineOrder(const QString& pvOrderNo);
    // One online service order, and its technicians.
    OleVariant GetOneDestineOrderByUUID(const QString& pvUUID);
    OleVariant GetOneDestineOrderWorkerByUUID(const QString& pvUUID);
    OleVariant GetOneDestineOrderByDestineID(const QString& pvDestineID);
    bool CheckOrderByDestineIDAndState(const QString& pvDestineID, int pvState, QString& oMessage);
    // Whether a reservation was taken for the online order (its orderNo or uuid); true with its
    // number in oDestineId.
    bool CheckByUuid(const QString& pvUUID, QString& oDestineId);
    // The period's online reservations still open, and those handled.
    OleVariant GetNeedHandle(const QString& aShopID, const QString& aStartDateTime,
                             const QString& aEndDateTime);
    OleVariant GetComplete(const QString& aShopID, const QString& aStartDateTime,
                           const QString& aEndDateTime);
    OleVariant GetNeedHandleWorker();
    // Cancels a reservation whose online order was refunded: the caller's reason in oMessage,
    // the server's words back in it.
    bool UpdateOnlineCanceled(const QString& pvID, QString& oMessage);
    // True when this call is the first to record the day's reminder of the reservation.
    bool ClaimNotComeRemind(const QString& aDestineID, const QString& aDay);
};
