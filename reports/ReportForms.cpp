#include "ReportForms.h"

#include "AccountSumReportFrm.h"
#include "CheckOutAnalysisFrm.h"
#include "CheckoutTicketDetailFrm.h"
#include "FormRegistry.h"
#include "StorageMonthAnalysisFrm.h"
#include "VisitAnalysisFrm.h"

void RegisterReportForms()
{
    // Each report window under its class name, as the menu table's rows open it.
    TFormRegistry::RegisterOnce<TCheckoutTicketDetailForm>();
    TFormRegistry::RegisterOnce<TStorageMonthAnalysisForm>();
    TFormRegistry::RegisterOnce<TVisitAnalysisForm>();
    TFormRegistry::RegisterOnce<TCheckOutAnalysisForm>();
    TFormRegistry::RegisterOnce<TAccountSumReporTForm>();
}
