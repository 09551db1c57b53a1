/*
 * Loads small report templates, most as inline XML and some from fixture files, binds datasets
 * under the names the bands use, prepares the pages and checks them through dump(), sizes and
 * object positions. The usual path is LoadFromXml or LoadFromFile, BindDataSet, PrepareReport,
 * then Prepared(). Binding may come before or after loading, but a band that is not optional needs
 * its dataset by the time of preparing. A refused template raises EReportError and a cancelled run
 * EAbort; after either, IsPrepared() is false.
 */
#include "ReportTestUtil.h"

#include "report/ReportExport.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPicture>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Wraps bands in a one-page report, so that a test spells out just the part it is about.
// pageAttributes replaces the A5 default as a whole, as the roll paper test does.
QByteArray page(const QString& bands, const QString& pageAttributes = u"paper=\"A5\""_s)
{
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report name=\"t\">\n<page "_s +
            pageAttributes + u">\n"_s + bands + u"</page>\n</report>\n"_s)
        .toUtf8();
}

// Prints one line of height 5 per record of the dataset bound as frRows; the bare [F_NAME] is
// taken from the record being printed.
const QString kRowsBand =
    u"<band kind=\"masterData\" name=\"Rows\" dataset=\"frRows\" height=\"5\">"
    "<memo name=\"RowName\" width=\"40\"><text>[F_NAME]</text></memo></band>"_s;

// Bad templates: every one is refused with a message that names the template
// and the place, and leaves nothing prepared that could be printed.
TEST(ReportEngine, BadTemplatesNameTemplateAndObject)
{
    // xml must be refused with a message that contains each string of mustName; what just labels
    // the case in the test output.
    struct Case
    {
        const char* what;
        QByteArray xml;
        QStringList mustName;
    };
    const QString shown = u"Report/Bad.frf"_s;
    // UnknownElement also uses a dataset x that is not bound, yet its message has to be about the
    // label element: reading the template comes before looking up its datasets.
    // GroupFooterWithoutHeader and AggregateOutsideFooter include kRowsBand, so that the report
    // has a valid data band and the fault lies in the other band.
    const Case cases[] = {
        {"BrokenXml", "<report><page></report>", {shown, u"第1行"_s}},
        {"NotOurFormat", "{\"report\": 1}", {shown}},
        {"UnknownElement",
         page(u"<band kind=\"masterData\" dataset=\"x\"><label/></band>"_s),
         {shown, u"<label>"_s}},
        {"UnknownAttribute",
         page(u"<band kind=\"reportTitle\" colour=\"red\"/>"_s),
         {shown, u"colour"_s}},
        {"BadNumber", page(u"<band kind=\"reportTitle\" height=\"abc\"/>"_s), {shown, u"height"_s}},
        {"DataBandWithoutDataSet",
         page(u"<band kind=\"masterData\" name=\"M1\"/>"_s),
         {shown, u"M1"_s}},
        {"GroupFooterWithoutHeader",
         page(kRowsBand + u"<band kind=\"groupFooter\" name=\"GF\"/>"_s),
         {shown, u"GF"_s}},
        {"DetailWithoutMaster",
         page(u"<band kind=\"detailData\" name=\"D1\" dataset=\"frRows\"/>"_s),
         {shown, u"D1"_s}},
        {"UnknownDataSet",
         page(u"<band kind=\"masterData\" name=\"Lines\" dataset=\"frNowhere\"/>"_s),
         {shown, u"Lines"_s, u"frNowhere"_s}},
        {"BadExpression",
         page(u"<band kind=\"reportTitle\"><memo name=\"MemoSum\"><text>合计 [SUM(F_MONEY]</text>"
              "</memo></band>"_s),
         {shown, u"MemoSum"_s, u"SUM(F_MONEY"_s}},
        {"UnknownField",
         page(u"<band kind=\"reportTitle\"><memo name=\"MemoID\"><text>[frRows.F_NOPE]</text>"
              "</memo></band>"_s),
         {shown, u"MemoID"_s, u"F_NOPE"_s}},
        {"UnknownName",
         page(u"<band kind=\"reportTitle\"><memo name=\"MemoX\"><text>[未设置的变量]</text>"
              "</memo></band>"_s),
         {shown, u"MemoX"_s, u"未设置的变量"_s}},
        {"AggregateOutsideFooter",
         page(u"<band kind=\"reportTitle\"><memo name=\"MemoAgg\"><text>[COUNT()]</text>"
              "</memo></band>"_s +
              kRowsBand),
         {shown, u"MemoAgg"_s}},
        {"EvaluationError",
         page(u"<band kind=\"reportTitle\"><memo name=\"MemoDiv\"><text>[1 / 0]</text>"
              "</memo></band>"_s),
         {shown, u"MemoDiv"_s, u"除数为零"_s}},
        {"BadBarcodeData",
         page(u"<band kind=\"reportTitle\"><barcode name=\"Ean\" type=\"ean13\" data=\"ABC\"/>"
              "</band>"_s),
         {shown, u"Ean"_s}},
    };
    // With frRows bound to a real row, a case such as UnknownField gets past the dataset lookup
    // and fails on F_NOPE itself.
    auto rows = makeDataSet(u"F_NAME S20"_s);
    appendRow(*rows, {{u"F_NAME", u"a"}});
    for (const Case& c : cases) {
        TReport report;
        report.BindDataSet(u"frRows"_s, rows.get());
        try {
            // A mistake may show on loading or not before preparing, so both calls sit in the try
            // block. ADD_FAILURE records a template that passes and lets the loop go on with the
            // next case.
            report.LoadFromXml(c.xml, shown);
            report.PrepareReport();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EReportError& e) {
            for (const QString& part : c.mustName)
                EXPECT_TRUE(e.message().contains(part))
                    << c.what << ": " << e.message().toStdString();
        }
        EXPECT_FALSE(report.IsPrepared()) << c.what;
    }
}

TEST(ReportEngine, MissingFileIsNamedAndKeepsTheOldTemplateOut)
{
    TReport report;
    try {
        report.LoadFromFile(u"Report/NoSuchReport.frf"_s);
        FAIL() << "no error";
    } catch (const EReportError& e) {
        // The whole message is compared, so the path has to appear just as it was passed in.
        EXPECT_EQ(e.message(), u"报表模板文件不存在: Report/NoSuchReport.frf"_s);
    }
    EXPECT_FALSE(report.IsPrepared());
}

TEST(ReportEngine, PreparingPutsCursorsBackAndRespectsFilters)
{
    auto rows = makeDataSet(u"F_NAME S20, F_SHOW I"_s);
    // F_SHOW is 1 for odd i, so the filter leaves r1, r3 and r5. First() and Next() then put the
    // cursor on r3, a place in the middle that preparing has to come back to.
    for (int i = 1; i <= 6; ++i)
        appendRow(*rows, {{u"F_NAME", u"r%1"_s.arg(i)}, {u"F_SHOW", i % 2}});
    rows->SetFilter(u"F_SHOW = 1"_s);
    rows->SetFiltered(true);
    rows->First();
    rows->Next();
    int notified = 0;
    rows->AddDataListener([&](TClientDataSet&) { ++notified; });
    TReport report;
    report.LoadFromXml(page(kRowsBand), u"t"_s);
    report.BindDataSet(u"frRows"_s, rows.get());
    report.PrepareReport();
    EXPECT_EQ(rows->FieldByName(u"F_NAME")->AsString(), u"r3"_s);
    // r5 lies after the starting cursor and must be printed, while r2 is hidden by the filter. The
    // quotes in the pattern make it match a whole text in the dump.
    EXPECT_TRUE(report.Prepared().dump().contains(u"\"r5\""_s));
    EXPECT_FALSE(report.Prepared().dump().contains(u"\"r2\""_s));
    // The grids over the dataset hear of the walk once at most, not per row.
    EXPECT_LE(notified, 1);
}

TEST(ReportEngine, RollPaperGrowsWithItsLines)
{
    auto rows = makeDataSet(u"F_NAME S20"_s);
    TReport report;
    report.LoadFromXml(
        page(u"<band kind=\"reportTitle\" height=\"10\"/>"_s + kRowsBand, u"paper=\"roll80\""_s),
        u"t"_s);
    report.BindDataSet(u"frRows"_s, rows.get());
    // Refills the bound dataset and prepares the same report again. The binding outlasts
    // EmptyDataSet(), and each run replaces the pages of the one before.
    auto heightWith = [&](int lines) {
        rows->EmptyDataSet();
        for (int i = 0; i < lines; ++i)
            appendRow(*rows, {{u"F_NAME", u"x"}});
        report.PrepareReport();
        // Roll paper gets longer instead of breaking, so 3 and 10 lines both stay on one page.
        EXPECT_EQ(report.Prepared().pages.size(), 1u);
        return report.Prepared().pages[0].size.height();
    };
    const double three = heightWith(3);
    const double ten = heightWith(10);
    // Margins 2 + title 10 + 3 rows of 5 + margin 2.
    EXPECT_DOUBLE_EQ(three, 29.0);
    // Ten rows give 2 + 10 + 50 + 2 = 64, which is 35 more than the 29 for three rows.
    EXPECT_DOUBLE_EQ(ten - three, 7 * 5.0);
    EXPECT_DOUBLE_EQ(report.Prepared().pages[0].size.width(), 80.0);
}

TEST(ReportEngine, SavedTemplateReadsBackToTheSameReport)
{
    TReport report;
    report.LoadFromFile(reportFixture(u"bands.frf"_s));
    QTemporaryDir dir;
    const QString copy = dir.filePath(u"copy.frf"_s);
    report.SaveToFile(copy);
    TReport again;
    again.LoadFromFile(copy);
    // Comparing the written form covers whatever write() puts out without listing properties. The
    // band count below rules out two results that are equal because both are empty.
    EXPECT_EQ(ReportFile::write(again.Template()), ReportFile::write(report.Template()));
    EXPECT_EQ(again.Template().pages[0].bands.size(), 7u);
}

TEST(ReportEngine, MemosAndVariablesAreSetByName)
{
    TReport report;
    report.LoadFromXml(page(u"<band kind=\"reportTitle\" height=\"10\">"
                            "<memo name=\"MemoTitle\"><text>旧标题</text><text>第二行</text></memo>"
                            "<memo name=\"MemoEmpty\"/><picture name=\"Picture\"/></band>"_s),
                       u"t"_s);
    // Names match regardless of case. Just the first line is replaced, so 第二行 stays below 总店*.
    EXPECT_TRUE(report.SetMemoFirstLine(u"memotitle", u"总店*"_s));
    // A memo without lines gets its first one. A missing name or an object of another kind gives
    // false, not an exception.
    EXPECT_TRUE(report.SetMemoFirstLine(u"MemoEmpty", u"新"_s));
    EXPECT_FALSE(report.SetMemoFirstLine(u"MemoNone", u"x"_s));
    EXPECT_FALSE(report.SetMemoFirstLine(u"Picture", u"x"_s));
    EXPECT_EQ(report.FindMemo(u"MemoTitle")->lines, (QStringList{u"总店*"_s, u"第二行"_s}));
    TReportPicture chart;
    chart.image = QImage(20, 10, QImage::Format_RGB32);
    EXPECT_TRUE(report.SetPicture(u"Picture", chart));
    EXPECT_FALSE(report.SetPicture(u"MemoTitle", chart));
    report.SetVariable(u"现金"_s, u"12.5"_s);
    // Global variables belong to the class, not to this report, so they are cleared below before
    // another test in the process can see them. Variable() finds them as well, again regardless of
    // case.
    TReport::SetGlobalVariable(u"LastSynDateTime"_s, TReportValue::fromText(u"2025-03-08"_s));
    EXPECT_EQ(report.Variable(u"现金"_s).toText(), u"12.5"_s);
    EXPECT_EQ(report.Variable(u"lastsyndatetime"_s).toText(), u"2025-03-08"_s);
    TReport::ClearGlobalVariables();
    report.PrepareReport();
    EXPECT_TRUE(report.Prepared().dump().contains(u"picture Picture"_s));
}

TEST(ReportEngine, FindWalksThroughMemosOfAllPages)
{
    TReport report;
    report.LoadFromFile(reportFixture(u"pagebreak.frf"_s));
    auto rows = makeDataSet(u"F_NAME S40, F_MONEY N15.2"_s);
    // 17 rows fill at least three pages of this fixture, which puts the text of the last row on
    // the final page.
    for (int i = 1; i <= 17; ++i)
        appendRow(*rows, {{u"F_NAME", u"流水%1"_s.arg(i)}, {u"F_MONEY", Currency(i)}});
    report.BindDataSet(u"frRows"_s, rows.get());
    report.PrepareReport();
    const TPreparedReport& prepared = report.Prepared();
    ASSERT_GT(prepared.pages.size(), 2u);
    // find() returns a page index and an index into the objects of that page, both counted from 0.
    const auto first = prepared.find(u"流水17"_s);
    ASSERT_EQ(first.page, int(prepared.pages.size()) - 1);
    EXPECT_EQ(prepared.pages[size_t(first.page)].objects[size_t(first.object)].text, u"流水17"_s);
    // Given an earlier hit, the search goes on behind it and does not wrap around. 流水17 occurs
    // once, so the second search ends with page -1, the sign for not found.
    EXPECT_EQ(prepared.find(u"流水17"_s, first).page, -1);
    const auto header = prepared.find(u"流水 第2页"_s);
    EXPECT_EQ(header.page, 1);
}

TEST(ReportEngine, CancelledPreparationLeavesNoPages)
{
    TReport report;
    report.LoadFromXml(page(kRowsBand), u"t"_s);
    auto rows = makeDataSet(u"F_NAME S20"_s);
    for (int i = 0; i < 500; ++i)
        appendRow(*rows, {{u"F_NAME", u"x"}});
    report.BindDataSet(u"frRows"_s, rows.get());
    int calls = 0;
    // The second argument is the number of rows so far. Returning false stops the run, here from
    // 200 of the 500 rows on, and the stop surfaces as EAbort instead of EReportError.
    EXPECT_THROW(report.PrepareReport([&](int, int aRows) {
        ++calls;
        return aRows < 200;
    }),
                 EAbort);
    // More than one call means the callback agreed to go on at least once, so the run was already
    // under way when it was stopped.
    EXPECT_GT(calls, 1);
    EXPECT_FALSE(report.IsPrepared());
}

} // namespace

namespace {

TEST(ReportEngine, OptionalDataBandWithoutItsDataSetPrintsNothing)
{
    TReport report;
    // frGifts is not bound. For a plain masterData band that is an error, as with frNowhere in the
    // table of bad templates; optional="true" turns it into no output, and the header of the band
    // goes with it. The summary band still prints.
    report.LoadFromXml(page(u"<band kind=\"masterHeader\" height=\"5\"><memo name=\"Cap\">"
                            "<text>赠送项目</text></memo></band>"
                            "<band kind=\"masterData\" name=\"Gifts\" dataset=\"frGifts\" "
                            "optional=\"true\" height=\"5\"><memo name=\"Gift\">"
                            "<text>[F_GOODSNAME]</text></memo></band>"
                            "<band kind=\"reportSummary\" height=\"5\"><memo name=\"End\">"
                            "<text>完</text></memo></band>"_s),
                       u"t"_s);
    report.PrepareReport();
    const QString dump = report.Prepared().dump();
    EXPECT_FALSE(dump.contains(u"赠送项目"_s));
    EXPECT_TRUE(dump.contains(u"\"完\""_s));
}

TEST(ReportEngine, ObjectsBelowAStretchedMemoMoveDown)
{
    TReport report;
    report.LoadFromXml(
        page(u"<band kind=\"reportTitle\" height=\"12\">"
             "<memo name=\"Address\" width=\"20\" height=\"5\" stretch=\"true\">"
             "<text>人民路八十八号沐足会所一楼大厅东侧</text></memo>"
             "<memo name=\"Beside\" left=\"30\" width=\"20\" height=\"5\"><text>旁边</text></memo>"
             "<memo name=\"Below\" top=\"6\" width=\"20\" height=\"5\"><text>下面</text></memo>"
             "</band>"_s),
        u"t"_s);
    report.PrepareReport();
    // Objects keep the order of the template: 0 is Address, 1 is Beside, 2 is Below.
    const TPreparedPage& p = report.Prepared().pages[0];
    const TPreparedObject& address = p.objects[0];
    // If the text did not wrap, growth could be 0 and the checks below would hold without any
    // stretching.
    ASSERT_GT(address.lines.size(), 1);
    // If Address grew from 5 to 15, growth would be 10: Below would start 6 + 10 = 16 under the
    // top of Address and the band would be 12 + 10 = 22 high. Beside starts level with Address,
    // not below it, so it stays where it is.
    const double growth = address.rect.height() - 5;
    EXPECT_DOUBLE_EQ(p.objects[1].rect.top(), address.rect.top());
    EXPECT_NEAR(p.objects[2].rect.top() - address.rect.top(), 6 + growth, 1e-9);
    EXPECT_NEAR(p.bands[0].height, 12 + growth, 1e-9);
}

} // namespace

namespace {

TEST(ReportEngine, ChartObjectTakesAWindowsDrawing)
{
    TReport report;
    report.LoadFromXml(page(u"<band kind=\"reportTitle\" height=\"60\">"
                            "<chart name=\"Chart1\" width=\"100\" height=\"50\"/></band>"_s),
                       u"CheckOutAnalysis.frf"_s);
    QPicture drawing;
    {
        // QPicture records the painter's calls. The block ends the painter, and with it the
        // recording, before the drawing is copied for the chart.
        QPainter p(&drawing);
        p.fillRect(QRect(0, 0, 300, 150), Qt::blue);
        p.drawText(10, 20, u"本期"_s);
    }
    TReportPicture chart;
    chart.drawing = std::make_shared<QPicture>(drawing);
    ASSERT_TRUE(report.SetPicture(u"Chart1", chart));
    report.PrepareReport();
    // The chart sets neither left nor top, so the 10.0 offsets come from the page.
    EXPECT_TRUE(report.Prepared().dump().contains(u"chart Chart1 10.0,10.0 100.0x50.0 picture"_s));
    QTemporaryDir dir;
    ReportExport::toPdf(report.Prepared(), dir.filePath(u"chart.pdf"_s));
    ReportExport::toHtml(report.Prepared(), dir.filePath(u"chart.html"_s));
    // The drawing is embedded in the HTML as PNG data, so the exported page needs no image file
    // beside it.
    EXPECT_TRUE(readUtf8(dir.filePath(u"chart.html"_s)).contains(u"data:image/png;base64,"_s));
    EXPECT_GT(QFileInfo(dir.filePath(u"chart.pdf"_s)).size(), 0);
}

// Template files are edited by people: whatever a mutated one holds, loading
// and preparing it either works or stops with EReportError.
TEST(ReportEngine, MutatedTemplatesLoadOrFailCleanly)
{
    QFile file(reportFixture(u"groups.frf"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray seed = file.readAll();
    // All rows share one shop, with 现金 twice and then 储值卡 three times. Equal values stand
    // together, which gives the groups of the template a place to break.
    auto pay = makeDataSet(u"F_SHOPID S10, F_TYPE S20, F_ID S20, F_MONEY N15.2"_s);
    for (int i = 0; i < 5; ++i)
        appendRow(*pay, {{u"F_SHOPID", u"001"},
                         {u"F_TYPE", i < 2 ? u"现金" : u"储值卡"},
                         {u"F_ID", u"P"},
                         {u"F_MONEY", Currency(i)}});
    // These fragments mean something to the XML reader, the band rules or the expression parser,
    // so the edits can reach beyond the first layer of checks.
    const QByteArray pieces[] = {"<",
                                 ">",
                                 "\"",
                                 "[",
                                 "]",
                                 "(",
                                 "'",
                                 "=",
                                 "band",
                                 "memo",
                                 "kind=\"detailData\"",
                                 "height=\"-1\"",
                                 "&amp;",
                                 "SUM(",
                                 "\n"};
    // The fixed seed yields the same 1500 templates in each run, so a failure can be repeated.
    QRandomGenerator random(7301);
    int prepared = 0;
    for (int round = 0; round < 1500; ++round) {
        QByteArray xml = seed;
        // Makes one to four edits, each cutting 1 to 12 bytes or inserting a piece. They work on
        // bytes, so a multi-byte character may also be split.
        for (int e = 1 + random.bounded(4); e > 0; --e) {
            const int pos = random.bounded(int(xml.size()));
            if (random.bounded(2) == 0)
                xml.remove(pos, 1 + random.bounded(12));
            else
                xml.insert(pos, pieces[random.bounded(int(std::size(pieces)))]);
        }
        TReport report;
        report.BindDataSet(u"frPay"_s, pay.get());
        try {
            // An exception of another type is not caught here and fails the test.
            report.LoadFromXml(xml, u"groups.frf"_s);
            report.PrepareReport();
            ++prepared;
        } catch (const EReportError& e) {
            EXPECT_TRUE(e.message().contains(u"groups.frf"_s)) << e.message().toStdString();
            EXPECT_FALSE(report.IsPrepared());
        }
    }
    // At least one template has to survive its edits, otherwise the loop would have covered
    // refusals alone.
    EXPECT_GT(prepared, 0);
}

} // namespace
