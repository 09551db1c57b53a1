/*
 * Drives the preview window and the print functions over a small report prepared anew for each
 * test. The fixture fills a dataset, loads a template from inline XML, binds the two and prepares
 * the pages; the tests then open a window on that report or print it directly. Messages land in
 * the recording box, where the tests read their text. Expected page numbers depend on the row
 * count and band heights set in the fixture.
 */
#include "MessageBox.h"
#include "dataset/ClientDataSet.h"
#include "report/ReportPreviewFrm.h"
#include "report/ReportPrint.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Forty lines on short pages: four pages to walk through.
class ReportPreview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The memos below read these two fields by name, F_NAME as text and F_MONEY as currency.
        rows.AddFields(parseFieldDefs(u"F_NAME S40, F_MONEY N15.2"_s));
        rows.CreateDataSet();
        for (int i = 1; i <= 40; ++i) {
            rows.Append();
            rows.FieldByName(u"F_NAME")->SetAsString(u"流水%1"_s.arg(i));
            rows.FieldByName(u"F_MONEY")->SetAsCurrency(Currency(i));
            rows.Post();
        }
        // The heights decide the paging: 40 rows on four pages, with row 33 on the last, means ten
        // rows to a full page. The header prints the page number, which gives the search test a
        // text that differs from page to page.
        report.LoadFromXml(
            u"<report name=\"流水\"><page paper=\"A5\" height=\"80\">"
            "<band kind=\"pageHeader\" height=\"6\"><memo name=\"Head\" width=\"128\">"
            "<text>流水 第[Page]页</text></memo></band>"
            "<band kind=\"masterData\" name=\"Rows\" dataset=\"frRows\" height=\"5\">"
            "<memo name=\"RowName\" width=\"90\"><text>[F_NAME]</text></memo>"
            "<memo name=\"RowMoney\" left=\"90\" width=\"38\" "
            "align=\"right\"><text>[F_MONEY]</text>"
            "</memo></band></page></report>"_s.toUtf8(),
            u"流水.frf"_s);
        // The name has to equal the dataset attribute of the masterData band, and the binding must
        // be in place before PrepareReport() walks the rows.
        report.BindDataSet(u"frRows"_s, &rows);
        report.PrepareReport();
        // The tests rely on four pages, so a changed layout stops here instead of failing later in
        // a less obvious way.
        ASSERT_EQ(report.Prepared().pages.size(), 4u);
    }

    // Keys reach the window's shortcuts only while it is the active one.
    static void showActive(QWidget& form)
    {
        // A window has to be shown before it can be activated, and activation arrives later from
        // the window system, hence the wait.
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Declared before the report that holds its binding, so it is destroyed after it.
    TClientDataSet rows;
    TReport report;
    RecordingMessageBox box;
};

TEST_F(ReportPreview, PagesTurnWithButtonsAndKeys)
{
    TReportPreviewForm form(&report);
    showActive(form);
    auto* label = form.findChild<QLabel*>(u"lblPage"_s);
    // The label counts pages from 1 while PageIndex() counts from 0, so "4/4" goes with index 3.
    EXPECT_EQ(label->text(), u"第 1/4 页"_s);
    EXPECT_FALSE(form.findChild<QToolButton*>(u"btnPrior"_s)->isEnabled());
    form.findChild<QToolButton*>(u"btnNext"_s)->click();
    EXPECT_EQ(form.PageIndex(), 1);
    form.findChild<QToolButton*>(u"btnLast"_s)->click();
    EXPECT_EQ(label->text(), u"第 4/4 页"_s);
    EXPECT_FALSE(form.findChild<QToolButton*>(u"btnNext"_s)->isEnabled());
    QTest::keyClick(&form, Qt::Key_PageUp);
    EXPECT_EQ(form.PageIndex(), 2);
    // Starting from index 2, the first key reaches the last page and the second must stay there
    // instead of running past the end.
    QTest::keyClick(&form, Qt::Key_PageDown);
    QTest::keyClick(&form, Qt::Key_PageDown);
    EXPECT_EQ(form.PageIndex(), 3);
    form.findChild<QToolButton*>(u"btnFirst"_s)->click();
    EXPECT_EQ(form.PageIndex(), 0);
}

TEST_F(ReportPreview, ZoomByPercentPageWidthAndWholePage)
{
    TReportPreviewForm form(&report);
    // The low, wide shape matters: height limits the whole-page zoom, which therefore comes out
    // below the page-width zoom.
    form.resize(900, 320);
    form.show();
    form.SetZoomPercent(150);
    EXPECT_EQ(form.ZoomPercent(), 150);
    EXPECT_EQ(form.findChild<QComboBox*>(u"cbZoom"_s)->currentText(), u"150%"_s);
    form.ZoomToPageWidth();
    const int width = form.ZoomPercent();
    form.ZoomToWholePage();
    const int whole = form.ZoomPercent();
    // In a low window the whole page is smaller than the page at full width.
    EXPECT_GT(width, whole);
    auto* view = form.findChild<QWidget*>(u"pageView"_s);
    form.SetZoomPercent(100);
    const int at100 = view->width();
    form.SetZoomPercent(200);
    // 24 pixels of the view's width are fixed and do not scale. A view 584 wide at 100% holds 560
    // of page, so 200% should give 1120 + 24 = 1144; the tolerance of 2 allows for rounding.
    EXPECT_NEAR(view->width() - 24, 2 * (at100 - 24), 2);
}

TEST_F(ReportPreview, FindGoesToThePageOfTheTextAndRoundsAgain)
{
    TReportPreviewForm form(&report);
    showActive(form);
    // The find shortcut is what brings up the edit, and Return in it starts the search.
    QTest::keySequence(&form, QKeySequence::Find);
    auto* edit = form.findChild<QLineEdit*>(u"edtFind"_s);
    EXPECT_TRUE(edit->isVisible());
    edit->setText(u"流水33"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(form.PageIndex(), 3);
    // The search starts from the last page, and this text is in the header of the first one, so it
    // is found only by going round past the end.
    EXPECT_TRUE(form.FindNext(u"第1页"_s));
    EXPECT_EQ(form.PageIndex(), 0);
    EXPECT_FALSE(form.FindNext(u"没有这行"_s));
    EXPECT_EQ(box.lastText(), u"没有找到\"没有这行\"!"_s);
}

TEST_F(ReportPreview, ExportsWriteTheChosenFormat)
{
    TReportPreviewForm form(&report);
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(u"流水.xlsx"_s);
    EXPECT_TRUE(form.ExportTo(ReportExport::Format::Xlsx, xlsx));
    EXPECT_GT(QFileInfo(xlsx).size(), 0);
    // The folder no/dir does not exist, so the file cannot be opened. The export must return false
    // and tell the user, not throw.
    EXPECT_FALSE(form.ExportTo(ReportExport::Format::Csv, dir.filePath(u"no/dir/x.csv"_s)));
    EXPECT_TRUE(box.lastText().startsWith(u"无法写入文件"_s)) << box.lastText().toStdString();
}

TEST_F(ReportPreview, PrintingToAPdfPrinterIsOneJobWithAllCopies)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"printed.pdf"_s);
    TReportPrintOptions options;
    // An output file name sends the job to a PDF, so this test needs no installed printer.
    options.outputFileName = pdf;
    options.copies = 2;
    ASSERT_TRUE(PrintReport(report, options));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // One document holding both copies of the four pages.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 8);
    EXPECT_TRUE(box.shown().isEmpty());
}

TEST_F(ReportPreview, MissingPrinterIsNamedAndNothingPrints)
{
    TReportPrintOptions options;
    options.printerName = u"没有这台打印机"_s;
    EXPECT_FALSE(PrintReport(report, options));
    EXPECT_EQ(box.lastText(), u"打印机:没有这台打印机 不存在!"_s);
    // This branch runs only on a machine without printers; elsewhere the call would send a real
    // job to the default one.
    if (ReportPrinterNames().isEmpty()) {
        EXPECT_FALSE(PrintReport(report, TReportPrintOptions()));
        EXPECT_EQ(box.lastText(), u"没有找到打印机, 请先安装打印机!"_s);
    }
    // A report that was never prepared has no pages, and printing it must be refused.
    TReport empty;
    EXPECT_FALSE(PrintPreparedReport(empty.Prepared(), TReportPrintOptions()));
}

TEST_F(ReportPreview, EscapeClosesTheWindow)
{
    TReportPreviewForm form(&report);
    showActive(form);
    QTest::keyClick(&form, Qt::Key_Escape);
    // The form lives on the stack and is read after closing, so Escape may hide it but must not
    // delete it.
    EXPECT_FALSE(form.isVisible());
}

} // namespace
