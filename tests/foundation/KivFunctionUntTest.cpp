#include "KivFunctionUnt.h"

#include "../server/FakeHttpServer.h"

#include "DateTime.h"
#include "Exception.h"
#include "Gbk.h"
#include "KivHardware.h"
#include "MessageBox.h"
#include "TestPorts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using F = TKivFunObj;

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

TEST(KivFunObjNetwork, AddressesConvertBothWaysAndOnlyFourOctetsAreValid)
{
    for (const QString& ip : {u"192.168.1.20"_s, u"0.0.0.0"_s, u"255.255.255.255"_s, u"10.0.200.7"_s})
        EXPECT_EQ(F::IntToIP(F::IPToInt(ip), false), ip);
    EXPECT_EQ(F::IPToInt(u"1.2.3.4"_s), 0x04030201u);
    EXPECT_EQ(F::IntToIP(0x04030201u, true), u"4.3.2.1"_s);
    EXPECT_EQ(F::IPToInt(QString()), 0u);

    const std::pair<QString, bool> cases[] = {
        {u"0.0.0.0"_s, true},   {u"1.2.3"_s, false},     {u"1.2.3.4.5"_s, false},
        {u"1.2.3.256"_s, false}, {u"1.2.x.4"_s, false},  {u"1..3.4"_s, false},
        {u"-1.2.3.4"_s, false},  {u"255.255.255.255"_s, true}};
    for (const auto& [ip, valid] : cases)
        EXPECT_EQ(F::IsValidIP(ip), valid) << ip.toStdString();

    quint8 a, b, c, d;
    F::DecodeIP(QString(), a, b, c, d);
    EXPECT_EQ((QList<int>{a, b, c, d}), (QList<int>{255, 255, 255, 255}));
    F::DecodeIP(u"1.2.x.4"_s, a, b, c, d);
    EXPECT_EQ((QList<int>{a, b, c, d}), (QList<int>{0, 0, 0, 0}));
    F::DecodeIP(u"10.1.2.3"_s, a, b, c, d);
    EXPECT_EQ((QList<int>{a, b, c, d}), (QList<int>{10, 1, 2, 3}));

    EXPECT_EQ(F::GetBroadCastIP(u"192.168.1.20"_s), u"192.168.1.255"_s);
    EXPECT_TRUE(F::IsBroadCaseIP(u"192.168.1.255"_s));
    EXPECT_FALSE(F::IsBroadCaseIP(u"192.168.1.25"_s));
}

TEST(KivFunObjNetwork, ADaytimeAnswerGivesItsUniversalTimeAndNoAnswerSetsNothing)
{
    QDateTime utc;
    ASSERT_TRUE(F::DaytimeAnswerToUtc("\n60350 24-02-10 12:34:56 00 0 0  50.0 UTC(NIST) * \n", utc));
    EXPECT_EQ(utc, QDateTime(QDate(2024, 2, 10), QTime(12, 34, 56), Qt::UTC));
    EXPECT_FALSE(F::DaytimeAnswerToUtc("busy, try later", utc));
    EXPECT_FALSE(F::DaytimeAnswerToUtc("60350 24-13-40 12:34:56", utc));

    // A port nobody listens on.
    const TestPort nobody = TestPort::refusing();
    EXPECT_FALSE(F::NetAdjustTime(u"127.0.0.1"_s, nobody.port()));
    EXPECT_FALSE(F::NetAdjustTime(u"127.0.0.1"_s, 70000));
}

TEST(KivFunObjNetwork, DownloadFileReplacesTheTargetOnlyWithAWholeBody)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(u"src.bin"_s), "payload");
    const QString dest = dir.filePath(u"out/dest.bin"_s);
    QDir().mkpath(dir.filePath(u"out"_s));
    EXPECT_TRUE(F::DownloadFile(QUrl::fromLocalFile(dir.filePath(u"src.bin"_s)).toString(), dest));
    EXPECT_EQ(readFile(dest), "payload");

    EXPECT_FALSE(F::DownloadFile(QUrl::fromLocalFile(dir.filePath(u"none.bin"_s)).toString(), dest));
    EXPECT_FALSE(F::DownloadFile(u"ftp://127.0.0.1/x"_s, dest));
    EXPECT_FALSE(F::DownloadFile(u"not a url"_s, dest));
    EXPECT_EQ(readFile(dest), "payload");
}

TEST(KivFunObjNetwork, HttpGetTakesAWholeAnswerWithinItsSizeAndTimeLimits)
{
    FakeHttpServer http;
    http.answer("/ok", "0123456789");
    http.answer("/gone", FakeHttpServer::Canned{404, "no"});
    http.answer("/slow", FakeHttpServer::Canned{200, {}, true});
    struct Case
    {
        QString url;
        qint64 limit;
        bool ok;
        QString why; // the start of the error text
    };
    const Case cases[] = {
        {http.base(u"/ok"_s), 10, true, QString()},
        {http.base(u"/ok"_s), 9, false, u"应答超过 9 字节"_s},
        {http.base(u"/gone"_s), 100, false, u"HTTP 404"_s},
        {http.base(u"/slow"_s), 100, false, u"超时"_s},
        {FakeHttpServer::unreachable() + u"/ok"_s, 100, false, QString()},
        {u"file:///etc/hostname"_s, 100, false, u"地址无效"_s},
        {u"http://"_s, 100, false, u"地址无效"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        QByteArray body = "old";
        QString why;
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(F::HttpGet(c.url, body, c.limit, 300, &why), c.ok);
        EXPECT_LT(timer.elapsed(), 3000);
        EXPECT_EQ(body, c.ok ? QByteArray("0123456789") : QByteArray());
        if (!c.ok) {
            EXPECT_FALSE(why.isEmpty());
        }
        if (!c.why.isEmpty()) {
            EXPECT_TRUE(why.startsWith(c.why)) << why.toStdString();
        }
    }
}

TEST(KivFunObjNumbers, BinaryHexAndByteOrderConversions)
{
    EXPECT_EQ(F::IntToBin(5, 8), u"00000101"_s);
    EXPECT_EQ(F::IntToBin(0, 8), u"0"_s);
    EXPECT_EQ(F::IntToBin(6, 2), u"110"_s);
    EXPECT_EQ(F::BinToInt(u"101x1"_s), 21);
    EXPECT_EQ(F::HexToBin(u"1F"_s), u"00011111"_s);

    EXPECT_EQ(F::HexToInt(u"$ff"_s), 255);
    EXPECT_EQ(F::HexToInt(u"1A"_s), 26);
    EXPECT_EQ(F::HexToInt(u"FFFFFFFF"_s), -1);
    EXPECT_EQ(F::HexToInt(u"zz"_s), 0);
    EXPECT_EQ(F::HexToInt(QString()), 0);
    EXPECT_EQ(F::IntToHex(255, 4), u"00ff"_s);
    EXPECT_EQ(F::StrToHex(u"4142F"_s), u"AB"_s);
    EXPECT_EQ(F::HexToStr(u"AB\n"_s), u"41420a"_s);

    EXPECT_EQ(F::IntHighToLow(0x11223344u), 0x44332211u);
    EXPECT_EQ(F::MakeFcc(u"RIFF"_s), 0x46464952u);
    EXPECT_EQ(F::MakeFcc(u"abc"_s), 0u);
    EXPECT_EQ(F::MakeFcc(u'W', u'A', u'V', u'E'), 0x45564157u);
}

TEST(KivFunObjNumbers, SRoundRoundsTheWrittenDecimalHalfAwayFromZero)
{
    const std::tuple<double, int, double> cases[] = {
        {2.675, 2, 2.68}, {-1.005, 2, -1.01}, {1.5, 0, 2.0}, {0.4, 0, 0.0}, {123.456, 1, 123.5}};
    for (const auto& [value, digits, expected] : cases)
        EXPECT_DOUBLE_EQ(F::SRound(value, digits), expected) << value;
}

TEST(KivFunObjTexts, PaddingReplacingAndMarkers)
{
    EXPECT_EQ(F::Padl(u"abc"_s, 5, u'0'), u"00abc"_s);
    EXPECT_EQ(F::Padl(u"abcdef"_s, 5, u'0'), u"abcdef"_s);
    EXPECT_EQ(F::Space(3), u"   "_s);
    EXPECT_EQ(F::Replace(u"aXbxc"_s, u"x"_s, u"-"_s, false), u"a-b-c"_s);
    EXPECT_EQ(F::Replace(u"aXbxc"_s, u"x"_s, u"-"_s, true), u"aXb-c"_s);
    EXPECT_EQ(F::Replace(u"aa"_s, u"a"_s, u"aa"_s, true), u"aaaa"_s);
    EXPECT_EQ(F::MsgFormat(u"%s 到 %s"_s, {u"001"_s}), u"001 到 %s"_s);
    EXPECT_EQ(F::MsgFormat(u"%S-%s"_s, {1, u"%s"_s}), u"1-%s"_s);
    EXPECT_EQ(F::GetSTRList(u"  Sum(a,b) x "_s), u"a,b"_s);
    EXPECT_EQ(F::GetSTRList(u"Sum(a"_s), QString());

    const QString text = u"收银 A1"_s;
    EXPECT_NE(F::Encrypt(text), text);
    EXPECT_EQ(F::Decrypt(F::Encrypt(text)), text);
    EXPECT_TRUE(QRegularExpression(u"^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"_s)
                    .match(F::GetGuidID())
                    .hasMatch());
}

TEST(KivFunObjTexts, IsValidEmailNeedsOneAtAndADotInsideTheDomain)
{
    const std::pair<QString, bool> cases[] = {
        {u"li.ming@example.com"_s, true}, {u"a@b.c"_s, true},         {u"a@.example.com"_s, false},
        {u"a@example."_s, false},     {u"@example.com"_s, false}, {u"a@b@example.com"_s, false},
        {u"a@"_s, false},                 {u"a b@example.com"_s, false}, {u"a@x"_s, false},
        {u"   "_s, false},                {u"a(b)@example.com"_s, false}};
    for (const auto& [mail, valid] : cases)
        EXPECT_EQ(F::IsValidEmail(mail), valid) << mail.toStdString();
}

TEST(KivFunObjTime, MonthLengthsAndSecondCounts)
{
    EXPECT_EQ(F::SMonthDays(true, 2), 29);
    EXPECT_EQ(F::SMonthDays(false, 2), 28);
    EXPECT_EQ(F::SMonthDays(false, 4), 30);
    EXPECT_EQ(F::SMonthDays(false, 13), 31);
    EXPECT_EQ(F::SDaysOFMonth(2024, 2), 29);
    EXPECT_EQ(F::SDaysOFMonth(1900, 2), 28);

    const TDateTime at = TDateTime::fromDateTime(QDateTime(QDate(2026, 3, 14), QTime(10, 30, 15)));
    const quint32 secs = F::DateTimeToIntTime(at);
    EXPECT_EQ(secs % 86400, 10u * 3600 + 30 * 60 + 15);
    EXPECT_EQ(F::IntTimeToDateTime(secs).toDateTime(), at.toDateTime());
    EXPECT_EQ(F::DateTimeTotime_t(F::time_tToDateTime(1700000000u)), 1700000000u);
    EXPECT_EQ(F::DateTimeToStr(at, u"yyyy-mm-dd hh:nn:ss"_s), u"2026-03-14 10:30:15"_s);
    EXPECT_EQ(F::DateTimeToStr(at, u"hh:mm yy/m/d"_s), u"10:30 26/3/14"_s);
}

class KivFunObjFiles : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(KivFunObjFiles, FoldersAreMadeMeasuredAndRemovedWhole)
{
    EXPECT_TRUE(F::MakeDir(QString()));
    EXPECT_TRUE(F::MakeDir(path(u"a/b/c"_s)));
    writeFile(path(u"a/one.ini"_s), "12345");
    writeFile(path(u"a/b/two.ini"_s), "123");
    writeFile(path(u"a/b/c/three.txt"_s), "1");
    writeFile(path(u"a/.hidden/four.ini"_s), "1234567");
    EXPECT_EQ(F::GetDirSize(path(u"a"_s), false), 5);
    EXPECT_EQ(F::GetDirSize(path(u"a"_s), true), 9);
    EXPECT_EQ(F::GetDirAllFile(path(u"a"_s), u"*.ini"_s),
              (QStringList{path(u"a/.hidden/four.ini"_s), path(u"a/b/two.ini"_s),
                           path(u"a/one.ini"_s)}));
    QStringList names{u"stale"_s};
    F::GetFileList(path(u"a/b"_s), u"ini"_s, names);
    EXPECT_EQ(names, QStringList{u"two.ini"_s});

    EXPECT_TRUE(F::Deltree(path(u"a"_s)));
    EXPECT_FALSE(QFileInfo::exists(path(u"a"_s)));
    EXPECT_TRUE(F::Deltree(path(u"a"_s)));
}

TEST_F(KivFunObjFiles, CopiesDatesAndTheOldestFile)
{
    EXPECT_FALSE(F::CopyFile(path(u"missing"_s), path(u"copy"_s)));
    writeFile(path(u"src"_s), "content");
    writeFile(path(u"copy"_s), "much longer old content");
    EXPECT_TRUE(F::CopyFile(path(u"src"_s), path(u"copy"_s)));
    EXPECT_EQ(readFile(path(u"copy"_s)), "content");
    EXPECT_EQ(F::GetFileSize(path(u"copy"_s)), 7u);
    EXPECT_EQ(F::GetFileSize(path(u"missing"_s)), 0u);

    EXPECT_TRUE(F::CreateUnicodeTextFile(path(u"u.txt"_s)));
    EXPECT_EQ(readFile(path(u"u.txt"_s)), QByteArray("\xFF\xFE", 2));

    const TDateTime old = TDateTime::fromDateTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
    EXPECT_TRUE(F::SetFileDate(path(u"u.txt"_s), old));
    EXPECT_EQ(F::GetFileDate(path(u"u.txt"_s)).toDateTime(), old.toDateTime());
    const TDateTime older = TDateTime::fromDateTime(QDateTime(QDate(2019, 1, 2), QTime(3, 4, 5)));
    EXPECT_TRUE(F::SetFileCreateModifyTime(path(u"src"_s), older, older));
    TDateTime created, modified;
    F::GetFileCreateModifyTime(path(u"src"_s), created, modified);
    EXPECT_EQ(modified.toDateTime(), older.toDateTime());
    EXPECT_FALSE(F::SetFileCreateModifyTime(path(u"missing"_s), older, older));
    EXPECT_EQ(F::GetOldFileName(dir.path() + u"/*"_s), path(u"src"_s));
    EXPECT_EQ(F::GetOldFileName(dir.path() + u"/u.*"_s), path(u"u.txt"_s));
    EXPECT_EQ(F::GetOldFileName(dir.path() + u"/none*"_s), QString());
}

TEST_F(KivFunObjFiles, DebugLinesAreAppendedInGbk)
{
    const ScopedFixedClock clock(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    EXPECT_TRUE(F::WriteDebugInfo(u"开始"_s, path(u"station.txt"_s)));
    EXPECT_TRUE(F::WriteDebugInfo(u"end"_s, path(u"station.txt"_s)));
    EXPECT_EQ(readFile(path(u"station.txt"_s)),
              Gbk::encode(u"2026-01-02 03:04:05 | 开始\r\n2026-01-02 03:04:05 | end\r\n"));
    EXPECT_FALSE(F::WriteDebugInfo(u"x"_s, dir.path()));
}

TEST_F(KivFunObjFiles, UserSettingsKeepTheirTypesAndStayInTheUsersFolder)
{
    QStandardPaths::setTestModeEnabled(true);
    const QString key = u"SoftWare\\KivTest"_s;
    QFile::remove(F::RegFileName(key));
    EXPECT_TRUE(F::RegWriteStr(u"Grid"_s, u"Name"_s, u"收银"_s, key));
    EXPECT_TRUE(F::RegWriteInt(u"Grid"_s, u"Width"_s, -12, key));
    EXPECT_TRUE(F::RegWriteBool(u"Grid"_s, u"Show"_s, true, key));
    EXPECT_TRUE(F::RegWriteFloat(u"Grid"_s, u"Rate"_s, 0.125, key));
    EXPECT_EQ(F::RegReadStr(u"Grid"_s, u"Name"_s, u"-"_s, key), u"收银"_s);
    EXPECT_EQ(F::RegReadInt(u"Grid"_s, u"Width"_s, 0, key), -12);
    EXPECT_TRUE(F::RegReadBool(u"Grid"_s, u"Show"_s, false, key));
    EXPECT_DOUBLE_EQ(F::RegReadFloat(u"Grid"_s, u"Rate"_s, 1.0, key), 0.125);
    EXPECT_DOUBLE_EQ(F::RegReadFloat(u"Grid"_s, u"Name"_s, 1.0, key), 1.0);

    EXPECT_TRUE(F::RegDeleteKey(u"Grid"_s, u"Name"_s, key));
    EXPECT_EQ(F::RegReadStr(u"Grid"_s, u"Name"_s, u"-"_s, key), u"-"_s);
    EXPECT_TRUE(F::RegDeleteSection(u"Grid"_s, key));
    EXPECT_EQ(F::RegReadInt(u"Grid"_s, u"Width"_s, 7, key), 7);
    QFile::remove(F::RegFileName(key));

    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_TRUE(F::RegFileName(u"..\\..\\etc\\passwd"_s).startsWith(base + u'/'));
    EXPECT_EQ(F::RegFileName(u"..\\..\\etc\\passwd"_s), base + u"/etc/passwd.ini"_s);
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(KivFunObjFiles, DriveModelsComeFromTheBlockDevices)
{
    auto device = [&](const QString& name, const QByteArray& type, const QByteArray& model) {
        const QString at = dir.path() + u"/sys/block/"_s + name + u"/device/"_s;
        if (!type.isEmpty())
            writeFile(at + u"type"_s, type + '\n');
        writeFile(at + u"model"_s, model + "   \n");
    };
    device(u"sda"_s, "0", "Samsung SSD 870");
    device(u"nvme0n1"_s, QByteArray(), "WD Blue SN570");
    device(u"sr0"_s, "5", "DVD-RW DH16");
    QDir().mkpath(dir.path() + u"/sys/block/loop0"_s);
    THardwareSources sources;
    sources.root = dir.path();
    const ScopedHardwareSources scoped(sources);
    EXPECT_EQ(F::GetHDDName(), u"WD Blue SN570\r\nSamsung SSD 870"_s);
    EXPECT_EQ(F::GetCdromName(), u"DVD-RW DH16"_s);
}

TEST(KivFunObjLanguages, LanguageCodesMapToTheirShortNames)
{
    const std::pair<int, QString> cases[] = {{2052, u"cn"_s}, {1028, u"tw"_s}, {3076, u"tw"_s},
                                             {1041, u"ja"_s}, {9, u"en"_s},    {1033, u"en"_s},
                                             {2070, u"pt"_s}, {0, u"en"_s}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(F::LanguageOf(code), name) << code;
    EXPECT_TRUE(QStringList({u"ZH"_s, u"ZF"_s, u"JP"_s, u"EN"_s}).contains(F::GetSysLanguage()));
}

TEST(KivFunObjLanguages, SimplifiedAndTraditionalBothWays)
{
    const std::pair<QString, QString> cases[] = {
        {u"会员卡余额"_s, u"會員卡餘額"_s},
        {u"技师 A01 号, 房间 3"_s, u"技師 A01 號, 房間 3"_s},
        {u"ABC 123"_s, u"ABC 123"_s},
        {QString(), QString()},
    };
    for (const auto& [simplified, traditional] : cases) {
        EXPECT_EQ(F::GBToBIG5(simplified), traditional) << qPrintable(simplified);
        EXPECT_EQ(F::BIG5ToGB(traditional), simplified) << qPrintable(traditional);
    }
}

TEST(KivFunObjFolders, CopyDirectoryCopiesTheTreeAndRenamesOnCollision)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(u"src"_s);
    QDir().mkpath(src + u"/sub"_s);
    auto write = [](const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(src + u"/a.txt"_s, "new");
    write(src + u"/sub/b.ini"_s, "b");
    const QString dst = dir.filePath(u"dst"_s);
    QDir().mkpath(dst);
    write(dst + u"/a.txt"_s, "old");

    EXPECT_TRUE(TKivFunObj::CopyDirectory(src, dst));
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    };
    EXPECT_EQ(read(dst + u"/a.txt"_s), "old");
    EXPECT_EQ(read(dst + u"/a (2).txt"_s), "new");
    EXPECT_EQ(read(dst + u"/sub/b.ini"_s), "b");

    EXPECT_FALSE(TKivFunObj::CopyDirectory(dir.filePath(u"none"_s), dst));
    EXPECT_FALSE(TKivFunObj::CopyDirectory(src, src + u"/sub/inner"_s));
}

// The three questions: what each answer gives, which button is the default
// and that declining ends the operation silently.
TEST(KivFunObjQuestions, AnswersDefaultsAndSilentAborts)
{
    struct Case {
        const char* name;
        int dlgType;
        int answer;
        std::uint64_t defaultFlag;
        int result; // -1: EAbort
    };
    const Case yesNo[] = {
        {"yes", 0, IDYES, MB::DEFBUTTON1, 1},
        {"no aborts", 1, IDNO, MB::DEFBUTTON2, -1},
        {"closed otherwise", 3, IDCANCEL, MB::DEFBUTTON1, 0},
    };
    for (const Case& c : yesNo) {
        RecordingMessageBox box;
        box.answerNext(c.answer);
        int result = -1;
        try {
            result = F::ShowYesNO(u"删除吗?"_s, c.dlgType) ? 1 : 0;
        } catch (const EAbort&) {
        }
        EXPECT_EQ(result, c.result) << c.name;
        ASSERT_EQ(box.shown().size(), 1) << c.name;
        EXPECT_EQ(box.shown()[0].flags & 0xF00, c.defaultFlag) << c.name;
        EXPECT_EQ(box.shown()[0].caption, msgBoxCaption());
    }
    const Case yesNoCancel[] = {
        {"yes", 0, IDYES, MB::DEFBUTTON1, 1},
        {"no", 1, IDNO, MB::DEFBUTTON2, 2},
        {"cancel aborts", 3, IDCANCEL, MB::DEFBUTTON3, -1},
        {"OK is not among them", 2, IDOK, MB::DEFBUTTON1, 3},
    };
    for (const Case& c : yesNoCancel) {
        RecordingMessageBox box;
        box.answerNext(c.answer);
        int result = -1;
        try {
            result = F::ShowYesNOCancel(u"保存吗?"_s, c.dlgType);
        } catch (const EAbort&) {
        }
        EXPECT_EQ(result, c.result) << c.name;
        ASSERT_EQ(box.shown().size(), 1);
        EXPECT_EQ(box.shown()[0].flags & 0xF00, c.defaultFlag) << c.name;
        EXPECT_EQ(box.shown()[0].relabelled.size(), 3);
    }
    RecordingMessageBox box;
    box.answerNext(IDOK);
    EXPECT_TRUE(F::ShowInfo(u"完成"_s, 0));
    EXPECT_EQ(box.shown()[0].relabelled.at(0).text, u"确定"_s);
}

TEST(KivFunObjStartUp, AnAutostartEntryForTheUserAndNoEscapeFromItsFolder)
{
    QStandardPaths::setTestModeEnabled(true);
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/autostart"_s;
    QDir(folder).removeRecursively();
    EXPECT_TRUE(F::AddToStartUpRun(u"KivStation"_s, u"/opt/kiv/station -min"_s, 1));
    QFile entry(folder + u"/KivStation.desktop"_s);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_EQ(entry.readAll(),
              "[Desktop Entry]\nType=Application\nName=KivStation\nExec=/opt/kiv/station -min\n");
    for (const auto& [key, value] : {std::pair{u"../evil"_s, u"x"_s}, {u".."_s, u"x"_s},
                                     {QString(), u"x"_s}, {u"Kiv"_s, u"x\nExec=rm"_s}})
        EXPECT_THROW(F::AddToStartUpRun(key, value, 1), Exception) << qPrintable(key);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{u"KivStation.desktop"_s});
    QDir(folder).removeRecursively();
    QStandardPaths::setTestModeEnabled(false);
}

// The system folders, the routines this system has no meaning for, and the monitors: the
// desktop's own count where the window layer gives it, else the display driver's connectors.
TEST(KivFunObjSystem, FoldersMonitorsAndWhatHasNoEffectHere)
{
    EXPECT_EQ(F::SysPath(), u"/usr/bin/"_s);
    EXPECT_EQ(F::WinPath(), u"/etc/"_s);
    EXPECT_TRUE(F::GetWMIProperty(u"BIOS"_s, u"SerialNumber"_s).isEmpty());
    F::CloseComputer();
    F::ReBootComputer();

    QTemporaryDir drm;
    const auto connector = [&drm](const QString& aName, const QByteArray& aStatus) {
        QDir(drm.path()).mkpath(aName);
        QFile status(drm.path() + u'/' + aName + u"/status"_s);
        ASSERT_TRUE(status.open(QIODevice::WriteOnly));
        status.write(aStatus);
    };
    connector(u"card0-HDMI-A-1"_s, "connected\n");
    connector(u"card0-DP-1"_s, "disconnected\n");
    EXPECT_EQ(F::ConnectedMonitors(drm.path()), 1);
    connector(u"card1-VGA-1"_s, "connected\n");
    QDir(drm.path()).mkpath(u"version"_s);
    EXPECT_EQ(F::ConnectedMonitors(drm.path()), 2);

    for (const auto& [monitors, two] : {std::pair{1, false}, {2, true}, {0, false}}) {
        F::SetMonitorCounter([monitors] { return monitors; });
        EXPECT_EQ(F::IsDoubleScreen(), two) << monitors;
    }
    F::SetMonitorCounter({});
}
