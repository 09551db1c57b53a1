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
