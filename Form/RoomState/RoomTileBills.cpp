/*
 * Carries out the tile menu's commands on bills, and those that open the reservation, member and
 * bill browser windows. A command first passes its guards (a selected tile, the shop check or a
 * right), then gets the tile's open bills from the receive proxy or turns a clicked sub-item back
 * into a bill id through Dictionary. That id goes to order entry or to the classic cashier,
 * depending on EnableNewCheckout and on whether the station has the classic window. In both, an
 * empty bill id means a new bill, and the tile id says where it belongs. The paths that edit bills
 * hold a TRoomRefreshPause while they run.
 */
#include "RoomTileActions.h"

#include "BoardDropWindows.h"
#include "BoardReminders.h"
#include "MemberGateway.h"
#include "RoomTileActionsParts.h"
#include "StateHintFrm.h"

#include "RoomDrawData.h"
#include "RoomStateBoardLogic.h"
#include "RoomTileHost.h"
#include "RoomTileDispatch.h"
#include "RoomTileStates.h"
#include "TileList.h"

#include "AppInfo.h"
#include "CheckoutGateway.h"
#include "DestineGateway.h"
#include "GuardedConnect.h"
#include "HandBrandSwitchRoutines.h"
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

// Asks the proxy on each call, so the answer does not depend on the board's loaded rows. The id is
// read as a room or a hand tag by what the board shows now, so pass one from the current view. A
// reply without an active set or without F_ID gives an empty list, which callers take as "no open
// bill".
QStringList TRoomTileActions::openBillsOfTile(const QString& aTileID) const
{
    TReceiveRuleClient proxy;
    TClientDataSet rows;
    rows.SetData(isRoom() ? proxy.GetNotCheckOutRoom(B.FCurShopId(), aTileID)
                          : proxy.GetNotCheckOutHandBrand(B.FCurShopId(), aTileID));
    QStringList ids;
    if (rows.Active() && rows.FindField(u"F_ID"))
        for (rows.First(); !rows.Eof(); rows.Next())
            ids << rows.FieldByName(u"F_ID"_s)->AsString();
    return ids;
}

void TRoomTileActions::bbtnEditClick()
{
    if (!hasTile() || !B.CheckShop())
        return;
    TRoomRefreshPause pause(B);
    OpenTileBill(GetSelectedTileID());
}

// Hands on the bill id or the tile id, never both. With open bills R7 and R8 on tile T5 the call
// gets ("R7", ""); with none it gets ("", "T5"), which starts a new bill for T5.
void TRoomTileActions::OpenTileBill(const QString& aTileID)
{
    const QStringList bills = openBillsOfTile(aTileID);
    const QString bill = bills.isEmpty() ? QString() : bills.first();
    if (gShopWorkerQueueParameter.EnableNewCheckout)
        OpenEditProForm(bill, bill.isEmpty() ? aTileID : QString());
    else
        OpenEditForm(bill, bill.isEmpty() ? aTileID : QString());
}

// Does not look for open bills, so a tile that already has one gets a further bill.
void TRoomTileActions::pmiNewClick()
{
    if (!hasTile() || !B.CheckShop())
        return;
    TRoomRefreshPause pause(B);
    const QString id = GetSelectedTileID();
    if (gShopWorkerQueueParameter.EnableNewCheckout)
        OpenEditProForm(QString(), id);
    else
        OpenEditForm(QString(), id);
}

// Answers the bill id only while the bill is still among the board's loaded bills. Dictionary
// dates from the menu's last opening, and the rows may have been reloaded since. An unknown item
// name, a closed data set or a vanished bill all give an empty string, on which callers do
// nothing.
QString TRoomTileActions::billOfItem(const QString& aItemName)
{
    const auto it = Dictionary.constFind(aItemName);
    if (it == Dictionary.cend())
        return {};
    const QList<TTileBill> all = [this] {
        QList<TTileBill> out;
        TClientDataSet& m = B.Logic().cdsRoomMune;
        if (!m.Active())
            return out;
        TClientDataSet walk;
        // The walk runs on a cloned cursor, so the board's own data set keeps its current row.
        walk.CloneCursor(&m, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            out << TTileBill{walk.FieldByName(u"F_RECEIVEID"_s)->AsString(), {}, {}};
        return out;
    }();
    for (const TTileBill& b : all)
        if (b.ReceiveID == it.value())
            return b.ReceiveID;
    return {};
}

// Needs no selected tile: the item name identifies the bill, and the tile id goes along empty
// because an existing bill has its own place.
void TRoomTileActions::OpenBillItemClick(const QString& aItemName)
{
    if (!B.CheckShop())
        return;
    const QString bill = billOfItem(aItemName);
    if (bill.isEmpty())
        return;
    TRoomRefreshPause pause(B);
    if (gShopWorkerQueueParameter.EnableNewCheckout)
        OpenEditProForm(bill, QString());
    else
        OpenEditForm(bill, QString());
}

void TRoomTileActions::OpenEditProForm(const QString& aReceiveID, const QString& aTileID)
{
    TRoomRefreshPause pause(B);
    IOrderEntryWindow* form = TOrderEntryGateway::Window();
    if (!form)
        return;
    // The tile must be set before the bill, since SetReceiveID may already ask for a new bill's
    // reception data.
    form->SetTile(isRoom(), aTileID);
    // The window may ask for the reception data of a new bill; a cancelled dialog sets
    // its FIsShowForm false.
    form->SetReceiveID(aReceiveID);
    // The host lives as long as its window.
    QPointer<QWidget> board(&B.Window());
    // The callback can run long after this call has returned. The QPointer turns null when the
    // board's window is destroyed, so it must be tested before host is used; a hidden board is not
    // refreshed.
    form->SetCallBack([board, host = &B] {
        if (board && board->isVisible())
            host->RefreshRoomState();
    });
    // IsShowForm decides only for a new bill. An existing one is shown in any case.
    if (!aReceiveID.isEmpty() || form->IsShowForm())
        TOrderEntryGateway::Show(*form);
    else
        form->Window().close();
}

void TRoomTileActions::OpenEditForm(const QString& aReceiveID, const QString& aTileID)
{
    // A station without the classic cashier opens its bills in order entry.
    if (!TClassicCashierGateway::HasBillWindow()) {
        // OpenEditProForm does not call back into this method, so the fallback cannot loop.
        OpenEditProForm(aReceiveID, aTileID);
        return;
    }
    TRoomRefreshPause pause(B);
    IClassicCashierBill* cash = TClassicCashierGateway::BillWindow();
    if (!cash)
        return;
    cash->SetTile(isRoom(), aTileID);
    // A bill being edited whose save, asked first, failed stays on screen as it is.
    if (!cash->OpenBill(aReceiveID, false)) {
        TClassicCashierGateway::Show(*cash);
        return;
    }
    // A new bill may ask for its reception data; a cancelled dialog closes the window.
    if (!aReceiveID.isEmpty() || cash->IsShowForm())
        TClassicCashierGateway::Show(*cash);
    else
        cash->Window().close();
}

void TRoomTileActions::pmmiGratistConsumeEditClick()
{
    if (!hasTile() || !B.CheckShop())
        return;
    TRoomRefreshPause pause(B);
    // With several open bills the first one is taken; the per-bill sub-items reach the others
    // through GratistItemClick.
    const QStringList bills = openBillsOfTile(GetSelectedTileID());
    if (!bills.isEmpty())
        ShowGratistConsume(bills.first());
}

void TRoomTileActions::ShowGratistConsume(const QString& aReceiveID)
{
    TRoomRefreshPause pause(B);
    std::unique_ptr<QWidget> form(
        TBoardWindowsGateway::Create(TBoardWindow::GratisConsume, &B.Window()));
    if (!form)
        return;
    // The data is loaded before the window is shown, because a dialog does not return from
    // rtaShowModal until it is closed.
    if (auto* gratis = dynamic_cast<IBoardGratisWindow*>(form.get()))
        gratis->LoadDataSource(aReceiveID, true);
    rtaShowModal(form.get());
    // A dialog is finished here and dies with the unique_ptr. Another kind of window is still on
    // screen, so ownership passes to the window itself, which deletes itself on closing; without
    // the release it would vanish at once.
    if (qobject_cast<QDialog*>(form.get()) == nullptr)
        form.release()->setAttribute(Qt::WA_DeleteOnClose);
}

void TRoomTileActions::GratistItemClick(const QString& aItemName)
{
    if (!B.CheckShop())
        return;
    const QString bill = billOfItem(aItemName);
    if (!bill.isEmpty())
        ShowGratistConsume(bill);
}

// Refuses a tile with two or more bills instead of taking the first, because the change would
// otherwise land on a bill the user did not pick. With exactly one bill, the cashier or order
// entry loads it and then opens its reception data.
void TRoomTileActions::pmmiModifyReceiveClick()
{
    if (!hasTile() || !B.CheckShop())
        return;
    TRoomRefreshPause pause(B);
    const QStringList bills = openBillsOfTile(GetSelectedTileID());
    if (bills.size() >= 2) {
        MsgBox(u"您选中的房间/手牌有多个接待单\r请到未结账中选择您要修改的接待单！"_s);
        return;
    }
    if (bills.isEmpty()) {
        MsgBox(u"请选择一个有接待信息的房间/手牌进行操作！"_s);
        return;
    }
    // The classic cashier is used only if the shop has not switched to the new checkout and the
    // station has that window; in the other cases order entry does the work.
    if (!gShopWorkerQueueParameter.EnableNewCheckout && TClassicCashierGateway::HasBillWindow()) {
        IClassicCashierBill* cash = TClassicCashierGateway::BillWindow();
        // An edited bill whose save failed stays: its reception data is not this tile's.
        if (!cash || !cash->OpenBill(bills.first(), false) || cash->ReceiveID() != bills.first())
            return;
        TClassicCashierGateway::ModifyReceiveInfo(cash->Window());
        return;
    }
    IOrderEntryWindow* entry = TOrderEntryGateway::Window();
    if (!entry)
        return;
    // The window may hold another edited bill whose save failed: its reception data is
    // not this tile's to change.
    if (!entry->SetReceiveID(bills.first()) || entry->ReceiveID() != bills.first())
        return;
    entry->ModifyReceiveInfo();
}

// Opens without a refresh pause and without waiting, so the board goes on working beside the
// browser.
void TRoomTileActions::pmiReceiveBrowseClick()
{
    if (!CheckRightWithMessage(gPopedomValue, 3, B.NoPopedomMsg())) {
        MsgBox(B.NoPopedomMsg());
        return;
    }
    QWidget* browser = TReceiveBrowserGateway::Window();
    if (!browser)
        return;
    // With a tile selected the browser starts with a search for its caption. Without one it just
    // opens as it is.
    if (hasTile()) {
        if (auto* search = dynamic_cast<IBoardBillSearchWindow*>(browser)) {
            search->SetTypedTile(isRoom(), caption());
            search->SearchTypedRoomOrHandBrand();
        }
    }
    browser->show();
}

void TRoomTileActions::OpenFastInvoice(const QString& aText)
{
    if (!B.CheckShop())
        return;
    TRoomRefreshPause pause(B);
    TBoardWindowPreset preset;
    preset.IsRoom = isRoom();
    // Typed text wins over the selection: "12" typed while tile 305 is selected presets "12",
    // empty text presets "305", and with no tile selected either the preset stays empty.
    preset.Tile = !aText.isEmpty() ? aText : hasTile() ? caption() : QString();
    std::unique_ptr<QWidget> form(
        TBoardWindowsGateway::Create(TBoardWindow::FastInvoice, &B.Window(), preset));
    if (!form)
        return;
    rtaShowModal(form.get());
    if (qobject_cast<QDialog*>(form.get()) == nullptr)
        form.release()->setAttribute(Qt::WA_DeleteOnClose);
}

// Checks neither rights nor the shop and does not pause the refresh, so a caller that needs these
// must see to them first. A window that is not available gives null and nothing happens.
void TRoomTileActions::ShowWindow(TBoardWindow aWindow)
{
    std::unique_ptr<QWidget> form(TBoardWindowsGateway::Create(aWindow, &B.Window()));
    if (!form)
        return;
    rtaShowModal(form.get());
    if (qobject_cast<QDialog*>(form.get()) == nullptr)
        form.release()->setAttribute(Qt::WA_DeleteOnClose);
}

void TRoomTileActions::pmmiCaseHistoryClick()
{
    if (!hasTile() || !B.CheckShop())
        return;
    // The item is off while the members area has not installed the window.
    const auto& open = memberGateway().CaseHistory;
    if (!open)
        return;
    TRoomRefreshPause pause(B);
    // The history is filtered by field name and id, here the room field with the selected tile's
    // id.
    open(&B.Window(), u"F_ROOMID"_s, GetSelectedTileID());
}

void TRoomTileActions::mniDestineRoomClick()
{
    if (!CheckRightWithMessage(gPopedomValue, 1, B.NoPopedomMsg())) {
        MsgBox(B.NoPopedomMsg());
        return;
    }
    if (!B.CheckShop())
        return;
    if (!TDestineGateway::IsInstalled())
        return;
    // Reloads the board on every way out from here on, an exception from the reservation window
    // included. The earlier returns need no reload because nothing was opened.
    const auto reload = qScopeGuard([this] { B.LoadDataSource(); });
    TDestineOpening opening;
    opening.RoomID = GetSelectedTileID();
    TDestineGateway::Open(&B.Window(), opening);
}

void TRoomTileActions::pmiClientBrowseClick()
{
    if (!CheckRightWithMessage(gPopedomValue, 7, B.NoPopedomMsg())) {
        MsgBox(B.NoPopedomMsg());
        return;
    }
    // An empty function means the members area has not installed its window; calling it unchecked
    // would throw. The empty id names no client.
    if (const auto& edit = memberGateway().EditClient)
        edit(&B.Window(), QString());
}

void TRoomTileActions::pmiSupplementClick()
{
    if (!CheckRightWithMessage(gPopedomValue, 9, B.NoPopedomMsg())) {
        MsgBox(B.NoPopedomMsg());
        return;
    }
    // A new recharge, through the members area's own entry.
    const TMemberGateway& members = memberGateway();
    // The shop's parameter picks the online or the plain recharge. If the chosen one is not
    // installed, the other does not stand in for it.
    const auto& recharge = gShopWorkerQueueParameter.EnableOnlineMemberService
                               ? members.OnlineRecharge
                               : members.Recharge;
    if (recharge)
        recharge(&B.Window(), QString());
}

void TRoomTileActions::pmiMemberAmplyClick()
{
    if (!CheckRightWithMessage(gPopedomValue, 6, B.NoPopedomMsg())) {
        MsgBox(B.NoPopedomMsg());
        return;
    }
    // The history opens empty: the user types the member.
    if (const auto& history = memberGateway().MemberHistory)
        history(&B.Window(), QString());
}

void TRoomTileActions::pmiSetupClick()
{
    B.ShowRoomStateSetup();
}
