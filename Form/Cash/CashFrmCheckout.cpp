// The classic cashier's checkout: the payment buttons' road through TCashCheckout, and the
// dialogs it opens (the entry dialog, the mobile payment, the not-started items, the card).
#include "CashCheckout.h"
#include "CashFrm.h"
#include "InputCheckOutFrm.h"
#include "MicroPayFrm.h"
#include "NotStartIsFreeEditFrm.h"
#include "ReadCardFrm.h"
#include "ReceiveBrowserGateway.h"

#include "FormRegistry.h"
#include "KivPay.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTabWidget>

using namespace Qt::StringLiterals;

// Tells whether any bill in the receive set carries a room, which decides if the payment dialogs
// offer the room choice. The scan runs on a cloned cursor, so the current row of the shared set
// stays where the rest of the window left it. A missing or closed set counts as no room.
bool CashBillHasRoom()
{
    TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
    if (!receive || !receive->Active())
        return false;
    TClientDataSet walk;
    walk.CloneCursor(receive, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        if (!walk.FieldByName(u"F_ROOMID"_s)->AsString().isEmpty())
            return true;
    return false;
}

// Runs one checkout for the given pay kind. The window hands TCashCheckout a set of callbacks
// instead of itself, so the checkout reaches dialogs, check boxes and the bill only through them,
// and their values are read when called, not when they are set up here.
void TCashForm::SaveCheckOut(const QString& aPayKind)
{
    // Every checkout asks the camera for a snapshot and files the ones that follow under
    // the bill's type.
    const TCashCheckoutDevices& camera = TCashCheckout::Devices();
    // Either camera hook may be unset, so each is tested before its call. Any pay kind other than
    // 挂账 is filed as 结账.
    if (camera.TakeOne)
        camera.TakeOne();
    if (camera.SetKeyID)
        camera.SetKeyID(u"-1"_s, aPayKind == u"挂账"_s ? u"挂账"_s : u"结账"_s);
    TCashCheckoutWindow w;
    // A failed save returns before anything is reopened, so the entered bill stays as it was.
    // After a successful one the bill is opened again by its ID and the credit button is switched
    // off.
    w.SaveBill = [this] {
        bool added = false;
        if (!SaveReceiveAndConsume(true, added, false, QString()))
            return false;
        OpenReceive(ReceiveID());
        if (bbtnCredit)
            bbtnCredit->setEnabled(false);
        return true;
    };
    w.GatherGroup = [this](const QString& aJoinID) { AddToCheckOut(3, aJoinID, false); };
    // Page 0 maps to the goods grid and any other page to the count-card grid. The page is read at
    // the call, so a disabling call and its enabling partner must see the same page.
    w.SetGoodsGridEnabled = [this](bool aEnabled) {
        (pgItem->currentIndex() == 0 ? cxGridGoods : cxgrdTimeGoods)->setEnabled(aEnabled);
    };
    // Without a registered card dialog this callback stays empty.
    if (TFormRegistry::IsRegistered<TReadCardForm>())
        w.InputClient = [this](bool aIsCheckOut, bool aIsVIPCard, int aShowType,
                               bool aAskPassword) -> std::optional<bool> {
            return InputClientChecked(aIsCheckOut, aIsVIPCard, aShowType, aAskPassword);
        };
    w.ShowCheckOutInput = [this](QString& oGathering, QString& oChange) {
        return ShowCheckOutInput(oGathering, oChange);
    };
    w.ShowMicroPay = [this] { return ShowMicroPay(); };
    w.CheckNotStartIsFree = [this](QStringList& oFreed) { return CheckNotStartIsFree(oFreed); };
    w.IsPrint = [this] { return cbCheckOutPrint->isChecked(); };
    w.PrintPages = [this] { return edtPrintPages->text(); };
    w.IsViewCard = [this] { return cbViewCard->isChecked(); };
    w.IsCloseAfterSave = [this] { return cbCloseAfterSave->isChecked(); };
    w.IsClientCashShowing = [this] { return IsClientCashOpen(); };
    w.Hide = [this] { hide(); };
    w.Close = [this] { close(); };
    w.OpenReceive = [this](const QString& aReceiveID) { OpenReceive(aReceiveID); };
    w.FocusGoods = [this] {
        if (pgItem->isEnabled())
            pgItem->setCurrentIndex(0);
        FocusGoodsInput(true);
    };
    w.CheckClientBirthday = [this](const QString& aClientID) { CheckClientBirthday(aClientID); };
    w.ReloadReceiveBrowse = [] { TReceiveBrowserGateway::Reload(); };
    w.InputClientByQRCode = [this](const QString& aClientID) {
        return InputClientByQRCode(true, true, aClientID, true);
    };
    // The callbacks capture this window and are moved into a local object, which ends with this
    // method.
    TCashCheckout checkout(m_logic, std::move(w));
    // A client ID from a QR code selects the other road, which is handed m_lastCheckout as an
    // argument instead of returning its outcome.
    if (m_qrClientID.isEmpty())
        m_lastCheckout = checkout.SaveCheckOut(aPayKind);
    else
        checkout.SaveQRCodeCheckOut(m_qrClientID, m_lastCheckout);
    refreshBill();
    RefreshButtonState();
}

// The answer comes from the bill, not from the dialog: true means the current bill has a member,
// so one that was already there counts as well. The result always holds a value; the optional only
// matches the callback's type.
std::optional<bool> TCashForm::InputClientChecked(bool aIsCheckOut, bool aIsVIPCard,
                                                  int aShowType, bool aAskPassword)
{
    // The card dialog hands its choices back through the window's own fields.
    InputClient(aIsCheckOut, aIsVIPCard, aShowType, aAskPassword);
    TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
    return receive && receive->Active() && !receive->IsEmpty() &&
           !receive->FieldByName(u"F_CLIENTID"_s)->AsString().isEmpty();
}

// Returns 1 when the entry was accepted and 0 otherwise. The gathering and change texts are filled
// in both cases, so a caller must test the result before using them.
int TCashForm::ShowCheckOutInput(QString& oGathering, QString& oChange)
{
    LogInfo(u"TCashForm.ShowCheckOutInput Begin"_s);
    oGathering.clear();
    oChange.clear();
    TInputCheckOuTForm dialog(this);
    dialog.SetRoomCheckoutVisible(CashBillHasRoom());
    dialog.SetIsOnlyPriorCheckout(gShopWorkerQueueParameter.IsUseWorkerOnWithPriorCheckOut &&
                                  m_logic.FIsWorkerOn);
    int result = 0;
    TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckOut);
    // For 储值卡 the dialog is never shown. Its OK handler runs directly and its result is read; if
    // the handler does not accept, the result is still QDialog's initial Rejected, which gives 0.
    if (checkout && checkout->FieldByName(u"F_TYPE"_s)->AsString() == u"储值卡"_s) {
        dialog.bbtnOKClick();
        result = dialog.result() == QDialog::Accepted ? 1 : 0;
    } else {
        result = ShowModal(dialog) == QDialog::Accepted ? 1 : 0;
    }
    // Set only when the room box was offered and left unticked. Visible and unticked gives true;
    // ticked, hidden or a cancelled dialog gives false.
    m_logic.FIsRoomCheckOutState =
        result == 1 && dialog.IsRoomCheckoutVisible() && !dialog.IsRoomCheckoutChecked();
    m_logic.FIsPriorCheckOut = result == 1 && dialog.IsPriorCheckoutChecked();
    oGathering = dialog.GatheringText();
    oChange = dialog.ChangeText();
    LogInfo(u"TCashForm.ShowCheckOutInput End"_s);
    return result;
}

// Returns 1 only when the dialog was accepted and left a payment ID. The checks run from cheap to
// costly: gateway in use, all bills saved, terminal check-in, then the dialog.
int TCashForm::ShowMicroPay()
{
    LogInfo(u"TCashForm.ShowMicroPay Begin"_s);
    const auto trace = qScopeGuard([] { LogInfo(u"TCashForm.ShowMicroPay End"_s); });
    // Cleared before the first early return, so a refused attempt can't leave the ID of an earlier
    // payment behind.
    m_logic.FMicroPayID.clear();
    const QString folder = stationFolder() + u'/';
    if (!TKivPayRule::KivPayCheckIsUse(folder)) {
        // The scan-to-pay gateway has no client on this station yet.
        MsgBox(u"收钱吧支付尚未接入"_s, MB::ICONINFORMATION);
        return 0;
    }
    QStringList receives;
    // Collects the IDs of all open bills on a cloned cursor, because one payment may cover several
    // joined bills.
    if (TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive); receive && receive->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(receive, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            receives << walk.FieldByName(u"F_ID"_s)->AsString();
    }
    // An ID containing 新增 belongs to a bill not saved yet. One such bill is enough to refuse the
    // whole payment.
    for (const QString& id : std::as_const(receives))
        if (id.contains(u"新增"_s)) {
            MsgBox(u"请先保存接待单,再进行微支付."_s, MB::ICONINFORMATION);
            return 0;
        }
    std::unique_ptr<TKivPayRule> rule =
        TKivPayRule::FromSettings(folder, gShopWorkerQueueParameter.KivPayBaseURI);
    // The check-in has to happen here, as the rule is moved into the dialog below and is null
    // afterwards. A failed check-in is only logged, and the dialog still opens.
    if (rule) {
        QString message;
        if (!rule->TerminalCheckin(QSysInfo::prettyProductName(), message))
            LogError(u"岚朔支付终端签到失败: "_s + message);
    }
    TMicroPayForm dialog(std::move(rule), this);
    dialog.SetRoomCheckoutVisible(CashBillHasRoom());
    dialog.SetIsOnlyPriorCheckout(gShopWorkerQueueParameter.IsUseWorkerOnWithPriorCheckOut &&
                                  m_logic.FIsWorkerOn);
    TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckOut);
    // Without a checkout row the amount due is a default Currency.
    dialog.SetPayment(receives, checkout && checkout->Active() && !checkout->IsEmpty()
                                    ? TInputCheckOutLogic::Due(*checkout)
                                    : Currency());
    const int result = ShowModal(dialog) == QDialog::Accepted ? 1 : 0;
    m_logic.FMicroPayID = result == 1 ? dialog.MicroPayID() : QString();
    m_logic.FIsRoomCheckOutState =
        result == 1 && dialog.IsRoomCheckoutVisible() && !dialog.IsRoomCheckoutChecked();
    m_logic.FIsPriorCheckOut = result == 1 && dialog.IsPriorCheckoutChecked();
    return result == 1 && !m_logic.FMicroPayID.isEmpty() ? 1 : 0;
}

// False stops the checkout; true lets it go on, also when no types are configured or no line
// qualifies. oFreed is filled only after the dialog was accepted.
bool TCashForm::CheckNotStartIsFree(QStringList& oFreed)
{
    const QString types = gShopWorkerQueueParameter.NotStartIsFreedGoodType;
    TClientDataSet* consume = CdsDataSet(&TCdsDSSM::cdsConsume);
    if (types.trimmed().isEmpty() || !consume)
        return true;
    TNotStartIsFreeEdiTForm dialog;
    // The detail grid is locked while its lines are copied and edited; the guard unlocks it on
    // every return.
    cxgrdDetail->setEnabled(false);
    const auto enable = qScopeGuard([this] { cxgrdDetail->setEnabled(true); });
    if (!TNotStartIsFreeEditLogic::FillRows(*consume, types, dialog.cdsConsume()))
        return true;
    if (ShowModal(dialog) != QDialog::Accepted)
        return false;
    // The lines are tested again because the modal dialog ran an event loop in which the set may
    // have changed.
    if (!consume->Active() || consume->IsEmpty())
        return false;
    oFreed = TNotStartIsFreeEditLogic::Apply(dialog.cdsConsume(), *consume);
    return true;
}

// Either a configured vendor number or a payment setup in the station folder is enough.
bool TCashForm::MicroPayAvailable()
{
    return !gShopWorkerQueueParameter.ShouQianBaVendor_sn.isEmpty() ||
           TKivPayRule::KivPayCheckIsUse(stationFolder() + u'/');
}
