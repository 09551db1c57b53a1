#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QString>

class TClientDataSet;

// What "库存对比分析报表" does without its window: its lists, the server read, the
// differences of the two months and the goods filter.
class TStorageMonthAnalysisLogic
{
public:
    struct TLists
    {
        OleVariant shops;
        OleVariant months;
        OleVariant depots; // of the station's shop
        QString lastMonth;
        QString curMonth;
    };
    // The lists of the window's boxes, for the station's shop.
    static TLists ReadLists(const QString& aShopID);
    // The two months of one depot and shop.
    static OleVariant Read(const QString& aMonth1, const QString& aMonth2, const QString& aDepotID,
                           const QString& aShopID);
    // The packet into aRows with the four differences stored on each row: month 2 minus
    // month 1, each quantity first rounded to a whole number, halves to the even one.
    static void Load(const OleVariant& aData, TClientDataSet& aRows);
    static Currency WholeHalfEven(Currency aValue);
    // The depot to choose: aWanted when the depots hold it, else the first; empty for none.
    static QString DefaultDepot(const OleVariant& aDepots, const QString& aWanted);
    // Keeps the rows whose F_GOODSID begins with the typed text ("F_GOODSID like 'A1%'",
    // quotes doubled; a "%" or "_" typed is matched as itself); an empty text shows all.
    static void FilterGoods(TClientDataSet& aRows, const QString& aTyped);
};
