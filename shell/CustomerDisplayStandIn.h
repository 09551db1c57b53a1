#pragma once

#include "BaseFrm.h"
#include "CustomerDisplay.h"

#include <QImage>

class QLabel;

// The customer display until its own windows are there: the scan-to-pay code of the open
// bill and the shop's mini-app code, each scaled to its place, on the screen facing the
// guest. Registered for both display classes ("TClientCashForm", "TClientCashProForm")
// where nothing else is.
class TCustomerDisplayStandInForm : public TBaseForm, public ICustomerDisplay
{
    Q_OBJECT
public:
    explicit TCustomerDisplayStandInForm(QWidget* parent = nullptr);

    void ShowQRCode(const QImage& aImage, const QString& aPngFilePath) override;
    void HideQRCode() override;
    void ShowMiniAppQRCode(const QString& aPath) override;

    // What the display shows now (null when nothing).
    QImage PayCode() const { return m_payCode; }
    QImage MiniAppCode() const { return m_miniAppCode; }

private:
    void showImage(QLabel* aLabel, const QImage& aImage);

    QLabel* lblPayCaption = nullptr;
    QLabel* imgPayCode = nullptr;
    QLabel* imgMiniAppCode = nullptr;
    QImage m_payCode;
    QImage m_miniAppCode;
};

// Registers the stand-in for the display classes nothing else provides, and lets the
// checkout engine and the background worker find the display windows that are open.
void InstallCustomerDisplays();
