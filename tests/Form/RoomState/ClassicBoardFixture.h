/*
 * Runs the classic room board over the demo shop and gives tests helpers to find its tiles, menu
 * items and sent messages. SetUp fills the shared floor and tag lists before open() creates the
 * board. bill() and line() write straight into the store without telling the board; reload() makes
 * it refresh. The waits go through rftWait, which keeps the event loop turning so that the board's
 * tasks can finish.
 */
#pragma once

#include "RoomState/RoomDrawData.h"
#include "RoomState/RoomStateFrm.h"
#include "RoomState/RoomTileActions.h"
#include "RoomState/RoomTileStyle.h"
#include "RoomState/StateHintFrm.h"

#include "CheckoutGateway.h"
#include "DemoShopWindowTest.h"
#include "OrderEntryGateway.h"
#include "Screenshot.h"

#include "Currency.h"
#include "DateTime.h"
#include "TileList.h"
#include "dataset/ClientDataSet.h"
#include "proxies/FloorRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "routines/RoutinesFixture.h"
#include "rpc/RpcDispatcher.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace classicBoardFixture {

// done() is asked again after the loop, so a condition met during the last turn counts even if the
// time is up. It must bear being called many times.
inline bool rftWait(const std::function<bool()>& done, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QTest::qWait(5);
    return done();
}

// The classic board over the demo shop, its checkouts and bills recorded.
class RoomStateFrmTilesTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        // The record is global: starting from its defaults keeps settings of an earlier test out
        // of this one.
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopWorkerQueueParameter.IsUseWorkerQueue = true;
        TFloorRuleClient floors;
        CdsDSSM->cdsFloor->SetData(floors.GetByShopID(u"001"_s));
        loadTags();
    }
    void TearDown() override
    {
        // The board goes while the shop it runs on still exists. If a test has already destroyed
        // it, the QPointer is null and the delete does nothing.
        delete board.data();
        DemoShopWindowTest::TearDown();
    }
    void loadTags()
    {
        THandBrandRuleClient tags;
        CdsDSSM->cdsHandBrand->SetData(tags.GetByShopIDForSearch(QString()));
        CdsDSSM->cdsHandBrandByShop->SetData(tags.GetByShopIDForSearch(u"001"_s));
    }
    QVariant money(const char* amount)
    {
        // The parse result is dereferenced unchecked, so amount must be a text that parse()
        // accepts.
        return store().driver().moneyValue(*Currency::parse(QString::fromLatin1(amount)));
    }
    // The bill is dated ten minutes back. An empty room or tag is bound as NULL, not as an empty
    // text.
    void bill(const QString& id, const QString& room, const QString& tag = QString())
    {
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, "
                     u"F_DATETIME, F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD) "
                     u"VALUES (?, '001', ?, ?, ?, 2, ?, 'admin', 0)"_s,
                     {id, room.isEmpty() ? QVariant() : QVariant(room),
                      tag.isEmpty() ? QVariant() : QVariant(tag),
                      Clock::currentDateTime().addSecs(-600), money("0")});
    }
    // A line of item 0003 by technician 001-0001, running, or ended when aEnded.
    void line(const QString& id, const QString& receive, bool aEnded = false)
    {
        // Read once, so an ended line lasts exactly 240 seconds, from 300 to 60 seconds ago.
        const QDateTime now = Clock::currentDateTime();
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
                     u"F_ENDDATETIME, F_AMOUNT, F_PRICE, F_GATHERINGSUM, F_USERID) "
                     u"VALUES (?, ?, '0003', ?, ?, ?, ?, ?, 'admin')"_s,
                     {id, receive, now.addSecs(-300),
                      aEnded ? QVariant(now.addSecs(-60)) : QVariant(), money("1"), money("168"),
                      money("168")});
        // The technician's row points at the line through F_CONSUMEID; its own id is the line's
        // with a W in front, L1 giving WL1.
        store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_HEADSHIPID, F_WORKERID, "
                     u"F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
                     u"VALUES (?, ?, '01', '001-0001', 0, ?, ?, '1')"_s,
                     {QString(u"W"_s + id), id, money("1"), money("1")});
    }
    bool idle() const
    {
        // A board not yet opened, or already destroyed, is not idle. Tasks that have not started
        // also count as not running, so open() and reload() wait for a second sign.
        return board && !board->OmniEventMonitor()->isRunning(TRoomStateAsync::MainTaskName()) &&
               !board->OmniEventMonitor()->isRunning(TRoomStateAsync::RoomListTaskName());
    }
    void open()
    {
        board = new TRoomStateForm;
        board->resize(1366, 768);
        board->show();
        // A failed ASSERT leaves only this helper; the calling test runs on unless it checks for
        // the failure.
        ASSERT_TRUE(rftWait([this] { return idle() && board->Tiles().Count() > 0; }));
        reload();
    }
    void reload()
    {
        TRoomRuleClient().GenerateRoomFastForShow(u"001"_s);
        board->RefashRoomState();
        // Idle alone is not enough: under load the board's tasks were seen done with the room
        // list not open again yet, so the wait is for both.
        ASSERT_TRUE(rftWait([this] { return idle() && board->Data().cdsRoomMune.Active(); }));
    }
    TTileList* tiles() const { return board->findChild<TTileList*>(u"lvRoom"_s); }
    void select(const QString& caption)
    {
        // The tile index is also the row in the view. The first tile with the caption wins, and an
        // index without data is passed over.
        for (int i = 0; i < board->Tiles().Count(); ++i)
            if (board->TileData(i) && board->TileData(i)->Caption == caption) {
                tiles()->setCurrentIndex(i);
                return;
            }
        FAIL() << "no tile " << caption.toStdString();
    }
    TRoomTileActions& actions() { return board->TileActions(); }
    QAction* item(const QString& name) { return actions().Item(name); }
    void popup()
    {
        actions().pmFunctionPopup();
        // Objects that the popup handed to deleteLater are destroyed now instead of at a later
        // turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QList<TSmartRemindData> sentSmart() const
    {
        QList<TSmartRemindData> out;
        // Two layers come off each line: the envelope, then the reminder in its Content. Nothing
        // is filtered, so the result keeps the order and number of the queued lines.
        for (const QString& l : client->queuedLines())
            out << TKivService::DecSmartRemindData(TKivService::DecKivServiceData(l).Content);
        return out;
    }

    TRecordingCheckoutGateway checkout;
    QPointer<TRoomStateForm> board;
};

} // namespace classicBoardFixture

using classicBoardFixture::rftWait;
using classicBoardFixture::RoomStateFrmTilesTest;
