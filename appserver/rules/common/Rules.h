#pragma once

class RpcDispatcher;

// Each server class registers its methods here; a new class adds its line to
// registerAllRules (core/AppServer.cpp).
void registerDSAdmin(RpcDispatcher& d);
void registerAutoIDRule(RpcDispatcher& d);
void registerConnectAliveRule(RpcDispatcher& d);
void registerBaseInfoRule(RpcDispatcher& d);
void registerMasterDataRules(RpcDispatcher& d); // MasterDataRule.h
void registerDataUploadLogRule(RpcDispatcher& d);
void registerNoticeRule(RpcDispatcher& d);
void registerTicketRule(RpcDispatcher& d);
// The coupon saves, registered by registerTicketRule.
void registerTicketSaveRule(RpcDispatcher& d);
void registerDayLockRule(RpcDispatcher& d);
// The day report's field choice, registered by registerDayLockRule.
void registerDayReportRule(RpcDispatcher& d);
void registerSystemRule(RpcDispatcher& d);
void registerSynServerRule(RpcDispatcher& d);
void registerFileRule(RpcDispatcher& d);
void registerProcedureRule(RpcDispatcher& d);
void registerCustomRule(RpcDispatcher& d);
void registerHandBrandRule(RpcDispatcher& d);
void registerReceiveRule(RpcDispatcher& d);
void registerConsumeRule(RpcDispatcher& d);
// Families of TConsumeRule in files of their own, registered by registerConsumeRule.
void registerConsumeCaseHistoryRule(RpcDispatcher& d);
void registerConsumeChangeLogRule(RpcDispatcher& d);
void registerConsumeStatisticRule(RpcDispatcher& d);
void registerConsumeHistoryRule(RpcDispatcher& d);
void registerConsumeReportRule(RpcDispatcher& d);
void registerCalMoneyRule(RpcDispatcher& d);
void registerWorkerRule(RpcDispatcher& d);
// Photographs, study, departures, transfers and technician rooms (WorkerSideRules.cpp).
void registerWorkerSideRules(RpcDispatcher& d);
void registerHeadShipRule(RpcDispatcher& d);
// Rewards, commission templates, pay audits and competition points (WorkerPayRules.cpp).
void registerWorkerPayRules(RpcDispatcher& d);
void registerExpenseCardRule(RpcDispatcher& d);
// The bookings and card checkouts of TExpenseCardRule, registered by registerExpenseCardRule.
void registerExpenseCardBillRule(RpcDispatcher& d);
void registerMasterSlaveRelationRule(RpcDispatcher& d);
void registerExpenseSupplementRule(RpcDispatcher& d);
void registerExpenseCardMoneyChangeRule(RpcDispatcher& d);
void registerPackageTicketRule(RpcDispatcher& d);
void registerClientRule(RpcDispatcher& d);
// Families of TClientRule in files of their own, registered by registerClientRule.
void registerClientRecordRule(RpcDispatcher& d);
void registerClientHoldingRule(RpcDispatcher& d);
void registerClientReportRule(RpcDispatcher& d);
// Card types, batch recharges and physiotherapy plans (CardTypeRule.cpp).
void registerCardTypeRules(RpcDispatcher& d);
// Card changes, return visits and debts (CardChangeRule.cpp).
void registerCardChangeRules(RpcDispatcher& d);
// Time cards, complaints, photos, the call log and data cards (MemberCareRules.cpp).
void registerMemberCareRules(RpcDispatcher& d);
// The member methods that move money, points, debts or counts (MemberMoneyRules.cpp).
void registerMemberMoneyRules(RpcDispatcher& d);
void registerWeiXinPushRule(RpcDispatcher& d);
void registerBossRestRule(RpcDispatcher& d);
void registerRoomRule(RpcDispatcher& d);
void registerRoomStateRule(RpcDispatcher& d);
void registerWorkerQueueRule(RpcDispatcher& d);
void registerRoomServiceRules(RpcDispatcher& d); // floors, cleaning, calls, reminders, ...
void registerUserRule(RpcDispatcher& d);
void registerLoginLogRule(RpcDispatcher& d);
void registerTempAccreditRule(RpcDispatcher& d);
void registerShopRule(RpcDispatcher& d);
void registerSMSRule(RpcDispatcher& d);
void registerShopGroupRule(RpcDispatcher& d);
void registerFingerPlateRule(RpcDispatcher& d);
void registerCheckOutRule(RpcDispatcher& d);
// The checkout reads of the reports, and the checkout's saves, registered by
// registerCheckOutRule.
void registerCheckOutReadRule(RpcDispatcher& d);
void registerCheckOutSaveRule(RpcDispatcher& d);
// The anomalous checkouts of a period (CheckOutAnomalies.cpp).
void registerCheckOutAnomalies(RpcDispatcher& d);
// The cashier's float (ImprestRule.cpp).
void registerImprestRule(RpcDispatcher& d);
// A shop's local server bringing changed and deleted checkouts into line (LocalCheckOutRule.cpp).
void registerLocalCheckOutRule(RpcDispatcher& d);
// Income and expense types and entries (AccountRule.cpp).
void registerAccountRules(RpcDispatcher& d);
void registerCreditRule(RpcDispatcher& d);
void registerIntegralProjectRule(RpcDispatcher& d);
void registerSupplementRule(RpcDispatcher& d);
void registerDisposeRule(RpcDispatcher& d);
// The promotions in force at a moment (its GetByShopID is a master-data getter).
void registerPromotionRule(RpcDispatcher& d);
void registerDestineRule(RpcDispatcher& d);
void registerGoodsRule(RpcDispatcher& d);
void registerWorkerLeaveRule(RpcDispatcher& d);
void registerAttendanceRule(RpcDispatcher& d);
void registerSmartMessageRule(RpcDispatcher& d);
void registerRFIDRule(RpcDispatcher& d);
void registerSmartRoomRule(RpcDispatcher& d);
void registerMemberIdeaRule(RpcDispatcher& d);
void registerUpdateReportFileRule(RpcDispatcher& d);
void registerMicroPayRule(RpcDispatcher& d);
// Stock sheets and the stock rows of a month.
void registerStockInDetailRule(RpcDispatcher& d);
void registerAutoUpdateParametersRule(RpcDispatcher& d);
// System parameters, search conditions and printers (SystemParametersRule.cpp).
void registerSystemParametersRule(RpcDispatcher& d);
// The months of the books, the month-end, history clearing and resuming.
void registerMonthRule(RpcDispatcher& d);
void registerClearHistoryRule(RpcDispatcher& d);
void registerCustomBrowseRule(RpcDispatcher& d);
void registerTouchSmartRule(RpcDispatcher& d);
// The background service's automatic leave: its list and its two marks.
void registerWorkerLeaveAutoRules(RpcDispatcher& d);
void registerReportPrintRule(RpcDispatcher& d);
// The business reports, registered by registerReportPrintRule.
void registerBusinessReportRule(RpcDispatcher& d);
// The reads behind the station's reminder counters, of several server classes.
void registerAwokeReadRules(RpcDispatcher& d);

// Pay orders and WeChat recharge orders (PayOrderRule.cpp).
void registerPayOrderRule(RpcDispatcher& d);
void registerMoneyLogRule(RpcDispatcher& d);
// Checkout types, invoices and service surcharges (CheckOutTypeRule.cpp).
void registerCheckOutTypeRule(RpcDispatcher& d);
// Member prices and time windows (ClientPriceRule.cpp).
void registerClientPriceRule(RpcDispatcher& d);
// Card stock, checkout requests, recharge promotions and card upgrades (CardMangerRule.cpp).
void registerCardMangerRule(RpcDispatcher& d);
void registerClientUsedStatRule(RpcDispatcher& d);
// Expenses, talks and walk-away records (WorkerRecordRules.cpp).
void registerWorkerRecordRules(RpcDispatcher& d);

void registerAllRules(RpcDispatcher& d);
