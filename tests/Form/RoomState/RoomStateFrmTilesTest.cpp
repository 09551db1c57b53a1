/*
 * Drives the classic room board against a test server and store, and checks what its tiles, popup
 * menu, checkout, door messages and timers do. The board tests put rows into the store or set
 * global options first, then open the board, select a tile and act on it. Results are read from
 * recorders: checkout requests, messages to the smart devices, message boxes and input boxes. The
 * plain tests at the end of the tile section need no board: they feed small datasets or strings
 * straight to the drawing and lookup functions. Because the board loads in the background, data
 * added after opening needs a reload or a wait before the tiles can be trusted.
 */
#include "BoardWindowsGateway.h"
#include "ClassicBoardFixture.h"

#include "InputBox.h"
#include "RoomState/RoomTileStates.h"

#include "RoomState/RoomDeviceCommands.h"

#include "FormRegistry.h"

#include <QDialog>
#include <QScopeGuard>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

TEST_F(RoomStateFrmTilesTest, TheMenuListsEachBillOfARoomWithTwoAndTheDoubleClickChecksItOut)
{
    // Room 0010003 gets two bills and room 0010001 one, so the same menu and double click can be
    // compared in both situations.
    bill(u"001-00000001"_s, u"0010003"_s);
    line(u"C1"_s, u"001-00000001"_s);
    bill(u"001-00000002"_s, u"0010003"_s);
    line(u"C2"_s, u"001-00000002"_s);
    bill(u"001-00000003"_s, u"0010001"_s);
    line(u"C3"_s, u"001-00000003"_s);
    // The state is changed before the board opens, so the first load already shows room 102 as
    // checked out.
    store().exec(u"UPDATE T_ROOM SET F_STATE = '已结账' WHERE F_ID = '0010002'"_s);
    open();
    TRecordingOrderEntry entry;

    select(u"103"_s);
    popup();
    // Item names are built from the bill number without its dash: 001-00000001 gives
    // Cons00100000001.
    for (const QString& key : {u"00100000001"_s, u"00100000002"_s}) {
        ASSERT_TRUE(item(u"Cons"_s + key)) << key.toStdString();
        EXPECT_TRUE(item(u"IptW"_s + key));
        EXPECT_EQ(item(u"MdGc"_s + key)->text(), u"单号:"_s + key);
    }
    // The dash is lost in the item name, so the dictionary has to lead from that name back to the
    // stored bill number. Opening a bill by the stripped number would not match its row.
    EXPECT_EQ(actions().Dictionary.value(u"Cons00100000002"_s), u"001-00000002"_s);
    EXPECT_TRUE(item(u"pmiStopRemindBill"_s)->isVisible());
    EXPECT_FALSE(item(u"pmiSetFree"_s)->isVisible());
    EXPECT_EQ(item(u"pmmiTurnReceive"_s)->text(), u"房间转单"_s);
    EXPECT_EQ(item(u"pmmiDisconnectReceive"_s)->text(), u"房间拆单"_s);
    // The classic menu has none of the filter board's own items.
    for (const QString& name : {u"N29"_s, u"mmiSetWarningTime"_s, u"mmiCancelWarningTime"_s})
        EXPECT_FALSE(item(name)->isVisible()) << name.toStdString();
    // The second bill is chosen on purpose: a handler that simply opened the room's first bill
    // would fail here.
    item(u"Cons00100000002"_s)->trigger();
    EXPECT_EQ(entry.ReceiveID(), u"001-00000002"_s);

    // Two bills: the double click goes to the checkout of the room.
    emit tiles()->activated(tiles()->currentIndex());
    ASSERT_EQ(checkout.Requests.size(), 1);
    EXPECT_EQ(checkout.Requests[0].Road, TCheckoutRequest::TRoad::Classic);
    EXPECT_EQ(checkout.Requests[0].Type, 1);
    EXPECT_EQ(checkout.Requests[0].ID, u"0010003"_s);

    // One bill: the plain items, and the double click opens that bill.
    select(u"101"_s);
    popup();
    // With a single bill the edit item carries no submenu, and the dictionary filled for room 103
    // must be empty again, or old bill numbers would linger from the previous room.
    EXPECT_FALSE(item(u"pmiEdit"_s)->menu());
    EXPECT_TRUE(actions().Dictionary.isEmpty());
    emit tiles()->activated(tiles()->currentIndex());
    // The count is still the one from room 103, which shows that this double click asked for no
    // checkout.
    EXPECT_EQ(checkout.Requests.size(), 1);
    EXPECT_EQ(entry.ReceiveID(), u"001-00000003"_s);

    // "设为空闲" only on a checked-out room; no bill, no "暂停提醒".
    select(u"102"_s);
    popup();
    EXPECT_TRUE(item(u"pmiSetFree"_s)->isVisible());
    EXPECT_FALSE(item(u"pmiStopRemindBill"_s)->isVisible());
}

TEST_F(RoomStateFrmTilesTest, SwitchStatesAreCheckedByIndexAndSwitchElevenIsNotSwitchOne)
{
    // Eleven switches are the smallest set in which one index, 11, starts with the digits of
    // another, 1. Matching by text prefix would mix them up.
    QList<RowValues> switches;
    for (int i = 1; i <= 11; ++i)
        switches << RowValues{{u"F_SwitchIndex"_s, OleVariant(QString::number(i))},
                              {u"F_NAME"_s, OleVariant(u"开关"_s + QString::number(i))}};
    fillRows(CdsDSSM->cdsSwitch, switches);
    gSpeakOption.IsSendToSmart = true;
    // The server hands out its dispatcher as const, so the cast is needed to put a canned answer
    // in place of the real method.
    auto& dispatcher = const_cast<RpcDispatcher&>(*server.server().dispatcher());
    dispatcher.replace(
        u"TSwitchRule.GetAllSwitchState"_s, [](RpcSession&, const RpcParams&, RpcParams& out) {
            TClientDataSet states;
            states.AddFieldDef(u"F_Address"_s, ftInteger);
            states.AddFieldDef(u"F_State"_s, ftString, 10);
            states.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
            states.CreateDataSet();
            // Each character of the state text stands for one switch, counted from 1: in 0101 the
            // second and fourth are on. The text has four characters for eleven switches, so 5 to
            // 11 have no state and must show unchecked.
            states.AppendRecord({OleVariant(5), OleVariant(u"0101"_s), OleVariant(u"001"_s)});
            out.push_back(rpcParam<OleVariant>(1, states.Data()));
        });
    open();
    select(u"101"_s);
    // Ties the selected room to address 5, the address in the canned answer. It is filled after
    // the selection because the row needs the selected room's ID.
    fillRows(CdsDSSM->cdsSmartList,
             {{{u"F_ROOMID"_s, board->GetSelectedID()}, {u"F_ADDRESS"_s, u"5"_s}}});
    popup();
    QMenu* menu = item(u"pmiKivSwitch"_s)->menu();
    ASSERT_TRUE(menu);
    const QList<QAction*> items = menu->actions();
    // Eleven switches plus the item that closes them all, which comes first. That is why switch i
    // is found at items[i] below.
    ASSERT_EQ(items.size(), 12);
    EXPECT_EQ(items[0]->text(), u"关闭所有"_s);
    EXPECT_FALSE(items[0]->isChecked());
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(items[i]->isChecked(), i == 2 || i == 4) << i;

    QAction* open11 = item(u"pmmiSwitchOpen11"_s);
    ASSERT_TRUE(open11);
    // The signal is emitted on the menu rather than by triggering the action, so the action's own
    // check mark is not toggled by Qt on the way.
    emit actions().pmFunction()->triggered(open11);
    const QList<TSmartRemindData> sent = sentSmart();
    ASSERT_FALSE(sent.isEmpty());
    // The last message is the one that counts, since the board may have sent others before it.
    EXPECT_EQ(sent.last().Value, u"$111"_s);
    EXPECT_EQ(sent.last().ForwardRoomID, board->GetSelectedID());

    // "关闭所有" keeps its own mark.
    emit actions().pmFunction()->triggered(items[0]);
    EXPECT_FALSE(items[0]->isChecked());
}

TEST_F(RoomStateFrmTilesTest, CheckoutTakesTheSwipedHandTagBeforeTheRoomAndNothingSelectedIsEmpty)
{
    // Tag "103" beside room 103.
    store().exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_SHOWID, F_TYPE, F_ISHIDE) "
                 u"VALUES ('001H103', '001', '空闲', '103', '随意', 0)"_s);
    // The tag is inserted and loaded before the board opens, so a swiped number can be looked up
    // among the tags.
    loadTags();
    open();
    auto* swipe = board->findChild<QLineEdit*>(u"edtSwipeCard"_s);
    // The blanks around the number must not matter. Both a tag and a room are called 103, and the
    // tag wins: the request has type 0 and ID 001H103.
    swipe->setText(u" 103 "_s);
    board->DoCheckOut(QString());
    ASSERT_EQ(checkout.Requests.size(), 1);
    EXPECT_EQ(checkout.Requests[0].Type, 0);
    EXPECT_EQ(checkout.Requests[0].ID, u"001H103"_s);
    EXPECT_TRUE(swipe->text().isEmpty());

    // A room number only.
    swipe->setText(u"105"_s);
    // No tag was added under 105, so the same call falls through to the room: type 1, ID 0010005.
    board->DoCheckOut(QString());
    EXPECT_EQ(checkout.Requests[1].Type, 1);
    EXPECT_EQ(checkout.Requests[1].ID, u"0010005"_s);

    // "结帐" with nothing selected and nothing typed: an empty room id.
    tiles()->setCurrentIndex(-1);
    item(u"pmiCheckOut"_s)->trigger();
    ASSERT_EQ(checkout.Requests.size(), 3);
    EXPECT_EQ(checkout.Requests[2].Type, 1);
    EXPECT_EQ(checkout.Requests[2].ID, QString());
    EXPECT_FALSE(checkout.Requests[2].IsElectron);

    // An electronic tag goes as read; Enter on a room tile checks nothing out.
    board->DoCheckOut(u"001H103"_s);
    // The ID passed as an argument marks the request as electronic; the calls above passed an
    // empty one and took the number from the swipe box.
    EXPECT_TRUE(checkout.Requests[3].IsElectron);
    select(u"101"_s);
    board->lvRoomKeyPress(QChar(13));
    // Still four requests, so Enter on room 101 added none, and the refresh timer has to be
    // running afterwards.
    EXPECT_EQ(checkout.Requests.size(), 4);
    EXPECT_TRUE(board->RefreshTimer()->isActive());
}

TEST_F(RoomStateFrmTilesTest, EnterOnAHandTagChecksOutItsBillOrTellsItsLastCheckout)
{
    open();
    // Switching to hand tags reloads the tiles in the background. The wait ends when the board is
    // idle and its first tile really is a tag, since the old room tiles may still be there for a
    // moment.
    board->findChild<QRadioButton*>(u"rbHandBrand"_s)->setChecked(true);
    ASSERT_TRUE(rftWait(
        [this] { return idle() && board->TileData(0) && board->TileData(0)->IsHandBrand; }));
    const QString shown = board->TileData(0)->Caption;
    // The bill has an empty room and belongs to the tag of the first tile, whatever tag the load
    // put there.
    bill(u"001-00000001"_s, QString(), board->TileData(0)->HandBrandID);
    // The bill was added after the load, so the board must read again before the tile can know of
    // it.
    reload();
    tiles()->setCurrentIndex(0);
    board->lvRoomKeyPress(QChar(13));
    ASSERT_EQ(checkout.Requests.size(), 1);
    EXPECT_EQ(checkout.Requests[0].Type, 0);
    EXPECT_EQ(checkout.Requests[0].ID, board->GetSelectedID());

    // Without a bill and without any checkout known: nothing at all.
    store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K1' WHERE F_ID = '001-00000001'"_s);
    board->lvRoomKeyPress(QChar(13));
    EXPECT_EQ(checkout.Requests.size(), 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_FALSE(shown.isEmpty());
}

// The classic board tells the room's door of an overnight state ("短开关") and of a cleared
// one ("常开"); any other state sends nothing, and the filter board never does.
TEST_F(RoomStateFrmTilesTest, AnOvernightStateAndAClearedOneTellTheRoomsDoor)
{
    gSpeakOption.IsSendToSmart = true;
    open();
    // The room's ID is kept before any state is changed, so the messages can be compared with the
    // room they should go to.
    select(u"101"_s);
    const QString room = actions().GetSelectedTileID();
    struct Case
    {
        QString caption; // empty: the cancel item
        QString door;    // empty: nothing sent
    };
    // The order matters: the overnight state is set before the cancel item runs, so that there is
    // a state to clear.
    const QList<Case> cases = {
        {u"设为[维修]"_s, QString()}, {u"设为[过夜客房]"_s, u"短开关"_s}, {QString(), u"常开"_s}};
    for (const Case& c : cases) {
        // Messages pile up over the cases. Taking the count first and cutting the list there
        // leaves just what this case sent.
        const qsizetype before = sentSmart().size();
        if (c.caption.isEmpty())
            actions().States().CancelRoomStatePlus();
        else
            actions().States().RoomStatePlusItemClick(c.caption);
        const QList<TSmartRemindData> sent = sentSmart().mid(before);
        if (c.door.isEmpty()) {
            EXPECT_TRUE(sent.isEmpty()) << c.caption.toStdString();
            continue;
        }
        // Exactly one message is expected, so a door told twice fails as well.
        ASSERT_EQ(sent.size(), 1) << c.caption.toStdString();
        EXPECT_EQ(sent[0].RemindType, SRTDoorCard);
        EXPECT_EQ(sent[0].ForwardRoomID, room);
        EXPECT_EQ(sent[0].Value, c.door);
    }
}

// The classic board asks the custom extra state with the question as the box's caption; a
// cancelled box changes nothing, an answer shows on the stored room.
TEST_F(RoomStateFrmTilesTest, TheCustomExtraStateIsAskedInTheClassicWords)
{
    RecordingInputBox input;
    open();
    select(u"101"_s);
    const QString room = actions().GetSelectedTileID();
    // The first box is cancelled and the second answered, both for the same room, so the stored
    // value can be compared before and after.
    input.cancelNext();
    actions().States().CustomRoomState(true);
    ASSERT_EQ(input.asked().size(), 1);
    EXPECT_EQ(input.asked()[0].caption, u"请输入自定义附加状态"_s);
    EXPECT_EQ(input.asked()[0].prompts, QStringList{u"附加状态"_s});
    // Reads the store rather than the tile. A missing row gives "?", so it cannot pass for an
    // empty state in the check that follows.
    const auto stored = [this, &room] {
        QSqlQuery q = store().exec(u"SELECT F_STATEPLUS FROM T_ROOM WHERE F_ID = ?"_s, {room});
        return q.next() ? q.value(0).toString() : u"?"_s;
    };
    EXPECT_TRUE(stored().isEmpty());
    input.answerNext(u"VIP"_s);
    actions().States().CustomRoomState(true);
    EXPECT_EQ(stored(), u"VIP"_s);
}

TEST_F(RoomStateFrmTilesTest, CallingRoomsFlashOnlyWithRoomCallsSwitchedOn)
{
    TRoomTileStyle style = TRoomTileStyle::defaults();
    style.roomCallColor1 = QColor(Qt::red);
    style.roomCallColor2 = QColor(Qt::yellow);
    style.roomCall = false;
    // The style is written to disk before the board opens, because the board reads its setup from
    // there.
    style.save(dir.path() + u'/');
    open();
    TClientDataSet& calls = board->Data().cdsVRoomCall;
    fillRows(&calls, {{{u"F_SHOWID"_s, u"102"_s}, {u"F_TYPE"_s, u"1"_s}, {u"F_MSG"_s, u"呼叫"_s}}});
    // The starting colour is compared with itself after a tick. A call is waiting, so it is the
    // switched-off setting that keeps the colour still.
    const QColor first = board->RoomCallColor();
    board->tmrRoomCallColorTimer();
    EXPECT_EQ(board->RoomCallColor(), first);

    style.roomCall = true;
    style.save(dir.path() + u'/');
    // The open board still works with the old setup; saving the style alone would not switch the
    // calls on.
    board->LoadRoomStateSetup();
    fillRows(&calls, {{{u"F_SHOWID"_s, u"102"_s}, {u"F_TYPE"_s, u"1"_s}, {u"F_MSG"_s, u"呼叫"_s}}});
    board->tmrRoomCallColorTimer();
    // The first tick moves on to the second colour, yellow, and the next one back to the first,
    // red.
    EXPECT_EQ(board->RoomCallColor(), QColor(Qt::yellow));
    board->tmrRoomCallColorTimer();
    EXPECT_EQ(board->RoomCallColor(), QColor(Qt::red));
    // The timer goes on after each tick.
    EXPECT_TRUE(board->findChild<QTimer*>(u"tmrRoomCallColor"_s)->isActive());
}

TEST_F(RoomStateFrmTilesTest, ScreenshotsOfTheTilesTheMenuAndTheStateHint)
{
    // Tiles of every state: in use, not ordered, finished, checked out, reserved, an extra
    // state, a call.
    bill(u"001-00000001"_s, u"0010003"_s);
    line(u"C1"_s, u"001-00000001"_s);
    bill(u"001-00000002"_s, u"0010003"_s);
    line(u"C2"_s, u"001-00000002"_s);
    bill(u"001-00000003"_s, u"0010004"_s);
    bill(u"001-00000004"_s, u"0010005"_s);
    line(u"C4"_s, u"001-00000004"_s, true);
    store().exec(u"UPDATE T_ROOM SET F_STATE = '已结账' WHERE F_ID = '0010002'"_s);
    store().exec(u"UPDATE T_ROOM SET F_STATEPLUS = '过夜' WHERE F_ID = '0010007'"_s);
    // The reservation is placed relative to the test clock, from one hour to two hours ahead, so
    // it is still to come whenever the test runs.
    store().exec(u"INSERT INTO T_DESTINE (F_ID, F_NAME, F_TELEPHONE, F_DATETIME, F_USERID, "
                 u"F_STATE, F_SHOPID, F_ROOMID, F_STARTDATETIME, F_ENDDATETIME) "
                 u"VALUES ('D1', '张先生', '13800000000', ?, 'admin', '正常', '001', '0010006', "
                 u"?, ?)"_s,
                 {Clock::currentDateTime(), Clock::currentDateTime().addSecs(3600),
                  Clock::currentDateTime().addSecs(7200)});
    // Links the reservation to worker 001-0001, the one the state hint is asked for below. That
    // gives the hint its rows.
    store().exec(u"INSERT INTO T_DESTINEWORKER (F_ID, F_DESTINEID, F_WORKERID) "
                 u"VALUES ('DW1', 'D1', '001-0001')"_s);
    TRoomTileStyle style = TRoomTileStyle::defaults();
    style.roomCall = true;
    style.stateHintForm = true;
    style.save(dir.path() + u'/');
    open();
    // The call rows go straight into the board's dataset, so they are filled after the board is
    // open.
    fillRows(&board->Data().cdsVRoomCall,
             {{{u"F_SHOWID"_s, u"108"_s}, {u"F_TYPE"_s, u"1"_s}, {u"F_MSG"_s, u"呼叫服务"_s}}});
    select(u"103"_s);
    tiles()->updateAll();
    // Lets the event loop run, so that the tiles are repainted before the picture is taken.
    QTest::qWait(50);
    saveScreenshot(*board, u"RoomStateForm-Tiles"_s);
    // With the hint window on the worker box stays at the left, above the queue's headships.
    EXPECT_LT(board->WorkerSearchBox()->x(), 10);

    QMenu* menu = board->TileMenu();
    // A popup returns at once while exec would block, so the test can go on to take the picture
    // and hide the menu itself.
    menu->popup(board->mapToGlobal(QPoint(700, 200)));
    QTest::qWait(30);
    saveScreenshot(*menu, u"RoomStateForm-TileMenu"_s);
    menu->hide();

    board->ShowStateHint(u"001-0001"_s, 0);
    TStateHinTForm* hint = ExistingStateHinTForm();
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->isVisible());
    // A visible but empty hint would make a useless picture, so the reservation must have reached
    // the hint's dataset.
    EXPECT_GT(board->Data().cdsDetineHint.RecordCount(), 0);
    QTest::qWait(30);
    saveScreenshot(*hint, u"RoomStateForm-StateHint"_s);
    HideStateHinTForm();
}

TEST(RoomStateClassicTileTest, TheClassicTileFollowsItsCountsAndItsColoursRules)
{
    TRoomTileStyle style = TRoomTileStyle::defaults();
    style.classicBoard = true;
    style.roomStatePlusColor = QColor(Qt::magenta);
    // One row of input counts and words with the state and background expected from them. The
    // three numbers are guests, guests not yet served and guests finished, as they go into the
    // dataset below.
    struct Case
    {
        QString state;
        int checkIn, noDo, over;
        QString destine, statePlus;
        bool selected;
        QString wantState;
        QColor wantBack;
    };
    // Expected colours are taken from the style itself, so a change of the default colours does
    // not break the table.
    const auto back = [&](TRoomTileStyle::Sample s) { return style.samples[size_t(s)].back; };
    const QColor green = colorFromTColor(0x9AFF9A);
    // Counts can overrule the stored word: 2 guests with 2 finished give the finished state, while
    // 2 with 1 finished stay in use. With no guest at all, both the in-use and the finished word
    // turn into the not-ordered state.
    const Case cases[] = {
        // Every guest finished: the finished state and colour whatever the stored word.
        {u"使用中"_s, 2, 0, 2, {}, {}, false, u"已完成"_s, back(TRoomTileStyle::Finish)},
        {u"使用中"_s, 2, 0, 1, {}, {}, false, u"使用中"_s, back(TRoomTileStyle::CheckIn)},
        // In use without a guest: not ordered.
        {u"使用中"_s, 0, 0, 0, {}, {}, false, u"未点单"_s, back(TRoomTileStyle::Do)},
        {u"已完成"_s, 0, 0, 0, {}, {}, false, u"未点单"_s, back(TRoomTileStyle::Do)},
        // A reserved free room is light green unless it has the focus.
        {u"空闲"_s, 0, 0, 0, u"20:30"_s, {}, false, u"空闲"_s, green},
        {u"空闲"_s, 0, 0, 0, u"20:30"_s, {}, true, u"空闲"_s, back(TRoomTileStyle::Select)},
        {u"使用中"_s, 1, 0, 0, u"20:30"_s, {}, false, u"使用中"_s, back(TRoomTileStyle::CheckIn)},
        // An extra state colours the room in any state.
        {u"使用中"_s, 1, 0, 0, {}, u"过夜"_s, false, u"使用中"_s, QColor(Qt::magenta)},
        {u"已结账"_s, 0, 0, 0, {}, {}, false, u"已结账"_s, back(TRoomTileStyle::Checkout)},
    };
    for (const Case& c : cases) {
        TClientDataSet ds;
        for (const char16_t* f :
             {u"F_ROOMID", u"F_ROOMSHOWID", u"F_State", u"F_DESTINEINFO", u"F_StatePlus"})
            ds.AddFieldDef(QString::fromUtf16(f), ftString, 20);
        for (const char16_t* f : {u"F_CheckIn", u"F_NODOAMOUNT", u"F_OVERAMOUNT"})
            ds.AddFieldDef(QString::fromUtf16(f), ftInteger);
        ds.CreateDataSet();
        // Values are matched to fields by position, so this order must follow the definitions
        // above: the five texts, then the three numbers.
        ds.AppendRecord({OleVariant(u"0010001"_s), OleVariant(u"101"_s), OleVariant(c.state),
                         OleVariant(c.destine), OleVariant(c.statePlus), OleVariant(c.checkIn),
                         OleVariant(c.noDo), OleVariant(c.over)});
        TTileContext context;
        context.style = &style;
        context.prepared = false;
        // A fixed time, half an hour before the 20:30 reservation, keeps the outcome independent
        // of the day the test runs.
        context.now = QDateTime(QDate(2026, 12, 19), QTime(20, 0));
        const TRoomDrawData d = PrepareRoomDrawData(ds, context);
        TTilePaintState paint;
        paint.selected = c.selected;
        paint.prepared = false;
        const std::string label =
            QString(c.state + u'/' + QString::number(c.checkIn) + u'/' + c.destine + c.statePlus)
                .toStdString();
        // The state comes from preparing the row and the colour from painting it, so the two are
        // checked apart and a failure shows which step went wrong.
        EXPECT_EQ(d.RoomState, c.wantState) << label;
        EXPECT_EQ(TileBackColor(d, style, paint), c.wantBack) << label;
        if (!c.statePlus.isEmpty()) {
            // An extra state also replaces the caption, while RoomState keeps the plain state, as
            // the in-use case shows.
            EXPECT_EQ(d.StateCaption, c.statePlus) << label;
        }
    }
    // A call's colour goes over the reservation's.
    TRoomDrawData reserved;
    reserved.RoomState = u"空闲"_s;
    reserved.DEstineInfo = u"20:30"_s;
    TTilePaintState calling;
    calling.calling = true;
    calling.callColor = QColor(Qt::red);
    EXPECT_EQ(TileBackColor(reserved, style, calling), QColor(Qt::red));
}

TEST(RoomStateClassicTileTest, TrimCommaTextDropsTheEmptyItems)
{
    // Commas at the start, at the end and doubled in the middle each make an empty item. All are
    // dropped, and the rest keep their order.
    EXPECT_EQ(TRoomStateForm::TrimCommaText(u",01,,02,"_s), u"01,02"_s);
    EXPECT_EQ(TRoomStateForm::TrimCommaText(QString()), QString());
}

TEST(RoomStateClassicTileTest, ATileFindsItsRowAtItsPlaceOrBySearch)
{
    TClientDataSet rows;
    rows.AddFieldDef(u"F_ROOMSHOWID"_s, ftString, 10);
    rows.CreateDataSet();
    for (const char16_t* show : {u"101", u"102", u"103"})
        rows.AppendRecord({OleVariant(QString::fromUtf16(show))});
    struct Case
    {
        // The place the tile believes its row has, counted from 0. It is a first guess and may be
        // out of date or beyond the last row.
        int index;
        QString caption;
        bool found;
    };
    // At its place; moved (the rows changed since the fill); past the end; gone.
    for (const Case& c : {Case{1, u"102"_s, true}, Case{0, u"103"_s, true}, Case{7, u"101"_s, true},
                          Case{2, u"999"_s, false}}) {
        ASSERT_EQ(LocateTileRow(rows, u"F_ROOMSHOWID"_s, c.index, c.caption), c.found)
            << c.caption.toStdString();
        if (c.found) {
            // Being found is not enough: the dataset must also stand on that row, since callers
            // read its fields afterwards.
            EXPECT_EQ(rows.FieldByName(u"F_ROOMSHOWID"_s)->AsString(), c.caption);
        }
    }
}

// The classic board's door-lock and hand-tag lock answers are its own words, each ending in
// a blank (the door lock's open failure aside).
TEST_F(RoomStateFrmTilesTest, DoorAndHandTagLocksAnswerInTheClassicBoardsWords)
{
    // The overtime query as a plain stand-in: only its refusal is looked at here.
    TScopedBoardWindow overtimeWindow(
        TBoardWindow::ReceiveOverTime,
        [](QWidget* o, const TBoardWindowPreset&) -> QWidget* { return new QDialog(o); });
    TRoomRuleClient rooms;
    // The shop's rooms are fetched through the server and put into the shared dataset before the
    // board opens, for the device commands to look up.
    CdsDSSM->cdsRoomByShop->SetData(rooms.GetByShopID(u"001"_s));
    open();
    auto* commands = board->findChild<TRoomDeviceCommands*>();
    ASSERT_TRUE(commands);
    // Dialogs are not run, because a modal one would wait for a user and stop the test.
    commands->ShowModal = [](QDialog&) {};
    select(u"101"_s);
    commands->pmmiBangWeiOpenClick();
    EXPECT_EQ(boxes.lastText(), u"本房间没有对应邦威房间编号,请设置后再操作! "_s);

    gShopWorkerQueueParameter.IsHandbrandLocking = true;
    // Positions count from 0, so right 270 sits at index 269.
    gPopedomValue[269] = u'6'; // right 270
    board->findChild<QRadioButton*>(u"rbHandBrand"_s)->setChecked(true);
    ASSERT_TRUE(rftWait(
        [this] { return idle() && board->TileData(0) && board->TileData(0)->IsHandBrand; }));
    select(u"001"_s);
    // The lock is tried on a tag that is in use, so the bill is added for tag 001 before the
    // click.
    bill(u"B1"_s, QString(), u"00100001"_s);
    commands->pmmiHandBrandLockingClick();
    EXPECT_EQ(boxes.lastText(), u"锁定成功! "_s);
    // Unlocking comes second because it needs the lock set just before.
    commands->pmmiHandBrandCanceLockingClick();
    EXPECT_EQ(boxes.lastText(), u"解除锁定成功! "_s);

    // The overtime query stays on the menu and says when the shop has it off.
    gShopWorkerQueueParameter.IsHandBrandOverTime = false;
    // The menu is opened again after the parameter changes, so the item's visibility is judged
    // with the query switched off.
    popup();
    QAction* overtime = item(u"pmmiHandbrandOverTime"_s);
    ASSERT_TRUE(overtime);
    EXPECT_TRUE(overtime->isVisible());
    overtime->trigger();
    EXPECT_EQ(boxes.lastText(), u"参数 是否启用手牌超时消费 未启用! "_s);
}

// A room-list load that hangs on the server does not stop the board for good: within its
// bound the board waits for it, past the bound it starts a new load.
TEST_F(RoomStateFrmTilesTest, AHangingLoadIsLeftAfterItsBoundAndTheBoardLoadsAgain)
{
    open();
    // The handler counts and waits while the test goes on, so both flags are shared between
    // threads and have to be atomic.
    std::atomic<int> calls{0};
    std::atomic<bool> release{false};
    auto& dispatcher = const_cast<RpcDispatcher&>(*server.server().dispatcher());
    // Wrapping keeps the real handler, which still answers once the wait is over, so a released
    // load ends normally.
    dispatcher.wrap(u"TRoomStateRule.GetRoomForShow"_s, [&](RpcHandler inner) {
        return [&, inner](RpcSession& s, const RpcParams& in, RpcParams& out) {
            ++calls;
            // At most 2000 waits of 5 ms, about ten seconds, so a test that never releases the
            // handler still comes to an end.
            for (int i = 0; i < 2000 && !release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            inner(s, in, out);
        };
    });
    // Also runs when an assertion leaves the test early. It is declared after the two flags and so
    // runs before they go out of scope, giving the handlers, which hold references to them, time
    // to finish.
    const auto released = qScopeGuard([&] {
        release = true;
        rftWait([this] { return idle(); });
    });
    board->GetRoomStateAsync();
    // The second request makes sense only once the first has reached the server and hangs there.
    ASSERT_TRUE(rftWait([&] { return calls == 1; }));
    board->GetRoomStateAsync();
    // A wrongly started second load would need a moment to arrive, so the count is read after a
    // short wait.
    QTest::qWait(50);
    EXPECT_EQ(calls, 1) << "within its bound the running load is waited for";
    {
        // Moves the clock one second past the bound instead of really waiting for it. The block
        // ends the fixed time right after the request.
        ScopedFixedClock later(
            Clock::currentDateTime().addSecs(TRoomStateForm::kTaskBoundSeconds + 1));
        board->GetRoomStateAsync();
    }
    // The first load is still held at this point, so a second call can come only from giving up on
    // it, not from its having finished.
    EXPECT_TRUE(rftWait([&] { return calls == 2; })) << "past it the board loads again";
}
