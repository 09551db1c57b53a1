/*
 * Relays the station's card, hand tag, checkout, ticket and room requests to the server class
 * TExpenseCardRule. Each method picks the entry of its own name, passes its arguments to call() in
 * declared order and returns the answer in its own result type. No method calls another or keeps
 * anything for a later one, so steps such as a check followed by a save have to be put in order by
 * the caller. Output arguments are the caller's own variables, handed on without being reset or
 * tested.
 */
#include "ExpenseCardRuleClient.h"

#include "methods/ExpenseCardRuleMethods.h"

OleVariant TExpenseCardRuleClient::GetByID(const QString& aID)
{
    // GetByID, GetByCardID and GetByUniqueCode each take one string, so the compiler can't tell
    // the three kinds of key apart. The choice of method alone decides how the server reads the
    // value.
    return call(TExpenseCardRule::GetByID, aID);
}

OleVariant TExpenseCardRuleClient::GetByCardID(const QString& aCardID)
{
    return call(TExpenseCardRule::GetByCardID, aCardID);
}

OleVariant TExpenseCardRuleClient::GetByUniqueCode(const QString& aUniqueCode)
{
    return call(TExpenseCardRule::GetByUniqueCode, aUniqueCode);
}

OleVariant TExpenseCardRuleClient::GetVByCardIDAndState(const QString& aCardID,
                                                        const QString& aState)
{
    // The card comes first and the state second. GetVAllByState also has the state second, but its
    // first argument is a shop.
    return call(TExpenseCardRule::GetVByCardIDAndState, aCardID, aState);
}

QString TExpenseCardRuleClient::GetUniqueCodeByCardID(const QString& aCardID)
{
    // The code comes back as a plain string, with no error count beside it, so the string is all
    // the caller has to judge by.
    return call(TExpenseCardRule::GetUniqueCodeByCardID, aCardID);
}

QString TExpenseCardRuleClient::GetCardIDByInternalCardID(const QString& aInternalCardID)
{
    return call(TExpenseCardRule::GetCardIDByInternalCardID, aInternalCardID);
}

QString TExpenseCardRuleClient::GetCardIdByInternalId(const QString& pvShopId,
                                                      const QString& pvInternalId)
{
    // The shop goes before the internal id. GetCardIDByInternalCardID is a separate server entry
    // that takes no shop, so the two are not interchangeable.
    return call(TExpenseCardRule::GetCardIdByInternalId, pvShopId, pvInternalId);
}

bool TExpenseCardRuleClient::IsExistByCardIDAndState(const QString& aCardID, const QString& aState)
{
    // Gives only yes or no; GetVByCardIDAndState takes the same two arguments when the data itself
    // is needed.
    return call(TExpenseCardRule::IsExistByCardIDAndState, aCardID, aState);
}

bool TExpenseCardRuleClient::CheckIsExpenseCardByCardId(const QString& pvCardId)
{
    return call(TExpenseCardRule::CheckIsExpenseCardByCardId, pvCardId);
}

bool TExpenseCardRuleClient::CheckIsExpenseCardByHandBeandId(const QString& pvHandBeandId)
{
    // The hand tag id goes to a server entry of its own. The card is not looked up here first and
    // then passed to CheckIsExpenseCardByCardId, so one call() is enough.
    return call(TExpenseCardRule::CheckIsExpenseCardByHandBeandId, pvHandBeandId);
}

QString TExpenseCardRuleClient::GetMasterCardIdByCardId(const QString& pvCardId)
{
    return call(TExpenseCardRule::GetMasterCardIdByCardId, pvCardId);
}

QString TExpenseCardRuleClient::GetMasterCardIdByHandBeandId(const QString& pvHandBeandId)
{
    return call(TExpenseCardRule::GetMasterCardIdByHandBeandId, pvHandBeandId);
}

OleVariant TExpenseCardRuleClient::GetClientByCardId(const QString& pvCardId, int& oErrorCount)
{
    // There are two results: the data is returned and oErrorCount tells whether it may be used. No
    // message argument exists here, so any text for the user must come from the caller.
    return call(TExpenseCardRule::GetClientByCardId, pvCardId, oErrorCount);
}

OleVariant TExpenseCardRuleClient::GetClientByHandBeandId(const QString& pvHandBeandId,
                                                          int& oErrorCount)
{
    return call(TExpenseCardRule::GetClientByHandBeandId, pvHandBeandId, oErrorCount);
}

OleVariant TExpenseCardRuleClient::GetExpenseCardInfoByCardID(const QString& pvCardId)
{
    return call(TExpenseCardRule::GetExpenseCardInfoByCardID, pvCardId);
}

OleVariant TExpenseCardRuleClient::GetClientInfoByExpenseCardID(const QString& aCardID)
{
    return call(TExpenseCardRule::GetClientInfoByExpenseCardID, aCardID);
}

OleVariant TExpenseCardRuleClient::GetCanCostMoneyInfoByCardId(const QString& pvCardId)
{
    return call(TExpenseCardRule::GetCanCostMoneyInfoByCardId, pvCardId);
}

void TExpenseCardRuleClient::Save(const OleVariant& aDelta, const OleVariant& aHandBrandDelta,
                                  int& oErrorCount, QString& oMessage)
{
    // Card changes and hand tag changes go out in one call. Splitting them would turn one request
    // into two, and the second could fail after the first had been stored.
    call(TExpenseCardRule::Save, aDelta, aHandBrandDelta, oErrorCount, oMessage);
}

void TExpenseCardRuleClient::SaveLog(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TExpenseCardRule::SaveLog, aDelta, oErrorCount, oMessage);
}

OleVariant TExpenseCardRuleClient::GetLogByTime(const QString& aStartDateTime,
                                                const QString& aEndDateTime, const QString& aShopID)
{
    // The two bounds are passed as strings exactly as given; neither their format nor their order
    // is checked before they are sent.
    return call(TExpenseCardRule::GetLogByTime, aStartDateTime, aEndDateTime, aShopID);
}

OleVariant TExpenseCardRuleClient::GetAll(const QString& ashopID)
{
    return call(TExpenseCardRule::GetAll, ashopID);
}

OleVariant TExpenseCardRuleClient::GetVAllByState(const QString& aShopID, const QString& aState)
{
    return call(TExpenseCardRule::GetVAllByState, aShopID, aState);
}

void TExpenseCardRuleClient::SaveDirectOrderByExpenseCard(const QString& aCardID,
                                                          const OleVariant& aConsumption,
                                                          const OleVariant& aUserInfo,
                                                          const OleVariant& aTicket,
                                                          int& oErrorCount, QString& oMessage)
{
    // Consumption, user info and ticket share the type OleVariant, so their order must be kept by
    // hand: a swap compiles and sends the wrong data under each argument.
    call(TExpenseCardRule::SaveDirectOrderByExpenseCard, aCardID, aConsumption, aUserInfo, aTicket,
         oErrorCount, oMessage);
}

void TExpenseCardRuleClient::BillingByHandBrandId(
    const QString& aBindExpenseCardID, const QString& aHandBrandId, const OleVariant& aConsumption,
    const OleVariant& aUserInfo, const OleVariant& aTicket, int& oErrorCount, QString& oMessage)
{
    // The card to bind comes before the hand tag, although the method is named after the tag. Both
    // are strings, so reversed arguments would go unnoticed by the compiler.
    call(TExpenseCardRule::BillingByHandBrandId, aBindExpenseCardID, aHandBrandId, aConsumption,
         aUserInfo, aTicket, oErrorCount, oMessage);
}

void TExpenseCardRuleClient::CheckOutByHandBrandId(const QString& aHandBrandId,
                                                   const OleVariant& aUserInfo, int& oErrorCount,
                                                   QString& oMessage)
{
    // The three CheckOutBy methods differ only in the key that finds what to check out: a hand
    // tag, a card or a unique code. They return nothing, so a caller must look at oErrorCount and
    // oMessage before treating the checkout as done.
    call(TExpenseCardRule::CheckOutByHandBrandId, aHandBrandId, aUserInfo, oErrorCount, oMessage);
}

void TExpenseCardRuleClient::CheckOutByExpenseCard(const QString& aCardID,
                                                   const OleVariant& aUserInfo, int& oErrorCount,
                                                   QString& oMessage)
{
    call(TExpenseCardRule::CheckOutByExpenseCard, aCardID, aUserInfo, oErrorCount, oMessage);
}

void TExpenseCardRuleClient::CheckOutByUniqueCode(const QString& aUniqueCode,
                                                  const OleVariant& aUserInfo, int& oErrorCount,
                                                  QString& oMessage)
{
    call(TExpenseCardRule::CheckOutByUniqueCode, aUniqueCode, aUserInfo, oErrorCount, oMessage);
}

void TExpenseCardRuleClient::ApplyCheckout(const QString& aReceiveIDs, const OleVariant& aUserInfo,
                                           int& oErrorCount, QString& oMessage)
{
    // The ids travel together in a single string. It is neither split nor quoted here, so the
    // caller must already have put it in the form the server expects.
    call(TExpenseCardRule::ApplyCheckout, aReceiveIDs, aUserInfo, oErrorCount, oMessage);
}

OleVariant TExpenseCardRuleClient::GetCheckoutByID(const QString& aID)
{
    return call(TExpenseCardRule::GetCheckoutByID, aID);
}

OleVariant TExpenseCardRuleClient::GetConsumeByCheckOutID(const QString& aID)
{
    return call(TExpenseCardRule::GetConsumeByCheckOutID, aID);
}

void TExpenseCardRuleClient::AutoCheckoutByExpenseCard(const QString& pvShopId)
{
    // With no output argument at all, a caller that needs to know which bills were checked out has
    // to read them again.
    call(TExpenseCardRule::AutoCheckoutByExpenseCard, pvShopId);
}

OleVariant
TExpenseCardRuleClient::CheckAllowConsumptionByCash(const QString& pvReceiveIds,
                                                    const OleVariant& pvCardComputationData,
                                                    int& oErrorCount, QString& oMessage)
{
    // The receive ids are again one string passed on as it stands, with the card computation data
    // beside it; the answer has three parts, the returned value, the count and the message.
    return call(TExpenseCardRule::CheckAllowConsumptionByCash, pvReceiveIds, pvCardComputationData,
                oErrorCount, oMessage);
}

OleVariant TExpenseCardRuleClient::CheckAllowConsumption(const QString& aCardID,
                                                         const OleVariant& aConsumption,
                                                         OleVariant& oClientData, int& oErrorCount,
                                                         QString& oMessage)
{
    // Besides the returned value, three variables are outputs: oClientData, oErrorCount and
    // oMessage. oClientData has the same type as aConsumption just before it, so the order of
    // these two matters.
    return call(TExpenseCardRule::CheckAllowConsumption, aCardID, aConsumption, oClientData,
                oErrorCount, oMessage);
}

OleVariant TExpenseCardRuleClient::CheckAllowDeleteReceives(const QString& aReceiveIDs,
                                                            int& oErrorCount, QString& oMessage)
{
    return call(TExpenseCardRule::CheckAllowDeleteReceives, aReceiveIDs, oErrorCount, oMessage);
}

OleVariant TExpenseCardRuleClient::CheckAllowDeleteReceivesByCheckout(const QString& aReceiveIDs,
                                                                      bool aIsChange,
                                                                      int& oErrorCount,
                                                                      QString& oMessage)
{
    // aIsChange is the one argument this check has beyond CheckAllowDeleteReceives; it is sent on
    // without changing which entry is called.
    return call(TExpenseCardRule::CheckAllowDeleteReceivesByCheckout, aReceiveIDs, aIsChange,
                oErrorCount, oMessage);
}

OleVariant TExpenseCardRuleClient::ChangeHandBrand(const QString& pvOldHandBrandId,
                                                   const QString& pvNewHandBrandId,
                                                   int& oErrorCount, QString& oMessage)
{
    // The old hand tag goes first and the new one second; reversed, the request would ask for the
    // opposite change.
    return call(TExpenseCardRule::ChangeHandBrand, pvOldHandBrandId, pvNewHandBrandId, oErrorCount,
                oMessage);
}

OleVariant TExpenseCardRuleClient::CalculationComputation(const QString& pvHandBeandId,
                                                          const OleVariant& pvComputation,
                                                          const QString& pvShopId,
                                                          OleVariant& oTicketDetla)
{
    // One call yields two values, the returned one and oTicketDetla. There is no error count or
    // message, so a refusal can't be told through a separate argument.
    return call(TExpenseCardRule::CalculationComputation, pvHandBeandId, pvComputation, pvShopId,
                oTicketDetla);
}

OleVariant TExpenseCardRuleClient::CalculationPackageTicketByCash(const QString& pvHandBeandId,
                                                                  const QString& pvCardId,
                                                                  const OleVariant& pvComputation,
                                                                  const QString& pvShopId,
                                                                  OleVariant& oTicketDetla)
{
    // Takes the same arguments as CalculationComputation plus a card id in second place, between
    // the hand tag and the computation.
    return call(TExpenseCardRule::CalculationPackageTicketByCash, pvHandBeandId, pvCardId,
                pvComputation, pvShopId, oTicketDetla);
}

OleVariant TExpenseCardRuleClient::GetPackageTicketByCardId(const QString& pvShopId,
                                                            const QString& pvHandBeandId,
                                                            const QString& pvGoodsId)
{
    // Here the shop leads, while in the two calculation methods it follows the computation. The
    // second argument is a hand tag id, despite the method's name, and the goods id comes last.
    return call(TExpenseCardRule::GetPackageTicketByCardId, pvShopId, pvHandBeandId, pvGoodsId);
}

OleVariant TExpenseCardRuleClient::GetPackageTicketByCardIds(const QString& pvShopId,
                                                             const QString& pvCardIds)
{
    // Several cards are asked for in one string and one call, with no separate request for each
    // card.
    return call(TExpenseCardRule::GetPackageTicketByCardIds, pvShopId, pvCardIds);
}

bool TExpenseCardRuleClient::CheckIsPackageTicket(const QString& pvConsumeId)
{
    return call(TExpenseCardRule::CheckIsPackageTicket, pvConsumeId);
}

OleVariant TExpenseCardRuleClient::GetDeleteTicketDetla(const QString& pvConsumeId)
{
    // Takes the same consume id as CheckIsPackageTicket but does not ask that question first; a
    // caller that needs the check must make it.
    return call(TExpenseCardRule::GetDeleteTicketDetla, pvConsumeId);
}

QString TExpenseCardRuleClient::GetRoomAreaByReceiveId(const QString& pvReceiveId)
{
    return call(TExpenseCardRule::GetRoomAreaByReceiveId, pvReceiveId);
}

void TExpenseCardRuleClient::UpdateRoomState(const QString& pvRoomIds, const QString& pvShopId,
                                             bool aIsRoomCheckOutState)
{
    // The room ids come before the shop, the reverse of GenExpenseConsumeAwoke, where the shop
    // leads. The flag is passed as given and nothing reports back.
    call(TExpenseCardRule::UpdateRoomState, pvRoomIds, pvShopId, aIsRoomCheckOutState);
}

void TExpenseCardRuleClient::UpdateHandBrandState(const QString& pvHandBrandIds)
{
    call(TExpenseCardRule::UpdateHandBrandState, pvHandBrandIds);
}

void TExpenseCardRuleClient::AutoDeleteEmptyRecieve(const QString& pvReceiveId)
{
    call(TExpenseCardRule::AutoDeleteEmptyRecieve, pvReceiveId);
}

void TExpenseCardRuleClient::GenExpenseConsumeAwoke(const QString& pvShopID,
                                                    const QString& pvRoomId,
                                                    const QString& pvCardId,
                                                    Currency pvConsumeMoney)
{
    // The amount stays a Currency right up to call(), so no conversion to floating point happens
    // in this method.
    call(TExpenseCardRule::GenExpenseConsumeAwoke, pvShopID, pvRoomId, pvCardId, pvConsumeMoney);
}

OleVariant TExpenseCardRuleClient::GetVByIDNamePhoneMoveTel(const QString& aValue,
                                                            const QString& aShopID)
{
    return call(TExpenseCardRule::GetVByIDNamePhoneMoveTel, aValue, aShopID);
}

OleVariant TExpenseCardRuleClient::GetVByIDNamePhoneMoveTelOtherShop(const QString& aValue,
                                                                     const QString& aShopID,
                                                                     bool IfShowOtherShop)
{
    // Same search value and shop as GetVByIDNamePhoneMoveTel, with the flag for other shops added
    // at the end; false still calls this entry, not the shorter one.
    return call(TExpenseCardRule::GetVByIDNamePhoneMoveTelOtherShop, aValue, aShopID,
                IfShowOtherShop);
}

OleVariant TExpenseCardRuleClient::GetVByShopID(const QString& aShopID)
{
    return call(TExpenseCardRule::GetVByShopID, aShopID);
}

OleVariant TExpenseCardRuleClient::GetVPageByShopID(int topCount, int nextPageCount,
                                                    const QString& aShopID, bool IsOnlyNormal)
{
    // Both counts are int and neither is range-checked, so a zero, a negative value or a swapped
    // pair is sent on unchanged.
    return call(TExpenseCardRule::GetVPageByShopID, topCount, nextPageCount, aShopID, IsOnlyNormal);
}

OleVariant TExpenseCardRuleClient::GetVTotalDataByShopID(const QString& aShopID)
{
    return call(TExpenseCardRule::GetVTotalDataByShopID, aShopID);
}

OleVariant TExpenseCardRuleClient::GetVMemberByTimeAll()
{
    // Takes no shop, so the request can't be narrowed from here as it can with GetVByShopID.
    return call(TExpenseCardRule::GetVMemberByTimeAll);
}

QString TExpenseCardRuleClient::ServerClassName() const
{
    return TExpenseCardRule::Class.toString();
}
