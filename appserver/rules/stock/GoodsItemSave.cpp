#include "GoodsItemSave.h"

#include "TimeKeeping.h"

#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/GoodsRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace GoodsItemSave {

namespace {

using dataset::RecordStatus;
using CellState = DataPacket::CellState;

// The rights of the item windows: a new sale item, a new stock product, a change of either,
// the price and cost of a stock product, the items other shops use too.
constexpr int kNewSale = 24;
constexpr int kNewStock = 172;
constexpr int kChangeSale = 181;
constexpr int kChangeStock = 183;
constexpr int kStockPrice = 174;
constexpr int kAllShops = 293;

// The tables of the set, in the order the editor sends them, and the column of each that
// names the item.
struct Part
{
    const char16_t* table;
    const char16_t* item;
};
constexpr Part kParts[] = {{u"T_SHOPGOODS", u"F_GOODSID"},
                           {u"T_UPDATELOG", u"F_KEYID"},
                           {u"T_GOODS", u"F_ID"},
                           {u"T_GOODUNIT", u"F_GOODID"},
                           {u"T_GOODSDEDUCTDETAIL", u"F_GOODSID"},
                           {u"T_GOODSTIME", u"F_GOODSID"}};

QString text(const DataPacket& d, int record, int field)
{
    if (record < 0 || field < 0 || d.cellState(record, field) != CellState::Value)
        return {};
    return d.value(record, field).toString().trimmed();
}

bool assigned(const DataPacket& d, int record, int field)
{
    return record >= 0 && field >= 0 && d.cellState(record, field) != CellState::Unassigned;
}

// Whether a modification sets the field to another value than the row had.
bool changes(const DataPacket& d, int record, int original, int field)
{
    if (!assigned(d, record, field))
        return false;
    if (original < 0)
        return !d.isNull(record, field);
    return d.isNull(record, field) != d.isNull(original, field) ||
           (!d.isNull(record, field) && !(d.value(record, field) == d.value(original, field)));
}

// What kind of item a sub-category makes: on sale, kept in stock, or both.
struct Kind
{
    bool sale = false;
    bool storage = false;
};

// One item the set touches.
struct Item
{
    bool isNew = false;        // its row is inserted by this set
    bool changed = false;      // its row or one of its companion rows changes
    bool priceChanged = false; // price, cost or cost type set or changed
    QString category;          // its sub-category as stored (or sent, for a new item)
    QString newCategory;       // the sub-category a modification moves it to
    QSet<QString> linkShops;   // shops of the links this set adds or removes
    QVariant createdAt;        // the stored creation stamp, kept
    QVariant createdBy;
};

class Judge
{
public:
    explicit Judge(ServerContext& ctx) : m_ctx(ctx) {}

    void note(const QString& aTable, const QString& aItemColumn, const DataPacket& d)
    {
        if (aTable == u"T_GOODS"_s)
            noteGoods(d);
        else if (aTable == u"T_UPDATELOG"_s)
            noteLog(d);
        else
            noteCompanions(aTable, aItemColumn, d);
    }

    void checkRights()
    {
        for (auto it = m_items.begin(); it != m_items.end(); ++it) {
            Item& item = it.value();
            if (!item.isNew) {
                QSqlQuery q = m_ctx.store.exec(u"SELECT F_GOODSTYPE1ID, F_CREATTIME, "
                                               u"F_CREATEUSERID FROM T_GOODS WHERE F_ID = ?"_s,
                                               {it.key()});
                if (!q.next())
                    throw EDatabaseError(u"项目不存在或已被删除: "_s + it.key().left(30));
                item.category = q.value(0).toString().trimmed();
                item.createdAt = q.value(1);
                item.createdBy = q.value(2);
            }
            const Kind kind = kindOf(item.category);
            if (item.isNew) {
                need(kind, kNewSale, kNewStock);
            } else {
                need(kind, kChangeSale, kChangeStock);
                // Moved to a sub-category of another kind: the change is that kind's too.
                if (!item.newCategory.isEmpty() && item.newCategory != item.category)
                    need(kindOf(item.newCategory), kChangeSale, kChangeStock);
            }
            // A stock product's price and cost are a right of their own; an item that is on
            // sale too may be priced by whoever may change sale items.
            if (item.priceChanged && kind.storage && !(kind.sale && holds(kChangeSale)))
                needRight(kStockPrice);
            if (touchesOtherShops(it.key(), item))
                needRight(kAllShops);
        }
    }

    // The stamps, the server's clock and the acting user, whatever the station sent; a
    // stored item keeps when and by whom it was made, an item stored without it is made now.
    void stamp()
    {
        const QVariant now = storeValue(m_ctx.store.driver(), OleVariant(Clock::now()),
                                        CatalogueFieldType::DateTime);
        const QString user = m_ctx.actor().name.left(20);
        for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
            const Item& item = it.value();
            const bool made = !item.isNew && !item.createdAt.isNull();
            m_ctx.store.exec(u"UPDATE T_GOODS SET F_MODIFYTIME = ?, F_MODIFYUSERID = ?, "
                             u"F_CREATTIME = ?, F_CREATEUSERID = ? WHERE F_ID = ?"_s,
                             {now, user, made ? item.createdAt : now,
                              made ? item.createdBy : QVariant(user), it.key()});
        }
    }

    // One number per item within a shop: the stations check it as the number is typed, but
    // two stations may type the same one at once. The shops' saves are taken one at a time
    // from here to the commit, so the second one sees the first.
    void checkNumbers()
    {
        QStringList shops;
        for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
            QSqlQuery q = m_ctx.store.exec(
                u"SELECT DISTINCT F_SHOPID FROM T_SHOPGOODS WHERE F_GOODSID = ?"_s, {it.key()});
            while (q.next())
                shops << q.value(0).toString().trimmed();
        }
        shops.sort();
        shops.removeDuplicates();
        for (const QString& shop : std::as_const(shops))
            TimeKeeping::lockKey(m_ctx.store, u"T_GOODS.F_ShowID"_s, shop);
        for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
            QSqlQuery own =
                m_ctx.store.exec(u"SELECT F_ShowID FROM T_GOODS WHERE F_ID = ?"_s, {it.key()});
            const QString number = own.next() ? own.value(0).toString().trimmed() : QString();
            if (number.isEmpty())
                throw EDatabaseError(u"项目编号不能为空！"_s);
            QSqlQuery other = m_ctx.store.exec(
                u"SELECT 1 FROM T_GOODS g WHERE g.F_ID <> ? AND TRIM(g.F_ShowID) = ? AND "
                u"EXISTS (SELECT 1 FROM T_SHOPGOODS a JOIN T_SHOPGOODS b ON b.F_SHOPID = "
                u"a.F_SHOPID WHERE a.F_GOODSID = g.F_ID AND b.F_GOODSID = ?)"_s,
                {it.key(), number, it.key()});
            if (other.next())
                throw EDatabaseError(u"该编号已存在，请检查！"_s);
        }
    }

    // Every log row names an item of this save.
    void checkLog() const
    {
        for (const QString& id : m_logItems)
            if (!m_items.contains(id))
                throw EDatabaseError(u"更新日志不属于保存的项目: "_s + id.left(30));
    }

private:
    Item& item(const QString& aId)
    {
        if (aId.isEmpty())
            throw EDatabaseError(u"保存的记录没有项目编码"_s);
        return m_items[aId];
    }

    void noteGoods(const DataPacket& d)
    {
        const int id = d.fieldIndex(u"F_ID");
        const int category = d.fieldIndex(u"F_GOODSTYPE1ID");
        if (id < 0)
            throw EDatabaseError(u"数据包缺少主键字段 F_ID (表 T_GOODS)"_s);
        DeltaSave::forEachChange(d, [&](RecordStatus s, int r, int original) {
            if (s == RecordStatus::Deleted)
                throw EDatabaseError(u"项目请在项目管理中删除"_s);
            const bool inserted = s == RecordStatus::Inserted;
            if (!inserted && original < 0)
                throw EConvertError(u"修改的记录没有原值"_s);
            const QString key = text(d, inserted ? r : original, id);
            if (!inserted && assigned(d, r, id) && text(d, r, id) != key)
                throw EDatabaseError(u"项目编码不能修改"_s);
            Item& it = item(key);
            it.changed = true;
            if (inserted) {
                it.isNew = true;
                it.category = text(d, r, category);
            } else if (assigned(d, r, category)) {
                it.newCategory = text(d, r, category);
            }
            // A new item's price or cost is set when it is not 0; a stored one's when the
            // modification changes it (or its cost type).
            for (const char16_t* money : {u"F_PRICE", u"F_COST", u"F_COSTTYPE"}) {
                const int f = d.fieldIndex(QStringView(money));
                if (inserted ? QStringView(money) != u"F_COSTTYPE" && assigned(d, r, f) &&
                                   !d.isNull(r, f) && !d.value(r, f).toCurrency().isZero()
                             : changes(d, r, original, f))
                    it.priceChanged = true;
            }
        });
    }

    void noteLog(const DataPacket& d)
    {
        const int key = d.fieldIndex(u"F_KEYID");
        DeltaSave::forEachChange(d, [&](RecordStatus s, int r, int) {
            // The log only grows.
            if (s != RecordStatus::Inserted)
                throw EDatabaseError(u"更新日志不能修改或删除"_s);
            m_logItems << text(d, r, key);
        });
    }

    // A unit, commission, period or shop-link row changes its item; a stored row's item
    // and shop are the stored row's, not what the set says of them.
    void noteCompanions(const QString& aTable, const QString& aItemColumn, const DataPacket& d)
    {
        const SchemaTable& table = DeltaSave::stationTable(aTable);
        const int column = d.fieldIndex(aItemColumn);
        const int keyField = table.key.isEmpty() ? -1 : d.fieldIndex(table.key.first());
        const int shop = aTable == u"T_SHOPGOODS"_s ? d.fieldIndex(u"F_SHOPID") : -1;
        if (column < 0 || keyField < 0)
            throw EDatabaseError(u"数据包缺少字段 %1 (表 %2)"_s.arg(aItemColumn, aTable));
        DeltaSave::forEachChange(d, [&](RecordStatus s, int r, int original) {
            QStringList items;
            QStringList shops;
            if (s == RecordStatus::Inserted) {
                items << text(d, r, column);
                shops << text(d, r, shop);
            } else {
                if (original < 0)
                    throw EConvertError(u"修改的记录没有原值"_s);
                QSqlQuery q =
                    m_ctx.store.exec(u"SELECT %1%2 FROM %3 WHERE %4 = ?"_s.arg(
                                         aItemColumn, shop >= 0 ? u", F_SHOPID"_s : QString(),
                                         table.name, table.key.first()),
                                     {d.value(original, keyField).toVariant()});
                const bool found = q.next();
                items << (found ? q.value(0).toString().trimmed() : text(d, original, column));
                shops << (found && shop >= 0 ? q.value(1).toString().trimmed()
                                             : text(d, original, shop));
                if (s == RecordStatus::Modified && assigned(d, r, column))
                    items << text(d, r, column);
                if (s == RecordStatus::Modified && assigned(d, r, shop))
                    shops << text(d, r, shop);
            }
            for (const QString& id : std::as_const(items)) {
                Item& it = item(id);
                it.changed = true;
                if (shop >= 0)
                    for (const QString& sh : std::as_const(shops))
                        it.linkShops << sh;
            }
        });
    }

    Kind kindOf(const QString& aCategory)
    {
        if (auto found = m_kinds.find(aCategory); found != m_kinds.end())
            return found->second;
        Kind k;
        QSqlQuery q = m_ctx.store.exec(
            u"SELECT F_ISSALE, F_ISSTORAGE FROM T_GOODSTYPE1 WHERE F_ID = ?"_s, {aCategory});
        if (q.next()) {
            k.sale = q.value(0).toInt() == 1;
            k.storage = q.value(1).toInt() == 1;
        }
        m_kinds.emplace(aCategory, k);
        return k;
    }

    // A right of the user's own or one lent to his station for this call.
    bool holds(int aRight) { return holdsOrTakesRight(m_ctx, aRight); }

    [[noreturn]] void refuse(int aRight)
    {
        throw EDatabaseError(refusalText(m_ctx, rpcRightNamed(TGoodsRule::Save, aRight), aRight));
    }

    void needRight(int aRight)
    {
        if (!holds(aRight))
            refuse(aRight);
    }

    // The right of the item's kind: the sale right for an item on sale, the stock right for a
    // stock product, either for an item that is both or neither.
    void need(const Kind& aKind, int aSale, int aStock)
    {
        const bool either = aKind.sale == aKind.storage;
        if ((aKind.sale || either) && holds(aSale))
            return;
        if ((aKind.storage || either) && holds(aStock))
            return;
        refuse(aKind.storage && !aKind.sale ? aStock : aSale);
    }

    // Whether the item is another shop's too than the acting user's: by its stored links
    // and by those the set adds, moves or removes. A user of every shop has no other shop.
    bool touchesOtherShops(const QString& aId, const Item& aItem)
    {
        const QString own = m_ctx.actor().shopId.trimmed();
        if (own.isEmpty() || m_ctx.actor().isSystem())
            return false;
        QSet<QString> shops = aItem.linkShops;
        if (!aItem.isNew) {
            QSqlQuery q =
                m_ctx.store.exec(u"SELECT F_SHOPID FROM T_SHOPGOODS WHERE F_GOODSID = ?"_s, {aId});
            while (q.next())
                shops << q.value(0).toString().trimmed();
        }
        for (const QString& shop : std::as_const(shops))
            if (!shop.isEmpty() && shop != own)
                return true;
        return false;
    }

    ServerContext& m_ctx;
    QHash<QString, Item> m_items;
    QStringList m_logItems;
    std::map<QString, Kind> m_kinds;
};

// The change log rows as the editor composed them, with the server's key, time and user.
void insertLog(ServerContext& ctx, const DataPacket& d)
{
    TClientDataSet log(u"T_UPDATELOG"_s);
    log.AddFieldDef(u"F_AUTOID"_s, ftInteger);
    log.AddFieldDef(u"F_TABLENAME"_s, ftString, 50);
    log.AddFieldDef(u"F_KEYID"_s, ftString, 50);
    log.AddFieldDef(u"F_OPERATION"_s, ftString, 150);
    log.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    log.AddFieldDef(u"F_USERNAME"_s, ftString, 20);
    log.AddFieldDef(u"F_TRANSMITGROUP"_s, ftString, 20);
    log.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    log.AddFieldDef(u"F_REMARK"_s, ftWideString, 8000);
    log.CreateDataSet();
    int rows = 0;
    DeltaSave::forEachChange(d, [&](RecordStatus, int, int) { ++rows; });
    if (rows == 0)
        return;
    qint64 next = IdCounter::reserveWithin(ctx.store, u"T_UPDATELOG"_s, QString(), rows) - rows;
    const QString user = ctx.actor().name.left(20);
    DeltaSave::forEachChange(d, [&](RecordStatus, int r, int) {
        log.Append();
        log.FieldByName(u"F_AUTOID")->SetAsInteger(int(++next));
        for (const char16_t* name : {u"F_TABLENAME", u"F_KEYID", u"F_OPERATION", u"F_TRANSMITGROUP",
                                     u"F_SHOPID", u"F_REMARK", u"F_USERNAME"}) {
            const int f = d.fieldIndex(QStringView(name));
            if (f >= 0 && !d.isNull(r, f))
                log.FieldByName(QStringView(name))->SetAsString(d.value(r, f).toString());
        }
        log.FieldByName(u"F_DATETIME")->SetValue(OleVariant(Clock::now()));
        if (!user.isEmpty())
            log.FieldByName(u"F_USERNAME")->SetAsString(user);
        log.Post();
    });
    DeltaSave::applyDelta(ctx.store, u"T_UPDATELOG"_s, *log.Delta().packet());
}

} // namespace

void apply(ServerContext& ctx, const OleVariant& aAllData)
{
    struct Sent
    {
        const Part* part;
        std::shared_ptr<const DataPacket> delta;
    };
    QList<Sent> sent;
    for (const DeltaSave::ChangeSetRow& row : DeltaSave::changeSetRows(aAllData)) {
        const Part* part = nullptr;
        for (const Part& p : kParts)
            if (row.table.trimmed().compare(QStringView(p.table), Qt::CaseInsensitive) == 0)
                part = &p;
        if (!part)
            throw EDatabaseError(u"不能保存到表 "_s + row.table.trimmed().left(50));
        for (const Sent& s : std::as_const(sent))
            if (s.part == part)
                throw EDatabaseError(
                    u"表 %1 重复出现在保存的数据中"_s.arg(QString::fromUtf16(part->table)));
        if (auto packet = DeltaSave::packetIn(row.delta))
            sent.append({part, std::move(packet)});
    }
    Judge judge(ctx);
    for (const Sent& s : std::as_const(sent))
        judge.note(QString::fromUtf16(s.part->table), QString::fromUtf16(s.part->item), *s.delta);
    judge.checkLog();
    judge.checkRights();
    for (const Sent& s : std::as_const(sent)) {
        const QString table = QString::fromUtf16(s.part->table);
        if (table == u"T_UPDATELOG"_s)
            insertLog(ctx, *s.delta);
        else
            DeltaSave::applyDelta(ctx.store, table, *s.delta);
    }
    judge.stamp();
    judge.checkNumbers();
}

} // namespace GoodsItemSave
