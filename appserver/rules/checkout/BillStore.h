#pragma once

#include "OleVariant.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <utility>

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

// The deltas of one consumption save (lines, technician lines, gratis lines,
// tea bills, receives and the rows that travel with them), applied under the
// rules every consumption save keeps whatever the station sends:
// - a line, technician line, gratis line or tea bill it inserts, changes or
//   deletes belongs to a receive that exists (stored, or inserted by the same
//   save) and is open: "接待单[%1]不存在", "接待单[%1]已经结账, 不能修改";
//   a receive it changes or deletes is open too;
// - it never sets nor changes a receive's F_CHECKOUTID or F_PRIORCHECKOUTID:
//   checkout and prior checkout have methods of their own;
// - a technician it starts on a line (a new technician line, a new technician
//   on a line, a start time set) has no unended line on another open bill.
// AlsoCheckedOut is the save order entry makes on a bill already checked out:
// that bill's lines may change, its checkout still not.
// CheckOut is a checkout's set (the checkout's id given): its bills are open
// when read and may be given that checkout (F_CHECKOUTID, or F_PRIORCHECKOUTID
// for a prior checkout) and no other; afterwards every bill that holds a row
// is open or closed by that checkout.
class ConsumeSave
{
public:
    enum class Bills { OpenOnly, AlsoCheckedOut, CheckOut };

    ConsumeSave(Store& store, Changes& changes, Bills bills = Bills::OpenOnly);
    // Bills::CheckOut for the checkout aCheckoutID.
    ConsumeSave(Store& store, Changes& changes, const QString& aCheckoutID);

    // A table's delta (a packet or its binary form; null adds nothing),
    // applied by run() in the order added.
    void add(const QString& table, const OleVariant& delta);
    void add(const QString& table, std::shared_ptr<const DataPacket> delta);
    // Checks, applies and checks again inside the caller's transaction; the
    // first broken rule throws EDatabaseError and nothing is kept.
    void run();

private:
    Store& m_store;
    Changes& m_changes;
    Bills m_bills;
    QString m_checkoutID;
    QList<std::pair<QString, std::shared_ptr<const DataPacket>>> m_parts;
};

// Refuses (EDatabaseError) when the technician of one of these technician
// lines, each unended on an open bill, has an unended line on another open
// bill: "员工【number】正在房间【room】上钟". Runs in the caller's
// transaction after that transaction's writes, holding the queue lock of the
// lines' shops so that two stations cannot both place him.
void requireTechniciansFree(Store& store, const QSet<QString>& technicianLines);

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
