#include "EveningDesk.h"

#include "CashPro/CashProFrm.h"
#include "RoomBoardGateway.h"
#include "RoomState/RoomStateAsync.h"
#include "RoomState/RoomStateFrm.h"
#include "RoomState/RoomTileActions.h"
#include "RoomState/RoomTileDrop.h"
#include "RoomState/WorkerQueuePanel.h"

#include "Currency.h"
#include "DateTime.h"
#include "InputBox.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "QueueGrid.h"
#include "TileList.h"
#include "proxies/RoomRuleClient.h"
#include "store/Store.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace EveningClassicBoardSteps {

class EveningClassicBoard : public EveningDesk
{
protected:
    bool idle() const
    {
        // A task counts as finished on its own thread before its last rows reach the board;
        // the refresh button comes back only once the room list's end is handled.
        const QPushButton* refresh =
            board ? board->findChild<QPushButton*>(u"bbtnRefresh"_s) : nullptr;
        return board && refresh && refresh->isEnabled() &&
               !board->OmniEventMonitor()->isRunning(TRoomStateAsync::MainTaskName()) &&
               !board->OmniEventMonitor()->isRunning(TRoomStateAsync::RoomListTaskName());
    }
    bool reload()
    {
        // A refresh the last command started may still run on the rooms as they were before
        // the tables below are made again; the board skips a refresh while one runs, so wait
        // it out first, else its old rows are what the board shows.
        if (!waitFor([this] { return idle(); }))
            return false;
        TRoomRuleClient().GenerateRoomFastForShow(u"001"_s);
        board->RefashRoomState();
        return waitFor([this] { return idle(); });
    }
    int indexOf(const QString& caption) const
    {
        for (int i = 0; i < board->Tiles().Count(); ++i)
            if (board->TileData(i) && board->TileData(i)->Caption == caption)
                return i;
        return -1;
    }

    QPointer<TRoomStateForm> board;
};

} // namespace EveningClassicBoardSteps

using EveningClassicBoardSteps::EveningClassicBoard;

// On the classic board the cashier swipes the guest's hand tag into the swipe box: "+" opens
// the tag's bill in order entry. The guest moves from room 107 to the free room 109: the
// tile dropped on the free tile asks, and "换房间(&E)" moves the bill, restates both rooms
// and journals the move, all stored together.
TEST_F(EveningClassicBoard, ASwipedTagOpensItsBillAndADroppedTileMovesItsRoom)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    gShopWorkerQueueParameter.IsUseVODMode = false;
    gShopWorkerQueueParameter.IsUseRoomStateWithFilter = false;
    gShopWorkerQueueParameter.IsChangeRoomEmptyRoom = false;
    gShopWorkerQueueParameter.EnableNewCheckout = true;
    gSystemParameter.IsDataUpLoad = true;
    const QString room107 =
        text(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' AND F_SHOWID = '107'"_s);
    const QString room109 =
        text(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' AND F_SHOWID = '109'"_s);
    const QString tag =
        text(u"SELECT F_ID FROM T_HANDBRAND WHERE F_SHOPID = '001' AND F_SHOWID = '008'"_s);
    ASSERT_FALSE(room107.isEmpty());
    ASSERT_FALSE(tag.isEmpty());
    Store& store = server->server().store();
    const QVariant price = store.driver().moneyValue(Currency(98));
    store.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, F_DATETIME, "
               u"F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD) "
               u"VALUES ('001-EV000107', '001', ?, ?, ?, 1, ?, 'admin', 0)"_s,
               {room107, tag, Clock::currentDateTime().addSecs(-900),
                store.driver().moneyValue(Currency())});
    store.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, F_AMOUNT, "
               u"F_PRICE, F_GATHERINGSUM, F_USERID) "
               u"VALUES ('EVC107', '001-EV000107', '0001', ?, ?, ?, ?, 'admin')"_s,
               {Clock::currentDateTime().addSecs(-600), store.driver().moneyValue(Currency(1)),
                price, price});
    TRoomRuleClient().UpdateStateByID(u"'"_s + room107 + u"'"_s, true);

    board = qobject_cast<TRoomStateForm*>(TRoomBoardGateway::Open(nullptr));
    ASSERT_NE(board, nullptr);
    board->resize(1366, 768);
    board->show();
    ASSERT_TRUE(waitFor([this] { return idle() && board->Tiles().Count() > 0; }));
    ASSERT_TRUE(reload());
    board->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(board));

    // The tags, then the tag swiped and "+".
    board->findChild<QRadioButton*>(u"rbHandBrand"_s)->setChecked(true);
    ASSERT_TRUE(waitFor(
        [this] { return idle() && board->TileData(0) && board->TileData(0)->IsHandBrand; }));
    QLineEdit* swipe = board->SwipeBox();
    swipe->setFocus();
    QTest::keyClicks(swipe, u"008"_s);
    QTest::keyClick(swipe, Qt::Key_Plus);
    ASSERT_TRUE(CashProForm && CashProForm->isVisible());
    EXPECT_EQ(CashProForm->ReceiveID(), u"001-EV000107"_s);
    EXPECT_TRUE(swipe->text().isEmpty());
    shot(*CashProForm, u"50-CashProForm-swiped-tag"_s);
    CashProForm->close();

    // Back to the rooms; 107 dragged onto 109.
    board->findChild<QRadioButton*>(u"rbRoom"_s)->setChecked(true);
    ASSERT_TRUE(waitFor([this] {
        return idle() && board->TileData(0) && !board->TileData(0)->IsHandBrand &&
               !TRoomTileActions::TileBills(board->Data().cdsRoomMune, u"F_ROOMID"_s, u"107"_s)
                    .isEmpty();
    }));
    const int from = indexOf(u"107"_s);
    const int to = indexOf(u"109"_s);
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    board->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(board));
    board->findChild<TTileList*>(u"lvRoom"_s)->setCurrentIndex(from);
    board->TileActions().lvRoomMouseDown(Qt::LeftButton, from);
    ASSERT_EQ(board->TileActions().BeginDragItem, from);
    const qsizetype asked = boxes.shown().size();
    boxes.answerNext(IDYES);
    board->findChild<TRoomTileDrop*>()->lvRoomDragDrop(to);
    ASSERT_EQ(boxes.shown().size(), asked + 1);
    EXPECT_EQ(boxes.shown().last().text, u"【房间:107】->【房间:109】\r 请选择操作! "_s);
    EXPECT_EQ(text(u"SELECT F_ROOMID FROM T_RECEIVE WHERE F_ID = '001-EV000107'"_s), room109);
    EXPECT_EQ(text(u"SELECT F_HANDBRANDID FROM T_RECEIVE WHERE F_ID = '001-EV000107'"_s), tag);
    EXPECT_EQ(text(u"SELECT F_REMARK FROM T_RECEIVE WHERE F_ID = '001-EV000107'"_s),
              u"换房间/手牌  【107】->【109】"_s);
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_ROOM WHERE F_ID = ?"_s, {room107}), u"已结账"_s);
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_ROOM WHERE F_ID = ?"_s, {room109}), u"使用中"_s);
    EXPECT_EQ(text(u"SELECT F_REMARK FROM T_DATAUPLOADLOG WHERE F_OPERATION = '换房间' AND "
                   u"F_RECEIVEID = '001-EV000107'"_s),
              u"换房间【107】->【109】"_s);
    ASSERT_TRUE(reload());
    shot(*board, u"51-RoomStateForm-room-changed"_s);

    // The vacated room waits for cleaning; once cleaned the floor staff frees it from its
    // tile's menu, which offers that only on a checked-out room.
    board->findChild<TTileList*>(u"lvRoom"_s)->setCurrentIndex(indexOf(u"109"_s));
    board->TileActions().pmFunctionPopup();
    EXPECT_FALSE(board->TileActions().Item(u"pmiSetFree"_s)->isVisible());
    board->findChild<TTileList*>(u"lvRoom"_s)->setCurrentIndex(indexOf(u"107"_s));
    board->TileActions().pmFunctionPopup();
    QAction* setFree = board->TileActions().Item(u"pmiSetFree"_s);
    ASSERT_TRUE(setFree->isVisible());
    setFree->trigger();
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_ROOM WHERE F_ID = ?"_s, {room107}), u"空闲"_s);
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_ROOM WHERE F_ID = ?"_s, {room109}), u"使用中"_s);
    ASSERT_TRUE(reload());
    EXPECT_EQ(board->TileData(indexOf(u"107"_s))->RoomState, u"空闲"_s);
    board->close();
}

// Below the tiles the classic board shows the technicians by headship. A technician feels
// unwell: the floor manager right-clicks him, "挂牌" asks the reason and hangs his tag (挂牌,
// 3) with a log row naming the reason; "取消挂牌" puts him back in the rotation (待钟, 1).
TEST_F(EveningClassicBoard, ATechnicianOfTheQueueGridHangsHisTagWithAReasonAndComesBack)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    gShopWorkerQueueParameter.IsUseVODMode = false;
    gShopWorkerQueueParameter.IsUseRoomStateWithFilter = false;
    gShopWorkerQueueParameter.IsUseWorkerQueue = true;
    board = qobject_cast<TRoomStateForm*>(TRoomBoardGateway::Open(nullptr));
    ASSERT_NE(board, nullptr);
    board->resize(1366, 768);
    board->show();
    ASSERT_TRUE(waitFor([this] {
        return idle() && board->Data().cdsVWorkerQueue.Active() &&
               !board->Data().cdsVWorkerQueue.IsEmpty();
    }));
    board->RefreshTimer()->stop();
    board->DrawGrid();
    TWorkerQueuePanel* panel = board->QueuePanel();
    const QueueGrid::TLayout& layout = panel->Layout();
    QPoint cell(-1, -1);
    for (int r = 2; r < layout.RowCount && cell.x() < 0; ++r)
        for (int c = 1; c < layout.ColCount - 1; ++c)
            if (QueueGrid::WorkerNumberOfCell(layout.Cell(c, r)) == u"1004"_s)
                cell = {c, r};
    ASSERT_GE(cell.x(), 0) << "1004 is in the grid";
    panel->SetPressedCell(cell.x(), cell.y());
    const QString archive = text(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ID = '1004'"_s);
    RecordingInputBox inputs;
    inputs.answerNext(u"身体不适"_s);
    panel->Item(u"pmmiUpdateSuspend"_s)->trigger();
    ASSERT_EQ(inputs.asked().size(), 1) << boxes.lastText().toStdString();
    EXPECT_EQ(inputs.asked()[0].prompts, QStringList{u"挂牌原因"_s});
    EXPECT_EQ(text(u"SELECT F_WORKERSTATE FROM T_WORKERQUEUE WHERE F_WORKERID = ?"_s, {archive}),
              u"3"_s);
    EXPECT_EQ(text(u"SELECT F_CAUSATION FROM T_WORKERQUEUELOG WHERE F_OPERATION = '挂牌' AND "
                   u"F_WORKERID = '1004'"_s),
              u"身体不适"_s);
    ASSERT_TRUE(reload());
    board->RefreshTimer()->stop();
    board->DrawGrid();
    shot(*board, u"52-RoomStateForm-queue-tag-hung"_s);

    panel->Item(u"pmmiCancelSuspend"_s)->trigger();
    EXPECT_EQ(inputs.asked().size(), 1) << "cancelling asks nothing";
    EXPECT_EQ(text(u"SELECT F_WORKERSTATE FROM T_WORKERQUEUE WHERE F_WORKERID = ?"_s, {archive}),
              u"1"_s);
    EXPECT_EQ(text(u"SELECT F_REMARK FROM T_WORKERQUEUELOG WHERE F_OPERATION = '取消挂牌'"_s),
              u"员工:[1004] 进行取消挂牌操作"_s);
    board->close();
}

// A guest of room 107 is given technician 1004 for a foot bath. When he arrives the floor
// manager right-clicks him in the classic board's queue and "起钟" starts his line at once
// (one line: no question) with a log row naming the room and the bill; when he is done "下钟"
// ends it with its own row. Each change travels with its row in one call.
TEST_F(EveningClassicBoard, ATechnicianOfTheQueueGridStartsAndEndsHisClock)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    gShopWorkerQueueParameter.IsUseVODMode = false;
    gShopWorkerQueueParameter.IsUseRoomStateWithFilter = false;
    gShopWorkerQueueParameter.IsUseWorkerQueue = true;
    gShopWorkerQueueParameter.IsUseStopClock = false;
    const QString room107 =
        text(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' AND F_SHOWID = '107'"_s);
    const QString archive = text(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ID = '1004'"_s);
    const QString headship = text(u"SELECT F_HEADSHIPID FROM T_WORKER WHERE F_ID = '1004'"_s);
    ASSERT_FALSE(room107.isEmpty());
    ASSERT_FALSE(archive.isEmpty());
    Store& store = server->server().store();
    const QVariant price = store.driver().moneyValue(Currency(98));
    store.exec(
        u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
        u"F_EARNEST, F_USERID, F_ISSTROKECARD) "
        u"VALUES ('001-EV000207', '001', ?, ?, 1, ?, 'admin', 0)"_s,
        {room107, Clock::currentDateTime().addSecs(-300), store.driver().moneyValue(Currency())});
    store.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
               u"F_GATHERINGSUM, F_USERID) VALUES ('EVC207', '001-EV000207', '0001', ?, ?, ?, "
               u"'admin')"_s,
               {store.driver().moneyValue(Currency(1)), price, price});
    store.exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_HEADSHIPID, F_WORKERID, "
               u"F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE, F_ENTERDATETIME) "
               u"VALUES ('EVW207', 'EVC207', ?, ?, 0, ?, ?, '1', ?)"_s,
               {headship, archive, store.driver().moneyValue(Currency(1)),
                store.driver().moneyValue(Currency(1)), Clock::currentDateTime().addSecs(-240)});
    TRoomRuleClient().UpdateStateByID(u"'"_s + room107 + u"'"_s, true);

    board = qobject_cast<TRoomStateForm*>(TRoomBoardGateway::Open(nullptr));
    ASSERT_NE(board, nullptr);
    board->resize(1366, 768);
    board->show();
    // The board has read his line and the rooms it names the log row by.
    ASSERT_TRUE(waitFor([this, &archive] {
        TClientDataSet& lines = board->Data().cdsVConsumeStateClone;
        TClientDataSet& clocks = board->Data().cdsWorkerState;
        return idle() && board->Data().cdsVWorkerQueue.Active() && lines.Active() &&
               lines.Locate(u"F_ID"_s, OleVariant(u"EVC207"_s)) && clocks.Active() &&
               clocks.Locate(u"F_WORKERID"_s, OleVariant(archive));
    }));
    board->RefreshTimer()->stop();
    board->DrawGrid();
    TWorkerQueuePanel* panel = board->QueuePanel();
    auto press1004 = [panel] {
        const QueueGrid::TLayout& layout = panel->Layout();
        for (int r = 2; r < layout.RowCount; ++r)
            for (int c = 1; c < layout.ColCount - 1; ++c)
                if (QueueGrid::WorkerNumberOfCell(layout.Cell(c, r)) == u"1004"_s) {
                    panel->SetPressedCell(c, r);
                    return true;
                }
        return false;
    };
    ASSERT_TRUE(press1004()) << "1004 is in the grid";
    const qsizetype asked = boxes.shown().size();
    panel->Item(u"pmiWorker"_s)->trigger();
    EXPECT_EQ(boxes.shown().size(), asked) << boxes.lastText().toStdString();
    EXPECT_FALSE(text(u"SELECT F_STARTDATETIME FROM T_CONSUME WHERE F_ID = 'EVC207'"_s).isEmpty());
    EXPECT_TRUE(text(u"SELECT F_ENDDATETIME FROM T_CONSUME WHERE F_ID = 'EVC207'"_s).isEmpty());
    EXPECT_EQ(text(u"SELECT F_WORKERSTATE FROM T_WORKERQUEUE WHERE F_WORKERID = ? AND "
                   u"F_HEADSHIPID = ?"_s,
                   {archive, headship}),
              u"2"_s);
    EXPECT_EQ(text(u"SELECT F_REMARK FROM T_WORKERQUEUELOG WHERE F_OPERATION = '房态起钟' AND "
                   u"F_WORKERID = '1004'"_s),
              u"员工:【1004】 【房间:107 接待单号: 001-EV000207】起钟"_s);
    ASSERT_TRUE(reload());
    board->RefreshTimer()->stop();
    board->DrawGrid();
    shot(*board, u"53-RoomStateForm-queue-clock-started"_s);

    ASSERT_TRUE(press1004());
    panel->Item(u"pmiWorkerFree"_s)->trigger();
    EXPECT_FALSE(text(u"SELECT F_ENDDATETIME FROM T_CONSUME WHERE F_ID = 'EVC207'"_s).isEmpty());
    EXPECT_EQ(text(u"SELECT F_REMARK FROM T_WORKERQUEUELOG WHERE F_OPERATION = '房态下钟' AND "
                   u"F_WORKERID = '1004'"_s),
              u"员工:[1004] 【房间:107 接待单号: 001-EV000207】下钟"_s);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_WORKERQUEUELOG WHERE F_OPERATION IN ('房态起钟', "
                   u"'房态下钟')"_s),
              u"2"_s);
    board->close();
}
