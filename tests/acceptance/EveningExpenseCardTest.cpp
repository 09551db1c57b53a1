#include "EveningDesk.h"

#include "Members/BandHandBrandFrm.h"
#include "Members/ExpenseCardDeskLogic.h"
#include "Members/ExpenseSupplementFrm.h"
#include "Members/FastConsumeFrm.h"

#include "MessageBox.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningExpenseCardSteps {

class EveningExpenseCard : public EveningDesk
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
        ExpenseCardDesk::SetReceiptPrinter({});
        EveningDesk::TearDown();
    }
    QStringList printed;
};

} // namespace EveningExpenseCardSteps

using EveningExpenseCardSteps::EveningExpenseCard;

// A walk-in guest's consumption card at the desk: the card C10001 is recharged 100 in cash,
// a drink is sold on it by a swipe of its bound hand tag, a free tag is bound to it for the
// stay and taken back, and what is left is paid back as cash and bank card. Every balance
// moves on the server with its card-log row; the receipts print after each commit.
TEST_F(EveningExpenseCard, ACardIsRechargedSpentOnATagAndPaidBack)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const Currency start =
        money(u"SELECT F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_CARDID = 'C10001'"_s);

    {
        TExpenseSupplementForm recharge;
        recharge.SetAType(u"Supplement"_s);
        recharge.resize(1366, 768);
        recharge.show();
        QTest::keyClicks(recharge.edtCardID, u"C10001"_s);
        recharge.CardExit();
        recharge.edtCash->selectAll();
        QTest::keyClicks(recharge.edtCash, u"100"_s);
        recharge.SumPayments();
        shot(recharge, u"70-ExpenseSupplementForm"_s);
        QTest::mouseClick(recharge.btnSave, Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return printed.contains(u"ExpenseSupplement.frf"_s); }));
    }
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_CARDID = 'C10001'"_s),
              start + Currency(100));
    EXPECT_EQ(text(u"SELECT F_PayType FROM T_EXPENSESUPPLEMENT WHERE F_ExpenseCardID = 'C10001' "
                   u"AND F_TYPE = '充值'"_s),
              u"[现金]:100"_s);

    // A drink on the tag bound to the card.
    const QString tag = text(u"SELECT F_SHOWID FROM T_HANDBRAND WHERE F_BindExpenseCardID = "
                             u"'C10001' AND F_SHOPID = '001'"_s);
    ASSERT_FALSE(tag.isEmpty());
    ASSERT_TRUE(CdsDSSM->cdsVGoodsIsSale->Active() && CdsDSSM->cdsVGoodsIsSale->RecordCount() > 0);
    CdsDSSM->cdsVGoodsIsSale->First();
    const QString goods = CdsDSSM->cdsVGoodsIsSale->FieldByName(u"F_ID"_s)->AsString();
    const Currency price = money(u"SELECT F_PRICE FROM T_GOODS WHERE F_ID = ?"_s, {goods});
    {
        TFastConsumeForm sale;
        sale.resize(1366, 768);
        sale.show();
        sale.SetGoods(goods, 1);
        QTest::keyClicks(sale.edtCardId, tag);
        QTest::keyClick(sale.edtCardId, Qt::Key_Return);
        EXPECT_TRUE(printed.contains(u"FastConsume.frf"_s)) << boxes.lastText().toStdString();
        shot(sale, u"71-FastConsumeForm"_s);
    }
    const Currency afterSale = start + Currency(100) - price;
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_CARDID = 'C10001'"_s),
              afterSale);

    // A free tag for the stay, without a default item, then taken back; then every tag of
    // the card is taken back for the refund.
    {
        TBandHandBrandForm bind;
        bind.resize(1366, 768);
        bind.show();
        bind.edtCard->setText(u"C10001"_s);
        bind.CardExit();
        bind.edtTag->setText(u"001"_s);
        bind.TagExit();
        bind.chkAutoPrint->setChecked(false);
        QTest::mouseClick(bind.btnBind, Qt::LeftButton);
        EXPECT_EQ(text(u"SELECT F_BindExpenseCardID FROM T_HANDBRAND WHERE F_SHOWID = '001' AND "
                       u"F_SHOPID = '001'"_s),
                  u"C10001"_s)
            << boxes.lastText().toStdString();
        shot(bind, u"72-BandHandBrandForm"_s);
        bind.SetPage(TBandHandBrandForm::pgUnbind);
        for (const QString& t : {u"001"_s, tag}) {
            bind.edtUnbindTag->setText(t);
            bind.UnbindTagExit();
            QTest::mouseClick(bind.btnUnbind, Qt::LeftButton);
        }
    }
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_HANDBRAND WHERE F_BindExpenseCardID = 'C10001'"_s),
              u"0"_s);

    // Paid back: the balance as cash less 10 and 10 by bank card.
    {
        TExpenseSupplementForm refund;
        refund.SetAType(u"Refund"_s);
        refund.resize(1366, 768);
        refund.show();
        boxes.answerNext(IDYES); // bills not checked out yet: all through checkout
        QTest::keyClicks(refund.edtCardID, u"C10001"_s);
        refund.CardExit();
        const Currency balance = Currency::parse(refund.edtRCash->text()).value_or(Currency());
        EXPECT_GT(balance, Currency(10));
        refund.edtRCash->selectAll();
        QTest::keyClicks(refund.edtRCash, (balance - Currency(10)).toString());
        EXPECT_EQ(refund.edtRBank->text(), u"10"_s);
        shot(refund, u"73-ExpenseSupplementForm-refund"_s);
        QTest::mouseClick(refund.btnSave, Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return printed.contains(u"ExpenseCardConsume.frf"_s); }))
            << boxes.lastText().toStdString();
    }
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_EXPENSECARD WHERE F_CARDID = 'C10001'"_s), u"禁用"_s);
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_CARDID = 'C10001'"_s),
              Currency());
    // Every balance change has its card-log row, and they add up to what the card moved.
    const Currency moved = money(u"SELECT SUM(F_CURMONEY - F_OLDMONEY) FROM T_EXPENSECARDLOG WHERE "
                                 u"F_ExpenseCardID = 'C10001' AND F_OLDMONEY IS NOT NULL"_s);
    EXPECT_EQ(start + moved, Currency());
}
