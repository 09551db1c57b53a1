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
        add(TAccountDetailRule::Reads);
        add(TAccountDetailRule::Unserved);
        add(TAccountTypeRule::Access);
        add(TAccountTypeRule::Reads);
        add(TArrearageRule::Access);
        add(TArrearageRule::Reads);
        add(TArrearageRule::Unserved);
        add(TAttemperRule::Access);
        add(TAttemperRule::Reads);
        add(TAttendanceRule::Access);
        add(TAttendanceRule::Reads);
        add(TAttendanceRule::Unserved);
        add(TAutoIDRule::Access);
        add(TAutoIDRule::Reads);
        add(TAutoIDRule::Unserved);
        add(TAutoUpdateParametersRule::Access);
        add(TAutoUpdateParametersRule::Reads);
        add(TAwokeCheckoutRule::Access);
        add(TAwokeCheckoutRule::Reads);
        add(TAwokeCheckoutRule::Unserved);
        add(TBaseInfoRule::Access);
        add(TBaseInfoRule::Reads);
        add(TBaseInfoRule::Unserved);
        add(TBatchDisposeOptionRule::Access);
        add(TBatchDisposeOptionRule::Reads);
        add(TBatchMemberSupplementRule::Access);
        add(TBatchMemberSupplementRule::Reads);
        add(TBatchMemberSupplementRule::Unserved);
        add(TBossRestRule::Reads);
        add(TBossRestRule::Unserved);
        add(TBusinessReportRule::Reads);
        add(TBusinessReportRule::Unserved);
        add(TCalMoneyRule::Access);
        add(TCalMoneyRule::Reads);
        add(TCalMoneyRule::Unserved);
        add(TCaptureRule::Reads);
        add(TCardChangeRule::Access);
        add(TCardChangeRule::Reads);
        add(TCardChangeRule::Unserved);
        add(TCardMangerRule::Access);
        add(TCardMangerRule::Reads);
        add(TCardTypeRule::Access);
        add(TCardTypeRule::Reads);
        add(TCaseHistoryRule::Access);
        add(TCaseHistoryRule::Reads);
        add(TCheckDeductRule::Access);
        add(TCheckDeductRule::Unserved);
        add(TCheckOutRule::Access);
        add(TCheckOutRule::Reads);
        add(TCheckOutRule::Unserved);
        add(TCheckOutTypeRule::Access);
        add(TCheckOutTypeRule::Reads);
        add(TClearHistoryRule::Access);
        add(TClearHistoryRule::Reads);
        add(TClientPriceRule::Access);
        add(TClientPriceRule::Reads);
        add(TClientPromotionRule::Access);
        add(TClientPromotionRule::Reads);
        add(TClientRule::Access);
        add(TClientRule::Reads);
        add(TClientRule::Unserved);
        add(TClientUsedStatRule::Access);
        add(TClientUsedStatRule::Reads);
        add(TClientUsedStatRule::Unserved);
        add(TClientVisitRule::Access);
        add(TClientVisitRule::Reads);
        add(TClientVisitRule::Unserved);
        add(TConnectAliveRule::Access);
        add(TConsumeRule::Access);
        add(TConsumeRule::Reads);
        add(TConsumeRule::Unserved);
        add(TCreditRule::Access);
        add(TCreditRule::Reads);
        add(TCreditRule::Unserved);
        add(TCustomBrowseRule::Access);
        add(TCustomRule::Access);
        add(TCustomRule::Reads);
        add(TCustomRule::Unserved);
        add(TDataUploadLogRule::Access);
        add(TDataUploadLogRule::Reads);
        add(TDataUploadLogRule::Unserved);
        add(TDayLockRule::Access);
        add(TDayLockRule::Reads);
        add(TDayReportRule::Access);
        add(TDayReportRule::Reads);
        add(TDayReportRule::Unserved);
        add(TDepotRule::Access);
        add(TDepotRule::Reads);
        add(TDepurateRule::Access);
        add(TDepurateRule::Reads);
        add(TDepurateRule::Unserved);
        add(TDestineRule::Access);
        add(TDestineRule::Reads);
        add(TDestineRule::Unserved);
        add(TDisposeRule::Access);
        add(TDisposeRule::Reads);
        add(TDisposeRule::Unserved);
        add(TDuctModelRule::Access);
        add(TDuctModelRule::Reads);
        add(TDuctModelRule::Unserved);
        add(TDyeBurnRule::Access);
        add(TDyeBurnRule::Reads);
        add(TExpenseCardMoneyChangeRule::Access);
        add(TExpenseCardMoneyChangeRule::Reads);
        add(TExpenseCardRule::Access);
        add(TExpenseCardRule::Reads);
        add(TExpenseCardRule::Unserved);
        add(TExpenseSupplementRule::Access);
        add(TExpenseSupplementRule::Reads);
        add(TExpenseSupplementRule::Unserved);
        add(TExpensesRule::Access);
        add(TExpensesRule::Reads);
        add(TExpensesRule::Unserved);
        add(TFileRule::Access);
        add(TFileRule::Reads);
        add(TFileRule::Unserved);
        add(TFingerPlateRule::Access);
        add(TFingerPlateRule::Reads);
        add(TFloorRule::Access);
        add(TFloorRule::Reads);
        add(TFlowAwayRule::Access);
        add(TFlowAwayRule::Reads);
        add(TGoodsRule::Access);
        add(TGoodsRule::Reads);
        add(TGoodsRule::Unserved);
        add(TGoodsType1Rule::Access);
        add(TGoodsType1Rule::Reads);
        add(THandBrandRule::Access);
        add(THandBrandRule::Reads);
        add(THandBrandRule::Unserved);
        add(THandBrandTypeRule::Access);
        add(THandBrandTypeRule::Reads);
        add(THeadShipRule::Access);
        add(THeadShipRule::Reads);
        add(THeadShipRule::Unserved);
        add(THortativeRule::Access);
        add(THortativeRule::Reads);
        add(THortativeRule::Unserved);
        add(TIntegralChangeRule::Access);
        add(TIntegralChangeRule::Reads);
        add(TIntegralProjectRule::Access);
        add(TIntegralProjectRule::Reads);
        add(TInvoiceRule::Access);
        add(TInvoiceRule::Reads);
        add(TInvoiceRule::Unserved);
        add(TLoginLogRule::Access);
        add(TLoginLogRule::Reads);
        add(TMasterSlaveRelationRule::Access);
        add(TMasterSlaveRelationRule::Reads);
        add(TMemberCostRule::Access);
        add(TMemberCostRule::Reads);
        add(TMemberCostRule::Unserved);
        add(TMemberIdeaRule::Access);
        add(TMemberIdeaRule::Reads);
        add(TMemberIdeaRule::Unserved);
        add(TMemberImageRule::Access);
        add(TMemberImageRule::Reads);
        add(TMicroPayRule::Access);
        add(TMicroPayRule::Reads);
        add(TMinisterRule::Reads);
        add(TMinisterRule::Unserved);
        add(TMoneyLogRule::Access);
        add(TMoneyLogRule::Reads);
        add(TMoneyLogRule::Unserved);
        add(TMonthRule::Access);
        add(TMonthRule::Reads);
        add(TNoticeRule::Access);
        add(TNoticeRule::Reads);
        add(TPKScoreRule::Access);
        add(TPKScoreRule::Reads);
        add(TPackageTicketRule::Access);
        add(TPackageTicketRule::Reads);
        add(TPackageTicketRule::Unserved);
        add(TPayOrderRule::Access);
        add(TPayOrderRule::Reads);
        add(TPayOrderRule::Unserved);
        add(TPhoneLogRule::Access);
        add(TPhoneLogRule::Reads);
        add(TPopedom::Reads);
        add(TPrinterRule::Access);
        add(TPrinterRule::Reads);
        add(TProcedureRule::Access);
        add(TProcedureRule::Unserved);
        add(TPromotePlanRule::Access);
        add(TPromotePlanRule::Reads);
        add(TPromotePlanRule::Unserved);
        add(TPromotionRule::Access);
        add(TPromotionRule::Reads);
        add(TPromotionRule::Unserved);
        add(TRFIDRule::Reads);
        add(TRFIDRule::Unserved);
        add(TReceiveRule::Access);
        add(TReceiveRule::Reads);
        add(TReceiveRule::Unserved);
        add(TRemindSchemeRule::Access);
        add(TRemindSchemeRule::Reads);
        add(TRemindSchemeRule::Unserved);
        add(TReportPrintRule::Access);
        add(TReportPrintRule::Reads);
        add(TRoomCallRule::Access);
        add(TRoomCallRule::Reads);
        add(TRoomCallRule::Unserved);
        add(TRoomRule::Access);
        add(TRoomRule::Reads);
        add(TRoomRule::Unserved);
        add(TRoomStateRule::Access);
        add(TRoomStateRule::Reads);
        add(TRoomStateRule::Unserved);
        add(TSMSRule::Access);
        add(TSMSRule::Reads);
        add(TSMSRule::Unserved);
        add(TSatisfyCardRule::Access);
        add(TSatisfyCardRule::Reads);
        add(TScheduleRule::Access);
        add(TScheduleRule::Reads);
        add(TScheduleRule::Unserved);
        add(TSearchConditionRule::Reads);
        add(TSearchConditionRule::Unserved);
        add(TServiceFeeRule::Access);
        add(TServiceFeeRule::Reads);
        add(TShopGroupRule::Access);
        add(TShopGroupRule::Reads);
        add(TShopRule::Access);
        add(TShopRule::Reads);
        add(TSmartExternalVoiceRule::Access);
        add(TSmartExternalVoiceRule::Reads);
        add(TSmartListRule::Access);
        add(TSmartListRule::Reads);
        add(TSmartListRule::Unserved);
        add(TSmartMessageRule::Access);
        add(TSmartMessageRule::Reads);
        add(TSmartMessageRule::Unserved);
        add(TSoundRule::Access);
        add(TSoundRule::Reads);
        add(TStockInDetailRule::Access);
        add(TStockInDetailRule::Reads);
        add(TStorageRule::Access);
        add(TStorageRule::Reads);
        add(TSupplementAmountRule::Access);
        add(TSupplementAmountRule::Reads);
        add(TSupplementAmountRule::Unserved);
        add(TSupplementRule::Access);
        add(TSupplementRule::Reads);
        add(TSupplementRule::Unserved);
        add(TSupplierRule::Access);
        add(TSupplierRule::Reads);
        add(TSwitchRule::Access);
        add(TSwitchRule::Reads);
        add(TSwitchRule::Unserved);
        add(TSynServerRule::Reads);
        add(TSynServerRule::Unserved);
        add(TSystemParametersRule::Access);
        add(TSystemParametersRule::Reads);
        add(TSystemRule::Access);
        add(TSystemRule::Reads);
        add(TSystemRule::Unserved);
        add(TTalkRule::Access);
        add(TTalkRule::Reads);
        add(TTalkRule::Unserved);
        add(TTeabillRule::Reads);
        add(TTempAccreditRule::Access);
        add(TTempAccreditRule::Reads);
        add(TTicketRule::Access);
        add(TTicketRule::Reads);
        add(TTicketRule::Unserved);
        add(TTimeQuanTumRule::Access);
        add(TTimeQuanTumRule::Reads);
        add(TTouchSmartRule::Access);
        add(TTouchSmartRule::Reads);
        add(TTouchSmartRule::Unserved);
        add(TTradeNoRule::Reads);
        add(TUpdateReportFileRule::Access);
        add(TUpdateReportFileRule::Reads);
        add(TUpdateReportFileRule::Unserved);
        add(TUserRule::Access);
        add(TUserRule::Reads);
        add(TUserRule::Unserved);
        add(TWaitingTimeForAutoChangedWorkerRule::Access);
        add(TWaitingTimeForAutoChangedWorkerRule::Reads);
        add(TWeiXinPushRule::Access);
        add(TWeiXinPushRule::Unserved);
        add(TWorkerDimissionRule::Access);
        add(TWorkerDimissionRule::Reads);
        add(TWorkerImageRule::Access);
        add(TWorkerImageRule::Reads);
        add(TWorkerLeaveRule::Access);
        add(TWorkerLeaveRule::Reads);
        add(TWorkerLeaveRule::Unserved);
        add(TWorkerQueueParameterRule::Access);
        add(TWorkerQueueParameterRule::Reads);
        add(TWorkerQueueRule::Access);
        add(TWorkerQueueRule::Reads);
        add(TWorkerQueueRule::Unserved);
        add(TWorkerRedeployRule::Access);
        add(TWorkerRedeployRule::Reads);
        add(TWorkerRoomRule::Access);
        add(TWorkerRoomRule::Reads);
        add(TWorkerRule::Access);
        add(TWorkerRule::Reads);
        add(TWorkerRule::Unserved);
        add(TWorkerSkillRule::Access);
        add(TWorkerSkillRule::Reads);
        add(TWorkerStudyRule::Access);
        add(TWorkerStudyRule::Reads);
        return list;
    }();
    return all;
}
