#pragma once

#include <QList>
#include <QString>

#include <functional>

class TDataSetModel;
class TMergedCellGrid;
class QPainter;
class QPrinter;
class QRect;

// The grid's rows as files: tab-separated text, an HTML table, an Excel workbook. Every
// function writes the captions of the given columns first and raises EConvertError with the
// file name when the file cannot be written.
namespace GridExport {
void toText(const TDataSetModel& aModel, const QList<int>& aColumns, const QString& aFileName);
void toHtml(const TDataSetModel& aModel, const QList<int>& aColumns, const QString& aFileName);
void toXlsx(const TDataSetModel& aModel, const QList<int>& aColumns, const QString& aFileName);
// The merged-cell grid as an HTML table, every merged block one cell with its spans.
void toHtml(const TMergedCellGrid& aGrid, const QString& aFileName);
// Paints the grid onto a printer, page after page.
void print(const TDataSetModel& aModel, const QList<int>& aColumns, QPrinter& aPrinter);

// What a printed list shows beyond its rows. The header band runs from headerMm below the
// paper's top edge down to the top margin and holds the title; the footer band from the
// bottom margin down to footerMm above the bottom edge and holds "第 n 页 共 m 页". A zero
// distance leaves its band empty. Shaded: the caption row is filled grey.
struct TPrintLook
{
    QString title;
    double headerMm = 0;
    double footerMm = 0;
    bool shaded = false;
};
// The same on the printer's page layout with a look.
void print(const TDataSetModel& aModel, const QList<int>& aColumns, QPrinter& aPrinter,
           const TPrintLook& aLook);
// The pages on any painter: aPaper the sheet, aContent the rows' part of it (both in the
// painter's units, aDotsPerMm of them to a millimetre); aNewPage turns to a fresh sheet.
void paintPages(const TDataSetModel& aModel, const QList<int>& aColumns, QPainter& aPainter,
                const QRect& aPaper, const QRect& aContent, double aDotsPerMm,
                const TPrintLook& aLook, const std::function<void()>& aNewPage);
} // namespace GridExport
