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

using namespace Qt::StringLiterals;

namespace {

template <class Form> void registerOnce(const QString& aClassName)
{
    if (!TFormRegistry::IsRegistered(aClassName))
        TFormRegistry::RegisterClass<Form>(aClassName);
}

} // namespace

void RegisterCheckoutForms()
{
    registerOnce<TCheckoutTypeEditForm>(u"TCheckoutTypeEditForm"_s);
    registerOnce<TAccountTypeForm>(u"TAccountTypeForm"_s);
    registerOnce<TAccountDetailEdiTForm>(u"TAccountDetailEdiTForm"_s);
    registerOnce<TAccountDetailBrowseForm>(u"TAccountDetailBrowseForm"_s);
    registerOnce<TImprestEdiTForm>(u"TImprestEdiTForm"_s);
    registerOnce<TExceptCheckOuTForm>(u"TExceptCheckOuTForm"_s);
    registerOnce<TDayLockForm>(u"TDayLockForm"_s);
    registerOnce<TInvoiceManageForm>(u"TInvoiceManageForm"_s);
}
