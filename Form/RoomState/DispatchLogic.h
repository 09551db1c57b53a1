#pragma once

#include <QString>

#include <functional>

class TClientDataSet;

// What the dispatch window "派工" decides over the board's lists: typed technician numbers
// ("101/102+/103"), technicians taken from the waiting queue by sex, placeholders for those
// the queue cannot supply, and the numbers it picked. The selection list is the board's
// (cdsSelectWorker): one row per technician to dispatch; the board draws it as marks. No
// state; every look-up the rules need comes through TDispatchSources, so tests drive them
// without a server.
struct TDispatchSources
{
    // The board's queue rows (F_WORKERID, F_WORKERSTATE, F_SEX, F_HEADSHIPID).
    TClientDataSet* QueueRows = nullptr;
    // The queue view automatic picks walk: the dynamic order, or the fixed one.
    TClientDataSet* QueueView = nullptr;
    bool IsDynamicQueue = false;
    // The worker records (F_ID, F_STATE, F_SEX).
    TClientDataSet* WorkerNames = nullptr;
    // Technician number -> archive number and back; the shared look-ups when empty.
    std::function<QString(const QString& aNumber)> ArchivesOf;
    std::function<QString(const QString& aArchivesId)> NumberOf;
    // True when the technician must not be sent to the room typed in the dialog.
    std::function<bool(const QString& aArchivesId)> RefusedForRoom;
    // False when the technician does not do the goods; everyone does when empty.
    std::function<bool(const QString& aArchivesId)> CanDoGoods;
};

class TDispatchLogic
{
public:
    TDispatchLogic() = delete;

    // Gives the selection list its six fields (F_WORKERID, F_HEADSHIPID, F_SEX,
    // F_CONSUMEWORKERID, F_ISNAMED, F_ISAUTO) when it lacks one; rows are then dropped.
    static void PrepareSelectList(TClientDataSet& aSelect);
    // Appends one row (consume-worker id "-1") to a prepared selection list.
    static void AppendSelected(TClientDataSet& aSelect, const QString& aWorker,
                               const QString& aHeadShipID, const QString& aSex, int aNamed,
                               int aAuto);

    // The typed numbers of one headship into the selection list: "/" separates them (empty
    // items are skipped), a trailing "+" is a named clock; a technician of the headship's
    // queue in state 3 or 4 is refused with the state's name, one outside the queue must be
    // a worker record in state "正常". A number already listed is edited (named flag, not
    // automatic). False with the message and the offending number (without "+").
    static bool ParseWorkerNumbers(const QString& aHeadShipID, const QString& aText,
                                   const TDispatchSources& aSources, TClientDataSet& aSelect,
                                   QString& oMessage, QString& oNumber);
    // Appends up to aCount waiting technicians of the headship and sex ("随意": any) in queue
    // order; the shortfall becomes placeholder rows of the sex word. True when the queue
    // supplied them all (also for a count of 0 or less).
    static bool PickWorkersFromQueue(const QString& aHeadShipID, const QString& aSex,
                                     TClientDataSet& aSelect, const TDispatchSources& aSources,
                                     int aCount);
    // Removes the headship's rows, of aSex when given, automatic ones only when asked.
    static void DeleteSelectedWorkers(const QString& aHeadShipID, const QString& aSex,
                                      TClientDataSet& aSelect, bool aOnlyAuto);
    // The technician numbers picked automatically, in list order, joined by "/"; a
    // technician listed twice keeps his first row (the later ones are deleted).
    static QString CollectAutoWorkerNumbers(TClientDataSet& aSelect,
                                            const TDispatchSources& aSources);

    // A state's name as the dialog's messages give it.
    static QString StateName(int aState);
    // The level bits a line gets for level 1, 2, 3 ... (1, 2, 4 ...); 0 for none.
    static int LevelBits(int aLevel);
    // The count of a count box: its number, 0 for text that is none.
    static int CountOf(const QString& aText);
    // The non-empty "/"-separated items of the number text.
    static int ItemCount(const QString& aText);
};
