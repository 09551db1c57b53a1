#pragma once

#include "BaseFrm.h"
#include "report/Report.h"
#include "report/ReportExport.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class TReportPageView;

// The pages of a prepared report with their tool bar: zoom (page width, whole page,
// percent), page by page with PgUp/PgDn, find (Ctrl+F), print (Ctrl+P), save as PDF, export
// to a spreadsheet, CSV or HTML. It sits inside a window: the preview window, or the panel of
// a report window that shows its result in place of a grid. "关闭" shows only where the panel
// is told what closing means (closeRequested).
class TReportPreviewPanel : public QWidget
{
    Q_OBJECT
public:
    // aReport: prepared already, or null for an empty panel; not owned, outlives the panel
    // (or is replaced by SetReport before it goes).
    explicit TReportPreviewPanel(TReport* aReport, QWidget* parent = nullptr);
    ~TReportPreviewPanel() override;

    // Shows the first page of aReport (prepared meanwhile), null for none.
    void SetReport(TReport* aReport);
    TReport* Report() const { return m_report; }
    void SetCloseVisible(bool aVisible);

    int PageCount() const;
    int PageIndex() const { return m_page; }
    void GotoPage(int aIndex);
    void ZoomToPageWidth();
    void ZoomToWholePage();
    void SetZoomPercent(int aPercent);
    int ZoomPercent() const;

    // Moves to the next memo holding aText (from the start after the last
    // one); false, after a message, when there is none.
    bool FindNext(const QString& aText);
    // Writes the prepared report; false, after a message, when it failed.
    bool ExportTo(ReportExport::Format aFormat, const QString& aFileName);
    // Through the print dialog; false when cancelled or not printed.
    bool PrintReport();

signals:
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class ZoomMode
    {
        Percent,
        PageWidth,
        WholePage
    };
    void applyZoom();
    void updateState();
    void exportAs(ReportExport::Format aFormat);
    void showFindBar();

    TReport* m_report; // not owned
    TReportPageView* m_view;
    QScrollArea* m_scroll;
    QComboBox* m_zoom;
    QLabel* m_pageLabel;
    QToolButton* m_first;
    QToolButton* m_prior;
    QToolButton* m_next;
    QToolButton* m_last;
    QToolButton* m_close;
    QWidget* m_findBar;
    QLineEdit* m_findText;
    int m_page = 0;
    ZoomMode m_zoomMode = ZoomMode::PageWidth;
    double m_scale = 1.0; // of 100 %
    TPreparedMatch m_match;
};

// The preview window of a prepared report: the panel above, filling the window; "关闭" and
// Esc close it.
class TReportPreviewForm : public TBaseForm
{
    Q_OBJECT
public:
    // aReport: prepared already; not owned, outlives the window.
    explicit TReportPreviewForm(TReport* aReport, QWidget* parent = nullptr);
    ~TReportPreviewForm() override;

    TReportPreviewPanel* Panel() const { return m_panel; }
    int PageCount() const { return m_panel->PageCount(); }
    int PageIndex() const { return m_panel->PageIndex(); }
    void GotoPage(int aIndex) { m_panel->GotoPage(aIndex); }
    void ZoomToPageWidth() { m_panel->ZoomToPageWidth(); }
    void ZoomToWholePage() { m_panel->ZoomToWholePage(); }
    void SetZoomPercent(int aPercent) { m_panel->SetZoomPercent(aPercent); }
    int ZoomPercent() const { return m_panel->ZoomPercent(); }
    bool FindNext(const QString& aText) { return m_panel->FindNext(aText); }
    bool ExportTo(ReportExport::Format aFormat, const QString& aFileName)
    {
        return m_panel->ExportTo(aFormat, aFileName);
    }
    bool PrintReport() { return m_panel->PrintReport(); }

private:
    TReportPreviewPanel* m_panel;
};

// Prepares the report (a progress window on long ones) and shows its preview
// modally. Template and data errors raise before the window opens.
void ShowReportPreview(TReport& aReport, QWidget* aParent = nullptr);
