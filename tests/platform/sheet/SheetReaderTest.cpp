#include "sheet/SheetReader.h"

#include <QFile>
#include <QTemporaryDir>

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

TEST(SheetReaderTest, DamagedOrForeignFilesAreRefusedWithTheUsersMessage)
{
    QTemporaryDir dir;
    const QString good = writeWorkbook(dir);
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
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
