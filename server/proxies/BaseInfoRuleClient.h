/*
 * Declares typed calls that reach many small tables through one kind number, plus a pair for the
 * list of tables itself.
 */
#pragma once

#include "DSProxyClient.h"

// The small look-up tables, read and saved by kind number (TBaseInfoType).
class TBaseInfoRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(int aType, bool aIsReGet, bool aIfAll);
    // Differs from GetAll only by the shop at the end; the two flags are neighbouring bools, so
    // mind their order.
    OleVariant GetAllByShopID(int aType, bool aIsReGet, bool aIfAll, const QString& aShopID);
    void Save(int aType, const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetBaseTableList();
    void SaveBaseTableList(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    void GetProcedure(const QString& aTableName, const QString& aPrimaryName,
                      const QString& aOldkey, const QString& aNewKey);
};
