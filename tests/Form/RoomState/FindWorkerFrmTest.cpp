/*
 * Exercises the technician search window, the card printing window and the watch over growing
 * waits, on the shop that TechnicianShopTest sets up. The database tests write rows with SQL and
 * then call loadBoard, so that logic.cdsVConsumeStateTmp, which they hand to the windows, reflects
 * them. The leave text, the line filter and the waiting watch are tested on data sets built in
 * memory or on plain strings. Expected times depend on the fixture's fixed clock, and printer
 * lists and parameters are globals shared between tests.
 */
#include "TechnicianShopFixture.h"

#include "RoomState/FindWorkerFrm.h"
#include "RoomState/PrintSatisfyCardFrm.h"
#include "RoomState/WaitingTimeOutFrm.h"

#include "Screenshot.h"
#include "datamodules/BaseDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/BaseInfoRuleClient.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

class FindWorkerFormTest : public TechnicianShopTest
{
protected:
    void SetUp() override
    {
        // The base has to run first: the statements below need its database and data modules.
        TechnicianShopTest::SetUp();
        // "95" is a recommending headship: its lines are not the technician's own work.
        exec(u"INSERT INTO T_HEADSHIP (F_ID, F_NAME, F_ISQUEUE, F_TYPE, F_ORDERINDEX, "
             u"F_AVAILABLE) VALUES ('95', '推荐', 0, 1, 95, 1)"_s);
        // Loaded after the INSERT, otherwise the client-side headships would lack '95' and its
        // lines could not be told apart.
        BaseDSSM->cdsT_HEADSHIP->SetData(TBaseInfoRuleClient().GetAll(2, true, false));
        CdsDSSM->cdsWorker->SetData(TWorkerRuleClient().GetAllNatural(true));
    }
    // Adds a leave of four hours from aBegin, so one begun at 13:00 is shown as ending at 17:00.
    void leave(int aId, const QString& aWorker, const QDateTime& aBegin, const QString& aReason)
    {
        exec(u"INSERT INTO T_LEAVE (F_AUTOID, F_WORKERID, F_SHOPID, F_BEGINTIME, F_ENDTIME, "
             u"F_DAYCOUNT, F_STATE, F_ISLEAVE, F_REASON) VALUES (?, ?, ?, ?, ?, 1, '请假', 1, ?)"_s,
             {aId, aWorker, kShop, aBegin, aBegin.addSecs(4 * 3600), aReason});
    }
    // Reads the cells through the grid's model, so the result holds the rows left after the form's
    // filtering, in display order.
    QStringList shownLines(TDataSetGrid& aGrid, int aColumn = 0)
    {
        QStringList out;
        for (int r = 0; r < aGrid.model()->rowCount(); ++r)
            out << aGrid.model()->cellText(r, aColumn);
        return out;
    }
};

} // namespace

// The current time is passed in as an argument, so this test needs neither a clock nor a database.
TEST(FindWorkerLogicTest, OnlyABegunLeaveIsShownWithItsReasonAndPeriod)
{
    TClientDataSet leaves;
    leaves.AddFieldDef(u"F_BEGINTIME"_s, ftDateTime);
    leaves.AddFieldDef(u"F_ENDTIME"_s, ftDateTime);
    leaves.AddFieldDef(u"F_REASON"_s, ftWideString, 50);
    // The fields must be defined before this call, which creates the set from them and opens it
    // for AppendRecord.
    leaves.CreateDataSet();
    const QDateTime now(QDate(2026, 12, 17), QTime(14, 0));
    const auto add = [&leaves](const QDateTime& aBegin, const QString& aReason) {
        leaves.AppendRecord({OleVariant(TDateTime::fromDateTime(aBegin)),
                             OleVariant(TDateTime::fromDateTime(aBegin.addSecs(7200))),
                             OleVariant(aReason)});
    };
    // Begins at 15:00 while now is 14:00.
    add(now.addSecs(3600), u"看病"_s);
    EXPECT_EQ(TFindWorkerLogic::LeaveText(leaves, u"931"_s, now), QString()) << "not begun yet";
    // Begun at 13:00 and lasting 7200 seconds, hence 15:00 as its end. The later leave is still in
    // the set, so the text must pick this row and pass over the other.
    add(now.addSecs(-3600), QString());
    EXPECT_EQ(TFindWorkerLogic::LeaveText(leaves, u"931"_s, now),
              u"931已请假,时间:12-17 13:00~12-17 15:00"_s)
        << "no reason, no \",原因:\"";
    // The headships arrive as a list already in quotes and are placed between the brackets as they
    // are. With an empty list the whole clause is dropped, as the next expectation shows, since
    // "in()" would have nothing to compare with.
    EXPECT_EQ(TFindWorkerLogic::LinesFilter(u"X931"_s, u"'95'"_s),
              u"F_WORKERID = 'X931' and not F_HEADSHIPID in('95')"_s);
    EXPECT_EQ(TFindWorkerLogic::LinesFilter(u"X931"_s, QString()), u"F_WORKERID = 'X931'"_s);
}

TEST_F(FindWorkerFormTest, ASearchShowsLeaveShiftLinesAndReservationsThenClearsTheInput)
{
    clockOn(u"C1"_s, u"R1"_s, u"X931"_s);
    clockOn(u"C2"_s, u"R2"_s, u"X931"_s);
    // WC2 is the technician's line that belongs to C2. It is changed before loadBoard so that the
    // loaded data carries the new headship.
    exec(u"UPDATE T_CONSUMEWORKER SET F_HEADSHIPID = '95' WHERE F_ID = 'WC2'"_s);
    loadBoard();
    leave(1, u"X931"_s, Clock::currentDateTime().addSecs(-3600), u"病假"_s);
    // Not begun yet, so its reason must not turn up in the leave label.
    leave(2, u"X931"_s, Clock::currentDateTime().addSecs(3600), u"later"_s);
    exec(u"INSERT INTO T_DESTINE (F_ID, F_NAME, F_DATETIME, F_USERID, F_STATE, F_SHOPID, "
         u"F_ROOMID, F_STARTDATETIME, F_ENDDATETIME, F_ISCHECKED, F_TELEPHONE) VALUES "
         u"('D1', '王先生', ?, 'admin', '正常', ?, 'RM1', ?, ?, 0, '13900000000')"_s,
         {Clock::currentDateTime(), kShop, Clock::currentDateTime().addSecs(7200),
          Clock::currentDateTime().addSecs(10800)});
    // Ties the reservation to the technician; this row is what links D1 to X931 in the reservation
    // grid.
    exec(u"INSERT INTO T_DESTINEWORKER (F_ID, F_DESTINEID, F_WORKERID) VALUES "
         u"('DW1', 'D1', 'X931')"_s);
    gShopWorkerQueueParameter.IsUserWorkerQueueTime = false;
    // The end lies before the start on the clock: the business day runs past midnight.
    gSystemParameter.BusinessStartTime = u"08:00:00"_s;
    gSystemParameter.BusinessEndTime = u"02:00:00"_s;

    TFindWorkerForm form;
    form.ShopId = [] { return kShop; };
    form.SetConsumeStateHint(logic.cdsVConsumeStateTmp);
    form.resize(900, 560);
    // Shown before the search because a child widget reports isVisible only while its window is
    // visible.
    form.show();
    // The blanks around the number must be trimmed, as the label checked next shows plain "931".
    form.edtWorkerID->setText(u" 931 "_s);
    form.Search();
    EXPECT_EQ(form.lblWorkerID->text(), u"931"_s);
    EXPECT_EQ(form.lblName->text(), u"技师931"_s);
    EXPECT_EQ(form.lblTelephone->text(), u"1380000931"_s);
    EXPECT_EQ(form.lblState->text(), u"上钟"_s);
    EXPECT_TRUE(form.lblLeaveInfo->isVisible());
    EXPECT_EQ(form.lblLeaveInfo->text(), u"931已请假,原因:病假,时间:12-17 13:00~12-17 17:00"_s);
    EXPECT_EQ(shownLines(*form.grdConsume), QStringList{u"931"_s})
        << "the line of the recommending headship is left out";
    EXPECT_EQ(form.grdDestine->model()->rowCount(), 1);
    EXPECT_EQ(form.edtWorkerID->text(), QString());
    // A widget has focus only in the active window, and not every test environment activates one,
    // so an inactive window is accepted too.
    EXPECT_TRUE(form.edtWorkerID->hasFocus() || !form.isActiveWindow());
    saveScreenshot(form, u"FindWorkerForm"_s);

    // An unknown number only says so; what was shown stays.
    form.edtWorkerID->setText(u"999"_s);
    form.Search();
    EXPECT_EQ(boxes.lastText(), u"输入的工号无效"_s);
    EXPECT_EQ(form.lblName->text(), u"技师931"_s);
    EXPECT_EQ(form.edtWorkerID->text(), QString());
    // Without a queue row the shift and state stay empty.
    exec(u"DELETE FROM T_WORKERQUEUE WHERE F_WORKERID = 'X932'"_s);
    form.edtWorkerID->setText(u"932"_s);
    form.Search();
    EXPECT_EQ(form.lblName->text(), u"技师932"_s);
    EXPECT_EQ(form.lblState->text(), QString());
    EXPECT_FALSE(form.lblLeaveInfo->isVisible());
    // An empty search clears the technician.
    form.Search();
    // The previous search had emptied the input, so this one ran without a number.
    EXPECT_EQ(form.lblName->text(), QString());
    EXPECT_EQ(form.grdConsume->model()->rowCount(), 0);
}

// The board hands the job number (not the archive number) to the card window.
TEST_F(FindWorkerFormTest, ACardPrintsTheCurrentLineOfTheTechnicianOnly)
{
    // The card type is assigned printer "3", which must exist in the printer list. Both lists are
    // global and are cleared at the end of the test.
    gPrinterList.load({{u"3"_s, u"默认"_s}});
    gPrinterSetUpList.load({{u"满意卡"_s, {}, {}, {}, u"3"_s, 1}});
    clockOn(u"C1"_s, u"R1"_s, u"X931"_s);
    clockOn(u"C2"_s, u"R2"_s, u"X934"_s);
    // This flag makes the card say "点钟"; the state "0" is worded "排钟", as checked at the end.
    exec(u"UPDATE T_CONSUMEWORKER SET F_ISNAMED = 1 WHERE F_ID = 'WC1'"_s);
    loadBoard();
    TPrintSatisfyCardForm form;
    form.SetPrintData(u"X931"_s, logic.cdsVConsumeStateTmp.Data());
    form.btnPrintClick();
    EXPECT_TRUE(relayed(KivServiceCommandSatisfy).isEmpty()) << "the archive number matches none";
    form.SetPrintData(u"931"_s, logic.cdsVConsumeStateTmp.Data());
    ASSERT_EQ(form.cxGrid1->model()->rowCount(), 1);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"PrintSatisfyCardForm"_s);
    EXPECT_TRUE(form.cxGrid1->view()->hasFocus());
    // Two clicks must give two cards: printing again is allowed.
    form.btnPrintClick();
    form.btnPrintClick();
    const QList<TKivServiceData> cards = relayed(KivServiceCommandSatisfy);
    ASSERT_EQ(cards.size(), 2);
    // The relayed content is encoded, so the card is decoded before its fields are compared.
    const TSatisfyCard card = TKivService::DecSatisfyCard(cards[0].Content);
    EXPECT_EQ(card.WorkerID, u"931"_s);
    EXPECT_EQ(card.ConsumeWorkerID, u"WC1"_s);
    EXPECT_EQ(card.RoomName, u"8801"_s);
    EXPECT_EQ(card.HandBrandID, u"A12"_s);
    EXPECT_EQ(card.StatisticState, u"点钟"_s);
    // A placeholder's line prints nothing.
    exec(u"UPDATE T_CONSUMEWORKER SET F_WORKERID = '男' WHERE F_ID = 'WC2'"_s);
    // The form works on the data handed over by SetPrintData, so a changed row reaches it only
    // after a reload and another handover.
    loadBoard();
    form.SetPrintData(u"男"_s, logic.cdsVConsumeStateTmp.Data());
    ASSERT_EQ(form.cxGrid1->model()->rowCount(), 1);
    form.btnPrintClick();
    // The relayed cards add up over the test, so still 2 means that this click sent none.
    EXPECT_EQ(relayed(KivServiceCommandSatisfy).size(), 2);
    EXPECT_EQ(TPrintSatisfyCardForm::StatisticsState(u"0"_s), u"排钟"_s);
    gPrinterList.clear();
    gPrinterSetUpList.clear();
}

// The check the board runs after each load: the window shows only the grown items.
TEST_F(FindWorkerFormTest, TheWaitingWatchShowsTheItemsWhoseWaitGrew)
{
    gShopWorkerQueueParameter.RemindPriorQueueWorkerMinute = 10;
    TClientDataSet list;
    list.AddFieldDef(u"F_CONSUMEWORKERID"_s, ftWideString, 20);
    list.AddFieldDef(u"F_PRIORCOSTTIME"_s, ftFloat);
    list.AddFieldDef(u"F_GOODSID"_s, ftWideString, 20);
    list.AddFieldDef(u"F_ROOMSHOWID"_s, ftWideString, 20);
    list.AddFieldDef(u"F_WORKERID"_s, ftWideString, 20);
    list.AddFieldDef(u"F_ENTERDATETIME"_s, ftDateTime);
    list.CreateDataSet();
    // Updates the item if its id is already listed, otherwise appends it. The waiting time is set
    // on both paths, while the remaining fields keep their first values.
    const auto estimate = [&list](const QString& aId, int aMinutes) {
        if (list.Locate(u"F_CONSUMEWORKERID"_s, OleVariant(aId))) {
            list.Edit();
        } else {
            list.Append();
            list.FieldByName(u"F_CONSUMEWORKERID")->SetAsString(aId);
            list.FieldByName(u"F_GOODSID")->SetAsString(u"0003"_s);
            list.FieldByName(u"F_ROOMSHOWID")->SetAsString(u"8801"_s);
            list.FieldByName(u"F_WORKERID")->SetAsString(u"女"_s);
            list.FieldByName(u"F_ENTERDATETIME")->SetAsDateTime(Clock::now());
        }
        list.FieldByName(u"F_PRIORCOSTTIME")->SetAsFloat(aMinutes);
        list.Post();
    };
    int shown = 0;
    // Stands in for opening the window: it counts the calls and checks the form it is given, which
    // must hold a single row.
    const auto show = [&shown](TWaitingTimeOutForm& f) {
        ++shown;
        EXPECT_EQ(f.cxGrid1->model()->rowCount(), 1);
        EXPECT_EQ(f.cxGrid1->model()->cellText(0, 6), u"12"_s);
        f.resize(800, 300);
        f.show();
        saveScreenshot(f, u"WaitingTimeOutForm"_s);
    };
    estimate(u"W1"_s, 5);
    estimate(u"W2"_s, 30);
    // The first run has nothing earlier to compare with, so no window opens, even though W2's 30
    // minutes exceed the limit of 10.
    CheckWaitingTimeOut(list, nullptr, show);
    EXPECT_EQ(shown, 0);
    // Taken while the old clock is still in force, so it is exactly three minutes after the first
    // run.
    const QDateTime later = Clock::currentDateTime().addSecs(180);
    // Released first on purpose: a plain assignment would build the new clock before destroying
    // the old one, and the two would overlap.
    clock.reset();
    clock = std::make_unique<ScopedFixedClock>(later);
    // W1 rises from 5 to 20 minutes and is reported; W2 falls from 30 to 25 and must stay out,
    // though it is the longer wait.
    estimate(u"W1"_s, 20);
    estimate(u"W2"_s, 25);
    CheckWaitingTimeOut(list, nullptr, show);
    EXPECT_EQ(shown, 1);
    // A closed list empties the shared snapshot.
    TClientDataSet closed;
    CheckWaitingTimeOut(closed, nullptr, show);
    // The filter is lifted so that the count covers the whole snapshot and not just the rows a
    // filter lets through.
    WaitingTimeOutSnapshot().SetFiltered(false);
    EXPECT_EQ(WaitingTimeOutSnapshot().RecordCount(), 0);
}
