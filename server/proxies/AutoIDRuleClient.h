#pragma once

#include "DSProxyClient.h"

// Record keys issued by the server per table and shop.
class TAutoIDRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // Reserves aCount consecutive keys of aTable and returns the last.
    int GetNewAutoID(int aTable, int aCount);
    QString GetNewStringID(int aTable, int aCount);
    QString GetNewJoinID(const QString& pvShopID);
    QString GetNewPayID(const QString& pvShopID);
    int GetNewStringIDSByShop(int aTable, int aCount, int aType, const QString& aShopID,
                              QString& oFormat);
    // The complete key for the new row's F_ID.
    QString GetNewStringIDByShop(int aTable, const QString& aShopID);
    QString GetNewStringIDByShopRemote(int aTable, const QString& aShopID);
    QString GetNewPayListID(const QString& aShopID);
    QString GetNewArchivesId(const QString& aShopID);
    // The station never calls these five; the dataset travels as its JSON.
    OleVariant ProcessAutoID(const OleVariant& aDelta, int aTable, int aType);
    void ProcessAutoIDByDataSet(RpcJson& aDataSet, int aTable, int aType);
    void ProcessAutoIDByDataSetByShop(RpcJson& aDataSet, int aTable, int aType,
                                      const QString& aShopID);
    void ProcessUpdateIndexByDataSet(RpcJson& aDataSet, const QString& aTable);
    int GetUpdateIndexs(const QString& aTable, int aCount);
    bool GetIsDataSnapMiddleWare();
};
