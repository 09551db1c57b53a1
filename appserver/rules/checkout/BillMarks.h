#pragma once

#include "OleVariant.h"
#include "catalogue/Catalogue.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class QSqlQuery;
class Store;
struct ServerContext;

// What the handlers of bill marks, payment lists, tea, cleaning, calls and
// reminders, satisfaction bonuses, change times and skills share: rows of the
// server's own tables in packets, bound lists, shop parameters and the board
// notice after a change.
namespace BillMarks {

// The fields of a server table: the catalogue's columns, or those of a table
// the server keeps for itself.
QList<const CatalogueField*> tableFields(const QString& table);
// Rows of the table as a packet, all its fields; where and orderBy are fixed
// texts with ? for every value.
OleVariant tableRows(ServerContext& ctx, const QString& table, const QString& where,
                     const QVariantList& binds, const QString& orderBy);
// A packet of the given fields from the rows of a query run by the caller,
// one value per field in their order.
OleVariant queryRows(ServerContext& ctx, const QList<const CatalogueField*>& fields,
                     QSqlQuery& q);
// Minutes between two stored times: the whole seconds between them (either order, fractions
// of a second dropped) over 60, to the cent; a time missing gives nothing.
std::optional<Currency> minutesBetween(const QDateTime& from, const QDateTime& to);
// The efficiency of the rows of a query answering (worker, start, end[, shop]): per worker
// (and shop, when byShop) the jobs done, their minutes in all and the minutes per job, each
// to the cent; a job without both times adds nothing. Ordered by shop and worker.
struct WorkerEfficiency
{
    QString worker;
    QString shop;
    int count = 0;
    Currency minutes;
    Currency perJob;
};
QList<WorkerEfficiency> workerEfficiency(QSqlQuery& q, bool byShop = false);

// "?, ?" for the entries of a station's in-list (quoted or bare), appended
// to binds; what: the word of the refusal ("<what>列表格式错误"). An empty
// list gives "NULL", which matches nothing.
QString listMarks(const QString& list, QVariantList& binds, const QString& what);

// A shop parameter as text, empty when the shop has none of that name.
QString shopParameter(Store& store, const QString& shop, const QString& name);
// A shop parameter as a switch ("1", "True"; anything else is off).
bool shopSwitch(Store& store, const QString& shop, const QString& name);
// A shop parameter as a whole number; fallback when absent or not a number.
int shopNumber(Store& store, const QString& shop, const QString& name, int fallback);

// A new key for a row the server itself adds.
QString newKey();

// Room calls (T_RCCALL): kinds of call and their states.
enum CallKind { RoomCall = 0, SchemeReminder = 1, AddClockReminder = 3, FreeRoomReminder = 4 };
enum CallState { CallOpen = 0, CallAnswered = 1, CallCancelled = 2 };
// Ends the open calls that where (fixed text on T_RCCALL with ? for every
// value) names with the state, in one transaction, then tells the boards of
// their shops; answers how many ended.
int endCalls(ServerContext& ctx, const QString& where, const QVariantList& binds, CallState state,
             const QString& worker, const QString& user);

// After a commit: the shop's board is prepared again and the stations told.
void changed(ServerContext& ctx, const QString& shop);

} // namespace BillMarks

class RpcDispatcher;

// The families in files of their own, registered by their server class's
// registration.
void registerHangReceiveRule(RpcDispatcher& d);
void registerPaymentListRule(RpcDispatcher& d);
void registerConsumeTeaRule(RpcDispatcher& d);
void registerDepurateRule(RpcDispatcher& d);
void registerTeabillRule(RpcDispatcher& d);
void registerRoomCallRule(RpcDispatcher& d);
void registerRemindSchemeRule(RpcDispatcher& d);
void registerSatisfyCardRule(RpcDispatcher& d);
void registerWaitingTimeForAutoChangedWorkerRule(RpcDispatcher& d);
void registerWorkerSkillRule(RpcDispatcher& d);
