#pragma once

#include "Currency.h"
#include "DateTime.h"

#include <QString>
#include <QStringList>

class TClientDataSet;

// What the commit of the newer checkout needs from its window: the bill's datasets and
// values, the messages, and the window's own steps (the price run, the pending card row,
// going on with new bills, ending). The window implements it; tests drive the commit
// through a host of their own.
class ICheckoutProCommitHost
{
public:
    virtual ~ICheckoutProCommitHost() = default;

    virtual TClientDataSet& Receive() = 0;
    virtual TClientDataSet& Consume() = 0;
    virtual TClientDataSet& ConsumeWorker() = 0;
    // The hang records of the bills; null when the window has none open.
    virtual TClientDataSet* HangReceive() = 0;
    virtual QString PayID() const = 0;
    // The prior-checkout id of the bill; empty when it is not under a prior checkout.
    virtual QString PriorCheckoutID() const = 0;
    // The window's bills, quoted and joined by "," (FReceiveIds).
    virtual QString ReceiveIds() const = 0;
    // The payments' total.
    virtual Currency Paid() const = 0;
    // The names of the rows of the payment list ("储值卡-未扣款" for a pending card row).
    virtual QStringList PaymentNames() const = 0;
    virtual TDateTime CheckoutTime() const = 0;
    // Why the window's own rules refuse the checkout time (a locked day, say); empty when
    // they let it pass.
    virtual QString CheckoutTimeRefusal() const { return {}; }
    virtual QString Remark() const = 0;
    // "打印小票" ticked, and the copies box.
    virtual bool PrintReceipt() const = 0;
    virtual int PrintCopies() const = 0;

    // The recovery of a pending card row; the cashier presses the button again afterwards.
    virtual void RecoverPendingCardRow() = 0;
    virtual void SetCommitButtonsEnabled(bool aEnabled) = 0;
    virtual void SetLoading(bool aLoading) = 0;
    virtual void RunCalc() = 0;
    virtual void ShowInfo(const QString& aText) = 0;
    // The red question with "确定" and "取消": true on "确定".
    virtual bool ConfirmCommit(const QString& aText) = 0;
    virtual void ShowAlertInfo(const QString& aText) = 0;
    // The receipt of the stored checkout, printed at once in aCopies; may raise.
    virtual void ShowReceipt(const QString& aCheckoutID, int aCopies) = 0;
    // The window goes on with the new bills (quoted, ","), loaded afresh and priced.
    virtual void GoOnWithBills(const QString& aReceiveIds) = 0;
    // The window's bills are done: it empties its lists and ends.
    virtual void EndWindow() = 0;
};

// What a press of "结账完毕", "预结账" or "转结账" came to.
struct TCheckoutProCommitResult
{
    enum class Outcome
    {
        Stopped,     // a check refused, or the cashier said no
        PendingCard, // the pending card row was recovered instead
        Failed,      // the server refused or could not be reached; nothing is stored
        Committed,   // the checkout or prior checkout is stored
        Converted,   // the prior checkout became a checkout
    };
    Outcome Result = Outcome::Stopped;
    QString CheckoutID;
    // The new bills of the unticked lines, quoted and joined by ","; empty when none.
    QString NewBills;
    // The steps after the commit ran with this press (false when an earlier press of the
    // same checkout ran them).
    bool AfterStepsRun = false;
};

// The commit of the newer checkout window: the checks, the one call of the checkout
// transaction (TCashProCheckout), and the steps after it. A press after a lost answer
// stores nothing twice (the transaction keeps its ids) and the steps after the commit run
// once per checkout.
class TCheckoutProCommit
{
public:
    TCheckoutProCommit() = delete;

    // aIsPrior: the press of "预结账" ("转结账" while the bill is under a prior checkout).
    static TCheckoutProCommitResult Commit(ICheckoutProCommitHost& aHost, bool aIsPrior);

    // "预拆" on a bill under a prior checkout: the lines added since are split off onto new
    // bills at once (no money moves) and the window goes on with them alone; after they are
    // paid their lines go back (ProcessSplit).
    static TCheckoutProCommitResult PriorSplit(ICheckoutProCommitHost& aHost);

    // The hand tags of a prior checkout locked on the server (quoted ids, ","); may raise.
    static bool LockHandBrands(const QString& aQuotedHandBrandIds);
    // After a checkout: the rooms' state (aIsRoomCheckOutState puts them into the
    // checked-out state), the hand tags and the technicians, and the other stations told.
    // May raise.
    static void UpdateState(const QStringList& aRoomIds, const QStringList& aHandBrandIds,
                            bool aIsRoomCheckOutState);
    // Lines of the paid bills (quoted ids) split off a bill that is still open go back to
    // it, naming the paid bill as their source; true when moved lines were saved. Raises
    // when a server call fails.
    static bool ProcessSplit(const QString& aReceiveIds, QString& oMessage);

    // The checkouts whose steps after the commit have run are forgotten (tests).
    static void ForgetFinished();

    // Plugs the commit into the buttons of the checkout window (TCheckoutProForm).
    static void InstallOnWindow();
};

class QWidget;

// The details of the bill before its commit ("打印明细"): the header values the window
// gives, its ticked lines with their technicians, the free items and the totals.
struct TCheckoutDetailsPrint
{
    QString PayID;
    QString ReceiveIds;
    QString RoomShowIds;
    QString HandBrandShowIds;
    QString MemoRandom;
    QString HangInfo;
    Currency Paid;
    Currency TotalRest;
    Currency TotalGathering;
    // The window's datasets (not owned, never changed: the print reads copies).
    TClientDataSet* Consume = nullptr;
    TClientDataSet* ConsumeWorker = nullptr;
    TClientDataSet* GratistConsume = nullptr;
    TClientDataSet* Sum = nullptr;
};

// The member windows of the checkout window's group "其他".
enum class TCheckoutProMemberWindow
{
    ClientAdd,  // "会员新增", right 7
    Supplement, // "充值", right 9
    ChangeCard, // "转卡", right 117, or else 118
};

class TCheckoutProExtras
{
public:
    TCheckoutProExtras() = delete;

    // "Report/CheckOutDetails.frf" of aAppPath previewed (TReportOutput); false after
    // "明细小票报表文件不存在 Report\CheckOutDetails.frf " when the template is missing.
    static bool PrintCheckoutDetails(const TCheckoutDetailsPrint& aPrint, const QString& aAppPath);

    // The button is offered only while the members area has installed its window.
    static bool IsMemberWindowAvailable(TCheckoutProMemberWindow aWindow);
    // The right checked (the rights message shown without it), then the window modally;
    // false when nothing opened.
    static bool OpenMemberWindow(TCheckoutProMemberWindow aWindow, QWidget* aOwner);
};
