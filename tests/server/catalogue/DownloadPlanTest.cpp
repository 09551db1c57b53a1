/*
 * Checks the fixed download plan as data, without running it. The tests read the steps by index,
 * unfold their reloads into single actions and look each load up in the catalogue, so a renamed
 * dataset or a moved step fails here. Numbers and indexes are exact and change with the plan.
 */
#include "catalogue/DownloadPlan.h"
#include "UnfoldDownload.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using K = DownloadAction::Kind;

TEST(DownloadPlan, StepsShowTheirTextsInTheirOrder)
{
    const auto& steps = DownloadPlan::steps();
    ASSERT_EQ(steps.size(), 37);
    EXPECT_EQ(steps.first().status, u"正在获取公告!"_s);
    EXPECT_EQ(steps[8].status, u"正在下载产品查询信息!"_s);
    EXPECT_EQ(steps[14].status, u"正在下载排班信息!"_s);
    EXPECT_TRUE(steps[15].status.isEmpty());
    EXPECT_EQ(steps[15].actions[0].onlyWhen, u"IsUseDayReport"_s);
    EXPECT_EQ(steps.last().status, u"数据下载完毕!"_s);
    EXPECT_TRUE(steps.last().actions.isEmpty());
}

TEST(DownloadPlan, EveryActionNamesACatalogueDataSetWithItsSource)
{
    QList<DownloadAction> all;
    for (const DownloadStep& s : DownloadPlan::steps())
        all << unfold(s.actions);
    // A push name without actions would unfold to nothing and drop its loads unnoticed.
    for (const QString& m : DownloadPlan::pushMethods())
        EXPECT_FALSE(DownloadPlan::push(m).isEmpty()) << m.toStdString();
    int loads = 0;
    for (const DownloadAction& a : all) {
        if (a.kind == K::Load) {
            ++loads;
            const CatalogueDataSet* ds = Catalogue::instance().find(a.module, a.dataSet);
            ASSERT_TRUE(ds) << a.dataSet.toStdString();
            EXPECT_TRUE(ds->source.isServerCall()) << a.dataSet.toStdString();
        } else if (a.kind == K::Copy) {
            EXPECT_TRUE(Catalogue::instance().find(a.module, a.copyOf)) << a.copyOf.toStdString();
            // A target starting with "g", such as gSpeakOption.cdsRoom, is a global and has no
            // catalogue entry to find.
            EXPECT_TRUE(a.dataSet.startsWith(u'g') || Catalogue::instance().find(a.module, a.dataSet))
                << a.dataSet.toStdString();
        }
    }
    // Counts loads, not distinct datasets: one reached through two reloads counts twice.
    EXPECT_EQ(loads, 93);
}

TEST(DownloadPlan, BaseInformationComesInItsFixedTypeOrder)
{
    QList<int> types;
    for (const DownloadAction& a : DownloadPlan::push(u"PushBaseToMemoryData"_s)) {
        const CatalogueDataSet* ds = Catalogue::instance().find(a.module, a.dataSet);
        ASSERT_TRUE(ds);
        // The first argument of the server call tells these loads apart.
        types << ds->source.arguments[0].intValue;
    }
    EXPECT_EQ(types, (QList<int>{5, 1, 7, 6, 2, 14, 15, 16, 20, 18, 19, 4, 9, 8, 11, 10, 25, 24,
                                 26, 27, 28, 3, 31, 29, 30}));
}
