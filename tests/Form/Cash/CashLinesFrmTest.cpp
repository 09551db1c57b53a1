/*
 * Runs the cash window with its worker and prepayment windows against a demo shop database, from
 * stored bill to stored result. A test writes its bill with SQL, opens it, which loads the shared
 * CdsDSSM datasets, places the cursor on a line and calls the operation, which works on that
 * current line. Rights, shop parameters and the clock are globals that a test changes before the
 * step they affect. Message boxes, modal dialogs and requests for a lent right are answered by the
 * fixture and recorded, so no test waits for a user.
 */
#include "Cash/CashFrm.h"
#include "Cash/CashLineOps.h"
#include "Cash/InputWorkerFrm.h"
#include "Cash/PrePayFrm.h"
#include "Cash/PrePayLogic.h"
#include "datamodules/BaseDSSMUnt.h"
#include "proxies/BaseInfoRuleClient.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "CashPro/InputWorkerProLogic.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "Kiv.CashBehavior.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// The classic cashier's line operations over the demo shop "001": goods 0001 足疗 (98, a
// commission row of headship 01), 0021 矿泉水 (6); workers 1001 ("001-0001", headship 01),
// 1002 (02), 1004 (01). The user holds every right but those a test takes away; right 268
// (which forbids changing technicians) is taken away from the start.
class CashLinesFrmTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        GetLocalData({}, dir.path());
        // These parameters are global, so the values the tests count on are set before each of
        // them; a test that needs others changes them before the operation.
        TShopWorkerQueueParameter& s = gShopWorkerQueueParameter;
        s.EnableNewCheckout = false;
        s.IsAllowSetHandBrandNull = true;
        s.IsNullConsumeWorker = true;
        s.IsUseHandbrand = 0;
        gSystemParameter.CheckInStartGoods.clear();
        withoutRights({268});
        // ModalRunner() hands out a slot that outlives the fixture, so the former runner is kept
        // for TearDown. The replacement notes the title and returns what the test's own function
        // answers, or Rejected when none is set.
        savedRunner = TCashForm::ModalRunner();
        TCashForm::ModalRunner() = [this](QDialog& aDialog) {
            dialogTitles << aDialog.windowTitle();
            return dialog ? dialog(aDialog) : int(QDialog::Rejected);
        };
        // Called when the user lacks a right that somebody else could lend. The number goes into
        // asked, and lend is read at the moment of the call, so a test can change the answer
        // between two operations.
        TCashBehavior::SetTempAuthorization(
            [this](int aPopedom, const QString&, const QString&, bool) {
                asked << aPopedom;
                return lend;
            });
    }
    void TearDown() override
    {
        // The window goes before the base class takes the shop down. If it has been destroyed
        // already, the QPointer is null and the delete does nothing.
        delete form.data();
        // Objects given to deleteLater() wait for an event loop, and none runs here. They are
        // destroyed now, while the data they may use still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Both replaced functions capture this fixture, so they must be taken out before it dies.
        TCashForm::ModalRunner() = savedRunner;
        TCashBehavior::SetTempAuthorization({});
        TFormRegistry::Unregister(u"TInputWorkerForm"_s);
        DemoShopWindowTest::TearDown();
    }

    void withoutRights(std::initializer_list<int> aRights)
    {
        // Right n sits at index n - 1, '6' for held and '0' for missing; right 268 is character
        // 267. The string is rebuilt in full on each call, so rights taken away earlier come back:
        // that is why later calls name 268 again. Numbers must lie between 1 and 400.
        gPopedomValue = QString(400, u'6');
        for (int n : aRights)
            gPopedomValue[n - 1] = u'0';
    }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    // Amounts are bound in the form the database driver stores money in, not as bare integers.
    QVariant money(qint64 v) { return store().driver().moneyValue(Currency(v)); }
    QString one(const QString& sql, const QVariantList& binds = {})
    {
        // First column of the first row as text. No row and a NULL both give an empty string, so a
        // caller can't tell them apart.
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    // A stored open bill with one started line of aGoods and its technician 1001.
    void storedBill(const QString& aID, const QString& aGoods, qint64 aPrice,
                    const QString& aPrior = QString())
    {
        // The ids of the other rows derive from the bill's: R1 gets the line R1-C1 and the
        // technician row R1-W1. The bill opened 1800 seconds ago and its line started 100 seconds
        // later. A prior checkout id marks both the bill and, through F_ISPRIOR, the line.
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, F_EARNEST, "
             u"F_USERID, F_ISSTROKECARD, F_PRIORCHECKOUTID) VALUES (?, '001', '0010002', ?, 1, "
             u"?, 'admin', 0, ?)"_s,
             {QVariant(aID), QVariant(Clock::currentDateTime().addSecs(-1800)), money(0),
              aPrior.isEmpty() ? QVariant() : QVariant(aPrior)});
        exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, F_AMOUNT, "
             u"F_PRICE, F_OLDPRICE, F_RECEIVABLESUM, F_GATHERINGSUM, F_OLDSUM, F_USERID, "
             u"F_REBATE, F_CLIENTREBATE, F_CLIENTGOODSREBATE, F_PROMOTIONREBATE, "
             u"F_CHECKOUTREBATE, F_ISPROMOTION, F_ISTOGO, F_COST, F_ISPRESENT, F_CANREBATE, "
             u"F_ISTIME, F_ISSTORAGE, F_ISADDCLOCK, F_ISROOMCOST, F_ISPRIOR, F_TICKETMONEY) "
             u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'admin', ?, ?, ?, ?, ?, 0, 0, 0, 0, 1, 0, 0, "
             u"0, 0, ?, 0)"_s,
             {QVariant(aID + u"-C1"_s), QVariant(aID), QVariant(aGoods),
              QVariant(Clock::currentDateTime().addSecs(-1700)), money(1), money(aPrice),
              money(aPrice), money(aPrice), money(aPrice), money(aPrice), money(100), money(100),
              money(100), money(100), money(100), QVariant(aPrior.isEmpty() ? 0 : 1)});
        // Written for any goods, also for 0021, which has no commission row of its own.
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
             u"F_WORKERID, F_ISNAMED, F_ISADDCLOCK, F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH, "
             u"F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
             u"VALUES (?, ?, ?, '01', '001-0001', 0, 0, 0, 0, ?, ?, '元')"_s,
             {QVariant(aID + u"-W1"_s), QVariant(aID + u"-C1"_s), QVariant(aID), money(100),
              money(30)});
    }
    TCashForm& open(const QString& aReceiveID = QString(), bool aShow = true)
    {
        // TearDown deletes the window, so a test opens one at most and loads further bills through
        // OpenReceive.
        form = new TCashForm();
        form->resize(1366, 768);
        form->findChild<QCheckBox*>(u"cbCloseAfterSave"_s)->setChecked(false);
        // A child widget counts as visible only when its window is shown, so tests that ask
        // isVisible() need the window on screen before the bill is loaded.
        if (aShow) {
            form->show();
            form->activateWindow();
            QApplication::processEvents();
        }
        form->OpenReceive(aReceiveID);
        return *form;
    }
    // The very dataset the window works on, not a copy: moving its cursor here chooses the line
    // for the next operation.
    TClientDataSet& lines() { return *CdsDSSM->cdsConsume; }
    TClientDataSet& workers() { return *CdsDSSM->cdsConsumeWorker; }
    // Called again after most operations before a field is read, because an operation may leave
    // the cursor on another line, as BackLine does.
    bool locate(const QString& aID) { return lines().Locate(u"F_ID"_s, OleVariant(aID)); }
    QAction* item(const QString& aName)
    {
        // Looks through the top level of the menu only. An unknown name gives null, which the
        // callers do not check, so the name has to be one the menu contains.
        for (QAction* a : form->LineMenu()->actions())
            if (a->objectName() == aName)
                return a;
        return nullptr;
    }

    QPointer<TCashForm> form;
    std::function<int(QDialog&)> savedRunner;
    std::function<int(QDialog&)> dialog;
    QStringList dialogTitles;
    QList<int> asked;
    bool lend = false;
};

TEST_F(CashLinesFrmTest, FinishAskedTwiceKeepsTheEndOnNoAndReturnGivesANegativeLineOnce)
{
    storedBill(u"R1"_s, u"0001"_s, 98);
    TCashForm& cash = open(u"R1"_s);
    TCashLineOps& ops = cash.LineOps();
    ASSERT_TRUE(locate(u"R1-C1"_s));
    ops.FinishConsume();
    ASSERT_TRUE(locate(u"R1-C1"_s));
    const QDateTime end = lines().FieldByName(u"F_ENDDATETIME"_s)->AsDateTime().toDateTime();
    EXPECT_TRUE(end.isValid());
    // Finished already: No keeps the end time.
    Clock::setFixed(Clock::currentDateTime().addSecs(600));
    // The clock now stands ten minutes later. Without that step, an end time written again could
    // equal the first one and the check would prove nothing.
    boxes.answerNext(IDNO);
    ops.FinishConsume();
    // An empty source puts the running clock back.
    Clock::setSource({});
    EXPECT_EQ(boxes.lastText(), u"该项目已经完成,要修改完成时间吗？"_s);
    ASSERT_TRUE(locate(u"R1-C1"_s));
    EXPECT_EQ(lines().FieldByName(u"F_ENDDATETIME"_s)->AsDateTime().toDateTime(), end);

    // A return line with its technician.
    ops.BackLine();
    // The original line stays; the return is a second line that points to it through
    // F_BACKCONSUMEID and carries a negative amount.
    ASSERT_EQ(lines().RecordCount(), 2) << boxes.lastText().toStdString();
    ASSERT_TRUE(lines().Locate(u"F_BACKCONSUMEID"_s, OleVariant(u"R1-C1"_s)));
    EXPECT_LT(lines().FieldByName(u"F_AMOUNT"_s)->AsCurrency(), Currency());
    const QString back = ops.LineID();
    TClientDataSet rows;
    // The clone sees the same rows but has its own cursor, so this walk doesn't move the
    // technician the window stands on.
    rows.CloneCursor(&workers(), true);
    bool withTechnician = false;
    for (rows.First(); !rows.Eof(); rows.Next())
        withTechnician |= rows.FieldByName(u"F_CONSUMEID"_s)->AsString() == back;
    EXPECT_TRUE(withTechnician);
    // Returned once only; a return line itself is no line to return.
    ASSERT_TRUE(locate(u"R1-C1"_s));
    ops.BackLine();
    EXPECT_EQ(boxes.lastText(), u"不允许多次退消费"_s);
    EXPECT_EQ(ops.LineID(), back) << "the cursor rests on the return line";
    // No new locate on purpose: the refused call above left the cursor on the return line, so this
    // call tries to return a return.
    ops.BackLine();
    EXPECT_EQ(boxes.lastText(), u"退消费项目不允许退消费"_s);
    EXPECT_EQ(lines().RecordCount(), 2);

    // Deleting the returned line takes its return line too.
    ASSERT_TRUE(locate(u"R1-C1"_s));
    ops.DeleteLine();
    EXPECT_EQ(lines().RecordCount(), 0) << boxes.lastText().toStdString();
}

TEST_F(CashLinesFrmTest, ThePopupIsSetForEachLineAndRunsOnlyUnderItsRights)
{
    storedBill(u"R2"_s, u"0001"_s, 98, u"PC2"_s);
    TCashForm& cash = open(u"R2"_s);
    // Adds an ordinary new line behind the stored prior one, so a single bill has both kinds for
    // the menu.
    cash.AppendConsume(u"0021"_s, true, {}, {}, false, false, false, {});
    ASSERT_TRUE(locate(u"R2-C1"_s));
    cash.pmConsumePopup();
    EXPECT_FALSE(item(u"pmiDelConsume"_s)->isEnabled());
    EXPECT_FALSE(item(u"pmiBackConsume"_s)->isEnabled());
    EXPECT_FALSE(item(u"pmiEditPrice"_s)->isEnabled());
    // The new line after the prior one: delete and return are back.
    lines().Last();
    // The menu keeps its actions between two popups, so each popup has to switch items on as well
    // as off.
    cash.pmConsumePopup();
    EXPECT_TRUE(item(u"pmiDelConsume"_s)->isEnabled());
    EXPECT_TRUE(item(u"pmiBackConsume"_s)->isEnabled());
    EXPECT_TRUE(item(u"pmiEditPrice"_s)->isEnabled());

    // Start without right 216 and no lent right: nothing; with the lent right, a line
    // without right 195 starts now.
    withoutRights({268, 216, 195});
    const QString line = cash.LineOps().LineID();
    cash.LineOps().StartConsume();
    // The missing right was asked for once; as nobody lends it, the start stays empty.
    EXPECT_EQ(asked, QList<int>{216});
    EXPECT_TRUE(lines().FieldByName(u"F_STARTDATETIME"_s)->IsNull() ||
                lines().FieldByName(u"F_STARTDATETIME"_s)->AsString().isEmpty());
    lend = true;
    cash.LineOps().StartConsume();
    ASSERT_TRUE(locate(line));
    EXPECT_FALSE(lines().FieldByName(u"F_STARTDATETIME"_s)->AsString().isEmpty());
    // Cancel start needs 195 and asks nobody.
    asked.clear();
    cash.LineOps().CancelStart();
    EXPECT_FALSE(lines().FieldByName(u"F_STARTDATETIME"_s)->AsString().isEmpty());
    EXPECT_TRUE(asked.isEmpty());
    // The amount of a new line changes without right 163 and asks nobody.
    withoutRights({268, 163});
    dialog = [](QDialog&) { return int(QDialog::Rejected); };
    cash.LineOps().EditConsumeValue(0);
    EXPECT_TRUE(asked.isEmpty());
    // The titles are never cleared in this test, so a count of one also shows that starting and
    // cancelling opened no dialog.
    EXPECT_EQ(dialogTitles.size(), 1);
}

TEST_F(CashLinesFrmTest, AmountAndPriceCellsAreCheckedAsMoneyUnderTheirRights)
{
    storedBill(u"R3"_s, u"0021"_s, 6);
    TCashForm& cash = open(u"R3"_s);
    TCashLineOps& ops = cash.LineOps();
    ASSERT_TRUE(locate(u"R3-C1"_s));
    // The cases work on one line, one after another, so each starts from the amount the last
    // accepted one left. 10000 itself is allowed and 10000.01 is not. The closing 2 matters, since
    // the sums below are worked out from it.
    const struct
    {
        const char16_t* text;
        std::initializer_list<int> missing;
        bool taken;
        const char16_t* message;
    } cases[] = {
        {u"10000", {}, true, nullptr},
        {u"10000.01", {}, false, u"数量不能大于一万!"},
        {u"10000.0001", {}, false, u"数量不能大于一万!"},
        {u"2", {163}, false, u"您无权限修改消费项目的数量！"},
        {u"-1", {295}, false, u"您没有权限进行改负数量操作!"},
        {u"-1", {}, true, nullptr},
        {u"2", {}, true, nullptr},
    };
    for (const auto& c : cases) {
        // All rights but 268 are given back first, so what one case lacks doesn't carry over to
        // the next.
        withoutRights({268});
        for (int n : c.missing)
            gPopedomValue[n - 1] = u'0';
        // Clears the recorded texts, so the message compared below can only come from this case.
        boxes.clear();
        ASSERT_TRUE(locate(u"R3-C1"_s));
        const Currency before = lines().FieldByName(u"F_AMOUNT"_s)->AsCurrency();
        EXPECT_EQ(ops.SetAmountCell(QString::fromUtf16(c.text)), c.taken)
            << QString::fromUtf16(c.text).toStdString();
        ASSERT_TRUE(locate(u"R3-C1"_s));
        if (c.taken) {
            EXPECT_EQ(lines().FieldByName(u"F_AMOUNT"_s)->AsCurrency(),
                      *Currency::parse(QString::fromUtf16(c.text)));
        } else {
            // A refusal must leave the old amount in place as well as show its message.
            EXPECT_EQ(lines().FieldByName(u"F_AMOUNT"_s)->AsCurrency(), before);
            EXPECT_EQ(boxes.lastText(), QString::fromUtf16(c.message));
        }
    }
    // Amount 2 at 6 is priced by the engine.
    EXPECT_EQ(lines().FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency(), Currency(12));
    // A saved line's price needs right 67; an unknown code in the item cell restores the line.
    withoutRights({268, 67});
    EXPECT_FALSE(ops.SetPriceCell(u"5"_s));
    EXPECT_EQ(boxes.lastText(), u"您无权限修改消费项目的单价！"_s);
    withoutRights({268});
    EXPECT_TRUE(ops.SetPriceCell(u"5"_s));
    // Amount 2 at the new price 5: the sum follows the price without a separate step.
    EXPECT_EQ(lines().FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency(), Currency(10));
    EXPECT_FALSE(ops.SetGoodsCell(u"no-such"_s, false));
    EXPECT_EQ(boxes.lastText(), u"您添加的的项目不存在,请检查!"_s);
    ASSERT_TRUE(locate(u"R3-C1"_s));
    EXPECT_EQ(lines().FieldByName(u"F_GOODSID"_s)->AsString(), u"0021"_s);
}

TEST_F(CashLinesFrmTest, APriorLineRefusesEveryCellAndDrop)
{
    storedBill(u"R4"_s, u"0021"_s, 6, u"PC4"_s);
    TCashForm& cash = open(u"R4"_s);
    ASSERT_TRUE(locate(u"R4-C1"_s));
    const QString refusal = u"【项目:矿泉水】已经预结！不能进行修改。"_s;
    EXPECT_FALSE(cash.LineOps().SetAmountCell(u"2"_s));
    EXPECT_EQ(boxes.lastText(), refusal);
    EXPECT_FALSE(cash.LineOps().SetPriceCell(u"2"_s));
    EXPECT_EQ(boxes.lastText(), refusal);
    // The refusal is the same text as before, so the earlier one has to go or the drop would seem
    // to have answered.
    boxes.clear();
    cash.LineOps().DropGoods(u"0001"_s, true, u"R4-C1"_s);
    EXPECT_EQ(boxes.lastText(), refusal);
    ASSERT_TRUE(locate(u"R4-C1"_s));
    EXPECT_EQ(lines().FieldByName(u"F_GOODSID"_s)->AsString(), u"0021"_s);
    // The dropped goods neither replaced the line nor came in as a new one.
    EXPECT_EQ(lines().RecordCount(), 1);
}

TEST_F(CashLinesFrmTest, APendingPriorCheckoutHoldsTheBillUntilCancelled)
{
    storedBill(u"R5"_s, u"0021"_s, 6, u"PC5"_s);
    TCashForm& cash = open(u"R5"_s);
    // A line outside the prior checkout. Two lines are needed to see that the held bill shows just
    // one of them.
    cash.AppendConsume(u"0001"_s, true, {}, {}, false, false, false, {});
    ASSERT_EQ(lines().RecordCount(), 2);
    auto* panel = cash.findChild<QWidget*>(u"pnlPriorShowMsg"_s);
    auto* goOn = cash.findChild<QCheckBox*>(u"cbCheckOutGoOn"_s);
    // A stopped cash checkout is remembered.
    EXPECT_FALSE(cash.PendingChecksPass(u"现金"_s));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(goOn->isChecked());
    EXPECT_EQ(goOn->text(), u"现金"_s);
    EXPECT_EQ(lines().RecordCount(), 1) << "only the prior lines show";
    EXPECT_FALSE(cash.ItemPages()->isEnabled());
    EXPECT_FALSE(cash.Button(u"bbtnCheckOut"_s)->isEnabled());
    // Cancel restores the controls by the rights and shows every line.
    withoutRights({268, 34});
    cash.findChild<QPushButton*>(u"bbtnCancel"_s)->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(goOn->isChecked());
    EXPECT_EQ(goOn->text(), u"继续结账"_s);
    EXPECT_EQ(lines().RecordCount(), 2);
    EXPECT_TRUE(cash.ItemPages()->isEnabled());
    EXPECT_FALSE(cash.Button(u"bbtnCheckOut"_s)->isEnabled());
    EXPECT_TRUE(cash.Button(u"bbtnCredit"_s)->isEnabled());

    // A bill without a prior checkout passes and leaves the receive filter off.
    storedBill(u"R6"_s, u"0021"_s, 6);
    // Loaded into the same window, so nothing of the cancelled hold may affect the second bill.
    cash.OpenReceive(u"R6"_s);
    EXPECT_TRUE(cash.CheckPriorCheckoutBill());
    EXPECT_TRUE(cash.CheckExpenseCardBill());
    EXPECT_FALSE(CdsDSSM->cdsReceive->Filtered());
}

TEST_F(CashLinesFrmTest, ConvertingThePriorCheckoutContinuesTheStoppedCashCheckout)
{
    // The prior checkout has to exist as a stored row, since the bill below refers to it by id.
    // Its sum matches the one line of price 6.
    exec(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_GATHERINGSUM) VALUES "
         u"('PC7', '001', ?, ?)"_s,
         {QVariant(Clock::currentDateTime()), money(6)});
    storedBill(u"R7"_s, u"0021"_s, 6, u"PC7"_s);
    exec(u"UPDATE T_CONSUME SET F_ENDDATETIME = ? WHERE F_ID = 'R7-C1'"_s,
         {QVariant(Clock::currentDateTime())});
    TCashForm& cash = open(u"R7"_s);
    // This line isn't part of the prior checkout, so converting has to move it to a bill of its
    // own.
    cash.AppendConsume(u"0021"_s, true, {}, {}, false, false, false, {});
    int clicks = 0;
    // Counts real clicks on the button: the stopped checkout is continued by pressing it, not by
    // calling its code directly.
    QObject::connect(cash.Button(u"bbtnCheckOut"_s), &QPushButton::clicked, [&] { ++clicks; });
    EXPECT_FALSE(cash.PendingChecksPass(u"现金"_s));
    // Queued before the click, because the question comes up while the click is still being
    // handled.
    boxes.answerNext(IDYES);
    cash.findChild<QPushButton*>(u"bbtnPriorToCheckout"_s)->click();
    // The old bill takes over the prior checkout's id. What was left unpaid goes to a new bill,
    // known by its 预结拆单 remark, and the window moves on to that one.
    EXPECT_EQ(one(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R7'"_s), u"PC7"_s)
        << boxes.lastText().toStdString();
    const QString split = one(u"SELECT F_ID FROM T_RECEIVE WHERE F_REMARK LIKE '预结拆单:%'"_s);
    ASSERT_FALSE(split.isEmpty());
    EXPECT_EQ(cash.ReceiveID(), split);
    EXPECT_FALSE(cash.findChild<QWidget*>(u"pnlPriorShowMsg"_s)->isVisible());
    EXPECT_EQ(clicks, 1) << "the stopped cash checkout goes on";
}

TEST_F(CashLinesFrmTest, AnAddedClockStartsWhereTheRunningLineEnds)
{
    gShopWorkerQueueParameter.IsEndAndStartAddClock = true;
    gShopWorkerQueueParameter.IsNamedByAddClcokByPlan = false;
    storedBill(u"R8"_s, u"0001"_s, 98);
    // The expected times count from this start and not from the current 10:30. If F_STARTTIMES
    // were 60, the running line would end at 11:00 and the added one start at 11:01.
    const QDateTime start = QDateTime(QDate::currentDate(), QTime(10, 0));
    exec(u"UPDATE T_CONSUME SET F_STARTDATETIME = ? WHERE F_ID = 'R8-C1'"_s, {QVariant(start)});
    Clock::setFixed(QDateTime(QDate::currentDate(), QTime(10, 30)));
    TCashForm& cash = open(u"R8"_s);
    ASSERT_TRUE(locate(u"R8-C1"_s));
    // Read from the loaded goods, so the test keeps working if the demo shop's duration changes.
    const int minutes = CdsDSSM->cdsVGoods
                            ->Lookup(u"F_ID"_s, {OleVariant(u"0001"_s)}, u"F_STARTTIMES"_s)
                            .toInt();
    ASSERT_GT(minutes, 0);
    cash.LineOps().AddClock();
    // Put back before the next ASSERT, which leaves the test at once when it fails and would leave
    // the clock standing still.
    Clock::setSource({});
    ASSERT_EQ(lines().RecordCount(), 2) << boxes.lastText().toStdString();
    ASSERT_TRUE(locate(u"R8-C1"_s));
    EXPECT_EQ(lines().FieldByName(u"F_ENDDATETIME"_s)->AsDateTime().toDateTime(),
              start.addSecs(60 * minutes));
    lines().Last();
    EXPECT_EQ(lines().FieldByName(u"F_STARTDATETIME"_s)->AsDateTime().toDateTime(),
              start.addSecs(60 * (minutes + 1)));
    const QString added = lines().FieldByName(u"F_ID"_s)->AsString();
    TClientDataSet rows;
    rows.CloneCursor(&workers(), true);
    // The technician comes along to the added line as an added clock. He was not asked for by name
    // on the first line, so the added one isn't marked as named either.
    ASSERT_TRUE(rows.Locate(u"F_CONSUMEID"_s, OleVariant(added)));
    EXPECT_EQ(rows.FieldByName(u"F_WORKERID"_s)->AsString(), u"001-0001"_s);
    EXPECT_EQ(rows.FieldByName(u"F_ISADDCLOCK"_s)->AsInteger(), 1);
    EXPECT_EQ(rows.FieldByName(u"F_ISNAMED"_s)->AsInteger(), 0) << "assigned stays not named";
}

TEST_F(CashLinesFrmTest, AnAddedClockOfALineNotStartedHasNoTimes)
{
    storedBill(u"R9"_s, u"0001"_s, 98);
    exec(u"UPDATE T_CONSUME SET F_STARTDATETIME = NULL WHERE F_ID = 'R9-C1'"_s);
    // The same setting as in the test before, so the missing start is the difference that matters.
    gShopWorkerQueueParameter.IsEndAndStartAddClock = true;
    TCashForm& cash = open(u"R9"_s);
    ASSERT_TRUE(locate(u"R9-C1"_s));
    cash.LineOps().AddClock();
    ASSERT_EQ(lines().RecordCount(), 2);
    ASSERT_TRUE(locate(u"R9-C1"_s));
    // Without a start there is nothing to count an end from, so both lines stay without times.
    EXPECT_TRUE(lines().FieldByName(u"F_ENDDATETIME"_s)->AsString().isEmpty());
    lines().Last();
    EXPECT_TRUE(lines().FieldByName(u"F_STARTDATETIME"_s)->AsString().isEmpty());
}

TEST_F(CashLinesFrmTest, TheOvernightAuditRepricesTheLineThroughTheEngineOnlyOnAChange)
{
    storedBill(u"RA"_s, u"0021"_s, 6);
    // The line has amount 2 and the overnight record 1, so the audit has something to change.
    exec(u"UPDATE T_CONSUME SET F_AMOUNT = ? WHERE F_ID = 'RA-C1'"_s, {money(2)});
    exec(u"INSERT INTO T_OVERNIGHTAMOUNT (F_ID, F_CONSUMEID, F_CANCEL, F_AMOUNT) VALUES "
         u"('N1', 'RA-C1', 0, 1)"_s);
    TCashForm& cash = open(u"RA"_s);
    TCashLineOps& ops = cash.LineOps();
    // An empty text means the audit may go ahead; otherwise it holds the reason for the refusal.
    // Confirming takes no id, so it relies on this call having chosen the record. The second call,
    // inside the message, runs only when the check fails.
    ASSERT_TRUE(ops.BeginAuditOverNight(u"N1"_s).isEmpty()) << ops.BeginAuditOverNight(u"N1"_s).toStdString();
    ops.ConfirmAuditOverNight(false, u"睡前离店"_s);
    ASSERT_TRUE(locate(u"RA-C1"_s));
    // The amount falls from 2 to 1, and at a price of 6 the sum must be 6.
    EXPECT_EQ(lines().FieldByName(u"F_AMOUNT"_s)->AsCurrency(), Currency(1));
    EXPECT_EQ(lines().FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency(), Currency(6));
    // The same choice again changes nothing.
    ASSERT_TRUE(ops.BeginAuditOverNight(u"N1"_s).isEmpty());
    ops.ConfirmAuditOverNight(false, u"睡前离店"_s);
    ASSERT_TRUE(locate(u"RA-C1"_s));
    EXPECT_EQ(lines().FieldByName(u"F_AMOUNT"_s)->AsCurrency(), Currency(1));
    EXPECT_EQ(CdsDSSM->cdsOverNightAmount->FieldByName(u"F_USERID"_s)->AsString(), u"admin"_s);
    // A bill under a prior checkout may not be audited.
    CdsDSSM->cdsReceive->Edit();
    CdsDSSM->cdsReceive->FieldByName(u"F_PRIORCHECKOUTID"_s)->SetAsString(u"PCA"_s);
    CdsDSSM->cdsReceive->Post();
    EXPECT_EQ(ops.BeginAuditOverNight(u"N1"_s), u"预结账或已结帐单不允许修改!"_s);
}

TEST_F(CashLinesFrmTest, TheWorkerDialogTakesNumbersCommandsAndFillsTheFirstWorker)
{
    TCashForm& cash = open(QString());
    // An empty bill has no room yet, so one is entered by hand before a line is added.
    CdsDSSM->cdsReceive->Edit();
    CdsDSSM->cdsReceive->FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
    CdsDSSM->cdsReceive->Post();
    cash.AppendConsume(u"0001"_s, true, {}, {}, false, false, false, {});
    ASSERT_EQ(lines().RecordCount(), 1);
    TInputWorkerForm worker(&cash);
    // Goods 0001 has one commission row, which gives the dialog one place for a worker.
    ASSERT_EQ(worker.SlotIDs().size(), 1);
    auto* box = worker.findChild<QLineEdit*>(u"edtWorkerID"_s);
    ASSERT_TRUE(box);
    // An unknown number, then a number with "+".
    box->setText(u"9999"_s);
    // Takes what stands in the box, as typing does, while CheckAndSetWorker gets the text directly
    // and reports success.
    worker.TakeTypedWorker();
    EXPECT_EQ(boxes.lastText(), u"您输入的[9999]员工编号不存在，请检查！"_s);
    EXPECT_FALSE(worker.CheckAndSetWorker(u"9999"_s));
    EXPECT_TRUE(worker.CheckAndSetWorker(u"1001+"_s));
    // Puts the shared technician dataset on the focused row; the fields read next belong to
    // whichever row is current.
    ASSERT_TRUE(worker.Logic().LocateSlot(worker.CurrentSlotID()));
    EXPECT_EQ(workers().FieldByName(u"F_WORKERID"_s)->AsString(), u"001-0001"_s);
    EXPECT_EQ(workers().FieldByName(u"F_ISNAMED"_s)->AsInteger(), 1);
    // "-" and "*" alone change the focused row's clocks.
    box->setText(u"-"_s);
    worker.TakeTypedWorker();
    box->setText(u"*"_s);
    worker.TakeTypedWorker();
    ASSERT_TRUE(worker.Logic().LocateSlot(worker.CurrentSlotID()));
    // The "-" took back the named mark that "1001+" had set, and the "*" marked an added clock
    // without touching it.
    EXPECT_EQ(workers().FieldByName(u"F_ISNAMED"_s)->AsInteger(), 0);
    EXPECT_EQ(workers().FieldByName(u"F_ISADDCLOCK"_s)->AsInteger(), 1);
    // Writes the chosen workers back to the line, whose text then begins with the worker's number
    // and not with the stored id 001-0001.
    worker.ApplyConsumeWorkers();
    EXPECT_TRUE(lines().FieldByName(u"F_WORKERDEDUCT"_s)->AsString().startsWith(u"1001"_s));
    worker.resize(760, 420);
    worker.show();
    QApplication::processEvents();
    saveScreenshot(worker, u"InputWorkerForm"_s);
    worker.close();

    // Unseen: the first worker goes on the row of his headship; with none of it, on the first
    // row of a headship that recommends no one (the demo's 01, a technician headship); when
    // the line's only headship recommends, the row stays empty.
    const auto fillNewLine = [&](const QString& aHeadShip) {
        // Each call adds a fresh line, so a row filled by an earlier call can't pass for the
        // result of this one. The dialog is created afterwards, when that line is the current one.
        cash.AppendConsume(u"0001"_s, true, {}, {}, false, false, false, {});
        const QString line = lines().FieldByName(u"F_ID"_s)->AsString();
        TInputWorkerForm fill(&cash);
        fill.FillFirstWorker(u"001-0004"_s, aHeadShip, false);
        TClientDataSet rows;
        rows.CloneCursor(&workers(), true);
        // The filter is set on the clone; on the shared dataset it would hide rows from the
        // window.
        rows.SetFilter(u"F_CONSUMEID = '"_s + line + u"'"_s);
        rows.SetFiltered(true);
        return rows.IsEmpty() ? QString() : rows.FieldByName(u"F_WORKERID"_s)->AsString();
    };
    EXPECT_EQ(fillNewLine(u"01"_s), u"001-0004"_s);
    EXPECT_EQ(fillNewLine(u"99"_s), u"001-0004"_s);
    exec(u"UPDATE T_HEADSHIP SET F_TYPE = 1 WHERE F_ID = '01'"_s);
    // Changing the database isn't enough, because the headships are held in a loaded dataset. It
    // is fetched again so that the new type takes effect.
    BaseDSSM->cdsT_HEADSHIP->SetData(TBaseInfoRuleClient().GetAll(2, true, false));
    EXPECT_EQ(fillNewLine(u"99"_s), QString());
    // A line without commission rows tells so.
    cash.AppendConsume(u"0021"_s, true, {}, {}, false, false, false, {});
    TInputWorkerForm none(&cash);
    none.FillFirstWorker(u"001-0004"_s, u"01"_s, false);
    EXPECT_EQ(boxes.lastText(), u"当前项目没有设置提成，无法自动填入员工！请检查！"_s);
}

TEST_F(CashLinesFrmTest, OnACheckedOutBillAClockFlagOfASavedRowSpringsBackWithoutRight170)
{
    storedBill(u"RB"_s, u"0001"_s, 98);
    exec(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_GATHERINGSUM) VALUES "
         u"('KB', '001', ?, ?)"_s,
         {QVariant(Clock::currentDateTime()), money(98)});
    exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'KB' WHERE F_ID = 'RB'"_s);
    withoutRights({268, 170});
    // Not done through open(), since the window must be told that it shows a checked-out bill
    // before it loads one.
    form = new TCashForm();
    form->SetIsCheckOut(true);
    form->OpenReceive(u"RB"_s);
    ASSERT_TRUE(locate(u"RB-C1"_s));
    TInputWorkerForm worker(form.data());
    ASSERT_TRUE(worker.Logic().LocateSlot(u"RB-W1"_s));
    // The flag is changed straight in the dataset while the dialog exists, as an edit in its grid
    // would do. The answer comes once the row is posted.
    workers().Edit();
    workers().FieldByName(u"F_ISNAMED"_s)->SetAsInteger(1);
    workers().Post();
    EXPECT_EQ(boxes.lastText(), u"您无权限修改结账单技师为钟态！"_s);
    // The row is found again before reading, because putting the value back may have moved the
    // cursor.
    ASSERT_TRUE(worker.Logic().LocateSlot(u"RB-W1"_s));
    EXPECT_EQ(workers().FieldByName(u"F_ISNAMED"_s)->AsInteger(), 0);
}

TEST_F(CashLinesFrmTest, PrepaymentsAreAddedRemovedAndRefusedOnASettledBill)
{
    // Two bills, so that removing the prepayments of one can be seen to spare the other.
    storedBill(u"RP"_s, u"0021"_s, 6);
    storedBill(u"RQ"_s, u"0021"_s, 6);
    const auto stored = [this](const QString& aReceive) {
        // Counts stored rows, so a change that reached only the loaded dataset wouldn't pass.
        return one(u"SELECT COUNT(*) FROM T_RECEIVE_PREPAY WHERE F_RECEIVEID = ?"_s, {aReceive})
            .toInt();
    };
    auto calls = server.countCalls(u"TReceiveRule.SaveReceivePrepay"_s);
    QString message;
    // Nothing for 0 or without a type.
    EXPECT_FALSE(TPrePayLogic::AddPrepay(u"RP"_s, u"现金"_s, Currency(), u"0"_s, {}, u"x"_s,
                                         message));
    EXPECT_FALSE(TPrePayLogic::AddPrepay(u"RP"_s, u" "_s, Currency(5), u"0"_s, {}, u"x"_s,
                                         message));
    // Amount 0 and a blank type are turned down before anything is sent: the server saw no save at
    // all.
    EXPECT_EQ(calls->load(), 0);
    // A negative one is saved as it is; the reservation's comes with its code.
    EXPECT_TRUE(TPrePayLogic::AddPrepay(u"RP"_s, u"现金"_s, Currency(-5), u"0"_s, {},
                                        u"软件客户端操作"_s, message))
        << message.toStdString();
    EXPECT_TRUE(TPrePayLogic::AddPayOuterCall(u"RP"_s, u"微信"_s, Currency(30), u"D1"_s));
    EXPECT_TRUE(TPrePayLogic::AddPayOuterCall(u"RQ"_s, u"微信"_s, Currency(20), u"D2"_s));
    // The negative row and the reservation's both count; the sign doesn't make one cancel the
    // other.
    EXPECT_EQ(stored(u"RP"_s), 2);
    EXPECT_EQ(one(u"SELECT F_REMARK || '|' || F_KEYID FROM T_RECEIVE_PREPAY WHERE F_KEYID = "
                  u"'D1'"_s),
              u"在线预约处理|D1"_s);
    // The outer removal touches only its receive, whatever the shared rows hold.
    TPrePayLogic::GetReceivePrepayOuterCall(u"RQ"_s);
    EXPECT_TRUE(TPrePayLogic::RemoveReceivePrepayOuterCall(u"RP"_s));
    EXPECT_EQ(stored(u"RP"_s), 0);
    EXPECT_EQ(stored(u"RQ"_s), 1);
    // A bill checked out keeps its prepayments: the server refuses.
    exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'KQ' WHERE F_ID = 'RQ'"_s);
    // The checkout id on the bill is enough for the refusal; no checkout row with that id was
    // stored.
    EXPECT_FALSE(TPrePayLogic::RemoveReceivePrepayOuterCall(u"RQ"_s));
    EXPECT_EQ(stored(u"RQ"_s), 1);
    EXPECT_FALSE(TPrePayLogic::AddPrepay(u"RQ"_s, u"现金"_s, Currency(5), u"0"_s, {}, u"x"_s,
                                         message));
    EXPECT_TRUE(message.contains(u"已经结账"_s)) << message.toStdString();
}

TEST_F(CashLinesFrmTest, ThePrepaymentWindowListsCashFirstAndShowsARefusedRemovalAgain)
{
    storedBill(u"RW"_s, u"0021"_s, 6);
    TCashForm& cash = open(u"RW"_s);
    TPrePayForm pay(&cash);
    pay.SetReceiveID(u"RW"_s);
    auto* types = pay.findChild<QComboBox*>(u"DBLookupComboBox1"_s);
    ASSERT_GT(types->count(), 0);
    EXPECT_EQ(types->itemText(0), u"现金"_s);
    // The test expects cash to come first with this fixed code, whatever other types the shop has.
    EXPECT_EQ(types->itemData(0).toString(), u"-999"_s);
    pay.findChild<QLineEdit*>(u"cxCurrencyEdit1"_s)->setText(u"50"_s);
    pay.btnAddClick();
    // The amount is typed in again for the second entry, and the footer adds both up: 50 + 20.5 =
    // 70.5.
    pay.findChild<QLineEdit*>(u"cxCurrencyEdit1"_s)->setText(u"20.5"_s);
    pay.btnAddClick();
    auto* grid = pay.findChild<TDataSetGrid*>(u"cxGrid1"_s);
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_TRUE(pay.findChild<QLabel*>(u"lblFooter"_s)->text().contains(u"预付: 70.5"_s))
        << pay.findChild<QLabel*>(u"lblFooter"_s)->text().toStdString();
    pay.resize(620, 420);
    pay.show();
    QApplication::processEvents();
    saveScreenshot(pay, u"PrePayForm"_s);
    // The bill is checked out elsewhere meanwhile: the removal is refused and the row shows
    // again.
    exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'KW' WHERE F_ID = 'RW'"_s);
    // The removal works on the current row of the grid, so one has to be chosen first.
    grid->view()->setCurrentIndex(grid->model()->index(0, 0));
    // The user agrees, so what stops the removal is the refusal that comes after the question.
    boxes.answerNext(IDYES);
    pay.btnRemoveClick();
    EXPECT_TRUE(boxes.lastText().startsWith(u"操作失败! 信息:"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(grid->model()->rowCount(), 2);
    // A reservation's row may not be removed here.
    exec(u"UPDATE T_RECEIVE_PREPAY SET F_TYPE = '1' WHERE F_RECEIVEID = 'RW'"_s);
    // The type was changed in the database only. The rows are loaded again so that the window
    // knows of it, and a current row is then chosen anew.
    pay.LoadPrepays();
    grid->view()->setCurrentIndex(grid->model()->index(0, 0));
    pay.btnRemoveClick();
    EXPECT_EQ(boxes.lastText(), u"此记录无法删除!"_s);
    pay.close();
}

} // namespace

// Stands after the unnamed namespace is closed; the fixture declared in it can still be used in
// the rest of this file.
TEST_F(CashLinesFrmTest, LineColoursFollowTheirRulesWithTheCouponColumnApart)
{
    storedBill(u"R1"_s, u"0001"_s, 98);
    // Set before the window opens, so the coupon money is loaded with the line.
    exec(u"UPDATE T_CONSUME SET F_TICKETMONEY = ? WHERE F_ID = 'R1-C1'"_s, {money(10)});
    TCashForm& cash = open(u"R1"_s);
    ASSERT_TRUE(locate(u"R1-C1"_s));
    cash.LineOps().BackLine();
    ASSERT_EQ(lines().RecordCount(), 2) << boxes.lastText().toStdString();
    TDataSetModel& model = *cash.DetailGrid()->model();
    const int goods = model.columnOf(u"F_GOODSNAME"_s);
    const int coupon = model.columnOf(u"F_TICKETMONEY"_s);
    ASSERT_GE(goods, 0);
    ASSERT_GE(coupon, 0);
    int stored = -1;
    int back = -1;
    for (int row = 0; row < model.rowCount(); ++row) {
        // Record numbers start at 1 and model rows at 0, so row 0 is record 1. With two lines on
        // the bill, the one that isn't R1-C1 must be the return line.
        lines().SetRecNo(row + 1);
        (lines().FieldByName(u"F_ID"_s)->AsString() == u"R1-C1"_s ? stored : back) = row;
    }
    ASSERT_GE(stored, 0);
    ASSERT_GE(back, 0);
    const auto colour = [&](int row, int column, int role) {
        // Asks the model for the colours as the grid does when painting. A cell without a colour
        // yields a default brush, which is black and so differs from each colour expected here.
        return model.data(model.index(row, column), role).value<QBrush>().color();
    };
    model.beginPaint();
    // A returned line: pink with blue text, in every column but a coupon's own colours, the
    // goods name looked up in the window's dataset among them.
    EXPECT_EQ(colour(back, goods, Qt::BackgroundRole), QColor(255, 228, 225));
    EXPECT_EQ(colour(back, goods, Qt::ForegroundRole), QColor(0, 0, 255));
    // The stored line's coupon money marks its coupon cell alone.
    EXPECT_EQ(colour(stored, coupon, Qt::BackgroundRole), QColor(255, 0, 0));
    EXPECT_EQ(colour(stored, coupon, Qt::ForegroundRole), QColor(255, 255, 255));
    // The red belongs to the coupon column, so the goods cell of the same row must not have it.
    EXPECT_NE(colour(stored, goods, Qt::BackgroundRole), QColor(255, 0, 0));
}
