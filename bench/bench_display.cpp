/*
 * Times building a TClientCashProForm over a folder of fifty slides, one SlideTick over ten, and a
 * thirty-line price list with its repaint. Each benchmark first makes a BenchStation, which writes
 * pictures to a temporary folder and points the program folder hook at it. The station therefore
 * has to be declared before the form, so that it also outlives it. Work ahead of the loop is not
 * timed.
 */
#include "BenchWindows.h"
#include "Display/ClientCashProFrm.h"

#include "AppInfo.h"
#include "WindowServices.h"
#include "dataset/ClientDataSet.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// A station folder with the display's pictures: aSlides photos of 1024 × 768.
struct BenchStation
{
    explicit BenchStation(int aSlides)
    {
        // Creates ShowPhoto and Surface in one go; QImage::save makes no folders itself, so this
        // has to come first.
        QDir().mkpath(dir.filePath(u"ShowPhoto/Surface"_s));
        QImage photo(1024, 768, QImage::Format_RGB32);
        for (int i = 0; i < aSlides; ++i) {
            // The hue moves 7 degrees a slide, so fifty slides end at 343 and no two share a
            // colour.
            photo.fill(QColor::fromHsv(i * 7 % 360, 160, 200));
            photo.save(dir.filePath(u"ShowPhoto/slide%1.jpg"_s.arg(i)), "JPG", 80);
        }
        photo.save(dir.filePath(u"ShowPhoto/Surface/PriceList.png"_s));
        windowServices().programFolder = [this] { return dir.path(); };
    }
    // The hook captures this station, so it is cleared here, while dir still exists: members are
    // destroyed after the destructor's body.
    ~BenchStation() { windowServices().programFolder = {}; }
    QTemporaryDir dir;
};

void BM_CreateDisplayWithFiftySlides(benchmark::State& state)
{
    BenchStation station(50);
    for (auto _ : state) {
        // Made and destroyed inside the loop, so each round times both.
        TClientCashProForm form;
        benchmark::DoNotOptimize(form.SlideCount());
    }
}
BENCHMARK(BM_CreateDisplayWithFiftySlides)->Unit(benchmark::kMillisecond);

void BM_SlideTick(benchmark::State& state)
{
    BenchStation station(10);
    TClientCashProForm form;
    form.resize(1366, 768);
    for (auto _ : state)
        form.SlideTick();
}
BENCHMARK(BM_SlideTick)->Unit(benchmark::kMicrosecond);

// The newer checkout sums a bill of 30 lines and hands it over; the display draws it.
void BM_PriceListOfThirtyLinesAndRedraw(benchmark::State& state)
{
    BenchStation station(0);
    TClientDataSet receive;
    for (const QString& f : {u"F_ID"_s, u"F_ROOMSHOWID"_s, u"F_HANDBRANDSHOWID"_s})
        receive.AddFieldDef(f, ftString, 20);
    receive.CreateDataSet();
    receive.AppendRecord({u"R1"_s, u"V08"_s, u"118"_s});
    TClientDataSet consume;
    for (const QString& f : {u"F_GoodsName"_s, u"F_PRICE"_s, u"F_AMOUNT"_s, u"F_REBATE"_s,
                             u"F_GATHERINGSUM"_s, u"F_TURNREMARK"_s})
        consume.AddFieldDef(f, ftString, 40);
    consume.CreateDataSet();
    for (int i = 0; i < 30; ++i)
        consume.AppendRecord({u"足疗%1"_s.arg(i), u"128"_s, u"1"_s, u"100"_s, u"128"_s, QString()});
    TClientDataSet sums;
    sums.AddFieldDef(u"F_TOTALGATHERINGSUM"_s, ftCurrency);
    sums.AddFieldDef(u"F_TOTALRECEIVABLESUM"_s, ftCurrency);
    sums.CreateDataSet();
    // 3840 is 30 lines of 128, so the totals agree with the consume rows.
    sums.AppendRecord({OleVariant(Currency::fromString(u"3840")),
                       OleVariant(Currency::fromString(u"3840"))});
    const OleVariant packet = sums.Data();
    TClientCashProForm form;
    form.resize(1366, 768);
    for (auto _ : state) {
        form.PriceList(&receive, &consume, packet, QString());
        // grab() renders the form without it being shown, so the drawing is part of the measured
        // time.
        benchmark::DoNotOptimize(form.grab());
    }
}
BENCHMARK(BM_PriceListOfThirtyLinesAndRedraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
