/*
 * Turns calls on the checkout proxy into server calls. A method names the TCheckOutRule member
 * that matches it, hands its arguments to call in the order it received them and returns what call
 * yields; nothing is cached, checked or converted on the way. The class adds no fields to its
 * base, so nothing in it makes one method depend on an earlier one. Results come back as the
 * return value, through reference parameters, or both. An argument list must be changed together
 * in the header, in the method here and for the TCheckOutRule member.
 */
#include "CheckOutRuleClient.h"

#include "methods/CheckOutRuleMethods.h"

OleVariant TCheckOutRuleClient::GetByID(const QString& aID)
{
    return call(TCheckOutRule::GetByID, aID);
}

// Yields a TDateTime, while the period bounds of the queries in this class are strings. A value
// obtained here has to be turned into text before it can serve as such a bound.
TDateTime TCheckOutRuleClient::GetLastCheckOutDateTime(const QString& aShopID)
{
    return call(TCheckOutRule::GetLastCheckOutDateTime, aShopID);
}

OleVariant TCheckOutRuleClient::GetLocalById(const QString& aID)
{
    return call(TCheckOutRule::GetLocalById, aID);
}

// Takes the checkout's id, as GetLocalById does, but is a request of its own. Reading a checkout
// together with its payments costs two calls, and nothing here ties the two answers to the same
// moment.
OleVariant TCheckOutRuleClient::GetLocalCheckoutPaymentByCheckoutId(const QString& aCheckoutID)
{
    return call(TCheckOutRule::GetLocalCheckoutPaymentByCheckoutId, aCheckoutID);
}

// Counts over a range with two ends, whereas GetCheckoutHandBrands takes a start and no end. The
// number returned here therefore need not match the number of rows returned there.
int TCheckOutRuleClient::GetCheckoutSHandbrandCount(const QString& aStartDate,
                                                    const QString& aEndDate, const QString& aShopID)
{
    return call(TCheckOutRule::GetCheckoutSHandbrandCount, aStartDate, aEndDate, aShopID);
}

OleVariant TCheckOutRuleClient::GetCheckoutHandBrands(const QString& aStartTime,
                                                      const QString& aShopID)
{
    return call(TCheckOutRule::GetCheckoutHandBrands, aStartTime, aShopID);
}

OleVariant TCheckOutRuleClient::GetVIPCardByDate(const QString& aStartDate, const QString& aEndDate,
                                                 const QString& aShopID)
{
    return call(TCheckOutRule::GetVIPCardByDate, aStartDate, aEndDate, aShopID);
}

// Has the same shape as GetVIPCardByDate, but the third string is an id and not a shop. The
// compiler can't tell them apart, so a call moved from one to the other must change that argument.
OleVariant TCheckOutRuleClient::GetByDateID(const QString& aStartDate, const QString& aEndDate,
                                            const QString& aID)
{
    return call(TCheckOutRule::GetByDateID, aStartDate, aEndDate, aID);
}

// The whole change set travels in one OleVariant and so in one call. No value is returned: a
// caller has to look at oErrorCount and oMessage before it treats the checkout as stored.
void TCheckOutRuleClient::SaveByAllDelta(const OleVariant& aAllData, int& oErrorCount,
                                         QString& oMessage)
{
    call(TCheckOutRule::SaveByAllDelta, aAllData, oErrorCount, oMessage);
}

// Takes the same arguments as SaveByAllDelta but goes to a different server method. When both run
// with the same result variables, read the first outcome before the second call, which may
// overwrite it.
void TCheckOutRuleClient::SaveByAllDeltaLocal(const OleVariant& aAllData, int& oErrorCount,
                                              QString& oMessage)
{
    call(TCheckOutRule::SaveByAllDeltaLocal, aAllData, oErrorCount, oMessage);
}

// The user comes before the shop here, while GetCheckOutByDateForShow takes the shop before the
// user. Both are strings, so a swap would compile and send the wrong ids.
void TCheckOutRuleClient::DeleteByID(bool aIsChange, const QString& aID, const QString& aUserID,
                                     const QString& aShopID, int& oErrorCount, QString& oMessage)
{
    call(TCheckOutRule::DeleteByID, aIsChange, aID, aUserID, aShopID, oErrorCount, oMessage);
}

OleVariant TCheckOutRuleClient::GetGroupByEffect(const QString& aStartDate, const QString& aEndDate,
                                                 const QString& aShopID)
{
    return call(TCheckOutRule::GetGroupByEffect, aStartDate, aEndDate, aShopID);
}

// The part sits between the end date and the shop, as it does in GetMoneyByPart. For a monthly
// breakdown "Month" is the third argument and the shop the fourth.
OleVariant TCheckOutRuleClient::GetConsumeByPart(const QString& aStartDate, const QString& aEndDate,
                                                 const QString& aPart, const QString& aShopID)
{
    return call(TCheckOutRule::GetConsumeByPart, aStartDate, aEndDate, aPart, aShopID);
}

// Takes no shop, unlike the neighbouring period queries. A caller interested in a single shop has
// to pick its rows out of the result.
OleVariant TCheckOutRuleClient::GetGroupByShopIDByDate(const QString& aStartDate,
                                                       const QString& aEndDate)
{
    return call(TCheckOutRule::GetGroupByShopIDByDate, aStartDate, aEndDate);
}

// Has neither a return value nor an output parameter, so the signature gives the caller no word on
// whether a checkout with that id was found.
void TCheckOutRuleClient::UpEffectByCheckOutID(const QString& aCheckOutID, const QString& aEffect)
{
    call(TCheckOutRule::UpEffectByCheckOutID, aCheckOutID, aEffect);
}

// The skip number is a string, so the caller converts it: 50 is passed as "50". The flag comes
// last and goes through unchanged; no default is applied here.
OleVariant TCheckOutRuleClient::GetCheckOutByDateForShow(
    const QString& aStartDate, const QString& aEndDate, const QString& aShopID,
    const QString& aUserID, const QString& aSkipNum, bool aIsFilteredBankBusinessData)
{
    return call(TCheckOutRule::GetCheckOutByDateForShow, aStartDate, aEndDate, aShopID, aUserID,
                aSkipNum, aIsFilteredBankBusinessData);
}

// Mind the sense of the result: true means the number is still free. CheckExist in
// TClientPriceRuleClient answers the other way round, with true for a match that is already there.
bool TCheckOutRuleClient::CheckHandWorkId(const QString& aHandWorkId)
{
    return call(TCheckOutRule::CheckHandWorkId, aHandWorkId);
}

OleVariant TCheckOutRuleClient::LoadServerReceiveData(const QString& aSql)
{
    return call(TCheckOutRule::LoadServerReceiveData, aSql);
}

OleVariant TCheckOutRuleClient::LoadLocalReceiveData(const QString& aSql)
{
    return call(TCheckOutRule::LoadLocalReceiveData, aSql);
}

void TCheckOutRuleClient::SaveLocalBusinessData(const OleVariant& aAllData, int& oErrorCount,
                                                QString& oMessage)
{
    call(TCheckOutRule::SaveLocalBusinessData, aAllData, oErrorCount, oMessage);
}

// Table, field and id are three plain strings in that order, the same triple
// GetDataForUpLoadByServerByTable takes. A change of order in one of the two would make the pair
// easy to misuse.
bool TCheckOutRuleClient::DelDataByLocalByTableByID(const QString& aTableName,
                                                    const QString& aFieldName, const QString& aID)
{
    return call(TCheckOutRule::DelDataByLocalByTableByID, aTableName, aFieldName, aID);
}

OleVariant TCheckOutRuleClient::GetDataForUpLoadByServerByTable(const QString& aTableName,
                                                                const QString& aFieldName,
                                                                const QString& aID)
{
    return call(TCheckOutRule::GetDataForUpLoadByServerByTable, aTableName, aFieldName, aID);
}

// The answer isn't remembered in the proxy, so asking again makes another call. A caller that
// needs it repeatedly can keep the result itself.
bool TCheckOutRuleClient::SeverIsMiddleWare()
{
    return call(TCheckOutRule::SeverIsMiddleWare);
}

// Success is the bool alone; there is no message parameter, so a caller that reports a failure has
// to supply its own wording.
bool TCheckOutRuleClient::UpDateCheckOutType(const QString& aCheckOutID,
                                             const QString& aCheckoutType)
{
    return call(TCheckOutRule::UpDateCheckOutType, aCheckOutID, aCheckoutType);
}

// Gives two results from one request: the rows as the return value and their number through
// oExceptCheckOutCount. The count parameter must be a real int variable of the caller, since a
// non-const reference can't bind to a literal.
OleVariant TCheckOutRuleClient::GetVCheckOutByTimeAndAutoID(const QString& aStartDate,
                                                            const QString& aEndDate,
                                                            const QString& aShopID,
                                                            int aSpacingTime,
                                                            int& oExceptCheckOutCount)
{
    return call(TCheckOutRule::GetVCheckOutByTimeAndAutoID, aStartDate, aEndDate, aShopID,
                aSpacingTime, oExceptCheckOutCount);
}

// Takes the same four inputs as GetVCheckOutByTimeAndAutoID and returns a plain int. It suits a
// caller that needs the number without fetching the rows.
int TCheckOutRuleClient::GetExceptCheckOutCountCount(const QString& aStartDate,
                                                     const QString& aEndDate,
                                                     const QString& aShopID, int aSpacingTime)
{
    return call(TCheckOutRule::GetExceptCheckOutCountCount, aStartDate, aEndDate, aShopID,
                aSpacingTime);
}

OleVariant TCheckOutRuleClient::GetMoneyByPart(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aPart, const QString& aShopID)
{
    return call(TCheckOutRule::GetMoneyByPart, aStartDate, aEndDate, aPart, aShopID);
}

// Follows the order of GetMoneyByPart and adds the card type after the shop, so the first four
// arguments of both calls line up.
OleVariant TCheckOutRuleClient::GetCardSaleByPart(const QString& aStartDate,
                                                  const QString& aEndDate, const QString& aPart,
                                                  const QString& aShopID, const QString& aCardType)
{
    return call(TCheckOutRule::GetCardSaleByPart, aStartDate, aEndDate, aPart, aShopID, aCardType);
}

// The third string is a user name, where GetCheckOutByDateForShow works with a user id. It also
// stands before the shop, so the arguments of the two calls can't be copied across.
OleVariant TCheckOutRuleClient::GetOneDayImprestData(const QString& aStartDate,
                                                     const QString& aEndDate,
                                                     const QString& aUserName,
                                                     const QString& aShopID)
{
    return call(TCheckOutRule::GetOneDayImprestData, aStartDate, aEndDate, aUserName, aShopID);
}

// Carries the float rows as a change set. As with the other saves that return void, the caller
// judges the outcome by the two reference parameters.
void TCheckOutRuleClient::SaveImprestDelta(const OleVariant& aDelta, int& oErrorCount,
                                           QString& oMessage)
{
    call(TCheckOutRule::SaveImprestDelta, aDelta, oErrorCount, oMessage);
}

// The receive ids travel together in a single string. Nothing here joins or splits them, so the
// caller has to build the string in the form the server method expects.
bool TCheckOutRuleClient::CreateLocalBillLog(const QString& aCheckOutID, const QString& aReceiveIDs,
                                             const QString& aShopId, const QString& aChangeInfo)
{
    return call(TCheckOutRule::CreateLocalBillLog, aCheckOutID, aReceiveIDs, aShopId, aChangeInfo);
}

// Deleted and re-done checkouts are counted by separate requests with the same three arguments. A
// caller showing both numbers makes this call and GetReCheckoutCount with identical bounds.
int TCheckOutRuleClient::GetDeleteCheckoutCount(const QString& aStartDate, const QString& aEndDate,
                                                const QString& aShopID)
{
    return call(TCheckOutRule::GetDeleteCheckoutCount, aStartDate, aEndDate, aShopID);
}

int TCheckOutRuleClient::GetReCheckoutCount(const QString& aStartDate, const QString& aEndDate,
                                            const QString& aShopID)
{
    return call(TCheckOutRule::GetReCheckoutCount, aStartDate, aEndDate, aShopID);
}
OleVariant TCheckOutRuleClient::GetByDate(const QString& aStartDate, const QString& aEndDate,
                                          const QString& aShopID, const QString& aUserID)
{
    return call(TCheckOutRule::GetByDate, aStartDate, aEndDate, aShopID, aUserID);
}

OleVariant TCheckOutRuleClient::GetByBetweenDateType(const QString& aStartDate,
                                                     const QString& aEndDate, const QString& aType)
{
    return call(TCheckOutRule::GetByBetweenDateType, aStartDate, aEndDate, aType);
}

OleVariant TCheckOutRuleClient::GetGroupByPart(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aPart, const QString& aShopID)
{
    return call(TCheckOutRule::GetGroupByPart, aStartDate, aEndDate, aPart, aShopID);
}

OleVariant TCheckOutRuleClient::GetGroupPresentByShopIDByDate(const QString& aStartDate,
                                                              const QString& aEndDate)
{
    return call(TCheckOutRule::GetGroupPresentByShopIDByDate, aStartDate, aEndDate);
}

// The period is split into a pair of dates followed by a pair of times. The order is start date,
// end date, start time, end time, and not a date next to its own time.
OleVariant TCheckOutRuleClient::GetCheckOutInfo(const QString& aStartDate, const QString& aEndDate,
                                                const QString& aStartTime, const QString& aEndTime,
                                                const QString& aShopID, const QString& aUserID,
                                                const QString& aSkipNum,
                                                bool aIsFilteredBankBusinessData)
{
    return call(TCheckOutRule::GetCheckOutInfo, aStartDate, aEndDate, aStartTime, aEndTime, aShopID,
                aUserID, aSkipNum, aIsFilteredBankBusinessData);
}

OleVariant TCheckOutRuleClient::GetCheckOutTotalInfo(const QString& aStartDate,
                                                     const QString& aEndDate,
                                                     const QString& aShopID, const QString& aUserID)
{
    return call(TCheckOutRule::GetCheckOutTotalInfo, aStartDate, aEndDate, aShopID, aUserID);
}

OleVariant TCheckOutRuleClient::GetCheckOutPaymentInfo(
    const QString& aStartDate, const QString& aEndDate, const QString& aStartTime,
    const QString& aEndTime, const QString& aShopID, const QString& aUserID,
    const QString& aSkipNum, bool aIsFilteredBankBusinessData)
{
    return call(TCheckOutRule::GetCheckOutPaymentInfo, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopID, aUserID, aSkipNum, aIsFilteredBankBusinessData);
}

OleVariant TCheckOutRuleClient::GetCheckOutPaymentTotalInfo(const QString& aStartDate,
                                                            const QString& aEndDate,
                                                            const QString& aShopID,
                                                            const QString& aUserID)
{
    return call(TCheckOutRule::GetCheckOutPaymentTotalInfo, aStartDate, aEndDate, aShopID, aUserID);
}

OleVariant TCheckOutRuleClient::GetCheckOutByDate(const QString& aStartDate,
                                                  const QString& aEndDate, const QString& aShopID,
                                                  const QString& aUserID, const QString& aSkipNum)
{
    return call(TCheckOutRule::GetCheckOutByDate, aStartDate, aEndDate, aShopID, aUserID, aSkipNum);
}

void TCheckOutRuleClient::SaveByClientDelta(const OleVariant& aAllData, int& oErrorCount,
                                            QString& oMessage)
{
    call(TCheckOutRule::SaveByClientDelta, aAllData, oErrorCount, oMessage);
}

// The table name comes first and the change set second, so this call can't be lined up with the
// other saves, where the change set leads.
void TCheckOutRuleClient::SaveLocalReceiveData(const QString& aTableName, const OleVariant& aDelta,
                                               int& oErrorCount, QString& oErrorMsg)
{
    call(TCheckOutRule::SaveLocalReceiveData, aTableName, aDelta, oErrorCount, oErrorMsg);
}

bool TCheckOutRuleClient::DelLocalDataByReceiveID(const QString& aReceiveID)
{
    return call(TCheckOutRule::DelLocalDataByReceiveID, aReceiveID);
}

OleVariant TCheckOutRuleClient::GetCheckOutPaymentInfoByPackage(
    const QString& aStartDate, const QString& aEndDate, const QString& aStartTime,
    const QString& aEndTime, const QString& aShopID, const QString& aUserID,
    const QString& aSkipNum, bool aIsFilteredBankBusinessData)
{
    return call(TCheckOutRule::GetCheckOutPaymentInfoByPackage, aStartDate, aEndDate, aStartTime,
                aEndTime, aShopID, aUserID, aSkipNum, aIsFilteredBankBusinessData);
}

OleVariant TCheckOutRuleClient::GetCheckOutPaymentTotalInfoByPackage(const QString& aStartDate,
                                                                     const QString& aEndDate,
                                                                     const QString& aShopID,
                                                                     const QString& aUserID)
{
    return call(TCheckOutRule::GetCheckOutPaymentTotalInfoByPackage, aStartDate, aEndDate, aShopID,
                aUserID);
}

bool TCheckOutRuleClient::IsHavePriorCheckOut(const QString& aHandBrandID)
{
    return call(TCheckOutRule::IsHavePriorCheckOut, aHandBrandID);
}

OleVariant TCheckOutRuleClient::CheckWeiXinPayWord(const QString& aPayWord)
{
    return call(TCheckOutRule::CheckWeiXinPayWord, aPayWord);
}

void TCheckOutRuleClient::SaveWeiXinPayToLoaclData(const OleVariant& aDelta, const QString& aID)
{
    call(TCheckOutRule::SaveWeiXinPayToLoaclData, aDelta, aID);
}

// The two times stand at the end, after the shop, the user and the flag, whereas GetCheckOutInfo
// has them right behind the dates. All of them are strings, so only the position tells them apart.
OleVariant TCheckOutRuleClient::GetCheckoutByTimeCount(
    const QString& aStartDate, const QString& aEndDate, const QString& aShopID,
    const QString& aUserID, bool aIsTotal, const QString& aStartTime, const QString& aEndTime)
{
    return call(TCheckOutRule::GetCheckoutByTimeCount, aStartDate, aEndDate, aShopID, aUserID,
                aIsTotal, aStartTime, aEndTime);
}

// The name is taken from the same TCheckOutRule that supplies the members passed to call, so the
// class name and the method entries have one common source.
QString TCheckOutRuleClient::ServerClassName() const
{
    return TCheckOutRule::Class.toString();
}
