/*
 * Passes each question on to a server proxy, adding the shop from the global gShopID for the
 * hand-tag calls.
 */
#include "InputReceiveProLogic.h"

#include "ParameterRecord.h"
#include "dataset/ClientDataSet.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

bool TInputReceiveProLogic::HandBrandFree(const QString& aReceiveID, const QString& aHandBrandID,
                                          QString& oMessage)
{
    return THandBrandRuleClient().CheckHandBrand(gShopID, aReceiveID, aHandBrandID, oMessage);
}

bool TInputReceiveProLogic::ReceiveExists(const QString& aReceiveID)
{
    TClientDataSet found;
    found.SetData(TReceiveRuleClient().GetByID(aReceiveID));
    // The id counts as taken only when the answer opened a data set with at least one row.
    return found.Active() && !found.IsEmpty();
}

OleVariant TInputReceiveProLogic::HandBrandByShowID(const QString& aShowID)
{
    return THandBrandRuleClient().GetByShowID(aShowID, gShopID);
}
