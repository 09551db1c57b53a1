#pragma once

#include "BoardWindowsGateway.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QDialog;
class IRoomTileHost;
class TConsoleCenterForm;

// The board's commands to the rooms' devices, the locks and the hand tags: audio, hurrying,
// the smart switches, the central console, the door locks, hand-tag locking, the cabinet
// cards, the guest position and issuing / collecting hand tags. Lives with its board and
// takes over the tile menu's items of these commands; every command that switches the
// refresh timer off gives it back on every way out.
class TRoomDeviceCommands : public QObject
{
    Q_OBJECT
public:
    explicit TRoomDeviceCommands(IRoomTileHost& aBoard);
    ~TRoomDeviceCommands() override;

    // How the modal windows of the commands are shown; tests answer them.
    std::function<void(QDialog& aDialog)> ShowModal;

    void pmiRoomAudioMutingClick();
    void pmiRoomHanstenClick();
    // A switch item of "智能开关控制" (by its name and caption).
    void pmmiKivSwitchClick(QAction* aItem);
    void pmiSpecialSwitchStateClick();
    void N27Click() { ShowConsole(0); }
    void N28Click() { ShowConsole(1); }
    void pmmiBangWeiOpenClick() { BangWeiCommand(true); }
    void pmmiBangWeiNormalClick() { BangWeiCommand(false); }
    void pmmiHandBrandLockingClick() { HandBrandLockCommand(true); }
    void pmmiHandBrandCanceLockingClick() { HandBrandLockCommand(false); }
    void pmmiIssuingCardsClick();
    void pmmiCollectCardsClick();
    // "锁柜买单": the board reads a cabinet card and checks its hand tag out.
    void pmmiCheckoutByCabinetLockClick();
    void pmmiCoustorSeatClick();
    void N29Click();

    // The central console window while it is open.
    TConsoleCenterForm* ConsoleCenter() const;

private:
    void menuPopup();
    bool isRoom() const;
    bool hasTile() const;
    QString caption() const;
    QString selectedID() const;
    void ShowConsole(int aMode);
    void BangWeiCommand(bool aOpen);
    void HandBrandLockCommand(bool aLock);
    void showModal(QDialog& aDialog);
    // A bill query window of another part of the station, modally, when it is there.
    void showQueryWindow(TBoardWindow aWindow);

    IRoomTileHost& B;
    QPointer<TConsoleCenterForm> m_console;
};
