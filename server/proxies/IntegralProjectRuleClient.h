#pragma once

#include "DSProxyClient.h"

// The points scheme.
class TIntegralProjectRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The points scheme row.
    OleVariant GetAll(bool aIsReGet);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // Which checkouts earn points: "0" all, "1" all but the stored-value card.
    QString GetIntegralType();
    // A point per this many yuan spent; 0 earns none.
    Currency GetIntegralMoney();
    // Whether points are whole numbers.
    bool GetIntegralMod();
    // This many points are worth one yuan.
    Currency GetIntegralToMoney();
    // The introducer's percentage of the points, the first time and after.
    Currency GetIntroducerFirstBonusRate();
    Currency GetIntroducerBonusRate();
    // A point per this many yuan recharged.
    Currency GetIntegralSupplementMoney();
};
