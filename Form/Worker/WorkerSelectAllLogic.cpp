/*
 * Finds one worker and loads his history for the query window. Both searches end in take, which
 * fills cdsWorker and keeps the archive number in m_archive; LoadPanels uses that number as the
 * key of its queries, so a search must come first. FilterLeave, SeniorityMonths and HeadshipName
 * then work on rows already loaded, without a further query.
 */
#include "WorkerSelectAllLogic.h"

#include "AttendanceReports.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ExpensesRuleClient.h"
#include "proxies/HortativeRuleClient.h"
#include "proxies/TalkRuleClient.h"
#include "proxies/WorkerLeaveRuleClient.h"
#include "proxies/WorkerRedeployRuleClient.h"
#include "proxies/WorkerRuleClient.h"
#include "proxies/WorkerStudyRuleClient.h"

using namespace Qt::StringLiterals;

namespace worker_select_all_logic {

// Filtering is switched off before the new rows come in, so a filter set for the former worker
// does not hide any of them.
void wsaLoad(TClientDataSet& aTarget, const OleVariant& aRows)
{
    aTarget.SetFiltered(false);
    aTarget.Close();
    aTarget.SetData(aRows);
}

} // namespace worker_select_all_logic

TWorkerSelectAllLogic::TWorkerSelectAllLogic()
    : cdsWorker(u"cdsWorker"_s), cdsHeadship(u"cdsHeadship"_s), cdsLeave(u"cdsWorkerLeave"_s),
      cdsRedeploy(u"cdsWorkerRedeploy"_s), cdsStudy(u"cdsWorkerStudy"_s),
      cdsHortative(u"cdsHortative"_s), cdsConsume(u"cdsConsume"_s), cdsExpenses(u"cdsExpenses"_s),
      cdsTalk(u"cdsTalk"_s)
{
    // Loaded once per object; HeadshipName searches this list and never fetches it again.
    cdsHeadship.SetData(TBaseInfoRuleClient().GetAll(2, false, false));
}

// Keeps cdsWorker and m_archive in step: an empty answer clears the archive number, so no later
// load runs with the former worker's.
bool TWorkerSelectAllLogic::take(const OleVariant& aRows)
{
    worker_select_all_logic::wsaLoad(cdsWorker, aRows);
    if (cdsWorker.IsEmpty()) {
        m_archive.clear();
        return false;
    }
    m_archive = cdsWorker.FieldByName(u"F_ARCHIVESID")->AsString();
    return true;
}

bool TWorkerSelectAllLogic::FindByNumber(const QString& aWorkerNumber)
{
    const QString archive = GetArchivesIDByWorkerID(aWorkerNumber.trimmed());
    if (archive.isEmpty()) {
        // An unknown number goes through take as well, to drop the former worker.
        take(OleVariant());
        return false;
    }
    return take(TWorkerRuleClient().GetByID(archive));
}

bool TWorkerSelectAllLogic::FindByArchive(const QString& aArchivesID)
{
    return take(TWorkerRuleClient().GetByArchivesId(aArchivesID.trimmed()));
}

void TWorkerSelectAllLogic::LoadPanels(const QDate& aStart, const QDate& aEnd, bool aAll)
{
    using worker_select_all_logic::wsaLoad;
    const QString from = aStart.toString(u"yyyy-MM-dd"_s);
    const QString to = aEnd.toString(u"yyyy-MM-dd"_s);
    const QString w = m_archive;
    wsaLoad(cdsLeave, TWorkerLeaveRuleClient().GetByWorkerIDAndDate(w, from, to));
    wsaLoad(cdsRedeploy, TWorkerRedeployRuleClient().GetByArchivesIdAndDate(w, from, to));
    wsaLoad(cdsStudy, TWorkerStudyRuleClient().GetVByWorkerIDAndDate(w, from, to));
    wsaLoad(cdsHortative, THortativeRuleClient().GetVByWorkerIDAndDate(w, from, to));
    wsaLoad(cdsConsume, TConsumeRuleClient().GetVByWorkerIDAndDate(w, from, to));
    if (aAll) {
        wsaLoad(cdsExpenses, TExpensesRuleClient().GetDataByWorkerID(w, from, to));
        wsaLoad(cdsTalk, TTalkRuleClient().GetDataByWorkerID(w, from, to));
    } else {
        // Another worker's expenses and talks must not stay beside this one's record.
        cdsExpenses.Close();
        cdsTalk.Close();
    }
}

void TWorkerSelectAllLogic::FilterLeave(bool aOnlyCounted)
{
    if (!cdsLeave.Active())
        return;
    // When on, only rows with F_ISLEAVE 1 remain; when off, the expression is emptied and
    // filtering stops.
    cdsLeave.SetFilter(aOnlyCounted ? u"F_ISLEAVE = 1"_s : QString());
    cdsLeave.SetFiltered(aOnlyCounted);
}

int TWorkerSelectAllLogic::SeniorityMonths(const QDateTime& aEnd, TClientDataSet* aLeaves)
{
    if (!HasWorker())
        return 0;
    const TField* start = cdsWorker.FindField(u"F_STARTWORKINGDATE");
    if (!start || start->IsNull())
        return 0;
    // Stays 0 when the parameter is off, the leave list is closed or it holds no row for the
    // worker's number; seniority is then reckoned without leave days.
    double leaveDays = 0;
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    if (p.SycIsUseLeaveDay && aLeaves && aLeaves->Active()) {
        TClientDataSet leaves;
        // The search runs in a clone, so the caller's list keeps its current row.
        leaves.CloneCursor(aLeaves, false);
        const QString number = cdsWorker.FieldByName(u"F_ID")->AsString();
        if (leaves.Locate(u"F_WORKERID"_s, OleVariant(number)))
            leaveDays = leaves.FieldByName(u"F_DAYCONT")->AsFloat();
    }
    return TAttendance::SeniorityMonths(start->AsDateTime().date(), aEnd, p.SycCalMode,
                                        p.SycCalHalfMonthDay, leaveDays);
}

QString TWorkerSelectAllLogic::HeadshipName()
{
    if (!HasWorker() || !cdsHeadship.Active())
        return {};
    const QString id = cdsWorker.FieldByName(u"F_HEADSHIPID")->AsString();
    // An id that is not in the list gives an empty text.
    return cdsHeadship.Locate(u"F_ID"_s, OleVariant(id))
               ? cdsHeadship.FieldByName(u"F_NAME")->AsString()
               : QString();
}
