/*
 * Forwards requests for talk records and talk templates to the server class that ServerClassName
 * names. Each data method hands the inherited call its descriptor from TTalkRule, followed by its
 * own arguments in the order they were declared. Nothing is checked or cached on the way, so
 * dates, ids and change sets go into the call just as the caller gave them.
 */
#include "TalkRuleClient.h"

#include "methods/TalkRuleMethods.h"

// The name comes from the same TTalkRule as the method descriptors, so class and methods stay
// matched.
QString TTalkRuleClient::ServerClassName() const
{
    return TTalkRule::Class.toString();
}

OleVariant TTalkRuleClient::GetDataByWorkerID(const QString& aWorkerID, const QString& aStartDate,
                                              const QString& aEndDate)
{
    return call(TTalkRule::GetDataByWorkerID, aWorkerID, aStartDate, aEndDate);
}

OleVariant TTalkRuleClient::GetDataByAutoID(int aAutoID)
{
    return call(TTalkRule::GetDataByAutoID, aAutoID);
}

OleVariant TTalkRuleClient::GetDataByShopID(const QString& aShopID, const QString& aStartDate,
                                            const QString& aEndDate)
{
    return call(TTalkRule::GetDataByShopID, aShopID, aStartDate, aEndDate);
}

OleVariant TTalkRuleClient::GetDataByAwoke(const QString& aShopID, int aDay)
{
    return call(TTalkRule::GetDataByAwoke, aShopID, aDay);
}

OleVariant TTalkRuleClient::GetAwokeDataByAwoke(const QString& aShopID, int aDay)
{
    return call(TTalkRule::GetAwokeDataByAwoke, aShopID, aDay);
}

bool TTalkRuleClient::DelDataByAutoID(int aAutoID)
{
    return call(TTalkRule::DelDataByAutoID, aAutoID);
}

bool TTalkRuleClient::DelDataByDate(const QString& aStartDate, const QString& aEndDate)
{
    return call(TTalkRule::DelDataByDate, aStartDate, aEndDate);
}

// Nothing is returned, so the caller has to look at oErrorCount and oMessage afterwards.
void TTalkRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TTalkRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TTalkRuleClient::GetTemplateDetailData()
{
    return call(TTalkRule::GetTemplateDetailData);
}

void TTalkRuleClient::TemplateDataSave(const OleVariant& aTemplateDetailDelta, int& oErrorCount,
                                       QString& oMessage)
{
    call(TTalkRule::TemplateDataSave, aTemplateDetailDelta, oErrorCount, oMessage);
}
