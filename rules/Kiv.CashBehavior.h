#pragma once

#include "Kiv.CashBehavior.Calc.h"

#include <QString>

#include <functional>

class TClientDataSet;

// The line operations of the checkout engine on the bill of the behaviour context: adding a
// line from the goods on sale or from a member's time card, changing its item (its
// technician rows follow the item's commission rules), a technician row and its line, and
// deleting a line under the rights.
class TCashBehavior : public TCashBaseBehavior
{
public:
    TCashBehavior() = delete;

    // Appends a line (aIsAdd) or turns the current line into another item. aGoodsIsSale takes
    // the item from cdsVGoodsIsSale (aGoodsID, or the list's current row when empty), else
    // from the current row of cdsVMemberByTime at price 0, the card price kept in
    // F_OLDPRICE and F_OLDSUM. False only when the time card has no remaining times left;
    // true also when nothing was added (no bill, an empty list, an unknown item, a declined
    // hand-tag warning). oIsEditShowWorker: the changed line's technicians are incomplete.
    static bool AppendConsume(bool aGoodsIsSale, const QString& aGoodsID, bool aIsAdd,
                              bool& oIsEditShowWorker, bool aIsAddClock = false,
                              bool aIsSelfCall = false,
                              const QString& aSatisfyConsumeWorkerId = QString());
    // Whether the bill's time-card lines of aGoodsID (of every receive in aConsume) leave a
    // time of the first card of aSource for that item; true when the item has no card. The
    // shared lists' filters and cursors stay as they are.
    static bool HasRemainingTimes(TClientDataSet& aSource, TClientDataSet& aConsume,
                                  const QString& aGoodsID);

    // One technician row of aWorkerID on line aConsumeId (and the line, when missing) by the
    // item's commission rule for the headship (the first rule without one). The line's
    // F_WORKERDEDUCT becomes the new row's part only. Always false.
    static bool AppendConsumeWorker(const QString& aReceivedID, const QString& aGoodsID,
                                    const QString& aWorkerID, const QString& aHeadShipId,
                                    const QString& aConsumeId, const QString& aConsumeWorkerID,
                                    const QString& aDelayConsumeId, TClientDataSet& aConsume,
                                    TClientDataSet& aConsumeWorker, bool aIsNamedClock,
                                    bool aIsAddClock);
    // A technician row's part of its line's F_WORKERDEDUCT: the worker number, "+" on a
    // named clock, the headship's name and the performance ratio + "%" ("12+技师100%").
    static QString WorkerDeductPart(const TClientDataSet& aRow);
    // Gives the technician row being edited the first commission rule of aGoodsID for its
    // headship (rule key, performance ratio and the rate of its clock); false when the item
    // has none for it.
    static bool ApplyDeductRule(TClientDataSet& aRow, const QString& aGoodsID);
    // After the current line's item changed: every technician row keeps a rule of its own
    // headship that no earlier row took, the others are deleted, the supervisor's row
    // follows ChangeConsumeForMinisterCostDuct; oIsEditShowWorker when the item has more
    // rules than rows kept.
    static void RefreshConsumeWorkerDeducts(bool& oIsEditShowWorker);

    // The name of any item: the goods list's, else the list of every item (another shop's).
    static QString GoodsName(const QString& aGoodsID);

    // Deletes the current line: a saved one needs right 35, a started one (not spice or tea)
    // right 209, each grantable through the temporary authorisation; saved lines that
    // return no other go to the deleted-line list.
    static void DeleteConsume();

    // The temporary authorisation of another user (shell), the bill chooser of a room with
    // several bills (order entry): installed by the layers above. Without the first no one
    // lends a right; without the second the current bill keeps the line.
    using TTempAuthorization = std::function<bool(int aPopedom, const QString& aFromForm,
                                                  const QString& aSummary, bool aShowFail)>;
    using TChooseReceive = std::function<void(TClientDataSet& aReceive)>;
    static void SetTempAuthorization(TTempAuthorization aRequest);
    static void SetChooseReceive(TChooseReceive aChoose);
    static bool RequestTempAuthorization(int aPopedom, const QString& aFromForm,
                                         const QString& aSummary, bool aShowFailMessage);
    // A window that keeps its own authorisations (order entry remembers a lent right for
    // its bill) puts them in place for one operation.
    class TAuthorizationScope
    {
    public:
        explicit TAuthorizationScope(TTempAuthorization aRequest);
        ~TAuthorizationScope();
        TAuthorizationScope(const TAuthorizationScope&) = delete;
        TAuthorizationScope& operator=(const TAuthorizationScope&) = delete;

    private:
        TTempAuthorization m_previous;
    };
};
