#pragma once

#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QFuture>
#include <QString>

// One worker's departure: the record, and the worker row it changes (state "离职", card
// and attendance number freed, the number prefixed so that it can be given again), saved
// together in one call.
class TWorkerDimissionLogic
{
public:
    TWorkerDimissionLogic();

    // The workers to choose from (without the three choice rows), those of the station's
    // shop only when aAllShops is false.
    void LoadWorkers(bool aAllShops);
    // A departure by key; a negative key starts a new one (today, by the logged-in user).
    void Open(int aAutoID);
    bool IsNew() const { return m_new; }

    // The chosen worker's row in cdsSelectWorker, by his number; false when none.
    bool FindWorker(const QString& aWorkerNumber);

    // The number a departing worker gets: the prefix before his number, once more for every
    // worker who has that number already (L001, LL001, ...).
    QString DimissionNumber(const QString& aPrefix, const QString& aWorkerNumber) const;

    struct Entry
    {
        QString workerNumber;
        QString prefix;
        QString type;
        QDate date;
        QString reason;
        QString remark;
    };
    enum class Outcome
    {
        Saved,
        Refused,      // a check of the station's (oMessage)
        ServerRefused // the server's text in oMessage
    };
    // The checks, then one save of the departure and the worker row.
    Outcome Save(const Entry& aEntry, bool aMayOtherShops, QString& oMessage);
    // The number the worker had after the save (prefixed for a new departure).
    QString SavedNumber() const { return m_savedNumber; }

    TClientDataSet cdsDimission;
    TClientDataSet cdsSelectWorker;

private:
    bool m_new = false;
    QString m_savedNumber;
};

// Tells the online worker platform at aUrl that the worker left ("tenantId", "workerId")
// on a background task, bounded by the HTTP client's time limit. The future holds the text
// to show: "员工平台离职成功" or "员工平台离职失败:" + address + " " + the answer.
QFuture<QString> NotifyWorkerPlatformQuit(const QString& aUrl, const QString& aTenantId,
                                          const QString& aWorkerNumber);

// The departures dated between the two texts ("yyyy-MM-dd"), with the worker's number and
// name and the type's name.
OleVariant WorkerDimissionsBetween(const QString& aStart, const QString& aEnd);
// Deletes a departure record; the worker stays as the departure left him.
bool DeleteWorkerDimission(int aAutoID, QString& oMessage);
