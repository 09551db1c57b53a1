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

// The preview of a prepared report: zoom (page width, whole page, percent),
// page by page with PgUp/PgDn, find (Ctrl+F), print (Ctrl+P), save as PDF,
// export to a spreadsheet, CSV or HTML, close (Esc).
class TReportPreviewForm : public TBaseForm
{
    Q_OBJECT
public:
    // aReport: prepared already; not owned, outlives the window.
    explicit TReportPreviewForm(TReport* aReport, QWidget* parent = nullptr);
    ~TReportPreviewForm() override;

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
    QWidget* m_findBar;
    QLineEdit* m_findText;
    int m_page = 0;
    ZoomMode m_zoomMode = ZoomMode::PageWidth;
    double m_scale = 1.0; // of 100 %
    TPreparedMatch m_match;
};

// Prepares the report (a progress window on long ones) and shows its preview
// modally. Template and data errors raise before the window opens.
void ShowReportPreview(TReport& aReport, QWidget* aParent = nullptr);
