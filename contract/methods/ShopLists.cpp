/*
 * Keeps one table that says, for a server method, which of its arguments names a shop and how that
 * argument is to be treated, and answers lookups against it. The table is built once, on the first
 * call that needs it, and is handed out by reference from then on, so whole-table walks and single
 * lookups see the same rows. A lookup compares descriptor addresses, not class or method names,
 * which is why the header of each class named in a row is included here. A result is a pointer
 * into the shared table, owned by the table, and is null when no single row answers the question.
 */
#include "ShopLists.h"

#include "AccountDetailRuleMethods.h"
#include "ArrearageRuleMethods.h"
#include "AttemperRuleMethods.h"
#include "AttendanceRuleMethods.h"
#include "AutoIDRuleMethods.h"
#include "AutoUpdateParametersRuleMethods.h"
#include "AwokeCheckoutRuleMethods.h"
#include "BaseInfoRuleMethods.h"
#include "BatchDisposeOptionRuleMethods.h"
#include "BossRestRuleMethods.h"
#include "BusinessReportRuleMethods.h"
#include "CalMoneyRuleMethods.h"
#include "CardChangeRuleMethods.h"
#include "CardMangerRuleMethods.h"
#include "CheckOutRuleMethods.h"
#include "ClientPriceRuleMethods.h"
#include "ClientPromotionRuleMethods.h"
#include "ClientRuleMethods.h"
#include "ClientUsedStatRuleMethods.h"
#include "ClientVisitRuleMethods.h"
#include "ConsumeRuleMethods.h"
#include "CreditRuleMethods.h"
#include "DataUploadLogRuleMethods.h"
#include "DayLockRuleMethods.h"
#include "DayReportRuleMethods.h"
#include "DepotRuleMethods.h"
#include "DepurateRuleMethods.h"
#include "DestineRuleMethods.h"
#include "DisposeRuleMethods.h"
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
#include "InvoiceRuleMethods.h"
#include "LoginLogRuleMethods.h"
#include "MasterSlaveRelationRuleMethods.h"
#include "MemberIdeaRuleMethods.h"
#include "MicroPayRuleMethods.h"
#include "MinisterRuleMethods.h"
#include "MonthRuleMethods.h"
#include "NoticeRuleMethods.h"
#include "PKScoreRuleMethods.h"
#include "PackageTicketRuleMethods.h"
#include "PayOrderRuleMethods.h"
#include "PhoneLogRuleMethods.h"
#include "PrinterRuleMethods.h"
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
#include "ServiceFeeRuleMethods.h"
#include "ShopGroupRuleMethods.h"
#include "ShopRuleMethods.h"
#include "SmartExternalVoiceRuleMethods.h"
#include "SmartListRuleMethods.h"
#include "SmartMessageRuleMethods.h"
#include "SoundRuleMethods.h"
#include "StockInDetailRuleMethods.h"
#include "StorageRuleMethods.h"
#include "SupplementRuleMethods.h"
#include "SupplierRuleMethods.h"
#include "SwitchRuleMethods.h"
#include "SystemRuleMethods.h"
#include "TalkRuleMethods.h"
#include "TeabillRuleMethods.h"
#include "TempAccreditRuleMethods.h"
#include "TicketRuleMethods.h"
#include "TimeQuanTumRuleMethods.h"
#include "TouchSmartRuleMethods.h"
#include "WaitingTimeForAutoChangedWorkerRuleMethods.h"
#include "WorkerLeaveRuleMethods.h"
#include "WorkerQueueParameterRuleMethods.h"
#include "WorkerQueueRuleMethods.h"
#include "WorkerRedeployRuleMethods.h"
#include "WorkerRoomRuleMethods.h"
#include "WorkerRuleMethods.h"
#include "WorkerSkillRuleMethods.h"
#include "WorkerStudyRuleMethods.h"

namespace shop_lists {

using ShopLists::Argument;
using enum ShopLists::Form;
using enum ShopLists::Use;

// Names the fifth value of a row so that the table doesn't end in a bare true; a row that leaves
// it out takes the default that Argument gives the field. The remarks in the table tie it to calls
// that carry no shop and still have a meaning, such as the chain's own month of the books or the
// defaults that new shops copy. An argument that may be empty doesn't earn the mark by that alone:
// the second shop of TStorageRule::GetByMonthAndShopID may be empty, yet its row goes without,
// because the call then covers the first shop alone and nothing wider.
constexpr bool EveryShop = true;

// One row per shop argument of a served method, by server class.
const QList<Argument>& rows()
{
    // A row reads: method, position of the argument counted from 0, one shop or a selection, use,
    // and optionally EveryShop. TShopGroupRule::GetShopList(const QString&, RpcVar<QString>) has
    // its shop text first, hence 0. A method with two shop arguments gets two rows, which may
    // differ: CopyParameterBetweenShops is Write at 0 and EveryRow at 1. Don't take the use from
    // the name: TAutoIDRule::GetNewPayID is a Write. When parameters are added or moved in a
    // signature, correct the number here too, since a plain integer still compiles. Keep each pair
    // of method and position unique, because a lookup by position stops at the first match.
    static const QList<Argument> all = {
        {&TAccountDetailRule::GetVByBetweenDate, 2, Selection, Read},
        {&TAccountDetailRule::GetSumByBetweenDate, 2, Selection, Read},

        {&TArrearageRule::GetAwokeVArrearageByShopID, 2, Selection, Read},
        {&TArrearageRule::GetVArrearageByShopID, 3, Selection, Read},
        {&TArrearageRule::GetVBackArrearageByShopID, 1, Selection, Read},

        {&TAttendanceRule::GetByDateID, 4, One, Read},
        {&TAttendanceRule::GetCountByWorkerId, 4, One, Read},
        {&TAttendanceRule::GetVByDateID, 2, Selection, Read},
        {&TAttendanceRule::GetVByDate, 1, Selection, Read},
        {&TAttendanceRule::GetExDataByDateID, 2, Selection, Read},
        {&TAttendanceRule::GetVAttenDanceDeferByDate, 2, Selection, Read},
        {&TAttendanceRule::SaveAttenDance, 1, One, Write},
        {&TAttendanceRule::SaveOutAttenDanceByList, 1, One, Write},
        {&TAttendanceRule::GetByOnTime, 4, One, Read},
        {&TAttendanceRule::GetTotalData, 4, One, Read},
        {&TAttendanceRule::ClockAttendance, 0, One, Write},

        {&TBatchDisposeOptionRule::GetByShopID, 0, Selection, Read},

        {&TAutoIDRule::GetNewJoinID, 0, One, Write},
        {&TAutoIDRule::GetNewPayID, 0, One, Write},
        {&TAutoIDRule::GetNewStringIDSByShop, 3, One, Write},
        {&TAutoIDRule::GetNewStringIDByShop, 1, One, Write},
        {&TAutoIDRule::GetNewStringIDByShopRemote, 1, One, Write},
        {&TAutoIDRule::GetNewPayListID, 0, One, Write},
        {&TAutoIDRule::GetNewArchivesId, 0, One, Write},

        {&TAutoUpdateParametersRule::SetParameterIsUpdate, 0, One, Write},
        {&TAutoUpdateParametersRule::SetUpdateParameter, 0, One, EveryRow},
        {&TAutoUpdateParametersRule::GetParameterUpdateData, 0, One, Read},

        {&TLoginLogRule::GetAllByTime, 2, Selection, Read},

        // The month of the books without a shop is the chain's own.
        {&TMonthRule::GetCurMonth, 0, One, Read, EveryShop},
        {&TMonthRule::GetLastMonth, 0, One, Read, EveryShop},
        {&TMonthRule::ClearConsumeByTime, 2, One, EveryRow},
        {&TMonthRule::ClearDestine, 2, One, EveryRow},
        {&TMonthRule::ClearGathering, 2, One, EveryRow},
        {&TMonthRule::ClearSupplement, 2, One, EveryRow},
        {&TMonthRule::ClearAttendance, 2, One, EveryRow},
        {&TMonthRule::ClearIntegralChange, 2, One, EveryRow},
        {&TMonthRule::ClearMemberCost, 2, One, EveryRow},
        {&TMonthRule::ClearSupplementAmount, 2, One, EveryRow},
        {&TMonthRule::ClearStockIn, 2, One, EveryRow},
        {&TMonthRule::ClearTakeOut, 2, One, EveryRow},
        {&TMonthRule::ClearAdjust, 2, One, EveryRow},
        {&TMonthRule::ClearDataUpLoadLog, 2, One, EveryRow},
        {&TMonthRule::ClearAttemper, 2, One, EveryRow},
        {&TMonthRule::ClearCardChangeData, 2, One, EveryRow},
        {&TMonthRule::ClearStopCard, 2, One, EveryRow},
        {&TMonthRule::ResumeSupplement, 2, One, EveryRow},
        {&TMonthRule::ResumeGathering, 2, One, EveryRow},

        {&TTempAccreditRule::DelDataByDate, 2, Selection, EveryRow},
        {&TTempAccreditRule::GetDataByBetweenDate, 2, Selection, Read},

        // The empty text asks for the defaults new shops copy.
        {&TTouchSmartRule::GetGoodsCategoryByShopID, 0, One, Read, EveryShop},
        {&TTouchSmartRule::GetGoodsDetailByShopID, 0, One, Read, EveryShop},
        {&TTouchSmartRule::GetVAllGoodsCategoryDetailByShopID, 0, One, Read, EveryShop},
        {&TTouchSmartRule::GetVGoodsDetailDataByShopID, 0, One, Read, EveryShop},
        {&TTouchSmartRule::GetCardCategoryByShopID, 0, One, Read, EveryShop},
        {&TTouchSmartRule::GetCardDetail, 0, One, Read, EveryShop},
        {&TTouchSmartRule::GetCustomCodesByShopID, 0, One, Read, EveryShop},
        {&TTouchSmartRule::GetGoodsCategoryDataByShopID, 0, One, Read, EveryShop},
        {&TTouchSmartRule::GetGoodsDetailDataByShopID, 0, One, Read, EveryShop},
        {&TTouchSmartRule::GetAllCardCategoryDetailByShopID, 0, One, Read, EveryShop},
        {&TTouchSmartRule::GetQrCode, 0, One, Read},
        {&TTouchSmartRule::GetTSCState, 1, One, Read},
        {&TTouchSmartRule::GetModeList, 0, One, Read, EveryShop},
        {&TTouchSmartRule::UploadCardDataToRemote, 0, One, EveryRow},
        {&TTouchSmartRule::DownloadCardDataToLocal, 0, One, EveryRow},
        {&TTouchSmartRule::UploadCustomCodeDataToRemote, 0, One, EveryRow},
        {&TTouchSmartRule::DownloadCustomCodeDataToLocal, 0, One, EveryRow},
        {&TTouchSmartRule::UploadGoodsDataToRemote, 0, One, EveryRow},
        {&TTouchSmartRule::DownloadGoodsDataToLocal, 0, One, EveryRow},

        {&TAwokeCheckoutRule::GetAwokeData, 0, One, Read},

        {&TBaseInfoRule::GetAllByShopID, 3, One, Read},

        {&TBossRestRule::GetWorkerState, 0, One, Read},

        {&TCalMoneyRule::GetFunctionDataByShopID, 0, One, Read},
        {&TCalMoneyRule::GetFunctionDataForRun, 0, One, Read},

        {&TCardChangeRule::GetAwokeBetweenDate, 3, Selection, Read},
        {&TCardChangeRule::GetBetweenDate, 2, Selection, Read},

        {&TCardMangerRule::GetByShop, 0, One, Read},
        {&TCardMangerRule::GetPassWordByShop, 0, One, Read},
        {&TCardMangerRule::GetVByShop, 0, One, Read},

        {&TCheckOutRule::GetLastCheckOutDateTime, 0, One, Read},
        {&TCheckOutRule::GetCheckoutSHandbrandCount, 2, One, Read},
        {&TCheckOutRule::GetCheckoutHandBrands, 1, One, Read},
        {&TCheckOutRule::GetVIPCardByDate, 2, Selection, Read, EveryShop},
        {&TCheckOutRule::DeleteByID, 3, One, Write},
        {&TCheckOutRule::GetGroupByEffect, 2, Selection, Read},
        {&TCheckOutRule::GetConsumeByPart, 3, Selection, Read},
        {&TCheckOutRule::GetCheckOutByDateForShow, 2, Selection, Read},
        {&TCheckOutRule::GetVCheckOutByTimeAndAutoID, 2, Selection, Read},
        {&TCheckOutRule::GetExceptCheckOutCountCount, 2, Selection, Read},
        {&TCheckOutRule::GetMoneyByPart, 3, Selection, Read},
        {&TCheckOutRule::GetCardSaleByPart, 3, Selection, Read},
        {&TCheckOutRule::GetOneDayImprestData, 3, One, Read},
        {&TCheckOutRule::CreateLocalBillLog, 2, One, Write},
        {&TCheckOutRule::GetDeleteCheckoutCount, 2, Selection, Read},
        {&TCheckOutRule::GetReCheckoutCount, 2, Selection, Read},

        {&TClientPriceRule::GetVClientPrice, 0, One, Read},
        {&TClientPriceRule::CheckExist, 0, One, Read},

        {&TClientPromotionRule::GetRizivPromotion, 0, One, Read},

        {&TClientRule::GetAllCabinetByShopId, 0, Selection, Read},
        {&TClientRule::GetMonthFeeDataByShopID, 0, One, Read},
        {&TClientRule::GetAWokeVBirthDayAwokeCount, 4, Selection, Read},
        {&TClientRule::GetRizivNotComeDaysByClientCount, 2, Selection, Read},
        {&TClientRule::GetAwokeVByBetweenDate, 0, Selection, Read},
        {&TClientRule::GetSMSByNamePhoneMoveTelNameABC, 1, Selection, Read},
        {&TClientRule::GetVByShopID, 0, Selection, Read},
        {&TClientRule::GetVPageByShopID, 2, Selection, Read},
        {&TClientRule::GetVByIDNamePhoneMoveTelOtherShop, 1, Selection, Read},
        {&TClientRule::GetByNameByPhoneByMoveTelByNameABCOrderByShopId, 1, One, Read},
        {&TClientRule::GetClientIDsByShopID, 0, Selection, Read},
        {&TClientRule::ModifyClientRebateByCardTypeAndRebateFieldName, 3, Selection, EveryRow},
        {&TClientRule::GetVMenberByTimeDataByShopID, 0, Selection, Read},
        {&TClientRule::UpdateAllIntegral, 0, Selection, EveryRow},
        {&TClientRule::GetVBirthDayAwoke, 4, Selection, Read},
        {&TClientRule::GetVBirthDayAwokeCount, 4, One, Read},
        {&TClientRule::GetNotComeDaysByClient, 2, Selection, Read},
        {&TClientRule::GetNotComeDaysByClientCount, 2, One, Read},
        {&TClientRule::GetVByBetweenDate, 2, Selection, Read},
        {&TClientRule::GetGroupByPart, 3, Selection, Read},
        {&TClientRule::GetGroupByAge, 3, Selection, Read},
        {&TClientRule::GetClientOneDay, 2, Selection, Read},
        {&TClientRule::GetClientOutPercentage, 4, Selection, Read},
        {&TClientRule::GetClientSupplePercentage, 2, Selection, Read},
        {&TClientRule::GetVClientConsumeIsShopID, 2, Selection, Read},
        {&TClientRule::GetVClientConsumeNotShopID, 2, Selection, Read},
        {&TClientRule::GetEverySingleDay, 2, Selection, Read, EveryShop},
        {&TClientRule::GetVTotalDataByShopID, 0, Selection, Read},
        {&TClientRule::GetClientDailyConsumeReport, 2, Selection, Read},
        {&TClientRule::GetClientTimeConsumeReport, 2, Selection, Read},
        {&TClientRule::GetClientMonthSettlement, 0, Selection, Read},
        {&TClientRule::GetClientSettlementReprot, 2, Selection, Read},
        {&TClientRule::GetcClientStateChangeLog, 2, Selection, Read},
        {&TClientRule::RebuildVerificationWords, 0, Selection, EveryRow},

        {&TClientUsedStatRule::Start, 0, One, Write},

        {&TClientVisitRule::GetAwokeVByNextDateShopID, 1, Selection, Read},
        {&TClientVisitRule::GetVByShopID, 2, Selection, Read},
        {&TClientVisitRule::GetVByNextDateShopID, 1, Selection, Read},

        {&TConsumeRule::GetNotCheckOut, 0, Selection, Read},
        {&TConsumeRule::GetCheckOutedBetweenDate, 0, Selection, Read},
        {&TConsumeRule::GetVConsumeNotCheckOut, 0, Selection, Read},
        {&TConsumeRule::GetVConsumeNotCheckOutWithOutStopClock, 0, Selection, Read},
        {&TConsumeRule::GetVConsumeStopClockNotCheckOut, 0, Selection, Read},
        {&TConsumeRule::GetLastWalkthroughIndex, 0, One, Read},
        {&TConsumeRule::GetConsumeWorkerIdByWalkthrough, 0, One, Read},
        {&TConsumeRule::UpdateWalkthrough, 0, One, Write},
        {&TConsumeRule::GetNonArrivalTea, 0, One, Read},
        {&TConsumeRule::GetArrivalTea, 0, One, Read},
        {&TConsumeRule::GetTeaBillByNoCheckout, 0, One, Read},
        {&TConsumeRule::GetVByDate, 2, Selection, Read},
        {&TConsumeRule::GetVByDateUserID, 2, Selection, Read},
        {&TConsumeRule::GetGoodsSaleFilterDetailA, 2, Selection, Read},
        {&TConsumeRule::GetGoodsSaleFilterDetailAWithRoomArea, 2, Selection, Read},
        {&TConsumeRule::GetGoodsSaleDetail, 2, Selection, Read},
        {&TConsumeRule::GetGoodsSaleDetailWithRoomArea, 2, Selection, Read},
        {&TConsumeRule::GetGoodsSaleStatA, 2, Selection, Read},
        {&TConsumeRule::GetGoodsSaleStatAWithRoomArea, 2, Selection, Read},
        {&TConsumeRule::GetGoodsSaleStat, 2, Selection, Read},
        {&TConsumeRule::GetGoodsSaleStatWithRoomArea, 2, Selection, Read},
        {&TConsumeRule::GetGoodsSaleFilterDetail, 2, Selection, Read},
        {&TConsumeRule::GetGoodsSaleFilterDetailWithRoomArea, 2, Selection, Read},
        {&TConsumeRule::AsyncNotifyGenerateRoom, 0, One, Write},
        {&TConsumeRule::GetNotCheckOutEndByReceiveIDs, 0, Selection, Read},
        {&TConsumeRule::GetNotCheckoutDataByShopID, 0, Selection, Read},
        {&TConsumeRule::GetNotCheckoutRoomListByShopID, 0, Selection, Read},
        {&TConsumeRule::GetWalkthroughByWorkerId, 0, One, Read},
        {&TConsumeRule::GetStartUnfinishedList, 0, One, Read},
        {&TConsumeRule::GetNotStartWorkerList, 0, One, Read},
        {&TConsumeRule::CheckWorkerIsClock, 1, One, Read},
        {&TConsumeRule::GetAllNotStartConsumeByShop, 0, One, Read},
        {&TConsumeRule::CancelTeaBillByRoomID, 1, One, Write},
        {&TConsumeRule::GetVConsumeCaseHistory, 2, One, Read},
        {&TConsumeRule::GetVConsumeCaseHistoryByNotCheckout, 2, One, Read},
        {&TConsumeRule::GetWorkerGoodsPrintData, 0, One, Read},
        {&TConsumeRule::GetConsumeChangeLog, 0, Selection, Read},
        {&TConsumeRule::GetClockInfoByTime, 2, One, Read},
        {&TConsumeRule::GetGoodsSaleStatByUserId, 2, Selection, Read},
        {&TConsumeRule::GetConsumeTicketByUserId, 2, Selection, Read},

        {&TCreditRule::GetVByDate, 2, One, Read, EveryShop},

        {&TDataUploadLogRule::GetAllByTime, 2, Selection, Read},
        {&TDataUploadLogRule::GetAllByOperation, 3, Selection, Read},
        {&TDataUploadLogRule::GetDataByRoomIDAndDate, 0, Selection, Read},

        {&TDayLockRule::GetWorkablenessDateTime, 0, One, Read},
        {&TDayLockRule::GetDayLockDateTime, 0, One, Read},
        {&TDayLockRule::LockData, 0, One, Write},
        {&TDayLockRule::UnlockData, 0, One, Write},
        {&TDayLockRule::GetSupplentIdIsLock, 0, One, Read},
        {&TDayLockRule::GetCheckoutIdIsLock, 0, One, Read},

        {&TDayReportRule::GetDayReportStructure, 0, One, Read},

        {&TBusinessReportRule::GetBusinessReport, 4, Selection, Read},
        {&TBusinessReportRule::GetConsumeAnalyse, 4, Selection, Read},
        {&TBusinessReportRule::GetWorkerDeductReport, 4, Selection, Read},
        {&TBusinessReportRule::GetReportForGoodsType, 2, Selection, Read},
        {&TBusinessReportRule::GetWorkerConsumesStata, 2, Selection, Read},
        {&TBusinessReportRule::GetWorkerConsumesGoodsStata, 2, Selection, Read},
        {&TBusinessReportRule::GetWorkerConsumesGoodsDetailStata, 2, Selection, Read},
        {&TBusinessReportRule::GetWorkerTotalClockReport, 4, Selection, Read},

        {&TDepurateRule::AddRoom, 1, One, Write},
        {&TDepurateRule::AddRoomWithReceive, 1, One, Write},
        {&TDepurateRule::SetDepurateState, 1, One, Write},
        {&TDepurateRule::GetDepurateDataByDate, 2, Selection, Read},
        {&TDepurateRule::GetDepurateDataToMonitor, 0, One, Read},
        {&TDepurateRule::GetDepurateEfficiency, 2, Selection, Read},

        {&TDestineRule::GetOneDayDataByCurTime, 2, One, Read},
        {&TDestineRule::GetWorkerOneDayDestineData, 4, One, Read},
        {&TDestineRule::GetWorkerDestineInfoByDate, 3, One, Read},
        {&TDestineRule::GetRoomDestineInfoByDate, 3, One, Read},
        {&TDestineRule::GetDestineByClientID, 1, Selection, Read},
        {&TDestineRule::GetDestineByTelephone, 1, Selection, Read},
        {&TDestineRule::GetOneDayAllDestineData, 2, Selection, Read},
        {&TDestineRule::GetHttpDestineInfoByShop, 0, Selection, Read},
        {&TDestineRule::GetHttpDestineInfoByDate, 0, Selection, Read},
        {&TDestineRule::GetHttpDestineCount, 0, Selection, Read},
        {&TDestineRule::GetHttpDestineGoods, 0, Selection, Read},
        // The shop's code with the online reservation service, one code.
        {&TDestineRule::GetDestineOrderNeedHandle, 0, One, Read},
        {&TDestineRule::GetNeedHandle, 0, Selection, Read},
        {&TDestineRule::GetComplete, 0, Selection, Read},

        {&TDisposeRule::GetCurDayNOScheduleData, 0, One, Read},
        {&TDisposeRule::GetByMonth, 1, One, Read},
        {&TDisposeRule::GetCustomByDateOnlyNewest, 1, One, Read},
        {&TDisposeRule::GetServerByMonth, 1, One, Read},
        {&TDisposeRule::GetByLastMonthAndDay, 2, One, Read},
        {&TDisposeRule::GetCustomByDate, 1, One, Read},

        {&TDyeBurnRule::GetRizivByBetweenDate, 2, Selection, Read},
        {&TDyeBurnRule::GetByBetweenDate, 2, Selection, Read},

        {&TExpenseCardMoneyChangeRule::GetBetweenDate, 2, Selection, Read},

        {&TExpenseCardRule::GetLogByTime, 2, Selection, Read},
        {&TExpenseCardRule::GetAll, 0, One, Read},
        {&TExpenseCardRule::GetVAllByState, 0, Selection, Read},
        {&TExpenseCardRule::AutoCheckoutByExpenseCard, 0, One, Write},
        {&TExpenseCardRule::CalculationPackageTicketByCash, 3, One, Read},
        {&TExpenseCardRule::GetPackageTicketByCardId, 0, One, Read},
        {&TExpenseCardRule::GetVByIDNamePhoneMoveTel, 1, Selection, Read},
        {&TExpenseCardRule::GetVByIDNamePhoneMoveTelOtherShop, 1, Selection, Read},
        {&TExpenseCardRule::GetVByShopID, 0, Selection, Read},
        {&TExpenseCardRule::GetVPageByShopID, 2, Selection, Read},
        {&TExpenseCardRule::GetVTotalDataByShopID, 0, Selection, Read},

        {&TExpenseSupplementRule::GetVPaymentByDateAndType, 3, Selection, Read},

        {&TExpensesRule::GetDataByShopID, 0, Selection, Read},
        {&TExpensesRule::GetDataByAwoke, 0, Selection, Read},
        {&TExpensesRule::GetRizivDataByAwoke, 0, Selection, Read},

        {&TFileRule::GetFileDataByDate, 2, Selection, Read},

        {&TFingerPlateRule::GetLocalAll, 1, One, Read},
        {&TFingerPlateRule::GetAll, 1, One, Read},
        {&TFingerPlateRule::DownloadData, 0, One, Write},

        {&TFloorRule::GetByShopID, 0, One, Read, EveryShop},

        {&TFlowAwayRule::GetAllDataByDate, 0, Selection, Read},
        {&TFlowAwayRule::GetReportDataByDay, 0, Selection, Read},
        {&TFlowAwayRule::GetReportDataByHour, 0, Selection, Read},

        {&TGoodsRule::GetGoodsDataByShopGoodsMode, 0, One, Read},
        {&TGoodsRule::GetVByShop, 0, One, Read},
        {&TGoodsRule::GetGoodsPlusByShopID, 0, One, Read},
        // The item browser sends the shops checked in its shop box.
        {&TGoodsRule::GetVByIsSale, 0, Selection, Read},
        {&TGoodsRule::GetVGoodsDeductDetailByIsSale, 0, One, Read},
        // The item browser sends the shops checked in its shop box.
        {&TGoodsRule::GetVByIsStorage, 0, Selection, Read},
        {&TGoodsRule::GetVTeaByIsSale, 0, One, Read},
        {&TGoodsRule::GetNormalPacketDetailByShopID, 0, One, Read},
        // The stock query sends a shop list.
        {&TGoodsRule::GetVAllGoodUnit, 0, Selection, Read},
        // The item browser sends the shops checked in its shop box.
        {&TGoodsRule::GetGoodsDeductDetailByShopID, 0, Selection, Read},
        {&TGoodsRule::GetShopGoodsData, 0, One, Read},
        {&TGoodsRule::GetVByShopID, 0, One, Read},
        {&TGoodsRule::GetVByIsQueue, 0, One, Read},
        {&TGoodsRule::GetVByIsSaleAndFilterTea, 0, One, Read},
        {&TGoodsRule::GetIsSaleGoodsByHeadShipID, 0, One, Read},
        {&TGoodsRule::GetExpendGoodsDetail, 0, Selection, Read},
        {&TGoodsRule::GetVGoodsHeadShipDeductByIsSale, 0, One, Read},
        {&TGoodsRule::GetShowGoods, 0, One, Read},
        {&TGoodsRule::GetShowGoodsDetail, 0, One, Read},
        {&TGoodsRule::GetShowGoodsByTypeID, 0, One, Read},
        {&TGoodsRule::GetGoodsPacketByShopID, 0, One, Read},
        {&TGoodsRule::GetPacketDetailByShopID, 0, One, Read},
        {&TGoodsRule::GetAllGoodsAddClockRule, 0, One, Read},
        {&TGoodsRule::CheckGoodsAddClockRule, 0, One, Read},
        {&TGoodsRule::GetAllGoodsCustomTypes, 0, One, Read},
        {&TGoodsRule::GetAllGoodsCustomTypeInfos, 0, Selection, Read},
        {&TGoodsRule::GetTastes, 0, One, Read},
        {&TGoodsRule::GetGoodsTaste, 0, One, Read},
        {&TGoodsRule::GetTasteByGoodsID, 0, One, Read},
        {&TGoodsRule::GetGoodsScheme, 0, One, Read},
        {&TGoodsRule::GetSchemeDetail, 0, One, Read},
        {&TGoodsRule::GetVGoodsScheme, 0, One, Read},
        {&TGoodsRule::GetSchemeDateTime, 0, One, Read},
        {&TGoodsRule::GetGoodsSchemeWithTime, 0, One, Read},

        {&TGoodsType1Rule::GetReportUseType1Data, 0, One, Read},
        {&TGoodsType1Rule::GetGoodsType1UsedData, 0, One, Read},
        {&TGoodsType1Rule::GetOneGoodsType1UsedData, 0, One, Read},
        {&TGoodsType1Rule::SetReportGoodsType1Use, 1, One, Write},

        // With the depots of no shop, which serve the whole chain.
        {&TDepotRule::GetAllByShopID, 0, Selection, Read},
        {&TSupplierRule::GetVAllByShopID, 0, Selection, Read},
        {&TAttemperRule::GetVByBetweenMonth, 2, Selection, Read},
        {&TAttemperRule::GetVByBetweenDate, 2, Selection, Read},
        {&TStockInDetailRule::GetVByBetweenMonth, 3, One, Read},
        {&TStockInDetailRule::GetVByBetweenDate, 3, One, Read},

        {&THandBrandRule::GetByShopID, 0, One, Read},
        {&THandBrandRule::GetByShopIDForSearch, 0, One, Read, EveryShop},
        {&THandBrandRule::GetByShopIDForShow, 0, One, Read, EveryShop},
        {&THandBrandRule::UpdateStateByIDByShopID, 0, One, Write},
        {&THandBrandRule::CheckHandBrand, 0, One, Read},
        {&THandBrandRule::UpdateState, 0, One, EveryRow},
        {&THandBrandRule::GetByShowID, 1, One, Read},
        {&THandBrandRule::GetAllByBanding, 0, One, Read},

        {&THandBrandTypeRule::GetByShopID, 0, Selection, Read},

        {&THeadShipRule::GetPlusAll, 0, One, Read},
        {&THeadShipRule::GetHeadShipMixedAll, 0, One, Read},
        {&THeadShipRule::GetAllMinisterHeadShip, 0, One, Read},
        {&THeadShipRule::GetMixedAll, 0, One, Read},
        {&THeadShipRule::GetMinisterHeadShipByID, 1, One, Read},
        {&THeadShipRule::GetAllMinisterHeadShipByShopID, 0, One, Read},
        {&THeadShipRule::GetHeadShipSchedule, 0, One, Read},

        {&TIntegralChangeRule::GetVByDate, 2, Selection, Read},
        {&TIntegralChangeRule::GetVByDateWithClientID, 2, Selection, Read},

        {&TInvoiceRule::GetVByBetweenDateTime, 2, Selection, Read},

        {&TMasterSlaveRelationRule::GetAll, 0, One, Read},

        {&TMemberIdeaRule::GetSendMsgData, 0, One, Read},
        {&TMemberIdeaRule::GetAwokeByBetweenDate, 2, Selection, Read},
        {&TMemberIdeaRule::GetByBetweenDate, 2, Selection, Read},

        {&TMicroPayRule::GetData, 0, Selection, Read},
        {&TMicroPayRule::CheckCheckoutIDIsRefund, 1, One, Read, EveryShop},
        {&TMicroPayRule::GetActiveComputerList, 0, One, Read},
        {&TMicroPayRule::GetCheckInData, 0, One, Read},
        {&TMicroPayRule::GetTerminalData, 0, One, Read},

        {&TNoticeRule::GetShowData, 0, One, Read},
        {&TNoticeRule::GetAwokeShowData, 0, One, Read},

        {&TPackageTicketRule::GetAllByShopId, 0, Selection, Read},
        {&TPackageTicketRule::GetPackageTicketIssuing, 2, Selection, Read},

        {&TPayOrderRule::GetPayOrderDataByDate, 2, Selection, Read},
        {&TPayOrderRule::GetClientDataByWeiXin, 0, Selection, Read},

        {&TPhoneLogRule::GetByShopIDBetweenDate, 0, Selection, Read, EveryShop},

        {&TPrinterRule::GetAll, 0, One, Read},
        {&TPrinterRule::GetAllPrinterSetUp, 0, One, Read},

        {&TPromotePlanRule::GetDataByShopID, 0, One, Read},
        {&TPromotePlanRule::GetPromoteClientData, 0, One, Read},
        {&TPromotePlanRule::GetPromoteClientLogData, 0, Selection, Read},

        {&TPromotionRule::GetByShopID, 0, One, Read, EveryShop},
        {&TPromotionRule::GetByDate, 1, One, Read},
        {&TPromotionRule::GetManJianByShopID, 0, Selection, Read, EveryShop},

        {&TRFIDRule::GetAllNotCheckoutHandbrandLastPoint, 0, One, Read},

        {&TReceiveRule::GetNotCheckOut, 0, One, Read},
        {&TReceiveRule::GetNotCheckOutDataTime, 0, One, Read},
        {&TReceiveRule::GetNotCheckOutAndJoin, 0, One, Read},
        {&TReceiveRule::GetNotCheckOutRoom, 0, One, Read},
        {&TReceiveRule::GetNotCheckOutHandBrand, 0, One, Read},
        {&TReceiveRule::GetNotCheckOutID, 0, One, Read},
        {&TReceiveRule::GetNotCheckOutJoinID, 0, One, Read},
        {&TReceiveRule::GetNotCheckOutPart, 0, Selection, Read},
        {&TReceiveRule::GetNotCheckOutRoomAddFlag, 0, One, Read},
        {&TReceiveRule::GetNotCheckOutHandBrandAddFlag, 0, One, Read},
        {&TReceiveRule::GetNotCheckOutByPriorType, 0, One, Read},
        {&TReceiveRule::CheckNotCheckOutByPriorType, 0, One, Read},
        {&TReceiveRule::GetVReceiveNotCheckOut, 0, One, Read},
        {&TReceiveRule::UpdateNotCheckOutIdByType, 0, One, Write},
        {&TReceiveRule::UpdateJoinIDByReceiveIDs, 2, One, Write},
        {&TReceiveRule::GroupReceive, 2, One, Write},
        {&TReceiveRule::AsyncNotifyGenerateRoom, 0, One, Write},
        {&TReceiveRule::DeleteNotCheckoutBusinessDataToBackup, 0, One, Write},
        {&TReceiveRule::DeleteCheckoutBusinessDataToBackup, 0, One, Write},
        {&TReceiveRule::GetBuckupBusinessDataCheckout, 0, Selection, Read},
        {&TReceiveRule::GetBuckupBusinessDataReceive, 0, Selection, Read},
        {&TReceiveRule::GetBuckupBusinessDataConsume, 0, Selection, Read},
        {&TReceiveRule::GetBuckupBusinessDataConsumeWorker, 0, Selection, Read},
        {&TReceiveRule::CancelHangReceive, 3, One, Write},
        {&TReceiveRule::GetPartHanged, 0, One, Read},
        {&TReceiveRule::GetPartHangedByDateTime, 0, One, Read},
        {&TReceiveRule::GetHangedReceiveByDateTime, 0, One, Read},
        {&TReceiveRule::GetLockingHandbrandData, 0, One, Read},
        {&TReceiveRule::GetHandbrandOverTimeData, 0, One, Read},
        {&TReceiveRule::GetRecieveTimingMoneyOutnumberLockingData, 0, One, Read},
        {&TReceiveRule::CheckAllReceiveTimingMoneyOutnumberLocking, 0, One, Read},
        {&TReceiveRule::GetPriorNotCheckOutPart, 0, One, Read},
        {&TReceiveRule::GetPriorCheckoutData, 0, One, Read},
        {&TReceiveRule::UpdatePriorReceive, 0, One, Write},
        {&TReceiveRule::ProcessPriorPro, 0, One, Write},
        {&TReceiveRule::GetPriorCheckoutDataPro, 0, One, Read},
        {&TReceiveRule::GetEntryStatisticCount, 0, Selection, Read},
        {&TReceiveRule::GetEntryStatisticData, 0, Selection, Read},
        {&TReceiveRule::GetDepurateByShopID, 0, One, Read},
        {&TReceiveRule::GetCheckOutedBetweenDate, 0, Selection, Read},
        {&TReceiveRule::GetRecByCheckOut, 2, Selection, Read},
        {&TReceiveRule::GetGroupByPart, 3, Selection, Read},
        {&TReceiveRule::GetUsagByRoomID, 0, Selection, Read},
        {&TReceiveRule::CheckIsAllCheckoutByCardId, 1, One, Read, EveryShop},
        {&TReceiveRule::GetReceiveIDByConsumeWorkerID, 0, One, Read},

        {&TRemindSchemeRule::GetByShopID, 0, Selection, Read},
        {&TRemindSchemeRule::AutoPrccessRemind, 0, One, Write},
        {&TRemindSchemeRule::GetRemindNotes, 2, One, Read},
        {&TRemindSchemeRule::GetTimeOutBill, 0, One, Read},
        {&TRemindSchemeRule::AsyncNotifyGenerateRoom, 0, One, Write},

        {&TReportPrintRule::AddPrintLog, 0, One, Write},
        {&TReportPrintRule::GetDataByAnyID, 0, Selection, Read},
        {&TReportPrintRule::GetDetailDataByAnyID, 0, Selection, Read},

        {&TRoomCallRule::SucceedRoom, 0, One, Write},
        {&TRoomCallRule::GetRoomCallDataByShopID, 0, One, Read},
        {&TRoomCallRule::GetRoomCallDataByDate, 2, Selection, Read},
        {&TRoomCallRule::GetRoomCallEfficiencyDataByDate, 2, Selection, Read},
        {&TRoomCallRule::SetRoomAutoTeaStopByRoomID, 1, One, Write},
        {&TRoomCallRule::AsyncNotifyGenerateRoom, 0, One, Write},

        {&TRoomRule::AsyncNotifyGenerateRoom, 0, One, Write},
        {&TRoomRule::AsyncNotifyGenerateFastRoom, 0, One, Write},
        {&TRoomRule::GenerateRoomFastForShow, 0, One, Write},
        {&TRoomRule::GetRoomJsonByShopID, 0, One, Read},
        {&TRoomRule::GetLastFreshTimeByShopID, 0, One, Read},
        {&TRoomRule::GetFastRoomJsonByShopID, 0, One, Read},
        {&TRoomRule::GetFastLastFreshTimeByShopID, 0, One, Read},
        {&TRoomRule::GetVByShopIDForRoomState, 0, One, Read},
        {&TRoomRule::GetByRoomState, 0, One, Read},
        {&TRoomRule::GetVByShopID, 0, One, Read},
        {&TRoomRule::GetByShopID, 0, One, Read, EveryShop},
        {&TRoomRule::GetVByShopIDList, 0, Selection, Read},
        {&TRoomRule::UpdateState, 0, Selection, EveryRow},
        {&TRoomRule::SetRoomStatePlus, 0, One, Write, EveryShop},
        {&TRoomRule::AddBangWeiAction, 0, One, Write},
        {&TRoomRule::GetRoomCostType, 0, One, Read},
        {&TRoomRule::GetRoomCostTypeByTypeID, 0, One, Read},
        {&TRoomRule::GetRoomArea, 0, One, Read},
        {&TRoomRule::GetRoomSeat, 0, One, Read},
        {&TRoomRule::GetAllXunling, 0, One, Read},
        {&TRoomRule::GetAllCall, 0, One, Read},
        {&TRoomRule::GetAllRoomCheckLog, 2, Selection, Read},

        {&TRoomStateRule::GenHandBrandData, 0, One, Write},
        {&TRoomStateRule::GetRoomForShow, 0, One, Read},
        {&TRoomStateRule::GetOnlyRoomForShow, 0, One, Read},

        {&TSMSRule::GetVMonthFeeByDateTime, 2, Selection, Read},

        {&TSatisfyCardRule::GetByShopID, 0, One, Read},

        {&TScheduleRule::GetAllTime, 0, One, Read},
        {&TScheduleRule::GetAll, 0, One, Read},
        {&TScheduleRule::GetByShopId, 0, One, Read},

        {&TServiceFeeRule::GetAll, 0, One, Read},

        {&TShopGroupRule::GetShopList, 0, One, Read, EveryShop},

        {&TShopRule::GetByShopID, 0, Selection, Read},

        {&TSmartExternalVoiceRule::GetAll, 0, One, Read},

        {&TSmartListRule::GetAll, 0, One, Read},
        {&TSmartListRule::GetAllCANList, 0, One, Read},

        {&TSmartMessageRule::GetSmartLogByWorkerAndDate, 2, Selection, Read},
        {&TSmartMessageRule::GetDataByDateTime, 0, One, Read},
        {&TSmartMessageRule::GetDataByRoomIDAndDate, 0, One, Read},

        {&TSoundRule::GetAll, 0, One, Read},
        {&TSoundRule::GetAllPlaySound, 0, One, Read},

        {&TStorageRule::GetRizivStorageMonth, 1, Selection, Read},
        {&TStorageRule::GetByMonthAndShopID, 1, One, Read},
        {&TStorageRule::GetAmoutByGoodsID, 3, One, Read},
        {&TStorageRule::GetByMonthAndShopIDAndDepotID, 1, One, Read},
        // The transfer editor's second shop; empty: the first alone.
        {&TStorageRule::GetByMonthAndShopID, 2, One, Read},
        {&TStorageRule::GetByGoodsID1, 2, One, Read},
        // The transfer list sends none: both depots' rows whatever their shop.
        {&TStorageRule::GetByGoodsID, 3, One, Read, EveryShop},
        {&TStorageRule::GetByShopID, 0, Selection, Read},
        {&TStorageRule::GetVByShopID, 0, Selection, Read},
        {&TStorageRule::GetVByBetweenMonth1, 2, Selection, Read},
        {&TStorageRule::GetVByBetweenMonth, 2, Selection, Read},
        {&TStorageRule::GetVStorageDetailByBetweenMonth, 2, Selection, Read},
        {&TStorageRule::GetVStorageByBetweenMonth, 2, Selection, Read},
        {&TStorageRule::GetStorageInfo, 2, Selection, Read},
        {&TStorageRule::GetStorageTotalInfo, 2, Selection, Read},
        {&TStorageRule::GetStorageAnalyse, 2, Selection, Read},
        {&TStorageRule::GetVStorageMonthAnalysis, 3, One, Read},

        {&TSupplementRule::GetLastSupplementDateTime, 0, One, Read},
        {&TSupplementRule::GetVSupplementByTimeByDate, 2, Selection, Read},
        {&TSupplementRule::GetVSupplementByTicketByDate, 2, One, Read},
        {&TSupplementRule::GetVByDate, 2, Selection, Read, EveryShop},
        {&TSupplementRule::GetVPaymentByDate, 2, Selection, Read},
        {&TSupplementRule::GetSupplementAnalyse, 2, Selection, Read},
        {&TSupplementRule::GetCardChangeAnalyse, 2, Selection, Read},
        {&TSupplementRule::GetVByModifyByDate, 2, Selection, Read},
        {&TSupplementRule::GetVSupplenmentByTimeAndAutoID, 2, Selection, Read},
        {&TSupplementRule::GetExceptSupplenmentCount, 2, Selection, Read},
        {&TSupplementRule::GetUsePromotionDataByDate, 0, Selection, Read},
        {&TSupplementRule::GetVSupplementByDate, 2, Selection, Read},
        {&TSupplementRule::GetUnSupplementCount, 2, Selection, Read},
        {&TSupplementRule::GetVSupplementByDateAndUserId, 2, Selection, Read},
        {&TSupplementRule::GetSupplementCardType, 2, Selection, Read},

        {&TSwitchRule::GetAll, 0, One, Read},
        {&TSwitchRule::GetAllPlaySwitch, 0, One, Read},
        {&TSwitchRule::GetAllSwitchState, 0, One, Read},

        {&TSystemRule::GetCurMonthByShopId, 0, One, Read},

        {&TTalkRule::GetDataByShopID, 0, Selection, Read},
        {&TTalkRule::GetDataByAwoke, 0, Selection, Read},
        {&TTalkRule::GetAwokeDataByAwoke, 0, Selection, Read},

        {&TTeabillRule::GetTeabillDetail, 2, Selection, Read},
        {&TTeabillRule::GetTeabillEfficiency, 2, Selection, Read},

        {&TTicketRule::GetByBetweenDate, 0, Selection, Read},
        {&TTicketRule::GetCheckoutTicketDetail, 2, Selection, Read},
        {&TTicketRule::CheckSameDayIsHaveClientPromotion, 0, One, Read},
        {&TTicketRule::GetTicketTypeGoodsAll, 0, One, Read},
        {&TTicketRule::GetByBetweenDateAndPackage, 0, Selection, Read},
        {&TTicketRule::GetCheckoutTicketDetailReport, 2, Selection, Read},
        {&TTicketRule::GetCheckoutTicketDetailReportV2, 2, Selection, Read},

        {&TTimeQuanTumRule::GetAll, 0, One, Read},

        {&TWaitingTimeForAutoChangedWorkerRule::GetData, 0, One, Read},
        {&TWaitingTimeForAutoChangedWorkerRule::GetAutoWorkerQueueTimeData, 0, One, Read},

        {&TWorkerLeaveRule::GetAwokeLeaveAwokeByDay, 1, Selection, Read},
        {&TWorkerLeaveRule::GetBetweenDate, 2, Selection, Read},
        {&TWorkerLeaveRule::GetUnLeaveByWorkerId, 1, One, Read, EveryShop},
        {&TWorkerLeaveRule::GetLeaveAwokeByDay, 1, One, Read},
        {&TWorkerLeaveRule::CheckWorkerDontLeave, 1, One, Read, EveryShop},

        {&TWorkerQueueParameterRule::GetByShopID, 0, One, Read},
        {&TWorkerQueueParameterRule::InitWorkerQueueByShopID, 0, One, Write},
        {&TWorkerQueueParameterRule::UpdateValueByID, 2, One, Write},
        {&TWorkerQueueParameterRule::GetLastSynDateTime, 0, One, Read},
        {&TWorkerQueueParameterRule::GetRebootValue, 0, One, Read},
        {&TWorkerQueueParameterRule::SaveRebootValue, 0, One, Write},
        {&TWorkerQueueParameterRule::CopyParameterBetweenShops, 0, One, Write},
        {&TWorkerQueueParameterRule::CopyParameterBetweenShops, 1, One, EveryRow},

        {&TWorkerQueueRule::GetByShopID, 0, One, Read},
        {&TWorkerQueueRule::GetVByShopID, 0, One, Read},
        {&TWorkerQueueRule::GetVByNormalByShopID, 0, One, Read},
        {&TWorkerQueueRule::GetVByNormalByShopIDByHeadShip, 0, One, Read},
        {&TWorkerQueueRule::GetWorkerCount, 0, One, Read},
        {&TWorkerQueueRule::GetNOQueueWorkerCount, 0, One, Read},
        {&TWorkerQueueRule::GetWorkerStateData, 0, One, Read},
        {&TWorkerQueueRule::GetWorkerQueueById, 0, One, Read},
        {&TWorkerQueueRule::GetWorkerQueueByDynamic, 0, One, Read},
        {&TWorkerQueueRule::GetWQSNotCheckOutFinished, 0, One, Read},
        {&TWorkerQueueRule::GetWorkerQueueDataForRoomStateMonitor, 0, One, Read},
        {&TWorkerQueueRule::GetNoWorkerQueueStateData, 0, One, Read},
        {&TWorkerQueueRule::GetPriorQueueWorkerData, 0, One, Read},
        {&TWorkerQueueRule::GetWorkerQueueHeadShipsData, 0, One, Read},
        {&TWorkerQueueRule::GetAbnormalWorkerQueue, 0, One, Read},
        {&TWorkerQueueRule::GetFindWorkerData, 0, One, Read},
        {&TWorkerQueueRule::UpdateQueueState, 0, One, Write},
        {&TWorkerQueueRule::UpdateState, 0, One, Write},
        {&TWorkerQueueRule::UpdateStateByTime, 0, One, Write},
        {&TWorkerQueueRule::UpdateWorkerStateById, 0, One, Write},
        {&TWorkerQueueRule::CannelWorkerStateById, 0, One, Write},
        {&TWorkerQueueRule::ChangeStateWithLog, 0, One, Write},
        {&TWorkerQueueRule::UpdateWorkerStateByScheduleId, 0, One, Write},
        {&TWorkerQueueRule::CannelWorkerStateByScheduleId, 0, One, Write},
        {&TWorkerQueueRule::GetWorkerStateById, 0, One, Read},
        {&TWorkerQueueRule::UpdateWorkerByDate, 1, One, Write},
        {&TWorkerQueueRule::GetWorkerStatesByDate, 1, One, Read},
        {&TWorkerQueueRule::UpdateAutoDispatch, 0, One, Write},
        {&TWorkerQueueRule::GetIsAutoDDispatch, 0, One, Read},
        {&TWorkerQueueRule::UpdateWorkerStateByListID, 0, One, Write},
        {&TWorkerQueueRule::UpdateTheWatch, 0, One, Write},
        {&TWorkerQueueRule::CancelTheWatch, 0, One, Write},
        {&TWorkerQueueRule::CannelStopStateByDynamicQueue, 0, One, Write},
        {&TWorkerQueueRule::ChangedTheWatchByDynamicQueue, 0, One, Write},
        {&TWorkerQueueRule::ForwardTheWatch, 0, One, Write},
        {&TWorkerQueueRule::UpdateWorkerQueue, 0, One, Write},
        {&TWorkerQueueRule::UpdateWorkerOverTimeByStartDateTime, 0, One, Write},
        {&TWorkerQueueRule::CannelStopStateByAptoticQueue, 0, One, Write},
        {&TWorkerQueueRule::ChangeWorker, 0, One, Write},
        {&TWorkerQueueRule::AutoChangedWorker, 0, One, Write},
        {&TWorkerQueueRule::GetChangeWorker, 0, One, Read},
        {&TWorkerQueueRule::GetNotStartedWorker, 0, One, Read},
        {&TWorkerQueueRule::GetStartedWorker, 0, One, Read},
        {&TWorkerQueueRule::GetSatisfyCardDataByConsumeWorkerID, 0, One, Read},
        {&TWorkerQueueRule::GetFirstWorkerByHeadShip, 1, One, Write},
        {&TWorkerQueueRule::MarkWorkStateyWorkerId, 0, One, Write},
        {&TWorkerQueueRule::GetWorkerState, 0, One, Read},
        {&TWorkerQueueRule::DevolveWorkerQueueStatisticsData, 0, One, Write},
        {&TWorkerQueueRule::DevolveWorkerQueueStatisticsByDate, 1, One, Write},
        {&TWorkerQueueRule::GetHeadShipListsByWorkerId, 0, One, Read},
        {&TWorkerQueueRule::CheckIsOverTimeByWokerId, 0, One, Read},
        {&TWorkerQueueRule::Save, 6, One, Write},
        {&TWorkerQueueRule::SaveAndReload, 6, One, Write},
        {&TWorkerQueueRule::GetWorkerQueueLogByDate, 2, Selection, Read},
        {&TWorkerQueueRule::GetWorkerQueueChangeFile, 2, One, Read},
        {&TWorkerQueueRule::GetWorkerQueueChangeFileDateAndType, 2, One, Read},
        {&TWorkerQueueRule::GetAutoWorkerQueueLastTimeByShop, 0, One, Read},
        {&TWorkerQueueRule::UpdateAutoWorkerQueueLastTimeByShop, 0, One, Write},
        {&TWorkerQueueRule::GetWorkerQueueStatisticsDetail, 4, Selection, Read},
        {&TWorkerQueueRule::GetVIRTUALSTATISTICS, 4, Selection, Read},
        {&TWorkerQueueRule::GetOneDayTotalAmountByShop, 0, One, Read},
        {&TWorkerQueueRule::GetTotalAmountByShopAndDate, 0, Selection, Read},
        {&TWorkerQueueRule::GetVStatisticsDataByDate, 2, One, Read},
        {&TWorkerQueueRule::GetVStatisticsNamedDataByDate, 2, One, Read},
        {&TWorkerQueueRule::GetVStatisticsAddDataByDate, 2, One, Read},

        {&TWorkerRoomRule::GetWorkerRoomData, 0, One, Read},

        {&TWorkerRule::GetVNaturalByShopID, 0, One, Read},
        {&TWorkerRule::GetNaturalByShopID, 0, One, Read},
        {&TWorkerRule::GetStartWorkingDataByShop, 0, One, Read, EveryShop},
        {&TWorkerRule::GetAwokeWorkerCommemoratebyDate, 2, Selection, Read},
        {&TWorkerRule::GetVBirthDayAwokeCount, 4, Selection, Read},
        {&TWorkerRule::GetNormalByShopID, 0, One, Read},
        {&TWorkerRule::GetVNaturalHaveFlagByShopID, 0, One, Read},
        {&TWorkerRule::GetWorkerQueueDetial, 4, Selection, Read},
        {&TWorkerRule::GetWorkerYearCountByShopId, 0, Selection, Read},
        {&TWorkerRule::GetNeedAttendanceDataByShopID, 0, One, Read},
        {&TWorkerRule::GetByShopID, 0, Selection, Read, EveryShop},
        {&TWorkerRule::GetVByShopID, 0, Selection, Read, EveryShop},
        {&TWorkerRule::GetWorkerByAttId, 1, One, Read},
        {&TWorkerRule::GetWorkerCommemoratebyDate, 2, Selection, Read},
        {&TWorkerRule::GetShowWorker, 0, Selection, Read, EveryShop},
        {&TWorkerRule::GetNotDisposeWorker, 0, One, Read},
        {&TWorkerRule::GetWorkerCardChangeByDate, 0, Selection, Read},
        {&TWorkerRule::GetVBirthDayAwoke, 4, Selection, Read},
        {&TWorkerRule::GetConsumeWorker, 2, Selection, Read},
        {&TWorkerRule::GetWorkerDetial, 4, Selection, Read},
        {&TWorkerRule::GetWorkerService, 4, Selection, Read},
        {&TWorkerRule::GetWorkerServiceNamed, 4, Selection, Read},
        {&TWorkerRule::GetWorkerGoods, 4, Selection, Read},
        {&TWorkerRule::GetWorkerSuppleMent, 4, Selection, Read},
        {&TWorkerRule::GetWorkerSatisfied, 4, Selection, Read},
        {&TWorkerRule::GetWorkerExpendGoods, 4, Selection, Read},
        {&TWorkerRule::GetWorkerExpendGoodsCollect, 4, Selection, Read},
        {&TWorkerRule::GetWorkerQueueAmount, 4, Selection, Read},

        {&TWorkerStudyRule::GetVByBetweenDate, 2, Selection, Read},

        {&TWorkerRedeployRule::GetBetweenDate, 2, Selection, Read},

        {&TMinisterRule::GetMinisterDetail, 2, Selection, Read},
        {&TMinisterRule::GetMinisterStatistics, 2, Selection, Read},
        {&TMinisterRule::GetMinisterAnalysis, 2, Selection, Read},
        {&TMinisterRule::GetMinisterNamedStatics, 2, Selection, Read},
        {&TMinisterRule::GetMinisterAnalysisA, 2, Selection, Read},
        {&TMinisterRule::GetMinisterGratistConsume, 2, Selection, Read},

        {&THortativeRule::GetVAll, 3, Selection, Read, EveryShop},

        {&TPKScoreRule::GetGoodsScoreByShopID, 0, One, Read, EveryShop},
        {&TPKScoreRule::GetSupplementScoreByShopID, 0, One, Read, EveryShop},
        {&TPKScoreRule::CheckExist, 0, One, Read},
        {&TPKScoreRule::GetPKScoreDetailData, 2, One, Read, EveryShop},
        {&TPKScoreRule::GetScoreToTeamPkTable, 2, One, Read, EveryShop},
        {&TPKScoreRule::SaveTeamDailyScore, 2, One, Write},
        {&TPKScoreRule::GetTeamTotalScore, 2, One, Read, EveryShop},
        {&TPKScoreRule::GetPKDailyScoreData, 2, One, Read, EveryShop},

        {&TWorkerSkillRule::GetQueueByGoodsID, 1, One, Read},
        {&TWorkerSkillRule::GetGoodsByWorkerIDAndShopId, 1, One, Read},
        {&TWorkerSkillRule::GetVWorkerQueueByShopID, 0, One, Read},
        {&TWorkerSkillRule::GetByUnGoodsIDAndShopId, 1, One, Read},
        {&TWorkerSkillRule::GetunGoodsByWorkerIDAndShopId, 1, One, Read},
        {&TWorkerSkillRule::GetByShopId, 0, One, Read},
    };
    // The reference stays valid until static objects are destroyed at exit, so callers may keep
    // it, or a pointer to a row, without copying. This holds because the list is const and no row
    // is added, moved or removed after it is built. The language builds a local static once, even
    // when several threads make the first call together, and later calls only read it. Being
    // local, it is also ready for code that runs while other globals are still being initialised;
    // a list at namespace scope would depend on the order in which source files are initialised.
    return all;
}

} // namespace shop_lists

namespace ShopLists {

// Gives the whole table to code that has to walk every row, and is the source find() searches as
// well, so the two can't disagree. Rows come in the order they are written, which is grouped by
// class but not sorted by name or position; a caller that needs another order has to sort its own
// copy. A method without a row simply doesn't appear: TShopGroupRule::GetAll and GetAllDetail take
// only a bool, and neither is listed.
const QList<Argument>& all()
{
    // The table sits in its own namespace because its using declarations bring in very short
    // names, such as One, Read and Write. Kept there, they shorten the rows without becoming names
    // of ShopLists itself. This call is the bridge between the two namespaces, and it passes the
    // reference through without a copy, so the address of a row is the same whichever way it was
    // reached.
    return shop_lists::rows();
}

// Finds the row for one argument of a method, or, with a negative ordinal, the row of a method
// that has exactly one. For TStorageRule::GetByMonthAndShopID, listed at 1 and 2, asking for 2
// gives the second row, asking for 0 gives null, and asking for -1 gives null because two rows
// fit. For TServiceFeeRule::GetAll, -1 gives its only row, at position 0. Null after a negative
// ordinal therefore means either no row or several; a caller that must tell these apart has to
// walk all(). The caller must not delete the result.
const Argument* find(const RpcMethodInfo& method, int ordinal)
{
    // Holds the candidate for a negative ordinal only; a search by position never sets it. That
    // lets one return at the end serve both kinds of search: null for a position that wasn't
    // found, and the single row, or null, for a negative ordinal.
    const Argument* found = nullptr;
    // The loop variable has to be a reference. The function returns the address of a row, and with
    // a copy per turn that address would dangle as soon as the turn ended. The scan is linear over
    // hundreds of rows, and a method without a row costs a full pass, so a caller that asks about
    // the same method repeatedly can keep the pointer instead.
    for (const Argument& a : all()) {
        // Identity is the address of the descriptor. Many classes declare a method of the same
        // name, for instance TServiceFeeRule::GetAll and TSoundRule::GetAll, and their addresses
        // keep them apart without comparing text. The descriptors are inline constexpr variables,
        // so the program has one object for each, and the address taken in the table equals the
        // one taken in any other source file. The caller must pass the declared descriptor itself:
        // a copy has the same contents but another address, and would match no row.
        if (a.method != &method)
            continue;
        // An exact position settles the search at once, even when the method has other rows. This
        // test can stand before the one for a negative ordinal because the positions in the table
        // run from 0 to 6, so a negative ordinal never equals one. A row with a negative position
        // would break that: a search with the same negative number would return it here and skip
        // the check for several rows.
        if (a.ordinal == ordinal)
            return &a;
        // Only a negative ordinal accepts a row whose position wasn't asked for. With 0 or above,
        // a row of the right method at another position is passed over and the scan goes on, since
        // the wanted row may stand further down and need not be next to it: the two rows of
        // TStorageRule::GetByMonthAndShopID have rows of other methods between them.
        if (ordinal < 0) {
            // A second row for the method makes the answer ambiguous, and no later row can undo
            // that, so the search ends here. Returning the first row instead would apply the rules
            // of one argument to another: for CopyParameterBetweenShops it would give the Write of
            // position 0 and hide the EveryRow of position 1. For the same reason, adding a second
            // row for a method changes what callers with a negative ordinal get, from a row to
            // null.
            if (found)
                return nullptr; // several: the caller must say which
            // The first match is only remembered, not returned, because a second row may still
            // follow and the rows of one method aren't guaranteed to be neighbours. The rest of
            // the table has to be read before the match counts as the only one.
            found = &a;
        }
    }
    // Reached when the scan ends without an early return. After a negative ordinal this is the
    // method's only row, or null if it has none, as with TServiceFeeRule::Save. After an ordinal
    // of 0 or above it is always null here, since a match would already have returned. Null says
    // only that the table lists no such argument; it isn't a statement about who may call the
    // method, which its Access and Reads lists describe.
    return found;
}

} // namespace ShopLists
