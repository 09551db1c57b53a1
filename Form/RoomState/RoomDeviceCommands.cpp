/*
 * Hooks the tile menu's device items to handlers that act on the tile selected at the moment of
 * the click. A typical handler checks shop, view and tile, resolves the number on the tile to an
 * ID or code, then calls a rule proxy, sends a remind or switch command, or opens a window. The
 * constructor does the wiring once, and menuPopup enables the items that depend on the view, the
 * tile or an available window again at every opening. After a successful mute or hand-tag lock the
 * shop's room data is asked to be generated anew.
 */
#include "RoomDeviceCommands.h"

#include "BoardDropWindows.h"
#include "HandBrandActivateFrm.h"
#include "RoomDeviceWindows.h"
#include "RoomStateBoardLogic.h"
#include "RoomTileActions.h"
#include "RoomTileHost.h"
#include "TileList.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "GuardedConnect.h"
#include "HandBrandSwitchRoutines.h"
#include "Kiv.Cash.Behavior.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QTimer>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The board's refresh timer is off while one command runs and comes back in the state it
// had, however the command ends.
class TRdcTimerPause
{
public:
    // The running state is read in the initialiser, before the body stops the timer; read
    // afterwards it would be false and the timer would stay off. The timer must not be null.
    explicit TRdcTimerPause(QTimer* aTimer) : m_timer(aTimer), m_wasActive(aTimer->isActive())
    {
        m_timer->stop();
    }
    ~TRdcTimerPause()
    {
        // start() without an argument keeps the timer's interval and counts it from zero, so the
        // next refresh comes a full interval after the command ends.
        if (m_wasActive)
            m_timer->start();
    }
    // A copy would carry its own m_wasActive and restart the timer as soon as it went out of
    // scope, while the command is still running.
    TRdcTimerPause(const TRdcTimerPause&) = delete;
    TRdcTimerPause& operator=(const TRdcTimerPause&) = delete;

private:
    QTimer* m_timer;
    bool m_wasActive;
};

// Returns aField of the first row whose aKeyField has exactly the text aKey. A dataset that is
// absent or closed, an unknown field and a key without a row all give an empty string, so callers
// can't tell them from an empty value.
QString rdcLookup(TClientDataSet* TCdsDSSM::*aMember, const QString& aKeyField,
                  const QString& aKey, const QString& aField)
{
    TClientDataSet* rows = CdsDataSet(aMember);
    if (!rows || !rows->Active() || !rows->FindField(aKeyField) || !rows->FindField(aField))
        return {};
    // The walk runs on a clone, which leaves the current row of the shared dataset where its other
    // users put it.
    TClientDataSet walk;
    walk.CloneCursor(rows, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (walk.FieldByName(aKeyField)->AsString() == aKey)
            return walk.FieldByName(aField)->AsString();
    }
    return {};
}

// The bill query windows the menu opens, by item.
const std::vector<std::pair<QString, TBoardWindow>>& rdcQueryWindows()
{
    // Shared by the constructor, which connects these items, and menuPopup, which enables them
    // again; a new query window needs only a line here.
    static const std::vector<std::pair<QString, TBoardWindow>> windows = {
        {u"pmmiHandbrandOverTime"_s, TBoardWindow::ReceiveOverTime},
        {u"pmmiReceiveLocking"_s, TBoardWindow::ReceiveTimingLocking},
    };
    return windows;
}

// Only an explicit Yes counts as consent; any other result of the box leaves the command undone.
bool rdcAsk(const QString& aText)
{
    return MsgBox(aText, msgBoxCaption(), MB::YESNO | MB::ICONQUESTION) == IDYES;
}

} // namespace

// The board's window becomes the QObject parent and so deletes this object. The board's tile
// actions must exist already, since the items are looked up right here.
TRoomDeviceCommands::TRoomDeviceCommands(IRoomTileHost& aBoard)
    : QObject(&aBoard.Window()), B(aBoard)
{
    TRoomTileActions& actions = B.TileActions();
    // Item names paired with their handlers. The lambda below copies the member pointer, so the
    // table may go away when the constructor ends.
    const std::pair<const char16_t*, void (TRoomDeviceCommands::*)()> items[] = {
        {u"pmiRoomAudioMuting", &TRoomDeviceCommands::pmiRoomAudioMutingClick},
        {u"pmiRoomHansten", &TRoomDeviceCommands::pmiRoomHanstenClick},
        {u"pmiSpecialSwitchState", &TRoomDeviceCommands::pmiSpecialSwitchStateClick},
        {u"N27", &TRoomDeviceCommands::N27Click},
        {u"N28", &TRoomDeviceCommands::N28Click},
        {u"pmmiBangWeiOpen", &TRoomDeviceCommands::pmmiBangWeiOpenClick},
        {u"pmmiBangWeiNormal", &TRoomDeviceCommands::pmmiBangWeiNormalClick},
        {u"pmmiHandBrandLocking", &TRoomDeviceCommands::pmmiHandBrandLockingClick},
        {u"pmmiHandBrandCanceLocking", &TRoomDeviceCommands::pmmiHandBrandCanceLockingClick},
        {u"pmmiIssuingCards", &TRoomDeviceCommands::pmmiIssuingCardsClick},
        {u"pmmiCollectCards", &TRoomDeviceCommands::pmmiCollectCardsClick},
        {u"pmmiCheckoutByCabinetLock", &TRoomDeviceCommands::pmmiCheckoutByCabinetLockClick},
        {u"pmmiCoustorSeat", &TRoomDeviceCommands::pmmiCoustorSeatClick},
        {u"N29", &TRoomDeviceCommands::N29Click},
    };
    for (const auto& [name, handler] : items) {
        // A menu that lacks an item is accepted: the item is skipped and the others are still
        // connected.
        QAction* a = actions.Item(QString::fromUtf16(name));
        if (!a)
            continue;
        // The item is enabled here whatever is selected; handlers that need a room or a tag test
        // for it at the click and return silently when it doesn't fit.
        a->setEnabled(true);
        guardedConnect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }
    for (const auto& [item, window] : rdcQueryWindows()) {
        QAction* a = actions.Item(item);
        if (!a)
            continue;
        a->setEnabled(TBoardWindowsGateway::Has(window));
        guardedConnect(a, &QAction::triggered, this,
                       [this, window] { showQueryWindow(window); });
    }
    if (QMenu* menu = actions.pmFunction()) {
        // After the board's own enabling, which runs first.
        guardedConnect(menu, &QMenu::aboutToShow, this, &TRoomDeviceCommands::menuPopup);
        // The switch items are built afresh at every opening; their triggers reach the top
        // menu.
        guardedConnect(menu, &QMenu::triggered, this, [this](QAction* aItem) {
            // An item that opens a submenu is skipped, because only the entries at the end of a
            // branch carry a switch command. The prefix lets in the numbered items as well as the
            // open-all and close-all ones.
            if (aItem && aItem->objectName().startsWith(u"pmmiSwitch"_s) && !aItem->menu())
                pmmiKivSwitchClick(aItem);
        });
    }
}

TRoomDeviceCommands::~TRoomDeviceCommands() = default;

// Null before the first opening and again once the window has closed, since it deletes itself and
// the QPointer follows.
TConsoleCenterForm* TRoomDeviceCommands::ConsoleCenter() const
{
    return m_console.data();
}

// Runs at each opening because the selected tile and the choice between rooms and hand tags may
// have changed since the last one.
void TRoomDeviceCommands::menuPopup()
{
    TRoomTileActions& actions = B.TileActions();
    if (QAction* console = actions.Item(u"NCenterConsole"_s))
        console->setEnabled(hasTile());
    if (QAction* lock = actions.Item(u"pmmiHandBrandLock"_s))
        lock->setEnabled(!isRoom());
    for (const auto& [item, window] : rdcQueryWindows())
        if (QAction* a = actions.Item(item))
            a->setEnabled(TBoardWindowsGateway::Has(window));
}

// Opens nothing when the gateway has no such window. On the classic board the over-time query is
// also refused, with a message, while its shop parameter is off.
void TRoomDeviceCommands::showQueryWindow(TBoardWindow aWindow)
{
    if (aWindow == TBoardWindow::ReceiveOverTime && B.TileActions().IsClassic() &&
        !gShopWorkerQueueParameter.IsHandBrandOverTime) {
        MsgBox(u"参数 是否启用手牌超时消费 未启用! "_s, MB::ICONINFORMATION);
        return;
    }
    // The pointer owns the window until it is known how it will be shown; a dialog is destroyed on
    // return, after showModal has come back.
    std::unique_ptr<QWidget> form(TBoardWindowsGateway::Create(aWindow, &B.Window()));
    if (!form)
        return;
    // The over-amount query shows the room and hand-tag numbers of its bills from the
    // station's rooms and the board's hand tags.
    if (auto* locking = dynamic_cast<IBoardLockingQueryWindow*>(form.get())) {
        // A closed dataset leaves its variant empty, so the window still opens. The lists are
        // handed over before it is shown.
        OleVariant rooms;
        OleVariant handBrands;
        if (CdsDSSM && CdsDSSM->cdsRoom && CdsDSSM->cdsRoom->Active())
            rooms = CdsDSSM->cdsRoom->Data();
        if (B.Logic().cdsHandBrand.Active())
            handBrands = B.Logic().cdsHandBrand.Data();
        locking->SetShowLists(rooms, handBrands);
    }
    if (auto* dialog = qobject_cast<QDialog*>(form.get())) {
        showModal(*dialog);
    } else {
        // A plain widget has no exec(), so modality is set before show(), where it takes effect.
        // The window then deletes itself on closing, and release() keeps the unique_ptr from
        // destroying it at once.
        form->setWindowModality(Qt::ApplicationModal);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form.release()->show();
    }
}

bool TRoomDeviceCommands::isRoom() const
{
    return B.RoomsChecked();
}

// currentIndex() is -1 when nothing is selected; testing that first keeps a negative index away
// from TileData.
bool TRoomDeviceCommands::hasTile() const
{
    const int index = B.TileList()->currentIndex();
    return index >= 0 && B.TileData(index);
}

// The number shown on the tile, which keys the F_SHOWID lookups. The proxies and the relay mostly
// want selectedID() instead, so the two must not be swapped.
QString TRoomDeviceCommands::caption() const
{
    const TRoomDrawData* d = B.TileData(B.TileList()->currentIndex());
    return d ? d->Caption : QString();
}

QString TRoomDeviceCommands::selectedID() const
{
    return B.TileActions().GetSelectedTileID();
}

void TRoomDeviceCommands::showModal(QDialog& aDialog)
{
    if (ShowModal)
        ShowModal(aDialog);
    else
        aDialog.exec();
}

void TRoomDeviceCommands::pmiRoomAudioMutingClick()
{
    if (!B.CheckShop() || !isRoom() || !hasTile())
        return;
    // Taken before the question opens, so the command goes to the room selected at the click even
    // if the selection moves while the box waits.
    const QString room = selectedID();
    // The item's own check mark has already flipped by the time it triggers: the room's
    // row says whether it is muted.
    bool muted = false;
    // With the dataset closed or the row absent the room counts as not muted, and the question
    // offers muting.
    TClientDataSet& rooms = B.Logic().cdsRoom;
    if (rooms.Active() && rooms.FindField(u"F_ISAUDIOMUTING")) {
        TClientDataSet walk;
        walk.CloneCursor(&rooms, true);
        if (walk.Locate(u"F_ROOMSHOWID"_s, OleVariant(caption())))
            muted = walk.FieldByName(u"F_ISAUDIOMUTING"_s)->AsInteger() == 1;
    }
    if (!rdcAsk(muted ? u"确定对本房间澜穹盒设备取消静音操作吗?"_s
                      : u"确定对本房间澜穹盒设备进行静音操作吗?"_s))
        return;
    // The new state is stored first, and a failure ends the command before the device hears of it.
    // A muted room (1) is stored as 0 and gets SRTAudioUnmute; an unmuted one is stored as 1 and
    // gets SRTAudioMuting.
    TRoomRuleClient proxy;
    if (!proxy.UpdateRoomAudioMuting(room, muted ? 0 : 1))
        return;
    TSmartRemindData data;
    data.ForwardRoomID = room;
    data.RemindType = muted ? SRTAudioUnmute : SRTAudioMuting;
    TKivService::SendSmartRemindData(data);
    proxy.AsyncNotifyGenerateRoom(gShopID);
}

void TRoomDeviceCommands::pmiRoomHanstenClick()
{
    if (!isRoom() || !hasTile() || !B.CheckShop())
        return;
    TSmartRemindData data;
    data.ForwardRoomID = selectedID();
    data.RemindType = SRTRoomHansten;
    TKivService::SendSmartRemindData(data);
}

void TRoomDeviceCommands::pmmiKivSwitchClick(QAction* aItem)
{
    if (!aItem || !isRoom() || !hasTile() || !B.CheckShop())
        return;
    const QString name = aItem->objectName();
    // The index the menu gave the item, else every digit the name ends in (switch 11 is
    // not switch 1).
    QString index;
    if (aItem->data().isValid()) {
        index = QString::number(aItem->data().toInt());
    } else {
        // Reads backwards and prepends: "pmmiSwitch11" gives "1", then "11", and stops at the "h".
        for (int i = name.size() - 1; i >= 0 && name.at(i).isDigit(); --i)
            index.prepend(name.at(i));
    }
    // The command goes out under the switch's F_NAME, as the item's caption may be just an on or
    // off word; the caption is used only when no name is found.
    QString switchName = rdcLookup(&TCdsDSSM::cdsSwitch, u"F_SwitchIndex"_s, index, u"F_NAME"_s);
    if (switchName.isEmpty())
        switchName = aItem->text();
    const QString caption = aItem->text();
    // The open-all and close-all names are tested before the single switches, otherwise they would
    // be sent as one switch with the name found above.
    if (name.contains(u"pmmiSwitchOpenAll"_s) || name.contains(u"pmmiSwitchCloseAll"_s)) {
        SendAllSwitchesByMenu(name);
    } else if (name == u"pmmiSwitch0"_s) {
        // The top "关闭所有" switches every switch of the room off.
        SendRoomSwitchCommand(selectedID(), u"关闭所有"_s, false);
    } else {
        // Only the caption "关闭" means off; any other caption switches on.
        SendRoomSwitchCommand(selectedID(), switchName, caption != u"关闭"_s);
    }
    // The tick repeats the direction sent: clear for "关闭", set for other captions. "关闭所有" is a
    // one-off command and gets no tick.
    if (caption != u"关闭所有"_s) {
        aItem->setCheckable(true);
        aItem->setChecked(caption != u"关闭"_s);
    }
}

void TRoomDeviceCommands::pmiSpecialSwitchStateClick()
{
    TSpecialSwitchStateForm form(&B.Window());
    form.LoadData();
    showModal(form);
}

void TRoomDeviceCommands::ShowConsole(int aMode)
{
    if (!hasTile() || !B.CheckShop())
        return;
    // Covers the rights check and the opening, including the return when the right is missing. The
    // console is not modal, so the refresh runs again while it stays open.
    TRdcTimerPause pause(B.RefreshTimer());
    if (!CheckRightShowMessage(306))
        return;
    m_console = ShowConsoleCenter(selectedID(), aMode, &B.Window());
}

void TRoomDeviceCommands::BangWeiCommand(bool aOpen)
{
    if (!isRoom() || !hasTile() || !B.CheckShop())
        return;
    const QString room = caption();
    const QString code =
        rdcLookup(&TCdsDSSM::cdsRoomByShop, u"F_SHOWID"_s, room, u"F_BangWeiRoomCode"_s);
    // The classic board's words end in a blank (its "恢复正常" failure as well).
    const bool classic = B.TileActions().IsClassic();
    const QString blank = classic ? u" "_s : QString();
    // Also reached when the shop's room list is closed or has no row for this number, as rdcLookup
    // then returns an empty string too.
    if (code.isEmpty()) {
        MsgBox(u"本房间没有对应邦威房间编号,请设置后再操作!"_s + blank, MB::ICONINFORMATION);
        return;
    }
    TRoomRuleClient proxy;
    if (proxy.AddBangWeiAction(gShopID, room, code, gUserName, aOpen ? u"1"_s : u"0"_s))
        MsgBox((aOpen ? u"邦威锁打开命令执行成功!"_s : u"邦威锁恢复命令执行成功!"_s) + blank,
               MB::ICONINFORMATION);
    else
        MsgBox(u"执行失败!"_s + (aOpen ? QString() : blank), MB::ICONINFORMATION);
}

void TRoomDeviceCommands::HandBrandLockCommand(bool aLock)
{
    if (!B.CheckShop() || isRoom() || !hasTile())
        return;
    // The tile shows the tag's number while the proxy takes its F_ID, hence the lookup.
    const QString id = rdcLookup(&TCdsDSSM::cdsHandBrandByShop, u"F_SHOWID"_s, caption(),
                                 u"F_ID"_s);
    // An unknown tag or a switched-off locking parameter ends the command silently, before the
    // rights check can show its message.
    if (id.isEmpty() || !gShopWorkerQueueParameter.IsHandbrandLocking)
        return;
    if (!CheckRightShowMessage(270))
        return;
    const QString blank = B.TileActions().IsClassic() ? u" "_s : QString();
    TReceiveRuleClient proxy;
    if (proxy.SetHandBrandLockingState(id, aLock)) {
        proxy.AsyncNotifyGenerateRoom(gShopID);
        MsgBox((aLock ? u"锁定成功!"_s : u"解除锁定成功!"_s) + blank, MB::ICONINFORMATION);
    } else {
        MsgBox((aLock ? u"锁定失败!"_s : u"解除锁定失败!"_s) + blank, MB::ICONINFORMATION);
    }
}

void TRoomDeviceCommands::pmmiIssuingCardsClick()
{
    TCashAssistBehavior::IssuingCards(QString());
}

void TRoomDeviceCommands::pmmiCollectCardsClick()
{
    TCashAssistBehavior::CollectCards(QString());
}

void TRoomDeviceCommands::pmmiCheckoutByCabinetLockClick()
{
    B.ReadCabinetLockCardId();
}

void TRoomDeviceCommands::pmmiCoustorSeatClick()
{
    if (!B.CheckShop() || isRoom() || !hasTile() || caption().isEmpty())
        return;
    // Shop and tag number must be set before LoadData, which reads both to query and filter the
    // points.
    TRFIDLogForm form(&B.Window());
    form.edtShopID->setText(B.ChosenShop());
    form.SetHandbrandShowID(caption());
    form.LoadData();
    showModal(form);
}

void TRoomDeviceCommands::N29Click()
{
    if (isRoom())
        return;
    if (!HasRight(304)) {
        MsgBox(u"您无权进行手牌激活/回收操作!"_s, MB::ICONINFORMATION);
        return;
    }
    {
        // The block destroys the form before the notification goes out.
        THandBrandActivateForm form(&B.Window());
        showModal(form);
    }
    // Sent however the form was closed, because its result isn't looked at here.
    TRoomRuleClient proxy;
    proxy.AsyncNotifyGenerateRoom(gShopID);
}
