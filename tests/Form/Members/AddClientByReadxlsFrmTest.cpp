/*
 * Imports members and card keys from workbooks and checks what reaches the server's tables. The
 * path is the same each time: a sheet becomes cells, ReadSheet turns them into grid rows and drops
 * or reports the bad ones, and saving sends the rows to the server. Rows that succeed leave the
 * grid and refused rows stay, so the grid count after a save is the number of failures. Some tests
 * go through real files and others fill SheetCells directly, which skips the file reader but not
 * the reading rules.
 */
#include "AddClientByReadxlsFrm.h"
#include "CardPassWordFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "grid/GridExport.h"
#include "sheet/SheetReader.h"

#include "XlsWorkbook.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QListWidget>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace add_client_readxls_test {

class AddClientByReadxlsFrmTest : public ::testing::Test
{
protected:
    // The globals changed here are shared by all tests of the process, so TearDown puts back or
    // clears them. The modules are built after the pool and released before it.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedSystem = gSystemParameter;
        gSystemParameter.IsDataUpLoad = false;
        gSystemParameter.DefaultPassWord = u"888888"_s;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
    }
    void TearDown() override
    {
        windowServices().programFolder = {};
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // First column of the first row. A null variant can mean either no row or a null field, so
    // tests that count rows use COUNT(*).
    QVariant value(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }

    // A workbook of members as a shop keeps one: the template's columns, a row per member.
    QString sheet(const QList<QStringList>& aRows)
    {
        TClientDataSet ds;
        for (int c = 0; c < 14; ++c)
            ds.AddFieldDef(u"C%1"_s.arg(c), ftString, 250);
        ds.CreateDataSet();
        for (const QStringList& r : aRows) {
            ds.Append();
            for (int c = 0; c < r.size(); ++c)
                ds.FieldByName(u"C%1"_s.arg(c))->SetAsString(r[c]);
            ds.Post();
        }
        TDataSetModel model(&ds);
        QList<TGridColumn> columns;
        QList<int> all;
        for (int c = 0; c < 14; ++c) {
            columns << TGridColumn{u"C%1"_s.arg(c), TAddClientByReadxlsLogic::Headings()[c]};
            all << c;
        }
        model.setColumns(columns);
        const QString file = dir.filePath(u"members.xlsx"_s);
        GridExport::toXlsx(model, all, file);
        return file;
    }

    // The server is declared first so that it is destroyed after the members that use it.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TSystemParameter savedSystem;
    RecordingMessageBox boxes;
};

} // namespace add_client_readxls_test

using namespace add_client_readxls_test;

// The heading row reads as data and stops at its rebate column; a sheet without it imports:
// a bad birthday is listed and left empty, a balance in letters is 0, the card number that
// exists fails and goes to "导入失败.xlsx", hostile names are stored as text; every imported
// member has his opening log row, written by the server with his insert.
TEST_F(AddClientByReadxlsFrmTest, MembersComeInWithTheirOpeningRowsAndFailuresAreKept)
{
    TAddClientByReadxlsForm w;
    w.resize(1366, 768);
    w.show();
    QApplication::processEvents();

    const QStringList headings = TAddClientByReadxlsLogic::Headings();
    // GridExport writes the captions as the first row: the heading row, read as data.
    w.OpenFile(sheet({{u"X0001"_s}}));
    // The caption row stands where a member is expected, so the caption of the rebate column is
    // refused as a value and the whole sheet is given up: no row reaches the grid, not even X0001.
    EXPECT_TRUE(boxes.lastText().contains(u"服务折扣"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(w.Logic().Grid().RecordCount(), 0);

    TAddClientByReadxlsLogic plain;
    SheetCells cells;
    const QList<QStringList> rows{
        {u"X0001"_s,
         u"O'Brien"_s,
         u"女"_s,
         {},
         u"13900000001"_s,
         u"150.5"_s,
         u"1990-02-03"_s,
         u"001"_s,
         {},
         u"02"_s,
         {},
         u"老会员"_s,
         u"12"_s,
         u"654321"_s},
        {u"X0002"_s, u"张三"_s, {}, {}, {}, u"一百"_s, u"1990-13-05"_s},
        {u"A0000001"_s, u"重复"_s},
        {},
        {u"X0003"_s, u"');delete from T--"_s, {}, {}, {}, u"20"_s},
    };
    // SheetCells counts columns and rows from 1 and takes the column first, while the lists count
    // from 0.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            cells.set(c + 1, r + 1, rows[r][c]);
    QStringList errors;
    // Empty text means the sheet could be read. Faults in single rows go to errors instead and do
    // not stop the reading.
    EXPECT_EQ(w.Logic().ReadSheet(cells, errors), QString());
    EXPECT_EQ(errors, QStringList{u"X0002张三生日数据不合法，请检查！"_s});
    // Five rows went in and the empty one is skipped. X0002 stays in although its birthday has a
    // month 13, since only the date is dropped.
    EXPECT_EQ(w.Logic().Grid().RecordCount(), 4);
    // The grid was filled through the logic and not by OpenFile, so the model is told to look
    // again.
    w.grdMembers->model()->refresh();

    w.btnSaveClick();
    EXPECT_EQ(w.Logic().Grid().RecordCount(), 1); // the failed row stays
    // The summary is the last entry of the list, after the lines for single members, so it is
    // found by the count and not by a fixed position.
    EXPECT_EQ(w.lbDone->item(w.lbDone->count() - 1)->text(), u"3个会员导入成功！"_s);
    EXPECT_EQ(w.lbError->item(0)->text(), u"(A0000001)重复 导入失败"_s);
    EXPECT_EQ(w.lbError->item(1)->text(), u"1个会员导入失败！"_s);
    EXPECT_EQ(value(u"SELECT F_NAME FROM T_CLIENT WHERE F_ID = 'X0001'"_s).toString(),
              u"O'Brien"_s);
    // The name comes back letter for letter, quote and all, which shows that it was stored as a
    // value and never became part of a statement.
    EXPECT_EQ(value(u"SELECT F_NAME FROM T_CLIENT WHERE F_ID = 'X0003'"_s).toString(),
              u"');delete from T--"_s);
    EXPECT_TRUE(value(u"SELECT F_BORNDATE FROM T_CLIENT WHERE F_ID = 'X0002'"_s).isNull());
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_ACTION = '批量导会员'"_s).toInt(), 3);
    // Counts the members whose balance differs from the sum of their log changes, so zero is the
    // right answer. For X0001 the opening row has to go from 0 to 150.5. The count of three above
    // makes sure that there are log rows to add up.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CLIENT c WHERE c.F_ID LIKE 'X%' AND "
                    u"c.F_CANCOSTMONEY <> (SELECT SUM(l.F_CURMONEY - l.F_OLDMONEY) FROM "
                    u"T_MONEYLOG l WHERE l.F_MEMBERID = c.F_ID)"_s)
                  .toInt(),
              0);
    // The password from the last column must not be stored as typed; the prefix shows that it went
    // through the hashing first.
    EXPECT_TRUE(value(u"SELECT F_PASSWORD FROM T_CLIENT WHERE F_ID = 'X0001'"_s)
                    .toString()
                    .startsWith(u"$p$"_s));
    // The failure file has the same headings as the template, then the refused row, and so it ends
    // at row 2.
    const SheetCells failed = SheetReader::readFirstSheet(TAddClientByReadxlsForm::FailureFile());
    EXPECT_EQ(failed.cell(1, 1), headings[0]);
    EXPECT_EQ(failed.cell(1, 2), u"A0000001"_s);
    EXPECT_EQ(failed.lastRow(), 2);
    saveScreenshot(w, u"AddClientByReadxlsForm"_s);
}

// A members list kept the 97-2003 way, as most shops still save it: texts, a mobile number
// and a balance typed as numbers, a birthday as a date. The window reads it and imports it
// as it does a newer workbook.
TEST_F(AddClientByReadxlsFrmTest, AnOldStyleWorkbookImportsItsMembers)
{
    using xls_fixture::XlsWorkbook;
    XlsWorkbook wb;
    // Two rows and seven columns, which matches the cells written below: columns 0, 1, 4, 5 and 6
    // are used.
    XlsWorkbook::Sheet members{u"会员"_s, 2, 7, {}};
    const struct
    {
        const char16_t* card;
        const char16_t* name;
        double mobile;
        double balance;
        // In this format a date is just a number, and only the cell's display format tells it from
        // an amount. That is why the birthday is written with Shown::Date and the balance is not.
        double born;                                             // Excel's day number
    } rows[] = {{u"X0101", u"李四", 13900000002.0, 88.5, 32907}, // 1990-02-03
                {u"X0102", u"O'Hara", 13900000003.0, 0, 36526}}; // 2000-01-01
    // Rows and columns count from 0 here, unlike in SheetCells. There is no caption row, so the
    // first member is in row 0.
    for (int r = 0; r < 2; ++r) {
        XlsWorkbook::label(members, r, 0, wb.text(QString::fromUtf16(rows[r].card)));
        XlsWorkbook::label(members, r, 1, wb.text(QString::fromUtf16(rows[r].name)));
        XlsWorkbook::number(members, r, 4, rows[r].mobile);
        XlsWorkbook::number(members, r, 5, rows[r].balance);
        XlsWorkbook::number(members, r, 6, rows[r].born, XlsWorkbook::Shown::Date);
    }
    const QString file = dir.filePath(u"会员.xls"_s);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(wb.file({members}));
    }
    TAddClientByReadxlsForm w;
    w.OpenFile(file);
    ASSERT_EQ(w.Logic().Grid().RecordCount(), 2) << boxes.lastText().toStdString();
    w.btnSaveClick();
    EXPECT_EQ(w.lbDone->item(w.lbDone->count() - 1)->text(), u"2个会员导入成功！"_s);
    // The mobile number was a floating-point cell and must arrive as its eleven digits, with no
    // decimals and no exponent.
    EXPECT_EQ(value(u"SELECT F_MOVETEL FROM T_CLIENT WHERE F_ID = 'X0101'"_s).toString(),
              u"13900000002"_s);
    EXPECT_EQ(value(u"SELECT F_NAME FROM T_CLIENT WHERE F_ID = 'X0102'"_s).toString(), u"O'Hara"_s);
    // The driver turns the stored value back into Currency, so the test does not depend on how the
    // database keeps money.
    EXPECT_EQ(store().driver().readMoney(
                  value(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = 'X0101'"_s)),
              Currency::fromString(u"88.5"));
    EXPECT_EQ(value(u"SELECT F_BORNDATE FROM T_CLIENT WHERE F_ID = 'X0101'"_s).toDate(),
              QDate(1990, 2, 3));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = 'X0101'"_s).toInt(), 1);
}

// In the venue mode each imported member comes with his consumption card and hand tag in the
// same server call as his insert and opening row; a member refused leaves no card or tag.
TEST_F(AddClientByReadxlsFrmTest, TheVenueModeImportsEachMemberWithHisCardAndTagOrNothing)
{
    // Works on the logic alone, with no window, because Import returns the counts that the window
    // would only show as text.
    TAddClientByReadxlsLogic logic;
    SheetCells cells;
    const QList<QStringList> rows{
        {u"V0001"_s, u"O'Hara"_s, {}, {}, u"13900000009"_s, u"80"_s},
        {u"A0000001"_s, u"重复"_s, {}, {}, {}, u"50"_s},
        {u"V0002"_s, u"');drop table T_X--"_s},
    };
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            cells.set(c + 1, r + 1, rows[r][c]);
    QStringList errors;
    ASSERT_EQ(logic.ReadSheet(cells, errors), QString());
    // The shop may already have cards and tags, so the test compares the growth and not the
    // totals.
    const int cardsBefore = value(u"SELECT COUNT(*) FROM T_EXPENSECARD"_s).toInt();
    const int tagsBefore = value(u"SELECT COUNT(*) FROM T_HANDBRAND"_s).toInt();
    // True selects the venue mode. A0000001 is taken already, so two members are imported and one
    // fails.
    const TAddClientByReadxlsLogic::Outcome out = logic.Import(true, {});
    EXPECT_EQ(out.imported, 2);
    EXPECT_EQ(out.failures, 1);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_EXPENSECARD"_s).toInt(), cardsBefore + 2);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_HANDBRAND"_s).toInt(), tagsBefore + 2);
    struct Member
    {
        const char16_t* id;
        const char16_t* name;
    };
    // Card and tag both carry the member's own number: it is F_CARDID in one table and F_SHOWID in
    // the other. A new tag starts as 空闲.
    for (const Member m : {Member{u"V0001", u"O'Hara"}, Member{u"V0002", u"');drop table T_X--"}}) {
        const QString id = QString::fromUtf16(m.id);
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(
            value(u"SELECT F_NAME FROM T_EXPENSECARD WHERE F_CARDID = '%1'"_s.arg(id)).toString(),
            QString::fromUtf16(m.name));
        EXPECT_EQ(
            value(u"SELECT F_STATE FROM T_HANDBRAND WHERE F_SHOWID = '%1'"_s.arg(id)).toString(),
            u"空闲"_s);
    }
    // The total grew by two, and this makes sure that neither of the two belongs to the refused
    // member.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_EXPENSECARD WHERE F_NAME = '重复'"_s).toInt(), 0);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = 'V0001' AND "
                    u"F_ACTION = '批量导会员'"_s)
                  .toInt(),
              1);
}

TEST_F(AddClientByReadxlsFrmTest, TheTemplateHasTheHeadingsAndTheNote)
{
    TAddClientByReadxlsForm w;
    w.ExportTemplate(dir.filePath(u"模板.xls"_s));
    EXPECT_EQ(boxes.lastText(), u"模板已保存!"_s);
    // The export was asked for 模板.xls but the file is read as 模板.xlsx, so the template is saved in
    // the newer format under the matching ending.
    const SheetCells t = SheetReader::readFirstSheet(dir.filePath(u"模板.xlsx"_s));
    // Cells count from 1 and Headings() from 0, hence the c - 1.
    for (int c = 1; c <= 14; ++c)
        EXPECT_EQ(t.cell(c, 1), TAddClientByReadxlsLogic::Headings()[c - 1]);
    EXPECT_EQ(t.cell(4, 4), u"请在EXCEL内新建文件创建上面格式的导入文件!!"_s);
}

// Rows missing a key, shop or card type are not read; the same card twice: the server refuses
// the second, which stays listed; the key is kept as the digest of key and the server's salt
// and the key list shows that digest, never the key.
TEST_F(AddClientByReadxlsFrmTest, CardKeysAreImportedAsTheirSaltedDigest)
{
    TAddCardPassWordByReadxlsForm w;
    SheetCells cells;
    // Columns are card, key, shop, card type and note. K9002 has no key and K9003 has no shop, so
    // of four rows only the two with K9001 are read; the last row has no note and is still
    // accepted.
    const QList<QStringList> rows{{u"K9001"_s, u"key-1"_s, u"001"_s, u"01"_s, u"首批"_s},
                                  {u"K9002"_s, QString(), u"001"_s, u"01"_s},
                                  {u"K9003"_s, u"key-3"_s, QString(), u"01"_s},
                                  {u"K9001"_s, u"other"_s, u"001"_s, u"01"_s}};
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            cells.set(c + 1, r + 1, rows[r][c]);
    w.Logic().ReadSheet(cells);
    EXPECT_EQ(w.Logic().Grid().RecordCount(), 2);
    w.btnSaveClick();
    EXPECT_EQ(w.lbDone->item(w.lbDone->count() - 1)->text(), u"1张卡导入成功！"_s);
    // Both rows have the same card number, so the first is stored and the second is refused. The
    // digest check below shows that the first key was kept.
    EXPECT_EQ(w.lbError->item(0)->text(), u"(K9001)导入失败"_s);
    EXPECT_EQ(w.lbError->item(1)->text(), u"1张卡导入失败！"_s);
    EXPECT_EQ(w.Logic().Grid().RecordCount(), 1);
    // The expected value is worked out from the server's own salt setting, so it holds for
    // whatever salt is set. Order and form matter: the key comes before the salt, as UTF-8, and
    // the hex digits are in capitals.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash((u"key-1"_s + store().settings().cardKeySalt).toUtf8(),
                                 QCryptographicHash::Md5)
            .toHex()
            .toUpper());
    EXPECT_EQ(value(u"SELECT F_PASSWORD FROM T_CARDPASSWORD WHERE F_CARDID = 'K9001'"_s).toString(),
              digest);

    TCardPassWordForm keys;
    keys.resize(1366, 768);
    keys.show();
    QApplication::processEvents();
    // Fatal, because the next check reads a cell of row 0. One row also shows that the refused
    // duplicate was not stored.
    ASSERT_EQ(keys.grdKeys->model()->rowCount(), 1);
    EXPECT_EQ(keys.grdKeys->model()->cellText(0, 1), digest);
    saveScreenshot(keys, u"CardPassWordForm"_s);
}
