#include "DisplayForms.h"

#include "AwokeCheckoutFrm.h"
#include "ClientCashFrm.h"
#include "ClientCashProFrm.h"
#include "EvaluationLogic.h"
#include "WaitEvaluationFrm.h"

#include "FormRegistry.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "ParameterRecord.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

template <class Display> ICustomerDisplay* wfDisplayOf()
{
    return dynamic_cast<ICustomerDisplay*>(TFormRegistry::Form<Display>());
}

QWidget* wfMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TMainForm"))
            return w;
    return nullptr;
}

} // namespace

void RegisterDisplayForms()
{
    TFormRegistry::RegisterOnce<TClientCashForm>();
    TFormRegistry::RegisterOnce<TClientCashProForm>();
    TFormRegistry::RegisterOnce<TAwokeCheckoutForm>();
    TCustomerDisplays::SetLookup(TCustomerDisplays::Classic,
                                 [] { return wfDisplayOf<TClientCashForm>(); });
    TCustomerDisplays::SetLookup(TCustomerDisplays::Pro,
                                 [] { return wfDisplayOf<TClientCashProForm>(); });
    // After a classic checkout: the receipt step prints nothing while the receipt waits for
    // the rating; it is kept here and prints when the rating ends. With no display to rate
    // on, nothing would ever end the rating, so it prints at once.
    TCheckoutAfterCommit::Install(
        u"rating"_s,
        [](const TCommittedCheckout& c) {
            const bool hold = c.Extra.value(u"HoldReceipt"_s).toBool();
            if (hold)
                TEvaluationReceipts::Hold({c.CheckoutID,
                                           c.Extra.value(u"MemoGathering"_s).toString(),
                                           c.Extra.value(u"MemoChange"_s).toString(), c.Type,
                                           qMax(1, c.Extra.value(u"PrintPages"_s, 1).toInt())});
            const bool anyDisplay = TCustomerDisplays::Display(TCustomerDisplays::Classic) ||
                                    TCustomerDisplays::Display(TCustomerDisplays::Pro);
            if (gShopWorkerQueueParameter.IsUseWaitEvaluationForm && anyDisplay) {
                TWaitEvaluationForm::Ensure(wfMainWindow())->SetCheckOutID(c.CheckoutID);
                return;
            }
            if (hold)
                TEvaluationReceipts::EffectPrint();
        },
        TCheckoutAfterCommit::Thread::UserInterface);
}
