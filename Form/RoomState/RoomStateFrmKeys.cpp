/*
 * Runs the room board from the keyboard, the swipe box and the buttons, and checks technicians and
 * locker cards for it. An application-wide event filter narrows key events to this window's
 * focused widget, offers them first to the window's shortcuts and then to the swipe or search box,
 * and reports whether they were taken. Keys and buttons end in the same methods, which hand bills
 * and dispatch to the tile actions object. Highlighting in the queue grid goes through
 * m_data.cdsSelectWorker: it is created anew, filled, and then DrawGrid shows it. The widgets and
 * the tile actions must exist before wireCommands, and offWhileWindowsAbsent must follow the
 * rights, because it only switches buttons off.
 */
#include "RoomStateFrm.h"

#include "ConsumeLineState.h"
#include "ConsumeLinesView.h"
#include "PriorQueue.h"
#include "PriorQueueView.h"
#include "QueuePanelHost.h"
#include "RoomStateWithFilterFrm.h"
#include "RoomTileActions.h"
#include "RoomTileActionsParts.h"
#include "RoomTileDispatch.h"
#include "RoomTileHost.h"

#include "AppInfo.h"
#include "CardReaders.h"
#include "DateTime.h"
#include "DestineGateway.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.Logger.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "RoomTileKeys.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace roomStateFrmKeys {

// These three words (male, female, anyone) may stand where a technician's number is expected.
// CheckChangeWorkerID lets them through although they have no row in the queue.
bool isPlaceholder(const QString& aWorkerID)
{
    return aWorkerID == u"男"_s || aWorkerID == u"女"_s || aWorkerID == u"随意"_s;
}

// A missing column and a null both give an empty string, so callers can compare the result without
// testing the field first.
QString text(const TClientDataSet& aRows, QStringView aField)
{
    const TField* f = aRows.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Adds one highlight row for a technician under one head ship. The callers run CreateSelectWorker
// before the first row and DrawGrid after the last one; nothing shows on the grid until then.
void appendHighlight(TClientDataSet& aSelect, const QString& aWorkerID, const QString& aHeadShipID)
{
    aSelect.Append();
    aSelect.FieldByName(u"F_WORKERID"_s)->SetAsString(aWorkerID);
    aSelect.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(aHeadShipID);
    aSelect.FieldByName(u"F_CONSUMEWORKERID"_s)->SetAsString(u"-1"_s);
    aSelect.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(0);
    aSelect.FieldByName(u"F_ISAUTO"_s)->SetAsInteger(1);
    aSelect.Post();
}

} // namespace roomStateFrmKeys

// Builds the note panel hidden. Its buttons get their actions only in wireCommands, so this has to
// run first.
void TRoomStateForm::buildNotePanel(QWidget* aParent)
{
    pnlTag = new QWidget(aParent);
    pnlTag->setObjectName(u"pnlTag"_s);
    auto* col = new QVBoxLayout(pnlTag);
    col->setContentsMargins(0, 0, 0, 0);
    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(u"便签"_s, pnlTag), 1);
    // The pointer is taken by reference so that the new button lands in the form's member.
    auto button = [this](QPushButton*& aButton, const char16_t* aName, const char16_t* aText,
                         const char16_t* aHint) {
        aButton = new QPushButton(QString::fromUtf16(aText), pnlTag);
        aButton->setObjectName(QString::fromUtf16(aName));
        aButton->setToolTip(QString::fromUtf16(aHint));
        // In a dialog an auto-default button would react to Enter, which the swipe and search
        // boxes use themselves.
        aButton->setAutoDefault(false);
    };
    button(bbtnSpeak, u"bbtnSpeak", u"播报", u"语音播报");
    button(bbtnClearTag, u"bbtnClearTag", u"清空", u"清空便签");
    button(bbtnCloseTag, u"bbtnCloseTag", u"X", u"关闭便签");
    for (QPushButton* b : {bbtnSpeak, bbtnClearTag, bbtnCloseTag})
        title->addWidget(b);
    col->addLayout(title);
    mmTag = new QPlainTextEdit(pnlTag);
    mmTag->setObjectName(u"mmTag"_s);
    col->addWidget(mmTag, 1);
    pnlTag->hide();
}

void TRoomStateForm::wireCommands()
{
    TRoomTileActions& a = *m_tileActions;
    auto onClick = [this](QPushButton* aButton, std::function<void()> aRun) {
        guardedConnect(aButton, &QPushButton::clicked, this, [aRun] { aRun(); });
    };
    onClick(bbtnEdit, [this] {
        // The typed number is dropped only when a tile is selected and the shop is the station's
        // own. Without a selection the shop is not even asked here, so this test shows no message
        // about it.
        if (!IsNotSelectedRoom() && IsCurrentShop())
            edtSwipeCard->clear();
        m_tileActions->bbtnEditClick();
    });
    onClick(bbtnFastInvoice, [this] { bbtnFastInvoiceClick(); });
    onClick(bbtnClient, [&a] { a.pmiClientBrowseClick(); });
    onClick(bbtnSupplement, [&a] { a.pmiSupplementClick(); });
    onClick(bbtnMemberAmply, [&a] { a.pmiMemberAmplyClick(); });
    onClick(bbtnReceiveBrowse, [&a] { a.pmiReceiveBrowseClick(); });
    onClick(bbtnClientFind, [this] {
        // The gateway entry is looked up at each click, not when wiring, so one installed later
        // still works; an empty one makes the click do nothing.
        if (const auto& find = memberGateway().FindClient)
            find(this);
    });
    onClick(bbtnInputWorker,
            [&a] { a.Dispatch().ShowDispatchForm(TRoomTileDispatch::TOpener::RoomItem); });
    onClick(btnOpenCheckout, [&a] { a.btnOpenCheckoutClick(); });
    onClick(btnLock, [this] { btnLockClick(); });
    onClick(btnHandleOnlineDestine, [this] { TOnlineDestineGateway::OpenHandling(this); });
    onClick(bbtnOpenTag, [&a] { a.bbtnOpenTagClick(); });
    // Closing only swaps the panel for the tabs. The text stays in mmTag until it is cleared.
    onClick(bbtnCloseTag, [this] {
        pnlTag->hide();
        pgcPriorQueueWorker->show();
    });
    onClick(bbtnClearTag, [this] { mmTag->clear(); });
    onClick(bbtnSpeak, [this] { bbtnSpeakClick(); });
    // A double click on a consume line: dispatch, the smart box's clock confirmed, or the
    // change of technician, as on the filter board with the classic board's words.
    guardedConnect(cxgrdbtblvwMain->view(), &QTableView::doubleClicked, this,
                   [this](const QModelIndex& aIndex) {
                       TClientDataSet& c = cxgrdbtblvwMain->model()->cursor();
                       if (!aIndex.isValid() || !c.Active() || !IsCurrentShop())
                           return;
                       // View rows count from 0 and records from 1, so row 4 is record 5. The
                       // cursor must be moved before the call below, which learns the clicked line
                       // only from the cursor's position.
                       c.SetRecNo(aIndex.row() + 1);
                       const TQueuePanelHost host = queuePanelHost();
                       TConsumeLinesView::LineDoubleClicked(
                           c, m_data, host,
                           [this](const QString& aRoom) {
                               m_priorView->DispatchPriorQueueWorker(3, aRoom, aRoom);
                           },
                           this, true);
                   });
    // The box's clear button empties it and removes the highlight.
    guardedConnect(edtSearchWorkerID, &QLineEdit::textEdited, this, [this](const QString& aText) {
        if (aText.isEmpty())
            SearchWorkerInQueue(true);
    });

    // The station's hook is fetched at each call, so it may be installed after the board is built.
    // Without one, an existing lock window counts as locked.
    ScreenLocked = [this] {
        const auto& station = TRoomStateWithFilterForm::StationScreenLocked();
        return station ? station() : lockWindowExists();
    };
    LockScreen = [] {
        if (const auto& station = TRoomStateWithFilterForm::StationLockScreen())
            station();
    };
    // Installed on the application, the filter sees a key before the focused widget does;
    // eventFilter then sorts out what belongs to this window.
    qApp->installEventFilter(this);
}

// After the rights: a button whose window is not part of the station stays off until it is.
void TRoomStateForm::offWhileWindowsAbsent()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    using W = TRoomTileActions::TWindow;
    const QList<QPair<QPushButton*, W>> windows = {
        {bbtnFastInvoice, W::FastInvoice},
        {bbtnReceiveBrowse, W::ReceiveBrowser},
        {bbtnInputWorker, W::Dispatch},
    };
    for (const auto& [button, window] : windows)
        if (!TRoomTileActions::HasWindow(window))
            button->setEnabled(false);
    // The member buttons open the members area's windows through its gateway: each is off
    // while the station has not installed its entry.
    const TMemberGateway& members = memberGateway();
    // The supplement button depends on one of two entries. With online member service on, only
    // OnlineRecharge counts, even if Recharge is installed, and the other way round.
    const bool recharge =
        bool(shop.EnableOnlineMemberService ? members.OnlineRecharge : members.Recharge);
    for (const auto& [button, installed] :
         QList<QPair<QPushButton*, bool>>{{bbtnClientFind, bool(members.FindClient)},
                                          {bbtnMemberAmply, bool(members.MemberHistory)},
                                          {bbtnClient, bool(members.EditClient)},
                                          {bbtnSupplement, recharge}})
        if (!installed)
            button->setEnabled(false);
    if (!TOnlineDestineGateway::CanOpenHandling())
        btnHandleOnlineDestine->setEnabled(false);
    if (!shop.IsUseWorkerQueue)
        bbtnInputWorker->setEnabled(false);
}

// Returning true swallows the key, so a sign or shortcut that was taken is not also typed into the
// box. False lets it go on to the widget.
bool TRoomStateForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    const QEvent::Type type = aEvent->type();
    if (type != QEvent::KeyRelease && type != QEvent::KeyPress)
        return TBaseForm::eventFilter(aWatched, aEvent);
    auto* w = qobject_cast<QWidget*>(aWatched);
    // Only the keys of this window, once each (a key reaches the filter for every widget it
    // passes on its way up).
    if (!w || w->window() != this || w != QApplication::focusWidget())
        return false;
    auto* e = static_cast<QKeyEvent*>(aEvent);
    bool handled = false;
    if (type == QEvent::KeyRelease) {
        // A held key sends repeated releases; without this test, holding Ctrl+Q would open the
        // fast invoice again and again.
        if (e->isAutoRepeat())
            return false;
        runGuarded(u"TRoomStateForm.FormKeyUp"_s, [&] {
            handled = FormKeyUp(e->key(), e->modifiers());
            // The swipe box's clean-up runs only when the release was not one of the window's
            // shortcuts.
            if (!handled && w == edtSwipeCard)
                edtSwipeCardKeyUp();
        });
        return handled;
    }
    runGuarded(u"TRoomStateForm.FormKeyPress"_s, [&] {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // Arrow and modifier keys carry no text and are passed over here. The window goes before
        // the boxes, so "/" can start the card reader even while the swipe box has the focus.
        if (e->text().size() == 1 && !enter)
            handled = FormKeyPress(e->text().at(0));
        if (handled)
            return;
        // Return and the keypad's Enter both reach the swipe box as character 13, whatever text
        // the event carries.
        if (w == edtSwipeCard && (enter || e->text().size() == 1))
            handled = edtSwipeCardKeyPress(enter ? QChar(13) : e->text().at(0));
        else if (w == edtSearchWorkerID && enter) {
            SearchWorkerInQueue(true);
            handled = true;
        }
    });
    return handled;
}

// The signs "+", "*" and "-" count as taken even when their command is not available, so they
// never become part of the number in the box.
bool TRoomStateForm::edtSwipeCardKeyPress(QChar aKey)
{
    const QChar key = TRoomTileKeys::ToHalfWidth(aKey);
    if (key == QChar(13)) {
        // The empty argument means there is no electronic hand tag, so the checkout goes by the
        // number in the box, or else by the selected tile.
        DoCheckOut(QString());
        // The number stays visible but selected, so the next swipe or typed number replaces it.
        edtSwipeCard->selectAll();
        return true;
    }
    if (key == u'+') {
        if (bbtnEdit->isEnabled())
            ForBtnCheckOutBySwipeCard();
        return true;
    }
    if (key == u'*') {
        if (bbtnFastInvoice->isEnabled())
            bbtnFastInvoiceClick();
        return true;
    }
    if (key == u'-') {
        if (gShopWorkerQueueParameter.IsUseWorkerQueue)
            m_tileActions->Dispatch().ShowDispatchForm(TRoomTileDispatch::TOpener::RoomItem);
        return true;
    }
    return false;
}

// Only a box holding exactly one of the signs is emptied; "12+" stays as it is.
void TRoomStateForm::edtSwipeCardKeyUp()
{
    const QString t = edtSwipeCard->text();
    if (t == u"+"_s || t == u"-"_s || t == u"*"_s)
        edtSwipeCard->clear();
}

void TRoomStateForm::ForBtnCheckOutBySwipeCard()
{
    const QString typed = edtSwipeCard->text();
    const QString t = typed.trimmed();
    if (t == u"+"_s || t.isEmpty() || IsReconnecting() || !IsCurrentShop())
        return;
    // The pause object lives until the method returns, so it spans both the lookup and the opening
    // of the bill.
    TRoomRefreshPause pause(*m_tileHost);
    const QString id = GetIDByShowID(t);
    // The box is emptied even when the number is not found, ready for the next swipe. The text was
    // copied above, so this order loses nothing.
    edtSwipeCard->clear();
    if (id.isEmpty())
        return;
    m_tileActions->OpenTileBill(id);
}

void TRoomStateForm::bbtnFastInvoiceClick()
{
    if (!IsCurrentShop())
        return;
    // The typed number, else the selected tile.
    const QString typed = edtSwipeCard->text().trimmed();
    edtSwipeCard->clear();
    // The guard reloads the rooms on every way out from here, an exception in OpenFastInvoice
    // included.
    const auto reload = qScopeGuard([this] { RefashRoomState(); });
    m_tileActions->OpenFastInvoice(typed);
}

// Turns the typed number into the archive id, which is what the queue's F_WORKERID holds. A number
// that is not found leaves the present highlight alone; only an empty box with aClear set removes
// it.
void TRoomStateForm::SearchWorkerInQueue(bool aClear)
{
    TClientDataSet& select = m_data.cdsSelectWorker;
    const QString typed = edtSearchWorkerID->text().trimmed();
    if (!typed.isEmpty()) {
        const QString id = GetArchivesIDByWorkerID(typed);
        TClientDataSet& queue = m_data.cdsVWorkerQueueTmp;
        if (queue.Active()) {
            // A technician hidden by the queue's current filter could not be located, so the
            // filter comes off first.
            queue.SetFiltered(false);
            if (!id.isEmpty() && queue.Locate(u"F_WORKERID"_s, OleVariant(id))) {
                PriorQueue::CreateSelectWorker(select);
                TClientDataSet& headShips = m_data.cdsHeadShipTmp;
                // The technician gets one row for each head ship: with three head ships, three
                // rows with the same id. The highlight then does not depend on which head ship the
                // queue lists him under.
                if (headShips.Active())
                    for (headShips.First(); !headShips.Eof(); headShips.Next())
                        roomStateFrmKeys::appendHighlight(
                            select, id, roomStateFrmKeys::text(headShips, u"F_ID"));
                DrawGrid();
            }
        }
        if (aClear) {
            // clear() does not emit textEdited, so the handler in wireCommands does not run and
            // remove the highlight just drawn.
            edtSearchWorkerID->clear();
            edtSearchWorkerID->setFocus();
        }
        return;
    }
    // An active but empty set means nothing is highlighted, so the redraw is spared.
    if (aClear && (!select.Active() || !select.IsEmpty())) {
        PriorQueue::CreateSelectWorker(select);
        DrawGrid();
    }
}

// Answers for two cases. Taking a technician off needs him on a clock with exactly one running
// line, and fills oChangeWorkerList; putting one on needs him free, or the user's consent, and
// highlights him. On refusal the list stays empty.
bool TRoomStateForm::CheckChangeWorkerID(const QString& aWorkerID, bool aIsReturnWorker,
                                         QString& oChangeWorkerList)
{
    oChangeWorkerList.clear();
    if (aWorkerID.isEmpty())
        return false;
    const bool running = Timer1->isActive();
    Timer1->stop();
    // The message boxes below keep the event loop running, so the timer could start a refresh in
    // the middle of the check. It is restarted only if it was running before, which respects a
    // pause set by the caller.
    const auto back = qScopeGuard([this, running] {
        if (running)
            Timer1->start();
    });
    TClientDataSet& queue = m_data.cdsVWorkerQueueTmp;
    if (queue.Active())
        queue.SetFiltered(false);
    const QString id = GetArchivesIDByWorkerID(aWorkerID);
    const bool placeholder = roomStateFrmKeys::isPlaceholder(aWorkerID);
    // A successful Locate also leaves the queue on the technician's row. The state, id and head
    // ship read further down rely on that position.
    const bool inQueue =
        queue.Active() && !id.isEmpty() && queue.Locate(u"F_WORKERID"_s, OleVariant(id));
    if (!inQueue && !placeholder) {
        MsgBox(u"请您输入一个参与排班的员工! "_s, MB::ICONINFORMATION);
        return false;
    }
    // State "2" is on a clock and "1" is free, as the messages below use them. A placeholder that
    // is not in the queue has an empty state.
    const QString state = inQueue ? roomStateFrmKeys::text(queue, u"F_WORKERSTATE") : QString();
    if (aIsReturnWorker) {
        if (state != u"2"_s) {
            MsgBox(u"请您输入的退钟员工不是上钟状态, 请检查! "_s, MB::ICONINFORMATION);
            return false;
        }
        // A second cursor takes the filter, so the board's own consume lines are not filtered or
        // moved.
        TClientDataSet lines;
        lines.CloneCursor(&m_data.cdsVConsumeStateTmp, true);
        lines.SetFilter(u"F_ENDDATETIME is null and F_STARTTIMES > 0 and F_WORKERID = "_s +
                        TRoomStateBoardLogic::QuotedStr(id));
        lines.SetFiltered(true);
        // With two running lines it is unclear which one to end, so the user is sent to do it by
        // hand. With none the answer is simply no, without a message.
        if (lines.RecordCount() > 1) {
            MsgBox(
                u"请您输入的退钟员工存在同时多项目上钟, 请手工处理! 或者请从左边表格中双击进行操作! "_s,
                MB::ICONINFORMATION);
            return false;
        }
        if (lines.RecordCount() != 1)
            return false;
        lines.First();
        QString remark;
        TClientDataSet& open = m_data.cdsWQSTATISTICSNOTFINISHED;
        if (open.Active() && open.Locate(u"F_CONSUMEWORKERID"_s, OleVariant(roomStateFrmKeys::text(
                                                                     lines, u"F_CONSUMEWORKERID"))))
            remark = roomStateFrmKeys::text(open, u"F_REMARK");
        // When no unfinished record matches the line, the list holds just the leading words
        // without a remark.
        oChangeWorkerList = u"退钟记录 "_s + remark;
        return true;
    }
    // The second button, No, is the default, so a stray Enter does not double-book a technician
    // who is already on a clock.
    if (state == u"2"_s &&
        MsgBox(u"技师【"_s + aWorkerID + u"】正在上钟，您是否确定安排该技师上钟? "_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    PriorQueue::CreateSelectWorker(m_data.cdsSelectWorker);
    // State "2" gets this far only after the user's Yes. A placeholder passes with its empty
    // state, while a real technician in a state such as "3" is refused.
    if (state != u"1"_s && state != u"2"_s && !placeholder) {
        MsgBox(u"请您输入的上钟员工不是空闲状态, 请检查! "_s, MB::ICONINFORMATION);
        return false;
    }
    // A technician is highlighted under the head ship of his queue row only. A placeholder goes in
    // as the word itself, with no head ship.
    roomStateFrmKeys::appendHighlight(
        m_data.cdsSelectWorker, inQueue ? roomStateFrmKeys::text(queue, u"F_WORKERID") : aWorkerID,
        inQueue ? roomStateFrmKeys::text(queue, u"F_HEADSHIPID") : QString());
    DrawGrid();
    return true;
}

// While the screen is locked the shortcut is not taken. With cabinet locks in use, "/" is
// swallowed even if no card is read; otherwise it is an ordinary character.
bool TRoomStateForm::FormKeyPress(QChar aKey)
{
    if (ScreenLocked && ScreenLocked())
        return false;
    if (aKey == u'/' && gShopWorkerQueueParameter.IsUseCabinetLock) {
        ReadCabinetLockCardId();
        return true;
    }
    return false;
}

bool TRoomStateForm::FormKeyUp(int aKey, Qt::KeyboardModifiers aModifiers)
{
    if (ScreenLocked && ScreenLocked())
        return false;
    // Other modifiers, such as the keypad flag, are masked out so that exact comparison works.
    // Ctrl+Shift+L still does not match Ctrl+L.
    const Qt::KeyboardModifiers mods =
        aModifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (aKey == Qt::Key_L && mods == Qt::ControlModifier) {
        // Also while the lock button is hidden.
        btnLockClick();
        return true;
    }
    if (aKey == Qt::Key_Q && mods == Qt::ControlModifier) {
        bbtnFastInvoiceClick();
        return true;
    }
    if (aKey == Qt::Key_F8 && mods == Qt::NoModifier &&
        gShopWorkerQueueParameter.IsHandBrandOverTime) {
        m_tileActions->ShowWindow(TBoardWindow::ReceiveOverTime);
        return true;
    }
    return false;
}

void TRoomStateForm::btnLockClick()
{
    // Ctrl+L comes here too, so the existing lock window has to be tested in this method to avoid
    // locking twice.
    if (lockWindowExists() || !LockScreen)
        return;
    LockScreen();
}

// Calculated for the moment of the call from the stop-clock rows, so the result changes with time
// and should be asked for again rather than kept.
Currency TRoomStateForm::GetCostTimeByWorkerID(const QString& aWorkerID, const QString& aConsumeId)
{
    return ConsumeLineState::CostTimeByWorkerID(m_data.cdsVConsumeStateStopClock, aWorkerID,
                                                aConsumeId, Clock::currentDateTime(),
                                                TConsumeLinesView::BoardGoodsMinutes());
}

Currency TRoomStateForm::GetStopTime(const QString& aWorkerID, const QString& aConsumeId)
{
    return ConsumeLineState::StopTime(m_data.cdsVConsumeStateStopClock, aWorkerID, aConsumeId,
                                      Clock::currentDateTime());
}

void TRoomStateForm::bbtnSpeakClick()
{
    m_tileActions->bbtnSpeakClick();
}

bool TRoomStateForm::collectCabinetCard(int aType, const QString& aCardID, const QString& aShowID)
{
    // The guest's locker card must be back before the checkout opens: a failed collection
    // is tried again or the checkout waits.
    for (;;) {
        // Declared inside the loop, so each try starts clean and an earlier error text cannot show
        // up in a later message.
        QString message;
        QString qrCode;
        bool collected = false;
        try {
            const TCabinetCardEncoder encoder = TCabinetCardGateway::Encoder(aType);
            // A missing encoder is treated like a failed collection. It is fetched anew on each
            // try, so Retry can succeed once one is there.
            if (!encoder.Collect)
                message = u"没有可用的发卡器"_s;
            else
                collected =
                    encoder.Collect(aCardID, aType == 2 ? aShowID : QString(), message, qrCode);
        } catch (const std::exception& e) {
            // An exception from the device becomes the text of the same Retry or Cancel question
            // instead of ending the checkout command.
            message = exceptionMessage(e);
        }
        if (collected)
            return true;
        if (MsgBox(u"收卡失败:"_s + message, MB::RETRYCANCEL | MB::ICONINFORMATION) != IDRETRY)
            return false;
    }
}

void TRoomStateForm::ReadCabinetLockCardId()
{
    if (!IsCurrentShop())
        return;
    TClientDataSet* tags = CdsDataSet(&TCdsDSSM::cdsHandBrand);
    if (!tags || !tags->Active() || !tags->FindField(u"F_CABINETLOCKCARDID"))
        return;
    const int type = gShopWorkerQueueParameter.CabinetLockType;
    if (type < 0 || type > 3)
        return;
    // Controls bound to the shared hand-tag data are held still while the card is read; the guard
    // below releases them on every way out.
    tags->DisableControls();
    const auto resume = qScopeGuard([tags] { tags->EnableControls(); });
    const QString card = ReadCabinetCardByType(type);
    if (card.isEmpty())
        return;
    TClientDataSet look;
    // Searching on a clone leaves the current record of the shared hand-tag data where it is.
    look.CloneCursor(tags, true);
    if (!look.Locate(u"F_CABINETLOCKCARDID"_s, OleVariant(card)))
        return;
    // Tested before the card is collected, so the guest's card is not taken in when the checkout
    // is switched off.
    if (!bbtnCheckOut->isEnabled())
        return;
    const QString cabinetCard = roomStateFrmKeys::text(look, u"F_CABINETLOCKCARDID");
    // The locker reader (type 0) leaves the card with the guest.
    if (type != 0 && !cabinetCard.isEmpty() &&
        !collectCabinetCard(type, cabinetCard, roomStateFrmKeys::text(look, u"F_SHOWID")))
        return;
    // The tag's id goes in as the electronic hand tag, which the checkout prefers to the swipe box
    // and the selected tile. For type 0 this comes straight after the lookup; for type 2 the card
    // is collected first, with the tag's show number.
    DoCheckOut(roomStateFrmKeys::text(look, u"F_ID"));
}

// Bundles the board's services as callbacks. They hold the board's pointer and read its members
// when called, so a change of shop or mode is seen at once, but the host must not be used after
// the board is gone.
TQueuePanelHost TRoomStateForm::queuePanelHost()
{
    TQueuePanelHost h;
    // Until the board has a shop of its own, the program's global shop id stands in.
    h.CurShopId = [this] { return m_curShopId.isEmpty() ? gShopID : m_curShopId; };
    h.StationShopId = [this] { return m_thisShopId.isEmpty() ? gShopID : m_thisShopId; };
    h.CheckShop = [this] { return IsCurrentShop(); };
    h.PauseRefresh = [this](bool aPause) {
        if (!Timer1)
            return;
        if (aPause)
            Timer1->stop();
        else if (IsAutoRefresh)
            Timer1->start();
    };
    h.LoadDataSource = [this] { LoadDataSource(); };
    h.RoomsShown = [this] { return m_roomState == TRoomState::rsRoom; };
    h.SelectedTileCaption = [this]() -> QString {
        const TRoomDrawData* d = TileData(lvRoom->currentIndex());
        return d ? d->Caption : QString();
    };
    h.OnlyShowWait = [this] { return cbIsOnlyShowWait && cbIsOnlyShowWait->isChecked(); };
    h.OnlyShowOverTime = [this] {
        return cbIsOnlyShowOverTime && cbIsOnlyShowOverTime->isChecked();
    };
    h.ShowWaitNamedID = [this] { return m_style.showWaitNamedID; };
    h.IsShowStateHintForm = [this] { return IsShowStateHintForm; };
    h.StopStateHints = [this] { IsShowStateHintForm = false; };
    h.AddNote = [this](const QString& aLine) {
        if (mmTag)
            mmTag->appendPlainText(aLine);
    };
    // "过滤房间": the tiles of the technician's rooms; the board's own filter again without.
    h.FilterRoomsByShowIds = [this](const QString& aRooms) {
        TClientDataSet& r = m_data.cdsRoom;
        if (!r.Active())
            return;
        if (aRooms.isEmpty()) {
            FilterRoom();
        } else {
            // The list goes into the filter as it stands, so the caller must supply it complete
            // with commas and any quotes the field needs.
            r.SetFilter(u"F_ROOMSHOWID in ( "_s + aRooms + u" )"_s);
            r.SetFiltered(true);
        }
        // Needed in both branches: changing the filter only narrows the rows, and the tiles are
        // made from them here.
        FillListViewRoom();
    };
    h.ShowStatusText = [this](const QString& aText) {
        // While state hints are being shown, other status text is dropped so that it does not
        // overwrite them. An empty text hides the label.
        if (lblWorkerInfo && !IsShowStateHintForm) {
            lblWorkerInfo->setText(aText);
            lblWorkerInfo->setVisible(!aText.isEmpty());
        }
    };
    h.TempAuthorization = [](int aRight, const QString& aFrom, const QString& aSummary) {
        const auto& ask = TRoomStateWithFilterForm::TempAuthorization();
        // With no authorization hook installed the answer is no, so the right is not granted.
        return ask && ask(aRight, aFrom, aSummary);
    };
    h.PrintSatisfyCard = [this](const QString& aCellText) {
        if (m_tileActions)
            m_tileActions->Dispatch().PrintSatisfyCard(aCellText);
    };
    return h;
}
