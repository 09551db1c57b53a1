/*
 * Runs the member frequency, settlement, history, visitor, customer flow and churn windows against
 * rows whose results can be worked out by hand. The fixture's helpers insert members, balance
 * logs, bills and consumption lines, and each window test then fixes the clock before building its
 * form, since the forms take their opening period from the current time. Searches, tab changes and
 * menu actions are triggered as a user would, and the results are read from datasets, grid models,
 * footers and prepared reports. Calls that would open another window, a save dialog or a printer
 * are caught by scoped replacements. Dates around January 2031 keep these rows apart from the demo
 * shop's own.
 */
#include "ClientAnalysisFrm.h"
#include "ClientCourseFrm.h"
#include "ClientMonthSettlementReportFrm.h"
#include "ClientVisitorsAnalysisFrm.h"
#include "EntryStatisticFrm.h"
#include "FlowAwayReportFrm.h"
#include "MemberFrequencyLogic.h"
#include "ReportChart.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"
#include "SheetReader.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "DateTime.h"
#include "Gbk.h"
#include "MemberGateway.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ShopRuleClient.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "report/ReportPrint.h"

#include <QAction>
#include <QBarSeries>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace member_frequency_reports_test {

// The member frequency, settlement, history, visitor, churn and customer-flow windows over
// the demo shop, with members, bills and balance-log rows of their own in January 2031.
class MemberFrequencyReportsTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, as the shop rules are then fetched for the shop it
        // provides.
        DemoShopWindowTest::SetUp();
        gShopList = u"'001'"_s;
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        gShopWorkerQueueParameter.ReportLimitDay = 0;
    }
    void TearDown() override
    {
        // Loads still running in the background are let finish before the shop list and the shop
        // itself go away.
        TBackgroundTaskMonitor::waitForAllBodies(15000);
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    // Month and day come first and the year last, so at(1, 5) is noon on 5 January 2031 and at(12,
    // 20, 12, 0, 2030) is noon on 20 December 2030. storeValue turns the moment into the form the
    // store's driver expects for a date and time column.
    QVariant at(int mo, int d, int h = 12, int mi = 0, int y = 2031)
    {
        return storeValue(
            store().driver(),
            OleVariant(TDateTime::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi)))),
            CatalogueFieldType::DateTime);
    }
    // Takes whole currency units and binds them in the driver's own money form.
    QVariant money(int units) { return store().driver().moneyValue(Currency(units)); }
    // autoId is set by the caller, so each member of a test needs a number of its own. The balance
    // is written to the card row as it stands and is not worked out from any log rows.
    void member(int autoId, const QString& id, int balance, const QString& mobile = {})
    {
        store().exec(u"INSERT INTO T_CLIENT (F_AUTOID, F_ID, F_NAME, F_STATE, F_SHOPID, "
                     u"F_CANCOSTMONEY, F_MOVETEL, F_CARDTYPEID) VALUES (?, ?, ?, '正常', '001', "
                     u"?, ?, '01')"_s,
                     {autoId, id, QString(id + u"名"_s), money(balance), mobile});
    }
    // One balance change is a pair of amounts: before 400 and after 700 is a gain of 300, before
    // 700 and after 650 a loss of 50. The helper does not check that one row starts where the last
    // one ended; the caller keeps the chain whole.
    void log(const QString& id, const QString& card, const QVariant& when, int before, int after,
             const QString& action)
    {
        store().exec(u"INSERT INTO T_MONEYLOG (F_ID, F_DATETIME, F_MEMBERID, F_OLDMONEY, "
                     u"F_CURMONEY, F_ACTION, F_SHOPID, F_USERID) VALUES (?, ?, ?, ?, ?, ?, "
                     u"'001', 'admin')"_s,
                     {id, when, card, money(before), money(after), action});
    }
    // Adds a reception named "R" + id and one consumption line that refers to it. The reception
    // carries the bill's id, so the line reaches its member through bill and card; the bill row
    // itself comes from bill(). The amount is 1, which makes price and sum equal.
    void line(const QString& id, const QString& bill, const QVariant& when, int sum, int present)
    {
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                     u"F_MALEAMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD, F_CHECKOUTID) VALUES "
                     u"(?, '001', '0010001', ?, 1, 1, 0, 'admin', 0, ?)"_s,
                     {QString(u"R"_s + id), when, bill});
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
                     u"F_GATHERINGSUM, F_USERID, F_ISPRESENT, F_STATE) VALUES (?, ?, '0003', ?, "
                     u"?, ?, 'admin', ?, '正常')"_s,
                     {id, QString(u"R"_s + id), money(1), money(sum), money(sum), present});
    }
    // The money columns are all zero: the windows that use these bills count visits, so the card
    // and the moment are what matter. The parameters follow the column order, with the card last.
    void bill(const QString& id, const QString& card, const QVariant& when)
    {
        store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_CLIENTCANCOSTMONEY, F_CONSUME, F_DATETIME, "
                     u"F_EARNEST, F_GATHERING, F_GATHERINGSUM, F_INTEGRAL, F_INTRODUCERINTEGRAL, "
                     u"F_ISCHECKED, F_ISDATAUPLOAD, F_ISPACKAGE, F_ISSTROKECARD, F_ODDMENT, "
                     u"F_REBATE, F_REBATEMONEY, F_TICKET, F_TYPE, F_USERID, F_SHOPID, F_CLIENTID) "
                     u"VALUES (?, 0, 0, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, '储值卡', "
                     u"'admin', '001', ?)"_s,
                     {id, when, card});
    }
    // Keeps the event loop turning while it waits, so a background load can hand its rows to the
    // form. The last call to aDone decides the result, so a timeout gives false.
    static bool waitFor(const std::function<bool()>& aDone, int aMs = 15000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!aDone() && timer.elapsed() < aMs)
            QTest::qWait(5);
        return aDone();
    }
    // Gives the zero-based position of the first match in the dataset's present order, or -1. It
    // moves the cursor: onto the match when there is one, to the end when there is none.
    static int rowOf(TClientDataSet& aRows, const QString& aField, const QString& aValue)
    {
        int i = 0;
        for (aRows.First(); !aRows.Eof(); aRows.Next(), ++i)
            if (aRows.FieldByName(aField)->AsString() == aValue)
                return i;
        return -1;
    }
};

} // namespace member_frequency_reports_test

using namespace member_frequency_reports_test;

// The settlement window opens with its columns, loads January per card as the balance log
// has it, totals the five amounts in its footer, opens the history of a row on its period and
// exports the rows to the cent.
TEST_F(MemberFrequencyReportsTest, MonthSettlementShowsEachCardsBalancesAndOpensItsHistory)
{
    // The card holds 550 today, after the February payment, while January closes at 650. The two
    // differ, so a report that read the card instead of the log would show.
    member(9101, u"Z1"_s, 550);
    // The last change before January leaves 500, which becomes the opening balance.
    log(u"M1"_s, u"Z1"_s, at(12, 20, 12, 0, 2030), 0, 500, u"会员充值"_s);
    log(u"M2"_s, u"Z1"_s, at(1, 2), 500, 400, u"刷卡消费"_s);
    log(u"M3"_s, u"Z1"_s, at(1, 5), 400, 700, u"会员充值"_s);
    log(u"M4"_s, u"Z1"_s, at(1, 9), 700, 650, u"转卡转出"_s);
    // Falls after the end of the period and must not count.
    log(u"M5"_s, u"Z1"_s, at(2, 3), 650, 550, u"刷卡消费"_s);
    const ScopedFixedClock clock(QDateTime(QDate(2031, 1, 31), QTime(16, 0)));
    TClientMonthSettlementReportForm f;
    f.resize(1366, 768);
    ASSERT_TRUE(f.cdsClientMonthSettlement.Active());
    EXPECT_NE(f.cdsClientMonthSettlement.FindField(u"F_CARDCHANGE"), nullptr);
    f.dbdtehStart->SetText(u"2031-01-01 00:00:00"_s);
    f.dbdtehEnd->SetText(u"2031-01-31 23:59:59"_s);
    f.bbtnSearch->click();
    TClientDataSet& rows = f.cdsClientMonthSettlement;
    const int z1 = rowOf(rows, u"F_ID"_s, u"Z1"_s);
    ASSERT_GE(z1, 0);
    // The row number is needed for the grid further down as well, so the cursor is brought to it
    // by counting from the first row.
    rows.First();
    for (int i = 0; i < z1; ++i)
        rows.Next();
    // Opening 500, plus 700 - 400 = 300 recharged, minus 500 - 400 = 100 spent, and 650 - 700 =
    // -50 moved to another card: 500 + 300 - 100 - 50 = 650.
    EXPECT_EQ(rows.FieldByName(u"F_OPENINGBALANCE")->AsCurrency(), Currency(500));
    EXPECT_EQ(rows.FieldByName(u"F_SUPPLEMENTSUM")->AsCurrency(), Currency(300));
    EXPECT_EQ(rows.FieldByName(u"F_CHECKOUTSUM")->AsCurrency(), Currency(100));
    EXPECT_EQ(rows.FieldByName(u"F_CARDCHANGE")->AsCurrency(), Currency(-50));
    EXPECT_EQ(rows.FieldByName(u"F_BALANCE")->AsCurrency(), Currency(650));
    const QStringList footer = f.cxgrdbtblvwMain->footers()->texts();
    // The count takes in every card in the dataset, the demo shop's included, so it is compared
    // with RecordCount and not with a fixed number.
    EXPECT_TRUE(footer.contains(u"合计:%1"_s.arg(rows.RecordCount())))
        << footer.join(u'|').toStdString();
    f.show();
    saveScreenshot(f, u"ClientMonthSettlementReportForm"_s);

    // "会员综合历程" on Z1: the history of that card over the window's days.
    QString opened;
    QDate from, to;
    TMemberGateway members;
    // The replacement keeps the card and the two days it is called with, so the test can see what
    // the menu item asks for without a second window.
    members.MemberHistoryOfPeriod = [&](QWidget*, const QString& aID, const QDate& aStart,
                                        const QDate& aEnd) {
        opened = aID;
        from = aStart;
        to = aEnd;
    };
    TScopedMemberGateway scoped(members);
    // The menu item works on the grid's current row, so the row has to be chosen before the
    // trigger.
    f.cxgrdbtblvwMain->view()->setCurrentIndex(f.cxgrdbtblvwMain->model()->index(z1, 0));
    f.pmmiMemberAmply->trigger();
    EXPECT_EQ(opened, u"Z1"_s);
    EXPECT_EQ(from, QDate(2031, 1, 1));
    EXPECT_EQ(to, QDate(2031, 1, 31));
    // Without right 6 the history is refused in the right's words.
    opened.clear();
    // Rights are counted from 1 and positions from 0, so right 6 sits at index 5; '0' there takes
    // it away.
    gPopedomValue[5] = u'0';
    f.pmmiMemberAmply->trigger();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(boxes.lastText().startsWith(u"对不起，您没有"_s)) << boxes.lastText().toStdString();
    // The right is given back before the export is tried.
    gPopedomValue[5] = u'6';

    TScopedWindowServices services;
    services->saveFileAs = [&](const QString&, const QString& aName) {
        EXPECT_TRUE(aName.startsWith(u"会员每月结算报表"_s)) << aName.toStdString();
        return dir.filePath(u"会员每月结算报表.xlsx"_s);
    };
    f.mmiExport->trigger();
    // Cells are addressed as column, row, so (7, 1) is the seventh caption of the header row.
    const SheetCells sheet = SheetReader::readFirstSheet(dir.filePath(u"会员每月结算报表.xlsx"_s));
    EXPECT_EQ(sheet.cell(1, 1), u"会员卡号"_s);
    EXPECT_EQ(sheet.cell(7, 1), u"余额"_s);
}

// The analysis window: the day page at opening, the hour page on switching, the card box
// limiting both, a reversed period swapped, the dormant page whatever the period, the history
// of a row, and the page's grid printed in landscape.
TEST_F(MemberFrequencyReportsTest, ClientAnalysisLoadsEachPageAndOpensTheHistoryOfARow)
{
    member(9111, u"Z5"_s, 0);
    member(9112, u"Z6"_s, 0);
    // Two bills of Z5 fall on 3 January, at 9 and at 21 o'clock, and the one of Z6 on the 10th at
    // 9. Day counts and hour counts therefore differ, and hour 9 has a visit from both cards.
    bill(u"K51"_s, u"Z5"_s, at(1, 3, 9));
    bill(u"K52"_s, u"Z5"_s, at(1, 3, 21));
    bill(u"K61"_s, u"Z6"_s, at(1, 10, 9));
    const ScopedFixedClock clock(QDateTime(QDate(2031, 1, 31), QTime(16, 0)));
    TClientAnalysisForm f;
    f.resize(1366, 768);
    EXPECT_EQ(f.pgcMain->tabText(0), u"日消费分析"_s);
    EXPECT_TRUE(f.cdsClientDayConsume.Active());
    // A reversed period is loaded between its two moments.
    f.dbdtehStart->SetText(u"2031-01-31 23:59:59"_s);
    f.dbdtehEnd->SetText(u"2031-01-01 00:00:00"_s);
    f.bbtnSearch->click();
    EXPECT_EQ(f.SentStart, u"2031-01-01 00:00:00"_s);
    // One row per card, not per bill: three bills give two rows.
    EXPECT_EQ(f.cdsClientDayConsume.RecordCount(), 2);
    const int z5 = rowOf(f.cdsClientDayConsume, u"F_CLIENTID"_s, u"Z5"_s);
    ASSERT_GE(z5, 0);
    f.cdsClientDayConsume.First();
    for (int i = 0; i < z5; ++i)
        f.cdsClientDayConsume.Next();
    // F_3 counts the bills of the 3rd of the month, and both of Z5 are there, so the day and the
    // total are each 2.
    EXPECT_EQ(f.cdsClientDayConsume.FieldByName(u"F_3")->AsInteger(), 2);
    EXPECT_EQ(f.cdsClientDayConsume.FieldByName(u"F_TOTAL")->AsInteger(), 2);
    f.show();
    saveScreenshot(f, u"ClientAnalysisForm"_s);

    // The card box limits the hour page to that member.
    f.edtClientID->setText(u"Z6"_s);
    f.pgcMain->setCurrentWidget(f.tsTime);
    ASSERT_EQ(f.cdsClientTimeConsume.RecordCount(), 1);
    EXPECT_EQ(f.cdsClientTimeConsume.FieldByName(u"F_CLIENTID")->AsString(), u"Z6"_s);
    // On this page the number in the field name is an hour: the single bill of Z6 at 09:00.
    EXPECT_EQ(f.cdsClientTimeConsume.FieldByName(u"F_9")->AsInteger(), 1);

    // "会员综合历程" on the hour page's row: Z6 over the window's days.
    QString opened;
    QDate from;
    TMemberGateway members;
    // The end day is left unnamed because this test checks just the card and the start.
    members.MemberHistoryOfPeriod = [&](QWidget*, const QString& aID, const QDate& aStart,
                                        const QDate&) {
        opened = aID;
        from = aStart;
    };
    TScopedMemberGateway scoped(members);
    f.cxgrdTime->view()->setCurrentIndex(f.cxgrdTime->model()->index(0, 0));
    f.bbtnMemberAmply->click();
    EXPECT_EQ(opened, u"Z6"_s);
    EXPECT_EQ(from, QDate(2031, 1, 1));

    // The page's grid goes to an A4 landscape print.
    TScopedWindowServices services;
    TDataSetGrid* printed = nullptr;
    // Starts as portrait, so landscape can come from nowhere but the page handed to the preview.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    services->printPreviewOnPage = [&](TDataSetGrid& aGrid, const QPageLayout& aPage,
                                       const GridExport::TPrintLook&) {
        printed = &aGrid;
        orientation = aPage.orientation();
    };
    f.bbtnPrintGrid->click();
    EXPECT_EQ(printed, f.cxgrdTime);
    EXPECT_EQ(orientation, QPageLayout::Landscape);

    // The dormant cards come whatever the period, the shops and the card; printing that page
    // prints its own grid.
    f.dbdtehStart->SetText(u"2040-01-01 00:00:00"_s);
    f.dbdtehEnd->SetText(u"2040-01-01 00:00:01"_s);
    f.pgcMain->setCurrentWidget(f.tsCardControlLog);
    EXPECT_TRUE(f.cdsCardControlLog.Active());
    EXPECT_GT(f.cdsCardControlLog.RecordCount(), 0);
    f.bbtnPrintGrid->click();
    // printed still pointed to the hour grid from the print before, so the change shows that the
    // button follows the current page.
    EXPECT_EQ(printed, f.cxgrdCardControlLog);
}

// Masked and empty numbers never reach the SMS tool.
TEST(MemberFrequencyLogicTest, SmsNumbersLeaveMaskedAndEmptyOnesOut)
{
    // A number with a star anywhere in it is dropped, as is an empty one. Outer blanks are trimmed
    // and inner ones stay: "139 1" is kept as it is, " 1380000 " loses its ends, and a semicolon
    // joins the two.
    EXPECT_EQ(TMemberFrequencyLogic::SmsNumbers(
                  {u"139 1"_s, u"*********"_s, QString(), u" 1380000 "_s, u"13*"_s}),
              u"139 1;1380000"_s);
    // With nothing left the result is an empty string, without a separator.
    EXPECT_EQ(TMemberFrequencyLogic::SmsNumbers({u"*********"_s}), QString());
    // An empty list of shops means all of them, so it has a text of its own instead of a bare "店".
    EXPECT_EQ(TMemberFrequencyLogic::ShopMemo({u"001"_s, u"002"_s}), u"001,002店"_s);
    EXPECT_EQ(TMemberFrequencyLogic::ShopMemo({}), u"全部店"_s);
}

// The history of today's member lines: "送" for a present, the amounts summed, the mobile
// numbers of the rows a filter leaves handed over in the grid's order, and the return visits
// of a row's member.
TEST_F(MemberFrequencyReportsTest, ClientCourseListsTodaysLinesAndHandsTheShownNumbersOver)
{
    const ScopedFixedClock clock(QDateTime(QDate(2031, 1, 20), QTime(16, 0)));
    const QStringList cards{u"Z7"_s, u"Z8"_s, u"Z9"_s, u"ZA"_s};
    // Each card gets a bill an hour after its line, a mobile number ending in its index, and a sum
    // of 98 + i. Just the first line, of Z7, is a present.
    for (int i = 0; i < cards.size(); ++i) {
        member(9121 + i, cards[i], 0, u"1390000000%1"_s.arg(i));
        const QString k = u"K"_s + cards[i];
        bill(k, cards[i], at(1, 20, 10 + i));
        line(u"L"_s + cards[i], k, at(1, 20, 9 + i), 98 + i, i == 0 ? 1 : 0);
    }
    // Same card as Z7 but a day earlier: were it let in, there would be five rows and a sum of
    // 448.
    bill(u"KY"_s, u"Z7"_s, at(1, 19, 10)); // yesterday
    line(u"LY"_s, u"KY"_s, at(1, 19, 9), 50, 0);
    TClientCourseForm f;
    f.resize(1366, 768);
    // The form starts its load while it is being built, before it is shown.
    ASSERT_TRUE(waitFor([&] { return !f.IsLoading(); }));
    EXPECT_EQ(f.dbdtehStart->Text(), u"2031-01-20 00:00:00"_s);
    EXPECT_EQ(f.dbdtehEnd->Text(), u"2031-01-20 23:59:59"_s);
    TClientDataSet& rows = f.cdsVClientCourse;
    ASSERT_EQ(rows.RecordCount(), 4);
    TDataSetModel* model = f.dxgdbbtvMain->model();
    const int present = model->columnOf(u"F_ISPRESENT"_s);
    // The present of Z7 is expected in the first row, as the earliest line of the day; an ordinary
    // line leaves the cell empty.
    EXPECT_EQ(model->cellText(0, present), u"送"_s);
    EXPECT_EQ(model->cellText(1, present), QString());
    // 98 + 99 + 100 + 101 = 398, so the present's amount is part of the sum.
    EXPECT_TRUE(f.dxgdbbtvMain->footers()->texts().contains(u"398"_s))
        << f.dxgdbbtvMain->footers()->texts().join(u'|').toStdString();
    f.show();
    saveScreenshot(f, u"ClientCourseForm"_s);

    rows.SetFilter(u"F_CLIENTID <> 'Z8'"_s);
    rows.SetFiltered(true);
    // The grid model follows the dataset's filter, which leaves Z7, Z9 and ZA.
    ASSERT_EQ(model->rowCount(), 3);
    // The number ending in 1 belongs to the filtered Z8 and must be missing. The same numbers go
    // to sms.txt in the program folder, read back below as GBK text.
    EXPECT_EQ(f.bbtnSMSClick(), u"13900000000;13900000002;13900000003"_s);
    QFile sms(dir.filePath(u"sms.txt"_s));
    ASSERT_TRUE(sms.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Gbk::decode(sms.readAll()).contains(u"13900000002"_s));

    QString visited, added;
    TMemberGateway members;
    members.ClientVisits = [&](QWidget*, const QString& aID) { visited = aID; };
    members.AddClientVisit = [&](QWidget*, const QString& aID) { added = aID; };
    TScopedMemberGateway scoped(members);
    // Row 1 is counted among the shown rows: with Z8 filtered out it is Z9, not the second card
    // inserted.
    f.dxgdbbtvMain->view()->setCurrentIndex(model->index(1, 0));
    f.miSeeClientVisit->trigger();
    f.miAddClientVisit->trigger();
    EXPECT_EQ(visited, u"Z9"_s);
    EXPECT_EQ(added, u"Z9"_s);
    // Without right 123 the new visit is refused.
    added.clear();
    // Right 123 sits at index 122. added was cleared just before, so the visit from the first
    // trigger cannot hide a refusal that failed.
    gPopedomValue[122] = u'0';
    f.miAddClientVisit->trigger();
    EXPECT_TRUE(added.isEmpty());
    EXPECT_TRUE(boxes.lastText().startsWith(u"对不起，您没有"_s));
}

// The frequent visitors: with a least count of 3 a member with two bills of the recent days
// is left out, one with three listed; the reminder counts that one; the print names the
// period and the shops ("全部店" for none checked, "001店" for shop 001).
TEST_F(MemberFrequencyReportsTest, VisitorsListOnlyTheFrequentOnesAndPrintTheirShops)
{
    member(9131, u"ZB"_s, 0);
    member(9132, u"ZC"_s, 0);
    // ZB has bills on 10 and 11 January and ZC on 10, 11 and 12, one on each side of the least
    // count of 3.
    for (int i = 0; i < 2; ++i)
        bill(u"KB%1"_s.arg(i), u"ZB"_s, at(1, 10 + i));
    for (int i = 0; i < 3; ++i)
        bill(u"KC%1"_s.arg(i), u"ZC"_s, at(1, 10 + i));
    // Both settings are read when the form opens, so they are set before it is built.
    gShopWorkerQueueParameter.RizivClientVisitorsAnalysisDayCount = 30;
    gShopWorkerQueueParameter.RizivClientVisitorsAnalysisConsumeCount = 3;
    QDir(dir.path()).mkpath(u"Report"_s);
    // The form looks for its template in the Report folder under the program folder, so the shop's
    // file is copied there first.
    QFile::copy(QStringLiteral(KIV_REPORT_TEMPLATES_DIR "/ClientCallIn.frf"),
                dir.filePath(u"Report/ClientCallIn.frf"_s));
    const ScopedFixedClock clock(QDateTime(QDate(2031, 1, 20), QTime(16, 0)));
    TClientVisitorsAnalysisForm f;
    f.resize(1366, 768);
    // 30 days back from 20 January 2031 is 21 December 2030, from the start of that day to the
    // last second of today.
    EXPECT_EQ(f.SentStart, u"2030-12-21 00:00:00"_s);
    EXPECT_EQ(f.SentEnd, u"2031-01-20 23:59:59"_s);
    EXPECT_EQ(f.GetAWokeCount(), 1);
    ASSERT_EQ(f.cxgrdClientVisitorsAnalysis->model()->rowCount(), 1);
    EXPECT_EQ(f.cdsMain.FieldByName(u"F_CLIENTID")->AsString(), u"ZC"_s);
    // Refreshing twice leaves one count and five sums.
    f.bbtnSearch->click();
    const QStringList footer = f.cxgrdClientVisitorsAnalysis->footers()->texts();
    EXPECT_EQ(footer.filter(u"合计:"_s).size(), 1) << footer.join(u'|').toStdString();
    f.show();
    saveScreenshot(f, u"ClientVisitorsAnalysisForm"_s);

    // The report is prepared for a preview and goes no further, which leaves its pages for the
    // test to read.
    TReportOutput::SetOutput([](TReport& aReport, const TReportJob& aJob) {
        if (aJob.preview && !aReport.IsPrepared())
            aReport.PrepareReport();
        return true;
    });
    // Takes the output handler out again even when an ASSERT ends the test early.
    const auto reset = qScopeGuard([] { TReportOutput::SetOutput({}); });
    // Collects the texts of the first page from the report shown at the moment of the call, so
    // after another print it gives the new one. Without a report the list is empty.
    const auto printed = [&] {
        QStringList texts;
        if (f.ShownReport())
            for (const TPreparedObject& o : f.ShownReport()->Prepared().pages.front().objects)
                texts << o.text;
        return texts;
    };
    // No shop checked stands for all of them, and the print has to say so.
    for (int i = 0; i < f.cxccbShop->ItemCount(); ++i)
        f.cxccbShop->SetChecked(i, false);
    ASSERT_TRUE(f.bbtnPrinterClick());
    EXPECT_TRUE(printed().contains(u"全部店"_s)) << printed().join(u'|').toStdString();
    EXPECT_TRUE(printed().contains(u"2030-12-21 00:00:00"_s));
    EXPECT_TRUE(printed().contains(u"ZC"_s));
    for (int i = 0; i < f.cxccbShop->ItemCount(); ++i)
        f.cxccbShop->SetChecked(i, f.cxccbShop->ShortDescription(i) == u"001"_s);
    ASSERT_TRUE(f.bbtnPrinterClick());
    EXPECT_TRUE(printed().contains(u"001店"_s)) << printed().join(u'|').toStdString();
    if (const QString shots = qEnvironmentVariable("KIV_SCREENSHOTS"); !shots.isEmpty()) {
        TReportPrintOptions pdf;
        pdf.outputFileName = shots + u"/ClientCallIn.pdf"_s;
        EXPECT_TRUE(PrintPreparedReport(f.ShownReport()->Prepared(), pdf));
    }
}

namespace member_frequency_reports_test {

// Reads the tags as the grid shows them, after both boxes have had their say. Just those starting
// with Q are kept, which is how this test names its own, so tags from the demo shop do not disturb
// it. Sorting makes the comparison independent of the grid's order.
QStringList entryTags(TEntryStatisticForm& f)
{
    QStringList tags;
    TDataSetModel* m = f.cxgrdEntryStatistic->model();
    const int c = m->columnOf(u"F_HandbrandShowID"_s);
    for (int r = 0; r < m->rowCount(); ++r)
        if (const QString t = m->cellText(r, c); t.startsWith(u'Q'))
            tags << t;
    tags.sort();
    return tags;
}

} // namespace member_frequency_reports_test

// The customer flow on the calendar day: the server's six counters, and the hand tags the two
// boxes let through, the tag entered exactly at the start left out of "进场手牌"; the boxes
// come back at the next opening; the print lists the shown tags by number.
TEST_F(MemberFrequencyReportsTest, EntryStatisticFiltersTheHandTagsByEntryAndStay)
{
    gShopWorkerQueueParameter.EntryStatisticType = true;
    const QDate day(2031, 1, 20);
    // Each tag stands for one case: Q1 entered exactly at the start and still inside, Q2 entered
    // later and still inside, Q3 entered later and already gone.
    const struct
    {
        const char16_t* receive;
        const char16_t* tag;
        QTime entered;
        bool left;
    } tags[] = {{u"E1", u"Q1", QTime(0, 0), false},
                {u"E2", u"Q2", QTime(10, 0), false},
                {u"E3", u"Q3", QTime(11, 0), true}};
    for (const auto& t : tags) {
        const QString receive = QString::fromUtf16(t.receive);
        store().exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_SHOWID, F_ISHIDE) "
                     u"VALUES (?, '001', '使用', ?, 0)"_s,
                     {QString(u"HB"_s + receive), QString::fromUtf16(t.tag)});
        // A guest still inside gets a null bill id; one who has left gets "K" + the reception's
        // id, and the matching bill is added next.
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                     u"F_MALEAMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD, F_CHECKOUTID, "
                     u"F_HANDBRANDID) VALUES (?, '001', '0010001', ?, 1, 1, ?, 'admin', 0, ?, ?)"_s,
                     {receive, QDateTime(day, t.entered), money(0),
                      t.left ? QVariant(u"K"_s + receive) : QVariant(),
                      QString(u"HB"_s + receive)});
        if (t.left)
            store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID) VALUES (?, ?, "
                         u"'001')"_s,
                         {QString(u"K"_s + receive), QDateTime(day, QTime(12, 0))});
    }
    const ScopedFixedClock clock(QDateTime(day, QTime(16, 0)));
    {
        // The block ends the first window's life, so the boxes checked after it can come from
        // nothing but what that window saved.
        TEntryStatisticForm f;
        f.resize(1366, 768);
        EXPECT_EQ(f.dbdtehStart->Text(), u"2031-01-20 00:00:00"_s);
        EXPECT_EQ(f.dbdtehEnd->Text(), u"2031-01-20 23:59:59"_s);
        // The counters are asked for directly with the same shop and period, so the window is
        // compared with the source of its numbers whatever the demo shop adds.
        TMemberFrequencyLogic::TEntryCounts c = TMemberFrequencyLogic::EntryCounts(
            u"'001'"_s, u"2031-01-20 00:00:00"_s, u"2031-01-20 23:59:59"_s);
        EXPECT_EQ(f.edtEnterSum->text(), QString::number(c.EnterSum));
        EXPECT_EQ(f.edtStaySum->text(), QString::number(c.StaySum));
        EXPECT_EQ(f.edtStayWomen->text(), QString::number(c.StayWomen));
        EXPECT_GE(c.EnterSum, 3);
        // With neither box checked there is no filter.
        EXPECT_EQ(entryTags(f), (QStringList{u"Q1"_s, u"Q2"_s, u"Q3"_s}));
        f.show();
        // The stay box alone drops Q3, who has a bill.
        f.chkStay->click();
        EXPECT_EQ(entryTags(f), (QStringList{u"Q1"_s, u"Q2"_s}));
        // Two checked boxes add up and do not narrow: the stayers Q1 and Q2 together with the
        // entered Q2 and Q3 give all three. Requiring both conditions would leave Q2 alone.
        f.chkEnter->click();
        EXPECT_EQ(entryTags(f), (QStringList{u"Q1"_s, u"Q2"_s, u"Q3"_s}));
        // With the entry box alone Q1 goes, because 00:00:00 is the start itself and not after it.
        // The boxes stay like this for the print and the next opening.
        f.chkStay->click();
        EXPECT_EQ(entryTags(f), (QStringList{u"Q2"_s, u"Q3"_s}));
        saveScreenshot(f, u"EntryStatisticForm"_s);

        QDir(dir.path()).mkpath(u"Report"_s);
        QFile::copy(QStringLiteral(KIV_REPORT_TEMPLATES_DIR "/HandBrandOnSceneReport.frf"),
                    dir.filePath(u"Report/HandBrandOnSceneReport.frf"_s));
        TReportOutput::SetOutput([](TReport& aReport, const TReportJob& aJob) {
            if (aJob.preview && !aReport.IsPrepared())
                aReport.PrepareReport();
            return true;
        });
        const auto reset = qScopeGuard([] { TReportOutput::SetOutput({}); });
        // The template is the program folder's whatever the current folder.
        QDir::setCurrent(QDir::tempPath());
        ASSERT_TRUE(f.btnPrintClick());
        ASSERT_NE(f.ShownReport(), nullptr);
        QStringList printed;
        // The texts are taken in page order and not sorted, so the comparison below also checks
        // the order in which the tags are printed.
        for (const TPreparedObject& o : f.ShownReport()->Prepared().pages.front().objects)
            if (o.text == u"Q1"_s || o.text == u"Q2"_s || o.text == u"Q3"_s)
                printed << o.text;
        EXPECT_EQ(printed, (QStringList{u"Q2"_s, u"Q3"_s}));
        if (const QString shots = qEnvironmentVariable("KIV_SCREENSHOTS"); !shots.isEmpty()) {
            TReportPrintOptions pdf;
            pdf.outputFileName = shots + u"/HandBrandOnSceneReport.pdf"_s;
            EXPECT_TRUE(PrintPreparedReport(f.ShownReport()->Prepared(), pdf));
        }
        f.close();
    }
    // The boxes come back as they were left.
    TEntryStatisticForm again;
    EXPECT_TRUE(again.chkEnter->isChecked());
    EXPECT_FALSE(again.chkStay->isChecked());
    EXPECT_EQ(entryTags(again), (QStringList{u"Q2"_s, u"Q3"_s}));
}

// The churn charts: opened on the 1st of a month the period is that single day; the day and
// hour charts draw "次数" and "人数" side by side with their values; a period without records
// gives empty charts.
TEST_F(MemberFrequencyReportsTest, FlowAwayChartsCountRecordsAndPeoplePerDayAndHour)
{
    // Adds one churn record of so many people. Date and time are separate columns, and the time is
    // bound on 30 December 1899, day zero of TDateTime, so that nothing but the time of day is
    // left in the value.
    const auto churn = [&](const QString& id, const QDate& d, const QTime& t, int people) {
        store().exec(
            u"INSERT INTO T_FLOWAWAY (F_ID, F_SHOPID, F_DATE, F_TIME, F_AMOUNT) VALUES "
            u"(?, '001', ?, ?, ?)"_s,
            {id,
             storeValue(store().driver(), OleVariant(TDateTime::fromDate(d)),
                        CatalogueFieldType::Date),
             storeValue(store().driver(),
                        OleVariant(TDateTime::fromDateTime(QDateTime(QDate(1899, 12, 30), t))),
                        CatalogueFieldType::Time),
             people});
    };
    churn(u"F1"_s, QDate(2031, 2, 1), QTime(10, 5), 2);
    churn(u"F2"_s, QDate(2031, 2, 1), QTime(10, 40), 3);
    churn(u"F3"_s, QDate(2031, 2, 1), QTime(21, 0), 1);
    // One day before the period; let in, it would add a second point to the day chart.
    churn(u"F4"_s, QDate(2031, 1, 31), QTime(9, 0), 4); // the month before
    const ScopedFixedClock clock(QDateTime(QDate(2031, 2, 1), QTime(23, 0)));
    TFlowAwayReporTForm f;
    f.resize(1366, 768);
    EXPECT_EQ(f.dbdtehStart->date(), QDate(2031, 2, 1));
    EXPECT_EQ(f.dbdtehEnd->date(), QDate(2031, 2, 1));
    ASSERT_EQ(f.dbchtPart->Series().size(), 2);
    EXPECT_EQ(f.dbchtPart->Series()[0].Title, u"次数"_s);
    EXPECT_EQ(f.dbchtPart->Series()[1].Title, u"人数"_s);
    // All three records of 1 February fall into one point.
    ASSERT_EQ(f.dbchtPart->Series()[0].Points.size(), 1);
    // F1, F2 and F3 make 3 records and 2 + 3 + 1 = 6 people.
    EXPECT_EQ(f.dbchtPart->Series()[0].Points[0].Value, Currency(3));
    EXPECT_EQ(f.dbchtPart->Series()[1].Points[0].Value, Currency(6));
    const QList<TChartSeries> hours = f.dbchtPart1->Series();
    // An hour gets a point only if it has records, so 10 and 21 o'clock give two points and not
    // 24.
    ASSERT_EQ(hours[0].Points.size(), 2);
    EXPECT_EQ(hours[0].Points[0].Label, u"10点"_s);
    // 10:05 and 10:40 share the hour 10, which makes 2 records and 2 + 3 = 5 people.
    EXPECT_EQ(hours[0].Points[0].Value, Currency(2));
    EXPECT_EQ(hours[1].Points[0].Value, Currency(5));
    for (QAbstractSeries* s : f.dbchtPart1->chart()->series()) {
        // The cast passes over series of other kinds, so labels are asked for on the bars alone.
        if (auto* bars = qobject_cast<QBarSeries*>(s)) {
            EXPECT_TRUE(bars->isLabelsVisible());
        }
    }
    f.show();
    saveScreenshot(f, u"FlowAwayReporTForm"_s);

    f.dbdtehStart->SetText(u"2032-01-01"_s);
    f.dbdtehEnd->SetText(u"2032-01-31"_s);
    f.bbtnSearch->click();
    // Both series are still there and just have no points, which is why they can be indexed after
    // an empty search.
    EXPECT_TRUE(f.dbchtPart->Series()[0].Points.isEmpty());
    EXPECT_TRUE(f.dbchtPart1->Series()[1].Points.isEmpty());
}
