#include "ReceiveBrowserGateway.h"

#include <QList>

namespace ReceiveBrowserGateway {

QList<IReceiveBrowser*>& living()
{
    static QList<IReceiveBrowser*> browsers;
    return browsers;
}

} // namespace ReceiveBrowserGateway

void TReceiveBrowserGateway::Attach(IReceiveBrowser* aBrowser)
{
    ReceiveBrowserGateway::living().removeAll(aBrowser);
    ReceiveBrowserGateway::living().append(aBrowser);
}

void TReceiveBrowserGateway::Detach(IReceiveBrowser* aBrowser)
{
    ReceiveBrowserGateway::living().removeAll(aBrowser);
}

bool TReceiveBrowserGateway::Reload()
{
    if (ReceiveBrowserGateway::living().isEmpty())
        return false;
    ReceiveBrowserGateway::living().last()->LoadDataSource();
    return true;
}
