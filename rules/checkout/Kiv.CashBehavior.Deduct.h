#pragma once

// Shared by the two checkout engines only: the technicians' performance (F_MONEY) and
// commission (F_DEDUCT) of every technician row of a bill, from the item's commission
// template for the row's headship, the kind of clock, the line's money after rebates, gift
// lines, the item's cost, the worker's own quotients and the seniority bonus. The classic
// engine and the newer checkout differ only in what they lend a run.

#include "Currency.h"

#include <QHash>
#include <QString>

class TClientDataSet;

namespace calcdeduct {

// What a run reads of an item.
struct TDeductGoods
{
    bool isInputDeduct = false;
    bool isSmall = false;
    QString goodsType1ID;
};

struct TDeductRun
{
    // The technician headships: quoted ids joined by ",".
    QString techHeadShipIDs;
    // The seniority cut-off type of GetCutoffDate.
    int cutoffType = 0;
    // The items of the bill's lines (by F_ID); a line whose item is missing reads none.
    const QHash<QString, TDeductGoods>* goods = nullptr;
    // Rows of an item missing from the goods or of a worker missing from cdsWorker earn
    // nothing (one warning each in the process log) instead of being computed without the
    // item's or worker's data.
    bool zeroUnknown = false;
};

// The commission rate of a commission rule row (cdsVGoodsDeductDetailIsSale) for a clock:
// named and added takes the added rate only when it is the larger (a tie keeps the named).
struct TDeductRate
{
    Currency value;
    QString type;
};
TDeductRate DetailRate(const TClientDataSet& aDetail, bool aNamed, bool aAdded);

// The items of the goods list (cdsVGoods of the data module), by F_ID.
QHash<QString, TDeductGoods> GoodsOfList();

// Fills every technician row of aRows from the lines of aLines; rows of lines not in aLines
// stay as they are. A value is written only when it differs, so a second run changes
// nothing. Cursors of their own walk both datasets.
void CalcWorkerDeducts(TClientDataSet& aLines, TClientDataSet& aRows, const TDeductRun& aRun);

} // namespace calcdeduct
