/*
 * Declares the station's proxy for consumption calls on the server: reads, saves, clock changes,
 * tea bills and reports. Ids, dates and filters go in as strings and changed rows as OleVariant
 * deltas, while rows come back as an OleVariant. Other results are a bool, int or string, or
 * arrive in the non-const reference parameters whose names start with o. The class adds no fields,
 * so a caller itself carries ids and rows from a read into a later save. No parameter has a
 * default, so flags are spelled out in the call.
 */
#pragma once

#include "DSProxyClient.h"

// The consumption lines of the bills (T_CONSUME) and their technician lines
// (T_CONSUMEWORKER) on the server. A technician line whose F_WORKERID is
// "男", "女" or "随意" asks for a technician not yet assigned. List inputs are
// the in-list form the station builds: each id in single quotes, comma-joined.
class TConsumeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    // This is the one const method here; the calls below need a non-const client. The override
    // keyword ties it to the virtual in TDSAdminClient, so a signature that no longer matches the
    // base stops the build.
    QString ServerClassName() const override;

    // Lines and technician lines of one bill, a few bills or single lines.
    OleVariant GetByReceiveID(const QString& aReceiveID);
    // Keyed by a client id, not by a bill or line. The count comes back as an OleVariant, not an
    // int, so the caller has to take the value out before calculating with it.
    OleVariant GetConsumeWorkerCount(const QString& aClientID);
    // Client first, worker second. Both are QString, so swapped arguments still compile and simply
    // look for the wrong ids.
    OleVariant GetConsumeGoodsCount(const QString& aClientID, const QString& aWorkerid);
    OleVariant GetVConsumeNotCheckOutByID(const QString& aID);
    // The shop goes before the bill here, while the neighbouring reads take a bill id alone.
    OleVariant GetRecommendWorkerByReceiveID(const QString& aShopID, const QString& aReceiveID);
    // Rows may hold 男, 女 or 随意 in F_WORKERID. Test for these words before looking the value up as
    // a technician: a line with 女 still asks for someone and names nobody.
    OleVariant GetConsumeWorkerByRecieveID(const QString& aID);
    OleVariant GetConsumeWorkerByAutoID(const QString& aAutoID);
    OleVariant GetConsumeWorkerByConsumeID(const QString& aConsumeID);
    // Gives a bare string instead of rows, so the result can go straight into the calls that take
    // a room id.
    QString GetRoomIDByConsumeID(const QString& aConsumeID);
    OleVariant GetRoomHaveHeadShipWorker(const QString& aRoomID);
    OleVariant GetConsumeByAutoID(const QString& aAutoID);
    OleVariant GetConsumeAndStopByAutoID(const QString& aAutoID);
    // The yes/no form of the stop question for one line. GetStopConsumeByAutoID takes the same key
    // and returns an OleVariant, for callers that need the data behind the answer.
    bool CheckConsumeStopByAutoID(const QString& aAutoID);
    OleVariant GetStopConsumeByAutoID(const QString& aAutoID);
    OleVariant GetConsumeByAutoIDS(const QString& aAutoIDs);
    OleVariant GetConsumeWorkerByAutoIDS(const QString& aAutoIDS);
    OleVariant GetInReceiveID(const QString& aReceiveID);
    OleVariant GetConsumeWorkerInRecieveID(const QString& aID);
    // Expects the quoted list even for one bill: bill 10 alone is the one-element list '10'.
    OleVariant GetVConsumeWorkerInRecieveID(const QString& pvReceiveIds);
    // Two different line ids surround the worker: the technician line's id comes first and the
    // consumption line's id last. They belong to different tables, so the same number in both
    // places would mean two unrelated rows.
    OleVariant GetConsumeWorkerByAutoIDByWorkerID(const QString& aConsumeWorkerAutoID,
                                                  const QString& aWorkerId,
                                                  const QString& aConsumeAutoID);
    // Five results come back through references, the two amounts first and the three sums of money
    // after them. They share the type Currency, so the compiler does not notice two of them
    // changing places; compare the order with the call when editing either side.
    void GetConsumeInfoByReceiveId(const QString& aReceiveId, Currency& oTotalBigAmount,
                                   Currency& oTotalSmallAmount, Currency& oTotalBigMoney,
                                   Currency& oTotalSmallMoney, Currency& oTotalMoney);
    bool GetIsBigGoodsByWorkerForSmart(const QString& aReceiveId, const QString& aWorkerID,
                                       const QString& aMinisterHeadShipId);
    // Despite the word Check, this returns an OleVariant and not a bool like
    // CheckConsumeStopByAutoID, so the caller has to look into the result instead of using it as a
    // plain yes or no.
    OleVariant CheckRecommendByConsumeID(const QString& aConsumeID,
                                         const QString& aMinisterHeadShipId);

    // Open consumption for the boards, the queue and the bill browser.
    OleVariant GetNotCheckOut(const QString& aShopID);
    OleVariant GetNotCheckOutByReceiveId(const QString& aReceiveId,
                                         const QString& MinisterHeadshipID);
    // Has the same arguments as GetNotCheckOutByReceiveId, so which of the two results a screen
    // gets rests on the method name alone.
    OleVariant GetNotCheckOutForTouchByReceiveId(const QString& aReceiveId,
                                                 const QString& aMinisterHeadshipID);
    OleVariant GetRemindBillDate(const QString& aShopID);
    // The head ship parameter is a list: head ships 3 and 4 are passed as '3','4'. The reads
    // further down with a singular aMinisterCostHeadShipId are named for one id.
    OleVariant GetNotCheckOutEnd(const QString& aShopID, const QString& aMinisterHeadShipIds);
    OleVariant GetNotCheckOutEndBySex(const QString& aShopID);
    // Both ends of the range travel as text, so formatting them is the caller's job. The start
    // goes before the end.
    OleVariant GetCheckOutedBetweenDate(const QString& aShopID, const QString& aStartDate,
                                        const QString& aEndDate);
    // The third argument is a bool, while GetPedicureWaitByWorkerId has a string in that place. A
    // string literal passed here would convert silently to true, because pointers convert to bool.
    OleVariant GetNotCheckOutEndByWorkerId(const QString& aShopID, const QString& aWorkerID,
                                           bool IsGetRoomData);
    OleVariant GetPedicureWaitByWorkerId(const QString& aShopID, const QString& aWorkerID,
                                         const QString& aMinisterHeadShipIds);
    OleVariant GetVConsumeNotCheckOut(const QString& aShopID,
                                      const QString& aFilterMinisterHeadShipID);
    // This read, GetVConsumeNotCheckOut and GetVConsumeStopClockNotCheckOut share one signature.
    // Moving a board from one to another changes its rows without any complaint from the compiler.
    OleVariant GetVConsumeNotCheckOutWithOutStopClock(const QString& aShopID,
                                                      const QString& aFilterMinisterHeadShipID);
    OleVariant GetVConsumeStopClockNotCheckOut(const QString& aShopID,
                                               const QString& aFilterMinisterHeadShipID);
    OleVariant GetNotCheckOutEndByRoomId(const QString& aShopID, const QString& aRoomId);
    // The order is shop, room, worker, head ship. The next three reads keep it, as do
    // GetConsumeIdByRoomIdByWorkerID and GetLastGoodsIDByWorkerID, so one set of arguments serves
    // them.
    OleVariant GetNotCheckOutEndByRoomIdByWorkerID(const QString& aShopID, const QString& aRoomId,
                                                   const QString& aWorkerID,
                                                   const QString& aMinisterCostHeadShipId);
    OleVariant GetNotCheckOutEndAndIsEndByRoomIdByWorkerID(const QString& aShopID,
                                                           const QString& aRoomId,
                                                           const QString& aWorkerID,
                                                           const QString& aMinisterCostHeadShipId);
    OleVariant GetVNotCheckOutEndByRoomIdByWorkerID(const QString& aShopID, const QString& aRoomId,
                                                    const QString& aWorkerID,
                                                    const QString& aMinisterCostHeadShipId);
    // Set apart from GetNotCheckOutEndByRoomIdByWorkerID by the word Not in the name and by
    // nothing in the arguments, so a misread name shows up in the rows and not in the build.
    OleVariant GetCheckOutEndByRoomIdByWorkerID(const QString& aShopID, const QString& aRoomId,
                                                const QString& aWorkerID,
                                                const QString& aMinisterCostHeadShipId);
    // Takes no shop, unlike the reads around it. The second argument is a goods id, not a head
    // ship id.
    OleVariant GetVConsumeNotCheckOutByWorkerId(const QString& aWorkerId,
                                                const QString& aDefaultQueueGoodsId);
    OleVariant GetCheckOutEndByAutoIdByWorkerID(const QString& aConsumeAutoId,
                                                const QString& aWorkerID);
    // The caller gives a bill and a worker. The name mentions a room, but no room id is passed in.
    OleVariant GetCheckOutEndByRoomIdByReceiveId(const QString& aReceiveId,
                                                 const QString& aWorkerID);
    OleVariant GetWQSNotCheckOutEnd(const QString& aShopID, const QString& aMinisterHeadShipIds);
    OleVariant GetNotCheckOutEndByRoomIdForTouch(const QString& aShopID, const QString& aRoomId);

    // Saves of lines, technician lines and what changes with them.
    void Save(const OleVariant& aAllData, int& oErrorCount, QString& oMessage,
              bool aIsSaveReceiveData);
    // Returns nothing, so the caller reads oErrorCount and oMessage after the call to learn how
    // the save went. The parameters match those of Save one for one, and the name alone decides
    // which save runs.
    void SaveByCheckout(const OleVariant& aAllData, int& oErrorCount, QString& oMessage,
                        bool aIsSaveReceiveData);
    // Takes a single delta in place of the combined aAllData that Save takes, and has no flag for
    // saving the bill data along with it.
    void SaveConsume(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    bool UpdateState(const QString& aAutoID, const QString& aState, QString& oMessage);
    // The source bill goes before the target bill. Turning lines from bill 10 over to bill 11
    // passes "10", "11"; the reverse compiles just as well and names the opposite direction.
    void SaveTurnData(const OleVariant& aDelta, const OleVariant& aDetailDetla,
                      const QString& aReceiveFromId, const QString& aReceiveToID, int& oErrorCount,
                      QString& oMessage);
    // The deltas go in as consumption lines, tea bills, technician lines. SaveTeaBill puts a
    // gratis delta ahead of these, so its argument list cannot be copied here. aIsParsent is an
    // int, and a bool passed to it arrives as 1 or 0.
    void SaveConsumeAndTeaBillData(const OleVariant& aConsumeDelta, const OleVariant& aTeaBillDetla,
                                   const OleVariant& aConsumeWorkerDelta, int aIsParsent,
                                   int& oErrorCount, QString& oMessage);

    // Clocks and the pre-arranged technician queue.
    bool UpdateTime(const QString& aConSumeAutoID, const QString& aWorkerID, const QString& aShopId,
                    const QString& aToReceiveID, const QString& ToRoomID, bool IsStart,
                    bool aIsUseTheWatch, QString& oMessage);
    // Takes a goods id between the worker and the room, although the name speaks of worker and
    // room alone. Success is reported by the bool, without a message.
    bool UpdateEnterDatetimeByWorkerIdAndRoom(const QString& aWorkerID, const QString& aGoodsId,
                                              const QString& aRoomId);
    // One IsStart value covers the whole list, so lines to be started and lines to be ended need
    // separate calls. The two flags stand side by side: true, false starts clocks without the
    // watch, while false, true ends them with it.
    bool UpdateTimeByAutoIdList(const QString& aConSumeAutoIDList, const QString& aWorkerID,
                                bool IsStart, bool aIsUseTheWatch, QString& oMessage);
    // The same with the board's queue-log rows, stored with the clock or not at all.
    bool UpdateTimeByAutoIdListWithLog(const QString& aConSumeAutoIDList, const QString& aWorkerID,
                                       bool IsStart, bool aIsUseTheWatch,
                                       const OleVariant& aLogDelta, QString& oMessage);
    // isUp chooses which of the two times is set, so recording both takes two calls, one with true
    // and one with false.
    bool UpdateConsumeWorkerUpAndDownDateTime(const QString& aConsumeWorkerId, bool isUp);
    // The new time comes first and the line id second, the reverse of UpdateState, where the id
    // leads.
    bool UpdateEnterDatetimeByAutoID(const QString& aDateTime, const QString& aAutoID);
    // The shop is the last argument here, after worker and room, while most room reads begin with
    // it.
    QString GetFirstStopClockConsumeAutoid(const QString& aWorkerId, const QString& aRoomId,
                                           const QString& aShopId);
    // The index belongs to a shop, not to a room or worker. It is a plain int, the type that
    // UpdateWalkthrough takes for its two positions.
    int GetLastWalkthroughIndex(const QString& aShopId);
    // The caller supplies the wording for both the worker's sex and the any-sex case. In
    // F_WORKERID these words are 男, 女 and 随意.
    QString GetConsumeWorkerIdByWalkthrough(const QString& aShopId, const QString& aWorkerId,
                                            const QString& aWorkerSex, const QString& aAnySex);
    // The position after the change is passed before the old one. Moving an entry from 5 to 2
    // therefore passes 2, 5, and both being int, the compiler accepts either order.
    bool UpdateWalkthrough(const QString& aShopId, const QString& aUpdateAutoId,
                           int aAfterUpdateIndex, int aBeferUpdateIndex, QString& oMessage);

    // Tea bills and gratis items.
    OleVariant GetVGratisGoodsByReceiveID(const QString& aRoomID);
    bool DelGratistByGoodsid(const QString& aReceive, const QString& Goodsid, QString& oMessage);
    // The third argument is the tea type to charge and the fourth the goods type filter.
    // GetArrivalTea has the goods type filter third, so the two argument lists differ although the
    // types are the same.
    OleVariant GetNonArrivalTea(const QString& aShopID, const QString& aRoomId,
                                const QString& aChargeTeaTypeID, const QString& aGoodsType1Fileter);
    // Here the goods type filter is third and a floor filter fourth; there is no tea type
    // argument.
    OleVariant GetArrivalTea(const QString& aShopID, const QString& aRoomId,
                             const QString& aGoodsType1Fileter, const QString& FloorFilter);
    OleVariant GetTeaBillByReceiveID(const QString& aReceiveID);
    // Works on a whole room in a shop. UpdateTeaBillByID is the narrower form, which also names
    // one id.
    bool UpdateTeaBillByRoomID(const QString& aWorkerID, const QString& aRoomID,
                               const QString& aShopID, const QString& aFormatDefaultTeaType,
                               bool IsRemindSchemeTea, QString& oMessage);
    // aId sits between the room and the shop, so arguments taken over from UpdateTeaBillByRoomID
    // shift by one place from there on. The bool and the int next to each other convert into one
    // another: passing 2, true would arrive as true, 1.
    bool UpdateTeaBillByID(const QString& aWorkerID, const QString& aRoomID, const QString& aId,
                           const QString& aShopID, const QString& aFormatDefaultTeaType,
                           bool IsRemindSchemeTea, int teaInfoType, QString& oMessage);
    OleVariant GetGratisConsumeByAutoID(const QString& aAutoID);
    OleVariant GetTeaBillByNoCheckout(const QString& aShopID);
    OleVariant GetGratisConsumeByReceiveID(const QString& aReceiveID);
    // The list form of GetGratisConsumeByReceiveID: bills 10 and 11 go in as '10','11'.
    OleVariant GetGratisConsumeByReceiveIDs(const QString& aReceiveIDs);

    // Checked-out bills, consumption cards and reports.
    OleVariant GetConsumeByTimeByCheckOutID(const QString& aID);
    // The key is a check-out id, not a bill id. GetCheckOutIdByConsumeID gives that key when the
    // caller has a consumption line.
    OleVariant GetConsumeByCheckOutID(const QString& aID);
    OleVariant GetLocalConsumeByCheckOutId(const QString& pvId);
    OleVariant GetLocalConsumeByReceiveIds(const QString& pvReceiveIds);
    OleVariant GetConsumeWorkerByCheckOutID(const QString& aID);
    OleVariant GetVConsumeWorkerByCheckOutID(const QString& aID);
    OleVariant GetVCheckoutPayment(const QString& aStartDate, const QString& aEndDate,
                                   const QString& aShopID, const QString& aUserID);
    // The worker goes before the dates here, whereas the GetConsumeWorkerDuct reads below put the
    // dates first.
    OleVariant GetVByWorkerIDAndDate(const QString& aWorkerID, const QString& BeginDate,
                                     const QString& EndDate);
    OleVariant GetConsumeWorkerByExpenseCardID(const QString& aCardID);
    OleVariant GetConsumeWorkerByExpenseCardIDAndDate(const QString& aCardID,
                                                      const QString& aStartDate,
                                                      const QString& aEndDate);
    OleVariant GetInExpenseCardID(const QString& aExpenseCardID);
    OleVariant GetInExpenseCardIDByDate(const QString& aExpenseCardID, const QString& aStartDate,
                                        const QString& aEndDate);
    OleVariant GetExpenseCardByCardAndDate(const QString& aExpenseCardID, const QString& aStartDate,
                                           const QString& aEndDate);
    OleVariant GetConsumeWorkerDuctAll(const QString& aStartDataTime, const QString& aEndDateTime,
                                       const QString& aWorkerId, const QString& aShopId,
                                       const QString& aReceiveId, int aJiShiChaZhongShiJian);
    // Shares its three arguments with GetConsumeWorkerDuctAllByDate, so the choice between the
    // last bill and the date range is made by the method name.
    OleVariant GetConsumeWorkerDuctAllByLastReceive(const QString& aStartDataTime,
                                                    const QString& aEndDateTime,
                                                    const QString& aWorkerId);
    OleVariant GetConsumeWorkerDuctAllByDate(const QString& aStartDataTime,
                                             const QString& aEndDateTime, const QString& aWorkerId);
    // Six results follow the inputs: three Currency values, then three int counts. Exchanging a
    // Currency variable with an int one does not compile, because the references need matching
    // types, but exchanging two of the same type goes unnoticed.
    void GetConsumeWorkerDuctSum(const QString& aStartDataTime, const QString& aEndDateTime,
                                 const QString& aWorkerId, const QString& aMinisterID,
                                 int aJiShiChaZhongShiJian, Currency& oMoney, Currency& oDeduct,
                                 Currency& oSatisfiedDedcut, int& oNamedAmount, int& oNoNamedAmount,
                                 int& oAddAmount);
    OleVariant GetVByDate(const QString& aStartDate, const QString& aEndDate,
                          const QString& aShopID);
    OleVariant GetVByDateUserID(const QString& aStartDate, const QString& aEndDate,
                                const QString& aShopID, const QString& aUserID);
    OleVariant GetGoodsSaleFilterDetailA(const QString& aStartDate, const QString& aEndDate,
                                         const QString& aShopID, const QString& aUserID);
    OleVariant GetGoodsSaleFilterDetailAWithRoomArea(const QString& aStartDate,
                                                     const QString& aEndDate,
                                                     const QString& aShopID,
                                                     const QString& aUserID);
    OleVariant GetGoodsSaleDetail(const QString& aStartDate, const QString& aEndDate,
                                  const QString& aShopID, const QString& aUserID);
    OleVariant GetGoodsSaleDetailWithRoomArea(const QString& aStartDate, const QString& aEndDate,
                                              const QString& aShopID, const QString& aUserID);
    // Option is the last argument. GetGoodsSaleStatAWithRoomArea has no such argument, so
    // switching to the room area form drops that choice.
    OleVariant GetGoodsSaleStatA(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aShopID, int Option);
    OleVariant GetGoodsSaleStatAWithRoomArea(const QString& aStartDate, const QString& aEndDate,
                                             const QString& aShopID);
    // The bool and the int are neighbours and convert silently. Passing 2, true instead of true, 2
    // arrives as true with Option 1, which is a different request.
    OleVariant GetGoodsSaleStat(const QString& aStartDate, const QString& aEndDate,
                                const QString& aShopID, bool aIsShowAllNoCheckout, int Option);
    OleVariant GetGoodsSaleStatWithRoomArea(const QString& aStartDate, const QString& aEndDate,
                                            const QString& aShopID, bool aIsShowAllNoCheckout);
    // Dates and times of day are separate arguments, both dates first. A span from day 1 at 18:00
    // to day 2 at 06:00 is passed as the two days and then the two times. aSkipNum is text in
    // spite of its name.
    OleVariant GetConInfo(const QString& aStartDate, const QString& aEndDate,
                          const QString& aStartTime, const QString& aEndTime,
                          const QString& aShopID, const QString& aUserID, const QString& aSkipNum,
                          bool aIsFilteredBankBusinessData);
    OleVariant GetConTotalInfo(const QString& aStartDate, const QString& aEndDate,
                               const QString& aShopID, const QString& aUserID);
    OleVariant GetConInfoBySex(const QString& aStartDate, const QString& aEndDate,
                               const QString& aStartTime, const QString& aEndTime,
                               const QString& aShopID, const QString& aUserID, bool aIsTotal);
    // Has the same parameters as GetConInfoBySex, including the closing aIsTotal flag, so a report
    // screen can fill both from one set of inputs.
    OleVariant GetConInfoByNamed(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aStartTime, const QString& aEndTime,
                                 const QString& aShopID, const QString& aUserID, bool aIsTotal);
    // The flag stands between shop and user, while GetGoodsSaleFilterDetailA goes straight from
    // the shop to the user.
    OleVariant GetGoodsSaleFilterDetail(const QString& aStartDate, const QString& aEndDate,
                                        const QString& aShopID, bool aIsShowAllNoCheckout,
                                        const QString& aUserID);
    OleVariant GetGoodsSaleFilterDetailWithRoomArea(const QString& aStartDate,
                                                    const QString& aEndDate, const QString& aShopID,
                                                    bool aIsShowAllNoCheckout,
                                                    const QString& aUserID);

    // Change notices: they return at once.
    void AsyncNotifyGenerateRoom(const QString& pvShopID);
    // The two strings form a pair: the type says what kind of id the value is. Since the call
    // returns at once, the code after it cannot count on the surcharge being present yet.
    void AsyncNotifyGenerateSurcharge(const QString& pvFindType, const QString& pvFindValue);

    // Reads for loading and checking out bills.
    OleVariant GetByReceiveIDByCheckOut(const QString& aReceiveID);
    OleVariant GetConsumeWorkerByRecieveIDByCheckout(const QString& aID);
    OleVariant GetNotCheckOutEndByReceiveID(const QString& aShopID, const QString& aReceiveID,
                                            const QString& aMinisterCostHeadShipId, bool IsSmall);
    // The list form of GetNotCheckOutEndByReceiveID. The other arguments keep their places, but
    // the bills are passed quoted, as '10','11'.
    OleVariant GetNotCheckOutEndByReceiveIDs(const QString& aShopID, const QString& aReceiveIDs,
                                             const QString& aMinisterCostHeadShipId, bool IsSmall);
    OleVariant GetNotCheckOutRecommendByReceiveID(const QString& aShopID, const QString& aReceiveID,
                                                  const QString& aMinisterCostHeadShipId,
                                                  bool IsSmall);
    // Takes the id of a single line. The bool gives the outcome, and oMessage is the place to look
    // when it is false.
    bool DeleteConsumeByID(const QString& aConsumeID, QString& oMessage);
    OleVariant GetVConsumeWorkerByProirCheckOutID(const QString& aID);
    OleVariant GetByReceiveIDS(const QString& aReceiveIDS);
    OleVariant GetConsumeWorkerByRecieveIDS(const QString& aReceiveIDS);
    OleVariant GetBathAmount(const QString& aReceiveID);
    OleVariant GetOverNightAmount(const QString& aReceiveID);
    QString GetCheckOutIdByConsumeID(const QString& aConsumeId);
    // The lines come first, as a quoted list, and the one bill they go to second: '101','102' with
    // 11 puts both lines on bill 11.
    bool UpdateReceiveIDByConsumeIds(const QString& pvConsumeIDs, const QString& pvReceiveId);
    OleVariant GetVGratisConsumeByCheckoutID(const QString& pvCheckoutID);
    OleVariant GetLocalCheckOutConsumeByReceiveIds(const QString& pvReceiveIds);
    OleVariant GetLocalCheckOutConsumeWorkerByReceiveIds(const QString& pvReceiveIds);
    // No time is passed in, so the caller chooses the bill but not the time that is stored.
    bool UpdateReceiveUpdateTime(const QString& pvReceiveId);

    // Open consumption by room, hand tag and worker.
    OleVariant GetVCNC_And_WokerNotNull_ByRoomID(const QString& aShopId, const QString& aRoomId);
    OleVariant GetVCNC_And_WokerNotNull_ByRoomIDAtBathHall(const QString& aShopId,
                                                           const QString& aRoomId);
    OleVariant GetHandBrandCostDataByHandBrandID(const QString& aShopId,
                                                 const QString& aHandBrandId);
    OleVariant GetNotCheckOutEndByStartTime(const QString& aShopID, const QString& HeadShipId);
    OleVariant GetConsumeWorkerNotCheckOutById(const QString& aShopID,
                                               const QString& aConsumeWorkerID,
                                               const QString& aMinisterHeadShipIds);
    // The workers go in as the quoted list, the same form that UpdateWalkthroughByRoomID takes for
    // its aDefaultWorkerList.
    OleVariant GetVConsumeNotCheckOutByDefaultWorker(const QString& aShopID,
                                                     const QString& aDefaultWorkerList);
    OleVariant GetVCNC_And_WokerNotNull_ByHandBrandID(const QString& aShopId,
                                                      const QString& aHandBrandId);
    // Returns one id as a string. Use GetNotCheckOutEndByRoomIdByWorkerID, with the same four
    // arguments, when the rows themselves are needed.
    QString GetConsumeIdByRoomIdByWorkerID(const QString& aShopID, const QString& aRoomId,
                                           const QString& aWorkerID,
                                           const QString& aMinisterCostHeadShipId);
    // The order is room, goods, worker, and no shop is passed. The head ships are a quoted list.
    OleVariant GetConsumeDataByRoomidAndGoodsidAndWorkerID(const QString& aRoomID,
                                                           const QString& aGoodsID,
                                                           const QString& aWorkerID,
                                                           const QString& aMinisterHeadShipIDs);
    OleVariant GetNotCheckoutDataByShopID(const QString& aShopID);
    OleVariant GetNotCheckoutRoomListByShopID(const QString& aShopID);
    // The goods id that stands for cleaning is an input, so the caller decides which item is
    // meant. CheckAllcompletedByReceiveId asks the same question for one bill, which matters when
    // a room holds more than one.
    bool CheckAllcompletedByRoomId(const QString& aShopid, const QString& aRoomID,
                                   const QString& aCleanGoodsId);
    OleVariant GetExtervalVoiceConsume(const QString& aShopId);
    OleVariant GetNotCheckOutEndByPriorType(const QString& aShopID, const QString& aRoomId,
                                            int aType);
    OleVariant GetVGratisGoodsByPriorType(const QString& aShopID, const QString& aRoomID,
                                          int aType);
    // True when no open bill of the room consumes one of the goods
    // (aSpecialGoodsIds: quoted comma list).
    bool CheckNotCheckOutForSpecialSwitch(const QString& aRoomId, const QString& aSpecialGoodsIds);
    OleVariant GetConsumeByRoomID(const QString& pvShopID, const QString& pvRoomID);
    OleVariant GetConsumeByHandBrandID(const QString& pvShopID, const QString& pvHandBrandID);
    OleVariant GetHandBrandInfobyRoomID(const QString& pvShopID, const QString& pvRoomID);
    OleVariant GetNotCheckOutByRoomAndWorker(const QString& aRoomId, const QString& aWorkerId);
    bool CheckAllcompletedByReceiveId(const QString& aShopid, const QString& aReceiveIdID,
                                      const QString& aCleanGoodsId);
    OleVariant GetHandBrandInfobyRoomIDByWorkerId(const QString& pvShopID, const QString& pvRoomID,
                                                  const QString& pvWorkerId);
    // Takes the same shop, room and worker as GetHandBrandInfobyRoomIDByWorkerId, so callers
    // working with expense cards must pick this one by name.
    OleVariant GetHandBrandInfobyRoomIDByWorkerIdForExpenseCard(const QString& pvShopID,
                                                                const QString& pvRoomID,
                                                                const QString& pvWorkerId);
    OleVariant GetConsumeByWorkerID(const QString& pvShopID, const QString& pvRoomID,
                                    const QString& pvWorkerID);
    OleVariant GetConsumeByWorkerIDForExpenseCard(const QString& pvShopID, const QString& pvRoomID,
                                                  const QString& pvWorkerID);

    // Clocks, pre-arrangement and technician lines.
    bool UpdateIsStopWalkthrough(const QString& aUpdateAutoId, int aIsStopWalkthrough,
                                 QString& oMessage);
    // Combines a quoted worker list with an int amount, for one room of a shop. The list is text
    // and the amount a number, so these two cannot be swapped by accident.
    bool UpdateWalkthroughByRoomID(const QString& aShopID, const QString& aRoomID,
                                   const QString& aDefaultWorkerList, int aAmount,
                                   QString& oMessage);
    OleVariant GetWalkthroughByWorkerId(const QString& aShopId, const QString& aWorkerId,
                                        const QString& aWorkerSex, const QString& aAnySex,
                                        const QString& aGetType, int aWorkerHeadShipTrait);
    OleVariant GetStartUnfinishedList(const QString& aShopId,
                                      const QString& aMinisterCostHeadShipId);
    OleVariant GetNotStartNamedWorkerList(const QString& aShopId,
                                          const QString& aMinisterCostHeadShipId);
    OleVariant GetNotStartWorkerList(const QString& aShopId,
                                     const QString& aMinisterCostHeadShipId);
    OleVariant GetNotStartWorkerData(const QString& aShopId,
                                     const QString& aMinisterCostHeadShipId);
    // Adds a second head ship id to the arguments of GetNotStartWorkerList. Both head ship ids are
    // strings, with the minister one first.
    OleVariant GetNotStartWorkerListByHeadship(const QString& aShopId,
                                               const QString& aMinisterCostHeadShipId,
                                               const QString& aOneByOneHeadshipId);
    OleVariant GetYuPaiWorkerListByHeadship(const QString& aShopId,
                                            const QString& aMinisterCostHeadShipId,
                                            const QString& aOneByOneHeadshipId);
    OleVariant GetNotClockAmountByHeadShipID(const QString& aShopID, const QString& aHeadShipID);
    // Shop before worker. CheckWorkerIsClock and the two clock reads after it take the worker
    // first, so the leading arguments have to be turned round when moving between them.
    OleVariant GetNotClockRoomByWorkerID(const QString& aShopID, const QString& aWorkerID,
                                         const QString& aMinisterCostHeadShipId);
    // The worker's running clocks (aWorkerID: the archive number), with
    // F_ROOMID and F_HANDBRANDID; aIsAll also counts clocks not started yet.
    OleVariant CheckWorkerIsClock(const QString& aWorkerID, const QString& aShopID, bool aIsAll);
    OleVariant GetNotStartClockByWorkerID(const QString& aWorkerID, const QString& aShopId,
                                          const QString& aMinisterCostHeadShipId);
    // Shares its arguments with GetNotStartClockByWorkerID. That one asks for clocks not yet
    // started, this one for clocks not yet ended.
    OleVariant GetNotEndClockByWorkerID(const QString& aWorkerID, const QString& aShopId,
                                        const QString& aMinisterCostHeadShipId);
    OleVariant GetNotEndClockByRoomAndWorker(const QString& aRoomId, const QString& aWorkerId);
    OleVariant GetAllNotStartConsumeByShop(const QString& aShopId);
    QString GetSingleWorkerByRoomId(const QString& aRoomId, const QString& aHeadShipId);
    QString GetLastGoodsIDByWorkerID(const QString& aShopID, const QString& aRoomId,
                                     const QString& aWorkerID,
                                     const QString& aMinisterCostHeadShipId);
    // Reports through the bool and oMessage, without the error count that SaveConsume fills, so
    // the return value has to be checked.
    bool SaveConsumeWorker(const OleVariant& pvDelta, QString& oMessage);
    // The parameter is named as a system id, whereas CheckWorkerIsClock wants the archive number.
    // Do not assume that one worker value fits both calls.
    bool CheckIsLockConsumeWorker(const QString& pvWorkerSysId, const QString& pvRoomID);

    // Tea-bill saves and reads.
    void SaveByTeaConsumeForRestService(const OleVariant& aAllData, int& oErrorCount,
                                        QString& oMessage);
    // Room before shop, as in UpdateTeaBillByRoomID, but with no worker in front. The tea reads
    // such as GetTeaInfoByRoomID put the shop first.
    bool CancelTeaBillByRoomID(const QString& aRoomID, const QString& aShopID,
                               const QString& aFormatDefaultTeaType, QString& oMessage);
    OleVariant GetTeaStateByReceiveID(const QString& aReceiveID,
                                      const QString& aFormatDefaultTeaType);
    // Six deltas of one type go in a fixed order: gratis items, consumption lines, tea bills,
    // technician lines, expense cards, tickets. A delta in the wrong place compiles, so check the
    // position when adding or removing one.
    void SaveTeaBill(const OleVariant& aGratisConsumDelta, const OleVariant& aConsumeDelta,
                     const OleVariant& aTeaBillDetla, const OleVariant& aConsumeWorkerDelta,
                     const OleVariant& aExpenseCardDelta, const OleVariant& aTicketDetla,
                     int& oErrorCount, QString& oMessage);
    OleVariant GetTeaInfoByRoomID(const QString& pvShopID, const QString& pvRoomID,
                                  const QString& pvFormatDefaultTeaType);
    OleVariant GetTeaInfoByHandBrandID(const QString& pvShopID, const QString& pvHandBrandID,
                                       const QString& pvFormatDefaultTeaType);

    // Case history.
    OleVariant GetConsumeCaseHistroryByReceiveId(const QString& aReceiveId,
                                                 const QString& aMinisterHeadShipIDs);
    // aType says what aValue refers to, so the two have to be changed together. The count is text,
    // so a number must be converted to a string first.
    OleVariant GetVConsumeCaseHistory(const QString& aType, const QString& aValue,
                                      const QString& aShopId, const QString& aCount);
    OleVariant GetVConsumeCaseHistoryByNotCheckout(const QString& aType, const QString& aValue,
                                                   const QString& aShopId);
    OleVariant GetConsumeCaseHistoryById(const QString& aId);
    void SaveConsumeCaseHistory(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetConsumeCaseHistoryByConsumeId(const QString& aConsumeId);
    // The bill delta leads, then the lines, then the case history. One error count and one message
    // cover the three deltas together.
    void SaveConsumeCaseHistoryForSmart(const OleVariant& aReceiveDelta,
                                        const OleVariant& aConsumeDelta,
                                        const OleVariant& aConsumeCaseHistoryDelta,
                                        int& oErrorCount, QString& oMessage);
    OleVariant GetConsumeCaseHistoryInfoMsgByConsumeId(const QString& aConsumeId);
    // The bill and the client are passed beside the delta, so the caller must have both ids at
    // hand. SaveConsumeCaseHistory is the form that takes the delta alone.
    void SaveConsumeCaseHistoryBindReceive(const OleVariant& aDelta, const QString& aReceiveID,
                                           const QString& aClientId, int& oErrorCount,
                                           QString& oMessage);
    OleVariant GetConsumeCaseHistoryInfoMsgByReceiveId(const QString& aReceiveId);

    // Change log and technician check-sheet log.
    OleVariant GetWorkerGoodsPrintData(const QString& aShopID);
    void SaveWorkerGoodsPrintLog(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // Like the other void saves, it tells the outcome through the two references, which the caller
    // reads after the call.
    void SaveConsumeChangeLog(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg);
    OleVariant GetConsumeChangeLog(const QString& aShopID, const QString& aStartDate,
                                   const QString& aEndDate);

    // Statistics and report reads.
    void GetConsumeWorkerAmount(const QString& aStartDataTime, const QString& aEndDateTime,
                                const QString& aWorkerId, const QString& aMinisterID,
                                const QString& aSpiceType, int aJiShiChaZhongShiJian,
                                Currency& oBigAmount, Currency& oSmallAmount,
                                Currency& oSpiceAmount, Currency& oMinisterAmount);
    OleVariant GetClockInfoByTime(const QString& aStartDate, const QString& aEndDate,
                                  const QString& aShopID);
    // Both dates come before both times, as in GetConInfo, and aIsTotal closes the list.
    OleVariant GetConsumeCheckOutPaymentDetail(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aStartTime, const QString& aEndTime,
                                               const QString& aShopID, const QString& aUserID,
                                               bool aIsTotal);
    // The shop leads in this read and the three after it, while the sales reports above begin with
    // the dates. The arguments are all text, so a shop passed in a date's place still compiles.
    OleVariant GetDayConsumeDataByDateAndShopID(const QString& aShopID, const QString& aStartDate,
                                                const QString& aEndDate);
    OleVariant GetTimePhaseConsumeGoodsTypeDataByDateAndShopID(const QString& aShopID,
                                                               const QString& aStartDate,
                                                               const QString& aEndDate);
    OleVariant GetTimePhaseConsumeGoodsDataByDateAndShopID(const QString& aShopID,
                                                           const QString& aStartDate,
                                                           const QString& aEndDate);
    OleVariant GetRevenueDataByShopAndDate(const QString& aShopID, const QString& aStartDate,
                                           const QString& aEndDate);
    OleVariant GetWorkerClcokDetail(const QString& aStartDataTime, const QString& aEndDateTime,
                                    const QString& aWorkerId, const QString& aShopId,
                                    int aJiShiChaZhongShiJian);
    // pvCol comes last, after the same dates, shop and user that GetCheckoutTicket takes.
    OleVariant GetCheckoutPaymentByRowToCol(const QString& pvStartDate, const QString& pvEndDate,
                                            const QString& pvShopID, const QString& pvUserID,
                                            const QString& pvCol);
    OleVariant GetCheckoutTicket(const QString& pvStartDate, const QString& pvEndDate,
                                 const QString& pvShopID, const QString& pvUserID);
    // Follows the dates, then times, then shop and user order of the other reports with a time of
    // day.
    OleVariant GetAllBathAmount(const QString& aStartDate, const QString& aEndDate,
                                const QString& aStratTime, const QString& aEndTime,
                                const QString& aShopID, const QString& aUserID, bool aIsTotal);
    OleVariant GetGoodsSaleStatByUserId(const QString& aStartDate, const QString& aEndDate,
                                        const QString& aShopID, const QString& aUserId);
    // Takes the same four inputs as GetGoodsSaleStatByUserId, so one user's sales and tickets can
    // be read for an identical period.
    OleVariant GetConsumeTicketByUserId(const QString& aStartDate, const QString& aEndDate,
                                        const QString& aShopID, const QString& aUserId);
};
