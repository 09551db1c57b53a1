/*
 * Turns a tile dragged onto another tile of the board into a grouping, a transfer, a change of
 * room or hand tag, or a split. The source of a drag stands in the board's TileActions
 * (BeginDragItem, FFromShowID) before the drop, and the target's caption is kept in FToShowID. The
 * event filter queues a drop until the drag's own loop has ended; lvRoomDragDrop then finds the
 * two IDs by index or by caption, and dropOnTile chooses the action from the open bills on either
 * side. The windows run through runWindow, whose false result means that the board must not be
 * touched any more.
 */
#include "RoomTileDrop.h"
#include "BoardDropWindows.h"

#include "RoomStateBoardLogic.h"
#include "RoomDrawData.h"
#include "RoomStateBoardLogic.h"
#include "RoomTileHost.h"
#include "RoomTileActions.h"
#include "TileList.h"

#include "AppInfo.h"
#include "Exception.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "Kiv.Cash.Behavior.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The part of a window a drop talks to; a window without it is logged, not raised.
template <typename Part> Part* rdpPart(QWidget& aWindow, const char16_t* aMethod)
{
    // The part need not be related to QWidget; the cast looks at the real class of the window, so
    // it finds a part inherited beside the widget. Callers have to expect null and then leave the
    // window as it opened.
    auto* part = dynamic_cast<Part*>(&aWindow);
    if (!part)
        LogInfo(QString::fromLatin1(aWindow.metaObject()->className()) + u" 没有方法 "_s +
                QString::fromUtf16(aMethod));
    return part;
}

// The words of a drop; the classic board has its own.
struct TDropTexts
{
    QString NoTransferInPrepayment;
    QString NoTransferRight;
    QString AskTransfer;
    QString AskChange;
    QString NoSplitInPrepayment;
    QString ChangeFailed;
};

const TDropTexts& rdpTexts(bool aClassic)
{
    // Both sets are filled by position, so a field added to or moved in TDropTexts has to change
    // in both lists at the same place.
    static const TDropTexts filter{u"预付款模式不允许转单!"_s, u"没有【转单】权限！"_s,
                                   u"确定转单操作吗？"_s,      u" 请选择操作！"_s,
                                   u"预付款模式不允许拆单!"_s, u"修改接待信息出错！"_s};
    static const TDropTexts classic{u"没有【转单】权限! "_s,     u"没有【转单】权限! "_s,
                                    u"确定转单操作吗? "_s,       u" 请选择操作! "_s,
                                    u"预付款模式不允许拆单! "_s, u"修改接待信息出错! "_s};
    // The sets are static, so the reference stays valid after the call and a caller may hold it
    // while a message box is open.
    return aClassic ? classic : filter;
}

QString rdpQuoted(const QStringList& aIDs)
{
    // Two IDs give two quoted values with a comma and no space between them; an empty list gives
    // an empty string.
    QStringList out;
    for (const QString& id : aIDs)
        out << TRoomStateBoardLogic::QuotedStr(id);
    return out.join(u',');
}

} // namespace

// The format marks a drag as one of the board's own tiles: startDrag sets it, and the event filter
// leaves drags without it to the list.
const QString& TRoomTileDrop::TileMime()
{
    static const QString mime = u"application/x-kiv-room-tile"_s;
    return mime;
}

// The board's window is the QObject parent, so this object goes with it. TileActions and TileList
// must already exist, as the constructor uses them at once.
TRoomTileDrop::TRoomTileDrop(IRoomTileHost& aBoard) : QObject(&aBoard.Window()), B(aBoard)
{
    TRoomTileActions& actions = B.TileActions();
    const std::pair<const char16_t*, void (TRoomTileDrop::*)()> items[] = {
        {u"pmmiTurnReceive", &TRoomTileDrop::pmmiTurnReceiveClick},
        {u"pmmiDisconnectReceive", &TRoomTileDrop::pmmiDisconnectReceiveClick},
    };
    for (const auto& [name, handler] : items) {
        // An item that the menu doesn't have is skipped. The handler is captured by value because
        // the table ends with the constructor.
        if (QAction* a = actions.Item(QString::fromUtf16(name)))
            guardedConnect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }
    if (QPushButton* group = B.GroupButton())
        guardedConnect(group, &QPushButton::clicked, this, &TRoomTileDrop::btnGroupClick);
    // The group button doesn't wait for the menu to open, so the enabling is done once here as
    // well.
    refreshItems();
    if (QMenu* menu = actions.pmFunction()) {
        // After the board's own enabling, which runs first.
        guardedConnect(menu, &QMenu::aboutToShow, this, &TRoomTileDrop::refreshItems);
    }
    TTileList* list = B.TileList();
    list->viewport()->installEventFilter(this);
    // The list reports the drag of any tile; it only counts when it is the tile recorded as
    // BeginDragItem and the board is in its dragging state.
    guardedConnect(list, &TTileList::dragStarted, this, [this](int aIndex) {
        if (B.IsDraging() && B.TileActions().BeginDragItem == aIndex)
            startDrag(aIndex);
    });
}

TRoomTileDrop::~TRoomTileDrop() = default;

bool TRoomTileDrop::isRoom() const
{
    return B.TileActions().IsRoomShown();
}

bool TRoomTileDrop::isClassic() const
{
    return B.TileActions().IsClassic();
}

void TRoomTileDrop::afterDialog()
{
    // The classic board waits for the stations' notice; the filter board reads at once.
    if (isClassic())
        TRoomRuleClient().AsyncNotifyGenerateRoom(B.FCurShopId());
    else
        B.RefreshRoomState();
}

// Runs before the menu shows and also from dropOnTile, which takes the enabled flag of the two
// items as the user's permission. A drop can come without the menu ever having opened, so the
// flags would be stale without that call.
void TRoomTileDrop::refreshItems()
{
    // An item is on when its window is part of the station and the user holds its right.
    const auto hasRight = [](int aRight) { return HasRight(aRight); };
    TRoomTileActions& actions = B.TileActions();
    for (const auto& [name, window] :
         {std::pair{u"pmmiTurnReceive"_s, TBoardWindow::ReceiveChange},
          std::pair{u"pmmiDisconnectReceive"_s, TBoardWindow::DisconnectReceive}}) {
        if (QAction* a = actions.Item(name))
            a->setEnabled(TBoardWindowsGateway::Has(window) &&
                          TRoomStateBoardLogic::ControlAllowed(name, hasRight));
    }
    if (QPushButton* group = B.GroupButton())
        group->setEnabled(TBoardWindowsGateway::Has(TBoardWindow::Group));
}

// True means that the window was opened and the board still exists, not that the user confirmed
// anything. False means that no window was created or that the board went meanwhile; callers then
// return without touching B or their own members.
bool TRoomTileDrop::runWindow(TBoardWindow aWindow, const TBoardWindowPreset& aPreset,
                              const std::function<void(QWidget&)>& aPrepare)
{
    QPointer<QWidget> form = TBoardWindowsGateway::Create(aWindow, &B.Window(), aPreset);
    if (!form)
        return false;
    // The board may go while its dialog runs (the station closing): nothing of it is
    // touched afterwards then.
    QPointer<QWidget> board(&B.Window());
    // Held weakly because the timer may be deleted while the window runs; the guard below checks
    // it again before starting it.
    QPointer<QTimer> timer = B.RefreshTimer();
    const bool autoRefresh = B.IsAutoRefresh();
    timer->stop();
    // Runs on each way out, an exception included, and must stay below the variables it captures
    // by reference. A timer of a board without auto refresh stays stopped.
    const auto back = qScopeGuard([&] {
        if (timer && autoRefresh)
            timer->start();
        delete form.data();
    });
    aPrepare(*form);
    // ShowModal, when set, takes the place of exec(), also for a window that is no dialog.
    if (ShowModal) {
        ShowModal(*form);
    } else if (auto* dialog = qobject_cast<QDialog*>(form.data())) {
        dialog->exec();
    } else {
        // A window that is no dialog cannot wait; it stays until it is closed.
        form->setWindowModality(Qt::ApplicationModal);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        // The window now deletes itself on closing, so the pointer is emptied to keep the guard
        // from deleting it while it is shown. In this case the function returns at once, and the
        // timer restarts with the window still open.
        form = nullptr;
    }
    return !board.isNull();
}

void TRoomTileDrop::pmmiTurnReceiveClick()
{
    const bool room = isRoom();
    const QString caption = B.TileActions().Caption();
    // The menu hands over the tile's caption, where openTransfer hands over an ID. The number is 1
    // for a room and 0 for a hand tag here, but 2 and 1 for the split window; neither pair is the
    // 1 and 2 used as type in the bill calls.
    if (!runWindow(TBoardWindow::ReceiveChange, {room, caption, room ? 1 : 0, {}}, [](QWidget&) {}))
        return;
    TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
}

void TRoomTileDrop::pmmiDisconnectReceiveClick()
{
    const bool room = isRoom();
    const QString caption = B.TileActions().Caption();
    if (!runWindow(TBoardWindow::DisconnectReceive, {room, caption, room ? 2 : 1, {}},
                   [](QWidget&) {}))
        return;
    // Reached only while the board exists, since runWindow returned true.
    B.LoadDataSource();
}

void TRoomTileDrop::btnGroupClick()
{
    if (runWindow(TBoardWindow::Group, {}, [](QWidget&) {}))
        TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
}

// Blocks in the drag's nested event loop until the tile is let go. m_dragging keeps a second drag
// from starting meanwhile, whether from the list's signal or from a mouse move.
void TRoomTileDrop::startDrag(int aIndex)
{
    const TRoomDrawData* d = B.TileData(aIndex);
    if (!d || m_dragging)
        return;
    QPointer<TRoomTileDrop> self(this);
    m_dragging = true;
    m_dropPending = false;
    auto* mime = new QMimeData;
    // The caption only gives the format some content. The drop takes its source from BeginDragItem
    // and FFromShowID, so these must stay set until it has run.
    mime->setData(TileMime(), d->Caption.toUtf8());
    auto* drag = new QDrag(B.TileList());
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    // The board may have been destroyed inside exec, and then no member may be written.
    if (!self)
        return;
    m_dragging = false;
    // A drag let go anywhere but on the tiles leaves no drag behind; a drop clears it when
    // it has run.
    if (!m_dropPending)
        clearDrag();
}

// Clears the drag state when the caller ends, unless the board went meanwhile.
auto TRoomTileDrop::clearGuard()
{
    // The return type is deduced, so this definition has to stand above its callers. Guards may be
    // nested, as in lvRoomDragDrop and the method it calls, because clearing twice has the same
    // effect as once.
    return qScopeGuard([self = QPointer<TRoomTileDrop>(this)] {
        if (self)
            self->clearDrag();
    });
}

// An index of -1 makes the later tests for a source tile fail. FFromShowID is left as it is, so it
// alone doesn't show that a drag is running.
void TRoomTileDrop::clearDrag()
{
    B.SetDraging(false);
    B.TileActions().BeginDragItem = -1;
}

// Returning true keeps an event from the list. That happens only for drags in the board's own
// format; mouse events are watched and passed on.
bool TRoomTileDrop::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched != B.TileList()->viewport())
        return QObject::eventFilter(aWatched, aEvent);
    switch (aEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Enter and move events both derive from QDropEvent, so one cast serves them. Both have to
        // be accepted, or Qt would not deliver the drop.
        auto* e = static_cast<QDropEvent*>(aEvent);
        if (!e->mimeData()->hasFormat(TileMime()))
            break;
        e->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(aEvent);
        if (!e->mimeData()->hasFormat(TileMime()))
            break;
        e->acceptProposedAction();
        // The position is relative to the viewport, as indexAt needs it. A negative index is
        // passed on, and lvRoomDragDrop treats it as no target.
        const int index = B.TileList()->indexAt(e->position().toPoint());
        // Set before the drag's exec returns, so that startDrag sees it and leaves the source tile
        // in place for the queued call. As this object is the context of that call, Qt discards it
        // if the object is destroyed first.
        m_dropPending = true;
        // The drag's own loop ends first; the questions and dialogs come after it.
        QMetaObject::invokeMethod(
            this,
            [this, index] {
                m_dropPending = false;
                runGuarded(u"TRoomStateWithFilterForm.lvRoomDragDrop"_s,
                           [&] { lvRoomDragDrop(index); });
            },
            Qt::QueuedConnection);
        return true;
    }
    case QEvent::MouseButtonPress:
        m_pressPos = static_cast<QMouseEvent*>(aEvent)->position().toPoint();
        break;
    case QEvent::MouseMove: {
        // The list starts a drag of the left button itself; a grouping drag starts here.
        auto* e = static_cast<QMouseEvent*>(aEvent);
        // True when a button other than the left is held, even together with the left.
        const bool otherButton =
            (e->buttons() & ~Qt::MouseButtons(Qt::LeftButton)) != Qt::NoButton;
        const int from = B.TileActions().BeginDragItem;
        // The distance is the sum of both axes from the press point: with a start distance of 10,
        // a press at (100,100) and a move to (106,104) give 6 + 4 = 10 and start the drag.
        if (otherButton && !m_dragging && B.IsDraging() && B.TileActions().IsJoin &&
            from >= 0 &&
            (e->position().toPoint() - m_pressPos).manhattanLength() >=
                QApplication::startDragDistance())
            runGuarded(u"TRoomStateWithFilterForm.lvRoomStartDrag"_s,
                       [&] { startDrag(from); });
        break;
    }
    case QEvent::MouseButtonRelease:
        // A plain click ends the drag state here. While a drag runs or a drop is queued, the state
        // is still needed and is cleared by startDrag or by the drop.
        if (!m_dragging && !m_dropPending)
            clearDrag();
        break;
    default:
        break;
    }
    return QObject::eventFilter(aWatched, aEvent);
}

void TRoomTileDrop::lvRoomDragDrop(int aIndex)
{
    // Taken first, so that each early return below also ends the drag.
    const auto clear = clearGuard();
    if (!B.CheckShop())
        return;
    const TRoomDrawData* to = aIndex >= 0 ? B.TileData(aIndex) : nullptr;
    if (!to)
        return;
    B.TileList()->setCurrentIndex(aIndex);
    // Has to be set before either drop method runs: DropTileByShowID searches by it, and the
    // questions, the remark and the window titles show it.
    FToShowID = to->Caption;
    const int from = B.TileActions().BeginDragItem;
    if (!B.IsDraging() || from < 0)
        return;
    // The classic board goes by index whatever the parameter says; the filter board does so only
    // with EnableOptimizationDraw, and otherwise searches its rows by caption.
    if (isClassic() || gShopWorkerQueueParameter.EnableOptimizationDraw)
        DropTileOnTile(from, aIndex);
    else
        DropTileByShowID();
}

void TRoomTileDrop::DropTileByShowID()
{
    const auto clear = clearGuard();
    const QString from = B.TileActions().FFromShowID;
    if (from.isEmpty() || FToShowID.isEmpty())
        return;
    TClientDataSet& rows = isRoom() ? B.Logic().cdsRoom : B.Logic().cdsHandBrand;
    if (!rows.Active())
        return;
    const QString key = isRoom() ? u"F_ROOMSHOWID"_s : u"F_SHOWID"_s;
    const QString id = isRoom() ? u"F_ROOMID"_s : u"F_ID"_s;
    TClientDataSet look;
    // The search runs on a cursor of its own, so the current row of the board's data set doesn't
    // move.
    look.CloneCursor(&rows, true);
    const OleVariant f = look.Lookup(key, {OleVariant(from)}, id);
    const OleVariant t = look.Lookup(key, {OleVariant(FToShowID)}, id);
    // A caption that no longer has a row ends the drop without a message.
    if (f.isNull() || t.isNull())
        return;
    dropOnTile(f.toString(), t.toString());
}

void TRoomTileDrop::DropTileOnTile(int aFromIndex, int aToIndex)
{
    const auto clear = clearGuard();
    // The data is fetched again by index, and either tile may be gone, in which case nothing
    // happens.
    const TRoomDrawData* from = B.TileData(aFromIndex);
    const TRoomDrawData* to = B.TileData(aToIndex);
    if (!from || !to)
        return;
    if (from->Caption == to->Caption) {
        // The classic board tells the stations of a tile dropped back on itself.
        if (isClassic())
            TRoomRuleClient().AsyncNotifyGenerateRoom(B.FCurShopId());
        return;
    }
    if (isRoom())
        dropOnTile(from->RoomID, to->RoomID);
    else
        dropOnTile(from->HandBrandID, to->HandBrandID);
}

// The choice depends on open bills and on IsJoin. A target with bills means grouping when joining
// and transfer otherwise; a target without bills means a change or a split, and nothing when
// joining. Grouping isn't held back by the prepayment mode or the transfer right.
void TRoomTileDrop::dropOnTile(const QString& aFromID, const QString& aToID)
{
    if (aFromID.isEmpty() || aFromID == aToID)
        return;
    const bool room = isRoom();
    const int type = room ? 1 : 2;
    const QString label = room ? u"房间:"_s : u"手牌:"_s;
    const QString fromShow = B.TileActions().FFromShowID;
    const TDropTexts& texts = rdpTexts(isClassic());
    TReceiveRuleClient receives;
    const bool fromBills = receives.CheckNotCheckOutByPriorType(B.FCurShopId(), aFromID, type);
    const bool toBills = receives.CheckNotCheckOutByPriorType(B.FCurShopId(), aToID, type);
    // The server has no open bill for the source, so what the board shows is out of date; it is
    // read again and nothing is asked.
    if (!fromBills) {
        B.RefreshRoomState();
        return;
    }
    const QString move = u"【"_s + label + fromShow + u"】->【"_s + label + FToShowID + u'】';
    const bool join = B.TileActions().IsJoin;
    if (toBills) {
        if (join) {
            if (openGrouping(aFromID, aToID))
                afterDialog();
            return;
        }
        if (gShopWorkerQueueParameter.IsUseVODMode) {
            MsgBox(texts.NoTransferInPrepayment, MB::ICONINFORMATION);
            return;
        }
        refreshItems();
        QAction* transfer = B.TileActions().Item(u"pmmiTurnReceive"_s);
        if (!transfer || !transfer->isEnabled()) {
            MsgBox(texts.NoTransferRight, MB::ICONINFORMATION);
            return;
        }
        // The second button is the default, so pressing Enter at once does not transfer. Any
        // answer but yes leaves the bills alone.
        if (MsgBox(move + u'\r' + texts.AskTransfer,
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return;
        if (openTransfer(aFromID, aToID))
            afterDialog();
        return;
    }
    if (join)
        return;
    // Onto a tile without bills: change the room or hand tag, split, or nothing.
    refreshItems();
    const bool changeAllowed = HasRight(room ? 164 : 165);
    QAction* split = B.TileActions().Item(u"pmmiDisconnectReceive"_s);
    const bool splitAllowed = split && split->isEnabled();
    // Yes is relabelled as the change and No as the split, each enabled by its own right. The
    // default is the third button, Cancel, which matches neither branch below and so changes
    // nothing.
    const int answer = MsgBox(move + u'\r' + texts.AskChange, msgBoxCaption(),
                              MB::YESNOCANCEL | MB::ICONINFORMATION | MB::DEFBUTTON3,
                              {{IDYES, room ? u"换房间(&E)"_s : u"换手牌(&E)"_s, changeAllowed},
                               {IDNO, u"拆单(&D)"_s, splitAllowed}});
    if (answer == IDYES && changeAllowed) {
        changeRoomOrHandBrand(aFromID, aToID);
        // Runs after a failed change too, so the board shows what the server really holds.
        B.RefreshRoomState();
    } else if (answer == IDNO && splitAllowed) {
        if (gShopWorkerQueueParameter.IsUseVODMode) {
            MsgBox(texts.NoSplitInPrepayment, MB::ICONINFORMATION);
            return;
        }
        if (openSplit(aFromID, aToID))
            afterDialog();
    }
}

void TRoomTileDrop::changeRoomOrHandBrand(const QString& aFromID, const QString& aToID)
{
    const bool room = isRoom();
    const bool classic = isClassic();
    const int type = room ? 1 : 2;
    const QString fromShow = B.TileActions().FFromShowID;
    const QString remark = u" 换房间/手牌  【"_s + fromShow + u"】->【"_s + FToShowID + u'】';
    TReceiveRuleClient receives;
    // The journal rows travel with the change: the server stores the move, both rooms' (or
    // tags') states and the rows in one transaction, or none of them.
    OleVariant journal;
    // Without data upload the journal stays an empty variant and the bills are not read here.
    if (gSystemParameter.IsDataUpLoad) {
        TClientDataSet bills;
        bills.SetData(receives.GetNotCheckOutByPriorType(B.FCurShopId(), aFromID, type));
        // The bills may have been closed since dropOnTile asked; then the change is given up
        // before anything is stored.
        if (!bills.Active() || bills.IsEmpty())
            return;
        // Start comes before the rows, and TakePending after the loop collects them, one row for
        // each open bill, to be sent with the change.
        TKivLog::Start();
        const QString kind = room ? u"换房间"_s : u"换手牌"_s;
        const QString text = u' ' + kind + u'【' + fromShow + u"】->【"_s + FToShowID + u'】';
        for (bills.First(); !bills.Eof(); bills.Next()) {
            const QString id = bills.FieldByName(u"F_ID"_s)->AsString();
            // The new name stands fourth in the list for a room and fifth for a hand tag, and only
            // a room also passes its old name in a second list. The empty strings hold the places
            // and can't be dropped.
            if (room)
                TKivLog::CreateDataUploadLog(u"T_RECEIVE"_s, id, kind, text,
                                             {QString(), id, QString(), FToShowID},
                                             {QString(), fromShow});
            else
                TKivLog::CreateDataUploadLog(u"T_RECEIVE"_s, id, kind, text,
                                             {QString(), id, QString(), QString(), FToShowID});
        }
        journal = TKivLog::TakePending();
    }
    // The filter board leaves a vacated room checked out; the classic board as the shop says.
    const bool checkedOut = !classic || !gShopWorkerQueueParameter.IsChangeRoomEmptyRoom;
    // The flag for a vacated room is true on the filter board whatever the parameter says; on the
    // classic board IsChangeRoomEmptyRoom turns it to false.
    if (!receives.UpdateNotCheckOutIdByType(B.FCurShopId(), aFromID, aToID, remark, type,
                                            checkedOut, journal)) {
        MsgBox(rdpTexts(classic).ChangeFailed, MB::ICONINFORMATION);
        return;
    }
    // Comes only after the server has stored the move. A change of hand tag sends none of these
    // notices.
    if (room) {
        TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
        // The room left behind is to be cleaned.
        TCashAssistBehavior::RoomDepurate(aFromID, fromShow);
        // The classic board sends the target's ID alone and unquoted; the filter board sends both
        // IDs, quoted and separated by a comma.
        TKivService::SendUpdateRoomStateToSmart(classic ? aToID : rdpQuoted({aFromID, aToID}));
        TKivService::PlayVoice(gShopWorkerQueueParameter.ChangeRoom, fromShow, FToShowID, QString(),
                               QString(), true, 0);
    }
}

bool TRoomTileDrop::openTransfer(const QString& aFromID, const QString& aToID)
{
    const bool room = isRoom();
    const QString fromShow = B.TileActions().FFromShowID;
    const QString toShow = FToShowID;
    return runWindow(TBoardWindow::ReceiveChange, {room, aFromID, room ? 1 : 0, {}},
                     [&](QWidget& aForm) {
                         // A window without this part still opens, with only the preset filled in.
                         auto* transfer = rdpPart<IBoardTransferWindow>(aForm, u"edtInIdExit");
                         if (!transfer)
                             return;
                         // The target box holds the ID while edtInIdExit runs and gets the caption
                         // only afterwards. Setting the captions first would make that method run
                         // on a shown name in place of an ID.
                         transfer->SetTargetBox(aToID);
                         transfer->edtInIdExit();
                         transfer->SetSourceBox(fromShow);
                         transfer->SetTargetBox(toShow);
                     });
}

bool TRoomTileDrop::openSplit(const QString& aFromID, const QString& aToID)
{
    const bool room = isRoom();
    return runWindow(
        TBoardWindow::DisconnectReceive, {room, aFromID, room ? 2 : 1, {}}, [&](QWidget& aForm) {
            // Just one of the two arguments is filled: the first for a room, the second for a hand
            // tag.
            if (auto* split = rdpPart<IBoardSplitWindow>(aForm, u"SetNewReceiveTarget"))
                split->SetNewReceiveTarget(room ? aToID : QString(), room ? QString() : aToID);
        });
}

bool TRoomTileDrop::openGrouping(const QString& aFromID, const QString& aToID)
{
    const bool room = isRoom();
    const int type = room ? 1 : 2;
    const QString label = room ? u"【房间:"_s : u"【手牌:"_s;
    // For rooms 101 and 102 the title reads 【房间:101】-> 【房间:102】操作组团.
    const QString caption = label + B.TileActions().FFromShowID + u"】->"_s + u' ' + label +
                            FToShowID + u"】操作组团"_s;
    const QString selected = B.TileActions().Caption();
    return runWindow(TBoardWindow::CombinationReceive, {}, [&](QWidget& aForm) {
        aForm.setWindowTitle(caption);
        if (auto* grouping = rdpPart<IBoardGroupingWindow>(aForm, u"AddReceive")) {
            // Source and target are both added before the join ID is made for the selected tile,
            // and all three calls use the same type, 1 for rooms and 2 for hand tags.
            grouping->AddReceive(aFromID, type);
            grouping->AddReceive(aToID, type);
            grouping->CreateNewJoinID(selected, type);
        }
    });
}
