#include "EveningDesk.h"

#include "MemberGateway.h"
#include "Members/ClientEdiTFrm.h"
#include "Members/PaymentFrm.h"
#include "Members/SupplementEditFrm.h"

#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QComboBox>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace EveningMemberEditSteps {

class EveningMemberEdit : public EveningDesk
{
};

} // namespace EveningMemberEditSteps

using EveningMemberEditSteps::EveningMemberEdit;

// A guest joins: "新增会员" opens the member editor empty with the focus in the card number
// box; the cashier types a stock card's number, the name and the mobile number and saves;
// the member is stored with his running number and the editor waits for the next one. The
// manager then opens him from the browser's road, adds a remark and saves it.
TEST_F(EveningMemberEdit, ANewMemberIsRegisteredAndEditedAtTheDesk)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    ASSERT_TRUE(memberGateway().EditClient);
    answer({u"ClientEdiTForm"_s, u"60-ClientEdiTForm-new"_s, [](QWidget& aWindow) {
                auto* form = qobject_cast<TClientEdiTForm*>(&aWindow);
                ASSERT_NE(form, nullptr);
                EXPECT_EQ(QApplication::focusWidget(), form->edtID);
                QTest::keyClicks(form->edtID, u"C0000004"_s);
                form->edtName->setFocus();
                form->edtName->setText(u"新客人"_s);
                form->edtMoveTel->setText(u"13912345678"_s);
                QTest::mouseClick(form->bbtnSave, Qt::LeftButton);
                EXPECT_TRUE(form->edtID->text().isEmpty());
                form->close();
            }});
    memberGateway().EditClient(nullptr, QString());
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_NAME || ':' || F_MOVETEL || ':' || F_STATE FROM T_CLIENT WHERE "
                   u"F_ID = 'C0000004'"_s),
              u"新客人:13912345678:正常"_s);
    EXPECT_NE(text(u"SELECT F_AUTOID FROM T_CLIENT WHERE F_ID = 'C0000004'"_s), u"0"_s);

    answer({u"ClientEdiTForm"_s, u"61-ClientEdiTForm-edit"_s, [](QWidget& aWindow) {
                auto* form = qobject_cast<TClientEdiTForm*>(&aWindow);
                ASSERT_NE(form, nullptr);
                EXPECT_EQ(form->edtName->text(), u"新客人"_s);
                EXPECT_FALSE(form->edtID->isEnabled());
                form->edtRemark->setText(u"喜欢安静的房间"_s);
                QTest::mouseClick(form->bbtnSave, Qt::LeftButton);
                form->close();
            }});
    memberGateway().EditClient(nullptr, u"C0000004"_s);
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_REMARK FROM T_CLIENT WHERE F_ID = 'C0000004'"_s),
              u"喜欢安静的房间"_s);
}

// A guest joins on a card from the shop's stock: the first shop keeps its stock and takes a new
// member's card from it when it is there. The cashier types stock card C0000001 (正常, not given
// out), the name and the mobile number and saves: the member is stored and, in the same save,
// the card's stock row is given out ("使用"); the other stock cards stay 正常.
TEST_F(EveningMemberEdit, ANewMembersStockCardIsGivenOut)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    ASSERT_EQ(gShopWorkerQueueParameter.IsUseCardManger, 2);
    ASSERT_EQ(text(u"SELECT F_STATE FROM T_CARDMANGER WHERE F_ID = 'C0000001'"_s), u"正常"_s);
    answer({u"ClientEdiTForm"_s, u"62-ClientEdiTForm-stock"_s, [](QWidget& aWindow) {
                auto* form = qobject_cast<TClientEdiTForm*>(&aWindow);
                ASSERT_NE(form, nullptr);
                QTest::keyClicks(form->edtID, u"C0000001"_s);
                form->edtName->setFocus();
                form->edtName->setText(u"发卡客人"_s);
                form->edtMoveTel->setText(u"13912345670"_s);
                QTest::mouseClick(form->bbtnSave, Qt::LeftButton);
                EXPECT_TRUE(form->edtID->text().isEmpty());
                form->close();
            }});
    memberGateway().EditClient(nullptr, QString());
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_NAME || ':' || F_SHOPID FROM T_CLIENT WHERE F_ID = 'C0000001'"_s),
              u"发卡客人:001"_s);
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_CARDMANGER WHERE F_ID = 'C0000001'"_s), u"使用"_s);
    EXPECT_EQ(text(u"SELECT F_INTERNALCARDID FROM T_CLIENT WHERE F_ID = 'C0000001'"_s),
              u"00C0FFEE01"_s);
    EXPECT_EQ(column(u"SELECT F_ID FROM T_CARDMANGER WHERE F_ID LIKE 'C%' AND F_STATE = '正常' "
                     u"ORDER BY F_ID"_s),
              (QStringList{u"C0000002"_s, u"C0000003"_s, u"C0000004"_s, u"C0000005"_s}));
}

// A guest joins and pays in at once: "保存/充值(&B)" stores the new member and opens the
// recharge of his card; a card type is chosen and paid in cash. The member is stored with the
// recharge's balance, one recharge with its balance log row, and the editor shows the balance
// the recharge left.
TEST_F(EveningMemberEdit, ANewMemberIsSavedAndRechargedInOneGo)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    // The new member takes the card type's rebates with the recharge.
    gSystemParameter.IsSupplementForDifferCardType = true;
    const QString member = u"C0000005"_s;
    QString worker;
    if (CdsDSSM->cdsWorker->First(); !CdsDSSM->cdsWorker->Eof())
        worker = CdsDSSM->cdsWorker->FieldByName(u"F_ID")->AsString();
    ASSERT_FALSE(worker.isEmpty());
    Currency credited;
    QString shown;
    answer({u"ClientEdiTForm"_s, u"65-ClientEdiTForm-recharge"_s, [&](QWidget& aWindow) {
                auto* form = qobject_cast<TClientEdiTForm*>(&aWindow);
                ASSERT_NE(form, nullptr);
                QTest::keyClicks(form->edtID, member);
                form->edtName->setFocus();
                form->edtName->setText(u"充值客人"_s);
                form->edtMoveTel->setText(u"13912345679"_s);
                answer({u"dbeID"_s, u"66-SupplementEditForm-new"_s, [&](QWidget& aDialog) {
                            auto* w = qobject_cast<TSupplementEdiTForm*>(&aDialog);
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
                            ASSERT_TRUE(waitFor([w] { return w->LocalRoad().HasMember(); }))
                                << boxes.lastText().toStdString();
                            EXPECT_EQ(w->dbeID->text(), member);
                            QString type;
                            for (const TOnlineCardType& t : w->LocalRoad().CardTypes())
                                if (type.isEmpty() && !t.isTime && t.price > Currency() &&
                                    t.canCostMoney >= t.price)
                                    type = t.id;
                            ASSERT_FALSE(type.isEmpty());
                            w->dblcCardType->setCurrentIndex(w->dblcCardType->findData(type));
                            w->dblcCardTypeClick();
                            credited = w->LocalRoad().Credited();
                            w->dbeWokerID[0]->setText(worker);
                            w->dbeWorkerIDExit(0);
                            answer({u"edtCash"_s, u"67-PaymentForm-new"_s, [](QWidget& aPay) {
                                        auto* pay = qobject_cast<TPaymentForm*>(&aPay);
                                        ASSERT_NE(pay, nullptr);
                                        pay->edtCash->setText(pay->SupplementMoney.toString());
                                        pay->btnOKClick();
                                    }});
                            QTimer::singleShot(0, w, [w] {
                                w->btnPaymentClick();
                                w->bbtnSaveClick();
                            });
                        }});
                QTest::mouseClick(form->bbtnSaveAndSupplement, Qt::LeftButton);
                shown = form->edtBalance.at(0)->text();
                form->close();
            }});
    memberGateway().EditClient(nullptr, QString());
    EXPECT_TRUE(answered()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_NAME || ':' || F_STATE FROM T_CLIENT WHERE F_ID = ?"_s, {member}),
              u"充值客人:正常"_s);
    ASSERT_FALSE(credited.isZero());
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member}), credited);
    EXPECT_EQ(Currency::fromString(shown), credited) << shown.toStdString();
    const QStringList recharges =
        column(u"SELECT F_ID FROM T_SUPPLEMENT WHERE F_CLIENTID = ?"_s, {member});
    ASSERT_EQ(recharges.size(), 1);
    EXPECT_EQ(
        column(u"SELECT F_ID FROM T_MONEYLOG WHERE F_KEYID = ?"_s, {recharges.first()}).size(), 1);
}
