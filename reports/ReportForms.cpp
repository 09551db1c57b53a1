#include "ReportForms.h"

#include "ConsumeDetailReportFrm.h"
#include "ConsumeWorkerReportFrm.h"
#include "FormRegistry.h"
#include "ReportsGateway.h"

void RegisterReportForms()
{
    // The menu's report rows open the windows registered here under their class names; the
    // gateway's entries are installed once their windows exist.
    TFormRegistry::RegisterOnce<TConsumeWorkerReporTForm>();
    TFormRegistry::RegisterOnce<TConsumeDetailReporTForm>();
    TReportsGateway::InstallConsumeDetail(&TConsumeDetailReporTForm::ShowForCheckout);
}
