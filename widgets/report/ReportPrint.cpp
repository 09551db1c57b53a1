/*
 * Turns a prepared report into a print job or a PDF file. PrintReport and the handler that
 * InstallReportOutput registers both make sure pages exist, then go through PrintPreparedReport,
 * which picks the target and settles the copy count before RenderReport paints. Pages must be
 * prepared before either of the last two is called, since an empty report yields no output. A
 * painter that cannot start raises EReportError, which passes through to the caller.
 */
#include "ReportPrint.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "ReportPreviewFrm.h"
#include "WindowServices.h"
#include "report/ReportOutput.h"
#include "report/ReportPainter.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

using namespace Qt::StringLiterals;

namespace {

QPageLayout layoutOf(const TPreparedPage& page)
{
    // The orientation stays Portrait because the width and height already carry it: a 297 x 210 mm
    // page is laid out 297 wide. ExactMatch keeps a size that is merely close to a standard one
    // from being snapped to it.
    return QPageLayout(
        QPageSize(page.size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF());
}

// The station's own default printer ("打印机设置", System.ini [Printer] "Default"): the print
// of a job that names no printer goes there when it is installed, the desktop's default
// otherwise. The desktop's setting is never changed by the program.
QString stationDefaultPrinter()
{
    const QString folder = windowServices().programFolder ? windowServices().programFolder()
                                                          : TAppInfo::ExecutableFolder();
    return TAppInfo(folder).DefaultPrinter().trimmed();
}

} // namespace

QStringList ReportPrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

void RenderReport(const TPreparedReport& aReport, QPrinter& aPrinter, int aCopies)
{
    if (aReport.isEmpty())
        return;
    // Puts the painter's origin at the paper's corner instead of the printable area's, so page
    // positions count from the sheet edge.
    aPrinter.setFullPage(true);
    // The first page's layout must be set before painter.begin, which starts that page; later
    // layouts are set just before newPage.
    aPrinter.setPageLayout(layoutOf(aReport.pages.front()));
    // Copies the driver cannot make are painted, collated, into the same job.
    int painted = 1;
    if (aPrinter.supportsMultipleCopies()) {
        aPrinter.setCopyCount(qMax(1, aCopies));
        aPrinter.setCollateCopies(true);
    } else {
        aPrinter.setCopyCount(1);
        painted = qMax(1, aCopies);
    }
    QPainter painter;
    if (!painter.begin(&aPrinter))
        throw EReportError(u"无法打印到打印机: %1"_s.arg(aPrinter.printerName()));
    // Dots per inch to dots per millimetre: at 600 dpi this is about 23.62, so 10 mm spans some
    // 236 dots.
    const double pxPerMm = aPrinter.resolution() / 25.4;
    bool first = true;
    // With painted = 2 and three pages the order is 1 2 3 1 2 3. newPage runs five times, skipped
    // only before the very first page, where it would eject a blank sheet.
    for (int copy = 0; copy < painted; ++copy) {
        for (const TPreparedPage& page : aReport.pages) {
            if (!first) {
                aPrinter.setPageLayout(layoutOf(page));
                aPrinter.newPage();
            }
            first = false;
            ReportPainter::paintPage(painter, aReport, page, pxPerMm);
        }
    }
    painter.end();
}

bool PrintPreparedReport(const TPreparedReport& aReport, const TReportPrintOptions& aOptions,
                         QWidget* aParent)
{
    if (aReport.isEmpty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    // A file name takes precedence: printerName is then ignored and no installed printer is
    // needed.
    if (!aOptions.outputFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(aOptions.outputFileName);
    } else {
        const QStringList names = ReportPrinterNames();
        if (!aOptions.printerName.isEmpty()) {
            if (!names.contains(aOptions.printerName)) {
                MsgBox(u"打印机:"_s + aOptions.printerName + u" 不存在!"_s, msgBoxCaption(),
                       MB::ICONINFORMATION);
                return false;
            }
            printer.setPrinterName(aOptions.printerName);
        } else if (const QString station = stationDefaultPrinter();
                   !station.isEmpty() && names.contains(station)) {
            // A station printer that is not installed is passed over silently, unlike a missing
            // printer the caller named.
            printer.setPrinterName(station);
        } else if (names.isEmpty() || QPrinterInfo::defaultPrinter().isNull()) {
            MsgBox(u"没有找到打印机, 请先安装打印机!"_s, msgBoxCaption(), MB::ICONINFORMATION);
            return false;
        }
    }
    printer.setDocName(aReport.name);
    printer.setCopyCount(qMax(1, aOptions.copies));
    int copies = qMax(1, aOptions.copies);
    if (aOptions.showDialog) {
        QPrintDialog dialog(&printer, aParent);
        dialog.setWindowTitle(u"打印"_s);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The user may have changed the count in the dialog, and RenderReport sets the printer's
        // count again from its argument.
        copies = printer.copyCount();
    }
    RenderReport(aReport, printer, copies);
    return true;
}

bool PrintReport(TReport& aReport, const TReportPrintOptions& aOptions, QWidget* aParent)
{
    if (!aReport.IsPrepared())
        aReport.PrepareReport();
    return PrintPreparedReport(aReport.Prepared(), aOptions, aParent);
}

void PrepareReportWithProgress(TReport& aReport, QWidget* aParent)
{
    QProgressDialog progress(u"正在生成报表, 请稍候..."_s, u"取消"_s, 0, 0, aParent);
    progress.setWindowTitle(msgBoxCaption());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    aReport.PrepareReport([&](int aPages, int aRows) {
        progress.setLabelText(u"正在生成报表, 第 %1 页, 已处理 %2 行..."_s.arg(aPages).arg(aRows));
        progress.setValue(0);
        // Lets a click on the cancel button be handled while preparation keeps this thread busy,
        // so wasCanceled below can see it.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
}

void InstallReportOutput()
{
    TReportOutput::SetOutput([](TReport& aReport, const TReportJob& aJob) {
        if (aJob.preview) {
            ShowReportPreview(aReport);
            return true;
        }
        // With progress the report is prepared anew even if it already has pages; without it,
        // existing pages are reused.
        if (aJob.showProgress)
            PrepareReportWithProgress(aReport);
        else if (!aReport.IsPrepared())
            aReport.PrepareReport();
        TReportPrintOptions options;
        // An unknown name is left empty, so PrintPreparedReport falls back to a default instead of
        // showing its message and returning false.
        if (ReportPrinterNames().contains(aJob.printerName))
            options.printerName = aJob.printerName;
        options.copies = qMax(1, aJob.copies);
        options.showDialog = aJob.showDialog;
        return PrintPreparedReport(aReport.Prepared(), options);
    });
}
