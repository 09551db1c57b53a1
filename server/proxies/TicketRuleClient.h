#pragma once

#include "DSProxyClient.h"

// The tickets (coupons), ticket-type goods and online e-coupons.
class TTicketRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The ticket of that number; an empty number gives the empty layout to append to.
    OleVariant GetByID(const QString& aFID);
    // The ticket of that code from the ticket view, for the newer checkout's coupon dialog.
    OleVariant GetVByID(const QString& pvID, bool pvNotUsed, bool pvIsReceive);
    // True when a ticket of that number exists.
    bool CheckIDByID(const QString& aId);
    // False when the ticket of that code is on an open bill already.
    bool CheckReceiveIDBySNID(const QString& aid);
    // Deletes an unused ticket; false and the reason otherwise.
    bool DeleteByID(const QString& aID, QString& oMessage);
    // The ticket by its automatic id; empty gives the empty layout.
    OleVariant GetByAutoId(const QString& aAutoId);
    // The tickets of the member with that name, card number or phone.
    OleVariant GetByNameCradIDPhone(const QString& aValue);
    // Saves a ticket dataset's delta; a ticket's state changes only from what was read.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The tickets used by a checkout.
    OleVariant GetByCheckOutId(const QString& aCheckOutId);
    // The tickets used in the checkout.
    OleVariant GetByCheckOutIdLocal(const QString& aCheckOutID);
    // The tickets with their members matching the gift-coupon window's condition
    // (" and F_CLIENTID = '…'" and the like; " and 1=2" for the empty layout).
    OleVariant GetByCondition(const QString& aCondition);
    // The tickets of one ticket type.
    OleVariant GetByType(const QString& aType);
    // The tickets put on the open bill (the cdsTicketEdit layout).
    OleVariant GetByReceiveID(const QString& aReceiveID);
    // The tickets of a shop issued (aIsSend) or used (aIsUse) in the period.
    OleVariant GetByBetweenDate(const QString& aShopId, const QString& aStartData,
                                const QString& aEndData, bool aIsSend, bool aIsUse);
    // The tickets used at checkout in the period.
    OleVariant GetCheckoutTicketDetail(const QString& aStartDate, const QString& aEndDate,
                                       const QString& aShopId);
    // True when the member promotion issued tickets in the shop within the bounds.
    bool CheckSameDayIsHaveClientPromotion(const QString& aShopID,
                                           const QString& aClientPromotionID,
                                           const QString& aStartDate, const QString& aEndDate);
    // The goods attached to a ticket type.
    OleVariant GetTicketTypeGoodsByTicketID(const QString& aTicketTypeID);
    // The goods attached to the ticket types of a shop.
    OleVariant GetTicketTypeGoodsAll(const QString& aShopID);
    void SaveTicketTypeGoods(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The package-ticket coupons issued in the period.
    OleVariant GetByBetweenDateAndPackage(const QString& aShopId, const QString& aStartData,
                                          const QString& aEndData);
    // True when an issued package ticket has a used coupon and cannot be taken back.
    bool CheckCanNotBackPackage(const QString& aPackageTicketIssuingID);
    // The coupon detail of the worker sales report; aShopID one shop or a quoted list.
    OleVariant GetCheckoutTicketDetailReport(const QString& aStartDate, const QString& aEndDate,
                                             const QString& aShopID, const QString& aUserID);
    OleVariant GetCheckoutTicketDetailReportV2(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aShopID, const QString& aUserID);
    OleVariant GetAllTicketTypeGoods();
    // The member's unused tickets, counted per ticket type.
    OleVariant GetClientTicketByClientId(const QString& aClientID);
    // The member's package tickets with their unused coupons.
    OleVariant GetLocalClientPackageTicket(const QString& aClientId);
    // The member's tickets issued in the period.
    OleVariant GetByBetweenDateForClient(const QString& aClientID, const QString& aStartData,
                                         const QString& aEndData);
    // The stored online e-coupon of that code; no row for an unknown one.
    OleVariant GetOnlineECouponByCode(const QString& pvCode);
    // The stored online e-coupons of a list of quoted codes.
    OleVariant GetOnlineECouponByCodes(const QString& pvCodes);
    bool SaveOnlineECoupon(const OleVariant& pvDelta, QString& oMessage);

    // Not supported on the server: no caller.
    OleVariant GetAll(bool aIsReGet);
    void SaveToLoaclData(const OleVariant& aDelta);
    OleVariant GetTicketInfo(const QString& aStartDate, const QString& aEndDate,
                             const QString& aStartTime, const QString& aEndTime,
                             const QString& aShopID, const QString& aUserID);
    OleVariant GetTicketTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                  const QString& aShopID, const QString& aUserID);
    OleVariant GetCheckoutTicketReport(const QString& aStartDate, const QString& aEndDate,
                                       const QString& aStartTime, const QString& aEndTime,
                                       const QString& aShopID, const QString& aUserID);
    OleVariant GetCheckoutTicketStyleReport(const QString& aStartDate, const QString& aEndDate,
                                            const QString& aStartTime, const QString& aEndTime,
                                            const QString& aShopID, const QString& aUserID);
    OleVariant GetCheckoutTicketReportTotal(const QString& aStartDate, const QString& aEndDate,
                                            const QString& aShopID, const QString& aUserID);
    OleVariant GetCheckoutTicketStyleReportTotal(const QString& aStartDate, const QString& aEndDate,
                                                 const QString& aShopID, const QString& aUserID);
    OleVariant GetClientPackageTicket(const QString& aClientId);
    OleVariant GetRemoteClientPackageTicket(const QString& aClientId);
};
