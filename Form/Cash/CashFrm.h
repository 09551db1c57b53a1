#pragma once

#include "BaseFrm.h"
#include "CashCheckout.h"
#include "CashHost.h"
#include "CashLogic.h"
#include "CheckoutGateway.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QGroupBox;
class QRadioButton;
class TCashLineOps;
class TCheckComboBox;
class TDataSetGrid;

// The bill's receives (the shared data module's) have a room: the payment dialogs offer
// "房间置空".
bool CashBillHasRoom();

// The classic cashier ("开单收银 双击项目或在项目上按回车键可增加消费项目"): order entry and
// checkout of one bill in one window. The program keeps one instance (the form registry's
// "TCashForm"); boards, the browser, dispatch and other windows open bills in it, or use it
// unseen as a service through TClassicCashierGateway. Its bill lives in the shared datasets
// of TCdsDSSM; what it decides is in TCashLogic.
class TCashForm : public TBaseForm,
                  public TCashHost,
                  public IClassicCashierWindow,
                  public IClassicCashierBill
{
    Q_OBJECT
    Q_PROPERTY(QString ReceiveID READ ReceiveID WRITE setReceiveIDProperty)
    Q_PROPERTY(bool IsShowForm READ IsShowForm)
    Q_PROPERTY(bool FIsShowForm READ IsShowForm)
    Q_PROPERTY(QString aRoomId READ aRoomId WRITE SetaRoomId)
    Q_PROPERTY(QString aHandBrandId READ aHandBrandId WRITE SetaHandBrandId)
    Q_PROPERTY(bool IsModifyWorker READ IsModifyWorker WRITE SetIsModifyWorker)
    Q_PROPERTY(bool FIsCheckOut READ IsCheckOut WRITE SetIsCheckOut)
    Q_PROPERTY(bool IsCheckOut READ IsCheckOut WRITE SetIsCheckOut)
    Q_PROPERTY(bool IsUseHandBrand READ IsUseHandBrand WRITE SetIsUseHandBrand)
    Q_PROPERTY(bool IsSave READ IsSave WRITE SetIsSave)
public:
    explicit TCashForm(QWidget* parent = nullptr);
    ~TCashForm() override;

    // The living cashier window, else null.
    static TCashForm* Instance();

    TCashLogic& Logic() { return m_logic; }

    QString ReceiveID() const override { return m_logic.ReceiveID(); }
    // The ReceiveID write: loads that bill (a new one for an empty id); unsaved lines of
    // the bill shown are offered for saving first. False when the edited bill stays (its
    // save failed or was not allowed).
    bool OpenReceive(const QString& aReceiveID);
    void SetReceiveID(const QString& aReceiveID) override { OpenReceive(aReceiveID); }
    bool IsShowForm() const override { return m_logic.IsShowForm; }
    // The other areas' opening of a bill (IClassicCashierBill).
    void SetTile(bool aIsRoom, const QString& aTileID) override;
    bool OpenBill(const QString& aReceiveID, bool aIsCheckedOut) override;
    bool OpenForWorkerCorrection(const QString& aReceiveID) override;
    void SetChangeRemark(const QString& aRemark) override { m_logic.ChangeRemark = aRemark; }
    QWidget& Window() override { return *this; }
    QString aRoomId() const { return m_logic.aRoomId; }
    QString aHandBrandId() const { return m_logic.aHandBrandId; }
    void SetaRoomId(const QString& aValue);
    void SetaHandBrandId(const QString& aValue);
    bool IsModifyWorker() const { return m_logic.IsModifyWorker; }
    void SetIsModifyWorker(bool aValue) { m_logic.IsModifyWorker = aValue; }
    bool IsCheckOut() const { return m_logic.IsCheckOut; }
    void SetIsCheckOut(bool aValue) { m_logic.IsCheckOut = aValue; }
    bool IsUseHandBrand() const { return m_logic.IsUseHandBrand; }
    bool IsSave() const { return m_logic.IsSave; }
    void SetIsSave(bool aValue) { m_logic.IsSave = aValue; }
    TAwokeCheckout AwokeCheckout() const { return m_logic.AwokeCheckout; }
    void SetAwokeCheckout(const TAwokeCheckout& aValue) { m_logic.AwokeCheckout = aValue; }
    QString CurReceiveID() const { return m_logic.CurReceiveID; }
    void SetCurReceiveID(const QString& aValue) { m_logic.CurReceiveID = aValue; }

    // The service calls of other windows.
    Q_INVOKABLE QString AppendConsume(const QString& aGoodsID, bool aIsAdd,
                                      const QString& aFirstWorkerID,
                                      const QString& aFirstWorkerHeadShipID,
                                      bool aIsFirstWorkerNamed, bool aIsSelfCall, bool aIsRoomCost,
                                      const QString& aSatisfyConsumeWorkerId);
    bool AppendAndSaveReceive(const QString& aRoomID, const QString& aHandBrandID,
                              const QString& aJoinID, QString& oReceiveID,
                              const QString& StartGoodsSatrtTime);
    bool SaveReceiveAndConsume(bool aIsCheckOut, bool& oIsAddReceive, bool isNotCalLeast,
                               const QString& aStartGoodsStartDataTime);
    // Gathers the receives of a hand tag (0), room (1), receive id (2) or join id (3) for
    // checkout through the receipt-input dialog.
    Q_INVOKABLE void AddToCheckOut(int aType, const QString& aValue, bool aIsElectronHandBrand);
    // The main window's F12: a hand tag to be swiped.
    Q_INVOKABLE void AddToCheckOut(const QString& aValue, bool aIsElectronHandBrand) override;
    Q_INVOKABLE bool ModifyReceiveInfo() override;

    // The buttons' states by the rights and the bill's state.
    void RefreshButtonState();
    // Focus (with aSetFocus) and select the entry field of the active page, the list
    // unfiltered but for the checked small categories.
    void FocusGoodsInput(bool aSetFocus);
    void FilterGoods();
    void FilterTimeGoods();
    // The worker dialog for the current line, when the line's goods has commission rows and
    // the dialog exists.
    void ShowInputWorker();
    void LoadHangReceiveCaption(const QString& aQuotedReceiveID) override;
    // Another station asks for the receipt of a bill it checked out.
    void PrintCheckOutOnRequest(const QString& aReceiveID);

    // The bill's lines, the pending-bill notice and the prepayments (CashFrmLines.cpp).
    TCashLineOps& LineOps() const { return *m_lineOps; }
    QMenu* LineMenu() const { return pmConsume; }
    // Sets every item of the line menu for the focused line.
    void pmConsumePopup();
    // True when nothing is pending; else the notice panel holds the bill.
    bool CheckExpenseCardBill();
    bool CheckPriorCheckoutBill();
    // Both checks before a checkout of that pay kind; a stopped one is remembered in
    // "继续结账" and goes on after "转成结账".
    bool PendingChecksPass(const QString& aPayKind);
    void bbtnPriorToCheckoutClick();
    void bbtnPriorCancelClick();
    // The receipt held back for the guest's rating.
    void EffectPrint();
    void btnReceivePrepayClick();
    void pgItemChange();
    // The overnight audit box of the fee in focus; its "确 定" and "取 消".
    void AuditOverNight();
    void btnEnterYesClick();
    void btnEnterNoClick();

    // Keys and commands: a function key of the window (true when it was one), Enter in an
    // entry field (its text), the item lists' Enter and double click.
    bool FunctionKey(int aKey);
    void EntryEnter(QLineEdit* aField);
    void GoodsListActivated();
    void TimeGoodsListActivated();
    // Runs a command's button or menu item when it is enabled; true when it ran.
    bool RunCommand(TCashCommand aCommand);

    // The buttons.
    void bbtnSaveClick();
    void bbtnLoadClick();
    void bbtnChangeClick();
    void bbtnJoinCheckOutClick();
    void CheckOutClick(const QString& aPayKind);
    void bbtnRoomStateClick();
    void bbtnReceiveBrowseClick();

    // The checkout's dialogs: the entry dialog (modal result 1 for OK, the received and change
    // texts), the mobile payment, the not-started items (false stops the checkout), the card
    // dialog (whether the bill has a member afterwards); the last checkout's outcome.
    int ShowCheckOutInput(QString& oGathering, QString& oChange);
    int ShowMicroPay();
    // The red "客户生日" of the member panel, shown on the member's birthday (hidden for an
    // empty id), and the greeting handed to the customer display when one is showing.
    void CheckClientBirthday(const QString& aClientID);
    void ShowOnClientDisplay();
    void ClearClientDisplay();
    QLabel* BirthdayLabel();
    // "微支付" has a gateway: the scan-to-pay vendor of the shop or the own pay service.
    static bool MicroPayAvailable();
    bool CheckNotStartIsFree(QStringList& oFreed);
    std::optional<bool> InputClientChecked(bool aIsCheckOut, bool aIsVIPCard, int aShowType,
                                           bool aAskPassword);
    const TCashCheckoutOutcome& LastCheckout() const { return m_lastCheckout; }

    // How the window's dialogs are shown modally; tests answer them.
    static std::function<int(QDialog& aDialog)>& ModalRunner();

    // TCashHost: what the receipt-input dialog asks of the cashier.
    void SaveCheckOut(const QString& aPayKind) override;
    void InputClient(bool aIsCheckOut, bool aIsVIPCard, int aShowType, bool aAskPassword) override;
    // The card dialog for a member id read from a QR code; true when it ended with OK.
    bool InputClientByQRCode(bool aIsCheckOut, bool aIsVIPCard, const QString& aClientID,
                             bool aAskPassword);
    // The stored-value checkout of a member confirmed by QR code. Always true.
    bool SaveQRCodeCheckOut(const QString& aClientID);
    void SetCashType(int aCashType) override { m_logic.aCashType = aCashType; }
    void SetIsUseHandBrand(bool aValue) override;
    void SetPayButtonEnabled(TPayButton aButton, bool aEnabled) override;
    bool IsPrintEnabled() const override;
    // "挂账&G", off while an on-account checkout runs.
    bool IsCreditEnabled() const;
    void bbtnPrintClick() override;
    TClientDataSet& CashConsumeWorker() override { return m_logic.cdsConsumeWorker; }
    void RefreshDetail() override;
    bool IsShowInputReceive() const override;
    void SetShowInputReceive(bool aValue) override;
    void ClearPayOrderID() override { m_logic.FPayOrderID.clear(); }
    bool IsClientCashOpen() const override;
    void CreateQRCode() override;
    OleVariant OnlineClientByID(const QString& aClientID) override;
    QString ReadCabinetCard(int aCabinetLockType) override;
    void CollectCards(const QString& aCardID) override;
    QString CollectCardsWithBoxId(const QString& aCardID, const QString& aBoxID) override;
    void PrintCabinetQRCode(const QString& aQRCode, const QString& aShowID) override;
    QRect CashGeometry() const override;
    QRect DetailGridGeometry() const override;
    QRect ClientMsgGeometry() const override;
    int ShowModal(QDialog& aDialog) override;
    bool IsCheckOutPrint() const override;
    void SetCheckOutPrint(bool aOn) override;
    QString PrintPages() const override;
    void SetPrintPages(const QString& aPages) override;

    // The controls tests and the keys reach.
    QLineEdit* GoodsEntry() const { return edtGoodsID; }
    QLineEdit* TimeGoodsEntry() const { return edtTimeGoodsID; }
    TDataSetGrid* GoodsGrid() const { return cxGridGoods; }
    TDataSetGrid* TimeGoodsGrid() const { return cxgrdTimeGoods; }
    TDataSetGrid* DetailGrid() const { return cxgrdDetail; }
    QTabWidget* ItemPages() const { return pgItem; }
    QPushButton* Button(const QString& aName) const;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void buildHeader();
    void buildItemPages();
    void buildDetail();
    void buildButtons();
    void installHooks();
    void setReceiveIDProperty(const QString& aReceiveID) { OpenReceive(aReceiveID); }
    void loadLayout();
    void storeLayout() const;
    void storeOptions() const;
    void initClientRebateLabels();
    void refreshBill();
    void refreshHeader();
    void startNewBill();
    TCashPage activePage() const;
    QString currentGoodsID() const;
    void releaseBill();
    bool fillFirstWorker(const QString& aWorkerID, const QString& aHeadShipID, bool aNamed);
    QWidget* registeredForm(const QString& aClass, bool aKeep);
    void buildPriorPanel();
    void buildLineOps();
    void setLockedSet(bool aEnabled);
    void restoreLockedSetByRights();

    // The print button's road (CashFrmPrint.cpp): the bill saved first when asked, then the
    // preview; a save it started reloads the saved bill instead of starting a new one.
    void printBill();
    void afterBillSaved(const QStringList& aReceiveIDs);

    TCashLogic m_logic;
    TCashCheckoutOutcome m_lastCheckout;
    QString m_qrClientID; // the member of a QR-code checkout while it runs
    bool FIsPrintToSave = false;
    QLabel* lblBirthday = nullptr;
    QGridLayout* m_headerRow = nullptr;
    QHBoxLayout* m_payRow = nullptr;
    QHBoxLayout* m_optionRow = nullptr;
    TClientDataSet m_goodsView;
    bool m_released = false;
    bool m_optionsLoaded = false;
    bool m_showBeforeModal = false;
    int m_promHandle = 0;
    // The totals line follows the bill's lines, also while a dialog of the checkout is open
    // in front of the window (the checkout adds the hand tag's minimum line behind it).
    TClientDataSet* m_totalsSource = nullptr;
    std::weak_ptr<const void> m_totalsLife;
    int m_totalsListener = 0;
    bool m_totalsQueued = false;

    QLabel* lblReceiveID;
    QLabel* lblHandBrand;
    QLabel* lblRoom;
    QLabel* lblJoinID;
    QLabel* lblAmount;
    QLabel* lblMemorandum;
    QLabel* lblDestine;
    QLabel* lblGathering;
    QLabel* dbtGathering;
    QList<QLabel*> m_headerCaptions;
    QWidget* pnlClientMsg;
    QLabel* lblClientName;
    QLabel* lblCardType;
    QLabel* lblCanCostMoney;
    QLabel* lblIntegral;
    QLabel* lblCredit;
    QLabel* dbtCredit;
    QLabel* lblPresentMoney;
    QLabel* dbtPresentMoney;
    QList<std::pair<QLabel*, QLabel*>> m_rebateLabels;
    QWidget* pnlPriorShowMsg;
    QLabel* Label1;
    QPushButton* bbtnPriorToCheckout;
    QPushButton* bbtnCancel;
    QCheckBox* cbCheckOutGoOn;
    bool FIsDisposeExpenseCard = false;
    QLabel* lblTotals;

    QTabWidget* pgItem;
    QLineEdit* edtGoodsID;
    QLineEdit* edtTimeGoodsID;
    QLineEdit* edtTicketID;
    TCheckComboBox* cxccbGoodsType1;
    TDataSetGrid* cxGridGoods;
    TDataSetGrid* cxgrdTimeGoods;
    TDataSetGrid* cxgrdClientTicket;
    QMenu* pmGoods;
    bool FIsFilterGoodsFlag = false;

    TDataSetGrid* cxgrdDetail;
    QTabWidget* tabDetailLevels;
    TDataSetGrid* cxgrdBathAmount;
    TDataSetGrid* cxgrdOverNight;
    QMenu* pmConsume;
    std::unique_ptr<TCashLineOps> m_lineOps;
    QGroupBox* grpAuditingOverNight = nullptr;
    QLabel* lblAuditTime = nullptr;
    QLineEdit* edtAuditRemark = nullptr;
    QRadioButton* rbYes = nullptr;
    QRadioButton* rbNo = nullptr;
    QString m_auditOldRemark;

    QList<QPushButton*> m_buttons;
    QPushButton* bbtnCheckOut;
    QPushButton* bbtnCheckOutByVIPCard;
    QPushButton* bbtnCheckOutOther;
    QPushButton* bbtnCredit;
    QPushButton* bbtnCheckoutByBank;
    QPushButton* btnMicroPay;
    QPushButton* bbtnJoinCheckOut;
    QPushButton* bbtnSave;
    QPushButton* bbtnReadCard;
    QPushButton* bbtnLoad;
    QPushButton* bbtnChange;
    QPushButton* bbtnPrint;
    QPushButton* bbtnReturn;
    QPushButton* bbtnClientEdit;
    QPushButton* bbtnClientFind;
    QPushButton* bbtnMemberAmply;
    QPushButton* bbtnRoomState;
    QPushButton* bbtnReceiveBrowse;
    QPushButton* btnReceivePrepay;
    QPushButton* bbtnDestine;
    QLineEdit* edtPrintPages;
    QCheckBox* cbCheckOutPrint;
    QCheckBox* cbCloseAfterSave;
    QCheckBox* cbInputReceive;
    QCheckBox* cbPrintExpenceCard;
    QCheckBox* cbViewCard;
    QCheckBox* chkIsRoomCheckout;
    QCheckBox* chkOpenReceiveReCal;
    QList<QCheckBox*> m_options;
};

// Registers the classic cashier with the form registry and puts it behind
// TClassicCashierGateway (receiver, opener and bill writer).
void RegisterCashForm();
