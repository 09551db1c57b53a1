#include "StockForms.h"

#include "ClientPriceFrm.h"
#include "DepotFrm.h"
#include "FormRegistry.h"
#include "GoodsPakcetBrowseFrm.h"
#include "GoodsSideForms.h"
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
    RegisterGoodsSideForms();
}
