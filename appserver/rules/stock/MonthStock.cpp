/*
 * Passes the month-end carry on to StockStore and finds the open month, against which the voucher
 * rules check a line's month before they store or delete it.
 */
#include "MonthStock.h"

#include "StockStore.h"

#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace MonthStock {

int carryForward(Store& store, const QString& aShopID, const QString& aMonth,
                 const QString& aNextMonth)
{
    return StockStore::openNextMonth(store, aShopID, aMonth, aNextMonth);
}

OpenMonth openMonth(Store& store, const QString& aShopID)
{
    if (!aShopID.isEmpty()) {
        // If several rows are marked current, the greatest F_NAME as text wins: "202402" before
        // "202401".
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
    // The empty name equals no real month, so requireOpenMonth then refuses voucher lines that
    // carry one.
    return {};
}

} // namespace MonthStock
