#pragma once

#include <QString>

#include <functional>

class TClientDataSet;

// What the change of technician on a running clock ("换员工") reads of the board: its running
// clocks, the return records of unfinished clocks, the queue views and the selection list.
// Every look-up that asks the shared lists or the server comes through here, so tests drive
// the rules without a screen.
struct TChangeWorkerSources
{
    TClientDataSet* Lines = nullptr;       // cdsVConsumeStateTmp
    TClientDataSet* NotFinished = nullptr; // cdsWQSTATISTICSNOTFINISHED (F_REMARK)
    TClientDataSet* DynamicQueue = nullptr; // cdsWorkerQueueByDynamic
    TClientDataSet* FixedQueue = nullptr;  // cdsVWorkerQueueClone
    bool IsDynamicQueue = false;           // WorkerQueueType 1
    TClientDataSet* Select = nullptr;      // cdsSelectWorker
    QString ShopId;
    // Technician number -> archive number and back; the shared look-ups when empty.
    std::function<QString(const QString& aNumber)> ArchivesOf;
    std::function<QString(const QString& aArchivesId)> NumberOf;
    // Whether the technician does the goods (trait 0); everyone does when empty.
    std::function<bool(const QString& aArchivesId, const QString& aGoodsId)> CanDoGoods;
    // True when the technician is barred from the receipt.
    std::function<bool(const QString& aReceiveId, const QString& aArchivesId)> DontWorker;
};

// The running clock a change works on, as the board shows it.
struct TRunningClock
{
    QString RoomShowId, RoomId, HandBrandShowId, ReceiveId, CheckoutId, ConsumeId,
        ConsumeWorkerId, GoodsId, GoodsName, Amount;
};

struct TReplacementPick
{
    QString Replacement; // the number picked, empty when nobody qualifies
    QString Record;      // the clock's return record ("" when none)
    QString Message;     // a refusal to show; then nothing was picked
};

// One change as the dialog's OK hands it over: archive numbers (empty for a placeholder
// replacement), the texts typed, and the flags as "1"/"0".
struct TChangeClockRequest
{
    QString ReturnArchivesId, ReplaceArchivesId, ReturnNumber, ReplaceText;
    QString Punish = QStringLiteral("0");
    QString Named = QStringLiteral("0");
    QString HeadShipId; // the headship chosen in the dialog, empty for none
};

class TChangeWorkerLogic
{
public:
    TChangeWorkerLogic() = delete;

    // The returned technician's clocks still running on the board (no end, started).
    static int RunningClocks(const TChangeWorkerSources& aSources, const QString& aArchivesId,
                             TRunningClock* oClock);
    // The first waiting technician of the headship and sex ("随意": any) who does the goods of
    // the returned technician's one running clock, whose number is not in its return record
    // and who is not barred from its bill; the selection list then holds that technician
    // alone. Refuses a technician with no or several running clocks.
    static TReplacementPick PickReplacementWorker(const TChangeWorkerSources& aSources,
                                                  const QString& aReturnNumber,
                                                  const QString& aHeadShipId, const QString& aSex);
    // The question of OK.
    static QString ConfirmText(const QString& aReturn, const QString& aReplace);
    // The clock kind of the replacement: named "点钟", prior "优钟", else "排钟".
    static QString ClockKind(bool aNamed, bool aPrior);
    // Whether the replacement is a prior technician of the headship's fixed queue.
    static bool IsPriorWorker(const TChangeWorkerSources& aSources, const QString& aHeadShipId,
                              const QString& aArchivesId);
    // The change on the server, then, only when it succeeded, the journal, the satisfaction
    // card, the voices and the WeChat notices of both technicians, and the boards' refresh.
    // A refusal shows the server's message and returns false.
    static bool ChangeClockWorker(const TChangeWorkerSources& aSources,
                                  const TChangeClockRequest& aRequest);
};
