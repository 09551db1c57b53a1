#include "KivAppInfo.h"

#include "KivSystem.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class KivAppInfoTest : public ::testing::Test
{
protected:
    void writeFile(const QString& name, const QString& text) const
    {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    static QString enc(const QString& plain, const QString& key = u"lanky"_s)
    {
        return TKivSystem::PowerEncry(plain, key);
    }

    QTemporaryDir m_dir;
    TKivAppInfo m_info{m_dir.path()};
};

TEST_F(KivAppInfoTest, MissingSystemIniGivesTheDefaults)
{
    EXPECT_EQ(m_info.AutoBakDataBase(), 1);
    EXPECT_EQ(m_info.BakPath(), u"Bak"_s);
    EXPECT_EQ(m_info.BakPath1(), QString());
    EXPECT_EQ(m_info.MDIStyle(), 2);
    EXPECT_EQ(m_info.DataBaseType(), 0);
    EXPECT_EQ(m_info.AutoUpdate(), 0);
    EXPECT_EQ(m_info.ClientID(), QString());
    EXPECT_EQ(m_info.ShopID(), QString());
    EXPECT_EQ(m_info.DBUserName(), u"SYSDBA"_s);
    EXPECT_EQ(m_info.DBPassword(), QString()); // no password is built in
    EXPECT_EQ(m_info.DSUserName(), QString());
    EXPECT_EQ(m_info.DSPassword(), QString());
    EXPECT_EQ(m_info.GetAutoUpLoadTime(), QString());
    EXPECT_EQ(m_info.SettingsCipherKey(), u"lanky"_s);
}

TEST_F(KivAppInfoTest, EncipheredValuesAreDecipheredOnRead)
{
    writeFile(u"System.ini"_s,
              u"[Shop]\r\nID=%1\r\n[Client]\r\nID=%2\r\n[DataBase]\r\n"
              "UserName=%3\r\nPassword=%4\r\n[DataSnap]\r\nUserName=ds\r\n"
              "Password=plain\r\n[Transfer]\r\nDBS=%5\r\nUser=%6\r\nPWD=%7\r\n"
              "SERVER=%8\r\n"_s.arg(enc(u"001"_s), enc(u"C-42"_s), enc(u"admin"_s),
                                    enc(u"s3cret"_s), enc(u"trans"_s), enc(u"sa"_s), enc(u"pw"_s),
                                    enc(u"10.0.0.9"_s)));
    EXPECT_EQ(m_info.ShopID(), u"001"_s);
    EXPECT_EQ(m_info.GetShopID(), u"001"_s);
    EXPECT_EQ(m_info.ClientID(), u"C-42"_s);
    EXPECT_EQ(m_info.DBUserName(), u"admin"_s);
    EXPECT_EQ(m_info.DBPassword(), u"s3cret"_s);
    EXPECT_EQ(m_info.DSUserName(), u"ds"_s);
    EXPECT_EQ(m_info.DSPassword(), u"plain"_s);
    QString dbs, user, pwd, server;
    m_info.GetTransferDataBaseInfo(dbs, user, pwd, server);
    EXPECT_EQ(QStringList({dbs, user, pwd, server}),
              QStringList({u"trans"_s, u"sa"_s, u"pw"_s, u"10.0.0.9"_s}));
}

TEST_F(KivAppInfoTest, TextThatIsNotCipherTextGivesTheDefaultOrTheCipherError)
{
    writeFile(u"Install.ini"_s, u"[DataBase]\r\nDefaultPassword=engine-default\r\n"_s);
    writeFile(u"System.ini"_s, u"[Shop]\r\nID=NOT-HEX\r\n[Client]\r\nID=NOT-HEX\r\n[DataBase]\r\n"
                               "UserName=zz\r\nPassword=zz\r\n"_s);
    EXPECT_EQ(m_info.ClientID(), QString());
    EXPECT_EQ(m_info.DBUserName(), u"SYSDBA"_s);
    EXPECT_EQ(m_info.DBPassword(), u"engine-default"_s);
    try {
        m_info.ShopID();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), u"错误：不是十六进制的字符串！"_s);
    }

    writeFile(u"System.ini"_s, u"[DataBase]\r\nPassword=\r\n"_s);
    EXPECT_EQ(m_info.DBPassword(), u"engine-default"_s);
}

TEST_F(KivAppInfoTest, TheCipherKeyComesFromTheInstallation)
{
    writeFile(u"Install.ini"_s, u"[Cipher]\r\nSettingsKey=other key\r\n"_s);
    writeFile(u"System.ini"_s, u"[Shop]\r\nID=%1\r\n"_s.arg(enc(u"007"_s, u"other key"_s)));
    EXPECT_EQ(m_info.SettingsCipherKey(), u"other key"_s);
    EXPECT_EQ(m_info.ShopID(), u"007"_s);
}

TEST_F(KivAppInfoTest, WritesStoreValuesAsGiven)
{
    m_info.setClientID(u"ABC"_s);
    m_info.setAutoBakDataBase(0);
    m_info.setMDIStyle(1);
    m_info.setAutoUpdate(1);
    QFile f(m_info.SystemFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[Client]\r\nID=ABC\r\n[DataBase]\r\nAutoBak=0\r\n"
                                      "[Form]\r\nIsMDI=1\r\n[AutoUpdate]\r\nAutoUpdate=1\r\n"));
    EXPECT_EQ(m_info.MDIStyle(), 1);
}

class RecordingResolver : public FixedAddressResolver
{
public:
    QString GetDataBaseFileName(const QString& aIniFile, const QString& aSign,
                                bool aIsUpdateRemoteIP) override
    {
        calls.append(u"%1 %2 %3"_s.arg(QFileInfo(aIniFile).fileName(), aSign,
                                       aIsUpdateRemoteIP ? u"publish"_s : u"-"_s));
        return aSign == u"HQ"_s ? u"hq.example"_s : u"10.0.0.5"_s;
    }
    QStringList calls;
};

TEST_F(KivAppInfoTest, ResolvedAddressesAreSharedByEveryInstance)
{
    // The process-wide address is empty until the start-up resolves it.
    EXPECT_EQ(m_info.DataBaseFile(), QString());
    writeFile(u"System.ini"_s, u"[DataBase]\r\nFile=192.168.1.20\r\n"_s);
    m_info.SetDataBaseFileName(false);
    EXPECT_EQ(TKivAppInfo(m_dir.path()).DataBaseFile(), u"192.168.1.20"_s);

    // Writing [DataBase] File leaves the resolved address alone.
    m_info.setDataBaseFile(u"192.168.1.30"_s);
    EXPECT_EQ(m_info.DataBaseFile(), u"192.168.1.20"_s);
    EXPECT_EQ(TIniFile(m_info.SystemFile()).ReadString(u"DataBase"_s, u"File"_s, QString()),
              u"192.168.1.30"_s);

    auto recorder = std::make_shared<RecordingResolver>();
    auto previous = TKivAppInfo::SetDataBaseFileResolver(recorder);
    m_info.SetDataBaseFileName(true);
    m_info.SetHQDataBaseFileName();
    QString message = u"stale"_s;
    m_info.SetDataBaseFileNameNoMsgbox(false, message);
    TKivAppInfo::SetDataBaseFileResolver(previous);

    EXPECT_EQ(recorder->calls, QStringList({u"System.ini DataBase publish"_s, u"System.ini HQ -"_s,
                                            u"System.ini DataBase -"_s}));
    EXPECT_EQ(message, QString());
    EXPECT_EQ(m_info.DataBaseFile(), u"10.0.0.5"_s);
    EXPECT_EQ(m_info.HQDataBaseFile(), u"hq.example"_s);
}

TEST_F(KivAppInfoTest, FixedAddressResolverConnectsOnlyWithoutALookUp)
{
    const struct
    {
        const char* section;
        bool expected;
    } cases[] = {{"", false},       {"Type=0", true},  {"Type=2", true},   {"Type=3", true},
                 {"Type=1", false}, {"Type=4", false}, {"Type=abc", false}};
    for (const auto& c : cases) {
        writeFile(u"System.ini"_s, u"[HQ]\r\n"_s + QString::fromLatin1(c.section));
        EXPECT_EQ(m_info.GetCanConnectServer(u"HQ"_s), c.expected) << c.section;
    }
    EXPECT_EQ(m_info.GetLocalInternetIP(u"DataBase"_s), QString());
}

TEST(KivAppInfoVersion, FourNumbersFromTheBuildVersion)
{
    const struct
    {
        const char* project;
        const char* expected; // nullptr: no version
    } cases[] = {
        {"3.1.0.25", "3.1.0.25"}, {"1.0.0", "1.0.0.0"},   {"03.01", "3.1.0.0"}, {"", nullptr},
        {"1.x", nullptr},         {"1.2.3.4.5", nullptr}, {"70000.1", nullptr}};
    for (const auto& c : cases) {
        QString version = u"stale"_s;
        EXPECT_EQ(TKivAppInfo::FormatVersion(QString::fromLatin1(c.project), version),
                  c.expected != nullptr)
            << c.project;
        EXPECT_EQ(version, c.expected ? QString::fromLatin1(c.expected) : QString()) << c.project;
    }
    QString version;
    EXPECT_TRUE(TKivAppInfo::GetVersion(version));
    EXPECT_EQ(version.count(u'.'), 3);
}

} // namespace
