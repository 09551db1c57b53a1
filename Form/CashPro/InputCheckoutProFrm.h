#pragma once

#include "QuorBaseFrm.h"

#include "Currency.h"

#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The decisions of the amount dialog, apart from the window.
class TInputCheckoutProLogic
{
public:
    TInputCheckoutProLogic() = delete;

    // The four quick amounts for what is still to be paid, r (rounded to a whole unit, halves
    // to the even one): the next multiples of 10, 20, 50 and 100 at or above r; the second is
    // 20 more when it equals the first, the third 50 more when it equals the first, the fourth
    // 100 more when it equals any of the others (88 gives 90, 100, 100, 200).
    static std::array<Currency, 4> QuickAmounts(Currency aRestNeed);

    // What the dialog shows and returns for the text of the amount field.
    struct Entry {
        bool valid = true;   // false: "输入非法!", the field goes back to the rest needed
        QString resetText;   // when not empty, the text the field is set to
        Currency curGet;     // the amount tendered
        Currency payMoney;   // what this payment covers
        Currency change;     // given back (0 for a part payment)
    };
    static Entry Recompute(const QString& aText, Currency aRestNeed);
    // "确认": 1 when the payment covers something or nothing, 2 when it is negative.
    static int ConfirmResult(Currency aPayMoney) { return aPayMoney >= Currency() ? 1 : 2; }
    // The amount as the dialog shows what is to be paid: the currency sign, two decimals.
    static QString RestNeedText(Currency aRestNeed);
};

// "输入结账 - %s": the amount of one payment of a plain payment type. It shows the type and what
// is still to be paid, takes the amount tendered, offers four quick amounts and the change
// (cash only), and hands back the amount this payment covers.
class TInputCheckoutProForm : public TQuorBaseForm
{
    Q_OBJECT
public:
    explicit TInputCheckoutProForm(QWidget* parent = nullptr);

    void SetPayType(const QString& aPayType);
    const QString& PayType() const { return FPayType; }
    void SetRestNeed(Currency aRestNeed);
    Currency RestNeed() const { return FRestNeed; }
    void SetCurGet(Currency aCurGet);
    Currency CurGet() const { return FCurGet; }
    Currency PayMoney() const { return FPayMoney; }
    void SetNeedFastInputMoney(bool aNeed);
    bool NeedFastInputMoney() const { return FNeedFastInputMoney; }

    // Reads the amount field again (each change of its text).
    void Recompute();
    void btnMoney1Click(QPushButton* aButton);
    void btnOKClick();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    QString FPayType;
    Currency FRestNeed;
    Currency FCurGet;
    Currency FPayMoney;
    bool FResetting = false; // the field is being set back after an invalid amount
    bool FNeedFastInputMoney = true;

    QLabel* lblPayType;
    QLabel* lblRestNeed;
    QLineEdit* edtCurGet;
    QGroupBox* gbFastInput;
    std::array<QPushButton*, 4> btnMoney;
    QWidget* pnlChange;
    QLabel* lblChange;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

// Opens the dialog for a payment type and the amount still to be paid; aNeedFastInput for
// cash. 1 when confirmed (oPayMoney what the payment covers, oTendered what was handed over),
// 2 when cancelled.
int ShowInputCheckoutPro(const QString& aPayType, bool aNeedFastInput, Currency& oPayMoney,
                         Currency aRestNeed, Currency* oTendered = nullptr);
