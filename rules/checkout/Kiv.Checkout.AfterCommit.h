#pragma once

#include "OleVariant.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

// The money operations that run steps after their commit, each with steps of its own: the
// classic cashier's checkout, the newer checkout window's (by pay id) and the member recharge
// (by recharge id), the card changes (by change number). Coupon sales take a road here when
// they come.
enum class TCheckoutRoad
{
    Classic,
    Pro,
    Recharge,
    // A consumption card's recharge or refund (by record id).
    CardSupplement,
    // A card replacement or transfer (by change number).
    CardChange,
    // Money moved from one consumption card to another (by transfer id).
    CardTransfer,
    // A member's points exchanged for stored value or gifts (by exchange number).
    PointsExchange
};

// A checkout the server has stored, as the steps after the commit see it: copies of the
// bill's rows taken right after the commit (before the station merged its change logs), so
// that a step on another thread never reads a shared dataset.
struct TCommittedCheckout
{
    TCheckoutRoad Road = TCheckoutRoad::Classic;
    QString CheckoutID;
    // The checkout kind chosen at the cashier ("现金", "储值卡", "挂账", ...) and the kinds
    // paid, as the checkout row lists them ("现金|储值卡").
    QString Type;
    QString PaidKinds;
    QString ClientID;
    bool IsPriorCheckOut = false;
    // The server had stored this checkout already (an earlier answer was lost): the steps
    // run now for the first time all the same.
    bool AlreadyDone = false;
    QStringList ReceiveIDs;
    QStringList RoomIDs;
    QStringList HandBrandIDs;
    // Data packets (with their change logs) of cdsCheckOut, cdsReceive, cdsConsume,
    // cdsConsumeWorker, cdsClient, cdsMemberByTime, cdsCheckoutPayment, cdsCheckOutPay and
    // cdsTicketClone; Null where the dataset was closed.
    OleVariant CheckOut;
    OleVariant Receive;
    OleVariant Consume;
    OleVariant ConsumeWorker;
    OleVariant Client;
    OleVariant MemberByTime;
    OleVariant CheckoutPayment;
    OleVariant CheckOutPay;
    OleVariant Tickets;
    // The change set the server stored.
    OleVariant ChangeSet;
    // What the caller adds for its own steps (the typed and change amounts of the entry
    // dialog, the print copies, ...).
    QVariantMap Extra;
};

// The steps that follow a stored checkout (messages to the member, the relay note, the
// receipt, the upload journal, ...), registered by name by the layers that own them. The
// checkout road runs them once per checkout id, after the commit: a failing step is logged
// and never undoes the checkout, and the next step still runs.
//
// Register a step once at start-up, before the first checkout:
//     TCheckoutAfterCommit::Install(u"receipt"_s, [](const TCommittedCheckout& c) { ... });
// The default thread is the registry's own worker (one thread, steps in the order
// installed): such a step reads only its TCommittedCheckout. A step that needs the
// station's shared datasets, windows or printers installs with Thread::UserInterface: it is
// queued to the user-interface thread and runs after the checkout road has returned, in the
// order installed. Install with a name already taken replaces that step in its place. A step
// runs for the operations of its road only (the classic checkout's by default).
class TCheckoutAfterCommit
{
public:
    TCheckoutAfterCommit() = delete;

    enum class Thread { Background, UserInterface };
    using Step = std::function<void(const TCommittedCheckout&)>;

    static void Install(const QString& aName, Step aStep, Thread aThread = Thread::Background,
                        TCheckoutRoad aRoad = TCheckoutRoad::Classic);
    static void Remove(const QString& aName);
    static QStringList Installed();

    // Runs every step installed for the checkout's road, once per road and checkout id for
    // the life of the process: false (nothing run) when the id ran before. Returns at once.
    static bool Run(const TCommittedCheckout& aCheckout);
    // Waits until the steps of the background thread are done (tests, shutdown); false
    // when the time ran out. The user-interface steps run with the event loop.
    static bool WaitForDone(int aMsecs = -1);
    // Forgets the checkout ids that ran (tests), of every road or of one.
    static void ForgetRuns();
    static void ForgetRuns(TCheckoutRoad aRoad);
};
