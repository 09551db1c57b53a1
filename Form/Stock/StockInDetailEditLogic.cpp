/*
 * Passes a stock voucher editor's reads on to the server: each function makes one call on a
 * temporary rule client and hands the result back unchanged. Nothing is cached or kept between
 * calls, so a repeated call asks the server again. Stock needs a month, which CurrentMonth can
 * supply for the same shop.
 */
#include "StockInDetailEditLogic.h"

#include "proxies/AutoIDRuleClient.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/DepotRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/StockInDetailRuleClient.h"
#include "proxies/StorageRuleClient.h"
#include "proxies/SupplierRuleClient.h"
#include "proxies/SystemRuleClient.h"

using namespace Qt::StringLiterals;

OleVariant TStockInDetailEditLogic::Lines(const QString& aKind, int aAutoID)
{
    return TStockInDetailRuleClient().GetByAutoID(aKind, aAutoID);
}

OleVariant TStockInDetailEditLogic::Stock(const QString& aMonth, const QString& aShopID)
{
    return TStorageRuleClient().GetByMonthAndShopID(aMonth, aShopID, {});
}

OleVariant TStockInDetailEditLogic::Units(const QString& aShopID)
{
    return TGoodsRuleClient().GetVAllGoodUnit(aShopID, false);
}

OleVariant TStockInDetailEditLogic::Depots(const QString& aShopID)
{
    // This call gets the shop id already wrapped in single quotes, so 01 goes out as '01'. The
    // other calls here send it bare, so callers pass the plain id.
    return TDepotRuleClient().GetAllByShopID(u'\'' + aShopID + u'\'');
}

OleVariant TStockInDetailEditLogic::Types()
{
    return TBaseInfoRuleClient().GetAll(12, true, false);
}

OleVariant TStockInDetailEditLogic::Suppliers(const QString& aShopID)
{
    return TSupplierRuleClient().GetVAllByShopID(aShopID);
}

QString TStockInDetailEditLogic::CurrentMonth(const QString& aShopID)
{
    return TSystemRuleClient().GetCurMonthByShopId(aShopID);
}

QString TStockInDetailEditLogic::NewVoucherNumber(int aTable)
{
    return TAutoIDRuleClient().GetNewStringID(aTable, 1);
}
