/*
 * Checks TAppInfo against a throwaway folder: what it returns when nothing is stored, how stored
 * text becomes booleans and numbers, what its setters leave on disk, and how it builds shop
 * filters and folders. Each fixture test gets its own temporary folder with a TAppInfo rooted
 * there, writes System.ini through one helper and inspects raw bytes through the other. Getters
 * are expected to follow the file as it stands, because one object is read again after the file is
 * rewritten. The last test needs no folder; it expands the setting macros into a table and
 * searches it for duplicates.
 */
#include "AppInfo.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class AppInfoTest : public ::testing::Test
{
protected:
    // WriteOnly truncates, so each call replaces the whole file instead of adding to it. The file
    // is closed when f goes out of scope, so the text is on disk before a getter reads it. A
    // failed ASSERT_TRUE leaves only this helper; the calling test goes on.
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened gives an empty array, the same result as an empty file.
    QByteArray readFile(const QString& name) const
    {
        QFile f(m_dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    // Must stay below m_dir: members are initialised in declaration order and this one needs the
    // folder's path.
    TAppInfo m_info{m_dir.path()};
};

TEST_F(AppInfoTest, FreshFolderGivesEveryDefault)
{
    EXPECT_EQ(m_info.AppPath(), m_dir.path() + u'/');
    EXPECT_EQ(m_info.SystemFile(), m_dir.path() + u"/System.ini"_s);
    EXPECT_TRUE(m_info.AutoAwoke());
    EXPECT_EQ(m_info.DataBaseFile(), u"127.0.0.1"_s);
    EXPECT_EQ(m_info.DefaultDeportID(), u"001"_s);
    EXPECT_FALSE(m_info.IsShowKeXian());
    EXPECT_EQ(m_info.KeXianCom(), 0);
    EXPECT_EQ(m_info.KeXianBaud(), 2400);
    EXPECT_EQ(m_info.LastLoginDateTime(), QString());
    EXPECT_EQ(m_info.WorkstationName(), QString());
    EXPECT_EQ(m_info.CheckOutPrinter(), QString());
    EXPECT_EQ(m_info.IsGoodsType1Sum(), 0);
    EXPECT_EQ(m_info.GetUseFingerDev(), 0);
    EXPECT_FALSE(m_info.GetUpdateWhen());
    EXPECT_EQ(m_info.GetAutoUpLoadTime(), QString());
    EXPECT_EQ(m_info.SystemIniNodeValue(u"Option"_s, u"KivTTSFileName"_s), QString());
    // Reading defaults must not create System.ini or anything else, so the folder is still empty
    // after all the getters above.
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(AppInfoTest, ValuesAreReadByTheirKind)
{
    // AutoAwoke is true for 1 or when absent, and false for 2, 0 and -1, while UpdateWhen accepts
    // 2 as true and takes x as false. Baud=abc falls back to 2400, and 0x960 is 9*256 + 6*16 =
    // 2400. The last row finds its key although section and key are in lower case.
    const struct
    {
        const char* file;
        bool autoAwoke;
        int baud;
        bool updateWhen;
    } cases[] = {
        {"[AutoUpdate]\r\nAutoAwoke=1\r\n", true, 2400, false},
        {"[AutoUpdate]\r\nAutoAwoke=2\r\n[FingerPrints]\r\nUpdateWhen=2\r\n", false, 2400, true},
        {"[AutoUpdate]\r\nAutoAwoke=0\r\n[KeXian]\r\nBaud=abc\r\n", false, 2400, false},
        {"[KeXian]\r\nBaud=0x960\r\n", true, 2400, false},
        {"[KeXian]\r\nBaud=9600\r\n[FingerPrints]\r\nUpdateWhen=x\r\n", true, 9600, false},
        {"[autoupdate]\r\nautoawoke=-1\r\n", false, 2400, false},
    };
    // The same m_info serves every row, so values kept from an earlier read would show: AutoAwoke
    // must turn from true in the first row to false in the second.
    for (const auto& c : cases) {
        writeFile(u"System.ini"_s, c.file);
        EXPECT_EQ(m_info.AutoAwoke(), c.autoAwoke) << c.file;
        EXPECT_EQ(m_info.KeXianBaud(), c.baud) << c.file;
        EXPECT_EQ(m_info.GetUpdateWhen(), c.updateWhen) << c.file;
    }
}

TEST_F(AppInfoTest, TextKeysReadAsStoredAndOtherSpellingsMatch)
{
    writeFile(u"System.ini"_s, "[Option]\r\nWorkstationName=\r\nKivTTSFileName=KivTTS.exe\r\n"
                               "[Printer]\r\nCheckout=POS-58\r\n[DataBase]\r\nFile=\r\n");
    EXPECT_EQ(m_info.WorkstationName(), QString());
    EXPECT_EQ(m_info.CheckOutPrinter(), u"POS-58"_s);
    EXPECT_EQ(m_info.DataBaseFile(), QString()); // present but empty: not the default
    EXPECT_EQ(m_info.SystemIniNodeValue(u"option"_s, u"kivttsfilename"_s), u"KivTTS.exe"_s);
}

TEST_F(AppInfoTest, WritesReachTheFileAtOnce)
{
    m_info.setLastLoginDateTime(u"2026-12-15 09:07:00"_s);
    m_info.setIsShowKeXian(true);
    m_info.setKeXianCom(3);
    // Compared byte for byte: sections appear in the order they were first written, lines end in
    // CRLF, true is stored as 1, and Com joins the KeXian section that IsShow created.
    EXPECT_EQ(readFile(u"System.ini"_s),
              QByteArray("[LOGINTIME]\r\nLastLoginDateTime=2026-12-15 "
                         "09:07:00\r\n[KeXian]\r\nIsShow=1\r\nCom=3\r\n"));
    // A second object on the same folder can only know these values from the disk.
    const TAppInfo other(m_dir.path());
    EXPECT_EQ(other.LastLoginDateTime(), u"2026-12-15 09:07:00"_s);
    EXPECT_TRUE(other.IsShowKeXian());
    EXPECT_EQ(other.KeXianCom(), 3);
}

TEST_F(AppInfoTest, AWriteThatCannotBeMadeRaises)
{
    // A folder occupying the name System.ini makes opening it for writing fail whatever rights the
    // user has.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"System.ini"_s));
    try {
        m_info.setAutoWorkerQueueLastTime(u"x"_s);
        FAIL() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.message(), u"Unable to write to "_s + m_info.SystemFile());
    }
}

TEST_F(AppInfoTest, ShopFilters)
{
    // The global list is already quoted. It is the answer when no shop is given, either as a null
    // string or an empty list; given ids are quoted one by one and need not occur in it, as 004
    // shows.
    gShopList = u"'001','002'"_s;
    EXPECT_EQ(TAppInfo::GetShopID(QString()), u"'001','002'"_s);
    EXPECT_EQ(TAppInfo::GetShopID(u"001"_s), u"'001'"_s);
    EXPECT_EQ(TAppInfo::GetShopID(QStringList{u"002"_s, u"004"_s}), u"'002','004'"_s);
    EXPECT_EQ(TAppInfo::GetShopID(QStringList{}), u"'001','002'"_s);
    // The global outlives the fixture, so it is emptied for the tests that run later.
    gShopList.clear();
}

TEST_F(AppInfoTest, CheckConfigureFileCreatesOneLevel)
{
    m_info.CheckConfigureFile(u"GridIni"_s);
    EXPECT_TRUE(QFileInfo(m_dir.filePath(u"GridIni"_s)).isDir());
    m_info.CheckConfigureFile(u"GridIni"_s); // already there: nothing happens
    try {
        // The parent folder No does not exist and only one level is created, so this fails. The
        // message carries the name as passed, not the full path.
        m_info.CheckConfigureFile(u"No/Such"_s);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), u"TAppInfo.CheckConfigureFile 创建文件夹No/Such失败!"_s);
    }
}

// Two properties on one key would silently share a value.
TEST(AppInfoDeclarations, EveryKeyIsDeclaredOnce)
{
    struct Decl
    {
        QStringView file, section, key;
    };
// Keeps just file, section and key of a declaration. The trailing comma lets the expanded lists
// follow one another inside a single initialiser, and the same macro fills both parameters because
// the kind of property makes no difference here.
#define KIV_COLLECT(F, Name, K, Section, Key, Default) Decl{F, Section, Key},
    const Decl decls[] = {
        KIV_SYSTEM_INI_SETTINGS(KIV_COLLECT, KIV_COLLECT, StationFile::System)
            KIV_SMS_SETTINGS(KIV_COLLECT, KIV_COLLECT, StationFile::SMSSetup)
                KIV_MONITOR_SETTINGS(KIV_COLLECT, KIV_COLLECT, StationFile::MonitorSetup)
                    KIV_SMALL_FILE_SETTINGS(KIV_COLLECT, KIV_COLLECT)};
#undef KIV_COLLECT
    QSet<QString> seen;
    for (const Decl& d : decls) {
        // Lower-cased because lookups ignore case, so two spellings would reach the same value.
        // The separators keep section "ab" with key "c" distinct from "a" with "bc".
        const QString id =
            (d.file.toString() + u'|' + d.section.toString() + u'|' + d.key.toString()).toLower();
        EXPECT_FALSE(seen.contains(id)) << id.toStdString();
        seen.insert(id);
    }
}

} // namespace
