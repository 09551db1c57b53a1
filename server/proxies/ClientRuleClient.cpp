#include "ClientRuleClient.h"

#include "methods/ClientRuleMethods.h"

OleVariant TClientRuleClient::GetAllCabinetByShopId(const QString& aShopId)
{
    return call(TClientRule::GetAllCabinetByShopId, aShopId);
}

OleVariant TClientRuleClient::GetCancostmoneyByID(const QString& aID)
{
    return call(TClientRule::GetCancostmoneyByID, aID);
}

OleVariant TClientRuleClient::GetByID(const QString& aID)
{
    return call(TClientRule::GetByID, aID);
}

OleVariant TClientRuleClient::GetMemberByTimeByID(const QString& aID)
{
    return call(TClientRule::GetMemberByTimeByID, aID);
}

OleVariant TClientRuleClient::GetMonthFeeDataByShopID(const QString& aShopID)
{
    return call(TClientRule::GetMonthFeeDataByShopID, aShopID);
}

QString TClientRuleClient::ServerClassName() const
{
    return TClientRule::Class.toString();
}

int TClientRuleClient::GetAWokeVBirthDayAwokeCount(const QString& aStartMmDd,
                                                   const QString& aEndMmDd,
                                                   const QString& aLunaryStartMmDd,
                                                   const QString& aLunaryEndMmDd,
                                                   const QString& aShopID)
{
    return call(TClientRule::GetAWokeVBirthDayAwokeCount, aStartMmDd, aEndMmDd, aLunaryStartMmDd,
                aLunaryEndMmDd, aShopID);
}

int TClientRuleClient::GetRizivNotComeDaysByClientCount(const QString& aLastStartDate,
                                                        const QString& aLastEndDate,
                                                        const QString& aShopID)
{
    return call(TClientRule::GetRizivNotComeDaysByClientCount, aLastStartDate, aLastEndDate,
                aShopID);
}

OleVariant TClientRuleClient::GetAwokeClientMaturebyDate(const QString& aStartDate,
                                                         const QString& aEndDate)
{
    return call(TClientRule::GetAwokeClientMaturebyDate, aStartDate, aEndDate);
}

OleVariant TClientRuleClient::GetAwokeCommemoratebyDate(const QString& aStartDate,
                                                        const QString& aEndDate)
{
    return call(TClientRule::GetAwokeCommemoratebyDate, aStartDate, aEndDate);
}

OleVariant TClientRuleClient::GetAwokeVByBetweenDate(const QString& aShopId,
                                                     const QString& aStartDate,
                                                     const QString& aEndDate, int aConsumeCount)
{
    return call(TClientRule::GetAwokeVByBetweenDate, aShopId, aStartDate, aEndDate, aConsumeCount);
}
