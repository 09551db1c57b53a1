#pragma once

#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QWidget;
class TRoomStateBoardLogic;

namespace QueueCommands {
class IQueueBoard;
class TQueueOperations;
} // namespace QueueCommands

// Going out and coming back within a shift's out window (外出), leave (请假, 销假) and watch
// duty (值班) of the technicians, as the queue grid's menu and the command letters D, F, R
// and T start them. Going out is an attendance row (F_ISOUT 1) and a hang tag; coming back
// another row and waiting again. A technician is out while his out rows of the business day
// are odd in number.
namespace WorkerOutLeaveWatch {

// What a shift's out window allows now: a refusal to show, a question to ask first (coming
// back late), or nothing in the way.
struct TOutWindowCheck
{
    bool Allowed = false;
    QString Message;
    QString Question;
    QString ScheduleName;
    QTime OutTime;
    QTime OutTimeOff;
};
TOutWindowCheck CheckOutWindow(TClientDataSet* aSchedules, const QString& aScheduleId,
                               bool aGoingOut, const QTime& aNow);

// The attendance rows the board writes, recreated empty.
void CreateAttendance(TClientDataSet& aAttendance);
// Appends one going-out or coming-back row; "迟到" when coming back after aOnTime.
void AppendOutRow(TClientDataSet& aAttendance, const QString& aId, const QString& aScheduleId,
                  const QString& aArchivesId, const QDateTime& aNow, const QDateTime& aOnTime,
                  bool aGoingOut, const QString& aUser, const QString& aShopId);
// The expected return: the end of the out window that aNow lies in, or of the last one before
// it; a window may run past midnight (23:00 to 01:00 ends on the next day).
QDateTime ExpectedReturn(const QTime& aOutTime, const QTime& aOutTimeOff, const QDateTime& aNow);
// The technicians (archive ids, each once, in queue order) of a shift to write a row for:
// going out those with an even number of out rows in aOutRows, coming back those with an odd.
QStringList ScheduleCandidates(TClientDataSet& aQueueTmp, TClientDataSet& aOutRows,
                               const QString& aScheduleId, bool aGoingOut);

// The cell the menu acts on and the board around the operations.
struct THost
{
    std::function<QString()> PressedWorkerNumber;
    std::function<QString()> PressedHeadShipId;
    // The headship's name of the pressed row (without the sex of a split block).
    std::function<QString()> PressedHeadShipName;
    std::function<bool()> CheckShop;
    std::function<QWidget*()> Owner;
    // Adds a line to the board's note pad.
    std::function<void(const QString& aLine)> AddNote;
};

} // namespace WorkerOutLeaveWatch

class TWorkerOutLeaveWatch
{
public:
    TWorkerOutLeaveWatch(TRoomStateBoardLogic& aLogic, QueueCommands::IQueueBoard& aBoard,
                         QueueCommands::TQueueOperations& aOps, WorkerOutLeaveWatch::THost aHost);

    // One technician going out or coming back; false when nothing was recorded.
    bool WorkerOutOrBack(const QString& aNumber, const QString& aScheduleId, bool aGoingOut);
    // Every technician of a shift.
    bool WorkerOutOrBackBySchedule(const QString& aScheduleId, bool aGoingOut);
    // The leave editor for a new leave of the technician, then the board reloads.
    void OpenWorkerLeave(const QString& aArchivesId);
    // Ends the technician's one open leave in the leave editor; refuses none or several.
    void EndWorkerLeave(const QString& aNumber);
    // The watch items: one technician on or off watch, his headship or everyone off.
    void ChangeTheWatch(bool aOnDuty, bool aByHeadship, bool aAll);
    // Speaks the technicians on watch and notes them on the board's note pad.
    void SpeakTheWatch();

    // Adds the submenus "外出", "请假" and "值班" to the queue menu through aAddItem (menu,
    // name, caption, action), which registers each item with the panel; aRegister registers
    // the hidden submenu "外出" itself (pmmiWorkerQueueOutMenu); aNeedsWindow keeps an item
    // off while its window is absent.
    using TAddItem = std::function<QAction*(QMenu* aMenu, const QString& aName,
                                            const QString& aCaption, std::function<void()> aRun)>;
    using TNeedsWindow = std::function<void(QAction* aItem, std::function<bool()> aPresent)>;
    void BuildMenus(QMenu* aQueueMenu, const TAddItem& aAddItem,
                    const std::function<void(QAction*)>& aRegister,
                    const TNeedsWindow& aNeedsWindow = {});

    // How the windows opened here are shown; modal dialogs when empty. Tests answer them.
    std::function<void(QWidget& aWindow)> ShowModal;

    TClientDataSet cdsAttendance;

private:
    // The menu's "外出" items: the pressed technician's shift, with the item's refusal.
    void menuOutOrBack(bool aBySchedule, bool aGoingOut);
    bool saveAttendance();
    void showModal(QWidget* aWindow);

    TRoomStateBoardLogic& m_logic;
    QueueCommands::IQueueBoard& m_board;
    QueueCommands::TQueueOperations& m_ops;
    WorkerOutLeaveWatch::THost m_host;
};
