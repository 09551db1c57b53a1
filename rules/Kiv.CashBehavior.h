#pragma once

#include "Kiv.CashBehavior.Calc.h"
#include "OleVariant.h"

#include <QString>

class TClientDataSet;

// The classic cashier's save of an open bill: the receives, the lines, their technicians and
// every row that changes with them (queue statistics, tickets, bath and overnight amounts,
// bound cards, online e-coupons, tea bill, stock) reach the server in one all-or-nothing
// call, then the shop is told. Works on the bill datasets of TCdsDSSM and the behaviour
// context; user-interface thread only.
class TCashBehavior : public TCashBaseBehavior
{
public:
    TCashBehavior() = delete;

    // Checks the receives, gives new ones their server ids (their lines follow), binds the
    // hand tags' stored-value cards, keeps the person counts and stamps F_UPDATETIME. Sends
    // nothing: the receive and reservation changes travel in SaveConsume's packet, so that a
    // refused save leaves no half-saved bill. False after a refusal (shown).
    static bool SaveReceive(bool aIsCheckOut);

    // Saves the bill in one call (TConsumeRule.SaveByCheckout when aIsCheckout, else Save),
    // including what SaveReceive prepared; then the after-save steps. True when saved or
    // nothing to save; False after a refusal or a server error (shown), every change and
    // every id given kept pending.
    static bool SaveConsume(bool aIsModifyReceive, bool aIsCheckout, bool aIsBroadcastBySave);

    // The preparation of the rows, in SaveConsume's order.
    // New technician rows whose line is gone are deleted; stored ones stay.
    static void DropOrphanConsumeWorkers();
    // New lines and technician rows get server ids, one block per table; F_DELAYID,
    // F_CONSUMEID and the tickets' F_ConsumeID follow; the tickets' F_RECEIVEID is their
    // line's. "计算自动编号时出错,只有一个字段" for a dataset of fewer than 2 fields.
    static void RenumberNewConsumeRows();
    // The ticket clone brought to the bill's state; the used online e-coupons' delta
    // (isDone 1), Null when none.
    static OleVariant ApplyTicketEdits();
    // The package tickets of the bound card (stored-value card mode, one receive, no
    // checkout yet); their delta, Null when none.
    static OleVariant ApplyPackageTicketsByCash();
    // The bound cards against the bill (the part of each card's lines above its tickets);
    // false with the server's reason in oMessage.
    static bool CheckExpenseCardConsumption(OleVariant& oCardDelta, QString& oMessage);
    // Deleted lines and technician rows copied to the backup tables on the server, with
    // IsUseDelBusinessDataBackup; the two lists are emptied.
    static void BackupDeletedBusinessData();

    // Whether SaveReceive left receive changes for the next SaveConsume.
    static bool HasPendingReceive();
};
