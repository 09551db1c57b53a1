/*
 * Brings stock rows in line with changed voucher lines and gathers the result as one change set.
 * Begin restores the loaded state, then each line makes its row current with
 * LocateOrCreateStockRow and alters one figure with ApplyStockDelta; Delta hands out what has
 * changed. The two calls belong together, as the first leaves the row in edit or insert state and
 * the second posts it. MoveVoucherLines drives this for a whole voucher by comparing its lines
 * with the loaded ones. The functions ahead of the class look up sheet kinds and units and
 * multiply without rounding.
 */
#include "StockMovement.h"

#include "journal/KivLog.h"

#include "dataset/ClientDataSet.h"

#include <QSet>

#include <limits>

using namespace Qt::StringLiterals;

namespace stock_movement {

const TStockSheetKind kSheetKinds[] = {
    {u"STOCKINDETAIL"_s, u"T_STOCKINDETAIL"_s, u"入库单"_s, u"F_IN"_s, 57, 8},
    {u"TAKEOUTDETAIL"_s, u"T_TAKEOUTDETAIL"_s, u"出库单"_s, u"F_OUT"_s, 58, 9},
    {u"ADJUSTDETAIL"_s, u"T_ADJUSTDETAIL"_s, u"调整单"_s, u"F_ADJUST"_s, 56, 10},
};

const QString kFigures[] = {u"F_INITIAL"_s, u"F_IN"_s, u"F_OUT"_s, u"F_ADJUST"_s, u"F_ATTEMPER"_s};

QString textOf(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f ? f->AsString().trimmed() : QString();
}

Currency amountOf(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

struct LoadedLine
{
    QString goods;
    QString depot;
    QString shop;
    Currency amount;
};

} // namespace stock_movement

using namespace stock_movement;

const TStockSheetKind& StockSheetKind(const QString& aTableName)
{
    const QString name = aTableName.trimmed();
    for (const TStockSheetKind& k : kSheetKinds) {
        if (name.compare(k.kind, Qt::CaseInsensitive) == 0)
            return k;
    }
    return kSheetKinds[0];
}

std::optional<Currency> ExactStockProduct(Currency a, Currency b)
{
    // The raw values are whole numbers scaled for four decimals, so their product carries the
    // scale twice and needs 128 bits. 1.5 × 2 is 15000 × 20000 = 300000000, which divides to raw
    // 30000, or 3; 1.5 × 0.3333 leaves a remainder of 5000 and gives none.
    const __int128 wide = __int128(a.raw()) * __int128(b.raw());
    if (wide % Currency::Scale != 0)
        return std::nullopt;
    const __int128 raw = wide / Currency::Scale;
    if (raw > std::numeric_limits<std::int64_t>::max() ||
        raw < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return Currency::fromRaw(std::int64_t(raw));
}

TStockUnits StockUnitsOf(const TClientDataSet& aUnits)
{
    TStockUnits units;
    TClientDataSet copy;
    if (!aUnits.Active())
        return units;
    // A second cursor over the same rows leaves the caller's position where it was.
    copy.CloneCursor(const_cast<TClientDataSet*>(&aUnits), true);
    for (copy.First(); !copy.Eof(); copy.Next()) {
        const TField* key = copy.FindField(u"F_AUTOID");
        if (!key || key->IsNull())
            continue;
        // A key that occurs twice keeps the later row.
        units.insert(key->AsInteger(), {textOf(copy, u"F_GOODID"), amountOf(copy, u"F_RATE"),
                                        amountOf(copy, u"F_UNITPRICE")});
    }
    return units;
}

TStockMovement::TStockMovement(TClientDataSet& aStock, const QString& aMonth,
                               const QString& aShopID)
    : m_stock(aStock), m_month(aMonth), m_shopID(aShopID)
{
}

void TStockMovement::Begin(bool aJournal)
{
    // A pending edit is ended first so that CancelUpdates finds the rows at rest; the filter goes
    // because the row search must see every loaded row, or it would append a second one.
    m_stock.CheckBrowseMode();
    m_stock.CancelUpdates();
    m_stock.SetFiltered(false);
    m_nextKey = -10000;
    m_journal = aJournal;
    if (m_journal)
        TKivLog::Start();
}

void TStockMovement::LocateOrCreateStockRow(const QString& aGoodsID, const QString& aDepotID,
                                            const QString& aShopID)
{
    // The month is not compared, so the dataset must hold one month only. Without a shop the first
    // row of the item and depot is taken, whichever shop it carries. The ids must come trimmed, as
    // the stored ones are trimmed before comparing.
    const TField* goods = m_stock.FieldByName(u"F_GOODSID");
    const TField* depot = m_stock.FieldByName(u"F_DEPOTID");
    const TField* shop = aShopID.isEmpty() ? nullptr : m_stock.FieldByName(u"F_SHOPID");
    for (m_stock.First(); !m_stock.Eof(); m_stock.Next()) {
        if (goods->AsString().trimmed() == aGoodsID && depot->AsString().trimmed() == aDepotID &&
            (!shop || shop->AsString().trimmed() == aShopID)) {
            m_stock.Edit();
            if (m_journal && (journalAlways || !textOf(m_stock, u"F_TRANSMITGROUP").isEmpty()))
                JournalStockRow(operation);
            return;
        }
    }
    // A new row is not journalled: the upload takes it whole.
    m_stock.Append();
    // Temporary keys count upwards: -10000, -9999 and so on.
    m_stock.FieldByName(u"F_AUTOID")->SetAsInteger(m_nextKey++);
    m_stock.FieldByName(u"F_GOODSID")->SetAsString(aGoodsID);
    m_stock.FieldByName(u"F_DEPOTID")->SetAsString(aDepotID);
    m_stock.FieldByName(u"F_MONTH")->SetAsString(m_month);
    for (const QString& figure : kFigures)
        m_stock.FieldByName(figure)->SetAsCurrency(Currency());
    const QString rowShop = aShopID.isEmpty() ? m_shopID : aShopID;
    if (!rowShop.isEmpty())
        m_stock.FieldByName(u"F_SHOPID")->SetAsString(rowShop);
}

void TStockMovement::ApplyStockDelta(const QString& aFigure, Currency aDelta)
{
    TField* f = m_stock.FieldByName(aFigure);
    // Reopens a row already posted, so several figures of one current row can be changed in turn.
    if (m_stock.State() != dsEdit && m_stock.State() != dsInsert)
        m_stock.Edit();
    f->SetAsCurrency(amountOf(m_stock, aFigure) + aDelta);
    m_stock.Post();
}

void TStockMovement::ReverseOldVoucherLine(const QString& aGoodsID, const QString& aDepotID,
                                           Currency aAmount, const QString& aFigure,
                                           const QString& aShopID)
{
    // The row of a saved line may have been removed since (the stock query deletes rows of
    // the open month): skipping it would leave a set that never adds up, so the reversal is
    // kept on a row made again.
    LocateOrCreateStockRow(aGoodsID, aDepotID, aShopID);
    ApplyStockDelta(aFigure, Currency() - aAmount);
}

void TStockMovement::JournalStockRow(const QString& aOperation)
{
    TKivLog::CreateDataUploadLog(u"T_STORAGE"_s, m_stock.FieldByName(u"F_AUTOID")->AsString(),
                                 aOperation, QString());
}

void TStockMovement::MoveVoucherLines(TClientDataSet& aLines, const TClientDataSet& aLoaded,
                                      const TStockSheetKind& aKind,
                                      const std::function<void(TClientDataSet&)>& aCopyHeader)
{
    QHash<int, LoadedLine> loaded;
    // Keeps the loaded order, which the hash does not, so rows are reversed and appended in the
    // same order each time.
    QList<int> loadedOrder;
    if (aLoaded.Active()) {
        TClientDataSet copy;
        copy.CloneCursor(const_cast<TClientDataSet*>(&aLoaded), true);
        for (copy.First(); !copy.Eof(); copy.Next()) {
            const int key = copy.FieldByName(u"F_AUTOID")->AsInteger();
            loaded.insert(key, {textOf(copy, u"F_GOODSID"), textOf(copy, u"F_DEPOTID"),
                                textOf(copy, u"F_SHOPID"), amountOf(copy, u"F_AMOUNT")});
            loadedOrder << key;
        }
    }
    QSet<int> current;
    for (aLines.First(); !aLines.Eof(); aLines.Next())
        current.insert(aLines.FieldByName(u"F_AUTOID")->AsInteger());
    // The loaded lines deleted in the window.
    for (int key : std::as_const(loadedOrder)) {
        if (current.contains(key))
            continue;
        const LoadedLine& l = loaded[key];
        ReverseOldVoucherLine(l.goods, l.depot, l.amount, aKind.figure);
    }
    for (aLines.First(); !aLines.Eof(); aLines.Next()) {
        // Read before aCopyHeader edits and posts the line, which could change the status.
        const TUpdateStatus status = aLines.UpdateStatus();
        const int key = aLines.FieldByName(u"F_AUTOID")->AsInteger();
        // A line whose key was not loaded counts with its full amount, unless it is unmodified.
        if (status == usInserted || !loaded.contains(key)) {
            if (status == usUnmodified)
                continue;
            aCopyHeader(aLines);
            LocateOrCreateStockRow(textOf(aLines, u"F_GOODSID"), textOf(aLines, u"F_DEPOTID"));
            ApplyStockDelta(aKind.figure, amountOf(aLines, u"F_AMOUNT"));
            continue;
        }
        if (status != usModified)
            continue;
        aCopyHeader(aLines);
        const LoadedLine& l = loaded[key];
        const QString goods = textOf(aLines, u"F_GOODSID");
        const QString depot = textOf(aLines, u"F_DEPOTID");
        const Currency amount = amountOf(aLines, u"F_AMOUNT");
        // Loaded 5 and now 8 in the same row moves it by 3; in another depot the old row gets -5
        // and the new one +8.
        Currency delta = amount;
        if (depot != l.depot || goods != l.goods)
            ReverseOldVoucherLine(l.goods, l.depot, l.amount, aKind.figure);
        else
            delta = amount - l.amount;
        // Located after the reversal, since that made the old row current.
        LocateOrCreateStockRow(goods, depot);
        ApplyStockDelta(aKind.figure, delta);
    }
}

OleVariant TStockMovement::Delta() const
{
    return m_stock.ChangeCount() > 0 ? m_stock.Delta() : OleVariant();
}
