/*
 * Drives the watch-duty dialogs and menu commands against a test shop and checks the result in the
 * database. The count check and the pick of technicians are tested first, as plain logic on a
 * loaded queue; then the batch form, the cancel commands and the hand-over form run as a cashier
 * would use them. Questions are answered in advance through the recorded message boxes, so an
 * answer has to be queued before the click that asks. What counts in the end is F_ISTHEWATCH in
 * T_WORKERQUEUE, read back as one sorted string.
 */
#include "TechnicianShopFixture.h"

#include "RoomState/BatchWatchFrm.h"
#include "RoomState/ChangeTheWatchFrm.h"
#include "RoomState/QueueCommands.h"
#include "RoomState/WorkerOutLeaveWatch.h"

#include "RadioGroup.h"
#include "Screenshot.h"
#include "TheWatchRoutines.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// The board around the watch items of the queue menu (shop 930).
class WdBoard : public QueueCommands::IQueueBoard
{
public:
    // Both ids name the same shop, so the commands run as on a station that shows its own queue.
    QString CurShopId() const override { return u"930"_s; }
    QString StationShopId() const override { return u"930"_s; }
    void PauseRefresh(bool) override {}
    // Counted so that a test can tell whether a command told the rooms about its change.
    void NotifyRooms() override { ++notices; }
    void Highlight(const QString&, const QString&) override {}
    void Reload() override {}
    void Announce(const QString&, const QString&) override {}
    void OpenWorkerLeave(const QString&) override {}
    void EndWorkerLeave(const QString&) override {}
    void WorkerOutOrBack(const QString&, const QString&, bool) override {}
    bool CheckAutoPriorQueue(const QString&, const QString&) override { return true; }
    int notices = 0;
};

// Adds a reader for the stored watch flags and a ready-made batch form to the shop fixture.
class WatchDutyTest : public TechnicianShopTest
{
protected:
    // Archive ids on watch in the whole shop, whatever their headship, joined by commas. Sorted by
    // id, so the order in which technicians were picked doesn't show here; nobody on watch gives
    // an empty string.
    QString watchers()
    {
        QSqlQuery q = store().exec(u"SELECT F_WORKERID FROM T_WORKERQUEUE WHERE F_SHOPID = ? AND "
                                   u"F_ISTHEWATCH = 1 ORDER BY F_WORKERID"_s,
                                   {kShop});
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out.join(u',');
    }
    std::unique_ptr<TBatchWatchForm> batch()
    {
        auto f = std::make_unique<TBatchWatchForm>();
        // The callback captures the fixture, so the form must be gone before the test object is.
        // Both tests' local pointers would see to that, since they end with the test body.
        f->Board = [this] { return link(); };
        f->SetHeadShips({u"沐足"_s, u"按摩"_s});
        return f;
    }
};

} // namespace

TEST(BatchWatchLogicTest, CountsAreWholeNumbersUpToTenOrAsked)
{
    struct Case
    {
        QString text;
        QString message;
        bool ask;
    };
    // Zero passes because a sex may be left out of a batch; ten is the last count accepted without
    // a question.
    const QList<Case> cases = {
        {u"0"_s, {}, false},
        {u"10"_s, {}, false},
        {u"11"_s, u"您输入的人数大于10，继续吗？"_s, true},
        {u"-1"_s, u"请输入大于0的值！"_s, false},
        {u"2a"_s, u"请输入正确的数量，必须是数值！"_s, false},
        {QString(), u"请输入正确的数量，必须是数值！"_s, false},
    };
    for (const Case& c : cases) {
        // Starts as true, so the cases expecting false prove that the check writes the flag itself
        // and doesn't leave the caller's old value.
        bool ask = true;
        EXPECT_EQ(TBatchWatchLogic::CheckCount(c.text, ask), c.message) << c.text.toStdString();
        EXPECT_EQ(ask, c.ask) << c.text.toStdString();
    }
}

TEST_F(WatchDutyTest, ATechnicianInTwoPassesIsListedOnceAndAShortQueueGivesFewer)
{
    // 933 is on a clock and 935 on a hang tag: 931 is the one waiting woman.
    exec(u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = 2 WHERE F_WORKERID = 'X933'"_s);
    exec(u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = 3 WHERE F_WORKERID = 'X935'"_s);
    loadBoard();
    QString archives, numbers;
    TBatchWatchLogic::PickWatchWorkers(logic.cdsVWorkerQueueClone, kHead, {{u"女"_s, 2}},
                                       archives, numbers);
    EXPECT_EQ(archives, u"'X931'"_s);
    EXPECT_EQ(numbers, u"'931'"_s);
    // The passes run in the order given and share one result. One woman gives 931; zero men adds
    // nobody; the pass without a sex, for two, skips 931 as already listed and goes on to 932 and
    // 934.
    TBatchWatchLogic::PickWatchWorkers(logic.cdsVWorkerQueueClone, kHead,
                                       {{u"女"_s, 1}, {u"男"_s, 0}, {QString(), 2}}, archives,
                                       numbers);
    EXPECT_EQ(archives, u"'X931','X932','X934'"_s);
    EXPECT_EQ(numbers, u"'931','932','934'"_s);
    // The lists still hold the three technicians of the call before, so an empty result also shows
    // that they are reset on entry.
    TBatchWatchLogic::PickWatchWorkers(logic.cdsVWorkerQueueClone, u"94"_s, {{QString(), 3}},
                                       archives, numbers);
    EXPECT_EQ(archives, QString()) << "nobody of that headship";
}

TEST_F(WatchDutyTest, TheBatchChecksItsInputsThenPutsTheFirstWaitingOnWatch)
{
    auto f = batch();
    // Nothing is chosen yet: the headship is checked before the counts, so its message comes
    // first.
    f->bbtnOKClick();
    EXPECT_EQ(boxes.lastText(), u"请选择职务！"_s);
    f->rgHeadShipByTheWatch->SetItemIndex(0);
    f->bbtnOKClick();
    EXPECT_EQ(boxes.lastText(), u"请输入正确的数量,如果不值班请按取消！"_s);
    // 11 asks with No preselected: Enter keeps the count for correcting.
    f->edtWoMannumber->setText(u"11"_s);
    f->bbtnOKClick();
    EXPECT_EQ(boxes.lastText(), u"您输入的人数大于10，继续吗？"_s);
    EXPECT_EQ(msgBoxDefaultButton(boxes.shown().last().flags), IDNO);
    EXPECT_EQ(watchers(), QString());
    // 2 women and 1 of any sex, confirmed.
    boxes.clear();
    f->edtWoMannumber->setText(u"2"_s);
    f->edtRandomnumber->setText(u"1"_s);
    f->adjustSize();
    saveScreenshot(*f, u"BatchWatchForm"_s);
    boxes.answerNext(IDYES);
    f->bbtnOKClick();
    ASSERT_EQ(f->result(), QDialog::Accepted) << boxes.lastText().toStdString();
    ASSERT_EQ(boxes.shown().size(), 1);
    // The order shows the passes: the two women 931 and 933 first, then 932 as the first one of
    // any sex not yet listed.
    EXPECT_EQ(boxes.shown().first().text, u"您确定安排技师【931,933,932】值班吗？"_s);
    EXPECT_EQ(watchers(), u"X931,X932,X933"_s);
    // An empty count is 0 again when it is left.
    f->edtMannumber->clear();
    EXPECT_TRUE(f->CountExit(f->edtMannumber, f->edtRandomnumber));
    EXPECT_EQ(f->edtMannumber->text(), u"0"_s);
}

// Cancelling a headship's watch takes the pressed technician's row: a press that names no
// technician cancels nothing.
TEST_F(WatchDutyTest, CancellingAHeadshipsWatchNeedsATechnicianPressed)
{
    // Puts two technicians on watch directly through the server call, which takes the archive ids
    // as a quoted, comma-separated list.
    TWorkerQueueRuleClient().UpdateTheWatch(kShop, u"'X931','X932'"_s, kHead);
    WdBoard board;
    QueueCommands::TQueueOperations ops(logic, board);
    QString pressed;
    WorkerOutLeaveWatch::THost host;
    // Captured by reference, so assigning the variable later changes what the same command object
    // sees as the pressed technician.
    host.PressedWorkerNumber = [&pressed] { return pressed; };
    host.PressedHeadShipId = [] { return kHead; };
    host.PressedHeadShipName = [] { return u"足疗"_s; };
    TWorkerOutLeaveWatch watch(logic, board, ops, host);
    // The second flag cancels a headship's watch. With no number pressed the command returns
    // before asking, and both stay on watch.
    watch.ChangeTheWatch(false, true, false);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(watchers(), u"X931,X932"_s);
    pressed = u"931"_s;
    boxes.answerNext(IDYES);
    watch.ChangeTheWatch(false, true, false);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().text, u"您确定取消足疗技师值班吗？"_s);
    EXPECT_EQ(watchers(), QString());
}

TEST_F(WatchDutyTest, CancellingAllSendsEmptyListsAndTheHandOverStaysOpen)
{
    TWorkerQueueRuleClient().UpdateTheWatch(kShop, u"'X931','X932'"_s, kHead);
    WdBoard board;
    QueueCommands::TQueueOperations ops(logic, board);
    // The host is left without callbacks: cancelling for the whole shop doesn't depend on a
    // pressed technician or headship.
    TWorkerOutLeaveWatch watch(logic, board, ops, {});
    // The hand-over: the server's message either way; the fields stay for the next one.
    TChangeTheWatchForm hand;
    hand.ShopId = [] { return kShop; };
    hand.btnOKClick();
    EXPECT_EQ(boxes.lastText(), u"请输入值班技师"_s);
    hand.SetTheWatchWorker(u"931"_s);
    hand.btnOKClick();
    EXPECT_EQ(boxes.lastText(), u"请输入替班技师"_s);
    // 932 is on watch already from the setup above, and the exchange with that technician is
    // refused; 933 is not, and is accepted further down.
    hand.edtReplaceWorker->setText(u"932"_s);
    hand.btnOKClick();
    EXPECT_TRUE(boxes.lastText().startsWith(u"交换值班失败"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(hand.TheWatchWorker(), u"931"_s) << "kept after a refusal";
    hand.edtReplaceWorker->setText(u"933"_s);
    hand.adjustSize();
    saveScreenshot(hand, u"ChangeTheWatchForm"_s);
    hand.btnOKClick();
    EXPECT_EQ(boxes.lastText(), u"技师【931】的值班已交给技师【933】"_s);
    EXPECT_EQ(hand.TheWatchWorker(), QString());
    // The duty moved from 931 to 933, while 932 kept the one held from the start.
    EXPECT_EQ(watchers(), u"X932,X933"_s);

    boxes.clear();
    boxes.answerNext(IDYES);
    watch.ChangeTheWatch(false, false, true);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().text, u"您确定取消技师值班吗？"_s);
    EXPECT_EQ(watchers(), QString()) << "everybody of the shop";
    // The hand-over form was never given this board, so the one notice comes from the cancelling.
    EXPECT_EQ(board.notices, 1);
}
