/*
 * Sends technicians to rooms and hand tags: through the dispatch windows, by the queue's own
 * order, or by dropping a queue cell on a tile. The tile actions supply the selected tile and
 * whether rooms are shown, the board supplies the data sets and the refresh timer. A drop runs
 * from WorkerDropped, which checks the technician's state, to DispatchWorkerToTile, which finds or
 * opens a bill, adds the service line and saves it through the classic cashier. The dialogs leave
 * the writing to themselves, and after an OK the room service is told to rebuild the room state.
 * Finding a technician and printing the satisfaction card are here too.
 */
#include "RoomTileDispatch.h"
#include "DispatchFrm.h"
#include "DispatchWorkerToRoomFrm.h"
#include "PrintSatisfyCardFrm.h"

#include "FindWorkerFrm.h"

#include "QueueGrid.h"
#include "RoomDrawData.h"
#include "RoomStateBoardLogic.h"
#include "RoomTileHost.h"
#include "RoomTileActions.h"
#include "TileList.h"
#include "WorkerQueuePanel.h"

#include "AppInfo.h"
#include "CheckoutGateway.h"
#include "FormRegistry.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Sets both colour roles because labels paint with WindowText and input fields with Text.
void rtdSetRed(QWidget* aWidget)
{
    QPalette p = aWidget->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    p.setColor(QPalette::Text, Qt::red);
    aWidget->setPalette(p);
}

// Shows a window modally; true when it closed with OK. A window that is no dialog cannot
// answer and counts as cancelled.
bool rtdExec(QWidget* aForm)
{
    if (auto* d = qobject_cast<QDialog*>(aForm))
        return d->exec() == QDialog::Accepted;
    aForm->setWindowModality(Qt::ApplicationModal);
    aForm->show();
    return false;
}

// Takes the first row when a tile has several open bills. A closed or empty packet, or one without
// F_ID, gives an empty string, which callers read as "no bill".
QString rtdFirstId(const OleVariant& aPacket)
{
    TClientDataSet rows;
    rows.SetData(aPacket);
    if (!rows.Active() || rows.IsEmpty() || !rows.FindField(u"F_ID"))
        return {};
    rows.First();
    return rows.FieldByName(u"F_ID"_s)->AsString();
}

// The order is the meaning: state n has the name at index n - 1, so a name may be added only at
// the end.
const QStringList& rtdStateNames()
{
    static const QStringList names{u"待钟"_s, u"上钟"_s, u"挂牌"_s, u"停牌"_s, u"加班"_s,
                                   u"预约"_s, u"待加"_s, u"待"_s,   u"上"_s,   u"休"_s};
    return names;
}

} // namespace

TRoomTileDispatch::TRoomTileDispatch(IRoomTileHost& aBoard, TRoomTileActions& aActions)
    : B(aBoard), A(aActions)
{
}

// State 2 of technician 18 picks index 1, "上钟", and gives "18为上钟状态, …", or "员工[18]为[上钟]状态, …" on
// the classic board. A state outside the list leaves the name empty instead of reading past the
// end.
QString TRoomTileDispatch::NotWaitingText(const QString& aWorkerNumber, int aState, bool aClassic)
{
    const QString name =
        aState >= 1 && aState <= rtdStateNames().size() ? rtdStateNames()[aState - 1] : QString();
    if (aClassic)
        return u"员工["_s + aWorkerNumber + u"]为["_s + name + u"]状态"_s +
               u", 您不能对该员工进行操作"_s;
    return aWorkerNumber + u"为"_s + name + u"状态"_s + u", 您不能对该员工进行操作"_s;
}

// Looks the room up by its shown number or by its id, as aByShowID says; the caller must match the
// flag to what it holds. A missing room, a null or an empty item falls back to the system's
// default item.
QString TRoomTileDispatch::RoomGoods(const QString& aRoom, bool aByShowID)
{
    TClientDataSet* rooms = CdsDataSet(&TCdsDSSM::cdsRoom);
    if (rooms && rooms->Active() && rooms->FindField(u"F_GOODSID")) {
        const OleVariant own = rooms->Lookup(aByShowID ? u"F_SHOWID"_s : u"F_ID"_s,
                                             {OleVariant(aRoom)}, u"F_GOODSID"_s);
        if (!own.isNull() && !own.toString().isEmpty())
            return own.toString();
    }
    return gSystemParameter.DefaultGoodsId;
}

void TRoomTileDispatch::clearSelectWorker()
{
    TClientDataSet& sel = B.Logic().cdsSelectWorker;
    // A closed data set cannot be emptied, so it is left alone.
    if (sel.Active())
        sel.EmptyDataSet();
}

// Prepares the dispatch window in a fixed order: clear old input, fill in the tile, find the bill,
// choose the service item, then show it. aReceiveID counts only for the opener BillItem.
void TRoomTileDispatch::ShowDispatchForm(TOpener aOpener, const QString& aReceiveID)
{
    if (!CheckRightWithMessage(gPopedomValue, 4, B.NoPopedomMsg())) {
        MsgBox(B.NoPopedomMsg());
        return;
    }
    auto* form = qobject_cast<TDispatchForm*>(TFormRegistry::Ensure<TDispatchForm>(&B.Window()));
    if (!form || !B.CheckShop())
        return;
    // This function does not own the window and does not delete it, so input from an earlier use
    // must be cleared before new values go in.
    for (QLineEdit* box : {form->edtFemale, form->edtMale, form->edtAny})
        box->setText(u"0"_s);
    form->SetReceiveID(QString());
    rtdSetRed(form->lblExplain);
    rtdSetRed(form->lblTotalAmount);
    form->lblTotalAmount->setText(u"总派工数:0"_s);
    for (QLineEdit* box :
         {form->edtRoomID, form->edtHandBrand, form->edtWorkerId, form->edtAutoWorkId})
        box->clear();
    TClientDataSet& heads = B.Logic().cdsHeadShipTmp;
    if (heads.Active() && !heads.IsEmpty() && heads.FindField(u"F_Name")) {
        TClientDataSet walk;
        walk.CloneCursor(&heads, true);
        walk.First();
        // The first headship is only a starting value; the room's own service item may replace it
        // further down.
        form->SetHeadShipText(walk.FieldByName(u"F_Name"_s)->AsString());
    }
    clearSelectWorker();

    const bool room = A.IsRoomShown();
    const QString caption = A.Caption();
    (room ? form->edtRoomID : form->edtHandBrand)->setText(caption);

    // The bill the window dispatches to: the tile's only bill ("派工"), the chosen bill (a
    // sub-item), or none. A tile with several bills lists them as sub-items instead.
    QString bill, billRoom, billHandBrand;
    TClientDataSet& bills = B.Logic().cdsRoomMune;
    // A new bill skips the search, so bill stays empty even if the tile has open bills.
    if (aOpener != TOpener::NewBill && bills.Active()) {
        int found = 0;
        TClientDataSet walk;
        walk.CloneCursor(&bills, true);
        const QString field = room ? u"F_ROOMID"_s : u"F_HANDBRANDID"_s;
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString id = walk.FieldByName(u"F_RECEIVEID"_s)->AsString();
            // A sub-item is matched by bill id, the tile by its caption and not by its id, since
            // the two place fields are compared with what the tile shows.
            const bool mine = aOpener == TOpener::BillItem
                                  ? id == aReceiveID
                                  : walk.FieldByName(field)->AsString() == caption;
            if (!mine)
                continue;
            ++found;
            bill = id;
            billRoom = walk.FieldByName(u"F_ROOMID"_s)->AsString();
            billHandBrand = walk.FieldByName(u"F_HANDBRANDID"_s)->AsString();
        }
        // Two bills with caption 101 make found 2, and the window is not shown: the user has to
        // choose one by its sub-item.
        if (found > 1)
            return;
    }
    if (!bill.isEmpty()) {
        form->lblCaption->setText(u"接待单:【"_s + bill + u"】"_s);
        form->edtRoomID->setText(billRoom);
        form->edtHandBrand->setText(billHandBrand);
        // The place of an existing bill is fixed, so both fields are locked. The other branch must
        // unlock them, as the window may still be locked from an earlier bill.
        form->edtRoomID->setEnabled(false);
        form->edtHandBrand->setEnabled(false);
        form->SetReceiveID(bill);
    } else {
        form->lblCaption->setText(u"新单派工"_s);
        form->edtRoomID->setEnabled(true);
        form->edtHandBrand->setEnabled(true);
    }

    // The service item: the room type's own with its commission headship, else the default.
    const QString roomShow = room ? (bill.isEmpty() ? caption : billRoom) : QString();
    QString goods = gSystemParameter.DefaultGoodsId;
    if (!roomShow.isEmpty()) {
        const QString own = RoomGoods(roomShow, true);
        // Only an item other than the default looks for its commission headship. If any part of
        // that lookup finds nothing, the first headship set above remains.
        if (own != goods) {
            goods = own;
            TClientDataSet* deduct = CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale);
            const OleVariant headship =
                deduct && deduct->Active() && deduct->FindField(u"F_HEADSHIPID")
                    ? deduct->Lookup(u"F_GoodsID"_s, {OleVariant(goods)}, u"F_HEADSHIPID"_s)
                    : OleVariant();
            if (!headship.isNull() && heads.Active()) {
                const OleVariant name = heads.Lookup(u"F_ID"_s, {headship}, u"F_Name"_s);
                if (!name.isNull())
                    form->SetHeadShipText(name.toString());
            }
        }
    }
    form->PresetGoods(goods);

    {
        // The inner block ends the refresh pause before the focus goes back to the tiles.
        TRoomRefreshPause pause(B);
        // On OK the picked technicians are dropped and the rebuild is requested without waiting
        // for it. Otherwise the board is only redrawn.
        if (rtdExec(form)) {
            clearSelectWorker();
            TRoomRuleClient().AsyncNotifyGenerateRoom(B.FCurShopId());
        } else {
            B.DrawGrid();
        }
    }
    B.TileList()->setFocus();
}

// Works for rooms only. The technician is chosen by the queue panel; this method supplies the room
// and a label such as "房间【101】".
void TRoomTileDispatch::DispatchWorkerBySmart()
{
    if (!A.HasTile() || !A.IsRoomShown() || !B.CheckShop())
        return;
    const QString room = A.GetSelectedTileID();
    if (room.isEmpty() || !B.QueuePanel())
        return;
    QString show;
    TClientDataSet& rooms = B.Logic().cdsRoom;
    if (rooms.Active() && rooms.FindField(u"F_ROOMID") && rooms.FindField(u"F_ROOMSHOWID")) {
        TClientDataSet walk;
        // The search runs on a clone so that the board's current room row does not move. If the
        // room is not found, the label has an empty number and the dispatch still goes on.
        walk.CloneCursor(&rooms, true);
        if (walk.Locate(u"F_ROOMID"_s, OleVariant(room)))
            show = walk.FieldByName(u"F_ROOMSHOWID")->AsString();
    }
    B.QueuePanel()->DispatchPriorQueueWorker(3, room, room, u"房间【"_s + show + u"】"_s);
}

void TRoomTileDispatch::DispatchToRoomDialog(bool aSelectOrNamed)
{
    std::unique_ptr<QWidget> dialog(
        aSelectOrNamed ? TFormRegistry::Create<TSelectOrNamedWorkerToRoomForm>(&B.Window())
                       : TFormRegistry::Create<TDispatchWorkerToRoomForm>(&B.Window()));
    auto* clock = qobject_cast<TRoomClockDialog*>(dialog.get());
    // Leaving here destroys the dialog just created, as the unique_ptr still owns it.
    if (!clock || !A.HasTile())
        return;
    clock->fRoomId = GetRoomIDByShowID(A.Caption());
    clock->fHandBrandId.clear();
    // The room must be set before the load. IsShow is asked only afterwards, and a false answer
    // keeps the dialog from appearing at all.
    clock->LoadReceive();
    if (clock->IsShow() && rtdExec(dialog.get()))
        TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
    if (!qobject_cast<QDialog*>(dialog.get()))
        dialog.release()->setAttribute(Qt::WA_DeleteOnClose);
}

// Takes the cell text and headship of a dragged technician. The job number in the text is turned
// into the archive id, which is what the queue rows hold. An empty headship, a closed queue or no
// row for the pair ends the drop without a message.
void TRoomTileDispatch::WorkerDropped(const QString& aCellText, const QString& aHeadShipID,
                                      bool aNamed)
{
    const QString number = aCellText.isEmpty() ? QString() : QueueGrid::WorkerNumberOfCell(aCellText);
    const QString worker = number.isEmpty() ? QString() : GetArchivesIDByWorkerID(number);
    if (aHeadShipID.isEmpty())
        return;
    TClientDataSet& queue = B.Logic().cdsVWorkerQueueTmp;
    if (!queue.Active())
        return;
    // Locate should see all rows; with a filter on, a technician outside the filtered headship
    // would not be found.
    queue.SetFiltered(false);
    if (!queue.Locate(u"F_HEADSHIPID;F_WORKERID"_s,
                      {OleVariant(aHeadShipID), OleVariant(worker)}))
        return;
    const QString state = queue.FieldByName(u"F_WORKERSTATE"_s)->AsString();
    // Only state 1, waiting, may be dispatched. A value that is no number becomes 0 in the text,
    // which has no name in the list.
    if (state != u"1"_s) {
        MsgBox(NotWaitingText(number, state.toInt(), A.IsClassic()));
        return;
    }
    DispatchWorkerToTile(worker, aHeadShipID, aNamed);
}

// Does not check the technician's state; WorkerDropped does that before calling. Each step needs
// the one before it, and the first that fails ends the dispatch, so the board is reloaded only
// after a successful save.
void TRoomTileDispatch::DispatchWorkerToTile(const QString& aWorkerID, const QString& aHeadShipID,
                                             bool aNamed)
{
    TRoomRefreshPause pause(B);
    const QString id = A.GetSelectedTileID();
    if (id.isEmpty())
        return;
    const bool room = A.IsRoomShown();
    QString bill;
    {
        TReceiveRuleClient receives;
        bill = rtdFirstId(room ? receives.GetNotCheckOutRoom(B.FCurShopId(), id)
                               : receives.GetNotCheckOutHandBrand(B.FCurShopId(), id));
    }
    // Always the classic cashier, whichever checkout the shop uses: its new bill carries the
    // check-in item and the room's charges, its line the item's rule price, and its save the
    // minimum charges. It is closed again however this ends.
    const auto closeCashier = qScopeGuard([] { TClassicCashierGateway::Close(); });
    if (bill.isEmpty()) {
        QString opened;
        // Exactly one of the two ids is filled, the room's or the hand tag's. The new bill's id
        // comes back in opened.
        if (!TClassicCashierGateway::AppendAndSaveReceive(
                room ? id : QString(), room ? QString() : id, QString(), QString(), opened))
            return;
        bill = opened;
    }
    // The bill must be current in the cashier before the line is appended, for AppendConsume takes
    // no bill id.
    TClassicCashierGateway::SetReceiveID(bill);
    // The tile gives the room's id here, not its shown number, hence the false.
    const QString goods = room ? RoomGoods(id, false) : gSystemParameter.DefaultGoodsId;
    // An empty result means no line was added, so there is nothing to save.
    if (TClassicCashierGateway::AppendConsume(goods, true, aWorkerID, aHeadShipID, aNamed, false,
                                              false, QString())
            .isEmpty())
        return;
    bool added = false;
    QString message;
    if (!TClassicCashierGateway::SaveReceiveAndConsume(false, added, false, QString(), message)) {
        // A failure that comes without a text ends silently.
        if (!message.isEmpty())
            MsgBox(u"保存失败:"_s + message, MB::ICONERROR);
        return;
    }
    B.LoadDataSource();
}

void TRoomTileDispatch::btnFindWorkerClick()
{
    std::unique_ptr<QWidget> form(TFormRegistry::Create<TFindWorkerForm>(&B.Window()));
    if (!form)
        return;
    TClientDataSet& hint = B.Logic().cdsVConsumeStateHint;
    // The finder gets its own data set filled from the board's lines, so it does not move the
    // board's cursor. If the lines are not loaded, the hint set keeps what it had.
    if (B.Logic().cdsVConsumeState.Active())
        hint.SetData(B.Logic().cdsVConsumeState.Data());
    if (auto* viewer = dynamic_cast<IBoardConsumeStateViewer*>(form.get()))
        viewer->SetConsumeStateHint(hint);
    if (auto* finder = qobject_cast<TFindWorkerForm*>(form.get())) {
        const QString shop = B.FCurShopId();
        // The shop id is captured by value, because a window that is no dialog can ask for it
        // after this function has returned.
        finder->ShopId = [shop] { return shop; };
    }
    rtdExec(form.get());
    if (!qobject_cast<QDialog*>(form.get()))
        form.release()->setAttribute(Qt::WA_DeleteOnClose);
}

// The checks run from the general to the particular (parameter, loaded lines, chosen technician),
// and the first one that fails gives its message and stops.
void TRoomTileDispatch::PrintSatisfyCard(const QString& aCellText)
{
    if (gShopWorkerQueueParameter.IsUseSatisfyCard != 1) {
        MsgBox(u"您未启用满意卡参数！"_s);
        return;
    }
    TClientDataSet& lines = B.Logic().cdsVConsumeState;
    if (!lines.Active() || lines.IsEmpty()) {
        MsgBox(u"当前没有消费数据，无法进行打印！"_s);
        return;
    }
    if (aCellText.isEmpty()) {
        MsgBox(u"您未选中员工，请先选择一个要打印的员工！"_s);
        return;
    }
    // The card window lists the lines by their job number (F_ShowWORKERID).
    const QString worker = QueueGrid::WorkerNumberOfCell(aCellText);
    TRoomRefreshPause pause(B);
    std::unique_ptr<QWidget> form(TFormRegistry::Create<TPrintSatisfyCardForm>(&B.Window()));
    if (!form)
        return;
    // The window receives the job number together with the whole packet of lines, not only that
    // technician's rows.
    if (auto* printer = dynamic_cast<IBoardSatisfyCardPrinter*>(form.get()))
        printer->SetPrintData(worker, lines.Data());
    rtdExec(form.get());
    if (!qobject_cast<QDialog*>(form.get()))
        form.release()->setAttribute(Qt::WA_DeleteOnClose);
}
