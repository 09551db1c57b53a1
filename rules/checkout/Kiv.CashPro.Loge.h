#pragma once

#include "Currency.h"
#include "DateTime.h"

#include <QString>

class TClientDataSet;

// The calculation engine of the newer checkout window. It prices the window's own bill
// datasets (receives, lines, technician rows) from the window's payment list: member card,
// promotion, coupons, manual discount, time card and present become rebate entries; every
// line gets its rebate, its VIP or list price and its sums; every technician row gets its
// performance and commission. It never reads the bill of the shared data module and sends
// nothing to the server but the member read; money moves only in the checkout's own save.
//
// The working state (rebate entries, goods and member-price copies, member record, the
// promotion working set) lives in the engine between Init, Calc and the window's promotion
// loading: one calculation at a time, on the user-interface thread. A second Init + Calc
// on the same datasets at the same clock changes nothing: a field is written only when its
// value differs.
class TCashProLoge
{
public:
    TCashProLoge() = delete;

    // The technician headship list (quoted ids joined by ","), stored by the window when it
    // is created; it decides who is a recommending technician.
    static void SetTechHeadShipIDs(const QString& aIDs);
    static QString TechHeadShipIDs();

    // Creates the working sets afresh: empty rebate entries, the goods and member-price
    // copies, an empty member record; the promotion working set only when there is none
    // yet, then filled with the promotions in force now.
    static void Init();
    // Prices the bill: Prepare, CalcProRebates, CalcProPrices, CalcProWorkerDeducts. A goods
    // of a line that is not in the goods list or has no VIP price raises EKivException; a
    // failed member read raises EKivException.
    static void Calc(TClientDataSet& pvCdsReceive, TClientDataSet& pvCdsConsume,
                     TClientDataSet& pvCdsConsumeWorker, TClientDataSet& pvCdsPaymentList);
    // Only the commission step, on these datasets.
    static void CalcWorkerDeduct(TClientDataSet& pvCdsReceive, TClientDataSet& pvCdsConsume,
                                 TClientDataSet& pvCdsConsumeWorker);
    // Whether every line has as many technician rows as its F_WORKERDEDUCT names (always
    // true while the shop's IsCheckConsumewokerCount is off). A mismatch writes one journal
    // row when IsDataUpLoad is set.
    static bool CheckConsumeWorkerCount(TClientDataSet& pvCdsConsume,
                                        TClientDataSet& pvCdsConsumeWorker);
    // The technicians a commission text names: its non-empty entries between "|".
    static int CountWorkerDeductEntries(const QString& aWorkerDeduct);

    // The steps of Calc, on the datasets Calc stored.
    static void Prepare();
    static void CalcProRebates();
    static void CalcProPrices();
    static void CalcProWorkerDeducts();

    // Refills the promotion working set with the shop's promotions (cdsVPromotion) in force
    // at the moment: dates, weekday flag and daily window; its current row is the last one
    // selected. Nothing while there is no working set.
    static void GetPromotion(TDateTime aStartDatetime);
    // The promotion working set: the structure of cdsVPromotion, no change log; created
    // empty when it does not exist. The window applies its current row.
    static TClientDataSet& CreatePromotionCds();
    static TClientDataSet* PromotionCds();

    // The member's VIP price of the goods at a time of day (seconds since midnight) for the
    // member's card type; false without a member on the bill.
    static bool GetVipPriceInWindow(const QString& aGoodsID, int aSecondsOfDay, Currency& ioPrice);
    // The rebate field and its use flag for the goods' type; false for a goods of none of
    // the six rebate classes.
    static bool GetRebateFieldNames(const QString& aGoodsID, QString& oRebateField,
                                    QString& oUseFlag);
    static Currency GetPromotionGoodsRebate(const QString& aGoodsID);
    static Currency GetMemberGoodsRebate(const QString& aGoodsID);

    // What Prepare found.
    static TClientDataSet& RebateEntries();
    static TClientDataSet& MemberRecord();
    static QString CurrentMemberID();
    static bool IsNoCashPayment();
    static bool HasConsumeType1Coupon();
    static bool IsMemberPriceOn();

    // Releases the working state and the promotion working set (the window goes).
    static void Reset();
};
