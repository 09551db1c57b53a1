/*
 * Tests the worker list from its date arithmetic up to the whole window. The first two tests call
 * the birthday range and the seniority figures directly with fixed dates, without a server. The
 * others share a fixture that fixes the clock, fills a demo shop and opens the browse window,
 * whose list loads in the background, so a test waits for the load before it reads the grid or
 * selects a row. What a click did is then checked in the grid, in the database and in the recorded
 * message boxes.
 */
#include "Worker/WorkerBrowseFrm.h"
#include "Worker/WorkerReports.h"
#include "Worker/WorkerSelectAllFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ColumnPanel.h"
#include "DateTime.h"
#include "KivLunar.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/WorkerRuleClient.h"
#include "report/Report.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace worker_browse_window_test {

// The solar and lunar birthday tests, across the year end.
TEST(WorkerBirthdayRange, SolarAndLunarBirthdaysAcrossTheYearEnd)
{
    // The range wraps over New Year, so a birthday passes when its month and day are on or after
    // 20 December or on or before 10 January. Both ends count: 20 December and 10 January pass, 19
    // December and 11 January fail. The year of birth plays no part, and an invalid date fails.
    const auto range = TWorkerBirthdayRange::Of(QDate(2024, 12, 20), QDate(2025, 1, 10));
    struct Case
    {
        QDate born;
        bool passes;
    } solar[] = {{QDate(1990, 1, 2), true},   {QDate(1985, 12, 25), true},
                 {QDate(1992, 12, 20), true}, {QDate(1992, 1, 10), true},
                 {QDate(1990, 1, 11), false}, {QDate(1990, 12, 19), false},
                 {QDate(1988, 6, 1), false},  {QDate(), false}};
    for (const Case& c : solar)
        EXPECT_EQ(range.SolarPasses(c.born), c.passes) << c.born.toString().toStdString();

    // The lunar bounds are the lunar dates of the two days.
    int y = 0, m = 0, d = 0;
    ASSERT_TRUE(GetLunarDate(TDateTime::fromDate(QDate(2024, 12, 20)), y, m, d));
    // The bounds are lunar year, month and day stored in an ordinary QDate. They are not solar
    // dates, although addDays() below treats them as such to reach a neighbouring day.
    EXPECT_EQ(range.LunarStart, QDate(y, m, d));
    ASSERT_TRUE(GetLunarDate(TDateTime::fromDate(QDate(2025, 1, 10)), y, m, d));
    EXPECT_EQ(range.LunarEnd, QDate(y, m, d));
    // A lunar birthday inside the lunar range passes whatever its year; one a day after fails.
    const QDate inside = range.LunarStart.addDays(3);
    EXPECT_TRUE(range.LunarPasses(QDate(1980, inside.month(), inside.day())));
    const QDate after = range.LunarEnd.addDays(1);
    EXPECT_FALSE(range.LunarPasses(QDate(1980, after.month(), after.day())));
    // One match is enough: 1 June fails the solar test, but the lunar birthday passes.
    EXPECT_TRUE(range.Passes(QDate(1988, 6, 1), QDate(1980, inside.month(), inside.day())));

    // A day whose lunar date is the 30th of the second month: no ordinary date holds it.
    QDate thirtieth;
    // Walks day by day from February 2000 and stops at the first hit, as the loop ends once
    // thirtieth is valid. The assertion after it catches a search that finds nothing before 2030.
    for (QDate at(2000, 2, 1); at < QDate(2030, 1, 1) && !thirtieth.isValid(); at = at.addDays(1))
        if (GetLunarDate(TDateTime::fromDate(at), y, m, d) && m == 2 && d == 30)
            thirtieth = at;
    ASSERT_TRUE(thirtieth.isValid());
    const auto odd = TWorkerBirthdayRange::Of(thirtieth, thirtieth.addDays(5));
    // QDate can't represent 30 February, so the range uses 28 February 2009 instead. It does so
    // for both bounds, even though the second day lies five days later.
    EXPECT_EQ(odd.LunarStart, QDate(2009, 2, 28));
    EXPECT_EQ(odd.LunarEnd, QDate(2009, 2, 28));
}

// Anniversaries count from the first full year: June 2024 for a start in June 2023.
TEST(WorkerBrowseFigures, AnniversariesSeniorityAndDaysAtWork)
{
    const QDate start(2023, 6, 10);
    struct Case
    {
        QDate today;
        QDate departure;
        bool anniversary;
        int years;
        // Days run from the start on 10 June 2023: the next 10 June is 366 days on, so 1 June 2024
        // gives 366 - 9 = 357 and 30 June gives 386. Years rise only on the day itself, hence 0 on
        // 1 June. The anniversary flag looks at the month and needs a later year, so June 2023 is
        // false. In the last case the days stop at the departure (214), while the years still
        // count to today (2).
        int days;
    } cases[] = {{QDate(2024, 6, 1), {}, true, 0, 357},
                 {QDate(2024, 6, 30), {}, true, 1, 386},
                 {QDate(2023, 6, 20), {}, false, 0, 10},
                 {QDate(2024, 7, 1), {}, false, 1, 387},
                 {QDate(2025, 6, 15), QDate(2024, 1, 10), true, 2, 214}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString().toStdString());
        // Today is passed in, so the result does not depend on the clock.
        const auto f = TWorkerBrowseLogic::FiguresOf(start, c.departure, c.today);
        EXPECT_TRUE(f.HasStart);
        EXPECT_EQ(f.IsAnniversary, c.anniversary);
        EXPECT_EQ(f.WorkingYears, c.years);
        EXPECT_EQ(f.WorkerDays, c.days);
    }
    // Without a start date only HasStart is meaningful; the other figures are not checked.
    EXPECT_FALSE(TWorkerBrowseLogic::FiguresOf({}, {}, QDate(2024, 6, 1)).HasStart);
}

// The demo shop 001 on 28 December 2024: 1001 born 2 January, 1002 born 25 December, 1003
// with a lunar birthday inside the range, 1004 departed and born 30 December, 1005 started
// work in December 2022; a choice row "随意" sits among the workers.
class WorkerBrowseWindowTest : public ::testing::Test
{
protected:
    // The pool and the fixed clock are set up before the shared modules and before the first proxy
    // call. The global parameters are copied before they are changed, because they outlive the
    // test.
    void SetUp() override
    {
        server.installPool(4, 5000);
        clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2024, 12, 28), QTime(11, 0)));
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopID = u"001"_s;
        gShopList = u"'001'"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        // Fourteen days counting today: from 28 December the last day is 10 January, which the
        // first window test expects in the end date box.
        gShopWorkerQueueParameter.RizivWorkerBirthdayDay = 14;
        // Points the program folder at an empty temporary directory, so a report template is
        // missing until a test puts one there.
        windowServices().programFolder = [this] { return dir.path(); };
        BaseDSSM->cdsT_HEADSHIP->SetData(TBaseInfoRuleClient().GetAll(2, true, false));
        const auto range = TWorkerBirthdayRange::Of(QDate(2024, 12, 28), QDate(2025, 1, 10));
        // Takes the lunar date of 28 December 2024 and moves two days on, inside the range. Only
        // month and day are used below, with the year 1991, because the birthday test ignores the
        // year. The solar birthday of 1003 is in July, so only the lunar one can let that worker
        // pass.
        const QDate lunar = range.LunarStart.addDays(2);
        set(u"001-0001"_s, u"F_BORNDATE = '1990-01-02'"_s);
        set(u"001-0002"_s, u"F_BORNDATE = '1985-12-25'"_s);
        set(u"001-0003"_s, u"F_BORNDATE = '1991-07-01', F_LUNARYBORNDATE = '%1'"_s.arg(
                               QDate(1991, lunar.month(), lunar.day()).toString(u"yyyy-MM-dd"_s)));
        set(u"001-0004"_s, u"F_BORNDATE = '1990-12-30', F_STATE = '离职'"_s);
        set(u"001-0005"_s, u"F_STARTWORKINGDATE = '2022-12-05', F_BORNDATE = '1990-05-05'"_s);
        store().exec(u"INSERT INTO T_WORKER (F_ID, F_ARCHIVESID, F_NAME, F_SHOPID, F_STATE, "
                     u"F_INDEX, F_INDEXTYPE, F_ISDEDUCTENABLE, F_ISCONTRACT, F_ISARCHIVES) "
                     u"VALUES ('随意', '001-9999', '随意', '001', '正常', 99, 0, 0, 0, 0)"_s);
    }
    void TearDown() override
    {
        // The lambda holds this fixture's this pointer and must not stay behind once the fixture
        // is gone.
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gShopList.clear();
        gUserName.clear();
        gPopedomValue.clear();
        // Undone in the reverse order of SetUp: the modules first, then the clock, and the pool
        // last.
        modules.reset();
        clock.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // Updates the worker with this archive number (001-0005), not the short number shown in the
    // grid (1005). The assignments are SQL text placed into the statement, so string values bring
    // their own quotes and several columns are separated by commas. A window that is already
    // loaded sees the change only after another load.
    void set(const QString& archive, const QString& assignments)
    {
        store().exec(u"UPDATE T_WORKER SET "_s + assignments + u" WHERE F_ARCHIVESID = ?"_s,
                     {archive});
    }
    QString value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : u"<none>"_s;
    }
    // Reads the numbers from the grid's model, so it sees what the filters leave and not what was
    // loaded. The result is sorted, which lets the tests compare lists without depending on the
    // grid's order.
    static QStringList shown(TWorkerBrowseForm& form)
    {
        TDataSetModel* m = form.grid->model();
        const int c = m->columnOf(u"F_ID"_s);
        QStringList ids;
        for (int r = 0; r < m->rowCount(); ++r)
            ids << m->cellText(r, c);
        ids.sort();
        return ids;
    }
    // Both conditions are needed: before the first load has begun IsLoading() is already false,
    // and only the active dataset tells that data has arrived. A timeout after 15 seconds is
    // recorded as a failure but does not stop the test.
    static void waitForLoad(TWorkerBrowseForm& form)
    {
        // The first load starts when the window shows, which the platform may deliver late.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !form.IsLoading() && form.Rows().Active(); }, 15000));
        QApplication::processEvents();
    }
    // Makes the worker's row the current one, as a click would. Returns false when the number is
    // not among the rows shown, for instance because a filter hides it, so callers assert the
    // result.
    bool selectWorker(TWorkerBrowseForm& form, const QString& number)
    {
        TDataSetModel* m = form.grid->model();
        const int c = m->columnOf(u"F_ID"_s);
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->cellText(r, c) == number) {
                form.grid->view()->setCurrentIndex(m->index(r, 0));
                return true;
            }
        return false;
    }

    // Members are destroyed in reverse order, so the server outlives the directory, clock and
    // modules declared after it.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<ScopedFixedClock> clock;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox boxes;
};

// Shown, the list loads in the background: no choice row, no departed worker; the birthday
// filter across the year end finds solar and lunar birthdays; the departed box off shows all.
TEST_F(WorkerBrowseWindowTest, FiltersBirthdaysAcrossTheYearEndAndHidesDepartedWorkers)
{
    TWorkerBrowseForm form;
    form.show();
    waitForLoad(form);
    QStringList all = shown(form);
    EXPECT_FALSE(all.contains(u"随意"_s));
    EXPECT_FALSE(all.contains(u"1004"_s));
    EXPECT_TRUE(all.contains(u"1001"_s));
    // The end date comes from the shop's parameter and the fixed clock, not from this test.
    EXPECT_EQ(form.dtpEndDate->date(), QDate(2025, 1, 10));

    form.dtpStartDate->setDate(QDate(2024, 12, 28));
    form.cbOnlyBirthday->setChecked(true);
    waitForLoad(form);
    // From 28 December to 10 January: 1001 passes with 2 January and 1003 by the lunar date. 1002
    // was born on 25 December, before the start, and 1004 fits with 30 December but has departed.
    EXPECT_EQ(shown(form), (QStringList{u"1001"_s, u"1003"_s}));
    form.dtpStartDate->setDate(QDate(2024, 12, 20));
    // Moving the start back to 20 December lets 1002 in. There is no wait here: the date change
    // filters the rows already loaded.
    EXPECT_EQ(shown(form), (QStringList{u"1001"_s, u"1002"_s, u"1003"_s}));

    // Off, every loaded row shows: the departed worker too, the birthday test is off.
    form.chkNotShowDimission->setChecked(false);
    all = shown(form);
    EXPECT_TRUE(all.contains(u"1004"_s));
    EXPECT_TRUE(all.contains(u"1005"_s));
    EXPECT_FALSE(all.contains(u"随意"_s));
    form.chkNotShowDimission->setChecked(true);
    // Ticking the box again restores the earlier result, so the birthday filter was only suspended
    // and its dates were kept.
    EXPECT_EQ(shown(form), (QStringList{u"1001"_s, u"1002"_s, u"1003"_s}));

    // "打印(&P)": the grid while "Report/Worker.frf" is missing, then the template over the
    // rows shown, the hidden ones left out.
    int gridPrints = 0;
    // Counts the previews of the plain grid instead of opening them. The count must still be 1
    // after the second print, which shows that the template has taken over.
    TWorkerReports::GridPreview() = [&](TDataSetGrid&) { ++gridPrints; };
    form.bbtnPrint->click();
    EXPECT_EQ(gridPrints, 1);
    // QFile::copy() does not create folders, so the target folder has to exist first.
    QDir().mkpath(dir.path() + u"/Report"_s);
    QFile::copy(QString::fromUtf8(KIV_WORKER_REPORT_DIR) + u"/Report/Worker.frf"_s,
                dir.path() + u"/Report/Worker.frf"_s);
    QString pages;
    TWorkerReports::Preview() = [&](TReport& aReport) { pages = aReport.Prepared().dump(); };
    form.bbtnPrint->click();
    // These hooks are shared by the whole program and capture locals of this test, so they are
    // cleared as soon as the prints are done.
    TWorkerReports::Preview() = {};
    TWorkerReports::GridPreview() = {};
    EXPECT_EQ(gridPrints, 1);
    EXPECT_TRUE(pages.contains(u"职员列表"_s)) << boxes.lastText().toStdString();
    EXPECT_TRUE(pages.contains(u"1002"_s));
    EXPECT_FALSE(pages.contains(u"1004"_s));
    // The total counts the three workers shown; 1004 is loaded but filtered out.
    EXPECT_TRUE(pages.contains(u"合计: 3"_s)) << pages.toStdString();

    // "设置": the panel ticks the shown columns; an unticked one is hidden on "确定".
    form.SetupClick();
    ASSERT_TRUE(form.pnlSetup->isVisible());
    // The model's column number serves both as the key of the panel's tick boxes and as the column
    // of the view.
    const int phone = form.grid->model()->columnOf(u"F_TELEPHONE"_s);
    ASSERT_TRUE(form.pnlSetup->Boxes.value(phone)->isChecked());
    form.pnlSetup->Boxes[phone]->setChecked(false);
    form.pnlSetup->Apply();
    EXPECT_FALSE(form.pnlSetup->isVisible());
    EXPECT_TRUE(form.grid->view()->isColumnHidden(phone));
    form.SetupClick();
    form.pnlSetup->Boxes[phone]->setChecked(true);
    form.pnlSetup->Apply();
    EXPECT_FALSE(form.grid->view()->isColumnHidden(phone));

    // Anniversaries: 1005 started in December 2022.
    form.cbOnlyBirthday->setChecked(false);
    // The birthday filter has to go first, since 1005 was born in May and would stay hidden. The
    // departed filter remains on.
    waitForLoad(form);
    form.chkWorkerYear->setChecked(true);
    EXPECT_EQ(shown(form), QStringList{u"1005"_s});
    // The list is text for a query: each number is in quotes with a comma before it, so it starts
    // with a comma.
    EXPECT_EQ(form.Logic().FilterWorkerYear(), u",'1005'"_s);
    form.resize(1366, 768);
    QApplication::processEvents();
    saveScreenshot(form, u"WorkerBrowseForm"_s);

    // A card that a hand tag carries too is marked in the card column.
    set(u"001-0005"_s, u"F_CARDID = 'TAGCARD-1'"_s);
    // Loaded a first time only to find an existing tag. After the UPDATE it is loaded again,
    // because the client dataset keeps the rows it fetched earlier and would not know the new card
    // number.
    CdsDSSM->cdsHandBrand->SetData(THandBrandRuleClient().GetByShopIDForSearch(QString()));
    {
        TClientDataSet& tags = *CdsDSSM->cdsHandBrand;
        ASSERT_FALSE(tags.IsEmpty());
        store().exec(u"UPDATE T_HANDBRAND SET F_CARDID = 'TAGCARD-1' WHERE F_ID = ?"_s,
                     {tags.FieldByName(u"F_ID")->AsString()});
        CdsDSSM->cdsHandBrand->SetData(THandBrandRuleClient().GetByShopIDForSearch(QString()));
    }
    // The worker's card was changed in the database behind the window, so the list must be read
    // again. The anniversary filter is still on, which is why exactly one row, 1005, is expected
    // and row 0 can be used.
    form.LoadData();
    waitForLoad(form);
    TDataSetModel* m = form.grid->model();
    ASSERT_EQ(m->rowCount(), 1);
    const QModelIndex card = m->index(0, m->columnOf(u"F_CARDID"_s));
    EXPECT_EQ(m->data(card, Qt::BackgroundRole).value<QColor>(), QColor(232, 171, 203));
}

// The main window's birthday list: created hidden, InitBirthdayDate leaves today's birthday
// workers in the dataset.
TEST_F(WorkerBrowseWindowTest, InitBirthdayDateLeavesTheBirthdayWorkersInTheList)
{
    set(u"001-0006"_s, u"F_BORNDATE = '1993-12-28', F_TELEPHONE = '13900000006'"_s);
    // Never shown, so the load that showing starts does not happen. InitBirthdayDate has to fill
    // the rows before it returns, as they are read straight away without waiting.
    TWorkerBrowseForm form;
    form.cbOnlyBirthday->setChecked(true);
    form.dtpStartDate->setDate(QDate(2024, 12, 28));
    // Start and end are the same day. The neighbours from SetUp, 25 December, 30 December and 2
    // January, fall outside, and only the worker born on 28 December is left.
    form.dtpEndDate->setDate(QDate(2024, 12, 28));
    form.InitBirthdayDate();
    TClientDataSet& rows = form.Rows();
    QStringList phones;
    for (rows.First(); !rows.Eof(); rows.Next())
        phones << rows.FieldByName(u"F_TELEPHONE")->AsString();
    EXPECT_EQ(phones, QStringList{u"13900000006"_s});
}

// Delete: refused while the worker serves on an open bill (nothing deleted); a free worker
// goes; with data upload on, a worker with an upload group is journalled and stays.
TEST_F(WorkerBrowseWindowTest, DeleteIsRefusedWithQueueItemsAndJournalledWithUpload)
{
    // 001-0006 serves on a line of one of the demo chain's open bills; 001-0007 on none.
    TWorkerRuleClient workers;
    const QString busy = u"001-0006"_s, free = u"001-0007"_s;
    const Currency zero;
    // The three inserts build the chain from bill to consumed item to serving worker, each row
    // naming the id of the one before. The last row ties the busy worker to the open bill.
    store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_HANDBRANDID, F_DATETIME, F_AMOUNT, "
                 u"F_MALEAMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD, F_CASHTYPE, F_IsContinuous) "
                 u"VALUES ('TEST-B1', '001', '00100003', ?, 1, 0, ?, 'admin', 0, 0, 0)"_s,
                 {Clock::currentDateTime(), store().driver().moneyValue(zero)});
    store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, F_AMOUNT, "
                 u"F_PRICE, F_GATHERINGSUM, F_USERID) VALUES ('TEST-C1', 'TEST-B1', '0002', ?, 1, "
                 u"?, ?, 'admin')"_s,
                 {Clock::currentDateTime(), store().driver().moneyValue(zero),
                  store().driver().moneyValue(zero)});
    store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
                 u"F_WORKERID, F_ISNAMED) VALUES ('TEST-W1', 'TEST-C1', 'TEST-B1', '01', ?, 0)"_s,
                 {busy});
    // Checks the starting position before any window is involved: the query must see the busy
    // worker's item and find none for the other. Otherwise the later results would prove nothing.
    ASSERT_GT(workers.GetLocalWorkerHaveGoods(busy), 0);
    ASSERT_EQ(workers.GetLocalWorkerHaveGoods(free), 0);
    // The grid is searched by the short number and the tables by the archive number, so both are
    // needed for each worker.
    const QString busyNumber = value(u"SELECT F_ID FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {busy});
    const QString freeNumber = value(u"SELECT F_ID FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {free});
    // Clears the free worker's queue rows, so none refers to him when he is deleted.
    store().exec(u"DELETE FROM T_WORKERQUEUE WHERE F_WORKERID = ?"_s, {free});

    TWorkerBrowseForm form;
    form.show();
    waitForLoad(form);
    ASSERT_TRUE(selectWorker(form, busyNumber));
    // The confirmation is answered with yes, so the refusal comes from the check on the worker's
    // items and not from the user.
    boxes.answerNext(IDYES);
    form.DeleteClick();
    EXPECT_EQ(boxes.lastText(), u"技师本地已经有排钟项目,不能删除!"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {busy}), u"1"_s);

    gSystemParameter.IsDataUpLoad = true;
    set(free, u"F_TRANSMITGROUP = 'G1'"_s);
    // The upload group was written directly to the table; the window needs a new load to have it
    // in its rows.
    form.LoadData();
    waitForLoad(form);
    const QString journal = u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_TABLENAME = 'T_WORKER' "
                            u"AND F_OPERATION = '删除员工记录'"_s;
    ASSERT_TRUE(selectWorker(form, freeNumber));
    boxes.answerNext(IDYES);
    form.DeleteClick();
    // With upload on, the deletion is only recorded in the log table. The worker stays in the
    // database and in the grid.
    EXPECT_EQ(value(journal), u"1"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {free}), u"1"_s);
    EXPECT_TRUE(shown(form).contains(freeNumber));

    // The worker still has the upload group, so the switch alone makes the difference: the same
    // click now removes the row.
    gSystemParameter.IsDataUpLoad = false;
    ASSERT_TRUE(selectWorker(form, freeNumber));
    boxes.answerNext(IDYES);
    form.DeleteClick();
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {free}), u"0"_s);
    // The test does not reload the list; the window itself has to drop the row after a successful
    // delete.
    EXPECT_FALSE(shown(form).contains(freeNumber));
}

// Recommendation on and off, stored and shown; the menu offers the one that applies.
TEST_F(WorkerBrowseWindowTest, RecommendationOnAndOff)
{
    TWorkerBrowseForm form;
    form.show();
    waitForLoad(form);
    ASSERT_TRUE(selectWorker(form, u"1002"_s));
    // The menu is not opened on screen. Emitting aboutToShow makes the window set its actions for
    // the selected worker, and it has to be repeated after each change before the enabled states
    // are read.
    emit form.pmWorker->aboutToShow();
    EXPECT_TRUE(form.actRecommend->isEnabled());
    EXPECT_FALSE(form.actCancelRecommend->isEnabled());
    form.RecommendClick(true);
    EXPECT_EQ(value(u"SELECT F_ISRECOMMEND FROM T_WORKER WHERE F_ID = '1002'"_s), u"1"_s);
    emit form.pmWorker->aboutToShow();
    EXPECT_FALSE(form.actRecommend->isEnabled());
    EXPECT_TRUE(form.actCancelRecommend->isEnabled());
    form.RecommendClick(false);
    EXPECT_EQ(value(u"SELECT F_ISRECOMMEND FROM T_WORKER WHERE F_ID = '1002'"_s), u"0"_s);
    // Neither switching on nor switching off may show a message box.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// "综合历程" hands the selected worker's archive number to the history window.
TEST_F(WorkerBrowseWindowTest, TheOverallHistoryOpensForTheSelectedWorker)
{
    TWorkerBrowseForm form;
    // The marker tells a hook that was never called from one called with an empty number.
    QString opened = u"<never>"_s;
    form.OpenHistory = [&](QWidget*, const QString& archive) { opened = archive; };
    form.show();
    waitForLoad(form);
    ASSERT_TRUE(selectWorker(form, u"1003"_s)) << shown(form).join(u',').toStdString();
    // The action is found by its caption. If the caption changes, nothing is triggered and the
    // marker stays, so the test fails.
    for (QAction* a : form.pmWorker->actions())
        if (a->text() == u"综合历程"_s)
            a->trigger();
    // The archive number arrives, not the number 1003 by which the row was selected.
    EXPECT_EQ(opened, u"001-0003"_s);
}

} // namespace worker_browse_window_test
