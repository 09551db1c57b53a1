#include "ReportForms.h"

#include "FormRegistry.h"
#include "MinisterReportFrm.h"
#include "RoomReportFrm.h"

void RegisterReportForms()
{
    // The gateway's entries stay empty until the windows that serve them come.
    TFormRegistry::RegisterOnce<TRoomUsageReporTForm>();
    TFormRegistry::RegisterOnce<TDepurateReporTForm>();
    TFormRegistry::RegisterOnce<TDepurateEfficiencyReporTForm>();
    TFormRegistry::RegisterOnce<TRoomCallReporTForm>();
    TFormRegistry::RegisterOnce<TRoomcallEfficiencyReporTForm>();
    TFormRegistry::RegisterOnce<TTeabillDetailReporTForm>();
    TFormRegistry::RegisterOnce<TTeabillEfficiencyReporTForm>();
    TFormRegistry::RegisterOnce<TTempLoginReporTForm>();
    TFormRegistry::RegisterOnce<TRoomCheckTypeReportForm>();
    TFormRegistry::RegisterOnce<TMinisterReporTForm>();
    TFormRegistry::RegisterOnce<TMinisterStatisticsForm>();
    TFormRegistry::RegisterOnce<TMinisterAnalysisForm>();
    TFormRegistry::RegisterOnce<TMinisterAnalysis2Form>();
}
