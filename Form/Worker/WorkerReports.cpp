/*
 * Prints a worker list either through a report template or, when the template file is absent, as a
 * preview of its grid. Print binds the caller's rows to the report, runs the caller's set-up,
 * hands over to the preview and then puts the row cursor back. The two hooks are shared state: a
 * set one takes the place of the matching preview window.
 */
#include "WorkerReports.h"

#include "Exception.h"
#include "MessageBox.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/GridExport.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>

using namespace Qt::StringLiterals;

std::function<void(TReport&)>& TWorkerReports::Preview()
{
    // Created at the first call and handed out by reference, so an assignment through Preview()
    // holds for later prints.
    static std::function<void(TReport&)> preview;
    return preview;
}

std::function<void(TDataSetGrid&)>& TWorkerReports::GridPreview()
{
    static std::function<void(TDataSetGrid&)> preview;
    return preview;
}

void PrintGridPreview(QWidget* aOwner, TDataSetGrid* aGrid)
{
    if (!aGrid)
        return;
    if (TWorkerReports::GridPreview()) {
        TWorkerReports::GridPreview()(*aGrid);
        return;
    }
    QPrinter printer;
    QPrintPreviewDialog preview(&printer, aOwner);
    // Read once, so each repaint the dialog asks for prints the same columns.
    const QList<int> columns = aGrid->visibleColumns();
    QObject::connect(
        &preview, &QPrintPreviewDialog::paintRequested, aOwner,
        [aGrid, columns](QPrinter* p) { GridExport::print(*aGrid->model(), columns, *p); });
    preview.exec();
}

bool TWorkerReports::Print(QWidget* aOwner, const QString& aTemplate, const QString& aDataSetName,
                           TClientDataSet& aRows, TDataSetGrid* aGrid,
                           const std::function<void(TReport&)>& aSetUp)
{
    const QString file = WorkerQueueQueryWidgets::ProgramFile(aTemplate);
    if (!QFileInfo::exists(file)) {
        if (aGrid)
            PrintGridPreview(aOwner, aGrid);
        return aGrid != nullptr;
    }
    // The report reads the rows from their first; the list keeps its place.
    const int place = aRows.RecNo();
    try {
        TReport report(u"frxReport1"_s);
        report.LoadFromFile(file);
        report.BindDataSet(aDataSetName, &aRows);
        if (aSetUp)
            aSetUp(report);
        // The hook gets prepared pages, while ShowReportPreview is given the report unprepared.
        if (Preview()) {
            report.PrepareReport();
            Preview()(report);
        } else {
            ShowReportPreview(report, aOwner);
        }
    } catch (const std::exception& e) {
        MsgBox(u"打印失败:"_s + exceptionMessage(e), MB::ICONERROR);
        // A place of 0 or an emptied dataset leaves no row to go back to.
        if (place > 0 && !aRows.IsEmpty())
            aRows.SetRecNo(place);
        return false;
    }
    if (place > 0 && !aRows.IsEmpty())
        aRows.SetRecNo(place);
    return true;
}
