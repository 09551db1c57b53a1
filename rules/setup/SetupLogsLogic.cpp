#include "SetupLogsLogic.h"

#include "proxies/ReceiveRuleClient.h"
#include "proxies/ReportPrintRuleClient.h"

using namespace Qt::StringLiterals;

namespace SetupLogs {

QString DateText(const QDate& aDate)
{
    return aDate.toString(u"yyyy-MM-dd"_s);
}

TDeletedBusiness LoadDeletedBusiness(const QString& aShops, const QDate& aStart, const QDate& aEnd)
{
    TReceiveRuleClient receives;
    const QString start = DateText(aStart);
    const QString end = DateText(aEnd);
    TDeletedBusiness d;
    d.Checkouts = receives.GetBuckupBusinessDataCheckout(aShops, start, end);
    d.Receives = receives.GetBuckupBusinessDataReceive(aShops, start, end);
    d.Consumes = receives.GetBuckupBusinessDataConsume(aShops, start, end);
    d.ConsumeWorkers = receives.GetBuckupBusinessDataConsumeWorker(aShops, start, end);
    return d;
}

TPrintLog LoadPrintLog(const QString& aShops, const QString& aSearch, const QDate& aStart,
                       const QDate& aEnd)
{
    TReportPrintRuleClient prints;
    const QString start = DateText(aStart);
    const QString end = DateText(aEnd.addDays(1));
    const QString search = aSearch.trimmed();
    return {prints.GetDataByAnyID(aShops, search, start, end),
            prints.GetDetailDataByAnyID(aShops, search, start, end)};
}

} // namespace SetupLogs
