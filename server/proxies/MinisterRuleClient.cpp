#include "MinisterRuleClient.h"

#include "methods/MinisterRuleMethods.h"

QString TMinisterRuleClient::ServerClassName() const
{
    return TMinisterRule::Class.toString();
}

OleVariant TMinisterRuleClient::GetMinisterDetail(const QString& aStart, const QString& aEnd,
                                                  const QString& aShopID, const QString& aWorkerID)
{
    return call(TMinisterRule::GetMinisterDetail, aStart, aEnd, aShopID, aWorkerID);
}

OleVariant TMinisterRuleClient::GetMinisterStatistics(const QString& aStart, const QString& aEnd,
                                                      const QString& aShopID,
                                                      const QString& aWorkerID)
{
    return call(TMinisterRule::GetMinisterStatistics, aStart, aEnd, aShopID, aWorkerID);
}

OleVariant TMinisterRuleClient::GetMinisterAnalysis(const QString& aStart, const QString& aEnd,
                                                    const QString& aShopID,
                                                    const QString& aMinisterArchiveID)
{
    return call(TMinisterRule::GetMinisterAnalysis, aStart, aEnd, aShopID, aMinisterArchiveID);
}

OleVariant TMinisterRuleClient::GetMinisterNamedStatics(const QString& aStart, const QString& aEnd,
                                                        const QString& aShopID,
                                                        const QString& aMinisterArchiveID)
{
    return call(TMinisterRule::GetMinisterNamedStatics, aStart, aEnd, aShopID, aMinisterArchiveID);
}

OleVariant TMinisterRuleClient::GetMinisterAnalysisA(const QString& aStart, const QString& aEnd,
                                                     const QString& aShopID,
                                                     const QString& aMinisterArchiveID)
{
    return call(TMinisterRule::GetMinisterAnalysisA, aStart, aEnd, aShopID, aMinisterArchiveID);
}

OleVariant TMinisterRuleClient::GetMinisterNamedStaticsA(const QString& aStart, const QString& aEnd,
                                                         const QString& aShopID,
                                                         const QString& aMinisterArchiveID)
{
    return call(TMinisterRule::GetMinisterNamedStaticsA, aStart, aEnd, aShopID, aMinisterArchiveID);
}

OleVariant TMinisterRuleClient::GetMinisterGratistConsume(const QString& aStart,
                                                          const QString& aEnd,
                                                          const QString& aShopID,
                                                          const QString& aMinisterArchiveID)
{
    return call(TMinisterRule::GetMinisterGratistConsume, aStart, aEnd, aShopID,
                aMinisterArchiveID);
}
