/*
 * Turns the deltas of a change set into journal entries that say in words what was done to bills,
 * items, workers and checkouts. The before-image setters have to run before AnalyseLog, because a
 * delta row names its bill or item by id and the handlers look the rest up there; what was not
 * loaded comes out as empty text. AnalyseLog finds the delta of each named table and passes its
 * inserted, modified and deleted rows to that table's handler. The handler reads new and loaded
 * values through Row and hands each finished entry to write. All entries of one call lie between
 * one Start and one Commit of the journal.
 */
#include "Kiv.Log.Analysis.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "dataset/DataPacketCodec.h"
#include "journal/KivLog.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

#include "Exception.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using LogCell = dataset::CellState;
using LogStatus = dataset::RecordStatus;

// A value as the journal shows it: a time in the station's date-time form,
// money in its shortest form, null as empty text.
QString logValueText(const OleVariant& v)
{
    switch (v.type()) {
    case OleVariant::Type::Null:
        return QString();
    case OleVariant::Type::DateTime:
        return v.toDateTime().toDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
    case OleVariant::Type::Currency:
        return v.toCurrency().toString();
    // Nested packets and raw bytes have no readable form, so a change in such a field shows empty
    // text on both sides of the arrow.
    case OleVariant::Type::Packet:
    case OleVariant::Type::Bytes:
        return QString();
    default:
        return v.toString();
    }
}

// The before-image row of aID, without disturbing the caller's cursor of
// anything but the before-image itself; false when it is not there.
bool logLocate(TClientDataSet& ds, const QString& aID)
{
    // A closed dataset or an empty id never reaches Locate. A hit leaves the cursor on the row
    // found, and logText reads from there.
    return ds.Active() && !aID.isEmpty() && ds.Locate(u"F_ID"_s, OleVariant(aID));
}

QString logText(TClientDataSet& ds, const QString& field)
{
    // A field the dataset lacks gives the same empty text as an empty value.
    const TField* f = ds.FindField(field);
    return f ? f->AsString() : QString();
}

// Fields whose change is given to the table's handler instead of being collected. A name added
// here also needs a branch in that handler: forEachChange no longer counts it, so without a branch
// the change would leave no entry.
const QStringList& logTracked(const QString& table)
{
    static const QStringList receive = {
        u"F_CHECKOUTID"_s, u"F_PRIORCHECKOUTID"_s, u"F_HANDBRANDID"_s, u"F_ROOMID"_s,
        u"F_JOINID"_s,     u"F_ISCONTINUOUS"_s,    u"F_PAYID"_s};
    static const QStringList consume = {u"F_GOODSID"_s, u"F_STARTDATETIME"_s, u"F_ENDDATETIME"_s,
                                        u"F_AMOUNT"_s,  u"F_PRICE"_s,         u"F_RECEIVEID"_s,
                                        u"F_ISPRIOR"_s};
    static const QStringList worker = {u"F_WORKERID"_s, u"F_ISNAMED"_s, u"F_ISADDCLOCK"_s};
    static const QStringList none;
    if (table == u"T_RECEIVE"_s)
        return receive;
    if (table == u"T_CONSUME"_s)
        return consume;
    if (table == u"T_CONSUMEWORKER"_s)
        return worker;
    return none;
}

// Fields whose change is dropped, neither shown nor counted. The tracked list is tested first, so
// a name in both lists would still go to the handler.
const QStringList& logIgnored(const QString& table)
{
    static const QStringList receive = {u"F_UPDATETIME"_s, u"F_REMARK"_s, u"F_DATETIME"_s};
    static const QStringList consume = {u"F_GATHERINGSUM"_s, u"F_OLDSUM"_s,    u"F_RECEIVABLESUM"_s,
                                        u"F_WORKERDEDUCT"_s, u"F_CANREBATE"_s, u"F_OLDPRICE"_s};
    static const QStringList worker = {u"F_WALKTHROUGHINDEX"_s, u"F_ENTERDATETIME"_s,
                                       u"F_DEDUCTFACTOR"_s,     u"F_GOODSDEDUCTAUTOID"_s,
                                       u"F_DEDUCT"_s,           u"F_MONEY"_s,
                                       u"F_HEADSHIPID"_s};
    static const QStringList none;
    if (table == u"T_RECEIVE"_s)
        return receive;
    if (table == u"T_CONSUME"_s)
        return consume;
    if (table == u"T_CONSUMEWORKER"_s)
        return worker;
    return none;
}

bool logListHas(const QStringList& list, const QString& field)
{
    // Ignoring case lets a packet that spells F_RoomID match F_ROOMID. The handlers get the
    // upper-case name for the same reason.
    return list.contains(field, Qt::CaseInsensitive);
}

// Runs handle(field, upper-case name, old text, new text) on every field the
// row changes that the table tracks; the others, unless ignored, are
// collected as "【field：was → now】" and counted.
template <class R, class F>
void forEachChange(const R& row, const QString& table, QString& collected, int& count, F handle)
{
    const DataPacket& p = row.packet();
    // Walks the fields in packet order, so the entries of one row come in that order too, whatever
    // the order of the branches in the handler.
    for (int f = 0; f < p.fieldCount(); ++f) {
        if (!row.changed(f))
            continue;
        const QString field = p.fields()[size_t(f)].Name;
        const QString now = row.text(field);
        const QString was = row.oldText(field);
        if (!logListHas(logTracked(table), field)) {
            if (!logListHas(logIgnored(table), field)) {
                collected += u"【"_s + field + u"："_s + was + u" → "_s + now + u"】"_s;
                ++count;
            }
            continue;
        }
        handle(field, field.toUpper(), was, now);
    }
}

} // namespace

// One row of a delta: its status, its values (for a modified row the
// changed ones over the loaded ones) and the loaded values.
class TKivLogAnalysis::Row
{
public:
    // originalOf gives the record with the loaded values, or a negative number. In that case a
    // modified record that directly follows an Original one takes this neighbour: with record 5
    // modified and record 4 original, m_original becomes 4. If neither way finds one, it stays
    // negative and the loaded values are unknown.
    Row(const DataPacket& p, int record) : m_p(p), m_record(record)
    {
        m_original = p.originalOf(record);
        if (m_original < 0 && record > 0 && p.status(record) == LogStatus::Modified &&
            p.status(record - 1) == LogStatus::Original)
            m_original = record - 1;
    }
    LogStatus status() const { return m_p.status(m_record); }
    const DataPacket& packet() const { return m_p; }
    // Whether the row changes field f (an unassigned cell is unchanged).
    bool changed(int f) const
    {
        // False for every field of an inserted or deleted row. The cell's state decides, not a
        // comparison of values, so a cell that was assigned the value it already had counts as
        // changed.
        return status() == LogStatus::Modified && m_p.cellState(m_record, f) != LogCell::Unassigned;
    }
    OleVariant value(const QString& name) const
    {
        const int f = m_p.fieldIndex(name);
        if (f < 0)
            return {};
        // A modified record may carry only the cells that were set; the others come from the
        // loaded record. That is how text("F_ID") still finds the key of a row in which only
        // F_ROOMID changed. Without a loaded record the answer is null.
        if (m_p.cellState(m_record, f) == LogCell::Unassigned)
            return m_original >= 0 ? m_p.value(m_original, f) : OleVariant();
        return m_p.value(m_record, f);
    }
    OleVariant old(const QString& name) const
    {
        const int f = m_p.fieldIndex(name);
        if (f < 0)
            return {};
        if (m_original >= 0)
            return m_p.value(m_original, f);
        // A deleted row without a loaded record is its own before-image, since its cells hold what
        // was removed. An inserted row has no old values, so it answers null.
        return status() == LogStatus::Deleted ? m_p.value(m_record, f) : OleVariant();
    }
    QString text(const QString& name) const { return logValueText(value(name)); }
    QString oldText(const QString& name) const { return logValueText(old(name)); }

private:
    // Held by reference, so the packet must outlive the row. analyseTable keeps to this by
    // building each row inside its loop over the packet.
    const DataPacket& m_p;
    int m_record;
    int m_original = -1;
};

TKivLogAnalysis::TKivLogAnalysis()
    : m_receive(std::make_unique<TClientDataSet>()), m_consume(std::make_unique<TClientDataSet>()),
      m_consumeWorker(std::make_unique<TClientDataSet>()),
      m_checkout(std::make_unique<TClientDataSet>())
{
}

TKivLogAnalysis::~TKivLogAnalysis() = default;

// The before-image of one table: the packet given, else the server's row of the key, else
// nothing.
static void setLogBeforeImage(TClientDataSet& aDataSet, const OleVariant& aValue,
                              const QString& aKeyId, const std::function<OleVariant()>& aRead)
{
    // A packet handed over wins, even when a key is given too. The read is passed as a function so
    // that the server is asked only when it is needed. With neither packet nor key the dataset
    // keeps what it held before.
    if (!aValue.isNull())
        aDataSet.SetData(aValue);
    else if (!aKeyId.isEmpty())
        aDataSet.SetData(aRead());
}

void TKivLogAnalysis::SetcdsReceive(const OleVariant& Value, const QString& aKeyId)
{
    setLogBeforeImage(*m_receive, Value, aKeyId,
                      [&aKeyId] { return TReceiveRuleClient().GetByID(aKeyId); });
}

void TKivLogAnalysis::SetcdsConsume(const OleVariant& Value, const QString& aKeyId)
{
    setLogBeforeImage(*m_consume, Value, aKeyId,
                      [&aKeyId] { return TConsumeRuleClient().GetConsumeByAutoID(aKeyId); });
}

void TKivLogAnalysis::SetcdsConsumeWorker(const OleVariant& Value, const QString& aKeyId)
{
    setLogBeforeImage(*m_consumeWorker, Value, aKeyId, [&aKeyId] {
        return TConsumeRuleClient().GetConsumeWorkerByAutoID(aKeyId);
    });
}

void TKivLogAnalysis::SetcdsCheckout(const OleVariant& Value, const QString& aKeyId)
{
    setLogBeforeImage(*m_checkout, Value, aKeyId,
                      [&aKeyId] { return TCheckOutRuleClient().GetByID(aKeyId); });
}

void TKivLogAnalysis::AnalyseLog(const OleVariant& aDeltas, const QStringList& aTableNames)
{
    // Returns before Start, so an empty call does not touch the journal.
    if (aDeltas.isNull() || aTableNames.isEmpty())
        return;
    TKivLog::Start();
    try {
        // A delta comes either as a packet or as its encoded bytes. Any other type gives a null
        // pointer, and the callers below then pass over that table without an error.
        const auto packetOfValue = [](const OleVariant& v) -> std::shared_ptr<const DataPacket> {
            if (v.isPacket())
                return v.packet();
            if (v.type() == OleVariant::Type::Bytes)
                return DataPacketCodec::decode(v.toBytes());
            return nullptr;
        };
        // With one table name the value is that table's delta itself. With several it is a set
        // holding a record per table, F_Table with the name and F_Delta with the delta. A caller
        // that names one table must therefore pass the bare delta, not a set with one record.
        if (aTableNames.size() == 1) {
            if (const auto delta = packetOfValue(aDeltas))
                analyseTable(aTableNames.first(), *delta);
        } else if (const auto set = packetOfValue(aDeltas)) {
            const int tableField = set->fieldIndex(u"F_Table");
            const int deltaField = set->fieldIndex(u"F_Delta");
            if (tableField < 0 || deltaField < 0)
                throw EConvertError(u"变更集缺少 F_Table 或 F_Delta 字段"_s);
            // The order of aTableNames decides the order of the entries, not the order of the
            // records: asked for T_RECEIVE and then T_CONSUME, the bills are written first even
            // where the set stores the items first.
            for (const QString& name : aTableNames) {
                for (int r = 0; r < set->recordCount(); ++r) {
                    const auto s = set->status(r);
                    // The set is a packet with record states of its own. An Original record holds
                    // values that were replaced and a Deleted one no longer counts, so neither may
                    // supply the delta.
                    if (s == LogStatus::Original || s == LogStatus::Deleted)
                        continue;
                    if (set->value(r, tableField).toString() != name)
                        continue;
                    if (const auto delta = packetOfValue(set->value(r, deltaField)))
                        analyseTable(name, *delta);
                    // The first usable record of a table ends the search, even when its delta gave
                    // no packet; a second one with the same name is not read.
                    break;
                }
            }
        }
    } catch (...) {
        // Start gets its Commit on the failing way too, including the missing-field exception
        // above; then the exception goes on to the caller.
        TKivLog::Commit();
        throw;
    }
    TKivLog::Commit();
}

void TKivLogAnalysis::analyseTable(const QString& aTable, const DataPacket& aDelta)
{
    for (int r = 0; r < aDelta.recordCount(); ++r) {
        const Row row(aDelta, r);
        const LogStatus s = row.status();
        // Other states must stop here, because the bill, item and worker handlers treat whatever
        // is neither inserted nor deleted as modified. An Original record is read through its
        // modified partner instead.
        if (s != LogStatus::Inserted && s != LogStatus::Modified && s != LogStatus::Deleted)
            continue;
        if (aTable == u"T_RECEIVE"_s)
            receiveRow(row);
        else if (aTable == u"T_CONSUME"_s)
            consumeRow(row);
        else if (aTable == u"T_CONSUMEWORKER"_s)
            consumeWorkerRow(row);
        else if (aTable == u"T_CHECKOUT"_s)
            checkoutRow(row);
    }
}

// The id lists are read by place. aIds holds checkout, bill, consume row, room and hand brand;
// worker entries add the worker row's id and the worker's number. aOldIds holds the former bill
// and the former room. A value that is unknown or does not apply is passed as empty text, so that
// the later ones keep their places.
void TKivLogAnalysis::write(const QString& aTable, const QString& aKeyID, const QString& aWord,
                            const QString& aRemark, const QStringList& aIds,
                            const QStringList& aOldIds, bool aWithOperating)
{
    TKivLog::CreateDataUploadLog(aTable, aKeyID, aWithOperating ? aWord + m_operating : aWord,
                                 aRemark, m_userName, m_smartType, aIds, aOldIds);
}

TKivLogAnalysis::Bill TKivLogAnalysis::billOf(const QString& aReceiveID) const
{
    // A bill that is not there gives empty numbers, never those of the row
    // looked up before.
    Bill b;
    // The lookup moves the cursor of m_receive, so callers take what they need from the Bill
    // returned and do not go back to the dataset.
    if (!logLocate(*m_receive, aReceiveID))
        return b;
    b.checkoutID = logText(*m_receive, u"F_CHECKOUTID"_s);
    b.priorCheckoutID = logText(*m_receive, u"F_PRIORCHECKOUTID"_s);
    // Room and hand brand are turned from ids into their shown numbers here, so a Bill's values go
    // straight into remarks and id lists. The two checkout numbers stay as stored.
    b.room = GetRoomShowIDByID(logText(*m_receive, u"F_ROOMID"_s));
    b.handBrand = GetHandBrandShowIDByID(logText(*m_receive, u"F_HANDBRANDID"_s));
    return b;
}

// Goods with the shown number 12 and the name A give "项目:12-A". When the goods dataset is closed
// or has no name for the id, the name part becomes "未知".
QString TKivLogAnalysis::itemText(const QString& aGoodsID) const
{
    QString name;
    if (TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods); goods && goods->Active())
        name = goods->Lookup(u"F_ID"_s, {OleVariant(aGoodsID)}, u"F_NAME"_s).toString();
    if (name.isEmpty())
        name = u"未知"_s;
    return u"项目:"_s + GetGoodsShowIDByID(aGoodsID) + u'-' + name;
}

void TKivLogAnalysis::receiveRow(const Row& row)
{
    const QString table = u"T_RECEIVE"_s;
    const QString id = row.text(u"F_ID"_s);
    if (row.status() == LogStatus::Inserted) {
        // Room and hand brand come from the row itself, not from billOf, because a new bill need
        // not be in the before-image.
        const QString room = GetRoomShowIDByID(row.text(u"F_ROOMID"_s));
        const QString hand = GetHandBrandShowIDByID(row.text(u"F_HANDBRANDID"_s));
        write(table, id, u"开单"_s,
              u"开单时间："_s + row.text(u"F_DATETIME"_s) + u" 团号："_s + row.text(u"F_JOINID"_s),
              {row.text(u"F_CHECKOUTID"_s), id, QString(), room, hand});
        return;
    }
    if (row.status() == LogStatus::Deleted) {
        const QString room = GetRoomShowIDByID(row.text(u"F_ROOMID"_s));
        const QString hand = GetHandBrandShowIDByID(row.text(u"F_HANDBRANDID"_s));
        // Summed over the whole before-image, which stays unfiltered for the
        // rows analysed after this one.
        Currency total;
        if (m_consume->Active()) {
            // F_Sum is taken when the dataset has it, otherwise F_GATHERINGSUM. Without either, or
            // without F_RECEIVEID, the total stays zero and the entry is still written.
            const TField* sum = m_consume->FindField(u"F_Sum"_s);
            if (!sum)
                sum = m_consume->FindField(u"F_GATHERINGSUM"_s);
            const TField* receive = m_consume->FindField(u"F_RECEIVEID"_s);
            if (sum && receive) {
                // The field pointers follow the cursor, so each step reads the current row. For
                // bill B1, the rows B1 30, B2 50 and B1 20 give 50. The cursor ends past the last
                // row, which does no harm since later readers locate their row first.
                for (m_consume->First(); !m_consume->Eof(); m_consume->Next()) {
                    if (receive->AsString() == id)
                        total += sum->AsCurrency();
                }
            }
        }
        write(table, id, u"删除接单"_s,
              u"金额:"_s + total.toString() + u"\\接待时间:"_s + row.text(u"F_DATETIME"_s) +
                  u"\\接待单号:"_s + id + u"\\房间:"_s + room + u"\\手牌:"_s + hand,
              {row.text(u"F_CHECKOUTID"_s), id, QString(), room, hand});
        return;
    }
    const Bill bill = billOf(id);
    // These places describe the bill as m_receive holds it, so after a room change the fourth
    // place still has the room from the before-image. The new room stands in the remark.
    const QStringList ids = {bill.checkoutID, id, QString(), bill.room, bill.handBrand};
    const DataPacket& p = row.packet();
    QString collected;
    int count = 0;
    // One row can give several entries: a delta that changes both room and hand brand writes one
    // for each.
    forEachChange(
        row, table, collected, count,
        [&](const QString& field, const QString& name, const QString& was, const QString& now) {
            if (name == u"F_CHECKOUTID"_s) {
                // Clearing the checkout number writes nothing; only a number that was set counts
                // as a checkout.
                if (now.isEmpty())
                    return;
                const int prior = p.fieldIndex(u"F_PRIORCHECKOUTID");
                const bool priorNew =
                    prior >= 0 && row.changed(prior) && !row.text(u"F_PRIORCHECKOUTID"_s).isEmpty();
                // Tells a checkout that settles an earlier pre-checkout from a direct one. If the
                // loaded row had prior number P1 and the delta leaves or clears it, the word is
                // "转成结账". If there was none, or the delta replaces P1 by P2, it is "账单结账".
                const bool fromPrior = !row.oldText(u"F_PRIORCHECKOUTID"_s).isEmpty() && !priorNew;
                // The new checkout number takes the first place, because bill.checkoutID still
                // comes from the before-image.
                write(table, id, fromPrior ? u"转成结账"_s : u"账单结账"_s, u"结账单号:"_s + now,
                      {now, id, QString(), bill.room, bill.handBrand});
            } else if (name == u"F_PRIORCHECKOUTID"_s) {
                if (now.isEmpty())
                    return;
                write(table, id, u"预结账"_s, u"结账单号:"_s + now,
                      {now, id, QString(), bill.room, bill.handBrand});
            } else if (name == u"F_HANDBRANDID"_s) {
                write(table, id, u"换手牌"_s,
                      u"【手牌："_s + GetHandBrandShowIDByID(was) + u" → "_s +
                          GetHandBrandShowIDByID(now) + u"】"_s,
                      ids);
            } else if (name == u"F_ROOMID"_s) {
                // Used twice: in the remark and as the second place of the old ids. The first
                // place stays empty because the bill itself is the same.
                const QString oldRoom = GetRoomShowIDByID(was);
                write(table, id, u"换房间"_s,
                      u"【房间："_s + oldRoom + u" → "_s + GetRoomShowIDByID(now) + u"】"_s, ids,
                      {QString(), oldRoom});
            } else if (name == u"F_JOINID"_s) {
                write(table, id, u"组团体"_s, u"【团体："_s + was + u" → "_s + now + u"】"_s, ids);
            } else if (name == u"F_ISCONTINUOUS"_s) {
                // Only setting the flag is journalled; taking it back leaves no entry.
                if (now != u"1"_s)
                    return;
                // text gives the continued bill's number whether or not this delta changes it: an
                // unassigned cell is read from the loaded row.
                write(table, id, u"续单"_s,
                      u"续单号："_s + id + u" 被续单号："_s + row.text(u"F_ContinuousId"_s), ids);
            } else if (name == u"F_PAYID"_s) {
                // The last argument keeps m_operating out of this entry's word.
                write(table, id, u"修改PAYID"_s, u"[PAYID："_s + was + u"→"_s + now + u"]"_s, ids,
                      {}, false);
            }
        });
    // Two other fields, F_A from 1 to 2 and F_B from empty to x, give "更新其他列数：2【F_A：1 → 2】【F_B： →
    // x】". A row that changes only tracked or ignored fields leaves the count at zero and writes
    // no such entry.
    if (count > 0)
        write(table, id, u"接待修改"_s, u"更新其他列数："_s + QString::number(count) + collected,
              ids);
}

void TKivLogAnalysis::consumeRow(const Row& row)
{
    const QString table = u"T_CONSUME"_s;
    const QString id = row.text(u"F_ID"_s);
    // For an item moved to another bill this is the new bill id, so the room and hand brand below
    // belong to the bill it moves to. They are empty when m_receive does not hold that bill.
    const QString receive = row.text(u"F_RECEIVEID"_s);
    const Bill bill = billOf(receive);
    // The checkout place is left empty for items; only the pre-checkout branch below fills it.
    const QStringList ids = {QString(), receive, id, bill.room, bill.handBrand};
    const QString goods = row.text(u"F_GOODSID"_s);
    if (row.status() == LogStatus::Inserted) {
        write(table, id, u"加项目"_s, itemText(goods), ids);
        return;
    }
    if (row.status() == LogStatus::Deleted) {
        // itemText is not used here because this remark shows the goods id as stored, where
        // itemText would give the shown number.
        QString name;
        if (TClientDataSet* vgoods = CdsDataSet(&TCdsDSSM::cdsVGoods); vgoods && vgoods->Active())
            name = vgoods->Lookup(u"F_ID"_s, {OleVariant(goods)}, u"F_NAME"_s).toString();
        QString remark = u"房间:"_s + bill.room + u" 接待单:"_s + receive + u" 项目["_s + goods +
                         u'-' + (name.isEmpty() ? u"未知"_s : name) + u"]|员工["_s +
                         row.text(u"F_WORKERDEDUCT"_s) + u"]被删除！ 操作员["_s + gUserName +
                         u"]"_s;
        const QString start = row.text(u"F_STARTDATETIME"_s);
        const QString end = row.text(u"F_ENDDATETIME"_s);
        // One of the two times is enough to add both parts; the missing one then shows as empty
        // brackets.
        if (!start.isEmpty() || !end.isEmpty())
            remark += u" 开始时间["_s + start + u"] 结束时间["_s + end + u"]"_s;
        write(table, id, u"删项目"_s, remark, ids);
        return;
    }
    const QString item = itemText(goods);
    QString collected;
    int count = 0;
    // Picks the wording by which side is empty. For the start time, empty to T2 gives "开始时间:T2",
    // T1 to empty gives "取消开始 原开始时间：T1", and T1 to T2 gives "修改开始时间:T1 → T2". A null time counts
    // as empty, since logValueText turns it into empty text.
    const auto timeRemark = [&](const QString& was, const QString& now, const QString& set,
                                const QString& changed, const QString& cleared) -> QString {
        if (was.isEmpty())
            return item + set + now;
        if (now.isEmpty())
            return item + cleared + was;
        return item + changed + was + u" → "_s + now;
    };
    forEachChange(
        row, table, collected, count,
        [&](const QString& field, const QString& name, const QString& was, const QString& now) {
            if (name == u"F_GOODSID"_s) {
                // mid(3) cuts the three characters "项目:" from the second text, which gives
                // "项目:12-A → 13-B". If the prefix in itemText changes its length, this number must
                // change with it.
                write(table, id, u"换项目"_s, itemText(was) + u" → "_s + itemText(now).mid(3), ids);
            } else if (name == u"F_STARTDATETIME"_s) {
                write(table, id, u"项目开始"_s,
                      timeRemark(was, now, u" 开始时间:"_s, u" 修改开始时间:"_s,
                                 u" 取消开始 原开始时间："_s),
                      ids);
            } else if (name == u"F_ENDDATETIME"_s) {
                write(table, id, u"项目完成"_s,
                      timeRemark(was, now, u" 完成时间:"_s, u" 修改完成时间:"_s,
                                 u" 取消完成 原完成时间："_s),
                      ids);
            } else if (name == u"F_AMOUNT"_s) {
                write(table, id, u"项目数量"_s, item + u" 修改数量:"_s + was + u" → "_s + now, ids);
            } else if (name == u"F_PRICE"_s) {
                write(table, id, u"项目单价"_s, item + u" 修改价格:"_s + was + u" → "_s + now, ids);
            } else if (name == u"F_RECEIVEID"_s) {
                // The former bill goes into the first place of the old ids, while ids already
                // names the new one, so the entry is tied to both bills.
                write(table, id, u"拆单"_s, u"【接待单:"_s + was + u" → "_s + now + u"】"_s + item,
                      ids, {was, QString()});
            } else if (name == u"F_ISPRIOR"_s) {
                // Only the change to "1" is journalled, not its withdrawal.
                if (now != u"1"_s)
                    return;
                // The first place takes the pre-checkout number of the bill as m_receive holds it.
                // It is empty when that copy has no such number yet.
                write(table, id, u"项目已预结账"_s, u"【接待单:"_s + receive + u"】"_s + item,
                      {bill.priorCheckoutID, receive, id, bill.room, bill.handBrand});
            }
        });
    if (count > 0)
        write(table, id, u"项目修改"_s, u"更新其他列数："_s + QString::number(count) + collected,
              ids);
}

void TKivLogAnalysis::consumeWorkerRow(const Row& row)
{
    const QString table = u"T_CONSUMEWORKER"_s;
    const QString rowID = row.text(u"F_ID"_s);
    // Worker entries use the id of the item they belong to as their key, not the worker row's own
    // id. The latter goes into the sixth place of ids.
    const QString consumeID = row.text(u"F_CONSUMEID"_s);
    QString receive = row.text(u"F_RECEIVEID"_s);
    QString goods;
    // The item supplies the goods id and, where the worker row names no bill, the bill id as well.
    // A bill id in the row itself wins. When m_consume lacks the item, goods stays empty and the
    // bill rests on the row alone.
    if (logLocate(*m_consume, consumeID)) {
        goods = logText(*m_consume, u"F_GOODSID"_s);
        if (receive.isEmpty())
            receive = logText(*m_consume, u"F_RECEIVEID"_s);
    }
    const Bill bill = billOf(receive);
    // For a modified row this is the worker after the change, so the replacement entry below
    // translates only the old value anew.
    const QString worker = FindWorkerIDByArchivesID(row.text(u"F_WORKERID"_s));
    const QStringList ids = {bill.checkoutID, receive, consumeID, bill.room,
                             bill.handBrand,  rowID,   worker};
    if (row.status() == LogStatus::Inserted) {
        // A flag other than "1", empty included, reads as "排钟" for the first and adds nothing for
        // the second.
        write(table, consumeID, u"录工号"_s,
              itemText(goods) + u" 员工："_s + worker +
                  (row.text(u"F_ISNAMED"_s) == u"1"_s ? u" 点钟"_s : u" 排钟"_s) +
                  (row.text(u"F_ISADDCLOCK"_s) == u"1"_s ? u" 加钟"_s : QString()),
              ids);
        return;
    }
    if (row.status() == LogStatus::Deleted) {
        write(table, consumeID, u"删技师"_s,
              u"员工["_s + worker + u"]被删除 "_s + u" 消费序号["_s + consumeID + u"]"_s, ids);
        return;
    }
    QString collected;
    int count = 0;
    // Both clock flags are gathered here during the walk and written once after it, so a row that
    // changes both gives a single entry.
    QString clock;
    forEachChange(
        row, table, collected, count,
        [&](const QString& field, const QString& name, const QString& was, const QString& now) {
            if (name == u"F_WORKERID"_s) {
                write(table, consumeID, u"换员工"_s,
                      u"消费序号["_s + consumeID + u"]【员工"_s + FindWorkerIDByArchivesID(was) +
                          u"→"_s + worker + u"】"_s,
                      ids);
            } else if (name == u"F_ISNAMED"_s) {
                clock += was != u"1"_s ? u" 【排钟 → 点钟】 "_s : u" 【点钟 → 排钟】"_s;
            } else if (name == u"F_ISADDCLOCK"_s) {
                clock += was != u"1"_s ? u" 【→加钟】"_s : u" 【加钟→】 "_s;
            }
        });
    if (!clock.isEmpty()) {
        write(table, consumeID, u"钟态修改"_s,
              u"消费序号["_s + consumeID + u"] 【员工："_s + worker + u"】="_s + clock, ids);
    }
    if (count > 0) {
        write(table, consumeID, u"员工修改"_s,
              u"消费序号["_s + consumeID + u"]【员工："_s + worker + u"】"_s +
                  u" 更新其他列数："_s + QString::number(count) + collected,
              ids);
    }
}

void TKivLogAnalysis::checkoutRow(const Row& row)
{
    // Changes to a checkout row and its deletion leave no entry.
    if (row.status() != LogStatus::Inserted)
        return;
    const QString id = row.text(u"F_ID"_s);
    QString room;
    QString hand;
    // Room and hand brand are taken from a bill in m_receive that already carries this checkout
    // id; without one both stay empty. Where several bills share the checkout, the entry names
    // only those of the bill Locate stops at.
    if (m_receive->Active() && m_receive->Locate(u"F_CHECKOUTID"_s, OleVariant(id))) {
        room = GetRoomShowIDByID(logText(*m_receive, u"F_ROOMID"_s));
        hand = GetHandBrandShowIDByID(logText(*m_receive, u"F_HANDBRANDID"_s));
    }
    write(u"T_CHECKOUT"_s, id, u"买单"_s,
          row.text(u"F_TYPE"_s) + u"买单 金额:"_s + row.text(u"F_GATHERINGSUM"_s),
          {id, row.text(u"F_RECEIVEID"_s), QString(), room, hand});
}
