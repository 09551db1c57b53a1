#include "CustomBrowseRuleClient.h"

#include "methods/CustomBrowseRuleMethods.h"

QString TCustomBrowseRuleClient::ServerClassName() const
{
    return TCustomBrowseRule::Class.toString();
}

OleVariant TCustomBrowseRuleClient::GetData(const QString& aStartDate, const QString& aEndDate,
                                            const QString& aSelectSql, bool aIsFilterDate)
{
    return call(TCustomBrowseRule::GetData, aStartDate, aEndDate, aSelectSql, aIsFilterDate);
}

void TCustomBrowseRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TCustomBrowseRule::Save, aDelta, oErrorCount, oMessage);
}
