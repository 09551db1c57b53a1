#pragma once

#include <QChar>
#include <QString>

#include <functional>
#include <optional>

class TClientDataSet;
class TRoomStateBoardLogic;

// The technician operations of the board: state changes (hang tag, stop tag, overtime, for
// one technician or a shift), queue-state changes (prior clock, turns), zeroing turns,
// pausing automatic queueing, the typed command line and the clock on and off of all a
// technician's lines. Each change goes to the server, is written to the queue log with its
// reason and makes every station refresh.
namespace QueueCommands {

// A typed command: the worker number and the command character (upper case), or no
// command (the text is a worker number alone). Invalid: fewer than 2 characters.
struct TCommand
{
    bool Valid = false;
    QString WorkerNumber;
    std::optional<QChar> Letter;
};
TCommand ParseCommand(const QString& aText);

// The refusal of a command letter by the technician's state on the queue copy (all
// headships), empty when the command may run.
QString CommandRefusal(QChar aLetter, const QString& aNumber, const QString& aArchivesId,
                       TClientDataSet& aQueueTmp);

// The single-technician menu items and their refusals.
enum class TMenuItem
{
    Suspend,
    CancelSuspend,
    Stop,
    CancelStop,
    OverTime,
    CancelOverTime
};
// The refusal of a state item of the pressed technician, empty when it may go on. The
// classic board asks about a leave only before lifting a stop tag and ends the stop-tag
// texts with a blank; the filter board asks before lifting either tag.
QString MenuRefusal(TMenuItem aItem, const QString& aNumber, const QString& aArchivesId,
                    TClientDataSet& aQueueTmp, bool aIsSuspendOffDutyWorker,
                    const std::function<bool(const QString&)>& aIsInLeave,
                    bool aClassicWords = false);

// A typed turn count; nothing for a text that is not an integer.
std::optional<int> ParseTurnCount(const QString& aText);

// "技师" + number + "处于"/"不处于" + state name + "状态，您不能进行此操作!"
QString StateRefusalText(const QString& aNumber, bool aIsIn, int aState);

// The state of a technician on the queue copy by archive id (any headship), 0 when absent.
int WorkerState(TClientDataSet& aQueueTmp, const QString& aArchivesId);

// What the operations need of the board.
class IQueueBoard
{
public:
    virtual ~IQueueBoard() = default;
    virtual QString CurShopId() const = 0;     // the shop the board shows (may be empty)
    virtual QString StationShopId() const = 0; // the station's own shop
    virtual void PauseRefresh(bool aPause) = 0;
    // Tells every station to load again.
    virtual void NotifyRooms() = 0;
    virtual void Highlight(const QString& aArchivesId, const QString& aHeadShipId) = 0;
    virtual void Reload() = 0;
    // The operations of going out, leave and announcements, run by their owners.
    virtual void Announce(const QString& aArchivesId, const QString& aHeadShipId) = 0;
    virtual void OpenWorkerLeave(const QString& aArchivesId) = 0;
    virtual void EndWorkerLeave(const QString& aNumber) = 0;
    virtual void WorkerOutOrBack(const QString& aNumber, const QString& aScheduleId, bool aOut) = 0;
    // After a clock-off without a waiting line left; false when the clock-off stops there.
    virtual bool CheckAutoPriorQueue(const QString& aArchivesId, const QString& aHeadShipId) = 0;
};

class TQueueOperations
{
public:
    TQueueOperations(TRoomStateBoardLogic& aLogic, IQueueBoard& aBoard);

    // The classic board's own words (its question marks and refusals).
    void SetClassicWords(bool aClassic) { m_classic = aClassic; }
    bool IsClassicWords() const { return m_classic; }

    // The archive id of a worker number: the shared technician list, else the queue copy.
    QString ArchivesIdOf(const QString& aNumber) const;

    bool ChangeWorkerState(const QString& aNumber, const QString& aState, bool aCancel);
    bool ChangeWorkerStateBySchedule(const QString& aScheduleId, const QString& aState,
                                     bool aCancel);
    bool ChangeWorkerQueueState(const QString& aArchivesId, const QString& aNumber, int aCount,
                                const QString& aOperation, const QString& aQueueState,
                                const QString& aHeadShipId);
    // The turn items: asks the count where the item does; false when nothing ran. The
    // classic board adds a round without asking only in the dynamic queue of type 3, and
    // words a wrong count of a subtraction with a trailing blank.
    bool ChangeTurns(const QString& aArchivesId, const QString& aNumber, const QString& aHeadShipId,
                     bool aAdd, bool aClassicBoard = false);
    bool ZeroTurnTimes(const QString& aNumber, const QString& aHeadShipId, bool aByHeadship);
    // Returns the new pause value.
    bool ChangeAutoDispatch(bool aStop);
    void RefreshShifts();

    // The command line: runs the typed text for the selected headship. False when a check
    // refused the command: the text then stays in the edit.
    bool RunCommand(const QString& aText, const QString& aHeadShipName);

    bool ClockWorkerFromBoard(const QString& aNumber, bool aIsStart, bool aEndStopClock);

    // The check of a technician typed into the change-worker flow: the one to take off his
    // clock (aIsReturnWorker: on a clock with exactly one running line; oChangeWorkerList
    // then holds "退钟记录 " and that clock's record) or the one to put on (waiting, or on a
    // clock when the cashier says so; he is highlighted). "男", "女" and "随意" stand for
    // anyone of that kind. True when he passed; every refusal is told.
    bool CheckChangeWorkerID(const QString& aWorkerID, bool aIsReturnWorker,
                             QString& oChangeWorkerList);

    // Recreates the queue log empty with its fields.
    void LoadWorkerQueueLogData();
    void AppendWorkerQueueLogData(const QString& aWorkerId, const QString& aCausation,
                                  const QString& aRemark, const QString& aOperation);

private:
    // A state command and the queue log's new rows in one server call; the rows are kept
    // as sent when it went through.
    bool SendStateWithLog(const QString& aCommand, const QString& aTarget,
                          const QString& aHeadShipId, const QString& aState, int aCount);

    TRoomStateBoardLogic& m_logic;
    IQueueBoard& m_board;
    bool m_classic = false;
};

} // namespace QueueCommands
