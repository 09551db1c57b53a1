/*
 * Packs log files that have not been written for some days into zip archives, one file each, and
 * deletes the originals. archiveOldLogs picks the files and the archive names; zipSingleFile
 * builds the whole archive in memory from a local header, the data packed by deflateRaw, a
 * directory entry and an end record, then saves it. An original is removed only after its archive
 * has been saved.
 */
#include "LogArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <zlib.h>

namespace KivLog {

namespace {

// Zip stores its numbers low byte first, whatever the machine's own order.
void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

bool deflateRaw(const QByteArray& in, QByteArray& out)
{
    z_stream zs{};
    // Negative window bits ask for a bare deflate stream; a zip entry has no place for the zlib
    // header and checksum.
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return false;
    // deflateBound gives room for the worst case, so a single deflate call with Z_FINISH can take
    // everything; any answer but Z_STREAM_END counts as failure.
    out.resize(qsizetype(deflateBound(&zs, uLong(in.size()))));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return rc == Z_STREAM_END;
}

} // namespace

bool zipSingleFile(const QString& source, const QString& zipPath)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = in.readAll();
    // Plain zip without the 64-bit extensions; rotated logs stay far below.
    if (data.size() >= 0x7FFFFFFF)
        return false;
    QByteArray packed;
    if (!deflateRaw(data, packed))
        return false;

    const QByteArray name = QFileInfo(source).fileName().toUtf8();
    const quint32 crc =
        quint32(crc32(0L, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
    const QDateTime stamp = QFileInfo(source).lastModified();
    const QDate d = stamp.date();
    const QTime t = stamp.time();
    // Zip time has two-second steps: 13:45:31 is stored as 13, 45 and 15 and reads back as
    // 13:45:30. The date counts years from 1980, so earlier years are raised to it.
    const quint16 dosTime = quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
    const quint16 dosDate =
        quint16(((std::max(d.year(), 1980) - 1980) << 9) | (d.month() << 5) | d.day());
    constexpr quint16 utf8Names = 0x0800;

    QByteArray zip;
    put32(zip, 0x04034b50);
    put16(zip, 20);
    put16(zip, utf8Names);
    put16(zip, 8); // deflate
    put16(zip, dosTime);
    put16(zip, dosDate);
    put32(zip, crc);
    put32(zip, quint32(packed.size()));
    put32(zip, quint32(data.size()));
    put16(zip, quint16(name.size()));
    put16(zip, 0);
    zip.append(name);
    zip.append(packed);

    // Taken before the directory entry is appended, as the size is taken before the end record,
    // which stores both. The entry must repeat the local header's checksum, sizes and name.
    const quint32 centralOffset = quint32(zip.size());
    put32(zip, 0x02014b50);
    put16(zip, 20);
    put16(zip, 20);
    put16(zip, utf8Names);
    put16(zip, 8);
    put16(zip, dosTime);
    put16(zip, dosDate);
    put32(zip, crc);
    put32(zip, quint32(packed.size()));
    put32(zip, quint32(data.size()));
    put16(zip, quint16(name.size()));
    put16(zip, 0); // extra
    put16(zip, 0); // comment
    put16(zip, 0); // disk
    put16(zip, 0); // internal attributes
    put32(zip, 0); // external attributes
    put32(zip, 0); // local header offset
    zip.append(name);
    const quint32 centralSize = quint32(zip.size()) - centralOffset;

    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, 1);
    put16(zip, 1);
    put32(zip, centralSize);
    put32(zip, centralOffset);
    put16(zip, 0);

    // QSaveFile writes to a temporary file that takes the name zipPath only in commit; returning
    // early drops it.
    QSaveFile out(zipPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(zip) != zip.size())
        return false;
    return out.commit();
}

void archiveOldLogs(const QString& logFolder, const QDateTime& now, int days)
{
    const QDir dir(logFolder);
    const QDateTime limit = now.addDays(-days);
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.log")}, QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files) {
        // A file last written exactly at the limit stays.
        if (file.lastModified() >= limit)
            continue;
        const QString archiveFolder = dir.filePath(QStringLiteral("archive"));
        // Reached only once an old file turns up, so no empty archive folder is made. Without the
        // folder nothing can be archived, hence the end of the run.
        if (!QDir().mkpath(archiveFolder))
            return;
        // Never replace an earlier archive of the same name.
        QString zipPath = QDir(archiveFolder).filePath(file.fileName() + QStringLiteral(".zip"));
        // A second archive of "a.log" becomes "a.log (2).zip", the next "a.log (3).zip".
        for (int n = 2; QFileInfo::exists(zipPath); ++n)
            zipPath =
                QDir(archiveFolder).filePath(file.fileName() + QStringLiteral(" (%1).zip").arg(n));
        if (zipSingleFile(file.filePath(), zipPath))
            QFile::remove(file.filePath());
    }
}

} // namespace KivLog
