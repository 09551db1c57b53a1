/*
 * Takes one new card through three desk windows in turn and checks the server's tables after each.
 * The steps lean on each other: the card saved first is the one recharged, and the 80 from the
 * recharge is what the transfer draws on. Receipts go to a list in the fixture instead of a
 * printer, so the test can wait for the transfer's template name.
 */
#include "EveningDesk.h"

#include "Members/ExpenseCardDeskLogic.h"
#include "Members/ExpenseCardFrm.h"
#include "Members/ExpenseCardMoneyChangeFrm.h"
#include "Members/ExpenseSupplementFrm.h"

#include "MessageBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningCardTransferSteps {

class EveningCardTransfer : public EveningDesk
{
protected:
    void SetUp() override
    {
        EveningDesk::SetUp();
        ExpenseCardDesk::SetReceiptPrinter(
            [this](const ExpenseCardDesk::TDeskReceipt& r) { printed << r.Template; });
    }
    void TearDown() override
    {
        // The hook's lambda holds this fixture's pointer, so it is dropped before the fixture
        // goes; a later receipt would otherwise write to a destroyed list.
        ExpenseCardDesk::SetReceiptPrinter({});
        EveningDesk::TearDown();
    }
    QStringList printed;
};

} // namespace EveningCardTransferSteps

using EveningCardTransferSteps::EveningCardTransfer;

// A guest's new consumption card: made at the hub's new-card window, recharged 80 in cash,
// and 30 of it moved to the demo card C10001 at the transfer window. The card and its own
// tag, the recharge and the transfer are stored on the server with a card-log row per
// balance; the transfer receipt prints after the commit.
TEST_F(EveningCardTransfer, ANewCardIsRechargedAndPartOfItMovedToAnotherCard)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    // C10001 has a demo balance of its own, so the last check is relative: this value plus 30.
    const Currency before =
        money(u"SELECT F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_CARDID = 'C10001'"_s);
    {
        TExpenseCardForm card;
        card.resize(1366, 768);
        card.show();
        QTest::keyClicks(card.edtCardID, u"C50001"_s);
        QTest::keyClicks(card.edtInternalCardID, u"IC-50001"_s);
        card.edtName->setText(u"王五"_s);
        ASSERT_TRUE(card.SaveCard()) << boxes.lastText().toStdString();
        shot(card, u"74-ExpenseCardForm"_s);
    }
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_EXPENSECARD WHERE F_CARDID = 'C50001'"_s), u"禁用"_s);
    // The tag row is keyed by the internal number and shows the printed one.
    EXPECT_EQ(text(u"SELECT F_SHOWID FROM T_HANDBRAND WHERE F_CARDID = 'IC-50001'"_s), u"C50001"_s);
    {
        TExpenseSupplementForm recharge;
        recharge.SetAType(u"Supplement"_s);
        recharge.show();
        QTest::keyClicks(recharge.edtCardID, u"C50001"_s);
        recharge.CardExit();
        // Selecting first makes the typed digits replace what the box holds instead of joining it.
        recharge.edtCash->selectAll();
        QTest::keyClicks(recharge.edtCash, u"80"_s);
        recharge.SumPayments();
        recharge.chkAutoPrint->setChecked(false);
        recharge.btnSaveClick();
    }
    // Stops here on failure, since the later figures all start from 80.
    ASSERT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_CARDID = 'C50001'"_s),
              Currency(80))
        << boxes.lastText().toStdString();
    {
        TExpenseCardMoneyChangeForm transfer;
        transfer.resize(1366, 768);
        transfer.show();
        transfer.chkAutoPrint->setChecked(true);
        QTest::keyClicks(transfer.edtOutCardID, u"C50001"_s);
        ASSERT_TRUE(transfer.LoadOutCard()) << boxes.lastText().toStdString();
        QTest::keyClicks(transfer.edtInCardID, u"C10001"_s);
        ASSERT_TRUE(transfer.LoadInCard()) << boxes.lastText().toStdString();
        transfer.edtMoney->selectAll();
        QTest::keyClicks(transfer.edtMoney, u"30"_s);
        shot(transfer, u"75-ExpenseCardMoneyChangeForm"_s);
        ASSERT_TRUE(transfer.SaveTransfer()) << boxes.lastText().toStdString();
        // The receipt may arrive after the save has returned, so the list is polled.
        EXPECT_TRUE(waitFor([&] { return printed.contains(u"ExpenseCardMoneyChange.frf"_s); }));
    }
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_CARDID = 'C50001'"_s),
              Currency(50));
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_CARDID = 'C10001'"_s),
              before + Currency(30));
    // The transfer row keeps the giving card's balance from before the move: 80, not the 50 left
    // after it.
    EXPECT_EQ(money(u"SELECT F_OutCanCostMoney FROM T_EXPENSECARDMONEYCHANGE WHERE "
                    u"F_OutCardID = 'C50001'"_s),
              Currency(80));
    // Rows without an old balance are filtered out, so only changes to an existing balance count.
    EXPECT_EQ(column(u"SELECT F_ID FROM T_EXPENSECARDLOG WHERE F_ExpenseCardID = 'C50001' AND "
                     u"F_OLDMONEY IS NOT NULL"_s)
                  .size(),
              2); // the recharge and the transfer
}
