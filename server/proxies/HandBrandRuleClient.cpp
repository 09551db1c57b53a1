/*
 * Turns typed methods into calls on the server class THandBrandRule. Each data method pairs its
 * descriptor from the methods header with its own arguments, in declaration order, and passes both
 * to the inherited call; a returned value goes straight back to the caller. Nothing is checked,
 * converted or stored here, so a changed parameter list must still agree with what its descriptor
 * expects.
 */
#include "HandBrandRuleClient.h"

#include "methods/HandBrandRuleMethods.h"

OleVariant THandBrandRuleClient::GetByShopID(const QString& aShopID,
                                             const QString& aFormatDefaultTeaType,
                                             const QString& aFormatDefaultGoods)
{
    return call(THandBrandRule::GetByShopID, aShopID, aFormatDefaultTeaType, aFormatDefaultGoods);
}

OleVariant THandBrandRuleClient::GetByShopIDForSearch(const QString& aShopID)
{
    return call(THandBrandRule::GetByShopIDForSearch, aShopID);
}

OleVariant THandBrandRuleClient::GetByShopIDForShow(const QString& aShopID)
{
    return call(THandBrandRule::GetByShopIDForShow, aShopID);
}

// The void return leaves oErrorCount and oMessage as the only report of the outcome. Neither is
// given a starting value here.
void THandBrandRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(THandBrandRule::Save, aDelta, oErrorCount, oMessage);
}

bool THandBrandRuleClient::UpdateStateByID(const QString& aID)
{
    return call(THandBrandRule::UpdateStateByID, aID);
}

// The shop comes first, although the name mentions the ID first. Both are QString, so swapped
// arguments would compile and go out in the wrong positions.
bool THandBrandRuleClient::UpdateStateByIDByShopID(const QString& aShopID, const QString& aID)
{
    return call(THandBrandRule::UpdateStateByIDByShopID, aShopID, aID);
}

bool THandBrandRuleClient::CheckHandBrand(const QString& aShopID, const QString& aReceiveID,
                                          const QString& aHandBrandID, QString& oMessage)
{
    return call(THandBrandRule::CheckHandBrand, aShopID, aReceiveID, aHandBrandID, oMessage);
}

bool THandBrandRuleClient::UpdateState(const QString& aShopID)
{
    return call(THandBrandRule::UpdateState, aShopID);
}

bool THandBrandRuleClient::UpdateByExpenseCardID(const QString& aCardIDs,
                                                 const QString& aExpenseCardID)
{
    return call(THandBrandRule::UpdateByExpenseCardID, aCardIDs, aExpenseCardID);
}

OleVariant THandBrandRuleClient::GetByID(const QString& aID)
{
    return call(THandBrandRule::GetByID, aID);
}

// Here the shop comes last, the reverse of UpdateStateByIDByShopID and CheckHandBrand.
OleVariant THandBrandRuleClient::GetByShowID(const QString& aShowID, const QString& aShopID)
{
    return call(THandBrandRule::GetByShowID, aShowID, aShopID);
}

OleVariant THandBrandRuleClient::GetAllByBanding(const QString& aShopID)
{
    return call(THandBrandRule::GetAllByBanding, aShopID);
}

OleVariant THandBrandRuleClient::GetBandByHandBrand(const QString& aShowID)
{
    return call(THandBrandRule::GetBandByHandBrand, aShowID);
}

OleVariant THandBrandRuleClient::GetBandByBindExpenseCardID(const QString& aExpenseCardID)
{
    return call(THandBrandRule::GetBandByBindExpenseCardID, aExpenseCardID);
}

// The name is taken from the descriptor set that the calls use, so no second copy of it has to be
// kept in step.
QString THandBrandRuleClient::ServerClassName() const
{
    return THandBrandRule::Class.toString();
}
