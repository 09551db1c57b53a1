#pragma once

#include "DSProxyClient.h"

// The methods of the server class TClientRule that the station calls.
class TClientRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAllCabinetByShopId(const QString& aShopId);
    // The member's F_NAME, F_MOVETEL and F_CANCOSTMONEY; no row for an unknown member.
    OleVariant GetCancostmoneyByID(const QString& aID);
    OleVariant GetByID(const QString& aID);
    OleVariant GetMemberByTimeByID(const QString& aID);
    OleVariant GetMonthFeeDataByShopID(const QString& aShopID);
};
