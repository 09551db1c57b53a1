/*
 * Runs the download plan against a fake host that keeps dataset contents as strings and writes a
 * log. A fetched packet is just the dataset's name, and storing it adds " new", so a test can tell
 * from a content where it came from and whether it was replaced. The log gives the order of
 * statuses, loads and special actions; copies are not logged and show in the contents alone.
 */
#include "catalogue/DownloadRunner.h"

#include "Exception.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Datasets as names with a generation each; the server can be told to fail
// on one dataset.
class FakeHost : public IDownloadHost
{
public:
    void showStatus(const QString& text) override { log << u"status " + text; }
    OleVariant fetch(const CatalogueDataSet& ds) override
    {
        // Throwing here, before replace() is reached, leaves neither a log line nor a changed
        // content for this dataset.
        if (ds.name == failOn)
            throw Exception(u"方法:GetVAll 异常类:EDatabaseError 异常信息:断开"_s);
        return OleVariant(ds.name);
    }
    void replace(const DownloadAction& a, const OleVariant& packet) override
    {
        contents[a.dataSet] = packet.toString() + u" new"_s;
        log << u"load " + a.dataSet;
    }
    void copy(const DownloadAction& a) override { contents[a.dataSet] = contents.value(a.copyOf); }
    bool shopParameterSet(const QString& name) override { return parameters.contains(name); }
    void special(const DownloadAction& a) override { log << u"special " + a.special; }

    QString failOn;
    QStringList parameters;
    QStringList log;
    QHash<QString, QString> contents;
};

} // namespace

TEST(DownloadRunner, RunsEveryStepInOrder)
{
    FakeHost host;
    TDownloadRunner::run(host);
    EXPECT_EQ(host.log.first(), u"status 正在获取公告!"_s);
    EXPECT_EQ(host.log[1], u"special notices"_s);
    EXPECT_EQ(host.log.last(), u"status 数据下载完毕!"_s);
    EXPECT_FALSE(host.log.contains(u"load cdsDayLockFreeTimes"_s)) << "day report is off";
    // The copy carries the name of its source: "cdsRoomByShop new" proves that the rooms of the
    // shop were copied, not cdsRoom.
    EXPECT_EQ(host.contents.value(u"gSpeakOption.cdsRoom"_s), u"cdsRoomByShop new"_s);
    EXPECT_EQ(host.contents.value(u"cdsVGoodsDeductDetailIsSaleTmp"_s),
              u"cdsVGoodsDeductDetailIsSale new"_s);
    EXPECT_LT(host.log.indexOf(u"load cdsT_EFFECT"_s), host.log.indexOf(u"load cdsT_GOODSTYPE"_s));

    FakeHost withDayReport;
    // The same run with the parameter set, so the condition of the day report step is the one
    // difference.
    withDayReport.parameters << u"IsUseDayReport"_s;
    TDownloadRunner::run(withDayReport);
    EXPECT_TRUE(withDayReport.log.contains(u"load cdsDayLockFreeTimes"_s));
}

TEST(DownloadRunner, AFailureMidWayKeepsWhatWasThere)
{
    FakeHost host;
    host.contents[u"cdsVGoods"_s] = u"old goods"_s;
    host.contents[u"cdsRoom"_s] = u"old rooms"_s;
    host.failOn = u"cdsVGoods"_s;
    EXPECT_THROW(TDownloadRunner::run(host), Exception);
    EXPECT_EQ(host.contents.value(u"cdsVGoods"_s), u"old goods"_s) << "not closed, not emptied";
    EXPECT_EQ(host.contents.value(u"cdsRoom"_s), u"old rooms"_s) << "later steps did not run";
    EXPECT_EQ(host.contents.value(u"cdsVCardType"_s), u"cdsVCardType new"_s) << "earlier ones stay";
    // The log ends with the load before the failing one, so the runner stops at the exception.
    EXPECT_EQ(host.log.last(), u"load cdsGoodsTime"_s);
}

TEST(DownloadRunner, ACacheReloadRunsOnlyItsArea)
{
    FakeHost host;
    TDownloadRunner::runPush(host, u"PushRoomToMemoryData"_s);
    // The whole log is compared, so a status text or a load of another area would fail the test.
    EXPECT_EQ(host.log, (QStringList{u"load cdsRoom"_s, u"load cdsRoomByShop"_s,
                                     u"load cdsRoomCostType"_s, u"load cdsCall"_s}));
}
