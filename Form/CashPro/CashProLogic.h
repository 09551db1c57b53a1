#pragma once

#include "Currency.h"
#include "Kiv.CashPro.FormHelper.h"
#include "dataset/ClientDataSet.h"

#include <QString>

// The bill the order entry window edits, and what it decides: loading by
// receive id, the new bill row ("新增"), appending lines and technicians,
// and the one all-or-nothing save. The window only collects input and shows
// what this answers; tests drive it without a screen.
class TCashProLogic
{
public:
    TCashProLogic();

    // The open bill's records (owned here; the window's grids show them).
    TClientDataSet cdsReceive;
    TClientDataSet cdsConsume;
    TClientDataSet cdsConsumeWorker;
    TClientDataSet cdsDestine;

    // The running temporary ids of new lines and technician rows.
    int ConsumeAutoID = -10000;
    int ConsumeWorkerAutoID = -10000;

    // Loads the bill aReceiveID with its lines and technician rows; a bill
    // the server does not have raises "接待单[%1]不存在".
    void LoadBill(const QString& aReceiveID);
    // A new, unsaved bill ("新增") of the station's shop in the room and on
    // the hand tag given (either may be empty).
    void NewBill(const QString& aRoomID, const QString& aHandBrandID);
    QString ReceiveID() const;
    bool IsCheckOut() const;

    // Appends a line of the item at its list price: sums are price x amount,
    // rebates 100, no commission. Returns the line's temporary id.
    QString AppendConsume(const QString& aGoodsID, Currency aPrice, Currency aAmount,
                          const QString& aDelayID = QString());
    // Appends a technician row to line aConsumeID. Returns its temporary id.
    QString AppendWorker(const QString& aConsumeID, const QString& aHeadShipID,
                         const QString& aWorkerID, bool aIsNamed);

    // The line's technician text F_WORKERDEDUCT: per technician row the
    // worker number, "+" on a named clock, the headship and the share + "%",
    // joined by "|" ("12+技师100%").
    void UpdateWorkerDeduct(const QString& aConsumeID);

    bool HasChanges() const;
    // Saves the bill in one call; see TCashProFormHelper::SaveReceiveAndConsume.
    TCashProSaveResult SaveReceiveAndConsume();

private:
    TCashProBillSets sets();
};
