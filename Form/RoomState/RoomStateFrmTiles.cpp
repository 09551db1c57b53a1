/*
 * Connects the classic board's window to the shared tile helpers and handles its tiles, keys,
 * hints, selection and checkout. TileHost forwards the helpers' requests to the form, and
 * buildTileActions has to run before tile actions can be used. fillDrawData makes one record per
 * row, and paintTile uses that record to find the row again and draws from its current values.
 * Keys, menu and button all end in DoCheckOut for a checkout, which pauses the refresh timer while
 * it works.
 */
#include "RoomStateFrm.h"

#include "RoomDeviceCommands.h"
#include "RoomStateSetupFrm.h"
#include "RoomTileActions.h"
#include "RoomTileDispatch.h"
#include "RoomTileDrop.h"
#include "RoomTileHost.h"
#include "RoomTilePainter.h"
#include "StateHintFrm.h"

#include "AppInfo.h"
#include "CheckoutGateway.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "RoomTileKeys.h"
#include "SharedLookups.h"
#include "TileList.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

// The classic board as its tile helpers see it.
class TRoomStateForm::TileHost final : public IRoomTileHost
{
public:
    // Holds only a reference to the form and no state of its own, so every answer reflects the
    // board at the moment of the call.
    explicit TileHost(TRoomStateForm& aBoard) : b(aBoard) {}

    QWidget& Window() override { return b; }
    TTileList* TileList() const override { return b.lvRoom; }
    const TRoomDrawData* TileData(int aIndex) const override { return b.TileData(aIndex); }
    TRoomStateBoardLogic& Logic() override { return b.m_data; }
    // Valid once buildTileActions has stored the pointer. The constructor of TRoomTileActions runs
    // before that, so it must not ask for this.
    TRoomTileActions& TileActions() const override { return *b.m_tileActions; }
    // The classic board draws its queue grid itself.
    TWorkerQueuePanel* QueuePanel() const override { return nullptr; }
    bool RoomsChecked() const override { return b.rbRoom->isChecked(); }
    QString FCurShopId() const override { return b.m_curShopId; }
    QString ThisShopID() const override { return b.m_thisShopId; }
    bool CheckShop() const override { return b.IsCurrentShop(); }
    QString& NoPopedomMsg() override { return b.oNoPopedomMsg; }

    QTimer* RefreshTimer() const override { return b.Timer1; }
    bool IsAutoRefresh() const override { return b.IsAutoRefresh; }
    void RefreshRoomState() override { b.RefashRoomState(); }
    void LoadDataSource() override { b.LoadDataSource(); }
    // Repaints without loading anything; changes in the rows still show, since paintTile reads
    // each row again.
    void RefreshView() override { b.lvRoom->updateAll(); }
    void Timer1Timer() override { b.Timer1Timer(); }
    void FilterConsumeState() override { b.RefreshConsumeList(); }
    void DrawGrid() override { b.DrawGrid(); }
    void ShowRoomStateSetup() override { b.pmiSetupClick(); }

    bool IsDraging() const override { return b.FIsDraging; }
    void SetDraging(bool aDraging) override { b.FIsDraging = aDraging; }
    void SetSelectJoinID(const QString& aJoinID) override
    {
        b.SelectJoinID = aJoinID;
        // The join id goes into the paint state of each tile, so any of them may look different
        // now and the whole list is repainted.
        b.lvRoom->updateAll();
    }
    void NoteTileKey() override {}
    bool EditAllowed() const override { return b.bbtnEdit->isEnabled(); }
    bool FastInvoiceAllowed() const override { return b.bbtnFastInvoice->isEnabled(); }
    // The classic board's note button stands above its tabs.
    QWidget* ButtonRow() const override { return nullptr; }
    QWidget* NotePanel() const override { return b.pnlTag; }
    QPlainTextEdit* NotePad() const override { return b.mmTag; }
    QWidget* LinePages() const override { return b.pgcPriorQueueWorker; }
    QPushButton* GroupButton() const override { return nullptr; }
    QString ChosenShop() const override { return {}; }
    void ReadCabinetLockCardId() override { b.ReadCabinetLockCardId(); }

private:
    TRoomStateForm& b;
};

// The host comes first because all three helpers are built on it. The callbacks after them use
// m_tileActions and therefore follow its creation.
void TRoomStateForm::buildTileActions()
{
    m_tileHost = std::make_unique<TileHost>(*this);
    m_tileActions = new TRoomTileActions(*m_tileHost, true);
    m_deviceCommands = new TRoomDeviceCommands(*m_tileHost);
    m_tileDrop = new TRoomTileDrop(*m_tileHost);
    m_tileActions->OnTileKey = [this](QChar aKey) { lvRoomKeyPress(aKey); };
    m_tileActions->ShowStateHint = [this](const QString& aText, int aKind) {
        const bool running = Timer1->isActive();
        Timer1->stop();
        // Restarts the timer on every way out, exceptions included, but only if it was running
        // before, so a hint does not switch on a refresh that was off.
        const auto back = qScopeGuard([this, running] {
            if (running)
                Timer1->start();
        });
        ShowStateHint(aText, aKind);
    };
    lvRoom->setTilePainter([this](QPainter& p, int i, const QRect& r, bool selected) {
        paintTile(p, i, r, selected);
    });
    // The consume lines follow the selection.
    guardedConnect(lvRoom, &TTileList::currentChanged, this, [this](int) {
        // While an action is busy, a change of selection does not refresh the consume lines.
        if (m_tileActions->IsBusy)
            return;
        RefreshConsumeList();
    });
    guardedConnect(bbtnCheckOut, &QPushButton::clicked, this, [this] { DoCheckOut(QString()); });
    // "结帐" of the tile menu and the double click go the same way as the button.
    m_tileActions->CheckOutTile = [this] { DoCheckOut(QString()); };
    tmrRoomCallColor->start();
}

QMenu* TRoomStateForm::TileMenu() const
{
    // Null until buildTileActions has run, so callers must check the result.
    return m_tileActions ? m_tileActions->pmFunction() : nullptr;
}

// The pointer leads into m_drawData and is good only until the list is next filled or cleared; do
// not keep it across a refresh.
const TRoomDrawData* TRoomStateForm::TileData(int aIndex) const
{
    return aIndex >= 0 && aIndex < int(m_drawData.size()) ? &m_drawData[size_t(aIndex)] : nullptr;
}

// The context points to m_style and its isLocked captures the form, so it must not outlive the
// form. It is built anew for each use because it carries the current time.
TTileContext TRoomStateForm::tileContext() const
{
    TTileContext c;
    c.style = &m_style;
    // Every paint works the tile out again from its row.
    c.prepared = false;
    c.now = Clock::currentDateTime();
    // A refresh time that is empty or written in another form gives an invalid QDateTime, not an
    // exception.
    c.refreshTime = QDateTime::fromString(m_logic.RefreshTime, u"yyyy-MM-dd HH:mm:ss"_s);
    c.EnableHandBrandActivate = gShopWorkerQueueParameter.EnableHandBrandActivate;
    c.isLocked = [this](const QString& id) { return m_data.IsHandBrandLocked(id); };
    return c;
}

// Records are stored in row order, so tile i belongs to row i as long as the rows keep their
// order. A closed dataset leaves the list empty.
void TRoomStateForm::fillDrawData(TClientDataSet& aRows, bool aHandBrand)
{
    m_drawData.clear();
    if (!aRows.Active())
        return;
    // One context serves the whole pass, so all records are worked out against the same moment.
    const TTileContext c = tileContext();
    m_drawData.reserve(size_t(aRows.RecordCount()));
    for (aRows.First(); !aRows.Eof(); aRows.Next())
        m_drawData.push_back(aHandBrand ? PrepareHandBrandDrawData(aRows, c)
                                        : PrepareRoomDrawData(aRows, c));
    aRows.First();
}

// Painting is const for the form but moves the cursor of the room or hand-tag dataset, hence the
// const_cast. Code that walks these rows must not let a repaint run in the middle.
void TRoomStateForm::paintTile(QPainter& aPainter, int aIndex, const QRect& aRect,
                               bool aSelected) const
{
    if (IsNotDrawItem)
        return;
    const TRoomDrawData* record = TileData(aIndex);
    if (!record)
        return;
    try {
        // The tile's row as it stands now; nothing is drawn for a row that went.
        auto& rows =
            const_cast<TClientDataSet&>(record->IsHandBrand ? m_data.cdsHandBrand : m_data.cdsRoom);
        const QString key = record->IsHandBrand ? u"F_SHOWID"_s : u"F_ROOMSHOWID"_s;
        // The stored record gives only the kind of tile, the caption and the likely position.
        // LocateTileRow puts the cursor on the row, and the record drawn is prepared again from
        // it.
        if (!LocateTileRow(rows, key, aIndex, record->Caption))
            return;
        const TTileContext c = tileContext();
        const TRoomDrawData d =
            record->IsHandBrand ? PrepareHandBrandDrawData(rows, c) : PrepareRoomDrawData(rows, c);
        TTilePaintState ps;
        ps.selected = aSelected;
        ps.selectJoinID = SelectJoinID;
        ps.prepared = false;
        // Hand tags have no room call, so their text stays empty and they never blink.
        const QString call = d.IsHandBrand ? QString() : m_data.RoomCallText(d.Caption);
        if (m_style.roomCall && !call.isEmpty()) {
            ps.calling = true;
            ps.callColor = m_roomCallColor;
            ps.callText = call;
        }
        m_tileCache.Paint(aPainter, aRect, d, m_style, ps,
                          TRoomTileCache::Under(lvRoom->viewport()));
    } catch (const std::exception& e) {
        // One tile that cannot be drawn leaves the others.
        TKivLogger::LogException(e, u"TRoomStateForm.lvRoomAdvancedCustomDrawItem"_s);
    }
}

void TRoomStateForm::tmrRoomCallColorTimer()
{
    // Stopped during the work and started again by the guard, so the interval counts from the end
    // of one tick and ticks do not overlap. A hidden board keeps ticking but does nothing else.
    tmrRoomCallColor->stop();
    const auto again = qScopeGuard([this] { tmrRoomCallColor->start(); });
    if (!isVisible())
        return;
    try {
        if (!m_data.cdsVRoomCall.Active() || !m_style.roomCall || m_data.cdsVRoomCall.IsEmpty())
            return;
        // Any colour other than the first turns into the first, so a starting colour that is
        // neither of the two, or a changed setup, falls into the alternation at the next tick.
        m_roomCallColor = m_roomCallColor == m_style.roomCallColor1 ? m_style.roomCallColor2
                                                                    : m_style.roomCallColor1;
        for (int i = 0; i < int(m_drawData.size()); ++i) {
            const TRoomDrawData& d = m_drawData[size_t(i)];
            // Only rooms with a call are repainted, not the whole list at each tick.
            if (!d.IsHandBrand && !m_data.RoomCallText(d.Caption).isEmpty())
                lvRoom->updateTile(i);
        }
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TRoomStateForm.tmrRoomCallColorTimer"_s);
    }
}

void TRoomStateForm::lvRoomKeyPress(QChar aKey)
{
    // Converted before the comparisons, so these need to name only the half-width characters. Each
    // key follows the same enabled state as its button, except minus, which depends on a shop
    // parameter.
    const QChar key = TRoomTileKeys::ToHalfWidth(aKey);
    if (key == u'+') {
        if (bbtnEdit->isEnabled())
            m_tileActions->bbtnEditClick();
    } else if (key == QChar(13)) {
        // Only a hand tag is checked out by Enter on the tiles.
        if (!bbtnCheckOut->isEnabled() || rbRoom->isChecked() || IsNotSelectedRoom())
            return;
        const QString id = GetSelectedID();
        if (id.isEmpty())
            return;
        QString last;
        // There are three outcomes: an open bill goes to checkout, no open bill but a non-empty
        // last gives the message, and neither does nothing.
        if (TRoomStateCalls::HandBrandHasOpenBill(m_curShopId, id, 24, last)) {
            DoCheckOut(QString());
        } else if (!last.isEmpty()) {
            const TRoomDrawData* d = TileData(lvRoom->currentIndex());
            MsgBox(TRoomTileActions::NoBillText(d ? d->Caption : id, last));
        }
    } else if (key == u'*') {
        if (bbtnFastInvoice->isEnabled())
            m_tileActions->bbtnFastInvoiceClick();
    } else if (key == u'-') {
        if (gShopWorkerQueueParameter.IsUseWorkerQueue)
            m_tileActions->Dispatch().ShowDispatchForm(TRoomTileDispatch::TOpener::RoomItem);
    }
}

// Shows the hint in one of two ways: with the hint form switched off, aText is looked up as a
// worker id and the text goes to the label; otherwise the label is hidden and the form is shown at
// the cursor.
void TRoomStateForm::ShowStateHint(const QString& aText, int aKind)
{
    if (IsReconnecting())
        return;
    if (!IsShowStateHintForm) {
        // Cleared before the search, so a worker who is not found leaves an empty label and not
        // the previous worker's text.
        lblWorkerInfo->clear();
        TClientDataSet& ws = m_data.cdsWorkerState;
        if (!ws.Active() || !ws.FindField(u"F_WORKERINFO"))
            return;
        // A filter would hide rows from Locate, so it is switched off first; it is not switched on
        // again here.
        ws.SetFiltered(false);
        if (ws.Locate(u"F_WORKERID"_s, OleVariant(aText)))
            lblWorkerInfo->setText(ws.FieldByName(u"F_WORKERINFO"_s)->AsString());
        lblWorkerInfo->show();
        return;
    }
    lblWorkerInfo->clear();
    lblWorkerInfo->hide();
    // The request carries the addresses of three datasets in m_data, not copies, so the hint works
    // on the board's own data.
    TStateHintRequest request{aText,
                              aKind,
                              rbRoom->isChecked(),
                              m_data.MinisterCostHeadShipIds,
                              m_curShopId,
                              &m_data.cdsVConsumeState,
                              &m_data.cdsVConsumeStateHint,
                              &m_data.cdsDetineHint};
    // The first callback reads the flag each time it is asked. The second switches the hint form
    // off in both the flag and the style and brings the label back, so the next hint goes to the
    // label.
    ShowBoardStateHint(
        this, request, QCursor::pos(), [this] { return IsShowStateHintForm; },
        [this] {
            IsShowStateHintForm = false;
            m_style.stateHintForm = false;
            lblWorkerInfo->setVisible(true);
        });
}

void TRoomStateForm::pmiSetupClick()
{
    const bool running = Timer1->isActive();
    Timer1->stop();
    TRoomStateSetupForm setup(programFolder(), this);
    if (setup.exec() == QDialog::Accepted) {
        LoadRoomStateSetup();
        // Zero counts and an empty tile list make TRoomStateTiles::Fill build its objects again
        // after the change of setup, even if the number of rows is the same.
        FLastRoomCount = 0;
        FLastHandBrandCount = 0;
        m_tiles.Clear();
        // Cleared before the count is set to 0, so a repaint in between finds no record and draws
        // nothing from the old setup.
        m_drawData.clear();
        lvRoom->setCount(0);
        LoadDataSource();
        return;
    }
    // Reached when the dialog is cancelled: the timer goes on only if it ran before and automatic
    // refresh is still on.
    if (running && IsAutoRefresh)
        Timer1->start();
}

// ---------------------------------------------------------------- selection

bool TRoomStateForm::IsNotSelectedRoom() const
{
    // A current index without a draw record also counts as no selection, which is why
    // GetSelectedID can use the TileData result without a check.
    return lvRoom->currentIndex() < 0 || !TileData(lvRoom->currentIndex());
}

QString TRoomStateForm::GetSelectedID() const
{
    if (IsNotSelectedRoom())
        return {};
    return GetIDByShowID(TileData(lvRoom->currentIndex())->Caption);
}

// Searches rooms or hand tags depending on the radio button, so the caption must come from the
// list on show. A closed set, no match and an exception all give an empty text.
QString TRoomStateForm::GetIDByShowID(const QString& aShowID) const
{
    try {
        const bool room = rbRoom->isChecked();
        auto& rows = const_cast<TClientDataSet&>(room ? m_data.cdsRoom : m_data.cdsHandBrand);
        if (!rows.Active())
            return {};
        const OleVariant id =
            room ? rows.Lookup(u"F_ROOMSHOWID"_s, {OleVariant(aShowID)}, u"F_ROOMID"_s)
                 : rows.Lookup(u"F_SHOWID"_s, {OleVariant(aShowID)}, u"F_ID"_s);
        return id.isNull() ? QString() : id.toString();
    } catch (const std::exception&) {
        return {};
    }
}

// When nothing matches, oID is empty and oIsRoom false, so the caller must test oID; false alone
// does not mean a hand tag was found.
void TRoomStateForm::GetIDBySwipeText(const QString& aText, bool& oIsRoom, QString& oID)
{
    oIsRoom = false;
    oID.clear();
    try {
        // A number that is a hand tag and a room is the hand tag.
        oID = GetShopHandBrandIDByShowID(aText);
        if (!oID.isEmpty()) {
            // The box then shows the tag's own number as the shop's list has it, whatever was
            // swiped.
            edtSwipeCard->setText(GetShopHandBrandShowIDByID(oID));
            return;
        }
        const bool rooms = m_data.cdsRoom.Active();
        const OleVariant id =
            rooms ? m_data.cdsRoom.Lookup(u"F_ROOMSHOWID"_s, {OleVariant(aText)}, u"F_ROOMID"_s)
                  : OleVariant();
        if (!id.isNull()) {
            oID = id.toString();
            oIsRoom = true;
        }
    } catch (const std::exception&) {
        oID.clear();
    }
}

// Drops empty entries, so ",a,,b," becomes "a,b". Spaces are not trimmed, and an entry of blanks
// stays.
QString TRoomStateForm::TrimCommaText(const QString& aText)
{
    QStringList items = aText.split(u',');
    items.removeAll(QString());
    return items.join(u',');
}

void TRoomStateForm::NotifyGenerateRoom() const
{
    TRoomStateCalls::NotifyGenerateRoom(m_curShopId);
}

// Takes the first source that is given: the electronic tag passed in, then the text in the swipe
// box, then the selected tile. The gateway gets 1 for a room and 0 for a hand tag.
void TRoomStateForm::DoCheckOut(const QString& aElectronicHandBrandID)
{
    if (IsReconnecting() || !IsCurrentShop())
        return;
    Timer1->stop();
    // The timer follows IsAutoRefresh at the time of leaving, not its state on entry. The early
    // return above comes before the stop and leaves the timer alone.
    const auto back = qScopeGuard([this] {
        if (IsAutoRefresh)
            Timer1->start();
        else
            Timer1->stop();
    });
    // The cashier behind the gateway closes its window through the window's own guard (a
    // bill with unsaved changes asks first) and opens a new one.
    if (!aElectronicHandBrandID.isEmpty()) {
        TClassicCashierGateway::AddToCheckOut(0, aElectronicHandBrandID, true);
        return;
    }
    try {
        const QString typed = edtSwipeCard->text().trimmed();
        if (!typed.isEmpty()) {
            bool isRoom = false;
            QString id;
            GetIDBySwipeText(typed, isRoom, id);
            // Emptied before the gateway is called, so the typed number is not used again for the
            // next checkout, even if this one throws.
            edtSwipeCard->clear();
            TClassicCashierGateway::AddToCheckOut(isRoom ? 1 : 0, id, false);
            return;
        }
        TClassicCashierGateway::AddToCheckOut(rbRoom->isChecked() ? 1 : 0, GetSelectedID(), false);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TRoomStateForm.DoCheckOut"_s);
    }
}
