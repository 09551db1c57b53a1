#include "Cash/CashCheckout.h"
#include "Cash/CashFrm.h"
#include "Cash/ClientInputPasswordFrm.h"
#include "Cash/ReadCardFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "FormRegistry.h"
#include "ICCard.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Checkout.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "proxies/ClientRuleClient.h"
#include "store/Store.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

const QString kMember = u"A0000001"_s;

// The classic cashier over the demo shop with its card dialog: the member A0000001 with a
// balance of 50 and the password "123"; the dialog answered by `answer`.
class ReadCardFrmTest : public DemoShopWindowTest
{
protected:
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
        gSystemParameter.IsMoneySaveCard = 0;
        gSystemParameter.EnableClientPresentMoney = false;
        gSystemParameter.IsVIPCardMoneyFirst = false;
        gSystemParameter.IsGrantCheckOut = 0;
        gSystemParameter.IsUseClientPriceGrantCheckout = true;
        TClassicCheckout::ForgetCheckoutIDs();
        TCheckoutAfterCommit::ForgetRuns();
        key = TKivAppInfo(dir.path() + u'/').SettingsCipherKey();
        store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_PASSWORD = ? WHERE F_ID = ?"_s,
                     {store().driver().moneyValue(Currency(50)),
                      TKivSystem::PowerEncry(u"123"_s, key), kMember});
        RegisterReadCardForm();
        savedRunner = TCashForm::ModalRunner();
        TCashForm::ModalRunner() = [this](QDialog& aDialog) {
            if (auto* card = qobject_cast<TReadCardForm*>(&aDialog)) {
                ++dialogs;
                if (answer)
                    answer(*card);
                return card->result();
            }
            return int(QDialog::Rejected);
        };
    }
    void TearDown() override
    {
        TCheckoutAfterCommit::WaitForDone();
        QCoreApplication::processEvents();
        delete form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TCashForm::ModalRunner() = savedRunner;
        TFormRegistry::Unregister(u"TReadCardForm"_s);
        SetICCardReader(nullptr);
        DemoShopWindowTest::TearDown();
    }

    QString one(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    Currency amount(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? storeRead(store().driver(), q.value(0), CatalogueFieldType::Decimal)
                              .toCurrency()
                        : Currency();
    }
    TClientDataSet& receive() { return *CdsDSSM->cdsReceive; }

    TCashForm& bill(const QStringList& aGoods)
    {
        if (!form) {
            form = new TCashForm();
            form->resize(1366, 768);
            form->findChild<QCheckBox*>(u"cbCloseAfterSave"_s)->setChecked(false);
        }
        form->OpenReceive(QString());
        receive().Edit();
        receive().FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
        receive().Post();
        for (const QString& g : aGoods)
            form->AppendConsume(g, true, {}, {}, false, false, false, {});
        return *form;
    }
    // The member typed in, the password given.
    static void member(TReadCardForm& d, const QString& aPassword)
    {
        d.edtID->setText(kMember);
        d.edtIDExit(false);
        d.edtPassword->setText(aPassword);
    }

    QPointer<TCashForm> form;
    std::function<int(QDialog&)> savedRunner;
    std::function<void(TReadCardForm&)> answer;
    int dialogs = 0;
    QString key;
};

} // namespace

// The classic cashier's card buttons are there once the dialog is registered.
TEST_F(ReadCardFrmTest, TheRegisteredDialogEnablesTheCardButtons)
{
    TCashForm& cash = bill({u"0001"_s});
    for (const QString& name : {u"bbtnCheckOutByVIPCard"_s, u"bbtnCredit"_s, u"bbtnReadCard"_s}) {
        QPushButton* b = cash.Button(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        EXPECT_TRUE(b->isEnabled()) << name.toStdString();
    }
}

// Balance 50 against the bill: the card pays 50, the cashier adds the rest in cash. One
// server call stores the checkout with its two payment rows, the balance at 0 and one log row.
TEST_F(ReadCardFrmTest, ACardCheckoutWithCashOnTopIsStoredOnceWithItsRows)
{
    TCashForm& cash = bill({u"0001"_s, u"0021"_s});
    const auto calls = server.countCalls(u"TCheckOutRule.SaveByAllDelta"_s);
    Currency shortfall;
    QStringList kinds;
    answer = [&](TReadCardForm& d) {
        member(d, u"123"_s);
        EXPECT_EQ(d.VIPMoney(), Currency(50));
        ASSERT_TRUE(d.BuXianLabel()->isVisibleTo(&d));
        shortfall = Currency::fromString(d.BuXianLabel()->text().mid(3));
        EXPECT_GT(shortfall, Currency());
        for (int i = 0; i < d.TypeBox(1)->count(); ++i)
            kinds << d.TypeBox(1)->itemText(i);
        QLineEdit* cashBox = d.AmountBox(u"edtCash"_s);
        cashBox->setText(shortfall.toString());
        d.AmountChanged(cashBox);
        EXPECT_FALSE(d.BuXianLabel()->isVisibleTo(&d));
        saveScreenshot(d, u"ReadCardForm"_s);
        d.bbtnOKClick();
    };
    QPushButton* pay = cash.Button(u"bbtnCheckOutByVIPCard"_s);
    ASSERT_TRUE(pay && pay->isEnabled());
    pay->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(kinds.contains(u"挂账"_s)) << "on account is never a further payment";
    const QString id = cash.LastCheckout().CheckoutID;
    ASSERT_FALSE(id.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(amount(u"SELECT F_GATHERING FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ? AND "
                     u"F_TYPE = ?"_s,
                     {id, u"储值卡"_s}),
              Currency(50));
    EXPECT_EQ(amount(u"SELECT F_GATHERING FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ? AND "
                     u"F_TYPE = ?"_s,
                     {id, u"现金"_s}),
              shortfall);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ?"_s, {id}),
              u"2"_s);
    EXPECT_EQ(amount(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}),
              Currency());
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = ?"_s, {kMember}), u"1"_s);
}

// A wrong password keeps the dialog open and stores nothing; no password is ever shown.
TEST_F(ReadCardFrmTest, AWrongPasswordStoresNothing)
{
    TCashForm& cash = bill({u"0001"_s});
    answer = [&](TReadCardForm& d) {
        member(d, u"999"_s);
        boxes.clear();
        d.bbtnOKClick();
        EXPECT_EQ(boxes.lastText(), u"密码错误！"_s);
        EXPECT_NE(d.result(), int(QDialog::Accepted));
        d.findChild<QPushButton*>(u"bbtnCancel"_s)->click();
    };
    cash.Button(u"bbtnCheckOutByVIPCard"_s)->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(cash.LastCheckout().CheckoutID.isEmpty());
    EXPECT_EQ(amount(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}),
              Currency(50));
}

// The QR-code checkout: with a pay order the server confirms for this bill the member pays
// without typing the password (which no box ever shows); without one the password is asked.
TEST_F(ReadCardFrmTest, TheQRCheckoutNeedsAConfirmedPayOrderToSkipThePassword)
{
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "unconfirmed");
        TClassicCheckout::ForgetCheckoutIDs();
        store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s,
                     {store().driver().moneyValue(Currency(500)), kMember});
        TCashForm& cash = bill({u"0021"_s});
        bool added = false;
        ASSERT_TRUE(cash.SaveReceiveAndConsume(false, added, false, QString()));
        const QString billID = cash.ReceiveID();
        cash.OpenReceive(billID);
        const QString order = confirmed ? u"PO%1"_s.arg(billID) : QString();
        if (confirmed)
            store().exec(u"INSERT INTO T_PAYORDER (F_ID, F_ShopID, F_ClientID, F_OrderID, "
                         u"F_PayState) VALUES (?, ?, ?, ?, 1)"_s,
                         {order, u"001"_s, kMember, billID});
        cash.Logic().FPayOrderID = order;
        QStringList refusals;
        answer = [&](TReadCardForm& d) {
            EXPECT_TRUE(d.edtPassword->text().isEmpty()) << "no stored password in a box";
            boxes.clear();
            d.bbtnOKClick();
            refusals << boxes.lastText();
            if (d.result() != QDialog::Accepted) {
                d.edtPassword->setText(u"123"_s);
                d.bbtnOKClick();
            }
        };
        boxes.clear();
        EXPECT_TRUE(cash.SaveQRCodeCheckOut(kMember));
        const QString id = cash.LastCheckout().CheckoutID;
        ASSERT_FALSE(id.isEmpty()) << boxes.lastText().toStdString();
        ASSERT_FALSE(refusals.isEmpty());
        if (confirmed) {
            EXPECT_NE(refusals.first(), u"密码错误！"_s);
            EXPECT_TRUE(one(u"SELECT F_REMARK FROM T_CHECKOUT WHERE F_ID = ?"_s, {id})
                            .startsWith(u"微信确认会员 "_s));
        } else {
            EXPECT_EQ(refusals.first(), u"密码错误！"_s);
        }
        EXPECT_EQ(one(u"SELECT F_TYPE FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}), u"储值卡"_s);
    }
}

// An older card of 10 lines is extended to 19 and written back; card to computer stores the
// card's balance with one log row through the member-and-log save.
TEST_F(ReadCardFrmTest, AnOlderICCardIsExtendedAndCardToComputerIsLogged)
{
    gSystemParameter.IsMoneySaveCard = 1;
    gSystemParameter.CardPassword = TKivSystem::PowerEncry(u"cardkey"_s, key);
    auto reader = std::make_shared<FakeICCardReader>();
    reader->key = u"cardkey"_s;
    QStringList lines{kMember, u"张三"_s, u"123"_s, u"100"_s, u"100"_s, u"100"_s, u"80"_s,
                      u"2026-01-01"_s, u"001"_s, u"10"_s};
    reader->data = lines.join(u'\r');
    SetICCardReader(reader);
    bill({u"0021"_s});
    TReadCardForm d(form);
    d.IsCheckOut = true;
    d.IsVIPCard = true;
    d.IsCheckOutRequestPassWord = true;
    d.SetShowType(3);
    boxes.answerNext(IDNO);  // card -> computer
    boxes.answerNext(IDYES); // confirmed
    d.ReadICCard();
    const QStringList written = reader->data.split(u'\r');
    EXPECT_EQ(written.size(), 19) << "the card was written back with its new lines";
    EXPECT_EQ(amount(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}),
              Currency(80));
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = ?"_s, {kMember}), u"1"_s);
    EXPECT_EQ(amount(u"SELECT F_CURMONEY FROM T_MONEYLOG WHERE F_MEMBERID = ?"_s, {kMember}),
              Currency(80));
    EXPECT_TRUE(d.edtPassword->text().isEmpty());
}

// The keypad mirrors each key into the dialog's password box; its confirm acts as Enter
// there and does nothing for a box of another name.
TEST_F(ReadCardFrmTest, TheKeypadMirrorsKeysIntoThePasswordBox)
{
    bill({u"0021"_s});
    TReadCardForm d(form);
    TClientInputPasswordForm pad;
    pad.SetReadCardPasswordEdt(d.edtPassword);
    pad.KeyClick(u"退格"_s);
    EXPECT_TRUE(d.edtPassword->text().isEmpty());
    for (const char16_t* k : {u"1", u"2", u"3"})
        pad.KeyClick(QString::fromUtf16(k));
    EXPECT_EQ(d.edtPassword->text(), u"123"_s);
    EXPECT_EQ(pad.PasswordBox()->displayText().size(), 3);
    EXPECT_NE(pad.PasswordBox()->displayText(), u"123"_s);
    pad.resize(560, 400);
    saveScreenshot(pad, u"ClientInputPasswordForm"_s);
    int confirms = 0;
    pad.OnConfirm = [&] { ++confirms; };
    pad.KeyClick(u"确 定"_s);
    EXPECT_EQ(confirms, 1);
    QLineEdit other;
    other.setObjectName(u"edtOther"_s);
    pad.SetReadCardPasswordEdt(&other);
    pad.KeyClick(u"确 定"_s);
    EXPECT_EQ(confirms, 1);
    pad.KeyClick(u"清空"_s);
    EXPECT_TRUE(other.text().isEmpty());
}

// Three checkouts of the member since the business day began yesterday at 10:00 (it is
// 01:00 now): the fourth swipe needs right 260 or an authorisation; refused, the member goes.
TEST_F(ReadCardFrmTest, TheDailySwipeLimitCountsTheBusinessDayPastMidnight)
{
    ScopedFixedClock clock(QDateTime(QDate::currentDate(), QTime(1, 0)));
    gSystemParameter.BusinessStartTime = u"10:00:00"_s;
    gSystemParameter.BusinessEndTime = u"02:00:00"_s;
    gShopWorkerQueueParameter.ClientOneDayUseCount = 3;
    gShopWorkerQueueParameter.IsUseAuthorizedCheckoutByTime = false;
    const QDateTime yesterday(QDate::currentDate().addDays(-1), QTime(23, 0));
    for (int i = 0; i < 3; ++i)
        store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_TYPE, F_USERID, F_CLIENTID, "
                     u"F_SHOPID) VALUES (?, ?, '储值卡', 'admin', ?, '001')"_s,
                     {u"LIMIT%1"_s.arg(i), yesterday.addSecs(60 * i), kMember});
    bill({u"0021"_s});
    gPopedomValue[260 - 1] = u'5';
    const struct
    {
        const char* name;
        bool right260, lend;
        bool loaded;
    } cases[] = {{"no right, no authorisation", false, false, false},
                 {"authorised", false, true, true},
                 {"right 260", true, false, true}};
    for (const auto& c : cases) {
        gPopedomValue[260 - 1] = c.right260 ? u'6' : u'5';
        TCashBehavior::SetTempAuthorization(
            [&c](int aRight, const QString&, const QString&, bool) { return c.lend && aRight == 260; });
        TReadCardForm d(form);
        d.IsCheckOut = true;
        d.IsVIPCard = true;
        d.SetShowType(3);
        boxes.clear();
        d.edtID->setText(kMember);
        d.edtIDExit(false);
        const bool loaded = CdsDSSM->cdsClient->Active() && !CdsDSSM->cdsClient->IsEmpty();
        EXPECT_EQ(loaded, c.loaded) << c.name;
        if (!c.loaded) {
            EXPECT_EQ(boxes.lastText(), u"会员卡当天刷卡次数已超过设定,请授权或换卡."_s);
            EXPECT_TRUE(d.edtID->text().isEmpty());
        }
    }
    TCashBehavior::SetTempAuthorization({});
}

// A card number typed slower than the reader by a user without right 68 asks for an
// authorisation; refused, the box is emptied. Swiped, or pasted with the right, it loads.
TEST_F(ReadCardFrmTest, ATypedCardNumberNeedsRight68OrAnAuthorisation)
{
    bill({u"0021"_s});
    gSystemParameter.ReadCardWaitMillisecond = 100;
    qint64 tick = 1000;
    const auto savedTicks = TReadCardForm::TickSource();
    TReadCardForm::TickSource() = [&tick] { return tick; };
    const struct
    {
        const char* name;
        qint64 typingMs;
        bool right68, lend, loaded, stroke;
    } cases[] = {{"swiped", 60, false, false, true, true},
                 {"typed, refused", 3000, false, false, false, false},
                 {"typed, authorised", 3000, false, true, true, false},
                 {"typed with the right", 3000, true, false, true, false}};
    for (const auto& c : cases) {
        gPopedomValue[68 - 1] = c.right68 ? u'6' : u'5';
        QStringList asked;
        TCashBehavior::SetTempAuthorization(
            [&](int aRight, const QString& aForm, const QString& aSummary, bool) {
                asked << u"%1 %2 %3"_s.arg(aRight).arg(aForm, aSummary);
                return c.lend;
            });
        TReadCardForm d(form);
        d.IsCheckOut = true;
        d.IsVIPCard = true;
        d.SetShowType(3);
        boxes.clear();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, u"A"_s);
        QCoreApplication::sendEvent(d.edtID, &press);
        d.edtID->setText(kMember);
        tick += c.typingMs;
        d.edtIDExit(false);
        const bool loaded = CdsDSSM->cdsClient->Active() && !CdsDSSM->cdsClient->IsEmpty();
        EXPECT_EQ(loaded, c.loaded) << c.name;
        EXPECT_EQ(d.IsStrokeCard(), c.stroke) << c.name;
        if (!c.right68 && c.typingMs > 100) {
            EXPECT_EQ(asked, QStringList{u"68 刷卡 会员卡号:"_s + kMember}) << c.name;
        }
        if (!c.loaded) {
            EXPECT_EQ(boxes.lastText(), u"对不起！你没有手工输入卡号的权限，请刷卡！"_s);
            EXPECT_TRUE(d.edtID->text().isEmpty());
        }
        tick += 10000;
    }
    TCashBehavior::SetTempAuthorization({});
    TReadCardForm::TickSource() = savedTicks;
}

// A finger found for the member proves it: the password rule passes with an empty box, and
// no password is put into one. A result of an earlier search is dropped.
TEST_F(ReadCardFrmTest, AFingerprintProvesTheMemberWithoutShowingThePassword)
{
    bill({u"0021"_s});
    TReadCardForm d(form);
    d.IsCheckOut = true;
    d.IsVIPCard = false;
    d.IsCheckOutRequestPassWord = true;
    d.SetShowType(3);
    d.show();
    d.FingerFound(kMember, 7);
    EXPECT_TRUE(d.edtID->text().isEmpty()) << "a stale search's result is dropped";
    d.FingerFound(kMember, 0);
    EXPECT_EQ(d.edtID->text(), kMember);
    EXPECT_TRUE(d.edtPassword->text().isEmpty());
    boxes.clear();
    d.bbtnOKClick();
    EXPECT_EQ(d.result(), int(QDialog::Accepted)) << boxes.lastText().toStdString();
    EXPECT_EQ(receive().FieldByName(u"F_CashType"_s)->AsInteger(), 1);
}

// "挂账&G": the dialog in on-account mode (no password box, no card amount) writes the
// on-account row; the checkout is stored with its credit row and the member's credit.
TEST_F(ReadCardFrmTest, AnOnAccountCheckoutThroughTheDialogStoresItsCredit)
{
    // A member without a card type: every item may go on account.
    store().exec(u"UPDATE T_CLIENT SET F_CARDTYPEID = NULL WHERE F_ID = ?"_s, {kMember});
    TCashForm& cash = bill({u"0001"_s});
    bool creditMode = false;
    QString question;
    answer = [&](TReadCardForm& d) {
        creditMode = d.IsCredit();
        EXPECT_FALSE(d.edtPassword->isEnabled());
        d.edtID->setText(kMember);
        d.edtIDExit(false);
        // Balance 50, no allowance: the bill goes below the line, and the cashier goes on.
        boxes.answerNext(IDYES);
        d.bbtnOKClick();
        question = boxes.lastText();
    };
    QPushButton* credit = cash.Button(u"bbtnCredit"_s);
    ASSERT_TRUE(credit && credit->isEnabled());
    credit->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(creditMode);
    EXPECT_EQ(question, gSystemParameter.IsUseCredit
                            ? u"该会员的信用额度已达底线，确定继续挂账吗？"_s
                            : u"该会员的可消费余额不足，确定继续挂账吗？"_s);
    const QString id = cash.LastCheckout().CheckoutID;
    ASSERT_FALSE(id.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(one(u"SELECT F_TYPE FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}), u"挂账"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_CREDIT WHERE F_CHECKOUTID = ?"_s, {id}), u"1"_s);
    EXPECT_GT(amount(u"SELECT F_CREDITMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}),
              Currency());
    EXPECT_EQ(amount(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}),
              Currency(50));
}

// A member found by mobile number loads as typed (even fast), and the box shows the card.
TEST_F(ReadCardFrmTest, AMemberFoundByMobileLoadsAsTyped)
{
    bill({u"0021"_s});
    qint64 tick = 1000;
    const auto savedTicks = TReadCardForm::TickSource();
    TReadCardForm::TickSource() = [&tick] { return tick; };
    TReadCardForm d(form);
    d.IsCheckOut = true;
    d.IsVIPCard = true;
    d.SetShowType(3);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, u"1"_s);
    QCoreApplication::sendEvent(d.edtID, &press);
    d.edtID->setText(u"13800000000"_s);
    tick += 20;
    d.edtIDExit(false);
    EXPECT_EQ(d.edtID->text(), kMember) << boxes.lastText().toStdString();
    EXPECT_EQ(CdsDSSM->cdsClient->RecordCount(), 1);
    EXPECT_FALSE(d.IsStrokeCard());
    boxes.clear();
    d.edtID->setText(u"没有这个人"_s);
    d.edtIDExit(false);
    EXPECT_EQ(boxes.lastText(), u"您输入的会员不存在，请检查后再试！"_s);
    TReadCardForm::TickSource() = savedTicks;
}
