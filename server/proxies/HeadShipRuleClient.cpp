/*
 * Carries the station's requests for head ship data, details, traits, plus, mixed, minister and
 * schedule records to the server class THeadShipRule. Every data method is one inherited call made
 * of a descriptor and the method's arguments in their declared order. The descriptor alone decides
 * which server method is meant, so methods with the same signature differ here only in that first
 * argument. Saves report through their output parameters, deletes through a bool and a message.
 */
#include "HeadShipRuleClient.h"

#include "methods/HeadShipRuleMethods.h"

QString THeadShipRuleClient::ServerClassName() const
{
    return THeadShipRule::Class.toString();
}

OleVariant THeadShipRuleClient::GetAll()
{
    return call(THeadShipRule::GetAll);
}

// GetAll, this method and GetHeadShips all take nothing and return an OleVariant, so a wrong
// descriptor in one of them would still compile.
OleVariant THeadShipRuleClient::GetHeadShipAllData()
{
    return call(THeadShipRule::GetHeadShipAllData);
}

OleVariant THeadShipRuleClient::GetDetailByAutoID(int aAutoID)
{
    return call(THeadShipRule::GetDetailByAutoID, aAutoID);
}

void THeadShipRuleClient::SaveDetail(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(THeadShipRule::SaveDetail, aDelta, oErrorCount, oMessage);
}

bool THeadShipRuleClient::DeleteDetailByAutoID(int aAutoID, QString& oMessage)
{
    return call(THeadShipRule::DeleteDetailByAutoID, aAutoID, oMessage);
}

// Both flags travel by position and neither is interpreted here: GetByQueue(true, false) sends
// IsAll as true and aIfAll as false.
OleVariant THeadShipRuleClient::GetByQueue(bool IsAll, bool aIfAll)
{
    return call(THeadShipRule::GetByQueue, IsAll, aIfAll);
}

OleVariant THeadShipRuleClient::GetTraitAll(bool aIsReGet)
{
    return call(THeadShipRule::GetTraitAll, aIsReGet);
}

void THeadShipRuleClient::SaveTrait(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(THeadShipRule::SaveTrait, aDelta, oErrorCount, oMessage);
}

OleVariant THeadShipRuleClient::GetPlusAll(const QString& aShopId)
{
    return call(THeadShipRule::GetPlusAll, aShopId);
}

void THeadShipRuleClient::SavePlus(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(THeadShipRule::SavePlus, aDelta, oErrorCount, oMessage);
}

OleVariant THeadShipRuleClient::GetHeadShipMixedAll(const QString& aShopId)
{
    return call(THeadShipRule::GetHeadShipMixedAll, aShopId);
}

OleVariant THeadShipRuleClient::GetMixedAll(const QString& ShopId)
{
    return call(THeadShipRule::GetMixedAll, ShopId);
}

OleVariant THeadShipRuleClient::GetMixedByGoodID(const QString& GoodID)
{
    return call(THeadShipRule::GetMixedByGoodID, GoodID);
}

void THeadShipRuleClient::SaveMixed(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(THeadShipRule::SaveMixed, aDelta, oErrorCount, oMessage);
}

// The key is text here, while DeleteDetailByAutoID takes an int.
bool THeadShipRuleClient::DeleteByGOODSID(const QString& aID, QString& oMessage)
{
    return call(THeadShipRule::DeleteByGOODSID, aID, oMessage);
}

OleVariant THeadShipRuleClient::GetAllMinisterHeadShip(const QString& aShopId)
{
    return call(THeadShipRule::GetAllMinisterHeadShip, aShopId);
}

// C++ converts silently between int and bool, so reversed arguments compile: (true, 3) would
// arrive as type 1 with the flag true.
OleVariant THeadShipRuleClient::GetAllHeadShipBytype(int aType, bool aIfAll)
{
    return call(THeadShipRule::GetAllHeadShipBytype, aType, aIfAll);
}

// The record's ID goes first and the shop second. GetHeadShipByID takes the ID alone.
OleVariant THeadShipRuleClient::GetMinisterHeadShipByID(const QString& aId, const QString& aShopID)
{
    return call(THeadShipRule::GetMinisterHeadShipByID, aId, aShopID);
}

OleVariant THeadShipRuleClient::GetHeadShipByID(const QString& aId)
{
    return call(THeadShipRule::GetHeadShipByID, aId);
}

// Both change sets go out in a single call and share one error count and message, so the caller
// cannot tell from the signature which of the two an error concerns. Their order matters, since
// both are OleVariant.
void THeadShipRuleClient::SaveMinisterHeadship(const OleVariant& aDelta,
                                               const OleVariant& aDeltaDetail, int& oErrorCount,
                                               QString& oMessage)
{
    call(THeadShipRule::SaveMinisterHeadship, aDelta, aDeltaDetail, oErrorCount, oMessage);
}

OleVariant THeadShipRuleClient::GetAllMinisterHeadShipByShopID(const QString& aShopId)
{
    return call(THeadShipRule::GetAllMinisterHeadShipByShopID, aShopId);
}

bool THeadShipRuleClient::DeleteMinisterHeadShipIDByID(const QString& aID, QString& oMessage)
{
    return call(THeadShipRule::DeleteMinisterHeadShipIDByID, aID, oMessage);
}

OleVariant THeadShipRuleClient::GetHeadShipSchedule(const QString& aShopId)
{
    return call(THeadShipRule::GetHeadShipSchedule, aShopId);
}

// The result comes back through oErrorCount and oMessage just as in SaveDetail, SaveTrait,
// SavePlus and SaveMixed; only the descriptor separates these five.
void THeadShipRuleClient::SaveHeadShipSchedule(const OleVariant& aDelta, int& oErrorCount,
                                               QString& oMessage)
{
    call(THeadShipRule::SaveHeadShipSchedule, aDelta, oErrorCount, oMessage);
}

OleVariant THeadShipRuleClient::GetHeadShips()
{
    return call(THeadShipRule::GetHeadShips);
}
