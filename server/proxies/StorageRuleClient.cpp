#include "StorageRuleClient.h"

#include "methods/StorageRuleMethods.h"

QString TStorageRuleClient::ServerClassName() const
{
    return TStorageRule::Class.toString();
}

OleVariant TStorageRuleClient::GetRizivStorageMonth(const QString& aMonth, const QString& aShopID)
{
    return call(TStorageRule::GetRizivStorageMonth, aMonth, aShopID);
}

OleVariant TStorageRuleClient::GetByMonthAndShopID(const QString& aMonth, const QString& aShopID,
                                                   const QString& aDepotID)
{
    return call(TStorageRule::GetByMonthAndShopID, aMonth, aShopID, aDepotID);
}
