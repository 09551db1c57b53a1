/*
 * Passes each request to a temporary goods rule client and keeps no state between calls.
 */
#include "GoodsSideLogic.h"

#include "dataset/ClientDataSet.h"
#include "proxies/GoodsRuleClient.h"

using namespace Qt::StringLiterals;

OleVariant GoodsSideCalls::SaleItems(const QString& aShop)
{
    return TGoodsRuleClient().GetVByIsSale(aShop, false);
}

bool GoodsSideCalls::SetArea(const QString& aQuotedIds, const QString& aArea)
{
    return TGoodsRuleClient().SetGoodsArea(aQuotedIds, aArea);
}

OleVariant GoodsSideCalls::SurchargesOfShop(const QString& aShop)
{
    return TGoodsRuleClient().GetGoodsPlusByShopID(aShop);
}

bool GoodsSideCalls::DeleteSurcharge(const QString& aID, QString& oMessage)
{
    return TGoodsRuleClient().DeleteGoodsPlusByID(aID, oMessage);
}

bool GoodsSideCalls::OffersTastes(const QString& aGoodsID)
{
    TClientDataSet item;
    item.SetData(TGoodsRuleClient().GetByID(aGoodsID));
    // An unknown item or a missing column leaves the category empty, and the answer is then false.
    // The whole trimmed text is compared: " 2 " counts, "26" does not.
    TField* kind = item.IsEmpty() ? nullptr : item.FindField(u"F_GOODSTYPEID");
    const QString main = kind ? kind->AsString().trimmed() : QString();
    return main == u"2"_s || main == u"6"_s;
}
