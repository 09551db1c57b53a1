#include "ReportForms.h"

#include "CheckoutTicketDetailFrm.h"
#include "ClockAnalysisFrm.h"
#include "CustomBrowseFrm.h"
#include "FormRegistry.h"
#include "GoodsSaleReportFrm.h"
#include "ReportDesignerForm.h"
#include "ReportsGateway.h"
#include "StorageMonthAnalysisFrm.h"
#include "WorkerConsumeDetailFrm.h"

void RegisterReportForms()
{
    // Each report window under its class name, as the menu table's rows open it.
    TFormRegistry::RegisterOnce<TCheckoutTicketDetailForm>();
    TFormRegistry::RegisterOnce<TStorageMonthAnalysisForm>();
    TFormRegistry::RegisterOnce<TGoodsSaleReporTForm>();
    TFormRegistry::RegisterOnce<TGoodsSaleReporTWithRoomAreaForm>();
    TFormRegistry::RegisterOnce<TWorkerConsumeDetailForm>();
    TFormRegistry::RegisterOnce<TClockAnalysisForm>();
    TFormRegistry::RegisterOnce<TCustomBrowseForm>();
    // The template designer serves every report window's "设计报表".
    TReportsGateway::InstallDesigner(&TReportDesignerForm::Design);
}
