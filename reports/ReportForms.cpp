#include "ReportForms.h"

#include "CheckoutTicketDetailFrm.h"
#include "FormRegistry.h"
#include "GoodsSaleReportFrm.h"
#include "StorageMonthAnalysisFrm.h"

void RegisterReportForms()
{
    // Each report window under its class name, as the menu table's rows open it.
    TFormRegistry::RegisterOnce<TCheckoutTicketDetailForm>();
    TFormRegistry::RegisterOnce<TStorageMonthAnalysisForm>();
    TFormRegistry::RegisterOnce<TGoodsSaleReporTForm>();
    TFormRegistry::RegisterOnce<TGoodsSaleReporTWithRoomAreaForm>();
}
