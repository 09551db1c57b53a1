#include "Setup/PrintParameterEditFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "AppInfo.h"
#include "MsgFrm.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "report/ReportTemplate.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace print_parameter_test {

// The demo shop's station with the shipped receipt templates in its "Report" folder.
class PrintParameterEditTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        const QDir shipped(QStringLiteral(KIV_RECEIVE_REPORT_DIR));
        QDir().mkpath(report(QString()));
        for (const QString& name : shipped.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), report(name)));
    }
    void TearDown() override
    {
        TReportOutput::SetOutput({});
        DemoShopWindowTest::TearDown();
    }
    QString report(const QString& aName) const { return dir.path() + u"/Report/"_s + aName; }
    static QByteArray bytes(const QString& aFile)
    {
        QFile f(aFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The template as the engine reads it, so that files are compared by content.
    static QByteArray content(const QString& aFile)
    {
        TReport r;
        r.LoadFromFile(aFile);
        return ReportFile::write(r.Template());
    }
    static void choose(TPrintParameterEdiTForm& w, int aKind, int aPaper)
    {
        w.rgType->button(aKind)->click();
        w.rgPaper->button(aPaper)->click();
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto& s : boxes.shown())
            out << s.text;
        for (const auto& s : errors.shown())
            out << s.msg;
        return out;
    }
    RecordingMsgForm errors;
};

// Each kind and paper shows its own file; the active template is edited, a preset only made
// the active one; the coupon-card receipts have no texts but the title to edit.
TEST_F(PrintParameterEditTest, EachKindAndPaperShowsItsTemplate)
{
    TPrintParameterEdiTForm w;
    EXPECT_EQ(w.CurrentFile(), report(u"CheckOut.frf"_s));
    EXPECT_EQ(w.edtTitle->text(), u"结账单"_s);
    EXPECT_TRUE(w.Report().IsPrepared());
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    struct Case
    {
        int kind;
        int paper;
        QString file;
        bool saveEnabled;
        bool addressShown;
        bool contentShown;
    };
    const Case cases[] = {
        {0, 2, u"CheckOut76.frf"_s, false, true, false},
        {1, 1, u"SupplementEdit58.frf"_s, false, true, false},
        {1, 0, u"SupplementEdit.frf"_s, true, true, false},
        {2, 0, u"ViewCard.frf"_s, true, false, true},
        {3, 0, u"ViewCardSupplementEdit.frf"_s, true, false, true},
        {4, 0, u"ExpenseCardConsume.frf"_s, true, false, false},
        {5, 0, u"ExpenseSupplement.frf"_s, true, false, false},
    };
    for (const Case& c : cases) {
        boxes.clear();
        choose(w, c.kind, c.paper);
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_EQ(w.CurrentFile(), report(c.file));
        EXPECT_EQ(w.Report().FileName(), report(c.file));
        EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
        EXPECT_EQ(w.btnSave->isEnabled(), c.saveEnabled);
        EXPECT_EQ(w.btnDefault->isEnabled(), !c.saveEnabled);
        EXPECT_EQ(w.edtTitle->isEnabled(), c.saveEnabled);
        EXPECT_EQ(w.pnlAddress->isVisibleTo(&w), c.addressShown);
        EXPECT_EQ(w.pnlContent->isVisibleTo(&w), c.contentShown);
        EXPECT_TRUE(w.Report().IsPrepared());
    }

    // A preset that is not there is told; the template shown before stays.
    boxes.clear();
    choose(w, 2, 1);
    EXPECT_EQ(boxes.shown().value(0).text,
              u"找不到帐单，请检查！"_s + QDir::toNativeSeparators(report(u"ViewCard58.frf"_s)));
    EXPECT_EQ(w.Report().FileName(), report(u"ViewCard.frf"_s));
}

// "保存" writes the texts and the margins in millimetres into the kind's active template; a
// margin that is not a number stops it, clears that edit and leaves the file as it was.
TEST_F(PrintParameterEditTest, SavingWritesTheTextsAndMarginsOrNothing)
{
    TPrintParameterEdiTForm w;
    w.edtTitle->setText(u"悦心足道"_s);
    w.edtAddress->setText(u"地址: 人民路88号"_s);
    w.edtPhone->setText(u"0755-1234"_s);
    w.edtLeft->setText(u"10"_s);
    w.edtBottom->setText(u"2.5"_s);
    QTest::mouseClick(w.btnSave, Qt::LeftButton);
    ASSERT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    TReport saved;
    saved.LoadFromFile(report(u"CheckOut.frf"_s));
    EXPECT_EQ(saved.FindMemo(u"MemoTitle")->lines, QStringList{u"悦心足道"_s});
    EXPECT_EQ(saved.FindMemo(u"MemoAddress")->lines, QStringList{u"地址: 人民路88号"_s});
    EXPECT_EQ(saved.FindMemo(u"MemoPhone")->lines, QStringList{u"0755-1234"_s});
    EXPECT_EQ(saved.Template().pages[0].marginLeft, 10);
    EXPECT_EQ(saved.Template().pages[0].marginBottom, 2.5);
    // Read again, the margin shows as typed.
    choose(w, 1, 0);
    choose(w, 0, 0);
    EXPECT_EQ(w.edtLeft->text(), u"10"_s);
    EXPECT_EQ(w.edtTitle->text(), u"悦心足道"_s);

    for (const auto& [edit, message] : {std::pair{w.edtLeft, u"左边距为数字！"_s},
                                        {w.edtRight, u"右边距为数字！"_s},
                                        {w.edtTop, u"上边距为数字！"_s},
                                        {w.edtBottom, u"下边距为数字！"_s}}) {
        const QByteArray before = bytes(report(u"CheckOut.frf"_s));
        boxes.clear();
        w.edtTitle->setText(u"不该保存"_s);
        edit->setText(u"abc"_s);
        QTest::mouseClick(w.btnSave, Qt::LeftButton);
        EXPECT_EQ(boxes.lastText(), message);
        EXPECT_EQ(edit->text(), u"0"_s);
        EXPECT_EQ(bytes(report(u"CheckOut.frf"_s)), before);
        edit->setText(u"3"_s);
    }
}

// "设为默认纸" with the 76 mm preset of the checkout receipt makes it the active template and
// goes back to the active one with its edits open.
TEST_F(PrintParameterEditTest, APaperPresetBecomesTheActiveTemplate)
{
    TPrintParameterEdiTForm w;
    choose(w, 0, 2);
    ASSERT_FALSE(w.btnSave->isEnabled());
    QTest::mouseClick(w.btnDefault, Qt::LeftButton);
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    EXPECT_EQ(content(report(u"CheckOut.frf"_s)), content(report(u"CheckOut76.frf"_s)));
    EXPECT_EQ(w.Paper(), 0);
    EXPECT_TRUE(w.btnSave->isEnabled());
    EXPECT_FALSE(w.btnDefault->isEnabled());
    EXPECT_EQ(w.Report().Template().pages[0].width, 76);
}

// The preview prints sample rows where the desk's shared datasets are closed and leaves them
// closed; one the desk has open keeps its rows; the shared report's bindings come back.
TEST_F(PrintParameterEditTest, ThePreviewNeverTouchesTheDesksDataSets)
{
    TClientDataSet* client = CdsDSSM->cdsClient;
    client->CreateDataSet();
    client->Append();
    for (int i = 0; i < client->FieldCount(); ++i)
        if (client->Field(i)->Required())
            client->Field(i)->SetAsString(u"1"_s);
    client->FieldByName(u"F_ID"_s)->SetAsString(u"A0000001"_s);
    client->Post();
    {
        TPrintParameterEdiTForm w;
        ASSERT_TRUE(w.Report().IsPrepared()) << texts().join(u'|').toStdString();
        const QString page = w.Report().Prepared().dump();
        for (const QString& shown : {u"单号: 新增"_s, u"收银员: admin"_s, u"测试2"_s, u"222.00"_s})
            EXPECT_TRUE(page.contains(shown)) << shown.toStdString() << page.toStdString();
        EXPECT_EQ(client->RecordCount(), 1);
    }
    EXPECT_FALSE(CdsDSSM->cdsCheckOut->Active());
    EXPECT_FALSE(CdsDSSM->cdsCheckoutPayment->Active());
    EXPECT_FALSE(CdsDSSM->cdsSupplement->Active());
    ASSERT_TRUE(client->Active());
    EXPECT_EQ(client->FieldByName(u"F_ID"_s)->AsString(), u"A0000001"_s);
    TReport& shared = CdsDSSM->frReportDesign;
    EXPECT_EQ(shared.BoundDataSet(u"frDBDataSet1"_s), nullptr);
    EXPECT_EQ(shared.BoundDataSet(u"frCheckoutPayMent"_s), CdsDSSM->cdsCheckoutPayment);
    EXPECT_EQ(shared.BoundDataSet(u"cdsSupplement"_s), nullptr);
    EXPECT_EQ(shared.BoundDataSet(u"cdsSupplementWorker"_s), nullptr);
}

// "测试打印" goes to the printer this station names for the kind, through the print dialog,
// and the printer chosen before is back afterwards.
TEST_F(PrintParameterEditTest, ATestPrintGoesToTheKindsPrinter)
{
    TAppInfo info(dir.path());
    info.setCheckOutPrinter(u"CHECKOUT-PDF"_s);
    info.setSupplementPrinter(u"RECHARGE-PDF"_s);
    info.setViewCardPrinter(u"CARD-PDF"_s);
    QList<std::pair<QString, QString>> jobs; // printer, selected printer
    TReportOutput::SetOutput([&](TReport& aReport, const TReportJob& aJob) {
        EXPECT_TRUE(aReport.IsPrepared());
        EXPECT_TRUE(aJob.showDialog);
        EXPECT_FALSE(aJob.preview);
        jobs << std::pair{aJob.printerName, TReportOutput::SelectedPrinter()};
        return true;
    });
    TReportOutput::SetSelectedPrinter(u"BEFORE"_s);
    TPrintParameterEdiTForm w;
    for (int kind : {0, 1, 3}) {
        choose(w, kind, 0);
        QTest::mouseClick(w.btnTestPrint, Qt::LeftButton);
    }
    EXPECT_EQ(jobs, (QList<std::pair<QString, QString>>{{u"CHECKOUT-PDF"_s, u"CHECKOUT-PDF"_s},
                                                        {u"RECHARGE-PDF"_s, u"RECHARGE-PDF"_s},
                                                        {u"CARD-PDF"_s, u"CARD-PDF"_s}}));
    EXPECT_EQ(TReportOutput::SelectedPrinter(), u"BEFORE"_s);
    TReportOutput::SetSelectedPrinter(QString());
}

// A template without the memos the window edits is still shown and saved; each missing one is
// told once per reading and once per writing.
TEST_F(PrintParameterEditTest, ATemplateWithoutTheMemosIsStillSaved)
{
    QFile f(report(u"SupplementEdit.frf"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="充值单" version="1"><page name="Page1" paper="roll80">
<band kind="reportTitle" name="T" height="5"><memo name="MemoTitle" width="76" height="5"><text>充值</text></memo></band>
</page></report>)");
    f.close();
    TPrintParameterEdiTForm w;
    w.rgType->button(1)->click();
    EXPECT_EQ(texts(),
              (QStringList{u"帐单中没有[地址]项，请检查！"_s, u"帐单中没有[电话]项，请检查！"_s}))
        << texts().join(u'|').toStdString();
    boxes.clear();
    w.edtTitle->setText(u"会员充值"_s);
    QTest::mouseClick(w.btnSave, Qt::LeftButton);
    EXPECT_EQ(texts(),
              (QStringList{u"帐单中没有[地址]项，请检查！"_s, u"帐单中没有[电话]项，请检查！"_s}))
        << texts().join(u'|').toStdString();
    TReport saved;
    saved.LoadFromFile(report(u"SupplementEdit.frf"_s));
    EXPECT_EQ(saved.FindMemo(u"MemoTitle")->lines, QStringList{u"会员充值"_s});
}

TEST_F(PrintParameterEditTest, Screenshot)
{
    TPrintParameterEdiTForm w;
    w.resize(1366, 768);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.edtTitle);
    saveScreenshot(w, u"PrintParameterEdiTForm"_s);
}

} // namespace print_parameter_test
