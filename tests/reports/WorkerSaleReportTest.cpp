/*
 * Checks the worker sale report at two levels: its rules alone, through the static functions of
 * TWorkerSaleReportLogic, and the live window over a demo shop. The window tests share a fixture
 * that seeds the store, sets the global shop list and business hours and copies the report
 * templates beside the station. A test opens the window in one style, checks shops or cashiers,
 * clicks refresh and, where the load runs in the background, waits for message 997. Expected
 * figures come from plain SQL on the store or from the server's proxies, so the window's datasets
 * are held against a second source.
 */
#include "WorkerSaleReportFrm.h"
#include "WorkerSaleReportLogic.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"
#include "WorkerMonth.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "FormRegistry.h"
#include "ParameterRecord.h"
#include "ReportsGateway.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/SupplementRuleClient.h"
#include "report/ReportPreviewFrm.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace worker_sale_report_test {

using S = TPrintModal;

// Polls the condition in 5 ms slices. QTest::qWait keeps the event loop turning meanwhile, which a
// load needs to deliver its messages to the window; a plain sleep would block them until the time
// ran out.
bool wsrWaitFor(const std::function<bool()>& aDone, int aMs = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!aDone() && timer.elapsed() < aMs)
        QTest::qWait(5);
    // Asked once more after the loop, so a condition that came true during the last slice still
    // counts; false means the time ran out.
    return aDone();
}

// Builds a rights string of 400 positions, u'6' in each, with u'0' at the rights named. Rights are
// counted from 1 and the string from 0, so {23} clears index 22. The numbers must lie in 1 to 400.
QString wsrRightsWithout(std::initializer_list<int> aWithout)
{
    QString rights(400, u'6');
    for (int n : aWithout)
        rights[n - 1] = u'0';
    return rights;
}

// ---- without a window

TEST(WorkerSaleReportLogicTest, TheHeadshipFilterQuotesEveryNameAndJoinsThemWithOr)
{
    struct Case
    {
        QString checked, filter;
    };
    // The four shapes of the filter: nothing checked gives an empty filter, one name stands
    // without brackets, several are bracketed and joined by OR, and a quote inside a name is
    // doubled, so O'Neil becomes 'O''Neil' and cannot end the literal early.
    const QList<Case> cases{
        {u""_s, u""_s},
        {u"足疗技师"_s, u"F_HeadshipName = '足疗技师'"_s},
        {u"足疗技师;推拿技师"_s,
         u"(F_HeadshipName = '足疗技师') OR (F_HeadshipName = '推拿技师')"_s},
        {u"O'Neil;a;b"_s,
         u"(F_HeadshipName = 'O''Neil') OR (F_HeadshipName = 'a') OR (F_HeadshipName = 'b')"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TWorkerSaleReportLogic::HeadshipFilter(c.checked), c.filter)
            << c.checked.toStdString();
    // No checked shop reads as the text for all shops. Otherwise the names are joined by commas
    // and a single "店" is put behind the whole list, which is why a last name that already ends in
    // it shows the character twice.
    EXPECT_EQ(TWorkerSaleReportLogic::CheckedShopsText({}), u"全部店"_s);
    EXPECT_EQ(TWorkerSaleReportLogic::CheckedShopsText({u"总店"_s, u"二店"_s}), u"总店,二店店"_s);
}

TEST(WorkerSaleReportLogicTest, TheStylesTablesGiveRankingsFootersIndexesAndPeriods)
{
    // The flag picks the measure: true ranks by the money field, false by the deduct field. The
    // headship name comes first in the list, so workers are ranked within their headship. The
    // plain cWorkerOrder style has no such pair and yields an empty string.
    EXPECT_EQ(TWorkerSaleReportLogic::RankingFields(S::cWorkerOrderGood, true),
              u"F_HEADSHIPNAME;f_GoodMONEY"_s);
    EXPECT_EQ(TWorkerSaleReportLogic::RankingFields(S::cWorkerOrderService, false),
              u"F_HEADSHIPNAME;F_SERVENAMEDEDUCT"_s);
    EXPECT_EQ(TWorkerSaleReportLogic::RankingFields(S::cWorkerOrderNoService, true),
              u"F_HEADSHIPNAME;f_NOserverMONEY"_s);
    EXPECT_EQ(TWorkerSaleReportLogic::RankingFields(S::cWorkerOrderSupplement, false),
              u"F_HEADSHIPNAME;F_SUPPLEMENTDEDUCT"_s);
    EXPECT_TRUE(TWorkerSaleReportLogic::RankingFields(S::cWorkerOrder, true).isEmpty());

    // Footer set 'A' has thirteen columns. The first counts rows under a label, the last adds up
    // its field; only the two ends are pinned here, together with the size.
    const QList<TGridFooter> a = TWorkerSaleReportLogic::Footer('A');
    ASSERT_EQ(a.size(), 13);
    EXPECT_EQ(a.first().fieldName, u"F_ShopId"_s);
    EXPECT_EQ(a.first().kind, TGridFooter::Count);
    EXPECT_EQ(a.first().format, u"合计:0"_s);
    EXPECT_EQ(a.last().fieldName, u"F_TotalDUCT"_s);
    EXPECT_EQ(a.last().kind, TGridFooter::Sum);
    EXPECT_EQ(TWorkerSaleReportLogic::Footer('D').at(1).fieldName, u"f_money"_s);

    // The first argument is the number of checked shops, the second the user's shop. One shop
    // needs the date order only; two need the shop in front of the date, and so does 0, which
    // stands for all shops. With an empty shop id the order is by date whatever the count.
    EXPECT_EQ(TWorkerSaleReportLogic::TakingIndexFields(2, u"001"_s), u"F_SHOPID;F_DATE"_s);
    EXPECT_EQ(TWorkerSaleReportLogic::TakingIndexFields(0, u"001"_s), u"F_SHOPID;F_DATE"_s);
    EXPECT_EQ(TWorkerSaleReportLogic::TakingIndexFields(1, u"001"_s), u"F_DATE"_s);
    EXPECT_EQ(TWorkerSaleReportLogic::TakingIndexFields(2, QString()), u"F_DATE"_s);

    // A fixed day makes the periods checkable. The call-in style reaches back fifteen days, from 5
    // to 20 March. The percentage style gives two adjoining weeks, 14 to 20 and 7 to 13 March, so
    // no day falls into both. A style without a default period returns an empty list.
    const QDate today(2026, 3, 20);
    EXPECT_EQ(TWorkerSaleReportLogic::DefaultPeriod(S::cClientCallIn, today),
              (QStringList{u"2026-03-05 00:00:00"_s, u"2026-03-20 23:59:59"_s}));
    EXPECT_EQ(TWorkerSaleReportLogic::DefaultPeriod(S::cClientPercentage, today),
              (QStringList{u"2026-03-14 00:00:00"_s, u"2026-03-20 23:59:59"_s,
                           u"2026-03-07 00:00:00"_s, u"2026-03-13 23:59:59"_s}));
    EXPECT_TRUE(TWorkerSaleReportLogic::DefaultPeriod(S::cTakingReport, today).isEmpty());

    // Every style has its caption; the business styles name their task.
    for (int i = 0; i < PrintModalCount; ++i) {
        // The loop casts plain numbers to the enum, so the styles must stay numbered from 0 to
        // PrintModalCount - 1 without a gap.
        const TWorkerSaleStyleSetup s = TWorkerSaleReportLogic::StyleSetup(TPrintModal(i));
        EXPECT_FALSE(s.Caption.isEmpty()) << i;
        // The two fields must agree: a style is marked as a background load exactly when it names
        // a task.
        EXPECT_EQ(s.Background, !s.TaskName.isEmpty()) << i;
    }
    EXPECT_EQ(TWorkerSaleReportLogic::StyleSetup(S::cTakingDailyByUserID).Caption,
              u"收银综合报表"_s);
}

TEST(WorkerSaleReportLogicTest, TheSettlementKeepsTheChosenShopsAndDropsZeroRows)
{
    // Fills a settlement with three telling rows: 001 has 100 coming in, 002 has zero in both
    // columns, and 003 has -5 going out, which is negative but not zero.
    const auto make = [](TClientDataSet& ds) {
        ds.AddFieldDef(u"店号"_s, ftString, 10);
        ds.AddFieldDef(u"店名"_s, ftString, 20);
        ds.AddFieldDef(u"外来充值"_s, ftCurrency);
        ds.AddFieldDef(u"在外充值"_s, ftCurrency);
        ds.CreateDataSet();
        const QList<std::tuple<QString, Currency, Currency>> rows{
            {u"001"_s, Currency(100), Currency()},
            {u"002"_s, Currency(), Currency()},
            {u"003"_s, Currency(), Currency(-5)}};
        for (const auto& [id, in, out] : rows)
            ds.AppendRecord({OleVariant(id), OleVariant(QString(u"店"_s + id)), OleVariant(in),
                             OleVariant(out)});
    };
    // Lists the shop ids left in the dataset, in its own order. The walk leaves the cursor at the
    // end.
    const auto ids = [](TClientDataSet& ds) {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(u"店号")->AsString();
        return out;
    };
    // One call of KeepSettlementRows: whether the user may see other shops, the quoted list of
    // chosen shops, whether zero rows go, and the shop ids expected to remain.
    struct Case
    {
        bool all;
        QString shops;
        bool dropZero;
        QStringList kept;
    };
    // Without the wider view the station's shop 001 remains alone, though 002 is chosen too. With
    // it the list decides, and 002 stays despite its zeros as long as these are not dropped. An
    // empty list means no restriction, so dropping zeros leaves 001 and 003. In the last case the
    // one chosen shop is a zero row and nothing remains.
    const QList<Case> cases{
        {false, u"'001','002'"_s, false, {u"001"_s}},
        {true, u"'002','003'"_s, false, {u"002"_s, u"003"_s}},
        {true, QString(), true, {u"001"_s, u"003"_s}},
        {true, u"'002'"_s, true, {}},
    };
    for (const Case& c : cases) {
        // A fresh dataset for each case, because the call narrows the rows in place.
        TClientDataSet ds;
        make(ds);
        TWorkerSaleReportLogic::KeepSettlementRows(ds, c.all, c.shops, u"001"_s, c.dropZero);
        EXPECT_EQ(ids(ds), c.kept) << c.shops.toStdString();
    }
    // Both forms of "nothing came back" count as empty: a null QVariant, and a QVariant that holds
    // an unassigned OleVariant.
    EXPECT_TRUE(TWorkerSaleReportLogic::IsEmptyPacket(QVariant()));
    EXPECT_TRUE(TWorkerSaleReportLogic::IsEmptyPacket(QVariant::fromValue(OleVariant())));
}

// ---- the window over the demo shop and the seeded March

class WorkerSaleReportTest : public DemoShopWindowTest
{
protected:
    // The base goes first because the store and the station folder used below are its work. The
    // shop list, shop dataset and hours are globals the window works with, so they are in place
    // before a test opens one.
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        WorkerMonth{}.addTo(store());
        gShopList = u"'001'"_s;
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        // The end is earlier than the start on the clock: the business day runs past midnight,
        // from 10:00 to 02:00 of the next date.
        gSystemParameter.BusinessStartTime = u"10:00:00"_s;
        gSystemParameter.BusinessEndTime = u"02:00:00"_s;
        // The window alone: the area's gateways (the designer) stay as the other tests
        // expect them.
        TFormRegistry::RegisterOnce<TWorkerSaleReporTForm>();
        // The shipped templates beside the station, which the preview styles show.
        const QString from = QStringLiteral(KIV_REPORT_TEMPLATES_DIR);
        QDirIterator it(from, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // The iterator also returns folders; only files are copied, and their folders are made
            // below.
            if (!it.fileInfo().isFile())
                continue;
            const QString to = dir.filePath(u"Report/"_s + QDir(from).relativeFilePath(file));
            // QFile::copy does not create folders, so the target's folder has to exist first.
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(file, to);
        }
    }
    // Waits for the background tasks before anything is taken down, since a load still running
    // could use the shop list and the store. The base goes last for the same reason.
    void TearDown() override
    {
        TBackgroundTaskMonitor::waitForAllBodies(15000);
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    // Opens a window in the given style, set by name through the Qt property and before the window
    // is shown, so that it appears with that style's controls. The seeded month is typed in after
    // show(), so it stands in place of any period the style opened with. The caller owns the
    // window.
    std::unique_ptr<TWorkerSaleReporTForm> open(TPrintModal aStyle)
    {
        auto f = std::make_unique<TWorkerSaleReporTForm>();
        f->setProperty("PrintModal", PrintModalName(aStyle));
        f->resize(1366, 768);
        f->show();
        f->dbdtehStart->SetText(WorkerMonth::From());
        f->dbdtehEnd->SetText(WorkerMonth::To());
        return f;
    }
    // Gives every entry a state, so boxes checked earlier are cleared. An empty aShop therefore
    // unchecks all shops that have a short description.
    static void checkShop(TWorkerSaleReporTForm& f, const QString& aShop)
    {
        for (int i = 0; i < f.cxccbShop->ItemCount(); ++i)
            f.cxccbShop->SetChecked(i, f.cxccbShop->ShortDescription(i) == aShop);
    }
    // Clicks refresh and waits for 997, which ends each message list expected in these tests, a
    // refused load's included. True means only that the load is over, not that it succeeded. A
    // repeated load works because the click starts the message list anew; an old 997 would end the
    // wait at once.
    static bool loaded(TWorkerSaleReporTForm& f)
    {
        f.bbtnSearch->click();
        return wsrWaitFor([&] { return f.TaskMessages().contains(997); });
    }
    // Adds up the first column of a query straight from the store, without the report's server
    // code. The SQL must hold exactly two placeholders, the start and end of the seeded month in
    // that order.
    Currency stored(const QString& aSql)
    {
        QSqlQuery q = store().exec(
            aSql, {TimeKeepingValue(WorkerMonth::From()), TimeKeepingValue(WorkerMonth::To())});
        Currency sum;
        // The driver turns its stored form of money into Currency; a value it cannot give counts
        // as zero.
        while (q.next())
            sum += store().driver().readMoney(q.value(0)).value_or(Currency());
        return sum;
    }
    // Binds the period as a date and time instead of text. The text must match the format exactly,
    // or the result is an invalid QDateTime.
    static QVariant TimeKeepingValue(const QString& aText)
    {
        return QDateTime::fromString(aText, u"yyyy-MM-dd HH:mm:ss"_s);
    }
    // Adds up a field over the rows of a dataset and leaves its cursor at the end, so a caller who
    // reads a row afterwards must position it again.
    static Currency sum(TClientDataSet& ds, const QString& aField)
    {
        Currency total;
        for (ds.First(); !ds.Eof(); ds.Next())
            total += ds.FieldByName(aField)->AsCurrency();
        return total;
    }
};

} // namespace worker_sale_report_test

using namespace worker_sale_report_test;

// Every style opens with its caption, its controls and the hint; nothing is loaded.
TEST_F(WorkerSaleReportTest, EveryStyleOpensWithItsCaptionAndControlsAndLoadsNothing)
{
    // Asked first, so that a preset the registry could not apply is reported by its text and not
    // as a puzzling failure in one of the styles.
    EXPECT_TRUE(TFormRegistry::PresetProblems().isEmpty())
        << TFormRegistry::PresetProblems().join(u"; "_s).toStdString();
    for (int i = 0; i < PrintModalCount; ++i) {
        const TPrintModal style = TPrintModal(i);
        const TWorkerSaleStyleSetup s = TWorkerSaleReportLogic::StyleSetup(style);
        auto f = open(style);
        // Lets the events of show() run, so the checks below see the settled window and would
        // notice a load that had started by itself.
        QApplication::processEvents();
        EXPECT_EQ(f->windowTitle().startsWith(s.Caption), true) << i;
        EXPECT_EQ(f->PrintModal(), style);
        EXPECT_TRUE(f->pnlHint->isVisible()) << i;
        EXPECT_EQ(f->pnlHint->text(), u"点击\"刷新\"按钮加载报表"_s);
        // An inactive dataset and an empty message list together show that opening a style starts
        // no load.
        EXPECT_FALSE(f->cdsMain.Active()) << i;
        EXPECT_TRUE(f->TaskMessages().isEmpty()) << i;
        EXPECT_EQ(f->edtWorkerID->isVisible(), s.WorkerId) << i;
        EXPECT_EQ(f->chkHeadShip->isVisible(), s.Headship) << i;
        EXPECT_EQ(f->cbIsShowZero->isVisible(), s.ShowZero) << i;
        EXPECT_EQ(f->dblcehUser->isVisible(), s.UserLookup) << i;
        EXPECT_EQ(f->cbbUsers->isVisible(), s.UserChecks) << i;
        EXPECT_EQ(f->grpBefor->isVisible(), s.Before) << i;
        EXPECT_EQ(f->chkDimission->isVisible(), TWorkerSaleReportLogic::IsWorkerStyle(style)) << i;
        // The title label is checked only where the style has one of the two user controls it
        // belongs to.
        if (s.UserLookup || s.UserChecks) {
            EXPECT_EQ(f->lblTitle->text(), u"操作员"_s) << i;
        }
        for (int shot : {2, 3, 5, 7, 12, 19})
            if (shot == i)
                saveScreenshot(*f, u"WorkerSaleReporTForm-%1"_s.arg(i));
    }
    // A user without right 23 has no worker scope; WorkerBalanceType fixes it.
    gPopedomValue = wsrRightsWithout({23});
    gSystemParameter.WorkerBalanceType = 1;
    // Opened after both globals are set, so the window builds its controls from them. The radio
    // button is checked although its group is hidden: the choice is made for the user, not left
    // open.
    auto f = open(S::cTotalReport);
    EXPECT_FALSE(f->grpWorker->isVisible());
    EXPECT_TRUE(f->rbCheckOutShopId->isChecked());
}

// Style 3 over the month of one shop: its figures are the stored checkouts and recharges.
TEST_F(WorkerSaleReportTest, TheTakingReportOfOneShopIsTheStoredCheckoutsAndRecharges)
{
    auto f = open(S::cTakingReport);
    checkShop(*f, u"001"_s);
    ASSERT_TRUE(loaded(*f));
    EXPECT_EQ(f->LastTaskName(), u"LoadTakingDataSource"_s);
    EXPECT_EQ(f->TaskMessages(), (QList<int>{998, 120, 997}));
    ASSERT_TRUE(f->cdsMain.Active());
    EXPECT_FALSE(f->pnlHint->isVisible());
    // One checked shop gives the order by date alone, as TakingIndexFields does for a count of 1.
    EXPECT_EQ(f->cdsMain.IndexFieldNames(), u"F_DATE"_s);
    EXPECT_EQ(f->cdsMain.FieldByName(u"F_CONSUME")->DataType(), ftCurrency);
    EXPECT_EQ(sum(f->cdsMain, u"F_CONSUME"_s),
              stored(u"SELECT F_CONSUME FROM T_CHECKOUT WHERE F_SHOPID = '001' AND F_DATETIME >= "
                     u"? AND F_DATETIME <= ?"_s));
    // The report splits the recharges into card sales and later supplements, while the table holds
    // both in F_MONEY, so the two columns are added before they are compared.
    EXPECT_EQ(sum(f->cdsMain, u"F_CARDSALESUM"_s) + sum(f->cdsMain, u"F_SUPPLEMENTAMOUNT"_s),
              stored(u"SELECT F_MONEY FROM T_SUPPLEMENT WHERE F_SHOPID = '001' AND F_DATETIME >= "
                     u"? AND F_DATETIME <= ?"_s));
    // Without this check two empty sources would agree at zero and the comparisons above would
    // prove nothing.
    EXPECT_GT(sum(f->cdsMain, u"F_CONSUME"_s), Currency());
    saveScreenshot(*f, u"WorkerSaleReporTForm-3-loaded"_s);

    // Two shops: the totals by shop and date.
    checkShop(*f, QString());
    for (int i = 0; i < f->cxccbShop->ItemCount() && i < 2; ++i)
        f->cxccbShop->SetChecked(i, true);
    // The second load uses the same window, so its order must change from the date alone to shop
    // and date.
    ASSERT_TRUE(loaded(*f));
    EXPECT_EQ(f->cdsMain.IndexFieldNames(), u"F_SHOPID;F_DATE"_s);
}

// The daily hand-over job's instance sends its message once the taking rows are in, then goes.
TEST_F(WorkerSaleReportTest, TheAutomaticHandOverSendsOnTheRowsAndCloses)
{
    auto f = open(S::cTakingReport);
    f->setProperty("IsAutoSendSMS", true);
    int sent = 0;
    // -1 stays if the callback is never called or finds no active dataset, so it cannot be
    // mistaken for an empty report.
    int rows = -1;
    // The callback stands in for the sending. Reading the row count inside it proves that the rows
    // are already there when the message would go out.
    f->AutoSendHandOver = [&](TWorkerSaleReporTForm& aWindow) {
        ++sent;
        rows = aWindow.cdsMain.Active() ? aWindow.cdsMain.RecordCount() : -1;
    };
    checkShop(*f, u"001"_s);
    ASSERT_TRUE(loaded(*f));
    // The closing may come a little after message 997, so it is waited for separately.
    EXPECT_TRUE(wsrWaitFor([&] { return !f->isVisible(); }));
    EXPECT_EQ(sent, 1);
    EXPECT_GT(rows, 0);
}

// A load the server refuses still ends: the failure is shown and "刷新" comes back.
TEST_F(WorkerSaleReportTest, ARefusedLoadShowsItsFailureAndGivesRefreshBack)
{
    auto f = open(S::cTakingDaily);
    checkShop(*f, QString());
    gShopList = u"'001"_s; // no shop list the server reads
    // With no shop checked the load falls back on gShopList, here a list whose quote is not
    // closed. loaded() is still true, since the finishing message comes after a failure too.
    ASSERT_TRUE(loaded(*f));
    const QList<int> messages = f->TaskMessages();
    // Three messages at least, so that the index size - 2 below is valid and differs from the
    // first.
    ASSERT_GE(messages.size(), 3);
    EXPECT_EQ(messages.first(), 998);
    EXPECT_EQ(messages.at(messages.size() - 2), 999);
    // 142 is the last section message of this style when it loads in full; its absence shows that
    // the load stopped on the failure.
    EXPECT_FALSE(messages.contains(142));
    EXPECT_TRUE(f->bbtnSearch->isEnabled());
    EXPECT_TRUE(f->lblStatus->text().startsWith(u"TWorkerSaleReporTForm."_s))
        << f->lblStatus->text().toStdString();
}

// The hand-over: its messages in the order of its calls, the counts before the finish.
TEST_F(WorkerSaleReportTest, TheHandOverSendsItsDataThenTheCountsThenItsFinish)
{
    auto f = open(S::cHandOverReport);
    checkShop(*f, u"001"_s);
    ASSERT_TRUE(loaded(*f));
    EXPECT_EQ(f->LastTaskName(), u"LoadHandOverDataSource"_s);
    // The list is compared in the order of arrival, not of the numbers: 128 comes after 155
    // because it is sent last before the finish.
    EXPECT_EQ(f->TaskMessages(),
              (QList<int>{998, 121, 122, 123, 124, 125, 126, 127, 136, 153, 154, 155, 128, 997}));
    const QString from = WorkerMonth::From();
    const QString to = WorkerMonth::To();
    // The window's counts are held against direct calls with the same period and the same quoted
    // shop list.
    EXPECT_EQ(f->ReCheckoutCount(), TCheckOutRuleClient().GetReCheckoutCount(from, to, u"'001'"_s));
    EXPECT_EQ(f->DelCheckoutCount(),
              TCheckOutRuleClient().GetDeleteCheckoutCount(from, to, u"'001'"_s));
    EXPECT_EQ(f->UnSupplementCount(),
              TSupplementRuleClient().GetUnSupplementCount(from, to, u"'001'"_s));
    for (const char* name :
         {"cdsMain", "cdsConsume", "cdsTaking", "cdsCardChangeAnalyse", "cdsStorage", "cdsCheckOut",
          "cdsVSupplement", "cdsVSupplementTotal", "cdsConsumeGoods", "cdsConsumeTicket"})
        EXPECT_TRUE(f->DataSetByName(QString::fromLatin1(name))->Active()) << name;
    // An unknown name gives a null pointer, so a caller has to check it before use.
    EXPECT_EQ(f->DataSetByName(u"nothing"_s), nullptr);
    EXPECT_TRUE(f->bbtnSearch->isEnabled());
    saveScreenshot(*f, u"WorkerSaleReporTForm-5-loaded"_s);
}

// The cashiers' totals: none checked fetches nothing; each checked cashier adds his rows, and
// together they are the shop's taking.
TEST_F(WorkerSaleReportTest, TheCashiersTotalsFetchNothingForNoneAndAddUpForAll)
{
    auto f = open(S::cHandOverTotalReport);
    ASSERT_TRUE(loaded(*f));
    // With no cashier checked there is no 129 between 131 and 130: nothing was fetched, yet the
    // task ran to its end.
    EXPECT_EQ(f->TaskMessages(), (QList<int>{998, 131, 130, 997}));
    EXPECT_FALSE(f->cdsMain.Active());
    // The load must give the dataset its controls back on this path too, or the grid would stay
    // frozen.
    EXPECT_FALSE(f->cdsMain.ControlsDisabled());
    // A shop may offer no cashiers in the box; then admin is added, so the second load has someone
    // to fetch.
    if (f->cbbUsers->ItemCount() == 0)
        f->cbbUsers->AddItem(u"admin"_s, u"admin"_s);
    for (int i = 0; i < f->cbbUsers->ItemCount(); ++i)
        f->cbbUsers->SetChecked(i, true);
    ASSERT_TRUE(loaded(*f));
    // One 129 is expected per cashier. For two cashiers the list is 998, 131, 129, 129, 130, 997.
    QList<int> want{998, 131};
    for (int i = 0; i < f->cbbUsers->ItemCount(); ++i)
        want << 129;
    want << 130 << 997;
    EXPECT_EQ(f->TaskMessages(), want);
    ASSERT_TRUE(f->cdsMain.Active());
    QStringList users;
    for (int i = 0; i < f->cbbUsers->ItemCount(); ++i)
        users << f->cbbUsers->Description(i);
    QSqlQuery q =
        store().exec(u"SELECT F_USERID, F_CONSUME FROM T_CHECKOUT WHERE F_SHOPID = "
                     u"'001' AND F_DATETIME >= ? AND F_DATETIME <= ?"_s,
                     {TimeKeepingValue(WorkerMonth::From()), TimeKeepingValue(WorkerMonth::To())});
    Currency checkedOut;
    // Only checkouts of the listed cashiers are counted, because the shop may hold some by users
    // the box does not offer.
    while (q.next())
        if (users.contains(q.value(0).toString()))
            checkedOut += store().driver().readMoney(q.value(1)).value_or(Currency());
    EXPECT_EQ(sum(f->cdsMain, u"F_CONSUME"_s), checkedOut);
    EXPECT_GT(checkedOut, Currency());
}

// The daily summary: its thirteen calls in order, every section loaded.
TEST_F(WorkerSaleReportTest, TheDailySummaryLoadsEverySectionInOrder)
{
    auto f = open(S::cTakingDaily);
    checkShop(*f, u"001"_s);
    ASSERT_TRUE(loaded(*f));
    // The order is that of the calls and not numeric: 160 comes before 139, and 142 closes the
    // data.
    EXPECT_EQ(f->TaskMessages(), (QList<int>{998, 133, 134, 135, 136, 137, 138, 141, 160, 139, 140,
                                             157, 158, 142, 997}));
    for (const char* name :
         {"cdsMain", "cdsTaking", "cdsConsume", "cdsGoodsSaleStat", "cdsVSupplementTotal",
          "cdsCardChangeAnalyse", "cdsVSupplement", "cdsSupplementCardType", "cdsStorage",
          "cdsCheckOut", "cdsTicketDetail", "cdsTicketDetailV2"})
        EXPECT_TRUE(f->DataSetByName(QString::fromLatin1(name))->Active()) << name;
    EXPECT_EQ(f->AssistantDataSets().first(), &f->cdsMain);
    // The summary's template over all of them.
    ASSERT_EQ(f->ShownPreview(), f->frprvw1) << boxes.lastText().toStdString();
    EXPECT_GT(f->frprvw1->PageCount(), 0) << boxes.lastText().toStdString();
    saveScreenshot(*f, u"WorkerSaleReporTForm-19-loaded"_s);

    // The summary per user has its own, shorter chain of calls. No shop is checked here, so the
    // load runs over gShopList.
    auto g = open(S::cTakingDailyByUserID);
    ASSERT_TRUE(loaded(*g));
    EXPECT_EQ(g->TaskMessages(), (QList<int>{998, 144, 145, 146, 147, 148, 149, 997}));
    EXPECT_TRUE(g->cdsConsumeWorker.Active());
}

// The settlement: without right 23 only the station's shop; the zero rows can go.
TEST_F(WorkerSaleReportTest, TheSettlementShowsTheStationsShopWithoutRight23)
{
    gPopedomValue = wsrRightsWithout({23});
    auto f = open(S::cShopCheckOut);
    ASSERT_TRUE(loaded(*f));
    ASSERT_TRUE(f->cdsMain.Active());
    EXPECT_EQ(f->cdsMain.RecordCount(), 1);
    f->cdsMain.First();
    EXPECT_EQ(f->cdsMain.FieldByName(u"店号")->AsString(), u"001"_s);

    gPopedomValue = QString(400, u'6');
    // A second window is opened after the rights are restored, so the narrow view of the first
    // does not carry over.
    auto g = open(S::cShopCheckOut);
    // Checked, this box takes the zero rows away, whatever its name suggests.
    g->cbIsShowZero->setChecked(true);
    ASSERT_TRUE(loaded(*g));
    for (g->cdsMain.First(); !g->cdsMain.Eof(); g->cdsMain.Next()) {
        // Starts true and survives only if each amount is zero. The first two columns are the
        // shop's number and name, so the amounts begin at index 2.
        bool zero = true;
        for (int i = 2; i < g->cdsMain.FieldCount(); ++i)
            zero = zero && g->cdsMain.Field(i)->AsCurrency() == Currency();
        EXPECT_FALSE(zero) << g->cdsMain.FieldByName(u"店号")->AsString().toStdString();
    }
}

// The goods categories come sorted by their class; "刷新" stays free meanwhile.
TEST_F(WorkerSaleReportTest, TheGoodsCategoriesComeSortedByTheirClass)
{
    for (S style : {S::cReportByGoodsType, S::cReportByGoodsType1}) {
        auto f = open(style);
        checkShop(*f, u"001"_s);
        ASSERT_TRUE(loaded(*f));
        EXPECT_EQ(f->TaskMessages(), (QList<int>{998, 143, 997}));
        const QString field =
            style == S::cReportByGoodsType ? u"F_GOODSTYPENAME"_s : u"F_GOODSTYPE1NAME"_s;
        QStringList names;
        for (f->cdsMain.First(); !f->cdsMain.Eof(); f->cdsMain.Next())
            names << f->cdsMain.FieldByName(field)->AsString();
        QStringList sorted = names;
        // The order is descending. Equal names may stand in any order among themselves, since only
        // the names are compared.
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        EXPECT_EQ(names, sorted);
    }
}

// The worker totals: footer A under the grid; two headships show the rows of either.
TEST_F(WorkerSaleReportTest, TheWorkerTotalsShowFooterAAndTheHeadshipFilter)
{
    auto f = open(S::cTotalReport);
    checkShop(*f, u"001"_s);
    // No wait here: this style loads inside the click itself, so the dataset must be active as
    // soon as it returns.
    f->bbtnSearch->click();
    ASSERT_TRUE(f->cdsMain.Active());
    ASSERT_GT(f->cdsMain.RecordCount(), 0);
    EXPECT_TRUE(f->cxgrd1->model()->hasFooter(f->cxgrd1->model()->columnOf(u"F_TotalDUCT"_s)));
    EXPECT_FALSE(f->pnlHint->isVisible());
    // Counts the rows per headship before any filter is set, as the expectation for the filtered
    // count.
    QMap<QString, int> byHeadship;
    for (f->cdsMain.First(); !f->cdsMain.Eof(); f->cdsMain.Next())
        ++byHeadship[f->cdsMain.FieldByName(u"F_HEADSHIPNAME")->AsString()];
    const int all = f->cdsMain.RecordCount();
    ASSERT_GE(f->chkHeadShip->ItemCount(), 2);
    f->chkHeadShip->SetChecked(0, true);
    f->chkHeadShip->SetChecked(1, true);
    f->ApplyHeadshipFilter();
    EXPECT_TRUE(f->cdsMain.Filtered());
    // A headship without rows adds 0 through value(), so the sum holds whichever two come first in
    // the box.
    EXPECT_EQ(f->cdsMain.RecordCount(), byHeadship.value(f->chkHeadShip->Description(0)) +
                                            byHeadship.value(f->chkHeadShip->Description(1)));
    f->chkHeadShip->SetChecked(0, false);
    f->chkHeadShip->SetChecked(1, false);
    // With both boxes cleared the filter is empty again and the full count must return.
    f->ApplyHeadshipFilter();
    EXPECT_EQ(f->cdsMain.RecordCount(), all);

    // A sort in the grid becomes the dataset's order.
    const int money = f->cxgrd1->model()->columnOf(u"F_TotalDUCT"_s);
    ASSERT_GE(money, 0);
    f->cxgrd1->model()->sortBy(money, Qt::DescendingOrder);
    // Carries the order chosen in the grid over to the dataset; the loop below reads the dataset
    // and not the grid.
    f->FollowGridOrder();
    // Starts at the largest Currency, so the first row passes whatever its value; each later row
    // may not exceed the one before.
    Currency previous = Currency::fromRaw(std::numeric_limits<qint64>::max());
    for (f->cdsMain.First(); !f->cdsMain.Eof(); f->cdsMain.Next()) {
        const Currency v = f->cdsMain.FieldByName(u"F_TotalDUCT")->AsCurrency();
        EXPECT_LE(v, previous);
        previous = v;
    }

    // The ranking styles order by headship and the chosen measure, descending.
    auto r = open(S::cWorkerOrderGood);
    r->rbMoney->setChecked(true);
    r->bbtnSearch->click();
    ASSERT_TRUE(r->cdsMain.Active());
    // The ranking is kept in a named index, unlike the taking report, whose order is read from
    // IndexFieldNames.
    EXPECT_FALSE(r->cdsMain.IndexName().isEmpty());
}

// Style 9 wants both ends of the period; "明细" opens the consumption detail of its row.
TEST_F(WorkerSaleReportTest, TheMemberStylesCheckThePeriodAndOpenTheDetail)
{
    auto f = open(S::cClientCallIn);
    // Cleared after open(), which had filled in the month. One missing end is enough to stop the
    // load with a message.
    f->dbdtehStart->Clear();
    ASSERT_TRUE(f->dbdtehStart->IsEmpty());
    f->bbtnSearch->click();
    EXPECT_EQ(boxes.lastText(), u"开始时间！结束时间要输入"_s);
    EXPECT_FALSE(f->cdsMain.Active());
    auto p = open(S::cClientPercentage);
    // Here only the end of the comparison period is missing; that alone stops the load as well.
    p->dbTimeBeforEndDate->Clear();
    p->bbtnSearch->click();
    EXPECT_EQ(boxes.lastText(), u"原时间和对比时间不能为空"_s);
    EXPECT_FALSE(p->cdsMain.Active());

    // A member's checkout of the month, paid from his card.
    QString member;
    {
        QSqlQuery q = store().exec(u"SELECT F_ID FROM T_CLIENT ORDER BY F_ID"_s);
        ASSERT_TRUE(q.next());
        member = q.value(0).toString();
    }
    const QVariant hundred = store().driver().moneyValue(Currency(100));
    store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_USERID, F_TYPE, "
                 u"F_CLIENTID, F_CONSUME, F_GATHERINGSUM) VALUES ('WSRK1', '001', ?, 'admin', "
                 u"'储值卡', ?, ?, ?)"_s,
                 {WorkerMonth::on(3, 9, 14), member, hundred, hundred});
    store().exec(u"INSERT INTO T_CHECKOUTPAYMENT (F_ID, F_CHECKOUTID, F_TYPE, F_GATHERING) "
                 u"VALUES ('WSRK1-P', 'WSRK1', '储值卡', ?)"_s,
                 {hundred});
    auto g = open(S::cClientOnDayConsume);
    checkShop(*g, u"001"_s);
    g->bbtnSearch->click();
    ASSERT_TRUE(g->cdsMain.Active());
    QString opened;
    // Takes the place of the detail window while it is in scope and keeps only the checkout id it
    // was asked to open.
    TScopedConsumeDetailGateway gateway(
        [&opened](QWidget*, const QDateTime&, const QDateTime&, const QString&,
                  const QString& aCheckOutID) { opened = aCheckOutID; });
    QString wanted;
    // Looks for the first row that has a detail. gotoCurrentRow moves the dataset to the grid's
    // row, which ShowsDetail then reads; leaving the loop by break keeps the cursor on that row
    // for OpenDetail.
    for (int row = 0; row < g->cxgrd1->model()->rowCount(); ++row) {
        g->cxgrd1->view()->setCurrentIndex(g->cxgrd1->model()->index(row, 0));
        ASSERT_TRUE(g->cxgrd1->gotoCurrentRow());
        if (TWorkerSaleReportLogic::ShowsDetail(g->cdsMain)) {
            wanted = g->cdsMain.FieldByName(u"F_ID")->AsString();
            break;
        }
    }
    // Needed for the last comparison: if no row had a detail, two empty strings would be equal.
    ASSERT_FALSE(wanted.isEmpty());
    g->OpenDetail();
    EXPECT_EQ(opened, wanted);
}
