/*
 * Runs coupons through their two ends: spending them in the classic cashier's checkout, and
 * issuing a numbered batch from the edit window. The checkout case nests its windows: the click on
 * the pay button opens the checkout window, whose queued lambda queues another for the coupon
 * window and then enters the cash. Report output is redirected into a list of lines, so the
 * receipt can be compared as text after the database checks. Parameters and the output hook are
 * global state, set after login and before the cashier form is built.
 */
#include "EveningDesk.h"

#include "Cash/CashFrm.h"
#include "Cash/InputCheckOutFrm.h"
#include "Members/InputTicketFrm.h"
#include "Members/TicketBrowseFrm.h"
#include "Members/TicketEditFrm.h"

#include "AppInfo.h"
#include "Kiv.CashBehavior.Print.h"
#include "Kiv.Checkout.AfterCommit.h"

#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningCouponSteps {

class EveningCoupon : public EveningDesk
{
protected:
    // Gives one "type:amount" string per payment row, such as "现金:190.00". Sorting by type keeps
    // the list comparable when a bill has been paid in several ways.
    QStringList payments(const QString& aCheckout)
    {
        QStringList out;
        for (const QString& row : column(u"SELECT F_ID FROM T_CHECKOUTPAYMENT WHERE "
                                         u"F_CHECKOUTID = ? ORDER BY F_TYPE"_s,
                                         {aCheckout}))
            out << text(u"SELECT F_TYPE FROM T_CHECKOUTPAYMENT WHERE F_ID = ?"_s, {row}) + u':' +
                       money(u"SELECT F_GATHERING FROM T_CHECKOUTPAYMENT WHERE F_ID = ?"_s, {row})
                           .toString(2);
        return out;
    }
    void TearDown() override
    {
        // The output callback holds a reference to a list local to the checkout test, so it is
        // replaced here and doesn't stay installed for the next test.
        TReportOutput::SetOutput({});
        TCashPrintBehavior::SetAppPath(QString());
        EveningDesk::TearDown();
    }
};

} // namespace EveningCouponSteps

using EveningCouponSteps::EveningCoupon;

// The classic cashier's checkout with coupons: a bill of five lines (足疗 98, 中药泡脚 68,
// 肩颈理疗 88, 修脚 58, 绿茶 18: 330), on it the cash coupon 8800001 (50) and the whole-bill
// discount 8900001 (88 %) typed by their numbers, and a coupon of 50 made out from its type
// for the 足疗, then paid in cash. The coupons are spent by the checkout itself: the two
// issued ones used by it, the one made out stored under the server's key, and the receipt
// shows the coupon money.
TEST_F(EveningCoupon, TheClassicCheckoutSpendsItsCouponsWithTheBill)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    // A reference, so the assignments below change the global parameters themselves. They are made
    // before the form is constructed, which therefore starts out with them in place.
    TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    shop.EnableNewCheckout = false;
    shop.IsAllowSetHandBrandNull = true;
    shop.IsNullConsumeWorker = true;
    shop.IsUseHandbrand = 0;
    gSystemParameter.CheckInStartGoods.clear();
    gSystemParameter.CanCheckBeforeEndConsume = true;
    gSystemParameter.IsWithTicketBrowse = true;
    QStringList printed;
    TCashPrintBehavior::SetAppPath(station);
    TReportOutput::SetOutput([&printed](TReport& aReport, const TReportJob&) {
        // A report that arrives already prepared is not prepared again; either way its text lines
        // are added to the list.
        if (!aReport.IsPrepared())
            aReport.PrepareReport();
        printed << reportLines(aReport);
        return true;
    });

    TCashForm cash;
    cash.resize(1366, 768);
    cash.show();
    // The form is kept open after saving, as the test still asks it for LastCheckout().
    cash.findChild<QCheckBox*>(u"cbCloseAfterSave"_s)->setChecked(false);
    cash.OpenReceive(QString());
    CdsDSSM->cdsReceive->Edit();
    CdsDSSM->cdsReceive->FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
    CdsDSSM->cdsReceive->Post();
    for (const QString& g : {u"0001"_s, u"0002"_s, u"0004"_s, u"0005"_s, u"0017"_s})
        cash.AppendConsume(g, true, {}, {}, false, false, false, {});

    // Runs inside the checkout window's lambda below. It is a variable of its own so that the
    // outer lambda can copy it and queue it at the moment the coupon window is about to open.
    const auto coupons = [this](QWidget& w) {
        auto& window = static_cast<TInputTicketFrom&>(w);
        auto* number = window.findChild<QLineEdit*>(u"edtNumber"_s);
        QTest::mouseClick(window.findChild<QRadioButton*>(u"rbNumber"_s), Qt::LeftButton);
        // Each number is finished with Return, which enters it and leaves the field ready for the
        // next.
        for (const QString& typed : {u"8800001"_s, u"8900001"_s}) {
            number->setFocus();
            QTest::keyClicks(number, typed);
            QTest::keyClick(number, Qt::Key_Return);
        }
        // Made out here: the type's value, bound to the 足疗.
        QTest::mouseClick(window.findChild<QRadioButton*>(u"rbNew"_s), Qt::LeftButton);
        // The item is ticked and picked before Return is pressed on the type, so the binding is
        // already set when the coupon is made out.
        window.findChild<QCheckBox*>(u"cbItem"_s)->setChecked(true);
        window.findChild<QComboBox*>(u"cbbItem"_s)->setCurrentIndex(0);
        auto* type = window.findChild<QComboBox*>(u"cbbType"_s);
        type->setCurrentIndex(type->findText(u"50元抵用券"_s));
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Return);
        shot(window, u"40-InputTicketFrom"_s);
        QTest::mouseClick(window.findChild<QPushButton*>(u"btnOK"_s), Qt::LeftButton);
    };
    answer({u"edtGathering"_s, u"41-InputCheckOutForm"_s, [this, coupons](QWidget& w) {
                auto& entry = static_cast<TInputCheckOuTForm&>(w);
                // Queued from within the outer lambda, directly before the click that needs it.
                // The shot name is empty because the coupon lambda takes its own picture once the
                // fields are filled in.
                answer({u"edtNumber"_s, {}, coupons});
                QTest::mouseClick(entry.findChild<QPushButton*>(u"bbtnTicket"_s), Qt::LeftButton);
                ASSERT_TRUE(answered()) << boxes.lastText().toStdString();
                shot(entry, u"42-InputCheckOutForm-coupons"_s);
                auto* gathering = entry.Field(u"edtGathering"_s);
                // 200 is handed over for 190 due. The payment row must hold 190.00, while the
                // receipt shows both the 200 and the change of 10.00.
                gathering->setText(u"200"_s);
                entry.bbtnOKClick();
            }});
    QPushButton* pay = cash.Button(u"bbtnCheckOut"_s);
    ASSERT_TRUE(pay && pay->isEnabled());
    QTest::mouseClick(pay, Qt::LeftButton);
    ASSERT_TRUE(answered()) << boxes.lastText().toStdString();
    const QString id = cash.LastCheckout().CheckoutID;
    ASSERT_FALSE(id.isEmpty()) << boxes.lastText().toStdString();

    EXPECT_EQ(money(u"SELECT F_CONSUME FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}), Currency(330));
    // Only the two coupons of 50 count here. The effect of the 88 % coupon goes into F_REBATEMONEY
    // instead.
    EXPECT_EQ(money(u"SELECT F_TICKET FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}), Currency(100));
    // Each line at 88 %, rounded to the yuan (86, 60, 77, 51, 16): 290, less the coupons' 100.
    EXPECT_EQ(money(u"SELECT F_REBATEMONEY FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}), Currency(40));
    // 330 consumed, less 40 rebate, less 100 in coupons, leaves 190.
    EXPECT_EQ(money(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}),
              Currency(190));
    EXPECT_EQ(payments(id), QStringList{u"现金:190.00"_s});
    const Currency due = money(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT WHERE F_ID = ?"_s, {id});
    EXPECT_EQ(
        money(u"SELECT SUM(F_GATHERING) FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ?"_s, {id}),
        due);
    // Each coupon spent once, by this checkout.
    EXPECT_EQ(column(u"SELECT F_ID || '|' || F_STATE FROM T_TICKET WHERE F_CHECKOUTID = ? AND "
                     u"F_ID IN ('8800001', '8900001') ORDER BY F_ID"_s,
                     {id}),
              (QStringList{u"8800001|1"_s, u"8900001|1"_s}));
    // Leaving out the two coupons typed by number leaves the one made out in the window, whose key
    // isn't known beforehand.
    const QStringList madeOut =
        column(u"SELECT F_ID FROM T_TICKET WHERE F_CHECKOUTID = ? AND F_ID NOT IN ('8800001', "
               u"'8900001')"_s,
               {id});
    // An ASSERT and not an EXPECT, because madeOut[0] is read from here on and an empty list would
    // make that invalid.
    ASSERT_EQ(madeOut.size(), 1);
    // No stored key may begin with '-'. The count further down makes the same check over the whole
    // table.
    EXPECT_FALSE(madeOut[0].startsWith(u'-')) << madeOut[0].toStdString();
    EXPECT_EQ(
        text(u"SELECT F_REMARK || '|' || F_STATE FROM T_TICKET WHERE F_ID = ?"_s, {madeOut[0]}),
        u"结账界面录入抵金劵|1"_s);
    // A coupon made out at the checkout keeps its type, as one issued before it does.
    EXPECT_EQ(text(u"SELECT y.F_NAME FROM T_TICKET t JOIN T_TICKETTYPE y ON y.F_ID = t.F_TYPE "
                   u"WHERE t.F_ID = ?"_s,
                   {madeOut[0]}),
              u"50元抵用券"_s);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_TICKET WHERE F_ID LIKE '-%'"_s), u"0"_s);
    // A counter-check: coupon 8800002 was not entered, so it must still be unspent and tied to no
    // checkout.
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_TICKET WHERE F_ID = '8800002' AND F_STATE = 0 AND "
                   u"F_CHECKOUTID IS NULL"_s),
              u"1"_s);
    // The receipt is read only after the after-commit work has finished and pending events have
    // been delivered; read sooner, the list could still lack lines.
    TCheckoutAfterCommit::WaitForDone();
    QCoreApplication::processEvents();
    // The joined text serves the failure message only. The check itself looks for a whole line in
    // the list, so a partial match fails. For example 98.00 at 88 % is 86.24, printed as 86.00.
    const QString all = printed.join(u'\n');
    for (const QString& line :
         QStringList{u"足疗 1 98.00 86.00"_s, u"绿茶 1 18.00 16.00"_s, u"消费合计: 330.00"_s,
                     u"优惠: 40.00"_s, u"抹零/券/定金: 0.00/100.00/0.00"_s, u"应收: 190.00"_s,
                     u"实收: 200 找零: 10.00"_s, u"现金 190.00"_s, u"消费券"_s,
                     QString(u"50元抵用券 "_s + madeOut[0] + u" 50.00"_s),
                     u"50元抵用券 8800001 50.00"_s, u"整单88折券 8900001 88.00"_s})
        EXPECT_TRUE(printed.contains(line)) << line.toStdString() << "\n" << all.toStdString();
}

// The manager makes out a numbered batch of three coupons from the coupon browser's edit
// window: asked once, stored under the server's keys in the shop, and listed by the browser
// as usable.
TEST_F(EveningCoupon, TheManagerIssuesABatchOfCouponsAndTheBrowserListsThem)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    TTicketBrowseFrom browse;
    browse.resize(1366, 768);
    browse.show();
    TTicketEdiTForm edit;
    // The batch mode is set before the fields are typed, so the values go into a window already in
    // that mode.
    edit.SeTFormModel(TFormModelState::fsBacthAdd, QString());
    // Saving refreshes the browser, which is how the new coupons reach the list checked at the
    // end. The browser is declared first and so outlives the window whose callback refers to it.
    edit.OnSaved = [&browse] { browse.bbtnRefreshClick(); };
    // The length covers the prefix too: "E" with length 4 leaves three digits, so start 1 and
    // count 3 give E001, E002 and E003.
    edit.edtPrefix->setText(u"E"_s);
    edit.edtLength->setText(u"4"_s);
    edit.edtStart->setText(u"1"_s);
    edit.edtCount->setText(u"3"_s);
    // Only one reply is queued, for the single question that covers the whole batch.
    boxes.answerNext(IDYES);
    ASSERT_TRUE(edit.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_TRUE(boxes.lastText().startsWith(u"共增加了3个【消费券:E001到E003】"_s))
        << boxes.lastText().toStdString();
    // The printed number and the key are separate columns: F_SNID is built from the typed prefix,
    // while F_ID must begin with the shop's '001-'.
    EXPECT_EQ(column(u"SELECT F_SNID FROM T_TICKET WHERE F_SNID LIKE 'E%' AND F_STATE = 0 AND "
                     u"F_ID LIKE '001-%' ORDER BY F_ID"_s),
              (QStringList{u"E001"_s, u"E002"_s, u"E003"_s}));
    TClientDataSet& listed = browse.Tickets();
    // Locate moves the cursor to E002, and the state below is read from that row. DisplayText
    // gives the wording the browser shows, where the table holds 0.
    ASSERT_TRUE(listed.Locate(u"F_SNID"_s, OleVariant(u"E002"_s)));
    EXPECT_EQ(listed.FieldByName(u"F_STATE")->DisplayText(), u"正常"_s);
}
