#pragma once

#include "Kiv.CashBehavior.Calc.h"
#include "OleVariant.h"
#include "WorkerQueueStatisticsRule.h"

#include <QList>
#include <QString>

#include <functional>

class TClientDataSet;

// What the save of a bill prepared, from TCashBehavior::PrepareConsumeSave to
// AfterConsumeSaved; the fields are the save's own.
struct TConsumeSaveWork
{
    bool Skip = true; // no bill open: nothing to save and nothing after
    bool IsCheckout = false;
    bool WithVirtualStatistics = false;
    bool WithTea = false;
    TClientDataSet* WorkerRows = nullptr;
    OleVariant Coupons;
    OleVariant CardDelta;
    OleVariant PackageTickets; // the bound card's package tickets, when no ticket changed
    OleVariant SynBusiness;
    OleVariant StockTakeOut;
    OleVariant StockStorage;
    OleVariant StockJournal;
    QList<TWorkerClockNotice> Returned;
    // Filled by BuildConsumePacket.
    OleVariant ReceiveDelta;
    OleVariant Packet;
    bool WithReceive = false;
};

// The classic checkout engine on the bill of the behaviour context (TCdsDSSM's bill datasets):
// the line operations (adding a line from the goods on sale or from a member's time card,
// changing its item, whose technician rows follow the item's commission rules, a technician
// row and its line, deleting a line under the rights) and the save of an open bill, where the
// receives, the lines, their technicians and every row that changes with them (queue
// statistics, tickets, bath and overnight amounts, bound cards, online e-coupons, tea bill,
// stock) reach the server in one all-or-nothing call, then the shop is told.
// User-interface thread only.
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

    // Checks the receives, gives new ones their server ids (their lines follow), binds the
    // hand tags' stored-value cards, keeps the person counts and stamps F_UPDATETIME. Sends
    // nothing: the receive and reservation changes travel in SaveConsume's packet, so that a
    // refused save leaves no half-saved bill. False after a refusal (shown).
    static bool SaveReceive(bool aIsCheckOut);

    // Saves the bill in one call (TConsumeRule.SaveByCheckout when aIsCheckout, else Save),
    // including what SaveReceive prepared; then the after-save steps. True when saved or
    // nothing to save; False after a refusal or a server error (shown), every change and
    // every id given kept pending.
    static bool SaveConsume(bool aIsModifyReceive, bool aIsCheckout, bool aIsBroadcastBySave);
    // SaveConsume in its three steps, for a caller that sends the packet in a change set of
    // its own (the checkout): the rows prepared (false after a refusal, shown); the packet
    // of the bill's changes as they are now (Null when none); the after-save steps once the
    // packet is stored.
    static bool PrepareConsumeSave(bool aIsModifyReceive, bool aIsCheckout,
                                   TConsumeSaveWork& oWork);
    static OleVariant BuildConsumePacket(TConsumeSaveWork& aWork);
    static void AfterConsumeSaved(TConsumeSaveWork& aWork, bool aIsBroadcastBySave);

    // The preparation of the rows, in SaveConsume's order.
    // New technician rows whose line is gone are deleted; stored ones stay.
    static void DropOrphanConsumeWorkers();
    // New lines and technician rows get server ids, one block per table; F_DELAYID,
    // F_CONSUMEID and the tickets' F_ConsumeID follow; the tickets' F_RECEIVEID is their
    // line's. "计算自动编号时出错,只有一个字段" for a dataset of fewer than 2 fields.
    static void RenumberNewConsumeRows();
    // The ticket clone brought to the bill's state; in a checkout the used online
    // e-coupons' delta (isDone 1), else and when none Null.
    static OleVariant ApplyTicketEdits(bool aIsCheckout);
    // The package tickets of the bound card (stored-value card mode, one receive, no
    // checkout yet); their delta, Null when none.
    static OleVariant ApplyPackageTicketsByCash();
    // The bound cards against the bill (the part of each card's lines above its tickets);
    // false with the server's reason in oMessage.
    static bool CheckExpenseCardConsumption(OleVariant& oCardDelta, QString& oMessage);
    // Deleted lines and technician rows copied to the backup tables on the server, with
    // IsUseDelBusinessDataBackup; the two lists are emptied.
    static void BackupDeletedBusinessData();

    // Whether SaveReceive left receive changes for the next SaveConsume.
    static bool HasPendingReceive();

    // The bill's one checkout row in cdsCheckOut (id "新增" until the checkout takes its
    // own), its totals worked out by CalcCheckOut; the second form keeps the first 80
    // characters of the change remark of a reopened bill.
    static void AppendCheckOut(const QString& aType);
    static void AppendCheckOutWithChange(const QString& aType, const QString& aChangeRemark);
    // Prepayments folded into the payment list by kind; one payment row per paid kind (an
    // on-account payment has none; a single kind without prepayments pays the whole amount
    // due), keys -10000 upward until the server's ids replace them. The checkout row's
    // F_TYPE lists the kinds ("现金|储值卡"), F_GATHERINGSUM is the amount due and
    // F_GATHERING what is collected besides the card and its gift part.
    static void BuildCheckoutPayment(TClientDataSet& oCheckout, TClientDataSet& oCheckoutPay,
                                     TClientDataSet& oCheckoutPayMent);
    // The same for a recharge (F_TYPE, F_MONEY per kind); false with a message when the
    // paid amounts do not add up to the recharge.
    static bool BuildSupplementPayment(TClientDataSet& oSupplement,
                                       TClientDataSet& oSupplementPay,
                                       TClientDataSet& oSupplementPayMent);

    // Bills paid in advance turned into checkouts after a confirmation: lines added after
    // the prior payment move to a receive of their own ("预结拆单:"), the bills are saved
    // and the server turns them; rooms, hand tags and technicians follow.
    static bool HandlePriorToCheckout(bool aIsModifyReceive, bool aIsCheckout,
                                      bool aIsBroadcastBySave, bool aIsRoomCheckOutState);
    // Consumption-card bills turned into checkouts after a confirmation: open lines end
    // now, the bills are saved and the server deducts the card once; the card's receipt
    // is printed through the installed printer when asked.
    static bool HandleExpenseCardToCheckout(bool aIsModifyReceive, bool aIsCheckout,
                                            bool aIsBroadcastBySave, bool aIsRoomCheckOutState,
                                            bool aIsPrint, int aPrintCount);
    // Prints the card checkout's receipt from the card datasets of TCdsDSSM
    // (cdsCheckoutExpenseCard, cdsConsumeExpenseCard, cdsClientExpenseCard).
    using TExpenseCardReceiptPrint =
        std::function<void(const QString& aTemplateFile, int aCopies)>;
    static void SetExpenseCardReceiptPrint(TExpenseCardReceiptPrint aPrint);
};
