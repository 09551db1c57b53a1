#include "StockForms.h"

#include "AttemperBrowseFrm.h"
#include "AttemperEditFrm.h"
#include "ClientPriceFrm.h"
#include "DepotFrm.h"
#include "FormRegistry.h"
#include "GoodsPakcetBrowseFrm.h"
#include "GoodsSideForms.h"
#include "HandBrandTypeEditFrm.h"
#include "MonthlyFinancialStatementFrm.h"
#include "StockInDetailBrowseFrm.h"
#include "StockInDetailEditFrm.h"
#include "StorageBrowseFrm.h"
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
    TFormRegistry::RegisterOnce<TStockInDetailBrowseForm>();
    TFormRegistry::RegisterOnce<TStorageBrowseForm>();
    TFormRegistry::RegisterOnce<TMonthlyFinancialStatemenTForm>();
    TFormRegistry::RegisterOnce<TAttemperEdiTForm>();
    TFormRegistry::RegisterOnce<TAttemperBrowseForm>();
    RegisterGoodsSideForms();
}
