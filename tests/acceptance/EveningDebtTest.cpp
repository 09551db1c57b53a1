/*
 * Follows what members owe through three windows: the list of debts and repayments, the batch
 * settlement of on-account bills, and the single settlement with its reversal. Each case puts the
 * member's figures into a known state with SQL, works through the window, then compares the
 * member's totals with the detail rows. Debts and on-account bills are kept apart, in T_ARREARAGE
 * with F_ARREARAGEMONEY and in T_CREDIT with F_CREDITMONEY. The stored-value balance may change
 * only when a bill is settled from the card.
 */
#include "EveningDesk.h"

#include "DateTime.h"
#include "FormRegistry.h"
#include "InputBox.h"
#include "Members/ArrearageBrowseFrm.h"
#include "Members/ArrearageEdiTFrm.h"
#include "Members/BatchClearCreditFrm.h"
#include "Members/CreditFrm.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/CreditRuleClient.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningDebtSteps {

class EveningDebt : public EveningDesk
{
protected:
    // The editor as it comes up from the list: the card (a debt only), the amount and the
    // due date typed, "保存(&S)" clicked.
    static DeskAnswer editor(const QString& aShot, const QString& aCard, const QString& aMoney,
                             const QString& aDue)
    {
        // Everything is captured by value, because the lambda runs after editor() has returned and
        // its arguments may be gone by then.
        return {u"ArrearageEdiTForm"_s, aShot, [=](QWidget& aWindow) {
                    auto* w = qobject_cast<TArrearageEdiTForm*>(&aWindow);
                    ASSERT_NE(w, nullptr);
                    // An empty card means a repayment, where the member comes from the debt
                    // selected in the list.
                    if (!aCard.isEmpty()) {
                        QTest::keyClicks(w->dbedtClientID, aCard);
                        w->dbeMoney->setFocus();
                        // The exit handler is called directly, so the card number is taken up
                        // before the amount is typed.
                        w->dbedtClientIDExit();
                    }
                    // Selecting the whole text first makes the typed amount replace one already
                    // filled in; otherwise the digits would be added to it.
                    w->dbeMoney->selectAll();
                    QTest::keyClicks(w->dbeMoney, aMoney);
                    if (!aDue.isEmpty()) {
                        w->cxdbedtBackDate->setFocus();
                        // The cursor goes to the start without selecting, so the eight digits of
                        // the date fill the field from its first position.
                        w->cxdbedtBackDate->home(false);
                        QTest::keyClicks(w->cxdbedtBackDate, aDue);
                    }
                    QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                }};
    }
    // The desk's input boxes, answered as the message boxes are.
    RecordingInputBox inputs;
};

} // namespace EveningDebtSteps

using EveningDebtSteps::EveningDebt;

// The manager records a member's debt of 80 due tomorrow in "欠款/还款" and its repayment in
// cash: the member owes 80, then nothing, the debt reads "已还清", and no balance moved.
// Three on-account bills of one member are then settled from his stored value in "批量还帐"
// with his card password: one log row "储值卡还账" each, the balance down by the bills.
TEST_F(EveningDebt, ADebtIsRepaidAndThreeBillsAreSettledFromTheCard)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const QString member = u"A0000005"_s;
    // The debt starts at zero, so the totals of 80 and then 0 checked below are exact.
    exec(u"UPDATE T_CLIENT SET F_ARREARAGEMONEY = 0 WHERE F_ID = ?"_s, {member});
    const Currency balance =
        money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member});
    ASSERT_TRUE(TFormRegistry::IsRegistered(u"TArrearageBrowseForm"_s));
    // The form is created by name through the registry. The unique_ptr owns it, and list is only a
    // typed view of the same object that must not be deleted.
    std::unique_ptr<QWidget> opened(TFormRegistry::Create(u"TArrearageBrowseForm"_s, nullptr));
    auto* list = qobject_cast<TArrearageBrowseForm*>(opened.get());
    ASSERT_NE(list, nullptr);
    list->resize(1366, 768);
    list->show();
    QTest::qWait(20);

    // Written as yyyyMMdd, digits only, because it is typed key by key into the date field.
    const QString due = Clock::currentDate().addDays(1).toString(u"yyyyMMdd"_s);
    answer(editor(u"70-ArrearageEdiTForm"_s, member, u"80"_s, due));
    QTest::mouseClick(list->btnArrearrage, Qt::LeftButton);
    EXPECT_TRUE(answered()) << boxes.lastText().toStdString();
    const QString debt = text(u"SELECT F_ID FROM T_ARREARAGE WHERE F_CLIENTID = ? AND "
                              u"F_TYPE = '欠款'"_s,
                              {member});
    ASSERT_FALSE(debt.isEmpty());
    EXPECT_EQ(money(u"SELECT F_ARREARAGEMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member}),
              Currency(80));
    // The repayment applies to the selected row, so the debt has to be selected before the button
    // is clicked.
    ASSERT_TRUE(list->SelectDebt(debt));

    // The empty card and due date make the editor lambda skip both fields; only the amount is
    // typed.
    answer(editor(u"71-ArrearageEdiTForm-repayment"_s, QString(), u"80"_s, QString()));
    QTest::mouseClick(list->btnBackArrearrage, Qt::LeftButton);
    EXPECT_TRUE(answered()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_ARREARAGE WHERE F_ID = ?"_s, {debt}), u"已还清"_s);
    // The repayment is a row of its own in the same table, tied to the debt by F_BACKID.
    EXPECT_EQ(text(u"SELECT F_PAYTYPE FROM T_ARREARAGE WHERE F_BACKID = ?"_s, {debt}), u"现金"_s);
    EXPECT_EQ(money(u"SELECT F_ARREARAGEMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member}),
              Currency());
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member}), balance);
    // Selected again after the repayment, so that the lower grid lists what belongs to this debt:
    // one row.
    ASSERT_TRUE(list->SelectDebt(debt));
    EXPECT_EQ(list->cxgrdBackArrearage->model()->rowCount(), 1);
    shot(*list, u"72-ArrearageBrowseForm"_s);

    // Three bills the member left on account (the on-account window's list).
    QString message;
    // Sets the card password that the input box is answered with further down.
    ASSERT_TRUE(TClientRuleClient().UpdatePassword(member, u"135"_s, message))
        << message.toStdString();
    // The on-account total of 60 has to match the bills inserted next, 10 + 20 + 30. The balance
    // of 100 covers them and leaves 40.
    exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_CREDITMONEY = ? WHERE F_ID = ?"_s,
         {server->server().store().driver().moneyValue(Currency(100)),
          server->server().store().driver().moneyValue(Currency(60)), member});
    // The rows go straight into the table, with amounts and dates passed through the store's
    // driver, so they are written in the form that database uses.
    for (const auto& [id, sum] : {std::pair{u"EC1"_s, 10}, {u"EC2"_s, 20}, {u"EC3"_s, 30}})
        exec(u"INSERT INTO T_CREDIT (F_ID, F_CHECKOUTID, F_CLIENTID, F_CREDITDATE, F_USERID, "
             u"F_SHOPID, F_CREDITMONEY) VALUES (?, ?, ?, ?, 'admin', '001', ?)"_s,
             {id, QString(u"K"_s + id), member,
              storeValue(server->server().store().driver(), OleVariant(Clock::now()),
                         CatalogueFieldType::DateTime),
              server->server().store().driver().moneyValue(Currency(sum))});
    TClientDataSet bills;
    bills.SetData(TCreditRuleClient().GetVByClientID(member, true));
    TBatchClearCreditForm batch;
    batch.SetCredits(bills);
    batch.resize(1366, 768);
    batch.show();
    QTest::qWait(20);
    // One password is queued for three bills. The count of inputs asked, checked after the click,
    // shows that it was requested once.
    inputs.answerNext(u"135"_s);
    QTest::mouseClick(batch.bbtnCheckOutByVIPCard, Qt::LeftButton);
    ASSERT_EQ(inputs.asked().size(), 1) << "one password for the member's three bills";
    // The caption carries the first bill's amount, 10.00, and not the total of 60.
    EXPECT_EQ(inputs.asked()[0].caption, u"卡号：A0000005 金额：10.00"_s);
    EXPECT_EQ(column(u"SELECT F_ID || ':' || F_TYPE FROM T_CREDIT WHERE F_CLIENTID = ? AND "
                     u"F_CLEARCREDITDATE IS NOT NULL ORDER BY F_ID"_s,
                     {member}),
              (QStringList{u"EC1:储值卡"_s, u"EC2:储值卡"_s, u"EC3:储值卡"_s}));
    EXPECT_EQ(column(u"SELECT F_KEYID FROM T_MONEYLOG WHERE F_MEMBERID = ? AND F_ACTION = "
                     u"'储值卡还账' ORDER BY F_KEYID"_s,
                     {member}),
              (QStringList{u"EC1"_s, u"EC2"_s, u"EC3"_s}));
    // Summing old minus new over the log gives the amount taken, whatever the order. Settled as
    // 10, 20, 30, the balance runs 100, 90, 70, 40: 260 less 200 is 60.
    EXPECT_EQ(money(u"SELECT SUM(F_OLDMONEY) - SUM(F_CURMONEY) FROM T_MONEYLOG WHERE "
                    u"F_MEMBERID = ? AND F_ACTION = '储值卡还账'"_s,
                    {member}),
              Currency(60));
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member}),
              Currency(40));
    EXPECT_EQ(money(u"SELECT F_CREDITMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member}), Currency());
    shot(batch, u"74-BatchClearCreditForm"_s);
}

// The cashier opens "挂账" from the menu's registry for a member who left 45 on account,
// settles it in "银行卡" with the payment choice, and takes the settlement back: the member
// owes 45, nothing, then 45 again, and no balance moves.
TEST_F(EveningDebt, AnOnAccountBillIsSettledByBankCardAndTakenBack)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const QString member = u"A0000006"_s;
    const auto& driver = server->server().store().driver();
    // The member's total and the single bill below both hold 45, so settling that bill must bring
    // the total to exactly zero.
    exec(u"UPDATE T_CLIENT SET F_CREDITMONEY = ? WHERE F_ID = ?"_s,
         {driver.moneyValue(Currency(45)), member});
    exec(u"INSERT INTO T_CREDIT (F_ID, F_CHECKOUTID, F_CLIENTID, F_CREDITDATE, F_USERID, "
         u"F_SHOPID, F_CREDITMONEY) VALUES ('EC9', 'KEC9', ?, ?, 'admin', '001', ?)"_s,
         {member, storeValue(driver, OleVariant(Clock::now()), CatalogueFieldType::DateTime),
          driver.moneyValue(Currency(45))});
    const Currency balance =
        money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member});
    ASSERT_TRUE(TFormRegistry::IsRegistered(u"TCrediTForm"_s));
    std::unique_ptr<QWidget> opened(TFormRegistry::Create(u"TCrediTForm"_s, nullptr));
    auto* credit = qobject_cast<TCrediTForm*>(opened.get());
    ASSERT_NE(credit, nullptr);
    // The member and the list type are set before the window is shown.
    credit->SetClientID(member);
    credit->SetShowType(u"2"_s);
    credit->resize(1366, 768);
    credit->show();
    QTest::qWait(20);
    ASSERT_TRUE(credit->SelectCredit(u"EC9"_s));
    QTest::mouseClick(credit->bbtnClear, Qt::LeftButton);
    // The click only brings up the choice of payment; the settlement follows with RepayByWay(),
    // after its confirmation has been answered in advance.
    ASSERT_TRUE(credit->pnlPayType->isVisible());
    shot(*credit, u"75-CreditForm-payment"_s);
    boxes.answerNext(IDYES);
    credit->RepayByWay(u"银行卡"_s);
    EXPECT_EQ(boxes.shown().last().text, u"确定用【 银行卡:45.00 】还帐吗？"_s);
    // The query demands a clearing date as well, so an unsettled bill returns no type and the
    // comparison fails.
    EXPECT_EQ(text(u"SELECT F_TYPE FROM T_CREDIT WHERE F_ID = 'EC9' AND F_CLEARCREDITDATE IS NOT "
                   u"NULL"_s),
              u"银行卡"_s);
    EXPECT_EQ(money(u"SELECT F_CREDITMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member}), Currency());

    // Taken back: shown again with every bill of the member.
    credit->chkOnlyCredit->setChecked(false);
    // Unticking the filter is followed by an explicit reload, since the bill is now settled and
    // must be listed before SelectCredit() can find it.
    credit->LoadCredits();
    ASSERT_TRUE(credit->SelectCredit(u"EC9"_s));
    boxes.answerNext(IDYES);
    credit->CancelRepay();
    // Taking back keeps the row and empties its clearing date, so the bill counts as open again.
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_CREDIT WHERE F_ID = 'EC9' AND F_CLEARCREDITDATE IS "
                   u"NULL"_s),
              u"1"_s);
    EXPECT_EQ(money(u"SELECT F_CREDITMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member}),
              Currency(45));
    // Compared with the reading taken before the window was opened: neither the bank card
    // settlement nor its reversal may touch the stored value.
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member}), balance);
    shot(*credit, u"76-CreditForm"_s);
}
