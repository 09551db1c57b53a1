#pragma once

#include "OleVariant.h"

#include <QString>

// The server calls of the item side windows that need no logic class of their own.
namespace GoodsSideCalls {

// The shop's sale items, for the item areas window.
OleVariant SaleItems(const QString& aShop);
// The areas of the quoted item list; false when the server refused.
bool SetArea(const QString& aQuotedIds, const QString& aArea);
// The surcharge rows of a shop.
OleVariant SurchargesOfShop(const QString& aShop);
bool DeleteSurcharge(const QString& aID, QString& oMessage);
// Whether an item offers tastes: the goods of main category "2" and "6" do.
bool OffersTastes(const QString& aGoodsID);

} // namespace GoodsSideCalls
