/*
 * Checks the log writer by the bytes it leaves on disk. The fixture points the global base folder
 * at a fresh temporary folder, and each test holds the clock at a known moment before it logs,
 * because that clock gives both the time in a line and the day in the file name. Written lines are
 * read back from Logs under the base folder, while failed writes are looked for in Log4Kiv_Err.log
 * beside it. Base folder and clock are shared state, so a test must set both before its first
 * line.
 */
#include "Log4Kiv.h"

#include "DateTime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class Log4KivTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetLog4KivBaseFolder(m_dir.path());
    }
    // Runs before m_dir is destroyed, so the logger has let go of the folder by the time it is
    // deleted.
    void TearDown() override { SetLog4KivBaseFolder(QString()); }

    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    // A file that cannot be opened reads as empty text, so a comparison with expected lines also
    // fails when the file is missing. Without the Text flag the \r\n pairs reach the checks
    // unchanged.
    QString read(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir m_dir;
};

const QDateTime kNoon(QDate(2026, 3, 5), QTime(14, 7, 9, 123));

TEST_F(Log4KivTest, WritesTimedLinesInUtf8ToTodaysFile)
{
    ScopedFixedClock clock(kNoon);
    LogInfo(u"收银 ok"_s);
    LogError(u"打印失败"_s);
    // The last argument is itself the text %1 and has to come out as it is, not be taken for a
    // placeholder.
    LogInfoFmt(u"room %1 sum %2 %3"_s, u"A01"_s, 12, u"%1"_s);
    LogErrorFmt(u"code %1"_s, 7);

    QFile f(path(u"Logs/2026-03-05.log"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(QString::fromUtf8(bytes).toStdString(),
              QString(u"14:07:09.123 [Info] 收银 ok\r\n"
                      u"14:07:09.123 [ERROR] 打印失败\r\n"
                      u"14:07:09.123 [Info] room A01 sum 12 %1\r\n"
                      u"14:07:09.123 [ERROR] code 7\r\n"_s)
                  .toStdString());
}

TEST_F(Log4KivTest, LinesEitherSideOfMidnightGoToTwoFiles)
{
    ScopedFixedClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 500)));
    LogInfo(u"before"_s);
    // 23:59:59.500 plus one second is 00:00:00.500 on 1 January 2027, so day, month and year of
    // the file name change together.
    Clock::advanceSecs(1);
    LogInfo(u"after"_s);
    EXPECT_EQ(read(u"Logs/2026-12-31.log"_s), u"23:59:59.500 [Info] before\r\n"_s);
    EXPECT_EQ(read(u"Logs/2027-01-01.log"_s), u"00:00:00.500 [Info] after\r\n"_s);
}

TEST_F(Log4KivTest, RemovedFolderComesBackAfterASecond)
{
    ScopedFixedClock clock(kNoon);
    LogInfo(u"one"_s);
    ASSERT_TRUE(QDir(path(u"Logs"_s)).removeRecursively());

    // Within the second the folder is not checked again: the line fails and is noted.
    Clock::setFixed(kNoon.addMSecs(500));
    LogInfo(u"lost"_s);
    EXPECT_FALSE(QDir(path(u"Logs"_s)).exists());
    // The error file lies beside Logs, not in it, so it can be written while Logs is missing. Its
    // time is 09.123 + 0.500 = 09.623.
    EXPECT_TRUE(read(u"Log4Kiv_Err.log"_s).startsWith(u"2026-03-05 14:07:09.623 "_s));

    Clock::setFixed(kNoon.addMSecs(1600));
    LogInfo(u"two"_s);
    EXPECT_EQ(read(u"Logs/2026-03-05.log"_s), u"14:07:10.723 [Info] two\r\n"_s);
}

TEST_F(Log4KivTest, EveryFailedLineIsNotedInTheErrorFile)
{
    ScopedFixedClock clock(kNoon);
    InitLogFolder();
    // A folder in the place of today's file cannot be opened for writing, even by root.
    ASSERT_TRUE(QDir().mkpath(path(u"Logs/2026-03-05.log"_s)));
    LogInfo(u"a"_s);
    Clock::setFixed(kNoon.addMSecs(10));
    LogError(u"b"_s);

    // Two notes, each ended by \r\n, split into three parts, the last one empty.
    const QStringList lines = read(u"Log4Kiv_Err.log"_s).split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].isEmpty());
    EXPECT_TRUE(lines[0].startsWith(u"2026-03-05 14:07:09.123 "_s)) << qPrintable(lines[0]);
    EXPECT_TRUE(lines[1].startsWith(u"2026-03-05 14:07:09.133 "_s)) << qPrintable(lines[1]);
    EXPECT_TRUE(lines[0].contains(u"2026-03-05.log"_s));
}

TEST_F(Log4KivTest, LinesFromManyThreadsNeverInterleave)
{
    ScopedFixedClock clock(kNoon);
    constexpr int Threads = 8;
    constexpr int Lines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < Lines; ++i)
                LogInfo(u"thread %1 line %2 %3"_s.arg(t).arg(i).arg(QString(40, u'x')));
        });
    }
    // The join has to come before the read, or lines still being written would be missed.
    for (std::thread& thread : threads)
        thread.join();

    QStringList lines = read(u"Logs/2026-03-05.log"_s).split(u"\r\n"_s);
    ASSERT_TRUE(lines.takeLast().isEmpty());
    // 8 threads with 200 lines each give 1600. A torn line would change this count or fail the
    // start and end checks below.
    ASSERT_EQ(lines.size(), Threads * Lines);
    for (const QString& line : lines) {
        ASSERT_TRUE(line.startsWith(u"14:07:09.123 [Info] thread "_s)) << qPrintable(line);
        ASSERT_TRUE(line.endsWith(QString(40, u'x'))) << qPrintable(line);
    }
    EXPECT_FALSE(QFile::exists(path(u"Log4Kiv_Err.log"_s)));
}

TEST_F(Log4KivTest, SessionMarksStartAndEnd)
{
    ScopedFixedClock clock(kNoon);
    {
        // The inner scope destroys the session before the file is read, since the closing line is
        // written by its destructor.
        Log4KivSession session;
        EXPECT_TRUE(QDir(path(u"Logs"_s)).exists());
    }
    EXPECT_EQ(
        read(u"Logs/2026-03-05.log"_s),
        u"14:07:09.123 [Info] Log4Kiv:程序启动....\r\n14:07:09.123 [Info] Log4Kiv:程序结束....\r\n"_s);
}

} // namespace
