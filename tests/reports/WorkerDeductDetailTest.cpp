#include "CheckDeductFrm.h"
#include "DayClockStatisticsFrm.h"
#include "DayReportStructureFrm.h"
#include "WageCheckLogic.h"
#include "WorkerDeductDetailFrm.h"
#include "WorkerDeductDetailLogic.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"
#include "ShopHistory.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "Exception.h"
#include "ParameterRecord.h"
#include "SheetReader.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/GoodsType1RuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "report/Report.h"
#include "report/ReportExport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace worker_deduct_detail_test {

bool wddWaitFor(const std::function<bool()>& aDone, int aMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!aDone() && timer.elapsed() < aMs)
        QTest::qWait(5);
    return aDone();
}

// The fixed columns, and 31 per goods category and two per reward type beside them.
TEST(WorkerDeductDetailLogicTest, TheColumnsAreTheFixedGroupsAndTheCategoriesAndRewards)
{
    const QStringList fixed = WorkerDeductDetail::Columns(u"点钟"_s, u"轮钟"_s, {}, {});
    EXPECT_EQ(fixed.size(), 11 + 9 + 6 + 4 + 3 + 3 + 3 + 6 + 3 + 13 + 1 + 1 + 1 + 15);
    EXPECT_EQ(fixed.first(), u"工作店"_s);
    for (const QString& c : {u"点钟&加钟|提成"_s, u"加班|轮钟次数"_s, u"产品|次数|推荐|业绩"_s,
                             u"钟数明细"_s, u"推荐业绩"_s})
        EXPECT_TRUE(fixed.contains(c)) << c.toStdString();
    const QStringList all =
        WorkerDeductDetail::Columns(u"点钟"_s, u"轮钟"_s, {u"足疗"_s, u"饮品"_s}, {u"迟到"_s});
    EXPECT_EQ(all.size(), fixed.size() + 62 + 2);
    EXPECT_TRUE(all.contains(u"足疗|轮钟&加钟|业绩"_s));
    EXPECT_TRUE(all.contains(u"饮品|选钟|提成"_s));
    EXPECT_TRUE(all.contains(u"奖罚|迟到|金额"_s));

    TClientDataSet main;
    WorkerDeductDetail::Build(main, u"点钟"_s, u"轮钟"_s, {}, {});
    EXPECT_EQ(main.FieldCount(), fixed.size());
    EXPECT_EQ(main.FieldByName(u"服务|业绩"_s)->DataType(), ftCurrency);
    EXPECT_EQ(main.FieldByName(u"钟数明细"_s)->DataType(), ftWideString);
}

// The JSON rows with the clock totals copied by number, the placeholder workers gone, the
// order by "排序工号", the wage 0 without its right; an unknown member is named.
TEST(WorkerDeductDetailLogicTest, TheRowsTakeTheClocksDropThePlaceholdersAndHideTheWage)
{
    TClientDataSet main;
    WorkerDeductDetail::Build(main, u"点钟"_s, u"轮钟"_s, {}, {});
    const QString json = uR"({"data":[
        {"工号":"9","排序工号":"9","服务|业绩":"12.50","基本工资":"3000","总提成":"4","总钟数":"1"},
        {"工号":"男","排序工号":"0"},{"工号":"随意","排序工号":"1"},
        {"工号":"2","排序工号":"2","服务|业绩":"0.01","基本工资":"2000","总钟数":"7"}]})"_s;
    TClientDataSet clocks;
    clocks.AddFieldDef(u"工号"_s, ftWideString, 10);
    clocks.AddFieldDef(u"钟数明细"_s, ftWideString, 100);
    clocks.AddFieldDef(u"总钟数"_s, ftCurrency);
    clocks.CreateDataSet();
    clocks.Append();
    clocks.FieldByName(u"工号"_s)->SetAsString(u"9"_s);
    clocks.FieldByName(u"钟数明细"_s)->SetAsString(u"03-01:3"_s);
    clocks.FieldByName(u"总钟数"_s)->SetAsCurrency(Currency(3));
    clocks.Post();
    for (const bool wage : {true, false}) {
        WorkerDeductDetail::Fill(main, json, &clocks, nullptr, nullptr, u"'001'"_s, wage);
        ASSERT_EQ(main.RecordCount(), 2);
        main.First();
        EXPECT_EQ(main.FieldByName(u"工号"_s)->AsString(), u"2"_s);
        EXPECT_EQ(main.FieldByName(u"总钟数"_s)->AsCurrency(), Currency(7)) << "no clock row";
        EXPECT_EQ(main.FieldByName(u"基本工资"_s)->AsCurrency(),
                  wage ? Currency(2000) : Currency());
        main.Next();
        EXPECT_EQ(main.FieldByName(u"钟数明细"_s)->AsString(), u"03-01:3"_s);
        EXPECT_EQ(main.FieldByName(u"总钟数"_s)->AsCurrency(), Currency(3));
        EXPECT_EQ(main.FieldByName(u"服务|业绩"_s)->AsCurrency(), Currency::fromRaw(125000));
    }
    try {
        WorkerDeductDetail::Fill(main, uR"({"data":[{"工号":"1","无此列":"1"}]})"_s, nullptr,
                                 nullptr, nullptr, {}, true);
        ADD_FAILURE() << "an unknown member was taken";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), u"字段[无此列]不存在"_s);
    }

    // The filter, the checked total and the register's rules.
    EXPECT_EQ(WorkerDeductDetail::Filter(true, {}, {}), QString());
    EXPECT_EQ(WorkerDeductDetail::Filter(false, {u"技师"_s, u"o'k"_s}, u"A队"_s),
              u"(总提成<>0) and (职务 = '技师' or 职务 = 'o''k') and (队名 = 'A队')"_s);
    WorkerDeductDetail::Fill(main, json, nullptr, nullptr, nullptr, {}, true);
    main.SetFilter(WorkerDeductDetail::Filter(false, {}, {}));
    main.SetFiltered(true);
    EXPECT_EQ(main.RecordCount(), 1) << "exactly the rows with 总提成 0 hidden";
    EXPECT_EQ(WorkerDeductDetail::CheckedTotal(main, u"2"_s, u"服务|业绩;;总钟数"_s),
              std::optional<Currency>(Currency::fromRaw(100) + Currency(7)))
        << "also a row the filter hides";
    EXPECT_EQ(WorkerDeductDetail::CheckedTotal(main, u"77"_s, u"服务|业绩"_s), std::nullopt);
    EXPECT_THROW(WorkerDeductDetail::CheckedTotal(main, u"2"_s, u"服务|业绩;不存在"_s),
                 EDatabaseError);
    const QDateTime start(QDate(2026, 3, 1), QTime(10, 0));
    EXPECT_TRUE(WorkerDeductDetail::CheckEnabled(start, start.addSecs(24 * 3600 - 1)));
    EXPECT_FALSE(WorkerDeductDetail::CheckEnabled(start, start.addSecs(24 * 3600)));
    EXPECT_EQ(WorkerDeductDetail::CheckDateTime(start), u"2026-03-01 18:00:00"_s);
    EXPECT_EQ(WageCheck::Offered({u"服务|业绩"_s, u"总钟数"_s, u"产品|业绩"_s}, u"业绩"_s),
              (QStringList{u"服务|业绩"_s, u"产品|业绩"_s}));
    EXPECT_EQ(WageCheck::Joined({u"a"_s, QString(), u"b"_s}), u"a,b"_s);
}

// The demo shop with a history of clocks, the report folders in the station's folder.
class WorkerDeductDetailTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        ShopHistory history;
        history.checkouts = 120;
        history.recharges = 0;
        history.currentRecords = 0;
        history.addTo(store());
        gShopList = u"'001'"_s;
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        CdsDSSM->cdsGoodsType1->SetData(TGoodsType1RuleClient().GetAll(true, false));
        CdsDSSM->cdsHeadShip->SetData(THeadShipRuleClient().GetByQueue(true, false));
        gSystemParameter.ClockNamed = u"点钟"_s;
        gSystemParameter.ClockRank = u"轮钟"_s;
        for (const QString& folder : {u"业绩分类"_s, u"每日钟数统计"_s}) {
            QDir(dir.path()).mkpath(u"Report/"_s + folder);
            QFile::copy(QStringLiteral(KIV_REPORT_TEMPLATES_DIR) + u'/' + folder + u'/' + folder +
                            u".fr3"_s,
                        dir.filePath(u"Report/"_s + folder + u'/' + folder + u".fr3"_s));
        }
    }
    void TearDown() override
    {
        TBackgroundTaskMonitor::waitForAllBodies(15000);
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    QVariant scalar(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }
    template <class F> void load(F& f)
    {
        f.dbdtehStart->Clear();
        f.dbdtehEnd->Clear();
        f.bbtnSearch->click();
        ASSERT_TRUE(wddWaitFor([&] { return !f.IsLoading() && f.cdsMain.RecordCount() > 0; }))
            << f.lblStatus->text().toStdString();
    }
};

} // namespace worker_deduct_detail_test

using namespace worker_deduct_detail_test;

// Over the whole history the rows' service performance is the shop's technician lines', the
// total clocks are the clock report's, the print shows a page, zero rows hide on the box,
// and two confirmed checks are two check records.
TEST_F(WorkerDeductDetailTest, TheCategoryReportAddsUpPrintsFiltersAndRegistersChecks)
{
    TWorkerDeductDetailForm f;
    f.resize(1366, 768);
    f.show();
    EXPECT_TRUE(f.btnShenHe->isEnabled());
    // A start a whole day before the end disables the check; the end moving does not undo it.
    f.dbdtehEnd->SetText(u"2026-03-02 10:00:00"_s);
    f.dbdtehStart->SetText(u"2026-03-01 10:00:00"_s);
    EXPECT_FALSE(f.btnShenHe->isEnabled());
    f.dbdtehEnd->SetText(u"2026-03-01 12:00:00"_s);
    EXPECT_FALSE(f.btnShenHe->isEnabled());
    f.dbdtehStart->SetText(u"2026-03-01 10:00:01"_s);
    EXPECT_TRUE(f.btnShenHe->isEnabled());
    load(f);
    EXPECT_EQ(f.Sent.value(u"IsNotShowDimission"_s).toBool(), false);
    Currency services, clocks;
    for (f.cdsMain.First(); !f.cdsMain.Eof(); f.cdsMain.Next()) {
        services += f.cdsMain.FieldByName(u"服务|业绩"_s)->AsCurrency() +
                    f.cdsMain.FieldByName(u"产品|业绩"_s)->AsCurrency();
        clocks += f.cdsMain.FieldByName(u"总钟数"_s)->AsCurrency();
    }
    const Currency lines =
        store()
            .driver()
            .readMoney(scalar(
                u"SELECT SUM(w.F_MONEY) FROM T_CONSUMEWORKER w JOIN T_WORKER k ON k.F_ARCHIVESID = "
                u"w.F_WORKERID"_s))
            .value_or(Currency());
    EXPECT_EQ(services, lines);
    Currency clockReport;
    for (f.cdsWorkerClockStatistics.First(); !f.cdsWorkerClockStatistics.Eof();
         f.cdsWorkerClockStatistics.Next())
        clockReport += f.cdsWorkerClockStatistics.FieldByName(u"总钟数"_s)->AsCurrency();
    EXPECT_EQ(clocks, clockReport);
    ASSERT_NE(f.ShownReport(), nullptr);
    ASSERT_TRUE(f.ShownReport()->IsPrepared());
    const QString pdf = dir.filePath(u"业绩分类.pdf"_s);
    ReportExport::toPdf(f.ShownReport()->Prepared(), pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    saveScreenshot(f, u"WorkerDeductDetailForm"_s);

    const int all = f.cdsMain.RecordCount();
    int zero = 0;
    for (f.cdsMain.First(); !f.cdsMain.Eof(); f.cdsMain.Next())
        zero += f.cdsMain.FieldByName(u"总提成"_s)->AsCurrency().isZero() ? 1 : 0;
    const quint64 loads = f.LoadGeneration();
    f.chkNoYeji->setChecked(false);
    EXPECT_EQ(f.cdsMain.RecordCount(), all - zero);
    EXPECT_EQ(f.LoadGeneration(), loads) << "no load";

    // Two confirmations of one worker: two check records.
    f.chkNoYeji->setChecked(true);
    f.cdsMain.First();
    const QString worker = f.cdsMain.FieldByName(u"工号"_s)->AsString();
    f.edtWorkerID->setText(worker);
    ASSERT_TRUE(WorkerDeductDetail::CheckedTotal(f.cdsMain, worker, f.edtSetYeJi->text()))
        << worker.toStdString() << " " << f.edtSetYeJi->text().toStdString();
    int dialogs = 0;
    f.ShowDialog = [&](QDialog& aDialog) {
        auto& check = dynamic_cast<TCheckDeductForm&>(aDialog);
        ++dialogs;
        EXPECT_EQ(check.WorkerID(), worker);
        EXPECT_TRUE(check.Check()) << boxes.lastText().toStdString();
        if (dialogs == 1)
            saveScreenshot(check, u"CheckDeductForm"_s);
    };
    f.btnShenHeClick();
    wddWaitFor([&] { return !f.IsLoading(); });
    f.btnShenHeClick();
    wddWaitFor([&] { return !f.IsLoading(); });
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_CHECKDEDUCT"_s).toInt(), 2);
}

// The day report's fields: chosen and saved once, preselected next time, emptied by a save
// of an empty list; without right 108 the save button is off.
TEST_F(WorkerDeductDetailTest, TheDayReportFieldsSaveOneListPerReport)
{
    TClientDataSet source;
    WorkerDeductDetail::Build(source, u"点钟"_s, u"轮钟"_s, {}, {});
    {
        TDayReportStructureForm d;
        d.SetSource(&source);
        d.SetTableName(u"业绩分类"_s);
        d.LoadData();
        d.edtText->setText(u"业绩"_s);
        for (const QString& n : d.OfferedNames())
            EXPECT_TRUE(n.contains(u"业绩"_s)) << n.toStdString();
        d.lstSource->setCurrentRow(0);
        d.AddSelected();
        d.AddSelected();
        EXPECT_EQ(d.Chosen().size(), 1);
        d.resize(640, 480);
        d.show();
        saveScreenshot(d, u"DayReportStructureForm"_s);
        ASSERT_TRUE(d.Save()) << boxes.lastText().toStdString();
        EXPECT_EQ(boxes.lastText(), u"保存成功!"_s);
    }
    TDayReportStructureForm d;
    d.SetSource(&source);
    d.SetTableName(u"业绩分类"_s);
    d.LoadData();
    ASSERT_EQ(d.Chosen().size(), 1);
    d.RemoveAll();
    ASSERT_TRUE(d.Save());
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_DayReportStructure"_s).toInt(), 1);
    EXPECT_EQ(scalar(u"SELECT COALESCE(F_VALUE, '') FROM T_DayReportStructure"_s).toString(),
              QString());

    gPopedomValue[108 - 1] = u'0';
    TDayReportStructureForm clerk;
    EXPECT_FALSE(clerk.btnSave->isEnabled());
    EXPECT_TRUE(clerk.btnSave->toolTip().contains(u"108"_s));
}

// The daily clocks: the box sent as it reads, the rows the server's, the print and its
// spreadsheet.
TEST_F(WorkerDeductDetailTest, TheDailyClocksLoadPrintAndExport)
{
    TDayClockStatisticsForm f;
    f.resize(1366, 768);
    f.show();
    load(f);
    EXPECT_EQ(f.Sent.value(u"IsNotShowDimission"_s).toBool(), true);
    EXPECT_EQ(f.Sent.value(u"Shop"_s).toString(), u"001"_s);
    // Two headships checked: only their rows, also after the next load.
    const int all = f.cdsMain.RecordCount();
    QStringList two;
    for (int i = 0; i < f.cbbHeadShip->ItemCount() && two.size() < 2; ++i) {
        f.cbbHeadShip->SetChecked(i, true);
        two << f.cbbHeadShip->Description(i);
    }
    ASSERT_EQ(two.size(), 2);
    f.ApplyHeadshipFilter();
    f.bbtnSearch->click();
    ASSERT_TRUE(wddWaitFor([&] { return !f.IsLoading(); }));
    EXPECT_LT(f.cdsMain.RecordCount(), all);
    for (f.cdsMain.First(); !f.cdsMain.Eof(); f.cdsMain.Next())
        EXPECT_TRUE(two.contains(f.cdsMain.FieldByName(u"职务"_s)->AsString()));
    for (int i = 0; i < f.cbbHeadShip->ItemCount(); ++i)
        f.cbbHeadShip->SetChecked(i, false);
    f.ApplyHeadshipFilter();
    f.bbtnSearch->click();
    ASSERT_TRUE(wddWaitFor([&] { return !f.IsLoading() && f.ShownReport(); }));
    ASSERT_NE(f.ShownReport(), nullptr);
    const QString pdf = dir.filePath(u"每日钟数统计.pdf"_s);
    ReportExport::toPdf(f.ShownReport()->Prepared(), pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    saveScreenshot(f, u"DayClockStatisticsForm"_s);
    const QString file = dir.filePath(u"clocks.xls"_s);
    ASSERT_TRUE(f.ExportReport(file));
    const SheetCells sheet = SheetReader::readFirstSheet(file + u'x');
    EXPECT_GT(sheet.lastRow(), 2);
}
