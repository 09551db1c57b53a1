#pragma once

#include "OleVariant.h"

#include <QRect>
#include <QString>

class QDialog;
class TClientDataSet;

// What the classic cashier offers the dialogs it drives (the bill load dialog and its header
// edit). The cashier window implements it; tests put a fake in its place. Every call is made
// on the user-interface thread while the cashier exists.
class TCashHost
{
public:
    virtual ~TCashHost() = default;

    // The cashier's pay buttons that a checkout disables while it runs.
    enum class TPayButton { Cash, VIPCard, Other, Credit };

    // Checks out the collected bills with the pay kind "现金", "储值卡", "other", "挂账" or
    // "银行卡".
    virtual void SaveCheckOut(const QString& aPayKind) = 0;
    // The member card dialog (is checkout, is stored-value card, show type, ask password).
    virtual void InputClient(bool aIsCheckOut, bool aIsVIPCard, int aShowType,
                             bool aAskPassword) = 0;
    // The cashier's pay type (aCashType).
    virtual void SetCashType(int aCashType) = 0;
    // The caption shows the hang marks of the bill (its id quoted as a literal).
    virtual void LoadHangReceiveCaption(const QString& aQuotedReceiveID) = 0;
    // Loads that bill as the cashier's current bill.
    virtual void SetReceiveID(const QString& aReceiveID) = 0;
    // An electronic hand tag was swiped for the checkout.
    virtual void SetIsUseHandBrand(bool aValue) = 0;
    // A checkout holds the button (false) and releases it afterwards (true); the cashier
    // then gives it back the state its rights and bill allow.
    virtual void SetPayButtonEnabled(TPayButton aButton, bool aEnabled) = 0;
    // The cashier's print button and its handler.
    virtual bool IsPrintEnabled() const = 0;
    virtual void bbtnPrintClick() = 0;
    // The cashier's own technician rows of the collected bills (it outlives the dialog).
    virtual TClientDataSet& CashConsumeWorker() = 0;
    // A click into the checkout list: the detail grid shows the selected bill again.
    virtual void RefreshDetail() = 0;
    // The cashier's option "开单显示接待信息".
    virtual bool IsShowInputReceive() const = 0;
    virtual void SetShowInputReceive(bool aValue) = 0;

    // The customer display: the pay order id cleared (FPayOrderID, also on the display when
    // it is open), whether it is open, and a new pay code on it.
    virtual void ClearPayOrderID() = 0;
    virtual bool IsClientCashOpen() const = 0;
    virtual void CreateQRCode() = 0;

    // The member of the online member service (JSON rows in a packet of the cdsClient
    // layout), for shops that keep members online.
    virtual OleVariant OnlineClientByID(const QString& aClientID) = 0;

    // Cabinet-lock cards, by the shop's lock type (0 cabinet lock, 1 and 2 the card issuer,
    // 3 the door-lock encoder): the card id on the reader, empty when there is none; the
    // card collected back; for type 2 the collection by box, answering a QR code to print
    // with the tag's number (empty for none).
    virtual QString ReadCabinetCard(int aCabinetLockType) = 0;
    virtual void CollectCards(const QString& aCardID) = 0;
    virtual QString CollectCardsWithBoxId(const QString& aCardID, const QString& aBoxID) = 0;
    virtual void PrintCabinetQRCode(const QString& aQRCode, const QString& aShowID) = 0;

    // Where the dialog goes: the cashier's frame, its detail grid and its message panel, in
    // screen coordinates (empty rectangles when the cashier is not shown).
    virtual QRect CashGeometry() const = 0;
    virtual QRect DetailGridGeometry() const = 0;
    virtual QRect ClientMsgGeometry() const = 0;
    // Shows a dialog of the cashier modally and answers its result.
    virtual int ShowModal(QDialog& aDialog) = 0;

    // The cashier's print options ("结帐打印账单" and the copies), which the checkout entry
    // shows and changes; a host without them prints nothing and keeps nothing.
    virtual bool IsCheckOutPrint() const { return false; }
    virtual void SetCheckOutPrint(bool aOn) { Q_UNUSED(aOn); }
    virtual QString PrintPages() const { return {}; }
    virtual void SetPrintPages(const QString& aPages) { Q_UNUSED(aPages); }
};
