#pragma once

#include <QImage>
#include <QString>

#include <functional>

// What the checkout engine shows on a customer display (the screen facing the guest): the
// code the guest pays the bill with, and the shop's mini-app code. Both displays (the classic
// "TClientCashForm" and the newer "TClientCashProForm") offer it; the engine never reaches
// their windows otherwise.
class ICustomerDisplay
{
public:
    virtual ~ICustomerDisplay() = default;
    // aImage, or the picture file aPngFilePath when the image is null, as the pay code.
    virtual void ShowQRCode(const QImage& aImage, const QString& aPngFilePath) = 0;
    // Takes the pay code away again.
    virtual void HideQRCode() = 0;
    // The picture file of the mini-app code.
    virtual void ShowMiniAppQRCode(const QString& aPath) = 0;
};

// Where the displays are: the shell installs a look-up per kind that answers the display
// window when it exists, else null. Without a look-up there is no display. User-interface
// thread only.
class TCustomerDisplays
{
public:
    enum Kind
    {
        Classic,
        Pro
    };
    using Lookup = std::function<ICustomerDisplay*()>;
    TCustomerDisplays() = delete;

    static void SetLookup(Kind aKind, Lookup aLookup);
    static ICustomerDisplay* Display(Kind aKind);
};
