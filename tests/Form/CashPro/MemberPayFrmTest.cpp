#include "CashPro/CardMonitorPro.h"
#include "CashPro/ClientProFrm.h"
#include "CashPro/InputClientProFrm.h"
#include "CashPro/InputTimeGoodsProFrm.h"
#include "MemberGateway.h"
#include "MemberPayFixture.h"

#include "BalloonHint.h"
#include "CustomerDisplay.h"
#include "FingerPrint.h"
#include "IniFile.h"
#include "MemberFinger.h"
#include "Kiv.Message.Alert.h"
#include "Screenshot.h"
#include "dataset/ClientDataSet.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class MemberPayFrmTest : public MemberPayFixture
{
protected:
    static QLineEdit* edit(QWidget* aForm, const QString& aName)
    {
        return aForm->findChild<QLineEdit*>(aName);
    }
    static void click(QWidget* aForm, const QString& aName)
    {
        aForm->findChild<QPushButton*>(aName)->click();
    }
    static QString label(QWidget* aForm, const QString& aName)
    {
        return aForm->findChild<QLabel*>(aName)->text();
    }
    static void load(TClientDataSet& aClients, const QString& aID)
    {
        TInputClientProLogic::LoadClient(aClients, aID);
    }
    static bool alertSays(const QString& aText)
    {
        for (QWidget* w : GetAlertManager()->openWindows())
            for (QLabel* l : w->findChildren<QLabel*>())
                if (l->text() == aText)
                    return true;
        return false;
    }
};

} // namespace

TEST(CardMonitorPro, AWholeNumberWithinTheDelayIsASwipeTypingAndPastingAreNot)
{
    QLineEdit field;
    TCardMonitorPro monitor(&field);
    qint64 now = 1000;
    monitor.TickCount = [&] { return now; };
    monitor.BeginMonitor(300);
    EXPECT_FALSE(monitor.CheckIsStokeCard()); // no key yet

    struct Case
    {
        const char* name;
        qint64 enterAfter;
        bool paste;
        bool swipe;
    };
    const Case cases[] = {
        {"reader", 120, false, true},
        {"at the delay", 300, false, true},
        {"by hand", 301, false, false},
        {"pasted at once", 0, true, false},
    };
    for (const Case& c : cases) {
        field.clear();
        now = 5000;
        if (c.paste) {
            QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
            field.setText(u"M1"_s);
        } else {
            QTest::keyClicks(&field, u"M1"_s);
        }
        now += c.enterAfter;
        EXPECT_EQ(monitor.CheckIsStokeCard(), c.swipe) << c.name;
        monitor.Reset();
    }

    // Only the first key of an empty (or wholly selected) field starts the count.
    field.clear();
    now = 9000;
    QTest::keyClicks(&field, u"M"_s);
    now = 9500;
    QTest::keyClicks(&field, u"1"_s);
    EXPECT_FALSE(monitor.CheckIsStokeCard());
    // After a search (which resets) a selected old number is swiped over.
    monitor.Reset();
    field.selectAll();
    QTest::keyClicks(&field, u"M1"_s);
    EXPECT_TRUE(monitor.CheckIsStokeCard());
    // Emptying the field forgets the key.
    field.clear();
    EXPECT_FALSE(monitor.CheckIsStokeCard());
}

TEST_F(MemberPayFrmTest, ThePanelProposesWhatTheBalanceCoversAndWarnsAsTheAmountIsTyped)
{
    struct Case
    {
        const char16_t* member;
        int due;
        const char16_t* caption;
        const char16_t* proposed;
    };
    const Case cases[] = {
        {u"M1", 500, u"余额不足", u"300"},
        {u"M1", 80, u"卡扣款", u"80"},
        {u"M4", 80, u"余额为零", u"0"},
    };
    for (const Case& c : cases) {
        TClientDataSet clients;
        load(clients, QString::fromUtf16(c.member));
        TClientProForm panel(clients);
        panel.SetNoNeedPassword(true);
        panel.SetRestNeed(Currency(c.due));
        EXPECT_EQ(panel.findChild<QGroupBox*>(u"gbHint"_s)->title(), QString::fromUtf16(c.caption));
        EXPECT_EQ(edit(&panel, u"edtCurGet"_s)->text(), QString::fromUtf16(c.proposed));
        EXPECT_EQ(label(&panel, u"lblNeedGet"_s), QString::number(c.due));
    }

    // Typed past the balance: told at once, the balance put back.
    TClientDataSet clients;
        load(clients, u"M1"_s);
    TClientProForm panel(clients);
    panel.SetNoNeedPassword(true);
    panel.SetRestNeed(Currency(500));
    box.clear();
    QLineEdit* amount = edit(&panel, u"edtCurGet"_s);
    amount->selectAll();
    QTest::keyClicks(amount, u"500"_s);
    EXPECT_EQ(box.lastText(), u"付款后会员卡余额将为负!"_s);
    EXPECT_EQ(amount->text(), u"300"_s);
    EXPECT_EQ(label(&panel, u"cxLabel3"_s), u"0"_s);
    EXPECT_EQ(label(&panel, u"cxLabel33"_s), u"40"_s); // 10 + 300 / 10
    amount->setText(u"55"_s);
    EXPECT_EQ(label(&panel, u"cxLabel3"_s), u"245"_s);
    EXPECT_EQ(panel.ClientInfo().ClientGetIntegral, Currency::fromString(u"5.5"));
}

TEST_F(MemberPayFrmTest, ConfirmChecksThePasswordTheZeroAmountAndTheBalance)
{
    // The checks alone, over the members' rows.
    struct Check
    {
        const char16_t* member;
        int amount;
        TClientProLogic::Check expected;
    };
    const Check checks[] = {
        {u"M1", 0, TClientProLogic::Check::ZeroNotDiscount},
        {u"M2", 0, TClientProLogic::Check::Pass},
        {u"M1", 301, TClientProLogic::Check::Insufficient},
        {u"M1", 300, TClientProLogic::Check::Pass},
        {u"M4", 0, TClientProLogic::Check::ZeroNotDiscount},
    };
    for (const Check& c : checks) {
        TClientDataSet clients;
        load(clients, QString::fromUtf16(c.member));
        EXPECT_EQ(TClientProLogic::ConfirmCheck(Currency(c.amount), clients), c.expected)
            << c.amount;
    }

    // The guest is asked on the display facing them, once, when a password is wanted.
    struct Display : ICustomerDisplay
    {
        QStringList notices;
        void ShowQRCode(const QImage&, const QString&) override {}
        void HideQRCode() override {}
        void ShowMiniAppQRCode(const QString&) override {}
        void ShowAndHide(const QString& aStr) override { notices << aStr; }
    } display;
    TCustomerDisplays::SetLookup(TCustomerDisplays::Pro, [&display] { return &display; });
    const auto noDisplay = qScopeGuard([] { TCustomerDisplays::SetLookup(TCustomerDisplays::Pro, {}); });
    TClientDataSet clients;
        load(clients, u"M1"_s);
    TClientProForm panel(clients);
    EXPECT_TRUE(display.notices.isEmpty());
    panel.SetNoNeedPassword(true);
    EXPECT_TRUE(display.notices.isEmpty());
    panel.SetNoNeedPassword(false);
    EXPECT_EQ(display.notices, QStringList{u"请输入密码"_s});
    panel.SetOpenID(u"oid"_s);
    panel.SetIsReadCard(true);
    panel.SetRestNeed(Currency(80));
    QLineEdit* password = edit(&panel, u"edtPassword"_s);
    EXPECT_TRUE(password->isEnabled());
    EXPECT_EQ(password->placeholderText(), u"请输入会员密码"_s);
    password->setText(u"124"_s);
    click(&panel, u"btnOK"_s);
    EXPECT_EQ(box.lastText(), u"会员密码校验失败!"_s);
    EXPECT_EQ(panel.result(), 0);

    password->setText(u"123"_s);
    edit(&panel, u"edtCurGet"_s)->setText(u"0"_s);
    click(&panel, u"btnOK"_s);
    EXPECT_EQ(box.lastText(), u"非折扣卡付款金额不能为0"_s);
    EXPECT_EQ(panel.result(), 0);

    edit(&panel, u"edtCurGet"_s)->setText(u"50"_s);
    panel.show();
    password->setFocus();
    saveScreenshot(panel, u"ClientProForm"_s);
    click(&panel, u"btnOK"_s);
    ASSERT_EQ(panel.result(), 1);
    const TOutClientInfo& info = panel.ClientInfo();
    EXPECT_EQ(info.ClientID, u"M1"_s);
    EXPECT_EQ(info.ClientName, u"张三"_s);
    EXPECT_EQ(info.ClientPayMoney, Currency(50));
    EXPECT_EQ(info.ClientCanCostMoney, Currency(250));
    EXPECT_EQ(info.ClientGetIntegral, Currency(5));
    EXPECT_EQ(info.OpenID, u"oid"_s);
    EXPECT_TRUE(info.IsReadCard);
    EXPECT_FALSE(info.IsTime);

    // Without a password the field is off and nothing is compared.
    TClientDataSet discount;
        load(discount, u"M2"_s);
    TClientProForm free(discount);
    free.SetNoNeedPassword(true);
    free.SetRestNeed(Currency(80));
    EXPECT_FALSE(edit(&free, u"edtPassword"_s)->isEnabled());
    EXPECT_EQ(edit(&free, u"edtPassword"_s)->placeholderText(), u"无需输入密码"_s);
    edit(&free, u"edtCurGet"_s)->setText(u"0"_s); // a discount card may pay 0
    click(&free, u"btnOK"_s);
    EXPECT_EQ(free.result(), 1);
    // The member's list never holds the stored password.
    EXPECT_TRUE(clients.FieldByName(u"F_PASSWORD")->IsNull());
}

TEST_F(MemberPayFrmTest, PointsFollowTheSchemeAndNeverDivideByZero)
{
    struct Case
    {
        int perPoint;
        int wholeOnly;
        int type;
        const char16_t* amount;
        const char16_t* points;
    };
    const Case cases[] = {
        {10, 1, 0, u"55", u"5"},    {10, 0, 0, u"55", u"5.5"}, {10, 0, 1, u"55", u"0"},
        {0, 0, 0, u"55", u"0"},     {3, 0, 0, u"10", u"3.3333"},
        {2, 0, 0, u"0.0001", u"0"}, // 0.00005 rounds half to even
        {2, 0, 0, u"0.0003", u"0.0002"},
    };
    for (const Case& c : cases) {
        TClientDataSet scheme;
        scheme.AddFieldDef(u"F_INTEGRALMONEY"_s, ftCurrency);
        scheme.AddFieldDef(u"F_INTEGRALMOD"_s, ftInteger);
        scheme.AddFieldDef(u"F_INTEGRALTYPE"_s, ftInteger);
        scheme.CreateDataSet();
        scheme.Append();
        scheme.FieldByName(u"F_INTEGRALMONEY"_s)->SetAsCurrency(Currency(c.perPoint));
        scheme.FieldByName(u"F_INTEGRALMOD"_s)->SetAsInteger(c.wholeOnly);
        scheme.FieldByName(u"F_INTEGRALTYPE"_s)->SetAsInteger(c.type);
        scheme.Post();
        EXPECT_EQ(TClientProLogic::Points(Currency::fromString(c.amount), scheme).toString(),
                  QString::fromUtf16(c.points))
            << c.perPoint << " " << c.wholeOnly << " " << c.type;
    }
    // The panel reads the scheme afresh: points type 1 earns nothing.
    scheme(10, 0, 1);
    TClientDataSet clients;
        load(clients, u"M1"_s);
    TClientProForm panel(clients);
    panel.SetNoNeedPassword(true);
    panel.SetRestNeed(Currency(55));
    EXPECT_EQ(label(&panel, u"cxLabel33"_s), u"10"_s);
}

TEST_F(MemberPayFrmTest, TheTimeCardChoiceShowsTheItemsCountsAndRefusesAnother)
{
    TInputTimeGoodsProForm choice;
    TOutClientInfo wanted;
    wanted.GoodsID = u"G1"_s;
    wanted.GoodsName = u"足浴"_s;
    wanted.ClientName = u"张三"_s;
    choice.SetCashProTimeGoods(wanted);
    choice.SetClientID(u"M1"_s);
    choice.LoadClientTimeGoods();
    EXPECT_EQ(choice.cdsVMemberByTime().RecordCount(), 1);
    EXPECT_EQ(label(&choice, u"lblFooter"_s), u"1条记录    剩余数量合计: 5"_s);

    choice.findChild<QCheckBox*>(u"chkShowAll"_s)->setChecked(true);
    EXPECT_EQ(choice.cdsVMemberByTime().RecordCount(), 2);
    ASSERT_TRUE(choice.cdsVMemberByTime().Locate(u"F_GOODSID"_s, OleVariant(u"G2"_s)));
    click(&choice, u"btnOK"_s);
    EXPECT_EQ(box.lastText(), u"所选项目不匹配"_s);
    EXPECT_EQ(choice.result(), 0);

    ASSERT_TRUE(choice.cdsVMemberByTime().Locate(u"F_GOODSID"_s, OleVariant(u"G1"_s)));
    click(&choice, u"btnOK"_s);
    ASSERT_EQ(choice.result(), 1);
    const TOutClientInfo& got = choice.CashProTimeGoods();
    EXPECT_TRUE(got.IsTime);
    EXPECT_EQ(got.ClientID, u"M1"_s);
    EXPECT_EQ(got.ClientName, u"张三"_s);
    EXPECT_EQ(got.GoodsID, u"G1"_s);
    EXPECT_EQ(got.TimePrice, Currency(80));
    EXPECT_EQ(got.ClientCanCostMoney, Currency());

    TInputTimeGoodsProForm none;
    wanted.GoodsID = u"G9"_s;
    none.SetCashProTimeGoods(wanted);
    none.SetClientID(u"M1"_s);
    none.LoadClientTimeGoods();
    click(&none, u"btnOK"_s);
    EXPECT_EQ(box.lastText(), u"无可用按次项目"_s);
}

TEST_F(MemberPayFrmTest, ATypedCardNeedsItsRightOrAnAuthorisationASwipedOneDoesNot)
{
    struct Case
    {
        const char* name;
        const char16_t* member;
        bool swiped;
        int taken;       // the right taken away, 0 none
        bool grant;      // what the authorisation answers
        int askedRight;  // the right asked for, 0 not asked
        int result;
    };
    const Case cases[] = {
        {"own shop with 68", u"M1", false, 0, false, 0, TInputClientProLogic::srCancelled},
        {"own shop lent 68", u"M1", false, 68, true, 68, TInputClientProLogic::srCancelled},
        {"own shop refused", u"M1", false, 68, false, 68, TInputClientProLogic::srNoRight},
        {"other shop refused", u"M3", false, 120, false, 120, TInputClientProLogic::srNoRight},
        {"other shop with 120", u"M3", false, 68, false, 0, TInputClientProLogic::srCancelled},
        {"swiped", u"M3", true, 120, false, 0, TInputClientProLogic::srCancelled},
    };
    for (const Case& c : cases) {
        gPopedomValue = QString(400, u'6');
        if (c.taken)
            withoutRight(c.taken);
        int asked = 0;
        TCashBehavior::SetTempAuthorization(
            [&](int aRight, const QString& aForm, const QString& aSummary, bool) {
                asked = aRight;
                EXPECT_EQ(aForm, u"刷卡"_s);
                EXPECT_EQ(aSummary, u"会员卡号:"_s + QString::fromUtf16(c.member));
                return c.grant;
            });
        TInputClientProForm form;
        form.SetRestNeed(Currency(80));
        int added = 0;
        form.SetAddClientFunc([&](const TOutClientInfo&) { return u"P%1"_s.arg(++added); });
        QStringList removed;
        form.SetRemoveClientFunc(
            [&](const TOutClientInfo& aInfo) { removed << aInfo.PayID; });
        TInputClientProLogic::LoadClient(form.cdsVClient(), QString::fromUtf16(c.member));
        // Refused, no panel opens; else the panel is cancelled.
        const int result =
            c.result == TInputClientProLogic::srNoRight
                ? form.SelectClient(true, c.swiped, QString())
                : whileShown([&] { return form.SelectClient(true, c.swiped, QString()); },
                             [](QWidget* panel) { click(panel, u"btnCancel"_s); });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(asked, c.askedRight) << c.name;
        EXPECT_EQ(added, c.result == TInputClientProLogic::srNoRight ? 0 : 1) << c.name;
    }
    TCashBehavior::SetTempAuthorization({});

    // A typed number refused shows the warning and empties the list.
    withoutRight(68);
    TCashBehavior::SetTempAuthorization([](int, const QString&, const QString&, bool) { return false; });
    TInputClientProForm form;
    form.show();
    qint64 now = 1000;
    form.Monitor().TickCount = [&] { return now; };
    QLineEdit* value = edit(&form, u"edtValue"_s);
    QTest::keyClicks(value, u"M1"_s);
    now += 1000;
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_TRUE(alertSays(u"您无权手工输入卡号"_s));
    EXPECT_FALSE(form.cdsVClient().Active());
    EXPECT_TRUE(value->text().isEmpty());
    EXPECT_EQ(form.result(), 0);

    // Nobody found: the balloon at the field.
    value->setText(u"无此人"_s);
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_EQ(BalloonHint1().Description(), u"未找到会员!"_s);
}

TEST_F(MemberPayFrmTest, OverpaidBillsAndShortBalancesAreToldAndLeaveNoPlaceholder)
{
    TInputClientProForm form;
    QStringList added, removed;
    form.SetAddClientFunc([&](const TOutClientInfo& aInfo) {
        added << aInfo.ClientID;
        return u"P%1"_s.arg(added.size());
    });
    form.SetRemoveClientFunc([&](const TOutClientInfo& aInfo) { removed << aInfo.PayID; });
    Currency due(80), paid(100);
    form.SetCheckoutSums([&](Currency& oDue, Currency& oPaid) {
        oDue = due;
        oPaid = paid;
    });
    TInputClientProLogic::LoadClient(form.cdsVClient(), u"M2"_s);
    EXPECT_EQ(form.SelectClient(true, true, QString()), TInputClientProLogic::srStay);
    EXPECT_EQ(BalloonHint1().Description(),
              u"已付金额[100]超出应付金额[80]\r\n请首先移除支付或采用其他付款组合"_s);
    EXPECT_EQ(removed, QStringList{u"P1"_s});

    // Balance 50 against 80: recharged by 50 it goes on to the panel with the 80.
    paid = Currency();
    int recharges = 0;
    int rechargeBy = 50;
    TMemberGateway fakes;
    fakes.Recharge = [&](QWidget*, const QString& aClientID) {
        ++recharges;
        EXPECT_EQ(aClientID, u"M2"_s);
        setBalance(aClientID, 50 + rechargeBy);
    };
    TScopedMemberGateway windows(fakes);
    TRecordingMsgCommit questions;
    questions.answerNext(102); // "充值"
    removed.clear();
    QString proposed;
    int result = whileShown([&] { return form.SelectClient(true, true, QString()); },
                            [&](QWidget* panel) {
                                proposed = edit(panel, u"edtCurGet"_s)->text();
                                click(panel, u"btnCancel"_s);
                            });
    EXPECT_EQ(result, TInputClientProLogic::srCancelled);
    EXPECT_EQ(proposed, u"80"_s);
    EXPECT_EQ(recharges, 1);
    ASSERT_EQ(questions.asked().size(), 1);
    EXPECT_EQ(questions.asked().first().text, u"会员余额不足, 请选择操作?"_s);
    EXPECT_EQ(questions.asked().first().captions,
              (QStringList{u"继续操作"_s, u"充值"_s, u"转卡"_s}));
    EXPECT_TRUE(removed.isEmpty());

    // Recharging nothing removes the row and asks again; "继续操作" proposes the balance.
    setBalance(u"M2"_s, 50);
    TInputClientProLogic::LoadClient(form.cdsVClient(), u"M2"_s);
    rechargeBy = 0;
    questions.answerNext(102);
    questions.answerNext(101);
    result = whileShown([&] { return form.SelectClient(true, true, QString()); },
                        [&](QWidget* panel) {
                            proposed = edit(panel, u"edtCurGet"_s)->text();
                            click(panel, u"btnCancel"_s);
                        });
    EXPECT_EQ(proposed, u"50"_s);
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(questions.asked().size(), 3);

    // Closing the question: "取消操作", the row removed.
    questions.answerNext(2);
    removed.clear();
    EXPECT_EQ(form.SelectClient(true, true, QString()), TInputClientProLogic::srStay);
    EXPECT_EQ(BalloonHint1().Description(), u"取消操作"_s);
    EXPECT_EQ(removed.size(), 1);

    // A card transfer needs right 117 or its authorisation.
    withoutRight(117);
    TCashBehavior::SetTempAuthorization([](int aRight, const QString& aForm, const QString& aText,
                                           bool) {
        EXPECT_EQ(aRight, 117);
        EXPECT_EQ(aForm, u"转卡"_s);
        EXPECT_EQ(aText, u"操作员:admin"_s);
        return false;
    });
    questions.answerNext(103);
    removed.clear();
    EXPECT_EQ(form.SelectClient(true, true, QString()), TInputClientProLogic::srNone);
    EXPECT_EQ(removed.size(), 1);
}

TEST_F(MemberPayFrmTest, ATimeCardMemberWithoutCountsIsToldAndAScannedOrderSelectsTheMember)
{
    TInputClientProForm form;
    form.SetIsTime(true);
    TOutClientInfo item;
    item.GoodsID = u"G9"_s;
    item.GoodsName = u"修脚"_s;
    form.SetClientInfo(item);
    TInputClientProLogic::LoadClient(form.cdsVClient(), u"M1"_s);
    EXPECT_EQ(form.SelectTimeClient(QString(), true), TInputClientProLogic::srStay);
    EXPECT_EQ(BalloonHint1().Description(), u"会员[M1|张三]没有项目[G9|修脚]的次数"_s);
    EXPECT_EQ(form.result(), 0);

    item.GoodsID = u"G1"_s;
    item.GoodsName = u"足浴"_s;
    form.SetClientInfo(item);
    const int result = whileShown([&] { return form.SelectTimeClient(QString(), true); },
                                  [](QWidget* choice) { click(choice, u"btnOK"_s); });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(form.ClientInfo().IsTime);
    EXPECT_EQ(form.ClientInfo().GoodsID, u"G1"_s);

    // The member scans the QR code: the pay order names him, the panel opens without a
    // password.
    exec(u"INSERT INTO T_PAYORDER (F_ID, F_OrderID, F_ClientID, F_PayState) "
         u"VALUES ('PO1', 'PAY7', 'M1', 0)"_s);
    TInputClientProForm scan;
    scan.SetPayID(u"PAY7"_s);
    scan.SetRestNeed(Currency(80));
    scan.SetQrCode(u"https://pay.example/PAY7"_s);
    EXPECT_EQ(label(&scan, u"lblHint"_s), u"等待扫码验证"_s);
    scan.show();
    edit(&scan, u"edtValue"_s)->setFocus();
    saveScreenshot(scan, u"InputClientProForm"_s);
    bool passwordOff = false;
    whileShown(
        [&] {
            scan.PayOrderTick();
            return 0;
        },
        [&](QWidget* panel) {
            passwordOff = !edit(panel, u"edtPassword"_s)->isEnabled();
            click(panel, u"btnOK"_s);
        });
    EXPECT_TRUE(passwordOff);
    EXPECT_EQ(scan.result(), 1);
    EXPECT_EQ(scan.ClientInfo().ClientID, u"M1"_s);
    EXPECT_EQ(scan.ClientInfo().ClientPayMoney, Currency(80));
    EXPECT_TRUE(scan.ClientInfo().IsReadCard);
}

TEST_F(MemberPayFrmTest, AFingerRecognisedSelectsTheMemberWithoutPassword)
{
    TIniFile(dir.path() + u"/System.ini"_s).WriteInteger(u"FingerPrints"_s, u"Device"_s, 1);
    FakeFingerPrintIdentifier* engine = nullptr;
    fingerPrintDevices().identifier = [&]() -> std::unique_ptr<IFingerPrintIdentifier> {
        auto made = std::make_unique<FakeFingerPrintIdentifier>();
        engine = made.get();
        return made;
    };
    TMemberFingerFinder::SetTemplateSource(
        [] { return QList<TMemberFingerFinder::Template>{{u"M1"_s, u"tpl1"_s}}; });
    {
        TInputClientProForm form;
        form.SetRestNeed(Currency(80));
        EXPECT_TRUE(form.IsReadCardByFingerPlate());
        ASSERT_NE(engine, nullptr);
        EXPECT_TRUE(engine->Running());
        bool passwordOff = false;
        whileShown(
            [&] {
                engine->capture(u"tpl1"_s);
                return 0;
            },
            [&](QWidget* panel) {
                passwordOff = !edit(panel, u"edtPassword"_s)->isEnabled();
                click(panel, u"btnCancel"_s);
            });
        EXPECT_TRUE(passwordOff);
        EXPECT_EQ(form.result(), 2); // the panel was cancelled
    }
    TMemberFingerFinder::SetTemplateSource({});
    fingerPrintDevices().identifier = {};
}
