#include "GridExport.h"

#include "DataSetModel.h"
#include "Exception.h"
#include "MergedCellGrid.h"

#include <QPainter>
#include <QPrinter>
#include <QSaveFile>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

QList<int> allRows(const TDataSetModel& m)
{
    QList<int> rows;
    for (int r = 0; r < m.rowCount(); ++r)
        rows.append(r);
    return rows;
}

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
            const QPoint self(c, r);
            if (aGrid.baseCell(c, r) != self)
                continue;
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
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_row_t row = 0;
    lxw_col_t col = 0;
    for (int c : aColumns)
        worksheet_write_string(sheet, row, col++,
                               aModel.columns().value(c).caption.toUtf8().constData(), bold);
    for (int r = 0; r < aModel.rowCount(); ++r) {
        ++row;
        col = 0;
        for (int c : aColumns)
            worksheet_write_string(sheet, row, col++, aModel.cellText(r, c).toUtf8().constData(),
                                   nullptr);
    }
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
