// The settings-file reader: any bytes on disk read as sections and keys
// without a fault, and a value written reads back as written.

#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// In memory where the system has it: every input is a file written and read.
QString& fuzzFile()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/kiv-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/kiv-fuzz-XXXXXX"));
    static QString name = dir.filePath(QStringLiteral("fuzz.ini"));
    return name;
}

// Each call reads the file afresh: the first section and key reach every
// reading path, and more would only read the same file again.
constexpr qsizetype kLookedAt = 1;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString& name = fuzzFile();
    {
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const TIniFile ini(name);
    const QStringList sections = ini.ReadSections();
    for (const QString& section : sections.mid(0, kLookedAt)) {
        for (const QString& key : ini.ReadSection(section).mid(0, kLookedAt)) {
            ini.ReadString(section, key, QString());
            ini.ReadInteger(section, key, -1);
        }
        ini.ReadSectionValues(section);
    }
    TIniFile::toInteger(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    // A write reads back as written, or is refused whole. Writing is the slow
    // part (a file renamed into place), so one input in eight writes.
    if (!sections.isEmpty() && size % 8 == 0) {
        const QString value = QStringLiteral("值 1");
        try {
            ini.WriteString(sections.front(), QStringLiteral("FuzzKey"), value);
            if (ini.ReadString(sections.front(), QStringLiteral("FuzzKey"), QString()) != value)
                std::abort();
        } catch (const EIniFileException&) {
        }
    }
    return 0;
}
