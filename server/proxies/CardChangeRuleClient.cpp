#include "CardChangeRuleClient.h"

#include "methods/CardChangeRuleMethods.h"

QString TCardChangeRuleClient::ServerClassName() const
{
    return TCardChangeRule::Class.toString();
}

OleVariant TCardChangeRuleClient::GetAwokeBetweenDate(const QString& aStartDate,
                                                      const QString& aEndDate, int aDay,
                                                      const QString& aShopId)
{
    return call(TCardChangeRule::GetAwokeBetweenDate, aStartDate, aEndDate, aDay, aShopId);
}

OleVariant TCardChangeRuleClient::GetBetweenDate(const QString& aStartDate, const QString& aEndDate,
                                                 const QString& aShopId)
{
    return call(TCardChangeRule::GetBetweenDate, aStartDate, aEndDate, aShopId);
}

OleVariant TCardChangeRuleClient::GetByAutoID(int aAutoID)
{
    return call(TCardChangeRule::GetByAutoID, aAutoID);
}

void TCardChangeRuleClient::Save(const OleVariant& aAllData, int& oErrorCount, QString& oMessage)
{
    call(TCardChangeRule::Save, aAllData, oErrorCount, oMessage);
}

OleVariant TCardChangeRuleClient::GetCardChangeByClient(const QString& aStartDate,
                                                        const QString& aEndDate,
                                                        const QString& aClientID)
{
    return call(TCardChangeRule::GetCardChangeByClient, aStartDate, aEndDate, aClientID);
}

OleVariant TCardChangeRuleClient::GetCardChangeInfo(const QString& aStartDate,
                                                    const QString& aEndDate,
                                                    const QString& aStartTime,
                                                    const QString& aEndTime, const QString& aShopID)
{
    return call(TCardChangeRule::GetCardChangeInfo, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopID);
}

OleVariant TCardChangeRuleClient::GetCardChangeTotalInfo(const QString& aStartDate,
                                                         const QString& aEndDate,
                                                         const QString& aShopID)
{
    return call(TCardChangeRule::GetCardChangeTotalInfo, aStartDate, aEndDate, aShopID);
}

OleVariant TCardChangeRuleClient::GetGroupByShopIDByDate(const QString& aStartDate,
                                                         const QString& aEndDate)
{
    return call(TCardChangeRule::GetGroupByShopIDByDate, aStartDate, aEndDate);
}

void TCardChangeRuleClient::SaveAndModifyClient(const OleVariant& aAllData,
                                                const QString& aUpdateOldID,
                                                const QString& aUpdateNewId, int& oErrorCount,
                                                QString& oMessage)
{
    call(TCardChangeRule::SaveAndModifyClient, aAllData, aUpdateOldID, aUpdateNewId, oErrorCount,
         oMessage);
}
