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

double TStorageRuleClient::GetAmoutByGoodsID(const QString& aMonth, const QString& aGoodsID,
                                             const QString& aDepotID, const QString& aShopID)
{
    return call(TStorageRule::GetAmoutByGoodsID, aMonth, aGoodsID, aDepotID, aShopID);
}

OleVariant TStorageRuleClient::GetByMonthAndShopIDAndDepotID(const QString& aMonth,
                                                             const QString& aShopID,
                                                             const QString& aDepotID)
{
    return call(TStorageRule::GetByMonthAndShopIDAndDepotID, aMonth, aShopID, aDepotID);
}
