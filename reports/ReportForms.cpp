#include "ReportForms.h"

#include "CheckoutTicketDetailFrm.h"
#include "FormRegistry.h"
#include "GoodsSaleReportFrm.h"
#include "ReportDesignerForm.h"
#include "ReportsGateway.h"
#include "StorageMonthAnalysisFrm.h"

void RegisterReportForms()
{
    // Each report window under its class name, as the menu table's rows open it.
    TFormRegistry::RegisterOnce<TCheckoutTicketDetailForm>();
    TFormRegistry::RegisterOnce<TStorageMonthAnalysisForm>();
    TFormRegistry::RegisterOnce<TGoodsSaleReporTForm>();
    TFormRegistry::RegisterOnce<TGoodsSaleReporTWithRoomAreaForm>();
    // The template designer serves every report window's "设计报表".
    TReportsGateway::InstallDesigner(&TReportDesignerForm::Design);
}
