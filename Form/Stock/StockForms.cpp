#include "StockForms.h"

#include "DepotFrm.h"
#include "FormRegistry.h"
#include "StockInDetailEditFrm.h"
#include "SupplierFrm.h"

void RegisterStockForms()
{
    TFormRegistry::RegisterOnce<TDepoTForm>();
    TFormRegistry::RegisterOnce<TSupplierForm>();
    TFormRegistry::RegisterOnce<TStockInDetailEdiTForm>();
}
