#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

#include <functional>

// What the deletion of an open bill works on: the browser's bills (the current row is the bill)
// and their lines, the view, and how the browser reloads.
struct TReceiveDeleteContext
{
    TClientDataSet& Receives;
    TClientDataSet& Consumes;
    bool IsOpenView = true;
    std::function<void()> Reload;
};

// Deleting an open bill with everything the server keeps for it: the checks of rights,
// prepayments, mobile payments and pre-checkout; one change set with the reservations set
// free, the journal row and the bill-action row; then room, hand tag and queue set free, the
// stock given back and the boards told.
class TReceiveDeleteLogic
{
public:
    TReceiveDeleteLogic() = delete;

    // The whole road of "删除(&D)" on the current bill; every refusal and result is told
    // through MsgBox.
    static void DeleteData(TReceiveDeleteContext& aContext);

    // Whether the rights allow deleting a bill with these lines: right 36 any bill; right 223
    // only bills whose every line is an unstarted item of aDefaultQueueGoodsIds (comma list).
    static bool AllowedByRights(bool aRight36, bool aRight223, TClientDataSet& aLines,
                                const QString& aReceiveID, const QString& aDefaultQueueGoodsIds);
    // True when a payment row of the packet is of a prepayment kind (1, 2, 4, 7, 8).
    static bool HasPrepayment(const OleVariant& aPayments);
    // The question before deleting.
    static QString Question(const QString& aRoomShowID, const QString& aReceiveID);

    // The change set of the current bill; true when the server accepted the deletion. The
    // bill's row leaves aReceives either way (a reload brings it back after a refusal).
    static bool SaveDeleteReceive(TReceiveDeleteContext& aContext, const QString& aRoomShowID);
    // Gives back the stock the bill took out; false when the server refused (told).
    static bool RestoreStorageOfReceive(const QString& aReceiveID);

    static bool ResetRoomState(const QString& aQuotedRoomID);
    static bool ResetHandBrandState(const QString& aQuotedHandBrandID);
    static bool ResetWorkerQueueState();
};
