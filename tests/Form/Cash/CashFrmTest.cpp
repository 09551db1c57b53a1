/*
 * Drives the cashier window TCashForm against the demo shop's store and test server, from opening
 * a bill to saving, splitting or closing it. A test seeds rows with SQL, opens the form through
 * the fixture, acts as the cashier would, and then compares the shared CdsDSSM datasets, the
 * stored rows and the messages shown. Modal dialogs go through a replaced runner, so none waits
 * for a person. The form, the datasets and the parameters are shared or global, so one form is
 * deleted before the next is made, and TearDown takes the hooks out again.
 */
#include "Cash/CashFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "CheckoutGateway.h"
#include "CustomerDisplay.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "grid/DataSetGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The classic cashier over the demo shop "001": rooms 0010001 ("101") on, goods 0001 足疗
// (98, a technician's commission) and 0021 矿泉水 (6), hand tags 00100001 ("001") on; goods
// 0900 泰式足道 is sold only at shop 002. Dialogs are answered by `dialog` (rejected when
// unset) and counted.
class CashFrmTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        // The base comes first because exec needs the store it sets up.
        DemoShopWindowTest::SetUp();
        exec(u"INSERT INTO T_GOODS (F_ID, F_NAME, F_ShowID, F_PRICE, F_GOODSTYPEID, "
             u"F_GOODSTYPE1ID, F_COSTTYPE, F_STARTTIMES, F_CANREBATE, F_HUMANAMOUNT, F_ISSHOW, "
             u"F_AVAILABLE, F_ISPACKAGE) VALUES ('0900', '泰式足道', '0900', ?, 'T01', 'C01', "
             u"'计时', ?, 1, 1, 1, 1, 0)"_s,
             {money(120), money(60)});
        // The single shop link of 0900 names shop 002, which makes it foreign to the station's
        // shop 001.
        exec(u"INSERT INTO T_SHOPGOODS (F_ID, F_SHOPID, F_GOODSID) VALUES ('002-X', '002', "
             u"'0900')"_s);
        exec(u"INSERT INTO T_GOODSDEDUCTDETAIL (F_AUTOID, F_GOODSID, F_HEADSHIPID, F_SHOPID, "
             u"F_MONEYFACTOR, F_DEDUCT, F_DEDUCTTYPE) VALUES (9000, '0900', '01', '002', ?, ?, "
             u"'元')"_s,
             {money(100), money(30)});
        // The local datasets are loaded after the inserts above, otherwise 0900 would be missing
        // from them.
        GetLocalData({}, dir.path());
        // The download links every goods to the station's shop; this one stays off its
        // lists, as a goods another shop alone sells.
        for (const auto& [list, key] :
             {std::pair{CdsDSSM->cdsVGoodsIsSale, u"F_ID"_s},
              std::pair{CdsDSSM->cdsVGoodsDeductDetailIsSale, u"F_GOODSID"_s}}) {
            // Locate starts over after each delete, so the loop ends when no row of 0900 is left,
            // however many there were.
            while (list->Locate(key, OleVariant(u"0900"_s)))
                list->Delete();
            // Merging the change log turns the deletions into the loaded state, so they do not
            // remain as pending changes.
            list->MergeChangeLog();
        }
        // A reference to the global settings: each assignment below takes effect for the whole
        // program at once.
        TShopWorkerQueueParameter& s = gShopWorkerQueueParameter;
        s.EnableNewCheckout = false;
        s.IsAllowSetHandBrandNull = true;
        s.IsNullConsumeWorker = true;
        s.IsUseNumberFastKeyAtCash = true;
        s.IsUseHandbrand = 0;
        gSystemParameter.CheckInStartGoods.clear();
        // The runner is a global hook and the new one captures this fixture, so the old one is
        // kept for TearDown to put back.
        savedRunner = TCashForm::ModalRunner();
        TCashForm::ModalRunner() = [this](QDialog& aDialog) {
            ++dialogs;
            dialogTitles << aDialog.windowTitle();
            // Without an answer from the test a dialog counts as cancelled. The count and the
            // title are recorded either way.
            return dialog ? dialog(aDialog) : int(QDialog::Rejected);
        };
    }
    void TearDown() override
    {
        // The pointer is null when the window has already deleted itself, and deleting null does
        // nothing.
        delete form.data();
        // Deletions that Qt has put off run now, while the hooks and the data those objects may
        // use still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TCashForm::ModalRunner() = savedRunner;
        TCashBehavior::SetTempAuthorization({});
        TClassicCashierGateway::SetReceiver({});
        TClassicCashierGateway::SetOpener({});
        TClassicCashierGateway::SetCashierFactory({});
        TFormRegistry::Unregister(u"TCashForm"_s);
        DemoShopWindowTest::TearDown();
    }

    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    // Amounts are bound in the form the store's driver uses. Comparisons with stored amounts go
    // through the same conversion, so the two texts match.
    QVariant money(qint64 v) { return store().driver().moneyValue(Currency(v)); }
    // Returns the first column of the first row as text. No row and a NULL both give an empty
    // string, so a check for empty cannot tell them apart.
    QString one(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    int count(const QString& sql, const QVariantList& binds = {})
    {
        return one(sql, binds).toInt();
    }
    // A stored open bill with one line of aGoods and its technician.
    void storedBill(const QString& aID, const QString& aGoods, qint64 aPrice, qint64 aGathering,
                    const QString& aShop = u"001"_s, const QString& aCheckout = QString())
    {
        // The room follows the shop, and an empty aCheckout is stored as NULL, which leaves the
        // bill open. The line below gets the id of the bill plus "-C1", which several tests use to
        // change it directly. Its price is aPrice but its sums are aGathering, so a test can store
        // a bill whose sums do not fit its price.
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, F_EARNEST, "
             u"F_USERID, F_ISSTROKECARD, F_CHECKOUTID) VALUES (?, ?, ?, ?, 1, ?, 'admin', 0, ?)"_s,
             {QVariant(aID), QVariant(aShop),
              QVariant(aShop == u"001"_s ? u"0010002"_s : u"0020002"_s),
              QVariant(Clock::currentDateTime().addSecs(-1800)), money(0),
              aCheckout.isEmpty() ? QVariant() : QVariant(aCheckout)});
        // A line as the cashier stores it: every required field set.
        exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, F_AMOUNT, "
             u"F_PRICE, F_OLDPRICE, F_RECEIVABLESUM, F_GATHERINGSUM, F_OLDSUM, F_USERID, "
             u"F_REBATE, F_CLIENTREBATE, F_CLIENTGOODSREBATE, F_PROMOTIONREBATE, "
             u"F_CHECKOUTREBATE, F_ISPROMOTION, F_ISTOGO, F_COST, F_ISPRESENT, F_CANREBATE, "
             u"F_ISTIME, F_ISSTORAGE, F_ISADDCLOCK, F_ISROOMCOST, F_ISPRIOR, F_TICKETMONEY) "
             u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'admin', ?, ?, ?, ?, ?, 0, 0, 0, 0, 1, 0, 0, "
             u"0, 0, 0, 0)"_s,
             {QVariant(aID + u"-C1"_s), QVariant(aID), QVariant(aGoods),
              QVariant(Clock::currentDateTime().addSecs(-1700)), money(1), money(aPrice),
              money(aPrice), money(aGathering), money(aGathering), money(aGathering), money(100),
              money(100), money(100), money(100), money(100)});
        // The technician's row hangs on both the line and the bill, with a commission of 30 元.
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
             u"F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
             u"VALUES (?, ?, ?, '01', '001-0001', 0, ?, ?, '元')"_s,
             {QVariant(aID + u"-W1"_s), QVariant(aID + u"-C1"_s), QVariant(aID), money(100),
              money(30)});
    }
    TCashForm& open(const QString& aReceiveID = QString(), bool aShow = false)
    {
        // The pointer is simply overwritten. A test that opens more than one window has to delete
        // the earlier one itself.
        form = new TCashForm();
        form->resize(1366, 768);
        // Focus and key tests need a visible, active window; the others run without showing it.
        // The events are processed before the bill opens so that the window is ready by then.
        if (aShow) {
            form->show();
            form->activateWindow();
            QApplication::processEvents();
        }
        form->OpenReceive(aReceiveID);
        return *form;
    }
    // The text is set in one go and then confirmed with Return, like a scanner or a quick cashier.
    void type(QLineEdit* aField, const QString& aText)
    {
        aField->setText(aText);
        QTest::keyClick(aField, Qt::Key_Return);
    }
    // This is the dataset the window itself works on, so moving its cursor or editing it here acts
    // on the open bill.
    TClientDataSet& lines() { return *CdsDSSM->cdsConsume; }
    // The goods of the bill's lines, in order, for the failure messages.
    std::string goods()
    {
        QStringList ids;
        // The walk uses a cursor of its own, so asking for a failure message does not move the
        // window's current line.
        TClientDataSet walk;
        walk.CloneCursor(&lines(), true);
        for (walk.First(); !walk.Eof(); walk.Next())
            ids << walk.FieldByName(u"F_GOODSID"_s)->AsString();
        return ids.join(u',').toStdString();
    }
    TClientDataSet& receive() { return *CdsDSSM->cdsReceive; }

    // Becomes null by itself when the window is deleted, which the closing test uses as its proof.
    QPointer<TCashForm> form;
    std::function<int(QDialog&)> savedRunner;
    // Set by a test to play the user: it may edit the datasets before it returns Accepted or
    // Rejected.
    std::function<int(QDialog&)> dialog;
    int dialogs = 0;
    QStringList dialogTitles;
};

TEST_F(CashFrmTest, AnEmptyIdReadsNothingAndLeavesEveryBillDatasetOpenAndEmpty)
{
    TCashForm& cash = open(QString());
    const QStringList reads = {u"TReceiveRule.GetByID"_s, u"TConsumeRule.GetByReceiveID"_s,
                               u"TAwokeCheckoutRule.GetAwokeDataByReceiveID"_s,
                               u"TConsumeRule.GetConsumeWorkerByRecieveID"_s};
    QList<std::shared_ptr<std::atomic<int>>> calls;
    // Counting begins after the window has opened, so the zeros below cover just the two calls
    // made from here on.
    for (const QString& method : reads)
        calls << server.countCalls(method);
    cash.Logic().LoadReceive(QString());
    for (TClientDataSet* ds :
         {CdsDSSM->cdsReceive, CdsDSSM->cdsConsume, CdsDSSM->cdsConsumeWorker,
          CdsDSSM->cdsTicketEdit, CdsDSSM->cdsReceivePrepay, CdsDSSM->cdsBathAmount}) {
        EXPECT_TRUE(ds->Active());
        EXPECT_TRUE(ds->IsEmpty());
    }
    // A new bill is started without the server too.
    cash.OpenReceive(QString());
    // A new bill carries this placeholder until a save gives it a real number.
    EXPECT_EQ(receive().FieldByName(u"F_ID"_s)->AsString(), u"新增"_s);
    EXPECT_TRUE(cash.IsShowForm());
    // Checked after both LoadReceive and OpenReceive with an empty id: neither may ask the server.
    for (int i = 0; i < reads.size(); ++i)
        EXPECT_EQ(calls[i]->load(), 0) << reads[i].toStdString();
    EXPECT_EQ(cash.windowTitle(), TCashLogic::PlainCaption());
}

TEST_F(CashFrmTest, ACheckedOutBillShowsNoPrepaymentsAndHidesTheReceivedAmount)
{
    storedBill(u"R0"_s, u"0001"_s, 98, 98);
    storedBill(u"R1"_s, u"0001"_s, 98, 98, u"001"_s, u"CK1"_s);
    // Both bills get the same prepayment of 50, so any difference on screen comes from the
    // checkout flag.
    for (const QString& bill : {u"R0"_s, u"R1"_s})
        exec(u"INSERT INTO T_RECEIVE_PREPAY (F_ID, F_RECEIVEID, F_GATHERING, F_TYPE) "
             u"VALUES (?, ?, ?, '1')"_s,
             {QVariant(u"P"_s + bill), QVariant(bill), money(50)});
    for (const bool checkedOut : {false, true}) {
        const QString bill = checkedOut ? u"R1"_s : u"R0"_s;
        form = new TCashForm();
        // A child widget reports itself visible only when its window is shown, so the label check
        // needs this.
        form->show();
        // The flag has to be set before the bill opens, because loading depends on it.
        form->SetIsCheckOut(checkedOut);
        form->OpenReceive(bill);
        EXPECT_EQ(CdsDSSM->cdsReceivePrepay->RecordCount(), checkedOut ? 0 : 1);
        EXPECT_EQ(form->findChild<QLabel*>(u"lblGathering"_s)->isVisible(), !checkedOut);
        EXPECT_EQ(form->findChild<QLabel*>(u"lblReceiveID"_s)->text(), bill);
        EXPECT_EQ(form->findChild<QLabel*>(u"dbtGathering"_s)->text(),
                  checkedOut ? u"0.00"_s : u"50.00"_s);
        // A checked-out bill takes no items.
        EXPECT_EQ(form->ItemPages()->isEnabled(), !checkedOut);
        delete form.data();
    }
}

TEST_F(CashFrmTest, AnotherShopsBillShowsItsNamesAndCommissionRowsButItsGoodsAreNotOffered)
{
    storedBill(u"R2"_s, u"0900"_s, 120, 120, u"002"_s);
    TClientDataSet& onSale = *CdsDSSM->cdsVGoodsIsSale;
    // Confirms that SetUp really took 0900 off the sale list; without this the rest would prove
    // nothing.
    ASSERT_TRUE(onSale.Lookup(u"F_ID"_s, {OleVariant(u"0900"_s)}, u"F_ID"_s).isNull());
    TCashForm& cash = open(u"R2"_s, true);
    ASSERT_EQ(lines().RecordCount(), 1);
    EXPECT_EQ(lines().FieldByName(u"F_GoodsName"_s)->AsString(), u"泰式足道"_s);
    TClientDataSet rules;
    // A clone shares the rows but has its own cursor and no filter of the original, so it sees
    // what opening the bill added.
    rules.CloneCursor(CdsDSSM->cdsVGoodsDeductDetailIsSale, true);
    EXPECT_TRUE(rules.Locate(u"F_GOODSID"_s, OleVariant(u"0900"_s)));
    // The look-ups know the goods; the list and the entry field do not sell it here.
    type(cash.GoodsEntry(), u"0900"_s);
    EXPECT_EQ(cash.GoodsGrid()->model()->rowCount(), 0);
    // An empty line id is how AppendConsume reports a refusal. The message and the unchanged line
    // count confirm it.
    EXPECT_TRUE(cash.AppendConsume(u"0900"_s, true, {}, {}, false, false, false, {}).isEmpty());
    EXPECT_EQ(boxes.lastText(), u"您添加的的项目不存在,请检查!"_s);
    EXPECT_EQ(lines().RecordCount(), 1);
    // The next bill of this shop leaves the copies behind.
    cash.OpenReceive(QString());
    EXPECT_TRUE(onSale.Lookup(u"F_ID"_s, {OleVariant(u"0900"_s)}, u"F_ID"_s).isNull());
}

TEST_F(CashFrmTest, OpeningWithRecalculationStoresTheRepricedBill)
{
    for (const bool recalc : {false, true}) {
        const QString bill = recalc ? u"R4"_s : u"R3"_s;
        // Price 98 with sums of 0: the stored bill is wrong on purpose, so a recalculation has
        // something to change.
        storedBill(bill, u"0001"_s, 98, 0);
        form = new TCashForm();
        form->findChild<QCheckBox*>(u"chkOpenReceiveReCal"_s)->setChecked(recalc);
        form->OpenReceive(bill);
        // Nothing is saved explicitly here. With the box ticked, opening alone writes 98 to the
        // store; without it the 0 stays.
        EXPECT_EQ(one(u"SELECT F_GATHERINGSUM FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {bill}),
                  money(recalc ? 98 : 0).toString());
        delete form.data();
    }
}

TEST_F(CashFrmTest, ACancelledReceptionDialogLeavesTheWindowUnshownAndSavesNothing)
{
    const int before = count(u"SELECT COUNT(*) FROM T_RECEIVE"_s);
    form = new TCashForm();
    // With this box ticked, a new bill starts by asking for its reception data.
    form->findChild<QCheckBox*>(u"cbInputReceive"_s)->setChecked(true);
    form->SetaRoomId(u"0010001"_s);
    form->OpenReceive(QString());
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(form->IsShowForm());
    EXPECT_FALSE(form->isVisible());
    // The room chosen beforehand is dropped with the cancelled bill, so it cannot slip into the
    // next one.
    EXPECT_TRUE(form->aRoomId().isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE"_s), before);
    // Accepted, the window may show.
    dialog = [](QDialog&) { return int(QDialog::Accepted); };
    // The same form is used again, which shows that a cancelled start does not block a later one.
    form->OpenReceive(QString());
    EXPECT_TRUE(form->IsShowForm());
}

TEST_F(CashFrmTest, ABillStartedAndSavedInOneCallStartsTheCheckInGoodsAtTheGivenTime)
{
    gSystemParameter.CheckInStartGoods = u"0021"_s;
    // The gateway has no window to call until the form is registered; this test does not go
    // through open().
    RegisterCashForm();
    const QString start = u"2026-12-17 13:30:00"_s;
    QString id;
    // As the board and the dispatch window open a room: through the gateway, unseen.
    ASSERT_TRUE(
        TClassicCashierGateway::AppendAndSaveReceive(u"0010001"_s, QString(), u"J1"_s, start, id));
    EXPECT_FALSE(id.isEmpty());
    // An instance may exist behind the gateway, but it must not have appeared on the screen.
    EXPECT_FALSE(TCashForm::Instance() && TCashForm::Instance()->isVisible());
    EXPECT_EQ(one(u"SELECT F_ROOMID || '|' || F_JOINID FROM T_RECEIVE WHERE F_ID = ?"_s, {id}),
              u"0010001|J1"_s);
    // The stored text and the given text differ in format, so both are turned into QDateTime
    // before they are compared.
    const QDateTime stored = QDateTime::fromString(
        one(u"SELECT F_STARTDATETIME FROM T_CONSUME WHERE F_RECEIVEID = ? AND F_GOODSID = "
            u"'0021'"_s,
            {id}),
        Qt::ISODate);
    EXPECT_EQ(stored, QDateTime::fromString(start, u"yyyy-MM-dd HH:mm:ss"_s));
    // The room must no longer be free once its bill is saved.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ROOM WHERE F_ID = '0010001' AND F_STATE = '空闲'"_s),
              0);
}

TEST_F(CashFrmTest, ItemsComeByCodeListAndKeysAndTheSaveStoresTheBillWhole)
{
    TCashForm& cash = open(QString(), true);
    receive().Edit();
    // The room also serves to find the bill further down, since its number is not known before the
    // save.
    receive().FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
    receive().Post();
    type(cash.GoodsEntry(), u"0001"_s);
    EXPECT_EQ(lines().RecordCount(), 1) << goods();
    EXPECT_TRUE(cash.GoodsEntry()->hasFocus());
    // Several matches send the cashier to the list; Enter there adds the current row.
    type(cash.GoodsEntry(), u"茶"_s);
    // Three goods match 茶, so none is picked for the cashier and the count stays at 1.
    EXPECT_EQ(lines().RecordCount(), 1);
    EXPECT_EQ(cash.GoodsGrid()->model()->rowCount(), 3);
    EXPECT_TRUE(cash.GoodsGrid()->view()->hasFocus());
    cash.GoodsListActivated();
    EXPECT_EQ(lines().RecordCount(), 2);
    EXPECT_EQ(goods(), "0001,0017");
    // A command runs its button and never adds an item, even when items match its text:
    // "6" saves, and the window ("保存或结账后关闭窗口" is ticked) closes.
    type(cash.GoodsEntry(), u"6"_s);
    const QString bill = one(u"SELECT F_ID FROM T_RECEIVE WHERE F_ROOMID = '0010001'"_s);
    // A number beginning with the shop's 001 shows that the placeholder was replaced.
    EXPECT_TRUE(bill.startsWith(u"001"_s)) << bill.toStdString() << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {bill}), 2);
    EXPECT_FALSE(cash.isVisible());
}

TEST_F(CashFrmTest, KeysAndCommandsRunOnlyEnabledButtonsAndNeverAddAnItem)
{
    TCashForm& cash = open(QString(), true);
    // Keeps the window open whatever a command does, so the checks can go on.
    cash.findChild<QCheckBox*>(u"cbCloseAfterSave"_s)->setChecked(false);
    receive().Edit();
    receive().FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
    receive().Post();
    // "+" on an empty bill is no command: its text is looked up and matches nothing.
    type(cash.GoodsEntry(), u"+"_s);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(lines().RecordCount(), 0);
    // Added directly, not through the entry field, so that the field and its commands are still
    // untouched.
    cash.AppendConsume(u"0021"_s, true, {}, {}, false, false, false, {});
    // Without the rights F4 and "a" do nothing.
    gPopedomValue = QString(400, u'0');
    // Buttons take their state from the rights when refreshed, so a changed string needs this
    // call.
    cash.RefreshButtonState();
    ASSERT_FALSE(cash.Button(u"bbtnCheckOut"_s)->isEnabled());
    cash.FunctionKey(Qt::Key_F4);
    type(cash.GoodsEntry(), u"a"_s);
    // The command letter is consumed even though its button is disabled; it is neither left in the
    // field nor looked up as an item.
    EXPECT_TRUE(cash.GoodsEntry()->text().isEmpty());
    EXPECT_EQ(dialogs, 0);
    // With them F4 opens the entry dialog of a cash checkout, as "a" opens the one of
    // another type; cancelled, nothing is stored and the bill stays.
    gPopedomValue = QString(400, u'6');
    gSystemParameter.CanCheckBeforeEndConsume = true;
    cash.RefreshButtonState();
    EXPECT_TRUE(cash.FunctionKey(Qt::Key_F4));
    ASSERT_EQ(dialogs, 1) << boxes.lastText().toStdString();
    // F4 and "a" open the same kind of dialog, so the title is what tells the two pay types apart.
    EXPECT_EQ(dialogTitles.last(), u"现金"_s);
    type(cash.GoodsEntry(), u"a"_s);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(dialogTitles.last(), u"other"_s);
    EXPECT_EQ(lines().RecordCount(), 1);
    // Both dialogs were cancelled by the default runner, so no checkout may have been stored.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 0);
    EXPECT_TRUE(cash.Button(u"bbtnCheckOut"_s)->isEnabled());
}

TEST_F(CashFrmTest, AReceiveNumberStillToBeTypedIsAskedForAndItsLinesFollowIt)
{
    for (const bool typed : {false, true}) {
        boxes.clear();
        dialogs = 0;
        TCashForm& cash = open(QString());
        cash.AppendConsume(u"0021"_s, true, {}, {}, false, false, false, {});
        receive().Edit();
        receive().FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
        // The id "-1" stands for a number the cashier still has to type. The line gets the same id
        // below, or it would no longer belong to the bill.
        receive().FieldByName(u"F_ID"_s)->SetAsString(u"-1"_s);
        receive().Post();
        lines().Edit();
        lines().FieldByName(u"F_RECEIVEID"_s)->SetAsString(u"-1"_s);
        lines().Post();
        // Both rounds accept the dialog. What decides the save is whether the number was really
        // changed, not how the dialog was closed.
        dialog = [typed, this](QDialog&) {
            if (typed) {
                receive().Edit();
                receive().FieldByName(u"F_ID"_s)->SetAsString(u"001-NR77"_s);
                receive().Post();
            }
            return int(QDialog::Accepted);
        };
        bool added = false;
        // The result equals typed: a bill still numbered -1 is refused with a message, and one
        // with a number is saved.
        EXPECT_EQ(cash.SaveReceiveAndConsume(false, added, false, QString()), typed)
            << boxes.lastText().toStdString();
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(dialogTitles.last(), u"请输入接待单号！"_s);
        if (!typed) {
            EXPECT_EQ(boxes.lastText(), u"您需要重新输入接待单号，请重新保存或结帐"_s);
        }
        // The line was stored under "-1" in the dataset, so finding it under 001-NR77 shows that
        // it followed the bill.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = '001-NR77'"_s),
                  typed ? 1 : 0);
        delete form.data();
    }
}

TEST_F(CashFrmTest, AHandTagRegisteredElsewhereRefusesTheNewBill)
{
    // The tag 00100001 is already held by another open bill of the same shop, R5.
    exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_HANDBRANDID, F_DATETIME, F_AMOUNT, "
         u"F_EARNEST, F_USERID, F_ISSTROKECARD) VALUES ('R5', '001', '00100001', ?, 1, ?, "
         u"'admin', 0)"_s,
         {Clock::currentDateTime(), money(0)});
    const int before = count(u"SELECT COUNT(*) FROM T_RECEIVE"_s);
    TCashForm& cash = open(QString());
    receive().Edit();
    receive().FieldByName(u"F_HANDBRANDID"_s)->SetAsString(u"00100001"_s);
    receive().Post();
    cash.AppendConsume(u"0021"_s, true, {}, {}, false, false, false, {});
    bool added = false;
    EXPECT_FALSE(cash.SaveReceiveAndConsume(false, added, false, QString()));
    EXPECT_FALSE(boxes.lastText().isEmpty());
    // Using value() gives an empty title instead of a failed assertion when no dialog was shown at
    // all.
    EXPECT_EQ(dialogTitles.value(dialogTitles.size() - 1), u"手牌已被登记！"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE"_s), before);
    // The refused bill stays in the window as unsaved work, so the cashier can choose another tag
    // and try again.
    EXPECT_TRUE(cash.Logic().HasUnsavedLines());
}

TEST_F(CashFrmTest, ARefusedSaveChangesNoRoomOrHandTagAndIssuesNoCard)
{
    gShopWorkerQueueParameter.IsUseCabinetLock = true;
    gShopWorkerQueueParameter.CabinetLockType = 1;
    int reads = 0;
    // Stands in for the card device. Its counter shows whether the save reached the point of
    // handling a card.
    TCabinetCardGateway::SetFactory([&reads](int) {
        TCabinetCardEncoder e;
        e.ReadCard = [&reads](QString& oCard) {
            ++reads;
            oCard = u"CARD"_s;
            return true;
        };
        e.Issue = [](const QString&, const QString&, QString&) { return true; };
        return e;
    });
    // The factory refers to the local counter, so it has to be removed before this function ends,
    // even when an ASSERT leaves early.
    const auto restore = qScopeGuard([] { TCabinetCardGateway::SetFactory({}); });
    TClientDataSet& tags = *CdsDSSM->cdsHandBrand;
    ASSERT_TRUE(tags.Locate(u"F_ID"_s, OleVariant(u"00100002"_s)));
    const QString card = tags.FieldByName(u"F_CARDID"_s)->AsString();
    tags.Edit();
    tags.FieldByName(u"F_CABINETLOCKCARDID"_s)->SetAsString(card);
    tags.Post();

    storedBill(u"R6"_s, u"0001"_s, 98, 98);
    TCashForm& cash = open(u"R6"_s);
    // Another station changes the stored line meanwhile: the server refuses this save.
    exec(u"UPDATE T_CONSUME SET F_REMARK = 'elsewhere' WHERE F_ID = 'R6-C1'"_s);
    receive().Edit();
    receive().FieldByName(u"F_HANDBRANDID"_s)->SetAsString(u"00100002"_s);
    receive().FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010003"_s);
    receive().Post();
    lines().Edit();
    // The line has to be edited as well, since the save conflicts only when it writes the row
    // changed elsewhere.
    lines().FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(Currency(2));
    lines().Post();
    // The states are read just before the save, so the comparison does not assume what the demo
    // data contains.
    const QString tagState = one(u"SELECT F_STATE FROM T_HANDBRAND WHERE F_ID = '00100002'"_s);
    const QString roomState = one(u"SELECT F_STATE FROM T_ROOM WHERE F_ID = '0010003'"_s);
    bool added = false;
    EXPECT_FALSE(cash.SaveReceiveAndConsume(false, added, false, QString()));
    EXPECT_EQ(one(u"SELECT F_STATE FROM T_HANDBRAND WHERE F_ID = '00100002'"_s), tagState);
    EXPECT_EQ(one(u"SELECT F_STATE FROM T_ROOM WHERE F_ID = '0010003'"_s), roomState);
    EXPECT_EQ(reads, 0);
    // The bill itself had no conflict, yet its room must still be the old one: the save is taken
    // or refused as a whole.
    EXPECT_EQ(one(u"SELECT F_ROOMID FROM T_RECEIVE WHERE F_ID = 'R6'"_s), u"0010002"_s);
    // Taken back, the same save goes through and the card follows the new tag.
    exec(u"UPDATE T_CONSUME SET F_REMARK = NULL WHERE F_ID = 'R6-C1'"_s);
    EXPECT_TRUE(cash.SaveReceiveAndConsume(false, added, false, QString()))
        << boxes.lastText().toStdString();
    // One read over both attempts: the refused one did not touch the card, and the accepted one
    // did so once.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(one(u"SELECT F_ROOMID FROM T_RECEIVE WHERE F_ID = 'R6'"_s), u"0010003"_s);
}

TEST_F(CashFrmTest, LinesTheCardMayNotPayMoveToOneNewReceive)
{
    TCashForm& cash = open(QString());
    receive().Edit();
    receive().FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
    receive().Post();
    cash.AppendConsume(u"0001"_s, true, {}, {}, false, false, false, {});
    cash.AppendConsume(u"0021"_s, true, {}, {}, false, false, false, {});
    cash.AppendConsume(u"0022"_s, true, {}, {}, false, false, false, {});
    ASSERT_EQ(lines().RecordCount(), 3);
    bool added = false;
    // The bill is saved once first, so it has a real number before lines are moved off it.
    ASSERT_TRUE(cash.SaveReceiveAndConsume(false, added, false, QString()));
    const QString bill = cash.ReceiveID();
    // The drinks go to the split receive.
    for (lines().First(); !lines().Eof(); lines().Next()) {
        if (lines().FieldByName(u"F_GOODSID"_s)->AsString() == u"0001"_s)
            continue;
        lines().Edit();
        // A placeholder id for a receive that does not exist yet. It must equal FSplitReceiveID
        // below, which tells the save which lines to gather.
        lines().FieldByName(u"F_RECEIVEID"_s)->SetAsString(u"-2"_s);
        lines().Post();
    }
    cash.Logic().FSplitReceiveID = u"-2"_s;
    ASSERT_TRUE(cash.SaveReceiveAndConsume(false, added, false, QString()))
        << boxes.lastText().toStdString();
    // The new number is not returned, so the split receive is found by the start of its remark.
    const QString split = one(u"SELECT F_ID FROM T_RECEIVE WHERE F_REMARK LIKE '拆单会员:%'"_s);
    ASSERT_FALSE(split.isEmpty());
    EXPECT_NE(split, bill);
    // Two lines moved, but they share one new receive rather than getting one each.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_REMARK LIKE '拆单会员:%'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {split}), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {bill}), 1);
}

TEST_F(CashFrmTest, ALockedBillAddsAnItemOnlyAfterYesAndTheLentRight)
{
    gShopWorkerQueueParameter.IsRecieveTimingMoneyOutnumberLocking = true;
    // The three cases walk the two gates in turn: No stops at the question, Yes without the right
    // stops at the second gate, and Yes with it adds the item.
    const struct
    {
        int answer;
        bool lent;
        bool added;
    } cases[] = {{IDNO, true, false}, {IDYES, false, false}, {IDYES, true, true}};
    for (const auto& c : cases) {
        TCashForm& cash = open(QString());
        receive().Edit();
        receive().FieldByName(u"F_RecieveLockingState"_s)->SetAsInteger(1);
        receive().Post();
        int asked = 0;
        // Takes the place of the authorization prompt and answers with the lent right of the
        // current case.
        TCashBehavior::SetTempAuthorization(
            [&asked, c](int aRight, const QString&, const QString&, bool) {
                ++asked;
                EXPECT_EQ(aRight, 270);
                return c.lent;
            });
        // The answer has to be queued before AppendConsume, which shows the question while it
        // runs.
        boxes.answerNext(c.answer);
        const QString line = cash.AppendConsume(u"0021"_s, true, {}, {}, false, false, false, {});
        EXPECT_EQ(!line.isEmpty(), c.added);
        EXPECT_EQ(lines().RecordCount(), c.added ? 1 : 0);
        EXPECT_EQ(boxes.shown().first().text, u"本接待单已锁定,确定需要添加项目吗?"_s);
        // The right is lent even to a cashier who holds it, in the locked state.
        EXPECT_EQ(asked, c.answer == IDYES ? 1 : 0);
        // The next round reads the first message shown, so the old ones must go.
        boxes.clear();
        delete form.data();
    }
}

TEST_F(CashFrmTest, ClosingWithUnsavedLinesAsksAndCancelKeepsTheWindow)
{
    // Cancel keeps the window, No closes it and drops the line, Yes closes it and stores one line.
    const struct
    {
        int answer;
        bool closed;
        int stored;
    } cases[] = {{IDCANCEL, false, 0}, {IDNO, true, 0}, {IDYES, true, 1}};
    for (const auto& c : cases) {
        TCashForm& cash = open(QString(), true);
        receive().Edit();
        receive().FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
        receive().Post();
        cash.AppendConsume(u"0021"_s, true, {}, {}, false, false, false, {});
        // Counted anew in each round, so a line stored by one case does not disturb the next.
        const int before = count(u"SELECT COUNT(*) FROM T_CONSUME"_s);
        boxes.answerNext(c.answer);
        EXPECT_EQ(cash.close(), c.closed);
        EXPECT_EQ(boxes.shown().first().text, u"有数据未保存,现在保存吗？"_s);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME"_s), before + c.stored);
        boxes.clear();
        // The closed window is deleted through a deferred event. Running it here lets the pointer
        // show whether the window is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form.isNull(), c.closed);
        // Removes the window that Cancel left open; deleting it directly asks no question. In the
        // other two cases the pointer is null.
        delete form.data();
    }
}

TEST_F(CashFrmTest, ABillOpenedFromElsewhereAsksFirstAndKeepsTheEditedBillWhenItsSaveFails)
{
    storedBill(u"R7"_s, u"0001"_s, 98, 98);
    TCashForm& cash = open(QString(), true);
    cash.AppendConsume(u"0021"_s, true, {}, {}, false, false, false, {});
    // No: the lines go and the other bill opens.
    boxes.answerNext(IDNO);
    EXPECT_TRUE(cash.OpenReceive(u"R7"_s));
    EXPECT_EQ(boxes.shown().first().text, u"有数据未保存,现在保存吗？"_s);
    EXPECT_EQ(cash.ReceiveID(), u"R7"_s);
    // Yes, but the save is refused: the edited bill stays and the call says so.
    cash.AppendConsume(u"0021"_s, true, {}, {}, false, false, false, {});
    // The stored line is changed behind the window's back, so the save chosen with Yes will be
    // refused.
    exec(u"UPDATE T_CONSUME SET F_REMARK = 'elsewhere' WHERE F_ID = 'R7-C1'"_s);
    // The edit has to hit the stored line R7-C1 and not the new one, or the save would have no
    // conflict.
    lines().First();
    lines().Edit();
    lines().FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(Currency(3));
    lines().Post();
    boxes.clear();
    boxes.answerNext(IDYES);
    EXPECT_FALSE(cash.OpenReceive(QString()));
    EXPECT_EQ(cash.ReceiveID(), u"R7"_s);
    // The stored line and the newly added one are both still there, so the refusal lost nothing.
    EXPECT_EQ(lines().RecordCount(), 2);
    EXPECT_TRUE(cash.Logic().HasUnsavedLines());
}

TEST_F(CashFrmTest, ChangingTheReceiveNotesTheRoomAndAnnouncesOnlyANewOne)
{
    // The announcement needs all three settings: a text, a sound device and an entry that sends 转房
    // to that device.
    gSpeakOption.ChangeRoom = u"[房间]换到[到房间]"_s;
    gSoundDeviceList.load({{u"1"_s, u"PC"_s, u"S"_s}});
    gPlaySoundList.load({{u"转房"_s, u"1"_s, 1, 0}});
    storedBill(u"R8"_s, u"0001"_s, 98, 98);
    TCashForm& cash = open(u"R8"_s);
    // The first case keeps room 102 and changes just the persons: the note is written, but nothing
    // is announced. The second moves to 103 and is heard.
    const struct
    {
        const char16_t* room;
        int persons;
        const char16_t* remark;
        bool voice;
    } cases[] = {{u"0010002", 3, u" 换房间【102】->【102】", false},
                 {u"0010003", 3, u" 换房间【102】->【103】", true}};
    for (const auto& c : cases) {
        // Plays the cashier editing the receive. It refers to the current case, so it is set again
        // in each round.
        dialog = [&c, this](QDialog&) {
            receive().Edit();
            receive().FieldByName(u"F_ROOMID"_s)->SetAsString(QString::fromUtf16(c.room));
            receive().FieldByName(u"F_AMOUNT"_s)->SetAsInteger(c.persons);
            receive().Post();
            return int(QDialog::Accepted);
        };
        // The queue keeps its earlier lines, so its length now marks where this change begins.
        const qsizetype before = client->queuedLines().size();
        ASSERT_TRUE(cash.ModifyReceiveInfo()) << boxes.lastText().toStdString();
        // The end of the remark is compared because the second change adds to what the first has
        // written.
        EXPECT_TRUE(one(u"SELECT F_REMARK FROM T_RECEIVE WHERE F_ID = 'R8'"_s)
                        .endsWith(QString::fromUtf16(c.remark)));
        EXPECT_EQ(one(u"SELECT F_ROOMID || '|' || F_AMOUNT FROM T_RECEIVE WHERE F_ID = 'R8'"_s),
                  QString::fromUtf16(c.room) + u"|3"_s);
        QStringList spoken;
        const QStringList lines = client->queuedLines();
        for (qsizetype i = before; i < lines.size(); ++i) {
            const TKivServiceData d = TKivService::DecKivServiceData(lines.at(i));
            // Other commands may be queued by the same change, so the room announcement is picked
            // out by its command.
            if (d.Command == KivServiceCommandChangeRoom)
                spoken << d.Content;
        }
        EXPECT_EQ(!spoken.isEmpty(), c.voice) << spoken.join(u'|').toStdString();
    }
}

TEST_F(CashFrmTest, GatheringForCheckoutDropsTheUnsavedNewBillAndAnUnknownKindStaysUnseen)
{
    storedBill(u"R9"_s, u"0001"_s, 98, 98);
    const int before = count(u"SELECT COUNT(*) FROM T_RECEIVE"_s);
    TCashForm& cash = open(QString());
    // An unsaved line makes this the case in which the bill could have been kept or asked about.
    cash.AppendConsume(u"0021"_s, true, {}, {}, false, false, false, {});
    // Kind 4 is not known to the window: no dialog and no display, yet the new bill is still
    // cleared away.
    cash.AddToCheckOut(4, u"R9"_s, false);
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(cash.isVisible());
    EXPECT_TRUE(receive().IsEmpty());
    EXPECT_TRUE(lines().IsEmpty());
    // By bill id the dialog gathers the bill at once and the window shows with it.
    cash.AddToCheckOut(2, u"R9"_s, false);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(cash.isVisible());
    ASSERT_EQ(receive().RecordCount(), 1);
    EXPECT_EQ(receive().FieldByName(u"F_ID"_s)->AsString(), u"R9"_s);
    // The dropped new bill must not have been stored on the way.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE"_s), before);
}

// The guest's display follows the classic cashier: the bill grid while the window shows, the
// bill's pay code when bills join the checkout, and none of it once the window has closed.
class RecordingClassicDisplay : public ICustomerDisplay
{
public:
    void ShowQRCode(const QImage& aImage, const QString&) override
    {
        // A null image is recorded under a name of its own, so an empty code cannot pass for a
        // shown one.
        calls << (aImage.isNull() ? u"ShowQRCode(null)"_s : u"ShowQRCode"_s);
    }
    void HideQRCode() override { calls << u"HideQRCode"_s; }
    void ShowMiniAppQRCode(const QString&) override { calls << u"ShowMiniAppQRCode"_s; }
    void SetShowPriceList(bool aValue) override
    {
        calls << u"SetShowPriceList(%1)"_s.arg(aValue);
    }
    QStringList calls;
};

TEST_F(CashFrmTest, TheGuestsDisplayShowsTheBillWhileTheCashierIsOpenAndClearsAtItsClose)
{
    RecordingClassicDisplay display;
    TCustomerDisplays::SetLookup(TCustomerDisplays::Classic, [&display] { return &display; });
    // Declared after the display, so it runs first when the function ends. TearDown deletes the
    // window later, and by then the lookup must no longer lead to the destroyed display.
    const auto restore = qScopeGuard(
        [] { TCustomerDisplays::SetLookup(TCustomerDisplays::Classic, {}); });
    // A pay code is built from this address, with [OrderID] as the place for the bill.
    gShopWorkerQueueParameter.WeChatClientPayScanQRCodeURI = u"https://p.example/[OrderID]"_s;
    storedBill(u"R0"_s, u"0001"_s, 98, 98);
    TCashForm& cash = open(u"R0"_s, true);
    EXPECT_EQ(display.calls.value(0), u"SetShowPriceList(1)"_s);
    // Cleared between the steps, so that each comparison sees the calls of one step alone.
    display.calls.clear();
    cash.CreateQRCode();
    EXPECT_EQ(display.calls, QStringList{u"ShowQRCode"_s});
    display.calls.clear();
    cash.close();
    QApplication::processEvents();
    // The test asks for both calls at the close but leaves their order and any repeats open.
    EXPECT_TRUE(display.calls.contains(u"SetShowPriceList(0)"_s)) << display.calls.join(u',').toStdString();
    EXPECT_TRUE(display.calls.contains(u"HideQRCode"_s)) << display.calls.join(u',').toStdString();
}

// A line the checkout adds while its dialog is in front of the window (the hand tag's minimum)
// shows in the window's totals at once, not only after the dialog closes.
TEST_F(CashFrmTest, TheTotalsFollowALineAddedBehindTheWindow)
{
    storedBill(u"R0"_s, u"0001"_s, 98, 98);
    TCashForm& cash = open(u"R0"_s, true);
    const QLabel* totals = cash.findChild<QLabel*>(u"lblTotals"_s);
    ASSERT_NE(totals, nullptr);
    EXPECT_TRUE(totals->text().startsWith(u"应收: 98.00"_s)) << totals->text().toStdString();
    // A second line as the checkout makes it: a copy of the first, of 202.
    lines().First();
    // The values are collected first, because after Append the fields belong to the new, empty
    // row.
    std::vector<std::pair<QString, OleVariant>> copy;
    // Calculated and look-up fields are skipped, since their values are derived rather than
    // stored.
    for (int i = 0; i < lines().FieldCount(); ++i)
        if (const TField* f = lines().Field(i); f->FieldKind() == fkData)
            copy.emplace_back(f->FieldName(), f->Value());
    lines().Append();
    for (const auto& [name, value] : copy)
        lines().FieldByName(name)->SetValue(value);
    // The copy needs an id of its own, or it would repeat the key of the first line.
    lines().FieldByName(u"F_ID"_s)->SetAsString(u"-1"_s);
    lines().FieldByName(u"F_RECEIVABLESUM"_s)->SetAsCurrency(Currency(202));
    lines().Post();
    // The label may be refreshed through the event loop, so pending events run before it is read:
    // 98 + 202 = 300.
    QApplication::processEvents();
    EXPECT_TRUE(totals->text().startsWith(u"应收: 300.00"_s)) << totals->text().toStdString();
}

TEST_F(CashFrmTest, ScreenshotOfANewBill)
{
    TCashForm& cash = open(QString(), true);
    receive().Edit();
    receive().FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
    receive().Post();
    cash.AppendConsume(u"0001"_s, true, {}, {}, false, false, false, {});
    cash.AppendConsume(u"0021"_s, true, {}, {}, false, false, false, {});
    // The entry field must have the focus both for the check below and for a picture that shows
    // the window ready for input.
    cash.FocusGoodsInput(true);
    cash.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), cash.GoodsEntry());
    lines().First();
    EXPECT_EQ(lines().FieldByName(u"F_GoodsName"_s)->AsString(), u"足疗"_s);
    TDataSetGrid& grid = *cash.DetailGrid();
    // The cell is found by field name, not by column number, and must show the same name as the
    // dataset.
    EXPECT_EQ(grid.model()->cellText(0, grid.model()->columnOf(u"F_GoodsName"_s)), u"足疗"_s);
    saveScreenshot(cash, u"CashForm"_s);
}

} // namespace
