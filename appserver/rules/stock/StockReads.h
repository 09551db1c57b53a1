#pragma once

#include "OleVariant.h"

#include <QList>
#include <QString>
#include <QVariantList>

struct CatalogueField;
struct RpcMethodInfo;
struct ServerContext;

// What the reads of vouchers, stock rows, transfers and suppliers share: rows of a stock
// table with the names the lists show beside them, and the bounds of months and days.
namespace StockReads {

// A column a list shows beside the table's own: its name in the packet, the select's
// expression (fixed text over the joins' aliases) and its text size.
struct Named
{
    QString name;
    QString expression;
    int size = 50;
    // A quantity (a decimal of four places) in place of a text.
    bool quantity = false;
};

// The fields of rows(): every field of the table, then the named columns.
QList<const CatalogueField*> fields(const QString& table, const QList<Named>& named);

// Rows of table (alias d) with every field of the table, then the named columns; joins,
// where and orderBy are fixed texts with ? for every value in binds.
OleVariant rows(ServerContext& ctx, const QString& table, const QList<Named>& named,
                const QString& joins, const QString& where, const QVariantList& binds,
                const QString& orderBy);

// The names of the item, its unit and sub-category (alias g over V_GOODS) and of the depot
// (alias p over T_DEPOT on aDepotColumn) and the worker (alias w): the voucher lists' view.
const QList<Named>& voucherNames();
QString voucherJoins(const QString& aDepotColumn = QStringLiteral("F_DEPOTID"));

// "column = ?" for a text that names one value, "1 = 1" for an empty one (no restriction),
// the value bound.
QString equalOrAny(const QString& aColumn, const QString& aValue, QVariantList& ioBinds);

// "column IN (...)" for the method's shop argument as methods/ShopLists.h declares it.
QString shops(const RpcMethodInfo& aMethod, const QString& aColumn, const QString& aText,
              QVariantList& ioBinds, int aOrdinal = -1);

// The method's argument of one shop (ShopLists row of form One): the id, or empty.
QString shop(const RpcMethodInfo& aMethod, const QString& aText, int aOrdinal = -1);

// A month as the month list names it ("yyyymm", or "yyyy-MM" as the demo keeps them);
// anything else is refused
// (EConvertError "月份格式错误").
QString month(const QString& aText);

// "column BETWEEN ? AND ?" over two months; an empty side is open.
QString monthRange(const QString& aColumn, const QString& aStart, const QString& aEnd,
                   QVariantList& ioBinds);

// "column BETWEEN ? AND ?" over two days "yyyy-MM-dd" of a date column; an empty side (or
// the lists' "1900-01-01" / "2100-01-01" / "3000-01-01") is open.
QString dayRange(ServerContext& ctx, const QString& aColumn, const QString& aStart,
                 const QString& aEnd, QVariantList& ioBinds);

} // namespace StockReads
