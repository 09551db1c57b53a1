#include "KivAppInfo.h"
#include "KivSystem.h"

#include "DateTime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class AutoBackupDatabaseTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The resolved address is process-wide: leave it empty as found.
        setup(u"[DataBase]\r\nFile=\r\n"_s);
    }

    void setup(const QString& ini)
    {
        QFile f(dir.filePath(u"System.ini"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ini.toUtf8());
        f.close();
        TKivAppInfo(dir.path()).SetDataBaseFileName(false);
    }
    void put(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray read(const QString& name)
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir dir;
    ScopedFixedClock clock{QDateTime(QDate(2026, 4, 10), QTime(23, 0))};
};

} // namespace

TEST_F(AutoBackupDatabaseTest, CopiesTodaysFileIntoBothFoldersAndDropsTheOneOfADaysAgo)
{
    setup(u"[DataBase]\r\nFile=data/kiv.fdb\r\nBakPath=Bak\r\nBakPath1=Bak2\r\n"_s);
    put(u"data/kiv.fdb"_s, "today's data");
    put(u"Bak/kiv.fdb2026-04-03"_s, "old");
    put(u"Bak/kiv.fdb2026-04-05"_s, "kept");
    put(u"Bak/kiv.fdb2026-04-10"_s, "earlier today");

    EXPECT_EQ(TKivSystem::AutoBackupDatabase(7, dir.path()), QString());
    EXPECT_EQ(read(u"Bak/kiv.fdb2026-04-10"_s), "today's data");
    EXPECT_EQ(read(u"Bak2/kiv.fdb2026-04-10"_s), "today's data");
    EXPECT_FALSE(QFile::exists(dir.filePath(u"Bak/kiv.fdb2026-04-03"_s)));
    EXPECT_EQ(read(u"Bak/kiv.fdb2026-04-05"_s), "kept");
    EXPECT_FALSE(QFile::exists(dir.filePath(u"Bak/kiv.fdb2026-04-10.part"_s)));

    // Zero days keeps today's copy instead of deleting it again.
    EXPECT_EQ(TKivSystem::AutoBackupDatabase(0, dir.path()), QString());
    EXPECT_EQ(read(u"Bak/kiv.fdb2026-04-10"_s), "today's data");
}

TEST_F(AutoBackupDatabaseTest, WithoutABackupFolderTheCopyGoesBesideTheFile)
{
    setup(u"[DataBase]\r\nFile=kiv.fdb\r\nBakPath=\r\n"_s);
    put(u"kiv.fdb"_s, "data");
    EXPECT_EQ(TKivSystem::AutoBackupDatabase(1, dir.path()), QString());
    EXPECT_EQ(read(u"kiv.fdb2026-04-10"_s), "data");
}

TEST_F(AutoBackupDatabaseTest, SwitchedOffOrAServerAddressCopiesNothingAndSaysWhy)
{
    setup(u"[DataBase]\r\nFile=kiv.fdb\r\nAutoBak=0\r\n"_s);
    put(u"kiv.fdb"_s, "data");
    EXPECT_EQ(TKivSystem::AutoBackupDatabase(1, dir.path()), QString());
    EXPECT_FALSE(QFile::exists(dir.filePath(u"Bak"_s)));

    setup(u"[DataBase]\r\nFile=192.168.1.20\r\n"_s);
    EXPECT_EQ(TKivSystem::AutoBackupDatabase(1, dir.path()),
              u"数据库不是本机文件, 不能备份: 192.168.1.20"_s);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"Bak"_s)));
}
