/*
 * Turns a prepared report into PDF, XLSX, CSV or HTML. PDF and HTML keep the page picture: they
 * walk the pages and draw or emit each object at its millimetre position. XLSX and CSV share a
 * grid that drops the page layout and sorts the memo texts into rows and columns by their
 * positions. PDF, CSV and HTML are built completely in memory and written in one step at the end,
 * while the spreadsheet library writes its own file when the workbook is closed. Failure to write
 * ends in an EReportError that carries the file name.
 */
#include "ReportExport.h"

#include "ReportPainter.h"
#include "ReportPdfText.h"
#include "ReportValue.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void cannotWrite(const QString& fileName)
{
    throw EReportError(u"无法写入文件: %1"_s.arg(fileName));
}

// QSaveFile writes to a temporary file and replaces the target only in commit(). A failed open, a
// short write or a failed commit therefore leaves a file that already had this name as it was.
void writeAll(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        cannotWrite(fileName);
}

// Objects closer than this share a row or a column of the sheet.
constexpr double kGridTolerance = 1.0; // mm

// What one sheet cell shows. Several memos can end up in the same cell, so these values may be the
// result of a merge.
struct GridCell
{
    QString text;
    bool numeric = false;
    bool bold = false;
};

// The sheet shared by toXlsx and toCsv. columnLefts is ascending and columnWidths runs parallel to
// it. The cells are sparse: a position without a memo has no entry, and the map's key order yields
// them row by row.
struct Grid
{
    std::vector<double> columnLefts; // mm
    std::vector<double> columnWidths;
    int rows = 0;
    QMap<std::pair<int, int>, GridCell> cells; // (row, column)
};

// Works in two passes: the left edges of all memos first fix the columns, then the memos are taken
// from top to bottom and given rows. Only memos with text take part, so lines, pictures and
// barcodes leave no trace in the sheet.
Grid buildGrid(const TPreparedReport& report)
{
    struct Item
    {
        double top;
        double left;
        double width;
        const TPreparedObject* object;
    };
    std::vector<Item> items;
    // Height of the pages already passed. Adding it puts all pages on one long strip, so a memo 20
    // mm down the second page of a report with 297 mm pages counts as 317 mm and sorts after the
    // first page.
    double offset = 0;
    for (const TPreparedPage& page : report.pages) {
        for (const TPreparedObject& o : page.objects)
            if (o.kind == TObjectKind::Memo && !o.text.isEmpty())
                items.push_back({offset + o.rect.top(), o.rect.left(), o.rect.width(), &o});
        offset += page.size.height();
    }
    Grid grid;
    std::vector<double> lefts;
    for (const Item& i : items)
        lefts.push_back(i.left);
    // Sorted edges are compared with the last column kept, not with the previous edge, so small
    // steps cannot add up to one wide column. Edges at 10, 10.8 and 11.5 mm open columns at 10 and
    // 11.5, because 11.5 is more than 1 mm from 10.
    std::sort(lefts.begin(), lefts.end());
    for (double l : lefts)
        if (grid.columnLefts.empty() || l - grid.columnLefts.back() > kGridTolerance)
            grid.columnLefts.push_back(l);
    grid.columnWidths.assign(grid.columnLefts.size(), 0);
    // Gives the last column that starts no further right than the edge plus the tolerance. With
    // columns at 10 and 25, an edge at 24.6 searches for 25.6 and gets column 1.
    auto columnOf = [&](double left) {
        auto it = std::upper_bound(grid.columnLefts.begin(), grid.columnLefts.end(),
                                   left + kGridTolerance);
        return int(it - grid.columnLefts.begin()) - 1;
    };
    // The stable sort keeps memos of equal height in page and object order, which settles the
    // order of texts that share a cell.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.top < b.top; });
    double rowTop = 0;
    int row = -1;
    // rowTop is the top of the row's first memo and does not move with later ones. Tops of 20,
    // 20.6 and 21.3 mm give two rows, since 21.3 lies 1.3 mm below the first.
    for (const Item& i : items) {
        if (row < 0 || i.top - rowTop > kGridTolerance) {
            ++row;
            rowTop = i.top;
        }
        const int column = qMax(0, columnOf(i.left));
        grid.columnWidths[size_t(column)] = qMax(grid.columnWidths[size_t(column)], i.width);
        GridCell& cell = grid.cells[{row, column}];
        const QString text = i.object->lines.join(u'\n');
        // A second memo in the same cell is appended after a space. The joined text then differs
        // from the memo's own, so "12" followed by "kg" becomes the plain text "12 kg" and no
        // longer counts as a number.
        cell.text = cell.text.isEmpty() ? text : cell.text + u' ' + text;
        cell.numeric = cell.text == text && i.object->numeric;
        cell.bold = report.fonts[size_t(i.object->font)].bold;
    }
    grid.rows = row + 1;
    // A column reaches to the start of the next one. Only the last has no neighbour and keeps the
    // width of its widest memo.
    for (size_t c = 0; c + 1 < grid.columnLefts.size(); ++c)
        grid.columnWidths[c] = grid.columnLefts[c + 1] - grid.columnLefts[c];
    return grid;
}

// Quotes are needed only around a comma, a quote or a line break, and inner quotes are doubled: 5"
// pipe becomes "5"" pipe".
QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', u"\"\""_s);
    return u'"' + quoted + u'"';
}

QString mm(double v)
{
    return QString::number(v, 'f', 2) + u"mm"_s;
}

QString cssColor(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

QString pngDataUri(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return u"data:image/png;base64,"_s + QString::fromLatin1(png.toBase64());
}

// Stored images pass through in their own size; only drawings are rendered, into a bitmap sized
// from the object. A width of 50.8 mm gives 300 pixels. The minimum of one pixel keeps the image
// valid when a side rounds to zero.
QImage pictureImage(const TPreparedObject& o)
{
    if (!o.picture.drawing)
        return o.picture.image;
    // A drawing becomes a bitmap at print-like resolution.
    const double pxPerMm = 150 / 25.4;
    QImage image(qMax(1, qRound(o.rect.width() * pxPerMm)),
                 qMax(1, qRound(o.rect.height() * pxPerMm)), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QRect bounds = o.picture.drawing->boundingRect();
    // An empty bounding box would divide by zero in the scale, so such a drawing leaves the bitmap
    // transparent. The shift by the top left corner is needed because a drawing may not begin at
    // the origin.
    if (!bounds.isEmpty()) {
        p.scale(image.width() / double(bounds.width()), image.height() / double(bounds.height()));
        p.drawPicture(-bounds.topLeft(), *o.picture.drawing);
    }
    return image;
}

// Builds one absolutely positioned div. The style starts with the object's rectangle and each kind
// appends to it, so a later declaration such as height:0 overrides the earlier one.
QString htmlObject(const TPreparedReport& report, const TPreparedObject& o)
{
    QString style = u"left:%1;top:%2;width:%3;height:%4;"_s.arg(
        mm(o.rect.left()), mm(o.rect.top()), mm(o.rect.width()), mm(o.rect.height()));
    auto border = [&](const TReportFrame& f) {
        const QString line = u"%1 solid %2"_s.arg(mm(f.width), cssColor(f.color));
        if (f.left)
            style += u"border-left:"_s + line + u';';
        if (f.top)
            style += u"border-top:"_s + line + u';';
        if (f.right)
            style += u"border-right:"_s + line + u';';
        if (f.bottom)
            style += u"border-bottom:"_s + line + u';';
    };
    QString body;
    switch (o.kind) {
    case TObjectKind::Memo: {
        const TReportFont& f = report.fonts[size_t(o.font)];
        style += u"font-family:'%1';font-size:%2pt;color:%3;line-height:%4;padding:%5 %6;"_s.arg(
            f.family, QString::number(f.size), cssColor(f.color), mm(o.lineHeight),
            mm(kMemoPaddingY), mm(kMemoPaddingX));
        if (f.bold)
            style += u"font-weight:bold;"_s;
        if (f.italic)
            style += u"font-style:italic;"_s;
        if (f.underline)
            style += u"text-decoration:underline;"_s;
        if (o.align & Qt::AlignHCenter)
            style += u"text-align:center;"_s;
        else if (o.align & Qt::AlignRight)
            style += u"text-align:right;"_s;
        if (o.fill.isValid())
            style += u"background:"_s + cssColor(o.fill) + u';';
        border(o.frame);
        QStringList lines;
        // Each line is escaped before the join; escaping afterwards would turn the <br> tags into
        // visible text.
        for (const QString& line : o.lines)
            lines.append(line.toHtmlEscaped());
        body = lines.join(u"<br>"_s);
        break;
    }
    case TObjectKind::Line:
        // Zero height marks a horizontal line, drawn as a top border. The box itself is collapsed
        // so that only the border shows.
        if (o.rect.height() == 0)
            style +=
                u"height:0;border-top:%1 solid %2;"_s.arg(mm(o.lineWidth), cssColor(o.lineColor));
        else
            style +=
                u"width:0;border-left:%1 solid %2;"_s.arg(mm(o.lineWidth), cssColor(o.lineColor));
        break;
    case TObjectKind::Rect:
        style += u"border:%1 solid %2;"_s.arg(mm(o.lineWidth), cssColor(o.lineColor));
        if (o.fill.isValid())
            style += u"background:"_s + cssColor(o.fill) + u';';
        break;
    case TObjectKind::Picture:
    case TObjectKind::Chart:
        border(o.frame);
        if (!o.picture.isNull())
            body = u"<img src=\"%1\" style=\"width:100%;height:100%;object-fit:%2\">"_s.arg(
                pngDataUri(pictureImage(o)), o.keepAspect ? u"contain"_s : u"fill"_s);
        break;
    case TObjectKind::Barcode:
    case TObjectKind::QRCode: {
        QString rects;
        // Bars are given in a unit square, which is why the viewBox is 0 0 1 1. A linear barcode
        // is stretched to fill its box, while a QR code keeps its proportions. Shown text gets the
        // lower quarter of the height.
        if (o.barcode)
            for (const QRectF& b : o.barcode->bars)
                rects += u"<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>"_s.arg(b.x())
                             .arg(b.y())
                             .arg(b.width())
                             .arg(b.height());
        const QString aspect = o.kind == TObjectKind::QRCode ? u"xMidYMid meet"_s : u"none"_s;
        body =
            u"<svg viewBox=\"0 0 1 1\" preserveAspectRatio=\"%1\" style=\"width:100%;height:%2\">"
            "%3</svg>"_s.arg(aspect, o.showText ? u"75%"_s : u"100%"_s, rects);
        if (o.showText)
            body += u"<div style=\"text-align:center\">"_s + o.text.toHtmlEscaped() + u"</div>"_s;
        break;
    }
    }
    // Both values go into a single arg() call, which replaces the markers in one pass. With
    // chained calls, a memo containing "%2" would be taken for a marker.
    return u"<div class=\"o\" style=\"%1\">%2</div>\n"_s.arg(style, body);
}

} // namespace

// The comparison ignores case and looks at the last extension only, so "a.b.PDF" is a PDF. When
// the result is false, aFormat keeps the value the caller gave it.
bool ReportExport::formatFromFileName(const QString& aFileName, Format& aFormat)
{
    const QString suffix = QFileInfo(aFileName).suffix().toLower();
    if (suffix == u"pdf"_s)
        aFormat = Format::Pdf;
    else if (suffix == u"xlsx"_s)
        aFormat = Format::Xlsx;
    else if (suffix == u"csv"_s)
        aFormat = Format::Csv;
    else if (suffix == u"htm"_s || suffix == u"html"_s)
        aFormat = Format::Html;
    else
        return false;
    return true;
}

void ReportExport::toPdf(const TPreparedReport& aReport, const QString& aFileName)
{
    if (aReport.isEmpty())
        return;
    // The document is finished in this buffer first, because the text fix below works on the whole
    // byte array. The inner block ends the painter, writer and buffer before those bytes are
    // touched.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setCreator(u"kiv"_s);
        writer.setTitle(QFileInfo(aReport.name).completeBaseName());
        auto layoutOf = [](const TPreparedPage& page) {
            return QPageLayout(
                QPageSize(page.size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                QPageLayout::Portrait, QMarginsF());
        };
        // The first page exists as soon as the painter begins, so its size must be set before
        // that. The margins are zero because object positions count from the edge of the paper.
        writer.setPageLayout(layoutOf(aReport.pages.front()));
        QPainter painter;
        if (!painter.begin(&writer))
            cannotWrite(aFileName);
        // Pixels per millimetre at the writer's resolution: 600 / 25.4 is about 23.6, so a 210 mm
        // page is about 4961 pixels wide.
        const double pxPerMm = writer.resolution() / 25.4;
        for (size_t i = 0; i < aReport.pages.size(); ++i) {
            if (i > 0) {
                // A new layout takes effect with the next page, so it has to come before
                // newPage(). This lets pages of different sizes share one document.
                writer.setPageLayout(layoutOf(aReport.pages[i]));
                writer.newPage();
            }
            ReportPainter::paintPage(painter, aReport, aReport.pages[i], pxPerMm);
        }
        painter.end();
    }
    ReportPdfText::fixRadicals(pdf);
    writeAll(aFileName, pdf);
}

void ReportExport::toXlsx(const TPreparedReport& aReport, const QString& aFileName)
{
    if (aReport.isEmpty())
        return;
    // The library would only say so on the console.
    if (!QFileInfo(aFileName).absoluteDir().exists())
        cannotWrite(aFileName);
    const Grid grid = buildGrid(aReport);
    const QByteArray path = QFile::encodeName(aFileName);
    lxw_workbook* book = workbook_new(path.constData());
    if (!book)
        cannotWrite(aFileName);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* wrap = workbook_add_format(book);
    format_set_text_wrap(wrap);
    // Sheet columns are measured in characters, taken here as 2 mm each with at least 4. A 40 mm
    // column becomes 20 characters wide and a 5 mm one gets the minimum.
    for (size_t c = 0; c < grid.columnWidths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                             qMax(4.0, grid.columnWidths[c] / 2.0), nullptr);
    for (auto it = grid.cells.cbegin(); it != grid.cells.cend(); ++it) {
        const auto [row, column] = it.key();
        const GridCell& cell = it.value();
        // A cell takes one format, and bold wins over wrapping. A null format leaves the sheet's
        // default.
        lxw_format* format = cell.bold ? bold : (cell.text.contains(u'\n') ? wrap : nullptr);
        bool number = false;
        // The shown decimal text goes to the sheet's number cell once: the
        // file format keeps numbers in binary floating point anyway.
        const double value = cell.numeric ? cell.text.toDouble(&number) : 0;
        // The text must also parse as a plain number. "12.50" does, but "1,234.50" does not
        // because of its separator, and it is then written as text, exactly as shown.
        if (number)
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), value, format);
        else
            worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                                   cell.text.toUtf8().constData(), format);
    }
    // Closing is what writes the file, and it also frees the workbook with its sheet and formats,
    // so none of them may be used afterwards.
    if (workbook_close(book) != LXW_NO_ERROR)
        cannotWrite(aFileName);
}

void ReportExport::toCsv(const TPreparedReport& aReport, const QString& aFileName)
{
    if (aReport.isEmpty())
        return;
    const Grid grid = buildGrid(aReport);
    // The byte-order mark is an ordinary first character here; toUtf8() turns it into the three
    // marker bytes.
    QString out = QString(QChar(0xFEFF));
    const int columns = int(grid.columnLefts.size());
    for (int r = 0; r < grid.rows; ++r) {
        QStringList fields;
        for (int c = 0; c < columns; ++c)
            fields.append(csvField(grid.cells.value({r, c}).text));
        // Gaps inside a row must stay as empty fields to keep the columns aligned, but those at
        // its end are dropped: A, empty, B, empty is written as A,,B.
        while (!fields.isEmpty() && fields.last().isEmpty())
            fields.removeLast();
        out += fields.join(u',') + u"\r\n"_s;
    }
    writeAll(aFileName, out.toUtf8());
}

void ReportExport::toHtml(const TPreparedReport& aReport, const QString& aFileName)
{
    if (aReport.isEmpty())
        return;
    // Pages are positioned relatively so that the objects' coordinates count from their own page.
    // white-space:pre keeps the spaces and the line breaks already chosen in the prepared report.
    QString html = u"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                   "<style>body{background:#808080;margin:0;padding:8px}"
                   ".page{position:relative;background:#fff;margin:0 auto 8px auto;"
                   "overflow:hidden}"
                   ".o{position:absolute;box-sizing:border-box;overflow:hidden;"
                   "white-space:pre}</style></head><body>\n"_s.arg(
                       QFileInfo(aReport.name).completeBaseName().toHtmlEscaped());
    for (const TPreparedPage& page : aReport.pages) {
        html += u"<div class=\"page\" style=\"width:%1;height:%2\">\n"_s.arg(
            mm(page.size.width()), mm(page.size.height()));
        for (const TPreparedObject& o : page.objects)
            html += htmlObject(aReport, o);
        html += u"</div>\n"_s;
    }
    html += u"</body></html>\n"_s;
    writeAll(aFileName, html.toUtf8());
}

// An EReportError from the chosen writer passes through to the caller.
void ReportExport::toFile(const TPreparedReport& aReport, const QString& aFileName, Format aFormat)
{
    switch (aFormat) {
    case Format::Pdf:
        toPdf(aReport, aFileName);
        break;
    case Format::Xlsx:
        toXlsx(aReport, aFileName);
        break;
    case Format::Csv:
        toCsv(aReport, aFileName);
        break;
    case Format::Html:
        toHtml(aReport, aFileName);
        break;
    }
}
