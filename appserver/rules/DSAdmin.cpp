#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/DSAdminMethods.h"

using namespace Qt::StringLiterals;

namespace {

// The probe the station's pool sends to idle connections.
QString GetPlatformName(ServerContext&)
{
    return u"Linux"_s;
}

} // namespace

void registerDSAdmin(RpcDispatcher& d)
{
    ServerClass(d).method(DSAdmin::GetPlatformName, &GetPlatformName);
}
