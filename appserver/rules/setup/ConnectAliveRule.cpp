#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ConnectAliveRuleMethods.h"

using namespace Qt::StringLiterals;

void registerConnectAliveRule(RpcDispatcher& d)
{
    // The station only opens a connection to test the link; it never calls this.
    ServerClass(d).notSupported(TConnectAliveRule::CheckSum);
}
