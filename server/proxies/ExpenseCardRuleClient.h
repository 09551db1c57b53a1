#pragma once

#include "DSProxyClient.h"

// The methods of the server class TExpenseCardRule that the station calls.
class TExpenseCardRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByID(const QString& aID);
    OleVariant GetByCardID(const QString& aCardID);
    OleVariant GetByUniqueCode(const QString& aUniqueCode);
    OleVariant GetVByCardIDAndState(const QString& aCardID, const QString& aState);
    QString GetUniqueCodeByCardID(const QString& aCardID);
    // Empty when no card has that internal number.
    QString GetCardIDByInternalCardID(const QString& aInternalCardID);
    QString GetCardIdByInternalId(const QString& pvShopId, const QString& pvInternalId);
    bool IsExistByCardIDAndState(const QString& aCardID, const QString& aState);
    bool CheckIsExpenseCardByCardId(const QString& pvCardId);
    bool CheckIsExpenseCardByHandBeandId(const QString& pvHandBeandId);
    // The master card of a card: the card itself unless it is another card's slave; empty for
    // an empty or unknown card.
    QString GetMasterCardIdByCardId(const QString& pvCardId);
    // The master card of the card bound to the hand tag (record id); empty without one.
    QString GetMasterCardIdByHandBeandId(const QString& pvHandBeandId);
    // The member a member-type card stands for (the cdsClient layout); oErrorCount 0 when
    // there is one, else 1 and no rows.
    OleVariant GetClientByCardId(const QString& pvCardId, int& oErrorCount);
    OleVariant GetClientByHandBeandId(const QString& pvHandBeandId, int& oErrorCount);
    OleVariant GetExpenseCardInfoByCardID(const QString& pvCardId);
    OleVariant GetClientInfoByExpenseCardID(const QString& aCardID);
    OleVariant GetCanCostMoneyInfoByCardId(const QString& pvCardId);
    void Save(const OleVariant& aDelta, const OleVariant& aHandBrandDelta, int& oErrorCount,
              QString& oMessage);
    // Stores consumption-card log rows (the cdsExpenseCardLog layout).
    void SaveLog(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetLogByTime(const QString& aStartDateTime, const QString& aEndDateTime,
                            const QString& aShopID);
    OleVariant GetAll(const QString& ashopID);
    OleVariant GetVAllByState(const QString& aShopID, const QString& aState);
    void SaveDirectOrderByExpenseCard(const QString& aCardID, const OleVariant& aConsumption,
                                      const OleVariant& aUserInfo, const OleVariant& aTicket,
                                      int& oErrorCount, QString& oMessage);
    void BillingByHandBrandId(const QString& aBindExpenseCardID, const QString& aHandBrandId,
                              const OleVariant& aConsumption, const OleVariant& aUserInfo,
                              const OleVariant& aTicket, int& oErrorCount, QString& oMessage);
    void CheckOutByHandBrandId(const QString& aHandBrandId, const OleVariant& aUserInfo,
                               int& oErrorCount, QString& oMessage);
    void CheckOutByExpenseCard(const QString& aCardID, const OleVariant& aUserInfo,
                               int& oErrorCount, QString& oMessage);
    void CheckOutByUniqueCode(const QString& aUniqueCode, const OleVariant& aUserInfo,
                              int& oErrorCount, QString& oMessage);
    void ApplyCheckout(const QString& aReceiveIDs, const OleVariant& aUserInfo, int& oErrorCount,
                       QString& oMessage);
    OleVariant GetCheckoutByID(const QString& aID);
    OleVariant GetConsumeByCheckOutID(const QString& aID);
    // Lets the server check out the shop's bills that consumption cards pay in full; the
    // boards call it after a technician's clock changed. Answers nothing.
    void AutoCheckoutByExpenseCard(const QString& pvShopId);
    OleVariant CheckAllowConsumptionByCash(const QString& pvReceiveIds,
                                           const OleVariant& pvCardComputationData,
                                           int& oErrorCount, QString& oMessage);
    OleVariant CheckAllowConsumption(const QString& aCardID, const OleVariant& aConsumption,
                                     OleVariant& oClientData, int& oErrorCount, QString& oMessage);
    // Whether the bills (quoted id list) may be deleted: the card rows their deletion
    // changes, or a refusal in oErrorCount and oMessage.
    OleVariant CheckAllowDeleteReceives(const QString& aReceiveIDs, int& oErrorCount,
                                        QString& oMessage);
    OleVariant CheckAllowDeleteReceivesByCheckout(const QString& aReceiveIDs, bool aIsChange,
                                                  int& oErrorCount, QString& oMessage);
    OleVariant ChangeHandBrand(const QString& pvOldHandBrandId, const QString& pvNewHandBrandId,
                               int& oErrorCount, QString& oMessage);
    OleVariant CalculationComputation(const QString& pvHandBeandId, const OleVariant& pvComputation,
                                      const QString& pvShopId, OleVariant& oTicketDetla);
    OleVariant CalculationPackageTicketByCash(const QString& pvHandBeandId, const QString& pvCardId,
                                              const OleVariant& pvComputation,
                                              const QString& pvShopId, OleVariant& oTicketDetla);
    OleVariant GetPackageTicketByCardId(const QString& pvShopId, const QString& pvHandBeandId,
                                        const QString& pvGoodsId);
    OleVariant GetPackageTicketByCardIds(const QString& pvShopId, const QString& pvCardIds);
    bool CheckIsPackageTicket(const QString& pvConsumeId);
    OleVariant GetDeleteTicketDetla(const QString& pvConsumeId);
    QString GetRoomAreaByReceiveId(const QString& pvReceiveId);
    void UpdateRoomState(const QString& pvRoomIds, const QString& pvShopId,
                         bool aIsRoomCheckOutState);
    void UpdateHandBrandState(const QString& pvHandBrandIds);
    void AutoDeleteEmptyRecieve(const QString& pvReceiveId);
    void GenExpenseConsumeAwoke(const QString& pvShopID, const QString& pvRoomId,
                                const QString& pvCardId, Currency pvConsumeMoney);
    OleVariant GetVByIDNamePhoneMoveTel(const QString& aValue, const QString& aShopID);
    OleVariant GetVByIDNamePhoneMoveTelOtherShop(const QString& aValue, const QString& aShopID,
                                                 bool IfShowOtherShop);
    OleVariant GetVByShopID(const QString& aShopID);
    OleVariant GetVPageByShopID(int topCount, int nextPageCount, const QString& aShopID,
                                bool IsOnlyNormal);
    OleVariant GetVTotalDataByShopID(const QString& aShopID);
    OleVariant GetVMemberByTimeAll();
};
