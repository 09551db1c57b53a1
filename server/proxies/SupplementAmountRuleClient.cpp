/*
 * Relays the time-card purchase calls to TSupplementAmountRule: reads by number, by date span or
 * by shop and user, a save of two deltas and a delete. Each method makes one call and adds no
 * check of its own, while save and delete also pass on the caller's variables for the outcome.
 */
#include "SupplementAmountRuleClient.h"

#include "methods/SupplementAmountRuleMethods.h"

QString TSupplementAmountRuleClient::ServerClassName() const
{
    return TSupplementAmountRule::Class.toString();
}

OleVariant TSupplementAmountRuleClient::GetByAutoID(int aAutoID)
{
    return call(TSupplementAmountRule::GetByAutoID, aAutoID);
}

OleVariant TSupplementAmountRuleClient::GetVByBetweenDate(const QString& aStartDate,
                                                          const QString& aEndDate)
{
    // No shop is passed, so this read can't be narrowed to one from here; GetByDate takes one.
    return call(TSupplementAmountRule::GetVByBetweenDate, aStartDate, aEndDate);
}

OleVariant TSupplementAmountRuleClient::GetByDate(const QString& aStartDate,
                                                  const QString& aEndDate, const QString& aShopID)
{
    return call(TSupplementAmountRule::GetByDate, aStartDate, aEndDate, aShopID);
}

void TSupplementAmountRuleClient::Save(const OleVariant& aDelta, const OleVariant& aDetailDelta,
                                       int& oErrorCount, QString& oMessage)
{
    // Both deltas travel in one call, so the server method gets them together; aDelta has to come
    // before aDetailDelta.
    call(TSupplementAmountRule::Save, aDelta, aDetailDelta, oErrorCount, oMessage);
}

bool TSupplementAmountRuleClient::DeleteByAutoID(int aAutoID, QString& oMessage)
{
    // Reports with a bool and a message, not with the error count that Save uses.
    return call(TSupplementAmountRule::DeleteByAutoID, aAutoID, oMessage);
}

OleVariant TSupplementAmountRuleClient::GetSupplementAmountInfo(const QString& aStartDate,
                                                                const QString& aEndDate,
                                                                const QString& aShopID,
                                                                const QString& aUserID)
{
    return call(TSupplementAmountRule::GetSupplementAmountInfo, aStartDate, aEndDate, aShopID,
                aUserID);
}

OleVariant TSupplementAmountRuleClient::GetSupplementAmountTotalInfo(const QString& aStartDate,
                                                                     const QString& aEndDate,
                                                                     const QString& aShopID,
                                                                     const QString& aUserID)
{
    // Same four filters as GetSupplementAmountInfo, so the totals can be asked for with the
    // arguments of the listing.
    return call(TSupplementAmountRule::GetSupplementAmountTotalInfo, aStartDate, aEndDate, aShopID,
                aUserID);
}
