#include "AutoCreateReportFieldsTemp.h"
#include "ReportAssistantForm.h"
#include "ReportDesignerForm.h"
#include "ReportDesignerLogic.h"
#include "ReportForms.h"
#include "SampleReportForm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"
#include "ShopHistory.h"

#include "AppInfo.h"
#include "ReportsGateway.h"
#include "dataset/ClientDataSet.h"
#include "report/ReportExport.h"
#include "report/ReportPreviewFrm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

// The template tools offscreen: the default template of a dataset, the design assistant's
// field list and formula check, and the designer's preview and its writes, which stay inside
// the station's "Report" folder.
namespace report_template_tools_test {

// A dataset of aCount fields F_1 ... with a row, F_2 labelled "第二".
void fieldsOf(TClientDataSet& ds, int aCount, int aRows = 1)
{
    for (int i = 1; i <= aCount; ++i)
        ds.AddFieldDef(u"F_%1"_s.arg(i), i % 3 == 0 ? ftFMTBcd : ftString, i % 3 == 0 ? 2 : 20);
    ds.CreateDataSet();
    if (aCount >= 2)
        ds.FieldByName(u"F_2")->SetDisplayLabel(u"第二"_s);
    for (int r = 0; r < aRows; ++r) {
        ds.Append();
        for (int i = 1; i <= aCount; ++i) {
            TField* f = ds.FieldByName(u"F_%1"_s.arg(i));
            if (f->DataType() == ftFMTBcd)
                f->SetAsCurrency(Currency(i * 10 + r));
            else
                f->SetAsString(u"v%1-%2"_s.arg(i).arg(r));
        }
        ds.Post();
    }
}

const TReportBand& band(const TReportTemplate& t, TBandKind aKind)
{
    for (const TReportBand& b : t.pages.at(0).bands)
        if (b.kind == aKind)
            return b;
    throw std::runtime_error("no such band");
}

class ReportTemplateToolsTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        QDir(dir.path()).mkpath(u"Report/样例"_s);
    }
    QString reportFile(const QString& aName) const
    {
        return QDir(dir.filePath(u"Report"_s)).filePath(aName);
    }
};

// Seven fields to a row, 100 by 40 of a quarter millimetre: the eighth starts the second row at
// the left, a field left out leaves no gap, and without the flag the title holds its caption.
TEST(AutoCreateReportFieldsTempTest, LaysOutSevenFieldsToARow)
{
    TClientDataSet ds;
    fieldsOf(ds, 9);
    const TReportTemplate t =
        TAutoCreateReportFieldsTemp::BuildTemplate(ds, u"frxDBDataset1"_s, u",F_3,"_s, false);
    const TReportBand& title = band(t, TBandKind::ReportTitle);
    ASSERT_EQ(title.objects.size(), 1u);
    EXPECT_EQ(title.objects[0].lines, QStringList{u"默认模板"_s});
    EXPECT_EQ(title.objects[0].font.size, 20);
    EXPECT_DOUBLE_EQ(title.height, 12.5);
    EXPECT_TRUE(t.variables.empty());
    const TReportBand& data = band(t, TBandKind::MasterData);
    EXPECT_EQ(data.dataSet, u"frxDBDataset1"_s);
    EXPECT_DOUBLE_EQ(data.height, 250);
    ASSERT_EQ(data.objects.size(), 16u); // 8 placed fields, two memos each
    const auto& caption8 = data.objects[14];
    const auto& value8 = data.objects[15];
    EXPECT_EQ(caption8.lines, QStringList{u"F_9"_s});
    EXPECT_EQ(caption8.rect, QRectF(0, 10, 25, 5));
    EXPECT_EQ(value8.rect, QRectF(0, 15, 25, 5));
    EXPECT_EQ(value8.lines, QStringList{u"[frxDBDataset1.\"F_9\"]"_s});
    // F_4 moves into F_3's place; F_2 shows its label over its name.
    EXPECT_EQ(data.objects[4].lines, QStringList{u"F_4"_s});
    EXPECT_DOUBLE_EQ(data.objects[4].rect.left(), 50);
    EXPECT_EQ(data.objects[2].lines, QStringList{u"第二"_s});
    EXPECT_EQ(data.objects[3].lines, QStringList{u"[frxDBDataset1.\"F_2\"]"_s});
    EXPECT_EQ(data.objects[2].fill, QColor(255, 0, 0));
    EXPECT_TRUE(data.objects[3].align & Qt::AlignRight);

    // With the flag: the shop and the date, declared as variables.
    const TReportTemplate withShop =
        TAutoCreateReportFieldsTemp::BuildTemplate(ds, u"frxDBDataset1"_s, {}, true);
    const TReportBand& head = band(withShop, TBandKind::ReportTitle);
    ASSERT_EQ(head.objects.size(), 3u);
    EXPECT_EQ(head.objects[1].lines, QStringList{u"[ShopID]"_s});
    EXPECT_EQ(head.objects[2].rect, QRectF(125, 7.5, 75, 5));
    EXPECT_EQ(withShop.variables.size(), 2u);

    // No fields: the title and an empty data band.
    TClientDataSet none;
    EXPECT_TRUE(band(TAutoCreateReportFieldsTemp::BuildTemplate(none, u"x"_s, {}, false),
                     TBandKind::MasterData)
                    .objects.empty());
}

// Null builds nothing and opens nothing; a dataset opens the designer once, on its template.
TEST(AutoCreateReportFieldsTempTest, OpensTheDesignerOnlyForADataSet)
{
    int opened = 0;
    TAutoCreateReportFieldsTemp::ScopedOpener opener(
        [&](TReport& aReport, TClientDataSet& aData, const QString& aName, QWidget*) {
            ++opened;
            EXPECT_EQ(aName, u"frxDBDataset1"_s);
            EXPECT_EQ(aReport.BoundDataSet(aName), &aData);
            aReport.PrepareReport();
            EXPECT_EQ(aReport.Prepared().pages.size(), 1u);
        });
    TAutoCreateReportFieldsTemp generator;
    EXPECT_EQ(generator.CdsName(), u"frxDBDataset"_s);
    generator.SetClientDataSet(nullptr);
    EXPECT_EQ(opened, 0);
    TClientDataSet ds;
    fieldsOf(ds, 3);
    generator.SetIsHaveShopIDField(true);
    generator.SetCdsName(u"frxDBDataset1"_s);
    generator.SetClientDataSet(&ds);
    EXPECT_EQ(opened, 1);
}

// The names a template uses, ticks composing a sum, and the check of a written formula.
TEST(ReportAssistantFormTest, ListsChecksAndComposes)
{
    RecordingMessageBox boxes;
    QWidget owner;
    TClientDataSet main;
    main.AddFieldDef(u"F_MONEY"_s, ftFMTBcd, 2);
    main.AddFieldDef(u"F_COUNT"_s, ftInteger);
    main.AddFieldDef(u"F_NAME"_s, ftString, 20);
    main.CreateDataSet();
    TReportAssistantForm f(&owner);
    f.AddCds(main, u"cdsMain"_s);
    f.AddCds(main, QString());
    EXPECT_EQ(f.lblFieldCount->text(), u"6"_s);
    EXPECT_EQ(f.clbSetup->item(0)->text(), u"cdsMain.\"F_MONEY\""_s);
    EXPECT_EQ(f.clbSetup->item(3)->text(), u"\"F_MONEY\""_s);
    ASSERT_TRUE(f.cdsFieldName.Locate(u"F_Name"_s, OleVariant(u"\"F_NAME\""_s)));
    EXPECT_EQ(f.cdsFieldName.FieldByName(u"F_Index")->AsInteger(), 6);

    // Two prefixed fields: no message, both ticked.
    f.rchedtContent->setPlainText(u"[cdsMain.\"F_MONEY\"]+[cdsMain.\"F_COUNT\"]"_s);
    EXPECT_EQ(f.CheckContent(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(f.clbSetup->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(f.clbSetup->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(f.clbSetup->item(2)->checkState(), Qt::Unchecked);

    const struct
    {
        const char* name;
        QString text;
        int errors;
    } cases[] = {
        {"typographic quotes", u"[cdsMain.\"F_MONEY\"]+“合计”"_s, 2},
        {"two misspelt fields", u"[cdsMain.\"F_MONY\"]+[cdsMain.\"F_CONT\"]"_s, 2},
        {"a prefix the list has not", u"[frxDBDataset1.\"F_MONEY\"]"_s, 1},
        {"without prefix", u"[\"F_MONEY\"]"_s, 0},
    };
    for (const auto& c : cases) {
        boxes.clear();
        f.rchedtContent->setPlainText(c.text);
        EXPECT_EQ(f.CheckContent(), c.errors) << c.name;
        if (c.errors > 0) {
            EXPECT_EQ(boxes.lastText(), u"经检测，有【 %1 】处错误！"_s.arg(c.errors)) << c.name;
        }
    }
    // Only the first of a misspelt field's occurrences is red.
    const auto check =
        TReportAssistantForm::Check(u"[\"F_X\"]+[\"F_X\"]"_s, [](const QString&) { return false; });
    EXPECT_EQ(check.red, (QList<std::pair<int, int>>{{1, 5}, {1, 5}}));

    // Ticks after a filter keep the hidden ones in the sum.
    f.edtFilter->setText(u"cdsMain"_s);
    f.Filtering();
    EXPECT_EQ(f.lblFieldCount->text(), u"3"_s);
    f.clbSetup->item(2)->setCheckState(Qt::Checked);
    f.edtFilter->setText(u"\"F_NAME"_s);
    f.Filtering();
    f.clbSetup->item(1)->setCheckState(Qt::Checked); // "F_NAME" without prefix
    EXPECT_EQ(
        f.rchedtContent->toPlainText(),
        u"cdsMain.\"F_MONEY\"+cdsMain.\"F_COUNT\"+cdsMain.\"F_NAME\"+\"F_MONEY\"+\"F_NAME\""_s);
}

// One assistant in the program: a second window reaches the first's; it goes with its owner.
TEST(ReportAssistantFormTest, OneAssistantGoesWithItsOwner)
{
    TClientDataSet first, second;
    first.AddFieldDef(u"F_A"_s, ftString, 10);
    first.CreateDataSet();
    second.AddFieldDef(u"F_B"_s, ftString, 10);
    second.CreateDataSet();
    auto owner = std::make_unique<QWidget>();
    QWidget other;
    TReportAssistantForm* a =
        TReportAssistantForm::Open(owner.get(), [&](auto& f) { f.AddCds(first, QString()); });
    TReportAssistantForm* b =
        TReportAssistantForm::Open(&other, [&](auto& f) { f.AddCds(second, QString()); });
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->clbSetup->item(0)->text(), u"\"F_A\""_s);
    a->close();
    EXPECT_EQ(TReportAssistantForm::Current(), a); // hidden, not gone
    EXPECT_FALSE(a->isVisible());
    owner.reset();
    EXPECT_EQ(TReportAssistantForm::Current(), nullptr);
    TReportAssistantForm* c =
        TReportAssistantForm::Open(&other, [&](auto& f) { f.AddCds(second, QString()); });
    EXPECT_EQ(c->clbSetup->item(0)->text(), u"\"F_B\""_s);
    delete c;
}

TEST(ReportDesignerLogicTest, WritesOnlyInsideTheReportFolder)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(u"Report"_s);
    const struct
    {
        QString name;
        bool taken;
    } cases[] = {
        {u"..\\x.fr3"_s, false},         {u"样例/../../x.fr3"_s, false},
        {u"C:\\x.fr3"_s, false},         {u"\\x.fr3"_s, false},
        {u"/tmp/x.fr3"_s, false},        {u"样例/x.txt"_s, false},
        {u"样例/x.fr3.exe"_s, false},    {u""_s, false},
        {u"样例/月报.fr3"_s, true},      {u"x.frf"_s, true},
        {root + u"/样例/a.fr3"_s, true},
    };
    for (const auto& c : cases) {
        QString error;
        const QString target = TReportDesignerLogic::TargetFile(root, c.name, &error);
        EXPECT_EQ(!target.isEmpty(), c.taken) << c.name.toStdString();
        EXPECT_EQ(error.isEmpty(), c.taken) << c.name.toStdString();
    }
    // One backup of the file saved over.
    const QString file = root + u"/样例/a.fr3"_s;
    QString error;
    ASSERT_TRUE(TReportDesignerLogic::WriteWithBackup(file, "one", &error)) << error.toStdString();
    ASSERT_TRUE(TReportDesignerLogic::WriteWithBackup(file, "two", &error));
    ASSERT_TRUE(TReportDesignerLogic::WriteWithBackup(file, "three", &error));
    QFile saved(file), backup(file + u".bak"_s);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly) && backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "three");
    EXPECT_EQ(backup.readAll(), "two");
}

// The designer refuses a name leading out of "Report" and a template that does not prepare,
// writing nothing; the default template saved, opened again and prepared gives the same
// pages, and a PDF of them.
TEST_F(ReportTemplateToolsTest, DesignerSavesTheDefaultTemplateAndPreparesItAgain)
{
    TClientDataSet ds;
    fieldsOf(ds, 12, 3);
    TReport generated;
    generated.Template() =
        TAutoCreateReportFieldsTemp::BuildTemplate(ds, u"frxDBDataset1"_s, {}, false);
    TReportDesignerForm designer;
    designer.BindDataSet(u"frxDBDataset1"_s, &ds);
    designer.SetTemplateText(ReportFile::write(generated.Template()));
    ASSERT_TRUE(designer.UpdatePreview()) << designer.LastError().toStdString();
    EXPECT_EQ(designer.lstFields->count(), 12);
    EXPECT_EQ(designer.lstFields->item(0)->text(), u"[frxDBDataset1.\"F_1\"]"_s);

    EXPECT_FALSE(designer.SaveAs(u"..\\x.fr3"_s));
    EXPECT_FALSE(boxes.lastText().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(u"x.fr3"_s)));

    ASSERT_TRUE(designer.SaveAs(u"样例/DefaultTemplate.fr3"_s));
    const QString file = reportFile(u"样例/DefaultTemplate.fr3"_s);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(designer.FileName(), file);
    const QString firstPages = designer.PreviewReport()->Prepared().dump();

    TReport reopened;
    reopened.LoadFromFile(file);
    reopened.BindDataSet(u"frxDBDataset1"_s, &ds);
    reopened.PrepareReport();
    EXPECT_EQ(reopened.Prepared().dump(), firstPages);
    EXPECT_EQ(reopened.Prepared().pages.size(), 3u); // a data band of 250 mm: a page a row
    const QString pdf = dir.filePath(u"DefaultTemplate.pdf"_s);
    ReportExport::toPdf(reopened.Prepared(), pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    if (const QString shots = qEnvironmentVariable("KIV_SCREENSHOTS"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        QFile::copy(pdf, shots + u"/DefaultTemplate.pdf"_s);
    }

    // A broken expression: the engine's words, naming the object; the saved file stays.
    boxes.clear();
    QString broken = designer.TemplateText();
    ASSERT_TRUE(broken.contains(u"F_1&quot;"_s) || broken.contains(u"F_1\""_s));
    broken.replace(u"F_1&quot;"_s, u"F_NONE&quot;"_s).replace(u"F_1\""_s, u"F_NONE\""_s);
    designer.memTemplate->setPlainText(broken);
    EXPECT_FALSE(designer.Save());
    EXPECT_TRUE(designer.LastError().contains(u"F_NONE"_s)) << designer.LastError().toStdString();
    EXPECT_TRUE(designer.lblCheck->text().contains(u"Memo"_s))
        << designer.lblCheck->text().toStdString();
    EXPECT_FALSE(QFile::exists(file + u".bak"_s));
    TReport unchanged;
    unchanged.LoadFromFile(file);
    unchanged.BindDataSet(u"frxDBDataset1"_s, &ds);
    unchanged.PrepareReport();
    EXPECT_EQ(unchanged.Prepared().dump(), firstPages);
}

// The gateway's designer over a report window's template: the window's datasets in its list
// and its preview, the first page of its rows.
TEST_F(ReportTemplateToolsTest, TheGatewayDesignerPreviewsOverTheWindowsDataSets)
{
    RegisterReportForms();
    const auto uninstall = qScopeGuard([] { TReportsGateway::InstallDesigner({}); });
    EXPECT_TRUE(TReportsGateway::HasDesigner());
    TSampleReportForm window(
        {.Background = false, .LoadsAtCreation = false, .Fetch = [](const QVariantMap&) {
             TClientDataSet rows;
             rows.AddFieldDef(u"F_CHECKOUTID"_s, ftString, 20);
             rows.AddFieldDef(u"F_GOODSNAME"_s, ftString, 20);
             rows.AddFieldDef(u"F_GATHERINGSUM"_s, ftFMTBcd, 2);
             rows.CreateDataSet();
             for (int i = 0; i < 30; ++i)
                 rows.AppendRecord({OleVariant(u"K%1"_s.arg(i)), OleVariant(u"足疗"_s),
                                    OleVariant(Currency(168))});
             return rows.Data();
         }});
    window.Refresh();
    TReport t;
    t.Template() =
        TAutoCreateReportFieldsTemp::BuildTemplate(window.cdsConsume, u"cdsConsume"_s, {}, true);
    const QString file = reportFile(u"样例/默认.fr3"_s);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(ReportFile::write(t.Template()));
    out.close();

    // The designer is modal: what it shows is read while it is open, then it is closed.
    QString firstField, error = u"not opened"_s;
    int pages = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* d = qobject_cast<TReportDesignerForm*>(QApplication::activeModalWidget());
        if (!d)
            return;
        poll.stop();
        error = d->LastError();
        firstField = d->lstFields->count() > 0 ? d->lstFields->item(0)->text() : QString();
        pages = d->pnlPreview->PageCount();
        d->memTemplate->setFocus();
        QApplication::processEvents();
        saveScreenshot(*d, u"ReportDesignerForm"_s);
        d->reject();
    });
    poll.start();
    EXPECT_TRUE(TReportsGateway::DesignTemplate(&window, file));
    EXPECT_EQ(error, QString()) << error.toStdString();
    EXPECT_EQ(firstField, u"[cdsConsume.\"F_CHECKOUTID\"]"_s);
    EXPECT_EQ(pages, 30); // a data band of 250 mm: a page a row

    // The assistant over the same window, as its "报表助手" opens it.
    TReportAssistantForm* assistant = TReportAssistantForm::Open(
        &window, [&](TReportAssistantForm& f) { f.AddCds(window.cdsConsume, u"cdsConsume"_s); });
    assistant->rchedtContent->setPlainText(
        u"[cdsConsume.\"F_GATHERINGSUM\"]+[cdsConsume.\"F_GOODSNAM\"]"_s);
    assistant->CheckContent();
    assistant->resize(1366, 768);
    QApplication::processEvents();
    saveScreenshot(*assistant, u"ReportAssistantForm"_s);
    delete assistant;
}

} // namespace report_template_tools_test
