#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class TClientDataSet;

// How voucher lines move the stock rows (T_STORAGE) a window loaded: one routine for the
// voucher editor, the voucher list's delete and the transfers (docs/station/stock-rules.md).
// The station sends the rows as it changed them; the server applies each change as what was
// added (new - old), checks it against the lines, and refuses a set that does not add up.

// A voucher kind: its name without "T_", its table, its heading, the stock figure its lines
// move, the table of its voucher numbers and the table of its line keys.
struct TStockSheetKind
{
    QString kind;
    QString table;
    QString name;
    QString figure;
    int numberTable = 0;
    int lineTable = 0;
};

// "STOCKINDETAIL" (入库单, F_IN), "TAKEOUTDETAIL" (出库单, F_OUT), "ADJUSTDETAIL" (调整单,
// F_ADJUST); any other name is the stock-in.
const TStockSheetKind& StockSheetKind(const QString& aTableName);

// a × b when four decimals hold it exactly; none when it needs more.
std::optional<Currency> ExactStockProduct(Currency a, Currency b);

// What a line's unit is: its item and how many base units one of it holds.
struct TStockUnit
{
    QString goodsID;
    Currency rate;
    Currency price;
};
using TStockUnits = QHash<int, TStockUnit>;
// The units of a unit list (F_AUTOID, F_GOODID, F_RATE, F_UNITPRICE), by key.
TStockUnits StockUnitsOf(const TClientDataSet& aUnits);

class TStockMovement
{
public:
    // aStock: the stock rows of aMonth (and aShopID when the window has one) as loaded, with
    // no change of their own: the loaded state is the save point every attempt returns to.
    TStockMovement(TClientDataSet& aStock, const QString& aMonth, const QString& aShopID);

    // Each save attempt starts here: the rows as loaded (the changes of an earlier attempt
    // undone), unfiltered, new keys from -10000, and with aJournal an empty journal
    // (TKivLog::Start).
    void Begin(bool aJournal);

    // Makes the row of the item and depot (and shop, where the rows of two shops are
    // loaded) current and puts it into edit; appends it when missing. An existing row that
    // went out with a transmit batch is journalled with `operation`.
    void LocateOrCreateStockRow(const QString& aGoodsID, const QString& aDepotID,
                                const QString& aShopID = {});
    // Adds aDelta to aFigure of the current row and posts it.
    void ApplyStockDelta(const QString& aFigure, Currency aDelta);
    // Takes a line as it was loaded back out of its row. A row that has gone is made again
    // with the figure negative, so that the set still adds up.
    void ReverseOldVoucherLine(const QString& aGoodsID, const QString& aDepotID, Currency aAmount,
                               const QString& aFigure, const QString& aShopID = {});
    // The journal row of the current stock row.
    void JournalStockRow(const QString& aOperation);

    // Steps 3 and 4 of a voucher save: the loaded lines no longer among aLines are taken
    // back, every inserted line moves its row by its F_AMOUNT, every changed one by what it
    // changed (another depot or item: the old row back, the new one on). aCopyHeader edits,
    // fills and posts the current line of aLines (the voucher's header into it, F_AMOUNT and
    // F_PRICE from its unit) and runs before a line moves stock.
    void MoveVoucherLines(TClientDataSet& aLines, const TClientDataSet& aLoaded,
                          const TStockSheetKind& aKind,
                          const std::function<void(TClientDataSet&)>& aCopyHeader);

    // The rows' changes since the save point (null when none).
    OleVariant Delta() const;
    TClientDataSet* Stock() { return &m_stock; }

    // Whether saves journal for the data upload (the parameter IsDataUpLoad).
    bool upload = false;

    // The operation journalled for an existing row ("出入库/调整", "开调拨单", …).
    QString operation = QStringLiteral("出入库/调整");
    // Journal every existing row touched (the transfers), not only those with a batch.
    bool journalAlways = false;

private:
    TClientDataSet& m_stock;
    QString m_month;
    QString m_shopID;
    int m_nextKey = -10000;
    bool m_journal = false;
};
