#include "MenuVisibility.h"

#include "MainFrm.h"

#include "AppInfo.h"
#include "Rights.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

const QList<TMIVisiable::Row>& TMIVisiable::Rows()
{
    static const QList<Row> rows = {
        {1, {u"mmiHandOver"_s}, {141}, false, {}},
        {2, {u"mmiDestineBrowse"_s, u"mmiDestineState"_s, u"mmiDestineAwoke"_s}, {1}, false, {}},
        {2, {u"mmiDestineDayCount"_s}, {22}, false, {}},
        {3, {u"mmiReceiveBrowse"_s}, {3}, false, {}},
        {3, {u"mmiFastInvoice"_s}, {4}, false, {}},
        {3, {u"mmiRoomState"_s}, {27}, false, {}},
        {3, {u"mmiPromotionEdit"_s, u"mmiManJianEdit"_s}, {84}, false, {}},
        {3, {u"mmiPromotionBrowse"_s, u"mmiManJianBrowse"_s}, {85}, false, {}},
        {3, {u"mmiClientPromotionEdit"_s}, {11}, false, {}},
        {3, {u"mmiClientPromotionProcess"_s}, {264}, false, {}},
        {3, {u"pmiTicketBrowseFrm"_s, u"pmiCheckoutTicketBrowseFrm"_s, u"pmiOneDayTicket"_s, u"pmiOneDaySendTicket"_s}, {145}, false, {}},
        {4, {u"mmiCardType"_s}, {21}, false, {}},
        {4, {u"mmiClientAdd"_s}, {7}, false, {}},
        {4, {u"mmiSupplementAdd"_s}, {9}, false, {}},
        {4, {u"mmiSupplement"_s}, {8}, false, {}},
        {4, {u"mmiTradeNoBrowse"_s}, {261}, false, {}},
        {4, {u"mmiCardChange"_s}, {117, 118}, false, {}},
        {4, {u"mmArrearageBrowse"_s}, {126}, false, {}},
        {4, {u"mmiBatchMemberSupplement"_s}, {7, 9}, true, {}},
        {4, {u"mmReadxls"_s}, {271}, false, {}},
        {4, {u"mniN80"_s, u"mmiBirthDay"_s, u"mmiNotComeDays"_s, u"mnis1"_s, u"mniClientMature"_s, u"mmiClientBrowse"_s, u"N81"_s}, {167}, false, {}},
        {4, {u"mmiClientPhoto"_s, u"mmiCabinetBrowse"_s, u"mmiClientFind"_s, u"mmiMembermply"_s}, {6}, false, {}},
        {4, {u"mmiMemberIdea"_s}, {59}, false, {}},
        {4, {u"pmmiClientStateChangeLog"_s}, {186}, false, {}},
        {4, {u"mmAddClientVisit"_s}, {123}, false, {}},
        {4, {u"mmClientVisitBrowse"_s}, {122}, false, {}},
        {4, {u"mmiIntegral"_s}, {30}, false, {}},
        {4, {u"miIntegralProject"_s}, {20}, false, {}},
        {4, {u"mmiCredit"_s}, {157}, false, {}},
        {4, {u"N102"_s, u"N103"_s}, {240}, false, {}},
        {5, {u"mmiDyeBurnAdd"_s}, {75}, false, {}},
        {5, {u"mmiDyeBurnBrowse"_s}, {78}, false, {}},
        {6, {u"mmiMemberAmount"_s}, {37}, false, {}},
        {6, {u"mmiSupplementAmount"_s}, {96}, false, {}},
        {6, {u"mmiSupplementAmountBrowse"_s}, {98}, false, {}},
        {6, {u"mmiMemberCost"_s}, {41}, false, {}},
        {6, {u"mmiMemberCostBrowse"_s}, {43}, false, {}},
        {7, {u"mmiStockIn"_s}, {44}, false, {}},
        {7, {u"mmiStockInBrowse"_s, u"N9"_s}, {46}, false, {}},
        {7, {u"mmiTakeOut"_s}, {47}, false, {}},
        {7, {u"mmiTakeOutBrowse"_s}, {49}, false, {}},
        {7, {u"mmiAdjust"_s}, {50}, false, {}},
        {7, {u"mmiAdjustBrowse"_s}, {52}, false, {}},
        {7, {u"mmiAttemperEdit"_s}, {86}, false, {}},
        {7, {u"mmiAttemperBrowse"_s}, {88}, false, {}},
        {7, {u"mmiStorage"_s, u"mmiMonthStorage"_s}, {53}, false, {}},
        {8, {u"mmiAccountType"_s}, {69}, false, {}},
        {8, {u"mmiAccountEdit"_s}, {70}, false, {}},
        {8, {u"mmiAccountBrowse"_s, u"mmiAcocuntCount"_s}, {72}, false, {}},
        {9, {u"mmiWorkerQueue"_s, u"mmiMinisterReport"_s, u"mmiMinisterStatistics"_s, u"mmiRemindNotes"_s, u"mmiRoomCheckLog"_s, u"mmiDispose"_s, u"pmmiExLog"_s, u"mmiDisposeOptionEditForm"_s}, {31}, false, {}},
        {9, {u"mmiWorkerQueueLogBrowse"_s}, {144}, false, {}},
        {9, {u"mmiWorkerQueueOntimeLog"_s}, {257}, false, {}},
        {9, {u"mmiDimissionType"_s, u"mmiHeadShipLevel"_s, u"mmiHeadShipTrait"_s, u"mmiHeadShipPlus"_s, u"mniHeadShipSchedule"_s, u"N83"_s, u"N84"_s, u"N87"_s}, {11}, false, {}},
        {9, {u"mmiHeadship"_s, u"mmiMinisterHeadship"_s}, {11, 10}, false, {}},
        {9, {u"mniHeadShipMixed"_s, u"mmiSatisfyCard"_s}, {181}, false, {}},
        {9, {u"mmiAttendanceLook"_s, u"mmiAttendanceComposite"_s, u"mmiAttendanceBrowse"_s, u"mmiAttendanceSum"_s, u"mmiAttenDanceDeferBrowse"_s}, {16}, false, {}},
        {9, {u"mmiScheduleTime"_s, u"mmiSchedule"_s}, {169}, false, {}},
        {9, {u"mmiAttendanceHandcraftEdit"_s}, {243}, false, {}},
        {9, {u"mmiAttendanceHandcraftBrowse"_s}, {245}, false, {}},
        {9, {u"mmiAttendance"_s}, {15}, false, {}},
        {9, {u"mmiWorker"_s, u"mmiWorkerSelectAll"_s}, {10}, false, {}},
        {9, {u"mmiWorkerRedeploy"_s}, {104}, false, {}},
        {9, {u"mmiWorkerDimission"_s}, {107}, false, {}},
        {9, {u"mmiWorkerStudy"_s}, {56}, false, {}},
        {9, {u"mmiHortativeType"_s, u"mmiHortativeBrowse"_s}, {38}, false, {}},
        {9, {u"mmiShowWorker"_s}, {227}, false, {}},
        {9, {u"mmiWorkerCardChangeAdd"_s}, {246}, false, {}},
        {9, {u"mmiWorkerCardChangeBrowse"_s}, {249}, false, {}},
        {9, {u"mmiWorkerLeave"_s}, {101}, false, {}},
        {9, {u"mmiShowSatisfy"_s}, {140}, false, {}},
        {9, {u"mmiDepurateReport"_s, u"mmiDepurateEfficiency"_s, u"mmiGratistConsume"_s, u"mmiTeaBill"_s, u"N97"_s, u"N98"_s}, {234}, false, {}},
        {9, {u"mmiRoomUsage"_s}, {27}, false, {}},
        {9, {u"N85"_s}, {199}, false, {}},
        {9, {u"N86"_s}, {203}, false, {}},
        {9, {u"N62"_s}, {11, 10, 181}, true, {}},
        {9, {u"N63"_s}, {16, 31, 243}, true, {}},
        {9, {u"N64"_s}, {10, 104, 107, 56, 227, 246, 249, 38}, true, {}},
        {9, {u"N88"_s}, {199, 11}, true, {}},
        {9, {u"N89"_s}, {11, 203}, true, {}},
        {10, {u"mmiGoods"_s}, {25}, false, {}},
        {10, {u"mmiGoodsTimeModel"_s, u"mmiShowGoodsType"_s, u"mmiGoodsType1"_s, u"mmiUnit"_s, u"mmiGoodsRemark"_s, u"mmiGoodsType"_s, u"mmiShowWorkerType"_s, u"mmiBodyparts"_s, u"mmiMeridian"_s, u"mmiAcupuncturePoint"_s, u"mmiHealthsoups"_s, u"mmiConsumeCaseVoice"_s, u"mmiEffect"_s, u"mmiCheckOutType"_s, u"mmiRoomCheckType"_s, u"N77"_s, u"pmiRoomState"_s, u"mmiRoomType"_s, u"N96"_s, u"mmiDepot"_s, u"mmiStockInType"_s, u"mmTeam"_s, u"mmPKRule"_s}, {11}, false, {}},
        {10, {u"mmiGoodsBrowse"_s}, {25, 11}, true, {}},
        {10, {u"PmiTicketType"_s}, {145}, false, {}},
        {10, {u"mmiArea"_s, u"mmiSource"_s, u"mmiFlowwayType"_s, u"mmiMusicList"_s}, {7}, false, {}},
        {10, {u"mmiPoint"_s, u"mmiCaseHistory"_s}, {94}, false, {}},
        {10, {u"mmiFloor"_s, u"mmiRoom"_s}, {27}, false, {}},
        {10, {u"mmiRoomSetup"_s}, {27, 11}, true, {}},
        {10, {u"mmiCall"_s, u"mmiShop"_s, u"mmiShopGroup"_s}, {20}, false, {}},
        {10, {u"mmiHandBrand"_s}, {253}, false, {}},
        {10, {u"mmiUser"_s, u"mmiCheckoutRebate"_s}, {12}, false, {}},
        {11, {u"mmiTakingReport"_s}, {60}, false, {}},
        {11, {u"mmiConsumeDetailReport"_s}, {61}, false, {}},
        {11, {u"mmiWorkerDeductAnalysis"_s, u"mmiCounsumeWorker"_s, u"mmiWorkerDeductDetail"_s, u"mmiWorkerPriceReport"_s, u"mmicWorkerExpendGoodsReport"_s, u"mmicWorkerExpendGoodsCollectReport"_s, u"mmiUByUser"_s, u"mmiUByDate"_s, u"mmiUMingXi"_s, u"mmiUTotal"_s, u"mmiUxinshui"_s, u"mmiWorkerCheckReport"_s, u"mmiUWorkerOrder"_s, u"mmiUWorkerOrderService"_s, u"mmiUWorkerOrderGood"_s, u"mmiUWorkerOrderNoService"_s, u"mmiUWorkerOrderSupplement"_s, u"mmiWorkerQueueDetail"_s, u"N73"_s, u"N74"_s, u"N76"_s, u"pmmiN86"_s}, {140}, false, {}},
        {11, {u"mmiGeneralDayReport"_s, u"mmiEverySingleDay"_s, u"mmiCheckCheckoutCodeBrowseForm"_s, u"mmiGetClientIdBrowse"_s, u"pmmiEverySingleDay1"_s, u"mmiClientMonthSettlement"_s, u"pmmiN84"_s, u"pmmiN83"_s, u"mmiMJingLi"_s}, {22}, false, {}},
        {11, {u"mmiTakingDaily"_s, u"mmiMZongHe"_s}, {5}, false, {}},
        {11, {u"mmiGoodsConsumeStat"_s, u"mmiGoodsConsumeDetail"_s, u"mmiGoodsConsumeFilterDetail"_s}, {62}, false, {}},
        {11, {u"mmiClientUsedStat"_s}, {20}, false, {}},
        {11, {u"mmiMicroPayBrowse"_s}, {265}, false, {}},
        {11, {u"mmiCostomReport"_s}, {142}, false, {}},
        {11, {u"mmiRoomCheckoutQRCode"_s}, {11}, false, {}},
        {11, {u"mmiVOneDayReport"_s, u"mmiVCallIn"_s, u"mmiClientPercentage"_s, u"mmiClientFrequencyAnalysis"_s, u"mmiVisitAnalysisByHour"_s, u"mmiVisitAnalysisByWeek"_s, u"mmiVisitAnalysisByMonth"_s, u"mmiVisitAnalysisByYear"_s, u"mmiCheckOutAnalysisByEffect"_s, u"mmiCheckOutAnalysisMonth"_s, u"mmiCheckOutAnalysisWeek"_s}, {63}, false, {}},
        {11, {u"mmiHandOver1"_s, u"mmiTakingDailyByUserID"_s}, {141}, false, {}},
        {11, {u"mmiClientStrideConsume"_s}, {149}, false, {}},
        {11, {u"mmiClientAnalysisReport"_s, u"mmiShopCheckOut"_s}, {150}, false, {}},
        {11, {u"mmiVisitAnalysisByShop"_s, u"mmiVisitAnalysisByAge"_s, u"mmiVisitAnalysisBySex"_s, u"mmiVisitAnalysisByCardType"_s, u"mmiVisitAnalysisBySource"_s, u"mmiVisitAnalysisByArea"_s}, {6}, false, {}},
        {11, {u"N94"_s, u"N95"_s}, {230}, false, {}},
        {12, {u"mmiLoginLog"_s}, {12}, false, {}},
        {12, {u"mmiDataUpLoadLog"_s}, {90}, false, {}},
        {12, {u"mmiRoomLog"_s}, {144}, false, {}},
        {12, {u"N79"_s}, {192}, false, {}},
        {12, {u"mmiDelBusiness"_s}, {274}, false, {}},
        {12, {u"mmiReportPrintLog"_s}, {275}, false, {}},
        {13, {u"mmiMFS"_s}, {13}, false, {}},
        {13, {u"mmiClearData"_s}, {14}, false, {}},
        {13, {u"mmiClearHistoryBrowse"_s, u"mmiSystemSetup"_s, u"mmiSystemParameterEdit"_s, u"mmiPrintEdit"_s, u"mmiICard"_s, u"pmmiSmartSetUp"_s, u"mmiCANSetUp"_s, u"mmiXunLing"_s, u"N104"_s, u"actTcpClientForm1"_s}, {20}, false, {}},
        {13, {u"N65"_s}, {189}, false, {}},
        {13, {u"mmiCompelVerificationClinetCanMoneySet"_s}, {269}, false, {}},
        {13, {u"mmiNotice"_s}, {134}, false, {}},
        {13, {u"mmiRemindScheme"_s, u"mmiSoundSetUp"_s, u"mmiPrinterBrowse"_s, u"mmiExternalVoiceBrowse"_s}, {11}, false, {}},
        {13, {u"NFingerPrint"_s}, {277}, false, {}},
        {14, {u"pmmiMLiuShui"_s}, {}, false, u"mmiTakingReport"_s},
        {14, {u"pmmiConsumeDetailReport"_s}, {}, false, u"mmiConsumeDetailReport"_s},
        {14, {u"pmmiCounsumeWorker"_s, u"pmmiWorkerDeductDetail"_s, u"pmmiDayClockStatistics"_s, u"pmmiWorkerDeductAnalysis"_s}, {140}, false, {}},
        {14, {u"pmmiGeneralDayReport"_s}, {}, false, u"mmiGeneralDayReport"_s},
        {14, {u"pmmiTakingDaily"_s}, {5}, false, {}},
        {14, {u"pmiClockAnalysis"_s}, {63}, false, {}},
        {14, {u"pmmiGoodsConsumeStat"_s, u"pmmiGoodsConsumeDetail"_s, u"pmmiGoodsConsumeFilterDetail"_s}, {62}, false, {}},
        {14, {u"pmmiCostomReport"_s}, {}, false, u"mmiCostomReport"_s},
        {14, {u"pmmiVOneDayReport"_s}, {}, false, u"mmiVOneDayReport"_s},
        {14, {u"pmmiVCallIn"_s}, {}, false, u"mmiVCallIn"_s},
        {14, {u"pmmiClientPercentage"_s}, {}, false, u"mmiClientPercentage"_s},
        {14, {u"pmmiEverySingleDay"_s}, {}, false, u"mmiEverySingleDay"_s},
        {14, {u"pmmiClientFrequencyAnalysis"_s}, {}, false, u"mmiClientFrequencyAnalysis"_s},
        {14, {u"pmmiClientMonthSettlement"_s}, {}, false, u"mmiClientMonthSettlement"_s},
        {14, {u"pmmiMJingLi"_s}, {}, false, u"mmiMJingLi"_s},
        {14, {u"pmmiHandOver"_s}, {}, false, u"mmiHandOver"_s},
        {14, {u"pmmiHandOverToTal"_s}, {141}, false, {}},
        {14, {u"pmmiTakingDailyByUserID"_s}, {}, false, u"mmiTakingDailyByUserID"_s},
        {14, {u"pmmiReportForGoodsType1"_s, u"pmmiReportForGoodsType"_s}, {22}, false, {}},
        {14, {u"pmmiClientStrideConsume"_s}, {}, false, u"mmiClientStrideConsume"_s},
        {14, {u"pmmiClientAnalysisReport"_s}, {}, false, u"mmiClientAnalysisReport"_s},
        {14, {u"pmmiShopCheckOut"_s}, {}, false, u"mmiShopCheckOut"_s},
        {14, {u"pmmiTryData"_s}, {230}, false, {}},
        {15, {u"N39"_s, u"N40"_s}, {63}, false, {}},
        {15, {u"N11"_s, u"N12"_s, u"N13"_s, u"N14"_s, u"N23"_s, u"pmmiN78"_s, u"pmmiN79"_s, u"pmmiN80"_s, u"pmmiN81"_s, u"N27"_s, u"pmmiN82"_s}, {34}, false, {}},
        {16, {u"pmmiServe"_s, u"pmmiClientPrice"_s, u"pmGoodsPacket"_s}, {25}, false, {}},
        {16, {u"pmmiGoosType1Serve"_s}, {11}, false, {}},
        {16, {u"pmmiGoods"_s}, {173}, false, {}},
        {16, {u"pmmiGoosType1Stock"_s}, {171}, false, {}},
        {16, {u"mmiShowGoods"_s}, {226}, false, {}},
        {17, {u"pmmiClientAdd"_s}, {}, false, u"mmiClientAdd"_s},
        {17, {u"pmmiClientFind"_s}, {}, false, u"mmiClientFind"_s},
        {17, {u"pmmiClientBrowse"_s}, {}, false, u"mmiClientBrowse"_s},
        {17, {u"pmmiSupplementAdd"_s}, {}, false, u"mmiSupplementAdd"_s},
        {17, {u"pmmiSupplement"_s}, {}, false, u"mmiSupplement"_s},
        {17, {u"pmmiDiscount"_s}, {252}, false, {}},
        {17, {u"pmmiCredit"_s}, {}, false, u"mmiCredit"_s},
        {17, {u"pmmiMemberAmply"_s}, {6}, false, {}},
        {17, {u"pmmiMenberByTimeBrowse"_s}, {167}, false, {}},
        {17, {u"pmmiSMSMonthFee"_s}, {7}, false, {}},

    };
    return rows;
}

const QStringList& TMIVisiable::MenusByItems()
{
    static const QStringList menus = {u"miCheckOut"_s,     u"j1"_s,         u"mmiStorageMange"_s,
                                      u"mmiAccount"_s,     u"miWorkerManage"_s, u"miBaseInfo"_s,
                                      u"miDyeBurn"_s,      u"miDestineManage"_s};
    return menus;
}

bool TMIVisiable::HasVisibleItem(const QAction* aItem)
{
    if (!aItem || !aItem->menu())
        return false;
    for (const QAction* child : aItem->menu()->actions()) {
        if (child->isVisible() && !child->isSeparator())
            return true;
    }
    return false;
}

void TMIVisiable::ProcessAll(const ItemLookup& aItem, const QString& aRights)
{
    for (const Row& row : Rows()) {
        bool visible = false;
        if (!row.sameAs.isEmpty()) {
            const QAction* source = aItem(row.sameAs);
            visible = source && source->isVisible();
        } else {
            visible = !row.any;
            for (int right : row.rights) {
                const bool held = HasRightChar(aRights, right);
                visible = row.any ? (visible || held) : (visible && held);
            }
        }
        for (const QString& name : row.items) {
            if (QAction* item = aItem(name))
                item->setVisible(visible);
        }
    }
    for (const QString& name : MenusByItems()) {
        if (QAction* menu = aItem(name))
            menu->setVisible(HasVisibleItem(menu));
    }
}

void TMIVisiable::ProcessAll()
{
    if (!MainForm)
        return;
    TMainForm* main = MainForm;
    ProcessAll([main](const QString& aItem) { return main->FindItem(aItem); }, gPopedomValue);
}
