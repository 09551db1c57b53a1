/*
 * Puts two quick coupons on an open bill through the cashier's own clicks and keys, checks the
 * bill out, and reads the store to see what was spent. The fixture holds a fake payment service
 * and a helper that clicks a coupon cell. For each window an answer is registered before the click
 * that opens it and answered() is asserted after, so a missing window stops the test there.
 * Settings, coupon type and shop parameters are in place before the cash form is built.
 */
#include "EveningDesk.h"

#include "Cash/CashFrm.h"
#include "Cash/InputCheckOutFrm.h"
#include "FakeKivPayService.h"
#include "Members/FastInputTicketFrm.h"

#include "KivPay.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "store/Store.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningFastCouponSteps {

class EveningFastCoupon : public EveningDesk
{
protected:
    // A click on the coupon cell of the bill's line aRow (0-based), as the cashier opens the
    // quick coupon entry.
    static void clickCouponCell(TCashForm& aCash, int aRow)
    {
        TDataSetGrid* grid = aCash.DetailGrid();
        QAbstractItemView* view = grid->view();
        const QModelIndex at =
            grid->model()->index(aRow, grid->model()->columnOf(u"F_TICKETMONEY"_s));
        // visualRect gives the cell's place in the viewport as it is scrolled now, so scrolling
        // comes first; for a cell out of sight the centre would lie outside the viewport and the
        // click would miss.
        view->scrollTo(at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    }

    // The key is the same text that the test passes to SaveKivPaySettings. Google Test builds a
    // new fixture for each test, so the count in redeems starts afresh with it.
    FakeKivPayService pay{u"evening-coupon-key"_s};
};

} // namespace EveningFastCouponSteps

using EveningFastCouponSteps::EveningFastCoupon;

// The open bill's quick coupons: a bill of three lines (足疗 98, 中药泡脚 68, 肩颈理疗 88),
// on the 足疗 an own-service group-buy code redeemed online (a coupon of 30), on the 中药泡脚
// the demo's cash coupon 8800001 (50) typed by its number, then the bill checked out in cash.
// The checkout spends both coupons and marks the online code's tracking row used; the
// service redeemed the code once.
TEST_F(EveningFastCoupon, TheOpenBillTakesATypedAndAnOnlineCouponAndTheCheckoutSpendsThem)
{
    // Type 07 is the one KivTicketTypeId names below; its 30 comes back as the online coupon's
    // F_OLDMONEY and as part of the 80 in F_TICKET.
    text(u"INSERT INTO T_TICKETTYPE (F_ID, F_NAME, F_MONEY, F_FACTORTYPE, F_COSTTYPE, "
         u"F_ISCHECKSHOPID, F_ISGIFTVOUCHER, F_IsStop, F_GivingCount) VALUES ('07', "
         u"'岚朔团购券', ?, 0, 0, 0, 0, 0, 0)"_s,
         {server->server().store().driver().moneyValue(Currency(30))});
    TKivPayRule::SaveKivPaySettings(station, true, u"T001"_s, u"evening-coupon-key"_s);
    pay.coupons.insert(u"8810001"_s, {});
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    // shop is a reference, so these assignments change the global parameters themselves.
    TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    shop.EnableNewCheckout = false;
    shop.IsAllowSetHandBrandNull = true;
    shop.IsNullConsumeWorker = true;
    shop.IsUseHandbrand = 0;
    shop.KivPayBaseURI = pay.base();
    shop.KivTicketTypeId = u"07"_s;
    shop.OnlineDestineTenantCode = u"TEN-1"_s;
    gSystemParameter.CheckInStartGoods.clear();
    gSystemParameter.CanCheckBeforeEndConsume = true;

    TCashForm cash;
    cash.resize(1366, 768);
    cash.show();
    cash.OpenReceive(QString());
    CdsDSSM->cdsReceive->Edit();
    CdsDSSM->cdsReceive->FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
    CdsDSSM->cdsReceive->Post();
    // The order of appending fixes the rows that clickCouponCell gets: 0001 is row 0 and takes the
    // online code, 0002 is row 1 and takes the typed number.
    for (const QString& g : {u"0001"_s, u"0002"_s, u"0004"_s})
        cash.AppendConsume(g, true, {}, {}, false, false, false, {});

    answer(
        {u"edtKivCode"_s, {}, [](QWidget& w) {
             w.findChild<QTabWidget*>(u"pgcTicket"_s)->setCurrentIndex(TFastInputTicketForm::pgKiv);
             auto* code = w.findChild<QLineEdit*>(u"edtKivCode"_s);
             code->setFocus();
             QTest::keyClicks(code, u"8810001"_s);
             shot(w, u"50-FastInputTicketForm-online"_s);
             QTest::keyClick(code, Qt::Key_Return);
         }});
    clickCouponCell(cash, 0);
    ASSERT_TRUE(answered()) << boxes.lastText().toStdString();
    answer({u"edtNumber"_s, {}, [](QWidget& w) {
                w.findChild<QTabWidget*>(u"pgcTicket"_s)
                    ->setCurrentIndex(TFastInputTicketForm::pgNumber);
                auto* number = w.findChild<QLineEdit*>(u"edtNumber"_s);
                number->setFocus();
                QTest::keyClicks(number, u"8800001"_s);
                shot(w, u"51-FastInputTicketForm-number"_s);
                QTest::keyClick(number, Qt::Key_Return);
            }});
    clickCouponCell(cash, 1);
    ASSERT_TRUE(answered()) << boxes.lastText().toStdString();
    // The code is redeemed at entry but not yet used: the row already has its transaction number,
    // while isDone stays 0 until the checkout. In SQL a NULL operand makes the whole || result
    // NULL, so both columns must be filled.
    EXPECT_EQ(text(u"SELECT isDone || '|' || ticketTransId FROM T_ONLINEECoupon WHERE "
                   u"ticketCode = '8810001'"_s),
              u"0|TR0001"_s);

    answer({u"edtGathering"_s, u"52-InputCheckOutForm-quick-coupons"_s, [](QWidget& w) {
                auto& entry = static_cast<TInputCheckOuTForm&>(w);
                // 254 for the three lines less 80 in coupons leaves 174, so 200 in cash covers the
                // bill.
                entry.Field(u"edtGathering"_s)->setText(u"200"_s);
                entry.bbtnOKClick();
            }});
    QPushButton* checkout = cash.Button(u"bbtnCheckOut"_s);
    // A click on a disabled button does nothing, so that case is caught here and not as a missing
    // payment window.
    ASSERT_TRUE(checkout && checkout->isEnabled());
    QTest::mouseClick(checkout, Qt::LeftButton);
    ASSERT_TRUE(answered()) << boxes.lastText().toStdString();
    const QString id = cash.LastCheckout().CheckoutID;
    ASSERT_FALSE(id.isEmpty()) << boxes.lastText().toStdString();

    EXPECT_EQ(money(u"SELECT F_CONSUME FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}), Currency(254));
    EXPECT_EQ(money(u"SELECT F_TICKET FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}), Currency(80));
    // The payments are compared with the checkout's own sum, so the test fixes no amount for how
    // the 200 is booked.
    EXPECT_EQ(
        money(u"SELECT SUM(F_GATHERING) FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ?"_s, {id}),
        money(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}));
    // The online coupon: one stored row, spent by this checkout, with the service's words.
    EXPECT_EQ(column(u"SELECT F_STATE || '|' || F_IsECoupon || '|' || F_TYPE || '|' || F_REMARK "
                     u"FROM T_TICKET WHERE F_SNID = '8810001'"_s),
              QStringList{u"1|1|07|岚朔核销流水号:TR0001"_s});
    EXPECT_EQ(money(u"SELECT F_OLDMONEY FROM T_TICKET WHERE F_SNID = '8810001'"_s), Currency(30));
    EXPECT_EQ(money(u"SELECT F_BUYERPAYMONEY FROM T_TICKET WHERE F_SNID = '8810001'"_s),
              Currency(25));
    EXPECT_EQ(text(u"SELECT F_CHECKOUTID FROM T_TICKET WHERE F_SNID = '8810001'"_s), id);
    EXPECT_FALSE(text(u"SELECT F_ID FROM T_TICKET WHERE F_SNID = '8810001'"_s).startsWith(u'-'));
    EXPECT_EQ(text(u"SELECT F_STATE || '|' || F_CHECKOUTID FROM T_TICKET WHERE F_ID = "
                   u"'8800001'"_s),
              u"1|"_s + id);
    EXPECT_EQ(text(u"SELECT isDone || '|' || useShopId FROM T_ONLINEECoupon WHERE ticketCode = "
                   u"'8810001'"_s),
              u"1|001"_s);
    // The count is read after the checkout, so a second redeem made while checking out would show
    // as 2.
    EXPECT_EQ(pay.redeems, 1);
}
