#pragma once

#include <QList>
#include <QString>

class TDataSetModel;
class TMergedCellGrid;
class QPainter;
class QPrinter;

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
} // namespace GridExport
