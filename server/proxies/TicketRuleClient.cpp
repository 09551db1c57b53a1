/*
 * Forwards the station's ticket, ticket-type goods and e-coupon requests to the server class
 * TTicketRule. Each method pairs one descriptor with its own arguments and leaves the work to the
 * inherited call. Queries return an OleVariant, checks return a bool, and the saves report through
 * reference parameters that are handed on as the caller's own variables. The arguments are mostly
 * strings passed by position, so their order here has to follow the order the server method
 * expects.
 */
#include "TicketRuleClient.h"

#include "methods/TicketRuleMethods.h"

// A new ticket starts here too: read with an empty number, append to the layout that comes back,
// then pass the resulting delta to Save.
OleVariant TTicketRuleClient::GetByID(const QString& aFID)
{
    return call(TTicketRule::GetByID, aFID);
}

// The two flags are neighbouring bools that only their position tells apart: GetVByID(id, true,
// false) sets pvNotUsed and leaves pvIsReceive clear.
OleVariant TTicketRuleClient::GetVByID(const QString& pvID, bool pvNotUsed, bool pvIsReceive)
{
    return call(TTicketRule::GetVByID, pvID, pvNotUsed, pvIsReceive);
}

bool TTicketRuleClient::CheckIDByID(const QString& aId)
{
    return call(TTicketRule::CheckIDByID, aId);
}

// The sense is the reverse of CheckIDByID: there true means a ticket was found, here true means no
// open bill holds the ticket yet.
bool TTicketRuleClient::CheckReceiveIDBySNID(const QString& aid)
{
    return call(TTicketRule::CheckReceiveIDBySNID, aid);
}

bool TTicketRuleClient::DeleteByID(const QString& aID, QString& oMessage)
{
    return call(TTicketRule::DeleteByID, aID, oMessage);
}

// The automatic id travels as text, not as an int, which is what lets a caller pass an empty one.
OleVariant TTicketRuleClient::GetByAutoId(const QString& aAutoId)
{
    return call(TTicketRule::GetByAutoId, aAutoId);
}

OleVariant TTicketRuleClient::GetByNameCradIDPhone(const QString& aValue)
{
    return call(TTicketRule::GetByNameCradIDPhone, aValue);
}

// The method itself returns nothing, so a caller that ignores oErrorCount cannot tell a refused
// row from a written one.
void TTicketRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TTicketRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TTicketRuleClient::GetByCheckOutId(const QString& aCheckOutId)
{
    return call(TTicketRule::GetByCheckOutId, aCheckOutId);
}

OleVariant TTicketRuleClient::GetByCheckOutIdLocal(const QString& aCheckOutID)
{
    return call(TTicketRule::GetByCheckOutIdLocal, aCheckOutID);
}

// The text is handed on unchanged, so the caller supplies the leading " and " itself; nothing here
// adds it or turns an empty condition into one that matches no rows.
OleVariant TTicketRuleClient::GetByCondition(const QString& aCondition)
{
    return call(TTicketRule::GetByCondition, aCondition);
}

OleVariant TTicketRuleClient::GetByType(const QString& aType)
{
    return call(TTicketRule::GetByType, aType);
}

OleVariant TTicketRuleClient::GetByReceiveID(const QString& aReceiveID)
{
    return call(TTicketRule::GetByReceiveID, aReceiveID);
}

// The shop comes first here but last in GetCheckoutTicketDetail, and a mix-up compiles because all
// three are strings. The flags true, false ask for issued tickets and false, true for used ones;
// both set or both clear are passed on as they are.
OleVariant TTicketRuleClient::GetByBetweenDate(const QString& aShopId, const QString& aStartData,
                                               const QString& aEndData, bool aIsSend, bool aIsUse)
{
    return call(TTicketRule::GetByBetweenDate, aShopId, aStartData, aEndData, aIsSend, aIsUse);
}

OleVariant TTicketRuleClient::GetCheckoutTicketDetail(const QString& aStartDate,
                                                      const QString& aEndDate,
                                                      const QString& aShopId)
{
    return call(TTicketRule::GetCheckoutTicketDetail, aStartDate, aEndDate, aShopId);
}

// Four strings in a row: shop, promotion, then the two bounds. The bounds come from the caller, so
// the "same day" of the name holds only if both are set to that day.
bool TTicketRuleClient::CheckSameDayIsHaveClientPromotion(const QString& aShopID,
                                                          const QString& aClientPromotionID,
                                                          const QString& aStartDate,
                                                          const QString& aEndDate)
{
    return call(TTicketRule::CheckSameDayIsHaveClientPromotion, aShopID, aClientPromotionID,
                aStartDate, aEndDate);
}

// Despite the name, the id is that of a ticket type and not of a single ticket.
OleVariant TTicketRuleClient::GetTicketTypeGoodsByTicketID(const QString& aTicketTypeID)
{
    return call(TTicketRule::GetTicketTypeGoodsByTicketID, aTicketTypeID);
}

OleVariant TTicketRuleClient::GetTicketTypeGoodsAll(const QString& aShopID)
{
    return call(TTicketRule::GetTicketTypeGoodsAll, aShopID);
}

// Ticket-type goods have their own descriptor, so a delta of these rows belongs here and not in
// Save, although both methods have the same signature.
void TTicketRuleClient::SaveTicketTypeGoods(const OleVariant& aDelta, int& oErrorCount,
                                            QString& oMessage)
{
    call(TTicketRule::SaveTicketTypeGoods, aDelta, oErrorCount, oMessage);
}

OleVariant TTicketRuleClient::GetByBetweenDateAndPackage(const QString& aShopId,
                                                         const QString& aStartData,
                                                         const QString& aEndData)
{
    return call(TTicketRule::GetByBetweenDateAndPackage, aShopId, aStartData, aEndData);
}

// True blocks the action here, whereas in DeleteByID true means success. A caller tests for false
// before it takes the package back.
bool TTicketRuleClient::CheckCanNotBackPackage(const QString& aPackageTicketIssuingID)
{
    return call(TTicketRule::CheckCanNotBackPackage, aPackageTicketIssuingID);
}

OleVariant TTicketRuleClient::GetCheckoutTicketDetailReport(const QString& aStartDate,
                                                            const QString& aEndDate,
                                                            const QString& aShopID,
                                                            const QString& aUserID)
{
    return call(TTicketRule::GetCheckoutTicketDetailReport, aStartDate, aEndDate, aShopID, aUserID);
}

// The signature equals that of GetCheckoutTicketDetailReport; the descriptor alone selects the
// other server method, so switching a caller between the two needs no change to its arguments.
OleVariant TTicketRuleClient::GetCheckoutTicketDetailReportV2(const QString& aStartDate,
                                                              const QString& aEndDate,
                                                              const QString& aShopID,
                                                              const QString& aUserID)
{
    return call(TTicketRule::GetCheckoutTicketDetailReportV2, aStartDate, aEndDate, aShopID,
                aUserID);
}

// There is no shop argument to narrow the result; GetTicketTypeGoodsAll is the query for one shop.
OleVariant TTicketRuleClient::GetAllTicketTypeGoods()
{
    return call(TTicketRule::GetAllTicketTypeGoods);
}

// The answer is grouped: three unused tickets of one type are reported as a count of three for
// that type.
OleVariant TTicketRuleClient::GetClientTicketByClientId(const QString& aClientID)
{
    return call(TTicketRule::GetClientTicketByClientId, aClientID);
}

OleVariant TTicketRuleClient::GetLocalClientPackageTicket(const QString& aClientId)
{
    return call(TTicketRule::GetLocalClientPackageTicket, aClientId);
}

// The member takes the place that the shop has in GetByBetweenDate, and no issued or used flags
// follow.
OleVariant TTicketRuleClient::GetByBetweenDateForClient(const QString& aClientID,
                                                        const QString& aStartData,
                                                        const QString& aEndData)
{
    return call(TTicketRule::GetByBetweenDateForClient, aClientID, aStartData, aEndData);
}

OleVariant TTicketRuleClient::GetOnlineECouponByCode(const QString& pvCode)
{
    return call(TTicketRule::GetOnlineECouponByCode, pvCode);
}

// All codes arrive in one string that already contains its quotes. Neither quotes nor separators
// are added here, so a single bare code belongs in GetOnlineECouponByCode.
OleVariant TTicketRuleClient::GetOnlineECouponByCodes(const QString& pvCodes)
{
    return call(TTicketRule::GetOnlineECouponByCodes, pvCodes);
}

// Unlike Save there is no error count: the returned bool tells whether the delta was accepted, and
// oMessage is the only other output.
bool TTicketRuleClient::SaveOnlineECoupon(const OleVariant& pvDelta, QString& oMessage)
{
    return call(TTicketRule::SaveOnlineECoupon, pvDelta, oMessage);
}

OleVariant TTicketRuleClient::GetAll(bool aIsReGet)
{
    return call(TTicketRule::GetAll, aIsReGet);
}

void TTicketRuleClient::SaveToLoaclData(const OleVariant& aDelta)
{
    call(TTicketRule::SaveToLoaclData, aDelta);
}

OleVariant TTicketRuleClient::GetTicketInfo(const QString& aStartDate, const QString& aEndDate,
                                            const QString& aStartTime, const QString& aEndTime,
                                            const QString& aShopID, const QString& aUserID)
{
    return call(TTicketRule::GetTicketInfo, aStartDate, aEndDate, aStartTime, aEndTime, aShopID,
                aUserID);
}

OleVariant TTicketRuleClient::GetTicketTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                                 const QString& aShopID, const QString& aUserID)
{
    return call(TTicketRule::GetTicketTotalInfo, aStartDate, aEndDate, aShopID, aUserID);
}

OleVariant
TTicketRuleClient::GetCheckoutTicketReport(const QString& aStartDate, const QString& aEndDate,
                                           const QString& aStartTime, const QString& aEndTime,
                                           const QString& aShopID, const QString& aUserID)
{
    return call(TTicketRule::GetCheckoutTicketReport, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopID, aUserID);
}

OleVariant
TTicketRuleClient::GetCheckoutTicketStyleReport(const QString& aStartDate, const QString& aEndDate,
                                                const QString& aStartTime, const QString& aEndTime,
                                                const QString& aShopID, const QString& aUserID)
{
    return call(TTicketRule::GetCheckoutTicketStyleReport, aStartDate, aEndDate, aStartTime,
                aEndTime, aShopID, aUserID);
}

OleVariant TTicketRuleClient::GetCheckoutTicketReportTotal(const QString& aStartDate,
                                                           const QString& aEndDate,
                                                           const QString& aShopID,
                                                           const QString& aUserID)
{
    return call(TTicketRule::GetCheckoutTicketReportTotal, aStartDate, aEndDate, aShopID, aUserID);
}

OleVariant TTicketRuleClient::GetCheckoutTicketStyleReportTotal(const QString& aStartDate,
                                                                const QString& aEndDate,
                                                                const QString& aShopID,
                                                                const QString& aUserID)
{
    return call(TTicketRule::GetCheckoutTicketStyleReportTotal, aStartDate, aEndDate, aShopID,
                aUserID);
}

OleVariant TTicketRuleClient::GetClientPackageTicket(const QString& aClientId)
{
    return call(TTicketRule::GetClientPackageTicket, aClientId);
}

OleVariant TTicketRuleClient::GetRemoteClientPackageTicket(const QString& aClientId)
{
    return call(TTicketRule::GetRemoteClientPackageTicket, aClientId);
}

QString TTicketRuleClient::ServerClassName() const
{
    return TTicketRule::Class.toString();
}
