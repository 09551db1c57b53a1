#include "EveningDesk.h"

#include "Kiv.Checkout.AfterCommit.h"
#include "MemberGateway.h"
#include "Members/CardTypeEditFrm.h"
#include "Members/ClientEdiTFrm.h"
#include "Members/PaymentFrm.h"
#include "Members/SupplementEditFrm.h"

#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace EveningFirstRechargeSteps {

class EveningFirstRecharge : public EveningDesk
{
protected:
    void TearDown() override
    {
        TCheckoutAfterCommit::WaitForDone();
        EveningDesk::TearDown();
    }

    // The recharge window as the cashier uses it: the card number typed key by key and Enter
    // (when given), the card type chosen (when given), aAmount typed as paid and as credited
    // (when given; else the card type's price),
    // all of it in cash, saved. The window is closed if the save left it open.
    void recharge(QWidget& aWindow, const QString& aTypedCard, const QString& aCardType,
                  const QString& aAmount, const QString& aShot)
    {
        auto* w = qobject_cast<TSupplementEdiTForm*>(&aWindow);
        ASSERT_NE(w, nullptr);
        struct Leave
        {
            TSupplementEdiTForm* w;
            ~Leave()
            {
                QTimer::singleShot(0, w, [w = w] {
                    if (w->isVisible()) {
                        w->IsPushOK = true;
                        w->done(QDialog::Rejected);
                    }
                });
            }
        } leave{w};
        if (!aTypedCard.isEmpty()) {
            w->dbeID->setFocus();
            QTest::keyClicks(w->dbeID, aTypedCard);
            QTest::keyClick(w->dbeID, Qt::Key_Return);
        }
        ASSERT_TRUE(waitFor([w] { return w->LocalRoad().HasMember(); }))
            << boxes.lastText().toStdString();
        if (!aCardType.isEmpty()) {
            const int index = w->dblcCardType->findData(aCardType);
            ASSERT_GE(index, 0) << aCardType.toStdString();
            w->dblcCardType->setCurrentIndex(index);
            w->dblcCardTypeClick();
            ASSERT_FALSE(boxes.lastText().contains(u"折扣不同"_s))
                << boxes.lastText().toStdString();
        }
        for (QLineEdit* box : {w->dbeMoney, w->dbeCanCostMoney}) {
            if (aAmount.isEmpty())
                break;
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, aAmount);
            emit box->editingFinished();
        }
        shot(*w, aShot);
        answer({u"edtCash"_s, aShot + u"-pay"_s, [](QWidget& aPay) {
                    auto* pay = qobject_cast<TPaymentForm*>(&aPay);
                    ASSERT_NE(pay, nullptr);
                    pay->edtCash->setText(pay->SupplementMoney.toString());
                    pay->btnOKClick();
                }});
        QTimer::singleShot(0, w, [w] {
            w->btnPaymentClick();
            w->bbtnSaveClick();
        });
    }
    // The member's stored card type and balance, and how many balance-log rows his recharges
    // wrote: "02:500.00:1".
    QString stored(const QString& aMember)
    {
        return text(u"SELECT F_CARDTYPEID FROM T_CLIENT WHERE F_ID = ?"_s, {aMember}) + u':' +
               money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {aMember})
                   .toString(2) +
               u':' +
               QString::number(column(u"SELECT l.F_ID FROM T_MONEYLOG l JOIN T_SUPPLEMENT s ON "
                                      u"s.F_ID = l.F_KEYID WHERE s.F_CLIENTID = ?"_s,
                                      {aMember})
                                   .size());
    }
};

} // namespace EveningFirstRechargeSteps

using EveningFirstRechargeSteps::EveningFirstRecharge;

// A guest joins and takes a silver card at once: the member editor stores him (he has no card
// type yet), "保存/充值(&B)" opens his first recharge, 银卡 is chosen without a word about his
// rebates (the shop does not allow a recharge on another card type's rebates, but a member
// with no card type has none to differ from), 500 is paid in cash. He is stored on 银卡 with
// 500 and one balance-log row.
TEST_F(EveningFirstRecharge, ANewMembersFirstRechargeTakesTheSilverCard)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    ASSERT_FALSE(gSystemParameter.IsSupplementForDifferCardType);
    const QString member = u"C0000006"_s;
    answer({u"ClientEdiTForm"_s, u"90-ClientEdiTForm-first"_s, [&](QWidget& aWindow) {
                auto* form = qobject_cast<TClientEdiTForm*>(&aWindow);
                ASSERT_NE(form, nullptr);
                QTest::keyClicks(form->edtID, member);
                form->edtName->setFocus();
                form->edtName->setText(u"银卡客人"_s);
                form->edtMoveTel->setText(u"13912345670"_s);
                answer({u"dbeID"_s, u"91-SupplementEditForm-first"_s, [this](QWidget& aDialog) {
                            recharge(aDialog, QString(), u"02"_s, u"500"_s,
                                     u"91-SupplementEditForm-first"_s);
                        }});
                QTest::mouseClick(form->bbtnSaveAndSupplement, Qt::LeftButton);
                form->close();
            }});
    memberGateway().EditClient(nullptr, QString());
    EXPECT_TRUE(answered()) << boxes.lastText().toStdString();
    EXPECT_EQ(stored(member).toStdString(), "02:500.00:1") << boxes.lastText().toStdString();
}

// The demo's cashier recharges a card whose number he types: the front desk's rights let him
// (a typed number of his own shop), the price of the member's card type is what he takes (the
// amounts are not his to change), and the recharge is stored with its balance-log row.
TEST_F(EveningFirstRecharge, TheCashierRechargesATypedCard)
{
    ASSERT_TRUE(logInAs(u"cashier"_s, u"cash-Pa55"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(gUserName, u"cashier"_s);
    // A member of the cashier's own shop on a card type that sells for money.
    const QString member = text(u"SELECT MIN(F_ID) FROM T_CLIENT WHERE F_SHOPID = '001' AND "
                                u"F_STATE = '正常' AND F_CARDTYPEID IN ('02', '03')"_s);
    ASSERT_FALSE(member.isEmpty());
    const QString type = text(u"SELECT F_CARDTYPEID FROM T_CLIENT WHERE F_ID = ?"_s, {member});
    const Currency price = money(u"SELECT F_PRICE FROM T_CARDTYPE WHERE F_ID = ?"_s, {type});
    const Currency before =
        money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member});
    const int logs =
        column(u"SELECT l.F_ID FROM T_MONEYLOG l JOIN T_SUPPLEMENT s ON s.F_ID = l.F_KEYID "
               u"WHERE s.F_CLIENTID = ?"_s,
               {member})
            .size();
    answer({u"dbeID"_s, u"92-SupplementEditForm-cashier"_s, [&](QWidget& aDialog) {
                recharge(aDialog, member, type, QString(), u"92-SupplementEditForm-cashier"_s);
            }});
    memberGateway().Recharge(nullptr, QString());
    EXPECT_TRUE(answered()) << boxes.lastText().toStdString();
    for (const auto& b : boxes.shown())
        EXPECT_FALSE(b.text.contains(u"权限"_s)) << b.text.toStdString();
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member}),
              before + price)
        << boxes.lastText().toStdString();
    EXPECT_EQ(column(u"SELECT l.F_ID FROM T_MONEYLOG l JOIN T_SUPPLEMENT s ON s.F_ID = l.F_KEYID "
                     u"WHERE s.F_CLIENTID = ?"_s,
                     {member})
                  .size(),
              logs + 1);
}

// The manager sets a least recharge on a new card type in its editor ("最低充值" 300 with
// "是否启用最低充值", amounts changeable at a recharge); a guest who joins is refused a first
// recharge of 200 on it with the card type's words and nothing is stored; 500 is stored with
// its balance-log row.
TEST_F(EveningFirstRecharge, ACardTypesLeastRechargeSetInItsEditorHoldsAtTheDesk)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    {
        TCardTypeEdiTForm types;
        types.SetID(QString());
        types.resize(1366, 768);
        types.show();
        QTest::keyClicks(types.edtID, u"L3"_s);
        types.edtName->setText(u"三百起充卡"_s); // typed through the input method
        for (QLineEdit* box : {types.edtPrice, types.edtCanCostMoney}) {
            box->clear();
            QTest::keyClicks(box, u"300"_s);
            emit box->editingFinished();
        }
        types.edtLeastMoney->clear();
        QTest::keyClicks(types.edtLeastMoney, u"300"_s);
        types.chkIsLeastMoney->setChecked(true);
        types.chkCanChangeMoney->setChecked(true);
        shot(types, u"93-CardTypeEdiTForm-least"_s);
        QTest::mouseClick(types.bbtnSave, Qt::LeftButton);
        ASSERT_TRUE(types.edtID->text().isEmpty()) << boxes.lastText().toStdString();
    }
    EXPECT_EQ(text(u"SELECT F_ISLEASTMONEY || ':' || F_CANCHANGEMONEY FROM T_CARDTYPE WHERE "
                   u"F_ID = 'L3'"_s),
              u"1:1"_s);
    EXPECT_EQ(money(u"SELECT F_LEASTMONEY FROM T_CARDTYPE WHERE F_ID = 'L3'"_s), Currency(300));

    const QString member = u"C0000007"_s;
    boxes.clear();
    answer({u"ClientEdiTForm"_s, u"94-ClientEdiTForm-least"_s, [&](QWidget& aWindow) {
                auto* form = qobject_cast<TClientEdiTForm*>(&aWindow);
                ASSERT_NE(form, nullptr);
                QTest::keyClicks(form->edtID, member);
                form->edtName->setFocus();
                form->edtName->setText(u"起充客人"_s);
                form->edtMoveTel->setText(u"13912345671"_s);
                answer({u"dbeID"_s, u"95-SupplementEditForm-under"_s, [this](QWidget& aDialog) {
                            recharge(aDialog, QString(), u"L3"_s, u"200"_s,
                                     u"95-SupplementEditForm-under"_s);
                        }});
                QTest::mouseClick(form->bbtnSaveAndSupplement, Qt::LeftButton);
                form->close();
            }});
    memberGateway().EditClient(nullptr, QString());
    EXPECT_TRUE(answered()) << boxes.lastText().toStdString();
    bool told = false;
    for (const auto& b : boxes.shown())
        told = told || b.text.contains(u"本卡型不允许充值金额小于最低充值额300"_s);
    EXPECT_TRUE(told) << boxes.lastText().toStdString();
    EXPECT_EQ(stored(member).mid(stored(member).indexOf(u':')).toStdString(), ":0.00:0");

    boxes.clear();
    answer({u"dbeID"_s, u"96-SupplementEditForm-over"_s, [&](QWidget& aDialog) {
                recharge(aDialog, member, u"L3"_s, u"500"_s, u"96-SupplementEditForm-over"_s);
            }});
    memberGateway().Recharge(nullptr, QString());
    EXPECT_TRUE(answered()) << boxes.lastText().toStdString();
    EXPECT_EQ(stored(member).toStdString(), "L3:500.00:1") << boxes.lastText().toStdString();
}
