#pragma once

#include "QuorBaseFrm.h"

#include "Currency.h"
#include "DateTime.h"
#include "Kiv.CashPro.Routines.h"
#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class QSpinBox;
class TCashProPaymentList;
class TDataSetGrid;
struct TCashProPaymentHost;

// The buttons of the window that commit the bills (their work is the commit's, plugged in
// through TCheckoutProForm::SetCommitHandler).
enum class TCheckoutProCommand
{
    Commit,      // "结账完毕"
    Prior,       // "预结账", or "转结账" while the bills are under a prior checkout
    PriorSplit,  // "预拆"
};

// "结账": the newer checkout window. It checks out the open bills of one payment id together:
// it shows the bills and their lines, lets the cashier tick the lines to be paid, keeps the
// payment list on the server under the pay id while payments are recorded, prices the bills
// with the newer engine (TCashProLoge) after each change and shows total, due, paid and rest.
// One window at a time (Instance). Modal through ShowCheckoutPro; without waiting (continue
// mode, the merge dialog offered at the first activation) through ShowCheckoutProByPay.
// User-interface thread.
class TCheckoutProForm : public TQuorBaseForm
{
    Q_OBJECT
public:
    explicit TCheckoutProForm(QWidget* parent = nullptr);
    ~TCheckoutProForm() override;

    // ---- opening -----------------------------------------------------------------------
    // Kinds: 0 quoted bill ids joined by ",", 1 room, 2 hand tag, 3 group, 4 pay id. Shows
    // the window modally and destroys it; the modal result, 4 when the bills mix prior
    // checkouts and others, 0 when nothing was loaded.
    static int ShowCheckoutPro(const QString& aText, int aKind, TCallBack aCallBack = {});
    // Continue mode (kinds 0 bill ids, 1 room, 2 hand tag): a room or hand tag takes every
    // bill of the pay id of its first bill that has one, else its bills, and unless aSingle
    // the whole group of the first bill in one. Shown without waiting; 4 for a prior mix,
    // else 0.
    static int ShowCheckoutProByPay(const QString& aText, int aKind, TCallBack aCallBack = {},
                                    bool aSingle = false);
    // The window open now, or none.
    static TCheckoutProForm* Instance();
    // Puts the window behind TCheckoutGateway (the board, the open-bill browser and the order
    // entry reach it there).
    static void Install();

    // ---- the commit (plugged in from outside) ------------------------------------------
    // Runs the commit of a button on the window. Without one the buttons are disabled.
    using TCommitHandler = std::function<void(TCheckoutProForm& aForm, TCheckoutProCommand aCommand)>;
    static void SetCommitHandler(TCommitHandler aHandler);
    static bool HasCommitHandler();
    void btnCommitCheckoutClick();
    void btnPriorCheckoutClick();
    void btnPriorSplitClick();
    // After a stored commit: a modal window closes with 1, a continue-mode window closes.
    void CloseAfterCommit();
    // The commit holds the three buttons while it runs and gives back the states they had.
    void SetCommitButtonsEnabled(bool aEnabled);
    // After a commit that left unticked lines on new bills (quoted ids, ","): the window
    // loads those bills afresh, all lines ticked, and prices them.
    void GoOnWithBills(const QString& aQuotedReceiveIds);

    // ---- state -------------------------------------------------------------------------
    TClientDataSet& cdsReceive() { return m_receive; }
    TClientDataSet& cdsConsume() { return m_consume; }
    TClientDataSet& cdsConsumeWorker() { return m_consumeWorker; }
    TClientDataSet& cdsVConsumeNotCheckout() { return m_notCheckout; }
    TClientDataSet& cdsGratistConsume() { return m_gratis; }
    TClientDataSet& cdsPaymentList() { return m_paymentList; }
    TClientDataSet& cdsHangReceive() { return m_hang; }
    TClientDataSet& cdsSum() { return m_sum; }
    TCashProPaymentList& Payments() { return *m_payments; }
    QString PayID() const;
    void SetPayID(const QString& aPayID);
    const TSortedStrings& ReceiveIds() const { return *FReceiveIds; }
    const TSortedStrings& CheckedList() const { return *FCheckedList; }
    const TSortedStrings& RoomShowIds() const { return *FRoomShowIds; }
    const TSortedStrings& HandBrandShowIds() const { return *FHandBrandShowIds; }
    const QString& PriorCheckoutID() const { return FPriorCheckoutID; }
    bool IsPriorError() const { return FIsPriorError; }
    bool IsContinueHandBrand() const { return FIsContinueHandBrand; }
    bool IsLoading() const { return FIsLoading; }
    // The first activation (merge offer, promotion, captions, alerts) is done.
    bool IsActivated() const { return isdo; }
    void SetIsLoading(bool aValue);
    const QString& MemoRandom() const { return m_memo; }
    static const QString& HangInfo();
    // The totals: receivable ("总消费"), due ("应收"), paid ("已收") and rest ("待收").
    Currency TotalReceivable() const;
    Currency TotalGathering() const;
    Currency Paid() const;
    Currency TotalRest() const;
    // The change given back on the cash handed over for this checkout.
    Currency CashChange() const { return m_cashChange; }
    // The checkout time chosen (right 276 may change it).
    QDateTime CheckoutTime() const;
    void SetCheckoutTime(const QDateTime& aTime);
    // The checkout time may be used: with the day report in use it must lie in an unlocked
    // period ("结算时间不能在已日结时间范围,…"); empty when it may.
    QString CheckoutTimeRefusal() const;
    // Copies of the receipt ([CheckoutPro] PrinteCount of "System.ini", 2 by default).
    int PrinteCount() const;
    // The amount of the oddment box as typed (0 when no number).
    Currency OddmentText() const;
    // The host the member, coupon and pay-service payments work through.
    TCashProPaymentHost PaymentHost();

    // ---- loading and totals ------------------------------------------------------------
    bool LoadReceives(const QString& pvReceives);
    // The open bills of the pay id, priced; false when a prior-checkout check refused them.
    bool LoadByPayID(const QString& pvPayID);
    void DoCalc();
    // Prices the bills from the payment list; an engine refusal is shown, the lines stay.
    void RunCalc();
    void RefreshSum();
    bool IsLockedForEdit();
    void LoadHangInfo(const QString& aReceiveIds);
    void ProcessNotStartIsFree();
    void LoadPromotion();
    // Ticks or unticks a line (the totals follow).
    void SetLineChecked(const QString& aLineID, bool aChecked);

    // ---- payments ----------------------------------------------------------------------
    // The payment types behind the buttons, eight a page.
    const QStringList& CheckoutTypes() const { return m_types; }
    int TotalPage() const { return FTotalPage; }
    int CurrentPage() const { return m_page; }
    void ShowCheckoutTypePage(int aPage);
    void btnC1Click(int aIndex);
    void btnMoreClick();
    void btnRebateClick();
    void btnAddOddClick();
    void btnTicketClick();
    void btnKivPayClick();
    void AddPaymentByType(const QString& aName);
    // The line's gift button "赠".
    void PresentConsume(const QString& aLineID);
    // The line's coupon button "券" and times-card button "次" (the coupon and member
    // payments of the window).
    void LineTicket(const QString& aLineID);
    void LineTimes(const QString& aLineID);
    // The remove button of the payment row of that id; true when the bill was priced again.
    bool RemovePaymentRow(const QString& aRowID);

    // ---- bill operations ---------------------------------------------------------------
    // "并单买": further open bills picked in the merge dialog join this checkout.
    void btnJoinClick();
    // The bills of those ids (unquoted) join: a bill checked out, under a prior checkout or
    // of another pay id stays out (told); the others take this checkout's pay id on the
    // server and the window reloads the pay id's bills, all lines ticked. False when nothing
    // joined.
    bool JoinReceives(const QStringList& aReceiveIds);
    // "拆单买"/"完成": split purchase shows the tick columns and the bills' tick-all and
    // remove buttons; the commit moves unticked lines to new bills.
    void btnSplitClick();
    bool IsSplit() const { return FIsSplit; }
    // The tick-all button of a bill: its lines all take the opposite of the bill's tick (an
    // empty tick counts as ticked).
    void TickAllOfReceive(const QString& aReceiveID);
    // The remove button of a bill: the bill leaves the checkout and gives the pay id back;
    // the payment rows stay under the pay id. False when refused.
    bool RemoveReceive(const QString& aReceiveID);
    // "修改" on a line: the bill of the line in order entry, after the edit guard.
    void N13Click(const QString& aLineID);
    void ModifyReceive(const QString& aReceiveID);
    // How order entry is opened on a bill (tests put their own in place; empty puts the
    // order entry window back). aDone is run when the order entry is finished with the bill.
    using TModifyRunner =
        std::function<void(const QString& aReceiveID, const std::function<void()>& aDone)>;
    static void SetModifyRunner(TModifyRunner aRunner);

    // ---- group "其他" ------------------------------------------------------------------
    // "打印明细": the details of the bill as it stands, ticked lines only.
    void btnPrintClick();
    void btnClientAddClick();
    void btnSupplementClick();
    void btnChangeCardClick();

    // The payment-type amount dialog and the discount dialog, as the window opens them
    // (tests put their own in place; empty puts the dialogs back).
    using TAmountDialog = std::function<int(const QString& aPayType, bool aNeedFastInput,
                                            Currency& oPayMoney, Currency aRestNeed)>;
    using TRebateDialog = std::function<int(Currency& oRebate)>;
    using TMergeDialog = std::function<int(const QString& aPayID, QStringList& oReceiveIds)>;
    static void SetAmountDialog(TAmountDialog aDialog);
    static void SetRebateDialog(TRebateDialog aDialog);
    static void SetMergeDialog(TMergeDialog aDialog);

protected:
    void showEvent(QShowEvent* aEvent) override;
    void FormClose() override;

private:
    static TAmountDialog& amountDialog();
    static TRebateDialog& rebateDialog();
    static TMergeDialog& mergeDialog();
    static TModifyRunner& modifyRunner();
    // The merge dialog (or the tests' stand-in): false when cancelled or nothing picked.
    bool pickMoreReceives(QStringList& oReceiveIds);
    // The receive grid's buttons and the split-purchase columns.
    void receiveButtonClicked(const QModelIndex& aIndex);
    void showSplitColumns();
    void cdsReceiveBeforeDelete(const QString& aReceiveID);
    void cdsReceiveAfterDelete();
    void buildWindow();
    void buildGrids();
    void LoadLookups();
    void LoadCheckoutTypes();
    void activateOnce();
    void shapeConsume(const OleVariant& aData);
    void shapeReceive(const OleVariant& aData);
    void reloadGrids();
    void updateSumLabels();
    void checkoutTimeChanged(const QDateTime& aTime);
    void paymentFailed(const QString& aMessage);
    bool afterPaymentSaved(bool aSaved, const QString& aMessage);
    void destroyWindow();
    void lineButtonClicked(const QModelIndex& aIndex);
    void paymentButtonClicked(const QModelIndex& aIndex);

    TClientDataSet m_receive;
    TClientDataSet m_consume;
    TClientDataSet m_consumeWorker;
    TClientDataSet m_notCheckout;
    TClientDataSet m_gratis;
    TClientDataSet m_paymentList;
    TClientDataSet m_sum;
    TClientDataSet m_hang;
    TClientDataSet m_goodsLookup;
    TClientDataSet m_roomLookup;
    TClientDataSet m_handBrandLookup;
    std::unique_ptr<TCashProPaymentList> m_payments;
    Currency m_cashChange;

    std::unique_ptr<TSortedStrings> FReceiveIds;
    std::unique_ptr<TSortedStrings> FRemovePayIdReceiveIds;
    std::unique_ptr<TSortedStrings> FCheckedList;
    std::unique_ptr<TSortedStrings> FRoomShowIds;
    std::unique_ptr<TSortedStrings> FHandBrandShowIds;
    QString FPriorCheckoutID;
    bool FIsPriorError = false;
    bool FIsContinueHandBrand = false;
    bool FIsLoading = false;
    bool m_destroyed = false;
    QString m_memo;
    bool isdo = false;
    QStringList m_types;
    bool FIsSplit = false;
    QString FDeleteKeyValue;
    int FTotalPage = 1;
    int m_page = 1;

    QLabel* lblPayID = nullptr;
    QLabel* lblReceivable = nullptr;
    QLabel* lblGathering = nullptr;
    QLabel* lblPaid = nullptr;
    QLabel* lblRest = nullptr;
    QDateTimeEdit* deCheckoutDatetime = nullptr;
    QSpinBox* sePrintCount = nullptr;
    QLineEdit* edtOdd = nullptr;
    QPushButton* btnAddOdd = nullptr;
    QGroupBox* gbCheckoutTypes = nullptr;
    std::array<QPushButton*, 8> btnC{};
    QPushButton* btnMore = nullptr;
    QPushButton* btnRebate = nullptr;
    QPushButton* btnTicket = nullptr;
    QPushButton* btnKivPay = nullptr;
    QList<bool> m_heldButtons;
    QPushButton* btnCommitCheckout = nullptr;
    QPushButton* btnPriorCheckout = nullptr;
    QPushButton* btnPriorSplit = nullptr;
    QPushButton* btnClose = nullptr;
    QGroupBox* gbOther = nullptr;
    QPushButton* btnJoin = nullptr;
    QPushButton* btnSplit = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnClientAdd = nullptr;
    QPushButton* btnSupplement = nullptr;
    QPushButton* btnChangeCard = nullptr;
    QMenu* pmConsume = nullptr;
    QGroupBox* gbGratis = nullptr;
    TDataSetGrid* gridReceive = nullptr;
    TDataSetGrid* gridConsume = nullptr;
    TDataSetGrid* gridGratis = nullptr;
    TDataSetGrid* gridPayment = nullptr;
};
