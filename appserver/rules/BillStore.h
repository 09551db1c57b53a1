#pragma once

#include "OleVariant.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class DataPacket;
class Store;
struct ServerContext;

// What the handlers of receives and consumption lines share: the rows they
// answer in the stations' layouts, and the one way a committed change of bills
// reaches the room boards.
namespace BillStore {

// A receive is open until it carries its checkout; alias: the table's alias
// in the statement ("r"), or empty.
QString openBill(const QString& alias = {});

// Receive rows: the station's receive layout (cdsReceive) and F_PAYID, in the
// order they were opened; where is the caller's fixed text with ? for each
// value. withFlag adds the selection column F_FLAG, 0 on every row.
OleVariant receives(ServerContext& ctx, const QString& where, const QVariantList& binds,
                    bool withFlag = false);
// The same with F_FLAG and f_turnamount: how many lines a transfer moved into or out of the
// receive (its change-log rows of type "转单" and the lines carrying a transfer remark), so
// that the transfer dialog can tell a bill that was transferred before.
OleVariant receivesForTransfer(ServerContext& ctx, const QString& where,
                               const QVariantList& binds);
// Consumption lines (cdsConsume) and technician lines (cdsConsumeWorker).
OleVariant lines(ServerContext& ctx, const QString& where, const QVariantList& binds);
OleVariant technicianLines(ServerContext& ctx, const QString& where, const QVariantList& binds);

// "?, ?, ?" for the values of a list, appended to binds; "NULL" for an empty
// list, so that "IN (NULL)" matches nothing.
QString marks(const QStringList& values, QVariantList& binds);
// The ids of a list in the stations' in-list form; "编号列表格式错误" otherwise.
QStringList idList(const QString& text);
// marks() for the ids of such a list.
QString idMarks(const QString& list, QVariantList& binds);
// The technician lines of the receives "in" names (marks, bound twice): those carrying the
// receive and those of its consumption lines; alias: the technician table's alias, or empty.
QString receiveTechniciansWhere(const QString& in, const QString& alias = {});
// The consumption lines and the technician lines of the receives of an id list.
OleVariant linesOfReceives(ServerContext& ctx, const QString& ids);
OleVariant techniciansOfReceives(ServerContext& ctx, const QString& ids);

// A period's bound as the stations send it: a date-time, or a date (its start,
// or its end for the end of a period); empty leaves that side open. Anything
// else is "日期格式错误".
QDateTime dateBound(const QString& text, bool end);

// The shops whose boards a save changes: noted while its deltas are applied
// (inside the transaction), announced once it has committed.
class Changes
{
public:
    // Notes what a delta of table touches: the receives its rows name and the
    // shops they carry.
    void note(const QString& table, const DataPacket& delta);
    void noteReceive(const QString& id);
    void noteShop(const QString& shop);

    // After the commit: every noted shop's board is prepared again and the
    // stations told. Never throws (the change is saved already).
    void announce(ServerContext& ctx) const;

private:
    QSet<QString> m_receives;
    QSet<QString> m_shops;
};

// Applies a delta (a packet or its binary form; null saves nothing) to a
// table inside the caller's transaction and notes it.
void apply(Store& store, Changes& changes, const QString& table, const OleVariant& delta);

// Runs a save: body applies its deltas inside one transaction; the first
// failure rolls everything back and is answered as 1 and its message. After
// the commit the noted shops' boards are told.
void save(ServerContext& ctx, int& oErrorCount, QString& oMessage,
          const std::function<void(Changes&)>& body);
// The same answered as true, or false and the message.
bool save(ServerContext& ctx, QString& oMessage, const std::function<void(Changes&)>& body);

// The one routine after a commit that changes what a shop's board shows.
void boardChanged(ServerContext& ctx, const QString& shop);

} // namespace BillStore

class RpcDispatcher;

// The families of the two server classes in files of their own, registered
// by registerReceiveRule and registerConsumeRule.
void registerReceiveSaveRule(RpcDispatcher& d);
void registerReceiveBackupRule(RpcDispatcher& d);
void registerConsumeSaveRule(RpcDispatcher& d);
void registerConsumeReadRule(RpcDispatcher& d);
void registerReceiveStatisticRule(RpcDispatcher& d);
