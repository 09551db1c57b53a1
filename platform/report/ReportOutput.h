#pragma once

#include <QString>

#include <functional>

class TReport;

// One trip of a report to the user: the preview window, or the printer with its copies.
struct TReportJob
{
    bool preview = false;
    // The printer's name; empty: the station's selected printer (SelectedPrinter), and
    // without one the system's default printer.
    QString printerName;
    int copies = 1;
    bool showProgress = false;
    // Printing: the print dialog first, preset with the printer above.
    bool showDialog = false;
};

// Where reports go from code that holds no window. The GUI layer installs the real output at
// start-up (preview window, printers); tests install one that writes files. Without an
// output nothing can be shown and Run raises EReportError.
class TReportOutput
{
public:
    // Prepares (when needed), then shows or prints aReport; false when the user cancelled or
    // nothing reached the printer. Errors of the report or the printer raise.
    using Output = std::function<bool(TReport& aReport, const TReportJob& aJob)>;
    TReportOutput() = delete;

    static void SetOutput(Output aOutput);
    static bool HasOutput();
    static bool Run(TReport& aReport, const TReportJob& aJob);

    // The printer jobs without a name go to, as a station selects one printer for a while;
    // empty for the default printer.
    static QString SelectedPrinter();
    static void SetSelectedPrinter(const QString& aName);
};

// Selects a printer for as long as it lives and puts the one selected before back when it
// goes, whatever happened meanwhile.
class TPrinterSelection
{
public:
    explicit TPrinterSelection(const QString& aName);
    ~TPrinterSelection();
    TPrinterSelection(const TPrinterSelection&) = delete;
    TPrinterSelection& operator=(const TPrinterSelection&) = delete;

private:
    QString m_previous;
};
