#include "ServerMethods.h"

#include "AccountDetailRuleMethods.h"
#include "AccountTypeRuleMethods.h"
#include "ArrearageRuleMethods.h"
#include "AttemperRuleMethods.h"
#include "AttendanceRuleMethods.h"
#include "AutoIDRuleMethods.h"
#include "AutoUpdateParametersRuleMethods.h"
#include "AwokeCheckoutRuleMethods.h"
#include "BaseInfoRuleMethods.h"
#include "BatchDisposeOptionRuleMethods.h"
#include "BatchMemberSupplementRuleMethods.h"
#include "BossRestRuleMethods.h"
#include "BusinessReportRuleMethods.h"
#include "CalMoneyRuleMethods.h"
#include "CaptureRuleMethods.h"
#include "CardChangeRuleMethods.h"
#include "CardMangerRuleMethods.h"
#include "CardTypeRuleMethods.h"
#include "CaseHistoryRuleMethods.h"
#include "CheckDeductRuleMethods.h"
#include "CheckOutRuleMethods.h"
#include "CheckOutTypeRuleMethods.h"
#include "ClearHistoryRuleMethods.h"
#include "ClientPriceRuleMethods.h"
#include "ClientPromotionRuleMethods.h"
#include "ClientRuleMethods.h"
#include "ClientUsedStatRuleMethods.h"
#include "ClientVisitRuleMethods.h"
#include "ConnectAliveRuleMethods.h"
#include "ConsumeRuleMethods.h"
#include "CreditRuleMethods.h"
#include "CustomBrowseRuleMethods.h"
#include "CustomRuleMethods.h"
#include "DSAdminMethods.h"
#include "DataUploadLogRuleMethods.h"
#include "DayLockRuleMethods.h"
#include "DayReportRuleMethods.h"
#include "DepotRuleMethods.h"
#include "DepurateRuleMethods.h"
#include "DestineRuleMethods.h"
#include "DisposeRuleMethods.h"
#include "DuctModelRuleMethods.h"
#include "DyeBurnRuleMethods.h"
#include "ExpenseCardMoneyChangeRuleMethods.h"
#include "ExpenseCardRuleMethods.h"
#include "ExpenseSupplementRuleMethods.h"
#include "ExpensesRuleMethods.h"
#include "FileRuleMethods.h"
#include "FingerPlateRuleMethods.h"
#include "FloorRuleMethods.h"
#include "FlowAwayRuleMethods.h"
#include "GoodsRuleMethods.h"
#include "GoodsType1RuleMethods.h"
#include "HandBrandRuleMethods.h"
#include "HandBrandTypeRuleMethods.h"
#include "HeadShipRuleMethods.h"
#include "HortativeRuleMethods.h"
#include "IntegralChangeRuleMethods.h"
#include "IntegralProjectRuleMethods.h"
#include "InvoiceRuleMethods.h"
#include "LoginLogRuleMethods.h"
#include "MasterSlaveRelationRuleMethods.h"
#include "MemberCostRuleMethods.h"
#include "MemberIdeaRuleMethods.h"
#include "MemberImageRuleMethods.h"
#include "MicroPayRuleMethods.h"
#include "MinisterRuleMethods.h"
#include "MoneyLogRuleMethods.h"
#include "MonthRuleMethods.h"
#include "NoticeRuleMethods.h"
#include "PKScoreRuleMethods.h"
#include "PackageTicketRuleMethods.h"
#include "PayOrderRuleMethods.h"
#include "PhoneLogRuleMethods.h"
#include "PopedomMethods.h"
#include "PrinterRuleMethods.h"
#include "ProcedureRuleMethods.h"
#include "PromotePlanRuleMethods.h"
#include "PromotionRuleMethods.h"
#include "RFIDRuleMethods.h"
#include "ReceiveRuleMethods.h"
#include "RemindSchemeRuleMethods.h"
#include "ReportPrintRuleMethods.h"
#include "RoomCallRuleMethods.h"
#include "RoomRuleMethods.h"
#include "RoomStateRuleMethods.h"
#include "SMSRuleMethods.h"
#include "SatisfyCardRuleMethods.h"
#include "ScheduleRuleMethods.h"
#include "SearchConditionRuleMethods.h"
#include "ServiceFeeRuleMethods.h"
#include "ShopGroupRuleMethods.h"
#include "ShopRuleMethods.h"
#include "SmartExternalVoiceRuleMethods.h"
#include "SmartListRuleMethods.h"
#include "SmartMessageRuleMethods.h"
#include "SoundRuleMethods.h"
#include "StockInDetailRuleMethods.h"
#include "StorageRuleMethods.h"
#include "SupplementAmountRuleMethods.h"
#include "SupplementRuleMethods.h"
#include "SupplierRuleMethods.h"
#include "SwitchRuleMethods.h"
#include "SynServerRuleMethods.h"
#include "SystemParametersRuleMethods.h"
#include "SystemRuleMethods.h"
#include "TalkRuleMethods.h"
#include "TeabillRuleMethods.h"
#include "TempAccreditRuleMethods.h"
#include "TicketRuleMethods.h"
#include "TimeQuanTumRuleMethods.h"
#include "TouchSmartRuleMethods.h"
#include "TradeNoRuleMethods.h"
#include "UpdateReportFileRuleMethods.h"
#include "UserRuleMethods.h"
#include "WaitingTimeForAutoChangedWorkerRuleMethods.h"
#include "WeiXinPushRuleMethods.h"
#include "WorkerDimissionRuleMethods.h"
#include "WorkerImageRuleMethods.h"
#include "WorkerLeaveRuleMethods.h"
#include "WorkerQueueParameterRuleMethods.h"
#include "WorkerQueueRuleMethods.h"
#include "WorkerRedeployRuleMethods.h"
#include "WorkerRoomRuleMethods.h"
#include "WorkerRuleMethods.h"
#include "WorkerSkillRuleMethods.h"
#include "WorkerStudyRuleMethods.h"

const QList<const RpcMethodInfo*>& allServerMethods()
{
    static const QList<const RpcMethodInfo*> all = [] {
        QList<const RpcMethodInfo*> list;
        auto add = [&](const auto& methods) {
            for (const RpcMethodInfo* m : methods)
                list << m;
        };
        add(TAccountDetailRule::All);
        add(TAccountTypeRule::All);
        add(TArrearageRule::All);
        add(TAwokeCheckoutRule::All);
        add(TCardMangerRule::All);
        add(TClientUsedStatRule::All);
        add(TFlowAwayRule::All);
        add(TInvoiceRule::All);
        add(TMoneyLogRule::All);
        add(TPayOrderRule::All);
        add(TPromotePlanRule::All);
        add(TServiceFeeRule::All);
        add(TTimeQuanTumRule::All);
        add(TTradeNoRule::All);
        add(TAttendanceRule::All);
        add(TAutoIDRule::All);
        add(TAutoUpdateParametersRule::All);
        add(TBaseInfoRule::All);
        add(TBatchDisposeOptionRule::All);
        add(TCalMoneyRule::All);
        add(TCaptureRule::All);
        add(TCardChangeRule::All);
        add(TSupplementAmountRule::All);
        add(TPhoneLogRule::All);
        add(TMemberImageRule::All);
        add(TMemberCostRule::All);
        add(TIntegralChangeRule::All);
        add(TCaseHistoryRule::All);
        add(TBatchMemberSupplementRule::All);
        add(TCardTypeRule::All);
        add(TCheckOutRule::All);
        add(TCheckOutTypeRule::All);
        add(TClientPriceRule::All);
        add(TClientPromotionRule::All);
        add(TClientRule::All);
        add(TClientVisitRule::All);
        add(TCreditRule::All);
        add(TSMSRule::All);
        add(TConnectAliveRule::All);
        add(TConsumeRule::All);
        add(TClearHistoryRule::All);
        add(TCustomBrowseRule::All);
        add(TCustomRule::All);
        add(DSAdmin::All);
        add(TDataUploadLogRule::All);
        add(TDayLockRule::All);
        add(TDayReportRule::All);
        add(TBusinessReportRule::All);
        add(TDepotRule::All);
        add(TAttemperRule::All);
        add(TSupplierRule::All);
        add(TDepurateRule::All);
        add(TDestineRule::All);
        add(TDisposeRule::All);
        add(TDyeBurnRule::All);
        add(TExpenseCardRule::All);
        add(TExpenseCardMoneyChangeRule::All);
        add(TExpenseSupplementRule::All);
        add(TPackageTicketRule::All);
        add(TExpensesRule::All);
        add(TFileRule::All);
        add(TFingerPlateRule::All);
        add(TFloorRule::All);
        add(TGoodsRule::All);
        add(TGoodsType1Rule::All);
        add(THandBrandRule::All);
        add(THandBrandTypeRule::All);
        add(THeadShipRule::All);
        add(TIntegralProjectRule::All);
        add(TLoginLogRule::All);
        add(TMasterSlaveRelationRule::All);
        add(TMemberIdeaRule::All);
        add(TMicroPayRule::All);
        add(TNoticeRule::All);
        add(TPopedom::All);
        add(TMonthRule::All);
        add(TPrinterRule::All);
        add(TProcedureRule::All);
        add(TPromotionRule::All);
        add(TRFIDRule::All);
        add(TReceiveRule::All);
        add(TRemindSchemeRule::All);
        add(TReportPrintRule::All);
        add(TStockInDetailRule::All);
        add(TRoomCallRule::All);
        add(TRoomRule::All);
        add(TRoomStateRule::All);
        add(TSatisfyCardRule::All);
        add(TScheduleRule::All);
        add(TSearchConditionRule::All);
        add(TShopGroupRule::All);
        add(TShopRule::All);
        add(TSmartExternalVoiceRule::All);
        add(TSmartListRule::All);
        add(TSmartMessageRule::All);
        add(TSoundRule::All);
        add(TStorageRule::All);
        add(TSupplementRule::All);
        add(TSwitchRule::All);
        add(TSynServerRule::All);
        add(TSystemParametersRule::All);
        add(TSystemRule::All);
        add(TTalkRule::All);
        add(TTeabillRule::All);
        add(TTempAccreditRule::All);
        add(TTouchSmartRule::All);
        add(TTicketRule::All);
        add(TUpdateReportFileRule::All);
        add(TUserRule::All);
        add(TWaitingTimeForAutoChangedWorkerRule::All);
        add(TWeiXinPushRule::All);
        add(TBossRestRule::All);
        add(TWorkerDimissionRule::All);
        add(TWorkerLeaveRule::All);
        add(TWorkerQueueParameterRule::All);
        add(TWorkerQueueRule::All);
        add(TWorkerRoomRule::All);
        add(TWorkerRule::All);
        add(TWorkerStudyRule::All);
        add(TWorkerRedeployRule::All);
        add(TWorkerImageRule::All);
        add(TPKScoreRule::All);
        add(TMinisterRule::All);
        add(THortativeRule::All);
        add(TDuctModelRule::All);
        add(TCheckDeductRule::All);
        add(TWorkerSkillRule::All);
        return list;
    }();
    return all;
}

const QList<const RpcAccess*>& allServerAccess()
{
    static const QList<const RpcAccess*> all = [] {
        QList<const RpcAccess*> list;
        auto add = [&](const auto& entries) {
            for (const RpcAccess& a : entries)
                list << &a;
        };
        add(DSAdmin::Access);
        add(TAccountDetailRule::Access);
        add(TAccountTypeRule::Access);
        add(TArrearageRule::Access);
        add(TAttendanceRule::Access);
        add(TAutoUpdateParametersRule::Access);
        add(TAwokeCheckoutRule::Access);
        add(TBaseInfoRule::Access);
        add(TBatchDisposeOptionRule::Access);
        add(TBatchMemberSupplementRule::Access);
        add(TCalMoneyRule::Access);
        add(TCardChangeRule::Access);
        add(TCardMangerRule::Access);
        add(TCardTypeRule::Access);
        add(TCaseHistoryRule::Access);
        add(TCheckOutRule::Access);
        add(TCheckOutTypeRule::Access);
        add(TClientPriceRule::Access);
        add(TClientPromotionRule::Access);
        add(TClientRule::Access);
        add(TClientUsedStatRule::Access);
        add(TClientVisitRule::Access);
        add(TConnectAliveRule::Access);
        add(TConsumeRule::Access);
        add(TCreditRule::Access);
        add(TClearHistoryRule::Access);
        add(TCustomBrowseRule::Access);
        add(TCustomRule::Access);
        add(TDataUploadLogRule::Access);
        add(TDayLockRule::Access);
        add(TDayReportRule::Access);
        add(TDepurateRule::Access);
        add(TDestineRule::Access);
        add(TDisposeRule::Access);
        add(TDyeBurnRule::Access);
        add(TExpenseCardMoneyChangeRule::Access);
        add(TExpenseCardRule::Access);
        add(TExpensesRule::Access);
        add(TExpenseSupplementRule::Access);
        add(TFileRule::Access);
        add(TFingerPlateRule::Access);
        add(TFloorRule::Access);
        add(TFlowAwayRule::Access);
        add(TGoodsRule::Access);
        add(TGoodsType1Rule::Access);
        add(TDepotRule::Access);
        add(TAttemperRule::Access);
        add(TSupplierRule::Access);
        add(TStorageRule::Access);
        add(THandBrandRule::Access);
        add(THandBrandTypeRule::Access);
        add(TIntegralChangeRule::Access);
        add(TIntegralProjectRule::Access);
        add(TInvoiceRule::Access);
        add(TLoginLogRule::Access);
        add(TMasterSlaveRelationRule::Access);
        add(TMonthRule::Access);
        add(TMemberCostRule::Access);
        add(TMemberIdeaRule::Access);
        add(TMemberImageRule::Access);
        add(TMicroPayRule::Access);
        add(TMoneyLogRule::Access);
        add(TNoticeRule::Access);
        add(TPackageTicketRule::Access);
        add(TPayOrderRule::Access);
        add(TPhoneLogRule::Access);
        add(TPrinterRule::Access);
        add(TProcedureRule::Access);
        add(TPromotePlanRule::Access);
        add(TPromotionRule::Access);
        add(TReceiveRule::Access);
        add(TRemindSchemeRule::Access);
        add(TReportPrintRule::Access);
        add(TRoomCallRule::Access);
        add(TRoomRule::Access);
        add(TRoomStateRule::Access);
        add(TSatisfyCardRule::Access);
        add(TScheduleRule::Access);
        add(TServiceFeeRule::Access);
        add(TShopGroupRule::Access);
        add(TShopRule::Access);
        add(TSmartExternalVoiceRule::Access);
        add(TSmartListRule::Access);
        add(TSmartMessageRule::Access);
        add(TSMSRule::Access);
        add(TSoundRule::Access);
        add(TStockInDetailRule::Access);
        add(TSupplementAmountRule::Access);
        add(TSupplementRule::Access);
        add(TSwitchRule::Access);
        add(TSystemParametersRule::Access);
        add(TSystemRule::Access);
        add(TTalkRule::Access);
        add(TTempAccreditRule::Access);
        add(TTouchSmartRule::Access);
        add(TTicketRule::Access);
        add(TTimeQuanTumRule::Access);
        add(TUpdateReportFileRule::Access);
        add(TUserRule::Access);
        add(TWaitingTimeForAutoChangedWorkerRule::Access);
        add(TWeiXinPushRule::Access);
        add(TWorkerLeaveRule::Access);
        add(TWorkerQueueParameterRule::Access);
        add(TWorkerQueueRule::Access);
        add(TWorkerSkillRule::Access);
        add(TWorkerRule::Access);
        add(TWorkerImageRule::Access);
        add(TWorkerStudyRule::Access);
        add(TWorkerDimissionRule::Access);
        add(TWorkerRedeployRule::Access);
        add(TWorkerRoomRule::Access);
        add(THeadShipRule::Access);
        add(THortativeRule::Access);
        add(TDuctModelRule::Access);
        add(TCheckDeductRule::Access);
        add(TPKScoreRule::Access);
        return list;
    }();
    return all;
}
