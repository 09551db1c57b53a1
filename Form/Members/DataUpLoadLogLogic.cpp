#include "DataUpLoadLogLogic.h"

#include "proxies/DataUploadLogRuleClient.h"

OleVariant TDataUpLoadLogLogic::Rows(const QString& aStart, const QString& aEnd,
                                     const QString& aShops)
{
    return TDataUploadLogRuleClient().GetAllByTime(aStart, aEnd, aShops);
}
