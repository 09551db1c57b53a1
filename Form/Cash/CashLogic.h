#pragma once

#include "Currency.h"
#include "dataset/ClientDataSet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The in-room checkout request the classic cashier serves.
struct TAwokeCheckout
{
    QString ReceiveID;
    QString RoomID;
    QString AwokeCheckoutID;
    QString CheckoutID;
    QString ClientID;
    QString Password;
    bool IsAwokeCheckout = false;
    Currency CanCostMoney;
    Currency Gathering;
    QString WorkerID;
    QString PayType;
};

// The states of the classic cashier's bill, as its buttons follow them.
enum class TCashBillState
{
    NoBill,
    NewReceive,
    SavedReceive,
    CheckedOut,
    PriorPending
};

// The item pages of the cashier: goods on sale, the member's count-card items, package
// tickets.
enum class TCashPage
{
    Goods,
    TimeGoods,
    Ticket
};

// What a typed command text or a function key asks the cashier to do.
enum class TCashCommand
{
    None,
    CheckOutOther,     // "A"
    StartItem,         // "E"
    FinishItem,        // "F"
    Present,           // "G"
    Storage,           // "H"
    Print,             // "P"
    CheckOut,          // "4", F4
    CheckOutByVIPCard, // "5", F5
    Save,              // "6", F6
    JoinCheckOut,      // "7", F7
    ReadCard,          // "8", F8
    Load,              // "9", F9
    Change,            // "0", F10
    EditAmount,        // "+"
    EditPrice,         // "*"
    DeleteLine,        // "-"
    InputWorker        // "/"
};

// What Enter in an item entry field does after the list was filtered by its text.
enum class TCashLookUp
{
    Add,
    FocusList,
    Nothing
};

// The enabled state of the cashier's controls for one bill state and the user's rights.
// An empty optional leaves the control as it is.
struct TCashButtonStates
{
    // Independent of the bill.
    bool Print = false;         // "打印账单&P", right 89
    bool PrintPages = false;    // copies box, right 20
    bool ItemPages = false;     // right 33, never on a checked-out bill
    bool LineGrid = false;      // right 33
    bool CancelStart = false;   // "取消开始&Q", right 195
    bool Present = false;       // "赠送&G", right 162
    bool ReceiveBrowse = false; // "未结账单", right 3
    bool ClientFind = false;    // "查找会员^F" and "综合信息", right 6
    bool ClientAdd = false;     // "会员新增", right 7
    bool RoomState = false;     // "房态查询", right 27
    // By the state of the bill.
    bool Save = false;
    bool CheckOut = false;          // "现金F4"
    bool CheckOutByVIPCard = false; // "储值卡F5"
    bool CheckoutByBank = false;    // "银行卡&B"
    bool Credit = false;            // "挂账&G"
    bool CheckOutOther = false;     // "其它结账&A"
    bool JoinCheckOut = false;      // "并单结账F7"
    bool ReadCard = false;          // "刷卡F8"
    bool Change = false;            // "修改F10" and "预订单号"
    bool LinePopup = false;
    bool PriceEdit = false;
    bool AmountEdit = false;
    std::optional<bool> MicroPay;
    std::optional<bool> GoodsEdit;
    std::optional<bool> TicketEdit;
    // The notice "预结账单需要先处理!", and the member panel with "预订单" (the opposite).
    std::optional<bool> PriorPanel;
    // "打印" (cbPrintExpenceCard) unchecked and hidden.
    bool HidePrintExpenceCard = false;
};

// How the line grid's detail levels show.
struct TCashDetailLevels
{
    bool TabsVisible = false;
    bool TabsOnTop = false;
    bool BathAmount = false; // "浴资人数"
    bool OverNight = false;  // "过夜费明细"
};

// One question AppendConsume asks on a locked bill before adding a line, and whether right
// 270 must then be lent by another user.
struct TCashAppendLock
{
    QString Question;
    bool NeedAuthorization = false;
};

// The rooms and hand tags whose states follow a save of the bill, and whether the hand
// tag's cabinet card is issued.
struct TCashFollowUps
{
    QStringList Rooms;
    QStringList HandBrands;
    bool CabinetCard = false;
};

// The rooms and hand tags a change of the receive information touches; OldRoom is set when
// the room (or the people count) changed on a saved receive and the old room was known.
struct TCashReceiveChange
{
    QStringList Rooms;
    QStringList HandBrands;
    QString OldRoom;
};

// The classic cashier's bill and everything it decides. The bill lives in the shared
// datasets of TCdsDSSM (the checkout engine works on the same rows); this class holds the
// window's own state and datasets, loads, starts, fills and saves the bill, and reaches the
// dialogs through the hooks the window installs. Nothing here paints, so tests drive it on
// the loopback server.
class TCashLogic
{
public:
    TCashLogic();
    ~TCashLogic();
    TCashLogic(const TCashLogic&) = delete;
    TCashLogic& operator=(const TCashLogic&) = delete;

    // ---- Decisions (no state) ----

    static TCashBillState BillState(const TClientDataSet* aReceive);
    static TCashButtonStates ButtonStates(TCashBillState aState,
                                          const std::function<bool(int)>& aHasRight,
                                          bool aIsCheckOutByHandbrand, bool aIsUseHandBrand,
                                          bool aIsUseVODMode);
    static TCashDetailLevels DetailLevels(const QString& aOverNightGoodsID, int aHandBrandIsLeast);
    // The on-sale list's filter for the typed text and the checked small categories; the
    // goods of other shops that a loaded bill brought in (aHidden) are never offered.
    static QString GoodsFilter(const QString& aText, const QStringList& aCategories,
                               const QStringList& aHidden = {});
    static QString CategoryFilter(const QStringList& aCategories);
    static QString TimeGoodsFilter(const QString& aText);
    // The command of a text typed into an item entry field and ended with Enter.
    static TCashCommand ParseCommand(const QString& aText, bool aIsUseNumberFastKeyAtCash,
                                     bool aHasLines);
    // The button a function key (a Qt key code) runs; None for the others.
    static TCashCommand CommandOfKey(int aKey);
    // The hint of the entry fields with IsUseNumberFastKeyAtCash.
    static QString CommandHint();
    static TCashLookUp LookUpAfterEnter(int aRows, bool aListTakesFocus);
    // The caption with the open hang marks of the bill's hang records ("|挂-" + worker + "-"
    // + reason for each not cancelled).
    static QString HangCaption(TClientDataSet& aHangRows);

    // ---- The server's answers the window reads, and its saves ----

    // The room board of the shop is built anew (after rooms changed).
    static void NotifyRoomsChanged();
    // After receives were saved: their surcharges and the room board built anew.
    static void NotifyReceivesSaved(const QStringList& aReceiveIDs);
    // The card is an expense card (its bill is settled elsewhere first).
    static bool IsExpenseCard(const QString& aCardID);
    // The member's package tickets of this shop.
    static OleVariant PackageTickets(const QString& aClientID);
    // The hang records of the quoted receive ids.
    static OleVariant HangReceives(const QString& aQuotedReceiveIDs);
    // The consume rows' change (the clock stops) saved; oErrors 0 when it was stored.
    static void SaveConsume(const OleVariant& aDelta, int& oErrors, QString& oMessage);
    // The pay order's rows.
    static OleVariant PayOrder(const QString& aPayOrderID);
    static QString PlainCaption();
    // The questions of AppendConsume on a locked bill, in order.
    static QList<TCashAppendLock> AppendLocks(bool aHandBrandLocked, bool aIsTimingLocking,
                                              int aLockingState, bool aRecentConsumeOver,
                                              bool aHasRight270);
    static TCashFollowUps SaveFollowUps(bool aIsNew, const QString& aOldRoom, const QString& aRoom,
                                        const QString& aOldHandBrand, const QString& aHandBrand);
    static TCashReceiveChange ReceiveChanges(bool aIsNew, const QString& aOldRoom,
                                             const QString& aRoom, bool aAmountChanged,
                                             const QString& aOldHandBrand,
                                             const QString& aHandBrand);
    static QString ChangeRoomRemark(const QString& aOldShowID, const QString& aNewShowID);

    // ---- The window's state ----

    // The hooks the window installs; each has a harmless default.
    struct THooks
    {
        // The receipt-input dialog in that input type, with that caption (empty: its own);
        // answers whether it ended with OK.
        std::function<bool(int aInputType, const QString& aCaption)> InputReceive;
        // The worker dialog, created unseen for the current line, writing the first worker;
        // false when there is no worker dialog.
        std::function<bool(const QString& aWorkerID, const QString& aHeadShipID, bool aNamed)>
            FillFirstWorker;
        // The worker dialog shown for the current line.
        std::function<void()> ShowInputWorker;
        std::function<bool()> IsShowing;
        std::function<TCashPage()> ActivePage;
        // The id of the goods list's current row (the goods page).
        std::function<QString()> CurrentGoodsID;
        // The window's options "开单显示接待信息", "打开时重计费", "保存或结账后关闭窗口" and
        // "退房" (chkIsRoomCheckout).
        std::function<bool()> InputReceiveOnNew;
        std::function<bool()> ReCalOnOpen;
        std::function<bool()> RoomCheckout;
        // The entry field of the active page takes the focus; the active page is refreshed
        // after a save; the button states follow the bill.
        std::function<void()> FocusEntry;
        std::function<void()> RefreshPage;
        std::function<void()> RefreshButtons;
        // The open-bill browser reloads its list, when it is open.
        std::function<void()> ReloadBrowser;
    };
    THooks Hooks;

    QString ReceiveID() const { return FReceiveID; }
    // Loads that bill (or starts a new one for an empty id) and prices it.
    void SetReceiveID(const QString& aReceiveID);
    // Empties every bill dataset; with an id loads that receive in the order the engine
    // needs. A server error stops at the failing read.
    void LoadReceive(const QString& aReceiveID);
    // The new bill row "新增" on aRoomId / aHandBrandId (both consumed).
    void NewReceive();
    // Copies the items of another shop's bill and their commission rows into the lists of
    // goods on sale, for the lines' names and technicians; they are not offered for sale.
    void MergeOtherShopGoods();
    // The goods of other shops that the loaded bill brought in.
    const QStringList& OtherShopGoods() const { return FOtherShopGoods; }

    // Adds a line (see the window's AppendConsume); its id, empty when refused.
    QString AppendConsume(const QString& aGoodsID, bool aIsAdd, const QString& aFirstWorkerID,
                          const QString& aFirstWorkerHeadShipID, bool aIsFirstWorkerNamed,
                          bool aIsSelfCall, bool aIsRoomCost,
                          const QString& aSatisfyConsumeWorkerId);
    // The save of the bill with its charge rules and follow-ups.
    bool SaveReceiveAndConsume(bool aIsCheckOut, bool& oIsAddReceive, bool isNotCalLeast,
                               const QString& aStartGoodsStartDataTime);
    bool AppendAndSaveReceive(const QString& aRoomID, const QString& aHandBrandID,
                              const QString& aJoinID, QString& oReceiveID,
                              const QString& StartGoodsSatrtTime);
    // Edits the room, hand tag, people and memo of the loaded receive and saves; false when
    // the save failed.
    bool ModifyReceiveInfo();
    // Before AddToCheckOut gathers receives: an unsaved new receive is dropped with its
    // lines and technician rows, nothing of it reaching the server.
    void DiscardNewReceive();
    // The bill has lines the server does not have yet (or changed ones).
    bool HasUnsavedLines() const;
    // Before another bill takes the edited one's place: with unsaved lines asks
    // "有数据未保存,现在保存吗？"; Yes saves (right 4). False keeps the edited bill: the save
    // was refused or failed, or the user may not save.
    bool SettleUnsavedBill();
    bool HasLines() const;
    // Deleted saved rows are noted for the backup of deleted business data.
    void RecordDeletedID(TClientDataSet& aDataSet);

    // The caption with the bill's hang marks, and whether "实收" shows.
    QString Caption;
    bool ShowGathering = true;

    // The window's state.
    bool IsCheckOut = false;
    bool IsShowForm = false;
    bool IsModifyWorker = false;
    bool IsUseHandBrand = false;
    bool IsSave = false;
    bool IsNeedEffectPrint = false;
    QString aRoomId;
    QString aHandBrandId;
    TAwokeCheckout AwokeCheckout;
    QString CurReceiveID;
    QString ChangeRemark;
    QString FSplitReceiveID;
    bool FIsPriorCheckOut = false;
    bool FIsRoomCheckOutState = false;
    bool FIsWorkerOn = false;
    bool FIsSeries = false;
    QString FAddClockWorker;
    QString FAddClockConsumeAutoID;
    bool FIsCheckOutByHandbrand = false;
    QString FMicroPayID;
    QString FPayOrderID;
    QString FShoppingCodeJson;
    // The member's IC card was read for this bill (the checkout rewrites it).
    bool IsReadICCard = false;
    int FTicketAutoId = -10000;
    int consumeAutoID = -10000;
    int aCashType = 0;

    // The window's own datasets.
    TClientDataSet cdsConsumeStop;
    TClientDataSet cdsConsumeWorker;
    TClientDataSet cdsWorker;
    TClientDataSet cdsVGoodUnit;
    TClientDataSet cdsRoomType;
    TClientDataSet cdsCHECKOUTTYPE;
    TClientDataSet cdsVPromotion;
    TClientDataSet cdsClientTicket;
    TClientDataSet cdsClientTicketDetail;

    // Lends the engine the window's context (counters, flags, datasets), and takes it back.
    void RegisterContext();
    // The set-up lists of the window's creation.
    void LoadGoodUnits();
    void LoadLookupLists();
    void LoadCashOptions();
    void LoadWorkerList();
    void LoadPromotions();
    // The bill member's count-card items into the shared cdsVMemberByTime (emptied without
    // a member).
    void LoadMemberByTime();

private:
    bool checkAppendLocks();
    void fillFirstWorker(const QString& aLine, const QString& aWorkerID, const QString& aHeadShipID,
                         bool aNamed);
    void moveSplitLines();
    void applyInputReceiveNumber();
    void choosePromotions(const TDateTime& aAt);

    QString FReceiveID;
    QStringList FOtherShopGoods;
};
