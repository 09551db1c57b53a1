/*
 * Opens a bill in shop 002, adds one service, signs it to a member's account and reads the stored
 * rows back through SQL. The room, tag and worker are looked up first, because the bill is filled
 * in through the shared CdsDSSM->cdsReceive record before the line is added through the cashier
 * window. The reply for the card window is queued ahead of the click that opens it. The member's
 * balance is read before the sale and again at the end, so the last check compares two readings
 * instead of a fixed amount.
 */
#include "EveningDesk.h"

#include "Cash/CashFrm.h"
#include "CheckoutGateway.h"

#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningClassicCashierSteps {

// Adds nothing to EveningDesk; the type exists because TEST_F takes the suite's name from its
// fixture class.
class EveningClassicCashier : public EveningDesk
{
};

} // namespace EveningClassicCashierSteps

using EveningClassicCashierSteps::EveningClassicCashier;

// The demo's second shop checks out on the classic cashier by its own parameters. Its desk
// opens a room's bill there with a foot massage, and the shop's credit member A0000022 signs
// for it with "挂账": the checkout is stored on account, with a credit row of the bill's sum,
// no payment row, and his card's balance untouched.
TEST_F(EveningClassicCashier, TheSecondShopsCreditMemberSignsForABill)
{
    // The station is written before logIn(), and the check on gShopID ends the test if the login
    // landed elsewhere: the queries below are fixed to shop '002'.
    writeStation(u"002"_s, -1);
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    ASSERT_EQ(gShopID, u"002"_s);
    EXPECT_FALSE(gShopWorkerQueueParameter.EnableNewCheckout);
    const QString member = u"A0000022"_s;
    const QString balance = u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s;
    const Currency before = money(balance, {member});
    const QString room = text(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '002' AND F_STATE = "
                              u"'空闲' ORDER BY F_SHOWID"_s);
    // The tag may come back empty. Unlike room and worker it is not asserted, and the bill is then
    // posted without one.
    const QString tag = text(u"SELECT F_ID FROM T_HANDBRAND WHERE F_SHOPID = '002' AND F_STATE "
                             u"= '空闲' ORDER BY F_SHOWID"_s);
    const QString worker =
        text(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = '002' AND F_HEADSHIPID = '01' "
             u"ORDER BY F_ID"_s);
    ASSERT_FALSE(room.isEmpty());
    ASSERT_FALSE(worker.isEmpty());

    // The guard deletes the form on every way out, including a failed ASSERT, which returns early.
    // If the form has already been destroyed, the QPointer is null and the delete does nothing.
    QPointer<TCashForm> cash = new TCashForm();
    const auto closeCashier = qScopeGuard([&cash] { delete cash.data(); });
    cash->resize(1366, 768);
    cash->show();
    cash->OpenReceive(QString());
    CdsDSSM->cdsReceive->Edit();
    CdsDSSM->cdsReceive->FieldByName(u"F_ROOMID"_s)->SetAsString(room);
    if (!tag.isEmpty())
        CdsDSSM->cdsReceive->FieldByName(u"F_HANDBRANDID"_s)->SetAsString(tag);
    CdsDSSM->cdsReceive->Post();
    cash->AppendConsume(u"0001"_s, true, worker, u"01"_s, false, false, false, {});
    shot(*cash, u"97-CashForm-classic-shop"_s);
    // Queued before the click on the credit button, since the card window comes up during that
    // click. The member number is captured by value, so the lambda holds its own copy.
    answer({u"ReadCardForm"_s, u"97b-ReadCardForm-credit"_s, [member](QWidget& d) {
                auto* id = d.findChild<QLineEdit*>(u"edtID"_s);
                id->setFocus();
                QTest::keyClicks(id, member);
                QTest::keyClick(id, Qt::Key_Return);
                QTest::mouseClick(d.findChild<QPushButton*>(u"bbtnOK"_s), Qt::LeftButton);
            }});
    QPushButton* credit = cash->Button(u"bbtnCredit"_s);
    ASSERT_TRUE(credit && credit->isEnabled());
    QTest::mouseClick(credit, Qt::LeftButton);
    EXPECT_TRUE(answered()) << boxes.lastText().toStdString();

    const QString checkout =
        text(u"SELECT F_ID FROM T_CHECKOUT WHERE F_CLIENTID = ? AND F_SHOPID = '002'"_s, {member});
    ASSERT_FALSE(checkout.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_TYPE FROM T_CHECKOUT WHERE F_ID = ?"_s, {checkout}), u"挂账"_s);
    const Currency sum =
        money(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT WHERE F_ID = ?"_s, {checkout});
    // A sum above zero keeps the comparison with the credit row below from passing on two zeros.
    EXPECT_GT(sum, Currency());
    EXPECT_EQ(money(u"SELECT F_CREDITMONEY FROM T_CREDIT WHERE F_CHECKOUTID = ?"_s, {checkout}),
              sum);
    EXPECT_TRUE(column(u"SELECT F_ID FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ?"_s, {checkout})
                    .isEmpty());
    EXPECT_EQ(money(balance, {member}), before);
}
