#pragma once

#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QString>

// One worker's transfer to another shop, department, duty and number. The transfer row and
// the worker's own record are two server calls: when the second fails the transfer stays
// saved and the worker update is offered again (RetryWorkerUpdate) until it goes through.
class TWorkerRedeployLogic
{
public:
    TWorkerRedeployLogic();

    // A transfer by key with the shops and headships to choose from; a negative key starts
    // a new one (today, by the logged-in user).
    void Open(int aAutoID);
    bool IsNew() const { return m_new; }

    enum class WorkerCheck
    {
        Found,
        Unknown, // "您输入的职员不存在,请检查!"
        Left     // "您输入的职员已离职!", then the same as Unknown
    };
    // The worker typed by number: fills the row's shop, archive number and duty from him.
    WorkerCheck CheckWorker(const QString& aWorkerNumber);
    // The name of the worker the last check found.
    QString WorkerName() const { return m_workerName; }

    struct Entry
    {
        QString workerNumber;
        QDate date;
        QString shop;
        QString dept;
        QString newShop;
        QString newDept;
        QString newNumber;
        QString duty; // a headship's name
        QString remark;
    };
    enum class Outcome
    {
        Saved,
        Refused,       // a check of the station's: oMessage, oFocus names the box
        ServerRefused, // the transfer was not stored: the server's text in oMessage
        WorkerNotMoved // the transfer is stored, the worker record not: the server's text
    };
    Outcome Save(const Entry& aEntry, QString& oMessage, QString& oFocus);
    // After WorkerNotMoved: the worker's new number, shop and headship once more.
    bool HasPendingWorkerUpdate() const { return m_pendingWorker; }
    bool RetryWorkerUpdate(QString& oMessage);

    TClientDataSet cdsWorkerRedeploy;
    TClientDataSet cdsShop;
    TClientDataSet cdsHeadShip;
    // Every worker, for the number look-ups.
    TClientDataSet cdsSelectWorker;

private:
    bool updateRedeployedWorker(QString& oMessage);

    bool m_new = false;
    bool m_pendingWorker = false;
    QString m_workerName;
};

// The transfers dated between the two texts ("yyyy-MM-dd") of the quoted shop list.
OleVariant WorkerRedeploysBetween(const QString& aStart, const QString& aEnd,
                                  const QString& aShops);
bool DeleteWorkerRedeploy(int aAutoID, QString& oMessage);
