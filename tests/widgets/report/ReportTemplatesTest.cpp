/*
 * Runs the shipped report templates against demo data and compares the prepared pages with stored
 * text dumps. The fixture supplies the shop rows, the demo checkout and a fixed clock, so that the
 * dumps do not change from run to run. A test loads a template, binds datasets, fills the memos
 * and only then prepares the report; the result is dumped, exported, printed or previewed. The
 * last part measures prepared text against its boxes to find anything cut off.
 */
#include "../../platform/report/ReportTestUtil.h"
#include "../../server/routines/RoutinesFixture.h"
#include "../Screenshot.h"
#include "AppInfo.h"
#include "DemoReceipt.h"
#include "MessageBox.h"
#include "datamodules/SharedDataModules.h"
#include "report/ReportExport.h"
#include "report/ReportPainter.h"
#include "report/ReportPrepared.h"
#include "report/ReportPreviewFrm.h"
#include "report/ReportPrint.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The folder macro comes from the build and is joined to "/" as adjacent literals, so it must
// expand to a string literal.
QString shipped(const QString& name)
{
    return QStringLiteral(KIV_REPORT_TEMPLATES_DIR "/") + name;
}

::testing::AssertionResult matchesGolden(const QString& dump, const QString& name)
{
    // A dump is looked up under the template's full file name plus ".txt", as in
    // "CheckOut.frf.txt".
    return matchesGoldenFile(dump, QStringLiteral(KIV_REPORT_GOLDEN_DIR "/") + name);
}

// The demo shop's station with its shared modules and the shop row.
class ReportTemplates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // FillReportShopInfo() picks the shop by this global, so it is set before any report is
        // filled and cleared in TearDown() to keep it from reaching other tests.
        gShopID = u"001"_s;
        fillRows(
            modules.Cds().cdsShop,
            {{{u"F_ID"_s, u"001"_s},
              {u"F_NAME"_s, u"总店"_s},
              {u"F_ADDRESS"_s, u"人民路88号"_s},
              {u"F_PHONE"_s, u"0755-88000000"_s},
              {u"F_TITLE"_s, u"悦心保健沐足"_s}},
             {{u"F_ID"_s, u"002"_s}, {u"F_NAME"_s, u"分店"_s}, {u"F_ADDRESS"_s, u"人民路89号"_s}}});
        // The cursor is left on shop 002 while 001 is the chosen shop. Code that simply read the
        // current row would print the wrong shop, and code that moved the cursor would be noticed.
        modules.Cds().cdsShop->Last();
    }
    void TearDown() override { gShopID.clear(); }

    // Gets a report ready for PrepareReport(), which is left to the caller. Loading comes first
    // because both fill steps write into memos of the loaded template; the shop information goes
    // in last.
    void receipt(TReport& report, const QString& file)
    {
        report.LoadFromFile(shipped(file));
        demo.bind(report);
        TDemoReceipt::fillMemos(report);
        FillReportShopInfo(report);
    }

    // The order counts: the modules take the folder's path when they are constructed, so the
    // folder must exist before them and be removed after them.
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    TDemoReceipt demo;
    // Four minutes after the demo checkout. Anything printed from the current time stays equal to
    // the dumps.
    ScopedFixedClock clock{QDateTime(QDate(2025, 3, 8), QTime(22, 45, 0))};
    RecordingMessageBox box;
};

TEST_F(ReportTemplates, EveryShippedTemplateReadsBackAsWritten)
{
    // The named files must be present, but the round trip below runs over whatever the folder
    // holds, so a newly added template is covered without touching the test.
    const QStringList files = QDir(QStringLiteral(KIV_REPORT_TEMPLATES_DIR)).entryList(QDir::Files);
    for (const QString& name :
         {u"CheckOut.frf"_s, u"CheckOut1.frf"_s, u"WorkerInputConsume.frf"_s, u"WorkerQueue.fr3"_s,
          u"TurnReceive.frf"_s, u"DisconnectReceive.frf"_s})
        EXPECT_TRUE(files.contains(name)) << name.toStdString();
    for (const QString& name : files) {
        TReport report;
        ASSERT_NO_THROW(report.LoadFromFile(shipped(name))) << name.toStdString();
        TReport again;
        // Both sides of the comparison have been through the writer. Spacing or attribute order in
        // the shipped file therefore does not matter, while a property lost in writing or reading
        // does when it changes the second output.
        again.LoadFromXml(ReportFile::write(report.Template()), name);
        EXPECT_EQ(ReportFile::write(again.Template()), ReportFile::write(report.Template()))
            << name.toStdString();
    }
}

TEST_F(ReportTemplates, ShopInfoFillsTheHeaderMemosAndLeavesTheCursor)
{
    TReport report;
    report.LoadFromFile(shipped(u"CheckOut.frf"_s));
    FillReportShopInfo(report);
    // value(0) gives an empty string when a memo has no lines, so a missing text fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(report.FindMemo(u"MemoTitle")->lines.value(0), u"悦心保健沐足"_s);
    EXPECT_EQ(report.FindMemo(u"MemoAddress")->lines.value(0), u"地址: 人民路88号"_s);
    EXPECT_EQ(report.FindMemo(u"MemoPhone")->lines.value(0), u"电话：0755-88000000"_s);
    // Shop 001 was looked up, yet the dataset is still on the row where SetUp() left it.
    EXPECT_EQ(modules.Cds().cdsShop->FieldByName(u"F_ID")->AsString(), u"002"_s);

    // A shop without phone or title leaves those memos as designed.
    gShopID = u"002"_s;
    TReport second;
    second.LoadFromFile(shipped(u"CheckOut.frf"_s));
    FillReportShopInfo(second);
    // Shop 002 has no F_TITLE, so the designed heading stays and its F_NAME is not used in its
    // place. The address is present and is still filled in.
    EXPECT_EQ(second.FindMemo(u"MemoTitle")->lines.value(0), u"结账单"_s);
    EXPECT_EQ(second.FindMemo(u"MemoPhone")->lines.value(0), QString());
    EXPECT_EQ(second.FindMemo(u"MemoAddress")->lines.value(0), u"地址: 人民路89号"_s);
    // A template without the memos is left alone.
    TReport queue;
    // Shop 002 is still the chosen one here, so there is no title that could replace this heading.
    queue.LoadFromFile(shipped(u"WorkerQueue.fr3"_s));
    FillReportShopInfo(queue);
    EXPECT_EQ(queue.FindMemo(u"MemoTitle")->lines.value(0), u"员工排钟表"_s);
}

TEST_F(ReportTemplates, CheckoutReceiptsMatchTheirDumps)
{
    // The two templates share one demo object, but each pass loads a fresh report, so no memo text
    // carries over.
    for (const QString& file : {u"CheckOut.frf"_s, u"CheckOut1.frf"_s}) {
        TReport report;
        receipt(report, file);
        report.PrepareReport();
        ASSERT_EQ(report.Prepared().pages.size(), 1u);
        EXPECT_TRUE(matchesGolden(report.Prepared().dump(), file + u".txt"_s));
    }
}

// Card and cash: the default receipt names the member's card and what is left on it; a walk-in's
// receipt leaves both lines blank rather than print a balance of nobody's.
TEST_F(ReportTemplates, TheDefaultReceiptNamesThePayingCardAndItsBalance)
{
    TReport report;
    receipt(report, u"CheckOut.frf"_s);
    report.PrepareReport();
    const QString paid = report.Prepared().dump();
    EXPECT_TRUE(paid.contains(u"会员卡号: 800012"_s)) << paid.toStdString();
    // The raw value 12880000 in the demo checkout is 1288.0000, printed with two decimals.
    EXPECT_TRUE(paid.contains(u"卡内余额: 1288.00"_s)) << paid.toStdString();

    demo.checkout.Edit();
    // Only the card number is cleared; the balance field still holds 1288.00. The balance line
    // must therefore depend on the card number, not on the amount. The fixture is built anew for
    // each test, so the edit stays in this one.
    demo.checkout.FieldByName(u"F_CLIENTID"_s)->Clear();
    demo.checkout.Post();
    TReport walkIn;
    receipt(walkIn, u"CheckOut.frf"_s);
    walkIn.PrepareReport();
    const QString cash = walkIn.Prepared().dump();
    EXPECT_FALSE(cash.contains(u"会员卡号"_s)) << cash.toStdString();
    EXPECT_FALSE(cash.contains(u"卡内余额"_s)) << cash.toStdString();
}

// The other shipped templates, each with the datasets its window binds.
TEST_F(ReportTemplates, VoucherTemplatesMatchTheirDumps)
{
    struct Case
    {
        QString file;
        // Called after the template is loaded and before it is prepared, the one point where
        // bindings and pictures can be set.
        std::function<void(TReport&)> setUp;
    };
    // The lambdas capture this dataset by reference and the reports bind its address, so it is
    // declared ahead of both and outlives them.
    TClientDataSet receive(u"cdsReceive"_s);
    receive.AddFields(parseFieldDefs(u"F_ID S20, F_HANDBRANDID S50, F_ROOMID S50"_s));
    receive.CreateDataSet();
    receive.AppendRecord({u"001-0000000456"_s, u"A012"_s, u"V08"_s});
    const Case cases[] = {
        {u"WorkerInputConsume.frf"_s,
         [&](TReport& r) {
             // Leaves one of the three demo lines, C1. The filter is set on the shared demo object
             // and stays on after this case, which is why the following cases switch it off before
             // binding. Keep that in mind when reordering the array.
             demo.consume.SetFilter(u"F_ID = 'C1'"_s);
             demo.consume.SetFiltered(true);
             r.BindDataSet(u"cdsConsume"_s, &demo.consume);
             r.BindDataSet(u"cdsReceive"_s, &receive);
         }},
        {u"TurnReceive.frf"_s,
         [&](TReport& r) {
             // Turns off the filter of the first case, so all three lines print again; the filter
             // text itself is left in place.
             demo.consume.SetFiltered(false);
             r.BindDataSet(u"cdsConsumePrint"_s, &demo.consume);
         }},
        {u"DisconnectReceive.frf"_s,
         [&](TReport& r) {
             demo.consume.SetFiltered(false);
             r.BindDataSet(u"cdsConsume"_s, &demo.consume);
         }},
        {u"ServicePrintCheckOutData.fr3"_s,
         [&](TReport& r) {
             TCdsDSSM& cds = modules.Cds();
             // Room and hand brand hold comma-separated lists here, unlike the single values in
             // the shoe receipt test below.
             fillRows(cds.cdsCheckoutShoesPrint,
                      {{{u"F_CHECKOUTID"_s, u"001-0000000123"_s},
                        {u"F_ROOMID"_s, u"V08,无房间号"_s},
                        {u"F_DATETIME"_s,
                         TDateTime::fromDateTime(QDate(2025, 3, 8), QTime(22, 41, 5))},
                        {u"F_HANDBRANDID"_s, u"A012,A020"_s}}});
             cds.BindReportDataSets(r);
         }},
        {u"WorkerQueue.fr3"_s,
         [&](TReport& r) {
             TReportPicture grid;
             grid.image = QImage(400, 200, QImage::Format_RGB32);
             // A new QImage has undefined pixels, so it is filled before use.
             grid.image.fill(Qt::white);
             // ASSERT_TRUE returns from this lambda only. The test is marked as failed, but the
             // loop goes on to prepare the report.
             ASSERT_TRUE(r.SetPicture(u"Picture", grid));
         }},
    };
    for (const Case& c : cases) {
        TReport report;
        report.LoadFromFile(shipped(c.file));
        // Binding has to wait for the load above and be complete before PrepareReport() reads the
        // data.
        c.setUp(report);
        report.PrepareReport();
        EXPECT_TRUE(matchesGolden(report.Prepared().dump(), c.file + u".txt"_s))
            << c.file.toStdString();
    }
}

TEST_F(ReportTemplates, DataModuleReportsPrintTheBuiltInShoeReceipt)
{
    TCdsDSSM& cds = modules.Cds();
    // These bindings are made by the data module itself. The test has bound nothing so far, so a
    // wrong pairing here is a fault in the module's setup.
    EXPECT_EQ(cds.frDBDataSetConsume.DataSet, cds.cdsConsume);
    EXPECT_EQ(cds.frCheckoutPayMent.DataSet, cds.cdsCheckoutPayment);
    EXPECT_EQ(cds.frDBDataSetClientTicket.DataSet, cds.cdsVClientTicket);
    // This one is expected to have no dataset, so code using it must allow for null.
    EXPECT_EQ(cds.frDBDataSetECCheckout.DataSet, nullptr);
    EXPECT_EQ(cds.frReportCheckOut.BoundDataSet(u"frDBDataSetConsume"_s), cds.cdsConsume);
    // The second row has no F_DATETIME, so the dump also fixes how an empty time prints.
    fillRows(cds.cdsCheckoutShoesPrint,
             {{{u"F_CHECKOUTID"_s, u"001-0000000123"_s},
               {u"F_ROOMID"_s, u"V08"_s},
               {u"F_DATETIME"_s, TDateTime::fromDateTime(QDate(2025, 3, 8), QTime(22, 41, 5))},
               {u"F_HANDBRANDID"_s, u"A012"_s}},
              {{u"F_CHECKOUTID"_s, u"001-0000000124"_s},
               {u"F_ROOMID"_s, u"V09"_s},
               {u"F_HANDBRANDID"_s, u"A020"_s}}});
    // A reference to the module's own report, with its template and binding already in place; no
    // file is loaded here.
    TReport& shoes = cds.frxrCheckoutShoesPrint;
    // The size is checked before preparing, so a wrong page is reported as such and not just as a
    // differing dump.
    EXPECT_EQ(shoes.Template().pages[0].width, 200);
    EXPECT_EQ(shoes.Template().pages[0].height, 298);
    shoes.PrepareReport();
    EXPECT_TRUE(matchesGolden(shoes.Prepared().dump(), u"CheckoutShoesPrint.txt"_s));
}

TEST_F(ReportTemplates, CheckoutReceiptExportsPrintsAndPreviews)
{
    TReport report;
    receipt(report, u"CheckOut.frf"_s);
    report.PrepareReport();
    QTemporaryDir out;
    const QString pdf = out.filePath(u"CheckOut.pdf"_s);
    const QString xlsx = out.filePath(u"CheckOut.xlsx"_s);
    ReportExport::toPdf(report.Prepared(), pdf);
    ReportExport::toXlsx(report.Prepared(), xlsx);
    // One text from each source: shop memos, checkout, lines, technicians, payments, free item and
    // coupon. "8(点钟)" comes from worker 8 with F_ISNAMED set to 1, and "代金券 T0001" joins the
    // coupon's type name and F_ID.
    const QStringList texts = {u"悦心保健沐足"_s, u"地址: 人民路88号"_s, u"单号: 001-0000000123"_s,
                               u"中药泡脚"_s,     u"技师: 8(点钟)"_s,    u"储值卡"_s,
                               u"菊花茶"_s,       u"代金券 T0001"_s};
    // Without pdftotext this check is skipped and the rest of the test still runs. The "-"
    // argument sends the text to standard output, where runTool() can pick it up.
    if (const QString tool = QStandardPaths::findExecutable(u"pdftotext"_s); !tool.isEmpty()) {
        const QString text = runTool(tool, {pdf, u"-"_s});
        for (const QString& t : texts)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    }
    if (const QString tool = QStandardPaths::findExecutable(u"unzip"_s); !tool.isEmpty()) {
        // An xlsx file is a zip archive that keeps its cell texts in this entry; -p writes the
        // entry to standard output.
        const QString strings = runTool(tool, {u"-p"_s, xlsx, u"xl/sharedStrings.xml"_s});
        for (const QString& t : texts)
            EXPECT_TRUE(strings.contains(t)) << t.toStdString();
    }
    TReportPrintOptions options;
    options.outputFileName = out.filePath(u"printed.pdf"_s);
    // Prints the pages already prepared, so the same result serves the exports, the print and the
    // preview.
    EXPECT_TRUE(PrintPreparedReport(report.Prepared(), options));
    EXPECT_GT(QFileInfo(options.outputFileName).size(), 0);

    TReportPreviewForm preview(&report);
    preview.resize(900, 1000);
    preview.show();
    preview.ZoomToWholePage();
    EXPECT_EQ(preview.PageCount(), 1);
    saveScreenshot(preview, u"report_preview_checkout"_s);
}

} // namespace

namespace {

// The memos of a prepared report whose text does not fit their box: a line wider than the box
// (a memo that does not wrap) or more lines than its height holds (one that does not
// stretch), as "memo: text".
QStringList clippedMemos(const TPreparedReport& aReport)
{
    // The image is never drawn on. It only gives the font metrics a resolution of 720 dpi, fine
    // enough that rounding to whole pixels hardly affects the widths.
    QImage device(1, 1, QImage::Format_RGB32);
    // Qt takes dots per metre: 720 / 0.0254 rounds to 28346.
    const int dpm = qRound(720 / 0.0254);
    device.setDotsPerMeterX(dpm);
    device.setDotsPerMeterY(dpm);
    // The boxes are in millimetres and the font metrics in pixels. At about 28.35 pixels per
    // millimetre, 10 mm of text width is about 283 pixels.
    const double pxPerMm = 720 / 25.4;
    QStringList out;
    for (const TPreparedPage& page : aReport.pages)
        for (const TPreparedObject& o : page.objects) {
            // Other kinds of object and memos without text have nothing to be cut.
            if (o.kind != TObjectKind::Memo || o.lines.isEmpty())
                continue;
            const TReportFont& f = aReport.fonts[size_t(o.font)];
            const QFontMetricsF fm(ReportPainter::font(f, f.size), &device);
            // The padding is taken off on both sides, leaving the width the text really has.
            const double width = (o.rect.width() - 2 * kMemoPaddingX) * pxPerMm;
            // The height is compared in millimetres with 0.05 to spare, the widths below in pixels
            // with 0.5 to spare, so rounding alone does not count as cut. One line that is too
            // wide is enough, and after that the remaining lines are not measured.
            bool clipped =
                o.lines.size() * o.lineHeight + 2 * kMemoPaddingY > o.rect.height() + 0.05;
            for (const QString& line : o.lines)
                clipped = clipped || fm.horizontalAdvance(line) > width + 0.5;
            if (clipped)
                out << o.name + u": "_s + o.text;
        }
    return out;
}

} // namespace

// Every receipt that heads its page with the shop prints the longest name of the demo chain,
// its address and phone whole; no text of the demo receipt is cut by its box.
TEST_F(ReportTemplates, TheLongestShopNameFitsEveryReceiptHeader)
{
    // The title, "悦心保健沐足会所", is two characters longer than the one in SetUp(), and the address one
    // digit longer.
    fillRows(modules.Cds().cdsShop, {{{u"F_ID"_s, u"001"_s},
                                      {u"F_NAME"_s, u"悦心总店"_s},
                                      {u"F_ADDRESS"_s, u"人民路188号"_s},
                                      {u"F_PHONE"_s, u"0755-88000000"_s},
                                      {u"F_TITLE"_s, u"悦心保健沐足会所"_s}}});
    int headed = 0;
    for (const QString& file :
         QDir(QStringLiteral(KIV_REPORT_TEMPLATES_DIR)).entryList(QDir::Files)) {
        SCOPED_TRACE(file.toStdString());
        TReport report;
        // The demo datasets are bound to every template, whether or not it uses them.
        receipt(report, file);
        // The missing memo is tested first, since the second half reads through the pointer. A
        // template that kept its own heading does not print the shop's title and is passed over.
        if (!report.FindMemo(u"MemoTitle") ||
            report.FindMemo(u"MemoTitle")->lines.value(0) != u"悦心保健沐足会所"_s)
            continue;
        // A template whose window binds datasets the demo receipt has not prints its header
        // over empty data bands.
        for (TReportPage& page : report.Template().pages)
            for (TReportBand& band : page.bands)
                if (!band.dataSet.isEmpty())
                    band.optional = true;
        // A failure to prepare skips the template instead of failing the test, so the count below
        // is what shows that enough of them were really measured.
        try {
            report.PrepareReport();
        } catch (const std::exception&) {
            // The header reads a dataset only its window has.
            continue;
        }
        ++headed;
        // The names and texts are joined into one string and compared with the empty one, so a
        // failure lists every cut memo of that template.
        EXPECT_EQ(clippedMemos(report.Prepared()).join(u'\n').toStdString(), "");
    }
    // Without this the test would pass even if every template had been skipped in the loop.
    EXPECT_GE(headed, 2) << "the checkout receipts at least";
}
