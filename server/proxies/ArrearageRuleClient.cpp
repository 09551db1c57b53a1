/*
 * Passes queries and changes on arrearage records to the server class named in TArrearageRule.
 * Each data method pairs its arguments with a descriptor from that namespace and lets the
 * inherited call do the exchange; lists come back as OleVariant, sums as Currency and yes/no
 * outcomes as bool. The object adds no state of its own, so a list read before a Save or delete is
 * not refreshed by it.
 */
#include "ArrearageRuleClient.h"

#include "methods/ArrearageRuleMethods.h"

QString TArrearageRuleClient::ServerClassName() const
{
    // The name comes from the namespace that also supplies the descriptors below, so it is not
    // repeated as a literal. toString copies the view into a QString of its own.
    return TArrearageRule::Class.toString();
}

OleVariant TArrearageRuleClient::GetAwokeVArrearageByShopID(const QString& aStartDate,
                                                            const QString& aEndDate,
                                                            const QString& aShopID)
{
    return call(TArrearageRule::GetAwokeVArrearageByShopID, aStartDate, aEndDate, aShopID);
}

OleVariant TArrearageRuleClient::GetVByAutoID(const QString& aAutoID)
{
    return call(TArrearageRule::GetVByAutoID, aAutoID);
}

bool TArrearageRuleClient::DeleteByAutoID(const QString& aAutoID, const QString& aID,
                                          Currency arrearageMoney, QString& oMessage)
{
    // Auto ids are strings throughout this class, unlike the int that TAccountDetailRuleClient
    // takes. The record is described by two ids and an amount, and the two ids share a type, so
    // their order matters.
    return call(TArrearageRule::DeleteByAutoID, aAutoID, aID, arrearageMoney, oMessage);
}

OleVariant TArrearageRuleClient::GetVAll(const QString& aStartDate, const QString& aEndDate)
{
    // No shop is sent here; GetVAllByShopID takes the same period plus a shop.
    return call(TArrearageRule::GetVAll, aStartDate, aEndDate);
}

OleVariant TArrearageRuleClient::GetVAllByShopID(const QString& aStartDate, const QString& aEndDate,
                                                 const QString& aShopID)
{
    return call(TArrearageRule::GetVAllByShopID, aStartDate, aEndDate, aShopID);
}

OleVariant TArrearageRuleClient::GetByAutoID(const QString& aAutoID)
{
    return call(TArrearageRule::GetByAutoID, aAutoID);
}

void TArrearageRuleClient::Save(const OleVariant& aAllData, int& oErrorCount, QString& oMessage)
{
    // Error count and message are filled through references, so the caller has to look at them
    // after the call to learn how the save went.
    call(TArrearageRule::Save, aAllData, oErrorCount, oMessage);
}

Currency TArrearageRuleClient::GetTotalMoneyBySupplementID(const QString& aSupplementID)
{
    return call(TArrearageRule::GetTotalMoneyBySupplementID, aSupplementID);
}

OleVariant TArrearageRuleClient::GetVArrearageByShopID(const QString& aStartDate,
                                                       const QString& aEndDate,
                                                       const QString& aClientID,
                                                       const QString& aShopID)
{
    // The client comes before the shop, although the method is named after the shop; exchanging
    // the two strings would compile and query with the wrong ids.
    return call(TArrearageRule::GetVArrearageByShopID, aStartDate, aEndDate, aClientID, aShopID);
}

OleVariant TArrearageRuleClient::GetVBackArrearageByShopID(const QString& aClientID,
                                                           const QString& aShopID)
{
    // Same client-then-shop order as GetVArrearageByShopID, but without a period.
    return call(TArrearageRule::GetVBackArrearageByShopID, aClientID, aShopID);
}

Currency TArrearageRuleClient::GetAlreadyBackMoneyByAutoID(const QString& aBackAutoID)
{
    return call(TArrearageRule::GetAlreadyBackMoneyByAutoID, aBackAutoID);
}

bool TArrearageRuleClient::UpdateStateByAutoID(const QString& aAutoID)
{
    // The new state is not an argument: the caller names just the record, and gets a bool with no
    // message text.
    return call(TArrearageRule::UpdateStateByAutoID, aAutoID);
}

OleVariant TArrearageRuleClient::GetArrearageInfo(const QString& aStartDate,
                                                  const QString& aEndDate,
                                                  const QString& aStartTime,
                                                  const QString& aEndTime, const QString& aShopID,
                                                  const QString& aUserID)
{
    // Here the shop precedes the user, and the times follow both dates, as in
    // TAccountDetailRuleClient::GetAccountInfo.
    return call(TArrearageRule::GetArrearageInfo, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopID, aUserID);
}

OleVariant TArrearageRuleClient::GetArrearageTotalInfo(const QString& aStartDate,
                                                       const QString& aEndDate,
                                                       const QString& aShopID,
                                                       const QString& aUserID)
{
    return call(TArrearageRule::GetArrearageTotalInfo, aStartDate, aEndDate, aShopID, aUserID);
}

OleVariant TArrearageRuleClient::GetArrearageByClientID(const QString& aStartDate,
                                                        const QString& aEndDate,
                                                        const QString& aClientID)
{
    // Limited by period and client; no shop is passed along.
    return call(TArrearageRule::GetArrearageByClientID, aStartDate, aEndDate, aClientID);
}

Currency TArrearageRuleClient::GetNotCostMoneyByClientID(const QString& aClientID)
{
    // Takes no period, so the amount cannot be narrowed to the dates used with
    // GetArrearageByClientID.
    return call(TArrearageRule::GetNotCostMoneyByClientID, aClientID);
}

OleVariant TArrearageRuleClient::GetSupplementDataBySupplementID(const QString& aSupplementID)
{
    return call(TArrearageRule::GetSupplementDataBySupplementID, aSupplementID);
}
