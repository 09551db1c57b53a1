#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/BossRestRuleMethods.h"

// The owner's remote service (BossRestRule.md): no window of the station calls it yet, so
// every method answers "not supported" rather than invent what its callers read.
void registerBossRestRule(RpcDispatcher& d)
{
    ServerClass(d)
        .notSupported(TBossRestRule::EchoString)
        .notSupported(TBossRestRule::GetRoom)
        .notSupported(TBossRestRule::GetHandBrand)
        .notSupported(TBossRestRule::GetShopList)
        .notSupported(TBossRestRule::GetWorkerState)
        .notSupported(TBossRestRule::DeleteAndroidMonitorConfiByID)
        .notSupported(TBossRestRule::GetAndroidMonitorConfig)
        .notSupported(TBossRestRule::GetAndroidMonitorConfigById)
        .notSupported(TBossRestRule::SaveAndroidMonitorConfig)
        .notSupported(TBossRestRule::SaveAndroidMonitorConfigLocal)
        .notSupported(TBossRestRule::DownLoadAndroidMonitorConfig)
        .notSupported(TBossRestRule::UploadAndroidMonitorConfig);
}
