#pragma once

#include "ClientCashBase.h"

// The classic customer display, driven by the classic cashier, the card payment, the payment
// and member-code dialogs and the background worker: it follows the classic cashier's shared
// bill (receive, lines with their totals, member) as it changes.
class TClientCashForm : public TClientCashBaseForm
{
    Q_OBJECT
public:
    explicit TClientCashForm(QWidget* parent = nullptr);

    // A non-empty picture file wins over the image.
    void ShowQRCode(const QImage& aImage, const QString& aPngFilePath) override;
    // The receiving dialog's pay-order id: kept for it, the display polls nothing itself.
    QString PayOrderID() const { return FPayOrderID; }
    void SetPayOrderID(const QString& aValue) { FPayOrderID = aValue; }

protected:
    void applyAdOnlyMenu() override;

private:
    QString FPayOrderID;
};
