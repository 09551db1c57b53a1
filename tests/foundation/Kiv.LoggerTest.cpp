/*
 * Tests the logger from start to archive: which levels are written, what a line and the file name
 * look like, which exceptions are recorded, and what happens to old log files. The fixture
 * provides separate program and log folders under a temporary one and a clock frozen at a known
 * millisecond. Tests prepare the folders first and then call init, because the Debug file,
 * leftover .map files and old logs are dealt with when the logger starts. Results are read back
 * from the log file, from a custom writer or from the zip archive.
 */
#include "Kiv.Logger.h"
#include "LogArchive.h"

#include "DateTime.h"
#include "Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <zlib.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Declared locally, so the logger cannot refer to this type and has to recognise it by its name.
KIV_DECLARE_EXCEPTION(ESocketException, Exception)

class KivLoggerTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void TearDown() override
    {
        // The writer may refer to variables of the finished test, so it is removed before closing
        // the log, which could still write.
        TKivLogger::SetCustomWriter({});
        TKivLogger::CloseSynLog();
    }

    QString exeFolder() const { return m_dir.filePath(u"bin"_s); }
    QString logFolder() const { return m_dir.filePath(u"log"_s); }

    // An empty file named Debug in the program folder switches on the fuller logging, so it has to
    // exist before InitSynLog runs. The program folder is created here; the log folder is not.
    void init(bool debug)
    {
        QDir().mkpath(exeFolder());
        if (debug) {
            QFile f(QDir(exeFolder()).filePath(u"Debug"_s));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        TKivLogger::InitSynLog(logFolder(), exeFolder());
    }

    QString logText()
    {
        // Lines may still be buffered, so they are flushed before the file is read through a
        // second handle.
        TKivLogger::Flush();
        QString name;
        GetSynLogFileName(name);
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    void touch(const QString& file)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    void writeAllLevels()
    {
        TKivLogger::Log(SynLogLevel::sllInfo, u"info line"_s);
        TKivLogger::Log(SynLogLevel::sllError, u"连接池 slot 0"_s);
        // Writes the enter line when constructed and the leave line when destroyed, which is at
        // the end of this function.
        SynLogScope scope(u"TKivService.PlayVoiceByCds"_s);
    }

    QTemporaryDir m_dir;
    ScopedFixedClock m_clock{QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9, 123))};
};

TEST_F(KivLoggerTest, WithoutDebugFileOnlyErrorsAndExceptions)
{
    QDir().mkpath(exeFolder());
    touch(QDir(exeFolder()).filePath(u"station.map"_s));
    touch(QDir(exeFolder()).filePath(u".keep.map"_s));
    init(false);
    // Starting without the Debug file removes station.map, while a .map file whose name begins
    // with a dot is kept.
    EXPECT_FALSE(QFile::exists(QDir(exeFolder()).filePath(u"station.map"_s)));
    EXPECT_TRUE(QFile::exists(QDir(exeFolder()).filePath(u".keep.map"_s)));

    EXPECT_FALSE(TKivLogger::IsEnabled(SynLogLevel::sllInfo));
    EXPECT_FALSE(TKivLogger::IsEnabled(SynLogLevel::sllEnter));
    writeAllLevels();
    TKivLogger::LogException(std::runtime_error("boom"), u"TCashForm.Save"_s);

    const QString text = logText();
    EXPECT_FALSE(text.contains(u"info line"_s));
    EXPECT_FALSE(text.contains(u"PlayVoiceByCds"_s));
    EXPECT_TRUE(text.contains(u" ERROR 连接池 slot 0\r\n"_s)) << qPrintable(text);
    // The level fills five columns, so EXC is followed by three spaces and ERROR by one.
    EXPECT_TRUE(text.contains(u"EXC   std::runtime_error (\"boom\") at TCashForm.Save\r\n"_s));
}

TEST_F(KivLoggerTest, DebugFileAddsInformationAndMethodEntries)
{
    QDir().mkpath(exeFolder());
    touch(QDir(exeFolder()).filePath(u"station.map"_s));
    init(true);
    EXPECT_TRUE(QFile::exists(QDir(exeFolder()).filePath(u"station.map"_s)));

    writeAllLevels();
    const QString text = logText();
    EXPECT_TRUE(text.contains(u" info  info line\r\n"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u" enter TKivService.PlayVoiceByCds\r\n"_s));
    EXPECT_TRUE(text.contains(u" leave TKivService.PlayVoiceByCds\r\n"_s));
    // Local time stamp first, the thread next.
    const QStringList lines = text.split(u"\r\n"_s, Qt::SkipEmptyParts);
    // Checked on the lines of the whole file, so anything written while starting must carry the
    // same time stamp.
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(u"20260305 14:07:09.123 "_s)) << qPrintable(line);
}

TEST_F(KivLoggerTest, LogFileLiesInTheLogFolder)
{
    QString before;
    // Before the logger starts there is no file, and the name stays empty.
    GetSynLogFileName(before);
    EXPECT_TRUE(before.isEmpty());
    init(false);
    QString name;
    GetSynLogFileName(name);
    EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(logFolder()).absoluteFilePath());
    EXPECT_TRUE(name.endsWith(u" 20260305 140709.log"_s)) << qPrintable(name);
    EXPECT_TRUE(QFile::exists(name));
}

TEST_F(KivLoggerTest, ExpectedExceptionKindsAreNotRecorded)
{
    init(false);
    // This exception is constructed here, so the place it remembers is in this source file. The
    // "here" argument is used only for foreign exceptions such as std::runtime_error, which carry
    // no place.
    TKivLogger::LogException(EConvertError(u"字段值无效"_s), u"here"_s);
    QString last = TKivLogger::LastExceptionText();
    // Ours name the statement that raised them, not the place that logged them.
    EXPECT_TRUE(last.startsWith(u"EConvertError (\"字段值无效\") at "_s)) << qPrintable(last);
    EXPECT_TRUE(last.contains(u"Kiv.LoggerTest.cpp:"_s)) << qPrintable(last);
    TKivLogger::LogException(std::runtime_error("foreign"), u"here"_s);
    EXPECT_EQ(TKivLogger::LastExceptionText(), u"std::runtime_error (\"foreign\") at here"_s);
    // Puts a known text in place so that the next two calls can be seen to leave it unchanged:
    // skipped kinds reach neither the last exception text nor the file.
    TKivLogger::LogException(EConvertError(u"字段值无效"_s), u"here"_s);
    last = TKivLogger::LastExceptionText();
    TKivLogger::LogException(EAbort(u"abort"_s));
    TKivLogger::LogException(ESocketException(u"套接字错误"_s));
    EXPECT_EQ(TKivLogger::LastExceptionText(), last);
    const QString text = logText();
    EXPECT_FALSE(text.contains(u"abort"_s));
    EXPECT_FALSE(text.contains(u"套接字"_s));
}

TEST_F(KivLoggerTest, CustomWriterSeesEveryWrittenLine)
{
    QStringList echoed;
    TKivLogger::SetCustomWriter([&](const QString& line) { echoed.append(line); });
    init(false);
    // Forgets whatever starting the logger may have echoed, so the count below covers only this
    // test's lines.
    echoed.clear();
    TKivLogger::Log(SynLogLevel::sllError, u"e1"_s);
    TKivLogger::Log(SynLogLevel::sllInfo, u"skipped"_s);
    // Does not remove the custom writer: e2 is still echoed. The info line is missing because its
    // level is off without the Debug file.
    TKivLogger::SetDefaultWriter();
    TKivLogger::Log(SynLogLevel::sllError, u"e2"_s);
    ASSERT_EQ(echoed.size(), 2);
    EXPECT_TRUE(echoed[0].endsWith(u" ERROR e1"_s)) << qPrintable(echoed[0]);
    EXPECT_TRUE(echoed[1].endsWith(u" ERROR e2"_s));
}

// Reads back the one entry of an archive written by zipSingleFile.
QByteArray unzipSingle(const QString& zipPath, QString* name)
{
    QFile f(zipPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray zip = f.readAll();
    // A zip entry starts with a fixed header of 30 bytes, little-endian, opening with this
    // signature. Anything shorter or different is answered with an empty array.
    if (zip.size() < 30 || qFromLittleEndian<quint32>(zip.constData()) != 0x04034b50)
        return {};
    // Checksum, packed size, full size and name length sit at offsets 14, 18, 22 and 26. The data
    // is taken to begin right after the name, which holds for an entry without extra fields and
    // with its sizes filled in here.
    const quint32 crc = qFromLittleEndian<quint32>(zip.constData() + 14);
    const quint32 packed = qFromLittleEndian<quint32>(zip.constData() + 18);
    const quint32 size = qFromLittleEndian<quint32>(zip.constData() + 22);
    const quint16 nameLength = qFromLittleEndian<quint16>(zip.constData() + 26);
    *name = QString::fromUtf8(zip.mid(30, nameLength));
    QByteArray out(size, Qt::Uninitialized);
    z_stream zs{};
    // Negative window bits select raw deflate, since zip entries have no zlib header.
    inflateInit2(&zs, -MAX_WBITS);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData()) + 30 + nameLength);
    zs.avail_in = packed;
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = size;
    // The output buffer has exactly the stated size, so one call must reach the end of the stream.
    // Any other result, or a checksum that differs, gives an empty array.
    const int rc = inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    if (rc != Z_STREAM_END ||
        crc32(0, reinterpret_cast<const Bytef*>(out.constData()), uInt(out.size())) != crc)
        return {};
    return out;
}

TEST_F(KivLoggerTest, FilesOlderThanAWeekAreMovedIntoZipArchives)
{
    QDir().mkpath(logFolder());
    const QString oldLog = QDir(logFolder()).filePath(u"station 20260220 080000.log"_s);
    const QString newLog = QDir(logFolder()).filePath(u"station 20260301 080000.log"_s);
    const QByteArray content = QByteArray("20260220 08:00:00.000 ERROR old line\r\n").repeated(50);
    for (const QString& file : {oldLog, newLog}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
    }
    // Ages are set against the frozen clock, 5 March: eight days back is 25 February and six days
    // back is 27 February, one on each side of the week's limit. This happens after the files are
    // written and closed, because writing would renew the modification time.
    const QDateTime now = Clock::currentDateTime();
    {
        QFile f(oldLog);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(now.addDays(-8), QFileDevice::FileModificationTime));
        QFile g(newLog);
        ASSERT_TRUE(g.open(QIODevice::ReadWrite));
        ASSERT_TRUE(g.setFileTime(now.addDays(-6), QFileDevice::FileModificationTime));
    }

    // Archiving is part of starting the logger; no separate call triggers it.
    init(false);
    EXPECT_FALSE(QFile::exists(oldLog));
    EXPECT_TRUE(QFile::exists(newLog));
    QString name;
    EXPECT_EQ(unzipSingle(QDir(logFolder()).filePath(u"archive/station 20260220 080000.log.zip"_s),
                          &name),
              content);
    // The entry carries the bare file name, without the folder it came from.
    EXPECT_EQ(name, u"station 20260220 080000.log"_s);
}

} // namespace
