#pragma once

#include <QString>

class Store;

// The month-end's step on the stock figures (T_STORAGE): the next month's opening of every
// goods and depot of the shop, from the server's own rows of the month closed.
namespace MonthStock {

// StockStore::openNextMonth: the next month's rows open with the closing figures and keep
// what moved in them already. Answers the rows written.
int carryForward(Store& store, const QString& aShopID, const QString& aMonth,
                 const QString& aNextMonth);

// The shop's open month of the books and the month before: its own current month row, else
// the chain's current month of the month list (for a shop of none, too); empty while there
// is none.
struct OpenMonth
{
    QString name;
    QString last;
};
OpenMonth openMonth(Store& store, const QString& aShopID);

} // namespace MonthStock
