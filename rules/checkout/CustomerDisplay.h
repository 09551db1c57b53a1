#pragma once

#include <QImage>
#include <QString>

#include <functional>

// What the station shows on a customer display (the screen facing the guest): the code the
// guest pays the bill with, the shop's mini-app code, notices, the bill's lines and the
// guest's rating. Both displays (the classic "TClientCashForm" and the newer
// "TClientCashProForm") offer it; callers never reach their windows otherwise.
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
    // A short notice to the guest (3 seconds); an empty text shows the last one again.
    virtual void ShowAndHide(const QString& aStr) { (void)aStr; }
    // The birthday greeting in the display's notice bar (when the station shows it).
    virtual QString CheckClientISBirthday(const QString& aStr)
    {
        (void)aStr;
        return QString();
    }
    // Shows (true) or hides the bill's lines.
    virtual void SetShowPriceList(bool aValue) { (void)aValue; }
    // A non-empty id starts the guest's rating of that checkout, an empty one ends it.
    virtual void SetCheckOutID(const QString& aValue) { (void)aValue; }
    virtual QString CheckOutID() const { return QString(); }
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
