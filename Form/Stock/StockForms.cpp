#include "StockForms.h"

#include "DepotFrm.h"
#include "FormRegistry.h"
#include "SupplierFrm.h"

void RegisterStockForms()
{
    TFormRegistry::RegisterOnce<TDepoTForm>();
    TFormRegistry::RegisterOnce<TSupplierForm>();
}
