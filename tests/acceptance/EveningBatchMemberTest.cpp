#include "EveningDesk.h"

#include "FormRegistry.h"
#include "Members/BatchMemberSupplementFrm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningBatchMemberSteps {

class EveningBatchMember : public EveningDesk
{
};

} // namespace EveningBatchMemberSteps

using EveningBatchMemberSteps::EveningBatchMember;

// The manager makes out five silver cards from the menu's "会员批量新增": prefix 7, length 5,
// start 1, count 5, card type 02; after "保存(&S)" and Yes the five members are stored with
// their recharge of 1000 each and one balance-log row each, and the balances add up.
TEST_F(EveningBatchMember, AManagerMakesOutANumberedRunOfRechargedCards)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    ASSERT_TRUE(TFormRegistry::IsRegistered(u"TBatchMemberSupplemenTForm"_s));
    std::unique_ptr<QWidget> opened(
        TFormRegistry::Create(u"TBatchMemberSupplemenTForm"_s, nullptr));
    auto* w = qobject_cast<TBatchMemberSupplemenTForm*>(opened.get());
    ASSERT_NE(w, nullptr);
    w->resize(1366, 768);
    w->show();
    QTest::keyClicks(w->edtFirst, u"7"_s);
    QTest::keyClicks(w->edtDigit, u"5"_s);
    QTest::keyClicks(w->edtStart, u"1"_s);
    QTest::keyClicks(w->edtAmount, u"5"_s);
    w->dblcCardType->setCurrentIndex(w->dblcCardType->findData(u"02"_s));
    w->dblcCardTypeClick();
    boxes.answerNext(IDYES);
    QTest::mouseClick(button(*w, u"保存(&S)"_s), Qt::LeftButton);
    shot(*w, u"BatchMemberSupplementForm"_s);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID IN ('70001', '70002', '70003', "
                   u"'70004', '70005')"_s),
              u"5"_s)
        << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_ACTION = '批量新增充值' AND "
                   u"F_MEMBERID LIKE '7000%'"_s),
              u"5"_s);
    EXPECT_EQ(money(u"SELECT SUM(F_CANCOSTMONEY) FROM T_CLIENT WHERE F_ID LIKE '7000%'"_s),
              money(u"SELECT SUM(F_CURMONEY - F_OLDMONEY) FROM T_MONEYLOG WHERE "
                    u"F_MEMBERID LIKE '7000%'"_s));
    EXPECT_EQ(money(u"SELECT SUM(F_MONEY) FROM T_SUPPLEMENT WHERE F_CLIENTID LIKE '7000%'"_s),
              Currency(5000));
}
