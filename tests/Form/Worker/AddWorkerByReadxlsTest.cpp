#include "Worker/AddWorkerByReadxlsFrm.h"

#include "Screenshot.h"

#include "TestServer.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "grid/DataSetModel.h"
#include "grid/GridExport.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace add_worker_by_readxls_test {

// Sheets generated here: rows of cells from column A, no header row.
TAddWorkerByReadxlsLogic::TSheetRows sheetOf(int aCount, int aFirst)
{
    TAddWorkerByReadxlsLogic::TSheetRows rows;
    for (int i = 0; i < aCount; ++i)
        rows << QStringList{u"T%1"_s.arg(aFirst + i),
                            u"导入%1"_s.arg(i),
                            u"女"_s,
                            u"001"_s,
                            u"足疗技师"_s,
                            u"2024-03-01"_s,
                            QString(),
                            u"技师卡"_s,
                            QString::number(5000 + aFirst + i),
                            u"1380000%1"_s.arg(i),
                            u"某路"_s,
                            QString()};
    return rows;
}

class AddWorkerByReadxlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        logic.SetHeadships({{u"01"_s, u"足疗技师"_s}});
    }
    void TearDown() override
    {
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    QString value(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? (q.value(0).isNull() ? u"<null>"_s : q.value(0).toString()) : u"<none>"_s;
    }

    TestServer server;
    TAddWorkerByReadxlsLogic logic;
};

// Ten workers come in with their headship, card type and date; a second import of the
// same sheet fails row by row and leaves them in the grid.
TEST_F(AddWorkerByReadxlsTest, TenWorkersImportOnceAndTheSecondTimeEveryRowFails)
{
    const int before = value(u"SELECT COUNT(*) FROM T_WORKER"_s).toInt();
    EXPECT_TRUE(logic.ReadRows(sheetOf(10, 100)).isEmpty());
    ASSERT_EQ(logic.cdsImport.RecordCount(), 10);
    TAddWorkerByReadxlsLogic::Report r = logic.Import();
    EXPECT_EQ(r.imported, 10);
    EXPECT_EQ(r.done.last(), u"10个职员导入成功！"_s);
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_TRUE(logic.cdsImport.IsEmpty());
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_WORKER"_s).toInt(), before + 10);
    EXPECT_EQ(value(u"SELECT F_HEADSHIPID || '/' || F_CARDTYPE || '/' || F_STATE FROM T_WORKER "
                    u"WHERE F_ID = 'T100'"_s),
              u"01/2/正常"_s);
    EXPECT_NE(value(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ID = 'T100'"_s), u"<null>"_s);

    logic.ReadRows(sheetOf(10, 100));
    r = logic.Import();
    EXPECT_EQ(r.imported, 0);
    EXPECT_EQ(r.errors.last(), u"10个职员导入失败！"_s);
    EXPECT_EQ(r.errors.first(), u"第1行: (T100)导入0导入失败"_s);
    EXPECT_EQ(logic.cdsImport.RecordCount(), 10);
}

// A broken sheet: a bad date is named with its row and the worker still comes in; a duplicate
// number and a hostile cell are refused row by row; nothing a cell says is run.
TEST_F(AddWorkerByReadxlsTest, ABrokenSheetNamesItsRowsAndRunsNothing)
{
    const int before = value(u"SELECT COUNT(*) FROM T_WORKER"_s).toInt();
    TAddWorkerByReadxlsLogic::TSheetRows rows = sheetOf(4, 200);
    rows[1][5] = u"2024-02-30"_s;                      // no such day
    rows[2][0] = u"1001"_s;                            // a number the shop has
    rows[3][11] = u"'); delete from T_WORKER; --"_s;   // a value, whatever it says
    rows.insert(2, QStringList{QString(), u"空行"_s}); // skipped
    rows << QStringList{u"T299"_s,     u"a'b--"_s, u"男"_s,   QString(),
                        u"无此职务"_s, QString(),  QString(), u"小项卡"_s};
    const QStringList reading = logic.ReadRows(rows);
    EXPECT_EQ(reading, QStringList{u"第2行: T201导入1加盟日期不合法，请检查！"_s});
    ASSERT_EQ(logic.cdsImport.RecordCount(), 5);
    const TAddWorkerByReadxlsLogic::Report r = logic.Import();
    EXPECT_EQ(r.imported, 4);
    EXPECT_EQ(r.failed, 1);
    EXPECT_TRUE(r.errors.contains(u"第4行: (1001)导入2导入失败"_s))
        << r.errors.join(u'|').toStdString();
    EXPECT_EQ(r.errors.last(), u"1个职员导入失败！"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_WORKER"_s).toInt(), before + 4);
    EXPECT_EQ(value(u"SELECT F_REMARK FROM T_WORKER WHERE F_ID = 'T203'"_s),
              u"'); delete from T_WORKER; --"_s);
    EXPECT_EQ(value(u"SELECT F_JOINDATE FROM T_WORKER WHERE F_ID = 'T201'"_s), u"<null>"_s);
    // Quotes are the name's own; a headship nobody has is none; the small-item card is 5.
    EXPECT_EQ(value(u"SELECT F_NAME FROM T_WORKER WHERE F_ID = 'T299'"_s), u"a'b--"_s);
    EXPECT_EQ(value(u"SELECT F_HEADSHIPID FROM T_WORKER WHERE F_ID = 'T299'"_s), u"<null>"_s);
    EXPECT_EQ(value(u"SELECT F_CARDTYPE FROM T_WORKER WHERE F_ID = 'T299'"_s), u"5"_s);
}

// A worker number longer than its field is refused for its row, never stored cut short.
TEST_F(AddWorkerByReadxlsTest, ANumberLongerThanItsFieldIsRefusedNotCut)
{
    TAddWorkerByReadxlsLogic::TSheetRows rows = sheetOf(2, 300);
    rows[1][0] = u"T300000000X"_s; // eleven characters
    EXPECT_TRUE(logic.ReadRows(rows).isEmpty());
    const TAddWorkerByReadxlsLogic::Report r = logic.Import();
    EXPECT_EQ(r.imported, 1);
    EXPECT_EQ(r.failed, 1);
    EXPECT_TRUE(r.errors.contains(u"第2行: (T300000000X)导入1导入失败"_s))
        << r.errors.join(u'|').toStdString();
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_WORKER WHERE F_ID LIKE 'T300000000%'"_s), u"0"_s);
}

// The window reads through the installed reader and reports in its two panes.
TEST_F(AddWorkerByReadxlsTest, TheWindowReadsImportsAndReportsInItsPanes)
{
    TAddWorkerByReadxlsLogic::TSheetRows rows = sheetOf(3, 300);
    rows[2][5] = u"三月"_s;
    TAddWorkerByReadxlsLogic::Reader() = [&rows](const QString&) { return rows; };
    TAddWorkerByReadxlsForm form;
    form.Logic().SetHeadships({{u"01"_s, u"足疗技师"_s}});
    form.ChooseFile = [] { return u"workers.xls"_s; };
    form.resize(1366, 768);
    form.show();
    form.btnOpenClick();
    QApplication::processEvents();
    EXPECT_EQ(form.Logic().cdsImport.RecordCount(), 3);
    EXPECT_EQ(form.mmError->toPlainText(), u"第3行: T302导入2加盟日期不合法，请检查！"_s);
    saveScreenshot(form, u"AddWorkerByReadxlsForm"_s);
    form.btnSaveClick();
    EXPECT_TRUE(form.mmDone->toPlainText().endsWith(u"3个职员导入成功！"_s));
    EXPECT_TRUE(form.Logic().cdsImport.IsEmpty());
    TAddWorkerByReadxlsLogic::Reader() = &TAddWorkerByReadxlsLogic::ReadSheetFile;
}

// The window reads a real workbook through the station's spreadsheet reader: every row is a
// worker (there is no heading row), and a file that is no workbook says so.
TEST_F(AddWorkerByReadxlsTest, TheWindowReadsAnXlsxWorkbookAndRefusesAFileThatIsNone)
{
    TClientDataSet ds;
    for (int c = 0; c < 12; ++c)
        ds.AddFieldDef(u"C%1"_s.arg(c), ftString, 100);
    ds.CreateDataSet();
    const TAddWorkerByReadxlsLogic::TSheetRows rows = sheetOf(2, 400);
    for (const QStringList& r : rows) {
        ds.Append();
        for (int c = 0; c < r.size() && c < 12; ++c)
            ds.FieldByName(u"C%1"_s.arg(c))->SetAsString(r[c]);
        ds.Post();
    }
    TDataSetModel model(&ds);
    QList<TGridColumn> columns;
    QList<int> all;
    for (int c = 0; c < 12; ++c) {
        columns << TGridColumn{u"C%1"_s.arg(c), QString()}; // an empty heading row is skipped
        all << c;
    }
    model.setColumns(columns);
    QTemporaryDir dir;
    const QString book = dir.filePath(u"workers.xlsx"_s);
    GridExport::toXlsx(model, all, book);
    const QString notABook = dir.filePath(u"workers.xls"_s);
    {
        QFile f(notABook);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("*工号,*姓名\n");
    }

    TAddWorkerByReadxlsForm form;
    form.Logic().SetHeadships({{u"01"_s, u"足疗技师"_s}});
    QString chosen = book;
    form.ChooseFile = [&chosen] { return chosen; };
    form.btnOpenClick();
    ASSERT_EQ(form.Logic().cdsImport.RecordCount(), 2);
    form.Logic().cdsImport.First();
    EXPECT_EQ(form.Logic().cdsImport.FieldByName(u"F_ID")->AsString(), rows[0][0]);
    EXPECT_EQ(form.Logic().cdsImport.FieldByName(u"F_NAME")->AsString(), rows[0][1]);

    chosen = notABook;
    RecordingMessageBox boxes;
    form.btnOpenClick();
    EXPECT_TRUE(boxes.lastText().contains(u"该文件不是标准格式的文件"_s))
        << boxes.lastText().toStdString();
    EXPECT_TRUE(form.Logic().cdsImport.IsEmpty());
}

} // namespace add_worker_by_readxls_test
