#include "Cash/ReadCardPayer.h"
#include "Cash/CashFrm.h"
#include "RecordingReadCardHost.h"

#include "DemoShopWindowTest.h"

#include "ICCard.h"

#include "Kiv.CashBehavior.Checkout.h"

#include "KivAppInfo.h"
#include "KivSystem.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "dataset/ClientDataSet.h"
#include "store/Store.h"

#include <QCheckBox>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace read_card_payer_test {

const QString kPayer = u"A0000001"_s;

// The card dialog's paying over the classic cashier's open bill, driven by a recording
// host: the member A0000001 with a balance of 50 and the password "123".
class ReadCardPayerTest : public DemoShopWindowTest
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
        gSystemParameter.IsMoneySaveCard = 0;
        gSystemParameter.EnableClientPresentMoney = false;
        gSystemParameter.IsVIPCardMoneyFirst = false;
        gSystemParameter.IsGrantCheckOut = 0;
        gSystemParameter.IsUseClientPriceGrantCheckout = true;
        const QString key = TKivAppInfo(dir.path() + u'/').SettingsCipherKey();
        store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_PASSWORD = ? WHERE F_ID = ?"_s,
                     {store().driver().moneyValue(Currency(50)),
                      TKivSystem::PowerEncry(u"123"_s, key), kPayer});
        host.entry.IsCheckOut = true;
        host.entry.IsVIPCard = true;
        host.entry.IsCheckOutRequestPassWord = true;
        host.entry.Shown = true;
        host.entry.ID = kPayer;
        host.entry.IsStrokeCard = true;
        host.entry.CashKind = u"现金"_s;
    }
    void TearDown() override
    {
        SetICCardReader(nullptr);
        delete cash.data();
        DemoShopWindowTest::TearDown();
    }

    void openBill(const QStringList& aGoods)
    {
        cash = new TCashForm();
        cash->findChild<QCheckBox*>(u"cbCloseAfterSave"_s)->setChecked(false);
        cash->OpenReceive(QString());
        TClientDataSet& receive = *CdsDSSM->cdsReceive;
        receive.Edit();
        receive.FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
        receive.Post();
        for (const QString& g : aGoods)
            cash->AppendConsume(g, true, {}, {}, false, false, false, {});
        ASSERT_TRUE(TClassicCheckout::Begin(u"储值卡"_s));
    }
    void readMember(const QString& aID)
    {
        ASSERT_TRUE(TReadCardReader(host).Load(*CdsDSSM->cdsClient, aID, false, false));
        payer.MemberRead();
    }
    TClientDataSet& pay() { return *CdsDSSM->cdsCheckOutPay; }

    QPointer<TCashForm> cash;
    RecordingReadCardHost host;
    TReadCardPayer payer{host};
};

// A bill above the balance: the card pays its 50, the rest is shown as the shortfall and
// put in cash; the cashier is told and sent to the cash box. The cash typed closes the
// shortfall, cash above the bill is refused, and closing leaves the card's and the cash's
// rows, once the password is the member's.
TEST_F(ReadCardPayerTest, TheCardPaysItsBalanceAndTheRestGoesToCash)
{
    openBill({u"0001"_s, u"0021"_s});
    readMember(kPayer);
    payer.ComputeUsable(true);
    ASSERT_EQ(host.told.size(), 1);
    EXPECT_TRUE(host.told[0].startsWith(u"此卡余额不足, 余额(50) 应付("_s))
        << host.told[0].toStdString();
    EXPECT_TRUE(host.told[0].endsWith(u"请用其它方式结账"_s));
    EXPECT_EQ(host.boxes, QList<TReadCardBox>{TReadCardBox::CashSelected});
    EXPECT_EQ(payer.R(), Currency(50));

    payer.InitPayDetail();
    EXPECT_EQ(host.entry.VIP, Currency(50));
    ASSERT_TRUE(host.shortfall.startsWith(u"补现:"_s));
    const Currency rest = Currency::fromString(host.shortfall.mid(3));
    EXPECT_GT(rest, Currency());

    host.entry.Cash = rest;
    EXPECT_TRUE(payer.AmountChanged());
    EXPECT_TRUE(host.shortfall.isEmpty());
    host.entry.Cash = rest + Currency(500);
    EXPECT_FALSE(payer.AmountChanged()) << "cash above the bill selects the box typed";
    host.entry.Cash = rest;

    struct Case
    {
        const char* name;
        const char16_t* password;
        bool closes;
    };
    for (const Case& c : {Case{"a wrong password", u"999", false}, Case{"his own", u"123", true}}) {
        SCOPED_TRACE(c.name);
        host.boxes.clear();
        if (pay().Active())
            pay().EmptyDataSet();
        host.entry.Password = QString::fromUtf16(c.password);
        QString message;
        EXPECT_EQ(payer.CheckCard(message), c.closes);
        if (!c.closes) {
            EXPECT_EQ(message, u"密码错误！"_s);
            EXPECT_EQ(host.boxes, QList<TReadCardBox>{TReadCardBox::PasswordIfEnabled});
            EXPECT_TRUE(!pay().Active() || pay().IsEmpty());
            continue;
        }
        QMap<QString, Currency> rows;
        for (pay().First(); !pay().Eof(); pay().Next())
            rows[pay().FieldByName(u"F_TYPE"_s)->AsString()] +=
                pay().FieldByName(u"F_GATHERING"_s)->AsCurrency();
        EXPECT_EQ(rows, (QMap<QString, Currency>{{u"储值卡"_s, Currency(50)}, {u"现金"_s, rest}}));
    }
}

// Credit and arrears owed are each offered for repaying, as the cashier answers; when
// anything was owed the member is read again, and that reading asks nothing.
TEST_F(ReadCardPayerTest, CreditAndArrearsAreOfferedAndTheMemberIsReadAgain)
{
    struct Case
    {
        const char* name;
        int credit, arrears;
        QList<bool> answers;
        QStringList repaid;
        bool again;
    };
    for (const Case& c : {
             Case{"nothing owed", 0, 0, {}, {}, false},
             Case{"credit, repaid", 30, 0, {true}, {u"credit "_s + kPayer}, true},
             Case{"both, only arrears repaid",
                  30,
                  20,
                  {false, true},
                  {u"arrears "_s + kPayer},
                  true},
         }) {
        SCOPED_TRACE(c.name);
        store().exec(
            u"UPDATE T_CLIENT SET F_CREDITMONEY = ?, F_ARREARAGEMONEY = ? WHERE F_ID = ?"_s,
            {store().driver().moneyValue(Currency(c.credit)),
             store().driver().moneyValue(Currency(c.arrears)), kPayer});
        readMember(kPayer);
        host.questions.clear();
        host.repaid.clear();
        host.readAgain = 0;
        host.answers = c.answers;
        payer.CreditAndDebtPrompt();
        EXPECT_EQ(host.readAgain, c.again ? 1 : 0);
        EXPECT_EQ(host.questions.size(), int(c.credit > 0) + int(c.arrears > 0));
        if (c.credit > 0) {
            EXPECT_EQ(host.questions.first(), u"该会员还有挂账【30】，是否进行还账处理？"_s);
        }
        EXPECT_EQ(host.repaid, c.repaid);
        if (c.again) {
            // The reading again skips the prompt once; the next reading asks again.
            host.questions.clear();
            payer.CreditAndDebtPrompt();
            EXPECT_TRUE(host.questions.isEmpty());
            EXPECT_EQ(host.readAgain, 1);
        }
    }
}

// The finger stands for the password: a match is the member's proof; the cashier who
// would type the password instead needs right 291 or a grant, else is told so.
TEST_F(ReadCardPayerTest, AFingerProvesTheMemberOrRight291OpensThePassword)
{
    using F = IReadCardHost::TFingerCheck;
    struct Case
    {
        const char* name;
        F finger;
        bool right291, lend;
        int proved, opened;
        const char16_t* told;
    };
    for (const Case& c : {
             Case{"no fingers", F::NoFingers, false, false, 0, 0, u""},
             Case{"matched", F::Matched, false, false, 1, 0, u""},
             Case{"typed with 291", F::Typed, true, false, 0, 1, u""},
             Case{"typed, granted", F::Typed, false, true, 0, 1, u""},
             Case{"typed, refused", F::Typed, false, false, 0, 0,
                  u"您没有在启用会员指纹验证时手工输入密码的权限."},
             Case{"closed", F::Closed, false, false, 0, 0, u""},
         }) {
        SCOPED_TRACE(c.name);
        readMember(kPayer);
        gPopedomValue[291 - 1] = c.right291 ? u'6' : u'5';
        host = RecordingReadCardHost();
        host.finger = c.finger;
        host.lend = c.lend;
        payer.VerifyFinger();
        EXPECT_EQ(host.fingerChecked, QStringList{kPayer});
        EXPECT_EQ(host.proved.size(), c.proved);
        EXPECT_EQ(host.passwordOpened, c.opened);
        const QString told = QString::fromUtf16(c.told);
        EXPECT_EQ(host.told, told.isEmpty() ? QStringList() : QStringList{told});
    }
}

// A typed number of another shop's member needs right 120 (the shop's own, 68); refused, the
// member is dropped with the refusal. The IC card's own number passes as swiped.
TEST_F(ReadCardPayerTest, ATypedNumberNeedsTheRightOfItsShop)
{
    store().exec(u"UPDATE T_CLIENT SET F_SHOPID = '002' WHERE F_ID = 'A0000002'"_s);
    gPopedomValue[68 - 1] = u'5';
    gPopedomValue[120 - 1] = u'5';
    gSystemParameter.ReadCardWaitMillisecond = 100;
    struct Case
    {
        const char* name;
        const char16_t* member;
        QStringList cardLines;
        bool lend, passes;
        const char16_t* asked;
        const char16_t* told;
    };
    for (const Case& c : {
             Case{"own shop, granted", u"A0000001", {}, true, true, u"68 会员卡号:A0000001", u""},
             Case{"other shop, refused",
                  u"A0000002",
                  {},
                  false,
                  false,
                  u"120 会员卡号:A0000002",
                  u"对不起！你没有手工输入其它店卡号的权限，请刷卡！"},
             Case{"the IC card's number", u"A0000002", {u"A0000002"_s}, false, true, u"", u""},
         }) {
        SCOPED_TRACE(c.name);
        gPopedomValue[111 - 1] = u'6'; // other shops' members may be read
        readMember(QString::fromUtf16(c.member));
        host.asked.clear();
        host.told.clear();
        host.lend = c.lend;
        TReadCardSwipe swipe;
        swipe.KeydownTick = 1; // the first key long before the entry was read
        const bool passes =
            payer.TypedRightsPass(QString::fromUtf16(c.member), 10'000, c.cardLines, swipe);
        EXPECT_EQ(passes, c.passes);
        const QString asked = QString::fromUtf16(c.asked), told = QString::fromUtf16(c.told);
        EXPECT_EQ(host.asked, asked.isEmpty() ? QStringList() : QStringList{asked});
        EXPECT_EQ(host.told, told.isEmpty() ? QStringList() : QStringList{told});
        EXPECT_EQ(swipe.Stroke, !c.cardLines.isEmpty());
        EXPECT_EQ(CdsDSSM->cdsClient->Active(), c.passes);
    }
}

// What an IC card read tells before any member is shown: a card neither key reads sends the
// cashier to the reader's window; a card of the wrong length is refused; a number-only card
// whose balance the cashier does not confirm goes to the card change, and stays unwritten.
TEST_F(ReadCardPayerTest, AnICCardThatCannotPayIsToldAndLeftAsItWas)
{
    const QString key = TKivAppInfo(dir.path() + u'/').SettingsCipherKey();
    gSystemParameter.CardPassword = TKivSystem::PowerEncry(u"cardkey"_s, key);
    gSystemParameter.OldCardPassword = TKivSystem::PowerEncry(u"oldkey"_s, key);
    struct Case
    {
        const char* name;
        int moneySaveCard, saveData;
        QString data, cardKey;
        bool present;
        const char16_t* told;
        int readerShown;
        QStringList replaced;
    };
    const QString twelve = QStringList(12, u"1"_s).join(u'\r');
    for (const Case& c : {
             Case{"no card", 1, 0, kPayer, u"cardkey"_s, false, u"读卡错误,请检查!", 1, {}},
             Case{"another key", 1, 0, twelve, u"elsewhere"_s, true, u"读卡错误,请检查!", 1, {}},
             Case{"twelve lines",
                  1,
                  0,
                  twelve,
                  u"cardkey"_s,
                  true,
                  u"卡内数据格式错误,请检查!",
                  0,
                  {}},
             Case{"number only, not confirmed", 3, 2, kPayer, u"plain"_s, true, u"", 0, {kPayer}},
         }) {
        SCOPED_TRACE(c.name);
        gSystemParameter.IsMoneySaveCard = c.moneySaveCard;
        gSystemParameter.IsSaveDataToICCard = c.saveData;
        auto reader = std::make_shared<FakeICCardReader>();
        reader->present = c.present;
        reader->data = c.data;
        reader->key = c.cardKey;
        SetICCardReader(reader);
        host = RecordingReadCardHost();
        EXPECT_FALSE(payer.ReadICCard());
        const QString told = QString::fromUtf16(c.told);
        EXPECT_EQ(host.told, told.isEmpty() ? QStringList() : QStringList{told});
        EXPECT_EQ(host.readerShown, c.readerShown);
        EXPECT_EQ(host.replaced, c.replaced);
        EXPECT_EQ(host.questions.size(), c.replaced.size()) << "the balance is asked first";
        EXPECT_TRUE(host.loadedNumbers.isEmpty());
        EXPECT_EQ(reader->data, c.data) << "nothing was written";
    }
}

// A member the caller presets stays only with the rights a typed number needs (120 for
// another shop's, 68 or the typing granted for any) until the bill has its kind of payment.
TEST_F(ReadCardPayerTest, APresetMemberNeedsTheTypingRightsUntilTheBillHasItsKind)
{
    openBill({u"0021"_s});
    store().exec(u"UPDATE T_CLIENT SET F_SHOPID = '002' WHERE F_ID = 'A0000002'"_s);
    gPopedomValue[111 - 1] = u'6';
    struct Case
    {
        const char* name;
        const char16_t* member;
        bool right68, right120, granted;
        int cashType;
        bool stays;
    };
    for (const Case& c : {
             Case{"own shop with 68", u"A0000001", true, false, false, 0, true},
             Case{"own shop, typing granted", u"A0000001", false, false, true, 0, true},
             Case{"own shop, neither", u"A0000001", false, false, false, 0, false},
             Case{"other shop without 120", u"A0000002", true, false, true, 0, false},
             Case{"other shop, the bill's kind chosen", u"A0000002", false, false, false, 1, true},
         }) {
        SCOPED_TRACE(c.name);
        gPopedomValue[68 - 1] = c.right68 ? u'6' : u'5';
        gPopedomValue[120 - 1] = c.right120 ? u'6' : u'5';
        TClientDataSet& receive = *CdsDSSM->cdsReceive;
        receive.Edit();
        receive.FieldByName(u"F_CashType"_s)->SetAsInteger(c.cashType);
        receive.Post();
        readMember(QString::fromUtf16(c.member));
        EXPECT_EQ(payer.PresetAllowed(c.granted), c.stays);
        EXPECT_EQ(!CdsDSSM->cdsClient->IsEmpty(), c.stays);
    }
}

// With the shop's checkout by time authorised every swipe asks a manager's grant of right 6
// for the bill; refused, the member is dropped with "储值卡结账". Otherwise a swiped entry
// passes without asking.
TEST_F(ReadCardPayerTest, CheckoutByTimeAsksRight6ForTheBill)
{
    struct Case
    {
        const char* name;
        bool byTime, lend, passes;
        QStringList asked, told;
    };
    for (const Case& c : {
             Case{"by time, granted", true, true, true, {u"6 接待单[B7]会员卡号:"_s + kPayer}, {}},
             Case{"by time, refused",
                  true,
                  false,
                  false,
                  {u"6 接待单[B7]会员卡号:"_s + kPayer},
                  {u"储值卡结账"_s}},
             Case{"swiped", false, false, true, {}, {}},
         }) {
        SCOPED_TRACE(c.name);
        gShopWorkerQueueParameter.IsUseAuthorizedCheckoutByTime = c.byTime;
        readMember(kPayer);
        host.asked.clear();
        host.told.clear();
        host.lend = c.lend;
        TReadCardSwipe swipe;
        swipe.KeydownTick = 10'000; // swiped: the entry came at once
        const TReadCardPayer::TEntryRead read{kPayer,  kPayer,        10'001,       {},
                                              u"B7"_s, u"08:00:00"_s, u"02:00:00"_s};
        EXPECT_EQ(payer.EntryPasses(read, swipe), c.passes);
        EXPECT_EQ(host.asked, c.asked);
        EXPECT_EQ(host.told, c.told);
        EXPECT_EQ(CdsDSSM->cdsClient->Active(), c.passes);
    }
}

} // namespace read_card_payer_test
