#pragma once

#include "Currency.h"
#include "Kiv.CashPro.FormHelper.h"
#include "dataset/ClientDataSet.h"
#include "relay/KivServiceDefineUnt.h"

#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>

// The bill the order entry window edits, and what it decides: loading by
// receive id, the new bill row ("新增"), appending lines and technicians,
// and the one all-or-nothing save. The window only collects input and shows
// what this answers; tests drive it without a screen.
class TCashProLogic
{
public:
    // Registers the bill with the checkout engine (the window created last is the one
    // priced) and takes it back when it goes.
    TCashProLogic();
    ~TCashProLogic();
    TCashProLogic(const TCashProLogic&) = delete;
    TCashProLogic& operator=(const TCashProLogic&) = delete;

    // The open bill's records (owned here; the window's grids show them).
    TClientDataSet cdsReceive;
    TClientDataSet cdsConsume;
    TClientDataSet cdsConsumeWorker;
    TClientDataSet cdsDestine;

    // The running temporary ids of new lines and technician rows.
    int ConsumeAutoID = -10000;
    int ConsumeWorkerAutoID = -10000;
    // Lent to the checkout engine with the bill: the order entry settles no prior checkout.
    bool IsPriorCheckOut = false;
    // Lines whose F_RECEIVEID is this id leave the bill at its next save for a bill of their
    // own ("-2": one made then, "拆单会员:" + the member card; the engine's card check sets
    // it); afterwards it is that bill's id.
    QString SplitReceiveID;

    // Loads the bill aReceiveID with its lines and technician rows; a bill
    // the server does not have raises "接待单[%1]不存在".
    void LoadBill(const QString& aReceiveID);
    // A new, unsaved bill ("新增") of the station's shop in the room and on
    // the hand tag given (either may be empty).
    void NewBill(const QString& aRoomID, const QString& aHandBrandID);
    QString ReceiveID() const;
    bool IsCheckOut() const;
    // The number of a bill whose number is still to be typed ("-1" until the reception
    // dialog gives it one).
    static constexpr const char16_t* UntypedBillNumber = u"-1";
    // Once such a bill has its number: its lines and their technician rows carry it, and
    // without the technician queue (or with the desk's own start time) the lines not yet
    // started start now. The current line stays current.
    void TakeTypedBillNumber();

    // Appends a line of the item at aPrice (an item on sale through the engine's line
    // routine), then has the engine give it its rebates, member price and sums. Returns the
    // line's temporary id; empty when the cashier declined the hand tag's time warning.
    QString AppendConsume(const QString& aGoodsID, Currency aPrice, Currency aAmount,
                          const QString& aDelayID = QString());
    // Appends a technician row to line aConsumeID. Returns its temporary id.
    QString AppendWorker(const QString& aConsumeID, const QString& aHeadShipID,
                         const QString& aWorkerID, bool aIsNamed);

    // The line's technician text F_WORKERDEDUCT: per technician row the
    // worker number, "+" on a named clock, the headship and the share + "%",
    // joined by "|" ("12+技师100%").
    void UpdateWorkerDeduct(const QString& aConsumeID);

    // What a save of the header has to refresh: the rooms and hand tags whose states
    // follow the bill, the room it left and the show numbers of both rooms. A room change
    // appends " 换房间【old】->【new】" to the remark (only when the room itself changed:
    // a person count alone changes no room and writes no remark).
    struct TRefresh
    {
        QStringList Rooms;
        QStringList HandBrands;
        QString OldRoom;
        QString OldShow;
        QString NewShow;
    };
    TRefresh CollectRefresh();

    // The bill's remark with aNote appended, within the F_REMARK size (RemarkLength). A
    // note the remark already ends with is not written again, whatever its blanks (the
    // reception dialog notes a move as the save does); a note that no longer fits is left
    // out, so repeated moves never get the save refused (the journal keeps each move).
    static constexpr int RemarkLength = 250;
    static QString AppendRemark(const QString& aRemark, const QString& aNote);

    // The window's size: 1108 x 768, maximised on a screen at most 768 pixels high.
    struct TWindowSize
    {
        QSize Size;
        bool Maximized = false;
    };
    static TWindowSize WindowSize(int aScreenHeight);
    // How the start and end of a line read: bath houses keep guests past midnight, so
    // their clocks show the day too ("yy-MM-dd HH:mm"), others the time ("HH:mm:ss").
    static QString LineTimeFormat(bool aBathhouseMode);

    // The room fee: the engine's room-fee rows by room type and stay (with the system
    // parameter IsRoomCost), and the room charge line ("包厢费 房间开单产生") of the bill's
    // room, once per bill; true when a line was added.
    bool AddRoomCharge();

    // The smart-clock messages of the last successful save: one per new named technician
    // row, "您在[%s]房间有点钟." with the room's show number.
    TClientDataSet cdsSmartMessage;
    // Notices to the technicians' phones that the last successful save gives: "退钟" for a
    // technician taken off a line that stays, "删除项目" for a saved line deleted; each
    // "kind|worker|item*amount|room", each sent (PushWorkerClockMsgToWeChat) once the save is
    // stored. The clocks the save gives, moves and returns are told by the statistics rule.
    QStringList WeChatNotices;

    // The stop records of the bill: lines of the consumption layout whose F_DELAYID names
    // the stopped line, open while they have no end. The line operations end and delete
    // them; SaveStops stores them after the bill.
    TClientDataSet cdsConsumeStop;
    // Saved lines deleted in the window since the last save (F_WORKERID, F_ROOMID,
    // F_GOODSNAME, F_AMOUNT, F_WORKERNAME); each is told "删除项目" once the bill is saved.
    TClientDataSet cdsDeleteConsume;
    // Stores the changed stop records: empty text when stored or unchanged, else
    // "项目结束停钟保存失败:[" + error count + "]" + the server's message.
    QString SaveStops();

    // What the last successful save did to the technicians of the bill, as the queue
    // announcements read it: one row per technician row, inserted, changed (another
    // technician), kept or deleted.
    TQueueStatistics QueueStatistics;
    // The announcements of the last successful save: the technicians called to the room and
    // taken off it, and the clean-water slips; with aIsBroadcast also the call-bell messages
    // (rbXunLing) and, for named technicians still on a running clock elsewhere, a smart
    // reminder to that room (IsSendToSmart).
    void Announce(bool aIsBroadcast);
    // The archive id of the user's own worker record, when the shop uses employees as users
    // (IsUseEmployeeWithUser); else empty.
    static QString UserWorkerArchivesID();

    // A bill of another shop: its items this shop does not sell join the items on sale,
    // with their commission rules, so its lines can be worked on here.
    void CopyForeignGoods();
    // The same for the lines aConsume (either cashier's bill); answers the items copied.
    static QStringList CopyForeignGoods(TClientDataSet& aConsume);

    // The name of any item, also one this shop does not sell (a bill of another shop).
    static QString GoodsName(const QString& aGoodsID);

    bool HasChanges() const;
    // Saves the bill in one call; see TCashProFormHelper::SaveReceiveAndConsume.
    TCashProSaveResult SaveReceiveAndConsume();

    // What the bill is stored for: "保存(F6)"; "结账(F4)", which first adds the room charge
    // and afterwards has the room board regenerated; or the board's reception edit, which
    // stores the header and refreshes the rooms it left or took, and nothing else.
    enum class TStoreKind
    {
        Save,
        CheckOut,
        ReceiveInfo
    };
    struct TStoreResult
    {
        bool Saved = false;
        // The bill was already checked out: only its lines were stored.
        bool LinesOnly = false;
        // A header check refused the save; nothing was sent.
        QString Refusal;
        // Failures to show as errors, in order: the save's own refusal (Saved false), then
        // stop records or smart-clock messages that did not reach the server (the bill is
        // stored all the same).
        QStringList Errors;
        // Told to the user as information: an earlier save whose answer was lost had been
        // stored after all.
        QString Notice;
    };
    // The one road by which order entry, and the checkout windows that save a bill first,
    // store it: the header checks, the one call that stores the bill, then in this order its
    // stop records, the announcements, the smart-clock messages, the queue and surcharge
    // notices and the states of the rooms and hand tags it touches.
    TStoreResult StoreBill(TStoreKind aKind);

    // What the checkout window is given for the stored bill: its payment when the server
    // knows one (kind 4; a pay code scanned elsewhere that this copy of the header may not
    // show), else the bill itself quoted (kind 0); the bill's group instead (kind 3) with
    // aWholeGroup.
    struct TCheckoutTarget
    {
        QString Value;
        int Kind = 0;
    };
    TCheckoutTarget CheckoutTarget(bool aWholeGroup);
    // Once the checkout window checked the bill out: the technician queue is rescheduled and
    // the room board regenerated.
    static void AfterCheckout();

    // The hangs of the bill not cancelled, as the window's caption shows them: "|挂-"
    // technician "-" reason each (a server read); empty without one.
    static QString HangCaption(const QString& aReceiveID);
    // Whether the bill's hand tag is locked, where the shop locks hand tags (a server read).
    bool IsHandBrandLocked() const;
    // Whether the bill is locked for its spending, where the shop locks by spending: locked
    // (oState 1) or, not yet marked (oState 0), the lines entered within the locking time
    // reach the locking amount.
    bool IsOverAmountLocked(int& oState) const;

    // The technician rows and lines as loaded or last saved, to tell what a save removes.
    TClientDataSet cdsBaseWorker;

private:
    void lendModuleDataSets();
    TCashProBillSets sets();
    static void refreshStates(const TRefresh& aRefresh);
    void takeBaseline();
    // What the header gets before a save: the clocks of a new bill's lines start (unless the
    // technician queue starts them), the bill's staff member is the user's worker record
    // when none is set, and the persons follow the person-count flow.
    void prepareHeader();
    // The traits a new line copies from its item (on the current, appended line).
    void copyGoodsTraits(const QString& aGoodsID, const Currency& aPrice);
    void buildSmartMessages(const QStringList& aStoredWorkerIDs);
    TQueueStatistics queueStatistics() const;
    void resetNotes();
    QString roomShowID() const;

    // Technicians of the named rows the last save added.
    QStringList m_namedWorkers;
    // A save of this bill whose call failed, until the next save learns whether it was stored.
    TCashProSentSave m_sent;

    QString m_loadedRoom;
    QString m_loadedHandBrand;
    int m_loadedAmount = 0;
    // Saved lines: id -> "item*amount".
    QHash<QString, QString> m_loadedLines;
};
