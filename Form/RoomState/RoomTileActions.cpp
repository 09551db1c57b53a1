/*
 * Builds the context menu of the room board's tiles and turns its items, key presses, double
 * clicks and selection changes into commands. A static table gives the items. The constructor
 * creates the menu from it, hands many items to the state and dispatch helper objects, and then
 * connects the tile list. Each time the menu is about to open, pmFunctionPopup adapts it to the
 * selected tile, its bills, the shop's parameters, the installed windows and the user's rights.
 * Items are found by object name, so the names in the table, in the window map and in the wiring
 * must match. A tile with several bills gets sub-menus whose item names lead back to the bill
 * through Dictionary.
 */
#include "RoomTileActions.h"
#include "RoomTileActionsParts.h"
#include "BoardReminders.h"
#include "StateHintFrm.h"

#include "ChangeWorkerFrm.h"
#include "DispatchFrm.h"
#include "DispatchWorkerFrm.h"
#include "DispatchWorkerToRoomFrm.h"
#include "FindWorkerFrm.h"
#include "RoomDrawData.h"
#include "RoomStateBoardLogic.h"
#include "RoomTileDispatch.h"
#include "RoomTileHost.h"
#include "RoomTileStates.h"
#include "TileList.h"

#include "AppInfo.h"
#include "CheckoutGateway.h"
#include "DestineGateway.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "HandBrandSwitchRoutines.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "OrderEntryGateway.h"
#include "ParameterRecord.h"
#include "ReceiveBrowserGateway.h"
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

namespace {

// One row of the menu table. The row's position is the item's position in its menu, and name
// becomes the QAction's object name, by which the rest of the class finds it.
struct TRtaItem
{
    const char16_t* name;      // empty: a separator
    const char16_t* caption;
    // Null leaves the item disabled when buildMenu creates it; wireBoardCommands may still connect
    // and enable it later. An item with both a handler here and a wired command would run both on
    // one click.
    void (TRoomTileActions::*handler)() = nullptr;
    // The parent's row must stand before this one, because buildMenu looks the parent up by name
    // while it goes through the table. Only one level is described this way.
    const char16_t* parent = nullptr; // sub-item of that item
};

using RtaActions = TRoomTileActions;

// The tile menu in its order. Items without a handler belong to actions that are not
// part of the station yet and stay disabled.
const std::vector<TRtaItem>& rtaMenuItems()
{
    static const std::vector<TRtaItem> items = {
        {u"pmiEdit", u"开单/消费", &RtaActions::bbtnEditClick},
        {u"pmiNew", u"开新单", &RtaActions::pmiNewClick},
        {u"pmiFastInvoice", u"快速开单", &RtaActions::bbtnFastInvoiceClick},
        {u"pmmiGratistConsumeEdit", u"免费项目", &RtaActions::pmmiGratistConsumeEditClick},
        {u"pmmiModifyReceive", u"换房/团体/备忘", &RtaActions::pmmiModifyReceiveClick},
        {u"mniDestineRoom", u"预定房间", &RtaActions::mniDestineRoomClick},
        {u"pmmiCaseHistory", u"录入理疗", &RtaActions::pmmiCaseHistoryClick},
        {u"", u""},
        {u"N32", u"排钟"},
        {u"N33", u"点/选钟"},
        {u"", u""},
        {u"pmiInputWorker", u"派工"},
        {u"pmiNewInputWorker", u"新单派工(&-)"},
        {u"mmiChangeWorker", u"换员工"},
        {u"", u""},
        {u"NCenterConsole", u"中控"},
        {u"N27", u"房间中控设置", nullptr, u"NCenterConsole"},
        {u"N28", u"中控开关控制", nullptr, u"NCenterConsole"},
        {u"", u""},
        {u"pmiCheckOut", u"结帐", &RtaActions::bbtnCheckOutClick},
        {u"pmmiTurnReceive", u"转单(房态/手牌)"},
        {u"pmmiDisconnectReceive", u"拆单(房间/手排)"},
        {u"N29", u"手牌发牌/回收"},
        {u"pmiReceiveBrowse", u"未结帐单", &RtaActions::pmiReceiveBrowseClick},
        {u"", u""},
        {u"pmiRoomStatePlus", u"房间附加状态"},
        {u"pmmiCustomRoomState", u"自定义附加状态", nullptr, u"pmiRoomStatePlus"},
        {u"pmiCancelRoomStatePlus", u"取消房间附加状态"},
        {u"", u""},
        {u"mmiSetWarningTime", u"设置房间提醒时间"},
        {u"mmiCancelWarningTime", u"取消房间提醒时间"},
        {u"", u""},
        {u"pmiSetDirty", u"设为待清扫"},
        {u"pmiSetFree", u"设为空闲"},
        {u"", u""},
        {u"pmiClientBrowse", u"会员管理", &RtaActions::pmiClientBrowseClick},
        {u"pmiSupplement", u"充值管理", &RtaActions::pmiSupplementClick},
        {u"pmiMemberAmply", u"会员综合信息", &RtaActions::pmiMemberAmplyClick},
        {u"", u""},
        {u"pmiSetup", u"显示设置", &RtaActions::pmiSetupClick},
        {u"pmmiDispatchWorker", u"智能派工"},
        {u"N1", u"只显示图例"},
        {u"", u""},
        {u"pmiEndRoomcall", u"忽略呼叫信息"},
        {u"pmiCancelTeaBill", u"送茶水已完成"},
        {u"pmiCancelRemindBill", u"忽略提醒信息"},
        {u"pmiStopRemindBill", u"暂停提醒"},
        {u"pmiDepurateSpeak", u"呼叫清扫"},
        {u"", u""},
        {u"pmiRoomAudioMuting", u"房间静音"},
        {u"pmiRoomHansten", u"催房"},
        {u"", u""},
        {u"pmiKivSwitch", u"智能开关控制"},
        {u"pmiSpecialSwitchState", u"特殊开关状态"},
        {u"", u""},
        {u"pmmiIssuingCards", u"锁柜发卡"},
        {u"pmmiCollectCards", u"锁柜收卡"},
        {u"pmmiCheckoutByCabinetLock", u"锁柜买单"},
        {u"", u""},
        {u"pmmiBangWeiVisble", u"邦威锁"},
        {u"pmmiBangWeiOpen", u"紧急打开", nullptr, u"pmmiBangWeiVisble"},
        {u"pmmiBangWeiNormal", u"恢复正常", nullptr, u"pmmiBangWeiVisble"},
        {u"", u""},
        {u"pmmiHandbrandOverTime", u"手牌超时查询(&F)"},
        {u"pmmiReceiveLocking", u"接待单超额提醒(&O)"},
        {u"pmmiHandBrandLock", u"手牌锁定"},
        {u"pmmiHandBrandLocking", u"手牌锁定", nullptr, u"pmmiHandBrandLock"},
        {u"pmmiHandBrandCanceLocking", u"手牌解锁", nullptr, u"pmmiHandBrandLock"},
        {u"pmmiCoustorSeat", u"客人位置浏览"},
    };
    return items;
}

// The windows behind the items that open another part of the station.
const QMap<QString, TRoomTileActions::TWindow>& rtaItemWindows()
{
    using W = TRoomTileActions::TWindow;
    // An item listed here is enabled or disabled by EnableWindowItems at construction and again at
    // each menu opening, so enabling it elsewhere lasts only until the next call. Several items
    // may share a window, as the two that need W::Dispatch do.
    static const QMap<QString, W> windows = {
        {u"pmiFastInvoice"_s, W::FastInvoice},
        {u"pmmiGratistConsumeEdit"_s, W::GratisConsume},
        {u"pmiReceiveBrowse"_s, W::ReceiveBrowser},
        {u"pmiClientBrowse"_s, W::ClientEdit},
        {u"pmiInputWorker"_s, W::Dispatch},
        {u"pmiNewInputWorker"_s, W::Dispatch},
        {u"N32"_s, W::DispatchToRoom},
        {u"N33"_s, W::SelectOrNamedToRoom},
        {u"pmmiDispatchWorker"_s, W::DispatchWorker},
        {u"mmiChangeWorker"_s, W::ChangeWorker},
    };
    return windows;
}

} // namespace

// Reads a field of the first row of a data packet as text. A packet that yields no open dataset,
// has no rows or lacks the field gives an empty string, so callers can't tell these cases apart.
QString rtaFirstId(const OleVariant& aPacket, const QString& aField)
{
    TClientDataSet rows;
    rows.SetData(aPacket);
    if (!rows.Active() || rows.IsEmpty() || !rows.FindField(aField))
        return {};
    rows.First();
    return rows.FieldByName(aField)->AsString();
}

// A QDialog runs its own event loop here and the call returns after it closes. A plain widget is
// merely shown as application modal and the call returns at once, so code after it must not assume
// that the user has finished.
void rtaShowModal(QWidget* aForm)
{
    if (auto* d = qobject_cast<QDialog*>(aForm)) {
        d->exec();
    } else {
        aForm->setWindowModality(Qt::ApplicationModal);
        aForm->show();
    }
}

// The MIME type under which a queued worker is dragged. Drag source and drop target must use the
// same string, so both should take it from here.
const QString& rtaQueueWorkerMime()
{
    static const QString mime = u"application/x-kiv-queue-worker"_s;
    return mime;
}

// The order of the steps matters. buildMenu must come first, since the later steps find items by
// name and use the result without a null check. The helpers exist before the body runs, because
// wireBoardCommands binds menu items to them.
TRoomTileActions::TRoomTileActions(IRoomTileHost& aBoard, bool aClassicMenu)
    : QObject(&aBoard.Window()), B(aBoard), m_classic(aClassicMenu),
      m_states(std::make_unique<TRoomTileStates>(aBoard, *this)),
      m_dispatch(std::make_unique<TRoomTileDispatch>(aBoard, *this))
{
    buildMenu();
    if (aClassicMenu) {
        for (const QString& name : {u"N29"_s, u"mmiSetWarningTime"_s, u"mmiCancelWarningTime"_s})
            Item(name)->setVisible(false);
        // This sub-menu exists because the table has rows whose parent is NCenterConsole. Without
        // such a row menu() would be null here.
        QMenu* console = Item(u"NCenterConsole"_s)->menu();
        QAction* all = new QAction(u"全房间开关控制"_s, console);
        all->setEnabled(false); // the all-rooms console is not part of the station yet
        all->setObjectName(u"NAllRoomSwitch"_s);
        // value(0) gives the first action, so the new item goes on top. On an empty menu it gives
        // null, and insertAction then appends.
        console->insertAction(console->actions().value(0), all);
    }
    wireBoardCommands();
    buildNoteButton();
    // Qt delivers drag, drop and mouse events of a scrolling view to its viewport, so both the
    // drop permission and the event filter go there and not on the list itself.
    B.TileList()->viewport()->setAcceptDrops(true);
    B.TileList()->viewport()->installEventFilter(this);
    // popup() returns without waiting for a choice. Before the menu appears it emits aboutToShow,
    // which runs pmFunctionPopup, so the items are adapted to the current tile by the time they
    // are seen.
    guardedConnect(B.TileList(), &TTileList::contextMenuRequested, this,
                   [this](int, const QPoint& aPos) { m_menu->popup(aPos); });
    guardedConnect(B.TileList(), &TTileList::activated, this, [this](int) {
        // Enter also activates the tile; it is the key's, not a double click.
        if (std::exchange(m_enterTyped, false))
            return;
        lvRoomDblClick();
    });
    guardedConnect(B.TileList(), &TTileList::keyTyped, this, [this](QKeyEvent* aEvent) {
        const bool enter = aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter;
        // Set on every key, not just on Enter: another key clears a mark that no activation has
        // used up, which would otherwise swallow a later double click.
        m_enterTyped = enter;
        // A handler in OnTileKey takes the key over completely, and lvRoomKeyPress is then not
        // called. Both get Enter as character 13, whichever Enter key was used. Keys without text,
        // such as the arrows, are passed to neither.
        if (OnTileKey) {
            if (enter)
                OnTileKey(QChar(13));
            else if (!aEvent->text().isEmpty())
                OnTileKey(aEvent->text().at(0));
            return;
        }
        if (enter)
            lvRoomKeyPress(QChar(13));
        else if (!aEvent->text().isEmpty())
            lvRoomKeyPress(aEvent->text().at(0));
    });
    guardedConnect(B.TileList(), &TTileList::currentChanged, this,
                   [this](int aIndex) { lvRoomSelectItem(aIndex); });
}

TRoomTileActions::~TRoomTileActions()
{
    // The menu is a child of the board's window and not of this object, so it would outlive this
    // object if not deleted here. It goes before the members are destroyed, while the helpers its
    // commands refer to still exist.
    delete m_menu;
}

// Creates the menu from the table in one pass. Item searches below m_menu, so the menu must be
// assigned before the first parent look-up.
void TRoomTileActions::buildMenu()
{
    m_menu = new QMenu(&B.Window());
    m_menu->setObjectName(u"pmFunction"_s);
    QMap<QString, QMenu*> subMenus;
    for (const TRtaItem& item : rtaMenuItems()) {
        const QString name = QString::fromUtf16(item.name);
        if (name.isEmpty()) {
            m_menu->addSeparator();
            continue;
        }
        QMenu* into = m_menu;
        if (item.parent) {
            // A reference into the map: the first child of a parent creates the sub-menu and
            // stores it through this reference, and later children find it there. For example, N27
            // creates the menu of NCenterConsole and N28 is added to the same one.
            QMenu*& sub = subMenus[QString::fromUtf16(item.parent)];
            if (!sub) {
                QAction* owner = Item(QString::fromUtf16(item.parent));
                sub = new QMenu(m_menu);
                owner->setMenu(sub);
            }
            into = sub;
        }
        QAction* a = into->addAction(QString::fromUtf16(item.caption));
        a->setObjectName(name);
        a->setEnabled(item.handler != nullptr);
        if (item.handler) {
            const auto handler = item.handler;
            guardedConnect(a, &QAction::triggered, this, [this, a, handler] {
                // An item that lists a room's bills does nothing itself.
                if (!a->menu())
                    (this->*handler)();
            });
        }
    }
    for (const QString& hidden : {u"pmiSetFree"_s, u"pmiClientBrowse"_s, u"pmiSupplement"_s,
                                  u"pmiMemberAmply"_s, u"N1"_s, u"pmiStopRemindBill"_s})
        Item(hidden)->setVisible(false);
    guardedConnect(m_menu, &QMenu::aboutToShow, this, &TRoomTileActions::pmFunctionPopup);
}

// Connects the items that have no handler in the table to the state and dispatch helpers. The
// lambdas hold references to the objects owned by m_states and m_dispatch, so those must not be
// replaced while the menu exists.
void TRoomTileActions::wireBoardCommands()
{
    // Enables the item as well as connecting it, since buildMenu left it disabled for want of a
    // handler. The name must exist in the table, as the result of Item is used unchecked.
    auto wire = [this](const QString& aName, std::function<void()> aRun) {
        QAction* a = Item(aName);
        a->setEnabled(true);
        guardedConnect(a, &QAction::triggered, this, [a, aRun] {
            if (!a->menu())
                aRun();
        });
    };
    TRoomTileStates& s = *m_states;
    wire(u"pmiSetDirty"_s, [&s] { s.SetRoomDirty(); });
    wire(u"pmiSetFree"_s, [&s] { s.SetRoomFree(); });
    wire(u"pmmiCustomRoomState"_s, [&s] { s.CustomRoomState(true); });
    wire(u"pmiCancelRoomStatePlus"_s, [&s] { s.CancelRoomStatePlus(); });
    wire(u"mmiSetWarningTime"_s, [&s] { s.SetWarningTime(); });
    wire(u"mmiCancelWarningTime"_s, [&s] { s.CancelWarningTime(); });
    wire(u"pmiEndRoomcall"_s, [&s] { s.EndRoomcall(); });
    wire(u"pmiCancelTeaBill"_s, [&s] { s.CancelTeaBill(); });
    wire(u"pmiCancelRemindBill"_s, [&s] { s.CancelRemindBill(); });
    // The item has already flipped its mark when it reports the click.
    QAction* remind = Item(u"pmiStopRemindBill"_s);
    // Because of that flip, the negation passes the state from before the click: an unmarked item
    // is marked by the click and the call gets false.
    wire(u"pmiStopRemindBill"_s, [&s, remind] { s.StopRemindBill(!remind->isChecked()); });
    wire(u"pmiDepurateSpeak"_s, [&s] { s.DepurateSpeak(); });

    TRoomTileDispatch& d = *m_dispatch;
    using O = TRoomTileDispatch::TOpener;
    wire(u"pmiInputWorker"_s, [&d] { d.ShowDispatchForm(O::RoomItem); });
    wire(u"pmiNewInputWorker"_s, [&d] { d.ShowDispatchForm(O::NewBill); });
    wire(u"pmmiDispatchWorker"_s, [&d] { d.DispatchWorkerBySmart(); });
    wire(u"N32"_s, [&d] { d.DispatchToRoomDialog(false); });
    wire(u"N33"_s, [&d] { d.DispatchToRoomDialog(true); });
    wire(u"mmiChangeWorker"_s, [this] {
        // The change of technician without a preset technician.
        TDispatchBoardLink link;
        link.Logic = &B.Logic();
        link.CurShopId = B.FCurShopId();
        link.DrawGrid = [this] { B.DrawGrid(); };
        // Kept as a local so that it lasts for the whole call that opens the form and ends on
        // leaving the lambda, also by an exception.
        TRoomRefreshPause pause(B);
        OpenChangeWorkerForm(&B.Window(), link, QString(), QString(), {});
    });
    // Until their windows exist, the dispatch items stay off (see pmFunctionPopup).
    EnableWindowItems();

    // The sub-menu is there because pmmiCustomRoomState is a child of this item in the table. The
    // entries are added to that menu, not to a new one.
    if (QAction* plus = Item(u"pmiRoomStatePlus"_s); plus && plus->menu())
        s.BuildRoomStatePlusMenu(*plus->menu());
}

// Sets the items by what is installed now. It switches items on as well as off, so limits such as
// the user's rights must be applied after it.
void TRoomTileActions::EnableWindowItems()
{
    for (auto it = rtaItemWindows().cbegin(); it != rtaItemWindows().cend(); ++it)
        Item(it.key())->setEnabled(HasWindow(it.value()));
    Item(u"mniDestineRoom"_s)->setEnabled(TDestineGateway::IsInstalled());
    Item(u"pmmiCaseHistory"_s)->setEnabled(bool(memberGateway().CaseHistory));
    Item(u"pmiMemberAmply"_s)->setEnabled(bool(memberGateway().MemberHistory));
}

// Tells whether a window can be opened, either by a gateway function being set or by the form
// class being registered. A new enumerator needs a case here, or it falls through to false and its
// items stay disabled.
bool TRoomTileActions::HasWindow(TWindow aWindow)
{
    const TMemberGateway& members = memberGateway();
    switch (aWindow) {
    case TWindow::FastInvoice:
        return TBoardWindowsGateway::Has(TBoardWindow::FastInvoice);
    case TWindow::GratisConsume:
        return TBoardWindowsGateway::Has(TBoardWindow::GratisConsume);
    case TWindow::ReceiveBrowser:
        return TReceiveBrowserGateway::HasWindow();
    case TWindow::ClientFind:
        return bool(members.FindClient);
    case TWindow::ClientEdit:
        return bool(members.EditClient);
    case TWindow::MemberHistory:
        return bool(members.MemberHistory);
    case TWindow::Supplement:
        // The shop's parameter decides which of the two functions counts. With the online member
        // service on, an installed Recharge alone does not make the window available.
        return bool(gShopWorkerQueueParameter.EnableOnlineMemberService ? members.OnlineRecharge
                                                                        : members.Recharge);
    case TWindow::Dispatch:
        return TFormRegistry::IsRegistered<TDispatchForm>();
    case TWindow::DispatchToRoom:
        return TFormRegistry::IsRegistered<TDispatchWorkerToRoomForm>();
    case TWindow::SelectOrNamedToRoom:
        return TFormRegistry::IsRegistered<TSelectOrNamedWorkerToRoomForm>();
    case TWindow::DispatchWorker:
        return TFormRegistry::IsRegistered<TDispatchWorkerForm>();
    case TWindow::ChangeWorker:
        return TFormRegistry::IsRegistered<TChangeWorkerForm>();
    case TWindow::FindWorker:
        return TFormRegistry::IsRegistered<TFindWorkerForm>();
    }
    return false;
}

// Rebuilds the switch sub-menu for one room: an item that closes all, then one checkable item per
// switch, each with four commands. It runs at each opening for a room tile, so the marks follow
// the state that GetRoomSwitchState returns.
void TRoomTileActions::BuildSwitchMenu(const QString& aRoomID)
{
    TClientDataSet* switches = CdsDSSM ? CdsDSSM->cdsSwitch : nullptr;
    QAction* owner = Item(u"pmiKivSwitch"_s);
    if (!owner || !switches || !switches->Active() || switches->IsEmpty())
        return;
    if (QMenu* old = owner->menu()) {
        owner->setMenu(nullptr);
        // deleteLater leaves the old menu alive until the event loop runs, still a child of
        // m_menu. Emptying the names now keeps Item from finding an old action. findChildren
        // searches all levels, so the command sub-menus are covered too.
        for (QAction* child : old->findChildren<QAction*>())
            child->setObjectName(QString());
        old->deleteLater();
    }
    auto* sub = new QMenu(m_menu);
    const QString state = GetRoomSwitchState(aRoomID);
    // The items' clicks reach the tile menu's triggered signal, where the switch commands
    // tell them by name.
    auto add = [](QMenu* aInto, const QString& aName, const QString& aCaption) {
        QAction* a = aInto->addAction(aCaption);
        a->setObjectName(aName);
        return a;
    };
    add(sub, u"pmmiSwitch0"_s, u"关闭所有"_s);
    const int count = switches->RecordCount();
    // Switches are looked up by index from 1 to the number of rows, not in row order. An index
    // without a row still gets an item, with an empty caption.
    for (int n = 1; n <= count; ++n) {
        const OleVariant name =
            switches->Lookup(u"F_SwitchIndex"_s, {OleVariant(n)}, u"F_NAME"_s);
        const QString number = QString::number(n);
        QAction* item = add(sub, u"pmmiSwitch"_s + number, name.isNull() ? QString() : name.toString());
        // The switch's index travels in the items' data: names end in any number of digits.
        item->setData(n);
        item->setCheckable(true);
        // The state holds one character per switch, with switch n at position n - 1. With "101",
        // switches 1 and 3 are marked and 2 is not; switch 4 lies beyond the text and is unmarked,
        // the size test keeping at() within range.
        item->setChecked(n <= state.size() && state.at(n - 1) == u'1');
        auto* commands = new QMenu(sub);
        for (const auto& [prefix, text] :
             {std::pair{u"pmmiSwitchOpen"_s, u"打开"_s}, std::pair{u"pmmiSwitchClose"_s, u"关闭"_s},
              std::pair{u"pmmiSwitchOpenAll"_s, u"打开所有"_s},
              std::pair{u"pmmiSwitchCloseAll"_s, u"关闭所有"_s}})
            add(commands, prefix + number, text)->setData(n);
        item->setMenu(commands);
    }
    owner->setMenu(sub);
    owner->setEnabled(true);
}

// The item name is turned back into a bill ID before the dispatch window opens for that bill. A
// failed shop check or a name without a bill ends the call with nothing opened.
void TRoomTileActions::DispatchBillItemClick(const QString& aItemName)
{
    if (!B.CheckShop())
        return;
    const QString bill = billOfItem(aItemName);
    if (!bill.isEmpty())
        m_dispatch->ShowDispatchForm(TRoomTileDispatch::TOpener::BillItem, bill);
}

// Searches all levels of the menu, so sub-items are found as well. Two live actions with the same
// name would make the result ambiguous, which is why discarded sub-menus have their names cleared.
// An unknown name gives null.
QAction* TRoomTileActions::Item(const QString& aName) const
{
    return m_menu ? m_menu->findChild<QAction*>(aName) : nullptr;
}

// Requires both a current index and draw data behind it, as callers go on to use the data pointer.
bool TRoomTileActions::hasTile() const
{
    return B.TileList()->currentIndex() >= 0 && B.TileData(B.TileList()->currentIndex());
}

bool TRoomTileActions::isRoom() const
{
    return B.RoomsChecked();
}

QString TRoomTileActions::caption() const
{
    const TRoomDrawData* d = B.TileData(B.TileList()->currentIndex());
    return d ? d->Caption : QString();
}

// Returns the ID of the selected room or hand brand, or an empty string if there is none. Callers
// must treat empty as "no ID", since a failed look-up and an exception end the same way.
QString TRoomTileActions::GetSelectedTileID() const
{
    if (!hasTile())
        return {};
    const TRoomDrawData* d = B.TileData(B.TileList()->currentIndex());
    // With this parameter on, the IDs are taken from the tile's draw data. Otherwise the tile is
    // identified by its caption, which is looked up in the room or hand brand list to get the ID.
    if (gShopWorkerQueueParameter.EnableOptimizationDraw)
        return isRoom() ? d->RoomID : d->HandBrandID;
    try {
        TClientDataSet& rows = isRoom() ? B.Logic().cdsRoom : B.Logic().cdsHandBrand;
        if (!rows.Active())
            return {};
        const OleVariant id =
            isRoom() ? rows.Lookup(u"F_ROOMSHOWID"_s, {OleVariant(d->Caption)}, u"F_ROOMID"_s)
                     : rows.Lookup(u"F_SHOWID"_s, {OleVariant(d->Caption)}, u"F_ID"_s);
        return id.isNull() ? QString() : id.toString();
    } catch (const std::exception&) {
        return {};
    }
}

// Collects the bills whose aField equals the shown ID, in the order of the list. A closed list or
// a missing field gives an empty result, the same as a tile without bills.
QList<TTileBill> TRoomTileActions::TileBills(TClientDataSet& aRoomMune, const QString& aField,
                                             const QString& aShowID)
{
    QList<TTileBill> bills;
    if (!aRoomMune.Active() || !aRoomMune.FindField(aField))
        return bills;
    // A copy of the cursor: the board's list keeps its position and filter.
    TClientDataSet walk;
    walk.CloneCursor(&aRoomMune, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (walk.FieldByName(aField)->AsString() != aShowID)
            continue;
        TTileBill b;
        b.ReceiveID = walk.FieldByName(u"F_RECEIVEID"_s)->AsString();
        // The key is the bill ID without hyphens, for use in item names: "12-34" becomes "1234".
        // The hyphens can't be put back from the key, so ReceiveID is kept beside it.
        b.Key = QString(b.ReceiveID).remove(u'-');
        b.WorkerStr = walk.FieldByName(u"F_WORKERSTR"_s)->AsString();
        bills << b;
    }
    return bills;
}

// Tries the format with a space first and ISO format second, then shows month, day, hour and
// minute. Text that fits neither is shown unchanged, so an unexpected format still reaches the
// user.
QString TRoomTileActions::NoBillText(const QString& aShowID, const QString& aLastCheckout)
{
    QDateTime at = QDateTime::fromString(aLastCheckout, u"yyyy-MM-dd HH:mm:ss"_s);
    if (!at.isValid())
        at = QDateTime::fromString(aLastCheckout, Qt::ISODate);
    const QString when = at.isValid() ? at.toString(u"MM/dd HH:mm"_s) : aLastCheckout;
    return u"【手牌:"_s + aShowID + u"】没有接待信息！"_s + u'\r' + u"最近结账时间:"_s + when;
}

// Undoes setBillItems, so that the three items act directly again and no bill of the previous tile
// can be reached. It must run before new sub-menus are attached.
void TRoomTileActions::clearBillItems()
{
    for (const QString& name :
         {u"pmiEdit"_s, u"pmiInputWorker"_s, u"pmmiGratistConsumeEdit"_s}) {
        QAction* a = Item(name);
        if (QMenu* sub = a->menu()) {
            // Detached first, so the item no longer refers to a menu that is about to be deleted.
            // The clicks test menu() and act again once it is null.
            a->setMenu(nullptr);
            sub->deleteLater();
            // The sub-items' names must not be found by the next opening.
            for (QAction* child : sub->actions())
                child->setObjectName(QString());
        }
    }
    Dictionary.clear();
}

// Gives each of the three items a sub-menu with one entry per bill. clearBillItems must have run
// before, as the old menus are replaced here without being deleted.
void TRoomTileActions::setBillItems(const QList<TTileBill>& aBills)
{
    struct Kind
    {
        const char16_t* item;
        const char16_t* prefix;
        bool byNumber;
        void (TRoomTileActions::*handler)(const QString&);
    };
    const Kind kinds[] = {
        {u"pmiEdit", u"Cons", false, &TRoomTileActions::OpenBillItemClick},
        {u"pmiInputWorker", u"IptW", false, &TRoomTileActions::DispatchBillItemClick},
        {u"pmmiGratistConsumeEdit", u"MdGc", true, &TRoomTileActions::GratistItemClick},
    };
    for (const Kind& k : kinds) {
        QAction* owner = Item(QString::fromUtf16(k.item));
        auto* sub = new QMenu(m_menu);
        for (const TTileBill& b : aBills) {
            // The prefix keeps the three entries of one bill apart. Bill "12-34" gives "Cons1234",
            // "IptW1234" and "MdGc1234", and Dictionary maps all three to "12-34".
            const QString name = QString::fromUtf16(k.prefix) + b.Key;
            QAction* a = sub->addAction(k.byNumber ? u"单号:"_s + b.Key : b.WorkerStr);
            a->setObjectName(name);
            // Dispatching needs the dispatch window of the technician part.
            a->setEnabled(k.handler != nullptr &&
                          (k.handler != &TRoomTileActions::DispatchBillItemClick ||
                           HasWindow(TWindow::Dispatch)));
            if (k.handler) {
                const auto handler = k.handler;
                guardedConnect(a, &QAction::triggered, this,
                               [this, handler, name] { (this->*handler)(name); });
            }
            // If a name turns up twice, the first bill entered under it stays.
            if (!Dictionary.contains(name))
                Dictionary.insert(name, b.ReceiveID);
        }
        owner->setMenu(sub);
    }
}

// Runs before each showing of the menu. It works from general to strict: old bill items are
// dropped, the room's state is applied, then the shop's parameters, then the installed windows and
// at last the rights. While the bill list is not open, the menu keeps its previous state.
void TRoomTileActions::pmFunctionPopup()
{
    TRoomStateBoardLogic& L = B.Logic();
    if (!L.cdsRoomMune.Active())
        return;
    IsBusy = true;
    // Clears the mark on every way out of the function, exceptions included.
    const auto notBusy = qScopeGuard([this] { IsBusy = false; });
    const bool room = isRoom();
    const bool selected = hasTile();
    const QString id = selected ? GetSelectedTileID() : QString();
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;

    // The classic board keeps the item and says when the shop has it off.
    Item(u"pmmiHandbrandOverTime"_s)->setVisible(m_classic || shop.IsHandBrandOverTime);
    Item(u"pmiStopRemindBill"_s)->setVisible(false);
    MenuJustOpened = true;
    Item(u"pmmiHandBrandLock"_s)->setEnabled(false);
    clearBillItems();
    if (room && selected && L.cdsRoom.Active() &&
        L.cdsRoom.Locate(u"F_ROOMSHOWID"_s, OleVariant(caption()))) {
        QAction* muting = Item(u"pmiRoomAudioMuting"_s);
        muting->setCheckable(true);
        // setChecked does not emit triggered, so bringing the mark in line with the data does not
        // run a command. The caption then names what a click would do, cancelling the mute when it
        // is on.
        muting->setChecked(L.cdsRoom.FieldByName(u"F_ISAUDIOMUTING"_s)->AsInteger() == 1);
        muting->setText(muting->isChecked() ? u"房间取消静音"_s : u"房间静音"_s);
        Item(u"pmiSetFree"_s)->setVisible(L.cdsRoom.FieldByName(u"F_STATE"_s)->AsString() ==
                                          u"已结账"_s);
        Item(u"pmiSetDirty"_s)->setVisible(true);
        const QList<TTileBill> bills = TileBills(L.cdsRoomMune, u"F_ROOMID"_s, caption());
        // With no bill or a single one the items keep acting directly; from two on the user has to
        // pick the bill in the sub-menu.
        if (bills.size() >= 2)
            setBillItems(bills);
        QAction* remind = Item(u"pmiStopRemindBill"_s);
        remind->setVisible(!bills.isEmpty());
        remind->setCheckable(true);
        remind->setChecked(L.cdsRoom.FindField(u"F_ISREMINDSTOP") &&
                           L.cdsRoom.FieldByName(u"F_ISREMINDSTOP"_s)->AsInteger() == 1);
        BuildSwitchMenu(L.cdsRoom.FieldByName(u"F_ROOMID"_s)->AsString());
    }
    bool canNew = HasRight(4);
    // The rule client is asked only for a selected hand brand tile and a user who has the right.
    // Its answer then decides whether a new bill is offered; the message it fills in is not shown
    // here.
    if (canNew && !room && selected) {
        QString message;
        THandBrandRuleClient proxy;
        canNew = proxy.CheckHandBrand(gShopID, QString(), id, message);
    }
    Item(u"pmiNew"_s)->setEnabled(canNew);
    Item(u"pmmiTurnReceive"_s)->setText(room ? u"房间转单"_s : u"手牌转单"_s);
    Item(u"pmmiDisconnectReceive"_s)->setText(room ? u"房间拆单"_s : u"手牌拆单"_s);
    for (const QString& name :
         {u"pmiInputWorker"_s, u"pmiNewInputWorker"_s, u"pmmiDispatchWorker"_s})
        Item(name)->setVisible(shop.IsUseWorkerQueue);
    Item(u"NCenterConsole"_s)->setEnabled(false);
    Item(u"N32"_s)->setVisible(shop.IsHTTPWorkerQueue && room);
    Item(u"N33"_s)->setVisible(shop.IsHTTPWorkerQueue && room);
    // Items whose window is not part of the station stay off.
    EnableWindowItems();
    Item(u"pmiSupplement"_s)->setEnabled(HasWindow(TWindow::Supplement));
    // Rights last: an item the user may not use stays off whatever else allows it.
    const auto hasRight = [](int aRight) { return HasRight(aRight); };
    // This pass only switches off and leaves allowed items as they are. Names in the rights list
    // that have no item in this menu are skipped by the null test.
    for (const TRoomStateBoardLogic::TControlRight& r : TRoomStateBoardLogic::ControlRights())
        if (QAction* a = Item(r.Control); a && !TRoomStateBoardLogic::ControlAllowed(r.Control, hasRight))
            a->setEnabled(false);
}
