/*
 * Registers the stock windows with the form registry, then hands the item browser the functions
 * that its side-window buttons run. The browser and those windows are tied together only through
 * the openers set here, keyed by button.
 */
#include "StockForms.h"

#include "AttemperBrowseFrm.h"
#include "AttemperEditFrm.h"
#include "ClientPriceFrm.h"
#include "DepotFrm.h"
#include "FormRegistry.h"
#include "GoodsAreaFrm.h"
#include "GoodsBrowseFrm.h"
#include "GoodsDetailEditFrm.h"
#include "GoodsPakcetBrowseFrm.h"
#include "GoodsSchemeFrm.h"
#include "GoodsShopEditFrm.h"
#include "GoodsSideForms.h"
#include "GoodsType1Frm.h"
#include "HandBrandTypeEditFrm.h"
#include "MonthlyFinancialStatementFrm.h"
#include "StockInDetailBrowseFrm.h"
#include "StockInDetailEditFrm.h"
#include "StorageBrowseFrm.h"
#include "SupplierFrm.h"
#include "TasteFrm.h"
#include "TimeQuantumFrm.h"
#include "TouchGoodsSettingFrm.h"

void RegisterStockForms()
{
    TFormRegistry::RegisterOnce<TDepoTForm>();
    TFormRegistry::RegisterOnce<TSupplierForm>();
    TFormRegistry::RegisterOnce<TStockInDetailEdiTForm>();
    TFormRegistry::RegisterOnce<TClientPriceForm>();
    TFormRegistry::RegisterOnce<TTimeQuantumForm>();
    TFormRegistry::RegisterOnce<THandBrandTypeEdiTForm>();
    TFormRegistry::RegisterOnce<TGoodsPakcetBrowseForm>();
    TFormRegistry::RegisterOnce<TGoodsBrowseForm>();
    TFormRegistry::RegisterOnce<TGoodsType1Form>();
    TFormRegistry::RegisterOnce<TStockInDetailBrowseForm>();
    TFormRegistry::RegisterOnce<TStorageBrowseForm>();
    TFormRegistry::RegisterOnce<TMonthlyFinancialStatemenTForm>();
    TFormRegistry::RegisterOnce<TAttemperEdiTForm>();
    TFormRegistry::RegisterOnce<TAttemperBrowseForm>();
    TFormRegistry::RegisterOnce<TGoodsSchemeForm>();
    RegisterGoodsSideForms();
    // The item browser's buttons of the item side windows.
    using B = TGoodsBrowseButton;
    // An opener gets the browser as parent and two strings. Materials and Tastes pass the last
    // one, the item's id, on to their window; the first string is not used by the openers here.
    SetGoodsBrowseOpener(B::Materials, [](QWidget* aBrowser, const QString&, const QString& aID) {
        OpenGoodsDetail(aID, aBrowser);
    });
    // This window is opened for the browser as a whole, so the item's id is ignored, as it also is
    // for the shop settings, the taste list and the touch settings.
    SetGoodsBrowseOpener(B::Areas, [](QWidget* aBrowser, const QString&, const QString&) {
        OpenGoodsArea(aBrowser);
    });
    SetGoodsBrowseOpener(B::ShopSettings, [](QWidget* aBrowser, const QString&, const QString&) {
        OpenGoodsShops(aBrowser);
    });
    SetGoodsBrowseOpener(B::Tastes, [](QWidget* aBrowser, const QString&, const QString& aID) {
        OpenGoodsTastes(aID, aBrowser);
    });
    SetGoodsBrowseOpener(B::TasteList, [](QWidget* aBrowser, const QString&, const QString&) {
        OpenTasteList(aBrowser);
    });
    SetGoodsBrowseOpener(B::TouchSettings, [](QWidget* aBrowser, const QString&, const QString&) {
        OpenTouchGoodsSetting(aBrowser);
    });
}
