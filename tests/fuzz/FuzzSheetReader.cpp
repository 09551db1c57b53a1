// The spreadsheet reader of the imports: any bytes read as the first sheet's cells or are
// refused with ESheetError, never a fault, and a cell read is one the sheet can hold.

#include "sheet/SheetReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

QString& fuzzSheetFile()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/kiv-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/kiv-fuzz-XXXXXX"));
    static QString name = dir.filePath(QStringLiteral("fuzz.xls"));
    return name;
}

void readCells(const SheetCells& s)
{
    if (s.lastRow() < 0 || s.lastRow() > SheetReader::kMaxRows)
        std::abort();
    for (int r = 1; r <= qMin(s.lastRow(), 50); ++r)
        for (int c = 1; c <= 20; ++c)
            s.cell(c, r).size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        readCells(SheetReader::readXlsx(bytes));
    } catch (const ESheetError&) {
    }
    // The old format goes through the file reader.
    static const char ole2[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (size >= 8 && std::memcmp(data, ole2, 8) == 0) {
        const QString& name = fuzzSheetFile();
        {
            QFile f(name);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                std::abort();
            f.write(bytes);
        }
        try {
            readCells(SheetReader::readFirstSheet(name));
        } catch (const ESheetError&) {
        }
    }
    return 0;
}
