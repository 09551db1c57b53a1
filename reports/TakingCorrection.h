#pragma once

#include "Currency.h"

#include <QDateTime>
#include <QString>

class QWidget;
class TClientDataSet;

// The corrections of a stored checkout from the business-flow report: modify ("改单", its
// bills open again and the cashier reopens the first), delete ("删单") and the change of its
// checkout type. The window's current row is read once, before anything changes. The server
// takes the checkout back in one money set with its backup and stock return
// (TCheckOutRule.DeleteByID) and judges every guard again; the station's checks only warn
// early and tidy up around it.
class TTakingCorrection
{
public:
    TTakingCorrection(TClientDataSet& aList, TClientDataSet& aPriorReceives);

    // The modify guard: right 305, else within the DisableCancelCheckOutDay limit right 32,
    // else the temporary authorisation that the age asks for.
    static bool ModifyAllowed(const QDateTime& aCheckoutTime, const QString& aBusinessStartTime);
    // The delete guard: right 17, else its temporary authorisation.
    static bool DeleteAllowed();

    // Every step up to the server's delete and the camera's filing; true when the server took
    // the checkout back (the caller then removes its row).
    bool ModifyOrDelete(bool aIsChange);
    // What follows the delete: the journal, and for a modify the rooms, hand tags,
    // technicians and the reopened cashier; then the member message. Once per checkout id.
    void AfterDelete(bool aIsChange);
    // "修改结账类型": true when the type was changed (the caller loads the list again).
    bool ChangeType(QWidget* aOwner);

    // The values read from the row.
    QString CheckoutID, ClientID, RoomShowIDs, ReceiveIDs, Type, ShopID, BackupText;
    Currency Amount, Gathering, SupplementMoney;

    // Forgets the checkouts whose after-delete steps ran (tests).
    static void ForgetRuns();

private:
    bool isPriorCheckout() const;
    void sendMemberMessage(bool aIsChange) const;
    TClientDataSet& m_prior;
};
