// The fingerprint window's server calls.
#include "ClientFingerPrintsLogic.h"

#include "proxies/AutoIDRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/FingerPlateRuleClient.h"

namespace TClientFingerPrintsLogic {

namespace {
// Each function builds a proxy for a single call and passes arguments and result straight through,
// so nothing is kept between calls; new record ids are asked for under table number 159 and the
// given shop.
constexpr int kCfpFingerTable = 159; // T_CLIENT_FINGERPRINTS
}

OleVariant MemberByID(const QString& aID)
{
    return TClientRuleClient().GetByID(aID);
}

OleVariant Fingers(const QString& aClientID)
{
    return TFingerPlateRuleClient().GetClientFingerData(aClientID);
}

void SaveFingers(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    TFingerPlateRuleClient().SaveClient(aDelta, oErrorCount, oMessage);
}

QString NewFingerID(const QString& aShopID)
{
    return TAutoIDRuleClient().GetNewStringIDByShop(kCfpFingerTable, aShopID);
}

} // namespace TClientFingerPrintsLogic
