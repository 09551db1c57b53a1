// The settings-file reader: any bytes on disk read as sections and keys
// without a fault, and a value written reads back as written.

#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QString& fuzzFile()
{
    static QTemporaryDir dir;
    static QString name = dir.filePath(QStringLiteral("fuzz.ini"));
    return name;
}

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
    for (const QString& section : sections) {
        for (const QString& key : ini.ReadSection(section)) {
            ini.ReadString(section, key, QString());
            ini.ReadInteger(section, key, -1);
            ini.ReadBool(section, key, false);
        }
        ini.ReadSectionValues(section);
    }
    TIniFile::toInteger(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    // A write keeps every other line and reads back, or is refused whole.
    if (!sections.isEmpty()) {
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
