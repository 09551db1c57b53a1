/*
 * Gives the station one typed C++ function for each remote worker query or update, so callers pass
 * plain values and get back an OleVariant, a scalar or filled out parameters. The class adds no
 * fields of its own: constructors are inherited from TDSAdminClient, and ServerClassName names the
 * server class for that base. Reads hand their data back as the return value, while the saves take
 * change sets and report through oErrorCount and oMessage. Many parameters are adjacent QStrings,
 * so the compiler cannot notice swapped arguments; check the order against the declaration at each
 * call.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWorkerRule that the station calls.
class TWorkerRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    // Replaces a virtual of the base. Because of override, a changed name or a dropped const fails
    // to compile instead of silently leaving the base version in use.
    QString ServerClassName() const override;

    OleVariant GetAll();
    OleVariant GetNaturalByShopID(const QString& aShopID);
    OleVariant GetNeedAttendanceDataByShopID(const QString& aShopID);
    // The flag has no default here, nor in GetWorkerList and GetVAllNatural, so each caller has to
    // choose. A string literal passed by mistake converts to bool and compiles.
    OleVariant GetAllNatural(bool aIsReGet);
    OleVariant GetByID(const QString& aID);
    OleVariant GetRemoteByID(const QString& aID);
    OleVariant GetByIDByServer(const QString& aID);
    // Parameter names are the only guide to which ID is meant: this one takes aShopID, while
    // GetByShopID calls its argument aID. Both are plain QStrings, so a wrong ID is not caught at
    // compile time.
    OleVariant GetNaturalByID(const QString& aShopID);
    OleVariant GetByArchivesId(const QString& aID);
    OleVariant GetByShopID(const QString& aID);
    OleVariant GetVByShopID(const QString& aID);
    OleVariant GetWorkerList(bool aIsReGet);
    // Returns nothing and has no out parameters, so the signature gives the caller no count or
    // message to look at.
    void UpdateLocalWorkerData(const QString& aShopID);
    // Two change sets of the same type stand side by side: the first is aDelta, the second
    // aContactDelta. Swapping them compiles. The last two arguments are non-const references and
    // need real variables, not temporaries.
    void Save(const OleVariant& aDelta, const OleVariant& aContactDelta, int& oErrorCount,
              QString& oMessage);
    // The outcome comes back twice, as the bool and as text in oMessage, so the caller must supply
    // a QString variable even if it only looks at the bool.
    bool DeleteByID(const QString& aID, QString& oMessage);
    bool DeleteWorkerCommemorateByAutoId(const QString& aAutoId, QString& oMessage);
    OleVariant GetWorkerCommemoratebyWorkerid(const QString& aWorkerId);
    // Unlike Save above, this takes a single change set; the two out parameters keep the same
    // order.
    void SaveWorkerCommemorate(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetWorkerCommemoratebyDate(const QString& aStartDate, const QString& aEndDate,
                                          const QString& aShopID);
    // Same parameter list as GetWorkerCommemoratebyDate, so a call to one compiles unchanged as a
    // call to the other.
    OleVariant GetAwokeWorkerCommemoratebyDate(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aShopID);
    // The bool sits between two strings and the int comes last. GetConTotalDeduct takes exactly
    // this list and GetConWorkerPrice the same list without the int, so a change to the parameters
    // here usually concerns those two as well.
    OleVariant GetConWorkerDeduct(const QString& aStartDate, const QString& aEndDate,
                                  const QString& aShopID, const QString& aWokerID,
                                  bool IsWorkerShopID, const QString& aCommendHeadShipID,
                                  const QString& AUserName, int aJiShiChaZhongShiJian);
    OleVariant GetConWorkerClockAmount(const QString& aStartDate, const QString& aEndDate,
                                       const QString& aShopID, const QString& aCommendHeadShipID);
    OleVariant GetConWorkerDeductTotal(const QString& aStartDate, const QString& aEndDate,
                                       const QString& aShopID);
    OleVariant GetVAllNatural(bool aIsReGet);
    OleVariant GetVNaturalByShopID(const QString& aShopID);
    OleVariant GetNormalByShopID(const QString& aShopID);
    // Dates come first as a pair, then times as a pair, not date and time together. aSkipNum is a
    // QString, so a caller holding a number must turn it into text.
    OleVariant GetConWorkerDeductInfo(const QString& aStartDate, const QString& aEndDate,
                                      const QString& aStartTime, const QString& aEndTime,
                                      const QString& aShopID, const QString& aUserID,
                                      const QString& aSkipNum);
    OleVariant GetConWorkerDeductTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                           const QString& aShopID, const QString& aUserID);
    OleVariant GetSupWorkerDeductInfo(const QString& aStartDate, const QString& aEndDate,
                                      const QString& aStartTime, const QString& aEndTime,
                                      const QString& aShopID, const QString& aUserID);
    // The list ends at the shop; there is no aUserID as in GetSupWorkerDeductInfo.
    OleVariant GetSupTeamDeductInfo(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aStartTime, const QString& aEndTime,
                                    const QString& aShopID);
    OleVariant GetSupWorkerDeductTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                           const QString& aShopID, const QString& aUserID);
    // The single amount comes back as Currency rather than wrapped in an OleVariant, so callers
    // need no unpacking.
    Currency GetTotalSalaryByShopID(const QString& aID);
    OleVariant GetConsumeWorker(const QString& aStartDate, const QString& aEndDate,
                                const QString& aShopID, const QString& aUserID);
    // An int is followed by a bool. C++ converts silently between the two, so swapped arguments
    // compile: 30, true would arrive as 1, true when reversed.
    OleVariant GetWorkerDetial(const QString& aStartDate, const QString& aEndDate,
                               const QString& aStartTime, const QString& aEndTime,
                               const QString& aShopId, const QString& aWorkerId,
                               int aJiShiChaZhongShiJian, bool aSelectModel);
    // Two bools end the list, first aIsWorkerShopId and then IsSmallGoodsIsNamed.
    // GetWorkerServiceNamed has the identical list.
    OleVariant GetWorkerService(const QString& aStartDate, const QString& aEndDate,
                                const QString& aStartTime, const QString& aEndTime,
                                const QString& aShopID, const QString& aWorkerID,
                                int aJiShiChaZhongShiJian, bool aIsWorkerShopId,
                                bool IsSmallGoodsIsNamed);
    OleVariant GetWorkerServiceNamed(const QString& aStartDate, const QString& aEndDate,
                                     const QString& aStartTime, const QString& aEndTime,
                                     const QString& aShopID, const QString& aWorkerID,
                                     int aJiShiChaZhongShiJian, bool aIsWorkerShopId,
                                     bool IsSmallGoodsIsNamed);
    // Has one trailing bool where GetWorkerService has two; GetWorkerSatisfied shares this shorter
    // form.
    OleVariant GetWorkerGoods(const QString& aStartDate, const QString& aEndDate,
                              const QString& aStartTime, const QString& aEndTime,
                              const QString& aShopID, const QString& aWorkerId,
                              int aJiShiChaZhongShiJian, bool aIsWorkerShopId);
    // Takes aUserID where GetWorkerGoods takes the int, so the two calls are not interchangeable.
    OleVariant GetWorkerSuppleMent(const QString& aStartDate, const QString& aEndDate,
                                   const QString& aStartTime, const QString& aEndTime,
                                   const QString& aShopID, const QString& aWorkerID,
                                   const QString& aUserID, bool aIsWorkerShopId);
    OleVariant GetVNaturalHaveFlagByShopID(const QString& aShopID);
    OleVariant GetWorkerQueueDetial(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aStartTime, const QString& aEndTime,
                                    const QString& aShopId, const QString& aWorkerId);
    QString GetWorkerStateById(const QString& aID);
    // The int comes first and the shop second, so swapped arguments do not compile here.
    OleVariant GetWorkerByAttId(int aATTD, const QString& aShopID);
    OleVariant GetWorkerQueueAmount(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aStartTime, const QString& aEndTime,
                                    const QString& aShopId, const QString& aWorkerId);
    OleVariant GetVWorkerImageByShop(const QString& aShopId);
    OleVariant GetWorkerImageWorker(const QString& aWorker);
    OleVariant GetImageDataByShop(const QString& aShopId);
    OleVariant GetAllWorkerBreviaryImage(const QString& aShopId);
    OleVariant GetVQueueByShopByState(const QString& aShopId, const QString& aState);
    OleVariant GetVWorkerImageByRecommend(const QString& aShopId);
    // There is no message parameter: a false result is all the signature offers on failure.
    bool UpdateWorkerRecomment(const QString& aWorkerID, bool aIsRecomment);
    OleVariant GetStartWorkingDataByShop(const QString& aShopID);
    OleVariant GetByCARDID(const QString& aID);
    OleVariant GetShowWorker(const QString& aShopID);
    void SaveShowWorker(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetNotDisposeWorker(const QString& aShopID, const QString& aDate);
    QString GetDisposeByWorker(const QString& aWorkerID);
    // Besides the bool, a worker ID comes back through oWorkerId, which is a different argument
    // from the aWorekrID passed in.
    bool CheckCardIdIsUsed(const QString& aWorekrID, const QString& aCardId, QString& oWorkerId);
    bool CheckByTwoCode(const QString& aConsumeWorekrID, const QString& aWorkerId,
                        QString& oGoodsID);
    OleVariant GetContactPersonByWorkerID(const QString& aWorkerID);
    OleVariant GetWorkerSatisfied(const QString& aStartDate, const QString& aEndDate,
                                  const QString& aStartTime, const QString& aEndTime,
                                  const QString& aShopID, const QString& aWorkerID,
                                  int aJiShiChaZhongShiJian, bool aIsWorkerShopId);
    // The last argument is one QString although its name speaks of several IDs.
    // GetWorkerExpendGoodsCollect takes the same seven arguments.
    OleVariant GetWorkerExpendGoods(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aStartTime, const QString& aEndTime,
                                    const QString& aShopId, const QString& aWorkerId,
                                    const QString& aMinstrHeadShipIDs);
    OleVariant GetWorkerExpendGoodsCollect(const QString& aStartDate, const QString& aEndDate,
                                           const QString& aStartTime, const QString& aEndTime,
                                           const QString& aShopId, const QString& aWorkerId,
                                           const QString& aMinstrHeadShipIDs);
    OleVariant GetWorkerCardChangeByID(const QString& AID);
    // The shop comes first here, before the two dates. GetWorkerCardChangeTotalInfo and
    // GetWorkerCardChangeInfo take the dates first, and since all three arguments are QStrings a
    // mix-up compiles.
    OleVariant GetWorkerCardChangeByDate(const QString& AShopID, const QString& AStartDate,
                                         const QString& AEndDate);
    // As in Save, two change sets of one type precede the out parameters; the card changes' aDelta
    // goes first, AWorkerDelta second.
    void SaveWorkerCardChange(const OleVariant& aDelta, const OleVariant& AWorkerDelta,
                              int& oErrorCount, QString& oMessage);
    OleVariant GetWorkerCardChangeTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                            const QString& aShopID);
    OleVariant GetWorkerCardChangeInfo(const QString& aStartDate, const QString& aEndDate,
                                       const QString& aShopID);
    int GetWorkerYearCountByShopId(const QString& aID);
    // Two start and end pairs of MmDd texts, the second pair being the Lunary one, then the shop.
    // GetVBirthDayAwoke takes the same five arguments but returns rows as an OleVariant instead of
    // a count.
    int GetVBirthDayAwokeCount(const QString& aStartMmDd, const QString& aEndMmDd,
                               const QString& aLunaryStartMmDd, const QString& aLunaryEndMmDd,
                               const QString& aShopID);
    // Three IDs or names of the same type precede the flag; the user name stands between the
    // worker and the shop.
    bool AddWorkerOutLog(const QString& aWorkerId, const QString& aUserName, const QString& aShopID,
                         bool aIsOut);
    OleVariant GetConWorkerPrice(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aShopID, const QString& aWokerID,
                                 bool IsWorkerShopID, const QString& aCommendHeadShipID,
                                 const QString& AUserName);
    OleVariant GetVBirthDayAwoke(const QString& aStartMmDd, const QString& aEndMmDd,
                                 const QString& aLunaryStartMmDd, const QString& aLunaryEndMmDd,
                                 const QString& aShopID);
    int GetLocalWorkerHaveGoods(const QString& aWorkerID);
    OleVariant GetProirConsumeWorker(const QString& aStartDate, const QString& aEndDate,
                                     const QString& aShopID, const QString& aUserID);
    // Keep this list in step with GetConWorkerDeduct: same types, same order, with the int last.
    OleVariant GetConTotalDeduct(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aShopID, const QString& aWokerID,
                                 bool IsWorkerShopID, const QString& aCommendHeadShipID,
                                 const QString& AUserName, int aJiShiChaZhongShiJian);
    OleVariant GetSuppleMenTotalDeductt(const QString& aStartDate, const QString& aEndDate,
                                        const QString& aShopID, const QString& aWorkerID,
                                        const QString& aUserID, bool aIsWorkerShopId);
};
