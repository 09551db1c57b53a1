/*
 * Ties the classic cashier window to the rest of the program: it registers the window with the
 * gateways, lends it to callers as a bill writer, and runs opening, saving, checkout and member
 * reading. Bill operations go to m_logic, and refreshBill and RefreshButtonState then bring the
 * screen in line. The receive, consume and client datasets live in the shared data module, so the
 * window, its dialogs and the behavior classes work on the same rows. OpenReceive settles unsaved
 * work before it changes bills. A checkout click passes the rights, then the pending checks, then
 * SaveCheckOut.
 */
#include "CashFrm.h"

#include "CashLineOps.h"
#include "CustomerDisplay.h"
#include "InputReceiveFrm.h"
#include "InputWorkerFrm.h"
#include "PrePayFrm.h"
#include "ReadCardFrm.h"
#include "ReceiveBrowserGateway.h"

#include "AppInfo.h"
#include "CardReaders.h"
#include "CheckoutGateway.h"
#include "DataSetRoutines.h"
#include "Exception.h"
#include "FormRegistry.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.Core.JsonDB.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "RoomBoardGateway.h"
#include "SharedLookups.h"
#include "TorvixClient.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// True only for a dataset that exists, is open and holds a row, so a caller may read fields of the
// current row right after it. Null, closed and empty all give the same false.
bool csvRows(const TClientDataSet* aDataSet)
{
    return aDataSet && aDataSet->Active() && !aDataSet->IsEmpty();
}

// The classic cashier as the gateway's bill writer: the one window, created unseen when
// there is none and freed again when the caller is done with it.
class TCashFormCashier : public IClassicCashier
{
public:
    TCashFormCashier()
    {
        // An existing window is only borrowed: m_created stays false and the destructor leaves it
        // alone.
        m_form = TCashForm::Instance();
        if (!m_form) {
            m_form = qobject_cast<TCashForm*>(TFormRegistry::Ensure<TCashForm>(nullptr));
            m_created = true;
        }
    }
    ~TCashFormCashier() override
    {
        // The delete needs all three: this writer made the window, the window has not been
        // destroyed meanwhile, and it is not on screen. A visible window is in the user's hands
        // and must survive the writer.
        if (m_created && m_form && !m_form->isVisible())
            delete m_form.data();
    }
    void SetReceiveID(const QString& aReceiveID) override
    {
        if (m_form)
            m_form->OpenReceive(aReceiveID);
    }
    QString ReceiveID() const override { return m_form ? m_form->ReceiveID() : QString(); }
    QString AppendConsume(const QString& aGoodsID, bool aIsAdd, const QString& aFirstWorkerID,
                          const QString& aFirstWorkerHeadShipID, bool aIsFirstWorkerNamed,
                          bool aIsSelfCall, bool aIsRoomCost,
                          const QString& aSatisfyConsumeWorkerId) override
    {
        return m_form ? m_form->AppendConsume(aGoodsID, aIsAdd, aFirstWorkerID,
                                              aFirstWorkerHeadShipID, aIsFirstWorkerNamed,
                                              aIsSelfCall, aIsRoomCost, aSatisfyConsumeWorkerId)
                      : QString();
    }
    TClientDataSet& Consume() override
    {
        // The caller is owed a reference, so without a data module or consume dataset it gets the
        // writer's own m_none. That one dies with the writer, so the reference must not be kept
        // longer.
        if (CdsDSSM && CdsDSSM->cdsConsume)
            return *CdsDSSM->cdsConsume;
        return m_none;
    }
    bool IsSave() const override { return m_form && m_form->IsSave(); }
    void SetIsSave(bool aValue) override
    {
        if (m_form)
            m_form->SetIsSave(aValue);
    }
    bool SaveReceiveAndConsume(bool aIsCheckOut, bool& oIsAddReceive, bool isNotCalLeast,
                               const QString& aStartGoodsStartTime, QString& oMessage) override
    {
        // Both outputs are reset before anything can fail, so a return without a window leaves a
        // false flag and a message, not the caller's old values.
        oMessage.clear();
        oIsAddReceive = false;
        if (!m_form) {
            oMessage = u"没有开单收银窗口"_s;
            return false;
        }
        const bool saved = m_form->SaveReceiveAndConsume(aIsCheckOut, oIsAddReceive, isNotCalLeast,
                                                         aStartGoodsStartTime);
        // The window has told the cashier why.
        if (!saved)
            oMessage = u"接待单未保存"_s;
        return saved;
    }

    bool NewReceive(const QString& aClientID, const QString& aRoomID) override
    {
        // An empty id asks for a new bill. OpenReceive refuses when the bill being edited is not
        // settled, and then no row is touched.
        if (!m_form || !m_form->OpenReceive(QString()))
            return false;
        TClientDataSet* receive = CdsDSSM ? CdsDSSM->cdsReceive : nullptr;
        if (!receive || !receive->Active() || receive->IsEmpty())
            return false;
        // Client and room go in under one Edit and Post, each only when given. With a room but no
        // client, F_CLIENTID keeps what the new row had; with neither, the row is not put into
        // edit at all.
        if (!aClientID.isEmpty() || !aRoomID.isEmpty()) {
            receive->Edit();
            if (!aClientID.isEmpty())
                receive->FieldByName(u"F_CLIENTID"_s)->SetAsString(aClientID);
            if (!aRoomID.isEmpty())
                receive->FieldByName(u"F_ROOMID"_s)->SetAsString(aRoomID);
            receive->Post();
        }
        return true;
    }
    // Unlike Consume, this can return null, so the caller has to test it.
    TClientDataSet* Destine() override { return CdsDSSM ? CdsDSSM->cdsDestine : nullptr; }
    bool ShowForChange() override
    {
        if (!m_form)
            return false;
        // Shown, the window outlives this writer.
        m_created = false;
        m_form->show();
        m_form->raise();
        m_form->activateWindow();
        return true;
    }

private:
    // Turns null by itself when the window is destroyed elsewhere, which is why the methods that
    // use it test it first.
    QPointer<TCashForm> m_form;
    bool m_created = false;
    TClientDataSet m_none;
};

// The window for the board's checkouts: the one there is is closed (through its own guard)
// and freed, and a new one takes its place.
TCashForm* csvFreshCashForm()
{
    if (QPointer<QWidget> open = TFormRegistry::Form<TCashForm>()) {
        if (!open->close()) {
            // A refused close means the old window is still needed. It is brought to the front,
            // and the null result tells the receiver to start no checkout.
            open->show();
            open->raise();
            open->activateWindow();
            return nullptr;
        }
        // close() alone may only hide the window or schedule its deletion. Deleting it here makes
        // sure it is gone before the registry is asked for a new one; if closing has already
        // destroyed it, the QPointer is null and the delete does nothing.
        delete open.data();
    }
    auto* cash = qobject_cast<TCashForm*>(TFormRegistry::Ensure<TCashForm>(nullptr));
    // The receiver keeps no pointer to this window, so the window has to free itself when it is
    // closed.
    if (cash)
        cash->setAttribute(Qt::WA_DeleteOnClose, true);
    return cash;
}

} // namespace

// Gives the gateway four entry points: a writer factory, a checkout receiver, a bill window
// factory and an opener. The lambdas capture nothing, so they stay valid however long the gateway
// holds them and find the window afresh at each call.
void RegisterCashForm()
{
    TFormRegistry::RegisterOnce<TCashForm>();
    RegisterInputWorkerForm();
    RegisterPrePayForm();
    RegisterReadCardForm();
    TClassicCashierGateway::SetCashierFactory([] { return std::make_unique<TCashFormCashier>(); });
    TClassicCashierGateway::SetReceiver([](const TCheckoutRequest& aRequest) {
        // The Pro road returns its own result and leaves the classic window alone. On the classic
        // road 0 means that no window could be had, and 1 that the request was handed to
        // AddToCheckOut, which does not say that the bill was paid.
        if (aRequest.Road == TCheckoutRequest::TRoad::Pro)
            return TCheckoutGateway::ShowCheckoutPro(aRequest.ID, aRequest.Type);
        TCashForm* cash = csvFreshCashForm();
        if (!cash)
            return 0;
        // The receive rows belong to the shared data module, so freeing the old window did not
        // remove them. Closing the dataset keeps the former bill out of this checkout.
        if (CdsDSSM && CdsDSSM->cdsReceive)
            CdsDSSM->cdsReceive->Close();
        cash->AddToCheckOut(aRequest.Type, aRequest.ID, aRequest.IsElectron);
        return 1;
    });
    TClassicCashierGateway::SetBillWindowFactory([]() -> IClassicCashierBill* {
        return qobject_cast<TCashForm*>(TFormRegistry::Ensure<TCashForm>(nullptr));
    });
    TClassicCashierGateway::SetOpener([](const QString& aRoomID, const QString& aHandBrandID,
                                         const QString& aJoinID, const QString& aStartTime,
                                         QString& oReceiveID) {
        // This local keeps a window in being for the call: it creates one if there is none, and
        // frees it after the result is worked out unless it has come on screen. Without it
        // Instance() could return null below.
        TCashFormCashier cashier;
        TCashForm* form = TCashForm::Instance();
        return form &&
               form->AppendAndSaveReceive(aRoomID, aHandBrandID, aJoinID, oReceiveID, aStartTime);
    });
}

// Gives m_logic its callbacks into the window, so that it can ask for dialogs, the active page or
// a check box without knowing the widgets. Those that capture the window hold a bare pointer and
// must not be called once the window is gone.
void TCashForm::installHooks()
{
    TCashLogic::THooks& h = m_logic.Hooks;
    h.InputReceive = [this](int aInputType, const QString& aCaption) {
        TInputReceiveForm form(*this, this);
        form.SetInputType(aInputType);
        if (!aCaption.isEmpty())
            form.setWindowTitle(aCaption);
        const bool ok = ShowModal(form) == QDialog::Accepted;
        // The refresh runs after a cancelled dialog too; only the returned bool tells the two
        // apart.
        refreshBill();
        return ok;
    };
    h.FillFirstWorker = [this](const QString& aWorkerID, const QString& aHeadShipID, bool aNamed) {
        return fillFirstWorker(aWorkerID, aHeadShipID, aNamed);
    };
    h.ShowInputWorker = [this] { ShowInputWorker(); };
    h.IsShowing = [this] { return isVisible(); };
    h.ActivePage = [this] { return activePage(); };
    h.CurrentGoodsID = [this] { return currentGoodsID(); };
    h.InputReceiveOnNew = [this] { return cbInputReceive->isChecked(); };
    h.ReCalOnOpen = [this] { return chkOpenReceiveReCal->isChecked(); };
    h.RoomCheckout = [this] { return chkIsRoomCheckout->isChecked(); };
    h.FocusEntry = [this] {
        // Every page other than Goods uses the time goods box. A disabled box is passed over and
        // the focus stays where it is.
        QLineEdit* entry = activePage() == TCashPage::Goods ? edtGoodsID : edtTimeGoodsID;
        if (entry->isEnabled())
            entry->setFocus();
    };
    h.RefreshPage = [this] {
        refreshBill();
        FocusGoodsInput(true);
    };
    h.RefreshButtons = [this] { RefreshButtonState(); };
    h.ReloadBrowser = [] { TReceiveBrowserGateway::Reload(); };
}

void TCashForm::SetTile(bool aIsRoom, const QString& aTileID)
{
    if (aIsRoom)
        SetaRoomId(aTileID);
    else
        SetaHandBrandId(aTileID);
}

bool TCashForm::OpenBill(const QString& aReceiveID, bool aIsCheckedOut)
{
    SetIsCheckOut(aIsCheckedOut);
    return OpenReceive(aReceiveID);
}

// The technician correction of a report: the bill is saved as checked out and keeps its
// prices (IsModifyWorker), whatever the window's recalculation choice says.
bool TCashForm::OpenForWorkerCorrection(const QString& aReceiveID)
{
    // Both flags must be in force while OpenReceive runs, yet a refusal there leaves the old bill
    // open, so its own values are kept for the way back. Starting from false and false, they
    // become true and true, and a refusal makes them false and false again.
    const bool wasCheckOut = IsCheckOut();
    const bool wasModifyWorker = IsModifyWorker();
    SetIsCheckOut(true);
    SetIsModifyWorker(true);
    if (OpenReceive(aReceiveID))
        return true;
    // The bill being edited stays as it was.
    SetIsCheckOut(wasCheckOut);
    SetIsModifyWorker(wasModifyWorker);
    return false;
}

// Opens the bill of that id, or a new one for an empty id, as startNewBill does. False means only
// that the unsaved bill was not settled; that bill then stays open.
bool TCashForm::OpenReceive(const QString& aReceiveID)
{
    // The bill being edited is never dropped without a word.
    if (!m_logic.SettleUnsavedBill()) {
        refreshBill();
        return false;
    }
    m_released = false;
    // The id goes in first, because the goods filter, the lines and the buttons refreshed below
    // have to follow the bill now open.
    m_logic.SetReceiveID(aReceiveID);
    FilterGoods();
    refreshBill();
    RefreshButtonState();
    return true;
}

void TCashForm::SetaRoomId(const QString& aValue)
{
    // Naming a room ends an awoke checkout, so that its state does not carry over to the new
    // choice. SetaHandBrandId does the same.
    m_logic.AwokeCheckout.IsAwokeCheckout = false;
    m_logic.aRoomId = aValue;
}

void TCashForm::SetaHandBrandId(const QString& aValue)
{
    m_logic.AwokeCheckout.IsAwokeCheckout = false;
    m_logic.aHandBrandId = aValue;
}

QString TCashForm::AppendConsume(const QString& aGoodsID, bool aIsAdd,
                                 const QString& aFirstWorkerID,
                                 const QString& aFirstWorkerHeadShipID, bool aIsFirstWorkerNamed,
                                 bool aIsSelfCall, bool aIsRoomCost,
                                 const QString& aSatisfyConsumeWorkerId)
{
    const QString line = m_logic.AppendConsume(aGoodsID, aIsAdd, aFirstWorkerID,
                                               aFirstWorkerHeadShipID, aIsFirstWorkerNamed,
                                               aIsSelfCall, aIsRoomCost, aSatisfyConsumeWorkerId);
    refreshBill();
    return line;
}

bool TCashForm::AppendAndSaveReceive(const QString& aRoomID, const QString& aHandBrandID,
                                     const QString& aJoinID, QString& oReceiveID,
                                     const QString& StartGoodsSatrtTime)
{
    // Cleared first, so that an unsettled bill gives false together with an empty id, never one
    // left from an earlier call.
    oReceiveID.clear();
    if (!m_logic.SettleUnsavedBill())
        return false;
    const bool saved = m_logic.AppendAndSaveReceive(aRoomID, aHandBrandID, aJoinID, oReceiveID,
                                                    StartGoodsSatrtTime);
    refreshBill();
    RefreshButtonState();
    return saved;
}

bool TCashForm::SaveReceiveAndConsume(bool aIsCheckOut, bool& oIsAddReceive, bool isNotCalLeast,
                                      const QString& aStartGoodsStartDataTime)
{
    // Screen and buttons are brought up to date after a failure as well as a success, so callers
    // such as bbtnSaveClick can simply return on false.
    const bool saved = m_logic.SaveReceiveAndConsume(aIsCheckOut, oIsAddReceive, isNotCalLeast,
                                                     aStartGoodsStartDataTime);
    refreshBill();
    RefreshButtonState();
    return saved;
}

bool TCashForm::ModifyReceiveInfo()
{
    const bool saved = m_logic.ModifyReceiveInfo();
    refreshBill();
    RefreshButtonState();
    return saved;
}

void TCashForm::AddToCheckOut(const QString& aValue, bool aIsElectronHandBrand)
{
    // Type 0 marks the value as a hand brand; the longer overload reads 1 as a room.
    AddToCheckOut(0, aValue, aIsElectronHandBrand);
}

void TCashForm::AddToCheckOut(int aType, const QString& aValue, bool aIsElectronHandBrand)
{
    // An empty value or another type leaves the room and the hand brand as they were, but the
    // request still goes to the dialog, which decides what to do with it.
    if (aType == 1 && !aValue.isEmpty())
        SetaRoomId(aValue);
    else if (aType == 0 && !aValue.isEmpty())
        SetaHandBrandId(aValue);
    m_logic.DiscardNewReceive();
    // The window shows itself just before the dialog; a kind the dialog does not know
    // frees it unseen and leaves the window as it is.
    m_showBeforeModal = true;
    TInputReceiveForm::CashAddToCheckOut(*this, this, aType, aValue, aIsElectronHandBrand);
    // ShowModal lowers this flag when a dialog comes up, so a flag still raised means that none
    // did. It has to be lowered here, or the next unrelated dialog would bring the window up; the
    // bill and buttons are left untouched.
    if (m_showBeforeModal) {
        m_showBeforeModal = false;
        return;
    }
    RefreshButtonState();
    refreshBill();
    TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
    // Exactly one receive stays open for further goods. With none or with several, say 3, a new
    // bill is started, unless the window is set to close after saving.
    if (receive && receive->Active() && receive->RecordCount() == 1) {
        FocusGoodsInput(true);
        return;
    }
    if (!cbCloseAfterSave->isChecked())
        OpenReceive(QString());
    FocusGoodsInput(true);
}

bool TCashForm::IsCheckOutPrint() const
{
    return cbCheckOutPrint->isChecked();
}

void TCashForm::SetCheckOutPrint(bool aOn)
{
    cbCheckOutPrint->setChecked(aOn);
}

QString TCashForm::PrintPages() const
{
    return edtPrintPages->text();
}

void TCashForm::SetPrintPages(const QString& aPages)
{
    edtPrintPages->setText(aPages);
}

int TCashForm::ShowModal(QDialog& aDialog)
{
    // The flag works once: it is lowered before the window is shown, so a second dialog does not
    // raise the window again. Taking out only the minimized bit brings the window back while a
    // maximized state is kept.
    if (m_showBeforeModal) {
        m_showBeforeModal = false;
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
    }
    return ModalRunner()(aDialog);
}

void TCashForm::LoadHangReceiveCaption(const QString& aQuotedReceiveID)
{
    TClientDataSet hang;
    hang.SetData(TCashLogic::HangReceives(aQuotedReceiveID));
    m_logic.Caption = TCashLogic::HangCaption(hang);
    setWindowTitle(m_logic.Caption);
}

void TCashForm::startNewBill()
{
    OpenReceive(QString());
    FocusGoodsInput(true);
}

void TCashForm::bbtnSaveClick()
{
    // Saves in one of two ways: a checked-out bill goes through TCashBehavior::SaveConsume, an
    // open one is recalculated and saved along with its stop-clock rows. The guard pairs this
    // BeginCalc with an EndCalc on each of the early returns.
    TCashCalcBehavior::BeginCalc();
    const auto end = qScopeGuard([] { TCashCalcBehavior::EndCalc(); });
    TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
    // Either sign is enough: the state found in the data, or the flag that OpenBill and
    // OpenForWorkerCorrection set. This branch returns before the Calc calls below, so a
    // checked-out bill is not recalculated here.
    if (TCashLogic::BillState(receive) == TCashBillState::CheckedOut || m_logic.IsCheckOut) {
        if (!TCashBehavior::SaveConsume(!ReceiveID().isEmpty(), m_logic.IsCheckOut, m_logic.IsSave))
            return;
        if (m_logic.Hooks.ReloadBrowser)
            m_logic.Hooks.ReloadBrowser();
        startNewBill();
        if (cbCloseAfterSave->isChecked())
            close();
        else
            FocusGoodsInput(true);
        return;
    }
    // The recalculation has to be finished before SaveReceiveAndConsume, so that the rows are
    // written with their final amounts.
    TCashCalcBehavior::CalcRoomCharge(QString());
    TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
    TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
    m_logic.IsSave = true;
    bool added = false;
    QStringList receives;
    if (!SaveReceiveAndConsume(false, added, false, QString()))
        return;
    if (receive && receive->Active()) {
        // The clone shares the rows but has its own position, so the loop does not move the
        // current receive under the window. The ids are read after the save, as the save left
        // them.
        TClientDataSet walk;
        walk.CloneCursor(receive, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            receives << walk.FieldByName(u"F_ID"_s)->AsString();
    }
    // The stop-clock rows of the bill.
    bool stopsSaved = true;
    TClientDataSet& stops = m_logic.cdsConsumeStop;
    if (stops.Active()) {
        // A row still being edited is not yet among the logged changes; without this Post,
        // ChangeCount and Delta would miss it.
        if (stops.State() == dsEdit || stops.State() == dsInsert)
            stops.Post();
        if (stops.ChangeCount() > 0) {
            // Starting at -1 makes a save that never sets the count a failure. Only 0 merges the
            // change log; after an error the changes stay in it as unsaved.
            int errors = -1;
            QString message;
            TCashLogic::SaveConsume(stops.Delta(), errors, message);
            if (errors != 0) {
                stopsSaved = false;
                MsgBox(u"项目结束停钟保存失败:["_s + QString::number(errors) + u"]"_s + message,
                       MB::ICONINFORMATION);
            } else {
                stops.MergeChangeLog();
            }
        }
    }
    // A failed stop-clock save holds back the worker queue and the receive notice only. The bill
    // itself is saved by now, so the room notice and the closing still follow.
    if (stopsSaved) {
        if (gShopWorkerQueueParameter.IsUseWorkerQueue)
            TKivBackgroundWorker::Schedule(1000);
        TCashLogic::NotifyReceivesSaved(receives);
    }
    if (TRoomBoardGateway::Board(TRoomBoardGateway::ChosenKind())) {
        if (cbCloseAfterSave->isChecked())
            hide();
        TCashLogic::NotifyRoomsChanged();
    }
    // The print button unchecks this box for its own save, so that save gets past here to
    // afterBillSaved, which opens the first saved id again for printing.
    if (cbCloseAfterSave->isChecked()) {
        close();
        return;
    }
    afterBillSaved(receives);
}

void TCashForm::bbtnLoadClick()
{
    TInputReceiveForm::ShowLoadReceive(*this, this);
    refreshBill();
    RefreshButtonState();
    FocusGoodsInput(true);
}

void TCashForm::bbtnChangeClick()
{
    if (m_logic.Hooks.InputReceive)
        m_logic.Hooks.InputReceive(3, QString());
    refreshBill();
    FocusGoodsInput(true);
}

void TCashForm::bbtnJoinCheckOutClick()
{
    TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
    if (!m_logic.HasLines()) {
        // An empty bill joins nothing: its row goes without reaching the server.
        if (csvRows(receive)) {
            receive->Delete();
            // Delete is itself recorded as a pending change. Merging the log drops that record, so
            // a later save has no deletion to send.
            receive->MergeChangeLog();
        }
    } else {
        bool added = false;
        // A bill with lines has to be saved before it can be joined. If the save fails, the click
        // ends here with the bill still open and no join dialog.
        if (!SaveReceiveAndConsume(false, added, false, QString()))
            return;
        OpenReceive(ReceiveID());
    }
    TInputReceiveForm::ShowJoinCheckOut(*this, this);
    refreshBill();
    RefreshButtonState();
    const bool open = receive && receive->Active();
    // With one receive left, the goods box gets the focus. With none, a new bill starts. With
    // several, say 3, a new bill starts too, unless cbCloseAfterSave is checked, when the 3 stay
    // open. The test of open comes first because receive may be null.
    if ((!open || receive->RecordCount() != 1) && !cbCloseAfterSave->isChecked())
        startNewBill();
    else if (open && !receive->IsEmpty())
        FocusGoodsInput(true);
    else
        startNewBill();
}

void TCashForm::CheckOutClick(const QString& aPayKind)
{
    LogInfo(u"TCashForm.CheckOutClick: "_s + aPayKind);
    // The button is disabled so that it cannot be pressed again while dialogs are up. If no push
    // button sent the signal, the cast gives null and nothing is disabled.
    auto* pressed = qobject_cast<QPushButton*>(sender());
    if (pressed)
        pressed->setEnabled(false);
    // The button comes back on every way out, by the bill's state and the rights.
    const auto restore = qScopeGuard([this] { RefreshButtonState(); });
    // Only this kind of payment needs right 80. A cashier without it may ask for a temporary
    // authorization, which is shown the bill and card ids; a refusal ends the checkout before
    // anything is saved.
    if (aPayKind == u"other"_s && !HasRight(80)) {
        TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
        TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
        const QString summary =
            u"接待单:"_s +
            (csvRows(receive) ? receive->FieldByName(u"F_ID"_s)->AsString() : QString()) +
            u"卡号:"_s + (csvRows(client) ? client->FieldByName(u"F_ID"_s)->AsString() : QString());
        if (!TCashBehavior::RequestTempAuthorization(80, u"开单收银"_s, summary, true))
            return;
    }
    // A stored-value card sets 0, mobile payment keeps the present value, and any other kind sets
    // 2. csvTakeMember later reduces this to F_CashType: 1 stays 1, while 0 and 2 both become 0.
    if (aPayKind == u"储值卡"_s)
        m_logic.aCashType = 0;
    else if (aPayKind != u"移动支付"_s)
        m_logic.aCashType = 2;
    if (!PendingChecksPass(aPayKind))
        return;
    SaveCheckOut(aPayKind);
    FocusGoodsInput(true);
}

namespace {

// The member the bill's receives carry, then the dialog's member written to every receive.
QString csvBillMember()
{
    TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
    return csvRows(receive) ? receive->FieldByName(u"F_CLIENTID"_s)->AsString() : QString();
}

// A line of a count-card item of aPrevious keeps the bill on that member.
bool csvRefuseMemberChange(const QString& aPrevious, const QString& aNew, const QString& aShown)
{
    TClientDataSet* consume = CdsDataSet(&TCdsDSSM::cdsConsume);
    // Without an earlier member, a change of member or any lines, nothing can conflict. Going from
    // member A to B is refused as soon as one line has A in F_TIMEMEMBERID, and so is going from A
    // to no member, because an empty new id counts as a change.
    if (aPrevious.isEmpty() || aPrevious == aNew || !csvRows(consume))
        return false;
    TClientDataSet walk;
    walk.CloneCursor(consume, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        if (const TField* f = walk.FindField(u"F_TIMEMEMBERID"); f && f->AsString() == aPrevious) {
            MsgBox(u"原来会员[%1]已经有次卡消费,如果要更改会员的话请先删除该会员的次卡消费!"_s.arg(aShown));
            // Drops the details the dialog may have loaded for the refused member, so that they
            // are not taken for those of the bill.
            if (TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient); client && client->Active())
                client->Close();
            return true;
        }
    return false;
}

void csvTakeMember(const QString& aMember, bool aStroke, int aCashType)
{
    TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
    if (!csvRows(receive))
        return;
    TClientDataSet walk;
    // Editing through a clone changes the shared rows of every receive while the window's current
    // row stays where it is.
    walk.CloneCursor(receive, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        walk.Edit();
        // Removing the member writes null, not an empty string, and takes the password along.
        // Setting a member leaves F_PASSWORD as it is.
        if (aMember.isEmpty()) {
            walk.FieldByName(u"F_CLIENTID"_s)->SetValue(OleVariant());
            walk.FieldByName(u"F_PASSWORD"_s)->SetValue(OleVariant());
        } else {
            walk.FieldByName(u"F_CLIENTID"_s)->SetAsString(aMember);
        }
        walk.FieldByName(u"F_ISSTROKECARD"_s)->SetAsInteger(aStroke ? 1 : 0);
        walk.FieldByName(u"F_CashType"_s)->SetAsInteger(aCashType == 1 ? 1 : 0);
        walk.Post();
    }
}

// A missing field, a null and a blank value all come back as an empty string, so one isEmpty test
// covers them.
QString csvField(const TClientDataSet& aDataSet, const QString& aField)
{
    const TField* f = aDataSet.FindField(aField);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// A guest who asked for the bill in the room named the member and typed the password there:
// the dialog takes both (the password is checked as if typed at the desk) and waits on OK.
void csvApplyAwokeRequest(TReadCardForm& aDialog)
{
    if (!gShopWorkerQueueParameter.IsUseAwokeCheckout)
        return;
    TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
    TClientDataSet* awoke = CdsDataSet(&TCdsDSSM::cdsAwokeCheckout);
    if (!csvRows(receive) || !csvRows(awoke))
        return;
    const QString bill = csvField(*receive, u"F_ID"_s);
    // An id that still contains this marker belongs to a bill not yet saved, and no request from a
    // room can name it.
    if (bill.isEmpty() || bill.contains(u"新增"_s))
        return;
    TClientDataSet walk;
    walk.CloneCursor(awoke, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString member = csvField(walk, u"F_ClientID"_s);
        const QString of = csvField(walk, u"F_ReceiveID"_s);
        // Passed over are requests without a member, those that already have an F_CheckoutID, and
        // those for another bill. An empty F_ReceiveID fits any bill. The first request that fits
        // is used and the rest are not looked at.
        if (member.isEmpty() || !csvField(walk, u"F_CheckoutID"_s).isEmpty() ||
            (!of.isEmpty() && of != bill))
            continue;
        aDialog.SetClientID(member);
        // Read directly and not through csvField, whose trimming would alter a password that
        // begins or ends with a space.
        const TField* password = walk.FindField(u"F_Password");
        aDialog.edtPassword->setText(password && !password->IsNull() ? password->AsString()
                                                                      : QString());
        aDialog.IsAwokeCheckout = true;
        return;
    }
}

} // namespace

void TCashForm::InputClient(bool aIsCheckOut, bool aIsVIPCard, int aShowType, bool aAskPassword)
{
    LogInfo(QStringLiteral("开单收银会员刷卡: %1,%2,%3,%4")
                .arg(int(aIsCheckOut))
                .arg(int(aIsVIPCard))
                .arg(aShowType)
                .arg(int(aAskPassword)));
    // Noted before the dialog runs, because the refusal check below has to compare the new member
    // with the one the bill had.
    const QString previous = csvBillMember();
    TReadCardForm dialog(this);
    dialog.chkIsRoomCheckout->setVisible(CashBillHasRoom());
    if (gShopWorkerQueueParameter.IsUseWorkerOnWithPriorCheckOut && m_logic.FIsWorkerOn)
        dialog.SetIsOnlyPriorCheckout(true);
    dialog.IsCheckOut = aIsCheckOut;
    dialog.IsVIPCard = aIsVIPCard;
    dialog.IsCheckOutRequestPassWord = aAskPassword;
    dialog.CashType = m_logic.aCashType;
    dialog.SetIsReadICCard = [this](bool aValue) { m_logic.IsReadICCard = aValue; };
    dialog.SetShowType(aShowType);
    // Both ids are emptied before the dialog, so that a pay order from an earlier attempt cannot
    // be counted for this one. The new id is taken over only when the dialog is accepted.
    m_logic.FPayOrderID.clear();
    dialog.PayOrderID.clear();
    if (aIsCheckOut && !previous.isEmpty())
        dialog.SetClientID(previous);
    csvApplyAwokeRequest(dialog);
    const bool ok = ShowModal(dialog) == QDialog::Accepted;
    // A cancelled dialog counts as an empty member from here on. Unless count-card lines hold the
    // old member, the member is then removed from every receive and the client dataset is closed.
    const QString member = ok ? dialog.edtID->text().trimmed() : QString();
    m_logic.FIsRoomCheckOutState =
        ok && dialog.chkIsRoomCheckout->isVisible() && !dialog.chkIsRoomCheckout->isChecked();
    m_logic.FIsPriorCheckOut = ok && dialog.cbPriorCheckout->isChecked();
    m_logic.FShoppingCodeJson = ok ? dialog.ShoppingCodeJson : QString();
    if (ok)
        m_logic.FPayOrderID = dialog.PayOrderID;
    if (csvRefuseMemberChange(previous, member, previous))
        return;
    csvTakeMember(member, ok && dialog.IsStrokeCard(), m_logic.aCashType);
    if (member.isEmpty()) {
        if (TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient); client && client->Active())
            client->Close();
        return;
    }
    if (gShopWorkerQueueParameter.EnableOnlineMemberService)
        TCashAssistBehavior::GetMemberByTimeOnline();
    else
        TCashAssistBehavior::GetMemberbyTime();
}

bool TCashForm::InputClientByQRCode(bool aIsCheckOut, bool aIsVIPCard, const QString& aClientID,
                                    bool aAskPassword)
{
    const QString previous = csvBillMember();
    // The receives keep their present member but are marked with F_CashType 1 and no stroke card
    // before the dialog opens.
    csvTakeMember(previous, false, 1);
    TReadCardForm dialog(this);
    dialog.chkIsRoomCheckout->setVisible(CashBillHasRoom());
    dialog.IsCheckOut = aIsCheckOut;
    dialog.IsVIPCard = aIsVIPCard;
    dialog.IsCheckOutRequestPassWord = aAskPassword;
    dialog.CashType = m_logic.aCashType;
    dialog.SetIsReadICCard = [this](bool aValue) { m_logic.IsReadICCard = aValue; };
    dialog.ICardContentItems() = QStringList{aClientID};
    dialog.SetShowType(3);
    // A member id in a QR code is no proof by itself: only a pay order that the server
    // confirms for this bill and member stands for the password. The stored password is
    // never deciphered into the box.
    if (!m_logic.FPayOrderID.isEmpty()) {
        TClientDataSet order;
        // A failed read is logged and does not stop the dialog. PayOrderConfirms then judges a
        // dataset into which no order was loaded.
        try {
            order.SetData(TCashLogic::PayOrder(m_logic.FPayOrderID));
        } catch (const std::exception& e) {
            LogError(u"支付单读取失败: "_s + exceptionMessage(e));
        }
        dialog.SetPasswordVerified(
            TReadCardLogic::PayOrderConfirms(order, ReceiveID(), aClientID), aClientID);
    }
    if (aIsCheckOut)
        dialog.SetClientID(aClientID);
    if (!dialog.IsCredit() && CdsDataSet(&TCdsDSSM::cdsClient) &&
        csvRows(CdsDataSet(&TCdsDSSM::cdsClient))) {
        dialog.GetClientRealCanCostMoney();
        dialog.InitPayDetail();
    }
    csvApplyAwokeRequest(dialog);
    const bool ok = ShowModal(dialog) == QDialog::Accepted;
    const QString member = ok ? dialog.edtID->text().trimmed() : QString();
    m_logic.FIsRoomCheckOutState =
        ok && dialog.chkIsRoomCheckout->isVisible() && !dialog.chkIsRoomCheckout->isChecked();
    m_logic.FIsPriorCheckOut = ok && dialog.cbPriorCheckout->isChecked();
    if (csvRefuseMemberChange(previous, member, aClientID))
        return false;
    // The cash type is a fixed 1 on this road, whatever m_logic.aCashType holds; InputClient
    // passes that field instead.
    csvTakeMember(member, ok && dialog.IsStrokeCard(), 1);
    if (member.isEmpty()) {
        if (TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient); client && client->Active())
            client->Close();
        return false;
    }
    TCashAssistBehavior::GetMemberbyTime();
    return ok;
}

void TCashForm::bbtnPrintClick()
{
    // Without right 89 the click ends silently, whereas the room and browse buttons go through
    // CheckRightShowMessage.
    if (!HasRight(89))
        return;
    printBill();
}

void TCashForm::bbtnRoomStateClick()
{
    if (!CheckRightShowMessage(27))
        return;
    if (QWidget* board = TRoomBoardGateway::Open(nullptr)) {
        board->show();
        board->raise();
    }
}

void TCashForm::bbtnReceiveBrowseClick()
{
    if (!CheckRightShowMessage(3))
        return;
    if (QWidget* browser = TReceiveBrowserGateway::Window()) {
        browser->show();
        browser->raise();
    }
}

void TCashForm::SetIsUseHandBrand(bool aValue)
{
    m_logic.IsUseHandBrand = aValue;
    RefreshButtonState();
}

void TCashForm::SetPayButtonEnabled(TPayButton aButton, bool aEnabled)
{
    // A button is never enabled directly: RefreshButtonState decides from the whole state, so a
    // request to enable one may leave it grey. Disabling is direct and lasts until the next
    // refresh, which works the state out anew.
    if (aEnabled) {
        RefreshButtonState();
        return;
    }
    switch (aButton) {
    case TPayButton::Cash:
        bbtnCheckOut->setEnabled(false);
        break;
    case TPayButton::VIPCard:
        bbtnCheckOutByVIPCard->setEnabled(false);
        break;
    case TPayButton::Other:
        bbtnCheckOutOther->setEnabled(false);
        break;
    case TPayButton::Credit:
        bbtnCredit->setEnabled(false);
        break;
    }
}

bool TCashForm::IsPrintEnabled() const
{
    return bbtnPrint->isEnabled();
}

bool TCashForm::IsCreditEnabled() const
{
    return bbtnCredit->isEnabled();
}

bool TCashForm::IsShowInputReceive() const
{
    return cbInputReceive->isChecked();
}

void TCashForm::SetShowInputReceive(bool aValue)
{
    cbInputReceive->setChecked(aValue);
}

bool TCashForm::IsClientCashOpen() const
{
    // Asks whether a classic customer display is registered, not whether it is visible at the
    // moment.
    return TCustomerDisplays::Display(TCustomerDisplays::Classic) != nullptr;
}

void TCashForm::CreateQRCode()
{
    TCashAssistBehavior::CreateQRCode();
}

OleVariant TCashForm::OnlineClientByID(const QString& aClientID)
{
    TClientDataSet rows;
    if (TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient))
        ClearCds(&rows, client);
    TJSONDB::JsonToCDS(QString::fromUtf8(TTorvixClient::GetClientByID(aClientID)), rows);
    // If the answer did not produce an open dataset, the caller gets an empty variant, which
    // differs from a dataset without rows.
    return rows.Active() ? rows.Data() : OleVariant();
}

QString TCashForm::ReadCabinetCard(int aCabinetLockType)
{
    return ReadCabinetCardByType(aCabinetLockType);
}

void TCashForm::CollectCards(const QString& aCardID)
{
    TCashAssistBehavior::CollectCards(aCardID);
}

QString TCashForm::CollectCardsWithBoxId(const QString& aCardID, const QString& aBoxID)
{
    QString qr;
    TCashAssistBehavior::CollectCardsWithBoxId(aCardID, aBoxID, qr);
    return qr;
}

void TCashForm::PrintCabinetQRCode(const QString& aQRCode, const QString& aShowID)
{
    LogInfo(u"柜锁二维码待打印: "_s + aShowID + u' ' + aQRCode);
}

QRect TCashForm::CashGeometry() const
{
    // A hidden window gives an empty rectangle, which callers can test for. The frame geometry
    // includes the title bar and borders.
    return isVisible() ? frameGeometry() : QRect();
}

QRect TCashForm::DetailGridGeometry() const
{
    if (!isVisible())
        return {};
    // The grid's own corner is turned into screen coordinates: lying 20,60 inside a client area
    // that starts at 100,200 on the screen, it gives 120,260.
    return QRect(cxgrdDetail->mapToGlobal(QPoint(0, 0)), cxgrdDetail->size());
}

QRect TCashForm::ClientMsgGeometry() const
{
    if (!isVisible())
        return {};
    return QRect(pnlClientMsg->mapToGlobal(QPoint(0, 0)), pnlClientMsg->size());
}

bool TCashForm::SaveQRCodeCheckOut(const QString& aClientID)
{
    // The id is held only while SaveCheckOut runs, and the guard clears it on every way out, so a
    // later checkout does not find it. An id of nothing but spaces becomes empty and starts no
    // checkout.
    m_qrClientID = aClientID.trimmed();
    const auto reset = qScopeGuard([this] { m_qrClientID.clear(); });
    if (!m_qrClientID.isEmpty())
        SaveCheckOut(u"储值卡"_s);
    return true;
}
