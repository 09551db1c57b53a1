/*
 * Declares two parameter records whose members and name tables are both generated from two field
 * lists. Each list is a macro that takes four other macros, B, I, C and S, for bool, int, Currency
 * and string members; the structs apply it to declare members and the fields() functions apply it
 * again to build tables. A loader walks fields(), reads the row named by an entry and hands the
 * value to setParameterField, which picks a converter by the entry's type. Code that has only a
 * name starts from findParameterField. Two global records hold the values for the process.
 */
#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QString>
#include <QStringView>

#include <variant>
#include <vector>

// The two parameter records. Their member names are the ids of the parameter
// rows on the server, spelled exactly as stored; each record is declared once
// below and both the members and the name table are generated from that list,
// so a parameter can be found and set by name without code per member.

enum class ParameterType { Boolean, Integer, Currency, String };

// The parameters that hold for the whole installation.
#define KIV_SYSTEM_PARAMETER_FIELDS(B, I, C, S) \
    /* Application, business day and data handling */ \
    B(IsDataUpLoad) B(SaveImageToDB) B(IsUseLocalData) I(SkipNum) I(UpLoadDataType) \
    I(ReConnectTime) I(FileManageSize) I(ShowNoPopedomMenu) S(sVersionFileName) S(CurMonth) \
    S(ProjectCaption) S(LocalPhotoPath) S(BusinessStartTime) S(BusinessEndTime) S(ExcelSavePath) \
    S(FileSavePath) S(Version) S(OnlineUpdateLogServiceURI) S(CrmCode) S(TenantId) \
    /* Chain of shops */ \
    B(Chain) B(IsChain) B(IsSingelStoreChain) \
    /* Odd amounts, rounding and rebates */ \
    B(IsCardOddment) B(IsAerageRebate) I(OddmentType) I(PriceOddmentType) I(DeductOddmentType) \
    I(MoneyOddmentType) C(PresentRebate) C(OddmentMax) \
    /* Checkout */ \
    B(IsPriorCheckout) B(IsCheckOutMustCheckIn) B(CanCheckBeforeEndConsume) \
    B(IsWithTicketBrowse) B(IsUseCredit) B(IsRoomCost) B(IsTurnReceiveChangeAgain) \
    B(IsViewNoticeCash) B(IsUseClientPriceGrantCheckout) B(IsVIPCardMoneyFirst) \
    B(EnableClientPresentMoney) B(CanHasRebateOrVIPPriceWhenNoMoney) I(IsGrantCheckOut) \
    S(CheckInStartGoods) \
    /* Members and cards */ \
    B(IsShowCaseHistory) B(IsUseInternalCard) B(IsSupplementForDifferCardType) \
    I(ReadCardWaitMillisecond) I(IsMoneySaveCard) I(IsSaveDataToICCard) \
    I(LimitSupplementMoneyType) C(ClientAwokeMoney) S(CardPassword) S(OldCardPassword) \
    S(DefaultPassWord) S(UserResetPassword) \
    /* Goods, prices and stock */ \
    B(ShowGTServe) B(ShowGTServe1) B(ShowGTServe2) B(ShowGTServe3) B(ShowGTGoods1) \
    B(IsConsumeCheckStorage) B(IsUserGoodsTime) B(IsSmallGoodsIsNamed) \
    B(IsUseMultipleStartTimePrice) I(IsGrossProfitReduceCost) I(AutoUpdateStorageType) \
    I(MultipleStartTimePriceType) S(DefaultGoodsId) S(GTServe) S(GTGoods) S(GTServe1) \
    S(GTServe2) S(GTServe3) S(GTGoods1) \
    /* Workers, clocks and commissions */ \
    B(IsInputAllWorker) I(DeductType) I(InputWorkerDeductDays) I(CardDeductType) \
    I(WorkerBalanceType) I(NamedClockWithAddClockUseType) S(ClockNamed) S(ClockRank)

// The parameters of one shop. Adding one takes a single entry whose letter is its type and whose
// name is the row id; renaming an entry therefore changes which row is looked up. The order here
// is also the order in which a load visits the members and reports errors. SkipNum and
// sVersionFileName stand in both lists, and each record has its own member for them. No entry uses
// C, but the parameter lets both lists be expanded with the same four arguments. Every line except
// the last needs its backslash, and a // comment would swallow the lines spliced after it, so
// group titles use block comments.
#define KIV_SHOP_PARAMETER_FIELDS(B, I, C, S) \
    /* Technician queue, turns and worker numbers */ \
    B(IsUseSpecialdMixRule) B(IsPriorQueueByOutSideWorker) B(IsUseHeadShipPlus) \
    B(IsUserWorkerQueueTime) B(IsSettingTurnTimeCombineHeadShip) B(IsUseWorkerQueue) \
    B(IsUseCombineSchedule) B(IsWorkerMixQueueAddTrunTime) B(IsWorkerPriorAddTrunTime) \
    B(IsWorkerAppendAddTrunTime) B(IsWorkerIDDiscardZero) B(IsAutoDisposeSchedule) \
    B(IsOpenAutoDisposeSchedule) B(AutoUpdateTotalAmount) B(IsFiltedRecordForDynamic) \
    B(IsUseHeadShipMixed) B(IsClosingTimeForDynamicQueue) B(IsUserHeadShipSchedule) \
    I(StartWorkerQueueType) I(ShortestInterval) I(WorkerQueueType) I(SkipMinitesForDynamic) \
    I(SchduleChangeModel) I(DynamicQueueType) I(UpdateTotalAmountMethod) I(AutoWorkerQueueType) \
    I(WorkerIDDefaultLength) I(TimeQuantumForDynamicQueue) I(JiShiChaZhongShiJian) \
    S(CustomSchedeTimeForEarlyWork) S(OneTurnPerOrderHeadShip) S(WorkerQueueStartTime) \
    S(WorkerQueueEndTime) S(CombineScheduleDebarHeadShipIDs) S(DontSortByScheduleHeasShipIds) \
    S(AutoWorkerQueueLastTime) S(WorkerOnlyOneHeadShipIds) S(NotStartIsFreedGoodType) \
    S(WorkerQueueOneByOneHeadShipId) \
    /* Clocks, overtime and stopping */ \
    B(IsCancelStopClockToTheTailByAptoticQueue) B(IsStopAutoDispathByOverTime) \
    B(IsDontAddMixTurnHeadShipByPlanAddClock) B(IsDontAddMixTurnHeadShipByOverTime) \
    B(IsNamedAddClockEnqueAddClock) B(IsSelectClockNeedWorkerHeadShipTrait) \
    B(IsAutoFilledMinisterByAddClock) B(IsUseOutgoingTime) B(IsUseArtificerOutgoing) \
    B(IsAllowNamedAddClock) B(IsOnlyUnWatcherCanOut) B(IsProirDirectToTheTail) \
    B(IsCanMandatoryEnd) B(IsForegroundUsingStartTime) B(IsOverTimeAddTrunTime) \
    B(IsFilterZeroByDayClock) B(IsNamedByAddClcokByPlan) B(IsNamedByAddClcokByNamed) \
    B(IsAllowAdvanceByWorking) B(IsAppendClockBySmallToBig) \
    B(IsAllowArtificerEndClockByMinister) B(IsWorkerOutTimeOutAutoChangeStateToStop) \
    B(IsAllowAddHalfClock) B(IsAllowAddAllClock) B(IsRepairClockByNamed) \
    B(DoNotAllowAddClockInTheRushHour) B(IsAllowOutBackForOutTime) B(IsEndAndStartAddClock) \
    B(IsAllowNamedClockByPriorQueue) B(IsAllowAppendClockByPriorQueue) B(IsNamedClockByPlanTIme) \
    B(IsAllowNamedWorkerEndClock) B(IsCanNamedBySuspend) B(IsUseStopClock) B(IsChangedStopState) \
    B(IsOverTimeByAptoticQueue) B(IsAllowPlanClockByPriorQueue) B(IsAddClockPrior) \
    B(IsOverTimeByStartDateTime) B(SelectClockAddTurnTime) I(DontOverTimeMinute) \
    I(OverTimeByBeginClock) I(HastenInterval) I(OverTimeType) I(OverTimeMinute) \
    I(StartTimeForDynamic) I(IsWorkerAddClock) I(ArtificerEndClockPlace) \
    I(IsUseAddClockInputAmount) I(TailLaterMinites) I(AllowNamedClockMinites) \
    I(IsCancelStopToTheTail) I(IsUserCombineHastenWorker) I(CombineHastenWorkerSecond) \
    I(IsWaiteAllowAddClock) S(AddTurnHeadShipByPlanAddClock) S(TheRushHour) S(HastenTimePoint) \
    S(StopAutoDispatchHeadShipIds) \
    /* Dispatch, recommendation and change of technicians */ \
    B(CheckWorkerHeadShipTraitByAptoticQueue) B(IsWorkerQueueByLevel) \
    B(IsChangeWorkerByOppositeSexAddTrunTime) B(IsChangeWorkerByTheSameSexAddTrunTime) \
    B(IsWorkerNamedAddTrunTime) B(IsAutoDispatchWorker) B(SkipNamedForDynamic) \
    B(IsChangeDontWorker) B(IsChangeWorkerRetiming) B(IsCanChangeHeadshipIDByArtificer) \
    B(IsAutoChangedWorker) B(IsUseWalkthrough) B(IsAllowChangedWorker) B(IsAllowChooseWorker) \
    B(IsAllowArtificerChange) B(IsAutoRedeploymentWalkthrough) B(IsWalkthroughByWorkerIndex) \
    B(IsNamedRecommendByWorkerID) B(IsProirByChangedWorker) B(IsSelfByMinisterID) \
    B(IsAllowArtChangeNamed) B(IsNotAllowArtChangeNamed) I(NamedFirstTimes) \
    I(WaitingTimeForChangeWorkerRetiming) I(RecommendTypeByArtificer) \
    I(WaitingTimeForAutoChangedWorker) I(ArtificerRecommendByWorkerIDType) \
    I(ArtificerRestrictCostType) I(SkipMinitesForChangedWorker) \
    /* Rooms, goods, tea and cleaning */ \
    B(EnableDeleteFreeLeastGoods) B(IsAutoNextWorkByReceive) B(IsPedicureCanMandatoryEnd) \
    B(IsPedicureOpenReceive) B(IsThermaeRoomOpenReceive) \
    B(IsSaveConsumeWorkerBeforeCheckWorkerState) B(IsCheckConsumewokerCount) \
    B(IsCalcStorageByGratistTea) B(IsDepurate) B(IsCheckupDepurate) B(RoomIsLeast) \
    B(IsRoomSingleHeadShip) B(IsSmallGoodsBatchEndClock) B(IsAllowChangedConsume) \
    B(IsAllowSetRoomNull) B(IsNullConsumeWorker) B(IsStopAutoTea) B(IsAllowDeleteConsumeSpice) \
    B(IsAutoDispatchCleanWorker) B(IsWorkerCanDoAllGoods) B(IsLimitNamedWorkerDoSpecialGoods) \
    B(IsAppendSurchargeBySmallGoodsNamed) B(IsCanEndClockByOtherRoom) \
    B(IsAllowPedicureRecommendSelf) B(IsAllowChooseDefineGoods) B(IsChangeRoomFreeAuth) \
    B(IsAddSmallGoodsFinishAtBathHall) B(IsAutoGenerateHeadShipLevelSurcharge) \
    B(EnableGoodsAddClockRule) B(IsArtificerCanCleanRoom) B(IsDustManCleanRoomId) \
    B(DontEmptyRoomIDWhenHangReceive) B(BathRoomCanChangeRoomStart) B(IsChangeRoomEmptyRoom) \
    I(DepurateType) I(NotDeleteGoodsByTime) I(IsWorkerAddGoods) I(TimeLimitOfChangedLowGoods) \
    I(IsAllowArtificerAddConsume) I(IsLoadReceiveByRoom) I(AllowDeleteStartGoodsMinute) \
    S(DefaultQueueGoodsId) S(DefaultTeaType) S(RoomLeastGoodsID) S(RoomSingleHeadShip) \
    S(DefaultConsumeSpiceType) S(CleanGoodsId) \
    /* Hand tags, overnight and room charges */ \
    B(IsHandbrandLocking) B(SwingHandbrandCardDirectLogin) B(IsHandBrandOverTime) \
    B(IsAllowSetHandBrandNull) B(IsEmptyPasswordByHandWork) B(IsBathRoomNeedHandBrandOnlyOne) \
    B(EnableHandBrandActivate) B(IsNeedMinisterAfterHandBrand) I(HandBrandExpensesCalType) \
    I(OverNighTimeOut) I(IsUseHandbrand) I(HandBrandIsLeast) I(HandBrandOverTimeOut) \
    I(UseHandbrandMode) I(AllowTypeForChangedHandbrand) S(ChildrenHandBrandType) \
    S(ChildrenHandBrandLestGoodsID) S(PepoleLogeExpensesRoomTypeIDs) \
    S(PepoleLogeExpensesGoodsID) S(HandBrandIsLeastNoAutoCalTicketGoodsID) S(OverNightGoodsID) \
    S(OverNighTimeInterval) S(HandBrandLeastGoodsID) S(HandBrandLeastGoodsIDs) \
    S(HandBrandOverTimeGoodsID) S(RoomExpensesRoomTypeIDs) S(RoomExpensesGoodsID) \
    /* Checkout, billing, printing, login and data upkeep */ \
    B(IsUseInputPersonAmountFlow) B(IsUseDayReport) B(IsVerifyCheckoutMoney) \
    B(IsManyReceiveAddConsumeChooseReceive) B(IsUseAutoUpdateBaseDataAndParameter) \
    B(IsUseDelBusinessDataBackup) B(IsUseReportPrintCount) B(IsUseSMTTypeByGoods) \
    B(IsUseContinuityAddConsume) B(IsRecieveTimingMoneyOutnumberLocking) \
    B(IsUseAuthorizedCheckoutByTime) B(IsEndClockPrintWorkerGoods) \
    B(IsCompelVerificationClinetCanMoney) B(IsAutomaticSplitSingle) \
    B(IsGoodsSaleReportUseCheckOutTime) B(IsChangedCardByConsumptionPeriod) \
    B(IsCheckoutingCancelGroup) B(IsContinuousAndCancelPaidGoods) B(IsWaitCheckoutPrinting) \
    B(IsUseTeaBill) B(IsTempAccredit) B(IsUseWorkerPrintReport) B(IsAllowSelectClient) \
    B(IsUseWorkerOnWithPriorCheckOut) B(IsUseChangePriorCheckout) B(IsTopBillingNamedSkip) \
    B(IsFilteredBankBusinessData) B(IsUseImprest) B(IsAutoLoadByJoinId) \
    B(IsAllowBillWithoutClear) B(IsAllowLoginWithoutShopID) B(CanMinusCardConsumeCheckOut) \
    B(IsCanModityCardType) B(IsUseEmployeeWithUser) B(EnableInvoiceRoom) B(EnableAutoJoinID) \
    B(EmptyRoomWhenCheckout) I(RecieveTimingMoneyOutnumberLockingMoney) \
    I(RecieveTimingMoneyOutnumberLockingTime) I(ShoesBarDelReceiveMinute) \
    I(CheckCheckoutCodeTime) I(ClientOneDayUseCount) I(OnlySmallGoodsIsPaid) \
    I(InputDeleteCheckOutDays) I(InputSaveBusinessDataMinute) I(InputSaveNotBusinessDataMinute) \
    I(SkipNum) I(ReportLimitDay) I(DisableCancelCheckOutDay) S(sVersionFileName) \
    S(WorkerGoodsNotPrintFilerGoodsTypes) S(FastInvoiceReceiveOpened) S(FastInvoiceReceiveOpen) \
    S(FastInvoiceCheckout) S(WorkerConsumePrintHeadShipIDs) S(OnlySmallGoodsIsPaidGoodsType1IDs) \
    S(OnlySmallGoodsPaidGoodsID) S(ChargeTeaPrintGoodsTypeIDs) \
    S(ChargeConsumeSpicePrintGoodsTypeIDs) \
    /* Gifts, packages, tickets and points */ \
    B(EnableConsumptiveGift) B(IsUseGoodsPacket) B(IsClientPresentMoneyOnlyUsedCurShop) \
    B(IsUseTicketPacket) B(EnableSlashCodePresent) I(PromotionByWhatTime) \
    I(DeSupplementIntegralMinus) S(ConsumptiveGiftStartDateTime) S(ConsumptiveGiftEndtDateTime) \
    S(ConsumptiveGiftTimeNode) \
    /* Reservations */ \
    B(IsDestineCombineWorkerQueue) B(DestineCheckMode) B(IsCheckDestineWhenChangeRoom) \
    B(IsDestineIDMulti) B(CheckWorkerIsDestineWhenInputWorker) I(DestinePresetMinutes) \
    I(DestineDelayMinutes) \
    /* Pay, commissions and attendance */ \
    B(IsRecommendYourselfTakeDeduct) B(IsMinisterDuctForOnlyOneConsume) B(SycIsUseLeaveDay) \
    B(IsLadderNamedDeduct) B(IsLadderDeduct) B(WorkerAutomaticLeave) B(WorkerAutomaticEndLeave) \
    B(IsWorkerLeaveNotToWork) B(IsPunishByAutoChangedWorker) B(IsUseWorkerFactorForSmallConsume) \
    B(IsOverTimeByNonDuty) B(IsAllowOutOnNoAttendance) B(IsWorkedByApproachingTheOffDutyTime) \
    B(IsUseMultiDeductByMinister) B(IsAllowClockRoomAttendance) B(IsSuspendOffDutyWorker) \
    B(IsAllowApplyOverTime) B(AddClockRewardPunish) B(NamedClockRewardByWorkerQueueTime) \
    I(AttendanceDeferMinutes) I(AutoUsedStatSycDay) I(MinitesByApproachingTheOffDutyTime) \
    I(ChangeConsumeForMinisterCostDuct) I(SycServiceMonth) I(SycServiceValue) I(SycCalMode) \
    I(SycCalHalfMonthDay) I(LadderMaxDeduct) I(BusinessPercentage) I(DelayOffDutyMinute) \
    I(AddClockRewardPeriod) S(SycServiceMode) S(AddClockRewardProportion) \
    /* Reminders */ \
    B(IsUseAwokeCheckout) B(IsRemindPriorQueueWorker) B(IsCheckOutAutoCloseAwoke) \
    B(IsNamedAddClockAwake) B(IsHandBrandOverTimeAwoke) I(ClientNotComeDayForAuthorized) \
    I(RizivWorkerDimission) I(RizivCardChangeLogNotComeDays) \
    I(RizivClientVisitorsAnalysisDayCount) I(RizivClientVisitorsAnalysisConsumeCount) \
    I(RizivExpenses) I(RizivWorkerTalk) I(RizivWorkerLeave) I(RizivClientNotComeDays) \
    I(RizivClientCommemorateDay) I(RizivWorkerCommemorateDay) I(RizivClientMature) \
    I(RizivClientBirthdayDay) I(RizivWorkerBirthdayDay) I(RemindPriorQueueWorkerMinute) \
    I(RizivClientControlLogDayCount) I(WorkerDimissionRemindDay) I(ConsumeAwokeTime) \
    I(RizivTimeType) I(ClientNotComeDaysLimit) \
    /* Voice announcements, relay messages and evaluation */ \
    B(IsUseWaitEvaluationForm) B(IsBroadCast) B(RoomChinese) B(WorkerIDChinese) B(IsSendTeaData) \
    B(IsSendDepurate) B(IsSendEndClockNoWorker) B(IsSendNamedAddClock) B(IsSendWorkerGoods) \
    B(IsSendEndDepurate) B(IsSendDelGoods) B(IsSendChangeRoom) B(IsSendCheckOut) \
    B(IsSendCallLing) B(IsSendSmart) B(IsSendDestine) B(IsSendMonitorView) \
    B(IsBroadCastByAddClock) B(IsWorkerBroadCastSeries) B(IsUseAutoSpeak) B(IsUseExternalVoice) \
    B(IsTeaRizivToSpeak) B(IsEvaluationCombineDeduct) I(SmartMessageRemindType) \
    I(AutoSpeakInterval) I(XunLingRemindTimeOutMinutes) I(XunLingRoomCallTimeOutMinutes) \
    I(TimeOutAutoSendInterval) I(EvaluationType) S(TeaRizivToSpeak) S(CallWorkerByNormalGoods) \
    S(CallWorkerByDefineGoods) S(CallWorkerByDepurate) S(NamedAddClock) S(EndDepurate) \
    S(EndClockNoWorker) S(ChangeRoom) S(DelGoods) S(WorkerIDPostfix) S(DownAndGoOtherRoom) \
    S(Destine) S(DestineCancel) S(XunLingWorkerQueueHeadShipIDs) S(EvaluationSound) \
    S(EvaluationCompleteSound) S(CheckOutTTSNoRoom) S(CheckOutTTSNoHandBrand) S(CheckOutTTS) \
    S(RemindWhenStopDispatch) \
    /* Devices, smart boxes and cards */ \
    B(IsUseRFIDDeiver) B(IsUseBangWeiDoorLock) B(IsUseNongenericCard) B(IsUpLoadSatisfyCard) \
    B(IsUseMonitorManager) B(IsNeedTheWatchtAffirm) B(IsAttendanceJoinWorkerQueue) \
    B(IsSelectGoodsInSmartBellHouse) B(IsSelectClockBySmart) B(IsNamedClockBySmart) \
    B(IsUseRoomCall) B(IsRoomCallSaveWorker) B(IsUseViewCard) B(IsPunishBySmartChangedWorker) \
    B(IsUseTheWatch) B(AttendanceMode) B(IsUseATT) B(IsForwardTheWatchWorker) \
    B(IsAllowWorkerControlForSmart) B(IsUseRoomCheckTypeForSmart) B(IsAllowAudioMutingBySmart) \
    B(IsOutWithAtt) B(IsUseCabinetLock) B(IsReadCardAndPressMenu) B(IsUseFingerPrints) \
    B(IsUseClientFingerPrints) B(IsSmartChangeRoom) B(EnableDoorCardDisableWorkerBeNamed) \
    I(CabinetLockType) I(RoomCallInterval) I(TimeLimitOfSmartChangedWorker) \
    I(PunishTimeLimitOfSmartChangedWorker) I(IsUseSatisfyCard) I(IsUseCardManger) \
    I(SatisfyCardType) I(IsReadCardFrmAutoSearch) S(BangWeiDoorLockManagerHost) \
    S(SatisfyCardGoodsID) S(SpecialSwitchId) S(SpecialSwitchGoodsIds) \
    /* Touch terminal, screens and window options */ \
    B(IsCheckoutRoomShowWorkerID) B(IsUseRoomStateViewReceiveTime) \
    B(IsUseClientCashShowSoftKeyboard) B(IsGridShowFlag) B(IsGridShowTurns) \
    B(IsGridShowSchedule) B(IsLockSoft) B(IsShowProgressByCheckout) B(IsToastConsumeInfo) \
    B(IsUseNumberFastKeyAtCash) B(EntryStatisticType) B(IsUseBathhouseMode) \
    B(TouchMainUseWitchForm) B(IsUseVODMode) B(IsUseRoomStateWithFilter) \
    B(EnableOptimizationDraw) B(EnableNewCheckout) B(EnableNewInputWorkerQueueForm) \
    B(IsPriorShowOverTimeWorker) I(OneRowsWorkerAmount) I(DefaultColWidth) I(DefaultRowHeight) \
    I(GridShowWorkerType) I(PicWorkerHeight) I(PicWorkerWidth) I(ScreenProtectInterval) \
    I(SPImageInterval) I(LockSoftSec) I(TouchWindowAutoCloseTime) I(DrawWokerModel) \
    I(PageTypeTopCount) S(TouchShowGoodsTypeID) S(TouchShowTeaTypeID) S(TouchShowBigTypeID) \
    S(TouchShowSmallTypeID) S(TouchShowDrugTypeID) S(PedicureShowGoodsIds) \
    S(IsShowWaitHeadShipIds) \
    /* Online services, payments and synchronisation */ \
    B(IsTechnicianQueryByOnline) B(IsUseHouMiAPI) B(IsCanAddElectronicMember) B(IsUseSycService) \
    B(IsSaveSynBusiness) B(IsAutoSMSMonthFee) B(IsOpenSMSMonthFee) B(IsUseWeiXinDestine) \
    B(IsUseWeiXinPay) B(IsAnSynWorkerQueue) B(IsClientCashWeChatCode) B(IsUseWeChatCheckout) \
    B(IsUseWeChatGetClientID) B(IsPushWeChatByTable) B(EnableOnlineMemberService) \
    B(UseClientVCode) B(AutoClientVCode) B(PushWeChatWithKivUserUid) B(IsNewKivPayPlayVoice) \
    B(IsHTTPWorkerQueue) B(IsMiddleWare) B(IsEmployeeQuit) B(PushClientWeChatWithKivUserUid) \
    B(IsOnlineDestineHandle) I(KivServiceType) I(SMSMonthFee) I(SMSMonthFeeLimitMoney) \
    I(WeChatConifgID) S(KivPayBaseURI) S(KivPayExtendedStoreId) S(KivPayExtendedAliStoreId) \
    S(ShouQianBaVendor_sn) S(ShouQianBaVendor_key) S(ShouQianBaCode) S(KIVShortURL) \
    S(AliPayAccount) S(ShouQianBaStoreID) S(ShouQianBaAppID) S(ShouQianBaAppKey) \
    S(WeChatAPIReqURI) S(WeChatBaseURI) S(WeChatCheckOutRedirectURI) \
    S(WeChatPushUnusualCashierOpenIDs) S(WeChatClientPayScanQRCodeURI) \
    S(WeChatSupplemenetScanQRCodeURI) S(WeChatCRMID) S(WeChatConifgPassword) \
    S(OnlineDestineBaseUri) S(OnlineDestineTenantId) S(OnlineDestineTenantCode) \
    S(OnlineDestineGetCodeInterface) S(OnlineDestineAckInterface) S(Q7QrCodeURL) \
    S(VeloraServiceApi) S(OnlineRoomCallTemp) S(OnlineConsumeTemp) S(OnlineMemberServiceURI) \
    S(OnlineAuthServiceURI) S(KouBeiTicketTypeId) S(MeiTuanTicketTypeId) S(OnlineECouponBaseUri) \
    S(WeChatAPPID) S(WeChatClientAPPID) S(WeMiniAPPID) S(WeMiniQrCodeUrl) S(KivTicketTypeId) \
    S(HTTPHost) S(HTTPPort) S(EmployeeQuitUrl) S(OnlineDestineService2Api)

// These four macros turn a list entry into a member declaration: B(Chain) becomes "bool Chain =
// false;". The semicolon is part of the macro because the lists have no separators. The explicit
// false matters, since a bool member without an initializer would hold an indeterminate value in a
// default-initialized local record.
#define KIV_PARAMETER_BOOL(n) bool n = false;
// Needs its explicit 0 for the same reason as the bool. An int member still at 0 looks the same as
// one loaded from a missing row or from text that is no number.
#define KIV_PARAMETER_INT(n) int n = 0;
// No initializer is written, as the default constructor supplies the starting amount; the text
// conversion also falls back to a default-constructed Currency.
#define KIV_PARAMETER_CURRENCY(n) Currency n;
// Starts as a null QString, which compares equal to an empty one. Test with isEmpty() rather than
// isNull(), because an empty row value need not be null.
#define KIV_PARAMETER_STRING(n) QString n;

// A plain value type with public, defaulted members, usable before any load. The letter in the
// list decides a member's type, not its name: IsMoneySaveCard is an int although it starts with
// "Is". The difference shows in the data, for a row text of "2" is stored as 2 in IsMoneySaveCard
// but as false in IsChain, where only the number 1 means true.
struct TSystemParameter
{
    KIV_SYSTEM_PARAMETER_FIELDS(KIV_PARAMETER_BOOL, KIV_PARAMETER_INT, KIV_PARAMETER_CURRENCY,
                                KIV_PARAMETER_STRING)
};

// The parameters of one shop.
struct TShopWorkerQueueParameter
{
    KIV_SHOP_PARAMETER_FIELDS(KIV_PARAMETER_BOOL, KIV_PARAMETER_INT, KIV_PARAMETER_CURRENCY,
                              KIV_PARAMETER_STRING)
};

#undef KIV_PARAMETER_BOOL
#undef KIV_PARAMETER_INT
#undef KIV_PARAMETER_CURRENCY
#undef KIV_PARAMETER_STRING

// One member of a parameter record, as the name table lists it.
template <class Record>
struct ParameterField
{
    using Member = std::variant<bool Record::*, int Record::*, Currency Record::*,
                                QString Record::*>;
    // The member's spelling and at the same time the row id that a load asks for. It also appears
    // in the load's error list, so one string ties together the struct, the stored row and the
    // report.
    QString name;
    // Must name the same type that member holds. The tables keep the two in step because one list
    // letter selects both the member's declaration and this value; an entry built by hand has no
    // such protection, and setParameterField would throw std::bad_variant_access on a mismatch.
    ParameterType type;
    // A pointer to member, bound to no object, so one table serves the global record as well as
    // copies of it. The four alternatives are distinct types, which lets the variant pick the
    // right one from &Record::n alone.
    Member member;
};

// The members of a record in declaration order; the record's type name is
// what the loaders report it under.
template <class Record>
struct ParameterRecord;

// The primary template is declared but not defined, so asking for the fields of a type without a
// specialization fails at compile time. A further record needs its own specialization with
// typeName() and fields(), plus a table in the source file.
template <>
struct ParameterRecord<TSystemParameter>
{
    // A written-out literal, not derived from the type: renaming the struct leaves the reported
    // name as it was until this text is changed too.
    static QString typeName() { return QStringLiteral("TSystemParameter"); }
    // Returns a reference to a table created on the first call and never changed afterwards.
    // Callers may keep the reference or pointers to its entries; copying the vector would copy
    // every name for nothing.
    static const std::vector<ParameterField<TSystemParameter>>& fields();
};

// Same shape as the system record's specialization, so templates such as fillParameterRecord and
// findParameterField work on either record without knowing which one they have.
template <>
struct ParameterRecord<TShopWorkerQueueParameter>
{
    static QString typeName() { return QStringLiteral("TShopWorkerQueueParameter"); }
    // Entries follow KIV_SHOP_PARAMETER_FIELDS from top to bottom. An index into the table shifts
    // when an entry is inserted, so a position is no lasting key; the name is.
    static const std::vector<ParameterField<TShopWorkerQueueParameter>>& fields();
};

// The member of that exact name (case counts), or null.
template <class Record>
const ParameterField<Record>* findParameterField(QStringView name)
{
    // A linear scan from the first entry, so a lookup late in the long shop list compares hundreds
    // of names; keep the returned pointer when the same field is needed repeatedly. The loop
    // variable has to be a reference, since its address is returned and a copy would be gone after
    // the loop. The first match is the only one: a name listed twice would declare the same member
    // twice and not compile.
    for (const auto& f : ParameterRecord<Record>::fields()) {
        if (f.name == name)
            return &f;
    }
    // The caller has to test for this before passing the field on, because setParameterField and
    // parameterFieldValue take a reference. "chain" ends here, for instance, while "Chain" is
    // found in the system record.
    return nullptr;
}

// Reads a member as a variant of its own type.
template <class Record>
OleVariant parameterFieldValue(const Record& record, const ParameterField<Record>& field)
{
    // The lambda is compiled once for each of the four pointer types, and the type of
    // record.*member selects the OleVariant constructor. No switch over field.type is needed, so
    // this reads correctly from member alone. The variant holds its own value, and later changes
    // to the record do not show in it.
    return std::visit([&](auto member) { return OleVariant(record.*member); }, field.member);
}

// Converts value to the member's type and stores it. Throws EConvertError
// when the value does not convert; the member then keeps its value.
bool parameterVariantToBoolean(const OleVariant& value);
// Takes a bool as 1 or 0, an integer within 32 bits, and text that is a whole decimal number once
// surrounding blanks are trimmed. " 12 " gives 12, while "12.5", an empty string and a Currency
// value throw EConvertError. Nothing is rounded or cut to fit.
int parameterVariantToInteger(const OleVariant& value);
// Takes a Currency as it is, an integer as that many whole units, and text that Currency::parse
// accepts. A bool throws here, although parameterVariantToInteger would turn it into 1 or 0.
Currency parameterVariantToCurrency(const OleVariant& value);
// The most lenient of the four: only a packet is refused, and other variants are stored as their
// text. A value of the wrong kind therefore goes into a string member without an error.
QString parameterVariantToString(const OleVariant& value);

// The converter finishes before the assignment starts, which is why a failed conversion leaves the
// member untouched. The guarantee covers this one member; fields set earlier in the same load keep
// their new values, and the caller decides whether to go on. The record and the field share the
// template parameter, so a field of the shop table cannot be applied to the system record by
// mistake.
template <class Record>
void setParameterField(Record& record, const ParameterField<Record>& field,
                       const OleVariant& value)
{
    // All four enumerators are handled and there is no default, so a compiler that warns about
    // switches can point here when a type is added. Such an addition also needs a list letter, a
    // variant alternative, a reader name and a converter.
    switch (field.type) {
    case ParameterType::Boolean:
        // During a load the decision has already been made: GetBooleanByID turns the text "2" into
        // false, and the converter only passes that bool through. Text given directly to this
        // function follows the wider rule, under which "2" and "TRUE" both store true.
        record.*std::get<bool Record::*>(field.member) = parameterVariantToBoolean(value);
        break;
    case ParameterType::Integer:
        // A loaded row arrives as an int, with unreadable text already turned into 0, so "abc"
        // stores 0 and reports nothing. The same text passed here directly as a string throws
        // instead.
        record.*std::get<int Record::*>(field.member) = parameterVariantToInteger(value);
        break;
    case ParameterType::Currency:
        // Text that Currency::parse does not accept throws, whereas a loaded row with such text
        // has already become zero in GetFloatByID and is stored without an error.
        record.*std::get<Currency Record::*>(field.member) = parameterVariantToCurrency(value);
        break;
    case ParameterType::String:
        // Text is stored as it comes, without trimming, so blanks around a stored path or id
        // survive into the record.
        record.*std::get<QString Record::*>(field.member) = parameterVariantToString(value);
        break;
    }
}

// A parameter row's text value read as each type. Boolean: true exactly when
// the text is a whole decimal integer equal to 1 ("1", "01"; not "true", "2",
// "1.0" or ""). Integer: the decimal integer, else 0. Currency: the decimal
// number rounded to four places, else 0.
bool parameterTextToBoolean(QStringView text);
// Accepts one leading sign and digits only: "+7" gives 7 and "007" gives 7, but " 7", "7.0" and
// "2147483648" all give 0. A result of 0 thus does not show whether the row held a zero or
// something unreadable.
int parameterTextToInteger(QStringView text);
// Falls back in the same silent way as the integer reader; use Currency::parse where bad text has
// to be told apart from a real zero.
Currency parameterTextToCurrency(QStringView text);

// The process-wide records, zero until first loaded.
extern TSystemParameter gSystemParameter;
// Reading this directly shows whatever was stored last, so two reads around a reload can disagree.
// Code that needs several members to belong together can work on one copy from
// GetShopWorkerQueueParameter, at the cost of copying several hundred members per call; take it
// once rather than per member.
extern TShopWorkerQueueParameter gShopWorkerQueueParameter;
// The display words of the two kinds of technician clock, copied from the
// system record when it is loaded.
extern QString gClockNamedName;
// Like gClockNamedName, a separate string and not a reference into the system record: setting the
// record's member by name later leaves this one as it was until it is copied again. Both are empty
// before that first copy.
extern QString gClockRankName;

// A copy of the shop record; later reloads do not reach it.
TShopWorkerQueueParameter GetShopWorkerQueueParameter();
