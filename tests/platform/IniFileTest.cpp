/*
 * Tests TIniFile against real files in a temporary folder, comparing both the values read and the
 * exact bytes left behind. Reads are lenient: a missing file, an unknown key or a malformed number
 * gives the caller's default. Writes are strict: they change only the lines concerned and keep
 * comments, line ends and unreadable bytes, and what cannot be stored or read back raises
 * EIniFileException with the file unchanged. Most tests put raw bytes in place, act through a new
 * TIniFile and then look at the file again.
 */
#include "IniFile.h"

#include "Gbk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    QString path(const QString& name = u"System.ini"_s) const { return m_dir.filePath(name); }

    // Opening with WriteOnly empties the file first, so each call replaces the whole content; the
    // file is flushed and closed when f goes out of scope, before any TIniFile reads it.
    void writeBytes(const QByteArray& bytes, const QString& name = u"System.ini"_s) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty here, so a test that cares whether it exists has
    // to ask QFile::exists.
    QByteArray bytes(const QString& name = u"System.ini"_s) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Gives a new object on each call, so that a value can't be answered from the state of an
    // earlier object and what was written has to come back from the disk.
    TIniFile ini(const QString& name = u"System.ini"_s) const { return TIniFile(path(name)); }

    // A new folder for each test, removed with the fixture, so no test sees another's files.
    QTemporaryDir m_dir;
};

struct ReadCase
{
    const char* what;
    QByteArray file;
    QString section;
    QString key;
    QString expected; // read with the default "<def>"
};

TEST_F(IniFileTest, ReadStringFollowsProfileRules)
{
    // A default that no case stores, to tell a key with an empty value from a key that is missing.
    const QString def = u"<def>"_s;
    const QByteArray gbkValue = "Name=" + Gbk::encode(u"保健沐足"_s) + "\r\n";
    // Names match without regard to case, and blanks around names and values go. One pair of
    // matching quotes is dropped, a lone one stays. The first of two equal keys wins, yet a key
    // missing from the first [A] is still looked for in a later [a]. A header without its closing
    // bracket opens the section all the same.
    const ReadCase cases[] = {
        {"plain", "[A]\r\nK=v\r\n", u"A"_s, u"K"_s, u"v"_s},
        {"section case", "[DataBase]\r\nFile=x\r\n", u"DATABASE"_s, u"File"_s, u"x"_s},
        {"key case", "[SMS]\r\nCallWoMan=Ms\r\n", u"SMS"_s, u"CallWoman"_s, u"Ms"_s},
        {"blanks dropped", "[ A ]\r\n  K  =  v w  \r\n", u"A"_s, u"K"_s, u"v w"_s},
        {"empty value is not the default", "[A]\r\nK=\r\n", u"A"_s, u"K"_s, QString()},
        {"missing key", "[A]\r\nK=v\r\n", u"A"_s, u"J"_s, def},
        {"missing section", "[A]\r\nK=v\r\n", u"B"_s, u"K"_s, def},
        {"key of another section", "[A]\r\nK=a\r\n[B]\r\nJ=b\r\n", u"B"_s, u"K"_s, def},
        {"double quotes dropped", "[A]\r\nK=\"a b\"\r\n", u"A"_s, u"K"_s, u"a b"_s},
        {"single quotes dropped", "[A]\r\nK='a'\r\n", u"A"_s, u"K"_s, u"a"_s},
        {"unmatched quote kept", "[A]\r\nK=\"a\r\n", u"A"_s, u"K"_s, u"\"a"_s},
        {"value with equals sign", "[A]\r\nK=a=b\r\n", u"A"_s, u"K"_s, u"a=b"_s},
        {"first duplicate wins", "[A]\r\nK=1\r\nK=2\r\n", u"A"_s, u"K"_s, u"1"_s},
        {"repeated section searched", "[A]\r\nJ=1\r\n[B]\r\n[a]\r\nK=2\r\n", u"A"_s, u"K"_s,
         u"2"_s},
        {"comment is no key", "[A]\r\n;K=v\r\n", u"A"_s, u";K"_s, def},
        {"key before any section", "K=v\r\n[A]\r\n", u"A"_s, u"K"_s, def},
        {"LF line ends", "[A]\nK=v\n", u"A"_s, u"K"_s, u"v"_s},
        {"no final line end", "[A]\r\nK=v", u"A"_s, u"K"_s, u"v"_s},
        {"GBK text", "[A]\r\n" + gbkValue, u"A"_s, u"Name"_s, u"保健沐足"_s},
        {"unclosed section header", "[A\r\nK=v\r\n", u"A"_s, u"K"_s, u"v"_s},
    };
    for (const ReadCase& c : cases) {
        writeBytes(c.file);
        EXPECT_EQ(ini().ReadString(c.section, c.key, def), c.expected) << c.what;
    }
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndCreatesNothing)
{
    EXPECT_EQ(ini().ReadString(u"A"_s, u"K"_s, u"d"_s), u"d"_s);
    EXPECT_EQ(ini().ReadInteger(u"A"_s, u"K"_s, 7), 7);
    // Listing sections must not create the file either, which the last check confirms.
    EXPECT_TRUE(ini().ReadSections().isEmpty());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, ValuesReadUpTo2047Characters)
{
    // The value is cut at 2047 characters, but the whole line is consumed: J on the next line is
    // still found, and no rest of the x's is taken for a line.
    writeBytes("[A]\r\nK=" + QByteArray(3000, 'x') + "\r\nJ=after\r\n");
    EXPECT_EQ(ini().ReadString(u"A"_s, u"K"_s, QString()).size(), 2047);
    EXPECT_EQ(ini().ReadString(u"A"_s, u"J"_s, QString()), u"after"_s);
}

TEST_F(IniFileTest, UnreadableBytesNeverBreakTheFile)
{
    // The literal is split after \xFF because a hex escape takes in every hex digit that follows;
    // joined, the 1 would become part of the escape.
    writeBytes("[A]\r\nBad=\xFF\xFE\x80\r\nN=\xFF"
               "1\r\nK=v\r\n");
    EXPECT_EQ(ini().ReadString(u"A"_s, u"K"_s, QString()), u"v"_s);
    // A byte that cannot be decoded spoils the number, so the default comes back and not the 1
    // after it.
    EXPECT_EQ(ini().ReadInteger(u"A"_s, u"N"_s, 5), 5);
    ini().WriteString(u"A"_s, u"K"_s, u"w"_s);
    // The line this program could not read is left byte for byte.
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nBad=\xFF\xFE\x80\r\nN=\xFF"
                                  "1\r\nK=w\r\n"));
}

TEST_F(IniFileTest, ReadIntegerAcceptsDecimalAndHexOnly)
{
    const struct
    {
        const char* stored;
        // Hex is taken as a 32-bit pattern, so $FFFFFFFF is -1, while $100000000 needs a 33rd bit
        // and gives the default. Decimal has to fit a signed int: 2147483648 is one too many. The
        // whole text must be a number, so "12abc" gives 99 and not 12, and a prefix without digits
        // is no number.
        int expected; // default 99
    } cases[] = {
        {"12", 12},
        {"-5", -5},
        {"+7", 7},
        {"$1F", 31},
        {"0x960", 2400},
        {"0X10", 16},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", int(-2147483647 - 1)},
        {"2147483648", 99},
        {"$100000000", 99},
        {"", 99},
        {"abc", 99},
        {"12abc", 99},
        {"1.5", 99},
        {"0x", 99},
        {"$", 99},
        {"-", 99},
        {"0x1G", 99},
        {"1 2", 99},
        {"00012", 12},
    };
    for (const auto& c : cases) {
        writeBytes(QByteArray("[A]\r\nK=") + c.stored + "\r\n");
        EXPECT_EQ(ini().ReadInteger(u"A"_s, u"K"_s, 99), c.expected) << c.stored;
    }
    EXPECT_EQ(TIniFile::toInteger(u"１２"), std::nullopt); // full-width digits are not digits here
}

TEST_F(IniFileTest, BooleansAreAnyNonZeroInteger)
{
    // Read through the integer rules: 2 and -1 are true, $0 is false, and text that is no integer
    // gives the default, whichever that is.
    const struct
    {
        const char* stored;
        bool defaultValue;
        bool expected;
    } cases[] = {
        {"1", false, true},  {"2", false, true},  {"-1", false, true},   {"0", true, false},
        {"$0", true, false}, {"abc", true, true}, {"abc", false, false}, {"", true, true},
    };
    for (const auto& c : cases) {
        writeBytes(QByteArray("[A]\r\nK=") + c.stored + "\r\n");
        EXPECT_EQ(ini().ReadBool(u"A"_s, u"K"_s, c.defaultValue), c.expected) << c.stored;
    }
    EXPECT_TRUE(ini().ReadBool(u"A"_s, u"Missing"_s, true));

    ini().WriteBool(u"A"_s, u"K"_s, true);
    ini().WriteBool(u"A"_s, u"J"_s, false);
    ini().WriteInteger(u"A"_s, u"I"_s, -42);
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nK=1\r\nJ=0\r\nI=-42\r\n"));
}

TEST_F(IniFileTest, WritesKeepTheRestOfTheFile)
{
    writeBytes("; station settings\r\n"
               "[DataBase]\r\n"
               "File=10.0.0.1\r\n"
               "; keep this\r\n"
               "Type=2\r\n"
               "\r\n"
               "[SMS]\r\n"
               "CallWoMan=Ms\r\n");
    // The section and key are found regardless of case. The header keeps its spelling, but the
    // key's line is rewritten with the caller's, so File becomes file.
    ini().WriteString(u"database"_s, u"file"_s, u"10.0.0.2"_s); // in place
    // The new key goes after Type=2 and before the blank line, so the gap between the sections
    // stays where it was.
    ini().WriteString(u"DataBase"_s, u"Port"_s, u"211"_s);      // after the last key
    ini().WriteString(u"SMS"_s, u"CallWoman"_s, u"女士"_s);     // the same key
    ini().WriteString(u"Printer"_s, u"CheckOut"_s, u"PDF"_s);   // a new section
    EXPECT_EQ(bytes(), QByteArray("; station settings\r\n"
                                  "[DataBase]\r\n"
                                  "file=10.0.0.2\r\n"
                                  "; keep this\r\n"
                                  "Type=2\r\n"
                                  "Port=211\r\n"
                                  "\r\n"
                                  "[SMS]\r\n"
                                  "CallWoman=") +
                           Gbk::encode(u"女士"_s) + "\r\n[Printer]\r\nCheckOut=PDF\r\n");
    // The differently spelled name replaced the old line; a second key would be listed here.
    EXPECT_EQ(ini().ReadSection(u"SMS"_s), QStringList{u"CallWoman"_s});
}

TEST_F(IniFileTest, NewFilesAndLineEnds)
{
    // With no file to copy the style from, CRLF is used.
    ini().WriteString(u"A"_s, u"K"_s, u"v"_s);
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nK=v\r\n"));

    writeBytes("[A]\nK=v"); // LF file without a final line end
    // New lines take the line end the file already uses. K=v lacks one and is given it first, or
    // J=w would run on in the same line.
    ini().WriteString(u"A"_s, u"J"_s, u"w"_s);
    EXPECT_EQ(bytes(), QByteArray("[A]\nK=v\nJ=w\n"));

    writeBytes("[A]\r\n");
    ini().WriteString(u"A"_s, u"K"_s, u"v"_s);
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nK=v\r\n"));
}

TEST_F(IniFileTest, WrittenValuesReadBack)
{
    // Covers an empty value, GBK text, characters that have a meaning elsewhere in the format, and
    // the longest value a read returns.
    const QString values[] = {u""_s, u"保健沐足 A1"_s, u"a=b;c"_s, QString(2047, u'x')};
    for (const QString& v : values) {
        ini().WriteString(u"A"_s, u"K"_s, v);
        EXPECT_EQ(ini().ReadString(u"A"_s, u"K"_s, u"<def>"_s), v);
    }
    // Only the last value is there: each write replaced the line instead of adding another K.
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nK=") + QByteArray(2047, 'x') + "\r\n");
    // No temporary file is left beside the settings, and the file keeps its mode.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{u"System.ini"_s});
    // Group read is set so that the mode differs from a plain owner-only one; a write that swaps
    // in a new file has to carry the mode over.
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path(), mode));
    ini().WriteString(u"A"_s, u"K"_s, u"y"_s);
    // The mask leaves out Qt's user bits, which describe the rights of the current user and are
    // reported besides those of owner, group and others.
    EXPECT_EQ(QFile::permissions(path()) & 0xF0FF, mode);
}

TEST_F(IniFileTest, FailedWritesRaiseAndChangeNothing)
{
    // The folder GridIni does not exist, and a write does not create it.
    const QString missingFolder = path(u"GridIni/LDTMain.ini"_s);
    try {
        TIniFile(missingFolder).WriteBool(u"MAIN"_s, u"IsAutoStartLDT"_s, true);
        // FAIL returns from the test and does not throw, so the handler below sees nothing but
        // what the write raised.
        FAIL() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.message(), u"Unable to write to "_s + missingFolder);
        EXPECT_EQ(e.className(), u"EIniFileException"_s);
    }

    writeBytes("[A]\r\nK=v\r\n");
    // Text that would add lines, or names that would not read back, are refused.
    EXPECT_THROW(ini().WriteString(u"A"_s, u"K"_s, u"x\r\n[B]\r\nJ=y"_s), EIniFileException);
    // A bracket in the name would end the header early, and the section would read back as A.
    EXPECT_THROW(ini().WriteString(u"A]"_s, u"K"_s, u"x"_s), EIniFileException);
    // The line K=J=x would read back as key K with the value J=x.
    EXPECT_THROW(ini().WriteString(u"A"_s, u"K=J"_s, u"x"_s), EIniFileException);
    EXPECT_THROW(ini().WriteString(u"A"_s, u""_s, u"x"_s), EIniFileException);
    // One character above the 2047 that a read returns, so it would come back shortened.
    EXPECT_THROW(ini().WriteString(u"A"_s, u"K"_s, QString(2048, u'x')), EIniFileException);
    // GBK has no bytes for the emoji; the write refuses it rather than store a question mark.
    EXPECT_THROW(ini().WriteString(u"A"_s, u"K"_s, u"a😀b"_s), EIniFileException);
    // One check for all the refusals above: none of them touched the file.
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nK=v\r\n"));

    // A folder in the file's place.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"Version.ini"_s));
    EXPECT_THROW(ini(u"Version.ini"_s).WriteInteger(u"Ver"_s, u"SubsidiaryVersion"_s, 1),
                 EIniFileException);
    // Reading stays lenient even here and gives the default.
    EXPECT_EQ(ini(u"Version.ini"_s).ReadInteger(u"Ver"_s, u"SubsidiaryVersion"_s, 0), 0);
}

TEST_F(IniFileTest, ReadOnlyFileRaises)
{
    writeBytes("[A]\r\nK=v\r\n");
    // Only the file is made read-only. The folder still allows a new file to be renamed over it,
    // so the write has to respect the file's own permissions.
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner));
    EXPECT_THROW(ini().WriteString(u"A"_s, u"K"_s, u"w"_s), EIniFileException);
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nK=v\r\n"));
}

TEST_F(IniFileTest, SectionsAndKeysAreListedErasedAndDeleted)
{
    // [A] and [a] are one section in two blocks, with K in both, a comment in the first and L only
    // in the second.
    writeBytes("[A]\r\nK=1\r\nJ=\"2\"\r\n;c=3\r\n[Empty]\r\n[B]\r\nX=9\r\n[a]\r\nk=4\r\nL=5\r\n");
    // The repeated section is listed once, in its first spelling, and one without keys is listed
    // too.
    EXPECT_EQ(ini().ReadSections(), (QStringList{u"A"_s, u"Empty"_s, u"B"_s}));
    EXPECT_EQ(ini().ReadSection(u"a"_s), (QStringList{u"K"_s, u"J"_s, u"L"_s}));
    // Values follow the reading rules: the first K wins, so k=4 does not appear, and J comes
    // without its quotes.
    EXPECT_EQ(ini().ReadSectionValues(u"A"_s), (QStringList{u"K=1"_s, u"J=2"_s, u"L=5"_s}));
    // The list passed in is replaced, not added to.
    QStringList out{u"stale"_s};
    ini().ReadSection(u"B"_s, out);
    EXPECT_EQ(out, QStringList{u"X"_s});

    EXPECT_TRUE(ini().SectionExists(u"b"_s));
    EXPECT_FALSE(ini().SectionExists(u"Empty"_s)); // a section without keys
    EXPECT_TRUE(ini().ValueExists(u"A"_s, u"j"_s));
    // The commented line ;c=3 is not a key, with or without its semicolon.
    EXPECT_FALSE(ini().ValueExists(u"A"_s, u"c"_s));

    ini().DeleteKey(u"A"_s, u"K"_s); // every copy, so no older one surfaces
    EXPECT_FALSE(ini().ValueExists(u"A"_s, u"K"_s));
    // Removes both blocks, and the comment inside the first one with them.
    ini().EraseSection(u"a"_s);
    EXPECT_EQ(ini().ReadSections(), (QStringList{u"Empty"_s, u"B"_s}));
    EXPECT_EQ(bytes(), QByteArray("[Empty]\r\n[B]\r\nX=9\r\n"));

    // Deleting what is not there writes nothing, and creates no file.
    TIniFile(path(u"none.ini"_s)).DeleteKey(u"A"_s, u"K"_s);
    TIniFile(path(u"none.ini"_s)).EraseSection(u"A"_s);
    EXPECT_FALSE(QFile::exists(path(u"none.ini"_s)));
}

} // namespace
