#pragma once

#include "BaseFrm.h"
#include "SupplementOnlineRecharge.h"
#include "SupplementScanPay.h"

#include "MemberFinger.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

enum TSupplementType
{
    TSTDefault,
    TSTDiscount
};

// "充值(在线版)": the front desk's recharge of a member card, and the refund of its cash, when
// members live on the online platform. The cashier finds the member (typed or swiped), picks
// the card type, enters sellers and the payment, and saves: the recharge goes to the platform
// as one signed request; the card, receipt and notices follow. Opened through the members
// gateway with the member's number (property ClientID) or empty ("AutoID" "").
class TSupplementEdiTOnlineForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString AutoID READ AutoID WRITE SetAutoID)
    Q_PROPERTY(QString ClientID READ ClientID WRITE SetClientID)
    Q_PROPERTY(QString SupplementType READ SupplementTypeText WRITE SetSupplementTypeText)
public:
    explicit TSupplementEdiTOnlineForm(QWidget* parent = nullptr);
    // A window over a road of its own (tests; the station's reads and settings otherwise).
    TSupplementEdiTOnlineForm(std::unique_ptr<TSupplementOnlineRecharge> aRoad, QWidget* parent);
    ~TSupplementEdiTOnlineForm() override;

    QString AutoID() const { return m_autoID; }
    virtual void SetAutoID(const QString& aValue);
    QString ClientID() const { return m_clientID; }
    void SetClientID(const QString& aValue);
    TSupplementType SupplementType() const { return m_type; }
    void SetSupplementType(TSupplementType aType);
    QString SupplementTypeText() const;
    void SetSupplementTypeText(const QString& aValue);

    TSupplementOnlineRecharge& Road() { return *m_road; }
    // The boxes shown again from the recharge as it stands (after a change made from
    // outside, such as the split set by the recharge records window).
    void ShowRecharge();
    // The steps after an accepted recharge; unset: the station's (receipt, SMS).
    std::optional<TSupplementOnlineRecharge::TAfterSteps> AfterSteps;

    // The card number field left (also by a scan or the name list).
    virtual void dbeIDExit();
    void dblcCardTypeClick();
    void dbeMoneyExit();
    // The split dialog; refused once a pay-service order was paid.
    virtual void btnPaymentClick();
    // "扫码支付": the recharge's money from the guest's pay code through the pay service;
    // paid, the recharge carries the order and the window cannot be left unsaved.
    void btnScanPayClick();
    void ScanToPay(const QString& aCode);
    // The pay service of the window (the station's unless set); none hides the button.
    void SetScanPay(std::unique_ptr<TSupplementScanPay> aScanPay);
    // Asks the cashier for the guest's pay code (the scanner ends it with Enter).
    static std::function<bool(QWidget* aOwner, QString& oCode)>& PayCodeAsker();
    virtual void bbtnSaveClick();
    // "读IC卡F12", "扫码(F11)", "二维码(F10)": the member from his card, his pay code or the QR
    // code he scans.
    void bbtnReadICardClick();
    void btnSlashCodeClick();
    void btnClientSlashClick();
    // "打印(&P)" of a saved recharge: its receipt again, the print counted.
    void bbtnPrintClick();
    // "F4" in the field with the focus: the one-time grant its edit needs.
    void AskGrantForFocus();
    // A member named by a scan (card numbers joined by "," go to the card choice).
    void TakeClientByCode(const QString& aID);
    QString ShoppingCodeJson;
    // Seller panel aRow's worker id and share left.
    void dbeWorkerIDExit(int aRow);
    void dbeFactorExit(int aRow);

    // Ends the fingerprint search with the window (and keeps the print options).
    void done(int aResult) override;
    // "充值打印", "打印可视卡" and the copies, read now and kept when the window closes, in
    // "GridIni/SupplementEdit.ini" of the station (the station's windows do so).
    void KeepPrintOptions();

    qint64 KeydownDatetime = 0;
    bool IsPushOK = false;

    QLineEdit* dbeID;
    QLabel* lblName;
    QLabel* lblMoney;
    QLabel* lblCardType;
    QLabel* lblRebate;
    QLabel* lblVisit;
    QLabel* lblConsume;
    QLabel* lblSupplementCount;
    QLabel* lblSupplementTotal;
    QDateTimeEdit* dbdtehDate;
    QComboBox* dblkcbbShopId;
    QTabWidget* pgcMain;
    QLineEdit* dbeMoney;
    QLineEdit* dbeCanCostMoney;
    QComboBox* dbcbType;
    QPushButton* btnPayment;
    QPushButton* btnScanPay;
    QLineEdit* edtMorePay;
    QComboBox* dblcCardType;
    QLabel* lblCardTypeCaption;
    QComboBox* dbcbSupplementType;
    QLineEdit* edtArrearageMoney;
    QLineEdit* dbeNotCanCostMoney;
    QLineEdit* dbeCreditMoney;
    QLineEdit* dedtCardTypeIntegral;
    QLineEdit* edtPresentMoney;
    std::array<QLineEdit*, 6> edtRebates;
    std::array<QLabel*, 6> lblRebates;
    QLineEdit* dbeRemark;
    QWidget* pnlSellers;
    std::array<QLineEdit*, 3> dbeWokerID;
    std::array<QLineEdit*, 3> dbeFactor;
    QLabel* lblMoneyCaption;
    QLabel* lblDateCaption = nullptr;
    QLabel* lblCanCostCaption;
    QPushButton* bbtnSave;
    QPushButton* bbtnReturn;
    QPushButton* bbtnPrint;
    QPushButton* bbtnReadICard;
    QPushButton* btnSlashCode;
    QPushButton* btnClientSlash;
    QCheckBox* cbAutoPrint;
    QLineEdit* edtPrintPages;
    QCheckBox* cbViewCard;
    // "按次项目": the chosen card type's timed items.
    QTableWidget* cxgrdSuppleEdit;
    QLabel* lblTimeItemsTotal;
    QPushButton* btnTimeItemInsert;
    QPushButton* btnTimeItemDelete;
    // The grid's Insert button: a new row, its goods drop-down open for the item.
    void btnTimeItemInsertClick();
    void btnTimeItemDeleteClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    // F4 released in the amounts or the rebates: another user's one-time grant of right 235 or
    // 73 makes them writable for this window.
    void keyReleaseEvent(QKeyEvent* event) override;
    bool isGrantField(const QObject* aField) const;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

protected:
    // A save that asks no question (the checkout's silent top-up).
    virtual bool silentSave() const { return false; }
    void build();
    void showMember();
    virtual void showAmounts();
    void showSellers();
    // The card type list as the road offers it now (it narrows for a one-shop card).
    void fillCardTypes();
    void showTimeItems();
    void timeItemEdited(int aRow, int aColumn);
    void refundAmounts();
    bool mayClose();
    // The member of the card just read; false when there is none to go on with.
    virtual bool memberFromCard();
    // The card just read against the member loaded; IDCANCEL closes the window.
    virtual int cardAgainstMember();
    static qint64 tick();

    std::unique_ptr<TSupplementOnlineRecharge> m_road;
    std::unique_ptr<TSupplementScanPay> m_scanPay;
    QString m_autoID;
    QString m_clientID;
    TSupplementType m_type = TSTDefault;
    THundredsEntry m_hundreds;
    bool m_inExit = false;
    bool m_fillingGrid = false;
    QList<QWidget*> m_rechargeOnly;
    // The member found by finger while a window opened for nobody is open.
    TMemberFingerFinder m_finger;
    bool m_fingerStarted = false;
    bool m_keepPrintOptions = false;
    bool m_grantedAmounts = false; // right 235 lent by F4
    bool m_printConnected = false;
    bool m_grantedRebates = false; // right 73 lent by F4
    // The window's caption for a recharge (the refund's is "退卡返现").
    QString m_caption = QStringLiteral("充值(在线版)");
};
