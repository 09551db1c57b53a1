#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QString>

class TClientDataSet;

// The prepayments of an open bill, rows of T_RECEIVE_PREPAY held in the shared prepayment
// dataset (TCdsDSSM::cdsReceivePrepay). Each change is saved on its own through the receive
// proxy; the server refuses a change on a bill checked out or under a prior checkout. The
// window and the operations offered to other parts of the station share these routines.
class TPrePayLogic
{
public:
    TPrePayLogic() = delete;

    // The payment types of checkout with "现金" (id "-999") added, ordered by id as text so
    // that "现金" comes first.
    static void LoadPayTypes(TClientDataSet& oPayTypes);
    // Loads the receive's prepayments into the shared dataset; their count.
    static int GetReceivePrepayOuterCall(const QString& aReceiveID);
    // Appends and saves one prepayment: nothing (false, no server call) for an amount of 0
    // or an empty payment type; a negative amount is saved as it is. False with the
    // server's message when the save is refused.
    static bool AddPrepay(const QString& aReceiveID, const QString& aPayType, Currency aMoney,
                          const QString& aType, const QString& aKeyID, const QString& aRemark,
                          QString& oMessage);
    // An online reservation's prepayment ("在线预约处理", type "1", the reservation code).
    static bool AddPayOuterCall(const QString& ReceiveId, const QString& PayType, Currency Money,
                                const QString& destineCode);
    // Whether the current row may be removed: only those entered at the cashier ("0").
    static bool CanRemoveCurrent();
    // Deletes and saves the current row; false with the server's message when refused.
    static bool RemoveCurrent(QString& oMessage);
    // Removes the prepayments of that receive (and no other bill's): its rows are loaded and
    // deleted; false when it had none or the save was refused.
    static bool RemoveReceivePrepayOuterCall(const QString& aReceiveID);
    // The sum of the loaded rows.
    static Currency SumGathering();
    // The cashier's bill totals the window's footer shows beside the prepayments: "总消费",
    // "折扣额", "券金额", "应收".
    struct TBillTotals
    {
        Currency Receivable;
        Currency Rebate;
        Currency Ticket;
        Currency Gathering;
    };
    static TBillTotals BillTotals();

private:
    static bool saveChanges(QString& oMessage);
};
