#pragma once

#include "BoardWindowsGateway.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QWidget;
class IRoomTileHost;

// Moving bills from the board: the tile menu's transfer and split items, the group button,
// and a tile dragged onto another tile (left button: transfer, or change of room or hand tag
// onto a tile without bills, or a split; any other button: grouping). The dialogs come from
// the form registry and are shown modally; the refresh timer is off while one runs. Lives
// with its board; every drop clears the drag state, whatever happens.
class TRoomTileDrop : public QObject
{
    Q_OBJECT
public:
    explicit TRoomTileDrop(IRoomTileHost& aBoard);
    ~TRoomTileDrop() override;

    // How the dialogs are shown; a dialog's exec() when empty. Tests answer them.
    std::function<void(QWidget& aWindow)> ShowModal;

    // The caption of the tile under the drop.
    QString FToShowID;

    void pmmiTurnReceiveClick();
    void pmmiDisconnectReceiveClick();
    void btnGroupClick();

    // A tile dropped on tile aIndex of the list (-1: beside the tiles).
    void lvRoomDragDrop(int aIndex);
    // The drop by the captions of both tiles, and by the tiles' own records.
    void DropTileByShowID();
    void DropTileOnTile(int aFromIndex, int aToIndex);

    // What a dragged tile carries: its caption.
    static const QString& TileMime();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    bool isRoom() const;
    bool isClassic() const;
    // After a transfer, split or grouping window closed: the board's way of reloading.
    void afterDialog();
    void refreshItems();
    void startDrag(int aIndex);
    void clearDrag();
    void dropOnTile(const QString& aFromID, const QString& aToID);
    void changeRoomOrHandBrand(const QString& aFromID, const QString& aToID);
    // The dialogs of a drop: true when one was shown and the board is still there.
    bool openTransfer(const QString& aFromID, const QString& aToID);
    bool openSplit(const QString& aFromID, const QString& aToID);
    bool openGrouping(const QString& aFromID, const QString& aToID);
    // Shows a window of another area modally with the refresh timer off and frees it; false
    // when the window is not part of the station or the board went meanwhile.
    bool runWindow(TBoardWindow aWindow, const TBoardWindowPreset& aPreset,
                   const std::function<void(QWidget&)>& aPrepare);
    auto clearGuard();

    IRoomTileHost& B;
    bool m_dragging = false;
    bool m_dropPending = false;
    QPoint m_pressPos;
};
