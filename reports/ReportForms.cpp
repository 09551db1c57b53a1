/*
 * Makes the report windows known to TFormRegistry and installs functions in TReportsGateway
 * through which other parts of the program reach the designer and some of these windows. It all
 * happens in one pass that opens no window, and it has to run before a menu row or a gateway call
 * counts on any of them.
 */
#include "ReportForms.h"

#include "AccountSumReportFrm.h"
#include "CheckOutAnalysisFrm.h"
#include "CheckoutTicketDetailFrm.h"
#include "ClientConsumeByShopFrm.h"
#include "ClientStrideConsumeFrm.h"
#include "ClientAnalysisFrm.h"
#include "ClientCourseFrm.h"
#include "ClientMonthSettlementReportFrm.h"
#include "ClientVisitorsAnalysisFrm.h"
#include "ClockAnalysisFrm.h"
#include "ConsumeDetailReportFrm.h"
#include "ConsumeWorkerReportFrm.h"
#include "CustomBrowseFrm.h"
#include "EverySingleDayFrm.h"
#include "DayClockStatisticsFrm.h"
#include "EntryStatisticFrm.h"
#include "FlowAwayReportFrm.h"
#include "FormRegistry.h"
#include "GoodsSaleReportFrm.h"
#include "MinisterReportFrm.h"
#include "ReportDesignerForm.h"
#include "ReportUseGoodsType1EditFrm.h"
#include "ReportsGateway.h"
#include "RoomReportFrm.h"
#include "StorageMonthAnalysisFrm.h"
#include "TakingReportFrm.h"
#include "TakingDetailReportFrm.h"
#include "UpdateReportFileManageFrm.h"
#include "VisitAnalysisFrm.h"
#include "WorkerConsumeDetailFrm.h"
#include "WorkerDeductDetailFrm.h"
#include "WorkerSaleReportFrm.h"

// The class is all that RegisterOnce is given, so a new report window needs its header included
// above and one line here. The template designer is the exception: it is installed in the gateway
// but not registered, since it is opened on a file.
void RegisterReportForms()
{
    // Each report window under its class name, as the menu table's rows open it.
    TFormRegistry::RegisterOnce<TCheckoutTicketDetailForm>();
    TFormRegistry::RegisterOnce<TStorageMonthAnalysisForm>();
    // The capital T inside names such as this one is part of the class name. As windows are opened
    // by that name, a changed spelling would have to be changed in the menu rows too.
    TFormRegistry::RegisterOnce<TGoodsSaleReporTForm>();
    TFormRegistry::RegisterOnce<TGoodsSaleReporTWithRoomAreaForm>();
    // No header above carries the name of this window or of those down to
    // TRoomCheckTypeReportForm; they come in through a header named otherwise, so an include that
    // seems to match no line may still be needed.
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
    // This class and the one ending in 2 are separate windows, each with its own registration.
    TFormRegistry::RegisterOnce<TMinisterAnalysisForm>();
    TFormRegistry::RegisterOnce<TMinisterAnalysis2Form>();
    TFormRegistry::RegisterOnce<TWorkerConsumeDetailForm>();
    TFormRegistry::RegisterOnce<TClockAnalysisForm>();
    TFormRegistry::RegisterOnce<TCustomBrowseForm>();
    TFormRegistry::RegisterOnce<TVisitAnalysisForm>();
    TFormRegistry::RegisterOnce<TCheckOutAnalysisForm>();
    TFormRegistry::RegisterOnce<TAccountSumReporTForm>();
    // The template designer serves every report window's "设计报表".
    TReportsGateway::InstallDesigner(&TReportDesignerForm::Design);
    TFormRegistry::RegisterOnce<TConsumeWorkerReporTForm>();
    // Has two ways in: by name through the registry, and through the gateway function installed
    // next.
    TFormRegistry::RegisterOnce<TConsumeDetailReporTForm>();
    // The consumption detail that other windows open on one checkout.
    TReportsGateway::InstallConsumeDetail(&TConsumeDetailReporTForm::ShowForCheckout);
    TFormRegistry::RegisterOnce<TWorkerSaleReporTForm>();
    // The main window's daily hand-over SMS: the taking report set up unseen sends it.
    TReportsGateway::InstallHandOverSms(&TWorkerSaleReporTForm::RunDailyHandOver);
    TFormRegistry::RegisterOnce<TClientConsumeByShopForm>();
    TFormRegistry::RegisterOnce<TClientStrideConsumeForm>();
    // Not to be confused with TClientMonthSettlementReportForm further down; both are registered.
    TFormRegistry::RegisterOnce<TClientSettlementReportForm>();
    TFormRegistry::RegisterOnce<TEverySingleDayForm>();
    // "营业流水报表", and the member history's opening of it on one checkout.
    TFormRegistry::RegisterOnce<TTakingReporTForm>();
    TReportsGateway::InstallTakingReport(&TTakingReporTForm::ShowCheckOut);
    TFormRegistry::RegisterOnce<TTakingDetailReporTForm>();
    TFormRegistry::RegisterOnce<TReportUseGoodsType1EditForm>();
    TFormRegistry::RegisterOnce<TWorkerDeductDetailForm>();
    TFormRegistry::RegisterOnce<TDayClockStatisticsForm>();
    TFormRegistry::RegisterOnce<TUpdateReportFileManageForm>();
    TFormRegistry::RegisterOnce<TClientMonthSettlementReportForm>();
    TFormRegistry::RegisterOnce<TClientAnalysisForm>();
    TFormRegistry::RegisterOnce<TClientCourseForm>();
    TFormRegistry::RegisterOnce<TClientVisitorsAnalysisForm>();
    TFormRegistry::RegisterOnce<TEntryStatisticForm>();
    TFormRegistry::RegisterOnce<TFlowAwayReporTForm>();
    // The customer flow the boards' hand-tag counters open in bath-house mode.
    TReportsGateway::InstallEntryStatistic([](QWidget* aOwner) {
        // The form lives on the stack and exec blocks until it is closed, so each opening starts
        // with a new form that is destroyed on return. The dialog's result is dropped, and the
        // caller doesn't learn how it was closed.
        TEntryStatisticForm form(aOwner);
        form.exec();
    });
}
