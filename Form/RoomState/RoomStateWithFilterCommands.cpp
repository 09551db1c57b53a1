/*
 * Connects the room board's buttons, shortcut keys and locker card reading with the actions behind
 * them. buildButtons creates the widgets and must run before InitBoard, which fits menu items and
 * buttons to the shop's parameters and the user's rights and calls UpdateButtons for the enabled
 * states. Clicks and keys mostly end in m_tileActions; keys get there through eventFilter, which
 * passes them to FormKeyUp or FormKeyPress. Screen locking goes through hooks, the window's own
 * first and the station's second.
 */
#include "ReportsGateway.h"
#include "RoomDeviceCommands.h"
#include "RoomStateWithFilterFrm.h"

#include "RoomStateSetupFrm.h"
#include "RoomStateWithFilterIni.h"
#include "RoomTileActions.h"
#include "RoomTileDispatch.h"
#include "RoomTileDrop.h"
#include "RoomTilePainter.h"
#include "BoardReminders.h"
#include "BalloonHint.h"

#include "AppInfo.h"
#include "BackgroundTask.h"
#include "CardReaders.h"
#include "DateTime.h"
#include "DestineGateway.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Kiv.Cash.Behavior.h"
#include "KivDeskRoutines.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "QueuePanelHost.h"
#include "Rights.h"
#include "TileList.h"
#include "WindowServices.h"
#include "WorkerQueuePanel.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/cxGridMenuUnt.h"
#include "proxies/RoomRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <optional>

using namespace Qt::StringLiterals;

// Puts the hidden note panel into aRoot and the button row into aRow. The click handlers capture
// this and read m_tileActions only when clicked, so the actions object need not exist yet while
// the buttons are being built.
void TRoomStateWithFilterForm::buildButtons(QBoxLayout* aRoot, QBoxLayout* aRow)
{
    pnlTag = new QWidget(this);
    pnlTag->setObjectName(u"pnlTag"_s);
    auto* tag = new QVBoxLayout(pnlTag);
    tag->setContentsMargins(0, 0, 0, 0);
    auto* tagTitle = new QHBoxLayout;
    tagTitle->addWidget(new QLabel(u"便签(播报类型:提醒)"_s, pnlTag), 1);
    auto tagButton = [this](const QString& aName, const QString& aText, const QString& aHint) {
        auto* b = new QPushButton(aText, pnlTag);
        b->setObjectName(aName);
        b->setToolTip(aHint);
        return b;
    };
    bbtnSpeak = tagButton(u"bbtnSpeak"_s, u"播报"_s, u"语音播报"_s);
    bbtnClearTag = tagButton(u"bbtnClearTag"_s, u"清空"_s, u"清空便签"_s);
    bbtnCloseTag = tagButton(u"bbtnCloseTag"_s, u"X"_s, u"关闭便签"_s);
    for (QPushButton* b : {bbtnSpeak, bbtnClearTag, bbtnCloseTag})
        tagTitle->addWidget(b);
    tag->addLayout(tagTitle);
    mmTag = new QPlainTextEdit(pnlTag);
    mmTag->setObjectName(u"mmTag"_s);
    mmTag->setMaximumHeight(90);
    tag->addWidget(mmTag);
    pnlTag->hide();
    // Inserted just before the layout's last item: with three items the panel gets index 2 and the
    // former last one moves to 3. In an empty layout the index is -1, which Qt takes as append.
    aRoot->insertWidget(aRoot->count() - 1, pnlTag);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(u"Panel3"_s);
    auto* row = new QHBoxLayout(Panel3);
    row->setContentsMargins(0, 0, 0, 0);
    // Creates a button in Panel3 and appends it, so the order of the calls is the order on screen.
    // The object name matters beyond lookup: UpdateButtons passes it to ControlAllowed as the key
    // for the rights. With auto-default off, a focused button does not claim Enter in a dialog.
    auto button = [this, row](const QString& aName, const QString& aText) {
        auto* b = new QPushButton(aText, Panel3);
        b->setObjectName(aName);
        b->setAutoDefault(false);
        // Wide enough for the whole caption in the button's own font.
        b->setMinimumWidth(b->sizeHint().width());
        row->addWidget(b);
        return b;
    };
    bbtnEdit = button(u"bbtnEdit"_s, u"开单/消费(+)"_s);
    bbtnFastInvoice = button(u"bbtnFastInvoice"_s, u"快速开单(*)"_s);
    bbtnInputWorker = button(u"bbtnInputWorker"_s, u"派工(-)"_s);
    btnOpenCheckout = button(u"btnOpenCheckout"_s, u"刷手牌(F12)"_s);
    btnGroup = button(u"btnGroup"_s, u"组团(&G)"_s);
    bbtnReceiveBrowse = button(u"bbtnReceiveBrowse"_s, u"未结帐单(&W)"_s);
    bbtnClient = button(u"bbtnClient"_s, u"新增会员(&N)"_s);
    bbtnSupplement = button(u"bbtnSupplement"_s, u"充值续卡(&C)"_s);
    bbtnMemberAmply = button(u"bbtnMemberAmply"_s, u"综合信息(&Z)"_s);
    bbtnClientFind = button(u"bbtnClientFind"_s, u"查找会员(&F)"_s);
    btnFindWorker = button(u"btnFindWorker"_s, u"查技师(F11)"_s);
    btnLock = button(u"btnLock"_s, u"锁定(Ctrl+L)"_s);
    // The stretch takes the free width, which pushes the buttons added after it to the right edge.
    row->addStretch();
    bbtnClose = button(u"bbtnClose"_s, u"关闭(&X)"_s);
    btnHandleOnlineDestine = button(u"btnHandleOnlineDestine"_s, u"在线预约处理"_s);
    aRow->addWidget(Panel3, 1);
    // The group button is on while the grouping window is part of the station (TRoomTileDrop).
    btnGroup->setEnabled(false);

    // The handler is copied into the connection, so it outlives this method. With this as the
    // context object, the connection ends together with the window.
    auto onClick = [this](QPushButton* aButton, std::function<void()> aRun) {
        guardedConnect(aButton, &QPushButton::clicked, this, [aRun] { aRun(); });
    };
    onClick(bbtnClose, [this] { close(); });
    onClick(bbtnEdit, [this] { m_tileActions->bbtnEditClick(); });
    onClick(bbtnFastInvoice, [this] { m_tileActions->bbtnFastInvoiceClick(); });
    onClick(bbtnReceiveBrowse, [this] { m_tileActions->pmiReceiveBrowseClick(); });
    onClick(bbtnClient, [this] { m_tileActions->pmiClientBrowseClick(); });
    onClick(bbtnSupplement, [this] { m_tileActions->pmiSupplementClick(); });
    onClick(bbtnMemberAmply, [this] { m_tileActions->pmiMemberAmplyClick(); });
    onClick(btnOpenCheckout, [this] { m_tileActions->btnOpenCheckoutClick(); });
    onClick(bbtnInputWorker, [this] {
        m_tileActions->Dispatch().ShowDispatchForm(TRoomTileDispatch::TOpener::NewBill);
    });
    onClick(btnFindWorker, [this] { m_tileActions->Dispatch().btnFindWorkerClick(); });
    onClick(bbtnClientFind, [this] { bbtnClientFindClick(); });
    onClick(btnHandleOnlineDestine, [this] { btnHandleOnlineDestineClick(); });
    onClick(btnLock, [this] { btnLockClick(); });
    // Closing the note brings the queue panel's line pages back, provided there is a panel and it
    // has such pages.
    onClick(bbtnCloseTag, [this] {
        pnlTag->hide();
        if (QWidget* pages = m_queuePanel ? m_queuePanel->LinePages() : nullptr)
            pages->show();
    });
    onClick(bbtnClearTag, [this] { mmTag->clear(); });
    onClick(bbtnSpeak, [this] { bbtnSpeakClick(); });
}

// Functions the shop does not use are hidden, while those the user has no right to are mostly just
// disabled. The widgets it touches, among them cbShop, lblAmount and the filter check boxes, must
// exist by now.
void TRoomStateWithFilterForm::InitBoard()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    TRoomTileActions& a = *m_tileActions;
    // A name without an action gives null, so each use tests the result and skips it.
    auto item = [&a](const QString& aName) { return a.Item(aName); };
    for (const QString& n : {u"pmmiBangWeiVisble"_s})
        if (QAction* i = item(n))
            i->setVisible(shop.IsUseBangWeiDoorLock);
    if (QAction* i = item(u"pmmiCoustorSeat"_s))
        i->setVisible(shop.IsUseRFIDDeiver);
    for (const QString& n :
         {u"pmmiIssuingCards"_s, u"pmmiCollectCards"_s, u"pmmiCheckoutByCabinetLock"_s})
        if (QAction* i = item(n))
            i->setVisible(shop.IsUseCabinetLock);
    // The case history needs both rights; one of them alone leaves it hidden.
    if (QAction* i = item(u"pmmiCaseHistory"_s))
        i->setVisible(HasRight(94) && HasRight(93));

    // Rights: the tile menu's items here, the buttons with their windows below.
    const auto hasRight = [](int aRight) { return HasRight(aRight); };
    // Items are only switched off here, never on, so an allowed item keeps whatever state it
    // already had.
    for (const TRoomStateBoardLogic::TControlRight& r : TRoomStateBoardLogic::ControlRights())
        if (QAction* i = item(r.Control);
            i && !TRoomStateBoardLogic::ControlAllowed(r.Control, hasRight))
            i->setEnabled(false);
    cbShop->setEnabled(TRoomStateBoardLogic::ControlAllowed(u"cbShop"_s, hasRight));
    // Needs the object names set in buildButtons, and can be called again on its own later.
    UpdateButtons();
    lblAmount->setVisible(HasRight(231));

    // Without the online reservation service its button goes and the close button takes
    // its place.
    const bool online = TRoomStateBoardLogic::OnlineDestineConfigured(
        shop.OnlineDestineTenantId, shop.OnlineDestineTenantCode, shop.OnlineDestineBaseUri,
        shop.OnlineDestineGetCodeInterface, shop.OnlineDestineAckInterface);
    btnHandleOnlineDestine->setVisible(online);
    if (!online) {
        auto* row = static_cast<QHBoxLayout*>(Panel3->layout());
        row->removeWidget(btnHandleOnlineDestine);
        row->removeWidget(bbtnClose);
        row->addWidget(bbtnClose);
        row->addWidget(btnHandleOnlineDestine);
    }
    // The lock button is offered where the station's folder holds the marker file.
    btnLock->setVisible(QFileInfo::exists(QDir(programFolder()).filePath(u"NewLock"_s)));
    // A hidden check box keeps its tick, so both are cleared before hiding. Otherwise a filter
    // could stay on with no way for the user to turn it off.
    if (!shop.IsUseWorkerQueue) {
        cbIsOnlyShowWait->setChecked(false);
        cbIsOnlyShowOverTime->setChecked(false);
        cbIsOnlyShowWait->hide();
        cbIsOnlyShowOverTime->hide();
    }
}

// Works out each listed button's state afresh, on as well as off, so it may be repeated whenever
// rights or windows change. The group, close and lock buttons are not in the list and keep their
// own state.
void TRoomStateWithFilterForm::UpdateButtons()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    const auto hasRight = [](int aRight) { return HasRight(aRight); };
    // A button is on when the user may use it and the window behind it is part of the
    // station.
    using W = TRoomTileActions::TWindow;
    // An empty second value means that no window is required and the right alone decides, as for
    // bbtnEdit. bbtnSupplement, by contrast, needs its right and the Supplement window.
    const QList<QPair<QPushButton*, std::optional<W>>> buttons = {
        {bbtnEdit, {}},
        {bbtnFastInvoice, W::FastInvoice},
        {btnOpenCheckout, {}},
        {bbtnReceiveBrowse, W::ReceiveBrowser},
        {bbtnClientFind, W::ClientFind},
        {bbtnMemberAmply, W::MemberHistory},
        {bbtnClient, W::ClientEdit},
        {bbtnSupplement, W::Supplement},
        {bbtnInputWorker, W::Dispatch},
        {btnFindWorker, W::FindWorker},
        {btnHandleOnlineDestine, {}},
    };
    for (const auto& [button, window] : buttons)
        button->setEnabled(TRoomStateBoardLogic::ControlAllowed(button->objectName(), hasRight) &&
                           (!window || TRoomTileActions::HasWindow(*window)));
    // This test and the next must follow the loop, which would otherwise switch the buttons on
    // again. They only ever take a button away.
    if (!TOnlineDestineGateway::CanOpenHandling())
        btnHandleOnlineDestine->setEnabled(false);
    if (!shop.IsUseWorkerQueue)
        bbtnInputWorker->setEnabled(false);
}

// Asks whether a lock window is on screen, which is a different question from IsScreenLocked,
// where the hooks answer. btnLockClick uses this one, FormKeyUp the other.
bool TRoomStateWithFilterForm::lockWindowExists() const
{
    return TBoardWindowsGateway::Showing(TWatchedWindow::ScreenLock) != nullptr;
}

// The window's own hook wins over the station's. With neither set the answer is true, so FormKeyUp
// ignores its shortcuts until a hook is supplied.
bool TRoomStateWithFilterForm::IsScreenLocked() const
{
    if (ScreenLocked)
        return ScreenLocked();
    const auto& station = StationScreenLocked();
    return !station || station();
}

void TRoomStateWithFilterForm::ToggleQueuePanel()
{
    // isHidden reflects an explicit hide, whereas isVisible is also false while the parent window
    // is not shown. The toggle therefore works before the board appears too.
    pnlQueue->setVisible(pnlQueue->isHidden());
}

bool TRoomStateWithFilterForm::IsQueuePanelShown() const
{
    return !pnlQueue->isHidden();
}

// Returns true for a shortcut it has carried out, and eventFilter then keeps that key from the
// focused widget. The lock test comes first so that no shortcut runs behind a locked screen.
bool TRoomStateWithFilterForm::FormKeyUp(int aKey, Qt::KeyboardModifiers aModifiers)
{
    if (IsScreenLocked())
        return false;
    // Drops flags such as the keypad one, so they cannot spoil the comparisons. Those are exact:
    // Ctrl+L locks, Ctrl+Shift+L does nothing.
    const Qt::KeyboardModifiers mods =
        aModifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (aKey == Qt::Key_F3 && mods == Qt::AltModifier) {
        ToggleQueuePanel();
        return true;
    }
    if (aKey == Qt::Key_L && mods == Qt::ControlModifier) {
        btnLockClick();
        return true;
    }
    if (aKey == Qt::Key_Q && mods == Qt::ControlModifier) {
        m_tileActions->bbtnFastInvoiceClick();
        return true;
    }
    if (aKey == Qt::Key_F11 && mods == Qt::NoModifier) {
        m_tileActions->Dispatch().btnFindWorkerClick();
        return true;
    }
    // Without the overtime setting F8 falls through to false and stays available to the focused
    // widget.
    if (aKey == Qt::Key_F8 && mods == Qt::NoModifier && gShopWorkerQueueParameter.IsHandBrandOverTime) {
        m_tileActions->ShowWindow(TBoardWindow::ReceiveOverTime);
        return true;
    }
    return false;
}

// Tests the typed character, not the key code, so the slash of the main block and that of the
// keypad both start a card reading. In a shop without cabinet locks the slash is ordinary input.
bool TRoomStateWithFilterForm::FormKeyPress(QChar aKey)
{
    if (aKey == u'/' && gShopWorkerQueueParameter.IsUseCabinetLock) {
        ReadCabinetLockCardId();
        return true;
    }
    return false;
}

// Returns true only for keys that were handled; resizes, label clicks and other events go on to
// the widget they were meant for.
bool TRoomStateWithFilterForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    const QEvent::Type type = aEvent->type();
    // Follows the tile list's own size, so the layout is also renewed when the list changes size
    // while the window does not.
    if (type == QEvent::Resize && aWatched == lvRoom) {
        runGuarded(u"TRoomStateWithFilterForm.FormResize"_s, [this] { FormResize(); });
        return false;
    }
    if (type == QEvent::MouseButtonRelease &&
        (aWatched == lblHandBrandFree || aWatched == lblHandBrandUse)) {
        // The two hand tag labels react to a click only in bathhouse mode. If the statistic cannot
        // be shown, the user gets a message instead.
        if (gShopWorkerQueueParameter.IsUseBathhouseMode)
            runGuarded(u"TRoomStateWithFilterForm.lblHandBrandFreeClick"_s, [this] {
                if (!TReportsGateway::ShowEntryStatistic(this))
                    MsgBox(TReportsGateway::EntryStatisticAbsentText(), MB::ICONINFORMATION);
            });
        return false;
    }
    if (type != QEvent::KeyRelease && type != QEvent::KeyPress)
        return false;
    auto* w = qobject_cast<QWidget*>(aWatched);
    // Only the keys of this window, once each (a key reaches the filter for every widget
    // it passes on its way up).
    if (!w || w->window() != this || w != QApplication::focusWidget())
        return false;
    auto* e = static_cast<QKeyEvent*>(aEvent);
    // A held key produces auto-repeat releases as well; skipping them makes a shortcut run once,
    // when the key is really let go.
    if (type == QEvent::KeyRelease && !e->isAutoRepeat()) {
        // Starts as false, so a key counts as handled only if FormKeyUp returned true.
        bool handled = false;
        runGuarded(u"TRoomStateWithFilterForm.FormKeyUp"_s,
                   [&] { handled = FormKeyUp(e->key(), e->modifiers()); });
        return handled;
    }
    // Arrow and function keys carry no text and are passed over here. The size test also
    // guarantees that at(0) below exists.
    if (type == QEvent::KeyPress && e->text().size() == 1) {
        if (w == m_queuePanel->CommandEdit())
            HideBalloonHint();
        bool handled = false;
        runGuarded(u"TRoomStateWithFilterForm.FormKeyPress"_s,
                   [&] { handled = FormKeyPress(e->text().at(0)); });
        return handled;
    }
    return false;
}

// The right is tested at the click as well, independently of the button's enabled state. If no
// find function has been registered, the click has no further effect.
void TRoomStateWithFilterForm::bbtnClientFindClick()
{
    if (!CheckRightWithMessage(gPopedomValue, 6, oNoPopedomMsg)) {
        MsgBox(oNoPopedomMsg);
        return;
    }
    if (const auto& find = memberGateway().FindClient)
        find(this);
}

void TRoomStateWithFilterForm::btnHandleOnlineDestineClick()
{
    TOnlineDestineGateway::OpenHandling(this);
}

// Serves both the button and Ctrl+L. An open lock window ends it at once, so a second press cannot
// open another. With neither hook set, nothing happens.
void TRoomStateWithFilterForm::btnLockClick()
{
    if (lockWindowExists())
        return;
    if (LockScreen) {
        LockScreen();
        return;
    }
    if (const auto& station = StationLockScreen())
        station();
}

// Returns a reference to a single function object shared by the whole program, so the station
// installs its hook by assigning to the result. It is empty until then, and callers must test it
// before calling.
std::function<bool()>& TRoomStateWithFilterForm::StationScreenLocked()
{
    static std::function<bool()> hook;
    return hook;
}

// Works like StationScreenLocked, but holds the action that locks instead of the question whether
// the screen is locked.
std::function<void()>& TRoomStateWithFilterForm::StationLockScreen()
{
    static std::function<void()> hook;
    return hook;
}

// Reads a locker card, finds the hand tag it belongs to and opens that tag's checkout. It gives up
// silently if the shop check fails, no reader hook is set, the tag table is not open, or no card
// was read.
void TRoomStateWithFilterForm::ReadCabinetLockCardId()
{
    if (!CheckShop() || !ReadCabinetCard)
        return;
    const int type = gShopWorkerQueueParameter.CabinetLockType;
    TClientDataSet* tags = CdsDSSM ? CdsDSSM->cdsHandBrand : nullptr;
    if (!tags || !tags->Active())
        return;
    lstHandBrandState->setEnabled(false);
    // Enables the list again on each way out, early returns and exceptions included. The guard
    // lives to the end of the method, so the list also stays disabled during the checkout call at
    // the bottom.
    const auto back = qScopeGuard([this] { lstHandBrandState->setEnabled(true); });
    const QString card = ReadCabinetCard(type);
    if (card.isEmpty())
        return;
    // The card number is looked up in the locker field if the table has one, and in F_CARDID
    // otherwise.
    const QString field = tags->FindField(u"F_CABINETLOCKCARDID") ? u"F_CABINETLOCKCARDID"_s
                                                                  : u"F_CARDID"_s;
    // Lookup yields a null value when no row matches. A user without right 34 is stopped at the
    // same point, also without a message.
    const OleVariant tag = tags->Lookup(field, {OleVariant(card)}, u"F_ID"_s);
    // A card that matches no hand tag does nothing.
    if (tag.isNull() || !HasRight(34))
        return;
    const QString handBrand = tag.toString();
    // The RF issuer and the door-lock encoder take the tag's locker card back first; the
    // locker reader and the boxed RF issuer leave the card with the guest.
    if ((type == 1 || type == 3) && CollectCabinetCards) {
        // Looked up again through the tag's F_ID, because the card may have been matched by
        // F_CABINETLOCKCARDID, while the number to collect is the one in F_CARDID. A tag without
        // such a number skips the collecting and still goes on to checkout.
        const OleVariant cardId = tags->Lookup(u"F_ID"_s, {tag}, u"F_CARDID"_s);
        if (!cardId.isNull() && !cardId.toString().isEmpty())
            CollectCabinetCards(cardId.toString());
    }
    // Reached for each lock type; only the collecting step above depends on it.
    m_tileActions->CheckoutFromBoard(handBrand);
}

void TRoomStateWithFilterForm::bbtnSpeakClick()
{
    m_tileActions->bbtnSpeakClick();
}
