/*
 * Drives the room call popup through real polls against a test server. Tests write rows into
 * T_RCCALL, let the form load them, act on the current grid row, and then compare the grid, the
 * stored F_STATE and the messages queued in the relay client. Message and input boxes are
 * recorders, so an answer has to be queued before the click that asks for it. A call has to be
 * inserted before the poll that is meant to show it.
 */
#include "RoomState/PopRoomCallFrm.h"

#include "Screenshot.h"
#include "TestServer.h"
#include "TestPorts.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "InputBox.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"

#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Rooms 0010001 ("101") to 0010005 ("105") of shop 001 on a real server; the relay is
// not there, so what the popup sends to the smart devices stays queued for reading.
class PopRoomCallFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gSpeakOption = TSpeakOption{};
        gSpeakOption.IsSendToSmart = true;
        server.installPool(2, 2000);
        relay = std::make_unique<TKivTcpClient>();
        relay->setPort(QString::number(nobody.port()));
        // The global borrows the client that `relay` owns, so TearDown clears it before freeing
        // the client.
        gKivTcpClient = relay.get();
        for (int i = 1; i <= 5; ++i) {
            // The demo shop may hold rooms of these ids already: these are the test's own.
            store().exec(u"DELETE FROM T_ROOM WHERE F_ID = ?"_s, {u"001000%1"_s.arg(i)});
            store().exec(u"INSERT INTO T_ROOM (F_ID, F_SHOPID, F_SHOWID) VALUES (?, '001', ?)"_s,
                         {u"001000%1"_s.arg(i), u"10%1"_s.arg(i)});
        }
    }
    void TearDown() override
    {
        // The form goes first, while the relay client and the connection pool its polls and clicks
        // work with still exist.
        form.reset();
        gKivTcpClient = nullptr;
        relay.reset();
        TestServer::removePool();
        gShopID.clear();
        gSpeakOption = TSpeakOption{};
    }
    Store& store() { return server.server().store(); }
    // Stores an open call, F_STATE 0, stamped with the current time. `room` is the last digit of
    // the room id and must be 1 to 5 to hit a room from SetUp: 2 gives 0010002, shown as 102.
    void call(const QString& id, int room, int type, const QString& msg, int kind = 0)
    {
        store().exec(u"INSERT INTO T_RCCALL (F_ID, F_SHOPID, F_ROOMID, F_TYPE, F_KIND, F_MSG, "
                     u"F_DATETIME, F_STATE) VALUES (?, '001', ?, ?, ?, ?, ?, 0)"_s,
                     {id, u"001000%1"_s.arg(room), type, kind, msg, Clock::currentDateTime()});
    }
    // A missing row gives -1, which keeps it apart from an open call with state 0.
    int state(const QString& id)
    {
        QSqlQuery q = store().exec(u"SELECT F_STATE FROM T_RCCALL WHERE F_ID = ?"_s, {id});
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Polls now and waits for the poll to end.
    void poll()
    {
        // The first poll creates the form and starts it with a 10 second interval; later ones call
        // the timer handler directly instead of waiting for the interval.
        if (!form) {
            form = std::make_unique<TPopRoomCallForm>();
            form->CheckRoomcall(10);
        } else {
            form->tmrRoomcallTimer();
        }
        // The load ends in the event loop, so this keeps it running for up to 250 x 20 ms, 5
        // seconds. A failed assertion below leaves just this helper, not the test that called it.
        for (int i = 0; i < 250 && !form->IsReLoadData(); ++i)
            QTest::qWait(20);
        ASSERT_TRUE(form->IsReLoadData());
    }
    // Makes the room's row current, because the click handlers take no argument. Tests also use
    // the false result to show that a room is not listed.
    bool select(const QString& roomShow)
    {
        TDataSetModel* m = form->Grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->cellText(r, 1) == roomShow) {
                form->Grid()->view()->setCurrentIndex(m->index(r, 0));
                return true;
            }
        return false;
    }
    // The rooms of the smart-device messages queued since the first aSkip.
    QStringList smartRooms(int aSkip = 0) const
    {
        QStringList out;
        // Two layers are decoded: the service envelope first, then its Content as remind data.
        // Passing the queue length from before a click as aSkip leaves just what that click sent.
        for (const QString& line : relay->queuedLines().mid(aSkip))
            out << TKivService::DecSmartRemindData(TKivService::DecKivServiceData(line).Content)
                       .ForwardRoomID;
        return out;
    }

    TestServer server;
    const TestPort nobody = TestPort::refusing();
    std::unique_ptr<TKivTcpClient> relay;
    TScopedWindowServices services;
    RecordingMessageBox boxes;
    RecordingInputBox inputs;
    std::unique_ptr<TPopRoomCallForm> form;
};

TEST_F(PopRoomCallFrmTest, ANewCallShowsAtTheNextPollAndTheLastOneDoneHidesIt)
{
    poll();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->RoomcallTimer()->interval(), 10000);
    EXPECT_TRUE(form->RoomcallTimer()->isActive());
    call(u"C1"_s, 1, 0, u"呼叫服务"_s);
    poll();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->pos(), form->FixedPlace());
    EXPECT_EQ(form->windowTitle(), u"消息提醒"_s);
    EXPECT_EQ(form->Grid()->model()->cellText(0, 1), u"101"_s);
    // The time of the call, as a time of day.
    EXPECT_TRUE(QTime::fromString(form->Grid()->model()->cellText(0, 0), u"HH:mm:ss"_s).isValid())
        << form->Grid()->model()->cellText(0, 0).toStdString();
    saveScreenshot(*form, u"PopRoomCallForm"_s);
    ASSERT_TRUE(select(u"101"_s));
    form->popeAwokeCommitClick();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(state(u"C1"_s), 1);
    EXPECT_EQ(smartRooms(), QStringList{u"0010001"_s});
    // The timer has to keep running while the popup is hidden, or C2 could not bring it back.
    EXPECT_TRUE(form->RoomcallTimer()->isActive());
    call(u"C2"_s, 2, 0, u"呼叫服务"_s);
    poll();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->pos(), form->FixedPlace());
}

TEST_F(PopRoomCallFrmTest, CompletingAnItemMakesTheCallsOfItsType)
{
    call(u"C1"_s, 1, 0, u"呼叫服务"_s);
    call(u"C2"_s, 2, 1, u"  催单 "_s, 2);
    call(u"C3"_s, 3, 3, u"加钟提醒"_s);
    call(u"C4"_s, 4, 4, u"结账"_s);
    call(u"C5"_s, 5, 2, u"其它"_s);
    poll();
    ASSERT_EQ(form->Grid()->model()->rowCount(), 5);
    struct Case
    {
        QString room;
        QString id;
        int stateAfter;
        QStringList smart;
        QString message;
    };
    // An urging reminder is closed with kind 2; types 4 and 2 make no server call.
    const std::vector<Case> cases = {
        {u"101"_s, u"C1"_s, 1, {u"0010001"_s}, {}},
        {u"102"_s, u"C2"_s, 2, {u"0010002"_s}, {}},
        {u"103"_s, u"C3"_s, 2, {u"0010003"_s}, {}},
        {u"104"_s, u"C4"_s, 0, {}, u"请直接在房态上【设为空闲】"_s},
        {u"105"_s, u"C5"_s, 0, {}, {}},
    };
    for (const Case& c : cases) {
        const int sent = relay->queuedCount();
        boxes.clear();
        ASSERT_TRUE(select(c.room)) << c.id.toStdString();
        form->popeAwokeCommitClick();
        // The next check merely tells zero from nonzero, so a vanished row with its -1 would pass
        // there as a closed call.
        EXPECT_NE(state(c.id), -1);
        EXPECT_EQ(state(c.id) != 0, c.stateAfter != 0) << c.id.toStdString();
        EXPECT_EQ(smartRooms(sent), c.smart) << c.id.toStdString();
        EXPECT_EQ(boxes.lastText(), c.message) << c.id.toStdString();
        // The row leaves the grid even where the stored state stays 0, as for C4 and C5. That is
        // why the popup hides after the fifth case and those two return with the next poll.
        EXPECT_FALSE(select(c.room)) << c.id.toStdString();
    }
    EXPECT_FALSE(form->isVisible());
    // What the server still reports comes back with the next poll.
    poll();
    EXPECT_TRUE(select(u"104"_s));
    EXPECT_TRUE(select(u"105"_s));
    EXPECT_FALSE(select(u"102"_s));
}

TEST_F(PopRoomCallFrmTest, PostponingTakesWholeMinutesOnlyAndOnlyForReminders)
{
    call(u"C1"_s, 1, 1, u"催单"_s, 2);
    call(u"C2"_s, 2, 0, u"呼叫服务"_s);
    poll();
    ASSERT_TRUE(select(u"102"_s));
    EXPECT_FALSE(form->DelayOffered());
    // Called directly although the delay is not offered for this call, so the handler itself has
    // to refuse before it asks for minutes.
    form->pmmiDelayClick();
    EXPECT_TRUE(inputs.asked().isEmpty());

    ASSERT_TRUE(select(u"101"_s));
    EXPECT_TRUE(form->DelayOffered());
    inputs.answerNext(u"abc"_s);
    form->pmmiDelayClick();
    ASSERT_EQ(inputs.asked().size(), 1);
    EXPECT_EQ(inputs.asked()[0].caption, u"分钟输入"_s);
    EXPECT_EQ(inputs.asked()[0].prompts, QStringList{u"请输入延迟分钟:"_s});
    EXPECT_EQ(inputs.asked()[0].values, QStringList{u"10"_s});
    EXPECT_EQ(inputs.asked()[0].options.okText, u"确认(&Q)"_s);
    EXPECT_TRUE(inputs.asked()[0].options.focusCancel);
    EXPECT_EQ(boxes.lastText(), u"分钟数不合法!"_s);
    EXPECT_TRUE(select(u"101"_s));

    inputs.cancelNext();
    form->pmmiDelayClick();
    EXPECT_TRUE(select(u"101"_s));

    inputs.answerNext(u"15"_s);
    form->pmmiDelayClick();
    EXPECT_FALSE(select(u"101"_s));
    EXPECT_TRUE(form->RoomcallTimer()->isActive());
    // Postponed: not listed until its minutes have run out.
    poll();
    EXPECT_FALSE(select(u"101"_s));
    // Postponing hides the row without closing the call: F_STATE is still 0.
    EXPECT_EQ(state(u"C1"_s), 0);
}

TEST_F(PopRoomCallFrmTest, NoPollStartsWhileThePoolReconnects)
{
    call(u"C1"_s, 1, 0, u"呼叫服务"_s);
    services->isReconnecting = [] { return true; };
    form = std::make_unique<TPopRoomCallForm>();
    form->CheckRoomcall(10);
    // Gives a wrongly started poll time to show the form. IsReLoadData() staying true means that
    // no load is under way.
    QTest::qWait(100);
    EXPECT_TRUE(form->IsReLoadData());
    EXPECT_FALSE(form->isVisible());
    services->isReconnecting = [] { return false; };
    poll();
    EXPECT_TRUE(form->isVisible());
}

} // namespace
