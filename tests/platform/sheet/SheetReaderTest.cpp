/*
 * Builds small workbooks in a temporary directory, as xlsx and as 97-2003 xls, reads them back
 * through SheetReader::readFirstSheet and compares the cell texts. The writers count rows and
 * columns from 0 and take the row first, while SheetCells::cell counts from 1 and takes the column
 * first, so a value written at row 1, column 5 is looked up as cell(6, 2). Both builders lay out
 * nearly the same members sheet, which lets the two formats be held to the same expectations. The
 * good files are also cut short to make damaged input.
 */
#include "sheet/SheetReader.h"

#include "XlsWorkbook.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using xls_fixture::XlsWorkbook;

// A workbook written as a spreadsheet program writes it: shared strings, numbers, a date
// with a date format, an empty row and a cell far to the right.
QString writeWorkbook(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(u"members.xlsx"_s);
    // The library takes a plain char path, so the name is converted to the encoding used for file
    // names. The array has to stay in scope while its constData() pointer is in use.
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
    // The cell holds a serial day number; its format is what marks it as a date, so the reader has
    // to look at the format to return 1990-02-03.
    lxw_datetime born = {1990, 2, 3, 0, 0, 0};
    worksheet_write_datetime(ws, 1, 6, &born, date);
    worksheet_write_number(ws, 1, 12, 12, nullptr);
    worksheet_write_string(ws, 3, 13, "末行", nullptr);
    worksheet_write_string(other, 0, 0, "不是第一张", nullptr);
    // Closing is what writes the file, and it also frees the workbook with its sheets and formats,
    // so those pointers are dead from here on.
    EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
    return path;
}

// The file is flushed and closed when f goes out of scope on return, so a caller can open the
// returned path at once.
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
    // 4 and 14 are one more than the highest row index (3) and column index (13) filled below;
    // keep them in step when adding cells.
    XlsWorkbook::Sheet members{u"会员"_s, 4, 14, {}};
    XlsWorkbook::label(members, 0, 0, wb.text(u"卡号"_s));
    XlsWorkbook::label(members, 0, 1, wb.text(u"姓名"_s));
    XlsWorkbook::label(members, 1, 0, wb.text(u"0001"_s));
    XlsWorkbook::label(members, 1, 1, wb.text(u"O'Brien '); delete from T_CLIENT; --"_s));
    XlsWorkbook::number(members, 1, 5, 150.5);
    XlsWorkbook::number(members, 1, 6, 32907, XlsWorkbook::Shown::Date); // 1990-02-03
    // The whole part is the day and the fraction the time: 0.75 of 24 hours is 18, so this reads
    // as 1990-02-03 18:00:00.
    XlsWorkbook::number(members, 1, 7, 32907.75, XlsWorkbook::Shown::DateTime);
    XlsWorkbook::number(members, 1, 8, 100);
    XlsWorkbook::rk(members, 1, 12, 12);
    XlsWorkbook::label(members, 3, 13, wb.text(u"末行"_s));
    XlsWorkbook::Sheet other{u"其他"_s, 1, 1, {}};
    XlsWorkbook::label(other, 0, 0, wb.text(u"不是第一张"_s));
    // Unused strings put the stream above the small-block size.
    for (int i = 0; aPadded && i < 80; ++i)
        wb.text(u"备用文字%1"_s.arg(i).repeated(6));
    // The texts must be in wb before this call. The 80 fillers come to 2820 characters, or 5640
    // bytes at two bytes each, which alone passes the 4096-byte limit for small blocks.
    return wb.file({members, other});
}

} // namespace

TEST(SheetReaderTest, ReadsTheFirstSheetOfAnXlsxByColumnAndRow)
{
    QTemporaryDir dir;
    const SheetCells s = SheetReader::readFirstSheet(writeWorkbook(dir));
    // Row index 3 is the fourth row; the empty row before it still counts.
    EXPECT_EQ(s.lastRow(), 4);
    EXPECT_EQ(s.cell(1, 1), u"卡号"_s);
    EXPECT_EQ(s.cell(1, 2), u"0001"_s); // text stays text, zeros and all
    EXPECT_EQ(s.cell(2, 2), u"O'Brien '); delete from T_CLIENT; --"_s);
    EXPECT_EQ(s.cell(6, 2), u"150.5"_s);
    EXPECT_EQ(s.cell(7, 2), u"1990-02-03"_s);
    EXPECT_EQ(s.cell(13, 2), u"12"_s);
    EXPECT_EQ(s.cell(1, 3), QString()); // the empty row
    EXPECT_EQ(s.cell(14, 4), u"末行"_s);
    // Positions past the used columns or rows give an empty string, just like a blank cell inside
    // the sheet.
    EXPECT_EQ(s.cell(15, 4), QString());
    EXPECT_EQ(s.cell(1, 99), QString());
}

// The same sheet stored the 97-2003 way reads the same, whatever the file is called, its
// stream in sectors or, small, in the small-block store.
TEST(SheetReaderTest, ReadsTheFirstSheetOfAnXlsTheSameWay)
{
    for (const bool padded : {true, false}) {
        QTemporaryDir dir;
        // A fresh workbook for each round: texts stay in wb once added, so the fillers of the
        // padded round would otherwise push the small file over the limit.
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
        // Padded to seven digits, so r = 7 gives A0000007.
        XlsWorkbook::label(members, r, 0, wb.text(u"A%1"_s.arg(r, 7, 10, QChar(u'0'))));
        XlsWorkbook::label(members, r, 1, wb.text(u"会员%1号"_s.arg(r)));
        XlsWorkbook::number(members, r, 2, r * 1.25);
    }
    const QByteArray bytes = wb.file({members});
    // One 512-byte allocation sector holds 128 four-byte entries and so maps 128 sectors, 64 KiB;
    // a larger file needs more than one.
    ASSERT_GT(bytes.size(), 128 * 512);
    const SheetCells s = SheetReader::readFirstSheet(writeXls(dir, bytes));
    ASSERT_EQ(s.lastRow(), 1001);
    // Sheet row r is read as r + 1 because of the heading. The amounts fit the six significant
    // digits QString::number keeps, for example 777 * 1.25 = 971.25.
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
    // The zip case is a bare end record of 4 + 18 = 22 bytes, an archive without entries. The
    // head-only case has 608 bytes, so it is longer than a 512-byte header but has nothing usable
    // behind it.
    const Case cases[] = {
        {"text", "卡号,姓名\n0001,张三\n"},
        {"cut in half", bytes.left(bytes.size() / 2)},
        {"old-style workbook head only",
         QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0')},
        {"empty zip", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')},
        {"old-style workbook cut after its directory", xls.left(1536 + 512)},
    };
    for (const Case& c : cases) {
        // Every case is saved as .xls, the cut xlsx and the zip included, so the refusal has to
        // come from the content.
        const QString path = dir.filePath(QString::fromLatin1(c.what) + u".xls"_s);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        out.close();
        try {
            SheetReader::readFirstSheet(path);
            // Reached when nothing was thrown. An exception of another type is not caught here and
            // fails the test as well.
            ADD_FAILURE() << c.what << " was read";
        } catch (const ESheetError& e) {
            EXPECT_TRUE(e.message().startsWith(u"该文件不是标准格式的文件"_s))
                << c.what << ": " << e.message().toStdString();
        }
    }
    // For a missing file just the exception type is checked, not the wording.
    EXPECT_THROW(SheetReader::readFirstSheet(dir.filePath(u"none.xlsx"_s)), ESheetError);
}

TEST(SheetReaderTest, ColumnNames)
{
    // Column letters have no zero digit: Z is 26, and 27 = 1 * 26 + 1 gives AA.
    EXPECT_EQ(SheetReader::columnName(1), u"A"_s);
    EXPECT_EQ(SheetReader::columnName(14), u"N"_s);
    EXPECT_EQ(SheetReader::columnName(27), u"AA"_s);
}
