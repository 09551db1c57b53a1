/*
 * Follows online orders from the server's order tables through TakeOrder into local reservations,
 * technician rows and messages, and on to the confirmation sent to a fake reservation service. The
 * first fixture writes orders by SQL, moves the logic's cursor to one and collects alerts and
 * speech in lists. The order list is a snapshot: a change made by SQL is seen after LoadOrders,
 * which focus() calls. A take saves the reservation first and confirms it afterwards, so a test
 * can make either step fail. The window tests do the same through a form that owns its own logic.
 */
#include "Destine/OnlineDestineCheckFrm.h"
#include "Destine/OnlineDestineCheckLogic.h"

#include "DemoShopWindowTest.h"
#include "FakeDestineService.h"
#include "Screenshot.h"

#include "DateTime.h"
#include "DestineHttpOrder.h"
#include "Exception.h"
#include "grid/DataSetGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace online_destine_check_test {

// Given to both the client and the fake service, so the two sides work with the same value.
const QString kSalt = u"AbCdEfGh12345678"_s;

// The demo shop "001", known to the reservation service as "S01", at 13:00 on 2026-03-10;
// reservations held 30 minutes. Orders arrive as the online channel writes them: straight into
// the server's order tables.
class IntakeTest : public DemoShopWindowTest
{
protected:
    // The base fixture comes first, and the clock, parameters and service address are set before
    // the logic is created, so it starts with them in place.
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2026, 3, 10), QTime(13, 0)));
        // An order for 15:00 is therefore held until 15:30.
        gShopWorkerQueueParameter.DestineDelayMinutes = 30;
        TDestineHttpOrder::Reset();
        TDestineHttpOrder::Configure(QString(), kSalt);
        gShopWorkerQueueParameter.OnlineDestineService2Api = service.base();
        gShopWorkerQueueParameter.OnlineDestineTenantCode = u"S01"_s;
        service.setShopCode(u"S01"_s);
        logic = std::make_unique<TOnlineDestineCheckLogic>();
        logic->Hooks.Alert = [this](const QString& aCaption, const QString& aText) {
            alerts << aCaption + u'|' + aText;
        };
        logic->Hooks.Speak = [this](const QString& aText) { spoken << aText; };
    }
    void TearDown() override
    {
        // The logic goes first: its hooks write to alerts and spoken, which are declared after it
        // and would otherwise be destroyed before it.
        logic.reset();
        TDestineHttpOrder::Reset();
        clock.reset();
        DemoShopWindowTest::TearDown();
    }

    // An order of the online channel: state 1 to take, 5 refunded; its technicians.
    void feed(const QString& uuid, int state, const QStringList& workers,
              const QString& destineID = {})
    {
        // The order number is the uuid with "NO-" in front, so U1 gives NO-U1; the reservation
        // later keeps the number in F_uid and the uuid in its remark. The amount passes through
        // the driver, which decides how money is stored. Without a destineID the column is NULL,
        // as for an order not yet tied to a reservation.
        store().exec(u"INSERT INTO T_DESTINEORDER (uuid, orderNo, dateTime, clientID, clientName, "
                     u"moveTel, payMoney, destineDateTime, state, shopCode, version, destineID) "
                     u"VALUES (?, ?, ?, '', '李先生', '13800001111', ?, ?, ?, 'S01', 3, ?)"_s,
                     {uuid, QString(u"NO-"_s + uuid),
                      QVariant(QDateTime(QDate(2026, 3, 10), QTime(12, 0))),
                      store().driver().moneyValue(Currency(88)),
                      QVariant(QDateTime(QDate(2026, 3, 10), QTime(15, 0))), state,
                      destineID.isEmpty() ? QVariant() : QVariant(destineID)});
        // An empty list leaves the order without technicians, one of the refused cases.
        for (const QString& w : workers)
            store().exec(u"INSERT INTO T_DESTINEORDERWORKER (uuid, workerId, goodsId) VALUES "
                         u"(?, ?, 'G01')"_s,
                         {uuid, w});
    }
    // Gives -1 when the query returns no row, so a missing row is not mistaken for a count of 0.
    int count(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Joins the cells of a row with '|' in the order selected, so a test can pick them apart again
    // with section(); a NULL becomes an empty cell.
    QStringList rows(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // Compares the end of the path, so the service's prefix need not be given.
    int calls(const char* suffix)
    {
        int n = 0;
        for (const auto& r : service.requests())
            n += r.path.endsWith(suffix) ? 1 : 0;
        return n;
    }
    // Loads the orders and puts the cursor on one.
    void focus(const QString& uuid)
    {
        // Loading again brings in what a test has just changed by SQL. TakeOrder works on the row
        // the cursor stands on, so this goes before it. A failed ASSERT leaves only this helper.
        logic->LoadOrders();
        ASSERT_TRUE(logic->cdsMain.Locate(u"uuid"_s, OleVariant(uuid)));
    }

    std::unique_ptr<ScopedFixedClock> clock;
    FakeDestineService service{kSalt};
    std::unique_ptr<TOnlineDestineCheckLogic> logic;
    QStringList alerts, spoken;
};

} // namespace online_destine_check_test

using online_destine_check_test::IntakeTest;

TEST_F(IntakeTest, ANewOrderBecomesOneReservationWithItsTechnicianAndMessageThenIsConfirmed)
{
    feed(u"U1"_s, 1, {u"A001"_s});
    // Without this tick nothing would be spoken, and without the upload switch below no log row
    // would be written.
    logic->FIsAwokeVoice = true;
    gSystemParameter.IsDataUpLoad = true;
    focus(u"U1"_s);
    EXPECT_EQ(logic->OrderLabel(), u"待接单:1"_s);
    ASSERT_TRUE(logic->TakeOrder());

    const QStringList stored =
        rows(u"SELECT F_ID, F_NAME, F_STATE, F_SURETEL, F_uid, F_SOURCE, F_REMARK, F_GOODSID, "
             u"F_AMOUNT, F_STARTDATETIME, F_ENDDATETIME FROM T_DESTINE"_s);
    ASSERT_EQ(stored.size(), 1);
    const QString id = stored[0].section(u'|', 0, 0);
    // Cells 1 to 8 run from F_NAME to F_AMOUNT. They show the order number in F_uid and the uuid
    // in the remark.
    EXPECT_EQ(stored[0].section(u'|', 1, 8),
              u"李先生|正常|13800001111|NO-U1|3|线上预约接单:U1|G01|1"_s);
    EXPECT_EQ(QDateTime::fromString(stored[0].section(u'|', 10, 10), Qt::ISODate).time(),
              QTime(15, 30));
    // Both sides are in the driver's stored form, so the check holds whichever form that is.
    EXPECT_EQ(count(u"SELECT F_payMoney FROM T_DESTINE"_s),
              store().driver().moneyValue(Currency(88)).toInt());
    EXPECT_EQ(rows(u"SELECT F_WORKERID FROM T_DESTINEWORKER WHERE F_DESTINEID = ?"_s, {id}),
              QStringList{u"A001"_s});
    EXPECT_EQ(rows(u"SELECT F_WORKERID, F_MESSAGE, F_REMARK FROM T_SMARTMESSAGE WHERE "
                   u"F_CORRELATIONID = ?"_s,
                   {id}),
              QStringList{u"A001|您在时间[15点00分]有预约.|线上预约"_s});
    // The confirmation carries the id of the local reservation, which therefore has to exist
    // before the call is made.
    const auto taking = service.requests().last();
    EXPECT_TRUE(taking.path.endsWith("/order/taking"));
    EXPECT_EQ(taking.json.value(u"destineId"_s).toString(), id);
    EXPECT_EQ(taking.json.value(u"orderNo"_s).toString(), u"NO-U1"_s);
    EXPECT_EQ(alerts, QStringList{u"线上预约|接单成功"_s});
    EXPECT_EQ(spoken, QStringList{u"接单成功"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_OPERATION = '线上预约接单' "
                    u"AND F_REMARK LIKE '%订单:NO-U1 首次调用接单接口%'"_s),
              1);
}

TEST_F(IntakeTest, AFailedConfirmationKeepsTheReservationAndTheNextTakeOnlyConfirmsIt)
{
    feed(u"U1"_s, 1, {u"A001"_s});
    // The service fails after the local save, so the take reports false and raises no alert, but
    // the reservation stays.
    service.answer("/destine-service2/api/order/taking", 500);
    focus(u"U1"_s);
    EXPECT_FALSE(logic->TakeOrder());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DESTINE"_s), 1);
    EXPECT_TRUE(alerts.isEmpty());

    service.clear("/destine-service2/api/order/taking");
    // Switched on only now, so the log row checked below comes from the second take, which is
    // worded as a repeated call.
    gSystemParameter.IsDataUpLoad = true;
    focus(u"U1"_s);
    EXPECT_TRUE(logic->TakeOrder());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DESTINE"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DESTINEWORKER"_s), 1);
    // Two confirmations against one reservation: the second take found the stored one and repeated
    // only the call.
    EXPECT_EQ(calls("/order/taking"), 2);
    EXPECT_EQ(alerts, QStringList{u"线上预约|接单成功"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_OPERATION = '线上预约接单' "
                    u"AND F_REMARK LIKE '%再次调用接单接口%'"_s),
              1);
}

// These refusals come as exceptions, not as a false result, and happen before anything is stored
// or sent.
TEST_F(IntakeTest, AnOrderWithoutOneNamedTechnicianIsRefusedAndNothingIsSaved)
{
    struct Case
    {
        QStringList workers;
        QString error;
    } const cases[] = {
        {{}, u"线上预约单不包含员工, 接单失败!"_s},
        {{u" "_s}, u"线上预约单工号为空, 接单失败!"_s},
        {{u"A001"_s, u"A002"_s}, u"线上预约单暂不能多员工预约, 接单失败!"_s},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Refused orders stay in the table, so each case gets its own uuid and focus() cannot land
        // on an earlier one.
        const QString uuid = u"U%1"_s.arg(++n);
        SCOPED_TRACE(uuid.toStdString());
        feed(uuid, 1, c.workers);
        focus(uuid);
        try {
            logic->TakeOrder();
            // Not fatal, so the remaining cases still run when one order is wrongly taken.
            ADD_FAILURE() << "taken";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), c.error);
        }
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DESTINE"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SMARTMESSAGE"_s), 0);
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(IntakeTest, ARefusedSaveConfirmsNothingAndLeavesTheOrderListed)
{
    feed(u"U1"_s, 1, {u"A001"_s});
    // The order's number is held by a reservation the station cannot see: the server refuses.
    store().exec(u"INSERT INTO KIV_DESTINEUID (F_SHOPID, F_UID, F_DESTINEID) VALUES "
                 u"('001', 'NO-U1', 'GONE')"_s);
    focus(u"U1"_s);
    // Here the server turns down the save itself: the result is false with an error box, no
    // confirmation goes out, and the order can be tried again.
    EXPECT_FALSE(logic->TakeOrder());
    EXPECT_TRUE(boxes.lastText().startsWith(u"有错误产生，请检查！"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DESTINE"_s), 0);
    EXPECT_EQ(calls("/order/taking"), 0);
    EXPECT_EQ(logic->cdsMain.RecordCount(), 1);
}

TEST_F(IntakeTest, ASecondStationFindsTheOrderTakenAndOnlyConfirmsIt)
{
    feed(u"U1"_s, 1, {u"A001"_s});
    TOnlineDestineCheckLogic other;
    other.Hooks.Alert = [](const QString&, const QString&) {};
    // Loaded before the first station takes the order, so this list is out of date when its own
    // turn comes. TakeOrder must notice the stored reservation by itself and add neither a second
    // one nor a second message.
    other.LoadOrders();
    focus(u"U1"_s);
    ASSERT_TRUE(logic->TakeOrder());
    ASSERT_TRUE(other.cdsMain.Locate(u"uuid"_s, OleVariant(u"U1"_s)));
    EXPECT_TRUE(other.TakeOrder());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DESTINE"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SMARTMESSAGE"_s), 1);
}

// A refund is carried out only when the order's destineID names the local reservation. With
// another id it throws, and the service is not told of a refund.
TEST_F(IntakeTest, RefundsCancelOnlyTheMatchingOpenReservation)
{
    // Taken first, then refunded by the guest.
    feed(u"U1"_s, 1, {u"A001"_s});
    focus(u"U1"_s);
    ASSERT_TRUE(logic->TakeOrder());
    const QString id = rows(u"SELECT F_ID FROM T_DESTINE"_s).value(0);
    // Drops the alert of the take, so the last check sees only the one for the refund.
    alerts.clear();

    store().exec(u"UPDATE T_DESTINEORDER SET state = 5, destineID = 'OTHER' WHERE uuid = 'U1'"_s);
    focus(u"U1"_s);
    try {
        logic->TakeOrder();
        ADD_FAILURE() << "refunded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), u"线上线下预约记录不一致, 请检查!"_s);
    }
    EXPECT_EQ(calls("/order/confirm/refund"), 0);

    store().exec(u"UPDATE T_DESTINEORDER SET destineID = ? WHERE uuid = 'U1'"_s, {id});
    focus(u"U1"_s);
    EXPECT_TRUE(logic->TakeOrder());
    EXPECT_EQ(calls("/order/confirm/refund"), 1);
    EXPECT_EQ(rows(u"SELECT F_STATE FROM T_DESTINE"_s), QStringList{u"取消"_s});
    EXPECT_EQ(alerts, QStringList{u"线上预约|退款处理成功"_s});
}

// Both refusals show a box and return false, unlike the mismatched id above, which throws.
TEST_F(IntakeTest, ARefundWithoutAnOpenLocalReservationIsNotTaken)
{
    // Refunded before the shop took it.
    feed(u"U1"_s, 5, {u"A001"_s});
    focus(u"U1"_s);
    EXPECT_FALSE(logic->TakeOrder());
    EXPECT_TRUE(boxes.lastText().contains(u"本店没有对应的预约记录"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DESTINE"_s), 0);
    EXPECT_TRUE(service.requests().isEmpty());

    // Refunded after the guest came: the bill is the cashier's.
    feed(u"U2"_s, 1, {u"A001"_s});
    focus(u"U2"_s);
    ASSERT_TRUE(logic->TakeOrder());
    // U1 left no reservation behind, so the only row is that of U2.
    const QString id = rows(u"SELECT F_ID FROM T_DESTINE"_s).value(0);
    // A finished reservation with a receipt is no longer open, so the refund is refused even
    // though the ids match.
    store().exec(u"UPDATE T_DESTINE SET F_STATE = '完成', F_RECEIVEID = 'R1'"_s);
    store().exec(u"UPDATE T_DESTINEORDER SET state = 5, destineID = ? WHERE uuid = 'U2'"_s, {id});
    focus(u"U2"_s);
    EXPECT_FALSE(logic->TakeOrder());
    EXPECT_TRUE(boxes.lastText().contains(u"不能退款"_s));
    EXPECT_EQ(calls("/order/confirm/refund"), 0);
}

TEST_F(IntakeTest, AutomaticTakingSkipsAnOrderItWasRefusedForAndTakesTheNext)
{
    feed(u"U1"_s, 1, {u"A001"_s, u"A002"_s});
    // Placed at 11:00 instead of 12:00, so U1 is the older order and is tried first.
    store().exec(u"UPDATE T_DESTINEORDER SET dateTime = ? WHERE uuid = 'U1'"_s,
                 {QVariant(QDateTime(QDate(2026, 3, 10), QTime(11, 0)))});
    feed(u"U2"_s, 1, {u"A001"_s});
    logic->FIsAutoReceive = true;
    logic->LoadOrders();
    // Two technicians are refused by exception in automatic taking as well. U1 is still listed
    // after the reload, but the logic remembers the refusal and goes on to U2.
    EXPECT_THROW(logic->AutoTakeOrder(), Exception);
    logic->LoadOrders();
    EXPECT_TRUE(logic->AutoTakeOrder());
    EXPECT_EQ(rows(u"SELECT F_uid FROM T_DESTINE"_s), QStringList{u"NO-U2"_s});
    // The service marks the order taken.
    store().exec(u"UPDATE T_DESTINEORDER SET state = 2 WHERE uuid = 'U2'"_s);
    logic->LoadOrders();
    EXPECT_FALSE(logic->AutoTakeOrder());
}

TEST_F(IntakeTest, SearchShowsThePageHoldingTheOrderNumberOrTelephone)
{
    feed(u"U1"_s, 1, {u"A001"_s});
    focus(u"U1"_s);
    ASSERT_TRUE(logic->TakeOrder());
    logic->LoadNeedHandle();
    logic->LoadCompleted();
    EXPECT_EQ(logic->NeedHandleLabel(), u"待处理:1"_s);
    EXPECT_EQ(logic->SearchDestine(u"NO-U1"_s), 1);
    EXPECT_EQ(logic->SearchDestine(u"13800001111"_s), 1);
    // The quotes are matched as plain text, so this finds no row instead of every row, and the
    // list is filtered down to nothing.
    EXPECT_EQ(logic->SearchDestine(u"x' or '1'='1"_s), 0);
    EXPECT_EQ(logic->cdsNeedHandle.RecordCount(), 0);
    // An empty search also gives 0, but it lifts the filter and the row is back; the result alone
    // does not tell the two apart.
    EXPECT_EQ(logic->SearchDestine(QString()), 0);
    EXPECT_EQ(logic->cdsNeedHandle.RecordCount(), 1);
}

namespace online_destine_check_test {

// Adds waiting for a form's poll. The logic made in the base SetUp exists here too but is not the
// form's, so hooks have to be set through form.logic().
class IntakeWindowTest : public IntakeTest
{
protected:
    void poll(TOnlineDestineCheckForm& aForm)
    {
        // Starts the poll, which ends later, and waits up to 250 times 20 ms, about 5 seconds. The
        // last processEvents handles what is still queued, so the labels can be read afterwards.
        aForm.Timer1Timer();
        for (int i = 0; i < 250 && aForm.IsPolling(); ++i)
            QTest::qWait(20);
        ASSERT_FALSE(aForm.IsPolling());
        QCoreApplication::processEvents();
    }
};

} // namespace online_destine_check_test

using online_destine_check_test::IntakeWindowTest;

TEST_F(IntakeWindowTest, ThePollCountsTheListsAndTheOrderButtonTakesTheFocusedOrder)
{
    feed(u"U1"_s, 1, {u"A001"_s});
    feed(u"U2"_s, 1, {u"A001"_s});
    TOnlineDestineCheckForm form;
    form.logic().Hooks.Alert = [this](const QString& aCaption, const QString& aText) {
        alerts << aCaption + u'|' + aText;
    };
    // Starts folded to a small size; a click on a label unfolds the window and turns to that
    // label's page.
    EXPECT_EQ(form.size(), QSize(225, 90));
    poll(form);
    auto* label1 = form.findChild<QLabel*>(u"Label1"_s);
    ASSERT_TRUE(label1);
    EXPECT_EQ(label1->text(), u"待接单:2"_s);
    auto* pages = form.findChild<QTabWidget*>(u"pgcMain"_s);
    EXPECT_EQ(pages->tabText(0), u"待接单(2)"_s);

    QTest::mouseClick(label1, Qt::LeftButton);
    EXPECT_EQ(form.size(), QSize(1088, 624));
    EXPECT_EQ(pages->currentIndex(), 0);
    form.resize(1366, 768);
    saveScreenshot(form, u"OnlineDestineCheckForm"_s);

    auto* grid = form.findChild<TDataSetGrid*>(u"tsOrderGrid"_s);
    ASSERT_TRUE(grid);
    TDataSetModel* m = grid->model();
    // Looks the order up by its number in column 0 rather than trusting the sort order; -1 means
    // it is not in the grid.
    int row = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->cellText(r, 0) == u"NO-U2"_s)
            row = r;
    ASSERT_GE(row, 0);
    // Choosing the grid row moves the cursor the button works on, so U2 is taken although U1 is
    // waiting too.
    grid->view()->setCurrentIndex(m->index(row, 0));
    form.findChild<QPushButton*>(u"tsOrderAction"_s)->click();
    EXPECT_EQ(rows(u"SELECT F_uid FROM T_DESTINE"_s), QStringList{u"NO-U2"_s});
    EXPECT_EQ(alerts, QStringList{u"线上预约|接单成功"_s});
    // Stands in for the service marking the order taken; the next poll then moves the count from 2
    // waiting to 1 waiting and 1 to handle.
    store().exec(u"UPDATE T_DESTINEORDER SET state = 2 WHERE uuid = 'U2'"_s);
    poll(form);
    EXPECT_EQ(label1->text(), u"待接单:1"_s);
    EXPECT_EQ(form.findChild<QLabel*>(u"Label3"_s)->text(), u"待处理:1"_s);
}

TEST_F(IntakeWindowTest, AClosedShopClearsAutomaticTakingAndTheTicksComeBackNextTime)
{
    {
        // The block destroys this form before the next one is made, so the second can only know
        // the ticks from what was kept.
        TOnlineDestineCheckForm form;
        form.findChild<QCheckBox*>(u"cbVoice"_s)->setChecked(true);
        auto* autoReceive = form.findChild<QCheckBox*>(u"cbAutoReceive"_s);
        autoReceive->setChecked(true);
        EXPECT_TRUE(form.logic().FIsAutoReceive);
        // From here the service reports the shop closed, and the next poll takes back the
        // automatic tick in both the box and the logic.
        service.setClosed(1);
        poll(form);
        EXPECT_FALSE(autoReceive->isChecked());
        EXPECT_FALSE(form.logic().FIsAutoReceive);
        EXPECT_EQ(form.findChild<QCheckBox*>(u"cbShopState"_s)->text(), u"店铺打烊了"_s);
    }
    // This form is not polled, so its cleared automatic taking comes from the kept setting and not
    // from a new answer of the service.
    TOnlineDestineCheckForm again;
    EXPECT_TRUE(again.findChild<QCheckBox*>(u"cbVoice"_s)->isChecked());
    EXPECT_TRUE(again.logic().FIsAwokeVoice);
    EXPECT_FALSE(again.logic().FIsAutoReceive);
}
