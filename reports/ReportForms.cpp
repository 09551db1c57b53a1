#include "ReportForms.h"

#include "AccountSumReportFrm.h"
#include "CheckOutAnalysisFrm.h"
#include "CheckoutTicketDetailFrm.h"
#include "FormRegistry.h"
#include "GoodsSaleReportFrm.h"
#include "ReportDesignerForm.h"
#include "ReportsGateway.h"
#include "StorageMonthAnalysisFrm.h"
#include "VisitAnalysisFrm.h"

void RegisterReportForms()
{
    // Each report window under its class name, as the menu table's rows open it.
    TFormRegistry::RegisterOnce<TCheckoutTicketDetailForm>();
    TFormRegistry::RegisterOnce<TStorageMonthAnalysisForm>();
    TFormRegistry::RegisterOnce<TGoodsSaleReporTForm>();
    TFormRegistry::RegisterOnce<TGoodsSaleReporTWithRoomAreaForm>();
    TFormRegistry::RegisterOnce<TVisitAnalysisForm>();
    TFormRegistry::RegisterOnce<TCheckOutAnalysisForm>();
    TFormRegistry::RegisterOnce<TAccountSumReporTForm>();
    // The template designer serves every report window's "设计报表".
    TReportsGateway::InstallDesigner(&TReportDesignerForm::Design);
}
