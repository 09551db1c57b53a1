/*
 * Runs two member jobs in sequence on the same member: the monthly SMS charge, then the rebuilding
 * of verification words. The second depends on the first, because the word is built from the
 * balance the charge left. Fee settings live in a global parameter record, which the fixture puts
 * back to zero.
 */
#include "EveningDesk.h"

#include "FormRegistry.h"
#include "Members/CompelVerificationFrm.h"
#include "Members/SMSMonthFeeFrm.h"

#include "KivSystem.h"
#include "ParameterRecord.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningSmsMonthFeeSteps {

class EveningSmsMonthFee : public EveningDesk
{
protected:
    QVariant moneyValue(Currency c) { return server->server().store().driver().moneyValue(c); }
    // The parameter record outlives the test, so a fee left in it would carry over into tests run
    // later in the same process.
    void TearDown() override
    {
        gShopWorkerQueueParameter.SMSMonthFee = 0;
        gShopWorkerQueueParameter.SMSMonthFeeLimitMoney = 0;
        EveningDesk::TearDown();
    }
};

} // namespace EveningSmsMonthFeeSteps

using EveningSmsMonthFeeSteps::EveningSmsMonthFee;

// The manager charges the month's SMS fee of 2 in "会员短信月费管理": the member on the fee
// with 100 on his card keeps 98 and one log row "短信月费"; a second press charges nothing.
// Then "会员余额校验更新" writes every member's verification word afresh and they all check.
TEST_F(EveningSmsMonthFee, TheMonthFeeIsChargedOnceAndTheWordsAreRebuilt)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const QString member = u"A0000001"_s;
    // Takes every member off the fee first, so that the one switched on next is the only one
    // flagged.
    exec(u"UPDATE T_CLIENT SET F_ISSMSMONTHFEE = 0"_s);
    // The word is cleared along with the balance, since one built for an earlier balance would not
    // match 100.
    exec(u"UPDATE T_CLIENT SET F_ISSMSMONTHFEE = 1, F_SHOPID = '001', F_CANCOSTMONEY = ?, "
         u"F_VerificationWord = NULL WHERE F_ID = ?"_s,
         {moneyValue(Currency(100)), member});
    // With a fee of 2, the balance of 100 must come out as 98.
    gShopWorkerQueueParameter.SMSMonthFee = 2;
    gShopWorkerQueueParameter.SMSMonthFeeLimitMoney = 10;

    ASSERT_TRUE(TFormRegistry::IsRegistered(u"TSMSMonthFeeBrowseForm"_s));
    std::unique_ptr<QWidget> opened(TFormRegistry::Create(u"TSMSMonthFeeBrowseForm"_s, nullptr));
    auto* fees = qobject_cast<TSMSMonthFeeBrowseForm*>(opened.get());
    ASSERT_NE(fees, nullptr);
    fees->resize(1366, 768);
    fees->show();
    QTest::qWait(20);
    QTest::mouseClick(fees->btnDeductFee, Qt::LeftButton);
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member}),
              Currency(98))
        << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = ? AND F_ACTION = "
                   u"'短信月费'"_s,
                   {member}),
              u"1"_s);
    shot(*fees, u"90-SMSMonthFeeBrowseForm"_s);
    QTest::mouseClick(fees->btnDeductFee, Qt::LeftButton);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_SMSMONTHFEE WHERE F_CLIENTID = ?"_s, {member}), u"1"_s);
    opened.reset();

    exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '1' WHERE F_ID = "
         u"'IsCompelVerificationClinetCanMoney'"_s);
    // With every word emptied, a word found afterwards can only come from the update.
    exec(u"UPDATE T_CLIENT SET F_VerificationWord = NULL"_s);
    std::unique_ptr<QWidget> words(
        TFormRegistry::Create(u"TCompelVerificationClinetCanMoneySetForm"_s, nullptr));
    auto* update = qobject_cast<TCompelVerificationClinetCanMoneySetForm*>(words.get());
    ASSERT_NE(update, nullptr);
    update->resize(1366, 768);
    update->show();
    QTest::mouseClick(update->btnProcessAll, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), u"所有会员更新完成!"_s);
    shot(*update, u"91-CompelVerificationClinetCanMoneySetForm"_s);
    const QString key = server->server().store().settings().stationKey;
    // The expected word is computed here from the member id, the balance as the text 98 and the
    // station key, so a word built from the old 100 would fail.
    EXPECT_EQ(text(u"SELECT F_VerificationWord FROM T_CLIENT WHERE F_ID = ?"_s, {member}),
              TKivSystem::BuildVerificationWord(member, u"98"_s, key));
}
