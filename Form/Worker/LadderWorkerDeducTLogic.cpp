/*
 * Passes the ladder report window's reads on to the server. Each function makes one call on a
 * temporary rule client and returns the packet unopened, so the window loads it into its own data
 * sets.
 */
#include "LadderWorkerDeducTLogic.h"

#include "DefineUnt.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/BusinessReportRuleClient.h"
#include "proxies/CalMoneyRuleClient.h"
#include "proxies/WorkerRuleClient.h"

namespace LadderWorkerReads {

OleVariant HeadShips()
{
    return TBaseInfoRuleClient().GetAll(T_HEADSHIP, true, false);
}

OleVariant WorkerDeductReport(const QString& aStart, const QString& aEnd,
                              const QString& aBusinessStart, const QString& aBusinessEnd,
                              const QString& aShop, const QString& aWorkerID, bool aWorkerShop,
                              bool aIsChain, bool aAttendanceMode, int aAddClockMinutes,
                              bool aIsNotShowDimission)
{
    // The empty string and the two false values are fixed here and not offered to the window.
    // Several neighbouring arguments are bool, so a swapped pair would still compile.
    return TBusinessReportRuleClient().GetWorkerDeductReport(
        aStart, aEnd, aBusinessStart, aBusinessEnd, aShop, aWorkerID, aWorkerShop, aIsChain,
        aAttendanceMode, QString(), aAddClockMinutes, false, false, aIsNotShowDimission);
}

OleVariant ParameterList()
{
    return TCalMoneyRuleClient().GetParameterListData();
}

OleVariant Workers(const QString& aShops)
{
    return TWorkerRuleClient().GetVByShopID(aShops);
}

} // namespace LadderWorkerReads
