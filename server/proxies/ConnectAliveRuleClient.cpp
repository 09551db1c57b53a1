#include "ConnectAliveRuleClient.h"

int TConnectAliveRuleClient::CheckSum(int a, int b)
{
    return call<int>(u"CheckSum", in(a), in(b));
}
