#include "RoomState/RoomStateWithFilterFrm.h"
#include "RoomState/RoomTileActions.h"

#include "CashPro/CashProFrm.h"
#include "CashPro/CheckoutGateway.h"
#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "Currency.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "TileList.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/FloorRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/RoomRuleClient.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

bool rtaWait(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QTest::qWait(5);
    return done();
}

// A window of another part of the station, as the registry creates it: it records what
// the board set on it.
class RtaFakeWindow : public QWidget
{
    Q_OBJECT
public:
    explicit RtaFakeWindow(QWidget* parent = nullptr) : QWidget(parent)
    {
        auto* room = new QLineEdit(this);
        room->setObjectName(u"edtRoom"_s);
        auto* tag = new QLineEdit(this);
        tag->setObjectName(u"edtHandBrand"_s);
        ++created;
    }
    Q_INVOKABLE void bbtnSearchClick() { ++searches; }
    static inline int created = 0;
    static inline int searches = 0;
};

// The board over the demo shop with the tile actions, in a station folder of its own.
class RoomTileActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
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
    }
    void TearDown() override
    {
        delete CashProForm;
        delete board.data();
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }

    Store& store() { return server.server().store(); }
    QVariant money(const char* amount)
    {
        return store().driver().moneyValue(*Currency::parse(QString::fromLatin1(amount)));
    }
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
    void reload()
    {
        TRoomRuleClient rooms;
        rooms.AsyncNotifyGenerateRoom(u"001"_s);
        board->RefreshRoomState();
        ASSERT_TRUE(rtaWait([this] { return !board->IsRunningTask(); }));
    }
    TRoomStateWithFilterForm* open(bool aHandBrands = false)
    {
        board = new TRoomStateWithFilterForm();
        board->resize(1000, 620);
        board->show();
        EXPECT_TRUE(rtaWait([this] { return loaded(); }));
        // Every state shows, the rooms in use too.
        for (const QString& name : {u"dtsNoConsume"_s, u"dtsUsing"_s})
            board->findChild<QToolButton*>(name)->setChecked(true);
        reload();
        if (aHandBrands) {
            board->findChild<QRadioButton*>(u"rbHandBrand"_s)->setChecked(true);
            EXPECT_TRUE(rtaWait([this] {
                return loaded() && board->TileData(0) && board->TileData(0)->IsHandBrand;
            }));
        }
        return board;
    }
    bool loaded() const { return board && !board->IsRunningTask() && board->TileCount() > 0; }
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
    QAction* item(const QString& name) { return actions().Item(name); }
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
    QPointer<TRoomStateWithFilterForm> board;
};

TEST_F(RoomTileActionsTest, TheMenuHasItsItemsInOrderAndOnlyBuiltActionsAreOn)
{
    open();
    select(u"101"_s);
    QMenu* menu = actions().pmFunction();
    QStringList captions;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            captions << a->text();
    EXPECT_EQ(captions.mid(0, 7),
              (QStringList{u"开单/消费"_s, u"开新单"_s, u"快速开单"_s, u"免费项目"_s,
                           u"换房/团体/备忘"_s, u"预定房间"_s, u"录入理疗"_s}));
    EXPECT_EQ(captions.last(), u"客人位置浏览"_s);
    TScopedFormRegistration browser(u"TReceiveBrowseForm"_s,
                                    [](QWidget* o) -> QWidget* { return new RtaFakeWindow(o); });
    actions().pmFunctionPopup();
    struct Case
    {
        const char16_t* name;
        bool enabled;
        bool visible;
    };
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
        if (QString::fromUtf16(c.name) != u"pmiClientBrowse"_s) {
            EXPECT_EQ(a->isEnabled(), c.enabled) << QString::fromUtf16(c.name).toStdString();
        }
        EXPECT_EQ(a->isVisible(), c.visible) << QString::fromUtf16(c.name).toStdString();
    }
    EXPECT_EQ(item(u"pmmiTurnReceive"_s)->text(), u"房间转单"_s);
    EXPECT_EQ(item(u"pmmiDisconnectReceive"_s)->text(), u"房间拆单"_s);
    EXPECT_EQ(menu->property("Tag").toInt(), 1);
    EXPECT_FALSE(actions().IsBusy);
}

TEST_F(RoomTileActionsTest, ARoomWithoutABillOpensANewBillForIt)
{
    open();
    select(u"101"_s);
    actions().bbtnEditClick();
    ASSERT_TRUE(CashProForm);
    EXPECT_TRUE(CashProForm->isVisible());
    EXPECT_EQ(CashProForm->Logic().cdsReceive.FieldByName(u"F_ROOMID"_s)->AsString(),
              u"0010001"_s);
    EXPECT_TRUE(board->RefreshTimer()->isActive());
}

TEST_F(RoomTileActionsTest, ARoomWithOneBillOpensThatBill)
{
    bill(u"001-00000001"_s, u"0010002"_s);
    open();
    select(u"102"_s);
    actions().bbtnEditClick();
    ASSERT_TRUE(CashProForm);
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
    EXPECT_EQ(checkout.Requests[0].ID, u"0010003"_s);
    EXPECT_EQ(checkout.Requests[0].Type, 1);

    // The next opening on a room with one bill clears the sub-items and the names.
    select(u"101"_s);
    actions().pmFunctionPopup();
    EXPECT_FALSE(item(u"pmiEdit"_s)->menu());
    EXPECT_FALSE(item(u"Cons00100000001"_s));
    EXPECT_TRUE(actions().Dictionary.isEmpty());
}

TEST_F(RoomTileActionsTest, ACancelledReceptionDialogClosesTheNewBill)
{
    open();
    select(u"101"_s);
    CashProForm = new TCashProForm();
    CashProForm->setProperty("FIsShowForm", false);
    actions().pmiNewClick();
    EXPECT_FALSE(CashProForm->isVisible());
    CashProForm->setProperty("FIsShowForm", true);
    actions().pmiNewClick();
    EXPECT_TRUE(CashProForm->isVisible());
}

TEST_F(RoomTileActionsTest, ANewBillIsRefusedForAHandTagTheServerRefuses)
{
    bill(u"001-00000001"_s, QString(), u"00100001"_s);
    open(true);
    select(u"001"_s);
    actions().pmFunctionPopup();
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
    ASSERT_TRUE(timer->isActive());
    // No bill: nothing opens, the timer still runs again.
    actions().pmmiGratistConsumeEditClick();
    EXPECT_TRUE(timer->isActive());
    actions().pmmiModifyReceiveClick();
    EXPECT_EQ(boxes.lastText(), u"请选择一个有接待信息的房间/手牌进行操作！"_s);
    EXPECT_TRUE(timer->isActive());
    server.stop();
    EXPECT_ANY_THROW(actions().bbtnEditClick());
    EXPECT_TRUE(timer->isActive());
    EXPECT_ANY_THROW(actions().pmmiModifyReceiveClick());
    EXPECT_TRUE(timer->isActive());
    server.restart();
}

TEST_F(RoomTileActionsTest, AnotherShopRefusesTheActionsButTheBrowsersOpen)
{
    open();
    board->findChild<QComboBox*>(u"cbShop"_s)->setEditText(u"002"_s);
    ASSERT_TRUE(rtaWait([this] { return !board->IsRunningTask(); }));
    ASSERT_EQ(board->ThisShopID(), u"002"_s);
    board->TileList()->setCurrentIndex(0);
    boxes.clear();
    actions().bbtnEditClick();
    actions().pmiNewClick();
    actions().CheckoutFromBoard(QString());
    EXPECT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(boxes.lastText(), u"您不能对其它店数据进行操作!"_s);
    EXPECT_FALSE(CashProForm);
    EXPECT_TRUE(checkout.Requests.isEmpty());
    TScopedFormRegistration browser(u"TReceiveBrowseForm"_s,
                                    [](QWidget* o) -> QWidget* { return new RtaFakeWindow(o); });
    TScopedFormRegistration member(u"TClientEdiTForm"_s,
                                   [](QWidget* o) -> QWidget* { return new RtaFakeWindow(o); });
    actions().pmiReceiveBrowseClick();
    actions().pmiClientBrowseClick();
    EXPECT_EQ(RtaFakeWindow::created, 2);
    EXPECT_EQ(RtaFakeWindow::searches, 1);
}

TEST_F(RoomTileActionsTest, TheGroupQuestionChoosesTheGroupOrTheRoom)
{
    bill(u"001-00000001"_s, u"0010004"_s, QString(), u"J9"_s);
    line(u"C1"_s, u"001-00000001"_s);
    open();
    select(u"104"_s);
    ASSERT_GE(board->TileList()->currentIndex(), 0);
    ASSERT_EQ(board->TileData(board->TileList()->currentIndex())->JoinID, u"J9"_s);
    boxes.answerNext(IDYES);
    actions().bbtnCheckOutClick();
    boxes.answerNext(IDNO);
    actions().bbtnCheckOutClick();
    ASSERT_EQ(checkout.Requests.size(), 2);
    EXPECT_EQ(checkout.Requests[0].ID, u"J9"_s);
    EXPECT_EQ(checkout.Requests[0].Type, 3);
    EXPECT_EQ(checkout.Requests[1].ID, u"0010004"_s);
    EXPECT_EQ(checkout.Requests[1].Type, 1);
    const RecordingMessageBox::Shown& asked = boxes.shown().first();
    EXPECT_EQ(asked.text, u"该房间/手牌包含团体号, \r\n要并单结账吗?"_s);
    EXPECT_EQ(asked.caption, u"询问"_s);
    EXPECT_EQ(asked.flags & MB::DEFMASK, MB::DEFBUTTON2);

    // The classic road always checks the room out alone.
    gShopWorkerQueueParameter.EnableNewCheckout = false;
    actions().bbtnCheckOutClick();
    ASSERT_EQ(checkout.Requests.size(), 3);
    EXPECT_EQ(checkout.Requests[2].Road, TCheckoutRequest::TRoad::Classic);
    EXPECT_EQ(checkout.Requests[2].Type, 1);
    EXPECT_EQ(checkout.Requests[2].ID, u"0010004"_s);
    actions().btnOpenCheckoutClick();
    EXPECT_EQ(checkout.Requests[3].Type, 0);
    EXPECT_TRUE(checkout.Requests[3].IsElectron);
    EXPECT_TRUE(checkout.Requests[3].ID.isEmpty());
}

TEST_F(RoomTileActionsTest, ASwipedHandTagIsCheckedOutAndSlowDigitsAreNoSwipe)
{
    bill(u"001-00000001"_s, QString(), u"00100001"_s);
    open(true);
    select(u"003"_s);
    qint64 now = 1000;
    actions().Keys.SetTickSource([&now] { return now; });
    type(u"00100000001"_s, now, 30);
    ASSERT_EQ(checkout.Requests.size(), 1);
    EXPECT_EQ(checkout.Requests[0].ID, u"00100001"_s);
    EXPECT_EQ(checkout.Requests[0].Type, 2);
    // Typed by a person: no card; a hand-tag board does nothing without one.
    type(u"00100000001"_s, now, 200);
    EXPECT_EQ(checkout.Requests.size(), 1);
    // A room board checks the selected room out.
    board->findChild<QRadioButton*>(u"rbRoom"_s)->setChecked(true);
    // The board loads again only a second after the last key.
    QTest::qWait(1100);
    board->RefreshRoomState();
    ASSERT_TRUE(rtaWait([this] { return loaded() && !board->TileData(0)->IsHandBrand; }));
    select(u"105"_s);
    type(u"123"_s, now, 200);
    ASSERT_EQ(checkout.Requests.size(), 2);
    EXPECT_EQ(checkout.Requests[1].ID, u"0010005"_s);
    EXPECT_EQ(checkout.Requests[1].Type, 1);
}

TEST_F(RoomTileActionsTest, AFullWidthPlusOpensABill)
{
    open();
    select(u"101"_s);
    actions().lvRoomKeyPress(QChar(0xFF0B));
    ASSERT_TRUE(CashProForm);
    EXPECT_TRUE(CashProForm->isVisible());
}

TEST_F(RoomTileActionsTest, AHandTagWithoutABillShowsItsLastCheckout)
{
    const QDateTime twoHoursAgo = Clock::currentDateTime().addSecs(-7200);
    store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID) VALUES ('K1', ?, '001')"_s,
                 {twoHoursAgo});
    bill(u"001-00000009"_s, QString(), u"00100002"_s);
    store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K1' WHERE F_ID = '001-00000009'"_s);
    open(true);
    select(u"002"_s);
    qint64 now = 1000;
    actions().Keys.SetTickSource([&now] { return now; });
    type(u"00100000002"_s, now, 30);
    EXPECT_TRUE(checkout.Requests.isEmpty());
    EXPECT_EQ(boxes.lastText(), u"【手牌:002】没有接待信息！\r最近结账时间:"_s +
                                    twoHoursAgo.toString(u"MM/dd HH:mm"_s));
    EXPECT_EQ(TRoomTileActions::NoBillText(u"7"_s, u"2026-03-04 05:06:07"_s),
              u"【手牌:7】没有接待信息！\r最近结账时间:03/04 05:06"_s);
}

TEST_F(RoomTileActionsTest, ARightPressOnATileWithABillMarksAGroupingDrag)
{
    bill(u"001-00000001"_s, u"0010002"_s, QString(), u"J5"_s);
    line(u"C1"_s, u"001-00000001"_s);
    open();
    board->activateWindow();
    if (!QTest::qWaitForWindowActive(board))
        GTEST_SKIP() << "the platform gives no active window";
    select(u"102"_s);
    const int index = board->TileList()->currentIndex();
    actions().lvRoomMouseDown(Qt::RightButton, index);
    EXPECT_TRUE(actions().IsJoin);
    EXPECT_EQ(actions().FFromShowID, u"102"_s);
    EXPECT_TRUE(board->IsDraging());
    select(u"101"_s);
    actions().lvRoomMouseDown(Qt::LeftButton, board->TileList()->currentIndex());
    EXPECT_TRUE(actions().IsJoin); // a tile without a bill starts nothing
    // Right after the menu opened the press only closes it.
    actions().pmFunctionPopup();
    select(u"102"_s);
    actions().lvRoomMouseDown(Qt::LeftButton, index);
    EXPECT_TRUE(actions().IsJoin);
    EXPECT_EQ(actions().pmFunction()->property("Tag").toInt(), 0);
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
    menu->popup(board->mapToGlobal(QPoint(200, 60)));
    QTest::qWait(20);
    saveScreenshot(*menu, u"RoomTileMenu"_s);
    menu->hide();
}

} // namespace

#include "RoomTileActionsTest.moc"
