/*
 * Shows the pages of a prepared report in a scrolling panel with tool bar, search, printing and
 * export, and wraps that panel in a modal window. Paging, zooming, searching and fitting to a new
 * size end in applyZoom, which settles the scale, hands report, page, scale and match to the page
 * view and refreshes the tool bar through updateState. Panel and page view hold plain pointers
 * into the report, so it has to stay alive while they show it. Printing and exporting run inside
 * guarded, which turns their failures into messages and a false result.
 */
#include "ReportPreviewFrm.h"

#include "Exception.h"
#include "MessageBox.h"
#include "ReportPrint.h"
#include "report/ReportPainter.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace {

// The page view's size, the fit in applyZoom and the scroll target in FindNext count on the same
// margin.
constexpr int kPageMargin = 12; // px around the page in the view
// Shared by the page view and the scroll area around it, so no edge shows between them.
const QColor kDesk(128, 128, 128);

// A window handler's failure becomes a message, never an exception in Qt's loop.
template <typename F> bool guarded(F&& f)
{
    // Handlers are tried in order, so EAbort is taken silently before the general ones could show
    // a message. Each handler falls through to the false at the end.
    try {
        f();
        return true;
    } catch (const EAbort&) {
        // The user stopped it: nothing to say, nothing was changed.
    } catch (const Exception& e) {
        MsgBox(e.message(), msgBoxCaption(), MB::ICONINFORMATION);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), msgBoxCaption(), MB::ICONINFORMATION);
    }
    return false;
}

QToolButton* toolButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    // A click leaves the keyboard focus where it was, so the panel's shortcuts go on working after
    // a button is used.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// One prepared page at the window's zoom, on a grey desk.
class TReportPageView : public QWidget
{
public:
    explicit TReportPageView(QWidget* parent) : QWidget(parent) { setObjectName(u"pageView"_s); }

    // Hides QWidget::show() for callers that use this type. The fixed size makes the scroll bars
    // follow the zoom: a 210 x 297 mm page at 96 dpi and scale 1 gives 794 + 24 by 1123 + 24
    // pixels.
    void show(const TPreparedReport* report, int page, double scale, TPreparedMatch match)
    {
        m_report = report;
        m_page = page;
        m_scale = scale;
        m_match = match;
        const QSizeF mm = pageSize();
        setFixedSize(qCeil(mm.width() * pxPerMm()) + 2 * kPageMargin,
                     qCeil(mm.height() * pxPerMm()) + 2 * kPageMargin);
        update();
    }

    // Without a valid page the size is A4, so the view still draws an empty sheet and applyZoom
    // has a width to divide by.
    QSizeF pageSize() const
    {
        if (!m_report || m_page < 0 || m_page >= int(m_report->pages.size()))
            return QSizeF(210, 297);
        return m_report->pages[size_t(m_page)].size;
    }
    // At 96 dpi this is about 3.78 at scale 1 and 1.89 at scale 0.5.
    double pxPerMm() const { return logicalDpiX() / 25.4 * m_scale; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), kDesk);
        const QSizeF mm = pageSize();
        const QRectF paper(kPageMargin, kPageMargin, mm.width() * pxPerMm(),
                           mm.height() * pxPerMm());
        // The shadow lies 3 px down and right and must be drawn before the white sheet that covers
        // most of it.
        p.fillRect(paper.translated(3, 3), QColor(64, 64, 64));
        p.fillRect(paper, Qt::white);
        if (!m_report || m_page < 0 || m_page >= int(m_report->pages.size()))
            return;
        const TPreparedPage& page = m_report->pages[size_t(m_page)];
        ReportPainter::paintPage(p, *m_report, page, pxPerMm(), paper.topLeft());
        // The match may belong to another page; it is then kept but not drawn.
        if (m_match.page == m_page && m_match.object >= 0 &&
            m_match.object < int(page.objects.size()))
            ReportPainter::paintHighlight(p, page.objects[size_t(m_match.object)], pxPerMm(),
                                          paper.topLeft());
    }

private:
    const TPreparedReport* m_report = nullptr; // not owned
    int m_page = 0;
    double m_scale = 1.0;
    TPreparedMatch m_match;
};

// Builds the child widgets, wires them up and ends with applyZoom, which needs the view, scroll
// area, zoom box, label and paging buttons to exist.
TReportPreviewPanel::TReportPreviewPanel(TReport* aReport, QWidget* parent)
    : QWidget(parent), m_report(aReport)
{
    setObjectName(u"ReportPreviewPanel"_s);
    auto* bar = new QWidget(this);
    bar->setObjectName(u"pnlTool"_s);
    auto* tools = new QHBoxLayout(bar);
    tools->setContentsMargins(4, 2, 4, 2);
    auto* wholePage = toolButton(bar, u"btnWholePage"_s, u"整页"_s);
    auto* pageWidth = toolButton(bar, u"btnPageWidth"_s, u"页宽"_s);
    m_zoom = new QComboBox(bar);
    m_zoom->setObjectName(u"cbZoom"_s);
    m_zoom->setEditable(true);
    m_zoom->addItems({u"50%"_s, u"75%"_s, u"100%"_s, u"150%"_s, u"200%"_s});
    // Tab passes over the box, but a click must give it focus so that a percentage can be typed.
    m_zoom->setFocusPolicy(Qt::ClickFocus);
    m_first = toolButton(bar, u"btnFirst"_s, u"首页"_s);
    m_prior = toolButton(bar, u"btnPrior"_s, u"上一页"_s);
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(u"lblPage"_s);
    m_next = toolButton(bar, u"btnNext"_s, u"下一页"_s);
    m_last = toolButton(bar, u"btnLast"_s, u"末页"_s);
    auto* find = toolButton(bar, u"btnFind"_s, u"查找(&F)"_s);
    auto* print = toolButton(bar, u"btnPrint"_s, u"打印(&P)"_s);
    auto* savePdf = toolButton(bar, u"btnSavePdf"_s, u"保存PDF(&S)"_s);
    auto* exportButton = toolButton(bar, u"btnExport"_s, u"导出(&E)"_s);
    m_close = toolButton(bar, u"btnClose"_s, u"关闭(&C)"_s);
    m_close->hide();
    auto* exportMenu = new QMenu(exportButton);
    const std::pair<QString, ReportExport::Format> exports[] = {
        {u"导出Excel 2007格式表格(*.xlsx)"_s, ReportExport::Format::Xlsx},
        {u"导出PDF文件(*.pdf)"_s, ReportExport::Format::Pdf},
        {u"导出CSV文件(*.csv)"_s, ReportExport::Format::Csv},
        {u"导出网页文件(*.html)"_s, ReportExport::Format::Html},
    };
    for (const auto& [text, format] : exports) {
        // The array ends with the constructor, so the lambda keeps its own copy of the format.
        const ReportExport::Format f = format;
        connect(exportMenu->addAction(text), &QAction::triggered, this, [this, f] { exportAs(f); });
    }
    exportButton->setMenu(exportMenu);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    for (QWidget* w : std::initializer_list<QWidget*>{wholePage, pageWidth, m_zoom, m_first,
                                                      m_prior, m_pageLabel, m_next, m_last, find,
                                                      print, savePdf, exportButton})
        tools->addWidget(w);
    tools->addStretch();
    tools->addWidget(m_close);

    m_findBar = new QWidget(this);
    m_findBar->setObjectName(u"pnlFind"_s);
    auto* findLayout = new QHBoxLayout(m_findBar);
    findLayout->setContentsMargins(4, 0, 4, 2);
    findLayout->addWidget(new QLabel(u"查找内容:"_s, m_findBar));
    m_findText = new QLineEdit(m_findBar);
    m_findText->setObjectName(u"edtFind"_s);
    findLayout->addWidget(m_findText, 1);
    auto* findNext = new QPushButton(u"查找下一个"_s, m_findBar);
    findNext->setObjectName(u"btnFindNext"_s);
    // In a dialog an auto-default button would answer Enter as well, and returnPressed already
    // starts the search.
    findNext->setAutoDefault(false);
    findLayout->addWidget(findNext);
    m_findBar->hide();

    m_view = new TReportPageView(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"scrPreview"_s);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The scroll area paints its background with the Dark role, so recolouring that role gives it
    // the desk colour.
    QPalette desk = m_scroll->palette();
    desk.setColor(QPalette::Dark, kDesk);
    m_scroll->setPalette(desk);
    m_scroll->setWidget(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_findBar);
    layout->addWidget(m_scroll, 1);

    connect(wholePage, &QToolButton::clicked, this, &TReportPreviewPanel::ZoomToWholePage);
    connect(pageWidth, &QToolButton::clicked, this, &TReportPreviewPanel::ZoomToPageWidth);
    connect(m_zoom, &QComboBox::textActivated, this, [this](const QString& text) {
        bool ok = false;
        // "75 %" reads as 75. Text that is no number changes nothing, and updateState puts the
        // real percentage back in the box.
        const int percent = QString(text).remove(u'%').trimmed().toInt(&ok);
        if (ok)
            SetZoomPercent(percent);
        else
            updateState();
    });
    // GotoPage limits the index, so these handlers and the shortcuts may pass -1 or one past the
    // last page.
    connect(m_first, &QToolButton::clicked, this, [this] { GotoPage(0); });
    connect(m_prior, &QToolButton::clicked, this, [this] { GotoPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { GotoPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { GotoPage(PageCount() - 1); });
    connect(find, &QToolButton::clicked, this, &TReportPreviewPanel::showFindBar);
    connect(print, &QToolButton::clicked, this, [this] { PrintReport(); });
    connect(savePdf, &QToolButton::clicked, this, [this] { exportAs(ReportExport::Format::Pdf); });
    connect(m_close, &QToolButton::clicked, this, &TReportPreviewPanel::closeRequested);
    connect(findNext, &QPushButton::clicked, this, [this] { FindNext(m_findText->text()); });
    connect(m_findText, &QLineEdit::returnPressed, this, [this] { FindNext(m_findText->text()); });

    // The keys reach the panel's pages wherever it sits, never another part of its window.
    auto shortcut = [this](const QKeySequence& keys, auto slot) {
        auto* key = new QShortcut(keys, this);
        key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { GotoPage(m_page - 1); });
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { GotoPage(m_page + 1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { GotoPage(0); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { GotoPage(PageCount() - 1); });
    shortcut(QKeySequence::Find, [this] { showFindBar(); });
    shortcut(QKeySequence::Print, [this] { PrintReport(); });

    // The layout has not given the panel its final size yet; resizeEvent fits the page again when
    // it does.
    applyZoom();
}

TReportPreviewPanel::~TReportPreviewPanel() = default;

// The old report must still exist during this call, because the view keeps its pointer to it until
// applyZoom hands over the new one. The match is dropped since its page and object numbers belong
// to the old report; the zoom mode stays.
void TReportPreviewPanel::SetReport(TReport* aReport)
{
    m_report = aReport;
    m_page = 0;
    m_match = {};
    m_scroll->verticalScrollBar()->setValue(0);
    applyZoom();
}

void TReportPreviewPanel::SetCloseVisible(bool aVisible)
{
    m_close->setVisible(aVisible);
}

TReportPreviewForm::TReportPreviewForm(TReport* aReport, QWidget* parent)
    : TBaseForm(parent), m_panel(new TReportPreviewPanel(aReport, this))
{
    setObjectName(u"ReportPreviewForm"_s);
    setWindowTitle(u"报表预览"_s);
    SetOriginCaption(windowTitle());
    resize(900, 700);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    m_panel->SetCloseVisible(true);
    connect(m_panel, &TReportPreviewPanel::closeRequested, this, &TReportPreviewForm::close);
    // The shortcuts act while the focus is in the panel or one of its children, so the window
    // starts with it there.
    m_panel->setFocus();
}

TReportPreviewForm::~TReportPreviewForm() = default;

int TReportPreviewPanel::PageCount() const
{
    return m_report ? int(m_report->Prepared().pages.size()) : 0;
}

// With 5 pages, 9 becomes 4 and -1 becomes 0; an empty report gives 0. The match stays, so its
// highlight returns with its page and FindNext goes on from it, not from the page shown.
void TReportPreviewPanel::GotoPage(int aIndex)
{
    const int clamped = qBound(0, aIndex, qMax(0, PageCount() - 1));
    if (clamped != m_page) {
        m_page = clamped;
        m_scroll->verticalScrollBar()->setValue(0);
    }
    applyZoom();
}

void TReportPreviewPanel::ZoomToPageWidth()
{
    m_zoomMode = ZoomMode::PageWidth;
    applyZoom();
}

void TReportPreviewPanel::ZoomToWholePage()
{
    m_zoomMode = ZoomMode::WholePage;
    applyZoom();
}

// Leaves the fitting modes, so later resizes keep this scale. 5 becomes 10 % and 1000 becomes 800
// %, the same limits applyZoom sets for a fitted scale.
void TReportPreviewPanel::SetZoomPercent(int aPercent)
{
    m_zoomMode = ZoomMode::Percent;
    m_scale = qBound(10, aPercent, 800) / 100.0;
    applyZoom();
}

int TReportPreviewPanel::ZoomPercent() const
{
    return qRound(m_scale * 100);
}

// In Percent mode m_scale is taken as it is; otherwise it is derived from the room in the
// viewport. A 900 x 624 viewport leaves 876 x 600; at 96 dpi an A4 page measures about 794 x 1123,
// so page width gives 1.10 and whole page the smaller 0.53. With no width to spare the previous
// scale stays.
void TReportPreviewPanel::applyZoom()
{
    const QSizeF mm = m_view->pageSize();
    const double pxPerMmAt100 = m_view->logicalDpiX() / 25.4;
    const QSize room = m_scroll->viewport()->size() - QSize(2 * kPageMargin, 2 * kPageMargin);
    if (m_zoomMode != ZoomMode::Percent && mm.width() > 0 && room.width() > 0) {
        const double byWidth = room.width() / (mm.width() * pxPerMmAt100);
        const double byHeight =
            mm.height() > 0 ? room.height() / (mm.height() * pxPerMmAt100) : byWidth;
        m_scale = m_zoomMode == ZoomMode::PageWidth ? byWidth : qMin(byWidth, byHeight);
        // A very low viewport can make the height factor zero or negative; the lower limit keeps
        // the scale usable.
        m_scale = qBound(0.1, m_scale, 8.0);
    }
    m_view->show(m_report ? &m_report->Prepared() : nullptr, m_page, m_scale, m_match);
    updateState();
}

void TReportPreviewPanel::updateState()
{
    const int count = PageCount();
    // m_page counts from 0 and the label from 1: the first of 3 pages shows 1/3, and an empty
    // panel 0/0.
    m_pageLabel->setText(u"第 %1/%2 页"_s.arg(count == 0 ? 0 : m_page + 1).arg(count));
    m_first->setEnabled(m_page > 0);
    m_prior->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < count);
    m_last->setEnabled(m_page + 1 < count);
    // Setting the text from code does not emit textActivated, so this does not lead back into
    // SetZoomPercent.
    m_zoom->setEditText(u"%1%"_s.arg(ZoomPercent()));
}

void TReportPreviewPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A fixed percentage does not depend on the window's size. Scroll bars that come or go resize
    // the viewport, not the panel, so applyZoom does not call itself through here.
    if (m_zoomMode != ZoomMode::Percent)
        applyZoom();
}

void TReportPreviewPanel::showFindBar()
{
    m_findBar->show();
    m_findText->setFocus();
    // With the old text selected, typing replaces it.
    m_findText->selectAll();
}

// Searches on from the last match. If nothing follows it, a second search starts at the beginning
// and may come back to the same match; a first search without a result is not repeated.
bool TReportPreviewPanel::FindNext(const QString& aText)
{
    if (aText.isEmpty() || !m_report)
        return false;
    const TPreparedReport& prepared = m_report->Prepared();
    TPreparedMatch match = prepared.find(aText, m_match);
    if (match.page < 0 && m_match.page >= 0)
        match = prepared.find(aText); // round again from the first page
    if (match.page < 0) {
        // Redrawn before the message, so the old highlight is gone while the box is open.
        m_match = {};
        applyZoom();
        MsgBox(u"没有找到\"%1\"!"_s.arg(aText), msgBoxCaption(), MB::ICONINFORMATION);
        return false;
    }
    m_match = match;
    // The page is set directly because GotoPage would scroll to the top; ensureVisible below picks
    // the position.
    m_page = match.page;
    applyZoom();
    const TPreparedObject& o = prepared.pages[size_t(match.page)].objects[size_t(match.object)];
    // Runs after applyZoom, when the view has its new size and scale. At 3.78 px per mm a centre
    // at 100, 50 mm lies at about 390, 201 px; 50 and 80 px are kept free around it where
    // possible.
    m_scroll->ensureVisible(int(kPageMargin + o.rect.center().x() * m_view->pxPerMm()),
                            int(kPageMargin + o.rect.center().y() * m_view->pxPerMm()), 50, 80);
    return true;
}

bool TReportPreviewPanel::ExportTo(ReportExport::Format aFormat, const QString& aFileName)
{
    if (!m_report)
        return false;
    return guarded([&] { ReportExport::toFile(m_report->Prepared(), aFileName, aFormat); });
}

bool TReportPreviewPanel::PrintReport()
{
    if (!m_report)
        return false;
    // Cancelling need not throw, so the result comes from the print call and not from guarded; an
    // exception leaves it false.
    bool printed = false;
    guarded([&] {
        TReportPrintOptions options;
        options.showDialog = true;
        printed = PrintPreparedReport(m_report->Prepared(), options, this);
    });
    return printed;
}

void TReportPreviewPanel::exportAs(ReportExport::Format aFormat)
{
    QString suffix = u"xlsx"_s;
    QString filter = u"Excel 2007格式表格 (*.xlsx)"_s;
    switch (aFormat) {
    case ReportExport::Format::Xlsx:
        break;
    case ReportExport::Format::Pdf:
        suffix = u"pdf"_s;
        filter = u"PDF文件 (*.pdf)"_s;
        break;
    case ReportExport::Format::Csv:
        suffix = u"csv"_s;
        filter = u"CSV文件 (*.csv)"_s;
        break;
    case ReportExport::Format::Html:
        suffix = u"html"_s;
        filter = u"网页文件 (*.html)"_s;
        break;
    }
    // Drops the folder and the last suffix of the report's name: "a.b.c" suggests "a.b.xlsx". An
    // empty name falls back to a fixed one.
    const QString base =
        m_report ? QFileInfo(m_report->Prepared().name).completeBaseName() : QString();
    const QString fileName = QFileDialog::getSaveFileName(
        this, u"导出"_s, (base.isEmpty() ? u"报表"_s : base) + u'.' + suffix, filter);
    if (fileName.isEmpty())
        return;
    // When writing failed, guarded has dealt with it already, so no second message follows.
    if (ExportTo(aFormat, fileName))
        MsgBox(u"导出成功!"_s, msgBoxCaption(), MB::ICONINFORMATION);
}

void ShowReportPreview(TReport& aReport, QWidget* aParent)
{
    // Has to come first, because the form's constructor already reads the prepared pages. If it
    // throws, no window is created.
    PrepareReportWithProgress(aReport, aParent);
    TReportPreviewForm form(&aReport, aParent);
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    // Blocks until the window closes; the form is local, so its pointers into aReport end before
    // the caller gets control back.
    form.exec();
}
