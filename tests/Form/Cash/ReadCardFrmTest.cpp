#include "Cash/CashCheckout.h"
#include "Cash/CashFrm.h"
#include "Cash/ClientFingerVerifyFrm.h"
#include "Cash/ClientInputPasswordFrm.h"
#include "Cash/ReadCardFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "FingerPrint.h"
#include "FormRegistry.h"
#include "ICCard.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Calc.h"
#include "Kiv.CashBehavior.Checkout.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "MemberGateway.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "proxies/ClientRuleClient.h"
#include "store/MemberSecrets.h"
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

// A coupon of the stand-in coupon window: its kind (0 cash, 1 whole-bill discount) and value.
struct TestCoupon
{
    int kind;
    int money;
};

// The coupon window: puts its coupons on the bill's list, as the cashier would.
class FakeCouponWindow : public QDialog
{
public:
    FakeCouponWindow(QWidget* aOwner, const QList<TestCoupon>* aCoupons)
        : QDialog(aOwner), m_coupons(aCoupons)
    {
    }
    int exec() override
    {
        TClientDataSet* t = TCashBaseBehavior::TicketEditCds();
        if (!t)
            t = CdsDSSM->cdsTicketEdit;
        if (!t->Active())
            t->CreateDataSet();
        t->EmptyDataSet();
        int id = -10000;
        for (const TestCoupon& c : *m_coupons) {
            t->Append();
            t->FieldByName(u"F_ID"_s)->SetAsString(QString::number(id++));
            t->FieldByName(u"F_SNID"_s)->SetAsString(u"Q"_s + QString::number(id));
            t->FieldByName(u"F_TYPE"_s)->SetAsString(c.kind == 1 ? u"TD1"_s : u"TC0"_s);
            t->FieldByName(u"F_STATE"_s)->SetAsInteger(0);
            t->FieldByName(u"F_SENDUSER"_s)->SetAsString(u"admin"_s);
            t->FieldByName(u"F_MONEY"_s)->SetAsCurrency(Currency(c.money));
            t->FieldByName(u"F_OLDMONEY"_s)->SetAsCurrency(Currency(c.money));
        }
        if (t->State() != TDataSetState::dsBrowse)
            t->Post();
        return QDialog::Accepted;
    }

private:
    const QList<TestCoupon>* m_coupons;
};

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
    // Another member of the member's shop.
    QString neighbour()
    {
        return one(u"SELECT F_ID FROM T_CLIENT WHERE F_SHOPID = (SELECT F_SHOPID FROM T_CLIENT "
                   u"WHERE F_ID = ?) AND F_ID <> ? ORDER BY F_ID"_s,
                   {kMember, kMember});
    }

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

// The demo's member on account, with its own card type: a foot massage, a tea and cigarettes
// (three goods classes) all go on account within the allowance, without a question, and the
// card type pays every one of them; the member with a class rebate gets it on every line.
TEST_F(ReadCardFrmTest, TheDemosCreditMemberPutsABillOfEveryClassOnAccount)
{
    const QString creditor = u"A0000021"_s;
    const Currency billed = Currency(98 + 18 + 25);
    TCashForm& cash = bill({u"0001"_s, u"0017"_s, u"0031"_s});
    answer = [&](TReadCardForm& d) {
        d.edtID->setText(creditor);
        d.edtIDExit(false);
        d.bbtnOKClick();
    };
    cash.Button(u"bbtnCredit"_s)->click();
    QCoreApplication::processEvents();
    for (const RecordingMessageBox::Shown& s : boxes.shown())
        EXPECT_FALSE(s.text.contains(u"此卡不能消费以下项目"_s)) << s.text.toStdString();
    const QString id = cash.LastCheckout().CheckoutID;
    ASSERT_FALSE(id.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(one(u"SELECT F_TYPE FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}), u"挂账"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_CREDIT WHERE F_CHECKOUTID = ?"_s, {id}), u"1"_s);
    EXPECT_EQ(amount(u"SELECT F_CREDITMONEY FROM T_CREDIT WHERE F_CHECKOUTID = ?"_s, {id}), billed);
    EXPECT_EQ(amount(u"SELECT F_CREDITMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {creditor}), billed);
    EXPECT_EQ(amount(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {creditor}),
              Currency());

    // A gold card (80 on every class) on the next bill: each line carries the member rebate.
    TCashForm& next = bill({u"0001"_s, u"0017"_s, u"0031"_s});
    QStringList rebates;
    answer = [&](TReadCardForm& d) {
        d.edtID->setText(u"A0000003"_s);
        d.edtIDExit(false);
        TClientDataSet walk;
        walk.CloneCursor(CdsDSSM->cdsConsume, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            rebates << walk.FieldByName(u"F_CLIENTGOODSREBATE"_s)->AsString();
        d.findChild<QPushButton*>(u"bbtnCancel"_s)->click();
    };
    next.Button(u"bbtnCheckOutByVIPCard"_s)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(rebates, (QStringList{u"80"_s, u"80"_s, u"80"_s}));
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
    // The cashier reads the card type's name, never its id.
    const QLabel* type = d.findChild<QLabel*>(u"lblCardType"_s);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->text(), u"普通卡"_s);
    boxes.clear();
    d.edtID->setText(u"没有这个人"_s);
    d.edtIDExit(false);
    EXPECT_EQ(boxes.lastText(), u"您输入的会员不存在，请检查后再试！"_s);
    TReadCardForm::TickSource() = savedTicks;
}

// With the word kept, a member whose stored word is not his balance's is refused before
// the cashier goes on; the word the server writes with his balance passes.
TEST_F(ReadCardFrmTest, AMembersBalanceWordIsCheckedWhenTheShopKeepsWords)
{
    bill({u"0021"_s});
    gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney = true;
    store().exec(u"UPDATE T_CLIENT SET F_VerificationWord = 'forged' WHERE F_ID = ?"_s, {kMember});
    TReadCardForm d(form);
    d.IsCheckOut = true;
    d.IsVIPCard = true;
    d.SetShowType(3);
    boxes.clear();
    d.edtID->setText(kMember);
    d.edtIDExit(false);
    EXPECT_EQ(boxes.lastText(), u"会员余额校验出错,请通知管理员!"_s);
    EXPECT_FALSE(CdsDSSM->cdsClient->Active() && CdsDSSM->cdsClient->RecordCount() > 0);

    QSqlQuery q = store().exec(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember});
    ASSERT_TRUE(q.next());
    const Currency balance = store().driver().readMoney(q.value(0)).value_or(Currency());
    store().exec(u"UPDATE T_CLIENT SET F_VerificationWord = ? WHERE F_ID = ?"_s,
                 {MemberSecrets::wordOf(store(), kMember, balance), kMember});
    boxes.clear();
    d.edtID->setText(kMember);
    d.edtIDExit(false);
    EXPECT_EQ(d.edtID->text(), kMember) << boxes.lastText().toStdString();
    EXPECT_EQ(CdsDSSM->cdsClient->RecordCount(), 1);
}

// "券": the coupon window's list gives the bill its coupon money (cash coupons) and its coupon
// discount (one whole-bill discount); two discounts are refused and the bill keeps its coupon
// money. The card's part follows the bill that is left.
TEST_F(ReadCardFrmTest, TheCouponWindowSetsTheCouponMoneyAndTheSplitFollows)
{
    TCashForm& cash = bill({u"0001"_s, u"0021"_s});
    // A cash coupon type and a whole-bill discount type.
    TClientDataSet& types = *BaseDSSM->cdsT_TICKETTYPE;
    for (const auto& [id, kind] : {std::pair{u"TC0"_s, 0}, std::pair{u"TD1"_s, 1}}) {
        types.Append();
        types.FieldByName(u"F_ID"_s)->SetAsString(id);
        types.FieldByName(u"F_NAME"_s)->SetAsString(id);
        types.FieldByName(u"F_ISCHECKSHOPID"_s)->SetAsInteger(0);
        types.FieldByName(u"F_FACTORTYPE"_s)->SetAsInteger(kind);
        types.FieldByName(u"F_GoodsType1ID"_s)->SetAsString(u"01"_s);
        types.FieldByName(u"F_GivingCount"_s)->SetAsInteger(0);
        types.Post();
    }
    const struct
    {
        const char* name;
        QList<TestCoupon> coupons;
        bool refused;
        Currency ticket;
        QString rebate;
    } cases[] = {{"two cash coupons", {{0, 20}, {0, 10}}, false, Currency(30), u"100"_s},
                 {"a second pair of discounts", {{1, 90}, {1, 80}}, true, Currency(30), {}},
                 {"one discount", {{1, 90}}, false, Currency(), u"90"_s},
                 {"none", {}, false, Currency(), u"100"_s}};
    const QList<TestCoupon>* current = nullptr;
    TMemberGateway windows;
    windows.ApplyCoupons = [&current](QWidget* aOwner) {
        FakeCouponWindow(aOwner, current).exec();
    };
    TScopedMemberGateway window(std::move(windows));
    bool ran = false;
    answer = [&](TReadCardForm& d) {
        ran = true;
        member(d, u"123"_s);
        TClientDataSet& checkout = *CdsDSSM->cdsCheckOut;
        ASSERT_TRUE(checkout.Active() && !checkout.IsEmpty());
        const Currency full = checkout.FieldByName(u"F_CONSUME"_s)->AsCurrency();
        ASSERT_GT(full, Currency(30));
        for (const auto& c : cases) {
            current = &c.coupons;
            boxes.clear();
            d.bbtnTicketClick();
            EXPECT_EQ(checkout.FieldByName(u"F_TICKET"_s)->AsCurrency(), c.ticket) << c.name;
            if (c.refused) {
                EXPECT_EQ(boxes.lastText(), u"不能使用多个折扣券！"_s) << c.name;
                continue;
            }
            EXPECT_EQ(d.findChild<QLineEdit*>(u"edtRebate"_s)->text(), c.rebate) << c.name;
            EXPECT_EQ(d.findChild<QLineEdit*>(u"dbeTicket"_s)->text(), c.ticket.toString())
                << c.name;
            const Currency due = checkout.FieldByName(u"F_GATHERING"_s)->AsCurrency();
            if (c.ticket > Currency()) {
                EXPECT_LE(due, full - c.ticket) << c.name;
            }
            EXPECT_EQ(d.VIPMoney(), std::min(Currency(50), due)) << c.name;
        }
        static_cast<QDialog&>(d).reject();
    };
    const auto calls = server.countCalls(u"TCheckOutRule.SaveByAllDelta"_s);
    cash.Button(u"bbtnCheckOutByVIPCard"_s)->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
    EXPECT_EQ(*calls, 0) << "coupons are spent only by a committed checkout";
}

// The online member service: an exact number loads; a search that finds one member reads it
// alone by its number; one that finds several opens the pick list; text shaped like SQL finds
// nobody. The day's swipes are counted there as well.
TEST_F(ReadCardFrmTest, TheOnlineMemberServiceSearchesAndCounts)
{
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    gPopedomValue[111 - 1] = u'6';
    gPopedomValue[68 - 1] = u'6';
    gPopedomValue[120 - 1] = u'6';
    bill({u"0021"_s});
    const QString other = neighbour();
    const QString mobile = one(u"SELECT F_MOVETEL FROM T_CLIENT WHERE F_ID = ?"_s, {other});
    const struct
    {
        const char* name;
        QString text;
        QString loaded; // empty: none
        bool pickList;
        QString message;
    } cases[] = {{"exact number", kMember, kMember, false, {}},
                 {"one mobile", mobile, other, false, {}},
                 {"several mobiles", u"1380000001"_s, {}, true, {}},
                 {"SQL text", u"1' OR '1'='1"_s, {}, false, u"您输入的会员不存在，请检查后再试！"_s}};
    for (const auto& c : cases) {
        TReadCardForm d(form);
        d.IsCheckOut = true;
        d.IsVIPCard = true;
        d.SetShowType(3);
        boxes.clear();
        d.edtID->setText(c.text);
        d.edtIDExit(false);
        TClientDataSet& client = *CdsDSSM->cdsClient;
        const bool loaded = client.Active() && client.RecordCount() == 1;
        EXPECT_EQ(loaded, !c.loaded.isEmpty()) << c.name;
        if (loaded) {
            EXPECT_EQ(client.FieldByName(u"F_ID"_s)->AsString(), c.loaded) << c.name;
            EXPECT_EQ(d.edtID->text(), c.loaded) << c.name;
        }
        EXPECT_EQ(d.findChild<QComboBox*>(u"dblcehClientName"_s)->isVisibleTo(&d), c.pickList)
            << c.name;
        if (c.pickList) {
            EXPECT_GE(d.findChild<QComboBox*>(u"dblcehClientName"_s)->count(), 2) << c.name;
        }
        if (!c.message.isEmpty()) {
            EXPECT_EQ(boxes.lastText(), c.message) << c.name;
        }
    }

    // One swipe today against a limit of one, under the time-bound authorisation: refused
    // in the online service's words.
    ScopedFixedClock clock(QDateTime(QDate::currentDate(), QTime(15, 0)));
    gSystemParameter.BusinessStartTime = u"08:00:00"_s;
    gSystemParameter.BusinessEndTime = u"23:00:00"_s;
    gShopWorkerQueueParameter.ClientOneDayUseCount = 1;
    gShopWorkerQueueParameter.IsUseAuthorizedCheckoutByTime = true;
    gPopedomValue[260 - 1] = u'5';
    store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_TYPE, F_USERID, F_CLIENTID, "
                 u"F_SHOPID) VALUES ('ONLINE1', ?, '储值卡', 'admin', ?, '001')"_s,
                 {QDateTime(QDate::currentDate(), QTime(9, 0)), kMember});
    TCashBehavior::SetTempAuthorization([](int, const QString&, const QString&, bool) { return false; });
    TReadCardForm d(form);
    d.IsCheckOut = true;
    d.IsVIPCard = true;
    d.SetShowType(3);
    boxes.clear();
    d.edtID->setText(kMember);
    d.edtIDExit(false);
    EXPECT_FALSE(CdsDSSM->cdsClient->Active() && !CdsDSSM->cdsClient->IsEmpty());
    EXPECT_EQ(boxes.lastText(), u"对不起！会员卡当天刷卡次数已超过设定，请授权或换卡！"_s);
    TCashBehavior::SetTempAuthorization({});
}

// An incoming call names a member: with the automatic search on, the open dialog loads it as
// swiped (no typed-number authorisation), and after the dialog the card reads as not swiped.
TEST_F(ReadCardFrmTest, ACallerIDMemberLoadsLikeASwipeButIsNotASwipeAfterwards)
{
    bill({u"0021"_s});
    gPopedomValue[68 - 1] = u'5';
    gSystemParameter.ReadCardWaitMillisecond = 100;
    int asked = 0;
    TCashBehavior::SetTempAuthorization([&asked](int, const QString&, const QString&, bool) {
        ++asked;
        return false;
    });
    gShopWorkerQueueParameter.IsReadCardFrmAutoSearch = 0;
    EXPECT_FALSE(TReadCardForm::CallerIDSearch(kMember)) << "no dialog";
    {
        TReadCardForm d(form);
        d.IsCheckOut = true;
        d.IsVIPCard = true;
        d.IsCheckOutRequestPassWord = true;
        d.SetShowType(3);
        EXPECT_EQ(TReadCardForm::Current(), &d);
        EXPECT_FALSE(TReadCardForm::CallerIDSearch(kMember)) << "automatic search off";
        gShopWorkerQueueParameter.IsReadCardFrmAutoSearch = 1;
        d.show();
        d.edtID->setFocus();
        ASSERT_TRUE(TReadCardForm::CallerIDSearch(kMember));
        QCoreApplication::processEvents();
        EXPECT_EQ(asked, 0);
        ASSERT_TRUE(CdsDSSM->cdsClient->Active() && CdsDSSM->cdsClient->RecordCount() == 1)
            << boxes.lastText().toStdString();
        EXPECT_TRUE(d.IsStrokeCard());
        d.edtPassword->setText(u"123"_s);
        d.bbtnOKClick();
        EXPECT_EQ(d.result(), int(QDialog::Accepted)) << boxes.lastText().toStdString();
        EXPECT_FALSE(d.IsStrokeCard());
    }
    EXPECT_EQ(TReadCardForm::Current(), nullptr);
    TCashBehavior::SetTempAuthorization({});
}

// A card that holds only its number: the member record makes its 19 lines once the cashier
// confirms the balance (the card is written, without a password); "No" writes nothing; an
// unknown number is refused.
TEST_F(ReadCardFrmTest, ANumberOnlyCardIsFilledFromTheMemberRecord)
{
    gSystemParameter.IsMoneySaveCard = 3;
    gSystemParameter.IsSaveDataToICCard = 2;
    gSystemParameter.CardPassword = TKivSystem::PowerEncry(u"cardkey"_s, key);
    gSystemParameter.OldCardPassword = TKivSystem::PowerEncry(u"oldkey"_s, key);
    bill({u"0021"_s});
    const struct
    {
        const char* name;
        QString number;
        int answer;
        bool written;
        QString message;
    } cases[] = {{"confirmed", kMember, IDYES, true, {}},
                 {"not confirmed", kMember, IDNO, false, {}},
                 {"unknown number", u"Z9999999"_s, IDYES, false, u"会员不存在,请检查!"_s}};
    for (const auto& c : cases) {
        auto reader = std::make_shared<FakeICCardReader>();
        reader->data = c.number;
        reader->key = u"plain"_s; // deciphers with neither key
        SetICCardReader(reader);
        TReadCardForm d(form);
        d.IsCheckOut = true;
        d.IsVIPCard = true;
        d.SetShowType(3);
        boxes.clear();
        boxes.answerNext(c.answer);
        d.ReadICCard();
        const QStringList lines = reader->data.split(u'\r');
        if (c.written) {
            ASSERT_EQ(lines.size(), 19) << c.name;
            EXPECT_EQ(lines[0], kMember);
            EXPECT_EQ(Currency::fromString(lines[6]), Currency(50));
            EXPECT_TRUE(lines[2].isEmpty()) << "no password on the card";
            EXPECT_TRUE(boxes.shown().first().text.contains(u"此卡号["_s + kMember + u"]在电脑中保存的余额为[50]元"_s));
            EXPECT_EQ(d.edtID->text(), kMember);
            EXPECT_TRUE(d.IsStrokeCard());
        } else {
            EXPECT_EQ(lines, QStringList{c.number}) << c.name << " the card stays as it was";
            EXPECT_FALSE(CdsDSSM->cdsClient->Active() && !CdsDSSM->cdsClient->IsEmpty() &&
                         d.edtID->text() == kMember)
                << c.name;
        }
        if (!c.message.isEmpty()) {
            EXPECT_EQ(boxes.lastText(), c.message) << c.name;
        }
    }
}

// With member fingerprints on, a member with an enrolled finger proves himself on the
// reader: a match passes the password rule with the box empty and shut; "取消" leaves no
// way past the password; "放弃指纹验证" opens the box only with right 291 or an
// authorisation. The proof stays with its member. Without a reader the window says so.
TEST_F(ReadCardFrmTest, TheFingerWindowProvesTheMemberOrHandsBackToThePassword)
{
    gShopWorkerQueueParameter.IsUseClientFingerPrints = true;
    store().exec(u"INSERT INTO T_CLIENT_FINGERPRINTS (F_ID, F_CLIENTID, F_FINGER, F_FINGERPRINT) "
                 u"VALUES ('F1', ?, '右手食指', 'finger-1')"_s,
                 {kMember});
    bill({u"0021"_s});
    const TFingerPrintDevices savedDevices = fingerPrintDevices();
    FakeFingerPrintReader* device = nullptr;
    fingerPrintDevices().reader = [&device]() -> std::unique_ptr<IFingerPrintReader> {
        auto r = std::make_unique<FakeFingerPrintReader>();
        device = r.get();
        return r;
    };
    const auto savedRunner = TClientFingerVerifyForm::Runner();
    const struct
    {
        const char* name;
        QStringList samples; // fingers laid on the reader
        int button;          // pressed when no finger matched
        bool right291, lend;
        bool passes, boxOpen;
        QString message;
    } cases[] = {
        {"matched after a wrong finger", {u"other"_s, u"finger-1"_s}, 0, false, false, true, false, {}},
        {"cancelled", {u"other"_s}, QDialog::Rejected, false, false, false, false, u"密码错误！"_s},
        {"given up without the right", {}, TClientFingerVerifyForm::Abort, false, false, false, false,
         u"您没有在启用会员指纹验证时手工输入密码的权限."_s},
        {"given up, authorised", {}, TClientFingerVerifyForm::Abort, false, true, false, true, {}},
        {"given up with the right", {}, TClientFingerVerifyForm::Abort, true, false, false, true, {}},
    };
    for (const auto& c : cases) {
        gPopedomValue[291 - 1] = c.right291 ? u'6' : u'5';
        TCashBehavior::SetTempAuthorization(
            [&c](int aRight, const QString&, const QString&, bool) { return c.lend && aRight == 291; });
        QString caption;
        TClientFingerVerifyForm::Runner() = [&](TClientFingerVerifyForm& aForm) {
            caption = aForm.windowTitle();
            aForm.StartVerify();
            for (const QString& s : c.samples)
                if (device && aForm.result() != QDialog::Accepted)
                    device->capture(s);
            if (aForm.result() != QDialog::Accepted)
                aForm.done(c.button);
            return aForm.result();
        };
        TReadCardForm d(form);
        d.IsCheckOut = true;
        d.IsVIPCard = false;
        d.IsCheckOutRequestPassWord = true;
        d.SetShowType(3);
        boxes.clear();
        d.edtID->setText(kMember);
        d.edtIDExit(true);
        EXPECT_EQ(caption, u"会员指纹认证 - 请使用已录入指纹的手指进行验证"_s) << c.name;
        EXPECT_TRUE(d.edtPassword->text().isEmpty()) << c.name;
        EXPECT_EQ(d.edtPassword->isEnabled(), c.boxOpen) << c.name;
        if (!c.message.isEmpty() && c.button == TClientFingerVerifyForm::Abort) {
            EXPECT_EQ(boxes.lastText(), c.message) << c.name;
        }
        boxes.clear();
        d.bbtnOKClick();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.passes) << c.name << boxes.lastText().toStdString();
        if (!c.passes && c.button == QDialog::Rejected) {
            EXPECT_EQ(boxes.lastText(), c.message) << c.name;
        }
    }

    // Proved for one member, the proof does not pass for the next one loaded.
    TClientFingerVerifyForm::Runner() = [&](TClientFingerVerifyForm& aForm) {
        aForm.StartVerify();
        device->capture(u"finger-1"_s);
        return aForm.result();
    };
    TReadCardForm d(form);
    d.IsCheckOut = true;
    d.IsVIPCard = false;
    d.IsCheckOutRequestPassWord = true;
    d.SetShowType(3);
    d.edtID->setText(kMember);
    d.edtIDExit(true);
    const QString other = neighbour();
    store().exec(u"UPDATE T_CLIENT SET F_PASSWORD = ? WHERE F_ID = ?"_s,
                 {TKivSystem::PowerEncry(u"456"_s, key), other});
    d.edtID->setText(other);
    d.edtIDExit(false);
    ASSERT_EQ(CdsDSSM->cdsClient->FieldByName(u"F_ID"_s)->AsString(), other)
        << boxes.lastText().toStdString();
    boxes.clear();
    d.bbtnOKClick();
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(boxes.lastText(), u"密码错误！"_s);

    // No reader: the window says so and waits for the cashier.
    fingerPrintDevices() = savedDevices;
    TClientFingerVerifyForm verify;
    verify.SetClientID(kMember);
    EXPECT_EQ(verify.FingerCount(), 1);
    verify.StartVerify();
    EXPECT_TRUE(verify.InfoText().contains(u"指纹仪未连接"_s)) << verify.InfoText().toStdString();
    saveScreenshot(verify, u"ClientFingerVerifyForm"_s);
    TClientFingerVerifyForm::Runner() = savedRunner;
    TCashBehavior::SetTempAuthorization({});
}

// A guest who asked for the bill in the room named the member and typed the password there:
// the dialog opens with both, waiting on OK, and the bill takes the member.
TEST_F(ReadCardFrmTest, AnInRoomRequestBringsItsMemberAndThePasswordTypedThere)
{
    gShopWorkerQueueParameter.IsUseAwokeCheckout = true;
    TCashForm& cash = bill({u"0021"_s});
    bool added = false;
    ASSERT_TRUE(cash.SaveReceiveAndConsume(false, added, false, QString()));
    const QString billID = cash.ReceiveID();
    store().exec(u"INSERT INTO T_AWOKECHECKOUT (F_ID, F_ShopID, F_ReceiveID, F_ClientID, "
                 u"F_Password) VALUES ('AW1', '001', ?, ?, '123')"_s,
                 {billID, kMember});
    cash.OpenReceive(billID);
    QString shownID, typed;
    bool awoke = false;
    answer = [&](TReadCardForm& d) {
        shownID = d.edtID->text();
        typed = d.edtPassword->text();
        awoke = d.IsAwokeCheckout;
        d.bbtnOKClick();
    };
    cash.InputClient(true, false, 3, true);
    EXPECT_EQ(shownID, kMember);
    EXPECT_EQ(typed, u"123"_s);
    EXPECT_TRUE(awoke);
    EXPECT_EQ(receive().FieldByName(u"F_CLIENTID"_s)->AsString(), kMember)
        << boxes.lastText().toStdString();
}

// The member's scan-to-pay link of a bill not yet stored: a new order id of the time, the
// placeholders filled in any letter case with the bill's total, the shop's values encoded.
TEST_F(ReadCardFrmTest, TheScanToPayLinkOfANewBillCarriesANewOrderAndItsTotal)
{
    bill({u"0021"_s});
    TShopWorkerQueueParameter& s = gShopWorkerQueueParameter;
    s.WeChatBaseURI = u"https://pay.example/wx"_s;
    s.WeChatCRMID = u"C&9"_s;
    s.WeChatClientPayScanQRCodeURI = u"[baseuri]/p?s=[ShopID]&o=[OrderID]&m=[MONEY]&c=[CrmID]"_s;
    TReadCardForm d(form);
    QString order, url;
    d.GetOrderID(order, url);
    EXPECT_TRUE(order.startsWith(u"new"_s)) << order.toStdString();
    const Currency total = CdsDSSM->cdsConsume->FieldByName(u"F_TotalGatheringSum"_s)->AsCurrency();
    EXPECT_GT(total, Currency());
    EXPECT_EQ(url, u"https://pay.example/wx/p?s=001&o="_s + order + u"&m="_s + total.toString() +
                       u"&c=C%269"_s);

    s.WeChatClientPayScanQRCodeURI.clear();
    boxes.clear();
    d.GetOrderID(order, url);
    EXPECT_TRUE(url.isEmpty());
    EXPECT_EQ(boxes.lastText(), u"参数 WeChatClientPayScanQRCodeURI未设置,请检查"_s);
}
