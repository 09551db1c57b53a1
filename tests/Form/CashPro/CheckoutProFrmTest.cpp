/*
 * Drives the checkout window against a test server and checks both what the window shows and what
 * the database then holds. The fixture seeds the bills and swaps the amount and merge dialogs for
 * queues that a test fills before it clicks. Most tests open the window through whileOpen, which
 * runs their lambda inside the modal loop: checks on the open window sit in the lambda, checks on
 * the outcome follow the call. The window's handlers and the shop parameters are shared by the
 * whole process, so what one test sets must be undone before the next one starts.
 */
#include "CashPro/CheckoutProFrm.h"
#include "CashPro/CheckoutProCommit.h"
#include "CashPro/MsgCommitFrm.h"
#include "Checkout/CheckoutCompletedFrm.h"
#include "CashProTestRows.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashPro.Loge.h"
#include "Kiv.CashPro.PaymentList.h"
#include "Kiv.Message.Alert.h"
#include "LockedDays.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "catalogue/CatalogueDataSets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "journal/KivLog.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "store/Store.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using namespace Qt::StringLiterals;

namespace checkoutprofrmtest {

// The demo shop on the real server with three open bills: R1 in the first room alone, R2 and
// R3 in the second and third rooms, group J1. Ten lines each (the first goods at 10, 20, ...
// 100), two technician rows per line. The cashier has every right.
class CheckoutProFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pool is installed first and removed last in TearDown, so it spans the life of the
        // modules and rule clients used in between.
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        services->programFolder = [this] { return dir.path(); };
        // Both parameter sets are copied before the changes below, and TearDown writes the copies
        // back, because other tests read the same globals.
        savedSystem = gSystemParameter;
        savedShop = gShopWorkerQueueParameter;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        gShopWorkerQueueParameter.EnableNewCheckout = true;
        // The oddment steps rest on this cap: 9 is refused and 3 is accepted.
        gSystemParameter.OddmentMax = Currency(5);
        CdsDSSM->cdsVGoods->SetData(TGoodsRuleClient().GetVAll(true, false));
        CdsDSSM->cdsVGoodsIsSale->SetData(TGoodsRuleClient().GetVByIsSale(u"001"_s, false));
        CdsDSSM->cdsRoomByShop->SetData(TRoomRuleClient().GetByShopID(u"001"_s));
        // The order by id makes the indexes stable: rooms 0 to 2 get the bills below, and index 5
        // serves the tests as a room with nothing open.
        rooms = column(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        goods = text(u"SELECT F_ID FROM T_GOODS ORDER BY F_ID"_s);
        bill(u"R1"_s, rooms.value(0), QString());
        bill(u"R2"_s, rooms.value(1), u"J1"_s);
        bill(u"R3"_s, rooms.value(2), u"J1"_s);
        // The lines are named R1-L1 to R1-L10 and so on. Each bill comes to 10 + 20 + ... + 100 =
        // 550, the figure that the totals in the tests start from.
        for (const QString& r : {u"R1"_s, u"R2"_s, u"R3"_s})
            for (int i = 1; i <= 10; ++i)
                line(r + u"-L"_s + QString::number(i), r, 10 * i);
        // Stands in for the amount dialog. It notes the payment type and the rest it was offered,
        // then hands out the next queued amount with answer 1. With an empty queue it answers 2
        // and leaves oMoney alone, so a test must queue one amount for each payment it wants to go
        // through.
        TCheckoutProForm::SetAmountDialog([this](const QString& aType, bool, Currency& oMoney,
                                                 Currency aRest) {
            typed << aType;
            rests << aRest;
            if (amounts.empty())
                return 2;
            oMoney = amounts.front();
            amounts.pop_front();
            return 1;
        });
        // The list is read when the dialog is asked for, not when it is set here. A test that
        // leaves merged empty gets answer 2 and merges nothing.
        TCheckoutProForm::SetMergeDialog([this](const QString&, QStringList& oIds) {
            oIds = merged;
            return merged.isEmpty() ? 2 : 1;
        });
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test before its own delete, so windows opened without a modal
        // loop may still be alive. The list is returned by value, so deleting a window does not
        // disturb the loop over it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TCheckoutProForm*>(w))
                delete f;
        // These static handlers hold lambdas that capture the fixture or locals of a test. Left in
        // place, they would refer to dead objects in the next test.
        TCheckoutProForm::SetAmountDialog({});
        TCheckoutProForm::SetRebateDialog({});
        TCheckoutProForm::SetMergeDialog({});
        // The test of the commit buttons expects them disabled at first, which holds only if no
        // handler is left over from an earlier test.
        TCheckoutProForm::SetCommitHandler({});
        FreeAlertManager();
        gSystemParameter = savedSystem;
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        // Released by hand while the pool still exists. Left to the fixture's destructor, the
        // modules would go after TearDown, and so after the pool.
        modules.reset();
        TestServer::removePool();
    }

    Store& store() { return server.server().store(); }
    // Amounts are bound in the form the database driver stores. Its readMoney is the way back,
    // used where a test compares a stored amount.
    QVariant money(int yuan) { return store().driver().moneyValue(Currency(yuan)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    // Gives the first column of the first row. A NULL field and a missing row both come back as an
    // empty string, so a test for empty cannot tell them apart.
    QString text(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    // The rows come in the order of the query. Without ORDER BY a comparison is sound only when
    // the expected values are equal, as with the same pay id on two bills.
    QStringList column(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // No row or a text that is not a number counts as 0.
    int count(const QString& sql, const QVariantList& binds = {}) { return text(sql, binds).toInt(); }
    // Writes an open bill, started an hour ago and so before its lines. An empty join is stored as
    // NULL, which keeps the bill out of any group.
    void bill(const QString& id, const QString& room, const QString& join)
    {
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_JOINID, F_DATETIME, F_AMOUNT, "
             u"F_EARNEST, F_USERID, F_ISSTROKECARD, F_UPDATETIME) "
             u"VALUES (?, '001', ?, ?, ?, 1, ?, 'admin', 0, ?)"_s,
             {id, room, join.isEmpty() ? QVariant() : QVariant(join),
              Clock::currentDateTime().addSecs(-3600), money(0), Clock::currentDateTime()});
    }
    // The one price goes into the price, the old price and both sums, with the rebate at 100, so a
    // new line carries no discount. It started 50 minutes ago and ended 20 minutes ago (3000 -
    // 1800 = 1200 seconds). F_ISPRIOR is 0, which the prior split test relies on for its late
    // line.
    void line(const QString& id, const QString& receive, int price)
    {
        const QDateTime start = Clock::currentDateTime().addSecs(-3000);
        exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, F_OLDPRICE, "
             u"F_RECEIVABLESUM, F_GATHERINGSUM, F_REBATE, F_CANREBATE, F_ISPRIOR, F_USERID, "
             u"F_STARTDATETIME, F_ENDDATETIME) "
             u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 'admin', ?, ?)"_s,
             {id, receive, goods, money(1), money(price), money(price), money(price),
              money(price), money(100), start, start.addSecs(1800)});
        for (int w = 1; w <= 2; ++w)
            exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
                 u"F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE, F_WALKTHROUGHINDEX, "
                 u"F_ISSTOPWALKTHROUGH) VALUES (?, ?, ?, '01', 0, ?, ?, '1', 0, 0)"_s,
                 {QString(id + u"-W"_s + QString::number(w)), id, receive, money(1), money(1)});
    }
    // Writes a payment straight into the table, past the window, as another station would. An open
    // window does not know the row until it reloads, and the pay id on the bills is left as it is.
    // Without a line the consume id is NULL.
    void payRow(const QString& id, const QString& payId, int kind, const QString& name, int amount,
                const QString& line = QString())
    {
        exec(u"INSERT INTO T_PROPAYMENTLIST (F_ID, F_PAYID, F_TYPE, F_NAME, F_MONEY, F_SHOPID, "
             u"F_DATETIME, F_CONSUMEID) VALUES (?, ?, ?, ?, ?, '001', ?, ?)"_s,
             {id, payId, kind, name, money(amount), Clock::currentDateTime(),
              line.isEmpty() ? QVariant() : QVariant(line)});
    }
    // The window keeps its bill ids in quotes, ready for an SQL list; they are stripped here so
    // that tests can compare plain ids.
    static QStringList ids(const TCheckoutProForm& f)
    {
        QStringList out;
        for (const QString& q : f.ReceiveIds().Items())
            out << QString(q).remove(u'\'');
        return out;
    }

    // Opens the window modally by kind and runs aAct on it once its first activation is done;
    // the window then closes. The opener's answer.
    int whileOpen(const QString& aText, int aKind, const std::function<void(TCheckoutProForm&)>& aAct)
    {
        // The polls die with this call when the window never shows.
        QObject alive;
        // Declared before it is assigned because the lambda captures it by reference in order to
        // queue itself again.
        std::function<void()> poll;
        poll = [&] {
            TCheckoutProForm* f = TCheckoutProForm::Instance();
            // There is no instance until the opener creates one, and the bills and totals are
            // ready only after the first activation, so all three conditions must hold before the
            // test may act.
            if (!f || !f->isVisible() || !f->IsActivated()) {
                QTimer::singleShot(5, &alive, poll);
                return;
            }
            aAct(*f);
            // The action may have closed the window itself, as a full commit does. Comparing with
            // the current instance first keeps a closed window from being touched, and the
            // opener's answer then stays the one the window gave.
            if (TCheckoutProForm::Instance() == f && f->isVisible())
                f->reject();
        };
        // Queued before the opener is called, since that call blocks until the window closes. The
        // timer then fires inside the modal loop.
        QTimer::singleShot(0, &alive, poll);
        return TCheckoutProForm::ShowCheckoutPro(aText, aKind);
    }

    // Declared first, so it is destroyed last, after the members that work with it.
    TestServer server;
    QTemporaryDir dir;
    TScopedWindowServices services;
    std::unique_ptr<TSharedDataModules> modules;
    // Records the messages shown instead of opening a box, so a refusal can be checked by its
    // text.
    RecordingMessageBox box;
    // Answers the yes or no questions: a test queues the answer with answerNext and can read the
    // question back from asked.
    TRecordingMsgCommit commits;
    TSystemParameter savedSystem;
    TShopWorkerQueueParameter savedShop;
    QStringList rooms;
    QString goods;
    // Answers for the amount dialog, used from the front, one for each payment.
    std::deque<Currency> amounts;
    QStringList typed;
    // The rest offered at each call of the amount dialog, which is the amount still due before
    // that payment.
    QList<Currency> rests;
    QStringList merged;
};

// The five kinds take different texts: a quoted list of bill ids, a room id, a hand brand, a group
// and a pay id. Each must find the same bills that the seeded rows tie to it.
TEST_F(CheckoutProFrmTest, OpensTheBillsOfEachKind)
{
    exec(u"UPDATE T_RECEIVE SET F_HANDBRANDID = 'HB1' WHERE F_ID = 'R1'"_s);
    // A pay id with a payment: closing the windows before leaves it on the bills.
    exec(u"UPDATE T_RECEIVE SET F_PAYID = 'P7' WHERE F_ID IN ('R2', 'R3')"_s);
    payRow(u"P7ROW"_s, u"P7"_s, 0, u"现金"_s, 10);
    struct Case
    {
        QString text;
        int kind;
        QStringList bills;
    };
    for (const Case& c : {Case{u"'R1','R3'"_s, 0, {u"R1"_s, u"R3"_s}},
                          Case{rooms.value(0), 1, {u"R1"_s}},
                          Case{u"HB1"_s, 2, {u"R1"_s}},
                          Case{u"J1"_s, 3, {u"R2"_s, u"R3"_s}},
                          Case{u"P7"_s, 4, {u"R2"_s, u"R3"_s}}}) {
        SCOPED_TRACE(c.kind);
        QStringList seen;
        Currency receivable;
        whileOpen(c.text, c.kind, [&](TCheckoutProForm& f) {
            // Copied into locals because the values have to be read while the window is open and
            // are compared after it has closed.
            seen = ids(f);
            receivable = f.TotalReceivable();
        });
        EXPECT_EQ(seen, c.bills);
        // A bill is worth 550, so a case with two bills expects 1100.
        EXPECT_EQ(receivable, Currency(550 * int(c.bills.size())));
    }
    // Nothing open in the room: nothing shown, 0.
    bool shown = false;
    EXPECT_EQ(whileOpen(rooms.value(5), 1, [&](TCheckoutProForm&) { shown = true; }), 0);
    EXPECT_FALSE(shown);
    // An empty list opens an empty window.
    QString pay = u"x"_s;
    // pay starts as a text that is not empty, so the check after the call fails if the window did
    // not open and the lambda did not run.
    whileOpen(QString(), 0, [&](TCheckoutProForm& f) {
        pay = f.PayID();
        EXPECT_TRUE(f.cdsConsume().IsEmpty());
    });
    EXPECT_TRUE(pay.isEmpty());
}

TEST_F(CheckoutProFrmTest, APriorMixIsRefusedInEitherOrder)
{
    // The prior checkout id sits once on the first bill of the list and once on the last, so the
    // refusal cannot depend on which bill is read first.
    for (const QString& prior : {u"R1"_s, u"R3"_s}) {
        SCOPED_TRACE(prior.toStdString());
        // Clears the mark of the pass before; otherwise both bills would carry K1 in the second
        // pass and there would be no mix.
        exec(u"UPDATE T_RECEIVE SET F_PRIORCHECKOUTID = NULL"_s);
        exec(u"UPDATE T_RECEIVE SET F_PRIORCHECKOUTID = 'K1' WHERE F_ID = ?"_s, {prior});
        bool shown = false;
        EXPECT_EQ(whileOpen(u"'R1','R3'"_s, 0, [&](TCheckoutProForm&) { shown = true; }), 4);
        EXPECT_FALSE(shown);
    }
    // R3 still has K1 from the last pass. Two different prior ids are another refusal than a prior
    // bill beside a plain one: a message and answer 0 instead of 4.
    exec(u"UPDATE T_RECEIVE SET F_PRIORCHECKOUTID = 'K2' WHERE F_ID = 'R1'"_s);
    EXPECT_EQ(whileOpen(u"'R1','R3'"_s, 0, [](TCheckoutProForm&) {}), 0);
    EXPECT_EQ(box.lastText(), u"您不能将不同预结账单号的接待单进行合并结账"_s);
}

TEST_F(CheckoutProFrmTest, ContinueModeTakesThePayIdOrTheGroup)
{
    // The first bill of the room has a pay id: every bill of it, also in other rooms.
    exec(u"UPDATE T_RECEIVE SET F_PAYID = 'P9' WHERE F_ID IN ('R1', 'R3')"_s);
    struct Case
    {
        QString room;
        bool single;
        QStringList bills;
    };
    // Room 0 holds R1, whose P9 brings in R3 from another room. Room 1 holds R2, which has no pay
    // id, so its group J1 decides and gives R2 and R3. With single set, the same room gives R2
    // alone.
    for (const Case& c : {Case{rooms.value(0), false, {u"R1"_s, u"R3"_s}},
                          Case{rooms.value(1), false, {u"R2"_s, u"R3"_s}},
                          Case{rooms.value(1), true, {u"R2"_s}}}) {
        SCOPED_TRACE(c.room.toStdString());
        // This opener does not wait for the window and answers 0 even when one was opened, so
        // success is read from Instance. The window must be deleted before the next case, or that
        // case would find the old one.
        EXPECT_EQ(TCheckoutProForm::ShowCheckoutProByPay(c.room, 1, {}, c.single), 0);
        TCheckoutProForm* f = TCheckoutProForm::Instance();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->IsContinueHandBrand());
        EXPECT_EQ(ids(*f), c.bills);
        delete f;
    }
    // Nothing open: the two texts.
    EXPECT_EQ(TCheckoutProForm::ShowCheckoutProByPay(rooms.value(5), 1), 0);
    EXPECT_EQ(box.lastText(), u"房间未开单, 请重试!"_s);
    EXPECT_EQ(TCheckoutProForm::ShowCheckoutProByPay(u"NOTAG"_s, 2), 0);
    EXPECT_EQ(box.lastText(), u"手牌无接待信息, 请重试!"_s);
    EXPECT_EQ(TCheckoutProForm::Instance(), nullptr);
}

TEST_F(CheckoutProFrmTest, MergedBillsOfAnotherPayIdAreNotLoaded)
{
    exec(u"UPDATE T_RECEIVE SET F_PAYID = 'P-OTHER' WHERE F_ID = 'R3'"_s);
    payRow(u"X1"_s, u"P-OTHER"_s, 0, u"现金"_s, 30);
    // Must be set before the window opens, because the merge dialog is asked while the window
    // starts up.
    merged = {u"R2"_s, u"R3"_s};
    EXPECT_EQ(TCheckoutProForm::ShowCheckoutProByPay(u"'R1'"_s, 0), 0);
    TCheckoutProForm* f = TCheckoutProForm::Instance();
    ASSERT_NE(f, nullptr);
    // Waits up to about a second (200 times 5 ms). The window has no modal loop of its own here,
    // so qWait has to run the events that activate it.
    for (int i = 0; i < 200 && !f->IsActivated(); ++i)
        QTest::qWait(5);
    ASSERT_TRUE(f->IsActivated());
    EXPECT_EQ(ids(*f), (QStringList{u"R1"_s, u"R2"_s}));
    // R1 and R2 at 550 each; R3 would have made it 1650.
    EXPECT_EQ(f->TotalReceivable(), Currency(1100));
    // The merge gave both bills this checkout's pay id; R3 keeps its own.
    EXPECT_FALSE(f->PayID().isEmpty());
    EXPECT_EQ(text(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID = 'R2'"_s), f->PayID());
    EXPECT_EQ(text(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID = 'R3'"_s), u"P-OTHER"_s);
    delete f;
}

// Follows one group of two bills through part payment, hand discount, oddment and gift. The steps
// build on each other: the payments and the pay id of one step are the starting point of the next.
TEST_F(CheckoutProFrmTest, PaymentsAreKeptOnTheServerAndPriceTheBill)
{
    whileOpen(u"J1"_s, 3, [&](TCheckoutProForm& f) {
        ASSERT_EQ(f.TotalGathering(), Currency(1100));
        // Cash, a part payment.
        amounts = {Currency(300)};
        f.btnC1Click(0);
        ASSERT_EQ(typed.value(0), u"现金"_s);
        // The rest is recorded before the payment is taken, so it is still the full 1100.
        EXPECT_EQ(rests.value(0), Currency(1100));
        const QString pay = f.PayID();
        ASSERT_FALSE(pay.isEmpty());
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PROPAYMENTLIST WHERE F_PAYID = ?"_s, {pay}), 1);
        EXPECT_EQ(column(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID IN ('R2','R3')"_s),
                  (QStringList{pay, pay}));
        EXPECT_EQ(f.Paid(), Currency(300));
        EXPECT_EQ(f.TotalRest(), Currency(800));
        EXPECT_EQ(f.findChild<QLabel*>(u"lblRest"_s)->text(), u"800.00"_s);
        // One zero row per type.
        amounts = {Currency(), Currency()};
        // Two zeros are queued. The first is stored beside the 300, the second is refused, so the
        // list stays at two rows.
        f.btnC1Click(0);
        f.btnC1Click(0);
        EXPECT_EQ(box.lastText(), u"不允许输入多次0金额[现金]"_s);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PROPAYMENTLIST WHERE F_PAYID = ?"_s, {pay}), 2);

        // Hand discount: 150 changes nothing, 80 prices the bill down, 100 removes it.
        Currency typedRebate;
        // The dialog reads typedRebate by reference, so setting the variable before a click
        // chooses what is typed next.
        TCheckoutProForm::SetRebateDialog([&](Currency& oRebate) {
            oRebate = typedRebate;
            return 1;
        });
        typedRebate = Currency(150);
        f.btnRebateClick();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PROPAYMENTLIST WHERE F_TYPE = 6"_s), 0);
        typedRebate = Currency(80);
        f.btnRebateClick();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PROPAYMENTLIST WHERE F_TYPE = 6"_s), 1);
        // 80 percent of 1100 is 880, and after the 300 already paid 580 is left.
        EXPECT_EQ(f.TotalGathering(), Currency(880));
        EXPECT_EQ(f.TotalRest(), Currency(580));
        // A window that is maximized or full screen would not take the fixed size, and the events
        // must run for the new layout to be in the picture.
        f.setWindowState(Qt::WindowNoState);
        f.resize(1366, 768);
        QApplication::processEvents();
        saveScreenshot(f, u"CheckoutProForm"_s);
        typedRebate = Currency(100);
        // The answer has to be queued before the click, because the question is asked during it.
        commits.answerNext(101);
        f.btnRebateClick();
        EXPECT_EQ(commits.asked().last().text, u"取消手工折扣吗?"_s);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PROPAYMENTLIST WHERE F_TYPE = 6"_s), 0);
        EXPECT_EQ(f.TotalGathering(), Currency(1100));

        // The oddment is proposed from the rest due and capped by OddmentMax.
        amounts = {Currency(797)};
        // With the discount gone the rest is 1100 - 300 = 800, so paying 797 leaves 3, which the
        // window offers as the oddment.
        f.btnC1Click(0);
        EXPECT_EQ(f.TotalRest(), Currency(3));
        EXPECT_EQ(f.findChild<QLineEdit*>(u"edtOdd"_s)->text(), u"3"_s);
        f.findChild<QLineEdit*>(u"edtOdd"_s)->setText(u"9"_s);
        f.btnAddOddClick();
        EXPECT_EQ(box.lastText(), u"零头不能大于5"_s);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PROPAYMENTLIST WHERE F_TYPE = 5"_s), 0);
        f.findChild<QLineEdit*>(u"edtOdd"_s)->setText(u"3"_s);
        f.btnAddOddClick();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PROPAYMENTLIST WHERE F_TYPE = 5"_s), 1);
        // The recorded oddment counts against the rest like a payment, so 3 - 3 leaves nothing
        // due.
        EXPECT_EQ(f.TotalRest(), Currency());

        // Gift: refused on a line with a coupon, asked and recorded on another.
        payRow(u"T1"_s, pay, 4, u"用券"_s, 0, u"R2-L1"_s);
        // The coupon row went straight into the table; until this reload the window would not know
        // that R2-L1 has one.
        f.LoadByPayID(pay);
        f.PresentConsume(u"R2-L1"_s);
        EXPECT_EQ(box.lastText(), u"该项目已使用券, 请先取消券后再进行赠送操作!"_s);
        commits.answerNext(101);
        f.PresentConsume(u"R2-L2"_s);
        EXPECT_TRUE(commits.asked().last().text.startsWith(u"是否赠送该项目?\r\n"_s));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PROPAYMENTLIST WHERE F_TYPE = 9 AND "
                        u"F_CONSUMEID = 'R2-L2'"_s),
                  1);
    });
}

// Two types are there already, so with the eight added here ten have buttons: cash, the stored
// value card and 方式1 to 方式6 on the first page, 方式7 and 方式8 on the second.
TEST_F(CheckoutProFrmTest, TypeButtonsShowEightAPage)
{
    TClientDataSet& types = *CdsDSSM->cdsCheckoutTypeCheckout;
    for (int i = 1; i <= 8; ++i)
        appendCashProTestRow(types, {{u"F_ID", QString::number(i)},
                                     {u"F_NAME", u"方式%1"_s.arg(i)},
                                     {u"F_IsStop", 0}});
    // On account needs the member's credit row, which this window does not write: no button.
    appendCashProTestRow(types, {{u"F_ID", u"9"_s}, {u"F_NAME", u"挂账"_s}, {u"F_IsStop", 0}});
    TCheckoutProForm f;
    EXPECT_EQ(f.TotalPage(), 2);
    const auto caption = [&f](int i) {
        return f.findChild<QPushButton*>(u"btnC%1"_s.arg(i))->text();
    };
    auto* more = f.findChild<QPushButton*>(u"btnMore"_s);
    EXPECT_EQ(caption(1), u"现金"_s);
    EXPECT_EQ(caption(2), u"储值卡"_s);
    EXPECT_EQ(caption(8), u"方式6"_s);
    EXPECT_EQ(more->text(), u"更多"_s);
    more->click();
    EXPECT_EQ(caption(1), u"方式7"_s);
    EXPECT_EQ(caption(2), u"方式8"_s);
    // A button without a type on this page has its text cleared, so nothing of the first page
    // remains. This also shows that the on account type got no button, as it would have come
    // third.
    EXPECT_EQ(caption(3), QString());
    EXPECT_EQ(more->text(), u"回首页"_s);
    // On the last page the same button leads back to the first.
    more->click();
    EXPECT_EQ(caption(1), u"现金"_s);
}

TEST_F(CheckoutProFrmTest, ARowRefusedByTheServerIsToldAndNotCounted)
{
    whileOpen(u"'R1'"_s, 0, [&](TCheckoutProForm& f) {
        amounts = {Currency(100)};
        f.btnC1Click(0);
        ASSERT_EQ(f.Paid(), Currency(100));
        // Checked out at another station meanwhile.
        exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'X9' WHERE F_ID = 'R1'"_s);
        amounts = {Currency(50)};
        f.btnC1Click(0);
        // Only the fixed beginning is compared, because the reason follows it.
        EXPECT_TRUE(box.lastText().startsWith(u"支付记录保存失败:"_s)) << box.lastText().toStdString();
        EXPECT_EQ(f.Paid(), Currency(100));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PROPAYMENTLIST"_s), 1);
    });
}

TEST_F(CheckoutProFrmTest, TwoWindowsOnOnePayIdSeeEachOthersRows)
{
    whileOpen(u"'R1'"_s, 0, [&](TCheckoutProForm& f) {
        amounts = {Currency(100)};
        f.btnC1Click(0);
        const QString pay = f.PayID();
        // The other station's row, read with the next reload.
        payRow(u"OTHER1"_s, pay, 0, u"银行卡"_s, 50);
        amounts = {Currency(10)};
        f.btnC1Click(0);
        // 100 and 10 from this window and 50 from the other station. The other row comes in with
        // the reload after the second payment.
        EXPECT_EQ(f.Paid(), Currency(160));
        // The dialog was offered 450, not 400: at that moment the other station's 50 had not been
        // read yet.
        EXPECT_EQ(rests.last(), Currency(550 - 100));
    });
}

TEST_F(CheckoutProFrmTest, ClosingGivesThePayIdBackUnlessAnotherStationRecordedARow)
{
    for (const bool other : {false, true}) {
        SCOPED_TRACE(other);
        // Each pass starts with no payments and no pay id, since the pass before may have left
        // either.
        exec(u"DELETE FROM T_PROPAYMENTLIST"_s);
        exec(u"UPDATE T_RECEIVE SET F_PAYID = NULL"_s);
        QString pay;
        whileOpen(u"'R1'"_s, 0, [&](TCheckoutProForm& f) {
            QString message;
            // A promotion row gives the bill a pay id but is no money received. The window takes
            // it back on closing, so what remains in the list depends only on the other station's
            // row.
            ASSERT_TRUE(f.Payments().AddPromotionPayment(u"周三"_s, u"PR1"_s, message));
            pay = f.PayID();
            if (other)
                payRow(u"OTHER2"_s, pay, 0, u"现金"_s, 20);
        });
        EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_PROPAYMENTLIST WHERE F_TYPE = 3"_s), u"0"_s);
        EXPECT_EQ(text(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID = 'R1'"_s),
                  other ? pay : QString());
    }
    // The server clears the pay id only while its list is empty, in the same transaction.
    exec(u"UPDATE T_RECEIVE SET F_PAYID = 'P5' WHERE F_ID = 'R2'"_s);
    payRow(u"P5ROW"_s, u"P5"_s, 0, u"现金"_s, 1);
    TReceiveRuleClient receives;
    EXPECT_FALSE(receives.ClearUnpaidReceivePayID(u"R2"_s, u"P5"_s));
    EXPECT_EQ(text(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID = 'R2'"_s), u"P5"_s);
    exec(u"DELETE FROM T_PROPAYMENTLIST WHERE F_PAYID = 'P5'"_s);
    EXPECT_FALSE(receives.ClearUnpaidReceivePayID(u"R2"_s, u"P6"_s)); // not its pay id
    // With the list empty and the pay id matching, both conditions hold and the field is cleared.
    EXPECT_TRUE(receives.ClearUnpaidReceivePayID(u"R2"_s, u"P5"_s));
    EXPECT_EQ(text(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID = 'R2'"_s), QString());
}

TEST_F(CheckoutProFrmTest, TheCheckoutTimeStaysInRangeAndOutOfLockedDays)
{
    TCheckoutProForm f;
    const QDateTime now = Clock::currentDateTime();
    f.SetCheckoutTime(now.addSecs(3600));
    // A time an hour ahead is brought back to the present. The clock is read again for the upper
    // bound because it has moved on since now was taken.
    EXPECT_LE(f.CheckoutTime(), Clock::currentDateTime());
    EXPECT_GE(f.CheckoutTime(), now.addSecs(-5));
    f.SetCheckoutTime(now.addMonths(-7));
    // Seven months back is held at six; five seconds are allowed for the clock running between the
    // two readings.
    EXPECT_LE(std::abs(f.CheckoutTime().secsTo(now.addMonths(-6))), 5);
    EXPECT_TRUE(f.CheckoutTimeRefusal().isEmpty());
    // With the day report in use, a time in no unlocked period is refused.
    gShopWorkerQueueParameter.IsUseDayReport = true;
    // The time set above still lies six months back, well inside the days locked up to yesterday.
    // The refusal was empty before because the day report was not in use.
    lockShopDaysUpTo(server.server().store(), u"001"_s, now.addDays(-1));
    EXPECT_EQ(f.CheckoutTimeRefusal(), u"结账时间不能在已日结时间范围,请确认结账时间是否正确!"_s);
}

TEST_F(CheckoutProFrmTest, TheCommitButtonsWaitForTheirHandler)
{
    TCheckoutProForm f;
    auto* commit = f.findChild<QPushButton*>(u"btnCommitCheckout"_s);
    EXPECT_FALSE(commit->isEnabled());
    QList<TCheckoutProCommand> run;
    // Set while the window already exists, so the buttons must react to the handler's arrival and
    // not only be set up when the window is built.
    TCheckoutProForm::SetCommitHandler(
        [&](TCheckoutProForm&, TCheckoutProCommand aCommand) { run << aCommand; });
    EXPECT_TRUE(commit->isEnabled());
    commit->click();
    f.findChild<QPushButton*>(u"btnPriorCheckout"_s)->click();
    EXPECT_EQ(run, (QList<TCheckoutProCommand>{TCheckoutProCommand::Commit,
                                                TCheckoutProCommand::Prior}));
}

TEST_F(CheckoutProFrmTest, NotStartedItemsFreedAreJournalledOnlyAfterTheSave)
{
    // R1-L1 never started, of a free-if-not-started goods type.
    const QString type = text(u"SELECT F_GOODSTYPE1ID FROM T_GOODS WHERE F_ID = ?"_s, {goods});
    // Without a type the setting below could not name the goods, so there would be nothing to free
    // and the test is skipped.
    if (type.isEmpty())
        GTEST_SKIP() << "the demo goods carry no goods type";
    gShopWorkerQueueParameter.NotStartIsFreedGoodType = type;
    exec(u"UPDATE T_CONSUME SET F_STARTDATETIME = NULL, F_ENDDATETIME = NULL WHERE F_ID = 'R1-L1'"_s);
    auto journal = std::unique_ptr<TClientDataSet>(createDataSet(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s));
    SetKivLogDataSet(journal.get());
    // The log keeps a plain pointer to the data set. The guard is declared after journal and so
    // runs first, which unhooks the log before the data set is freed.
    const auto unset = qScopeGuard([] { SetKivLogDataSet(nullptr); });
    // The log table may hold rows already, so the test counts the growth from here.
    const int before = count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG"_s);
    // The refused pass must come first: it leaves the line in place, and the second pass then
    // removes it.
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        // A bill checked out meanwhile refuses the save.
        exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = ? WHERE F_ID = 'R1'"_s,
             {refused ? QVariant(u"X1"_s) : QVariant()});
        // Nothing ticked to keep charging: the offered item is freed.
        QObject alive;
        // The items are offered in a modal dialog while the window opens, which holds up the
        // opener, so the click has to come from a timer. The name check keeps it from acting on
        // the checkout window itself.
        QTimer::singleShot(50, &alive, [&] {
            if (QWidget* modal = QApplication::activeModalWidget())
                if (modal->objectName() != u"CheckoutProForm")
                    if (auto* ok = modal->findChild<QPushButton*>(u"btnOK"_s))
                        ok->click();
        });
        whileOpen(u"'R1'"_s, 0, [](TCheckoutProForm&) {});
        const int lines = count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_ID = 'R1-L1'"_s);
        const int logged = count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG"_s) - before;
        if (refused) {
            EXPECT_EQ(lines, 1);
            EXPECT_EQ(logged, 0);
        } else {
            // The second pass shows both effects together: the line is gone and exactly one log
            // row was written. After a refused save neither may have happened.
            EXPECT_EQ(lines, 0);
            EXPECT_EQ(logged, 1);
        }
    }
}


TEST_F(CheckoutProFrmTest, CommitOnTheWindowStoresTheCheckoutOnceAndCloses)
{
    // Connects the real commit to the buttons, which stay disabled without a handler. TearDown
    // takes it off again.
    TCheckoutProCommit::InstallOnWindow();
    const int result = whileOpen(u"'R1'"_s, 0, [&](TCheckoutProForm& f) {
        ASSERT_EQ(f.TotalGathering(), Currency(550));
        amounts = {Currency(550)};
        f.btnC1Click(0);
        ASSERT_EQ(f.TotalRest(), Currency());
        auto* commit = f.findChild<QPushButton*>(u"btnCommitCheckout"_s);
        ASSERT_TRUE(commit->isEnabled());
        commit->click();
    });
    // Answer 1 shows that the commit closed the window; the reject in whileOpen did not decide the
    // result. The last message is printed because a refused commit explains itself there.
    EXPECT_EQ(result, 1) << box.lastText().toStdString();
    const QString checkout = text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R1'"_s);
    ASSERT_FALSE(checkout.isEmpty()) << box.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT WHERE F_ID = ?"_s, {checkout}), 1);
    EXPECT_EQ(text(u"SELECT F_TYPE FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ?"_s, {checkout}),
              u"现金"_s);
    // The other bills stay open.
    EXPECT_TRUE(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R2'"_s).isEmpty());
    // The commit leaves the completed window behind, and TearDown deletes only checkout windows.
    delete CheckoutCompletedForm();
}

TEST_F(CheckoutProFrmTest, JoinedBillsTakeThePayIdAndBillsOfOthersStayOut)
{
    // R3 was checked out at another station after the dialog listed it.
    exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'X9' WHERE F_ID = 'R3'"_s);
    whileOpen(u"'R1'"_s, 0, [&](TCheckoutProForm& f) {
        amounts = {Currency(100)};
        f.btnC1Click(0);
        const QString pay = f.PayID();
        ASSERT_FALSE(pay.isEmpty());
        // Unticked so that the total after the join tells whether ticks are kept: 1090 if they
        // were, 1100 if every line is ticked again.
        f.SetLineChecked(u"R1-L1"_s, false);
        merged = {u"R2"_s, u"R3"_s};
        f.btnJoinClick();
        EXPECT_TRUE(box.lastText().endsWith(u"未并入本次结账:\r\nR3"_s)) << box.lastText().toStdString();
        EXPECT_EQ(ids(f), (QStringList{u"R1"_s, u"R2"_s}));
        EXPECT_EQ(text(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID = 'R2'"_s), pay);
        EXPECT_TRUE(text(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID = 'R3'"_s).isEmpty());
        // Joining ticks every line again; the payment stays.
        EXPECT_EQ(f.TotalGathering(), Currency(1100));
        EXPECT_EQ(f.Paid(), Currency(100));
        EXPECT_EQ(f.TotalRest(), Currency(1000));
    });
    // The server moves no bill of one pay id into another, whatever the station sends.
    exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = NULL, F_PAYID = 'P-OTHER' WHERE F_ID = 'R3'"_s);
    TReceiveRuleClient receives;
    TClientDataSet bill;
    bill.SetData(receives.GetByIDs(u"'R3'"_s));
    // Editing a fetched row makes a delta that moves the bill from P-OTHER to P-MINE. Sent
    // directly, it passes by the window's own checks and leaves the decision to the server.
    bill.Edit();
    bill.FieldByName(u"F_PAYID"_s)->SetAsString(u"P-MINE"_s);
    bill.Post();
    EXPECT_FALSE(receives.UpdateReceiveWithPaymentList(OleVariant(), bill.Delta(), QString()));
    EXPECT_EQ(text(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID = 'R3'"_s), u"P-OTHER"_s);
}

TEST_F(CheckoutProFrmTest, SplitPurchaseBuysOnlyTheTickedLines)
{
    TCheckoutProCommit::InstallOnWindow();
    // An ASSERT that fails in the lambda leaves only the lambda. The flag stops the test
    // afterwards, before it checks results that the unfinished steps did not produce.
    bool checked = false;
    whileOpen(u"'R1','R2'"_s, 0, [&](TCheckoutProForm& f) {
        auto* split = f.findChild<QPushButton*>(u"btnSplit"_s);
        auto* lines = f.findChild<TDataSetGrid*>(u"gridConsume"_s);
        auto* bills = f.findChild<TDataSetGrid*>(u"gridReceive"_s);
        ASSERT_TRUE(split && lines && bills);
        // The tick columns are the first of the lines grid and the first two of the bills grid;
        // they are to appear and disappear together.
        const auto tickColumnsShown = [&] {
            return !lines->view()->isColumnHidden(0) && !bills->view()->isColumnHidden(0) &&
                   !bills->view()->isColumnHidden(1);
        };
        EXPECT_FALSE(tickColumnsShown());
        split->click();
        EXPECT_TRUE(f.IsSplit());
        EXPECT_EQ(split->text(), u"完成"_s);
        EXPECT_TRUE(tickColumnsShown());
        // The bill's tick is empty at first: counted as ticked, so its lines go off.
        TDataSetModel* model = bills->model();
        int r2 = -1;
        // The row of R2 is looked up by the id shown in column 2, so the test does not depend on
        // how the grid sorts its bills.
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->data(model->index(r, 2), Qt::EditRole).toString() == u"R2")
                r2 = r;
        ASSERT_GE(r2, 0);
        // Sending the view's signal stands for a click in the tick column, without depending on
        // where the cell lies on the screen.
        emit bills->view()->clicked(model->index(r2, 0));
        EXPECT_EQ(f.TotalGathering(), Currency(550));
        f.SetLineChecked(u"R1-L10"_s, false);
        // R1-L10 costs 100, so the 550 of R1 goes down to 450.
        EXPECT_EQ(f.TotalGathering(), Currency(450));
        f.setWindowState(Qt::WindowNoState);
        f.resize(1366, 768);
        QApplication::processEvents();
        saveScreenshot(f, u"CheckoutProFormSplit"_s);
        // Leaving split purchase keeps the ticks.
        split->click();
        EXPECT_EQ(split->text(), u"拆单买"_s);
        EXPECT_FALSE(tickColumnsShown());
        EXPECT_EQ(f.TotalGathering(), Currency(450));
        // The details print of the station (none here) is told missing.
        f.findChild<QPushButton*>(u"btnPrint"_s)->click();
        EXPECT_EQ(box.lastText(), u"明细小票报表文件不存在 Report\\CheckOutDetails.frf "_s);
        amounts = {Currency(450)};
        f.btnC1Click(0);
        const QString paidPay = f.PayID();
        f.findChild<QPushButton*>(u"btnCommitCheckout"_s)->click();
        // The window goes on with the unticked lines on new bills, paid afresh.
        EXPECT_EQ(f.TotalGathering(), Currency(650)) << box.lastText().toStdString();
        EXPECT_NE(f.PayID(), paidPay);
        EXPECT_EQ(f.Paid(), Currency());
        checked = true;
    });
    ASSERT_TRUE(checked);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 1);
    {
        QSqlQuery q = store().exec(u"SELECT F_GATHERING FROM T_CHECKOUTPAYMENT"_s);
        ASSERT_TRUE(q.next());
        // One payment row of exactly the ticked amount; the check after it makes sure there is no
        // second row.
        EXPECT_EQ(store().driver().readMoney(q.value(0)), Currency(450));
        EXPECT_FALSE(q.next());
    }
    const QString paidBill = text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R1'"_s);
    EXPECT_FALSE(paidBill.isEmpty());
    // Bought: R1 but its last line; the rest wait on open bills.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME c JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
                    u"WHERE COALESCE(r.F_CHECKOUTID, '') <> ''"_s),
              9);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME c JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
                    u"WHERE COALESCE(r.F_CHECKOUTID, '') = '' AND (c.F_ID = 'R1-L10' OR "
                    u"c.F_ID LIKE 'R2-%')"_s),
              11);
    delete CheckoutCompletedForm();
}

TEST_F(CheckoutProFrmTest, BillsTakenOutGiveThePayIdBackAndThePaymentsStay)
{
    whileOpen(u"'R1','R2'"_s, 0, [&](TCheckoutProForm& f) {
        amounts = {Currency(100)};
        f.btnC1Click(0);
        const QString pay = f.PayID();
        ASSERT_EQ(column(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID IN ('R1','R2')"_s),
                  (QStringList{pay, pay}));
        // A coupon on a line of R2 would pay for R1: it goes first.
        payRow(u"T1"_s, pay, 4, u"用券"_s, 20, u"R2-L1"_s);
        // The window judges by the payments it has loaded, so each change made directly in the
        // table needs a reload before the next step.
        f.LoadByPayID(pay);
        EXPECT_FALSE(f.RemoveReceive(u"R2"_s));
        EXPECT_TRUE(box.lastText().startsWith(u"接待单[R2]的项目有付款记录[用券]"_s));
        exec(u"DELETE FROM T_PROPAYMENTLIST WHERE F_ID = 'T1'"_s);
        f.LoadByPayID(pay);

        f.SetLineChecked(u"R1-L1"_s, false);
        ASSERT_TRUE(f.RemoveReceive(u"R2"_s));
        EXPECT_EQ(ids(f), QStringList{u"R1"_s});
        EXPECT_TRUE(text(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID = 'R2'"_s).isEmpty());
        // Removing a bill keeps the ticks of the others, unlike joining: 550 less the 10 of R1-L1.
        EXPECT_EQ(f.TotalGathering(), Currency(540)); // R1-L1 stays unticked
        EXPECT_EQ(f.Paid(), Currency(100));

        // The last bill out: an empty window, the payment still shown under the pay id.
        ASSERT_TRUE(f.RemoveReceive(u"R1"_s));
        EXPECT_TRUE(ids(f).isEmpty());
        EXPECT_TRUE(f.cdsReceive().IsEmpty());
        // The pay id stays with the window although no bill carries it any more. It is the link to
        // the 100 already paid, so it must not be dropped with the last bill.
        EXPECT_EQ(f.PayID(), pay);
        EXPECT_EQ(f.Paid(), Currency(100));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PROPAYMENTLIST WHERE F_PAYID = ?"_s, {pay}), 1);
        EXPECT_TRUE(text(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID = 'R1'"_s).isEmpty());
        // A bill joined now comes under the same pay id.
        ASSERT_TRUE(f.JoinReceives({u"R1"_s}));
        EXPECT_EQ(text(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID = 'R1'"_s), pay);
        // The join ticks R1-L1 again, so the bill is back at 550 and 450 is left after the 100.
        EXPECT_EQ(f.TotalRest(), Currency(450));
    });
}

TEST_F(CheckoutProFrmTest, ChangingABillWaitsForTheEditGuard)
{
    QStringList opened;
    // Stands in for order entry: it notes the bill, adds a line behind the window's back and
    // reports that it is done. That report is what makes the window reload.
    TCheckoutProForm::SetModifyRunner(
        [&](const QString& aReceiveID, const std::function<void()>& aDone) {
            opened << aReceiveID;
            line(u"R1-L11"_s, u"R1"_s, 70); // the cashier adds a line in order entry
            aDone();
        });
    // TearDown does not clear this runner, and its lambda refers to locals of this test, so it has
    // to be removed here.
    const auto unset = qScopeGuard([] { TCheckoutProForm::SetModifyRunner({}); });
    struct Case
    {
        const char* sql;
        QString refusal;
    };
    const QString prior =
        u"当前订单已预结账, 不能继续进行如下操作:\r\n1. 赠送/用券/抵次卡\r\n2. 修改项目/产品\r\n"
        u"3. 并/拆单\r\n4. 增加/移除付款记录(可在订单转结账后继续进行)\r\n注: "
        u"如果需要继续录入新项目, 请进行手牌解锁\r\n或在转结账后继续支付"_s;
    for (const Case& c :
         {Case{"UPDATE T_RECEIVE SET F_PRIORCHECKOUTID = 'K1' WHERE F_ID = 'R1'", prior},
          Case{"UPDATE T_RECEIVE SET F_RecieveLockingState = 1 WHERE F_ID = 'R1'",
               u"手牌已锁定, 请解锁后再进行操作"_s}}) {
        SCOPED_TRACE(c.sql);
        // Both marks are cleared first, so that each case is refused for its own reason alone.
        exec(u"UPDATE T_RECEIVE SET F_PRIORCHECKOUTID = NULL, F_RecieveLockingState = 0"_s);
        exec(QString::fromUtf8(c.sql));
        whileOpen(u"'R1'"_s, 0, [&](TCheckoutProForm& f) {
            // Messages from opening the window are dropped, so the text checked belongs to the
            // click.
            box.clear();
            f.N13Click(u"R1-L2"_s);
            EXPECT_EQ(box.lastText(), c.refusal);
        });
        // A refusal must come before order entry is opened, so the runner has noted nothing.
        EXPECT_TRUE(opened.isEmpty());
    }
    exec(u"UPDATE T_RECEIVE SET F_PRIORCHECKOUTID = NULL, F_RecieveLockingState = 0"_s);
    whileOpen(u"'R1'"_s, 0, [&](TCheckoutProForm& f) {
        f.SetLineChecked(u"R1-L1"_s, false);
        f.N13Click(u"R1-L2"_s);
        EXPECT_EQ(opened, QStringList{u"R1"_s});
        // Reloaded: the new line is there and every line ticked again.
        EXPECT_EQ(f.cdsConsume().RecordCount(), 11);
        // 550 and the new 70. Had R1-L1 stayed unticked, it would be 610.
        EXPECT_EQ(f.TotalGathering(), Currency(620));
        EXPECT_FALSE(f.PayID().isEmpty());
        EXPECT_EQ(text(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID = 'R1'"_s), f.PayID());
    });
}

TEST_F(CheckoutProFrmTest, APriorSplitGoesOnUnderAFreshPayId)
{
    TCheckoutProCommit::InstallOnWindow();
    // R1 fixed by a prior checkout under P1, a line added after it.
    exec(u"UPDATE T_RECEIVE SET F_PRIORCHECKOUTID = 'K1', F_PAYID = 'P1' WHERE F_ID = 'R1'"_s);
    // Marks the ten lines that exist now. The line added next keeps F_ISPRIOR at 0, and that is
    // what sets it apart for the split.
    exec(u"UPDATE T_CONSUME SET F_ISPRIOR = 1 WHERE F_RECEIVEID = 'R1'"_s);
    line(u"R1-L11"_s, u"R1"_s, 70);
    // Pays the ten fixed lines exactly, so if this row counted for the new bill, its 70 would seem
    // paid.
    payRow(u"P1ROW"_s, u"P1"_s, 0, u"现金"_s, 550);
    bool checked = false;
    whileOpen(u"'R1'"_s, 0, [&](TCheckoutProForm& f) {
        ASSERT_EQ(f.PayID(), u"P1"_s);
        ASSERT_EQ(f.PriorCheckoutID(), u"K1"_s);
        commits.answerNext(101);
        f.btnPriorSplitClick();
        // Only the late line is left in the window, now on a bill without a prior checkout id.
        ASSERT_EQ(f.cdsConsume().RecordCount(), 1) << box.lastText().toStdString();
        EXPECT_TRUE(f.PriorCheckoutID().isEmpty());
        // The prior checkout's payments do not count for the new bill.
        EXPECT_TRUE(f.PayID().isEmpty());
        EXPECT_EQ(f.Paid(), Currency());
        EXPECT_EQ(f.TotalRest(), Currency(70));
        amounts = {Currency(70)};
        f.btnC1Click(0);
        EXPECT_FALSE(f.PayID().isEmpty());
        // The first payment gives the new bill a pay id of its own; under P1 it would be mixed
        // with the money for the fixed lines.
        EXPECT_NE(f.PayID(), u"P1"_s);
        EXPECT_EQ(f.Paid(), Currency(70));
        checked = true;
    });
    ASSERT_TRUE(checked);
    // The bill with the prior checkout is left as it was, with its pay id and its single payment.
    EXPECT_EQ(text(u"SELECT F_PAYID FROM T_RECEIVE WHERE F_ID = 'R1'"_s), u"P1"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PROPAYMENTLIST WHERE F_PAYID = 'P1'"_s), 1);
}

} // namespace checkoutprofrmtest
