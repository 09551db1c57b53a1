#pragma once

#include "BaseFrm.h"

#include "dataset/ClientDataSet.h"

class QAction;
class QMenu;
class QTimer;
class TDataSetGrid;

// What the room-call popup decides about one pending item.
class TPopRoomCallLogic
{
public:
    // The kinds of item the popup acts on (F_TYPE).
    enum ItemType
    {
        RoomCall = 0,
        Reminder = 1,
        AddClockReminder = 3,
        SetFreeOnBoard = 4
    };
    // The reminder kind of CancelrccessRemindState: 2 for a "催单" reminder, else 0.
    static int RemindKind(const QString& aMsg);
    // Completes the item through the server and the relay; false for an item the window
    // does not close itself (type 4), which the user is told about. Raises what the
    // proxies raise.
    static bool Complete(int aType, const QString& aRoomID, const QString& aMsg,
                         const QString& aShopID, const QString& aUserName);
    // Postpones a reminder by aMinutes (a whole number, else "分钟数不合法!" and false).
    static bool Postpone(const QString& aRoomID, const QString& aMsg, const QString& aMinutes);
};

// The small "消息提醒" window in the bottom-right corner of the primary screen: it polls the
// shop's pending room calls and reminders in the background, shows itself exactly while
// there are some, and lets the receptionist complete an item or postpone a reminder.
class TPopRoomCallForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TPopRoomCallForm(QWidget* parent = nullptr);
    ~TPopRoomCallForm() override;

    // Sets the poll interval to aCallHintSec seconds and polls at once.
    Q_INVOKABLE void CheckRoomcall(int aCallHintSec);
    // One tick of the poll timer: starts the poll task unless one runs or the pool
    // reconnects.
    void tmrRoomcallTimer();
    // "完成" and the double click: completes the current item.
    void popeAwokeCommitClick();
    // "延迟": postpones the current reminder.
    void pmmiDelayClick();
    // "延迟" is offered for the current item.
    bool DelayOffered();

    TClientDataSet cdsVRoomCall;
    bool IsReLoadData() const { return FIsReLoadData; }
    QTimer* RoomcallTimer() const { return tmrRoomcall; }
    TDataSetGrid* Grid() const { return cxdbntvPhoneLogBrowse; }
    QMenu* Menu() const { return popMain; }
    QPoint FixedPlace() const { return {FFormLeft, FFormTop}; }

protected:
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    // The grid's current row in cdsVRoomCall; false when the list is empty.
    bool locateCurrent();
    void removeCurrent();
    void loadPacket(const QVariant& aValue);

    QTimer* tmrRoomcall = nullptr;
    TDataSetGrid* cxdbntvPhoneLogBrowse = nullptr;
    QMenu* popMain = nullptr;
    QAction* pmmiDelay = nullptr;
    QAction* popeAwokeCommit = nullptr;
    TBackgroundTask m_poll;
    bool FIsReLoadData = true;
    int FFormLeft = 0;
    int FFormTop = 0;
};
