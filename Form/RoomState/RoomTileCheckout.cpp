/*
 * Brings the selected tile or a swiped hand tag to checkout and carries out what the typed keys
 * mean. lvRoomKeyPress gets an action from Keys; Enter resolves a swiped card to a hand tag id and
 * ends in CheckoutFromBoard. That method serves the new checkout or the classic cashier by shop
 * parameter, and a hand tag passed to it takes precedence over the selected tile. For the new
 * checkout an id travels with a type: 1 for a room, 2 for a hand tag, 3 for a group of joined
 * bills.
 */
#include "BoardReminders.h"
#include "DispatchFrm.h"
#include "RoomTileActions.h"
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

// Answers false with an empty id and type 0 when there is nothing to check out: no tile, a closed
// data set, no matching row or a failure while reading. On true, a join id has come before the
// tile's own id, but only with the new checkout on. A room R1 in group J4 gives ("J4", 3); without
// a group it gives ("R1", 1).
bool TRoomTileActions::GetLvRoomNewCheckout(QString& oID, int& oType) const
{
    oID.clear();
    oType = 0;
    if (!hasTile())
        return false;
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    const TRoomDrawData* d = B.TileData(B.TileList()->currentIndex());
    // In this mode the tile's draw data already carries the ids, so no data set is searched.
    if (shop.EnableOptimizationDraw) {
        if (shop.EnableNewCheckout && !d->JoinID.isEmpty()) {
            oID = d->JoinID;
            oType = 3;
        } else {
            oID = isRoom() ? d->RoomID : d->HandBrandID;
            oType = isRoom() ? 1 : 2;
        }
        return true;
    }
    try {
        TClientDataSet& rows = isRoom() ? B.Logic().cdsRoom : B.Logic().cdsHandBrand;
        const QString key = isRoom() ? u"F_ROOMSHOWID"_s : u"F_SHOWID"_s;
        // Here the tile is found by its caption, so the key is the shown number and not the id.
        // Locate moves the cursor of the board's own data set, and the fields below are read from
        // that row.
        if (!rows.Active() || !rows.Locate(key, OleVariant(d->Caption)))
            return false;
        const QString join = rows.FieldByName(u"F_JOINID"_s)->AsString();
        if (shop.EnableNewCheckout && !join.isEmpty()) {
            oID = join;
            oType = 3;
        } else {
            oID = rows.FieldByName(isRoom() ? u"F_ROOMID"_s : u"F_ID"_s)->AsString();
            oType = isRoom() ? 1 : 2;
        }
        return true;
    } catch (const std::exception&) {
        oID.clear();
        oType = 0;
        return false;
    }
}

// An empty id means the selected tile. The group question has "No" as its default button, so a
// hasty Enter checks out the single tile and not the whole group.
void TRoomTileActions::CheckoutFromBoard(const QString& aHandBrandID)
{
    if (!B.CheckShop())
        return;
    TRoomRefreshPause pause(B);
    static const QString question = u"该房间/手牌包含团体号, \r\n要并单结账吗?"_s;
    const std::uint64_t flags = MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2;
    if (gShopWorkerQueueParameter.EnableNewCheckout) {
        if (!aHandBrandID.isEmpty()) {
            // A hand tag read from its card: that hand tag's bill, or its whole group.
            TReceiveRuleClient proxy;
            const QString join = rtaFirstId(
                proxy.GetNotCheckOutHandBrand(B.FCurShopId(), aHandBrandID), u"F_JOINID"_s);
            if (!join.isEmpty() && MsgBox(question, u"询问"_s, flags) == IDYES)
                TCheckoutGateway::ShowCheckoutPro(join, 3);
            else
                TCheckoutGateway::ShowCheckoutPro(aHandBrandID, 2);
            return;
        }
        QString id;
        int type = 0;
        // Nothing selected or not found ends here without a message.
        if (!GetLvRoomNewCheckout(id, type))
            return;
        if (type == 1 || type == 2) {
            TCheckoutGateway::ShowCheckoutPro(id, type);
        } else if (type == 3) {
            // On "No" the id in hand is the group's, so the tile's own id has to be fetched again,
            // with its own type.
            if (MsgBox(question, u"询问"_s, flags) == IDYES)
                TCheckoutGateway::ShowCheckoutPro(id, 3);
            else
                TCheckoutGateway::ShowCheckoutPro(GetSelectedTileID(), isRoom() ? 1 : 2);
        } else {
            // GetLvRoomNewCheckout returns true only with types 1 to 3, so this is reached only if
            // a new type is added there and not handled here.
            throw std::runtime_error("GetLvRoomNewCheckout Not Valid Type");
        }
        return;
    }
    if (!aHandBrandID.isEmpty())
        TClassicCashierGateway::AddToCheckOut(0, aHandBrandID, true);
    else
        TClassicCashierGateway::AddToCheckOut(isRoom() ? 1 : 0, GetSelectedTileID(), false);
}

void TRoomTileActions::btnOpenCheckoutClick()
{
    // Opens the cashier's checkout with no tile or hand tag to add.
    TClassicCashierGateway::AddToCheckOut(0, QString(), true);
}


void TRoomTileActions::lvRoomKeyPress(QChar aKey)
{
    const TRoomTileKeys::TAction action = Keys.KeyPress(aKey);
    // Reported for every key, before the action is looked at, so keys that lead to no action count
    // as well.
    B.NoteTileKey();
    switch (action) {
    // The keys do what their buttons do, and only when the buttons may be used (rights).
    case TRoomTileKeys::TAction::Edit:
        if (B.EditAllowed())
            bbtnEditClick();
        return;
    case TRoomTileKeys::TAction::FastInvoice:
        if (B.FastInvoiceAllowed())
            bbtnFastInvoiceClick();
        return;
    case TRoomTileKeys::TAction::InputWorker:
        // Besides the worker queue parameter, the dispatch window must be registered on this
        // station; otherwise the key does nothing.
        if (gShopWorkerQueueParameter.IsUseWorkerQueue &&
            TFormRegistry::IsRegistered<TDispatchForm>())
            m_dispatch->ShowDispatchForm(TRoomTileDispatch::TOpener::NewBill);
        return;
    case TRoomTileKeys::TAction::None:
        return;
    case TRoomTileKeys::TAction::Enter:
        break;
    }
    QString handBrand;
    // A swipe delivers the card's number, which is looked up among the loaded hand tags. An
    // unknown card, or tags not loaded, ends without a message. After a plain Enter handBrand
    // stays empty.
    if (Keys.IsSwipe) {
        TClientDataSet* tags = CdsDSSM ? CdsDSSM->cdsHandBrand : nullptr;
        const OleVariant id =
            tags && tags->Active()
                ? tags->Lookup(u"F_CARDID"_s, {OleVariant(Keys.SwipedText)}, u"F_ID"_s)
                : OleVariant();
        if (id.isNull())
            return;
        handBrand = id.toString();
    }
    if (!HasRight(34))
        return;
    // On the room view an empty hand tag is allowed and means the selected room. On the hand tag
    // view only a swipe goes on, so a plain Enter does nothing there.
    if (isRoom()) {
        CheckoutFromBoard(handBrand);
        return;
    }
    if (handBrand.isEmpty())
        return;
    TReceiveRuleClient proxy;
    const QString bill = rtaFirstId(proxy.GetNotCheckOutHandBrand(gShopID, handBrand));
    const QString last = proxy.GetLastCheckoutTimeByHandBrand(handBrand, 24);
    // An open bill goes to checkout. Without one, the last checkout time is shown if the proxy
    // reports any; if it does not, the swipe passes silently.
    if (!bill.isEmpty()) {
        CheckoutFromBoard(handBrand);
    } else if (!last.isEmpty()) {
        TClientDataSet* tags = CdsDSSM ? CdsDSSM->cdsHandBrand : nullptr;
        // The message shows the number printed for the tag, falling back to the id when the lookup
        // finds none.
        const OleVariant show = tags && tags->Active()
                                    ? tags->Lookup(u"F_ID"_s, {OleVariant(handBrand)},
                                                   u"F_ShowID"_s)
                                    : OleVariant();
        MsgBox(NoBillText(show.isNull() ? handBrand : show.toString(), last));
    }
}
