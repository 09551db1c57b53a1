#pragma once

#include "ReportPrepared.h"

#include <QString>

// A prepared report into files. Each raises EReportError with the file name
// when the file cannot be written, and writes nothing for an empty report.
namespace ReportExport {

enum class Format
{
    Pdf,
    Xlsx,
    Csv,
    Html
};
// By the file name's extension (".pdf", ".xlsx", ".csv", ".htm"/".html");
// false for any other.
bool formatFromFileName(const QString& aFileName, Format& aFormat);

void toPdf(const TPreparedReport& aReport, const QString& aFileName);
// The memos of all pages laid on one sheet: one row per line of the pages,
// one column per left edge; texts that show one number stay numbers.
void toXlsx(const TPreparedReport& aReport, const QString& aFileName);
// The same rows and columns as the spreadsheet, UTF-8 with a byte-order mark.
void toCsv(const TPreparedReport& aReport, const QString& aFileName);
// The pages as they look, objects placed in millimetres.
void toHtml(const TPreparedReport& aReport, const QString& aFileName);
void toFile(const TPreparedReport& aReport, const QString& aFileName, Format aFormat);

} // namespace ReportExport
