#pragma once

#include "report/Report.h"

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

struct TReportPrintOptions
{
    QString printerName; // empty: the system's default printer
    int copies = 1;
    bool showDialog = false; // the print dialog first, preset with the above
    // Prints into this PDF file instead of on paper (a PDF printer).
    QString outputFileName;
};

// The printers the system offers (CUPS), in its order.
QStringList ReportPrinterNames();

// Prints the prepared pages as one job: every page, collated, the copies in
// the same job. Without a printer of that name (or any printer) it says so
// through MsgBox and prints nothing; false then, when the dialog was
// cancelled, or when there is nothing prepared.
bool PrintPreparedReport(const TPreparedReport& aReport, const TReportPrintOptions& aOptions,
                         QWidget* aParent = nullptr);
// The same for a report, prepared first when it is not. A template or data
// error raises EReportError before anything reaches the printer.
bool PrintReport(TReport& aReport, const TReportPrintOptions& aOptions, QWidget* aParent = nullptr);

// Paints the pages onto a printer that has begun nothing yet.
void RenderReport(const TPreparedReport& aReport, QPrinter& aPrinter, int aCopies);

// Prepares a report while a progress window shows the pages made so far, with
// a button that cancels (EAbort then). Quick reports never show the window.
void PrepareReportWithProgress(TReport& aReport, QWidget* aParent = nullptr);

// Makes the preview window and the printers the output of the code without a window
// (TReportOutput): a job's printer that is not installed prints on the default printer.
void InstallReportOutput();
