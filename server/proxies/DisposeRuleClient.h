#pragma once

#include "DSProxyClient.h"

// The methods of the server class TDisposeRule (the shift roster) that the station calls.
class TDisposeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetCurDayNOScheduleData(const QString& aShopID);
    OleVariant GetByMonth(TDateTime aMonth, const QString& aShopId);
    OleVariant GetCustomByDateOnlyNewest(const QString& aDate, const QString& aShopID);
};
