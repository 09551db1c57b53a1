#include "BillStore.h"

#include "core/ServerContext.h"
#include "methods/ConsumeRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

// Saves of consumption lines, technician lines and the rows that change with
// them. Each save is one transaction with the old-value check on every row (a
// row another station changed since it was read fails the whole save) and the
// rules of BillStore::ConsumeSave on the bills and technicians it touches.
namespace consume_save_rule {
namespace {

using BillStore::Changes;

// The tables a consumption change set may carry, in the order they are
// applied: nothing outside them is written through it.
const QStringList& changeSetTables()
{
    static const QStringList tables = {u"T_CONSUME"_s,
                                       u"T_CONSUMEWORKER"_s,
                                       u"T_WORKERQUEUESTATISTICS"_s,
                                       u"T_WORKERQUEUESTATISTICS_H"_s,
                                       u"T_RECEIVE"_s,
                                       u"T_VIRTUALSTATISTICS"_s,
                                       u"T_SYN_BUSINESS_M"_s,
                                       u"T_DESTINE"_s,
                                       u"T_TICKET"_s,
                                       u"T_BathAmount"_s,
                                       u"T_OverNightAmount"_s,
                                       u"T_ExpenseCard"_s,
                                       u"T_ONLINEECoupon"_s,
                                       u"T_TEABILL"_s,
                                       u"T_TAKEOUTDETAIL"_s,
                                       u"T_STORAGE"_s,
                                       u"T_DATAUPLOADLOG"_s};
    return tables;
}

void applyChangeSet(Store& store, Changes& changes, const OleVariant& aAllData,
                    BillStore::ConsumeSave::Bills bills)
{
    const QList<DeltaSave::ChangeSetRow> rows = DeltaSave::changeSetRows(aAllData);
    struct Entry
    {
        qsizetype rank;
        qsizetype row;
    };
    std::vector<Entry> entries;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QString& table = rows.at(r).table;
        qsizetype rank = 0;
        while (rank < changeSetTables().size() &&
               changeSetTables()[rank].compare(table, Qt::CaseInsensitive) != 0)
            ++rank;
        if (rank == changeSetTables().size())
            throw EDatabaseError(u"消费保存不能修改表 "_s + table.left(50));
        entries.push_back({rank, r});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.rank < b.rank; });
    BillStore::ConsumeSave save(store, changes, bills);
    for (const Entry& e : entries)
        save.add(changeSetTables()[e.rank], rows.at(e.row).delta);
    save.run();
}

// aIsSaveReceiveData tells which station window saves; every table of the
// set is stored either way.
void Save(ServerContext& ctx, const OleVariant& aAllData, int& oErrorCount, QString& oMessage,
          bool /*aIsSaveReceiveData*/)
{
    BillStore::save(ctx, oErrorCount, oMessage, [&](Changes& c) {
        applyChangeSet(ctx.store, c, aAllData, BillStore::ConsumeSave::Bills::OpenOnly);
    });
}

// Order entry's save of a bill it opened checked out: that bill's lines may
// change; its checkout, as with every consumption save, does not.
void SaveByCheckout(ServerContext& ctx, const OleVariant& aAllData, int& oErrorCount,
                    QString& oMessage, bool /*aIsSaveReceiveData*/)
{
    BillStore::save(ctx, oErrorCount, oMessage, [&](Changes& c) {
        applyChangeSet(ctx.store, c, aAllData, BillStore::ConsumeSave::Bills::AlsoCheckedOut);
    });
}

void SaveConsume(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    BillStore::save(ctx, oErrorCount, oMessage, [&](Changes& c) {
        BillStore::ConsumeSave save(ctx.store, c);
        save.add(u"T_CONSUME"_s, aDelta);
        save.run();
    });
}

// Lines moved from other receives to aReceiveToID; the listed sources are
// left without a line and are deleted. A source that is missing, checked out
// or still holds a line fails the whole transfer, so no bill is lost with its lines;
// the tea bills and gratis lines of a deleted source go with its lines.
void SaveTurnData(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aDetailDetla,
                  const QString& aReceiveFromId, const QString& aReceiveToID, int& oErrorCount,
                  QString& oMessage)
{
    BillStore::save(ctx, oErrorCount, oMessage, [&](Changes& c) {
        Store& s = ctx.store;
        QStringList sources = BillStore::idList(aReceiveFromId);
        sources.removeDuplicates();
        QSqlQuery target =
            s.exec(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {aReceiveToID});
        if (!target.next())
            throw EDatabaseError(u"接待单[%1]不存在"_s.arg(aReceiveToID));
        if (!target.value(0).toString().isEmpty())
            throw EDatabaseError(u"接待单[%1]已经结账"_s.arg(aReceiveToID));
        c.noteReceive(aReceiveToID);
        BillStore::ConsumeSave save(s, c);
        save.add(u"T_CONSUME"_s, aDelta);
        save.add(u"T_CONSUMEWORKER"_s, aDetailDetla);
        save.run();
        for (const QString& from : sources) {
            if (from == aReceiveToID)
                continue;
            QSqlQuery q =
                s.exec(u"SELECT F_CHECKOUTID, F_SHOPID, (SELECT COUNT(*) FROM T_CONSUME c WHERE "
                       u"c.F_RECEIVEID = r.F_ID) FROM T_RECEIVE r WHERE r.F_ID = ?"_s,
                       {from});
            if (!q.next())
                throw EDatabaseError(u"接待单[%1]不存在"_s.arg(from));
            if (!q.value(0).toString().isEmpty() || q.value(2).toInt() > 0)
                throw EDatabaseError(u"接待单[%1]仍有消费,不能删除"_s.arg(from));
            c.noteShop(q.value(1).toString());
            for (const QString& table : {u"T_TEABILL"_s, u"T_GRATISTCONSUME"_s}) {
                s.exec(u"UPDATE "_s + table + u" SET F_RECEIVEID = ? WHERE F_RECEIVEID = ?"_s,
                       {aReceiveToID, from});
            }
            s.exec(u"DELETE FROM T_RECEIVE WHERE F_ID = ?"_s, {from});
        }
    });
}

// aIsParsent 1 (every station sends it): the first delta holds gratis lines;
// otherwise consumption lines.
void SaveConsumeAndTeaBillData(ServerContext& ctx, const OleVariant& aConsumeDelta,
                               const OleVariant& aTeaBillDetla,
                               const OleVariant& aConsumeWorkerDelta, int aIsParsent,
                               int& oErrorCount, QString& oMessage)
{
    BillStore::save(ctx, oErrorCount, oMessage, [&](Changes& c) {
        const QString lines = aIsParsent == 1 ? u"T_GRATISTCONSUME"_s : u"T_CONSUME"_s;
        BillStore::ConsumeSave save(ctx.store, c);
        save.add(lines, aConsumeDelta);
        save.add(u"T_TEABILL"_s, aTeaBillDetla);
        save.add(u"T_CONSUMEWORKER"_s, aConsumeWorkerDelta);
        save.run();
    });
}

} // namespace
} // namespace consume_save_rule

void registerConsumeSaveRule(RpcDispatcher& d)
{
    using namespace consume_save_rule;
    namespace C = TConsumeRule;
    ServerClass(d)
        .method(C::Save, &Save)
        .method(C::SaveByCheckout, &SaveByCheckout)
        .method(C::SaveConsume, &SaveConsume)
        .notSupported(C::UpdateState)
        .method(C::SaveTurnData, &SaveTurnData)
        .method(C::SaveConsumeAndTeaBillData, &SaveConsumeAndTeaBillData);
}
