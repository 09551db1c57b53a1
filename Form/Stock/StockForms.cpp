#include "StockForms.h"

#include "ClientPriceFrm.h"
#include "DepotFrm.h"
#include "FormRegistry.h"
#include "GoodsBrowseFrm.h"
#include "GoodsPakcetBrowseFrm.h"
#include "GoodsType1Frm.h"
#include "HandBrandTypeEditFrm.h"
#include "StockInDetailEditFrm.h"
#include "SupplierFrm.h"
#include "TimeQuantumFrm.h"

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
}
