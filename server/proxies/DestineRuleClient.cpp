/*
 * Turns the station's reservation requests into remote calls. Every method but ServerClassName
 * hands its descriptor from TDestineRule and its own parameters, unchanged and in declared order,
 * to the inherited call(). Queries return OleVariant data, checks and updates a bool, the one
 * count an int, while the saves return nothing. Nothing is stored, validated or converted here, so
 * correct ids, spans and states are up to the caller. Since many neighbouring parameters share the
 * type QString, the compiler does not notice two that change places.
 */
#include "DestineRuleClient.h"

#include "methods/DestineRuleMethods.h"

// Takes the name from the same TDestineRule declarations as the method descriptors below, so no
// second spelling of the server class has to be kept in step here.
QString TDestineRuleClient::ServerClassName() const
{
    return TDestineRule::Class.toString();
}

OleVariant TDestineRuleClient::GetAll()
{
    return call(TDestineRule::GetAll);
}

// An unknown id shows up as a packet without rows, so a caller checks for a row before it reads
// fields.
OleVariant TDestineRuleClient::GetByID(const QString& aID)
{
    return call(TDestineRule::GetByID, aID);
}

// The worker comes first and the span after it. GetWorkerDestineInfoByDate has the span first and
// also wants a shop, so replacing one call with the other takes more than a new name.
OleVariant TDestineRuleClient::GetVByWorkerID(const QString& aWorkerID,
                                              const QString& aStartDateTime,
                                              const QString& aEndDateTime)
{
    return call(TDestineRule::GetVByWorkerID, aWorkerID, aStartDateTime, aEndDateTime);
}

// Despite the name, the result is row data and not a single id: a reservation with two technicians
// gives two rows.
OleVariant TDestineRuleClient::GetWorkerIDByID(const QString& aID)
{
    return call(TDestineRule::GetWorkerIDByID, aID);
}

// GetVByControlDate sends the same three strings, so the descriptor alone tells the two queries
// apart.
OleVariant TDestineRuleClient::GetVByDate(const QString& aStartDate, const QString& aEndDate,
                                          const QString& aShopID)
{
    return call(TDestineRule::GetVByDate, aStartDate, aEndDate, aShopID);
}

OleVariant TDestineRuleClient::GetVByControlDate(const QString& aStartDate, const QString& aEndDate,
                                                 const QString& aShopID)
{
    return call(TDestineRule::GetVByControlDate, aStartDate, aEndDate, aShopID);
}

OleVariant TDestineRuleClient::GetVByComeDate(const QString& aComeDate, const QString& aShopID)
{
    return call(TDestineRule::GetVByComeDate, aComeDate, aShopID);
}

OleVariant TDestineRuleClient::GetVNatural(const QString& aShopID)
{
    return call(TDestineRule::GetVNatural, aShopID);
}

// All three deltas are OleVariant, so only their position says which is which: to change the
// technicians alone, a caller passes Null, the delta, Null. With no return value, the outcome is
// read from oErrorCount and oMessage, which must be variables because they bind to non-const
// references.
void TDestineRuleClient::Save(const OleVariant& aDelta, const OleVariant& aDestineWorkerDelta,
                              const OleVariant& aSmartMessageDelta, int& oErrorCount,
                              QString& oMessage)
{
    call(TDestineRule::Save, aDelta, aDestineWorkerDelta, aSmartMessageDelta, oErrorCount,
         oMessage);
}

// Puts aWeiXinDelta in front and then follows the order of Save, so each delta sits one place
// later than in a Save call.
void TDestineRuleClient::SaveWeiXinDestine(const OleVariant& aWeiXinDelta, const OleVariant& aDelta,
                                           const OleVariant& aDestineWorkerDelta,
                                           const OleVariant& aSmartMessageDelta, int& oErrorCount,
                                           QString& oMessage)
{
    call(TDestineRule::SaveWeiXinDestine, aWeiXinDelta, aDelta, aDestineWorkerDelta,
         aSmartMessageDelta, oErrorCount, oMessage);
}

bool TDestineRuleClient::DeleteByID(const QString& aID, QString& oMessage)
{
    return call(TDestineRule::DeleteByID, aID, oMessage);
}

// The state is a word such as "正常". UpdateDestineState, which serves web reservations, takes a
// number instead.
bool TDestineRuleClient::UpdateState(const QString& aID, const QString& aState, QString& oMessage)
{
    return call(TDestineRule::UpdateState, aID, aState, oMessage);
}

// The new end is not worked out from the old length. To move a reservation from 14:00-15:00 to
// 16:00 and keep its hour, the caller passes 16:00 and 17:00.
bool TDestineRuleClient::UpdateStartDateTime(const QString& aID, const QString& aStartDateTime,
                                             const QString& aEndDateTime, QString& oMessage)
{
    return call(TDestineRule::UpdateStartDateTime, aID, aStartDateTime, aEndDateTime, oMessage);
}

// Both dates come before both times. For 1 to 3 May between 09:00 and 18:00 the order is 1 May, 3
// May, 09:00, 18:00, then shop and user.
OleVariant TDestineRuleClient::GetDestineByDate(const QString& aStartDate, const QString& aEndDate,
                                                const QString& aStartTime, const QString& aEndTime,
                                                const QString& aShopID, const QString& aUserID)
{
    return call(TDestineRule::GetDestineByDate, aStartDate, aEndDate, aStartTime, aEndTime, aShopID,
                aUserID);
}

// Sends neither times nor a user, so these arguments cannot narrow the totals the way they narrow
// GetDestineByDate.
OleVariant TDestineRuleClient::GetDestineTotalByDate(const QString& aStartDate,
                                                     const QString& aEndDate,
                                                     const QString& aShopID)
{
    return call(TDestineRule::GetDestineTotalByDate, aStartDate, aEndDate, aShopID);
}

// aRecordCount is an upper limit: with 5, a member with eight reservations gets the newest five,
// and one with two gets both.
OleVariant TDestineRuleClient::GetDestineByClientID(const QString& aClientID,
                                                    const QString& aShopId, int aRecordCount)
{
    return call(TDestineRule::GetDestineByClientID, aClientID, aShopId, aRecordCount);
}

OleVariant TDestineRuleClient::GetDestineByTelephone(const QString& aTelephone,
                                                     const QString& aShopId, int aRecordCount)
{
    return call(TDestineRule::GetDestineByTelephone, aTelephone, aShopId, aRecordCount);
}

// No current time is sent, whatever the name suggests. The caller marks out the business day with
// the two bounds.
OleVariant TDestineRuleClient::GetOneDayDataByCurTime(const QString& aStartDateTime,
                                                      const QString& aEndDateTime,
                                                      const QString& aShopID)
{
    return call(TDestineRule::GetOneDayDataByCurTime, aStartDateTime, aEndDateTime, aShopID);
}

// Has no error count or message parameter, unlike Save, so a caller cannot read an outcome from
// its arguments. The spelling of the name matches the descriptor in TDestineRule, so a rename has
// to cover both.
void TDestineRuleClient::SaveToLoaclData(const OleVariant& aDelta)
{
    call(TDestineRule::SaveToLoaclData, aDelta);
}

// aCurDatetime is the caller's own value, as no clock is read here. The answer is rows and not a
// number, so no rows means that nobody is waited for.
OleVariant TDestineRuleClient::GetWorkerOneDayDestineData(const QString& aStartDateTime,
                                                          const QString& aEndDateTime,
                                                          const QString& aWorkerID,
                                                          const QString& aCurDatetime,
                                                          const QString& aShopID)
{
    return call(TDestineRule::GetWorkerOneDayDestineData, aStartDateTime, aEndDateTime, aWorkerID,
                aCurDatetime, aShopID);
}

// Takes the same five arguments in the same order as GetCurRoomDestineState, but answers with a
// bool where that one returns data.
bool TDestineRuleClient::CheckCurRoomDestineState(const QString& aStartDateTime,
                                                  const QString& aEndDateTime,
                                                  const QString& aRoomID,
                                                  const QString& aCurDatetime,
                                                  const QString& aShopID)
{
    return call(TDestineRule::CheckCurRoomDestineState, aStartDateTime, aEndDateTime, aRoomID,
                aCurDatetime, aShopID);
}

OleVariant TDestineRuleClient::GetOneDayDestineData(const QString& aStartDateTime,
                                                    const QString& aEndDateTime, const QString& aID,
                                                    const QString& aShopID, int aType)
{
    return call(TDestineRule::GetOneDayDestineData, aStartDateTime, aEndDateTime, aID, aShopID,
                aType);
}

OleVariant TDestineRuleClient::GetCurRoomDestineState(const QString& aStartDateTime,
                                                      const QString& aEndDateTime,
                                                      const QString& aRoomID,
                                                      const QString& aCurDatetime,
                                                      const QString& aShopID)
{
    return call(TDestineRule::GetCurRoomDestineState, aStartDateTime, aEndDateTime, aRoomID,
                aCurDatetime, aShopID);
}

OleVariant TDestineRuleClient::GetDestineWorkerByID(const QString& aID)
{
    return call(TDestineRule::GetDestineWorkerByID, aID);
}

// Dates and times travel apart, as date, date, time, time, so a caller that holds combined
// date-times has to split them first.
OleVariant TDestineRuleClient::GetDestinDailyInfo(const QString& aStartDate,
                                                  const QString& aEndDate,
                                                  const QString& aStartTime,
                                                  const QString& aEndTime, const QString& aShopID)
{
    return call(TDestineRule::GetDestinDailyInfo, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopID);
}

OleVariant TDestineRuleClient::GetDestineDailyTotalInfo(const QString& aStartDate,
                                                        const QString& aEndDate,
                                                        const QString& aShopID)
{
    return call(TDestineRule::GetDestineDailyTotalInfo, aStartDate, aEndDate, aShopID);
}

// Closed reservations are included too, unlike in GetOneDayDataByCurTime, so a caller that wants
// open ones has to filter the rows.
OleVariant TDestineRuleClient::GetOneDayAllDestineData(const QString& aStartDateTime,
                                                       const QString& aEndDateTime,
                                                       const QString& aShopID)
{
    return call(TDestineRule::GetOneDayAllDestineData, aStartDateTime, aEndDateTime, aShopID);
}

OleVariant TDestineRuleClient::GetWorkerDestineInfoByDate(const QString& aStartDateTime,
                                                          const QString& aEndDateTime,
                                                          const QString& aWorkerID,
                                                          const QString& aShopID)
{
    return call(TDestineRule::GetWorkerDestineInfoByDate, aStartDateTime, aEndDateTime, aWorkerID,
                aShopID);
}

// The room id stands where GetWorkerDestineInfoByDate expects an archive id. Both are strings, so
// the wrong kind of id compiles.
OleVariant TDestineRuleClient::GetRoomDestineInfoByDate(const QString& aStartDateTime,
                                                        const QString& aEndDateTime,
                                                        const QString& aRoomID,
                                                        const QString& aShopID)
{
    return call(TDestineRule::GetRoomDestineInfoByDate, aStartDateTime, aEndDateTime, aRoomID,
                aShopID);
}

// The key is a bill and not a reservation. Several reservations can lead to one bill, so the
// caller should be ready for more than one row.
OleVariant TDestineRuleClient::GetByReceiveID(const QString& aReceiveID)
{
    return call(TDestineRule::GetByReceiveID, aReceiveID);
}

// Differs from the next method by a single V in the name and shares its parameter list, so picking
// the wrong one gives no compile error.
OleVariant TDestineRuleClient::GetAwokeVWeiXinDestineNoticeByShopID(const QString& aStartDateTime,
                                                                    const QString& aEndDateTime,
                                                                    const QString& aShopID,
                                                                    int aType)
{
    return call(TDestineRule::GetAwokeVWeiXinDestineNoticeByShopID, aStartDateTime, aEndDateTime,
                aShopID, aType);
}

OleVariant TDestineRuleClient::GetAwokeWeiXinDestineNoticeByShopID(const QString& aStartDateTime,
                                                                   const QString& aEndDateTime,
                                                                   const QString& aShopID,
                                                                   int aType)
{
    return call(TDestineRule::GetAwokeWeiXinDestineNoticeByShopID, aStartDateTime, aEndDateTime,
                aShopID, aType);
}

// The shop comes before the worker here, the reverse of GetWorkerDestineInfoByDate.
OleVariant TDestineRuleClient::GetFASTDESTINEWORKERBYWorkerID(const QString& aStartDateTime,
                                                              const QString& aEndDateTime,
                                                              const QString& aShopID,
                                                              const QString& aWorkerID)
{
    return call(TDestineRule::GetFASTDESTINEWORKERBYWorkerID, aStartDateTime, aEndDateTime, aShopID,
                aWorkerID);
}

void TDestineRuleClient::SaveHttpDestine(const OleVariant& aDestineDelta,
                                         const OleVariant& aGoodsDelta, int& oErrorCount,
                                         QString& oMessage)
{
    call(TDestineRule::SaveHttpDestine, aDestineDelta, aGoodsDelta, oErrorCount, oMessage);
}

// An empty aCode is passed on as it is and widens the result to all order codes, so a blank search
// field needs no separate call.
OleVariant TDestineRuleClient::GetHttpDestineInfoByShop(const QString& aShopID,
                                                        const QString& aCode, int aState)
{
    return call(TDestineRule::GetHttpDestineInfoByShop, aShopID, aCode, aState);
}

// The shop leads the argument list here, while GetVByDate has it last.
OleVariant TDestineRuleClient::GetHttpDestineInfoByDate(const QString& aShopID,
                                                        const QString& aStartDate,
                                                        const QString& aEndDate, int aState)
{
    return call(TDestineRule::GetHttpDestineInfoByDate, aShopID, aStartDate, aEndDate, aState);
}

// Counting and fetching are separate calls, so the number can differ from the rows read afterwards
// if a state changes in between.
int TDestineRuleClient::GetHttpDestineCount(const QString& aShopID, int aState)
{
    return call(TDestineRule::GetHttpDestineCount, aShopID, aState);
}

OleVariant TDestineRuleClient::GetHttpDestineGoods(const QString& aShopID, int aState)
{
    return call(TDestineRule::GetHttpDestineGoods, aShopID, aState);
}

// The key is tradeNo, not a reservation id. A caller voids with -1 and takes that back with 0.
bool TDestineRuleClient::UpdateDestineState(const QString& tradeNo, int aState, QString& oMessage)
{
    return call(TDestineRule::UpdateDestineState, tradeNo, aState, oMessage);
}

OleVariant TDestineRuleClient::GetExpiredByWorker(const QString& pvWorkerId)
{
    return call(TDestineRule::GetExpiredByWorker, pvWorkerId);
}

// A row matches if it is in either state, so a caller interested in one state can pass it twice.
OleVariant TDestineRuleClient::GetDestineOrderNeedHandle(const QString& pvShopCode, int pvState,
                                                         int pvState1)
{
    return call(TDestineRule::GetDestineOrderNeedHandle, pvShopCode, pvState, pvState1);
}

OleVariant TDestineRuleClient::GetOneDestineOrder(const QString& pvOrderNo)
{
    return call(TDestineRule::GetOneDestineOrder, pvOrderNo);
}

OleVariant TDestineRuleClient::GetOneDestineOrderByUUID(const QString& pvUUID)
{
    return call(TDestineRule::GetOneDestineOrderByUUID, pvUUID);
}

OleVariant TDestineRuleClient::GetOneDestineOrderWorkerByUUID(const QString& pvUUID)
{
    return call(TDestineRule::GetOneDestineOrderWorkerByUUID, pvUUID);
}

OleVariant TDestineRuleClient::GetOneDestineOrderByDestineID(const QString& pvDestineID)
{
    return call(TDestineRule::GetOneDestineOrderByDestineID, pvDestineID);
}

bool TDestineRuleClient::CheckOrderByDestineIDAndState(const QString& pvDestineID, int pvState,
                                                       QString& oMessage)
{
    return call(TDestineRule::CheckOrderByDestineIDAndState, pvDestineID, pvState, oMessage);
}

// pvUUID may also hold an order number, whatever its name says. Read oDestineId only after a true
// result.
bool TDestineRuleClient::CheckByUuid(const QString& pvUUID, QString& oDestineId)
{
    return call(TDestineRule::CheckByUuid, pvUUID, oDestineId);
}

// GetComplete returns the other half of the period. A reservation handled between the two calls
// appears in both when this one runs first, and in neither when it runs second.
OleVariant TDestineRuleClient::GetNeedHandle(const QString& aShopID, const QString& aStartDateTime,
                                             const QString& aEndDateTime)
{
    return call(TDestineRule::GetNeedHandle, aShopID, aStartDateTime, aEndDateTime);
}

OleVariant TDestineRuleClient::GetComplete(const QString& aShopID, const QString& aStartDateTime,
                                           const QString& aEndDateTime)
{
    return call(TDestineRule::GetComplete, aShopID, aStartDateTime, aEndDateTime);
}

// Takes no shop and no period, unlike GetNeedHandle, so the request itself cannot be narrowed.
OleVariant TDestineRuleClient::GetNeedHandleWorker()
{
    return call(TDestineRule::GetNeedHandleWorker);
}

// oMessage works in both directions: fill it with the reason before the call, and keep a copy if
// the reason is needed later, because the reply replaces it.
bool TDestineRuleClient::UpdateOnlineCanceled(const QString& pvID, QString& oMessage)
{
    return call(TDestineRule::UpdateOnlineCanceled, pvID, oMessage);
}

// This records as well as asks, so it is no harmless query. If two stations call it for the same
// reservation and day, one gets true and shows the reminder, the other gets false.
bool TDestineRuleClient::ClaimNotComeRemind(const QString& aDestineID, const QString& aDay)
{
    return call(TDestineRule::ClaimNotComeRemind, aDestineID, aDay);
}
