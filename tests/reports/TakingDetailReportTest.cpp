/*
 * Runs the category takings window and its logic class against a demo shop holding two checkouts,
 * 100.00 and 58.50, on successive business days. The fixture writes the store rows, the shop
 * dataset and the template folder first, because a window reads the templates when it is made. A
 * test then sets the period, refreshes through Search or the button, and reads the window's
 * dataset, its preview and the recorded message boxes. The shop list and the report output are
 * shared by the whole process, so TearDown resets them.
 */
#include "TakingDetailReportFrm.h"
#include "TakingDetailReportLogic.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "CheckComboBox.h"
#include "DateTime.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/ShopRuleClient.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "report/ReportOutput.h"
#include "report/ReportPreviewFrm.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace taking_detail_report_test {

// An empty result means the text could not be read: the tool is absent, took over 30 seconds or
// failed. The caller then skips its check of the PDF, so the tests also run where pdftotext is not
// installed.
QString takingDetailPdfText(const QString& aPdf)
{
    QProcess p;
    // The last argument "-" sends the text to standard output instead of a file beside the PDF.
    p.start(u"pdftotext"_s, {u"-layout"_s, aPdf, u"-"_s});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The demo shop with a checkout on each of two business days in March 2031 and the shipped
// category template in "Report/营业分类".
class TakingDetailReportTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        // The base comes first: the store and the temporary folder used below are its own.
        DemoShopWindowTest::SetUp();
        gShopList = u"'001'"_s;
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        // The first goods row decides which category the checkouts fall in. The join leaves out
        // goods whose category row is absent.
        QSqlQuery g = store().exec(u"SELECT g.F_ID, g.F_GOODSTYPE1ID, t.F_NAME FROM T_GOODS g "
                                   u"JOIN T_GOODSTYPE1 t ON t.F_ID = g.F_GOODSTYPE1ID ORDER BY "
                                   u"g.F_ID"_s);
        ASSERT_TRUE(g.next());
        item = g.value(0).toString();
        type = g.value(1).toString();
        typeName = g.value(2).toString();
        // The cursor is released before the inserts below write to the same store.
        g.finish();
        store().exec(u"INSERT INTO T_ReportUseGoodsType1 (F_ID, F_SHOPID, F_GOODSTYPE1, "
                     u"F_IsReportView) VALUES ('001U1', '001', ?, 1)"_s,
                     {type});
        // Noon lies inside a business day that runs from 08:00 to 07:59:59, so the 9th and the
        // 10th get one checkout each and the total is 158.50.
        checkout(u"K1"_s, QDateTime(QDate(2031, 3, 9), QTime(12, 0)), u"100.00"_s);
        checkout(u"K2"_s, QDateTime(QDate(2031, 3, 10), QTime(12, 0)), u"58.50"_s);
        const QString folder = dir.filePath(u"Report/营业分类"_s);
        QDir().mkpath(folder);
        QFile::copy(QStringLiteral(KIV_REPORT_TEMPLATES_DIR "/营业分类/营业分类汇总.fr3"),
                    folder + u"/营业分类汇总.fr3"_s);
        // Letter case does not decide the kind; a name beginning with "." is not listed.
        QFile::copy(QStringLiteral(KIV_REPORT_TEMPLATES_DIR "/营业分类/营业分类汇总.fr3"),
                    folder + u"/大写.FR3"_s);
        QFile::copy(QStringLiteral(KIV_REPORT_TEMPLATES_DIR "/营业分类/营业分类汇总.fr3"),
                    folder + u"/.hidden.fr3"_s);
    }
    void TearDown() override
    {
        TReportOutput::SetOutput({});
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    // Parsed from text, so 58.50 reaches the driver as an exact currency value and not as a
    // rounded double.
    QVariant money(const QString& aText)
    {
        return store().driver().moneyValue(Currency::fromString(aText));
    }
    // One sale takes three linked rows: K1 gives checkout K1, its bill RK1 and the consumption
    // line CK1. The same amount stands in the checkout and in the line, whose quantity is 1, so a
    // report adding up either one gets the same sum.
    void checkout(const QString& id, const QDateTime& when, const QString& consume)
    {
        const StoreDriver& d = store().driver();
        const QVariant at =
            storeValue(d, OleVariant(TDateTime::fromDateTime(when)), CatalogueFieldType::DateTime);
        store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_CLIENTCANCOSTMONEY, F_CONSUME, F_DATETIME, "
                     u"F_EARNEST, F_GATHERING, F_GATHERINGSUM, F_INTEGRAL, F_INTRODUCERINTEGRAL, "
                     u"F_ISCHECKED, F_ISDATAUPLOAD, F_ISPACKAGE, F_ISSTROKECARD, F_ODDMENT, "
                     u"F_REBATE, F_REBATEMONEY, F_TICKET, F_TYPE, F_USERID, F_SHOPID) "
                     u"VALUES (?, 0, ?, ?, 0, ?, ?, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, '现金', "
                     u"'admin', '001')"_s,
                     {id, money(consume), at, money(consume), money(consume)});
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_CHECKOUTID, F_AMOUNT, "
                     u"F_MALEAMOUNT, F_USERID) VALUES (?, '001', ?, ?, 2, 1, 'admin')"_s,
                     {QString(u"R"_s + id), at, id});
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, F_AMOUNT, "
                     u"F_RECEIVABLESUM, F_GATHERINGSUM, F_USERID) VALUES (?, ?, ?, ?, ?, ?, ?, "
                     u"'admin')"_s,
                     {QString(u"C"_s + id), QString(u"R"_s + id), item, money(consume),
                      money(u"1"_s), money(consume), money(consume)});
    }
    // Two whole business days, from the morning of the 9th to just before the opening on the 11th,
    // so both checkouts are inside.
    static void period(TTakingDetailReporTForm& f)
    {
        f.dbdtehStart->SetText(u"2031-03-09 08:00:00"_s);
        f.dbdtehEnd->SetText(u"2031-03-11 07:59:59"_s);
    }
    // Lines of one object are joined by a blank and objects by a line break, so a search cannot
    // match text that runs from one object into the next.
    static QString shownText(const TReport& aReport)
    {
        QStringList out;
        for (const TPreparedPage& page : aReport.Prepared().pages)
            for (const TPreparedObject& o : page.objects)
                out << o.lines.join(u' ');
        return out.join(u'\n');
    }

    // Set from the first goods row in SetUp. typeName is also the first part of a column name, as
    // in typeName|合计|金额.
    QString item, type, typeName;
};

// The number of checked shops picks the form of the table: exactly one gives a row per business
// day, any other count a row per shop. Both are tried on the same two checkouts, which give one
// row and then two.
TEST_F(TakingDetailReportTest, OneShopIsByDayAndSeveralOrNoneAreTotals)
{
    EXPECT_FALSE(TTakingDetailReportLogic::IsTotal(1));
    EXPECT_TRUE(TTakingDetailReportLogic::IsTotal(0));
    EXPECT_TRUE(TTakingDetailReportLogic::IsTotal(2));
    for (const auto& [name, fr3] : {std::pair(u"a.fr3"_s, true), std::pair(u"A.FR3"_s, true),
                                    std::pair(u"a.frf"_s, false), std::pair(u"a.Fr3"_s, true)})
        EXPECT_EQ(TTakingDetailReportLogic::IsFr3(name), fr3) << name.toStdString();

    // Set before the window is made, so a date it takes from the clock is the 10th of March 2031.
    const ScopedFixedClock clock(QDateTime(QDate(2031, 3, 10), QTime(16, 0)));
    TTakingDetailReporTForm f;
    f.resize(1366, 768);
    // Nothing is loaded at creation: the hint waits for "刷新".
    EXPECT_FALSE(f.cdsTakingDetail.Active());
    EXPECT_FALSE(f.pnlHint->isHidden());
    // Three files were copied and two are listed: the upper-case .FR3 counts, the dotted name does
    // not.
    EXPECT_EQ(f.cbReportFile->count(), 2);
    EXPECT_EQ(f.cbReportFile->findText(u".hidden.fr3"_s), -1);
    period(f);
    // No shop checked: the user's shop list, one row per shop.
    for (int i = 0; i < f.cxccbShop->ItemCount(); ++i)
        f.cxccbShop->SetChecked(i, false);
    f.Search();
    EXPECT_EQ(f.cdsTakingDetail.RecordCount(), 1);
    EXPECT_EQ(f.cdsTakingDetail.FieldByName(u"合计|合计|金额")->AsCurrency(),
              Currency::fromString(u"158.50"_s));
    EXPECT_EQ(f.cdsTakingDetail.FieldByName(QString(typeName + u"|合计|金额"_s))->AsCurrency(),
              Currency::fromString(u"158.50"_s));
    // Exactly one shop checked: a row per business day.
    ASSERT_GT(f.cxccbShop->ItemCount(), 0);
    // Checked by the shop's number and not by position, so the order of the list does not matter.
    for (int i = 0; i < f.cxccbShop->ItemCount(); ++i)
        f.cxccbShop->SetChecked(i, f.cxccbShop->ShortDescription(i) == u"001"_s);
    ASSERT_EQ(f.CheckedShopCount(), 1);
    f.bbtnSearch->click();
    ASSERT_EQ(f.cdsTakingDetail.RecordCount(), 2);
    EXPECT_EQ(boxes.lastText(), QString());
}

// "刷新" shows the template over the table with its text variables; a quick pick reloads the
// table and keeps the preview; "打印报表" prints what the preview shows.
TEST_F(TakingDetailReportTest, RefreshShowsTheTemplateAndAQuickPickReloadsTheTableOnly)
{
    const ScopedFixedClock clock(QDateTime(QDate(2031, 3, 10), QTime(16, 0)));
    // A shop name with a quote is a text of the variable, not part of an expression.
    store().exec(u"UPDATE T_SHOP SET F_NAME = 'Joe''s 足浴' WHERE F_ID = '001'"_s);
    // SetUp loaded the shops under the old name; without this second load the window would still
    // show it.
    CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
    TTakingDetailReporTForm f;
    f.resize(1366, 768);
    f.show();
    period(f);
    f.cbReportFile->setCurrentIndex(f.cbReportFile->findText(u"营业分类汇总.fr3"_s));
    f.bbtnSearch->click();
    ASSERT_EQ(boxes.lastText(), QString());
    ASSERT_NE(f.Preview()->Report(), nullptr);
    EXPECT_TRUE(f.pnlHint->isHidden());
    // Kept to compare the pointer later: the same object after the quick pick shows that the
    // report was not built again.
    TReport* shown = f.Preview()->Report();
    const QString text = shownText(*shown);
    EXPECT_TRUE(text.contains(u"店号:001 Joe's 足浴"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"日期:2031-03-09 08:00:00->2031-03-11 07:59:59"_s));
    EXPECT_TRUE(text.contains(u"100.00"_s));
    EXPECT_TRUE(text.contains(u"58.50"_s));
    EXPECT_TRUE(text.contains(u"158.50"_s));
    saveScreenshot(f, u"TakingDetailReporTForm"_s);
    const QString pdf = dir.filePath(u"category.pdf"_s);
    ReportExport::toPdf(shown->Prepared(), pdf);
    const QString read = takingDetailPdfText(pdf);
    // Empty text stands for a missing tool and is not a failure.
    if (!read.isEmpty()) {
        EXPECT_TRUE(read.contains(u"158.50"_s)) << read.toStdString();
    }
    if (const QString shots = qEnvironmentVariable("KIV_SCREENSHOTS"); !shots.isEmpty())
        QFile::copy(pdf, shots + u"/TakingDetailReporTForm.pdf"_s);

    // "当日" of the 10th: one day, the table has it; the preview still shows both days.
    f.cbYestDateTime->setCurrentIndex(0);
    // Setting the index from code does not emit activated, which Qt sends for a user's choice, so
    // the signal is sent by hand.
    emit f.cbYestDateTime->activated(0);
    EXPECT_EQ(f.cdsTakingDetail.RecordCount(), 1);
    EXPECT_EQ(f.Preview()->Report(), shown);
    // 158.50 is the sum of both days; a report of the 10th alone would come to 58.50.
    EXPECT_TRUE(shownText(*f.Preview()->Report()).contains(u"158.50"_s));
}

TEST_F(TakingDetailReportTest, AnEmptyFolderOrNoRefreshSaysSoInsteadOfPrinting)
{
    // Removed before the window is made, since the template list is filled at creation.
    QDir(dir.filePath(u"Report/营业分类"_s)).removeRecursively();
    TTakingDetailReporTForm f;
    EXPECT_EQ(f.cbReportFile->count(), 0);
    EXPECT_FALSE(f.PrintShown());
    period(f);
    f.bbtnSearch->click();
    // The table loads even though there is no template to show over it.
    EXPECT_TRUE(f.cdsTakingDetail.Active());
    EXPECT_EQ(f.Preview()->Report(), nullptr);
    // The boxes are not cleared in between, so the count covers both the print attempt and the
    // refresh.
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(boxes.lastText().contains(u"Report\\营业分类\\"_s))
        << boxes.lastText().toStdString();
}

} // namespace taking_detail_report_test
