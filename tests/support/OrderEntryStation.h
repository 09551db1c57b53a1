#pragma once

#include "AppInfo.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/FloorRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QString>

// The station as the room board and order entry find it after admin logged in at the demo's
// shop 001 over the connection pool: the shop's switches and rights the windows read, and the
// shared lists the station loads at start, each read through a proxy of its own (a proxy holds
// one of the pool's connections while it lives). The caller keeps and restores the globals.
inline void loadOrderEntryStation(const QString& programFolder)
{
    using namespace Qt::StringLiterals;
    gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
    gShopWorkerQueueParameter.EnableOptimizationDraw = true;
    gShopWorkerQueueParameter.EnableNewCheckout = true;
    gShopWorkerQueueParameter.IsAllowSetHandBrandNull = true;
    gShopID = u"001"_s;
    gUserName = u"admin"_s;
    gPopedomValue = QString(400, u'6');
    gPopedomValue[267] = u'0'; // right 268 would forbid changing technicians
    windowServices().programFolder = [programFolder] { return programFolder; };
    CdsDSSM->cdsFloor->SetData(TFloorRuleClient().GetByShopID(u"001"_s));
    CdsDSSM->cdsHandBrand->SetData(THandBrandRuleClient().GetByShopIDForSearch(QString()));
    CdsDSSM->cdsRoom->SetData(TRoomRuleClient().GetByShopID(QString()));
    CdsDSSM->cdsRoomByShop->SetData(TRoomRuleClient().GetByShopID(u"001"_s));
    CdsDSSM->cdsVGoodsIsSale->SetData(TGoodsRuleClient().GetVByIsSale(u"001"_s, false));
    CdsDSSM->cdsVGoods->SetData(TGoodsRuleClient().GetVAll(true, false));
    CdsDSSM->cdsVGoodsDeductDetailIsSale->SetData(
        TGoodsRuleClient().GetVGoodsDeductDetailByIsSale(u"001"_s));
    CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
    CdsDSSM->cdsWorkerNatural->SetData(TWorkerRuleClient().GetNaturalByShopID(u"001"_s));
    CdsDSSM->cdsHeadShip->SetData(THeadShipRuleClient().GetByQueue(true, false));
    BaseDSSM->cdsT_HEADSHIP->SetData(TBaseInfoRuleClient().GetAll(2, true, false));
}
