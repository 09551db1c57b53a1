/*
 * Rates one checkout end to end and reads back what the rating left behind. SetUp stores the
 * checkout with its technician lines and reward cards, and fills the client data sets that the
 * display forms work from. A rating then starts in one of two ways: committed() runs the
 * after-commit steps and opens the waiting window, or a test calls SetCheckOutID on a form
 * directly. Clicking an effect button drives the rest, and the tests check the stored rewards and
 * rating, the window state and the fixture's printed and sms lists. Settings are globals, so a
 * test changes them before it starts the rating.
 */
#include "DisplayFixture.h"

#include "Screenshot.h"
#include "proxies/SatisfyCardRuleClient.h"
#include "rpc/RpcBind.h"

#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A checkout CO1 with three technician lines: W1 (足疗 G1, named), W2 under the recommend
// headship 03, W3 (按摩 G2); the shop rates with three options and pays satisfaction rewards.
class EvaluationTest : public DisplayFixture
{
protected:
    // The cards are set up twice on purpose: the server's rows below carry item and money, while
    // only the client data set also says which rating each card belongs to. Change an amount in
    // both places or the two sides disagree.
    void SetUp() override
    {
        DisplayFixture::SetUp();
        row(local(), u"T_CHECKOUT"_s, {{u"F_ID"_s, u"CO1"_s}, {u"F_SHOPID"_s, u"001"_s}});
        // The server judges a reward by the stored line's item and the shop's cards.
        row(local(), u"T_RECEIVE"_s, {{u"F_ID"_s, u"R1"_s}, {u"F_SHOPID"_s, u"001"_s}});
        row(local(), u"T_CONSUME"_s,
            {{u"F_ID"_s, u"C1"_s}, {u"F_RECEIVEID"_s, u"R1"_s}, {u"F_GOODSID"_s, u"G1"_s}});
        row(local(), u"T_CONSUME"_s,
            {{u"F_ID"_s, u"C2"_s}, {u"F_RECEIVEID"_s, u"R1"_s}, {u"F_GOODSID"_s, u"G2"_s}});
        // W1 and W2 hang on the same stored line C1 and so on item G1, while W3 hangs on C2 and
        // G2. This link is how a worker line gets its item on the server.
        for (const auto& [id, consume] :
             {std::pair{u"W1"_s, u"C1"_s}, std::pair{u"W2"_s, u"C1"_s}, std::pair{u"W3"_s, u"C2"_s}})
            row(local(), u"T_CONSUMEWORKER"_s, {{u"F_ID"_s, id}, {u"F_CONSUMEID"_s, consume}});
        // S1 keeps its items joined by & with blanks around the list, so the expected 5.00 for W3
        // holds only if G2 is found inside " G1&G2 ". Money goes through the driver's moneyValue
        // to be bound in the form the store keeps.
        for (const auto& [id, items, money] :
             {std::tuple{u"S1"_s, u" G1&G2 "_s, u"5"_s}, std::tuple{u"S2"_s, u"G1"_s, u"8"_s},
              std::tuple{u"S3"_s, u"G1"_s, u"20"_s}})
            local().exec(u"INSERT INTO T_SATISFYCARD (F_ID, F_CONTACTITEM, F_MONEY) VALUES "
                         u"(?, ?, ?)"_s,
                         {id, items, local().driver().moneyValue(Currency::fromString(money))});
        // The position in this list is also the button position: EffectButton(0) is 不满意, 1 is 满意
        // and 2 is 非常满意. In per-item mode the positions count on from row to row.
        effects({u"不满意"_s, u"满意"_s, u"非常满意"_s});
        fillRows(modules.Base().cdsT_HEADSHIP,
                 {{{u"F_ID"_s, u"01"_s}, {u"F_NAME"_s, u"技师"_s}, {u"F_TYPE"_s, u"0"_s}},
                  {{u"F_ID"_s, u"03"_s}, {u"F_NAME"_s, u"推荐"_s}, {u"F_TYPE"_s, u"1"_s}}});
        fillRows(modules.Cds().cdsGoods,
                 {{{u"F_ID"_s, u"G1"_s}, {u"F_NAME"_s, u"足疗"_s}, {u"F_STARTTIMES"_s, u"1"_s}},
                  {{u"F_ID"_s, u"G2"_s}, {u"F_NAME"_s, u"按摩"_s}, {u"F_STARTTIMES"_s, u"1"_s}},
                  {{u"F_ID"_s, u"G9"_s}, {u"F_NAME"_s, u"茶水"_s}, {u"F_STARTTIMES"_s, u"0"_s}}});
        // S1 and S2 both reward 满意 for G1, which sets up the choice between 5 and 8. G2 has only
        // S1, and no card at all belongs to 不满意.
        fillRows(modules.Cds().cdsSatisfyCard,
                 {{{u"F_ID"_s, u"S1"_s}, {u"F_CONTACTITEM"_s, u" G1&G2 "_s},
                   {u"F_MONEY"_s, u"5"_s}, {u"F_EFFECT"_s, u"满意"_s}},
                  {{u"F_ID"_s, u"S2"_s}, {u"F_CONTACTITEM"_s, u"G1"_s}, {u"F_MONEY"_s, u"8"_s},
                   {u"F_EFFECT"_s, u"满意"_s}},
                  {{u"F_ID"_s, u"S3"_s}, {u"F_CONTACTITEM"_s, u"G1"_s}, {u"F_MONEY"_s, u"20"_s},
                   {u"F_EFFECT"_s, u"非常满意"_s}}});
        lines(u"TConsumeRule.GetVConsumeWorkerByCheckOutID"_s, standardLines());
        // The prior checkout's view is empty by default, so an ordinary test can get its lines
        // only from the first view.
        lines(u"TConsumeRule.GetVConsumeWorkerByProirCheckOutID"_s, {});
        gShopWorkerQueueParameter.IsUseWaitEvaluationForm = true;
        gShopWorkerQueueParameter.IsEvaluationCombineDeduct = true;
        // Type 1 rates the whole bill with a single click and then closes the rating. Type 2, set
        // by the per-item test, gives each line its own buttons and stays open.
        gShopWorkerQueueParameter.EvaluationType = 1;
    }

    // IDs are the list positions written as text. A test may call this again after SetUp, as the
    // one-option test does to go from three options to one.
    void effects(const QStringList& aNames)
    {
        QList<RowValues> rows;
        for (int i = 0; i < aNames.size(); ++i)
            rows << RowValues{{u"F_ID"_s, QString::number(i)}, {u"F_NAME"_s, aNames.at(i)}};
        fillRows(modules.Base().cdsT_EFFECT, rows);
    }
    static QList<RowValues> standardLines()
    {
        // The shown number and the worker ID differ by a leading A, so "8" belongs to "A8". The
        // text message test relies on this, as it expects the IDs and not the bare numbers, with a
        // + after the named worker.
        auto line = [](const QString& id, const QString& head, const QString& goods,
                       const QString& name, const QString& worker, int named) {
            return RowValues{{u"F_CONSUMEWORKERID"_s, id},  {u"F_CONSUMEWORKERHEADSHIPID"_s, head},
                             {u"F_GOODSID"_s, goods},       {u"F_GOODNAME"_s, name},
                             {u"F_SHOWWORKERID"_s, worker}, {u"F_WORKERID"_s, QString(u"A"_s + worker)},
                             {u"F_ISNAMED"_s, QString::number(named)}};
        };
        return {line(u"W1"_s, u"01"_s, u"G1"_s, u"足疗"_s, u"8"_s, 1),
                line(u"W2"_s, u"03"_s, u"G1"_s, u"足疗"_s, u"9"_s, 0),
                line(u"W3"_s, u"01"_s, u"G2"_s, u"按摩"_s, u"7"_s, 0)};
    }
    // The server answers the view with these rows (none: an empty view).
    void lines(const QString& aMethod, const QList<RowValues>& aRows)
    {
        TClientDataSet view;
        for (const QString& f :
             {u"F_CONSUMEWORKERID"_s, u"F_CONSUMEWORKERHEADSHIPID"_s, u"F_GOODSID"_s,
              u"F_GOODNAME"_s, u"F_SHOWWORKERID"_s, u"F_WORKERID"_s, u"F_ISNAMED"_s})
            view.AddFieldDef(f, ftString, 20);
        fillRows(&view, aRows);
        // Without rows the data set is created here, so that Data() still gives a packet with all
        // seven columns and the caller sees an empty view, not a missing one.
        if (aRows.isEmpty())
            view.CreateDataSet();
        const OleVariant packet = view.Data();
        // The packet is captured by value because the replaced method answers later, when this
        // function and its local view are gone.
        replace(aMethod, [packet](RpcSession&, const RpcParams&, RpcParams& out) {
            out.push_back(rpcParam<OleVariant>(1, packet));
        });
    }
    // The satisfaction records: line → reward.
    QStringList rewards()
    {
        // Sorting by line ID makes the result independent of the order in which rewards were
        // written, so tests can compare whole lists such as W1=8.00, W3=5.00.
        QSqlQuery q = local().exec(
            u"SELECT F_CONSUMEWORKERID, F_MONEY FROM T_WORKERSATISFIED ORDER BY 1"_s);
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + u'=' + cash(q.value(1));
        return out;
    }
    QString storedEffect()
    {
        return value(local(), u"SELECT F_EFFECT FROM T_CHECKOUT WHERE F_ID = 'CO1'"_s).toString();
    }
    // The classic checkout's steps after the commit, as the road runs them.
    void committed(bool aHoldReceipt)
    {
        TCommittedCheckout c;
        c.CheckoutID = u"CO1"_s;
        c.Type = u"现金"_s;
        c.Extra = {{u"HoldReceipt"_s, aHoldReceipt}, {u"PrintPages"_s, 2}};
        // The same CO1 is committed several times within one test, so earlier runs are forgotten
        // before each new one.
        TCheckoutAfterCommit::ForgetRuns();
        ASSERT_TRUE(TCheckoutAfterCommit::Installed().contains(u"rating"_s));
        ASSERT_TRUE(TCheckoutAfterCommit::Run(c));
        // The second pass handles work that the first pass may have queued.
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Objects given to deleteLater stay alive until their deferred delete event is delivered.
    // Tests call this before they expect TWaitEvaluationForm::Instance() to be null.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(EvaluationTest, AWholeBillRatingPaysTheRewardsStoresTheRatingAndPrintsTheHeldReceipt)
{
    TClientCashForm* form = classic();
    form->show();
    committed(true);
    TWaitEvaluationForm* wait = TWaitEvaluationForm::Instance();
    ASSERT_NE(wait, nullptr);
    EXPECT_TRUE(wait->isVisible());
    EXPECT_EQ(wait->SecondsLeft(), 10);
    EXPECT_EQ(form->CheckOutID(), u"CO1"_s);
    EXPECT_TRUE(form->EffectPanel()->isVisible());
    // The three buttons take 300 of the 420 pixels. With a single option the button grows to 340
    // and the panel to 400, as the next test checks.
    EXPECT_EQ(form->EffectPanel()->width(), 420) << "three options of 100 pixels";
    EXPECT_TRUE(printed.isEmpty()) << "the receipt waits for the rating";

    form->EffectButton(1)->click(); // 满意
    settle();
    // The later card wins for G1; the recommend headship's line gets nothing.
    EXPECT_EQ(rewards(), (QStringList{u"W1=8.00"_s, u"W3=5.00"_s}));
    // One click has to do all of this in whole-bill mode: store the rating, pay the lines, close
    // the waiting window, release the held receipt and clear the checkout ID. An empty ID is how
    // the form shows that no rating is open.
    EXPECT_EQ(storedEffect(), u"满意"_s);
    EXPECT_EQ(TWaitEvaluationForm::Instance(), nullptr);
    EXPECT_EQ(printed, QStringList{u"CO1"_s});
    EXPECT_EQ(form->CheckOutID(), QString());
    EXPECT_FALSE(form->EffectPanel()->isVisible());
    EXPECT_EQ(form->findChild<QLabel*>(u"lblAwoke"_s)->text(), u"感谢您对我们的评价满意!"_s);
    EXPECT_TRUE(sms.isEmpty());
}

TEST_F(EvaluationTest, OneOptionWidensThePanelToFourHundredAndThePriorCheckoutsLinesAreRewarded)
{
    effects({u"满意"_s});
    // With the checkout's own view empty, the lines can come only from the prior checkout's view,
    // and the rewards must be the same as in the ordinary case.
    lines(u"TConsumeRule.GetVConsumeWorkerByCheckOutID"_s, {});
    lines(u"TConsumeRule.GetVConsumeWorkerByProirCheckOutID"_s, standardLines());
    TClientCashForm* form = classic();
    form->show();
    // Setting the ID starts the rating on this form alone, with no commit and no waiting window.
    form->SetCheckOutID(u"CO1"_s);
    EXPECT_EQ(form->EffectPanel()->width(), 400);
    EXPECT_EQ(form->EffectButton(0)->width(), 340);
    form->EffectButton(0)->click();
    EXPECT_EQ(rewards(), (QStringList{u"W1=8.00"_s, u"W3=5.00"_s}));
}

TEST_F(EvaluationTest, PerItemRatingsGiveOneRecordPerLineEvenFromTwoDisplays)
{
    gShopWorkerQueueParameter.EvaluationType = 2;
    TClientCashForm* form = classic();
    // This second display is never shown, yet it must receive the checkout too.
    TClientCashProForm* newer = pro();
    form->show();
    committed(true);
    EXPECT_EQ(newer->CheckOutID(), u"CO1"_s) << "the waiting window starts every display";
    // W2 (recommend headship) has no row: two rows of three buttons.
    ASSERT_EQ(form->WorkerEffects().size(), 6);
    // Entries run row by row, so with three options the second row starts at 1 * 3 + 0 = 3. That
    // row is W3, since W2 was left out, and its caption is Label1 because the labels count from 0.
    EXPECT_EQ(form->WorkerEffects().at(3).ConsumeWorkerID, u"W3"_s);
    EXPECT_EQ(form->EffectPanel()->findChild<QLabel*>(u"Label1"_s)->text(), u"按摩"_s);
    saveScreenshot(*form, u"ClientCashForm-Rating"_s);

    // Both displays rate the same line the same way, and one record of 8.00 must remain. A later
    // click with another rating replaces the amount, here 8.00 by 20.00, and does not add a second
    // record.
    form->EffectButton(1)->click(); // W1 满意
    newer->EffectButton(1)->click(); // the same on the other display
    EXPECT_EQ(rewards(), QStringList{u"W1=8.00"_s});
    form->EffectButton(2)->click(); // W1 非常满意: the row's choice moves
    // The chosen button of a row is the disabled one, so moving the choice enables the old button
    // again.
    EXPECT_TRUE(form->EffectButton(1)->isEnabled());
    EXPECT_FALSE(form->EffectButton(2)->isEnabled());
    form->EffectButton(3)->click(); // W3 不满意: no card, a reward of 0
    EXPECT_EQ(rewards(), (QStringList{u"W1=20.00"_s, u"W3=0.00"_s}));
    EXPECT_EQ(form->CheckOutID(), u"CO1"_s) << "the rating stays open";
    EXPECT_EQ(form->findChild<QLabel*>(u"lblAwoke"_s)->text(), u"感谢您对我们的评价!"_s);

    // A second insert for a line is refused inside the server's transaction.
    QString message;
    // W1 already has its record of 20.00, so the call answers false and the amount of 1 must not
    // show up anywhere.
    EXPECT_FALSE(TSatisfyCardRuleClient().InsertIntoWorkerSatisfied(
        u"W1"_s, Currency::fromString(u"1"), message));
    EXPECT_EQ(rewards(), (QStringList{u"W1=20.00"_s, u"W3=0.00"_s}));
}

TEST_F(EvaluationTest, ABadRatingWithoutRewardsTextsTheManagerOnce)
{
    gShopWorkerQueueParameter.IsEvaluationCombineDeduct = false;
    appInfo().setIsBadOfEvaluateSend(true);
    appInfo().setBadOfEvaluateMoveTel(u"13800000001;13800000002"_s);
    TClientCashForm* form = classic();
    form->show();
    struct Case
    {
        int button;
        QString effect;
        int messages;
    };
    // The good rating goes first and must send nothing, then the bad one sends exactly one
    // message. Each round sets the checkout ID again because a whole-bill rating clears it when it
    // ends.
    for (const Case& c : QList<Case>{{1, u"满意"_s, 0}, {0, u"不满意"_s, 1}}) {
        sms.clear();
        form->SetCheckOutID(u"CO1"_s);
        form->EffectButton(c.button)->click();
        EXPECT_EQ(storedEffect(), c.effect);
        EXPECT_EQ(sms.size(), c.messages) << c.effect.toStdString();
        EXPECT_EQ(form->CheckOutID(), QString());
    }
    // Both numbers travel in one message, joined by a semicolon and parted from the text by a bar,
    // which is why one message is counted and not two. The text names all three lines, including
    // W2 that earns no reward. QList::value gives an empty string if no message was sent, so a
    // failure shows as a mismatch and not as a crash.
    EXPECT_EQ(sms.value(0),
              u"13800000001;13800000002|2026年03月10日12:00结账单号为CO1的A8+足疗 A9足疗 A7按摩 "
              u"被客人评为不满意"_s);
    EXPECT_TRUE(rewards().isEmpty()) << "no rewards in this mode";

    // No number, no message.
    appInfo().setBadOfEvaluateMoveTel(QString());
    sms.clear();
    form->SetCheckOutID(u"CO1"_s);
    form->EffectButton(0)->click();
    EXPECT_TRUE(sms.isEmpty());
}

TEST_F(EvaluationTest, TheHeldReceiptPrintsWhenTheRatingEndsByButtonOrCountdown)
{
    TClientCashForm* form = classic();
    form->show();
    // "完成评价".
    committed(true);
    ASSERT_NE(TWaitEvaluationForm::Instance(), nullptr);
    // Ending the rating by this button prints the receipt although nobody rated.
    TWaitEvaluationForm::Instance()->findChild<QPushButton*>(u"bbtnEvaluationCacel"_s)->click();
    settle();
    EXPECT_EQ(printed, QStringList{u"CO1"_s});
    EXPECT_EQ(form->CheckOutID(), QString());
    EXPECT_EQ(TWaitEvaluationForm::Instance(), nullptr);

    // The countdown.
    printed.clear();
    // A length of 2 needs two ticks: the first shows 1 and prints nothing, the second ends the
    // rating and prints. The ticks are called by hand, so the test neither waits for real seconds
    // nor depends on the timer.
    appInfo().setEffectTimerByCheckOut(2);
    committed(true);
    TWaitEvaluationForm* wait = TWaitEvaluationForm::Instance();
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->findChild<QLabel*>(u"lblEvaluationTime"_s)->text(), u"2"_s);
    wait->tmrEvaluationTimer();
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(wait->findChild<QLabel*>(u"lblEvaluationTime"_s)->text(), u"1"_s);
    wait->tmrEvaluationTimer();
    settle();
    EXPECT_EQ(printed, QStringList{u"CO1"_s});

    // Without a countdown the window waits for the cashier.
    printed.clear();
    // Zero means no countdown, so the label stays empty and the timer is never started.
    appInfo().setEffectTimerByCheckOut(0);
    committed(true);
    ASSERT_NE(TWaitEvaluationForm::Instance(), nullptr);
    EXPECT_EQ(TWaitEvaluationForm::Instance()->findChild<QLabel*>(u"lblEvaluationTime"_s)->text(),
              QString());
    EXPECT_FALSE(TWaitEvaluationForm::Instance()->Timer()->isActive());

    // With no display to rate on, nothing would end the rating: the receipt prints at once.
    delete TWaitEvaluationForm::Instance();
    printed.clear();
    // Once the form is freed no display is left, so the after-commit step must print in spite of
    // HoldReceipt being true.
    TFormRegistry::Free(u"TClientCashForm"_s);
    committed(true);
    EXPECT_EQ(TWaitEvaluationForm::Instance(), nullptr);
    EXPECT_EQ(printed, QStringList{u"CO1"_s});
}

} // namespace
