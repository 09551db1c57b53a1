/*
 * Turns mouse and drag events on the tile list, and double clicks on the note pad, into board
 * actions. The event filter sends a press to lvRoomMouseDown, which marks the tile's group and may
 * arm a drag, and a release to lvRoomClick, which may show the reservation hint. Selection and
 * click share IsBusy: whichever runs first while it is set filters the bills and clears it.
 * Technicians dragged from the queue are recognised by their mime type and handed to the dispatch
 * helper.
 */
#include "RoomTileActions.h"
#include "RoomTileActionsParts.h"
#include "BoardReminders.h"
#include "StateHintFrm.h"

#include "RoomDrawData.h"
#include "RoomStateBoardLogic.h"
#include "RoomTileHost.h"
#include "RoomTileDispatch.h"
#include "RoomTileStates.h"
#include "TileList.h"

#include "AppInfo.h"
#include "CheckoutGateway.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "HandBrandSwitchRoutines.h"
#include "MessageBox.h"
#include "OrderEntryGateway.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QRadioButton>
#include <QTimer>

#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

void TRoomTileActions::lvRoomSelectItem(int aIndex)
{
    // Null for index -1, so clearing the selection skips the hand-tag check and still reaches the
    // filter step below.
    const TRoomDrawData* d = B.TileData(aIndex);
    if (gShopWorkerQueueParameter.EnableHandBrandActivate && d && d->IsHandBrand &&
        !d->Activated) {
        // A hand tag that was never handed out cannot be chosen.
        B.TileList()->setCurrentIndex(-1);
        // Leaves before IsBusy is touched: a refused tag neither filters the bills nor uses up the
        // flag.
        return;
    }
    if (IsBusy)
        B.FilterConsumeState();
    IsBusy = false;
}

void TRoomTileActions::lvRoomClick()
{
    HideStateHinTForm();
    if (!hasTile())
        return;
    if (IsBusy)
        B.FilterConsumeState();
    IsBusy = false;
    // The record is fetched after FilterConsumeState, so no pointer from before that call is used.
    const TRoomDrawData* d = B.TileData(B.TileList()->currentIndex());
    bool reserved = false;
    if (gShopWorkerQueueParameter.EnableOptimizationDraw) {
        reserved = !d->DEstineInfo.isEmpty();
    } else {
        // Without the optimized drawing the reservation is read from the room rows. An inactive
        // data set or a caption that is not found counts as not reserved, so a hand tag gets no
        // hint unless a room has its caption.
        TClientDataSet& rooms = B.Logic().cdsRoom;
        reserved = rooms.Active() && rooms.Locate(u"F_ROOMSHOWID"_s, OleVariant(d->Caption)) &&
                   !rooms.FieldByName(u"F_DESTINEINFO"_s)->AsString().isEmpty();
    }
    if (!reserved || !ShowStateHint)
        return;
    // Unlike TRoomRefreshPause, this gives back the state the timer really had: a timer that was
    // already stopped stays stopped, whatever the auto-refresh setting.
    const bool running = B.RefreshTimer()->isActive();
    B.RefreshTimer()->stop();
    const auto back = qScopeGuard([this, running] {
        if (running)
            B.RefreshTimer()->start();
    });
    ShowStateHint(d->Caption, 1);
}

void TRoomTileActions::lvRoomDblClick()
{
    if (!hasTile() || caption().isEmpty() || !B.Logic().cdsRoomMune.Active())
        return;
    // No bill or one bill goes to editing; from two on, checkout opens.
    if (TileBills(B.Logic().cdsRoomMune, u"F_ROOMID"_s, caption()).size() < 2)
        bbtnEditClick();
    else
        bbtnCheckOutClick();
}


void TRoomTileActions::lvRoomMouseDown(Qt::MouseButton aButton, int aIndex)
{
    if (aIndex < 0 || !B.Window().isActiveWindow())
        return;
    const TRoomDrawData* d = B.TileData(aIndex);
    if (!d)
        return;
    if (gShopWorkerQueueParameter.EnableOptimizationDraw) {
        // The group is marked before the shop check below, so it also shows while another shop's
        // tiles are on the board; only the drag is refused there.
        B.SetSelectJoinID(d->JoinID);
    } else {
        TClientDataSet& rows = d->IsHandBrand ? B.Logic().cdsHandBrand : B.Logic().cdsRoom;
        const QString key = d->IsHandBrand ? u"F_SHOWID"_s : u"F_ROOMSHOWID"_s;
        if (rows.Active() && rows.Locate(key, OleVariant(d->Caption)))
            B.SetSelectJoinID(rows.FieldByName(u"F_JOINID"_s)->AsString());
    }
    if (B.FCurShopId() != B.ThisShopID())
        return;
    // Swallows one press after the menu opened, so that press does not arm a drag. The flag is
    // cleared here and the next press counts again.
    if (MenuJustOpened) {
        MenuJustOpened = false;
        return;
    }
    if (!B.Logic().cdsRoomMune.Active())
        return;
    const QString field = isRoom() ? u"F_ROOMID"_s : u"F_HANDBRANDID"_s;
    if (TileBills(B.Logic().cdsRoomMune, field, d->Caption).isEmpty())
        return;
    // The button decides what the later drop means: left leaves IsJoin false, any other button
    // makes it a grouping. These fields are set only once the tile is known to have a bill.
    IsJoin = aButton != Qt::LeftButton;
    BeginDragItem = aIndex;
    FFromShowID = d->Caption;
    B.SetDraging(true);
}


bool TRoomTileActions::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (B.NotePad() && aWatched == B.NotePad()->viewport() &&
        aEvent->type() == QEvent::MouseButtonDblClick) {
        const QPoint at = static_cast<QMouseEvent*>(aEvent)->position().toPoint();
        runGuarded(u"TRoomStateWithFilterForm.mmTagDblClick"_s, [&] { mmTagDblClick(at); });
        // Consumed, so the pad's own double-click handling does not replace the whole-line
        // selection with a single word.
        return true;
    }
    if (aWatched == B.TileList()->viewport()) {
        if (aEvent->type() == QEvent::DragEnter || aEvent->type() == QEvent::DragMove) {
            // Drag enter and drag move events derive from QDropEvent in Qt, so one cast serves
            // both.
            auto* e = static_cast<QDropEvent*>(aEvent);
            if (e->mimeData()->hasFormat(rtaQueueWorkerMime())) {
                const bool onTile = B.TileList()->indexAt(e->position().toPoint()) >= 0;
                if (onTile)
                    e->acceptProposedAction();
                else
                    e->ignore();
                // Also returned when refused, so the list cannot accept the technician after all.
                // Drags with other mime data fall through to the code below.
                return true;
            }
        } else if (aEvent->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(aEvent);
            if (e->mimeData()->hasFormat(rtaQueueWorkerMime())) {
                const int index = B.TileList()->indexAt(e->position().toPoint());
                // The payload is three fields parted by tabs, the last one a flag: "a", tab, "b",
                // tab, "1" calls WorkerDropped with a, b and true. Any other number of fields is
                // accepted as a drop but does nothing.
                const QStringList parts =
                    QString::fromUtf8(e->mimeData()->data(rtaQueueWorkerMime())).split(u'\t');
                e->acceptProposedAction();
                if (index >= 0 && parts.size() == 3) {
                    // WorkerDropped is given no tile index, so the target must be made the current
                    // tile first.
                    B.TileList()->setCurrentIndex(index);
                    runGuarded(u"TRoomStateWithFilterForm.lvRoomDragDrop"_s, [this, parts] {
                        m_dispatch->WorkerDropped(parts[0], parts[1], parts[2] == u"1"_s);
                    });
                }
                return true;
            }
        }
        if (aEvent->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(aEvent);
            // Taken from the pointer, because the filter runs before the list handles the press
            // and its current tile may still be the previous one.
            const int index = B.TileList()->indexAt(e->position().toPoint());
            runGuarded(u"TRoomStateWithFilterForm.lvRoomMouseDown"_s,
                       [&] { lvRoomMouseDown(e->button(), index); });
        } else if (aEvent->type() == QEvent::MouseButtonRelease) {
            runGuarded(u"TRoomStateWithFilterForm.lvRoomClick"_s, [this] { lvRoomClick(); });
        }
    }
    return QObject::eventFilter(aWatched, aEvent);
}
