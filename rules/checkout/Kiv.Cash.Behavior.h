#pragma once

// This unit holds TCashAssistBehavior (the services of the checkout engine beside its
// pricing), TCashStorageBehavior, the cabinet card gateway and TCheckoutGateway.

#include "Currency.h"
#include "OleVariant.h"
#include "Kiv.CashBehavior.Calc.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QImage;
class TClientDataSet;

// The checkout engine's services the order entry uses beside the pricing
// (Kiv.CashBehavior.Calc.h): line checks, the return of a line and the state refreshes after
// a save, and the bill rows a checkout changes (time cards, visit dates, checkout ids,
// tickets, WeChat payments, the head office's synchronisation row). The state refreshes are
// the plain server calls and the background job 1000.
class TCashAssistBehavior
{
public:
    TCashAssistBehavior() = delete;

    // May the bill's member card pay goods of this class ("服务项目", "产品", ...): always
    // without a member, a card type or a class name; otherwise when the class's code is in
    // the card type's F_CardTypeCANGOODSTYPE.
    static bool CheckCanGoodsType(const QString& aGoodsTypeName);

    // May the member's card pay every line (time-card and prior-settled lines aside)? When
    // it may not, the cashier is asked whether the others go to the pseudo bill "-2" (the
    // split-receive id); false on No.
    static bool CheckAllCanGoodsType();
    // Before the save of a bill with a split id (ioSplitReceiveID): its lines whose
    // F_RECEIVEID is that id move, with their technician rows, to a bill of their own. While
    // the id is the pseudo bill "-2" that bill is made first, in aReceive: the room (with
    // IsRoomCost only a room without charge) and hand tag of the current bill, the shop,
    // the user, aMinisterID when given, the remark "拆单会员:" + the member card and a new
    // receive id (table 27), which becomes the split id. Afterwards aReceive hides the new
    // bill and aConsume its lines (their filters).
    static void MoveSplitLines(TClientDataSet& aReceive, TClientDataSet& aConsume,
                               TClientDataSet* aConsumeWorker, QString& ioSplitReceiveID,
                               const QString& aMinisterID = QString());
    // The lines are all package items or all not (oIsCanCheckOut); oIsAllPackAge: all are.
    static void CheckAllConsumeIsPackAge(bool& oIsCanCheckOut, bool& oIsAllPackAge);
    // Today's birthday members (solar or lunar), read once into cdsClientBirthday: true when
    // aClientID is one of them; oBirthdayMsg is the station's birthday text with their
    // names (the shop's customer advertisement in front when the member is none of them).
    static bool CheckClientISBirthday(const QString& aClientID, QString& oBirthdayMsg);
    // With IsCheckConsumewokerCount: every line has as many technician rows as its worker
    // text names ("|" between them). The rows' filter is cleared.
    static bool CheckConsumeWorkerCount(TClientDataSet& aConsume, TClientDataSet& aConsumeWorker);
    // Whether the current line's item (aGoodsID) may be changed: a line of this bill, right
    // 185 or a queue item; a saved package line never. Refusals are told.
    static bool CheckIsCanModifyConsume(const QString& aGoodsID);
    // Every commission rule of every line's item, technician headships aside, has its
    // technician row (F_GOODSDEDUCTAUTOID); the first form on the registered bill.
    static bool CheckSaveByWorker();
    static bool CheckSaveByWorker(TClientDataSet& aConsume, TClientDataSet& aConsumeWorker);
    // The lines' receivable sums (under the lines' filter) add up to the checkout's F_CONSUME.
    static bool VerifyCheckoutMoney();
    // Returns the current saved line: a negative copy (F_BACKCONSUMEID) with copies of its
    // technician rows; the line is ended, its remark says "退消费:" + id and its tickets go.
    // A line of this bill not yet saved is left alone.
    static void BackConsume();
    // The online member service's birthday members (a JSON array of member objects),
    // installed by the online layer; used with EnableOnlineMemberService.
    using TOnlineBirthdays = std::function<QByteArray(
        const QString& aStartMmDd, const QString& aEndMmDd, const QString& aLunaryStartMmDd,
        const QString& aLunaryEndMmDd, const QString& aShopID)>;
    static void SetOnlineBirthdays(TOnlineBirthdays aLookup);
    // The online platform's member service (EnableOnlineMemberService), installed by the
    // online layer: the member and time-card reads answer JSON rows, SaveCheckout the
    // platform's answer to a committed checkout ("true" when it took it). Each may raise.
    // Not installed, the reads answer "[]" and SaveCheckout "true".
    struct TOnlineMemberService
    {
        std::function<QByteArray(const QString& aClientID)> GetClientByID;
        std::function<QByteArray(const QString& aClientID)> GetClientByTimeByID;
        std::function<QByteArray(const QString& aClientIDs)> GetClientByTimeByIDs;
        std::function<QString(const OleVariant& aAllData)> SaveCheckout;
    };
    static void SetOnlineMemberService(TOnlineMemberService aService);
    static TOnlineMemberService OnlineMembers();
    // Loads a JSON array of objects as rows of aDataSet (a key k fills the field k, else
    // "F_" + k in capitals) and accepts them as unchanged data; "[]" loads nothing. Malformed
    // text raises.
    static void LoadOnlineRows(TClientDataSet& aDataSet, const QByteArray& aJsonArray);

    // The member's time cards (cdsVMemberByTime) when a member joins the bill: the member of
    // cdsClient (his master card in the stored-value card mode), read once; the commission
    // rules of their items are added to cdsVGoodsDeductDetailIsSale. The second form reads
    // them from the online platform.
    static void GetMemberbyTime();
    static void GetMemberByTimeOnline();
    // Takes the counts of the bill's time-card lines off the owners' cards (cdsMemberByTime,
    // read afresh): a card at 0 goes (kept at 0 online). False, after "会员" + owner +
    // "的按次项目剩余次数已不足!", when a card is missing or has too few left.
    static bool UpdateMemberByTime();
    static bool UpdateMemberByTimeOnline();
    // The member's first visit (when none yet) and last visit are now.
    static void UpdateClientLastDate();
    // Ends the unfinished lines (not in a prior checkout): at the checkout's time, else now;
    // with aPriorToCheckout only prior-settled lines. A free subtype line that never started
    // keeps its empty times.
    static void UpdateConsumeEndTime(bool aPriorToCheckout);
    // In a prior checkout: every line outside the split receive is marked prior-settled; the
    // lines' filter stays.
    static void UpdateConsumePrior();
    // The receives get the checkout's id (F_PRIORCHECKOUTID in a prior checkout); the
    // checkout row gets their ids, remarks and single-hand numbers.
    static void UpdateReceiveCheckOutID();
    // The bill's tickets are marked used by this checkout; new ones get server ids.
    static void UpdateTicketForCheckout();
    // The current WeChat payment is bound to the checkout.
    static void UpdateWeiXinPay();
    // The reservation the current receive left goes back to "正常".
    static void UpdateDestine();
    // The head office's synchronisation row of the bill (T_SYN_BUSINESS_M, type 1 at a
    // checkout, 4 at a save) with IsSaveSynBusiness; its delta, or Null. The first form on
    // the registered bill, the second on the receive and technician rows given.
    static OleVariant CreateToMasterDBAssistantInfo(bool aIsCheckOut);
    static OleVariant CreateToMasterDBAssistantInfo(bool aIsCheckOut, TClientDataSet* aReceive,
                                                    TClientDataSet* aConsumeWorker);
    // The rooms' states follow the bill on the server; the stations are told to redraw.
    static void UpdateRoomState(const QStringList& aRoomIDs, bool aIsEmptyRoom);
    // Releases the rooms a reservation holds, with IsDestineCombineWorkerQueue.
    static void UpdateRoomStateToFree(const QStringList& aRoomIDs);
    // The clock records of the bill's technicians (aConsumeWorker) brought in step with the
    // lines, with IsUseWorkerQueue; the lines are reloaded from the working copy.
    static void UpdateWorkerQueueStatistics(TClientDataSet& aConsumeWorker, bool aIsCheckOut);
    // The cleaning job of one room (with IsDepurate) and its announcements (always).
    static void RoomDepurate(const QString& aRoomId, const QString& aRoomShowID);
    // With IsAutoDispatchCleanWorker: the room's cleaning item, with an open technician slot,
    // on the first receive of each room of the bill that has not got it yet.
    static void AutoDispatchCleanWorker();
    // A plain cleaning job for each listed room (once, in list order) that has no open bill
    // left, with the technicians of the registered consume-worker rows.
    static void SetRoomDepurate(const QStringList& aRoomIDs);
    // A cleaning job for each listed room (the list is left sorted and unique), with the
    // bills of pvReceiveIds (a quoted list) that were in it and their clock counts, and the
    // technicians of aConsumeWorker; a room without clock rows gets a plain job.
    static void SetRoomDepurateWithReceiveId(QStringList& aRoomIDs,
                                             const QString& pvReceiveIds,
                                             TClientDataSet& aConsumeWorker);
    // The hand tags' states on the server; "更新手牌出错!" when the server refuses.
    static void UpdateHandBrandState(const QStringList& aHandBrandIDs);
    // The technicians' states are read again by the background worker (job 1000) when the
    // shop uses the technician queue.
    static void UpdateWorkerState(bool aIsAddReceive);

    // The cabinet-lock cards of hand tags, through the encoder of the shop's CabinetLockType
    // (0 locker reader, 1 RF issuer, 2 RF issuer with box numbers, 3 door-lock encoder);
    // nothing unless IsUseCabinetLock. aID is the tag's card id (empty: the card lying on
    // the encoder). Failures are shown, and for type 0 the cashier may retry; a missing
    // encoder library raises to the caller.
    static void IssuingCards(const QString& aID);
    static void CollectCards(const QString& aID);
    // Family 2 only: the tag's locker card aID wiped for box aBoxId; oQrcode the QR text of
    // the freed box for the caller to show (empty otherwise).
    static void CollectCardsWithBoxId(const QString& aID, const QString& aBoxId,
                                      QString& oQrcode);

    // What a committed checkout tells the member and the relay service, read from the shared
    // bill datasets (Kiv.CashBehavior.Messages.h holds the same on a copied checkout, for any
    // thread): the SMS of the checkout type with the time-card detail, the WeChat checkout
    // and time-card messages, and the shoe-bar slip, print job and voices of the relay.
    static void SendMsgByCheckOutType(const QString& aType, const QString& pvTicketCardMsg);
    static void PushCheckoutMsgToWeChat(const QString& pvTicketCardMsg);
    static void PushCheckoutCiKaToWeChat();
    // Always false; reads nothing.
    static bool CheckClientOpenIDNew(const QString& aClientId, TClientDataSet* cdsClient);
    static void SendCheckOutDataToKivSevice();

    // The customer display's codes while a bill is open. CreateQRCode: the scan-to-pay code
    // of the bill (its amount, "new" + the time for a bill not saved yet) on the display in
    // use. CreateMiniAppQRCode: the mini-app code of the receive (empty: the shop's) fetched
    // by the background worker (job 1008). GetHouMiQRCodeImage: the order-service code of
    // the current line, null without the service's address or signing key (logged).
    static void CreateQRCode();
    static void CreateMiniAppQRCode(const QString& pvReceiveId);
    static void GetHouMiQRCodeImage(QImage& ABitmap);
    // Both do nothing.
    static void GetWeiXinCheckoutImage(QImage& ABitmap);
    static void ShowQRCode();
    // Shortens a link through the short-URL service; installed by the online layer (without
    // it a link stays as it is). Its errors pass to the caller.
    using TShortUrl = std::function<QString(const QString& aLongUrl)>;
    static void SetShortUrl(TShortUrl aRequest);
};

// One card encoder as the cabinet-card routines drive it. ReadCard answers the card lying
// on it (empty: none) and false when the read itself failed; Issue and Collect write and
// wipe a card (with its box number where the encoder has boxes), false with the encoder's
// message.
struct TCabinetCardEncoder
{
    std::function<bool(QString& oCardId)> ReadCard;
    std::function<bool(const QString& aCardId, const QString& aBoxId, QString& oMessage)> Issue;
    std::function<bool(const QString& aCardId, const QString& aBoxId, QString& oMessage,
                       QString& oQrCode)>
        Collect;
};

// Where the encoders come from: the device layer installs its readers; without one every
// type has no encoder and the routines do nothing. The factory is asked afresh for every
// attempt and may raise (a missing library).
class TCabinetCardGateway
{
public:
    using Factory = std::function<TCabinetCardEncoder(int aCabinetLockType)>;
    TCabinetCardGateway() = delete;

    static void SetFactory(Factory aFactory);
    // An encoder without functions when none is installed or the type has none.
    static TCabinetCardEncoder Encoder(int aCabinetLockType);
};

// The stock movements of a bill: take-out rows (T_TAKEOUTDETAIL) and the month's stock
// figures (T_STORAGE) of the station's default depot. With AutoUpdateStorageType 1 they are
// rebuilt at every save of the receive (its earlier rows reversed) and travel in the bill's
// own packet; with 2 they travel once in the checkout's change set, under the checkout's id.
// The server moves F_OUT by what a save adds, so two stations selling one goods both count.
class TCashStorageBehavior
{
public:
    TCashStorageBehavior() = delete;

    // The deltas of one deduction; Null where nothing changes.
    struct TStockChanges
    {
        OleVariant TakeOut;
        OleVariant Storage;
        OleVariant Journal;
    };

    // Builds the take-out and stock rows of the bill in cdsStockInDetail and cdsStorage
    // (under AutoUpdateStorageType 1 keyed by the current receive, 2 by the checkout) and
    // answers their deltas, new rows keyed by the server. "默认出库仓库未设置！" and nothing
    // without a default depot. The first form works on the registered bill (the shared
    // technician rows give each take-out its technician); the second on the bill given, so
    // a window that keeps its bill in its own datasets (order entry) counts that bill.
    static TStockChanges PrepareStorage(bool aIsAddReceive);
    static TStockChanges PrepareStorage(bool aIsAddReceive, TClientDataSet* aReceive,
                                        TClientDataSet* aConsume, TClientDataSet* aConsumeWorker);
    // The stock of a checkout under AutoUpdateStorageType 2, for its change set: the bill's
    // lines and, with IsCalcStorageByGratistTea, the free items of its receives, keyed by the
    // checkout's id (cdsCheckOut.F_ID, set before). "默认出库仓库未设置！" and nothing without a
    // default depot; Null deltas when nothing is stocked.
    static TStockChanges PrepareCheckoutStorage(TClientDataSet* cdsReceive,
                                                TClientDataSet* cdsCheckOut,
                                                TClientDataSet* cdsVGoods,
                                                TClientDataSet* cdsVGoodUnit);
    // After the save that carried them: the rows are stored.
    static void StorageSaved();
    // PrepareStorage sent on its own (TStockInDetailRule.SaveByAllDelta); every error count
    // other than 0 is shown as a failure.
    static void CalcStorage(bool aIsAddReceive);
    // The free items of the bill's receives (gratis consumption) taken out of stock, with
    // IsCalcStorageByGratistTea; False in every case.
    static bool CalcStorageByGratistTea(TClientDataSet* cdsReceive, TClientDataSet* cdsCheckOut,
                                        TClientDataSet* cdsVGoods, TClientDataSet* cdsVGoodUnit);
    // Asks whether to save when a stock line's added amount exceeds the stock; True to go on.
    // A line never saved counts with its whole amount.
    static bool CheckStorage();
};

// The newer checkout window of the cashier, reached through one function so that the order
// entry does not depend on it. Kinds: 0 bills (quoted id list), 1 room, 2 hand tag, 3 group,
// 4 pay id. The answer is the window's result (1 = OK, 4 = prior and other bills mixed).
// aDone receives the bills to show again afterwards. The stand-in logs the request, tells
// the user "结账窗口尚未接入" and answers 0 (nothing checked out).
class TCheckoutGateway
{
public:
    using Show = std::function<int(const QString& aValue, int aKind,
                                   const std::function<void(const QStringList&)>& aDone)>;
    TCheckoutGateway() = delete;

    static int ShowCheckoutPro(const QString& aValue, int aKind,
                               const std::function<void(const QStringList&)>& aDone = {});
    // Puts the real window in place of the stand-in (empty restores the stand-in).
    static void SetShow(Show aShow);
    // The window without waiting (continue mode, kinds 0 bills, 1 room, 2 hand tag): 4 when
    // the bills mix prior checkouts and others, else 0. aSingle: a room or hand tag alone,
    // not its group. Without a window of its own the request goes to Show.
    using ShowByPay = std::function<int(const QString& aValue, int aKind,
                                        const std::function<void(const QStringList&)>& aDone,
                                        bool aSingle)>;
    static int ShowCheckoutProByPay(const QString& aValue, int aKind,
                                    const std::function<void(const QStringList&)>& aDone = {},
                                    bool aSingle = false);
    static void SetShowByPay(ShowByPay aShow);
    // The last request the stand-in logged ("kind:value").
    static QString LastRequest();
};
