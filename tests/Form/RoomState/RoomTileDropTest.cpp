/*
 * Tests what happens when a tile of the room board is dropped on another: a transfer, a grouping,
 * a split, a change of room or hand tag, or a refusal. The fixture runs a real board on a test
 * server, while message boxes are answered from a queue and the windows are mostly replaced by a
 * dialog that records what it was given. A test adds bills, opens the board, presses on one tile
 * and drops on another, then reads the recorded boxes and windows or the database. Bills must be
 * inserted before open() or reload(), which make the board fetch them.
 */
#include "RoomState/RoomTileDrop.h"
#include "BoardWindowsGateway.h"
#include "RoomState/RoomStateWithFilterFrm.h"
#include "RoomState/RoomTileActions.h"

#include "Receive/DisconnectReceiveFrm.h"
#include "Receive/GroupFrm.h"
#include "Receive/ReceiveChangeFrm.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "Currency.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "MessageBox.h"
#include "MsgFrm.h"
#include "ParameterRecord.h"
#include "TileList.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/FloorRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/RoomRuleClient.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Keeps the event loop running in 5 ms steps until done() holds or the time is up. done() is asked
// once more at the end, so it may run again after it was true and should have no side effects.
bool rdtWait(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QTest::qWait(5);
    return done();
}

// The transfer, split and grouping windows as the registry creates them for the board: they
// take every preset the board sets and record it when they are shown.
class RdtFakeDialog : public QDialog,
                      public IBoardTransferWindow,
                      public IBoardSplitWindow,
                      public IBoardGroupingWindow
{
    Q_OBJECT
    Q_PROPERTY(int ReceiveChangeModal MEMBER ReceiveChangeModal)
    Q_PROPERTY(QString HandBrandAndRoomId MEMBER HandBrandAndRoomId)
    Q_PROPERTY(int LookupKind MEMBER LookupKind)
public:
    // The two edit boxes carry the object names under which the setters, the exit recorder and
    // exec() find them again with findChild(); a renamed box would give a null pointer there.
    explicit RdtFakeDialog(const QString& aClass, QWidget* parent) : QDialog(parent), Class(aClass)
    {
        for (const char16_t* n : {u"edtInId", u"edtToId"}) {
            auto* box = new QLineEdit(this);
            box->setObjectName(QString::fromUtf16(n));
        }
    }
    // Records the box's text at the moment of the call, so the entry keeps what the box held even
    // if it is changed later.
    void edtInIdExit() override
    {
        Calls << u"edtInIdExit:"_s + findChild<QLineEdit*>(u"edtInId"_s)->text();
    }
    // The source goes into edtToId and the target into edtInId; the box names read the other way
    // round.
    void SetSourceBox(const QString& aText) override
    {
        findChild<QLineEdit*>(u"edtToId"_s)->setText(aText);
    }
    void SetTargetBox(const QString& aText) override
    {
        findChild<QLineEdit*>(u"edtInId"_s)->setText(aText);
    }
    void SetNewReceiveTarget(const QString& aRoomID, const QString& aHandBrandID) override
    {
        Calls << u"SetNewReceiveTarget:"_s + aRoomID + u'/' + aHandBrandID;
    }
    void AddReceive(const QString& aID, int aModel) override
    {
        Calls << u"AddReceive:"_s + aID + u'/' + QString::number(aModel);
    }
    void CreateNewJoinID(const QString& aID, int aModel) override
    {
        Calls << u"CreateNewJoinID:"_s + aID + u'/' + QString::number(aModel);
    }
    // Takes a snapshot in place of running a modal loop and returns Rejected at once, so the
    // caller goes on as after a cancelled window. Whatever the board sets must be set before this
    // call to be recorded.
    int exec() override
    {
        Shown s;
        s.cls = Class;
        s.title = windowTitle();
        s.modal = ReceiveChangeModal;
        s.lookup = LookupKind;
        s.value = HandBrandAndRoomId;
        s.source = findChild<QLineEdit*>(u"edtToId"_s)->text();
        s.target = findChild<QLineEdit*>(u"edtInId"_s)->text();
        s.calls = Calls;
        shown << s;
        return QDialog::Rejected;
    }
    struct Shown
    {
        QString cls, title;
        int modal = -1;
        int lookup = -1;
        QString value, source, target;
        QStringList calls;
    };
    // Static, because the snapshots are read when the dialog that made them may be gone; SetUp()
    // empties the list so that no test sees the windows of another.
    static inline QList<Shown> shown;

    QString Class;
    int ReceiveChangeModal = -1;
    QString HandBrandAndRoomId;
    int LookupKind = -1;
    QStringList Calls;
};

// The demo shop's board with the drop and its dialogs; bills are added by the tests.
class RoomTileDropTest : public ::testing::Test
{
protected:
    // The pool is installed before the lookups that fill cdsFloor and cdsHandBrand from the
    // server. The two parameter records are saved before they are changed, so that TearDown() can
    // put them back.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // Every position holds a 6, so the rights tested here are granted until a test writes 0 at
        // their position.
        gPopedomValue = QString(400, u'6');
        gShopWorkerQueueParameter.EnableOptimizationDraw = true;
        gShopWorkerQueueParameter.EnableNewCheckout = true;
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsFloor->SetData(TFloorRuleClient().GetByShopID(u"001"_s));
        CdsDSSM->cdsHandBrand->SetData(THandBrandRuleClient().GetByShopIDForSearch(QString()));
        RdtFakeDialog::shown.clear();
    }
    // The board goes first, while the registrations, the data modules and the server pool it works
    // with still exist; the pool goes last. A test that never opened the board has a null pointer
    // here, which delete accepts. programFolder holds a lambda with this fixture's address and so
    // must be emptied too.
    void TearDown() override
    {
        delete board.data();
        registrations.clear();
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    // The four windows of the drop, as recorders of what the board hands them.
    void registerFakes()
    {
        for (const auto& [cls, kind] :
             {std::pair{u"TReceiveChangeForm"_s, TBoardWindow::ReceiveChange},
              std::pair{u"TDisconnectReceiveForm"_s, TBoardWindow::DisconnectReceive},
              std::pair{u"TGroupForm"_s, TBoardWindow::Group},
              std::pair{u"TCombinationReceiveForm"_s, TBoardWindow::CombinationReceive}})
            registrations.push_back(std::make_unique<TScopedBoardWindow>(
                kind, [cls, kind](QWidget* o, const TBoardWindowPreset& p) -> QWidget* {
                    auto* w = new RdtFakeDialog(cls, o);
                    // A negative mode means there is no preset, and the fields keep their
                    // defaults. Otherwise the conditional picks the field to assign:
                    // ReceiveChangeModal for the transfer, LookupKind for the other three.
                    if (p.Mode >= 0) {
                        (kind == TBoardWindow::ReceiveChange ? w->ReceiveChangeModal
                                                             : w->LookupKind) = p.Mode;
                        w->HandBrandAndRoomId = p.Tile;
                    }
                    return w;
                }));
    }
    Store& store() { return server.server().store(); }
    QVariant money(const char* amount)
    {
        return store().driver().moneyValue(*Currency::parse(QString::fromLatin1(amount)));
    }
    // The bill is dated ten minutes back. A room or tag left empty is stored as NULL, not as an
    // empty string, so the bill belongs to no such tile.
    void bill(const QString& id, const QString& room, const QString& tag = QString())
    {
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, "
                     u"F_DATETIME, F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD) "
                     u"VALUES (?, '001', ?, ?, ?, 2, ?, 'admin', 0)"_s,
                     {id, room.isEmpty() ? QVariant() : QVariant(room),
                      tag.isEmpty() ? QVariant() : QVariant(tag),
                      Clock::currentDateTime().addSecs(-600), money("0")});
    }
    // One line of goods on the bill: 1 at 168 makes the sum of 168. It starts about five minutes
    // after the bill, so it does not precede it.
    void line(const QString& id, const QString& receive)
    {
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
                     u"F_AMOUNT, F_PRICE, F_GATHERINGSUM, F_USERID) "
                     u"VALUES (?, ?, '0003', ?, ?, ?, ?, 'admin')"_s,
                     {id, receive, Clock::currentDateTime().addSecs(-300), money("1"),
                      money("168"), money("168")});
    }
    // Shows the board and waits for two loads: the one it starts by itself and the refresh asked
    // for after the server has been told to generate the rooms. ASSERT macros return from the
    // function they stand in, which is why this and the other helpers that use them return void.
    void open(bool aHandBrands = false)
    {
        board = new TRoomStateWithFilterForm();
        board->resize(1000, 620);
        board->show();
        ASSERT_TRUE(rdtWait([this] { return loaded(); }));
        for (const QString& name : {u"dtsNoConsume"_s, u"dtsUsing"_s})
            board->findChild<QToolButton*>(name)->setChecked(true);
        TRoomRuleClient().AsyncNotifyGenerateRoom(u"001"_s);
        board->RefreshRoomState();
        ASSERT_TRUE(rdtWait([this] { return !board->IsRunningTask(); }));
        if (aHandBrands) {
            board->findChild<QRadioButton*>(u"rbHandBrand"_s)->setChecked(true);
            // loaded() alone could hold at once with the room tiles still there, so the wait looks
            // at the first tile for the switch to hand tags.
            ASSERT_TRUE(rdtWait([this] {
                return loaded() && board->TileData(0) && board->TileData(0)->IsHandBrand;
            }));
        }
        drop = board->findChild<TRoomTileDrop*>();
        ASSERT_TRUE(drop);
        // A drag starts only in the active window.
        board->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(board));
    }
    // The board shows the bills as the server has them now.
    void reload()
    {
        // A refresh already under way may have read the old bills, so it is let finish before the
        // new one is asked for.
        ASSERT_TRUE(rdtWait([this] { return !board->IsRunningTask(); }));
        TRoomRuleClient().AsyncNotifyGenerateRoom(u"001"_s);
        board->RefreshRoomState();
        ASSERT_TRUE(rdtWait([this] { return !board->IsRunningTask(); }));
    }
    bool loaded() const { return board && !board->IsRunningTask() && board->TileCount() > 0; }
    // Finds a tile by its caption, such as 101, not by its room id, such as 0010001; gives -1 if
    // the board has none.
    int indexOf(const QString& caption) const
    {
        for (int i = 0; i < board->TileCount(); ++i)
            if (board->TileData(i)->Caption == caption)
                return i;
        return -1;
    }
    TRoomTileActions& actions() { return board->TileActions(); }
    // A drag from one tile let go on another, with the button that started it.
    void dragAndDrop(const QString& from, const QString& to,
                     Qt::MouseButton button = Qt::LeftButton)
    {
        const int f = indexOf(from);
        ASSERT_GE(f, 0) << from.toStdString();
        board->TileList()->setCurrentIndex(f);
        // Press and drop go straight to the handlers, with no mouse events between them. The press
        // alone must set the drag state, so a refusal seen by a test comes from the drop.
        actions().lvRoomMouseDown(button, f);
        ASSERT_TRUE(board->IsDraging()) << from.toStdString();
        drop->lvRoomDragDrop(indexOf(to));
    }
    QString roomOf(const QString& bill)
    {
        QSqlQuery q = store().exec(u"SELECT F_ROOMID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill});
        return q.next() ? q.value(0).toString() : QString();
    }
    // A query without a row gives -1, which cannot be confused with a real count of 0.
    int count(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toInt() : -1;
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox boxes;
    RecordingMsgForm errors;
    std::vector<std::unique_ptr<TScopedBoardWindow>> registrations;
    QPointer<TRoomStateWithFilterForm> board;
    TRoomTileDrop* drop = nullptr;
};

TEST_F(RoomTileDropTest, WithoutTheirWindowsTheItemsAndTheGroupButtonStayOff)
{
    open();
    // The items are switched on or off as the menu is about to show, so the signal is sent by hand
    // before each look.
    emit actions().pmFunction()->aboutToShow();
    EXPECT_FALSE(actions().Item(u"pmmiTurnReceive"_s)->isEnabled());
    EXPECT_FALSE(actions().Item(u"pmmiDisconnectReceive"_s)->isEnabled());
    EXPECT_FALSE(board->findChild<QPushButton*>(u"btnGroup"_s)->isEnabled());
    registerFakes();
    // Rights are numbered from 1 and the string from 0, so right 161, the transfer, is at index
    // 160.
    gPopedomValue[161 - 1] = u'0';
    emit actions().pmFunction()->aboutToShow();
    EXPECT_FALSE(actions().Item(u"pmmiTurnReceive"_s)->isEnabled()); // no right
    EXPECT_TRUE(actions().Item(u"pmmiDisconnectReceive"_s)->isEnabled());
    EXPECT_TRUE(board->findChild<QPushButton*>(u"btnGroup"_s)->isEnabled());
}

TEST_F(RoomTileDropTest, TheMenuItemsAndTheGroupButtonOpenTheirWindowsWithTheirPresets)
{
    bill(u"001-00000001"_s, u"0010001"_s);
    line(u"C1"_s, u"001-00000001"_s);
    registerFakes();
    open();
    board->TileList()->setCurrentIndex(indexOf(u"101"_s));
    QTimer* timer = board->RefreshTimer();
    ASSERT_TRUE(timer->isActive());
    actions().Item(u"pmmiTurnReceive"_s)->trigger();
    actions().Item(u"pmmiDisconnectReceive"_s)->trigger();
    board->findChild<QPushButton*>(u"btnGroup"_s)->click();
    ASSERT_EQ(RdtFakeDialog::shown.size(), 3);
    EXPECT_EQ(RdtFakeDialog::shown[0].cls, u"TReceiveChangeForm"_s);
    // On the room board the transfer gets mode 1 and the split 2; the hand tag board below gives 0
    // and 1. From the menu the value is the tile's caption, while a drag hands over the room id.
    EXPECT_EQ(RdtFakeDialog::shown[0].modal, 1);
    EXPECT_EQ(RdtFakeDialog::shown[0].value, u"101"_s);
    EXPECT_EQ(RdtFakeDialog::shown[1].cls, u"TDisconnectReceiveForm"_s);
    EXPECT_EQ(RdtFakeDialog::shown[1].lookup, 2);
    EXPECT_EQ(RdtFakeDialog::shown[1].value, u"101"_s);
    EXPECT_EQ(RdtFakeDialog::shown[2].cls, u"TGroupForm"_s);
    // The refresh timer ran before the windows opened and must be running once they are closed.
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(errors.shown().isEmpty());
    // Hand tags: the modes follow the board.
    board->findChild<QRadioButton*>(u"rbHandBrand"_s)->setChecked(true);
    ASSERT_TRUE(rdtWait([this] { return loaded() && board->TileData(0)->IsHandBrand; }));
    board->TileList()->setCurrentIndex(indexOf(u"002"_s));
    actions().Item(u"pmmiTurnReceive"_s)->trigger();
    actions().Item(u"pmmiDisconnectReceive"_s)->trigger();
    ASSERT_EQ(RdtFakeDialog::shown.size(), 5);
    EXPECT_EQ(RdtFakeDialog::shown[3].modal, 0);
    EXPECT_EQ(RdtFakeDialog::shown[3].value, u"002"_s);
    EXPECT_EQ(RdtFakeDialog::shown[4].lookup, 1);
}

TEST_F(RoomTileDropTest, TheRealWindowsTakeTheBoardsPresetsWithoutAnError)
{
    bill(u"001-00000001"_s, u"0010001"_s);
    line(u"C1"_s, u"001-00000001"_s);
    bill(u"001-00000002"_s, u"0010002"_s);
    line(u"C2"_s, u"001-00000002"_s);
    // The real windows, handed the board's presets as the station's installer does.
    TScopedBoardWindow transfer(TBoardWindow::ReceiveChange,
                                [](QWidget* o, const TBoardWindowPreset& p) -> QWidget* {
                                    auto* f = new TReceiveChangeForm(o);
                                    f->SetReceiveChangeModal(p.Mode);
                                    f->SetHandBrandAndRoomId(p.Tile);
                                    return f;
                                });
    TScopedBoardWindow split(TBoardWindow::DisconnectReceive,
                             [](QWidget* o, const TBoardWindowPreset& p) -> QWidget* {
                                 auto* f = new TDisconnectReceiveForm(o);
                                 f->SetLookupKind(p.Mode);
                                 f->SetHandBrandAndRoomId(p.Tile);
                                 return f;
                             });
    TScopedBoardWindow group(TBoardWindow::Group, [](QWidget* o, const TBoardWindowPreset&) {
        return new TGroupForm(o);
    });
    open();
    QStringList shown;
    // Takes the place of the modal run: the window is already built and preset, so its contents
    // are read and the call returns. The text is class, title, first bill and target box for a
    // transfer, and class, mode and first bill for a split; the group window gives its class
    // alone.
    drop->ShowModal = [&shown](QWidget& aWindow) {
        QString what = QString::fromLatin1(aWindow.metaObject()->className());
        if (auto* t = qobject_cast<TReceiveChangeForm*>(&aWindow)) {
            TClientDataSet& sources = t->Logic().cdsNoCheckOutReceive;
            sources.First();
            what += u':' + t->windowTitle() + u':' +
                    (sources.IsEmpty() ? QString() : sources.FieldByName(u"F_ID"_s)->AsString()) +
                    u':' + t->findChild<QLineEdit*>(u"edtInId"_s)->text();
        } else if (auto* s = qobject_cast<TDisconnectReceiveForm*>(&aWindow)) {
            TClientDataSet& sources = s->Logic().cdsReceive;
            sources.First();
            what += u':' + QString::number(s->LookupKind()) + u':' +
                    (sources.IsEmpty() ? QString() : sources.FieldByName(u"F_ID"_s)->AsString());
        }
        shown << what;
    };
    board->TileList()->setCurrentIndex(indexOf(u"101"_s));
    actions().Item(u"pmmiTurnReceive"_s)->trigger();
    actions().Item(u"pmmiDisconnectReceive"_s)->trigger();
    board->findChild<QPushButton*>(u"btnGroup"_s)->click();
    // A drag of room 101 onto room 102, answered Yes: the dialog with both sides filled in.
    boxes.answerNext(IDYES);
    dragAndDrop(u"101"_s, u"102"_s);
    // The menu leaves the target box empty, hence the first entry's closing colon; the drag fills
    // it with 102, which is all that sets the last entry apart.
    EXPECT_EQ(shown, (QStringList{u"TReceiveChangeForm:房间转单:001-00000001:"_s,
                                  u"TDisconnectReceiveForm:2:001-00000001"_s, u"TGroupForm"_s,
                                  u"TReceiveChangeForm:房间转单:001-00000001:102"_s}));
    EXPECT_TRUE(errors.shown().isEmpty()) << errors.shown().value(0).msg.toStdString();
    EXPECT_FALSE(board->IsDraging());
}

TEST_F(RoomTileDropTest, ATileDroppedOnItselfDoesNothing)
{
    bill(u"001-00000001"_s, u"0010001"_s);
    line(u"C1"_s, u"001-00000001"_s);
    registerFakes();
    open();
    // The drop must behave alike with the flag on and off. Nothing is asked, even though the room
    // has a bill that a drop on another tile would offer to move.
    for (bool optimized : {true, false}) {
        gShopWorkerQueueParameter.EnableOptimizationDraw = optimized;
        boxes.clear();
        dragAndDrop(u"101"_s, u"101"_s);
        EXPECT_TRUE(boxes.shown().isEmpty()) << optimized;
        EXPECT_TRUE(RdtFakeDialog::shown.isEmpty()) << optimized;
        EXPECT_FALSE(board->IsDraging()) << optimized;
        EXPECT_EQ(actions().BeginDragItem, -1);
    }
}

TEST_F(RoomTileDropTest, BetweenOccupiedRoomsTheOtherButtonGroupsAndTheLeftOneTransfers)
{
    bill(u"001-00000001"_s, u"0010001"_s);
    line(u"C1"_s, u"001-00000001"_s);
    bill(u"001-00000002"_s, u"0010002"_s);
    line(u"C2"_s, u"001-00000002"_s);
    registerFakes();
    open();
    for (bool optimized : {true, false}) {
        gShopWorkerQueueParameter.EnableOptimizationDraw = optimized;
        RdtFakeDialog::shown.clear();
        boxes.clear();
        // The right button opens the grouping window without a question. Both rooms are added by
        // id, 0010001 and 0010002, but the group is created with the target's caption, 102.
        dragAndDrop(u"101"_s, u"102"_s, Qt::RightButton);
        ASSERT_EQ(RdtFakeDialog::shown.size(), 1) << optimized;
        // A reference into the static list, which the next drag appends to, so g must not be used
        // after that.
        const RdtFakeDialog::Shown& g = RdtFakeDialog::shown[0];
        EXPECT_EQ(g.cls, u"TCombinationReceiveForm"_s);
        EXPECT_EQ(g.title, u"【房间:101】-> 【房间:102】操作组团"_s);
        EXPECT_EQ(g.calls, (QStringList{u"AddReceive:0010001/1"_s, u"AddReceive:0010002/1"_s,
                                        u"CreateNewJoinID:102/1"_s}));
        EXPECT_TRUE(boxes.shown().isEmpty());

        boxes.answerNext(IDYES);
        dragAndDrop(u"101"_s, u"102"_s);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, u"【房间:101】->【房间:102】\r确定转单操作吗？"_s);
        EXPECT_EQ(boxes.shown()[0].flags, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2);
        ASSERT_EQ(RdtFakeDialog::shown.size(), 2) << optimized;
        const RdtFakeDialog::Shown& t = RdtFakeDialog::shown[1];
        EXPECT_EQ(t.cls, u"TReceiveChangeForm"_s);
        EXPECT_EQ(t.modal, 1);
        EXPECT_EQ(t.value, u"0010001"_s);
        // When the exit handler ran, the target box held the id 0010002, but when the window is
        // shown it holds the caption 102. The order is id, exit handler, caption: the handler sees
        // the id and the user the caption.
        EXPECT_EQ(t.calls, QStringList{u"edtInIdExit:0010002"_s});
        EXPECT_EQ(t.source, u"101"_s);
        EXPECT_EQ(t.target, u"102"_s);
        EXPECT_FALSE(board->IsDraging());
    }
}

TEST_F(RoomTileDropTest, ATransferDragIsRefusedInPrepaymentModeAndWithoutTheRight)
{
    bill(u"001-00000001"_s, u"0010001"_s);
    line(u"C1"_s, u"001-00000001"_s);
    bill(u"001-00000002"_s, u"0010002"_s);
    line(u"C2"_s, u"001-00000002"_s);
    registerFakes();
    open();
    gShopWorkerQueueParameter.IsUseVODMode = true;
    dragAndDrop(u"101"_s, u"102"_s);
    EXPECT_EQ(boxes.lastText(), u"预付款模式不允许转单!"_s);
    // Switched back before the right is taken away, so the second refusal can only come from the
    // missing right.
    gShopWorkerQueueParameter.IsUseVODMode = false;
    gPopedomValue[161 - 1] = u'0';
    dragAndDrop(u"101"_s, u"102"_s);
    EXPECT_EQ(boxes.lastText(), u"没有【转单】权限！"_s);
    EXPECT_TRUE(RdtFakeDialog::shown.isEmpty());
    EXPECT_FALSE(board->IsDraging());
}

TEST_F(RoomTileDropTest, OntoAFreeRoomTheChoiceIsChangeSplitOrNothing)
{
    gSystemParameter.IsDataUpLoad = true;
    bill(u"001-00000001"_s, u"0010001"_s);
    line(u"C1"_s, u"001-00000001"_s);
    registerFakes();
    open();
    // Cancel, then the split with its target preset.
    boxes.answerNext(IDCANCEL);
    dragAndDrop(u"101"_s, u"103"_s);
    ASSERT_EQ(boxes.shown().size(), 1);
    const RecordingMessageBox::Shown& asked = boxes.shown()[0];
    EXPECT_EQ(asked.text, u"【房间:101】->【房间:103】\r 请选择操作！"_s);
    // One box with three answers carries the choice: Yes is relabelled to change the room, No to
    // split the bill, and Cancel, the default, does nothing.
    EXPECT_EQ(asked.flags, MB::YESNOCANCEL | MB::ICONINFORMATION | MB::DEFBUTTON3);
    ASSERT_EQ(asked.relabelled.size(), 2);
    EXPECT_EQ(asked.relabelled[0].text, u"换房间(&E)"_s);
    EXPECT_TRUE(asked.relabelled[0].enabled);
    EXPECT_EQ(asked.relabelled[1].text, u"拆单(&D)"_s);
    EXPECT_TRUE(asked.relabelled[1].enabled);
    EXPECT_TRUE(RdtFakeDialog::shown.isEmpty());
    boxes.answerNext(IDNO);
    dragAndDrop(u"101"_s, u"103"_s);
    ASSERT_EQ(RdtFakeDialog::shown.size(), 1);
    EXPECT_EQ(RdtFakeDialog::shown[0].cls, u"TDisconnectReceiveForm"_s);
    EXPECT_EQ(RdtFakeDialog::shown[0].lookup, 2);
    EXPECT_EQ(RdtFakeDialog::shown[0].value, u"0010001"_s);
    // The split window gets the free room as its target with an empty hand tag, hence the bare
    // slash at the end. The bill stays in 0010001, since the recorder closes without splitting.
    EXPECT_EQ(RdtFakeDialog::shown[0].calls, QStringList{u"SetNewReceiveTarget:0010003/"_s});
    EXPECT_EQ(roomOf(u"001-00000001"_s), u"0010001"_s);
    // The change: the bill moves, with its journal row.
    boxes.answerNext(IDYES);
    dragAndDrop(u"101"_s, u"103"_s);
    EXPECT_EQ(roomOf(u"001-00000001"_s), u"0010003"_s);
    EXPECT_TRUE(QSqlQuery(store().exec(u"SELECT F_REMARK FROM T_RECEIVE WHERE F_ID = ?"_s,
                                       {u"001-00000001"_s}))
                    .next());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_OPERATION = '换房间' AND "
                    u"F_RECEIVEID = '001-00000001'"_s),
              1);
    EXPECT_FALSE(board->IsDraging());
    // Without the right to change rooms the button is off and its answer does nothing.
    reload();
    // The board was reloaded because the bill now sits in 103 and the next drag must start from
    // there. Right 164 is the one for changing rooms, at index 163.
    gPopedomValue[164 - 1] = u'0';
    boxes.clear();
    // The recorder answers Yes although the button is off, so the bill stays put only if the drop
    // itself heeds the missing right.
    boxes.answerNext(IDYES);
    dragAndDrop(u"103"_s, u"104"_s);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_FALSE(boxes.shown()[0].relabelled[0].enabled);
    EXPECT_EQ(roomOf(u"001-00000001"_s), u"0010003"_s);
}

TEST_F(RoomTileDropTest, WithoutTheJournalThePlainChangeIsStillMade)
{
    gSystemParameter.IsDataUpLoad = false;
    // The bill has both a room and a tag. On the hand tag board the tiles are the tags, so 001 is
    // tag 00100001 and the drop changes the tag to 00100005.
    bill(u"001-00000001"_s, u"0010001"_s, u"00100001"_s);
    line(u"C1"_s, u"001-00000001"_s);
    registerFakes();
    open(true);
    boxes.answerNext(IDYES);
    dragAndDrop(u"001"_s, u"005"_s);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].relabelled[0].text, u"换手牌(&E)"_s);
    QSqlQuery q = store().exec(u"SELECT F_HANDBRANDID, F_REMARK FROM T_RECEIVE WHERE F_ID = ?"_s,
                               {u"001-00000001"_s});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"00100005"_s);
    EXPECT_TRUE(q.value(1).toString().endsWith(u" 换房间/手牌  【001】->【005】"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG"_s), 0);
}

TEST_F(RoomTileDropTest, ADropOnAnotherShopsBoardOrAFailingServerClearsTheDrag)
{
    bill(u"001-00000001"_s, u"0010001"_s);
    line(u"C1"_s, u"001-00000001"_s);
    registerFakes();
    open();
    const int from = indexOf(u"101"_s);
    // Pressed by hand and not through dragAndDrop(), so that the server can be stopped between the
    // press and the drop.
    actions().lvRoomMouseDown(Qt::LeftButton, from);
    ASSERT_TRUE(board->IsDraging());
    server.stop();
    // The error reaches the caller, yet the drag must be cleared on the way out; otherwise the
    // board would go on reporting a drag that has ended.
    EXPECT_ANY_THROW(drop->lvRoomDragDrop(indexOf(u"102"_s)));
    EXPECT_FALSE(board->IsDraging());
    EXPECT_EQ(actions().BeginDragItem, -1);
    server.restart();
    board->findChild<QComboBox*>(u"cbShop"_s)->setEditText(u"002"_s);
    ASSERT_TRUE(rdtWait([this] { return !board->IsRunningTask(); }));
    actions().lvRoomMouseDown(Qt::LeftButton, 0);
    boxes.clear();
    // Tile 0 is dropped on itself, which on the own shop's board passes in silence. The message
    // shows that the shop is checked before that.
    drop->lvRoomDragDrop(0);
    EXPECT_EQ(boxes.lastText(), u"您不能对其它店数据进行操作!"_s);
    EXPECT_FALSE(board->IsDraging());
}

TEST_F(RoomTileDropTest, ATileDropReachesTheBoardThroughTheTileList)
{
    bill(u"001-00000001"_s, u"0010001"_s);
    line(u"C1"_s, u"001-00000001"_s);
    bill(u"001-00000002"_s, u"0010002"_s);
    line(u"C2"_s, u"001-00000002"_s);
    registerFakes();
    open();
    const int from = indexOf(u"101"_s);
    const int to = indexOf(u"102"_s);
    actions().lvRoomMouseDown(Qt::LeftButton, from);
    // Drag events of a scrolling list arrive at its viewport, so they are sent there and not to
    // the list.
    QWidget* viewport = board->TileList()->viewport();
    QMimeData mime;
    mime.setData(TRoomTileDrop::TileMime(), QByteArray("101"));
    const QPointF at = board->TileList()->tileRect(to).center();
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent over(at.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &over);
    EXPECT_TRUE(over.isAccepted());
    boxes.answerNext(IDNO);
    QDropEvent dropped(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dropped);
    // The wait allows for the question coming only after the drop event has been handled; the
    // answer was queued beforehand in case it comes at once.
    ASSERT_TRUE(rdtWait([this] { return !boxes.shown().isEmpty(); }));
    EXPECT_EQ(boxes.lastText(), u"【房间:101】->【房间:102】\r确定转单操作吗？"_s);
    EXPECT_EQ(board->TileList()->currentIndex(), to);
    EXPECT_FALSE(board->IsDraging());
    // A press and release without a drag leaves none behind.
    actions().lvRoomMouseDown(Qt::LeftButton, from);
    // The press set the drag state through the handler; the release event must clear it, although
    // no drop follows.
    QTest::mouseRelease(viewport, Qt::LeftButton, {},
                        board->TileList()->tileRect(from).center());
    EXPECT_FALSE(board->IsDraging());
}

} // namespace

#include "RoomTileDropTest.moc"
