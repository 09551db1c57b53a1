#include "CreditRuleClient.h"

#include "methods/CreditRuleMethods.h"

OleVariant TCreditRuleClient::GetByID(const QString& aID)
{
    return call(TCreditRule::GetByID, aID);
}

OleVariant TCreditRuleClient::GetVByDate(const QString& aStartDate, const QString& aEndDate,
                                         const QString& aShopID, const QString& aClientID,
                                         bool aIsOnlyShowCredit)
{
    return call(TCreditRule::GetVByDate, aStartDate, aEndDate, aShopID, aClientID,
                aIsOnlyShowCredit);
}

OleVariant TCreditRuleClient::GetVByClientID(const QString& aClientID, bool aIsOnlyShowCredit)
{
    return call(TCreditRule::GetVByClientID, aClientID, aIsOnlyShowCredit);
}

void TCreditRuleClient::Save(const OleVariant& aCreditDelta, const OleVariant& aClientDelta,
                             const OleVariant& aMoneyLogDelta, int& oErrorCount, QString& oMessage)
{
    call(TCreditRule::Save, aCreditDelta, aClientDelta, aMoneyLogDelta, oErrorCount, oMessage);
}

bool TCreditRuleClient::UpdateClearCreditDate(const QString& aID, const QString& aType,
                                              const QString& aclientId, Currency Money)
{
    return call(TCreditRule::UpdateClearCreditDate, aID, aType, aclientId, Money);
}

bool TCreditRuleClient::UpdateCancelClearCreditData(const QString& aCreditID,
                                                    const QString& aClientID, Currency aMoney,
                                                    bool aIsVIPCard)
{
    return call(TCreditRule::UpdateCancelClearCreditData, aCreditID, aClientID, aMoney, aIsVIPCard);
}

OleVariant TCreditRuleClient::GetVByCheckoutID(const QString& aCheckOutID)
{
    return call(TCreditRule::GetVByCheckoutID, aCheckOutID);
}

OleVariant TCreditRuleClient::GetCreditInfo(const QString& aStartDate, const QString& aEndDate,
                                            const QString& aStartTime, const QString& aEndTime,
                                            const QString& aShopID, const QString& aUserID)
{
    return call(TCreditRule::GetCreditInfo, aStartDate, aEndDate, aStartTime, aEndTime, aShopID,
                aUserID);
}

OleVariant TCreditRuleClient::GetCreditTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                                 const QString& aShopID, const QString& aUserID)
{
    return call(TCreditRule::GetCreditTotalInfo, aStartDate, aEndDate, aShopID, aUserID);
}

OleVariant TCreditRuleClient::GetClearCreditInfo(const QString& aStartDate, const QString& aEndDate,
                                                 const QString& aStartTime, const QString& aEndTime,
                                                 const QString& aShopID, const QString& aUserID)
{
    return call(TCreditRule::GetClearCreditInfo, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopID, aUserID);
}

OleVariant TCreditRuleClient::GetClearCreditTotalInfo(const QString& aStartDate,
                                                      const QString& aEndDate,
                                                      const QString& aShopID,
                                                      const QString& aUserID)
{
    return call(TCreditRule::GetClearCreditTotalInfo, aStartDate, aEndDate, aShopID, aUserID);
}

OleVariant TCreditRuleClient::GetGroupByShopIDByDate(const QString& aStartDate,
                                                     const QString& aEndDate)
{
    return call(TCreditRule::GetGroupByShopIDByDate, aStartDate, aEndDate);
}

QString TCreditRuleClient::ServerClassName() const
{
    return TCreditRule::Class.toString();
}
