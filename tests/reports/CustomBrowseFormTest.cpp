#include "CustomBrowseFrm.h"
#include "CustomBrowseLogic.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "AppInfo.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace custom_browse_form_test {

// A list written in the data-packet format the stations keep, one query still in its change
// log (RowState 4, inserted): its columns A, B and C, the sums asked for B and C.
const char* const kList = R"(<?xml version="1.0" standalone="yes"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS>
<FIELD attrname="F_ID" fieldtype="string" WIDTH="10" required="true"/>
<FIELD attrname="F_NAME" fieldtype="string" WIDTH="50" required="true"/>
<FIELD attrname="F_SELECTSQL" fieldtype="string" WIDTH="1000" required="true"/>
<FIELD attrname="F_ISFILTERDATE" fieldtype="string" WIDTH="2" required="true"/>
<FIELD attrname="F_SUMFIELDNAMES" fieldtype="string" WIDTH="250"/>
<FIELD attrname="F_REMARK" fieldtype="string" WIDTH="250"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
<ROW F_ID="1" F_NAME="门店" F_SELECTSQL="SELECT F_ID AS A, 2 AS B, 3 AS C, 4 AS AB FROM T_SHOP ORDER BY F_ID" F_ISFILTERDATE="否" F_SUMFIELDNAMES="A;B;C"/>
<ROW RowState="4" F_ID="2" F_NAME="登录" F_SELECTSQL="SELECT F_ID FROM T_LOGINLOG WHERE F_DATETIME &gt;= :StartDate AND F_DATETIME &lt;= :EndDate" F_ISFILTERDATE="是"/>
</ROWDATA></DATAPACKET>
)";

bool cbWaitFor(const std::function<bool()>& aDone, int aMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!aDone() && timer.elapsed() < aMs)
        QTest::qWait(5);
    return aDone();
}

// The footers of a result: the first column counts, a listed caption sums, whole captions
// only; the stored quick pick; the flag.
TEST(CustomBrowseLogicTest, FootersPicksAndFlags)
{
    const QList<TGridFooter> f =
        TCustomBrowseLogic::Footers({u"A"_s, u"B"_s, u"C"_s, u"AB"_s}, u"A;B;C"_s);
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0].fieldName, u"A"_s);
    EXPECT_EQ(f[0].kind, TGridFooter::Count);
    EXPECT_EQ(f[0].format, u"合计:0"_s);
    EXPECT_EQ(f[1].fieldName, u"B"_s);
    EXPECT_EQ(f[1].kind, TGridFooter::Sum);
    EXPECT_EQ(f[2].fieldName, u"C"_s);
    EXPECT_TRUE(TCustomBrowseLogic::Footers({}, u"A"_s).isEmpty());
    EXPECT_EQ(TCustomBrowseLogic::Footers({u"X"_s, u"ABC"_s}, u"B"_s).size(), 1);

    EXPECT_EQ(TCustomBrowseLogic::QuickPickIndex(2, 2), 0);
    EXPECT_EQ(TCustomBrowseLogic::QuickPickIndex(1, 3), 1);
    EXPECT_EQ(TCustomBrowseLogic::QuickPickIndex(-1, 3), 0);
    EXPECT_TRUE(TCustomBrowseLogic::IsFilterDate(u"是"_s));
    for (const QString& no : {u"否"_s, QString(), u"1"_s, u"是 "_s})
        EXPECT_FALSE(TCustomBrowseLogic::IsFilterDate(no));
}

class CustomBrowseFormTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        gSystemParameter.BusinessStartTime = u"10:00:00"_s;
        gSystemParameter.BusinessEndTime = u"06:00:00"_s;
    }
    void TearDown() override
    {
        TBackgroundTaskMonitor::waitForAllBodies(15000);
        DemoShopWindowTest::TearDown();
    }
    void writeList(const QByteArray& aText = kList)
    {
        QFile f(dir.filePath(u"CustomReport.xml"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aText);
    }
    int stored()
    {
        QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_CUSTOMBROWSE"_s);
        return q.next() ? q.value(0).toInt() : -1;
    }
    int shops()
    {
        QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_SHOP"_s);
        return q.next() ? q.value(0).toInt() : -1;
    }
    static void run(TCustomBrowseForm& f)
    {
        f.bbtnSearch->click();
        ASSERT_TRUE(cbWaitFor([&] { return !f.IsLoading(); }));
    }
};

} // namespace custom_browse_form_test

using namespace custom_browse_form_test;

// A manager opens the list of the station's file: the file's queries are stored on the
// server, so they run; the result shows the packet's columns 160 wide, the row count under
// the first and the sums of the listed captions only.
TEST_F(CustomBrowseFormTest, TheFilesQueriesRunWithTheirCountAndSums)
{
    writeList();
    TCustomBrowseForm f;
    f.resize(1366, 768);
    f.show();
    ASSERT_TRUE(f.cdsCustomBrowse.Active());
    EXPECT_EQ(f.cdsCustomBrowse.RecordCount(), 2);
    EXPECT_EQ(f.cxLookupComboBox1->count(), 2);
    EXPECT_EQ(stored(), 2);
    EXPECT_TRUE(QDir(dir.filePath(u"Report/自定义报表"_s)).exists());
    // The query does not run on opening nor on a quick pick.
    f.cbYestDateTime->activated(1);
    QTest::qWait(50);
    EXPECT_FALSE(f.cdsMain.Active());

    ASSERT_TRUE(f.cdsCustomBrowse.Locate(u"F_ID"_s, OleVariant(u"1"_s)));
    run(f);
    ASSERT_TRUE(f.cdsMain.Active());
    EXPECT_EQ(f.cdsMain.RecordCount(), shops());
    TDataSetModel* m = f.cxGrid1DBTableView1->model();
    ASSERT_EQ(m->columnCount(), 4);
    EXPECT_EQ(f.cxGrid1DBTableView1->view()->columnWidth(0), 160);
    EXPECT_EQ(m->footerText(0), u"合计:%1"_s.arg(shops()));
    EXPECT_EQ(m->footerText(1), QString::number(2 * shops()));
    EXPECT_EQ(m->footerText(2), QString::number(3 * shops()));
    EXPECT_EQ(m->footerText(3), QString()) << "AB is not listed, only A and B are";
    saveScreenshot(f, u"CustomBrowseForm"_s);

    // A period without logins still gives the packet's column, and the count under it.
    ASSERT_TRUE(f.cdsCustomBrowse.Locate(u"F_ID"_s, OleVariant(u"2"_s)));
    f.dbdtehStart->SetText(u"2001-01-01 00:00:00"_s);
    f.dbdtehEnd->SetText(u"2001-01-02 00:00:00"_s);
    run(f);
    ASSERT_TRUE(f.cdsMain.Active());
    EXPECT_EQ(f.cdsMain.RecordCount(), 0);
    ASSERT_EQ(m->columnCount(), 1);
    EXPECT_EQ(m->footerText(0), u"合计:0"_s);

    // A text the server does not keep fails with the window's, the rule's and the method's
    // names; the button comes back.
    ASSERT_TRUE(f.cdsCustomBrowse.Locate(u"F_ID"_s, OleVariant(u"1"_s)));
    store().exec(u"DELETE FROM T_CUSTOMBROWSE WHERE F_ID = '1'"_s);
    run(f);
    EXPECT_TRUE(f.lblStatus->text().startsWith(u"TCustomBrowseForm.CustomBrowseRule.GetData - "_s))
        << f.lblStatus->text().toStdString();
    EXPECT_TRUE(f.bbtnSearch->isEnabled());
}

// A query added in the window is stored in the file and on the server and runs; a write
// typed as a query is refused by the server and the list keeps it unsaved; closing keeps
// the current query and the period for the next opening.
TEST_F(CustomBrowseFormTest, AQuerySavedInTheWindowRunsAndAWriteIsRefused)
{
    writeList();
    RecordingMessageBox boxes;
    {
        TCustomBrowseForm f;
        f.show();
        f.bbtnAdd->click();
        ASSERT_TRUE(f.pnlEdit->isVisible());
        f.cxdbedtID->setText(u"3"_s);
        f.edtName->setText(u"分店"_s);
        f.memSelectSql->setPlainText(u"SELECT F_ID, F_NAME FROM T_SHOP WHERE F_ID = '001'"_s);
        f.btnSave->click();
        EXPECT_FALSE(f.pnlEdit->isVisible());
        EXPECT_EQ(stored(), 3);
        EXPECT_EQ(f.cdsCustomBrowse.FieldByName(u"F_ISFILTERDATE")->AsString(), u"否"_s);
        run(f);
        EXPECT_EQ(f.cdsMain.RecordCount(), 1);

        f.bbtnEdit->click();
        f.memSelectSql->setPlainText(u"UPDATE T_SHOP SET F_NAME = 'x'"_s);
        f.btnSave->click();
        EXPECT_TRUE(f.pnlEdit->isVisible());
        EXPECT_FALSE(boxes.lastText().isEmpty());
        EXPECT_GT(f.cdsCustomBrowse.ChangeCount(), 0);
        // Back to the stored text: the save goes through.
        f.memSelectSql->setPlainText(u"SELECT F_ID, F_NAME FROM T_SHOP WHERE F_ID = '001'"_s);
        f.btnSave->click();
        EXPECT_EQ(f.cdsCustomBrowse.ChangeCount(), 0);
        f.dbdtehStart->SetText(u"2026-03-01 10:00:00"_s);
        f.cbYestDateTime->setCurrentIndex(1);
    }
    // The file reads back with the new query.
    TClientDataSet again;
    TCustomBrowseLogic::LoadList(again, dir.filePath(u"CustomReport.xml"_s));
    EXPECT_EQ(again.RecordCount(), 3);
    const TIniFile ini(dir.filePath(u"GridIni/自定义报表.ini"_s));
    EXPECT_EQ(ini.ReadString(u"Custom"_s, u"CurReportName"_s, {}), u"分店"_s);
    EXPECT_EQ(ini.ReadInteger(u"Custom"_s, u"CurDateSel"_s, -1), 1);
    TCustomBrowseForm reopened;
    EXPECT_EQ(reopened.cdsCustomBrowse.FieldByName(u"F_NAME")->AsString(), u"分店"_s);
    EXPECT_EQ(reopened.dbdtehStart->Text(), u"2026-03-01 10:00:00"_s);
    EXPECT_EQ(reopened.cbYestDateTime->currentIndex(), 1);

    // Deleting asks first, then stores the list without it.
    boxes.answerNext(IDYES);
    reopened.DeleteQuery();
    EXPECT_EQ(boxes.lastText(), u"您真的要删除当前自定义查询记录吗？"_s);
    EXPECT_EQ(stored(), 2);
}

// A missing or broken file says so; a stored pick beyond the user's two picks is the first.
TEST_F(CustomBrowseFormTest, ABrokenFileAndAPickBeyondTheUsersPicks)
{
    RecordingMessageBox boxes;
    writeList("<DATAPACKET><METADATA>");
    {
        TCustomBrowseForm f;
        EXPECT_EQ(boxes.lastText(), u"自定义查询文件有误，请检查！"_s);
        EXPECT_EQ(f.cdsCustomBrowse.RecordCount(), 0);
    }
    writeList();
    QDir(dir.path()).mkpath(u"GridIni"_s);
    TIniFile(dir.filePath(u"GridIni/自定义报表.ini"_s))
        .WriteInteger(u"Custom"_s, u"CurDateSel"_s, 2);
    gPopedomValue[109 - 1] = u'0';
    gPopedomValue[222 - 1] = u'6';
    TCustomBrowseForm f;
    ASSERT_EQ(f.cbYestDateTime->count(), 2);
    EXPECT_EQ(f.cbYestDateTime->currentText(), u"当日"_s);
}
