#include "ReportForms.h"

#include "CheckoutTicketDetailFrm.h"
#include "ClockAnalysisFrm.h"
#include "CustomBrowseFrm.h"
#include "FormRegistry.h"
#include "GoodsSaleReportFrm.h"
#include "MinisterReportFrm.h"
#include "ReportDesignerForm.h"
#include "ReportsGateway.h"
#include "RoomReportFrm.h"
#include "StorageMonthAnalysisFrm.h"
#include "WorkerConsumeDetailFrm.h"

void RegisterReportForms()
{
    // Each report window under its class name, as the menu table's rows open it.
    TFormRegistry::RegisterOnce<TCheckoutTicketDetailForm>();
    TFormRegistry::RegisterOnce<TStorageMonthAnalysisForm>();
    TFormRegistry::RegisterOnce<TGoodsSaleReporTForm>();
    TFormRegistry::RegisterOnce<TGoodsSaleReporTWithRoomAreaForm>();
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
    TFormRegistry::RegisterOnce<TWorkerConsumeDetailForm>();
    TFormRegistry::RegisterOnce<TClockAnalysisForm>();
    TFormRegistry::RegisterOnce<TCustomBrowseForm>();
    // The template designer serves every report window's "设计报表".
    TReportsGateway::InstallDesigner(&TReportDesignerForm::Design);
}
