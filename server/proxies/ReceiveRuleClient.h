#pragma once

#include "DSProxyClient.h"

// The receives (guest bills) on the server: look-ups, saves, moves, groups,
// hung bills, locks, payment groups, backups and statistics. Lists of receive
// ids travel as one text, each id in single quotes ('A1','A2'), unless a
// method's parameter says otherwise (GroupReceive takes them bare).
class TReceiveRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // Look-ups of receives; an open receive has no checkout yet.
    OleVariant GetByID(const QString& aID);
    OleVariant GetByIDs(const QString& aIds);
    OleVariant GetNotCheckOut(const QString& aShopID);
    OleVariant GetNotCheckOutDataTime(const QString& aShopID);
    OleVariant GetNotCheckOutAndJoin(const QString& aShopID);
    OleVariant GetNotCheckOutAndJoinNotNull(const QString& aShopID);
    OleVariant GetNotCheckOutRoom(const QString& aShopID, const QString& aRoomID);
    OleVariant GetNotCheckOutHandBrand(const QString& aShopID, const QString& aHandBrandID);
    OleVariant GetNotCheckOutID(const QString& aShopID, const QString& aID, bool aGetIsCheckOut);
    OleVariant GetNotCheckOutJoinID(const QString& aShopID, const QString& aJoinID,
                                    bool aIsAutoLoadByJoinId);
    OleVariant GetNotCheckOutPart(const QString& aShopID);
    OleVariant GetNotCheckOutRoomAddFlag(const QString& aShopID, const QString& aRoomID);
    OleVariant GetNotCheckOutHandBrandAddFlag(const QString& aShopID, const QString& aHandBrandID);
    OleVariant GetNotCheckOutByPriorType(const QString& aShopID, const QString& aID,
                                         int cRPriorType);
    bool CheckNotCheckOutByPriorType(const QString& aShopID, const QString& aID, int cRPriorType);
    OleVariant GetByIDByCheckout(const QString& aID);
    OleVariant GetNotCheckOutByIDs(const QString& aShopID, const QString& aIds);
    OleVariant GetVReceiveNotCheckOut(const QString& aShopID);
    OleVariant FindReceive(const QString& pvValue, int pvType);
    bool CheckIsCheckOutByReceiveId(const QString& aReceiveId);
    QString GetRoomIdByReceiveId(const QString& aReceiveId);
    OleVariant GetHandBrandByRoomID(const QString& aRoomID, const QString& aShopID);
    QString GetRoomReceivePayState(const QString& aRoomID, const QString& aShopID);
    QString GetLastCheckoutTimeByHandBrand(const QString& aHandBrandId, int aHour);

    // Saves, deletions, moves and groups of receives, and copies of deleted data.
    void Save(const OleVariant& aReceiveDelta, const OleVariant& aDestineDelta, int& oErrorCount,
              QString& oMessage);
    void SaveByCheckout(const OleVariant& aReceiveDelta, const OleVariant& aDestineDelta,
                        int& oErrorCount, QString& oMessage);
    void SaveByCreate(const OleVariant& aReceiveDelta, const OleVariant& aConsumeDelta,
                      const OleVariant& aDestineDelta, int& oErrorCount, QString& oMessage);
    void SaveAndConsume(const OleVariant& aReceiveDelta, const OleVariant& aConsumeDelta,
                        int& oErrorCount, QString& oMessage);
    void SaveReceiveFast(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    void SaveAndChangeConsumeRoom(const OleVariant& aReceiveDelta, const QString& aReceiveID,
                                  const QString& aRoomID, const QString& aHandBrandID,
                                  int& oErrorCount, QString& oMessage);
    void SaveAndChangeConsumeRoomWithDestine(const OleVariant& aReceiveDelta,
                                             const OleVariant& aDestineDelta,
                                             const QString& aReceiveID, const QString& aRoomID,
                                             const QString& aHandBrandID, int& oErrorCount,
                                             QString& oMessage);
    void SaveByDelete(const OleVariant& aDataUpLoadDelta, const OleVariant& aReceiveDelta,
                      const OleVariant& aDestineDelta, int& oErrorCount, QString& oMessage);
    void SaveByDeleteNew(const OleVariant& aDataUpLoadDelta, const OleVariant& aReceiveDelta,
                         const OleVariant& aDestineDelta, const OleVariant& aSynReceiveAction,
                         int& oErrorCount, QString& oMessage);
    void DeleteByExpenseCard(const QString& aReceiveIDs, const OleVariant& aDataUpLoadDelta,
                             const OleVariant& aReceiveDelta, const OleVariant& aDestineDelta,
                             const OleVariant& aExpenseCardDelta, int& oErrorCount,
                             QString& oMessage);
    bool UpdatePersonAmountByReceiveID(const QString& pvReceiveID, const QString& pvAmount);
    bool UpdateAmount(const QString& aReceiveId, int aTotalAmount, int aMaleAmount);
    bool UpdateTotalAmount(const QString& aReceiveIdS);
    bool UpdateHandBrandId(const QString& aReceiveId, const QString& aHandBradnId,
                           const QString& aRoomId);
    bool UpdateRoomByReceiveID(const QString& aReceiveId, const QString& aRoomId,
                               const QString& aRemark);
    // The move with both rooms' (tags') states and the journal rows (a delta, null for
    // none), in one transaction on the server.
    bool UpdateNotCheckOutIdByType(const QString& aShopID, const QString& aFromId,
                                   const QString& aToId, const QString& aRemark, int cRPriorType,
                                   bool IsCheckoutState = true,
                                   const OleVariant& aDataUpLoadDelta = OleVariant());
    bool UpdateNotCheckOutIdByReceiveID(const QString& aShopID, const QString& aReceiveID,
                                        const QString& aHandBrand, const QString& aRemark);
    bool UpdateJoinIDByReceiveIDs(const QString& aIDs, const QString& aJoinID,
                                  const QString& aShopID);
    bool GroupReceive(const QString& aReceiveIds, const QString& aUserId, const QString& FCurShopId,
                      QString& oMessage);
    void AsyncNotifyGenerateRoom(const QString& pvShopID);
    bool DeleteNotCheckoutBusinessDataToBackup(const QString& aShopID, const QString& aDataID,
                                               const QString& aUserID, const QString& aDelType,
                                               int aDataType);
    bool DeleteCheckoutBusinessDataToBackup(const QString& aShopID, const QString& aDataID,
                                            const QString& aUserID, const QString& aDelType,
                                            int aDataType);
    OleVariant GetBuckupBusinessDataCheckout(const QString& aShopID, const QString& aStartDate,
                                             const QString& aEndDate);
    OleVariant GetBuckupBusinessDataReceive(const QString& aShopID, const QString& aStartDate,
                                            const QString& aEndDate);
    OleVariant GetBuckupBusinessDataConsume(const QString& aShopID, const QString& aStartDate,
                                            const QString& aEndDate);
    OleVariant GetBuckupBusinessDataConsumeWorker(const QString& aShopID, const QString& aStartDate,
                                                  const QString& aEndDate);

    // Hung bills, hand-tag locks and over-limit locks.
    OleVariant GetHangReceiveByReceiveID(const QString& pvReceiveID);
    OleVariant GetHangReceiveByRoomID(const QString& pvRoomID);
    bool AddHangReceive(const QString& pvReceiveID, const OleVariant& pvData, bool pvEmptyRoom,
                        QString& oMessage);
    bool CancelHangReceive(const QString& pvID, const QString& pvUserId,
                           const QString& pvCancelReason, const QString& pvShopId,
                           QString& oMessage);
    bool ModifyHangReceive(const QString& pvID, const QString& pvNewReason, QString& oMessage);
    bool ModifyHangReceiveWorker(const QString& pvID, const QString& pvNewWorker,
                                 QString& oMessage);
    OleVariant GetPartHanged(const QString& aShopID);
    OleVariant GetPartHangedByDateTime(const QString& aShopID, const QString& aStartDateTime,
                                       const QString& aEndDateTime);
    OleVariant GetHangedReceiveByDateTime(const QString& aShopID, const QString& aStartDateTime,
                                          const QString& aEndDateTime, const QString& aWorkerShowId,
                                          const QString& aHandBrandShowId,
                                          const QString& aRoomShowId, bool aIsCanceled,
                                          bool aIsCheckout);
    bool SetHandBrandLockingState(const QString& aHandBrandID, bool aIsLock);
    bool GetHandBrandLockingState(const QString& aHandBrandID);
    bool GetHandBrandLockingStateByReceiveID(const QString& aReceiveID);
    OleVariant GetLockingHandbrandData(const QString& aShopID);
    bool LockHandBrand(const QString& pvHandBrandIDs);
    OleVariant GetHandbrandOverTimeData(const QString& aShopID);
    OleVariant GetRecieveTimingMoneyOutnumberLockingData(const QString& aShopID);
    bool CheckAllReceiveTimingMoneyOutnumberLocking(const QString& aShopID);
    bool CheckReceiveTimingMoneyOutnumberLocking(const QString& aReceiveID, const QString& aShopID);
    bool CancelReceiveTimingMoneyOutnumberLocking(const QString& aReceiveID);
    bool ResetReceiveTimingMoneyOutnumberLocking(const QString& aReceiveID);

    // Payment groups, prior checkouts and prepayments.
    bool GetReceivePayID(const QString& pvReceiveIDs, QString& oPayID);
    OleVariant GetByPayID(const QString& pvPayID);
    bool UpdateReceivePayID(const QString& pvReceiveID, const QString& pvPayID);
    // The pay id taken back from the open bill only while it has no payment row (one
    // server transaction); false when the bill kept it.
    bool ClearUnpaidReceivePayID(const QString& pvReceiveID, const QString& pvPayID);
    OleVariant GetPaymentListByPayID(const QString& pvPayID);
    OleVariant GetPaymentListInPayIDs(const QString& pvPayIDs);
    bool SavePaymentList(const OleVariant& pvDelta, QString& oMessage);
    bool UpdateReceiveWithPaymentList(const OleVariant& pvPayDelta,
                                      const OleVariant& pvReceiveDelta, const QString& oMessage);
    OleVariant GetPayment(const QString& pvConsumeID);
    OleVariant GetPriorNotCheckOutPart(const QString& aShopID);
    OleVariant GetPriorCheckoutData(const QString& aShopID);
    bool UpdatePriorReceive(const QString& aShopID, const QString& aID,
                            const OleVariant& aDataUpLoadDelta, int& oErrorCount);
    bool ProcessPriorPro(const QString& pvShopID, const QString& pvUserID, const QString& pvPayID,
                         QString& oMessage);
    OleVariant GetPriorCheckoutDataPro(const QString& aShopID);
    bool CheckIsPriorByPayID(const QString& pvPayID);
    OleVariant GetReceivePerpayByID(const QString& aID);
    void SaveReceivePrepay(const OleVariant& delta, int& oErrorCount, QString& oMessage);

    // Statistics, local copies and technician checks.
    void GetEntryStatisticCount(const QString& aShopID, const QString& aStartDate,
                                const QString& aEndDate, int& oEnterSum, int& oEnterMan,
                                int& oEnterWomen, int& oStaySum, int& oStayMan, int& oStayWomen);
    OleVariant GetEntryStatisticData(const QString& aShopID, const QString& aStartDate,
                                     const QString& aEndDate);
    OleVariant GetDepurateByShopID(const QString& aShopID);
    OleVariant GetCheckOutedBetweenDate(const QString& aShopID, const QString& aStartDate,
                                        const QString& aEndDate);
    OleVariant GetRecByCheckOut(const QString& aStartDate, const QString& aEndDate,
                                const QString& aShopID);
    OleVariant GetByCheckOutID(const QString& aID);
    OleVariant GetGroupByPart(const QString& aStartDate, const QString& aEndDate,
                              const QString& aPart, const QString& aShopID);
    OleVariant GetUsagByRoomID(const QString& aShopID, const QString& aStartDate,
                               const QString& aEndDate);
    OleVariant GetRecInfo(const QString& aStartDate, const QString& aEndDate,
                          const QString& aStartTime, const QString& aEndTime,
                          const QString& aShopID, const QString& aUserID, const QString& aSkipNum,
                          bool aIsFilteredBankBusinessData);
    OleVariant GetRecTotalInfo(const QString& aStartDate, const QString& aEndDate,
                               const QString& aShopID, const QString& aUserID);
    OleVariant GetLocalDataByReceiveID(const QString& aReceiveID);
    OleVariant GetLocalDataByCheckoutID(const QString& aCheckoutId);
    OleVariant GetRoomIDByCheckoutID(const QString& ACheckOutID);
    OleVariant GetByExpenseCardID(const QString& aExpenseCardID);
    bool CheckIsAllCheckoutByCardId(const QString& pvCardId, const QString& pvShopId);
    bool CheckIsAllCheckoutByUniqueCode(const QString& pvUniqueCode, const QString& pvShopId);
    OleVariant GetClockCountByReceiveId(const QString& pvReceiveIds);
    bool CheckDontWorkerByReceiveID(const QString& aID, const QString& aWorkerID,
                                    const QString& aIdType);
    bool AddDontWorkerByConsumeWorkerID(const QString& aConsumeWorkerID, const QString& aWorkerID);
    bool CheckReceiveHaveConsumeWorker(const QString& aShopID, const QString& aId, int cRPriorType);
    QString GetReceiveIDByConsumeWorkerID(const QString& aShopID, const QString& aConsumeWorkerID);
    bool CheckIsAddSatisfyCardGoodsID(const QString& aConsumeWorkerID, const QString& aWorkerId,
                                      const QString& aGoodsId);
    QString GetMinisterIDByReceiveID(const QString& pvReceiveId, const QString& pvConsumeID,
                                     const QString& pvWorkerId);
};
