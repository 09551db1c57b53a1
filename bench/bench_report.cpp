#include "dataset/ClientDataSet.h"
#include "report/Report.h"
#include "report/ReportExport.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// 10,000 payment lines in 20 types, sorted by type: one group level with a
// Currency sum and a count per group, a total in the summary.
const char kGroupedReport[] = R"(<report name="流水">
  <page paper="A4">
    <band kind="pageHeader" height="8">
      <memo name="Head" width="190" height="6" bold="true"><text>收银流水 第[Page]页/共[TotalPages]页</text></memo>
    </band>
    <band kind="groupHeader" name="ByType" condition="[F_TYPE]" height="6">
      <memo name="TypeName" width="190" height="6" bold="true"><text>[F_TYPE]</text></memo>
    </band>
    <band kind="masterData" name="Lines" dataset="frLines" height="5">
      <memo name="LineID" width="40" height="5"><text>[Line]. [F_ID]</text></memo>
      <memo name="LineRoom" left="40" width="30" height="5"><text>[F_ROOMID]</text></memo>
      <memo name="LineName" left="70" width="70" height="5"><text>[F_NAME]</text></memo>
      <memo name="LineMoney" left="140" width="50" height="5" align="right" format="#,##0.00"><text>[F_MONEY]</text></memo>
    </band>
    <band kind="groupFooter" height="6">
      <memo name="TypeSum" width="190" height="6" align="right"><text>[F_TYPE]合计 [COUNT()]笔 [FormatFloat('#,##0.00', SUM(F_MONEY))]</text></memo>
    </band>
    <band kind="reportSummary" height="6">
      <memo name="Total" width="190" height="6" align="right" bold="true"><text>总计 [FormatFloat('#,##0.00', SUM(F_MONEY, Lines))]</text></memo>
    </band>
  </page>
</report>)";

TClientDataSet& lines()
{
    static TClientDataSet cds(u"cdsLines"_s);
    if (!cds.Active()) {
        cds.AddFields(
            parseFieldDefs(u"F_ID S20, F_TYPE S20, F_ROOMID S10, F_NAME S40, F_MONEY N15.2"_s));
        cds.CreateDataSet();
        cds.DisableControls();
        for (int i = 0; i < 10000; ++i)
            cds.AppendRecord({u"001-%1"_s.arg(i, 8, 10, QChar(u'0')),
                              u"类型%1"_s.arg(i / 500, 2, 10, QChar(u'0')),
                              QString::number(100 + i % 300), u"足浴%1"_s.arg(i % 50),
                              Currency::fromRaw(880000 + i % 7 * 1000)});
        cds.EnableControls();
    }
    return cds;
}

void BM_PrepareGroupedReport10000Lines(benchmark::State& state)
{
    TReport report;
    report.LoadFromXml(QByteArray(kGroupedReport), u"流水"_s);
    report.BindDataSet(u"frLines"_s, &lines());
    for (auto _ : state) {
        report.PrepareReport();
        benchmark::DoNotOptimize(report.Prepared().pages.size());
    }
    state.counters["pages"] = double(report.Prepared().pages.size());
}
BENCHMARK(BM_PrepareGroupedReport10000Lines)->Unit(benchmark::kMillisecond);

// A receipt of eight lines on 80 mm paper, prepared and written as PDF.
const char kReceipt[] = R"(<report name="结账单">
  <page paper="roll80">
    <band kind="reportTitle" height="20">
      <memo name="MemoTitle" width="76" height="7" size="12" bold="true" align="center"><text>悦心保健沐足</text></memo>
      <memo name="MemoID" top="8" width="76" height="4.5" size="8"><text>单号: [frCheckOut.F_ID]</text></memo>
      <barcode name="Code" top="13" width="60" height="6" showText="false" data="[frCheckOut.F_ID]"/>
    </band>
    <band kind="masterData" dataset="frConsume" height="4.5">
      <memo name="Goods" width="50" height="4.5" size="8" stretch="true"><text>[F_NAME]</text></memo>
      <memo name="Sum" left="50" width="26" height="4.5" size="8" align="right" format="0.00"><text>[F_MONEY]</text></memo>
    </band>
    <band kind="reportSummary" height="6">
      <memo name="Total" width="76" height="5" size="9" bold="true" align="right"><text>应收 [FormatFloat('0.00', SUM(F_MONEY))]</text></memo>
    </band>
  </page>
</report>)";

void BM_PrepareAndExportReceiptToPdf(benchmark::State& state)
{
    TClientDataSet checkout;
    checkout.AddFields(parseFieldDefs(u"F_ID S20"_s));
    checkout.CreateDataSet();
    checkout.AppendRecord({u"001-0000000123"_s});
    TClientDataSet consume;
    consume.AddFields(parseFieldDefs(u"F_NAME S40, F_MONEY N15.2"_s));
    consume.CreateDataSet();
    for (int i = 0; i < 8; ++i)
        consume.AppendRecord({u"足疗%1"_s.arg(i), Currency(98 + i)});
    TReport report;
    report.LoadFromXml(QByteArray(kReceipt), u"结账单"_s);
    report.BindDataSet(u"frCheckOut"_s, &checkout);
    report.BindDataSet(u"frConsume"_s, &consume);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"receipt.pdf"_s);
    for (auto _ : state) {
        report.PrepareReport();
        ReportExport::toPdf(report.Prepared(), pdf);
    }
}
BENCHMARK(BM_PrepareAndExportReceiptToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
