#pragma once

#include "BaseFrm.h"
#include "InputCheckOutLogic.h"

#include <QList>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TClientDataSet;

// "请输入结账信息": the classic cashier's confirmation of a checkout: the total, discount, odd
// amount and coupons, the amount received and the change, one payment type or a split over
// several, the checkout time and shop, remark, feedback, other information and a manual bill
// number. It edits the checkout row of TCdsDSSM.cdsCheckOut and, confirmed, leaves the split
// in TCdsDSSM.cdsCheckOutPay; the caller saves. Accepted through "结账&O" or "预结帐&P" only.
class TInputCheckOuTForm : public TBaseForm
{
    Q_OBJECT
public:
    // aOwnerCash: the cashier window whose print options the dialog mirrors (may be null).
    explicit TInputCheckOuTForm(QWidget* aOwnerCash = nullptr);
    ~TInputCheckOuTForm() override;

    // The user who last lent a right (the shell's authorisation window sets it); the F4
    // authorisation takes that user's lowest discount.
    static std::function<QString()>& AccreditUserName();
    // Starts "OpenDoor.exe" beside the station when it is there (a checkout or prior
    // checkout confirmed); the program started, empty when none. How programs are started;
    // tests record them.
    static QString StartOpenDoor();
    static std::function<bool(const QString& aProgram)>& ProgramStarter();

    // The caller's set-up before showing: the room box shown when the bill has a room, and
    // only the prior checkout allowed while technicians are on the clock.
    void SetRoomCheckoutVisible(bool aVisible);
    void SetIsOnlyPriorCheckout(bool aValue);
    bool IsOnlyPriorCheckout() const { return FIsOnlyPriorCheckout; }

    // The OK and prior-checkout buttons, as clicked (the stored-value checkout runs OK
    // without showing the dialog).
    void bbtnOKClick();
    void bbtnPriorCheckoutClick();
    // Shows or hides the split panel.
    void bbtnCheckoutTypeClick();
    // The amount checks of "结账&O" (message shown, focus moved on failure).
    bool CheckPayMoney();

    // What the caller reads afterwards.
    QString GatheringText() const;
    QString ChangeText() const;
    bool IsRoomCheckoutChecked() const;
    bool IsRoomCheckoutVisible() const;
    bool IsPriorCheckoutChecked() const;
    const TPayTypeTable& PayTypes() const { return m_payTypes; }
    Currency RebateMax() const { return m_rebateMax; }

    // Controls the tests reach.
    QLineEdit* Field(const QString& aName) const;
    QPushButton* Button(const QString& aName) const;
    QLineEdit* PayTypeEdit(const QString& aPayType) const;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    void keyReleaseEvent(QKeyEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    struct TPayTypeEdit
    {
        QString PayType;
        QLabel* Label = nullptr;
        QLineEdit* Edit = nullptr;
    };

    void buildControls();
    void createPayTypeEdits();
    void initCheckoutEntry();
    void applyEnterStops();
    void loadOptions();
    void storeOptions() const;
    void refreshFromCheckout();
    void refreshChange();
    void payTypeEditChanged(QLineEdit* aEdit);
    void amountsChanged();
    void leaveAmountField(QLineEdit* aField, QWidget* aNext);
    void putMoney(const QString& aField, const QString& aText);
    void bbtnTicketClick();
    void handWorkIdLeft();
    bool confirm(bool aPrior);
    void focusAfterRefusal(TInputCheckOutFocus aFocus);
    void setReadOnlyWithHint(QLineEdit* aEdit, bool aReadOnly, const QString& aHint);
    TClientDataSet& checkout() const;

    QWidget* m_cash = nullptr;
    TPayTypeTable m_payTypes;
    QList<TPayTypeEdit> m_payEdits;
    Currency OddmentMax;
    Currency m_rebateMax = Currency(100);
    bool IsChanged = false;
    bool FIsOnlyPriorCheckout = false;
    bool m_refreshing = false;
    QString m_type;

    QLineEdit* dbeConsume;
    QLabel* DBText1;
    QLineEdit* edtGathering;
    QLabel* lblChange;
    QLineEdit* dbeRebate;
    QLineEdit* dbeOddment;
    QLineEdit* dbeTicket;
    QPushButton* bbtnTicket;
    QLabel* lblRebate;
    QLineEdit* edtRebate;
    QComboBox* dblcehCheckOutType;
    QLineEdit* edtCheckoutType;
    QComboBox* dblcehShop;
    QDateTimeEdit* cxdbDataDateEHCheckoutDate;
    QLineEdit* dbeRemark;
    QComboBox* dblcehEffect;
    QComboBox* dblcehOtherInfo;
    QLineEdit* dbeHandWorkId;
    QCheckBox* chkIsRoomCheckout;
    QCheckBox* cbPriorCheckout;
    QCheckBox* cbDispatchCleanWorker;
    QCheckBox* chkCheckOutPrint;
    QLineEdit* edtPrintPages;
    QPushButton* bbtnOK;
    QPushButton* bbtnPriorCheckout;
    QPushButton* bbtnReturn;
    QPushButton* bbtnCheckoutType;
    QWidget* pnlLeft;
    QLineEdit* edtCash = nullptr;
    QLineEdit* edtVIP = nullptr;
    QLineEdit* edtBank = nullptr;
    QCheckBox* cbCheckOutType;
    QCheckBox* cbRebate;
    QCheckBox* cbOddment;
    QCheckBox* cbTicket;
    QCheckBox* cbEffect;
    QCheckBox* cbOtherInfo;
    QCheckBox* cbRemark;
    QCheckBox* cbHandWorkID;
};
