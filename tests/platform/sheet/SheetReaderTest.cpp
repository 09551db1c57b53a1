#include "sheet/SheetReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cstring>

#include <xlsxwriter.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A workbook written as a spreadsheet program writes it: shared strings, numbers, a date
// with a date format, an empty row and a cell far to the right.
QString writeWorkbook(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(u"members.xlsx"_s);
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new(name.constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "会员");
    lxw_worksheet* other = workbook_add_worksheet(wb, "其他");
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd");
    worksheet_write_string(ws, 0, 0, "卡号", nullptr);
    worksheet_write_string(ws, 0, 1, "姓名", nullptr);
    worksheet_write_string(ws, 1, 0, "0001", nullptr);
    worksheet_write_string(ws, 1, 1, "O'Brien '); delete from T_CLIENT; --", nullptr);
    worksheet_write_number(ws, 1, 5, 150.5, nullptr);
    lxw_datetime born = {1990, 2, 3, 0, 0, 0};
    worksheet_write_datetime(ws, 1, 6, &born, date);
    worksheet_write_number(ws, 1, 12, 12, nullptr);
    worksheet_write_string(ws, 3, 13, "末行", nullptr);
    worksheet_write_string(other, 0, 0, "不是第一张", nullptr);
    EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
    return path;
}

// An Excel 97-2003 workbook built record by record, as such a program stores it: a compound
// file of 512-byte sectors (one allocation sector, one directory sector, then the
// "Workbook" stream) whose stream holds the workbook's globals (codepage, formats, the sheet
// list, the shared strings) and then each sheet's cells.
class XlsWorkbook
{
public:
    struct Sheet
    {
        QString name;
        int rows = 0, columns = 0; // the dimensions: one past the last row and column
        QByteArray cells;          // LABELSST, NUMBER and RK records
    };

    // The index of a shared string, added once.
    quint32 text(const QString& aText)
    {
        const qsizetype at = m_strings.indexOf(aText);
        if (at >= 0)
            return quint32(at);
        m_strings << aText;
        return quint32(m_strings.size() - 1);
    }
    static void label(Sheet& aSheet, int aRow, int aColumn, quint32 aString)
    {
        QByteArray body = u16(aRow) + u16(aColumn) + u16(kGeneral);
        body += u32(aString);
        aSheet.cells += record(0x00FD, body);
    }
    enum class Shown
    {
        Number,
        Date,
        DateTime
    };
    static void number(Sheet& aSheet, int aRow, int aColumn, double aValue,
                       Shown aShown = Shown::Number)
    {
        const int format = aShown == Shown::Date       ? kDate
                           : aShown == Shown::DateTime ? kDateTime
                                                       : kGeneral;
        QByteArray body = u16(aRow) + u16(aColumn) + u16(format);
        char raw[8];
        qToLittleEndian(aValue, raw);
        body += QByteArray(raw, 8);
        aSheet.cells += record(0x0203, body);
    }
    // A whole number the compact way: the value shifted left by two, flagged as an integer.
    static void rk(Sheet& aSheet, int aRow, int aColumn, qint32 aValue)
    {
        QByteArray body = u16(aRow) + u16(aColumn) + u16(kGeneral);
        body += u32(quint32(aValue) << 2 | 0x2);
        aSheet.cells += record(0x027E, body);
    }

    QByteArray file(const QList<Sheet>& aSheets) const { return compound(stream(aSheets)); }

private:
    static constexpr int kGeneral = 15;  // the first cell format after the 15 style formats
    static constexpr int kDate = 16;     // a cell format on the built-in date format 14
    static constexpr int kDateTime = 17; // and on the date-and-time format 22
    static constexpr int kMaxRecord = 8224;

    static QByteArray u16(int v)
    {
        char b[2];
        qToLittleEndian(quint16(v), b);
        return QByteArray(b, 2);
    }
    static QByteArray u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        return QByteArray(b, 4);
    }
    static QByteArray record(int aType, const QByteArray& aBody)
    {
        return u16(aType) + u16(int(aBody.size())) + aBody;
    }
    static QByteArray utf16(const QString& aText)
    {
        QByteArray out;
        for (QChar c : aText)
            out += u16(c.unicode());
        return out;
    }
    // A text as the workbook stores it: one byte a character when every character fits,
    // as spreadsheet programs write plain Latin text, else two.
    static QByteArray unicodeString(const QString& aText)
    {
        const bool wide =
            std::any_of(aText.begin(), aText.end(), [](QChar c) { return c.unicode() > 0xFF; });
        QByteArray out = u16(int(aText.size()));
        out += char(wide ? 1 : 0);
        if (wide)
            return out + utf16(aText);
        for (QChar c : aText)
            out += char(c.unicode());
        return out;
    }
    static QByteArray bof(int aKind)
    {
        return record(0x0809,
                      u16(0x0600) + u16(aKind) + u16(0x0DBB) + u16(0x07CC) + u32(0) + u32(0x06));
    }
    static QByteArray xf(int aFormat, bool aStyle)
    {
        // Font 0, the format, style or cell, then the alignment and border words unset.
        QByteArray body = u16(0) + u16(aFormat) + u16(aStyle ? 0xFFF5 : 0x0001);
        body += QByteArray(14, '\0');
        return record(0x00E0, body);
    }
    QByteArray globals(const QList<Sheet>& aSheets, const QList<quint32>& aOffsets) const
    {
        QByteArray g = bof(0x0005);
        g += record(0x0042, u16(1200)); // the strings are Unicode
        g += record(0x0022, u16(0));    // dates count from 1900
        for (int i = 0; i < 15; ++i)
            g += xf(0, true);
        g += xf(0, false);
        g += xf(14, false);
        g += xf(22, false);
        for (qsizetype i = 0; i < aSheets.size(); ++i) {
            QByteArray body = u32(aOffsets.value(i));
            body += QByteArray("\0\0", 2); // visible worksheet
            body += char(aSheets[i].name.size());
            body += char(1);
            body += utf16(aSheets[i].name);
            g += record(0x0085, body);
        }
        // The strings a record cannot hold go on in CONTINUE records, as spreadsheet
        // programs write them: a text cut where the record is full goes on after a flag byte
        // of its own (the characters are never cut in two).
        QByteArray sst = u32(quint32(m_strings.size())) + u32(quint32(m_strings.size()));
        int type = 0x00FC;
        const auto flush = [&] {
            g += record(type, sst);
            type = 0x003C;
            sst.clear();
        };
        for (const QString& t : m_strings) {
            const QByteArray one = unicodeString(t);
            const bool wide = one[2] == char(1);
            const qsizetype charBytes = wide ? 2 : 1;
            const QByteArray chars = one.mid(3);
            if (sst.size() + 3 + charBytes > kMaxRecord)
                flush();
            sst += one.left(3);
            for (qsizetype at = 0; at < chars.size();) {
                qsizetype room = kMaxRecord - sst.size();
                room -= room % charBytes;
                if (room <= 0) {
                    flush();
                    sst += char(wide ? 1 : 0);
                    continue;
                }
                const qsizetype take = qMin(room, chars.size() - at);
                sst += chars.mid(at, take);
                at += take;
            }
        }
        g += record(type, sst);
        return g + record(0x000A, {});
    }
    QByteArray stream(const QList<Sheet>& aSheets) const
    {
        // The sheet list names where each sheet starts: measured once, then written.
        const qsizetype head = globals(aSheets, {}).size();
        QList<QByteArray> bodies;
        QList<quint32> offsets;
        qsizetype at = head;
        for (const Sheet& sh : aSheets) {
            QByteArray b = bof(0x0010);
            b += record(0x0200, u32(0) + u32(quint32(sh.rows)) + u16(0) + u16(sh.columns) + u16(0));
            b += sh.cells;
            b += record(0x000A, {});
            offsets << quint32(at);
            at += b.size();
            bodies << b;
        }
        QByteArray out = globals(aSheets, offsets);
        for (const QByteArray& b : bodies)
            out += b;
        return out;
    }
    static QByteArray compound(const QByteArray& aStream)
    {
        // Sectors: the allocation table's, the directory's, then the data's. A stream under
        // 4096 bytes lies in the small-block store: 64-byte blocks inside the root entry's
        // own stream, chained by the small-block table (one sector after the directory).
        const quint32 size = quint32(aStream.size());
        const bool small = size < 4096;
        const quint32 blocks = (size + 63) / 64;
        QByteArray data = aStream;
        if (small)
            data.append(QByteArray(int(blocks) * 64 - data.size(), '\0'));
        QByteArray miniFat;
        if (small) {
            for (quint32 i = 0; i < blocks; ++i)
                miniFat += u32(i + 1 < blocks ? i + 1 : 0xFFFFFFFE);
            while (miniFat.size() % 512)
                miniFat += u32(0xFFFFFFFF);
        }
        const int dataSectors = int((data.size() + 511) / 512);
        data.append(QByteArray(dataSectors * 512 - data.size(), '\0'));
        const int miniFatSectors = int(miniFat.size() / 512);
        int fatSectors = 1;
        while (fatSectors * 128 < fatSectors + 1 + miniFatSectors + dataSectors)
            ++fatSectors;
        const quint32 end = 0xFFFFFFFE, free = 0xFFFFFFFF, none = 0xFFFFFFFF;
        const quint32 dirSector = quint32(fatSectors);
        const quint32 miniFatSector = dirSector + 1;
        const quint32 first = miniFatSector + quint32(miniFatSectors);
        QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        header += QByteArray(16, '\0');
        header += u16(0x003E) + u16(0x0003) + u16(0xFFFE) + u16(9) + u16(6);
        header += QByteArray(6, '\0');
        header += u32(0) + u32(quint32(fatSectors)) + u32(dirSector) + u32(0) + u32(4096) +
                  u32(small ? miniFatSector : end) + u32(quint32(miniFatSectors)) + u32(end) +
                  u32(0);
        for (int i = 0; i < 109; ++i)
            header += u32(i < fatSectors ? quint32(i) : free);
        QByteArray fat;
        for (int i = 0; i < fatSectors; ++i)
            fat += u32(0xFFFFFFFD);
        fat += u32(end);
        const auto run = [&](quint32 aFirst, int aCount) {
            for (int i = 0; i < aCount; ++i)
                fat += u32(i + 1 < aCount ? aFirst + quint32(i) + 1 : end);
        };
        run(miniFatSector, miniFatSectors);
        run(first, dataSectors);
        while (fat.size() < fatSectors * 512)
            fat += u32(free);
        const auto entry = [&](const QString& aName, int aType, quint32 aChild, quint32 aStart,
                               quint32 aSize) {
            QByteArray e = utf16(aName);
            e.append(QByteArray(64 - e.size(), '\0'));
            e += u16(aName.isEmpty() ? 0 : int(aName.size() + 1) * 2);
            e += char(aType);
            e += char(1);
            e += u32(none) + u32(none) + u32(aChild);
            e += QByteArray(16 + 4 + 16, '\0');
            e += u32(aStart) + u32(aSize) + u32(0);
            return e;
        };
        QByteArray dir = small ? entry(u"Root Entry"_s, 5, 1, first, blocks * 64)
                               : entry(u"Root Entry"_s, 5, 1, end, 0);
        dir += entry(u"Workbook"_s, 2, none, small ? 0 : first, size);
        dir += entry(QString(), 0, none, 0, 0);
        dir += entry(QString(), 0, none, 0, 0);
        return header + fat + dir + miniFat + data;
    }

    QStringList m_strings;
};

QString writeXls(const QTemporaryDir& dir, const QByteArray& aBytes)
{
    const QString path = dir.filePath(u"members.xls"_s);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(aBytes);
    return path;
}

// The members sheet the xls tests read: headings, a member with a hostile name, his
// balance, birthday and a whole number, an empty row and a cell far to the right; a
// second sheet after it.
QByteArray membersXls(XlsWorkbook& wb, bool aPadded = true)
{
    XlsWorkbook::Sheet members{u"会员"_s, 4, 14, {}};
    XlsWorkbook::label(members, 0, 0, wb.text(u"卡号"_s));
    XlsWorkbook::label(members, 0, 1, wb.text(u"姓名"_s));
    XlsWorkbook::label(members, 1, 0, wb.text(u"0001"_s));
    XlsWorkbook::label(members, 1, 1, wb.text(u"O'Brien '); delete from T_CLIENT; --"_s));
    XlsWorkbook::number(members, 1, 5, 150.5);
    XlsWorkbook::number(members, 1, 6, 32907, XlsWorkbook::Shown::Date); // 1990-02-03
    XlsWorkbook::number(members, 1, 7, 32907.75, XlsWorkbook::Shown::DateTime);
    XlsWorkbook::number(members, 1, 8, 100);
    XlsWorkbook::rk(members, 1, 12, 12);
    XlsWorkbook::label(members, 3, 13, wb.text(u"末行"_s));
    XlsWorkbook::Sheet other{u"其他"_s, 1, 1, {}};
    XlsWorkbook::label(other, 0, 0, wb.text(u"不是第一张"_s));
    // Unused strings put the stream above the small-block size.
    for (int i = 0; aPadded && i < 80; ++i)
        wb.text(u"备用文字%1"_s.arg(i).repeated(6));
    return wb.file({members, other});
}

} // namespace

TEST(SheetReaderTest, ReadsTheFirstSheetOfAnXlsxByColumnAndRow)
{
    QTemporaryDir dir;
    const SheetCells s = SheetReader::readFirstSheet(writeWorkbook(dir));
    EXPECT_EQ(s.lastRow(), 4);
    EXPECT_EQ(s.cell(1, 1), u"卡号"_s);
    EXPECT_EQ(s.cell(1, 2), u"0001"_s); // text stays text, zeros and all
    EXPECT_EQ(s.cell(2, 2), u"O'Brien '); delete from T_CLIENT; --"_s);
    EXPECT_EQ(s.cell(6, 2), u"150.5"_s);
    EXPECT_EQ(s.cell(7, 2), u"1990-02-03"_s);
    EXPECT_EQ(s.cell(13, 2), u"12"_s);
    EXPECT_EQ(s.cell(1, 3), QString()); // the empty row
    EXPECT_EQ(s.cell(14, 4), u"末行"_s);
    EXPECT_EQ(s.cell(15, 4), QString());
    EXPECT_EQ(s.cell(1, 99), QString());
}

// The same sheet stored the 97-2003 way reads the same, whatever the file is called, its
// stream in sectors or, small, in the small-block store.
TEST(SheetReaderTest, ReadsTheFirstSheetOfAnXlsTheSameWay)
{
    for (const bool padded : {true, false}) {
        QTemporaryDir dir;
        XlsWorkbook wb;
        const QByteArray bytes = membersXls(wb, padded);
        if (padded)
            ASSERT_GE(bytes.size(), 1536 + 4096);
        else
            ASSERT_LT(bytes.size(), 1536 + 4096);
        SCOPED_TRACE(padded ? "in sectors" : "small blocks");
        const SheetCells s = SheetReader::readFirstSheet(writeXls(dir, bytes));
        EXPECT_EQ(s.lastRow(), 4);
        EXPECT_EQ(s.cell(1, 1), u"卡号"_s);
        EXPECT_EQ(s.cell(1, 2), u"0001"_s);
        EXPECT_EQ(s.cell(2, 2), u"O'Brien '); delete from T_CLIENT; --"_s);
        EXPECT_EQ(s.cell(6, 2), u"150.5"_s);
        EXPECT_EQ(s.cell(7, 2), u"1990-02-03"_s);
        EXPECT_EQ(s.cell(8, 2), u"1990-02-03 18:00:00"_s);
        EXPECT_EQ(s.cell(9, 2), u"100"_s);
        EXPECT_EQ(s.cell(13, 2), u"12"_s);
        EXPECT_EQ(s.cell(1, 3), QString());
        EXPECT_EQ(s.cell(14, 4), u"末行"_s);
        EXPECT_EQ(s.cell(15, 4), QString());
        EXPECT_EQ(s.cell(1, 99), QString());
    }
}

// A thousand members: the shared strings run over several records, texts cut between them,
// and the stream over several allocation sectors' worth, as in any real list.
TEST(SheetReaderTest, AThousandRowXlsReadsEveryRow)
{
    QTemporaryDir dir;
    XlsWorkbook wb;
    XlsWorkbook::Sheet members{u"会员"_s, 1001, 3, {}};
    XlsWorkbook::label(members, 0, 0, wb.text(u"卡号"_s));
    for (int r = 1; r <= 1000; ++r) {
        XlsWorkbook::label(members, r, 0, wb.text(u"A%1"_s.arg(r, 7, 10, QChar(u'0'))));
        XlsWorkbook::label(members, r, 1, wb.text(u"会员%1号"_s.arg(r)));
        XlsWorkbook::number(members, r, 2, r * 1.25);
    }
    const QByteArray bytes = wb.file({members});
    ASSERT_GT(bytes.size(), 128 * 512);
    const SheetCells s = SheetReader::readFirstSheet(writeXls(dir, bytes));
    ASSERT_EQ(s.lastRow(), 1001);
    for (int r : {1, 2, 500, 777, 1000})
        EXPECT_EQ(QStringList({s.cell(1, r + 1), s.cell(2, r + 1), s.cell(3, r + 1)}),
                  QStringList({u"A%1"_s.arg(r, 7, 10, QChar(u'0')), u"会员%1号"_s.arg(r),
                               QString::number(r * 1.25)}))
            << r;
}

TEST(SheetReaderTest, DamagedOrForeignFilesAreRefusedWithTheUsersMessage)
{
    QTemporaryDir dir;
    const QString good = writeWorkbook(dir);
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    XlsWorkbook wb;
    const QByteArray xls = membersXls(wb);
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"text", "卡号,姓名\n0001,张三\n"},
        {"cut in half", bytes.left(bytes.size() / 2)},
        {"old-style workbook head only",
         QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0')},
        {"empty zip", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')},
        {"old-style workbook cut after its directory", xls.left(1536 + 512)},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.what) + u".xls"_s);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        out.close();
        try {
            SheetReader::readFirstSheet(path);
            ADD_FAILURE() << c.what << " was read";
        } catch (const ESheetError& e) {
            EXPECT_TRUE(e.message().startsWith(u"该文件不是标准格式的文件"_s))
                << c.what << ": " << e.message().toStdString();
        }
    }
    EXPECT_THROW(SheetReader::readFirstSheet(dir.filePath(u"none.xlsx"_s)), ESheetError);
}

TEST(SheetReaderTest, ColumnNames)
{
    EXPECT_EQ(SheetReader::columnName(1), u"A"_s);
    EXPECT_EQ(SheetReader::columnName(14), u"N"_s);
    EXPECT_EQ(SheetReader::columnName(27), u"AA"_s);
}
