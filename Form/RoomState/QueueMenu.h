#pragma once

#include "BoardWindowsGateway.h"
#include "QueueCommands.h"
#include "QueuePanelHost.h"

#include "ServerOnlineFrm.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class TRoomStateBoardLogic;
class TWorkerQueuePanel;

// The popup menu of the queue grid (pmWorkerQueue): every item with the operation it starts
// on the technician of the last pressed cell, the set-up of the items by the shop's queue
// parameters at creation, and their rights.
class TQueueMenu : public QObject
{
    Q_OBJECT
public:
    explicit TQueueMenu(TWorkerQueuePanel& aPanel);
    ~TQueueMenu() override;

    QMenu* Menu() const { return m_menu; }
    // The item of that name (the submenus as "<first item>Menu"), null when there is none.
    QAction* Item(const QString& aName) const { return m_items.value(aName); }
    // Captions and visibility by the shop's queue parameters, the dispatch pause.
    void InitQueueMenus();
    void ApplyQueueMenuRights();
    // The floating "paused" line while automatic dispatch is paused from this board.
    TServerOnlineForm* PausedLine() const { return m_pausedLine; }

private:
    void build();
    QAction* addItem(QMenu* aMenu, const QString& aName, const QString& aCaption,
                     std::function<void()> aRun);
    // An item that opens a window another part of the station provides, on the technician
    // pressed: disabled while no such window is installed.
    QAction* addWindowItem(QMenu* aMenu, const QString& aName, const QString& aCaption,
                           TBoardWindow aWindow);
    QAction* addWindowItem(QMenu* aMenu, const QString& aName, const QString& aCaption,
                           std::function<QWidget*(QWidget* aOwner)> aCreate,
                           std::function<bool()> aPresent);
    // A window of that kind on the technician pressed, modal where the board waits on it.
    QWidget* createWindow(TBoardWindow aWindow, QWidget* aOwner);
    // The item stays off, whatever its rights, while aPresent says its window is absent.
    void needsWindow(QAction* aItem, std::function<bool()> aPresent);
    void menuState(QueueCommands::TMenuItem aItem, const QString& aState, bool aCancel);
    void menuStateBySchedule(const QString& aState, bool aCancel);
    void menuQueueState(int aCount, const QString& aOperation, const QString& aQueueState);

    TWorkerQueuePanel& P;
    TRoomStateBoardLogic& m_logic;
    const TQueuePanelHost& m_host;
    QMenu* m_menu = nullptr;
    QHash<QString, QAction*> m_items;
    QHash<const QAction*, std::function<bool()>> m_windowPresent;
    // Has no owner, so that it floats over every window; freed on resuming and with the menu.
    QPointer<TServerOnlineForm> m_pausedLine;
};
