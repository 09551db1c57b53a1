#pragma once

#include "QueueRotation.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class Store;

// The rotation's rows and facts as the database holds them, for the handlers
// of the queue (docs/station/queue-rotation.md). Every writer works inside one
// StoreTransaction of its caller and takes the shop's queue lock first.
namespace WorkerQueueStore {

// Serialises the writers of one shop's queue (a row lock on PostgreSQL; the
// write lock on SQLite is the file's).
void lockShop(Store& store, const QString& shop);
// Serialises the saves that place these technicians (ids in order) until the caller's
// transaction ends: a lock per technician on PostgreSQL, taken after any queue lock of the
// transaction; on SQLite the file's write lock does it.
void lockTechnicians(Store& store, const QStringList& workers);

QList<QueueRotation::Row> shopRows(Store& store, const QString& shop);
// Every row of the technician, in every shop.
QList<QueueRotation::Row> workerRows(Store& store, const QString& worker);
// Writes back the rows that differ from before (matched by technician and
// headship), each only where it still holds what was read; throws
// EDatabaseError "排钟表已经变动过，请重新操作" otherwise.
void saveRows(Store& store, const QList<QueueRotation::Row>& before,
              const QList<QueueRotation::Row>& after);

// Technicians on an unended line of an open bill of the shop.
QSet<QString> busyWorkers(Store& store, const QString& shop);
// Their unended lines: technician line id, consumption line id, receive,
// goods, room, whether started.
struct OpenLine
{
    QString id;
    QString consumeId;
    QString receiveId;
    QString goodsId;
    QString roomId;
    QString headshipId;
    QString workerId;
    bool started = false;
};
QList<OpenLine> openLines(Store& store, const QString& shop, const QString& worker);

// F_TRUNTIMES per technician and headship from the shop's current records.
QHash<QString, int> turns(Store& store, const QString& shop, bool withVirtual);
QHash<QString, QueueRotation::Worker> workers(Store& store, const QList<QueueRotation::Row>& rows);

QString parameter(Store& store, const QString& shop, const QString& name);
bool parameterOn(Store& store, const QString& shop, const QString& name);
bool isDynamic(Store& store, const QString& shop);

// Reservations of picks not yet marked, live ones only.
QSet<QString> reserved(Store& store, const QString& shop, const QDateTime& now);
void reserve(Store& store, const QString& shop, const QString& worker, const QString& receive,
             const QDateTime& now);
void release(Store& store, const QString& shop, const QString& worker);
constexpr int kReserveSeconds = 120;

// What refreshShop() makes of the shop's rows, without writing them.
QList<QueueRotation::Row> refreshed(Store& store, const QString& shop, const QDateTime& now,
                                    const QList<QueueRotation::Row>& rows);
// Whether a reservation of the shop has lapsed by now (refreshShop() removes those).
bool hasLapsedReservations(Store& store, const QString& shop, const QDateTime& now);

// UpdateState inside the caller's transaction: loads, refreshes and saves.
void refreshShop(Store& store, const QString& shop, const QDateTime& now);
// The same right after saveRows(before, saved) of the shop's rows, without reading them again;
// answers the rows as the refresh stored them.
QList<QueueRotation::Row> refreshShop(Store& store, const QString& shop, const QDateTime& now,
                                      const QList<QueueRotation::Row>& before,
                                      const QList<QueueRotation::Row>& saved);

// A clock record of the shop (reward, penalty, punished return).
struct Record
{
    QString workerId;
    QString headshipId;
    QString type;
    int queueState = 0;
    int turnTime = 0;
    QString userId;
    QString remark;
    QString consumeWorkerId;
};
void addRecord(Store& store, const QString& shop, const Record& record, const QDateTime& now);

// The shown number (T_WORKER.F_ID) of a system id, or the id itself.
QString shownNumber(Store& store, const QString& worker);
// The system id of a shown number, or empty.
QString systemId(Store& store, const QString& shown);

} // namespace WorkerQueueStore
