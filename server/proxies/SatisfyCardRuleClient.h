#pragma once

#include "DSProxyClient.h"

// The methods of the server class TSatisfyCardRule that the station calls.
class TSatisfyCardRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByShopID(const QString& aShopID);
    OleVariant GetByID(const QString& aID);
    bool CheckByGoodID(const QString& aGoodID, Currency& oMoney);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    bool DeleteByID(const QString& aID, QString& oMessage);
    bool InsertIntoWorkerSatisfied(const QString& aConsumeWorkerID, Currency aMoney,
                                   QString& oMessage);
    bool CheckByConsumeWorkerID(const QString& aConsumeWorkerID);
    bool UpdateWorkerSatisfied(const QString& aConsumeWorkerID, Currency aMoney, QString& oMessage);
    int CreditByScan(const QString& aConsumeWorkerID, const QString& aWorkerID, QString& oGoodsID,
                     QString& oMessage);
};
