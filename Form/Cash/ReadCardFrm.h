#pragma once

#include "BaseFrm.h"
#include "ClientInputPasswordFrm.h"
#include "Kiv.CVCode.h"
#include "MemberFinger.h"
#include "ReadCardLogic.h"
#include "ReadCardPayer.h"
#include "ReadCardReader.h"
#include "dataset/ClientDataSet.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

// "请刷卡": the classic cashier's member card dialog. It finds the paying member (swipe,
// typed number or search, IC card, member code, fingerprint), checks that the card may pay
// the open bill, and splits the bill over the card, its gift money and other money; on OK
// the payment rows are in TCdsDSSM.cdsCheckOutPay and the member in cdsClient. What it
// decides is in TReadCardLogic, its reading in TReadCardReader and its paying in
// TReadCardPayer. No password ever reaches a control or the log other than
// what the cashier or guest types.
class TReadCardForm : public TBaseForm, private IReadCardHost
{
    Q_OBJECT
public:
    explicit TReadCardForm(QWidget* parent = nullptr);
    ~TReadCardForm() override;

    // Set by the caller before showing.
    bool IsCheckOut = false;
    bool IsVIPCard = false;
    bool IsCheckOutRequestPassWord = false;
    void SetShowType(int aValue);
    int ShowType() const { return FShowType; }
    // Pre-selects a member.
    void SetClientID(const QString& aValue);
    void SetIsOnlyPriorCheckout(bool aValue);
    QString PayOrderID;
    bool IsAwokeCheckout = false;
    QString ShoppingCodeJson;
    bool IsStrokeCard() const { return m_swipe.Stroke; }
    void SetIsStrokeCard(bool aValue) { m_swipe.Stroke = aValue; }
    bool IsCredit() const { return FIsCredit; }
    // The cashier's payment kind (1 card button, 2 on account) and its IC-card flag.
    int CashType = 0;
    std::function<void(bool)> SetIsReadICCard;
    // The member came with a proof (a pay order the server confirmed for this bill): the
    // password rule passes without the password, which is never put in a box.
    // aClientID is the member it proves; the proof does not pass for another member.
    void SetPasswordVerified(bool aValue, const QString& aClientID)
    {
        FPasswordVerified = aValue;
        m_verifiedFor = aValue ? aClientID.trimmed() : QString();
    }
    // The card number list of an IC card read, or the member id of a code.
    QStringList& ICardContentItems() { return FICardContentItems; }

    QLineEdit* edtID;
    QLineEdit* edtPassword;
    QCheckBox* chkIsRoomCheckout;
    QCheckBox* cbPriorCheckout;

    bool LoadClient();
    bool LoadClientOnline();
    void SetIDAndSave(const QString& aClientID);
    // The card-number box's exit; aRealExit false when run from code.
    void edtIDExit(bool aRealExit = true);
    Currency GetClientRealCanCostMoney();
    void InitPayDetail();
    void GetOrderID(QString& oOrderID, QString& oUrl);
    void ReadICCard();
    // A member found by the pay-code or scan dialog, or by finger.
    void FoundByCode(const QString& aClientID);
    void FingerFound(const QString& aClientID, quint64 aGeneration);
    void btnSendVCodeClick();
    void Timer2Timer();
    // Password mode: true for the SMS code.
    void SetCodeMode(bool aCode);
    void bbtnOKClick();
    void bbtnPriorCheckoutClick();
    void edtPasswordEnter();
    // "券": the coupon window on the bill's coupon list, then the coupon money, the coupon
    // discount and the split again.
    void bbtnTicketClick();
    // The coupon amount typed straight into its box (no coupon browse).
    void dbeTicketExit();
    // The change of an amount box (cash, bank, other, gift).
    void AmountChanged(QLineEdit* aBox);

    // The card dialog while it exists (the caller-ID window reaches it here), else null.
    static TReadCardForm* Current();
    // A member id the caller-ID window chose for an incoming call: with the shop's automatic
    // search on and a card dialog open, it goes into the card-number box, counts as swiped
    // and loads like an Enter there; false when it was not taken (the caller logs the call).
    // After the dialog the card reads as not swiped.
    static bool CallerIDSearch(const QString& aClientID);

    // The swipe clock (milliseconds); tests install their own.
    static std::function<qint64()>& TickSource();
    // The balance-verification word of a member (F_ID, balance text, word): false when the
    // stored balance was not written by the system. Until the member-money subsystem installs
    // its check, every word passes.
    static std::function<bool(const QString&, const QString&, const QString&)>&
    VerificationWordCheck();

    // The amounts as the boxes show them.
    Currency VIPMoney() const;
    Currency CashMoney() const;
    Currency BankMoney() const;
    Currency OtherMoney() const;
    Currency GiftMoney() const;
    QLabel* BuXianLabel() const { return lblBuXian; }
    QLabel* InfoLabel() const { return lblInfo; }
    QComboBox* TypeBox(int aIndex) const; // 1 other, 2 bank, 3 cash
    QLineEdit* AmountBox(const QString& aName) const;
    TClientInputPasswordForm* Keypad() const { return FKeypad; }

protected:
    void showEvent(QShowEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void done(int aResult) override;

private:
    // What the reading asks of the window.
    void Inform(const QString& aMessage) override;
    bool Authorize(int aRight, const QString& aSummary) override;
    void ShowPickList(TClientDataSet& aRows) override;
    void FocusEntry(bool aOnlyWhenShown) override;
    void ClearEntry() override;
    void Alarm(const QString& aMessage) override;
    bool Ask(const QString& aQuestion) override;
    bool AuthorizePayKind(const QString& aSummary) override;
    TReadCardEntry Entry() const override;
    void ShowSplit(const TReadCardLogic::TSplit& aSplit, bool aDefault) override;
    void ClearOtherMoney() override;
    void ShowShortfall(const QString& aText) override;
    void ShowNoRebateNote(bool aShown) override;
    void Focus(TReadCardBox aBox) override;
    void Repay(bool aCredit, const QString& aClientID) override;
    void ReadMemberAgain() override;
    TFingerCheck CheckFinger(const QString& aClientID) override;
    void FingerProved(const QString& aClientID) override;
    void OpenPassword() override;
    bool EnterSwiped(const QString& aNumber) override;
    bool LoadCardNumber(const QString& aNumber) override;
    void KeepCardLines(const QStringList& aLines) override;
    void ShowLastUse(const QString& aCaption) override;
    void ShowCardReader() override;
    void ReplaceCard(const QString& aCardNo) override;
    void ICCardPays() override;
    void Cancel() override;
    // After a member was read: the reload marks and the gift money's box.
    void memberRead(const TClientDataSet& aClient);

    void buildControls();
    void setUp();
    void fillPaymentTypes();
    bool memberLoaded() const;
    bool giftUsable() const;
    bool shopUsable();
    void showMember();
    void setBillCashType();
    void startFinger();
    QString billID() const;

    TReadCardReader m_reader{*this};
    TReadCardPayer m_payer{*this};
    int FShowType = 0;
    bool FIsCredit = false;
    QString FClientID;
    TReadCardSwipe m_swipe;
    bool TmpPresentMoneyDisabled = false;
    bool FIsOnlyPriorCheckout = false;
    bool FPasswordVerified = false;
    QString m_verifiedFor; // the member the proof is for
    bool m_fingerShut = false; // the finger check shut the password box
    bool IsReadCardByFingerPlate = false;
    bool IsLDTAutoSearch = false;
    bool m_writing = false;
    QString NewReceiveID;
    QStringList FICardContentItems;
    std::unique_ptr<TCVCode> FCVCode;
    TMemberFingerFinder m_finger;
    quint64 m_fingerGeneration = 0;
    TClientDataSet cdsClient; // the pick list's rows
    QPointer<TClientInputPasswordForm> FKeypad;

    QLabel* lblIDCount;
    QLabel* lblPasswordCount;
    QComboBox* dblcehClientName;
    QLabel* lblName;
    QLabel* lblCardType;
    QLabel* lblBalance;
    QToolButton* btnPWD;
    QMenu* mnuPWD;
    QAction* nVCode;
    QAction* NPassword;
    QPushButton* btnSendVCode;
    QTimer* Timer2;
    QPushButton* bbtnReadICard;
    QLineEdit* edtVIP;
    QGroupBox* grpPresentMoney;
    QLabel* dtPresentMoney;
    QLineEdit* edtPresentMoney;
    QLineEdit* edtCash;
    QComboBox* cbOther3;
    QLineEdit* edtBank;
    QComboBox* cbOther2;
    QLineEdit* edtOther1;
    QComboBox* cbOther1;
    QLineEdit* dbeTicket;
    QLineEdit* edtRebate;
    QPushButton* bbtnTicket;
    QLabel* lblBuXian;
    QLabel* lblInfo;
    QLabel* lblRebate = nullptr;
    QLabel* lblCanCostMoneyAfterConsume;
    QLineEdit* dbeHandWorkId;
    QLineEdit* dbeRemark;
    QDateTimeEdit* cxdbDataDateEHCheckoutDate;
    QPushButton* bbtnOK;
    QPushButton* bbtnPriorCheckout;
    QPushButton* bbtnCancel;
    QPushButton* bbtnChangePassword;
    QPushButton* bbtnChangCard;
    QPushButton* bbtnSupplement;
    QPushButton* btnClientSlash;
    QPushButton* btnSlashCode;
};

// Registers "TReadCardForm" with the form registry: the classic cashier's card payments.
void RegisterReadCardForm();
