// TClientBrowseForm::InstallGateway: the members area's entries of the members gateway for
// the browser, the search box, the pay-code scan both ways, the card choice, the password
// change and the member history.

#include "ChangeClientPassWordFrm.h"
#include "ClientBrowseFrm.h"
#include "ClientFindFrm.h"
#include "ClientSlashFrm.h"
#include "MemberAmplyFrm.h"
#include "SelectCardIDFrm.h"
#include "SlashBarCodeFrm.h"

#include "MemberGateway.h"

// Each entry is plainly assigned, so a repeated call just replaces it. The lambdas hold no window:
// they create or look one up at the time of the call.
void TClientBrowseForm::InstallGateway()
{
    TMemberGateway& w = memberGateway();
    w.BrowseClients = [](QWidget* aOwner) { BrowseClients(aOwner); };
    w.FindClient = [](QWidget* aOwner) { TClientFindForm::FindClient(aOwner); };
    w.ScanMemberCode = [](QWidget* aOwner, QString& oClientID, QString& oShoppingCodeJson) {
        TSlashBarCodeForm scan(aOwner);
        // A scan accepted without a member counts as cancelled, and both outputs then keep the
        // caller's values.
        if (scan.exec() != QDialog::Accepted || scan.ClientID().isEmpty())
            return false;
        oClientID = scan.ClientID();
        oShoppingCodeJson = scan.ShoppingCodeJson();
        return true;
    };
    w.WaitForMemberScan = [](QWidget* aOwner, const QString& aQrCode, const QString& aKeyID,
                             int aFindType, QString& oClientID, QString& oPayOrderID) {
        TClientSlashForm slash(aOwner);
        // The gateway passes the find type as a plain int, so the caller must give a value of
        // TFindType.
        slash.FindType = TFindType(aFindType);
        slash.KeyID = aKeyID;
        slash.SetQrCode(aQrCode);
        const bool found = slash.exec() == QDialog::Accepted && !slash.ClientID().isEmpty();
        // Written even when nobody was found, unlike in ScanMemberCode: callers must go by the
        // returned bool, not by a filled id.
        oClientID = slash.ClientID();
        oPayOrderID = slash.PayOrderID();
        return found;
    };
    w.ChooseCard = [](QWidget* aOwner, const QString& aCardIDs) {
        return TSelectCardIDForm::Choose(aOwner, aCardIDs);
    };
    TChangeClientPassWordForm::InstallGateway();
    // An empty id opens the history without a chosen member.
    w.MemberHistory = [](QWidget* aOwner, const QString& aClientID) {
        if (aClientID.isEmpty())
            TMemberAmplyForm::ShowMemberAmply(aOwner);
        else
            TMemberAmplyForm::ShowMemberAmplyOf(aOwner, aClientID);
    };
    w.MemberHistoryOfPeriod = [](QWidget* aOwner, const QString& aClientID, const QDate& aStart,
                                 const QDate& aEnd) {
        // Without a member the period is dropped too, since the plain opener takes no dates.
        if (aClientID.isEmpty())
            TMemberAmplyForm::ShowMemberAmply(aOwner);
        else
            TMemberAmplyForm::ShowMemberAmplyOf(aOwner, aClientID, aStart, aEnd);
    };
    // Updates a browser that is already living and never creates one, so a save elsewhere opens no
    // window.
    w.MemberSaved = [](const QString& aClientID) {
        if (TClientBrowseForm* browser = Current())
            browser->UpdateVClient(aClientID);
    };
}
