#include "CheckoutForms.h"

#include "AccountDetailBrowseFrm.h"
#include "AccountDetailEditFrm.h"
#include "AccountTypeFrm.h"
#include "CheckoutTypeEditFrm.h"
#include "DayLockFrm.h"
#include "ExceptCheckOutFrm.h"
#include "ImprestEditFrm.h"
#include "InvoiceManageFrm.h"

#include "FormRegistry.h"

void RegisterCheckoutForms()
{
    TFormRegistry::RegisterOnce<TCheckoutTypeEditForm>();
    TFormRegistry::RegisterOnce<TAccountTypeForm>();
    TFormRegistry::RegisterOnce<TAccountDetailEdiTForm>();
    TFormRegistry::RegisterOnce<TAccountDetailBrowseForm>();
    TFormRegistry::RegisterOnce<TImprestEdiTForm>();
    TFormRegistry::RegisterOnce<TExceptCheckOuTForm>();
    TFormRegistry::RegisterOnce<TDayLockForm>();
    TFormRegistry::RegisterOnce<TInvoiceManageForm>();
}
