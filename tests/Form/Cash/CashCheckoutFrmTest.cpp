/*
 * Takes bills from opening to stored checkout and checks the outcome in the database tables, the
 * message boxes and the recorded after-commit steps. The fixture replaces the points where the
 * program would wait for a person or a printer, so a button press runs through entry dialog, save
 * and receipt in one go. Some tests press the window's buttons; others call
 * TClassicCheckout::Begin and build the dialog themselves, or call SaveCheckOut with a faked
 * TCashCheckoutWindow. The hooks are static and capture the fixture, so SetUp installs them before
 * a window is made and TearDown takes them away while the fixture still exists.
 */
#include "Cash/CashCheckout.h"
#include "Cash/CashFrm.h"
#include "Cash/InputCheckOutFrm.h"
#include "Cash/ReadCardFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "CheckoutGateway.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "IniFile.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Checkout.h"
#include "Kiv.CashBehavior.Print.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "LockedDays.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "proxies/ClientRuleClient.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "report/ReportOutput.h"
#include "store/Store.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Goes into F_CLIENTID for a member bill and selects the T_CLIENT row whose balances the card test
// sets; it is also the card number expected at the head of MemberSummary.
const QString kMember = u"A0000001"_s;

// The classic cashier's checkout over the demo shop "001" (goods 0001 足疗 98, 0021 矿泉水 6,
// room 0010001): the window's payment buttons, the entry dialog answered by `entry`, the
// stored checkout read back from the server, the after-commit steps recorded, the receipt
// exported to PDF.
class CashCheckoutFrmTest : public DemoShopWindowTest
{
protected:
    // The parameters set here are global and outlive a single test, so they are written again
    // before each one instead of relying on what the previous test left.
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        GetLocalData({}, dir.path());
        TShopWorkerQueueParameter& s = gShopWorkerQueueParameter;
        s.EnableNewCheckout = false;
        s.IsAllowSetHandBrandNull = true;
        s.IsNullConsumeWorker = true;
        s.IsUseHandbrand = 0;
        gSystemParameter.CheckInStartGoods.clear();
        gSystemParameter.CanCheckBeforeEndConsume = true;
        // The refusal test depends on this limit: an odd amount of 6 is just above 5 and must
        // bring up the message that names 5.
        gSystemParameter.OddmentMax = Currency(5);
        gSystemParameter.IsPriorCheckout = true;
        TClassicCheckout::ForgetCheckoutIDs();
        TCheckoutAfterCommit::ForgetRuns();
        // Each committed checkout is appended to `committed`, so a test can look at the Extra
        // values the steps received. The step is found again by its name when TearDown removes it.
        TCheckoutAfterCommit::Install(u"test record"_s, [this](const TCommittedCheckout& c) {
            committed << c;
        });
        // ModalRunner() hands out a reference to the shared runner, so the old one is kept here
        // and put back in TearDown.
        savedRunner = TCashForm::ModalRunner();
        // Stands in for the modal loop: the entry dialog is passed to `entry`, which must press a
        // button itself, and the result that button left is returned. If `entry` is empty, the
        // dialog's untouched result goes back.
        TCashForm::ModalRunner() = [this](QDialog& aDialog) {
            if (auto* input = qobject_cast<TInputCheckOuTForm*>(&aDialog)) {
                ++entries;
                if (entry)
                    entry(*input);
                return input->result();
            }
            // Every other dialog is answered as cancelled, so an unexpected one cannot hang the
            // test.
            return int(QDialog::Rejected);
        };
        // The receipt: the program's template, exported to PDF.
        QDir().mkpath(dir.filePath(u"Report"_s));
        // QFile::copy does not create directories, which is why the Report folder is made first.
        QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u"/CheckOut.frf"_s,
                    dir.filePath(u"Report/CheckOut.frf"_s));
        TCashPrintBehavior::SetAppPath(dir.path());
        // Replaces the printer. A report that is already prepared is not prepared twice, and the
        // file number is the count of receipts so far, giving receipt-0.pdf, then receipt-1.pdf,
        // so a later receipt does not overwrite an earlier one.
        TReportOutput::SetOutput([this](TReport& aReport, const TReportJob&) {
            if (!aReport.IsPrepared())
                aReport.PrepareReport();
            const QString pdf = dir.filePath(u"receipt-%1.pdf"_s.arg(receipts.size()));
            ReportExport::toPdf(aReport.Prepared(), pdf);
            receipts << pdf;
            return true;
        });
    }
    // The order matters: after-commit work is finished first, then the events it may have queued
    // are delivered, then the window goes. The hooks that capture the fixture are removed after
    // that, and the base class cleans up last.
    void TearDown() override
    {
        TCheckoutAfterCommit::WaitForDone();
        QCoreApplication::processEvents();
        // The QPointer is null if the test made no window or the window is already gone; deleting
        // null does nothing.
        delete form.data();
        // processEvents() does not deliver DeferredDelete events, so objects released with
        // deleteLater() are flushed explicitly here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TCheckoutAfterCommit::Remove(u"test record"_s);
        TReportOutput::SetOutput({});
        TCashPrintBehavior::SetAppPath(QString());
        TCashForm::ModalRunner() = savedRunner;
        TCashBehavior::SetTempAuthorization({});
        TClassicCashierGateway::SetReceiver({});
        TClassicCashierGateway::SetOpener({});
        TClassicCashierGateway::SetCashierFactory({});
        TFormRegistry::Unregister(u"TCashForm"_s);
        DemoShopWindowTest::TearDown();
    }

    // Converts whole units to the form the store's driver uses for money, so the value can be
    // bound to a query directly.
    QVariant money(qint64 v) { return store().driver().moneyValue(Currency(v)); }
    // Returns the first column of the first row as text. No row and a NULL value both come back as
    // an empty string, which count() then turns into 0.
    QString one(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    int count(const QString& sql, const QVariantList& binds = {})
    {
        return one(sql, binds).toInt();
    }
    // Unlike one(), this reads the value through storeRead as a Decimal, so the driver's own
    // storage of money is converted back before comparing. No row gives a zero Currency.
    Currency amount(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? storeRead(store().driver(), q.value(0), CatalogueFieldType::Decimal)
                              .toCurrency()
                        : Currency();
    }
    TClientDataSet& receive() { return *CdsDSSM->cdsReceive; }
    TClientDataSet& checkout() { return *CdsDSSM->cdsCheckOut; }

    // The window on a new bill of room 101 with the goods.
    TCashForm& bill(const QStringList& aGoods, const QString& aMember = QString())
    {
        // The window is made on the first call and reused by later ones in the same test. Closing
        // after a save is switched off, so the returned reference stays usable after a checkout.
        if (!form) {
            form = new TCashForm();
            form->resize(1366, 768);
            form->findChild<QCheckBox*>(u"cbCloseAfterSave"_s)->setChecked(false);
        }
        form->OpenReceive(QString());
        // Room and member are written within one Edit/Post pair, so the bill's row is posted once
        // with both values.
        receive().Edit();
        receive().FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
        if (!aMember.isEmpty())
            receive().FieldByName(u"F_CLIENTID"_s)->SetAsString(aMember);
        receive().Post();
        if (!aMember.isEmpty()) {
            // Loads the member's server record into cdsClient as it stands now. The card test
            // relies on this copy becoming stale when it changes the balance afterwards.
            CdsDSSM->cdsClient->SetData(TClientRuleClient().GetByID(aMember));
            TCashAssistBehavior::GetMemberbyTime();
        }
        for (const QString& g : aGoods)
            form->AppendConsume(g, true, {}, {}, false, false, false, {});
        return *form;
    }
    void press(TCashForm& aCash, const QString& aButton)
    {
        // ASSERT_TRUE leaves only this helper, not the calling test. Callers therefore check the
        // effect of the press themselves, for example with lastCheckout() or the number of
        // refusals.
        QPushButton* b = aCash.Button(aButton);
        ASSERT_TRUE(b && b->isEnabled()) << aButton.toStdString();
        b->click();
        QCoreApplication::processEvents();
    }
    QString lastCheckout() const { return form ? form->LastCheckout().CheckoutID : QString(); }

    QPointer<TCashForm> form;
    std::function<int(QDialog&)> savedRunner;
    // Plays the cashier in the entry dialog. It stays set until replaced, and the tests' lambdas
    // capture locals by reference, so it must not be called after those locals are gone.
    std::function<void(TInputCheckOuTForm&)> entry;
    int entries = 0;
    QList<TCommittedCheckout> committed;
    QStringList receipts;
};

// Cash with change, bank card, and another type split over three kinds: each stored by one
// call with its payment rows; the receipt of the cash checkout carries the typed amounts.
TEST_F(CashCheckoutFrmTest, EachPaymentTypeIsStoredOnceWithItsPaymentRows)
{
    // A split is stored as its kinds joined by '|', in the order they are entered. The row count
    // also selects the script below: 3 means the split entry.
    const struct
    {
        const char16_t* button;
        const char16_t* type; // the stored F_TYPE
        int rows;
    } cases[] = {{u"bbtnCheckOut", u"现金", 1},
                 {u"bbtnCheckoutByBank", u"银行卡", 1},
                 {u"bbtnCheckOutOther", u"现金|银行卡|微信", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.button).toStdString());
        // Taken anew on each pass and before the press, so that the expected count is 1 for every
        // payment type rather than a running total.
        const auto calls = server.countCalls(u"TCheckOutRule.SaveByAllDelta"_s);
        TCashForm& cash = bill({u"0001"_s, u"0021"_s});
        Currency due;
        entry = [&](TInputCheckOuTForm& d) {
            // The due amount is read while the dialog is open, as the window starts a new bill
            // after the save. For these goods it is 98 + 6 = 104.
            due = TInputCheckOutLogic::Due(checkout());
            if (QString::fromUtf16(c.button) == u"bbtnCheckOut"_s) {
                d.Field(u"edtGathering"_s)->setText(u"200"_s);
            } else if (c.rows == 3) {
                d.bbtnCheckoutTypeClick();
                // The third kind takes whatever is left, so the split always adds up: 50 + 30 +
                // (104 - 80 = 24) = 104.
                for (const auto& [kind, money] :
                     {std::pair{u"现金"_s, Currency(50)}, std::pair{u"银行卡"_s, Currency(30)},
                      std::pair{u"微信"_s, due - Currency(80)}}) {
                    QLineEdit* e = d.PayTypeEdit(kind);
                    // In the lambda a failed assertion returns to the runner before OK is clicked;
                    // the test itself goes on and then fails at the lastCheckout() check.
                    ASSERT_NE(e, nullptr) << kind.toStdString();
                    e->setText(money.toString());
                    // QLineEdit::setText() emits textChanged but not textEdited, which Qt keeps
                    // for user input, so the signal is sent by hand to act like typing.
                    emit e->textEdited(e->text());
                }
            }
            d.bbtnOKClick();
        };
        boxes.clear();
        press(cash, QString::fromUtf16(c.button));
        ASSERT_FALSE(lastCheckout().isEmpty()) << boxes.lastText().toStdString();
        EXPECT_EQ(*calls, 1);
        const QString id = lastCheckout();
        EXPECT_EQ(one(u"SELECT F_TYPE FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}),
                  QString::fromUtf16(c.type));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ?"_s, {id}),
                  c.rows);
        // The payment rows must add up to the due amount, not to what was handed over: the cash
        // case stores 104 although 200 was typed.
        EXPECT_EQ(amount(u"SELECT SUM(F_GATHERING) FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ?"_s,
                         {id}),
                  due);
        EXPECT_EQ(amount(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}), due);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_CHECKOUTID = ?"_s, {id}), 1);
        if (c.rows == 3) {
            // A split is confirmed by a question listing each kind with its amount, here
            // 现金50银行卡30微信24. It has to be the last box shown.
            ASSERT_FALSE(boxes.shown().isEmpty());
            EXPECT_EQ(boxes.shown().last().text,
                      u"确定用【 现金50银行卡30微信%1 】结帐吗？"_s.arg((due - Currency(80)).toString()));
        }
        // The window starts a new bill.
        EXPECT_EQ(receive().FieldByName(u"F_ID"_s)->AsString(), u"新增"_s);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(committed.size(), 3);
    EXPECT_EQ(committed[0].Extra.value(u"MemoGathering"_s).toString(), u"200"_s);
    // 200 typed less 104 due leaves 96.00 change. The receipt memo keeps these typed figures,
    // while the stored sums hold the due amount.
    EXPECT_EQ(committed[0].Extra.value(u"MemoChange"_s).toString(), u"96.00"_s);
    ASSERT_EQ(receipts.size(), 3) << "every checkout prints its receipt";
    EXPECT_GT(QFileInfo(receipts[0]).size(), 0);
    // A new bill of one receive leaves its room's state to the bill's own save.
    EXPECT_EQ(entries, 3);
}

// The entry dialog refuses a split that does not add up and an odd amount above the limit;
// cancelled, nothing is stored and the bill stays open.
TEST_F(CashCheckoutFrmTest, ARefusedOrCancelledEntryStoresNothing)
{
    TCashForm& cash = bill({u"0001"_s});
    QStringList refusals;
    entry = [&](TInputCheckOuTForm& d) {
        d.bbtnCheckoutTypeClick();
        QLineEdit* cashEdit = d.PayTypeEdit(u"现金"_s);
        // Against 98 due, 50 is too little and 150 too much, each with its own message. A lone '-'
        // counts as nothing entered and gets the same message as 50.
        for (const char16_t* typed : {u"50", u"150", u"-"}) {
            cashEdit->setText(QString::fromUtf16(typed));
            emit cashEdit->textEdited(cashEdit->text());
            // Cleared before each try, so that lastText() cannot return the message of the
            // previous one.
            boxes.clear();
            d.bbtnOKClick();
            refusals << boxes.lastText();
        }
        EXPECT_TRUE(cashEdit->text().isEmpty()) << "a lone '-' is emptied";
        // The second click leaves the split entry again, so the next refusal comes from the single
        // amount and the odd amount.
        d.bbtnCheckoutTypeClick();
        d.Field(u"edtGathering"_s)->setText(u"200"_s);
        // The odd amount is written straight into the checkout record; 6 exceeds OddmentMax of 5,
        // although the 200 typed covers the bill.
        checkout().Edit();
        checkout().FieldByName(u"F_ODDMENT"_s)->SetAsCurrency(Currency(6));
        checkout().Post();
        boxes.clear();
        d.bbtnOKClick();
        refusals << boxes.lastText();
        d.Button(u"bbtnReturn"_s)->click();
    };
    press(cash, u"bbtnCheckOut"_s);
    // Four messages show that the whole script ran, which matters because a failed press() would
    // not stop the test.
    ASSERT_EQ(refusals.size(), 4);
    EXPECT_EQ(refusals[0], u"收款金额不能小于应收金额！"_s);
    EXPECT_TRUE(refusals[1].startsWith(u"客户支付的金额不平，不能结账！应付98实付150"_s))
        << refusals[1].toStdString();
    EXPECT_EQ(refusals[2], u"收款金额不能小于应收金额！"_s);
    EXPECT_EQ(refusals[3], u"零头不能大于5"_s);
    EXPECT_TRUE(lastCheckout().isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 0);
    EXPECT_TRUE(cash.Button(u"bbtnCheckOut"_s)->isEnabled()) << "the button is back";
    EXPECT_FALSE(receive().IsEmpty());
}

// The discount field: a member bill keeps it read-only and F4 does nothing; without a member
// a discount below the operator's minimum is put back to it.
TEST_F(CashCheckoutFrmTest, TheDiscountStaysWithinTheOperatorsMinimum)
{
    bill({u"0001"_s}, kMember);
    ASSERT_TRUE(TClassicCheckout::Begin(u"现金"_s));
    {
        TInputCheckOuTForm d;
        EXPECT_TRUE(d.Field(u"dbeRebate"_s)->isReadOnly());
        EXPECT_EQ(d.Field(u"dbeRebate"_s)->toolTip(), u"获取修改权限请按F4"_s);
        int asked = 0;
        // Counts the requests for a lent right. It would grant any of them, so a count of 0 proves
        // that F4 on a member bill does not even ask.
        TCashBehavior::SetTempAuthorization([&](int, const QString&, const QString&, bool) {
            ++asked;
            return true;
        });
        QTest::keyRelease(&d, Qt::Key_F4);
        EXPECT_EQ(asked, 0);
        EXPECT_TRUE(d.Field(u"dbeRebate"_s)->isReadOnly());
    }
    boxes.answerNext(IDNO); // the unsaved member bill is let go
    bill({u"0001"_s});
    ASSERT_TRUE(TClassicCheckout::Begin(u"现金"_s));
    TClientDataSet& users = *CdsDSSM->cdsUser;
    ASSERT_TRUE(users.Active());
    // The two users get different minimums, so RebateMax() reveals whose limit applies: 90 for the
    // operator, 50 once cashier's right is borrowed. Both are posted before the dialog is built.
    for (const auto& [name, lowest] : {std::pair{u"admin"_s, 90}, std::pair{u"cashier"_s, 50}}) {
        ASSERT_TRUE(users.Locate(u"F_USERNAME"_s, OleVariant(name))) << name.toStdString();
        users.Edit();
        users.FieldByName(u"F_CHECKOUTREBATEMAX"_s)->SetAsCurrency(Currency(lowest));
        users.Post();
    }
    TInputCheckOuTForm d;
    d.show();
    EXPECT_EQ(d.RebateMax(), Currency(90));
    QLineEdit* rebate = d.Field(u"dbeRebate"_s);
    ASSERT_FALSE(rebate->isReadOnly());
    rebate->setText(u"80"_s);
    emit rebate->textEdited(rebate->text());
    // The discount is checked when the field loses focus. Sending the event directly runs that
    // check at once, without depending on the window system to move the focus; 80 is below 90 and
    // is put back to 90.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(rebate, &out);
    EXPECT_EQ(boxes.lastText(), u"更改的折扣超过权限,当前最低折扣权限为:90!"_s);
    EXPECT_EQ(checkout().FieldByName(u"F_REBATE"_s)->AsCurrency(), Currency(90));
    // F4: another user lends right 228, and that user's minimum holds.
    TInputCheckOuTForm::AccreditUserName() = [] { return u"cashier"_s; };
    // Grants nothing but right 228 for the form 结帐信息, so a request for another right or under
    // another form name would leave the minimum at 90.
    TCashBehavior::SetTempAuthorization([](int aRight, const QString& aForm, const QString&, bool) {
        return aRight == 228 && aForm == u"结帐信息"_s;
    });
    QTest::keyRelease(&d, Qt::Key_F4);
    EXPECT_EQ(d.RebateMax(), Currency(50));
    // This hook is static and TearDown does not reset it, so the test empties it itself.
    TInputCheckOuTForm::AccreditUserName() = {};
}

// A prior checkout dated into a locked business day is refused like a checkout.
TEST_F(CashCheckoutFrmTest, APriorCheckoutIntoALockedDayIsRefused)
{
    gShopWorkerQueueParameter.IsUseDayReport = true;
    // Locked past the time the checkout is dated.
    lockShopDaysUpTo(store(), u"001"_s, Clock::currentDateTime().addSecs(3600));
    bill({u"0021"_s});
    ASSERT_TRUE(TClassicCheckout::Begin(u"现金"_s));
    TInputCheckOuTForm d;
    // The dialog is never shown here, so isVisible() would be false for its children;
    // isVisibleTo() tells whether the button would appear with the dialog.
    ASSERT_TRUE(d.Button(u"bbtnPriorCheckout"_s)->isVisibleTo(&d));
    d.bbtnPriorCheckoutClick();
    EXPECT_EQ(boxes.lastText(), u"结账时间不能在已日结时间范围,请确认结账时间是否正确!"_s);
    // A refusal must leave the dialog unaccepted and the prior-checkout flag unset, so that a
    // caller cannot take it for a finished prior checkout.
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    EXPECT_FALSE(d.IsPriorCheckoutChecked());
}

TEST_F(CashCheckoutFrmTest, ScreenshotOfTheEntryDialog)
{
    TCashForm& cash = bill({u"0001"_s, u"0021"_s});
    cash.show();
    ASSERT_TRUE(TClassicCheckout::Begin(u"现金"_s));
    TInputCheckOuTForm d(&cash);
    d.SetRoomCheckoutVisible(true);
    d.resize(460, 560);
    d.show();
    d.bbtnCheckoutTypeClick();
    d.PayTypeEdit(u"现金"_s)->setText(u"100"_s);
    d.Field(u"edtGathering"_s)->setFocus();
    QCoreApplication::processEvents();
    // The 100 was set without textEdited, and the field is still expected to show the full due
    // amount, 98 + 6 = 104.
    EXPECT_EQ(d.Field(u"edtGathering"_s)->text(), u"104"_s);
    saveScreenshot(d, u"InputCheckOutForm"_s);
}

// The card road with a fake card dialog: a stored-value checkout refused because another
// station spent the balance stores nothing, puts the bill back, reads the member again,
// and the next press deducts once; an on-account checkout owes its credit.
TEST_F(CashCheckoutFrmTest, ARefusedCardCheckoutDeductsOnceOnTheNextPress)
{
    store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_PRESENTMONEY = ?, F_CREDITMONEY = ? "
                 u"WHERE F_ID = ?"_s,
                 {money(500), money(0), money(0), kMember});
    TCashForm& cash = bill({u"0001"_s}, kMember);
    TCashCheckoutWindow w;
    QString kind = u"储值卡"_s;
    // Takes the place of the card dialog: it leaves one payment row of type `kind` for the whole
    // due amount. The list is emptied first because this runs again on each save, and a leftover
    // row would count as a second payment.
    w.InputClient = [&](bool, bool, int, bool) -> std::optional<bool> {
        TClientDataSet& pay = *CdsDSSM->cdsCheckOutPay;
        if (pay.Active())
            pay.EmptyDataSet();
        else
            pay.CreateDataSet();
        pay.AppendRecord({OleVariant(kind),
                          OleVariant(TInputCheckOutLogic::Due(checkout()))});
        return true;
    };
    w.OpenReceive = [&](const QString& aID) { cash.OpenReceive(aID); };
    // Plays the other station: cdsClient was loaded with 500 by bill(), while the server now holds
    // 400. The first save therefore works from an outdated balance and is refused.
    store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s, {money(400), kMember});
    TCashCheckout road(cash.Logic(), w);
    TCashCheckoutOutcome first = road.SaveCheckOut(u"储值卡"_s);
    EXPECT_FALSE(first.Saved);
    EXPECT_TRUE(boxes.lastText().startsWith(u"保存结帐信息时有错误产生，请检查！"_s))
        << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = ?"_s, {kMember}), 0);
    EXPECT_EQ(CdsDSSM->cdsClient->FieldByName(u"F_CANCOSTMONEY"_s)->AsCurrency(), Currency(400))
        << "the member is read again";
    EXPECT_EQ(CdsDSSM->cdsConsume->RecordCount(), 1);
    // The same bill is saved again without being re-entered. This can succeed because the refusal
    // reloaded the member with 400 and kept the consume row.
    const TCashCheckoutOutcome second = road.SaveCheckOut(u"储值卡"_s);
    ASSERT_TRUE(second.Saved) << boxes.lastText().toStdString();
    const Currency due = amount(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT WHERE F_ID = ?"_s,
                                {second.CheckoutID});
    // The expected balance is worked out from the sum actually stored, so it follows whatever was
    // charged; a charge of 98 would leave 302.
    EXPECT_EQ(amount(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}),
              Currency(400) - due);
    // One log row after two presses shows that the refused attempt left no deduction behind.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = ?"_s, {kMember}), 1);
    EXPECT_TRUE(second.MemberSummary.startsWith(u"卡号：A0000001\r"_s))
        << second.MemberSummary.toStdString();
    EXPECT_TRUE(second.MemberSummary.contains(u"余额："_s + (Currency(400) - due).toString()));

    // On account: "挂账" with no money collected, the credit row typed "储值卡".
    bill({u"0021"_s}, kMember);
    // The InputClient lambda holds `kind` by reference, so this assignment changes the payment row
    // it writes on the next save.
    kind = u"挂账"_s;
    const TCashCheckoutOutcome credit = road.SaveCheckOut(u"挂账"_s);
    ASSERT_TRUE(credit.Saved) << boxes.lastText().toStdString();
    EXPECT_EQ(one(u"SELECT F_TYPE FROM T_CHECKOUT WHERE F_ID = ?"_s, {credit.CheckoutID}),
              u"挂账"_s);
    EXPECT_EQ(amount(u"SELECT F_GATHERING FROM T_CHECKOUT WHERE F_ID = ?"_s, {credit.CheckoutID}),
              Currency());
    EXPECT_EQ(one(u"SELECT F_TYPE FROM T_CREDIT WHERE F_CHECKOUTID = ?"_s, {credit.CheckoutID}),
              u"储值卡"_s);
    // The credit was set to 0 at the start, so the 6 owed comes entirely from this bill.
    EXPECT_EQ(amount(u"SELECT F_CREDITMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}),
              Currency(6));
}

// The mobile payment hands its id to the after-commit steps (job 1002) and pays the whole bill,
// whatever split an earlier checkout left; the card buttons wait for the card dialog.
TEST_F(CashCheckoutFrmTest, AMobilePaymentIsLinkedAfterItsCommit)
{
    // A station without the card dialog (another test may have registered it).
    const bool hadCardDialog = TFormRegistry::IsRegistered(u"TReadCardForm"_s);
    // Must happen before bill() creates the window, as the buttons checked below are expected to
    // be disabled when no card dialog is registered.
    TFormRegistry::Unregister(u"TReadCardForm"_s);
    // The guard restores the registration however the test ends, including an early return from a
    // failed ASSERT, and does so only if the dialog was registered before.
    const auto restore = qScopeGuard([hadCardDialog] {
        if (hadCardDialog)
            RegisterReadCardForm();
    });
    TCashForm& cash = bill({u"0021"_s});
    EXPECT_FALSE(cash.Button(u"bbtnCheckOutByVIPCard"_s)->isEnabled());
    EXPECT_FALSE(cash.Button(u"bbtnCredit"_s)->isEnabled());
    EXPECT_FALSE(cash.Button(u"bbtnReadCard"_s)->isEnabled());
    TCashCheckoutWindow w;
    // Acts as a successful pay-code dialog: it leaves the payment id in the cash logic, from where
    // it should reach the after-commit steps as MicroPayID.
    w.ShowMicroPay = [&] {
        cash.Logic().FMicroPayID = u"MP-7"_s;
        return 1;
    };
    w.OpenReceive = [&](const QString& aID) { cash.OpenReceive(aID); };
    // The split of the station's previous checkout (cash and bank card, adding up to this
    // bill's 6, so the server cannot tell) is still in the payment list: the guest paid all
    // of this bill by the pay code, and so it is stored.
    TClientDataSet* split = CdsDataSet(&TCdsDSSM::cdsCheckOutPay);
    ASSERT_NE(split, nullptr);
    if (!split->Active())
        split->CreateDataSet();
    // Leaves two rows of 2 and 4. If the save used them, T_CHECKOUTPAYMENT would hold two rows of
    // other types instead of the single 移动支付 row expected below.
    for (const auto& [kind, money] : {std::pair{u"现金"_s, 2}, std::pair{u"银行卡"_s, 4}}) {
        split->Append();
        split->FieldByName(u"F_TYPE"_s)->SetAsString(kind);
        split->FieldByName(u"F_GATHERING"_s)->SetAsCurrency(Currency(money));
        split->Post();
    }
    TCashCheckout road(cash.Logic(), w);
    const TCashCheckoutOutcome r = road.SaveCheckOut(u"移动支付"_s);
    ASSERT_TRUE(r.Saved) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ?"_s,
                    {r.CheckoutID}),
              1);
    EXPECT_EQ(one(u"SELECT F_TYPE FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ?"_s, {r.CheckoutID}),
              u"移动支付"_s);
    EXPECT_EQ(amount(u"SELECT F_GATHERING FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ?"_s,
                     {r.CheckoutID}),
              amount(u"SELECT F_GATHERING FROM T_CHECKOUT WHERE F_ID = ?"_s, {r.CheckoutID}));
    // The after-commit steps may still be pending when SaveCheckOut returns, so they are run to
    // their end before `committed` is read.
    QCoreApplication::processEvents();
    TCheckoutAfterCommit::WaitForDone();
    ASSERT_FALSE(committed.isEmpty());
    EXPECT_EQ(committed.last().Extra.value(u"MicroPayID"_s).toString(), u"MP-7"_s);
    EXPECT_EQ(one(u"SELECT F_TYPE FROM T_CHECKOUT WHERE F_ID = ?"_s, {r.CheckoutID}),
              u"移动支付"_s);
}

} // namespace
