#include "ReportForms.h"

#include "ReportDesignerForm.h"
#include "ReportsGateway.h"

void RegisterReportForms()
{
    // The menu's report rows stay unregistered, and the gateway's other entries empty, until
    // their windows come. The template designer serves every report window's "设计报表".
    TReportsGateway::InstallDesigner(&TReportDesignerForm::Design);
}
