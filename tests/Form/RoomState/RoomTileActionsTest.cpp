/*
 * Drives the tile actions of the room board against a test server with a demo shop, then checks
 * the database rows, the recorded message boxes and checkout requests, and the windows that were
 * opened. A test stores its bills with bill() and line(), loads the board with open(), picks a
 * tile with select() and calls a click or key handler directly. The rows go in before open(),
 * because the tiles show what the board last loaded. The fake windows report through static
 * fields, since they are created by callbacks and not by the tests; SetUp resets these. The shop
 * and system parameters are globals, so SetUp saves them and TearDown puts them back.
 */
#include "RoomState/RoomTileActions.h"
#include "BoardDropWindows.h"
#include "DestineGateway.h"
#include "RoomState/DispatchFrm.h"
#include "RoomState/RoomStateWithFilterFrm.h"
#include "RoomState/RoomTileDispatch.h"
#include "RoomState/RoomTileStates.h"

#include "Cash/CashFrm.h"
#include "CashPro/CashProFrm.h"
#include "CashPro/InputReceiveProFrm.h"
#include "CheckoutGateway.h"
#include "ReceiveBrowserGateway.h"
#include "ScopedClassicCashier.h"
#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "Currency.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "InputBox.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "TileList.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "proxies/FloorRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "MemberGateway.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Keeps the event loop running in steps of 5 ms, so that timers and background loads can finish
// while the test waits. A timeout returns false and does not fail by itself, so the caller has to
// assert the result.
bool rtaWait(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QTest::qWait(5);
    // Asked once more after the loop, so a condition that came true in the last step still counts
    // although the time is up.
    return done();
}

// A window of another part of the station, as the registry creates it: it records what
// the board set on it.
class RtaFakeWindow : public QWidget, public IBoardBillSearchWindow
{
    Q_OBJECT
public:
    // The two edits are found again by object name in SetTypedTile, so the names here and there
    // must stay the same.
    explicit RtaFakeWindow(QWidget* parent = nullptr) : QWidget(parent)
    {
        auto* room = new QLineEdit(this);
        room->setObjectName(u"edtRoom"_s);
        auto* tag = new QLineEdit(this);
        tag->setObjectName(u"edtHandBrand"_s);
        ++created;
    }
    void SearchTypedRoomOrHandBrand() override { ++searches; }
    void SetTypedTile(bool aIsRoom, const QString& aShowID) override
    {
        // Only the edit of the given kind is written; the other keeps its text. The result of
        // findChild is used unchecked, which holds because the constructor makes both edits.
        findChild<QLineEdit*>(aIsRoom ? u"edtRoom"_s : u"edtHandBrand"_s)->setText(aShowID);
    }
    // Counted over all instances and reset in SetUp; a test reads them without having a pointer to
    // the window.
    static inline int created = 0;
    static inline int searches = 0;
};

// The open-bill browser installed as the station installs it, for the scope's lifetime.
class RtaScopedBrowser
{
public:
    RtaScopedBrowser()
    {
        // The window is made at the first opening and handed out again afterwards, so opening it
        // twice still counts as one creation. The caller gets a plain pointer; the scope keeps the
        // ownership.
        TReceiveBrowserGateway::SetOpener([this]() -> QWidget* {
            if (!m_window)
                m_window = std::make_unique<RtaFakeWindow>();
            return m_window.get();
        });
    }
    // The opener holds this object's address, so it is taken out first; the window itself goes
    // after this body, when the member is destroyed.
    ~RtaScopedBrowser() { TReceiveBrowserGateway::SetOpener({}); }

private:
    std::unique_ptr<RtaFakeWindow> m_window;
};

// The dispatch window of the technician part, as the registry creates it: it records the
// boxes the board filled when it was shown and answers as told.
class RtaFakeDispatch : public TDispatchForm
{
    Q_OBJECT
public:
    explicit RtaFakeDispatch(QWidget* parent = nullptr) : TDispatchForm(parent) {}
    // Starts no modal loop: it copies the boxes as they stand at the call and returns at once, so
    // the action under test runs on without a user.
    int exec() override
    {
        Shown s;
        s.caption = lblCaption->text();
        s.room = edtRoomID->text();
        s.roomEnabled = edtRoomID->isEnabled();
        s.handBrand = edtHandBrand->text();
        s.handBrandEnabled = edtHandBrand->isEnabled();
        // Empty when the window was opened for a new bill; the dispatch test tells the two cases
        // apart by it.
        s.receive = ReceiveID();
        s.goods = GoodsId();
        s.total = lblTotalAmount->text();
        shown.push_back(s);
        return answer;
    }
    struct Shown
    {
        QString caption, room, handBrand, receive, goods, total;
        bool roomEnabled = true;
        bool handBrandEnabled = true;
    };
    // One entry for each exec() call, kept outside the form because the caller may delete the form
    // as soon as it has its answer.
    static inline QList<Shown> shown;
    static inline int answer = QDialog::Rejected;
};

// The board over the demo shop with the tile actions, in a station folder of its own.
class RoomTileActionsTest : public ::testing::Test
{
protected:
    // The server's connection pool and the shared data modules come first, because the floor and
    // hand-tag tables filled further down are fetched from the server into those modules. The
    // globals are saved before the first of them is changed.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        // Whatever an earlier test left in the shop's parameters, these start from the defaults.
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // One character for each right, all set to '6'. A right with number n sits at index n - 1;
        // a test that takes a right away overwrites that character with '0'.
        gPopedomValue = QString(400, u'6');
        gShopWorkerQueueParameter.EnableOptimizationDraw = true;
        gShopWorkerQueueParameter.EnableNewCheckout = true;
        windowServices().programFolder = [this] { return dir.path(); };
        TFloorRuleClient floors;
        CdsDSSM->cdsFloor->SetData(floors.GetByShopID(u"001"_s));
        THandBrandRuleClient tags;
        CdsDSSM->cdsHandBrand->SetData(tags.GetByShopIDForSearch(QString()));
        RtaFakeWindow::created = 0;
        RtaFakeWindow::searches = 0;
        // The list is static and would otherwise still hold the openings of the test before.
        RtaFakeDispatch::shown.clear();
        RtaFakeDispatch::answer = QDialog::Rejected;
    }
    void TearDown() override
    {
        // The windows go before the data modules and the pool they work with. Either pointer may
        // be null here, when the test opened no cash window or deleted the board itself, and
        // deleting null does nothing.
        delete CashProForm;
        delete board.data();
        windowServices().programFolder = {};
        // The parameters are put back even when the test changed them halfway, so the order in
        // which tests run does not matter.
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }

    Store& store() { return server.server().store(); }
    // Turns a decimal text into the form in which the store's driver binds money. The parse result
    // is dereferenced unchecked, so pass only valid literals such as "168".
    QVariant money(const char* amount)
    {
        return store().driver().moneyValue(*Currency::parse(QString::fromLatin1(amount)));
    }
    // Stores an open bill for two people, made ten minutes ago by the test's clock. Empty room,
    // tag or join become NULL and not an empty text, so a tag-only bill really has no room. No
    // checkout number is set, which keeps the bill open.
    void bill(const QString& id, const QString& room, const QString& tag = QString(),
              const QString& join = QString())
    {
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, F_JOINID, "
                     u"F_DATETIME, F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD) "
                     u"VALUES (?, '001', ?, ?, ?, ?, 2, ?, 'admin', 0)"_s,
                     {id, room.isEmpty() ? QVariant() : QVariant(room),
                      tag.isEmpty() ? QVariant() : QVariant(tag),
                      join.isEmpty() ? QVariant() : QVariant(join),
                      Clock::currentDateTime().addSecs(-600), money("0")});
    }
    // Adds one item at 168, started five minutes ago, and one technician for it. The technician
    // row's key is built from the line's, so "C1" gives "WC1"; a different id for each line keeps
    // both keys unique. The bill has to be stored before.
    void line(const QString& id, const QString& receive)
    {
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
                     u"F_AMOUNT, F_PRICE, F_GATHERINGSUM, F_USERID) "
                     u"VALUES (?, ?, '0003', ?, ?, ?, ?, 'admin')"_s,
                     {id, receive, Clock::currentDateTime().addSecs(-300), money("1"),
                      money("168"), money("168")});
        store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_HEADSHIPID, F_WORKERID, "
                     u"F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
                     u"VALUES (?, ?, '01', '001-0001', 0, ?, ?, '1')"_s,
                     {QString(u"W"_s + id), id, money("1"), money("1")});
    }
    // Has the server work the rooms out anew, then loads the board and waits until no task is
    // running. The order matters: a refresh before the notification could still show the old
    // states. A failed assertion leaves only this method, not the calling test.
    void reload()
    {
        TRoomRuleClient rooms;
        rooms.AsyncNotifyGenerateRoom(u"001"_s);
        board->RefreshRoomState();
        ASSERT_TRUE(rtaWait([this] { return !board->IsRunningTask(); }));
    }
    // Makes the board, shows it and returns when its tiles are loaded; with aHandBrands it is
    // switched to hand tags as well. The board has no parent: the fixture owns it through the
    // board pointer and TearDown deletes it.
    TRoomStateWithFilterForm* open(bool aHandBrands = false)
    {
        board = new TRoomStateWithFilterForm();
        board->resize(1000, 620);
        board->show();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a method with a
        // return type does not allow.
        EXPECT_TRUE(rtaWait([this] { return loaded(); }));
        // Every state shows, the rooms in use too.
        for (const QString& name : {u"dtsNoConsume"_s, u"dtsUsing"_s})
            board->findChild<QToolButton*>(name)->setChecked(true);
        reload();
        if (aHandBrands) {
            board->findChild<QRadioButton*>(u"rbHandBrand"_s)->setChecked(true);
            // loaded() alone would not do, as the room tiles may still be on the board and would
            // satisfy it at once. The kind of the first tile shows that the hand tags have really
            // arrived.
            EXPECT_TRUE(rtaWait([this] {
                return loaded() && board->TileData(0) && board->TileData(0)->IsHandBrand;
            }));
        }
        return board;
    }
    // With at least one tile present, callers may go on to read TileData(0).
    bool loaded() const { return board && !board->IsRunningTask() && board->TileCount() > 0; }
    // Looks a tile up by the number shown on it, not by its stored id: "101" is room 0010001, and
    // on a hand-tag board "001" is tag 00100001. The first match becomes the current tile. A
    // missing caption fails the test, but the caller runs on with the old selection.
    void select(const QString& caption)
    {
        for (int i = 0; i < board->TileCount(); ++i)
            if (board->TileData(i)->Caption == caption) {
                board->TileList()->setCurrentIndex(i);
                return;
            }
        FAIL() << "no tile " << caption.toStdString();
    }
    TRoomTileActions& actions() { return board->TileActions(); }
    TRoomTileStates& states() { return actions().States(); }
    TRoomTileDispatch& dispatch() { return actions().Dispatch(); }
    // Reads straight from the table, past the board and its datasets. A column name cannot be
    // bound, so it is joined into the text; the room is bound. A missing row and a NULL column
    // both come back as a null value.
    QVariant roomValue(const QString& room, const QString& field)
    {
        QSqlQuery q =
            store().exec(u"SELECT "_s + field + u" FROM T_ROOM WHERE F_ID = ?"_s, {room});
        return q.next() ? q.value(0) : QVariant();
    }
    // Returns -1 when the query gives no row, so that this cannot be mistaken for a count of 0.
    int count(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toInt() : -1;
    }
    QAction* item(const QString& name) { return actions().Item(name); }
    // Feeds the keys with a made-up time between them and ends with Enter 5 ms after the last. now
    // is a reference to the variable the test's tick source reads, so each step is seen at once.
    // From 1000, ten keys at step 30 come at 1030 to 1300 and Enter at 1305.
    void type(const QString& keys, qint64& now, qint64 step)
    {
        for (QChar k : keys) {
            now += step;
            actions().lvRoomKeyPress(k);
        }
        now += 5;
        actions().lvRoomKeyPress(QChar(13));
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox boxes;
    TRecordingCheckoutGateway checkout;
    // Becomes null by itself when the board is deleted, so a test may delete it and call open()
    // again, and TearDown does not delete it twice.
    QPointer<TRoomStateWithFilterForm> board;
};

TEST_F(RoomTileActionsTest, TheMenuHasItsItemsInOrderAndOnlyBuiltActionsAreOn)
{
    open();
    select(u"101"_s);
    QMenu* menu = actions().pmFunction();
    QStringList captions;
    // Separators are left out, so the positions checked below count real items only.
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            captions << a->text();
    EXPECT_EQ(captions.mid(0, 7),
              (QStringList{u"开单/消费"_s, u"开新单"_s, u"快速开单"_s, u"免费项目"_s,
                           u"换房/团体/备忘"_s, u"预定房间"_s, u"录入理疗"_s}));
    EXPECT_EQ(captions.last(), u"客人位置浏览"_s);
    // Installed before the menu pops up, because the popup works out which items are on, and the
    // table expects pmiReceiveBrowse to be on.
    RtaScopedBrowser browser;
    actions().pmFunctionPopup();
    struct Case
    {
        const char16_t* name;
        bool enabled;
        bool visible;
    };
    // Columns are name, enabled, visible. An item that is off but visible is greyed out, such as
    // pmiFastInvoice; one that is hidden does not show in the menu at all, such as N32.
    const Case cases[] = {
        {u"pmiEdit", true, true},          {u"pmiNew", true, true},
        {u"pmiFastInvoice", false, true},  {u"pmmiGratistConsumeEdit", false, true},
        {u"pmmiModifyReceive", true, true}, {u"pmiCheckOut", true, true},
        {u"pmiReceiveBrowse", true, true}, {u"pmiSetup", true, true},
        {u"pmmiTurnReceive", false, true}, {u"pmiSetFree", false, false},
        {u"pmiClientBrowse", true, false}, {u"pmiStopRemindBill", false, false},
        {u"N32", false, false},            {u"pmiInputWorker", false, false},
    };
    for (const Case& c : cases) {
        QAction* a = item(QString::fromUtf16(c.name));
        ASSERT_TRUE(a) << QString::fromUtf16(c.name).toStdString();
        // For this item only the visibility is compared.
        if (QString::fromUtf16(c.name) != u"pmiClientBrowse"_s) {
            EXPECT_EQ(a->isEnabled(), c.enabled) << QString::fromUtf16(c.name).toStdString();
        }
        EXPECT_EQ(a->isVisible(), c.visible) << QString::fromUtf16(c.name).toStdString();
    }
    // On a room board the caption names the room; on a hand-tag board the same item reads "手牌转单".
    EXPECT_EQ(item(u"pmmiTurnReceive"_s)->text(), u"房间转单"_s);
    EXPECT_EQ(item(u"pmmiDisconnectReceive"_s)->text(), u"房间拆单"_s);
    // The flag stays set after the popup until the next mouse press on the tiles takes it back.
    EXPECT_TRUE(actions().MenuJustOpened);
    EXPECT_FALSE(actions().IsBusy);
}

// "预定房间" opens the reservation window through its gateway with the tile's room; the item
// is off while no window is installed.
TEST_F(RoomTileActionsTest, TheRoomReservationGoesThroughTheGatewayWithItsRoom)
{
    open();
    select(u"101"_s);
    actions().pmFunctionPopup();
    EXPECT_FALSE(item(u"mniDestineRoom"_s)->isEnabled());
    TRecordingDestineGateway recording;
    // Installing the gateway does not touch the menu by itself; the item's state is worked out
    // again at each popup.
    actions().pmFunctionPopup();
    EXPECT_TRUE(item(u"mniDestineRoom"_s)->isEnabled());
    actions().mniDestineRoomClick();
    ASSERT_EQ(recording.Openings.size(), 1);
    // The gateway gets the stored id, not the "101" shown on the tile. No reservation number goes
    // with it, as this is a new one.
    EXPECT_EQ(recording.Openings[0].RoomID, u"0010001"_s);
    EXPECT_TRUE(recording.Openings[0].ID.isEmpty());
    EXPECT_FALSE(recording.Openings[0].CanChangeID);
}

TEST_F(RoomTileActionsTest, ARoomWithoutABillOpensANewBillForIt)
{
    open();
    select(u"101"_s);
    actions().bbtnEditClick();
    ASSERT_TRUE(CashProForm);
    EXPECT_TRUE(CashProForm->isVisible());
    // Read from the cash window's own dataset: the new bill already carries the room of the tile
    // before anything is saved.
    EXPECT_EQ(CashProForm->Logic().cdsReceive.FieldByName(u"F_ROOMID"_s)->AsString(),
              u"0010001"_s);
    // The refresh timer has to be running again after an action, or the board would stop following
    // the shop.
    EXPECT_TRUE(board->RefreshTimer()->isActive());
}

TEST_F(RoomTileActionsTest, ARoomWithOneBillOpensThatBill)
{
    bill(u"001-00000001"_s, u"0010002"_s);
    open();
    select(u"102"_s);
    actions().bbtnEditClick();
    ASSERT_TRUE(CashProForm);
    // The stored bill is opened by its number, in contrast to the new bill that a room without one
    // gets.
    EXPECT_EQ(CashProForm->ReceiveID(), u"001-00000001"_s);
    EXPECT_TRUE(CashProForm->isVisible());
}

TEST_F(RoomTileActionsTest, TwoBillsGiveOneItemPerBillAndADoubleClickChecksTheRoomOut)
{
    bill(u"001-00000001"_s, u"0010003"_s);
    line(u"C1"_s, u"001-00000001"_s);
    bill(u"001-00000002"_s, u"0010003"_s);
    line(u"C2"_s, u"001-00000002"_s);
    open();
    select(u"103"_s);
    actions().pmFunctionPopup();
    // An item's name is a prefix and the bill number without its dash: "001-00000001" gives
    // "Cons00100000001". Dictionary leads from that name back to the real number.
    QAction* first = item(u"Cons00100000001"_s);
    ASSERT_TRUE(first);
    EXPECT_TRUE(item(u"Cons00100000002"_s));
    EXPECT_TRUE(item(u"MdGc00100000002"_s));
    EXPECT_EQ(item(u"MdGc00100000002"_s)->text(), u"单号:00100000002"_s);
    EXPECT_EQ(actions().Dictionary.value(u"Cons00100000001"_s), u"001-00000001"_s);
    EXPECT_TRUE(item(u"pmiEdit"_s)->menu());
    // The item with sub-items opens nothing itself.
    item(u"pmiEdit"_s)->trigger();
    EXPECT_FALSE(CashProForm);
    first->trigger();
    ASSERT_TRUE(CashProForm);
    EXPECT_EQ(CashProForm->ReceiveID(), u"001-00000001"_s);

    actions().lvRoomDblClick();
    ASSERT_EQ(checkout.Requests.size(), 1);
    EXPECT_EQ(checkout.Requests[0].Road, TCheckoutRequest::TRoad::Pro);
    // The request names the room and not one of its bills, so both are checked out together.
    EXPECT_EQ(checkout.Requests[0].ID, u"0010003"_s);
    EXPECT_EQ(checkout.Requests[0].Type, 1);

    // The next opening on a room with one bill clears the sub-items and the names.
    select(u"101"_s);
    actions().pmFunctionPopup();
    // Left-over sub-items would open bills of the room selected before, so the submenu, the named
    // items and the dictionary all have to be gone.
    EXPECT_FALSE(item(u"pmiEdit"_s)->menu());
    EXPECT_FALSE(item(u"Cons00100000001"_s));
    EXPECT_TRUE(actions().Dictionary.isEmpty());
}

TEST_F(RoomTileActionsTest, ACancelledReceptionDialogClosesTheNewBill)
{
    open();
    select(u"101"_s);
    // Made here in advance, so that the option to ask for the reception data can be ticked before
    // the new bill starts.
    CashProForm = new TCashProForm();
    CashProForm->findChild<QCheckBox*>(u"chkShowReceiveInfo"_s)->setChecked(true);
    int answer = QDialog::Rejected;
    const auto runner = TCashProForm::ReceiveInfoRunner();
    // The runner is shared by all cash windows. The guard puts the old one back even when an
    // assertion leaves the test early; otherwise later tests would call a lambda that refers to a
    // dead local variable.
    const auto restore = qScopeGuard([runner] { TCashProForm::ReceiveInfoRunner() = runner; });
    // Captures answer by reference, so changing the variable below turns the same runner from
    // cancel to accept.
    TCashProForm::ReceiveInfoRunner() = [&](TInputReceiveProForm&) { return answer; };
    actions().pmiNewClick();
    EXPECT_FALSE(CashProForm->isVisible());
    // Nothing was entered: closing asks nothing.
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    answer = QDialog::Accepted;
    actions().pmiNewClick();
    EXPECT_TRUE(CashProForm->isVisible());
}

TEST_F(RoomTileActionsTest, ANewBillIsRefusedForAHandTagTheServerRefuses)
{
    bill(u"001-00000001"_s, QString(), u"00100001"_s);
    open(true);
    select(u"001"_s);
    actions().pmFunctionPopup();
    // Tag 001 has an open bill and therefore may not get another; tag 002 has none, and the item
    // comes on again at the next popup.
    EXPECT_FALSE(item(u"pmiNew"_s)->isEnabled());
    EXPECT_EQ(item(u"pmmiTurnReceive"_s)->text(), u"手牌转单"_s);
    select(u"002"_s);
    actions().pmFunctionPopup();
    EXPECT_TRUE(item(u"pmiNew"_s)->isEnabled());
}

TEST_F(RoomTileActionsTest, TheTimerIsBackAfterEveryActionAlsoAfterAServerFailure)
{
    open();
    select(u"101"_s);
    QTimer* timer = board->RefreshTimer();
    // The starting point: the board refreshes itself before any action runs.
    ASSERT_TRUE(timer->isActive());
    // No bill: nothing opens, the timer still runs again.
    actions().pmmiGratistConsumeEditClick();
    EXPECT_TRUE(timer->isActive());
    actions().pmmiModifyReceiveClick();
    EXPECT_EQ(boxes.lastText(), u"请选择一个有接待信息的房间/手牌进行操作！"_s);
    EXPECT_TRUE(timer->isActive());
    server.stop();
    // The failure goes on to the caller as an exception, yet the timer must already run again by
    // then. An action that restarts it only on its normal way out would fail here.
    EXPECT_ANY_THROW(actions().bbtnEditClick());
    EXPECT_TRUE(timer->isActive());
    EXPECT_ANY_THROW(actions().pmmiModifyReceiveClick());
    EXPECT_TRUE(timer->isActive());
    // The server has to be back before the fixture is torn down.
    server.restart();
}

TEST_F(RoomTileActionsTest, AnotherShopRefusesTheActionsButTheBrowsersOpen)
{
    open();
    board->findChild<QComboBox*>(u"cbShop"_s)->setEditText(u"002"_s);
    ASSERT_TRUE(rtaWait([this] { return !board->IsRunningTask(); }));
    ASSERT_EQ(board->ThisShopID(), u"002"_s);
    board->TileList()->setCurrentIndex(0);
    // Drops whatever the change of shop may have shown, so that the count below is that of the
    // three refused actions.
    boxes.clear();
    actions().bbtnEditClick();
    actions().pmiNewClick();
    actions().CheckoutFromBoard(QString());
    EXPECT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(boxes.lastText(), u"您不能对其它店数据进行操作!"_s);
    EXPECT_FALSE(CashProForm);
    EXPECT_TRUE(checkout.Requests.isEmpty());
    RtaScopedBrowser browser;
    QStringList edited;
    // A copy of the installed gateway with one function replaced; the other entries keep working
    // as they were.
    TMemberGateway members = memberGateway();
    members.EditClient = [&edited](QWidget*, const QString& aID) { edited << u"edit:"_s + aID; };
    TScopedMemberGateway member(members);
    actions().pmiReceiveBrowseClick();
    actions().pmiClientBrowseClick();
    // Nothing follows "edit:", as the member number is empty for a new member.
    EXPECT_EQ(edited, QStringList{u"edit:"_s}) << "a new member through the members gateway";
    EXPECT_EQ(RtaFakeWindow::created, 1);
    EXPECT_EQ(RtaFakeWindow::searches, 1);
}

TEST_F(RoomTileActionsTest, TherapyAndHistoryOpenThroughTheMembersGateway)
{
    TMemberGateway members = memberGateway();
    members.CaseHistory = {};
    members.MemberHistory = {};
    QStringList opened;
    {
        // The inner block ends this scope before the next one is set up, so the two gateways do
        // not overlap.
        TScopedMemberGateway without(members);
        open();
        select(u"104"_s);
        // The click is made although no window is installed; it has to come back without an error.
        actions().pmmiCaseHistoryClick();
        EXPECT_FALSE(actions().Item(u"pmmiCaseHistory"_s)->isEnabled())
            << "off while the members area has not installed the window";
    }
    members.CaseHistory = [&opened](QWidget*, const QString& aType, const QString& aValue) {
        opened << aType + u'=' + aValue;
    };
    members.MemberHistory = [&opened](QWidget*, const QString& aID) {
        opened << u"history:"_s + aID;
    };
    TScopedMemberGateway with(members);
    // The first board was opened while the functions were empty. A new one is opened so that its
    // items are worked out with the functions in place.
    delete board.data();
    open();
    select(u"104"_s);
    EXPECT_TRUE(actions().Item(u"pmmiCaseHistory"_s)->isEnabled());
    actions().pmmiCaseHistoryClick();
    actions().pmiMemberAmplyClick();
    // The case history is asked for by field and value, here the room's id. The history gets an
    // empty number, as the tile has no member.
    EXPECT_EQ(opened, (QStringList{u"F_ROOMID=0010004"_s, u"history:"_s}));
}

TEST_F(RoomTileActionsTest, TheGroupQuestionChoosesTheGroupOrTheRoom)
{
    bill(u"001-00000001"_s, u"0010004"_s, QString(), u"J9"_s);
    line(u"C1"_s, u"001-00000001"_s);
    open();
    select(u"104"_s);
    // Guards the next line, which uses the index to read the tile.
    ASSERT_GE(board->TileList()->currentIndex(), 0);
    ASSERT_EQ(board->TileData(board->TileList()->currentIndex())->JoinID, u"J9"_s);
    // The answer must be queued before the click, because the question is asked and answered
    // inside that call.
    boxes.answerNext(IDYES);
    actions().bbtnCheckOutClick();
    boxes.answerNext(IDNO);
    actions().bbtnCheckOutClick();
    ASSERT_EQ(checkout.Requests.size(), 2);
    // Yes sends the group number with type 3, No sends the room with type 1. Together with type 2
    // for a hand tag and type 0 for a checkout without an id, these are the types the tests here
    // meet.
    EXPECT_EQ(checkout.Requests[0].ID, u"J9"_s);
    EXPECT_EQ(checkout.Requests[0].Type, 3);
    EXPECT_EQ(checkout.Requests[1].ID, u"0010004"_s);
    EXPECT_EQ(checkout.Requests[1].Type, 1);
    const RecordingMessageBox::Shown& asked = boxes.shown().first();
    EXPECT_EQ(asked.text, u"该房间/手牌包含团体号, \r\n要并单结账吗?"_s);
    EXPECT_EQ(asked.caption, u"询问"_s);
    // The second button, No, is the default, so pressing Enter by habit does not check a whole
    // group out.
    EXPECT_EQ(asked.flags & MB::DEFMASK, MB::DEFBUTTON2);

    // The classic road always checks the room out alone.
    gShopWorkerQueueParameter.EnableNewCheckout = false;
    actions().bbtnCheckOutClick();
    ASSERT_EQ(checkout.Requests.size(), 3);
    EXPECT_EQ(checkout.Requests[2].Road, TCheckoutRequest::TRoad::Classic);
    EXPECT_EQ(checkout.Requests[2].Type, 1);
    EXPECT_EQ(checkout.Requests[2].ID, u"0010004"_s);
    // Opens the checkout for no particular tile, so type is 0 and the id is empty.
    actions().btnOpenCheckoutClick();
    EXPECT_EQ(checkout.Requests[3].Type, 0);
    EXPECT_TRUE(checkout.Requests[3].IsElectron);
    EXPECT_TRUE(checkout.Requests[3].ID.isEmpty());
}

TEST_F(RoomTileActionsTest, ASwipedHandTagIsCheckedOutAndSlowDigitsAreNoSwipe)
{
    // Holds the clock still, so that the pause the board keeps after a key press ends only where
    // the test moves the time on.
    ScopedFixedClock clock(QDateTime::currentDateTime());
    bill(u"001-00000001"_s, QString(), u"00100001"_s);
    open(true);
    // A tile other than the swiped tag is selected on purpose: the request below must be for 001
    // and not for 003.
    select(u"003"_s);
    qint64 now = 1000;
    // Key times now come from the variable, so fast and slow typing are told apart without any
    // real waiting.
    actions().Keys.SetTickSource([&now] { return now; });
    type(u"0010000001"_s, now, 30);
    ASSERT_EQ(checkout.Requests.size(), 1);
    EXPECT_EQ(checkout.Requests[0].ID, u"00100001"_s);
    EXPECT_EQ(checkout.Requests[0].Type, 2);
    // Typed by a person: no card; a hand-tag board does nothing without one.
    type(u"0010000001"_s, now, 200);
    EXPECT_EQ(checkout.Requests.size(), 1);
    // A room board checks the selected room out.
    board->findChild<QRadioButton*>(u"rbRoom"_s)->setChecked(true);
    // The board loads again only a second after the last key.
    Clock::advanceSecs(1);
    board->RefreshRoomState();
    // Waits for the kind of tile to change as well, since the old hand tags would already count as
    // loaded.
    ASSERT_TRUE(rtaWait([this] { return loaded() && !board->TileData(0)->IsHandBrand; }));
    select(u"105"_s);
    // Too slow for a card, so the digits are dropped and Enter acts on the selected room 105.
    type(u"123"_s, now, 200);
    ASSERT_EQ(checkout.Requests.size(), 2);
    EXPECT_EQ(checkout.Requests[1].ID, u"0010005"_s);
    EXPECT_EQ(checkout.Requests[1].Type, 1);
}

TEST_F(RoomTileActionsTest, AFullWidthPlusOpensABill)
{
    open();
    select(u"101"_s);
    // U+FF0B is the plus sign that a Chinese input method types in full-width mode; it has to work
    // like the plain '+'.
    actions().lvRoomKeyPress(QChar(0xFF0B));
    ASSERT_TRUE(CashProForm);
    EXPECT_TRUE(CashProForm->isVisible());
}

TEST_F(RoomTileActionsTest, PlusOpensNoBillForAUserWhoMayNotOpenOne)
{
    // Neither a new bill (4) nor item entry (33).
    gPopedomValue[4 - 1] = u'0';
    gPopedomValue[33 - 1] = u'0';
    open();
    select(u"101"_s);
    actions().lvRoomKeyPress(u'+');
    // Passes both when no window was made and when one exists but stays hidden; the first part
    // keeps a null pointer from being used.
    EXPECT_FALSE(CashProForm && CashProForm->isVisible());
}

TEST_F(RoomTileActionsTest, AHandTagWithoutABillShowsItsLastCheckout)
{
    const QDateTime twoHoursAgo = Clock::currentDateTime().addSecs(-7200);
    store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID) VALUES ('K1', ?, '001')"_s,
                 {twoHoursAgo});
    bill(u"001-00000009"_s, QString(), u"00100002"_s);
    // The checkout number closes the bill, so the tag has no open one left but still has a last
    // checkout to report.
    store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K1' WHERE F_ID = '001-00000009'"_s);
    open(true);
    select(u"002"_s);
    qint64 now = 1000;
    actions().Keys.SetTickSource([&now] { return now; });
    type(u"0010000002"_s, now, 30);
    // The swipe is recognised, but with no open bill it ends in a message and not in a checkout.
    EXPECT_TRUE(checkout.Requests.isEmpty());
    EXPECT_EQ(boxes.lastText(), u"【手牌:002】没有接待信息！\r最近结账时间:"_s +
                                    twoHoursAgo.toString(u"MM/dd HH:mm"_s));
    // The stored time loses its year and seconds: "2026-03-04 05:06:07" is shown as "03/04 05:06".
    EXPECT_EQ(TRoomTileActions::NoBillText(u"7"_s, u"2026-03-04 05:06:07"_s),
              u"【手牌:7】没有接待信息！\r最近结账时间:03/04 05:06"_s);
}

TEST_F(RoomTileActionsTest, ARightPressOnATileWithABillMarksAGroupingDrag)
{
    bill(u"001-00000001"_s, u"0010002"_s, QString(), u"J5"_s);
    line(u"C1"_s, u"001-00000001"_s);
    open();
    board->activateWindow();
    // Some platforms cannot give a window the focus. The test is then skipped and not failed, as
    // the press is only tried on an active board.
    if (!QTest::qWaitForWindowActive(board))
        GTEST_SKIP() << "the platform gives no active window";
    select(u"102"_s);
    // Kept for the last press below, which goes to the same tile again.
    const int index = board->TileList()->currentIndex();
    actions().lvRoomMouseDown(Qt::RightButton, index);
    EXPECT_TRUE(actions().IsJoin);
    // The drag remembers the shown number of the tile it started from, not the stored id.
    EXPECT_EQ(actions().FFromShowID, u"102"_s);
    EXPECT_TRUE(board->IsDraging());
    select(u"101"_s);
    actions().lvRoomMouseDown(Qt::LeftButton, board->TileList()->currentIndex());
    EXPECT_TRUE(actions().IsJoin); // a tile without a bill starts nothing
    // Right after the menu opened the press only closes it.
    actions().pmFunctionPopup();
    select(u"102"_s);
    // This press uses up MenuJustOpened and leaves IsJoin as it was.
    actions().lvRoomMouseDown(Qt::LeftButton, index);
    EXPECT_TRUE(actions().IsJoin);
    EXPECT_FALSE(actions().MenuJustOpened);
}

TEST_F(RoomTileActionsTest, ScreenshotOfTheTileMenu)
{
    bill(u"001-00000001"_s, u"0010003"_s);
    line(u"C1"_s, u"001-00000001"_s);
    bill(u"001-00000002"_s, u"0010003"_s);
    line(u"C2"_s, u"001-00000002"_s);
    open();
    select(u"103"_s);
    QMenu* menu = actions().pmFunction();
    // popup() returns at once, whereas exec() would block until the menu closes. The short wait
    // after it lets the menu paint before the picture is taken.
    menu->popup(board->mapToGlobal(QPoint(200, 60)));
    QTest::qWait(20);
    saveScreenshot(*menu, u"RoomTileMenu"_s);
    menu->hide();
}


TEST_F(RoomTileActionsTest, FreeingARoomWithLinesLetsTheServerWorkItsStateOut)
{
    bill(u"001-00000001"_s, u"0010002"_s);
    line(u"C1"_s, u"001-00000001"_s);
    // Both rooms start from the same stored state, so the different results below come from the
    // line that only room 102 has.
    store().exec(u"UPDATE T_ROOM SET F_STATE = '已结账' WHERE F_ID IN ('0010002', '0010003')"_s);
    open();
    struct Case
    {
        const char16_t* caption;
        const char16_t* room;
        const char16_t* state;
    };
    // A room that still has lines on the board is in use, not free.
    for (const Case c : {Case{u"102", u"0010002", u"使用中"}, Case{u"103", u"0010003", u"空闲"}}) {
        select(QString::fromUtf16(c.caption));
        states().SetRoomFree();
        EXPECT_EQ(roomValue(QString::fromUtf16(c.room), u"F_STATE"_s).toString(),
                  QString::fromUtf16(c.state))
            << QString::fromUtf16(c.caption).toStdString();
        EXPECT_TRUE(board->RefreshTimer()->isActive());
    }
    // Set to be cleaned: the stored word the tile shows as waiting.
    select(u"103"_s);
    states().SetRoomDirty();
    EXPECT_EQ(roomValue(u"0010003"_s, u"F_STATE"_s).toString(), u"已结账"_s);
}

// A room set to be cleaned gets its cleaning job when the shop keeps them; freeing it
// records the cleaning as done.
TEST_F(RoomTileActionsTest, ARoomSetToBeCleanedGetsItsJobAndFreeingItEndsIt)
{
    gShopWorkerQueueParameter.IsDepurate = true;
    open();
    // Counts only jobs without an end time, that is, those still to be done.
    const QString jobs =
        u"SELECT COUNT(*) FROM T_DEPURATE WHERE F_ROOMID = '0010003' AND F_ENDTIME IS NULL"_s;
    select(u"103"_s);
    states().SetRoomDirty();
    EXPECT_EQ(roomValue(u"0010003"_s, u"F_STATE"_s).toString(), u"已结账"_s);
    EXPECT_EQ(count(jobs), 1);
    states().SetRoomFree();
    EXPECT_EQ(count(jobs), 0);
    // The row is still there: freeing the room ends the job by giving it a time and does not
    // delete it.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEPURATE WHERE F_ROOMID = '0010003'"_s), 1);
}

TEST_F(RoomTileActionsTest, TheAdditionalStateShowsOnTheTileAtOnce)
{
    RecordingInputBox input;
    open();
    select(u"101"_s);
    TClientDataSet& rooms = board->Logic().cdsRoom;
    // Reads the board's own dataset and not the database, so it shows what the tile displays
    // without a reload. "?" marks a room that was not found, which an empty state could not tell
    // apart.
    auto shown = [&rooms] {
        return rooms.Locate(u"F_ROOMID"_s, OleVariant(u"0010001"_s))
                   ? rooms.FieldByName(u"F_StatePlus"_s)->AsString()
                   : u"?"_s;
    };
    input.answerNext(u"VIP"_s);
    states().CustomRoomState(true);
    ASSERT_EQ(input.asked().size(), 1);
    EXPECT_EQ(input.asked()[0].caption, u"附加状态"_s);
    EXPECT_EQ(input.asked()[0].prompts, QStringList{u"请输入自定义附加状态"_s});
    EXPECT_EQ(shown(), u"VIP"_s);
    // The value is already stored on the server, so its copy in the dataset must not be left as a
    // pending change.
    EXPECT_EQ(rooms.ChangeCount(), 0);
    EXPECT_EQ(roomValue(u"0010001"_s, u"F_STATEPLUS"_s).toString(), u"VIP"_s);

    // The state is what stands between the brackets of the caption: "设为[打扫中]" sets "打扫中", and
    // "设为[]" gives an empty state.
    states().RoomStatePlusItemClick(u"设为[打扫中]"_s);
    EXPECT_EQ(shown(), u"打扫中"_s);
    EXPECT_EQ(TRoomTileStates::StateOfCaption(u"设为[]"_s), QString());
    EXPECT_EQ(TRoomTileStates::StateOfCaption(u"设为[维修]"_s), u"维修"_s);

    // An empty answer changes nothing; the cancel item clears the state.
    input.answerNext(QString());
    states().CustomRoomState(true);
    EXPECT_EQ(shown(), u"打扫中"_s);
    states().CancelRoomStatePlus();
    EXPECT_EQ(shown(), QString());
    // Clearing stores NULL and not an empty text.
    EXPECT_TRUE(roomValue(u"0010001"_s, u"F_STATEPLUS"_s).isNull());
}

TEST_F(RoomTileActionsTest, TheReminderTimeIsClearedAndItsDialogNotifiesAlsoWhenCancelled)
{
    store().exec(u"UPDATE T_ROOM SET F_CHECKOUTDATETIME = ? WHERE F_ID = '0010001'"_s,
                 {Clock::currentDateTime()});
    open();
    select(u"101"_s);
    // The dialog is closed as soon as it shows.
    QTimer::singleShot(50, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    // The shop's latest board stamp, or 0 when it has none yet. A higher number afterwards means
    // that a change was announced.
    const QString stamp = u"SELECT COALESCE(MAX(F_STAMP), 0) FROM KIV_BOARDSTAMP WHERE "
                          u"F_SHOPID = '001'"_s;
    const int before = count(stamp);
    states().SetWarningTime();
    // The other stations are told although nothing changed.
    EXPECT_GT(count(stamp), before);
    // The cancelled dialog has left the stored time alone; only the next call removes it.
    EXPECT_FALSE(roomValue(u"0010001"_s, u"F_CHECKOUTDATETIME"_s).isNull());
    states().CancelWarningTime();
    EXPECT_TRUE(roomValue(u"0010001"_s, u"F_CHECKOUTDATETIME"_s).isNull());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(RoomTileActionsTest, HandTagTilesIgnoreTheRoomOnlyItems)
{
    bill(u"001-00000001"_s, QString(), u"00100001"_s);
    line(u"C1"_s, u"001-00000001"_s);
    open(true);
    select(u"001"_s);
    // Remembered to show that calls on a hand-tag tile do not reach a room's row either.
    const QVariant before = roomValue(u"0010001"_s, u"F_STATE"_s);
    boxes.clear();
    states().EndRoomcall();
    states().CancelRemindBill();
    states().StopRemindBill(false);
    states().SetRoomFree();
    states().SetRoomDirty();
    states().CancelTeaBill();
    // Not even the question of ending a call.
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(roomValue(u"0010001"_s, u"F_STATE"_s), before);
}

TEST_F(RoomTileActionsTest, EndingACallAsksFirstAndTeaServedUpdatesTheRooms)
{
    open();
    select(u"101"_s);
    // No ends the call after the question, Yes lets it go on; each call asks exactly once, so the
    // count goes from 1 to 2.
    boxes.answerNext(IDNO);
    states().EndRoomcall();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.lastText(), u"确定取消本房间的呼叫吗?"_s);
    boxes.answerNext(IDYES);
    states().EndRoomcall();
    EXPECT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(board->RefreshTimer()->isActive());
    // Empty entries go and blanks around an entry are cut off: ",01,,02 ," has five parts, of
    // which "01" and "02" remain.
    EXPECT_EQ(TRoomTileStates::RemoveEmptyListItems(u",01,,02 ,"_s), u"01,02"_s);
}

TEST_F(RoomTileActionsTest, DispatchOnARoomWithOneBillOpensTheWindowForThatBill)
{
    // Set before the board opens. The bills give room 102 one bill with a hand tag, room 103 two
    // bills and room 101 none, which are the three cases a dispatch has to tell apart.
    gShopWorkerQueueParameter.IsUseWorkerQueue = true;
    bill(u"001-00000001"_s, u"0010002"_s, u"00100003"_s);
    line(u"C1"_s, u"001-00000001"_s);
    bill(u"001-00000002"_s, u"0010003"_s);
    line(u"C2"_s, u"001-00000002"_s);
    bill(u"001-00000003"_s, u"0010003"_s);
    line(u"C3"_s, u"001-00000003"_s);
    open();
    select(u"102"_s);
    actions().pmFunctionPopup();
    // No dispatch window in the station: the items stay off.
    EXPECT_FALSE(item(u"pmiInputWorker"_s)->isEnabled());
    // From here on the window can be created under its class name. The registration ends with the
    // test.
    TScopedFormRegistration window(u"TDispatchForm"_s,
                                   [](QWidget* o) -> QWidget* { return new RtaFakeDispatch(o); });
    // The popup works out the menu items again, and UpdateButtons does the same for the buttons on
    // the board.
    actions().pmFunctionPopup();
    board->UpdateButtons();
    ASSERT_TRUE(item(u"pmiInputWorker"_s)->isEnabled());
    item(u"pmiInputWorker"_s)->trigger();
    ASSERT_EQ(RtaFakeDispatch::shown.size(), 1);
    const RtaFakeDispatch::Shown one = RtaFakeDispatch::shown[0];
    EXPECT_EQ(one.caption, u"接待单:【001-00000001】"_s);
    EXPECT_EQ(one.receive, u"001-00000001"_s);
    EXPECT_EQ(one.room, u"102"_s);
    // Room and tag are fixed by the bill, so their boxes are filled but locked.
    EXPECT_FALSE(one.roomEnabled);
    EXPECT_FALSE(one.handBrand.isEmpty());
    EXPECT_FALSE(one.handBrandEnabled);
    EXPECT_EQ(one.total, u"总派工数:0"_s);
    EXPECT_TRUE(board->RefreshTimer()->isActive());

    struct Case
    {
        const char16_t* caption;
        // A function and not an item pointer: the sub-items of a room exist only after its menu
        // has popped up, so the item must be looked up that late.
        std::function<void()> open;
        const char16_t* expected;
        const char16_t* receive;
    };
    const Case cases[] = {
        // An empty room, and the new-bill openers on a room with a bill.
        {u"101", [this] { item(u"pmiInputWorker"_s)->trigger(); }, u"新单派工", u""},
        {u"102", [this] { item(u"pmiNewInputWorker"_s)->trigger(); }, u"新单派工", u""},
        {u"102", [this] { board->findChild<QPushButton*>(u"bbtnInputWorker"_s)->click(); },
         u"新单派工", u""},
        // A room with two bills: its sub-item dispatches to its own bill.
        {u"103", [this] { item(u"IptW00100000003"_s)->trigger(); },
         u"接待单:【001-00000003】", u"001-00000003"},
    };
    // The order inside matters: forget the last opening, select the room, build its menu, then
    // open. The check for one entry would fail if an earlier opening were kept.
    for (const Case& c : cases) {
        RtaFakeDispatch::shown.clear();
        select(QString::fromUtf16(c.caption));
        actions().pmFunctionPopup();
        c.open();
        ASSERT_EQ(RtaFakeDispatch::shown.size(), 1) << QString::fromUtf16(c.caption).toStdString();
        const RtaFakeDispatch::Shown& s = RtaFakeDispatch::shown[0];
        EXPECT_EQ(s.caption, QString::fromUtf16(c.expected));
        EXPECT_EQ(s.receive, QString::fromUtf16(c.receive));
        // The room can be changed only for a new bill, that is, when no bill number was passed.
        EXPECT_EQ(s.roomEnabled, QString::fromUtf16(c.receive).isEmpty());
        EXPECT_EQ(s.room, QString::fromUtf16(c.caption));
    }
    // The room menu item of a room with two bills opens nothing itself.
    RtaFakeDispatch::shown.clear();
    // Room 103 is still selected from the last case, with its two sub-items in place.
    item(u"pmiInputWorker"_s)->trigger();
    EXPECT_TRUE(RtaFakeDispatch::shown.isEmpty());
}

TEST_F(RoomTileActionsTest, ADroppedTechnicianMustWaitAndGetsALineInANewBill)
{
    gSystemParameter.DefaultGoodsId = u"0003"_s;
    // The bill is stored with the cashier's header checks: a hand tag's bill has no room.
    gShopWorkerQueueParameter.IsAllowSetRoomNull = true;
    // The shared workers and a queue of one headship.
    CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
    // Turns the archive number into the job number, which is what a dropped technician is named
    // by. The shared worker table filled above has to be there first.
    const QString first = FindWorkerIDByArchivesID(u"001-0001"_s);
    const QString third = FindWorkerIDByArchivesID(u"001-0003"_s);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(third.isEmpty());
    open(true);
    TClientDataSet queue;
    queue.AddFieldDef(u"F_HEADSHIPID"_s, ftString, 10);
    queue.AddFieldDef(u"F_WORKERID"_s, ftString, 20);
    queue.AddFieldDef(u"F_WORKERSTATE"_s, ftString, 2);
    queue.CreateDataSet();
    queue.AppendRecord({OleVariant(u"01"_s), OleVariant(u"001-0001"_s), OleVariant(u"1"_s)});
    queue.AppendRecord({OleVariant(u"01"_s), OleVariant(u"001-0003"_s), OleVariant(u"3"_s)});
    // Done after open(), so that the queue loaded with the board does not replace the test's own.
    // In it 001-0001 has state 1 and may be dispatched, while 001-0003 has state 3 and may not.
    board->Logic().cdsVWorkerQueueTmp.SetData(queue.Data());
    const QString bills =
        u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_HANDBRANDID = '00100002'"_s;

    select(u"002"_s);
    // The dropped text ends in '*', which must be taken off before the lookup; the message below
    // shows the number without it.
    dispatch().WorkerDropped(third + u'*', u"01"_s, false);
    EXPECT_EQ(boxes.lastText(), third + u"为挂牌状态, 您不能对该员工进行操作"_s);
    EXPECT_EQ(count(bills), 0);

    // The last argument says that the guest asked for this technician; it comes back as F_ISNAMED
    // = 1 in the row checked below.
    dispatch().WorkerDropped(first + u'*', u"01"_s, true);
    ASSERT_EQ(count(bills), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME c JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
                    u"WHERE r.F_HANDBRANDID = '00100002'"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = "
                    u"w.F_CONSUMEID JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID WHERE "
                    u"r.F_HANDBRANDID = '00100002' AND w.F_WORKERID = '001-0001' AND "
                    u"w.F_HEADSHIPID = '01' AND w.F_ISNAMED = 1"_s),
              1);
    EXPECT_TRUE(board->RefreshTimer()->isActive());
    // The refusal names the state: 3 gave "挂牌" above, 2 gives "上钟".
    EXPECT_EQ(TRoomTileDispatch::NotWaitingText(u"12"_s, 2), u"12为上钟状态, 您不能对该员工进行操作"_s);
}

// With the classic cashier in the program a dropped technician's bill is the classic
// cashier's, whichever checkout the shop uses: the room's item at the cashier's price with the
// technician, and the room's minimum made up in the same save; the unseen window goes again.
TEST_F(RoomTileActionsTest, ADroppedTechnicianIsBilledByTheClassicCashierWithTheRoomsMinimum)
{
    store().exec(u"UPDATE T_ROOM SET F_ISLEAST = 1, F_LEAST = ? WHERE F_ID = '0010005'"_s,
                 {money("200")});
    // The download reads the parameters too: the test's own come after it.
    GetLocalData({}, dir.path());
    gShopWorkerQueueParameter.EnableNewCheckout = true;
    gShopWorkerQueueParameter.EnableOptimizationDraw = true;
    gSystemParameter.DefaultGoodsId = u"0001"_s;
    gShopWorkerQueueParameter.RoomIsLeast = true;
    gShopWorkerQueueParameter.RoomLeastGoodsID = u"0037"_s;
    gShopWorkerQueueParameter.IsAllowSetHandBrandNull = true;
    gShopWorkerQueueParameter.IsNullConsumeWorker = true;
    const TScopedClassicCashier installedCashier;
    const QString worker = FindWorkerIDByArchivesID(u"001-0003"_s);
    ASSERT_FALSE(worker.isEmpty());
    open();
    TClientDataSet queue;
    queue.AddFieldDef(u"F_HEADSHIPID"_s, ftString, 10);
    queue.AddFieldDef(u"F_WORKERID"_s, ftString, 20);
    queue.AddFieldDef(u"F_WORKERSTATE"_s, ftString, 2);
    queue.CreateDataSet();
    queue.AppendRecord({OleVariant(u"01"_s), OleVariant(u"001-0003"_s), OleVariant(u"1"_s)});
    board->Logic().cdsVWorkerQueueTmp.SetData(queue.Data());

    select(u"105"_s);
    dispatch().WorkerDropped(worker + u'*', u"01"_s, false);
    QStringList lines;
    // Reads the open bill of the room line by line, each with the number of its rows for the
    // dropped technician.
    QSqlQuery q = store().exec(
        u"SELECT c.F_GOODSID, c.F_PRICE, c.F_GATHERINGSUM, "
        u"(SELECT COUNT(*) FROM T_CONSUMEWORKER w WHERE w.F_CONSUMEID = c.F_ID AND "
        u"w.F_WORKERID = '001-0003') FROM T_CONSUME c JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
        u"WHERE r.F_ROOMID = '0010005' AND r.F_CHECKOUTID IS NULL ORDER BY c.F_GOODSID"_s);
    while (q.next())
        lines << u"%1 %2 %3 %4"_s.arg(
            q.value(0).toString(), store().driver().readMoney(q.value(1))->toString(),
            store().driver().readMoney(q.value(2))->toString(), q.value(3).toString());
    // Added to the failure text: when the save was refused, the messages shown tell why.
    QStringList shown;
    for (const auto& b : boxes.shown())
        shown << b.text;
    // The item costs 98 and the room's minimum is 200, so the second line makes up 200 - 98 = 102.
    // It has no technician, hence its last 0.
    EXPECT_EQ(lines, (QStringList{u"0001 98 98 1"_s, u"0037 102 102 0"_s}))
        << shown.join(u" / "_s).toStdString();
    EXPECT_TRUE(checkout.Requests.isEmpty());
    // Holds when the window is gone and also when it was only kept hidden.
    EXPECT_FALSE(TCashForm::Instance() && TCashForm::Instance()->isVisible());
    EXPECT_TRUE(board->RefreshTimer()->isActive());
}

TEST_F(RoomTileActionsTest, TheSatisfactionCardNeedsItsParameterLinesAndATechnician)
{
    open();
    gShopWorkerQueueParameter.IsUseSatisfyCard = 0;
    dispatch().PrintSatisfyCard(u"1*"_s);
    EXPECT_EQ(boxes.lastText(), u"您未启用满意卡参数！"_s);
    gShopWorkerQueueParameter.IsUseSatisfyCard = 1;
    // A closed dataset stands for having no lines; it must end in the message and not in an error.
    board->Logic().cdsVConsumeState.Close();
    dispatch().PrintSatisfyCard(u"1*"_s);
    EXPECT_EQ(boxes.lastText(), u"当前没有消费数据，无法进行打印！"_s);

    // The card window lists the lines by job number: it gets 1001, not the archive number.
    struct CardWindow : QDialog, IBoardSatisfyCardPrinter
    {
        using QDialog::QDialog;
        void SetPrintData(const QString& aWorkerID, const OleVariant&) override
        {
            given() = aWorkerID;
        }
        int exec() override { return Rejected; }
        // A class inside a function cannot have static data members, so the value sits in a static
        // variable of this method. It outlives the window, which the caller may delete after
        // exec().
        static QString& given()
        {
            static QString worker;
            return worker;
        }
    };
    TScopedFormRegistration window(u"TPrintSatisfyCardForm"_s,
                                   [](QWidget* aOwner) { return new CardWindow(aOwner); });
    TClientDataSet& lines = board->Logic().cdsVConsumeState;
    // The dataset has to be closed before its fields are replaced; the single column left is the
    // job number the card looks for.
    lines.Close();
    lines.FieldDefs().clear();
    lines.AddFieldDef(u"F_ShowWORKERID"_s, ftWideString, 10);
    lines.CreateDataSet();
    lines.AppendRecord({OleVariant(u"1001"_s)});
    // Makes sure the two numbers differ, as the last check could not tell them apart otherwise.
    ASSERT_NE(GetArchivesIDByWorkerID(u"1001"_s), u"1001"_s);
    dispatch().PrintSatisfyCard(u"1001*"_s);
    EXPECT_EQ(CardWindow::given(), u"1001"_s);
}

} // namespace

#include "RoomTileActionsTest.moc"

// Follows a bill and then a new bill through the classic cashier when EnableNewCheckout is off.
// The fixture in the unnamed namespace can still be used here, as it belongs to the same
// translation unit.
TEST_F(RoomTileActionsTest, WithoutTheNewCheckoutTheBoardOpensBillsInTheClassicCashier)
{
    gShopWorkerQueueParameter.EnableNewCheckout = false;
    const TScopedFormRegistration cashier = TScopedFormRegistration::Of<TCashForm>(u"TCashForm"_s);
    // The classic cashier's entry, as the station installs it.
    TClassicCashierGateway::SetBillWindowFactory([]() -> IClassicCashierBill* {
        // Ensure gives back the window that already exists or makes one, so the test does not own
        // it and asks for it through TCashForm::Instance().
        return qobject_cast<TCashForm*>(TFormRegistry::Ensure<TCashForm>(nullptr));
    });
    // Takes the factory out again when the test ends, also after a failed assertion, so that later
    // tests do not find a classic cashier.
    const auto noCashier = qScopeGuard([] { TClassicCashierGateway::SetBillWindowFactory({}); });
    bill(u"001-00000001"_s, u"0010002"_s);
    open();
    select(u"102"_s);
    actions().bbtnEditClick();
    QPointer<TCashForm> cash = TCashForm::Instance();
    ASSERT_TRUE(cash);
    EXPECT_TRUE(cash->isVisible());
    EXPECT_EQ(cash->ReceiveID(), u"001-00000001"_s);
    EXPECT_FALSE(CashProForm);
    // A free room starts a new bill on it in the same window.
    select(u"101"_s);
    actions().pmiNewClick();
    // The same object as before: the window is used again and no second one is made.
    ASSERT_EQ(TCashForm::Instance(), cash.data());
    EXPECT_EQ(CdsDSSM->cdsReceive->FieldByName(u"F_ROOMID"_s)->AsString(), u"0010001"_s);
    // A bill not yet saved has "新增" in place of a number.
    EXPECT_EQ(CdsDSSM->cdsReceive->FieldByName(u"F_ID"_s)->AsString(), u"新增"_s);
    EXPECT_TRUE(cash->isVisible());
    EXPECT_TRUE(board->RefreshTimer()->isActive());
}
