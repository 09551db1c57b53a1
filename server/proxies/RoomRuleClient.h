#pragma once

#include "DSProxyClient.h"

// The methods of the server class TRoomRule that the station calls.
class TRoomRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    void AsyncNotifyGenerateRoom(const QString& pvShopID);
    void AsyncNotifyGenerateFastRoom(const QString& pvShopID);
    void GenerateRoomFastForShow(const QString& pvShopID);
    QString GetRoomJsonByShopID(const QString& pvShopID);
    QString GetLastFreshTimeByShopID(const QString& pvShopID);
    QString GetFastRoomJsonByShopID(const QString& pvShopID, const QString& States,
                                    const QString& RoomTypeIds, const QString& FloorAutoIds,
                                    const QString& RoomAmounts);
    QString GetFastLastFreshTimeByShopID(const QString& pvShopID);
    OleVariant GetVByShopIDForRoomState(const QString& aShopID,
                                        const QString& aFormatDefaultTeaType,
                                        const QString& aFormatDefaultGoods,
                                        int& oTotalCheckInAmount);
    OleVariant GetByRoomState(const QString& aShopID, const QString& aFormatDefaultTeaType,
                              const QString& aFormatDefaultGoods, int& oTotalCheckInAmount);
    OleVariant GetVByShopID(const QString& aShopID);
    OleVariant GetByShopID(const QString& aShopID);
    OleVariant GetRoomIDByShopID(const QString& aShopID);
    QString GetShowIDByID(const QString& aRoomID);
    OleVariant GetByID(const QString& aID);
    bool DeleteByID(const QString& aID, QString& oMessage);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetVByShopIDList(const QString& aShopIDs);
    bool UpdateStateByID(const QString& aRoomID, bool IsCheckoutState);
    bool UpdateState(const QString& aShopID);
    bool SetRoomState(const QString& aRoomId, const QString& aState);
    bool GetRoomIstake(const QString& aRoomId);
    QString GetRoomSateById(const QString& aRoomID);
    OleVariant GetAllRoomSateByShopId(const QString& aShopId);
    bool UpdateTakeByID(const QString& aRoomIDs, const QString& aWorkerID, bool IsCancel);
    bool SetRoomStatePlus(const QString& aShopID, const QString& aRoomID, const QString& aState);
    QString GetRoomSatePlusById(const QString& aRoomID);
    bool UpdateRoomAudioMuting(const QString& aRoomId, int aIsAudioMuting);
    bool CheckIsAutoMutingByRoomId(const QString& aRoomId);
    bool SetRoomCheckoutDateTime(const QString& pvRoomId, const QString& pvCheckoutDateTime);
    bool AddBangWeiAction(const QString& aShopID, const QString& aRoomShowID,
                          const QString& aBangWeiRoomCode, const QString& aUserID,
                          const QString& aState);
    OleVariant GetRoomCostType(const QString& aShopID);
    OleVariant GetRoomTypeByID(const QString& aID);
    OleVariant GetRoomCostTypeByTypeID(const QString& aShopid, const QString& aTypeId);
    void SaveRoomType(const OleVariant& aDelta, const OleVariant& aDeltaDetail, int& oErrorCount,
                      QString& oMessage);
    OleVariant GetRoomArea(const QString& aShopID);
    void SaveRoomArea(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetRoomSeat(const QString& aShopID, const QString& aRoomID);
    void SaveRoomSeat(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetAllXunling(const QString& aShopId);
    void SaveXunling(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetAllCall(const QString& aShopId);
    void SaveCall(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    void SaveRoomCheckLog(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetAllRoomCheckLog(const QString& aStartDateTime, const QString& aEndDateTime,
                                  const QString& aShopId);
};
