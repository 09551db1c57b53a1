#pragma once

#include "Currency.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TClientDataSet;

// The line edit "请输入内容!按回车确定,ESC取消": one value of the current line of a bill's
// lines, its amount, its current price or its remark. Nothing is saved here; the bill is
// saved later with the rest of it.
class TEditConsumeForm : public QDialog
{
    Q_OBJECT
public:
    enum class TKind
    {
        Amount,
        Price,
        Remark
    };

    // aConsume's current row is the line edited; aGoods is the item list the package
    // test reads (F_ID, F_ISPACKAGE), may be null.
    TEditConsumeForm(TClientDataSet& aConsume, TClientDataSet* aGoods, QWidget* parent = nullptr);

    // Why a typed value is refused, empty when it is taken. The amount and the price
    // are money values; a negative one needs right 295 and is never taken for a package
    // item; an amount above 10000 is refused (10000 itself is taken).
    static QString CheckValue(TKind aKind, const QString& aText, bool aIsPackage,
                              Currency& oValue);

    // Ticks the value edited; the caller chooses before exec().
    void SetKind(TKind aKind);
    TKind Kind() const;
    // Checks and writes the typed value into the line; false (after telling the user)
    // on a refusal.
    bool Confirm();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue();
    bool isPackage() const;

    TClientDataSet& m_consume;
    TClientDataSet* m_goods;
    QLabel* lblTitle;
    QRadioButton* rbAmount;
    QRadioButton* rbPrice;
    QRadioButton* rbRemark;
    QLineEdit* dbeValue;
    QPushButton* bbtnOK;
    QPushButton* bbtnCancel;
};
