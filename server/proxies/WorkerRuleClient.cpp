/*
 * Carries requests about workers to the server: master data, cards, images, commemorative days,
 * and the pay and service reports. Apart from the method that supplies the class name, each body
 * is a single call() that pairs a descriptor from the methods header with the arguments in their
 * declared order. Nothing is checked, cached or converted here by the wrappers themselves. Rows
 * return as OleVariant, and saves send deltas and report through oErrorCount and oMessage. A
 * changed server signature therefore has to be followed in the descriptor, the declaration and the
 * body.
 */
#include "WorkerRuleClient.h"

#include "methods/WorkerRuleMethods.h"

// The name is taken from the same descriptor class that the calls below use, so the class name and
// the method names have one source.
QString TWorkerRuleClient::ServerClassName() const
{
    return TWorkerRule::Class.toString();
}

// Takes no filter at all, so the caller cannot narrow the result to a shop.
OleVariant TWorkerRuleClient::GetAll()
{
    return call(TWorkerRule::GetAll);
}

OleVariant TWorkerRuleClient::GetNaturalByShopID(const QString& aShopID)
{
    return call(TWorkerRule::GetNaturalByShopID, aShopID);
}

OleVariant TWorkerRuleClient::GetNeedAttendanceDataByShopID(const QString& aShopID)
{
    return call(TWorkerRule::GetNeedAttendanceDataByShopID, aShopID);
}

// Has no shop argument; GetNaturalByShopID is the form limited to one shop. The flag is handed on
// unchanged, and nothing is kept here between calls.
OleVariant TWorkerRuleClient::GetAllNatural(bool aIsReGet)
{
    return call(TWorkerRule::GetAllNatural, aIsReGet);
}

// GetRemoteByID and GetByIDByServer take the same single id but use descriptors of their own, so
// replacing one with another changes which server method runs.
OleVariant TWorkerRuleClient::GetByID(const QString& aID)
{
    return call(TWorkerRule::GetByID, aID);
}

OleVariant TWorkerRuleClient::GetRemoteByID(const QString& aID)
{
    return call(TWorkerRule::GetRemoteByID, aID);
}

OleVariant TWorkerRuleClient::GetByIDByServer(const QString& aID)
{
    return call(TWorkerRule::GetByIDByServer, aID);
}

OleVariant TWorkerRuleClient::GetNaturalByID(const QString& aShopID)
{
    return call(TWorkerRule::GetNaturalByID, aShopID);
}

OleVariant TWorkerRuleClient::GetByArchivesId(const QString& aID)
{
    return call(TWorkerRule::GetByArchivesId, aID);
}

// The id passed here is a shop's, although the parameter is just called aID. GetVByShopID follows
// the same pattern.
OleVariant TWorkerRuleClient::GetByShopID(const QString& aID)
{
    return call(TWorkerRule::GetByShopID, aID);
}

OleVariant TWorkerRuleClient::GetVByShopID(const QString& aID)
{
    return call(TWorkerRule::GetVByShopID, aID);
}

OleVariant TWorkerRuleClient::GetWorkerList(bool aIsReGet)
{
    return call(TWorkerRule::GetWorkerList, aIsReGet);
}

// Has neither a result nor an output argument, so the caller gets no count or message to test
// afterwards.
void TWorkerRuleClient::UpdateLocalWorkerData(const QString& aShopID)
{
    call(TWorkerRule::UpdateLocalWorkerData, aShopID);
}

// The worker rows and the contact rows go in one request and share one error count and message. A
// nonzero count does not by itself say which of the two deltas it concerns.
void TWorkerRuleClient::Save(const OleVariant& aDelta, const OleVariant& aContactDelta,
                             int& oErrorCount, QString& oMessage)
{
    call(TWorkerRule::Save, aDelta, aContactDelta, oErrorCount, oMessage);
}

// The bool reports the outcome and oMessage the text. The message needs a real QString variable,
// as a temporary cannot bind to the reference.
bool TWorkerRuleClient::DeleteByID(const QString& aID, QString& oMessage)
{
    return call(TWorkerRule::DeleteByID, aID, oMessage);
}

// The auto id is a string here, unlike the int used for deleting redeploy rows.
bool TWorkerRuleClient::DeleteWorkerCommemorateByAutoId(const QString& aAutoId, QString& oMessage)
{
    return call(TWorkerRule::DeleteWorkerCommemorateByAutoId, aAutoId, oMessage);
}

OleVariant TWorkerRuleClient::GetWorkerCommemoratebyWorkerid(const QString& aWorkerId)
{
    return call(TWorkerRule::GetWorkerCommemoratebyWorkerid, aWorkerId);
}

// Covers only the commemorative rows; the Save method above has no argument for them.
void TWorkerRuleClient::SaveWorkerCommemorate(const OleVariant& aDelta, int& oErrorCount,
                                              QString& oMessage)
{
    call(TWorkerRule::SaveWorkerCommemorate, aDelta, oErrorCount, oMessage);
}

OleVariant TWorkerRuleClient::GetWorkerCommemoratebyDate(const QString& aStartDate,
                                                         const QString& aEndDate,
                                                         const QString& aShopID)
{
    return call(TWorkerRule::GetWorkerCommemoratebyDate, aStartDate, aEndDate, aShopID);
}

// Takes the same range and shop as GetWorkerCommemoratebyDate, in the same order, but runs a
// separate server method.
OleVariant TWorkerRuleClient::GetAwokeWorkerCommemoratebyDate(const QString& aStartDate,
                                                              const QString& aEndDate,
                                                              const QString& aShopID)
{
    return call(TWorkerRule::GetAwokeWorkerCommemoratebyDate, aStartDate, aEndDate, aShopID);
}

// The first seven arguments match GetConWorkerPrice, and the full list matches GetConTotalDeduct.
// The operator is passed by user name, not by user id as in GetConWorkerDeductInfo.
OleVariant TWorkerRuleClient::GetConWorkerDeduct(const QString& aStartDate, const QString& aEndDate,
                                                 const QString& aShopID, const QString& aWokerID,
                                                 bool IsWorkerShopID,
                                                 const QString& aCommendHeadShipID,
                                                 const QString& AUserName,
                                                 int aJiShiChaZhongShiJian)
{
    return call(TWorkerRule::GetConWorkerDeduct, aStartDate, aEndDate, aShopID, aWokerID,
                IsWorkerShopID, aCommendHeadShipID, AUserName, aJiShiChaZhongShiJian);
}

// The head ship directly follows the shop; there is no worker or flag between them as in
// GetConWorkerDeduct.
OleVariant TWorkerRuleClient::GetConWorkerClockAmount(const QString& aStartDate,
                                                      const QString& aEndDate,
                                                      const QString& aShopID,
                                                      const QString& aCommendHeadShipID)
{
    return call(TWorkerRule::GetConWorkerClockAmount, aStartDate, aEndDate, aShopID,
                aCommendHeadShipID);
}

// Gives totals for a whole shop. GetConWorkerDeductTotalInfo adds a user id to the same range.
OleVariant TWorkerRuleClient::GetConWorkerDeductTotal(const QString& aStartDate,
                                                      const QString& aEndDate,
                                                      const QString& aShopID)
{
    return call(TWorkerRule::GetConWorkerDeductTotal, aStartDate, aEndDate, aShopID);
}

OleVariant TWorkerRuleClient::GetVAllNatural(bool aIsReGet)
{
    return call(TWorkerRule::GetVAllNatural, aIsReGet);
}

// The single-shop counterpart of GetVAllNatural; it has no re-read flag.
OleVariant TWorkerRuleClient::GetVNaturalByShopID(const QString& aShopID)
{
    return call(TWorkerRule::GetVNaturalByShopID, aShopID);
}

OleVariant TWorkerRuleClient::GetNormalByShopID(const QString& aShopID)
{
    return call(TWorkerRule::GetNormalByShopID, aShopID);
}

// Both dates come first, then both times. For example, a range from the 1st to the 2nd between
// 08:00 and 20:00 is passed as 1st, 2nd, 08:00, 20:00. aSkipNum is text in spite of its name.
OleVariant TWorkerRuleClient::GetConWorkerDeductInfo(const QString& aStartDate,
                                                     const QString& aEndDate,
                                                     const QString& aStartTime,
                                                     const QString& aEndTime,
                                                     const QString& aShopID, const QString& aUserID,
                                                     const QString& aSkipNum)
{
    return call(TWorkerRule::GetConWorkerDeductInfo, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopID, aUserID, aSkipNum);
}

OleVariant TWorkerRuleClient::GetConWorkerDeductTotalInfo(const QString& aStartDate,
                                                          const QString& aEndDate,
                                                          const QString& aShopID,
                                                          const QString& aUserID)
{
    return call(TWorkerRule::GetConWorkerDeductTotalInfo, aStartDate, aEndDate, aShopID, aUserID);
}

// Same order as GetConWorkerDeductInfo but without aSkipNum, so the list ends at the user id.
OleVariant TWorkerRuleClient::GetSupWorkerDeductInfo(const QString& aStartDate,
                                                     const QString& aEndDate,
                                                     const QString& aStartTime,
                                                     const QString& aEndTime,
                                                     const QString& aShopID, const QString& aUserID)
{
    return call(TWorkerRule::GetSupWorkerDeductInfo, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopID, aUserID);
}

// Ends at the shop, since no single user is selected for the team form.
OleVariant TWorkerRuleClient::GetSupTeamDeductInfo(const QString& aStartDate,
                                                   const QString& aEndDate,
                                                   const QString& aStartTime,
                                                   const QString& aEndTime, const QString& aShopID)
{
    return call(TWorkerRule::GetSupTeamDeductInfo, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopID);
}

// Works on whole dates: the two times that GetSupWorkerDeductInfo takes are absent, and the shop
// moves up to third place.
OleVariant TWorkerRuleClient::GetSupWorkerDeductTotalInfo(const QString& aStartDate,
                                                          const QString& aEndDate,
                                                          const QString& aShopID,
                                                          const QString& aUserID)
{
    return call(TWorkerRule::GetSupWorkerDeductTotalInfo, aStartDate, aEndDate, aShopID, aUserID);
}

// Returns one Currency amount instead of rows. The id passed is the shop's.
Currency TWorkerRuleClient::GetTotalSalaryByShopID(const QString& aID)
{
    return call(TWorkerRule::GetTotalSalaryByShopID, aID);
}

// GetProirConsumeWorker takes the same four strings in the same order.
OleVariant TWorkerRuleClient::GetConsumeWorker(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aShopID, const QString& aUserID)
{
    return call(TWorkerRule::GetConsumeWorker, aStartDate, aEndDate, aShopID, aUserID);
}

// The last two arguments are an int and a bool, which C++ converts into each other without an
// error. Swapped, a value of 15 with false would arrive as 0 and true.
OleVariant TWorkerRuleClient::GetWorkerDetial(const QString& aStartDate, const QString& aEndDate,
                                              const QString& aStartTime, const QString& aEndTime,
                                              const QString& aShopId, const QString& aWorkerId,
                                              int aJiShiChaZhongShiJian, bool aSelectModel)
{
    return call(TWorkerRule::GetWorkerDetial, aStartDate, aEndDate, aStartTime, aEndTime, aShopId,
                aWorkerId, aJiShiChaZhongShiJian, aSelectModel);
}

// Ends with an int and two bools. The worker shop flag precedes the small goods flag, and a
// swapped pair still compiles.
OleVariant TWorkerRuleClient::GetWorkerService(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aStartTime, const QString& aEndTime,
                                               const QString& aShopID, const QString& aWorkerID,
                                               int aJiShiChaZhongShiJian, bool aIsWorkerShopId,
                                               bool IsSmallGoodsIsNamed)
{
    return call(TWorkerRule::GetWorkerService, aStartDate, aEndDate, aStartTime, aEndTime, aShopID,
                aWorkerID, aJiShiChaZhongShiJian, aIsWorkerShopId, IsSmallGoodsIsNamed);
}

// Mirrors the argument list of GetWorkerService exactly; the named variant is selected by the
// descriptor alone.
OleVariant TWorkerRuleClient::GetWorkerServiceNamed(
    const QString& aStartDate, const QString& aEndDate, const QString& aStartTime,
    const QString& aEndTime, const QString& aShopID, const QString& aWorkerID,
    int aJiShiChaZhongShiJian, bool aIsWorkerShopId, bool IsSmallGoodsIsNamed)
{
    return call(TWorkerRule::GetWorkerServiceNamed, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopID, aWorkerID, aJiShiChaZhongShiJian, aIsWorkerShopId, IsSmallGoodsIsNamed);
}

// Like GetWorkerService but without the small goods flag, so it ends with the number and one bool.
OleVariant TWorkerRuleClient::GetWorkerGoods(const QString& aStartDate, const QString& aEndDate,
                                             const QString& aStartTime, const QString& aEndTime,
                                             const QString& aShopID, const QString& aWorkerId,
                                             int aJiShiChaZhongShiJian, bool aIsWorkerShopId)
{
    return call(TWorkerRule::GetWorkerGoods, aStartDate, aEndDate, aStartTime, aEndTime, aShopID,
                aWorkerId, aJiShiChaZhongShiJian, aIsWorkerShopId);
}

// Inserts a user id after the worker and has no number before the flag, so an argument list from
// GetWorkerGoods does not fit here.
OleVariant TWorkerRuleClient::GetWorkerSuppleMent(const QString& aStartDate,
                                                  const QString& aEndDate,
                                                  const QString& aStartTime,
                                                  const QString& aEndTime, const QString& aShopID,
                                                  const QString& aWorkerID, const QString& aUserID,
                                                  bool aIsWorkerShopId)
{
    return call(TWorkerRule::GetWorkerSuppleMent, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopID, aWorkerID, aUserID, aIsWorkerShopId);
}

OleVariant TWorkerRuleClient::GetVNaturalHaveFlagByShopID(const QString& aShopID)
{
    return call(TWorkerRule::GetVNaturalHaveFlagByShopID, aShopID);
}

// GetWorkerQueueAmount takes the same six strings. Keep the two lists alike when changing one, so
// that callers can use the same selection for detail and amount.
OleVariant TWorkerRuleClient::GetWorkerQueueDetial(const QString& aStartDate,
                                                   const QString& aEndDate,
                                                   const QString& aStartTime,
                                                   const QString& aEndTime, const QString& aShopId,
                                                   const QString& aWorkerId)
{
    return call(TWorkerRule::GetWorkerQueueDetial, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopId, aWorkerId);
}

// Returns the state as plain text and needs only the worker id. The method of this name in the
// queue client also takes a shop, and takes it first.
QString TWorkerRuleClient::GetWorkerStateById(const QString& aID)
{
    return call(TWorkerRule::GetWorkerStateById, aID);
}

// The attendance key is an int and comes before the shop.
OleVariant TWorkerRuleClient::GetWorkerByAttId(int aATTD, const QString& aShopID)
{
    return call(TWorkerRule::GetWorkerByAttId, aATTD, aShopID);
}

OleVariant TWorkerRuleClient::GetWorkerQueueAmount(const QString& aStartDate,
                                                   const QString& aEndDate,
                                                   const QString& aStartTime,
                                                   const QString& aEndTime, const QString& aShopId,
                                                   const QString& aWorkerId)
{
    return call(TWorkerRule::GetWorkerQueueAmount, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopId, aWorkerId);
}

OleVariant TWorkerRuleClient::GetVWorkerImageByShop(const QString& aShopId)
{
    return call(TWorkerRule::GetVWorkerImageByShop, aShopId);
}

OleVariant TWorkerRuleClient::GetWorkerImageWorker(const QString& aWorker)
{
    return call(TWorkerRule::GetWorkerImageWorker, aWorker);
}

// GetVWorkerImageByShop and GetAllWorkerBreviaryImage also take just a shop. They use descriptors
// of their own, so the returned rows should not be assumed to have the same columns.
OleVariant TWorkerRuleClient::GetImageDataByShop(const QString& aShopId)
{
    return call(TWorkerRule::GetImageDataByShop, aShopId);
}

OleVariant TWorkerRuleClient::GetAllWorkerBreviaryImage(const QString& aShopId)
{
    return call(TWorkerRule::GetAllWorkerBreviaryImage, aShopId);
}

// The shop is first and the state second; both are strings, and the state text is passed on
// exactly as given.
OleVariant TWorkerRuleClient::GetVQueueByShopByState(const QString& aShopId, const QString& aState)
{
    return call(TWorkerRule::GetVQueueByShopByState, aShopId, aState);
}

OleVariant TWorkerRuleClient::GetVWorkerImageByRecommend(const QString& aShopId)
{
    return call(TWorkerRule::GetVWorkerImageByRecommend, aShopId);
}

// The wanted setting travels as a bool, and the result is a second bool that says how the call
// went. No message is returned to explain a false.
bool TWorkerRuleClient::UpdateWorkerRecomment(const QString& aWorkerID, bool aIsRecomment)
{
    return call(TWorkerRule::UpdateWorkerRecomment, aWorkerID, aIsRecomment);
}

OleVariant TWorkerRuleClient::GetStartWorkingDataByShop(const QString& aShopID)
{
    return call(TWorkerRule::GetStartWorkingDataByShop, aShopID);
}

OleVariant TWorkerRuleClient::GetByCARDID(const QString& aID)
{
    return call(TWorkerRule::GetByCARDID, aID);
}

OleVariant TWorkerRuleClient::GetShowWorker(const QString& aShopID)
{
    return call(TWorkerRule::GetShowWorker, aShopID);
}

// Pairs with GetShowWorker: rows are read there and their changes sent here as a delta.
void TWorkerRuleClient::SaveShowWorker(const OleVariant& aDelta, int& oErrorCount,
                                       QString& oMessage)
{
    call(TWorkerRule::SaveShowWorker, aDelta, oErrorCount, oMessage);
}

OleVariant TWorkerRuleClient::GetNotDisposeWorker(const QString& aShopID, const QString& aDate)
{
    return call(TWorkerRule::GetNotDisposeWorker, aShopID, aDate);
}

// Returns a single string for one worker, whereas GetNotDisposeWorker returns rows for a shop and
// date.
QString TWorkerRuleClient::GetDisposeByWorker(const QString& aWorkerID)
{
    return call(TWorkerRule::GetDisposeByWorker, aWorkerID);
}

// The return value answers whether the card is in use, and oWorkerId brings back a worker id with
// it. The worker in question comes first, the card second.
bool TWorkerRuleClient::CheckCardIdIsUsed(const QString& aWorekrID, const QString& aCardId,
                                          QString& oWorkerId)
{
    return call(TWorkerRule::CheckCardIdIsUsed, aWorekrID, aCardId, oWorkerId);
}

// The consume worker id comes before the worker id, and the goods id is returned through oGoodsID.
// The two input ids have the same type, so their order needs care.
bool TWorkerRuleClient::CheckByTwoCode(const QString& aConsumeWorekrID, const QString& aWorkerId,
                                       QString& oGoodsID)
{
    return call(TWorkerRule::CheckByTwoCode, aConsumeWorekrID, aWorkerId, oGoodsID);
}

// Reads contact persons by worker; changes to contacts are sent as the second delta of Save.
OleVariant TWorkerRuleClient::GetContactPersonByWorkerID(const QString& aWorkerID)
{
    return call(TWorkerRule::GetContactPersonByWorkerID, aWorkerID);
}

// Same argument list as GetWorkerGoods, including the number followed by the flag at the end.
OleVariant TWorkerRuleClient::GetWorkerSatisfied(const QString& aStartDate, const QString& aEndDate,
                                                 const QString& aStartTime, const QString& aEndTime,
                                                 const QString& aShopID, const QString& aWorkerID,
                                                 int aJiShiChaZhongShiJian, bool aIsWorkerShopId)
{
    return call(TWorkerRule::GetWorkerSatisfied, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopID, aWorkerID, aJiShiChaZhongShiJian, aIsWorkerShopId);
}

// The last argument is named as holding several head ship ids, but it is one string and is passed
// on without being split here. GetWorkerExpendGoodsCollect expects the same seven values.
OleVariant TWorkerRuleClient::GetWorkerExpendGoods(const QString& aStartDate,
                                                   const QString& aEndDate,
                                                   const QString& aStartTime,
                                                   const QString& aEndTime, const QString& aShopId,
                                                   const QString& aWorkerId,
                                                   const QString& aMinstrHeadShipIDs)
{
    return call(TWorkerRule::GetWorkerExpendGoods, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopId, aWorkerId, aMinstrHeadShipIDs);
}

OleVariant
TWorkerRuleClient::GetWorkerExpendGoodsCollect(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aStartTime, const QString& aEndTime,
                                               const QString& aShopId, const QString& aWorkerId,
                                               const QString& aMinstrHeadShipIDs)
{
    return call(TWorkerRule::GetWorkerExpendGoodsCollect, aStartDate, aEndDate, aStartTime,
                aEndTime, aShopId, aWorkerId, aMinstrHeadShipIDs);
}

// Filters by id only, with no date range. For a period use GetWorkerCardChangeByDate.
OleVariant TWorkerRuleClient::GetWorkerCardChangeByID(const QString& AID)
{
    return call(TWorkerRule::GetWorkerCardChangeByID, AID);
}

// The shop comes first here, followed by the dates. GetWorkerCardChangeTotalInfo and
// GetWorkerCardChangeInfo put the dates first and the shop last, and since all three values are
// strings, a mistaken order is not caught by the compiler.
OleVariant TWorkerRuleClient::GetWorkerCardChangeByDate(const QString& AShopID,
                                                        const QString& AStartDate,
                                                        const QString& AEndDate)
{
    return call(TWorkerRule::GetWorkerCardChangeByDate, AShopID, AStartDate, AEndDate);
}

// Sends the card change rows and the worker rows together, the card changes first. Both parameters
// are OleVariant, so reversed deltas compile and reach the server under the wrong roles.
void TWorkerRuleClient::SaveWorkerCardChange(const OleVariant& aDelta,
                                             const OleVariant& AWorkerDelta, int& oErrorCount,
                                             QString& oMessage)
{
    call(TWorkerRule::SaveWorkerCardChange, aDelta, AWorkerDelta, oErrorCount, oMessage);
}

OleVariant TWorkerRuleClient::GetWorkerCardChangeTotalInfo(const QString& aStartDate,
                                                           const QString& aEndDate,
                                                           const QString& aShopID)
{
    return call(TWorkerRule::GetWorkerCardChangeTotalInfo, aStartDate, aEndDate, aShopID);
}

OleVariant TWorkerRuleClient::GetWorkerCardChangeInfo(const QString& aStartDate,
                                                      const QString& aEndDate,
                                                      const QString& aShopID)
{
    return call(TWorkerRule::GetWorkerCardChangeInfo, aStartDate, aEndDate, aShopID);
}

// Returns a number, not rows; the id passed is the shop's.
int TWorkerRuleClient::GetWorkerYearCountByShopId(const QString& aID)
{
    return call(TWorkerRule::GetWorkerYearCountByShopId, aID);
}

// Two ranges are sent, the plain one and then the lunar one, and the shop comes last.
// GetVBirthDayAwoke takes the same five arguments, so using identical values for both keeps the
// count and the list on the same selection.
int TWorkerRuleClient::GetVBirthDayAwokeCount(const QString& aStartMmDd, const QString& aEndMmDd,
                                              const QString& aLunaryStartMmDd,
                                              const QString& aLunaryEndMmDd, const QString& aShopID)
{
    return call(TWorkerRule::GetVBirthDayAwokeCount, aStartMmDd, aEndMmDd, aLunaryStartMmDd,
                aLunaryEndMmDd, aShopID);
}

// The second argument is a user name, not an id, and it stands between the worker and the shop.
bool TWorkerRuleClient::AddWorkerOutLog(const QString& aWorkerId, const QString& aUserName,
                                        const QString& aShopID, bool aIsOut)
{
    return call(TWorkerRule::AddWorkerOutLog, aWorkerId, aUserName, aShopID, aIsOut);
}

// Lacks the trailing number that GetConWorkerDeduct and GetConTotalDeduct require; the other seven
// arguments are in the same order.
OleVariant TWorkerRuleClient::GetConWorkerPrice(const QString& aStartDate, const QString& aEndDate,
                                                const QString& aShopID, const QString& aWokerID,
                                                bool IsWorkerShopID,
                                                const QString& aCommendHeadShipID,
                                                const QString& AUserName)
{
    return call(TWorkerRule::GetConWorkerPrice, aStartDate, aEndDate, aShopID, aWokerID,
                IsWorkerShopID, aCommendHeadShipID, AUserName);
}

OleVariant TWorkerRuleClient::GetVBirthDayAwoke(const QString& aStartMmDd, const QString& aEndMmDd,
                                                const QString& aLunaryStartMmDd,
                                                const QString& aLunaryEndMmDd,
                                                const QString& aShopID)
{
    return call(TWorkerRule::GetVBirthDayAwoke, aStartMmDd, aEndMmDd, aLunaryStartMmDd,
                aLunaryEndMmDd, aShopID);
}

// Yields an int, so a caller that uses it as a condition treats every nonzero value as true.
int TWorkerRuleClient::GetLocalWorkerHaveGoods(const QString& aWorkerID)
{
    return call(TWorkerRule::GetLocalWorkerHaveGoods, aWorkerID);
}

OleVariant TWorkerRuleClient::GetProirConsumeWorker(const QString& aStartDate,
                                                    const QString& aEndDate, const QString& aShopID,
                                                    const QString& aUserID)
{
    return call(TWorkerRule::GetProirConsumeWorker, aStartDate, aEndDate, aShopID, aUserID);
}

// The flag sits between the worker and the head ship, not at the end as in the service reports,
// and the number closes the list.
OleVariant TWorkerRuleClient::GetConTotalDeduct(const QString& aStartDate, const QString& aEndDate,
                                                const QString& aShopID, const QString& aWokerID,
                                                bool IsWorkerShopID,
                                                const QString& aCommendHeadShipID,
                                                const QString& AUserName, int aJiShiChaZhongShiJian)
{
    return call(TWorkerRule::GetConTotalDeduct, aStartDate, aEndDate, aShopID, aWokerID,
                IsWorkerShopID, aCommendHeadShipID, AUserName, aJiShiChaZhongShiJian);
}

// Takes whole dates only, without the two times that GetWorkerSuppleMent has. The worker, the user
// and the flag then follow the shop in the same order as there.
OleVariant TWorkerRuleClient::GetSuppleMenTotalDeductt(const QString& aStartDate,
                                                       const QString& aEndDate,
                                                       const QString& aShopID,
                                                       const QString& aWorkerID,
                                                       const QString& aUserID, bool aIsWorkerShopId)
{
    return call(TWorkerRule::GetSuppleMenTotalDeductt, aStartDate, aEndDate, aShopID, aWorkerID,
                aUserID, aIsWorkerShopId);
}
