/*
 * Exports one prepared report of grouped payments to PDF, XLSX, CSV and HTML and looks for the
 * expected texts and amounts in the files. The fixture builds dataset, report and temporary folder
 * anew for each test, so the tests share no state. PDF and XLSX are read back with command line
 * tools, and their tests are skipped where the tool is missing; CSV and HTML are read directly.
 */
#include "ReportTestUtil.h"

#include "report/ReportExport.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The groups fixture: money in tenths, group sums, a numeric column.
class ReportExports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pay = makeDataSet(u"F_SHOPID S10, F_TYPE S20, F_ID S20, F_MONEY N15.2"_s);
        // The last value is a Currency in ten-thousandths: 1000 is 0.1 and 12345000 is 1234.5. The
        // rows are in order of shop and type, so the members of a group are neighbours.
        const std::tuple<const char16_t*, const char16_t*, const char16_t*, qint64> rows[] = {
            {u"001", u"现金", u"P1", 1000},
            {u"001", u"现金", u"P2", 2000},
            {u"002", u"银行卡", u"P3", 12345000}};
        for (const auto& [shop, type, id, raw] : rows)
            appendRow(*pay, {{u"F_SHOPID", shop},
                             {u"F_TYPE", type},
                             {u"F_ID", id},
                             {u"F_MONEY", Currency::fromRaw(raw)}});
        report.LoadFromFile(reportFixture(u"groups.frf"_s));
        report.BindDataSet(u"frPay"_s, pay.get());
        report.PrepareReport();
        ASSERT_TRUE(dir.isValid());
    }

    // Owns the dataset; the report is handed a plain pointer to it. Being declared before report,
    // pay is destroyed after it.
    std::unique_ptr<TClientDataSet> pay;
    TReport report;
    QTemporaryDir dir;
};

TEST_F(ReportExports, PdfHoldsTheTextsOfThePages)
{
    const QString pdf = dir.filePath(u"groups.pdf"_s);
    ReportExport::toPdf(report.Prepared(), pdf);
    // Comes ahead of the skip, so a machine without pdftotext still checks that a file was
    // written.
    ASSERT_TRUE(QFileInfo(pdf).size() > 0);
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The "-" makes pdftotext print to standard output instead of a file.
    const QString text = runTool(pdftotext, {pdf, u"-"_s});
    // 0.1 + 0.2 gives the subtotal 0.3 of two payments, and 0.3 + 1234.5 gives the total 1234.8.
    for (const QString& expected :
         {u"门店 001"_s, u"现金小计 0.3 (2笔)"_s, u"门店002合计 1234.5"_s, u"总计 1234.8"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
}

TEST_F(ReportExports, XlsxKeepsTextsAndNumbersInRowsAndColumns)
{
    const QString xlsx = dir.filePath(u"groups.xlsx"_s);
    ReportExport::toXlsx(report.Prepared(), xlsx);
    const QString unzip = QStandardPaths::findExecutable(u"unzip"_s);
    if (unzip.isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    // An xlsx file is a zip archive. Shared texts stand in sharedStrings.xml and are referred to
    // by index, while numbers stand in the sheet itself, so the two parts are searched separately.
    const QString strings = runTool(unzip, {u"-p"_s, xlsx, u"xl/sharedStrings.xml"_s});
    const QString sheet = runTool(unzip, {u"-p"_s, xlsx, u"xl/worksheets/sheet1.xml"_s});
    EXPECT_TRUE(strings.contains(u"门店 001"_s)) << strings.toStdString();
    EXPECT_TRUE(strings.contains(u"现金小计 0.3 (2笔)"_s));
    // The payment amounts stay numbers: 0.1, 0.2 and 1234.5 in the amount column.
    EXPECT_TRUE(sheet.contains(u"<v>0.1</v>"_s)) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(u"<v>1234.5</v>"_s));
}

TEST_F(ReportExports, CsvAndHtmlCarryTheSameTexts)
{
    const QString csv = dir.filePath(u"groups.csv"_s);
    const QString html = dir.filePath(u"groups.html"_s);
    ReportExport::toCsv(report.Prepared(), csv);
    ReportExport::toHtml(report.Prepared(), html);
    QFile csvFile(csv);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csvFile.peek(3) == QByteArray("\xEF\xBB\xBF")); // so that Excel reads UTF-8
    const QString csvText = readUtf8(csv);
    // The id and its amount are neighbouring columns, and the line ends with CR LF.
    EXPECT_TRUE(csvText.contains(u",P1,0.1\r\n"_s)) << csvText.toStdString();
    EXPECT_TRUE(csvText.contains(u"门店 002"_s));
    const QString htmlText = readUtf8(html);
    EXPECT_TRUE(htmlText.contains(u"总计 1234.8"_s));
    EXPECT_TRUE(htmlText.contains(u"class=\"page\""_s));
}

TEST_F(ReportExports, FormatFollowsTheExtensionAndUnwritableFilesRaise)
{
    ReportExport::Format f{};
    // The ending decides, in upper or lower case alike, and htm counts as HTML. An unknown ending
    // gives false.
    EXPECT_TRUE(ReportExport::formatFromFileName(u"a.XLSX"_s, f));
    EXPECT_EQ(f, ReportExport::Format::Xlsx);
    EXPECT_TRUE(ReportExport::formatFromFileName(u"a.htm"_s, f));
    EXPECT_EQ(f, ReportExport::Format::Html);
    EXPECT_FALSE(ReportExport::formatFromFileName(u"a.doc"_s, f));
    // The parent folder is missing, so opening fails whatever rights the user has; a read-only
    // file could still be written by root.
    const QString bad = dir.filePath(u"no/such/folder/x"_s);
    for (auto format : {ReportExport::Format::Pdf, ReportExport::Format::Xlsx,
                        ReportExport::Format::Csv, ReportExport::Format::Html})
        EXPECT_THROW(ReportExport::toFile(report.Prepared(), bad, format), EReportError);
}

} // namespace
