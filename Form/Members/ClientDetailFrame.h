#pragma once

#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <QFrame>

class QLabel;
class QPushButton;

// One member's summary in the card choice: name, card type, shop, last visit, card number,
// rebate, balance and points, and "选择". The button does nothing of its own: the window
// that shows the frame binds it.
class TClientDetailFrame : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kWidth = 548;
    static constexpr int kHeight = 54;

    explicit TClientDetailFrame(QWidget* parent = nullptr);

    // Loads a member packet (close, set data, open) and shows its first row.
    void InitClientDate(const OleVariant& aData);
    QString ClientID() const;

    TClientDataSet cdsClient{QStringLiteral("cdsClient")};
    QLabel* lblName;
    QLabel* lblCardType;
    QLabel* lblShop;
    QLabel* lblLastDate;
    QLabel* lblID;
    QLabel* lblRebate;
    QLabel* lblMoney;
    QLabel* lblIntegral;
    QPushButton* btnSelect;
};
