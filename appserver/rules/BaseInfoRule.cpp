/*
 * Registers GetProcedure of TBaseInfoRule as a method the server does not support.
 */
#include "Rules.h"

#include "core/ServerContext.h"

using namespace Qt::StringLiterals;

void registerBaseInfoRule(RpcDispatcher& d)
{
    ServerClass(d, u"TBaseInfoRule"_s).notSupported(u"GetProcedure"_s);
}
