#pragma once

#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// "职员综合信息查询": one worker's record and his history in a date range, read only. Every
// panel is asked for by the worker's archive number.
class TWorkerSelectAllLogic
{
public:
    TWorkerSelectAllLogic();

    // The worker by the number users type (his archive number from the shared worker
    // cache); false when there is none.
    bool FindByNumber(const QString& aWorkerNumber);
    // The worker by archive number; false when there is none.
    bool FindByArchive(const QString& aArchivesID);
    bool HasWorker() { return cdsWorker.Active() && !cdsWorker.IsEmpty(); }
    QString ArchivesID() const { return m_archive; }

    // The panels in their order: leave, transfers, training, rewards, performance; with
    // aAll the expenses and talks too. The dates are sent as "yyyy-MM-dd".
    void LoadPanels(const QDate& aStart, const QDate& aEnd, bool aAll);
    // "过滤不计算请假的记录": only the leaves that count.
    void FilterLeave(bool aOnlyCounted);

    // Seniority in months ("工龄(月)") up to aEnd by the shop's seniority mode, the end moved
    // back by the worker's leave days (shared leave view, may be null) when the shop counts
    // leave; 0 without a start of work.
    int SeniorityMonths(const QDateTime& aEnd, TClientDataSet* aLeaves);

    // The headship's name of the worker (looked up in the headship list).
    QString HeadshipName();

    TClientDataSet cdsWorker;
    TClientDataSet cdsHeadship;
    TClientDataSet cdsLeave;
    TClientDataSet cdsRedeploy;
    TClientDataSet cdsStudy;
    TClientDataSet cdsHortative;
    TClientDataSet cdsConsume;
    TClientDataSet cdsExpenses;
    TClientDataSet cdsTalk;

private:
    bool take(const OleVariant& aRows);
    QString m_archive;
};
