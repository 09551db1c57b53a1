/*
 * Checks the member-by-shop reports on two levels: the logic class alone on small hand-made
 * packets, and the finished windows over a seeded store. The helpers at the top build packets from
 * literal rows and flatten a dataset column into a map, so that one comparison covers both the
 * values and the absence of other rows. The logic fixture fills its input datasets in SetUp, and
 * each test turns them into a detail or settlement and compares it with sums worked out by hand.
 * The window fixture prepares the store, some process-wide settings and a silent report output;
 * its tests then click through a window, wait where a load runs in the background, and read the
 * window's datasets, grid and prepared pages. Those settings outlive a test, so TearDown resets
 * the shop list and the output.
 */
#include "ClientConsumeByShopFrm.h"
#include "ClientStrideConsumeFrm.h"
#include "EverySingleDayFrm.h"
#include "MemberShopReportLogic.h"

#include "DemoShopWindowTest.h"
#include "MemberChain.h"
#include "Screenshot.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ShopRuleClient.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "report/ReportOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include <map>

using namespace Qt::StringLiterals;

namespace member_shop_reports_test {

// Runs the event loop in 5 ms slices, so queued signals and background answers can arrive while
// the test waits. A timeout returns false and throws nothing, which is why callers wrap it in
// ASSERT_TRUE. The condition is evaluated once more at the end, so one that turns true during the
// last slice still counts.
bool msrWaitUntil(const std::function<bool()>& aDone, int aMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!aDone() && timer.elapsed() < aMs)
        QTest::qWait(5);
    return aDone();
}

// Builds the packet through a temporary dataset, so tests feed the logic the same kind of value
// that SetData takes. The values of a row are matched to the fields by position, so each row must
// follow the order of aFields.
OleVariant msrPacketOf(const QList<TFieldDef>& aFields, const QList<QList<OleVariant>>& aRows)
{
    TClientDataSet ds;
    for (const TFieldDef& f : aFields)
        ds.AddField(f);
    ds.CreateDataSet();
    for (const QList<OleVariant>& row : aRows)
        ds.AppendRecord(std::vector<OleVariant>(row.begin(), row.end()));
    return ds.Data();
}

TFieldDef msrDef(const QString& aName, TFieldType aType = ftString)
{
    TFieldDef d;
    d.Name = aName;
    d.DataType = aType;
    // Only strings carry a length here, 20 characters; other types get 0.
    d.Size = aType == ftString ? 20 : 0;
    return d;
}

// Takes the amount as text, not as a double, so that "50.25" reaches Currency without binary
// rounding.
OleVariant msrMoney(const char* aText)
{
    return OleVariant(Currency::fromString(QString::fromLatin1(aText)));
}

OleVariant msrAt(const char* aText)
{
    // The text must match this pattern exactly, seconds included, because QDateTime::fromString
    // otherwise returns an invalid value.
    return OleVariant(TDateTime::fromDateTime(
        QDateTime::fromString(QString::fromLatin1(aText), u"yyyy-MM-dd HH:mm:ss"_s)));
}

// A cell of the row whose key columns hold aKey ("a/b"), as text ("-" when empty).
QMap<QString, QString> msrCells(TClientDataSet& aRows, const QStringList& aKeys,
                                const QString& aField)
{
    // Rows with an equal key overwrite each other and the last one stays, so aKeys has to identify
    // a row. Comparing the whole map also fails on an unexpected extra row.
    QMap<QString, QString> out;
    TClientDataSet walk;
    // The walk uses a cursor of its own, so the caller's dataset keeps its current record.
    walk.CloneCursor(&aRows, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        QStringList key;
        for (const QString& k : aKeys)
            key << walk.FieldByName(k)->AsString();
        const TField* f = walk.FieldByName(aField);
        // An empty cell gives "-" and a zero amount "0.00", a difference the settlement test
        // relies on. Anything that is not a string is read as money, so aField should name a text
        // or currency column; key columns go through AsString and may be dates.
        out.insert(key.join(u'/'), f->IsNull()                 ? u"-"_s
                                   : f->DataType() == ftString ? f->AsString()
                                                               : f->AsCurrency().toString(2));
    }
    return out;
}

class MemberShopLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Shops 001 and 003 share a name on purpose, which forces the column captions to add the
        // id; 002 has a unique name and needs none.
        shops.SetData(msrPacketOf({msrDef(u"F_ID"_s), msrDef(u"F_NAME"_s)},
                                  {{OleVariant(u"001"_s), OleVariant(u"甲店"_s)},
                                   {OleVariant(u"002"_s), OleVariant(u"乙店"_s)},
                                   {OleVariant(u"003"_s), OleVariant(u"甲店"_s)}}));
        // These are the chosen members. MX is left out so that its recharge can be seen to be
        // skipped, and M2 has no seller.
        clients.SetData(msrPacketOf(
            {msrDef(u"F_ID"_s), msrDef(u"F_NAME"_s), msrDef(u"F_SHOPID"_s),
             msrDef(u"F_WORKERNAME"_s)},
            {{OleVariant(u"M1"_s), OleVariant(u"张三"_s), OleVariant(u"001"_s),
              OleVariant(u"小王"_s)},
             {OleVariant(u"M2"_s), OleVariant(u"李四"_s), OleVariant(u"002"_s), OleVariant()}}));
        const QList<TFieldDef> recharge = {
            msrDef(u"F_CLIENTID"_s), msrDef(u"F_DATETIME"_s, ftDateTime), msrDef(u"F_SHOPID"_s),
            msrDef(u"F_MONEY"_s, ftCurrency), msrDef(u"F_DEDUCT"_s, ftCurrency)};
        supplements.SetData(
            msrPacketOf(recharge,
                        {// Two recharges of M1 on one day in 002: one cell.
                         {OleVariant(u"M1"_s), msrAt("2026-12-05 10:00:00"), OleVariant(u"002"_s),
                          msrMoney("100"), msrMoney("5")},
                         {OleVariant(u"M1"_s), msrAt("2026-12-05 23:30:00"), OleVariant(u"002"_s),
                          msrMoney("50.25"), msrMoney("0")},
                         // A member of a shop not chosen, and a shop not in the list: skipped.
                         {OleVariant(u"MX"_s), msrAt("2026-12-05 10:00:00"), OleVariant(u"001"_s),
                          msrMoney("70"), msrMoney("0")},
                         {OleVariant(u"M2"_s), msrAt("2026-12-06 10:00:00"), OleVariant(u"099"_s),
                          msrMoney("80"), msrMoney("0")}}));
        const QList<TFieldDef> bill = {msrDef(u"F_CLIENTID"_s),
                                       msrDef(u"F_DATETIME"_s, ftDateTime),
                                       msrDef(u"F_SHOPID"_s),
                                       msrDef(u"F_CONSUME"_s, ftCurrency),
                                       msrDef(u"F_EARNEST"_s, ftCurrency),
                                       msrDef(u"F_REBATEMONEY"_s, ftCurrency),
                                       msrDef(u"F_ODDMENT"_s, ftCurrency),
                                       msrDef(u"F_TICKET"_s, ftCurrency),
                                       msrDef(u"F_CLIENTREBATE"_s, ftCurrency),
                                       msrDef(u"F_OTHERINFO"_s)};
        // Checkouts pass through the loader, not plain SetData, because it adds the amount due,
        // F_Gatheringed, which the packet does not contain. For M2 that is 30 - 0 - 0 - 0 - 0 =
        // 30.
        MemberShopReportLogic::LoadCheckOuts(
            checkouts,
            msrPacketOf(bill,
                        {// 100 - 10 - 5.50 - 0.50 - 4 = 80, on M1's recharge day: the same row.
                         {OleVariant(u"M1"_s), msrAt("2026-12-05 21:00:00"), OleVariant(u"003"_s),
                          msrMoney("100"), msrMoney("10"), msrMoney("5.50"), msrMoney("0.50"),
                          msrMoney("4"), msrMoney("90"), OleVariant(u"包间"_s)},
                         // Empty amounts count as 0.
                         {OleVariant(u"M2"_s), msrAt("2026-12-07 09:00:00"), OleVariant(u"001"_s),
                          msrMoney("30"), OleVariant(), OleVariant(), OleVariant(), OleVariant(),
                          OleVariant(), OleVariant()}}));
    }
    // The first four are inputs filled by SetUp; detail stays empty until a test calls
    // BuildDetail.
    TClientDataSet shops, clients, supplements, checkouts, detail;
};

} // namespace member_shop_reports_test

using namespace member_shop_reports_test;

// Per shop: 4 + 2 x 3 columns, named by shop (the two "甲店" with their ids); one row per
// day and card, two recharges of a day added in one cell and the day's checkout beside
// them; a late recharge keeps its calendar date; members and shops outside are skipped.
TEST_F(MemberShopLogicTest, PerShopDetailAddsOneDayOfACardInOneRow)
{
    EXPECT_EQ(checkouts.FieldByName(u"F_Gatheringed")->DisplayLabel(), u"应收"_s);
    // The last argument chooses the layout: false gives one column pair per shop, true one row per
    // transaction.
    MemberShopReportLogic::BuildDetail(detail, shops, clients, supplements, checkouts, false);
    EXPECT_EQ(detail.FieldNames(),
              (QStringList{u"日期"_s, u"卡号"_s, u"姓名"_s, u"店名"_s, u"充值|甲店(001)"_s,
                           u"充值|乙店"_s, u"充值|甲店(003)"_s, u"消费|甲店(001)"_s, u"消费|乙店"_s,
                           u"消费|甲店(003)"_s}))
        << detail.FieldNames().join(u',').toStdString();
    const QStringList key = {u"日期"_s, u"卡号"_s};
    // M1's cell is 100 + 50.25 = 150.25. The map has just two keys: MX is no chosen member, and
    // M2's recharge of 2026-12-06 took place in 099, which has no column, so that day gets no row.
    EXPECT_EQ(
        msrCells(detail, key, u"充值|乙店"_s),
        (QMap<QString, QString>{{u"2026-12-05/M1"_s, u"150.25"_s}, {u"2026-12-07/M2"_s, u"-"_s}}));
    EXPECT_EQ(
        msrCells(detail, key, u"消费|甲店(003)"_s),
        (QMap<QString, QString>{{u"2026-12-05/M1"_s, u"80.00"_s}, {u"2026-12-07/M2"_s, u"-"_s}}));
    EXPECT_EQ(msrCells(detail, key, u"消费|甲店(001)"_s)[u"2026-12-07/M2"_s], u"30.00"_s);
    // The shop name is that of the member's home shop, 001, although M1 recharged in 002 and paid
    // in 003 that day.
    EXPECT_EQ(msrCells(detail, key, u"店名"_s)[u"2026-12-05/M1"_s], u"甲店"_s);
    // Ordered by home shop name, date, card.
    detail.First();
    // M2's row comes first although its date is the later one, which shows that the shop name
    // outranks the date in the order.
    EXPECT_EQ(detail.FieldByName(u"店名")->AsString(), u"乙店"_s);
}

// Stored value: one row per recharge and checkout in the fixed columns, the seller and
// commission on recharges, the rebate and other information on checkouts.
TEST_F(MemberShopLogicTest, StoredValueDetailHasARowPerTransaction)
{
    MemberShopReportLogic::BuildDetail(detail, shops, clients, supplements, checkouts, true);
    EXPECT_EQ(detail.FieldNames(),
              (QStringList{u"日期"_s, u"卡号"_s, u"姓名"_s, u"店名"_s, u"销售人员"_s, u"充值"_s,
                           u"充值提成"_s, u"消费"_s, u"实际折扣"_s, u"其它信息"_s}));
    // The recharge of M2 in 099 counts in this layout, as no shop column is needed to hold it;
    // only MX's is dropped. That makes 2 of M1, 1 of M2 and the 2 checkouts.
    EXPECT_EQ(detail.RecordCount(), 5); // 3 recharges of chosen members, 2 checkouts
    Currency recharged, consumed;
    QStringList sellers, infos;
    for (detail.First(); !detail.Eof(); detail.Next()) {
        recharged += detail.FieldByName(u"充值")->AsCurrency();
        consumed += detail.FieldByName(u"消费")->AsCurrency();
        sellers << detail.FieldByName(u"销售人员")->AsString();
        // Joining the two fields shows that they belong to the same row: "包间90" can only come from
        // a checkout with both values.
        infos << detail.FieldByName(u"其它信息")->AsString() +
                     detail.FieldByName(u"实际折扣")->AsString();
    }
    // 100 + 50.25 + 80 = 230.25; the 70 of MX is missing from it.
    EXPECT_EQ(recharged.toString(2), u"230.25"_s);
    // The amounts due are added, not the gross consumption: 80 + 30 = 110, where the gross would
    // be 130.
    EXPECT_EQ(consumed.toString(2), u"110.00"_s);
    // Two, not three: M1 has two recharges and one checkout, and the checkout row names no seller.
    EXPECT_EQ(sellers.count(u"小王"_s), 2);
    EXPECT_TRUE(infos.contains(u"包间90"_s)) << infos.join(u',').toStdString();
    EXPECT_TRUE(infos.contains(u"100"_s)) << "an empty rebate is 100";
}

// The settlement of the example: A's member recharges 100 in B and spends 60 (taken 50)
// there; an idle shop keeps its row with the three "应退" at 0; every "应退" column adds up
// to 0; a pair answered twice is refused, never overwritten.
TEST_F(MemberShopLogicTest, SettlementSetsWhatEachShopOwes)
{
    // F_SHOPID is where the money was paid in and F_ClientSHOPID the member's home shop. The rows
    // cover a visit, a recharge at home and one in 009, which is not in the shop list.
    const OleVariant recharges = msrPacketOf(
        {msrDef(u"F_SHOPID"_s), msrDef(u"F_ClientSHOPID"_s), msrDef(u"F_MONEY"_s, ftCurrency)},
        {{OleVariant(u"002"_s), OleVariant(u"001"_s), msrMoney("100")},
         {OleVariant(u"001"_s), OleVariant(u"001"_s), msrMoney("200")},
         {OleVariant(u"009"_s), OleVariant(u"001"_s), msrMoney("7")}});
    // F_Gatheringed feeds the consumption columns and F_Gatheringed1 the actual ones; 60 and 50
    // differ so that a mix-up would show.
    const QList<TFieldDef> consumeFields = {msrDef(u"F_SHOPID"_s), msrDef(u"F_ClientSHOPID"_s),
                                            msrDef(u"F_Gatheringed"_s, ftCurrency),
                                            msrDef(u"F_Gatheringed1"_s, ftCurrency)};
    const OleVariant consumption =
        msrPacketOf(consumeFields,
                    {{OleVariant(u"002"_s), OleVariant(u"001"_s), msrMoney("60"), msrMoney("50")}});
    TClientDataSet s;
    MemberShopReportLogic::BuildSettlement(s, shops, recharges, consumption);
    EXPECT_EQ(s.FieldNames().size(), 14);
    const QStringList key = {u"店号"_s};
    const auto column = [&](const QString& f) { return msrCells(s, key, f); };
    using Q = QMap<QString, QString>;
    EXPECT_EQ(column(u"外来充值"_s),
              (Q{{u"001"_s, u"-"_s}, {u"002"_s, u"100.00"_s}, {u"003"_s, u"-"_s}}));
    // The recharge of a shop outside the list counts on the member's side only.
    EXPECT_EQ(column(u"在外充值"_s),
              (Q{{u"001"_s, u"107.00"_s}, {u"002"_s, u"-"_s}, {u"003"_s, u"-"_s}}));
    EXPECT_EQ(column(u"本店充值"_s)[u"001"_s], u"200.00"_s);
    EXPECT_EQ(column(u"外来消费"_s)[u"002"_s], u"60.00"_s);
    EXPECT_EQ(column(u"外来实际消费"_s)[u"002"_s], u"50.00"_s);
    EXPECT_EQ(column(u"在外消费"_s)[u"001"_s], u"60.00"_s);
    EXPECT_EQ(column(u"在外实际消费"_s)[u"001"_s], u"50.00"_s);
    // Recharges abroad minus recharges by visitors: 001 gets 107 - 0 = 107 and 002 gets 0 - 100 =
    // -100. The column adds up to 7 here, because 009, the other side of that recharge, has no row
    // to cancel it.
    EXPECT_EQ(column(u"应退充值金额"_s),
              (Q{{u"001"_s, u"107.00"_s}, {u"002"_s, u"-100.00"_s}, {u"003"_s, u"0.00"_s}}));
    // Consumption runs the other way, visitors minus abroad: 001 has 0 - 60 = -60 and 002 has 60 -
    // 0 = 60. The shop that served the visitor is owed the money which the home shop holds.
    EXPECT_EQ(column(u"应退消费金额"_s),
              (Q{{u"001"_s, u"-60.00"_s}, {u"002"_s, u"60.00"_s}, {u"003"_s, u"0.00"_s}}));
    EXPECT_EQ(column(u"应退实际消费金额"_s)[u"003"_s], u"0.00"_s);
    // The idle shop's plain columns stay empty while its calculated ones are 0.00.
    EXPECT_EQ(column(u"本店消费"_s)[u"003"_s], u"-");

    // Both rows carry the same pair of shops, 001 and 001, with different amounts, so neither
    // adding nor keeping the last one would be a justified result.
    const OleVariant twice =
        msrPacketOf(consumeFields,
                    {{OleVariant(u"001"_s), OleVariant(u"001"_s), msrMoney("1"), msrMoney("1")},
                     {OleVariant(u"001"_s), OleVariant(u"001"_s), msrMoney("2"), msrMoney("2")}});
    EXPECT_THROW(MemberShopReportLogic::BuildSettlement(s, shops, recharges, twice), Exception);
}

// The cross-shop title and period texts, the balance window's day bounds.
TEST(MemberShopReportLogicTest, TitlesAndPeriods)
{
    EXPECT_EQ(MemberShopReportLogic::StrideTitle(0, u"总店"_s), u"总店会员在外消费"_s);
    EXPECT_EQ(MemberShopReportLogic::StrideTitle(1, u"总店"_s), u"外来会员在总店消费"_s);
    // Without a shop name the direction no longer matters and the general title is used, even for
    // direction 1.
    EXPECT_EQ(MemberShopReportLogic::StrideTitle(1, QString()), u"会员在外消费"_s);
    // A start later than the end is swapped, so a reversed entry still describes a valid period.
    EXPECT_EQ(
        MemberShopReportLogic::StridePeriod(u"2026-12-05 00:00:00"_s, u"2026-12-01 00:00:00"_s),
        std::make_pair(u"2026-12-01 00:00:00"_s, u"2026-12-05 00:00:00"_s));
    EXPECT_EQ(MemberShopReportLogic::StridePeriod(QString(), QString()),
              std::make_pair(u"1900-01-01 00:00:00"_s, u"3000-01-01 00:00:00"_s));
    // The flag tells which bound a missing day stands for: false the earliest, true the latest. A
    // given day ignores it.
    EXPECT_EQ(MemberShopReportLogic::DayText(std::nullopt, false), u"1900-01-01"_s);
    EXPECT_EQ(MemberShopReportLogic::DayText(std::nullopt, true), u"3000-01-01"_s);
    EXPECT_EQ(MemberShopReportLogic::DayText(QDate(2026, 12, 5), true), u"2026-12-05"_s);
}

namespace member_shop_reports_test {

// The four windows over the seeded chain, as a manager of shop 001 reads it.
class MemberShopWindowsTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the lines below already use the store and the
        // directory.
        DemoShopWindowTest::SetUp();
        MemberChain::addTo(store());
        store().exec(u"UPDATE T_USER SET F_SHOPID = '001' WHERE F_USERNAME = 'admin'"_s);
        TestServer::removePool();
        server.installPool(4, 5000);
        // The list is made of quoted ids separated by commas, and it is global, so TearDown has to
        // empty it again.
        gShopList = u"'001','002','003'"_s;
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        // QFile::copy creates no folders, so the path is made beforehand. This one call also
        // creates "Report", where the second template goes.
        QDir(dir.path()).mkpath(u"Report/分店对帐"_s);
        for (const QString& name : {u"分店对帐/分店结算.frf"_s, u"ClientStrideConsume.frf"_s})
            QFile::copy(QStringLiteral(KIV_REPORT_TEMPLATES_DIR) + u'/' + name,
                        dir.filePath(u"Report/"_s + name));
        // Stands in for the station's output: a preview is prepared but neither shown nor printed,
        // and reported as done. The IsPrepared check avoids preparing the same report twice, and
        // printed() later reads these pages.
        TReportOutput::SetOutput([](TReport& aReport, const TReportJob& aJob) {
            if (aJob.preview && !aReport.IsPrepared())
                aReport.PrepareReport();
            return true;
        });
    }
    void TearDown() override
    {
        TReportOutput::SetOutput({});
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    static void december(TReportFrameForm& f)
    {
        // The editors hold a time as well as a day, so the end is the last second of the 31st and
        // that day is included.
        f.dbdtehStart->SetText(u"2026-12-01 00:00:00"_s);
        f.dbdtehEnd->SetText(u"2026-12-31 23:59:59"_s);
    }
    static void shot(QWidget& f, const QString& aName)
    {
        f.resize(1366, 768);
        f.show();
        saveScreenshot(f, aName);
    }
    QString printed(TReportFrameForm& f, const QString& aPdf)
    {
        // Without a report the text is empty, so the caller's check for a shop or title fails
        // cleanly and no null pointer is followed.
        if (!f.ShownReport())
            return QString();
        // The PDF goes to the folder named by the environment variable, or else to the test's own
        // directory. The checks use the returned dump, not the PDF.
        const QString out = qEnvironmentVariable("KIV_SCREENSHOTS", dir.path());
        QDir().mkpath(out);
        ReportExport::toPdf(f.ShownReport()->Prepared(), out + u'/' + aPdf);
        return f.ShownReport()->Prepared().dump();
    }
    std::unique_ptr<RecordingMessageBox> quietBoxes = std::make_unique<RecordingMessageBox>();
};

} // namespace member_shop_reports_test

// The manager searches the month: one column pair per shop of the list, CA1's day in 002
// with its recharge and checkout, the other group's member absent; the settlement prints
// through "分店结算.frf" with every "应退" column adding up to 0.
TEST_F(MemberShopWindowsTest, ConsumptionByShopAndItsSettlement)
{
    TClientConsumeByShopForm f;
    EXPECT_FALSE(f.cdsClientConsume.Active()) << "nothing loads before 查询";
    december(f);
    f.bbtnSearch->click();
    // The expected width follows the window's own shop list, so it holds for longer lists too: 3
    // shops give 4 + 2 x 3 = 10 columns.
    const int shops = f.cdsShop.RecordCount();
    ASSERT_GE(shops, 3);
    EXPECT_EQ(f.cdsClientConsume.FieldCount(), 4 + 2 * shops);
    EXPECT_EQ(f.cxgrdClientConsume->model()->columnCount(), 4 + 2 * shops);
    const QStringList key = {u"日期"_s, u"卡号"_s};
    EXPECT_EQ(msrCells(f.cdsClientConsume, key, u"充值|悦心1分店"_s)[u"2026-12-05/CA1"_s],
              u"100.00"_s);
    EXPECT_EQ(msrCells(f.cdsClientConsume, key, u"消费|悦心1分店"_s)[u"2026-12-05/CA1"_s],
              u"50.00"_s);
    // The keys have the form "date/card", so the ending is the card number.
    for (const QString& k : msrCells(f.cdsClientConsume, key, u"卡号"_s).keys())
        EXPECT_FALSE(k.endsWith(u"CX1"_s));
    // The checkouts' totals a shop's template prints are the rows' sums.
    {
        Currency consume, due;
        TClientDataSet walk;
        walk.CloneCursor(&f.cdsCheckOut, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            consume += walk.FieldByName(u"F_CONSUME")->AsCurrency();
            due += walk.FieldByName(u"F_Gatheringed")->AsCurrency();
        }
        // Without rows both sides would be zero and the comparisons below would prove nothing; the
        // last check of this block guards the amount due in the same way.
        ASSERT_GT(walk.RecordCount(), 0);
        std::map<QString, Currency> totals;
        for (const auto& [name, sum] : MemberShopReportLogic::CheckOutTotals(f.cdsCheckOut))
            totals[name] = sum;
        EXPECT_EQ(totals.size(), 7u);
        EXPECT_EQ(totals[u"F_TotalConsume"_s], consume);
        EXPECT_EQ(totals[u"F_TotalGatheringed"_s], due);
        EXPECT_NE(due, Currency());
    }
    // Searching again binds the grid to the new fields.
    f.bbtnSearch->click();
    EXPECT_EQ(f.cxgrdClientConsume->model()->columnCount(), f.cdsClientConsume.FieldCount());
    shot(f, u"ClientConsumeByShopForm"_s);

    // findText gives -1 for a template that is not in the list, and the assertion then stops the
    // test before the print.
    f.cbReportFile->setCurrentIndex(f.cbReportFile->findText(u"分店结算.frf"_s));
    ASSERT_GE(f.cbReportFile->currentIndex(), 0);
    f.bbtnPrint->click();
    const QString pages = printed(f, u"分店结算.pdf"_s);
    EXPECT_TRUE(pages.contains(u"悦心3分店"_s)) << pages.toStdString();
    TClientDataSet& s = f.cdsSupplementConsume;
    ASSERT_GE(s.RecordCount(), 3);
    Currency owedRecharge, owedConsume, owedFact, recharged;
    for (s.First(); !s.Eof(); s.Next()) {
        owedRecharge += s.FieldByName(u"应退充值金额")->AsCurrency();
        owedConsume += s.FieldByName(u"应退消费金额")->AsCurrency();
        owedFact += s.FieldByName(u"应退实际消费金额")->AsCurrency();
        // Recharges by a shop's own members plus those by visitors make up what was paid in at
        // that shop, so the sum over the rows can be compared with the balance log.
        recharged +=
            s.FieldByName(u"本店充值")->AsCurrency() + s.FieldByName(u"外来充值")->AsCurrency();
    }
    EXPECT_EQ(owedRecharge, Currency());
    EXPECT_EQ(owedConsume, Currency());
    EXPECT_EQ(owedFact, Currency());
    // The month's recharges of the group's members, as their balance log holds them.
    QSqlQuery q = store().exec(
        u"SELECT l.F_OLDMONEY, l.F_CURMONEY FROM T_MONEYLOG l JOIN T_CLIENT c ON c.F_ID = "
        u"l.F_MEMBERID WHERE l.F_ACTION = '充值' AND l.F_DATETIME >= ? AND c.F_SHOPID IN "
        u"('001', '002', '003')"_s,
        {storeValue(store().driver(), msrAt("2026-12-01 00:00:00"), CatalogueFieldType::DateTime)});
    Currency logged;
    // The log holds balances, not amounts, so a recharge is the balance after it minus the one
    // before. An unreadable or empty balance counts as 0.
    while (q.next())
        logged += store().driver().readMoney(q.value(1)).value_or(Currency()) -
                  store().driver().readMoney(q.value(0)).value_or(Currency());
    // The two totals come by separate ways, one through the settlement and one straight from the
    // store.
    EXPECT_EQ(recharged, logged);
    // CA1 of shop 001 paid 100 into 002, so 002 holds money that is due to 001.
    EXPECT_EQ(msrCells(s, {u"店号"_s}, u"应退充值金额"_s)[u"001"_s], u"100.00"_s);
    EXPECT_EQ(msrCells(s, {u"店号"_s}, u"外来实际消费"_s)[u"002"_s], u"50.00"_s);
}

// Both directions of the cross-shop list, its title and print, and the shop summary.
TEST_F(MemberShopWindowsTest, CrossShopListsAndShopSummary)
{
    TClientStrideConsumeForm f;
    december(f);
    // Sets each item explicitly, so shops that were ticked at opening are cleared and 001 alone
    // remains.
    for (int i = 0; i < f.cxccbShop->ItemCount(); ++i)
        f.cxccbShop->SetChecked(i, f.cxccbShop->ShortDescription(i) == u"001"_s);
    f.Refresh();
    // Refresh returns before the rows are there, so the test waits until no load runs and the
    // dataset is open.
    ASSERT_TRUE(msrWaitUntil([&] { return !f.IsLoading() && f.cdsVClientConsume.Active(); }));
    EXPECT_EQ(msrCells(f.cdsVClientConsume, {u"F_ID"_s}, u"F_SHOPID"_s),
              (QMap<QString, QString>{
                  {u"99002"_s, u"002"_s}, {u"CK1"_s, u"002"_s}, {u"CK2"_s, u"003"_s}}));
    EXPECT_EQ(f.Title(), u"001 悦心总店会员在外消费"_s) << f.Title().toStdString();
    // Sorted by "消费店名" descending, the print follows the grid.
    TDataSetModel& grid = *f.cxgrdMain->model();
    grid.sortBy(grid.columnOf(u"F_SHOPNAME"_s), Qt::DescendingOrder);
    f.bbtnPrintStride->click();
    const QString pages = printed(f, u"ClientStrideConsume.pdf"_s);
    EXPECT_TRUE(pages.contains(u"001 悦心总店会员在外消费"_s));
    // CK2 was spent in 003 and CK1 in 002, so descending shop names put CK2 first in the pages
    // too.
    EXPECT_LT(pages.indexOf(u"CK2"_s), pages.indexOf(u"CK1"_s)) << pages.toStdString();
    shot(f, u"ClientStrideConsumeForm"_s);
    f.rbVisitors->setChecked(true);
    f.Refresh();
    // The dataset may still be open from the first direction, so IsLoading is the part of the
    // condition that matters here.
    ASSERT_TRUE(msrWaitUntil([&] { return !f.IsLoading() && f.cdsVClientConsume.Active(); }));
    EXPECT_EQ(msrCells(f.cdsVClientConsume, {u"F_ID"_s}, u"F_CLIENTID"_s),
              (QMap<QString, QString>{{u"CK3"_s, u"CB1"_s}}));
    EXPECT_EQ(f.Title(), u"外来会员在001 悦心总店消费"_s);

    TClientSettlementReportForm summary;
    december(summary);
    summary.cbbShop->setCurrentText(u"001"_s);
    summary.bbtnSearch->click();
    EXPECT_EQ(msrCells(summary.cdsClientSettlement, {u"F_TYPE"_s}, u"F_SupplementMoney"_s),
              (QMap<QString, QString>{{u"本店会员本店消费"_s, u"200.00"_s},
                                      {u"本店会员在外消费"_s, u"100.00"_s},
                                      {u"外来会员本店消费"_s, u"0.00"_s}}));
    shot(summary, u"ClientSettlementReportForm"_s);
}

// The daily balances: days only are sent; unticking "显示退出余额" hides that line only.
TEST_F(MemberShopWindowsTest, DailyBalancesTableAndChart)
{
    TEverySingleDayForm f;
    ASSERT_TRUE(f.cdsEverySingleDay.Active());
    EXPECT_EQ(f.Sent[2], u"001"_s);
    // The constructor has already loaded, so Sent holds the first request: start day, end day,
    // shop. Thirty days back with today included gives the 31 rows expected below.
    EXPECT_EQ(f.Sent[0], Clock::currentDate().addDays(-30).toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(f.cdsEverySingleDay.RecordCount(), 31);
    EXPECT_EQ(f.dbchtPart->Series().size(), 4);
    EXPECT_EQ(f.dbchtPart->Series()[0].Points.size(), 31);
    const int rows = f.cdsEverySingleDay.RecordCount();
    f.cbEndMoney->setChecked(false);
    QStringList titles;
    for (const TChartSeries& s : f.dbchtPart->Series())
        titles << s.Title;
    EXPECT_EQ(titles, (QStringList{u"登录余额"_s, u"登录次卡余额"_s, u"退出次卡余额"_s}));
    EXPECT_EQ(f.cdsEverySingleDay.RecordCount(), rows);
    // A quick pick only sets the pickers.
    const QStringList sent = f.Sent;
    if (f.cbYestDateTime->count() > 1) {
        f.cbYestDateTime->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so
        // the test emits it.
        emit f.cbYestDateTime->activated(1);
        EXPECT_EQ(f.Sent, sent);
        const TReportPeriodTexts pick = TReportFrameLogic::QuickPick(
            1, f.BusinessStartTime(), f.BusinessEndTime(), Clock::currentDateTime());
        EXPECT_EQ(f.dtpStartDate->dateTime(), TReportFrameLogic::Moment(pick.Start));
        EXPECT_EQ(f.dtpEndDate->dateTime(), TReportFrameLogic::Moment(pick.End));
    }
    // Both unticked: the whole history.
    f.chkStartDate->setChecked(false);
    f.chkEndDate->setChecked(false);
    f.bbtnSearch->click();
    // An unticked date is sent as the widest bound on its side, the same texts DayText gives for a
    // missing day.
    EXPECT_EQ(f.Sent.mid(0, 2), (QStringList{u"1900-01-01"_s, u"3000-01-01"_s}));
    f.pcMain->setCurrentIndex(1);
    shot(f, u"EverySingleDayForm-Chart"_s);
}
