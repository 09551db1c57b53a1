/*
 * Turns calls on income and expense entries into remote calls on the server class named in
 * TAccountDetailRule. Each data method hands its arguments, unchanged and in order, to the
 * inherited call together with the matching method descriptor, and returns what comes back.
 * Nothing is checked, cached or converted here, so dates and times travel as the text the caller
 * supplies.
 */
#include "AccountDetailRuleClient.h"

#include "methods/AccountDetailRuleMethods.h"

QString TAccountDetailRuleClient::ServerClassName() const
{
    return TAccountDetailRule::Class.toString();
}

OleVariant TAccountDetailRuleClient::GetByAutoID(int aAutoID)
{
    return call(TAccountDetailRule::GetByAutoID, aAutoID);
}

OleVariant TAccountDetailRuleClient::GetVByBetweenDate(const QString& aStartDate,
                                                       const QString& aEndDate,
                                                       const QString& aShopID)
{
    return call(TAccountDetailRule::GetVByBetweenDate, aStartDate, aEndDate, aShopID);
}

void TAccountDetailRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    // There is no return value: the outcome reaches the caller through oErrorCount and oMessage,
    // which are passed on by reference.
    call(TAccountDetailRule::Save, aDelta, oErrorCount, oMessage);
}

Currency TAccountDetailRuleClient::GetAVGAmountByDate(const QString& aDate, const QString& aShopID)
{
    return call(TAccountDetailRule::GetAVGAmountByDate, aDate, aShopID);
}

Currency TAccountDetailRuleClient::GetSumAmountByAVGDate(const QString& aDate,
                                                         const QString& aShopID)
{
    return call(TAccountDetailRule::GetSumAmountByAVGDate, aDate, aShopID);
}

OleVariant TAccountDetailRuleClient::GetByID(const QString& aID)
{
    return call(TAccountDetailRule::GetByID, aID);
}

bool TAccountDetailRuleClient::DeleteByAutoID(int aAutoID, QString& oMessage)
{
    // The id goes in by value while oMessage is handed on as the caller's own variable, so a
    // result can carry text beside the bool.
    return call(TAccountDetailRule::DeleteByAutoID, aAutoID, oMessage);
}

OleVariant TAccountDetailRuleClient::GetSumByBetweenDate(const QString& aStartDate,
                                                         const QString& aEndDate,
                                                         const QString& aShopID)
{
    return call(TAccountDetailRule::GetSumByBetweenDate, aStartDate, aEndDate, aShopID);
}

OleVariant TAccountDetailRuleClient::GetAccountInfo(const QString& aStartDate,
                                                    const QString& aEndDate,
                                                    const QString& aStartTime,
                                                    const QString& aEndTime, const QString& aShopID,
                                                    const QString& aUserID)
{
    // Both dates come before both times, so the period's start is split over the first and third
    // arguments. All six are strings, and a swapped pair would still compile.
    return call(TAccountDetailRule::GetAccountInfo, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopID, aUserID);
}

OleVariant TAccountDetailRuleClient::GetAccountTotalInfo(const QString& aStartDate,
                                                         const QString& aEndDate,
                                                         const QString& aShopID,
                                                         const QString& aUserID)
{
    return call(TAccountDetailRule::GetAccountTotalInfo, aStartDate, aEndDate, aShopID, aUserID);
}
