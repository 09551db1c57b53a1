#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/DSAdminMethods.h"

using namespace Qt::StringLiterals;

namespace ds_admin {
namespace {

// The probe the station's pool sends to idle connections.
QString GetPlatformName(ServerContext&)
{
    return u"Linux"_s;
}

} // namespace
} // namespace ds_admin

void registerDSAdmin(RpcDispatcher& d)
{
    using namespace ds_admin;
    ServerClass(d).method(DSAdmin::GetPlatformName, &GetPlatformName);
}
