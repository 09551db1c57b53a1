#include "EveningDesk.h"

#include "FormRegistry.h"
#include "Members/CardTypeBrowseFrm.h"
#include "Members/CardTypeEditFrm.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/PackageTicketRuleClient.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningCardTypeSteps {

class EveningCardType : public EveningDesk
{
};

} // namespace EveningCardTypeSteps

using EveningCardTypeSteps::EveningCardType;

// The manager defines a time card from the menu's "卡类型": "新增(&A)" opens the edit window,
// the code, name, price and spendable amount are typed, two items and the recharge package's
// coupons added, "保存(&S)" stores it; the browse window lists it with its items and coupons,
// and the package it saved is the one a recharge of the type hands out.
TEST_F(EveningCardType, AManagerDefinesATimeCardAndItsRechargePackage)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    // The shop's own coupon types, as its coupon-type window makes them.
    server->server().store().exec(u"UPDATE T_TICKETTYPE SET F_ShopID = '001'"_s);
    ASSERT_TRUE(TFormRegistry::IsRegistered(u"TCardTypeBrowseForm"_s));
    std::unique_ptr<QWidget> opened(TFormRegistry::Create(u"TCardTypeBrowseForm"_s, nullptr));
    auto* browse = qobject_cast<TCardTypeBrowseForm*>(opened.get());
    ASSERT_NE(browse, nullptr);
    browse->resize(1366, 768);
    browse->show();

    bool saved = false;
    answer({u"CardTypeEdiTForm"_s, u"40-CardTypeEdiTForm"_s, [&](QWidget& aWindow) {
                auto* form = qobject_cast<TCardTypeEdiTForm*>(&aWindow);
                ASSERT_NE(form, nullptr);
                QTest::keyClicks(form->edtID, u"T9"_s);
                form->edtName->setText(u"足疗十次卡"_s); // typed through the input method
                form->edtPrice->clear();
                QTest::keyClicks(form->edtPrice, u"900"_s);
                form->edtCanCostMoney->clear();
                QTest::keyClicks(form->edtCanCostMoney, u"1000"_s);
                form->chkIsTime->setChecked(true);
                form->edtValidityDay->clear();
                QTest::keyClicks(form->edtValidityDay, u"60"_s);
                // Items and the shop's coupon types are picked from their lists.
                for (const QString& goods : {u"0001"_s, u"0002"_s}) {
                    form->cbbNewGoods->setCurrentIndex(form->cbbNewGoods->findData(goods));
                    QTest::mouseClick(button(*form, u"添加项目"_s), Qt::LeftButton);
                }
                for (const QString& type : {u"01"_s, u"02"_s}) {
                    form->cbbNewTicketType->setCurrentIndex(form->cbbNewTicketType->findData(type));
                    QTest::mouseClick(button(*form, u"添加券"_s), Qt::LeftButton);
                }
                shot(*form, u"41-CardTypeEdiTForm-entered"_s);
                QTest::mouseClick(form->bbtnSave, Qt::LeftButton);
                saved = form->edtID->text().isEmpty();
                QTest::mouseClick(button(*form, u"关闭"_s), Qt::LeftButton);
            }});
    QTest::mouseClick(browse->btnAdd, Qt::LeftButton);
    EXPECT_TRUE(answered());
    EXPECT_TRUE(saved) << boxes.lastText().toStdString();

    EXPECT_EQ(text(u"SELECT F_NAME || '|' || F_ISTIME || '|' || F_CANGOODSTYPE FROM T_CARDTYPE "
                   u"WHERE F_ID = 'T9'"_s),
              u"足疗十次卡|1|134526"_s);
    EXPECT_EQ(money(u"SELECT F_REBATE FROM T_CARDTYPE WHERE F_ID = 'T9'"_s), Currency(90));
    EXPECT_EQ(column(u"SELECT F_GOODSID FROM T_CARDTYPEBYTIME WHERE F_CARDTYPEID = 'T9' ORDER BY "
                     u"F_GOODSID"_s),
              (QStringList{u"0001"_s, u"0002"_s}));
    ASSERT_TRUE(browse->SelectID(u"T9"_s));
    EXPECT_EQ(browse->grdItems->model()->rowCount(), 2);
    EXPECT_EQ(browse->grdTickets->model()->rowCount(), 2);
    shot(*browse, u"42-CardTypeBrowseForm"_s);

    // What a recharge of the type reads: the package saved with it, 60 days, two coupons.
    TClientDataSet package;
    package.SetData(TPackageTicketRuleClient().GetByCardTypeId(u"T9"_s));
    ASSERT_EQ(package.RecordCount(), 1);
    EXPECT_EQ(package.FieldByName(u"F_ValidityDay")->AsInteger(), 60);
    TClientDataSet coupons;
    coupons.SetData(
        TPackageTicketRuleClient().GetTicketsByPackageId(package.FieldByName(u"F_ID")->AsString()));
    EXPECT_EQ(coupons.RecordCount(), 2);
    browse->close();
}
