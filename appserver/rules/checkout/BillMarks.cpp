#include "BillMarks.h"

#include "BillStore.h"

#include "core/ServerContext.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "DateTime.h"
#include "Exception.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <QUuid>

#include <deque>
#include <vector>
#include <mutex>

using namespace Qt::StringLiterals;

namespace BillMarks {

QList<const CatalogueField*> tableFields(const QString& table)
{
    // Every column of the table as the schema has it, made once and kept as
    // long as the process.
    static std::mutex guard;
    static std::deque<CatalogueField> storage;
    static QHash<QString, QList<const CatalogueField*>> made;
    const QString key = table.toUpper();
    {
        std::lock_guard lock(guard);
        const auto it = made.constFind(key);
        if (it != made.constEnd())
            return *it;
    }
    const SchemaTable* t = StoreSchema::table(table);
    if (!t)
        throw EDatabaseError(u"没有表 %1"_s.arg(table));
    std::lock_guard lock(guard);
    QList<const CatalogueField*> fields;
    for (const SchemaColumn& c : t->columns) {
        CatalogueField f{.name = c.name, .type = c.type, .size = c.size};
        if (c.type == CatalogueFieldType::Decimal) {
            f.precision = c.precision;
            f.scale = c.scale;
        }
        storage.push_back(f);
        fields << &storage.back();
    }
    made.insert(key, fields);
    return fields;
}

OleVariant tableRows(ServerContext& ctx, const QString& table, const QString& where,
                     const QVariantList& binds, const QString& orderBy)
{
    return OleVariant(selectedPacket(ctx.store.database(), table,
                                                   tableFields(table), where, binds, orderBy));
}

OleVariant queryRows(ServerContext& ctx, const QList<const CatalogueField*>& fields, QSqlQuery& q)
{
    // Money columns are read as the driver stores them.
    std::vector<bool> money;
    for (const CatalogueField* f : fields)
        money.push_back(f->type == CatalogueFieldType::Currency ||
                        (f->type == CatalogueFieldType::Decimal && f->scale > 0));
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < fields.size(); ++i) {
            QVariant v = q.value(i);
            if (money[size_t(i)] && !v.isNull())
                v = QVariant::fromValue(ctx.store.driver().readMoney(v).value_or(Currency()));
            row << v;
        }
        rows << row;
    }
    return OleVariant(packetOf(ctx.store.driver(), fields, rows));
}

std::optional<Currency> minutesBetween(const QDateTime& from, const QDateTime& to)
{
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    const qint64 seconds = qAbs(from.secsTo(to));
    // Rounded half away from zero to the cent, as the stations show minutes.
    const qint64 cents = (seconds * 100 + 30) / 60;
    return Currency::fromRaw(cents * (Currency::Scale / 100));
}

QList<WorkerEfficiency> workerEfficiency(QSqlQuery& q, bool byShop)
{
    QMap<QPair<QString, QString>, WorkerEfficiency> byWorker;
    while (q.next()) {
        const std::optional<Currency> minutes =
            minutesBetween(storedDateTime(q.value(1)), storedDateTime(q.value(2)));
        if (!minutes)
            continue;
        const QString worker = q.value(0).toString();
        const QString shop = byShop ? q.value(3).toString() : QString();
        WorkerEfficiency& w = byWorker[{shop, worker}];
        w.worker = worker;
        w.shop = shop;
        ++w.count;
        w.minutes += *minutes;
    }
    QList<WorkerEfficiency> out;
    for (WorkerEfficiency w : std::as_const(byWorker)) {
        w.perJob =
            w.count > 0 ? Currency::fromString((w.minutes / w.count).toString(2)) : Currency();
        out << w;
    }
    return out;
}

QString listMarks(const QString& list, QVariantList& binds, const QString& what)
{
    return BillStore::marks(parseInList(list, what), binds);
}

QString shopParameter(Store& store, const QString& shop, const QString& name)
{
    QSqlQuery q = store.exec(
        u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = ? AND F_ID = ?"_s,
        {shop, name});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

bool shopSwitch(Store& store, const QString& shop, const QString& name)
{
    const QString v = shopParameter(store, shop, name);
    return v == u"1"_s || v.compare(u"true"_s, Qt::CaseInsensitive) == 0;
}

int shopNumber(Store& store, const QString& shop, const QString& name, int fallback)
{
    bool ok = false;
    const int v = shopParameter(store, shop, name).toInt(&ok);
    return ok ? v : fallback;
}

QString newKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

int endCalls(ServerContext& ctx, const QString& where, const QVariantList& binds, CallState state,
             const QString& worker, const QString& user)
{
    QStringList shops;
    int ended = 0;
    {
        StoreTransaction t(ctx.store);
        const QString open = u"F_STATE = 0 AND "_s + where;
        QSqlQuery s = ctx.store.exec(u"SELECT DISTINCT F_SHOPID FROM T_RCCALL WHERE "_s + open,
                                     binds);
        while (s.next())
            shops << s.value(0).toString();
        s.finish();
        QVariantList all{int(state), Clock::currentDateTime(), worker.left(20), user.left(20)};
        all << binds;
        QSqlQuery q = ctx.store.exec(u"UPDATE T_RCCALL SET F_STATE = ?, F_ENDDATETIME = ?, "
                                     u"F_WORKERID = ?, F_USERID = ? WHERE "_s +
                                         open,
                                     all);
        ended = q.numRowsAffected();
        t.commit();
    }
    for (const QString& shop : std::as_const(shops))
        changed(ctx, shop);
    return ended;
}

void changed(ServerContext& ctx, const QString& shop)
{
    if (!shop.isEmpty())
        BillStore::boardChanged(ctx, shop);
}

} // namespace BillMarks
