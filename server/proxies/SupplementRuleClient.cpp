/*
 * Relays the station's supplement calls to TSupplementRule: lookups by number, lists and totals
 * over a date span, saves, counts and a type change. A method names its descriptor, hands its
 * arguments over in the order it received them, and returns what comes back. Results differ in
 * shape: OleVariant for rows, int for counts, TDateTime for the last supplement, bool for the type
 * change, and reference parameters for save outcomes and worker sums. The class declares no
 * fields, so nothing is carried over between calls here.
 */
#include "SupplementRuleClient.h"

#include "methods/SupplementRuleMethods.h"

TDateTime TSupplementRuleClient::GetLastSupplementDateTime(const QString& aShopID)
{
    // The result is a date-time value and not a row set; for a shop without supplements it is
    // whatever the server method gives, with no test here.
    return call(TSupplementRule::GetLastSupplementDateTime, aShopID);
}

QString TSupplementRuleClient::ServerClassName() const
{
    return TSupplementRule::Class.toString();
}

OleVariant TSupplementRuleClient::GetByAutoID(const QString& aAutoID)
{
    // The number is a string here and is forwarded without conversion, unlike the int of
    // TSupplementAmountRuleClient::GetByAutoID.
    return call(TSupplementRule::GetByAutoID, aAutoID);
}

OleVariant TSupplementRuleClient::GetVPaymentByAutoID(const QString& aAutoID)
{
    // This and GetSupplementByTimeByAutoID take the same aAutoID as GetByAutoID but reach other
    // server methods, so each of these row sets costs a call of its own.
    return call(TSupplementRule::GetVPaymentByAutoID, aAutoID);
}

OleVariant TSupplementRuleClient::GetSupplementByTimeByAutoID(const QString& aAutoID)
{
    return call(TSupplementRule::GetSupplementByTimeByAutoID, aAutoID);
}

OleVariant TSupplementRuleClient::GetVSupplementByTimeByDate(const QString& aStartDate,
                                                             const QString& aEndDate,
                                                             const QString& aShopID)
{
    // The start and end strings are forwarded unparsed, so their format, and whether the end day
    // counts, is settled outside this method.
    return call(TSupplementRule::GetVSupplementByTimeByDate, aStartDate, aEndDate, aShopID);
}

OleVariant TSupplementRuleClient::GetVSupplementByTicketByDate(const QString& aStartDate,
                                                               const QString& aEndDate,
                                                               const QString& aShopID)
{
    return call(TSupplementRule::GetVSupplementByTicketByDate, aStartDate, aEndDate, aShopID);
}

OleVariant TSupplementRuleClient::GetVSupplementByTicketByDateForPresentCard(
    const QString& aStartDate, const QString& aEndDate, const QString& aclientID)
{
    // The third argument is a client ID, not a shop, although the method above has aShopID in the
    // same place. Both are strings, so copying that call over compiles and filters by the wrong
    // value.
    return call(TSupplementRule::GetVSupplementByTicketByDateForPresentCard, aStartDate, aEndDate,
                aclientID);
}

OleVariant TSupplementRuleClient::GetVByDate(const QString& aStartDate, const QString& aEndDate,
                                             const QString& aShopID)
{
    return call(TSupplementRule::GetVByDate, aStartDate, aEndDate, aShopID);
}

OleVariant TSupplementRuleClient::GetVPaymentByDate(const QString& aStartDate,
                                                    const QString& aEndDate, const QString& aShopID)
{
    return call(TSupplementRule::GetVPaymentByDate, aStartDate, aEndDate, aShopID);
}

OleVariant TSupplementRuleClient::GetVByDateID(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aID)
{
    // The third argument is aID and not the shop that GetVByDate expects in that place.
    return call(TSupplementRule::GetVByDateID, aStartDate, aEndDate, aID);
}

void TSupplementRuleClient::SaveByAllDelta(const OleVariant& aAllData, int& oErrorCount,
                                           QString& oMessage)
{
    // aAllData is one OleVariant for the whole change set, where Save below takes the supplement
    // delta alone. Both report through oErrorCount and oMessage, which the caller has to read
    // because nothing is returned.
    call(TSupplementRule::SaveByAllDelta, aAllData, oErrorCount, oMessage);
}

void TSupplementRuleClient::Save(const OleVariant& aSupplementDelta, int& oErrorCount,
                                 QString& oMessage)
{
    call(TSupplementRule::Save, aSupplementDelta, oErrorCount, oMessage);
}

OleVariant TSupplementRuleClient::GetGroupByShopIDByDate(const QString& aStartDate,
                                                         const QString& aEndDate)
{
    // Takes a date span without a shop, so it can't be limited to one shop from here.
    return call(TSupplementRule::GetGroupByShopIDByDate, aStartDate, aEndDate);
}

OleVariant TSupplementRuleClient::GetSupplementWorkerByAutoID(const QString& aAutoID)
{
    return call(TSupplementRule::GetSupplementWorkerByAutoID, aAutoID);
}

OleVariant TSupplementRuleClient::GetSupplementInfo(const QString& aStartDate,
                                                    const QString& aEndDate,
                                                    const QString& aStartTime,
                                                    const QString& aEndTime, const QString& aShopID,
                                                    const QString& aUserID)
{
    // Dates and times go over as separate pairs: start date, end date, then start time, end time.
    // The times stand before shop and user, which makes six strings in a row whose order the
    // compiler can't check.
    return call(TSupplementRule::GetSupplementInfo, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopID, aUserID);
}

OleVariant TSupplementRuleClient::GetSupplementTotalInfo(const QString& aStartDate,
                                                         const QString& aEndDate,
                                                         const QString& aShopID,
                                                         const QString& aUserID)
{
    // No start and end time here, so a listing narrowed by time in GetSupplementInfo has no total
    // over the same narrowing from this method.
    return call(TSupplementRule::GetSupplementTotalInfo, aStartDate, aEndDate, aShopID, aUserID);
}

OleVariant
TSupplementRuleClient::GetSupplementPaymentInfo(const QString& aStartDate, const QString& aEndDate,
                                                const QString& aStartTime, const QString& aEndTime,
                                                const QString& aShopID, const QString& aUserID)
{
    // Laid out like GetSupplementInfo, so one set of six arguments serves the supplement, payment
    // and other listings.
    return call(TSupplementRule::GetSupplementPaymentInfo, aStartDate, aEndDate, aStartTime,
                aEndTime, aShopID, aUserID);
}

OleVariant TSupplementRuleClient::GetSupplementPaymentTotalInfo(const QString& aStartDate,
                                                                const QString& aEndDate,
                                                                const QString& aShopID,
                                                                const QString& aUserID)
{
    return call(TSupplementRule::GetSupplementPaymentTotalInfo, aStartDate, aEndDate, aShopID,
                aUserID);
}

OleVariant
TSupplementRuleClient::GetSupplementOtherInfo(const QString& aStartDate, const QString& aEndDate,
                                              const QString& aStartTime, const QString& aEndTime,
                                              const QString& aShopID, const QString& aUserID)
{
    return call(TSupplementRule::GetSupplementOtherInfo, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopID, aUserID);
}

OleVariant TSupplementRuleClient::GetSupplementOtherTotalInfo(const QString& aStartDate,
                                                              const QString& aEndDate,
                                                              const QString& aShopID,
                                                              const QString& aUserID)
{
    // Takes the four arguments of the other two total methods, again without times.
    return call(TSupplementRule::GetSupplementOtherTotalInfo, aStartDate, aEndDate, aShopID,
                aUserID);
}

OleVariant TSupplementRuleClient::GetSupplementAnalyse(const QString& aStartDate,
                                                       const QString& aEndDate,
                                                       const QString& aShopID,
                                                       const QString& aUserID)
{
    return call(TSupplementRule::GetSupplementAnalyse, aStartDate, aEndDate, aShopID, aUserID);
}

OleVariant TSupplementRuleClient::GetCardChangeAnalyse(const QString& aStartDate,
                                                       const QString& aEndDate,
                                                       const QString& aShopID,
                                                       const QString& aUserName)
{
    // The last argument is a user name, while GetSupplementAnalyse above takes a user ID in that
    // position.
    return call(TSupplementRule::GetCardChangeAnalyse, aStartDate, aEndDate, aShopID, aUserName);
}

OleVariant TSupplementRuleClient::GetVSupplementByTimeByID(const QString& aStartDate,
                                                           const QString& aEndDate,
                                                           const QString& aID)
{
    return call(TSupplementRule::GetVSupplementByTimeByID, aStartDate, aEndDate, aID);
}

OleVariant TSupplementRuleClient::GetVByModifyByDate(const QString& aStartDate,
                                                     const QString& aEndDate,
                                                     const QString& aShopID)
{
    // Has the same parameters as GetVByDate; the descriptor alone makes it the ByModify read.
    return call(TSupplementRule::GetVByModifyByDate, aStartDate, aEndDate, aShopID);
}

OleVariant TSupplementRuleClient::GetVSupplenmentByTimeAndAutoID(const QString& aStartDate,
                                                                 const QString& aEndDate,
                                                                 const QString& aShopID,
                                                                 int& oExceptSupplenmentCount)
{
    // Gives two results at once: the rows as return value and a count in oExceptSupplenmentCount.
    // Despite its name the method takes no auto ID, just dates and shop. The spelling Supplenment
    // is part of the descriptor's identifier too, so a rename has to cover both.
    return call(TSupplementRule::GetVSupplenmentByTimeAndAutoID, aStartDate, aEndDate, aShopID,
                oExceptSupplenmentCount);
}

int TSupplementRuleClient::GetExceptSupplenmentCount(const QString& aStartDate,
                                                     const QString& aEndDate,
                                                     const QString& aShopID)
{
    // Returns a count as its result, so the caller needs no reference variable and receives no
    // rows, unlike the method above.
    return call(TSupplementRule::GetExceptSupplenmentCount, aStartDate, aEndDate, aShopID);
}

OleVariant
TSupplementRuleClient::GetSupplementWorkerDataBySupplenmentAutoID(const QString& aSupplenmentAutoID)
{
    // The key is the number of the supplement, not of a worker.
    return call(TSupplementRule::GetSupplementWorkerDataBySupplenmentAutoID, aSupplenmentAutoID);
}

void TSupplementRuleClient::GetSupplementWorkerDuctSum(const QString& aStartDataTime,
                                                       const QString& aEndDateTime,
                                                       const QString& aWorkerId, Currency& oMoney,
                                                       Currency& oCount, Currency& oDeduct)
{
    // Three Currency references follow each other, so the order money, count, deduct matters.
    // oCount is a Currency as well, not an int. No error count or message is passed.
    call(TSupplementRule::GetSupplementWorkerDuctSum, aStartDataTime, aEndDateTime, aWorkerId,
         oMoney, oCount, oDeduct);
}

OleVariant TSupplementRuleClient::GetSupplementPaymentDataBySupplenmentAutoID(
    const QString& aSupplenmentAutoID)
{
    return call(TSupplementRule::GetSupplementPaymentDataBySupplenmentAutoID, aSupplenmentAutoID);
}

bool TSupplementRuleClient::UpDateSupplementType(const QString& aSupplementAutoID,
                                                 const QString& aSupplementType,
                                                 const QString& aOperationID)
{
    // A change by direct arguments, with no delta: the supplement's number, its new type and
    // aOperationID. A bool is the whole answer, so the caller gets no text with a reason.
    return call(TSupplementRule::UpDateSupplementType, aSupplementAutoID, aSupplementType,
                aOperationID);
}

OleVariant TSupplementRuleClient::GetUsePromotionDataByDate(const QString& aShopID,
                                                            const QString& aStartDate,
                                                            const QString& aEndDate,
                                                            const QString& aCardTypeID)
{
    // The shop leads here and the dates follow, the reverse of the date-span methods above that
    // take a shop.
    return call(TSupplementRule::GetUsePromotionDataByDate, aShopID, aStartDate, aEndDate,
                aCardTypeID);
}

OleVariant TSupplementRuleClient::GetVSupplementByDate(const QString& aStartDate,
                                                       const QString& aEndDate,
                                                       const QString& aShopID)
{
    return call(TSupplementRule::GetVSupplementByDate, aStartDate, aEndDate, aShopID);
}

int TSupplementRuleClient::GetUnSupplementCount(const QString& aStartDate, const QString& aEndDate,
                                                const QString& aShopID)
{
    // Same three arguments as GetExceptSupplenmentCount but another server method, so the two
    // numbers aren't interchangeable.
    return call(TSupplementRule::GetUnSupplementCount, aStartDate, aEndDate, aShopID);
}

OleVariant TSupplementRuleClient::GetSupplementByTimeCount(
    const QString& aStartDate, const QString& aEndDate, const QString& aShopID,
    const QString& aUserID, bool aIsTotal, const QString& aStartTime, const QString& aEndTime)
{
    // The time pair comes last, after aIsTotal, and not behind the dates as in GetSupplementInfo.
    // aIsTotal is forwarded without branching here, so what it does to the returned rows is up to
    // the server method.
    return call(TSupplementRule::GetSupplementByTimeCount, aStartDate, aEndDate, aShopID, aUserID,
                aIsTotal, aStartTime, aEndTime);
}

OleVariant TSupplementRuleClient::GetVSupplementByDateAndUserId(const QString& aStartDate,
                                                                const QString& aEndDate,
                                                                const QString& aShopID,
                                                                const QString& aUserID)
{
    // Adds the user to the filters of GetVSupplementByDate; an empty aUserID is forwarded empty.
    return call(TSupplementRule::GetVSupplementByDateAndUserId, aStartDate, aEndDate, aShopID,
                aUserID);
}

OleVariant TSupplementRuleClient::GetSupplementCardType(const QString& aStartDate,
                                                        const QString& aEndDate,
                                                        const QString& aShopID,
                                                        const QString& aUserID)
{
    // Takes dates, shop and user in the order of the total methods, so the same filter values fit
    // here.
    return call(TSupplementRule::GetSupplementCardType, aStartDate, aEndDate, aShopID, aUserID);
}
