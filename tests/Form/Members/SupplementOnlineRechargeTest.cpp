#include "Members/SupplementOnlineRecharge.h"
#include "Members/SupplementEdiTOnlineFrm.h"

#include "Screenshot.h"
#include "SupplementTestKit.h"

#include "../../online/FakeTorvixPlatform.h"
#include "../../rules/FakeSupplementPlatform.h"
#include "TestServer.h"

#include "FakeKivPayService.h"
#include "FingerPrint.h"
#include "MemberFinger.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "ICCard.h"
#include "Kiv.CashBehavior.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "TorvixBase.h"
#include "WeChatPushMessages.h"
#include "WindowServices.h"
#include "dataset/ClientDataSet.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::StringLiterals;
using namespace fake_supplement_platform;
namespace L = TSupplementOnlineWindowLogic;

namespace supplement_online_recharge_test {

// The platform's member: shop 001, balance 300 at rebate 100.
QJsonObject memberJson(const QString& aID, const QString& aShop = u"001"_s)
{
    return {{u"id"_s, aID},           {u"name"_s, u"李四"_s},
            {u"sex"_s, u"男"_s},      {u"moveTel"_s, u"13900001234"_s},
            {u"isSmsAwoke"_s, 1},     {u"state"_s, u"正常"_s},
            {u"shopId"_s, aShop},     {u"cardTypeId"_s, u"01"_s},
            {u"canCostMoney"_s, 300}, {u"rebate"_s, 100},
            {u"goodsRebate"_s, 100},  {u"goodsRebate1"_s, 100},
            {u"serveRebate"_s, 100},  {u"serveRebate1"_s, 100},
            {u"serveRebate2"_s, 100}, {u"serveRebate3"_s, 100},
            {u"integral"_s, 0},       {u"arrearageMoney"_s, 0}};
}

TOnlineCardType goldCard()
{
    TOnlineCardType t;
    t.id = u"02"_s;
    t.name = u"金卡"_s;
    t.price = Currency(500);
    t.canCostMoney = Currency(600);
    t.deduct = Currency(10);
    t.canChangeMoney = true;
    return t;
}

// One recharge window's road over the real application server (keys of the new rows) and
// the online platform's stand-in (the member and the signed request).
class SupplementOnlineRechargeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        savedSystem = gSystemParameter;
        savedShop = gShopWorkerQueueParameter;
        gSystemParameter = TSystemParameter{};
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        platform = std::make_shared<FakeSupplementPlatform>();
        platform->member = QJsonArray{memberJson(u"VIP0001"_s)};
        TSupplementLogicOnline::SetPlatform(platform);
        TSupplementLogicOnline::SetKeys(kKeys);
    }
    void TearDown() override
    {
        TSupplementLogicOnline::SetPlatform(nullptr);
        gSystemParameter = savedSystem;
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        TestServer::removePool();
    }

    using TTune = std::function<void(TSupplementOnlineRecharge::TReads&,
                                     TSupplementOnlineRecharge::TSettings&)>;
    std::unique_ptr<TSupplementOnlineRecharge> road(std::function<bool(int)> aRights = {},
                                                    int aMoneySaveCard = 0, TTune aTune = {})
    {
        TSupplementOnlineRecharge::TReads reads;
        reads.ClientByID = [this](const QString& aID) {
            ++memberReads;
            QJsonArray out;
            for (const QJsonValue& v : std::as_const(platform->member))
                if (v.toObject().value(u"id"_s).toString() == aID)
                    out << v;
            return out;
        };
        reads.ClientFuzzy = [](const QString&) { return QJsonArray(); };
        reads.ClientByTime = [](const QString&) { return QJsonArray(); };
        reads.VisitCount = [](const QString&) {
            return QJsonArray{QJsonObject{{u"count"_s, 7}, {u"sumConsume"_s, 880}}};
        };
        reads.SupplementCount = [this](const QString&) {
            return QJsonArray{
                QJsonObject{{u"count"_s, rechargeCount}, {u"money"_s, rechargeTotal}}};
        };
        TSupplementOnlineRecharge::TSettings s;
        s.ownShop = u"001"_s;
        s.userID = u"admin"_s;
        s.hasRight = aRights ? aRights : [](int) { return true; };
        s.moneySaveCard = aMoneySaveCard;
        s.cardKey = u"卡密钥"_s;
        if (aTune)
            aTune(reads, s);
        TOnlineCardType silver;
        silver.id = u"01"_s;
        silver.name = u"银卡"_s;
        const QList<TOnlineWorker> workers{{u"101"_s, u"小王"_s, u"101"_s, {}},
                                           {u"102"_s, u"小张"_s, u"102"_s, {}}};
        return std::make_unique<TSupplementOnlineRecharge>(
            reads, s, QList<TOnlineCardType>{silver, goldCard()}, workers);
    }
    // A member swiped in, the gold card chosen, sellers as given (shares in percent).
    void enter(TSupplementOnlineRecharge& r,
               std::initializer_list<std::pair<const char16_t*, int>> aSellers)
    {
        ASSERT_EQ(r.ExitCardNumber(u"VIP0001"_s, 1000, 1100), QString());
        ASSERT_EQ(r.ChooseCardType(u"02"_s), QString());
        int row = 0;
        for (const auto& [worker, share] : aSellers) {
            ASSERT_EQ(r.SetSellerWorker(row, QString::fromUtf16(worker)), QString());
            r.SetSellerShare(row, QString::number(share));
            ++row;
        }
    }

    TestServer server;
    std::shared_ptr<FakeSupplementPlatform> platform;
    TSystemParameter savedSystem;
    TShopWorkerQueueParameter savedShop;
    int memberReads = 0;
    // The member's recharges as the platform counts them.
    int rechargeCount = 2;
    int rechargeTotal = 1000;
};

} // namespace supplement_online_recharge_test

using namespace supplement_online_recharge_test;

// The member swiped in is loaded with his figures; typed by hand without right 152 he is
// refused and dropped, so that no save can use him.
TEST_F(SupplementOnlineRechargeTest, TheMemberIsLoadedWithHisFiguresAndChecked)
{
    auto r = road();
    EXPECT_EQ(r->ExitCardNumber(u"VIP0001"_s, 1000, 1100), QString());
    EXPECT_TRUE(r->HasMember());
    EXPECT_EQ(r->Member().name, u"李四"_s);
    EXPECT_EQ(r->SupplementCount(), 2);
    EXPECT_EQ(r->VisitCount(), 7);
    EXPECT_EQ(r->ConsumeTotal(), Currency(880));
    EXPECT_EQ(r->SupplementType(), u"续充"_s);
    EXPECT_EQ(r->MemberCardTypeName(), u"银卡"_s);
    EXPECT_EQ(r->ExitCardNumber(u"NOBODY"_s, 1000, 1100), u"您输入的会员不存在，请检查！"_s);

    auto typed = road([](int aNo) { return aNo != 152; });
    EXPECT_EQ(typed->ExitCardNumber(u"VIP0001"_s, 0, 5000),
              u"对不起！你没有手工输入卡号的权限，请刷卡！"_s);
    EXPECT_FALSE(typed->HasMember());
    const TSupplementOnlineRecharge::TSaveOutcome o = typed->Save({}, {});
    EXPECT_EQ(o.message, u"卡号不能为空！"_s);
    EXPECT_TRUE(platform->paths.isEmpty());

    platform->member << memberJson(u"B0001"_s, u"002"_s);
    auto other = road([](int aNo) { return aNo != 110; });
    EXPECT_EQ(other->ExitCardNumber(u"B0001"_s, 1000, 1100),
              u"对不起!您不能对002店的会员进行充值！"_s);
}

// Choosing the card type sets the amounts; sellers share the sale; the recharge goes once to
// the platform, signed; the card, the receipt and the SMS follow once, and a receipt that
// fails says so without undoing or repeating anything.
TEST_F(SupplementOnlineRechargeTest, AnAcceptedRechargeRunsItsStepsOnce)
{
    auto r = road();
    enter(*r, {{u"101", 60}, {u"102", 40}});
    EXPECT_EQ(r->Money(), Currency(500));
    EXPECT_EQ(r->Credited(), Currency(600));
    ASSERT_EQ(r->SellerCount(), 2);
    EXPECT_EQ(r->Seller(1).moneyFactor, Currency(40));
    EXPECT_TRUE(r->ConfirmText().contains(u"本次充值：600\n余额：900"_s));

    int cards = 0, prints = 0, sms = 0;
    TSupplementOnlineRecharge::TAfterSteps after;
    after.WriteCard = [&](const TSupplementOnlineRecharge::TDone& d) {
        ++cards;
        EXPECT_EQ(d.member.canCostMoney, Currency(900)) << "the member as after the recharge";
    };
    after.Print = [&](const TSupplementOnlineRecharge::TDone&) {
        ++prints;
        throw Exception(u"打印机未就绪"_s);
    };
    after.Sms = [&](const TSupplementOnlineRecharge::TDone& d) {
        ++sms;
        EXPECT_EQ(d.credited, Currency(600));
    };
    QStringList asked;
    TSupplementOnlineRecharge::TQuestions q;
    q.Confirm = [&](const QString& aText) {
        asked << aText;
        return true;
    };
    const TSupplementOnlineRecharge::TSaveOutcome o = r->Save(q, after);
    ASSERT_TRUE(o.saved) << o.message.toStdString();
    EXPECT_TRUE(o.reaction.close);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(platform->paths, QStringList{u"supplement/offline-system/add"_s});
    EXPECT_TRUE(platform->signOk);
    const QString body = platform->bodies.value(0);
    EXPECT_TRUE(body.contains(u"\"canCostMoney\":600"_s)) << body.toStdString();
    EXPECT_TRUE(body.contains(u"101"_s) && body.contains(u"102"_s)) << body.toStdString();
    EXPECT_EQ(cards, 1);
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(sms, 1) << "a failing receipt does not stop the SMS";
    EXPECT_TRUE(o.afterErrors.contains(u"充值已成功。处理【打印/短信】有错误"_s));
    EXPECT_TRUE(o.afterErrors.contains(u"打印机未就绪"_s));
}

// Shares that do not make 100: the build refuses, nothing is posted, and a new recharge for
// the same member and card type begins.
TEST_F(SupplementOnlineRechargeTest, SharesShortOfAHundredRestartTheRecharge)
{
    auto r = road();
    ASSERT_EQ(r->ExitCardNumber(u"VIP0001"_s, 1000, 1100), QString());
    r->ChooseCardType(u"02"_s);
    ASSERT_EQ(r->SetSellerWorker(0, u"101"_s), QString());
    // The share typed first, then lowered without a second seller.
    r->SetSellerShare(0, u"100"_s);
    r->Sellers().First();
    r->Sellers().Edit();
    r->Sellers().FieldByName(u"F_MONEYFACTOR")->SetAsCurrency(Currency(60));
    r->Sellers().Post();
    const TSupplementOnlineRecharge::TSaveOutcome o = r->Save({}, {});
    EXPECT_FALSE(o.saved);
    EXPECT_EQ(o.message, u"请确认提成比例总和是100"_s);
    EXPECT_EQ(o.reaction.focus, TSaveReaction::Share);
    EXPECT_TRUE(platform->paths.isEmpty());
    EXPECT_EQ(r->SellerCount(), 0) << "sellers are entered again";
    EXPECT_EQ(r->Member().id, u"VIP0001"_s);
    EXPECT_EQ(r->CardTypeID(), u"02"_s);
    EXPECT_EQ(r->Money(), Currency(500));
}

// A platform that refuses the recharge after the guest paid by scan: the pay order stays with
// the recharge begun again, and the next save carries it.
TEST_F(SupplementOnlineRechargeTest, APaidOrderStaysUntilThePlatformTookTheRecharge)
{
    auto r = road();
    enter(*r, {{u"101", 100}});
    r->SetPayOrder(u"MP-77"_s, u"WECHAT"_s, Currency(500));
    platform->answer = {500, u"服务器忙"_s};
    TSupplementOnlineRecharge::TSaveOutcome o = r->Save({}, {});
    EXPECT_FALSE(o.saved);
    EXPECT_EQ(o.message, u"服务器忙"_s);
    EXPECT_EQ(r->PayOrderID(), u"MP-77"_s);
    EXPECT_TRUE(r->Supplement().FieldByName(u"F_REMARK")->AsString().contains(u"MP-77"_s));
    EXPECT_EQ(r->Supplement().FieldByName(u"F_TYPE")->AsString(), u"微信支付"_s);

    platform->answer = {200, u"{}"_s};
    ASSERT_EQ(r->SetSellerWorker(0, u"101"_s), QString());
    r->SetSellerShare(0, u"100"_s);
    o = r->Save({}, {});
    ASSERT_TRUE(o.saved) << o.message.toStdString();
    EXPECT_TRUE(platform->bodies.last().contains(u"MP-77"_s));
    EXPECT_TRUE(platform->bodies.last().contains(u"微信支付"_s));
    EXPECT_TRUE(r->PayOrderID().isEmpty());
}

// A recharge the platform did not answer may still be stored there, and its add request has
// no key the platform would know again. Saving again first reads the member's recharges: when
// they grew the recharge is not sent twice (and its payment is not reused); when they did not,
// it goes.
TEST_F(SupplementOnlineRechargeTest, ARechargeWithoutAnAnswerIsNotSentTwice)
{
    struct Case
    {
        const char* name;
        bool storedAnyway;
    };
    for (const Case c : {Case{"stored", true}, Case{"not stored", false}}) {
        SCOPED_TRACE(c.name);
        rechargeCount = 2;
        rechargeTotal = 1000;
        platform->paths.clear();
        auto r = road();
        enter(*r, {{u"101", 100}});
        r->SetPayOrder(u"MP-88"_s, u"WECHAT"_s, Currency(500));
        platform->answer = {0, QString()};
        TSupplementOnlineRecharge::TSaveOutcome o = r->Save({}, {});
        ASSERT_FALSE(o.saved);
        if (c.storedAnyway) {
            rechargeCount = 3;
            rechargeTotal = 1500;
        }
        platform->answer = {200, u"{}"_s};
        ASSERT_EQ(r->SetSellerWorker(0, u"101"_s), QString());
        r->SetSellerShare(0, u"100"_s);
        int confirms = 0;
        TSupplementOnlineRecharge::TQuestions q;
        q.Confirm = [&](const QString&) { return ++confirms, true; };
        o = r->Save(q, {});
        if (c.storedAnyway) {
            EXPECT_FALSE(o.saved);
            EXPECT_EQ(o.message, u"上一次充值已在平台保存(未收到平台的回复),请在充值记录中核对,"
                                 u"不要重复充值!"_s);
            EXPECT_EQ(platform->paths.size(), 1) << "sent once";
            EXPECT_EQ(confirms, 0);
            EXPECT_TRUE(r->PayOrderID().isEmpty()) << "the payment went with the first";
            EXPECT_EQ(r->SupplementCount(), 3) << "the member's figures read again";
        } else {
            EXPECT_TRUE(o.saved) << o.message.toStdString();
            EXPECT_EQ(platform->paths.size(), 2);
            EXPECT_TRUE(platform->bodies.last().contains(u"MP-88"_s));
        }
    }
}

// The window from the member to the platform: the member handed over is loaded, the card
// type chosen, two sellers entered (the second preset to the rest), and the save posts the
// recharge once and closes.
TEST_F(SupplementOnlineRechargeTest, TheWindowRechargesWithTwoSellers)
{
    RecordingMessageBox boxes;
    boxes.answerNext(IDYES);
    TSupplementEdiTOnlineForm w(road(), nullptr);
    w.AfterSteps = TSupplementOnlineRecharge::TAfterSteps{};
    w.SetAutoID(QString());
    w.SetClientID(u"VIP0001"_s);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
    ASSERT_TRUE(w.Road().HasMember()) << boxes.lastText().toStdString();
    EXPECT_EQ(w.lblName->text(), u"李四"_s);
    EXPECT_EQ(w.lblSupplementCount->text(), u"2"_s);
    w.dblcCardType->setCurrentIndex(w.dblcCardType->findData(u"02"_s));
    w.dblcCardTypeClick();
    EXPECT_EQ(w.dbeMoney->text(), u"500"_s);
    EXPECT_EQ(w.dbeCanCostMoney->text(), u"600"_s);
    w.dbeWokerID[0]->setText(u"101"_s);
    w.dbeWorkerIDExit(0);
    w.dbeFactor[0]->setText(u"60"_s);
    w.dbeFactorExit(0);
    EXPECT_EQ(w.dbeFactor[1]->text(), u"40"_s);
    w.dbeWokerID[1]->setText(u"999"_s);
    w.dbeWorkerIDExit(1);
    EXPECT_EQ(boxes.lastText(), u"您输入的工号不存在,请检查!"_s);
    w.dbeWokerID[1]->setText(u"102"_s);
    w.dbeWorkerIDExit(1);
    // Leaving the last share (the rest, 40) goes to the save; the cashier comes back to the
    // amount.
    w.dbeMoney->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.bbtnSave);
    w.dbeMoney->setFocus();
    w.dbeMoney->selectAll();
    QApplication::processEvents();
    saveScreenshot(w, u"SupplementEdiTOnlineForm"_s);
    EXPECT_EQ(QApplication::focusWidget(), w.dbeMoney)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "none");

    w.bbtnSaveClick();
    EXPECT_EQ(w.result(), QDialog::Accepted) << boxes.lastText().toStdString();
    EXPECT_EQ(platform->paths.size(), 1);
    EXPECT_TRUE(platform->signOk);
}

// Refund of card cash: the member's balance at his rebate, no card type, no sellers; the
// platform is not asked.
TEST_F(SupplementOnlineRechargeTest, TheRefundWindowShowsTheAmountsAndSendsNothing)
{
    RecordingMessageBox boxes;
    boxes.answerNext(IDYES);
    TSupplementEdiTOnlineForm w(road(), nullptr);
    w.SetAutoID(QString());
    w.SetSupplementType(TSTDiscount);
    w.SetClientID(u"VIP0001"_s);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), u"退卡返现"_s);
    EXPECT_FALSE(w.dblcCardType->isVisible());
    EXPECT_EQ(w.dbeCanCostMoney->text(), u"-300"_s);
    EXPECT_EQ(w.dbeMoney->text(), u"-300"_s);
    saveScreenshot(w, u"SupplementEdiTOnlineForm-refund"_s);
    w.bbtnSaveClick();
    EXPECT_TRUE(platform->paths.isEmpty());
    EXPECT_TRUE(w.isVisible());
}

// A scan-to-pay payment taken: the window cannot be left before the save was pressed.
TEST_F(SupplementOnlineRechargeTest, APaidWindowCannotBeLeftUnsaved)
{
    RecordingMessageBox boxes;
    TSupplementEdiTOnlineForm w(road(), nullptr);
    w.SetClientID(u"VIP0001"_s);
    w.show();
    QApplication::processEvents();
    w.Road().SetPayOrder(u"MP-1"_s, u"ALIPAY"_s, Currency(500));
    w.bbtnReturn->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(boxes.lastText(), u"客人已经支付成功，必须保存数据!"_s);
    w.IsPushOK = true;
    w.bbtnReturn->click();
    EXPECT_FALSE(w.isVisible());

    // A saved recharge handed over by its id is not entered again as a new one.
    TSupplementEdiTOnlineForm saved(road(), nullptr);
    saved.SetAutoID(u"001-8"_s);
    saved.SetClientID(u"VIP0001"_s);
    saved.show();
    QApplication::processEvents();
    saved.bbtnSaveClick();
    EXPECT_FALSE(saved.bbtnSave->isEnabled());
    EXPECT_EQ(platform->paths.size(), 0);
}

// The recharge's SMS: the template by what was recharged, the salutation and the card's tail;
// none without the reminder or a mobile of the member's own.
TEST(SupplementOnlineRechargeSms, TheSmsGoesOnlyToTheMembersOwnMobile)
{
    TSupplementOnlineRecharge::TDone d;
    d.member.id = u"13800001234"_s;
    d.member.sex = u"男"_s;
    d.member.mobile = u"13800001234"_s;
    d.member.smsAwoke = true;
    d.member.canCostMoney = Currency(900);
    d.credited = Currency(600);
    TSupplementOnlineRecharge::TSmsSettings s;
    s.supplementSend = true;
    s.supplementMsg = u"[称呼]您好[卡号]，本次充值[可消费金额]元，余额[余额]元"_s;
    const QDateTime now(QDate(2026, 12, 27), QTime(10, 0));
    EXPECT_EQ(TSupplementOnlineRecharge::SmsText(d, s, {}, now),
              u"先生您好尾号1234，本次充值600元，余额900元"_s);
    d.member.smsAwoke = false;
    EXPECT_TRUE(TSupplementOnlineRecharge::SmsText(d, s, {}, now).isEmpty());
    d.member.smsAwoke = true;
    d.member.mobile.clear();
    EXPECT_TRUE(TSupplementOnlineRecharge::SmsText(d, s, {}, now).isEmpty());
}

// The station's receipt of an accepted recharge: the shipped template over the recharge row,
// the member as after it and the sellers, with the copies asked.
TEST_F(SupplementOnlineRechargeTest, TheReceiptShowsTheRechargeAndTheNewBalance)
{
    QStringList pages;
    int copies = 0;
    TReportOutput::SetOutput([&](TReport& aReport, const TReportJob& aJob) {
        if (!aReport.IsPrepared())
            aReport.PrepareReport();
        pages << aReport.Prepared().dump();
        copies = aJob.copies;
        return true;
    });
    windowServices().programFolder = [] {
        return QDir(QStringLiteral(KIV_RECEIVE_REPORT_DIR)).absoluteFilePath(u".."_s);
    };
    auto r = road();
    enter(*r, {{u"101", 60}, {u"102", 40}});
    TSupplementOnlineRecharge::TAfterSteps steps = r->StationSteps(true, 2);
    steps.Sms = {};
    const TSupplementOnlineRecharge::TSaveOutcome o = r->Save({}, steps);
    windowServices().programFolder = {};
    TReportOutput::SetOutput({});
    ASSERT_TRUE(o.saved) << o.message.toStdString();
    EXPECT_TRUE(o.afterErrors.isEmpty()) << o.afterErrors.toStdString();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(copies, 2);
    const QString& page = pages.first();
    EXPECT_TRUE(page.contains(u"充值金额: 500.00"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"卡内余额: 900.00"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"销售人员: 102"_s)) << page.toStdString();
}

// A card that carries the member's data: read, it vouches for the number (no right to type
// it is needed); after the save it is checked to be his and written with his new balance.
TEST_F(SupplementOnlineRechargeTest, TheMembersCardIsReadAndWrittenBack)
{
    auto card = std::make_shared<FakeICCardReader>();
    card->key = u"卡密钥"_s;
    card->data = QStringList{u"VIP0001"_s, u"李四"_s, u"pw"_s,         u"100"_s, u"100"_s,
                             u"100"_s,     u"300"_s,  u"2026-12-01"_s, u"001"_s, u"0"_s}
                     .join(u'\r');
    SetICCardReader(card);
    auto r = road([](int aNo) { return aNo != 152; }, 3);
    ASSERT_EQ(r->ReadCard(), QString());
    EXPECT_EQ(r->CardLines().size(), 19) << "a 10-line card padded";
    EXPECT_EQ(r->ExitCardNumber(u"VIP0001"_s, 0, 5000), QString());
    ASSERT_EQ(r->ChooseCardType(u"02"_s), QString());
    const TSupplementOnlineRecharge::TSaveOutcome o = r->Save({}, r->StationSteps(false, 1));
    SetICCardReader(nullptr);
    ASSERT_TRUE(o.saved) << o.message.toStdString();
    EXPECT_TRUE(o.afterErrors.isEmpty()) << o.afterErrors.toStdString();
    const QStringList written = card->data.split(u'\r');
    ASSERT_EQ(written.size(), 19);
    EXPECT_EQ(written[0], u"VIP0001"_s);
    EXPECT_EQ(written[2], u"pw"_s) << "the password stays as read";
    EXPECT_EQ(written[6], u"900"_s) << "the balance after the recharge";
    EXPECT_EQ(written[17], u"600"_s);

    // Another member's card on the reader: nothing is saved.
    card->data = QStringList{u"OTHER"_s, u"x"_s, u""_s, u"100"_s, u"100"_s,
                             u"100"_s,   u"0"_s, u""_s, u""_s,    u"0"_s}
                     .join(u'\r');
    SetICCardReader(card);
    auto again = road({}, 3);
    ASSERT_EQ(again->ReadCard(), QString());
    ASSERT_EQ(again->ExitCardNumber(u"VIP0001"_s, 1000, 1100), QString());
    EXPECT_EQ(again->Save({}, {}).message, u"不能将其他卡的信息保存到本卡上,请检查!"_s);
    SetICCardReader(nullptr);
    EXPECT_EQ(platform->paths.size(), 1);
}

// The member from a scanned pay code counts as read, a pasted number as typed by hand.
TEST_F(SupplementOnlineRechargeTest, AScannedCodeIsReadAPastedNumberIsTyped)
{
    RecordingMessageBox boxes;
    TMemberGateway scans;
    scans.ScanMemberCode = [](QWidget*, QString& oID, QString& oJson) {
        oID = u"VIP0001"_s;
        oJson = u"{}"_s;
        return true;
    };
    TScopedMemberGateway installed(scans);
    {
        TSupplementEdiTOnlineForm w(road([](int aNo) { return aNo != 152; }), nullptr);
        w.show();
        QApplication::processEvents();
        w.btnSlashCodeClick();
        EXPECT_TRUE(w.Road().HasMember()) << boxes.lastText().toStdString();
        EXPECT_EQ(w.lblName->text(), u"李四"_s);
    }
    TSupplementEdiTOnlineForm w(road([](int aNo) { return aNo != 152; }), nullptr);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::clipboard()->setText(u"VIP0001"_s);
    w.dbeID->setFocus();
    QTest::keySequence(w.dbeID, QKeySequence::Paste);
    ASSERT_EQ(w.dbeID->text(), u"VIP0001"_s);
    w.dbeIDExit();
    EXPECT_FALSE(w.Road().HasMember());
    EXPECT_EQ(boxes.lastText(), u"对不起！你没有手工输入卡号的权限，请刷卡！"_s);
}

// The shop groups from the shared lists: a closed group keeps another shop's members out.
TEST(SupplementOnlineRechargeLists, ShopGroupsComeFromTheSharedLists)
{
    TClientDataSet groups, shops;
    groups.AddFieldDef(u"F_AUTOID"_s, ftInteger);
    groups.AddFieldDef(u"F_UNIVERSALLYTYPE"_s, ftSmallint);
    groups.CreateDataSet();
    groups.AppendRecord({OleVariant(1), OleVariant(1)});
    shops.AddFieldDef(u"F_SHOPGROUPAUTOID"_s, ftInteger);
    shops.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    shops.CreateDataSet();
    shops.AppendRecord({OleVariant(1), OleVariant(u"001"_s)});
    shops.AppendRecord({OleVariant(1), OleVariant(u"002"_s)});
    shops.AppendRecord({OleVariant(2), OleVariant(u"009"_s)});
    const QList<TShopGroup> g = TSupplementOnlineRecharge::ShopGroupsOf(&groups, &shops);
    ASSERT_EQ(g.size(), 1);
    EXPECT_EQ(g[0].shops, (QStringList{u"001"_s, u"002"_s}));
    EXPECT_TRUE(TSupplementOnlineWindowLogic::ShopRefusal(true, g, u"001"_s, u"002"_s).isEmpty());
    EXPECT_FALSE(TSupplementOnlineWindowLogic::ShopRefusal(true, g, u"001"_s, u"009"_s).isEmpty());
}

namespace supplement_online_recharge_test {

// After the platform took the recharge: the coupon gift goes to the platform for the member's
// platform user, and the WeChat message tells him what was credited and what is left; a
// member the relay cannot reach gets none.
TEST_F(SupplementOnlineRechargeTest, TheRechargeIsFollowedByTheCouponGiftAndTheWeChatMessage)
{
    FakeTorvixPlatform torvix;
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = torvix.base();
    SetTorvixToken({});
    SetTorvixLogin(torvix.login());
    gShopWorkerQueueParameter.EnableSlashCodePresent = true;
    gShopWorkerQueueParameter.OnlineDestineTenantCode = u"TC01"_s;
    gSystemParameter.TenantId = u"T01"_s;
    QStringList pushed;
    TWeChatPushGateway::SetSender([&pushed](const QString& aJson) {
        pushed << aJson;
        return [] { return true; };
    });
    const auto reachable = [](const QString& aID, const char16_t* aUser) {
        QJsonObject m = memberJson(aID);
        m.insert(u"kivuserid"_s, QString::fromUtf16(aUser));
        m.insert(u"openId"_s, u"null"_s);
        return m;
    };
    platform->member = QJsonArray{reachable(u"VIP0001"_s, u"U-88"), reachable(u"VIP0002"_s, u"")};
    for (const QString& member : {u"VIP0001"_s, u"VIP0002"_s}) {
        auto r = road();
        ASSERT_EQ(r->ExitCardNumber(member, 1000, 1100), QString());
        ASSERT_EQ(r->ChooseCardType(u"02"_s), QString());
        ASSERT_EQ(r->SetSellerWorker(0, u"101"_s), QString());
        r->SetSellerShare(0, u"100"_s);
        TSupplementOnlineRecharge::TAfterSteps steps = r->PlatformSteps(false, 1, nullptr);
        steps.Sms = {};
        const TSupplementOnlineRecharge::TSaveOutcome o = r->Save({}, steps);
        ASSERT_TRUE(o.saved) << o.message.toStdString();
        EXPECT_TRUE(o.afterErrors.isEmpty()) << o.afterErrors.toStdString();
    }
    EXPECT_TRUE(TWeChatPushGateway::WaitForIdle(5000));
    TWeChatPushGateway::SetSender({});
    SetTorvixLogin({});
    // The member without a platform user gets no gift; the one with gets it under the number
    // the platform gave this recharge.
    ASSERT_EQ(torvix.gifts().size(), 1);
    const QJsonObject gift = torvix.gifts()[0];
    EXPECT_EQ(gift.value(u"userId"_s).toString(), u"U-88"_s)
        << QJsonDocument(gift).toJson().toStdString();
    EXPECT_EQ(gift.value(u"tenantId"_s).toString(), u"T01"_s);
    const QString number = gift.value(u"businessId"_s).toString();
    EXPECT_FALSE(number.isEmpty() || number.startsWith(u'-')) << number.toStdString();
    ASSERT_EQ(pushed.size(), 1) << "the member without a platform user or open id gets none";
    const QJsonObject msg = QJsonDocument::fromJson(pushed[0].toUtf8()).object();
    EXPECT_EQ(msg.value(u"type"_s).toString(), u"member.recharge"_s);
    EXPECT_EQ(msg.value(u"kivUserId"_s).toString(), u"U-88"_s);
    EXPECT_FALSE(msg.contains(u"userOpenId"_s));
    EXPECT_EQ(msg.value(u"account"_s).toString(), u"VIP0001"_s);
    EXPECT_EQ(msg.value(u"amount"_s).toString(), u"续充  600元"_s);
    EXPECT_EQ(msg.value(u"result"_s).toString(), u"充值成功"_s);
    EXPECT_TRUE(msg.value(u"remark"_s).toString().startsWith(u"账户余额:900元\n\n------["_s))
        << msg.value(u"remark"_s).toString().toStdString();
    EXPECT_TRUE(
        msg.value(u"title"_s).toString().contains(u"\n充值单号:"_s + number + u"\n卡类型:金卡"_s))
        << msg.value(u"title"_s).toString().toStdString();
}

// The receipt of a recharge with an id of its own counts its prints with the shop's print
// count on: the second print says so. A new recharge's temporary id counts nothing.
TEST_F(SupplementOnlineRechargeTest, AReprintedReceiptSaysHowOftenItWasPrinted)
{
    gShopWorkerQueueParameter.IsUseReportPrintCount = true;
    QStringList pages;
    {
        supplement_test_kit::PrintedPages printed;
        auto r = road();
        enter(*r, {{u"101", 100}});
        const TSupplementOnlineRecharge::TAfterSteps steps = r->PlatformSteps(true, 1, nullptr);
        TSupplementOnlineRecharge::TDone done;
        for (const QString& id : {u"-999"_s, u"-999"_s, u"R77"_s, u"R77"_s}) {
            done.rechargeID = id;
            steps.Print(done);
        }
        pages = printed.pages;
    }
    ASSERT_EQ(pages.size(), 4);
    const QList<bool> counted{false, false, false, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pages[i].contains(u"第2次打印"_s), counted[i]) << i;
}

} // namespace supplement_online_recharge_test

namespace supplement_online_recharge_test {

// Without rights 235 and 73 the amounts and the rebates stay read-only; F4 in one of them
// asks another user's one-time grant of its right, which opens those fields only.
TEST_F(SupplementOnlineRechargeTest, F4LendsTheRightOfTheFieldItIsPressedIn)
{
    gPopedomValue[235 - 1] = u'0';
    gPopedomValue[73 - 1] = u'0';
    QStringList asked;
    bool grant = false;
    TCashBehavior::SetTempAuthorization(
        [&](int aRight, const QString& aForm, const QString& aSummary, bool) {
            asked << QString::number(aRight) + aForm + aSummary;
            return grant;
        });
    RecordingMessageBox boxes;
    TSupplementEdiTOnlineForm w(road(), nullptr);
    w.AfterSteps = TSupplementOnlineRecharge::TAfterSteps{};
    w.SetAutoID(QString());
    w.SetClientID(u"VIP0001"_s);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.dblcCardType->setCurrentIndex(w.dblcCardType->findData(u"02"_s));
    w.dblcCardTypeClick();
    ASSERT_TRUE(w.dbeMoney->isReadOnly());
    ASSERT_TRUE(w.edtRebates[0]->isReadOnly());
    w.dbeMoney->setFocus();
    QTest::keyClick(w.dbeMoney, Qt::Key_F4);
    EXPECT_TRUE(w.dbeMoney->isReadOnly()) << "refused";
    grant = true;
    QTest::keyClick(w.dbeMoney, Qt::Key_F4);
    EXPECT_FALSE(w.dbeMoney->isReadOnly());
    EXPECT_FALSE(w.dbeCanCostMoney->isReadOnly());
    EXPECT_TRUE(w.edtRebates[0]->isReadOnly()) << "the amounts' grant opens no rebate";
    w.edtRebates[2]->setFocus();
    QTest::keyClick(w.edtRebates[2], Qt::Key_F4);
    TCashBehavior::SetTempAuthorization({});
    EXPECT_FALSE(w.edtRebates[0]->isReadOnly());
    EXPECT_EQ(asked, (QStringList{u"235充值会员编号:VIP0001"_s, u"235充值会员编号:VIP0001"_s,
                                  u"73充值会员编号:VIP0001"_s}));
    w.Road().NewRecharge();
}

} // namespace supplement_online_recharge_test

namespace supplement_online_recharge_test {

// A consumption card that shares its unique code is a slave: asked, No clears the number and
// loads no one, Yes recharges its master. A card of its own, or no consumption cards, asks
// nothing.
TEST_F(SupplementOnlineRechargeTest, ASlaveCardRechargesItsMasterWhenTheCashierSaysSo)
{
    platform->member << memberJson(u"M0001"_s);
    const auto cards = [](std::initializer_list<const char16_t*> aCodes) {
        TClientDataSet c;
        c.AddFieldDef(u"F_CARDID"_s, ftString, 20);
        c.AddFieldDef(u"F_UniqueCode"_s, ftString, 20);
        c.CreateDataSet();
        for (const char16_t* code : aCodes)
            c.AppendRecord({OleVariant(u"X"_s), OleVariant(QString::fromUtf16(code))});
        c.MergeChangeLog();
        return c.Data();
    };
    const TTune vod = [&](TSupplementOnlineRecharge::TReads& r,
                          TSupplementOnlineRecharge::TSettings& s) {
        s.vodMode = true;
        r.ExpenseCardByID = [&](const QString& aNo) {
            return aNo == u"S0001"_s || aNo == u"VIP0001"_s ? cards({u"U1"}) : OleVariant();
        };
        r.ExpenseCardsByUniqueCode = [&](const QString& aCode) {
            return aCode == u"U1"_s ? cards({u"U1", u"U1"}) : cards({u"U2"});
        };
        r.MasterOfSlave = [](const QString& aNo) {
            return aNo == u"S0001"_s ? u"M0001"_s : QString();
        };
    };
    auto plain =
        road({}, 0, [](auto&, TSupplementOnlineRecharge::TSettings& s) { s.vodMode = false; });
    EXPECT_TRUE(plain->SlaveCardMaster(u"S0001"_s).isEmpty());
    auto r = road({}, 0, vod);
    EXPECT_EQ(r->SlaveCardMaster(u"S0001"_s), u"M0001"_s);
    EXPECT_TRUE(r->SlaveCardMaster(u"VIP0001"_s).isEmpty()) << "the master of its family";
    EXPECT_TRUE(r->SlaveCardMaster(u"NOCARD"_s).isEmpty());

    RecordingMessageBox boxes;
    for (const int answer : {IDNO, IDYES}) {
        TSupplementEdiTOnlineForm w(road({}, 0, vod), nullptr);
        w.AfterSteps = TSupplementOnlineRecharge::TAfterSteps{};
        w.SetAutoID(QString());
        w.show();
        boxes.clear();
        boxes.answerNext(answer);
        w.dbeID->setText(u"S0001"_s);
        w.KeydownDatetime = 0;
        w.dbeIDExit();
        ASSERT_FALSE(boxes.shown().isEmpty());
        EXPECT_EQ(boxes.shown().first().text, L::SlaveCardQuestion(u"S0001"_s));
        if (answer == IDNO) {
            EXPECT_TRUE(w.dbeID->text().isEmpty());
            EXPECT_FALSE(w.Road().HasMember());
        } else {
            EXPECT_EQ(w.dbeID->text(), u"M0001"_s);
            ASSERT_TRUE(w.Road().HasMember());
            EXPECT_EQ(w.Road().Member().id, u"M0001"_s);
        }
    }
}

} // namespace supplement_online_recharge_test

namespace supplement_online_recharge_test {

// A card that carries the member's data and disagrees with him: the cashier chooses. Back
// closes the window; the card's side takes its name but never its balance.
TEST_F(SupplementOnlineRechargeTest, ACardThatDisagreesWithTheMemberIsDecidedByTheCashier)
{
    auto card = std::make_shared<FakeICCardReader>();
    card->key = u"卡密钥"_s;
    card->data = QStringList{u"VIP0001"_s, u"李四卡"_s, u"pw"_s,         u"100"_s, u"100"_s,
                             u"100"_s,     u"250"_s,    u"2026-12-01"_s, u"001"_s, u"0"_s}
                     .join(u'\r');
    SetICCardReader(card);
    RecordingMessageBox boxes;
    {
        TSupplementEdiTOnlineForm w(road({}, 1), nullptr);
        w.AfterSteps = TSupplementOnlineRecharge::TAfterSteps{};
        w.SetAutoID(QString());
        w.show();
        boxes.answerNext(IDCANCEL);
        w.bbtnReadICardClick();
        EXPECT_FALSE(w.isVisible()) << "back from the card's question closes the window";
    }
    TSupplementEdiTOnlineForm w(road({}, 1), nullptr);
    w.AfterSteps = TSupplementOnlineRecharge::TAfterSteps{};
    w.SetAutoID(QString());
    w.show();
    boxes.clear();
    boxes.answerNext(IDNO);  // "卡->电脑"
    boxes.answerNext(IDYES); // confirmed
    w.bbtnReadICardClick();
    SetICCardReader(nullptr);
    ASSERT_TRUE(w.isVisible());
    ASSERT_TRUE(w.Road().HasMember());
    EXPECT_EQ(w.Road().Member().name, u"李四卡"_s);
    EXPECT_EQ(w.Road().Member().canCostMoney, Currency(300)) << "the card never sets the balance";
    EXPECT_EQ(boxes.lastText(), u"修改会员余额或折扣请用充值"_s);
}

} // namespace supplement_online_recharge_test

namespace supplement_online_recharge_test {

// "读IC卡F12" by card mode: a card that carries the member's data (1) is his proof and the
// number's checks (typing, shop, stopped card) are not made; a card of the number only (2) or
// of data kept when asked (3) is checked as a number swiped in; mode 0 has no card to read.
TEST_F(SupplementOnlineRechargeTest, TheCardModeDecidesWhichChecksACardReadRuns)
{
    platform->member << memberJson(u"B0001"_s, u"002"_s);
    QJsonObject stopped = memberJson(u"S0001"_s);
    stopped[u"state"_s] = u"停用"_s;
    platform->member << stopped;
    const QString otherShop = u"对不起!您不能对002店的会员进行充值！"_s;
    const QString stoppedCard = u"该会员已停用，不能进行充值操作！"_s;
    struct Case
    {
        int mode;
        QString member;
        QString refusal; // empty: the member is taken
    };
    const Case cases[] = {
        {0, u"B0001"_s, u"-"_s}, // nothing read
        {1, u"B0001"_s, {}},          {1, u"S0001"_s, {}},        {2, u"B0001"_s, otherShop},
        {2, u"S0001"_s, stoppedCard}, {3, u"B0001"_s, otherShop}, {3, u"S0001"_s, stoppedCard},
    };
    RecordingMessageBox boxes;
    for (const Case& c : cases) {
        gSystemParameter.IsMoneySaveCard = c.mode;
        const std::string name = "mode " + std::to_string(c.mode) + " " + c.member.toStdString();
        auto card = std::make_shared<FakeICCardReader>();
        card->key = u"卡密钥"_s;
        card->data = c.mode == 2 ? c.member
                                 : QStringList{c.member, u"李四"_s, u"pw"_s, u"100"_s, u"100"_s,
                                               u"100"_s, u"300"_s,  u""_s,   u"001"_s, u"0"_s}
                                       .join(u'\r');
        SetICCardReader(card);
        // No right to type a number, nor to serve another shop's members.
        TSupplementEdiTOnlineForm w(road([](int aNo) { return aNo != 152 && aNo != 110; }, c.mode),
                                    nullptr);
        w.AfterSteps = TSupplementOnlineRecharge::TAfterSteps{};
        w.SetAutoID(QString());
        w.show();
        QApplication::processEvents();
        boxes.clear();
        EXPECT_EQ(w.bbtnReadICard->isHidden(), c.mode == 0) << name;
        EXPECT_EQ(w.dbeID->isEnabled(), c.mode != 1) << name << ": the card is the way in";
        w.bbtnReadICardClick();
        SetICCardReader(nullptr);
        QStringList texts;
        for (const auto& b : boxes.shown())
            texts << b.text;
        if (c.mode == 0) {
            EXPECT_FALSE(w.Road().HasMember()) << name;
            EXPECT_TRUE(texts.isEmpty()) << name;
        } else if (c.refusal.isEmpty()) {
            ASSERT_TRUE(w.Road().HasMember()) << name << texts.join(u'|').toStdString();
            EXPECT_EQ(w.Road().Member().id, c.member) << name;
            EXPECT_EQ(w.Road().SupplementType(), u"续充"_s) << name;
            EXPECT_EQ(w.lblName->text(), u"李四"_s) << name;
            EXPECT_FALSE(texts.contains(otherShop) || texts.contains(stoppedCard)) << name;
        } else {
            EXPECT_FALSE(w.Road().HasMember()) << name;
            EXPECT_EQ(texts, QStringList{c.refusal})
                << name << ": said once, the number kept to mend";
            EXPECT_EQ(w.focusWidget(), w.dbeID) << name;
        }
    }
}

} // namespace supplement_online_recharge_test

namespace supplement_online_recharge_test {

// A stored recharge opened from the recharge list: shown as the platform keeps it with its
// member and sellers, closed to entry, and its receipt printed again says it is the second.
TEST_F(SupplementOnlineRechargeTest, AStoredRechargeIsShownAndItsReceiptPrintedAgain)
{
    gShopWorkerQueueParameter.IsUseReportPrintCount = true;
    const TTune stored = [](TSupplementOnlineRecharge::TReads& r, auto&) {
        r.SupplementByID = [](const QString& aID) {
            if (aID != u"R9"_s)
                return QJsonObject();
            return QJsonObject{{u"id"_s, u"R9"_s},
                               {u"clientId"_s, u"VIP0001"_s},
                               {u"money"_s, 500},
                               {u"canCostMoney"_s, 600},
                               {u"supplementType"_s, u"续充"_s},
                               {u"type"_s, u"现金"_s},
                               {u"cardTypeId"_s, u"02"_s},
                               {u"shopId"_s, u"001"_s}};
        };
        r.SupplementWorkersByID = [](const QString&) {
            return QJsonArray{QJsonObject{
                {u"id"_s, u"W1"_s}, {u"workerId"_s, u"102"_s}, {u"moneyFactor"_s, 100}}};
        };
    };
    RecordingMessageBox boxes;
    QStringList pages;
    TReportOutput::SetOutput([&](TReport& aReport, const TReportJob&) {
        if (!aReport.IsPrepared())
            aReport.PrepareReport();
        pages << aReport.Prepared().dump();
        return true;
    });
    windowServices().programFolder = [] {
        return QDir(QStringLiteral(KIV_RECEIVE_REPORT_DIR)).absoluteFilePath(u".."_s);
    };
    TSupplementEdiTOnlineForm w(road({}, 0, stored), nullptr);
    w.SetAutoID(u"R9"_s);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(w.dbeID->text(), u"VIP0001"_s);
    EXPECT_EQ(w.lblName->text(), u"李四"_s);
    EXPECT_EQ(w.dbeMoney->text(), u"500"_s);
    EXPECT_FALSE(w.bbtnSave->isEnabled());
    EXPECT_FALSE(w.dbeID->isEnabled());
    EXPECT_FALSE(w.bbtnPrint->isHidden());
    w.bbtnPrint->click();
    w.bbtnPrint->click();
    windowServices().programFolder = {};
    TReportOutput::SetOutput({});
    ASSERT_EQ(pages.size(), 2) << boxes.lastText().toStdString();
    EXPECT_TRUE(pages[0].contains(u"销售人员: 102"_s)) << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(u"第2次打印"_s));
    EXPECT_TRUE(pages[1].contains(u"第2次打印"_s));

    TSupplementEdiTOnlineForm missing(road({}, 0, stored), nullptr);
    missing.SetAutoID(u"R404"_s);
    EXPECT_EQ(boxes.lastText(), u"未找到充值单 R404"_s);
    EXPECT_FALSE(missing.bbtnSave->isEnabled());
}

} // namespace supplement_online_recharge_test

namespace supplement_online_recharge_test {

struct CountingVisualCard : IVisualCardPrinter
{
    int ejects = 0;
    void EjectCard() override { ++ejects; }
};

// "打印可视卡" ticked prints the visual card's layout on the visual-card printer; not ticked,
// a shop with visual cards pushes the card out instead.
TEST_F(SupplementOnlineRechargeTest, TheVisualCardIsPrintedOrPushedOut)
{
    gShopWorkerQueueParameter.IsUseViewCard = true;
    QStringList printers;
    TReportOutput::SetOutput([&](TReport& aReport, const TReportJob& aJob) {
        if (!aReport.IsPrepared())
            aReport.PrepareReport();
        printers << aJob.printerName;
        return true;
    });
    windowServices().programFolder = [] {
        return QDir(QStringLiteral(KIV_RECEIVE_REPORT_DIR)).absoluteFilePath(u".."_s);
    };
    auto printer = std::make_shared<CountingVisualCard>();
    SetVisualCardPrinter(printer);
    auto r = road();
    enter(*r, {{u"101", 100}});
    const TSupplementOnlineRecharge::TDone done;
    r->PlatformSteps(false, 1, nullptr, true).ViewCard(done);
    r->PlatformSteps(false, 1, nullptr, false).ViewCard(done);
    SetVisualCardPrinter(nullptr);
    windowServices().programFolder = {};
    TReportOutput::SetOutput({});
    EXPECT_EQ(printers, QStringList{TAppInfo().ViewCardPrinter()});
    EXPECT_EQ(printer->ejects, 1);
}

} // namespace supplement_online_recharge_test

namespace supplement_online_recharge_test {

// The card types' timed items and the goods they may name, as the shared lists hold them.
struct TimedLists
{
    TClientDataSet items, goods;
    TimedLists()
    {
        for (const auto& [name, type, size] :
             std::initializer_list<std::tuple<const char16_t*, TFieldType, int>>{
                 {u"F_CARDTYPEID", ftString, 10},
                 {u"F_GOODSID", ftString, 30},
                 {u"F_GOODSNAME", ftString, 50},
                 {u"F_PRICE", ftCurrency, 0},
                 {u"F_AMOUNT", ftCurrency, 0},
                 {u"F_REMARK", ftString, 250},
                 {u"F_AUTOID", ftString, 20}})
            items.AddFieldDef(QString::fromUtf16(name), type, size);
        items.CreateDataSet();
        items.AppendRecord({OleVariant(u"02"_s), OleVariant(u"G1"_s), OleVariant(u"足疗"_s),
                            OleVariant(Currency(98)), OleVariant(Currency(5)), OleVariant(),
                            OleVariant(u"7"_s)});
        items.AppendRecord({OleVariant(u"01"_s), OleVariant(u"G2"_s), OleVariant(u"按摩"_s),
                            OleVariant(Currency(120)), OleVariant(Currency(3)), OleVariant(),
                            OleVariant(u"8"_s)});
        goods.AddFieldDef(u"F_ID"_s, ftString, 30);
        goods.AddFieldDef(u"F_NAME"_s, ftString, 50);
        goods.AddFieldDef(u"F_PRICE"_s, ftCurrency);
        goods.CreateDataSet();
        for (const auto& [id, name, price] :
             {std::tuple{u"G1", u"足疗", 98}, std::tuple{u"G2", u"按摩", 120},
              std::tuple{u"G3", u"修脚", 60}})
            goods.AppendRecord({OleVariant(QString::fromUtf16(id)),
                                OleVariant(QString::fromUtf16(name)), OleVariant(Currency(price))});
    }
};

// The goods and amounts of the timed items the platform got with the recharge.
QMap<QString, double> timedItemsSent(const QString& aBody)
{
    const QJsonObject o = QJsonDocument::fromJson(aBody.toUtf8()).object();
    const QJsonValue v = o.value(u"supplementByTimesDetail"_s);
    const QJsonArray rows =
        v.isString() ? QJsonDocument::fromJson(v.toString().toUtf8()).array() : v.toArray();
    QMap<QString, double> out;
    for (const QJsonValue& row : rows) {
        const QJsonObject r = row.toObject();
        for (auto it = r.begin(); it != r.end(); ++it)
            if (it.key().compare(u"F_GOODSID"_s, Qt::CaseInsensitive) == 0 ||
                it.key().compare(u"goodsId"_s, Qt::CaseInsensitive) == 0)
                for (auto a = r.begin(); a != r.end(); ++a)
                    if (a.key().compare(u"F_AMOUNT"_s, Qt::CaseInsensitive) == 0 ||
                        a.key().compare(u"amount"_s, Qt::CaseInsensitive) == 0)
                        out.insert(it.value().toString(), a.value().toVariant().toDouble());
    }
    return out;
}

// The chosen card type's timed items, with one the cashier added, go with the recharge in its
// one platform request; another type's items do not, nor an item added before any type was
// chosen: that one stays in the grid for a renewal (which chooses no type) and leaves it once
// a type is chosen.
TEST_F(SupplementOnlineRechargeTest, TheCardTypesTimedItemsGoWithTheOneRequest)
{
    TimedLists lists;
    auto r = road();
    r->LoadTimeItemLookups(&lists.items, &lists.goods);
    ASSERT_EQ(r->ExitCardNumber(u"VIP0001"_s, 1000, 1100), QString());
    EXPECT_EQ(r->AddTimeItem(u"G3"_s), QString());
    ASSERT_EQ(r->TimeItems().size(), 1) << "an item typed for a renewal vanished";
    EXPECT_EQ(r->TimeItems()[0].goodsID, u"G3"_s);
    ASSERT_EQ(r->ChooseCardType(u"02"_s), QString());
    ASSERT_EQ(r->TimeItems().size(), 1);
    EXPECT_EQ(r->TimeItems()[0].goodsID, u"G1"_s);
    EXPECT_EQ(r->AddTimeItem(u"G9"_s), u"您输入的消费项目不存在,请检查!"_s);
    ASSERT_EQ(r->AddTimeItem(u"G3"_s), QString());
    EXPECT_EQ(r->SetTimeItemAmount(1, u"0"_s), u"请确认您输入的数据大于0!"_s);
    ASSERT_EQ(r->SetTimeItemAmount(1, u"2"_s), QString());
    ASSERT_EQ(r->SetSellerWorker(0, u"101"_s), QString());
    r->SetSellerShare(0, u"100"_s);
    const TSupplementOnlineRecharge::TSaveOutcome o = r->Save({}, {});
    ASSERT_TRUE(o.saved) << o.message.toStdString();
    ASSERT_EQ(platform->paths, QStringList{u"supplement/offline-system/add"_s});
    EXPECT_TRUE(platform->signOk);
    const QMap<QString, double> sent = timedItemsSent(platform->bodies.value(0));
    EXPECT_EQ(sent, (QMap<QString, double>{{u"G1"_s, 5}, {u"G3"_s, 2}}))
        << platform->bodies.value(0).toStdString();
    EXPECT_EQ(r->TimeItemsSmsDetail(), u"[足疗]充值5次剩余5次[修脚]充值2次剩余2次"_s);
}

// The timed items' goods are picked in the grid's own goods cell: its drop-down lists the
// goods with their prices; a pick makes a row of the chosen card type at the goods' price, a
// new row left without goods goes away, a number that names no goods is refused.
TEST_F(SupplementOnlineRechargeTest, TimedItemGoodsArePickedInTheGridsDropDown)
{
    RecordingMessageBox boxes;
    TimedLists lists;
    auto r = road();
    r->LoadTimeItemLookups(&lists.items, &lists.goods);
    TSupplementEdiTOnlineForm w(std::move(r), nullptr);
    w.AfterSteps = TSupplementOnlineRecharge::TAfterSteps{};
    w.SetAutoID(QString());
    w.SetClientID(u"VIP0001"_s);
    w.resize(1366, 768);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.Road().ChooseCardType(u"02"_s), QString());
    w.ShowRecharge();
    w.pgcMain->setCurrentIndex(1);
    ASSERT_EQ(w.cxgrdSuppleEdit->rowCount(), 1);

    w.btnTimeItemInsertClick();
    QComboBox* box = supplement_test_kit::timeGoodsBox(*w.cxgrdSuppleEdit);
    ASSERT_NE(box, nullptr) << "a new row opens its goods drop-down";
    EXPECT_EQ(w.cxgrdSuppleEdit->rowCount(), 2);
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(2), u"G3  修脚  60"_s);
    box->showPopup();
    QApplication::processEvents();
    supplement_test_kit::saveScreenshotWithList(w, *box, u"SupplementEdiTOnlineForm-goods"_s);
    box->hidePopup();
    supplement_test_kit::pickTimeGoods(*box, 2);
    QApplication::processEvents();
    auto rows = w.Road().TimeItems();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].goodsID, u"G3"_s);
    EXPECT_EQ(rows[1].price, Currency(60));
    EXPECT_EQ(rows[1].amount, Currency(1));
    EXPECT_EQ(w.cxgrdSuppleEdit->rowCount(), 2);
    EXPECT_EQ(w.cxgrdSuppleEdit->item(1, 1)->text(), u"修脚"_s);

    // Another goods in an item's own cell changes that item.
    w.cxgrdSuppleEdit->setFocus();
    w.cxgrdSuppleEdit->setCurrentCell(1, 0);
    w.cxgrdSuppleEdit->edit(w.cxgrdSuppleEdit->model()->index(1, 0));
    box = supplement_test_kit::timeGoodsBox(*w.cxgrdSuppleEdit);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentData().toString(), u"G3"_s) << "the cell's goods is shown chosen";
    supplement_test_kit::pickTimeGoods(*box, 1);
    QApplication::processEvents();
    rows = w.Road().TimeItems();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].goodsID, u"G2"_s);
    EXPECT_EQ(rows[1].price, Currency(120));

    // A new row left empty is no item; a number of no goods is refused and adds nothing.
    w.btnTimeItemInsertClick();
    box = supplement_test_kit::timeGoodsBox(*w.cxgrdSuppleEdit);
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(w.cxgrdSuppleEdit->rowCount(), 2);
    w.btnTimeItemInsertClick();
    box = supplement_test_kit::timeGoodsBox(*w.cxgrdSuppleEdit);
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(-1);
    box->setEditText(u"G9"_s);
    QTest::keyClick(box, Qt::Key_Return);
    // The grid takes an Enter after the key, and shows its rows again after that.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(boxes.lastText(), u"您输入的消费项目不存在,请检查!"_s);
    EXPECT_EQ(w.Road().TimeItems().size(), 2);
    EXPECT_EQ(w.cxgrdSuppleEdit->rowCount(), 2);
}

// The refund of card cash carries no card type, so no timed items: a type chosen before the
// member was found is dropped with its items, and the window shows only the refund's fields.
TEST_F(SupplementOnlineRechargeTest, TheRefundRunsWithoutTimedItems)
{
    RecordingMessageBox boxes;
    TimedLists lists;
    auto r = road();
    r->LoadTimeItemLookups(&lists.items, &lists.goods);
    TSupplementEdiTOnlineForm w(std::move(r), nullptr);
    w.SetAutoID(QString());
    w.Road().ChooseCardType(u"02"_s);
    ASSERT_EQ(w.Road().TimeItems().size(), 1);
    w.SetSupplementType(TSTDiscount);
    w.SetClientID(u"VIP0001"_s);
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.Road().CardTypeID().isEmpty());
    EXPECT_TRUE(w.Road().TimeItems().isEmpty());
    EXPECT_EQ(w.cxgrdSuppleEdit->rowCount(), 0);
    EXPECT_FALSE(w.pgcMain->isTabVisible(1));
    EXPECT_EQ(w.dbeMoney->text(), u"-300"_s);
    // Only the amounts and the way the cash goes back: a small window.
    EXPECT_FALSE(w.edtRebates[0]->isVisible());
    EXPECT_FALSE(w.dbcbSupplementType->isVisible());
    EXPECT_TRUE(w.dbcbType->isVisible());
    EXPECT_EQ(w.lblDateCaption->text(), u"返现时间"_s);
    EXPECT_LE(w.height(), 360);
}

// The guest pays the online recharge by his pay code through the pay service: the split is
// then closed and the window cannot be left unsaved; the platform's recharge carries the
// order, and after it the order is tied to the recharge's number once, the member browser
// reads the member again and the door program starts.
TEST_F(SupplementOnlineRechargeTest, TheOnlineWindowTakesThePayCodeAndTiesTheOrder)
{
    FakeTorvixPlatform torvix;
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = torvix.base();
    SetTorvixToken({});
    SetTorvixLogin(torvix.login());
    FakeKivPayService service(u"终端密钥"_s);
    RecordingMessageBox boxes;
    QStringList doors, refreshed;
    const auto starter = TSupplementOnlineRecharge::ProgramStarter();
    TSupplementOnlineRecharge::ProgramStarter() = [&](const QString& aProgram) {
        doors << aProgram;
        return true;
    };
    QTemporaryDir folder;
    QFile door(folder.filePath(u"OpenDoor"_s));
    ASSERT_TRUE(door.open(QIODevice::WriteOnly));
    door.close();
    door.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    windowServices().programFolder = [&folder] { return folder.path(); };
    const auto saved = memberGateway().MemberSaved;
    memberGateway().MemberSaved = [&](const QString& aID) { refreshed << aID; };

    TSupplementEdiTOnlineForm w(road(), nullptr);
    w.SetScanPay(std::make_unique<TSupplementScanPay>(
        std::make_unique<TKivPayRule>(u"T001"_s, u"终端密钥"_s, service.base())));
    w.SetAutoID(QString());
    w.SetClientID(u"VIP0001"_s);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(w.Road().HasMember());
    EXPECT_FALSE(w.btnScanPay->isHidden());
    TimedLists lists;
    w.Road().LoadTimeItemLookups(&lists.items, &lists.goods);
    ASSERT_EQ(w.Road().ChooseCardType(u"02"_s), QString());
    w.Road().AddTimeItem(u"G3"_s);
    w.ShowRecharge();
    w.pgcMain->setCurrentIndex(1);
    EXPECT_EQ(w.cxgrdSuppleEdit->rowCount(), 2);
    EXPECT_EQ(w.lblTimeItemsTotal->text(), u"合计:2    价格合计:158.00    数量合计:6"_s);
    saveScreenshot(w, u"SupplementEdiTOnlineForm-items"_s);
    w.pgcMain->setCurrentIndex(0);
    ASSERT_EQ(w.Road().SetSellerWorker(0, u"101"_s), QString());
    w.Road().SetSellerShare(0, u"100"_s);

    service.next = u"paid"_s;
    w.ScanToPay(u"134500000002"_s);
    const QString pay = w.Road().PayOrderID();
    ASSERT_FALSE(pay.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_FALSE(w.dbeMoney->isEnabled());
    EXPECT_EQ(w.Road().Supplement().FieldByName(u"F_TYPE"_s)->AsString(), u"微信支付"_s);
    saveScreenshot(w, u"SupplementEdiTOnlineForm-scanpay"_s);
    w.btnPaymentClick();
    EXPECT_EQ(boxes.lastText(), u"客人已经支付成功，必须保存数据!"_s);
    w.bbtnReturn->click();
    EXPECT_TRUE(w.isVisible());

    TSupplementOnlineRecharge::TAfterSteps steps = w.Road().PlatformSteps(false, 1, nullptr);
    steps.Sms = {};
    w.AfterSteps = steps;
    w.cbAutoPrint->setChecked(false);
    boxes.answerNext(IDYES);
    w.bbtnSaveClick();
    EXPECT_FALSE(w.isVisible()) << boxes.lastText().toStdString();
    ASSERT_EQ(platform->paths, QStringList{u"supplement/offline-system/add"_s});
    EXPECT_TRUE(platform->bodies.value(0).contains(pay));
    EXPECT_EQ(timedItemsSent(platform->bodies.value(0)).size(), 2);
    const QString number = w.Road().Supplement().FieldByName(u"F_ID"_s)->AsString();
    EXPECT_FALSE(number.isEmpty() || number.startsWith(u'-')) << number.toStdString();
    QSqlQuery q = server.server().store().exec(
        u"SELECT F_SUPPLENTID FROM T_MICROPAY WHERE F_ID = ?"_s, {pay});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), number);
    EXPECT_EQ(refreshed, QStringList{u"VIP0001"_s});
    ASSERT_EQ(doors.size(), 1);
    EXPECT_TRUE(doors[0].endsWith(u"OpenDoor"_s));

    TSupplementOnlineRecharge::ProgramStarter() = starter;
    memberGateway().MemberSaved = saved;
    windowServices().programFolder = {};
    SetTorvixLogin({});
}

// A window opened for nobody finds the member by finger; one opened for a member starts no
// search, and closing the window ends it.
TEST_F(SupplementOnlineRechargeTest, AFingerFindsTheMemberOfAWindowOpenedForNobody)
{
    supplement_test_kit::FingerReader reader({{u"VIP0001"_s, u"tplA"_s}});
    FakeFingerPrintIdentifier*& engine = reader.engine;
    for (const QString& opened : {QString(), u"VIP0001"_s}) {
        engine = nullptr;
        TSupplementEdiTOnlineForm w(road(), nullptr);
        w.SetAutoID(QString());
        w.SetClientID(opened);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        if (!opened.isEmpty()) {
            EXPECT_EQ(engine, nullptr) << "a member handed over starts no search";
            continue;
        }
        ASSERT_NE(engine, nullptr);
        ASSERT_TRUE(engine->Running());
        engine->capture(u"tplA"_s);
        EXPECT_EQ(w.Road().Member().id, u"VIP0001"_s);
        w.bbtnReturn->click();
        EXPECT_TRUE(reader.ended) << "closing ends the search";
    }
}

} // namespace supplement_online_recharge_test

namespace supplement_online_recharge_test {

// The credit limit (right 159, shown with IsUseCredit), the recharge time (right 205) and the
// shop (right 23) open by their rights, and what the cashier sets goes with the recharge.
TEST_F(SupplementOnlineRechargeTest, CreditTimeAndShopFollowTheirRights)
{
    gSystemParameter.IsUseCredit = true;
    {
        TSupplementEdiTOnlineForm w(road(), nullptr);
        w.SetAutoID(QString());
        w.SetClientID(u"VIP0001"_s);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(w.dbeCreditMoney->isEnabled() && w.dbeCreditMoney->isVisible());
        ASSERT_TRUE(w.dbdtehDate->isEnabled());
        EXPECT_TRUE(w.dblkcbbShopId->isEnabled());
        ASSERT_EQ(w.Road().ChooseCardType(u"02"_s), QString());
        ASSERT_EQ(w.Road().SetSellerWorker(0, u"101"_s), QString());
        w.Road().SetSellerShare(0, u"100"_s);
        w.dbeCreditMoney->setText(u"800"_s);
        emit w.dbeCreditMoney->editingFinished();
        const QDateTime yesterday = Clock::currentDateTime().addDays(-1);
        w.dbdtehDate->setDateTime(yesterday);
        const TSupplementOnlineRecharge::TSaveOutcome o = w.Road().Save({}, {});
        ASSERT_TRUE(o.saved) << o.message.toStdString();
        const QJsonObject body =
            QJsonDocument::fromJson(platform->bodies.value(0).toUtf8()).object();
        EXPECT_EQ(body.value(u"creditMoney"_s).toDouble(), 800)
            << platform->bodies[0].toStdString();
        EXPECT_TRUE(body.value(u"dateTime"_s)
                        .toString()
                        .startsWith(yesterday.toUTC().date().toString(Qt::ISODate)))
            << platform->bodies[0].toStdString();
        w.IsPushOK = true;
    }
    // Without the rights, or without credit in use, the fields stay closed.
    for (const int right : {159, 205, 23}) {
        gPopedomValue = QString(400, u'6');
        gPopedomValue[right - 1] = u'0';
        TSupplementEdiTOnlineForm w(road(), nullptr);
        const QWidget* field = right == 159   ? static_cast<QWidget*>(w.dbeCreditMoney)
                               : right == 205 ? static_cast<QWidget*>(w.dbdtehDate)
                                              : static_cast<QWidget*>(w.dblkcbbShopId);
        EXPECT_FALSE(field->isEnabled()) << right;
    }
    gSystemParameter.IsUseCredit = false;
    TSupplementEdiTOnlineForm hidden(road(), nullptr);
    hidden.show();
    EXPECT_FALSE(hidden.dbeCreditMoney->isVisible());
}

} // namespace supplement_online_recharge_test

namespace supplement_online_recharge_test {

// "充值打印", "打印可视卡" and the copies are kept between runs of the station.
TEST_F(SupplementOnlineRechargeTest, ThePrintOptionsAreKeptBetweenRuns)
{
    gShopWorkerQueueParameter.IsUseViewCard = true;
    QTemporaryDir folder;
    windowServices().programFolder = [&folder] { return folder.path(); };
    {
        TSupplementEdiTOnlineForm w(road(), nullptr);
        w.KeepPrintOptions();
        EXPECT_TRUE(w.cbAutoPrint->isChecked()) << "printing is on at first";
        w.cbAutoPrint->setChecked(false);
        w.cbViewCard->setChecked(true);
        w.edtPrintPages->setText(u"3"_s);
        w.done(QDialog::Rejected);
    }
    TSupplementEdiTOnlineForm again(road(), nullptr);
    again.KeepPrintOptions();
    windowServices().programFolder = {};
    EXPECT_FALSE(again.cbAutoPrint->isChecked());
    EXPECT_TRUE(again.cbViewCard->isChecked());
    EXPECT_EQ(again.edtPrintPages->text(), u"3"_s);
    EXPECT_TRUE(QFile::exists(folder.filePath(u"GridIni/SupplementEdit.ini"_s)));
}

} // namespace supplement_online_recharge_test

namespace supplement_online_recharge_test {

// A card that holds only the member's number is made into his 19 lines from the platform's
// record once the cashier confirms the balance the platform keeps; declined, no member is
// taken; a number the platform does not know is refused.
TEST_F(SupplementOnlineRechargeTest, ACardOfTheNumberOnlyIsFilledFromThePlatform)
{
    auto card = std::make_shared<FakeICCardReader>();
    card->key = u"卡密钥"_s;
    SetICCardReader(card);
    struct Case
    {
        const char16_t* number;
        bool confirm;
        const char16_t* refusal;
        int asked;
        int lines;
    };
    for (const Case& c : {Case{u"VIP0001", true, u"", 1, 19}, Case{u"VIP0001", false, u"", 1, 0},
                          Case{u"NOBODY", true, u"会员不存在,请检查!", 0, 0}}) {
        const QString number = QString::fromUtf16(c.number);
        SCOPED_TRACE(number.toStdString() + (c.confirm ? " yes" : " no"));
        card->data = number;
        card->plain = number;
        auto r = road({}, 3, [](auto&, TSupplementOnlineRecharge::TSettings& s) {
            s.saveDataToICCard = 2;
            s.oldCardKey = u"卡密钥"_s;
        });
        QStringList asked;
        bool showReader = false;
        EXPECT_EQ(r->ReadMemberCard(
                      [&](const QString& aQuestion) {
                          asked << aQuestion;
                          return c.confirm;
                      },
                      showReader),
                  QString::fromUtf16(c.refusal));
        EXPECT_EQ(asked.size(), c.asked);
        if (!asked.isEmpty()) {
            EXPECT_TRUE(asked[0].startsWith(u"此卡号[VIP0001]在电脑中保存的余额为[300"_s))
                << asked[0].toStdString();
        }
        EXPECT_EQ(r->CardLines().size(), c.lines);
        if (c.lines == 19) {
            EXPECT_EQ(r->Supplement().FieldByName(u"F_CLIENTID"_s)->AsString(), number);
        }
    }
    SetICCardReader(nullptr);
}

} // namespace supplement_online_recharge_test

namespace supplement_online_recharge_test {

// With IsUseNongenericCard a member whose card serves one shop only is offered this shop's
// own card types that are not honoured everywhere; the next member gets the whole list.
TEST_F(SupplementOnlineRechargeTest, AOneShopCardIsOfferedItsShopsOwnCardTypes)
{
    QJsonObject own = memberJson(u"VIP0002"_s);
    own.insert(u"isNongenericCard"_s, 1);
    platform->member = QJsonArray{memberJson(u"VIP0001"_s), own};
    TOnlineCardType local = goldCard();
    local.id = u"03"_s;
    local.shopID = u"001"_s;
    local.general = false;
    TOnlineCardType elsewhere = local;
    elsewhere.id = u"04"_s;
    elsewhere.shopID = u"002"_s;
    auto r = road({}, 0,
                  [](auto&, TSupplementOnlineRecharge::TSettings& s) { s.nongenericCard = true; });
    const auto ids = [&r] {
        QStringList out;
        for (const TOnlineCardType& t : r->CardTypes())
            out << t.id;
        return out;
    };
    EXPECT_EQ(L::NongenericCardTypes({goldCard(), local, elsewhere}, u"001"_s).size(), 1);
    ASSERT_EQ(r->ExitCardNumber(u"VIP0002"_s, 1000, 1100), QString());
    EXPECT_TRUE(ids().isEmpty()) << "the fixture's types are all honoured everywhere";
    EXPECT_EQ(r->MemberCardTypeName(), u"银卡"_s) << "his own type is still named";
    ASSERT_EQ(r->ExitCardNumber(u"VIP0001"_s, 1000, 1100), QString());
    EXPECT_EQ(ids(), (QStringList{u"01"_s, u"02"_s}));
}

} // namespace supplement_online_recharge_test
