#pragma once

#include "DSProxyClient.h"

// The scripted commission rules: the function row per shop and the script variables.
class TCalMoneyRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // Not supported: no caller.
    OleVariant GetParameterDataByShopID(const QString& aShopID, const QString& aType);
    // The shop's function row for the setup window.
    OleVariant GetFunctionDataByShopID(const QString& aShopID, const QString& aType);
    // Not supported: no caller.
    OleVariant GetClassDataByShopID(const QString& aShopID, const QString& aType);
    // The shop's function row the scripts run with.
    OleVariant GetFunctionDataForRun(const QString& aShopID);
    // The script variables.
    OleVariant GetParameterListData();
    // The change set of script variables.
    void SaveParameterList(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // A save-all change set holding the function row's delta.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
