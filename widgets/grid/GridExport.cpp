/*
 * Writes the rows a grid model shows to text, HTML or Excel files, or paints them onto a printer;
 * a second HTML form does the same for a merged-cell grid. Model cells are read through cellText
 * or rowsText, so the output carries the shown texts in the grid's current filter and order, not
 * raw field values. The text and HTML forms build the whole content in memory and hand it to one
 * writer, while the Excel form leaves the file to libxlsxwriter. Failures to write or to start
 * painting surface as EConvertError. Printing with a look works out the sheet geometry and passes
 * it to the page painter, which needs only a painter and a callback for turning pages.
 */
#include "GridExport.h"

#include "DataSetModel.h"
#include "Exception.h"
#include "MergedCellGrid.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QList<int> allRows(const TDataSetModel& m)
{
    QList<int> rows;
    for (int r = 0; r < m.rowCount(); ++r)
        rows.append(r);
    return rows;
}

// QSaveFile collects the bytes in a temporary file and puts it in place of the target only at
// commit. After a failed open, a short write or a failed commit an existing file therefore keeps
// its old content. The tests must stay in this order, each step needing the one before it.
void writeAll(const QString& aFileName, const QByteArray& bytes)
{
    QSaveFile f(aFileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw EConvertError(u"无法写入文件:"_s + aFileName);
}

} // namespace

void GridExport::toText(const TDataSetModel& aModel, const QList<int>& aColumns,
                        const QString& aFileName)
{
    writeAll(aFileName, aModel.rowsText(allRows(aModel), aColumns).toUtf8());
}

void GridExport::toHtml(const TDataSetModel& aModel, const QList<int>& aColumns,
                        const QString& aFileName)
{
    QString html = u"<html><head><meta charset=\"utf-8\"></head><body><table border=\"1\">"
                   "<tr>"_s;
    // value() gives a default column for an index out of range, so such a column gets an empty
    // caption instead of an access beyond the list.
    for (int c : aColumns)
        html += u"<th>"_s + aModel.columns().value(c).caption.toHtmlEscaped() + u"</th>"_s;
    html += u"</tr>\r\n"_s;
    for (int r = 0; r < aModel.rowCount(); ++r) {
        html += u"<tr>"_s;
        for (int c : aColumns)
            html += u"<td>"_s + aModel.cellText(r, c).toHtmlEscaped() + u"</td>"_s;
        html += u"</tr>\r\n"_s;
    }
    html += u"</table></body></html>\r\n"_s;
    writeAll(aFileName, html.toUtf8());
}

void GridExport::toHtml(const TMergedCellGrid& aGrid, const QString& aFileName)
{
    QString html = u"<html><head><meta charset=\"utf-8\"></head><body><table border=\"1\">\r\n"_s;
    for (int r = 0; r < aGrid.rowCount(); ++r) {
        html += u"<tr>"_s;
        for (int c = 0; c < aGrid.colCount(); ++c) {
            // A point holds column as x and row as y, the form baseCell answers in. Only the cell
            // that is its own base is written; the covered ones must be left out, or they would
            // push the later cells of their row to the right.
            const QPoint self(c, r);
            if (aGrid.baseCell(c, r) != self)
                continue;
            // The spans are measured along the block's top row and left column, which takes blocks
            // to be rectangles. A block based at column 1, row 0 and covering columns 1 to 2 and
            // rows 0 to 2 ends with cols 2 and rows 3.
            int cols = 1;
            while (c + cols < aGrid.colCount() && aGrid.baseCell(c + cols, r) == self)
                ++cols;
            int rows = 1;
            while (r + rows < aGrid.rowCount() && aGrid.baseCell(c, r + rows) == self)
                ++rows;
            html += u"<td"_s;
            if (cols > 1)
                html += u" colspan=\"%1\""_s.arg(cols);
            if (rows > 1)
                html += u" rowspan=\"%1\""_s.arg(rows);
            html += u'>' + aGrid.cell(c, r).toHtmlEscaped() + u"</td>"_s;
        }
        html += u"</tr>\r\n"_s;
    }
    html += u"</table></body></html>\r\n"_s;
    writeAll(aFileName, html.toUtf8());
}

void GridExport::toXlsx(const TDataSetModel& aModel, const QList<int>& aColumns,
                        const QString& aFileName)
{
    const QByteArray path = aFileName.toLocal8Bit();
    lxw_workbook* book = workbook_new(path.constData());
    if (!book)
        throw EConvertError(u"无法写入文件:"_s + aFileName);
    // A null name lets the library choose the sheet's default name. Sheet and format belong to the
    // workbook and are freed with it.
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_row_t row = 0;
    lxw_col_t col = 0;
    for (int c : aColumns)
        worksheet_write_string(sheet, row, col++,
                               aModel.columns().value(c).caption.toUtf8().constData(), bold);
    // Captions hold sheet row 0, so model row r lands on sheet row r + 1. Every cell is written as
    // a string, numbers included, which keeps the grid's formatting but gives Excel text to work
    // with.
    for (int r = 0; r < aModel.rowCount(); ++r) {
        ++row;
        col = 0;
        for (int c : aColumns)
            worksheet_write_string(sheet, row, col++, aModel.cellText(r, c).toUtf8().constData(),
                                   nullptr);
    }
    // The library assembles the file here, so most write errors show up only now. The call frees
    // the workbook even when it fails; book must not be used afterwards.
    if (workbook_close(book) != LXW_NO_ERROR)
        throw EConvertError(u"无法写入文件:"_s + aFileName);
}

void GridExport::print(const TDataSetModel& aModel, const QList<int>& aColumns,
                       QPrinter& aPrinter)
{
    QPainter p;
    if (!p.begin(&aPrinter))
        throw EConvertError(u"无法打印"_s);
    const QRect page = p.viewport();
    const int lineHeight = p.fontMetrics().height() + 6;
    const int columnWidth = aColumns.isEmpty() ? page.width() : page.width() / int(aColumns.size());
    // The font set here stays on the painter, so each call states bold or not itself.
    auto drawLine = [&](int y, const QStringList& cells, bool bold) {
        QFont f = p.font();
        f.setBold(bold);
        p.setFont(f);
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QRect cell(int(i) * columnWidth, y, columnWidth, lineHeight);
            p.drawRect(cell);
            p.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, cells[i]);
        }
    };
    QStringList captions;
    for (int c : aColumns)
        captions.append(aModel.columns().value(c).caption);
    int y = 0;
    drawLine(y, captions, true);
    y += lineHeight;
    for (int r = 0; r < aModel.rowCount(); ++r) {
        // Tested before a row is drawn, so a page is turned only when another row follows and no
        // empty page ends the print.
        if (y + lineHeight > page.height()) {
            aPrinter.newPage();
            y = 0;
            drawLine(y, captions, true);
            y += lineHeight;
        }
        QStringList cells;
        for (int c : aColumns)
            cells.append(aModel.cellText(r, c));
        drawLine(y, cells, false);
        y += lineHeight;
    }
    p.end();
}

void GridExport::paintPages(const TDataSetModel& aModel, const QList<int>& aColumns,
                            QPainter& aPainter, const QRect& aPaper, const QRect& aContent,
                            double aDotsPerMm, const TPrintLook& aLook,
                            const std::function<void()>& aNewPage)
{
    QPainter& p = aPainter;
    const int lineHeight = p.fontMetrics().height() + 6;
    const int columnWidth =
        aColumns.isEmpty() ? aContent.width() : aContent.width() / int(aColumns.size());
    // The caption row repeats on every page; at least one row follows it, however short.
    const int rowsPerPage = std::max(1, aContent.height() / lineHeight - 1);
    // Counted before painting because the footer of page 1 already names the total. Rounded up:
    // with a content height of 1000 and lines of 20, a page takes 49 rows, and 100 rows give (100
    // + 48) / 49 = 3 pages. An empty model still gives one page with the captions.
    const int pages = std::max(1, (aModel.rowCount() + rowsPerPage - 1) / rowsPerPage);
    QStringList captions;
    for (int c : aColumns)
        captions.append(aModel.columns().value(c).caption);
    const auto drawLine = [&](int y, const QStringList& cells, bool caption) {
        QFont f = p.font();
        f.setBold(caption);
        p.setFont(f);
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QRect cell(aContent.left() + int(i) * columnWidth, y, columnWidth, lineHeight);
            if (caption && aLook.shaded)
                p.fillRect(cell, QColor(0xd9, 0xd9, 0xd9));
            p.drawRect(cell);
            p.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, cells[i]);
        }
    };
    // Resets bold, which a caption row may have left on the painter. Each band is at least one
    // line high, even where its distance uses up the margin.
    const auto drawBands = [&](int aPage) {
        QFont f = p.font();
        f.setBold(false);
        p.setFont(f);
        if (aLook.headerMm > 0 && !aLook.title.isEmpty()) {
            const int top = aPaper.top() + int(aLook.headerMm * aDotsPerMm);
            const QRect band(aContent.left(), top, aContent.width(),
                             std::max(lineHeight, aContent.top() - top));
            p.drawText(band, Qt::AlignTop | Qt::AlignHCenter, aLook.title);
        }
        if (aLook.footerMm > 0) {
            const int bottom = aPaper.bottom() - int(aLook.footerMm * aDotsPerMm);
            const QRect band(aContent.left(), aContent.bottom(), aContent.width(),
                             std::max(lineHeight, bottom - aContent.bottom()));
            p.drawText(band, Qt::AlignBottom | Qt::AlignHCenter,
                       u"第 %1 页 共 %2 页"_s.arg(aPage).arg(pages));
        }
    };
    int page = 1;
    drawBands(page);
    int y = aContent.top();
    drawLine(y, captions, true);
    y += lineHeight;
    int onPage = 0;
    for (int r = 0; r < aModel.rowCount(); ++r) {
        // Must break by the same rowsPerPage the total was counted with, or the page numbers would
        // not match it.
        if (onPage == rowsPerPage) {
            aNewPage();
            drawBands(++page);
            y = aContent.top();
            drawLine(y, captions, true);
            y += lineHeight;
            onPage = 0;
        }
        QStringList cells;
        for (int c : aColumns)
            cells.append(aModel.cellText(r, c));
        drawLine(y, cells, false);
        y += lineHeight;
        ++onPage;
    }
}

void GridExport::print(const TDataSetModel& aModel, const QList<int>& aColumns, QPrinter& aPrinter,
                       const TPrintLook& aLook)
{
    // The bands lie in the margins: the painter works on the whole sheet, the rows keep to
    // the layout's margins (taken as margins: a preview paints again on the printer already
    // set to the whole sheet, whose paint rectangle then is the sheet).
    const QPageLayout layout = aPrinter.pageLayout();
    const int resolution = aPrinter.resolution();
    const QRect paper = layout.fullRectPixels(resolution);
    const QRect content = paper.marginsRemoved(layout.marginsPixels(resolution));
    // Set before the painter begins, so that its origin is the sheet's corner, from which both
    // rectangles are measured.
    aPrinter.setFullPage(true);
    QPainter p;
    if (!p.begin(&aPrinter))
        throw EConvertError(u"无法打印"_s);
    // Dots per inch over 25.4 gives dots per millimetre: at 300 dpi about 11.81, so a header
    // distance of 10 mm becomes 118 dots.
    paintPages(aModel, aColumns, p, paper, content, resolution / 25.4, aLook,
               [&aPrinter] { aPrinter.newPage(); });
    p.end();
}
