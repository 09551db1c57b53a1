/*
 * Runs the cash window and its bill logic end to end against a loopback server, comparing what the
 * labels, grids and message boxes show with the rows the store holds afterwards. The fixture seeds
 * shared data sets and global options, then a test opens a bill with SetReceiveID, enters items
 * through the number box, saves or checks out, and reads the tables back with SQL. Dialogs are
 * replaced by runner functions and message boxes by queued answers, so both have to be in place
 * before the action that asks for them. Where the window does not matter, a test drives
 * TCashProLogic directly.
 */
#include "CashPro/CashProFrm.h"
#include "CashPro/CashProLineOps.h"
#include "CashPro/InputReceiveProFrm.h"
#include "CashProTestRows.h"

#include "Screenshot.h"
#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashPro.FormHelper.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "TestPorts.h"
#include "WeChatPushMessages.h"
#include "WindowServices.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"
#include "rpc/RpcDispatcher.h"
#include "grid/DataSetGrid.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The window over the loopback server, with room 0010001 (shown "101") and
// two items on sale: 0003 "足疗" (number 12, 98) and 0004 "修脚" (number 15, 60).
class CashProFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // Right n is the character at index n - 1: tests take a right away by writing '0' there,
        // so right 268 is gPopedomValue[267]. The 300 characters cover the highest index written
        // in these tests, 294 for right 295.
        gPopedomValue = QString(300, u'6');
        gShopWorkerQueueParameter = TShopWorkerQueueParameter();
        // Most bills here carry no hand tag, and with this option off the header check refuses to
        // save such a bill. Two tests switch it off on purpose to get that refusal.
        gShopWorkerQueueParameter.IsAllowSetHandBrandNull = true;
        // The window keeps its settings in a station folder of the test's own.
        services->programFolder = [this] { return dir.path(); };
        // The runners are static and outlive a window. A test that replaces one captures its own
        // locals by reference, so the runner found here has to go back in TearDown before those
        // locals could be used by a later test.
        savedReceiveInfo = TCashProForm::ReceiveInfoRunner();
        savedWorkerEntry = TCashProForm::WorkerEntryRunner();
        // The two rooms differ in type and in F_AMOUNT so the room charge can be told apart. The 4
        // of this room becomes the amount of its charge line, which at the price of item 0037
        // gives 4 × 50 = 200.
        fill(*modules.Cds().cdsRoom, {{u"F_ID", u"0010001"_s}, {u"F_SHOWID", u"101"_s},
                                      {u"F_ROOMTYPEID", u"00103"_s}, {u"F_AMOUNT", 4}});
        fill(*modules.Cds().cdsRoom, {{u"F_ID", u"0010002"_s}, {u"F_SHOWID", u"102"_s},
                                      {u"F_ROOMTYPEID", u"00101"_s}, {u"F_AMOUNT", 2}});
        // Item 0037 is known here but is not put on the sale list below, so the item grid shows
        // two rows, not three. Its F_HUMANAMOUNT of 0 makes a line of it count no persons, while
        // the other two items count one person per unit.
        for (const auto& [id, name, price] :
             {std::tuple{u"0003"_s, u"足疗"_s, 98}, {u"0004"_s, u"修脚"_s, 60},
              {u"0037"_s, u"包厢费"_s, 50}})
            fill(*modules.Cds().cdsVGoods, {{u"F_ID", id}, {u"F_NAME", name},
                                            {u"F_PRICE", Currency(price)},
                                            {u"F_STARTTIMES", Currency(60)},
                                            {u"F_HUMANAMOUNT", id == u"0037"_s ? 0 : 1}});
        // A technician has two keys. Technician rows store the archive id, while the texts a user
        // reads show the number: a row with F_WORKERID 001-0001 appears on its line as "12".
        for (const auto& [number, archive, name] :
             {std::tuple{u"12"_s, u"001-0001"_s, u"王芳"_s}, {u"15"_s, u"001-0002"_s, u"李丽"_s}})
            fill(*modules.Cds().cdsWorkerAllNatural, {{u"F_ID", number}, {u"F_ARCHIVESID", archive},
                                                      {u"F_NAME", name}, {u"F_STATE", u"正常"_s}});
        fill(*modules.Cds().cdsHeadShip, {{u"F_ID", u"01"_s}, {u"F_NAME", u"技师"_s}});
        TClientDataSet& onSale = *modules.Cds().cdsVGoodsIsSale;
        // F_ShowID is the number a user types, F_ID the item's own id. The numbers 12 and 15 share
        // their first digit so that typing "1" fits both items. They also equal the two
        // technicians' numbers, so keep item 12 and worker 12 apart when reading a test.
        fill(onSale, {{u"F_ID", u"0003"_s},
                      {u"F_ShowID", u"12"_s},
                      {u"F_NAME", u"足疗"_s},
                      {u"F_PRICE", Currency(98)}});
        fill(onSale, {{u"F_ID", u"0004"_s},
                      {u"F_ShowID", u"15"_s},
                      {u"F_NAME", u"修脚"_s},
                      {u"F_PRICE", Currency(60)}});
    }
    void TearDown() override
    {
        // These globals belong to the process, not to the fixture object, so whatever a test
        // changed would carry over into the next one. A test that touches a global not listed here
        // has to restore it itself, as the relay test does with its scope guard.
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        gShopWorkerQueueParameter = TShopWorkerQueueParameter();
        gSpeakOption = TSpeakOption();
        // An empty function takes out the checkout handler of the test. Handlers set here capture
        // local variables by reference, and those are gone once the test body has returned.
        TCheckoutGateway::SetShow({});
        TCashProForm::ReceiveInfoRunner() = savedReceiveInfo;
        TCashProForm::WorkerEntryRunner() = savedWorkerEntry;
        TCashProForm::TempAuthorization() = {};
    }

    static void fill(TClientDataSet& ds,
                     const std::vector<std::pair<const char16_t*, OleVariant>>& values)
    {
        // Each call adds one row and leaves the earlier ones, so tests can put further items,
        // rules or tags on top of what SetUp provides.
        appendCashProTestRow(ds, values);
    }
    int count(const QString& sql)
    {
        // A COUNT query gives one row even over an empty table, so -1 means the query itself
        // returned nothing and cannot be taken for a count of zero.
        QSqlQuery q = server.store().exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }
    void type(TCashProForm& form, const QString& number)
    {
        // Replaces whatever stood in the box and presses Return, which stands for one entry by a
        // user. A bill has to be open already, and the window need not be visible. After a
        // successful entry the new line is the current record of cdsConsume, and many tests read
        // its F_ID straight afterwards.
        auto* box = form.findChild<QLineEdit*>(u"edtGoodsNo"_s);
        box->setText(number);
        QTest::keyClick(box, Qt::Key_Return);
    }

    void storedBill(const QString& room, int persons, const QString& remark = QString(),
                    const QString& id = u"R1"_s)
    {
        // Writes a bill directly into the tables, past the logic and its checks: one unit of item
        // 0003 at 98 with technician 001-0001, not named. C1 and W1 are fixed ids, so a test calls
        // this once. They lack the "001-" form of server numbers, and tests that depend on a line
        // counting as saved rename them before opening the bill.
        Store& store = server.store();
        // Amounts are bound in the form the database driver uses for money. A test that compares a
        // stored amount as text has to pass its expected value through the same conversion.
        const auto m = [&](qint64 v) { return store.driver().moneyValue(Currency(v)); };
        store.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                   u"F_EARNEST, F_USERID, F_ISSTROKECARD, F_REMARK) "
                   u"VALUES (?, '001', ?, ?, ?, ?, 'admin', 0, ?)"_s,
                   {id, room, Clock::currentDateTime(), persons, m(0), remark});
        store.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
                   u"F_GATHERINGSUM, F_USERID, F_WORKERDEDUCT) "
                   u"VALUES ('C1', ?, '0003', ?, ?, ?, 'admin', '12技师100%')"_s,
                   {id, m(1), m(98), m(98)});
        store.exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
                   u"F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
                   u"VALUES ('W1', 'C1', ?, '01', '001-0001', 0, ?, ?, '元')"_s,
                   {id, m(100), m(0)});
    }
    QString storedText(const QString& sql)
    {
        // A NULL column and a query without rows both come back as an empty text. Checks for an
        // empty start or end time rely on the first case, so their WHERE clause must name a row
        // that exists.
        QSqlQuery q = server.store().exec(sql);
        return q.next() ? q.value(0).toString() : QString();
    }

    // Item 0003 pays headship 01 (a recommending one).
    void commission()
    {
        // Item 0004 gets no rule, which makes it the item without commission. Tests that expect
        // the technician entry to open for a line of item 0003 call this before the line is added
        // or clicked.
        fill(*modules.Cds().cdsVGoodsDeductDetailIsSale, {{u"F_AUTOID", 1},
                                                          {u"F_GOODSID", u"0003"_s},
                                                          {u"F_HEADSHIPID", u"01"_s},
                                                          {u"F_MONEYFACTOR", Currency(100)},
                                                          {u"F_DEDUCT", Currency(30)},
                                                          {u"F_DEDUCTTYPE", u"元"_s}});
        fill(*modules.Base().cdsT_HEADSHIP,
             {{u"F_ID", u"01"_s}, {u"F_NAME", u"技师"_s}, {u"F_TYPE", 1}});
    }
    static QAction* menuItem(TCashProForm& form, const QString& name)
    {
        // Finds the action by its object name in the popup of the lines, so a test can trigger it
        // without opening the menu on screen.
        return form.linePopup()->findChild<QAction*>(name);
    }
    QModelIndex lineIndex(TCashProForm& form, const QString& id)
    {
        // Looks a line up by id, so tests do not depend on the order in which the grid shows the
        // lines. The index returned is in column 0, and it is invalid when no row has the id,
        // which a caller has to check before using its position.
        auto* grid = form.findChild<TDataSetGrid*>(u"grdConsume"_s);
        const int column = grid->model()->columnOf(u"F_ID"_s);
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->cellText(row, column) == id)
                return grid->model()->index(row, 0);
        return {};
    }

    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, so the server is there before the data modules and outlives them, and the folder
    // has to exist before the modules take its path.
    InProcessServer server;
    QTemporaryDir dir;
    TScopedWindowServices services;
    TSharedDataModules modules{dir.path()};
    // Records each message and answers with what was queued by answerNext. After clear() its last
    // text is empty, which is how tests tell that an action raised no message.
    RecordingMessageBox box;
    std::function<int(TInputReceiveProForm&)> savedReceiveInfo;
    std::function<int(QDialog&)> savedWorkerEntry;
};

// The relay messages the station sends, kept queued (nobody listens on the port).
class CashProRelay
{
public:
    CashProRelay()
    {
        // The global pointer refers to a member of this object. A test therefore declares the
        // relay before its window, so that the window is destroyed first and cannot send through a
        // client that no longer exists.
        client.setPort(QString::number(nobody.port()));
        gKivTcpClient = &client;
    }
    ~CashProRelay() { gKivTcpClient = nullptr; }
    QList<TKivServiceData> sent() const
    {
        // Decodes the queue afresh at each call, in sending order. A test can note the size at
        // some moment and later look only at what came after it with mid().
        QList<TKivServiceData> out;
        for (const QString& line : client.queuedLines())
            out << TKivService::DecKivServiceData(line);
        return out;
    }
    QStringList of(TKivServiceCommand aCommand) const
    {
        // Gives the contents of the messages of one command, still encoded. The caller decodes
        // them with the function that belongs to that command.
        QStringList out;
        for (const TKivServiceData& d : sent())
            if (d.Command == aCommand)
                out << d.Content;
        return out;
    }

private:
    const TestPort nobody = TestPort::refusing();
    TKivTcpClient client;
};

TEST_F(CashProFrmTest, ANewBillOfARoomTakesItemsAndTechniciansAndIsSavedWhole)
{
    TCashProForm form;
    // The room is handed over once: opening the new bill takes it from here and empties the field,
    // as checked below. It has to be set again before each further new bill that should belong to
    // a room.
    form.aRoomId = u"0010001"_s;
    // An empty id starts a new bill, any other id loads that bill from the server. Until a new
    // bill is saved, "新增" stands where its number will be.
    form.SetReceiveID(QString());
    form.show();
    EXPECT_TRUE(form.aRoomId.isEmpty());
    EXPECT_EQ(form.findChild<QLabel*>(u"lblReceiveID"_s)->text(), u"新增"_s);
    EXPECT_EQ(form.findChild<QLabel*>(u"lblRoom"_s)->text(), u"101"_s);

    type(form, u"12"_s);
    type(form, u"15"_s);
    // No item answers 99, so this entry ends in a message and the bill stays at two lines.
    type(form, u"99"_s);
    EXPECT_EQ(box.lastText(), u"您添加的的项目不存在,请检查!"_s);
    TClientDataSet& lines = form.Logic().cdsConsume;
    ASSERT_EQ(lines.RecordCount(), 2);
    lines.First();
    // The technician is given by archive id, after the line's id and the headship. The last
    // argument says whether the guest named him, and true is what puts the plus sign into
    // "12+技师100%" checked below.
    form.Logic().AppendWorker(lines.FieldByName(u"F_ID"_s)->AsString(), u"01"_s, u"001-0001"_s,
                              true);
    lines.Next();
    form.Logic().AppendWorker(lines.FieldByName(u"F_ID"_s)->AsString(), u"01"_s, u"001-0002"_s,
                              false);
    // The technicians were appended through the logic, behind the window's back, so the window is
    // told to bring its labels up to date. The total is 98 + 60 = 158.
    form.RefreshBill();
    EXPECT_EQ(form.findChild<QLabel*>(u"lblTotal"_s)->text(), u"158.00"_s);
    lines.First();
    EXPECT_EQ(lines.FieldByName(u"F_WORKERDEDUCT"_s)->AsString(), u"12+技师100%"_s);
    saveScreenshot(form, u"CashProForm"_s);

    bool called = false;
    // The callback tells whoever opened the window that the bill was stored. With the option to
    // close after saving left on, the same click also hides the window.
    form.CallBack = [&] { called = true; };
    form.findChild<QPushButton*>(u"btnSave"_s)->click();
    EXPECT_TRUE(called);
    EXPECT_FALSE(form.isVisible());
    // The save replaces "新增" by the number the server gave. It has to be read after the save,
    // since the queries below look for the stored rows by it.
    const QString bill = form.ReceiveID();
    EXPECT_TRUE(bill.startsWith(u"001-"_s)) << bill.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = '"_s + bill + u"'"_s), 2);
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM T_CONSUMEWORKER WHERE F_RECEIVEID = '"_s + bill + u"'"_s), 2);

    // Opened again by its id, the bill shows what the server holds.
    TCashProForm again;
    again.SetReceiveID(bill);
    EXPECT_EQ(again.Logic().cdsConsume.RecordCount(), 2);
    EXPECT_EQ(again.Logic().cdsConsumeWorker.RecordCount(), 2);
}

TEST_F(CashProFrmTest, TheItemListFollowsTheNumberBoxAndEnterAddsTheOneItemThatAnswers)
{
    TCashProForm form;
    form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
    form.aRoomId = u"0010001"_s;
    form.SetReceiveID(QString());
    form.show();
    auto* items = form.findChild<TDataSetGrid*>(u"grdGoods"_s);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->model()->rowCount(), 2);
    TClientDataSet& lines = form.Logic().cdsConsume;
    // "1" answers both numbers: the list takes the focus and nothing is added.
    type(form, u"1"_s);
    // The numbers 12 and 15 both begin with the typed 1, so the entry stays undecided and both
    // rows remain for the user to choose from.
    EXPECT_EQ(items->model()->rowCount(), 2);
    EXPECT_EQ(lines.RecordCount(), 0);
    // Enter in the list adds its current item.
    items->view()->setCurrentIndex(items->model()->index(1, 0));
    QTest::keyClick(items->view(), Qt::Key_Return);
    ASSERT_EQ(lines.RecordCount(), 1);
    EXPECT_EQ(lines.FieldByName(u"F_GOODSID"_s)->AsString(), u"0004"_s);
    // A part of a name answers one item, and an item's own id still adds it.
    type(form, u"足"_s);
    // The typed character occurs only in the name of item 0003, so one row is left and it is added
    // at once. The next entry, 0004, is no F_ShowID of any item but the item's own id.
    EXPECT_EQ(lines.RecordCount(), 2);
    EXPECT_EQ(lines.FieldByName(u"F_GOODSID"_s)->AsString(), u"0003"_s);
    type(form, u"0004"_s);
    EXPECT_EQ(lines.RecordCount(), 3);
    // After an entry has added its item the list shows all its rows again. Otherwise the next
    // entry would search what the last one had left over.
    EXPECT_EQ(items->model()->rowCount(), 2);
    // The shared list keeps no filter.
    EXPECT_FALSE(modules.Cds().cdsVGoodsIsSale->Filtered());
}

TEST_F(CashProFrmTest, ClosingWithPendingChangesAsksYesOrNoAndNoDropsThem)
{
    TCashProForm form;
    form.SetReceiveID(QString());
    form.show();
    type(form, u"12"_s);
    // The answer has to be queued before the window is closed, because the question is asked
    // inside close() and wants its answer there.
    box.answerNext(IDNO);
    form.close();
    ASSERT_FALSE(box.shown().isEmpty());
    EXPECT_EQ(box.lastText(), u"有数据未保存,现在保存吗？"_s);
    // The low four bits of message box flags hold the set of buttons; the mask drops the icon and
    // default button bits. The comparison shows that Yes and No are offered without a Cancel.
    EXPECT_EQ(box.shown().last().flags & 0x0F, std::uint64_t(MB::YESNO));
    EXPECT_FALSE(form.isVisible());
    // After No the bill counts as unchanged. The window can close without asking a second time,
    // and the line typed above never reaches the table.
    EXPECT_FALSE(form.Logic().HasChanges());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME"_s), 0);
}

TEST_F(CashProFrmTest, AnotherBillOpenedIntoTheWindowFirstAsksToSaveTheEditedOne)
{
    storedBill(u"0010001"_s, 1);
    // No has to come before Yes, because both passes open the same stored bill. No leaves its one
    // line in the table, whereas Yes stores a second one, so in the opposite order the No pass
    // would find two lines.
    for (const int answer : {IDNO, IDYES}) {
        TCashProForm form;
        form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
        // The save behind Yes happens while the next bill is being opened into this same window,
        // so the window must not close after saving.
        form.findChild<QCheckBox*>(u"chkCloseAfterSave"_s)->setChecked(false);
        form.SetReceiveID(u"R1"_s);
        form.show();
        type(form, u"15"_s);
        box.answerNext(answer);
        form.aRoomId = u"0010002"_s;
        form.SetReceiveID(QString());
        EXPECT_EQ(box.lastText(), u"有数据未保存,现在保存吗？"_s);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = 'R1'"_s),
                  answer == IDYES ? 2 : 1);
        // Whichever answer was given, the window goes on to the new bill and takes the room set
        // just before.
        EXPECT_EQ(form.ReceiveID(), u"新增"_s);
        EXPECT_EQ(form.Logic().cdsReceive.FieldByName(u"F_ROOMID"_s)->AsString(), u"0010002"_s);
    }
}

// A user who saves loaded bills by right 33 alone is asked too; a save that fails keeps
// the edited bill in the window and tells the opener so.
TEST_F(CashProFrmTest, AnEditedBillWhoseSaveFailsStaysAndTheOpenerIsTold)
{
    storedBill(u"0010001"_s, 1, QString(), u"001-00000001"_s);
    // Index 3 is right 4, the one needed to save a new bill. The user still holds right 33, which
    // is enough for changes to a bill that was loaded.
    gPopedomValue[3] = u'0';
    TCashProForm form;
    form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
    form.findChild<QCheckBox*>(u"chkCloseAfterSave"_s)->setChecked(false);
    ASSERT_TRUE(form.SetReceiveID(u"001-00000001"_s));
    form.show();
    type(form, u"15"_s);
    // Another station checks the bill out meanwhile: the server refuses the save.
    server.store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K1' WHERE F_ID = '001-00000001'"_s);
    // Yes starts a save that the server refuses, since the bill was checked out in the table after
    // this window had loaded it. SetReceiveID then returns false and leaves the edited bill where
    // it is.
    box.answerNext(IDYES);
    form.aRoomId = u"0010002"_s;
    EXPECT_FALSE(form.SetReceiveID(QString()));
    // This has to stop the test when it fails: the next check reads the message before the last,
    // and with fewer than two messages that index would be negative.
    ASSERT_GE(box.shown().size(), 2);
    // The question, then the server's refusal.
    EXPECT_EQ(box.shown().at(box.shown().size() - 2).text, u"有数据未保存,现在保存吗？"_s);
    EXPECT_TRUE(box.lastText().contains(u"已经结账"_s)) << box.lastText().toStdString();
    EXPECT_EQ(form.ReceiveID(), u"001-00000001"_s);
    EXPECT_TRUE(form.Logic().HasChanges());
    // One line means that item 15 was not stored. It is still in the window as a pending change.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = '001-00000001'"_s), 1);
}

TEST_F(CashProFrmTest, AHungBillShowsItsHangsInTheCaption)
{
    storedBill(u"0010001"_s, 1);
    server.store().exec(u"INSERT INTO T_HANGRECEIVE (F_ID, F_RECEIVEID, F_WORKER, F_REASON, "
                        u"F_ISCANCELED) VALUES ('H1', 'R1', '12', '等朋友', 0), "
                        u"('H2', 'R1', '15', '已走', 1)"_s);
    TCashProForm form;
    form.SetReceiveID(u"R1"_s);
    // Of the two hangs just one shows: H1 gives its worker and reason, while H2 has F_ISCANCELED
    // set and is left out. A new bill in the same window then gets a caption without any trace of
    // the hang.
    EXPECT_EQ(form.windowTitle(), u"开单收银  |挂-12-等朋友"_s);
    form.SetReceiveID(QString());
    EXPECT_EQ(form.windowTitle(), u"录单"_s);
}

TEST_F(CashProFrmTest, ABillOfAnotherShopBringsItsItemsAndTheirCommissions)
{
    storedBill(u"0010001"_s, 1);
    server.store().exec(u"UPDATE T_RECEIVE SET F_SHOPID = '002' WHERE F_ID = 'R1'"_s);
    server.store().exec(u"UPDATE T_CONSUME SET F_GOODSID = '0009' WHERE F_ID = 'C1'"_s);
    // Item 0009 is known to the shop but not on its sale list, and the stored line is pointed at
    // it. The item could not be looked up on that list unless opening the bill brought it over.
    fill(*modules.Cds().cdsVGoods, {{u"F_ID", u"0009"_s}, {u"F_NAME", u"刮痧"_s},
                                    {u"F_ShowID", u"29"_s}, {u"F_PRICE", Currency(80)}});
    // Rule 9 belongs to the foreign item, rule 3 to item 0003, which is already on sale. After
    // opening the bill, rule 9 is found among the sale rules and rule 3 is not.
    for (const auto& [autoID, goods] : {std::pair{9, u"0009"_s}, {3, u"0003"_s}})
        fill(*modules.Cds().cdsVGoodsDeductAll, {{u"F_AUTOID", autoID},
                                                 {u"F_GOODSID", goods},
                                                 {u"F_HEADSHIPID", u"01"_s},
                                                 {u"F_MONEYFACTOR", Currency(100)},
                                                 {u"F_DEDUCT", Currency(20)},
                                                 {u"F_DEDUCTTYPE", u"元"_s}});
    TClientDataSet& saleRules = *modules.Cds().cdsVGoodsDeductDetailIsSale;
    // The test looks rules up in this data set, so it is created when nothing has opened it yet.
    if (!saleRules.Active())
        saleRules.CreateDataSet();
    TCashProForm form;
    form.SetReceiveID(u"R1"_s);
    TClientDataSet& onSale = *modules.Cds().cdsVGoodsIsSale;
    EXPECT_EQ(onSale.Lookup(u"F_ID"_s, {OleVariant(u"0009"_s)}, u"F_NAME"_s).toString(),
              u"刮痧"_s);
    EXPECT_FALSE(saleRules.Lookup(u"F_AUTOID"_s, {OleVariant(9)}, u"F_GOODSID"_s).isNull());
    // Only the items this shop lacks come over.
    EXPECT_TRUE(saleRules.Lookup(u"F_AUTOID"_s, {OleVariant(3)}, u"F_GOODSID"_s).isNull());
    // Loaded again, nothing is copied twice.
    const int rules = saleRules.RecordCount();
    form.SetReceiveID(u"R1"_s);
    EXPECT_EQ(saleRules.RecordCount(), rules);
    // The two items of SetUp and the one brought over make three, also after the second load.
    EXPECT_EQ(onSale.RecordCount(), 3);
}

TEST_F(CashProFrmTest, ClockTimesShowTheDayOnlyInABathHouse)
{
    storedBill(u"0010001"_s, 1);
    // Single digits in month, day, minute and second make the padding visible. The same moment
    // reads "26-03-04 21:05" with day and without seconds in a bath house, and "21:05:09" with
    // seconds and without day elsewhere.
    const QDateTime start(QDate(2026, 3, 4), QTime(21, 5, 9));
    server.store().exec(u"UPDATE T_CONSUME SET F_STARTDATETIME = ? WHERE F_ID = 'C1'"_s, {start});
    for (const bool bath : {false, true}) {
        // The option is set before the window is built, and each pass uses a new window.
        gShopWorkerQueueParameter.IsUseBathhouseMode = bath;
        TCashProForm form;
        form.SetReceiveID(u"R1"_s);
        auto* grid = form.findChild<TDataSetGrid*>(u"grdConsume"_s);
        EXPECT_EQ(grid->model()->cellText(0, grid->model()->columnOf(u"F_STARTDATETIME"_s)),
                  bath ? u"26-03-04 21:05"_s : u"21:05:09"_s);
    }
}

TEST_F(CashProFrmTest, ANewLineTakesItsItemsStateStockRebateAndCost)
{
    fill(*modules.Cds().cdsVGoods, {{u"F_ID", u"0008"_s}, {u"F_NAME", u"啤酒"_s},
                                    {u"F_STATE", u"特价"_s}, {u"F_ISSTORAGE", 1},
                                    {u"F_CANREBATE", 1}, {u"F_COST", Currency(10)},
                                    {u"F_COSTTYPE", u"%"_s}});
    fill(*modules.Cds().cdsVGoods, {{u"F_ID", u"0007"_s}, {u"F_NAME", u"茶"_s},
                                    {u"F_ISSTORAGE", 0}, {u"F_COST", Currency(5)},
                                    {u"F_COSTTYPE", u"元"_s}});
    // Needs no window, since the logic alone fills a new line from its item. The line just
    // appended is the current record, so the same field reads below refer first to item 0008 and
    // then to item 0007.
    TCashProLogic bill;
    bill.NewBill(u"0010001"_s, QString());
    bill.AppendConsume(u"0008"_s, Currency(98), Currency(1));
    TClientDataSet& c = bill.cdsConsume;
    EXPECT_EQ(c.FieldByName(u"F_STATE"_s)->AsString(), u"特价"_s);
    EXPECT_EQ(c.FieldByName(u"F_ISSTORAGE"_s)->AsInteger(), 1);
    EXPECT_EQ(c.FieldByName(u"F_CANREBATE"_s)->AsInteger(), 1);
    // A cost of type "%" is a share of the line's price: 10 % of 98 is 9.8. Item 0007 has the type
    // "元", so its cost of 5 is taken as it stands, whatever the price of 20.
    EXPECT_EQ(c.FieldByName(u"F_COST"_s)->AsCurrency(), *Currency::parse(u"9.8"_s));
    bill.AppendConsume(u"0007"_s, Currency(20), Currency(1));
    // Item 0007 has no state of its own, and its line gets "正常" as the default.
    EXPECT_EQ(c.FieldByName(u"F_STATE"_s)->AsString(), u"正常"_s);
    EXPECT_EQ(c.FieldByName(u"F_ISSTORAGE"_s)->AsInteger(), 0);
    EXPECT_EQ(c.FieldByName(u"F_COST"_s)->AsCurrency(), Currency(5));
}

TEST_F(CashProFrmTest, ARoomOfAChargedTypeGetsItsRoomChargeLineOnce)
{
    // The charged types are one text holding quoted ids parted by commas. Room 0010001 has type
    // 00103 and room 0010002 type 00101, so the second row names a type the first room does not
    // have, and the third row tries the other room against the first room's type.
    const struct
    {
        const char16_t* types;
        const char16_t* room;
        int lines;
    } cases[] = {{u"'00103','00104'", u"0010001", 1}, // a charged type: four beds
                 {u"00101", u"0010001", 0},            // another type
                 {u"'00103'", u"0010002", 0},          // a room of an uncharged type
                 {u"", u"0010001", 0}};                 // no charged types at all
    for (const auto& c : cases) {
        gShopWorkerQueueParameter.RoomExpensesRoomTypeIDs = QString::fromUtf16(c.types);
        // Options have to be set before SetReceiveID, because the charge line is already expected
        // once the new bill is open.
        gShopWorkerQueueParameter.RoomExpensesGoodsID = u"0037"_s;
        TCashProForm form;
        form.aRoomId = QString::fromUtf16(c.room);
        form.SetReceiveID(QString());
        TClientDataSet& lines = form.Logic().cdsConsume;
        ASSERT_EQ(lines.RecordCount(), c.lines) << QString::fromUtf16(c.types).toStdString();
        if (c.lines == 0)
            continue;
        lines.First();
        EXPECT_EQ(lines.FieldByName(u"F_GOODSID"_s)->AsString(), u"0037"_s);
        EXPECT_EQ(lines.FieldByName(u"F_REMARK"_s)->AsString(), u"包厢费 房间开单产生"_s);
        EXPECT_EQ(lines.FieldByName(u"F_AMOUNT"_s)->AsCurrency(), Currency(4));
        // The amount of 4 comes from the room and the price of 50 from item 0037, so the line is
        // worth 200. Its clock runs for the item's F_STARTTIMES of 60 minutes, which is the 3600
        // seconds below, and the amount does not multiply that time.
        EXPECT_EQ(lines.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency(), Currency(200));
        EXPECT_EQ(lines.FieldByName(u"F_STARTDATETIME"_s)->AsDateTime().toDateTime().secsTo(
                      lines.FieldByName(u"F_ENDDATETIME"_s)->AsDateTime().toDateTime()),
                  3600);
        // A second pass over the same bill adds nothing.
        EXPECT_FALSE(form.Logic().AddRoomCharge());
    }
}

TEST_F(CashProFrmTest, FinishingALineOfAChargedRoomAddsItsRoomChargeOnce)
{
    gShopWorkerQueueParameter.RoomExpensesRoomTypeIDs = u"'00103'"_s;
    gShopWorkerQueueParameter.RoomExpensesGoodsID = u"0037"_s;
    TCashProLogic bill;
    bill.NewBill(u"0010001"_s, QString());
    TCashProLineOps ops(bill);
    const QString line = bill.AppendConsume(u"0003"_s, Currency(98), Currency(1));
    ops.FinishConsume();
    // After finishing, the bill holds the finished line and one line of item 0037. The cursor must
    // be back on the finished line, because callers go on working with the current record after
    // the call.
    ASSERT_EQ(bill.cdsConsume.RecordCount(), 2);
    EXPECT_EQ(bill.cdsConsume.FieldByName(u"F_ID"_s)->AsString(), line);
    EXPECT_FALSE(bill.cdsConsume.FieldByName(u"F_ENDDATETIME"_s)->IsNull());
    EXPECT_FALSE(bill.cdsConsume.Lookup(u"F_GOODSID"_s, {OleVariant(u"0037"_s)}, u"F_ID"_s).isNull());
    // Finishing all lines passes over a bill that already has its room charge, so the count must
    // stay at two.
    ops.FinishAllConsume();
    EXPECT_EQ(bill.cdsConsume.RecordCount(), 2);
}

TEST_F(CashProFrmTest, AStoredNewBillStartsItsLinesAndTakesTheUsersStaffRecord)
{
    gUserName = u"12"_s; // the user is worker 12, archive 001-0001
    // A stored new bill starts its lines at once, except where the technician queue is in use and
    // the front desk does not set start times. That is the second row, where the line is left
    // without a start.
    const struct
    {
        bool queue;
        bool foreground;
        bool started;
    } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        gShopWorkerQueueParameter.IsUseWorkerQueue = c.queue;
        gShopWorkerQueueParameter.IsForegroundUsingStartTime = c.foreground;
        TCashProLogic bill;
        bill.NewBill(u"0010001"_s, QString());
        bill.AppendConsume(u"0003"_s, Currency(98), Currency(1));
        ASSERT_TRUE(bill.SaveReceiveAndConsume().Saved);
        const QString id = bill.ReceiveID();
        // An unset start time is read back as an empty text, and that is what is compared with the
        // expected value of the row.
        const QString start = storedText(
            u"SELECT F_STARTDATETIME FROM T_CONSUME WHERE F_RECEIVEID = '"_s + id + u"'"_s);
        EXPECT_EQ(!start.isEmpty(), c.started) << c.queue << c.foreground;
        // The user name 12 is matched with the technician of that number, and the bill stores his
        // archive id, not the number.
        EXPECT_EQ(storedText(u"SELECT F_MINISTERID FROM T_RECEIVE WHERE F_ID = '"_s + id + u"'"_s),
                  u"001-0001"_s);
    }
}

TEST_F(CashProFrmTest, ThePersonsTypedInThePersonFlowAreTheBillsPersons)
{
    gShopWorkerQueueParameter.IsUseInputPersonAmountFlow = true;
    TCashProLogic bill;
    bill.NewBill(u"0010001"_s, QString());
    bill.cdsReceive.Edit();
    // The two counts contradict each other on purpose. With the person flow on, the 3 typed as
    // persons is stored as the bill's count, and the 5 men are brought down to 3 as well.
    bill.cdsReceive.FieldByName(u"F_PersonAmount"_s)->SetAsInteger(3);
    bill.cdsReceive.FieldByName(u"F_MALEAMOUNT"_s)->SetAsInteger(5);
    bill.cdsReceive.Post();
    ASSERT_TRUE(bill.SaveReceiveAndConsume().Saved);
    const QString id = bill.ReceiveID();
    EXPECT_EQ(storedText(u"SELECT F_AMOUNT FROM T_RECEIVE WHERE F_ID = '"_s + id + u"'"_s), u"3"_s);
    EXPECT_EQ(storedText(u"SELECT F_MALEAMOUNT FROM T_RECEIVE WHERE F_ID = '"_s + id + u"'"_s),
              u"3"_s);
}

TEST_F(CashProFrmTest, OnlyARoomChangeNotesItselfInTheRemark)
{
    storedBill(u"0010001"_s, 1, u"老客"_s);
    TCashProForm form;
    // The same window saves twice here, so it has to stay open after the first save.
    form.findChild<QCheckBox*>(u"chkCloseAfterSave"_s)->setChecked(false);
    form.SetReceiveID(u"R1"_s);
    TClientDataSet& r = form.Logic().cdsReceive;
    // The person count alone: the same room on both sides, no remark.
    r.Edit();
    r.FieldByName(u"F_AMOUNT"_s)->SetAsInteger(2);
    r.Post();
    ASSERT_TRUE(form.Save()) << box.lastText().toStdString();
    // The old remark comes back untouched, which shows that an edit of the header alone is no
    // reason to write a note.
    EXPECT_EQ(storedText(u"SELECT F_REMARK FROM T_RECEIVE WHERE F_ID = 'R1'"_s), u"老客"_s);
    EXPECT_EQ(storedText(u"SELECT F_AMOUNT FROM T_RECEIVE WHERE F_ID = 'R1'"_s), u"2"_s);
    // The room itself.
    form.Logic().cdsReceive.Edit();
    form.Logic().cdsReceive.FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010002"_s);
    form.Logic().cdsReceive.Post();
    ASSERT_TRUE(form.Save()) << box.lastText().toStdString();
    // The note is added behind the old remark with a space between them, and it shows the room
    // numbers 101 and 102 that users know, not the ids kept in F_ROOMID.
    EXPECT_EQ(storedText(u"SELECT F_REMARK FROM T_RECEIVE WHERE F_ID = 'R1'"_s),
              u"老客 换房间【101】->【102】"_s);
}

TEST_F(CashProFrmTest, AnAddedClockLineRaisesNoPersonsUnderMethodOne)
{
    gShopWorkerQueueParameter.AutoUpdateTotalAmount = true;
    for (const int method : {0, 1}) {
        gShopWorkerQueueParameter.UpdateTotalAmountMethod = method;
        TCashProLogic bill;
        bill.NewBill(u"0010001"_s, QString());
        // Persons are the amount times the item's F_HUMANAMOUNT: 1 × 1 for the first line, 2 × 1
        // for the second and 1 × 0 for the third, 3 in all. Under method 1 the second line is left
        // out because its technician row is marked as an added clock, which leaves 1.
        const QString first = bill.AppendConsume(u"0003"_s, Currency(98), Currency(1));
        const QString second = bill.AppendConsume(u"0004"_s, Currency(60), Currency(2));
        bill.AppendConsume(u"0037"_s, Currency(50), Currency(1)); // counts nobody
        bill.AppendWorker(first, u"01"_s, u"001-0001"_s, false);
        bill.AppendWorker(second, u"01"_s, u"001-0002"_s, false);
        TClientDataSet& w = bill.cdsConsumeWorker;
        // The technician of the second line was appended last, so the last row is the one to mark.
        w.Last();
        w.Edit();
        w.FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(1);
        w.Post();
        // The helper works on the bill's own three data sets through pointers. The new count is
        // therefore found in the bill itself, and the bill has to live as long as the sets.
        TCashProBillSets sets{&bill.cdsReceive, &bill.cdsConsume, &bill.cdsConsumeWorker};
        TCashProFormHelper::UpdatePersons(sets);
        EXPECT_EQ(bill.cdsReceive.FieldByName(u"F_AMOUNT"_s)->AsInteger(), method == 1 ? 1 : 3)
            << method;
    }
}

TEST_F(CashProFrmTest, ANamedTechnicianGetsASmartClockMessageAndRemovedOnesAreNoticed)
{
    gSpeakOption.IsSendToSmart = true;
    storedBill(u"0010001"_s, 1);
    TCashProForm form;
    form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
    form.SetReceiveID(u"R1"_s);
    TCashProLogic& bill = form.Logic();
    // W1 leaves the stored line; a new line gets a named technician.
    bill.cdsConsumeWorker.Locate(u"F_ID"_s, OleVariant(u"W1"_s));
    bill.cdsConsumeWorker.Delete();
    type(form, u"15"_s);
    const QString line = bill.cdsConsume.FieldByName(u"F_ID"_s)->AsString();
    const QString worker = bill.AppendWorker(line, u"01"_s, u"001-0002"_s, true);
    // Both technicians have bound WeChat.
    TClientDataSet& workers = *modules.Cds().cdsWorkerAllNatural;
    for (workers.First(); !workers.Eof(); workers.Next()) {
        workers.Edit();
        // The WeChat id is built from the technician's number and gives both of them an address.
        // Without this step the technician data of SetUp holds no F_OPENID.
        workers.FieldByName(u"F_OPENID")->SetAsString(u"wx"_s + workers.FieldByName(u"F_ID")->AsString());
        workers.Post();
    }
    ASSERT_TRUE(form.Save()) << box.lastText().toStdString();
    // A notice consists of its kind, the technician, the item with its amount, and the room,
    // parted by bars. Only the removed technician is listed here; the newly named one turns up in
    // the push table below.
    EXPECT_EQ(bill.WeChatNotices, QStringList{u"退钟|001-0001|足疗*1|0010001"_s});
    // Without a relay the notices wait in the push table: the new named clock, the returned one.
    TWeChatPushGateway::WaitForIdle();
    QStringList told;
    QSqlQuery push = server.store().exec(u"SELECT F_MSG FROM T_WECHATPUSHLOG ORDER BY rowid"_s);
    // Cuts the title out of the stored message: first everything behind the marker "title", then
    // the part up to the next quotation mark. Wait for the gateway to be idle before reading the
    // table, or rows could still be on their way.
    while (push.next())
        told << push.value(0).toString().section(u"\"title\":\""_s, 1).section(u'"', 0, 0);
    EXPECT_EQ(told, (QStringList{u"点钟提醒"_s, u"退钟提醒"_s}));
    QSqlQuery q = server.store().exec(
        u"SELECT F_MESSAGE, F_WORKERID, F_CORRELATIONID, F_TYPE FROM T_SMARTMESSAGE"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"您在[101]房间有点钟."_s);
    EXPECT_EQ(q.value(1).toString(), u"001-0002"_s);
    // The message refers to a number given by the server. New lines carry negative ids until the
    // save, so a message written with one of those would point at nothing in the tables.
    EXPECT_TRUE(q.value(2).toString().startsWith(u"001-"_s)) << q.value(2).toString().toStdString();
    EXPECT_EQ(q.value(3).toInt(), 2);
    // No second row may follow: the technician who was taken off gets no message in this table.
    EXPECT_FALSE(q.next());
}

TEST_F(CashProFrmTest, CheckoutSavesAndHandsTheBillOrItsGroupToTheCheckoutWindow)
{
    QStringList asked;
    int answer = 0;
    // Takes the place of the checkout window and notes what it was given as "kind:value". The
    // answer is captured by reference, so each pass chooses the result just by setting the
    // variable.
    TCheckoutGateway::SetShow([&](const QString& value, int kind, const auto&) {
        asked << QString::number(kind) + u':' + value;
        return answer;
    });
    for (const bool group : {false, true}) {
        TCashProForm form;
        form.aRoomId = u"0010001"_s;
        form.SetReceiveID(QString());
        form.show();
        form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
        type(form, u"12"_s);
        if (group) {
            form.Logic().cdsReceive.Edit();
            form.Logic().cdsReceive.FieldByName(u"F_JOINID"_s)->SetAsString(u"J8"_s);
            form.Logic().cdsReceive.Post();
            box.answerNext(IDYES);
        }
        answer = group ? IDOK : 0;
        bool called = false;
        form.CallBack = [&] { called = true; };
        EXPECT_EQ(form.CheckOut(), group);
        const QString bill = form.ReceiveID();
        // A single bill goes over as kind 0 with its number in quotes, a group as kind 3 with the
        // bare group number, once the user has agreed to settle together.
        EXPECT_EQ(asked.last(), group ? u"3:J8"_s : QString(u"0:'"_s + bill + u"'"_s));
        if (group) {
            EXPECT_EQ(box.lastText(), u"该房间/手牌包含团体号, \r\n要并单结账吗?"_s);
        }
        // CheckOut reports success and calls back only in the pass where the checkout window
        // returned IDOK. The line is stored in both passes, because the bill is saved before that
        // window opens.
        EXPECT_EQ(called, group);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = '"_s + bill + u"'"_s),
                  1);
    }
    // Prior-checked-out bills mixed with others in one group.
    answer = 4;
    TCashProForm form;
    // The result 4 is not a success but leads to the message about bills that were checked out in
    // advance. The handler returns it for this window although the bill itself has no group.
    form.aRoomId = u"0010002"_s;
    form.SetReceiveID(QString());
    form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
    type(form, u"12"_s);
    EXPECT_FALSE(form.CheckOut());
    EXPECT_EQ(box.lastText(), u"已预结账的账单不能与未预结账的账单并单结账, 请不要进行并单结账!"_s);
}

TEST_F(CashProFrmTest, ABillPaidForElsewhereIsCheckedOutByItsPayment)
{
    QStringList asked;
    TCheckoutGateway::SetShow([&](const QString& value, int kind, const auto&) {
        asked << QString::number(kind) + u':' + value;
        return 0;
    });
    storedBill(u"0010001"_s, 1);
    // Another station took a pay code for the bill after this window loaded it.
    TCashProForm form;
    form.SetReceiveID(u"R1"_s);
    // The payment is written to the table after the window has loaded the bill. CheckOut can only
    // hand over kind 4 with P9 by asking the server again, since the loaded header knows nothing
    // of it.
    server.store().exec(u"UPDATE T_RECEIVE SET F_PAYID = 'P9' WHERE F_ID = 'R1'"_s);
    form.CheckOut();
    EXPECT_EQ(asked, QStringList{u"4:P9"_s});
}

TEST_F(CashProFrmTest, RightsAndACheckedOutBillDecideWhatTheWindowLetsChange)
{
    // Without right 4 a new bill cannot be saved; without 67 and 163 price and amount stay.
    gPopedomValue = QString(300, u'6');
    // The list holds the numbers of the rights, and the loop turns each into its index by taking
    // one off, so right 67 is index 66.
    for (const int n : {4, 67, 163})
        gPopedomValue[n - 1] = u'0';
    TCashProForm form;
    form.SetReceiveID(QString());
    EXPECT_FALSE(form.findChild<QPushButton*>(u"btnSave"_s)->isEnabled());
    auto* grid = form.findChild<TDataSetGrid*>(u"grdConsume"_s);
    ASSERT_NE(grid, nullptr);
    // Reads the editable flag the grid keeps for a column. The window sets these flags from the
    // rights and the state of the bill when it opens it, which is why the rights are changed
    // before each window is built.
    const auto editable = [&](TDataSetGrid* g, const QString& field) {
        for (const TGridColumn& c : g->model()->columns())
            if (c.fieldName == field)
                return c.editable;
        return false;
    };
    EXPECT_FALSE(editable(grid, u"F_PRICE"_s));
    EXPECT_FALSE(editable(grid, u"F_AMOUNT"_s));
    // A checked-out bill: nothing to add, price and amount read-only even with the rights.
    gPopedomValue = QString(300, u'6');
    storedBill(u"0010001"_s, 1);
    server.store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K1' WHERE F_ID = 'R1'"_s);
    TCashProForm done;
    done.SetReceiveID(u"R1"_s);
    EXPECT_FALSE(done.findChild<QLineEdit*>(u"edtGoodsNo"_s)->isEnabled());
    auto* doneGrid = done.findChild<TDataSetGrid*>(u"grdConsume"_s);
    EXPECT_FALSE(editable(doneGrid, u"F_PRICE"_s));
    // Saving stays possible on a checked-out bill even though items, price and amount are closed
    // to changes.
    EXPECT_TRUE(done.findChild<QPushButton*>(u"btnSave"_s)->isEnabled());
    EXPECT_FALSE(done.CanAddClock());
    // The line grid names the items.
    QStyledItemDelegate* names =
        qobject_cast<QStyledItemDelegate*>(doneGrid->view()->itemDelegateForColumn(0));
    ASSERT_NE(names, nullptr);
    // The cell works with the item's id, and the delegate turns it into the name when the cell is
    // drawn. Code that needs the item has to use the id and not the text on screen.
    EXPECT_EQ(names->displayText(u"0003"_s, QLocale()), u"足疗"_s);
}

TEST_F(CashProFrmTest, ALockedOrSplitBillRefusesNewLines)
{
    gShopWorkerQueueParameter.IsRecieveTimingMoneyOutnumberLocking = true;
    TCashProForm form;
    form.SetReceiveID(QString());
    form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
    TClientDataSet& r = form.Logic().cdsReceive;
    r.Edit();
    // The lock takes effect through the state in the bill's header together with the shop option
    // set above. It is put into the data set directly, so no save is needed for the next entry to
    // notice it.
    r.FieldByName(u"F_RecieveLockingState"_s)->SetAsInteger(1);
    r.Post();
    box.answerNext(IDNO);
    type(form, u"12"_s);
    EXPECT_EQ(box.lastText(), u"本接待单已锁定,确定需要添加项目吗?"_s);
    EXPECT_EQ(form.Logic().cdsConsume.RecordCount(), 0);
    // Yes still needs another user's authorisation of right 270.
    box.answerNext(IDYES);
    type(form, u"12"_s);
    EXPECT_EQ(form.Logic().cdsConsume.RecordCount(), 0);
    // The user holds right 270 himself in this test, and the item was still refused. For this kind
    // of lock the decision lies with the authorisation function, which here agrees to right 270
    // alone.
    TCashProForm::TempAuthorization() = [](int right, const QString&, const QString&) {
        return right == 270;
    };
    box.answerNext(IDYES);
    type(form, u"12"_s);
    TCashProForm::TempAuthorization() = {};
    EXPECT_EQ(form.Logic().cdsConsume.RecordCount(), 1);
    // A line of a split bill in preparation.
    gShopWorkerQueueParameter.IsRecieveTimingMoneyOutnumberLocking = false;
    TClientDataSet& lines = form.Logic().cdsConsume;
    // The line added last is the current one. A source bill number on a line is what marks the
    // bill as a split one in preparation, and from then on each new item is refused without a
    // question.
    lines.Edit();
    lines.FieldByName(u"F_SOURCERECEIVEID"_s)->SetAsString(u"R0"_s);
    lines.Post();
    type(form, u"12"_s);
    EXPECT_EQ(box.lastText(), u"该接待单为预拆账单,不能进行修改, 请直接进行结账"_s);
    EXPECT_EQ(lines.RecordCount(), 1);
}

TEST_F(CashProFrmTest, ANewBillAsksForItsReceptionDataOnlyWithTheOptionAndACancelHidesIt)
{
    QList<int> modes;
    int answer = QDialog::Rejected;
    // Counts how often the reception dialog opens and in which mode. The answer is captured by
    // reference and is changed between the openings.
    TCashProForm::ReceiveInfoRunner() = [&](TInputReceiveProForm& d) {
        modes << d.InputType();
        return answer;
    };
    TCashProForm form;
    auto* option = form.findChild<QCheckBox*>(u"chkShowReceiveInfo"_s);
    EXPECT_FALSE(option->isChecked());
    form.aRoomId = u"0010001"_s;
    form.SetReceiveID(QString());
    EXPECT_TRUE(modes.isEmpty());
    EXPECT_TRUE(form.IsShowForm());
    option->setChecked(true);
    form.SetReceiveID(QString());
    EXPECT_EQ(modes, QList<int>{3});
    // A cancelled dialog leaves the window object alive but tells its opener, through IsShowForm,
    // not to show it. Accepting the dialog for the next new bill turns the result round again.
    EXPECT_FALSE(form.IsShowForm());
    answer = QDialog::Accepted;
    form.SetReceiveID(QString());
    EXPECT_TRUE(form.IsShowForm());

    // The header's labels and "修改" open it in mode 3; "不显示" there turns the option off.
    form.show();
    TCashProForm::ReceiveInfoRunner() = [&](TInputReceiveProForm& d) {
        modes << d.InputType();
        EXPECT_FALSE(d.NotShowMe());
        // The choice not to be shown again counts even though the dialog is then cancelled. The
        // next block has to tick the option again, because the dialog expects to find its own box
        // clear at each opening.
        d.SetNotShowMe(true);
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(form.findChild<QLabel*>(u"lblRoom"_s), Qt::LeftButton);
    // Two openings came from the new bills and one from the click on the room label. The button
    // adds the fourth.
    EXPECT_EQ(modes.size(), 3);
    EXPECT_FALSE(option->isChecked());
    option->setChecked(true);
    form.findChild<QPushButton*>(u"btnModify"_s)->click();
    EXPECT_EQ(modes, (QList<int>{3, 3, 3, 3}));
    EXPECT_FALSE(option->isChecked());
}

TEST_F(CashProFrmTest, TheBoardsReceptionEditSavesTheMovedBillWithoutShowingTheWindow)
{
    storedBill(u"0010001"_s, 1);
    TCashProForm form;
    form.SetReceiveID(u"R1"_s);
    TCashProForm::ReceiveInfoRunner() = [](TInputReceiveProForm& d) {
        // Mode 4 is the edit of a stored bill from the board, with its own title, while a new bill
        // and the window's own button use mode 3.
        EXPECT_EQ(d.InputType(), 4);
        EXPECT_EQ(d.windowTitle(), u"换房/团体/人数"_s);
        // Input() gives a copy of the values. Changing the room in it has no effect until Confirm
        // takes the copy back and accepts it, and the runner's result follows that answer.
        TReceiveInput in = d.Input();
        in.RoomID = u"0010002"_s;
        return d.Confirm(in) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    // This call opens the dialog and also saves the bill, so the moved room can be read from the
    // table without a separate Save().
    ASSERT_TRUE(form.ModifyReceiveInfo()) << box.lastText().toStdString();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(storedText(u"SELECT F_ROOMID FROM T_RECEIVE WHERE F_ID = 'R1'"_s), u"0010002"_s);
    // The dialog notes the move; the save that follows does not note it again.
    EXPECT_EQ(storedText(u"SELECT F_REMARK FROM T_RECEIVE WHERE F_ID = 'R1'"_s),
              u" 换房间  【101】->【102】"_s);
    // A cancelled dialog saves nothing.
    TCashProForm::ReceiveInfoRunner() = [](TInputReceiveProForm&) {
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(form.ModifyReceiveInfo());
    EXPECT_FALSE(form.Logic().HasChanges());
}

TEST_F(CashProFrmTest, TheBoardsReceptionEditPassesTheHeaderChecksOfASave)
{
    gShopWorkerQueueParameter.IsAllowSetHandBrandNull = false;
    storedBill(u"0010001"_s, 1);
    TCashProForm form;
    form.SetReceiveID(u"R1"_s);
    TCashProForm::ReceiveInfoRunner() = [](TInputReceiveProForm& d) {
        TReceiveInput in = d.Input();
        in.RoomID = u"0010002"_s;
        return d.Confirm(in) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    EXPECT_FALSE(form.ModifyReceiveInfo());
    // The dialog has accepted the new room by now, and it is the save behind it that refuses
    // because the bill has no hand tag. The stored room must therefore still be the old one.
    EXPECT_EQ(box.lastText(), u"手牌不允许设置为空,请检查!"_s);
    EXPECT_EQ(storedText(u"SELECT F_ROOMID FROM T_RECEIVE WHERE F_ID = 'R1'"_s), u"0010001"_s);
}

TEST_F(CashProFrmTest, ADoubleClickOnALineChangesItsTechniciansUnlessTheUserMayNot)
{
    commission();
    storedBill(u"0010001"_s, 1);
    TCashProForm form;
    form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
    form.SetReceiveID(u"R1"_s);
    form.resize(900, 500);
    form.show();
    // Leaves the new line current, so that the double click on C1 has to move the cursor first.
    // The runner notes which line is current when it is called, and that must be C1.
    type(form, u"15"_s); // the new line is the current one
    QStringList entered;
    TCashProForm::WorkerEntryRunner() = [&](QDialog&) {
        entered << form.Logic().cdsConsume.FieldByName(u"F_ID"_s)->AsString();
        return int(QDialog::Accepted);
    };
    QTableView* view = form.findChild<TDataSetGrid*>(u"grdConsume"_s)->view();
    // The click goes to the middle of the line's visible cell. This needs a window that is shown
    // and large enough, otherwise the cell has no place on screen to hit.
    const auto doubleClick = [&](const QString& line) {
        const QModelIndex at = lineIndex(form, line);
        ASSERT_TRUE(at.isValid());
        // The first click of the two, then the second.
        const QPoint centre = view->visualRect(at).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    };
    // Right 268 held forbids the change.
    doubleClick(u"C1"_s);
    EXPECT_EQ(box.lastText(), u"对不起!您[不允许录单改员工]，请检查!"_s);
    EXPECT_TRUE(entered.isEmpty());
    // Right 268 works the other way round from most: holding it forbids the change. Index 267 is
    // cleared so that the second double click gets through.
    gPopedomValue[267] = u'0';
    doubleClick(u"C1"_s);
    EXPECT_EQ(entered, QStringList{u"C1"_s});
}

TEST_F(CashProFrmTest, TheStartTimePanelSetsTodaysOrYesterdaysTimeAndCancelLeavesTheLine)
{
    // Under the technician queue a new line waits for its start.
    gShopWorkerQueueParameter.IsUseWorkerQueue = true;
    TCashProForm form;
    form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
    form.SetReceiveID(QString());
    type(form, u"12"_s);
    TClientDataSet& lines = form.Logic().cdsConsume;
    // With the right to set start times held, this command only opens the panel. The line stays
    // without a start until the panel is confirmed.
    menuItem(form, u"pmiStart"_s)->trigger();
    ASSERT_TRUE(form.IsStartTimePanelShown());
    // The date is taken once and used for both checks, so the label and yesterday's start time are
    // measured from the same day.
    const QDate today = Clock::currentDateTime().date();
    EXPECT_EQ(form.findChild<QLabel*>(u"lblStartDate"_s)->text(),
              u"当日日期:"_s + today.toString(u"yyyy-MM-dd"_s));
    EXPECT_FALSE(form.findChild<QCheckBox*>(u"chkYesterday"_s)->isChecked());
    form.findChild<QPushButton*>(u"btnStartCancel"_s)->click();
    EXPECT_FALSE(form.IsStartTimePanelShown());
    EXPECT_TRUE(lines.FieldByName(u"F_STARTDATETIME"_s)->IsNull());

    menuItem(form, u"pmiStart"_s)->trigger();
    form.findChild<QLineEdit*>(u"edtStartTime"_s)->setText(u"21:15:00"_s);
    form.findChild<QCheckBox*>(u"chkYesterday"_s)->setChecked(true);
    form.findChild<QPushButton*>(u"btnStartOK"_s)->click();
    EXPECT_FALSE(form.IsStartTimePanelShown());
    // The time typed is 21:15 and the box for yesterday is ticked, so the start is today's date
    // less one day at that time.
    EXPECT_EQ(lines.FieldByName(u"F_STARTDATETIME"_s)->AsDateTime().toDateTime(),
              QDateTime(today.addDays(-1), QTime(21, 15)));
    // Without right 195 the line starts at once.
    gPopedomValue[194] = u'0';
    lines.Edit();
    // The start set through the panel is removed again. Otherwise the last check would find it and
    // could not show that the command started the line by itself.
    lines.FieldByName(u"F_STARTDATETIME"_s)->Clear();
    lines.Post();
    menuItem(form, u"pmiStart"_s)->trigger();
    EXPECT_FALSE(form.IsStartTimePanelShown());
    EXPECT_FALSE(lines.FieldByName(u"F_STARTDATETIME"_s)->IsNull());
}

TEST_F(CashProFrmTest, AStoppedLineKeepsItsTechnicianAndFinishingItEndsTheStoredStop)
{
    storedBill(u"0010001"_s, 1);
    // A stop is stored as a line of its own with the item StopClock, and F_DELAYID names the line
    // it halts. This one began two minutes ago and has no end, so it is still running. On loading
    // it goes to cdsConsumeStop.
    server.store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_DELAYID, "
                        u"F_STARTDATETIME, F_AMOUNT, F_PRICE, F_GATHERINGSUM, F_USERID) "
                        u"VALUES ('S1', 'R1', 'StopClock', 'C1', ?, ?, ?, ?, 'admin')"_s,
                        {Clock::currentDateTime().addSecs(-120),
                         server.store().driver().moneyValue(Currency(1)),
                         server.store().driver().moneyValue(Currency()),
                         server.store().driver().moneyValue(Currency())});
    // Right 268 would forbid a change of technician in any case. It is taken away so that the
    // refusal below comes from the running stop.
    gPopedomValue[267] = u'0';
    TCashProForm form;
    form.findChild<QCheckBox*>(u"chkCloseAfterSave"_s)->setChecked(false);
    form.SetReceiveID(u"R1"_s);
    TCashProLogic& bill = form.Logic();
    ASSERT_EQ(bill.cdsConsumeStop.RecordCount(), 1);
    ASSERT_TRUE(bill.cdsConsume.Locate(u"F_ID"_s, OleVariant(u"C1"_s)));
    form.LineOps()->ChangeWorker(false);
    EXPECT_EQ(box.lastText(), u"该技师当前正处于停钟状态,不允许换技师,请先结束停钟！"_s);
    form.LineOps()->FinishConsume();
    ASSERT_TRUE(form.Save()) << box.lastText().toStdString();
    // Finishing the line ends both clocks: the stop S1 and the line C1 each have an end time in
    // the table after one save.
    EXPECT_FALSE(
        storedText(u"SELECT F_ENDDATETIME FROM T_CONSUME WHERE F_ID = 'S1'"_s).isEmpty());
    EXPECT_FALSE(
        storedText(u"SELECT F_ENDDATETIME FROM T_CONSUME WHERE F_ID = 'C1'"_s).isEmpty());

    // A refused stop save is told, after the bill itself was saved.
    server.replace(u"TConsumeRule.SaveConsume"_s, [](RpcSession&, const RpcParams&, RpcParams& out) {
        // The replaced call answers with a code of 1 and a text, which the window joins to
        // "[1]记录已被修改" behind its own wording.
        out.push_back(rpcParam<int>(1, 1));
        out.push_back(rpcParam<QString>(2, u"记录已被修改"_s));
    });
    ASSERT_TRUE(bill.cdsConsume.Locate(u"F_ID"_s, OleVariant(u"C1"_s)));
    ASSERT_TRUE(bill.cdsConsumeStop.Locate(u"F_DELAYID"_s, OleVariant(u"C1"_s)));
    // Takes the end off the stop again, so that it counts as running and finishing the line has a
    // stop to save.
    bill.cdsConsumeStop.Edit();
    bill.cdsConsumeStop.FieldByName(u"F_ENDDATETIME"_s)->Clear();
    bill.cdsConsumeStop.Post();
    box.answerNext(IDYES);
    form.LineOps()->FinishConsume();
    // The save still reports success, since the bill went through and only the separate call for
    // the stop was refused. The message is the one sign the user gets of it.
    EXPECT_TRUE(form.Save());
    EXPECT_EQ(box.lastText(), u"项目结束停钟保存失败:[1]记录已被修改"_s);
}

TEST_F(CashProFrmTest, ADeletedSavedLineIsToldToItsTechnicianOnceTheBillIsSaved)
{
    storedBill(u"0010001"_s, 1);
    // Ids as the server gives them: the line is a saved one.
    server.store().exec(u"UPDATE T_CONSUMEWORKER SET F_ID = '001-00000021', "
                        u"F_CONSUMEID = '001-00000011' WHERE F_ID = 'W1'"_s);
    // The technician row and the line get their new ids in two statements, and the F_CONSUMEID of
    // the first must equal the id given in the second, or the line would load without its
    // technician.
    server.store().exec(u"UPDATE T_CONSUME SET F_ID = '001-00000011' WHERE F_ID = 'C1'"_s);
    TCashProForm form;
    form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
    form.findChild<QCheckBox*>(u"chkCloseAfterSave"_s)->setChecked(false);
    form.SetReceiveID(u"R1"_s);
    TCashProLogic& bill = form.Logic();
    type(form, u"15"_s);
    form.LineOps()->DeleteLine(); // a new line: nobody to tell
    EXPECT_EQ(bill.cdsDeleteConsume.RecordCount(), 0);
    ASSERT_TRUE(bill.cdsConsume.Locate(u"F_ID"_s, OleVariant(u"001-00000011"_s)));
    form.LineOps()->DeleteLine();
    // The line itself is gone from the bill, so whatever the notice needs, the technician and the
    // name of the item, is kept in this list until the save.
    ASSERT_EQ(bill.cdsDeleteConsume.RecordCount(), 1);
    EXPECT_EQ(bill.cdsDeleteConsume.FieldByName(u"F_WORKERID"_s)->AsString(), u"001-0001"_s);
    EXPECT_EQ(bill.cdsDeleteConsume.FieldByName(u"F_GOODSNAME"_s)->AsString(), u"足疗"_s);
    ASSERT_TRUE(form.Save()) << box.lastText().toStdString();
    EXPECT_EQ(bill.WeChatNotices, QStringList{u"删除项目|001-0001|足疗*1|0010001"_s});
    // The list is emptied once the notice has been made, so that a further save does not tell the
    // technician again.
    EXPECT_EQ(bill.cdsDeleteConsume.RecordCount(), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_ID = '001-00000011'"_s), 0);
}

TEST_F(CashProFrmTest, ASaveCallsItsTechniciansToTheRoomAndRemindsANamedOneElsewhere)
{
    // Comes first so that the relay is still there when the window is destroyed at the end of the
    // test.
    CashProRelay relay;
    // Technicians of the recommending headships are never called; here there are none.
    const QString defaultHeadships = std::exchange(gDefaultHeadShipIDs, QString());
    // These lists are not among the globals TearDown resets. The guard runs however the test is
    // left, also when an ASSERT returns early, and gives back the headships swapped out above.
    const auto restore = qScopeGuard([defaultHeadships] {
        gDefaultHeadShipIDs = defaultHeadships;
        gSoundDeviceList.clear();
        gPlaySoundList.clear();
        gPrinterList.clear();
        gPrinterSetUpList.clear();
    });
    gSpeakOption = TSpeakOption();
    TSpeakOption& o = gSpeakOption;
    // The words in brackets are filled in for each call. With the postfix "号", number 15, room
    // 101, a named clock and item 0004 the sentence becomes "请15号到101点钟修脚", which is checked
    // below.
    o.NormalGoods = u"请[工号]到[房间][钟型][项目]"_s;
    o.WorkerIDPostfix = u"号"_s;
    o.rbXunLing = true;
    o.IsSendToSmart = true;
    o.cdsWorkerNameList.load({{u"001-0002"_s, u"15"_s, {}, {}, u"01"_s}});
    o.cdsRoom.load({{u"0010001"_s, u"101"_s, {}, {}, {}, {}}});
    o.cdsVGoods.load({{u"0004"_s, u"修脚"_s, {}, {}, {}, 30, 1}});
    gSoundDeviceList.load({{u"1"_s, u"PC"_s, u"S"_s}});
    gPlaySoundList.load({{u"报钟"_s, u"1"_s, 1, 0}});
    gPrinterList.load({{u"1"_s, u"吧台"_s}});
    gPrinterSetUpList.load({{u"清水"_s, {}, {}, {}, u"1"_s, 1}});
    gShopWorkerQueueParameter.XunLingWorkerQueueHeadShipIDs = u"'01'"_s;
    // With the technician queue the new bill's clock waits for its technician: a named one
    // busy elsewhere starts only once he is free.
    gShopWorkerQueueParameter.IsUseWorkerQueue = true;
    fill(*modules.Base().cdsT_HEADSHIP, {{u"F_ID", u"01"_s}, {u"F_NAME", u"技师"_s}, {u"F_TYPE", 0}});
    // Worker 15 is on a running clock of room 102.
    Store& store = server.store();
    const auto m = [&](qint64 v) { return store.driver().moneyValue(Currency(v)); };
    store.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
               u"F_EARNEST, F_USERID, F_ISSTROKECARD) VALUES ('R9', '001', '0010002', ?, 1, ?, "
               u"'admin', 0)"_s,
               {Clock::currentDateTime(), m(0)});
    // The line began five minutes ago and has no end, so technician 001-0002 counts as busy in
    // room 0010002 when the new bill names him for another room.
    store.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, F_AMOUNT, "
               u"F_PRICE, F_GATHERINGSUM, F_USERID) VALUES ('C9', 'R9', '0004', ?, ?, ?, ?, "
               u"'admin')"_s,
               {Clock::currentDateTime().addSecs(-300), m(1), m(60), m(60)});
    store.exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
               u"F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
               u"VALUES ('W9', 'C9', 'R9', '01', '001-0002', 0, ?, ?, '元')"_s,
               {m(100), m(0)});

    TCashProForm form;
    form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
    form.aRoomId = u"0010001"_s;
    form.SetReceiveID(QString());
    type(form, u"15"_s);
    form.Logic().AppendWorker(form.Logic().cdsConsume.FieldByName(u"F_ID"_s)->AsString(),
                              u"01"_s, u"001-0002"_s, true);
    ASSERT_TRUE(form.Save()) << box.lastText().toStdString();

    EXPECT_TRUE(relay.of(KivServiceCommandTTS).contains(u"请15号到101点钟修脚"_s))
        << relay.of(KivServiceCommandTTS).join(u" / "_s).toStdString();
    const QStringList bell = relay.of(KivServiceCommandXunLingRemindData);
    // Exactly one is asked for before the first entry is read, so a call that was not sent fails
    // here and does not reach an index that does not exist.
    ASSERT_EQ(bell.size(), 1);
    EXPECT_EQ(TKivService::DecXunLingRemindData(bell[0]).TypeName, u"派工技师"_s);
    const QStringList water = relay.of(KivServiceCommandTeaPrint);
    ASSERT_EQ(water.size(), 1);
    EXPECT_EQ(TKivService::DecTeaPrintXMLStr(water[0]).GoodsName, u"清水"_s);
    // The room consoles also hear the room's new state; the reminders are the rest.
    const auto reminders = [&relay](qsizetype from) {
        QStringList out;
        for (const TKivServiceData& d : relay.sent().mid(from))
            if (d.Command == KivServiceCommandSmartRemindData &&
                TKivService::DecSmartRemindData(d.Content).RemindType != SRTRoomState)
                out << d.Content;
        return out;
    };
    const QStringList smart = reminders(0);
    ASSERT_EQ(smart.size(), 1);
    const TSmartRemindData remind = TKivService::DecSmartRemindData(smart[0]);
    // The reminder goes to the room where the technician is working now, given by id. The room he
    // is wanted in is given by the number people know, 101.
    EXPECT_EQ(remind.ForwardRoomID, u"0010002"_s);
    EXPECT_EQ(remind.RoomID, u"101"_s);
    EXPECT_EQ(remind.WorkerID, u"001-0002"_s);
    EXPECT_EQ(remind.RemindType, SRTNamed);

    // Saving again without a change of technician calls nobody.
    const qsizetype before = relay.sent().size();
    form.SetReceiveID(form.ReceiveID());
    type(form, u"12"_s);
    ASSERT_TRUE(form.Save());
    for (const TKivServiceData& d : relay.sent().mid(before)) {
        EXPECT_NE(d.Command, KivServiceCommandTTS) << d.Content.toStdString();
        EXPECT_NE(d.Command, KivServiceCommandXunLingRemindData);
    }
    EXPECT_TRUE(reminders(before).isEmpty());
}

TEST_F(CashProFrmTest, AShopWhoseUsersAreItsEmployeesPutsTheCashierOnTheLine)
{
    commission();
    gUserName = u"12"_s;
    gShopWorkerQueueParameter.IsUseEmployeeWithUser = true;
    TCashProForm form;
    form.SetReceiveID(QString());
    QStringList shown;
    TCashProForm::WorkerEntryRunner() = [&](QDialog&) {
        // The runner looks at the technician rows at the moment the entry opens. It shows that the
        // cashier was put there beforehand and not by the dialog, which does nothing here but
        // accept.
        TClientDataSet& w = form.Logic().cdsConsumeWorker;
        shown << (w.Active() && !w.IsEmpty() ? w.FieldByName(u"F_WORKERID"_s)->AsString()
                                              : QString());
        return int(QDialog::Accepted);
    };
    type(form, u"12"_s);
    EXPECT_EQ(shown, QStringList{u"001-0001"_s});
    TClientDataSet& lines = form.Logic().cdsConsume;
    // The cashier appears in two places: as the technician of the line and, by archive id, in the
    // line's own F_MINISTERID.
    EXPECT_EQ(lines.FieldByName(u"F_MINISTERID"_s)->AsString(), u"001-0001"_s);
    // An item without commission: no entry and no complaint.
    box.clear();
    type(form, u"15"_s);
    // Item 15 has no commission rule, so the entry did not open and the list still holds its one
    // name.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(box.shown().isEmpty()) << box.lastText().toStdString();
    // Without the shop's option nobody is filled in.
    gShopWorkerQueueParameter.IsUseEmployeeWithUser = false;
    type(form, u"12"_s);
    EXPECT_EQ(shown.last(), QString());
    EXPECT_TRUE(lines.FieldByName(u"F_MINISTERID"_s)->IsNull());
}

TEST_F(CashProFrmTest, ALockedHandTagAsksBeforeItemsAndNeedsRight270)
{
    storedBill(u"0010001"_s, 1);
    server.store().exec(u"UPDATE T_RECEIVE SET F_HANDBRANDID = '00100001', "
                        u"F_HANDBRANDLOCKING = 1 WHERE F_ID = 'R1'"_s);
    TCashProForm form;
    form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
    form.SetReceiveID(u"R1"_s);
    TClientDataSet& lines = form.Logic().cdsConsume;
    // The shop does not lock by hand tag: no question.
    type(form, u"15"_s);
    EXPECT_TRUE(box.shown().isEmpty());
    // The stored line and the new one make two. The lock on the tag was already in the table when
    // the bill was loaded, and still it had no effect while the shop option was off.
    EXPECT_EQ(lines.RecordCount(), 2);
    gShopWorkerQueueParameter.IsHandbrandLocking = true;
    box.answerNext(IDNO);
    type(form, u"15"_s);
    EXPECT_EQ(box.lastText(), u"本接待单锁定,确定需要添加项目吗?"_s);
    EXPECT_EQ(lines.RecordCount(), 2);
    // Yes without right 270 needs another user's authorisation.
    gPopedomValue[269] = u'0';
    // Agreeing is not enough here. No authorisation function is set yet, so the count stays at two
    // until the one below says yes.
    box.answerNext(IDYES);
    type(form, u"15"_s);
    EXPECT_EQ(lines.RecordCount(), 2);
    QStringList asked;
    // Notes what the other user is asked to allow: the number of the right, the window the request
    // comes from, and the bill it concerns.
    TCashProForm::TempAuthorization() = [&](int right, const QString& from, const QString& what) {
        asked << QString::number(right) + u'|' + from + u'|' + what;
        return true;
    };
    box.answerNext(IDYES);
    type(form, u"15"_s);
    EXPECT_EQ(lines.RecordCount(), 3);
    EXPECT_EQ(asked, QStringList{u"270|开单收银|接待单号:R1"_s});
    // Unlocked, the tag asks nothing.
    server.store().exec(u"UPDATE T_RECEIVE SET F_HANDBRANDLOCKING = 0 WHERE F_ID = 'R1'"_s);
    box.clear();
    // The tag was unlocked in the table alone and the bill was not loaded again. That no question
    // comes shows that the lock is looked up on the server at the entry, not taken from the loaded
    // header.
    type(form, u"15"_s);
    EXPECT_TRUE(box.shown().isEmpty());
    EXPECT_EQ(lines.RecordCount(), 4);
}

TEST_F(CashProFrmTest, TheOptionsAndTheLineColumnsComeBackInTheNextWindow)
{
    int width = 0;
    TCashProForm::ReceiveInfoRunner() = [](TInputReceiveProForm&) {
        return int(QDialog::Accepted);
    };
    {
        // The inner block ends the life of the first window before the second one is built, so
        // that its settings and column layout are on disk by then.
        TCashProForm form;
        form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
        form.findChild<QCheckBox*>(u"chkShowReceiveInfo"_s)->setChecked(true);
        form.SetReceiveID(QString());
        QHeaderView* header =
            form.findChild<TDataSetGrid*>(u"grdConsume"_s)->view()->horizontalHeader();
        const int remark =
            form.findChild<TDataSetGrid*>(u"grdConsume"_s)->model()->columnOf(u"F_REMARK"_s);
        // The new width is taken from the current one plus 77, so it is sure to differ from what
        // the window chose by itself. The column is addressed by its logical index, which moving
        // it to place 1 does not change.
        width = header->sectionSize(remark) + 77;
        header->resizeSection(remark, width);
        header->moveSection(header->visualIndex(remark), 1);
        // Loading another bill keeps the layout.
        form.SetReceiveID(QString());
        // The header is fetched again after the bill was loaded, and the width must have survived
        // the grid's new contents.
        header = form.findChild<TDataSetGrid*>(u"grdConsume"_s)->view()->horizontalHeader();
        EXPECT_EQ(header->sectionSize(remark), width);
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(u"GridIni/CashProForm.ini"_s)));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"GridIni/CashProForm-Detail.ini"_s)));
    TCashProForm again;
    EXPECT_FALSE(again.findChild<QCheckBox*>(u"chkInputWorker"_s)->isChecked());
    EXPECT_TRUE(again.findChild<QCheckBox*>(u"chkShowReceiveInfo"_s)->isChecked());
    // This option was never touched, so it shows the default: the window closes after a save
    // unless told otherwise.
    EXPECT_TRUE(again.findChild<QCheckBox*>(u"chkCloseAfterSave"_s)->isChecked());
    auto* grid = again.findChild<TDataSetGrid*>(u"grdConsume"_s);
    const int remark = grid->model()->columnOf(u"F_REMARK"_s);
    EXPECT_EQ(grid->view()->horizontalHeader()->sectionSize(remark), width);
    EXPECT_EQ(grid->view()->horizontalHeader()->visualIndex(remark), 1);
}

TEST_F(CashProFrmTest, PriceAndAmountTypedInTheGridPassTheLineChecks)
{
    TCashProForm form;
    form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
    form.SetReceiveID(QString());
    type(form, u"12"_s);
    auto* grid = form.findChild<TDataSetGrid*>(u"grdConsume"_s);
    TClientDataSet& lines = form.Logic().cdsConsume;
    const auto typeIn = [&](const QString& field, const QString& text) {
        // Hands a text to the column's delegate just as a finished edit in the cell would. The
        // checks on price and amount are passed without opening a real editor. The bill has one
        // line, so row 0 is the right one.
        const QModelIndex at = grid->model()->index(0, grid->model()->columnOf(field));
        QLineEdit editor;
        editor.setText(text);
        grid->view()->itemDelegateForColumn(at.column())->setModelData(&editor, grid->model(), at);
    };
    // The limit itself is allowed and the least step above it is not: 10000.01 leaves the old
    // amount of 1, 10000 is taken. The messages are cleared in each pass, so an empty text means
    // the value was accepted.
    const struct
    {
        const char16_t* text;
        const char16_t* refusal;
        int amount;
    } amounts[] = {{u"10000.01", u"数量不能大于一万!", 1}, {u"10000", u"", 10000}, {u"3", u"", 3}};
    for (const auto& c : amounts) {
        box.clear();
        typeIn(u"F_AMOUNT"_s, QString::fromUtf16(c.text));
        EXPECT_EQ(box.lastText(), QString::fromUtf16(c.refusal));
        EXPECT_EQ(lines.FieldByName(u"F_AMOUNT"_s)->AsCurrency(), Currency(c.amount));
    }
    // The sum follows the amount, 3 × 98 = 294. After the price is changed below it becomes 3 × 88
    // = 264, while the refused -1 left the amount at 3.
    EXPECT_EQ(lines.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency(), Currency(294));
    // A negative amount needs right 295.
    gPopedomValue[294] = u'0';
    typeIn(u"F_AMOUNT"_s, u"-1"_s);
    EXPECT_EQ(box.lastText(), u"您没有权限进行改负数量操作!"_s);
    EXPECT_EQ(lines.FieldByName(u"F_AMOUNT"_s)->AsCurrency(), Currency(3));
    typeIn(u"F_PRICE"_s, u"88"_s);
    EXPECT_EQ(lines.FieldByName(u"F_PRICE"_s)->AsCurrency(), Currency(88));
    EXPECT_EQ(lines.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency(), Currency(264));
}

TEST_F(CashProFrmTest, NewAndReturnedLinesShowInTheirColours)
{
    storedBill(u"0010001"_s, 1);
    server.store().exec(u"UPDATE T_CONSUMEWORKER SET F_CONSUMEID = '001-00000011' "
                        u"WHERE F_ID = 'W1'"_s);
    server.store().exec(u"UPDATE T_CONSUME SET F_ID = '001-00000011' WHERE F_ID = 'C1'"_s);
    TCashProForm form;
    form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
    form.SetReceiveID(u"R1"_s);
    type(form, u"15"_s);
    ASSERT_TRUE(form.Logic().cdsConsume.Locate(u"F_ID"_s, OleVariant(u"001-00000011"_s)));
    // Works on the current record, which is why the saved line is located first: typing item 15
    // had moved the cursor to the new line. The returned line comes in as a further new line with
    // the next id, -9999.
    form.LineOps()->BackLine();
    form.RefreshBill();
    auto* grid = form.findChild<TDataSetGrid*>(u"grdConsume"_s);
    // Asks the model for the colour of a cell in the line's row. A line without a colour of its
    // own gives an invalid QColor, which is what the saved line is compared with.
    const auto colour = [&](const QString& id, int role) {
        const QModelIndex at = lineIndex(form, id);
        const QVariant v = grid->model()->data(grid->model()->index(at.row(), 1), role);
        return v.isValid() ? v.value<QBrush>().color() : QColor();
    };
    EXPECT_EQ(colour(u"001-00000011"_s, Qt::BackgroundRole), QColor());
    EXPECT_EQ(colour(u"-10000"_s, Qt::BackgroundRole), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(colour(u"-9999"_s, Qt::BackgroundRole), QColor(0xFF, 0xE4, 0xE1));
    EXPECT_EQ(colour(u"-9999"_s, Qt::ForegroundRole), QColor(0, 0, 0xFF));
}

// Save and checkout store through one routine of the logic: a refused header sends nothing,
// and only the checkout adds the room charge before the bill is stored.
TEST_F(CashProFrmTest, SaveAndCheckoutShareTheLogicsOneSaveRoad)
{
    // The item for the room charge is known from the start, but no room types are charged yet.
    // This keeps the charge out of the bill until the types are set further down.
    gShopWorkerQueueParameter.RoomExpensesGoodsID = u"0037"_s;
    TCashProLogic bill;
    bill.NewBill(u"0010001"_s, QString());
    bill.AppendConsume(u"0003"_s, Currency(98), Currency(1));
    gShopWorkerQueueParameter.IsAllowSetHandBrandNull = false;
    TCashProLogic::TStoreResult r = bill.StoreBill(TCashProLogic::TStoreKind::Save);
    EXPECT_FALSE(r.Saved);
    // The refusal comes back in the result, not in a message box. The caller has to show it, and
    // the last check makes sure that no message was raised throughout.
    EXPECT_EQ(r.Refusal, u"手牌不允许设置为空,请检查!"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE"_s), 0);

    gShopWorkerQueueParameter.IsAllowSetHandBrandNull = true;
    gShopWorkerQueueParameter.RoomExpensesRoomTypeIDs = u"'00103'"_s;
    r = bill.StoreBill(TCashProLogic::TStoreKind::Save);
    ASSERT_TRUE(r.Saved) << r.Errors.join(u'\n').toStdString();
    EXPECT_TRUE(r.Errors.isEmpty());
    EXPECT_FALSE(r.LinesOnly);
    const QString lines = u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = '"_s +
                          bill.ReceiveID() + u"'"_s;
    EXPECT_EQ(count(lines), 1);
    // The bill is already stored and nothing was changed by hand. The checkout still brings a
    // second line, the room charge of item 0037, which the plain save just before had not added
    // even though the room's type was charged by then.
    r = bill.StoreBill(TCashProLogic::TStoreKind::CheckOut);
    ASSERT_TRUE(r.Saved) << r.Errors.join(u'\n').toStdString();
    EXPECT_EQ(count(lines), 2);
    EXPECT_EQ(count(lines + u" AND F_GOODSID = '0037'"_s), 1);
    EXPECT_TRUE(box.shown().isEmpty());
}

} // namespace

// Stands outside the unnamed namespace, yet it can use the fixture, since names from such a
// namespace are visible in the rest of the same source file.
TEST_F(CashProFrmTest, RepeatedRoomMovesKeepTheRemarkWithinItsSizeAndEachSaveGoesThrough)
{
    // Each move adds a note of 18 characters. Simply appended, three of them would bring the 236
    // characters to 254, 272 and 290, so the text has to be kept within RemarkLength while each
    // save still succeeds.
    storedBill(u"0010001"_s, 1, QString(236, u'客'));
    TCashProForm form;
    form.SetReceiveID(u"R1"_s);
    TCashProForm::ReceiveInfoRunner() = [](TInputReceiveProForm& d) {
        TReceiveInput in = d.Input();
        // Goes to whichever of the two rooms the bill is not in, so one runner serves all three
        // moves and each of them is a real change.
        in.RoomID = in.RoomID == u"0010001"_s ? u"0010002"_s : u"0010001"_s;
        return d.Confirm(in) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    for (const QString& room : {u"0010002"_s, u"0010001"_s, u"0010002"_s}) {
        ASSERT_TRUE(form.ModifyReceiveInfo()) << box.lastText().toStdString();
        EXPECT_EQ(storedText(u"SELECT F_ROOMID FROM T_RECEIVE WHERE F_ID = 'R1'"_s), room);
        EXPECT_LE(storedText(u"SELECT F_REMARK FROM T_RECEIVE WHERE F_ID = 'R1'"_s).size(),
                  TCashProLogic::RemarkLength);
    }
}

TEST_F(CashProFrmTest, TheBillFitsTheScreenWithWholeTextsAndTheFocusInItsItemBox)
{
    storedBill(u"0010001"_s, 1);
    server.store().exec(u"UPDATE T_CONSUME SET F_STARTDATETIME = ? WHERE F_ID = 'C1'"_s,
                        {QDateTime(QDate(2026, 12, 17), QTime(21, 5, 9))});
    TCashProForm form;
    form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
    // A number typed and left in the box of the window used before.
    form.SetReceiveID(QString());
    // The leftover number also narrows the item list. Opening the next bill has to clear both,
    // which the checks on the empty box and the two rows confirm.
    form.findChild<QLineEdit*>(u"edtGoodsNo"_s)->setText(u"15"_s);
    form.SetReceiveID(u"R1"_s);
    // The window is taken out of any maximised state first, because the size set next would not
    // hold otherwise.
    form.setWindowState(Qt::WindowNoState);
    form.resize(1366, 768);
    form.show();
    // The focus can be asked for only when the window is really active, and that takes a moment
    // after show().
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* itemBox = form.findChild<QLineEdit*>(u"edtGoodsNo"_s);
    EXPECT_EQ(QApplication::focusWidget(), itemBox);
    EXPECT_TRUE(itemBox->text().isEmpty());
    auto* goods = form.findChild<TDataSetGrid*>(u"grdGoods"_s);
    EXPECT_EQ(goods->model()->rowCount(), 2);
    auto* lines = form.findChild<TDataSetGrid*>(u"grdConsume"_s);
    for (const QString& field : {u"F_HandBrandID"_s, u"F_RoomID"_s}) {
        const int column = lines->model()->columnOf(field);
        ASSERT_GE(column, 0) << field.toStdString();
        EXPECT_FALSE(lines->view()->isColumnHidden(column)) << field.toStdString();
    }
    // Every shown cell of both grids is read whole.
    for (TDataSetGrid* grid : {goods, lines}) {
        QHeaderView* header = grid->view()->horizontalHeader();
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            // The cast is needed to compile: QTableView redeclares this function as protected,
            // while it is public in the base class. The call still reaches the table's own version
            // because the function is virtual.
            const int content =
                static_cast<QAbstractItemView*>(grid->view())->sizeHintForColumn(c);
            // A column has to be as wide as its contents, but 320 is enough for a longer text.
            // Contents of 200 need 200, contents of 500 need 320.
            EXPECT_GE(header->sectionSize(c), std::min(320, content))
                << grid->objectName().toStdString() << " column " << c;
        }
    }
    saveScreenshot(form, u"CashProForm-1366x768"_s);
}

TEST_F(CashProFrmTest, ADoubleClickOnTheAmountEditsItAndElsewhereChangesTechnicians)
{
    commission();
    storedBill(u"0010001"_s, 1);
    gPopedomValue[267] = u'0'; // technicians may be changed
    TCashProForm form;
    form.SetReceiveID(u"R1"_s);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    int entries = 0;
    TCashProForm::WorkerEntryRunner() = [&](QDialog&) {
        ++entries;
        return int(QDialog::Accepted);
    };
    auto* grid = form.findChild<TDataSetGrid*>(u"grdConsume"_s);
    QTableView* view = grid->view();
    // The click is aimed at a given column of the first line, because the column decides what a
    // double click does.
    const auto doubleClick = [&](const QString& aField) {
        const QModelIndex cell = grid->model()->index(0, grid->model()->columnOf(aField));
        const QPoint at = view->visualRect(cell).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(u"F_AMOUNT"_s);
    // The cell's editor has the focus.
    QWidget* editor = QApplication::focusWidget();
    EXPECT_TRUE(editor && view->viewport()->isAncestorOf(editor));
    EXPECT_EQ(entries, 0);
    // Closes the editor without taking over a value. The second double click then meets the grid
    // in its normal state.
    QTest::keyClick(view->focusWidget(), Qt::Key_Escape);
    doubleClick(u"F_GOODSID"_s);
    EXPECT_EQ(entries, 1);
}

// Items dragged from the list onto the lines: beside them a new line; a left drop on a line
// changes its item where the engine lets it; a drag begun with the right button adds the
// dragged item as an added clock of the line it lands on, with that line's technician.
TEST_F(CashProFrmTest, AnItemDroppedOnTheLinesAddsALineChangesOneOrAddsAClock)
{
    commission();
    storedBill(u"0010001"_s, 1);
    TCashProForm form;
    form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
    form.SetReceiveID(u"R1"_s);
    form.setWindowState(Qt::WindowNoState);
    form.resize(1108, 768);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    int entries = 0;
    TCashProForm::WorkerEntryRunner() = [&](QDialog&) {
        ++entries;
        return int(QDialog::Accepted);
    };
    TClientDataSet& lines = form.Logic().cdsConsume;
    QTableView* lineView = form.findChild<TDataSetGrid*>(u"grdConsume"_s)->view();
    QTableView* goodsView = form.findChild<TDataSetGrid*>(u"grdGoods"_s)->view();
    // The press that starts the drag of an item of the list (row 0: 0003, row 1: 0004).
    const auto press = [&](Qt::MouseButton aButton, int aRow) {
        // The grid notes the button with which the item was seized. The release follows at once,
        // so no real drag is started, and the drop is sent separately below.
        const QPoint at = goodsView->visualRect(goodsView->model()->index(aRow, 0)).center();
        QTest::mousePress(goodsView->viewport(), aButton, {}, at);
        QTest::mouseRelease(goodsView->viewport(), aButton, {}, at);
    };
    // The drop as the line grid receives it: on a line, or below the last one.
    const auto drop = [&](const QString& aGoods, const QString& aLine,
                          const QString& aKind = TCashProForm::GoodsDragMime()) {
        // The dragged item travels as its id in UTF-8 under the window's own format name. Both
        // events below carry the left button, so whether a drop adds a clock depends on the press
        // that came before it.
        QMimeData mime;
        mime.setData(aKind, aGoods.toUtf8());
        // Without a line the drop lands five pixels above the lower edge, under the last row. With
        // one it lands in the middle of that line's cell.
        const QPoint at = aLine.isEmpty()
                              ? QPoint(5, lineView->viewport()->height() - 5)
                              : lineView->visualRect(lineIndex(form, aLine)).center();
        // The drop reaches the widget that took the drag's entry.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(lineView->viewport(), &enter);
        QDropEvent e(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(lineView->viewport(), &e);
    };
    const auto goodsOf = [&](const QString& aLine) {
        return lines.Lookup(u"F_ID"_s, {OleVariant(aLine)}, u"F_GOODSID"_s).toString();
    };

    // Beside the lines: a line of the dragged item.
    press(Qt::LeftButton, 1);
    drop(u"0004"_s, QString());
    ASSERT_EQ(lines.RecordCount(), 2) << box.lastText().toStdString();
    // New lines are numbered upwards from -10000 until a save gives them real numbers. The first
    // is -10000, and the later ones in this test are -9999 and -9998.
    const QString added = u"-10000"_s;
    EXPECT_EQ(goodsOf(added), u"0004"_s);
    // Anything else dragged in is not an item.
    drop(u"0004"_s, QString(), u"text/plain"_s);
    EXPECT_EQ(lines.RecordCount(), 2);

    // Left on the new line: its item becomes the dragged one, priced as that one.
    press(Qt::LeftButton, 0);
    drop(u"0003"_s, added);
    EXPECT_EQ(goodsOf(added), u"0003"_s);
    // The price moved with the item, from 60 for item 0004 to 98 for item 0003.
    EXPECT_EQ(lines.Lookup(u"F_ID"_s, {OleVariant(added)}, u"F_PRICE"_s).toCurrency(), Currency(98));

    // Left on the saved line: without right 185 the engine keeps its item.
    gPopedomValue[184] = u'0';
    press(Qt::LeftButton, 1);
    drop(u"0004"_s, u"C1"_s);
    EXPECT_EQ(box.lastText(), u"您没有修改该项目的权限!"_s);
    EXPECT_EQ(goodsOf(u"C1"_s), u"0003"_s);
    // Right 185 is given back at once, so that the steps that follow are not held up by it.
    gPopedomValue[184] = u'6';

    // Right on the saved line: an added clock of the dragged item, for C1's technician, and
    // the technician entry to confirm him.
    entries = 0;
    // The line C1 has technician 001-0001, and the dropped item must take him over. The entry
    // still opens once so that the user can confirm him, although entry after an ordinary item is
    // switched off in this window.
    press(Qt::RightButton, 0);
    drop(u"0003"_s, u"C1"_s);
    ASSERT_EQ(lines.RecordCount(), 3);
    const QString clock = u"-9999"_s;
    EXPECT_EQ(goodsOf(clock), u"0003"_s);
    EXPECT_EQ(lines.Lookup(u"F_ID"_s, {OleVariant(clock)}, u"F_ISADDCLOCK"_s).toInt(), 1);
    TClientDataSet& workers = form.Logic().cdsConsumeWorker;
    EXPECT_EQ(workers.Lookup(u"F_CONSUMEID"_s, {OleVariant(clock)}, u"F_WORKERID"_s).toString(),
              u"001-0001"_s);
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(form.LineOps()->FIsSeries);

    // The mode ends with its drop: the next left drop beside the lines adds a plain line.
    drop(u"0004"_s, QString());
    // No press was sent before this drop. A right button mode left over from the last one would
    // have turned it into another added clock, so F_ISADDCLOCK must be 0.
    ASSERT_EQ(lines.RecordCount(), 4);
    EXPECT_EQ(lines.Lookup(u"F_ID"_s, {OleVariant(u"-9998"_s)}, u"F_ISADDCLOCK"_s).toInt(), 0);
}

// A bill numbered "-1" (its number still to be typed) asks for it in the reception dialog at
// the save; without one nothing is stored, with one its lines carry it and start.
TEST_F(CashProFrmTest, ABillNumberedMinusOneAsksForItsNumberAtTheSave)
{
    TCashProForm form;
    form.findChild<QCheckBox*>(u"chkInputWorker"_s)->setChecked(false);
    form.findChild<QCheckBox*>(u"chkCloseAfterSave"_s)->setChecked(false);
    form.aRoomId = u"0010001"_s;
    form.SetReceiveID(QString());
    form.show();
    type(form, u"12"_s);
    // The header and its line both have to carry "-1", since the line refers to its bill by that
    // number. The field differs with the data set: F_ID in the header, F_RECEIVEID in the line.
    for (TClientDataSet* ds : {&form.Logic().cdsReceive, &form.Logic().cdsConsume}) {
        ds->Edit();
        ds->FieldByName(ds == &form.Logic().cdsReceive ? u"F_ID"_s : u"F_RECEIVEID"_s)
            ->SetAsString(u"-1"_s);
        ds->Post();
    }
    QStringList captions;
    QString typed;
    TCashProForm::ReceiveInfoRunner() = [&](TInputReceiveProForm& d) {
        captions << d.windowTitle();
        // While no number is typed the dialog is cancelled. Setting the variable before the second
        // save is all that changes the outcome.
        if (typed.isEmpty())
            return int(QDialog::Rejected);
        auto* number = d.findChild<QLineEdit*>(u"dbeID"_s);
        EXPECT_TRUE(number->isEnabled());
        number->setText(typed);
        // Input() is called after the text was set, so the number typed into the box is part of
        // what Confirm receives.
        return d.Confirm(d.Input()) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    EXPECT_FALSE(form.Save());
    EXPECT_EQ(captions, QStringList{u"请输入接待单号！"_s});
    EXPECT_EQ(box.lastText(), u"您需要重新输入接待单号，请重新保存或结帐"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE"_s), 0);

    typed = u"R77"_s;
    // The refused save left the bill as it was, with "-1", so the dialog opens a second time and
    // the save can now go through under R77.
    ASSERT_TRUE(form.Save()) << box.lastText().toStdString();
    EXPECT_EQ(captions.size(), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = 'R77'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = 'R77' AND "
                    u"F_STARTDATETIME IS NOT NULL"_s),
              1);
}

// The answer of a save lost on the way (the server stored the bill, the station saw a
// failure): the next save finds the bill's stamp on the server, sends only what changed since
// and says the bill was saved; a call that never reached the store is sent again whole.
TEST_F(CashProFrmTest, ASaveWhoseAnswerWasLostIsRecognisedAndNothingIsStoredTwice)
{
    enum class Lose { Nothing, AfterStoring, BeforeStoring };
    Lose lose = Lose::Nothing;
    int calls = 0;
    server.wrap(u"TConsumeRule.Save"_s, [&](RpcHandler inner) -> RpcHandler {
        return [&, inner](RpcSession& s, const RpcParams& in, RpcParams& out) {
            // Calls are counted before anything can fail, so a call that was lost counts too. The
            // two throws enclose the real handler: before it, the store sees nothing; after it,
            // the rows are written and only the answer is lost.
            ++calls;
            if (lose == Lose::BeforeStoring)
                throw Exception(u"连接中断"_s);
            inner(s, in, out);
            if (lose == Lose::AfterStoring)
                throw Exception(u"连接中断"_s);
        };
    });
    struct Case
    {
        Lose lose;
        bool editedAfter;
    };
    for (const Case c : {Case{Lose::AfterStoring, false}, Case{Lose::AfterStoring, true},
                         Case{Lose::BeforeStoring, false}}) {
        const std::string label = std::to_string(int(c.lose)) + (c.editedAfter ? "+edit" : "");
        // Each case begins with empty tables, since the counts below are taken over all bills.
        // Technician rows and lines go before the bills they belong to.
        for (const char* table : {"T_CONSUMEWORKER", "T_CONSUME", "T_RECEIVE"})
            server.store().exec(u"DELETE FROM "_s + QString::fromLatin1(table));
        TCashProLogic bill;
        bill.NewBill(u"0010001"_s, QString());
        bill.AppendConsume(u"0003"_s, Currency(98), Currency(1));
        lose = c.lose;
        // To the station both losses look the same, an exception out of StoreBill. Which one it
        // was shows only in the table, where one bill or none is found.
        EXPECT_THROW(bill.StoreBill(TCashProLogic::TStoreKind::Save), std::exception) << label;
        lose = Lose::Nothing;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE"_s), c.lose == Lose::AfterStoring ? 1 : 0)
            << label;
        if (c.editedAfter) {
            // Changes made after the failed answer: one new line, and the amount of the stored
            // line raised from 1 to 2. The next save has to send these two without storing the
            // first line again.
            bill.AppendConsume(u"0004"_s, Currency(60), Currency(1));
            ASSERT_TRUE(bill.cdsConsume.Locate(u"F_GOODSID"_s, OleVariant(u"0003"_s)));
            bill.cdsConsume.Edit();
            bill.cdsConsume.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(Currency(2));
            bill.cdsConsume.Post();
        }
        const int before = calls;
        const TCashProLogic::TStoreResult r = bill.StoreBill(TCashProLogic::TStoreKind::Save);
        ASSERT_TRUE(r.Saved) << label << r.Errors.join(u'\n').toStdString();
        // The notice about the earlier success appears only where the server really had the bill.
        // After a call that never arrived the second save is an ordinary one and says nothing.
        EXPECT_EQ(r.Notice.isEmpty(), c.lose != Lose::AfterStoring) << label;
        if (c.lose == Lose::AfterStoring) {
            EXPECT_EQ(r.Notice, u"接待单[%1]已保存成功(上次保存时连接中断, 服务器已收到该单)"_s.arg(
                                    bill.ReceiveID()))
                << label;
        }
        // Nothing changed since the stored save: nothing is sent again.
        EXPECT_EQ(calls - before, c.lose == Lose::AfterStoring && !c.editedAfter ? 0 : 1) << label;
        EXPECT_FALSE(bill.HasChanges()) << label;
        const QString id = bill.ReceiveID();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE"_s), 1) << label;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = '"_s + id + u"'"_s),
                  c.editedAfter ? 2 : 1)
            << label;
        // Both sides are compared as the driver's text for money: 2 where the line was edited
        // after the loss, otherwise 1. A bill stored without the edit would still show 1.
        EXPECT_EQ(storedText(u"SELECT F_AMOUNT FROM T_CONSUME WHERE F_GOODSID = '0003'"_s),
                  server.store().driver().moneyValue(Currency(c.editedAfter ? 2 : 1)).toString())
            << label;
        // The stored state is the bill's saved state: a later change is stored as usual.
        bill.AppendConsume(u"0004"_s, Currency(60), Currency(1));
        const TCashProLogic::TStoreResult later = bill.StoreBill(TCashProLogic::TStoreKind::Save);
        ASSERT_TRUE(later.Saved) << label << later.Errors.join(u'\n').toStdString();
        EXPECT_TRUE(later.Notice.isEmpty()) << label;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = '"_s + id + u"'"_s),
                  c.editedAfter ? 3 : 2)
            << label;
    }
}

// A room's bill of one 足疗 (98) is given a tag of a type with a minimum of 300 through
// "修改" after its item: the make-up of 202 comes with the tag, as it does for a tag given
// first; a dialog that changes nothing adds nothing.
TEST_F(CashProFrmTest, ATagGivenAfterTheItemsBringsItsMinimum)
{
    gShopWorkerQueueParameter.HandBrandIsLeast = 1;
    gShopWorkerQueueParameter.HandBrandLeastGoodsID = u"0038"_s;
    fill(*modules.Cds().cdsHandBrandType,
         {{u"F_ID", u"HT1"_s}, {u"F_NAME", u"浴资"_s}, {u"F_MONEY", Currency(300)}});
    // The tag's type carries the minimum of 300. The bill will hold only the tag's id, so the
    // amount has to be found by way of the tag to its type.
    fill(*modules.Cds().cdsHandBrand,
         {{u"F_ID", u"00100003"_s}, {u"F_SHOWID", u"003"_s}, {u"F_HANDBRANDTYPEID", u"HT1"_s}});
    // The make-up item has a price of 0 of its own. Its line is priced with the difference still
    // to be paid.
    fill(*modules.Cds().cdsVGoods,
         {{u"F_ID", u"0038"_s}, {u"F_NAME", u"最低消费补差"_s}, {u"F_PRICE", Currency(0)}});
    TCashProForm form;
    form.aRoomId = u"0010001"_s;
    form.SetReceiveID(QString());
    form.show();
    type(form, u"12"_s);
    TClientDataSet& lines = form.Logic().cdsConsume;
    // Describes the make-up line as amount × price, or gives an empty text when the bill has none.
    // It walks through the lines and so moves the cursor.
    const auto makeUp = [&lines]() -> QString {
        for (lines.First(); !lines.Eof(); lines.Next())
            if (lines.FieldByName(u"F_GOODSID"_s)->AsString() == u"0038"_s)
                return lines.FieldByName(u"F_AMOUNT"_s)->AsCurrency().toString(2) + u'×' +
                       lines.FieldByName(u"F_PRICE"_s)->AsCurrency().toString(2);
        return {};
    };
    ASSERT_EQ(lines.RecordCount(), 1);
    QString given;
    TCashProForm::ReceiveInfoRunner() = [&](TInputReceiveProForm&) {
        TClientDataSet& receive = form.Logic().cdsReceive;
        // With nothing given, the dialog is accepted without touching the header, which is the
        // case where no make-up may appear.
        if (!given.isEmpty()) {
            receive.Edit();
            receive.FieldByName(u"F_HANDBRANDID"_s)->SetAsString(given);
            receive.Post();
        }
        return int(QDialog::Accepted);
    };
    form.findChild<QPushButton*>(u"btnModify"_s)->click();
    EXPECT_EQ(makeUp(), QString());
    given = u"00100003"_s;
    form.findChild<QPushButton*>(u"btnModify"_s)->click();
    // The minimum of 300 less the 98 already on the bill leaves 202, and the total then comes to
    // exactly 300.
    EXPECT_EQ(makeUp(), u"1.00×202.00"_s);
    EXPECT_EQ(form.findChild<QLabel*>(u"lblTotal"_s)->text(), u"300.00"_s);
}
