#include "ShellForms.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "RoomState/DispatchFrm.h"
#include "RoomState/RoomStateWithFilterFrm.h"
#include "RoomState/RoomTileActions.h"
#include "RoomState/WorkerQueuePanel.h"

#include "DateTime.h"
#include "TileList.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "proxies/RoomRuleClient.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The cashier says Yes to every question of the walk and reads every message.
class DwYesBoxes : public IMessageBoxService
{
public:
    DwYesBoxes() { setMessageBoxService(this); }
    ~DwYesBoxes() override { setMessageBoxService(nullptr); }
    int show(const QString& aText, const QString&, std::uint64_t aFlags) override
    {
        texts << aText;
        const std::uint64_t buttons = aFlags & 0x0F;
        return buttons == MB::YESNO || buttons == MB::YESNOCANCEL ? IDYES : IDOK;
    }
    QString last() const { return texts.isEmpty() ? QString() : texts.last(); }
    QStringList texts;
};

bool dwWait(const std::function<bool()>& aDone, int aTimeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!aDone() && timer.elapsed() < aTimeoutMs)
        QTest::qWait(5);
    return aDone();
}

// The cashier's evening on the demo shop with the station's own windows: the board, its
// "派工" on a free room, and the waiting item given out when a technician comes off the clock.
class DispatchWalkTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        // A station's pool has fifty places; giving out a waiting item at a clock-off holds
        // five proxies at once (the board's command, the next-work check, the bill, the
        // statistics and the board's refresh), more than the four of the fixture.
        server.installPool(12, 5000);
        GetLocalData({}, dir.path());
        RegisterShellForms();
        TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
        p.IsUseWorkerQueue = true;
        p.IsUseWalkthrough = true;
        p.IsAutoRedeploymentWalkthrough = true;
        p.IsWalkthroughByWorkerIndex = false;
        p.IsAllowSetHandBrandNull = true;
        p.EnableNewCheckout = true;
        p.EnableOptimizationDraw = true;
        for (const char* id : {"IsUseWalkthrough", "IsAutoRedeploymentWalkthrough"})
            store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '1' WHERE F_SHOPID = "
                         u"'001' AND F_ID = ?"_s,
                         {QString::fromLatin1(id)});
    }
    void TearDown() override
    {
        delete board.data();
        DemoShopWindowTest::TearDown();
    }
    void reload()
    {
        TRoomRuleClient().AsyncNotifyGenerateRoom(u"001"_s);
        board->RefreshRoomState();
        ASSERT_TRUE(dwWait([this] { return !board->IsRunningTask(); }));
    }
    int tile(const QString& aCaption) const
    {
        for (int i = 0; i < board->TileCount(); ++i)
            if (board->TileData(i)->Caption == aCaption)
                return i;
        return -1;
    }
    QStringList freeRooms()
    {
        QStringList out;
        QSqlQuery q = store().exec(
            u"SELECT m.F_SHOWID FROM T_ROOM m WHERE m.F_SHOPID = '001' AND NOT EXISTS "
            u"(SELECT 1 FROM T_RECEIVE r WHERE r.F_ROOMID = m.F_ID AND "
            u"(r.F_CHECKOUTID IS NULL OR r.F_CHECKOUTID = '')) ORDER BY m.F_SHOWID"_s);
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    QStringList column(const QString& aSql, const QVariantList& aBinds = {})
    {
        QSqlQuery q = store().exec(aSql, aBinds);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // The technicians of a room's open bill, one "worker|named" per technician row.
    QStringList technicians(const QString& aRoomShow)
    {
        return column(u"SELECT w.F_WORKERID || '|' || w.F_ISNAMED FROM T_CONSUMEWORKER w JOIN "
                      u"T_CONSUME c ON c.F_ID = w.F_CONSUMEID JOIN T_RECEIVE r ON r.F_ID = "
                      u"c.F_RECEIVEID JOIN T_ROOM m ON m.F_ID = r.F_ROOMID WHERE m.F_SHOWID = ? "
                      u"AND (r.F_CHECKOUTID IS NULL OR r.F_CHECKOUTID = '') "
                      u"ORDER BY w.F_WORKERID"_s,
                      {aRoomShow});
    }
    // "派工" of the room's tile, the dialog filled as the cashier types it and saved.
    void dispatch(const QString& aRoomShow, const QString& aNumbers, const QString& aWomen,
                  const QString& aShot = QString())
    {
        const int i = tile(aRoomShow);
        ASSERT_GE(i, 0) << aRoomShow.toStdString();
        board->TileList()->setCurrentIndex(i);
        TRoomTileActions& actions = board->TileActions();
        actions.pmFunctionPopup();
        QAction* item = actions.Item(u"pmiInputWorker"_s);
        ASSERT_TRUE(item);
        // The window is the station's own, registered as the shell registers it.
        ASSERT_TRUE(item->isEnabled());
        bool filled = false;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TDispatchForm*>(QApplication::activeModalWidget());
            if (!form)
                return;
            // The demo shop presets no service item for its rooms: the cashier types the
            // foot bath and its technicians' headship.
            if (form->GoodsId().isEmpty())
                form->PresetGoods(u"0001"_s);
            if (form->HeadShipText().isEmpty())
                form->SetHeadShipText(u"足疗技师"_s);
            presets << form->GoodsId() + u'|' + form->HeadShipText();
            form->edtWorkerId->setText(aNumbers);
            form->edtFemale->setText(aWomen);
            if (form->RefreshDispatchList(u"女"_s)) {
                if (!aShot.isEmpty())
                    saveScreenshot(*form, aShot);
                form->SaveDispatch();
            }
            filled = true;
            if (form->isVisible())
                static_cast<QDialog*>(form)->reject();
        });
        item->trigger();
        EXPECT_TRUE(filled);
    }

    QPointer<TRoomStateWithFilterForm> board;
    DwYesBoxes yes;
    QStringList presets;
};

TEST_F(DispatchWalkTest, TwoTypedAndOneQueuedWomanGoToAFreeRoomAndAClockOffGivesOutTheWaitingItem)
{
    board = new TRoomStateWithFilterForm();
    board->resize(1366, 728);
    board->show();
    ASSERT_TRUE(dwWait([this] { return !board->IsRunningTask() && board->TileCount() > 0; }));
    for (const QString& name : {u"dtsNoConsume"_s, u"dtsUsing"_s, u"dtsEnd"_s})
        board->findChild<QToolButton*>(name)->setChecked(true);
    reload();
    const QStringList free = freeRooms();
    ASSERT_GE(free.size(), 2);

    // Two typed technicians (the second named) and one woman from the queue.
    dispatch(free[0], u"1001/1004+"_s, u"1"_s, u"DispatchWalk-DispatchForm"_s);
    const QStringList first = technicians(free[0]);
    ASSERT_EQ(first.size(), 3) << yes.texts.join(u'\n').toStdString() << "\n"
                               << presets.join(u',').toStdString();
    EXPECT_TRUE(first.contains(u"001-0001|0"_s));
    EXPECT_TRUE(first.contains(u"001-0004|1"_s));
    reload();
    // The board shows the room taken and the three technicians on its lines.
    EXPECT_NE(board->TileData(tile(free[0]))->RoomState, u"空闲"_s);
    QStringList shown;
    TClientDataSet lines;
    lines.CloneCursor(&board->Logic().cdsVConsumeStateTmp, true);
    for (lines.First(); !lines.Eof(); lines.Next())
        shown << lines.FieldByName(u"F_ShowWORKERID"_s)->AsString();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown.contains(u"1001"_s) && shown.contains(u"1004"_s)) << shown.join(u',').toStdString();
    saveScreenshot(*board, u"DispatchWalk-Board"_s);

    // Technician 1001 starts her clock, and no other woman waits: the next room's woman is a
    // placeholder, its item waiting.
    TWorkerQueuePanel* panel = board->QueuePanel();
    panel->CommandPanel()->show();
    const auto command = [&](const QString& aCommand) {
        panel->CommandEdit()->setText(aCommand);
        panel->CommandEnter();
        reload();
    };
    command(u"1001Q"_s);
    store().exec(u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = 3 WHERE F_SHOPID = '001' AND "
                 u"F_WORKERSTATE = 1 AND F_WORKERID IN (SELECT F_ARCHIVESID FROM T_WORKER "
                 u"WHERE F_SEX = '女')"_s);
    reload();
    dispatch(free[1], QString(), u"1"_s);
    EXPECT_EQ(technicians(free[1]), QStringList{u"女|0"_s}) << yes.texts.join(u'\n').toStdString();
    reload();

    // She ends her clock: the waiting item is hers.
    command(u"1001W"_s);
    EXPECT_EQ(technicians(free[1]), QStringList{u"001-0001|0"_s})
        << yes.texts.join(u'\n').toStdString();
}

} // namespace
