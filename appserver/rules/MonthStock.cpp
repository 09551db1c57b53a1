/*
 * Rolls the stock of T_STORAGE from one month into the next and finds the month that is open for a
 * shop. The carry-over first overwrites the next month's rows that exist, then inserts the ones
 * that are missing. No transaction is opened here, so the steps stand or fall together only inside
 * one held by the caller.
 */
#include "MonthStock.h"

#include "store/IdCounter.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace MonthStock {

int carryForward(Store& store, const QString& aShopID, const QString& aMonth,
                 const QString& aNextMonth)
{
    // For example, 10 initial + 5 in - 3 out - 1 adjusted + 0 gives 11, the next month's
    // F_INITIAL. The columns carry no alias, so each statement adds its own by replacing "F_".
    const QString closing = u"F_INITIAL + F_IN - F_OUT + F_ADJUST + F_ATTEMPER"_s;
    // COALESCE lets a NULL shop match an empty one, which a plain "=" would not. The UPDATE has no
    // alias n for its target, so "n." becomes the table name there.
    const QString sameItem = u"c.F_GOODSID = n.F_GOODSID AND c.F_DEPOTID = n.F_DEPOTID AND "
                             u"COALESCE(c.F_SHOPID, '') = COALESCE(n.F_SHOPID, '')"_s;
    // Rows of the next month that exist already take the closing figure.
    const int updated =
        store
            .exec(u"UPDATE T_STORAGE SET F_INITIAL = (SELECT %1 FROM T_STORAGE c WHERE "
                  u"c.F_MONTH = ? AND %2), F_IN = 0, F_OUT = 0, F_ADJUST = 0, F_ATTEMPER = 0 "
                  u"WHERE F_MONTH = ? AND COALESCE(F_SHOPID, '') = ? AND EXISTS (SELECT 1 FROM "
                  u"T_STORAGE c WHERE c.F_MONTH = ? AND %2)"_s.arg(
                      QString(closing).replace(u"F_"_s, u"c.F_"_s),
                      QString(sameItem).replace(u"n.F_"_s, u"T_STORAGE.F_"_s)),
                  {aMonth, aNextMonth, aShopID, aMonth})
            .numRowsAffected();
    // Counting and inserting share this text, so as many ids are reserved as rows are written.
    const QString missing = u"FROM T_STORAGE c WHERE c.F_MONTH = ? AND COALESCE(c.F_SHOPID, '') "
                            u"= ? AND NOT EXISTS (SELECT 1 FROM T_STORAGE n WHERE n.F_MONTH = ? "
                            u"AND %1)"_s.arg(sameItem);
    QSqlQuery count = store.exec(u"SELECT COUNT(*) "_s + missing, {aMonth, aShopID, aNextMonth});
    const int added = count.next() ? count.value(0).toInt() : 0;
    if (added == 0)
        return updated;
    // The reserved block ends at last: with 3 rows and last = 50, the base is 47 and ROW_NUMBER
    // gives 48 to 50.
    const qint64 last = IdCounter::reserveWithin(store, u"T_STORAGE"_s, QString(), added);
    store.exec(
        u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, F_MONTH, "
        u"F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER, F_TRANSMITGROUP, F_REMARK) "
        u"SELECT CAST(? AS INTEGER) + ROW_NUMBER() OVER (ORDER BY c.F_GOODSID, "
        u"c.F_DEPOTID, c.F_AUTOID), c.F_GOODSID, c.F_SHOPID, c.F_DEPOTID, ?, %1, 0, 0, 0, "
        u"0, c.F_TRANSMITGROUP, c.F_REMARK "_s.arg(QString(closing).replace(u"F_"_s, u"c.F_"_s)) +
            missing,
        {last - added, aNextMonth, aMonth, aShopID, aNextMonth});
    return updated + added;
}

// A shop's own open month goes before the general one in T_MONTH. If several are marked open, the
// highest F_NAME wins; if none is, both texts are empty.
OpenMonth openMonth(Store& store, const QString& aShopID)
{
    if (!aShopID.isEmpty()) {
        QSqlQuery q = store.exec(u"SELECT F_NAME, F_LASTMONTH FROM T_MONTHFINANCIAL WHERE "
                                 u"F_SHOPID = ? AND F_ISCURMONTH = 1 ORDER BY F_NAME DESC"_s,
                                 {aShopID});
        if (q.next())
            return {q.value(0).toString(), q.value(1).toString()};
    }
    QSqlQuery q = store.exec(
        u"SELECT F_NAME, F_LASTMONTH FROM T_MONTH WHERE F_ISCURMONTH = 1 ORDER BY F_NAME DESC"_s);
    if (q.next())
        return {q.value(0).toString(), q.value(1).toString()};
    return {};
}

} // namespace MonthStock
