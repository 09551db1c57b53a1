#pragma once

#include "DateTime.h"
#include "OleVariant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TClientDataSet;
struct TQueueStatistics;
struct TWorkerClockNotice;

// The records of one open bill as the order entry edits them: the receive
// row, its consumption lines, their technician rows and, when open, the
// reservation rows that follow the bill. None is owned.
struct TCashProBillSets
{
    TClientDataSet* Receive = nullptr;
    TClientDataSet* Consume = nullptr;
    TClientDataSet* ConsumeWorker = nullptr;
    TClientDataSet* Destine = nullptr;
    // The technicians' clock records that travel with the lines (current, history, mixed
    // headships); set by the save while it builds its packet.
    TClientDataSet* WorkerQueueStatistics = nullptr;
    TClientDataSet* WorkerQueueStatisticsHistory = nullptr;
    TClientDataSet* VirtualStatistics = nullptr;
};

// What travels beside the bill in the same change set, built by the save: the stock the
// lines take (AutoUpdateStorageType 1: take-out rows, stock figures and their journal rows)
// and the head office's synchronisation row (IsSaveSynBusiness). Null parts carry nothing.
struct TCashProSaveSides
{
    OleVariant StockTakeOut;
    OleVariant StockStorage;
    OleVariant StockJournal;
    OleVariant SynBusiness;
};

// What a save came to. Saved false: nothing was stored and every change is
// still pending; Message says why in the system's words.
struct TCashProSaveResult
{
    bool Saved = false;
    // The server was called (false when there was nothing to send).
    bool Sent = false;
    bool IsAddReceive = false;
    // An earlier save of the bill whose answer never came had been stored: this save found
    // it on the server and sent only what was changed after it.
    bool Recovered = false;
    QString Message;
};

// A save whose call failed (the connection broke, the answer may have been lost): what it
// sent, so that the next save can tell whether the server stored it. The bill's stamp
// F_UPDATETIME, new with every save, tells the station's own stored save apart.
struct TCashProSentSave
{
    QString BillID;
    TDateTime Stamp;
    // The bill's records as they were sent, with their change logs.
    OleVariant Receive;
    OleVariant Consume;
    OleVariant ConsumeWorker;
    OleVariant Destine;
    // The change set sent and the technicians' notices it was to give once stored.
    OleVariant Packet;
    std::shared_ptr<QList<TWorkerClockNotice>> Notices;
    bool Pending() const { return !BillID.isEmpty(); }
    void Clear() { *this = TCashProSentSave(); }
};

// The save road of the order entry: new rows get their server ids, and the
// receive, the lines, the technician rows and the reservation rows reach
// the server in one all-or-nothing call.
class TCashProFormHelper
{
public:
    TCashProFormHelper() = delete;

    // A temporary id holds no "-" or has its first "-" at the first or second
    // character: "-10000" and "7-00000001" are temporary, "0001-00000123" not.
    static bool IsTemporaryID(const QString& aID);

    // The key of the k-th of aCount new rows (k from 1) of a block whose
    // highest number is aLast, in aFormat (the table's default when empty),
    // prefixed by shop + "-" on a middleware server, "Z" + shop + "-" on any
    // other, and by nothing without a shop.
    static QString BlockKey(int aTable, int aLast, int aCount, int k, const QString& aFormat,
                            const QString& aShopID, bool aIsMiddleWare);

    // Gives a new receive id (table 27) to every receive row whose F_ID holds
    // "新增"; lines and technician rows of the old id follow it.
    static void NumberNewReceives(TCashProBillSets& aSets, const QString& aShopID);

    // Deletes inserted technician rows whose line is gone; saved rows stay.
    static void DropOrphanWorkers(TClientDataSet& aConsume, TClientDataSet& aConsumeWorker);

    // Server ids for inserted lines and technician rows that still hold
    // temporary ids: one block per table. A continued line's F_DELAYID and a
    // technician row's F_CONSUMEID follow the new line id. Rows keyed by an
    // earlier, refused save keep their keys.
    // oNewLineIDs, when given, receives each renumbered line's temporary id and its new id.
    static void FillServerIDs(TClientDataSet& aConsume, TClientDataSet& aConsumeWorker,
                              const QString& aShopID,
                              QHash<QString, QString>* oNewLineIDs = nullptr);

    // Whether any of the sets has a pending change.
    static bool HasChanges(const TCashProBillSets& aSets);

    // The save-all packet of the bill: lines, technician rows, their clock
    // records, receive (with F_UPDATETIME stamped, so an older copy on another
    // station is refused) and reservation rows. Null when nothing changed. On
    // a checked-out bill only the stamp of the header travels.
    static OleVariant BuildSavePacket(TCashProBillSets& aSets, bool aIsCheckOut,
                                      const TCashProSaveSides& aSides = {});

    // The checks of the header before a save, in the system's words, or empty text: a hand
    // tag unless the shop allows none (or invoices by room and the bill is in a group), a
    // room unless the shop allows none, and a technician for every commission rule of every
    // line unless the shop allows lines without one.
    static QString CheckReceive(TCashProBillSets& aSets);

    // With the shop's AutoUpdateTotalAmount, the persons of every receive row follow its
    // lines: items counting persons (F_HUMANAMOUNT) times their amounts; with
    // UpdateTotalAmountMethod 1 a line whose first technician row is an added clock does not
    // count; no person-counting line leaves 1 (0 once a checkout row exists, unless the shop
    // is in VOD mode and the bill has lines). F_MALEAMOUNT stays within 0..persons.
    static void UpdatePersons(TCashProBillSets& aSets, bool aHasCheckOutRow = false);

    // The room charge rule: true with aCount = the room's beds when the room's type is one
    // of RoomExpensesRoomTypeIDs and the item RoomExpensesGoodsID is known.
    static bool CalcRoomExpense(const QString& aRoomID, int& aCount);

    // Gives the new smart-clock messages their server ids (table 109, one block) and stores
    // them; empty text when saved or nothing to save, else "澜穹盒消息保存失败:" + message.
    static QString SaveSmartMessages(TClientDataSet& aSmartMessage, const QString& aShopID);

    // With the announcement option IsSendToSmart, recreates aSmartMessage with one "您在[%s]
    // 房间有点钟." message (type 2, temporary ids from -10000) for each technician row of
    // aConsumeWorker that aIsNew accepts and that is a named clock; answers their
    // technicians. Without the option aSmartMessage is left empty.
    static QStringList BuildSmartMessages(TClientDataSet& aSmartMessage,
                                          TClientDataSet& aConsumeWorker,
                                          const QString& aRoomShowID,
                                          const std::function<bool(const TClientDataSet&)>& aIsNew);

    // The announcements after a stored save of a bill in aRoomID (shown as aRoomShowID): the
    // clocks' voice, with aIsBroadcast the relay's queue messages (rbXunLing), the
    // clean-water ticket, and with aIsBroadcast and IsSendToSmart a reminder for each named
    // technician (aNamedWorkers) who still has a clock running in another room. A failure is
    // logged: the save stands.
    static void Announce(const TQueueStatistics& aStats, const QString& aRoomID,
                         const QString& aRoomShowID, bool aIsBroadcast,
                         const QStringList& aNamedWorkers);

    // The whole save: receive ids, orphans, the check of the technician rows against the
    // lines' worker texts (IsCheckConsumewokerCount,
    // "提成明细数据不正确,请退出本界面,重新打开处理!" and nothing sent), server ids, the
    // technicians' clock records (when lines or technicians changed), with AutoUpdateStorageType 1
    // the stock the changed lines take (rebuilt for the receive), the head office's synchronisation
    // row, packet, one call (TConsumeRule.SaveByCheckout for a checked-out bill, else Save). On
    // success technicians taken off a row go on its don't-work list, the
    // change logs are merged, both counters go back to -10000 and the clock
    // notices leave; on a refusal everything stays pending, with the ids
    // given, and nobody is told. Server and transport failures raise.
    // With aSent a failed call is remembered there; the next save of the same bill first
    // asks the server for the bill's stamp: when it is the one sent, that save was stored
    // (its answer was lost), the records take what was stored as their saved state, only
    // the changes made since are sent, and the result says Recovered.
    static TCashProSaveResult SaveReceiveAndConsume(TCashProBillSets& aSets, bool aIsCheckOut,
                                                    const QString& aShopID, int& aConsumeAutoID,
                                                    int& aConsumeWorkerAutoID,
                                                    TCashProSentSave* aSent = nullptr);

    // Whether the server holds the bill of aSent with the stamp aSent sent (a server read).
    static bool IsStoredAsSent(const TCashProSentSave& aSent);
    // aSet's rows as they are now, with the change log they need over aStored, the records
    // as a stored save left them (a packet with its change log, merged here): rows matched
    // by F_ID, only differing fields edited. Fields, hooks and the cursor stay.
    static void RebaseOnStored(TClientDataSet& aSet, const OleVariant& aStored);
};
