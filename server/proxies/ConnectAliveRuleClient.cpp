/*
 * Passes two integers to the server's CheckSum method and returns its integer answer unchanged.
 */
#include "ConnectAliveRuleClient.h"

#include "methods/ConnectAliveRuleMethods.h"

int TConnectAliveRuleClient::CheckSum(int a, int b)
{
    return call(TConnectAliveRule::CheckSum, a, b);
}

QString TConnectAliveRuleClient::ServerClassName() const
{
    return TConnectAliveRule::Class.toString();
}
