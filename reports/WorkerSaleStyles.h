#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The business report window serves these styles; the menu opens it by a style's name, and the
// templates, captions and loads are chosen by it. The order is kept: stored settings and the
// menu rows name the styles, and the ordinals are what the templates' scripts compare.
enum class TPrintModal
{
    cReportByWorker,
    cReportByDate,
    cTotalReport,
    cTakingReport,
    cProfitAnalysisReport,
    cHandOverReport,
    cDestineDailyReport,
    cWorkerDetail,
    cWorkerPayReport,
    cClientCallIn,
    cClientOnDayConsume,
    cClientPercentage,
    cWorkerOrder,
    cWorkerOrderGood,
    cWorkerOrderService,
    cWorkerOrderNoService,
    cWorkerOrderSupplement,
    cShopCheckOut,
    cHandOverTotalReport,
    cTakingDaily,
    cWorkerCheckReport,
    cReportByGoodsType,
    cReportByGoodsType1,
    cWorkerCrossReport,
    cTakingDailyByUserID,
};

inline constexpr int PrintModalCount = 25;

inline constexpr std::array<const char16_t*, PrintModalCount> PrintModalNames = {
    u"cReportByWorker",       u"cReportByDate",          u"cTotalReport",
    u"cTakingReport",         u"cProfitAnalysisReport",  u"cHandOverReport",
    u"cDestineDailyReport",   u"cWorkerDetail",          u"cWorkerPayReport",
    u"cClientCallIn",         u"cClientOnDayConsume",    u"cClientPercentage",
    u"cWorkerOrder",          u"cWorkerOrderGood",       u"cWorkerOrderService",
    u"cWorkerOrderNoService", u"cWorkerOrderSupplement", u"cShopCheckOut",
    u"cHandOverTotalReport",  u"cTakingDaily",           u"cWorkerCheckReport",
    u"cReportByGoodsType",    u"cReportByGoodsType1",    u"cWorkerCrossReport",
    u"cTakingDailyByUserID",
};

inline QString PrintModalName(TPrintModal aStyle)
{
    return QString::fromUtf16(PrintModalNames[static_cast<int>(aStyle)]);
}

// The style a menu row or a stored setting names; an unknown name is no style.
inline std::optional<TPrintModal> PrintModalFromName(QStringView aName)
{
    for (int i = 0; i < PrintModalCount; ++i)
        if (aName == QStringView(PrintModalNames[i]))
            return static_cast<TPrintModal>(i);
    return std::nullopt;
}
