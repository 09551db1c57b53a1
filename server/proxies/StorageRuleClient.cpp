/*
 * Relays stock queries and one delete to TStorageRule, each as a single call whose arguments keep
 * the order of the method's own parameters. Rows come back as OleVariant, a single balance as
 * double, the delete as bool plus text. The order of month, goods, depot and shop differs from
 * method to method, and as these are all strings the compiler won't notice a swap.
 */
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
    // The empty aDepotID that stands for every depot is forwarded as it is; the widening is left
    // to the server method.
    return call(TStorageRule::GetByMonthAndShopID, aMonth, aShopID, aDepotID);
}

double TStorageRuleClient::GetAmoutByGoodsID(const QString& aMonth, const QString& aGoodsID,
                                             const QString& aDepotID, const QString& aShopID)
{
    // Month leads and shop comes last here, while GetByGoodsID1 starts with the goods and ends
    // with the month. Example of the balance: 10 initial + 5 in - 3 out + 1 adjusted and a
    // transfer of -2 gives 11.
    return call(TStorageRule::GetAmoutByGoodsID, aMonth, aGoodsID, aDepotID, aShopID);
}

OleVariant TStorageRuleClient::GetByMonthAndShopIDAndDepotID(const QString& aMonth,
                                                             const QString& aShopID,
                                                             const QString& aDepotID)
{
    // Differs from GetByMonthAndShopID in the descriptor alone, the parameters being the same.
    return call(TStorageRule::GetByMonthAndShopIDAndDepotID, aMonth, aShopID, aDepotID);
}

OleVariant TStorageRuleClient::GetByGoodsID1(const QString& aGoodsID, const QString& aDepotID,
                                             const QString& aShopID, const QString& aMonth)
{
    // A single depot is given here, where GetByGoodsID below takes a pair.
    return call(TStorageRule::GetByGoodsID1, aGoodsID, aDepotID, aShopID, aMonth);
}

OleVariant TStorageRuleClient::GetByGoodsID(const QString& aGoodsID, const QString& aDepotIDFrom,
                                            const QString& aDepotIDTo, const QString& aShopID,
                                            const QString& aMonth)
{
    // Both depots go over in one request, from first and to second; the reply is a single
    // OleVariant for the two.
    return call(TStorageRule::GetByGoodsID, aGoodsID, aDepotIDFrom, aDepotIDTo, aShopID, aMonth);
}

OleVariant TStorageRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TStorageRule::GetByShopID, aShopID);
}

OleVariant TStorageRuleClient::GetVByShopID(const QString& aShopID)
{
    return call(TStorageRule::GetVByShopID, aShopID);
}

OleVariant TStorageRuleClient::GetVByBetweenMonth1(const QString& aStartMonth,
                                                   const QString& aEndMonth, const QString& aShopID)
{
    // No depot can be given here; GetVByBetweenMonth below adds aDepotID as its fourth argument.
    return call(TStorageRule::GetVByBetweenMonth1, aStartMonth, aEndMonth, aShopID);
}

OleVariant TStorageRuleClient::GetVByBetweenMonth(const QString& aStartMonth,
                                                  const QString& aEndMonth, const QString& aShopID,
                                                  const QString& aDepotID)
{
    return call(TStorageRule::GetVByBetweenMonth, aStartMonth, aEndMonth, aShopID, aDepotID);
}

bool TStorageRuleClient::DeleteByAutoID(int aAutoID, bool aIsDataUpLoad, QString& oMessage)
{
    // aIsDataUpLoad is passed on for the server to act on; here it changes nothing.
    return call(TStorageRule::DeleteByAutoID, aAutoID, aIsDataUpLoad, oMessage);
}

OleVariant TStorageRuleClient::GetVStorageDetailByBetweenMonth(const QString& aStartMonth,
                                                               const QString& aEndMonth,
                                                               const QString& aShopID,
                                                               const QString& aDepotID,
                                                               const QString& aGoodsID)
{
    // Shares its five arguments with GetVStorageByBetweenMonth, so one filter can be used for both
    // calls.
    return call(TStorageRule::GetVStorageDetailByBetweenMonth, aStartMonth, aEndMonth, aShopID,
                aDepotID, aGoodsID);
}

OleVariant TStorageRuleClient::GetVStorageByBetweenMonth(const QString& aStartMonth,
                                                         const QString& aEndMonth,
                                                         const QString& aShopID,
                                                         const QString& aDepotID,
                                                         const QString& aGoodsID)
{
    return call(TStorageRule::GetVStorageByBetweenMonth, aStartMonth, aEndMonth, aShopID, aDepotID,
                aGoodsID);
}

OleVariant TStorageRuleClient::GetStorageInfo(const QString& aStartDate, const QString& aEndDate,
                                              const QString& aShopID)
{
    // This and the next two methods take dates, not months, and share one parameter list; they
    // differ in the descriptor named.
    return call(TStorageRule::GetStorageInfo, aStartDate, aEndDate, aShopID);
}

OleVariant TStorageRuleClient::GetStorageTotalInfo(const QString& aStartDate,
                                                   const QString& aEndDate, const QString& aShopID)
{
    return call(TStorageRule::GetStorageTotalInfo, aStartDate, aEndDate, aShopID);
}

OleVariant TStorageRuleClient::GetStorageAnalyse(const QString& aStartDate, const QString& aEndDate,
                                                 const QString& aShopID)
{
    return call(TStorageRule::GetStorageAnalyse, aStartDate, aEndDate, aShopID);
}

OleVariant TStorageRuleClient::GetVStorageMonthAnalysis(const QString& aMonth1,
                                                        const QString& aMonth2,
                                                        const QString& aDepotID,
                                                        const QString& aShopID)
{
    // Depot stands before shop here, the reverse of GetVByBetweenMonth, so arguments copied from
    // there must be switched.
    return call(TStorageRule::GetVStorageMonthAnalysis, aMonth1, aMonth2, aDepotID, aShopID);
}
