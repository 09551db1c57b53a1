#pragma once

#include "RecordFormLogic.h"
#include "dataset/ClientDataSet.h"

#include <QDate>

// "员工上班考勤延时调整": one start delay, new or stored. The worker is typed by his number
// and kept by his archive number; one delay per worker and date (the server holds to it as
// well); the minutes follow the normal time and the clocking.
class TAttenDanceDeferLogic
{
public:
    TClientDataSet cdsAttedDanceDefer{QStringLiteral("cdsAttedDanceDefer")};
    // The delays already stored for a worker and date (the duplicate check).
    TClientDataSet cdsAttedDanceDeferTem{QStringLiteral("cdsAttedDanceDeferTem")};

    // The delay to edit; empty starts a new one ("-10000", the user, 0 minutes, today).
    void SetID(const QString& aID);
    QString ID() const { return m_id; }
    // A worker (archive number) put into the delay.
    void SetWorkerID(const QString& aArchivesID);
    // The worker number shown for the delay's worker; empty when unknown.
    QString WorkerText() const;
    // The minutes from "正常时间" to "考勤时间" once both are filled.
    void UpdateMinutes();

    // Leaving the worker edit: empty when the worker may be taken (and is put into the
    // delay), else the refusal ("【员工:…】已经离职！" / "【员工:…】不存在！").
    QString TakeWorker(const QString& aWorkerText);

    enum class TStep
    {
        AskWorker, // "请输入员工工号！"
        AskDate,   // "请输入延时时间！"
        Stopped,   // a duplicate was found (and answered)
        Refused,   // "保存数据出错！ 请检查：" + the server's message
        Nothing,   // nothing to send
        Saved,
    };
    // "保存(&S)" with the worker edit's text.
    TStep Save(const QString& aWorkerText);

    // The list window's reads and deletion: the delays of the delay dates from aStart to
    // aEnd ("yyyy-MM-dd"), of the quoted shops' workers and of the worker typed.
    static OleVariant ListOf(const QString& aStart, const QString& aEnd, const QString& aShops,
                             const QString& aWorker);
    static bool Delete(const QString& aID, QString& oMessage);

private:
    bool editing() const;
    QString m_id;
    QString m_loadedWorker;
    QDate m_loadedDate;
};
