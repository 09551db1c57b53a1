#include "ReportForms.h"

void RegisterReportForms()
{
    // No report window is built yet: the menu's report rows stay unregistered, and the
    // gateway's entries empty, until their windows come.
}
