/*
 * Starts and stops the server's member statistics and keeps a journal of the runs. The window
 * calls JournalStart and then gives RunStatistics to a background task with the map made by
 * TaskParams; JournalEnd follows when the run finishes without a failure. Journal reads back the
 * rows that the two journal calls wrote, finding them by the shared operation name.
 */
#include "ClientUsedStatLogic.h"

#include "ReminderLogic.h"

#include "BackgroundTask.h"
#include "ConnectionPool.h"
#include "DataSetRoutines.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "datamodules/BaseDSSMUnt.h"
#include "journal/KivLog.h"
#include "proxies/ClientUsedStatRuleClient.h"
#include "proxies/DataUploadLogRuleClient.h"

using namespace Qt::StringLiterals;

namespace client_used_stat_logic {
namespace {

const QString kUsedStatTable = u"T_CLIENTUSEDSTATGOODS"_s;

void cusSaveJournal(const QString& aRemark)
{
    TKivLog::Start();
    const OleVariant delta = TKivLog::GetDataUploadLog(kUsedStatTable, QString(),
                                                       TClientUsedStatLogic::Operation(), aRemark);
    // No delta means there is no row to save.
    if (delta.isNull())
        return;
    int errors = 0;
    QString message;
    // Save can fail by returning an error count or by throwing; the catch turns the second into
    // the first. Either way the failure is only logged, so it cannot hold up the statistics.
    try {
        TDataUploadLogRuleClient().Save(delta, errors, message);
    } catch (const std::exception& e) {
        message = exceptionMessage(e);
        errors = 1;
    }
    if (errors != 0)
        TKivLogger::Log(SynLogLevel::sllError, u"会员统计日志保存失败: "_s + message);
}

} // namespace
} // namespace client_used_stat_logic

using namespace client_used_stat_logic;

const QString& TClientUsedStatLogic::Operation()
{
    // The same text is written into new rows and used to search for them, so changing it would
    // hide the rows already stored.
    static const QString operation = u"会员统计"_s;
    return operation;
}

QString TClientUsedStatLogic::TeaTypes(const QString& aDefaultTeaType)
{
    return TReminderLogic::QuotedList(aDefaultTeaType);
}

QString TClientUsedStatLogic::HeadshipIDs()
{
    return GetRecommendHeadshipIDs(BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr);
}

void TClientUsedStatLogic::JournalStart(const QDate& aStart, const QDate& aEnd)
{
    cusSaveJournal(u"会员数据统计开始,起始日期为:"_s + aStart.toString(u"yyyy-MM-dd"_s) + u"->"_s +
                   aEnd.toString(u"yyyy-MM-dd"_s));
}

void TClientUsedStatLogic::JournalEnd()
{
    cusSaveJournal(u"会员数据统计结束"_s);
}

OleVariant TClientUsedStatLogic::Journal(const QDate& aStart, const QDate& aEnd,
                                         const QString& aShopID)
{
    // The end is sent one day later: a period up to 2024-05-31 asks up to 2024-06-01, so that
    // entries made during the last day are not cut off at its midnight.
    return TDataUploadLogRuleClient().GetAllByOperation(
        Operation(), aStart.toString(u"yyyy-MM-dd"_s), aEnd.addDays(1).toString(u"yyyy-MM-dd"_s),
        aShopID);
}

QVariantMap TClientUsedStatLogic::TaskParams(const QString& aShopID, const QDate& aStart,
                                             const QDate& aEnd, const QString& aTeaTypes,
                                             const QString& aHeadships)
{
    // RunStatistics reads these same keys. The dates go as yyyy-MM-dd text because the server call
    // takes strings.
    QVariantMap params;
    params.insert(u"ShopID"_s, aShopID);
    params.insert(u"StartDate"_s, aStart.toString(u"yyyy-MM-dd"_s));
    params.insert(u"EndDate"_s, aEnd.toString(u"yyyy-MM-dd"_s));
    params.insert(u"TeaTypes"_s, aTeaTypes);
    params.insert(u"Headships"_s, aHeadships);
    return params;
}

void TClientUsedStatLogic::RunStatistics(TTaskContext& aContext)
{
    aContext.post(Start, u"START"_s);
    try {
        // The run holds its connection until the server is done: one of its own, so that
        // the desk's other calls keep the pool's places.
        std::unique_ptr<RpcClient> own = GetConnectionPool().OwnConnection();
        // The proxy works on a plain pointer, so own must outlive this call. If the call throws,
        // close is skipped and the unique_ptr releases the connection.
        TClientUsedStatRuleClient(own.get()).Start(
            aContext.param(u"ShopID"_s).toString(), aContext.param(u"StartDate"_s).toString(),
            aContext.param(u"EndDate"_s).toString(), aContext.param(u"TeaTypes"_s).toString(),
            aContext.param(u"Headships"_s).toString());
        own->close();
    } catch (const std::exception& e) {
        // A failure is posted before the finish, which lets the window leave out the end row.
        aContext.post(Failure, QString(u"TClientUsedStaTForm.ClientUsedStatRule.Start - "_s +
                                       exceptionMessage(e)));
    }
    // The finish is posted after a failed run as well, as the window relies on it to reload the
    // list.
    aContext.post(Finish, u"FINISH"_s);
}

void TClientUsedStatLogic::Stop()
{
    // This call does not use the run's own connection, which is still occupied by Start.
    TClientUsedStatRuleClient().Stop();
}
