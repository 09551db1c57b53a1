#pragma once

// This unit holds TCashBaseBehavior (the checkout engine's context) and TCashCalcBehavior
// (its pricing).

#include "Currency.h"
#include "DateTime.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TClientDataSet;

// The behaviour context of the checkout engine: what the registering cashier window lends
// the engine. Every value is replaced by the next call of its setter (the window created
// last wins). References point at the window's own variables, so the engine always sees
// their current values; a window clears what it lent when it goes (ResetContext).
class TCashBaseBehavior
{
public:
    TCashBaseBehavior() = delete;

    static void SetConsumeWorkerCds(TClientDataSet* aDataSet);
    static void SetTicketEditCds(TClientDataSet* aDataSet);
    static void SetTicketCloneCds(TClientDataSet* aDataSet);
    static void SetWeiXinPayLocalCds(TClientDataSet* aDataSet);
    static void SetGoodUnitCds(TClientDataSet* aDataSet);
    // The valid promotions of the classic cashier; without one no promotion applies.
    static void SetPromotionCds(TClientDataSet* aDataSet);
    // The full-reduction offers (docs/station/full-reduction-offers.md); without them none applies.
    static void SetManJianCds(TClientDataSet* aDataSet);
    // The window's running temporary id of new rows (it starts at -10000).
    static void SetConsumeAutoIDRef(int* aCounter);
    static void SetDefaultDepotID(const QString& aDepotID);
    static void SetCashFormHandle(quintptr aHandle);
    static void SetIsGoodsType1Sum(bool aValue);
    static void SetIsPriorCheckOutRef(bool* aFlag);
    static void SetTechHeadShipIDs(const QString& aIDs);
    static void SetSplitReceiveIDRef(QString* aReceiveID);
    // Writes the split-receive id through the registered reference (an own one without).
    static void SetSplitReceiveID(const QString& aReceiveID);
    // From the shop parameter SycCalMode: 0 gives 2, 1 gives 1, 2 gives 0, 3 gives 3; any
    // other value leaves the mode as it was.
    static void SetCutoffMode(int aSycCalMode);
    // The bill a window keeps in datasets of its own (the order entry); null falls back to
    // the data module's cdsReceive and cdsConsume.
    static void SetReceiveCds(TClientDataSet* aDataSet);
    static void SetConsumeCds(TClientDataSet* aDataSet);

    // The technician headship list of a headship table: the ids of the rows whose F_TYPE is
    // 1, each quoted, joined by ","; empty for a missing, closed or empty table.
    static QString TechHeadShipIDsOf(TClientDataSet* aHeadShip);

    // Forgets everything a window lent; the data module's datasets stand in again.
    static void ResetContext();
    // A window that lends its bill (aConsume) keeps what was registered before it, so that
    // a bill opened for a moment while another window is open gives that window its
    // context back when it goes (ReleaseBill); one closing out of turn leaves the newer
    // registration in place.
    static void HoldContext(const TClientDataSet* aConsume);
    static void ReleaseBill(const TClientDataSet* aConsume);

    // What the engine works on now.
    static TClientDataSet* ReceiveCds();
    static TClientDataSet* ConsumeCds();
    static TClientDataSet* ConsumeCloneCds();
    static TClientDataSet* ConsumeWorkerCds();
    static TClientDataSet* TicketEditCds();
    static TClientDataSet* TicketCloneCds();
    static TClientDataSet* WeiXinPayLocalCds();
    static TClientDataSet* GoodUnitCds();
    static TClientDataSet* PromotionCds();
    static TClientDataSet* ManJianCds();
    static QString DefaultDepotID();
    static quintptr CashFormHandle();
    static bool IsGoodsType1Sum();
    static bool IsPriorCheckOut();
    static QString TechHeadShipIDs();
    static QString SplitReceiveID();
    static int CutoffMode();

    // The next temporary id of a new bill row ("-10000", "-9999", ...), from the registered
    // counter (an own one when none is registered).
    static QString NextTemporaryID();
    // The registered counter (or the own one) back to -10000, after a save.
    static void ResetConsumeAutoID();
    // The id NextTemporaryID gives next, without taking it.
    static QString PeekTemporaryID();
    // The running id of new technician rows ("-10000", "-9999", ...): the registered
    // counter (an own one when none is registered).
    static void SetConsumeWorkerAutoIDRef(int* aCounter);
    static QString NextConsumeWorkerID();
    // The deleted-line list of the bill (cdsDeleteConsume of the data module when none is
    // registered).
    static void SetDeleteConsumeCds(TClientDataSet* aDataSet);
    static TClientDataSet* DeleteConsumeCds();
};

// The pricing of an open bill: room charge, rebates and promotions, tickets, member,
// period and timed prices, and the row sums. Windows call, in this order, CalcRoomCharge,
// CalcConsumeRebate and CalcConsumeSumPrice, because the sums read each row's rebate. A
// second run at the same clock changes nothing: every step writes a field only when its
// value differs.
class TCashCalcBehavior : public TCashBaseBehavior
{
public:
    TCashCalcBehavior() = delete;

    // Hold and release the controls of cdsConsume and cdsReceive around a batch of
    // calculations; nesting counts.
    static void BeginCalc();
    static void EndCalc();
    static bool IsCalculating();

    // Rebates of every row ("-1") or of the row with that F_ID.
    static void CalcConsumeRebate(const QString& CurID);
    // Prices every row ("-1"), or the row with that F_ID together with every timed row;
    // then the fee routines run (the hand-tag minimum only unless isNotCalLeast).
    static void CalcConsumeSumPrice(const QString& CurID, bool isNotCalLeast);
    // The room-fee rows of every receive of the shop, by room type and minutes of stay.
    static void CalcRoomCharge(const QString& aRoomCostFreeClientID);
    static bool IsClientNeedRoomCost(const QString& aRoomCostFreeClientID,
                                     const QString& aClientID);
    // Removes the room type's room-fee items from the working copy's current rows.
    static void ClearRoomCostGoods();

    // Fills the valid promotions with those in force at the moment.
    static void GetPromotion(TDateTime aStartDatetime);

    // Tickets in use on the bill (nothing and the defaults without a ticket dataset).
    static void GetTicketInfo(Currency& oTicketRebate);
    static void GetConsumeTicketMoney(const QString& aConsumeID, Currency& oMoney,
                                      int& oConsumeType, Currency aRebate);
    static void GetConsumeTicketRebate(const QString& aConsumeID, Currency& oRebate,
                                       bool& oIsBillRebate);
    static void GetReceiveTicketMoney(const QString& aReceiveID, Currency& oMoney,
                                      int& oConsumeType, Currency aRebate);
    // Rewrites F_MONEY of the row's tickets so that together they cover exactly aSum: the
    // first ones are reduced first. aTicketMoney = aSum = 0 restores their full values.
    static void SpreadTicketMoney(const QString& aConsumeID, Currency aRebate,
                                  Currency aTicketMoney, Currency aSum);
    // The whole bill's ticket money: never above the bill after rebates, never negative.
    static Currency GetCheckOutTicketMoney(Currency aCurrent);
    static Currency GetClientRebateByType(int aType, Currency aMoney);

    // The checkout row's totals: ticket money (capped), the member (read again from the
    // first receive that names one with aIsRegetClient), line sums without the split
    // receive, the receive, room and hand-tag lists, prepayments, the odd amount (worked out
    // again by OddmentType with aIsRecalcOddment) and the amount to collect.
    static void CalcCheckOut(bool aIsRecalcOddment, bool aIsRegetClient);
    // The member's points of the checkout (and the introducer's share), added to cdsClient.
    static void CalcIntegral();
    // cdsGoodsType1Sum: the bill's F_GATHERINGSUM per goods subtype, padded to an even count.
    static void CalcGoodsType1Sum();
    // The same sums of aConsume's lines into aSums (F_Name, F_Money), for a receipt printed
    // from a copy of its own.
    static void CalcGoodsType1Sum(TClientDataSet& aSums, TClientDataSet* aConsume);

    // Server ids of new rows of the current shop; a server failure raises before the
    // caller posts its row.
    static QString GetConsumeID();
    static QString GetConsumeWorkerID();
    static QString GetTicketEditID();
    static QString GetBathAmountID();

    // The make-up charges at the end of a pricing run, in this order; each adds, reprices or
    // removes its own rows and, run again at the same clock, changes nothing. The minimum
    // room fee and the hand-tag minimum count what the guest consumed, never the rows of
    // these fees.
    // The room of the current receive tops the bill up to its minimum (RoomLeastGoodsID).
    static void CalRoomLeast();
    // One overtime row per receive with a shown hand tag, strictly after the timeout.
    static void CalHandBrandOverTime();
    // CalHandBrandLeast_Plus on the shared bill.
    static void CalHandBrandLeast(const QString& aStartGoodsStartDataTime);
    // The bath fee of every receive with a shown hand tag, by OnlySmallGoodsIsPaid.
    static void CalOnlySmallGoodsPaid();
    // CalOverNight_Plus on the shared bill.
    static void CalOverNight();
    // The daily time points (OverNighTimeInterval) crossed between aStart and aNow, 0 before
    // the timeout; oPeriods lists the crossed periods ("start -> end").
    static int CountOverNightPoints(const QDateTime& aNow, const QDateTime& aStart,
                                    QStringList& oPeriods);

    // Goods packets: marks the rows of every receive that form complete packets (the
    // pricing takes the preference off their price); rows of quantity 2, returned and
    // reversed rows never join.
    static void CalcGoodsPakcet();
    // Releases the package tickets whose row no longer has one of their type's goods.
    static void AutoRemovePackageTicket();
    // Binds the package ticket to the first unpaid row of one of its type's goods, paying at
    // most the row's amount; the bill is repriced either way. True when bound.
    static bool AppendPackageTicketToConsume(const QString& pvPackageID, const QString& pvTicketId);
    static bool RemovePackageTicketFromConsume(const QString& pvTicketId);
    // Opens the receive's one tea bill when a tea item was added since the last save.
    static void AddChargeTeabill(TClientDataSet& cdsVGoods, TClientDataSet& cdsTeaBill,
                                 TClientDataSet& cdsConsume);
    // Full-reduction offers (docs/station/full-reduction-offers.md): one money-off row per receive
    // that reaches an offer's threshold, removed again when it no longer does.
    static void CalcGoodsManJian();
    // Headship add-on rows and their qualifying worker lines; rows with temporary ids (and
    // their worker lines and tickets) take server ids first. The second form links the
    // add-on row to its parent instead and keeps lines of workers still serving the parent.
    static void CalWokerHeadShipGoodsPlusMoney_singer(
        TClientDataSet& cdsConsume, TClientDataSet& cdsConsumeWorker,
        TClientDataSet& cdsGoodsPlus, TClientDataSet& cdsVGoods,
        TClientDataSet& cdsVGoodsDeductDetailIsSale, TClientDataSet& cdsWorkerNameList);
    static void CalWokerHeadShipGoodsPlusMoney(
        TClientDataSet& cdsConsume, TClientDataSet& cdsConsumeWorker,
        TClientDataSet& cdsGoodsPlus, TClientDataSet& cdsVGoods,
        TClientDataSet& cdsVGoodsDeductDetailIsSale, TClientDataSet& cdsWorkerNameList);

    // The technicians' performance and commission of every technician row of the bill's
    // lines (the registered technician rows, or aConsumeWorker): the item's commission rule
    // for the row's headship and clock, the line's money after rebates (a gift or free line
    // earns the PresentRebate share of its receivable sum), the worker's own quotients and
    // the seniority bonus; rows of an item or worker the lists do not know earn nothing.
    // A second run changes nothing.
    static void CalcWorkerDeduct();
    static void CalcWorkerDeduct(TClientDataSet& aConsumeWorker);
    // The hand-tag minimum of every receive of cdsReceive with a hand tag, on the datasets
    // given (the shared lists may be null): modes 1 (money make-up), 3 (admission counted
    // by time less gift counts, recorded in cdsBathAmount) and any other (fixed
    // admission). Returns and moved-in rows are never overwritten; prior-checked-out and,
    // with IsContinuousAndCancelPaidGoods, continued receives are skipped.
    static void CalHandBrandLeast_Plus(TClientDataSet& cdsReceive, TClientDataSet* cdsVGoods,
                                       TClientDataSet& cdsConsume, TClientDataSet* cdsHandBrand,
                                       TClientDataSet* cdsHandBrandType,
                                       TClientDataSet* cdsBathAmount,
                                       const QString& aStartGoodsStartDataTime);
    // The overnight fee of every receive with a shown hand tag, on the datasets given: one
    // unit per crossed time point less the periods cancelled on review.
    static void CalOverNight_Plus(TClientDataSet& cdsConsume, TClientDataSet& cdsReceive,
                                  TClientDataSet* cdsVGoods, TClientDataSet* cdsOverNightAmount);
};
