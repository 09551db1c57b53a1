#pragma once

#include "CdsDSSMReports.h"
#include "SharedDataModule.h"

class TBaseDSSM;

// The shared client datasets of every subsystem: parameters, master data,
// the working copies of the open bill and look-up copies.
#define KIV_CDS_DSSM_DATASETS(X) \
    X(cdsPopedom) X(cdsSystem) X(cdsUpdate) X(cdsMonth) X(cdsSearchCondition) X(cdsAutoID) \
    X(cdsDepot) X(cdsShop) X(cdsDataUpLoadLog) X(cdsSave) X(cdsNotice) \
    X(cdsWorkerQueueParameter) X(cdsShopGroup) X(cdsShopGroupDetail) X(cdsWorkerPopedom) \
    X(cdsCalMoneyFunction) X(cdsCalMoneyParameterList) X(cdsList) X(cdsSynBusiness) X(cdsMSG) \
    X(cdsPoint) X(cdsAwokeCheckout) X(cdsUser) X(cdsDayLockFreeTimes) X(cdsDayLockUsedTimes) \
    X(cdsUserInfo) X(cdsSmartList) X(cdsXunLing) X(cdsCall) X(cdsSound) X(cdsSoundSetUp) \
    X(cdsPrinter) X(cdsPrinterSetUp) X(cdsSmartMessage) X(cdsExternalVoice) \
    X(cdsExternalVoiceMusicList) X(cdsSwitch) X(cdsSwitchSetUp) X(cdsSwitchState) \
    X(cdsGoodsType1) X(cdsVGoods) X(cdsVGoodsDetail) X(cdsGoods) X(cdsVGoodsIsSale) \
    X(cdsVGoodsIsStorage) X(cdsGoodsDetail) X(cdsDyeBurn) X(cdsVDyeBurn) X(cdsVStockInDetail) \
    X(cdsStockInDetail) X(cdsStorage) X(cdsGoodsType1Sum) X(cdsPromotion) X(cdsVPromotion) \
    X(cdsIntegralProject) X(cdsVGoodsDeductDetailIsSale) X(cdsVGoodsDeductDetailIsSaleTmp) \
    X(cdsVGoodsIsSaleByAndroid) X(cdsVGoodsDeductDetailIsSaleByAndroid) X(cdsGoodsTime) \
    X(cdsVGoodsDeductAll) X(cdsVGoodsIsSaleByArtificer) X(cdsVGoodsIsSaleBySmall) \
    X(cdsVGoodsIsSaleByBig) X(cdsVGoodsTeaIsSale) X(cdsVGoodsIsSaleByRecommend) \
    X(cdsVGoodsSpiceIsSale) X(cdsExpensesType) X(cdsVGoodsTeaFree) X(cdsVGoodsTea) \
    X(cdsVClientPrice) X(cdsTeaShopCar) X(cdsTea) X(cdsShopCarCopy) X(cdsVGoodsHeadShipDeduct) \
    X(cdsVGoodsPacket) X(cdsVGoodsClone) X(cdsVGoodsList) X(cdsTeaBill) X(cdsShopGoods) \
    X(cdsGoodsPlus) X(cdsVGoodsByPedicure) X(cdsVRoom) X(cdsRoom) X(cdsHandBrand) X(cdsFloor) \
    X(cdsRoomCostType) X(cdsCabinet) X(cdsHandBrandType) X(cdsRoomByShop) \
    X(cdsHandBrandByShop) X(cdsRoomForRest) X(cdsRoomList) X(cdsVRoomCall) \
    X(cdsHandBrandForRest) X(cdsJsonRoom) X(cdsHandBrandForShow) X(cdsRoomFastJson) \
    X(cdsRoomArea) X(cdsReceive) X(cdsDestine) X(cdstmpConsume) X(cdsAccountType) \
    X(cdsVAccountDetail) X(cdsAccountDetail) X(cdsCheckOut) X(cdsVAccountDetailSum) \
    X(cdsConsumeWorker) X(cdsVConsumeStateByAndroid) X(cdsCredit) X(cdsVConsumeWorker) \
    X(cdsConsumePayment) X(cdsCheckoutPayment) X(cdsCheckOutPay) X(cdsCaseHistory) \
    X(cdsConsumeClone) X(cdsChangeConsume) X(cdsVConsumeStateForBoss) X(cdsVConsumeState) \
    X(cdsWeiXinPayLocal) X(cdsWeiXinPayServer) X(cdsSupplementPay) X(cdsSupplementPayment) \
    X(cdsPayOrder) X(cdsDeleteConsume) X(cdsCheckoutTypeSuplent) X(cdsCheckoutTypeCheckout) \
    X(cdsMicroPay) X(cdsConsume) X(cdsVConsumeStateForCheck) X(cdsBathAmount) \
    X(cdsOverNightAmount) X(cdsConsumeChangeLog) X(cdsCheckoutShoesPrint) X(cdsConsumption) \
    X(cdsConsumeExpenseCard) X(cdsCheckoutExpenseCard) X(cdsReceiveExpenseCard) \
    X(cdsReceivePrepay) X(cdsVWorker) X(cdsWorker) X(cdsAttemper) X(cdsWorkerNatural) \
    X(cdsWorkerAllNatural) X(cdsT_WORKERFINGERPLATE) X(cdsVWorkerNatural) \
    X(cdsVWorkerAllNatural) X(cdsWorkerQueued) X(cdsWorkerIsQueue) X(cdsWorkerNameList) \
    X(cdsWorkerQueue) X(cdsVWorkerQueue) X(cdsWorkerHint) X(cdsCancelWorker) X(cdsWorkerScore) \
    X(cdsSchedule) X(cdsWorkerMaxTurnTime) X(cdsWorkerQueueStatistics) \
    X(cdsWorkerQueueStatisticsTotal) X(cdsWorkerQueueStatisticsHistory) X(cdsHeadShipTrait) \
    X(cdsHeadShipPlus) X(cdsVLeave) X(cdsVWorkerImage) X(cdsVWorkerImageByRecommend) \
    X(cdsWorkerRoom) X(cdsPriorQueueWorker) X(cdsRemainSecond) X(cdsVirtualStatisticsTotal) \
    X(cdsHeadShipMixed) X(cdsVirtualStatistics) X(cdsRemindScheme) X(cdsMinisterHeadship) \
    X(cdsWorkerIndexByDynamic) X(cdsSelectWorker) X(cdsWorkerQueueLog) X(cdsHeadShip) \
    X(cdsWorkerImage) X(cdsScheduleTime) X(cdsOneDayDestine) X(cdsWorkerForRest) \
    X(cdsWorkerQueueForBoss) X(cdsPriorQueue) X(cdsWorkerQueueChangeLog) \
    X(cdsWorkerQueueLogClone) X(cdsHeadShipSchedule) X(cdsWorkerQueueTurnTotal) \
    X(cdsWorkerConsumePrint) X(cdsWaitingTimeForChangeWorker) X(cdsWorkerSkill) X(cdsCardType) \
    X(cdsCardTypeByTime) X(cdsVCardTypeByTime) X(cdsVCardType) X(cdsClient) X(cdsVClient) \
    X(cdsVMemberByTime) X(cdsMemberByTime) X(cdsSupplement) X(cdsSupplementByTime) \
    X(cdsVClientVisit) X(cdsT_CLIENTFINGERPLATE) X(cdsSupplementWorker) X(cdsTicket) \
    X(cdsClientBirthday) X(cdsCardManger) X(cdsTicketClone) X(cdsTicketEdit) X(cdsSatisfyCard) \
    X(cdsExpenseCardLog) X(cdsExpenseCard) X(cdsMasterSlaveRelation) X(cdsClientExpenseCard) \
    X(cdsTicketGoods) X(cdsPackageTicketType) X(cdsVClientTicket)

class TCdsDSSM : public TSharedDataModule, public TCdsDSSMReports
{
public:
    // aBase: the base-information module whose tables look-up fields show
    // (may be null). aAppPath: the station folder whose "SMSSetup.ini" gives
    // FDefaultClientFormatID; empty: the executable's folder.
    // Registers cdsSave for the save-all change sets and cdsPopedom for the
    // names of refused rights, and takes both back when it goes.
    explicit TCdsDSSM(const TBaseDSSM* aBase = nullptr, const QString& aAppPath = QString());
    ~TCdsDSSM() override;

    KIV_CDS_DSSM_DATASETS(KIV_DSSM_MEMBER)

    // How many trailing characters of a member's card number stay visible.
    int FDefaultClientFormatID = 4;
    // The next temporary id of a new technician line of the open bill; the
    // order-entry and cashier windows set it to -10000.
    int ConsumeWorkerAutoID = -10000;
    // Comma-separated ids of lines deleted from the open bill since its last save.
    QString DelBusinessDataConsumeIDs;
    QString DelBusinessDataConsumeWorkerIDs;

    // Notes a deleted line of the open bill: only rows the server has (ids
    // that are not negative numbers) are listed, technician lines in the
    // second list.
    void NoteDeletedBusinessLine(bool aIsConsumeWorker, const QString& aID);

    // The guest-count handlers of cdsReceive. The receive-entry and cashier
    // windows bind either the plain ones or those by person count.
    void BindGuestCountHandlers(bool aByPersonAmount);
    void cdsReceiveF_AMOUNTChange(TField& Sender);
    void cdsReceiveF_MALEAMOUNTChange(TField& Sender);
    void cdsReceiveF_FEMALEAMOUNTGetText(TField& Sender, QString& Text, bool DisplayText);
    void cdsReceiveF_PersonAmountChange(TField& Sender);
    void cdsReceiveF_MALEAMOUNTChangeByPersonAmount(TField& Sender);
    void cdsReceiveF_FEMALEAMOUNTGetTextByPersonAmount(TField& Sender, QString& Text,
                                                       bool DisplayText);

    // The goods number people use for a goods id: F_ShowID of cdsVGoodsList,
    // or the id itself when the list has none. Never moves a cursor.
    QString GoodsShowID(const QString& aGoodsID) const;

private:
    void bindHandlers();
    void guestCountChanged(TField& sender, const QString& totalField, bool totalChanged,
                           bool raiseToOne);
    void consumeWorkerIsNamedChange(TField& sender);
};

extern TCdsDSSM* CdsDSSM;
