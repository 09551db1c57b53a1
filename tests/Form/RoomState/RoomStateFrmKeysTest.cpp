#include "BoardWindowsGateway.h"
#include "ClassicBoardFixture.h"

#include "RoomState/ConsumeLineState.h"
#include "RoomState/PriorQueueView.h"
#include "RoomState/RoomTileDispatch.h"
#include "RoomState/RoomTileDrop.h"

#include "BoardDropWindows.h"
#include "CardReaders.h"
#include "FormRegistry.h"
#include "InputBox.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "MsgBoxDialog.h"
#include "OrderEntryGateway.h"
#include "Screenshot.h"
#include "SharedLookups.h"
#include "grid/DataSetGrid.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace roomStateFrmKeysTest {

// The transfer and grouping windows as the board opens them: what they were shown with.
class FakeMoveWindow : public QDialog, public IBoardTransferWindow, public IBoardGroupingWindow
{
public:
    explicit FakeMoveWindow(const QString& aClass, QWidget* parent) : QDialog(parent), cls(aClass)
    {
    }
    void edtInIdExit() override {}
    void SetSourceBox(const QString&) override {}
    void SetTargetBox(const QString&) override {}
    // Together with the empty overrides around it, this lets the board prepare the window through
    // its interfaces while nothing is loaded or stored.
    void AddReceive(const QString& aID, int) override { calls << aID; }
    void CreateNewJoinID(const QString&, int) override {}
    // Returns at once instead of running a modal loop, which would hang the test. The title is
    // read here, after the board has set it, and a window without a title leaves just the class
    // and a colon, as in "TReceiveChangeForm:". Rejected tells the board that nothing was done, so
    // no bill moves.
    int exec() override
    {
        shown << cls + u':' + windowTitle();
        return Rejected;
    }
    QString cls;
    QStringList calls;
    // Static because the board creates the windows itself and the test holds no pointer to them;
    // the record has to outlive each window. It therefore also outlives a test, and SetUp empties
    // it.
    static inline QStringList shown;
};

// Answers the question box after running a step of the test (another station's work).
class SteppingMessageBox : public RecordingMessageBox
{
public:
    // A one-shot step: it is taken out when the first box is shown, and may be left empty.
    std::function<void()> before;
    int show(const QString& text, const QString& caption, std::uint64_t flags,
             const QList<MsgBoxButton>& relabelled) override
    {
        // The exchange empties the member before the step runs, so a second box, such as an error
        // message after the question, does not repeat it. The test for an empty function is needed
        // because calling one throws std::bad_function_call.
        if (before)
            std::exchange(before, {})();
        // The answer is given after the step, so the board continues with data it read before the
        // other station's change.
        return RecordingMessageBox::show(text, caption, flags, relabelled);
    }
};

class RoomStateFrmKeysTest : public RoomStateFrmTilesTest
{
protected:
    void SetUp() override
    {
        RoomStateFrmTilesTest::SetUp();
        FakeMoveWindow::shown.clear();
        // Both kinds get the same fake class; the class name handed to it is what later tells a
        // transfer from a grouping in the list of shown windows.
        for (const auto& [cls, kind] :
             {std::pair{u"TReceiveChangeForm"_s, TBoardWindow::ReceiveChange},
              std::pair{u"TCombinationReceiveForm"_s, TBoardWindow::CombinationReceive}})
            registrations.push_back(std::make_unique<TScopedBoardWindow>(
                kind, [cls](QWidget* o, const TBoardWindowPreset&) -> QWidget* {
                    // The name is captured by value because the factory runs long after this loop
                    // has ended. The window gets the board's owner as its parent, and Qt deletes
                    // it with that parent.
                    return new FakeMoveWindow(cls, o);
                }));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the fake windows are withdrawn before the base
        // fixture takes down what it built.
        registrations.clear();
        RoomStateFrmTilesTest::TearDown();
    }
    void openActive()
    {
        // Key clicks and focus need an active window, so the tests wait for activation here before
        // they type.
        open();
        board->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(board));
    }
    // Gives the first tile with this caption, or -1 when there is none. A tile may have no data,
    // hence the pointer check before the caption is read. Captions are the short room numbers such
    // as 101, while the store knows the same room as 0010001.
    int indexOf(const QString& caption) const
    {
        for (int i = 0; i < board->Tiles().Count(); ++i)
            if (board->TileData(i) && board->TileData(i)->Caption == caption)
                return i;
        return -1;
    }
    // A tile dragged from one tile onto another with the button that started it.
    void dragAndDrop(const QString& from, const QString& to,
                     Qt::MouseButton button = Qt::LeftButton)
    {
        // The source must exist, otherwise -1 would be pressed and the check of BeginDragItem
        // below could pass for a drag that never began.
        const int f = indexOf(from);
        ASSERT_GE(f, 0) << from.toStdString();
        tiles()->setCurrentIndex(f);
        // The press is where the button is given: the drop below receives just the target index,
        // so the board must remember both the source tile and the button from here.
        actions().lvRoomMouseDown(button, f);
        ASSERT_TRUE(actions().BeginDragItem == f) << from.toStdString();
        // The drop handler is called directly, without a real drag loop. Afterwards BeginDragItem
        // must be back at -1, whether the drop was carried out, refused or cancelled.
        board->findChild<TRoomTileDrop*>()->lvRoomDragDrop(indexOf(to));
        EXPECT_EQ(actions().BeginDragItem, -1);
    }
    // Returns the first column of the first row as text. A missing row and a NULL both give an
    // empty string, so a check against an empty result cannot tell them apart.
    QString stored(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    QString roomOf(const QString& bill)
    {
        return stored(u"SELECT F_ROOMID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill});
    }
    QString roomState(const QString& room)
    {
        return stored(u"SELECT F_STATE FROM T_ROOM WHERE F_ID = ?"_s, {room});
    }
    int journalRows() { return stored(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG"_s).toInt(); }
    // Reloads until the tile shows an open bill.
    void reloadUntilBill(const QString& caption)
    {
        // The reload is repeated inside the wait, because one load may still bring the board the
        // state before the change. A drag started before the bill is on its tile would find an
        // empty room.
        ASSERT_TRUE(rftWait([&] {
            reload();
            return !TRoomTileActions::TileBills(board->Data().cdsRoomMune, u"F_ROOMID"_s, caption)
                        .isEmpty();
        }));
    }
    // The queue of one technician and two headships, as a load gives it.
    void oneTechnicianQueue(const QString& aState)
    {
        // Puts the rows straight into the board's working copies and leaves the stored queue
        // alone, so a test can choose the technician's state without a server round trip. Headship
        // 02 is there without a technician.
        TClientDataSet queue;
        queue.AddFieldDef(u"F_HEADSHIPID"_s, ftString, 10);
        queue.AddFieldDef(u"F_WORKERID"_s, ftString, 20);
        queue.AddFieldDef(u"F_WORKERSTATE"_s, ftString, 2);
        queue.CreateDataSet();
        queue.AppendRecord({OleVariant(u"01"_s), OleVariant(u"001-0001"_s), OleVariant(aState)});
        board->Data().cdsVWorkerQueueTmp.SetData(queue.Data());
        TClientDataSet headShips;
        headShips.AddFieldDef(u"F_ID"_s, ftString, 10);
        headShips.CreateDataSet();
        headShips.AppendRecord({OleVariant(u"01"_s)});
        headShips.AppendRecord({OleVariant(u"02"_s)});
        board->Data().cdsHeadShipTmp.SetData(headShips.Data());
    }

    // Owns the registrations for the length of one test; clearing the vector ends them.
    std::vector<std::unique_ptr<TScopedBoardWindow>> registrations;
};

} // namespace roomStateFrmKeysTest

using roomStateFrmKeysTest::FakeMoveWindow;
using roomStateFrmKeysTest::RoomStateFrmKeysTest;
using roomStateFrmKeysTest::SteppingMessageBox;

TEST_F(RoomStateFrmKeysTest, BetweenTwoBillsTheLeftButtonTransfersAndTheRightGroups)
{
    bill(u"001-00000001"_s, u"0010001"_s);
    line(u"C1"_s, u"001-00000001"_s);
    bill(u"001-00000002"_s, u"0010002"_s);
    line(u"C2"_s, u"001-00000002"_s);
    openActive();
    reload();

    // Back onto itself: no question, no window.
    dragAndDrop(u"101"_s, u"101"_s);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(FakeMoveWindow::shown.isEmpty());

    // One Yes is enough for both drags that follow: the left button asks before it opens the
    // transfer window, while the right button goes on to the grouping window without a queued
    // answer.
    boxes.answerNext(IDYES);
    dragAndDrop(u"101"_s, u"102"_s);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, u"【房间:101】->【房间:102】\r确定转单操作吗? "_s);
    dragAndDrop(u"101"_s, u"102"_s, Qt::RightButton);
    EXPECT_EQ(FakeMoveWindow::shown,
              (QStringList{u"TReceiveChangeForm:"_s,
                           u"TCombinationReceiveForm:【房间:101】-> 【房间:102】操作组团"_s}));

    // In this mode the same left drag is turned down with a message. The count of shown windows
    // stays at 2 from the drags before, and the bill is still in its first room because the fake
    // windows returned Rejected.
    gShopWorkerQueueParameter.IsUseVODMode = true;
    dragAndDrop(u"101"_s, u"102"_s);
    EXPECT_EQ(boxes.lastText(), u"没有【转单】权限! "_s);
    EXPECT_EQ(FakeMoveWindow::shown.size(), 2);
    EXPECT_EQ(roomOf(u"001-00000001"_s), u"0010001"_s);
}

// The change of room moves the bill, restates both rooms and journals in one call; without
// the journal no row, without right 164 no change, and a refused change moves nothing.
TEST_F(RoomStateFrmKeysTest, OntoAFreeRoomTheChangeIsOneStoredStepOrNothing)
{
    gSystemParameter.IsDataUpLoad = true;
    // This setting decides what becomes of the room left behind; with it on, 0010001 is expected
    // to be free after the change.
    gShopWorkerQueueParameter.IsChangeRoomEmptyRoom = true;
    bill(u"001-00000001"_s, u"0010001"_s);
    line(u"C1"_s, u"001-00000001"_s);
    openActive();
    reload();
    // Journal rows are compared with this starting count, so rows written while the bills were set
    // up do not disturb the result.
    const int journalBefore = journalRows();

    boxes.answerNext(IDYES);
    dragAndDrop(u"101"_s, u"103"_s);
    ASSERT_EQ(boxes.shown().size(), 1);
    const RecordingMessageBox::Shown& asked = boxes.shown()[0];
    EXPECT_EQ(asked.text, u"【房间:101】->【房间:103】\r 请选择操作! "_s);
    ASSERT_EQ(asked.relabelled.size(), 2);
    EXPECT_EQ(asked.relabelled[0].text, u"换房间(&E)"_s);
    EXPECT_TRUE(asked.relabelled[0].enabled);
    EXPECT_EQ(roomOf(u"001-00000001"_s), u"0010003"_s);
    // The shop leaves a vacated room free; the new one shows its running line.
    EXPECT_EQ(roomState(u"0010001"_s), u"空闲"_s);
    EXPECT_EQ(roomState(u"0010003"_s), u"使用中"_s);
    EXPECT_EQ(journalRows(), journalBefore + 1);
    EXPECT_EQ(stored(u"SELECT F_REMARK FROM T_DATAUPLOADLOG WHERE F_OPERATION = '换房间' AND "
                     u"F_RECEIVEID = '001-00000001'"_s),
              u" 换房间【101】->【103】"_s);

    // The next drag starts from 103, so the board must first have loaded the bill there.
    reloadUntilBill(u"103"_s);
    // With the journal off the bill still moves, to 0010004, and the count stays at one more than
    // at the start.
    gSystemParameter.IsDataUpLoad = false;
    boxes.answerNext(IDYES);
    dragAndDrop(u"103"_s, u"104"_s);
    EXPECT_EQ(roomOf(u"001-00000001"_s), u"0010004"_s);
    EXPECT_EQ(journalRows(), journalBefore + 1);

    reloadUntilBill(u"104"_s);
    // Rights are numbered from 1 and the string is indexed from 0, so right 164 sits at index 163.
    // Here '0' takes the right away; the '6' set further down gives it back.
    gPopedomValue[164 - 1] = u'0';
    boxes.clear();
    // Yes is answered although its button is disabled. That the bill stays in 0010004 shows that
    // the change does not depend on the button alone.
    boxes.answerNext(IDYES);
    dragAndDrop(u"104"_s, u"105"_s);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_FALSE(boxes.shown()[0].relabelled[0].enabled);
    EXPECT_EQ(roomOf(u"001-00000001"_s), u"0010004"_s);

    // Another station checks the bill out while the question is open: the server refuses
    // and neither room changes.
    gPopedomValue[164 - 1] = u'6';
    // From here on the board's questions reach this box instead of the fixture's, which is why the
    // last text is read from it below.
    SteppingMessageBox stepping;
    stepping.before = [this] {
        store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K-ELSEWHERE' WHERE F_ID = ?"_s,
                     {u"001-00000001"_s});
    };
    stepping.answerNext(IDYES);
    // Two answers are needed: Yes for the question, then OK for the error message that follows the
    // refusal.
    stepping.answerNext(IDOK);
    // Both states are joined into one text before the drag, so one comparison afterwards proves
    // that neither room was touched.
    const QString states = roomState(u"0010004"_s) + u'/' + roomState(u"0010005"_s);
    dragAndDrop(u"104"_s, u"105"_s);
    EXPECT_EQ(stepping.lastText(), u"修改接待信息出错! "_s);
    EXPECT_EQ(roomOf(u"001-00000001"_s), u"0010004"_s);
    EXPECT_EQ(roomState(u"0010004"_s) + u'/' + roomState(u"0010005"_s), states);
    EXPECT_EQ(journalRows(), journalBefore + 1);
}

TEST_F(RoomStateFrmKeysTest, ADroppedTechnicianMustWaitAndAFreeRoomGetsItsOwnItem)
{
    // The shop's default item is 0003 and the room's own is set to 0004, so the item stored at the
    // end tells which of the two was used.
    gSystemParameter.DefaultGoodsId = u"0003"_s;
    // The bill is stored with the cashier's header checks: a room's bill has no hand tag.
    gShopWorkerQueueParameter.IsAllowSetHandBrandNull = true;
    store().exec(u"UPDATE T_ROOM SET F_GOODSID = '0004' WHERE F_ID = '0010003'"_s);
    // The shared room list is read after the update above; read earlier, it would still lack the
    // room's own item.
    CdsDSSM->cdsRoom->SetData(TRoomRuleClient().GetByShopID(u"001"_s));
    CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
    const QString first = FindWorkerIDByArchivesID(u"001-0001"_s);
    openActive();
    oneTechnicianQueue(u"2"_s);
    select(u"103"_s);
    // The dropped text is the number with a '*' behind it, and the message names the bare number,
    // so the mark is cut off before the look-up. State 2 means on a clock and is refused; state 1
    // below is waiting and accepted.
    actions().Dispatch().WorkerDropped(first + u'*', u"01"_s, false);
    EXPECT_EQ(boxes.lastText(), u"员工["_s + first + u"]为[上钟]状态, 您不能对该员工进行操作"_s);

    oneTechnicianQueue(u"1"_s);
    actions().Dispatch().WorkerDropped(first + u'*', u"01"_s, false);
    // Joined through the bill and limited to bills not checked out, so an older, closed bill of
    // the same room cannot supply the item.
    EXPECT_EQ(stored(u"SELECT c.F_GOODSID FROM T_CONSUME c JOIN T_RECEIVE r ON r.F_ID = "
                     u"c.F_RECEIVEID WHERE r.F_ROOMID = '0010003' AND r.F_CHECKOUTID IS NULL"_s),
              u"0004"_s);
}

TEST_F(RoomStateFrmKeysTest, TheSwipeBoxAndTheWindowKeys)
{
    TRecordingOrderEntry entry;
    bill(u"001-00000001"_s, u"0010001"_s);
    line(u"C1"_s, u"001-00000001"_s);
    openActive();
    QLineEdit* swipe = board->SwipeBox();
    swipe->setFocus();
    // "+" alone opens nothing and leaves no "+" behind.
    QTest::keyClick(swipe, Qt::Key_Plus, Qt::NoModifier);
    EXPECT_TRUE(swipe->text().isEmpty());
    EXPECT_TRUE(entry.Calls.isEmpty());
    // A typed room with a bill opens that bill; the box is emptied.
    QTest::keyClicks(swipe, u"101"_s);
    // The typed 101 is a tile caption; the board turns it into the open bill 001-00000001 before
    // it calls the order entry.
    QTest::keyClick(swipe, Qt::Key_Plus, Qt::NoModifier);
    EXPECT_TRUE(swipe->text().isEmpty());
    EXPECT_TRUE(entry.Calls.contains(u"SetReceiveID:001-00000001"_s))
        << entry.Calls.join(u',').toStdString();
    // A full-width "+" typed by an input method is "+" too; a box left holding one is
    // emptied on release.
    swipe->setText(u"＋"_s);
    // The release handler is called directly after the text is set, so no key press has handled it
    // yet. A full-width plus stays in the box, while the "*" tried next is cleared.
    board->edtSwipeCardKeyUp();
    EXPECT_EQ(swipe->text(), u"＋"_s);
    swipe->setText(u"*"_s);
    board->edtSwipeCardKeyUp();
    EXPECT_TRUE(swipe->text().isEmpty());
    // Enter checks the typed number out.
    QTest::keyClicks(swipe, u"101"_s);
    QTest::keyClick(swipe, Qt::Key_Return);
    ASSERT_FALSE(checkout.Requests.isEmpty());
    // The checkout request carries the room's key 0010001, not the typed caption 101.
    EXPECT_EQ(checkout.Requests.last().ID, u"0010001"_s);

    // Ctrl+L locks also while its button is hidden; nothing while the screen is locked.
    int locks = 0;
    bool locked = false;
    // The two hooks stand in for the real lock screen: one counts the lock requests, the other
    // says whether the screen is locked already. The count must stay at 1 once the second answers
    // true.
    board->LockScreen = [&locks] { ++locks; };
    board->ScreenLocked = [&locked] { return locked; };
    board->findChild<QPushButton*>(u"btnLock"_s)->hide();
    QTest::keyClick(swipe, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(locks, 1);
    locked = true;
    QTest::keyClick(swipe, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(locks, 1);
}

// The member buttons open the members area through its gateway: a new member, the search, the
// history and a new recharge (the online one when the shop serves members online); each stays
// off while the station has not installed its entry.
TEST_F(RoomStateFrmKeysTest, TheMemberButtonsGoThroughTheMembersGatewayOrStayOff)
{
    {
        // No members area at all (a scoped gateway would keep the test's stand-ins).
        const TMemberGateway saved = memberGateway();
        // The gateway is a global, so it is put back when the block ends, also when an assertion
        // leaves the test early.
        const auto back = qScopeGuard([&saved] { memberGateway() = saved; });
        // Emptied before the board is opened, so the buttons are judged against a gateway without
        // entries.
        memberGateway() = TMemberGateway{};
        open();
        for (const char16_t* b :
             {u"bbtnClient", u"bbtnClientFind", u"bbtnMemberAmply", u"bbtnSupplement"})
            EXPECT_FALSE(board->findChild<QPushButton*>(QString::fromUtf16(b))->isEnabled())
                << QString::fromUtf16(b).toStdString();
        // The board is removed so that the next open() builds a new one under the gateway then in
        // force.
        delete board.data();
    }
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "online members" : "members of the shop");
        gShopWorkerQueueParameter.EnableOnlineMemberService = online;
        QStringList opened;
        TMemberGateway members;
        members.EditClient = [&opened](QWidget*, const QString& aID) {
            opened << u"edit:"_s + aID;
        };
        members.FindClient = [&opened](QWidget*) { opened << u"find"_s; };
        members.MemberHistory = [&opened](QWidget*, const QString& aID) {
            opened << u"history:"_s + aID;
        };
        members.Recharge = [&opened](QWidget*, const QString& aID) {
            opened << u"recharge:"_s + aID;
        };
        // Both recharge entries are installed in both rounds, so the setting alone decides which
        // one the button calls.
        members.OnlineRecharge = [&opened](QWidget*, const QString& aID) {
            opened << u"online recharge:"_s + aID;
        };
        TScopedMemberGateway scoped(members);
        open();
        for (const char16_t* b :
             {u"bbtnClient", u"bbtnClientFind", u"bbtnMemberAmply", u"bbtnSupplement"}) {
            QPushButton* button = board->findChild<QPushButton*>(QString::fromUtf16(b));
            ASSERT_TRUE(button->isEnabled()) << QString::fromUtf16(b).toStdString();
            button->click();
        }
        // The clicks follow the order of the button list, and so do the records. Nothing follows
        // the colon because the board passes an empty id from these buttons.
        EXPECT_EQ(opened, (QStringList{u"edit:"_s, u"find"_s, u"history:"_s,
                                       online ? u"online recharge:"_s : u"recharge:"_s}));
        delete board.data();
    }
}

TEST_F(RoomStateFrmKeysTest, EnterInTheWorkerBoxHighlightsAKnownTechnicianOrClearsTheHighlight)
{
    CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
    const QString first = FindWorkerIDByArchivesID(u"001-0001"_s);
    openActive();
    oneTechnicianQueue(u"1"_s);
    QLineEdit* box = board->WorkerSearchBox();
    TClientDataSet& select = board->Data().cdsSelectWorker;
    box->setFocus();
    QTest::keyClicks(box, first);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(select.Active());
    // One technician gives two rows here, so the later checks compare with this count and not with
    // 1.
    ASSERT_EQ(select.RecordCount(), 2);
    EXPECT_EQ(select.FieldByName(u"F_WORKERID"_s)->AsString(), u"001-0001"_s);
    EXPECT_TRUE(box->text().isEmpty());
    const int highlighted = select.RecordCount();
    // An unknown number leaves the highlight.
    QTest::keyClicks(box, u"9999"_s);
    // The next Enter counts as one on an empty box without the test clearing it, so an unknown
    // number must not remain in the box either.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(select.RecordCount(), highlighted);
    // Enter on the empty box removes it.
    QTest::keyClick(box, Qt::Key_Return);
    // Removing the highlight empties the dataset but leaves it open, so code that reads it need
    // not check for a closed one.
    EXPECT_TRUE(select.Active());
    EXPECT_EQ(select.RecordCount(), 0);

    // The dispatch windows' check of a technician to put on a clock.
    QString list;
    // A number outside the queue is refused with a message, while a sex word such as "男" is
    // accepted in place of a number.
    EXPECT_FALSE(board->CheckChangeWorkerID(u"9999"_s, false, list));
    EXPECT_EQ(boxes.lastText(), u"请您输入一个参与排班的员工! "_s);
    EXPECT_TRUE(board->CheckChangeWorkerID(u"男"_s, false, list));
}

// Cabinet cards: type 0 never collects; types 1 to 3 collect a card the tag holds before the
// checkout opens, a failed collection asks again and never opens the checkout; with the
// checkout button off a read does nothing.
TEST_F(RoomStateFrmKeysTest, ACabinetCardChecksItsTagOutOnlyOnceItsCardIsBack)
{
    TFakeCardDevices devices;
    gShopWorkerQueueParameter.IsUseCabinetLock = true;
    // Ties the card to tag 00100007 in the store; the tags are loaded afterwards so that the board
    // can find the tag by its card.
    store().exec(u"UPDATE T_HANDBRAND SET F_CABINETLOCKCARDID = 'CARD7' WHERE F_ID = '00100007'"_s);
    loadTags();
    openActive();
    // The same card lies on all three devices, so the read finds it whichever device the type
    // under test uses.
    devices.cabinetLock->card = u"CARD7"_s;
    devices.rfCardIssuer->card = u"CARD7"_s;
    devices.doorLockEncoder->card = u"CARD7"_s;
    for (int type = 0; type <= 3; ++type) {
        SCOPED_TRACE(type);
        gShopWorkerQueueParameter.CabinetLockType = type;
        const qsizetype before = checkout.Requests.size();
        // The call lists are emptied for each type, otherwise a collection made for type 1 would
        // still be counted for type 2.
        devices.rfCardIssuer->calls.clear();
        devices.doorLockEncoder->calls.clear();
        board->ReadCabinetLockCardId();
        ASSERT_EQ(checkout.Requests.size(), before + 1);
        EXPECT_EQ(checkout.Requests.last().ID, u"00100007"_s);
        // Which device takes the card back depends on the type, so both lists are joined and the
        // check asks just whether a collection took place: not for type 0, but for 1, 2 and 3.
        const QStringList collected = devices.rfCardIssuer->calls + devices.doorLockEncoder->calls;
        EXPECT_EQ(collected.isEmpty(), type == 0) << collected.join(u',').toStdString();
    }
    gShopWorkerQueueParameter.CabinetLockType = 1;
    // Two failures match the two answers: the first is retried, the second is cancelled, and the
    // number of checkout requests stays where it was.
    devices.rfCardIssuer->failures = 2;
    boxes.answerNext(IDRETRY);
    boxes.answerNext(IDCANCEL);
    const qsizetype before = checkout.Requests.size();
    board->ReadCabinetLockCardId();
    EXPECT_EQ(checkout.Requests.size(), before);
    EXPECT_TRUE(boxes.lastText().startsWith(u"收卡失败:"_s));

    // The device works again, so the disabled button is the one thing left that can hold the
    // checkout back.
    devices.rfCardIssuer->failures = 0;
    board->findChild<QPushButton*>(u"bbtnCheckOut"_s)->setEnabled(false);
    board->ReadCabinetLockCardId();
    EXPECT_EQ(checkout.Requests.size(), before);
}

// The two line tabs: the shared times and colours, the reorder refused when another station
// moved the line first, and a line dropped on itself not taken.
TEST_F(RoomStateFrmKeysTest, TheLineTabsShowRemainingTimesAndReorderOnce)
{
    openActive();
    ConsumeLineState::TCalcParams p;
    // A fixed time makes the expected minutes exact, whatever the clock of the machine says.
    p.Now = QDateTime(QDate(2026, 3, 2), QTime(12, 0));
    p.ConsumeAwokeTime = 10;
    p.GoodsMinutes = [](const QString&, const QDateTime&) { return 45; };
    TClientDataSet lines;
    for (const auto& [n, t] : {std::pair{u"F_GOODSID", ftString},
                               {u"F_STARTDATETIME", ftDateTime},
                               {u"F_ENDDATETIME", ftDateTime}})
        lines.AddFieldDef(QString::fromUtf16(n), t, t == ftString ? 20 : 0);
    for (const char16_t* n : {u"F_STARTTIMES", u"F_AMOUNT", u"F_DELAY"})
        lines.AddFieldDef(QString::fromUtf16(n), ftInteger);
    lines.CreateDataSet();
    const auto at = [&p](int minutes) {
        return OleVariant(TDateTime::fromDateTime(p.Now.addSecs(60 * minutes)));
    };
    struct Case
    {
        OleVariant start, end;
        int amount;
        QString text;
    };
    // The rest is the item's 45 minutes times the amount, less the time run: 90 - 100 = -10, 45 -
    // 38 = 7, 45 - 50 = -5, and 45 + 5 = 50 for a start still to come. With the awoke time at 10,
    // the running lines at 7 and -5 carry "催" and 50 does not. The leading blanks belong to the
    // expected text.
    const Case cases[] = {
        {at(-100), at(0), 2, u"完成-10"_s},     // 2 × 45 run 100
        {at(-38), OleVariant(), 1, u"  7催"_s}, // 7 left
        {at(-50), OleVariant(), 1, u"   -5催"_s},
        {at(5), OleVariant(), 1, u" 50"_s}, // starts in 5 minutes
    };
    for (const Case& c : cases) {
        // The appended row becomes the current one, and that is the row LineTimes reads, so each
        // case is judged by its own values although the earlier rows remain.
        lines.AppendRecord({OleVariant(u"0003"_s), c.start, c.end, OleVariant(45),
                            OleVariant(c.amount), OleVariant(0)});
        EXPECT_EQ(ConsumeLineState::LineTimes(lines, p).CostTimes, c.text);
    }
    EXPECT_EQ(ConsumeLineState::CostTimesColor(u"  7催"_s), QColor(192, 192, 192));

    // Two lines waiting; this station's drop comes after another station moved the line.
    TClientDataSet prior;
    for (const char16_t* n : {u"F_ID", u"F_CONSUMEWORKERID", u"F_ROOMID"})
        prior.AddFieldDef(QString::fromUtf16(n), ftString, 20);
    prior.AddFieldDef(u"F_WALKTHROUGHINDEX"_s, ftInteger);
    prior.CreateDataSet();
    // The line and technician ids exist just in the board's copy, so the server finds nothing to
    // reorder and refuses, as it would for a line that had moved.
    prior.AppendRecord(
        {OleVariant(u"L1"_s), OleVariant(u"NOSUCH"_s), OleVariant(u"0010001"_s), OleVariant(100)});
    prior.AppendRecord(
        {OleVariant(u"L2"_s), OleVariant(u"NOSUCH2"_s), OleVariant(u"0010002"_s), OleVariant(200)});
    board->Data().cdsPriorQueueWorker.SetData(prior.Data());
    TPriorQueueView* view = board->PriorQueueView();
    // The grid must take over the new rows before MoveLine addresses them by index.
    view->Grid()->model()->refresh();
    EXPECT_FALSE(view->MoveLine(0, 0, true));
    EXPECT_TRUE(boxes.shown().isEmpty());
    boxes.answerNext(IDYES);
    EXPECT_FALSE(view->MoveLine(0, 1, true));
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].text, u"您确定要更新预排顺序吗? "_s);
    EXPECT_TRUE(boxes.lastText().startsWith(u"更新预排顺序出错:"_s))
        << boxes.lastText().toStdString();
}

TEST_F(RoomStateFrmKeysTest, ScreenshotsOfTheLineTabsTheNotePadAndTheChangeQuestion)
{
    bill(u"001-00000001"_s, u"0010001"_s);
    line(u"C1"_s, u"001-00000001"_s);
    bill(u"001-00000002"_s, u"0010002"_s);
    line(u"C2"_s, u"001-00000002"_s);
    // One line long overdue, one running.
    store().exec(u"UPDATE T_CONSUME SET F_STARTDATETIME = ? WHERE F_ID = 'C2'"_s,
                 {Clock::currentDateTime().addSecs(-200 * 60)});
    openActive();
    reloadUntilBill(u"102"_s);
    auto* pages = board->findChild<QTabWidget*>(u"pgcPriorQueueWorker"_s);
    pages->setCurrentIndex(0);
    board->SwipeBox()->setFocus();
    // The remaining time in sight in the narrow column.
    QTableView* lines = board->findChild<TDataSetGrid*>(u"cxgrdbtblvwMain"_s)->view();
    ASSERT_GE(lines->model()->rowCount(), 2);
    lines->scrollTo(lines->model()->index(0, 7), QAbstractItemView::PositionAtCenter);
    // Lets pending layout and paint events run, so the picture shows the scrolled grid.
    QTest::qWait(50);
    saveScreenshot(*board, u"classic-board-consume-lines"_s);
    TClientDataSet waiting;
    for (const char16_t* n :
         {u"F_ID", u"F_ROOMSHOWID", u"F_NAME", u"F_WORKERID", u"F_PRIORWORKERID"})
        waiting.AddFieldDef(QString::fromUtf16(n), ftString, 20);
    for (const char16_t* n : {u"F_WAITINGMINITES", u"F_PRIORCOSTTIME", u"F_WALKTHROUGHINDEX"})
        waiting.AddFieldDef(QString::fromUtf16(n), ftInteger);
    waiting.CreateDataSet();
    // Values go by the order of the field definitions, the five texts first and then the three
    // numbers: 12 minutes of waiting, 5 for the prior cost time and 100 for the order.
    waiting.AppendRecord({OleVariant(u"L1"_s), OleVariant(u"103"_s), OleVariant(u"全身推拿"_s),
                          OleVariant(u"随意"_s), OleVariant(u"1001"_s), OleVariant(12),
                          OleVariant(5), OleVariant(100)});
    waiting.AppendRecord({OleVariant(u"L2"_s), OleVariant(u"105"_s), OleVariant(u"足浴"_s),
                          OleVariant(u"女"_s), OleVariant(QString()), OleVariant(3), OleVariant(20),
                          OleVariant(200)});
    board->Data().cdsPriorQueueWorker.SetData(waiting.Data());
    board->PriorQueueView()->Grid()->model()->refresh();
    pages->setCurrentIndex(1);
    QTest::qWait(50);
    saveScreenshot(*board, u"classic-board-waiting-lines"_s);
    pages->setCurrentIndex(0);
    board->findChild<QPushButton*>(u"bbtnOpenTag"_s)->click();
    // The note pad takes the place of the line tabs: they are hidden while it is open and come
    // back when it is closed.
    EXPECT_TRUE(pages->isHidden());
    board->findChild<QPlainTextEdit*>(u"mmTag"_s)->setPlainText(u"8号房加毛巾"_s);
    QTest::qWait(50);
    saveScreenshot(*board, u"classic-board-note-pad"_s);
    board->findChild<QPushButton*>(u"bbtnCloseTag"_s)->click();
    EXPECT_FALSE(pages->isHidden());

    // The change question as the station shows it.
    boxes.answerNext(IDCANCEL);
    dragAndDrop(u"101"_s, u"103"_s);
    ASSERT_EQ(boxes.shown().size(), 1);
    const RecordingMessageBox::Shown& asked = boxes.shown()[0];
    // The recorder shows no window, so the real dialog is built from the recorded text, caption,
    // flags and button labels for the picture.
    auto box = createMsgBoxDialog(board, asked.text, asked.caption, asked.flags, asked.relabelled);
    box->show();
    QTest::qWait(50);
    saveScreenshot(*box, u"classic-board-change-question"_s);
}

// A smart box's clock double-clicked on the classic board waits for a manager's card, refused
// in the classic board's words.
TEST_F(RoomStateFrmKeysTest, ASmartBoxClockNeedsAManagerCardInTheClassicWords)
{
    openActive();
    // Nothing reloads the lines while the test runs.
    board->RefreshTimer()->stop();
    TRoomStateBoardLogic& data = board->Data();
    TClientDataSet& lines = data.cdsVConsumeState;
    // The board has loaded this dataset already. It is closed and its fields and definitions are
    // dropped, so that the columns below replace the loaded ones instead of adding to them.
    lines.Close();
    lines.ClearFields();
    lines.FieldDefs().clear();
    for (const char16_t* f : {u"F_ID", u"F_RECEIVEID", u"F_GOODSID", u"F_WORKERID",
                              u"F_ShowWORKERID", u"F_HEADSHIPID", u"F_USERID", u"F_ROOMID"})
        lines.AddFieldDef(QString::fromUtf16(f), ftWideString, 30);
    lines.AddFieldDef(u"F_STARTTIMES"_s, ftFloat);
    lines.CreateDataSet();
    lines.AppendRecord({OleVariant(u"L1"_s), OleVariant(u"R1"_s), OleVariant(u"0003"_s),
                        OleVariant(u"001-0007"_s), OleVariant(u"7"_s), OleVariant(u"01"_s),
                        OleVariant(u"澜穹盒1"_s), OleVariant(u"0010001"_s), OleVariant(60.0)});
    TClientDataSet& staff = data.cdsWorker;
    staff.Close();
    staff.ClearFields();
    staff.FieldDefs().clear();
    staff.AddFieldDef(u"F_CARDID"_s, ftWideString, 20);
    staff.AddFieldDef(u"F_POPEDOMVALUE"_s, ftWideString, 20);
    staff.CreateDataSet();
    // Card C1 is known but its rights value does not suffice, which separates the two refusals
    // below: 999 is a wrong card number, C1 a card without the right.
    staff.AppendRecord({OleVariant(u"C1"_s), OleVariant(u"6666000"_s)});
    // A filter set by the board could hide the single row; the model is refreshed after it is
    // lifted, and the row count then proves that the line is in view.
    lines.SetFiltered(false);
    QTableView* view = board->findChild<TDataSetGrid*>(u"cxgrdbtblvwMain"_s)->view();
    board->findChild<TDataSetGrid*>(u"cxgrdbtblvwMain"_s)->model()->refresh();
    ASSERT_EQ(view->model()->rowCount(), 1);
    RecordingInputBox inputs;
    inputs.answerNext(u"999"_s);
    // The signal is emitted directly, so the test does not depend on where the row is drawn.
    emit view->doubleClicked(view->model()->index(0, 0));
    EXPECT_EQ(boxes.lastText(), u"您输入的卡号错误! "_s);
    inputs.answerNext(u"C1"_s);
    emit view->doubleClicked(view->model()->index(0, 0));
    EXPECT_EQ(boxes.lastText(), u"您没有该权限!"_s);
}

// A technician's remaining time gives his pauses back; a stop clock's rest is its minutes less
// its run; lines of other technicians and unknown ids count nothing.
TEST(ClassicStopClockTest, RemainingTimesGiveThePausesBack)
{
    const QDateTime now(QDate(2026, 3, 2), QTime(12, 0));
    // Unlike a real time, 0 gives an empty value: it stands for an end not reached yet, which is
    // then counted up to now.
    const auto at = [&now](int minutes) {
        return minutes == 0 ? OleVariant()
                            : OleVariant(TDateTime::fromDateTime(now.addSecs(60 * minutes)));
    };
    TClientDataSet stops;
    for (const char16_t* n : {u"F_ID", u"F_WorkerID", u"F_GOODSID", u"F_DelayID"})
        stops.AddFieldDef(QString::fromUtf16(n), ftWideString, 20);
    stops.AddFieldDef(u"F_AMOUNT"_s, ftFloat);
    stops.AddFieldDef(u"F_StartDateTime"_s, ftDateTime);
    stops.AddFieldDef(u"F_EndDateTime"_s, ftDateTime);
    stops.CreateDataSet();
    // Line L1 of 2 × 45 started 80 minutes ago, stopped 10 minutes and now again for 5.
    stops.AppendRecord({OleVariant(u"L1"_s), OleVariant(u"A1"_s), OleVariant(u"0003"_s),
                        OleVariant(), OleVariant(2.0), at(-80), at(0)});
    // For a stop clock the amount is its planned minutes, while for line L1 it multiplies the
    // item's 45 minutes. The delay id names the line that was paused.
    stops.AppendRecord({OleVariant(u"S1"_s), OleVariant(u"A1"_s), OleVariant(u"StopClock"_s),
                        OleVariant(u"L1"_s), OleVariant(15.0), at(-60), at(-50)});
    stops.AppendRecord({OleVariant(u"S2"_s), OleVariant(u"A1"_s), OleVariant(u"StopClock"_s),
                        OleVariant(u"L1"_s), OleVariant(20.0), at(-5), at(0)});
    // A stop of another technician on the same line. If it counted for A1, his pauses would be 45
    // minutes instead of 15 and the first result 55 instead of 25.
    stops.AppendRecord({OleVariant(u"S9"_s), OleVariant(u"A2"_s), OleVariant(u"StopClock"_s),
                        OleVariant(u"L1"_s), OleVariant(30.0), at(-30), at(0)});
    const auto minutes = [](const QString&, const QDateTime&) { return 45; };
    using ConsumeLineState::CostTimeByWorkerID;
    using ConsumeLineState::StopTime;
    // Planned are 2 × 45 = 90 minutes. Of the 80 since the start, 10 and 5 were pauses, so 65 were
    // worked and 25 remain.
    EXPECT_EQ(CostTimeByWorkerID(stops, u"A1"_s, u"L1"_s, now, minutes), Currency(90 - (80 - 15)));
    EXPECT_EQ(CostTimeByWorkerID(stops, u"A1"_s, u"NONE"_s, now, minutes), Currency());
    // A2 has no row of his own for L1, just the 30-minute stop S9 that points at it, and 30 is the
    // result.
    EXPECT_EQ(CostTimeByWorkerID(stops, u"A2"_s, u"L1"_s, now, minutes), Currency(30));
    // S1 was planned for 15 minutes and ran 10, so 5 are left; S2 was planned for 20 and has run 5
    // up to now, so 15 are left. The last check asks for S1 under the wrong technician and gets
    // zero.
    EXPECT_EQ(StopTime(stops, u"A1"_s, u"S1"_s, now), Currency(5));
    EXPECT_EQ(StopTime(stops, u"A1"_s, u"S2"_s, now), Currency(15));
    EXPECT_EQ(StopTime(stops, u"A2"_s, u"S1"_s, now), Currency());
}
