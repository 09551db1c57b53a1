/*
 * Drives the room board's device commands and the hand tag issue dialog against a demo shop with
 * its own data store. A test opens the board, waits until its tiles are loaded, selects a tile by
 * its caption and calls a click handler directly. It then reads the outcome from the message
 * boxes, the store, the queued relay lines or the fake card devices. Settings, user rights and
 * shared datasets are globals that the tests write, so they have to be set before the click that
 * reads them. The dialog tests build on the same fixture but work on the form without a board.
 */
#include "RoomState/HandBrandActivateFrm.h"
#include "RoomState/RoomDeviceCommands.h"
#include "RoomState/RoomDeviceWindows.h"
#include "RoomState/RoomStateWithFilterFrm.h"
#include "RoomState/RoomTileActions.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "AppInfo.h"
#include "CardReaders.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "TileList.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"
#include "routines/RoutinesFixture.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Polls with QTest::qWait, which keeps the event loop running, so that timers and queued results
// can arrive while the test waits. The condition is evaluated once more after the loop, so work
// that finishes right at the limit still counts as done.
bool rdcWait(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QTest::qWait(5);
    return done();
}

// The board over the demo shop; what it sends to the rooms' boxes stays queued for reading
// (nobody listens on the relay port).
class RoomDeviceCommandsTest : public DemoShopWindowTest
{
protected:
    // Runs the base set-up first and then adds the settings and datasets these tests rely on. Hand
    // tags are loaded twice, once with an empty shop id and once for shop 001, because the two
    // shared datasets are filled separately.
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        gShopWorkerQueueParameter.EnableOptimizationDraw = true;
        gSpeakOption.IsSendToSmart = true;
        THandBrandRuleClient tags;
        CdsDSSM->cdsHandBrand->SetData(tags.GetByShopIDForSearch(QString()));
        CdsDSSM->cdsHandBrandByShop->SetData(tags.GetByShopIDForSearch(u"001"_s));
        TRoomRuleClient rooms;
        CdsDSSM->cdsRoomByShop->SetData(rooms.GetByShopID(u"001"_s));
    }
    void TearDown() override
    {
        // The board goes before the base fixture is taken down. Deleting a null pointer does
        // nothing, so tests that did not open a board pass through here as well.
        delete board.data();
        DemoShopWindowTest::TearDown();
    }

    // Returns the first column of the first row, or an invalid QVariant when the query finds no
    // row. Converted with toInt, a missing row therefore reads as 0, the same as a stored 0.
    QVariant value(const QString& sql, const QVariantList& args = {})
    {
        QSqlQuery q = store().exec(sql, args);
        return q.next() ? q.value(0) : QVariant();
    }
    // Shows the board and waits for its first load, then switches to hand tags if asked. An ASSERT
    // in here leaves this helper alone, not the test that called it, and commands then keeps the
    // value it had.
    void open(bool aHandBrands = false)
    {
        board = new TRoomStateWithFilterForm();
        board->resize(1000, 620);
        board->show();
        ASSERT_TRUE(rdcWait([this] { return loaded(); }));
        if (aHandBrands) {
            board->findChild<QRadioButton*>(u"rbHandBrand"_s)->setChecked(true);
            // The room tiles may still be on the board just after the switch, so loaded() alone
            // could be true too early. Asking tile 0 whether it is a hand tag shows that the new
            // load has arrived.
            ASSERT_TRUE(rdcWait([this] {
                return loaded() && board->TileData(0) && board->TileData(0)->IsHandBrand;
            }));
        }
        // The commands object is a child of the board and is destroyed with it, so this pointer is
        // valid just as long as the board exists.
        commands = board->findChild<TRoomDeviceCommands*>();
        ASSERT_TRUE(commands);
    }
    // A board counts as loaded when no task is running and it has at least one tile, so an empty
    // result keeps the wait going until it times out.
    bool loaded() const { return board && !board->IsRunningTask() && board->TileCount() > 0; }
    // Makes the first tile with this caption the current one, which the commands then act on.
    // Captions are show numbers such as 101 or 001, not the ids held in the store.
    void select(const QString& caption)
    {
        for (int i = 0; i < board->TileCount(); ++i)
            if (board->TileData(i)->Caption == caption) {
                board->TileList()->setCurrentIndex(i);
                return;
            }
        FAIL() << "no tile " << caption.toStdString();
    }
    // Decodes the queued lines in two steps, first the service envelope and then the smart remind
    // data in its content. Reading does not empty the queue, so the sizes tests compare are totals
    // since the start of the test.
    QList<TSmartRemindData> sentSmart() const
    {
        QList<TSmartRemindData> out;
        for (const QString& line : client->queuedLines()) {
            const TKivServiceData d = TKivService::DecKivServiceData(line);
            out << TKivService::DecSmartRemindData(d.Content);
        }
        return out;
    }

    // A QPointer turns null by itself when the board is destroyed, which loaded() and TearDown
    // depend on.
    QPointer<TRoomStateWithFilterForm> board;
    TRoomDeviceCommands* commands = nullptr;
};

TEST_F(RoomDeviceCommandsTest, MutingAMutedRoomAsksToUnmuteAndTellsItsBox)
{
    // The flag is written before the board opens, so that its first load already shows the room as
    // muted.
    store().exec(u"UPDATE T_ROOM SET F_ISAUDIOMUTING = 1 WHERE F_SHOWID = '101'"_s);
    open();
    select(u"101"_s);
    const QString room = board->TileActions().GetSelectedTileID();
    // The answer must be waiting before the click, because the question is asked inside the
    // handler.
    boxes.answerNext(IDYES);
    commands->pmiRoomAudioMutingClick();
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.shown().first().text, u"确定对本房间澜穹盒设备取消静音操作吗?"_s);
    EXPECT_EQ(value(u"SELECT F_ISAUDIOMUTING FROM T_ROOM WHERE F_ID = ?"_s, {room}).toInt(), 0);
    // One confirmed click queues exactly one message, and that message carries the id of the room
    // and not its caption.
    const QList<TSmartRemindData> sent = sentSmart();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().RemindType, SRTAudioUnmute);
    EXPECT_EQ(sent.first().ForwardRoomID, room);

    // A room that is not muted is asked the other way; No changes nothing.
    select(u"102"_s);
    boxes.answerNext(IDNO);
    commands->pmiRoomAudioMutingClick();
    EXPECT_EQ(boxes.lastText(), u"确定对本房间澜穹盒设备进行静音操作吗?"_s);
    EXPECT_EQ(sentSmart().size(), 1);

    // This click adds one message to the one from the unmute, giving two. The refused mute in
    // between added none.
    commands->pmiRoomHanstenClick();
    ASSERT_EQ(sentSmart().size(), 2);
    EXPECT_EQ(sentSmart().last().RemindType, SRTRoomHansten);
}

TEST_F(RoomDeviceCommandsTest, CloseUnchecksItsSwitchAndCloseAllKeepsItsMark)
{
    fillRows(CdsDSSM->cdsSwitch, {{{u"F_SwitchIndex"_s, u"1"_s}, {u"F_NAME"_s, u"灯光"_s}},
                                  {{u"F_SwitchIndex"_s, u"2"_s}, {u"F_NAME"_s, u"空调"_s}}});
    open();
    select(u"101"_s);
    QMenu switches;
    struct Case {
        const char16_t* name;
        const char16_t* caption;
        bool checkedBefore;
        bool checkedAfter;
    };
    // A close item ends unchecked and an open item ends checked, whatever the click found. Both
    // items captioned 关闭所有 keep the mark they had, shown once with a checked item and once with an
    // unchecked one.
    const Case cases[] = {
        {u"pmmiSwitchClose1", u"关闭", true, false},
        {u"pmmiSwitchOpen1", u"打开", false, true},
        {u"pmmiSwitch0", u"关闭所有", true, true},
        {u"pmmiSwitchCloseAll2", u"关闭所有", false, false},
    };
    for (const Case& c : cases) {
        QAction* a = switches.addAction(QString::fromUtf16(c.caption));
        a->setObjectName(QString::fromUtf16(c.name));
        a->setCheckable(true);
        a->setChecked(c.checkedBefore);
        commands->pmmiKivSwitchClick(a);
        EXPECT_EQ(a->isChecked(), c.checkedAfter) << QString::fromUtf16(c.name).toStdString();
    }
    // Room items on a hand-tag board do nothing.
    board->findChild<QRadioButton*>(u"rbHandBrand"_s)->setChecked(true);
    ASSERT_TRUE(rdcWait([this] { return loaded() && board->TileData(0)->IsHandBrand; }));
    // The switch clicks above may have queued lines of their own, so the queue is compared with
    // its size just before the click and not with zero.
    const int before = int(client->queuedLines().size());
    commands->pmiRoomHanstenClick();
    EXPECT_EQ(int(client->queuedLines().size()), before);
}

TEST_F(RoomDeviceCommandsTest, TheConsoleIsOneWindowAndTheTimerComesBackOnEveryWayOut)
{
    open();
    select(u"101"_s);
    QTimer* timer = board->RefreshTimer();
    ASSERT_TRUE(timer->isActive());
    // Rights are characters in a string that counts from zero, so right 306 sits at index 305. In
    // these tests '0' withholds a right and '6' grants it.
    gPopedomValue[305] = u'0'; // right 306
    commands->N27Click();
    EXPECT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(commands->ConsoleCenter(), nullptr);
    EXPECT_TRUE(timer->isActive());
    gPopedomValue[305] = u'6';
    commands->N27Click();
    TConsoleCenterForm* console = commands->ConsoleCenter();
    ASSERT_TRUE(console);
    EXPECT_EQ(console->Mode(), 0);
    EXPECT_FALSE(console->isModal());
    EXPECT_TRUE(timer->isActive());
    // The second command has to reuse the open window: the pointer stays the same while the mode
    // goes from 0 to 1 and the selected room is taken over.
    commands->N28Click();
    EXPECT_EQ(commands->ConsoleCenter(), console);
    EXPECT_EQ(console->Mode(), 1);
    EXPECT_EQ(console->RoomID(), board->TileActions().GetSelectedTileID());
    // A failure on the way still gives the timer back.
    server.stop();
    // Whether the click throws is left open here. What counts is the check after the block, that
    // the refresh timer runs again even when the click was cut short.
    try {
        commands->N28Click();
    } catch (const std::exception&) {
    }
    EXPECT_TRUE(timer->isActive());
    // The server has to be up again for whatever runs after this point, including the fixture's
    // own tear-down.
    server.restart();
    console->close();
}

TEST_F(RoomDeviceCommandsTest, DoorLocksAndHandTagLocksSayWhatHappened)
{
    open();
    select(u"101"_s);
    commands->pmmiBangWeiOpenClick();
    EXPECT_EQ(boxes.lastText(), u"本房间没有对应邦威房间编号,请设置后再操作!"_s);

    board->findChild<QRadioButton*>(u"rbHandBrand"_s)->setChecked(true);
    ASSERT_TRUE(rdcWait([this] { return loaded() && board->TileData(0)->IsHandBrand; }));
    select(u"001"_s);
    // Counting the boxes is needed because lastText would still return the message of the door
    // lock click, which could hide a new box or be mistaken for one.
    const int shown = int(boxes.shown().size());
    commands->pmmiHandBrandLockingClick(); // the shop does not lock hand tags
    EXPECT_EQ(int(boxes.shown().size()), shown);
    gShopWorkerQueueParameter.IsHandbrandLocking = true;
    // Locking marks the tag's open bill.
    store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_HANDBRANDID, F_DATETIME) "
                 u"VALUES ('B1', '001', '00100001', ?)"_s,
                 {Clock::currentDateTime()});
    gPopedomValue[269] = u'0'; // right 270
    commands->pmmiHandBrandLockingClick();
    // Without the right the exact message is left open, and the test just rules out the success
    // text.
    EXPECT_NE(boxes.lastText(), u"锁定成功!"_s);
    gPopedomValue[269] = u'6';
    commands->pmmiHandBrandLockingClick();
    EXPECT_EQ(boxes.lastText(), u"锁定成功!"_s);
    commands->pmmiHandBrandCanceLockingClick();
    EXPECT_EQ(boxes.lastText(), u"解除锁定成功!"_s);
}

TEST_F(RoomDeviceCommandsTest, IssuingAndCollectingCabinetCardsDriveTheReader)
{
    open();
    TFakeCardDevices fakes;
    gShopWorkerQueueParameter.IsUseCabinetLock = true;
    gShopWorkerQueueParameter.CabinetLockType = 1;
    // The fake issuer reports this card number, and it comes back in the recorded call as
    // issue:0A0B0C0D. Collecting is recorded with an empty argument.
    fakes.rfCardIssuer->card = u"0A0B0C0D"_s;
    commands->pmmiIssuingCardsClick();
    commands->pmmiCollectCardsClick();
    EXPECT_EQ(fakes.rfCardIssuer->calls,
              (QStringList{u"issue:0A0B0C0D"_s, u"collect:"_s}));
}

TEST_F(RoomDeviceCommandsTest, TheIssueDialogNeedsItsRightAndTellsTheStations)
{
    open(true);
    select(u"001"_s);
    int shownDialogs = 0;
    // Replacing ShowModal keeps a modal loop from blocking the test. The lambda holds shownDialogs
    // by reference, so it must not be called once the test body has returned.
    commands->ShowModal = [&](QDialog& d) {
        ++shownDialogs;
        EXPECT_TRUE(qobject_cast<THandBrandActivateForm*>(&d));
    };
    gPopedomValue[303] = u'0'; // right 304
    commands->N29Click();
    EXPECT_EQ(boxes.lastText(), u"您无权进行手牌激活/回收操作!"_s);
    EXPECT_EQ(shownDialogs, 0);
    gPopedomValue[303] = u'6';
    commands->N29Click();
    EXPECT_EQ(shownDialogs, 1);
}

// The dialog on its own, over the demo shop's hand tags.
class HandBrandActivateTest : public RoomDeviceCommandsTest
{
protected:
    // Starts with no tag activated, so the first issue of a tag succeeds and a second one can be
    // told apart from it. The base set-up has to run first because it provides the store.
    void SetUp() override
    {
        RoomDeviceCommandsTest::SetUp();
        gShopWorkerQueueParameter.EnableHandBrandActivate = true;
        store().exec(u"UPDATE T_HANDBRAND SET F_ACTIVATED = '0'"_s);
    }
    QString activated(const QString& id)
    {
        return value(u"SELECT F_ACTIVATED FROM T_HANDBRAND WHERE F_ID = ?"_s, {id}).toString();
    }
    // Counts the journal rows of one operation by its stored name, such as 手牌发牌 for issuing.
    int journalRows(const QString& operation)
    {
        return value(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_OPERATION = ?"_s, {operation})
            .toInt();
    }
};

TEST_F(HandBrandActivateTest, TheDialogTakesACardNumberOrAShowNumber)
{
    gSystemParameter.IsDataUpLoad = true;
    THandBrandActivateForm form;
    form.show();
    struct Case {
        QString typed;
        bool open;
        QString tag;
        QString status;
        QString result;
        QString activated;
    };
    // The rows depend on their order, since they share one form and one store. The card number
    // 0010000001 issues tag 001, so typing 001 in the third row changes nothing and fails. Tag 002
    // is issued in the second row, spaces trimmed, and can therefore be collected in the fourth.
    const Case cases[] = {
        {u"0010000001"_s, true, u"001"_s, u"回收->发牌"_s, u"发牌成功"_s, u"1"_s},
        {u" 002 "_s, true, u"002"_s, u"回收->发牌"_s, u"发牌成功"_s, u"1"_s},
        {u"001"_s, true, u"001"_s, u"回收->发牌"_s, u"发牌失败:未修改手牌状态"_s, u"1"_s},
        {u"002"_s, false, u"002"_s, u"发牌->回收"_s, u"回收成功"_s, u"0"_s},
        {u"nope"_s, true, QString(), u"回收->发牌"_s, u"发牌失败:未找到手牌"_s, QString()},
    };
    for (const Case& c : cases) {
        form.pcHandBrandActivate->setCurrentIndex(c.open ? 0 : 1);
        QLineEdit* edit = c.open ? form.edtActivate : form.edtDeActivate;
        edit->setText(c.typed);
        // The Return key in the edit field starts the operation, and the field must be empty
        // afterwards, after a failure as well, ready for the next card.
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(form.lblHandBrand->text(), c.tag) << c.typed.toStdString();
        EXPECT_EQ(form.lblStatus->text(), c.status) << c.typed.toStdString();
        EXPECT_EQ(form.lblResult->text(), c.result) << c.typed.toStdString();
        EXPECT_TRUE(edit->text().isEmpty());
        // An empty expectation marks the unknown tag, which has no row in the store to look up.
        if (!c.activated.isEmpty()) {
            const QString id = c.tag == u"001"_s ? u"00100001"_s : u"00100002"_s;
            EXPECT_EQ(activated(id), c.activated) << c.typed.toStdString();
        }
    }
    // Two successful issues and one successful collection leave a row each. The two failed
    // attempts leave none.
    EXPECT_EQ(journalRows(u"手牌发牌"_s), 2);
    EXPECT_EQ(journalRows(u"手牌回收"_s), 1);
    // This third tag is issued after the journal has been counted, so it does not disturb the
    // totals. It also puts a result on the form that the page change below can clear.
    form.edtActivate->setText(u"0010000003"_s);
    form.pcHandBrandActivate->setCurrentIndex(0);
    form.btnActivateClick();
    saveScreenshot(form, u"HandBrandActivateForm"_s);
    // Changing the page empties the results.
    form.pcHandBrandActivate->setCurrentIndex(1);
    EXPECT_TRUE(form.lblResult->text().isEmpty());
}

TEST_F(HandBrandActivateTest, WithoutTheJournalSettingNoRowIsWrittenAndThePageIsKept)
{
    gSystemParameter.IsDataUpLoad = false;
    {
        // The inner block destroys the first form before the second one is built, so page 1 can
        // come back just through what the first form left behind.
        THandBrandActivateForm form;
        form.edtActivate->setText(u"003"_s);
        form.btnActivateClick();
        EXPECT_EQ(form.lblResult->text(), u"发牌成功"_s);
        form.pcHandBrandActivate->setCurrentIndex(1);
    }
    EXPECT_EQ(journalRows(u"手牌发牌"_s), 0);
    THandBrandActivateForm again;
    EXPECT_EQ(again.pcHandBrandActivate->currentIndex(), 1);
}

} // namespace
