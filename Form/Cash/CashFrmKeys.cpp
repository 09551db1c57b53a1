/*
 * Turns key presses, typed commands and list activations of the cashier window into button clicks,
 * menu items and new bill lines. The event filter takes keys in the entry fields and lists, while
 * function keys that reach the window go through keyPressEvent. Enter first tries the text as a
 * command and only then filters the list of the page and adds or offers the hits. The handlers
 * share m_logic, the data module's sets and m_goodsView, a filtered cursor over the goods on sale.
 * After adding a line they refresh the bill and prepare the entry field for the next item.
 */
#include "CashFrm.h"

#include "CashLineOps.h"
#include "InputWorkerFrm.h"

#include "CheckComboBox.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// A null, closed or empty set all count as having no rows, so callers can go straight to field
// access after a true.
bool ckRows(const TClientDataSet* aDataSet)
{
    return aDataSet && aDataSet->Active() && !aDataSet->IsEmpty();
}

// Qt reports the main Enter key and the one on the keypad as different codes.
bool ckIsEnter(int aKey)
{
    return aKey == Qt::Key_Return || aKey == Qt::Key_Enter;
}

// Finds the button of a command by its object name, so renaming a button silently disconnects its
// command. Null means the command has no button, and RunCommand then looks for it among the line
// operations.
QPushButton* ckCommandButton(TCashCommand aCommand, const QList<QPushButton*>& aButtons)
{
    QString name;
    switch (aCommand) {
    case TCashCommand::CheckOutOther:
        name = u"bbtnCheckOutOther"_s;
        break;
    case TCashCommand::Print:
        name = u"bbtnPrint"_s;
        break;
    case TCashCommand::CheckOut:
        name = u"bbtnCheckOut"_s;
        break;
    case TCashCommand::CheckOutByVIPCard:
        name = u"bbtnCheckOutByVIPCard"_s;
        break;
    case TCashCommand::Save:
        name = u"bbtnSave"_s;
        break;
    case TCashCommand::JoinCheckOut:
        name = u"bbtnJoinCheckOut"_s;
        break;
    case TCashCommand::ReadCard:
        name = u"bbtnReadCard"_s;
        break;
    case TCashCommand::Load:
        name = u"bbtnLoad"_s;
        break;
    case TCashCommand::Change:
        name = u"bbtnChange"_s;
        break;
    default:
        return nullptr;
    }
    for (QPushButton* b : aButtons)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

} // namespace

// Pages 1 and 2 have their own values; any other index, including -1 of an empty tab widget, is
// taken as the goods page.
TCashPage TCashForm::activePage() const
{
    switch (pgItem->currentIndex()) {
    case 1:
        return TCashPage::TimeGoods;
    case 2:
        return TCashPage::Ticket;
    default:
        return TCashPage::Goods;
    }
}

// Reads the ID from the grid and not from the cursor, so the model must be refreshed after a
// filter before this is called. Without a current row the first one is used; without goods the
// result is empty.
QString TCashForm::currentGoodsID() const
{
    if (!m_goodsView.Active() || m_goodsView.IsEmpty())
        return {};
    const QModelIndex at = cxGridGoods->view()->currentIndex();
    const int row = at.isValid() ? at.row() : 0;
    return cxGridGoods->model()->cellText(row, cxGridGoods->model()->columnOf(u"F_ID"_s));
}

// Narrows the goods list by the typed text, the ticked categories and the other-shop setting. The
// cursor is cloned anew each time, so it follows the shared set even if that was reopened.
void TCashForm::FilterGoods()
{
    TClientDataSet* onSale = CdsDataSet(&TCdsDSSM::cdsVGoodsIsSale);
    if (!onSale || !onSale->Active())
        return;
    QStringList categories;
    for (int i = 0; i < cxccbGoodsType1->ItemCount(); ++i)
        if (cxccbGoodsType1->Checked(i))
            categories << cxccbGoodsType1->Description(i);
    // A cursor of its own: the shared list keeps no filter that the engine's look-ups would
    // trip on.
    m_goodsView.CloneCursor(onSale, true);
    m_goodsView.SetFilterOptions(foCaseInsensitive);
    m_goodsView.SetFilter(
        TCashLogic::GoodsFilter(edtGoodsID->text(), categories, m_logic.OtherShopGoods()));
    m_goodsView.SetFiltered(true);
    cxGridGoods->model()->refresh();
}

// Unlike the goods list, this one is filtered on the shared set itself, because the engine later
// takes that set's current row. The filter stays on until FocusGoodsInput switches it off.
void TCashForm::FilterTimeGoods()
{
    TClientDataSet* times = CdsDataSet(&TCdsDSSM::cdsVMemberByTime);
    if (!times || !times->Active())
        return;
    times->SetFilterOptions(foCaseInsensitive);
    times->SetFilter(TCashLogic::TimeGoodsFilter(edtTimeGoodsID->text()));
    times->SetFiltered(true);
    cxgrdTimeGoods->model()->refresh();
}

// Prepares the current page for the next entry: selects the old text so that typing replaces it,
// and drops the text filter from the list. aSetFocus matters on the goods page only; the other two
// pages take the focus regardless. Nothing happens while the pages are locked or the window is
// hidden.
void TCashForm::FocusGoodsInput(bool aSetFocus)
{
    if (!pgItem->isEnabled() || !isVisible())
        return;
    switch (activePage()) {
    case TCashPage::Goods: {
        if (aSetFocus)
            edtGoodsID->setFocus();
        edtGoodsID->selectAll();
        TClientDataSet* onSale = CdsDataSet(&TCdsDSSM::cdsVGoodsIsSale);
        if (onSale && onSale->Active()) {
            QStringList categories;
            for (int i = 0; i < cxccbGoodsType1->ItemCount(); ++i)
                if (cxccbGoodsType1->Checked(i))
                    categories << cxccbGoodsType1->Description(i);
            // The filter is built with an empty text, so the ticked categories still narrow the
            // list while the last search no longer does.
            m_goodsView.CloneCursor(onSale, true);
            m_goodsView.SetFilter(
                TCashLogic::GoodsFilter(QString(), categories, m_logic.OtherShopGoods()));
            m_goodsView.SetFiltered(true);
            cxGridGoods->model()->refresh();
        }
        break;
    }
    case TCashPage::TimeGoods:
        edtTimeGoodsID->setFocus();
        edtTimeGoodsID->selectAll();
        // Only the switch is turned off; FilterTimeGoods sets a new filter text before turning it
        // on again.
        if (TClientDataSet* times = CdsDataSet(&TCdsDSSM::cdsVMemberByTime);
            times && times->Active())
            times->SetFiltered(false);
        cxgrdTimeGoods->model()->refresh();
        break;
    case TCashPage::Ticket:
        edtTicketID->setFocus();
        edtTicketID->selectAll();
        m_logic.cdsClientTicket.SetFiltered(false);
        break;
    }
}

// Runs a command through its button if it has one, otherwise through the line operations. The
// result tells whether something was started: a disabled button or menu item gives false. Going
// through click and trigger keeps the keyboard under the same enabled states as the mouse.
bool TCashForm::RunCommand(TCashCommand aCommand)
{
    if (QPushButton* b = ckCommandButton(aCommand, m_buttons)) {
        if (!b->isEnabled())
            return false;
        b->click();
        return true;
    }
    // The line operations are items of the line menu.
    QString item;
    switch (aCommand) {
    case TCashCommand::StartItem:
        item = u"pmiJiaZhong"_s;
        break;
    case TCashCommand::FinishItem:
        item = u"pmiEndConsume"_s;
        break;
    case TCashCommand::Present:
        item = u"pmiIsPresent"_s;
        break;
    case TCashCommand::Storage:
        item = u"pmiIsStorage"_s;
        break;
    case TCashCommand::EditAmount:
        item = u"pmiEditAmount"_s;
        break;
    case TCashCommand::EditPrice:
        item = u"pmiEditPrice"_s;
        break;
    // This command and the worker dialog call their operation directly, without a look at the
    // menu's enabled states.
    case TCashCommand::DeleteLine:
        LineOps().DeleteLine();
        refreshBill();
        FocusGoodsInput(true);
        return true;
    case TCashCommand::InputWorker:
        ShowInputWorker();
        return true;
    default:
        return false;
    }
    // The menu is not opened here, so its popup handler is called by hand; otherwise the items
    // would keep the enabled states of the line they were last computed for.
    pmConsumePopup();
    for (QAction* a : pmConsume->actions())
        if (a->objectName() == item) {
            if (!a->isEnabled())
                return false;
            // The triggered handler of the menu also refreshes the bill, so no refresh is needed
            // here.
            a->trigger();
            return true;
        }
    return false;
}

// True means the key is used up, even when nothing could be done, for instance while the pages are
// locked. That keeps Escape from reaching the base form.
bool TCashForm::FunctionKey(int aKey)
{
    if (aKey == Qt::Key_Escape || aKey == Qt::Key_F2) {
        if (pgItem->isEnabled()) {
            pgItem->setCurrentIndex(0);
            edtGoodsID->setFocus();
        }
        return true;
    }
    if (aKey == Qt::Key_F12) {
        if (pgItem->isEnabled()) {
            pgItem->setCurrentIndex(1);
            FocusGoodsInput(true);
        }
        return true;
    }
    const TCashCommand command = TCashLogic::CommandOfKey(aKey);
    // F3 and F11 are swallowed although they have no command here; any other unknown key is passed
    // on.
    if (command == TCashCommand::None)
        return aKey == Qt::Key_F3 || aKey == Qt::Key_F11;
    // A hidden or disabled button is not clicked, yet the key still counts as handled and the
    // focus returns to the entry.
    if (QPushButton* b = ckCommandButton(command, m_buttons); b && b->isEnabled() && b->isVisible())
        b->click();
    FocusGoodsInput(true);
    return true;
}

// Handles Enter in an entry field. The order matters: the text is tried as a command first, since
// an item search on it would find nothing useful. Otherwise the number of hits decides whether a
// line is added, the list gets the focus or nothing happens.
void TCashForm::EntryEnter(QLineEdit* aField)
{
    const TCashCommand command = TCashLogic::ParseCommand(
        aField->text(), gShopWorkerQueueParameter.IsUseNumberFastKeyAtCash, m_logic.HasLines());
    if (command != TCashCommand::None) {
        // A command ends the key press: its text is no item to look up.
        aField->clear();
        // The result is ignored on purpose of the flow: a refused command ends the key press too
        // and never falls through to the item search.
        RunCommand(command);
        return;
    }
    // Typed items never count as the drag that adds a clock, so a mark left by an earlier mouse
    // press is dropped.
    m_logic.FIsSeries = false;
    switch (activePage()) {
    case TCashPage::Goods: {
        FilterGoods();
        const int rows = m_goodsView.Active() ? m_goodsView.RecordCount() : 0;
        // The list may take the focus only when it can be used and no pending-bill notice is
        // showing.
        const bool listTakesFocus =
            cxGridGoods->isEnabled() && isVisible() && !pnlPriorShowMsg->isVisible();
        switch (TCashLogic::LookUpAfterEnter(rows, listTakesFocus)) {
        case TCashLookUp::Add:
            // The first row is made current before the ID is read, because currentGoodsID follows
            // the grid and an older selection could point elsewhere.
            cxGridGoods->view()->setCurrentIndex(cxGridGoods->model()->index(0, 0));
            AppendConsume(currentGoodsID(), true, QString(), QString(), false, true, false,
                          QString());
            refreshBill();
            FocusGoodsInput(true);
            break;
        case TCashLookUp::FocusList:
            cxGridGoods->view()->setFocus();
            cxGridGoods->view()->setCurrentIndex(cxGridGoods->model()->index(0, 0));
            break;
        case TCashLookUp::Nothing:
            break;
        }
        break;
    }
    case TCashPage::TimeGoods: {
        FilterTimeGoods();
        TClientDataSet* times = CdsDataSet(&TCdsDSSM::cdsVMemberByTime);
        const int rows = times && times->Active() ? times->RecordCount() : 0;
        switch (TCashLogic::LookUpAfterEnter(rows, cxgrdTimeGoods->isEnabled())) {
        case TCashLookUp::Add:
            // The empty goods ID below makes the current row of this set the source of the item,
            // so the cursor has to stand on the hit.
            times->First();
            AppendConsume(QString(), true, QString(), QString(), false, true, false, QString());
            refreshBill();
            FocusGoodsInput(true);
            break;
        case TCashLookUp::FocusList:
            cxgrdTimeGoods->view()->setFocus();
            cxgrdTimeGoods->view()->setCurrentIndex(cxgrdTimeGoods->model()->index(0, 0));
            break;
        case TCashLookUp::Nothing:
            break;
        }
        break;
    }
    case TCashPage::Ticket:
        FocusGoodsInput(true);
        break;
    }
}

// Adds the goods row chosen in the list. If no bill is open yet, a new one is opened first, since
// the line needs a bill to belong to.
void TCashForm::GoodsListActivated()
{
    if (!ckRows(&m_goodsView))
        return;
    m_logic.FIsSeries = false;
    if (!ckRows(CdsDataSet(&TCdsDSSM::cdsReceive)))
        OpenReceive(QString());
    AppendConsume(currentGoodsID(), true, QString(), QString(), false, true, false, QString());
    refreshBill();
    FocusGoodsInput(true);
}

// Adds the count-card item chosen in the list. The grid's row and the set's cursor may differ, so
// the set is moved to the chosen goods before the line is added.
void TCashForm::TimeGoodsListActivated()
{
    TClientDataSet* times = CdsDataSet(&TCdsDSSM::cdsVMemberByTime);
    if (!ckRows(times))
        return;
    // The engine takes the count-card list's current row.
    if (const QModelIndex at = cxgrdTimeGoods->view()->currentIndex(); at.isValid())
        times->Locate(u"F_GOODSID"_s,
                      OleVariant(cxgrdTimeGoods->model()->cellText(
                          at.row(), cxgrdTimeGoods->model()->columnOf(u"F_GOODSID"_s))));
    // A new bill is opened only when none is there, so lines already entered are kept.
    if (!ckRows(CdsDataSet(&TCdsDSSM::cdsReceive)))
        OpenReceive(QString());
    AppendConsume(QString(), true, QString(), QString(), false, true, false, QString());
    refreshBill();
    FocusGoodsInput(true);
}

// Opens the worker dialog for the current line, then applies a pending added clock to its line.
// Nothing happens without bill lines or when the deduct rules are not loaded.
void TCashForm::ShowInputWorker()
{
    TClientDataSet* consume = CdsDataSet(&TCdsDSSM::cdsConsume);
    TClientDataSet* rules = CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale);
    if (!ckRows(consume) || !rules || !rules->Active())
        return;
    const QString goods = consume->FieldByName(u"F_GOODSID"_s)->AsString();
    // An item without a deduct rule has no worker to enter, so the lookup's null ends the call.
    if (rules->Lookup(u"F_GOODSID"_s, {OleVariant(goods)}, u"F_GOODSID"_s).isNull())
        return;
    // The worker dialog belongs to the line operations; without it nothing opens.
    if (QWidget* dialog = TFormRegistry::Create<TInputWorkerForm>(this)) {
        // The pointer deletes the dialog at the end of this block, although the window is its
        // parent; otherwise each call would leave another dialog alive until the window closes.
        std::unique_ptr<QWidget> owner(dialog);
        if (auto* modal = qobject_cast<QDialog*>(dialog))
            ShowModal(*modal);
    }
    // Either field being set marks an added clock. The line is found by its ID because it need not
    // be the current one.
    if (!m_logic.FAddClockWorker.isEmpty() || !m_logic.FAddClockConsumeAutoID.isEmpty()) {
        const QString line = m_logic.FAddClockConsumeAutoID;
        if (consume->Locate(u"F_ID"_s, OleVariant(line))) {
            // The end is the start plus F_STARTTIMES minutes: 45 at 14:00 adds 45 * 60 = 2700
            // seconds and gives 14:45. Without the field, or with 0, start and end are equal. The
            // widening to qint64 keeps the product from overflowing int.
            const int minutes = consume->FindField(u"F_STARTTIMES")
                                    ? consume->FieldByName(u"F_STARTTIMES"_s)->AsInteger()
                                    : 0;
            const QDateTime now = Clock::currentDateTime();
            consume->Edit();
            consume->FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(TDateTime::fromDateTime(now));
            consume->FieldByName(u"F_ENDDATETIME"_s)
                ->SetAsDateTime(TDateTime::fromDateTime(now.addSecs(qint64(minutes) * 60)));
            consume->Post();
        }
        // Cleared even when the line was not found, so the next call doesn't start the same clock
        // again.
        m_logic.FAddClockWorker.clear();
        m_logic.FAddClockConsumeAutoID.clear();
    }
    refreshBill();
    FocusGoodsInput(false);
}

// Uses the worker dialog without showing it, to enter one worker by its own rules. False means the
// form is not registered or is of another type, and nothing was entered. The dialog is deleted on
// return.
bool TCashForm::fillFirstWorker(const QString& aWorkerID, const QString& aHeadShipID, bool aNamed)
{
    QWidget* dialog = TFormRegistry::Create<TInputWorkerForm>(this);
    if (!dialog)
        return false;
    std::unique_ptr<QWidget> owner(dialog);
    auto* picker = qobject_cast<TInputWorkerForm*>(dialog);
    if (!picker)
        return false;
    picker->FillFirstWorker(aWorkerID, aHeadShipID, aNamed);
    return true;
}

void TCashForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Escape is the goods page, never the end of the window.
    if (aEvent->modifiers() == Qt::NoModifier || aEvent->modifiers() == Qt::KeypadModifier) {
        // Starts as false, so the key is accepted only after FunctionKey has finished and returned
        // true.
        bool handled = false;
        runGuarded(u"TCashForm.FormKeyUp"_s, [&] { handled = FunctionKey(aEvent->key()); });
        if (handled) {
            aEvent->accept();
            return;
        }
    }
    TBaseForm::keyPressEvent(aEvent);
}

// Watches the entry fields, the lists and the header captions. Returning true keeps an event from
// its widget; the focus and mouse-press branches only take notes or filter and let the event go
// on.
bool TCashForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    const QEvent::Type type = aEvent->type();
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(aEvent);
        const int k = key->key();
        auto* entry = qobject_cast<QLineEdit*>(aWatched);
        if (entry && (entry == edtGoodsID || entry == edtTimeGoodsID)) {
            // With an empty goods field the arrow keys have no text to move in, so they walk the
            // bill lines. For the count-card field, too, it is the goods field's text that is
            // tested.
            if ((k == Qt::Key_Left || k == Qt::Key_Right) && edtGoodsID->text().isEmpty()) {
                TClientDataSet* consume = CdsDataSet(&TCdsDSSM::cdsConsume);
                if (ckRows(consume)) {
                    if (k == Qt::Key_Right && consume->RecNo() < consume->RecordCount())
                        consume->Next();
                    else if (k == Qt::Key_Left && consume->RecNo() > 1)
                        consume->Prior();
                    // Record numbers start at 1 and grid rows at 0. From record 3 of 5, Right
                    // moves to record 4 and selects row 3.
                    const QModelIndex row = cxgrdDetail->model()->index(consume->RecNo() - 1, 0);
                    cxgrdDetail->view()->setCurrentIndex(row);
                }
                return true;
            }
            // Down moves the focus into the list of the page. A row that is already current stays
            // so; otherwise the first one is chosen, so that Enter has a row to act on.
            if (k == Qt::Key_Down) {
                TDataSetGrid* list = entry == edtGoodsID && activePage() == TCashPage::Goods
                                         ? cxGridGoods
                                         : cxgrdTimeGoods;
                if (list->isEnabled()) {
                    list->view()->setFocus();
                    if (!list->view()->currentIndex().isValid())
                        list->view()->setCurrentIndex(list->model()->index(0, 0));
                }
                return true;
            }
            if (ckIsEnter(k)) {
                // Set before the handler runs, because the handler can move the focus away and the
                // focus-out branch below then reads the flag.
                FIsFilterGoodsFlag = true;
                runGuarded(u"TCashForm.edtGoodsIDKeyPress"_s, [&] { EntryEnter(entry); });
                return true;
            }
        }
        if (aWatched == cxGridGoods->view() && ckIsEnter(k)) {
            runGuarded(u"TCashForm.cxgrdbtblvwGoodsKeyPress"_s, [this] { GoodsListActivated(); });
            return true;
        }
        if (aWatched == cxgrdTimeGoods->view() && ckIsEnter(k)) {
            runGuarded(u"TCashForm.cxgrdbtblvwTimeGoodsKeyPress"_s,
                       [this] { TimeGoodsListActivated(); });
            return true;
        }
    }
    if (type == QEvent::FocusOut) {
        if (aWatched == edtGoodsID) {
            // Fully selected text is how FocusGoodsInput leaves the field, so leaving it like that
            // keeps the list as it is. After Enter the filter is applied despite a selection. The
            // flag serves one focus loss and is then reset.
            if (!edtGoodsID->hasSelectedText() || FIsFilterGoodsFlag)
                runGuarded(u"TCashForm.edtGoodsIDExit"_s, [this] { FilterGoods(); });
            FIsFilterGoodsFlag = false;
        } else if (aWatched == edtTimeGoodsID) {
            runGuarded(u"TCashForm.edtTimeGoodsIDExit"_s, [this] { FilterTimeGoods(); });
        }
    }
    // Only a bill that already has lines can take an added clock, so without lines the mark is
    // left alone.
    if (type == QEvent::MouseButtonPress && aWatched == cxGridGoods->view()->viewport()) {
        // A drag of an item with another button than the left one adds a clock on the drop.
        if (m_logic.HasLines())
            m_logic.FIsSeries = static_cast<QMouseEvent*>(aEvent)->button() != Qt::LeftButton;
    }
    if (type == QEvent::MouseButtonRelease) {
        if (auto* caption = qobject_cast<QLabel*>(aWatched);
            caption && m_headerCaptions.contains(caption) &&
            static_cast<QMouseEvent*>(aEvent)->button() == Qt::LeftButton) {
            // A click on a header caption acts like the change button and follows its enabled
            // state. The release is used up either way.
            if (bbtnChange->isEnabled())
                runGuarded(u"TCashForm.lblClick"_s, [this] { bbtnChangeClick(); });
            return true;
        }
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}
