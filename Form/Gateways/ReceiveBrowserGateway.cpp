/*
 * Tracks the attached browsers, which it does not own, and separately an opener for the browser's
 * window; an installed opener alone does not make Reload succeed.
 */
#include "ReceiveBrowserGateway.h"

#include <QList>

namespace ReceiveBrowserGateway {

QList<IReceiveBrowser*>& living()
{
    static QList<IReceiveBrowser*> browsers;
    return browsers;
}

TReceiveBrowserGateway::Opener& opener()
{
    static TReceiveBrowserGateway::Opener o;
    return o;
}

} // namespace ReceiveBrowserGateway

void TReceiveBrowserGateway::Attach(IReceiveBrowser* aBrowser)
{
    // Removing first prevents duplicates and makes a repeated browser the newest: A, B becomes B,
    // A, and Reload then asks A.
    ReceiveBrowserGateway::living().removeAll(aBrowser);
    ReceiveBrowserGateway::living().append(aBrowser);
}

void TReceiveBrowserGateway::Detach(IReceiveBrowser* aBrowser)
{
    // The list holds bare pointers, so this must run before the browser is destroyed.
    ReceiveBrowserGateway::living().removeAll(aBrowser);
}

bool TReceiveBrowserGateway::Reload()
{
    if (ReceiveBrowserGateway::living().isEmpty())
        return false;
    ReceiveBrowserGateway::living().last()->LoadDataSource();
    return true;
}

QWidget* TReceiveBrowserGateway::Window()
{
    return ReceiveBrowserGateway::opener() ? ReceiveBrowserGateway::opener()() : nullptr;
}

bool TReceiveBrowserGateway::HasWindow()
{
    return bool(ReceiveBrowserGateway::opener());
}

void TReceiveBrowserGateway::SetOpener(Opener aOpener)
{
    ReceiveBrowserGateway::opener() = std::move(aOpener);
}
