#pragma once

#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QString>

// The important dates of one worker, as the editor keeps them: a new date gets its key at
// its first save and keeps it when the save fails, so the next save sends the same row.
class TWorkerCommemorateLogic
{
public:
    // The worker's dates (aArchivesID: his archive number).
    void Load(const QString& aArchivesID);

    // Starts a new date; false when one is being added already.
    bool StartNew();
    bool Adding() const { return m_adding; }

    struct Entry
    {
        QString name;
        QDate date;
        QString message;
        QString remark;
    };
    // Puts the entry into the new row (keyed now) or the current one and sends the changes.
    // False with the reason in oMessage: "名称为必填项！" (nothing sent) or the server's text.
    bool Save(const Entry& aEntry, const QString& aShopID, QString& oMessage, bool& oRefused);
    // Deletes the current date on the server; false with the server's text.
    bool DeleteCurrent(QString& oMessage);

    QString ArchivesID() const { return m_archives; }

    TClientDataSet cdsCommemorate;

private:
    QString m_archives;
    bool m_adding = false;
};

// The important dates of the chosen shops' workers in a date range, for the alert list.
OleVariant WorkerCommemoratesBetween(const QDate& aStart, const QDate& aEnd, const QString& aShops);
