/*
 * Runs the open-bill browser and the lock query window against a test server with a small demo
 * shop. The fixture writes bills straight into the database, opens the browser, waits for its
 * background load and then drives it as a cashier would; message boxes, questions and checkout
 * calls are recorded instead of shown. A test checks both what the grids display and what the
 * tables hold afterwards. Rights and shop parameters are globals, so the fixture restores or
 * clears them. Rows and parameters a load depends on must be set before open() or reload().
 */
#include "Receive/ReceiveBrowseFrm.h"
#include "Receive/ReceiveDeleteLogic.h"
#include "Receive/ReceiveTimingLockingFrm.h"

#include "CashPro/CashProFrm.h"
#include "CheckoutGateway.h"
#include "OrderEntryGateway.h"
#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "Currency.h"
#include "DateTime.h"
#include "InputBox.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/RoomRuleClient.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Keeps the event loop running while it polls, since the browser's background load reports back
// through events. The condition is asked once more after the loop, so one that comes true during
// the last wait still counts; false means the time ran out.
bool rbfWait(const std::function<bool()>& done, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QTest::qWait(5);
    return done();
}

// Counts the loads the browser starts (their START messages).
class RbfCountingBrowser : public TReceiveBrowseForm
{
public:
    using TReceiveBrowseForm::TReceiveBrowseForm;
    // The load made by open() counts too, so a test sets this to zero before measuring.
    int starts = 0;

protected:
    // Counts first and then hands the message on. Without the call to the base class the browser
    // would not handle its own load messages.
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override
    {
        if (aId == ReceiveBrowseMsg::Start)
            ++starts;
        TReceiveBrowseForm::OmniEventMonitorTaskMessage(aTask, aId, aValue);
    }
};

// The browser over the demo shop with three open bills: R1 in room 0010001 with one started
// line, R2 on a hand tag only with one unstarted default queue line, R3 in room 0010002.
class ReceiveBrowseFrmTest : public ::testing::Test
{
protected:
    // The pool and the data modules come first, because the shared datasets are filled through
    // them. The parameter records are copied before they are changed, so TearDown can put them
    // back.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopID = u"001"_s;
        gShopList = u"'001'"_s;
        gUserName = u"admin"_s;
        // One character stands for one right. With '6' throughout, the rights are granted; a test
        // takes one away by writing '0' at its position.
        gPopedomValue = QString(400, u'6');
        gShopWorkerQueueParameter.EnableNewCheckout = true;
        // Line C2 is for item 0001 and so counts as a default queue line; C1, for item 0003, does
        // not.
        gShopWorkerQueueParameter.DefaultQueueGoodsId = u"0001,0002"_s;
        gSystemParameter.BusinessStartTime = u"09:00:00"_s;
        gSystemParameter.BusinessEndTime = u"02:00:00"_s;
        // The function captures this fixture, so TearDown must clear it before the fixture is
        // gone.
        windowServices().programFolder = [this] { return dir.path(); };
        TRoomRuleClient rooms;
        CdsDSSM->cdsRoom->SetData(rooms.GetByShopID(u"001"_s));
        CdsDSSM->cdsVGoods->SetData(TGoodsRuleClient().GetVAll(true, false));
        bill(u"R1"_s, u"0010001"_s);
        line(u"C1"_s, u"R1"_s, u"0003"_s, true);
        bill(u"R2"_s, QString(), u"00100002"_s);
        line(u"C2"_s, u"R2"_s, u"0001"_s, false);
        bill(u"R3"_s, u"0010002"_s);
    }
    // Windows go first, while the modules they read from still exist, and the pool goes last,
    // after the modules. A test that opened no browser leaves the pointer null, and deleting null
    // does nothing.
    void TearDown() override
    {
        delete browser.data();
        delete CashProForm;
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gShopList.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }

    Store& store() { return server.server().store(); }
    // Gives an amount in the form the database driver stores. The parse result is used unchecked,
    // so pass only well-formed amounts.
    QVariant money(const char* amount)
    {
        return store().driver().moneyValue(*Currency::parse(QString::fromLatin1(amount)));
    }
    // Adds an unsettled bill opened ten minutes ago, for three guests of whom one is male. An
    // empty room or tag is stored as NULL, not as an empty text, which is how R2 comes to have no
    // room.
    void bill(const QString& id, const QString& room, const QString& tag = QString())
    {
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, "
                     u"F_DATETIME, F_AMOUNT, F_MALEAMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD) "
                     u"VALUES (?, '001', ?, ?, ?, 3, 1, ?, 'admin', 0)"_s,
                     {id, room.isEmpty() ? QVariant() : QVariant(room),
                      tag.isEmpty() ? QVariant() : QVariant(tag),
                      Clock::currentDateTime().addSecs(-600), money("0")});
    }
    // Adds a line of two pieces at 84, so the stored sum is 168. A started line began five minutes
    // ago; an unstarted one has NULL as its start, and the deletion test depends on that
    // difference.
    void line(const QString& id, const QString& receive, const QString& goods, bool started)
    {
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
                     u"F_AMOUNT, F_PRICE, F_GATHERINGSUM, F_USERID) "
                     u"VALUES (?, ?, ?, ?, ?, ?, ?, 'admin')"_s,
                     {id, receive, goods,
                      started ? QVariant(Clock::currentDateTime().addSecs(-300)) : QVariant(),
                      money("2"), money("84"), money("168")});
    }
    // Returns the first column of the first row, so it reads a single state value as well as a
    // COUNT. No row gives -1, which keeps "nothing found" apart from a real 0.
    int count(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Creates the browser and returns once its first load is over, so the grids can be read at
    // once. TearDown deletes it. A load that times out marks the test as failed but still returns
    // the browser.
    TReceiveBrowseForm& open()
    {
        browser = new RbfCountingBrowser();
        EXPECT_TRUE(rbfWait([this] { return !browser->IsLoading(); }));
        return *browser;
    }
    // Finds a grid by its object name; an unknown name gives null, so the names must match those
    // in the form.
    TDataSetGrid* grid(const char* name)
    {
        return browser->findChild<TDataSetGrid*>(QString::fromLatin1(name));
    }
    // Reads the ids from the grid's model, not from the database, so filtering and display order
    // are part of the result.
    QStringList shownBills()
    {
        TDataSetModel* m = grid("cxgrdbtblvwMain")->model();
        QStringList ids;
        for (int r = 0; r < m->rowCount(); ++r)
            ids << m->cellText(r, m->columnOf(u"F_ID"_s));
        return ids;
    }
    // Makes the bill the current row, which also decides the lines shown in the detail grid. The
    // bill must be visible. A failed ASSERT leaves only this helper, not the calling test, which
    // then goes on with the old selection.
    void select(const QString& bill)
    {
        TDataSetGrid* g = grid("cxgrdbtblvwMain");
        const int row = int(shownBills().indexOf(bill));
        ASSERT_GE(row, 0) << bill.toStdString();
        g->view()->setCurrentIndex(g->model()->index(row, 0));
    }
    // Starts a load by hand and waits for its end. As in select(), a failed wait does not stop the
    // caller.
    void reload()
    {
        browser->LoadDataSource();
        ASSERT_TRUE(rbfWait([this] { return !browser->IsLoading(); }));
    }

    TestServer server;
    // Declared before the modules that work in it, so the folder is removed after them.
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox boxes;
    RecordingInputBox inputs;
    TRecordingCheckoutGateway checkout;
    // Turns null by itself if the window is destroyed during a test, which keeps the delete in
    // TearDown from hitting it twice.
    QPointer<RbfCountingBrowser> browser;
};

TEST_F(ReceiveBrowseFrmTest, ListsTheOpenBillsWithTheLinesOfTheSelectedOne)
{
    open();
    EXPECT_EQ(shownBills(), (QStringList{u"R1"_s, u"R2"_s, u"R3"_s}));
    select(u"R2"_s);
    TDataSetModel* lines = grid("cxgrdbtblvwDetails")->model();
    ASSERT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(lines->cellText(0, lines->columnOf(u"F_GOODSID"_s)), u"0001"_s);
    EXPECT_EQ(lines->cellText(0, lines->columnOf(u"F_GoodsName"_s)), u"足疗"_s);
    // Thousands separators are stripped, so only the digits and the two decimals are compared.
    EXPECT_EQ(lines->cellText(0, lines->columnOf(u"F_Sum"_s)).remove(u','), u"168.00"_s);
    TDataSetModel* bills = grid("cxgrdbtblvwMain")->model();
    // No female count is stored; the column shows 3 guests less 1 male.
    EXPECT_EQ(bills->cellText(0, bills->columnOf(u"F_FEMALEAMOUNT"_s)), u"2"_s);
    const QString opened = bills->cellText(0, bills->columnOf(u"F_DATETIME"_s));
    EXPECT_TRUE(QDateTime::fromString(opened, u"yyyy-MM-dd HH:mm"_s).isValid())
        << opened.toStdString();
    EXPECT_EQ(bills->cellText(0, bills->columnOf(u"F_IsContinuous"_s)), u"否"_s);
    browser->resize(1280, 720);
    browser->show();
    QTest::qWait(50);
    saveScreenshot(*browser, u"ReceiveBrowseForm"_s);
}

// The line grid shows the line's marks in words: its rebate, time card, promotion, take-away
// and gift flags, the item by its show number, and who entered the line.
TEST_F(ReceiveBrowseFrmTest, TheLinesShowTheirMarksInWords)
{
    store().exec(u"UPDATE T_CONSUME SET F_CANREBATE = 1, F_ISTOGO = 1, F_ISPRESENT = 1, "
                 u"F_ISTIME = 0, F_ISPROMOTION = 1 WHERE F_RECEIVEID = 'R2'"_s);
    store().exec(u"UPDATE T_GOODS SET F_ShowID = 'ZL01' WHERE F_ID = '0001'"_s);
    // The goods list is loaded again after the show number was changed, and before the browser
    // opens. With the old list the line could not show ZL01.
    CdsDSSM->cdsVGoodsList->SetData(TGoodsRuleClient().GetVByShop(u"001"_s, true));
    open();
    select(u"R2"_s);
    TDataSetModel* lines = grid("cxgrdbtblvwDetails")->model();
    ASSERT_EQ(lines->rowCount(), 1);
    // F_ISTIME is the one flag set to 0, and it shows an empty cell rather than a word for "no".
    const std::pair<const char16_t*, const char16_t*> cells[] = {
        {u"F_CANREBATE", u"可打折"}, {u"F_ISTIME", u""},      {u"F_ISPROMOTION", u"是"},
        {u"F_ISTOGO", u"是"},        {u"F_ISPRESENT", u"送"}, {u"F_GOODSID", u"ZL01"},
        {u"F_USERID", u"admin"}};
    for (const auto& [field, text] : cells) {
        const int column = lines->columnOf(QString::fromUtf16(field));
        // A missing column stops the test here, before its index is used to read a cell.
        ASSERT_GE(column, 0) << QString::fromUtf16(field).toStdString();
        EXPECT_EQ(lines->cellText(0, column), QString::fromUtf16(text))
            << QString::fromUtf16(field).toStdString();
    }
}

// The lock column ticks a bill the server locked; one released by hand shows nothing.
TEST_F(ReceiveBrowseFrmTest, TheLockColumnTicksALockedBill)
{
    store().exec(u"UPDATE T_RECEIVE SET F_RecieveLockingState = 1 WHERE F_ID = 'R1'"_s);
    store().exec(u"UPDATE T_RECEIVE SET F_RecieveLockingState = 2 WHERE F_ID = 'R3'"_s);
    open();
    TDataSetModel* bills = grid("cxgrdbtblvwMain")->model();
    const int lock = bills->columnOf(u"F_RecieveLockingState"_s);
    QStringList marks;
    for (int r = 0; r < bills->rowCount(); ++r)
        marks << bills->cellText(r, lock);
    EXPECT_EQ(shownBills(), (QStringList{u"R1"_s, u"R2"_s, u"R3"_s}));
    // R1 is in state 1, R2 has no state and R3 is in state 2; only state 1 gives a tick.
    EXPECT_EQ(marks, (QStringList{u"√"_s, QString(), QString()}));
}

TEST_F(ReceiveBrowseFrmTest, TwoLoadsInARowStartOneAndAFinishedLoadEnablesRefresh)
{
    open();
    auto* counting = browser.data();
    // Drops the start counted while the browser opened.
    counting->starts = 0;
    browser->LoadDataSource();
    browser->LoadDataSource();
    ASSERT_TRUE(rbfWait([this] { return !browser->IsLoading(); }));
    // Gives a second start message, if one were queued, the time to arrive before the count is
    // checked.
    QTest::qWait(50);
    EXPECT_EQ(counting->starts, 1);
    EXPECT_TRUE(browser->findChild<QPushButton*>(u"bbtnRefresh"_s)->isEnabled());
}

TEST_F(ReceiveBrowseFrmTest, SearchFiltersByRoomAndAnEmptySearchSwitchesFilteringOff)
{
    open();
    browser->setRoomText(u"0010002"_s);
    browser->bbtnSearchClick();
    EXPECT_EQ(shownBills(), QStringList{u"R3"_s});
    EXPECT_EQ(browser->ReceiveCount(), 1);
    // The pick-up filter passes no bill without a pick-up day; an empty search drops it too.
    browser->findChild<QCheckBox*>(u"cbOnlyBirthday"_s)->setChecked(true);
    // R3 still matches the room but has no pick-up day, so both filters together leave nothing.
    EXPECT_EQ(browser->ReceiveCount(), 0);
    browser->setRoomText(QString());
    reload();
    EXPECT_FALSE(browser->Logic().cdsReceive.Filtered());
    EXPECT_EQ(browser->ReceiveCount(), 3);
    EXPECT_EQ(shownBills().size(), 3);
}

TEST_F(ReceiveBrowseFrmTest, HangingOnAPlaceholderWorkerIsRefused)
{
    open();
    select(u"R1"_s);
    // Both answers, the reason and the worker, belong to one dialog, which is why only one
    // question is recorded below. The worker entered is a placeholder, not a number.
    inputs.answerNext(QStringList{u"挂单"_s, u"随意"_s});
    browser->HangReceive();
    ASSERT_EQ(inputs.asked().size(), 1);
    EXPECT_EQ(inputs.asked().first().caption, u"请输入挂单原因"_s);
    EXPECT_EQ(boxes.lastText(), u"工号[随意]非法!!"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HANGRECEIVE"_s), 0);
}

TEST_F(ReceiveBrowseFrmTest, CheckoutAsksAboutTheGroupAndHandsTheBillOver)
{
    // The group id must be stored before open(), because the browser decides from its loaded row
    // whether to ask about the group.
    store().exec(u"UPDATE T_RECEIVE SET F_JOINID = 'J1' WHERE F_ID = 'R3'"_s);
    open();
    select(u"R3"_s);
    boxes.answerNext(IDYES);
    browser->CheckOut();
    select(u"R1"_s);
    browser->CheckOut();
    ASSERT_EQ(checkout.Requests.size(), 2);
    // A group goes over as its bare join id with type 3, a single bill as its id in quotes with
    // type 0. The quotes are part of the value.
    EXPECT_EQ(checkout.Requests[0].ID, u"J1"_s);
    EXPECT_EQ(checkout.Requests[0].Type, 3);
    EXPECT_EQ(checkout.Requests[1].ID, u"'R1'"_s);
    EXPECT_EQ(checkout.Requests[1].Type, 0);
}

// With the classic cashier the browser opens its bills there: the chosen bill to change, a
// new one with nothing checked out, and the order entry is not asked.
TEST_F(ReceiveBrowseFrmTest, TheClassicCashierOpensTheChosenBillOrANewOne)
{
    gShopWorkerQueueParameter.EnableNewCheckout = false;
    TRecordingClassicBill cash;
    TRecordingOrderEntry entry;
    open();
    select(u"R3"_s);
    browser->EditData();
    EXPECT_TRUE(cash.Window().isVisible());
    cash.ShowForm = false; // the reception dialog of the new bill is cancelled
    browser->AddData();
    EXPECT_FALSE(cash.Window().isVisible());
    // The chosen bill is passed by id; a new bill is the same call with an empty id.
    EXPECT_EQ(cash.Calls, (QStringList{u"OpenBill:R3"_s, u"OpenBill:"_s}));
    EXPECT_TRUE(entry.Calls.isEmpty()) << entry.Calls.join(u' ').toStdString();
}

// Without a checkout window the cashier is told so, from the browser and from a board's
// swipe alike, and nothing is checked out.
TEST_F(ReceiveBrowseFrmTest, ACheckoutWithoutACheckoutWindowTellsTheCashier)
{
    // Both receivers are taken away after the fixture installed its recorder, so the recorder has
    // to stay empty to the end.
    TCheckoutGateway::SetShow({});
    TClassicCashierGateway::SetReceiver({});
    open();
    select(u"R1"_s);
    // Forgets earlier messages, so that the counts of one and then two belong to the two
    // checkouts.
    boxes.clear();
    browser->CheckOut();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.lastText(), u"结账窗口尚未接入"_s);
    // The request is still noted as type, colon and id, although no window took it.
    EXPECT_EQ(TCheckoutGateway::LastRequest(), u"0:'R1'"_s);
    EXPECT_EQ(TClassicCashierGateway::AddToCheckOut(0, QString(), false), 0);
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.lastText(), u"结账窗口尚未接入"_s);
    EXPECT_TRUE(checkout.Requests.isEmpty());
    // The bill still exists and carries no checkout id.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = 'R1' AND F_CHECKOUTID IS NULL"_s),
              1);
}

TEST_F(ReceiveBrowseFrmTest, RightTwoTwoThreeDeletesOnlyUnstartedDefaultQueueBills)
{
    // Gives R3 an unstarted line for an item outside the default queue list. R3 then fails on the
    // item and R1 on its started line, while R2 meets both conditions.
    line(u"C3"_s, u"R3"_s, u"0009"_s, false);
    open();
    // Only right 223 of the two deletion rights.
    gPopedomValue[35] = u'0';
    // R2 has to stay last: the checks after the loop read the boxes of the final round, which are
    // cleared at the start of each round.
    const struct
    {
        const char16_t* bill;
        bool deleted;
    } cases[] = {{u"R1", false}, {u"R3", false}, {u"R2", true}};
    for (const auto& c : cases) {
        const QString id = QString::fromUtf16(c.bill);
        select(id);
        boxes.clear();
        // Only the permitted deletion gets as far as the question. The refused ones need no
        // answer.
        if (c.deleted)
            boxes.answerNext(IDYES);
        browser->DeleteData();
        // A deletion may start a new load, and the next round must not select a row while that is
        // running.
        ASSERT_TRUE(rbfWait([this] { return !browser->IsLoading(); }));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = ?"_s, {id}),
                  c.deleted ? 0 : 1)
            << id.toStdString();
        ASSERT_FALSE(boxes.shown().isEmpty());
        if (!c.deleted) {
            EXPECT_EQ(boxes.shown().first().text.left(4), u"对不起，"_s) << id.toStdString();
        }
    }
    // R2 has no room: the short question.
    EXPECT_EQ(boxes.shown().first().text, u"您真的要删除单号为[R2]的接待单吗？"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = 'R2'"_s), 0);
    // The lines go with the bill, but one record of the action stays behind for it.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SYN_RECEIVEACTION WHERE F_RECEIVEID = 'R2'"_s), 1);
    EXPECT_EQ(shownBills(), (QStringList{u"R1"_s, u"R3"_s}));
}

TEST_F(ReceiveBrowseFrmTest, APrepaidBillIsNotDeletedAndAnsweringNoKeepsTheBill)
{
    // Only the type of the payment record decides here: type 2 blocks the deletion outright, while
    // type 3, set further down, lets it reach the question.
    store().exec(u"UPDATE T_RECEIVE SET F_PAYID = 'P1' WHERE F_ID = 'R1'"_s);
    store().exec(u"INSERT INTO T_PROPAYMENTLIST (F_ID, F_PAYID, F_RECEIVEID, F_SHOPID, F_TYPE) "
                 u"VALUES ('L1', 'P1', 'R1', '001', 2)"_s);
    open();
    select(u"R1"_s);
    browser->DeleteData();
    EXPECT_EQ(boxes.lastText(),
              u"接待单[R1]包含\"预付\"类型的支付记录, 请先处理后再删除接待单"_s);
    store().exec(u"UPDATE T_PROPAYMENTLIST SET F_TYPE = 3"_s);
    boxes.clear();
    boxes.answerNext(IDNO);
    browser->DeleteData();
    ASSERT_EQ(boxes.shown().size(), 1);
    // R1 has a room, so the longer question is used. It names the room by its show number, looked
    // up in the same shared room list, not by the id 0010001.
    EXPECT_EQ(boxes.shown().first().text,
              u"您真的要删除房间[%1]中单号为[R1]的接待单吗？"_s.arg(
                  CdsDSSM->cdsRoom->Lookup(u"F_ID"_s, {OleVariant(u"0010001"_s)}, u"F_SHOWID"_s)
                      .toString()));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = 'R1'"_s), 1);
}

TEST_F(ReceiveBrowseFrmTest, AServerRefusalBringsTheRowBack)
{
    // Set before the deletion so that the server makes the check that refuses a settled bill.
    gShopWorkerQueueParameter.IsUseVODMode = true;
    open();
    select(u"R3"_s);
    // Settled meanwhile at another station: the card check refuses the deletion.
    store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K9' WHERE F_ID = 'R3'"_s);
    boxes.answerNext(IDYES);
    browser->DeleteData();
    ASSERT_TRUE(rbfWait([this] { return !browser->IsLoading(); }));
    EXPECT_EQ(boxes.lastText(), u"接待单[R3]已经结帐"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = 'R3'"_s), 1);
    // Makes R3 an open bill again, so that the reload can list it.
    store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = NULL WHERE F_ID = 'R3'"_s);
    reload();
    EXPECT_TRUE(shownBills().contains(u"R3"_s));
}


// Unlocking and the return to automatic checking share one road: the state and
// right 270 are checked before the server is asked, the row then shows the new state.
TEST_F(ReceiveBrowseFrmTest, TheOverAmountLocksChangeOnlyFromTheirStates)
{
    store().exec(u"UPDATE T_RECEIVE SET F_RecieveLockingState = 1 WHERE F_ID = 'R1'"_s);
    store().exec(u"UPDATE T_RECEIVE SET F_RecieveLockingState = 2 WHERE F_ID = 'R3'"_s);
    TReceiveTimingLockingForm form;
    // The form takes its rooms from outside, so they are filled in before its data is loaded.
    form.cdsRoom.SetData(CdsDSSM->cdsRoom->Data());
    form.LoadData();
    auto* grid = form.findChild<TDataSetGrid*>(u"cxgrdbtblvwMain"_s);
    // Makes the matching row current. If the id is not listed, the selection stays as it was.
    auto pick = [&](const QString& id) {
        TDataSetModel* m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->cellText(r, m->columnOf(u"F_ID"_s)) == id)
                grid->view()->setCurrentIndex(m->index(r, 0));
        }
    };
    // Reads NULL as 0, so a bill that was never locked counts as normal.
    auto state = [&](const QString& id) {
        return count(u"SELECT COALESCE(F_RecieveLockingState, 0) FROM T_RECEIVE WHERE F_ID = ?"_s,
                     {id});
    };
    // The text is the expected message; an empty one means that a message must appear but its
    // words are not compared. The stored value is the state expected afterwards, in the database
    // as well as in the form's own row.
    struct Case
    {
        QString bill;
        bool unlock;
        QString rights;
        QString text;
        int stored;
    };
    // The rounds build on each other. R1 stays at 1 without the right and goes to 2 once it is
    // granted; R3 refuses the unlock at 2 and later goes from 2 to 0. Changing the order changes
    // the expected states.
    const Case cases[] = {
        {u"R3"_s, true, QString(400, u'6'), u"接待单不是超额锁定状态,不用解锁!"_s, 2},
        {u"R2"_s, false, QString(400, u'6'), u"接待单是正常状态!"_s, 0},
        {u"R1"_s, true, QString(400, u'0'), QString(), 1},
        {u"R1"_s, true, QString(400, u'6'), u"重置成功!"_s, 2},
        {u"R3"_s, false, QString(400, u'6'), u"解锁成功!"_s, 0},
    };
    for (const Case& c : cases) {
        gPopedomValue = c.rights;
        boxes.clear();
        pick(c.bill);
        if (c.unlock)
            form.CancelReceiveLocking();
        else
            form.ResetReceiveLocking();
        ASSERT_EQ(boxes.shown().size(), 1) << c.bill.toStdString();
        if (!c.text.isEmpty()) {
            EXPECT_EQ(boxes.lastText(), c.text) << c.bill.toStdString();
        }
        EXPECT_EQ(state(c.bill), c.stored) << c.bill.toStdString();
        // The form's row must follow the server without a new load, and must stay unchanged after
        // a refusal.
        EXPECT_EQ(form.cdsReceive.Locate(u"F_ID"_s, OleVariant(c.bill)) &&
                      form.cdsReceive.FieldByName(u"F_RecieveLockingState")->AsInteger() == c.stored,
                  true)
            << c.bill.toStdString();
    }
}

// The browser's unlock and the lock query's run one routine, each with its own texts; only
// the query shows the unlocking time.
TEST_F(ReceiveBrowseFrmTest, BothWindowsUnlockThroughOneRoutineWithTheirOwnTexts)
{
    store().exec(u"UPDATE T_RECEIVE SET F_RecieveLockingState = 1 WHERE F_ID IN ('R1', 'R3')"_s);
    // A plain dataset with just the three fields is enough, so the routine is tested without
    // either window.
    TClientDataSet bills;
    bills.AddFieldDef(u"F_ID"_s, ftWideString, 20);
    bills.AddFieldDef(u"F_RecieveLockingState"_s, ftInteger);
    bills.AddFieldDef(u"F_RecieveLockingTime"_s, ftDateTime);
    bills.CreateDataSet();
    bills.AppendRecord({u"R1", 1, OleVariant()});
    bills.AppendRecord({u"R3", 1, OleVariant()});
    // Turns the appended rows into the starting state. Otherwise they would still count as
    // changes, and the zero checked in the loop could not show that the unlock leaves none of its
    // own.
    bills.MergeChangeLog();
    // The second and third rounds use the same bill. R3 is at 2 after the first unlock, so
    // repeating it gives the refusal instead of the success or failure text.
    const struct
    {
        const char16_t* bill;
        bool stamp;
        const char16_t* done;
        const char16_t* failed;
        const char16_t* shown;
    } cases[] = {
        {u"R1", false, u"解锁成功!", u"解锁失败!", u"解锁成功!"},
        {u"R3", true, u"重置成功!", u"重置失败!", u"重置成功!"},
        {u"R3", true, u"重置成功!", u"重置失败!", u"接待单不是超额锁定状态,不用解锁!"},
    };
    for (const auto& c : cases) {
        const QString bill = QString::fromUtf16(c.bill);
        ASSERT_TRUE(bills.Locate(u"F_ID"_s, OleVariant(bill)));
        const QString shown = TReceiveBrowseLogic::ChangeLocking(
            bills,
            TReceiveBrowseLogic::Unlock(c.stamp, QString::fromUtf16(c.done),
                                        QString::fromUtf16(c.failed)),
            u"001"_s);
        EXPECT_EQ(shown, QString::fromUtf16(c.shown)) << bill.toStdString();
        EXPECT_EQ(bills.FieldByName(u"F_RecieveLockingState"_s)->AsInteger(), 2);
        // R1 is unlocked without a time stamp and keeps NULL. R3 gets one, and the refused repeat
        // leaves it in place.
        EXPECT_EQ(bills.FieldByName(u"F_RecieveLockingTime"_s)->IsNull(), !c.stamp);
        EXPECT_EQ(bills.ChangeCount(), 0);
        EXPECT_EQ(count(u"SELECT F_RecieveLockingState FROM T_RECEIVE WHERE F_ID = ?"_s, {bill}),
                  2);
    }
}

} // namespace
