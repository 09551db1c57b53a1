/*
 * Forwards two parallel groups of requests through the inherited call: one for promotions and one,
 * with ManJian in the names, for a second kind of record. Both groups offer reads by shop, id and
 * date, a save and a delete, with matching signatures.
 */
#include "PromotionRuleClient.h"

#include "methods/PromotionRuleMethods.h"

OleVariant TPromotionRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TPromotionRule::GetByShopID, aShopID);
}

// The date precedes the shop id, and both are QStrings, so reversed arguments would compile.
OleVariant TPromotionRuleClient::GetByDate(const QString& aDate, const QString& aShopID)
{
    return call(TPromotionRule::GetByDate, aDate, aShopID);
}

QString TPromotionRuleClient::ServerClassName() const
{
    return TPromotionRule::Class.toString();
}

OleVariant TPromotionRuleClient::GetByAutoID(const QString& aID)
{
    return call(TPromotionRule::GetByAutoID, aID);
}

bool TPromotionRuleClient::DeleteByID(const QString& aID, QString& oMessage)
{
    return call(TPromotionRule::DeleteByID, aID, oMessage);
}

void TPromotionRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TPromotionRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TPromotionRuleClient::GetManJianByShopID(const QString& aShopID)
{
    return call(TPromotionRule::GetManJianByShopID, aShopID);
}

OleVariant TPromotionRuleClient::GetManJianByID(const QString& aID)
{
    return call(TPromotionRule::GetManJianByID, aID);
}

// An id taken from GetByShopID belongs with DeleteByID, not here; the compiler can't tell the two
// kinds apart.
bool TPromotionRuleClient::DeleteManJianByID(const QString& aID, QString& oMessage)
{
    return call(TPromotionRule::DeleteManJianByID, aID, oMessage);
}

void TPromotionRuleClient::SaveManJian(const OleVariant& aDelta, int& oErrorCount,
                                       QString& oMessage)
{
    call(TPromotionRule::SaveManJian, aDelta, oErrorCount, oMessage);
}

OleVariant TPromotionRuleClient::GetManJianByDate(const QString& aDate, const QString& aShopID)
{
    return call(TPromotionRule::GetManJianByDate, aDate, aShopID);
}
