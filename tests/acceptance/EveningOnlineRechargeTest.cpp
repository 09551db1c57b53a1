#include "EveningDesk.h"

#include "../online/FakeTorvixPlatform.h"
#include "../rules/FakeSupplementPlatform.h"
#include "MainCommandDispatcher.h"
#include "MemberGateway.h"
#include "Members/ClientBrowseFrm.h"
#include "Members/PaymentFrm.h"
#include "Members/SupplementEdiTOnlineFrm.h"
#include "WeChatPushMessages.h"

#include "KivHttp.h"
#include "ParameterRecord.h"
#include "TorvixBase.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace EveningOnlineRechargeSteps {

class EveningOnlineRecharge : public EveningDesk
{
protected:
    void TearDown() override
    {
        TReportOutput::SetOutput({});
        TSupplementLogicOnline::SetPlatform(nullptr);
        SetTorvixLogin({});
        SetTorvixToken({});
        EveningDesk::TearDown();
    }
};

// Closes the recharge window once the step's answer is done, whatever failed in it.
struct LeaveWindow
{
    TSupplementEdiTOnlineForm* w;
    ~LeaveWindow()
    {
        QTimer::singleShot(0, w, [w = w] {
            if (w->isVisible()) {
                w->IsPushOK = true;
                w->done(QDialog::Rejected);
            }
        });
    }
};

} // namespace EveningOnlineRechargeSteps

using EveningOnlineRechargeSteps::EveningOnlineRecharge;
using EveningOnlineRechargeSteps::LeaveWindow;

// With members on the online platform, the desk recharges a member card: the recharge window
// opened from the main menu, the guest's number typed, a card type chosen, two sellers sharing
// the sale 60/40, the amount split between cash and bank card, saved: the platform gets one
// signed recharge and the receipt prints the amount and the balance after it. Then the refund
// of his card cash shows its amounts and sends nothing.
TEST_F(EveningOnlineRecharge, TheDeskRechargesAMemberOnThePlatform)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    FakeTorvixPlatform members;
    const QJsonObject member{
        {u"id"_s, u"A0000012"_s}, {u"name"_s, u"王五"_s},     {u"state"_s, u"正常"_s},
        {u"shopId"_s, u"001"_s},  {u"canCostMoney"_s, 300},   {u"money"_s, 300},
        {u"rebate"_s, 100},       {u"goodsRebate"_s, 100},    {u"serveRebate"_s, 100},
        {u"goodsRebate1"_s, 100}, {u"serveRebate1"_s, 100},   {u"serveRebate2"_s, 100},
        {u"serveRebate3"_s, 100}, {u"kivuserid"_s, u"U-12"_s}};
    members.addMember(member);
    // The member hears of his recharge through the WeChat relay.
    QStringList pushed;
    TWeChatPushGateway::SetSender([&pushed](const QString& aJson) {
        pushed << aJson;
        return [] { return true; };
    });
    members.answer("client/memberByTime/clientId/A0000012", 200, "[]");
    members.answer("client/visitCount/clientId/A0000012", 200, R"([{"count":3,"sumConsume":420}])");
    members.answer("client/supplementCount/clientId/A0000012", 200, R"([{"count":1,"money":500}])");
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    // The member takes the card type's rebates with the recharge.
    gSystemParameter.IsSupplementForDifferCardType = true;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = members.base();
    SetTorvixToken({});
    SetTorvixLogin(members.login());
    auto platform = std::make_shared<fake_supplement_platform::FakeSupplementPlatform>();
    platform->member = QJsonArray{member};
    TSupplementLogicOnline::SetPlatform(platform);
    TSupplementLogicOnline::SetKeys(fake_supplement_platform::kKeys);
    QStringList printed;
    TReportOutput::SetOutput([&printed](TReport& aReport, const TReportJob&) {
        if (!aReport.IsPrepared())
            aReport.PrepareReport();
        printed << reportLines(aReport);
        return true;
    });
    QStringList workers;
    for (CdsDSSM->cdsWorker->First(); !CdsDSSM->cdsWorker->Eof() && workers.size() < 2;
         CdsDSSM->cdsWorker->Next())
        workers << CdsDSSM->cdsWorker->FieldByName(u"F_ID")->AsString();
    ASSERT_EQ(workers.size(), 2);

    QString paid;
    answer({u"dbeID"_s, u"60-SupplementEdiTOnlineForm"_s, [&](QWidget& aWindow) {
                auto* w = qobject_cast<TSupplementEdiTOnlineForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                // Whatever fails below, the window does not stay open for a cashier who is
                // not there.
                const LeaveWindow leave{w};
                // Opened from the menu for nobody: the cashier types the guest's number.
                w->dbeID->setFocus();
                QTest::keyClicks(w->dbeID, u"A0000012"_s);
                w->dbeIDExit();
                ASSERT_TRUE(waitFor([w] { return w->Road().HasMember(); }))
                    << w->dbeID->text().toStdString() << boxes.lastText().toStdString();
                EXPECT_EQ(w->lblName->text(), u"王五"_s);
                // A stored-value type that credits at least what is paid.
                QString type;
                for (const TOnlineCardType& t : w->Road().CardTypes())
                    if (type.isEmpty() && !t.isTime && t.price > Currency() &&
                        t.canCostMoney >= t.price)
                        type = t.id;
                ASSERT_FALSE(type.isEmpty());
                w->dblcCardType->setCurrentIndex(w->dblcCardType->findData(type));
                w->dblcCardTypeClick();
                if (w->Road().Money().isZero()) {
                    w->dbeMoney->setText(u"500"_s);
                    w->dbeMoneyExit();
                }
                paid = w->Road().Money().toString(2);
                w->dbeWokerID[0]->setText(workers[0]);
                w->dbeWorkerIDExit(0);
                w->dbeFactor[0]->setText(u"60"_s);
                w->dbeFactorExit(0);
                w->dbeWokerID[1]->setText(workers[1]);
                w->dbeWorkerIDExit(1);
                shot(*w, u"60-SupplementEdiTOnlineForm"_s);
                answer({u"edtCash"_s, u"61-PaymentForm"_s, [](QWidget& aDialog) {
                            auto* pay = qobject_cast<TPaymentForm*>(&aDialog);
                            ASSERT_NE(pay, nullptr);
                            const Currency half = pay->SupplementMoney / 2;
                            pay->edtCash->setText(half.toString());
                            pay->edtBank->setText((pay->SupplementMoney - half).toString());
                            pay->btnOKClick();
                        }});
                // The split dialog comes up modally once this answer is done.
                QTimer::singleShot(0, w, [w] {
                    w->btnPaymentClick();
                    EXPECT_FALSE(w->edtMorePay->text().isEmpty());
                    w->bbtnSaveClick();
                });
            }});
    // "充值续卡" of the main menu.
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"mmiSupplementAddClick"_s, u"充值续卡"_s);
    EXPECT_TRUE(answered());
    ASSERT_EQ(platform->paths, QStringList{u"supplement/offline-system/add"_s})
        << boxes.lastText().toStdString();
    EXPECT_TRUE(platform->signOk);
    EXPECT_TRUE(platform->bodies.value(0).contains(u"\"clientId\":\"A0000012\""_s));
    const QString lines = printed.join(u'\n');
    EXPECT_TRUE(lines.contains(u"充值金额: "_s + paid)) << lines.toStdString();
    EXPECT_TRUE(lines.contains(u"卡号: A0000012"_s)) << lines.toStdString();
    EXPECT_TRUE(TWeChatPushGateway::WaitForIdle(5000));
    TWeChatPushGateway::SetSender({});
    ASSERT_EQ(pushed.size(), 1);
    EXPECT_TRUE(pushed[0].contains(u"\"type\":\"member.recharge\""_s)) << pushed[0].toStdString();
    EXPECT_TRUE(pushed[0].contains(u"\"account\":\"A0000012\""_s)) << pushed[0].toStdString();

    // The refund of his card cash from the member browser: the amounts shown from his balance
    // and rebate, and nothing sent, since the platform keeps no refund of card cash.
    answer({u"dbeID"_s, u"62-SupplementEdiTOnlineForm-refund"_s, [&](QWidget& aWindow) {
                auto* w = qobject_cast<TSupplementEdiTOnlineForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                const LeaveWindow leave{w};
                ASSERT_TRUE(waitFor([w] { return w->Road().HasMember(); }))
                    << boxes.lastText().toStdString();
                EXPECT_EQ(w->windowTitle(), u"退卡返现"_s);
                EXPECT_EQ(w->dbeCanCostMoney->text(), u"-300"_s);
                EXPECT_EQ(w->dbeMoney->text(), u"-300"_s);
                shot(*w, u"62-SupplementEdiTOnlineForm-refund"_s);
                boxes.answerNext(IDYES);
                w->bbtnSaveClick();
            }});
    TClientBrowseForm::RefundWindow()(nullptr, u"A0000012"_s, true);
    EXPECT_TRUE(answered());
    EXPECT_EQ(boxes.lastText(), u"在线会员服务不支持退卡返现,未保存任何数据,请在会员平台办理。"_s);
    EXPECT_EQ(platform->paths.size(), 1) << "the refund sends nothing";
}
