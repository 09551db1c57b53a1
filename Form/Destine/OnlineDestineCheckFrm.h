#pragma once

#include "FloatingFrm.h"
#include "OnlineDestineCheckLogic.h"

#include "BackgroundTask.h"

#include <QSet>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class TDataSetGrid;

// The online intake window ("线上预约接单"): a floating tool window over the desk that polls
// the server every 5 seconds for the orders to take, the reservations waiting for their guests
// and the day's completed ones, and takes, refunds or handles them through its logic. Folded
// to its counts after creation; a click on a count unfolds it.
class TOnlineDestineCheckForm : public TFloatingForm
{
    Q_OBJECT
public:
    explicit TOnlineDestineCheckForm(QWidget* parent = nullptr);
    ~TOnlineDestineCheckForm() override;

    TOnlineDestineCheckLogic& logic() { return m_logic; }

    // The online reservation windows into the reservations gateway (start-up).
    static void InstallGateway();
    // The station's one intake window, when it is open.
    static TOnlineDestineCheckForm* Instance();

    // One poll of the three lists (the timer's tick).
    void Timer1Timer();
    // Each list's query in the background; the tick skips a list whose query still runs, a
    // reload (aReload) starts it anew and drops the earlier answer.
    void LoadNotReceiveData(bool aReload = false);
    void LoadNeedHandleData(bool aReload = false);
    void LoadCompleteData(bool aReload = false);
    // "接单" on the order grid's current row.
    bool TakeCurrentOrder();
    // "处理预约" on the waiting grid's current row.
    bool HandleCurrentReservation();
    void FoldForm();
    void UnfoldForm();
    void RefreshShopState();
    void SearchDestine(const QString& aText);
    // Whether a list's query is still running.
    bool IsPolling() const;

    static constexpr int PollInterval = 5000;
    static constexpr const char16_t* OrdersTask = u"线上预约接单";
    static constexpr const char16_t* NeedHandleTask = u"线上预约待处理";
    static constexpr const char16_t* CompleteTask = u"线上预约已完成";

    // A list's new rows as its task brought them: the list, the counts and, for the orders,
    // the automatic take.
    void ShowList(const QString& aTaskName, const OleVariant& aPacket);

protected:
    // A click on a count unfolds the window on that list.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    // One of the day's reservation lists (waiting, handled) read in the background by aQuery
    // over the query date's business day.
    void LoadDayList(const char16_t* aTask, OleVariant (*aQuery)(const QString&, const QString&),
                     bool aReload);
    void buildControls();
    void taskMessage(const TBackgroundTask& aTask, int aId, const QVariant& aValue);
    void taskTerminated(const TBackgroundTask& aTask);
    void showCounts();
    void autoReceiveChanged(bool aOn);
    void voiceChanged(bool aOn);
    void shopStateClicked();
    void showShopState(bool aClosed);
    void loadSettings();
    void saveSettings() const;
    bool focusRow(TDataSetGrid* aGrid, TClientDataSet& aList, const QString& aKey);

    TOnlineDestineCheckLogic m_logic;
    TBackgroundTaskMonitor* m_tasks;
    QTimer* Timer1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QCheckBox* cbAutoReceive;
    QCheckBox* cbVoice;
    QCheckBox* cbShopState;
    QProgressBar* m_activity;
    QPushButton* BitBtn2;
    QDateEdit* dtpStartDate;
    QLineEdit* cxTextEdit1;
    QPushButton* SpeedButton1;
    QTabWidget* pgcMain;
    QWidget* tsOrder;
    QWidget* tsNormal;
    QWidget* tsFinish;
    TDataSetGrid* grdOrders;
    TDataSetGrid* grdNeedHandle;
    TDataSetGrid* grdCompleted;
    QPushButton* m_takeButton = nullptr;   // "接单"
    QPushButton* m_handleButton = nullptr; // "处理预约"
    QWidget* m_unfolded;
    QSet<TDataSetGrid*> m_fitted; // grids whose columns were fitted to their rows
    bool m_folded = false;
};
