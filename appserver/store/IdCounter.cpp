/*
 * Draws numbers from KIV_IDCOUNTER, where a name and a shop together pick the counter.
 * reserveWithin does the work inside the caller's transaction; reserve gives it one of its own,
 * and shopKeyWithin turns a single number into a key.
 */
#include "IdCounter.h"

#include "RowReader.h"
#include "Store.h"

#include "DefineUnt.h"
#include "Exception.h"

using namespace Qt::StringLiterals;

namespace IdCounter {

qint64 reserve(Store& store, const QString& name, const QString& shopId, int count)
{
    StoreTransaction t(store);
    const qint64 last = reserveWithin(store, name, shopId, count);
    t.commit();
    return last;
}

qint64 reserveWithin(Store& store, const QString& name, const QString& shopId, int count)
{
    if (count < 1)
        throw EConvertError(u"编号数量无效: "_s + QString::number(count));
    // Creates the row at zero on first use, since the UPDATE below returns nothing without one.
    // COALESCE files an SQL NULL shop under '' in both statements.
    store.write(u"INSERT INTO KIV_IDCOUNTER (F_NAME, F_SHOPID, F_VALUE) VALUES (?, COALESCE(?, ''), 0) "
                "ON CONFLICT DO NOTHING"_s,
                {name, shopId});
    RowReader q(store.database(),
                u"UPDATE KIV_IDCOUNTER SET F_VALUE = F_VALUE + ? "
                "WHERE F_NAME = ? AND F_SHOPID = COALESCE(?, '') RETURNING F_VALUE"_s,
                {qint64(count), name, shopId}, {});
    if (!q.next())
        throw EDatabaseError(u"编号计数器不可用: "_s + name);
    // With F_VALUE at 7 and count 3 this returns 10, and the caller owns 8 to 10.
    return q.value(0).toLongLong();
}

QString shopKeyWithin(Store& store, const QString& table, const QString& shopId)
{
    const qint64 n = reserveWithin(store, table, shopId, 1);
    const QString number = u"%1"_s.arg(qlonglong(n), keyDigitsOf(table), 10, QChar(u'0'));
    return shopId.isEmpty() ? number : shopId + u'-' + number;
}

} // namespace IdCounter
