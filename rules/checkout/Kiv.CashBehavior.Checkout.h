#pragma once

// This unit holds TClassicCheckout, the classic cashier's checkout road, with its request
// and result.

#include "Currency.h"
#include "OleVariant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class TClientDataSet;

// One paid kind of the cashier's payment split ("现金", "储值卡", "储值卡赠送", "挂账",
// "银行卡", ...) and its amount.
struct TCheckoutPayment
{
    QString Kind;
    Currency Money;
};

// What the classic cashier hands to the checkout after its dialogs: the checkout kind it
// was started with, the payment split the cashier entered and the window's flags.
struct TClassicCheckoutRequest
{
    // The checkout kind of the button ("现金", "储值卡", "挂账", "银行卡", "移动支付", ...).
    QString Type;
    // The payment split (cdsCheckOutPay); empty: the kind pays the whole amount due.
    QList<TCheckoutPayment> Payments;
    // A reopened bill's change remark (the checkout row keeps its first 80 characters).
    QString ChangeRemark;
    // The rooms go to the checked-out state (not the window's "房间置空" box).
    bool IsRoomCheckOutState = true;
    // The bill was new before the checkout saved it (one receive only).
    bool IsAddReceive = false;
    // The mobile payment the bill was paid with (job 1002), empty when none.
    QString MicroPayID;
    // Free of the room charge (CalcRoomCharge's member), empty when none.
    QString RoomCostFreeClientID;
    // A member confirmed by QR code: stored with SaveByAllDelta whatever the online member
    // service, no online copy, and no T_BathAmount row in the change set.
    bool IsQRCode = false;
    // Put before the checkout's remark ("微信确认会员 ").
    QString RemarkPrefix;
    // Carried to the after-commit steps (TCommittedCheckout::Extra).
    QVariantMap Extra;
    // Adds to Extra what only the stored checkout knows (the counts left on the member's
    // time cards, say): called once the checkout is stored, before its steps run, on the
    // datasets as stored.
    std::function<void(QVariantMap& oExtra)> CompleteExtra;
};

struct TClassicCheckoutResult
{
    // The checkout is on the server (now, or by an earlier attempt whose answer was lost).
    bool Saved = false;
    bool AlreadyDone = false;
    QString CheckoutID;
    // What stopped the checkout (as it was shown), empty when saved.
    QString Message;
};

// The classic checkout of the bill on the shared datasets (TCdsDSSM: cdsReceive, cdsConsume,
// cdsConsumeWorker, cdsClient, cdsMemberByTime, cdsTicketClone, cdsWeiXinPayLocal, ...):
// the totals, points and member dates, the member's balance with its log row, time cards,
// the receives' checkout ids, tickets and WeChat payments, the payment rows, and one change
// set with the bill's own packet (with the stock it takes under AutoUpdateStorageType 2),
// stored by the server in one transaction or not at all.
//
// The checkout id is taken once per bill before the first attempt and kept until the
// checkout is stored: an attempt whose answer was lost is repeated with the same id, and the
// server answers "该账单已结账" without applying it again. A refused attempt leaves every
// dataset as it was before Begin (the bill still open), so the cashier can try again.
// After the commit: the online platform's copy, the room, hand-tag and technician states,
// cleaning jobs and the after-commit steps
// (TCheckoutAfterCommit, once per checkout id).
//
// User-interface thread only.
class TClassicCheckout
{
public:
    TClassicCheckout() = delete;

    // The checkout row and its totals for the window to show (AppendCheckOut or, with a
    // change remark, AppendCheckOutWithChange; the room charge, rebates, sums and totals).
    // False with a message when the bill cannot be checked out (no receive, already checked
    // out, package items mixed with others).
    static bool Begin(const QString& aType, const QString& aChangeRemark = QString(),
                      const QString& aRoomCostFreeClientID = QString());
    // The rest of the checkout with the payment split; runs Begin first when the bill has
    // no checkout row yet.
    static TClassicCheckoutResult Commit(const TClassicCheckoutRequest& aRequest);
    // Begin and Commit.
    static TClassicCheckoutResult Run(const TClassicCheckoutRequest& aRequest);

    // The change set of the bill as the datasets hold it now: T_CHECKOUT first, then the
    // bill's packet (aConsumePacket: lines, technicians, statistics, receives, tickets,
    // amounts, cards, stock), then the member, time cards, WeChat payments, credit, payment
    // rows, the head office's row and the balance log last; only rows that changed.
    static OleVariant BuildChangeSet(const OleVariant& aConsumePacket,
                                     const OleVariant& aSynBusiness,
                                     const OleVariant& aMoneyLog);

    // The stand-in of the newer checkout window (TCheckoutGateway) until it is there: the
    // open bills of the request (kind 0 quoted bill ids, 1 room, 2 hand tag; other kinds
    // are not served) loaded on the data module's datasets, the amount due shown, and on
    // confirmation the classic checkout, paid whole by the member's card when it holds the
    // amount, otherwise in cash. Answers 1 when checked out (aDone gets the bills), else 0.
    static int ShowStandIn(const QString& aValue, int aKind,
                           const std::function<void(const QStringList&)>& aDone);
    // Puts ShowStandIn behind TCheckoutGateway (the shell does at start-up).
    static void InstallStandIn();

    // The id kept for the bill of these receives (empty when none); tests.
    static QString KeptCheckoutID(const QStringList& aReceiveIDs);
    static void ForgetCheckoutIDs();
};
