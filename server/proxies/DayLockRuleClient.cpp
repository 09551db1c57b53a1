#include "DayLockRuleClient.h"

#include "methods/DayLockRuleMethods.h"

OleVariant TDayLockRuleClient::GetWorkablenessDateTime(const QString& aShopID)
{
    return call(TDayLockRule::GetWorkablenessDateTime, aShopID);
}

OleVariant TDayLockRuleClient::GetDayLockDateTime(const QString& aShopID)
{
    return call(TDayLockRule::GetDayLockDateTime, aShopID);
}

bool TDayLockRuleClient::LockData(const QString& aShopID, const QString& aStartDateTime,
                                  const QString& aEndDateTime, const QString& aUserID)
{
    return call(TDayLockRule::LockData, aShopID, aStartDateTime, aEndDateTime, aUserID);
}

bool TDayLockRuleClient::UnlockData(const QString& aShopID, const QString& aStartDateTime,
                                    const QString& aEndDateTime, const QString& aUserID)
{
    return call(TDayLockRule::UnlockData, aShopID, aStartDateTime, aEndDateTime, aUserID);
}

bool TDayLockRuleClient::GetCheckoutIdIsLock(const QString& aShopID, const QString& aCheckoutId)
{
    return call(TDayLockRule::GetCheckoutIdIsLock, aShopID, aCheckoutId);
}

bool TDayLockRuleClient::GetSupplentIdIsLock(const QString& aShopID, const QString& aSupplentId)
{
    return call(TDayLockRule::GetSupplentIdIsLock, aShopID, aSupplentId);
}

QString TDayLockRuleClient::ServerClassName() const
{
    return TDayLockRule::Class.toString();
}
