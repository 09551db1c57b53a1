#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The reader of an exported shop parameter file, which comes back as outside input: kept
// apart from the editor's logic so that its fuzzer needs only the dataset.
namespace ParameterEdit {

struct TImportRow
{
    QString id;
    QString value;
    QString remark;
    QString shopID;
    int isHide = 0;
    QString type;
};

// The bounds of an import file: it is outside input.
inline constexpr qint64 kImportMaxBytes = 8 * 1024 * 1024;
inline constexpr int kImportMaxRows = 5000;
inline constexpr int kValueMaxChars = 3000;

// Reads an exported shop parameter file (the dataset's XML data packet) into rows. A file
// that is no such packet, too large, with more rows than kImportMaxRows, without F_ID, with
// an empty F_ID or with a field longer than the table's is refused whole: false with the
// reader's message, and no rows.
bool ReadImportFile(const QByteArray& aBytes, QList<TImportRow>& oRows, QString& oError);

} // namespace ParameterEdit
