#include "CheckoutForms.h"

#include "CheckoutCompletedFrm.h"

#include "AccountDetailBrowseFrm.h"
#include "AccountDetailEditFrm.h"
#include "AccountTypeFrm.h"
#include "CheckoutTypeEditFrm.h"
#include "DayLockFrm.h"
#include "ExceptCheckOutFrm.h"
#include "ImprestEditFrm.h"
#include "InvoiceManageFrm.h"
#include "UpdateLocalCheckOutRuleUnt.h"

#include "CheckoutGateway.h"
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
    // The invoices of one recharge or checkout, for the windows of other areas.
    TInvoiceGateway::Install([](QWidget* aOwner, const QString& aCheckOutID,
                                const QString& aReceiveID, const QString& aSupplementID,
                                const QString& aClientID) {
        TInvoiceManageForm form(aOwner);
        form.SetCheckOutID(aCheckOutID);
        form.SetReceiveID(aReceiveID);
        form.SetSupplementID(aSupplementID);
        form.SetClientID(aClientID);
        form.exec();
    });
    // The local server's copy of a bill the business-flow report changed or deleted.
    TLocalCheckOutGateway::Install([](const QString& aReceiveIDs, const QString& aCheckOutID,
                                      bool aIsChange) {
        return TUpdateLocalCheckOutRule().BringLocalCopyInLine(aReceiveIDs, aCheckOutID, aIsChange);
    });
    // The newer receipt window on a stored checkout, for the business-flow list's reprint.
    TCheckoutReceiptGateway::Install([](const QString& aCheckOutID, int aCount, bool aIsFollow,
                                        bool aCanDesign, bool aIsAutoPrint) {
        ShowCheckoutCompleted(aCheckOutID, aCount, aIsFollow, aCanDesign, aIsAutoPrint);
    });
}
