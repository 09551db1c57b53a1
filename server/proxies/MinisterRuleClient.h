#pragma once

#include "DSProxyClient.h"

// The methods of the server class TMinisterRule that the station calls.
class TMinisterRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetMinisterDetail(const QString& aStart, const QString& aEnd, const QString& aShopID,
                                 const QString& aWorkerID);
    OleVariant GetMinisterStatistics(const QString& aStart, const QString& aEnd,
                                     const QString& aShopID, const QString& aWorkerID);
    OleVariant GetMinisterAnalysis(const QString& aStart, const QString& aEnd,
                                   const QString& aShopID, const QString& aMinisterArchiveID);
    OleVariant GetMinisterNamedStatics(const QString& aStart, const QString& aEnd,
                                       const QString& aShopID, const QString& aMinisterArchiveID);
    OleVariant GetMinisterAnalysisA(const QString& aStart, const QString& aEnd,
                                    const QString& aShopID, const QString& aMinisterArchiveID);
    OleVariant GetMinisterNamedStaticsA(const QString& aStart, const QString& aEnd,
                                        const QString& aShopID, const QString& aMinisterArchiveID);
    OleVariant GetMinisterGratistConsume(const QString& aStart, const QString& aEnd,
                                         const QString& aShopID, const QString& aMinisterArchiveID);
};
