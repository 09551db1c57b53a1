#include "ReportForms.h"

#include "CheckoutTicketDetailFrm.h"
#include "FormRegistry.h"
#include "StorageMonthAnalysisFrm.h"

void RegisterReportForms()
{
    // Each report window under its class name, as the menu table's rows open it.
    TFormRegistry::RegisterOnce<TCheckoutTicketDetailForm>();
    TFormRegistry::RegisterOnce<TStorageMonthAnalysisForm>();
}
