#pragma once

#include "QuorBaseFrm.h"

#include "Currency.h"

#include <optional>

class QLineEdit;
class QPushButton;
class TClientDataSet;

// The decision of the discount dialog, apart from the window.
class TInputRebateLogic
{
public:
    TInputRebateLogic() = delete;

    // The lowest discount (percent) the user may give: F_CHECKOUTREBATEMAX of the user's row
    // in the user list, an empty value counting as 0; none when the user is not listed.
    static std::optional<Currency> OperatorMinimumRebate(TClientDataSet* aUsers,
                                                         const QString& aUserName);

    struct Decision {
        enum Kind {
            Accept,       // the discount entered; the dialog closes with 1
            NoDiscount,   // the operator may give none: 100, the dialog closes with 1
            BelowMinimum, // "当前操作员最低折扣为%g, 请重新输入!"; the dialog stays open
            OutOfRange,   // "请输入一个有效的数值[0-100]"; the dialog stays open
        };
        Kind kind = Accept;
        Currency rebate; // the discount the dialog hands back
        QString message; // what the cashier is told, for the two refusals
    };
    // "确认" with the text of the field (not a number: 100) and the operator's minimum.
    static Decision Check(const QString& aText, const std::optional<Currency>& aMinimum);
};

// "折扣": a whole-bill discount by hand, in percent from the operator's minimum to 100. Its
// note says the discount replaces those already given.
class TInputRebateForm : public TQuorBaseForm
{
    Q_OBJECT
public:
    explicit TInputRebateForm(QWidget* parent = nullptr);

    void SetCurRebate(Currency aRebate);
    Currency CurRebate() const { return FCurRebate; }
    void btnOKClick();

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    Currency FCurRebate = Currency(100);
    QLineEdit* edtCurRebate;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

// Opens the dialog at 100; 1 when confirmed (oRebate the percentage), 2 when cancelled.
int ShowInputRebate(Currency& oRebate);
