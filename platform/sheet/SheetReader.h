#pragma once

#include "Exception.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A workbook that cannot be read: not a spreadsheet, damaged, or without a sheet. The
// message is the user's ("该文件不是标准格式的文件, 或者该文件已经被损坏!" and why).
KIV_DECLARE_EXCEPTION(ESheetError, Exception)

// The first sheet of a workbook as cell texts: the imports read it by column and row.
// Rows and columns count from 1 as the sheet shows them (A = 1); a cell outside what the
// sheet holds is empty. Numbers are written as their shortest text ("12", "0.5"), dates as
// "yyyy-MM-dd" (with " HH:mm:ss" when they carry a time), booleans as "1" and "0".
class SheetCells
{
public:
    // The last row that holds a cell (0 for an empty sheet).
    int lastRow() const { return int(m_rows.size()); }
    QString cell(int column, int row) const;

    // For the readers: sets a cell, growing the sheet as needed.
    void set(int column, int row, const QString& text);

private:
    QList<QStringList> m_rows;
    qint64 m_slots = 0; // rows and cells kept, empty ones too
};

namespace SheetReader {

// The most cells a sheet may hold, and the most bytes a part of an .xlsx may inflate to:
// a damaged or hostile workbook is refused rather than filling the memory.
inline constexpr int kMaxRows = 1'048'576;
inline constexpr int kMaxColumns = 16'384;
inline constexpr qint64 kMaxPartBytes = 256ll * 1024 * 1024;
inline constexpr qint64 kMaxCells = 4'000'000;

// The first sheet of the workbook at path: an Excel 97-2003 workbook (.xls) or an Office
// Open XML workbook (.xlsx), told apart by its first bytes, whatever the name's ending.
SheetCells readFirstSheet(const QString& path);
// The first sheet of an .xlsx workbook held in memory.
SheetCells readXlsx(const QByteArray& workbook);

// A column's letters ("A", "N", "AA") by its number from 1.
QString columnName(int column);

} // namespace SheetReader
