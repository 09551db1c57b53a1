#pragma once

#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QString>

// A worker's training record "职员进修学习". A record that travels to other databases (its
// F_TRANSMITGROUP is set) is journalled when it changes or goes, with the journal rows in
// the same server call as the change, so an upload never misses one.
class TWorkerStudyLogic
{
public:
    // The workers to choose from (without the three choice rows), those of the station's
    // shop only when aAllShops is false.
    void LoadWorkers(bool aAllShops);
    // A record by key; a negative key starts a new one (today, by the logged-in user).
    void Open(int aAutoID);
    bool IsNew() const { return m_new; }

    // The worker typed by number: the record takes his archive number; false when he is not
    // among the workers to choose from.
    bool SetWorker(const QString& aWorkerNumber);
    // The number and name of the record's worker; empty when none.
    QString WorkerNumber() const;
    QString WorkerName() const;

    struct Entry
    {
        QDate date;
        QString content;
        QString remark;
    };
    // True when saved (or nothing changed); else the server's text in oMessage.
    bool Save(const Entry& aEntry, QString& oMessage);

    TClientDataSet cdsWorkerStudy;
    TClientDataSet cdsSelectWorker;

private:
    bool locateArchive(const QString& aArchivesID) const;

    bool m_new = false;
};

// The records dated between the two texts ("yyyy-MM-dd") of the quoted shop list, with the
// workers' numbers, names, phones and headships.
OleVariant WorkerStudiesBetween(const QString& aStart, const QString& aEnd, const QString& aShops);
// Deletes a record; aJournalled (its F_TRANSMITGROUP is set) sends the deletion's journal row
// with it while the installation journals.
bool DeleteWorkerStudy(int aAutoID, bool aJournalled, QString& oMessage);
