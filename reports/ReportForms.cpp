#include "ReportForms.h"

#include "FormRegistry.h"

#include "AccountSumReportFrm.h"
#include "CheckOutAnalysisFrm.h"
#include "VisitAnalysisFrm.h"

void RegisterReportForms()
{
    // The gateway's entries stay empty until their windows come.
    TFormRegistry::RegisterOnce<TVisitAnalysisForm>();
    TFormRegistry::RegisterOnce<TCheckOutAnalysisForm>();
    TFormRegistry::RegisterOnce<TAccountSumReporTForm>();
}
