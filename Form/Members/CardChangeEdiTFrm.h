#pragma once

#include "BaseFrm.h"
#include "CardChangeLogic.h"

#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TReport;

// "换卡" / "转卡": the card change window. The opener sets the caption (the mode) and, when it
// knows the card, ClientID; the save runs the checks, the member's verification and the one
// change set of TCardChangeLogic, then closes. Shown modally; the opener frees it.
class TCardChangeEdiTForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString ClientID READ ClientID WRITE SetClientID)
    Q_PROPERTY(bool FIsCanInputMoney READ IsCanInputMoney WRITE SetIsCanInputMoney)
    Q_PROPERTY(bool IsSaveDataInCard READ IsSaveDataInCard WRITE SetIsSaveDataInCard)
public:
    explicit TCardChangeEdiTForm(QWidget* parent = nullptr);
    ~TCardChangeEdiTForm() override;
    // The members gateway's card transfer ("转卡", the old card looked up at once) through
    // this window.
    static void InstallGateway();

    QString ClientID() const;
    void SetClientID(const QString& aCard);
    bool IsCanInputMoney() const { return m_canInputMoney; }
    void SetIsCanInputMoney(bool aOn);
    bool IsSaveDataInCard() const;
    void SetIsSaveDataInCard(bool aOn);
    TCardChangeLogic& Logic();

    // Public so that tests press them as the buttons do.
    void dbeClientIdExit();
    void dbeNewClientIdExit();
    // The new card's chip code ("请刷卡"), asked again while another member holds it; false
    // when the user gives up.
    bool InputInternalCardID();
    // "二维码(F10)": the QR code the guest scans to name himself; "扫码(F11)": his pay code
    // scanned. Either member becomes the old card (UseFoundClient).
    void ShowClientQRCode();
    void ScanClientCode();
    void UseFoundClient(const QString& aClientID);
    bool btnSaveClick();
    // Asks the member's password ("密码验证"); a test puts its own answer.
    using PasswordAsk = std::function<bool(QString& oTyped)>;
    static PasswordAsk& AskPassword();
    // The SMS code check of the member (the shop's UseClientVCode): true when confirmed.
    using CodeAsk =
        std::function<bool(QWidget* aOwner, const QString& aClientID, const QString& aName,
                           const QString& aOperation, const QString& aTelephone)>;
    static CodeAsk& AskCode();
    // The member's fingerprint check (with IsUseClientFingerPrints): a recognised finger is
    // his proof and no password travels; a member without fingers types his password; a
    // check given up (engine not ready, cancelled) types it only with right 291 or another
    // user's grant. The default runs the station's engine ([FingerPrints] Device 1).
    enum class FingerResult
    {
        Verified,
        NoFingers,
        GaveUp,
        Refused
    };
    using FingerCheck = std::function<FingerResult(QWidget* aOwner, const QString& aClientID)>;
    static FingerCheck& CheckFinger();
    // "Report\CardChange.frf" for the change: previewed, or printed without preview after a
    // save with "保存打印"; an error is said and never undoes the save.
    void PrintCardChangeBill(bool aPreview);
    // Where a prepared receipt goes (the preview or the printer); tests put their own.
    using ReceiptPrinter = std::function<void(TReport& aReport, bool aPreview)>;
    static ReceiptPrinter& BillPrinter();
    // Where a prepared visual card goes: the preview, or the station's visual-card printer
    // ("Printer" ViewCard) once the card port is released; tests put their own.
    static ReceiptPrinter& CardPrinter();
    // The card window shown when the member's card could not be read or written after the
    // save ("TICardForm", modal); tests put their own.
    using CardWindowRunner = std::function<void(QWidget* aOwner)>;
    static CardWindowRunner& CardWindow();
    // The receipt ("Report\CardChange.frf") or the visual card ("Report\ViewCardChange.frf")
    // of the change rows aRecord shows (its filter applies), in the words of aType ("转卡" the
    // transfer's, else the replacement's). An error is said in the printout's own words and
    // never passed on: the change is stored already.
    static void PrintChange(TClientDataSet& aRecord, const QString& aType, bool aViewCard,
                            bool aPreview);

    QLabel* lblMoney = nullptr;
    QLineEdit* dbeClientId = nullptr;
    QLineEdit* dbeNewClientId = nullptr;
    QLineEdit* dbeMoney = nullptr;
    QLineEdit* dbedtIntegral = nullptr;
    QLineEdit* dbeExpense = nullptr;
    QLineEdit* dbeRemark = nullptr;
    QCheckBox* cbIsOldStop = nullptr;
    QCheckBox* cbPrint = nullptr;
    QCheckBox* cbViewCard = nullptr;
    QCheckBox* chkMemberTime = nullptr;
    QCheckBox* cbSaveDataInCard = nullptr;
    QLabel* lblOldName = nullptr;
    QLabel* lblOldMoney = nullptr;
    QLabel* lblOldIntegral = nullptr;
    QLabel* lblInfo = nullptr;
    QGroupBox* grpNew = nullptr;
    QLabel* lblNewName = nullptr;
    QLabel* lblNewMoney = nullptr;
    QLabel* lblNewIntegral = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnQRCode = nullptr;
    QPushButton* btnScan = nullptr;
    QFrame* pnlAWoke = nullptr;
    QLabel* lblAwoke = nullptr;

protected:
    void changeEvent(QEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    void applyMode();
    void showMembers();
    void refuse(const TCardChangeLogic::Outcome& aOutcome);
    bool verify();
    TCardChangeLogic::Entry entry() const;

    std::unique_ptr<TCardChangeLogic> m_logic;
    bool m_canInputMoney = false;
    QString m_internalCode; // the new card's chip code, as asked
    QString m_qrNonce;      // the nonce of the QR code shown
};
