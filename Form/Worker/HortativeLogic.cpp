/*
 * Thin forwarding layer between the reward and penalty windows and the server. Each function
 * builds a temporary rule client, makes one call and returns its answer, so nothing is kept from
 * one call to the next.
 */
#include "HortativeLogic.h"

#include "AppInfo.h"
#include "DefineUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/HortativeRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/WorkerRuleClient.h"

namespace HortativeLogic {

OleVariant Types()
{
    return TBaseInfoRuleClient().GetAll(T_HORTATIVETYPE, true, false);
}

OleVariant Squads()
{
    return TBaseInfoRuleClient().GetAll(T_TEAM, false, false);
}

OleVariant Workers(bool aAllShops)
{
    // With false the shop is the global gShopID as it stands at the moment of the call.
    return aAllShops ? TWorkerRuleClient().GetAllNatural(true)
                     : TWorkerRuleClient().GetNaturalByShopID(gShopID);
}

OleVariant Shops()
{
    return TShopRuleClient().GetAll(false);
}

OleVariant ByAutoID(int aAutoID)
{
    return THortativeRuleClient().GetByAutoID(aAutoID);
}

int NewKey()
{
    return TAutoIDRuleClient().GetNewAutoID(T_HORTATIVE, 1);
}

void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    // There is no return value: the caller learns the outcome from oErrorCount and oMessage.
    THortativeRuleClient().Save(aDelta, oErrorCount, oMessage);
}

OleVariant Between(const QString& aStart, const QString& aEnd, const QString& aWorker,
                   const QString& aShops)
{
    return THortativeRuleClient().GetVAll(aStart, aEnd, aWorker, aShops);
}

bool Delete(int aAutoID, QString& oMessage)
{
    return THortativeRuleClient().DeleteByAutoID(aAutoID, oMessage);
}

} // namespace HortativeLogic
