#include "ReportForms.h"

#include "ClockAnalysisFrm.h"
#include "CustomBrowseFrm.h"
#include "FormRegistry.h"
#include "WorkerConsumeDetailFrm.h"

void RegisterReportForms()
{
    // The menu's report rows open the windows registered here under their class names; the
    // others stay unregistered, and the gateway's entries empty, until their windows come.
    TFormRegistry::RegisterOnce<TWorkerConsumeDetailForm>();
    TFormRegistry::RegisterOnce<TClockAnalysisForm>();
    TFormRegistry::RegisterOnce<TCustomBrowseForm>();
}
