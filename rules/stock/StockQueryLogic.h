#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class TClientDataSet;

// What the stock windows work out without a screen (docs/station/stock-rules.md): the stock
// written in an item's units, the safety-stock filter, value and cost, the stock detail with
// its running balance, the month-end's month checks and change set, and the deletes of a
// voucher line and of a transfer line with their stock movement.
namespace StockQuery {

// One unit of an item as its unit list holds it, in the list's order.
struct TUnit
{
    Currency rate;
    QString name;
};

// The stock written out in the item's units: from the first unit, as many whole units as
// fit, then the next unit with what remains, until nothing remains ("2盒2瓶"; 0 gives "").
// A unit of a rate below 1 takes the fraction that remains.
QString FormatStockInUnits(Currency aAmount, const QList<TUnit>& aUnits);

// The units of aGoodsID in a unit list (F_GOODID, F_RATE, F_UNITNAME), in its order.
QList<TUnit> UnitsOf(const TClientDataSet& aUnits, const QString& aGoodsID);
// Every item's units of a unit list, read once: a list of thousands of rows is not walked
// again for each stock row.
QHash<QString, QList<TUnit>> UnitsByGoods(const TClientDataSet& aUnits);

// The rows of a packet into oRows with aColumns appended and stored with each row, aCalc
// filling them row by row (the lists' money, units text, value and cost): a grid reading
// through a cursor of its own, the filters and the export see them as any other field.
void LoadWithColumns(const OleVariant& aData, const QList<std::pair<QString, int>>& aColumns,
                     const std::function<void(TClientDataSet&)>& aCalc, TClientDataSet& oRows);
// The stock query's computed columns of the current row: F_TEXTAMOUNT, F_AMONEY, F_ACOST,
// F_TOTALCOST from F_AMOUNT, F_PRICE, F_COST, F_COSTTYPE and the item's units.
void FillStockColumns(TClientDataSet& aRow, const QHash<QString, QList<TUnit>>& aUnits);

// The stock query's rows into oRows: the packet of GetVByBetweenMonth with the computed
// columns stored with each row, F_GoodsShowCaption (aCaption of F_GOODSTYPEID, each main
// category asked once; left out without aCaption), F_AMONEY, F_ACOST, F_TOTALCOST and
// F_TEXTAMOUNT, as FillStockColumns fills them. The columns are written straight into the
// rows' storage in one pass: a year of a chain's stock is tens of thousands of rows.
void LoadStockRows(const OleVariant& aData, const QHash<QString, QList<TUnit>>& aUnits,
                   const std::function<QString(const QString& aTypeID)>& aCaption,
                   TClientDataSet& oRows);

// "小于安全库存" and "大于安全库存" as a dataset filter; both ticked lists nothing, neither
// everything.
QString SafetyStockFilter(bool aLess, bool aHyper);

// The value columns of a stock row: money = price × stock, the cost price (the cost, or the
// cost percent of the price for cost type "%") and the total cost = cost price × stock.
struct TStockValue
{
    Currency money;
    Currency cost;
    Currency totalCost;
};
TStockValue StockValue(Currency aPrice, Currency aCost, const QString& aCostType, Currency aAmount);

// The stock detail: per month, per depot (all of the list, or the one given) a heading and
// an empty row, and per item (all of the list, or the one given) that moved there: its
// heading, the opening ("期初结存"), one row per movement with the running balance, the
// closing ("期末结存": the stock row's current stock) and an empty row. The inputs are the
// five reads of one build: the movements (GetVStorageDetailByBetweenMonth), the stock rows
// (GetVStorageByBetweenMonth), the months (F_NAME), the items (F_ID, F_NAME, F_UNITNAME) and
// the depots (F_ID, F_NAME). aShopID empty: every shop.
struct TDetailInput
{
    const TClientDataSet* movements = nullptr;
    const TClientDataSet* stock = nullptr;
    const TClientDataSet* months = nullptr;
    const TClientDataSet* items = nullptr;
    const TClientDataSet* depots = nullptr;
    QString shopID;
    QString depotID;
    QString goodsID;
};
// The result's fields: F_RULETYPE, F_DATE, F_AUTOID, F_ID, F_UNITNAME, F_SHOPID,
// F_DEPOTNAME, F_STOCKINAMOUNT, F_TAKEOUTAMOUNT, F_BALANCE.
void BuildStockDetail(const TDetailInput& aInput, TClientDataSet& oRows);
// The five reads and the build, over the server.
void ReadStockDetail(const QString& aStartMonth, const QString& aEndMonth, const QString& aShopID,
                     const QString& aDepotID, const QString& aGoodsID, TClientDataSet& oRows);

// ---- The month-end ----

// The month after a "yyyymm" month (or "yyyy-MM", in that form); empty for a text that is
// no month.
QString FollowingMonth(const QString& aMonth);
// A picked "yyyymm" month written as the books write aCurrent.
QString MonthInFormOf(const QString& aMonth, const QString& aCurrent);
// Why "开始月结(&S)" may not start with these months: "请先输入下个月份！",
// "下个月份不能比当前月份小！", or, for a month beyond the one right after the current,
// the server's own "新月份[next]不是[current]的下一个月"; empty to go on.
QString NextMonthRefusal(const QString& aCurrent, const QString& aNext);
// The month picker: ten years from last year, and the months a year offers ("12" only
// for a past year; from the month before the current one in the current year, all twelve
// in January and in a later year).
QStringList PickerYears(const QDate& aToday);
QStringList PickerMonths(int aYear, const QDate& aToday);

// The change set of one shop's close: "T_STORAGEDELTA" (the next month's rows as the station
// sees them, which the server does not take), "T_MONTHFINANCIAL" (the shop's current month
// row closed, the next appended with F_ID = next + shop) and "T_MONTH" (next appended when
// the list lacks it). aMonthRecords and aMonthList are open datasets of
// GetMonthFinancialAll and GetAll; aStock of GetByMonthAndShopID(current, shop), aItems
// (F_ID) and aDepots (F_ID) the lists the carry-over walks.
OleVariant MonthEndChangeSet(const QString& aShopID, const QString& aCurrent, const QString& aNext,
                             TClientDataSet& aMonthRecords, TClientDataSet& aMonthList,
                             TClientDataSet& aStock, const TClientDataSet& aItems,
                             const TClientDataSet& aDepots);

// Whether the shop's month record says the shop is at or past aNext already.
bool ClosedAlready(const TClientDataSet& aMonthRecords, const QString& aShopID,
                   const QString& aNext);

// Over the server: whether the shop's month record is at or past aNext already.
bool ShopAtOrPast(const QString& aShopID, const QString& aNext);

struct TCloseAnswer
{
    bool saved = false;
    bool closedAlready = false; // the shop's record is at or past the month (nothing sent)
    QString message;
};
// One shop's close over the server: its month records, the month list, the stock rows, the
// items and depots read; the set sent through TMonthRule.SaveMonthFinished. With aForce a
// shop at or past the month is sent all the same (the server answers for it). Runs on a
// worker thread: it touches no window.
TCloseAnswer CloseMonthForShop(const QString& aShopID, const QString& aNext, bool aForce);

// ---- Deletes from the query windows ----

// A voucher line of the current month deleted with its stock movement: the stock row of its
// item, depot and shop in aMonth loses the line's amount from the kind's figure, the line
// goes, and both (with the upload journal when aUpload) go in one SaveByAllDelta. Empty when
// stored, else the failure's text (the server's message).
QString DeleteVoucherLine(const QString& aKind, int aAutoID, const QString& aGoodsID,
                          const QString& aDepotID, const QString& aShopID, const QString& aMonth,
                          bool aUpload);

// A transfer line of the current month deleted: its source row gets the amount back, its
// target row loses it (a row missing is made with the figure, so the set adds up), and the
// line goes, in one TAttemperRule.Save. Empty when stored, else the failure's text.
QString DeleteTransferLine(int aAutoID, const QString& aMonth, bool aUpload);

// ---- The windows' reads, over the server ----

OleVariant Months();                            // TMonthRule.GetAll
OleVariant AllDepots();                         // TDepotRule.GetAll
OleVariant DepotsOf(const QString& aShopID);    // one shop's (and the shared ones)
OleVariant Units(const QString& aShops);        // the items' units of the shops
OleVariant StockItems(const QString& aShopID);  // the shop's stock items (F_ID, F_NAME)
QString CurrentMonthOf(const QString& aShopID); // the shop's open month
// The voucher lines of a kind by months, or by dates ("yyyy-MM-dd").
OleVariant VoucherLines(const QString& aKind, bool aByDate, const QString& aStart,
                        const QString& aEnd, const QString& aShopID, const QString& aDepotID);
// The transfer lines of the shops by months, or by dates.
OleVariant TransferLines(bool aByDate, const QString& aStart, const QString& aEnd,
                         const QString& aShops);
OleVariant StockRows(const QString& aStartMonth, const QString& aEndMonth, const QString& aShops,
                     const QString& aDepotID);
// The transfer editor's reads: the empty transfer packet, the month's stock rows of the
// source and the target shop.
OleVariant EmptyTransfer();
OleVariant StockOfShops(const QString& aMonth, const QString& aShopID, const QString& aShopID1);
// TStorageRule.DeleteByAutoID: empty when the row went, else the server's message.
QString DeleteStockRow(int aAutoID, bool aUpload);

} // namespace StockQuery
